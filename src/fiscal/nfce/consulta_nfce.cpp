#include "fiscal/nfce/consulta_nfce.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfce/acoes_nfce.h"
#include "fiscal/nfce/contexto_nfce.h"
#include "fiscal/nfce/danfe_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/clock.h"
#include "platform/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The key of a row that lost it, from its XML: the chNFe element, else the note's Id.
QString ChaveDoXmlNFCe(const QString& xml)
{
    QString chave = ExtrairEntreTags(xml, "<chNFe>", "</chNFe>").trimmed();
    if (chave.isEmpty()) {
        static const QRegularExpression id(QStringLiteral("id=\"nfe([^\"]*)\""));
        chave = id.match(xml.toLower()).captured(1).trimmed();
    }
    return chave;
}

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

    ApagarXmlsPasta(orientada ? "nfe/autotemp" : "nfe");
    CarregarXmlNFCe(linha.Xml);
    componente.Configuracoes().Geral().setModeloDF(nfe::moNFCe);
    componente.Configuracoes().Geral().VersaoDF = nfe::ve400;

    TNFeConsulta& consulta = componente.WebServices().Consulta;
    bool digestRecuperado = false;
    try {
        componente.Consultar();
        r.Resposta = consulta.RespostaXml;
    } catch (const std::exception& e) {
        r.Resposta = consulta.RespostaXml;
        const QString erro = TextoErroNFCe(e);
        if (erro.toLower().contains("digestvalue") && componente.NotasFiscais.Count() > 0) {
            // The stored XML's signature differs from what SEFAZ holds (a row rewritten, a send
            // lost halfway): the note takes SEFAZ's protocol and digest, and is asked again.
            if (avisar && !orientada)
                MostrarMensagem(
                    NomeUsuario +
                        ", o digestvalue do xml está incorreto, isto ocorre por causa de diferença na "
                        "estrutura "
                        "do xml usado para a consulta com o que está na sefaz, que pode ter sido causada "
                        "pela "
                        "exclusão do danfe no banco de dados ou falha na comunicação no momento do envio!"
                        "O sistema tentará recuperar os dados, após isto o sistema deve ser fechado e "
                        "reaberto!",
                    "Atenção", "OK");
            NotaFiscal& nota = componente.NotasFiscais[0];
            nota.NFe.procNFe.nProt = consulta.Protocolo.toStdString();
            nota.NFe.Signature.DigestValue = consulta.procNFe().digVal.toStdString();
            digestRecuperado = true;
            Clock::pause(1000);
            try {
                componente.Consultar();
                r.Resposta = consulta.RespostaXml;
            } catch (const std::exception& e2) {
                r.Resposta = consulta.RespostaXml;
                if (!orientada)
                    MostrarMensagem(NomeUsuario + ", erro na rotina: " + TextoErroNFCe(e2), "Atenção", "OK",
                                    {.cor = Vermelho});
            }
        }
    }

    r.Situacao = SituacaoAutorizacaoNFCe(r.Resposta, avisar && !orientada);
    r.Resposta = XmlIndentadoNFCe(r.Resposta);
    if (r.Situacao == "0" || componente.NotasFiscais.Count() == 0)
        return r;

    // The note now carries its protocol: the movement, the row and the backup copy follow it. A
    // note whose digest was taken from SEFAZ is written again from the model, which holds it.
    NotaFiscal& nota = componente.NotasFiscais[0];
    if (digestRecuperado)
        nota.GerarXML();
    const QString xml = nota.XMLDaNota();
    RunInTransaction(rede, [&] {
        rede.execute("update " + alvo.Tabela + " set emissao=" + AgoraSqlNFCe() + ",tiponota='E'" +
                     alvo.OndeMovimento + " and (emissao is null or emissao='')");
        rede.execute("update danfe set xmlx=" + ColocarAspas(xml) + ",autorizacao=" +
                     ColocarAspas(r.Situacao) + " where recno=" + ColocarAspas(linha.Recno));
    });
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
        if (avisar)
            MostrarMensagem(status.xMotivo, "Atenção", "OK");
    } catch (const std::exception& e) {
        // The old advice to lower the machine's TLS settings is not given: the component speaks
        // TLS 1.2 or later and a secure-channel failure is the certificate's or the network's.
        MostrarMensagem(NomeUsuario + ", erro ao consultar: " + TextoErroNFCe(e), "Atenção", "OK");
    }
    r.Resposta = XmlIndentadoNFCe(status.RespostaXml);
    return r;
}

ResultadoConsultaNFCe ConsultarNFCe(const QString& empresa, const QString& numero, const QString& tabela,
                                    bool avisar, bool orientada)
{
    const auto linha = LerDanfeNFCe(empresa, numero);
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
