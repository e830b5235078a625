// SPDX-License-Identifier: MIT
#include "library/shelf.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "author/quiet_hosts.h"
#include "core/story_model.h"
#include "core/text_rules.h"
#include "map/map_model.h"
#include "script/compiler/parser.h"
#include "script/compiler/window_options.h"

namespace fs = std::filesystem;

namespace {

bool IsPicture(const fs::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".bmp" || ext == ".gif";
}

fs::path PictureIn(const fs::path& folder, const std::u16string& name) {
  if (name.empty()) return {};
  const fs::path file = folder / fs::path(U16ToUtf8(name));
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? file : fs::path();
}

// A story that does not compile still shows a picture of its own.
fs::path FirstPicture(const fs::path& folder) {
  std::vector<fs::path> pictures;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && IsPicture(it->path())) pictures.push_back(it->path());
  }
  return pictures.empty() ? fs::path() : *std::min_element(pictures.begin(), pictures.end());
}

}  // namespace

ShelfStory DescribeStory(const fs::path& folder) {
  ShelfStory story;
  story.Folder = folder;
  story.Title = folder.filename().string();
  std::error_code ec;
  const fs::path save = folder / "save.txt";
  const bool started = fs::is_regular_file(save, ec);
  if (started) story.LastRead = fs::last_write_time(save, ec);
  if (ec) story.LastRead.reset();
  StoryModel model;
  Campaign map;
  WindowOptions options;
  QuietCompilerHost host;
  try {
    Parser(model, map, options, host, folder);
  } catch (const std::exception& e) {
    story.Problem = e.what();
  }
  if (!model.Blocks.empty() && !model.Blocks[0].Title.empty()) {
    story.Title = U16ToUtf8(model.Blocks[0].Title);
  }
  if (started && story.Problem.empty() && model.HasBlock(model.CurrentBlock)) {
    story.Page = model.CurrentBlock;
    story.PageTitle = U16ToUtf8(model.Current().Title);
    story.Cover = PictureIn(folder, model.CurrImage);
    if (story.Cover.empty()) story.Cover = PictureIn(folder, model.Current().Image);
  }
  if (story.Cover.empty() && !model.Blocks.empty()) {
    story.Cover = PictureIn(folder, model.Blocks[0].Image);
  }
  if (story.Cover.empty()) story.Cover = FirstPicture(folder);
  return story;
}

std::vector<ShelfStory> ListShelf(const fs::path& storiesFolder,
                                  const std::vector<fs::path>& otherFolders) {
  std::vector<fs::path> folders;
  std::error_code ec;
  for (fs::directory_iterator it(storiesFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.empty() && name[0] != '.' && it->is_directory(ec)) folders.push_back(it->path());
  }
  for (const fs::path& folder : otherFolders) {
    if (fs::is_regular_file(folder / "story.pas", ec) &&
        std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  std::vector<ShelfStory> shelf;
  for (const fs::path& folder : folders) shelf.push_back(DescribeStory(folder));
  std::stable_sort(shelf.begin(), shelf.end(), [](const ShelfStory& a, const ShelfStory& b) {
    if (a.LastRead.has_value() != b.LastRead.has_value()) return a.LastRead.has_value();
    if (a.LastRead && *a.LastRead != *b.LastRead) return *a.LastRead > *b.LastRead;
    return a.Title < b.Title;
  });
  return shelf;
}
