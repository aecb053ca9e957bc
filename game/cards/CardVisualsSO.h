#pragma once
// The look shared by the cards of one tier and variant: face picture, variant letter, and the
// colours of the attribute stars.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class DataReader;
}

enum class VariantType { A = 0, B = 1 };

class CardVisualsSO {
 public:
  const std::string& id() const { return _id; }
  // The tier's name ("bronze", ...), which card pools can select by.
  const std::string& tier() const { return _tier; }
  const std::string& TierImage() const { return _tierImage; }  // path under the assets folder
  VariantType VariantLetter() const { return _variantLetter; }
  const char* VariantText() const { return _variantLetter == VariantType::A ? "A" : "B"; }
  engine::Color ActiveStarColor() const { return _activeStarColor; }
  engine::Color InactiveStarColor() const { return _inactiveStarColor; }

  static std::unique_ptr<CardVisualsSO> FromReader(const engine::DataReader& reader);

 private:
  std::string _id;
  std::string _tier;
  std::string _tierImage;
  VariantType _variantLetter = VariantType::A;
  engine::Color _activeStarColor{1, 1, 1, 1};
  engine::Color _inactiveStarColor{0.5f, 0.5f, 0.5f, 1};
};
