#pragma once
// One attribute of the user's character as a row of stars: star i is lit while i is below the
// attribute's total level. Exposes the colours; the UI toolkit draws the star images.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/cards/AttributeDataSO.h"

class CardVisualsSO;
class CharacterDataSO;

class AttributeUIView : public engine::Component {
 public:
  CharacterDataSO* _charData = nullptr;
  const CardVisualsSO* _cardVisuals = nullptr;
  CharacterAttribute _attributeType = CharacterAttribute::Accuracy;
  int starCount = 10;  // the row's star images (scene data)

  const std::vector<engine::Color>& starColors() const { return starColors_; }
  int litStars() const { return litStars_; }
  void Show();

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::vector<engine::Color> starColors_;
  int litStars_ = 0;
  CharacterDataSO* subscribedTo_ = nullptr;
};
