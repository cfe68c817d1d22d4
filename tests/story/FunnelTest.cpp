// The analytics funnel: which saved chapter keys begin and finish a step, as the progress hub reports
// them to the analytics sink.
#include "StoryTestSupport.h"
#include "story/TaskManager.h"

#include <utility>

namespace {

using Reports = std::vector<std::pair<std::string, std::string>>; // event, step

class Funnel : public storytest::StoryTest {
protected:
    Funnel()
        : StoryTest({storytest::Table("StatisticsMission", R"({"statisticsMission": [
              {"ID": 1, "name": "One", "begin": "a1", "finish": "a9"},
              {"ID": 2, "name": "Held", "begin": "b1"},
              {"ID": 3, "name": "Pair", "begin": "c1,c2"},
              {"ID": 4, "name": "Missing", "begin": "d1,d2"},
              {"ID": 5, "name": "Twice", "begin": "f1,f1"},
              {"ID": 6, "name": "TwiceHeld", "begin": "g1,g1"},
              {"ID": 7, "name": "Both", "begin": "h1", "finish": "h1"},
              {"ID": 8, "name": "Also", "begin": "c2"}
          ]})")}) {}
    static Reports Sent() {
        Reports reports;
        for (const engine::AnalyticsEvent& e : engine::Analytics::Events()) {
            if (e.name == "report.mission.begin" || e.name == "report.mission.completed") {
                reports.emplace_back(e.name, e.parameters.at("mission"));
            }
        }
        return reports;
    }
};

TEST_F(Funnel, SavedKeysBeginAndFinishSteps) {
    SaveGameKeys({"b1", "c1", "g1"});
    const std::string begin = "report.mission.begin";
    const std::string done = "report.mission.completed";
    const struct {
        const char* key;
        Reports reports;
    } cases[] = {
        {"a1", {{begin, "One"}}}, // one begin key
        {"a9", {{done, "One"}}},
        {"b1", {}},                                 // already in the game save
        {"c2", {{begin, "Pair"}, {begin, "Also"}}}, // the other key is in the game save; rows in table order
        {"d2", {}},                                 // d1 is missing
        {"d1", {}},
        {"f1", {{begin, "Twice"}}}, // listed twice, absent in both places
        {"g1", {}},
        {"h1", {{begin, "Both"}, {done, "Both"}}}, // begin first
        {"z1", {}},
    };
    for (const auto& c : cases) {
        engine::Analytics::Clear();
        DataMgr::SaveDo(c.key);
        EXPECT_EQ(Sent(), c.reports) << c.key;
    }
    // A reported key reports once.
    engine::Analytics::Clear();
    DataMgr::SaveDo("h1");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Funnel, TheBeginTestReadsTheGameSave) {
    TaskManager* tasks = TaskManager::Existing();
    ASSERT_NE(tasks, nullptr);
    ASSERT_EQ(tasks->GetStatisticsMission().size(), 8u);
    const StatisticsMissionInfo& pair = tasks->GetStatisticsMission()[2];
    EXPECT_FALSE(TaskManager::isCompletedTask(pair, "c2"));
    SaveGameKeys({"c1"});
    EXPECT_TRUE(TaskManager::isCompletedTask(pair, "c2"));
    EXPECT_FALSE(TaskManager::isCompletedTask(pair, "c1")) << "the key itself is done";
    EXPECT_FALSE(TaskManager::isCompletedTask(pair, "c3"));
    SaveGameKeys({"c2"});
    EXPECT_FALSE(TaskManager::isCompletedTask(pair, "c2"));
}

} // namespace
