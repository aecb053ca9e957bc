// The analytics gateway: typed parameters, the guard around each back end, the switch, and the
// bounded event log.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/framework/analytics/AnalyticsController.h"
#include "game/framework/log/BoundedTextFile.h"
#include "game/persistence/SaveKeys.h"
#include "support/EngineFixture.h"

using Tarnel::AnalyticsController;
using Tarnel::AnalyticsEventLog;
using Tarnel::AnalyticsParameter;
using Tarnel::AnalyticsParams;

namespace analytics_test {

class AnalyticsTest : public netkick::testing::EngineTest {
 protected:
  // The store outlives a case: each starts with the player's choice unmade.
  void SetUp() override {
    EngineTest::SetUp();
    // Deleted after the base SetUp and before a case adds a gateway, so nothing in the case can
    // meet a choice saved earlier.
    engine::PreferenceStore::DeleteKey(AnalyticsController::kSwitchKey);
  }
  void TearDown() override {
    // Removed while the fixture is still up, so a case that turned the switch on leaves no saved
    // choice behind for whatever runs next.
    engine::PreferenceStore::DeleteKey(AnalyticsController::kSwitchKey);
    EngineTest::TearDown();
  }
  // Saves the choice first and adds the component second, so the gateway finds the switch already
  // set whenever it first looks. The switch is stored as an integer, 1 for on and 0 for off.
  AnalyticsController* Gateway(bool on) {
    engine::PreferenceStore::SetInt(AnalyticsController::kSwitchKey, on ? 1 : 0);
    return engine::CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
  }
  // The result of ReadAll is dropped, so a caller judges by the text alone.
  std::string EventLog() {
    std::string text;
    Tarnel::BoundedTextFile::ReadAll(AnalyticsEventLog::Path(), text);
    return text;
  }
};

// Throws a standard exception, so the guard has a message to write: "offline" ends the error line
// that the case looks for.
struct ThrowingBackend : Tarnel::AnalyticsBackend {
  void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override { throw std::runtime_error("offline"); }
};
// Throws an int, which no handler for std::exception catches. Only a catch-all keeps it from the
// caller, and there is no message to log, so the case looks just for the back end and the event
// name.
struct ThrowingCustom : Tarnel::CustomEventBackend {
  void CustomEvent(const std::string&, const AnalyticsParams&) override { throw 42; }
};

}  // namespace analytics_test

using analytics_test::AnalyticsTest;

TEST(AnalyticsParametersTest, OnlyExactIntsLongsAndDoublesThatAreNotNaNAreNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The long row is 2 to the power 40, too big for 32 bits, so a conversion that went through int
  // would show. The float and bool rows could be turned into numbers without trouble, yet must
  // arrive as text only.
  struct Case {
    const char* what;
    Tarnel::AnalyticsValue value;
    bool numeric;
    double number;
    const char* text;
  } cases[] = {
      {"int", 3, true, 3, "3"},
      {"negative int", -7, true, -7, "-7"},
      {"long", 1LL << 40, true, 1099511627776.0, "1099511627776"},
      {"double", 2.5, true, 2.5, "2.5"},
      {"double NaN", nan, false, 0, "nan"},
      {"double infinity", std::numeric_limits<double>::infinity(), true, std::numeric_limits<double>::infinity(), "inf"},
      {"float is another type", 1.5f, false, 0, "1.5"},
      {"bool is another type", true, false, 0, "true"},
      {"text of a number stays text", "12", false, 0, "12"},
      {"text", std::string("Stadium"), false, 0, "Stadium"},
  };
  for (const Case& c : cases) {
    auto params = AnalyticsController::TypedParameters({{"k", c.value}});
    ASSERT_EQ(params.size(), 1u) << c.what;
    EXPECT_EQ(params[0].key, "k") << c.what;
    EXPECT_EQ(params[0].numeric, c.numeric) << c.what;
    // Rows that are not numeric carry a 0 that is never compared. The text, in contrast, is
    // checked for numeric rows too.
    if (c.numeric) {
      EXPECT_EQ(params[0].number, c.number) << c.what;
    }
    EXPECT_EQ(params[0].text, c.text) << c.what;
  }
  // The caller's order is kept.
  auto several = AnalyticsController::TypedParameters({{"b", 1}, {"a", "x"}, {"c", 0.5}});
  ASSERT_EQ(several.size(), 3u);
  // Joining the keys checks the order in one comparison: parameters sorted by key would give
  // "abc".
  EXPECT_EQ(several[0].key + several[1].key + several[2].key, "bac");
}

TEST_F(AnalyticsTest, EventsReachTheLocalLogOnlyWhileTheSwitchIsOn) {
  // Off while nothing is saved: the player has not chosen. The switch is in the table of saved keys.
  EXPECT_STREQ(AnalyticsController::kSwitchKey, SaveKeys::kAnalyticsEnabled);
  // Built by hand and not through Gateway, which would save a choice and hide the state in which
  // nothing is saved.
  auto* gateway = engine::CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
  EXPECT_FALSE(AnalyticsController::Enabled());
  AnalyticsController::Send("level_start", {{"match", 0}});
  // While off, the log is not even created, so the parse further down meets nothing from
  // "level_start".
  EXPECT_FALSE(std::filesystem::exists(AnalyticsEventLog::Path()));
  EXPECT_TRUE(gateway->recent()->events().empty());

  // The gateway is already running here: changing the saved value alone must be enough for the
  // next Send to pass.
  engine::PreferenceStore::SetInt(AnalyticsController::kSwitchKey, 1);
  AnalyticsController::Send("level_end", {{"match", 2}, {"result", "win"}, {"ratio", 0.75}});
  // The whole file is parsed as one JSON value. A second line would make parse throw, so this also
  // proves that exactly one event was written.
  nlohmann::json line = nlohmann::json::parse(EventLog());
  EXPECT_EQ(line["event"], "level_end");
  EXPECT_EQ(line["params"]["match"], 2);
  EXPECT_EQ(line["params"]["result"], "win");
  EXPECT_EQ(line["params"]["ratio"], 0.75);
  EXPECT_TRUE(line["time"].is_string());
  ASSERT_EQ(gateway->recent()->events().size(), 1u);
  EXPECT_EQ(gateway->recent()->events().back(), "level_end match=2 result=win ratio=0.75");
}

TEST_F(AnalyticsTest, AFailingBackEndIsLoggedAndNeitherStopsTheOtherNorTheCaller) {
  AnalyticsController* gateway = Gateway(true);
  // Only the typed back end is replaced; the custom one stays as the gateway made it, and its list
  // of recent events shows whether it was still called.
  gateway->typed = std::make_unique<analytics_test::ThrowingBackend>();
  // Cleared so that the error line can only come from the call below.
  engine::Console::ClearHistory();
  EXPECT_NO_THROW(gateway->SaveAnalytics("shop_purchase", {{"item", "shirt"}}));
  EXPECT_TRUE(engine::Console::HistoryContains("Analytics: the event log failed on 'shop_purchase': offline", engine::LogType::Error));
  EXPECT_EQ(gateway->recent()->events().size(), 1u);  // the second back end still heard it

  // The roles are swapped: the real event log returns and the custom back end now throws, so the
  // guard is checked on both sides.
  gateway->typed = std::make_unique<AnalyticsEventLog>();
  gateway->custom = std::make_unique<analytics_test::ThrowingCustom>();
  EXPECT_NO_THROW(gateway->SaveAnalytics("item_unlock", {{"item", "c01"}}));
  EXPECT_TRUE(engine::Console::HistoryContains("the custom-event back end failed on 'item_unlock'", engine::LogType::Error));
  EXPECT_NE(EventLog().find("item_unlock"), std::string::npos);

  // An event log that cannot be written (its path is a folder) is one more failing back end.
  gateway->custom.reset();
  // The "item_unlock" line left a file at this path, and a folder cannot be created until that
  // file is gone.
  std::filesystem::remove(AnalyticsEventLog::Path());
  std::filesystem::create_directory(AnalyticsEventLog::Path());
  // The custom back end was reset to null just above, so this call also shows that the gateway
  // copes with having none.
  EXPECT_NO_THROW(gateway->SaveAnalytics("level_win", {}));
  EXPECT_TRUE(engine::Console::HistoryContains("cannot be written", engine::LogType::Error));
}

TEST_F(AnalyticsTest, TheEventLogIsCutToItsNewerHalfOncePastItsBound) {
  AnalyticsController* gateway = Gateway(true);
  // The limit is static and shared by every case in the process, so it is put back as soon as the
  // writing is done.
  const int64_t saved = AnalyticsEventLog::maxFileSize;
  AnalyticsEventLog::maxFileSize = 4096;
  // A line takes at least 50 bytes even before its time is filled in, so 200 of them come to
  // 10,000 or more and pass the 4096 bound during the loop.
  for (int i = 0; i < 200; ++i) gateway->SaveAnalytics("level_start", {{"n", i}});
  AnalyticsEventLog::maxFileSize = saved;
  const std::string text = EventLog();
  EXPECT_LE(text.size(), 4096u);
  // The lower bound tells a cut to the newer half, about 2048 bytes, from a log that is simply
  // emptied.
  EXPECT_GT(text.size(), 1000u);
  // Whole lines only, the newest kept.
  size_t lines = 0;
  // Each turn parses the text up to the next newline and moves one past it. A cut through the
  // middle of a line would leave a fragment that is not valid JSON.
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1, ++lines)
    EXPECT_NO_THROW(nlohmann::json::parse(text.substr(at, end - at)));
  EXPECT_NE(text.find("\"n\":199"), std::string::npos);
  EXPECT_EQ(text.find("\"n\":0}"), std::string::npos);
  EXPECT_GT(lines, 10u);
}

TEST_F(AnalyticsTest, ALaterGatewayDestroysItsOwnCopy) {
  AnalyticsController* first = Gateway(false);
  engine::CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
  // Gives the second copy's destruction frames to take effect before the objects are counted.
  Step(2);
  EXPECT_EQ(AnalyticsController::Instance(), first);
  EXPECT_EQ(engine().FindObjectsOfType<AnalyticsController>().size(), 1u);
}
