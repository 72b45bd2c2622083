#include "platform/ui/progress_service.h"

namespace {
std::unique_ptr<ProgressService>& progressSlot()
{
    static std::unique_ptr<ProgressService> service = std::make_unique<ProgressService>();
    return service;
}
} // namespace

ProgressService& ProgressService::current()
{
    return *progressSlot();
}

std::unique_ptr<ProgressService> ProgressService::install(std::unique_ptr<ProgressService> service)
{
    if (!service)
        service = std::make_unique<ProgressService>();
    progressSlot().swap(service);
    return service;
}
