#pragma once
// The standard easing curves, by enum or by name ("OutQuart", "easeInOutCubic", "linear").
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Count
};

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 for every curve (back and elastic
// overshoot in between).
float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);
// Case-insensitive; an optional "ease" prefix is accepted. False for an unknown name.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine
