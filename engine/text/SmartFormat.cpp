/*
 * Expands the placeholders of a pattern into text. SmartFormat scans the pattern, copies literals
 * and hands each placeholder to Plain, when it has no format, or to Apply, which picks a plural
 * form, a standard letter format or a picture. Numbers that take separators are first written with
 * '.' and no grouping, and Localise then puts in the culture's own. A chosen plural form goes back
 * through SmartFormat with the same arguments, which is how placeholders nest.
 */
#include "engine/text/SmartFormat.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

std::string Describe(std::string_view pattern) { return "in \"" + std::string(pattern) + "\""; }

// "-1234.5" -> culture separators, grouped when asked.
std::string Localise(const std::string& plain, bool group, const NumberCulture& c) {
  size_t start = plain.empty() || plain[0] != '-' ? 0 : 1;
  size_t point = plain.find('.');
  std::string whole = plain.substr(start, point == std::string::npos ? std::string::npos : point - start);
  std::string out = plain.substr(0, start);
  if (group && whole.size() > 3) {
    // The first group takes what is left over from threes: "1234567.5" has 7 whole digits, so lead
    // is 1 and the default culture gives "1,234,567.5".
    size_t lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    out += whole.substr(0, lead);
    for (size_t i = lead; i < whole.size(); i += 3) out += c.groupSeparator + whole.substr(i, 3);
  } else {
    out += whole;
  }
  if (point != std::string::npos) out += c.decimalSeparator + plain.substr(point + 1);
  return out;
}

std::string Fixed(double v, int decimals) {
  std::string s = fmt::format("{:.{}f}", v, decimals);
  // "-0.00" reads as a sign error to players.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

int Precision(std::string_view digits, int fallback, std::string_view pattern) {
  if (digits.empty()) return fallback;
  int n = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') throw FormatError("bad precision \"" + std::string(digits) + "\" " + Describe(pattern));
    n = n * 10 + (ch - '0');
    // Checked after each digit, so a long run of digits stops before n can overflow.
    if (n > 20) throw FormatError("precision above 20 " + Describe(pattern));
  }
  return n;
}

// Needs at least one of "0#.," in pic, which Apply ensures by looking for '0' or '#' first. Text
// outside the first and last of these is copied as is. For 1234.5 and "#,##0.00", minWhole is 1,
// minFrac and maxFrac are 2 and grouping is on, so "1234.50" becomes "1,234.50".
std::string Picture(double v, std::string_view pic, const NumberCulture& c) {
  size_t first = pic.find_first_of("0#.,"), last = pic.find_last_of("0#.,");
  std::string prefix(pic.substr(0, first)), suffix(pic.substr(last + 1));
  std::string_view core = pic.substr(first, last - first + 1);
  size_t point = core.find('.');
  std::string_view whole = core.substr(0, point), frac = point == std::string_view::npos ? "" : core.substr(point + 1);
  int minWhole = 0, minFrac = 0, maxFrac = 0;
  for (char ch : whole) minWhole += ch == '0';
  for (char ch : frac) {
    minFrac += ch == '0';
    maxFrac += ch == '0' || ch == '#';
  }
  bool group = whole.find(',') != std::string_view::npos;
  // Rounds to the most decimals the picture allows; the loops below then trim optional zeros and
  // pad the whole part. 2.5 in "0.##" is written "2.50" and trimmed to "2.5".
  std::string s = Fixed(std::abs(v), maxFrac);
  size_t dot = s.find('.');
  std::string w = s.substr(0, dot), f = dot == std::string::npos ? "" : s.substr(dot + 1);
  while (static_cast<int>(f.size()) > minFrac && f.back() == '0') f.pop_back();
  while (static_cast<int>(w.size()) < minWhole) w.insert(w.begin(), '0');
  // Without a '0' in the whole part a lone zero is dropped: 0.5 in "#.##" gives ".5".
  if (minWhole == 0 && w == "0") w.clear();
  // The sign depends on the digits left after rounding, so -0.001 in "0.00" gives "0.00".
  bool negative = v < 0 && (w.find_first_not_of('0') != std::string::npos || f.find_first_not_of('0') != std::string::npos);
  std::string plain = (negative ? "-" : "") + w + (f.empty() ? "" : "." + f);
  return prefix + Localise(plain, group, c) + suffix;
}

std::string Plain(const FormatArg& a, const NumberCulture& c) {
  if (a.isText()) return a.text();
  if (a.isWhole()) return std::to_string(a.whole());
  double v = a.number();
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "∞" : "-∞");
  std::string s = fmt::format("{}", v);
  if (s.find('e') != std::string::npos) return s;
  return Localise(s, false, c);
}

bool IsOne(double n, PluralRule rule) {
  if (rule == PluralRule::OneBelowTwo) return n >= 0 && n < 2;
  return n == 1;
}

// Splits at '|' outside nested braces.
std::vector<std::string_view> Forms(std::string_view s) {
  std::vector<std::string_view> out;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '{') ++depth;
    if (s[i] == '}') --depth;
    if (s[i] == '|' && depth == 0) {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(s.substr(start));
  return out;
}

std::string Apply(const FormatArg& a, std::string_view spec, const std::vector<FormatArg>& args, const NumberCulture& c,
                  std::string_view pattern) {
  if (spec.substr(0, 7) == "plural:") {
    auto forms = Forms(spec.substr(7));
    if (forms.size() < 2 || forms.size() > 3) throw FormatError("plural needs 2 or 3 forms " + Describe(pattern));
    double n = a.number();
    // With three forms, 0 takes the first and the one/other pair moves up by one: n = 5 picks 1 +
    // 1 = 2. With two forms, 0 goes through IsOne, so under OneBelowTwo it takes the "one" form.
    size_t pick;
    if (forms.size() == 3 && n == 0)
      pick = 0;
    else
      pick = (forms.size() == 3 ? 1 : 0) + (IsOne(n, c.plural) ? 0 : 1);
    return SmartFormat(forms[pick], args, c);
  }
  char kind = spec[0];
  std::string_view digits = spec.substr(1);
  // A letter counts as a standard format only when nothing but digits follows; "D0.0" goes on to
  // Picture, with "D" as its prefix.
  bool standard = std::string_view("NnFfDdPp").find(kind) != std::string_view::npos &&
                  digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (standard) {
    double v = a.number();
    switch (kind) {
      case 'N': case 'n': return Localise(Fixed(v, Precision(digits, 2, pattern)), true, c);
      case 'F': case 'f': return Localise(Fixed(v, Precision(digits, 2, pattern)), false, c);
      case 'P': case 'p': return Localise(Fixed(v * 100, Precision(digits, 0, pattern)), true, c) + "%";
      default: {
        // llround takes halves away from zero. The sign is put back after the padding, so -7 with
        // "D3" gives "-007".
        long long whole = std::llround(v);
        std::string s = std::to_string(std::llabs(whole));
        int width = Precision(digits, 0, pattern);
        while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
        return (whole < 0 ? "-" : "") + s;
      }
    }
  }
  if (spec.find_first_of("0#") != std::string_view::npos) return Picture(a.number(), spec, c);
  throw FormatError("unknown format \"" + std::string(spec) + "\" " + Describe(pattern));
}

}  // namespace

NumberCulture NumberCulture::ForLanguage(std::string_view code) {
  // Only the part before '-' or '_' decides. Languages not named below keep '.' for decimals, ','
  // for groups and the exactly-one plural.
  std::string_view lang = code.substr(0, code.find_first_of("-_"));
  NumberCulture c;
  if (lang == "pt" || lang == "es" || lang == "de" || lang == "it" || lang == "fr") {
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
  }
  if (lang == "pt" || lang == "fr") c.plural = PluralRule::OneBelowTwo;
  return c;
}

double FormatArg::number() const {
  if (auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&value_)) return *d;
  throw FormatError("\"" + std::get<std::string>(value_) + "\" is text, not a number");
}

std::string SmartFormat(std::string_view pattern, const std::vector<FormatArg>& args, const NumberCulture& culture) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    char ch = pattern[i];
    if (ch == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw FormatError("a '}' with no '{' " + Describe(pattern));
    }
    if (ch != '{') {
      out += ch;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    // A placeholder: its end is the brace that closes it, counting nested ones.
    size_t end = i + 1;
    for (int depth = 1; end < pattern.size(); ++end) {
      if (pattern[end] == '{') ++depth;
      if (pattern[end] == '}' && --depth == 0) break;
    }
    if (end >= pattern.size()) throw FormatError("a '{' that is never closed " + Describe(pattern));
    std::string_view body = pattern.substr(i + 1, end - i - 1);
    size_t colon = body.find(':');
    std::string_view index = body.substr(0, colon);
    // At most three digits pass, so the stoi below cannot overflow.
    if (index.empty() || index.find_first_not_of("0123456789") != std::string_view::npos || index.size() > 3)
      throw FormatError("\"{" + std::string(body) + "}\" does not start with an argument number " + Describe(pattern));
    size_t n = static_cast<size_t>(std::stoi(std::string(index)));
    if (n >= args.size())
      throw FormatError("argument " + std::to_string(n) + " is missing (" + std::to_string(args.size()) + " given) " +
                        Describe(pattern));
    // "{0:}" counts as having no format, so Apply is never given an empty spec and may read
    // spec[0].
    if (colon == std::string_view::npos || colon + 1 == body.size())
      out += Plain(args[n], culture);
    else
      out += Apply(args[n], body.substr(colon + 1), args, culture, pattern);
    // Lands on the closing brace, which the loop's ++i then steps past.
    i = end;
  }
  return out;
}

}  // namespace engine
