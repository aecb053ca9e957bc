#pragma once
// The one gateway for the game's analytics events. Nothing leaves the device: the typed back end
// is a local event log in the data folder, and the custom-event back end keeps the latest events
// in memory for the developer panel. Off until the player turns it on in the options; while off,
// an event is dropped before any back end sees it. A failing back end is logged and never stops
// the other one or the caller.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace Tarnel {

// A parameter as a caller hands it: exactly an int, a long or a double, or anything else by its
// text form (a float or a bool is "anything else": only the three are numbers to the back end).
struct AnalyticsValue {
  enum class Type { Int, Long, Double, Other };
  Type type = Type::Other;
  double number = 0;
  std::string text;

  AnalyticsValue(int v);
  AnalyticsValue(long v);
  AnalyticsValue(long long v);
  AnalyticsValue(double v);
  AnalyticsValue(float v);
  AnalyticsValue(bool v);
  AnalyticsValue(const char* v);
  AnalyticsValue(std::string v);
};

// Entries in the order the caller wrote them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// One parameter as the typed back end takes it.
struct AnalyticsParameter {
  std::string key;
  bool numeric = false;
  double number = 0;
  std::string text;
  bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) = 0;
};

class CustomEventBackend {
 public:
  virtual ~CustomEventBackend() = default;
  virtual void CustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

// JSON lines in "analytics.jsonl" in the data folder: {"time", "event", "params"}; halved by lines
// once past maxFileSize, like the log.
class AnalyticsEventLog : public AnalyticsBackend {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static inline int64_t maxFileSize = 1048576;

  static std::string Path();
  // The line an event is written as (without its "\n").
  static std::string Line(const std::string& name, const std::vector<AnalyticsParameter>& params);
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
};

// The latest events, newest last, as "name key=value ...".
class RecentAnalyticsEvents : public CustomEventBackend {
 public:
  static constexpr size_t kKept = 32;
  void CustomEvent(const std::string& name, const AnalyticsParams& params) override;
  const std::deque<std::string>& events() const { return events_; }

 private:
  std::deque<std::string> events_;
};

class AnalyticsController : public engine::Component {
 public:
  // The options switch, saved as 0 or 1; off unless the player turns it on.
  static constexpr const char* kSwitchKey = "analyticsEnabled";

  // The scene's controller: the one created last, else looked up on first use.
  static AnalyticsController* Instance();
  // Reports through the scene's controller, when there is one.
  static void Send(const std::string& eventName, const AnalyticsParams& eventParams);
  static bool Enabled();

  // Both back ends are replaceable (tests hand in failing ones); null skips one.
  std::unique_ptr<AnalyticsBackend> typed = std::make_unique<AnalyticsEventLog>();
  std::unique_ptr<CustomEventBackend> custom = std::make_unique<RecentAnalyticsEvents>();

  // The typed back end's parameters: a number for an exact int, long or double whose text form
  // reads back as a number other than NaN; the text form for everything else.
  static std::vector<AnalyticsParameter> TypedParameters(const AnalyticsParams& eventParams);

  void SaveAnalytics(const std::string& eventName, const AnalyticsParams& eventParams);
  const RecentAnalyticsEvents* recent() const { return dynamic_cast<const RecentAnalyticsEvents*>(custom.get()); }

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  static inline AnalyticsController* _instance = nullptr;
};

}  // namespace Tarnel
