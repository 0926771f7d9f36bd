// The cores an export may use and the work spread over them: every piece once, whatever
// the number of jobs; the lowest-numbered failure thrown; the process's CPU affinity obeyed.

#include "render/parallel_work.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tessarine {
namespace {

TEST(ParallelFor, RunsEveryPieceOnceOnAsManyThreadsAsAsked) {
    struct Case {
        int32_t Count;
        int32_t Jobs;
    };
    // The cases take in the edges: no pieces at all, more jobs than pieces, and 0 jobs, which
    // stands for the available cores.
    for (const Case c :
         {Case{0, 4}, Case{1, 4}, Case{7, 1}, Case{7, 3}, Case{100, 8}, Case{3, 16}, Case{50, 0}}) {
        SCOPED_TRACE(std::to_string(c.Count) + " pieces, " + std::to_string(c.Jobs) + " jobs");
        // Sized once up front, since atomics can be neither copied nor moved; each counter starts
        // at zero.
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.Count));
        std::mutex lock;
        std::set<std::thread::id> threads;
        ParallelFor(c.Count, c.Jobs, [&](int32_t i) {
            ++runs[static_cast<std::size_t>(i)];
            // Keeps a piece from ending at once, so that one quick thread is less likely to take
            // them all before others start.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::lock_guard guard(lock);
            threads.insert(std::this_thread::get_id());
        });
        for (int32_t i = 0; i < c.Count; ++i)
            EXPECT_EQ(runs[static_cast<std::size_t>(i)], 1) << "piece " << i;
        // An upper bound only, as a thread may run several pieces. With 3 pieces and 16 jobs at
        // most 3 threads may appear; with no pieces the set stays empty.
        EXPECT_LE(static_cast<int32_t>(threads.size()),
                  std::min(JobsOrCores(c.Jobs), std::max(c.Count, 1)));
    }
}

TEST(ParallelFor, OneJobRunsThePiecesInOrderOnTheCallingThread) {
    // Neither this vector nor the flag below is locked: that holds only while one job means one
    // thread.
    std::vector<int32_t> order;
    const auto caller = std::this_thread::get_id();
    bool elsewhere = false;
    ParallelFor(5, 1, [&](int32_t i) {
        order.push_back(i);
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
    });
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(elsewhere);
}

TEST(ParallelFor, ThrowsTheFailureOfTheLowestPieceThatFailed) {
    for (int32_t jobs : {1, 2, 8}) {
        SCOPED_TRACE(jobs);
        try {
            // Two pieces fail, and with several jobs either may fail first in time; piece 9 must
            // come out all the same.
            ParallelFor(64, jobs, [](int32_t i) {
                if (i == 9 || i == 40) throw std::runtime_error("piece " + std::to_string(i));
            });
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "piece 9");
        }
    }
}

TEST(WorkOptions, AStopAskedForThrowsWorkStopped) {
    std::atomic<bool> stop{false};
    // Holds the flag's address, so the store below is seen through the same object.
    const WorkOptions work{2, &stop};
    EXPECT_NO_THROW(work.ThrowIfStopped());
    EXPECT_NO_THROW(WorkOptions{}.ThrowIfStopped());
    stop = true;
    EXPECT_THROW(work.ThrowIfStopped(), WorkStopped);
}

// taskset and a container narrow the affinity; the count follows it, not the machine's.
TEST(AvailableCores, CountsTheCoresOfTheProcesssAffinity) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    EXPECT_EQ(AvailableCores(), CPU_COUNT(&all));
    EXPECT_EQ(JobsOrCores(0), CPU_COUNT(&all));
    EXPECT_EQ(JobsOrCores(3), 3);

    // Core 0 may lie outside the mask, so the first allowed core is looked for.
    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    // Kept in a variable and checked only after the old mask is back, so a wrong count cannot
    // leave later tests on one core.
    const int32_t narrowed = AvailableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
    EXPECT_EQ(narrowed, 1);
}

}  // namespace
}  // namespace tessarine
