#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/registro_por_ponteiro.h"

#include <QHash>
#include <QRegularExpression>
#include <functional>

// EQUIPLANO: an ABRASF 1.0 member whose provider (cities of Paraná) takes documents of its own:
// roots with the "es" prefix ("es:enviarLoteRpsEnvio", "es:esConsultarNfseEnvio"...), lower-case
// abbreviated elements ("rps", "nrRps", "nrEmissorRps", "nrLote", "nrNfse"), the city named in
// every request by the provider's entity code. Every request but the lote is signed whole (the
// signature the last child of its root) before it goes into its wrapper; the lote is signed as
// "enviarLoteRpsEnvio". A send is taken when the reply names the lote ("nrLote"): that number is
// the protocol and one print pointer file "CNPJ_nrRps_nrEmissorRps" is written per RPS. A lote
// reply whose only error is "1604" is a lote still in process. No synchronous send. Line break
// CR LF.

namespace {

const QHash<QString, QString>& entidadesEquiplano()
{
    static const QHash<QString, QString> t{{"BALSANOVAPR", "23"},
                                           {"PRUDENTOPOLISPR", "28"},
                                           {"FRANCISCOBELTRAO", "35"},
                                           {"DOISVIZINHOSPR", "68"},
                                           {"TOLEDO", "136"},
                                           {"CARAMBEIPR", "141"},
                                           {"IBIPORAPR", "332"},
                                           {"IBAITIPR", "3"},
                                           {"CANDOIPR", "7"},
                                           {"GUARATUBAPR", "9"},
                                           {"MISSALPR", "12"},
                                           {"RIOAZULPR", "19"},
                                           {"PRANCHITAPR", "47"},
                                           {"CAPANEMAPR", "50"},
                                           {"IMBITUVAPR", "52"},
                                           {"LARANJEIRASDOSULPR", "53"},
                                           {"CAFELANDIAPR", "57"},
                                           {"SANTOANTONIODOSUDOESTEPR", "58"},
                                           {"SENGESPR", "61"},
                                           {"CAPITAOLEONIDASMARQUESPR", "866"},
                                           {"IVAIPR", "20"}};
    return t;
}

} // namespace

QString CodigoEntidadeEquiplano(const QString& cidade)
{
    const QString codigo = entidadesEquiplano().value(cidade.trimmed().toUpper());
    if (codigo.isEmpty())
        Lancar<EznNFSeCollectionException>(QStringLiteral("Cidade EQUIPLANO não suportada"));
    return codigo;
}

namespace {

// The first start and end tags of the lote's root, found in any letter case, written as given.
QString trocarRaizLoteEquiplano(const QString& xml, const QString& deInicio, const QString& deFim,
                                const QString& paraInicio, const QString& paraFim)
{
    QString r = xml;
    qsizetype i = r.indexOf(deInicio, 0, Qt::CaseInsensitive);
    if (i >= 0)
        r.replace(i, deInicio.size(), paraInicio);
    i = r.indexOf(deFim, 0, Qt::CaseInsensitive);
    if (i >= 0)
        r.replace(i, deFim.size(), paraFim);
    return r;
}

// The lote's root in the provider's prefix.
QString prefixarLoteEquiplano(const QString& xml)
{
    return trocarRaizLoteEquiplano(
        xml, QStringLiteral("<enviarLoteRpsEnvio xmlns=\""), QStringLiteral("</enviarLoteRpsEnvio>"),
        QStringLiteral("<es:enviarLoteRpsEnvio xmlns:es=\""), QStringLiteral("</es:enviarLoteRpsEnvio>"));
}

// The lote's root back out of the provider's prefix, its children in the lote's namespace again.
QString semPrefixoLoteEquiplano(const QString& xml)
{
    return trocarRaizLoteEquiplano(
        xml, QStringLiteral("<es:enviarLoteRpsEnvio xmlns:es=\""), QStringLiteral("</es:enviarLoteRpsEnvio>"),
        QStringLiteral("<enviarLoteRpsEnvio xmlns=\""), QStringLiteral("</enviarLoteRpsEnvio>"));
}

// Every match of `padrao` in `xml` replaced by what `valor` makes of it.
QString substituirEquiplano(const QString& xml, const QRegularExpression& padrao,
                            const std::function<QString(const QRegularExpressionMatch&)>& valor)
{
    QString r;
    qsizetype inicio = 0;
    for (auto m = padrao.globalMatch(xml); m.hasNext();) {
        const QRegularExpressionMatch achado = m.next();
        r += xml.mid(inicio, achado.capturedStart() - inicio) + valor(achado);
        inicio = achado.capturedEnd();
    }
    return r + xml.mid(inicio);
}

// The lote a TX2 became, as the provider reads it: amounts with a decimal point, documents with
// their digits only, the date and time joined by "T", the city's entity code in the
// provider's block, and the root in the provider's prefix.
QString ajustarTx2Equiplano(TznCustomNFSe& c, const QString& xml)
{
    static const QRegularExpression valores(QStringLiteral("<(vl[A-Za-z]+)>([^<]*)</\\1>"));
    static const QRegularExpression documentos(QStringLiteral("<(nrDocumento|nrCnpj)>([^<]*)</\\1>"));
    static const QRegularExpression emissao(
        QStringLiteral("<dtEmissaoRps>(\\d{4}-\\d{2}-\\d{2}) (\\d{2}:\\d{2}:\\d{2})</dtEmissaoRps>"));
    QString r = substituirEquiplano(xml, valores, [](const QRegularExpressionMatch& m) {
        return QStringLiteral("<%1>%2</%1>").arg(m.captured(1), QString(m.captured(2)).replace(',', '.'));
    });
    r = substituirEquiplano(r, documentos, [](const QRegularExpressionMatch& m) {
        return QStringLiteral("<%1>%2</%1>").arg(m.captured(1), RemoverMascaraDocumento(m.captured(2)));
    });
    r = substituirEquiplano(r, emissao, [](const QRegularExpressionMatch& m) {
        return QStringLiteral("<dtEmissaoRps>%1T%2</dtEmissaoRps>").arg(m.captured(1), m.captured(2));
    });
    const qsizetype fimPrestador = r.indexOf(QStringLiteral("</prestador>"));
    if (fimPrestador >= 0 && !r.left(fimPrestador).contains(QStringLiteral("<idEntidade>")))
        r.insert(fimPrestador,
                 QStringLiteral("<idEntidade>%1</idEntidade>").arg(CodigoEntidadeEquiplano(c.Cidade())));
    return prefixarLoteEquiplano(r);
}

// An RPS as the print register takes it: the lote's provider block ("prestador") and the
// environment ("tpAmbiente": 0 production, 1 homologation) put in before its end. The RPS of a
// request log without the block cannot be printed; one of a lote goes without it.
QString rpsImpressaoEquiplano(TznCustomNFSe& c, TznXPath& documento, xmlNode* rps, bool doLog)
{
    QString xml = XmlDoElemento(rps);
    try {
        xml = RemoverDeclaracaoXml(xml);
    } catch (const std::exception&) {
    }
    const auto prestadores = documento.Selecionar(QStringLiteral("//*[local-name()=\"prestador\"]"));
    if (prestadores.empty() && doLog)
        Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar o nó prestador no RPS"));
    QString acrescimo = prestadores.empty() ? QString() : XmlDoElemento(prestadores.front());
    acrescimo += QStringLiteral("<tpAmbiente>%1</tpAmbiente>")
                     .arg(c.Ambiente == akProducao ? QStringLiteral("0") : QStringLiteral("1"));
    static const QRegularExpression fim(QStringLiteral("</(?:[\\w.-]+:)?rps>"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = fim.match(xml);
    if (m.hasMatch())
        xml.insert(m.capturedStart(), acrescimo);
    return xml;
}

QString corrigirEquiplano(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    return prefixarLoteEquiplano(xml);
}

// A request of the provider's: the entity code of the city, the query's own checks, the request
// signed whole (its root, the signature as its last child) before its wrapper.
class TznItemEquiplano : public TznItemSoapDescrito
{
public:
    TznItemEquiplano(TznDescricaoOperacao d, int tag) : TznItemSoapDescrito(std::move(d)), tag_(tag) {}
    QString NomeClasse() const override { return QStringLiteral("TznBaseEquiplanoItem"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        if (Parametros().ParamExists(QStringLiteral("DtInicial")) &&
            !Parametros().GetParamValue(QStringLiteral("NumeroNfse")).isEmpty() &&
            (!Parametros().GetParamValue(QStringLiteral("DtInicial")).isEmpty() ||
             !Parametros().GetParamValue(QStringLiteral("DtFinal")).isEmpty()))
            Lancar<EznNFSeCollectionException>(QStringLiteral(
                "Não é possível realizar uma consulta de NFSe buscando por NFSe e por período. Favor "
                "especificar ou somente o número da NFSe ou período da NFSe."));
        // The proxy road's lote query hands its protocol, which is the lote's number.
        if (Parametros().ParamExists(QStringLiteral("NumeroLote")) &&
            !Parametros().GetParamValue(QStringLiteral("Protocolo")).isEmpty()) {
            Parametros().SetParamValue(QStringLiteral("NumeroLote"),
                                       Parametros().GetParamValue(QStringLiteral("Protocolo")));
            Parametros().SetParamValue(QStringLiteral("Protocolo"), QString());
        }
        Parametros().SetParamValue(QStringLiteral("CodigoEntidade"), CodigoEntidadeEquiplano(c.Cidade()));
        // While the city checks before sending, the lote is checked against the layout's lote
        // schema (the mapping's "ENVIAR"; the provider's own is not shipped), its signature
        // included. The schema describes the lote in its namespace as the conversion writes it,
        // before the root took the provider's prefix, which leaves its children unqualified.
        if (tag_ < 0 && c.ValidarEsquemaAntesEnvio)
            c.ValidarXml(semPrefixoLoteEquiplano(Parametros().ReadParamValue(QStringLiteral("XML"), true)),
                         QStringLiteral("Enviar"));
        return TznItemSoapDescrito::MontarXMLEnvio(c);
    }
    // The provider writes carriage returns as "&#xd;": its requests' replies get them back as
    // such before they are logged; the lote situation's reply is logged as it came and answered
    // without them.
    QString TratarRetorno(TznCustomNFSe& c, const QString& resposta) override
    {
        if (tag_ == kTagSituacaoEquiplano)
            return TznItemSoapDescrito::TratarRetorno(c, resposta);
        return QString(resposta).replace(retornoDeCarro(), QStringLiteral("\r"));
    }
    QString ExtrairRetorno(TznCustomNFSe& c, const QString& resposta) override
    {
        const QString r = TznItemSoapDescrito::ExtrairRetorno(c, resposta);
        return tag_ == kTagSituacaoEquiplano ? QString(r).remove(retornoDeCarro()) : r;
    }
    void ListarRpsDoLote(const QString& xml, QStringList& lista) override
    {
        lista.clear();
        TznXPath doc(xml);
        const QString cnpj = Parametros().GetParamValue(QStringLiteral("CNPJPrestador"));
        for (xmlNode* rps : doc.Selecionar(QStringLiteral("//*[local-name()=\"rps\"]"))) {
            QStringList chave{cnpj};
            for (const QString& campo : {QStringLiteral("nrRps"), QStringLiteral("nrEmissorRps")}) {
                TznXPath um(XmlDoElemento(rps));
                const auto nos = um.Selecionar(QStringLiteral("//*[local-name()=\"%1\"]").arg(campo));
                if (nos.empty())
                    Lancar<EznNFSeException>(
                        QStringLiteral(
                            "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"%1\"")
                            .arg(campo));
                chave << ValorDoNo(nos.front()).trimmed();
            }
            lista << chave.join(QLatin1Char('_'));
        }
    }
    QString PrepararXMLEnvio(TznCustomNFSe& c, const QString& xml) override
    {
        // The lote comes signed; the provider's document goes in as it is.
        QString documento = xml;
        if (tag_ >= 0)
            documento = AssinarComAssinadorProprio(c, TznCustomNFSe::RemoverQuebrasDeLinha(xml), tag_, 1,
                                                   QString(), QString());
        else if (Parametros().GetParamValue(QStringLiteral("CNPJPrestador")).isEmpty())
            Parametros().SetParamValue(QStringLiteral("CNPJPrestador"), c.CNPJ);
        return TznItemSoapDescrito::PrepararXMLEnvio(c, documento);
    }

    static constexpr int kTagSituacaoEquiplano = 25;

private:
    static const QRegularExpression& retornoDeCarro()
    {
        static const QRegularExpression cr(QStringLiteral("&#xd;"),
                                           QRegularExpression::CaseInsensitiveOption);
        return cr;
    }
    int tag_;
};

// The lote signed whole on its root ("enviarLoteRpsEnvio") while the city signs. Its RPS carry no
// signature and the lote no identifier: the city's lote-identifier and RPS settings, which name
// ABRASF elements, do not apply.
class TznAssinarEquiplano : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznAssinarXMLEquiplano"); }
    void Execute(TznCustomNFSe& c) override
    {
        QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        try {
            xml = c.CorrigirXml(xml);
            if (c.ConfiguracoesWebService.GerarAssinaturaXml)
                xml = AssinarComAssinadorProprio(c, TznXMLItem::TratarAcentos(xml, c.RemoverAcentos), 20, 3,
                                                 QString(), QString());
        } catch (const EznNFSeSignatureException&) {
            throw;
        } catch (const EznException& e) {
            Lancar<EznNFSeSignatureException>(e.Mensagem());
        }
        SetResponse(xml);
    }
};

// The common fields of the provider's documents ("%d" the record). Its RPS have no series and no
// type: those two never answer.
const char* const XpathsCampoComumEquiplano[] = {
    "//*[local-name()=\"rps\" or local-name()=\"nfse\" or local-name()=\"esConsultarNfsePorRpsEnvio\"][%d]/"
    "*[local-name()=\"nrRps\"]",
    "//*[local-name()=\"\"]",
    "//*[local-name()=\"\"]",
    "//*[local-name()=\"nfse\"][%d]/*[local-name()=\"nrNfse\"]",
    "//*[local-name()=\"prestador\"][%d]//*[local-name()=\"nrCnpj\" or local-name()=\"cnpj\"]",
    "//*[local-name()=\"tomador\"][%d]//*[local-name()=\"documento\"]//*[local-name()=\"nrDocumento\"]",
    "//*[local-name()=\"tomador\"][%d]//*[local-name()=\"nmTomador\"]",
    "//*[local-name()=\"qtRps\"]",
    "//*[local-name()=\"nfse\"][%d]/*[local-name()=\"dtEmissaoNfs\"]"};

TznDescricaoOperacao itemEquiplano(TznDescricaoOperacao o, int tag)
{
    o.tipo = TznTipoItem::Proprio;
    o.tipoServico = o.tipoServico < 0 ? 6 : o.tipoServico;
    o.acaoSoap = o.acaoSoap.isNull() ? o.nomeServico : o.acaoSoap;
    o.parametros = o.parametros.value_or(QStringList{}) + QStringList{"CodigoEntidade"};
    o.fabrica = [o, tag] { return std::make_unique<TznItemEquiplano>(o, tag); };
    return o;
}

} // namespace

TznDescricaoLayout LayoutEQUIPLANO()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("EQUIPLANO");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Corrigir);
    corrigir.corrigir = &corrigirEquiplano;
    ops.push_back(corrigir);

    // The lote signed on its root, the signature as the root's last child.
    auto assinar = OperacaoAbrasf("AssinarXML", TznTipoItem::Proprio);
    assinar.parametros = QStringList{"XML", "ElementoXML"};
    assinar.fabrica = [assinar] { return std::make_unique<TznAssinarEquiplano>(assinar); };
    ops.push_back(assinar);
    auto assinarProxy = assinar;
    assinarProxy.apelido = "AssinarXML_ViaProxy";
    assinarProxy.parametros = QStringList{"XML", "Extras"};
    assinarProxy.fabrica = [assinarProxy] { return std::make_unique<TznAssinarEquiplano>(assinarProxy); };
    ops.push_back(assinarProxy);

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Soap);
    consulta.parametros = QStringList{"XML", "NumeroNfse", "DtInicial", "DtFinal"};
    consulta.template_ = "PedidoConsultaNfse.xml";
    consulta.argumentos = std::vector<TznArgumento>{Txt("@InscricaoMunicipal"), Txt("@CNPJ"),
                                                    Txt("CodigoEntidade"),      Frag("#Numero"),
                                                    Frag("#Periodo"),           Txt("'")};
    consulta.blocos = std::vector<TznBloco>{
        {"Numero", "nrNfse.xml", {Txt("NumeroNfse")}, {"NumeroNfse"}, {}},
        {"Periodo", "periodoEmissao.xml", {Txt("DtInicial"), Txt("DtFinal")}, {"DtInicial", "DtFinal"}, {}}};
    consulta.envoltorio = "ConsultarNfse.xml";
    consulta.nomeServico = "esConsultarNfse";
    consulta.prefixoLog = "consultar_nfse_";
    consulta.xpathIdentificador = "//*[local-name()=\"nrNfse\"]";
    ops.push_back(itemEquiplano(consulta, 21));

    auto lote = OperacaoAbrasf("ConsultaLote", TznTipoItem::Soap);
    lote.parametros = QStringList{"NumeroLote", "Protocolo"};
    lote.template_ = "PedidoConsultaLoteRps.xml";
    lote.argumentos = std::vector<TznArgumento>{Txt("@InscricaoMunicipal"), Txt("@CNPJ"),
                                                Txt("CodigoEntidade"), Txt("NumeroLote!"), Txt("'")};
    lote.envoltorio = "ConsultarLoteRps.xml";
    lote.nomeServico = "esConsultarLoteRps";
    lote.prefixoLog = "consultar_lote_rps_";
    lote.xpathIdentificador = "//*[local-name()=\"nrLoteRps\"]";
    ops.push_back(itemEquiplano(lote, 22));

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Soap);
    porRps.parametros = QStringList{"NumeroNfse", "NumeroRPS", "NrEmissorRps"};
    porRps.template_ = "PedidoConsultaNfsePorRps.xml";
    porRps.argumentos =
        std::vector<TznArgumento>{Txt("NumeroRPS!"), Txt("NrEmissorRps=1"), Txt("@InscricaoMunicipal"),
                                  Txt("@CNPJ"),      Txt("CodigoEntidade"), Txt("'")};
    porRps.envoltorio = "ConsultarNfsePorRps.xml";
    porRps.nomeServico = "esConsultarNfsePorRps";
    porRps.prefixoLog = "consultar_nfse_rps_";
    porRps.xpathIdentificador = "//*[local-name()=\"nrRps\"]";
    ops.push_back(itemEquiplano(porRps, 23));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"NumeroNfse", "MotivoCancelamento"};
    cancelar.template_ = "PedidoCancelaNfse.xml";
    cancelar.argumentos = std::vector<TznArgumento>{Txt("@InscricaoMunicipal"),
                                                    Txt("@CNPJ"),
                                                    Txt("CodigoEntidade"),
                                                    Txt("NumeroNfse!"),
                                                    Txt("MotivoCancelamento=Cancelamento NFse"),
                                                    Txt("'")};
    cancelar.envoltorio = "CancelarNfse.xml";
    cancelar.nomeServico = "esCancelarNfse";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"nrNfse\"]";
    ops.push_back(itemEquiplano(cancelar, 24));

    auto situacao = OperacaoAbrasf("ConsultarSituacaoLoteRPS", TznTipoItem::Soap);
    situacao.parametros = QStringList{"Protocolo"};
    situacao.template_ = "PedidoConsultarSituacaoLoteRps.xml";
    situacao.argumentos = std::vector<TznArgumento>{Txt("@InscricaoMunicipal"), Txt("@CNPJ"),
                                                    Txt("CodigoEntidade"), Txt("Protocolo!"), Txt("'")};
    situacao.envoltorio = "ConsultarSituacaoLoteRps.xml";
    situacao.tipoServico = 1;
    situacao.nomeServico = "ConsultarSituacaoLoteRps";
    situacao.acaoSoap = QStringLiteral("");
    situacao.prefixoLog = "consultar_situacao_lote_rps_";
    situacao.xpathIdentificador = "//*[local-name()=\"nrLoteRps\"]";
    ops.push_back(itemEquiplano(situacao, TznItemEquiplano::kTagSituacaoEquiplano));

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Soap);
    enviar.parametros = QStringList{"XML", "CNPJPrestador"};
    enviar.envoltorio = "RecepcionarLoteRps.xml";
    enviar.nomeServico = "envioLoteRPS";
    enviar.prefixoLog = "enviar_lote_rps_";
    enviar.xpathIdentificador = "//*[local-name()=\"nrLote\"]";
    enviar.xpathProtocolo = "//*[local-name()=\"nrLote\"]";
    enviar.ponteirosImpressao = true;
    ops.push_back(itemEquiplano(enviar, -1));

    TznRegistroPorPonteiro registro;
    registro.xpathRps = QStringLiteral("//*[local-name()=\"rps\"]");
    registro.xpathNotas = QStringLiteral("//*[local-name()=\"nfse\"]");
    registro.chave = [](TznCustomNFSe& c, xmlNode* nota) -> QStringList {
        TznXPath doc(XmlDoElemento(nota));
        QString numero, emissor;
        ObterValorXPath(doc.GetXML(), QStringLiteral("//*[local-name()=\"nrRps\"]"), numero);
        ObterValorXPath(doc.GetXML(), QStringLiteral("//*[local-name()=\"nrEmissorRps\"]"), emissor);
        if (numero.trimmed().isEmpty())
            return {};
        return {c.CNPJ, numero.trimmed(), emissor.trimmed()};
    };
    registro.rpsNoLog = [](TznXPath& log, const QStringList& chave) -> xmlNode* {
        for (xmlNode* rps : log.Selecionar(QStringLiteral("//*[local-name()=\"rps\"]")))
            if (ValorDoFilhoNFSe(rps, QStringLiteral("nrRps")) == chave.value(1))
                return rps;
        return nullptr;
    };
    registro.xmlDoRps = &rpsImpressaoEquiplano;
    auto gerarRegistro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    gerarRegistro.fabrica = [registro] { return CriarRegistroPorPonteiro(registro); };
    ops.push_back(gerarRegistro);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\r\n")));

    auto campo = OperacaoAbrasf("RetornaCampoComum", TznTipoItem::Proprio);
    campo.fabrica = [] {
        return CriarItemCampoComum(
            QStringLiteral("TznRetornaCampoComumEquiplano"),
            {std::begin(XpathsCampoComumEquiplano), std::end(XpathsCampoComumEquiplano)});
    };
    ops.push_back(campo);

    // The TX2 onto the provider's lote (its own mapping, Esquemas/EQUIPLANO), on both roads.
    auto tx2Lote = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::Herdar);
    tx2Lote.secaoMapping = "ENVIAR";
    tx2Lote.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return ajustarTx2Equiplano(c, xml);
    };
    ops.push_back(tx2Lote);

    // The proxy road.
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.xpathRps = "//*[local-name()=\"rps\"]";
    tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return ajustarTx2Equiplano(c, xml);
    };
    ops.push_back(tx2);

    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.validacaoProxy = TznValidacaoProxy::Nenhuma;
    enviarProxy.xpathRetorno = "//*[local-name()=\"nrLote\"]";
    ops.push_back(enviarProxy);
    ops.push_back(OperacaoSincronoRecusado("Envio Síncrono de NFS-e não disponível para este padrão"));

    auto loteProxy = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    loteProxy.alvo = "ConsultaLote";
    loteProxy.xpathNumeroNfse = "//*[local-name()=\"nfse\"]/*[local-name()=\"nrNfse\"]";
    loteProxy.xpathErro = "//*[local-name()=\"erro\"]/*[local-name()=\"cdMensagem\"]";
    loteProxy.errosEmProcessamento = QStringList{"1604"};
    loteProxy.xpathNotaCancelada =
        "//*[local-name()=\"cancelamento\"]/*[local-name()=\"dtCancelamento\"]/../../"
        "*[local-name()=\"nrNfse\"]";
    ops.push_back(loteProxy);

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.repasse = QStringList{"NumeroNota!>NumeroNfse", "'>DtInicial", "'>DtFinal"};
    ops.push_back(nota);

    auto porRpsProxy = OperacaoAbrasf("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::Herdar);
    porRpsProxy.repasse = QStringList{"'>NumeroNfse", "NumeroRPS>NumeroRPS"};
    ops.push_back(porRpsProxy);

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.repasse = QStringList{"Extras:MotivoCancelamento>MotivoCancelamento"};
    cancelarProxy.xpathSucesso = "//*[local-name()=\"sucesso\"]";
    cancelarProxy.xpathFalha = "//*[local-name()=\"mensagemRetorno\"]";
    cancelarProxy.xpathMensagemFalha = "//*[local-name()=\"mensagemRetorno\"]/*[local-name()=\"listaErros\"]/"
                                       "*[local-name()=\"erro\"]/*[local-name()=\"dsMensagem\"]";
    ops.push_back(cancelarProxy);
    // The printout reads the provider's own documents: each "nfse" of a reply, each "rps" of a lote
    // (the register gives each one the lote's provider block).
    l.impressao =
        TznImpressaoLayout{QStringLiteral("nfse"),
                           QStringLiteral("rps"),
                           {{"NumeroNfse", XPathCampoImpressao({"nrNfse"})},
                            {"DataEmissao", XPathCampoImpressao({"dtEmissaoNfse", "dtEmissaoRps"})},
                            {"NumeroRps", XPathCampoImpressao({"nrRps"})},
                            {"SerieRps", XPathCampoImpressao({"nrEmissorRps"})},
                            {"PrestadorCnpj", XPathCampoImpressao({"nrCnpj"})},
                            {"PrestadorInscricaoMunicipal", XPathCampoImpressao({"nrInscricaoMunicipal"})},
                            {"TomadorCpfCnpj", XPathCampoImpressao({"nrDocumento"})},
                            {"TomadorRazaoSocial", XPathCampoImpressao({"nmTomador"})},
                            {"Discriminacao", XPathCampoImpressao({"dsDiscriminacaoServico"})},
                            {"ItemListaServico", XPathCampoImpressao({"nrServicoItem"})},
                            {"ValorServicos", XPathCampoImpressao({"vlServico"})},
                            {"ValorDeducoes", XPathCampoImpressao({"vlDeducao"})},
                            {"Aliquota", XPathCampoImpressao({"vlAliquota"})},
                            {"ValorIss", XPathCampoImpressao({"vlIss"})},
                            {"ValorLiquidoNfse", XPathCampoImpressao({"vlLiquidoRps"})}}};
    return l;
}
