#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

// SDL's dummy driver: a real SDL2_mixer device that needs no sound card.
class DeviceBackendTest : public EngineTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Application::SetHeadless(false);
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Application::SetHeadless(true);
  }
};

// Two engines in a row with a sound driver that does not exist: which back end each gets and
// how often the log says there is no sound device.
void ProbeFallback() {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Console::SetEchoEnabled(false);
  Application::SetHeadless(false);
  std::string backends;
  for (int i = 0; i < 2; ++i) {
    Engine e;
    backends += std::string(AudioSystem::Get()->backend().name()) + " ";
  }
  int told = 0;
  for (auto& [type, line] : Console::History())
    if (type == LogType::Warning && line.find("Audio: no sound device") != std::string::npos) ++told;
  std::fprintf(stderr, "backends=%swarnings=%d\n", backends.c_str(), told);
  std::exit(0);
}

}  // namespace

TEST_F(DeviceBackendTest, PlaysThroughSdlMixerAtAnyPitchAndDropsSoundsBeyondItsChannels) {
  AudioSystem* audio = AudioSystem::Get();
  ASSERT_STREQ(audio->backend().name(), "SDL2_mixer");
  EXPECT_EQ(audio->silent(), nullptr);
  auto clip = std::make_shared<AudioClip>("tone", 1, 22050, std::vector<int16_t>(22050, 1000));
  auto* source = CreateObject("speaker")->AddComponent<AudioSource>();
  source->clip = clip;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->pitch = 1.5f;
  for (int i = 0; i < 40; ++i) source->PlayOneShot(clip, 0.1f);
  EXPECT_EQ(audio->voiceCount(), 32u);
  Step();
  source->Stop();
  EXPECT_EQ(audio->voiceCount(), 0u);
  EXPECT_FALSE(source->isPlaying());
}

// The themes stay compressed and are decoded as they play: a clip that loops goes on, one that
// does not ends by itself once the device has played it.
TEST_F(DeviceBackendTest, CompressedClipsPlayAsTheyDecodeAndEndByThemselves) {
  auto bytes = [] {
    std::ifstream in(std::filesystem::path(NETKICK_TEST_SOURCE_DIR) / "engine" / "audio" / "data" / "tone.ogg", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  std::shared_ptr<const AudioClip> tone = AudioClip::Compressed("tone", bytes);
  AudioBackend& device = AudioSystem::Get()->backend();
  const int once = device.Start({tone, "SFX", "a", 1, 1, 1, false, false});
  const int looped = device.Start({tone, "Music", "b", 1, 1, 1.5f, true, false});
  ASSERT_GT(once, 0);
  ASSERT_GT(looped, 0);
  // The dummy driver plays in real time; the tone lasts half a second.
  for (int i = 0; i < 500 && device.IsPlaying(once); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    device.FrameEnd();
  }
  EXPECT_FALSE(device.IsPlaying(once));
  EXPECT_TRUE(device.IsPlaying(looped));
  device.Stop(looped);
  EXPECT_FALSE(device.IsPlaying(looped));
}

TEST(AudioFallbackTest, WithNoSoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
  // A fresh process, so no earlier test has already said it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ProbeFallback(), ::testing::ExitedWithCode(0), "backends=silent silent warnings=1\n");
}
