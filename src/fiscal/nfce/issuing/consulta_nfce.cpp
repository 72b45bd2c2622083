#include "fiscal/nfce/issuing/consulta_nfce.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The row of the movement whose note is consulted, and where the movement's own row is.
struct AlvoConsultaNFCe
{
    LinhaDanfeNFCe Linha;
    QString Tabela;        // "venda" or "os"
    QString OndeMovimento; // " where ..." of the movement's header
};

ResultadoConsultaNFCe ConsultarLinhaNFCe(AlvoConsultaNFCe alvo, bool avisar, bool orientada)
{
    ResultadoConsultaNFCe r;
    r.Situacao = QStringLiteral("0");
    Connection& rede = QvDbGlobal().Rede;
    LinhaDanfeNFCe& linha = alvo.Linha;
    TZEDiNFe& componente = ComponenteNFCe();

    // A row with its XML but no key gets the key back before anything is asked.
    if (!linha.Xml.trimmed().isEmpty() && linha.Chave.trimmed().isEmpty()) {
        const QString chave = ChaveDoXmlNFCe(linha.Xml);
        if (!chave.isEmpty()) {
            linha.Chave = chave + "-nfe";
            rede.execute("update danfe set danfe=" + ColocarAspas(linha.Chave) +
                         " where recno=" + ColocarAspas(linha.Recno));
            r.ChaveReparada = true;
        }
    }

    // Without a stored note there is nothing to ask SEFAZ about.
    if (linha.Xml.trimmed().isEmpty())
        return r;
    ApagarXmlsPasta(orientada ? "nfe/autotemp" : "nfe");
    CarregarXmlNFCe(linha.Xml);
    componente.Configuracoes().Geral().setModeloDF(nfe::moNFCe);
    componente.Configuracoes().Geral().VersaoDF = nfe::ve400;

    TNFeConsulta& consulta = componente.WebServices().Consulta;
    // SEFAZ's last reply is kept as temp.xml whatever it says (beside the program when someone is
    // there, in nfe/autotemp when unattended), so the file never shows an older note's reply.
    try {
        componente.Consultar();
        r.Resposta = consulta.RespostaXml;
        SalvarXmlTemporario({r.Resposta}, !orientada);
    } catch (const std::exception& e) {
        r.Resposta = consulta.RespostaXml;
        SalvarXmlTemporario({r.Resposta}, !orientada);
        const QString erro = TextoErroNFCe(e);
        GravarLog("NFCe Consulta - ERRO", "Erro ao consultar nota com a seguinte chave [" +
                                              SomenteNumeros(linha.Chave) + "] erro: " + erro);
        if (erro.toLower().contains("digestvalue")) {
            // SEFAZ holds this key with another digest: the stored note is not the one it
            // authorised. The stored XML stays as it was signed (putting SEFAZ's digest into it
            // would break its signature) and the row stays as it is, for someone to look at.
            r.DigestDivergente = true;
            GravarLog("NFCe Consulta - digestvalue",
                      "o digestvalue do xml guardado [" + SomenteNumeros(linha.Chave) +
                          "] difere do autorizado na SEFAZ; o xml não foi alterado. Deverá ser verificado o "
                          "fato consultando a nota diretamente no site da SEFAZ. Erro: " +
                          erro);
            if (!orientada)
                MostrarMensagem(NomeUsuario +
                                    ", o digestvalue do xml está incorreto, isto ocorre por causa de diferença na "
                                    "estrutura do xml usado para a consulta com o que está na sefaz, que pode ter "
                                    "sido causada pela exclusão do danfe no banco de dados ou falha na comunicação "
                                    "no momento do envio! O xml guardado não foi alterado; verifique a nota no "
                                    "site da SEFAZ.",
                                "Atenção", "OK", {.cor = Vermelho});
            r.Resposta = XmlIndentadoNFCe(r.Resposta);
            return r;
        }
    }

    r.Situacao = SituacaoAutorizacaoNFCe(r.Resposta, avisar && !orientada);
    r.Resposta = XmlIndentadoNFCe(r.Resposta);
    if (r.Situacao == "0" || componente.NotasFiscais.Count() == 0)
        return r;

    // The note now carries its protocol: the movement, the row and the backup copy follow it. A
    // note whose digest was taken from SEFAZ is written again from the model, which holds it.
    NotaFiscal& nota = componente.NotasFiscais[0];
    const QString xml = nota.XMLDaNota();
    const bool gravada = RunInTransaction(rede, [&] {
        // The answer is written only over the row as it was read: another workstation may have
        // cancelled the note, or recorded its own outcome, while SEFAZ was being asked, and what
        // it wrote is newer than this answer.
        const ResultSet atual = rede.query(
            "select numero,autorizacao from danfe where recno=" + ColocarAspas(linha.Recno) + " for update");
        if (atual.rows.empty() || atual.rows[0][0].value_or(QString()) != linha.Numero ||
            atual.rows[0][1].value_or(QString()) != linha.Autorizacao) {
            r.Situacao = atual.rows.empty() ? QStringLiteral("0") : atual.rows[0][1].value_or(QString());
            return false;
        }
        rede.execute("update " + alvo.Tabela + " set emissao=" + AgoraSqlNFCe() + ",tiponota='E'" +
                     alvo.OndeMovimento + " and (emissao is null or emissao='')");
        rede.execute("update danfe set xmlx=" + ColocarAspas(xml) + ",autorizacao=" +
                     ColocarAspas(r.Situacao) + " where recno=" + ColocarAspas(linha.Recno));
        return true;
    });
    if (gravada)
        GravarBackupNFCe(linha.Chave, xml);
    return r;
}

} // namespace

ResultadoStatusNFCe StatusServicoNFCe(bool avisar)
{
    ResultadoStatusNFCe r;
    TNFeStatusServico& status = ComponenteNFCe().WebServices().StatusServico;
    try {
        status.Executar();
        r.EmServico = status.cStat == 107;
        // The service's message: its reason with the authority's observation under it.
        if (avisar)
            MostrarMensagem(status.Mensagem, "Atenção", "OK");
    } catch (const std::exception& e) {
        // A secure channel that never completed is told as a failure of the query; the old
        // advice to lower the machine's TLS settings is not given: the component speaks TLS 1.2
        // or later and such a failure is the certificate's or the network's. Anything else is
        // its own message.
        const QString erro = TextoErroNFCe(e);
        if (FalhaCanalSeguroNFe(erro))
            MostrarMensagem(NomeUsuario + ", erro ao consultar: " + erro, "ERRO", "OK", {.cor = Vermelho});
        else
            MostrarMensagem(erro, "Atenção", "OK");
    }
    r.Resposta = XmlIndentadoNFCe(status.RespostaXml);
    return r;
}

ResultadoConsultaNFCe ConsultarNFCe(const QString& empresa, const QString& numero, const QString& tabela,
                                    bool avisar, bool orientada, const QString& recno)
{
    const auto linha = LerDanfeEscolhidaNFCe(empresa, numero, recno);
    if (!linha || (tabela != "venda" && tabela != "os")) {
        ResultadoConsultaNFCe r;
        r.Situacao = QStringLiteral("0");
        return r;
    }
    return ConsultarLinhaNFCe(
        {*linha, tabela, " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero)},
        avisar, orientada);
}

ResultadoConsultaNFCe RepararNFCe(const QString& recno, const QString& tabela, bool orientada)
{
    ResultadoConsultaNFCe r;
    r.Situacao = QStringLiteral("0");
    // The table is the caller's word: only the two movement headers.
    if (tabela != "venda" && tabela != "os")
        return r;
    Connection& rede = QvDbGlobal().Rede;
    const ResultSet mov =
        rede.query("select empresa,numero from " + tabela + " where recno=" + ColocarAspas(recno));
    if (mov.rows.empty())
        return r;
    const QString empresa = mov.rows[0][0].value_or(QString());
    const QString numero = mov.rows[0][1].value_or(QString());
    const auto linha = LerDanfeNFCe(empresa, numero);
    if (!linha)
        return r;
    return ConsultarLinhaNFCe({*linha, tabela, " where recno=" + ColocarAspas(recno)}, false, orientada);
}
