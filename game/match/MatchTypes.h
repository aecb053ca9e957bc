/*
 * Enums with explicit values and a 32-bit base, shared so that the match classes agree on sides
 * and phases.
 */
#pragma once
// Shared match vocabulary.
#include <cstdint>

// Which side acts.
enum class Character : int32_t { Player = 0, Oponnent = 1 };

enum class MatchState : int32_t { Starting = 0, Serving = 1, Play = 2, End = 3, Versus = 4 };

enum class Attacks : int32_t { Header = 0, Volley = 1, Serve = 2, KickSoccerBall = 3, Kneeing = 4, strongKick = 5, clutch = 6 };

enum class Controlls : int32_t { HighControl = 0, LowControl = 1, Control3 = 2 };
