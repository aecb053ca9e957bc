#pragma once
// Templates the match ball instantiates: the court marker (an inner disc and an outer ring under
// a body the marker shows and hides) and the confetti of a user's point.
namespace netkick::scenes {

struct CourtTuning;

inline constexpr const char* kCourtTargetTemplate = "Match/CourtTarget";
inline constexpr const char* kConfettiTemplate = "Match/Confetti";

// Registers both templates with this tuning's looks (again, if they are registered already).
void RegisterMatchTemplates(const CourtTuning& tuning);

}  // namespace netkick::scenes
