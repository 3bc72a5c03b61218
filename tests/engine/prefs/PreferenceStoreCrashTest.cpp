/*
 * Kills processes that write a PreferenceStore and checks what a new store reads from the file
 * afterwards. A forked child does the writing and dies by SIGKILL, which skips destructors and
 * exit handlers; the parent waits for it and then reopens the file. One test kills right after a
 * commit returned, the other at varying moments in a stream of commits.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

using namespace engine;

namespace {

// A reopen that had to complain about the file counts as a failure too, even if the values come
// out right.
std::size_t problemsLogged(const log::Capture& capture) {
    return capture.count(log::Level::Warn) + capture.count(log::Level::Error);
}

}  // namespace

TEST(PreferenceStoreCrash, ACommitThatReturnedSurvivesSigkill) {
    TempFolder folder;
    const std::string path = folder.file("prefs.db");
    {
        // The inner scope closes this store before the fork, so the child does not inherit an open
        // SQLite connection.
        PreferenceStore store(path);
        store.setInt("Gold", 1);
        ASSERT_TRUE(store.commit());
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(path);
        store.setInt("Gold", 250);
        store.setString("Name", "after the kill");
        // The child leaves through _exit, which keeps it from running the parent's exit handlers
        // or going on with the test run. The codes 1 and 2 show up in the status message below.
        if (!store.commit()) _exit(1);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    log::Capture capture;
    PreferenceStore reopened(path);
    EXPECT_EQ(problemsLogged(capture), 0u);
    EXPECT_EQ(reopened.getInt("Gold", 0), 250);
    EXPECT_EQ(reopened.getString("Name", ""), "after the kill");
}

// The child commits a counter with two values derived from it, reporting each commit that returned;
// the parent kills it at a random moment. Every reopen must see one whole commit, the last reported
// one or the one in flight.
TEST(PreferenceStoreCrash, AKillDuringRepeatedCommitsAlwaysLeavesOneWholeCommit) {
    TempFolder folder;
    const std::string path = folder.file("prefs.db");
    // The fixed seed repeats the same series of delays, though where each kill lands still depends
    // on timing.
    std::mt19937 random(12345);
    for (int round = 0; round < 25; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            PreferenceStore store(path);
            for (std::int32_t i = 1;; ++i) {
                store.setInt("Counter", i);
                store.setString("Tag", "commit " + std::to_string(i));
                store.setFloat("Half", static_cast<float>(i) * 0.5f);
                if (!store.commit()) _exit(1);
                // Reported only after the commit returned, and before the next one starts, so the
                // file can be at most one commit ahead of the pipe.
                if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // The parent's copy of the write end must be closed, or the draining loop below would wait
        // forever for an end of file after the child's death.
        close(pipeEnds[1]);
        std::int32_t reported = 0;
        // Blocks until the first commit of this round is reported. Killed earlier, the file could
        // still hold the counter of the previous round, or none at all in the first.
        ASSERT_EQ(read(pipeEnds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself in round " << round;
        // Reads what was still queued in the pipe, so that reported ends as the last commit the
        // child announced.
        for (std::int32_t next; read(pipeEnds[0], &next, sizeof next) == sizeof next;) reported = next;
        close(pipeEnds[0]);

        log::Capture capture;
        PreferenceStore reopened(path);
        ASSERT_EQ(problemsLogged(capture), 0u) << "round " << round;
        const std::int32_t counter = reopened.getInt("Counter", -1);
        // With 40 as the last report, 41 is also right: that commit may have finished just before
        // the kill cut off its report. Tag and Half must then belong to the same number, "commit
        // 41" and 20.5.
        EXPECT_TRUE(counter == reported || counter == reported + 1)
            << "round " << round << ": read " << counter << " after " << reported << " reported commits";
        EXPECT_EQ(reopened.getString("Tag", ""), "commit " + std::to_string(counter));
        EXPECT_EQ(reopened.getFloat("Half", -1.0f), static_cast<float>(counter) * 0.5f);
    }
}
