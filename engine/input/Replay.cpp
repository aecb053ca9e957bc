/*
 * Stores a recorded run of input as text with one JSON object per line, and reads it back with its
 * values checked. The order is fixed: a header, an optional store line, frames in rising order,
 * then an end line. Parse splits the text and hands each object to a Read function that fills the
 * same Replay; a Refusal thrown anywhere below it becomes an error with the line number, and no
 * partly filled Replay is returned. Save and Load put files around Write and Parse.
 */
#include "engine/input/Replay.h"

#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The order must match InputEvent::Kind: From casts the enum to an int, Write uses that as an
// index here, and ReadFrame turns a name back into its index.
constexpr const char* kKinds[] = {"down", "move", "up", "cancel", "mdown", "mup", "mmove", "kdown", "kup", "scroll"};
constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

// These letters are the ones ReadStore accepts; every type other than Int and Float is written as
// text.
const char* TypeCode(PreferenceType t) { return t == PreferenceType::Int ? "i" : t == PreferenceType::Float ? "f" : "s"; }

// Thrown inside the reader only, caught in Parse.
struct Refusal {
  std::string what;
};

[[noreturn]] void Refuse(std::string what) { throw Refusal{std::move(what)}; }

const Json& Field(const Json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) Refuse(fmt::format("'{}' is missing", name));
  return *it;
}

uint64_t Unsigned(const Json& j, const char* name, uint64_t max) {
  const Json& v = Field(j, name);
  // Negative numbers and numbers written with a fraction, such as 5.0, are not held as unsigned
  // and are refused.
  if (!v.is_number_unsigned() || v.get<uint64_t>() > max) Refuse(fmt::format("'{}' is not a whole number from 0 to {}", name, max));
  return v.get<uint64_t>();
}

std::string Text(const Json& v, const char* name, size_t max) {
  // The length is counted in bytes and looked at through a reference, so an overlong text is
  // turned away without being copied.
  if (!v.is_string() || v.get_ref<const std::string&>().size() > max)
    Refuse(fmt::format("'{}' is not a text of at most {} bytes", name, max));
  return v.get<std::string>();
}

int Int(const Json& v, const char* name, long long lo, long long hi) {
  if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
    Refuse(fmt::format("{} is not a whole number from {} to {}", name, lo, hi));
  return static_cast<int>(v.get<long long>());
}

float Coordinate(const Json& v) {
  if (!v.is_number()) Refuse("an event's position is not a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e7) Refuse("an event's position is out of range");
  return static_cast<float>(d);
}

void ReadHeader(const Json& h, Replay& r) {
  if (!h.is_object() || !h.contains("netkick_replay")) Refuse("this is not a replay file (no 'netkick_replay' header)");
  const uint64_t format = Unsigned(h, "netkick_replay", 1000000);
  // The format is compared before the other fields are read, so a file of another format is
  // reported as that and not as one with a missing field.
  if (format != static_cast<uint64_t>(Replay::kFormat))
    Refuse(fmt::format("the replay format is {}, this game reads format {}", format, Replay::kFormat));
  r.version = Text(Field(h, "version"), "version", 64);
  r.dataVersion = Text(Field(h, "data"), "data", 64);
  // As text the seed keeps all its 64 bits, even in tools that hold JSON numbers as doubles.
  const Json& seed = Field(h, "seed");
  if (!seed.is_string()) Refuse("'seed' is not a text of digits");
  const std::string digits = seed.get<std::string>();
  // strtoull would accept leading spaces and a sign, turning "-1" into the largest 64-bit value,
  // so only digits may reach it.
  if (digits.empty() || digits.size() > 20 || digits.find_first_not_of("0123456789") != std::string::npos)
    Refuse("'seed' is not a text of digits");
  // strtoull sets errno on overflow but doesn't clear it on success, so an older ERANGE would be
  // mistaken for a new one. The length test isn't enough: 99999999999999999999 has 20 digits and
  // is still too large.
  errno = 0;
  r.seed = std::strtoull(digits.c_str(), nullptr, 10);
  if (errno == ERANGE) Refuse("'seed' is beyond 64 bits");
  const Json& screen = Field(h, "screen");
  if (!screen.is_array() || screen.size() != 2) Refuse("'screen' is not [width, height]");
  r.screenWidth = Int(screen[0], "the screen width", 16, 16384);
  r.screenHeight = Int(screen[1], "the screen height", 16, 16384);
  r.language = Text(Field(h, "language"), "language", 64);
  r.scene = Text(Field(h, "scene"), "scene", 64);
  if (r.scene.empty()) Refuse("'scene' is empty");
  r.reason = Text(Field(h, "reason"), "reason", 16);
  // Only the general limit can be tested here; ReadEnd compares it with the end frame once that is
  // known.
  r.watchFrom = Unsigned(h, "from", Replay::kMaxFrames);
}

void ReadStore(const Json& line, Replay& r) {
  const Json& list = Field(line, "store");
  if (!list.is_array() || list.size() > Replay::kMaxStoreEntries)
    Refuse(fmt::format("'store' is not a list of at most {} keys", Replay::kMaxStoreEntries));
  for (const Json& item : list) {
    if (!item.is_array() || item.size() != 3) Refuse("a store entry is not [key, type, value]");
    PreferenceEntry e;
    e.key = Text(item[0], "a store key", 1024);
    const std::string type = Text(item[1], "a store type", 1);
    if (type == "i") {
      e.type = PreferenceType::Int;
      e.intValue = Int(item[2], ("the value of '" + e.key + "'").c_str(), INT32_MIN, INT32_MAX);
    } else if (type == "f") {
      e.type = PreferenceType::Float;
      if (!item[2].is_number() || !std::isfinite(item[2].get<double>())) Refuse("the value of '" + e.key + "' is not a number");
      e.floatValue = static_cast<float>(item[2].get<double>());
    } else if (type == "s") {
      e.type = PreferenceType::Text;
      e.text = Text(item[2], "a store text", Replay::kMaxText);
    } else {
      Refuse("the type of '" + e.key + "' is not i, f or s");
    }
    r.store.push_back(std::move(e));
  }
}

void ReadFrame(const Json& line, Replay& r) {
  ReplayFrame f;
  f.frame = Unsigned(line, "f", Replay::kMaxFrames);
  // Each number must be above the last, so 3 then 5 passes and 3 then 3 doesn't. Counting starts
  // at 1 because InputSystem raises its counter before it reads the first events.
  if (f.frame == 0 || (!r.frames.empty() && f.frame <= r.frames.back().frame))
    Refuse("frames are not in increasing order from 1");
  const Json& events = Field(line, "e");
  // A frame without events is refused; such frames are simply left out, and the gap in the numbers
  // stands for them.
  if (!events.is_array() || events.empty() || events.size() > Replay::kMaxEventsPerFrame)
    Refuse(fmt::format("'e' is not a list of 1 to {} events", Replay::kMaxEventsPerFrame));
  for (const Json& item : events) {
    if (!item.is_array() || item.size() != 4 || !item[0].is_string()) Refuse("an event is not [kind, id, x, y]");
    ReplayEvent e;
    // -1 remains if no name matches, which the test below the loop catches before To could cast it
    // to a Kind.
    e.kind = -1;
    for (int k = 0; k < kKindCount; ++k)
      if (item[0].get_ref<const std::string&>() == kKinds[k]) e.kind = k;
    if (e.kind < 0) Refuse("an event's kind is not one of down, move, up, cancel, mdown, mup, mmove, kdown, kup, scroll");
    e.id = Int(item[1], "an event's id", -1000000, 1000000);
    e.position = {Coordinate(item[2]), Coordinate(item[3])};
    f.events.push_back(e);
  }
  r.frames.push_back(std::move(f));
}

void ReadEnd(const Json& line, Replay& r) {
  r.endFrame = Unsigned(line, "end", Replay::kMaxFrames);
  // Frames are in rising order, so testing the last one covers them all.
  if (!r.frames.empty() && r.frames.back().frame > r.endFrame) Refuse("an event comes after the end");
  if (r.watchFrom > r.endFrame) Refuse("'from' is after the end");
  // The hash is optional, and stateHash is left unset without it. When present it must have the
  // exact form HashText writes: 16 lowercase digits, which always fit 64 bits.
  if (line.contains("hash")) {
    const std::string h = Text(line["hash"], "hash", 16);
    if (h.size() != 16 || h.find_first_not_of("0123456789abcdef") != std::string::npos)
      Refuse("'hash' is not 16 hexadecimal digits");
    r.stateHash = std::strtoull(h.c_str(), nullptr, 16);
  }
}

}  // namespace

ReplayEvent Replay::From(const InputEvent& e) { return {static_cast<int>(e.kind), e.id, e.position}; }
InputEvent Replay::To(const ReplayEvent& e) { return {static_cast<InputEvent::Kind>(e.kind), e.id, e.position}; }
// Zeros fill the text to 16 digits, so 255 becomes "00000000000000ff"; ReadEnd refuses anything
// shorter.
std::string Replay::HashText(uint64_t hash) { return fmt::format("{:016x}", hash); }

std::string Replay::Write() const {
  std::string out;
  Json h = {{"netkick_replay", kFormat},
            {"version", version},
            {"data", dataVersion},
            {"seed", std::to_string(seed)},
            {"screen", {screenWidth, screenHeight}},
            {"language", language},
            {"scene", scene},
            {"reason", reason},
            {"from", watchFrom}};
  // dump escapes line breaks inside strings, so each object stays on one line and Parse can split
  // at '\n'.
  out += h.dump() + "\n";
  Json list = Json::array();
  for (const PreferenceEntry& e : store) {
    Json value = e.type == PreferenceType::Int ? Json(e.intValue) : e.type == PreferenceType::Float ? Json(e.floatValue) : Json(e.text);
    list.push_back({e.key, TypeCode(e.type), value});
  }
  // By default dump throws on text that is not valid UTF-8. With `replace` the bad bytes become
  // replacement characters, and one odd stored text doesn't stop the whole replay from being
  // written.
  out += Json{{"store", list}}.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  for (const ReplayFrame& f : frames) {
    // Later frames are left out because ReadEnd would refuse them. Stopping at the first one
    // relies on the frames being in rising order.
    if (f.frame > endFrame) break;
    Json events = Json::array();
    // e.kind indexes the table without a test, so events must come from From or ReadFrame, or keep
    // to the same range.
    for (const ReplayEvent& e : f.events) events.push_back({kKinds[e.kind], e.id, e.position.x, e.position.y});
    out += Json{{"f", f.frame}, {"e", events}}.dump() + "\n";
  }
  Json end = {{"end", endFrame}};
  if (stateHash) end["hash"] = HashText(*stateHash);
  out += end.dump() + "\n";
  return out;
}

bool Replay::Save(const std::string& path, std::string& error) const {
  namespace fs = std::filesystem;
  // The text goes to a temporary file that is renamed at the end, so a failed write leaves an
  // earlier replay at `path` untouched.
  const std::string temp = path + ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << Write();
    // Buffered data may fail only when it is really written, so the flush must come before the
    // test. The block then closes the file ahead of the rename, which some platforms refuse for an
    // open file.
    f.flush();
    if (!f) {
      error = "could not write " + temp;
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    // The message is built before the remove, which overwrites ec.
    error = "could not rename " + temp + " to " + path + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<Replay> Replay::Parse(std::string_view text, std::string& error) {
  if (text.size() > kMaxBytes) {
    error = fmt::format("the replay is larger than {} MiB", kMaxBytes >> 20);
    return std::nullopt;
  }
  Replay r;
  size_t lineNo = 0, pos = 0;
  bool ended = false;
  int objects = 0;
  try {
    while (pos < text.size()) {
      size_t eol = text.find('\n', pos);
      // The last line may lack its line break; it then runs to the end of the text.
      std::string_view line = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
      pos = eol == std::string_view::npos ? text.size() : eol + 1;
      ++lineNo;
      // Blank lines are skipped but were already counted, so the number in an error matches what
      // an editor shows.
      if (line.empty() || line == "\r") continue;
      if (ended) Refuse("there is more after the end line");
      // With exceptions turned off, bad syntax gives a discarded value, which the next line
      // refuses in plain words.
      Json j = Json::parse(line, nullptr, false);
      if (j.is_discarded() || !j.is_object()) Refuse("it is not one JSON object");
      if (++objects == 1) ReadHeader(j, r);
      else if (j.contains("store")) {
        // `objects` counts JSON objects and not lines, so blank lines between header and store do
        // no harm. A second store would be object 3 or later and is refused.
        if (objects != 2) Refuse("the store comes right after the header only");
        ReadStore(j, r);
      } else if (j.contains("f")) ReadFrame(j, r);
      else if (j.contains("end")) ReadEnd(j, r), ended = true;
      else Refuse("it is neither a store, a frame nor the end");
    }
    if (objects == 0) Refuse("the file is empty");
    // The end line is the proof that the text is whole; a file cut off between two lines would
    // otherwise pass as a shorter replay.
    if (!ended) Refuse("the replay stops before its end line (the file is cut short)");
  } catch (const Refusal& why) {
    error = fmt::format("line {}: {}", lineNo, why.what);
    return std::nullopt;
  } catch (const std::exception& e) {
    error = fmt::format("line {}: {}", lineNo, e.what());
    return std::nullopt;
  }
  return r;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read it: " + ec.message();
    return std::nullopt;
  }
  // The size is asked before reading, so an oversized file is never brought into memory. Parse
  // applies the same limit to text it is given directly.
  if (size > kMaxBytes) {
    error = fmt::format("the replay is larger than {} MiB", kMaxBytes >> 20);
    return std::nullopt;
  }
  std::ifstream f(path, std::ios::binary);
  std::ostringstream text;
  text << f.rdbuf();
  if (!f && !f.eof()) {
    error = "cannot read it";
    return std::nullopt;
  }
  return Parse(text.str(), error);
}

}  // namespace engine
