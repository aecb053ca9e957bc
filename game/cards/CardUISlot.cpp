/*
 * Draws one card into whichever widgets a slot has been given, and runs its turn and shine
 * animations. SetCard ties the slot to the card's change event, so a new card, that event and the
 * progression switch all lead to UpdateCardUI, which rebuilds the display from the card's current
 * state. Update leaves that content alone and only advances three countdowns: the turn, a
 * scheduled shine and a running shine. A finished turn starts a shine as well. The slot does not
 * own its card, so OnDestroy has to drop the subscription.
 */
#include "game/cards/CardUISlot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardVisualsSO.h"
#include "game/framework/ui/Pictures.h"

namespace {
using Handler = engine::Delegate<void()>;

void Show(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
}  // namespace

void CardUISlot::Subscribe(CardParameters* to) {
  // Keeps at most one binding: the same card returns early, so repeated SetCard calls do not stack
  // handlers. The bound card is tracked apart from the public card field, so removal targets the
  // card that was really subscribed to.
  if (subscribed_ == to) return;
  if (subscribed_) subscribed_->OnUpdateValues -= Handler::Bind<&CardUISlot::UpdateCardUI>(this);
  subscribed_ = to;
  if (subscribed_) subscribed_->OnUpdateValues += Handler::Bind<&CardUISlot::UpdateCardUI>(this);
}

void CardUISlot::OnDestroy() { Subscribe(nullptr); }

void CardUISlot::SetCard(CardParameters* shown) {
  card = shown;
  Subscribe(card);
  // Without a shine image or a card this becomes -1, which also cancels a shine still scheduled
  // for the previous card.
  shineDue_ = _shine && card ? card->delay() : -1;
  UpdateCardUI();
}

void CardUISlot::SetEquipped(bool value) {
  equipped = value;
  Show(_equippedPanel, value && card);
}

void CardUISlot::SetBacksideButtonActivation(bool value) {
  Show(_backsideImage, value);
  if (_backsideButton) _backsideButton->SetInteractable(value);
}

void CardUISlot::SetProgressionPanelActivation(bool value) {
  _canShowProgression = value;
  UpdateCardUI();
}

void CardUISlot::UpdateCardUI() {
  CardParameters* c = card;
  const bool open = c && (c->IsUnlocked() || c->IsDefaultCard());
  const CardVisualsSO* looks = c ? c->VisualsData() : nullptr;
  const engine::Color tier = looks ? looks->ActiveStarColor() : engine::Color(0.5f, 0.5f, 0.5f, 1);
  if (_tierImage) {
    _tierImage->sprite = looks ? LoadPicture(looks->TierImage()) : nullptr;
    _tierImage->SetColor(c ? engine::Color(1, 1, 1, 1) : engine::Color(0.2f, 0.24f, 0.3f, 1));
  }
  if (_cardIconImage) {
    _cardIconImage->sprite = c ? LoadPicture(c->CardImage()) : nullptr;
    _cardIconImage->Object().SetActive(c != nullptr);
  }
  if (_nameStrip) {
    _nameStrip->SetColor(tier);
    _nameStrip->Object().SetActive(c != nullptr);
  }
  SetText(_cardNameText, c ? c->CardName() : "");
  SetText(_levelText, open ? fmt::format("LV {}", c->CurrentLevel()) : "");

  const bool top = c && c->IsLevelMaxed();
  const bool pending = c && c->HasUpgradePending();
  Show(_maxedPanel, open && top && !c->IsDefaultCard());
  Show(_upgradeIcon, pending && _canShowProgression);
  // The bar gives way to the maxed panel and to a pending upgrade, and default cards never show
  // it.
  const bool progress = c && c->IsUnlocked() && !top && !pending && _canShowProgression && !c->IsDefaultCard();
  Show(_progressionPanel, progress);
  if (_progressionBarImage) _progressionBarImage->SetFillAmount(c ? c->GetXpNormalizedValue() : 0);
  SetText(_progressionText, c ? fmt::format("{}/{}", c->CurrentXp(), c->MaxXp()) : "");
  // With coinsOwed at -1 the card decides; 0 hides the panel; 50 shows it with "+50".
  Show(_coinsPanel, c && (coinsOwed >= 0 ? coinsOwed > 0 : c->CanShowCoins()));
  SetText(_coinsText, c ? fmt::format("+{}", coinsOwed > 0 ? coinsOwed : c->GetValueInCoins()) : "");
  // A card not collected shows only its number, under a padlock.
  Show(_lockedImage, c && !open);
  SetText(_lockedNumberText, c ? fmt::format("{:03}", c->CardNumber()) : "");
  Show(_upgradePanel, pending);
  SetText(_upgradePriceText, c ? fmt::format("{}", c->IsUpgradeFree() ? 0 : c->GetUpgradePrice()) : "");

  const int levels[] = {c ? c->GetAccuracyLevel() : 0, c ? c->GetAgilityLevel() : 0, c ? c->GetRangeLevel() : 0,
                        c ? c->GetReactionLevel() : 0};
  for (size_t i = 0; i < _attributeTexts.size() && i < 4; ++i) SetText(_attributeTexts[i], fmt::format("+{}", levels[i]));
  for (size_t i = 0; i < _attributeElements.size() && i < 4; ++i) Show(_attributeElements[i], open && levels[i] > 0);

  const engine::Color off = looks ? looks->InactiveStarColor() : engine::Color(0.3f, 0.3f, 0.3f, 1);
  for (size_t i = 0; i < _stars.size(); ++i) {
    if (!_stars[i]) break;
    const int n = static_cast<int>(i);
    // With a maximum level of 5 and a current level of 3, three stars take the tier colour, two
    // the inactive one, and the rest are hidden.
    _stars[i]->Object().SetActive(open && n < c->MaxLevel() && !c->IsDefaultCard());
    _stars[i]->SetColor(c && n < c->CurrentLevel() ? tier : off);
  }
  SetEquipped(equipped);
}

void CardUISlot::Turn() {
  turnLeft_ = kTurnSeconds;
  transform().SetLocalScale({0, 1, 1});
}

void CardUISlot::PlayShiny() {
  shineDue_ = -1;
  if (!_shine) return;
  shineLeft_ = kShineSeconds;
  _shine->Object().SetActive(true);
}

void CardUISlot::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (turnLeft_ > 0) {
    // Clamping to exactly 0 lets the equality test below fire once per turn. With 0.1 s left the
    // angle is 45 degrees and the width about 0.71.
    turnLeft_ = std::max(0.0f, turnLeft_ - dt);
    // The card turns about its vertical axis: its width is the cosine of the angle.
    const float angle = 90.0f * turnLeft_ / kTurnSeconds;
    transform().SetLocalScale({std::cos(angle * 3.14159265f / 180.0f), 1, 1});
    if (turnLeft_ == 0) PlayShiny();
  }
  // A delay of 0.1 at 0.04 s per frame goes 0.06, 0.02, -0.02 and plays on the third frame.
  // PlayShiny resets the countdown to -1, so it cannot repeat.
  if (shineDue_ >= 0 && (shineDue_ -= dt) < 0) PlayShiny();
  if (shineLeft_ > 0 && _shine) {
    shineLeft_ = std::max(0.0f, shineLeft_ - dt);
    // A flash that rises and fades: brightest a third of the way in.
    const float t = 1 - shineLeft_ / kShineSeconds;
    // Both branches meet at 1 when t is 0.33, so the flash has no jump.
    const float a = t < 0.33f ? t / 0.33f : (1 - t) / 0.67f;
    _shine->SetColor(engine::Color(1, 1, 0.85f, 0.65f * a));
    if (shineLeft_ == 0) _shine->Object().SetActive(false);
  }
}
