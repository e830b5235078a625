// SPDX-License-Identifier: MIT
#include "player/reading/story_dialogs.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "battle/battle_session.h"
#include "player/battle/battle_window.h"
#include "player/map/map_window.h"

namespace {

// A dialog of a window that stays on top must stay on top too, or it would open behind it
// and the reader could reach neither. The owner's native window may have been made anew
// since (the full-screen layout does that), so the link is renewed at every showing.
void KeepAboveOwner(QWidget& dialog) {
  QWidget* owner = dialog.parentWidget();
  if (owner == nullptr) return;
  const bool onTop = owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  }
  if (owner->windowHandle() == nullptr) return;  // not on screen yet (start-up)
  dialog.winId();
  if (QWindow* window = dialog.windowHandle()) {
    window->setTransientParent(owner->window()->windowHandle());
  }
}

// The keyboard goes back to the reading window, on its page text, once a battle or the map has
// closed: without this the window system may leave no window active, and keys do nothing
// until a click. Done at once and again after the close has been processed, when a window
// manager may have activated another window meanwhile.
void ReturnFocus(QWidget& dialog) {
  QWidget* owner = dialog.parentWidget();
  if (owner == nullptr) return;
  owner = owner->window();
  const auto give = [owner] {
    if (!owner->isVisible() || QApplication::activeModalWidget() != nullptr) return;
    owner->activateWindow();
    QWidget* text = owner->findChild<QWidget*>(QStringLiteral("Memo1"), Qt::FindDirectChildrenOnly);
    QWidget* target = text != nullptr && text->isVisible() ? text : owner;
    target->setFocus(Qt::OtherFocusReason);
  };
  give();
  QTimer::singleShot(0, owner, give);
}

}  // namespace

void StoryDialogs::OpenBattle(const std::u16string& enemy, std::function<void(bool won)> ended) {
  TForm2& battle = battle_();
  KeepAboveOwner(battle);
  // One answer per showing: the next battle connects its own.
  QObject::connect(
      &battle, &TForm2::BattleEnded, &battle,
      [&battle, ended = std::move(ended)](bool won) {
        ReturnFocus(battle);
        if (ended) ended(won);
      },
      Qt::SingleShotConnection);
  battle.OpenBattle(enemy);
}

void StoryDialogs::OpenMap(std::function<void(std::optional<int> region)> closed) {
  TForm3& map = map_();
  KeepAboveOwner(map);
  QObject::connect(
      &map, &TForm3::MapClosed, &map,
      [&map, closed = std::move(closed)](std::optional<int> region) {
        ReturnFocus(map);
        if (closed) closed(region);
      },
      Qt::SingleShotConnection);
  map.OpenMap();
}

void StoryDialogs::CloseBattleLog() {
  session_.CloseLog();
}
