// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include "core/cp1251.h"
#include "core/cp866.h"
#include "core/text_rules.h"
#include "library/story_archive.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The entry types MakeArchive can write. Unsized is a regular file whose header carries no size,
// so a reader learns its length only from the data that follows.
enum class Kind { File, Folder, Symlink, Hardlink, Fifo, Device, Unsized };
// Zip, tar in pax-restricted form passed through a gzip filter, or 7z; MakeArchive maps each to
// libarchive's writer setup.
enum class Format { Zip, TarGz, SevenZip };

// One archive entry as MakeArchive writes it.
struct Item {
  std::string Name;  // the bytes the archive stores
  // Contents for File and Unsized, the link target for Symlink and Hardlink, and unused for
  // Folder, Fifo and Device.
  std::string Bytes;
  Kind What = Kind::File;
  bool Utf8 = false;  // written under a UTF-8 locale: flagged so in a zip
};

// Lets names and expected folders be written as u"" literals while archives and paths take UTF-8
// bytes.
std::string Utf8(std::u16string_view text) {
  return U16ToUtf8(text);
}

// Writes the archive as the tools of another system would: names as given, flagged UTF-8 only
// when written under a UTF-8 locale.
void MakeArchive(const fs::path& file, Format format, const std::vector<Item>& items,
                 bool utf8Locale = false) {
  // Both handles stay zero unless utf8Locale is set, and the restore at the end runs under the
  // same flag, so a plain call never touches the thread's locale.
  locale_t utf8 = locale_t{};
  locale_t previous = locale_t{};
  if (utf8Locale) {
    // Only the character-type category is switched, and uselocale affects only this thread; the
    // handle it returns is restored and the new one freed once the archive is closed.
    utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    // An ASSERT in a void function returns from it, so a system without C.UTF-8 fails the test
    // before any archive is written.
    ASSERT_NE(utf8, locale_t{});
    previous = uselocale(utf8);
  }
  archive* a = archive_write_new();
  switch (format) {
    case Format::Zip:
      archive_write_set_format_zip(a);
      break;
    case Format::TarGz:
      archive_write_set_format_pax_restricted(a);
      archive_write_add_filter_gzip(a);
      break;
    case Format::SevenZip:
      archive_write_set_format_7zip(a);
      break;
  }
  // The file is created or overwritten, which the replacement test relies on when it writes
  // tale.zip twice.
  ASSERT_EQ(archive_write_open_filename(a, file.c_str()), ARCHIVE_OK) << archive_error_string(a);
  for (const Item& item : items) {
    // The per-item locale covers only archive_write_header, where the name is converted and
    // flagged. It is restored right after, so data writes and later items run under the outer
    // locale.
    locale_t itemLocale = locale_t{};
    locale_t before = locale_t{};
    if (item.Utf8) {
      itemLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
      before = uselocale(itemLocale);
    }
    archive_entry* e = archive_entry_new();
    archive_entry_copy_pathname(e, item.Name.c_str());
    // Every entry starts as 0644; folders raise it to 0755 below.
    archive_entry_set_perm(e, 0644);
    switch (item.What) {
      case Kind::File:
        archive_entry_set_filetype(e, AE_IFREG);
        // The header size must equal the bytes written at the data step, or libarchive pads or
        // truncates the entry.
        archive_entry_set_size(e, static_cast<la_int64_t>(item.Bytes.size()));
        break;
      case Kind::Unsized:
        archive_entry_set_filetype(e, AE_IFREG);
        // With no size in the header, the importer can only find the entry too big by counting the
        // bytes it reads; the "bigger than told in no header" case depends on this.
        archive_entry_unset_size(e);
        break;
      case Kind::Folder:
        archive_entry_set_filetype(e, AE_IFDIR);
        archive_entry_set_perm(e, 0755);
        break;
      case Kind::Symlink:
        archive_entry_set_filetype(e, AE_IFLNK);
        archive_entry_copy_symlink(e, item.Bytes.c_str());
        break;
      case Kind::Hardlink:
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_copy_hardlink(e, item.Bytes.c_str());
        // A hard link carries no data of its own, so its size is 0 and no data is written for it.
        archive_entry_set_size(e, 0);
        break;
      case Kind::Fifo:
        archive_entry_set_filetype(e, AE_IFIFO);
        break;
      case Kind::Device:
        archive_entry_set_filetype(e, AE_IFCHR);
        archive_entry_set_rdev(e, 0x0103);
        break;
    }
    // ARCHIVE_WARN is -20 and failures are lower, so a header written with a warning is still
    // accepted and only a failed header stops the helper.
    ASSERT_GE(archive_write_header(a, e), ARCHIVE_WARN) << archive_error_string(a);
    if (item.Utf8) {
      uselocale(before);
      freelocale(itemLocale);
    }
    // Unsized entries still receive their bytes: the archive holds all 5000 bytes even though its
    // header never states a size.
    if (item.What == Kind::File || item.What == Kind::Unsized) {
      archive_write_data(a, item.Bytes.data(), item.Bytes.size());
    }
    archive_entry_free(e);
  }
  // Closing writes the end of the container, such as the zip central directory or the gzip
  // trailer; without it the importer would see a truncated file.
  ASSERT_EQ(archive_write_close(a), ARCHIVE_OK) << archive_error_string(a);
  archive_write_free(a);
  if (utf8Locale) {
    uselocale(previous);
    freelocale(utf8);
  }
}

// Collects every path under the folder, relative to it and sorted, so comparisons do not depend on
// directory order. For a stories folder holding tale/story.pas the result is {"tale",
// "tale/story.pas"}.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A minimal one-page story, compared byte for byte after import to show its contents pass through
// unchanged.
const char kStory[] = "Page 1 \"Start\"\n";

// Each case packs a story the way a foreign tool would, then expects a single UTF-8 folder under
// stories holding story.pas and the picture under its decoded name.
TEST(ImportStoryArchive, UnpacksNamesOfEveryCodeAndLayout) {
  struct Case {
    const char* Label;
    std::string ArchiveName;
    Format Kind;
    bool Utf8Locale;
    std::vector<Item> Items;
    std::string Folder;       // UTF-8
    std::string PictureName;  // UTF-8, inside the folder
  };
  const auto cp866 = [](std::u16string_view t) { return EncodeCp866(t); };
  const auto cp1251 = [](std::u16string_view t) { return EncodeCp1251(t); };
  // The cases cover 866 and 1251 names, including sets with no capitals, where the code page must
  // be told from lower-case bytes alone. A zip may mix 866 entries with UTF-8-flagged ones, so
  // decoding is per entry. A story at the root takes the archive's name without its extension:
  // "Лесная тропа.zip" gives "Лесная тропа" and "seven.7z" gives "seven".
  const Case cases[] = {
      {"Windows zip, OEM code page 866",
       "a.zip",
       Format::Zip,
       false,
       {{cp866(u"Подземелье/"), "", ::Kind::Folder},
        {cp866(u"Подземелье/story.pas"), kStory},
        {cp866(u"Подземелье/Рисунки/вход в пещеру.jpg"), "jpg"}},
       Utf8(u"Подземелье"),
       Utf8(u"Рисунки/вход в пещеру.jpg")},
      {"Windows zip, 866, lower-case letters only",
       "b.zip",
       Format::Zip,
       false,
       {{cp866(u"книга/story.pas"), kStory}, {cp866(u"книга/мост.png"), "png"}},
       Utf8(u"книга"),
       Utf8(u"мост.png")},
      {"7-Zip: 866 names, UTF-8 flagged where 866 lacks a character",
       "mixed.zip",
       Format::Zip,
       false,
       {{cp866(u"Подземелье/story.pas"), kStory},
        {Utf8(u"Подземелье/Рисунки/вход — пещера €.jpg"), "jpg", ::Kind::File, true}},
       Utf8(u"Подземелье"),
       Utf8(u"Рисунки/вход — пещера €.jpg")},
      {"zip with 1251 names",
       "c.zip",
       Format::Zip,
       false,
       {{cp1251(u"Подземелье/story.pas"), kStory},
        {cp1251(u"Подземелье/Рисунки/вход в пещеру.jpg"), "jpg"}},
       Utf8(u"Подземелье"),
       Utf8(u"Рисунки/вход в пещеру.jpg")},
      {"zip with 1251 names, letters а..п only",
       "d.zip",
       Format::Zip,
       false,
       {{cp1251(u"книга/story.pas"), kStory}, {cp1251(u"книга/лед.png"), "png"}},
       Utf8(u"книга"),
       Utf8(u"лед.png")},
      {"zip flagged UTF-8",
       "e.zip",
       Format::Zip,
       true,
       {{Utf8(u"Сказка/story.pas"), kStory}, {Utf8(u"Сказка/ёлка.png"), "png"}},
       Utf8(u"Сказка"),
       Utf8(u"ёлка.png")},
      {"story at the root takes the archive's name",
       Utf8(u"Лесная тропа.zip"),
       Format::Zip,
       false,
       {{"story.pas", kStory}, {"pics/a.png", "png"}},
       Utf8(u"Лесная тропа"),
       "pics/a.png"},
      {"tar.gz with a top folder",
       "tale.tar.gz",
       Format::TarGz,
       false,
       {{"tale/story.pas", kStory}, {"tale/pics/a.png", "png"}},
       "tale",
       "pics/a.png"},
      {"7z at the root, Unicode names",
       "seven.7z",
       Format::SevenZip,
       true,
       {{"story.pas", kStory}, {Utf8(u"звук.wav"), "png"}},
       "seven",
       Utf8(u"звук.wav")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    TempDir dir;
    const fs::path archive = dir.path() / c.ArchiveName;
    // Each case gets a fresh TempDir, and stories is not created beforehand, so the importer has
    // to make it.
    MakeArchive(archive, c.Kind, c.Items, c.Utf8Locale);
    const fs::path stories = dir.path() / "stories";
    const ArchiveImport result = ImportStoryArchive(archive, stories);
    ASSERT_EQ(result.What, ArchiveImport::Outcome::Imported) << result.Message;
    EXPECT_EQ(result.Folder, stories / c.Folder);
    EXPECT_EQ(ReadBytes(stories / c.Folder / "story.pas"), kStory);
    // On failure the listing shows the names the importer actually produced.
    EXPECT_TRUE(fs::is_regular_file(stories / c.Folder / c.PictureName))
        << testing::PrintToString(Listing(stories));
    // Only the story: no temporary folder left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(stories), fs::directory_iterator()), 1);
  }
}

// Every hostile archive must be refused with a message naming both the reason and the archive
// file, leaving only the archive and an empty stories folder.
TEST(ImportStoryArchive, RefusesHostileArchivesWritingNothing) {
  struct Case {
    const char* Label;
    Format Kind;
    std::vector<Item> Items;
    std::string Message;
    ArchiveLimits Limits = {};
  };
  std::vector<Item> many = {{"story.pas", kStory}};
  // story.pas plus 10000 empty files makes 10001 entries, one past the count the expected message
  // names.
  for (int i = 0; i < 10000; ++i) many.push_back({"p/" + std::to_string(i), ""});
  // In the Limits pairs the first value caps the entry count and the second the bytes per file, as
  // the expected messages show: 5000 bytes of 'z' exceed 4096. Two story.pas files, or story.pas
  // as a folder, count as having none.
  const Case cases[] = {
      {"parent folder",
       Format::Zip,
       {{"story.pas", kStory}, {"../outside.txt", "x"}},
       "за пределы папки истории"},
      {"parent folder deeper in",
       Format::TarGz,
       {{"tale/story.pas", kStory}, {"tale/a/../../../outside.txt", "x"}},
       "за пределы папки истории"},
      {"backslashes",
       Format::Zip,
       {{"story.pas", kStory}, {"..\\outside.txt", "x"}},
       "за пределы папки истории"},
      {"absolute path",
       Format::TarGz,
       {{"story.pas", kStory}, {"/tmp/storyplayer-outside.txt", "x"}},
       "за пределы папки истории"},
      {"drive letter",
       Format::Zip,
       {{"story.pas", kStory}, {"C:/outside.txt", "x"}},
       "за пределы папки истории"},
      {"symbolic link",
       Format::Zip,
       {{"story.pas", kStory}, {"pics", "/etc", ::Kind::Symlink}},
       "ссылка «pics»"},
      {"hard link",
       Format::TarGz,
       {{"story.pas", kStory}, {"passwd", "/etc/passwd", ::Kind::Hardlink}},
       "ссылка «passwd»"},
      {"FIFO", Format::TarGz, {{"story.pas", kStory}, {"pipe", "", ::Kind::Fifo}}, "особый файл"},
      {"device",
       Format::TarGz,
       {{"story.pas", kStory}, {"tty", "", ::Kind::Device}},
       "особый файл"},
      {"10,001 entries", Format::TarGz, many, "больше 10000 файлов"},
      {"bigger than told in no header",
       Format::Zip,
       {{"story.pas", kStory}, {"big.bin", std::string(5000, 'z'), ::Kind::Unsized}},
       "больше 4096 байт",
       {10000, 4096}},
      {"bigger than the limit",
       Format::TarGz,
       {{"story.pas", kStory}, {"big.bin", std::string(5000, 'z')}},
       "больше 4096 байт",
       {10000, 4096}},
      {"no story.pas", Format::Zip, {{"readme.txt", "x"}, {"pics/a.png", "p"}}, "нет story.pas"},
      {"two stories",
       Format::Zip,
       {{"one/story.pas", kStory}, {"two/story.pas", kStory}},
       "нет story.pas"},
      {"story.pas as a folder",
       Format::Zip,
       {{"story.pas/", "", ::Kind::Folder}, {"story.pas/x", "x"}},
       "нет story.pas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    TempDir dir;
    // Tar.gz archives also get the .zip name, and their path cases must still be refused for the
    // path, so the importer has to read the format from the contents.
    const fs::path archive = dir.path() / "hostile.zip";
    MakeArchive(archive, c.Kind, c.Items);
    // Stories sits two levels down, so a "../" escape would land inside the temp dir, where the
    // listing check would see it.
    const fs::path stories = dir.path() / "sub" / "stories";
    fs::create_directories(stories);
    // false means no replacement of an existing story; the limits come from the case.
    const ArchiveImport result = ImportStoryArchive(archive, stories, false, c.Limits);
    EXPECT_EQ(result.What, ArchiveImport::Outcome::Refused);
    EXPECT_NE(result.Message.find(c.Message), std::string::npos) << result.Message;
    EXPECT_NE(result.Message.find("hostile.zip"), std::string::npos) << result.Message;
    // A partial unpack or a leftover temporary folder would show up as an extra name here.
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"hostile.zip", "sub", "sub/stories"}));
    EXPECT_FALSE(fs::exists("/tmp/storyplayer-outside.txt"));
  }
}

TEST(ImportStoryArchive, RefusesWhatIsNoArchive) {
  TempDir dir;
  const fs::path stories = dir.path() / "stories";
  // Both plain text and an empty file must be refused with the file's name in the message.
  for (const char* bytes : {"just text, not packed", ""}) {
    const std::string file = dir.Write("story.zip", bytes);
    const ArchiveImport result = ImportStoryArchive(file, stories);
    EXPECT_EQ(result.What, ArchiveImport::Outcome::Refused);
    EXPECT_NE(result.Message.find("story.zip"), std::string::npos) << result.Message;
  }
  // The importer may create stories or not, but nothing may be left inside it.
  EXPECT_FALSE(fs::exists(stories) && !fs::is_empty(stories));
  const ArchiveImport missing = ImportStoryArchive(dir.path() / "none.zip", stories);
  EXPECT_EQ(missing.What, ArchiveImport::Outcome::Refused);
}

// First a second import without the replace flag reports Exists and changes nothing. Then a
// replacement that fails on limits leaves the old copy intact. Finally a real replacement swaps in
// the author's files but keeps the reader's save.txt and campaign.txt.
TEST(ImportStoryArchive, ReplacingAStoryKeepsTheReadersProgress) {
  TempDir dir;
  const fs::path stories = dir.path() / "stories";
  const fs::path archive = dir.path() / "tale.zip";
  MakeArchive(archive, Format::Zip, {{"tale/story.pas", kStory}, {"tale/old.png", "1"}});
  ASSERT_EQ(ImportStoryArchive(archive, stories).What, ArchiveImport::Outcome::Imported);
  WriteBytes(stories / "tale" / "save.txt", "reader's page");
  WriteBytes(stories / "tale" / "campaign.txt", "reader's turn");

  // The same path is rewritten with new contents, one of them a save.txt from the author.
  MakeArchive(archive, Format::Zip,
              {{"tale/story.pas", "Page 1 \"New\"\n"},
               {"tale/save.txt", "the author's save"},
               {"tale/new.png", "2"}});
  const ArchiveImport asked = ImportStoryArchive(archive, stories);
  EXPECT_EQ(asked.What, ArchiveImport::Outcome::Exists);
  EXPECT_EQ(asked.Folder, stories / "tale");
  EXPECT_NE(asked.Message.find("уже есть"), std::string::npos) << asked.Message;
  EXPECT_TRUE(fs::exists(stories / "tale" / "old.png"));

  // A replacement that fails leaves the old copy as it was.
  const ArchiveImport failed = ImportStoryArchive(archive, stories, true, {10000, 10});
  EXPECT_EQ(failed.What, ArchiveImport::Outcome::Refused);
  EXPECT_EQ(ReadBytes(stories / "tale" / "story.pas"), kStory);
  EXPECT_EQ(Listing(stories), (std::vector<std::string>{"tale", "tale/campaign.txt", "tale/old.png",
                                                        "tale/save.txt", "tale/story.pas"}));

  // true asks to replace; old.png disappears and new.png arrives, while the archive's save.txt
  // loses to the reader's copy.
  const ArchiveImport replaced = ImportStoryArchive(archive, stories, true);
  ASSERT_EQ(replaced.What, ArchiveImport::Outcome::Imported) << replaced.Message;
  EXPECT_EQ(ReadBytes(stories / "tale" / "story.pas"), "Page 1 \"New\"\n");
  EXPECT_EQ(ReadBytes(stories / "tale" / "save.txt"), "reader's page");
  EXPECT_EQ(ReadBytes(stories / "tale" / "campaign.txt"), "reader's turn");
  EXPECT_EQ(Listing(stories), (std::vector<std::string>{"tale", "tale/campaign.txt", "tale/new.png",
                                                        "tale/save.txt", "tale/story.pas"}));
}

// Names are judged by extension without regard to case. A bare "zip", ".zip" with nothing before
// the dot, a lone ".gz" and a name with no extension are all rejected.
TEST(LooksLikeStoryArchive, TakesArchiveNamesOnly) {
  for (const char* name : {"a.zip", "A.ZIP", "a.7z", "a.tar.gz", "a.tgz", "a.tar.xz"}) {
    EXPECT_TRUE(LooksLikeStoryArchive(name)) << name;
  }
  for (const char* name : {"story.pas", "zip", ".zip", "a.gz", "folder"}) {
    EXPECT_FALSE(LooksLikeStoryArchive(name)) << name;
  }
}

}  // namespace
