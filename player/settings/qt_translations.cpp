// SPDX-License-Identifier: MIT
#include "player/settings/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// The translators LoadInterfaceTranslations installed last, removed when it is called again.
QPointer<QTranslator> gPlayerTranslator;
QPointer<QTranslator> gQtTranslator;

// Loads Qt's own catalogue for the language: "ru" looks for qtbase_ru in Qt's translations folder.
// It returns null, with nothing installed, when that file is missing.
QTranslator* LoadQtTranslator(QCoreApplication& app, const QString& language) {
  // Owned by the application: it lives as long as the texts it translates.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_") + language,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

// The translator is removed from the application before it is deleted. The QPointer then reads
// null, so a second Drop of the same pointer returns at once.
void Drop(QPointer<QTranslator>& translator) {
  if (translator == nullptr) return;
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

}  // namespace

// Installs Qt's catalogue on its own and keeps no pointer to it, so LoadInterfaceTranslations
// never drops this one.
bool LoadQtTranslations(QCoreApplication& app, const QString& language) {
  return LoadQtTranslator(app, language) != nullptr;
}

QString InterfaceLanguageCode(InterfaceLanguage chosen, const QLocale& system) {
  switch (chosen) {
    case InterfaceLanguage::Russian:
      return QStringLiteral("ru");
    case InterfaceLanguage::English:
      return QStringLiteral("en");
    case InterfaceLanguage::System:
      break;
  }
  // Reached only for System. A German locale gives "en", while C or AnyLanguage gives "ru".
  const QLocale::Language spoken = system.language();
  return spoken == QLocale::Russian || spoken == QLocale::C || spoken == QLocale::AnyLanguage
             ? QStringLiteral("ru")
             : QStringLiteral("en");
}

bool LoadInterfaceTranslations(QCoreApplication& app, const QString& language) {
  Drop(gPlayerTranslator);
  Drop(gQtTranslator);
  // Qt's texts are English already; Russian ones come from Qt's translations.
  if (language != QLatin1String("en")) gQtTranslator = LoadQtTranslator(app, language);
  // Russian needs only Qt's catalogue, so this reports success even when Qt's translations are not
  // installed.
  if (language == QLatin1String("ru")) return true;
  auto* translator = new QTranslator(&app);
  // The player's catalogue comes from the application's resources, e.g. ":/i18n/storyplayer_en".
  // On failure the earlier translators are already dropped, so the Russian source texts show, with
  // Qt's catalogue if it loaded.
  if (!translator->load(QStringLiteral(":/i18n/storyplayer_") + language)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  gPlayerTranslator = translator;
  return true;
}
