#include "game/match/UIGameDataConfig.h"

#include <fmt/format.h>

#include <cmath>

#include "game/match/GameData.h"

#include "game/match/GlobalManager.h"

std::string UIGameDataConfig::FormatValue(float v) {
  std::string s = fmt::format("{:.2f}", v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") return "0";
  return s;
}

void UIGameDataConfig::Awake() { Show(); }

void UIGameDataConfig::Show() {
  auto data = GlobalManager::GetGameData();
  if (!data) return;
  sensibilityXText = FormatValue(data->sensibilityX);
  sensibilityYText = FormatValue(data->sensibilityY);
  onTextsChanged.Invoke(sensibilityXText, sensibilityYText);
}

// Each pair of buttons moves its own axis, one tenth a press, inside the range the game allows.
void UIGameDataConfig::Apply(float dx, float dy) {
  auto data = GlobalManager::GetGameData();
  if (!data) return;
  auto changed = data->Copy();
  // Rounded to the tenth, so that repeated presses do not drift by float error.
  auto step = [](float v, float d) { return GameData::ClampSensitivity(std::round((v + d) * 10.0f) / 10.0f); };
  changed->sensibilityX = step(data->sensibilityX, dx);
  changed->sensibilityY = step(data->sensibilityY, dy);
  GlobalManager::SetGameData(changed);
  Show();
}

void UIGameDataConfig::IncreaseSensibilityX() { Apply(kStep, 0); }
void UIGameDataConfig::DecreaseSensibilityX() { Apply(-kStep, 0); }
void UIGameDataConfig::IncreaseSensibilityY() { Apply(0, kStep); }
void UIGameDataConfig::DecreaseSensibilityY() { Apply(0, -kStep); }
