// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// One file the reader's progress is kept in besides save.txt (the campaign, the page history,
// the bookmarks), written whole and atomically each time. Like SaveKeeper it tells each
// problem once: a file the reader made read-only is left as it is, and a failed write keeps
// the previous file; a file written whose folder could not be synced is only a warning. Bytes the
// file already got from the last write are not written again.
class KeptFile {
 public:
  // what: how the reader knows the file, e.g. "campaign.txt"; sync: see WriteFileAtomically.
  KeptFile(std::string path, std::string what, bool sync = true);

  // Returns what the reader must be told (UTF-8), or an empty string.
  std::string Write(std::string_view bytes);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string what_;
  bool sync_;
  bool readOnlyTold_ = false;
  std::string failureTold_;
  bool unsyncedTold_ = false;  // a written file whose folder did not sync
  std::string lastBytes_;      // what the last write put there
  bool written_ = false;
};
