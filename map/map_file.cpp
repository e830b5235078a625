// SPDX-License-Identifier: MIT
#include "map/map_file.h"

#include <string>

#include "core/cp1251.h"
#include "core/story_error.h"
#include "core/text_file.h"
#include "core/text_reader.h"
#include "map/conquest_rules.h"

namespace {

[[noreturn]] void Fail(const std::string& S, int line, const std::string& what) {
  throw StoryError(S + ", строка " + std::to_string(line) + ": " + what);
}

}  // namespace

void MapLoad(Campaign& campaign, const std::string& S) {
  // Fail puts the file name S in front of every message.
  TextReader reader(ReadFileBytes(S));
  const int64_t count = reader.ReadInteger();
  // At most 255 regions, so every region and neighbour number fits the uint8_t that Neighbors and
  // the side lists store.
  if (count < 0 || count > 255) {
    Fail(S, 1, "число районов " + std::to_string(count) + " должно быть от 0 до 255");
  }
  // The rest of the first line after the count is ignored.
  reader.SkipLine();
  // One entry more than count, because index 0 is unused and region r sits at Map[r].
  campaign.Map.resize(static_cast<size_t>(count) + 1);
  // MapFault is cleared before reading, so it only ever holds a fault from this file.
  campaign.MapFault.clear();

  while (!reader.Eof()) {
    const int64_t r = reader.ReadInteger();
    const int line = reader.LineNumber();
    if (reader.Eof() && r == 0) {
      // A blank line at the very end reads as region 0, which the game never uses.
      campaign.Map[0] = TRegion{0, u"0", {}};
      break;
    }
    // A region number is checked before use as an index, so Map[r] stays in range.
    if (r < 1 || r > count) {
      Fail(S, line, "район " + std::to_string(r) + " вне диапазона 1.." + std::to_string(count));
    }
    TRegion& region = campaign.Map[static_cast<size_t>(r)];
    region.Host = 0;
    const int64_t combo = reader.ReadInteger();
    if (combo < 0) Fail(S, line, "отрицательная комбинация " + std::to_string(combo));
    // The combination is checked as decimal text. 1253 passes; 1280 holds an 8 and a 0 and is
    // recorded. Only the first such region is kept.
    const std::string digits = std::to_string(combo);
    // The region's battle throws these digits as the defender's dice. A story that never
    // opens the map still plays, so the fault waits for the campaign.
    if (digits.find_first_not_of("1234567") != std::string::npos && campaign.MapFault.empty()) {
      campaign.MapFault = S + ", строка " + std::to_string(line) + ": комбинация района " +
                          std::to_string(r) + " (" + digits +
                          ") может состоять только из цифр от 1 до 7";
    }
    // The ASCII digits are copied one by one into the UTF-16 Combo.
    region.Combo.assign(digits.begin(), digits.end());
    region.Neighbors.clear();
    // Neighbours are the rest of the region's line, up to its end.
    while (!reader.Eoln()) {
      const int64_t b = reader.ReadInteger();
      if (b < 1 || b > count) {
        Fail(S, line, "сосед " + std::to_string(b) + " вне диапазона 1.." + std::to_string(count));
      }
      region.Neighbors.push_back(static_cast<uint8_t>(b));
    }
    reader.SkipLine();
  }
  // Hosts were reset region by region above; the side lists are emptied last.
  for (int side = 1; side <= 3; ++side) campaign.Regions[side].clear();
}

void ResetMap(Campaign& campaign, MapView& view) {
  for (int side = 1; side <= 3; ++side) campaign.Regions[side].clear();
  // Turns is reset before TurnsText is called, so the label shows the full count. Win, ValidClose
  // and FreeCaptureMode are left untouched.
  campaign.Turns = kCampaignTurns;
  campaign.NextStation = 0;
  for (int r = 1; r <= kRegionCount; ++r) view.SetRegionSide(r, 0);
  view.SetTurnsText(TurnsText(campaign));
  for (auto& region : campaign.Map) region.Host = 0;
}
