// SPDX-License-Identifier: MIT
#pragma once

class QSettings;

// The reader's own settings, kept per user (never in a story folder): how fast page text
// appears, how large it is, whether choices show their key numbers, the sound and the
// interface's language.
enum class TextSpeed { Story, Faster, Instant };
// The interface's language; a new choice applies from the next start.
enum class InterfaceLanguage { System, Russian, English };

struct ReaderSettings {
  static constexpr int kDesignTextSize = 19;  // the page text box's designed pixel size
  static constexpr int kSmallestText = 10;
  static constexpr int kLargestText = 48;

  TextSpeed Speed = TextSpeed::Story;
  int TextSize = kDesignTextSize;
  int Volume = 50;  // 0..100, as the full-screen volume bar
  bool Mute = false;
  // Whether the reader ever set the sound: until then the player leaves the device's volume
  // alone, as it always did.
  bool SoundSet = false;
  // For authors: the window follows the story's files and compiles it anew after each edit
  // (only in a story folder the reader may write to).
  bool Watch = false;
  // The key number before each choice («1. …»).
  bool ChoiceNumbers = true;
  InterfaceLanguage Language = InterfaceLanguage::System;

  // Values out of range in the file are brought back into range.
  static ReaderSettings Load(QSettings& store);
  void Save(QSettings& store) const;
};
