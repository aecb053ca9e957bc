#pragma once
// Quality levels of the 3D picture: the share of the screen's resolution the scene is drawn at
// (the UI always at full resolution), the largest shadow map and the multisampling asked of a
// new window. The level is saved; the game lets the renderer pick one from the frame times of
// the first drawn match frames when none is saved yet, and an options screen may set another.
#include <string>

namespace engine {

enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

struct QualitySettings {
  float resolutionScale = 1;
  int maxShadowResolution = 4096;
  int msaaSamples = 4;  // takes effect when the next window opens
  int shadowTaps = 4;   // shadow map look-ups per pixel: 4 soften the edge, 1 costs a quarter
};

class RenderQuality {
 public:
  static constexpr const char* kPreferenceKey = "render_quality";
  // Saved beside a level the game chose itself: it keeps timing frames and steps down when they
  // grow slow (a heavier court, multisampling it was first timed without). A level the player
  // sets clears it.
  static constexpr const char* kWatchKey = "render_quality_auto";

  static QualityLevel level();
  static const QualitySettings& settings();
  static QualitySettings SettingsOf(QualityLevel level);
  static const char* Name(QualityLevel level);

  // Uses `level` from now on and saves it (an options screen calls this).
  static void Set(QualityLevel level);
  // The saved level, if any, in use from now on; false when none is saved (or it is unreadable).
  static bool LoadSaved();
  // With no saved level, the renderer measures the first frames that draw a 3D scene and steps
  // down until a frame takes at most `budgetMs`, then saves what it chose. A level so chosen is
  // watched from then on, this run and later ones: a stretch of frames over the budget steps it
  // down again (never up) and saves that.
  static void EnableAutomatic(float budgetMs = 16.7f);
  // The first choice is still being measured.
  static bool automaticPending();
  static bool watching();
  // The multisampling a new window should ask for: none while the first choice is measured, so
  // every level is timed alike.
  static int windowSamples();

  // Renderer use: the wall time of one drawn frame with a 3D view.
  static void ReportFrame(float ms);
  // Back to High, not automatic, nothing loaded (tests).
  static void Reset();
};

}  // namespace engine
