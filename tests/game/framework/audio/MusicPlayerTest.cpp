/*
 * Runs music, effects and volume settings through real scene loads, with a silent audio backend
 * that records what would have been heard. A volume from 0 to 1 is stored as a preference and sent
 * to the mixer in decibels; players read the stored values when they start. Music begins after a
 * delay counted in frames, so the tests step the engine past it before reading the records. A
 * static reference to the menu source links one menu scene to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/MusicController.h"
#include "game/framework/audio/MusicPlayer.h"
#include "game/framework/audio/VolumeSettings.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;
using Tarnel::AudioLibrary;
using Tarnel::VolumeSettings;

namespace {

// A scene with a music player for `track`; menus also have the options screen's controller,
// matches an effects source.
void BuildScene(const std::string& track, bool menu) {
  // The player's fields are filled in right after it is added, before the frame in which it
  // starts, because the start uses the source, the track and the delay.
  SceneObject* music = CreateObject("Music");
  auto* source = music->AddComponent<AudioSource>();
  source->outputGroup = "Music";
  auto* player = music->AddComponent<MusicPlayer>();
  player->_audioSource = source;
  player->_music = AudioLibrary::Music(track);
  // One second, about 60 frames at the default step; the frame counts in the tests below are
  // chosen around it.
  player->_timeToStart = 1;
  if (menu) {
    CreateObject("Options")->AddComponent<MusicController>();
  } else {
    CreateObject("Effects")->AddComponent<AudioSource>()->outputGroup = "SFX";
  }
}

class MusicPlayerTest : public EngineTest {
 protected:
  // Scene builders are registered once for the suite and are used by the fresh engine of each
  // test.
  static void SetUpTestSuite() {
    SceneManager::Register("Menu", [](Scene&) { BuildScene("menu_theme", true); });
    SceneManager::Register("Menu_Shop", [](Scene&) { BuildScene("menu_theme", true); });
    SceneManager::Register("StadiumGrass", [](Scene&) { BuildScene("match_theme", false); });
  }
  void SetUp() override {
    // The base creates the engine, so the audio system can be asked for its backend only
    // afterwards.
    EngineTest::SetUp();
    silent = AudioSystem::Get()->silent();
    ASSERT_NE(silent, nullptr);
  }
  void Load(const std::string& scene) {
    engine().scenes().LoadScene(scene);
    // One frame lets the requested scene come in and its components start, so callers can look up
    // objects straight away.
    Step();
  }
  float Db(const std::string& parameter) {
    // Starts at 1, a level none of the tests expect, so a parameter that was not read cannot pass
    // for a real 0 dB.
    float db = 1;
    EXPECT_TRUE(AudioLibrary::Mixer().GetFloat(parameter, db)) << parameter;
    return db;
  }
  std::vector<std::string> Played() const { return silent->PlayedClips(); }
  SilentAudioBackend* silent = nullptr;
};

}  // namespace

TEST_F(MusicPlayerTest, VolumeGoesToTheMixerAsTwentyTimesTheNaturalLogarithmInDecibels) {
  Load("StadiumGrass");
  auto* player = engine().FindObjectOfType<MusicPlayer>();
  // With the natural logarithm, 0.5 gives 20 x -0.693 = -13.86 dB, where the usual base ten would
  // give -6.02. exp(-4) lands exactly on the floor of -80; 0.01 would give -92.1 and 0 minus
  // infinity, so both are held at -80.
  struct Case {
    float v, db;
  } cases[] = {{1.0f, 0.0f}, {0.5f, 20 * std::log(0.5f)}, {std::exp(-4.0f), -80.0f}, {0.01f, -80.0f}, {0.0f, -80.0f}};
  for (const Case& c : cases) {
    player->SetBGMVolume(c.v);
    player->SetSFXVolume(c.v);
    EXPECT_NEAR(Db("BGM"), c.db, 1e-3f) << c.v;
    EXPECT_NEAR(Db("SFX"), c.db, 1e-3f) << c.v;
    EXPECT_NEAR(player->_bgmVolume, c.db, 1e-3f);
    // The preference keeps the linear volume, not the decibels, so it can be converted again at
    // the next start.
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("BGM", -1), c.v);
  }
  EXPECT_NEAR(20 * std::log(0.5f), -13.86f, 0.01f);
}

TEST_F(MusicPlayerTest, SlidersOfTheOptionsScreenSetTheMixerAndTheHandleLooks) {
  Load("Menu");
  auto* controller = engine().FindObjectOfType<MusicController>();
  ASSERT_NE(controller, nullptr);
  controller->SetLevelBGM(0.5f);
  controller->SetLevelSFX(0.0f);
  EXPECT_NEAR(Db("BGM"), -13.863f, 1e-3f);
  EXPECT_EQ(Db("SFX"), -80.0f);
  EXPECT_FALSE(controller->bgmMuted());
  // Muted follows a volume of 0; the half volume above leaves its handle unmuted.
  EXPECT_TRUE(controller->sfxMuted());
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("BGM", -1), 0.5f);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("SFX", -1), 0.0f);
  // The music heard drops with the mixer: the theme's 0.75 times the Music group's gain.
  Step(70);
  // Seventy frames are past the one second delay, so the menu theme must be playing by now.
  ASSERT_FALSE(silent->Playing().empty());
  EXPECT_NEAR(silent->Playing()[0].gain, 0.75f * AudioMixer::DbToLinear(20 * std::log(0.5f)), 1e-4f);

  // Bound to real sliders, a drag's value change does the same.
  auto* bgm = CreateObject("BgmSlider")->AddComponent<Slider>();
  auto* sfx = CreateObject("SfxSlider")->AddComponent<Slider>();
  auto* wired = CreateObject("Options2")->AddComponent<MusicController>();
  // Both sliders are assigned before the next frame, in which the controller starts, places them
  // and begins to follow their changes.
  wired->_bgmSlider = bgm;
  wired->_sfxSlider = sfx;
  Step();
  EXPECT_FLOAT_EQ(bgm->value(), 0.5f);  // placed at the stored positions
  EXPECT_FLOAT_EQ(sfx->value(), 0.0f);
  // Only the slider is touched here, so the mixer level and the mute state must change through its
  // value change.
  sfx->SetValue(1.0f);
  EXPECT_EQ(Db("SFX"), 0.0f);
  EXPECT_FALSE(wired->sfxMuted());
}

TEST_F(MusicPlayerTest, StoredVolumesApplyWhenAPlayerStartsAndDamagedOnesAreClamped) {
  // Written before the scene loads, because the player reads the preferences when it starts.
  PreferenceStore::SetFloat("BGM", 0.25f);
  PreferenceStore::SetFloat("SFX", 7.0f);
  Load("StadiumGrass");
  EXPECT_NEAR(Db("BGM"), 20 * std::log(0.25f), 1e-3f);
  // The stored 7 is clamped to 1, which is 0 dB; unclamped it would amplify the effects.
  EXPECT_EQ(Db("SFX"), 0.0f);
  EXPECT_TRUE(Console::HistoryContains("Preference \"SFX\" holds 7 (a volume from 0 to 1); using 1", LogType::Warning));
}

TEST_F(MusicPlayerTest, MatchMusicStartsAfterItsDelayAndEffectsPlayAtTheStoredVolume) {
  PreferenceStore::SetFloat("SFX", 0.5f);
  Load("StadiumGrass");
  // Taken after the loading frame, so the delay is measured from the scene's start.
  double started = Time::time();
  // Fifty frames are about 0.83 s, still inside the delay; the next fifteen bring it to about 1.08
  // s.
  Step(50);
  EXPECT_TRUE(Played().empty());
  Step(15);
  ASSERT_EQ(Played(), (std::vector<std::string>{"music_match"}));
  const PlayRecord& music = silent->history()[0];
  EXPECT_EQ(music.group, "Music");
  EXPECT_TRUE(music.loop);
  EXPECT_FLOAT_EQ(music.volume, 0.6f);
  // The delay is checked once a frame, so the start may miss the exact second by up to one frame
  // of 1/60 s.
  EXPECT_NEAR(music.time, started + 1.0, 1.0 / 60 + 1e-6);

  AudioSource* effects = engine().Find("Effects")->GetComponent<AudioSource>();
  AudioLibrary::Effect("kick_foot")->Play(*effects);
  AudioLibrary::Effect("whistle")->Play(*effects);
  ASSERT_EQ(Played(), (std::vector<std::string>{"music_match", "kick_foot", "whistle"}));
  const PlayRecord& kick = silent->history()[1];
  EXPECT_TRUE(kick.oneShot);
  EXPECT_EQ(kick.group, "SFX");
  // The preference counts twice for an effect: once in the volume it is played at, and again in
  // the gain through the mixer level set from the same value.
  EXPECT_FLOAT_EQ(kick.volume, 1.0f * 0.5f);                                   // asset volume x "SFX" preference
  EXPECT_NEAR(kick.gain, 0.5f * AudioMixer::DbToLinear(20 * std::log(0.5f)), 1e-4f);  // and the mixer's SFX level
  // The whistle's own volume is 0.8, so it is played at 0.8 x 0.5 = 0.4.
  EXPECT_NEAR(silent->history()[2].volume, 0.8f * 0.5f, 1e-6f);
}

TEST_F(MusicPlayerTest, MenuMusicPlaysOnAcrossMenusAndGivesWayToTheMatchTrack) {
  Load("Menu");
  Step(65);
  ASSERT_EQ(Played(), (std::vector<std::string>{"music_menu"}));
  // The menu theme plays from a separate object that outlives its scene, not from the source built
  // in the scene.
  AudioSource* menuSource = MusicPlayer::menuBgmAudioSource.Get();
  ASSERT_NE(menuSource, nullptr);
  EXPECT_EQ(menuSource->Object().name(), "MenuBGMAudioSource");
  EXPECT_EQ(menuSource->outputGroup, "Music");

  Load("Menu_Shop");
  // Twice the delay, so the second menu's player has had time to start the theme again if it were
  // going to.
  Step(120);
  // The record grows with each start, so an unchanged list proves there was no second one.
  EXPECT_EQ(Played(), (std::vector<std::string>{"music_menu"}));  // not restarted
  EXPECT_TRUE(menuSource->isPlaying());
  EXPECT_EQ(MusicPlayer::menuBgmAudioSource.Get(), menuSource);

  Load("StadiumGrass");
  // The static reference is dropped as soon as the match scene starts; the object itself may take
  // a few more frames to go.
  EXPECT_EQ(MusicPlayer::menuBgmAudioSource.Get(), nullptr);
  Step(2);
  EXPECT_EQ(engine().Find("MenuBGMAudioSource"), nullptr);
  // Silence is expected here: the menu theme has stopped and the match track is still waiting out
  // its delay.
  EXPECT_TRUE(silent->Playing().empty());
  Step(60);
  EXPECT_EQ(Played(), (std::vector<std::string>{"music_menu", "music_match"}));

  // Back in the menus a new menu source starts the menu theme again.
  Load("Menu");
  Step(65);
  EXPECT_EQ(Played().back(), "music_menu");
  EXPECT_NE(MusicPlayer::menuBgmAudioSource.Get(), nullptr);
}

// There is no engine fixture here, so the library is loaded and unloaded by hand.
TEST(AudioLibraryTest, ShippedSoundsLoadAndMalformedEntriesNameTheirField) {
  AudioLibrary::Load();
  for (const std::string& id : AudioLibrary::MusicIds()) {
    auto m = AudioLibrary::Music(id);
    ASSERT_TRUE(m->clip()) << id;
    EXPECT_EQ(m->clip()->frequency(), 22050) << id;
  }
  for (const char* loop : {"menu_theme", "match_theme"}) {
    float length = AudioLibrary::Music(loop)->clip()->length();
    EXPECT_TRUE(length >= 20 && length <= 40) << loop << " lasts " << length << " s";
    EXPECT_TRUE(AudioLibrary::Music(loop)->Loop());
  }
  const char* effects[] = {"kick_foot", "kick_head", "kick_knee", "ball_sand", "net", "whistle", "crowd_cheer",
                           "crowd_groan", "coin", "button_click", "booster_open"};
  for (const char* id : effects) {
    auto e = AudioLibrary::Effect(id);
    ASSERT_TRUE(e && e->_clip) << id;
    int peak = 0;
    // The lowest sample, -32768, has a magnitude of 32768, which only fits once widened to int; it
    // then fails the clipping check below.
    for (int16_t s : e->_clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The quarter mark is 8191, so each effect must peak above that and below full scale.
    EXPECT_GT(peak, 32767 / 4) << id << " is nearly silent";
    EXPECT_LT(peak, 32767) << id << " clips";
  }
  // Each text holds one fault: a volume above 1, a missing clip, a pitch of 0, and a parent group
  // that is not defined.
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"music": {"m": {"clip": "sounds/coin.wav", "volume": 2}}, "sfx": {}})", "music.m.volume"},
      {R"({"music": {}, "sfx": {"e": {"volume": 1}}})", "sfx.e.clip"},
      {R"({"music": {}, "sfx": {"e": {"clip": "sounds/coin.wav", "pitch": 0}}})", "sfx.e.pitch"},
      {R"({"mixer": {"groups": [{"name": "Crowd", "parent": "Fans"}]}, "music": {}, "sfx": {}})", "mixer.groups[0].parent"},
  };
  for (const Case& c : cases) {
    try {
      AudioLibrary::LoadFrom(DataReader::FromText(c.json, "data/audio.json"));
      // Reached only when nothing was thrown; the failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const DataError& e) {
      // The field is a path from the root of the data, with list entries given by index, as in
      // mixer.groups[0].parent.
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
  // The library is shared by the whole process, so the loaded sounds must not carry over into
  // later tests.
  AudioLibrary::Unload();
}
