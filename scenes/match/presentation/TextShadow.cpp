#include "scenes/match/presentation/TextShadow.h"

#include "engine/ui/Text.h"

namespace netkick::scenes {

void TextShadow::LateUpdate() {
  engine::Text* from = source.Get();
  engine::Text* own = own_.Get();
  if (!own) own_ = own = GetComponent<engine::Text>();
  if (!from || !own) return;
  if (from->textStamp() != sourceStamp_ || own->textStamp() != ownStamp_) {
    if (own->text() != from->text()) own->SetText(from->text());
    sourceStamp_ = from->textStamp();
    ownStamp_ = own->textStamp();
  }
  // A label switched off takes its shadow with it.
  float shown = from->Object().activeInHierarchy() && from->enabled() ? 1.0f : 0.0f;
  engine::Color c(0, 0, 0, opacity * from->color().a * shown);
  if (own->color() != c) own->SetColor(c);
}

}  // namespace netkick::scenes
