#include "platform/ui/progress_service.h"

#include <QCoreApplication>
#include <QThread>

namespace {
std::unique_ptr<ProgressService>& progressSlot()
{
    static std::unique_ptr<ProgressService> service = std::make_unique<ProgressService>();
    return service;
}
} // namespace

ProgressService& ProgressService::current()
{
    // Progress windows live on the application's thread: a report from a worker (a second
    // workstation's posting, a background send) is not shown, instead of touching widgets from a
    // thread that may not.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        static ProgressService silent;
        return silent;
    }
    return *progressSlot();
}

std::unique_ptr<ProgressService> ProgressService::install(std::unique_ptr<ProgressService> service)
{
    if (!service)
        service = std::make_unique<ProgressService>();
    progressSlot().swap(service);
    return service;
}
