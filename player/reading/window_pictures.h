// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>

#include "player/reading/picture_box.h"

// The reading window's own pictures: its background and the frame around the text and the
// page picture. They are built into the program as ready pixels (converted from
// resources/background.jpg and resources/frame.png by the build), so showing them costs no
// decoding at start-up.
struct WindowPictures {
  QImage Frame;
  // The frame at a half, a third and a quarter of its size, and at the text frame's designed size
  // as its four sides only.
  QList<PictureAtSize> SmallerFrames;
  QImage Background;
};

// The built-in pictures; read-only images over the program's own data.
WindowPictures BuiltInPictures();

// The built-in background's colour at a glance: around a layout smaller than its window, and
// behind the shelf.
inline QColor NightColour() {
  return QColor(0x18, 0x15, 0x2E);
}

// An icon from a PNG among the program's resources, read without asking every picture
// decoder what it is.
QIcon BuiltInIcon(const QString& resource);
