#pragma once
// A replay: what a run starts from (seed, versions, screen, language, the saved store) and every
// input event with the frame that read it, in JSON lines (format in the README). A file from
// outside is either read whole or refused with a message naming the line and what was wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

struct InputEvent;

struct ReplayEvent {
  int kind = 0;  // InputEvent::Kind
  int id = 0;
  Vector2 position{0, 0};
  bool operator==(const ReplayEvent&) const = default;
};

struct ReplayFrame {
  uint64_t frame = 0;  // from 1, the engine's first frame
  std::vector<ReplayEvent> events;
  bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
  static constexpr int kFormat = 1;
  // Outside files stay within these, so a hostile one cannot make the reader eat the machine.
  static constexpr size_t kMaxBytes = 64u << 20;
  static constexpr uint64_t kMaxFrames = 60ull * 60 * 60 * 24;  // a day of play
  static constexpr size_t kMaxEventsPerFrame = 4096;
  static constexpr size_t kMaxStoreEntries = 100000;
  static constexpr size_t kMaxText = 1u << 20;

  std::string version;      // the game's
  std::string dataVersion;  // a hash of the designer data
  uint64_t seed = 0;
  int screenWidth = 1080, screenHeight = 1920;
  std::string language;  // the system language the run saw
  std::string scene = "Loader";
  std::string reason = "record";  // "record", "match" or "error"
  uint64_t watchFrom = 0;  // a viewer runs the frames before this one unseen
  std::vector<PreferenceEntry> store;
  std::vector<ReplayFrame> frames;  // frames with events only, in order
  uint64_t endFrame = 0;
  std::optional<uint64_t> stateHash;  // of the game's state after endFrame

  std::string Write() const;
  // Writes beside the target and renames over it, so a reader never sees half a file.
  bool Save(const std::string& path, std::string& error) const;
  static std::optional<Replay> Parse(std::string_view text, std::string& error);
  static std::optional<Replay> Load(const std::string& path, std::string& error);

  static ReplayEvent From(const InputEvent& e);
  static InputEvent To(const ReplayEvent& e);
  static std::string HashText(uint64_t hash);
};

}  // namespace engine
