#pragma once

// An export run on a thread of its own, so that the window answers while a large set is made:
// the document is copied when it starts, its progress comes back to the window's thread,
// and a cancel stops it before anything is replaced (the folder keeps its old set whole and
// no temporary file, export/export_plan.h: WriteExport).

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "editor/document.h"
#include "export/export_plan.h"
#include "export/painting_files.h"

namespace tessarine {

// How a background export ended.
struct ExportOutcome {
    QStringList Names;  // the files written, in the set's order; empty unless it succeeded
    std::vector<ReplacedLink> Links;
    QStringList Notices;  // what the write mended of an earlier export, or waited for
    QString Error;        // why it failed; empty when it succeeded or was cancelled
    bool Cancelled = false;
};

class BackgroundExport : public QObject {
  public:
    explicit BackgroundExport(QObject* parent = nullptr);
    ~BackgroundExport() override;  // cancels a running export and waits for its end
    BackgroundExport(const BackgroundExport&) = delete;
    BackgroundExport& operator=(const BackgroundExport&) = delete;

    // Called on the thread this object lives on: as each file is made, then once at the end.
    std::function<void(int32_t done, int32_t total)> Progressed;
    std::function<void(const ExportOutcome&)> Finished;

    // Starts exporting a copy of `document` into `folder` on `jobs` threads (0: every core),
    // with a copy of the options' painted level. `before_write`, when given, runs on the
    // export's thread once the files are planned; what it throws ends the export with its
    // message. False, and nothing started, while another export runs.
    using FilesCheck = std::function<void(const std::vector<ExportFile>&)>;
    bool Start(const Document& document, uint64_t seed, const ExportOptions& options,
               const QString& folder, int32_t jobs, FilesCheck before_write = {});

    bool Running() const { return running_; }

    // Asks the running export to stop; Finished then says it was cancelled, unless it had
    // already put its files in place.
    void Cancel() { stop_ = true; }

    // Waits for the running export's end; Finished is called before this returns.
    void Wait();

  private:
    void Run(Document document, uint64_t seed, ExportOptions options, QString folder, int32_t jobs,
             std::optional<PaintedLevel> level, const FilesCheck& before_write);
    // On this object's thread, a few dozen times a second while the export runs: its
    // progress handed on, and its end. The thread's news is read here, never posted as events
    // from it, so the hand-over is plain C++ that the tools for threads can check.
    void Poll();

    std::atomic<bool> stop_{false};
    bool running_ = false;
    std::atomic<int32_t> done_{0};
    std::atomic<int32_t> total_{0};
    int32_t shownDone_ = -1;
    std::mutex endLock_;
    bool ended_ = false;  // under endLock_, with outcome_
    ExportOutcome outcome_;
    QTimer poll_;
    std::jthread worker_;
};

}  // namespace tessarine
