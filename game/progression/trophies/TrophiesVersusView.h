#pragma once
// The row of every trophy on the versus and claim screens, kept up to date with each win.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

class Trophy;
class TrophyView;

class TrophiesVersusView : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> holder;
  std::vector<engine::Ref<TrophyView>> trophiesView;

  void Awake() override;
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

  void UpdateTrophies();
  TrophyView* ViewFor(int trophyId) const;

 private:
  void OnTrophyWon(Trophy* trophy);
};
