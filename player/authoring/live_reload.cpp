// SPDX-License-Identifier: MIT
#include "player/authoring/live_reload.h"

#include <algorithm>
#include <exception>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "author/report_format.h"
#include "author/story_check.h"
#include "core/story_error.h"
#include "player/messages/error_reporter.h"
#include "player/reading/main_window.h"
#include "player/reading/runaway_watch.h"
#include "player/start/local_path.h"
#include "script/session/story_session.h"

namespace {

// What the story is made of, besides what the player writes there itself (save.txt,
// campaign.txt, Log.txt).
bool IsStoryFile(const QFileInfo& file) {
  // Names and extensions compare case-insensitively, so STORY.PAS or a .PNG count too. Files the
  // player writes itself match neither list and trigger no reload.
  static const QStringList kNames = {"story.pas", "operators.txt", "map.txt"};
  static const QStringList kMedia = {"bmp", "jpg", "jpeg", "png", "gif",  "ico",  "wav",
                                     "mp3", "ogg", "wma",  "mid", "midi", "flac", "avi"};
  return kNames.contains(file.fileName(), Qt::CaseInsensitive) ||
         kMedia.contains(file.suffix(), Qt::CaseInsensitive);
}

}  // namespace

// Parented to the form, so Qt destroys it with the window. F5 starts disabled and is enabled only
// while watching is on.
LiveReload::LiveReload(TForm1& form, StorySession& session, ErrorReporter& errors)
    : QObject(&form), form_(form), session_(session), errors_(errors) {
  watcher_ = new QFileSystemWatcher(this);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &LiveReload::Changed);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &LiveReload::Changed);
  settle_ = new QTimer(this);
  settle_->setSingleShot(true);
  settle_->setInterval(kSettleMs);
  connect(settle_, &QTimer::timeout, this, &LiveReload::Settled);
  key_ = new QShortcut(QKeySequence(Qt::Key_F5), &form_);
  key_->setEnabled(false);
  connect(key_, &QShortcut::activated, this, &LiveReload::ReloadNow);
  // A game block moves the reading to another folder: that one is watched then.
  connect(&form_, &TForm1::PageShown, this, [this] {
    if (on_ && session_.Folder() != folder_) Watch();
  });
  // The filter only repositions the panel on resize and never consumes the event.
  form_.installEventFilter(this);
}

LiveReload::~LiveReload() = default;

void LiveReload::SetWanted(bool on) {
  wanted_ = on;
  Update();
}

void LiveReload::SetForced(bool on) {
  forced_ = on;
  Update();
}

// Watching needs a request (wanted or forced) and a writable folder. The read-only warning is
// given once per object, and nothing else is done unless the on state actually changes.
void LiveReload::Update() {
  const bool asked = wanted_ || forced_;
  const QFileInfo folder(LocalPath(session_.Folder()));
  const bool writable = folder.isDir() && folder.isWritable();
  if (asked && !writable && !toldReadOnly_) {
    toldReadOnly_ = true;
    errors_.ReportError(
        QCoreApplication::translate("LiveReload",
                                    "В папку истории «%1» нельзя писать: слежение за файлами "
                                    "истории выключено.")
            .arg(folder.filePath()));
  }
  const bool on = asked && writable;
  if (on == on_) return;
  on_ = on;
  key_->setEnabled(on_);
  if (on_) {
    Watch();
  } else {
    settle_->stop();
    const QStringList paths = watcher_->files() + watcher_->directories();
    // Qt warns when removePaths gets an empty list, hence the check.
    if (!paths.isEmpty()) watcher_->removePaths(paths);
    folder_.clear();
    HidePanel();
  }
}

// Watches the folder (a file saved by renaming shows there) and each story file (a file
// written in place shows only there); an editor's rename drops a file, so this runs again
// after each change.
void LiveReload::Watch() {
  // Rebuilds the watch list from scratch, so files an editor replaced by renaming, which the
  // watcher has stopped following, are added again.
  const QStringList old = watcher_->files() + watcher_->directories();
  if (!old.isEmpty()) watcher_->removePaths(old);
  folder_ = session_.Folder();
  const QString folder = LocalPath(folder_);
  QStringList paths{folder};
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
    if (IsStoryFile(file)) paths.append(file.filePath());
  }
  watcher_->addPaths(paths);
  // The fresh stamps become the baseline against which Settled detects the next real change.
  stamps_ = StampFiles();
}

// Maps each story file name to "size mtime-ms": size 1834 and time 5000 give "1834 5000". A file
// added or removed changes the map too.
LiveReload::Stamps LiveReload::StampFiles() const {
  Stamps stamps;
  for (const QFileInfo& file : QDir(LocalPath(folder_)).entryInfoList(QDir::Files)) {
    if (!IsStoryFile(file)) continue;
    stamps[file.fileName()] =
        QStringLiteral("%1 %2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
  }
  return stamps;
}

void LiveReload::Changed() {
  // Each change restarts the single-shot timer, so a burst of saves yields one reload kSettleMs
  // after the last one.
  if (on_) settle_->start();
}

void LiveReload::ReloadNow() {
  if (!on_) return;
  // F5 forces a reload even when the stamps show no change.
  forceNext_ = true;
  Settled();
}

void LiveReload::Settled() {
  if (!on_) return;
  // Only on a page the reader looks at: a battle or the map finishes first.
  if (StoryRunning() || !form_.WaitsForChoice()) {
    settle_->start();
    return;
  }
  const Stamps now = StampFiles();
  if (now == stamps_ && !forceNext_) {
    // Even with the stamps unchanged, watching again is needed because a rename may have dropped
    // watched paths.
    Watch();  // save.txt and the like: nothing of the story's
    return;
  }
  bool soundChanged = false;
  const QString sound = QString::fromStdU16String(session_.Model().CurrSound);
  // Sound restarts only if its file's stamp changed, appeared or vanished; with no current sound
  // it is never restarted.
  if (!sound.isEmpty()) {
    const QString name =
        QFileInfo(LocalPath(session_.PathOf(session_.Model().CurrSound))).fileName();
    const auto before = stamps_.find(name);
    const auto after = now.find(name);
    soundChanged = before == stamps_.end() || after == now.end() || before->second != after->second;
  }
  forceNext_ = false;
  Reload(soundChanged);
  Watch();
  emit Reloaded();
}

void LiveReload::Reload(bool restartSound) {
  // Read before reloading, so the message names the page the reader was on.
  const int32_t page = session_.Model().CurrentBlock;
  QString failure;
  try {
    // A success or PageGone returns here; only an exception falls through to the failure report
    // below.
    if (session_.Reload(restartSound) == ReloadOutcome::PageGone) {
      ShowPanel(QCoreApplication::translate(
                    "LiveReload",
                    "Страницы %1 в новой версии истории нет: читается прежняя версия, "
                    "на той же странице.")
                    .arg(page),
                QString());
      return;
    }
    HidePanel();
    return;
  } catch (const std::exception& e) {
    failure = QString::fromStdString(e.what());
  }
  QString findings;
  try {
    // Runs the checker for the full list of findings. If the checker itself throws, its message
    // stands in for the findings.
    const Findings found = CheckStory(session_.Folder());
    if (!found.empty()) {
      findings = QString::fromStdString(FormatFindings(found) + FindingsSummary(found));
    }
  } catch (const std::exception& e) {
    findings = QString::fromStdString(e.what());
  }
  ShowPanel(QCoreApplication::translate(
                "LiveReload",
                "История не собирается: читается прежняя версия. Исправьте файл и "
                "сохраните его — окно соберёт историю снова."),
            findings.isEmpty() ? failure : failure + QStringLiteral("\n\n") + findings);
}

void LiveReload::ShowPanel(const QString& title, const QString& text) {
  // Built on first use and kept for the form's lifetime, then only shown or hidden.
  if (panel_ == nullptr) {
    panel_ = new QFrame(&form_);
    panel_->setObjectName("ReloadFindings");
    panel_->setFrameShape(QFrame::Box);
    panel_->setAutoFillBackground(true);
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, QColor(255, 246, 214));
    palette.setColor(QPalette::WindowText, Qt::black);
    panel_->setPalette(palette);
    auto* layout = new QVBoxLayout(panel_);
    auto* top = new QHBoxLayout;
    title_ = new QLabel(panel_);
    title_->setObjectName("ReloadTitle");
    title_->setWordWrap(true);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    auto* close = new QToolButton(panel_);
    close->setObjectName("CloseFindings");
    close->setText(QStringLiteral("✕"));
    close->setToolTip(
        QCoreApplication::translate("LiveReload", "Скрыть (панель вернётся при следующей ошибке)"));
    close->setAccessibleName(
        QCoreApplication::translate("LiveReload", "Скрыть сообщение о сборке истории"));
    connect(close, &QToolButton::clicked, this, &LiveReload::HidePanel);
    top->addWidget(title_, 1);
    top->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(top);
    text_ = new QPlainTextEdit(panel_);
    text_->setObjectName("ReloadText");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text_, 1);
  }
  title_->setText(title);
  text_->setPlainText(text);
  // An empty text box is hidden, which also makes PlacePanel size the panel to the title alone.
  text_->setVisible(!text.isEmpty());
  title_->setAccessibleName(title);
  PlacePanel();
  panel_->show();
  panel_->raise();
}

void LiveReload::HidePanel() {
  if (panel_ != nullptr) panel_->hide();
}

QString LiveReload::PanelText() const {
  // Empty when the panel was never built or is hidden.
  if (panel_ == nullptr || panel_->isHidden()) return {};
  return text_->toPlainText().isEmpty() ? title_->text()
                                        : title_->text() + "\n" + text_->toPlainText();
}

void LiveReload::PlacePanel() {
  if (panel_ == nullptr) return;
  // Keeps 8-pixel margins and a width of at least 200. With text shown, the height is half the
  // form within 120 to 320, so a form 500 pixels tall gives 250.
  const int width = std::max(200, form_.width() - 16);
  const int height =
      text_->isHidden() ? panel_->sizeHint().height() : std::clamp(form_.height() / 2, 120, 320);
  panel_->setGeometry(8, 8, width, height);
}

bool LiveReload::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &form_ && event->type() == QEvent::Resize) PlacePanel();
  return false;
}
