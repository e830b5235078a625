// SPDX-License-Identifier: MIT
#include "player/story_dialogs.h"

#include <QWidget>
#include <QWindow>

#include "battle/battle_session.h"
#include "player/battle_window.h"
#include "player/map_window.h"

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

}  // namespace

void StoryDialogs::OpenBattle(const std::u16string& enemy, std::function<void(bool won)> ended) {
  TForm2& battle = battle_();
  KeepAboveOwner(battle);
  // One answer per showing: the next battle connects its own.
  QObject::connect(&battle, &TForm2::BattleEnded, &battle, std::move(ended),
                   Qt::SingleShotConnection);
  battle.OpenBattle(enemy);
}

void StoryDialogs::OpenMap(std::function<void(std::optional<int> region)> closed) {
  TForm3& map = map_();
  KeepAboveOwner(map);
  QObject::connect(&map, &TForm3::MapClosed, &map, std::move(closed), Qt::SingleShotConnection);
  map.OpenMap();
}

void StoryDialogs::CloseBattleLog() {
  session_.CloseLog();
}
