#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

// A private copy of a fixture story folder, entered as the working directory (the compiler
// reads the working directory) for the test's lifetime; the old working directory comes
// back and the copy goes away at the end.
class StoryDir {
 public:
  explicit StoryDir(const std::string& fixture) : old_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "story_XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
    root_ = pattern;
    std::filesystem::copy(std::filesystem::path(FIXTURES_DIR) / fixture, root_,
                          std::filesystem::copy_options::recursive);
    std::filesystem::current_path(root_);
  }
  ~StoryDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(root_, ec);
  }
  StoryDir(const StoryDir&) = delete;
  StoryDir& operator=(const StoryDir&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // Replaces a file of the copy (relative to its root).
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path old_;
  std::filesystem::path root_;
};
