/*
 * Turns a key press into a capture: Update watches the key, and TakeScreenshot builds a path from
 * the local time, hands it to the capture and returns it.
 */
#include "game/framework/debug/ScreenshotHandler.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "engine/render/Screenshot.h"

// Milliseconds keep captures within one second apart; two in the same millisecond would share a
// path.
std::string ScreenshotHandler::FileName(const std::string& dataFolder, const LocalTime& t) {
  return dataFolder + "/Screenshots/" + "Screenshot" + fmt::format("-{}.{}.{}", t.day, t.month, t.year) +
         fmt::format("-{}.{}.{}.{}", t.hour, t.minute, t.second, t.millisecond) + ".png";
}

// Reads the clock once, so the calendar fields and the milliseconds describe the same instant. In
// std::tm months count from 0 and years from 1900, hence the two additions.
ScreenshotHandler::LocalTime ScreenshotHandler::Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, ms};
}

void ScreenshotHandler::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) TakeScreenshot();
}

std::string ScreenshotHandler::TakeScreenshot() {
  std::string path = FileName(engine::Application::persistentDataPath(), Now());
  engine::Screenshot::Capture(path, _screenshotScale);
  engine::Console::Log(fmt::format("{0} Taken!", path));
  return path;
}
