#pragma once

#include <cstdint>

#include "core/random_source.h"
#include "core/story_model.h"
#include "map/map_model.h"
#include "script/interpreter.h"
#include "script/parser.h"
#include "script/window_options.h"
#include "script_doubles.h"

// Everything the main window holds for one story, wired to the doubles. Restarting for a
// game block compiles the new working directory and presents its page, nested, as the
// window does.
template <class Host>
struct BasicStoryRun {
  explicit BasicStoryRun(uint64_t seed = 1) : rng(seed), host(campaign, view) {
    host.onRestart = [this] {
      Compile();
      restartPresented = !Translate();
    };
  }

  void Compile() { Parser(model, campaign, options, compiler); }
  bool Translate() {
    InterpreterContext context{model, campaign, view, rng, host, autoWin};
    context.MaxQuietPasses = maxQuietPasses;
    return TranslateHigh(context);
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
  bool restartPresented = false;
};

using StoryRun = BasicStoryRun<ScriptedHost>;
