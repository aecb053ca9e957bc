#pragma once
// The special meter: counts the user's returns within a rally and turns the count into the
// special state once it passes the threshold. One hit before that, the meter reports that the
// next hit starts it (the user's character shows its aura). Every serve set-up empties it.
//
// The ball counts: each user hit that answers an opponent hit calls AddHit(). The display next
// to the user's character is `holder`, kept at its offset from `player` without turning; its
// fill (0 to 1) is FillAmount(), drawn by `fillImage` when there is one.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/economy/Upgrade.h"
#include "game/match/SpecialMeterLink.h"

namespace engine {
class Image;
}

class SpecialController : public SpecialMeterLink {
 public:
  int hitsToSpecial = 6;
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> holder;
  engine::Ref<engine::Image> fillImage;
  engine::Vector3 originalPosition{0, 0, 0};
  engine::Quaternion originalRotation{1, 0, 0, 0};
  bool specialState = false;  // specialEnable as of this frame
  float currentHits = 0;
  // The special-gain upgrade: each counted hit is worth 1 + this / 100.
  float specialGainIncreasePercentage = 0;

  // Raised when special energy is granted (a special pick-up); the meter's count stays as is.
  static inline engine::Event<> incraseSpecialBar;
  // Raised by the debug tools; the meter's count stays as is.
  static inline engine::Event<> fillSpecialBar;
  // The meter's WillEnableSpecialInNextHit while a meter exists.
  static inline engine::Delegate<bool()> willEnableSpecialInNextHit;

  bool WillEnableSpecialInNextHit() const { return currentHits >= hitsToSpecial; }
  void AddHit() override;
  void ResetHits() override;
  void RemoveHit();
  void UpdateSpecialFill();
  void OnResetMatch();
  // Hears every announcement of the bought upgrades.
  void UpgradeSetup(Upgrade upgrade) { specialGainIncreasePercentage = upgrade.specialGainIncreasePercentage; }
  float FillAmount() const { return fillAmount_; }

  // Serve set-up handlers.
  void OnPutPlayerToServe();
  void PutEnemyToServe();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void EmptyForServe();
  float fillAmount_ = 0;
};
