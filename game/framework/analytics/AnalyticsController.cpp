/*
 * Turns an analytics event into two records: a JSON line in a file and a short text line in
 * memory. Send finds the controller and SaveAnalytics checks the switch, then passes the event to
 * each back end in turn. The file back end gets parameters already sorted into numbers and text by
 * TypedParameters, while the in-memory one gets the caller's values and uses their text form. Back
 * ends report failure by throwing, and SaveAnalytics is where those exceptions end.
 */
#include "game/framework/analytics/AnalyticsController.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "game/framework/log/BoundedTextFile.h"
#include "game/framework/ui/SettingToggle.h"

namespace Tarnel {
namespace {

// The shortest text that reads back as the same double ("2.5", "1e+20", "nan", "inf").
std::string NumberText(double v) { return fmt::format("{}", v); }

// gmtime_r fills the caller's own struct rather than a shared static one. Its year counts from
// 1900 and its month from 0, hence the two additions.
std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                     utc.tm_min, utc.tm_sec);
}

}  // namespace

AnalyticsValue::AnalyticsValue(int v) : type(Type::Int), number(v), text(std::to_string(v)) {}
// A double holds every whole number exactly only up to 2^53, so a larger value may be rounded in
// number while text keeps all its digits.
AnalyticsValue::AnalyticsValue(long v) : type(Type::Long), number(static_cast<double>(v)), text(std::to_string(v)) {}
AnalyticsValue::AnalyticsValue(long long v) : type(Type::Long), number(static_cast<double>(v)), text(std::to_string(v)) {}
AnalyticsValue::AnalyticsValue(double v) : type(Type::Double), number(v), text(NumberText(v)) {}
// Formatted as a float, not widened first: 0.1f gives "0.1", where the same value as a double
// would give a long tail of digits.
AnalyticsValue::AnalyticsValue(float v) : type(Type::Other), number(v), text(fmt::format("{}", v)) {}
AnalyticsValue::AnalyticsValue(bool v) : type(Type::Other), number(v ? 1 : 0), text(v ? "true" : "false") {}
// Building a std::string from a null pointer is undefined, so null is turned into the word "null"
// here.
AnalyticsValue::AnalyticsValue(const char* v) : type(Type::Other), text(v ? v : "null") {}
AnalyticsValue::AnalyticsValue(std::string v) : type(Type::Other), text(std::move(v)) {}

// ---------------------------------------------------------------- back ends

std::string AnalyticsEventLog::Path() {
  // Without a data folder the bare file name is used, which resolves against the working
  // directory.
  const std::string& folder = engine::Application::persistentDataPath();
  return folder.empty() ? std::string(kFileName) : folder + "/" + kFileName;
}

std::string AnalyticsEventLog::Line(const std::string& name, const std::vector<AnalyticsParameter>& params) {
  nlohmann::ordered_json params_json = nlohmann::ordered_json::object();
  // The ordered object keeps the caller's order. A repeated key stays at its first position and
  // takes the last value.
  for (const AnalyticsParameter& p : params) {
    // JSON has no infinities: those stay numbers to the back end but are written as text.
    if (p.numeric && std::isfinite(p.number))
      params_json[p.key] = p.number;
    else
      params_json[p.key] = p.numeric ? NumberText(p.number) : p.text;
  }
  nlohmann::ordered_json line = {{"time", UtcStamp()}, {"event", name}, {"params", std::move(params_json)}};
  // Text that is not valid UTF-8 is written with replacement characters rather than refused.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsEventLog::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
  const std::string path = Path();
  // The line is appended before the size is checked, so the file may pass maxFileSize by the
  // newest event until it is halved. Either failure is thrown for SaveAnalytics to log.
  if (!BoundedTextFile::Append(path, Line(name, params) + "\n"))
    throw std::runtime_error("the event log " + path + " cannot be written");
  if (!BoundedTextFile::HalveIfLarger(path, maxFileSize)) throw std::runtime_error("the event log " + path + " cannot be cut");
}

void RecentAnalyticsEvents::CustomEvent(const std::string& name, const AnalyticsParams& params) {
  std::string line = name;
  for (const auto& [key, value] : params) line += " " + key + "=" + value.text;
  // The oldest entries leave from the front: with 32 kept, the 33rd event pushes out the first.
  events_.push_back(std::move(line));
  while (events_.size() > kKept) events_.pop_front();
}

// ---------------------------------------------------------------- gateway

AnalyticsController* AnalyticsController::Instance() {
  // The lookup runs only while no controller is registered, and its result is kept. With no
  // current engine this returns null, and Send then drops the event.
  if (!_instance && engine::Engine::HasCurrent()) _instance = engine::Engine::Current().FindObjectOfType<AnalyticsController>();
  return _instance;
}

bool AnalyticsController::Enabled() { return SettingToggle::IsOn(kSwitchKey, false); }

void AnalyticsController::Send(const std::string& eventName, const AnalyticsParams& eventParams) {
  if (AnalyticsController* a = Instance()) a->SaveAnalytics(eventName, eventParams);
}

std::vector<AnalyticsParameter> AnalyticsController::TypedParameters(const AnalyticsParams& eventParams) {
  std::vector<AnalyticsParameter> out;
  out.reserve(eventParams.size());
  for (const auto& [key, value] : eventParams) {
    // Each parameter starts as text and becomes a number only if the whole conversion below
    // succeeds, so a failed one is still sent.
    AnalyticsParameter p{key, false, 0, value.text};
    if (value.type != AnalyticsValue::Type::Other) {
      try {
        size_t used = 0;
        double d = std::stod(value.text, &used);
        // std::stod stops at the first character it cannot use, so the length check refuses
        // partial reads: "12ab" would give 12 with 2 of 4 characters used. NaN stays text, while
        // "inf" passes as a number.
        if (used == value.text.size() && !std::isnan(d)) {
          p.numeric = true;
          p.number = d;
        }
      } catch (const std::exception& e) {
        engine::Console::Error("Analytics: parameter '" + key + "' (" + value.text + ") is not a number: " + e.what());
      }
    }
    out.push_back(std::move(p));
  }
  return out;
}

void AnalyticsController::SaveAnalytics(const std::string& eventName, const AnalyticsParams& eventParams) {
  if (!Enabled()) return;
  // Each back end has its own try block, so a throw from the first cannot skip the second. The
  // typed parameters are built inside the block as well, and the catch-all covers exceptions that
  // do not derive from std::exception.
  try {
    if (typed) typed->LogEvent(eventName, TypedParameters(eventParams));
  } catch (const std::exception& e) {
    engine::Console::Error("Analytics: the event log failed on '" + eventName + "': " + e.what());
  } catch (...) {
    engine::Console::Error("Analytics: the event log failed on '" + eventName + "'");
  }
  try {
    if (custom) custom->CustomEvent(eventName, eventParams);
  } catch (const std::exception& e) {
    engine::Console::Error("Analytics: the custom-event back end failed on '" + eventName + "': " + e.what());
  } catch (...) {
    engine::Console::Error("Analytics: the custom-event back end failed on '" + eventName + "'");
  }
}

void AnalyticsController::Awake() {
  // Instance() may have registered this very object before its Awake ran, so only a different
  // controller makes this one a duplicate. The first one registered stays.
  if (_instance && _instance != this) {
    engine::Destroy(&Object());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&Object());
}

void AnalyticsController::OnDestroy() {
  // A duplicate being destroyed must not clear the registration of the controller that stays.
  if (_instance == this) _instance = nullptr;
}

}  // namespace Tarnel
