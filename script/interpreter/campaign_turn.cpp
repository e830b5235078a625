// SPDX-License-Identifier: MIT
// One visit of a map block: apply the last capture, let the other sides grow, show the map
// for the next pick, and judge the campaign after the seventh.
#include "script/interpreter/campaign_turn.h"

#include <string>

#include "core/story_error.h"
#include "map/conquest_rules.h"
#include "map/map_file.h"
#include "script/interpreter/story_steps.h"

namespace {

constexpr uint8_t kJudge = 255;

int32_t Level(const StoryModel& model) {
  return model.Variables.size() > kLevelVariable ? model.Variables[kLevelVariable].N : 0;
}

// After the pick (or without one, on the last turn): judge the campaign, or go to the battle
// for the region picked.
std::optional<InterpreterStep> AfterPick(InterpreterContext& cx) {
  StoryModel& model = cx.Model;
  Campaign& c = cx.Map;
  if (c.NextStation == 0) return std::nullopt;
  if (c.NextStation == kJudge) {
    const bool won =
        c.Regions[1].size() > c.Regions[2].size() && c.Regions[1].size() > c.Regions[3].size();
    const uint16_t target = RequireChoice(model, won ? 1 : 2).N;
    RequireBlock(model, target);
    model.CurrentBlock = target;
    ResetMap(c, cx.MapLabels);
    return std::nullopt;
  }
  if (!IsCampaignRegion(c, c.NextStation)) {
    throw StoryError("На карте выбран район " + std::to_string(c.NextStation) +
                     ", которого на ней нет: выбирать можно районы от 1 до " +
                     std::to_string(kRegionCount));
  }
  FollowChoice(model, 0);
  const TRegion& region = c.Map[c.NextStation];
  model.Current().Battle(region.Host == 0 ? region.Combo : std::u16string());
  model.Touch(static_cast<size_t>(model.CurrentBlock));
  return std::nullopt;
}

}  // namespace

std::optional<InterpreterStep> CampaignTurn(InterpreterContext& cx) {
  StoryModel& model = cx.Model;
  Campaign& c = cx.Map;
  if (Level(model) < 10) {
    FollowChoice(model, 1);
    return InterpreterStep{};
  }
  RequireCampaignMap(c);

  if (c.Win && c.NextStation != 0) {
    LoseRegion(c, c.NextStation);
    PutRegion(c, cx.MapLabels, c.NextStation, 1);
    c.NextStation = 0;
  }
  if (c.Turns < kCampaignTurns) {
    if (cx.Rng.Chance(100, 15, "рост стороны 2")) Expansion(c, cx.MapLabels, cx.Rng, 2);
    if (cx.Rng.Chance(100, 15, "рост стороны 3")) Expansion(c, cx.MapLabels, cx.Rng, 3);
  }
  c.NextStation = 0;
  if (c.Turns == 0) {
    c.NextStation = kJudge;
    return AfterPick(cx);
  }
  c.ValidClose = false;
  return InterpreterStep{InterpreterStep::Kind::Map, {}};
}

// The rest of the turn once the map is closed.
std::optional<InterpreterStep> MapClosed(InterpreterContext& cx) {
  // Closed without a pick: the program ends.
  if (!cx.Map.ValidClose) return InterpreterStep{InterpreterStep::Kind::Close, {}};
  return AfterPick(cx);
}
