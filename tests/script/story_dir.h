#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

// A private copy of a fixture story folder, entered as the working directory (the compiler
// reads the working directory) for the test's lifetime; the old working directory comes
// back and the copy goes away at the end.
class StoryDir {
 public:
  explicit StoryDir(const std::string& fixture) : cwd_(CopyFixture(fixture, temp_.path())) {}

  const std::filesystem::path& Root() const { return temp_.path(); }
  // Replaces a file of the copy (relative to its root).
  void Write(std::string_view name, std::string_view bytes) const { temp_.Write(name, bytes); }
  std::string Read(std::string_view name) const { return temp_.Read(name); }

 private:
  static const std::filesystem::path& CopyFixture(const std::string& fixture,
                                                  const std::filesystem::path& to) {
    std::filesystem::copy(std::filesystem::path(FIXTURES_DIR) / fixture, to,
                          std::filesystem::copy_options::recursive);
    return to;
  }

  TempDir temp_;          // removed last,
  WorkingDirectory cwd_;  // after the old working directory is back
};
