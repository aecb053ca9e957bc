#pragma once
// The game's pressable look: while pressed, the button's child graphics darken (saturation and
// value capped by darknessFactor) and the button sinks a little; released, both come back. A
// disabled button keeps the pressed look and ignores the pointer.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "game/framework/ui/UIPositions.h"

namespace engine {
class Graphic;
class Selectable;
}  // namespace engine

class CustomButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
 public:
  bool shouldMoveDown = true;
  bool shouldSpawnEventTrigger = true;
  float darknessFactor = 0.5f;
  engine::Selectable* button = nullptr;  // found on the object on first use

  void OnEnable() override;
  void Update() override;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

  void Enable();
  void Disable();
  void SetEnableState(bool enabled);
  bool IsActive() const { return interactable; }
  void DisableButton();
  void FadeEffect(bool fadeOut);
  void ResetButtonPosition();
  float GetTimePressed() const { return timePressed; }

  bool isPressed() const { return pressed; }
  bool isOver() const { return over; }
  bool isPressedEffect() const { return pressedEffect; }
  bool isInitialized() const { return initizalized; }

 protected:
  virtual void GetInformations();
  virtual void PressEffect();
  virtual void ReleaseEffect();
  engine::Selectable* Control();
  bool ControlInteractable();

  engine::Vector3 originalPosition{0, 0, 0};
  bool pressed = false, over = false, interactable = true;
  float timePressed = 0;
  float height = 0;
  bool pressedEffect = false;
  bool initizalized = false;
  std::map<uint64_t, engine::Color> originalColors;  // by graphic instance id

 private:
  engine::Routine Measure();
  std::vector<engine::Graphic*> ChildGraphics(bool includeOwn) const;
};
