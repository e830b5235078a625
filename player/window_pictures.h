#pragma once

#include <QImage>

// The reading window's own pictures: its background and the frame around the text and the
// page picture. They are built into the program as ready pixels (converted from
// resources/background.jpg and resources/frame.png by the build), so showing them costs no
// decoding at start-up.
struct WindowPictures {
  QImage Frame;
  QImage Background;
};

// The built-in pictures; read-only images over the program's own data.
WindowPictures BuiltInPictures();
