#pragma once
// A text on screen, whichever widget draws it (plain or rich text), so game code can set texts
// and colours without knowing the widget.
#include <fmt/format.h>

#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace CustomGenericText {

class GenericText : public engine::Component {
 public:
  std::string GetText() const { return ReadText(); }
  void SetText(std::string_view text) { WriteText(std::string(text)); }
  // Any other value is shown in its text form (numbers in their shortest exact form).
  template <class T>
    requires(!std::convertible_to<const T&, std::string_view>)
  void SetText(const T& value) {
    WriteText(fmt::format("{}", value));
  }

  engine::Color GetColor() const { return ReadColor(); }
  void SetColor(engine::Color color) { WriteColor(color); }

 protected:
  virtual std::string ReadText() const = 0;
  virtual void WriteText(std::string text) = 0;
  virtual engine::Color ReadColor() const = 0;
  virtual void WriteColor(engine::Color color) = 0;
};

}  // namespace CustomGenericText
