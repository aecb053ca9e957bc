#pragma once
// The match camera's hit log: one line per user hit, for reading a rally back from the log.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraController : public engine::Component {
 public:
  static constexpr const char* kHitLine = "Camera: OnPlayerHitBall";

  void Awake() override;
  bool WantsUpdate() const override { return false; }
  void OnPlayerHitBall(engine::Vector2 positionInCourt, float intensity);
};
