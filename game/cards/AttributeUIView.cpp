/*
 * Recomputes the star colours at start and again whenever the character's card-change event fires,
 * until OnDestroy removes the subscription.
 */
#include "game/cards/AttributeUIView.h"

#include "game/cards/CardVisualsSO.h"
#include "game/cards/CharacterDataSO.h"

namespace {
using Handler = engine::Delegate<void()>;
}

void AttributeUIView::Start() {
  Show();
  if (_charData) {
    _charData->OnCardChanged += Handler::Bind<&AttributeUIView::Show>(this);
    // Remembered separately because _charData is public and may be reassigned; OnDestroy must
    // unsubscribe from the object that was subscribed to.
    subscribedTo_ = _charData;
  }
}

void AttributeUIView::OnDestroy() {
  if (subscribedTo_) subscribedTo_->OnCardChanged -= Handler::Bind<&AttributeUIView::Show>(this);
}

void AttributeUIView::Show() {
  litStars_ = _charData ? _charData->GetTotalLevel(_attributeType) : 0;
  engine::Color on = _cardVisuals ? _cardVisuals->ActiveStarColor() : engine::Color(1, 1, 1, 1);
  engine::Color off = _cardVisuals ? _cardVisuals->InactiveStarColor() : engine::Color(0.5f, 0.5f, 0.5f, 1);
  starColors_.assign(static_cast<size_t>(std::max(starCount, 0)), off);
  // A level of 12 with 10 stars lights all 10.
  for (int i = 0; i < starCount && i < litStars_; ++i) starColors_[static_cast<size_t>(i)] = on;
}
