#pragma once
// What a coin flight needs: the icon template, where from, where to and how. The builder's
// setters return the builder so a call site reads as one sentence.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

struct ScriptedAnimationConfig {
  engine::TemplateBuilder iconTemplate;  // builds one icon under the given parent
  engine::Ref<engine::SceneObject> target;
  engine::Vector3 sourcePosition{0, 0, 0};  // screen pixels
  int quantity = 1;
  float duration = 1;
  std::string type;
  std::string layerName = "AboveAll";
  int orderId = 30;
  float scale = 1.0f / 3.0f;
  float spread = 50;
  std::vector<std::function<void()>> callbacks;

  void RunCallbacks() const;
};

class ScriptedAnimationConfigBuilder {
 public:
  ScriptedAnimationConfigBuilder& SetIconTemplate(engine::TemplateBuilder icon);
  ScriptedAnimationConfigBuilder& SetTarget(engine::SceneObject* target);
  ScriptedAnimationConfigBuilder& SetSourcePosition(engine::Vector3 position);
  ScriptedAnimationConfigBuilder& SetQuantity(int quantity);
  ScriptedAnimationConfigBuilder& SetDuration(float duration);
  ScriptedAnimationConfigBuilder& SetType(std::string type);
  ScriptedAnimationConfigBuilder& SetLayer(std::string layerName);
  ScriptedAnimationConfigBuilder& SetOrderId(int orderId);
  ScriptedAnimationConfigBuilder& SetScale(float scale);
  ScriptedAnimationConfigBuilder& SetSpread(float spread);
  ScriptedAnimationConfigBuilder& AddCallback(std::function<void()> callback);
  // Everything but the spread, which goes back to its default.
  ScriptedAnimationConfigBuilder Copy() const;
  const ScriptedAnimationConfig& Build() const { return config_; }

 private:
  ScriptedAnimationConfig config_;
};
