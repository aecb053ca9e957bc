// Remakes every sound of the game from synthesis: the court's effects (kicks, ball, net,
// whistle, crowd), the interface's (coin, click, booster), the two looping themes and the end
// stings. Deterministic: the same program writes the same files.
//
//   gen_sounds [output folder]     (default: assets/sounds)
//
// 22050 Hz; effects mono 16-bit WAV, the themes and stings stereo Ogg Vorbis (the game streams
// them as they play instead of holding them decoded). Check levels with `sox FILE -n stats`.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

// Reverb delays are counted in samples, so changing this rate would also change the room's length
// in seconds. Filters and partials stop at 0.45 of it, 9922.5 Hz, just under the 11025 Hz Nyquist
// limit.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2 * kPi;

using Mono = std::vector<float>;

// Both channels must stay the same length: size() reads the left one, and the loops that use it
// index the right one too.
struct Stereo {
  Mono l, r;
  explicit Stereo(size_t n = 0) : l(n, 0.0f), r(n, 0.0f) {}
  size_t size() const { return l.size(); }
};

// Rounds up, so any positive duration yields at least one sample; 0.5 s gives 11025. The duration
// must not be negative, since the result is unsigned.
size_t Samples(double seconds) { return static_cast<size_t>(std::ceil(seconds * kRate)); }
// Equal temperament from A4: note 69 gives 440 Hz and 81 gives 880. Fractions are valid, and the
// defeat sting bends its pitch with them.
double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// One generator for every random choice, so the files come out the same each run.
class Rng {
 public:
  // Each draw advances the one sequence, so an extra draw in one sound changes every later sound
  // that shares this generator. The standard leaves the distributions' algorithms open, so another
  // standard library may give other samples from the same seed.
  explicit Rng(uint32_t seed) : g_(seed) {}
  double Uniform(double a = 0, double b = 1) { return std::uniform_real_distribution<double>(a, b)(g_); }
  float Noise() { return static_cast<float>(Uniform(-1, 1)); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g_); }

 private:
  std::mt19937 g_;
};

// ------------------------------------------------------------------ filters

// RBJ biquads: the usual low-, high- and band-pass shapes.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double freq, double q) { Set(kind, freq, q); }
  // Replaces the coefficients and leaves the stored past samples alone, which lets an instrument
  // sweep the cutoff in mid-note without restarting the filter.
  void Set(Kind kind, double freq, double q) {
    // At or beyond Nyquist the formulas no longer describe the wanted shape, so a high request is
    // held at 9922.5 Hz and a low one at 10 Hz.
    freq = std::clamp(freq, 10.0, kRate * 0.45);
    // A larger q makes alpha smaller and the resonance narrower. It must not be zero, because
    // alpha divides by it.
    double w = kTau * freq / kRate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
    double b0, b1, b2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    switch (kind) {
      case Kind::LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
      case Kind::HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
      // This band-pass has unity gain at its centre whatever the q, so narrowing it removes energy
      // around the centre without boosting the peak.
      default: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    // Dividing by a0 once here spares the per-sample recursion a division.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
  }
  float operator()(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values move first; the other way round both history slots would end up holding the
    // newest sample.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

using BQ = Biquad::Kind;

// A band-limited saw by the polyBLEP correction, so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
  // Just after the wrap. At t = 0 this returns -1, so the saw reads 2*0 - 1 + 1 = 0, halfway along
  // its jump, and the correction fades out over one sample.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  // Just before the wrap. As t nears 1 this nears +1, so the saw nears 2 - 1 - 1 = 0 and meets the
  // other branch there.
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The phase lives between calls, so the frequency may change on every sample without a jump in the
// wave. Each sounding voice needs its own Saw.
class Saw {
 public:
  float operator()(double freq) {
    double dt = freq / kRate;
    double v = 2 * phase_ - 1 - PolyBlep(phase_, dt);
    phase_ += dt;
    // One subtraction suffices while the frequency stays below the sample rate, as a step is then
    // less than a full cycle.
    if (phase_ >= 1) phase_ -= 1;
    return static_cast<float>(v);
  }

 private:
  double phase_ = 0;
};

// Nearly linear for small values and bounded by -1 and 1, so it rounds peaks off instead of
// cutting them.
float SoftClip(float x) { return std::tanh(x); }

// ------------------------------------------------------------------ mixing helpers

void Add(Stereo& out, size_t at, const Mono& sound, float gain, float pan) {
  // Constant-power panning: the squares of both gains add up to gain squared, so a sound keeps its
  // loudness as it moves. Centre gives each side 0.707 of the gain. Pan must stay within -1 to 1,
  // or a square root goes negative and yields NaN.
  float gl = gain * std::sqrt(0.5f * (1 - pan)), gr = gain * std::sqrt(0.5f * (1 + pan));
  // Whatever runs past the end is dropped, so a stereo mix keeps the length its creator chose. The
  // tail room has to be allocated beforehand.
  for (size_t i = 0; i < sound.size() && at + i < out.size(); ++i) {
    out.l[at + i] += sound[i] * gl;
    out.r[at + i] += sound[i] * gr;
  }
}

// Unlike the stereo version this one grows the target to fit the sound, so the result can be
// longer than first allocated.
void Add(Mono& out, size_t at, const Mono& sound, float gain = 1) {
  if (out.size() < at + sound.size()) out.resize(at + sound.size(), 0.0f);
  for (size_t i = 0; i < sound.size(); ++i) out[at + i] += sound[i] * gain;
}

// Linear ramps that bring the outermost samples to exactly zero. A duration of 0 gives zero steps,
// so the loop is skipped and nothing is divided by zero. Where the two ramps overlap, both apply.
void Fade(Mono& m, double inSeconds, double outSeconds) {
  size_t in = Samples(inSeconds), out = Samples(outSeconds);
  for (size_t i = 0; i < in && i < m.size(); ++i) m[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out && i < m.size(); ++i) m[m.size() - 1 - i] *= static_cast<float>(i) / out;
}

float Peak(const Mono& m) {
  float p = 0;
  for (float v : m) p = std::max(p, std::abs(v));
  return p;
}

// Silence is left as it is, since scaling it would divide by zero.
void Normalize(Mono& m, float peak) {
  float p = Peak(m);
  if (p > 0)
    for (float& v : m) v *= peak / p;
}

// One factor, taken from the louder channel, serves both sides, so the stereo balance survives.
void Normalize(Stereo& s, float peak) {
  float p = std::max(Peak(s.l), Peak(s.r));
  if (p <= 0) return;
  for (size_t i = 0; i < s.size(); ++i) s.l[i] *= peak / p, s.r[i] *= peak / p;
}

// Schroeder reverb: four damped combs into two all-passes per side, the sides slightly
// detuned for width. Adds a sunny open-air space rather than a hall.
class Reverb {
 public:
  // The delays are sample counts: at size 0.8 the first comb is 1116 * 0.8 / 2 = 446 samples,
  // about 20 ms. Size scales the combs but not the all-passes. It must be large enough to leave
  // each buffer non-empty, because the positions are taken modulo the buffer length.
  Reverb(double size, double damping, int spread) {
    const int combs[] = {1116, 1188, 1277, 1356}, passes[] = {556, 441};
    for (int c : combs) combs_.push_back({std::vector<float>(static_cast<size_t>((c + spread) * size / 2)), 0, 0});
    for (int a : passes) passes_.push_back({std::vector<float>(static_cast<size_t>((a + spread) / 2)), 0, 0});
    // Size 0.8 gives a feedback of 0.86. It has to stay below 1, or the echoes would grow instead
    // of dying away.
    feedback_ = 0.78 + 0.1 * size, damping_ = damping;
  }
  // Takes one sample and returns the reverberated part alone; the caller mixes it with the dry
  // sound. The delay lines carry over between calls, so samples must be fed in order and each
  // channel needs its own instance.
  float operator()(float x) {
    float sum = 0;
    for (auto& c : combs_) {
      float y = c.buf[c.at];
      // A one-pole low-pass inside the feedback loop: every trip round the comb loses more treble
      // than bass, so the tail darkens as it fades.
      c.store = static_cast<float>(y * (1 - damping_) + c.store * damping_);
      // The slot was read above before being overwritten here, which makes the delay exactly the
      // buffer's length.
      c.buf[c.at] = static_cast<float>(x + c.store * feedback_);
      c.at = (c.at + 1) % c.buf.size();
      sum += y;
    }
    // The combs run side by side and are summed; these two run in series, each output becoming the
    // next input, which smears separate echoes into a denser wash.
    for (auto& a : passes_) {
      float b = a.buf[a.at];
      float y = -sum + b;
      a.buf[a.at] = sum + b * 0.5f;
      a.at = (a.at + 1) % a.buf.size();
      sum = y;
    }
    return sum * 0.25f;
  }

 private:
  // A ring buffer: `at` is the slot to read and then overwrite. `store` is the damping filter's
  // memory and is used by the combs alone.
  struct Line {
    std::vector<float> buf;
    size_t at;
    float store;
  };
  std::vector<Line> combs_, passes_;
  double feedback_, damping_;
};

void AddReverb(Stereo& s, float wet, double size = 0.8) {
  // The extra 23 lengthens the right side's delays, so two reverbs fed the same signal drift apart
  // and sound wide.
  Reverb left(size, 0.35, 0), right(size, 0.35, 23);
  for (size_t i = 0; i < s.size(); ++i) {
    // The mix is taken before either channel is changed; otherwise the left side's new reverb
    // would leak into the right. The buffer is not extended, so a tail rings on only as far as the
    // caller left room.
    float mono = 0.5f * (s.l[i] + s.r[i]);
    s.l[i] += wet * left(mono);
    s.r[i] += wet * right(mono);
  }
}

void AddReverb(Mono& m, float wet, double size = 0.6) {
  Reverb r(size, 0.4, 0);
  for (float& v : m) v += wet * r(v);
}

// Folds what rings past the loop's end back onto its start, so the loop is seamless.
void WrapLoop(Stereo& s, size_t loop) {
  // The tail must not be longer than the loop itself, or part of it would land beyond the cut and
  // be lost. The menu theme folds a 3 s tail into about 34.3 s.
  for (size_t i = loop; i < s.size(); ++i) {
    s.l[i - loop] += s.l[i];
    s.r[i - loop] += s.r[i];
  }
  s.l.resize(loop);
  s.r.resize(loop);
}

// The result depends on the incoming level, because louder input is pushed further into the curve.
// A level set before this call shapes the tone; one set after it only scales.
void Drive(Stereo& s, float drive) {
  for (size_t i = 0; i < s.size(); ++i) s.l[i] = SoftClip(s.l[i] * drive), s.r[i] = SoftClip(s.r[i] * drive);
}

// A theme's master: its space, the seamless fold, gentle saturation and the final level.
void MasterLoop(Stereo& s, size_t loop, float wet, double size, float drive) {
  // The order matters. Reverb comes before the fold so that its tail wraps round as well, the
  // clipper then treats the overlapped start like the rest, and the level comes last because
  // clipping changes the peak.
  AddReverb(s, wet, size);
  WrapLoop(s, loop);
  Drive(s, drive);
  Normalize(s, 0.84f);
}

// A sting plays once, so its end is faded rather than folded. Normalizing after the fade keeps the
// requested peak even if the loudest moment lay inside a ramp.
void MasterSting(Stereo& s, float peak) {
  Fade(s.l, 0.002, 0.4);
  Fade(s.r, 0.002, 0.4);
  Normalize(s, peak);
}

// ------------------------------------------------------------------ tuned instruments

// Steel pan: a bright strike, a strong octave partial and a slow shimmer from a detuned one.
Mono SteelPan(double midi, double seconds, float velocity) {
  // `seconds` is when the note is let go, not the buffer's length: at least 0.9 s more is kept for
  // the release, which by then has fallen to under a thousandth.
  double f = Hz(midi), len = std::max(seconds, 0.25) + 0.9;
  Mono m(Samples(len));
  // Ratio to the fundamental, level, and decay time in seconds. The close pair 2.0 and 2.012 beats
  // against itself: for a 440 Hz note they sit at 880 and 885.3 Hz, a shimmer of about five pulses
  // a second.
  struct Partial {
    double ratio, amp, decay;
  } parts[] = {{1.0, 1.0, 0.55}, {2.0, 0.55, 0.38}, {2.012, 0.22, 0.5}, {3.0, 0.12, 0.18}, {4.02, 0.18, 0.09}, {5.03, 0.05, 0.05}};
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // A 4 ms ramp from zero, quick enough to sound struck but without the click of an instant
    // start.
    double attack = std::min(1.0, t / 0.004);
    double release = t > seconds ? std::exp(-(t - seconds) / 0.12) : 1.0;
    double v = 0;
    // A partial at or above 9922.5 Hz is left out instead of aliasing. Note 93 (1760 Hz) still
    // keeps its top partial at 8853 Hz; from note 95 that partial would be dropped.
    for (const auto& p : parts)
      if (f * p.ratio < kRate * 0.45) v += p.amp * std::exp(-t / p.decay) * std::sin(kTau * f * p.ratio * t);
    m[i] = static_cast<float>(v * attack * release * velocity * 0.45);
  }
  return m;
}

// Marimba: a warm wooden bar, its fourth-harmonic overtone dying first, with a mallet knock.
Mono Marimba(double midi, float velocity, Rng& rng) {
  double f = Hz(midi);
  Mono m(Samples(0.9));
  Biquad knock(BQ::BandPass, 2500, 1.2);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = std::sin(kTau * f * t) * std::exp(-t / 0.32) + 0.35 * std::sin(kTau * f * 4 * t) * std::exp(-t / 0.045) +
               0.06 * std::sin(kTau * f * 9.9 * t) * std::exp(-t / 0.015);
    // The ramp covers the tuned partials only. The knock is added afterwards, so the mallet's
    // noise is there from the first sample.
    v *= std::min(1.0, t / 0.002);
    v += 0.15 * knock(rng.Noise()) * std::exp(-t / 0.006);
    m[i] = static_cast<float>(v * velocity * 0.5);
  }
  return m;
}

// Plucked string (Karplus-Strong) with a fractional delay so high notes stay in tune.
Mono Pluck(double midi, double seconds, float velocity, float brightness, Rng& rng) {
  double f = Hz(midi);
  double delay = kRate / f - 0.5;
  size_t n = static_cast<size_t>(delay) + 2;
  // The ring has three slots more than the whole part of the delay. The write index runs ahead of
  // the read position by that whole part, and both wrap by the modulo.
  std::vector<float> line(n + 1);
  Biquad tone(BQ::LowPass, 1500 + 5000 * brightness, 0.7);
  // The string is set going by noise that fills the line once. Brightness acts only on this noise:
  // 0.6 puts the cutoff at 4500 Hz, and what follows can just get duller.
  for (auto& v : line) v = tone(rng.Noise());
  Mono m(Samples(seconds + 0.25));
  double readPos = 0;
  size_t write = static_cast<size_t>(delay);
  double frac = delay - std::floor(delay);
  float last = 0;
  float decay = 0.996f;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    size_t a = static_cast<size_t>(readPos) % line.size(), b = (a + 1) % line.size();
    float out = static_cast<float>(line[a] * (1 - frac) + line[b] * frac);
    // Averaging neighbouring outputs barely touches low frequencies but cancels those near
    // Nyquist, so each trip round the line dulls the tone as a real string does. The 0.996 makes
    // the low end fade as well.
    float filtered = 0.5f * (out + last) * decay;
    last = out;
    line[write % line.size()] = filtered;
    ++write;
    readPos += 1;
    // After the note's length the hand mutes the string. This scales the output alone, while the
    // line keeps circulating.
    double damp = t > seconds ? std::exp(-(t - seconds) / 0.05) : 1.0;
    m[i] = static_cast<float>(out * damp * velocity * 0.6);
  }
  return m;
}

// Round bass: sine and soft triangle, slightly driven, plucked envelope.
Mono Bass(double midi, double seconds, float velocity) {
  double f = Hz(midi);
  Mono m(Samples(seconds + 0.1));
  Biquad lp(BQ::LowPass, 900, 0.7);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double ph = f * t - std::floor(f * t);
    // Maps the cycle to a triangle: phase 0 gives 1, phase 0.5 gives -1, and it climbs back to 1.
    double tri = 4 * std::abs(ph - 0.5) - 1;
    // The pluck starts near full level and settles at 0.55, which holds until the note is
    // released.
    double env = std::min(1.0, t / 0.006) * (0.55 + 0.45 * std::exp(-t / 0.12));
    if (t > seconds) env *= std::exp(-(t - seconds) / 0.03);
    double v = std::sin(kTau * f * t) + 0.35 * tri + 0.15 * std::sin(kTau * 2 * f * t) * std::exp(-t / 0.08);
    // Clipping happens before the envelope, so the drive colours the whole note equally instead of
    // cleaning up as it fades. The low-pass then trims the harmonics that the clipping added.
    m[i] = lp(static_cast<float>(SoftClip(static_cast<float>(1.4 * v)) * env * velocity * 0.6));
  }
  return m;
}

// Brass: three detuned saws through a filter that opens on the attack ("blat") and closes.
Mono Brass(const std::vector<double>& chord, double seconds, float velocity) {
  Mono m(Samples(seconds + 0.3));
  // Three oscillators per chord note, found at c * 3 + d; each needs a phase of its own because
  // their frequencies differ.
  std::vector<Saw> saws(chord.size() * 3);
  Biquad lp(BQ::LowPass, 800, 1.1);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The cutoff starts at 700 Hz, peaks near 3090 Hz at 50 ms and sinks back towards 700.
    double open = 700 + 2600 * std::min(1.0, t / 0.05) * std::exp(-t / 0.6);
    // Updating every 32 samples, about 1.5 ms, avoids the trigonometry on each sample while the
    // steps stay small.
    if (i % 32 == 0) lp.Set(BQ::LowPass, open, 1.1);
    double v = 0;
    // The offsets d - 1 give factors 0.996, 1 and 1.004, and the slow beating between them
    // thickens the note.
    for (size_t c = 0; c < chord.size(); ++c)
      for (int d = 0; d < 3; ++d) v += saws[c * 3 + d](Hz(chord[c]) * (1 + (d - 1) * 0.004));
    double env = std::min(1.0, t / 0.03);
    if (t > seconds) env *= std::exp(-(t - seconds) / 0.08);
    // Dividing by the note count keeps large chords from being louder than small ones. The chord
    // must hold at least one note, or this is 0 / 0.
    m[i] = lp(static_cast<float>(v * env * velocity * 0.12 / chord.size()));
  }
  return m;
}

// ------------------------------------------------------------------ drums

Mono Kick(float velocity) {
  Mono m(Samples(0.35));
  double phase = 0;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = 48 + 70 * std::exp(-t / 0.035);
    // The phase is accumulated step by step because the pitch is falling, here from 118 Hz towards
    // 48. Multiplying the current frequency by t would bend the pitch by more than the formula
    // above says.
    phase += f / kRate;
    m[i] = static_cast<float>(std::sin(kTau * phase) * std::exp(-t / 0.16) * velocity);
  }
  return m;
}

Mono Shaker(float velocity, Rng& rng) {
  Mono m(Samples(0.09));
  Biquad hp(BQ::HighPass, 5500, 0.7), bp(BQ::BandPass, 8000, 0.8);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The slow 12 ms rise makes it a swish of grains rather than a hit.
    double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.03);
    m[i] = static_cast<float>(bp(hp(rng.Noise())) * env * velocity * 0.9);
  }
  return m;
}

// Hand drum: a skin tone with a pitch drop on the strike, and a slap.
Mono HandDrum(double freq, double decay, float slap, float velocity, Rng& rng) {
  // Six decay times leave the skin tone at about 0.25% of its level, so the buffer can stop
  // without an audible cut.
  Mono m(Samples(decay * 6));
  // The slap follows the drum's size: a 520 Hz bongo slaps around 2080 Hz, a 62 Hz surdo around
  // 248.
  Biquad bp(BQ::BandPass, freq * 4, 1.5);
  double phase = 0;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The strike begins 25% sharp, so a 520 Hz drum starts at 650, and falls to pitch within a few
    // hundredths of a second.
    phase += freq * (1 + 0.25 * std::exp(-t / 0.012)) / kRate;
    double v = std::sin(kTau * phase) * std::exp(-t / decay) + slap * bp(rng.Noise()) * std::exp(-t / 0.01);
    m[i] = static_cast<float>(v * velocity * 0.7);
  }
  return m;
}

Mono Rim(float velocity, Rng& rng) {
  Mono m(Samples(0.06));
  Biquad bp(BQ::BandPass, 3200, 2);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    m[i] = static_cast<float>((0.6 * std::sin(kTau * 1750 * t) * std::exp(-t / 0.008) + 0.5 * bp(rng.Noise()) * std::exp(-t / 0.01)) *
                              velocity);
  }
  return m;
}

Mono Snare(float velocity, Rng& rng) {
  Mono m(Samples(0.25));
  Biquad hp(BQ::HighPass, 1200, 0.7);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The noise outlasts the 190 Hz body, leaving the rattle of the wires after the hit.
    m[i] = static_cast<float>((0.5 * std::sin(kTau * 190 * t) * std::exp(-t / 0.05) + 0.7 * hp(rng.Noise()) * std::exp(-t / 0.07)) *
                              velocity);
  }
  return m;
}

// Agogo and cowbell: a few inharmonic partials ringing briefly.
Mono Bell(double freq, double decay, float velocity) {
  Mono m(Samples(decay * 5));
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The upper partials have a short decay of their own on top of the overall one below, so the
    // clang goes first and the fundamental rings on.
    double v = std::sin(kTau * freq * t) + 0.5 * std::sin(kTau * freq * 2.76 * t) * std::exp(-t / 0.05) +
               0.25 * std::sin(kTau * freq * 5.4 * t) * std::exp(-t / 0.02);
    m[i] = static_cast<float>(v * std::exp(-t / decay) * std::min(1.0, t / 0.001) * velocity * 0.4);
  }
  return m;
}

Mono Crash(double seconds, float velocity, Rng& rng) {
  Mono m(Samples(seconds));
  Biquad hp(BQ::HighPass, 4000, 0.7);
  const double metal[] = {3180, 4270, 5340, 6120, 7400, 8350};
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double tone = 0;
    // Six square waves at unrelated frequencies put a metallic pitch under the noise. Together
    // they reach at most 6 * 0.08 = 0.48 against noise of up to 1.
    for (double f : metal) tone += (std::fmod(f * t, 1.0) < 0.5 ? 1 : -1);
    double v = hp(static_cast<float>(rng.Noise() + 0.08 * tone));
    m[i] = static_cast<float>(v * std::exp(-t / (seconds / 4)) * std::min(1.0, t / 0.002) * velocity * 0.5);
  }
  // After four time constants about 2% of the level is left, and the fade takes that down to zero.
  Fade(m, 0, seconds / 4);
  return m;
}

Mono Clap(float velocity, Rng& rng) {
  Mono m(Samples(0.2));
  // A random centre between 1000 and 1500 Hz makes each clap a different pair of hands.
  Biquad bp(BQ::BandPass, 1200 + rng.Uniform(-200, 300), 0.9);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // Hands do not meet all at once: noise passes for 4 ms at 0, 11 and 22 ms, and from 30 ms the
    // decaying tail takes over.
    double burst = std::fmod(t, 0.011) < 0.004 && t < 0.03 ? 1.0 : 0.0;
    double env = t < 0.03 ? burst : std::exp(-(t - 0.03) / 0.04);
    m[i] = static_cast<float>(bp(rng.Noise()) * env * velocity * 1.4);
  }
  return m;
}

// ------------------------------------------------------------------ songs

struct Note {
  // Both are measured in beats. The position counts from the bar's start in the tables and from
  // the song's start once Melody has shifted it.
  double beat, length;
  double midi;
  float velocity = 1;
};

struct Song {
  double bpm;
  int bars;
  double Seconds(double beats) const { return beats * 60.0 / bpm; }
  // Each position is worked out from the song's start, so the rounding to whole samples does not
  // build up from note to note.
  size_t At(double beats) const { return Samples(Seconds(beats)); }
  // Four beats to the bar are assumed here and wherever the themes compute a bar's start.
  size_t loopSamples() const { return At(bars * 4.0); }
};

// The melody, chords and bass of a section repeat every bar from these per-bar patterns.
struct Chord {
  double root;                 // bass note
  std::vector<double> voicing; // strummed notes, low to high
};

void Strum(Stereo& out, const Song& s, double beat, const Chord& c, bool down, float velocity, Rng& rng, double len) {
  for (size_t k = 0; k < c.voicing.size(); ++k) {
    // An up-stroke runs from the highest string to the lowest and is played at 0.7 of the
    // strength.
    size_t idx = down ? k : c.voicing.size() - 1 - k;
    // The strings sound 12 ms apart. That time is first turned into beats, as At expects: 0.0224
    // beats at 112 BPM.
    double at = beat + s.bpm / 60.0 * 0.012 * k;
    // The pan follows the order of playing and not the string, so up- and down-strokes both sweep
    // from left to right.
    Add(out, s.At(at), Pluck(c.voicing[idx], s.Seconds(len), velocity * (down ? 1.0f : 0.7f), 0.6f, rng), 0.55f,
        -0.25f + 0.15f * k);
  }
}

std::vector<Note> Melody(const std::vector<std::vector<Note>>& bars) {
  std::vector<Note> out;
  for (size_t b = 0; b < bars.size(); ++b)
    for (Note n : bars[b]) {
      // The note is a copy, so the table stays untouched. Beat 1.5 of bar index 3 becomes 13.5.
      n.beat += 4.0 * b;
      out.push_back(n);
    }
  return out;
}

// Sunny, easy groove: ukulele strums, round bass, steel-pan tune, marimba answers and a light
// shaker-and-bongo kit. G major, 112 BPM, 16 bars.
Stereo MenuTheme() {
  // A seed of its own keeps this theme the same when the effects or the other music change.
  Rng rng(1001);
  Song s{112, 16};
  // The extra 3 s catch notes and reverb that ring past the last bar; MasterLoop folds them back
  // and trims the buffer to the loop.
  Stereo out(s.loopSamples() + Samples(3));
  const Chord G{43, {62, 67, 71, 74}}, Em{40, {64, 67, 71, 76}}, C{36, {60, 64, 67, 72}}, D{38, {62, 66, 69, 74}},
      Bm{35, {62, 66, 71, 74}};
  // One chord per bar, indexed by bar number, so there must be at least as many as the song has
  // bars.
  const std::vector<Chord> chords = {G, Em, C, D, G, Em, C, D, C, D, Bm, Em, C, D, G, D};

  for (int bar = 0; bar < s.bars; ++bar) {
    const Chord& c = chords[bar];
    double b0 = bar * 4.0;
    // Pairs of beat and direction, 1 for a down-stroke and 0 for an up-stroke.
    const double strums[][2] = {{0, 1}, {1, 1}, {1.5, 0}, {2.5, 0}, {3, 1}, {3.5, 0}};
    for (const auto& st : strums) Strum(out, s, b0 + st[0], c, st[1] > 0.5, st[1] > 0.5 ? 0.8f : 0.6f, rng, 0.45);
    // The next root wraps round at the last bar, so the bass leads into the loop's first chord.
    double fifth = c.root + 7, next = chords[(bar + 1) % s.bars].root;
    // The last note sits a semitone from the next root, on the side the line comes from: going
    // from 43 to 40 it plays 41, and going from 36 to 38 it plays 37.
    const Note bass[] = {{0, 0.9, c.root, 1}, {1.5, 0.45, fifth, 0.8f}, {2, 0.9, c.root + 12, 0.85f}, {3, 0.45, fifth, 0.8f},
                         {3.5, 0.45, next + (next > c.root ? -1 : 1), 0.7f}};
    for (const Note& n : bass) Add(out, s.At(b0 + n.beat), Bass(n.midi, s.Seconds(n.length), n.velocity), 0.9f, 0);
    // Kit: shaker in sixteenths with an accent on the off-beats, bongos answering, a soft kick.
    for (int k = 0; k < 16; ++k)
      Add(out, s.At(b0 + k * 0.25), Shaker(k % 2 ? 0.35f : (k % 4 == 2 ? 0.7f : 0.5f), rng), 0.35f, 0.45f);
    Add(out, s.At(b0), Kick(0.9f), 0.7f, 0);
    Add(out, s.At(b0 + 2.5), Kick(0.6f), 0.7f, 0);
    Add(out, s.At(b0 + 1), Rim(0.6f, rng), 0.35f, -0.2f);
    Add(out, s.At(b0 + 3), Rim(0.6f, rng), 0.35f, -0.2f);
    // Pairs of beat and drum frequency, the 520 Hz drum being the smaller of the two.
    const double bongo[][2] = {{0.75, 520}, {1.5, 380}, {2.75, 520}, {3.25, 520}, {3.5, 380}};
    for (const auto& bg : bongo) Add(out, s.At(b0 + bg[0]), HandDrum(bg[1], 0.06, 0.4f, 0.6f, rng), 0.35f, -0.5f);
  }

  using N = Note;
  // One inner list per bar. The fourth field is left at its default, as the loudness comes from
  // the accent computed below.
  auto tune = Melody({
      {{0, 1, 74}, {1, .5, 71}, {1.5, .5, 74}, {2, 1.5, 79}, {3.5, .5, 78}},
      {{0, 1, 76}, {1, .5, 79}, {1.5, .5, 76}, {2, 2, 71}},
      {{0, .5, 72}, {.5, .5, 76}, {1, 1, 79}, {2, .5, 76}, {2.5, .5, 72}, {3, 1, 76}},
      {{0, 3, 74}, {3, .5, 69}, {3.5, .5, 72}},
      {{0, 1, 71}, {1, .5, 74}, {1.5, .5, 79}, {2, 1.5, 83}, {3.5, .5, 81}},
      {{0, 1, 79}, {1, .5, 76}, {1.5, .5, 79}, {2, 2, 83}},
      {{0, .5, 81}, {.5, .5, 79}, {1, 1, 76}, {2, .5, 79}, {2.5, .5, 81}, {3, 1, 79}},
      {{0, 2, 78}, {2, 1, 74}},
      {{0, .5, 79}, {.5, .5, 76}, {1, 1, 72}, {2, 1, 76}, {3, 1, 79}},
      {{0, 1, 78}, {1, 1.5, 81}, {2.5, .5, 78}, {3, 1, 74}},
      {{0, .5, 74}, {.5, .5, 78}, {1, 1, 83}, {2, .5, 81}, {2.5, .5, 78}, {3, 1, 74}},
      {{0, 3, 76}, {3, .5, 79}, {3.5, .5, 78}},
      {{0, 1, 76}, {1, .5, 72}, {1.5, .5, 76}, {2, 1, 79}, {3, 1, 76}},
      {{0, 1, 78}, {1, .5, 74}, {1.5, .5, 78}, {2, 2, 81}},
      {{0, 1, 83}, {1, .5, 81}, {1.5, .5, 79}, {2, 1, 74}, {3, 1, 71}},
      {{0, 1, 69}, {1, .5, 71}, {1.5, .5, 72}, {2, 2, 74}},
  });
  for (const N& n : tune) {
    // Notes on the beat are a little stronger. Comparing with zero is exact because the positions
    // are multiples of a half, which binary fractions hold without error.
    float accent = std::fmod(n.beat, 1.0) == 0 ? 1.0f : 0.85f;
    Add(out, s.At(n.beat), SteelPan(n.midi, s.Seconds(n.length), accent), 0.8f, 0.15f);
  }
  // Marimba answers in the second half: chord tones rolling up between the phrases.
  for (int bar = 8; bar < 16; ++bar) {
    // The four notes go up the voicing an octave higher, starting at beat 2 of the bar, so each
    // voicing needs at least four entries.
    const Chord& c = chords[bar];
    for (int k = 0; k < 4; ++k)
      Add(out, s.At(bar * 4.0 + 2 + k * 0.5), Marimba(c.voicing[k] + 12, 0.55f, rng), 0.5f, -0.4f);
  }
  MasterLoop(out, s.loopSamples(), 0.22f, 0.8, 0.9f);
  return out;
}

// Match energy: samba-style surdo, tamborim, agogo and shakers under a steel-pan riff, with
// brass stabs in the second half. A major, 140 BPM, 16 bars.
Stereo MatchTheme() {
  Rng rng(2002);
  Song s{140, 16};
  // As in the menu theme, room for the tails that get folded onto the start.
  Stereo out(s.loopSamples() + Samples(3));
  const Chord A{45, {64, 69, 73, 76}}, Fsm{42, {61, 66, 69, 73}}, Dm{38, {62, 66, 69, 74}}, E{40, {64, 68, 71, 76}},
      Csm{37, {61, 64, 68, 73}};
  const std::vector<Chord> chords = {A, Fsm, Dm, E, A, Fsm, Dm, E, Dm, E, Csm, Fsm, Dm, E, A, E};

  for (int bar = 0; bar < s.bars; ++bar) {
    const Chord& c = chords[bar];
    double b0 = bar * 4.0;
    // Syncopated bass: root, anticipations and an octave pop.
    const Note bass[] = {{0, 0.7, c.root, 1},          {0.75, 0.25, c.root, 0.7f}, {1.5, 0.5, c.root + 12, 0.85f},
                         {2, 0.7, c.root + 7, 0.9f},   {2.75, 0.25, c.root + 7, 0.7f}, {3.5, 0.5, c.root + 12, 0.8f}};
    for (const Note& n : bass) Add(out, s.At(b0 + n.beat), Bass(n.midi, s.Seconds(n.length), n.velocity), 0.9f, 0);
    // Offbeat guitar skank.
    for (double off : {0.5, 1.5, 2.5, 3.5}) Strum(out, s, b0 + off, c, true, 0.55f, rng, 0.22);
    // Surdo: the low answer on 2 and 4, a lighter call on 1 and 3.
    Add(out, s.At(b0 + 0), HandDrum(72, 0.18, 0.2f, 0.6f, rng), 0.9f, 0);
    Add(out, s.At(b0 + 1), HandDrum(62, 0.28, 0.3f, 1.0f, rng), 1.0f, 0);
    Add(out, s.At(b0 + 2), HandDrum(72, 0.18, 0.2f, 0.6f, rng), 0.9f, 0);
    Add(out, s.At(b0 + 3), HandDrum(62, 0.28, 0.3f, 1.0f, rng), 1.0f, 0);
    Add(out, s.At(b0), Kick(1.0f), 0.55f, 0);
    Add(out, s.At(b0 + 2), Kick(0.8f), 0.55f, 0);
    // Shakers and tamborim in sixteenths; snare on the backbeat.
    for (int k = 0; k < 16; ++k) Add(out, s.At(b0 + k * 0.25), Shaker(k % 4 == 0 ? 0.8f : (k % 2 ? 0.45f : 0.6f), rng), 0.35f, 0.5f);
    // Sixteenth-note steps within the bar, a quarter of a beat each; the uneven gaps of 3, 3, 2,
    // 3, 3, 2 give the syncopation.
    const int tamborim[] = {0, 3, 6, 8, 11, 14};
    for (int k : tamborim) Add(out, s.At(b0 + k * 0.25), HandDrum(680, 0.03, 0.8f, 0.6f, rng), 0.3f, -0.55f);
    Add(out, s.At(b0 + 1), Snare(0.5f, rng), 0.35f, 0.1f);
    Add(out, s.At(b0 + 3), Snare(0.6f, rng), 0.35f, 0.1f);
    // Agogo: high-low call every two beats.
    for (double a : {0.0, 0.5, 2.0, 2.75})
      Add(out, s.At(b0 + a), Bell(std::fmod(a, 2.0) == 0 ? 1180 : 890, 0.08, 0.6f), 0.3f, 0.65f);
    if (bar >= 8) {
      // Brass stabs on the "and" of 1 and on 3.
      std::vector<double> stab(c.voicing.begin(), c.voicing.end());
      Add(out, s.At(b0 + 1.5), Brass(stab, s.Seconds(0.35), 0.9f), 0.6f, -0.2f);
      Add(out, s.At(b0 + 3), Brass(stab, s.Seconds(0.6), 0.8f), 0.6f, -0.2f);
    }
    // Marks the end of every fourth bar. In the last one only half a beat, 0.21 s, is left before
    // the loop ends, so most of the 0.8 s crash is folded onto the opening bar.
    if (bar % 4 == 3) Add(out, s.At(b0 + 3.5), Crash(0.8, 0.4f, rng), 0.25f, 0.3f);
  }

  auto tune = Melody({
      {{0, .5, 81}, {.5, .5, 76}, {1, .5, 73}, {1.5, .5, 76}, {2, 1, 81}, {3, .5, 83}, {3.5, .5, 85}},
      {{0, 1.5, 81}, {1.5, .5, 78}, {2, 1, 73}, {3, 1, 78}},
      {{0, .5, 78}, {.5, .5, 81}, {1, .5, 74}, {1.5, .5, 78}, {2, 1, 81}, {3, .5, 78}, {3.5, .5, 81}},
      {{0, 1.5, 83}, {1.5, .5, 80}, {2, 2, 76}},
      {{0, .5, 85}, {.5, .5, 83}, {1, .5, 81}, {1.5, .5, 76}, {2, 1, 81}, {3, .5, 85}, {3.5, .5, 83}},
      {{0, 1, 81}, {1, .5, 78}, {1.5, .5, 81}, {2, 1, 85}, {3, 1, 81}},
      {{0, .5, 86}, {.5, .5, 85}, {1, .5, 81}, {1.5, .5, 78}, {2, 1, 74}, {3, .5, 78}, {3.5, .5, 81}},
      {{0, 2, 80}, {2, 1, 83}, {3, 1, 76}},
      {{0, .5, 78}, {.5, .5, 78}, {1, .5, 81}, {1.5, .5, 78}, {2, 1, 74}, {3, 1, 81}},
      {{0, .5, 80}, {.5, .5, 80}, {1, .5, 83}, {1.5, .5, 80}, {2, 1, 76}, {3, 1, 83}},
      {{0, 1, 85}, {1, .5, 83}, {1.5, .5, 81}, {2, 1, 80}, {3, 1, 76}},
      {{0, 2, 78}, {2, .5, 81}, {2.5, .5, 85}, {3, 1, 81}},
      {{0, 1, 86}, {1, .5, 85}, {1.5, .5, 83}, {2, 1, 81}, {3, 1, 78}},
      {{0, .5, 76}, {.5, .5, 80}, {1, .5, 83}, {1.5, .5, 88}, {2, 1, 83}, {3, 1, 80}},
      {{0, 1, 81}, {1, .5, 85}, {1.5, .5, 88}, {2, 1, 85}, {3, 1, 81}},
      {{0, .5, 83}, {.5, .5, 81}, {1, .5, 80}, {1.5, .5, 76}, {2, 1, 76}, {3, .5, 80}, {3.5, .5, 83}},
  });
  for (const Note& n : tune) Add(out, s.At(n.beat), SteelPan(n.midi, s.Seconds(n.length), 0.95f), 0.85f, 0.1f);
  MasterLoop(out, s.loopSamples(), 0.15f, 0.6, 0.8f);
  return out;
}

// A won match: a rising steel-pan call, the brass holding the tonic, a drum roll and a crash.
Stereo VictorySting() {
  Rng rng(3003);
  // Used only to convert beats to time; the length comes from the buffer below, not from the bar
  // count.
  Song s{140, 2};
  Stereo out(Samples(4.2));
  // The notes are a third of a beat apart, so the fifth falls at 4/3 beats, about 0.57 s. That
  // note is raised an octave and held, and the long brass chord, crash, kick and bass are placed
  // at the same instant.
  const double call[] = {64, 69, 73, 76, 81};
  for (int k = 0; k < 5; ++k)
    Add(out, s.At(k / 3.0), SteelPan(call[k] + 12 * (k == 4), s.Seconds(k == 4 ? 5.5 : 0.3), 1.0f), 0.8f, 0.1f);
  Add(out, s.At(0.1), Brass({57, 61, 64, 69}, s.Seconds(0.25), 0.9f), 0.6f, -0.2f);
  Add(out, s.At(4.0 / 3), Brass({57, 61, 64, 69, 73}, s.Seconds(6), 1.0f), 0.9f, -0.1f);
  // Ten hits an eighth of a beat apart swell from 0.3 to 0.75 and end at 1.125 beats, just ahead
  // of the big chord.
  for (int k = 0; k < 10; ++k) Add(out, s.At(k / 8.0), Snare(0.3f + 0.05f * k, rng), 0.3f, 0.2f);
  Add(out, s.At(4.0 / 3), Crash(2.5, 1.0f, rng), 0.45f, 0.3f);
  Add(out, s.At(4.0 / 3), Kick(1.0f), 0.8f, 0);
  Add(out, s.At(4.0 / 3), Bass(33, s.Seconds(4), 1.0f), 0.9f, 0);
  const double flourish[][2] = {{5.0, 520}, {5.25, 520}, {5.5, 380}, {5.75, 520}, {6.0, 380}};
  for (const auto& f : flourish) Add(out, s.At(f[0]), HandDrum(f[1], 0.06, 0.5f, 0.8f, rng), 0.4f, -0.4f);
  AddReverb(out, 0.25f);
  // Pushed into the soft clipper so the fanfare stands as loud as the themes.
  Normalize(out, 1.0f);
  // Starting from a peak of 1, the loudest sample becomes tanh(2.2) = 0.98 while one at 0.3 rises
  // to 0.58, so the quieter parts come up against the peaks.
  Drive(out, 2.2f);
  MasterSting(out, 0.84f);
  return out;
}

// A lost match: the trombone's "wah-wah-wah-waaah", sliding down by half steps, vibrato on the last.
Stereo DefeatSting() {
  Rng rng(4004);
  Stereo out(Samples(3.8));
  // Start and length in seconds, then the note. The final note is recognised by its number, 59, so
  // changing that pitch means changing the test in the loop too.
  const double notes[][3] = {{0.0, 0.45, 62}, {0.55, 0.45, 61}, {1.1, 0.45, 60}, {1.65, 1.7, 59}};
  for (const auto& n : notes) {
    double start = n[0], len = n[1];
    Mono m(Samples(len + 0.2));
    Saw saw;
    Biquad lp(BQ::LowPass, 600, 2.5);
    for (size_t i = 0; i < m.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      bool last = n[2] == 59;
      // The vibrato takes half a second to reach its full 0.18 of a semitone either way.
      double vib = last ? 0.18 * std::min(1.0, t / 0.5) * std::sin(kTau * 5.5 * t) : 0;
      double bend = last ? -0.6 * std::max(0.0, t - 1.0) : -0.15 * t;  // sags like a tired slide
      // Vibrato and bend are in semitones and go in before the conversion, so they are equally
      // wide at any pitch. The tune sounds an octave below the table.
      double f = Hz(n[2] - 12 + vib + bend);
      // The "wah": the mute opening and closing on each note.
      double wah = 500 + 1400 * std::sin(kPi * std::min(1.0, t / len)) * (last ? 0.8 + 0.2 * std::sin(kTau * 1.5 * t) : 1);
      if (i % 32 == 0) lp.Set(BQ::LowPass, wah, 2.5);
      double env = std::min(1.0, t / 0.03) * (t > len ? std::exp(-(t - len) / 0.06) : 1.0);
      m[i] = lp(static_cast<float>(saw(f) * env * 0.5));
    }
    Add(out, Samples(start), m, 0.9f, 0);
    Add(out, Samples(start), Bass(n[2] - 24, len, 0.6f), 0.6f, 0);
  }
  Add(out, Samples(1.65), Marimba(47, 0.5f, rng), 0.4f, -0.3f);
  AddReverb(out, 0.2f);
  MasterSting(out, 0.8f);
  return out;
}

// ------------------------------------------------------------------ effects

// A foot kick: a deep thump and the slap of leather.
Mono KickFoot(Rng& rng) {
  Mono m(Samples(0.3));
  Biquad slap(BQ::BandPass, 1600, 1.2), body(BQ::LowPass, 400, 0.8);
  double phase = 0;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    phase += (55 + 90 * std::exp(-t / 0.02)) / kRate;
    // Three layers with their own decays: the slap is gone first, then the muffled body, and the
    // falling thump lasts longest.
    double v = std::sin(kTau * phase) * std::exp(-t / 0.07) + 0.9 * slap(rng.Noise()) * std::exp(-t / 0.012) +
               0.4 * body(rng.Noise()) * std::exp(-t / 0.03);
    m[i] = static_cast<float>(v);
  }
  // The different peaks given to the effects set their balance against one another; the foot kick
  // is the loudest of the three touches.
  Normalize(m, 0.89f);
  return m;
}

// A header: rounder and higher, the ball bouncing off the forehead.
Mono KickHead(Rng& rng) {
  Mono m(Samples(0.25));
  Biquad bonk(BQ::BandPass, 900, 2.0), lp(BQ::LowPass, 2500, 0.7);
  double phase = 0;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    phase += (150 + 120 * std::exp(-t / 0.01)) / kRate;
    double v = std::sin(kTau * phase) * std::exp(-t / 0.05) + 0.5 * bonk(rng.Noise()) * std::exp(-t / 0.02);
    // Here the filter covers tone and noise together, rounding off the whole sound.
    m[i] = lp(static_cast<float>(v));
  }
  Normalize(m, 0.8f);
  return m;
}

// A knee touch: short and muffled.
Mono KickKnee(Rng& rng) {
  Mono m(Samples(0.2));
  Biquad lp(BQ::LowPass, 700, 0.9);
  double phase = 0;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    phase += (95 + 60 * std::exp(-t / 0.015)) / kRate;
    // The low-pass is applied to the noise alone, which muffles the contact and leaves the thump
    // as it is.
    double v = std::sin(kTau * phase) * std::exp(-t / 0.045) + 0.6 * lp(rng.Noise()) * std::exp(-t / 0.02);
    m[i] = static_cast<float>(v);
  }
  Normalize(m, 0.8f);
  return m;
}

// The ball landing in sand: a dull thud and a spray of grains.
Mono BallSand(Rng& rng) {
  Mono m(Samples(0.5));
  Biquad spray(BQ::LowPass, 2200, 0.7), grains(BQ::BandPass, 3500, 1.0);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double thud = std::sin(kTau * (60 + 40 * std::exp(-t / 0.02)) * t) * std::exp(-t / 0.06);
    // Each sample has a 3% chance of a grain at first, some 660 a second, thinning out with a 0.1
    // s time constant. A grain is a single spike that makes the band-pass ring briefly.
    double crackle = rng.Uniform() < 0.03 * std::exp(-t / 0.1) ? rng.Noise() * 3 : 0;
    double v = thud + 0.6 * spray(rng.Noise()) * std::exp(-t / 0.05) + 0.4 * grains(static_cast<float>(crackle));
    m[i] = static_cast<float>(v * std::min(1.0, t / 0.003));
  }
  Normalize(m, 0.8f);
  return m;
}

// The ball in the net: a soft push of mesh and the ropes rattling.
Mono Net(Rng& rng) {
  Mono m(Samples(0.8));
  Biquad push(BQ::LowPass, 500, 0.7), rattle(BQ::BandPass, 1800, 1.5);
  std::vector<std::array<double, 3>> ropes;  // frequency, decay, amplitude
  // The ropes are drawn once, before the sample loop, so each keeps its pitch and decay for the
  // whole sound.
  for (int k = 0; k < 7; ++k) ropes.push_back({rng.Uniform(140, 700), rng.Uniform(0.05, 0.2), rng.Uniform(0.2, 0.5)});
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = 1.1 * push(rng.Noise()) * std::exp(-t / 0.08);
    for (const auto& r : ropes) v += r[2] * std::sin(kTau * r[0] * t) * std::exp(-t / r[1]);
    // Sparse random spikes, fewer as time passes, set the 1800 Hz filter ringing like knocks of
    // rope on frame.
    double knock = rng.Uniform() < 0.02 * std::exp(-t / 0.15) ? rng.Noise() * 4 : 0;
    v += 0.5 * rattle(static_cast<float>(knock));
    m[i] = static_cast<float>(v * std::min(1.0, t / 0.004));
  }
  Normalize(m, 0.75f);
  return m;
}

// A referee's pea whistle: a bright tone warbled by the pea, with breath.
Mono Whistle(Rng& rng) {
  Mono m(Samples(0.95));
  Biquad breath(BQ::BandPass, 3000, 1.5);
  double phase = 0;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The same 28 Hz wave moves the pitch between 2810 and 3090 Hz and the loudness between 0.5
    // and 1, so the two flutter together.
    double warble = std::sin(kTau * 28 * t);
    phase += (2950 + 140 * warble) / kRate;
    double env = std::min(1.0, t / 0.02) * (t > 0.75 ? std::exp(-(t - 0.75) / 0.05) : 1.0);
    double v = std::sin(kTau * phase) * (0.75 + 0.25 * warble) + 0.25 * breath(rng.Noise());
    m[i] = static_cast<float>(v * env);
  }
  Normalize(m, 0.5f);
  return m;
}

// One voice in the crowd: a buzzing throat through three vowel formants, gliding in pitch.
Mono Voice(double f0, double seconds, double glide, const double (&from)[3], const double (&to)[3], Rng& rng) {
  Mono m(Samples(seconds));
  Saw saw;
  Biquad f1(BQ::BandPass, from[0], 6), f2(BQ::BandPass, from[1], 8), f3(BQ::BandPass, from[2], 10);
  double jitter = rng.Uniform(3, 6);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate, u = t / seconds;
    // The vowel is moved every 64 samples, about 3 ms, in a straight line from the first set of
    // formants to the second.
    if (i % 64 == 0) {
      f1.Set(BQ::BandPass, from[0] + (to[0] - from[0]) * u, 6);
      f2.Set(BQ::BandPass, from[1] + (to[1] - from[1]) * u, 8);
      f3.Set(BQ::BandPass, from[2] + (to[2] - from[2]) * u, 10);
    }
    // The glide peaks at about 38% of the voice's length, is back at the base pitch by 77% and
    // stays there. A negative glide dips instead. The small wobble at a rate of the voice's own
    // keeps the voices from merging.
    double pitch = f0 * (1 + glide * std::sin(kPi * std::min(1.0, u * 1.3))) * (1 + 0.01 * std::sin(kTau * jitter * t));
    float src = saw(pitch) + 0.1f * rng.Noise();
    double env = std::sin(kPi * std::min(1.0, u)) * std::min(1.0, t / 0.05);
    m[i] = static_cast<float>((f1(src) + 0.6 * f2(src) + 0.3 * f3(src)) * env);
  }
  return m;
}

// A crowd: dozens of voices, a murmur bed, and (for a cheer) applause and fan whistles.
Mono Crowd(bool cheer, Rng& rng) {
  double length = cheer ? 3.2 : 2.6;
  Mono m(Samples(length));
  const double ah[3] = {800, 1150, 2900}, eh[3] = {500, 1700, 2500}, oh[3] = {450, 800, 2830}, uh[3] = {350, 650, 2500};
  int voices = cheer ? 46 : 36;
  for (int v = 0; v < voices; ++v) {
    // Somewhat under half the voices come from the higher pitch range.
    bool high = rng.Uniform() < 0.45;
    double f0 = high ? rng.Uniform(200, 290) : rng.Uniform(105, 160);
    double start = rng.Uniform(0, cheer ? 0.35 : 0.25);
    double len = rng.Uniform(cheer ? 1.6 : 1.4, cheer ? 2.6 : 2.2);
    // The sign sets the mood: a cheer's voices rise by 20 to 50%, a groan's sink by 15 to 30%.
    double glide = cheer ? rng.Uniform(0.2, 0.5) : -rng.Uniform(0.15, 0.3);
    Mono voice = cheer ? Voice(f0, len, glide, ah, eh, rng) : Voice(f0, len, glide, oh, uh, rng);
    Add(m, Samples(start), voice, static_cast<float>(rng.Uniform(0.5, 1.0)));
  }
  Biquad murmur(BQ::BandPass, 700, 0.6);
  double swell = 0;
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // A random walk with a slight pull to zero: the murmur's level wanders slowly without running
    // away.
    swell += (rng.Uniform() - 0.5) * 0.02;
    swell *= 0.999;
    double env = std::min(1.0, t / 0.15) * std::exp(-std::max(0.0, t - 1.0) / 1.0);
    m[i] += static_cast<float>(murmur(rng.Noise()) * (0.6 + swell) * env * 1.3);
  }
  if (cheer) {
    for (int c = 0; c < 260; ++c) {
      double at = rng.Uniform(0.2, length - 0.3);
      // Claps are thinned by chance: each candidate up to 0.8 s is kept, while one at 2 s survives
      // with probability exp(-1), about 0.37.
      double density = std::exp(-std::max(0.0, at - 0.8) / 1.2);
      if (rng.Uniform() < density) Add(m, Samples(at), Clap(static_cast<float>(rng.Uniform(0.3, 0.8)), rng), 0.9f);
    }
    for (int w = 0; w < 3; ++w) {
      Mono fan = Whistle(rng);
      // Cutting the whistle short usually stops it while it is still at full strength, so the fade
      // below is needed to avoid a click.
      fan.resize(Samples(rng.Uniform(0.3, 0.6)));
      Fade(fan, 0.02, 0.1);
      Add(m, Samples(rng.Uniform(0.3, 1.5)), fan, 0.12f);
    }
  }
  AddReverb(m, 0.3f, 0.9);
  // Fading after the reverb brings the room's tail to zero as well.
  Fade(m, 0.01, 0.6);
  Normalize(m, cheer ? 0.8f : 0.7f);
  return m;
}

// A coin: the classic two-note chime with a little sparkle.
Mono Coin() {
  Mono m(Samples(0.6));
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    bool second = t >= 0.075;
    // Time restarts at the second note, so its wave begins at zero and its envelope at full
    // strength.
    double f = second ? Hz(88) : Hz(83), tt = second ? t - 0.075 : t;
    double square = 0;
    // Odd harmonics at 1/h approximate a square wave. Stopping at the seventh keeps the higher
    // note's top harmonic near 9230 Hz, below Nyquist.
    for (int h = 1; h <= 7; h += 2) square += std::sin(kTau * f * h * tt) / h;
    double env = second ? std::exp(-tt / 0.16) : std::exp(-tt / 0.05);
    double sparkle = second ? 0.15 * std::sin(kTau * f * 2 * tt) * std::exp(-tt / 0.08) : 0;
    m[i] = static_cast<float>((0.6 * square + 0.4 * std::sin(kTau * f * tt) + sparkle) * env * std::min(1.0, t / 0.002));
  }
  Normalize(m, 0.6f);
  return m;
}

// A button: a soft tick with a short wooden pip.
Mono ButtonClick(Rng& rng) {
  Mono m(Samples(0.07));
  Biquad hp(BQ::HighPass, 2000, 0.7);
  for (size_t i = 0; i < m.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = 0.7 * hp(rng.Noise()) * std::exp(-t / 0.002) + 0.6 * std::sin(kTau * 1650 * t) * std::exp(-t / 0.012) +
               0.4 * std::sin(kTau * 330 * t) * std::exp(-t / 0.02);
    m[i] = static_cast<float>(v);
  }
  Normalize(m, 0.5f);
  return m;
}

// A booster opening: a rising whoosh, a pop, and a sparkle running up.
Mono BoosterOpen(Rng& rng) {
  Mono m(Samples(1.6));
  Biquad sweep(BQ::BandPass, 300, 2.0);
  for (size_t i = 0; i < Samples(0.55); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The centre rises exponentially, by equal musical steps in equal times, from 300 to 4200 Hz.
    if (i % 32 == 0) sweep.Set(BQ::BandPass, 300 * std::pow(14.0, t / 0.55), 2.0);
    // The level grows with the sweep and is greatest just as the pop takes over.
    m[i] = static_cast<float>(sweep(rng.Noise()) * std::pow(t / 0.55, 1.5) * 1.5);
  }
  size_t pop = Samples(0.55);
  for (size_t i = 0; i < Samples(0.12); ++i) {
    double t = static_cast<double>(i) / kRate;
    m[pop + i] += static_cast<float>(std::sin(kTau * (250 + 500 * std::exp(-t / 0.01)) * t) * std::exp(-t / 0.03) +
                                     0.4 * rng.Noise() * std::exp(-t / 0.008));
  }
  const double sparkle[] = {88, 92, 95, 100, 104, 107};
  // The bells start 50 ms apart. The last begins 0.83 s in and lasts 0.9 s, so Add extends the
  // buffer from 1.6 to about 1.73 s, and the final fade works on that longer end.
  for (int k = 0; k < 6; ++k) Add(m, pop + Samples(0.05 * k + 0.03), Bell(Hz(sparkle[k]), 0.18, 0.7f), 0.5f);
  AddReverb(m, 0.25f);
  Fade(m, 0.005, 0.2);
  Normalize(m, 0.75f);
  return m;
}

// ------------------------------------------------------------------ output

int16_t Pcm(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); }

// Removes any DC offset the sounds' asymmetric starts leave, below what anyone hears.
void BlockDc(Mono& m) {
  Biquad hp(BQ::HighPass, 18, 0.7);
  for (float& v : m) v = hp(v);
}

// Takes its own copy to filter and scale. The peak is checked after the DC filter, which can move
// it, and only a sound above 0.95 is turned down, so the levels chosen by each maker otherwise
// stand.
std::vector<int16_t> ToPcm(Mono m) {
  BlockDc(m);
  if (Peak(m) > 0.95f) Normalize(m, 0.9f);
  std::vector<int16_t> out(m.size());
  for (size_t i = 0; i < m.size(); ++i) out[i] = Pcm(m[i]);
  return out;
}

std::vector<int16_t> ToPcm(Stereo s) {
  BlockDc(s.l);
  BlockDc(s.r);
  if (std::max(Peak(s.l), Peak(s.r)) > 0.95f) Normalize(s, 0.9f);
  std::vector<int16_t> out(s.size() * 2);
  // Samples are interleaved left then right, the order in which WriteOgg reads them back.
  for (size_t i = 0; i < s.size(); ++i) out[2 * i] = Pcm(s.l[i]), out[2 * i + 1] = Pcm(s.r[i]);
  return out;
}

bool Write(const std::filesystem::path& dir, const std::string& name, int channels, std::vector<int16_t> pcm) {
  engine::AudioClip clip(name, channels, kRate, std::move(pcm));
  std::filesystem::path file = dir / (name + ".wav");
  bool ok = clip.WriteWav(file.string());
  std::printf("%-14s %6.2f s  %s\n", name.c_str(), clip.length(), ok ? file.string().c_str() : "FAILED");
  return ok;
}

// Ogg Vorbis at quality 0.4 (about 64 kbit/s here). The serial number is fixed, so the same
// samples give the same file.
bool WriteOgg(const std::filesystem::path& dir, const std::string& name, int channels, const std::vector<int16_t>& pcm) {
  std::filesystem::path file = dir / (name + ".ogg");
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  vorbis_info info;
  vorbis_info_init(&info);
  // With no open file the encoder is not set up at all, and the failure is reported at the end.
  bool ok = out && vorbis_encode_init_vbr(&info, channels, kRate, 0.4f) == 0;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  ogg_page page;
  ogg_packet packet;
  // Failures add up in `ok`: after a bad write the encoding still runs to its end, so the clean-up
  // below is reached on that path too.
  auto writePage = [&] {
    ok &= std::fwrite(page.header, 1, page.header_len, out) == static_cast<size_t>(page.header_len);
    ok &= std::fwrite(page.body, 1, page.body_len, out) == static_cast<size_t>(page.body_len);
  };
  // The encoder, block and stream are initialised only in here, so they are also cleared in here
  // and not with the comment and info.
  if (ok) {
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 42);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // A decoder needs the three header packets first and in this order. Flushing after them ends
    // their page, so the audio starts on a new one as the format requires.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) writePage();
    const size_t frames = pcm.size() / channels;
    constexpr size_t kChunk = 1024;
    for (size_t at = 0;; at += kChunk) {
      // 2500 frames go in as 1024, 1024, 452 and then 0. The empty round is needed, because
      // submitting zero samples is how the encoder learns that the stream is over.
      const size_t n = at < frames ? std::min(kChunk, frames - at) : 0;  // 0: the end of the stream
      if (n > 0) {
        // The encoder wants one float array per channel, so the interleaved samples are separated
        // and scaled back to the range -1 to 1.
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
          for (int c = 0; c < channels; ++c) buffer[c][i] = pcm[(at + i) * channels + c] / 32768.0f;
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      // A submission may complete no block or several, so the encoder is drained before more
      // samples go in.
      while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        // Full pages are written as they form; a partly filled one waits for more packets or for
        // the flush after the loop.
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
          ogg_stream_packetin(&stream, &packet);
          while (ogg_stream_pageout(&stream, &page)) writePage();
        }
      }
      // Leaving only now, and not at the top, lets the packets released by the end marker reach
      // the stream.
      if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) writePage();
    // Cleared in the reverse order of their setup, since the block depends on the encoder state
    // and that on the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
  }
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // Buffered data may reach the disk only at closing, so a failed close counts as a failed file.
  if (out) ok &= std::fclose(out) == 0;
  std::printf("%-14s %6.2f s  %s\n", name.c_str(), static_cast<double>(pcm.size() / channels) / kRate,
              ok ? file.string().c_str() : "FAILED");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = argc > 1 ? argv[1] : "assets/sounds";
  std::filesystem::create_directories(dir);
  // Shared by the effects in the order of the table, so adding, removing or reordering an effect
  // that draws from it changes those after it. The music is unaffected, as each piece seeds its
  // own generator.
  Rng rng(42);
  bool ok = true;
  // The lambdas hold a reference to the generator and run one by one in the loop below, so nothing
  // is synthesised while the table is built.
  const std::pair<const char*, std::function<Mono()>> effects[] = {
      {"kick_foot", [&] { return KickFoot(rng); }},       {"kick_head", [&] { return KickHead(rng); }},
      {"kick_knee", [&] { return KickKnee(rng); }},       {"ball_sand", [&] { return BallSand(rng); }},
      {"net", [&] { return Net(rng); }},                  {"whistle", [&] { return Whistle(rng); }},
      {"crowd_cheer", [&] { return Crowd(true, rng); }},  {"crowd_groan", [&] { return Crowd(false, rng); }},
      {"coin", [] { return Coin(); }},                    {"button_click", [&] { return ButtonClick(rng); }},
      {"booster_open", [&] { return BoosterOpen(rng); }},
  };
  // A failed file does not stop the rest: each one is still attempted, and the exit code tells
  // whether any failed.
  for (const auto& [name, make] : effects) ok &= Write(dir, name, 1, ToPcm(make()));
  const std::pair<const char*, std::function<Stereo()>> music[] = {
      {"music_menu", MenuTheme}, {"music_match", MatchTheme}, {"sting_victory", VictorySting}, {"sting_defeat", DefeatSting}};
  for (const auto& [name, make] : music) ok &= WriteOgg(dir, name, 2, ToPcm(make()));
  return ok ? 0 : 1;
}
