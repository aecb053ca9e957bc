#pragma once
// A particle effect as designer data: every key is optional and names the ParticleSystem setting
// of the same name ("startSpeed": 3 or [2, 5], "shape": "cone", "bursts": [{"count": 20}],
// "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}], "blend": "additive", "texture": "softDot").
namespace engine {
class DataReader;
class ParticleSystem;
}  // namespace engine

namespace netkick::scenes {

// Sets what the data names on `system`; throws engine::DataError naming a malformed field.
void ApplyParticleLook(const engine::DataReader& data, engine::ParticleSystem& system);

}  // namespace netkick::scenes
