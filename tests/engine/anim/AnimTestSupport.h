#pragma once
// Shared pieces of the animator tests: controllers from inline JSON, a model with named nodes,
// and a recorder of the events an animator raises.
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/data/DataReader.h"

namespace netkick::testing {

inline std::shared_ptr<const engine::AnimatorController> ControllerFromText(const std::string& json) {
  return engine::AnimatorController::FromData(engine::DataReader::FromText(json, "test_controller.json"));
}

// An object "model" with children named after `nodes` (all directly under it).
inline engine::SceneObject* MakeModel(const std::vector<std::string>& nodes) {
  engine::SceneObject* root = engine::CreateObject("model");
  for (const auto& n : nodes) engine::CreateObject(n, &root->transform());
  return root;
}

// Records every event the animator raises with the game time of the frame that raised it.
class EventRecorder : public engine::Component {
 public:
  struct Hit {
    std::string name;
    float time;  // the event's clip time
    long long frame;
    int intParameter;
  };
  std::vector<Hit> hits;
  void Listen(engine::Animator* a, const std::vector<std::string>& names) {
    for (const auto& n : names) a->OnEvent(n, engine::AnimationEventHandler::Bind<&EventRecorder::OnEvent>(this), this);
  }
  void OnEvent(const engine::AnimationEvent& e) { hits.push_back({e.name, e.time, engine::Time::frameCount(), e.intParameter}); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.name);
    return out;
  }
};

}  // namespace netkick::testing
