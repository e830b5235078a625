// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;
class QString;

// Qt's own texts (the buttons of standard dialogs, the file dialog, the context menus of text
// fields) in the interface's language, from the translations installed with Qt
// (qt6-translations-l10n). False when they are not installed: Qt's English then stays.
bool LoadQtTranslations(QCoreApplication& app, const QString& language);
