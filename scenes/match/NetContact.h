#pragma once
// On the net and its posts: a ball that touches them has hit the net.
#include "engine/core/Component.h"

namespace netkick::scenes {

class NetContact : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace netkick::scenes
