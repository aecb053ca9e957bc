#pragma once
// Developer builds only. Keyboard cheats while the left control key is held: Q the next match,
// W a point for the player, E a full special bar, R 15,000 coins; AddMoney() (a panel button)
// 100,000 coins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class CharacterDataSO;

class Cheater : public engine::Component {
 public:
  void Update() override;
  void AddMoney();
};

// The panel's coin button: 1,000,000 coins, and the state of the character's two equipped cards in
// `debug01`.
class DebugTool : public engine::Component {
 public:
  engine::Ref<engine::Text> debug01;
  const CharacterDataSO* character = nullptr;

  void AddCoins();
  bool WantsUpdate() const override { return false; }
};

// The quick win: ends the match in the player's favour through the scene's score keeper.
class SkipGD : public engine::Component {
 public:
  void Start() override;
  void Win();
  bool WantsUpdate() const override { return false; }
};

// Back to the boot scene, as a fresh start would.
class GameReset : public engine::Component {
 public:
  void ResetGame();
  bool WantsUpdate() const override { return false; }
};
