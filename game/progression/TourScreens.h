#pragma once
// The tour selection screens: a horizontal strip of one panel per tournament that slides to the
// current one, and the match picker of an opened tour with its locks, progress and play buttons.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/progression/Scenes.h"

namespace engine {
class Image;
class ScrollView;
class Text;
class UIView;
struct Sprite;
}  // namespace engine
class MatchConfig;
class MenuManager;
class TournamentConfig;
class TourCharacterSelectManager;

// One tour's matches and court, as the picker reads them.
class CharacterTourData {
 public:
  TournamentConfig* _tournamentConfig = nullptr;
  Scenes _scene = Scenes::Normal;
  std::vector<MatchConfig*> _matches;

  void UpdateData();
  TournamentConfig* GetTournamentConfig() const { return _tournamentConfig; }
  std::string SceneName() const;
  bool IsUnlocked() const;
  bool IsUnlockedByDefault() const;
};

// What a tour panel shows: name, reward, stage label, pictures.
class TourPanelAsset {
 public:
  std::string name;  // a string-table key
  int reward = 0;
  bool selectedStage = false;
  std::string backgroundSprite, lockedTrophy, unlockedTrophy, baseSprite, sideStuff;
  TournamentConfig* tournamentConfig = nullptr;
  bool hasBase = false, hasSideStuff = false;

  // Whether this is the tournament the career is in.
  bool GetSelectedStage();
  // A tournament marked for debugging opens with all its matches (in memory only).
  void CheckDebug();

  // One per tournament of `career`, from data/tour_panels.json; a missing or broken file is
  // logged and the panels are made from the tournaments alone.
  static std::vector<TourPanelAsset> LoadAll(const std::vector<TournamentConfig*>& career,
                                             const std::string& relativePath = "data/tour_panels.json");
};

// The strip of tour panels.
class PanelScrollHandler : public engine::Component {
 public:
  static constexpr float kSlideStep = 0.015f;

  engine::Ref<TourCharacterSelectManager> _tourCharacter;
  std::vector<CharacterTourData> _characterTourData;
  engine::Ref<engine::ScrollView> _scrollRect;
  engine::Ref<engine::UIView> _view;
  float scrollMovement = 0;
  bool openingByBack = false;
  float _pos = 0;

  void ResetPos() { _pos = 0; }
  void MoveToPosition(float pos);
  // Slides to the current tournament's panel (not when coming back from a tour's matches).
  void MoveTourPanelToPosition();
  // A tour panel's button: opens that tour's matches when it is open; a locked one does nothing.
  void OpenCharacterPanel(int tourNumber);
  // The strip's position of a tour's panel.
  float PositionOf(int tourId) const;
  bool sliding() const { return sliding_; }

  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine Slide(float target);
  bool sliding_ = false;
};

// One tour panel of the strip.
class TourPanel : public engine::Component {
 public:
  int _tour = 0;
  TourPanelAsset* _asset = nullptr;
  engine::Ref<PanelScrollHandler> _strip;
  engine::Ref<engine::Text> _nameText, _rewardText, _matchTypeText;
  engine::Ref<engine::Image> _backgroungImage, _trophyImage, _baseImage, _sidesImage;
  engine::Ref<engine::Image> _actionImage;  // behind "Select Challenger": its colour says open or locked
  engine::Color openColour{0.18f, 0.8f, 0.44f, 1}, lockedColour{0.36f, 0.42f, 0.51f, 1};
  engine::Ref<engine::SceneObject> _lockedPanel, _rewardAdquired, _trophyShine;

  bool unlocked() const { return unlocked_; }
  // Shows the tournament as it stands now.
  void Refresh();
  void Press();

  void OnEnable() override { Refresh(); }
  bool WantsUpdate() const override { return false; }

 private:
  bool unlocked_ = false;
};

// The backdrop behind the strip: the picture of the panel the strip is over.
class TourPanelFade : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> _sprites;
  engine::Ref<engine::ScrollView> _scrollRect;
  engine::Ref<engine::Image> staticImage;
  float step = 1;
  int maxIndex = 0;
  int shown() const { return shown_; }

  void Start() override;
  void Update() override;

 private:
  int shown_ = -1;
};

// One match slot's play button.
class CharacterTourController : public engine::Component {
 public:
  std::vector<MatchConfig*> _matches;
  std::string _sceneToLoad;
  int _id = 0;  // the matchId the slot stands for
  engine::Ref<MenuManager> menu;

  void SetMatchConfig(const std::vector<MatchConfig*>& list) { _matches = list; }
  void SetSceneToLoad(const std::string& scene) { _sceneToLoad = scene; }
  void StartNextLevel();
  bool WantsUpdate() const override { return false; }
};

// The match picker of an opened tour.
class TourCharacterSelectManager : public engine::Component {
 public:
  struct Slot {
    engine::Ref<engine::Image> enemy, background, progressFill;
    engine::Ref<engine::SceneObject> locked, cleared, playButton;
    engine::Ref<engine::Text> playerName, matchName, matchType;
    engine::Ref<CharacterTourController> controller;
  };
  static inline TourCharacterSelectManager* Instance = nullptr;

  std::vector<Slot> slots;
  engine::Ref<engine::UIView> selectMatchView, _tourView;
  engine::Ref<engine::Text> _tourName;
  engine::Ref<engine::ScrollView> _panelScrollHandler;  // the match strip
  engine::Ref<PanelScrollHandler> _tourScrollHandler;   // the tour strip
  engine::Ref<engine::Image> _backgroundImageTour;
  std::vector<std::shared_ptr<engine::Sprite>> tourBackgrounds;  // by tournament id
  const CharacterTourData* _characterTourData = nullptr;
  TournamentConfig* _tournamentConfig = nullptr;
  std::vector<MatchConfig*> _matches;
  int tour = 0;
  bool locked = false;

  void OpenView(const CharacterTourData& data, const std::string& sceneToLoad, int panel);
  void CloseView();
  void OpenTourView();
  const std::vector<MatchConfig*>& GetMatchList() const { return _matches; }
  // The match strip's position that shows match `matchId` (0 for the first of a tour).
  static float MatchPosition(int matchId);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};

// The tour screens' header: the coin balance, the way back and the way to the customisation.
class TourController : public engine::Component {
 public:
  engine::Ref<engine::Text> _coins;

  void LoadMoney();
  void LoadMenu();
  void LoadCustomizeShop();

  void OnEnable() override { LoadMoney(); }
  bool WantsUpdate() const override { return false; }
};
