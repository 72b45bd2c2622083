#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "platform/ui/silent_abort.h"

#include <gtest/gtest.h>

// The checks of a header save before its number is drawn, each on a new document of the type:
// the option switched on, the rows found, the values typed, the answer given, and the refusal
// (nothing written, the row still being inserted) or the document stored.
struct CasoGravacaoCabecalho
{
    const char* nome;
    const char* tipoNome;
    const char* tipoCodigo;
    const char* opcao;   // "" none
    const char* preparo; // "" none
    const char* cliente;
    const char* campo; // a header field set before the save; "" none
    const char* valor;
    const char* resposta; // to the save's first question; "" none
    const char* mensagem;
    bool grava;
};

void PrintTo(const CasoGravacaoCabecalho& caso, std::ostream* os)
{
    *os << caso.nome;
}

class GravacaoCabecalhoTest : public MovimentoTest,
                              public ::testing::WithParamInterface<CasoGravacaoCabecalho>
{
};

TEST_P(GravacaoCabecalhoTest, ChecksBeforeTheNumber)
{
    const CasoGravacaoCabecalho& caso = GetParam();
    if (*caso.opcao)
        opcao(caso.opcao);
    if (*caso.preparo)
        db->exec(caso.preparo);
    tipo(QString::fromUtf8(caso.tipoNome), caso.tipoCodigo, "venda", "vendadet");
    const int antes = count("select count(*) from venda");
    arq->Venda.append();
    arq->Venda.fieldByName("cliente").setRaw(QString::fromUtf8(caso.cliente));
    if (*caso.campo)
        arq->Venda.fieldByName(caso.campo).setRaw(QString::fromUtf8(caso.valor));
    if (*caso.resposta)
        mensagens->answer(caso.resposta);
    if (caso.grava) {
        arq->Venda.post();
        EXPECT_EQ(count("select count(*) from venda"), antes + 1);
        EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
    } else {
        EXPECT_THROW(arq->Venda.post(), SilentAbort);
        EXPECT_EQ(count("select count(*) from venda"), antes);
        EXPECT_EQ(arq->Venda.state(), Dataset::State::Insert);
        arq->Venda.cancel();
    }
    if (*caso.mensagem) {
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(caso.mensagem)));
    }
}

const char* const ConsignacaoPendente =
    "insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VC-00000007/a0','A','JOSE')";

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
    MontarEmpresasVisiveis();
    QStringList abertos;
    arq->form.cadastrarCliente = [&](const QString& nome, const QString& empresa) {
        abertos << nome + "/" + empresa;
        // The registry writes through the shared connection, inside the save's unit.
        ConexaoRede()->execute("insert into cliente (fantasia) values ('" + nome + "')");
    };
    mensagens->answer("SIM");
    const QString numero = novoDocumento("ZECA");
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
    arq->form.historico = false;

    db->exec("insert into venda (empresa,numero,tipo,maquina) values ('LOJA','" + numero + "','1','a0')");
    arq->Venda.edit();
    arq->Venda.fieldByName("observacao").setRaw(QString("outra"));
    EXPECT_THROW(arq->Venda.post(), SilentAbort);
    EXPECT_TRUE(
        mensagens->saw(", já existe um lançamento com esse número e empresa, impossível duplicar !!!"));
    EXPECT_EQ(arq->Venda.state(), Dataset::State::Browse);
    EXPECT_TRUE(value("select observacao from venda where numero='" + numero + "' and cliente is not null")
                    .isEmpty());
}

// After a consigned sale is saved its relation with its returns is rebuilt and its totals shown;
// a sale has none.
TEST_F(MovimentoTest, SavedConsignmentRebuildsItsReturns)
{
    QStringList totais;
    arq->form.totaisConsignacao = [&totais](double devolvido, double total) {
        totais << QString::number(devolvido) + " " + QString::number(total);
    };
    novoDocumento();
    EXPECT_TRUE(totais.isEmpty());
    tipo("Venda Consignada", "A", "venda", "vendadet");
    const QString numero = novoDocumento("JOSE");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,total,qtde_vc_sd) values "
             "('LOJA','" +
             numero + "','A','P1',4,5,20,0)");
    const QString item = value("select recno from vendadet where numero='" + numero + "'");
    db->exec("insert into venda (empresa,numero,tipo,placa) values ('LOJA','CD-00000009/a0','B','" + numero +
             "')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,total,classificacaofiscal) values "
             "('LOJA','CD-00000009/a0','B','P1',1,5,'" +
             item + "')");
    totais.clear();
    arq->Venda.edit();
    arq->Venda.fieldByName("observacao").setRaw(QString("relida"));
    arq->Venda.post();
    EXPECT_EQ(totais.value(0), "5 15");
    EXPECT_EQ(value("select cast(qtde_vc_sd as double) from vendadet where recno=" + item), "3");
    EXPECT_EQ(value("select concat(destinatario,'|',cast(total as double)) from venda where numero='" +
                    numero + "'"),
              "[CD-00000009/a0]|15");
}
