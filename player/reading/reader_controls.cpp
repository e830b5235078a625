// SPDX-License-Identifier: MIT
#include "player/reading/reader_controls.h"

#include <algorithm>
#include <iterator>

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "player/bookmarks/reading_marks.h"
#include "player/reading/click_label.h"
#include "player/reading/corner_button.h"
#include "player/reading/main_window.h"
#include "player/reading/named_widget.h"
#include "player/reading/reading_keys.h"
#include "player/reading/text_box.h"
#include "player/screen_reader/accessibility.h"
#include "player/settings/settings_dialog.h"
#include "player/sound/sound_output.h"
#include "player/sound/speaker_icon.h"
#include "script/presentation/volume.h"
#include "script/session/story_session.h"

namespace {

// Side in pixels of each corner button; PlaceCornerButtons steps leftwards by it plus a 2 px gap,
// so in an 800 px ordinary window the speaker sits at x 776, the gear at 752 and the shelf at 728.
constexpr int kCornerButton = 22;
constexpr int kWindowManagerWait = 150;  // ms a window manager has to make a window full screen

// Looked up anew at each call, among the window's direct children only; a missing Timer1 stops the
// program through NamedWidget.
QTimer& Typewriter(TForm1& form) {
  return NamedWidget<QTimer>(form, QStringLiteral("Timer1"));
}

TextBox& PageText(TForm1& form) {
  return NamedWidget<TextBox>(form, QStringLiteral("Memo1"));
}

// The button is owned by its parent and is not placed here: PlaceCornerButtons moves it. Tab focus
// only, so a mouse click on it does not take the focus from the page text. The tip serves both as
// tool tip and as the screen reader's description.
QToolButton* MakeCornerButton(QWidget* parent, const char* name, const QString& text,
                              const QString& accessibleName, const QString& tip) {
  auto* button = new CornerButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::TabFocus);
  button->resize(kCornerButton, kCornerButton);
  button->setToolTip(tip);
  button->setAccessibleName(accessibleName);
  button->setAccessibleDescription(tip);
  return button;
}

}  // namespace

// The gear and speaker buttons must exist before ApplySound and PlaceCornerButtons run below,
// since both use speaker_ and gear_ without a null check.
ReaderControls::ReaderControls(TForm1& form, StorySession& session, SoundOutput& sound,
                               ReadingMarks& marks)
    : form_(form), session_(session), sound_(sound) {
  InstallReaderAccessibility();
  DescribeReadingWindow(form_);
  for (int k = 1; k <= 6; ++k) {
    NamedWidget<ClickLabel>(form_, QStringLiteral("Label%1").arg(k)).SetKeyboardReachable(true);
  }

  gear_ = MakeCornerButton(&form_, "SettingsButton", QStringLiteral("⚙"),
                           QCoreApplication::translate("ReaderControls", "Настройки"),
                           QCoreApplication::translate(
                               "ReaderControls", "Настройки: скорость и размер текста, звук (F2)"));
  connect(gear_, &QToolButton::clicked, this, &ReaderControls::ShowSettings);
  speaker_ = MakeCornerButton(
      &form_, "SoundButton", QString(), QCoreApplication::translate("ReaderControls", "Звук"),
      QCoreApplication::translate("ReaderControls", "Звук включён; щелчок — выключить"));
  // Works on a copy and goes through Apply, so the change is clamped, saved and announced.
  // SoundSet is raised because ApplySound leaves the volume alone until it is.
  connect(speaker_, &QToolButton::clicked, this, [this] {
    ReaderSettings s = settings_;
    s.Mute = !s.Mute;
    s.SoundSet = true;
    Apply(s);
  });

  // The actions capture marks by reference, so the ReadingMarks handed in must outlive these
  // controls.
  keys_ = std::make_unique<ReadingKeys>(
      form_, ReadingKeys::Actions{.Help = [this] { ShowKeys(); },
                                  .Settings = [this] { ShowSettings(); },
                                  .FullScreen = [this] { ToggleFullScreen(); },
                                  .TextSize = [this](int step) { ChangeTextSize(step); },
                                  .Back = [&marks] { marks.Back(); },
                                  .SaveBookmark = [&marks] { marks.SaveBookmark(); },
                                  .OpenBookmarks = [&marks] { marks.OpenBookmarks(); }});
  connect(&form_, &TForm1::PageShown, this, &ReaderControls::PageShown);
  // Watches the form's resizes, so the corner buttons follow whatever size the window system
  // gives.
  form_.installEventFilter(this);
  ApplySound();  // the sign only: nothing is set until the reader sets it
  NamedWidget<QPushButton>(form_, QStringLiteral("BitBtn1"))
      .setToolTip(QCoreApplication::translate("ReaderControls", "Закрыть историю"));
  NamedWidget<QWidget>(form_, QStringLiteral("TrackBar1"))
      .setToolTip(QCoreApplication::translate("ReaderControls", "Громкость звука страницы"));
  ApplyChoiceNumbers();
  PlaceCornerButtons();
  // Tab goes from the page text through the choices to the reader's buttons.
  QWidget* order[] = {&PageText(form_),
                      &NamedWidget<ClickLabel>(form_, QStringLiteral("Label1")),
                      &NamedWidget<ClickLabel>(form_, QStringLiteral("Label2")),
                      &NamedWidget<ClickLabel>(form_, QStringLiteral("Label3")),
                      &NamedWidget<ClickLabel>(form_, QStringLiteral("Label4")),
                      &NamedWidget<ClickLabel>(form_, QStringLiteral("Label5")),
                      &NamedWidget<ClickLabel>(form_, QStringLiteral("Label6")),
                      marks.BackButton,
                      gear_,
                      speaker_};
  // Links each widget to the next in the list, from the page text to the speaker, one pair at a
  // time.
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

ReaderControls::~ReaderControls() = default;

// Applies the loaded values directly rather than through Apply, so nothing is written back to the
// store here. A null store resets the settings to the defaults.
void ReaderControls::UseStore(std::unique_ptr<QSettings> store) {
  store_ = std::move(store);
  settings_ = store_ ? ReaderSettings::Load(*store_) : ReaderSettings{};
  ApplyTextSize();
  ApplyChoiceNumbers();
  ApplySound();
}

void ReaderControls::Apply(const ReaderSettings& settings) {
  // Compared before settings_ is overwritten: only a change of volume or mute touches the sound
  // output, so a text size change leaves the page sound alone.
  const bool sound = settings.Volume != settings_.Volume || settings.Mute != settings_.Mute;
  settings_ = settings;
  // A value from the dialog or a key is kept in range here, e.g. a volume of 150 becomes 100, and
  // the store below receives the clamped values.
  settings_.TextSize =
      std::clamp(settings_.TextSize, ReaderSettings::kSmallestText, ReaderSettings::kLargestText);
  settings_.Volume = std::clamp(settings_.Volume, 0, 100);
  ApplyTextSize();
  ApplyChoiceNumbers();
  if (sound) ApplySound();
  // Switching to instant text while a page is still being typed gives the window the same click
  // the reader would make on the page text.
  if (settings_.Speed == TextSpeed::Instant && Typewriter(form_).isActive()) form_.Memo1Click();
  if (store_) settings_.Save(*store_);
  emit Applied(settings_);
}

void ReaderControls::ChangeTextSize(int step) {
  ReaderSettings s = settings_;
  // Each step is 2 px: a text size of 16 with step -1 asks for 14, and Apply clamps the result.
  s.TextSize += 2 * step;
  Apply(s);
}

// One box per window, found again by its object name. Its text is set when it is first built, so
// the shelf line appears only if the shelf was offered before that.
void ReaderControls::ShowKeys() {
  auto* box = form_.findChild<QMessageBox*>("KeysHelp");
  if (box == nullptr) {
    QString keys = ReadingKeys::KeysText();
    if (shelf_ != nullptr)
      keys += QCoreApplication::translate("ReaderControls", "\nCtrl+Backspace — к полке историй");
    box = new QMessageBox(QMessageBox::Information,
                          QCoreApplication::translate("ReaderControls", "Клавиши"), keys,
                          QMessageBox::Close, &form_);
    box->setObjectName("KeysHelp");
    box->button(QMessageBox::Close)
        ->setText(QCoreApplication::translate("ReaderControls", "Закрыть"));
    box->setWindowModality(Qt::NonModal);
  }
  box->show();
  box->raise();
}

void ReaderControls::ShowSettings() {
  // Only one settings dialog at a time; WA_DeleteOnClose removes it on closing, so the next call
  // builds a fresh one from the current settings.
  if (form_.findChild<SettingsDialog*>() != nullptr) return;
  auto* dialog = new SettingsDialog(settings_, &form_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Window-modal without a nested event loop: the page goes on behind it.
  connect(dialog, &QDialog::accepted, this, [this, dialog] { Apply(dialog->Chosen()); });
  dialog->open();
}

// Only an ordinary story: a full-screen story keeps the screen it asked for.
void ReaderControls::ToggleFullScreen() {
  if (session_.Options().FullScreen) return;
  // Without a window manager (a bare X server, a kiosk) full screen is only a wish and the
  // window keeps its size: then the screen's whole area is asked for.
  if (form_.isFullScreen() || fullScreen_) {
    fullScreen_ = false;
    form_.showNormal();
    // normalGeometry_ stays invalid until the window has first gone full screen this way, and then
    // nothing is restored.
    if (normalGeometry_.isValid()) form_.setGeometry(normalGeometry_);
  } else {
    fullScreen_ = true;
    // Saved before the switch, while the geometry is still the ordinary one.
    normalGeometry_ = form_.geometry();
    form_.showFullScreen();
    // After the wait, a window that says it is full screen but does not cover its screen is given
    // the screen's whole area.
    QTimer::singleShot(kWindowManagerWait, this, [this] {
      const QScreen* screen = form_.screen();
      if (screen != nullptr && form_.isFullScreen() && form_.geometry() != screen->geometry()) {
        form_.setGeometry(screen->geometry());
      }
    });
  }
  PlaceCornerButtons();
}

// The window's corner moves with its size, also when the window system gives it later
// (full screen, maximised).
bool ReaderControls::eventFilter(QObject* watched, QEvent* event) {
  // Passes every event on, so the form still handles its own resize.
  if (watched == &form_ && event->type() == QEvent::Resize) PlaceCornerButtons();
  return QObject::eventFilter(watched, event);
}

void ReaderControls::PageShown() {
  const PageView& page = session_.Page();
  AnnouncePage(form_, page);
  // Keep leaves the shown sound as it was; any other change either names the new sound or clears
  // it.
  if (page.Sound != SoundChange::Keep) {
    playing_ =
        page.Sound == SoundChange::Play ? QString::fromStdU16String(page.SoundName) : QString();
    ShowSoundSign();
  }
  if (Typewriter(form_).isActive()) {
    if (settings_.Speed == TextSpeed::Instant) {
      form_.Memo1Click();
    } else if (settings_.Speed == TextSpeed::Faster) {
      // The interval is quartered: 400 ms by words becomes 100 ms, 50 ms by letters becomes 12 ms
      // with integer division, never below 1 ms.
      const int designed = session_.Options().ByWords ? 400 : 50;
      Typewriter(form_).setInterval(std::max(1, designed / 4));
    }
  }
  // The program's name when the story gives the page none.
  if (form_.windowTitle().isEmpty())
    form_.setWindowTitle(QCoreApplication::translate("ReaderControls", "Интерпретатор историй"));
  // The page text has the focus, so a screen reader reads it and Space on a finished page
  // presses nothing by surprise; Tab goes on to the choices.
  PageText(form_).setFocus(Qt::OtherFocusReason);
  PlaceCornerButtons();
}

void ReaderControls::ApplyTextSize() {
  TextBox& text = PageText(form_);
  QFont f = text.font();
  // Skips setting an equal font so the text is not laid out again. A font set in points reports a
  // pixel size of -1, so it is always replaced.
  if (f.pixelSize() == settings_.TextSize) return;
  f.setPixelSize(settings_.TextSize);
  text.setFont(f);
}

void ReaderControls::ApplyChoiceNumbers() {
  // Only the five choices are numbered, not Label6; 0 is passed when the setting is off.
  for (int k = 1; k <= 5; ++k) {
    NamedWidget<ClickLabel>(form_, QStringLiteral("Label%1").arg(k))
        .SetNumber(settings_.ChoiceNumbers ? k : 0);
  }
}

void ReaderControls::ApplySound() {
  ShowSoundSign();
  // The sign is always brought up to date, but the output volume changes only once the reader has
  // set the sound; until then the story's own volume stands.
  if (!settings_.SoundSet) return;
  // Muting sends 0, and both arguments to SetVolume get the same value.
  const uint16_t v = settings_.Mute ? uint16_t{0} : BarVolume(settings_.Volume);
  sound_.SetVolume(v, v);
}

// The speaker says whether a page sound plays and whether the reader muted it.
void ReaderControls::ShowSoundSign() {
  // The icon depends on mute, on whether a sound plays, and on the button's pixel ratio.
  speaker_->setIcon(SpeakerIcon(settings_.Mute, playing_.isEmpty(), speaker_->devicePixelRatioF()));
  QString state = playing_.isEmpty()
                      ? QCoreApplication::translate("ReaderControls", "Сейчас тихо")
                      : QCoreApplication::translate("ReaderControls", "Звучит «%1»").arg(playing_);
  state += settings_.Mute
               ? QCoreApplication::translate("ReaderControls", "; звук выключен, щелчок — включить")
               : QCoreApplication::translate("ReaderControls", "; щелчок — выключить звук");
  // The tip says what a click does; the file's name is for a screen reader only.
  speaker_->setToolTip(
      settings_.Mute
          ? QCoreApplication::translate("ReaderControls", "Звук страницы: выкл.; щелчок — включить")
          : QCoreApplication::translate("ReaderControls",
                                        "Звук страницы: вкл.; щелчок — выключить"));
  speaker_->setAccessibleDescription(state);
}

void ReaderControls::OfferShelf(std::function<void()> back) {
  // Offered once: later calls, even with a different back action, are ignored.
  if (shelf_ != nullptr) return;
  shelf_ = MakeCornerButton(
      &form_, "ShelfButton", QStringLiteral("☰"),
      QCoreApplication::translate("ReaderControls", "Полка"),
      QCoreApplication::translate("ReaderControls", "К полке историй (Ctrl+Backspace)"));
  connect(shelf_, &QToolButton::clicked, this, back);
  QWidget::setTabOrder(speaker_, shelf_);
  // The shortcut belongs to the form, so it works wherever the focus is inside the reading window.
  auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace), &form_);
  connect(key, &QShortcut::activated, this, back);
  shelf_->show();
  PlaceCornerButtons();
}

// Top right, left of the full-screen close button and volume bar when those are shown.
void ReaderControls::PlaceCornerButtons() {
  // A full-screen story keeps 204 px clear at the right for its close button and volume bar;
  // otherwise the margin is 2 px.
  const int right = session_.Options().FullScreen ? form_.width() - 204 : form_.width() - 2;
  speaker_->move(right - kCornerButton, 2);
  gear_->move(right - 2 * kCornerButton - 2, 2);
  // Raised above their sibling widgets, since this runs again at each page shown and at each
  // resize.
  speaker_->raise();
  gear_->raise();
  if (shelf_ != nullptr) {
    shelf_->move(right - 3 * kCornerButton - 4, 2);
    shelf_->raise();
  }
}
