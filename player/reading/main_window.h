// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>

#include <QColor>
#include <QSize>
#include <QWidget>

#include "player/messages/confirm.h"
#include "player/reading/player_state.h"
#include "player/reading/screen_fit.h"
#include "script/compiler/window_options.h"
#include "script/presentation/test_panel.h"
#include "script/session/session_host.h"

class ClickLabel;
class ErrorReporter;
class PictureBox;
class QLineEdit;
class QPushButton;
class QTimer;
class SoundOutput;
class StorySession;
class StoryWindows;
class TextBox;
class VolumeBar;

// Everything the main window works with. main() owns these and wires them; tests hand in
// doubles for the windows, the sound, the error reporter and the screen.
struct MainWindowParts {
  StorySession& Session;
  PlayerState& Player;
  StoryWindows& Windows;
  SoundOutput& Sound;
  ErrorReporter& Errors;
  TestPanelCodes Codes;
  // The screen's size, for the full-screen layout.
  std::function<QSize()> ScreenSize;
  // The area the window may take: a story window larger than it is shown scaled to fit.
  // Empty: never scaled.
  std::function<QRect(const QWidget&)> ScreenArea = {};
};

// The reading window: the page text, its picture in a frame, the choices, the restart label,
// and the controls of full-screen mode and of the hidden test panel. The constructor builds
// the designed window. The story session decides every step of the story; the window shows
// its page and tells it what the reader did.
class TForm1 : public QWidget, public SessionHost {
  Q_OBJECT

 public:
  explicit TForm1(MainWindowParts parts, QWidget* parent = nullptr);
  ~TForm1() override;

  // The creation handler: the session compiles, resumes and presents the story. Runs once at
  // start (main() guards it).
  void FormCreate();
  // The shown choices of the page on the choice labels.
  void LabelsShow();

  // Event handlers, each through the guard.
  void Timer1Timer();
  void Memo1Click();
  void LabelClick(int k);  // Label1Click .. Label5Click, k = 1 .. 5
  void Label6Click();
  void Image1Click();
  void Button6Click();
  void TrackBar1Change(int position);
  void MediaPlayer1Notify(bool success);

  // Asked before «Начать заново» restarts the story (empty: restarts at once).
  ConfirmFunction Confirm;

  // True once the close handler has run (the program ends).
  bool Closed() const { return closed_; }
  // The story waits for the reader's choice on its page: no battle or map is open or has its
  // answer on the way, and the window is not closed. Reader actions count only then.
  bool WaitsForChoice() const;
  // A battle or map window is open, or its answer is on the way to the session.
  bool Answering() const { return answering_; }

  // CompilerHost
  void EnterFullScreen() override;
  int32_t ClientWidth() const override;
  int32_t ClientHeight() const override;
  void PlaceTextBox(int32_t left, int32_t top, int32_t width, int32_t height) override;

  // SessionHost
  void CloseMainWindow() override;
  void StoryOpened() override;
  void ShowPage(const PageView& page) override;
  void Tell(const std::string& message) override;

  // The window colour (button face as designed; red or blue in a test mode).
  QColor FormColour() const;

 signals:
  // A page has been put on the window (its typewriter may still be running).
  void PageShown();
  // The close handler has run: the program ends.
  void Ended();
  // The answer of a battle or map window has been taken: the story has gone on, maybe into
  // the next battle or map, or to its end.
  void WindowAnswered();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildDesign();
  void FormClose();
  void ShowPicture(const std::u16string& image);
  void SetFormColour(const QColor& colour);
  template <class Body>
  void Handle(Body&& body);
  void OpenWaitingWindow();
  void TakeAnswer(std::function<void()> answer);

  // The components; each has its designed name as object name, which is how the reader's
  // controls and the tests find them.
  PictureBox* Image1 = nullptr;         // page picture, element 7
  PictureBox* Image2 = nullptr;         // background picture, element 8
  PictureBox* Image3 = nullptr;         // text frame, element 9
  PictureBox* Image4 = nullptr;         // picture frame, element 10
  std::array<ClickLabel*, 6> Labels{};  // Label1 .. Label5 the choices, Label6 the restart
  QLineEdit* Edit1 = nullptr;           // hidden, holds the page title
  TextBox* Memo1 = nullptr;
  QPushButton* Button6 = nullptr;  // test panel
  QLineEdit* Edit2 = nullptr;      // test panel
  QPushButton* BitBtn1 = nullptr;  // full-screen close button
  VolumeBar* TrackBar1 = nullptr;
  QTimer* Timer1 = nullptr;

  MainWindowParts parts_;
  StorySession& session_;
  const WindowOptions& options_;
  PlayerState& player_;
  std::array<PictureBox*, 5> Images{};  // Images[1] .. Images[4]: Image1, Image2, Image3, Image4
  QColor designedColour_;
  bool closed_ = false;
  bool answering_ = false;
  WindowFit fit_{*this};  // the story's layout, scaled on a screen too small for it
};
