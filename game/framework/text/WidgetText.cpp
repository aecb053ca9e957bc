/*
 * Forwards text and colour to a widget on the same object, caching it once found. Writes go
 * through FindWidget and so retry a failed search, while reads use only the cached widget and give
 * an empty text or a default colour without one.
 */
#include "game/framework/text/WidgetText.h"

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"

namespace CustomGenericText {

engine::Text* WidgetText::FindWidget() {
  if (!widget_) {
    widget_ = GetComponent<engine::Text>();
    // Set once on discovery, before any text is written through this class.
    if (widget_) widget_->SetRichText(rich_);
  }
  // The search repeats on each write while the widget is missing, but the warning appears once.
  if (!widget_ && !warned_) {
    warned_ = true;
    engine::Console::Warning("Text display '" + Object().name() + "' has no text widget on its object; nothing is shown");
  }
  return widget_.Get();
}

std::string WidgetText::ReadText() const {
  const engine::Text* w = widget_.Get();
  return w ? w->text() : std::string();
}

void WidgetText::WriteText(std::string text) {
  if (engine::Text* w = FindWidget()) w->SetText(std::move(text));
}

engine::Color WidgetText::ReadColor() const {
  const engine::Text* w = widget_.Get();
  return w ? w->color() : engine::Color();
}

void WidgetText::WriteColor(engine::Color color) {
  if (engine::Text* w = FindWidget()) w->SetColor(color);
}

}  // namespace CustomGenericText
