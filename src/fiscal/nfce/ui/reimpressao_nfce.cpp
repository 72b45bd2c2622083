/*
 * Reprints, e-mails and exports notes already stored in the database, working from the XML text in
 * the row. Each operation reads the row first and turns away one without the data it needs.
 * Reprinting and mailing an NFC-e load the XML into the shared component, replacing whatever notes
 * it held, while a reprint given its own component uses that one. A reprint also changes the
 * linked receipt's protocol and cancelled mark for the length of one print, then puts the old
 * values back. Mailing and exporting write files named after the access key.
 */
#include "fiscal/nfce/ui/reimpressao_nfce.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "printing/ui/envio_email.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

QString NomeArquivoNFCe(const LinhaDanfeNFCe& linha)
{
    return NomeArquivoChaveNFCe(linha.Chave);
}

// The DPEC registration's moment as the receipt prints a date-time; a text read as neither the
// server's form nor the screen's is printed as stored.
QString DataHoraDpecImpressa(const QString& texto)
{
    const QString t = texto.trimmed();
    // The patterns are tried in order and must match the whole text. "2024-03-05" fails the two
    // with a time, matches the third and prints as "05/03/2024 00:00:00". Patterns without an H
    // are read as a plain date and given midnight.
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd",
                                "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QString f = QString::fromLatin1(formato);
        const QDateTime lido =
            f.contains('H') ? QDateTime::fromString(t, f) : QDateTime(QDate::fromString(t, f), QTime(0, 0));
        if (lido.isValid())
            return lido.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return t;
}

// Empties the shared component before loading, so that index 0 and a print of the whole list refer
// to this note alone.
void CarregarNotaDaLinha(const LinhaDanfeNFCe& linha)
{
    TZEDiNFe& componente = ComponenteNFCe();
    componente.NotasFiscais.Clear();
    CarregarXmlNFCe(linha.Xml);
}

} // namespace

int ReimprimirNFCe(const QString& empresa, const QString& numero, TZEDiNFe* componente, const QString& tipo,
                   const QString& recno)
{
    // The NF-e form tells the refusal in red and asks in yellow.
    const bool nfe = tipo == QLatin1String("NFE");
    const auto linha = LerDanfeEscolhidaNFCe(empresa, numero, recno, nullptr, tipo);
    // Refused before any component is touched: a movement without stored XML or key leaves the
    // loaded notes as they were.
    if (!linha || linha->Xml.trimmed().isEmpty() || linha->Chave.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", para imprimir envie a Nota Fiscal.", "Atenção", "OK",
                        nfe ? OpcoesMensagem{.cor = Vermelho} : OpcoesMensagem{});
        return 0;
    }
    if (componente) {
        componente->NotasFiscais.Clear();
        componente->NotasFiscais.LoadFromString(linha->Xml);
    } else {
        CarregarNotaDaLinha(*linha);
    }
    TZEDiDFeDANFeReport* recibo = (componente ? *componente : ComponenteNFCe()).DANFE();
    // The receipt object outlives this call and may be shared, so its protocol is saved here and
    // put back at the end. Otherwise the next note printed would carry this one's DPEC
    // registration.
    const QString protocolo = recibo ? recibo->Protocolo : QString();
    if (recibo && !linha->RegistroDpec.trimmed().isEmpty() && !linha->DataHoraDpec.trimmed().isEmpty())
        recibo->Protocolo = linha->RegistroDpec.trimmed() + " " + DataHoraDpecImpressa(linha->DataHoraDpec);
    // Stays 0 when the user does not answer yes, when the print fails, or when the given component
    // has no receipt linked.
    int impressos = 0;
    if (QStringLiteral("Autorizado,Cancelada,FSDA,DPEC").split(',').contains(linha->Autorizacao) ||
        MostrarMensagem(
            NomeUsuario + ", o danfe selecionando possivelmente está sem autorização, deseja realmente "
                          "imprimir ?",
            "Responda-me", "?", nfe ? OpcoesMensagem{.cor = Amarelo} : OpcoesMensagem{}) == "SIM") {
        // The stored XML of a cancelled note is its authorised one: the receipt says it is cancelled.
        const bool cancelada = linha->Autorizacao == DanfeCancelada;
        if (!componente) {
            impressos = ImprimirReciboNFCe(1, true, cancelada);
        } else if (recibo) {
            // Imprimir takes no cancelled argument, so the state travels through the receipt's
            // flag. A flag that was already on stays on, even for a note whose row is not
            // cancelled.
            const bool canceladaAntes = recibo->Cancelada;
            recibo->Cancelada = canceladaAntes || cancelada;
            try {
                componente->NotasFiscais.Imprimir();
                // Reached only when Imprimir did not throw, so a failed print is told to the user
                // and counted as 0.
                impressos = 1;
            } catch (const std::exception& e) {
                MostrarMensagem(NomeUsuario + ", não foi possível imprimir: " + TextoErroNFCe(e), "Atenção",
                                "OK", {.cor = Vermelho});
            }
            // Placed after the catch so that a failed print restores the flag as well.
            recibo->Cancelada = canceladaAntes;
        }
    }
    if (recibo)
        recibo->Protocolo = protocolo;
    return impressos;
}

std::optional<ContaEmail> ContaEmailNFCe()
{
    ContaEmail conta = LerContaEmail();
    // An empty port is an account not filled in; a port of blanks is one, and goes on port 25.
    const bool semPorta =
        PrimeiroCampoSql("select emailporta from configgeral limit 0,1", &QvDbGlobal().Rede).isEmpty();
    // The raw column decides between the two cases that both show an empty conta.porta: with
    // semPorta false the port becomes 25, with semPorta true it stays empty and the account is
    // refused below.
    if (!semPorta && conta.porta.isEmpty())
        conta.porta = QStringLiteral("25");
    if (conta.conta.isEmpty() || conta.senha.isEmpty() || conta.servidor.isEmpty() || semPorta ||
        conta.protocolo.isEmpty())
        return std::nullopt;
    return conta;
}

bool EnviarEmailNFCe(const QString& empresa, const QString& numero, const DestinatarioEmailNFCe& destinatario,
                     const QString& tipoLinha, const QStringList& outrosAnexos, const QString& recno,
                     bool orientada)
{
    // The NF-e form tells its refusals and a failed mail in red.
    const OpcoesMensagem recusa =
        tipoLinha == QLatin1String("NFE") ? OpcoesMensagem{.cor = Vermelho} : OpcoesMensagem{};
    // The three refusals (no address, no stored note, incomplete account) come before any folder
    // is cleared or file written, so a refused call leaves the disk alone.
    if (destinatario.Email.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", o e-mail do destinatário não está configurado. ", "Atenção", "OK",
                        recusa);
        return false;
    }
    const auto linha = LerDanfeEscolhidaNFCe(empresa, numero, recno, nullptr, tipoLinha);
    if (!linha || linha->Xml.trimmed().isEmpty() || linha->Chave.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", primeiro envie a NFe.", "Atenção", "OK", recusa);
        return false;
    }
    const std::optional<ContaEmail> conta = ContaEmailNFCe();
    if (!conta) {
        MostrarMensagem(NomeUsuario + ", preencha os dados de E-mail na configuração geral do sistema.",
                        "Atenção", "OK", recusa);
        return false;
    }
    // Must run before the attachment is written, because that file also goes into nfe and a later
    // clearing could take it away.
    ApagarXmlsPasta(orientada ? "nfe/autotemp" : "nfe");
    QString tipo, link;
    if (tipoLinha == QLatin1String("NFE")) {
        // The NF-e is checked on the national portal.
        tipo = QStringLiteral("Nota Fiscal Eletrônica");
        link = QStringLiteral("https://www.nfe.fazenda.gov.br/portal");
    } else {
        CarregarNotaDaLinha(*linha);
        TZEDiNFe& componente = ComponenteNFCe();
        // The count is tested before index 0 is read, as loading may leave the list empty. The
        // QR-code address is built from the loaded document, which is why the note goes through
        // the component here and not for an NF-e.
        if (componente.NotasFiscais.Count() > 0 && componente.NotasFiscais[0].NFe.Ide.mod == 65) {
            tipo = QStringLiteral("Nota Fiscal de Consumidor Eletrônica");
            link = componente.GetURLQRCode(componente.NotasFiscais[0].NFe);
        }
    }
    // The attachment stays on disk while the message is sent.
    QDir().mkpath(CaminhoSistema("nfe"));
    const QString anexo = CaminhoSistema("nfe/") + NomeArquivoNFCe(*linha);
    // A cancelled note goes with its cancellation, as the export writes it: its authorised XML alone
    // would read as a valid note to whoever receives it.
    GravarArquivoPrivadoNFCe(anexo,
                             linha->XmlCancelado.trimmed().isEmpty() ? linha->Xml : linha->XmlCancelado);
    // The body takes series, number, key and protocol from the note's own XML, even when the
    // attached file is the cancellation's.
    const QString xml = linha->Xml;
    // The closing sentence names the system that sent the note and its maker.
    const QString fecho =
        tipoLinha == QLatin1String("NFE")
            ? QStringLiteral(
                  "Este e-mail foi enviado pelo Sistema de Nota Fiscal Eletrônica (NF-e) da Nivaro.")
            : QStringLiteral("Mensagem enviada pelo sistema de gestão Zefra, emissor de documentos fiscais "
                             "eletrônicos.");
    // The recipient's name and document are free text, so they are escaped: a company name with an
    // ampersand or an angle bracket would otherwise disturb the HTML.
    const QString corpo =
        "<html><body><p>Esta mensagem refere-se a " + tipo.toHtmlEscaped() + " de serie/número [" +
        ExtrairEntreTags(xml, "<serie>", "</serie>") + "/" + ExtrairEntreTags(xml, "<nNF>", "</nNF>") +
        "] emitida para:</p><p>Razão Social: " + destinatario.RazaoSocial.toHtmlEscaped() +
        "</p><p>CNPJ: " + destinatario.Cnpj.toHtmlEscaped() +
        "</p><br><p>Para verificar a autorização da SEFAZ referente à nota acima "
        "mencionada, acesse o sitio <a "
        "href=\"" +
        link.toHtmlEscaped() + "\">" + link.toHtmlEscaped() + "</a></p><br><p>Chave de acesso: [" +
        ExtrairEntreTags(xml, "<chNFe>", "</chNFe>") + "]</p><p>Protocolo: [" +
        ExtrairEntreTags(xml, "<nProt>", "</nProt>") + "]</p><br><p>" + fecho + "</p></body></html>";
    QStringList anexos{anexo};
    // An extra file that does not exist is skipped without a word and the message still goes, with
    // the note's XML as first attachment.
    for (const QString& outro : outrosAnexos)
        if (!outro.isEmpty() && QFile::exists(outro))
            anexos << outro;
    QString falha;
    const bool enviado =
        EnviarEmail({}, tipo, destinatario.Email, {}, tipo, *conta, {}, {}, anexos, {corpo}, &falha);
    // The temporary XML is removed whether or not the mail went out. The caller's extra files are
    // left in place.
    QFile::remove(anexo);
    if (enviado)
        MostrarMensagem(NomeUsuario + ", e-mail enviado com sucesso!", "Atenção", "OK", {.cor = Verde});
    else if (!falha.isEmpty()) // the server's refusal (a refusal before it was told by the sender)
        MostrarMensagem(NomeUsuario + ", envio do e-mail falhou! " + falha, "Atenção", "OK", recusa);
    return enviado;
}

QString PastaExportacaoXmlNFCe()
{
    // A setting made only of blanks counts as not set and gives the default folder.
    const QString pasta = Settings().text("PastaXmlContabilidade").trimmed();
    return pasta.isEmpty() ? CaminhoSistema("xml/contabilidade") : pasta;
}

int ExportarXmlNFCe(const QStringList& recnos, const QString& tipo, const MensagensExportacaoXml& textos)
{
    if (recnos.isEmpty()) {
        MostrarMensagem(NomeUsuario + textos.SemNotas, "Atenção", "?", {.cor = textos.CorSemNotas});
        return -1;
    }
    if (MostrarMensagem(NomeUsuario + ", deseja gerar XML de [" + QString::number(recnos.size()) +
                            "] registro(s) selecionado(s) ? ?",
                        "Responda-me", "?", {.cor = textos.CorPergunta}) != "SIM")
        return -1;
    const QString pasta = PastaExportacaoXmlNFCe();
    QDir().mkpath(pasta);
    int gravados = 0;
    // Rows are read again one at a time by recno. One that is gone, has no number or yields no
    // file name is skipped and not counted: five chosen with one lacking its number give 4.
    for (const QString& recno : recnos) {
        const auto linha = LerDanfeNFCePorRecno(recno, nullptr, tipo);
        if (!linha || linha->NotaFiscal.trimmed().isEmpty() || NomeArquivoNFCe(*linha).isEmpty())
            continue;
        // One file per note: the cancellation's XML takes the place of the authorised one instead
        // of being written beside it.
        const QString texto = linha->XmlCancelado.trimmed().isEmpty() ? linha->Xml : linha->XmlCancelado;
        // The first failed write ends the export. Files already written stay, and their number is
        // returned: a failure on the third of five returns 2, without the success message.
        if (!GravarArquivoPrivadoNFCe(QDir(pasta).filePath(NomeArquivoNFCe(*linha)), texto)) {
            MostrarMensagem(NomeUsuario + ", não foi possível gravar o arquivo " + NomeArquivoNFCe(*linha) +
                                " em " + pasta,
                            "Atenção", "OK", {.cor = Vermelho});
            return gravados;
        }
        ++gravados;
    }
    MostrarMensagem(NomeUsuario + ", Arquivo XML gerado na pasta " + pasta, "Sucesso", "OK", {.cor = Verde});
    return gravados;
}
