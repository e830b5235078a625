// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QRect>
#include <QString>

#include "player/settings/reader_settings.h"

class QSettings;
class QToolButton;
class ReadingKeys;
class ReadingMarks;
class SoundOutput;
class StorySession;
class TForm1;

// What the reader adds to the reading window around the story's own layout: the keys (going
// back and the bookmarks among them), the screen reader's names and page announcements, and
// the reader's settings (text speed, text size, sound) with a gear and a sound sign in the
// window's corner.
class ReaderControls : public QObject {
  Q_OBJECT

 public:
  ReaderControls(TForm1& form, StorySession& session, SoundOutput& sound, ReadingMarks& marks);
  ~ReaderControls() override;

  // Where the settings are kept: loaded and applied now, saved at each change. Without a
  // store the settings are the defaults and are not kept.
  void UseStore(std::unique_ptr<QSettings> store);

  const ReaderSettings& Settings() const { return settings_; }
  void Apply(const ReaderSettings& settings);
  void ChangeTextSize(int step);
  void ShowKeys();
  void ShowSettings();
  void ToggleFullScreen();
  // A corner button and Ctrl+Backspace that leave the story for the reader's shelf.
  void OfferShelf(std::function<void()> back);

 signals:
  // The settings changed (also when first loaded).
  void Applied(const ReaderSettings& settings);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PageShown();
  void ApplyTextSize();
  void ApplyChoiceNumbers();
  void ApplySound();
  void ShowSoundSign();
  void PlaceCornerButtons();

  TForm1& form_;
  StorySession& session_;
  SoundOutput& sound_;
  ReaderSettings settings_;
  std::unique_ptr<QSettings> store_;
  std::unique_ptr<ReadingKeys> keys_;
  QToolButton* gear_ = nullptr;
  QToolButton* speaker_ = nullptr;
  QToolButton* shelf_ = nullptr;
  QRect normalGeometry_;     // the window's place before full screen
  bool fullScreen_ = false;  // asked for by the reader, whatever the window manager made of it
  QString playing_;          // the page sound that plays, by the story's name for it
};
