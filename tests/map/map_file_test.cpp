// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>

#include "core/story_error.h"
#include "map/conquest_rules.h"
#include "map/map_file.h"
#include "support/temp_dir.h"
#include "support/thrown.h"

namespace {

// Keeps the last side set for each region and the last turns text, so ResetMap can be checked for
// each of the 33 regions.
class RecordingMapView : public MapView {
 public:
  std::map<int, int> sides;
  std::u16string turns;
  void SetRegionSide(int region, int side) override { sides[region] = side; }
  void SetTurnsText(const std::u16string& text) override { turns = text; }
};

// Narrows an int list to the uint8_t vector type that Map[r].Neighbors uses, for direct
// comparison.
std::vector<uint8_t> Neighbors(std::initializer_list<int> list) {
  return std::vector<uint8_t>(list.begin(), list.end());
}

// The count on the first line sizes Map to 7 (entries 0..6), and text after it is ignored. Blank
// and tab-only lines are skipped, and "0123" loads as "123". 4294967295 is kept as the largest
// 32-bit value. Region 1's later line wins, and region 3, never described, keeps an empty Combo.
TEST(MapLoad, ReadsRegionsCombinationsAndNeighbours) {
  TempDir dir;
  const std::string file = dir.Write("map.txt",
                                     "6 the rest is ignored\r\n"
                                     "5 12 4 6\r\n"
                                     "\r\n"
                                     "\t\r\n"
                                     "4 0123\r\n"
                                     "6\t4294967295 5\r\n"
                                     "1 7 2\r\n"
                                     "1 8 3 4   \r\n"  // described twice; trailing blanks
                                     "2 9 1");
  Campaign campaign;
  campaign.Regions[1] = {1};
  campaign.Turns = 3;
  // Loading empties the side lists, as Regions[1] shows afterwards, but leaves Turns as it was.
  MapLoad(campaign, file);
  ASSERT_EQ(campaign.Map.size(), 7u);
  EXPECT_EQ(campaign.Map[5].Combo, u"12");
  EXPECT_EQ(campaign.Map[5].Neighbors, Neighbors({4, 6}));
  EXPECT_EQ(campaign.Map[4].Combo, u"123");
  EXPECT_TRUE(campaign.Map[4].Neighbors.empty());
  EXPECT_EQ(campaign.Map[6].Combo, u"4294967295");
  EXPECT_EQ(campaign.Map[1].Combo, u"8");
  EXPECT_EQ(campaign.Map[1].Neighbors, Neighbors({3, 4}));
  EXPECT_EQ(campaign.Map[2].Neighbors, Neighbors({1}));
  EXPECT_TRUE(campaign.Map[3].Combo.empty());
  EXPECT_TRUE(campaign.Regions[1].empty());
  EXPECT_EQ(campaign.Turns, 3);  // left alone

  // Descending order loads the same model.
  Campaign reversed;
  MapLoad(reversed, dir.Write("rev.txt", "3\r\n3 30 2\r\n2 20 1 3\r\n1 10 2\r\n"));
  Campaign forward;
  MapLoad(forward, dir.Write("fwd.txt", "3\r\n1 10 2\r\n2 20 1 3\r\n3 30 2\r\n"));
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(reversed.Map[r].Combo, forward.Map[r].Combo);
    EXPECT_EQ(reversed.Map[r].Neighbors, forward.Map[r].Neighbors);
  }
}

TEST(MapLoad, BlankLineAtTheEndFillsOnlyEntryZero) {
  TempDir dir;
  Campaign campaign;
  // The trailing empty line lands in entry 0 as combination "0"; the described regions keep their
  // values.
  MapLoad(campaign, dir.Write("map.txt", "2\r\n1 5 2\r\n2 6 1\r\n\r\n"));
  EXPECT_EQ(campaign.Map[0].Combo, u"0");
  EXPECT_EQ(campaign.Map[2].Combo, u"6");
}

// Range errors name the line or the neighbour. Unparsable numbers, including 4294967296, one past
// 32 bits, pass the platform's message through exactly. A missing file is a StoryError.
TEST(MapLoad, BadFilesAreErrorsNamingTheLine) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message_part;
    bool whole;  // the platform's own message, exactly
  };
  const Case cases[] = {
      {"region past Count", "2\r\n1 5\r\n3 7\r\n", "строка 3", false},
      {"region zero", "2\r\n0 5\r\n", "строка 2", false},
      {"neighbour past Count", "2\r\n1 5 9\r\n", "сосед 9", false},
      {"not a number", "2\r\n1 five\r\n", "Invalid numeric input", true},
      {"combination past 32 bits", "2\r\n1 4294967296\r\n", "Invalid numeric input", true},
      {"negative Count", "-1\r\n", "строка 1", false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Campaign campaign;
    const std::string message =
        ThrownMessage([&] { MapLoad(campaign, dir.Write("map.txt", c.bytes)); });
    if (c.whole) {
      EXPECT_EQ(message, c.message_part) << c.name;
    } else {
      EXPECT_NE(message.find(c.message_part), std::string::npos) << c.name << ": " << message;
    }
  }
  Campaign campaign;
  EXPECT_THROW(MapLoad(campaign, "/nonexistent/map.txt"), StoryError);
}

// A combination no battle can throw (digits 0, 8, 9) is named with its line when the campaign
// would start on it, before the reader loses a pick to it; a story without a map still plays.
TEST(MapLoad, CombinationsNoBattleCanThrowStopTheCampaignAtItsStart) {
  const auto mapWith = [](const char* fifth) {
    std::string bytes = "33\r\n";
    for (int r = 1; r <= 33; ++r) {
      bytes += std::to_string(r) + " " + (r == 5 ? fifth : "25") + "\r\n";
    }
    return bytes;
  };
  TempDir dir;
  Campaign campaign;
  const std::string file = dir.Write("map.txt", mapWith("1089"));
  // Loading accepts the digits 0, 8 and 9; only RequireCampaignMap rejects them, naming the file
  // and line.
  ASSERT_NO_THROW(MapLoad(campaign, file));
  EXPECT_EQ(
      ThrownMessage([&] { RequireCampaignMap(campaign); }),
      file + ", строка 6: комбинация района 5 (1089) может состоять только из цифр от 1 до 7");
  // Reloading the same campaign from a rewritten file replaces the bad combination.
  MapLoad(campaign, dir.Write("map.txt", mapWith("1234567")));
  EXPECT_NO_THROW(RequireCampaignMap(campaign));
}

// The count of 33 sizes Map even though only two lines describe regions. ResetMap clears every
// Host including entry 0, empties all three side lists, sets Turns to 7 and NextStation to 0, and
// tells the view side 0 for regions 1..33. Combinations and neighbours stay as loaded.
TEST(ResetMap, ClearsSidesAndLabelsButKeepsTheCountry) {
  TempDir dir;
  Campaign campaign;
  MapLoad(campaign, dir.Write("map.txt", "33\r\n1 12 2\r\n2 34 1\r\n"));
  campaign.Map[1].Host = 1;
  campaign.Map[0].Host = 2;
  campaign.Regions[1] = {1};
  campaign.Regions[3] = {2, 5};
  campaign.Turns = 2;
  campaign.NextStation = 17;
  RecordingMapView view;
  ResetMap(campaign, view);
  for (const auto& region : campaign.Map) EXPECT_EQ(region.Host, 0);
  for (int side = 1; side <= 3; ++side) EXPECT_TRUE(campaign.Regions[side].empty());
  EXPECT_EQ(campaign.Turns, 7);
  EXPECT_EQ(campaign.NextStation, 0);
  ASSERT_EQ(view.sides.size(), 33u);
  for (const auto& [region, side] : view.sides) EXPECT_EQ(side, 0) << region;
  EXPECT_EQ(view.turns, u"Осталось ходов: 7");
  EXPECT_EQ(campaign.Map[2].Combo, u"34");
  EXPECT_EQ(campaign.Map[2].Neighbors, Neighbors({1}));
}

}  // namespace
