/*
 * Both components write the version once, at start-up, and do nothing without a text;
 * VersionDisplay searches its own object just when _text is empty.
 */
#include "game/framework/boot/VersionDisplay.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Tarnel {

void VersionDisplay::Awake() {
  if (!_text) _text = Object().GetComponent<engine::Text>();
  if (_text) _text->SetText("Version " + engine::Application::version());
}

void VersionLabel::Start() {
  if (auto* text = Object().GetComponent<engine::Text>()) text->SetText(engine::Application::version());
}

}  // namespace Tarnel
