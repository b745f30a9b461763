// A writer process killed at random moments, many times over: after every kill the store
// must open cleanly (no damage, no set-aside) and hold exactly the writes that had returned,
// plus at most the one that was in progress. The check holds at any speed: nothing here
// depends on how many writes a round manages.
//
// The writer runs an endless, numbered sequence of single writes (ints, floats, strings of
// up to 60 000 bytes, type changes, deletes and an occasional delete-all) and reports the
// number of each write after it returns. The parent replays the same sequence on an
// in-memory model, so it knows the exact state after any number of writes.
#include <gtest/gtest.h>
#include <signal.h>    // Required for: kill, SIGKILL
#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork, pipe, alarm

#include <chrono>
#include <cstdint>
#include <cstring>  // Required for: std::memcpy
#include <random>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePreferences.h"

namespace velmora::engine {
namespace {

using testing_support::sameSnapshot;

// Write number `n` (from 1) of the sequence; the same on the store and on the model.
void applyWrite(Preferences& prefs, std::int64_t n) {
    const auto i = static_cast<int>(n);
    const std::string slot = std::to_string(n % 23);
    switch (n % 10) {
        case 0:
        case 3:
        case 6:
            prefs.setInt("i" + std::to_string(n % 50), i);
            break;
        case 1:
        case 4: {
            // Up to 60 000 bytes or up to 2 000: big writes span many pages, so a kill
            // often lands in the middle of one.
            const std::int64_t size = n % 10 == 1 ? (n * 7919) % 60001 : (n * 7919) % 2001;
            std::string text(static_cast<std::size_t>(size), '\0');
            for (std::size_t k = 0; k < text.size(); ++k)
                text[k] = static_cast<char>((n + static_cast<std::int64_t>(k)) % 256);
            prefs.setString("s" + slot, text);
            break;
        }
        case 2:
        case 5:
            prefs.setFloat("f" + std::to_string(n % 13), static_cast<float>(i) / 3.0f);
            break;
        case 7:
            prefs.setString("t" + std::to_string(n % 7),
                            "'\n\xF0\x9F\x8F\xB8#" + std::to_string(n));
            break;
        case 8:
            prefs.setFloat("i" + std::to_string(n % 50), static_cast<float>(i));  // type change
            break;
        default:
            if (n % 700 == 699)
                prefs.deleteAll();
            else
                prefs.deleteKey("s" + std::to_string((n / 10) % 23));
            break;
    }
}

// Reads the 8-byte write numbers the writer sent; returns the last one (or `fallback`).
std::int64_t lastReported(int fd, std::int64_t fallback) {
    std::string bytes;
    char buffer[4096] = {};
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    std::int64_t last = fallback;
    const std::size_t whole = bytes.size() / sizeof last * sizeof last;
    if (whole > 0) std::memcpy(&last, bytes.data() + whole - sizeof last, sizeof last);
    return last;
}

// Blocks until the writer acknowledges one write and returns its number; `fallback` when
// the writer ended before that.
std::int64_t firstReported(int fd, std::int64_t fallback) {
    char bytes[sizeof(std::int64_t)] = {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = read(fd, bytes + got, sizeof bytes - got);
        if (n <= 0) return fallback;
        got += static_cast<std::size_t>(n);
    }
    std::int64_t number = 0;
    std::memcpy(&number, bytes, sizeof number);
    return number;
}

TEST(SqliteKillTest, KilledWriterLeavesExactlyThePrefixOfItsWrites) {
    constexpr int kKills = 200;
    constexpr unsigned kSeed = 20240611;
    constexpr int kMaxDelayMicros = 25000;
    testing_support::ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string path = folder.file("prefs.sqlite3");
    RecordProperty("seed", static_cast<int>(kSeed));

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);
    MemoryPreferences model;  // state after `done` writes
    std::int64_t done = 0;
    int killedMidWrite = 0;

    for (int round = 0; round < kKills; ++round) {
        int fds[2] = {-1, -1};
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            alarm(60);  // never outlive a parent that died, even on a loaded machine
            auto prefs = SqlitePreferences::open(path);
            for (std::int64_t n = done + 1;; ++n) {
                applyWrite(*prefs, n);
                if (write(fds[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
            }
        }
        close(fds[1]);
        // Every other round waits for the writer's first acknowledged write, so the run
        // makes progress at any machine speed; the rest may kill it while it still opens.
        std::int64_t acknowledged = done;
        if (round % 2 == 0) acknowledged = firstReported(fds[0], done);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended by itself in round " << round;
        const std::int64_t reported = lastReported(fds[0], acknowledged);
        close(fds[0]);
        ASSERT_GE(reported, acknowledged);

        // Bring the model to the last reported write, and one past it.
        for (std::int64_t n = done + 1; n <= reported; ++n) applyWrite(model, n);
        MemoryPreferences inProgress = model;
        applyWrite(inProgress, reported + 1);

        LogSink log;
        ScopedLogSink scoped(log);
        auto prefs = SqlitePreferences::open(path);
        ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.texts().front();
        ASSERT_TRUE(prefs->writesToDisk());
        const auto state = prefs->snapshot();
        if (sameSnapshot(state, model.snapshot())) {
            done = reported;
        } else if (sameSnapshot(state, inProgress.snapshot())) {
            done = reported + 1;
            model = inProgress;
            ++killedMidWrite;
        } else {
            FAIL() << "round " << round << ": the store holds neither " << reported << " nor "
                   << reported + 1 << " writes (" << state.size() << " keys)";
        }
    }
    RecordProperty("writes", static_cast<int>(done));
    RecordProperty("killedAfterCommitBeforeReport", killedMidWrite);
    // Not a speed check: half the rounds waited for an acknowledged write, so the prefix was
    // checked against real writes however slow the machine is.
    EXPECT_GE(done, kKills / 2);
}

}  // namespace
}  // namespace velmora::engine
