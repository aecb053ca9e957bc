#pragma once
// Parsing JSON that comes from outside the program (designer files, saved records, string
// tables). The text is measured before the library sees it: nesting and size are bounded, so a
// hostile or damaged text can neither exhaust the stack nor take long, and every exception the
// library can throw (syntax, numbers beyond a double, bad UTF-8) comes back as a message.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  size_t maxBytes = 4u << 20;
  int maxDepth = 64;
};

// Empty when the text keeps within the limits; else what is wrong with it.
std::string CheckJsonBounds(std::string_view text, const JsonLimits& limits = {});

// The parsed value, or nullopt with `problem` saying why.
template <class Json = nlohmann::json>
std::optional<Json> ParseJson(std::string_view text, std::string& problem, const JsonLimits& limits = {}) {
  problem = CheckJsonBounds(text, limits);
  if (!problem.empty()) return std::nullopt;
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    problem = std::string("not valid JSON: ") + e.what();
  }
  return std::nullopt;
}

// A short, bounded excerpt of a value for the log: never walks more than `maxChars` worth.
template <class Json>
std::string JsonExcerpt(const Json& j, size_t maxChars = 200) {
  if (!j.is_structured()) {
    std::string s = j.dump();
    return s.size() > maxChars ? s.substr(0, maxChars) + "..." : s;
  }
  return j.is_array() ? "[" + std::to_string(j.size()) + " entries]" : "{" + std::to_string(j.size()) + " members}";
}

}  // namespace engine
