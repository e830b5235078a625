#include "player/window_pictures.h"

#include <QString>

WindowPictures::WindowPictures()
    : images_(std::async(std::launch::async, [] {
        return Images{QImage(QStringLiteral(":/frame.png")),
                      QImage(QStringLiteral(":/background.jpg"))};
      })) {}

WindowPictures::Images WindowPictures::Take() {
  return images_.get();
}
