// SPDX-License-Identifier: MIT
#pragma once

// While one lives, fsync of a folder fails with EIO, as on a disk that reports an error after
// the rename: the test program's own fsync stands in front of the system's.
class FolderSyncFault {
 public:
  FolderSyncFault();
  ~FolderSyncFault();
  FolderSyncFault(const FolderSyncFault&) = delete;
  FolderSyncFault& operator=(const FolderSyncFault&) = delete;
};
