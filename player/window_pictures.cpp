#include "player/window_pictures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The raw pictures, placed in the program's read-only data by the assembler, aligned for
// 32-bit pixels. Each has a label at its start and one at its end.
#define STORYPLAYER_EMBED(name, file)                \
  asm(".section .rodata\n"                           \
      ".balign 16\n"                                 \
      ".global storyplayer_" #name                   \
      "\n"                                           \
      "storyplayer_" #name                           \
      ":\n"                                          \
      ".incbin \"" STORYPLAYER_PICTURES_DIR "/" file \
      "\"\n"                                         \
      ".global storyplayer_" #name                   \
      "_end\n"                                       \
      "storyplayer_" #name                           \
      "_end:\n"                                      \
      ".previous\n")

STORYPLAYER_EMBED(frame, "frame.raw");
STORYPLAYER_EMBED(background, "background.raw");

extern "C" {
extern const unsigned char storyplayer_frame[];
extern const unsigned char storyplayer_frame_end[];
extern const unsigned char storyplayer_background[];
extern const unsigned char storyplayer_background_end[];
}

namespace {

constexpr size_t kHeader = 16;

uint32_t Read32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// An image over the data, or a null image when the data is not what the build writes.
QImage FromRaw(const unsigned char* begin, const unsigned char* end) {
  const auto size = static_cast<size_t>(end - begin);
  if (size < kHeader || std::memcmp(begin, "SPIX", 4) != 0) return QImage();
  const uint32_t width = Read32(begin + 4);
  const uint32_t height = Read32(begin + 8);
  const uint32_t line = Read32(begin + 12);
  if (width == 0 || height == 0 || width > 1u << 14 || height > 1u << 14 || line < width * 4 ||
      line % 4 != 0 || uint64_t{line} * height != size - kHeader) {
    return QImage();
  }
  return QImage(begin + kHeader, static_cast<int>(width), static_cast<int>(height),
                static_cast<qsizetype>(line), QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

WindowPictures BuiltInPictures() {
  return WindowPictures{FromRaw(storyplayer_frame, storyplayer_frame_end),
                        FromRaw(storyplayer_background, storyplayer_background_end)};
}
