#include "player/font_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

// The font database's functions are thread-safe: the first call reads the fonts under its
// lock, and the window's thread waits there if it gets to a font first.
FontWarmUp::FontWarmUp()
    : done_(std::async(std::launch::async, [] { QFontDatabase::families(); })) {}

FontWarmUp::~FontWarmUp() {
  if (done_.valid()) done_.wait();
}
