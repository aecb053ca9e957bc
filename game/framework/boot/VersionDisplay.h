#pragma once
// The application's version on screen: "Version 1.2.3" (VersionDisplay) or the bare version
// string (VersionLabel), on a text of their own object unless one is given.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Tarnel {

class VersionDisplay : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;

  void Awake() override;
  bool WantsUpdate() const override { return false; }
};

class VersionLabel : public engine::Component {
 public:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace Tarnel
