#include "game/cards/BoosterRewardUIHelper.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void BoosterRewardUIHelper::AdjustContentPanel(int slotsEnabled) {
  const bool large = slotsEnabled <= _maxSlotsPerScreen;
  const engine::Vector2 size = large ? _largeSize : _smallSize;
  const int columns = large ? std::max(slotsEnabled, 1) : _columns;
  const int rows = (std::max(slotsEnabled, 1) + columns - 1) / columns;
  for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
    engine::RectTransform* rt = _slots[static_cast<size_t>(i)];
    if (!rt) continue;
    const int row = i / columns, col = i % columns;
    // The last row is centred on its own when it is short.
    const int inRow = std::min(columns, slotsEnabled - row * columns);
    const float x = (static_cast<float>(col) - static_cast<float>(std::max(inRow, 1) - 1) / 2) * (size.x + _gap);
    const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * (size.y + _gap);
    // Every card is built large; a smaller one is the same card scaled down.
    const float k = size.x / _largeSize.x;
    rt->SetSizeDelta(_largeSize);
    rt->transform().SetLocalScale({k, k, 1});
    rt->SetAnchoredPosition({x, y});
  }
}
