#pragma once
// Base of the interactive widgets: tracks the pointer over and pressing it, and shows the
// normal, highlighted, pressed and disabled looks on its target graphic, by colour tint (faded
// over real time, so looks still change while the game is paused) or by sprite swap.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint, SpriteSwap };

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;
};

struct SpriteState {
  std::shared_ptr<Sprite> highlighted, pressed, disabled;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Graphic* targetGraphic = nullptr;  // the object's own graphic when left unset
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Own flag and every canvas group above.
  bool IsInteractable() const;
  SelectionState currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  // The sprite the target had before any swap, for widgets that change it themselves.
  std::shared_ptr<Sprite> normalSprite() const { return normalSprite_; }
  void SetNormalSprite(std::shared_ptr<Sprite> s);

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void ApplyState(bool instant);

 private:
  bool interactable_ = true;
  bool pointerInside_ = false, pointerDown_ = false;
  bool applied_ = false;
  SelectionState shown_ = SelectionState::Normal;
  Color tintFrom_{1, 1, 1, 1}, tintTo_{1, 1, 1, 1};
  float fadeLeft_ = 0;
  std::shared_ptr<Sprite> normalSprite_;
  bool normalSpriteKnown_ = false;
  // The groups' answer while active, and what it was given for: asked every frame.
  struct AllowedFor {
    uint64_t groups = ~0ull, parents = 0, components = 0;
    bool operator==(const AllowedFor&) const = default;
  };
  mutable AllowedFor allowedFor_;
  mutable bool allowed_ = true;
};

}  // namespace engine
