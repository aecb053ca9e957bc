#pragma once
// The main menu's opponent display: when the menu starts it restores the career position from
// the save, shows the opponent of the current match with its stage and shows the scenery of
// the current tournament. Its play button starts the current match.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/LevelManager.h"

namespace engine {
class Image;
}
namespace CustomGenericText {
class GenericText;
}
class MatchConfig;
class TournamentsConfig;

class MenuManager : public engine::Component {
 public:
  using Text = engine::Ref<CustomGenericText::GenericText>;

  TournamentsConfig* config = nullptr;
  Text _enemyName, _enemyNameBackground, _matchType;
  Text _tournamentName;  // the current tournament's localised name, where the menu shows it
  Text _enemyInitial;    // shown in place of the flag while there is none
  engine::Ref<engine::Image> _enemyImage, _bgImage;
  std::vector<engine::Ref<engine::SceneObject>> _backgroundScenary;  // one per tournament, by id
  std::vector<engine::Ref<engine::SceneObject>> deactiveOnTransition;

  void SetMatch(MatchConfig* match);
  void DeactiveObjects();
  void ActiveObjects();
  // The play button: the current match, on its tournament's court.
  void PlayCurrentMatch();
  // Shows the current match again (in the language chosen since).
  void Refresh() { ShowOpponent(LevelManager::Career().currentMatch); }

  // Upper case for the Latin letters the names use, accented ones included.
  static std::string UpperCase(const std::string& utf8);

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void ShowOpponent(const MatchConfig* match);
  void HideTransitionObjects();
};
