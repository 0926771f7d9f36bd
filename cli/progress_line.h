#pragma once

// The progress of a long export on standard error: "tessarine-render: 12 of 27 files",
// rewritten in place a few times a second once the export has run for a while, and ended
// with a line break. Shown only on a terminal: in a log or a pipe it would be noise.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <thread>

namespace tessarine {

struct ProgressDisplay {
    bool Shown = false;  // standard error is a terminal
    std::chrono::milliseconds After{1000};
};

class ProgressLine {
  public:
    ProgressLine(std::ostream& err, const ProgressDisplay& display);
    ~ProgressLine();  // Finish()
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // From any thread.
    void Update(int32_t done, int32_t total);

    // Stops the line; once it was shown, it is written a last time and ended.
    void Finish();

  private:
    void Tick(std::stop_token stop);
    void Show();

    std::ostream& err_;
    const ProgressDisplay display_;
    const std::chrono::steady_clock::time_point start_;
    std::atomic<int32_t> done_{0};
    std::atomic<int32_t> total_{0};
    bool shown_ = false;  // of the ticker, then of Finish once it is joined
    std::mutex lock_;
    std::condition_variable_any wake_;
    std::jthread ticker_;
};

}  // namespace tessarine
