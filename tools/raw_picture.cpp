// Turns one of the reading window's built-in pictures into the pixels the window paints, so
// the program maps them in with its code instead of decoding a JPEG or PNG at every start.
// Run by the build.
//
//   raw_picture <picture> <out.raw>
//
// The output is a 16-byte header (the letters SPIX, then width, height and bytes per line,
// each a little-endian 32-bit number) followed by the rows in premultiplied ARGB32.

#include <QtGui/QImage>

#include <cstdint>
#include <cstdio>

namespace {

void Put32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: raw_picture <picture> <out.raw>\n");
    return 2;
  }
  const QImage picture =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull()) {
    std::fprintf(stderr, "raw_picture: cannot read %s\n", argv[1]);
    return 1;
  }
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::fwrite("SPIX", 1, 4, out);
  Put32(out, static_cast<uint32_t>(picture.width()));
  Put32(out, static_cast<uint32_t>(picture.height()));
  Put32(out, static_cast<uint32_t>(picture.bytesPerLine()));
  for (int y = 0; y < picture.height(); ++y) {
    std::fwrite(picture.constScanLine(y), 1, static_cast<size_t>(picture.bytesPerLine()), out);
  }
  const bool ok = std::fflush(out) == 0 && !std::ferror(out);
  if (std::fclose(out) != 0 || !ok) {
    std::fprintf(stderr, "raw_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
