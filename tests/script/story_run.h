#pragma once

#include <cstdint>

#include "core/random_source.h"
#include "core/story_model.h"
#include "map/conquest_rules.h"
#include "map/map_model.h"
#include "script/compiler/parser.h"
#include "script/compiler/window_options.h"
#include "script/interpreter/game_step.h"
#include "script/interpreter/interpreter.h"
#include "script_doubles.h"

// Everything the main window holds for one story, wired to the doubles, and a loop that
// drives the interpreter as the story session does: battles and map picks answered by the
// script, a game block's story compiled in the working directory it moved to.
template <class Host>
struct BasicStoryRun {
  explicit BasicStoryRun(uint64_t seed = 1) : rng(seed), host(campaign, view) {
    host.onRestart = [this] {
      Compile();
      return true;
    };
  }

  void Compile() { Parser(model, campaign, options, compiler); }
  // Runs the interpreter until a page is current (false) or nothing is to be presented: the
  // program closed, or a game block's story was not started (true).
  bool Translate() {
    InterpreterContext context{model, campaign, view, rng, autoWin};
    context.MaxQuietPasses = maxQuietPasses;
    int inARow = 0;
    for (;;) {
      const InterpreterStep step = TranslateHigh(context);
      switch (step.What) {
        case InterpreterStep::Kind::Page:
          return false;
        case InterpreterStep::Kind::Close:
          host.CloseMainWindow();
          return true;
        case InterpreterStep::Kind::Battle:
          BattleOver(context, host.FightBattle(step.Text));
          break;
        case InterpreterStep::Kind::Map: {
          const std::optional<int> pick = host.PickOnMap();
          if (pick) AcceptPick(campaign, view, *pick);
          if (const auto next = MapClosed(context)) {
            if (next->What == InterpreterStep::Kind::Close) {
              host.CloseMainWindow();
              return true;
            }
            return false;
          }
          break;
        }
        case InterpreterStep::Kind::Folder:
          CheckStoryRestarts(model, inARow, step.Text);
          host.EnterFolder(step.Text, ++inARow);
          if (!host.onRestart || !host.onRestart()) return true;
          break;
      }
    }
  }
  // A click on the a-th offered choice, then the interpreter.
  bool Choose(int32_t a) {
    model.CurrentBlock = SolveNextBlock(model, a);
    return Translate();
  }
  bool GoTo(int32_t block) {
    model.CurrentBlock = block;
    return Translate();
  }
  int32_t Var(const char16_t* name) const {
    for (const auto& v : model.Variables) {
      if (v.S == name) return v.N;
    }
    ADD_FAILURE() << "no such variable";
    return 0;
  }

  StoryModel model;
  Campaign campaign;
  WindowOptions options;
  FakeCompilerHost compiler;
  RecordingMapView view;
  RandomSource rng;
  Host host;
  bool autoWin = false;
  int64_t maxQuietPasses = kMaxQuietPasses;
};

using StoryRun = BasicStoryRun<ScriptedHost>;
