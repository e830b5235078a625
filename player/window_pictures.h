#pragma once

#include <future>

#include <QImage>

// The reading window's own pictures: its background and the frame around the text and the
// page picture. Decoding them takes about as long as building all the window's widgets, so
// it runs on a worker thread meanwhile and the first page shows sooner.
class WindowPictures {
 public:
  struct Images {
    QImage Frame;
    QImage Background;
  };

  // Starts decoding.
  WindowPictures();
  // Waits for the pictures; call once.
  Images Take();

 private:
  std::future<Images> images_;
};
