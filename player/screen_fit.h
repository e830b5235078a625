#pragma once

class QWidget;

// A window that would reach past the available area of its screen (a 1024 x 768 screen, a
// story asking for a large window) is moved so that all of it shows, its top left corner
// first; the story's pixel layout inside stays as it is.
void PlaceOnScreen(QWidget& window);
