/*
 * Finds the sound module among candidate folders, loads it once for the whole process and makes
 * devices with its factory function. Candidates lists the set folder if there is one, then the
 * program's folder, then the installed subfolder; the first file that exists and loads is kept in
 * a function-local static and never unloaded. Until one loads, each call searches again and
 * reports every load error, joined, through why. Each call resolves the factory symbol anew and
 * hands the device it makes to the caller.
 */
#include "player/sound_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {

const QString kModuleFile = QStringLiteral("libstoryplayer-sound.so");

QString& ModuleFolder() {
  static QString folder;
  return folder;
}

QStringList Candidates() {
  QStringList folders;
  if (!ModuleFolder().isEmpty()) folders << ModuleFolder();
  const QString program = QCoreApplication::applicationDirPath();
  folders << program;
  // Installed: the program in <prefix>/bin, the module in <prefix>/<libdir>/storyplayer.
  folders << QDir(program).filePath(QStringLiteral("../" STORYPLAYER_MODULE_SUBDIR));
  return folders;
}

}  // namespace

void SetSoundModuleFolder(const QString& folder) {
  ModuleFolder() = folder;
}

std::unique_ptr<SoundDevice> LoadSoundDevice(QString& why) {
  // Loaded once and kept: a device made by it may outlive any one caller.
  static QLibrary* module = nullptr;
  if (module == nullptr) {
    QStringList failures;
    for (const QString& folder : Candidates()) {
      const QString path = QDir::cleanPath(QDir(folder).filePath(kModuleFile));
      if (!QFileInfo::exists(path)) continue;
      auto* library = new QLibrary(path);
      if (library->load()) {
        module = library;
        break;
      }
      failures << library->errorString();
      delete library;
    }
    if (module == nullptr) {
      why = failures.isEmpty() ? QStringLiteral("нет файла %1").arg(kModuleFile)
                               : failures.join("; ");
      return nullptr;
    }
  }
  const auto make = reinterpret_cast<MakeSoundDeviceFunction>(module->resolve(kMakeSoundDevice));
  if (make == nullptr) {
    why = module->errorString();
    return nullptr;
  }
  return std::unique_ptr<SoundDevice>(make());
}
