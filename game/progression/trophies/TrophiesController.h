#pragma once
// The trophies and how often each was won: counts loaded when the controller is created and
// saved at every win, and look-ups through static functions that stay valid for the whole run.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "game/match/Events.h"
#include "game/progression/trophies/Trophy.h"

class TrophiesController : public engine::Component {
 public:
  using TrophyList = std::vector<std::shared_ptr<Trophy>>;

  static inline Events<Trophy*> onTrophyWon;
  static inline engine::Delegate<const TrophyList&()> getTrophies;
  static inline engine::Delegate<Trophy*(int)> getTrophy;
  static inline engine::Delegate<Trophy*()> getCurrentTrophy;
  // The controller that counts wins (the latest one created), so two scenes' controllers
  // never count one win twice.
  static inline TrophiesController* instance = nullptr;

  TrophyList trophies;  // the catalog's when left empty

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  static const TrophyList& GetTrophies();
  static Trophy* GetTrophy(int id);
  static Trophy* GetCurrentTrophy();

  void OnWonTrophy(Trophy* trophy);
  void LoadData();
  void SaveData() const;
};
