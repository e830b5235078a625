// SPDX-License-Identifier: MIT
#pragma once

// Shared by the fuzz targets: a private scratch folder per process, input split into lines,
// and the demo's keyword table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/story_model.h"
#include "core/text_file.h"
#include "map/map_model.h"

namespace fuzz {

// Created once, removed at exit; the story target also makes it the working directory.
inline const std::filesystem::path& Scratch() {
  // Never destroyed, so the exit handler can still read it.
  static const std::filesystem::path* path = [] {
    auto* dir = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                          ("storyplayer-fuzz-" + std::to_string(::getpid())));
    std::filesystem::remove_all(*dir);
    std::filesystem::create_directories(*dir);
    return dir;
  }();
  static const bool cleanUp = [] {
    return std::atexit([] {
             std::error_code ec;
             std::filesystem::remove_all(*path, ec);
           }) == 0;
  }();
  (void)cleanUp;
  return *path;
}

inline std::string WriteScratch(std::string_view name, std::string_view bytes) {
  const std::string file = (Scratch() / name).string();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Pieces of text between separator; always at least one.
inline std::vector<std::string_view> Cut(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) break;
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// The keywords every story fixture shares, read from the bundled demo.
inline const Keywords& DemoKeywords() {
  static const Keywords keywords = [] {
    Keywords k;
    FileToText(std::string(DEMO_DIR) + "/operators.txt", k);
    return k;
  }();
  return keywords;
}

// The map window's labels, unseen.
class NullMapView : public MapView {
 public:
  void SetRegionSide(int, int) override {}
  void SetTurnsText(const std::u16string&) override {}
};

}  // namespace fuzz
