// SPDX-License-Identifier: MIT
#pragma once

// The reading window's components as a test sees them: found by their designed object names.

#include <array>

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include "player/reading/click_label.h"
#include "player/reading/picture_box.h"
#include "player/reading/text_box.h"
#include "player/sound/volume_bar.h"
#include "widget_support.h"

struct ReadingWindow {
  explicit ReadingWindow(const QWidget* form)
      : Image1(Own<PictureBox>(form, "Image1")),
        Image2(Own<PictureBox>(form, "Image2")),
        Image3(Own<PictureBox>(form, "Image3")),
        Image4(Own<PictureBox>(form, "Image4")),
        Labels{Own<ClickLabel>(form, "Label1"), Own<ClickLabel>(form, "Label2"),
               Own<ClickLabel>(form, "Label3"), Own<ClickLabel>(form, "Label4"),
               Own<ClickLabel>(form, "Label5"), Own<ClickLabel>(form, "Label6")},
        Edit1(Own<QLineEdit>(form, "Edit1")),
        Memo1(Own<TextBox>(form, "Memo1")),
        Button6(Own<QPushButton>(form, "Button6")),
        Edit2(Own<QLineEdit>(form, "Edit2")),
        BitBtn1(Own<QPushButton>(form, "BitBtn1")),
        TrackBar1(Own<VolumeBar>(form, "TrackBar1")),
        Timer1(Own<QTimer>(form, "Timer1")) {}

  PictureBox* Image1;                 // page picture
  PictureBox* Image2;                 // background
  PictureBox* Image3;                 // text frame
  PictureBox* Image4;                 // picture frame
  std::array<ClickLabel*, 6> Labels;  // Label1 .. Label5 the choices, Label6 the restart
  QLineEdit* Edit1;                   // hidden, holds the page title
  TextBox* Memo1;
  QPushButton* Button6;  // test panel
  QLineEdit* Edit2;      // test panel
  QPushButton* BitBtn1;  // full-screen close button
  VolumeBar* TrackBar1;
  QTimer* Timer1;  // the typewriter

 private:
  // The window's own: the battle and map windows, its children, reuse names like Label1.
  template <class T>
  static T* Own(const QWidget* form, const char* name) {
    return Child<T>(form, QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  }
};
