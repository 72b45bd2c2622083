/*
 * Turns the XML stored in an item into a web-service request, sends it and leaves the extracted
 * answer in Response, or ends in the exception handling of EznException. Execute drives
 * MontarXMLEnvio and then Enviar, and both call back into virtual steps whose defaults here pass
 * text through or hand it to the component. SetXMLEnvio has to come before Execute, while the two
 * log paths are filled in as Enviar progresses. The component is shared state: it holds the
 * operation's secrets and the name of the last log file.
 */
#include "fiscal/nfse/engine/soap_item.h"

#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString MotivoFalhaSoap(const QString& resposta)
{
    // A cheap text test spares most replies the parse; only a Fault directly under the root
    // envelope's Body counts below.
    if (!resposta.contains(QStringLiteral("Fault")))
        return {};
    try {
        TznXPath doc(resposta);
        const auto falha = doc.Selecionar(
            QStringLiteral("/*[local-name()='Envelope']/*[local-name()='Body']/*[local-name()='Fault']"));
        if (falha.empty())
            return {};
        // The first path that matches wins. Dropping the two leading characters leaves one slash,
        // which joins the slash after Fault into a descendant search below it.
        for (const char* caminho :
             {".//*[local-name()='faultstring']", ".//*[local-name()='Reason']/*[local-name()='Text']",
              ".//*[local-name()='Reason']"}) {
            QString expr = QString::fromLatin1(caminho);
            const auto nos = doc.Selecionar(
                QStringLiteral(
                    "/*[local-name()='Envelope']/*[local-name()='Body']/*[local-name()='Fault']/") +
                expr.mid(2));
            if (!nos.empty())
                return ValorDoNo(nos.front()).trimmed();
        }
        return ValorDoNo(falha.front()).trimmed();
    } catch (const std::exception&) {
        // A reply that cannot be parsed reads as having no fault, so Enviar carries on with it.
        return {};
    }
}

void TznSOAPItem::Execute(TznCustomNFSe& componente)
{
    try {
        const QString requisicao = MontarXMLEnvio(componente);
        Enviar(componente, requisicao);
    } catch (...) {
        EznException::VerificarExcecao();
    }
}

void TznSOAPItem::ValidarEsquemaEnvio(TznCustomNFSe& componente, const QString& requisicao)
{
    if (componente.ValidarEsquemaAntesEnvio)
        componente.ValidarXml(requisicao, RetornaNomeServico());
}

void TznSOAPItem::LimparXml(TznCustomNFSe&, QString& requisicao)
{
    requisicao = TznCustomNFSe::RemoverQuebrasDeLinha(requisicao);
}

void TznSOAPItem::EscaparXmlEnvio(TznCustomNFSe& componente, QString& requisicao)
{
    if (componente.ConfiguracoesWebService.EscaparXml)
        requisicao = TznCustomNFSe::CodificarXml(requisicao);
}

QString TznSOAPItem::MontarXMLEnvio(TznCustomNFSe& componente)
{
    // Works on a copy, so the stored XML stays as it was set. The order matters: the schema check
    // needs the bare XML, and escaping must precede the envelope or the envelope's own markup
    // would be encoded too. The second cleaning removes line breaks the envelope brought in.
    QString x = xmlEnvio_;
    ValidarEsquemaEnvio(componente, x);
    LimparXml(componente, x);
    EscaparXmlEnvio(componente, x);
    x = Envelopar(componente, x);
    LimparXml(componente, x);
    return x;
}

QString TznSOAPItem::PrepararXMLEnvio(TznCustomNFSe&, const QString& xml)
{
    return xml;
}

QString TznSOAPItem::ExtrairRetorno(TznCustomNFSe&, const QString& resposta)
{
    return resposta;
}

QString TznSOAPItem::EnviarSoap(TznCustomNFSe& componente, const QString& requisicao)
{
    return componente.EnviarSoap(RetornaTipoServico(), requisicao, RetornaNomeServico(),
                                 RetornaSoapActionName(), RetornaVersaoSoap());
}

void TznSOAPItem::Enviar(TznCustomNFSe& componente, const QString& requisicaoOriginal)
{
    try {
        const QString requisicao = componente.CorrigirXml(requisicaoOriginal);
        // The credentials of this operation never reach a log or an error text.
        componente.LimparSegredosDaOperacao();
        for (const QString& s : Parametros().ValoresCredenciais())
            componente.AcrescentarSegredo(s);
        // Both logs of the call get this same identifier, empty unless an item overrides the
        // method.
        const QString id = ObterIdentificadorEnvio(requisicao);
        componente.GravarLog(requisicao, RetornaPrefixoArquivo() + QStringLiteral("envio"), id);
        arquivoEnvio_ = componente.UltimoArquivoLog();
        QString resposta = EnviarSoap(componente, requisicao);
        resposta = TratarRetorno(componente, resposta);
        // Logged before the fault check, so a refused call still leaves its reply on disk. If
        // EnviarSoap throws, arquivoRetorno_ keeps its earlier value.
        componente.GravarLog(resposta, RetornaPrefixoArquivo() + QStringLiteral("resposta"), id);
        arquivoRetorno_ = componente.UltimoArquivoLog();
        const QString falha = MotivoFalhaSoap(resposta);
        if (!falha.isEmpty())
            Lancar<EznNFSeComunicationServerErrorException>(
                QStringLiteral("Ocorreu um erro durante a comunicação com o servidor: ") +
                componente.MascararSegredos(falha));
        SetResponse(ExtrairRetorno(componente, resposta));
        componente.LimparSegredosDaOperacao();
    } catch (...) {
        // The fault text was masked before the throw, so the secrets can be dropped here.
        componente.LimparSegredosDaOperacao();
        EznException::VerificarExcecao();
    }
}

void TznSOAPItem::ListarRpsDoLote(const QString&, QStringList&) {}

// The invoice print register looks these files up by key: CNPJ, number 15, series A and type 1
// give a name ending in _15_A_1.txt.
void TznSOAPItem::GerarXmlImpressao(const QString& arquivoEnvio, const QStringList& identificadores)
{
    const QString texto = ExpandirCaminhoGov(arquivoEnvio);
    QString pasta = TznCustomNFSe::DiretorioXmlImpressao();
    if (!QFileInfo(pasta).isFile())
        pasta = ExpandirCaminhoGov(pasta);
    if (!QDir().mkpath(pasta))
        Lancar<EznNFSeException>(
            QStringLiteral("Diretório de XMLs de Impressão não pode ser criado: %1").arg(pasta));
    for (const QString& id : identificadores) {
        const QString arquivo = IncluirBarraFinal(pasta) + NomeArquivoSeguroNFSe(id) + QStringLiteral(".txt");
        QFile f(arquivo);
        // Truncating makes a repeated key point to its latest request.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
            Lancar<EznNFSeException>(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
        f.write(texto.toUtf8());
    }
}

QString TznSOAPItem::Envelopar(TznCustomNFSe& componente, const QString& requisicao)
{
    return componente.Envelopar(requisicao, RetornaVersaoSoap());
}

QString TznSOAPItem::ObterIdentificadorEnvio(const QString&)
{
    return {};
}

QString TznSOAPItem::TratarRetorno(TznCustomNFSe&, const QString& resposta)
{
    return resposta;
}

QString TznSOAPItem::ExtrairConteudoRetorno(const QString& texto)
{
    return ExtrairConteudoEscapado(texto);
}

QString TznSOAPItem::FormatarComTemplate(TznCustomNFSe& componente, const QString& xml,
                                         const QString& arquivoTemplate)
{
    // MontarXMLEnvio has already escaped what it gives Envelopar, so calling this from there
    // encodes twice unless EscaparXmlEnvio is overridden.
    const QString x = componente.ConfiguracoesWebService.EscaparXml ? TznCustomNFSe::CodificarXml(xml) : xml;
    return componente.FormatarTemplate(arquivoTemplate, {x});
}
