#include "platform/print/print_scheduler.h"

#include <cups/cups.h>

ConexaoAgendadorImpressao::ConexaoAgendadorImpressao(int esperaMs)
{
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, esperaMs, nullptr);
    if (!http_)
        return;
    // The callback is asked once the wait has run out: no, give up.
    httpSetTimeout(
        http_, esperaMs / 1000.0, [](http_t*, void*) { return 0; }, nullptr);
}

ConexaoAgendadorImpressao::~ConexaoAgendadorImpressao()
{
    if (http_)
        httpClose(http_);
}
