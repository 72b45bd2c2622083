#include "movimento_fixture.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/documents/document_counters.h"
#include "core/documents/materia_prima.h"
#include "core/session/globais.h"
#include "documents/filtro_movimento.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"
#include "support/saques_concorrentes.h"
#include "support/unidade_pendente.h"

#include <QScopeGuard>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

// The balance each document type leaves after one item of 3 units is posted and then edited
// to 5, and after the item is deleted: exits take, entries add, quotes and orders to a
// supplier never move the stock.
struct CasoEstoque
{
    const char* tipoNome;
    const char* codigo;
    const char* cabecalho;
    const char* itens;
    double depoisDoPost;
    double depoisDaExclusao;
};

class EfeitoEstoqueTest : public MovimentoTest, public ::testing::WithParamInterface<CasoEstoque>
{
};

TEST_P(EfeitoEstoqueTest, ItemPostAndDeletionMoveTheBalanceByType)
{
    const CasoEstoque caso = GetParam();
    Settings().set("EstoqueNegativo", true);
    tipo(caso.tipoNome, caso.codigo, caso.cabecalho, caso.itens);
    const QString numero = novoDocumento();
    ASSERT_FALSE(numero.isEmpty());
    item("P1", "3");
    EXPECT_DOUBLE_EQ(saldo("P1"), caso.depoisDoPost);
    EXPECT_EQ(value("select count(*) from " + QString(caso.itens) + " where numero='" + numero + "'"), "1");
    EXPECT_DOUBLE_EQ(
        value("select total from " + QString(caso.cabecalho) + " where numero='" + numero + "'").toDouble(),
        15.0);
    arq->Detalhe().remove();
    EXPECT_DOUBLE_EQ(saldo("P1"), caso.depoisDaExclusao);
    EXPECT_DOUBLE_EQ(
        value("select total from " + QString(caso.cabecalho) + " where numero='" + numero + "'").toDouble(),
        0.0);
}

INSTANTIATE_TEST_SUITE_P(Tipos, EfeitoEstoqueTest,
                         ::testing::Values(CasoEstoque{"Venda", "1", "venda", "vendadet", 7, 10},
                                           CasoEstoque{"Compra", "2", "venda", "vendadet", 13, 10},
                                           CasoEstoque{"Perdas", "P", "venda", "vendadet", 7, 10},
                                           CasoEstoque{"Orçamento", "3", "os", "osdet", 10, 10},
                                           CasoEstoque{"Pedido para Fornecedor", "9", "venda", "vendadet", 10,
                                                       10}));

TEST_F(MovimentoTest, EditingAnItemMovesOnlyTheDifference)
{
    novoDocumento();
    item("P1", "3");
    arq->Detalhe().edit();
    arq->Detalhe().fieldByName("qtde").setAsString("5");
    arq->Detalhe().post();
    EXPECT_DOUBLE_EQ(saldo("P1"), 5);
    arq->Detalhe().edit();
    arq->Detalhe().fieldByName("qtde").setAsString("4");
    arq->Detalhe().post();
    EXPECT_DOUBLE_EQ(saldo("P1"), 6);
}

// Refusals of the item checks, each before anything is written: the item stays pending.
struct CasoRecusa
{
    const char* nome;
    const char* codigo;
    const char* qtde;
    const char* mensagem;
    const char* titulo;
};

class RecusaItemTest : public MovimentoTest, public ::testing::WithParamInterface<CasoRecusa>
{
};

TEST_P(RecusaItemTest, RefusedItemWritesNothing)
{
    const CasoRecusa caso = GetParam();
    Settings().set("EstoqueNegativo", true);
    db->exec("insert into estoque "
             "(empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda,precominimo) "
             "values ('LOJA','MIN','PRODUTO MIN','UN','S','Produto',10,5,6)");
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) "
             "values ('LOJA','ZERO','PRODUTO ZERO','UN','S','Produto',10,0)");
    novoDocumento();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    if (QString(caso.codigo) != "")
        arq->Detalhe().fieldByName("codigo").setAsString(caso.codigo);
    arq->Detalhe().fieldByName("qtde").setAsString(caso.qtde);
    EXPECT_THROW(arq->Detalhe().post(), SilentAbort);
    EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Insert);
    EXPECT_EQ(count("select count(*) from vendadet"), 0);
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    ASSERT_GT(mensagens->count(), 0);
    EXPECT_TRUE(mensagens->last().text.contains(QString::fromUtf8(caso.mensagem)))
        << mensagens->last().text.toStdString();
    EXPECT_EQ(mensagens->last().title, QString::fromUtf8(caso.titulo));
}

INSTANTIATE_TEST_SUITE_P(
    Checagens, RecusaItemTest,
    ::testing::Values(
        CasoRecusa{"SemCodigo", "", "1", "código do produto não pode ficar em branco",
                   "Operação Incorreta !!!"},
        CasoRecusa{"QuantidadeZero", "P1", "0", "quantidade do Produto tem que ser Maior que zero",
                   "Operação Incorreta !!!"},
        CasoRecusa{"AbaixoDoMinimo", "MIN", "1", "está menor que o mínimo", "Atenção !!!"},
        CasoRecusa{"TotalZerado", "ZERO", "1", "o total do ítem está zerado", "Operação Incorreta !!!"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A discount beyond the item's value leaves a negative total, refused like a zero one.
TEST_F(MovimentoTest, NegativeItemTotalIsRefused)
{
    novoDocumento();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    arq->Detalhe().fieldByName("qtde").setAsString("1");
    arq->Detalhe().fieldByName("vldesconto").setRaw(QString("6"));
    EXPECT_THROW(arq->Detalhe().post(), SilentAbort);
    EXPECT_EQ(count("select count(*) from vendadet"), 0);
    ASSERT_GT(mensagens->count(), 0);
    EXPECT_EQ(mensagens->last().text, "ANA, o total do ítem está negativo, não é permitido!");
    EXPECT_EQ(mensagens->last().title, "Operação Incorreta !!!");
}

// A refusal after the row was written (an exit whose unit is not registered) takes the row,
// the header total and the stock back with it: nothing half-written.
TEST_F(MovimentoTest, RefusalInsideTheEffectsLeavesNothingHalfWritten)
{
    const QString numero = novoDocumento();
    item("P1", "2");
    db->exec("update estoque set unidade='CX' where codigo='P2'");
    db->exec("insert into unidade (descricao) values ('CX')");
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P2");
    arq->Detalhe().fieldByName("qtde").setAsString("1");
    db->exec("delete from unidade where descricao='CX'");
    EXPECT_THROW(arq->Detalhe().post(), SilentAbort);
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 1);
    EXPECT_DOUBLE_EQ(saldo("P2"), 10);
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='" + numero + "'").toDouble(), 10.0);
    EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Insert);
}

TEST_F(MovimentoTest, HeaderSaveDrawsTheNumberAndDeclinedYearKeepsNothing)
{
    const QString numero = novoDocumento();
    EXPECT_TRUE(numero.startsWith("VN-")) << numero.toStdString();
    EXPECT_EQ(value("select operador from venda where numero='" + numero + "'"), "ANA");

    // A header dated in another year asks; "NAO" keeps the edit, writes nothing, the counter
    // drawn inside the same unit goes back and the date, blanked, is the column selected.
    QStringList selecionadas;
    arq->form.selecionarColunaCabecalho = [&](const QString& c) { selecionadas << c; };
    const QString contadorAntes = value("select venda from contador");
    arq->Venda.append();
    arq->Venda.fieldByName("cliente").setRaw(QString("CONSUMIDOR"));
    arq->Venda.fieldByName("data").setAsString("31/12/2001");
    mensagens->answer("NAO");
    EXPECT_THROW(arq->Venda.post(), SilentAbort);
    EXPECT_EQ(count("select count(*) from venda"), 1);
    EXPECT_EQ(value("select venda from contador"), contadorAntes);
    EXPECT_EQ(arq->Venda.state(), Dataset::State::Insert);
    EXPECT_TRUE(arq->Venda.fieldByName("data").isNull());
    ASSERT_FALSE(selecionadas.isEmpty());
    EXPECT_EQ(selecionadas.last(), "data");
}

// The fiscal-note check runs on every save with a note number, with its own search.
TEST_F(MovimentoTest, NoteNumberAlreadyInAnotherDocumentIsRefusedEveryTime)
{
    db->exec("insert into danfe (empresa,notafiscal,numero) values ('LOJA','00000123','VN-00000099/a0')");
    Settings().set("VendaVendedor", "");
    arq->Venda.append();
    arq->Venda.fieldByName("cliente").setRaw(QString("CONSUMIDOR"));
    arq->Venda.fieldByName("modelo").setRaw(QString("55"));
    arq->Venda.fieldByName("nf").setRaw(QString("000123"));
    EstadoVariaveis().ListaDireitos << "movimentoemissaoalterar"; // the issue date is typed
    arq->Venda.fieldByName("emissao").setAsString("01/01/2025 10:00");
    arq->Venda.fieldByName("natureza").setRaw(QString());
    arq->form.colunaVisivel = [](const QString&) { return false; };
    db->exec("insert into natureza (codigo) values ('5102')");
    arq->Venda.fieldByName("natureza").setRaw(QString("5102"));
    arq->form.colunaVisivel = {};
    EXPECT_THROW(arq->Venda.post(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("já existe no documento [VN-00000099/a0]"));
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_TRUE(arq->Venda.fieldByName("nf").asString().isEmpty());
}

TEST_F(MovimentoTest, DeletingADocumentGivesItsStockBackAndRemovesItsInstalments)
{
    const QString numero = novoDocumento();
    item("P1", "3");
    item("P2", "1");
    db->exec("insert into recpag (documento,cliente,empresa,valorprevisto,tipo) values ('" + numero +
             "-F01','CONSUMIDOR','LOJA',22,2)");
    arq->Debitos();
    arq->form.gradeItensAtiva = false;
    mensagens->answer("SIM");
    ScopedScriptedProgress progresso;
    arq->Venda.remove();
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 0);
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    EXPECT_DOUBLE_EQ(saldo("P2"), 10);
    // The floating notice named each item as it went, and is closed at the end.
    QStringList alertas;
    for (const auto& r : progresso->reports)
        if (r.kind == "alert")
            alertas << r.text;
    EXPECT_EQ(alertas, (QStringList{"Excluindo... PRODUTO P1...", "Excluindo... PRODUTO P2...", ""}));
}

// A purchase's payables are often filed under the supplier's note number: the instalment grid
// shows them, the question lists them as going, and they go with the purchase; a payable of
// another document stays.
TEST_F(MovimentoTest, DeletingADocumentRemovesTheInstalmentsItsQuestionListed)
{
    tipo("Compra", "2", "venda", "vendadet");
    db->exec("insert into venda (empresa,numero,tipo,cliente,nf) values ('LOJA','CP-1','2','ACME','4567')");
    db->exec("insert into recpag (documento,cliente,empresa,valorprevisto,tipo) values "
             "('4567-1','ACME','LOJA',50,1),('CP-2-1','ACME','LOJA',30,1)");
    tipo("Compra", "2", "venda", "vendadet");
    arq->Venda.first();
    arq->Debitos();
    ASSERT_EQ(arq->RecPag.recordCount(), 1);
    arq->form.gradeItensAtiva = false;
    mensagens->fallbackAnswer = "SIM";
    arq->Venda.remove();
    EXPECT_TRUE(mensagens->saw(" ( Documento:4567-1 Valor: 50,00 ) "));
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(value("select group_concat(documento) from recpag"), "CP-2-1");
}

TEST_F(MovimentoTest, PaidInstalmentStopsTheDeletionBeforeAnything)
{
    const QString numero = novoDocumento();
    item("P1", "3");
    db->exec("insert into recpag (documento,cliente,empresa,valorprevisto,tipo,datapagamento) values ('" +
             numero + "-F01','CONSUMIDOR','LOJA',15,4,'2025-01-01')");
    arq->Debitos();
    EXPECT_THROW(arq->Venda.remove(), SilentAbort);
    EXPECT_EQ(count("select count(*) from venda"), 1);
    EXPECT_DOUBLE_EQ(saldo("P1"), 7);
}

// With the option on, the instalments of a saved document follow the fiscal note the document
// now carries: a note given for the first time reaches instalments that had none, and a note
// taken off the document writes no bare suffix into them; a note typed twice is still a change
// from the one stored.
TEST_F(MovimentoTest, InstalmentsFollowTheNoteTheDocumentNowCarries)
{
    db->exec("insert into cfblob (nome,status) values ('movnotafiscalalterafinanceiro','T')");
    EstadoVariaveis().ListaDireitos << "vendamudavendapaga"; // a document with instalments may change
    db->exec("insert into natureza (codigo) values ('5102')");
    const struct
    {
        const char* nome;
        const char* nfAntes;    // the document's and its instalment's note before the edit
        const char* nfDigitada; // what the user types
        const char* nfParcela;  // the instalment's note afterwards
        int vezes;              // how many times it is typed in the one edit
    } casos[] = {
        {"first note", "", "321", "000321-F01", 1},
        {"note changed", "000321", "555", "000555-F01", 1},
        {"note taken off", "000321", "", "000321-F01", 1},
        {"note typed twice", "000321", "777", "000777-F01", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        const QString numero = novoDocumento();
        const QString nfParcelaAntes = *c.nfAntes ? QString(c.nfAntes) + "-F01" : QString();
        db->exec("update venda set natureza='5102',emissao='2025-01-01 10:00:00',nf='" + QString(c.nfAntes) +
                 "' where numero='" + numero + "'");
        db->exec("insert into recpag (documento,nf,cliente,empresa,valorprevisto,tipo) values ('" + numero +
                 "-F01','" + nfParcelaAntes + "','CONSUMIDOR','LOJA',22,2)");
        arq->Venda.refresh();
        arq->Debitos();
        arq->Venda.edit();
        for (int i = 0; i < c.vezes; ++i)
            arq->Venda.fieldByName("nf").setAsString(c.nfDigitada);
        mensagens->answer("NAO");
        arq->Venda.post();
        EXPECT_EQ(value("select nf from recpag"), QString(c.nfParcela));
        EXPECT_EQ(value("select documento from recpag"), numero + "-F01");
    }
}

// The refusals and links of a deletion that hang on another row: an eye-measurement record of a
// service order, a dispatch still there, a movement made from the sale, and the internal
// movements a document made from a quote took its stock through.
TEST_F(MovimentoTest, DeletionFollowsTheDocumentsLinks)
{
    tabelas({"otica"});
    db->exec("delete from otica");
    mensagens->fallbackAnswer = "SIM";

    // A service order with eye measurements stays.
    db->exec("insert into os (empresa,numero,tipo,cliente) values ('LOJA','OS-1','0','CONSUMIDOR')");
    tipo("Ordem de Serviço", "0", "os", "osdet");
    db->exec("insert into otica (id_os) select recno from os");
    arq->Venda.first();
    EXPECT_THROW(arq->Venda.remove(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("existe vínculo no Ótica para essa Ordem de Serviço"));
    mensagens->shown.clear();
    EXPECT_EQ(count("select count(*) from os"), 1);

    // A sale whose dispatch still exists stays.
    tipo("Venda", "1", "venda", "vendadet");
    db->exec("insert into venda (empresa,numero,tipo,cliente,placa) values "
             "('LOJA','VN-1','1','CONSUMIDOR','EX-5'),('LOJA','EX-5','E','CONSUMIDOR','')");
    tipo("Venda", "1", "venda", "vendadet");
    arq->Venda.first();
    EXPECT_THROW(arq->Venda.remove(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA, não é possível excluir este movimento pois existe a expedição de Número "
                               "[EX-5], será necessário primeiro excluir esta Expedição !!!"));
    mensagens->shown.clear();

    // A sale another movement was made from asks before going; "NAO" keeps both.
    db->exec("delete from venda");
    db->exec("insert into venda (empresa,numero,tipo,cliente,placa) values "
             "('LOJA','VN-2','1','CONSUMIDOR','PV-1'),('LOJA','SI-9','5','CONSUMIDOR','VN-2')");
    tipo("Venda", "1", "venda", "vendadet");
    arq->Venda.first();
    mensagens->answer("NAO");
    EXPECT_THROW(arq->Venda.remove(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("existe movimentação [SI-9] associado a este movimento confirma a exclusão"));
    EXPECT_EQ(count("select count(*) from venda"), 2);
    mensagens->shown.clear();

    // A sale made from a quote takes its internal movements with it, and their stock comes back.
    db->exec("delete from venda");
    db->exec("insert into venda (empresa,numero,tipo,cliente,placa) values "
             "('LOJA','VN-3','1','CONSUMIDOR','OR-7'),('LOJA','SI-3','5','CONSUMIDOR','VN-3')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde) values ('LOJA','SI-3','5','P2',4)");
    db->exec("update estoque set saldo=6 where codigo='P2'");
    tipo("Venda", "1", "venda", "vendadet");
    arq->Venda.first();
    {
        // The internal movement's items are named by its number as they go.
        ScopedScriptedProgress progresso;
        arq->Venda.remove();
        EXPECT_TRUE(progresso->saw("Vínculo [SI-3] = P2"));
    }
    EXPECT_EQ(count("select count(*) from venda where numero in ('VN-3','SI-3')"), 0);
    EXPECT_EQ(count("select count(*) from vendadet where numero='SI-3'"), 0);
    EXPECT_DOUBLE_EQ(saldo("P2"), 10);
    mensagens->shown.clear();
}

// A purchase from a foreign supplier under the company's alternative import calculation is
// worth its ICMS base (the item and its IPI grossed up by the ICMS rate: 110 / 0,82); from a
// Brazilian supplier, or with the option off, its items and their IPI (110).
TEST_F(MovimentoTest, ForeignPurchaseUnderTheAlternativeImportIsWorthItsIcmsBase)
{
    db->exec("insert into fornec (fantasia,pais) values ('ACME','ARGENTINA')");
    db->exec("insert into venda (empresa,numero,tipo,cliente) values ('LOJA','CP-1','2','ACME')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,total,icms,sittrib,vlipi) "
             "values ('LOJA','CP-1','2','P1',20,5,100,18,'000',10)");
    const struct
    {
        const char* nome;
        const char* opcao;
        const char* pais;
        double total;
    } casos[] = {{"foreign", "T", "ARGENTINA", 134.1463},
                 {"brazilian", "T", "BRASIL", 110},
                 {"no country", "T", "", 110},
                 {"option off", "F", "ARGENTINA", 110}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec(QString("update empresa set nfecalcimportacaoalternativo='") + c.opcao + "'");
        db->exec(QString("update fornec set pais='") + c.pais + "'");
        tipo("Compra", "2", "venda", "vendadet");
        arq->Venda.first();
        arq->TotalizaMovimento();
        EXPECT_NEAR(value("select total from venda where numero='CP-1'").toDouble(), c.total, 0.00005);
    }
}

// An item whose unit is no longer registered keeps its row and its stock; a purchase's total
// after a deletion keeps the import costs of the items left.
TEST_F(MovimentoTest, ItemDeletionChecksTheUnitAndKeepsThePurchasesImportCosts)
{
    Settings().set("EstoqueNegativo", true);
    QObject cabecalho, itens;
    arq->form.gradeCabecalho = &cabecalho;
    arq->form.gradeItens = &itens;
    const QString venda = novoDocumento();
    item("P1", "3");
    ASSERT_EQ(arq->Detalhe().fieldByName("unidade").asString(), "UN");
    db->exec("delete from unidade");
    EXPECT_THROW(arq->Detalhe().remove(), SilentAbort);
    EXPECT_TRUE(mensagens->saw(" Unidade não Cadastrada !!!"));
    // The deletion's refusals go back to the document list, as its other refusals do.
    EXPECT_EQ(mensagens->last().focus, &cabecalho);
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + venda + "'"), 1);
    EXPECT_DOUBLE_EQ(saldo("P1"), 7);
    db->exec("insert into unidade (descricao) values ('UN')");
    arq->MontaDetalhe();
    arq->Detalhe().last();
    arq->Detalhe().remove();
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);

    tipo("Compra", "2", "venda", "vendadet");
    const QString compra = novoDocumento("FORNECEDOR");
    item("P1", "3");
    const QString primeiro = arq->Detalhe().fieldByName("recno").asString();
    item("P1", "3");
    db->exec("update vendadet set despesaaduaneira=2,valorimportacao=3,pisvpis=0.5,cofvcofins=1.5 "
             "where recno=" +
             primeiro);
    arq->Detalhe().remove();
    // 15 of the item left, 5 of its import costs and 2 of its PIS and COFINS.
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='" + compra + "'").toDouble(), 22);
}

// A consigned item a return still uses, and an item of a consignment another movement was made
// from, stay; both refusals are kept in the activity log with the message's own rows.
TEST_F(MovimentoTest, ConsignedItemInUseStaysAndItsRefusalIsLogged)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,placa) values ('LOJA','VC-1','A','JOSE',''),"
             "('LOJA','CD-1','B','JOSE','VC-1')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,unidade) values "
             "('LOJA','VC-1','A','P1','PRODUTO P1',2,'UN')");
    const QString recno = value("select recno from vendadet where numero='VC-1'");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,classificacaofiscal) values "
             "('LOJA','CD-1','B','P1',1,'" +
             recno + "')");
    tipo("Venda Consignada", "A", "venda", "vendadet");
    arq->Venda.first();
    arq->MontaDetalhe();
    ASSERT_EQ(arq->Venda.fieldByName("destinatario").asString(), "[CD-1]");
    EXPECT_THROW(arq->Detalhe().remove(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA, não é possível excluir este ítem pois está em uso pela devolução de "
                               "consignação [CD-1] verifique !!!"));

    db->exec("update venda set placa='VN-5' where numero='VC-1'");
    db->exec("insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VN-5','1','JOSE')");
    arq->Venda.refresh();
    arq->Venda.locate({"numero"}, {"VC-1"}, false);
    arq->MontaDetalhe();
    EXPECT_THROW(arq->Detalhe().remove(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA, não é possível excluir este movimento pois existe uma movimento "
                               "relacionado [VN-5] verifique !!!"));
    EXPECT_EQ(count("select count(*) from vendadet where numero='VC-1'"), 1);

    GravarLog("Depois", "as recusas terminaram");
    for (const char* trecho : {"em uso pela devolução de consignação", "existe uma movimento relacionado"}) {
        SCOPED_TRACE(trecho);
        EXPECT_EQ(count("select count(*) from " + NomeTabelaLog +
                        " where Operacao like 'msg:%' and Detalhe like '%" + QString::fromUtf8(trecho) +
                        "%'"),
                  1);
        EXPECT_EQ(count("select count(*) from " + NomeTabelaLog +
                        " where Operacao='Informativo Recebido' and Detalhe like '%" +
                        QString::fromUtf8(trecho) + "%'"),
                  1);
    }
}

// An item whose serials are recorded is deleted only once they are: the item and its stock stay
// and the document list takes the focus.
TEST_F(MovimentoTest, ItemWithRecordedSerialsIsNotDeleted)
{
    QObject cabecalho;
    arq->form.gradeCabecalho = &cabecalho;
    const QString venda = novoDocumento();
    item("P1", "2");
    db->exec("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','" + venda +
             "','P1','S-1')");
    EXPECT_THROW(arq->Detalhe().remove(), SilentAbort);
    ASSERT_GT(mensagens->count(), 0);
    EXPECT_EQ(mensagens->last().text, "ANA será necessário apagar os seriais associados a " + venda +
                                          " antes de excluir o produto !!!");
    EXPECT_EQ(mensagens->last().focus, &cabecalho);
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + venda + "'"), 1);
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);
}

// An item deleted leaves the total the items left give when one of them is stored: their
// ICMS-ST as the document's taxes work it (on the item and its margin of 40 %), an exchange item
// left out.
TEST_F(MovimentoTest, ItemDeletionLeavesTheTotalTheItemsLeftGive)
{
    const QString numero = novoDocumento();
    item("P1", "3");
    item("P2", "2");
    item("P1", "1");
    db->exec("update vendadet set sittrib='010',icms=18,icmssubstituicao=18,mva=0.4 where numero='" + numero +
             "' and qtde>1");
    db->exec("update vendadet set detalhada='[Troca] P1' where numero='" + numero + "' and qtde=1");
    arq->MontaDetalhe();
    ASSERT_TRUE(arq->Detalhe().locate({"codigo"}, {"P2"}, false));
    arq->Detalhe().remove();
    const double depois = value("select total from venda where numero='" + numero + "'").toDouble();
    arq->TotalizaMovimento();
    const double recalculado = value("select total from venda where numero='" + numero + "'").toDouble();
    EXPECT_DOUBLE_EQ(depois, recalculado);
    // 15 of the first item and its ICMS-ST on 15 + 40 %: 3,78, not the 2,70 of the bare rate; the
    // exchange's 5 left out.
    EXPECT_NEAR(depois, 18.78, 0.00005);
}

// Typed filter texts reach the SQL only quoted; the description names what was asked.
TEST(FiltroMovimento, TypedTextsAreQuotedAndDescribed)
{
    CamposFiltroMovimento c;
    c.cliFor = "D'ÁVILA%' or 1=1 -- ";
    c.obs = "entrega\\";
    c.codigoProduto = "P1'";
    const FiltroMovimento f = MontarFiltroMovimento(c, "venda", "vendadet", "1");
    // The quote ends no literal and the percent matches itself.
    EXPECT_TRUE(f.condicao.contains("venda.Cliente like 'D\\'ÁVILA\\\\%\\' or 1=1 -- %'"))
        << f.condicao.toStdString();
    EXPECT_TRUE(f.condicao.contains("venda.Observacao like '%entrega\\\\\\\\%'")) << f.condicao.toStdString();
    EXPECT_TRUE(f.consulta.contains("vendadet.codigo like 'P1\\'%'")) << f.consulta.toStdString();
    EXPECT_TRUE(f.descricao.contains("Nome do Cliente / Fornecedor: D'ÁVILA")) << f.descricao.toStdString();
    EXPECT_TRUE(f.descricao.contains("Código Interno Produto: P1'"));
    const QString sql = ConsultaMovimento(f, "venda", "1", {}, "recno; drop table venda", true, 10);
    EXPECT_TRUE(sql.endsWith("order by venda.data desc, venda.recno desc limit 0,10")) << sql.toStdString();
}

// Two workstations saving sales at once never draw the same number: this machine through the
// data module, the other on its own connection with its own machine code, from the same
// counter.
TEST_F(MovimentoTest, TwoWorkstationsSavingSalesDrawDistinctNumbers)
{
    std::vector<qint64> outra;
    std::thread estacao([&] {
        const auto conexao = db->connect();
        for (int i = 0; i < 20; ++i)
            outra.push_back(AvancarContador(*conexao, "venda", {}, {}));
    });
    QStringList nossos;
    for (int i = 0; i < 20; ++i)
        nossos << novoDocumento();
    estacao.join();
    QSet<qint64> todos;
    for (const QString& n : nossos)
        todos.insert(n.mid(3, 8).toLongLong());
    for (qint64 n : outra)
        todos.insert(n);
    EXPECT_EQ(todos.size(), 40);
    EXPECT_EQ(count("select count(distinct numero) from venda"), 20);
}

// Another workstation creates batch L9 of P1 in its purchase while this one posts 2 units of the
// same new batch: this one waits for the other's unit, and one batch row holds both.
TEST_F(MovimentoTest, ANewBatchPostedByTwoWorkstationsIsOneBatch)
{
    tipo("Compra", "2", "venda", "vendadet");
    novoDocumento("FORNECEDOR");
    UnidadePendente outra(*db,
                          {"insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L9',3)"});
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    arq->Detalhe().fieldByName("qtde").setAsString("2");
    arq->Detalhe().fieldByName("precovenda").setAsString("5");
    arq->Detalhe().fieldByName("lote").setAsString("L9");
    arq->Detalhe().post();
    EXPECT_EQ(outra.terminar(), "");
    EXPECT_EQ(value("select concat(count(*),':',sum(saldo)+0) from validade where lote='L9'"), "1:5.0000");
    EXPECT_EQ(value("select lote from vendadet where codigo='P1' and tipo='2'"), "L9");
}

// A stored item given another batch gives the batch it had back all it moved there, and the new
// batch moves the whole quantity, on a purchase as on a sale.
TEST_F(MovimentoTest, AnotherBatchOnAStoredItemMovesTheWholeQuantity)
{
    struct Caso
    {
        const char *nome, *codigo, *lotes; // "lote:saldo" of L1 and L2 afterwards, from 10 each
    } casos[] = {{"Compra", "2", "L1:10,L2:13"}, {"Venda", "1", "L1:10,L2:7"}};
    for (const Caso& c : casos) {
        db->exec("delete from validade");
        db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',10),('LOJA','P1',"
                 "'L2',10)");
        tipo(c.nome, c.codigo, "venda", "vendadet");
        novoDocumento("FORNECEDOR");
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("2");
        arq->Detalhe().fieldByName("precovenda").setAsString("5");
        arq->Detalhe().fieldByName("lote").setAsString("L1");
        arq->Detalhe().post();
        arq->Detalhe().edit();
        arq->Detalhe().fieldByName("lote").setAsString("L2");
        arq->Detalhe().fieldByName("qtde").setAsString("3");
        arq->Detalhe().post();
        EXPECT_EQ(value("select group_concat(concat(lote,':',cast(saldo as double)) order by lote) from validade"),
                  QString(c.lotes))
            << c.nome;
    }
}

// The server refusing the stock or batch write of an item post, edit or deletion fails it:
// the rows, the header total and the balances stay as they were, and the item is left as the
// user had it (pending after a post, still listed after a deletion).
struct CasoFalhaServidor
{
    const char* nome;
    const char* tabela;   // where the server refuses the update
    const char* operacao; // "incluir", "alterar" or "excluir"
};

class FalhaServidorItemTest : public MovimentoTest, public ::testing::WithParamInterface<CasoFalhaServidor>
{
};

TEST_P(FalhaServidorItemTest, ServerFaultOnAnEffectFailsTheWholeItemChange)
{
    const CasoFalhaServidor caso = GetParam();
    const QString numero = novoDocumento();
    db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',10)");
    const QString operacao = caso.operacao;
    auto itemComLote = [this] {
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("2");
        arq->Detalhe().fieldByName("lote").setAsString("L1");
        arq->Detalhe().post();
    };
    if (operacao != "incluir")
        itemComLote();
    const double saldoAntes = saldo("P1");
    const QString loteAntes = value("select saldo from validade where lote='L1'");
    const QString totalAntes = value("select coalesce(total,0) from venda where numero='" + numero + "'");
    db->exec(QString("create trigger recusa_efeito before update on ") + caso.tabela +
             " for each row signal sqlstate '45000' set message_text='recusado'");
    bool falhou = false;
    try {
        if (operacao == "incluir") {
            itemComLote();
        } else if (operacao == "alterar") {
            arq->Detalhe().edit();
            arq->Detalhe().fieldByName("qtde").setAsString("5");
            arq->Detalhe().post();
        } else {
            arq->Detalhe().remove();
        }
    } catch (...) {
        falhou = true;
    }
    db->exec("drop trigger recusa_efeito");
    EXPECT_TRUE(falhou);
    EXPECT_DOUBLE_EQ(saldo("P1"), saldoAntes);
    EXPECT_EQ(value("select saldo from validade where lote='L1'"), loteAntes);
    EXPECT_EQ(value("select coalesce(total,0) from venda where numero='" + numero + "'"), totalAntes);
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "' and qtde=2"),
              operacao == "incluir" ? 0 : 1);
    if (operacao != "excluir")
        EXPECT_NE(arq->Detalhe().state(), Dataset::State::Browse);
    else
        EXPECT_EQ(arq->Detalhe().recordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Efeitos, FalhaServidorItemTest,
                         ::testing::Values(CasoFalhaServidor{"SaldoAoIncluir", "estoque", "incluir"},
                                           CasoFalhaServidor{"SaldoAoAlterar", "estoque", "alterar"},
                                           CasoFalhaServidor{"SaldoAoExcluir", "estoque", "excluir"},
                                           CasoFalhaServidor{"LoteAoIncluir", "validade", "incluir"},
                                           CasoFalhaServidor{"LoteAoExcluir", "validade", "excluir"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(MovimentoTest, SaleOverTheCustomersCreditLimitIsRefused)
{
    // MARIA owes 60 and may owe 100: the sale may reach 40.
    db->exec("delete from cliente where fantasia='MARIA'");
    db->exec("insert into cliente (fantasia,preco,limitecredito) values ('MARIA','2',100)");
    db->exec("insert into recpag (cliente,tipo,valorprevisto) values ('MARIA','2',60)");
    const QString numero = novoDocumento("MARIA");
    item("P1", "2");
    EXPECT_EQ(mensagens->count(), 0);
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P2");
    arq->Detalhe().fieldByName("qtde").setAsString("5");
    EXPECT_THROW(arq->Detalhe().post(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("limite de crédito estourado"));
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 1);
    EXPECT_DOUBLE_EQ(saldo("P2"), 10);
    EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Browse);

    // A header saved with a new total over the limit is refused the same way: its edit (and any
    // item edit) is given up, the stored total stays.
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,total) values ('LOJA','" +
             numero + "','1','P2',10,5,50)");
    arq->Venda.edit();
    arq->Venda.fieldByName("total").setRaw("60");
    EXPECT_THROW(arq->Venda.post(), SilentAbort);
    EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='" + numero + "'").toDouble(), 10);
}

// The list opened joined with the item table (an item-level filter) still saves: a changed
// header is written once in place, a new one is inserted once, and the list stays on the row.
TEST_F(MovimentoTest, JoinedListSavesItsHeaders)
{
    const QString numero = novoDocumento();
    item("P1", "1");
    arq->AbrirMovimento(
        "select distinct venda.* from venda inner join vendadet on "
        "vendadet.empresa=venda.empresa and vendadet.numero=venda.numero where vendadet.codigo='P1'");
    ASSERT_EQ(arq->Venda.recordCount(), 1);
    arq->Venda.edit();
    arq->Venda.fieldByName("observacao").setRaw(QString("conferida"));
    arq->Venda.post();
    EXPECT_EQ(value("select observacao from venda where numero='" + numero + "'"), "conferida");
    EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
    EXPECT_EQ(arq->Venda.fieldByName("Numero").asString(), numero);
    const QString outro = novoDocumento("JOSE");
    EXPECT_EQ(count("select count(*) from venda"), 2);
    mensagens->shown.clear();
    EXPECT_EQ(count("select count(*) from venda where numero='" + outro + "'"), 1);
}

// A total discount lowers the header's commission in its proportion, from the salesperson's own
// rate: saving the items again, in this session or after the document is opened again, gives the
// same rate, never a second cut.
TEST_F(MovimentoTest, TotalDiscountCutsTheCommissionOnce)
{
    opcao("AbateDescontoComissao");
    db->exec("delete from vendedor");
    db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','Joao',10)");
    const QString numero = novoDocumento();
    db->exec("update venda set vendedor='Joao',comissao=10,descontototal=10 where numero='" + numero + "'");
    const auto reabrir = [&] {
        arq->AbrirMovimento("select * from venda where numero='" + numero + "' order by recno");
    };
    const auto comissao = [&] {
        return value("select comissao from venda where numero='" + numero + "'").toDouble();
    };
    reabrir();
    item("P1", "10");
    const double total = value("select total from venda where numero='" + numero + "'").toDouble();
    ASSERT_GT(total, 0);
    const double cortada = 10 - 10 * (10 * 100 / total) / 100;
    EXPECT_NEAR(comissao(), cortada, 1e-4);
    EXPECT_NEAR(value("select vlcomissao from venda where numero='" + numero + "'").toDouble(),
                total * cortada / 100, 1e-4);
    const std::function<void()> novamente[] = {
        [&] {
            // The same item saved again in this session.
            arq->Detalhe().edit();
            arq->Detalhe().post();
        },
        [&] {
            // The document opened again, its stored rate already cut, and the item saved again.
            reabrir();
            arq->Detalhe().edit();
            arq->Detalhe().post();
        },
    };
    for (const auto& salvar : novamente) {
        salvar();
        EXPECT_NEAR(comissao(), cortada, 1e-4);
    }
}

// A produced item sold writes its raw materials as items of the same document, each moving its
// own stock; the header's total, taxes and commission count them as every other item. A kit
// row holds its quantity per kit and that line's cost: the component moves the quantity for
// every kit sold (in the product's units when the kit goes in a box), priced at the material's
// unit cost and totalled at the line's cost per kit, to the cent with the halves up.
struct CasoComponenteKit
{
    const char* porKit; // kitprima.qtde
    const char* custo;  // kitprima.precocusto: the line's cost for one kit
    const char* kits;   // the item's quantity
    double relacionada; // the item's related unit (0: none)
    double qtde;        // the component row's quantity
    double preco;       // its unit price
    double total;       // its total
};

class ComponenteKitTest : public MovimentoTest, public ::testing::WithParamInterface<CasoComponenteKit>
{
};

TEST_P(ComponenteKitTest, AComponentMovesItsQuantityForEveryKitSoldAtTheLinesCost)
{
    const CasoComponenteKit c = GetParam();
    Settings().set("EstoqueNegativo", true);
    opcao("lancarvendakitproducao");
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values ('LOJA','P1','P2'," +
             QString(c.porKit) + "," + c.custo + ")");
    const QString numero = novoDocumento();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    arq->Detalhe().fieldByName("codigo").setAsString("P1");
    if (c.relacionada > 0)
        arq->Detalhe().fieldByName("qtderelacionada").setRaw(QString::number(c.relacionada));
    arq->Detalhe().fieldByName("qtde").setAsString(c.kits);
    arq->Detalhe().post();
    EXPECT_EQ(value("select count(*) from vendadet where codigo='P2'"), "1");
    EXPECT_DOUBLE_EQ(value("select qtde from vendadet where codigo='P2'").toDouble(), c.qtde);
    EXPECT_DOUBLE_EQ(value("select precovenda from vendadet where codigo='P2'").toDouble(), c.preco);
    EXPECT_DOUBLE_EQ(value("select total from vendadet where codigo='P2'").toDouble(), c.total);
    EXPECT_DOUBLE_EQ(saldo("P2"), 10 - c.qtde);
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='" + numero + "'").toDouble(),
                     value("select sum(total) from vendadet where numero='" + numero + "'").toDouble());
}

INSTANTIATE_TEST_SUITE_P(
    Kits, ComponenteKitTest,
    ::testing::Values(CasoComponenteKit{"0.5", "2", "3", 0, 1.5, 4, 6},             // 0,5 kg at 4 the kg
                      CasoComponenteKit{"2", "3", "1", 0, 2, 1.5, 3},               // one kit
                      CasoComponenteKit{"3", "1", "2,5", 0, 7.5, 0.3333, 2.5},      // part of a kit
                      CasoComponenteKit{"0.3", "0.335", "3", 0, 0.9, 1.1167, 1.01}, // 1,005 to the cent
                      CasoComponenteKit{"0.25", "0.1", "2", 6, 3, 0.4, 1.2}));      // two boxes of six kits

// A kit item saved again moves the components of the kits it gained only: saving it unchanged (or
// with another price) writes no component again.
TEST_F(MovimentoTest, AKitItemSavedAgainMovesOnlyTheKitsItGained)
{
    Settings().set("EstoqueNegativo", true);
    opcao("lancarvendakitproducao");
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values "
             "('LOJA','P1','P2',0.5,2)");
    novoDocumento();
    item("P1", "3");
    const QString recno = arq->Detalhe().fieldByName("recno").asString();
    struct Caso
    {
        const char* qtde;
        const char* componentes; // the component rows' quantities and totals
        double saldo;            // P2's balance
    };
    const Caso casos[] = {{"3", "1.5:6", 8.5}, {"5", "1.5:6,1:4", 7.5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.qtde);
        arq->Detalhe().locate({"recno"}, {recno});
        arq->Detalhe().edit();
        arq->Detalhe().fieldByName("qtde").setAsString(c.qtde);
        arq->Detalhe().post();
        EXPECT_EQ(
            value(
                "select group_concat(concat(cast(qtde as double),':',cast(total as double)) order by recno) "
                "from vendadet where "
                "codigo='P2'"),
            c.componentes);
        EXPECT_DOUBLE_EQ(saldo("P2"), c.saldo);
    }
}

// The components of a produced item change the goods the header's discount was taken from, so
// the discount is weighed against the shop's maximum again: a refused release undoes the item
// with its components, a granted one keeps them and the discount comes off the new total.
TEST_F(MovimentoTest, AKitsComponentsWeighTheHeaderDiscountAgain)
{
    Settings().set("EstoqueNegativo", true);
    opcao("lancarvendakitproducao");
    ConfigGeralTemporaria maximo("DescontoMaximo", 10.0);
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values "
             "('LOJA','P1','P2',0.5,2)");
    for (const bool liberada : {false, true}) {
        SCOPED_TRACE(liberada ? "liberada" : "recusada");
        int pedidos = 0;
        InstalarLiberacaoMovimento([&](const QString&, const QString& chave, const QString&) {
            EXPECT_EQ(chave, "liberadescontomovimentosuperior");
            ++pedidos;
            return liberada;
        });
        mensagens->shown.clear();
        const QString numero = novoDocumento();
        // A discount of 3,00 over 10,00 of P1 and 4,00 of its material: 21 %, above the 10 %.
        db->exec("update venda set descontototal=3 where numero='" + numero + "'");
        arq->Venda.refresh();
        arq->Venda.locate({"numero"}, {numero}, false);
        if (liberada) {
            item("P1", "2");
        } else {
            EXPECT_THROW(item("P1", "2"), SilentAbort);
            arq->Detalhe().cancel();
            EXPECT_DOUBLE_EQ(saldo("P2"), 10);
        }
        EXPECT_TRUE(
            mensagens->saw(" Desconto superior ao Máximo permitido na configuração que é de (10,00 %)"));
        EXPECT_EQ(pedidos, 1);
        EXPECT_EQ(value("select count(*) from vendadet where numero='" + numero + "'"), liberada ? "2" : "0");
        if (liberada) {
            EXPECT_DOUBLE_EQ(value("select total from venda where numero='" + numero + "'").toDouble(), 11);
        }
    }
}

// A produced item sold at the cash desk took its raw materials out in a write-off of its own:
// deleting the item, or the whole sale, gives them back and removes the write-off, in the
// deletion's unit of work.
TEST_F(MovimentoTest, DeletingAProducedItemGivesBackItsRawMaterials)
{
    Settings().set("EstoqueNegativo", true);
    db->exec("delete from kitprima");
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto) values "
             "('LOJA','P1','P2',0.5,2)");
    for (const bool documentoInteiro : {false, true}) {
        SCOPED_TRACE(documentoInteiro ? "documento" : "item");
        const QString numero = novoDocumento();
        item("P1", "2");
        BaixarMateriaPrima("venda", {}, {}, numero, "LOJA");
        ASSERT_DOUBLE_EQ(saldo("P2"), 9);
        ASSERT_EQ(count("select count(*) from venda where tipo='5'"), 1);
        if (documentoInteiro) {
            arq->Debitos();
            arq->form.gradeItensAtiva = false;
            mensagens->answer("SIM");
            arq->Venda.remove();
        } else {
            arq->Detalhe().remove();
        }
        EXPECT_DOUBLE_EQ(saldo("P1"), 10);
        EXPECT_DOUBLE_EQ(saldo("P2"), 10);
        EXPECT_EQ(count("select count(*) from venda where tipo='5'"), 0);
        EXPECT_EQ(count("select count(*) from vendadet where numero like 'SI%'"), 0);
    }
}

// A sale deleted whole takes the exchange made at it along, as its question says: the return's
// goods out of stock again, its items, header and cash row; a return of another sale stays.
TEST_F(MovimentoTest, DeletingASaleTakesItsExchangeReturnAlong)
{
    Settings().set("EstoqueNegativo", true);
    for (const bool daVenda : {true, false}) {
        SCOPED_TRACE(daVenda ? "troca da venda" : "troca de outra venda");
        db->exec("update estoque set saldo=10");
        const QString numero = novoDocumento();
        item("P1", "1");
        const QString dv = daVenda ? "DV-00000003/a0" : "DV-00000004/a0";
        db->exec("insert into venda (empresa,numero,tipo,placa,total) values ('LOJA','" + dv + "','7','" +
                 (daVenda ? numero : QString("VN-00000099/a0")) + "',7)");
        db->exec("insert into vendadet (empresa,numero,codigo,qtde,tipo,total) values ('LOJA','" + dv +
                 "','P2',2,'7',14)");
        db->exec("update estoque set saldo=saldo+2 where codigo='P2'");
        db->exec("insert into caixa (Empresa,Documento,FormaPagamento,Valor) values ('LOJA','" + dv +
                 "','( # ) Troca de Mercadoria',14)");
        db->exec("update venda set placa='" + dv + "' where numero='" + numero + "'");
        arq->Venda.refresh();
        ASSERT_TRUE(arq->Venda.locate({"Numero"}, {numero}));
        arq->Debitos();
        arq->form.gradeItensAtiva = false;
        if (daVenda) // the return named as going with it
            mensagens->answer("SIM");
        mensagens->answer("SIM");
        arq->Venda.remove();
        EXPECT_DOUBLE_EQ(saldo("P1"), 10);
        EXPECT_DOUBLE_EQ(saldo("P2"), daVenda ? 10 : 12);
        EXPECT_EQ(count("select count(*) from venda where numero='" + dv + "'"), daVenda ? 0 : 1);
        EXPECT_EQ(count("select count(*) from vendadet where numero='" + dv + "'"), daVenda ? 0 : 1);
        EXPECT_EQ(count("select count(*) from caixa where documento='" + dv + "'"), daVenda ? 0 : 1);
    }
}

// Deleting one item of a sale with an exchange removes the exchange's return, and its
// "( # ) Troca de Mercadoria" cash row goes with it: a credit for goods no longer taken back is a
// wrong till figure. The sale's own cash rows stay.
TEST_F(MovimentoTest, DeletingAnItemOfASaleWithAnExchangeTakesTheReturnsCashRow)
{
    Settings().set("EstoqueNegativo", true);
    db->exec("update estoque set saldo=10");
    const QString numero = novoDocumento();
    item("P1", "1");
    const QString dv = "DV-00000005/a0";
    db->exec("insert into venda (empresa,numero,tipo,placa,total) values ('LOJA','" + dv + "','7','" +
             numero + "',7)");
    db->exec("insert into vendadet (empresa,numero,codigo,qtde,tipo,total) values ('LOJA','" + dv +
             "','P2',2,'7',14)");
    db->exec("update estoque set saldo=saldo+2 where codigo='P2'");
    db->exec("insert into caixa (Empresa,Documento,FormaPagamento,Valor) values ('LOJA','" + dv +
             "','( # ) Troca de Mercadoria',14),('LOJA','" + numero + "-F01','DINHEIRO',3)");
    db->exec("update venda set placa='" + dv + "' where numero='" + numero + "'");
    arq->Venda.refresh();
    ASSERT_TRUE(arq->Venda.locate({"Numero"}, {numero}));
    arq->Detalhe().remove();
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    EXPECT_DOUBLE_EQ(saldo("P2"), 10);
    EXPECT_EQ(count("select count(*) from venda where numero='" + dv + "'"), 0);
    EXPECT_EQ(count("select count(*) from caixa where documento='" + dv + "'"), 0);
    EXPECT_EQ(count("select count(*) from caixa where documento='" + numero + "-F01'"), 1);
}

// A reservation takes and holds the product's own units: boxes of 12 reserve what they hold, and
// deleting the item gives back what it held, whatever else is reserved.
TEST_F(MovimentoTest, AReservationInARelatedUnitHoldsAndReleasesTheProductsUnits)
{
    struct Caso
    {
        const char* qtde;
        double relacionada; // 0: the product's own unit
        double reservado;   // with the 5 units of the other reservation
    };
    const Caso casos[] = {{"2", 12, 29}, {"1,5", 4, 11}, {"3", 0, 8}};
    Settings().set("EstoqueNegativo", true);
    Settings().set("DiasReservaCancelar", 5);
    EstadoVariaveis().ListaDireitos << "reservaexcluir";
    tipo("Reserva", "H", "venda", "vendadet");
    db->exec("insert into venda (numero,empresa,tipo,data,pedidofim) values "
             "('RS-OUTRA','LOJA','H',curdate(),curdate()+interval 5 day)");
    db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde) values ('RS-OUTRA','LOJA','P1','H',5)");
    for (const Caso& c : casos) {
        db->exec("update estoque set saldo=100,reservado=5 where codigo='P1'");
        novoDocumento();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        if (c.relacionada > 0)
            arq->Detalhe().fieldByName("qtderelacionada").setRaw(QString::number(c.relacionada));
        arq->Detalhe().fieldByName("qtde").setAsString(c.qtde);
        arq->Detalhe().post();
        const double unidades = c.reservado - 5;
        EXPECT_DOUBLE_EQ(value("select reservado from estoque where codigo='P1'").toDouble(), c.reservado)
            << c.qtde;
        EXPECT_DOUBLE_EQ(saldo("P1"), 100 - unidades) << c.qtde;
        arq->Detalhe().remove();
        EXPECT_DOUBLE_EQ(value("select reservado from estoque where codigo='P1'").toDouble(), 5) << c.qtde;
        EXPECT_DOUBLE_EQ(saldo("P1"), 100) << c.qtde;
    }
}

// An instalment not paid shows its fine and its interest for each day late, counted to the rules'
// today (the server's date), whatever this machine's clock says; a paid one shows its own value.
TEST_F(MovimentoTest, InstalmentCorrectedValueCountsTheDaysToTheServersDate)
{
    ConfigGeralTemporaria multa("MultaAtraso", 2);
    ConfigGeralTemporaria juros("JurosMora", 0.1);
    const auto hojeDeVolta = qScopeGuard([antes = DataServidorTexto] { DataServidorTexto = antes; });
    DataServidorTexto = "11/01/2020";
    const QString numero = novoDocumento();
    db->exec("insert into recpag (documento,cliente,empresa,valorprevisto,tipo,datavencimento,datapagamento) "
             "values ('" +
             numero + "-F01','CONSUMIDOR','LOJA',100,2,'2020-01-01',null),('" + numero +
             "-F02','CONSUMIDOR','LOJA',100,2,'2020-01-01','2020-01-05'),('" + numero +
             "-F03','CONSUMIDOR','LOJA',100,2,'2020-01-20',null)");
    arq->Debitos();
    QStringList corrigidos;
    for (arq->RecPag.first(); !arq->RecPag.eof(); arq->RecPag.next())
        corrigidos << QString::number(arq->RecPag.fieldByName("corrigido").asFloat(), 'f', 2);
    EXPECT_EQ(corrigidos, QStringList({"103.00", "100.00", "100.00"}));
}

// A consigned item's service starts today as the documents count it: the server's date, not the
// workstation's clock.
TEST_F(MovimentoTest, ConsignedItemStartsItsServiceOnTheServersDate)
{
    const auto hojeDeVolta = qScopeGuard([antes = DataServidorTexto] { DataServidorTexto = antes; });
    DataServidorTexto = "11/01/2020";
    tipo("Venda Consignada", "A", "venda", "vendadet");
    novoDocumento();
    arq->form.gradeItensAtiva = true;
    arq->Detalhe().append();
    EXPECT_EQ(arq->Detalhe().fieldByName("inicioservico").asDateTime(),
              QDateTime(QDate(2020, 1, 11), QTime(0, 0)));
    arq->Detalhe().cancel();
}

// A sale or service order dated before the server's today changes only with the type's
// retroactive right: its header, a new item and a stored item are each refused with their own
// text; with the right each goes on.
TEST_F(MovimentoTest, DocumentsOfBeforeTodayChangeOnlyWithTheRetroactiveRight)
{
    const auto hojeDeVolta = qScopeGuard([antes = DataServidorTexto] { DataServidorTexto = antes; });
    DataServidorTexto = "11/01/2020";
    const struct
    {
        const char* tipoNome;
        const char* codigo;
        const char* cabecalho;
        const char* itens;
        const char* direito;
        const char* novoItem; // the refusal of a new item
        const char* cabecalhoRecusa;
    } casos[] = {
        {"Venda", "1", "venda", "vendadet", "vendaretroativoalterar",
         " você não tem direito a alterar retroativo (1) !!!",
         " você não tem direito a alterar retroativo (3) !!!"},
        {"Ordem de Serviço", "0", "os", "osdet", "osretroativoalterar",
         " você não tem direito a alterar retroativo (2) !!!",
         " você não tem direito a alterar retroativo (4) !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoNome);
        EstadoVariaveis().ListaDireitos = {"movimentoexcluiritem", "vendaexcluir", c.direito};
        db->exec("insert into " + QString(c.cabecalho) +
                 " (empresa,numero,tipo,cliente,data,maquina) values " + "('LOJA','RT-" + c.codigo + "','" +
                 c.codigo + "','CONSUMIDOR','2020-01-10','01')");
        tipo(c.tipoNome, c.codigo, c.cabecalho, c.itens);
        ASSERT_TRUE(arq->Venda.locate({"numero"}, {QString("RT-") + c.codigo}, false));
        item("P1", "1");
        ASSERT_EQ(count("select count(*) from " + QString(c.itens) + " where numero='RT-" + c.codigo + "'"),
                  1);

        EstadoVariaveis().ListaDireitos = {"movimentoexcluiritem", "vendaexcluir"};
        mensagens->shown.clear();
        EXPECT_THROW(arq->Detalhe().append(), SilentAbort);
        ASSERT_FALSE(mensagens->shown.empty());
        EXPECT_EQ(mensagens->last().text, "ANA" + QString(c.novoItem));
        EXPECT_EQ(mensagens->last().kind, "OK");
        EXPECT_THROW(arq->Venda.edit(), SilentAbort);
        EXPECT_EQ(mensagens->last().text, "ANA" + QString(c.cabecalhoRecusa));
        EXPECT_THROW(arq->Detalhe().edit(), SilentAbort);
        EXPECT_EQ(mensagens->last().text, "ANA você não tem direito a alterar retroativo no ítem !!!");
        EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Browse);
        mensagens->shown.clear();
    }
}

// A document deletion that fails after its release leaves no release behind: an item deleted
// next by a user without the item right still asks for one of its own.
TEST_F(MovimentoTest, AFailedDeletionLeavesNoReleaseBehind)
{
    EstadoVariaveis().ListaDireitos = {"vendaexcluir"};
    QStringList pedidos;
    InstalarLiberacaoMovimento([&pedidos](const QString& titulo, const QString&, const QString&) {
        pedidos << titulo;
        return true;
    });
    const QString numero = novoDocumento();
    item("P1", "2");
    db->exec("insert into caixa (empresa,documento) values ('LOJA','" + numero + "')");
    db->exec("create trigger recusa_caixa before delete on caixa for each row signal sqlstate '45000' set "
             "message_text='recusado'");
    mensagens->fallbackAnswer = "SIM";
    bool falhou = false;
    try {
        arq->Venda.remove();
    } catch (...) {
        falhou = true;
    }
    db->exec("drop trigger recusa_caixa");
    EXPECT_TRUE(falhou);
    EXPECT_EQ(pedidos, QStringList{"Exclusão de Movimento"});
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 1);
    pedidos.clear();
    tipo("Venda", "1", "venda", "vendadet");
    ASSERT_TRUE(arq->Venda.locate({"numero"}, {numero}, false));
    arq->MontaDetalhe();
    ASSERT_EQ(arq->Detalhe().recordCount(), 1);
    arq->Detalhe().remove();
    EXPECT_EQ(pedidos, QStringList{"Exclusão de Ítem"});
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 0);
}
