// SPDX-License-Identifier: MIT
// The page sound plays in a helper program: whatever happens to it (killed, aborted, hung,
// or GStreamer without its plugins), the reading goes on, the reader hears of it once, and
// the next page's sound starts a new helper. The reading process never loads the media
// libraries.

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include "core/random_source.h"
#include "player/reading/main_window.h"
#include "player/sound/media_sound_output.h"
#include "player/sound/sound_helper_process.h"
#include "player/start/story_player.h"
#include "reading_window.h"
#include "support/silent_wav.h"
#include "support/story_copy.h"
#include "support/temp_dir.h"
#include "widget_support.h"

namespace fs = std::filesystem;

namespace {

// Three pages in a ring, each with its own sound.
const char kStory[] = R"(program Sounds;
Page : array of TBlock;
begin
  SetLength(Page, 3);
  Page[0].Title('Первая');
  Page[0].Sound('a.wav');
  Page[0].Choice('Дальше', 1);
  Page[1].Title('Вторая');
  Page[1].Sound('b.wav');
  Page[1].Choice('Дальше', 2);
  Page[2].Title('Третья');
  Page[2].Sound('a.wav');
  Page[2].Choice('Дальше', 0);
end.
)";

// The program's sound output, the ends of its files counted.
class CountingSound : public SoundOutput {
 public:
  void SetHandlers(CompletionHandler completed, FailureHandler failed) override {
    sound.SetHandlers(
        [this, completed](bool success) {
          if (success) ++Ends;
          if (completed) completed(success);
        },
        failed);
  }
  void Play(const QString& file) override { sound.Play(file); }
  void Replay() override { sound.Replay(); }
  void Stop() override { sound.Stop(); }
  void SetVolume(uint16_t volL, uint16_t volR) override { sound.SetVolume(volL, volR); }

  MediaSoundOutput sound;
  int Ends = 0;
};

// The player on the story above, wired as main() wires it, with the real sound.
struct SoundPlayer {
  SoundPlayer() {
    CopyStory(dir.path(), {"player_common"});
    dir.Write("story.pas", kStory);
    dir.Write("save.txt", "");
    dir.Write("a.wav", Wav());
    dir.Write("b.wav", Wav());
  }

  QString Title() const { return ui.Edit1->text(); }
  void Next() { Click(ui.Labels[0]); }
  QStringList SoundMessages() const {
    return errors.Messages.filter(QStringLiteral("звук"), Qt::CaseInsensitive);
  }
  QStringList Unavailable() const {
    return errors.Messages.filter(QStringLiteral("Звук недоступен: "));
  }

  TempDir dir;
  TempDir data;
  RandomSource rng{1};
  RecordingReporter errors;
  CountingSound sound;
  StoryPlayer app{PlayerServices{dir.path(), rng, sound, errors, TestPanelCodes{},
                                 [] { return QSize(1920, 1080); }, data.path()}};
  ReadingWindow ui{&app.Form1()};
};

// Whether this process has mapped a library whose name holds `part`.
bool Mapped(const QByteArray& part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

// Sets an environment variable for a scope; unset before and after when `value` is null.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  ~ScopedVariable() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

}  // namespace

class SoundHelperTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void HelperLostMidSoundReadingGoesOn_data();
  void HelperLostMidSoundReadingGoesOn();
  void WithoutGStreamerPluginsReadingGoesOn();
};

void SoundHelperTest::initTestCase() {
  SetSoundHelperFolder(SOUND_HELPER_DIR);
}

void SoundHelperTest::HelperLostMidSoundReadingGoesOn_data() {
  QTest::addColumn<int>("signal");
  QTest::newRow("killed") << SIGKILL;
  QTest::newRow("aborted") << SIGABRT;
  // Noticed when its next command goes unanswered.
  QTest::newRow("hung") << SIGSTOP;
}

void SoundHelperTest::HelperLostMidSoundReadingGoesOn() {
  QFETCH(int, signal);
  SoundPlayer p;
  p.sound.sound.SetAnswerTimeout(2000);
  QVERIFY(p.app.Start());
  p.app.Show();
  // The first page's sound loops: its end is answered by playing it again.
  QTRY_VERIFY_WITH_TIMEOUT(p.sound.Ends >= 2, 20000);
  QCOMPARE(p.SoundMessages(), QStringList());
  QVERIFY(!Mapped("libgst"));
  QVERIFY(!Mapped("libQt6Multimedia"));
  const qint64 first = p.sound.sound.HelperProcessId();
  QVERIFY(first != 0);

  QCOMPARE(::kill(static_cast<pid_t>(first), signal), 0);
  p.Next();
  QCOMPARE(p.Title(), QStringLiteral("Вторая"));
  QTRY_COMPARE_WITH_TIMEOUT(p.Unavailable().size(), 1, 20000);
  QVERIFY2(p.sound.sound.HelperProcessId() != first, "the lost helper still counts");

  // The next page's sound starts a new helper, which plays; the reader is not told again.
  p.Next();
  QCOMPARE(p.Title(), QStringLiteral("Третья"));
  QTRY_VERIFY_WITH_TIMEOUT(p.sound.sound.HelperProcessId() != 0, 20000);
  QVERIFY(p.sound.sound.HelperProcessId() != first);
  const int ends = p.sound.Ends;
  QTRY_VERIFY_WITH_TIMEOUT(p.sound.Ends > ends, 20000);
  p.Next();
  QCOMPARE(p.Title(), QStringLiteral("Первая"));
  QCOMPARE(p.SoundMessages(), p.Unavailable());
  QCOMPARE(p.Unavailable().size(), 1);
}

// GStreamer finds no plugins: its player crashes at the first sound, in the helper.
void SoundHelperTest::WithoutGStreamerPluginsReadingGoesOn() {
  TempDir gst;
  fs::create_directory(gst.path() / "plugins");
  const ScopedVariable system(
      "GST_PLUGIN_SYSTEM_PATH_1_0",
      QFile::encodeName(QString::fromStdString((gst.path() / "plugins").string())));
  const ScopedVariable registry(
      "GST_REGISTRY", QFile::encodeName(QString::fromStdString(gst.File("registry.bin"))));
  const ScopedVariable path("GST_PLUGIN_PATH_1_0", QByteArray());
  const ScopedVariable path0("GST_PLUGIN_PATH", QByteArray());
  SoundPlayer p;
  QVERIFY(p.app.Start());
  p.app.Show();
  QTRY_VERIFY_WITH_TIMEOUT(!p.Unavailable().isEmpty(), 20000);
  for (const char* title : {"Вторая", "Третья", "Первая"}) {
    p.Next();
    QCOMPARE(p.Title(), QString::fromUtf8(title));
    QTest::qWait(200);
  }
  QCOMPARE(p.Unavailable().size(), 1);
  QCOMPARE(p.sound.Ends, 0);
  QVERIFY(!Mapped("libgst"));
}

QTEST_MAIN(SoundHelperTest)
#include "sound_helper_test.moc"
