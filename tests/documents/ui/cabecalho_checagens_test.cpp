/*
 * Drives the header dataset of a document through append, edit and post, and checks what is
 * stored, what is refused and which text the refusal shows. The first half runs one generic save
 * over a table of cases; the rest are single scenarios on the same fixture, which share its arq,
 * db and mensagens. Type, options, callbacks and the answer to a question are set before the call
 * under test, because post() raises its questions and refusals while it runs. A refusal surfaces
 * as SilentAbort: a new row stays in Insert until the test cancels it, while a refused edit is
 * expected back in Browse.
 */
#include "movimento_fixture.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

#include <QDate>

#include <gtest/gtest.h>

// The checks of a header save before its number is drawn, each on a new document of the type:
// the option switched on, the rows found, the values typed, the answer given, and the refusal
// (nothing written, the row still being inserted) or the document stored.
struct CasoGravacaoCabecalho
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* nome;
    const char* tipoNome;
    const char* tipoCodigo;
    const char* opcao;   // "" none
    const char* preparo; // "" none
    // Written to the row even when empty: "" is itself the case of a header without a partner.
    const char* cliente;
    const char* campo; // a header field set before the save; "" none
    // With campo set, "" blanks that field, as BlankDate does with data; campo alone decides
    // whether the value is applied.
    const char* valor;
    const char* resposta; // to the save's first question; "" none
    // "" means that no text is checked, not that the save must stay silent.
    const char* mensagem;
    bool grava;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it the struct would
// be dumped as raw bytes, which here are mostly pointers.
void PrintTo(const CasoGravacaoCabecalho& caso, std::ostream* os)
{
    *os << caso.nome;
}

// Adds the parameter to the fixture in a class of its own, so the plain TEST_F cases can go on
// using MovimentoTest without one.
class GravacaoCabecalhoTest : public MovimentoTest,
                              public ::testing::WithParamInterface<CasoGravacaoCabecalho>
{
};

// Prepares option and rows, types the header, then posts once. Only post() sits inside the
// EXPECT_THROW, so a refusal raised while a value is being assigned would fail the case instead of
// satisfying it.
TEST_P(GravacaoCabecalhoTest, ChecksBeforeTheNumber)
{
    const CasoGravacaoCabecalho& caso = GetParam();
    // Reads the first character: the terminator of "" is zero, so an empty entry skips the step.
    // The pointers themselves must not be null.
    if (*caso.opcao)
        opcao(caso.opcao);
    if (*caso.preparo)
        db->exec(caso.preparo);
    tipo(QString::fromUtf8(caso.tipoNome), caso.tipoCodigo, "venda", "vendadet");
    // Counted after preparo, so a row it inserts is already included. For
    // PendingConsignmentsAllowedByTheOption the pending consignment belongs to antes, and the one
    // row more is the document just saved.
    const int antes = count("select count(*) from venda");
    arq->Venda.append();
    arq->Venda.fieldByName("cliente").setRaw(QString::fromUtf8(caso.cliente));
    if (*caso.campo)
        arq->Venda.fieldByName(caso.campo).setRaw(QString::fromUtf8(caso.valor));
    // Queued before post(), which asks the question and needs its answer inside the same call.
    if (*caso.resposta)
        mensagens->answer(caso.resposta);
    if (caso.grava) {
        arq->Venda.post();
        EXPECT_EQ(count("select count(*) from venda"), antes + 1);
        EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
    } else {
        EXPECT_THROW(arq->Venda.post(), SilentAbort);
        EXPECT_EQ(count("select count(*) from venda"), antes);
        // The refused row is still open with what was typed, so it can be corrected; the cancel
        // that follows discards it.
        EXPECT_EQ(arq->Venda.state(), Dataset::State::Insert);
        arq->Venda.cancel();
    }
    // Checked on both outcomes: UnregisteredCustomerDeclined is stored and must still have asked
    // its question.
    if (*caso.mensagem) {
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(caso.mensagem)));
    }
}

// Used by two cases with the same type, customer and return date, so the option
// estmovconsignacaopendente is all that separates the refusal from the save.
const char* const ConsignacaoPendente =
    "insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VC-00000007/a0','A','JOSE')";

// The lambda at the end names each test after its nome, which gives for instance
// Tabelas/GravacaoCabecalhoTest.ChecksBeforeTheNumber/BlankDate. A case can then be filtered by
// name and keeps it when the table is reordered.
INSTANTIATE_TEST_SUITE_P(
    Tabelas, GravacaoCabecalhoTest,
    ::testing::Values(
        CasoGravacaoCabecalho{"ConsignmentPendingForTheCustomer", "Venda Consignada", "A", "",
                              ConsignacaoPendente, "JOSE", "dataretorno", "2030-01-10", "",
                              "existe uma pendente de conclusão [LOJA VC-00000007/a0]", false},
        CasoGravacaoCabecalho{"PendingConsignmentsAllowedByTheOption", "Venda Consignada", "A",
                              "estmovconsignacaopendente", ConsignacaoPendente, "JOSE", "dataretorno",
                              "2030-01-10", "", "", true},
        CasoGravacaoCabecalho{
            "ReturnDateRequiredByTheOption", "Venda Consignada", "A", "estmovdataretornoobrigatorio", "",
            "JOSE", "", "", "",
            " a data de retorno para devolução de produtos em consignação não pode ficar em branco", false},
        CasoGravacaoCabecalho{"BlankDate", "Venda", "1", "", "", "JOSE", "data", "", "",
                              " a data não pode ficar em branco !!!", false},
        CasoGravacaoCabecalho{"DateBefore1950", "Venda", "1", "", "", "JOSE", "data", "1949-05-01", "",
                              ", Ano [1949] da data está incorreto !!!", false},
        CasoGravacaoCabecalho{"CompanyTheUserDoesNotSee", "Venda", "1", "", "", "JOSE", "empresa", "FILIAL",
                              "", ", nome da empresa [FILIAL] não cadastrado na tabela de grupo de empresas.",
                              false},
        CasoGravacaoCabecalho{"PurchaseWithoutSupplier", "Compra", "2", "", "", "", "", "", "",
                              " o nome do fornecedor não pode ficar em branco !!!", false},
        CasoGravacaoCabecalho{"SaleWithoutCustomer", "Venda", "1", "", "", "", "", "", "",
                              " nome do Cliente não pode ficar em branco !!!", false},
        // An unregistered customer, not registered: the sale goes on unless registration is
        // required.
        CasoGravacaoCabecalho{"UnregisteredCustomerDeclined", "Venda", "1", "", "", "ZECA", "", "", "NAO",
                              ", Cliente [ZECA] não encontrado. Deseja cadastra-lo", true},
        CasoGravacaoCabecalho{"UnregisteredCustomerRequired", "Venda", "1", "clientevendaobrigacadastro", "",
                              "ZECA", "", "", "NAO", ", cadastro do cliente é obrigatório", false},
        // "SIM" without the registry saving the customer: refused and the name cleared.
        CasoGravacaoCabecalho{"RegistrationLeftUndone", "Venda", "1", "", "", "ZECA", "", "", "SIM",
                              ", cliente não cadastrado, Operacao abortada !!!", false},
        // A quote's customer may be a prospect.
        CasoGravacaoCabecalho{"QuoteForAProspect", "Orçamento", "3", "",
                              "insert into clipot (fantasia) values ('PROSPECTO')", "PROSPECTO", "", "", "",
                              "", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// The customer registered from the save: the registry opens on the name and the company, and the
// save goes on with the customer it stored; the company's id goes with the row.
TEST_F(MovimentoTest, CustomerRegisteredFromTheSave)
{
    db->exec("update empresa set id_empresa=7 where descricao='LOJA'");
    // Called after the update, so whatever it takes from empresa already has the id 7 that the
    // saved row must carry.
    MontarEmpresasVisiveis();
    QStringList abertos;
    // The insert is what lets the save go on. In RegistrationLeftUndone the answer is also "SIM",
    // but no customer is stored and the save is refused.
    arq->form.cadastrarCliente = [&](const QString& nome, const QString& empresa) {
        abertos << nome + "/" + empresa;
        // The registry writes through the shared connection, inside the save's unit.
        ConexaoRede()->execute("insert into cliente (fantasia) values ('" + nome + "')");
    };
    mensagens->answer("SIM");
    const QString numero = novoDocumento("ZECA");
    // Comparing the whole list also proves that the registry was opened exactly once.
    EXPECT_EQ(abertos, QStringList{"ZECA/LOJA"});
    EXPECT_EQ(value("select cliente from venda where numero='" + numero + "'"), "ZECA");
    EXPECT_EQ(value("select id_empresa from venda where numero='" + numero + "'"), "7");
}

// History is never saved; a number taken by another row of the company and machine is refused on
// an edit and the edit cancelled.
TEST_F(MovimentoTest, HistoryAndDuplicateNumberStopTheSave)
{
    const QString numero = novoDocumento();
    arq->form.historico = true;
    arq->Venda.edit();
    EXPECT_THROW(arq->Venda.post(), SilentAbort);
    EXPECT_TRUE(mensagens->saw(" não é permitido alterar histórico !!!"));
    EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
    // Cleared so that the next edit gets as far as the duplicate check instead of stopping at the
    // history one.
    arq->form.historico = false;

    // The second row has the same company and number but no customer; the last query relies on
    // that to tell the original apart with "cliente is not null".
    db->exec("insert into venda (empresa,numero,tipo,maquina) values ('LOJA','" + numero + "','1','a0')");
    arq->Venda.edit();
    arq->Venda.fieldByName("observacao").setRaw(QString("outra"));
    EXPECT_THROW(arq->Venda.post(), SilentAbort);
    EXPECT_TRUE(
        mensagens->saw(", já existe um lançamento com esse número e empresa, impossível duplicar !!!"));
    EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
    // The observation typed before the refused post must not have reached the stored row.
    EXPECT_TRUE(value("select observacao from venda where numero='" + numero + "' and cliente is not null")
                    .isEmpty());
}

// After a consigned sale is saved its relation with its returns is rebuilt and its totals shown;
// a sale has none.
TEST_F(MovimentoTest, SavedConsignmentRebuildsItsReturns)
{
    QStringList totais;
    // Records each call as "returned total". QString::number writes 5.0 as "5", hence the short
    // texts compared below.
    arq->form.totaisConsignacao = [&totais](double devolvido, double total) {
        totais << QString::number(devolvido) + " " + QString::number(total);
    };
    novoDocumento();
    EXPECT_TRUE(totais.isEmpty());
    tipo("Venda Consignada", "A", "venda", "vendadet");
    const QString numero = novoDocumento("JOSE");
    // Four of P1 at 5 make 20. The balance qtde_vc_sd starts at 0, a wrong value on purpose of the
    // check: the save has to recompute it.
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,total,qtde_vc_sd) values "
             "('LOJA','" +
             numero + "','A','P1',4,5,20,0)");
    // The return's item points back to this one by its recno, carried in classificacaofiscal, and
    // the return's header points to the consignment by its number in placa. Both links are needed
    // for the rebuild to match them.
    const QString item = value("select recno from vendadet where numero='" + numero + "'");
    db->exec("insert into venda (empresa,numero,tipo,placa) values ('LOJA','CD-00000009/a0','B','" + numero +
             "')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,total,classificacaofiscal) values "
             "('LOJA','CD-00000009/a0','B','P1',1,5,'" +
             item + "')");
    // Drops what the first save of the consignment may have reported, so that value(0) below
    // belongs to the save made after the return exists.
    totais.clear();
    arq->Venda.edit();
    arq->Venda.fieldByName("observacao").setRaw(QString("relida"));
    arq->Venda.post();
    // One of the four units came back for 5: returned 5, left 20 - 5 = 15, and the item's balance
    // is 4 - 1 = 3. The header then lists the return in destinatario and carries the 15 as its
    // total.
    EXPECT_EQ(totais.value(0), "5 15");
    EXPECT_EQ(value("select cast(qtde_vc_sd as double) from vendadet where recno=" + item), "3");
    EXPECT_EQ(value("select concat(destinatario,'|',cast(total as double)) from venda where numero='" +
                    numero + "'"),
              "[CD-00000009/a0]|15");
}

// A document with instalments keeps its values; the column being typed and the user's rights
// decide the two exceptions: the object ("placa") with its own right, a sale's observation with
// the free-edit right.
TEST_F(MovimentoTest, PaidDocumentEditsOnlyTheColumnsItsRightsFree)
{
    // Each right is also tried on the other's column, and the free-edit right on a customer order,
    // where it does not open the observation. The object's right works on both types.
    const struct
    {
        const char* tipoNome;
        const char* codigo;
        const char* coluna;
        const char* direito; // "" none
        bool edita;
    } casos[] = {
        {"Venda", "1", "placa", "movimentoobjetoaltera", true},
        {"Venda", "1", "placa", "", false},
        {"Venda", "1", "placa", "vendaalteralivre", false},
        {"Venda", "1", "observacao", "vendaalteralivre", true},
        {"Venda", "1", "observacao", "movimentoobjetoaltera", false},
        {"Pedido Cliente", "6", "observacao", "vendaalteralivre", false},
        {"Pedido Cliente", "6", "placa", "movimentoobjetoaltera", true},
        {"Venda", "1", "cliente", "movimentoobjetoaltera", false},
    };
    // The starting rights are put back at the top of each pass, so a right granted to one case
    // does not carry over to the next.
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    QString coluna;
    // Captures coluna by reference, so assigning the variable later changes the column the edit
    // sees without installing the callback again.
    arq->form.colunaCabecalho = [&] { return coluna; };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipoNome) + "/" + c.coluna + "/" + c.direito);
        EstadoVariaveis().ListaDireitos = direitos;
        tipo(QString::fromUtf8(c.tipoNome), c.codigo, "venda", "vendadet");
        // Emptied before the new document is made, so the column of the previous case plays no
        // part in creating it.
        coluna.clear();
        const QString numero = novoDocumento("JOSE");
        db->exec("insert into recpag (empresa,tipo,cliente,documento,valorprevisto,datavencimento) values "
                 "('LOJA','2','JOSE','" +
                 numero + "-F01',10,curdate())");
        // Loads the instalment just inserted behind the dataset's back. The assertion after it
        // makes sure that the document counts as paid; otherwise the cases expected to open would
        // prove nothing.
        arq->Debitos();
        ASSERT_FALSE(arq->RecPag.isEmpty());
        if (*c.direito)
            EstadoVariaveis().ListaDireitos << c.direito;
        coluna = c.coluna;
        mensagens->shown.clear();
        if (c.edita) {
            arq->Venda.edit();
            EXPECT_EQ(arq->Venda.state(), Dataset::State::Edit);
            arq->Venda.cancel();
        } else {
            // The refusal comes on entering the edit, before any value is typed, so there is
            // nothing to cancel afterwards.
            EXPECT_THROW(arq->Venda.edit(), SilentAbort);
            EXPECT_TRUE(
                mensagens->saw(" não é possível alterar valores de um movimento que já tenha pagamentos "
                               "associados a ele, para tal é necessário excluir todos os pagamentos "
                               "referentes a [" +
                               numero + "] no Módulo Financeiro."));
            EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
        }
    }
}

// The header grid follows the save: a new row starts on the column its type is typed from, a
// refusal selects the column it names (a hidden note model is not checked), and the status
// panel shows "Inclusão" and then "Gravado".
TEST_F(MovimentoTest, HeaderSaveSelectsTheColumnsItNames)
{
    QStringList selecionadas, status;
    arq->form.selecionarColunaCabecalho = [&](const QString& c) { selecionadas << c; };
    arq->form.status = [&](const QString& s) { status << s; };
    const struct
    {
        const char* tipoNome;
        const char* codigo;
        const char* coluna;
    } novos[] = {
        {"Venda", "1", "cliente"},
        {"Venda Consignada", "A", "dataretorno"},
        {"Compra", "2", "emissao"},
        {"Devolução Venda Consignada", "B", "placa"},
    };
    for (const auto& n : novos) {
        SCOPED_TRACE(n.tipoNome);
        tipo(QString::fromUtf8(n.tipoNome), n.codigo, "venda", "vendadet");
        selecionadas.clear();
        arq->Venda.append();
        // Exactly one selection is expected from the append, and it differs by type: the customer
        // on a sale, the object on a consigned return.
        EXPECT_EQ(selecionadas, QStringList{n.coluna});
        arq->Venda.cancel();
    }

    tipo("Venda", "1", "venda", "vendadet");
    status.clear();
    novoDocumento("JOSE");
    EXPECT_EQ(status.value(0), "Inclusão");
    EXPECT_EQ(status.last(), "Gravado");

    // Each entry spoils one field of an otherwise equal header. The column named is the one to
    // fill in, not always the one typed: a note number without its issue date selects emissao.
    const struct
    {
        const char* campo;
        const char* valor;
        const char* coluna;
        const char* mensagem;
    } recusas[] = {
        {"vendedor", "NINGUEM", "vendedor", " funcionário/vendedor não cadastrado !!!"},
        {"natureza", "9999", "natureza", ", Natureza da Operação não existe, verifique !!!"},
        {"nf", "123", "emissao", "é obrigatório definir a data de emissão, verifique !!!"},
        {"natureza", "", "natureza", " a natureza não pode ficar em branco, você pode definir na configuração"},
    };
    db->exec("insert into natureza (codigo) values ('5102'),('1102')");
    // Switches on the requirement that the last entry, a blank nature, runs into. It is deleted
    // after the loop, before the purchases below.
    db->exec("insert into cfblob (nome,status) values ('cfopobrigatorio','T')");
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.campo);
        arq->Venda.append();
        arq->Venda.fieldByName("cliente").setRaw(QString("JOSE"));
        // A valid nature goes in first and the case's own value after it, so the two nature cases
        // overwrite it and the others keep it.
        arq->Venda.fieldByName("natureza").setRaw(QString("5102"));
        arq->Venda.fieldByName(r.campo).setRaw(QString(r.valor));
        selecionadas.clear();
        mensagens->shown.clear();
        mensagens->answer("NAO");
        EXPECT_THROW(arq->Venda.post(), SilentAbort);
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(r.mensagem)));
        // The last selection counts. With an empty list the index is -1 and value() returns an
        // empty string, so the comparison fails cleanly where last() would assert.
        EXPECT_EQ(selecionadas.value(selecionadas.size() - 1), r.coluna);
        arq->Venda.cancel();
    }
    db->exec("delete from cfblob where nome='cfopobrigatorio'");

    // The purchase's note model is checked only while its column is shown.
    ConfigGeralTemporaria modelos("modeloNfe", "55");
    tipo("Compra", "2", "venda", "vendadet");
    bool modeloVisivel = false;
    // Only the answer for "modelo" varies; the other columns always report themselves as shown.
    arq->form.colunaVisivel = [&](const QString& c) { return c != "modelo" || modeloVisivel; };
    // Both passes type the same values, with model "01" against the configured 55. Hidden, the
    // document is stored; shown, it is refused.
    for (bool visivel : {false, true}) {
        SCOPED_TRACE(visivel);
        modeloVisivel = visivel;
        arq->Venda.append();
        arq->Venda.fieldByName("cliente").setRaw(QString("FORNECEDOR"));
        arq->Venda.fieldByName("nf").setRaw(QString("77"));
        arq->Venda.fieldByName("modelo").setRaw(QString("01"));
        // A note number without an issue date is refused on its own account, so the date is filled
        // in to leave the model as the point tested.
        arq->Venda.fieldByName("emissao").setAsDate(QDate::currentDate());
        arq->Venda.fieldByName("natureza").setRaw(QString("1102"));
        selecionadas.clear();
        mensagens->shown.clear();
        if (visivel) {
            EXPECT_THROW(arq->Venda.post(), SilentAbort);
            EXPECT_TRUE(mensagens->saw(" o modelo só pode ser 55 você pode definir na configuração"));
            EXPECT_EQ(selecionadas.value(selecionadas.size() - 1), "modelo");
            arq->Venda.cancel();
        } else {
            arq->Venda.post();
            EXPECT_FALSE(mensagens->saw(" o modelo só pode ser"));
            EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
        }
    }
}

// A malformed access key is refused with its own text, and the refusal stays in the log.
TEST_F(MovimentoTest, MalformedAccessKeyIsRefusedAndLogged)
{
    const struct
    {
        const char* chave;
        const char* mensagem;
    } casos[] = {
        {"3519010000000000000000550010000000011000000", ", a chave da nota tem que ter 44 números."},
        {"351901000000000000000055001000000001100000X1", ", a chave da nota só pode conter números."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        arq->Venda.append();
        arq->Venda.fieldByName("cliente").setRaw(QString("JOSE"));
        arq->Venda.fieldByName("danfe").setRaw(QString(c.chave));
        mensagens->shown.clear();
        mensagens->answer("NAO");
        EXPECT_THROW(arq->Venda.post(), SilentAbort);
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem)));
        arq->Venda.cancel();
        // Writes one more entry after the cancel, so the count that follows shows the refusal's
        // row still in the log once logging has moved on.
        GravarLog("Depois", "a recusa terminou");
        // mid(2) drops the leading comma and space, so the search is for the sentence alone. Each
        // case has its own sentence, which keeps the expected count at 1 on both passes.
        EXPECT_EQ(count("select count(*) from " + NomeTabelaLog +
                        " where Operacao like 'msg:%' and Detalhe like " +
                        ColocarAspas("%" + QString::fromUtf8(c.mensagem).mid(2) + "%")),
                  1);
    }
}

// A purchase's note must be of one of the models the shop takes: a note without a model is
// none of them.
TEST_F(MovimentoTest, PurchaseNoteModelMustBeOneTheShopTakes)
{
    ConfigGeralTemporaria modelos("modeloNfe", "(55)(65)");
    db->exec("insert into natureza (codigo) values ('1102')");
    tipo("Compra", "2", "venda", "vendadet");
    QStringList selecionadas;
    arq->form.selecionarColunaCabecalho = [&](const QString& c) { selecionadas << c; };
    const struct
    {
        const char* modelo;
        bool grava;
    } casos[] = {{"55", true}, {"01", false}, {"", false}};
    // The empty string is contained in any text, so a bare substring test against "(55)(65)" would
    // accept the blank model; the last case guards against that.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        arq->Venda.append();
        arq->Venda.fieldByName("cliente").setRaw(QString("FORNECEDOR"));
        arq->Venda.fieldByName("nf").setRaw(QString("000077"));
        arq->Venda.fieldByName("modelo").setRaw(QString(c.modelo));
        arq->Venda.fieldByName("emissao").setAsDate(QDate::currentDate());
        arq->Venda.fieldByName("natureza").setRaw(QString("1102"));
        selecionadas.clear();
        mensagens->shown.clear();
        if (c.grava) {
            arq->Venda.post();
            EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
            EXPECT_FALSE(mensagens->saw(" o modelo só pode ser"));
        } else {
            EXPECT_THROW(arq->Venda.post(), SilentAbort);
            EXPECT_TRUE(mensagens->saw(" o modelo só pode ser (55)(65) você pode definir na configuração"));
            EXPECT_EQ(selecionadas.value(selecionadas.size() - 1), "modelo");
            arq->Venda.cancel();
        }
    }
    // Three purchases were tried and one remains, the model 55: the two refused left no row
    // behind.
    EXPECT_EQ(count("select count(*) from venda where tipo='2'"), 1);
}
