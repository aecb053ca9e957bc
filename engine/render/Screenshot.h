#pragma once
// Screen capture for the game and its debug tools: the frame being rendered is written to a
// PNG (missing folders are created). The result arrives through `taken` at the end of the frame.
#include <string>

#include "engine/core/Delegate.h"

namespace engine {

class Screenshot {
 public:
  // `scale` > 1 renders that many times the screen size off screen (up to 8).
  static void Capture(const std::string& path, int scale = 1);
  // (path, written)
  static Event<const std::string&, bool>& taken();
};

}  // namespace engine
