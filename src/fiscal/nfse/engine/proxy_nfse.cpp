#include "fiscal/nfse/engine/proxy_nfse.h"

#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/excecoes.h"

#include <QStringList>
#include <vector>

namespace {

bool respostaComFalhaSoap(const QString& resposta)
{
    return resposta.contains(QStringLiteral("</faultstring>"), Qt::CaseInsensitive);
}

QString desescaparSemFalha(const QString& resposta)
{
    return respostaComFalhaSoap(resposta) ? resposta : TznCustomNFSe::ExtrairRetornoEscapado(resposta);
}

} // namespace

TznNFSe::~TznNFSe()
{
    for (TznProxyNFSe* f : fachadas_)
        f->componente_ = nullptr;
}

void TznProxyNFSe::setComponenteNFSe(TznNFSe* c)
{
    if (c == componente_)
        return;
    if (componente_)
        std::erase(componente_->fachadas_, this);
    componente_ = c;
    if (componente_)
        componente_->fachadas_.push_back(this);
}

TznNFSe& TznProxyNFSe::componente() const
{
    if (!componente_)
        Lancar<EznNFSeProxyException>(QStringLiteral("Componente NFSe não instanciado"));
    return *componente_;
}

QString TznProxyNFSe::executar(const QString& apelido, const QStringList& nomes, const QStringList& valores)
{
    TznNFSe& c = componente();
    // Each parameter through the item look-up, which reloads the city's settings and collection.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        c.ObterItem(apelido).Parametros().SetParamValue(nomes[i], valores.value(i));
    return c.ExecutarComando(apelido);
}

QString TznProxyNFSe::GerarXMLPorTX2(const QString& tx2, const QString& extras)
{
    return executar(QStringLiteral("GerarXMLPorTX2_ViaProxy"),
                    {QStringLiteral("ArquivoTX2"), QStringLiteral("Extras")}, {tx2, extras});
}

QString TznProxyNFSe::AssinarXML(const QString& xml, const QString& extras)
{
    return executar(QStringLiteral("AssinarXML_ViaProxy"), {QStringLiteral("XML"), QStringLiteral("Extras")},
                    {xml, extras});
}

QString TznProxyNFSe::Enviar(const QString& xml, const QString& extras)
{
    return executar(QStringLiteral("Enviar_ViaProxy"), {QStringLiteral("XML"), QStringLiteral("Extras")},
                    {xml, extras});
}

QString TznProxyNFSe::EnviarSincrono(const QString& xml, const QString& extras)
{
    return executar(QStringLiteral("EnviarSincrono_ViaProxy"),
                    {QStringLiteral("XML"), QStringLiteral("Extras")}, {xml, extras});
}

QString TznProxyNFSe::ConsultarLote(const QString& protocolo, const QString& extras)
{
    return desescaparSemFalha(executar(QStringLiteral("ConsultarLote_ViaProxy"),
                                       {QStringLiteral("Protocolo"), QStringLiteral("Extras")},
                                       {protocolo, extras}));
}

QString TznProxyNFSe::ConsultarNota(const QString& numeroNota, const QString& extras)
{
    componente();
    if (numeroNota.isEmpty())
        Lancar<EznNFSeCheckParams>(
            QStringLiteral("Parâmetro \"%1\" não possui valor").arg(QStringLiteral("aNumeroNota")));
    QString r = executar(QStringLiteral("ConsultarNota_ViaProxy"),
                         {QStringLiteral("NumeroNota"), QStringLiteral("Extras")}, {numeroNota, extras});
    if (respostaComFalhaSoap(r))
        return r;
    TznNFSe& c = componente();
    c.ObterItem(QStringLiteral("ExtractEscapedContent")).Parametros().SetParamValue(QStringLiteral("XML"), r);
    return c.ExecutarComando(QStringLiteral("ExtractEscapedContent"));
}

QString TznProxyNFSe::ConsultarNFSePorRPS(const QString& numeroRps, const QString& serieRps,
                                          const QString& tipoRps, const QString& extras)
{
    componente();
    const QString nome = QStringLiteral("aNumeroRPS");
    if (numeroRps.isEmpty())
        Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro \"%1\" não possui valor").arg(nome));
    bool ok = false;
    numeroRps.toLongLong(&ok);
    if (!ok)
        Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro inválido: %1").arg(nome));
    if (numeroRps.size() > 15)
        Lancar<EznNFSeCheckParams>(QStringLiteral("Número do RPS não deve ter mais do que 15 caracteres"));
    return desescaparSemFalha(executar(QStringLiteral("ConsultarNFSePorRPS_ViaProxy"),
                                       {QStringLiteral("NumeroRPS"), QStringLiteral("SerieRPS"),
                                        QStringLiteral("TipoRPS"), QStringLiteral("Extras")},
                                       {numeroRps, serieRps, tipoRps, extras}));
}

QString TznProxyNFSe::CancelarNota(const QString& chaveNota, const QString& extras)
{
    return desescaparSemFalha(executar(QStringLiteral("CancelarNota_ViaProxy"),
                                       {QStringLiteral("ChaveNota"), QStringLiteral("Extras")},
                                       {chaveNota, extras}));
}
