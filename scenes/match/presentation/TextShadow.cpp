/*
 * Keeps a shadow text in step with a label by following both the label and its own text, and
 * copying wording and visibility in Sync whenever either reports a change.
 */
#include "scenes/match/presentation/TextShadow.h"

#include "engine/ui/Text.h"

namespace netkick::scenes {

void TextShadow::Follow(engine::Text* label) {
  Unfollow();
  source_ = label;
  own_ = GetComponent<engine::Text>();
  if (label) label->AddFollower(this);
  // When the label is the shadow's own text, it is registered just once.
  if (engine::Text* own = own_.Get(); own && own != label) own->AddFollower(this);
  Sync();
}

void TextShadow::Unfollow() {
  if (engine::Text* from = source_.Get()) from->RemoveFollower(this);
  if (engine::Text* own = own_.Get()) own->RemoveFollower(this);
  source_ = nullptr;
  own_ = nullptr;
}

// The followed texts were given a raw pointer to this object, so it must withdraw before it goes.
TextShadow::~TextShadow() { Unfollow(); }

void TextShadow::SetOpacity(float opacity) {
  opacity_ = opacity;
  Sync();
}

void TextShadow::OnFollowedChanged(engine::Graphic&) { Sync(); }

void TextShadow::Sync() {
  engine::Text* from = source_.Get();
  engine::Text* own = own_.Get();
  if (!from || !own) return;
  // Written only on a difference, since the shadow follows its own text and a repeated write could
  // trigger Sync again.
  if (own->text() != from->text()) own->SetText(from->text());
  // A label switched off takes its shadow with it.
  float shown = from->Object().activeInHierarchy() && from->enabled() ? 1.0f : 0.0f;
  // An opacity of 0.5 on a label with alpha 0.8 gives 0.4.
  own->SetColor(engine::Color(0, 0, 0, opacity_ * from->color().a * shown));
}

}  // namespace netkick::scenes
