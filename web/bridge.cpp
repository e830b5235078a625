// SPDX-License-Identifier: MIT
// The web page's way into the engine: every call returns the reading's view as JSON (see
// view_json.h), valid until the next call. No call throws into JavaScript.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/text_rules.h"
#include "web/view_json.h"
#include "web/web_reader.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define BRIDGE extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define BRIDGE extern "C"
#endif

namespace {

std::unique_ptr<WebReader> reader;
std::string answer;

const char* Answer(const std::function<void()>& action) {
  try {
    if (!reader) {
      answer = ErrorJson("Не открыта ни одна история");
      return answer.c_str();
    }
    action();
    answer = ViewJson(*reader);
  } catch (const std::exception& e) {
    answer = ErrorJson(e.what());
  }
  return answer.c_str();
}

}  // namespace

// Opens the story in `folder` of the in-memory file system, with its saved page. seed 0:
// dice from the clock; another: the same dice every time. data: the folder where this story's
// history, bookmarks and map place are kept (the page keeps it per story); empty: nowhere.
BRIDGE const char* sp_open(const char* folder, int seed, const char* data) {
  try {
    reader.reset();
    reader = std::make_unique<WebReader>(folder == nullptr ? "" : folder,
                                         static_cast<uint32_t>(seed), data == nullptr ? "" : data);
  } catch (const std::exception& e) {
    answer = ErrorJson(e.what());
    return answer.c_str();
  }
  return Answer([] { reader->Start(); });
}

BRIDGE const char* sp_view() {
  return Answer([] {});
}

BRIDGE const char* sp_choose(int k) {
  return Answer([k] { reader->Choose(k); });
}

BRIDGE const char* sp_back() {
  return Answer([] { reader->Back(); });
}

BRIDGE const char* sp_restart() {
  return Answer([] { reader->Restart(); });
}

BRIDGE const char* sp_jump(int block) {
  return Answer([block] { reader->JumpTo(block); });
}

// The author's switch: battles are won without being played (1) or played again (0).
BRIDGE const char* sp_auto_win(int on) {
  return Answer([on] { reader->AutoWin(on != 0); });
}

BRIDGE const char* sp_battle_press(const char* request, int attack) {
  return Answer([=] { reader->BattlePress(Utf8ToU16(request == nullptr ? "" : request), attack); });
}

BRIDGE const char* sp_battle_convert(const char* request) {
  return Answer([=] { reader->BattleConvert(Utf8ToU16(request == nullptr ? "" : request)); });
}

BRIDGE const char* sp_battle_end() {
  return Answer([] { reader->BattleEnd(); });
}

BRIDGE const char* sp_map_pick(int region) {
  return Answer([region] { reader->MapPick(region); });
}

BRIDGE const char* sp_map_leave() {
  return Answer([] { reader->MapLeave(); });
}

// The bookmarks are in every view; these keep, open and drop one (index from 0).
BRIDGE const char* sp_bookmark_add(const char* name) {
  return Answer([=] { reader->AddBookmark(Utf8ToU16(name == nullptr ? "" : name)); });
}

BRIDGE const char* sp_bookmark_open(int index) {
  return Answer([index] { reader->OpenBookmark(index); });
}

BRIDGE const char* sp_bookmark_delete(int index) {
  return Answer([index] { reader->DeleteBookmark(index); });
}
