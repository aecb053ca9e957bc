/*
 * Exercises the rally praise, the match sounds, the rising pop text and the crowd figures in a
 * stepped engine scene. The tests build their objects inside a BuildScope, step the engine so the
 * components start, then raise GlobalManager events or call the components directly. Results are
 * read back from the preference store, the silent audio backend's list of played clips, or the
 * scene objects themselves. The praise calls are static and act on the manager in the scene, so
 * that manager has to be built and started first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/match/GlobalManager.h"
#include "game/persistence/SaveKeys.h"
#include "game/presentation/feedback/CrowAnimationRandomizer.h"
#include "game/presentation/feedback/FeedbackManager.h"
#include "game/presentation/feedback/MatchSoundManager.h"
#include "game/presentation/feedback/PopText.h"
#include "game/framework/text/WidgetText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

class FeedbackTest : public EngineTest {
 protected:
  // The number of messages is also the length of the praise cycle: with four, hit 5 wraps round to
  // the first grade, and with five it lands on a fifth entry that has no praise of its own.
  void Build(int messages) {
    BuildScope scope;
    manager = CreateObject("Feedback")->AddComponent<FeedbackManager>();
    for (int i = 0; i < messages; ++i) manager->feedbackMessages.push_back(CreateObject("Message" + std::to_string(i)));
  }
  // One flag per message in list order. Comparing the whole list checks that the right message is
  // on and also that the one shown before it has been switched off.
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (auto& m : manager->feedbackMessages) out.push_back(m->activeSelf());
    return out;
  }
  FeedbackManager* manager = nullptr;
};

TEST_F(FeedbackTest, GradesCycleAlongTheRallyAndEachIsCountedInTheStore) {
  PreferenceStore::SetInt(SaveKeys::kGoodFeedback, 7);
  Build(4);
  Step();
  EXPECT_EQ(manager->goodFeedback, 7);  // loaded when the scene starts
  EXPECT_EQ(Shown(), std::vector<bool>(4, false));

  // Five hits over four messages: hit 5 wraps to "Good", so that grade is raised twice and goes
  // from the stored 7 to 9, while the other three go from nothing to 1.
  const char* expected[] = {"Good", "Nice", "Great", "Awesome", "Good"};
  for (int hit = 1; hit <= 5; ++hit) EXPECT_EQ(FeedbackManager::GetHitFeedbackName(hit), expected[hit - 1]) << hit;
  EXPECT_EQ(PreferenceStore::GetInt(SaveKeys::kGoodFeedback), 9);
  EXPECT_EQ(PreferenceStore::GetInt(SaveKeys::kNiceFeedback), 1);
  EXPECT_EQ(PreferenceStore::GetInt(SaveKeys::kGreatFeedback), 1);
  EXPECT_EQ(PreferenceStore::GetInt(SaveKeys::kAwesomeFeedback), 1);
  EXPECT_EQ(manager->goodFeedback, 9);

  EXPECT_EQ(FeedbackManager::GetHitFeedbackName(0), "Miss");  // no hit: nothing counted
  EXPECT_FALSE(PreferenceStore::HasKey(SaveKeys::kMissFeedback));

  // Hit 6 is the second place in the second round, (6 - 1) % 4 = 1, so the message at index 1
  // shows. Hit 3 then gives index 2 and must hide the one before it.
  FeedbackManager::OnPlayerHitBall(6);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
  FeedbackManager::OnPlayerHitBall(3);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(FeedbackTest, EachCountReReadsTheStoreSoAResetElsewhereIsPickedUp) {
  Build(4);
  Step();
  FeedbackManager::GetHitFeedbackName(1);
  FeedbackManager::GetHitFeedbackName(1);
  // The two hits above left a count of 2 in the store. A count kept only in the manager would be
  // written back as 3 by the next hit; reading the store first gives 1.
  PreferenceStore::DeleteAll();  // another copy of the game data reset the store
  FeedbackManager::GetHitFeedbackName(1);
  EXPECT_EQ(PreferenceStore::GetInt(SaveKeys::kGoodFeedback), 1);
}

// A "Miss" reached by a real hit is counted, unlike the one for hit 0, which leaves the store
// without a key.
TEST_F(FeedbackTest, MoreMessagesThanPraisesCountTheRestAsMisses) {
  Build(5);
  Step();
  EXPECT_EQ(FeedbackManager::GetHitFeedbackName(5), "Miss");
  EXPECT_EQ(PreferenceStore::GetInt(SaveKeys::kMissFeedback), 1);
}

class MatchSoundTest : public EngineTest {
 protected:
  // The assertion stops here if the silent backend is absent; a fatal failure in SetUp keeps the
  // test body from running, so the tests can use the pointer without checking it.
  void SetUp() override {
    EngineTest::SetUp();
    silent = AudioSystem::Get()->silent();
    ASSERT_NE(silent, nullptr);
  }
  // The effects source and all four clips are set either way, so leaving out the music source is
  // the single difference between the two sound tests.
  MatchSoundManager* Build(bool withMusicSource) {
    BuildScope scope;
    SceneObject* o = CreateObject("MatchSound");
    auto* sound = o->AddComponent<MatchSoundManager>();
    if (withMusicSource) sound->_musicSource = o->AddComponent<AudioSource>();
    sound->_sfxSource = CreateObject("Effects")->AddComponent<AudioSource>();
    sound->_spectatorsSFX = Tarnel::AudioLibrary::Effect("crowd_cheer");
    sound->_ballMissSFX = Tarnel::AudioLibrary::Effect("crowd_groan");
    sound->_victoryMusic = Tarnel::AudioLibrary::Music("victory");
    sound->_defeatMusic = Tarnel::AudioLibrary::Music("defeat");
    return sound;
  }
  SilentAudioBackend* silent = nullptr;
};

TEST_F(MatchSoundTest, TheCrowdCheersAtTheStartAndAtTheUsersPointsGroansAtTheOpponentsAndTheEndPlaysItsSting) {
  Build(true);
  Step();
  GlobalManager::onPlayerScore.Invoke(true);
  GlobalManager::onEnemyScore.Invoke(false);
  GlobalManager::onPlayerWin.Invoke();
  GlobalManager::onPlayerLose.Invoke();
  Step();
  // Four events give five clips, because the first cheer comes from the start of the scene. The
  // order of the list is checked too: cheer at the start, cheer for the user's point, groan for
  // the opponent's, then the two stings.
  EXPECT_EQ(silent->PlayedClips(),
            (std::vector<std::string>{"crowd_cheer", "crowd_cheer", "crowd_groan", "sting_victory", "sting_defeat"}));
}

// The missing music source silences the effects as well: not even the opening cheer is heard. The
// last event is raised after the step that follows Destroy, when the manager should no longer be
// listening.
TEST_F(MatchSoundTest, WithoutAMusicSourceNothingPlaysAndADestroyedManagerHearsNoMore) {
  MatchSoundManager* sound = Build(false);
  Step();
  GlobalManager::onPlayerScore.Invoke(true);
  GlobalManager::onPlayerWin.Invoke();
  Step();
  EXPECT_TRUE(silent->PlayedClips().empty());
  Destroy(&sound->Object());
  Step();
  GlobalManager::onPlayerScore.Invoke(true);  // nobody is left to play it
  EXPECT_TRUE(silent->PlayedClips().empty());
}

TEST_F(EngineTest, APopTextRisesFromWhereItIsToldAndIsGoneWhenItEnds) {
  PopText* pop = nullptr;
  Canvas* canvas = nullptr;
  {
    BuildScope scope;
    auto* root = RectTransform::Create("Canvas");
    canvas = root->Object().AddComponent<Canvas>();
    pop = RectTransform::Create("Pop", root)->Object().AddComponent<PopText>();
    pop->canvas = canvas;
    pop->riseAmount = 100;
    // Builds the message object that rises. It needs a Text, since that is where the given string
    // is looked up below.
    pop->textTemplate = [](Transform* parent) {
      auto* rect = RectTransform::Create("Message", RectTransform::Of(parent->Object()));
      rect->Object().AddComponent<Text>();
      rect->Object().AddComponent<CustomGenericText::NormalText>();
      return &rect->Object();
    };
  }
  Step();
  pop->StartRoutine(pop->DoPopText("+10", 0.5f, Vector3(300, 400, 0)));
  SceneObject* copy = pop->current();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Text>()->text(), "+10");
  RectTransform* rect = RectTransform::Of(*copy);
  EXPECT_NEAR(rect->position().y, 400, 0.5f);
  // At 60 frames a second, 15 frames are 0.25 s, half of the 0.5 s rise. The rise is scaled by the
  // canvas, so the upper bound is 100 times the scale factor above the start at 400. The 30 frames
  // that follow bring the total to 0.75 s, past the end.
  Step(15);
  float mid = rect->position().y;
  EXPECT_GT(mid, 420);
  EXPECT_LT(mid, 400 + 100 * canvas->scaleFactor());
  Step(30);
  EXPECT_EQ(pop->current(), nullptr);  // destroyed once risen

  // Five seconds is far longer than the single step below, so only the scene change can have
  // removed this message. The Ref turns false when its object is destroyed, where a plain pointer
  // would be left dangling.
  pop->StartRoutine(pop->DoPopText("+20", 5, std::nullopt));
  Ref<SceneObject> second(pop->current());
  SceneManager::sceneLoaded.Invoke(engine().scenes().GetActiveScene(), LoadSceneMode::Additive);  // a scene change
  Step();
  EXPECT_FALSE(second);
}

// Sixty figures make an empty state very unlikely: with five equally likely animations, the chance
// that one is missed is at most 5 * 0.8^60, less than one in 100,000.
TEST_F(EngineTest, CrowdFiguresPickOneOfTheFiveAnimationsEachAndTheDrawsCoverThemAll) {
  std::vector<Animator*> figures;
  {
    BuildScope scope;
    for (int i = 0; i < 60; ++i) {
      SceneObject* o = CreateObject("Fan");
      auto* animator = o->AddComponent<Animator>();
      ASSERT_TRUE(animator->LoadController("animation/crowd.json"));
      o->AddComponent<CrowAnimationRandomizer>();
      figures.push_back(animator);
    }
  }
  Step(20);  // past the cross-fade
  std::vector<int> perState(CrowAnimationRandomizer::kAnimationCount, 0);
  for (Animator* a : figures) {
    std::string state = a->GetCurrentStateInfo().name;
    ASSERT_EQ(state.rfind("Fan", 0), 0u) << state;
    // The digits after "Fan" are the index, so "Fan3" adds to entry 3. Using at() makes an index
    // outside the range throw instead of writing past the vector.
    ++perState.at(std::stoi(state.substr(3)));
  }
  for (int n : perState) EXPECT_GT(n, 0);
}

}  // namespace
