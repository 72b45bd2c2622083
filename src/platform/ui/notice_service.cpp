/*
 * Keeps the current notice service in one slot, with the base class itself as the default. The
 * scripted service and its scope object take its place for a while, then put the former one back.
 */
#include "platform/ui/notice_service.h"

namespace {
std::unique_ptr<NoticeService>& noticeSlot()
{
    static std::unique_ptr<NoticeService> service = std::make_unique<NoticeService>();
    return service;
}
} // namespace

QString NoticeService::unattendedAnswer(const NoticeRequest& request)
{
    // For "ERRO1", 5 seconds gives "SIM" and 0 gives "NAO".
    return request.kind == "ERRO1" && request.countdownSeconds > 0 ? QString("SIM") : QString("NAO");
}

NoticeService& NoticeService::current()
{
    return *noticeSlot();
}

std::unique_ptr<NoticeService> NoticeService::install(std::unique_ptr<NoticeService> service)
{
    if (!service)
        service = std::make_unique<NoticeService>();
    // After the swap the parameter owns the old service, ready to return.
    noticeSlot().swap(service);
    return service;
}

QString ScriptedNotices::show(const NoticeRequest& request)
{
    shown.push_back(request);
    // Unlike ScriptedMessages, a notice of any kind takes a queued answer, even "x".
    if (!answers.empty()) {
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
    return unattendedAnswer(request);
}

bool ScriptedNotices::saw(const QString& fragment) const
{
    for (const NoticeRequest& n : shown)
        if (n.text.contains(fragment) || n.title.contains(fragment))
            return true;
    return false;
}

ScopedScriptedNotices::ScopedScriptedNotices()
{
    auto scripted = std::make_unique<ScriptedNotices>();
    scripted_ = scripted.get();
    previous_ = NoticeService::install(std::move(scripted));
}

ScopedScriptedNotices::~ScopedScriptedNotices()
{
    NoticeService::install(std::move(previous_));
}
