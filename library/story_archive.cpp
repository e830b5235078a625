// SPDX-License-Identifier: MIT
#include "library/story_archive.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

#include "core/cp1251.h"
#include "core/cp866.h"
#include "core/text_rules.h"

namespace fs = std::filesystem;

namespace {

// libarchive hands UTF-8 flagged names over in the current locale's charset and leaves other
// names as the archive's bytes; a UTF-8 locale for this thread alone keeps both untouched.
class Utf8Names {
 public:
  // "C.UTF-8" is tried first, then "en_US.UTF-8". If neither exists, the thread's locale is left
  // as it is and the destructor does nothing. uselocale changes only the calling thread.
  Utf8Names() {
    locale_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (locale_ == locale_t{}) locale_ = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", locale_t{});
    if (locale_ != locale_t{}) previous_ = uselocale(locale_);
  }
  ~Utf8Names() {
    if (locale_ == locale_t{}) return;
    uselocale(previous_);
    freelocale(locale_);
  }
  Utf8Names(const Utf8Names&) = delete;
  Utf8Names& operator=(const Utf8Names&) = delete;

 private:
  locale_t locale_{};
  locale_t previous_{};
};

class Reader {
 public:
  // Every compression filter is accepted, but only the listed container formats. The 64 KiB value
  // is the read block size. If opening fails, opened() is false and error() gives the library's
  // reason.
  explicit Reader(const fs::path& file) : archive_(archive_read_new()) {
    archive_read_support_filter_all(archive_);
    // Not "all": mtree and the like name files on this disk, which would be copied in.
    archive_read_support_format_zip(archive_);
    archive_read_support_format_7zip(archive_);
    archive_read_support_format_tar(archive_);
    archive_read_support_format_rar(archive_);
    archive_read_support_format_rar5(archive_);
    archive_read_support_format_cpio(archive_);
    opened_ = archive_read_open_filename(archive_, file.c_str(), 1 << 16) == ARCHIVE_OK;
  }
  ~Reader() { archive_read_free(archive_); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  archive* get() const { return archive_; }
  bool opened() const { return opened_; }
  std::string error() const {
    const char* text = archive_error_string(archive_);
    return text != nullptr ? text : "неизвестная ошибка";
  }

 private:
  archive* archive_;
  bool opened_ = false;
};

// Thrown anywhere in this file and caught only in ImportStoryArchive, which turns the message into
// a Refused result.
struct Refusal {
  std::string Message;
};

// The lead byte sets how many continuation bytes follow: C0, C1 and F5 and above are rejected.
// Each continuation byte must match 10xxxxxx. Example: "\xD0\xB0" passes, while a lone "\xD0" at
// the end fails the length check.
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int more = 0;
    if (b < 0x80) {
      more = 0;
    } else if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
      more = 3;
    } else {
      return false;
    }
    if (i + more >= s.size()) return false;
    for (int k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

// How Russian a text reads: letter frequencies per mille, anything else high a loss. Names
// in the wrong code page turn into box drawing, punctuation or rare letters.
int RussianScore(std::u16string_view text) {
  // ASCII is ignored, and capitals are folded to small letters by adding 0x20. Ё and ё score 1,
  // and any other non-ASCII character loses 50. Example: "мир" scores 32 + 74 + 47 = 153.
  static constexpr std::array<int, 32> kFrequency = {
      80, 16, 45, 17, 30, 85, 9, 16, 74, 12, 35, 44, 32, 67, 110, 28,   // а..п
      47, 55, 63, 26, 3,  10, 5, 14, 7,  4,  1,  19, 17, 3,  6,   20};  // р..я
  int score = 0;
  for (char16_t c : text) {
    if (c < 0x80) continue;
    if (c >= 0x410 && c <= 0x42F) c += 0x20;
    if (c >= 0x430 && c <= 0x44F) {
      score += kFrequency[c - 0x430];
    } else if (c == 0x401 || c == 0x451) {
      score += 1;
    } else {
      score -= 50;
    }
  }
  return score;
}

enum class NameCode { Utf8, Cp866, Cp1251 };

// Names flagged UTF-8 (or only ASCII) are valid UTF-8. 7-Zip flags only the names its OEM
// code page cannot hold, so the others of the same archive are in 866 (zip's default) or in
// 1251, whichever of the two reads as Russian.
NameCode ChooseNameCode(const std::vector<std::string>& names) {
  std::string unflagged;
  for (const std::string& name : names) {
    if (!ValidUtf8(name)) unflagged += name + '/';
  }
  if (unflagged.empty()) return NameCode::Utf8;
  return RussianScore(DecodeCp1251(unflagged)) > RussianScore(DecodeCp866(unflagged))
             ? NameCode::Cp1251
             : NameCode::Cp866;
}

// Each name is judged on its own: a valid UTF-8 name is kept as it is whatever the code, and only
// the other names go through the chosen code page. Under Utf8 an invalid name keeps its raw bytes.
std::string Decode(const std::string& raw, NameCode code) {
  if (ValidUtf8(raw)) return raw;
  switch (code) {
    case NameCode::Utf8:
      return raw;
    case NameCode::Cp866:
      return U16ToUtf8(DecodeCp866(raw));
    case NameCode::Cp1251:
      return U16ToUtf8(DecodeCp1251(raw));
  }
  return raw;
}

struct Entry {
  std::string Name;  // UTF-8, as the archive spells it
  std::vector<std::string> Parts;
  bool Folder = false;
};

// The name's parts, or why it is refused: nothing may land outside the story's folder.
std::vector<std::string> SafeParts(const std::string& name) {
  const auto refuse = [&name] {
    return Refusal{"в архиве есть путь за пределы папки истории: «" + name + "»"};
  };
  if (name.empty()) throw Refusal{"в архиве есть файл без имени"};
  if (name[0] == '/' || name[0] == '\\') throw refuse();
  if (name.size() >= 2 && name[1] == ':') throw refuse();  // C:
  std::vector<std::string> parts;
  std::string part;
  const auto flush = [&] {
    if (part == "..") throw refuse();
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
  };
  for (const char c : name) {
    if (c == '/' || c == '\\') {
      flush();
    } else {
      part += c;
    }
  }
  flush();
  return parts;
}

// Exact multiples of a GiB or a MiB are shown in those units, so 1 << 29 gives "512 МБ". Zero
// divides evenly and gives "0 ГБ".
std::string SizeText(uint64_t bytes) {
  if (bytes % (uint64_t{1} << 30) == 0) return std::to_string(bytes >> 30) + " ГБ";
  if (bytes % (uint64_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " МБ";
  return std::to_string(bytes) + " байт";
}

// The entries' raw names; refuses links, devices and too many entries before anything is
// written.
std::vector<std::pair<std::string, bool>> ReadNames(const fs::path& file,
                                                    const ArchiveLimits& limits) {
  Reader reader(file);
  if (!reader.opened()) throw Refusal{"архив не открыть: " + reader.error()};
  std::vector<std::pair<std::string, bool>> names;
  archive_entry* entry = nullptr;
  int status;
  while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK ||
         status == ARCHIVE_WARN) {
    if (names.size() >= limits.MaxEntries) {
      throw Refusal{"в архиве больше " + std::to_string(limits.MaxEntries) + " файлов"};
    }
    const char* raw = archive_entry_pathname(entry);
    const std::string name = raw != nullptr ? raw : "";
    const auto type = archive_entry_filetype(entry);
    if (archive_entry_hardlink(entry) != nullptr || type == AE_IFLNK) {
      throw Refusal{"в архиве есть ссылка «" + name + "»: истории ссылки не нужны"};
    }
    if (type != AE_IFREG && type != AE_IFDIR) {
      throw Refusal{"в архиве есть особый файл «" + name + "» (устройство или канал)"};
    }
    names.emplace_back(name, type == AE_IFDIR);
  }
  if (status != ARCHIVE_EOF) throw Refusal{"архив не прочитать: " + reader.error()};
  return names;
}

struct Layout {
  std::string StoryName;
  // Strip is the number of leading name parts dropped when writing: 0 or 1.
  size_t Strip = 0;  // 1: the story is the archive's top folder
};

// Only a "__MACOSX" folder at the top level is skipped.
bool Ignored(const Entry& entry) {
  return !entry.Parts.empty() && entry.Parts[0] == "__MACOSX";
}

// If story.pas is at the top, the story is named after the archive file, with the listed suffixes
// cut in list order and case-sensitively: "tale.tar.gz" loses ".gz", then ".tar", and becomes
// "tale". Otherwise every entry that is not ignored must sit under one top folder, with no plain
// file beside it, and that folder must hold story.pas.
Layout FindStory(const std::vector<Entry>& entries, const fs::path& archive) {
  const auto has = [&entries](const std::vector<std::string>& parts) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return !e.Folder && e.Parts == parts; });
  };
  if (has({"story.pas"})) {
    std::string stem = archive.filename().string();
    for (const char* ext : {".gz", ".bz2", ".xz", ".zst", ".tar", ".tgz", ".tbz2", ".txz", ".zip",
                            ".7z", ".rar", ".cpio"}) {
      const std::string e = ext;
      if (stem.size() > e.size() && stem.compare(stem.size() - e.size(), e.size(), e) == 0) {
        stem.resize(stem.size() - e.size());
      }
    }
    return {stem, 0};
  }
  std::optional<std::string> top;
  for (const Entry& e : entries) {
    if (e.Parts.empty() || Ignored(e)) continue;
    if (!top) top = e.Parts[0];
    if (e.Parts[0] != *top || (e.Parts.size() == 1 && !e.Folder)) {
      top.reset();
      break;
    }
  }
  if (top && has({*top, "story.pas"})) return {*top, 1};
  throw Refusal{"в архиве нет story.pas: история должна лежать в корне архива или в одной папке"};
}

// Leading dots are removed so the folder cannot be ".", ".." or hidden from ListShelf: "..tale"
// becomes "tale", and "..." becomes the default name.
std::string CleanName(std::string name) {
  name.erase(0, name.find_first_not_of('.'));
  return name.empty() ? "история" : name;
}

// The name is the prefix, the process id and a counter. An existing folder makes create_directory
// return false with no error, so the next number is tried. A real error, or more than a thousand
// tries, refuses the import.
fs::path FreshFolder(const fs::path& parent, const std::string& prefix) {
  for (int i = 0;; ++i) {
    const fs::path folder =
        parent / (prefix + std::to_string(::getpid()) + "-" + std::to_string(i));
    std::error_code ec;
    if (fs::create_directory(folder, ec)) return folder;
    if (ec || i > 1000) throw Refusal{"не создать временную папку в «" + parent.string() + "»"};
  }
}

class FileOut {
 public:
  // O_NOFOLLOW makes the open fail if the final name is a symbolic link, instead of writing
  // through it.
  explicit FileOut(const fs::path& file)
      : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644)) {}
  ~FileOut() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileOut(const FileOut&) = delete;
  FileOut& operator=(const FileOut&) = delete;
  // pwrite may write less than asked, so the loop carries on at the advanced offset. A return of 0
  // counts as failure so the loop cannot spin.
  bool Write(const void* data, size_t size, int64_t offset) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t n = ::pwrite(fd_, p, size, offset);
      if (n <= 0) return false;
      p += n;
      size -= static_cast<size_t>(n);
      offset += n;
    }
    return true;
  }
  // The descriptor is swapped out first so the destructor cannot close it a second time; a second
  // Close returns false.
  bool Close() {
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 && ::close(fd) == 0;
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The second pass decodes each name with the code chosen in the first pass and checks it again.
// Entries no deeper than Strip, such as the top folder itself, are skipped. The byte limit covers
// all files together.
void Unpack(const fs::path& file, NameCode code, const Layout& layout, const fs::path& into,
            const ArchiveLimits& limits) {
  Reader reader(file);
  if (!reader.opened()) throw Refusal{"архив не открыть: " + reader.error()};
  const Refusal tooBig{"в распакованном виде архив больше " + SizeText(limits.MaxBytes)};
  const Refusal unwritable{"не удалось распаковать архив в «" + into.string() + "»"};
  uint64_t total = 0;
  uint64_t count = 0;
  archive_entry* entry = nullptr;
  int status;
  while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK ||
         status == ARCHIVE_WARN) {
    // The archive is read again: what the first reading vetted is checked anew.
    if (++count > limits.MaxEntries) {
      throw Refusal{"в архиве больше " + std::to_string(limits.MaxEntries) + " файлов"};
    }
    const char* raw = archive_entry_pathname(entry);
    Entry e{Decode(raw != nullptr ? raw : "", code), {}, false};
    e.Parts = SafeParts(e.Name);
    const auto type = archive_entry_filetype(entry);
    if (archive_entry_hardlink(entry) != nullptr || (type != AE_IFREG && type != AE_IFDIR)) {
      throw Refusal{"архив изменился во время распаковки"};
    }
    if (Ignored(e) || e.Parts.size() <= layout.Strip) continue;
    fs::path target = into;
    for (size_t i = layout.Strip; i < e.Parts.size(); ++i) target /= e.Parts[i];
    std::error_code ec;
    if (type == AE_IFDIR) {
      fs::create_directories(target, ec);
      if (ec) throw unwritable;
      continue;
    }
    fs::create_directories(target.parent_path(), ec);
    FileOut out(target);
    if (ec || !out.ok()) throw unwritable;
    const void* data = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    int64_t end = 0;
    int block;
    while ((block = archive_read_data_block(reader.get(), &data, &size, &offset)) == ARCHIVE_OK ||
           block == ARCHIVE_WARN) {
      // Sizes in the headers may lie; the bytes (holes too) are what count.
      const int64_t grown = std::max<int64_t>(end, offset + static_cast<int64_t>(size)) - end;
      total += static_cast<uint64_t>(grown);
      if (total > limits.MaxBytes) throw tooBig;
      end += grown;
      if (!out.Write(data, size, offset)) throw unwritable;
    }
    if (block != ARCHIVE_EOF) throw Refusal{"архив не прочитать: " + reader.error()};
    if (!out.Close()) throw unwritable;
  }
  if (status != ARCHIVE_EOF) throw Refusal{"архив не прочитать: " + reader.error()};
}

// The reader's progress in the copy being replaced.
void KeepProgress(const fs::path& from, const fs::path& to) {
  for (const char* name : {"save.txt", "campaign.txt"}) {
    std::error_code ec;
    if (fs::is_regular_file(from / name, ec)) {
      fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing, ec);
      if (ec) throw Refusal{std::string("не удалось сохранить прогресс читателя (") + name + ")"};
    }
  }
}

}  // namespace

// The name is matched case-insensitively and must be longer than the suffix, so a file called just
// ".zip" does not count.
bool LooksLikeStoryArchive(const fs::path& file) {
  std::string name = file.filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* ext :
       {".zip", ".7z", ".tar.gz", ".tgz", ".tar.bz2", ".tar.xz", ".tar.zst", ".tar", ".rar"}) {
    const std::string e = ext;
    if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
      return true;
    }
  }
  return false;
}

// The flow is: names from the first pass are decoded and checked before anything is created, so a
// bad path refuses with nothing written. An existing story without replace returns Exists, again
// with nothing written. Otherwise the archive is unpacked into a temporary folder inside
// storiesFolder and then renamed into place.
ArchiveImport ImportStoryArchive(const fs::path& archive, const fs::path& storiesFolder,
                                 bool replace, const ArchiveLimits& limits) {
  ArchiveImport result;
  // The locale must stay in force through both passes, so that names reach Decode in the same form
  // each time.
  const Utf8Names names;
  fs::path temp;
  try {
    const auto raw = ReadNames(archive, limits);
    std::vector<std::string> rawNames;
    for (const auto& [name, folder] : raw) rawNames.push_back(name);
    const NameCode code = ChooseNameCode(rawNames);
    std::vector<Entry> entries;
    for (const auto& [name, folder] : raw) {
      Entry e{Decode(name, code), {}, folder};
      e.Parts = SafeParts(e.Name);
      entries.push_back(std::move(e));
    }
    const Layout layout = FindStory(entries, archive);
    result.Folder = storiesFolder / CleanName(layout.StoryName);
    std::error_code ec;
    const bool exists = fs::exists(result.Folder, ec);
    if (exists && !replace) {
      result.What = ArchiveImport::Outcome::Exists;
      result.Message = "история «" + result.Folder.filename().string() + "» уже есть на полке";
      return result;
    }
    fs::create_directories(storiesFolder, ec);
    temp = FreshFolder(storiesFolder, ".import-");
    Unpack(archive, code, layout, temp, limits);
    // This checks the unpacked result after stripping, which also catches an archive that changed
    // between the two passes.
    if (!fs::is_regular_file(temp / "story.pas", ec)) {
      throw Refusal{"в архиве нет story.pas"};
    }
    if (exists) {
      KeepProgress(result.Folder, temp);
      // FreshFolder creates the folder, and it is removed at once so the rename can move the old
      // story under that unused name.
      const fs::path old = FreshFolder(storiesFolder, ".replaced-");
      fs::remove(old, ec);
      fs::rename(result.Folder, old, ec);
      if (ec) throw Refusal{"старую копию истории не убрать: " + ec.message()};
      fs::rename(temp, result.Folder, ec);
      // If the new copy cannot be moved in, the old one is moved back before refusing. The error
      // of that move back is ignored.
      if (ec) {
        std::error_code back;
        fs::rename(old, result.Folder, back);
        throw Refusal{"историю не положить на место: " + ec.message()};
      }
      fs::remove_all(old, ec);
    } else {
      fs::rename(temp, result.Folder, ec);
      if (ec) throw Refusal{"историю не положить на место: " + ec.message()};
    }
    result.What = ArchiveImport::Outcome::Imported;
    return result;
  } catch (const Refusal& refusal) {
    std::error_code ec;
    // A refusal removes the partly unpacked folder. The old story is left where it is, or moved
    // back.
    if (!temp.empty()) fs::remove_all(temp, ec);
    result.What = ArchiveImport::Outcome::Refused;
    result.Message = "Архив «" + archive.filename().string() + "» не открыть: " + refusal.Message;
    return result;
  }
}
