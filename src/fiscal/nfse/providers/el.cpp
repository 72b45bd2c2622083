#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QDir>
#include <QFile>

// El: a provider of the 2.x family that speaks a dialect of its own: its requests are the
// company's CNPJ with a protocol, an RPS number or an NFS-e number, named in lower camel case
// ("numeroProtocolo", "identificacaoRps", "numeroNfse"); its lote travels in a wrapper with the
// CNPJ and the password of the Extras list (masked in every log); it has no test servers. The
// lote's situation query is offered; an RPS is known by the CNPJ and its number alone, in the
// print pointer files and the print register, whose invoices are "notasFiscais" or
// "nfeRpsNotaFiscal". The synchronous send is refused.

namespace {

const QString kNotasEl =
    QStringLiteral("//*[local-name()=\"notasFiscais\" or local-name()=\"nfeRpsNotaFiscal\"]");

// The lote as the send carried it, parsed: itself, or its escaped content.
bool carregarLoteEl(TznXPath& doc, const QString& xml)
{
    for (const QString& candidato : {xml, DesescaparTextoXml(RemoverCDATA(xml))}) {
        if (!XmlBemFormado(candidato))
            continue;
        doc.LoadXML(candidato);
        if (!doc.Selecionar(QStringLiteral("//*[local-name()=\"ListaRps\"]")).empty())
            return true;
    }
    return false;
}

xmlNode* filhoEl(xmlNode* no, const char* nome)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && NomeLocal(f) == QLatin1String(nome))
            return f;
    return nullptr;
}

// The RPS of the lote whose number is `numero`, compared in code; the first in document order.
xmlNode* rpsDoNumeroEl(TznXPath& doc, const QString& numero)
{
    for (xmlNode* rps :
         doc.Selecionar(QStringLiteral("//*[local-name()=\"ListaRps\"]/*[local-name()=\"Rps\"]")))
        if (xmlNode* n = filhoEl(filhoEl(rps, "IdentificacaoRps"), "Numero");
            n && ValorDoNo(n).trimmed() == numero)
            return rps;
    return nullptr;
}

// The lote send: its identifier read from the escaped lote; its RPS named "CNPJ_Numero".
class TznEnviarLoteEl : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteEl"); }
    QString ObterIdentificadorEnvio(const QString& requisicao) override
    {
        const qsizetype inicio = requisicao.indexOf(QStringLiteral("NumeroLote"));
        const qsizetype fim = requisicao.indexOf(QStringLiteral("&lt;/NumeroLote"));
        if (inicio < 0 || fim < inicio + 14)
            return {};
        return requisicao.mid(inicio + 14, fim - inicio - 14);
    }
    void ListarRpsDoLote(const QString& xml, QStringList& lista) override
    {
        lista.clear();
        TznXPath doc;
        if (!carregarLoteEl(doc, xml))
            return;
        const auto documento = doc.Selecionar(
            QStringLiteral("//*[local-name()=\"LoteRps\"]/*[local-name()=\"IdentificacaoPrestador\"]/"
                           "*[local-name()=\"CpfCnpj\"]"));
        if (documento.empty())
            Lancar<EznNFSeException>(QStringLiteral("Erro ao processar o retorno do envio: não foi possível "
                                                    "encontrar o CNPJ do Prestador no XML de envio"));
        for (xmlNode* rps :
             doc.Selecionar(QStringLiteral("//*[local-name()=\"ListaRps\"]/*[local-name()=\"Rps\"]"))) {
            xmlNode* numero = filhoEl(filhoEl(rps, "IdentificacaoRps"), "Numero");
            if (!numero)
                Lancar<EznNFSeException>(QStringLiteral(
                    "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"Numero\""));
            lista << ValorDoNo(documento.front()).trimmed() + QLatin1Char('_') + ValorDoNo(numero).trimmed();
        }
    }
};

// The print register: each invoice with the RPS of its "rpsNumero", looked up by that number in
// the send log (the one given, or the one its pointer file names).
class TznRegistroEl : public TznCollectionItem
{
public:
    QString NomeClasse() const override { return QStringLiteral("TznRegistroEl"); }
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        TznXPath doc;
        std::vector<xmlNode*> notas;
        for (const QString& candidato : {xml, ExtrairConteudoEscapado(xml)}) {
            if (!XmlBemFormado(candidato))
                continue;
            doc.LoadXML(candidato);
            notas = doc.Selecionar(kNotasEl);
            if (!notas.empty())
                break;
        }
        if (notas.empty())
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar NFSe na consulta"));
        QString r = QStringLiteral("<Impressao>");
        for (xmlNode* nota : notas) {
            xmlNode* numero = filhoEl(nota, "rpsNumero");
            r += QStringLiteral("<Registro><Rps>") +
                 rpsEl(c, numero ? ValorDoNo(numero).trimmed() : QString()) + QStringLiteral("</Rps><Nfse>") +
                 RemoverNamespacesXml(XmlDoElemento(nota)) + QStringLiteral("</Nfse></Registro>");
        }
        r += QStringLiteral("</Impressao>");
        // The provider's RPS and invoice elements are not wrapped twice.
        for (const auto& [de, para] :
             {std::pair{"<Rps><Rps>", "<Rps>"}, std::pair{"</Rps></Rps>", "</Rps>"},
              std::pair{"<Nfse><nfeRpsNotaFiscal>", "<Nfse>"},
              std::pair{"</nfeRpsNotaFiscal></Nfse>", "</Nfse>"}, std::pair{"<Nfse><notasFiscais>", "<Nfse>"},
              std::pair{"</notasFiscais></Nfse>", "</Nfse>"}})
            r.replace(QLatin1String(de), QLatin1String(para));
        SetResponse(r);
    }

private:
    QString rpsEl(TznCustomNFSe& c, const QString& numero)
    {
        if (c.CNPJ.isEmpty() || numero.isEmpty())
            return {};
        QString log = Parametros().GetParamValue(QStringLiteral("RpsLogEnvio"));
        if (log.isEmpty()) {
            QFile ponteiro(QDir(TznCustomNFSe::DiretorioXmlImpressao())
                               .filePath(NomeArquivoSeguroNFSe(c.CNPJ + QLatin1Char('_') + numero) +
                                         QStringLiteral(".txt")));
            if (!ponteiro.open(QIODevice::ReadOnly))
                return {};
            QFile envio(QString::fromUtf8(ponteiro.readAll()).trimmed());
            if (!envio.open(QIODevice::ReadOnly))
                return {};
            log = QString::fromUtf8(envio.readAll());
        }
        TznXPath doc;
        xmlNode* rps = carregarLoteEl(doc, log) ? rpsDoNumeroEl(doc, numero) : nullptr;
        if (!rps)
            Lancar<EznNFSeImpressaoException>(
                QStringLiteral("Não foi possível encontrar o RPS no arquivo de log"));
        return RemoverNamespacesXml(XmlDoElemento(rps));
    }
};

// The provider has no test servers.
QString semHomologacaoEl(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    if (c.Ambiente == akHomologacao)
        Lancar<EznNFSeProxyException>(
            QStringLiteral("Não existem servidores de Homologação para esse município.\r\nPara testar a "
                           "comunicação, utilize as seguintes configurações:\r\nComponente NFSe: "
                           "Ambiente=1 ou NFSe.Ambiente = akProducao"));
    return xml;
}

TznDescricaoOperacao consultaEl(const char* apelido, const QString& modelo,
                                const std::vector<TznArgumento>& argumentos, const QString& identificador)
{
    auto o = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Herdar);
    o.template_ = modelo;
    o.argumentos = argumentos;
    o.blocos = std::vector<TznBloco>{};
    o.xpathIdentificador = identificador;
    return o;
}

} // namespace

TznDescricaoLayout LayoutEl()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("El");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;
    const QString protocolo = QStringLiteral("//*[local-name()=\"numeroProtocolo\"]");
    const QString numeroNfse = QStringLiteral("//*[local-name()=\"numeroNfse\"]");

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::Herdar);
    tx2.secaoMapping = "ENVIAR";
    ops.push_back(tx2);

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    TznDescricaoOperacao envio = OperacaoEnvioLoteAbrasf22();
    envio.parametros = QStringList{"XML", "EnvioSincrono", "Extras", "*Extras:Senha"};
    envio.xpathProtocolo = protocolo;
    enviar.parametros = envio.parametros;
    enviar.fabrica = [envio] { return std::make_unique<TznEnviarLoteEl>(envio); };
    ops.push_back(enviar);

    ops.push_back(
        consultaEl("ConsultarLoteRPS", "ConsultarLoteRPS.xml", {Txt("@CNPJ"), Txt("Protocolo!")}, protocolo));

    auto situacao = OperacaoAbrasf("ConsultarSituacaoLoteRPS", TznTipoItem::Soap);
    situacao.parametros = QStringList{"Protocolo"};
    situacao.template_ = "ConsultarSituacaoLoteRps.xml";
    situacao.argumentos = std::vector<TznArgumento>{Txt("@CNPJ"), Txt("Protocolo!")};
    situacao.tipoServico = 1;
    situacao.nomeServico = "ConsultarSituacaoLoteRps";
    situacao.prefixoLog = "consultar_situacao_lote_rps_";
    situacao.xpathIdentificador = protocolo;
    ops.push_back(situacao);

    ops.push_back(consultaEl("ConsultarNFSePorRPS", "ConsultarNfsePorRps.xml",
                             {Txt("NumeroRPS"), Txt("@CNPJ")}, "//*[local-name()=\"identificacaoRps\"]"));

    auto prestado = consultaEl(
        "ConsultarNFSeServicoPrestado", "consultarNfseServicoPrestado.xml",
        {Txt("@CNPJ"), Frag("#Numero"), Frag("#Periodo"), Frag("#Tomador"), Frag("#Intermediario")},
        numeroNfse);
    prestado.blocos =
        std::vector<TznBloco>{{"Numero", "NumeroNfse.xml", {Txt("NumeroNFSe")}, {"NumeroNFSe"}, {}},
                              {"Periodo",
                               "PeriodoEmissao.xml",
                               {Txt("DataInicial"), Txt("DataFinal")},
                               {"DataInicial", "DataFinal"},
                               {}},
                              {"Tomador", "Tomador.xml", {Txt("TomadorCPFCNPJ")}, {"TomadorCPFCNPJ"}, {}},
                              {"Intermediario",
                               "IntermediarioServico.xml",
                               {Txt("IntermediarioCPFCNPJ")},
                               {"IntermediarioCPFCNPJ"},
                               {}}};
    ops.push_back(prestado);

    // The NFS-e's number and the CNPJ: no code, no municipality, no signature, no wrapper.
    auto cancelar =
        consultaEl("CancelarNFSe", "CancelarNfse.xml", {Txt("@CNPJ"), Txt("NumeroNFSe!")}, numeroNfse);
    cancelar.assinar = false;
    cancelar.envoltorio = QStringLiteral("");
    ops.push_back(cancelar);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] { return std::make_unique<TznRegistroEl>(); };
    ops.push_back(registro);

    // The lote in the wrapper with the CNPJ and the password; refused in the test environment
    // before the password is asked for.
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.parametros = QStringList{"XML", "Extras", "*Extras:Senha"};
    enviarProxy.argumentos = std::vector<TznArgumento>{Txt("@CNPJ"), Txt("Extras:Senha!")};
    enviarProxy.prepararEnvio = &semHomologacaoEl;
    enviarProxy.xpathRetorno = protocolo;
    ops.push_back(enviarProxy);

    ops.push_back(OperacaoSincronoRecusado());
    return l;
}
