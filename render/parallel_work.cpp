/*
 * Threads, the caller among them, take piece numbers from one atomic counter, so whoever finishes
 * early takes the next. A failure ends the handing out, and the caller rethrows after the join. A
 * WorkStopped thrown inside a piece travels the same way.
 */
#include "render/parallel_work.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tessarine {

void WorkOptions::ThrowIfStopped() const {
    // Relaxed order is enough while the flag only asks for a stop and publishes no other data.
    if (Stop && Stop->load(std::memory_order_relaxed)) throw WorkStopped();
}

WorkStopped::WorkStopped() : std::runtime_error("Stopped") {}

int32_t AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

int32_t JobsOrCores(int32_t jobs) {
    return jobs > 0 ? jobs : AvailableCores();
}

void ParallelFor(int32_t count, int32_t jobs, const std::function<void(int32_t)>& piece) {
    if (count <= 0) return;
    const int32_t threads = std::min(JobsOrCores(jobs), count);
    if (threads == 1) {
        for (int32_t i = 0; i < count; ++i)
            piece(i);
        return;
    }
    std::atomic<int32_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex failure_lock;
    std::exception_ptr failure;
    // Above every piece number, so the first exception caught is kept, and later ones replace it
    // only from a lower number.
    int32_t failed_at = count;
    const auto work = [&] {
        for (int32_t i = next++; i < count && !failed; i = next++) {
            try {
                piece(i);
            } catch (...) {
                const std::lock_guard lock(failure_lock);
                if (i < failed_at) {
                    failed_at = i;
                    failure = std::current_exception();
                }
                failed = true;
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(static_cast<std::size_t>(threads - 1));
        for (int32_t t = 1; t < threads; ++t)
            helpers.emplace_back(work);
        work();
    }  // the helpers are joined here
    // Read without the lock, since joining the helpers has made their writes visible here.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace tessarine
