/*
 * Plays clips through audio sources and checks what reaches the silent back end, which records
 * each play and tracks what is still sounding. The fixture makes one source on an object called
 * speaker, routed to SFX; the tests give it clips, advance the engine with Step and read the
 * history, the playing list or the voice count. A voice's gain is the source volume times any
 * one-shot scale times the gain of its mixer group.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

// At 1000 Hz mono, a length in seconds is simply thousands of samples: 0.5 s makes 500.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds) {
  return std::make_shared<AudioClip>(name, 1, 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 100));
}

class AudioSourceTest : public EngineTest {
 protected:
  // The engine fixture is set up first, before the audio system is fetched and an object is made.
  // silent() is null when a real device is in use, so the assertion ends the test before any use
  // of it.
  void SetUp() override {
    EngineTest::SetUp();
    audio = AudioSystem::Get();
    silent = audio->silent();
    ASSERT_NE(silent, nullptr) << "headless runs play silently";
    source = CreateObject("speaker")->AddComponent<AudioSource>();
    source->outputGroup = "SFX";
  }
  AudioSystem* audio = nullptr;
  SilentAudioBackend* silent = nullptr;
  AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, RecordsWhatPlaysWithGroupVolumesAndTime) {
  Step(30);  // half a second of game time
  source->clip = Tone("whistle", 1.0f);
  source->volume = 0.8f;
  audio->mixer().SetFloat("SFX", -6.0206f);
  source->Play();
  source->PlayOneShot(Tone("coin", 0.2f), 0.5f);
  ASSERT_EQ(silent->history().size(), 2u);
  const PlayRecord& main = silent->history()[0];
  EXPECT_EQ(main.clip, "whistle");
  EXPECT_EQ(main.group, "SFX");
  EXPECT_EQ(main.source, "speaker");
  EXPECT_FLOAT_EQ(main.volume, 0.8f);
  // 0.8 from the source times 0.5 from SFX. The one-shot below is scaled by a further 0.5, so its
  // volume is 0.4 and its gain 0.2.
  EXPECT_NEAR(main.gain, 0.4f, 1e-4f);
  EXPECT_NEAR(main.time, 0.5, 1e-4);
  EXPECT_FALSE(main.oneShot);
  const PlayRecord& shot = silent->history()[1];
  EXPECT_TRUE(shot.oneShot);
  EXPECT_NEAR(shot.volume, 0.4f, 1e-6f);
  EXPECT_NEAR(shot.gain, 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, VoicesEndAfterTheirLengthInRealTimeAndLoopsGoOn) {
  Time::SetTimeScale(0);  // sound keeps going while the game is paused
  source->clip = Tone("jingle", 0.5f);
  source->Play();
  source->PlayOneShot(Tone("click", 0.1f));
  // 0.15 s in all: past the end of the 0.1 s click, but still inside the 0.5 s jingle.
  Step(3, 0.05f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.15f, 1e-4f);
  EXPECT_EQ(silent->Playing().size(), 1u);    // the click is over
  Step(10, 0.05f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(silent->Playing().empty());

  source->loop = true;
  source->Play();
  Step(25, 0.05f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25f, 1e-3f);  // 1.25 s into a 0.5 s loop
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // These 0.2 s pass while paused and must not move the position, which is read again after
  // UnPause.
  Step(4, 0.05f);
  source->UnPause();
  EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 0u);
  Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, VolumeMuteAndMixerChangesReachPlayingVoices) {
  source->clip = Tone("theme", 5.0f);
  source->loop = true;
  source->Play();
  Step();
  // Neither this nor the volume below restarts the voice; the next Step carries both to it, giving
  // 0.5 * 0.5 = 0.25.
  audio->mixer().SetFloat("Master", -6.0206f);
  source->volume = 0.5f;
  Step();
  EXPECT_NEAR(silent->Playing()[0].gain, 0.25f, 1e-4f);
  source->mute = true;
  Step();
  EXPECT_EQ(silent->Playing()[0].gain, 0.0f);
  // The group is silenced before the mute is lifted, so the gain stays 0 for a new reason. The
  // voice itself remains in the playing list.
  audio->mixer().SetFloat("SFX", AudioMixer::kSilenceDb);
  source->mute = false;
  Step();
  EXPECT_EQ(silent->Playing()[0].gain, 0.0f);
}

TEST_F(AudioSourceTest, LifecycleStopsAndStartsSound) {
  SceneObject* o = CreateObject("radio");
  // Inactive before the source is added, so playOnAwake can be set before the object first wakes.
  o->SetActive(false);
  auto* radio = o->AddComponent<AudioSource>();
  radio->clip = Tone("menu_theme", 3.0f);
  radio->playOnAwake = true;
  EXPECT_TRUE(silent->history().empty());
  o->SetActive(true);
  EXPECT_TRUE(radio->isPlaying());
  o->SetActive(false);
  EXPECT_FALSE(radio->isPlaying());
  o->SetActive(true);
  radio->PlayOneShot(Tone("cheer", 2.0f));
  // The cheer lasts 2 s, far longer than one Step, so a voice count of 0 means that destroying the
  // object ended it.
  Destroy(o);
  Step();
  EXPECT_EQ(audio->voiceCount(), 0u);

  // A disabled source plays nothing; a missing group falls back to Master with a warning.
  source->SetEnabled(false);
  source->clip = Tone("net", 1.0f);
  source->Play();
  EXPECT_EQ(audio->voiceCount(), 0u);
  source->SetEnabled(true);
  source->outputGroup = "Ambience";
  source->Play();
  EXPECT_EQ(silent->history().back().group, "Master");
  EXPECT_TRUE(Console::HistoryContains("no mixer group 'Ambience'", LogType::Warning));
  source->clip = nullptr;
  // With no clip, Play logs a warning that names the object.
  source->Play();
  EXPECT_TRUE(Console::HistoryContains("AudioSource on 'speaker': Play with no clip", LogType::Warning));
}
