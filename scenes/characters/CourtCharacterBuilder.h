#pragma once
// The two court characters of a match scene, built from the court characters' tuning and the
// character templates. Build them before the ball (so they hear each shot before the ball
// announces where it lands), then connect them to it.
class BallBehaviour;
class CharacterConfig;
class CharacterDataSO;
class EnemyBehaviour;
class PlayerBehaviour;

namespace netkick::scenes {

struct CourtCharactersTuning;

// The user's character (tagged "PlayerCharacter"): the model, its animator, the reach volume,
// the feet point, the range ring and the aura. `charData` may be null (starting attributes).
PlayerBehaviour* BuildPlayerCharacter(const CourtCharactersTuning& tuning, const CharacterDataSO* charData);

// The opponent (tagged "EnemyCharacter") wearing `opponent`'s model, and its aim spots. It
// switches itself off until the game starts.
EnemyBehaviour* BuildEnemyCharacter(const CourtCharactersTuning& tuning, CharacterConfig* opponent);

// Once the ball has made its markers (when the scene starts): gives the reception marker the
// volume the user's reach feels, and the opponent the ball.
void ConnectCharactersToBall(const CourtCharactersTuning& tuning, EnemyBehaviour* enemy, int ballLayer);

}  // namespace netkick::scenes
