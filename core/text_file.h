// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/story_error.h"

// Whole-file reading and safe writing, with the messages the reader sees:
// "File not found", "File access denied", "I/O error %d".
std::string ReadFileBytes(const std::string& path);

// The message for a system error number (errno), its kind, and the two raised as a StoryError
// about the file at path.
std::string IoErrorText(int err);
ErrorKind IoErrorKind(int err);
[[noreturn]] void ThrowIoError(int err, const std::string& path);

// Why the file at path cannot be read (IoErrorText), or empty when its first byte can be.
std::string ReadFault(const std::string& path);

// Writes all of bytes to an open file, going on after a partial write or a signal.
// False on a failure, with errno telling it.
bool WriteAll(int fd, std::string_view bytes);

// Writes a fresh temporary file beside path and renames it over path, so a failure or a kill
// never leaves a half-written file behind. Nothing is written through a symbolic link: the
// temporary file is created exclusively under a new name, and a link at path is replaced, not
// followed. A file already at path keeps its permission bits. The folder is synced after the
// rename so the rename survives a power cut: false when that sync failed, though the file
// was written and is in place (a write that reached its rename is done).
// beforeRename lets a test interrupt the save between writing and renaming. Without sync the
// file is still replaced whole even when the program is killed, but not synced to the disk:
// for files a power cut may lose, written often.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<void()>& beforeRename = {}, bool sync = true);

// Splits bytes into lines at LF or CR LF; a last line without a terminator counts, a final
// terminator adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

// Whether bytes are well-formed UTF-8: no stray, overlong or surrogate sequence.
bool IsUtf8(std::string_view bytes);
// Whether a text file's bytes are read as Windows-1251 (older Windows editors write it): not
// UTF-8, without a UTF-8 byte-order mark, every byte a character there, and more broken
// UTF-8 sequences than whole ones.
bool ReadsAsCp1251(std::string_view bytes);

// The lines of a text file into Dump (replacing it). A missing file leaves Dump untouched.
// UTF-8, with a byte-order mark dropped from the first line only; a file ReadsAsCp1251 is
// decoded from Windows-1251 instead, so its Russian stays Russian.
void FileToText(const std::string& S, std::vector<std::u16string>& Dump);
