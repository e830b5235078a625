// SPDX-License-Identifier: MIT
#include "player/shelf/data_folder.h"

#include <system_error>

#include <QStandardPaths>

namespace fs = std::filesystem;

fs::path ReaderDataFolder() {
  const fs::path folder =
      fs::path(
          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdU16String()) /
      "storyplayer";
  MoveDoubledFolder(folder);
  return folder;
}

namespace {

// Moves each entry of `from` into `to` unless `to` has it; folders both have are merged the
// same way. `from` goes once it is empty.
void MergeInto(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  for (fs::directory_iterator entry(from, ec), end; !ec && entry != end; entry.increment(ec)) {
    const fs::path target = to / entry->path().filename();
    std::error_code status;
    const fs::file_status there = fs::symlink_status(target, status);
    if (status && status != std::errc::no_such_file_or_directory) continue;
    std::error_code moved;
    if (!fs::exists(there)) {
      fs::rename(entry->path(), target, moved);
    } else if (fs::is_directory(there) && entry->is_directory(moved) && !entry->is_symlink()) {
      MergeInto(entry->path(), target);
    }
  }
  fs::remove(from, ec);  // only when empty
}

}  // namespace

void MoveDoubledFolder(const fs::path& folder) {
  const fs::path doubled = folder / "storyplayer";
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(doubled, ec))) MergeInto(doubled, folder);
}
