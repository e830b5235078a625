// SPDX-License-Identifier: MIT
#include "core/kept_file.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <sys/stat.h>

#include "core/story_error.h"
#include "core/text_file.h"

namespace {

// Read-only here means a regular file with no write bit for owner, group or others. A missing file
// or a failed stat counts as writable, so the write goes ahead and reports its own failure.
bool MadeReadOnly(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

// Falls back to the path as given when it cannot be made absolute. Making it absolute first gives
// a bare "campaign.txt" the working folder as its parent instead of an empty one.
std::string FolderOf(const std::string& path) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(path, ec);
  if (ec) folder = path;
  return folder.lexically_normal().parent_path().string();
}

}  // namespace

KeptFile::KeptFile(std::string path, std::string what, bool sync)
    : path_(std::move(path)), what_(std::move(what)), sync_(sync) {}

std::string KeptFile::Write(std::string_view bytes) {
  // Most pages leave the campaign as it was: no second sync to the disk for nothing.
  if (written_ && bytes == lastBytes_) return {};
  if (MadeReadOnly(path_)) {
    if (readOnlyTold_) return {};
    readOnlyTold_ = true;
    return "Файл " + what_ + " в папке «" + FolderOf(path_) +
           "» защищён от записи: он не обновляется.";
  }
  // Reset on every writable call, so a file made read-only again later is told anew.
  readOnlyTold_ = false;
  try {
    const bool durable = WriteFileAtomically(path_, bytes, {}, sync_);
    failureTold_.clear();
    lastBytes_ = bytes;
    written_ = true;
    // unsyncedTold_ follows the durability of the last write, so the warning comes on the first of
    // a run of unsynced writes and again only after a synced one.
    const bool tell = !durable && !unsyncedTold_;
    unsyncedTold_ = !durable;
    if (tell) {
      return "Файл " + what_ + " в папке «" + FolderOf(path_) +
             "» записан, но система не подтвердила запись на диск: при отключении питания он "
             "может пропасть.";
    }
  } catch (const StoryError& e) {
    // Comparing the text lets a different failure be told at once, while the same one repeated
    // page after page is not.
    if (failureTold_ == e.what()) return {};
    failureTold_ = e.what();
    return "Не удалось записать " + what_ + " в папке «" + FolderOf(path_) + "»: " + e.what() +
           ". Прежний файл остался как был.";
  }
  return {};
}
