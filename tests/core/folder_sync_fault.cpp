// SPDX-License-Identifier: MIT
#include "core/folder_sync_fault.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> failing{false};

}  // namespace

FolderSyncFault::FolderSyncFault() {
  failing = true;
}
FolderSyncFault::~FolderSyncFault() {
  failing = false;
}

// The engine's calls resolve to this one in the test program; files still sync for real.
extern "C" int fsync(int fd) {
  struct stat st {};
  if (failing && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}
