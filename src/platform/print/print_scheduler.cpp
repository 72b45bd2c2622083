/*
 * Talks IPP to the CUPS scheduler over one connection, opened by the constructor and closed by the
 * destructor. filaExiste() and criarTrabalho() build a request, send it through PedidoAceito() and
 * read one attribute of the answer, while terminarDocumento() reads the answer to a document the
 * caller has sent on http(). motivoFalha() has to be asked straight after the failure, before
 * another CUPS call replaces the error.
 */
#include "platform/print/print_scheduler.h"

#include <cerrno>
#include <cups/cups.h>

namespace {
QByteArray RecursoDaFila(const QByteArray& fila)
{
    return "/printers/" + fila;
}

QByteArray UriDaFila(const QByteArray& fila)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     fila.constData());
    return uri;
}

// The request's answer when the scheduler took it; null otherwise (refused, unanswered, cut).
ipp_t* PedidoAceito(http_t* http, ipp_t* pedido, const QByteArray& recurso)
{
    // cupsDoRequest frees the request whatever the outcome, so the callers delete just the answer.
    ipp_t* resposta = cupsDoRequest(http, pedido, recurso.constData());
    // The last of the success codes: a job taken with some attributes ignored still counts as
    // accepted.
    if (resposta && ippGetStatusCode(resposta) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ippDelete(resposta);
        return nullptr;
    }
    return resposta;
}
} // namespace

ConexaoAgendadorImpressao::ConexaoAgendadorImpressao(int esperaMs)
{
    // esperaMs bounds the connecting here; the timeout set below bounds each later wait, in
    // seconds, so 5000 becomes 5.0.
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

bool ConexaoAgendadorImpressao::filaExiste(const QByteArray& fila) const
{
    if (!http_ || fila.isEmpty())
        return false;
    ipp_t* pedido = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, UriDaFila(fila).constData());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ipp_t* resposta = PedidoAceito(http_, pedido, "/");
    const bool existe = resposta && ippFindAttribute(resposta, "printer-name", IPP_TAG_NAME);
    ippDelete(resposta);
    return existe;
}

int ConexaoAgendadorImpressao::criarTrabalho(const QByteArray& fila, const QByteArray& titulo, int quantasOpcoes,
                                              cups_option_t* opcoes) const
{
    if (!http_ || fila.isEmpty())
        return 0;
    ipp_t* pedido = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, UriDaFila(fila).constData());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (!titulo.isEmpty())
        ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titulo.constData());
    // Each call picks the options that belong to its group, and the operation group has to be
    // written before the job group.
    cupsEncodeOptions2(pedido, quantasOpcoes, opcoes, IPP_TAG_OPERATION);
    cupsEncodeOptions2(pedido, quantasOpcoes, opcoes, IPP_TAG_JOB);
    ipp_t* resposta = PedidoAceito(http_, pedido, RecursoDaFila(fila));
    ipp_attribute_t* numero = resposta ? ippFindAttribute(resposta, "job-id", IPP_TAG_INTEGER) : nullptr;
    // Job numbers start at 1, so 0 is free to mean failure.
    const int trabalho = numero ? ippGetInteger(numero, 0) : 0;
    ippDelete(resposta);
    return trabalho;
}

bool ConexaoAgendadorImpressao::terminarDocumento(const QByteArray& fila) const
{
    if (!http_)
        return false;
    ipp_t* resposta = cupsGetResponse(http_, RecursoDaFila(fila).constData());
    const bool aceito = resposta && ippGetStatusCode(resposta) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(resposta);
    return aceito;
}

QString ConexaoAgendadorImpressao::motivoFalha() const
{
    if (http_ && httpError(http_) == ETIMEDOUT)
        return QStringLiteral("o servidor de impressão não respondeu");
    return QString::fromUtf8(cupsLastErrorString());
}
