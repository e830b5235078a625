#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// An image box: shows a picture at its own size from the top left corner, cut to the box,
// or stretched over the whole box. Transparent where the picture is; clickable.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  // Loads a BMP, JPEG or PNG file, relative to the working directory. A file that cannot be
  // read is a StoryError naming it, and the box keeps its picture.
  void Load(const QString& file);
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

  void SetStretch(bool on);
  bool Stretch() const { return stretch_; }
  // A picture at its own size is drawn this much smaller in a window scaled to fit.
  void SetScale(double scale);
  double Scale() const { return scale_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  bool stretch_ = false;
  bool pressed_ = false;
  double scale_ = 1;
};
