#pragma once
// Every key the game saves under, in one place, so owners and readers spell them alike.
// Numeric ids are written in plain decimal; text ids as the assets give them.
#include <string>
#include <string_view>

struct SaveKeys {
  // Coins.
  static constexpr const char* kCurrentCoins = "current_coins";
  static constexpr const char* kPendingCoins = "pending_coins";
  static constexpr const char* kTotalCoinsEarned = "totalCoinsEarned";

  // Career.
  static constexpr const char* kTournamentId = "tournamentId";
  static constexpr const char* kMatchId = "matchId";
  static constexpr const char* kTournamentsWon = "tournamentsWon";
  static constexpr const char* kLastUnlockedMatch = "lastUnlockedMatch";
  static constexpr const char* kCurrentTournamentID = "currentTournamentID";
  // The number of a won final's bonus stage not played yet; -1 or missing: none.
  static constexpr const char* kPendingBonusMatch = "pendingBonusMatch";
  static std::string TournamentCleared(int tournamentId) { return std::to_string(tournamentId) + "_cleared"; }
  static std::string TournamentUnlocked(int tournamentId) { return std::to_string(tournamentId) + "_unlocked"; }
  static std::string TournamentMatches(int tournamentId) { return std::to_string(tournamentId) + "_matches"; }
  static std::string Trophy(std::string_view trophyId) { return "tournaments/" + std::string(trophyId); }

  // Cards and the character's slots.
  static std::string Card(std::string_view cardId) { return "card_" + std::string(cardId) + "_key"; }
  static std::string Player(std::string_view playerId) { return "player_" + std::string(playerId) + "_key"; }

  // Shop items.
  static std::string ShopItemUnlocked(std::string_view itemId) { return std::string(itemId) + "/unlocked"; }
  static std::string ShopItemPurchased(std::string_view itemId) { return std::string(itemId) + "/purchased"; }
  static std::string ShopItemInUse(std::string_view itemId) { return std::string(itemId) + "/inUse"; }

  // Upgrades: the type's name ("Speed", "Strength", "Special") followed by "UpgradeLevel".
  static std::string UpgradeLevel(std::string_view typeName) { return std::string(typeName) + "UpgradeLevel"; }

  // Tutorials.
  static constexpr const char* kGameplayTutorial = "gameplay_tutorial_key";
  static std::string Tutorial(std::string_view tutorialId) { return std::string(tutorialId) + "_tutorial_key"; }

  // Run-wide flags and settings.
  static constexpr const char* kLoaded = "Loaded";
  static constexpr const char* kSaved = "saved";
  static constexpr const char* kSensibilityX = "sensibilityX";
  static constexpr const char* kSensibilityY = "sensibilityY";
  static constexpr const char* kGoodFeedback = "GoodFeedback";
  static constexpr const char* kNiceFeedback = "NiceFeedback";
  static constexpr const char* kGreatFeedback = "GreatFeedback";
  static constexpr const char* kAwesomeFeedback = "AwesomeFeedback";
  static constexpr const char* kMissFeedback = "MissFeedback";
  static constexpr const char* kPongCallToAction = "PongCallToAction";
  static constexpr const char* kBGM = "BGM";
  static constexpr const char* kSFX = "SFX";
  static constexpr const char* kSelectedLocale = "SelectedLocale";
  // The "easier after losses" assist: the option (0 or 1), the match last lost in a row and how
  // many times running.
  static constexpr const char* kEasierAfterLosses = "easierAfterLosses";
  static constexpr const char* kLossStreakMatch = "lossStreakMatch";
  static constexpr const char* kLossStreak = "lossStreak";
  // The analytics switch of the options (0 or 1; off while unsaved): events go to the local
  // event log only while it is on.
  static constexpr const char* kAnalyticsEnabled = "analyticsEnabled";
};
