/*
 * Follows one saved progress key through the reactions it sets off: DataMgr::SaveDo stores the key
 * and then passes it on to analytics, tips, achievements, clues and the schedule. The fixture puts
 * small doubles in place of those managers and lets them append to one shared trace, so the order
 * of calls across managers can be compared as a single list. What was reported is read from the
 * engine's analytics events, and what was marked as reported is read from the Vellmark_Analysis
 * file. The last test skips saving and calls the GameAnalysis functions directly.
 */
#include "shell/GameAnalysis.h"

#include "SaveTestSupport.h"
#include "shell/DataMgr.h"
#include "shell/TemplateData.h"
#include "ui/GameServices.h"

#include <functional>
#include <map>

namespace {

using Params = std::map<std::string, std::string>;

// The achievement and clue managers' ports: a line in the trace, then whatever the test adds.
struct Achievements final : IAchievements {
    // Keeps a reference to the caller's trace, so that vector has to outlive this object.
    explicit Achievements(std::vector<std::string>& trace) : m_trace(trace) {}
    void AchievementComplete(const std::string& key) override {
        m_trace.push_back("achievement " + key);
        // Runs after the trace entry is pushed, so a callback that throws or saves another key
        // still leaves its own line behind.
        if (also) {
            also(key);
        }
    }
    int GetCompleteAchievementCount() override { return 0; }
    std::function<void(const std::string&)> also;
    std::vector<std::string>& m_trace;
};

struct Clues final : IClues {
    explicit Clues(std::vector<std::string>& trace) : m_trace(trace) {}
    void ShowClue(const std::string& key, bool isShowPop) override {
        m_trace.push_back("clue " + key + (isShowPop ? " pop" : ""));
        if (also) {
            also(key);
        }
    }
    std::function<void(const std::string&)> also;
    std::vector<std::string>& m_trace;
};

// Hooks standing in for the funnel, level, hint, achievement, clue and schedule managers: a tiny
// table each, and a trace of what the hub asked and told.
class GameAnalysisTest : public SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        // The first function answers which missions a key begins, the second which ones it
        // finishes. An empty list means the key has no part in the funnel. "Start" begins two
        // rows, so tests can tell one report per key from one report per row.
        GameDataHooks::SetFunnel(
            [this](const std::string& key) {
                m_Trace.push_back("begins " + key);
                return key == "Start" ? std::vector<std::string>{"任务A", "任务B"}
                                      : std::vector<std::string>{};
            },
            [this](const std::string& key) {
                m_Trace.push_back("finishes " + key);
                return key == "Boss" ? std::vector<std::string>{"任务A"} : std::vector<std::string>{};
            });
        // Only "Boss" has a level. For other keys nullopt leads to no account report, whereas any
        // number, here 4, is sent as text.
        GameDataHooks::SetLevelOf([this](const std::string& key) {
            m_Trace.push_back("level " + key);
            return key == "Boss" ? std::optional<int>(4) : std::nullopt;
        });
        GameDataHooks::SetCheckNeedSkipTip(
            [this](const std::string& key) { m_Trace.push_back("tip " + key); });
        GameServices::Get().achievements = std::make_unique<Achievements>(m_Trace);
        GameServices::Get().clues = std::make_unique<Clues>(m_Trace);
        GameDataHooks::SetShowSchedule(
            [this](const std::string& key) { m_Trace.push_back("schedule " + key); });
        // Opens chapter 1, because without an open chapter a saved key is dropped and IsDo would
        // stay false.
        GameDataManager::GetMissionDatas(1);
    }
    [[nodiscard]] std::string Analysis(const std::string& key) const {
        // Builds a separate record from the file, so the answer shows what was written to disk and
        // not what the manager holds in memory. The "<absent>" default tells a missing key from a
        // stored text.
        return TemplateData::Create<Save_AnalysisData>("Vellmark_Analysis")->GetData(key, "<absent>");
    }
    [[nodiscard]] std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : engine::Analytics::Events()) {
            names.push_back(e.name);
        }
        return names;
    }
    std::vector<std::string> m_Trace;
};

// The first save asks the funnel and the level table, reports, and stores "1" as a mark in the
// analysis file. The second save finds the mark and skips those three questions, but the tip,
// achievement, clue and schedule steps run again.
TEST_F(GameAnalysisTest, AKeyIsReportedOnceAndReactedToOnEveryWrite) {
    DataMgr::SaveDo("Boss");
    EXPECT_EQ(m_Trace, (std::vector<std::string>{"begins Boss", "finishes Boss", "level Boss", "tip Boss",
                                                 "achievement Boss", "clue Boss", "schedule Boss"}));
    // One finished mission and one level give two events. The custom event that
    // GameAnalysis::OnCompleted adds in the last test is not sent on this path.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"report.mission.completed", "report.account"}));
    EXPECT_EQ(engine::Analytics::Events()[0].parameters, (Params{{"mission", "任务A"}}));
    EXPECT_EQ(engine::Analytics::Events()[1].parameters,
              (Params{{"account", "local-device"}, {"type", "anonymous"}, {"level", "4"}}));
    EXPECT_EQ(Analysis("Boss"), "1");

    // Both records are emptied so the second save is judged alone.
    m_Trace.clear();
    engine::Analytics::Clear();
    DataMgr::SaveDo("Boss");
    EXPECT_EQ(m_Trace,
              (std::vector<std::string>{"tip Boss", "achievement Boss", "clue Boss", "schedule Boss"}));
    EXPECT_TRUE(engine::Analytics::Events().empty());
}

// The mark is written when something was reported. A key without a match therefore goes through
// the questions again on the next save, giving two "begins Plain" entries for two saves, and the
// analysis file is not even created.
TEST_F(GameAnalysisTest, AKeyThatMatchesNothingIsNeverMarked) {
    DataMgr::SaveDo("Plain");
    DataMgr::SaveDo("Plain");
    EXPECT_EQ(std::count(m_Trace.begin(), m_Trace.end(), "begins Plain"), 2);
    EXPECT_EQ(Analysis("Plain"), "<absent>");
    EXPECT_FALSE(Exists("Vellmark_Analysis"));
    EXPECT_TRUE(engine::Analytics::Events().empty());
}

TEST_F(GameAnalysisTest, FunnelBeginsAreLoggedAndSentForEveryRow) {
    DataMgr::SaveDo("Start");
    // A begun row yields a mission report followed by a custom event, so two rows give four
    // events: index 1 is the custom event of the first row and index 2 the report of the second.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"report.mission.begin", "新手引导任务",
                                                      "report.mission.begin", "新手引导任务"}));
    EXPECT_EQ(engine::Analytics::Events()[1].parameters, (Params{{"新手引导任务", "开始任务:任务A"}}));
    EXPECT_EQ(engine::Analytics::Events()[2].parameters, (Params{{"mission", "任务B"}}));
    EXPECT_TRUE(h.Log().Contains("开始任务:任务B"));
    EXPECT_EQ(Analysis("Start"), "1");
}

TEST_F(GameAnalysisTest, TheHubRunsForRefusedAndChapterlessWrites) {
    DataMgr::SaveDo("");
    // Closes the chapter opened in SetUp, so "Boss" has no record to go into while the reactions
    // still run.
    GameDataManager::SetMissionData(nullptr);
    DataMgr::SaveDo("Boss");
    // The empty key leaves the bare prefix as its whole trace entry, which is why the expected
    // text ends in a space.
    EXPECT_EQ(std::count(m_Trace.begin(), m_Trace.end(), "schedule "), 1);
    EXPECT_EQ(std::count(m_Trace.begin(), m_Trace.end(), "schedule Boss"), 1);
    // The milestone was reported and marked although the key itself had nowhere to go.
    EXPECT_EQ(Analysis("Boss"), "1");
}

TEST_F(GameAnalysisTest, WithoutTheAnalyticsFileReportsRepeat) {
    // With no analysis record the mark can be neither found nor stored. Two saves thus give two
    // account reports, and the log names the key and value that could not be kept.
    GameDataManager::SetAnalysisData(nullptr);
    DataMgr::SaveDo("Boss");
    DataMgr::SaveDo("Boss");
    EXPECT_EQ(engine::Analytics::Count("report.account"), 2);
    EXPECT_EQ(h.Log().Count("-----SaveAnalysisData is NULL---Key:Boss,Value:1"), 2);
}

TEST_F(GameAnalysisTest, ManagerWritesOfTheirOwnDoNotReenterTheHub) {
    // The cast holds because SetUp installed this type. The callback saves through
    // GameDataManager::SaveDoMissionData, which stores into the chapter without starting the
    // reactions, so a manager can save from inside one without looping.
    static_cast<Clues&>(*GameServices::Get().clues).also = [](const std::string& key) {
        if (key == "Boss") {
            GameDataManager::SaveDoMissionData("ClueUnlocked", "1");
        }
    };
    DataMgr::SaveDo("Boss");
    EXPECT_TRUE(DataMgr::IsDo("ClueUnlocked"));
    EXPECT_EQ(std::count(m_Trace.begin(), m_Trace.end(), "schedule ClueUnlocked"), 0);
}

TEST_F(GameAnalysisTest, AThrowingManagerDoesNotStopTheOthers) {
    // Achievements come before clues and the schedule, so a last trace entry from the schedule
    // proves that the exception was caught and the later steps went on.
    static_cast<Achievements&>(*GameServices::Get().achievements).also = [](const std::string&) {
        throw std::runtime_error("bad achievement");
    };
    DataMgr::SaveDo("Plain");
    EXPECT_EQ(m_Trace.back(), "schedule Plain");
    EXPECT_TRUE(h.Log().Contains("bad achievement"));
    EXPECT_TRUE(DataMgr::IsDo("Plain"));
}

TEST_F(GameAnalysisTest, FacadeEventsCarryTheirNamesAndParameters) {
    struct Case {
        std::function<void()> send;
        const char* name;
        Params params;
    };
    const Case cases[] = {
        {[] { GameAnalysis::LuckyEvent("金币x5"); }, "抽奖", {{"抽奖", "金币x5"}}},
        {[] { GameAnalysis::EventOpenShop(std::string(SaveKeys::kShopFromClues)); },
         "打开商店",
         {{"触发方式", "线索界面入口"}}},
        {[] { GameAnalysis::EventReView("卷宗"); }, "回顾章节", {{"触发方式", "卷宗"}}},
        {[] { GameAnalysis::MissionEvent("开始任务:1"); }, "新手引导任务", {{"新手引导任务", "开始任务:1"}}},
        {[] { GameAnalysis::DownEvent("Down_ch1"); }, "Down_ch1", {{"Down_ch1", "1"}}},
        {[] { GameAnalysis::OnUse("Hint", 2); }, "report.item.use", {{"item", "Hint"}, {"number", "2"}}},
        {[] { GameAnalysis::ServiceEvent("Encourage_video_advertising_display"); },
         "Encourage_video_advertising_display",
         {{"service", "second"}}},
        {[] { GameAnalysis::OpenMoreGame(); }, "More_games", {{"service", "second"}}},
    };
    // Clearing before each call keeps index 0 for the event under test. The size check is an
    // ASSERT because the lines after it would read past the end of an empty list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Analytics::Clear();
        c.send();
        ASSERT_EQ(engine::Analytics::Events().size(), 1u);
        EXPECT_EQ(engine::Analytics::Events()[0].name, c.name);
        EXPECT_EQ(engine::Analytics::Events()[0].parameters, c.params);
    }
    engine::Analytics::Clear();
    // Kept out of the table because it sends two events where the table expects one.
    GameAnalysis::OnCompleted("任务C");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"report.mission.completed", "新手引导任务"}));
    EXPECT_TRUE(h.Log().Contains("结束任务:任务C"));
}

} // namespace
