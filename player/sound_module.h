#pragma once

#include <memory>

#include <QString>

#include "player/sound_device.h"

// Loads the sound module and makes its device: from the folder set below, else next to the
// program (a build tree), else from the installed library folder. Null when none loads;
// why then says what went wrong.
std::unique_ptr<SoundDevice> LoadSoundDevice(QString& why);

// Where the module is looked for first (the tests' build folder); empty: the usual places.
void SetSoundModuleFolder(const QString& folder);
