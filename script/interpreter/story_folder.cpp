// SPDX-License-Identifier: MIT
#include "script/interpreter/story_folder.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "core/text_rules.h"

namespace fs = std::filesystem;

namespace {

fs::path BytesPath(std::u16string_view text) {
  const std::string bytes = U16ToUtf8(text);
  return fs::path(std::u8string(bytes.begin(), bytes.end()));
}

// Letter case as Windows ignores it, for the Latin and Cyrillic letters stories use.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= u'А' && c <= u'Я') return static_cast<char16_t>(c + 32);
  if (c == u'Ё') return u'ё';
  return c;
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

std::u16string NameOf(const fs::path& p) {
  const std::u8string u8 = p.u8string();
  return Utf8ToU16(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
}

// The entry of dir named part in another letter case; the first in name order, or empty.
fs::path OtherCaseEntry(const fs::path& dir, const fs::path& part) {
  const std::u16string wanted = NameOf(part);
  std::vector<fs::path> hits;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    if (SameIgnoringCase(NameOf(name), wanted)) hits.push_back(name);
  }
  if (hits.empty()) return {};
  return *std::min_element(hits.begin(), hits.end());
}

// Walks the relative path under base one part at a time, each part as written when it
// exists, else in another letter case. Empty when some part is not there at all.
fs::path ResolveParts(const fs::path& base, const fs::path& relative, bool& otherCase) {
  fs::path at = base;
  for (const fs::path& part : relative) {
    if (part.empty() || part == ".") continue;
    std::error_code ec;
    if (part == ".." || fs::exists(at / part, ec)) {
      at /= part;
      continue;
    }
    const fs::path entry = OtherCaseEntry(at, part);
    if (entry.empty()) return {};
    otherCase = true;
    at /= entry;
  }
  return at;
}

std::u16string WithSlashes(std::u16string_view text, bool& backslashes) {
  std::u16string s(text);
  backslashes = s.find(u'\\') != std::u16string::npos;
  std::replace(s.begin(), s.end(), u'\\', u'/');
  return s;
}

}  // namespace

fs::path EnterStoryFolder(const fs::path& folder, std::u16string_view text) {
  const fs::path base = folder.empty() ? fs::path(".") : folder;
  bool backslashes = false;
  const std::u16string written = WithSlashes(text, backslashes);
  fs::path target = base;
  target += BytesPath(written);
  std::error_code ec;
  if (fs::is_directory(target, ec)) return target.lexically_normal();
  // Another letter case only for a sub-folder path; text glued to the folder's own name is
  // taken as it stands.
  if (written.empty() || written.front() != u'/') return folder;
  bool otherCase = false;
  const fs::path found = ResolveParts(base, BytesPath(written).relative_path(), otherCase);
  if (found.empty() || !fs::is_directory(found, ec)) return folder;
  return found.lexically_normal();
}

StoryFileMatch FindStoryFile(const fs::path& folder, std::u16string_view name) {
  StoryFileMatch match;
  const std::u16string written = WithSlashes(name, match.Backslashes);
  const fs::path relative = BytesPath(written);
  match.Path = folder / relative;
  std::error_code ec;
  if (fs::exists(match.Path, ec)) {
    match.Found = true;
    return match;
  }
  if (relative.empty() || relative.is_absolute()) return match;
  bool otherCase = false;
  const fs::path found = ResolveParts(folder.empty() ? fs::path(".") : folder, relative, otherCase);
  if (found.empty()) return match;
  match.Found = true;
  match.OtherCase = otherCase;
  match.Path = folder.empty() ? found.lexically_relative(".") : found;
  return match;
}

fs::path StoryFile(const fs::path& folder, std::u16string_view name) {
  return FindStoryFile(folder, name).Path;
}

bool FolderInside(const std::filesystem::path& folder, const std::filesystem::path& root) {
  std::error_code ec;
  const std::filesystem::path f = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  const std::filesystem::path r = std::filesystem::weakly_canonical(root, ec);
  if (ec) return false;
  const std::filesystem::path relative = f.lexically_relative(r);
  return !relative.empty() && *relative.begin() != "..";
}
