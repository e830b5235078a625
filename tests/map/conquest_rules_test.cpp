// SPDX-License-Identifier: MIT
// The conquest rules on the fixture's 3 x 11 country (region r borders r-11, r-1, r+1, r+11
// within the grid).
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/random_source.h"
#include "core/story_error.h"
#include "core/text_rules.h"
#include "map/conquest_rules.h"
#include "map/map_file.h"
#include "script/script_doubles.h"
#include "support/thrown.h"

namespace {

// FIXTURES_DIR is pasted as a string literal before the path, and each test gets its own copy of
// the loaded grid.
Campaign GridCampaign() {
  Campaign c;
  MapLoad(c, FIXTURES_DIR "/story_basic/map.txt");
  return c;
}

TEST(Conquest, PutAndLoseRegion) {
  Campaign c = GridCampaign();
  RecordingMapView view;
  // Regions[side] lists a side's regions in capture order: side 2 gets {5, 6, 7} and side 1 gets
  // {9}.
  for (int r : {5, 6, 7}) PutRegion(c, view, r, 2);
  PutRegion(c, view, 9, 1);
  EXPECT_EQ(c.Map[6].Host, 2);
  EXPECT_EQ(view.sides[6], 2);
  EXPECT_EQ(view.sides[9], 1);

  // Removing 5 from {5, 6, 7} puts 7 at index 0, so the list becomes {7, 6}.
  LoseRegion(c, 5);  // the last entry moves into the gap
  EXPECT_EQ(c.Regions[2], (std::vector<uint8_t>{7, 6}));
  LoseRegion(c, 9);   // the reader's own list is never searched
  LoseRegion(c, 20);  // nobody's: nothing changes
  EXPECT_EQ(c.Regions[1], (std::vector<uint8_t>{9}));
  EXPECT_EQ(c.Regions[2].size(), 2u);

  // Regions 0, 34, 300 and -1 lie outside 1..33, and colours 0 and 4 outside the sides 1..3. Each
  // must throw without changing any list, as the count of 3 afterwards confirms.
  for (const auto& [N, Color] : std::vector<std::pair<int64_t, int64_t>>{
           {0, 1}, {34, 1}, {300, 1}, {-1, 1}, {4, 0}, {4, 4}}) {
    EXPECT_THROW(PutRegion(c, view, N, Color), StoryError) << N << " " << Color;
  }
  EXPECT_EQ(c.Regions[1].size() + c.Regions[2].size() + c.Regions[3].size(), 3u);
}

// FindNeighbor is true when any neighbour of the region belongs to the side. Region 2 borders 1, 3
// and 13, so holding 13 makes it true for side 1; region 40 is off the map and gives false rather
// than throwing.
TEST(Conquest, FindNeighbor) {
  Campaign c = GridCampaign();
  RecordingMapView view;
  EXPECT_FALSE(FindNeighbor(c, 2, 1));
  PutRegion(c, view, 13, 1);
  EXPECT_TRUE(FindNeighbor(c, 2, 1));
  EXPECT_FALSE(FindNeighbor(c, 2, 2));
  EXPECT_FALSE(FindNeighbor(c, 40, 1));
}

// Side 1 holds every region except 17, so a side starting with nothing can draw only 17.
TEST(Conquest, ASideWithNothingStartsOnAFreeRegionAndAFullMapStopsIt) {
  Campaign c = GridCampaign();
  RecordingMapView view;
  RandomSource rng(3);
  for (int r = 1; r <= kRegionCount; ++r) {
    if (r != 17) PutRegion(c, view, r, 1);
  }
  Expansion(c, view, rng, 2);
  EXPECT_EQ(c.Regions[2], (std::vector<uint8_t>{17}));
  Expansion(c, view, rng, 3);  // nothing free is left: no growth, and no endless redrawing
  EXPECT_TRUE(c.Regions[3].empty());
}

// Region 1 sits in a corner: 0 and -10 fall outside the grid, which leaves only 2 and 12.
TEST(Conquest, ASideGrowsOnlyIntoFreeNeighbours) {
  Campaign c = GridCampaign();
  RecordingMapView view;
  RandomSource rng(5);
  PutRegion(c, view, 1, 2);
  PutRegion(c, view, 2, 1);
  PutRegion(c, view, 12, 3);
  Expansion(c, view, rng, 2);  // region 1's neighbours 2 and 12 are taken
  EXPECT_EQ(c.Regions[2], (std::vector<uint8_t>{1}));
}

TEST(Conquest, EveryCandidateIsEquallyLikely) {
  // Side 2 holds 1 and 3; region 2 borders both but stands once among 2, 12, 4 and 14.
  Campaign start = GridCampaign();
  RecordingMapView view;
  PutRegion(start, view, 1, 2);
  PutRegion(start, view, 3, 2);
  RandomSource rng(11);
  // Indexed by region number, so index 0 stays unused.
  std::array<int, kRegionCount + 1> taken{};
  constexpr int kTrials = 4000;
  for (int k = 0; k < kTrials; ++k) {
    // Each trial starts from a copy of start, so every draw sees the same two regions held.
    Campaign c = start;
    Expansion(c, view, rng, 2);
    // Each expansion adds exactly one region, and the new one is last in the list.
    ASSERT_EQ(c.Regions[2].size(), 3u);
    ++taken[c.Regions[2].back()];
  }
  for (int r : {2, 12, 4, 14}) {
    // 4000 trials over 4 candidates averages 1000 each; listing region 2 twice would push it
    // toward about 1600.
    EXPECT_NEAR(taken[r], kTrials / 4, 150) << r;
  }
  // The sum shows no region outside the four was ever taken.
  EXPECT_EQ(taken[2] + taken[12] + taken[4] + taken[14], kTrials);
}

// Draws answered instead of drawn: the answer k takes the k-th candidate, free regions in
// order for a side with nothing, free neighbours in order of the side's regions otherwise.
class FixedAnswers : public DrawAnswers {
 public:
  explicit FixedAnswers(int32_t k) : k_(k) {}
  bool Happens(std::string_view) override { return true; }
  // Records the candidate count of each draw and returns k whatever it is, which lets a case
  // answer past the end.
  int32_t Which(int32_t n) override {
    asked.push_back(n);
    return k_;
  }
  std::vector<int32_t> asked;

 private:
  int32_t k_;
};

// The first case has 3..33 free, which is 31 candidates; answer 0 takes 3. In the second 2..32 are
// free, so answer 30 takes 32. Holding 1 and 3 gives 2 and 12, then 4 and 14 with 2 not repeated,
// so answer 1 takes 12 and answer 9 falls back to 2.
TEST(Conquest, AnsweredDrawsTakeTheCandidateAnswered) {
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> held;  // region, side
    int32_t answer;
    std::vector<int32_t> asked;  // how many candidates each draw had
    uint8_t taken;               // 0: side 2 does not grow
  } cases[] = {
      {"nothing held: the first free region", {{1, 1}, {2, 3}}, 0, {31}, 3},
      {"nothing held: the last free region", {{1, 1}, {33, 3}}, 30, {31}, 32},
      {"neighbours in order: 2, 12, 4, 14", {{1, 2}, {3, 2}}, 1, {4}, 12},
      {"an answer outside the candidates is the first", {{1, 2}, {3, 2}}, 9, {4}, 2},
      {"no free neighbour: nothing asked", {{1, 2}, {2, 1}, {12, 3}}, 0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Campaign campaign = GridCampaign();
    RecordingMapView view;
    for (const auto& [region, side] : c.held) PutRegion(campaign, view, region, side);
    const size_t before = campaign.Regions[2].size();
    FixedAnswers answers(c.answer);
    RandomSource rng(1);
    // Draws go to answers from here on, so answers has to outlive the Expansion call.
    rng.Answer(&answers);
    Expansion(campaign, view, rng, 2);
    EXPECT_EQ(answers.asked, c.asked);
    if (c.taken == 0) {
      EXPECT_EQ(campaign.Regions[2].size(), before);
    } else {
      ASSERT_EQ(campaign.Regions[2].size(), before + 1);
      EXPECT_EQ(campaign.Regions[2].back(), c.taken);
    }
  }
}

// An accepted pick sets ValidClose, lowers Turns from 7 to 6, stores the pick in NextStation and
// updates the turns text. A refused pick leaves all of these untouched. The value 257 would become
// 1 if narrowed to eight bits, so it must be rejected first.
TEST(Conquest, TheMapWindowsAllowTest) {
  struct Case {
    const char* name;
    std::vector<int> reader;  // regions the reader holds
    bool freeCapture;
    int64_t pick;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"holding nothing, any region", {}, false, 33, true},
      {"a neighbour of the reader's region", {1}, false, 2, true},
      {"the reader's own region", {1}, false, 1, false},
      {"a region bordering nothing of the reader's", {1}, false, 3, false},
      {"free capture: the reader's own region", {1}, true, 1, true},
      {"outside the map", {}, true, 34, false},
      {"zero", {}, true, 0, false},
      {"beyond eight bits", {}, true, 257, false},
      {"negative", {}, true, -1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Campaign c = GridCampaign();
    RecordingMapView view;
    for (int r : k.reader) PutRegion(c, view, r, 1);
    c.FreeCaptureMode = k.freeCapture;
    EXPECT_EQ(AcceptPick(c, view, k.pick), k.allowed);
    EXPECT_EQ(c.ValidClose, k.allowed);
    EXPECT_EQ(c.Turns, k.allowed ? 6 : 7);
    EXPECT_EQ(c.NextStation, k.allowed ? k.pick : 0);
    EXPECT_EQ(U16ToUtf8(view.turnsText), k.allowed ? "Осталось ходов: 6" : "");
  }
}

// An empty Combo counts as a missing region. After resize(21), entry 20 is the last one left and
// still empty, so the message names region 20.
TEST(Conquest, ACampaignNeedsEveryRegionOneToThirtyThree) {
  Campaign c = GridCampaign();
  EXPECT_NO_THROW(RequireCampaignMap(c));
  c.Map[20].Combo.clear();  // as if map.txt had no line for it
  EXPECT_THROW(RequireCampaignMap(c), StoryError);
  c.Map.resize(21);
  EXPECT_EQ(ThrownMessage([&] { RequireCampaignMap(c); }),
            "На карте (map.txt) нет района 20, а поход по карте требует все районы от 1 до 33");
}

}  // namespace
