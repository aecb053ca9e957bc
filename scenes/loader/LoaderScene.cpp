#include "scenes/loader/LoaderScene.h"

#include "engine/core/Engine.h"
#include "game/framework/boot/GameAssets.h"
#include "game/match/GlobalManager.h"

namespace netkick::scenes {

void BuildLoaderScene(engine::Scene&) {
  auto* hubObject = engine::CreateObject("GlobalManager");
  auto* hub = hubObject->AddComponent<GlobalManager>();
  hub->designerGameData = GameAssets::gameData();
}

}  // namespace netkick::scenes
