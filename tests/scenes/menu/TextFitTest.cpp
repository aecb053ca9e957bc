// Every label of every screen, in every language, fits its box: laid out in its own widget, no
// text runs past the rectangle and no word is cut in two (best fit shrinks it, wrapping breaks
// only at spaces).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/framework/localization/LocalizeRichLabel.h"
#include "support/GameFixture.h"

namespace netkick::testing::text_fit {

std::string PathOf(const engine::SceneObject& o) {
  std::string path = o.name();
  for (const engine::Transform* t = o.transform().Parent(); t; t = t->Parent()) path = t->Object().name() + "/" + path;
  return path;
}

class TextFitTest : public GameTest {};

TEST_F(TextFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
  // The title, the menu hub and every screen under it, the shop, the cards, and a match with its
  // versus, play, pause and end screens (built hidden, laid out all the same).
  const std::vector<std::string> scenes = {"Loader", "Menu", "Menu_Shop", "Menu_CardDex", "Normal"};
  const char* languages[] = {"en", "pt-BR", "es"};
  int checked = 0;
  for (int lang = 0; lang < 3; ++lang) {
    for (const std::string& scene : scenes) {
      LocalizationController::ChangeSelectedLanguage(lang);
      engine().scenes().LoadScene(scene);
      Step(3);
      ASSERT_EQ(LocalizationController::GetSelectedLanguage(), languages[lang]);
      // Labels on screens not shown yet have not started: they are given their text here.
      for (LocalizeRichLabel* label : engine().FindObjectsOfType<LocalizeRichLabel>(true)) label->ChangeLanguage();
      for (engine::Text* text : engine().FindObjectsOfType<engine::Text>(true)) {
        if (text->text().empty()) continue;
        const engine::Rect box = text->rectTransform().rect();
        if (!(box.width > 0 && box.height > 0)) continue;
        const engine::TextLayoutResult& laid = text->layout();
        SCOPED_TRACE(::testing::Message() << languages[lang] << " " << scene << " " << PathOf(text->Object()) << ": \""
                                          << text->text() << "\"");
        ++checked;
        EXPECT_FALSE(laid.brokeWord) << "a word is cut";
        EXPECT_LE(laid.size.x, box.width + 0.5f) << "too wide for its " << box.width << " box";
        EXPECT_LE(laid.size.y, box.height + 0.5f) << "too tall for its " << box.height << " box";
      }
    }
  }
  EXPECT_GT(checked, 300);
}

}  // namespace netkick::testing::text_fit
