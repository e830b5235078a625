// SPDX-License-Identifier: MIT
#include "map/campaign_file.h"

#include <set>
#include <string>

#include "core/story_error.h"
#include "core/text_file.h"
#include "map/conquest_rules.h"

namespace {

// Every line, the last one too, ends in CR LF, the line ending campaign.txt uses like save.txt. If
// SplitLines then gives an empty seventh line, ReadCampaignText drops it with the other trailing
// blanks.
void AppendLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

// Line numbers here are 1-based, as an editor shows them. The call throws, so callers need no
// return path after it.
[[noreturn]] void Damaged(int line, const std::string& what) {
  throw StoryError("строка " + std::to_string(line) + ": " + what);
}

// A whole line of decimal numbers separated by blanks; nothing else.
std::vector<int64_t> Numbers(const std::string& text, int line) {
  std::vector<int64_t> numbers;
  size_t i = 0;
  while (i < text.size()) {
    // Blanks only separate numbers. A line that is empty or all blanks yields an empty vector,
    // which on a side line means the side holds nothing.
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    int64_t value = 0;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // Nine digits at most keep the value below 10^9, so the sum never overflows. "1234567890" is
      // refused at its tenth digit, and leading zeros count too.
      if (++digits > 9) Damaged(line, "слишком большое число");
      value = value * 10 + (text[i] - '0');
      ++i;
    }
    // Any other character stops the number. For "12a", 12 is kept, then 'a' reads no digits and
    // the whole line is quoted. "-3" fails at once.
    if (digits == 0) Damaged(line, "ожидались числа, а стоит «" + text + "»");
    numbers.push_back(value);
  }
  return numbers;
}

// index is 0-based into lines; the message uses index + 1. There is no lower bound because Numbers
// never yields a negative value.
int64_t One(const std::vector<std::string>& lines, int index, int64_t high) {
  const std::vector<int64_t> n = Numbers(lines[static_cast<size_t>(index)], index + 1);
  if (n.size() != 1) Damaged(index + 1, "ожидалось одно число");
  if (n[0] > high)
    Damaged(index + 1, "число " + std::to_string(n[0]) + " больше " + std::to_string(high));
  return n[0];
}

}  // namespace

// Only sides 1..3 are copied, with the turn state and Win. Map, ValidClose and FreeCaptureMode are
// not part of the progress.
CampaignProgress ProgressOf(const Campaign& campaign) {
  CampaignProgress p;
  for (int side = 1; side <= 3; ++side) p.Regions[side] = campaign.Regions[side];
  p.Turns = campaign.Turns;
  p.NextStation = campaign.NextStation;
  p.Win = campaign.Win;
  return p;
}

void ApplyProgress(Campaign& campaign, MapView& view, const CampaignProgress& progress) {
  // Everything is checked before anything changes, so a StoryError leaves the campaign and the
  // view untouched. The set catches a region listed twice, even under two different sides.
  std::set<uint8_t> held;
  for (int side = 1; side <= 3; ++side) {
    for (const uint8_t r : progress.Regions[side]) {
      if (r < 1 || r >= campaign.Map.size()) {
        throw StoryError("района " + std::to_string(r) + " нет на карте");
      }
      if (!held.insert(r).second) {
        throw StoryError("район " + std::to_string(r) + " занят дважды");
      }
    }
  }
  // Hosts are cleared first, so a region that no side lists ends up with side 0 rather than
  // keeping its old owner.
  for (TRegion& region : campaign.Map) region.Host = 0;
  for (int side = 1; side <= 3; ++side) {
    campaign.Regions[side] = progress.Regions[side];
    for (const uint8_t r : progress.Regions[side])
      campaign.Map[r].Host = static_cast<uint8_t>(side);
  }
  campaign.Turns = progress.Turns;
  campaign.NextStation = progress.NextStation;
  campaign.Win = progress.Win;
  // Every label 1..33 is set, even for regions this map lacks (those show 0, black), so no label
  // keeps a colour from an earlier campaign.
  for (int r = 1; r <= kRegionCount; ++r) {
    view.SetRegionSide(r, r < static_cast<int>(campaign.Map.size()) ? campaign.Map[r].Host : 0);
  }
  view.SetTurnsText(TurnsText(campaign));
}

// Six lines in a fixed order. Turns 5, next region 12, battle won, side 1 holding {3, 7} and the
// others nothing gives "5", "12", "1", "3 7", "", "" with CR LF after each.
std::string CampaignText(const CampaignProgress& progress) {
  std::string out;
  AppendLine(out, std::to_string(progress.Turns));
  AppendLine(out, std::to_string(progress.NextStation));
  AppendLine(out, progress.Win ? "1" : "0");
  for (int side = 1; side <= 3; ++side) {
    std::string line;
    for (const uint8_t r : progress.Regions[side]) {
      if (!line.empty()) line += ' ';
      line += std::to_string(r);
    }
    AppendLine(out, line);
  }
  return out;
}

CampaignProgress ReadCampaignText(std::string_view bytes) {
  std::vector<std::string> lines = SplitLines(bytes);
  // An editor's blank lines at the end still read.
  while (lines.size() > 6 && lines.back().empty()) lines.pop_back();
  // The pop above stops at six lines, so an empty side-3 line is kept. A shorter file names the
  // last line it does have.
  if (lines.size() < 6)
    throw StoryError("файл обрывается после строки " + std::to_string(lines.size()));
  // The first line too many is always the seventh.
  if (lines.size() > 6) Damaged(7, "лишняя строка");

  CampaignProgress p;
  p.Turns = static_cast<uint8_t>(One(lines, 0, kCampaignTurns));
  p.NextStation = static_cast<uint8_t>(One(lines, 1, 255));
  p.Win = One(lines, 2, 1) == 1;
  // One set spans all three sides, so a region held by two sides is refused. Only the 1..255 range
  // is checked here; ApplyProgress checks the region against the map.
  std::set<int64_t> held;
  for (int side = 1; side <= 3; ++side) {
    for (const int64_t r : Numbers(lines[static_cast<size_t>(side) + 2], side + 3)) {
      if (r < 1 || r > 255) Damaged(side + 3, "района " + std::to_string(r) + " не бывает");
      if (!held.insert(r).second) Damaged(side + 3, "район " + std::to_string(r) + " занят дважды");
      p.Regions[side].push_back(static_cast<uint8_t>(r));
    }
  }
  return p;
}
