#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/saatri_comum.h"

#include <QDate>
#include <QRegularExpression>

// Saturno: a document of the provider's own (each RPS a "nota", the company an "inscricao"
// followed by its password in "chave"), sent synchronously only ("GerarNfse", unsigned). The
// NFS-e query asks for every note of a month ("consultarnfse.xml": year, month, CNPJ, municipal
// registration, password) and answers the one "nota" of the number asked, the provider's reply
// when it reports an error, else a not-found message. Printing is by the note's link; the print
// register, the lote send, the lote query, the query by RPS and the cancellation are refused. The
// TX2 becomes the document through the mapping in "Esquemas/Saturno".
// Line break "&amp;lt;br /&amp;gt;". The passwords of the send and of the query are masked in
// every log.

namespace {

// The password after every "inscricao" (escaped as text), the "nota" wrappers dropped.
QString senhaNoDocumentoSaturno(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    const QString senha =
        item.ValorDe(c, dynamic_cast<TznCollectionItem&>(item).Parametros(), QStringLiteral("Extras:senha!"));
    QString r = xml;
    r.replace(QStringLiteral("</inscricao>"),
              QStringLiteral("</inscricao><chave>") + EscaparTextoXml(senha) + QStringLiteral("</chave>"));
    r.remove(QStringLiteral("<nota>"));
    r.remove(QStringLiteral("</nota>"));
    return r;
}

// The month's notes cleaned (unescaped once, the declarations dropped, every lone "&" made an
// entity) and the one of the number asked picked out.
QString notaDoNumeroSaturno(TznCustomNFSe&, TznItemDescrito& item, const QString& resposta)
{
    const QString numero = dynamic_cast<TznCollectionItem&>(item)
                               .Parametros()
                               .GetParamValue(QStringLiteral("NumeroNFSe"))
                               .trimmed();
    QString texto = DesescaparTextoXml(resposta);
    for (const QString& declaracao : {QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
                                      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")}) {
        const qsizetype i = texto.indexOf(declaracao);
        if (i >= 0)
            texto.remove(i, declaracao.size());
    }
    // The provider writes "&amp" without its ";" and lone "&" in its texts; an entity already
    // whole stays as it is (made again, "&amp;" would become "&amp;;").
    static const QRegularExpression ampSemPontoEVirgula(QStringLiteral("&amp(?!;)"));
    static const QRegularExpression eSolto(
        QStringLiteral("&(?!(?:amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)"));
    texto.replace(ampSemPontoEVirgula, QStringLiteral("&amp;"));
    texto.replace(eSolto, QStringLiteral("&amp;"));
    const QString naoEncontrada = QStringLiteral("<notas><nota><codigo>-1</codigo><mensagem>Nao foi possivel "
                                                 "localizar a nota %1, verifique os dados.</mensagem></nota>"
                                                 "</notas>")
                                      .arg(EscaparTextoXml(numero));
    if (!XmlBemFormado(texto))
        return naoEncontrada;
    TznXPath doc(texto);
    // The number is compared in code, never pasted into the expression.
    for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"nota\"]/*[local-name()=\"numero\"]")))
        if (ValorDoNo(n).trimmed() == numero && n->parent)
            return XmlDoElemento(n->parent);
    if (!doc.Selecionar(QStringLiteral("//*[local-name()=\"notas\"]//*[local-name()=\"codigo\"][text()]"))
             .empty())
        return resposta;
    return naoEncontrada;
}

// The caller's delimiter before every note and after the last one. A note's start tag is "<nota"
// followed by ">", a blank or "/": the root "<notas>" gets none, and several notes give one piece
// each, never an empty one.
QString delimitarNotasSaturno(TznCustomNFSe&, TznItemDescrito& item, const QString& xml)
{
    const QString delimitador = ObterParametroExtra(
        dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras")),
        QStringLiteral("Delimitador"), false);
    if (delimitador.isEmpty())
        return xml;
    static const QRegularExpression inicioNota(QStringLiteral("<nota(?=[\\s>/])"));
    QString r = xml;
    r.replace(inicioNota, delimitador + QStringLiteral("<nota"));
    const QString fim = QStringLiteral("</nota>");
    const qsizetype ultimo = r.lastIndexOf(fim);
    if (ultimo >= 0)
        r.insert(ultimo + fim.size(), delimitador);
    return r;
}

// The query asks for the month: the current year and month when the caller gives none; the
// number asked names the logs.
class TznConsultarNFSeSaturno : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznConsultarNFSeSaturno"); }
    QString MontarXMLEnvio(TznCustomNFSe& componente) override
    {
        Parametros().ReadParamValue(QStringLiteral("NumeroNFSe"), true);
        const QDate hoje = QDate::currentDate();
        if (Parametros().GetParamValue(QStringLiteral("Ano")).trimmed().isEmpty())
            Parametros().SetParamValue(QStringLiteral("Ano"), hoje.toString(QStringLiteral("yyyy")));
        if (Parametros().GetParamValue(QStringLiteral("Mes")).trimmed().isEmpty())
            Parametros().SetParamValue(QStringLiteral("Mes"), hoje.toString(QStringLiteral("MM")));
        return TznItemSoapDescrito::MontarXMLEnvio(componente);
    }
    QString ObterIdentificadorEnvio(const QString&) override
    {
        return Parametros().GetParamValue(QStringLiteral("NumeroNFSe"));
    }
};

// The link of the note: "&;" as the provider writes an ampersand.
QString linkImpressaoSaturno(TznCustomNFSe&, TznItemDescrito&, const QString& texto)
{
    return LinkDaResposta(texto, QStringLiteral("url"), QStringLiteral("url"))
        .replace(QStringLiteral("&;"), QStringLiteral("&"));
}

// Printing is by the link: both print modes are refused, each with its own words; any other mode
// is none the register knows, as for every layout.
class TznRegistroSaturno : public TznCollectionItem
{
public:
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarRegisterXmlNFSeSaturno"); }
    void Execute(TznCustomNFSe& c) override
    {
        const int modo = c.ConfiguracoesImpressao.ModoImpressao;
        if (modo != 2 && modo != 3)
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Modo não suportado para essa rotina"));
        Lancar<EznNFSeOperacaoIndisponivelException>(
            modo == 2 ? QStringLiteral("Não existe Impressão de RPS implementada para este padrão.")
                      : QStringLiteral("Para impressão, utilize o comando auxiliar ObterLinkImpressaoNfse"));
    }
};

} // namespace

TznDescricaoLayout LayoutSaturno()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Saturno");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;

    auto envio = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Soap);
    envio.parametros = QStringList{"XML", "Extras", "*Extras:senha"};
    envio.template_ = "RecepcionarRpsSincrono.xml";
    envio.argumentos = std::vector<TznArgumento>{Frag("XML")};
    envio.prepararEnvio = &senhaNoDocumentoSaturno;
    envio.tipoServico = 6;
    envio.nomeServico = "GerarNfse";
    envio.acaoSoap = "GerarNfse";
    envio.prefixoLog = "enviar_lote_rps_";
    envio.xpathIdentificador = "//*[local-name()=\"NumeroLote\"]";
    ops.push_back(envio);

    // The caller's document goes to the send as it is (the send builds the request), checked first
    // against the schema of the layout's mapping while the city checks before sending.
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::ProxyEnviarSincrono);
    sincrono.parametros = QStringList{"XML", "Extras"};
    sincrono.alvo = "EnviarLoteRPS";
    sincrono.validacaoProxy = TznValidacaoProxy::Mapping;
    sincrono.envoltorio = QStringLiteral("");
    ops.push_back(sincrono);

    auto refusado = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Recusado);
    refusado.parametros = QStringList{"XML", "Extras"};
    refusado.recusa = TznRecusa::AssincronoInexistente;
    ops.push_back(refusado);
    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));
    ops.push_back(OperacaoRecusada("CancelarNota_ViaProxy", {"ChaveNota", "Extras"}));
    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));
    ops.push_back(OperacaoAssinaturaSaatri());

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Proprio);
    consulta.parametros = QStringList{"NumeroNFSe", "Ano", "Mes", "*Senha"};
    consulta.template_ = "consultarnfse.xml";
    consulta.argumentos = std::vector<TznArgumento>{Txt("Ano"), Txt("Mes"), Txt("@CNPJ"),
                                                    Txt("@InscricaoMunicipal"), Txt("Senha!")};
    consulta.tipoServico = 4;
    consulta.nomeServico = "ConsultarNFSe";
    consulta.prefixoLog = "consultar_nfse_";
    consulta.extrairRetorno = &notaDoNumeroSaturno;
    consulta.fabrica = [consulta] { return std::make_unique<TznConsultarNFSeSaturno>(consulta); };
    ops.push_back(consulta);

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::ProxyRepassar);
    nota.parametros = QStringList{"NumeroNota", "Extras", "*Extras:Senha"};
    nota.alvo = "ConsultarNFSe";
    nota.repasse =
        QStringList{"NumeroNota!>NumeroNFSe", "Extras:Ano>Ano", "Extras:Mes>Mes", "Extras:Senha!>Senha"};
    ops.push_back(nota);

    auto link = OperacaoAbrasf("ObterLinkImpressaoNfse", TznTipoItem::Resposta);
    link.parametros = QStringList{"XML"};
    link.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    link.extrairRetorno = &linkImpressaoSaturno;
    ops.push_back(link);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] { return std::make_unique<TznRegistroSaturno>(); };
    ops.push_back(registro);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&amp;lt;br /&amp;gt;")));

    // The TX2 becomes the provider's document of notes (its mapping in "Esquemas/Saturno", on the
    // program's own schema of it), as it is: no ABRASF clean-up, no mapping of its own for a
    // synchronous send (every send is one).
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.xpathRps = "//*[local-name()=\"nota\"]";
    tx2.mappingSincrono = QStringLiteral("");
    tx2.extrasDelimitador = QStringList{};
    tx2.prepararEnvio = &delimitarNotasSaturno;
    ops.push_back(tx2);
    return l;
}
