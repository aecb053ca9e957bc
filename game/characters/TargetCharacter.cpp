/*
 * Scales the outer and inner targets and paints the listed renderers in one colour picked by code;
 * a reference whose Get() yields null is skipped.
 */
#include "game/characters/TargetCharacter.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace {
void SetFlatScale(const engine::Ref<engine::SceneObject>& ring, float size) {
  // Only x and z follow the size; y stays at 0.1, so the ring is equally flat at every size.
  if (engine::SceneObject* o = ring.Get()) o->transform().SetLocalScale(engine::Vector3(size, 0.1f, size));
}
}  // namespace

void TargetCharacter::SetOuterSize(float size) { SetFlatScale(_outerTarget, size); }
void TargetCharacter::InnerSize(float size) { SetFlatScale(_innerTarget, size); }

void TargetCharacter::ChooseColor(int color) {
  switch (color) {
    case kCanAttack: SetColor(_playerCanAttackColor); break;
    case kOutOfRange: SetColor(_playerOutOfRange); break;
    case kMissed: SetColor(_playerMissedColor); break;
    case kCloseRange: SetColor(_playerCloseRange); break;
    default: break;
  }
}

void TargetCharacter::SetColor(engine::Color color) {
  // Kept even when no renderer is left to paint, so currentColor() tells the last colour asked
  // for.
  current_ = color;
  // material() gives each renderer its own copy, so this ring never recolours another.
  for (const auto& r : _targetColors)
    if (engine::MeshRenderer* renderer = r.Get()) renderer->material().color = color;
}
