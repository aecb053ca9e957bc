#pragma once
// The flag pictures of the language picker, painted from assets/locales/flags.json: layers of
// simple shapes (fill, stripes, cross, saltire, rhombus, disc) in flag colours, anti-aliased.
#include <map>
#include <memory>
#include <string>

namespace engine {
class DataReader;
struct Sprite;
}  // namespace engine

class FlagSprites {
 public:
  static constexpr const char* kFile = "locales/flags.json";

  // The flag of a locale code; a plain grey tile (and a logged warning) when the file has none.
  static std::shared_ptr<engine::Sprite> ForLocale(const std::string& code);
  // Paints one flag description; throws engine::DataError naming a bad field.
  static std::shared_ptr<engine::Sprite> Paint(const engine::DataReader& flag);

 private:
  static std::map<std::string, std::shared_ptr<engine::Sprite>>& Cache();
};
