// SPDX-License-Identifier: MIT
#pragma once

#include <set>
#include <string>

struct SaveContent;

// Keeps the reader's place in save.txt page after page, and tells once what keeps it from
// being kept there. The reading itself stays in memory, so a save that cannot be
// made loses nothing of the reading in progress.
class SaveKeeper {
 public:
  // path: save.txt of the story folder.
  explicit SaveKeeper(std::string path);

  // Writes a save (SaveText of the reading). Returns what the reader must be told (UTF-8, one
  // paragraph per line), or an empty string. Each problem is told once, not on every page:
  // * a save.txt the reader made read-only (no write bit) is left as it is;
  // * a failed write keeps the previous save.txt; told again only after a save succeeded
  //   meanwhile or the failure changed;
  // * a save written but whose folder could not be synced is a warning that a power cut may
  //   lose it, told again only after a sync succeeded meanwhile;
  // * a name Windows-1251 cannot hold is told the first time it is left out.
  std::string Save(const SaveContent& save);
  const std::string& Path() const { return path_; }

 private:
  std::string FolderText() const;

  std::string path_;
  bool readOnlyTold_ = false;
  std::string failureTold_;
  bool unsyncedTold_ = false;
  std::set<std::u16string> namesTold_;
};
