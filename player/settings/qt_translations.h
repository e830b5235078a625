// SPDX-License-Identifier: MIT
#pragma once

#include "player/settings/reader_settings.h"

class QCoreApplication;
class QLocale;
class QString;

// Qt's own texts (the buttons of standard dialogs, the file dialog, the context menus of text
// fields) in the interface's language, from the translations installed with Qt
// (qt6-translations-l10n). False when they are not installed: Qt's English then stays.
bool LoadQtTranslations(QCoreApplication& app, const QString& language);

// The interface's language code, "ru" or "en". The system's language decides only when the
// reader chose none: a Russian system, or one that names no language (the C locale), keeps the
// Russian the interface is written in; any other language gets English.
QString InterfaceLanguageCode(InterfaceLanguage chosen, const QLocale& system);

// The player's own texts and Qt's in that language ("ru" needs no translation: the texts are
// written in Russian). Called again, it replaces the translations it installed before. False
// when the player's translation could not be loaded: the texts then stay Russian.
bool LoadInterfaceTranslations(QCoreApplication& app, const QString& language);
