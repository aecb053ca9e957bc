/*
 * Gathers the settings of an animation through chained setters and later runs its callbacks in the
 * order they were added. Each setter writes into the builder's one config and returns the same
 * builder. Build() hands out a reference to that config, so later setter calls show through it and
 * it lives no longer than the builder.
 */
#include "game/framework/ui/ScriptedAnimationConfig.h"

void ScriptedAnimationConfig::RunCallbacks() const {
  for (auto& cb : callbacks)
    if (cb) cb();
}

using Builder = ScriptedAnimationConfigBuilder;

Builder& Builder::SetIconTemplate(engine::TemplateBuilder icon) {
  config_.iconTemplate = std::move(icon);
  return *this;
}
Builder& Builder::SetTarget(engine::SceneObject* target) {
  config_.target = target;
  return *this;
}
Builder& Builder::SetSourcePosition(engine::Vector3 position) {
  config_.sourcePosition = position;
  return *this;
}
Builder& Builder::SetQuantity(int quantity) {
  config_.quantity = quantity;
  return *this;
}
Builder& Builder::SetDuration(float duration) {
  config_.duration = duration;
  return *this;
}
Builder& Builder::SetType(std::string type) {
  config_.type = std::move(type);
  return *this;
}
Builder& Builder::SetLayer(std::string layerName) {
  config_.layerName = std::move(layerName);
  return *this;
}
Builder& Builder::SetOrderId(int orderId) {
  config_.orderId = orderId;
  return *this;
}
Builder& Builder::SetScale(float scale) {
  config_.scale = scale;
  return *this;
}
Builder& Builder::SetSpread(float spread) {
  config_.spread = spread;
  return *this;
}
Builder& Builder::AddCallback(std::function<void()> callback) {
  config_.callbacks.push_back(std::move(callback));
  return *this;
}

Builder Builder::Copy() const {
  Builder b;
  b.config_ = config_;
  // Taken from a fresh config, so the default stays written in one place: a builder with spread 80
  // gives a copy with 50.
  b.config_.spread = ScriptedAnimationConfig{}.spread;
  return b;
}
