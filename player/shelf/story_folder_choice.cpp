// SPDX-License-Identifier: MIT
#include "player/shelf/story_folder_choice.h"

#include "player/shelf/data_folder.h"

#include <string>
#include <system_error>

#include <QCoreApplication>

namespace fs = std::filesystem;

namespace {

bool HoldsStory(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "story.pas", ec);
}

fs::path FromQString(const QString& text) {
  return fs::path(text.toStdU16String());
}

}  // namespace

fs::path ChooseStoryFolder(const fs::path& workingDirectory, const fs::path& installedDemo,
                           const fs::path& dataFolder) {
  if (HoldsStory(workingDirectory) || !HoldsStory(installedDemo) || dataFolder.empty()) {
    return workingDirectory;
  }
  // Not dataFolder / "demo": installed under ~/.local, that is the installed demo itself.
  const fs::path copy = dataFolder / "stories" / "demo";
  if (HoldsStory(copy)) return copy;  // the reader's progress is in there
  // Copied under another name first, so a copy cut short is never taken for the story.
  const fs::path partial = dataFolder / "stories" / "demo.partial";
  std::error_code ec;
  fs::remove_all(partial, ec);
  fs::create_directories(dataFolder / "stories", ec);
  fs::copy(installedDemo, partial, fs::copy_options::recursive, ec);
  // Installed files may be read-only; the copy must take the reader's saves.
  fs::recursive_directory_iterator entry(partial, ec);
  for (; !ec && entry != fs::recursive_directory_iterator(); entry.increment(ec)) {
    fs::permissions(entry->path(), fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add, ec);
  }
  if (!ec) fs::rename(partial, copy, ec);
  if (ec) {
    fs::remove_all(partial, ec);
    return workingDirectory;
  }
  return copy;
}

fs::path StoryFolderWithoutArgument() {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  const fs::path installedDemo =
      FromQString(QCoreApplication::applicationDirPath()) / ".." / "share" / "storyplayer" / "demo";
  return ChooseStoryFolder(cwd, installedDemo.lexically_normal(), ReaderDataFolder());
}
