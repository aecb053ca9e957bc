#pragma once
// Puts coin pick-ups on the designer's spots of the court while a rally runs: one every
// `spawnTime` seconds of rally, at most one per spot. The countdown stops with the rally and
// goes on from where it stood at the next rally's first hit; every point's set-up clears the
// court. The career's very first match has none.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class Camera;
class Canvas;
class SceneObject;
}  // namespace engine
class BallBehaviour;
class CollectableBehaviour;

class CollectablesSpawner : public engine::Component {
 public:
  std::vector<engine::Vector3> positionsToSpawn;  // the spots, by index
  engine::Ref<engine::Camera> coinsCamera;
  engine::Ref<engine::Canvas> coinsCanvas;
  engine::TemplateBuilder powerObjectAnimation;
  engine::Ref<engine::SceneObject> powerBar;
  engine::TemplateBuilder collectable;  // makes a pick-up (a CollectableBehaviour) under no parent
  float spawnTime = 5;
  std::vector<int> positionsAvailable;
  std::map<int, engine::Ref<CollectableBehaviour>> collectablesSpawned;
  float lastSpawnTime = 0;
  float timeRemainingToSpawnWhenDisabled = 0;
  bool shouldSpawn = false;

  bool switchedOff() const { return off_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnCharacterHitBall(engine::Vector2 aim, float intensity);
  void OnBallHitGround(BallBehaviour* ball);
  void OnChangeRound();
  void OnCollectableClicked(int index);

 private:
  void Spawn();
  void ListenForRallyStart(bool on);
  void ListenForRallyEnd(bool on);
  bool hearingHits_ = false, hearingGround_ = false, off_ = false;
};
