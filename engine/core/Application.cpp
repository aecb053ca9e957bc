/*
 * Holds process-wide application state in file-level variables and answers platform questions,
 * mostly by compile-time choice. Focus and pause notices are passed on to the current engine if
 * there is one. Quit only raises a flag, which stays up until ClearQuit.
 */
#include "engine/core/Application.h"

#include <filesystem>
#include <fstream>

#if defined(__linux__) || defined(__APPLE__)
#include <sys/utsname.h>
#include <unistd.h>
#endif

#include "engine/core/Engine.h"

namespace engine {
namespace {
std::string g_dataPath = ".";
std::string g_assetsPath = NETKICK_DEFAULT_ASSETS_DIR;
bool g_focused = true;
bool g_quit = false;
// Headless until told otherwise, so a sound system created before SetHeadless(false) gets the
// silent back end and keeps it.
bool g_headless = true;
}  // namespace

const std::string& Application::persistentDataPath() { return g_dataPath; }
// Strips trailing slashes, so "/saves//" becomes "/saves", while a lone "/" is left as the root.
void Application::SetPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  g_dataPath = std::move(path);
}
const std::string& Application::assetsPath() { return g_assetsPath; }
void Application::SetAssetsPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  g_assetsPath = std::move(path);
}
std::string Application::version() { return NETKICK_VERSION; }
std::string Application::operatingSystem() {
#if defined(__linux__) || defined(__APPLE__)
  struct utsname u {};
  if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release + " " + u.machine;
#endif
  return platform();
}

uint64_t Application::residentMemoryBytes() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // The second field of statm: resident pages.
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  // The file counts pages: 2500 resident pages of 4096 bytes are 10240000 bytes. A failed read
  // falls through to 0.
  if (statm >> size >> resident) return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
#endif
  return 0;
}

std::string Application::platform() {
#if defined(__ANDROID__)
  // Tested before the Linux fallback because Android builds define __linux__ too.
  return "Android";
#elif defined(__EMSCRIPTEN__)
  return "WebGL";
#elif defined(__APPLE__)
  return "OSX";
#elif defined(_WIN32)
  return "Windows";
#else
  return "Linux";
#endif
}
bool Application::isMobilePlatform() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}
bool Application::isFocused() { return g_focused; }
bool Application::isHeadless() { return g_headless; }
void Application::SetHeadless(bool h) { g_headless = h; }

void Application::NotifyFocus(bool focused) {
  if (g_focused == focused) return;
  // Stored before anyone is told, so a listener that calls isFocused sees the new value. Repeated
  // notices with the same state stop above.
  g_focused = focused;
  focusChanged.Invoke(focused);
  if (Engine::HasCurrent()) Engine::Current().DeliverFocus(focused);
}
void Application::NotifyPause(bool paused) {
  if (Engine::HasCurrent()) Engine::Current().DeliverPause(paused);
}

void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ClearQuit() { g_quit = false; }

bool EnsureDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Asks whether the folder exists instead of using the result of create_directories, which is
  // false when nothing had to be created. The error code keeps both calls from throwing on file
  // system errors.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
