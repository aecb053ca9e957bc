#pragma once
// The match scene's one reader of touches: presses start the drag shot, releases become swipes,
// short taps become court points. Its static events are how other components talk to it.
//
// One pointer is read: touch 0, or the mouse (primary button) while no touch is down. Positions
// are divided by the screen width on both axes, so a swipe of length 1 is one screen width.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/match/GlobalManager.h"

namespace engine {
class Camera;
class Image;
class LineRenderer;
}  // namespace engine
class BallBehaviour;
class SpecialMeterLink;

class InputManager : public engine::Component {
 public:
  static inline engine::Event<engine::Vector2, float> onSwipe;
  static inline engine::Event<engine::Vector3> onClick;
  static inline engine::Event<bool> setEnable;
  // "End the press" is the hub's request, which this input answers.
  static inline engine::Delegate<bool()>& forceInputEnd = GlobalManager::forceInputEnd;
  static inline engine::Event<bool> onSetEnable;

  // Raises setEnable when someone listens.
  static void RaiseSetEnable(bool enabled) {
    if (setEnable.HasSubscribers()) setEnable.Invoke(enabled);
  }
  static bool RaiseForceInputEnd() { return GlobalManager::RaiseForceInputEnd(); }

  static constexpr float kTapSeconds = 0.2f;
  static constexpr float kFirstDeadZone = 0.1f;
  static constexpr float kMovedDeadZone = 0.05f;
  // A lifted finger ends the press at once only while the user's character is this close to the ball.
  static constexpr float kLiftReach = 3.75f;

  bool pressed = false;
  float inputPressedTime = 0;
  bool canShoot = false;
  engine::Ref<engine::Camera> mainCamera;
  std::string lineRendererPrefab;  // template of the swipe line the tutorial draws
  engine::Ref<engine::LineRenderer> lineRenderer;
  float deadZone = kFirstDeadZone;
  engine::Color initialColor{1, 1, 1, 0.8f};
  engine::Color endColor{1, 1, 1, 0};
  bool swipeActive = false;
  engine::Vector2 inputStartPosition{0, 0};
  engine::Vector2 inputCurrentPosition{0, 0};
  engine::Vector2 inputStartPositionRaw{0, 0};
  float inputStartTime = 0, inputEndTime = 0;
  engine::Ref<engine::Image> fillImage;
  bool inputStarted = false, moved = false, ended = false, started = false;
  engine::Ref<SpecialMeterLink> bar;
  // Set when a round transition has ended; kept for the screens, the input itself does not read it.
  bool transitionFinished = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetActive(bool enabled);
  void ActiveSwipe() { swipeActive = true; }
  void DeactivateSwipe() { swipeActive = false; }
  void SetSwipeActive(bool active) { swipeActive = active; }
  // Ends the running press now, as a release at the latest pointer position; true if a shot went.
  bool ForceInputEnd();

  void InputStart(engine::Vector2 point);
  void InputMove(engine::Vector2 point);
  bool InputEnd(engine::Vector2 point);

  // A point in pixels over the screen width (both axes); a screen of no width leaves it as it is.
  static engine::Vector2 Normalise(engine::Vector2 point, int screenWidth);
  // The swipe turned for a camera yawed by `yawDegrees` (0..360).
  static engine::Vector2 RotateForCamera(engine::Vector2 swipe, float yawDegrees);
  // Where the ray through `point` meets the ground plane; false when it never does.
  static bool CourtPoint(const engine::Camera& camera, engine::Vector2 point, engine::Vector3& ground);

 private:
  void ReadPointer(engine::Vector2& point);
  // The pointer of this frame in the drag's reference pixels, and whether it is down.
  static engine::Vector2 PointerReference();
  static bool PointerDown();
  void UpdateFillBar(float dt);
  static bool PlayLive();
  BallBehaviour* Ball() const;
  engine::Camera* Camera() const;
};
