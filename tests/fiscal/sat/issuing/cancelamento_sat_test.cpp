// Cancelling a sale's CF-e on the SAT emulator: the 30-minute tolerance, the device's refusal,
// the environment of the company's settings, the reply kept before the movement is undone in one
// unit of work, and a service order's cancelled copy made from its own rows.
#include "sat_fixture.h"

#include "core/db/activity_log.h"
#include "core/services/janelas_registradas.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/sat/issuing/cancelamento_sat.h"
#include "fiscal/sat/issuing/emissao_sat.h"
#include "fiscal/sat/issuing/reimpressao_sat.h"
#include "fiscal/sat/support/emulador.h"
#include "support/unidade_pendente.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <memory>

namespace {

class CancelamentoSatTest : public SatTest
{
protected:
    void SetUp() override
    {
        SatTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"contador", "grademovimento", "serievn"});
        db->exec("insert into contador (anoatual,VendaCancelada,Venda,Os) values ('26',10,20,30)");
        emissao.ArquivoConfig = arquivoConfig();
    }
    // The sale issued on the device `minutos` ago.
    void emitida(const QString& numero, int minutos, const QString& tabela = QStringLiteral("venda"))
    {
        ASSERT_TRUE(emissao.EnviarVendaSat(tabela, "LOJA", numero));
        db->exec("update danfecfe set datahora=now() - interval " + QString::number(minutos) +
                 " minute where numero='" + numero + "'");
        mensagens->shown.clear();
    }
    QString ultimaChamada() { return emulador.UltimaChamada(); }
    TEmissaoSat emissao;
    EmuladorSat emulador;
};

} // namespace

TEST_F(CancelamentoSatTest, CancelaDentroDaToleranciaEDesfazUmaVez)
{
    venda("VN-1", 2);
    db->exec("insert into caixa (empresa,documento) values ('LOJA','VN-1-1')");
    db->exec("insert into grademovimento (empresa,numero) values ('LOJA','VN-1')");
    emitida("VN-1", 29);
    const ResultadoCancelamentoSat r = CancelarVendaSat(emissao, "LOJA", "VN-1");
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoSat::Cancelado);
    EXPECT_EQ(r.NumeroCancelado, "CV-00000011/a0");
    EXPECT_TRUE(ultimaChamada().startsWith("CancelarUltimaVenda")) << ultimaChamada().toStdString();
    // The row follows the cancelled document, the device's XML stored with it.
    EXPECT_EQ(count("select count(*) from danfecfe where numero='VN-1'"), 0);
    EXPECT_TRUE(value("select xmlcancelado from danfecfe where numero='" + r.NumeroCancelado + "'")
                    .contains("<CFeCanc"));
    EXPECT_FALSE(value("select DataHoraCancel from danfecfe").isEmpty());
    EXPECT_EQ(value("select concat(tipo,'|',placa) from venda where numero='" + r.NumeroCancelado + "'"),
              "C|VN-1");
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + r.NumeroCancelado + "' and tipo='C'"),
              2);
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    EXPECT_EQ(count("select count(*) from grademovimento"), 0);

    // Asked again under the old number: nothing is found, nothing is undone twice.
    const ResultadoCancelamentoSat segundo = CancelarVendaSat(emissao, "LOJA", "VN-1");
    EXPECT_EQ(segundo.Desfecho, DesfechoCancelamentoSat::NaoEncontrado);
    EXPECT_TRUE(mensagens->saw("não foi encontrado xml gerado e autorizado pelo SAT"));
    EXPECT_EQ(value("select VendaCancelada from contador"), "11");
}

// Cancelling the CF-e of a card-paid sale deletes its receivables, but the card stays charged:
// the operator is told which card and may open the TEF's administrative function at once.
TEST_F(CancelamentoSatTest, VendaPagaComCartaoPedeOEstornoNoTef)
{
    db->exec("update formapag set TefRedeCartao='VISA' where descricao='CARTAO DEBITO'");
    const auto abertos = std::make_shared<int>(0);
    RegistrarJanela("TTefNaoFiscal.ExecutarAdministrativoTef", [abertos] { ++*abertos; });
    struct Caso
    {
        const char* numero;
        const char* resposta;
        int abertos;
    };
    for (const Caso& c : {Caso{"VN-7", "NAO", 0}, Caso{"VN-8", "SIM", 1}}) {
        SCOPED_TRACE(c.numero);
        venda(c.numero, 2, {"DINHEIRO", "CARTAO DEBITO"});
        db->exec(
            QString("update recpag set numerodocumento='100042' where formapagamento='CARTAO DEBITO' and "
                    "documento like '%1%'")
                .arg(c.numero));
        emitida(c.numero, 5);
        mensagens->answer(c.resposta);
        ASSERT_EQ(CancelarVendaSat(emissao, "LOJA", c.numero).Desfecho, DesfechoCancelamentoSat::Cancelado);
        EXPECT_TRUE(mensagens->saw(QString("ANA, a venda [") + c.numero +
                                   "] foi paga com cartão e o cartão continua cobrado:\r\nCARTAO DEBITO NSU: "
                                   "100042 Valor: 10,00\r\nFaça o cancelamento da transação na função "
                                   "administrativa do TEF. Deseja abri-la agora?"));
        EXPECT_EQ(*abertos, c.abertos);
    }
    // A sale paid in cash alone asks nothing.
    venda("VN-9", 1);
    emitida("VN-9", 5);
    ASSERT_EQ(CancelarVendaSat(emissao, "LOJA", "VN-9").Desfecho, DesfechoCancelamentoSat::Cancelado);
    EXPECT_FALSE(mensagens->saw("[VN-9] foi paga com cartão"));
}

TEST_F(CancelamentoSatTest, ForaDaToleranciaOuRecusadoNadaMuda)
{
    venda("VN-1", 1);
    emitida("VN-1", 30);
    EXPECT_EQ(CancelarVendaSat(emissao, "LOJA", "VN-1").Desfecho, DesfechoCancelamentoSat::ForaDoPrazo);
    EXPECT_TRUE(mensagens->saw("ultrapassou a tolerância de 30min"));
    EXPECT_FALSE(ultimaChamada().startsWith("CancelarUltimaVenda"));

    // The device only cancels its last CF-e: an older one is refused and nothing changes.
    venda("VN-2", 1);
    emitida("VN-2", 0);
    db->exec("update danfecfe set datahora=now() where numero='VN-1'");
    EXPECT_EQ(CancelarVendaSat(emissao, "LOJA", "VN-1").Desfecho, DesfechoCancelamentoSat::Recusado);
    EXPECT_TRUE(mensagens->saw("não foi possível cancelar verifique!"));
    EXPECT_EQ(count("select count(*) from recpag where documento like 'VN-1%'"), 1);
    EXPECT_EQ(value("select ifnull(tipo,'') from venda where numero='VN-1'"), "");
    EXPECT_TRUE(value("select ifnull(xmlcancelado,'') from danfecfe where numero='VN-1'").isEmpty());
    EXPECT_EQ(value("select VendaCancelada from contador"), "10");
}

// The row is looked up in the environment of the company's settings, whatever the component
// held before.
TEST_F(CancelamentoSatTest, AmbienteDaConfiguracaoDaEmpresa)
{
    configurarSat(0);
    venda("VN-1", 1);
    emitida("VN-1", 1);
    EXPECT_EQ(value("select ambiente from danfecfe"), "Produção");
    TEmissaoSat nova;
    nova.ArquivoConfig = arquivoConfig();
    const ResultadoCancelamentoSat r = CancelarVendaSat(nova, "LOJA", "VN-1");
    EXPECT_EQ(r.Desfecho, DesfechoCancelamentoSat::Cancelado);

    // A homologation workstation does not find the production row.
    venda("VN-2", 1);
    emitida("VN-2", 1);
    configurarSat(1);
    EXPECT_EQ(CancelarVendaSat(nova, "LOJA", "VN-2").Desfecho, DesfechoCancelamentoSat::NaoEncontrado);
}

// The device cancelled but the movement could not be undone (a table it writes is missing): the reply is
// kept, the user is told, and the next attempt undoes the movement without the device.
TEST_F(CancelamentoSatTest, RespostaGuardadaAntesDoMovimento)
{
    venda("VN-1", 1);
    emitida("VN-1", 1);
    db->exec("drop table grademovimento");
    const ResultadoCancelamentoSat r = CancelarVendaSat(emissao, "LOJA", "VN-1");
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoSat::MovimentoFalhou);
    EXPECT_TRUE(mensagens->saw("o movimento não foi desfeito"));
    EXPECT_TRUE(value("select xmlcancelado from danfecfe where numero='VN-1'").contains("<CFeCanc"));
    // Nothing of the unit stayed.
    EXPECT_EQ(count("select count(*) from recpag"), 1);
    EXPECT_EQ(value("select ifnull(tipo,'') from venda where numero='VN-1'"), "");

    tabelasVazias({"grademovimento"});
    db->exec("update danfecfe set datahora=now() - interval 2 hour");
    const ResultadoCancelamentoSat depois = CancelarVendaSat(emissao, "LOJA", "VN-1");
    EXPECT_EQ(depois.Desfecho, DesfechoCancelamentoSat::Cancelado);
    EXPECT_FALSE(ultimaChamada().startsWith("CancelarUltimaVenda") && ultimaChamada().contains("VN-1"));
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_EQ(value("select concat(tipo,'|',placa) from venda"), "C|VN-1");
    EXPECT_EQ(value("select numero from danfecfe"), depois.NumeroCancelado);
}

// The device cancelled but the movement stayed as sold, and two workstations undo it at once: the
// other one's unit is open when this one's begins. This one waits, then finds the sale already a
// cancelled document and leaves it, its items and its row under the other one's number.
TEST_F(CancelamentoSatTest, MovimentoDesfeitoEmOutraEstacaoNaoERenumerado)
{
    venda("VN-1", 1);
    emitida("VN-1", 1);
    db->exec("drop table grademovimento");
    ASSERT_EQ(CancelarVendaSat(emissao, "LOJA", "VN-1").Desfecho, DesfechoCancelamentoSat::MovimentoFalhou);
    tabelasVazias({"grademovimento"});
    mensagens->shown.clear();
    const QString contador = value("select VendaCancelada from contador");
    const QString outra = QStringLiteral("CV-00000099/a0");
    UnidadePendente unidade(
        *db, {"update venda set numero='" + outra + "',tipo='C',placa='VN-1' where numero='VN-1'",
              "update vendadet set numero='" + outra + "',tipo='C' where numero='VN-1'",
              "delete from recpag where documento like 'VN-1%'",
              "update danfecfe set numero='" + outra + "' where numero='VN-1'"});
    const ResultadoCancelamentoSat r = CancelarVendaSat(emissao, "LOJA", "VN-1");
    EXPECT_EQ(unidade.terminar(), "");
    EXPECT_EQ(r.Desfecho, DesfechoCancelamentoSat::JaCancelado);
    EXPECT_TRUE(r.NumeroCancelado.isEmpty());
    EXPECT_TRUE(mensagens->saw("já foi desfeito em outra estação"));
    EXPECT_EQ(value("select concat(numero,'|',tipo,'|',placa) from venda"), outra + "|C|VN-1");
    EXPECT_EQ(value("select group_concat(numero) from vendadet"), outra);
    EXPECT_EQ(value("select numero from danfecfe"), outra);
    EXPECT_EQ(value("select VendaCancelada from contador"), contador);
}

// A service order's cancelled copy is made from its own header and items before they go.
TEST_F(CancelamentoSatTest, OrdemDeServicoCopiadaDosPropriosItens)
{
    ordemDeServico("OS-1", 2);
    emitida("OS-1", 1, "os");
    const ResultadoCancelamentoSat r = CancelarVendaSat(emissao, "LOJA", "OS-1");
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoSat::Cancelado);
    EXPECT_EQ(count("select count(*) from os"), 0);
    EXPECT_EQ(count("select count(*) from osdet"), 0);
    EXPECT_EQ(value("select concat(tipo,'|',placa) from venda where numero='" + r.NumeroCancelado + "'"),
              "C|OS-1");
    EXPECT_EQ(value("select group_concat(codigo order by codigo) from vendadet where numero='" +
                    r.NumeroCancelado + "' and tipo='C'"),
              "P1,P2");
}

TEST_F(CancelamentoSatTest, ExportacaoDeContingenciaPorPeriodo)
{
    venda("VN-1", 1);
    emitida("VN-1", 5);
    const QString agora = QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm");
    const QString inicio = QDateTime::currentDateTime().addSecs(-3600).toString("dd/MM/yyyy HH:mm");
    // Half a period is refused before anything is read.
    EXPECT_EQ(ExportarXmlContingenciaSat(emissao, "LOJA", "01/06/2024 00:00", "  /  /       :  "), -1);
    EXPECT_TRUE(mensagens->saw("defina o início e fim para prosseguir"));
    EXPECT_EQ(ExportarXmlContingenciaSat(emissao, "", inicio, agora), -1);
    EXPECT_TRUE(mensagens->saw("defina o nome da empresa associada"));

    const QString chave = value("select chv_cfe from danfecfe");
    // A cancelled sale exports its authorised XML under its key; twice writes the same file.
    ASSERT_EQ(CancelarVendaSat(emissao, "LOJA", "VN-1").Desfecho, DesfechoCancelamentoSat::Cancelado);
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(ExportarXmlContingenciaSat(emissao, "LOJA", inicio, agora), 1);
    QFile arquivo(PastaContingenciaCFe() + "AD" + chave + ".xml");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray xml = arquivo.readAll();
    EXPECT_TRUE(xml.contains("<CFe>")) << xml.left(200).toStdString();
    EXPECT_FALSE(xml.contains("CFeCanc"));
    EXPECT_EQ(QDir(PastaContingenciaCFe()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(ExportarXmlContingenciaSat(emissao, "LOJA", "01/01/2000 00:00", "02/01/2000 00:00"), -1);
    EXPECT_TRUE(mensagens->saw("nenhum movimento para esse período!"));
}

// A file the export cannot write (a folder stands in its place) stops it with the user told,
// instead of the copy reported as made.
TEST_F(CancelamentoSatTest, ExportacaoDeContingenciaQueNaoGravaAvisa)
{
    venda("VN-1", 1);
    emitida("VN-1", 5);
    const QString agora = QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm");
    const QString inicio = QDateTime::currentDateTime().addSecs(-3600).toString("dd/MM/yyyy HH:mm");
    const QString chave = value("select chv_cfe from danfecfe");
    ASSERT_TRUE(QDir().mkpath(PastaContingenciaCFe() + "AD" + chave + ".xml/ocupada"));
    mensagens->shown.clear();
    EXPECT_EQ(ExportarXmlContingenciaSat(emissao, "LOJA", inicio, agora), 0);
    EXPECT_TRUE(
        mensagens->saw("não foi possível gravar o arquivo AD" + chave + ".xml em " + PastaContingenciaCFe()));
    EXPECT_FALSE(mensagens->saw("arquivo(s) copiado(s)"));
    QDir(PastaContingenciaCFe() + "AD" + chave + ".xml").removeRecursively();
}

TEST_F(CancelamentoSatTest, ReimpressaoSoDoXmlAutorizado)
{
    venda("VN-1", 1);
    db->exec("insert into danfecfe (empresa,numero,xmlvenda,ambiente) values "
             "('LOJA','VN-2','<CFe/>','Homologação')");
    EXPECT_FALSE(ReimprimirExtratoSat(emissao, "LOJA", "VN-2", false));
    EXPECT_FALSE(ReimprimirExtratoSat(emissao, "LOJA", "VN-9", true));
    EXPECT_TRUE(mensagens->saw("para ser reimpresso, verifique!"));
}

// A stored authorised row that is not a whole CF-e (cut short on the way to the database, say) is
// neither printed again nor cancelled: the user is told, and the device is never asked.
TEST_F(CancelamentoSatTest, UmXmlAutorizadoGravadoQueNaoEUmCFeNaoEReimpressoNemCancelado)
{
    venda("VN-1", 1);
    emitida("VN-1", 0);
    const QString chamadaAntes = ultimaChamada();
    db->exec("update danfecfe set xmlautorizado='<CFe><infCFe versao=\"0.07\"><ide><nCFe>000042' "
             "where numero='VN-1'");
    EXPECT_FALSE(ReimprimirExtratoSat(emissao, "LOJA", "VN-1", false));
    EXPECT_TRUE(mensagens->saw("não é um CF-e válido"));
    mensagens->shown.clear();
    EXPECT_EQ(CancelarVendaSat(emissao, "LOJA", "VN-1").Desfecho, DesfechoCancelamentoSat::NaoEncontrado);
    EXPECT_TRUE(mensagens->saw("não é um CF-e válido"));
    EXPECT_EQ(ultimaChamada(), chamadaAntes) << ultimaChamada().toStdString();
    EXPECT_EQ(count("select count(*) from danfecfe where numero='VN-1'"), 1);
    EXPECT_EQ(value("select VendaCancelada from contador"), "10");
}

// A reprint whose printer fails tells the operator to wait and logs why, as the sale's own print.
TEST_F(CancelamentoSatTest, ReimpressaoQueFalhaNaImpressoraAvisaERegistra)
{
    venda("VN-3", 1);
    emitida("VN-3", 1);
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarLogico("Fortes", "UsarFortes", true);
    ini.GravarLogico("Fortes", "Preview", false);
    ini.GravarTexto("Printer", "Name", "impressora-ausente");
    ASSERT_TRUE(ini.Salvar());
    EXPECT_FALSE(ReimprimirExtratoSat(emissao, "LOJA", "VN-3", false));
    EXPECT_TRUE(mensagens->saw("no momento estou aguardando o témino da impressão"));
    const QString detalhe = value("select group_concat(detalhe) from " + NomeTabelaLogDe(DataHoje()) +
                                  " where operacao='SAT-Impressão'");
    EXPECT_TRUE(detalhe.contains("Número venda: [VN-3]\r\nA impressora teve muitos dados"))
        << detalhe.toStdString();
}

// A cancellation receipt printed by a screen that did not cancel the CF-e itself names the sold
// CF-e all the same (its issuer and key, read from the stored authorised XML): printed again, or
// after the cancellation the device left unanswered was recovered by its session.
TEST_F(CancelamentoSatTest, ExtratoDoCancelamentoNomeiaOCFeVendido)
{
    const QString bobina = pasta.path() + "/bobina.prn";
    IniFile ini(arquivoConfig());
    ini.Carregar();
    ini.GravarTexto("PosPrinter", "Porta", bobina);
    ASSERT_TRUE(ini.Salvar());
    for (const bool reimpressao : {true, false}) {
        SCOPED_TRACE(reimpressao ? "reimpressão" : "recuperado pela sessão");
        const QString numero = reimpressao ? "VN-5" : "VN-6";
        venda(numero, 1);
        emitida(numero, 1);
        const QString chave = value("select CHV_CFE from danfecfe where numero='" + numero + "'");
        QString cancelado = numero;
        if (reimpressao) {
            const ResultadoCancelamentoSat r = CancelarVendaSat(emissao, "LOJA", numero);
            ASSERT_EQ(r.Desfecho, DesfechoCancelamentoSat::Cancelado);
            cancelado = r.NumeroCancelado;
            mensagens->answer("SIM");
        } else {
            emulador.Configurar("modo", "mudo");
            emissao.SAT.TempoLimiteResposta = std::chrono::milliseconds(50);
            ASSERT_EQ(CancelarVendaSat(emissao, "LOJA", numero).Desfecho,
                      DesfechoCancelamentoSat::SemResposta);
            emulador.Liberar();
            emulador.Configurar("modo", "");
        }
        QFile::remove(bobina);
        TEmissaoSat reaberta;
        reaberta.ArquivoConfig = arquivoConfig();
        EXPECT_EQ(CancelarVendaSat(reaberta, "LOJA", cancelado).Desfecho,
                  reimpressao ? DesfechoCancelamentoSat::JaCancelado : DesfechoCancelamentoSat::Cancelado);
        QFile f(bobina);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.contains((chave.left(4) + " " + chave.mid(4, 4)).toLatin1()))
            << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("CNPJ:11.222.333/0001-81")) << bytes.toStdString();
    }
}

// The undone sale gives each item's batch back what the sale took out of it, in the product's
// own units (a pack of 3 gives 3 per pack); an item without a batch moves none.
TEST_F(CancelamentoSatTest, VendaDesfeitaDevolveOsLotesDosItens)
{
    tabelas({"validade"});
    const struct
    {
        const char* numero;
        int relacionada;
        const char* lotes;
    } casos[] = {{"VN-2", 0, "L1|7,L2|4"}, {"VN-4", 3, "L1|11,L2|4"}};
    for (const auto& c : casos) {
        db->exec("delete from validade");
        venda(c.numero, 2);
        db->exec(QString("update vendadet set lote='L1',qtderelacionada=%1 where numero='%2' and codigo='P1'")
                     .arg(c.relacionada)
                     .arg(c.numero));
        db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',5),('LOJA','P2',"
                 "'L2',4)");
        emitida(c.numero, 1);
        const ResultadoCancelamentoSat r = CancelarVendaSat(emissao, "LOJA", c.numero);
        ASSERT_EQ(r.Desfecho, DesfechoCancelamentoSat::Cancelado) << c.numero;
        EXPECT_EQ(value("select group_concat(concat(lote,'|',round(saldo,0)) order by lote) from validade"),
                  QString(c.lotes))
            << c.numero;
    }
}

// An undone sale with goods brought back in exchange: the exchange row took nothing out of its
// batch, so its batch gets nothing back; the sold item's does.
TEST_F(CancelamentoSatTest, VendaDesfeitaNaoDevolveOLoteDaTroca)
{
    tabelas({"validade"});
    venda("VN-2", 2);
    db->exec("update vendadet set lote='L1' where numero='VN-2' and codigo='P1'");
    db->exec("update vendadet set lote='L2',tipo='X',detalhada='[Troca] Produto P2' where numero='VN-2' and "
             "codigo='P2'");
    db->exec(
        "insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',5),('LOJA','P2','L2',4)");
    emitida("VN-2", 1);
    const ResultadoCancelamentoSat r = CancelarVendaSat(emissao, "LOJA", "VN-2");
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoSat::Cancelado);
    EXPECT_EQ(value("select group_concat(concat(lote,'|',round(saldo,0)) order by lote) from validade"),
              "L1|7,L2|4");
}

// A cancellation the device signed but never answered: it ends at its time limit with the session
// kept, the movement left as sold. Cancelling again (after a restart: a fresh engine) asks the
// device about that session, stores its cancellation and undoes the movement once; the device is
// never asked to cancel twice.
TEST_F(CancelamentoSatTest, CancelamentoSemRespostaRecuperadoPelaSessao)
{
    venda("VN-20", 1);
    emitida("VN-20", 5);
    emulador.Configurar("modo", "mudo");
    emissao.SAT.TempoLimiteResposta = std::chrono::milliseconds(50);
    const ResultadoCancelamentoSat r = CancelarVendaSat(emissao, "LOJA", "VN-20");
    EXPECT_EQ(r.Desfecho, DesfechoCancelamentoSat::SemResposta);
    EXPECT_TRUE(mensagens->saw("o SAT não respondeu ao cancelamento"));
    const VendaSemRespostaSat perdida = LerVendaSemRespostaSat(arquivoConfig());
    EXPECT_EQ(perdida.numero, "VN-20");
    EXPECT_TRUE(perdida.cancelamento);
    EXPECT_EQ(perdida.sessao, emissao.SAT.NumeroSessao());
    EXPECT_EQ(count("select count(*) from venda where numero='VN-20' and coalesce(tipo,'')<>'C'"), 1);
    EXPECT_TRUE(value("select xmlcancelado from danfecfe where numero='VN-20'").isEmpty());
    emulador.Liberar();
    emulador.Configurar("modo", "");

    TEmissaoSat reiniciada;
    reiniciada.ArquivoConfig = arquivoConfig();
    const ResultadoCancelamentoSat again = CancelarVendaSat(reiniciada, "LOJA", "VN-20");
    ASSERT_EQ(again.Desfecho, DesfechoCancelamentoSat::Cancelado);
    EXPECT_TRUE(ultimaChamada().startsWith("ConsultarNumeroSessao|")) << ultimaChamada().toStdString();
    EXPECT_TRUE(value("select xmlcancelado from danfecfe where numero='" + again.NumeroCancelado + "'")
                    .contains("<CFeCanc"));
    EXPECT_EQ(value("select concat(tipo,'|',placa) from venda where numero='" + again.NumeroCancelado + "'"),
              "C|VN-20");
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_FALSE(LerVendaSemRespostaSat(arquivoConfig()).Pendente());
}

// A cancellation the device made whose reply the database refused to store is asked for by its
// session on the next cancellation, stored and the movement undone then.
TEST_F(CancelamentoSatTest, CancelamentoQueNaoSeGravouRecuperadoPelaSessao)
{
    venda("VN-22", 1);
    emitida("VN-22", 5);
    db->exec("alter table danfecfe rename column DataHoraCancel to DataHoraCancel_fora");
    EXPECT_EQ(CancelarVendaSat(emissao, "LOJA", "VN-22").Desfecho, DesfechoCancelamentoSat::MovimentoFalhou);
    db->exec("alter table danfecfe rename column DataHoraCancel_fora to DataHoraCancel");
    EXPECT_TRUE(mensagens->saw("o SAT cancelou o cupom mas o cancelamento não foi gravado"));
    EXPECT_EQ(count("select count(*) from venda where numero='VN-22' and coalesce(tipo,'')<>'C'"), 1);
    const VendaSemRespostaSat perdida = LerVendaSemRespostaSat(arquivoConfig());
    EXPECT_EQ(perdida.numero, "VN-22");
    EXPECT_TRUE(perdida.cancelamento);

    const ResultadoCancelamentoSat r = CancelarVendaSat(emissao, "LOJA", "VN-22");
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoSat::Cancelado);
    EXPECT_TRUE(ultimaChamada().startsWith("ConsultarNumeroSessao|")) << ultimaChamada().toStdString();
    EXPECT_TRUE(value("select xmlcancelado from danfecfe where numero='" + r.NumeroCancelado + "'")
                    .contains("<CFeCanc"));
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_FALSE(LerVendaSemRespostaSat(arquivoConfig()).Pendente());
}

// The menu's session query answered with the unanswered cancellation stores it on its sale and
// undoes the movement; "Não" leaves everything (and the session) as it was.
TEST_F(CancelamentoSatTest, ConsultaDaSessaoGravaOCancelamentoSemResposta)
{
    venda("VN-21", 1);
    emitida("VN-21", 5);
    emulador.Configurar("modo", "mudo");
    emissao.SAT.TempoLimiteResposta = std::chrono::milliseconds(50);
    EXPECT_EQ(CancelarVendaSat(emissao, "LOJA", "VN-21").Desfecho, DesfechoCancelamentoSat::SemResposta);
    const int sessao = LerVendaSemRespostaSat(arquivoConfig()).sessao;
    emulador.Liberar();
    emulador.Configurar("modo", "");
    emissao.SAT.TempoLimiteResposta = std::chrono::seconds(30);
    for (const char* resposta : {"NAO", "SIM"}) {
        SCOPED_TRACE(resposta);
        emissao.SAT.ConsultarNumeroSessao(sessao);
        ASSERT_EQ(emissao.SAT.Resposta.CodigoRetorno, 7000);
        EXPECT_FALSE(emissao.GravarVendaDaSessao());
        mensagens->answer(resposta);
        const ResultadoCancelamentoSat r = GravarCancelamentoDaSessao(emissao);
        EXPECT_TRUE(mensagens->saw("Deseja gravá-lo na venda [VN-21] e desfazer o seu movimento ?"));
        if (QString(resposta) == "SIM") {
            ASSERT_EQ(r.Desfecho, DesfechoCancelamentoSat::Cancelado);
            EXPECT_EQ(
                value("select concat(tipo,'|',placa) from venda where numero='" + r.NumeroCancelado + "'"),
                "C|VN-21");
            EXPECT_FALSE(LerVendaSemRespostaSat(arquivoConfig()).Pendente());
        } else {
            EXPECT_FALSE(r.Ok());
            EXPECT_EQ(count("select count(*) from venda where numero='VN-21' and coalesce(tipo,'')<>'C'"), 1);
            EXPECT_EQ(LerVendaSemRespostaSat(arquivoConfig()).sessao, sessao);
        }
    }
}

// An undone sale with an exchange: its return goes, and with it the return's
// "( # ) Troca de Mercadoria" cash row, whose credit went towards the sale.
TEST_F(CancelamentoSatTest, VendaDesfeitaLevaATrocaESuaLinhaDoCaixa)
{
    venda("VN-3", 1);
    db->exec("insert into venda (empresa,numero,tipo,placa) values ('LOJA','DV-00000001/a0','7','VN-3')");
    db->exec(
        "insert into vendadet (empresa,numero,tipo,codigo,qtde) values ('LOJA','DV-00000001/a0','7','P1',1)");
    db->exec("insert into caixa (empresa,documento,formapagamento,valor) values "
             "('LOJA','DV-00000001/a0','( # ) Troca de Mercadoria',5)");
    db->exec("update venda set placa='DV-00000001/a0' where numero='VN-3'");
    emitida("VN-3", 1);
    const ResultadoCancelamentoSat r = CancelarVendaSat(emissao, "LOJA", "VN-3");
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoSat::Cancelado);
    EXPECT_EQ(count("select count(*) from venda where numero='DV-00000001/a0'"), 0);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
}
