#pragma once
// The smart-string formatter of the string tables.
//
//   "{0}"              argument 0: whole numbers plain, fractions as short as exact, text as is
//   "{0:N0}" "{0:N2}"  thousands grouped, with 0 or 2 decimals ("N" alone: 2)
//   "{0:F1}"           fixed decimals, no grouping ("F" alone: 2)
//   "{0:D3}"           a whole number padded with zeros to 3 digits
//   "{0:P0}"           a fraction as a percentage (0.25 -> "25%")
//   "{0:0.##}"         a picture: '0' a digit always shown, '#' a digit shown if not a trailing
//                      zero, '.' the decimal point, ',' in the whole part turns on grouping;
//                      other characters are copied around the number
//   "{0:plural:coin|coins}"           the form for the argument's plural category: one|other
//   "{0:plural:no coins|coin|coins}"  three forms: zero|one|other (zero for exactly 0)
//   "{{" "}}"          literal braces
//
// Forms may hold placeholders themselves: "{0} {0:plural:moeda|moedas}". Separators and plural
// rules come from the culture: one is n = 1 in English and Spanish, and 0 <= n < 2 in Portuguese.
// A malformed pattern, a missing argument or a format that does not suit the argument throws
// FormatError naming the problem.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PluralRule { OneIsExactlyOne = 0, OneBelowTwo = 1 };

struct NumberCulture {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  PluralRule plural = PluralRule::OneIsExactlyOne;
  // Separators and rule of a language code ("pt-BR", "es", "en-US").
  static NumberCulture ForLanguage(std::string_view code);
};

class FormatArg {
 public:
  FormatArg(int v) : value_(static_cast<int64_t>(v)) {}
  FormatArg(long v) : value_(static_cast<int64_t>(v)) {}
  FormatArg(long long v) : value_(static_cast<int64_t>(v)) {}
  FormatArg(unsigned v) : value_(static_cast<int64_t>(v)) {}
  FormatArg(float v) : value_(static_cast<double>(v)) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string(v)) {}
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}

  bool isText() const { return std::holds_alternative<std::string>(value_); }
  bool isWhole() const { return std::holds_alternative<int64_t>(value_); }
  double number() const;  // throws FormatError for text
  const std::string& text() const { return std::get<std::string>(value_); }
  int64_t whole() const { return std::get<int64_t>(value_); }

 private:
  std::variant<int64_t, double, std::string> value_;
};

std::string SmartFormat(std::string_view pattern, const std::vector<FormatArg>& args, const NumberCulture& culture = {});

}  // namespace engine
