#include "envio_nfe_fixture.h"

#include "boleto/receivables/janelas_boleto.h"
#include "core/config/settings_files.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The movement's contingency fields for a form other than the normal one.
void Contingencia(EmissaoNFe& e, TpcnTipoEmissao forma)
{
    e.Documento.Partes.FormaEmissaoNFCe = forma;
    e.Documento.Partes.MotivoContingencia = "Problemas técnicos com a Sefaz";
    e.Documento.Partes.DataHoraContingencia =
        QDateTime::currentDateTime().addSecs(-600).toString("dd/MM/yyyy hh:mm:ss");
}

} // namespace

TEST_F(EnvioNfeTest, ScanEmOperacaoEnviaANotaNaSerieDeContingencia)
{
    EmissaoNFe& e = carregar(VendaA);
    Contingencia(e, teSCAN);
    // A series outside 900-999 stops before anything is asked or numbered.
    ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Parado);
    EXPECT_TRUE(
        mensagens->saw("A serie da Nfe para modo Scan deve ser preenchida com valor entre 900 e 999!"));
    EXPECT_EQ(contadorNFe(), "40");

    db->exec("update venda set serie='900'");
    mensagens->answer("SIM"); // the contingency's confirmation
    r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    EXPECT_EQ(nfe("autorizacao"), DanfeAutorizado);
    const QStringList enviadas = notasEnviadas();
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_TRUE(enviadas[0].contains("<serie>900</serie>"));
    EXPECT_TRUE(enviadas[0].contains("<tpEmis>3</tpEmis>"));
    EXPECT_TRUE(enviadas[0].contains("<xJust>")) << enviadas[0].toStdString();
    EXPECT_TRUE(enviadas[0].contains("<dhCont>"));
    EXPECT_TRUE(mensagens->saw("Envio de NFe em modo SCAN"));
    // The first run stopped after the status; the second asked SCAN's own too.
    EXPECT_EQ(raizesRecebidas().count("consStatServ"), 3);
}

// The volumes' quantity and weights the carrier page holds (typed there after the movement was
// loaded) are the sent note's: preparing the component for the send leaves this machine's
// transport row as it is, never the items' sums in their place.
TEST_F(EnvioNfeTest, VolumesDoTransporteDigitadosVaoParaANota)
{
    db->exec("update dadosnfa0 set TransQtde='7',TransPesoBruto='12.5',TransPesoLiquido='11.25'");
    EmissaoNFe& e = carregar(VendaA);
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    EXPECT_EQ(value("select concat(TransQtde,'|',TransPesoBruto,'|',TransPesoLiquido) from dadosnfa0"),
              "7|12.5|11.25");
    const QStringList enviadas = notasEnviadas();
    ASSERT_EQ(enviadas.size(), 1);
    const QString volume = ExtrairEntreTags(enviadas[0], "<vol>", "</vol>");
    EXPECT_TRUE(volume.contains("<qVol>7</qVol>")) << volume.toStdString();
    EXPECT_TRUE(volume.contains("<pesoL>11.250</pesoL>")) << volume.toStdString();
    EXPECT_TRUE(volume.contains("<pesoB>12.500</pesoB>")) << volume.toStdString();
}

// SCAN out of operation (113, 114) stops a preview as it stops a send: SCAN's own status is asked,
// its reason told, and nothing is numbered, previewed or sent.
TEST_F(EnvioNfeTest, ScanForaDeOperacaoParaPreviaEEnvio)
{
    for (const bool previa : {true, false}) {
        for (const int cStat : {113, 114}) {
            SCOPED_TRACE(QString("%1 %2").arg(previa ? "prévia" : "envio").arg(cStat).toStdString());
            db->exec("delete from venda");
            db->exec("delete from vendadet");
            db->exec("delete from recpag");
            QFile::remove(PastaSistema + "/xml_Previa.xml");
            EmissaoNFe& e = carregar(VendaA);
            Contingencia(e, teSCAN);
            db->exec("update venda set serie='900'");
            // The service's status in normal form, then SCAN's own. The stand-in counts the requests
            // of each sequence for its whole life: every case gets a sequence of its own.
            QJsonArray sequencia{107, cStat};
            if (!previa)
                sequencia.append(cStat);
            autoridade.Roteirizar({{"consStatServ", QJsonObject{{"sequencia", sequencia}}}});
            mensagens->shown.clear();
            PedidoEnvioNFe p = pedido();
            p.Previa = previa;
            const ResultadoEnvioNFe r = EnviarNFe(e, p);
            EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Parado);
            bool dito = false;
            for (const MessageRequest& m : mensagens->shown)
                dito = dito ||
                       (m.title == "Modo SCAN" &&
                        m.text.contains(cStat == 113 ? "Servico SVC em operacao" : "SVC-AN desabilitado"));
            EXPECT_TRUE(dito);
            EXPECT_FALSE(QFile::exists(PastaSistema + "/xml_Previa.xml"));
            EXPECT_EQ(contadorNFe(), "40");
            EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);
        }
    }
}

// A return note marks its movement as the referenced note once it was sent; issued on the
// security form it is not sent yet, and the movement keeps its own plate.
TEST_F(EnvioNfeTest, DevolucaoMarcaOMovimentoSoQuandoEnviada)
{
    GravarLog("NFE", "início"); // the month's log table made
    for (const bool fsda : {false, true}) {
        SCOPED_TRACE(fsda ? "FS-DA" : "enviada");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("delete from danfe");
        EmissaoNFe& e = carregar(VendaA);
        db->exec("update venda set placa='ABC1234'");
        e.Finalidade = FinalidadeNFe::Devolucao;
        if (fsda) {
            Contingencia(e, teFSDA);
            mensagens->answer("SIM"); // the contingency's confirmation
        }
        const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
        ASSERT_EQ(r.Desfecho, fsda ? DesfechoEnvioNFe::Contingencia : DesfechoEnvioNFe::Registrada)
            << r.Erro.toStdString();
        EXPECT_EQ(value("select placa from venda"),
                  fsda ? QString("ABC1234") : "Nota Referênciada " + nfe("notafiscal").right(6));
    }
}

TEST_F(EnvioNfeTest, TransferenciaGravaANotaNaEntradaDaEmpresaQueRecebe)
{
    const QString saida = QStringLiteral("SI-00000001/a0");
    EmissaoNFe& e = carregar(saida);
    db->exec("insert into venda (empresa,numero,cliente,modelo,serie,data) values "
             "('FILIAL','EI-00000005/a0','LOJA','','',curdate()),('LOJA','EI-00000005/"
             "a0','LOJA','','',curdate())");
    db->exec(
        "update venda set placa='EI-00000005/a0',observacao='Transferência [FILIAL-EI-00000005/a0]' where "
        "numero='" +
        saida + "'");
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    const QString chave = SomenteNumeros(nfe("danfe", saida));
    EXPECT_EQ(
        value("select concat(nf,'|',serie,'|',modelo,'|',danfe,'|',emissao is not null) from venda where "
              "empresa='FILIAL' and numero='EI-00000005/a0'"),
        "000041|1|55|" + chave + "|1");
    // The entry of the same number in another company is not the transfer's.
    EXPECT_EQ(value("select concat(ifnull(nf,''),'|',ifnull(danfe,'')) from venda where empresa='LOJA' and "
                    "numero='EI-00000005/a0'"),
              "|");
}

TEST_F(EnvioNfeTest, CfopDeDevolucaoRecusadoPerguntaPelaFinalidade)
{
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"rejeitar", 225},
                                 {"motivo", "Rejeicao: 100245 CFOP de devolucao sem NF referenciada"}}}});
    EmissaoNFe& e = carregar(VendaA);
    mensagens->answer("SIM"); // "deseja que o sistema habilite a finalidade como Devolução?"
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Falhou);
    EXPECT_TRUE(
        mensagens->saw("Essa nota está com um CFOP de devolução, deseja que o sistema habilite a finalidade "
                       "como Devolução?"));
    EXPECT_TRUE(r.DevolucaoHabilitada);
    EXPECT_EQ(e.Finalidade, FinalidadeNFe::Devolucao);
    EXPECT_EQ(nfe("autorizacao"), DanfePendente);
}

TEST_F(EnvioNfeTest, DestinatarioIrregularExplicado)
{
    autoridade.Roteirizar(
        {{"enviNFe",
          QJsonObject{{"rejeitar", 233}, {"motivo", "Rejeicao: 100253 IE do destinatario denegada"}}}});
    EmissaoNFe& e = carregar(VendaA);
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Falhou);
    EXPECT_TRUE(
        mensagens->saw("São situações da inscrição estadual que ensejam a denegação de uso da NF-e:"));
    EXPECT_FALSE(r.DevolucaoHabilitada);
}

// A refusal that is neither a return CFOP nor an irregular recipient is told as SEFAZ worded it,
// alone; the row stays pending with the signed note.
TEST_F(EnvioNfeTest, RecusaComumMostradaComoVeio)
{
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"rejeitar", 225}, {"motivo", "Rejeicao: Falha no Schema XML da NFe"}}}});
    EmissaoNFe& e = carregar(VendaA);
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Falhou);
    ASSERT_TRUE(r.Erro.contains("Rejeicao: Falha no Schema XML da NFe")) << r.Erro.toStdString();
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_EQ(mensagens->last().text, r.Erro);
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_FALSE(mensagens->saw("erro ao tentar gerar"));
    EXPECT_EQ(nfe("autorizacao"), DanfePendente);
}

// The send attaches the boletos of the note's own receivables marked on this machine: the boleto
// routine meets an emptied work table (rows an earlier issue left there are another customer's)
// and the note's marks, never a mark of another customer's receivable; the session's marks and an
// empty work table are what it finds after.
TEST_F(EnvioNfeTest, AnexosDoEmailComANotaEnviadaEOsBoletosMarcados)
{
    EmissaoNFe& e = carregar(VendaA);
    const QString propria =
        value("select recno from recpag where empresa='LOJA' and documento like '" + VendaA + "%' limit 1");
    ASSERT_FALSE(propria.isEmpty());
    db->exec("insert into recpag (empresa,cliente,documento,tipo,valorprevisto) values "
             "('LOJA','MARIA','VN-00000900/a0-01','2',80)");
    const QString alheia = value("select max(recno) from recpag where cliente='MARIA'");
    // This machine's marks and boleto work table, where the scratch connection keeps them.
    Connection& rascunho = ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede);
    const QString marca = "marca" + CodigoMaquina, trabalho = "tempboleto" + CodigoMaquina;
    rascunho.execute("drop table if exists " + marca);
    rascunho.execute("create table " + marca + " (marca varchar(200))");
    rascunho.execute("insert into " + marca + " (marca) values (" + ColocarAspas(alheia) + "),(" +
                     ColocarAspas(propria) + ")");
    rascunho.execute("drop table if exists " + trabalho);
    rascunho.execute("create table " + trabalho + " (Documento varchar(20),Cliente varchar(60))");
    rascunho.execute("insert into " + trabalho + " values ('VN-00000900/a0-01','MARIA')");
    const auto noTrabalho = [&] {
        return rascunho.query("select count(*) from " + trabalho).rows[0][0].value_or(QString());
    };
    EstadoVariaveis().CbMarca = {"77"}; // what another screen keeps marked
    QString pdfPedido, deixados;
    QStringList marcasVistas;
    DefinirGerarBoletoZEDi([&](bool, bool, bool salvarPdf, const QString&, const QString& arquivo) {
        pdfPedido = salvarPdf ? arquivo : QString();
        deixados = noTrabalho();
        marcasVistas = EstadoVariaveis().CbMarca;
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF-1.4\n");
    });
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    DefinirGerarBoletoZEDi({});
    const QStringList anexos = EstadoVariaveis().MemoEmail;
    const QStringList marcasDepois = EstadoVariaveis().CbMarca;
    EstadoVariaveis().MemoEmail.clear();
    EstadoVariaveis().CbMarca.clear();
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    EXPECT_EQ(pdfPedido, CaminhoSistema("boletorel.pdf"));
    EXPECT_EQ(deixados, "0");
    EXPECT_EQ(marcasVistas, QStringList{propria});
    EXPECT_EQ(marcasDepois, QStringList{"77"});
    EXPECT_EQ(noTrabalho(), "0");
    EXPECT_EQ(anexos, QStringList({CaminhoSistema("xmlrel.xml"), CaminhoSistema("boletorel.pdf")}));
    EXPECT_EQ(r.Anexos, anexos);
    EXPECT_TRUE(LerArquivoTexto(CaminhoSistema("xmlrel.xml")).contains("<protNFe"));
    rascunho.execute("drop table if exists " + marca);
    rascunho.execute("drop table if exists " + trabalho);
}
