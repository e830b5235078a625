// SPDX-License-Identifier: MIT
// A whole story folder from one input: story.pas, operators.txt, map.txt and save.txt in that
// order, cut at kFileMark (a piece left out is the demo's file). It is read through a story
// session, as the player reads it (saves, history, campaign file and all), by a reader who
// follows the choices the input's bytes give, goes back and starts again now and then, wins
// and loses battles in turn and picks regions on the map.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "core/random_source.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "fuzz_support.h"
#include "map/conquest_rules.h"
#include "script/session/session_answers.h"
#include "script/session/session_host.h"
#include "script/session/story_session.h"

namespace {

constexpr std::string_view kFileMark = "\n--8<--\n";
const char* const kFiles[] = {"story.pas", "operators.txt", "map.txt", "save.txt"};

// The reader gives up after this many windows: a story may send them from battle to battle
// for ever.
struct ReaderLeft {};

// The windows, played from the input's bytes.
class Reader : public SessionHost, public SessionAnswers {
 public:
  explicit Reader(std::string_view choices) : choices_(choices) {}

  void EnterFullScreen() override {}
  int32_t ClientWidth() const override { return 1000; }
  int32_t ClientHeight() const override { return 561; }
  void PlaceTextBox(int32_t, int32_t, int32_t, int32_t) override {}
  void CloseMainWindow() override { closed = true; }
  void StoryOpened() override {}
  void ShowPage(const PageView&) override {}
  void Tell(const std::string&) override {}

  bool FightBattle(const std::u16string&) override {
    Spend();
    return windows_ % 2 == 0;
  }
  std::optional<int> PickOnMap() override {
    Spend();
    for (int tries = 0; tries < 4; ++tries) {
      const int a = Next() % 40 - 3;
      if (PickAllowed(*campaign, a)) return a;
    }
    return std::nullopt;
  }

  // The next choice the reader makes, from the input's bytes in turn.
  int32_t Next() {
    if (choices_.empty()) return 0;
    return static_cast<unsigned char>(choices_[next_++ % choices_.size()]);
  }

  bool closed = false;
  const Campaign* campaign = nullptr;

 private:
  void Spend() {
    if (++windows_ > 100) throw ReaderLeft{};
  }
  std::string_view choices_;
  size_t next_ = 0;
  int windows_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);
  const auto pieces = fuzz::Cut(input, kFileMark);
  // Each input reads a folder of its own files only: nothing another input saved is left.
  const std::filesystem::path folder = fuzz::Scratch() / "story";
  const std::filesystem::path readerData = fuzz::Scratch() / "data";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::remove_all(readerData, ec);
  std::filesystem::create_directories(folder, ec);
  for (size_t i = 0; i < std::size(kFiles); ++i) {
    if (i < pieces.size()) {
      fuzz::WriteScratch(std::string("story/") + kFiles[i], pieces[i]);
    } else {
      static const std::string kDemo[] = {ReadFileBytes(std::string(DEMO_DIR) + "/story.pas"),
                                          ReadFileBytes(std::string(DEMO_DIR) + "/operators.txt"),
                                          ReadFileBytes(std::string(DEMO_DIR) + "/map.txt"),
                                          std::string()};
      fuzz::WriteScratch(std::string("story/") + kFiles[i], kDemo[i]);
    }
  }

  RandomSource rng(size);
  fuzz::NullMapView view;
  Reader reader(pieces.size() > 4 ? pieces[4] : input);
  SessionSettings settings;
  // A game block may name any folder; the reading stays inside the scratch folder.
  settings.Within = fuzz::Scratch();
  // A runaway loop takes the reader's ceiling seconds to reach; an input must not.
  settings.MaxQuietPasses = 100000;
  StorySession session(folder, rng, std::move(settings));
  session.KeepReadingIn(readerData);
  session.Connect(reader, view);
  reader.campaign = &session.Map();
  try {
    bool shown = AnswerWaiting(session, reader, session.Start());
    for (int page = 0; page < 30 && !reader.closed; ++page) {
      const int32_t pick = reader.Next();
      if (shown && pick % 11 == 0) {
        shown = AnswerWaiting(session, reader, session.Back());
      } else if (pick % 23 == 1) {
        shown = AnswerWaiting(session, reader, session.Restart());
      } else {
        shown = AnswerWaiting(session, reader, session.Choose(pick % 7 - 1));
      }
    }
  } catch (const StoryError&) {
  } catch (const ReaderLeft&) {
  }
  return 0;
}
