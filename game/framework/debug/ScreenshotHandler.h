#pragma once
// The screenshot key: "1" writes the screen to a PNG under "Screenshots" in the data folder, named
// after the local time it was taken.
#include <string>

#include "engine/core/Component.h"

class ScreenshotHandler : public engine::Component {
 public:
  struct LocalTime {
    int day, month, year, hour, minute, second, millisecond;
  };
  int _screenshotScale = 1;
  float _timeScale = 1;  // kept with the handler's settings; the capture does not use it

  // folder + "/Screenshots/Screenshot-D.M.YYYY-h.m.s.ms.png", numbers without leading zeros.
  static std::string FileName(const std::string& dataFolder, const LocalTime& when);
  static LocalTime Now();

  void Update() override;
  // The capture's path.
  std::string TakeScreenshot();
};
