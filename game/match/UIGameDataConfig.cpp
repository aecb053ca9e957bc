#include "game/match/UIGameDataConfig.h"

#include <fmt/format.h>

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

void UIGameDataConfig::Apply(float dx, float dy) {
  auto data = GlobalManager::GetGameData();
  if (!data) return;
  auto changed = data->Copy();
  changed->sensibilityX += dx;
  changed->sensibilityY += dy;
  GlobalManager::SetGameData(changed);
  Show();
}

void UIGameDataConfig::IncreaseSensibilityX() { Apply(0.1f, 0); }

void UIGameDataConfig::DecreaseSensibilityX() {
  auto data = GlobalManager::GetGameData();
  if (data && data->sensibilityX > 0.9f) Apply(-0.1f, 0);
}

// The vertical buttons move both values, and the floor is checked on the horizontal one.
void UIGameDataConfig::IncreaseSensibilityY() { Apply(0.1f, 0.1f); }

void UIGameDataConfig::DecreaseSensibilityY() {
  auto data = GlobalManager::GetGameData();
  if (data && data->sensibilityX > 0.9f) Apply(-0.1f, -0.1f);
}
