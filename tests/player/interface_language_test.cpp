// SPDX-License-Identifier: MIT
// The interface's language: chosen by the reader or the system, kept in the settings, English
// from the built-in translation, and Russian, the language the texts are written in, unchanged.
#include <QtTest>

#include <memory>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QXmlStreamReader>

#include "battle/battle_session.h"
#include "core/random_source.h"
#include "core/story_model.h"
#include "player/battle/battle_help.h"
#include "player/battle/battle_window.h"
#include "player/map/map_window.h"
#include "player/reading/reading_keys.h"
#include "player/settings/qt_translations.h"
#include "player/settings/settings_dialog.h"
#include "player/shelf/shelf_window.h"
#include "support/temp_dir.h"
#include "widget_support.h"

namespace {

// What the test looks at in each window, in one language.
struct Seen {
  // Each field is one text the test expects from a window. The help-text fields are compared with
  // startsWith, so only the opening of each help text is fixed.
  QString settingsTitle;
  QString languageLabel;
  // These buttons only need to appear among the shelf's push buttons. Order does not matter, and
  // other buttons may be present too.
  QStringList shelfButtons;
  QString battleButton;
  QString battleRequest;
  QString keysHelpStart;
  QString battleRulesStart;
  QString mapHelpStart;
};

// The Russian texts are the sources themselves. They are expected when no translation is loaded,
// and again after switching back to "ru" or after a failed load.
const Seen kRussian = {
    QStringLiteral("Настройки"),
    QStringLiteral("Язык интерфейса"),
    {QStringLiteral("Читать"), QStringLiteral("Открыть папку…"), QStringLiteral("Открыть архив…")},
    QStringLiteral("Начать бой"),
    QStringLiteral("Конверсия(первая цифра что конвертируем , вторая - во что)/Переброс"),
    QStringLiteral("1–5 — выбрать вариант по порядку\n"),
    QStringLiteral("Побеждает тот, у кого больше 5 очков"),
    QStringLiteral("Кампания идёт по ходам"),
};

// These texts are expected once the built-in translation has been loaded with code "en".
const Seen kEnglish = {
    QStringLiteral("Settings"),
    QStringLiteral("Interface language"),
    {QStringLiteral("Read"), QStringLiteral("Open folder…"), QStringLiteral("Open archive…")},
    QStringLiteral("Start battle"),
    QStringLiteral("Conversion (first number: what to convert, second: into what)/Reroll"),
    QStringLiteral("1–5 — pick a choice by its place\n"),
    QStringLiteral("Whoever has more than 5 points wins"),
    QStringLiteral("The campaign goes in turns"),
};

// Collects the distinct placeholders of a text as a set, so their order and repeats do not matter:
// "%1 of %2, %1" gives {%1, %2}. The match is greedy, so "%10" counts as a single placeholder.
QSet<QString> Placeholders(const QString& text) {
  QSet<QString> found;
  static const QRegularExpression kPlaceholder(QStringLiteral("%\\d+"));
  for (const auto& m : kPlaceholder.globalMatch(text)) found.insert(m.captured());
  return found;
}

}  // namespace

// Expect sits outside the private slots section, so QtTest never runs it as a test of its own. It
// runs only when a slot calls it.
class InterfaceLanguageTest : public QObject {
  Q_OBJECT

  void Expect(const Seen& e) {
    // Each window is built anew on every call. The texts compared are therefore the ones produced
    // under the translation loaded just before the call.
    const SettingsDialog settings{ReaderSettings{}};
    QCOMPARE(settings.windowTitle(), e.settingsTitle);
    QCOMPARE(Child<QComboBox>(&settings, QStringLiteral("Language"))->accessibleName(),
             e.languageLabel);

    // A temporary folder serves as the shelf's data path and holds the battle session's Log.txt.
    TempDir data;
    // The last argument is a callback that takes a widget and a string. Here it returns false for
    // every call.
    const ShelfWindow shelf(data.path(), nullptr, [](QWidget*, const QString&) { return false; });
    QStringList buttons;
    for (const QPushButton* b : shelf.findChildren<QPushButton*>()) buttons << b->text();
    for (const QString& b : e.shelfButtons) QVERIFY2(buttons.contains(b), qPrintable(b));

    // An empty story model, with a random source seeded with 1, is enough to build the battle
    // window and read its button and label texts.
    StoryModel model;
    RandomSource random(1);
    BattleSession session(model, random, data.File("Log.txt"));
    RecordingReporter errors;
    const TForm2 battle(session, errors);
    QCOMPARE(Child<QPushButton>(&battle, QStringLiteral("Button2"))->text(), e.battleButton);
    QCOMPARE(Child<QLabel>(&battle, QStringLiteral("LabeledEdit1Label"))->text(), e.battleRequest);

    // On failure, the message prints the whole keys text, so the produced wording can be seen.
    QVERIFY2(ReadingKeys::KeysText().startsWith(e.keysHelpStart),
             qPrintable(ReadingKeys::KeysText()));
    QVERIFY(BattleRulesText().startsWith(e.battleRulesStart));
    QVERIFY(TForm3::CampaignHelpText().startsWith(e.mapHelpStart));
  }

 private slots:
  // With System, the locale decides: Russian and the C locale give "ru", while English and German
  // give "en". An explicit choice wins over the locale in either direction.
  void languageFollowsTheChoiceThenTheSystem() {
    const struct {
      InterfaceLanguage chosen;
      QLocale system;
      const char* code;
    } cases[] = {
        {InterfaceLanguage::System, QLocale(QLocale::Russian, QLocale::Russia), "ru"},
        {InterfaceLanguage::System, QLocale::c(), "ru"},
        {InterfaceLanguage::System, QLocale(QLocale::English, QLocale::UnitedStates), "en"},
        {InterfaceLanguage::System, QLocale(QLocale::German, QLocale::Germany), "en"},
        {InterfaceLanguage::Russian, QLocale(QLocale::English, QLocale::UnitedStates), "ru"},
        {InterfaceLanguage::English, QLocale(QLocale::Russian, QLocale::Russia), "en"},
    };
    for (const auto& c : cases) {
      QCOMPARE(InterfaceLanguageCode(c.chosen, c.system), QString::fromLatin1(c.code));
    }
  }

  void choiceIsKeptAndOfferedInTheDialog() {
    TempDir dir;
    QSettings store(QString::fromStdString(dir.File("settings.ini")), QSettings::IniFormat);
    // A settings file with no language key loads as System.
    QCOMPARE(ReaderSettings::Load(store).Language, InterfaceLanguage::System);
    // Each choice is saved and loaded back through the same store. A dialog opened with that
    // choice must also report it as chosen.
    for (const InterfaceLanguage language :
         {InterfaceLanguage::English, InterfaceLanguage::Russian, InterfaceLanguage::System}) {
      ReaderSettings s;
      s.Language = language;
      s.Save(store);
      QCOMPARE(ReaderSettings::Load(store).Language, language);
      const SettingsDialog dialog(s);
      QCOMPARE(dialog.Chosen().Language, language);
    }
    // A value from elsewhere falls back to the system's language.
    store.setValue("interface/language", "xx");
    QCOMPARE(ReaderSettings::Load(store).Language, InterfaceLanguage::System);

    SettingsDialog dialog{ReaderSettings{}};
    auto* combo = Child<QComboBox>(&dialog, QStringLiteral("Language"));
    // The combo holds three entries in a fixed order, so index 2 selects English.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("как в системе"));
    QCOMPARE(combo->itemText(1), QStringLiteral("русский"));
    QCOMPARE(combo->itemText(2), QStringLiteral("English"));
    combo->setCurrentIndex(2);
    QCOMPARE(dialog.Chosen().Language, InterfaceLanguage::English);
  }

  // The order of steps matters. The first Expect runs with no translation loaded, then "en" is
  // installed, then "ru" restores the sources. Finally the unknown code "xx" is refused and the
  // Russian texts remain.
  void russianIsTheDefaultAndEnglishIsBuiltIn() {
    auto& app = *QCoreApplication::instance();
    Expect(kRussian);
    QVERIFY(LoadInterfaceTranslations(app, QStringLiteral("en")));
    Expect(kEnglish);
    // Back to Russian, the texts are the originals again, byte for byte.
    QVERIFY(LoadInterfaceTranslations(app, QStringLiteral("ru")));
    Expect(kRussian);
    QVERIFY(!LoadInterfaceTranslations(app, QStringLiteral("xx")));
    Expect(kRussian);
  }

  // Every text translated, none left empty, and each keeps its source's placeholders.
  void translationIsComplete() {
    // The .ts file is read as XML. Each source element comes before its translation element, so at
    // every translation, source holds the text being translated.
    QFile file(QStringLiteral(TRANSLATIONS_DIR "/storyplayer_en.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    int messages = 0;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QLatin1String("source")) {
        source = xml.readElementText();
      } else if (xml.name() == QLatin1String("translation")) {
        // A translation that carries any type attribute at all is counted as unfinished, and the
        // check fails.
        const bool unfinished = !xml.attributes().value(QLatin1String("type")).isEmpty();
        const QString translation = xml.readElementText();
        QVERIFY2(!unfinished && !translation.isEmpty(), qPrintable(source));
        // The placeholder sets must be equal, so a translation that drops or adds a %n fails,
        // naming its source text.
        QVERIFY2(Placeholders(translation) == Placeholders(source), qPrintable(source));
        ++messages;
      }
    }
    // The XML must parse to the end without error and contain at least one translation. Otherwise
    // an empty or broken file could pass.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(messages > 0);
  }
};

QTEST_MAIN(InterfaceLanguageTest)
#include "interface_language_test.moc"
