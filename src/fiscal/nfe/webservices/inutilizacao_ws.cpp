/*
 * Requests the voiding of a number range and keeps the answer. The caller fills in the range and
 * the justification, then building the message signs the request into DadosMsg and sets ID, which
 * names the saved file. Reading the answer joins that same DadosMsg with the reply, so the request
 * must stay untouched until then.
 */
#include "fiscal/nfe/webservices/inutilizacao_ws.h"

#include "fiscal/dfe/componentes_externos.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/messages/inutilizacao.h"

TNFeInutilizacao::TNFeInutilizacao(TZEDiNFe& componente) : TNFeWebService(componente)
{
    Layout = nfe::loNfeInutilizacao;
    SufixoArquivoEnvio = QStringLiteral("ped-inu");
    SufixoArquivoResposta = QStringLiteral("inu");
}

bool TNFeInutilizacao::setJustificativa(const QString& texto)
{
    // Outer blanks do not count towards the minimum: 14 letters with a space on each side are
    // refused, 15 letters are accepted.
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() < 15) {
        // A refused text never leaves an earlier voiding's justification in its place.
        justificativa_.clear();
        GerarException(
            t.isEmpty()
                ? QStringLiteral(
                      "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica")
                : QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica "
                                 "deve ter no minimo 15 caracteres"));
        return false;
    }
    justificativa_ = t;
    return true;
}

// Only results are reset. The range, the CNPJ and the justification stay as the caller set them,
// while environment and state take the configured values until an answer replaces them.
void TNFeInutilizacao::Clear()
{
    TNFeWebService::Clear();
    Status = 6;
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    dhRecbto = {};
    Protocolo.clear();
    XMLProcInutNFe.clear();
    tpAmb = Cfg().WebServices().Ambiente;
    cUF = Cfg().WebServices().UFCodigo();
}

void TNFeInutilizacao::DefinirURL()
{
    bool ok = false;
    // A model number the conversion does not know stops here, before an address is looked up.
    const nfe::TpcnModeloDF modelo = nfe::StrToModeloDF(ok, std::to_string(Modelo));
    if (!ok)
        throw EZEDiNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
    // Voiding is the state's own service, under any emission form.
    LerEndereco(modelo, Cfg().WebServices().UF(), Cfg().WebServices().Ambiente,
                nfe::VersaoDFToDbl(Cfg().Geral().VersaoDF));
}

void TNFeInutilizacao::DefinirServicoEAction()
{
    const auto& g = Cfg().Geral();
    if (g.VersaoDF == nfe::ve400) {
        ServicoPadrao(QStringLiteral("NFeInutilizacao4"), QStringLiteral("nfeInutilizacaoNF"));
    } else if (Cfg().WebServices().UFCodigo() == 29 && Modelo == 55 && g.VersaoDF == nfe::ve310 &&
               g.FormaEmissao == teNormal) {
        // In this case alone a Servico that is already set is kept; the other branches replace it.
        if (Servico.isEmpty())
            Servico = GetUrlWsd() + QStringLiteral("NfeInutilizacao");
        SoapAction = Servico + QStringLiteral("/NfeInutilizacao");
    } else {
        Servico = GetUrlWsd() + QStringLiteral("NfeInutilizacao2");
        SoapAction = Servico;
    }
}

QString TNFeInutilizacao::GerarPrefixoArquivo()
{
    // Empty until DefinirDadosMsg has set ID.
    return SomenteNumeros(ID);
}

void TNFeInutilizacao::DefinirDadosMsg()
{
    // Without an accepted justification there is nothing to send.
    if (justificativa_.isEmpty()) {
        DadosMsg.clear();
        return;
    }
    TinutNFe inut;
    inut.tpAmb = Cfg().WebServices().Ambiente;
    inut.cUF = Cfg().WebServices().UFCodigo();
    inut.ano = Ano;
    inut.CNPJ = CNPJ;
    inut.mod = Modelo;
    inut.serie = Serie;
    inut.nNFIni = NumeroInicial;
    inut.nNFFin = NumeroFinal;
    inut.xJust = justificativa_;
    inut.versao = VersaoDados;
    const QString texto = inut.GerarXML();
    // Read after GerarXML, since nothing here sets the Id beforehand.
    ID = inut.Id;
    // The signature covers infInut, and the signed request ends up in DadosMsg, where
    // TratarResposta looks for it.
    AssinarXML(texto, QStringLiteral("inutNFe"), QStringLiteral("infInut"),
               QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
}

void TNFeInutilizacao::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    ParametrosIntegrador(QStringLiteral("NfeInutilizacao2Soap12"));
}

bool TNFeInutilizacao::TratarResposta()
{
    ExtrairResposta({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
    TRetInutNFe ret;
    ret.XmlRetorno = RespostaXml;
    ret.LerXml();
    // Fills this object's common answer fields, among them the cStat and xMotivo used just below.
    CopiarCabecalhoDaResposta(*this, ret);
    dhRecbto = ret.dhRecbto;
    Protocolo = ret.nProt;
    Mensagem = xMotivo;
    // 563: this range was voided before; its processed document is kept all the same.
    if (cStat != 102 && cStat != 563)
        return false;
    // Both parts lose their own declaration, because the joined document already opens with one.
    XMLProcInutNFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"") +
                     VersaoDados + QStringLiteral("\" ") + AtributoNamespace(kNamespaceNFe) +
                     QLatin1Char('>') + SemDeclaracao(DadosMsg) + SemDeclaracao(RespostaXml) +
                     QStringLiteral("</ProcInutNFe>");
    TArquivosConfNFe& arquivos = Cfg().Arquivos();
    // The CNPJ takes part in the path only when folders are separated by it. Any model other than
    // 65 uses the NF-e prefix.
    QString pasta = arquivos.PastaInutilizacao(
        arquivos.SepararPorCNPJ ? CNPJ : QString(), {},
        QString::fromStdString(nfe::ModeloDFToPrefixo(Modelo == 65 ? nfe::moNFCe : nfe::moNFe)));
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    const QString nome = GerarPrefixoArquivo() + QStringLiteral("-procInutNFe.xml");
    // The path is set even when saving is switched off, so a filled NomeArquivo does not prove
    // that the file exists.
    NomeArquivo = pasta + nome;
    if (arquivos.Salvar)
        NFe_.Gravar(nome, XMLProcInutNFe, pasta);
    // Status 563 therefore leaves a filled XMLProcInutNFe, and a file if saving is on, yet still
    // returns false; only 102 counts as success.
    return cStat == 102;
}

QString TNFeInutilizacao::GerarMsgLog()
{
    return LinhasDoLog({{"Versão Layout: %1 ", versao},
                        {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                        {"Versão Aplicativo: %1 ", verAplic},
                        {"Status Código: %1 ", QString::number(cStat)},
                        {"Status Descrição: %1 ", xMotivo},
                        {"UF: %1 ", CUFtoUF(cUF)},
                        {"Recebimento: %1 ", mensagem::DataHoraLog(dhRecbto)}});
}
