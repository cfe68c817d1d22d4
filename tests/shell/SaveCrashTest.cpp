// A process killed in the middle of a burst of saves must leave every save file readable, holding
// the state of one complete save.
#include "SaveTestSupport.h"
#include "shell/TemplateData.h"

#include <csignal>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKeys = 150;
const char* const kFiles[] = {"Vellmark_Setting", "Vellmark_Game", "Vellmark_Mission3"};

// Saves for ever: iteration i stores "i" under key "k(i % kKeys)" in every file, with a padding
// value that makes the files big enough for the write to take a while.
[[noreturn]] void Burst(int readyFd) {
    std::vector<std::unique_ptr<Save_MissionData>> records;
    for (const char* name : kFiles) {
        records.push_back(TemplateData::Create<Save_MissionData>(name));
    }
    for (long i = 0;; ++i) {
        for (auto& r : records) {
            r->SaveData("k" + std::to_string(i % kKeys), std::to_string(i) + std::string(64, 'x'));
        }
        if (i == 40) {
            char one = 1;
            (void)!write(readyFd, &one, 1);
        }
    }
}

class SaveCrashTest : public SaveStoreTest {};

TEST_F(SaveCrashTest, AKillMidBurstLeavesEveryFileOldOrNewNeverDamaged) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Burst(fds[1]);
        }
        close(fds[1]);
        char got = 0;
        ASSERT_EQ(read(fds[0], &got, 1), 1); // the child has saved a while
        close(fds[0]);
        usleep(static_cast<useconds_t>(1000 * (1 + round * 7)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        h.Log().Clear();
        for (const char* name : kFiles) {
            SCOPED_TRACE(name);
            auto record = TemplateData::Create<Save_MissionData>(name);
            EXPECT_TRUE(h.Log().Lines(engine::LogLevel::Error).empty());
            ASSERT_GE(record->Count(), 41u);
            // Each key holds an iteration that belongs to it: a torn or mixed file would not.
            std::set<long> seen;
            for (const auto& [key, item] : record->Entries()) {
                long i = std::stol(item.Value.value_or("-1"));
                EXPECT_EQ("k" + std::to_string(i % kKeys), key);
                EXPECT_TRUE(seen.insert(i).second);
            }
        }
    }
    // A kill during a write leaves its temporary file behind; the next start clears them away.
    GameDataManager::Init();
    for (const std::string& path : engine::Files::ListFiles(h.DataDir())) {
        EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
    }
    EXPECT_TRUE(Exists("Vellmark_Mission3"));
}

} // namespace
