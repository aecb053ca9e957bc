#pragma once
// A message that pops on a canvas and rises: a copy of the text template appears at a point,
// climbs by riseAmount over the animation and is removed (also by a scene change midway).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class Canvas;
}

class PopText : public engine::Component {
 public:
  engine::TemplateBuilder textTemplate;  // builds an object with a GenericText under the parent
  engine::Ref<engine::Canvas> canvas;
  float riseAmount = 120;  // canvas units

  // Screen position in pixels; empty: this component's own rectangle.
  engine::Routine DoPopText(std::string message, float animationDuration,
                            std::optional<engine::Vector3> initialPosition = std::nullopt);
  engine::SceneObject* current() const { return current_.Get(); }

  bool WantsUpdate() const override { return false; }

 private:
  engine::Ref<engine::SceneObject> current_;
};
