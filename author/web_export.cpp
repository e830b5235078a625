// SPDX-License-Identifier: MIT
#include "author/web_export.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "core/story_error.h"
#include "core/text_file.h"

namespace fs = std::filesystem;

namespace {

// The folder inside the site that holds the story's copy; an earlier export's copy is removed
// whole before copying again.
constexpr char kStoryDir[] = "story";
// Its presence marks a folder as an earlier export that may be overwritten.
constexpr char kContents[] = "contents.html";

// Escapes only these four characters; every other byte, UTF-8 included, is copied unchanged. For
// example, a<b&"c" becomes a&lt;b&amp;&quot;c&quot;.
std::string Html(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Json(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Always throws: the message, the path in «», then the system's text for the error code.
void Fail(const std::string& what, const fs::path& path, const std::error_code& ec) {
  throw StoryError(what + " «" + path.string() + "»: " + ec.message());
}

// True when every component of outer begins inner, compared component by component: /a/b lies
// inside /a, /a/bc does not lie inside /a/b, and a folder counts as inside itself.
bool Inside(const fs::path& inner, const fs::path& outer) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(inner, ec);
  const fs::path b = fs::weakly_canonical(outer, ec);
  auto [end, at] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return end == b.end();
}

// Creates the missing parent folders, then copies the file over any existing one; either failure
// throws through Fail.
void CopyOne(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  if (ec) Fail("Не удалось создать папку", to.parent_path(), ec);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) Fail("Не удалось скопировать файл", from, ec);
}

// The story's regular files, relative to it with '/', in name order. Links are left out: a
// site must not carry what lies outside the story.
std::vector<std::string> StoryFiles(const fs::path& story) {
  std::vector<std::string> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(story, ec);
  if (ec) Fail("Не удалось прочитать папку истории", story, ec);
  // increment(ec) reports errors through ec rather than by throwing, so each step is checked at
  // the top of the loop.
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) Fail("Не удалось прочитать папку истории", story, ec);
    if (it->is_symlink(ec)) {
      // A linked folder is neither listed nor descended into.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    files.push_back(it->path().lexically_relative(story).generic_string());
  }
  // Sorted so that the manifest and the contents page list files in the same order on every run.
  std::sort(files.begin(), files.end());
  return files;
}

void Write(const fs::path& file, const std::string& text) {
  // A failed write becomes a StoryError naming the file.
  if (!WriteFileAtomically(file.string(), text, {}, false)) {
    throw StoryError("Не удалось записать «" + file.string() + "»");
  }
}

// One table row per file, in the order of site.Files, with each size printed by SizeText; the
// story's name is escaped for both the title and the heading.
std::string ContentsPage(const std::string& story, const WebExport& site) {
  std::string rows;
  for (const ExportedFile& f : site.Files) {
    rows += "<tr><td>" + Html(f.Path) + "</td><td>" + SizeText(f.Bytes) + "</td></tr>\n";
  }
  return "<!doctype html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<title>Состав сайта: " +
         Html(story) + "</title>\n</head>\n<body>\n<h1>Состав сайта истории «" + Html(story) +
         "»</h1>\n<p><a href=\"index.html\">Читать историю</a></p>\n<p>Файлов: " +
         std::to_string(site.Files.size()) + ", всего " + SizeText(site.TotalBytes) +
         ".</p>\n<table>\n<thead><tr><th scope=\"col\">Файл</th><th scope=\"col\">Размер</th>"
         "</tr></thead>\n<tbody>\n" +
         rows + "</tbody>\n</table>\n</body>\n</html>\n";
}

}  // namespace

const std::vector<std::string>& WebReaderFiles() {
  // Built once on first call; HoldsWebReader and the copy in ExportWebSite both go through this
  // list.
  static const std::vector<std::string> files = {"index.html",
                                                 "reader.css",
                                                 "storyplayer.js",
                                                 "storyplayer.wasm",
                                                 "reader/announce.js",
                                                 "reader/battle.js",
                                                 "reader/battle-rules.js",
                                                 "reader/bookmarks.js",
                                                 "reader/engine.js",
                                                 "reader/loading.js",
                                                 "reader/main.js",
                                                 "reader/map.js",
                                                 "reader/map-picture.png",
                                                 "reader/page.js",
                                                 "reader/saves.js",
                                                 "reader/settings.js",
                                                 "reader/sound.js",
                                                 "reader/typewriter.js"};
  return files;
}

bool HoldsWebReader(const fs::path& folder) {
  std::error_code ec;
  // Every listed file must be a regular file; an error while checking counts as missing, so the
  // whole folder is rejected.
  return std::all_of(WebReaderFiles().begin(), WebReaderFiles().end(),
                     [&](const std::string& f) { return fs::is_regular_file(folder / f, ec); });
}

// Binary units with one decimal: 1023 gives "1023 Б", 1536 gives "1.5 КБ", 1048576 gives "1.0 МБ".
std::string SizeText(uint64_t bytes) {
  char text[32];
  if (bytes < 1024) {
    std::snprintf(text, sizeof text, "%llu Б", static_cast<unsigned long long>(bytes));
  } else if (bytes < 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.1f КБ", static_cast<double>(bytes) / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.1f МБ", static_cast<double>(bytes) / (1024 * 1024));
  }
  return text;
}

// Every check runs before anything is written: a reader must be present, and neither folder may
// lie inside the other. Then come the old story's removal, the reader's files, the patched page,
// the story's files with the manifest, the sizes and, last of all, the contents page.
WebExport ExportWebSite(const fs::path& story, const fs::path& web, const fs::path& site) {
  std::error_code ec;
  if (!HoldsWebReader(web)) throw StoryError("В папке «" + web.string() + "» нет веб-читалки");
  if (Inside(site, story)) {
    throw StoryError("Папка сайта «" + site.string() + "» не может лежать внутри истории");
  }
  if (Inside(story, site)) {
    throw StoryError("История «" + story.string() + "» лежит внутри папки сайта «" + site.string() +
                     "»");
  }
  if (fs::exists(site, ec)) {
    // An existing site must be a folder that either holds contents.html or is empty; any other
    // folder is refused and left untouched.
    if (!fs::is_directory(site, ec)) throw StoryError("«" + site.string() + "» — не папка");
    const bool earlier = fs::exists(site / kContents, ec);
    if (!earlier && !fs::is_empty(site, ec)) {
      throw StoryError("Папка «" + site.string() +
                       "» не пуста и не похожа на прежний сайт истории (нет " + kContents + ")");
    }
    // An earlier export: its story goes, so no file of an older version stays behind.
    fs::remove_all(site / kStoryDir, ec);
    if (ec) Fail("Не удалось очистить", site / kStoryDir, ec);
  }
  fs::create_directories(site, ec);
  if (ec) Fail("Не удалось создать папку", site, ec);

  WebExport out;
  for (const std::string& f : WebReaderFiles()) {
    // index.html is copied here with the others, then overwritten below by the patched page.
    CopyOne(web / f, site / f);
    out.Files.push_back({f, 0});
  }
  // The page opens the story by itself: its folder goes into the page's marker.
  const std::string page = ReadFileBytes((web / "index.html").string());
  // The marker must match exactly, with an empty content; only its first occurrence is replaced.
  const std::string marker = "<meta name=\"storyplayer-story\" content=\"\">";
  const size_t at = page.find(marker);
  if (at == std::string::npos) {
    throw StoryError("«" + (web / "index.html").string() + "» — не страница веб-читалки");
  }
  // The result is the same page with content="story/", the folder the reader loads the story from.
  Write(site / "index.html", page.substr(0, at) + "<meta name=\"storyplayer-story\" content=\"" +
                                 kStoryDir + "/\">" + page.substr(at + marker.size()));
  const std::vector<std::string> storyFiles = StoryFiles(story);
  // The story's name is the last component of its absolute path; a trailing separator leaves an
  // empty file name, so its parent is used, and "tales/well/" gives "well".
  fs::path named = fs::absolute(story, ec).lexically_normal();
  if (named.filename().empty()) named = named.parent_path();
  const std::string name = named.filename().string();
  // For example, {"name": "well", "files": [ then one quoted path per line, and the closing ]}
  // added after the loop.
  std::string manifest = "{\"name\": " + Json(name) + ", \"files\": [";
  for (size_t i = 0; i < storyFiles.size(); ++i) {
    CopyOne(story / storyFiles[i], site / kStoryDir / storyFiles[i]);
    out.Files.push_back({std::string(kStoryDir) + "/" + storyFiles[i], 0});
    manifest += (i == 0 ? "\n " : ",\n ") + Json(storyFiles[i]);
  }
  manifest += "\n]}\n";
  Write(site / kStoryDir / "manifest.json", manifest);
  out.Files.push_back({std::string(kStoryDir) + "/manifest.json", 0});

  // Byte-wise order of the site paths gives WebExport its path order; story/... entries fall among
  // the reader's files by that order.
  std::sort(out.Files.begin(), out.Files.end(),
            [](const ExportedFile& a, const ExportedFile& b) { return a.Path < b.Path; });
  for (ExportedFile& f : out.Files) {
    // Sizes are read from the copies in the site, so index.html counts the patched page.
    f.Bytes = fs::file_size(site / f.Path, ec);
    if (ec) Fail("Не удалось узнать размер", site / f.Path, ec);
    out.TotalBytes += f.Bytes;
  }
  // Written after the list is complete, so contents.html is not among the files it lists.
  Write(site / kContents, ContentsPage(name, out));
  return out;
}
