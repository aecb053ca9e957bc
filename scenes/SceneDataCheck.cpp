/*
 * Runs the scenes' own readers once over their files and throws the results away, so the one thing
 * that matters is whether an exception comes out. The first bad file ends the check and the files
 * after it stay unread. Nothing is cached here for the scene builders.
 */
#include "scenes/SceneDataCheck.h"

#include "engine/anim/AnimatorController.h"
#include "engine/data/DataReader.h"
#include "game/progression/Scenes.h"
#include "scenes/characters/CourtCharactersTuning.h"
#include "scenes/minigame/PongMinigameScene.h"
#include "scenes/match/CourtTuning.h"
#include "scenes/match/MatchSceneVariant.h"
#include "scenes/loader/SplashScene.h"
#include "scenes/match/presentation/PresentationTuning.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/showcase/ShowcaseConfig.h"

namespace netkick::scenes {

void CheckSceneData() {
  MenuStyle::Read(engine::DataReader::Load(MenuStyle::kFile));
  SplashConfig::Read(engine::DataReader::Load(SplashConfig::kFile));
  CourtTuning::Load();
  CourtCharactersTuning::Load();
  // The list of scenes drives this loop, so a scene added to AllScenes has its variant checked
  // with no edit here.
  for (Scenes s : AllScenes()) MatchSceneVariant::Load(SceneName(s));
  PresentationTuning::LoadStrict();
  CheckPongMinigameData();
  ShowcaseConfig::Read(engine::DataReader::Load(ShowcaseConfig::kFile));
  // The controllers the match screens' builders give their animators.
  for (const char* controller : {"animation/versus.json", "animation/crowd.json", "animation/score_pop.json",
                                 "animation/coin_counter.json", "animation/match_canvas.json", "animation/camera_intro.json"})
    engine::AnimatorController::Load(controller);
}

}  // namespace netkick::scenes
