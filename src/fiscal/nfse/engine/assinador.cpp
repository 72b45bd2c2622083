#include "fiscal/nfse/engine/assinador.h"

#include <QHash>

#include "fiscal/nfse/engine/assinatura_xml.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <functional>

QString ElementoDaTagAssinatura(int tag)
{
    static const char* const elementos[] = {"Rps",
                                            "InfRps",
                                            "LoteRPS",
                                            "InfDeclaracaoPrestacaoServico",
                                            "",
                                            "InfPedidoCancelamento",
                                            "InfRpsComplementar",
                                            "DadosComplementares",
                                            "ConsultarSituacaoLoteRpsEnvio",
                                            "ConsultarLoteRpsEnvio",
                                            "ConsultarNfseRpsEnvio",
                                            "ConsultarNfseEnvio",
                                            "CancelarNfseEnvio",
                                            "PedidoEnvioLoteRPS",
                                            "PedidoConsultaNFe",
                                            "PedidoConsultaNFePeriodo",
                                            "PedidoConsultaLote",
                                            "PedidoInformacoesLote",
                                            "PedidoCancelamentoNFe",
                                            "PedidoConsultaCNPJ",
                                            "enviarLoteRpsEnvio",
                                            "esConsultarNfseEnvio",
                                            "esConsultarLoteRpsEnvio",
                                            "esConsultarNfsePorRpsEnvio",
                                            "esCancelarNfseEnvio",
                                            "esConsultarSituacaoLoteRpsEnvio",
                                            "WsSecurity",
                                            "EnviarLoteRpsEnvio",
                                            "CancelarNfse",
                                            "nfse"};
    if (tag < 0 || tag >= int(std::size(elementos)))
        Lancar<EznNFSeSignatureException>(QStringLiteral("Tag de assinatura inválida: %1").arg(tag));
    return QString::fromLatin1(elementos[tag]);
}

void TznSignerX::SetTagAssinatura(int tag)
{
    TagAssinatura = tag;
    if (tag != 4)
        elemento_ = ElementoDaTagAssinatura(tag);
}

QString TznSignerX::TratarTexto(const QString& texto) const
{
    return TznXMLItem::TratarAcentos(texto, RemoverAcentos);
}

QString TznSignerX::Assinar(TznCustomNFSe& componente, const QString& xmlEntrada, const QString& referencia)
{
    return AssinarTodos(componente, xmlEntrada, QStringList{referencia});
}

QString TznSignerX::AssinarTodos(TznCustomNFSe& componente, const QString& xmlEntrada,
                                 const QStringList& referencias)
{
    TznXPath doc(TratarTexto(xmlEntrada));
    AssinarTodos(componente, doc, referencias);
    return doc.GetXML();
}

void TznSignerX::AssinarTodos(TznCustomNFSe& componente, TznXPath& doc, const QStringList& referencias)
{
    // One parse for every signature of the document, and one walk to find the elements: signing the
    // RPS of a lote one parse (and one search) each grew with the square of the lote's size.
    if (!CaminhoCertificado.isEmpty())
        componente.setCaminhoCertificado(CaminhoCertificado);
    if (!senha_.isEmpty())
        componente.setSenhaCertificado(senha_);
    const QString atributo = IdTag.isEmpty() ? QStringLiteral("Id") : IdTag;
    xmlNode* primeiro = nullptr;
    QHash<QString, xmlNode*> porId;
    std::function<void(xmlNode*)> indexar = [&](xmlNode* n) {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (NomeLocal(n).compare(elemento_, Qt::CaseInsensitive) == 0) {
                if (!primeiro)
                    primeiro = n;
                const QString id = AtributoDoNo(n, atributo);
                if (!porId.contains(id))
                    porId.insert(id, n);
            }
            indexar(n->children);
        }
    };
    indexar(doc.Raiz());
    for (const QString& referencia : referencias) {
        xmlNode* alvo = referencia.isEmpty() ? primeiro : porId.value(referencia);
        if (!alvo)
            Lancar<EznNFSeSignatureException>(
                QStringLiteral("Elemento \"%1\" não encontrado para assinatura").arg(elemento_));
        AssinarElemento(componente, doc, alvo, referencia);
    }
}

void TznSignerX::AssinarElemento(TznCustomNFSe& componente, TznXPath& doc, xmlNode* alvo,
                                 const QString& referencia) const
{
    TznOpcoesAssinatura opcoes;
    opcoes.Digest = ModoAssinatura == 1 ? dgstSHA256 : ModoAssinatura == 2 ? dgstSHA512 : dgstSHA1;
    opcoes.Enveloped = TipoAssinatura != 2;
    if (ModoAssinatura == 3 && !referencia.isEmpty())
        opcoes.IdAssinatura = QStringLiteral("Ass_") + referencia;
    const QString uri = referencia.isEmpty() ? QString() : QLatin1Char('#') + referencia;
    xmlNode* pai = alvo->parent;
    xmlNode* depoisDe = alvo;
    if (TipoAssinatura == 1 || !pai || pai->type != XML_ELEMENT_NODE) {
        pai = alvo;
        depoisDe = nullptr;
    } else if (TipoAssinatura == 3) {
        depoisDe = nullptr;
    }
    AssinarElementoXml(componente.ObterTransporte(), doc.Documento(), alvo, uri, pai, depoisDe, opcoes);
}

namespace {

QString xpathIdentificacaoPorPosicao(const QString& elemento)
{
    return QStringLiteral("//*[local-name()=\"%1\"][%d]//*[local-name()=\"IdentificacaoRps\"]").arg(elemento);
}

xmlNode* primeiraIdentificacaoRpsAbaixo(xmlNode* no)
{
    for (xmlNode* f = no->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (NomeLocal(f) == QLatin1String("IdentificacaoRps"))
            return f;
        if (xmlNode* r = primeiraIdentificacaoRpsAbaixo(f))
            return r;
    }
    return nullptr;
}

// The IdentificacaoRps the expression "//*[local-name()='X'][i]//*[local-name()='IdentificacaoRps']"
// selects first, for every i, in one walk: the elements X that are the i-th X among their
// siblings, the first of them (in document order) holding an identification, its first one.
// A 2.x RPS holds an "Rps" of its own, which is the first among its siblings: the outer RPS comes
// first in document order, so its own identification is the one found.
QHash<int, xmlNode*> identificacoesPorPosicao(xmlNode* raiz, const QString& elemento)
{
    QHash<int, xmlNode*> r;
    std::function<void(xmlNode*)> andar = [&](xmlNode* primeiroFilho) {
        int posicao = 0;
        for (xmlNode* n = primeiroFilho; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (NomeLocal(n) == elemento) {
                ++posicao;
                if (!r.contains(posicao))
                    if (xmlNode* ident = primeiraIdentificacaoRpsAbaixo(n))
                        r.insert(posicao, ident);
            }
            andar(n->children);
        }
    };
    if (raiz) {
        if (NomeLocal(raiz) == elemento)
            if (xmlNode* ident = primeiraIdentificacaoRpsAbaixo(raiz))
                r.insert(1, ident);
        andar(raiz->children);
    }
    return r;
}

} // namespace

QString TznSignerX::GerarIdRps(TznCustomNFSe& componente, const QString& xml, const TznSignerX& assinador)
{
    TznXPath doc(xml);
    GerarIdRps(componente, doc, assinador);
    return doc.GetXML();
}

void TznSignerX::GerarIdRps(TznCustomNFSe& componente, TznXPath& doc, const TznSignerX& assinador)
{
    static const QStringList raizes = {QStringLiteral("EnviarLoteRpsEnvio"), QStringLiteral("GerarNfseEnvio"),
                                       QStringLiteral("EnviarLoteRpsSincronoEnvio"),
                                       QStringLiteral("SubstituirNfseEnvio"),
                                       QStringLiteral("RecepcionarLoteRps")};
    const QString raiz = NomeLocal(doc.Raiz());
    QString xpathNo;
    QString formato;
    QString elementoRps;
    if ((assinador.RaizesIdRps.isEmpty() ? raizes : assinador.RaizesIdRps)
            .contains(raiz, Qt::CaseInsensitive)) {
        xpathNo = assinador.XPathNoAssinatura;
        formato = assinador.XPathIdentificacaoRps;
        elementoRps = QStringLiteral("Rps");
    } else if (raiz.compare(QStringLiteral("EnvioDadosComplementares"), Qt::CaseInsensitive) == 0) {
        xpathNo = QStringLiteral("//*[local-name()=\"InfRPSComplementar\"]");
        elementoRps = QStringLiteral("RPSComplementar");
        formato = xpathIdentificacaoPorPosicao(elementoRps);
    }
    if (xpathNo.isEmpty())
        return;
    // The attribute the signer will look the RPS up by: a member that names its own (Tinus's
    // "Id") replaces the city's setting, or the RPS would carry one name and be sought by another.
    const QString atributo =
        assinador.IdTag.isEmpty() ? componente.ConfiguracoesWebService.IdTag : assinador.IdTag;
    // The usual expression is answered by one walk of the document (an XPath per RPS grew with the
    // square of the lote); one of a member's own is evaluated as it is.
    const bool usual = formato == xpathIdentificacaoPorPosicao(elementoRps);
    const QHash<int, xmlNode*> porPosicao =
        usual ? identificacoesPorPosicao(doc.Raiz(), elementoRps) : QHash<int, xmlNode*>();
    QString anterior;
    const auto nos = doc.Selecionar(xpathNo);
    for (size_t i = 0; i < nos.size(); ++i) {
        xmlNode* ident = nullptr;
        if (usual) {
            ident = porPosicao.value(int(i + 1));
        } else {
            const auto r =
                doc.Selecionar(QString(formato).replace(QStringLiteral("%d"), QString::number(i + 1)));
            ident = r.empty() ? nullptr : r.front();
        }
        if (ident) {
            QStringList partes;
            for (xmlNode* f = ident->children; f; f = f->next) {
                if (f->type != XML_ELEMENT_NODE && f->type != XML_TEXT_NODE)
                    continue;
                const QString v = ValorDoNo(f).trimmed();
                if (f->type == XML_TEXT_NODE && v.isEmpty())
                    continue;
                if (partes.isEmpty() && v.isEmpty())
                    continue;
                partes << v;
            }
            anterior = partes.join(QLatin1Char('_'));
        }
        if (!assinador.ManterIdsRps || AtributoDoNo(nos[i], atributo).trimmed().isEmpty())
            DefinirAtributoNo(nos[i], atributo, anterior);
    }
}

void TznAssinarXML::RegisterParams()
{
    TznXMLItem::RegisterParams();
    Parametros().RegisterParam(QStringLiteral("NumeroLote"));
}

void TznAssinarXML::ConfigurarAssinador(TznSignerX& assinador, TznCustomNFSe& componente)
{
    assinador.Certificado = componente.ListaCertificado.join(QStringLiteral("\r\n"));
    assinador.IdTag = componente.ConfiguracoesWebService.IdTag;
    assinador.CaminhoCertificado = componente.CaminhoCertificado();
    assinador.SetSenhaCertificado(componente.SenhaCertificado());
    assinador.RemoverAcentos = componente.RemoverAcentos;
}

void TznAssinarXML::AssinarLote(QString& xml, TznCustomNFSe& componente)
{
    TznSignerX assinador;
    ConfigurarAssinador(assinador, componente);
    xml = componente.CorrigirXml(xml);
    const TConfiguracoesWebService& w = componente.ConfiguracoesWebService;
    if (w.GerarAssinaturaRps) {
        assinador.SetTagAssinatura(RetornaTagRps());
        // One parse for the identifiers, the listing and every signature.
        TznXPath doc(assinador.TratarTexto(xml));
        if (w.IdRpsAutomatico)
            TznSignerX::GerarIdRps(componente, doc, assinador);
        QStringList referencias;
        componente.ListarXPathRps(doc, referencias, RetornaNomeTagRps());
        assinador.AssinarTodos(componente, doc, referencias);
        xml = doc.GetXML();
    }
    // A synchronous request ("GerarNfseEnvio") and a substitution ("SubstituirNfseEnvio") carry
    // one RPS and no lote: they get no lote signature, and the city's setting stays as it is for
    // the lotes signed after them.
    const bool semLote = xml.contains(QStringLiteral("GerarNfseEnvio"), Qt::CaseInsensitive) ||
                         xml.contains(QStringLiteral("SubstituirNfseEnvio"), Qt::CaseInsensitive);
    if (w.GerarAssinaturaXml && !semLote) {
        assinador.SetTagAssinatura(RetornaTagLote());
        if (w.UsarIdLoteRps) {
            // The signer's attribute name (the city's unless the member names its own).
            const QString atributo = assinador.IdTag.isEmpty() ? w.IdTag : assinador.IdTag;
            QString referencia;
            if (!ObterValorXPath(xml, QStringLiteral("//*[local-name()=\"LoteRps\"]/@") + atributo,
                                 referencia)) {
                TznXPath doc(xml);
                const auto lotes = doc.Selecionar(QStringLiteral("//*[local-name()=\"LoteRps\"]"));
                if (lotes.empty())
                    Lancar<EznNFSeSignatureException>(
                        QStringLiteral("Não foi possível localizar a tag do lote (LoteRps) no XML"));
                DefinirAtributoNo(lotes.front(), atributo, QStringLiteral("L1"));
                xml = doc.GetXML();
                referencia = QStringLiteral("L1");
            }
            xml = TratarAcentos(xml, componente.RemoverAcentos);
            xml = assinador.Assinar(componente, xml, referencia);
        } else {
            assinador.IdTag.clear();
            xml = TratarAcentos(xml, componente.RemoverAcentos);
            xml = assinador.Assinar(componente, xml, QString());
        }
    }
}

void TznAssinarXML::Execute(TznCustomNFSe& componente)
{
    try {
        const QString numeroLote = Parametros().ReadParamValue(QStringLiteral("NumeroLote"), false);
        QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), false);
        xml = componente.CorrigirXml(xml);
        QString listaRps;
        {
            TznXPath doc(xml);
            const QString ns = UriNamespace(doc.Raiz());
            QString caminho = QStringLiteral("//ListaRps");
            if (!ns.isEmpty()) {
                doc.SetSelectionNamespaces(QStringLiteral("xmlns:nfse=\"%1\"").arg(ns));
                caminho = QStringLiteral("//nfse:ListaRps");
            }
            const auto nos = doc.Selecionar(caminho);
            listaRps = nos.empty() ? QString() : XmlDoElemento(nos.front());
        }
        const TConfiguracoesWebService& w = componente.ConfiguracoesWebService;
        QString lote = componente.FormatarTemplate(
            RetornaTemplateLote(),
            {EscaparTextoXml(w.IdTag), EscaparTextoXml(numeroLote), EscaparTextoXml(componente.CNPJ),
             EscaparTextoXml(componente.InscricaoMunicipal), QString::number(componente.ContarRps(listaRps)),
             listaRps, QString()});
        AssinarLote(lote, componente);
        SetResponse(lote);
    } catch (const EznNFSeSignatureException&) {
        throw;
    } catch (const std::exception& e) {
        Lancar<EznNFSeSignatureException>(MensagemDe(e));
    }
}

void TznAssinar_ProxyNFSe_SignerX::RegisterParams()
{
    TznXMLItem::RegisterParams();
    Parametros().RegisterParam(QStringLiteral("Extras"));
}

void TznAssinar_ProxyNFSe_SignerX::Execute(TznCustomNFSe& componente)
{
    try {
        QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        AssinarLote(xml, componente);
        SetResponse(xml);
    } catch (const EznNFSeSignatureException&) {
        throw;
    } catch (const std::exception& e) {
        Lancar<EznNFSeSignatureException>(MensagemDe(e));
    }
}
