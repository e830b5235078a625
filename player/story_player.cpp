#include "player/story_player.h"

#include "player/battle_window.h"
#include "player/guard.h"
#include "player/main_window.h"
#include "player/map_window.h"
#include "player/modal_story_windows.h"
#include "player/reader_controls.h"
#include "player/reading_marks.h"
#include "player/screen_fit.h"

StoryPlayer::StoryPlayer(PlayerServices services)
    : services_(std::move(services)),
      Session(services_.Folder, services_.Rng),
      battle_(Session.Model, services_.Rng, (services_.Folder / "Log.txt").string()) {
  // The battle and map windows first: the reading window's labels are the map window's, and
  // its hand-overs go to both. Its constructor only builds the designed window; the story is
  // compiled and presented by Start().
  form2_ = std::make_unique<TForm2>(battle_, services_.Errors);
  form3_ = std::make_unique<TForm3>(Map, services_.Errors);
  windows_ = std::make_unique<ModalStoryWindows>(*form2_, *form3_, battle_);
  form1_ = std::make_unique<TForm1>(MainWindowParts{Session, Player, *windows_, services_.Sound,
                                                    services_.Errors, services_.Codes,
                                                    services_.ScreenSize});
  Session.Connect(*form1_, *form3_);
  reader_ = std::make_unique<ReaderControls>(*form1_, Session, services_.Sound);
  Session.KeepReadingIn(services_.DataFolder);
  marks_ = new ReadingMarks(*form1_, Session, services_.Errors);
  form1_->Confirm = form2_->Confirm = form3_->Confirm = services_.Confirm;
  // Dialogs of the reading window: one entry in the task bar, shown over it.
  form2_->setParent(form1_.get(), form2_->windowFlags());
  form3_->setParent(form1_.get(), form3_->windowFlags());
}

StoryPlayer::~StoryPlayer() {
  // The dialogs leave their owner before it goes.
  reader_.reset();
  windows_.reset();
  form3_.reset();
  form2_.reset();
  form1_.reset();
}

bool StoryPlayer::Start() {
  return Guarded(services_.Errors, [this] { form1_->FormCreate(); });
}

void StoryPlayer::Show() {
  if (form1_->Closed()) return;
  if (Options.FullScreen) {
    form1_->showFullScreen();
  } else {
    PlaceOnScreen(*form1_);
    form1_->show();
  }
}
