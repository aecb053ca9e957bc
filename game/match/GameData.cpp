/*
 * Fills a GameData from a reader and rejects a court without size or a gravity that does not pull
 * down. It also keeps sensitivities in their range.
 */
#include "game/match/GameData.h"

#include <algorithm>
#include <cmath>

#include "engine/data/DataReader.h"

std::shared_ptr<GameData> GameData::Load(const std::string& relativePath) {
  return FromReader(engine::DataReader::Load(relativePath));
}

std::shared_ptr<GameData> GameData::FromReader(const engine::DataReader& r) {
  auto d = std::make_shared<GameData>();
  d->maxBallGravity = r.Float("maxBallGravity");
  d->gravity = r.Float("gravity");
  d->currentGravity = r.Float("currentGravity");
  d->courtXSize = r.Float("courtXSize");
  d->courtZSize = r.Float("courtZSize");
  d->sensibilityX = r.Float("sensibilityX");
  d->sensibilityY = r.Float("sensibilityY");
  // The checks run on the values read, so the member defaults do not stand in for bad ones.
  if (d->courtXSize <= 0) r.Fail("courtXSize", "must be greater than 0");
  if (d->courtZSize <= 0) r.Fail("courtZSize", "must be greater than 0");
  if (d->gravity >= 0) r.Fail("gravity", "must be negative (downwards)");
  return d;
}

float GameData::ClampSensitivity(float value) {
  // NaN fails both comparisons inside std::clamp and would come back unchanged, so it is caught
  // first.
  if (std::isnan(value)) return 1.0f;
  return std::clamp(value, kMinSensitivity, kMaxSensitivity);
}
