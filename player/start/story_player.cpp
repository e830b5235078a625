// SPDX-License-Identifier: MIT
#include "player/start/story_player.h"

#include "player/authoring/live_reload.h"
#include "player/battle/battle_window.h"
#include "player/bookmarks/reading_marks.h"
#include "player/map/map_window.h"
#include "player/messages/guard.h"
#include "player/reading/main_window.h"
#include "player/reading/reader_controls.h"
#include "player/reading/runaway_watch.h"
#include "player/reading/screen_fit.h"
#include "player/reading/story_dialogs.h"

StoryPlayer::StoryPlayer(PlayerServices services)
    : services_(std::move(services)),
      Session(services_.Folder, services_.Rng),
      battle_(Session.ModelForBattle(), services_.Rng, (services_.Folder / "Log.txt").string()) {
  // The reading window's constructor only builds the designed window; the story is compiled
  // and presented by Start().
  Guarded(services_.Errors, [this] { battle_.OpenLog(); });
  windows_ = std::make_unique<StoryDialogs>([this]() -> TForm2& { return Form2(); },
                                            [this]() -> TForm3& { return Form3(); }, battle_);
  form1_ = std::make_unique<TForm1>(MainWindowParts{Session, Player, *windows_, services_.Sound,
                                                    services_.Errors, services_.Codes,
                                                    services_.ScreenSize, services_.ScreenArea});
  Session.Connect(*form1_, mapLabels_);
  Session.KeepReadingIn(services_.DataFolder);
  marks_ = new ReadingMarks(*form1_, Session, services_.Errors);
  reader_ = std::make_unique<ReaderControls>(*form1_, Session, services_.Sound, *marks_);
  form1_->Confirm = services_.Confirm;
  // Code blocks that run on without a page: the window keeps repainting and stops them.
  Session.SetQuietWatch(WindowQuietWatch());
  live_ = new LiveReload(*form1_, Session, services_.Errors);
  QObject::connect(reader_.get(), &ReaderControls::Applied, live_,
                   [this](const ReaderSettings& s) { live_->SetWanted(s.Watch); });
}

StoryPlayer::~StoryPlayer() {
  // The dialogs leave their owner before it goes.
  reader_.reset();
  windows_.reset();
  form3_.reset();
  form2_.reset();
  form1_.reset();
}

TForm2& StoryPlayer::Form2() {
  if (!form2_) {
    form2_ = std::make_unique<TForm2>(battle_, services_.Errors);
    form2_->Confirm = services_.Confirm;
    if (outcomePause_ >= 0) form2_->SetOutcomePause(outcomePause_);
    // A dialog of the reading window: one entry in the task bar, shown over it.
    form2_->setParent(form1_.get(), form2_->windowFlags());
  }
  return *form2_;
}

TForm3& StoryPlayer::Form3() {
  if (!form3_) {
    form3_ = std::make_unique<TForm3>(Session.Map(), services_.Errors);
    form3_->Confirm = services_.Confirm;
    form3_->setParent(form1_.get(), form3_->windowFlags());
    mapLabels_.Attach(*form3_);
  }
  return *form3_;
}

void StoryPlayer::SetOutcomePause(int milliseconds) {
  outcomePause_ = milliseconds;
  if (form2_) form2_->SetOutcomePause(milliseconds);
}

bool StoryPlayer::Start() {
  return Guarded(services_.Errors, [this] { form1_->FormCreate(); });
}

void StoryPlayer::Show() {
  if (form1_->Closed()) return;
  if (form1_->Answering()) {
    // Started in a battle or on the map: the window comes with the page after it.
    QObject::connect(
        form1_.get(), &TForm1::WindowAnswered, form1_.get(), [this] { Show(); },
        Qt::SingleShotConnection);
    return;
  }
  if (Session.Options().FullScreen) {
    form1_->showFullScreen();
  } else {
    PlaceOnScreen(*form1_);
    form1_->show();
  }
}
