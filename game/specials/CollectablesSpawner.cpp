/*
 * Times and places pick-ups during rallies. A spot's index moves from positionsAvailable to
 * collectablesSpawned when a pick-up is made, and back when it reports itself collected or a serve
 * set-up clears the court. The first hit of a rally starts the clock and stops listening for hits;
 * the ball's landing stops the clock, stores the time left and listens for hits again.
 */
#include "game/specials/CollectablesSpawner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/match/GlobalManager.h"
#include "game/specials/CollectableBehaviour.h"

namespace {
using Self = CollectablesSpawner;
using Hit = engine::Delegate<void(engine::Vector2, float)>;
using Ground = engine::Delegate<void(BallBehaviour*)>;
using D0 = engine::Delegate<void()>;
}  // namespace

void CollectablesSpawner::Awake() {
  positionsAvailable.clear();
  for (int i = 0; i < static_cast<int>(positionsToSpawn.size()); ++i) positionsAvailable.push_back(i);
  collectablesSpawned.clear();
  ListenForRallyStart(true);
  ListenForRallyEnd(true);
  GlobalManager::putEnemyToServe.Insert(D0::Bind<&Self::OnChangeRound>(this), this, 0);
  GlobalManager::putPlayerToServe.Insert(D0::Bind<&Self::OnChangeRound>(this), this, 0);
  shouldSpawn = false;
  // From the default 0 this gives a full wait of 5 s, so the first pick-up comes 5 s after the
  // first hit.
  timeRemainingToSpawnWhenDisabled += spawnTime;
}

// The career's first match teaches the game: nothing to pick up there.
void CollectablesSpawner::Start() {
  if (GlobalManager::CurrentTournament() == 0 && GlobalManager::CurrentStage() == 0) {
    off_ = true;
    shouldSpawn = false;
    ListenForRallyStart(false);
    ListenForRallyEnd(false);
    // Takes back what Awake added.
    timeRemainingToSpawnWhenDisabled -= spawnTime;
  }
}

void CollectablesSpawner::OnDestroy() {
  ListenForRallyStart(false);
  ListenForRallyEnd(false);
  GlobalManager::putEnemyToServe.Remove(D0::Bind<&Self::OnChangeRound>(this));
  GlobalManager::putPlayerToServe.Remove(D0::Bind<&Self::OnChangeRound>(this));
}

void CollectablesSpawner::ListenForRallyStart(bool on) {
  // The flag keeps the handlers from being added twice or removed when they are not there.
  if (on == hearingHits_) return;
  hearingHits_ = on;
  if (on) {
    GlobalManager::onPlayerHitBall.Insert(Hit::Bind<&Self::OnCharacterHitBall>(this), this, 0);
    GlobalManager::onEnemyHitBall += Hit::Bind<&Self::OnCharacterHitBall>(this);
  } else {
    GlobalManager::onPlayerHitBall.Remove(Hit::Bind<&Self::OnCharacterHitBall>(this));
    GlobalManager::onEnemyHitBall -= Hit::Bind<&Self::OnCharacterHitBall>(this);
  }
}

void CollectablesSpawner::ListenForRallyEnd(bool on) {
  if (on == hearingGround_) return;
  hearingGround_ = on;
  if (on)
    GlobalManager::onBallHitGround += Ground::Bind<&Self::OnBallHitGround>(this);
  else
    GlobalManager::onBallHitGround -= Ground::Bind<&Self::OnBallHitGround>(this);
}

// The rally's first hit: the countdown goes on from where the last rally left it.
void CollectablesSpawner::OnCharacterHitBall(engine::Vector2, float) {
  if (off_) return;
  shouldSpawn = true;
  // Back-dates the last spawn: with a spawnTime of 5 and 2 s left it becomes now - 3, so Update
  // spawns in 2 s.
  lastSpawnTime = engine::Time::time() - (spawnTime - timeRemainingToSpawnWhenDisabled);
  // Later hits of the same rally must not set the clock back.
  ListenForRallyStart(false);
}

void CollectablesSpawner::OnBallHitGround(BallBehaviour*) {
  // Further bounces after the rally's end are ignored; they would overwrite the stored time with a
  // smaller one.
  if (off_ || !shouldSpawn) return;
  shouldSpawn = false;
  // A spawn at 10 s and a landing at 13 s leave 2 s. With all spots taken the result can be
  // negative, and a spawn is then due as soon as the next rally starts and a spot is free.
  timeRemainingToSpawnWhenDisabled = lastSpawnTime + spawnTime - engine::Time::time();
  ListenForRallyStart(true);
}

void CollectablesSpawner::Update() {
  if (shouldSpawn && engine::Time::time() > lastSpawnTime + spawnTime && !positionsAvailable.empty()) Spawn();
}

void CollectablesSpawner::Spawn() {
  // Set before the attempt, so a failed one also waits a full spawnTime instead of being retried
  // next frame.
  lastSpawnTime = engine::Time::time();
  // Relies on Update's check that a spot is free; with an empty list the upper bound would be -1.
  const int pick = engine::Random::Range(0, static_cast<int>(positionsAvailable.size()) - 1);
  const int index = positionsAvailable[static_cast<size_t>(pick)];
  positionsAvailable.erase(positionsAvailable.begin() + pick);
  engine::SceneObject* made = collectable ? collectable(nullptr) : nullptr;
  CollectableBehaviour* c = made ? made->GetComponent<CollectableBehaviour>() : nullptr;
  if (!c) {
    // No pick-up was made, so the spot goes back on the list.
    positionsAvailable.push_back(index);
    if (made) engine::Destroy(made);
    return;
  }
  c->Setup(engine::Delegate<void(int)>::Bind<&Self::OnCollectableClicked>(this), index, CollectableTypes::coins,
           coinsCamera.Get(), coinsCanvas.Get(), powerObjectAnimation, powerBar.Get());
  made->transform().SetPosition(positionsToSpawn[static_cast<size_t>(index)]);
  collectablesSpawned[index] = c;
}

void CollectablesSpawner::OnChangeRound() {
  std::map<int, engine::Ref<CollectableBehaviour>> on;
  // Emptied before anything is cleared, so a late report finds no entry and cannot free a spot
  // twice.
  on.swap(collectablesSpawned);
  for (auto& [index, c] : on) {
    // Keeps an index from being listed twice, which could put two pick-ups on one spot.
    if (std::find(positionsAvailable.begin(), positionsAvailable.end(), index) == positionsAvailable.end())
      positionsAvailable.push_back(index);
    if (CollectableBehaviour* live = c.Get()) {
      // Cut off first: a pick-up still in its collect animation must not report a spot that is
      // already given back.
      live->onClickedListener = {};
      live->Clear();
    }
  }
}

void CollectablesSpawner::OnCollectableClicked(int index) {
  if (!collectablesSpawned.erase(index)) return;  // already given back by a point's set-up
  positionsAvailable.push_back(index);
}
