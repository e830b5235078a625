// SPDX-License-Identifier: MIT
// The checker's probe asks Qt what the player would: pictures that the image reader decodes,
// sounds that are sounds.
#include <filesystem>

#include <QtTest>

#include "player/authoring/qt_media_probe.h"

namespace {

const std::filesystem::path kFaults = std::filesystem::path(FIXTURES_DIR) / "author_faults";

}  // namespace

class MediaProbeTest : public QObject {
  Q_OBJECT

 private slots:
  void TellsWhatCannotBeOpened_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("opens");
    QTest::newRow("png") << "start.png" << true << true;
    QTest::newRow("jpeg") << "img/forest.jpg" << true << true;
    QTest::newRow("text named .png") << "broken.png" << true << false;
    QTest::newRow("a sound is no picture") << "theme.wav" << true << false;
    QTest::newRow("wav") << "theme.wav" << false << true;
    QTest::newRow("text named .wav") << "broken.wav" << false << false;
    QTest::newRow("a picture is no sound") << "start.png" << false << false;
  }
  void TellsWhatCannotBeOpened() {
    QFETCH(QString, file);
    QFETCH(bool, picture);
    QFETCH(bool, opens);
    QtMediaProbe probe;
    const std::filesystem::path path = kFaults / file.toStdString();
    const std::string fault = picture ? probe.PictureFault(path) : probe.SoundFault(path);
    QCOMPARE(fault.empty(), opens);
  }

  // A file that opens but whose read fails (here the process's own memory at address 0) is
  // named unreadable with the system's reason, never as a format or a type of sound.
  void NamesAReadFailureAsSuch() {
    QtMediaProbe probe;
    for (const bool picture : {true, false}) {
      const std::string fault =
          picture ? probe.PictureFault("/proc/self/mem") : probe.SoundFault("/proc/self/mem");
      QCOMPARE(QString::fromStdString(fault), QStringLiteral("файл не читается (I/O error 5)"));
    }
  }
};

QTEST_GUILESS_MAIN(MediaProbeTest)
#include "qt_media_probe_test.moc"
