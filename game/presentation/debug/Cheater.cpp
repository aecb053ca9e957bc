/*
 * Debug helpers that act on the game through its own events and managers. Cheater raises match and
 * special-bar events or adds coins, DebugTool adds coins and prints card states, SkipGD wins
 * through the score keeper and GameReset loads the boot scene.
 */
#include "game/presentation/debug/Cheater.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CharacterDataSO.h"
#include "game/economy/CoinsManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/ScoreController.h"
#include "game/specials/SpecialController.h"

using engine::Input;
using engine::KeyCode;

void Cheater::Update() {
  if (!Input::GetKey(KeyCode::LeftControl)) return;
  // The four checks are independent of each other, so two keys pressed in the same frame both take
  // effect.
  if (Input::GetKeyDown(KeyCode::Q)) {
    engine::Console::Log("Cheat: Next match");
    GlobalManager::startNextMatch.Invoke();
  }
  if (Input::GetKeyDown(KeyCode::W)) {
    engine::Console::Log("Cheat: Score");
    GlobalManager::onPlayerScore.Invoke(true);
  }
  if (Input::GetKeyDown(KeyCode::E)) {
    engine::Console::Log("Cheat: Fill special");
    SpecialController::fillSpecialBar.Invoke();
  }
  if (Input::GetKeyDown(KeyCode::R)) {
    engine::Console::Log("Cheat: Get Coins");
    CoinsManager::ChangeCoins(15000);
  }
}

void Cheater::AddMoney() {
  engine::Console::Log("Cheat: Get Coins");
  CoinsManager::ChangeCoins(100000);
}

namespace {
// Joins the ID and the lock state without a space: an unlocked card with ID "A7" gives "A7True".
// No character, an index past the equipped list or an empty slot gives "null".
std::string CardState(const CharacterDataSO* character, size_t i) {
  const auto* card = character && i < character->CardsEquipped().size() ? character->CardsEquipped()[i] : nullptr;
  return card ? card->CardID() + (card->IsUnlocked() ? "True" : "False") : "null";
}
}  // namespace

void DebugTool::AddCoins() {
  CoinsManager::ChangeCoins(1000000);
  if (debug01) debug01->SetText("1:" + CardState(character, 0) + "    2: " + CardState(character, 1));
}

void SkipGD::Start() {
  // Only an object without a parent is kept across scene loads; a child is left as it is.
  if (!Object().transform().Parent()) engine::DontDestroyOnLoad(&Object());
}

void SkipGD::Win() {
  // Looked up at each call, because this object can outlive the scene whose score keeper it would
  // have stored.
  if (auto* score = engine::Engine::Current().FindObjectOfType<ScoreController>())
    score->Win();
  else
    engine::Console::Warning("SkipGD: no match is being played");
}

void GameReset::ResetGame() {
  // Build index 0 is taken as the boot scene; an empty name means there is nothing to load.
  const std::string boot = engine::SceneManager::BuildIndexName(0);
  if (boot.empty()) {
    engine::Console::Error("GameReset: no boot scene is registered");
    return;
  }
  engine::Engine::Current().scenes().LoadScene(boot);
}
