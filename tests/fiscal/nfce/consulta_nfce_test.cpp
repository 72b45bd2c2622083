// The service status, the consultation from the list and the repair of a recorded note, against
// the authority stand-in.
#include "acoes_nfce_fixture.h"

#include "fiscal/nfce/issuing/consulta_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "support/tcp_proxy.h"
#include "support/unidade_pendente.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

class ConsultaNfceTest : public AcoesNfceTest
{
protected:
    // The authorised note's row as a lost reply leaves it: pending, without its key, the sale
    // without emission date.
    QString notaPerdida()
    {
        vendaAutorizada();
        const QString chave = danfe("danfe");
        db->exec("update danfe set autorizacao='Pendente Autorização',danfe=''");
        db->exec("update venda set emissao=null,tiponota=''");
        QDir(PastaSistema + "/nfe/backup").removeRecursively();
        return chave;
    }
};

} // namespace

TEST_F(ConsultaNfceTest, StatusDoServico)
{
    const ResultadoStatusNFCe r = StatusServicoNFCe(true);
    EXPECT_TRUE(r.EmServico);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_EQ(mensagens->last().text, "Servico em Operacao\r\n");
    EXPECT_TRUE(r.Resposta.contains("\n  <cStat>107</cStat>")) << r.Resposta.toStdString();

    // The authority's observation goes under its reason.
    autoridade.Roteirizar({{"consStatServ", QJsonObject{{"xObs", "Janela de manutenção às 23h"}}}});
    mensagens->shown.clear();
    EXPECT_TRUE(StatusServicoNFCe(true).EmServico);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "Servico em Operacao\r\nJanela de manutenção às 23h");
    autoridade.Roteirizar({});

    // SEFAZ out of reach: its own error, as it is.
    autoridadeParada();
    mensagens->shown.clear();
    EXPECT_FALSE(StatusServicoNFCe(true).EmServico);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_FALSE(mensagens->last().text.isEmpty());
    EXPECT_FALSE(mensagens->saw("erro ao consultar")) << mensagens->last().text.toStdString();

    // A secure channel that never completes (the connection cut before the server's greeting)
    // is told as a failure of the query, under "ERRO", and never with the old advice to lower
    // the machine's TLS settings.
    TcpProxy corte(QUrl(autoridade.Base()).port());
    corte.cutAfterClientSpeaks(1000);
    autoridadeEm(QStringLiteral("https://127.0.0.1:%1").arg(corte.port()));
    mensagens->shown.clear();
    EXPECT_FALSE(StatusServicoNFCe(true).EmServico);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().title, "ERRO") << mensagens->last().text.toStdString();
    EXPECT_TRUE(mensagens->last().text.startsWith(NomeUsuario + ", erro ao consultar: "))
        << mensagens->last().text.toStdString();
    EXPECT_FALSE(mensagens->saw("SSL 2.0"));
}

TEST_F(ConsultaNfceTest, ConsultaReparaChaveERegistraAutorizacao)
{
    const QString chave = notaPerdida();
    // The send's reply file is gone: the query leaves its own reply there.
    QFile::remove(PastaSistema + "/temp.xml");
    const ResultadoConsultaNFCe r = ConsultarNFCe("LOJA", Venda1, "venda", true);
    EXPECT_TRUE(r.ChaveReparada);
    {
        QFile resposta(PastaSistema + "/temp.xml");
        ASSERT_TRUE(resposta.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(resposta.readAll());
        EXPECT_TRUE(texto.contains("retConsSitNFe")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(chave.left(44))) << texto.toStdString();
    }
    EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Resposta.toStdString();
    EXPECT_EQ(danfe("danfe"), chave);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    EXPECT_TRUE(danfe("convert(xmlx using utf8mb4)").contains("<protNFe"));
    EXPECT_EQ(value("select concat(tiponota,'|',emissao is not null) from venda"), "E|1");
    EXPECT_TRUE(QFile::exists(PastaSistema + "/nfe/backup/" + chave + ".xml"));

    // A movement already dated keeps its date.
    db->exec("update venda set emissao='2026-01-02 03:04:05'");
    ConsultarNFCe("LOJA", Venda1, "venda", true);
    EXPECT_EQ(value("select emissao from venda"), "2026-01-02 03:04:05");
}

TEST_F(ConsultaNfceTest, ReparoPeloMovimentoSemSefazSoRecuperaAChave)
{
    const QString chave = notaPerdida();
    autoridadeParada();
    const QString recno = value("select recno from venda");
    const ResultadoConsultaNFCe r = RepararNFCe(recno, "venda", true);
    EXPECT_EQ(r.Situacao, "0");
    // The key comes back from the XML even so; nothing else changes, and unattended no one is told.
    EXPECT_EQ(danfe("danfe"), chave);
    EXPECT_EQ(danfe("autorizacao"), DanfePendente);
    EXPECT_EQ(value("select ifnull(emissao,'-') from venda"), "-");
    EXPECT_EQ(mensagens->count(), 0);

    // With SEFAZ back the same repair records the authorisation; unattended, its reply is kept
    // in nfe/autotemp, the checkout's file left alone.
    autoridadeDeVolta();
    QFile::remove(PastaSistema + "/temp.xml");
    QFile::remove(PastaSistema + "/nfe/autotemp/temp.xml");
    EXPECT_EQ(RepararNFCe(recno, "venda", true).Situacao, DanfeAutorizado);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    {
        QFile resposta(PastaSistema + "/nfe/autotemp/temp.xml");
        ASSERT_TRUE(resposta.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(resposta.readAll()).contains("retConsSitNFe"));
        EXPECT_FALSE(QFile::exists(PastaSistema + "/temp.xml"));
    }
    // Only the two movement headers are ever named in the statements.
    EXPECT_EQ(RepararNFCe(recno, "venda where 1=1;", true).Situacao, "0");
    EXPECT_EQ(ConsultarNFCe("LOJA", Venda1, "venda;", false).Situacao, "0");
}

TEST_F(ConsultaNfceTest, DigestDiferenteDaSefazAvisadoSemMexerNoXmlGuardado)
{
    notaPerdida();
    // The stored note's digest no longer matches the one SEFAZ holds (the row rewritten).
    const QString xml = danfe("convert(xmlx using utf8mb4)");
    const QString digest = ExtrairEntreTags(xml, "<DigestValue>", "</DigestValue>");
    ASSERT_FALSE(digest.isEmpty());
    QString alterado = xml;
    alterado.replace("<DigestValue>" + digest + "</DigestValue>",
                     "<DigestValue>AAAA" + digest.mid(4) + "</DigestValue>");
    db->exec("update danfe set xmlx='" + QString(alterado).replace("'", "''") + "'");
    const ResultadoConsultaNFCe r = ConsultarNFCe("LOJA", Venda1, "venda", true);
    EXPECT_TRUE(r.DigestDivergente);
    EXPECT_EQ(r.Situacao, "0") << r.Resposta.toStdString();
    EXPECT_TRUE(mensagens->saw("o digestvalue do xml está incorreto"));
    EXPECT_EQ(raizesRecebidas().count("consSitNFe"), 1);
    // The stored note is left as it was signed: SEFAZ's digest is never written into it, and the
    // row keeps its state for someone to look at.
    EXPECT_EQ(danfe("convert(xmlx using utf8mb4)"), alterado);
    EXPECT_EQ(danfe("autorizacao"), DanfePendente);
}

// SEFAZ's answer to a consultation is older than what another workstation wrote while it was
// asked: the note it cancelled meanwhile (its unit open when the consultation begins, the row
// moved to the cancelled copy) stays cancelled, never "Autorizado" again.
TEST_F(ConsultaNfceTest, RespostaDaConsultaNaoSobrepoeCancelamentoDeOutraEstacao)
{
    vendaAutorizada();
    db->exec("update danfe set autorizacao='Pendente Autorização'");
    const QString cancelada = QStringLiteral("CV-00000099/a0");
    UnidadePendente outra(*db, {"update danfe set numero='" + cancelada +
                                    "',autorizacao='Cancelada' where numero='" + Venda1 + "'",
                                "update venda set numero='" + cancelada + "',tipo='C',placa='" + Venda1 +
                                    "' where numero='" + Venda1 + "'"});
    const ResultadoConsultaNFCe r = ConsultarNFCe("LOJA", Venda1, "venda", false, true);
    EXPECT_EQ(outra.terminar(), "");
    EXPECT_EQ(r.Situacao, DanfeCancelada);
    EXPECT_EQ(value("select concat(numero,'|',autorizacao) from danfe"), cancelada + "|" + DanfeCancelada);
    EXPECT_EQ(value("select concat(numero,'|',tipo) from venda"), cancelada + "|C");
}
