#pragma once

// Work spread over the cores the process may run on. The work is cut into numbered pieces
// by the caller, in a way that depends on the work alone (by tile, by variant, by a band of
// rows of a fixed height), never on the number of threads: which thread runs a piece is left
// to chance, so a piece whose result depends on its number alone gives the same bytes for any
// number of jobs.

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace tessarine {

// What a long piece of work is told by its caller: how many threads it may use (0: one per
// core the process may run on) and, when given, a flag that asks it to stop.
struct WorkOptions {
    int32_t Jobs = 0;
    const std::atomic<bool>* Stop = nullptr;

    // Throws WorkStopped when Stop is set.
    void ThrowIfStopped() const;
};

// Work given up because its caller asked it to stop.
class WorkStopped : public std::runtime_error {
  public:
    WorkStopped();
};

// The cores this process may run on (its CPU affinity, which `taskset` and a container's
// limits narrow), at least 1.
int32_t AvailableCores();

// The number of threads `jobs` asks for: itself when positive, else AvailableCores().
int32_t JobsOrCores(int32_t jobs);

// Runs piece(i) for every i from 0 to count - 1 on up to JobsOrCores(jobs) threads, the
// calling thread among them, and returns once every piece has run. With one job, or one
// piece, the pieces run in order on the calling thread. When pieces throw, the exception of
// the lowest-numbered one is thrown again once every piece started has ended; pieces not yet
// started then do not start.
void ParallelFor(int32_t count, int32_t jobs, const std::function<void(int32_t)>& piece);

}  // namespace tessarine
