/*
 * Checks a ring marker that recolours its renderers by a number code and scales its two discs. The
 * fixture builds the marker by hand: a root with the component, and two child discs that it finds
 * by name and hands over as inner and outer target. The tests then call the component directly and
 * read the result back at once, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/characters/TargetCharacter.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

// A ring with two renderers that share one material, as a template would make them.
class TargetCharacterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject* root = CreateObject("PlayerTarget");
    ring = root->AddComponent<TargetCharacter>();
    shared = Material::Unlit(Color(1, 1, 1, 1));
    for (const char* n : {"Inner", "Outer"}) {
      SceneObject* o = CreateObject(n, &root->transform());
      // Renderers are added in the order Inner, Outer, so ColorOf(0) reads the inner disc and
      // ColorOf(1) the outer.
      ring->_targetColors.push_back(o->AddComponent<MeshRenderer>(Primitives::Disc(), shared));
    }
    ring->_innerTarget = root->FindChild("Inner");
    ring->_outerTarget = root->FindChild("Outer");
  }
  Color ColorOf(int i) { return ring->_targetColors[i]->material().color; }
  TargetCharacter* ring = nullptr;
  std::shared_ptr<Material> shared;
};

}  // namespace

TEST_F(TargetCharacterTest, CodesPickTheirColoursAndOtherCodesChangeNothing) {
  struct Case {
    int code;
    Color TargetCharacter::*expected;
  } cases[] = {{1, &TargetCharacter::_playerCanAttackColor},
               {2, &TargetCharacter::_playerOutOfRange},
               {3, &TargetCharacter::_playerMissedColor},
               {4, &TargetCharacter::_playerCloseRange}};
  // The expected colour is read through a member pointer from the ring itself, so the cases hold
  // whatever colours it has.
  for (const Case& c : cases) {
    ring->ChooseColor(c.code);
    EXPECT_EQ(ColorOf(0), ring->*c.expected) << c.code;
    EXPECT_EQ(ColorOf(1), ring->*c.expected) << c.code;
  }
  // Code 4 ran last above, so the close range colour must still be there after 0, 5 and -1.
  for (int code : {0, 5, -1}) {
    ring->ChooseColor(code);
    EXPECT_EQ(ColorOf(0), ring->_playerCloseRange) << code;
  }
  EXPECT_EQ(shared->color, Color(1, 1, 1, 1));  // each renderer took its own copy
}

TEST_F(TargetCharacterTest, SizesAreFlatUniformScales) {
  ring->SetOuterSize(2.4f);
  ring->InnerSize(0.5f);
  // Only x and z follow the size and the height stays 0.1, so 2.4 gives (2.4, 0.1, 2.4).
  EXPECT_EQ(ring->_outerTarget->transform().localScale(), Vector3(2.4f, 0.1f, 2.4f));
  EXPECT_EQ(ring->_innerTarget->transform().localScale(), Vector3(0.5f, 0.1f, 0.5f));
}
