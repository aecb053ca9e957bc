#pragma once
// Developer shortcut for the balance runs: a save store in which the career stands at the first
// match of a chosen tournament, every earlier one cleared, as a player who got there would
// have it (without the coins, cards and upgrades such a player would have earned on the way).
namespace netkick::app {

// `tournament` counts from 0. Written only into a store that holds no career yet, so a second
// run in the same folder plays on from where the first stopped. False when there is no such
// tournament.
bool PrepareCareerAt(int tournament);

}  // namespace netkick::app
