// SPDX-License-Identifier: MIT
// Pictures and sounds from the story folder: a large picture loads, one too large for memory
// is refused by name, and pictures and sounds play also from a folder whose name is not in
// the system's encoding.

#include <filesystem>
#include <string>

#include <QtTest>

#include "core/story_error.h"
#include "player/reading/picture_box.h"
#include "player/sound/media_sound_output.h"
#include "player/sound/sound_helper_process.h"
#include "player/start/local_path.h"
#include "support/silent_wav.h"
#include "support/temp_dir.h"

namespace {

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::string BigEndian(uint32_t v) {
  std::string out;
  for (int i = 3; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// The start of a PNG file for a picture of width x height in RGB, up to its pixels.
std::string PngHeader(uint32_t width, uint32_t height) {
  const std::string chunk =
      "IHDR" + BigEndian(width) + BigEndian(height) + "\x08\x02" + std::string(3, '\0');
  return "\x89PNG\r\n\x1a\n" + BigEndian(13) + chunk + BigEndian(Crc32(chunk)) + BigEndian(0) +
         "IDAT" + BigEndian(Crc32("IDAT"));
}

}  // namespace

class MediaFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void LargePictureLoads();
  void PictureTooLargeForMemoryIsRefusedByName();
  void LocalFileUrls();
  void SoundPlaysFromAnyFolderName_data();
  void SoundPlaysFromAnyFolderName();
  void SoundThatIsNoSoundIsRefusedWithThePage_data();
  void SoundThatIsNoSoundIsRefusedWithThePage();
  void SoundStoppedBeforeItStartsStaysSilent();
};

void MediaFilesTest::initTestCase() {
  // As the program plays its sounds, through the helper built beside the program.
  SetSoundHelperFolder(SOUND_HELPER_DIR);
}

// Qt alone refuses this valid picture: it needs 256 MB.
void MediaFilesTest::LargePictureLoads() {
  PictureBox box;
  box.Load(FIXTURES_DIR "/player_big_picture/8000x8000.png");
  QCOMPARE(box.Picture().size(), QSize(8000, 8000));
}

void MediaFilesTest::PictureTooLargeForMemoryIsRefusedByName() {
  TempDir dir;
  WorkingDirectory cwd(dir.path());
  dir.Write("huge.png", PngHeader(60000, 60000));
  PictureBox box;
  box.SetPicture(QImage(7, 7, QImage::Format_RGB32));
  try {
    box.Load("huge.png");
    QFAIL("a picture of 13 GB was taken");
  } catch (const StoryError& e) {
    QCOMPARE(QString::fromUtf8(e.what()),
             QString("Рисунок «huge.png» слишком велик: 60000×60000 точек, больше 1024 МБ в "
                     "памяти"));
  }
  QCOMPARE(box.Picture().size(), QSize(7, 7));
}

void MediaFilesTest::LocalFileUrls() {
  const QByteArray cyrillic = QString("/истории/моя история/звук 1.wav").toUtf8();
  const std::optional<QUrl> url = LocalFileUrl(cyrillic);
  QVERIFY(url);
  QVERIFY(url->isLocalFile());
  QCOMPARE(QFile::encodeName(url->toLocalFile()), cyrillic);
  // A folder named in Windows-1251 on a UTF-8 system: no URL can name it.
  QCOMPARE(LocalFileUrl("/stories/\xcc\xee\xff/a.wav"), std::nullopt);
}

void MediaFilesTest::SoundPlaysFromAnyFolderName_data() {
  QTest::addColumn<QByteArray>("folder");
  QTest::newRow("UTF-8") << QByteArray("звуки");
  QTest::newRow("Windows-1251") << QByteArray("\xe7\xe2\xf3\xea\xe8");
}

// The sound reaches its end, which is what the window answers by playing it again.
void MediaFilesTest::SoundPlaysFromAnyFolderName() {
  QFETCH(QByteArray, folder);
  TempDir dir;
  const std::filesystem::path story = dir.path() / folder.toStdString();
  std::filesystem::create_directory(story);
  dir.Write((std::filesystem::path(folder.toStdString()) / "a.wav").string(), Wav());
  std::filesystem::copy_file(std::filesystem::path(FIXTURES_DIR) / "player_pages/small.png",
                             story / "small.png");
  // The window names the story's files by their full path; the picture loads from there too.
  PictureBox box;
  box.Load(LocalPath(story / "small.png"));
  QVERIFY(!box.Picture().isNull());
  MediaSoundOutput sound;
  int ends = 0;
  QStringList failures;
  sound.SetHandlers([&](bool success) { ends += success ? 1 : 0; },
                    [&](const QString& message) { failures << message; });
  sound.Play(LocalPath(story / "a.wav"));
  QTRY_VERIFY_WITH_TIMEOUT(ends > 0 || !failures.isEmpty(), 20000);
  QCOMPARE(failures, QStringList());
  sound.Replay();
  QTRY_VERIFY_WITH_TIMEOUT(ends > 1 || !failures.isEmpty(), 20000);
  QCOMPARE(failures, QStringList());
  sound.Stop();
}

void MediaFilesTest::SoundThatIsNoSoundIsRefusedWithThePage_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("text") << QByteArray("not a sound at all\r\n");
  QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n" + QByteArray(64, '\0'));
  QTest::newRow("empty") << QByteArray();
}

// Refused by Play itself, as a missing file is, so the page that names it is not saved; the
// media player would only have told later.
void MediaFilesTest::SoundThatIsNoSoundIsRefusedWithThePage() {
  QFETCH(QByteArray, bytes);
  TempDir dir;
  const QString file = LocalPath(dir.path() / "a.wav");
  dir.Write("a.wav", bytes.toStdString());
  MediaSoundOutput sound;
  QStringList failures;
  sound.SetHandlers(nullptr, [&](const QString& message) { failures << message; });
  try {
    sound.Play(file);
    QFAIL("no error");
  } catch (const StoryError& e) {
    QVERIFY2(QString::fromStdString(e.what()).contains(file), e.what());
  }
  QTest::qWait(50);
  QCOMPARE(failures, QStringList());
}

// Play starts the file from the event loop; a page shown meanwhile that stops the sound wins.
void MediaFilesTest::SoundStoppedBeforeItStartsStaysSilent() {
  TempDir dir;
  dir.Write("a.wav", Wav());
  MediaSoundOutput sound;
  int ends = 0;
  QStringList failures;
  sound.SetHandlers([&](bool success) { ends += success ? 1 : 0; },
                    [&](const QString& message) { failures << message; });
  sound.Play(LocalPath(dir.path() / "a.wav"));
  sound.Stop();
  QTest::qWait(500);  // the file lasts 0.1 s
  QCOMPARE(ends, 0);
  QCOMPARE(failures, QStringList());
}

QTEST_MAIN(MediaFilesTest)
#include "media_files_test.moc"
