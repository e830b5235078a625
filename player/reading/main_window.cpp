// SPDX-License-Identifier: MIT
#include "player/reading/main_window.h"

#include <algorithm>
#include <limits>
#include <string>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/story_error.h"
#include "core/text_rules.h"
#include "player/messages/guard.h"
#include "player/reading/caption_text.h"
#include "player/reading/click_label.h"
#include "player/reading/picture_box.h"
#include "player/reading/story_windows.h"
#include "player/reading/text_box.h"
#include "player/reading/window_pictures.h"
#include "player/sound/sound_output.h"
#include "player/sound/volume_bar.h"
#include "player/start/local_path.h"
#include "script/presentation/layout_bounds.h"
#include "script/presentation/page_rules.h"
#include "script/presentation/picture_sizing.h"
#include "script/presentation/scale.h"
#include "script/presentation/test_panel.h"
#include "script/presentation/typewriter.h"
#include "script/presentation/volume.h"
#include "script/session/story_session.h"

namespace {

QString Q(const std::u16string& s) {
  return QString::fromStdU16String(s);
}

// Converts each stored line in order; reserving first avoids regrowing the list on long pages.
QStringList TextLines(const std::vector<std::u16string>& text) {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(text.size()));
  for (const std::u16string& line : text) lines.append(Q(line));
  return lines;
}

// Sizes are set in pixels rather than points, so text keeps the design's pixel measures whatever
// the screen's DPI.
QFont DesignFont(const QString& family, int pixelHeight, bool italic = false) {
  QFont f(family);
  f.setStyleHint(QFont::SansSerif);  // a system font stands in when the family is missing
  f.setPixelSize(pixelHeight);
  f.setItalic(italic);
  return f;
}

// Colours of the stories are 0x00BBGGRR, red in the lowest byte.
QColor StoryColour(int32_t c) {
  // For example, 0x0000FF gives red 255, green 0, blue 0; anything above the third byte is
  // dropped.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

// The later initialisers read parts_, so parts_ must be declared before session_, options_ and
// player_.
TForm1::TForm1(MainWindowParts parts, QWidget* parent)
    : QWidget(parent),
      parts_(std::move(parts)),
      session_(parts_.Session),
      options_(session_.Options()),
      player_(parts_.Player) {
  BuildDesign();
  // Both callbacks capture this; the destructor clears them again.
  parts_.Sound.SetHandlers([this](bool success) { MediaPlayer1Notify(success); },
                           [this](const QString& message) { parts_.Errors.ReportError(message); });
}

TForm1::~TForm1() {
  // Clears both handlers so that a late sound callback cannot reach a destroyed window.
  parts_.Sound.SetHandlers(nullptr, nullptr);
}

// The window as designed, before any story has laid it out. Later components are stacked
// over earlier ones, and the controls over all pictures and labels.
void TForm1::BuildDesign() {
  setObjectName("Form1");
  setWindowTitle(QCoreApplication::translate("MainWindow", "Интерпретатор историй - 1.1"));
  move(192, 120);
  resize(1000, 561);
  setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
  // Kept so that the test panel's Reset command can bring the designed colour back.
  designedColour_ = QApplication::palette().color(QPalette::Button);
  // Without background filling, the palette's Window colour set by SetFormColour would not be
  // painted.
  setAutoFillBackground(true);
  SetFormColour(designedColour_);

  // Every picture box's click goes to Image1Click, the counter that reveals the test panel.
  auto picture = [this](const char* name, int x, int y, int w, int h) {
    auto* box = new PictureBox(this);
    box->setObjectName(name);
    box->setGeometry(x, y, w, h);
    connect(box, &PictureBox::clicked, this, &TForm1::Image1Click);
    return box;
  };
  const WindowPictures builtIn = BuiltInPictures();
  // Creation order decides stacking: the background Image2 comes first, under the frame Image4,
  // the page picture Image1 and the text frame Image3.
  Image2 = picture("Image2", 0, 1, 1008, 600);
  Image2->SetPicture(builtIn.Background);
  Image4 = picture("Image4", 781, 32, 186, 140);
  Image4->SetStretch(true);
  Image4->SetPicture(builtIn.Frame, builtIn.SmallerFrames);
  Image1 = picture("Image1", 790, 38, 169, 129);
  Image3 = picture("Image3", 16, 32, 739, 521);
  Image3->SetStretch(true);
  Image3->SetPicture(builtIn.Frame, builtIn.SmallerFrames);
  // Slot 0 stays empty so that Images[i] matches picture numbers 1 to 4 as StoryOpened reads them.
  Images = {nullptr, Image1, Image2, Image3, Image4};

  // Five places for the choices, then the restart label's place last.
  const QRect labelPlaces[6] = {{761, 190, 231, 50}, {761, 220, 231, 16}, {761, 246, 231, 16},
                                {761, 280, 231, 16}, {761, 310, 231, 16}, {761, 504, 231, 25}};
  for (int i = 0; i < 6; ++i) {
    // Labels 1 to 5 are choices and start hidden; label 6 restarts the story and is visible from
    // the start.
    auto* label =
        new ClickLabel(i < 5 ? QCoreApplication::translate("MainWindow", "Выбор %1").arg(i + 1)
                             : QCoreApplication::translate("MainWindow", "Начать заново"),
                       this);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    label->setGeometry(labelPlaces[i]);
    label->setFont(DesignFont(QStringLiteral("MS Sans Serif"), i < 5 ? 13 : 20));
    // A negative cell height is the character height itself, matching the design font just set.
    label->SetCellHeight(i < 5 ? -13 : -20);
    label->SetFontColour(Qt::white);
    label->setVisible(i == 5);
    if (i < 5) {
      // i is captured by value, so the label at index 0 chooses choice 1.
      connect(label, &ClickLabel::clicked, this, [this, i] { LabelClick(i + 1); });
    } else {
      connect(label, &ClickLabel::clicked, this, &TForm1::Label6Click);
    }
    Labels[static_cast<size_t>(i)] = label;
  }

  // The page title also goes here; the field is read-only and hidden.
  Edit1 = new QLineEdit(QStringLiteral("Edit1"), this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(200, 5, 121, 21);
  Edit1->setReadOnly(true);
  Edit1->hide();

  Memo1 = new TextBox(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(40, 56, 689, 473);
  Memo1->setFont(DesignFont(QStringLiteral("Arial"), 19, true));
  QPalette memo = Memo1->palette();
  memo.setColor(QPalette::Base, QColor(100, 100, 100));  // the system's window-frame colour
  memo.setColor(QPalette::Text, Qt::white);
  Memo1->setPalette(memo);
  connect(Memo1, &TextBox::clicked, this, &TForm1::Memo1Click);

  // The test panel's button stays hidden until Image1Click has counted more than ten clicks.
  Button6 = new QPushButton(QCoreApplication::translate("MainWindow", "Читерить!!!"), this);
  Button6->setObjectName("Button6");
  Button6->setGeometry(464, 1, 145, 25);
  Button6->hide();
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);

  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  Edit2->setGeometry(337, 5, 121, 21);
  Edit2->hide();

  // Closes the window; it is shown only by EnterFullScreen, where the title bar is gone.
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(941, 1, 23, 23);
  BitBtn1->setIcon(BuiltInIcon(QStringLiteral(":/close.png")));
  BitBtn1->setIconSize(QSize(20, 20));
  BitBtn1->hide();
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

  TrackBar1 = new VolumeBar(this);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setGeometry(768, 1, 150, 45);
  TrackBar1->hide();
  connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // A typewriter step every 400 ms by words; StoryOpened sets 50 ms when typing letter by letter.
  Timer1->setInterval(400);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

  // Full screen hides the title bar: the page title shows above the text frame instead.
  auto* title = new QLabel(this);
  title->setObjectName("PageTitle");
  title->setGeometry(72, 4, 683, 26);  // right of «Назад» in the corner
  title->setFont(DesignFont(QStringLiteral("Arial"), 19, true));
  title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  title->hide();

  // Every child is tracked so that fitting the window moves and resizes them all together.
  fit_.Track({Image2, Image4, Image1, Image3, Labels[0], Labels[1], Labels[2], Labels[3], Labels[4],
              Labels[5], Edit1, Memo1, Button6, Edit2, BitBtn1, TrackBar1, title});
  fit_.SetSpareColour(NightColour());
  fit_.ShowTitleIn(title);
  fit_.SetArea(parts_.ScreenArea);
}

// Every reader action and every window's answer, and then the battle or map pick the session
// may wait for; also after a failure, so that no wait is left without its window.
template <class Body>
void TForm1::Handle(Body&& body) {
  // The first result is ignored: the waiting window opens whether or not the body failed.
  Guarded(parts_.Errors, std::forward<Body>(body));
  Guarded(parts_.Errors, [this] { OpenWaitingWindow(); });
}

// The session stops on a battle or a map pick: its window opens and the handler returns. The
// answer comes back through Handle, which opens the next window the session waits for, until
// it waits for the reader's choice on a page again.
void TForm1::OpenWaitingWindow() {
  if (answering_) return;  // a tick or a sound's end while the window is open
  switch (session_.State()) {
    case SessionState::Battle:
      // Answers go through TakeAnswer rather than straight to the session, so they run after the
      // window has finished.
      parts_.Windows.OpenBattle(session_.Enemy(), [this](bool won) {
        TakeAnswer([this, won] { session_.BattleEnded(won); });
      });
      break;
    case SessionState::Map:
      parts_.Windows.OpenMap([this](std::optional<int> region) {
        TakeAnswer([this, region] { region ? session_.MapPicked(*region) : session_.MapLeft(); });
      });
      break;
    case SessionState::Page:
    case SessionState::Closed:
      return;
  }
  // Reached only when a battle or map window was opened; Page and Closed returned above.
  answering_ = true;
}

// On the next turn of the event loop, once the window's own done() is over: the answer may
// open the same window again for the next battle.
void TForm1::TakeAnswer(std::function<void()> answer) {
  QMetaObject::invokeMethod(
      this,
      [this, answer = std::move(answer)] {
        // Cleared before Handle, so that its OpenWaitingWindow can open the next window the
        // session waits for.
        answering_ = false;
        Handle(answer);
        emit WindowAnswered();
      },
      Qt::QueuedConnection);
}

bool TForm1::WaitsForChoice() const {
  return !closed_ && session_.State() == SessionState::Page;
}

void TForm1::FormCreate() {
  // Start may already leave the session at a battle or map pick, whose window then opens at once.
  session_.Start();
  OpenWaitingWindow();
}

// The story was compiled (at start or after a game block): its layout elements, before its
// first page is shown.
void TForm1::StoryOpened() {
  const WindowFit::Scope storyPixels(fit_);
  const StoryLayout layout = session_.Layout();
  // Window size: 0 leaves the designed size here, unlike the other elements.
  const TElement& window = layout.Window();
  const bool frameless = windowFlags().testFlag(Qt::FramelessWindowHint);
  // Height and Width are the window's outer size, with the design's frame unless borderless.
  QSize client = fit_.ClientSize();
  // For example, Height 600 in a framed window gives a client height of 600 minus
  // kDesignFrameHeight, bounded by BoundShownSize; 0 or less keeps the fitted size.
  if (window.Height > 0) {
    client.setHeight(BoundShownSize(int64_t{window.Height} - (frameless ? 0 : kDesignFrameHeight)));
  }
  if (window.Width > 0) {
    client.setWidth(BoundShownSize(int64_t{window.Width} - (frameless ? 0 : kDesignFrameWidth)));
  }
  fit_.SetClientSize(client);

  // A negative field keeps the designed value; label positions and sizes go through Scale, unlike
  // the pictures below.
  for (size_t i = 0; i < Labels.size(); ++i) {
    const TElement& e = layout.Label(i);
    ClickLabel* label = Labels[i];
    QRect g = label->geometry();
    if (e.Top >= 0) g.moveTop(Scale(options_, *this, e.Top, true));
    if (e.Left >= 0) g.moveLeft(Scale(options_, *this, e.Left, false));
    if (e.Height >= 0) g.setHeight(BoundShownSize(Scale(options_, *this, e.Height, true)));
    if (e.Width >= 0) g.setWidth(BoundShownSize(Scale(options_, *this, e.Width, false)));
    label->setGeometry(g);
    if (e.Color >= 0) label->SetFontColour(StoryColour(e.Color));
    // The five choices take the small font and the restart label the big one.
    label->SetCellHeight(LabelCellHeight(i < 5 ? options_.SmallFont : options_.BigFont));
    if (options_.Center) label->SetAutoSize(true);
  }

  // Pictures 1 to 4 keep story pixels without Scale; a failing Load throws and skips the remaining
  // pictures and the timer setting.
  for (size_t i = 1; i <= 4; ++i) {
    const TElement& e = layout.Picture(i);
    PictureBox* box = Images[i];
    QRect g = box->geometry();
    if (e.Top >= 0) g.moveTop(BoundPosition(e.Top));
    if (e.Left >= 0) g.moveLeft(BoundPosition(e.Left));
    if (e.Height >= 0) g.setHeight(BoundShownSize(e.Height));
    if (e.Width >= 0) g.setWidth(BoundShownSize(e.Width));
    box->setGeometry(g);
    if (!e.Picture.empty()) box->Load(LocalPath(session_.PathOf(e.Picture)));
    // Only Smode 1 changes anything here; any other value leaves the designed stretching as it is.
    if (e.Smode == 1) box->SetStretch(true);
  }

  // Letter-by-letter typing ticks every 50 ms instead of the designed 400.
  if (!options_.ByWords) Timer1->setInterval(50);
}

// The session's page: choices, picture, title, text (at once or by the typewriter), sound.
void TForm1::ShowPage(const PageView& page) {
  // All five are hidden first, so a page with fewer choices shows none left over from the last
  // page.
  for (size_t i = 0; i < 5; ++i) Labels[i]->hide();
  // In full screen the choices wait for LabelsShow from the typewriter's end or a click through
  // the text.
  if (!options_.FullScreen) LabelsShow();

  // A picture or sound that fails is told once the page is out: its text and choices show.
  struct Later : ErrorReporter {
    QStringList Messages;
    void ReportError(const QString& message) override { Messages.append(message); }
  } collect;
  // A picture failure is only collected here: a modal box now would come before the page's text
  // and choices.
  if (!Guarded(collect, [&] { ShowPicture(page.Image); }) && !options_.FullScreen) {
    Image1->SetPicture(QImage());  // never the last page's picture over this one
  }

  // The title is capped for both the hidden field and the window title.
  Edit1->setText(CaptionText(page.Title));
  setWindowTitle(CaptionText(page.Title));

  Memo1->Clear();
  // The typewriter restarts at text position 1 and line position 0, with an empty line to append
  // to.
  if (options_.TextTimer) {
    player_.TextPosition = 1;
    player_.LinePosition = 0;
    Timer1->start();
    Memo1->AddLine(QString());
  } else {
    Memo1->SetLines(TextLines(page.Text));
  }
  Memo1->ShowStart();

  // Stop ends the current sound; Play starts the page's sound; any other change keeps the current
  // one playing.
  if (page.Sound == SoundChange::Stop) parts_.Sound.Stop();
  if (page.Sound == SoundChange::Play) {
    Guarded(collect, [&] { parts_.Sound.Play(LocalPath(session_.PathOf(page.SoundName))); });
  }
  // PageShown goes out before the collected messages, whose boxes block until the reader closes
  // them.
  emit PageShown();
  for (const QString& message : collect.Messages) parts_.Errors.ReportError(message);
}

void TForm1::Tell(const std::string& message) {
  parts_.Errors.ReportError(QString::fromStdString(message));
}

void TForm1::ShowPicture(const std::u16string& image) {
  const WindowFit::Scope storyPixels(fit_);
  if (image.empty()) {
    Image1->hide();
    Image4->hide();
    return;
  }
  const QString file = LocalPath(session_.PathOf(image));
  // In full screen the page picture replaces the background Image2, and the volume bar gets a tick
  // at its current value.
  if (options_.FullScreen) {
    Image2->Load(file);
    TrackBar1->AddTick(TrackBar1->value());
  } else {
    Image1->show();
    Image4->show();
    // Load throws before any resizing, so a failing picture leaves the last page's sizes in place.
    Image1->Load(file);
    const TElement& page = session_.Layout().PagePicture();
    const QSize size = Image1->Picture().size();
    // Placement comes from the layout's page-picture element, the loaded picture's pixel size and
    // the frame's current corner.
    const PicturePlacement p = SizePagePicture(page.Height, page.Width, page.Smode, size.height(),
                                               size.width(), Image4->x(), Image4->y());
    Image1->resize(p.Width, p.Height);
    Image4->resize(p.FrameWidth, p.FrameHeight);
    Image1->move(p.Left, p.Top);
  }
}

void TForm1::LabelsShow() {
  const WindowFit::Scope storyPixels(fit_);
  const std::vector<std::u16string>& choices = session_.Page().Choices;
  // Only five labels exist, so any choice after the fifth is not shown.
  for (size_t j = 0; j < choices.size() && j < 5; ++j) {
    ClickLabel* label = Labels[j];
    label->show();
    label->SetCaption(CaptionText(choices[j]));
    const TElement& e = session_.Layout().Label(j);
    // When centring, the left edge is worked out in story units from the caption's length, then
    // scaled like the other label positions.
    if (options_.Center && e.Left >= 0) {
      const int32_t left =
          CentredLabelLeft(e.Left, options_.SmallFont, static_cast<int64_t>(choices[j].size()));
      label->move(Scale(options_, *this, left, false), label->y());
    }
  }
}

void TForm1::Timer1Timer() {
  Handle([&] {
    // TypewriterTick advances player_'s positions through the page text and says what to append.
    const TypewriterStep step = TypewriterTick(session_.Page().Text, options_.ByWords,
                                               player_.TextPosition, player_.LinePosition);
    // At the end of the text the typing stops and the choices appear.
    if (step.Finished) {
      Timer1->stop();
      LabelsShow();
      return;
    }
    if (!step.Append.empty()) Memo1->AppendToLastLine(Q(step.Append));
    if (step.NewLine) Memo1->AddLine(QString());
  });
}

void TForm1::Memo1Click() {
  Handle([&] {
    // Only a click during typing does anything; otherwise the text is already complete.
    if (!options_.TextTimer || !Timer1->isActive()) return;
    Timer1->stop();
    // The whole text at once, then the choices the typewriter would have shown at its end.
    Memo1->SetLines(TextLines(session_.Page().Text));
    LabelsShow();
  });
}

void TForm1::LabelClick(int k) {
  // Ignored while a battle or map window is open and after the window has closed.
  if (!WaitsForChoice()) return;
  Handle([&] { session_.Choose(k); });
}

void TForm1::Label6Click() {
  if (!WaitsForChoice()) return;
  // With no Confirm function set, the story restarts without asking.
  if (!Confirmed(Confirm, this,
                 QCoreApplication::translate("MainWindow", "Начать историю заново?")))
    return;
  Handle([&] { session_.Restart(); });
}

void TForm1::Image1Click() {
  Handle([&] {
    // Capped at the int32 maximum so endless clicks cannot overflow; past 10, each click toggles
    // the test panel.
    if (player_.Cheat < std::numeric_limits<int32_t>::max()) ++player_.Cheat;
    if (player_.Cheat > 10) {
      // Toggles the panel, so the next click hides it again.
      Edit2->setVisible(Edit2->isHidden());
      Button6->setVisible(Button6->isHidden());
    }
  });
}

void TForm1::Button6Click() {
  // Test commands are accepted only while a page waits for a choice.
  if (!WaitsForChoice()) return;
  Handle([&] {
    const std::u16string text = Edit2->text().toStdU16String();
    switch (ClassifyTestPanelText(text, parts_.Codes)) {
      case TestPanelCommand::AutoWin:
        session_.SetAutoWin(true);
        // The form colour marks the mode, and the background picture is hidden so that the colour
        // can be seen.
        SetFormColour(QColor(255, 0, 0));
        Image2->hide();
        break;
      case TestPanelCommand::FreeCapture:
        session_.SetFreeCapture(true);
        SetFormColour(QColor(0, 0, 255));
        Image2->hide();
        break;
      case TestPanelCommand::Reset:
        session_.SetFreeCapture(false);
        session_.SetAutoWin(false);
        SetFormColour(designedColour_);
        Image2->show();
        break;
      case TestPanelCommand::Jump:
        // For Jump, the typed text itself is the target number.
        session_.JumpTo(StrToInt(text));
        break;
    }
  });
}

void TForm1::TrackBar1Change(int position) {
  Handle([&] {
    // The bar's position becomes one volume, applied to both channels.
    const uint16_t v = BarVolume(position);
    parts_.Sound.SetVolume(v, v);
  });
}

// The end of the file was reached: play it again, so a page's sound loops.
void TForm1::MediaPlayer1Notify(bool success) {
  Handle([&] {
    // A false success does not replay, so a failed sound does not loop.
    if (success) parts_.Sound.Replay();
  });
}

void TForm1::closeEvent(QCloseEvent* event) {
  // FormClose runs inside Handle, so a failure in it is reported and the window still closes.
  Handle([&] { FormClose(); });
  // Set after FormClose, from here on WaitsForChoice refuses every label and test command.
  closed_ = true;
  Timer1->stop();
  event->accept();
  emit Ended();
}

void TForm1::FormClose() {
  // Leaving full screen, where the bar set the volume, puts both channels at the maximum 65535.
  if (options_.FullScreen) parts_.Sound.SetVolume(65535, 65535);
  parts_.Windows.CloseBattleLog();
}

void TForm1::EnterFullScreen() {
  const WindowFit::Scope storyPixels(fit_);
  fit_.SetScalable(false);
  // setWindowFlags hides a shown widget, so visibility is read first and the window is shown again
  // in full screen.
  const bool wasVisible = isVisible();
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  const QSize screen = parts_.ScreenSize();
  setGeometry(0, 0, screen.width(), screen.height());
  // The close button's 23 pixels sit flush with the right edge; the volume bar sits 200 pixels in
  // from it.
  BitBtn1->move(width() - 23, 0);
  BitBtn1->show();
  TrackBar1->move(width() - 200, 0);
  TrackBar1->show();
  if (wasVisible) showFullScreen();
}

// The fitted client size, in story terms, rather than the widget's on-screen width.
int32_t TForm1::ClientWidth() const {
  return fit_.ClientSize().width();
}

int32_t TForm1::ClientHeight() const {
  return fit_.ClientSize().height();
}

void TForm1::PlaceTextBox(int32_t left, int32_t top, int32_t width, int32_t height) {
  const WindowFit::Scope storyPixels(fit_);
  // Story values are bounded before use, so out-of-range numbers cannot give an invalid geometry.
  Memo1->setGeometry(BoundPosition(left), BoundPosition(top), BoundShownSize(width),
                     BoundShownSize(height));
}

void TForm1::CloseMainWindow() {
  // Goes through closeEvent, which runs FormClose and emits Ended.
  close();
}

QColor TForm1::FormColour() const {
  return palette().color(QPalette::Window);
}

// Shows only because BuildDesign turned on background filling.
void TForm1::SetFormColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
}
