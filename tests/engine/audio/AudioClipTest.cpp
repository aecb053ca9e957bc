/*
 * Checks that sound files become 16-bit samples and that mixer settings in decibels become linear
 * gains. The clip tests build WAV bytes by hand or read an Ogg file from the test sources, hand
 * them to Decode or Compressed, and compare the samples, the layout or the error text. The mixer
 * tests set volumes by group or exposed name and read back the gain a sound in that group would
 * get.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Console.h"
#include "engine/data/DataReader.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

// A file that cannot be opened gives an empty vector rather than an error, so a wrong path shows
// up only as missing bytes.
std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A WAV header for `dataBytes` of samples in the given layout.
std::vector<uint8_t> WavHeader(int format, int channels, int rate, int bits, uint32_t dataBytes) {
  std::vector<uint8_t> o;
  // Low byte first, as RIFF numbers are little-endian: 0x1234 is stored as 34 12. u32 is built on
  // it, low half first.
  auto u16 = [&](unsigned v) { o.push_back(v & 0xff), o.push_back((v >> 8) & 0xff); };
  auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
  o.insert(o.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts what follows this field: 4 for WAVE, 24 for the fmt chunk with its
  // header, 8 for the data chunk's header, then the samples.
  u32(36 + dataBytes);
  o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // The comma operator runs these calls left to right, which keeps the fields in file order. Mono
  // at 8000 Hz with 24 bits gives 24000 bytes a second and 3 bytes a frame.
  u32(16), u16(format), u16(channels), u32(rate), u32(rate * channels * bits / 8), u16(channels * bits / 8), u16(bits);
  o.insert(o.end(), {'d', 'a', 't', 'a'});
  u32(dataBytes);
  return o;
}

}  // namespace

TEST(AudioClipTest, WavRoundTripsAndOtherSampleSizesReadAsSixteenBit) {
  // Eight interleaved samples in two channels make four frames. Both ends of the 16-bit range are
  // included, so clipping or a sign error would show.
  std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5, 6, 7};
  AudioClip stereo("s", 2, 22050, samples);
  auto back = AudioClip::Decode("s", stereo.EncodeWav());
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->frequency(), 22050);
  EXPECT_EQ(back->samples(), samples);
  EXPECT_EQ(back->frames(), 4u);
  EXPECT_NEAR(back->length(), 4.0f / 22050, 1e-9f);

  // 8-bit WAV samples are unsigned around 0x80, so 0xff is 127 above the middle and becomes 127 <<
  // 8. 24-bit samples keep their upper two bytes: 00 34 12 reads as 0x1234. The float results fit
  // a scale of 32767 with rounding, where 0.5 gives 16383.5 and then 16384.
  struct Case {
    int format, bits;
    std::vector<uint8_t> body;
    std::vector<int16_t> expected;
  } cases[] = {
      {1, 8, {0x80, 0xff, 0x00}, {0, 127 << 8, -32768}},
      {1, 24, {0x00, 0x34, 0x12, 0xff, 0xff, 0xff}, {0x1234, -1}},
      {3, 32, {0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x80, 0xbf}, {16384, -32767}},  // 0.5, -1.0
  };
  for (const Case& c : cases) {
    auto bytes = WavHeader(c.format, 1, 8000, c.bits, static_cast<uint32_t>(c.body.size()));
    bytes.insert(bytes.end(), c.body.begin(), c.body.end());
    EXPECT_EQ(AudioClip::Decode("x", bytes)->samples(), c.expected) << c.bits << " bits";
  }
}

TEST(AudioClipTest, OggVorbisDecodes) {
  // Not __FILE__: a compiler cache may make it relative to a build folder.
  auto bytes =
      ReadFile(std::filesystem::path(NETKICK_TEST_SOURCE_DIR) / "engine" / "audio" / "data" / "tone.ogg");
  // Stops here when the file was not found, so the failure is not mistaken for a decoding error.
  ASSERT_FALSE(bytes.empty());
  auto clip = AudioClip::Decode("tone", bytes);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  int peak = 0;
  for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 12000);  // a half-scale sine
}

TEST(AudioClipTest, OggVorbisKeptCompressedReadsAsTheDecodedSamples) {
  auto bytes =
      ReadFile(std::filesystem::path(NETKICK_TEST_SOURCE_DIR) / "engine" / "audio" / "data" / "tone.ogg");
  auto decoded = AudioClip::Decode("tone", bytes);
  auto kept = AudioClip::Compressed("tone", bytes);
  ASSERT_TRUE(kept->compressed());
  EXPECT_TRUE(kept->samples().empty());
  EXPECT_EQ(kept->channels(), decoded->channels());
  EXPECT_EQ(kept->frequency(), decoded->frequency());
  EXPECT_EQ(kept->frames(), decoded->frames());
  AudioClipReader reader(kept);
  std::vector<int16_t> read(decoded->samples().size() + 64);
  int frames = 0;
  // Read counts frames while the buffer counts samples, so with two channels the next write starts
  // at frames * 2. A result of 0 marks the end.
  for (int got; (got = reader.Read(read.data() + frames * 2, 100)) > 0;) frames += got;
  // Cut to what was really read, so a reader that stops early fails the comparison too.
  read.resize(static_cast<size_t>(frames) * 2);
  EXPECT_EQ(read, decoded->samples());
  // The reader stands at the end of the stream here, so matching the first 100 frames again proves
  // that it went back to the start.
  reader.Rewind();
  std::vector<int16_t> again(200);
  ASSERT_EQ(reader.Read(again.data(), 100), 100);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), decoded->samples().begin()));
  EXPECT_THROW(AudioClip::Compressed("x", {'R', 'I', 'F', 'F'}), std::runtime_error);
}

TEST(AudioClipTest, UnreadableFilesSayWhatIsWrong) {
  auto header = [](int format, int channels, int bits) { return WavHeader(format, channels, 22050, bits, 0); };
  std::vector<uint8_t> noData = header(1, 1, 16);
  // The full header is 44 bytes; 36 keeps the RIFF and fmt parts and drops the data chunk's
  // header.
  noData.resize(36);
  struct Case {
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {{'h', 'e', 'l', 'l', 'o'}, "not a RIFF/WAVE file"},
      {noData, "no data chunk"},
      {header(1, 3, 16), "3 channels"},
      {header(2, 1, 16), "unsupported encoding 2"},
      {header(1, 1, 12), "unsupported sample size of 12 bits"},
      {{'O', 'g', 'g', 'S', 0, 0, 0, 0}, "not a readable Ogg Vorbis stream"},
  };
  for (const Case& c : cases) {
    try {
      AudioClip::Decode("bad", c.bytes);
      // Reached only when Decode returns without throwing.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Load reports a missing file with a null result and a logged error, where Decode throws.
TEST_F(EngineTest, MissingOrBrokenSoundFilesAreLoggedAndGiveNoClip) {
  EXPECT_EQ(AudioClip::Load("sounds/no_such_sound.wav"), nullptr);
  EXPECT_TRUE(Console::HistoryContains("Sound sounds/no_such_sound.wav: file is missing", LogType::Error));
}

TEST(AudioMixerTest, GroupGainsMultiplyDownTheTreeAndMinusEightyIsSilence) {
  AudioMixer m;
  EXPECT_TRUE(m.AddGroup("Crowd", "SFX"));
  // Refused because the name is taken; the next one because its parent does not exist.
  EXPECT_FALSE(m.AddGroup("Crowd", "SFX"));
  EXPECT_FALSE(m.AddGroup("Orphan", "Nowhere"));
  EXPECT_TRUE(m.Expose("CrowdVolume", "Crowd"));
  // -6.0206 dB is a factor of 10^(-6.0206 / 20), or 0.5. Crowd sits under SFX, so its gain is 0.5
  // * 0.5 = 0.25.
  EXPECT_TRUE(m.SetFloat("SFX", -6.0206f));
  EXPECT_TRUE(m.SetFloat("CrowdVolume", -6.0206f));
  EXPECT_NEAR(m.GroupGain("SFX"), 0.5f, 1e-4f);
  EXPECT_NEAR(m.GroupGain("Crowd"), 0.25f, 1e-4f);
  EXPECT_NEAR(m.GroupGain("Music"), 1.0f, 1e-6f);
  EXPECT_NEAR(m.GroupGain("Unknown"), 1.0f, 1e-6f);  // heard as Master
  // Accepted but raised to kSilenceDb, whose gain is exactly 0 and so silences every group below
  // Master.
  EXPECT_TRUE(m.SetFloat("Master", -200.0f));
  float db = 0;
  EXPECT_TRUE(m.GetFloat("Master", db));
  EXPECT_EQ(db, AudioMixer::kSilenceDb);
  EXPECT_EQ(m.GroupGain("Crowd"), 0.0f);
  EXPECT_FALSE(m.SetFloat("NotExposed", 0));
  EXPECT_FALSE(m.GetFloat("NotExposed", db));
}

TEST(AudioMixerTest, ConfiguredFromDataWithExposedNamesReplacingTheDefaults) {
  AudioMixer m;
  m.Configure(DataReader::FromText(R"({"groups": [{"name": "Music"}, {"name": "Crowd", "parent": "SFX"}],
                                       "exposed": {"BGM": "Music", "SFX": "SFX"}})", "audio.json"));
  EXPECT_TRUE(m.HasGroup("Crowd"));
  EXPECT_TRUE(m.SetFloat("BGM", -10));
  EXPECT_EQ(m.GroupVolumeDb("Music"), -10);
  // The group still exists, but the configured list exposes it only as BGM.
  EXPECT_FALSE(m.SetFloat("Music", 0));
  try {
    // An exposed name must lead to an existing group; the error's field gives the path to the bad
    // entry.
    m.Configure(DataReader::FromText(R"({"exposed": {"X": "Nope"}})", "audio.json"));
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_EQ(e.field(), "exposed.X");
  }
}
