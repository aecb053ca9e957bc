#pragma once
// The draws of the boosters, all through engine::Random so a seed reproduces an opening.
// Each returns an index below `count` (count must be at least 1).
#include <cstddef>
#include <vector>

#include "engine/render/Curve.h"

// Uniform: a list of one gives its only element without drawing.
size_t RandomIndex(size_t count);

// Weighted by `probabilities` (need not add up to 1; a weight of 0 is never chosen unless
// nothing else was). No weights, or a single element: the first.
size_t WeightedRandomIndex(const std::vector<float>& probabilities, size_t count);

// Shaped by a curve running from 0 at its first key to `count` at its last: the curve's value
// at a uniform draw, rounded down. Fewer than two keys, or a single element: the first.
size_t CurveRandomIndex(const engine::Curve* curve, size_t count);
