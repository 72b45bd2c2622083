#include "fiscal/nfse/engine/retornos.h"

#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <libxml/xpath.h>

namespace {

// The XML inside a reply: the SOAP body, its escaped or CDATA content unescaped.
QString xmlDaResposta(const TznLeitorRetorno& leitor, const QString& resposta)
{
    // The body as it is when the readers find the provider's answer in it (an escaped "<" of a
    // value stays a value); else its escaped or CDATA content.
    const QString corpo = ExtrairCorpoSoap(resposta);
    const QString desescapado = TznCustomNFSe::ExtrairRetornoEscapado(corpo);
    for (const QString& candidato : {corpo, desescapado}) {
        if (!XmlBemFormado(candidato))
            continue;
        try {
            TznXPath doc(candidato);
            for (const QString& xpath : {leitor.nota, leitor.mensagem, leitor.protocolo, leitor.situacao})
                if (!doc.Selecionar(xpath).empty())
                    return QString(candidato).remove(QStringLiteral("&#xD;"));
        } catch (const std::exception&) {
        }
    }
    return QString(desescapado).remove(QStringLiteral("&#xD;"));
}

QString valorRelativo(TznXPath& doc, xmlNode* contexto, const QString& xpath)
{
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc.Documento());
    if (!ctx)
        return {};
    ctx->node = contexto;
    QString r;
    const QByteArray expr = xpath.toUtf8();
    if (xmlXPathObjectPtr obj = xmlXPathEvalExpression(BAD_CAST expr.constData(), ctx)) {
        if (obj->nodesetval && obj->nodesetval->nodeNr > 0)
            r = ValorDoNo(obj->nodesetval->nodeTab[0]).trimmed();
        xmlXPathFreeObject(obj);
    }
    xmlXPathFreeContext(ctx);
    return r;
}

bool existeRelativo(TznXPath& doc, xmlNode* contexto, const QString& xpath)
{
    if (xpath.isEmpty())
        return false;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc.Documento());
    if (!ctx)
        return false;
    ctx->node = contexto;
    bool r = false;
    const QByteArray expr = xpath.toUtf8();
    if (xmlXPathObjectPtr obj = xmlXPathEvalExpression(BAD_CAST expr.constData(), ctx)) {
        r = obj->nodesetval && obj->nodesetval->nodeNr > 0;
        xmlXPathFreeObject(obj);
    }
    xmlXPathFreeContext(ctx);
    return r;
}

QString mensagens(TznXPath& doc, const TznLeitorRetorno& leitor)
{
    return MensagensDoProvedor(doc.Selecionar(leitor.mensagem)).join(QStringLiteral("; "));
}

QString campoCsv(QString v)
{
    v.replace(QLatin1Char(';'), QLatin1Char(',')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v.remove(QLatin1Char('\r'));
}

// Why a reply that is no XML failed: its SOAP fault, else its text.
QString motivoSemXml(const QString& resposta)
{
    const QString falha = MotivoFalhaSoap(resposta);
    if (!falha.isEmpty())
        return falha;
    return resposta.trimmed().isEmpty() ? QStringLiteral("Resposta vazia do servidor") : resposta.trimmed();
}

} // namespace

TznRetornoEnvio LerRetornoEnvio(const TznLeitorRetorno& leitor, const QString& resposta)
{
    TznRetornoEnvio r;
    const QString xml = xmlDaResposta(leitor, resposta);
    if (!XmlBemFormado(xml)) {
        r.Motivo = motivoSemXml(resposta);
        return r;
    }
    TznXPath doc(xml);
    const auto protocolo = doc.Selecionar(leitor.protocolo);
    if (!protocolo.empty())
        r.Protocolo = ValorDoNo(protocolo.front()).trimmed();
    r.Motivo = mensagens(doc, leitor);
    if (r.Motivo.isEmpty())
        r.Motivo = MotivoFalhaSoap(resposta);
    if (!r.Motivo.isEmpty())
        r.Status = 2;
    else if (!r.Protocolo.isEmpty() && r.Protocolo != QStringLiteral("0"))
        r.Status = 0;
    else {
        // Neither a protocol nor a message: the screen would show an error without its reason.
        r.Status = 2;
        r.Motivo = QStringLiteral("Nenhum protocolo na resposta do servidor");
    }
    return r;
}

TznRetornoNotas LerRetornoNotas(const TznLeitorRetorno& leitor, const QString& resposta)
{
    TznRetornoNotas r;
    const QString xml = xmlDaResposta(leitor, resposta);
    if (!XmlBemFormado(xml)) {
        r.Motivo = motivoSemXml(resposta);
        return r;
    }
    TznXPath doc(xml);
    for (xmlNode* n : doc.Selecionar(leitor.nota)) {
        TznNotaRetorno nota;
        nota.NumeroNfse = valorRelativo(doc, n, leitor.numero);
        nota.DataEmissao = valorRelativo(doc, n, leitor.dataEmissao);
        nota.CodigoVerificacao = valorRelativo(doc, n, leitor.codigoVerificacao);
        nota.Cnpj = valorRelativo(doc, n, leitor.cnpj);
        nota.InscricaoMunicipal = valorRelativo(doc, n, leitor.inscricaoMunicipal);
        nota.SerieRps = valorRelativo(doc, n, leitor.serieRps);
        nota.NumeroRps = valorRelativo(doc, n, leitor.numeroRps);
        nota.Tipo = valorRelativo(doc, n, leitor.tipoRps);
        nota.DataCancelamento = valorRelativo(doc, n, leitor.dataCancelamento);
        nota.ChaveCancelamento = valorRelativo(doc, n, leitor.codigoCancelamento);
        // A note is cancelled by its layout's mark (the cancellation group, a status letter) as by
        // its cancellation date: a provider that leaves the date out still cancelled it.
        const bool cancelada =
            !nota.DataCancelamento.isEmpty() || existeRelativo(doc, n, leitor.cancelamento);
        nota.Situacao = cancelada ? QStringLiteral("Cancelada") : QStringLiteral("Normal");
        nota.Xml = XmlDoElemento(n);
        if (!nota.NumeroNfse.isEmpty())
            r.Notas.push_back(std::move(nota));
    }
    if (!r.Notas.empty()) {
        r.Status = 0;
        return r;
    }
    r.Motivo = mensagens(doc, leitor);
    if (r.Motivo.isEmpty())
        r.Motivo = MotivoFalhaSoap(resposta);
    const auto situacao = doc.Selecionar(leitor.situacao);
    const QString s = situacao.empty() ? QString() : ValorDoNo(situacao.front()).trimmed();
    if (r.Motivo.isEmpty() && (s == QStringLiteral("1") || s == QStringLiteral("2"))) {
        r.Status = 1;
        return r;
    }
    // The provider's code for a lote it has not processed yet: no error, the lote is asked again
    // later (the code as the provider writes it).
    if (!leitor.codigosEmProcessamento.isEmpty() && !leitor.xpathCodigo.isEmpty()) {
        const auto codigo = doc.Selecionar(leitor.xpathCodigo);
        if (!codigo.empty() && leitor.codigosEmProcessamento.contains(ValorDoNo(codigo.front()).trimmed())) {
            r.Status = 1;
            return r;
        }
    }
    r.Status = 2;
    if (r.Motivo.isEmpty())
        r.Motivo = QStringLiteral("Nenhuma NFS-e na resposta do servidor");
    return r;
}

QString RetornoEnvioCsv(const TznRetornoEnvio& r)
{
    return QStringLiteral("Status;Motivo;Protocolo\r\n%1;%2;%3\r\n")
        .arg(r.Status)
        .arg(campoCsv(r.Motivo), campoCsv(r.Protocolo));
}

QString RetornoNotasCsv(const TznRetornoNotas& r)
{
    QString t =
        QStringLiteral("Status;Motivo;CNPJ;InscricaoMunicipal;SerieRps;NumeroRps;NumeroNfse;DataEmissao;"
                       "CodigoVerificacao;Situacao;DataCancelamento;ChaveCancelamento;Tipo\r\n");
    if (r.Notas.empty())
        return t + QStringLiteral("%1;%2;;;;;;;;;;;\r\n").arg(r.Status).arg(campoCsv(r.Motivo));
    // Every value is the provider's text: a ";" or a line break in one would shift the columns or
    // start a line of its own.
    for (const TznNotaRetorno& n : r.Notas) {
        QStringList campos{QString::number(r.Status),
                           r.Motivo,
                           n.Cnpj,
                           n.InscricaoMunicipal,
                           n.SerieRps,
                           n.NumeroRps,
                           n.NumeroNfse,
                           n.DataEmissao,
                           n.CodigoVerificacao,
                           n.Situacao,
                           n.DataCancelamento,
                           n.ChaveCancelamento,
                           n.Tipo};
        for (QString& c : campos)
            c = campoCsv(c);
        t += campos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return t;
}
