// SPDX-License-Identifier: MIT
#include "script/session/snapshot_file.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_rules.h"

namespace {

// Each file opens with its header as a bare tag with no value. RequireHeader demands it, so a
// bookmarks file is not read as history, and the reverse.
constexpr char kHistoryHeader[] = "storyplayer history 1";
constexpr char kBookmarksHeader[] = "storyplayer bookmarks 1";

// Any bytes on one line: a folder name need not be UTF-8.
std::string Escape(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// Numbers separated by spaces.
template <class Range>
std::string Joined(const Range& numbers) {
  // An empty range gives an empty string. Writer::Line then writes the bare tag, and
  // Reader::Numbers reads that back as an empty vector.
  std::string line;
  for (const auto n : numbers) {
    if (!line.empty()) line += ' ';
    line += std::to_string(n);
  }
  return line;
}

class Writer {
 public:
  // The tag and value are joined by one space. An empty value leaves the bare tag, which
  // Reader::Line returns as an empty view, so empty strings survive the round trip.
  void Line(std::string_view tag, std::string_view value = {}) {
    out_ += tag;
    if (!value.empty()) {
      out_ += ' ';
      out_ += value;
    }
    out_ += '\n';
  }
  void Bytes(std::string_view tag, std::string_view value) { Line(tag, Escape(value)); }
  void Text(std::string_view tag, std::u16string_view value) { Bytes(tag, U16ToUtf8(value)); }
  template <class... Ints>
  void Numbers(std::string_view tag, Ints... values) {
    std::string line;
    // The fold calls add once for each argument, left to right, so the numbers appear in the order
    // given.
    const auto add = [&line](auto value) {
      if (!line.empty()) line += ' ';
      line += std::to_string(value);
    };
    (add(values), ...);
    Line(tag, line);
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : lines_(SplitLines(bytes)) {}

  bool AtEnd() const { return next_ >= lines_.size(); }
  size_t Left() const { return lines_.size() - next_; }

  // The value of the next line, which must carry this tag.
  std::string_view Line(std::string_view tag) {
    // The tag must match as a whole word: the line either ends right after it or continues with a
    // space, so tag "block" does not accept a line "blocks 3". The view returned points into
    // lines_ and lives as long as this Reader.
    if (AtEnd()) Fail("файл обрывается, ожидалось «" + std::string(tag) + "»");
    const std::string& line = lines_[next_++];
    if (line.compare(0, tag.size(), tag) != 0 ||
        (line.size() > tag.size() && line[tag.size()] != ' ')) {
      Fail("ожидалось «" + std::string(tag) + "»");
    }
    return line.size() > tag.size() ? std::string_view(line).substr(tag.size() + 1)
                                    : std::string_view();
  }

  std::u16string Text(std::string_view tag) { return Utf8ToU16(Bytes(tag)); }

  std::string Bytes(std::string_view tag) {
    const std::string_view raw = Line(tag);
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\\') {
        out += raw[i];
        continue;
      }
      // A backslash as the last byte of a value has nothing to escape and fails.
      if (++i >= raw.size()) Fail("оборванная обратная косая черта");
      switch (raw[i]) {
        case '\\':
          out += '\\';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        default:
          Fail("неизвестный знак после обратной косой черты");
      }
    }
    return out;
  }

  // A whole line of integers, each within T.
  template <class T>
  std::vector<T> Numbers(std::string_view tag) {
    // Words are split on single spaces. Two spaces in a row give an empty word, which from_chars
    // rejects, and so does a value outside T. Example: "3 -1" read as uint8_t fails on "-1".
    std::string_view rest = Line(tag);
    std::vector<T> values;
    while (!rest.empty()) {
      const size_t end = rest.find(' ');
      const std::string_view word = rest.substr(0, end);
      T value{};
      const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
      // The end-pointer check rejects trailing bytes such as "12x", which from_chars would
      // otherwise stop short of.
      if (ec != std::errc() || ptr != word.data() + word.size()) Fail("неверное число");
      values.push_back(value);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return values;
  }

  template <class T>
  T Number(std::string_view tag) {
    const std::vector<T> v = Numbers<T>(tag);
    // Exactly one number is required; an empty value fails as well.
    if (v.size() != 1) Fail("ожидалось одно число");
    return v[0];
  }

  // A count of records that follow, each at least one line long.
  size_t Count(std::string_view tag) {
    // Each record takes at least one line, so a count above the lines left fails at once. Example:
    // "count 1000000" with ten lines left throws before any loop runs.
    const uint64_t n = Number<uint64_t>(tag);
    if (n > Left()) Fail("записей больше, чем строк в файле");
    return static_cast<size_t>(n);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    // next_ has already moved past the line being read, so it is that line's 1-based number. At
    // the end of the file it is the number of the last line.
    throw StoryError("строка " + std::to_string(next_) + ": " + what);
  }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

void WriteBlock(Writer& w, uint32_t n, const TBlock& b) {
  // The block's number, format and battle score share one line. Then come image, title and sound,
  // a counted list of text lines, and a counted list of choices of two lines each. ReadBlock reads
  // them in this same order.
  w.Numbers("block", n, int{b.Format}, int{b.BattleScore});
  w.Text("image", b.Image);
  w.Text("title", b.Title);
  w.Text("sound", b.Sound);
  w.Numbers("text", b.Text.size());
  for (const std::u16string& line : b.Text) w.Text("line", line);
  w.Numbers("next", b.Next.size());
  for (const SNumber& choice : b.Next) {
    w.Numbers("choice", int{choice.N}, int{choice.D});
    w.Text("caption", choice.S);
  }
}

std::pair<uint32_t, TBlock> ReadBlock(Reader& r) {
  const std::vector<int64_t> head = r.Numbers<int64_t>("block");
  // The head is read as int64_t so that negative or oversized values are caught here rather than
  // wrapped. The format must lie between bfPlain and bfGame, and the score must fit int16_t.
  if (head.size() != 3 || head[0] < 0 || head[0] > std::numeric_limits<uint32_t>::max() ||
      head[1] < bfPlain || head[1] > bfGame || head[2] < std::numeric_limits<int16_t>::min() ||
      head[2] > std::numeric_limits<int16_t>::max()) {
    r.Fail("неверный блок");
  }
  TBlock b;
  b.Format = static_cast<uint8_t>(head[1]);
  b.BattleScore = static_cast<int16_t>(head[2]);
  b.Image = r.Text("image");
  b.Title = r.Text("title");
  b.Sound = r.Text("sound");
  for (size_t i = r.Count("text"); i > 0; --i) b.Text.push_back(r.Text("line"));
  for (size_t i = r.Count("next"); i > 0; --i) {
    const std::vector<int64_t> c = r.Numbers<int64_t>("choice");
    // The choice's number must fit uint16_t. Its flag is written as 0 or 1 and read back as a
    // bool, so any other value fails.
    if (c.size() != 2 || c[0] < 0 || c[0] > std::numeric_limits<uint16_t>::max() || c[1] < 0 ||
        c[1] > 1) {
      r.Fail("неверный выбор");
    }
    b.Next.push_back(SNumber{r.Text("caption"), static_cast<uint16_t>(c[0]), c[1] == 1});
  }
  return {static_cast<uint32_t>(head[0]), std::move(b)};
}

// ReadSnapshot reads these lines in exactly this order and with these tags, so a change here must
// be mirrored there.
void WriteSnapshot(Writer& w, const ResumeSnapshot& s) {
  w.Line("snapshot");
  w.Bytes("folder", s.State.Folder);
  w.Numbers("story", s.State.Story);
  w.Numbers("block", s.State.CurrentBlock);
  w.Numbers("scores", s.State.ScoreMan, s.State.ScoreBot);
  w.Text("image", s.State.CurrImage);
  w.Text("sound", s.State.CurrSound);
  w.Numbers("changes", s.State.StoryChanges);
  w.Line("values", Joined(s.State.Values));
  w.Numbers("campaign", int{s.State.Campaign.Turns}, int{s.State.Campaign.NextStation},
            int{s.State.Campaign.Win});
  // Only Regions[1] to Regions[3] are written; index 0 is neither written nor read.
  for (int side = 1; side <= 3; ++side) {
    w.Line("side", Joined(s.State.Campaign.Regions[side]));
  }
  w.Text("title", s.Title);
  w.Text("picture", s.Picture);
  w.Numbers("time", s.Time);
  w.Numbers("changed", s.State.Changed.size());
  for (const auto& [n, block] : s.State.Changed) WriteBlock(w, n, block);
}

ResumeSnapshot ReadSnapshot(Reader& r) {
  ResumeSnapshot s;
  r.Line("snapshot");
  s.State.Folder = r.Bytes("folder");
  s.State.Story = r.Number<uint64_t>("story");
  s.State.CurrentBlock = r.Number<int32_t>("block");
  const std::vector<int32_t> scores = r.Numbers<int32_t>("scores");
  if (scores.size() != 2) r.Fail("ожидалось два числа");
  s.State.ScoreMan = scores[0];
  s.State.ScoreBot = scores[1];
  s.State.CurrImage = r.Text("image");
  s.State.CurrSound = r.Text("sound");
  s.State.StoryChanges = r.Number<uint64_t>("changes");
  s.State.Values = r.Numbers<int32_t>("values");
  // Turns, next station and win are read as uint8_t, so each must be 0 to 255, and win must also
  // be 0 or 1. The values line is taken at whatever length it has.
  const std::vector<uint8_t> campaign = r.Numbers<uint8_t>("campaign");
  if (campaign.size() != 3 || campaign[2] > 1) r.Fail("неверная кампания");
  s.State.Campaign.Turns = campaign[0];
  s.State.Campaign.NextStation = campaign[1];
  s.State.Campaign.Win = campaign[2] == 1;
  for (int side = 1; side <= 3; ++side) s.State.Campaign.Regions[side] = r.Numbers<uint8_t>("side");
  s.Title = r.Text("title");
  s.Picture = r.Text("picture");
  s.Time = r.Number<int64_t>("time");
  // Each changed block is a full ReadBlock record, counted against the lines left like every other
  // list.
  for (size_t i = r.Count("changed"); i > 0; --i) s.State.Changed.push_back(ReadBlock(r));
  return s;
}

void RequireHeader(Reader& r, std::string_view header) {
  // A tag mismatch fails inside Line with its own message. This message covers only an empty file
  // or a header line carrying a value.
  if (r.AtEnd() || r.Line(header).size() != 0) r.Fail("это не файл проигрывателя");
}

}  // namespace

// A whole history is the header, a count, each snapshot, then "end". A file cut off just after a
// complete record fails on the missing end line.
std::string HistoryText(const std::vector<ResumeSnapshot>& history) {
  Writer w;
  w.Line(kHistoryHeader);
  w.Numbers("count", history.size());
  for (const ResumeSnapshot& s : history) WriteSnapshot(w, s);
  w.Line("end");
  return w.Take();
}

std::vector<ResumeSnapshot> ReadHistoryText(std::string_view bytes) {
  Reader r(bytes);
  RequireHeader(r, kHistoryHeader);
  std::vector<ResumeSnapshot> history;
  for (size_t i = r.Count("count"); i > 0; --i) history.push_back(ReadSnapshot(r));
  r.Line("end");
  return history;
}

std::string BookmarksText(const std::vector<Bookmark>& bookmarks) {
  Writer w;
  w.Line(kBookmarksHeader);
  w.Numbers("count", bookmarks.size());
  // Each bookmark is its name line followed directly by a full snapshot record.
  for (const Bookmark& b : bookmarks) {
    w.Text("name", b.Name);
    WriteSnapshot(w, b.Snapshot);
  }
  w.Line("end");
  return w.Take();
}

std::vector<Bookmark> ReadBookmarksText(std::string_view bytes) {
  Reader r(bytes);
  RequireHeader(r, kBookmarksHeader);
  std::vector<Bookmark> bookmarks;
  for (size_t i = r.Count("count"); i > 0; --i) {
    Bookmark b;
    b.Name = r.Text("name");
    b.Snapshot = ReadSnapshot(r);
    bookmarks.push_back(std::move(b));
  }
  r.Line("end");
  return bookmarks;
}
