#pragma once
// The cards of the last opening, face down in a row (or a grid for a box): a tap turns one
// over with its shine, a card drawn as coins pays them as it turns, and the close button
// shows once every card is turned. Closing empties the result pool.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class BoosterPackSO;
class BoosterRewardUIHelper;
class CardPoolSO;
class CardUISlot;
class CardsPanelManager;

class BoosterRewardUIPanel : public engine::Component {
 public:
  CardPoolSO* _cardPool = nullptr;  // the result pool
  BoosterRewardUIHelper* _helper = nullptr;
  CardsPanelManager* _cardsPanelManager = nullptr;
  engine::SceneObject* _view = nullptr;
  std::vector<CardUISlot*> _slots;
  std::vector<engine::SceneObject*> _containers;  // one per slot
  engine::Text* _title = nullptr;
  engine::Text* _countText = nullptr;  // "2/15"
  int _slotsEnabled = 0;
  int _slotsCount = 0;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void Show();
  void Hide();
  bool shown() const;
  // A tap on the back of slot `index`: pays what the draw owes, counts it, turns it.
  void RevealCard(int index);
  void ShowCard(int index);
  bool revealed(int index) const;

 private:
  std::vector<bool> revealed_;
  std::vector<int> coins_;  // what each shown draw owes
};
