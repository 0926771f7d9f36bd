#include "ui/background_export.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <exception>
#include <new>

#include "render/parallel_work.h"

namespace tessarine {

BackgroundExport::BackgroundExport(QObject* parent) : QObject(parent) {}

BackgroundExport::~BackgroundExport() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

bool BackgroundExport::Start(const Document& document, uint64_t seed, const ExportOptions& options,
                             const QString& folder, int32_t jobs) {
    if (running_) return false;
    if (worker_.joinable()) worker_.join();
    stop_ = false;
    running_ = true;
    worker_ = std::jthread([this, document, seed, options, folder, jobs] {
        Run(document, seed, options, folder, jobs);
    });
    return true;
}

void BackgroundExport::Wait() {
    while (running_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BackgroundExport::Run(Document document, uint64_t seed, ExportOptions options, QString folder,
                           int32_t jobs) {
    ExportOutcome outcome;
    ExportRun run;
    run.Work = {jobs, &stop_};
    run.Progress = [this](int32_t done, int32_t total) {
        QMetaObject::invokeMethod(
            this,
            [this, done, total] {
                if (Progressed) Progressed(done, total);
            },
            Qt::QueuedConnection);
    };
    try {
        const std::vector<ExportFile> files = PlanExport(document, seed, options, run);
        outcome.Links = WriteExport(folder, files, {}, kExportLockWait, run);
        for (const ExportFile& file : files)
            outcome.Names.append(file.Name);
    } catch (const WorkStopped&) {
        outcome.Cancelled = true;
    } catch (const std::bad_alloc&) {
        outcome.Error = QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        outcome.Error = QString::fromUtf8(e.what());
    }
    QMetaObject::invokeMethod(
        this, [this, outcome] { End(outcome); }, Qt::QueuedConnection);
}

void BackgroundExport::End(const ExportOutcome& outcome) {
    running_ = false;
    if (Finished) Finished(outcome);
}

}  // namespace tessarine
