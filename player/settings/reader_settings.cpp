// SPDX-License-Identifier: MIT
#include "player/settings/reader_settings.h"

#include <algorithm>

#include <QSettings>

ReaderSettings ReaderSettings::Load(QSettings& store) {
  ReaderSettings s;
  // Speed is stored as the enum's integer. Any value other than 1 or 2, a missing key included,
  // reads as Story.
  const int speed = store.value("reading/speed", 0).toInt();
  s.Speed = speed == 1 ? TextSpeed::Faster : speed == 2 ? TextSpeed::Instant : TextSpeed::Story;
  // Clamping keeps a hand-edited size usable: 200 reads as 48 and 3 as 10. A missing key gives the
  // designed 19.
  s.TextSize = std::clamp(store.value("reading/textSize", kDesignTextSize).toInt(), kSmallestText,
                          kLargestText);
  s.ChoiceNumbers = store.value("reading/choiceNumbers", true).toBool();
  // SoundSet follows whether the keys exist, not their values, so a saved volume of 50 still
  // counts as set.
  s.SoundSet = store.contains("sound/volume") || store.contains("sound/mute");
  s.Volume = std::clamp(store.value("sound/volume", 50).toInt(), 0, 100);
  s.Mute = store.value("sound/mute", false).toBool();
  s.Watch = store.value("authoring/watch", false).toBool();
  // Anything but "ru" or "en", including the "system" that Save writes, reads as System.
  const QString language = store.value("interface/language").toString();
  s.Language = language == QLatin1String("ru")   ? InterfaceLanguage::Russian
               : language == QLatin1String("en") ? InterfaceLanguage::English
                                                 : InterfaceLanguage::System;
  return s;
}

void ReaderSettings::Save(QSettings& store) const {
  store.setValue("reading/speed", static_cast<int>(Speed));
  store.setValue("reading/textSize", TextSize);
  store.setValue("reading/choiceNumbers", ChoiceNumbers);
  // The sound keys are written only once set, which keeps Load's SoundSet false until the reader
  // changes the sound.
  if (SoundSet) {
    store.setValue("sound/volume", Volume);
    store.setValue("sound/mute", Mute);
  }
  store.setValue("authoring/watch", Watch);
  store.setValue("interface/language", Language == InterfaceLanguage::Russian   ? "ru"
                                       : Language == InterfaceLanguage::English ? "en"
                                                                                : "system");
  store.sync();
}
