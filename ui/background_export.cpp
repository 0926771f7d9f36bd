/*
 * Runs one export at a time on a worker thread and brings its news back through a timer. Start
 * copies the input into the worker's lambda; Run plans and writes the files, leaving counts in
 * atomics and the outcome under endLock_; Poll reads both and calls the callbacks. Only Poll
 * clears running_, so the owning thread must keep handling events for an export to be seen to end.
 */
#include "ui/background_export.h"

#include <QCoreApplication>
#include <exception>
#include <new>

#include "render/parallel_work.h"

namespace tessarine {

namespace {

constexpr int kPollMilliseconds = 30;

}  // namespace

BackgroundExport::BackgroundExport(QObject* parent) : QObject(parent) {
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
}

BackgroundExport::~BackgroundExport() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

bool BackgroundExport::Start(const Document& document, uint64_t seed, const ExportOptions& options,
                             const QString& folder, int32_t jobs, FilesCheck before_write) {
    if (running_) return false;
    if (worker_.joinable()) worker_.join();
    // Cleared only after the join: a stop left over from the last export would otherwise count
    // against this one.
    stop_ = false;
    done_ = 0;
    total_ = 0;
    shownDone_ = -1;
    ended_ = false;
    running_ = true;
    // The level is the window's, which it may read anew while the export runs: copied too.
    std::optional<PaintedLevel> level;
    if (options.Tileset && options.Tileset->Level) level = *options.Tileset->Level;
    worker_ = std::jthread([this, document, seed, options, folder, jobs, level = std::move(level),
                            before_write = std::move(before_write)] {
        Run(document, seed, options, folder, jobs, level, before_write);
    });
    poll_.start();
    return true;
}

void BackgroundExport::Wait() {
    while (running_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BackgroundExport::Run(Document document, uint64_t seed, ExportOptions options, QString folder,
                           int32_t jobs, std::optional<PaintedLevel> level,
                           const FilesCheck& before_write) {
    // The copied options still point at the caller's level, so they are turned to the copy that
    // the thread's lambda keeps for the whole run.
    if (options.Tileset) options.Tileset->Level = level ? &*level : nullptr;
    ExportOutcome outcome;
    ExportRun run;
    run.Work = {jobs, &stop_};
    run.Progress = [this](int32_t done, int32_t total) {
        // The total goes first, so that a poll which sees the new count also finds a total for it.
        total_ = total;
        done_ = done;
    };
    try {
        const std::vector<ExportFile> files = PlanExport(document, seed, options, run);
        if (before_write) before_write(files);
        ExportWriteHooks hooks;
        hooks.Notice = [&outcome](const QString& notice) { outcome.Notices << notice; };
        outcome.Links = WriteExport(folder, files, {}, kExportLockWait, hooks, run);
        for (const ExportFile& file : files)
            outcome.Names.append(file.Name);
    } catch (const WorkStopped&) {
        outcome.Cancelled = true;
    } catch (const WriteCancelledError&) {  // stopped while another export held the folder
        outcome.Cancelled = true;
    } catch (const std::bad_alloc&) {
        outcome.Error = QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        outcome.Error = QString::fromUtf8(e.what());
    }
    const std::lock_guard lock(endLock_);
    outcome_ = std::move(outcome);
    ended_ = true;
}

void BackgroundExport::Poll() {
    // The end first: every file the thread counted before it ended is then counted here.
    ExportOutcome outcome;
    bool ended = false;
    {
        const std::lock_guard lock(endLock_);
        ended = ended_;
        if (ended) outcome = std::move(outcome_);
    }
    const int32_t done = done_;
    // shownDone_ starts at -1, so 0 of 12 is reported once the total is known; while the count
    // stays 0, later polls report nothing.
    if (done != shownDone_ && total_ > 0) {
        shownDone_ = done;
        if (Progressed) Progressed(done, total_);
    }
    if (!ended) return;
    poll_.stop();
    worker_.join();
    // Cleared before the callback, so that Finished may itself call Start; the outcome handed over
    // is a local that a new run does not touch.
    running_ = false;
    if (Finished) Finished(outcome);
}

}  // namespace tessarine
