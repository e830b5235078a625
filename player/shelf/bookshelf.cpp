// SPDX-License-Identifier: MIT
#include "player/shelf/bookshelf.h"

#include <QCoreApplication>
#include <QTimer>

#include "player/reading/main_window.h"
#include "player/reading/reader_controls.h"
#include "player/shelf/shelf_window.h"

namespace fs = std::filesystem;

// While a story starts, or when there is no reporter to pass messages on to, they are kept. Play
// then shows them on the shelf or replays them after a successful start.
void Bookshelf::StartReporter::ReportError(const QString& message) {
  if (Starting || Then == nullptr) {
    Caught.append(message);
  } else {
    Then->ReportError(message);
  }
}

Bookshelf::Bookshelf(Parts parts)
    : parts_(std::move(parts)),
      shelf_(std::make_unique<ShelfWindow>(parts_.DataFolder, parts_.Store, parts_.Confirm)) {
  errors_.Then = parts_.Errors;
  connect(shelf_.get(), &ShelfWindow::OpenStory, this,
          [this](const QString& folder) { Play(fs::path(folder.toStdString())); });
}

Bookshelf::~Bookshelf() = default;

void Bookshelf::ShowShelf() {
  shelf_->Refresh();
  shelf_->show();
  shelf_->raise();
  shelf_->activateWindow();
  emit ShelfShown();
}

bool Bookshelf::Play(const fs::path& folder) {
  // One story at a time: a second Play while reading returns false and changes nothing.
  if (player_) return false;
  errors_.Starting = true;
  errors_.Caught.clear();
  // The flags are set before the services are made, so anything reported while the player is
  // built, prepared or started is caught.
  player_ = std::make_unique<StoryPlayer>(parts_.Services(folder, errors_));
  if (parts_.Prepare) parts_.Prepare(*player_);
  TForm1& form = player_->Form1();
  // Closing the reading window, by the button or the window's own cross, is going back.
  connect(&form, &TForm1::Ended, this, &Bookshelf::BackToShelf, Qt::QueuedConnection);
  player_->Reader().OfferShelf([&form] { form.close(); });
  const bool started = player_->Start();
  errors_.Starting = false;
  // A story that closed its window during Start counts as not opened, even when Start returned
  // true. With no messages in that case, the shelf shows no text.
  if (!started || form.Closed()) {
    QString why = errors_.Caught.join(QStringLiteral("\n"));
    if (why.isEmpty() && !started)
      why = QCoreApplication::translate("Bookshelf", "История не открылась.");
    player_.reset();
    if (!why.isEmpty()) {
      shelf_->ShowMessage(
          QStringLiteral("«%1»: %2").arg(QString::fromStdString(folder.filename().string()), why));
    }
    ShowShelf();
    return false;
  }
  // Starting is false now, so each kept message passes on to the story's own reporter.
  for (const QString& message : errors_.Caught) errors_.ReportError(message);
  shelf_->ShowMessage(QString());
  shelf_->hide();
  player_->Show();
  return true;
}

bool Bookshelf::PlayArchive(const fs::path& archive) {
  // Returns nothing when the archive could not be added; the reader then stays on the listed
  // shelf.
  const auto folder = shelf_->AddArchive(archive);
  if (!folder) {
    ShowShelf();
    return false;
  }
  return Play(*folder);
}

void Bookshelf::BackToShelf() {
  // Out of the reading window's own handlers first: it goes with the player.
  QTimer::singleShot(0, this, [this] {
    player_.reset();
    ShowShelf();
  });
}
