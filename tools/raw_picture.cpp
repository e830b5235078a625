// SPDX-License-Identifier: MIT
// Turns one of the reading window's built-in pictures into the pixels the window paints, so
// the program maps them in with its code instead of decoding a JPEG or PNG at every start.
// Run by the build.
//
//   raw_picture <picture> <out> [--size <width>x<height>] [--opaque] [--sides]
//
// --size scales the picture smoothly first, as the window would at every paint. --opaque keeps
// three bytes a point (for a picture without transparency). --sides writes only the four sides
// around a clear middle, as <out>_top.raw, <out>_bottom.raw, <out>_left.raw and <out>_right.raw:
// a frame drawn at that size needs nothing else. Otherwise the picture goes to <out>.raw.
//
// A file is a 16-byte header (four letters: SPIX for premultiplied ARGB32, SP24 for RGB888;
// then width, height and bytes per line, each a little-endian 32-bit number) and the rows.

#include <QtGui/QImage>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Put32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

bool Write(const QImage& picture, const std::string& file) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) {
    std::perror(file.c_str());
    return false;
  }
  std::fwrite(picture.format() == QImage::Format_RGB888 ? "SP24" : "SPIX", 1, 4, out);
  Put32(out, static_cast<uint32_t>(picture.width()));
  Put32(out, static_cast<uint32_t>(picture.height()));
  Put32(out, static_cast<uint32_t>(picture.bytesPerLine()));
  for (int y = 0; y < picture.height(); ++y) {
    std::fwrite(picture.constScanLine(y), 1, static_cast<size_t>(picture.bytesPerLine()), out);
  }
  const bool ok = std::fflush(out) == 0 && !std::ferror(out);
  if (std::fclose(out) != 0 || !ok) {
    std::fprintf(stderr, "raw_picture: cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}

bool Clear(const QImage& picture, int x, int y) {
  return qAlpha(picture.pixel(x, y)) == 0;
}

// The widest clear run through the middle row and column: the frame's inside. Empty when a
// point inside it is not clear.
QRect ClearMiddle(const QImage& picture) {
  const int cx = picture.width() / 2;
  const int cy = picture.height() / 2;
  if (!Clear(picture, cx, cy)) return {};
  int left = cx, right = cx, top = cy, bottom = cy;
  while (left > 0 && Clear(picture, left - 1, cy)) --left;
  while (right + 1 < picture.width() && Clear(picture, right + 1, cy)) ++right;
  while (top > 0 && Clear(picture, cx, top - 1)) --top;
  while (bottom + 1 < picture.height() && Clear(picture, cx, bottom + 1)) ++bottom;
  const QRect middle(QPoint(left, top), QPoint(right, bottom));
  for (int y = middle.top(); y <= middle.bottom(); ++y) {
    for (int x = middle.left(); x <= middle.right(); ++x) {
      if (!Clear(picture, x, y)) return {};
    }
  }
  return middle;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 0;
  int height = 0;
  bool opaque = false;
  bool sides = false;
  bool usage = argc < 3;
  for (int k = 3; k < argc && !usage; ++k) {
    if (std::strcmp(argv[k], "--opaque") == 0) {
      opaque = true;
    } else if (std::strcmp(argv[k], "--sides") == 0) {
      sides = true;
    } else if (std::strcmp(argv[k], "--size") == 0 && k + 1 < argc) {
      usage = std::sscanf(argv[++k], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0;
    } else {
      usage = true;
    }
  }
  if (usage) {
    std::fprintf(stderr,
                 "usage: raw_picture <picture> <out> [--size <width>x<height>] [--opaque] "
                 "[--sides]\n");
    return 2;
  }
  QImage picture =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull()) {
    std::fprintf(stderr, "raw_picture: cannot read %s\n", argv[1]);
    return 1;
  }
  if (width > 0) {
    picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  const std::string out = argv[2];
  if (!sides) {
    if (opaque) picture = picture.convertToFormat(QImage::Format_RGB888);
    return Write(picture, out + ".raw") ? 0 : 1;
  }
  const QRect middle = ClearMiddle(picture);
  if (middle.isEmpty()) {
    std::fprintf(stderr, "raw_picture: %s has no clear middle\n", argv[1]);
    return 1;
  }
  const int w = picture.width();
  const bool ok =
      Write(picture.copy(0, 0, w, middle.top()), out + "_top.raw") &&
      Write(picture.copy(0, middle.bottom() + 1, w, picture.height() - middle.bottom() - 1),
            out + "_bottom.raw") &&
      Write(picture.copy(0, middle.top(), middle.left(), middle.height()), out + "_left.raw") &&
      Write(picture.copy(middle.right() + 1, middle.top(), w - middle.right() - 1, middle.height()),
            out + "_right.raw");
  return ok ? 0 : 1;
}
