/*
 * Keeps a progress count on a stream from a thread of its own. Update only stores two atomics, so
 * exporting threads do not wait for output; Tick sits out the delay and then redraws at each
 * kRefresh. Finish joins that thread before it reads shown_ and writes the closing line itself.
 */
#include "cli/progress_line.h"

namespace tessarine {

namespace {

constexpr std::chrono::milliseconds kRefresh{200};

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, const ProgressDisplay& display)
    : err_(err), display_(display), start_(std::chrono::steady_clock::now()) {
    if (display_.Shown) ticker_ = std::jthread([this](std::stop_token stop) { Tick(stop); });
}

ProgressLine::~ProgressLine() {
    Finish();
}

void ProgressLine::Update(int32_t done, int32_t total) {
    total_ = total;
    done_ = done;
}

void ProgressLine::Tick(std::stop_token stop) {
    std::unique_lock lock(lock_);
    // The predicate stays false, so a spurious wakeup cannot cut the delay short: the wait ends by
    // time or by a stop.
    if (wake_.wait_for(lock, stop, display_.After, [] { return false; }) || stop.stop_requested())
        return;
    while (!stop.stop_requested()) {
        Show();
        wake_.wait_for(lock, stop, kRefresh, [] { return false; });
    }
}

void ProgressLine::Show() {
    if (total_ == 0) return;
    err_ << "\rtessarine-render: " << done_ << " of " << total_ << " files" << std::flush;
    shown_ = true;
}

void ProgressLine::Finish() {
    if (!ticker_.joinable()) return;
    ticker_.request_stop();
    ticker_.join();
    // An export that ran long enough ends with its count, even between two refreshes.
    if (!shown_ && (total_ == 0 || std::chrono::steady_clock::now() - start_ < display_.After))
        return;
    Show();
    err_ << "\n" << std::flush;
}

}  // namespace tessarine
