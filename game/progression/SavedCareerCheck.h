#pragma once
// The saved career position checked against the tournaments it points into, before any scene
// reads it: a value no career can reach (a tournament or match that does not exist, a furthest
// match of no tournament) is moved to the nearest position that exists, and each change is
// logged. Absent keys stay absent.
#include <string>
#include <vector>

class TournamentsConfig;

struct SavedCareerCheck {
  // What was changed, one line per key; empty when the saved position was sound.
  static std::vector<std::string> Repair(const TournamentsConfig& tournaments);
};
