// SPDX-License-Identifier: MIT
#include "player/start/font_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

// Qt's font database reads fontconfig's configuration first, unless it has been read already.
FontConfigWarmUp::FontConfigWarmUp()
    : done_(std::async(std::launch::async, [] { FcInit(); }).share()) {}

// The database's functions are thread-safe: the first call fills it under its lock, and the
// window's thread waits there if it gets to a font first.
FontWarmUp::FontWarmUp(const FontConfigWarmUp& config)
    : done_(std::async(std::launch::async, [read = config.Done()] {
        read.wait();
        QFontDatabase::families();
      })) {}

FontWarmUp::~FontWarmUp() {
  if (done_.valid()) done_.wait();
}
