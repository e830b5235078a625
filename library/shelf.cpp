// SPDX-License-Identifier: MIT
#include "library/shelf.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <fstream>
#include <system_error>

#include "author/quiet_hosts.h"
#include "core/story_model.h"
#include "core/text_rules.h"
#include "map/map_model.h"
#include "script/compiler/parser.h"
#include "script/compiler/window_options.h"

namespace fs = std::filesystem;

namespace {

// Only the extension decides, compared in lower case, so "Cover.JPG" counts as a picture; only
// these five extensions are accepted.
bool IsPicture(const fs::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".bmp" || ext == ".gif";
}

// An empty name gives an empty path. Otherwise the UTF-16 name is turned into UTF-8 and joined to
// the folder, and the path is returned only if a regular file is there. A failed check counts the
// same as a missing file.
fs::path PictureIn(const fs::path& folder, const std::u16string& name) {
  if (name.empty()) return {};
  const fs::path file = folder / fs::path(U16ToUtf8(name));
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? file : fs::path();
}

// A story that does not compile still shows a picture of its own.
fs::path FirstPicture(const fs::path& folder) {
  // Errors are taken by error code, so an unreadable folder ends the listing early and yields no
  // picture rather than throwing. The smallest path is chosen, so the cover does not depend on the
  // order in which the disk lists files.
  std::vector<fs::path> pictures;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && IsPicture(it->path())) pictures.push_back(it->path());
  }
  return pictures.empty() ? fs::path() : *std::min_element(pictures.begin(), pictures.end());
}

}  // namespace

ShelfStory DescribeStory(const fs::path& folder) {
  ShelfStory story;
  story.Folder = folder;
  story.Title = folder.filename().string();
  std::error_code ec;
  const fs::path save = folder / "save.txt";
  const bool started = fs::is_regular_file(save, ec);
  if (started) story.LastRead = fs::last_write_time(save, ec);
  if (ec) story.LastRead.reset();
  StoryModel model;
  Campaign map;
  WindowOptions options;
  QuietCompilerHost host;
  try {
    Parser(model, map, options, host, folder);
  } catch (const std::exception& e) {
    story.Problem = e.what();
  }
  if (!model.Blocks.empty() && !model.Blocks[0].Title.empty()) {
    story.Title = U16ToUtf8(model.Blocks[0].Title);
  }
  // Page stays -1 unless a save exists, the story compiled with no problem and the saved block
  // really exists.
  if (started && story.Problem.empty() && model.HasBlock(model.CurrentBlock)) {
    story.Page = model.CurrentBlock;
    story.PageTitle = U16ToUtf8(model.Current().Title);
    story.Cover = PictureIn(folder, model.CurrImage);
    if (story.Cover.empty()) story.Cover = PictureIn(folder, model.Current().Image);
  }
  if (story.Cover.empty() && !model.Blocks.empty()) {
    story.Cover = PictureIn(folder, model.Blocks[0].Image);
  }
  if (story.Cover.empty()) story.Cover = FirstPicture(folder);
  return story;
}

namespace {

// A file's time and size, or "-" when it is not there.
std::string FileStamp(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return "-";
  const auto time = fs::last_write_time(file, ec);
  if (ec) return "-";
  return std::to_string(time.time_since_epoch().count()) + ":" + std::to_string(size);
}

// Creating, deleting or rewriting either file changes this string (a missing save.txt reads "-"),
// and that is what makes Describe compile the story again.
std::string StampOf(const fs::path& folder) {
  return FileStamp(folder / "story.pas") + "/" + FileStamp(folder / "save.txt");
}

// One field of a line: tabs, line ends and backslashes written as escapes.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A lone backslash at the end is kept as it is. An unknown escape such as "\x" gives the plain
// character "x".
std::string Unescaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// The line is split at every tab, so "a\t\tb" gives three fields with an empty middle one, and an
// empty line gives one empty field. With npos as the length, substr takes the rest of the line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(Unescaped(line.substr(start, tab == std::string::npos ? tab : tab - start)));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// The limit of ten characters keeps the value far inside int64 while digits are added. Only -1 and
// 0 up to INT32_MAX are accepted: "-0" gives 0, while "-", "+5" and "-2" are rejected.
bool ToPage(const std::string& text, int32_t& page) {
  if (text.empty() || text.size() > 10) return false;
  int64_t value = 0;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  if (text[0] == '-') value = -value;
  if (value < -1 || value > INT32_MAX) return false;
  page = static_cast<int32_t>(value);
  return true;
}

constexpr char kCacheHeader[] = "storyplayer shelf 1";
// This must match the seven fields Save writes on each line, in the same order.
constexpr size_t kCacheFields = 7;  // folder, stamp, title, page title, page, cover, problem

}  // namespace

// A missing file or a different header leaves the cache empty, which only means every story is
// compiled again. Lines with the wrong field count, an empty folder or a bad page are skipped. A
// later line for the same folder replaces an earlier one. The reading time is never stored.
ShelfCache::ShelfCache(fs::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kCacheHeader) return;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() != kCacheFields || f[0].empty()) continue;  // a line of another kind is skipped
    Entry entry;
    entry.Stamp = f[1];
    ShelfStory& story = entry.Story;
    story.Folder = fs::path(f[0]);
    story.Title = f[2];
    story.PageTitle = f[3];
    if (!ToPage(f[4], story.Page)) continue;
    story.Cover = fs::path(f[5]);
    story.Problem = f[6];
    entries_[f[0]] = std::move(entry);
  }
}

// The key is the folder's string form, so the same folder spelt differently is a separate entry. A
// miss or a changed stamp compiles the story, counts it and stores the fresh description.
ShelfStory ShelfCache::Describe(const fs::path& folder) {
  const std::string key = folder.string();
  const std::string stamp = StampOf(folder);
  auto it = entries_.find(key);
  if (it == entries_.end() || it->second.Stamp != stamp) {
    ++compiled_;
    it = entries_.insert_or_assign(key, Entry{stamp, DescribeStory(folder)}).first;
    return it->second.Story;
  }
  // The time of the reading is the file's own, never the one kept.
  ShelfStory story = it->second.Story;
  story.Folder = folder;
  story.LastRead.reset();
  std::error_code ec;
  const fs::path save = folder / "save.txt";
  if (fs::is_regular_file(save, ec)) {
    story.LastRead = fs::last_write_time(save, ec);
    if (ec) story.LastRead.reset();
  }
  return story;
}

// Folders are matched by their string form, as in Describe. Anything not listed is dropped.
void ShelfCache::KeepOnly(const std::vector<fs::path>& folders) {
  std::map<std::string, Entry> kept;
  for (const fs::path& folder : folders) {
    auto it = entries_.find(folder.string());
    if (it != entries_.end()) kept.insert(*it);
  }
  entries_ = std::move(kept);
}

void ShelfCache::Save() const {
  if (file_.empty()) return;
  std::error_code ec;
  if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
  fs::path temporary = file_;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << kCacheHeader << '\n';
    for (const auto& [folder, entry] : entries_) {
      const ShelfStory& s = entry.Story;
      out << Escaped(folder) << '\t' << Escaped(entry.Stamp) << '\t' << Escaped(s.Title) << '\t'
          << Escaped(s.PageTitle) << '\t' << s.Page << '\t' << Escaped(s.Cover.string()) << '\t'
          << Escaped(s.Problem) << '\n';
    }
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temporary, ec);
      return;
    }
  }
  fs::rename(temporary, file_, ec);
  if (ec) fs::remove(temporary, ec);
}

// Names starting with a dot are skipped, which also keeps the ".import-" and ".replaced-" folders
// of an archive import in progress off the shelf.
std::vector<ShelfStory> ListShelf(const fs::path& storiesFolder,
                                  const std::vector<fs::path>& otherFolders, ShelfCache* cache) {
  std::vector<fs::path> folders;
  std::error_code ec;
  for (fs::directory_iterator it(storiesFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.empty() && name[0] != '.' && it->is_directory(ec)) folders.push_back(it->path());
  }
  for (const fs::path& folder : otherFolders) {
    // Another folder is added only if it holds story.pas and is not already listed under exactly
    // the same path.
    if (fs::is_regular_file(folder / "story.pas", ec) &&
        std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  std::vector<ShelfStory> shelf;
  for (const fs::path& folder : folders) {
    shelf.push_back(cache != nullptr ? cache->Describe(folder) : DescribeStory(folder));
  }
  // Forgetting happens only in memory; the cache file changes only when its Save is called.
  if (cache != nullptr) cache->KeepOnly(folders);
  // Stories that have been read come before unread ones, and among them the newest save comes
  // first. Ties and unread stories go by title, compared byte by byte. The stable sort keeps
  // folder order for equal titles.
  std::stable_sort(shelf.begin(), shelf.end(), [](const ShelfStory& a, const ShelfStory& b) {
    if (a.LastRead.has_value() != b.LastRead.has_value()) return a.LastRead.has_value();
    if (a.LastRead && *a.LastRead != *b.LastRead) return *a.LastRead > *b.LastRead;
    return a.Title < b.Title;
  });
  return shelf;
}
