// Cancelling an authorised NFC-e through the event at the authority stand-in, and a denied one
// locally, with the sale kept under a new number or undone, all in one unit of work.
#include "acoes_nfce_fixture.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/documents/materia_prima.h"
#include "core/services/janelas_registradas.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/cancelamento_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "support/unidade_pendente.h"

#include <memory>

namespace {

const QString Motivo = QStringLiteral("Cliente desistiu da compra");

class CancelamentoNfceTest : public AcoesNfceTest
{
protected:
    QString venda(const QString& numero, const QString& coluna)
    {
        return value("select " + coluna + " from venda where numero='" + numero + "'");
    }
};

} // namespace

TEST_F(CancelamentoNfceTest, DesfazerAVendaPeloEvento)
{
    vendaAutorizada();
    db->exec("update estoque set saldo=10");
    const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", Venda1, Motivo, false, {}});
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::Cancelada) << r.Resposta.toStdString();
    EXPECT_EQ(autoridade.Requisicoes().back().raiz, "envEvento");
    EXPECT_TRUE(autoridade.Requisicoes().back().corpo.contains("<xJust>" + Motivo + "</xJust>"));
    // The sale is the cancelled copy under the CV number, its old number kept in `placa`.
    EXPECT_EQ(r.NumeroCancelado, "CV-00000011/a0");
    EXPECT_EQ(count("select count(*) from venda"), 1);
    EXPECT_EQ(venda(r.NumeroCancelado, "concat(tipo,'|',placa)"), "C|" + Venda1);
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + r.NumeroCancelado + "' and tipo='C'"),
              2);
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    // Each item's quantity is back in stock.
    EXPECT_EQ(value("select group_concat(cast(saldo as signed) order by codigo) from estoque"), "11,11");
    // The row follows it, cancelled, with the event added to its XML.
    EXPECT_EQ(danfe("autorizacao", r.NumeroCancelado), DanfeCancelada);
    const QString cancelado = danfe("convert(xmlx_cancelado using utf8mb4)", r.NumeroCancelado);
    const qsizetype fim = cancelado.indexOf("</protNFe>");
    EXPECT_TRUE(cancelado.mid(fim, 60).contains("<procEventoNFe")) << cancelado.mid(fim, 200).toStdString();
    EXPECT_EQ(cancelado.count("<?xml"), cancelado.startsWith("<?xml") ? 1 : 0);
    EXPECT_TRUE(cancelado.endsWith("</nfeProc>"));
    EXPECT_TRUE(mensagens->saw("Cancelamento de nota fiscal realizada com sucesso !!!"));
}

// Goods taken back in exchange at the sale were a credit towards it: the sale undone takes the
// exchange with it (the goods out of stock again, the return's items, header and cash row), while
// a kept sale keeps its exchange, and a return that does not name the sale back is not touched.
namespace {
struct CasoTroca
{
    bool manterVenda;
    const char* vendaDaTroca; // the sale the return names back
    bool trocaDesfeita;
};
} // namespace

TEST_F(CancelamentoNfceTest, VendaDesfeitaLevaATrocaDeMercadoria)
{
    const QString dv = QStringLiteral("DV-00000003/a0");
    const CasoTroca casos[] = {
        {false, "VN-00000001/a0", true},
        {true, "VN-00000001/a0", false},
        {false, "VN-00000099/a0", false},
    };
    db->exec(
        "insert into estoque (empresa,codigo,ncm,tipoproduto) values ('LOJA','TROCA1','30049099','Produto')");
    for (const CasoTroca& c : casos) {
        SCOPED_TRACE(std::string(c.manterVenda ? "mantida " : "desfeita ") + c.vendaDaTroca);
        for (const char* t : {"venda", "vendadet", "danfe", "recpag", "caixa"})
            db->exec(QString("delete from ") + t);
        db->exec("update estoque set saldo=7");
        vendaAutorizada();
        db->exec("update venda set placa='" + dv + "' where numero='" + Venda1 + "'");
        db->exec("insert into venda (empresa,numero,tipo,placa,total) values ('LOJA','" + dv + "','7','" +
                 QString::fromLatin1(c.vendaDaTroca) + "',9.5)");
        db->exec("insert into vendadet (empresa,numero,codigo,qtde,tipo,total) values ('LOJA','" + dv +
                 "','TROCA1',2,'7',9.5)");
        db->exec("insert into caixa (Empresa,Documento,FormaPagamento,Valor) values ('LOJA','" + dv +
                 "','( # ) Troca de Mercadoria',9.5),('LOJA','" + Venda1 + "-F01','DINHEIRO',60)");
        ASSERT_EQ(CancelarNFCe({"LOJA", Venda1, Motivo, c.manterVenda, {}}).Desfecho,
                  DesfechoCancelamentoNFCe::Cancelada);
        EXPECT_EQ(count("select count(*) from venda where numero='" + dv + "'"), c.trocaDesfeita ? 0 : 1);
        EXPECT_EQ(count("select count(*) from vendadet where numero='" + dv + "'"), c.trocaDesfeita ? 0 : 1);
        EXPECT_EQ(value("select cast(saldo as signed) from estoque where codigo='TROCA1'"),
                  c.trocaDesfeita ? "5" : "7");
        EXPECT_EQ(count("select count(*) from caixa where documento='" + dv + "'"), c.trocaDesfeita ? 0 : 1);
    }
}

// A produced item's raw materials, written off when the sale was posted, come back with the sale
// undone, and the write-off goes; a kept sale keeps them out.
TEST_F(CancelamentoNfceTest, VendaDesfeitaDevolveAMateriaPrimaDoProduzido)
{
    for (const char* t : {"kitprima", "fornec", "vendedor"})
        if (count("select count(*) from information_schema.tables where table_schema=database() and "
                  "table_name='" +
                  QString(t) + "'") == 0)
            tabelasVazias({t});
    db->exec("insert into estoque (empresa,codigo,ncm,descricao,tipoproduto) values "
             "('LOJA','MP1','30049099','MATERIA','Matéria Prima')");
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values "
             "('LOJA','3001','MP1',0.5,2)");
    for (const bool manter : {true, false}) {
        SCOPED_TRACE(manter ? "mantida" : "desfeita");
        for (const char* t : {"venda", "vendadet", "danfe", "recpag", "caixa"})
            db->exec(QString("delete from ") + t);
        db->exec("update estoque set saldo=10");
        vendaAutorizada();
        BaixarMateriaPrima("venda", {}, {}, Venda1, "LOJA");
        ASSERT_EQ(value("select cast(saldo*10 as signed) from estoque where codigo='MP1'"), "95");
        ASSERT_EQ(CancelarNFCe({"LOJA", Venda1, Motivo, manter, {}}).Desfecho,
                  DesfechoCancelamentoNFCe::Cancelada);
        EXPECT_EQ(value("select cast(saldo*10 as signed) from estoque where codigo='MP1'"),
                  manter ? "95" : "100");
        EXPECT_EQ(count("select count(*) from venda where tipo='5'"), manter ? 1 : 0);
        EXPECT_EQ(count("select count(*) from vendadet where numero like 'SI%'"), manter ? 1 : 0);
    }
}

// The event is dated three minutes before the database server's moment, the clock the note was
// issued by, whatever this machine's clock says.
TEST_F(CancelamentoNfceTest, EventoDatadoPeloRelogioDoServidor)
{
    vendaAutorizada();
    const qint64 servidor = QDateTime::currentSecsSinceEpoch() - 3600;
    QvDbGlobal().Rede.execute("set timestamp=" + QString::number(servidor));
    const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", Venda1, Motivo, false, {}});
    QvDbGlobal().Rede.execute("set timestamp=default");
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::Cancelada) << r.Resposta.toStdString();
    const QString esperado =
        QDateTime::fromSecsSinceEpoch(servidor - 180).toLocalTime().toString("yyyy-MM-ddTHH:mm:ss");
    EXPECT_TRUE(autoridade.Requisicoes().back().corpo.contains("<dhEvento>" + esperado))
        << autoridade.Requisicoes().back().corpo.toStdString();
}

// An undone card-paid sale keeps its card charged: the operator is told which card and may open
// the TEF's administrative function; a sale kept under a new number keeps its card and asks nothing.
TEST_F(CancelamentoNfceTest, VendaDesfeitaPagaComCartaoPedeOEstornoNoTef)
{
    tabelasVazias({"formapag"});
    db->exec("insert into formapag (descricao,TefRedeCartao) values ('CARTAO VISA','VISA')");
    const auto abertos = std::make_shared<int>(0);
    RegistrarJanela("TTefNaoFiscal.ExecutarAdministrativoTef", [abertos] { ++*abertos; });
    for (const bool manter : {true, false}) {
        SCOPED_TRACE(manter);
        for (const char* t : {"venda", "vendadet", "recpag", "danfe"})
            db->exec(QString("delete from ") + t);
        vendaAutorizada();
        db->exec(
            "update recpag set formapagamento='CARTAO VISA',numerodocumento='100077',valororiginal=68.39");
        mensagens->shown.clear();
        if (!manter)
            mensagens->answer("SIM");
        const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", Venda1, Motivo, manter, {}});
        ASSERT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::Cancelada) << r.Resposta.toStdString();
        EXPECT_EQ(
            mensagens->saw("ANA, a venda [" + Venda1 +
                           "] foi paga com cartão e o cartão continua cobrado:\r\nCARTAO VISA NSU: 100077 "
                           "Valor: 68,39"),
            !manter);
        EXPECT_EQ(*abertos, manter ? 0 : 1);
    }
}

TEST_F(CancelamentoNfceTest, ManterAVendaSobNovoNumeroSemNota)
{
    vendaAutorizada();
    db->exec("insert into grademovimento (empresa,numero) values ('LOJA','" + Venda1 + "')");
    // The till's rows of the sale, and one of another sale whose number begins as this one's does.
    db->exec("delete from caixa");
    db->exec("insert into caixa (Empresa,Documento,FormaPagamento,Valor) values ('LOJA','" + Venda1 +
             "-F01','DINHEIRO',70),('LOJA','" + Venda1 + "-T0','DINHEIRO',-1.61),('LOJA','" + Venda1 +
             "0-F01','DINHEIRO',5)");
    const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", Venda1, Motivo, true, {}});
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::Cancelada);
    // A copy under a new sale number, ready for a new note; the old one cancelled.
    EXPECT_EQ(r.NumeroReemissao, "VN-00000021/a0");
    EXPECT_EQ(count("select count(*) from venda"), 2);
    EXPECT_EQ(
        venda(r.NumeroReemissao, "concat(ifnull(nf,'-'),'|',ifnull(emissao,'-'),'|',ifnull(tiponota,'-'))"),
        "|-|");
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + r.NumeroReemissao + "'"), 2);
    EXPECT_EQ(venda(r.NumeroCancelado, "concat(tipo,'|',placa)"), "C|" + Venda1);
    // Receivables and grid rows follow the copy: "<N>-F01" becomes "<R>-F01".
    EXPECT_EQ(value("select concat(documento,'|',ifnull(nf,'-')) from recpag"), r.NumeroReemissao + "-F01|");
    EXPECT_EQ(value("select numero from grademovimento"), r.NumeroReemissao);
    // So do the till's rows, which a sale paid at the till without receivables takes its new
    // note's payments from; the other sale's row stays.
    EXPECT_EQ(value("select group_concat(documento order by documento separator ' ') from caixa"),
              Venda1 + "0-F01 " + r.NumeroReemissao + "-F01 " + r.NumeroReemissao + "-T0");
    EXPECT_EQ(danfe("autorizacao", r.NumeroCancelado), DanfeCancelada);
}

TEST_F(CancelamentoNfceTest, MotivoCurtoRecusadoAntesDeQualquerEnvio)
{
    vendaAutorizada();
    const auto antes = autoridade.Requisicoes().size();
    struct Caso
    {
        QString motivo;
        bool aceito;
    } casos[] = {{"12345678901234", false}, {"123456789012345", true}};
    for (const Caso& c : casos) {
        mensagens->shown.clear();
        const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", Venda1, c.motivo, true, {}});
        EXPECT_EQ(r.Desfecho == DesfechoCancelamentoNFCe::Cancelada, c.aceito) << c.motivo.toStdString();
        EXPECT_EQ(mensagens->saw("Preencha pelo menos 15 caracteres"), !c.aceito);
        if (!c.aceito) {
            EXPECT_EQ(autoridade.Requisicoes().size(), antes);
        }
    }
}

TEST_F(CancelamentoNfceTest, RecusaDaSefazNaoMudaNada)
{
    vendaAutorizada();
    autoridade.Roteirizar({{"envEvento", QJsonObject{{"rejeitar", 579}}}});
    const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", Venda1, Motivo, false, {}});
    EXPECT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::NaoCancelada);
    EXPECT_TRUE(mensagens->saw(". Ajuste a data/hora do sistema."));
    EXPECT_TRUE(mensagens->saw("não foi possível cancelar"));
    EXPECT_EQ(danfe("autorizacao", Venda1), DanfeAutorizado);
    EXPECT_EQ(count("select count(*) from recpag"), 1);
    EXPECT_EQ(venda(Venda1, "tipo"), "1");
}

TEST_F(CancelamentoNfceTest, NotaDenegadaSemEventoEMovimentoTodoOuNada)
{
    vendaAutorizada();
    db->exec("update estoque set saldo=10");
    db->exec("update danfe set autorizacao='Denegada'");
    const auto antes = autoridade.Requisicoes().size();
    // A statement refused halfway (the grid table missing): nothing of the movement changes.
    db->exec("drop table grademovimento");
    EXPECT_NE(CancelarNFCe({"LOJA", Venda1, {}, false, {}}).Desfecho, DesfechoCancelamentoNFCe::Cancelada);
    EXPECT_EQ(count("select count(*) from recpag"), 1);
    EXPECT_EQ(venda(Venda1, "tipo"), "1");
    EXPECT_EQ(danfe("numero", Venda1), Venda1);
    EXPECT_EQ(value("select group_concat(cast(saldo as signed)) from estoque"), "10,10");

    tabelasVazias({"grademovimento"});
    const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", Venda1, {}, false, {}});
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::Cancelada);
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_EQ(value("select group_concat(cast(saldo as signed)) from estoque"), "11,11");
    // Never authorised, so never cancelled at SEFAZ: the row stays denied.
    EXPECT_EQ(danfe("autorizacao", r.NumeroCancelado), DanfeDenegada);
}

TEST_F(CancelamentoNfceTest, OrdemDeServicoMantidaECopiaCanceladaComNumeroAntigo)
{
    const QString os = QStringLiteral("OS-00000005/a0");
    db->exec("insert into os (empresa,numero,cliente,nf,tipo) values ('LOJA','" + os +
             "','JOAO','000077','1')");
    db->exec("insert into osdet (empresa,numero,codigo,qtde,tipo) values ('LOJA','" + os + "','3001',1,'')");
    db->exec("insert into recpag (empresa,documento) values ('LOJA','" + os + "-F01')");
    db->exec("insert into danfe (empresa,numero,tiponfcnfe,autorizacao,xmlx,notafiscal) values ('LOJA','" +
             os + "','NFC','Denegada','<nfeProc/>','00000077')");
    const QString recno = value("select recno from os");
    const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", os, {}, true, recno});
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::Cancelada);
    // The order lives on under a new number without note; the cancelled copy is a sale that keeps
    // the order's old number, and the row points at it.
    EXPECT_TRUE(r.NumeroReemissao.startsWith("OS")) << r.NumeroReemissao.toStdString();
    EXPECT_NE(r.NumeroReemissao, os);
    EXPECT_EQ(value("select concat(numero,'|',ifnull(nf,'-')) from os"), r.NumeroReemissao + "|");
    EXPECT_EQ(count("select count(*) from osdet where numero='" + r.NumeroReemissao + "'"), 1);
    EXPECT_EQ(venda(r.NumeroCancelado, "concat(tipo,'|',placa)"), "C|" + os);
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + r.NumeroCancelado + "' and tipo='C'"),
              1);
    EXPECT_EQ(value("select documento from recpag"), r.NumeroReemissao + "-F01");
    EXPECT_EQ(danfe("numero", r.NumeroCancelado), r.NumeroCancelado);
}

// A kept order whose number another header row also carries: both copies, the kept order and the
// cancelled sale, come from the loaded header alone.
TEST_F(CancelamentoNfceTest, OrdemDeServicoMantidaCopiadaSoDoCabecalhoCarregado)
{
    const QString os = QStringLiteral("OS-00000006/a0");
    db->exec("insert into os (empresa,numero,cliente,nf,tipo) values ('LOJA','" + os + "','JOAO','000078','1'),"
             "('LOJA','" + os + "','OUTRO','','1')");
    db->exec("insert into osdet (empresa,numero,codigo,qtde,tipo) values ('LOJA','" + os + "','3001',1,'')");
    db->exec("insert into danfe (empresa,numero,tiponfcnfe,autorizacao,xmlx,notafiscal) values ('LOJA','" +
             os + "','NFC','Denegada','<nfeProc/>','00000078')");
    const QString recno = value("select recno from os where cliente='JOAO'");
    const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", os, {}, true, recno});
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::Cancelada);
    EXPECT_EQ(value("select group_concat(cliente) from os where numero='" + r.NumeroReemissao + "'"), "JOAO");
    EXPECT_EQ(value("select group_concat(cliente) from venda where numero='" + r.NumeroCancelado + "'"), "JOAO");
}

// A quote the cash desk names "DAV" lives in `os`: undone, its rows leave `os` and `osdet` and
// become the cancelled sale, as a service order's do.
TEST_F(CancelamentoNfceTest, DavDesfeitoSaiDeOsComoVendaCancelada)
{
    const QString dav = QStringLiteral("DAV0000000007");
    db->exec("insert into os (empresa,numero,cliente,nf,tipo) values ('LOJA','" + dav +
             "','JOAO','000079','3')");
    db->exec("insert into osdet (empresa,numero,codigo,qtde,tipo) values ('LOJA','" + dav + "','3001',1,'')");
    db->exec("insert into danfe (empresa,numero,tiponfcnfe,autorizacao,xmlx,notafiscal) values ('LOJA','" +
             dav + "','NFC','Denegada','<nfeProc/>','00000079')");
    const ResultadoCancelamentoNFCe r =
        CancelarNFCe({"LOJA", dav, Motivo, false, value("select recno from os")});
    ASSERT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::Cancelada);
    EXPECT_EQ(count("select count(*) from os"), 0);
    EXPECT_EQ(count("select count(*) from osdet"), 0);
    EXPECT_EQ(venda(r.NumeroCancelado, "concat(tipo,'|',placa)"), "C|" + dav);
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + r.NumeroCancelado + "' and tipo='C'"),
              1);
    EXPECT_EQ(danfe("numero", r.NumeroCancelado), r.NumeroCancelado);
}

TEST_F(CancelamentoNfceTest, MovimentoDeTipoSemNumeracaoRecusadoAntesDoEvento)
{
    // A kept movement whose kind has no counter of its own is refused before SEFAZ is asked:
    // the kept copy never gets an empty (or a borrowed) number.
    vendaAutorizada();
    const QString numero = QStringLiteral("ZZ-00000001/a0");
    db->exec("update venda set numero='" + numero + "'");
    db->exec("update vendadet set numero='" + numero + "'");
    db->exec("update danfe set numero='" + numero + "'");
    const auto antes = autoridade.Requisicoes().size();
    const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", numero, Motivo, true, {}});
    EXPECT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::Recusado);
    EXPECT_TRUE(mensagens->saw("não tem numeração própria"));
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);
    EXPECT_EQ(danfe("autorizacao", numero), DanfeAutorizado);
    EXPECT_EQ(value("select VendaCancelada from contador"), "10");
}

// SEFAZ cancelled but the movement could not follow (a table it writes is missing): the reply is
// kept with the row, the movement stays as it was and the user is told.
TEST_F(CancelamentoNfceTest, RespostaGuardadaAntesDoMovimento)
{
    vendaAutorizada();
    db->exec("drop table grademovimento");
    const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", Venda1, Motivo, false, {}});
    EXPECT_NE(r.Desfecho, DesfechoCancelamentoNFCe::Cancelada);
    EXPECT_TRUE(mensagens->saw("o movimento não foi alterado"));
    EXPECT_TRUE(danfe("convert(xmlx_cancelado using utf8mb4)", Venda1).contains("<procEventoNFe"));
    EXPECT_EQ(count("select count(*) from recpag"), 1);
    EXPECT_EQ(venda(Venda1, "tipo"), "1");
}

// Two workstations cancelling the same note: the other one's unit (the sale undone under its own
// cancelled number, the row moved with it) is still open when this one's begins. This one waits,
// then finds the row gone from the movement and changes nothing, whether it was to keep the sale
// or undo it: no second copy, no stock given back twice, no number drawn for nothing.
TEST_F(CancelamentoNfceTest, OutraEstacaoCancelandoAMesmaNotaNadaSeRepete)
{
    for (const bool manter : {false, true}) {
        SCOPED_TRACE(manter ? "mantendo a venda" : "desfazendo a venda");
        for (const char* tabela : {"venda", "vendadet", "danfe", "recpag"})
            db->exec(QString("delete from ") + tabela);
        db->exec("update contador set VendaCancelada=10,Venda=20");
        vendaAutorizada();
        db->exec("update estoque set saldo=10");
        db->exec("update danfe set autorizacao='Denegada'");
        const QString outra = QStringLiteral("CV-00000099/a0");
        UnidadePendente unidade(
            *db,
            {"update danfe set numero='" + outra + "' where numero='" + Venda1 + "'",
             "delete from recpag where documento like '" + Venda1 + "%'", "update estoque set saldo=saldo+1",
             "update venda set placa='" + Venda1 + "',numero='" + outra + "',tipo='C' where numero='" +
                 Venda1 + "'",
             "update vendadet set numero='" + outra + "',tipo='C' where numero='" + Venda1 + "'"});
        const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", Venda1, {}, manter, {}});
        EXPECT_EQ(unidade.terminar(), "");
        EXPECT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::NaoCancelada);
        EXPECT_TRUE(r.NumeroCancelado.isEmpty());
        EXPECT_TRUE(mensagens->saw("já foi cancelada em outra estação"));
        EXPECT_FALSE(mensagens->saw("Cancelamento de nota fiscal realizada com sucesso"));
        EXPECT_EQ(value("select group_concat(numero) from venda"), outra);
        EXPECT_EQ(count("select count(*) from vendadet where numero='" + outra + "'"), 2);
        EXPECT_EQ(value("select group_concat(cast(saldo as signed)) from estoque"), "11,11");
        EXPECT_EQ(value("select concat(VendaCancelada,'|',Venda) from contador"), "10|20");
        EXPECT_EQ(value("select group_concat(numero) from danfe"), outra);
    }
}

// The user's choice for the movement is logged under "NFC" once SEFAZ has answered, whatever the
// answer; the cancelled note's number only when it was cancelled.
TEST_F(CancelamentoNfceTest, EscolhaDoMovimentoRegistradaComARespostaDaSefaz)
{
    struct Caso
    {
        bool manter;
        int rejeitar; // 0: accepted
        const char* escolha;
    };
    // The refusal last: the stand-in keeps refusing once told to.
    for (const Caso& c : {Caso{true, 0, "manter o movimento."}, Caso{false, 0, "excluir o movimento."},
                          Caso{false, 579, "excluir o movimento."}}) {
        SCOPED_TRACE(c.escolha + std::to_string(c.rejeitar));
        for (const char* t : {"venda", "vendadet", "recpag", "danfe"})
            db->exec(QString("delete from ") + t);
        vendaAutorizada();
        if (c.rejeitar)
            autoridade.Roteirizar({{"envEvento", QJsonObject{{"rejeitar", c.rejeitar}}}});
        const ResultadoCancelamentoNFCe r = CancelarNFCe({"LOJA", Venda1, Motivo, c.manter, {}});
        EXPECT_EQ(r.Desfecho == DesfechoCancelamentoNFCe::Cancelada, c.rejeitar == 0);
        const QString log = value("select group_concat(detalhe order by 1) from " +
                                  NomeTabelaLogDe(DataHoje()) + " where operacao='NFC'");
        EXPECT_TRUE(log.contains(QString("Usuário Cancelou nota e optou por ") + c.escolha + " [número " +
                                 Venda1 + "] [Empresa LOJA]"))
            << log.toStdString();
        EXPECT_EQ(log.contains("cancelada nota fiscal de número"), c.rejeitar == 0) << log.toStdString();
        db->exec("delete from " + NomeTabelaLogDe(DataHoje()) + " where operacao='NFC'");
    }
}
