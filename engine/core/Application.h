#pragma once
// The running application: data folders, version, platform, focus and quitting.
#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"

namespace engine {

class Application {
 public:
  // Folder for saves and logs (SDL's preference path, or --data-dir). Always ends without '/'.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // Folder holding the game's designer data, fonts, sounds.
  static const std::string& assetsPath();
  static void SetAssetsPath(std::string path);
  static std::string version();
  static std::string platform();  // "Linux", "Android", ...
  // The operating system's own description ("Linux 6.1.0-13-amd64 x86_64"), for diagnostics.
  static std::string operatingSystem();
  // The process's resident memory in bytes; 0 where the platform does not tell.
  static uint64_t residentMemoryBytes();
  static bool isFocused();
  static bool isMobilePlatform();
  static bool isHeadless();
  static void SetHeadless(bool h);

  // Called by the platform layer; tells every component through OnApplicationFocus.
  static void NotifyFocus(bool focused);
  static void NotifyPause(bool paused);
  static inline Event<bool> focusChanged;

  static void Quit();
  static bool quitRequested();
  static void ClearQuit();
};

// Creates a folder and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);

}  // namespace engine
