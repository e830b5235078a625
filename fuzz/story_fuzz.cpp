// A whole story folder from one input: story.pas, operators.txt, map.txt and save.txt in that
// order, cut at kFileMark (a piece left out is the demo's file). It is compiled and read by a
// reader who follows the choices the input's bytes give, wins and loses battles in turn and
// picks regions on the map.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "core/random_source.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "fuzz_support.h"
#include "map/conquest_rules.h"
#include "script/interpreter.h"
#include "script/parser.h"
#include "script/story_folder.h"
#include "script/window_options.h"

namespace {

constexpr std::string_view kFileMark = "\n--8<--\n";
const char* const kFiles[] = {"story.pas", "operators.txt", "map.txt", "save.txt"};

// The reader gives up after this many windows: a story may send them from battle to battle
// for ever.
struct ReaderLeft {};

class Reader : public CompilerHost, public InterpreterHost {
 public:
  Reader(std::string_view choices, Campaign& campaign, MapView& view)
      : choices_(choices), campaign_(campaign), view_(view) {}

  void EnterFullScreen() override {}
  int32_t ClientWidth() const override { return 1000; }
  int32_t ClientHeight() const override { return 561; }
  void PlaceTextBox(int32_t, int32_t, int32_t, int32_t) override {}

  bool ShowBattle(const std::u16string&) override {
    Spend();
    return windows_ % 2 == 0;
  }
  void ShowMap() override {
    Spend();
    for (int tries = 0; tries < 4; ++tries) {
      if (AcceptPick(campaign_, view_, Next() % 40 - 3)) return;
    }
  }
  void RestartStory(const std::u16string& folder) override {
    if (onRestart) onRestart(folder);
  }
  void CloseMainWindow() override { closed = true; }

  // The next choice the reader makes, from the input's bytes in turn.
  int32_t Next() {
    if (choices_.empty()) return 0;
    return static_cast<unsigned char>(choices_[next_++ % choices_.size()]);
  }

  std::function<void(const std::u16string&)> onRestart;
  bool closed = false;

 private:
  void Spend() {
    if (++windows_ > 100) throw ReaderLeft{};
  }
  std::string_view choices_;
  Campaign& campaign_;
  MapView& view_;
  size_t next_ = 0;
  int windows_ = 0;
};

bool InsideScratch(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto rel = std::filesystem::weakly_canonical(folder, ec)
                       .lexically_relative(std::filesystem::weakly_canonical(fuzz::Scratch(), ec));
  return !ec && !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);
  const auto pieces = fuzz::Cut(input, kFileMark);
  for (size_t i = 0; i < std::size(kFiles); ++i) {
    if (i < pieces.size()) {
      fuzz::WriteScratch(kFiles[i], pieces[i]);
    } else {
      static const std::string kDemo[] = {ReadFileBytes(std::string(DEMO_DIR) + "/story.pas"),
                                          ReadFileBytes(std::string(DEMO_DIR) + "/operators.txt"),
                                          ReadFileBytes(std::string(DEMO_DIR) + "/map.txt"),
                                          std::string()};
      fuzz::WriteScratch(kFiles[i], kDemo[i]);
    }
  }

  StoryModel model;
  Campaign campaign;
  WindowOptions options;
  fuzz::NullMapView view;
  RandomSource rng(size);
  Reader reader(pieces.size() > 4 ? pieces[4] : input, campaign, view);
  bool autoWin = false;
  InterpreterContext context{model, campaign, view, rng, reader, autoWin};
  // A runaway loop takes the reader's ceiling seconds to reach; an input must not.
  context.MaxQuietPasses = 100000;
  std::filesystem::path folder = fuzz::Scratch();
  reader.onRestart = [&](const std::u16string& text) {
    // A game block may name any folder; only one inside the scratch folder is compiled.
    const std::filesystem::path next = EnterStoryFolder(folder, text);
    if (!InsideScratch(next)) return;
    folder = next;
    Parser(model, campaign, options, reader, folder);
    TranslateHigh(context);
  };
  try {
    Parser(model, campaign, options, reader, folder);
    bool done = TranslateHigh(context);
    for (int page = 0; page < 30 && !done && !reader.closed; ++page) {
      model.CurrentBlock = SolveNextBlock(model, reader.Next() % 7 - 1);
      done = TranslateHigh(context);
    }
  } catch (const StoryError&) {
  } catch (const ReaderLeft&) {
  }
  return 0;
}
