// SPDX-License-Identifier: MIT
#include "player/reading/window_pictures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QImageReader>
#include <QPixmap>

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

// Declares the labels too.
#define STORYPLAYER_PICTURE(name)                      \
  STORYPLAYER_EMBED(name, #name ".raw");               \
  extern "C" const unsigned char storyplayer_##name[]; \
  extern "C" const unsigned char storyplayer_##name##_end[]

// Each line embeds one raw file named after the picture and declares its start and end labels.
// STORYPLAYER_RAW uses the same name to rebuild the image, so the two must agree.
STORYPLAYER_PICTURE(background);
STORYPLAYER_PICTURE(frame);
STORYPLAYER_PICTURE(frame_half);
STORYPLAYER_PICTURE(frame_third);
STORYPLAYER_PICTURE(frame_quarter);
STORYPLAYER_PICTURE(frame_text_top);
STORYPLAYER_PICTURE(frame_text_bottom);
STORYPLAYER_PICTURE(frame_text_left);
STORYPLAYER_PICTURE(frame_text_right);

#define STORYPLAYER_RAW(name) FromRaw(storyplayer_##name, storyplayer_##name##_end)

namespace {

// The header is 16 bytes: a four-byte tag, then the width, the height and the bytes per row, each
// a 32-bit little-endian number.
constexpr size_t kHeader = 16;

// Builds the number least significant byte first, so the result is the same on any host; the bytes
// 00 04 00 00 give 1024.
uint32_t Read32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// An image over the data, or a null image when the data is not what the build writes.
QImage FromRaw(const unsigned char* begin, const unsigned char* end) {
  const auto size = static_cast<size_t>(end - begin);
  if (size < kHeader) return QImage();
  // The tag chooses the pixel layout: SP24 is three bytes per pixel with no alpha, SPIX is four
  // with premultiplied alpha, and any other tag gives a null image.
  const bool opaque = std::memcmp(begin, "SP24", 4) == 0;
  if (!opaque && std::memcmp(begin, "SPIX", 4) != 0) return QImage();
  const uint32_t depth = opaque ? 3 : 4;
  const uint32_t width = Read32(begin + 4);
  const uint32_t height = Read32(begin + 8);
  const uint32_t line = Read32(begin + 12);
  // Sides are capped at 16384, so the casts to int and width * depth cannot overflow. Rows must be
  // 4-byte aligned and wide enough, and the data must be exactly height rows, compared in 64 bits.
  // A 100 x 50 opaque picture passes with a row of 300 and 15000 bytes after the header.
  if (width == 0 || height == 0 || width > 1u << 14 || height > 1u << 14 || line < width * depth ||
      line % 4 != 0 || uint64_t{line} * height != size - kHeader) {
    return QImage();
  }
  // The image reads the pixels in place without copying them; they sit in the program's data for
  // the whole run.
  return QImage(begin + kHeader, static_cast<int>(width), static_cast<int>(height),
                static_cast<qsizetype>(line),
                opaque ? QImage::Format_RGB888 : QImage::Format_ARGB32_Premultiplied);
}

// A picture made at one size, if it was.
void AddWhole(QList<PictureAtSize>& sizes, const QImage& picture) {
  // A picture that failed its checks is skipped, so the list can hold fewer frames than were built
  // in.
  if (!picture.isNull()) sizes.append(PictureAtSize{picture.size(), {{QPoint(0, 0), picture}}});
}

// A frame at one size from its four sides around a clear middle, if they are whole.
void AddSides(QList<PictureAtSize>& sizes, const QImage& top, const QImage& bottom,
              const QImage& left, const QImage& right) {
  // The pieces must line up: top and bottom of one width, left and right of one height, and the
  // two sides together narrower than the top, so a clear middle is left.
  if (top.isNull() || bottom.isNull() || left.isNull() || right.isNull() ||
      bottom.width() != top.width() || right.height() != left.height() ||
      left.width() + right.width() >= top.width()) {
    return;
  }
  const int width = top.width();
  // The sides stack between top and bottom. With a 200 x 10 top, 8 x 50 sides and a 200 x 12
  // bottom, the frame is 200 x 72, with the bottom at y 60 and the right side at x 192.
  const int height = top.height() + left.height() + bottom.height();
  sizes.append(PictureAtSize{QSize(width, height),
                             {{QPoint(0, 0), top},
                              {QPoint(0, height - bottom.height()), bottom},
                              {QPoint(0, top.height()), left},
                              {QPoint(width - right.width(), top.height()), right}}});
}

}  // namespace

WindowPictures BuiltInPictures() {
  WindowPictures pictures{STORYPLAYER_RAW(frame), {}, STORYPLAYER_RAW(background)};
  AddWhole(pictures.SmallerFrames, STORYPLAYER_RAW(frame_half));
  AddWhole(pictures.SmallerFrames, STORYPLAYER_RAW(frame_third));
  AddWhole(pictures.SmallerFrames, STORYPLAYER_RAW(frame_quarter));
  AddSides(pictures.SmallerFrames, STORYPLAYER_RAW(frame_text_top),
           STORYPLAYER_RAW(frame_text_bottom), STORYPLAYER_RAW(frame_text_left),
           STORYPLAYER_RAW(frame_text_right));
  return pictures;
}

QIcon BuiltInIcon(const QString& resource) {
  QImageReader reader(resource, "png");
  // Auto-detection is off, so only the PNG reader is tried; a failed read gives a null image.
  reader.setAutoDetectImageFormat(false);
  return QIcon(QPixmap::fromImage(reader.read()));
}
