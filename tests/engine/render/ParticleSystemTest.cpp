/*
 * Checks how particles are born, moved, aged and turned into billboards, and that a seed repeats
 * an effect. Make gives a system that emits nothing until a test sets a rate, a burst or calls
 * Emit; Confetti builds a one-shot burst on top of it, and RunConfetti turns that into a loop in a
 * fresh engine. Time passes only through Step, at 60 frames a second, so the expected counts
 * follow from frames, rates and lifetimes. Random numbers come from one shared generator, which
 * makes the order of seeding and drawing matter.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

// Drawn, as an effect that moves is only seen on a drawn screen; headless ones do not move.
std::unique_ptr<Engine> ParticleSystemTestEngine(bool headless = false) {
  EngineConfig config;
  config.headless = headless;
  return std::make_unique<Engine>(config);
}

class ParticleSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_.reset();
    engine_ = ParticleSystemTestEngine();
  }
  // With play on awake off, a rate of 0 and a point shape, the particles a test counts are only
  // those it asked for, and they start at the emitter's own position.
  ParticleSystem* Make(Vector3 at = Vector3(0)) {
    SceneObject* o = CreateObject("fx");
    o->transform().SetPosition(at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->shape = ParticleShape::Point;
    return ps;
  }
  ParticleSystem* Confetti() {
    ParticleSystem* ps = Make({1, 0, 2});
    ps->looping = false;
    // A single burst of 60 at time 0, with no repeats.
    ps->bursts = {{0, 60, 1, 0}};
    ps->shape = ParticleShape::Cone;
    ps->startSpeed = MinMax(4, 8);
    ps->startLifetime = MinMax(1, 2);
    ps->startColorChoices = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    ps->gravityModifier = 0.5f;
    ps->drag = 1;
    return ps;
  }
  std::vector<Vector3> RunConfetti(uint64_t seed, bool headless = false) {
    // Seeded before the engine and the effect are built, so that any number drawn from there on
    // comes from the same state in each run.
    Random::InitState(seed);
    engine_.reset();
    engine_ = ParticleSystemTestEngine(headless);
    ParticleSystem* ps = Confetti();
    ps->looping = true;
    // 0.25 s is 15 frames, so the 60-particle burst fires again at 0, 0.25 and so on up to 1.5 s
    // within the 100 frames.
    ps->duration = 0.25f;
    ps->Play();
    Step(100);  // seven bursts; the first ones die meanwhile
    std::vector<Vector3> out;
    for (const Particle& p : ps->particles()) out.push_back(p.position);
    return out;
  }
};

TEST_F(ParticleSystemTest, ASeedReplaysAnEffectExactly) {
  std::vector<Vector3> a = RunConfetti(7), b = RunConfetti(7), c = RunConfetti(8);
  // Seven bursts make 420 particles at most, and some must have died by 1.67 s. The four bursts
  // from 0.75 s on are younger than the shortest lifetime of 1 s, so 240 are surely alive.
  ASSERT_GT(a.size(), 180u);
  ASSERT_LT(a.size(), 420u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

// Headless, particles are born, age and die as drawn ones do, drawing the same random numbers
// (game state shares the generator), but are neither placed nor moved.
TEST_F(ParticleSystemTest, HeadlessParticlesLiveAsDrawnOnesWithoutMoving) {
  const std::vector<Vector3> drawn = RunConfetti(7);
  // Read before the second run, which seeds the generator again. An equal value after the headless
  // run shows that both runs drew the same amount of random numbers.
  const float nextDrawn = Random::value();
  const std::vector<Vector3> headless = RunConfetti(7, true);
  EXPECT_EQ(Random::value(), nextDrawn);
  ASSERT_EQ(headless.size(), drawn.size());
  EXPECT_NE(headless, drawn);
  for (const Vector3& p : headless) EXPECT_EQ(p, Vector3(0));  // never placed: only a picture reads it
}

TEST_F(ParticleSystemTest, EmissionCountsRatesBurstsAndTheCap) {
  ParticleSystem* rate = Make();
  rate->rateOverTime = 30;
  // A lifetime of 10 s outlasts the run, so the living count equals the number emitted: 30 a
  // second for one second.
  rate->startLifetime = 10;
  rate->Play();
  Step(60);
  EXPECT_EQ(rate->particleCount(), 30u);

  ParticleSystem* looped = Make();
  looped->duration = 0.5f;
  // Five at 0.1 s and five more 0.1 s later, both inside the 0.5 s cycle.
  looped->bursts = {{0.1f, 5, 2, 0.1f}};  // 10 per cycle
  looped->startLifetime = 10;
  looped->Play();
  Step(60);  // two cycles
  EXPECT_EQ(looped->particleCount(), 20u);

  ParticleSystem* capped = Make();
  capped->maxParticles = 12;
  // Emit works without Play, and the cap holds for it too: 38 of the 50 are not added.
  capped->Emit(50);
  EXPECT_EQ(capped->particleCount(), 12u);

  ParticleSystem* trail = Make();
  trail->rateOverDistance = 10;
  trail->startLifetime = 10;
  trail->Play();
  // One frame at the origin first, so that the jump happens between two frames of a playing
  // system.
  Step();
  trail->transform().SetPosition({2, 0, 0});  // 2 m in one frame: 20 particles spread along it
  Step();
  ASSERT_EQ(trail->particleCount(), 20u);
  float minX = 10, maxX = -10;
  for (const Particle& p : trail->particles()) {
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
  }
  // Bunched at the new position, the particles would have a minimum near 2; spread out, they lie
  // about 0.1 apart along the whole way.
  EXPECT_LT(minX, 0.3f);
  EXPECT_NEAR(maxX, 2, 0.2f);
}

TEST_F(ParticleSystemTest, ParticlesMoveAgeAndFade) {
  ParticleSystem* ps = Make();
  ps->startSpeed = 0;
  ps->startLifetime = 1;
  ps->gravityModifier = 1;
  ps->sizeOverLifetime = Curve::Linear(1, 0);
  ps->colorOverLifetime = Gradient::Linear(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  ps->Emit(1);
  Step(30);
  ASSERT_EQ(ps->particleCount(), 1u);
  const Particle& p = ps->particles()[0];
  // 0.5 x 9.81 x 0.5² is about 1.23 m; the tolerance leaves room for the error of moving in
  // frame-sized steps.
  EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 0.1f);  // half a second of fall
  // Halfway through a life of 1 s, both the size curve and the alpha gradient stand at one half.
  EXPECT_NEAR(p.size, ps->startSize.min * 0.5f, 0.02f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
  // 30 + 31 frames pass the 1 s lifetime. The particle is gone after this, so p must not be read
  // any more.
  Step(31);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, ShapesEmitWhereAndWhereToTheySay) {
  ParticleSystem* cone = Make();
  cone->shape = ParticleShape::Cone;
  cone->angle = 20;
  cone->radius = 0.5f;
  cone->transform().SetEulerAngles({90, 0, 0});  // the cone's axis (local +y) now points along +z
  cone->Emit(200);
  for (const Particle& p : cone->particles()) {
    float angle = std::acos(glm::dot(glm::normalize(p.velocity), Vector3(0, 0, 1))) * kRad2Deg;
    // The extra 0.01 degrees absorbs rounding in acos and the normalising.
    EXPECT_LE(angle, 20.01f);
    EXPECT_LE(glm::length(p.position), 0.5f + 1e-4f);
  }
  ParticleSystem* sphere = Make({0, 5, 0});
  sphere->shape = ParticleShape::Sphere;
  sphere->radius = 2;
  sphere->Emit(200);
  for (const Particle& p : sphere->particles()) {
    Vector3 off = p.position - Vector3(0, 5, 0);
    EXPECT_LE(glm::length(off), 2 + 1e-4f);
    // The small negative margin allows for rounding when a particle starts very near the centre,
    // where the product is close to 0.
    EXPECT_GT(glm::dot(p.velocity, off), -1e-4f);  // outwards
  }
}

TEST_F(ParticleSystemTest, StopPlayAndSwitchingOff) {
  ParticleSystem* ps = Confetti();
  ps->Play();
  Step();
  EXPECT_EQ(ps->particleCount(), 60u);
  ps->Stop();
  // Still far below the shortest lifetime of 1 s, so none may die here. Stop ends emission only,
  // and the system counts as playing while particles live.
  Step(10);
  EXPECT_EQ(ps->particleCount(), 60u);  // live ones finish their lives
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  ps->Play();  // a one-shot effect fires again on every Play
  Step();
  EXPECT_EQ(ps->particleCount(), 120u);
  // Switching off clears the particles at once, without waiting for a Step.
  ps->Object().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0u);
  Step(5);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheirEmitter) {
  ParticleSystem* ps = Make();
  ps->simulationSpace = ParticleSpace::Local;
  ps->startSpeed = 0;
  ps->startLifetime = 10;
  ps->Emit(1);
  ps->transform().SetPosition({3, 0, 0});
  Step();
  // The particle was born at the emitter and has no speed, so its whole world offset comes from
  // the emitter's move. In world space it would have stayed at 0.
  EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 3, 1e-5f);
}

TEST_F(ParticleSystemTest, BillboardsFaceTheViewer) {
  ParticleSystem* ps = Make();
  ps->startSpeed = 0;
  ps->startSize = 2;
  ps->aspect = 0.5f;
  ps->Emit(1);
  ViewPoint view{{0, 0, -10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  DynamicMesh mesh;
  ps->BuildGeometry(view, mesh);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  ASSERT_EQ(mesh.indices.size(), 6u);
  // Vertices run round the quad: 0 to 1 is the width, 2 x 0.5 = 1, and 0 to 3 the height, the full
  // size of 2.
  EXPECT_NEAR(glm::length(mesh.vertices[1].position - mesh.vertices[0].position), 1, 1e-5f);  // width: size x aspect
  EXPECT_NEAR(glm::length(mesh.vertices[3].position - mesh.vertices[0].position), 2, 1e-5f);
  for (const DynamicVertex& v : mesh.vertices) EXPECT_NEAR(v.position.z, 0, 1e-5f);
}

}  // namespace
