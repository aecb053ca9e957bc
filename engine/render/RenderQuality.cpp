/*
 * Keeps one quality level for the whole process and, when asked, finds it by timing frames.
 * EnableAutomatic first tries the saved level; without one, ReportFrame collects a window of frame
 * times, steps down while the median is over budget, then saves the level it settles on. A level
 * chosen this way stays watched through a second preference key, while Set ends both modes and
 * drops that key.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <vector>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {
struct State {
  QualityLevel level = QualityLevel::High;
  QualitySettings settings = RenderQuality::SettingsOf(QualityLevel::High);
  bool automatic = false;
  bool watching = false;  // a level the game chose, timed on in case frames grow slow
  float budgetMs = 16.7f;
  std::vector<float> samples;
};
State& S() {
  static State s;
  return s;
}
// Frames measured per level: the first ones after a scene appears carry uploads.
constexpr size_t kSkipFrames = 30, kMeasureFrames = 90;

// Changes the level in memory only, so the levels tried while measuring are not saved; Set does
// that.
void Apply(QualityLevel level) {
  S().level = level;
  S().settings = RenderQuality::SettingsOf(level);
}
}  // namespace

QualityLevel RenderQuality::level() { return S().level; }
const QualitySettings& RenderQuality::settings() { return S().settings; }

QualitySettings RenderQuality::SettingsOf(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low: return {0.5f, 512, 0, 1};
    case QualityLevel::Medium: return {0.75f, 1024, 0, 4};
    case QualityLevel::High: break;
  }
  // High, and any value outside the enum, ends here.
  return {1.0f, 4096, 4, 4};
}

const char* RenderQuality::Name(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low: return "low";
    case QualityLevel::Medium: return "medium";
    case QualityLevel::High: break;
  }
  return "high";
}

void RenderQuality::Set(QualityLevel level) {
  Apply(level);
  S().automatic = false;
  S().watching = false;
  S().samples.clear();
  PreferenceStore::SetInt(kPreferenceKey, static_cast<int>(level));
  PreferenceStore::DeleteKey(kWatchKey);
}

bool RenderQuality::LoadSaved() {
  if (!PreferenceStore::HasKey(kPreferenceKey)) return false;
  const int v = PreferenceStore::GetInt(kPreferenceKey, -1);
  // Checked before the cast, so a bad stored number cannot become a level; the level in use stays
  // as it was.
  if (v < 0 || v > 2) {
    Console::Warning("Render quality: the saved level " + std::to_string(v) + " is not one of 0, 1, 2; choosing again");
    return false;
  }
  Apply(static_cast<QualityLevel>(v));
  return true;
}

void RenderQuality::EnableAutomatic(float budgetMs) {
  State& s = S();
  s.automatic = s.watching = false;
  s.budgetMs = budgetMs;
  s.samples.clear();
  if (!LoadSaved()) {
    s.automatic = true;
    return;
  }
  // Low has nothing below it, so watching it would be pointless.
  s.watching = PreferenceStore::HasKey(kWatchKey) && s.level != QualityLevel::Low;
}

bool RenderQuality::automaticPending() { return S().automatic; }
bool RenderQuality::watching() { return S().watching; }

int RenderQuality::windowSamples() { return S().automatic ? 0 : S().settings.msaaSamples; }

void RenderQuality::ReportFrame(float ms) {
  State& s = S();
  if (!s.automatic && !s.watching) return;
  s.samples.push_back(ms);
  if (s.samples.size() < kSkipFrames + kMeasureFrames) return;
  std::vector<float> measured(s.samples.begin() + kSkipFrames, s.samples.end());
  // The median ignores short hitches: at least 45 of the 90 frames must exceed the budget before
  // it does.
  std::nth_element(measured.begin(), measured.begin() + measured.size() / 2, measured.end());
  const float median = measured[measured.size() / 2];
  s.samples.clear();
  // Low is never over, so the search ends there however slow the frames are.
  const bool over = median > s.budgetMs && s.level != QualityLevel::Low;
  if (s.watching) {
    if (!over) return;
    const auto lower = static_cast<QualityLevel>(static_cast<int>(s.level) - 1);
    Console::Log("Render quality: " + std::string(Name(s.level)) + " now takes " + std::to_string(median) +
                 " ms a frame; " + Name(lower) + " from now on");
    Set(lower);
  } else if (over) {
    Console::Log("Render quality: " + std::string(Name(s.level)) + " takes " + std::to_string(median) +
                 " ms a frame; trying a lower level");
    // Automatic mode stays on and a new window starts: High at 20 ms leads to Medium, which is
    // saved if it then measures 14 ms.
    Apply(static_cast<QualityLevel>(static_cast<int>(s.level) - 1));
    return;
  } else {
    Console::Log("Render quality: " + std::string(Name(s.level)) + " chosen (" + std::to_string(median) +
                 " ms a frame)");
    Set(s.level);
  }
  if (s.level == QualityLevel::Low) return;
  // Must follow Set, which deletes this key and stops watching.
  PreferenceStore::SetInt(kWatchKey, 1);
  s.watching = true;
}

// The saved preferences stay, so a later LoadSaved still finds them.
void RenderQuality::Reset() {
  Apply(QualityLevel::High);
  S().automatic = false;
  S().watching = false;
  S().samples.clear();
}

}  // namespace engine
