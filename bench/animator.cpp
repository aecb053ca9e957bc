// Animators on the stand-in character (nine nodes, a five-clip walk blend): the cost of one
// engine frame with N characters walking, and of a kick's event reaching its handler.
#include <benchmark/benchmark.h>

#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/data/DataReader.h"

namespace {

// Builds the rig and returns the animator on its root. Each node finds its parent by name among
// the objects already made, the root being entered first; at() throws for an unknown name, so the
// rig file must list a parent before its children.
engine::Animator* StandIn() {
  engine::SceneObject* root = engine::CreateObject("StandIn");
  std::map<std::string, engine::SceneObject*> byName{{"", root}};
  for (const engine::DataReader& n : engine::DataReader::Load("animation/standin_rig.json").Array("nodes")) {
    engine::SceneObject* o = engine::CreateObject(n.String("name"), &byName.at(n.String("parent"))->transform());
    o->transform().SetLocalPosition(n.Vec3("position"));
    byName[n.String("name")] = o;
  }
  auto* a = root->AddComponent<engine::Animator>();
  a->LoadController("animation/standin.json");
  return a;
}

void BM_WalkingCharacters(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Animator* a = StandIn();
    a->SetBool("walk", true);
    a->SetFloat("speedForward", 0.7f);
    a->SetFloat("speedRight", 0.3f);
  }
  // Thirty untimed frames first, so the loop measures characters already walking and not the first
  // frames after the parameters are set.
  e.StepFrames(30);
  for (auto _ : state) e.Step(1.0f / 60);
  // An item is one character's frame: with 16 characters, 1,000 iterations count as 16,000 items,
  // which makes the three sizes comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkingCharacters)->Arg(2)->Arg(16)->Arg(64);

class Counter : public engine::Component {
 public:
  int hits = 0;
  void OnHit(const engine::AnimationEvent&) { ++hits; }
};

void BM_KickToContactEvent(benchmark::State& state) {
  engine::Engine e;
  engine::Animator* a = StandIn();
  auto* c = a->Object().AddComponent<Counter>();
  a->OnEvent("OnAttackHitBall", engine::AnimationEventHandler::Bind<&Counter::OnHit>(c), c);
  // The animator is advanced directly, half a second in 30 steps, so the rest of an engine frame
  // stays out of the figure. Going back to Idle gives the next trigger the same starting state.
  for (auto _ : state) {
    a->SetTrigger("strike");
    for (int f = 0; f < 30; ++f) a->Advance(1.0f / 60);  // past the contact frame
    a->Play("Idle");
  }
  benchmark::DoNotOptimize(c->hits);
}
BENCHMARK(BM_KickToContactEvent);

}  // namespace

BENCHMARK_MAIN();
