// Authors the court characters' animation: every clip of the two controllers (the user's and
// the opponents'), written as key poses of the rig's joints. Planted feet keep to the sand (the
// hips are raised or lowered until the standing ankle is on the ground and the sole flat), and
// the skeleton ball of the traps flies real parabolas between the body parts that touch it.
// Usage: gen_character_clips [ASSETS_DIR]      (default: assets)
// Writes ASSETS_DIR/animation/court/*.json, ASSETS_DIR/animation/court_player.json and
// ASSETS_DIR/animation/court_opponent.json, and prints where each strike meets the ball.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Json = nlohmann::ordered_json;

// Metres per second squared, in the same scale as the rig's positions. It shapes the ball's
// flights in ClipJson and has no part in the characters' jumps, whose heights are set by hand
// through Air.
constexpr float kGravity = 9.81f;
constexpr float kAnkleHeight = 0.062f;  // ankle above the sand with the sole flat
constexpr float kBallRadius = 0.11f;

// ---------------------------------------------------------------- skeleton

struct Joint {
  // An empty parent marks a root joint. Any other parent must name a joint that stands earlier in
  // gJoints.
  std::string name, parent;
  // Offset from the parent joint in the parent's own space. Solve ignores it for the hips, which
  // take their position from the pose.
  Vector3 rest;
};

// Filled once by main from the rig file and read by Solve and ClipJson. The order matters: Solve
// walks the list once and looks each parent up among the joints already done, so a child listed
// before its parent makes the lookup throw.
std::vector<Joint> gJoints;

// ---------------------------------------------------------------- poses

struct Pose {
  // Sparse: a joint that is absent counts as unrotated. Negative x swings a hanging limb forward
  // and lifts it, while positive x on the spine leans the body forward. A mirrored pair keeps x
  // and has opposite y and z.
  std::map<std::string, Vector3> rot;  // Euler degrees per joint
  // Only x and z survive to the output. Settle overwrites y from the leg angles, so the height
  // given here is a starting value.
  Vector3 hips{0, 0.93f, 0};
  // Names the feet that Settle levels and measures from. Foot pitch written by hand lasts only on
  // a foot that is not planted.
  enum Plant { Both, Left, Right, None } plant = Both;
  float lift = 0;  // airborne: height of the hips above the standing height

  // Replaces all three angles, so an omitted y or z goes back to zero instead of keeping what an
  // earlier call set. Poses built on Ready or OnLeft rely on this: the last call for a joint wins,
  // which makes the order of the chain matter.
  Pose& R(const std::string& j, float x, float y = 0, float z = 0) {
    rot[j] = Vector3(x, y, z);
    return *this;
  }
  // Works on top of the angles already there, unlike R. A spine at (2, 0, 0) given Add("spine", 0,
  // 3) ends at (2, 3, 0).
  Pose& Add(const std::string& j, float x, float y = 0, float z = 0) {
    rot[j] += Vector3(x, y, z);
    return *this;
  }
  // Looks up without inserting, so reading a joint never adds it to the sparse map and a missing
  // one reads as zero.
  Vector3 Of(const std::string& j) const {
    auto it = rot.find(j);
    return it == rot.end() ? Vector3(0) : it->second;
  }
  Pose& On(Plant p) {
    plant = p;
    return *this;
  }
  // Clears the planted feet as well as setting the height, because Settle adds lift only for a
  // pose with no plant.
  Pose& Air(float l) {
    plant = None;
    lift = l;
    return *this;
  }
  Pose& Forward(float dz) {
    hips.z = dz;
    return *this;
  }
};

// Swaps a trailing _l or _r and returns any other name unchanged, so spine, head and hips map to
// themselves: thigh_l becomes thigh_r.
std::string Mirrored(const std::string& j) {
  if (j.size() > 2 && j.compare(j.size() - 2, 2, "_l") == 0) return j.substr(0, j.size() - 2) + "_r";
  if (j.size() > 2 && j.compare(j.size() - 2, 2, "_r") == 0) return j.substr(0, j.size() - 2) + "_l";
  return j;
}

// The same pose on the other side: left and right swap, turns and leans change sign.
Pose Mirror(const Pose& p) {
  Pose m = p;
  // The map is rebuilt from empty because each angle moves to another key. Writing over the copy
  // would leave stale entries when only one side of a pair is set.
  m.rot.clear();
  for (auto& [j, e] : p.rot) m.rot[Mirrored(j)] = Vector3(e.x, -e.y, -e.z);
  m.hips.x = -p.hips.x;
  // Both tests read p, not m. Testing m would let the second line undo the swap that the first has
  // just made.
  if (p.plant == Pose::Left) m.plant = Pose::Right;
  if (p.plant == Pose::Right) m.plant = Pose::Left;
  return m;
}

// Mixes two poses over the union of their joints, taking a joint that one of them lacks as zero
// there. The planted foot can't be mixed, so it switches to that of b at t = 0.5. The result is
// unsettled: hips.y is just an average until Settle recomputes it.
Pose Blend(const Pose& a, const Pose& b, float t) {
  Pose o = a;
  for (auto& [j, e] : b.rot) o.rot[j] = a.Of(j) + (e - a.Of(j)) * t;
  // Joints that only a names fade towards zero: 40 degrees at t = 0.25 becomes 30. Without this
  // pass they would keep the full angle copied from a.
  for (auto& [j, e] : a.rot)
    if (!b.rot.count(j)) o.rot[j] = e * (1 - t);
  o.hips = a.hips + (b.hips - a.hips) * t;
  o.lift = a.lift + (b.lift - a.lift) * t;
  o.plant = t < 0.5f ? a.plant : b.plant;
  return o;
}

// ---------------------------------------------------------------- forward kinematics

struct Frame {
  Vector3 pos;
  Quaternion rot;
};

// Forward kinematics in one pass: each joint's position is its parent's position plus its offset
// turned by the parent's rotation, and its rotation is chained onto the parent's. The result is
// keyed by joint name, in the character's own space with the sand at y = 0 once the pose is
// settled.
std::map<std::string, Frame> Solve(const Pose& p) {
  std::map<std::string, Frame> out;
  Frame root{Vector3(0), Quaternion(1, 0, 0, 0)};
  for (const Joint& j : gJoints) {
    const Frame& parent = j.parent.empty() ? root : out.at(j.parent);
    Vector3 local = j.name == "hips" ? p.hips : j.rest;
    Vector3 e = p.Of(j.name);
    out[j.name] = {parent.pos + parent.rot * local, parent.rot * engine::EulerDegrees(e.x, e.y, e.z)};
  }
  return out;
}

// Turns a point fixed to a joint into character space. It solves the whole skeleton on each call,
// and at() throws if the rig has no such joint.
Vector3 PointOn(const Pose& p, const std::string& joint, Vector3 local) {
  auto f = Solve(p);
  return f.at(joint).pos + f.at(joint).rot * local;
}

// Feet that stand keep their soles flat and the body rests on the lower standing leg.
void Settle(Pose& p) {
  for (const char* side : {"l", "r"}) {
    std::string s(side);
    bool planted = p.plant == Pose::Both || (p.plant == Pose::Left && s == "l") || (p.plant == Pose::Right && s == "r");
    if (!planted) continue;
    // The pitches along the leg simply add up, and the foot gets the negative so that the sole
    // comes out level. In Stand the thigh is -4 and the shin 7, so the foot becomes -3. Only x is
    // summed and replaced; the foot's own y and z stay.
    float pitch = p.Of("hips").x + p.Of("thigh_" + s).x + p.Of("shin_" + s).x;
    Vector3 f = p.Of("foot_" + s);
    p.rot["foot_" + s] = Vector3(-pitch, f.y, f.z);
  }
  // With the hips at zero height, each ankle's y shows how far the leg hangs below them, so the
  // needs computed next are directly the hip heights wanted. Resetting it first also makes a
  // second Settle on the same pose give the same answer.
  p.hips.y = 0;
  auto f = Solve(p);
  // An ankle at -0.80 needs the hips at 0.862 to end up at kAnkleHeight.
  float needL = kAnkleHeight - f.at("foot_l").pos.y, needR = kAnkleHeight - f.at("foot_r").pos.y;
  switch (p.plant) {
    // The larger need belongs to the leg that reaches lowest. With needs of 0.80 and 0.85 the hips
    // go to 0.85: one ankle is on the ground and the other 0.05 above its standing height. Taking
    // the smaller would push the first foot into the sand.
    case Pose::Both: p.hips.y = std::max(needL, needR); break;
    case Pose::Left: p.hips.y = needL; break;
    case Pose::Right: p.hips.y = needR; break;
    // The lower ankle ends up exactly lift above its standing height, however much the knees are
    // tucked. Lift therefore measures clearance under the feet, not how far the hips have risen
    // since take-off.
    case Pose::None: p.hips.y = std::max(needL, needR) + p.lift; break;
  }
}

// ---------------------------------------------------------------- contact points (joint space)

// Where the ball's centre sits when it touches each body part.
const std::map<std::string, std::pair<std::string, Vector3>> kContacts{
    {"instep_r", {"foot_r", Vector3(0.01f, 0.02f, 0.11f + kBallRadius * 0.8f)}},
    {"instep_l", {"foot_l", Vector3(-0.01f, 0.02f, 0.11f + kBallRadius * 0.8f)}},
    {"foot_top_r", {"foot_r", Vector3(0, 0.03f + kBallRadius, 0.08f)}},
    {"foot_top_l", {"foot_l", Vector3(0, 0.03f + kBallRadius, 0.08f)}},
    {"thigh_r", {"thigh_r", Vector3(0, -0.3f, 0.075f + kBallRadius)}},
    {"thigh_l", {"thigh_l", Vector3(0, -0.3f, 0.075f + kBallRadius)}},
    {"knee_r", {"thigh_r", Vector3(0, -0.4f, 0.07f + kBallRadius)}},
    {"head", {"head", Vector3(0, 0.1f, 0.12f + kBallRadius)}},
    {"head_top", {"head", Vector3(0, 0.236f, 0.198f)}},
    {"chest", {"chest", Vector3(0, 0.12f, 0.13f + kBallRadius)}},
};

// Gives the ball's centre for a contact named in kContacts. The pose must be settled first or the
// height is meaningless, and a name outside the table, such as "free", makes at() throw, so
// callers test for that beforehand.
Vector3 Contact(const Pose& p, const std::string& part) {
  const auto& [joint, local] = kContacts.at(part);
  return PointOn(p, joint, local);
}

// ---------------------------------------------------------------- clips

struct Event {
  // Seconds from the start of the clip. The strike events sit exactly on a key, so the ball is met
  // in the authored contact pose and not in a blend.
  float time;
  std::string name;
};

struct Touch {
  float time;
  std::string part;  // a contact, or "free" with a fixed point
  // Read only when part is "free"; otherwise the position comes from the body's pose at that time.
  Vector3 point{0};
};

struct Clip {
  Clip(std::string n, float len, bool looping) : name(std::move(n)), length(len), loop(looping) {}
  std::string name;
  float length = 1;
  bool loop = false;
  // Times must ascend, starting at 0 and ending at length. Looping clips repeat their first pose
  // as the last key so that the wrap shows no jump.
  std::vector<std::pair<float, Pose>> keys;
  std::vector<Event> events;
  std::vector<Touch> touches;  // the skeleton ball's path, for traps
  std::string contactPart;     // for strikes: the part that meets the ball at OnAttackHitBall
};

// Finds the first segment that ends at or after t and blends linearly inside it. A time that falls
// on a key ends the earlier segment with fraction 1, so it yields that key's pose and plant. Past
// the last key the last pose holds. The clip needs at least one key, and the result still has to
// go through Settle.
Pose PoseAt(const Clip& c, float t) {
  for (size_t i = 0; i + 1 < c.keys.size(); ++i)
    if (t <= c.keys[i + 1].first) {
      float a = c.keys[i].first, b = c.keys[i + 1].first;
      // Two keys at the same time would divide by zero; the test picks the earlier of them
      // instead.
      return Blend(c.keys[i].second, c.keys[i + 1].second, b > a ? (t - a) / (b - a) : 0);
    }
  return c.keys.back().second;
}

// Rounds to four decimals, which is a tenth of a millimetre for positions, to keep the JSON short
// and free of float noise.
Json Vec(Vector3 v) {
  auto r = [](float x) { return std::round(x * 10000.0f) / 10000.0f; };
  return Json::array({r(v.x), r(v.y), r(v.z)});
}

// Turns a clip into its JSON form. The clip is taken by value because the keys are settled in
// place, so the caller's copy keeps its authored poses for Report. Settling must come before the
// tracks are written, since it sets both the feet's pitch and the height of the hips.
Json ClipJson(Clip c) {
  for (auto& [t, p] : c.keys) Settle(p);
  Json tracks = Json::array();
  // Each joint gets a key at each pose time, zeros included. A joint that a pose leaves out is
  // thus brought back to rest explicitly and can't keep an angle from the key before.
  for (const Joint& j : gJoints) {
    Json keys = Json::array();
    for (auto& [t, p] : c.keys) {
      Json k{{"t", t}};
      // The hips alone move as well as turn; for the other joints the rest offset is enough.
      if (j.name == "hips") k["pos"] = Vec(p.hips);
      k["rot"] = Vec(p.Of(j.name));
      keys.push_back(k);
    }
    tracks.push_back({{"node", j.name}, {"interpolation", "smooth"}, {"keys", keys}});
  }
  if (!c.touches.empty()) {
    // Ballistic flight between touches, sampled every 1/30 s; the ball rests on the first
    // touch point before it and keeps rising after the last.
    std::vector<std::pair<float, Vector3>> pts;
    for (const Touch& t : c.touches) {
      // The pose is sampled and settled just as Report does it, so the printed contact and the
      // exported ball path agree. The traps put each touch on a key time, which makes this the
      // authored touching pose.
      Pose p = PoseAt(c, t.time);
      Settle(p);
      pts.push_back({t.time, t.part == "free" ? t.point : Contact(p, t.part)});
    }
    Json keys = Json::array();
    // Starts the track at time 0 so that the ball waits at the first contact, 0.15 s in for the
    // traps, while the body comes to meet it.
    keys.push_back({{"t", 0.0f}, {"pos", Vec(pts.front().second)}});
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      // Touch times must strictly increase, because d is a divisor below.
      float t0 = pts[i].first, t1 = pts[i + 1].first, d = t1 - t0;
      Vector3 a = pts[i].second, b = pts[i + 1].second;
      Vector3 v = (b - a) / d;
      // The average velocity alone would fall short by the drop of gravity, so half of g times d
      // is added upwards and the fall cancels it exactly at u = d. A flight of 0.45 s gets about
      // 2.2 m/s extra and bows about 0.25 m above the straight line at its middle.
      v.y += 0.5f * kGravity * d;
      // A 0.45 s flight makes 13.5 intervals, rounded up to 14. The minimum of 2 keeps a midpoint
      // in very short flights, which would otherwise be a straight line.
      int steps = std::max(2, static_cast<int>(std::ceil(d * 30)));
      // Stops one sample short of the end: the next flight starts with that same point, and the
      // last touch is added after the loop, so no key is written twice.
      for (int s = 0; s < steps; ++s) {
        float u = d * s / steps;
        Vector3 q = a + v * u;
        q.y -= 0.5f * kGravity * u * u;
        keys.push_back({{"t", t0 + u}, {"pos", Vec(q)}});
      }
    }
    keys.push_back({{"t", pts.back().first}, {"pos", Vec(pts.back().second)}});
    // A clip that outlasts its last touch holds the ball at that point until the end. The traps
    // put their last touch at the clip's length, so they don't need this key.
    if (pts.back().first < c.length) keys.push_back({{"t", c.length}, {"pos", Vec(pts.back().second)}});
    // Linear, because the samples already carry the curve; easing between them would make the ball
    // stutter.
    tracks.push_back({{"node", "fakeBall"}, {"interpolation", "linear"}, {"keys", keys}});
  }
  Json events = Json::array();
  for (const Event& e : c.events) events.push_back({{"time", e.time}, {"name", e.name}});
  return {{"name", c.name}, {"length", c.length}, {"loop", c.loop}, {"tracks", tracks}, {"events", events}};
}

// ---------------------------------------------------------------- the poses

Pose Stand() {
  Pose p;
  p.R("spine", 2).R("chest", 2).R("head", -2);
  // Left and right limbs are written with opposite z throughout, here -9 and 9, which holds both
  // arms slightly away from the body.
  p.R("upper_arm_l", -6, 0, -9).R("forearm_l", -20).R("upper_arm_r", -6, 0, 9).R("forearm_r", -20);
  p.R("thigh_l", -4, 0, -3).R("shin_l", 7).R("thigh_r", -4, 0, 3).R("shin_r", 7);
  return p;
}

// Athletic stance: knees bent, weight forward, arms ready. `c` from 0 (tall) to 1 (low).
Pose Ready(float c = 1) {
  Pose p;
  // The head bends back as the trunk leans further, to keep the gaze near level: at c = 1 the
  // pitches are 16 + 9 - 4 - 14, only 7 degrees down, and at c = 0 they cancel out.
  p.R("spine", 8 + 8 * c).R("chest", 4 + 5 * c).R("neck", -4).R("head", -8 - 6 * c);
  p.R("upper_arm_l", -22 - 10 * c, 0, -24).R("forearm_l", -58).R("upper_arm_r", -22 - 10 * c, 0, 24).R("forearm_r", -58);
  // At c = 1 the thigh is at -40 and the shin at 56. Values above 1 are used for the crouches
  // before jumps and simply extend the line: 1.4 gives about -49 and 68. Settle then lowers the
  // hips to match.
  p.R("thigh_l", -18 - 22 * c, 0, -9).R("shin_l", 26 + 30 * c).R("thigh_r", -18 - 22 * c, 0, 9).R("shin_r", 26 + 30 * c);
  return p;
}

// Left leg carries the body while the right one acts.
Pose OnLeft(Pose p) {
  // Replaces the bend that Ready gave the left leg, so in one-legged poses c affects only the
  // trunk and arms unless the leg is set again afterwards. The right leg is left for the caller to
  // pose, and being unplanted it keeps its foot pitch.
  p.R("thigh_l", -24, 0, -6).R("shin_l", 34);
  p.plant = Pose::Left;
  return p;
}

Clip Idle() {
  Clip c{"idle", 2.4f, true};
  Pose a = Stand(), b = Stand(), d = Stand();
  b.Add("chest", 2).Add("head", 0, 9).Add("upper_arm_l", 2, 0, -2).Add("upper_arm_r", 2, 0, 2).Add("spine", 0, 3);
  b.R("thigh_l", -6, 0, -3).R("shin_l", 10);
  d.Add("chest", 1).Add("head", 2, -7).Add("spine", 0, -3).Add("forearm_r", -8);
  d.R("thigh_r", -6, 0, 3).R("shin_r", 11);
  // The two variations shift the bend from the left knee to the right and turn the head to
  // opposite sides, with the standing pose at both ends closing the loop.
  c.keys = {{0, a}, {0.8f, b}, {1.6f, d}, {2.4f, a}};
  return c;
}

Clip AggressiveIdle() {
  Clip c{"aggressive_idle", 1.0f, true};
  Pose low = Ready(1), high = Ready(0.65f);
  high.Add("upper_arm_l", -4).Add("upper_arm_r", -4);
  // Two identical bounces fill one second. The hips rise and fall purely because Settle follows
  // the changing knee bend.
  c.keys = {{0, low}, {0.25f, high}, {0.5f, low}, {0.75f, high}, {1.0f, low}};
  return c;
}

Clip WalkForward() {
  Clip c{"walk_forward", 0.72f, true};
  Pose contact;  // left heel reaching forward, right leg pushing off behind
  contact.R("spine", 9, -5).R("chest", 3, -4).R("head", -8, 8);
  contact.R("thigh_l", -30, 0, -2).R("shin_l", 10).R("thigh_r", 20, 0, 2).R("shin_r", 38).R("foot_r", 28);
  contact.R("upper_arm_l", 24, 0, -10).R("forearm_l", -55).R("upper_arm_r", -34, 0, 10).R("forearm_r", -62);
  // The trailing right foot is off the plant, so its 28 degrees survive and it stays on its toes.
  contact.plant = Pose::Left;
  Pose pass;  // left under the body, right knee driving forward
  pass.R("spine", 10).R("chest", 4).R("head", -9);
  pass.R("thigh_l", -4, 0, -2).R("shin_l", 20).R("thigh_r", -48, 0, 3).R("shin_r", 88).R("foot_r", 12);
  pass.R("upper_arm_l", 2, 0, -10).R("forearm_l", -58).R("upper_arm_r", -8, 0, 10).R("forearm_r", -60);
  pass.plant = Pose::Left;
  // Half a stride is authored and Mirror supplies the other half, planted foot included. Keys are
  // a quarter of the cycle apart, and each Footstep falls on a contact pose, at 0 for the left
  // foot and 0.36 for the right.
  c.keys = {{0, contact}, {0.18f, pass}, {0.36f, Mirror(contact)}, {0.54f, Mirror(pass)}, {0.72f, contact}};
  c.events = {{0.0f, "Footstep"}, {0.36f, "Footstep"}};
  return c;
}

Clip WalkBack() {
  Clip c{"walk_back", 0.7f, true};
  Pose reach;  // left foot reaching back, right planted ahead
  reach.R("spine", 13).R("chest", 5).R("head", -14);
  reach.R("thigh_l", 16, 0, -4).R("shin_l", 22).R("foot_l", 18).R("thigh_r", -22, 0, 4).R("shin_r", 36);
  reach.R("upper_arm_l", -30, 0, -22).R("forearm_l", -62).R("upper_arm_r", -18, 0, 22).R("forearm_r", -55);
  reach.plant = Pose::Right;
  Pose pass;
  pass.R("spine", 14).R("chest", 5).R("head", -15);
  pass.R("thigh_l", -34, 0, -4).R("shin_l", 78).R("foot_l", 20).R("thigh_r", -8, 0, 4).R("shin_r", 26);
  pass.R("upper_arm_l", -24, 0, -24).R("forearm_l", -60).R("upper_arm_r", -26, 0, 24).R("forearm_r", -60);
  pass.plant = Pose::Right;
  // The same half-cycle scheme as the forward walk, but both authored poses stand on the right
  // foot while the left travels, and the mirrored pair swaps the roles from 0.35 on.
  c.keys = {{0, reach}, {0.175f, pass}, {0.35f, Mirror(reach)}, {0.525f, Mirror(pass)}, {0.7f, reach}};
  c.events = {{0.0f, "Footstep"}, {0.35f, "Footstep"}};
  return c;
}

// A crouched shuffle that reads the same whichever way the character slides.
Clip WalkSide() {
  Clip c{"walk_side", 0.6f, true};
  Pose wide = Ready(0.9f);
  wide.R("thigh_l", -32, 0, -16).R("thigh_r", -32, 0, 16).R("shin_l", 50).R("shin_r", 50);
  Pose lift = Ready(0.8f);
  lift.R("thigh_l", -30, 0, -8).R("shin_l", 44).R("thigh_r", -46, 0, 3).R("shin_r", 74).R("foot_r", 14);
  lift.Add("spine", 0, 0, 3);
  lift.plant = Pose::Left;
  // The wide stance comes back between the two lifts, so each foot leaves from and returns to a
  // two-footed plant, and the Footsteps coincide with it.
  c.keys = {{0, wide}, {0.15f, lift}, {0.3f, wide}, {0.45f, Mirror(lift)}, {0.6f, wide}};
  c.events = {{0.0f, "Footstep"}, {0.3f, "Footstep"}};
  return c;
}

// Right instep volley: wind up, swing through the ball at `contact`, follow through.
Pose VolleyWindup() {
  Pose p = OnLeft(Ready(0.9f));
  // The thigh is drawn 22 degrees back with the knee folded. By contact it has swung to -95 with
  // the shin almost straight, while the trunk's turn goes from -14 to 12 behind it.
  p.R("thigh_r", 22, 0, 12).R("shin_r", 78).R("foot_r", 38);
  p.R("spine", 10, -14).R("chest", 4, -6);
  p.R("upper_arm_l", -48, 0, -52).R("forearm_l", -40).R("upper_arm_r", 6, 0, 44).R("forearm_r", -30);
  return p;
}

Pose VolleyContact() {
  Pose p = OnLeft(Ready(0.7f));
  p.R("thigh_r", -95, 0, 12).R("shin_r", 16).R("foot_r", 36);
  p.R("spine", -6, 12).R("chest", -2, 6).R("head", 8, 6);
  p.R("upper_arm_l", -26, 0, -62).R("forearm_l", -30).R("upper_arm_r", -40, 0, 46).R("forearm_r", -35);
  return p;
}

Clip VolleyRight() {
  Clip c{"volley_right", 0.85f, false};
  Pose follow = VolleyContact();
  follow.R("thigh_r", -104, 0, 10).R("shin_r", 12).R("spine", -8, 16);
  // Strikes start and end in the same Ready(0.8), so one can follow another without a visible
  // change of stance. The contact key and the OnAttackHitBall event share the time 0.3; moving one
  // without the other would separate the foot from the ball.
  c.keys = {{0, Ready(0.8f)}, {0.14f, VolleyWindup()}, {0.3f, VolleyContact()}, {0.44f, follow}, {0.85f, Ready(0.8f)}};
  c.events = {{0.3f, "OnAttackHitBall"}, {0.72f, "OnFinishAttack"}};
  c.contactPart = "instep_r";
  return c;
}

// Derived from the right volley, so timing and shape are edited in one place. Mirror changes only
// poses, which is why the contact part has to be named again for the left foot.
Clip VolleyLeft() {
  Clip r = VolleyRight();
  Clip c{"volley_left", r.length, false};
  for (auto& [t, p] : r.keys) c.keys.push_back({t, Mirror(p)});
  c.events = r.events;
  c.contactPart = "instep_l";
  return c;
}

Clip Knee() {
  Clip c{"knee", 0.8f, false};
  Pose dip = OnLeft(Ready(1));
  dip.R("thigh_r", -20, 0, 8).R("shin_r", 60);
  Pose up = OnLeft(Ready(0.4f));
  // Thigh -96 and shin 96 cancel, so the lower leg hangs vertical under the raised knee.
  up.R("thigh_r", -96, 0, 4).R("shin_r", 96).R("foot_r", 30).R("spine", -4).R("head", 14);
  up.R("upper_arm_l", -20, 0, -50).R("upper_arm_r", -20, 0, 50).R("forearm_l", -50).R("forearm_r", -50);
  Pose down = OnLeft(Ready(0.7f));
  down.R("thigh_r", -50, 0, 6).R("shin_r", 70);
  c.keys = {{0, Ready(0.8f)}, {0.12f, dip}, {0.28f, up}, {0.44f, down}, {0.8f, Ready(0.8f)}};
  c.events = {{0.28f, "OnAttackHitBall"}, {0.68f, "OnFinishAttack"}};
  c.contactPart = "knee_r";
  return c;
}

// A jumping scissor volley off the right foot.
Clip JumpVolley() {
  Clip c{"jump_volley", 0.95f, false};
  Pose crouch = Ready(1.3f);
  crouch.R("upper_arm_l", 20, 0, -30).R("upper_arm_r", 20, 0, 30);
  Pose air;
  // Built from an empty pose instead of Ready, so joints not listed here, such as the neck, are at
  // zero. With no foot planted, the foot pitch of 34 is kept as written.
  air.Air(0.2f);
  air.R("thigh_r", -102, 0, 10).R("shin_r", 14).R("foot_r", 34).R("thigh_l", 12, 0, -6).R("shin_l", 62);
  air.R("spine", -12, 12).R("chest", -4, 6).R("head", 12);
  air.R("upper_arm_l", -70, 0, -60).R("forearm_l", -30).R("upper_arm_r", -60, 0, 70).R("forearm_r", -20);
  Pose land = Ready(1.2f);
  c.keys = {{0, Ready(0.8f)}, {0.12f, crouch}, {0.32f, air}, {0.56f, land}, {0.95f, Ready(0.8f)}};
  c.events = {{0.32f, "OnAttackHitBall"}, {0.8f, "OnFinishAttack"}};
  c.contactPart = "instep_r";
  return c;
}

Clip Header() {
  Clip c{"header", 0.95f, false};
  Pose crouch = Ready(1.4f);
  crouch.R("upper_arm_l", 30, 0, -20).R("upper_arm_r", 30, 0, 20).R("spine", 24).R("head", -24);
  Pose cock;  // rising, arched back, eyes on the ball
  cock.Air(0.1f);
  cock.R("spine", -14).R("chest", -8).R("neck", -10).R("head", -20);
  cock.R("thigh_l", -14, 0, -4).R("shin_l", 30).R("thigh_r", -14, 0, 4).R("shin_r", 30);
  cock.R("upper_arm_l", -120, 0, -30).R("forearm_l", -20).R("upper_arm_r", -120, 0, 30).R("forearm_r", -20);
  Pose hit = cock;  // the snap of the neck and torso through the ball
  // Starts as a copy of the arched pose and overrides what moves; the forearms carry over. From
  // spine to head the pitches total -52 before and 38 now, a snap of 90 degrees in 0.08 s, while
  // the clearance rises from 0.1 to 0.36.
  hit.Air(0.36f);
  hit.R("spine", 2).R("chest", 6).R("neck", 10).R("head", 20);
  hit.R("upper_arm_l", -30, 0, -70).R("upper_arm_r", -30, 0, 70).R("thigh_l", 8, 0, -4).R("shin_l", 40).R("thigh_r", 8, 0, 4).R("shin_r", 40);
  Pose land = Ready(1.2f);
  c.keys = {{0, Ready(0.8f)}, {0.14f, crouch}, {0.26f, cock}, {0.34f, hit}, {0.62f, land}, {0.95f, Ready(0.8f)}};
  c.events = {{0.34f, "OnAttackHitBall"}, {0.82f, "OnFinishAttack"}};
  c.contactPart = "head";
  return c;
}

// A low instep drive, the foot well through the ball.
Clip Kick() {
  Clip c{"kick", 0.9f, false};
  Pose back = OnLeft(Ready(0.9f));
  back.R("thigh_r", 38, 0, 6).R("shin_r", 104).R("foot_r", 44).R("spine", 16, -10).R("chest", 4, -4);
  back.R("upper_arm_l", -50, 0, -46).R("upper_arm_r", 20, 0, 40);
  Pose hit = OnLeft(Ready(0.9f));
  // The thigh is at -62 here against -95 in the volley, which puts the contact lower. The
  // follow-through then copies this pose and carries the leg on to -92.
  hit.R("thigh_r", -62, 0, 6).R("shin_r", 14).R("foot_r", 48).R("spine", 6, 8).R("head", 18);
  hit.R("upper_arm_l", -20, 0, -60).R("upper_arm_r", -38, 0, 40);
  Pose through = hit;
  through.R("thigh_r", -92, 0, 4).R("shin_r", 8).R("spine", -4, 12);
  c.keys = {{0, Ready(0.8f)}, {0.16f, back}, {0.3f, hit}, {0.46f, through}, {0.9f, Ready(0.8f)}};
  c.events = {{0.3f, "OnAttackHitBall"}, {0.76f, "OnFinishAttack"}};
  c.contactPart = "instep_r";
  return c;
}

// The power shot: a jumping side volley with the body laid over.
Clip StrongKick() {
  Clip c{"strong_kick", 1.05f, false};
  Pose load = Ready(1.3f);
  load.R("spine", 18, -26).R("chest", 6, -10).R("upper_arm_l", -10, 0, -40).R("upper_arm_r", 24, 0, 30);
  Pose air;
  air.Air(0.22f);
  // Rolls the whole body from its root. Settle measures the ankles with the roll applied, so the
  // clearance of 0.22 still holds for the lower foot. The following Ready keys have no hips
  // rotation, which brings the body upright again.
  air.R("hips", 0, 0, -14);
  air.R("thigh_r", -112, 0, 40).R("shin_r", 10).R("foot_r", 30).R("thigh_l", -10, 0, -10).R("shin_l", 70);
  air.R("spine", -6, 20, -12).R("chest", -4, 8).R("head", 12, 10);
  air.R("upper_arm_l", 10, 0, -70).R("forearm_l", -30).R("upper_arm_r", -150, 0, 40).R("forearm_r", -20);
  Pose follow = air;
  follow.Air(0.08f);
  follow.R("thigh_r", -70, 0, 40).R("spine", 0, 28, -10);
  c.keys = {{0, Ready(0.8f)}, {0.18f, load}, {0.36f, air}, {0.54f, follow}, {0.74f, Ready(1.25f)}, {1.05f, Ready(0.8f)}};
  c.events = {{0.36f, "OnAttackHitBall"}, {0.9f, "OnFinishAttack"}};
  c.contactPart = "instep_r";
  return c;
}

// The chest drive: a hop that thrusts the chest up and through the ball.
Clip Clutch() {
  Clip c{"clutch", 0.9f, false};
  Pose gather = Ready(1.1f);
  gather.R("spine", 4).R("chest", 0).R("upper_arm_l", 30, 0, -30).R("upper_arm_r", 30, 0, 30);
  Pose thrust;
  thrust.Air(0.07f);
  // The hollow back tips the front of the chest upwards as the hop carries it into the ball. The
  // contact is fixed to the chest joint, so it moves with both the spine's and the chest's angles.
  thrust.R("spine", -22).R("chest", -14).R("neck", 4).R("head", 16);
  thrust.R("upper_arm_l", 28, 0, -64).R("forearm_l", -40).R("upper_arm_r", 28, 0, 64).R("forearm_r", -40);
  thrust.R("thigh_l", -10, 0, -6).R("shin_l", 18).R("thigh_r", -10, 0, 6).R("shin_r", 18);
  c.keys = {{0, Ready(0.8f)}, {0.14f, gather}, {0.3f, thrust}, {0.5f, Ready(0.9f)}, {0.9f, Ready(0.8f)}};
  c.events = {{0.3f, "OnAttackHitBall"}, {0.76f, "OnFinishAttack"}};
  c.contactPart = "chest";
  return c;
}

// The serve off the sand: one step, a quick backswing and an instep strike.
Clip Serve() {
  Clip c{"serve", 1.25f, false};
  Pose back = OnLeft(Ready(0.8f));
  back.R("thigh_r", 30, 0, 6).R("shin_r", 96).R("foot_r", 42).R("spine", 14, -10).R("head", 16);
  back.R("upper_arm_l", -52, 0, -40).R("forearm_l", -40).R("upper_arm_r", 12, 0, 36);
  Pose hit = OnLeft(Ready(0.6f));
  hit.R("thigh_r", -62, 0, 8).R("shin_r", 14).R("foot_r", 46).R("spine", 4, 8).R("head", 20);
  hit.R("upper_arm_l", -22, 0, -58).R("upper_arm_r", -36, 0, 42);
  Pose follow = hit;
  follow.R("thigh_r", -88, 0, 6).R("shin_r", 12).R("spine", -8, 12).R("head", 4);
  c.keys = {{0, Ready(0.8f)}, {0.16f, back}, {0.3f, hit}, {0.48f, follow}, {0.78f, Ready(0.7f)}, {1.25f, Ready(0.8f)}};
  // Serving has its own pair of event names. Report accepts OnHitBallServing beside the attack's
  // event, so the serve's contact is printed too.
  c.events = {{0.3f, "OnHitBallServing"}, {1.1f, "OnEndServing"}};
  c.contactPart = "instep_r";
  return c;
}

// ---- traps: the ball lands on the body and is juggled, ready for the strike

Pose ChestTrap() {
  Pose p = Ready(0.7f);
  // Leaning back makes the chest face partly upwards so that the ball can land on it; the neck and
  // head bend forward again to keep it in view. Both feet stay planted.
  p.R("spine", -18).R("chest", -10).R("neck", 6).R("head", 22);
  p.R("upper_arm_l", 24, 0, -56).R("forearm_l", -40).R("upper_arm_r", 24, 0, 56).R("forearm_r", -40);
  return p;
}

Pose ThighTouch() {
  Pose p = OnLeft(Ready(0.5f));
  // At -86 the thigh is almost level and its front, where the contact point lies, faces up. The
  // shin at 84 then hangs nearly straight down.
  p.R("thigh_r", -86, 0, 6).R("shin_r", 84).R("foot_r", 20).R("spine", 4).R("head", 26);
  p.R("upper_arm_l", -16, 0, -46).R("upper_arm_r", -16, 0, 46);
  return p;
}

Pose FootTouch(bool right) {
  Pose p = OnLeft(Ready(0.55f));
  // The pitches -46, 52 and -16 add up to -10, so the toes point slightly up and the instep forms
  // a shelf for the ball.
  p.R("thigh_r", -46, 0, 10).R("shin_r", 52).R("foot_r", -16).R("spine", 12).R("head", 30);
  p.R("upper_arm_l", -20, 0, -48).R("upper_arm_r", -20, 0, 48);
  return right ? p : Mirror(p);
}

Pose HeadTouch(float lift) {
  Pose p = Ready(0.3f);
  // A lift of zero must not go through Air: the height would be the same, but the feet would lose
  // their plant and Settle would no longer level the soles.
  if (lift > 0) p.Air(lift);
  p.R("spine", 0).R("chest", -2).R("neck", -8).R("head", -22);
  p.R("thigh_l", -8, 0, -6).R("shin_l", 14).R("thigh_r", -8, 0, 6).R("shin_r", 14);
  p.R("upper_arm_l", -30, 0, -40).R("upper_arm_r", -30, 0, 40);
  return p;
}

// The ball's last lift out of a trap, to where the strikes take it from.
const Vector3 kTrapExit(0.08f, 0.95f, 0.42f);

Clip HighControl() {
  Clip c{"control_high", 1.3f, false};
  Pose ready = Ready(0.8f);
  Pose prep = OnLeft(Ready(0.7f));
  prep.R("thigh_r", -50, 0, 6).R("shin_r", 60).R("head", 24);
  Pose footPrep = OnLeft(Ready(0.7f));
  footPrep.R("thigh_r", -26, 0, 8).R("shin_r", 40).R("foot_r", -8).R("head", 28);
  // The keys at 0.15, 0.6 and 1.0 are the touching poses and must match the touch times below. The
  // poses between them only prepare the next limb while the ball is in the air.
  c.keys = {{0, ready}, {0.15f, ChestTrap()}, {0.42f, prep}, {0.6f, ThighTouch()}, {0.84f, footPrep},
            {1.0f, FootTouch(true)}, {1.3f, Ready(0.75f)}};
  c.touches = {{0.15f, "chest"}, {0.6f, "thigh_r"}, {1.0f, "foot_top_r"}, {1.3f, "free", kTrapExit}};
  return c;
}

Clip LowControl() {
  Clip c{"control_low", 1.25f, false};
  Pose mid = Ready(0.7f);
  mid.R("head", 26);
  c.keys = {{0, Ready(0.8f)}, {0.15f, FootTouch(true)}, {0.38f, mid}, {0.62f, FootTouch(false)}, {0.82f, mid},
            {1.02f, FootTouch(true)}, {1.25f, Ready(0.75f)}};
  // The touches alternate right, left, right, and the pose between them stands on both feet so
  // that the planted leg can change. The closing "free" touch has no body part and throws the ball
  // to the exit point that the traps share.
  c.touches = {{0.15f, "foot_top_r"}, {0.62f, "foot_top_l"}, {1.02f, "foot_top_r"}, {1.25f, "free", kTrapExit}};
  return c;
}

Clip HeadControl() {
  Clip c{"control_head", 1.3f, false};
  Pose between = Ready(0.5f);
  between.R("neck", -8).R("head", -18);
  c.keys = {{0, Ready(0.6f)}, {0.15f, HeadTouch(0.04f)}, {0.36f, between}, {0.6f, HeadTouch(0)}, {0.8f, Ready(0.6f)},
            {0.98f, ChestTrap()}, {1.3f, Ready(0.75f)}};
  // The first head touch comes with a hop of 0.04 and the second from the ground. The last flight
  // starts from the chest, using the same pose as the high trap.
  c.touches = {{0.15f, "head_top"}, {0.6f, "head_top"}, {0.98f, "chest"}, {1.3f, "free", kTrapExit}};
  return c;
}

// ---- reactions and the ends of points and matches

Clip Miss() {
  Clip c{"miss", 0.95f, false};
  Pose lunge = OnLeft(Ready(1.3f));
  lunge.R("thigh_l", -50, 0, -12).R("shin_l", 86);
  lunge.R("thigh_r", -58, 0, 30).R("shin_r", 10).R("foot_r", 20).R("spine", 22, 8, -14).R("head", -10, 10);
  lunge.R("upper_arm_l", -10, 0, -70).R("forearm_l", -30).R("upper_arm_r", -60, 0, 60).R("forearm_r", -10);
  Pose slump = Ready(0.9f);
  slump.R("spine", 26).R("head", 20).R("upper_arm_l", 6, 0, -14).R("upper_arm_r", 6, 0, 14);
  // Repeating the lunge at 0.2 and 0.46 holds the stretch for about a quarter of a second. No
  // event or contact part is set, because no ball is met.
  c.keys = {{0, Ready(0.8f)}, {0.2f, lunge}, {0.46f, lunge}, {0.7f, slump}, {0.95f, Ready(0.8f)}};
  return c;
}

Clip HitByBall() {
  Clip c{"hit_by_ball", 1.1f, false};
  Pose struck = Stand();
  struck.R("spine", -22).R("chest", -14).R("neck", -10).R("head", -22);
  struck.R("upper_arm_l", -70, 0, -26).R("forearm_l", -110).R("upper_arm_r", -70, 0, 26).R("forearm_r", -110);
  // Forward with a negative value moves the hips back by 0.08. It is an absolute offset, so the
  // final Ready, with its z of zero, returns the body to its place.
  struck.R("thigh_l", 14, 0, -6).R("shin_l", 22).R("thigh_r", -20, 0, 6).R("shin_r", 30).Forward(-0.08f);
  Pose hunch = Ready(1.1f);
  hunch.R("spine", 32).R("chest", 10).R("head", 16).R("upper_arm_l", -50, 0, -10).R("forearm_l", -100);
  hunch.R("upper_arm_r", -50, 0, 10).R("forearm_r", -100).Forward(-0.05f);
  c.keys = {{0, Ready(0.8f)}, {0.08f, struck}, {0.4f, hunch}, {0.75f, hunch}, {1.1f, Ready(0.8f)}};
  return c;
}

Clip Celebrate() {
  Clip c{"celebrate", 1.7f, false};
  Pose load = Ready(1.2f);
  load.R("upper_arm_r", -10, 0, 20).R("forearm_r", -120);
  Pose jump;
  jump.Air(0.16f);
  jump.R("spine", -8).R("head", -16).R("thigh_l", -30, 0, -4).R("shin_l", 60).R("thigh_r", -10, 0, 4).R("shin_r", 40);
  jump.R("upper_arm_r", -172, 0, 8).R("forearm_r", -14).R("upper_arm_l", -40, 0, -40).R("forearm_l", -110);
  Pose pump = Ready(0.6f);
  pump.R("spine", 16).R("head", -6).R("upper_arm_l", -30, 0, -36).R("forearm_l", -128).R("upper_arm_r", -30, 0, 36).R("forearm_r", -128);
  Pose pull = pump;
  pull.R("upper_arm_l", 14, 0, -30).R("upper_arm_r", 14, 0, 30).R("spine", 24);
  // The two arm poses alternate to pump the fists. The clip ends in Stand and not in Ready, since
  // the rally is over.
  c.keys = {{0, Ready(0.8f)}, {0.22f, load}, {0.46f, jump}, {0.7f, Ready(1.1f)}, {0.92f, pump}, {1.08f, pull},
            {1.24f, pump}, {1.4f, pull}, {1.7f, Stand()}};
  return c;
}

Clip WinJump() {
  Clip c{"win_jump", 1.0f, true};
  Pose low = Ready(1.1f);
  low.R("upper_arm_l", -90, 0, -40).R("upper_arm_r", -90, 0, 40).R("forearm_l", -30).R("forearm_r", -30).R("head", -14);
  Pose up;
  up.Air(0.22f);
  up.R("spine", -6).R("head", -20).R("thigh_l", -10, 0, -6).R("shin_l", 34).R("thigh_r", -10, 0, 6).R("shin_r", 34);
  up.R("upper_arm_l", -166, 0, -24).R("forearm_l", -8).R("upper_arm_r", -166, 0, 24).R("forearm_r", -8);
  // The last two keys are the same crouch, which gives a pause of about a third of a second on the
  // ground before the loop jumps again.
  c.keys = {{0, low}, {0.38f, up}, {0.66f, low}, {1.0f, low}};
  return c;
}

Clip WinDance() {
  Clip c{"win_dance", 1.6f, true};
  Pose left = Ready(0.4f);
  left.R("hips", 0, 10, 6).R("spine", 2, -14, -8).R("head", -8, 10);
  left.R("upper_arm_l", -160, 0, -20).R("forearm_l", -30).R("upper_arm_r", -40, 0, 30).R("forearm_r", -100);
  Pose mid = Ready(0.9f);
  mid.R("upper_arm_l", -60, 0, -30).R("forearm_l", -90).R("upper_arm_r", -60, 0, 30).R("forearm_r", -90);
  // The sway is authored to one side and mirrored for the other, including the turn and roll of
  // the hips, and passes through the symmetric crouch each time.
  c.keys = {{0, left}, {0.4f, mid}, {0.8f, Mirror(left)}, {1.2f, mid}, {1.6f, left}};
  return c;
}

Clip Lose() {
  Clip c{"lose", 1.9f, false};
  Pose hands = Stand();
  hands.R("head", 24).R("upper_arm_l", -150, 0, -40).R("forearm_l", -140).R("upper_arm_r", -150, 0, 40).R("forearm_r", -140);
  Pose squat = hands;
  squat.R("thigh_l", -104, 0, -12).R("shin_l", 132).R("thigh_r", -104, 0, 12).R("shin_r", 132);
  squat.R("spine", 34).R("chest", 10).R("head", 34).Forward(-0.06f);
  // The hands stay on the head through the squat because it is copied from that pose. The final
  // key holds the squat, and the controller gives Lose no exit of its own, so the character stays
  // down until a transition from AnyState takes over.
  c.keys = {{0, Stand()}, {0.45f, hands}, {1.1f, squat}, {1.9f, squat}};
  return c;
}

// ---------------------------------------------------------------- controllers

Json Param(const std::string& name, const std::string& type) { return {{"name", name}, {"type", type}}; }
// These three build the conditions of a transition. Conditions given together on one transition
// narrow it down to a single case, as with a trigger plus a number.
Json If(const std::string& p) { return {{"parameter", p}, {"mode", "if"}}; }
Json IfNot(const std::string& p) { return {{"parameter", p}, {"mode", "ifNot"}}; }
Json Equals(const std::string& p, int v) { return {{"parameter", p}, {"mode", "equals"}, {"value", v}}; }

// Builds one controller: its clip paths, parameters, states and transitions. Both characters share
// the whole graph, and opponent changes only which trap clips the control states play. Each clip
// named by a state must be in clipFiles.
Json Controller(const std::string& name, const std::string& dir, const std::vector<std::string>& clipFiles, bool opponent) {
  Json params = Json::array({Param("walk", "bool"), Param("speedForward", "float"), Param("speedRight", "float"),
                             {{"name", "walkSpeed"}, {"type", "float"}, {"default", 1}}, Param("reset", "trigger"),
                             Param("aggressiveIdle", "trigger"), Param("serve", "trigger"), Param("strike", "trigger"),
                             Param("attack", "int"), Param("control", "int"), Param("doControl", "bool"),
                             Param("doAttackInControl", "trigger"), Param("miss", "trigger"),
                             Param("midGameCommemoration", "trigger"), Param("win", "trigger"), Param("lose", "trigger"),
                             Param("winAnimation", "int"), Param("hittedByBall", "trigger")});
  Json clips = Json::array();
  for (const std::string& f : clipFiles) clips.push_back(dir + "/" + f + ".json");
  // Must match the suffix that main appends to the opponent's trap clips.
  std::string trap = opponent ? "_ai" : "";
  // States refer to clips by name, and several may share one: StrikeServe and StrikeKick both play
  // kick. Walk has no single clip and mixes three by speed, with forward and back at opposite ends
  // of y.
  Json states = Json::array({
      {{"name", "Idle"}, {"clip", "idle"}},
      {{"name", "AggressiveIdle"}, {"clip", "aggressive_idle"}},
      {{"name", "Walk"}, {"speedParameter", "walkSpeed"},
       {"blendTree", {{"x", "speedRight"}, {"y", "speedForward"}, {"loop", true},
                      {"children", Json::array({{{"clip", "walk_forward"}, {"position", {0, 1}}},
                                                {{"clip", "walk_side"}, {"position", {1, 0}}},
                                                {{"clip", "walk_back"}, {"position", {0, -1}}}})}}}},
      {{"name", "Serve"}, {"clip", "serve"}},
      {{"name", "Parry0"}, {"clip", "volley_right"}},
      {{"name", "Parry1"}, {"clip", "volley_left"}},
      {{"name", "Parry2"}, {"clip", "knee"}},
      {{"name", "Parry3"}, {"clip", "jump_volley"}},
      {{"name", "HighControl"}, {"clip", "control_high" + trap}},
      {{"name", "LowControl"}, {"clip", "control_low" + trap}},
      {{"name", "Control3"}, {"clip", "control_head" + trap}},
      {{"name", "StrikeHeader"}, {"clip", "header"}},
      {{"name", "StrikeVolley"}, {"clip", "volley_right"}},
      {{"name", "StrikeServe"}, {"clip", "kick"}},
      {{"name", "StrikeKick"}, {"clip", "kick"}},
      {{"name", "StrikeKnee"}, {"clip", "knee"}},
      {{"name", "StrikeStrongKick"}, {"clip", "strong_kick"}},
      {{"name", "StrikeClutch"}, {"clip", "clutch"}},
      {{"name", "Miss"}, {"clip", "miss"}},
      {{"name", "HittedByBall"}, {"clip", "hit_by_ball"}},
      {{"name", "Celebrate"}, {"clip", "celebrate"}},
      {{"name", "Win0"}, {"clip", "win_jump"}},
      {{"name", "Win1"}, {"clip", "win_dance"}},
      {{"name", "Lose"}, {"clip", "lose"}},
  });
  // Builds a transition that can interrupt whatever is playing. The self flag is written only when
  // asked for; reset uses it so that Idle can be restarted while already in Idle.
  auto any = [](const std::string& to, float d, Json conds, bool self = false) {
    Json t{{"from", "AnyState"}, {"to", to}, {"duration", d}, {"conditions", conds}};
    if (self) t["canTransitionToSelf"] = true;
    return t;
  };
  // A point's cheer is listed before the match's end, so on the match point the cheer is taken
  // first and the win or loss, a frame later, has the last word.
  Json tr = Json::array({any("Celebrate", 0.12f, {If("midGameCommemoration")}), any("Win0", 0.2f, {If("win"), Equals("winAnimation", 0)}),
                         any("Win1", 0.2f, {If("win"), Equals("winAnimation", 1)}), any("Lose", 0.2f, {If("lose")}),
                         any("Idle", 0.12f, {If("reset")}, true), any("AggressiveIdle", 0.15f, {If("aggressiveIdle")}),
                         any("Serve", 0.08f, {If("serve")})});
  // The strike trigger leads two ways: without doControl the attack number picks one of four
  // direct returns, and with it the control number picks a trap. The numbers are the indices in
  // the state names.
  for (int k = 0; k < 4; ++k)
    tr.push_back(any("Parry" + std::to_string(k), 0.06f, {If("strike"), IfNot("doControl"), Equals("attack", k)}));
  const char* controls[] = {"HighControl", "LowControl", "Control3"};
  for (int k = 0; k < 3; ++k) tr.push_back(any(controls[k], 0.08f, {If("strike"), If("doControl"), Equals("control", k)}));
  // The position in this list is the attack number, so reordering it changes which shot is played.
  // The numbering differs from the direct returns: attack 2 is the knee as Parry2, but StrikeServe
  // after a trap.
  const char* strikes[] = {"StrikeHeader", "StrikeVolley", "StrikeServe", "StrikeKick", "StrikeKnee", "StrikeStrongKick", "StrikeClutch"};
  for (int k = 0; k < 7; ++k) tr.push_back(any(strikes[k], 0.06f, {If("doAttackInControl"), Equals("attack", k)}));
  tr.push_back(any("Miss", 0.1f, {If("miss")}));
  tr.push_back(any("HittedByBall", 0.06f, {If("hittedByBall")}));
  tr.push_back({{"from", "Idle"}, {"to", "Walk"}, {"duration", 0.15}, {"conditions", {If("walk")}}});
  tr.push_back({{"from", "AggressiveIdle"}, {"to", "Walk"}, {"duration", 0.15}, {"conditions", {If("walk")}}});
  tr.push_back({{"from", "Walk"}, {"to", "Idle"}, {"duration", 0.2}, {"conditions", {IfNot("walk")}}});
  // One-shot states that must find their own way back to moving or standing. Win0, Win1 and Lose
  // are left out on purpose of lasting: they stay until a transition from AnyState replaces them.
  std::vector<std::string> finishing = {"Serve", "Parry0", "Parry1", "Parry2", "Parry3", "HighControl", "LowControl", "Control3",
                                        "Miss", "HittedByBall", "Celebrate"};
  for (const char* s : strikes) finishing.push_back(s);
  for (const std::string& s : finishing) {
    // The walking exit comes earlier, at 0.85, so a character that is on the move doesn't first
    // come to a stop. The exit to Idle has no condition and catches the rest at 1.0.
    tr.push_back({{"from", s}, {"to", "Walk"}, {"exitTime", 0.85}, {"duration", 0.15}, {"conditions", {If("walk")}}});
    tr.push_back({{"from", s}, {"to", "Idle"}, {"exitTime", 1.0}, {"duration", 0.15}});
  }
  return {{"name", name}, {"clips", clips}, {"parameters", params}, {"defaultState", "Idle"}, {"states", states}, {"transitions", tr}};
}

void Write(const std::filesystem::path& path, const Json& j) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path);
  out << j.dump(1) << "\n";
  // Tested after the write, so a file that could not be opened ends up here too. The program stops
  // at the first failure, leaving the files already written in place.
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    std::exit(1);
  }
}

// Prints where the ball has to be for each strike and body touch, as figures to compare with the
// game's ball. It follows the same steps as the export: sample, settle, then take the contact
// point.
void Report(const Clip& c) {
  for (const Event& e : c.events)
    if ((e.name == "OnAttackHitBall" || e.name == "OnHitBallServing") && !c.contactPart.empty()) {
      Pose p = PoseAt(c, e.time);
      Settle(p);
      Vector3 q = Contact(p, c.contactPart);
      std::printf("%-14s %-16s t=%.2f  ball at (%.2f, %.2f, %.2f)\n", c.name.c_str(), e.name.c_str(), e.time, q.x, q.y, q.z);
    }
  for (const Touch& t : c.touches)
    if (t.part != "free") {
      Pose p = PoseAt(c, t.time);
      Settle(p);
      Vector3 q = Contact(p, t.part);
      std::printf("%-14s touch %-10s t=%.2f  ball at (%.2f, %.2f, %.2f)\n", c.name.c_str(), t.part.c_str(), t.time, q.x, q.y, q.z);
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets = argc > 1 ? argv[1] : "assets";
  std::ifstream rigFile(assets / "characters/rig.json");
  // The rig is the only input, and without it no joint could be solved, so nothing is written in
  // that case.
  if (!rigFile) {
    std::fprintf(stderr, "cannot read %s\n", (assets / "characters/rig.json").string().c_str());
    return 1;
  }
  Json rig = Json::parse(rigFile);
  for (const Json& j : rig["joints"]) {
    auto p = j["position"];
    // The file's order is kept as it is, so the rig must list parents before children and give its
    // root an empty parent string. This has to be complete before the first ClipJson or Report
    // call.
    gJoints.push_back({j["name"], j["parent"], Vector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>())});
  }

  std::vector<Clip> shared = {Idle(),       AggressiveIdle(), WalkForward(), WalkBack(),   WalkSide(),   Serve(),
                              VolleyRight(), VolleyLeft(),     Knee(),        JumpVolley(), Header(),     Kick(),
                              StrongKick(),  Clutch(),         Miss(),        HitByBall(),  Celebrate(),  WinJump(),
                              WinDance(),    Lose()};
  // The user's traps tell the character when the ball has gone past the striking moment and when
  // the trap is over; the opponent's tell it to strike.
  std::vector<Clip> traps;
  // Each trap is written twice with the same motion and different events, since the two
  // controllers wait for different signals.
  for (Clip c : {HighControl(), LowControl(), HeadControl()}) {
    Clip player = c, ai = c;
    // For the 1.3 s high trap these fall at 1.16 and 1.3. Both are counted back from the end, so
    // they follow if a trap's length changes.
    player.events = {{c.length - 0.14f, "OnBallPassedAttackPoint"}, {c.length, "OnFinishWaitBall"}};
    ai.name += "_ai";
    // At 1.22 in the high trap, just before the ball reaches the exit point at the end of the
    // clip.
    ai.events = {{c.length - 0.08f, "OnFinishControl"}};
    traps.push_back(player);
    traps.push_back(ai);
  }

  const std::string dir = "animation/court";
  std::vector<std::string> playerClips, opponentClips;
  // Shared clips are written once and listed in both controllers. ClipJson settles its own copy,
  // so Report still receives the authored poses.
  for (const Clip& c : shared) {
    Write(assets / dir / (c.name + ".json"), ClipJson(c));
    playerClips.push_back(c.name);
    opponentClips.push_back(c.name);
    Report(c);
  }
  for (const Clip& c : traps) {
    Write(assets / dir / (c.name + ".json"), ClipJson(c));
    (c.name.ends_with("_ai") ? opponentClips : playerClips).push_back(c.name);
    // The opponent's copy has the same keys and touches, so its report would only repeat the
    // figures.
    if (!c.name.ends_with("_ai")) Report(c);
  }
  // The controllers come last because their clip lists are filled while the clips are being
  // written.
  Write(assets / "animation/court_player.json", Controller("court_player", dir, playerClips, false));
  Write(assets / "animation/court_opponent.json", Controller("court_opponent", dir, opponentClips, true));
  std::printf("wrote %zu clips and 2 controllers under %s\n", shared.size() + traps.size(), (assets / "animation").string().c_str());
  return 0;
}
