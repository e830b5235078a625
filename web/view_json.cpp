// SPDX-License-Identifier: MIT
#include "web/view_json.h"

#include <string_view>

#include "battle/battle_display.h"
#include "core/story_model.h"
#include "core/text_rules.h"
#include "map/conquest_rules.h"
#include "map/pick_refusal.h"
#include "web/json_writer.h"
#include "web/web_reader.h"

namespace {

// The return after the switch catches a value outside the listed enumerators; the same holds for
// SoundName and StageName.
std::string_view StateName(SessionState state) {
  switch (state) {
    case SessionState::Page:
      return "page";
    case SessionState::Battle:
      return "battle";
    case SessionState::Map:
      return "map";
    case SessionState::Closed:
      return "closed";
  }
  return "closed";
}

std::string_view SoundName(SoundChange change) {
  switch (change) {
    case SoundChange::Keep:
      return "keep";
    case SoundChange::Stop:
      return "stop";
    case SoundChange::Play:
      return "play";
  }
  return "keep";
}

std::string_view StageName(TGameStage stage) {
  switch (stage) {
    case StageNoBattle:
      return "start";
    case StageManFixesFirst:
      return "attack";
    case StageBotFixedFirst:
      return "answer";
    case StageReroll:
      return "reroll";
  }
  return "start";
}

// A file the story names, where the page finds it in the in-memory file system.
void FileOf(JsonWriter& w, const StorySession& session, std::string_view key,
            const std::u16string& name) {
  w.Key(key);
  // An empty name gives null, so the page loads nothing; any other name gives the session's path
  // with forward slashes.
  if (name.empty()) {
    w.Null();
  } else {
    w.String(session.PathOf(name).generic_string());
  }
}

void WritePage(JsonWriter& w, const StorySession& session) {
  const PageView& page = session.Page();
  w.Key("page").BeginObject();
  w.Key("block").Int(page.Block);
  w.Key("title").String(page.Title);
  w.Key("text").BeginArray();
  for (const std::u16string& line : page.Text) w.String(line);
  w.EndArray();
  w.Key("picture").String(page.Image);
  FileOf(w, session, "picturePath", page.Image);
  w.Key("sound").String(SoundName(page.Sound));
  w.Key("soundName").String(page.SoundName);
  // The sound path is filled only when the page plays a sound. On Keep or Stop an empty name is
  // passed, so soundPath is null while soundName may still hold a name.
  FileOf(w, session, "soundPath", page.Sound == SoundChange::Play ? page.SoundName : u"");
  w.Key("choices").BeginArray();
  for (size_t i = 0; i < page.Choices.size(); ++i) {
    w.BeginObject();
    // Choices are numbered from 1, so the first choice is 1 and the third is 3.
    w.Key("number").Int(static_cast<int64_t>(i + 1));
    w.Key("text").String(page.Choices[i]);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

void WriteLayout(JsonWriter& w, const WebReader& reader) {
  const StorySession& session = reader.Session();
  w.Key("layout").BeginObject();
  // This is set once the story has asked for full screen through EnterFullScreen.
  w.Key("fullScreen").Bool(reader.FullScreen());
  w.Key("typewriter").Bool(session.Options().TextTimer);
  w.Key("byWords").Bool(session.Options().ByWords);
  w.Key("centered").Bool(session.Options().Center);
  w.Key("smallFont").Int(session.Options().SmallFont);
  w.Key("bigFont").Int(session.Options().BigFont);
  w.Key("textBox");
  // The text box stays null until the session places one. Once placed, its four values go out in
  // the order left, top, width, height.
  if (const auto& box = reader.TextBox()) {
    w.BeginArray();
    for (const int32_t v : *box) w.Int(v);
    w.EndArray();
  } else {
    w.Null();
  }
  // In the order of StoryModel::FLImages.
  w.Key("elements").BeginArray();
  for (const TElement& e : session.Model().FLImages) {
    w.BeginObject();
    w.Key("picture").String(e.Picture);
    w.Key("top").Int(e.Top);
    w.Key("left").Int(e.Left);
    w.Key("height").Int(e.Height);
    w.Key("width").Int(e.Width);
    w.Key("smode").Int(e.Smode);
    w.Key("color").Int(e.Color);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

// A field's dice for drawing: each as its pips and, unless plain, "bonus", "rerolled" or
// "defending".
void WriteDice(JsonWriter& w, std::string_view key, const std::u16string& field) {
  w.Key(key).BeginArray();
  for (const DieFace& die : DiceOfField(field)) {
    w.BeginObject();
    w.Key("pips").Int(die.pips);
    // Each of the three tests checks the same field for equality, so at most one kind is written,
    // and a plain die has no "kind" key.
    if (die.kind == DieFace::Bonus) w.Key("kind").String(u"bonus");
    if (die.kind == DieFace::Rerolled) w.Key("kind").String(u"rerolled");
    if (die.kind == DieFace::Defending) w.Key("kind").String(u"defending");
    w.EndObject();
  }
  w.EndArray();
}

void WriteBattle(JsonWriter& w, const BattleSession& battle) {
  const BattleView& v = battle.View();
  const BattleState& st = battle.State();
  w.Key("battle").BeginObject();
  w.Key("stage").String(StageName(st.GameStage));
  w.Key("playerCombo").String(v.PlayerCombo);
  w.Key("botCombo").String(v.BotCombo);
  WriteDice(w, "playerDice", v.PlayerCombo);
  WriteDice(w, "botDice", v.BotCombo);
  w.Key("manScore").String(v.ManTablo);
  w.Key("botScore").String(v.BotTablo);
  w.Key("request").String(v.LabeledEdit1);
  w.Key("requestCaption").String(v.LabeledEdit1Caption);
  w.Key("mainButton").String(v.Button2Caption);
  w.Key("conversion").Bool(v.Button3Visible);
  w.Key("attackEditable").Bool(!v.SpinEdit1ReadOnly);
  w.Key("twos").Int(st.RazborMan[2]);
  w.Key("log").BeginArray();
  for (const std::u16string& line : v.Memo1) w.String(line);
  w.EndArray();
  w.Key("over").Bool(v.MustClose);
  // The win is written even while the battle is still running, so the page should read it together
  // with "over".
  w.Key("won").Bool(battle.Win());
  w.EndObject();
}

void WriteMap(JsonWriter& w, const Campaign& map) {
  w.Key("map").BeginObject();
  w.Key("turns").Int(map.Turns);
  w.Key("turnsText").String(TurnsText(map));
  w.Key("regions").BeginArray();
  // Region 0 is never written. The loop stops at kRegionCount or at the end of map.Map, whichever
  // comes first; a map of size 5 with a larger kRegionCount yields regions 1 to 4.
  for (int r = 1; r <= kRegionCount && r < static_cast<int>(map.Map.size()); ++r) {
    const TRegion& region = map.Map[static_cast<size_t>(r)];
    w.BeginObject();
    w.Key("region").Int(r);
    w.Key("owner").Int(region.Host);
    w.Key("combo").String(region.Combo);
    w.Key("allowed").Bool(PickAllowed(map, r));
    // The map window's own words for a refused pick.
    w.Key("refusal").String(PickRefusal(map, IntToU16(r)));
    w.Key("neighbors").BeginArray();
    for (const uint8_t n : region.Neighbors) w.Int(n);
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

void WriteBookmarks(JsonWriter& w, const std::vector<Bookmark>& bookmarks) {
  w.Key("bookmarks").BeginArray();
  for (const Bookmark& b : bookmarks) {
    w.BeginObject();
    w.Key("name").String(b.Name);
    w.Key("title").String(b.Snapshot.Title);
    w.Key("block").Int(b.Snapshot.State.CurrentBlock);
    w.Key("when").Int(b.Snapshot.Time);
    w.EndObject();
  }
  w.EndArray();
}

}  // namespace

// The reader is taken non-const because Bookmarks() loads the bookmarks the first time it is
// called. The "error" key appears only after a failed action. The battle and "enemy" appear only
// in the Battle state, the map only in the Map state, and the page, layout and bookmarks always.
std::string ViewJson(WebReader& reader) {
  const StorySession& session = reader.Session();
  JsonWriter w;
  w.BeginObject();
  if (!reader.Error().empty()) w.Key("error").String(reader.Error());
  w.Key("state").String(StateName(session.State()));
  w.Key("canBack").Bool(session.CanGoBack());
  w.Key("told").BeginArray();
  for (const std::string& message : reader.Told()) w.String(message);
  w.EndArray();
  w.Key("storyOpened").Bool(reader.Opened());
  WritePage(w, session);
  WriteLayout(w, reader);
  if (session.State() == SessionState::Battle) {
    w.Key("enemy").String(session.Enemy());
    WriteBattle(w, reader.Battle());
  }
  if (session.State() == SessionState::Map) WriteMap(w, session.Map());
  WriteBookmarks(w, reader.Bookmarks());
  w.EndObject();
  return w.Text();
}

// This gives the smallest view the page can handle: an error and the state "closed", with no page,
// layout or bookmarks.
std::string ErrorJson(const std::string& message) {
  JsonWriter w;
  w.BeginObject().Key("error").String(message).Key("state").String("closed").EndObject();
  return w.Text();
}
