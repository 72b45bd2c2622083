#include "movimento_fixture.h"

#include "documents/estoque_saida.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

class EstoqueSaidaTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        EstadoVariaveis().ListaDireitos << "vendaver"
                                        << "compraver"
                                        << "vendaincluir"
                                        << "vendaalterar"
                                        << "vendaretroativo"
                                        << "compraretroativo";
    }
};

// Each type's rights come from its own set-up: the sale's change right does not stay with the
// purchase chosen after it.
TEST_F(EstoqueSaidaTest, TypeRightsComeFromEachTypesOwnSetUp)
{
    TEstoqueSaida tela;
    ASSERT_EQ(tela.CbTipo->currentText(), "Venda");
    EXPECT_TRUE(tela.arq().TipoAlterar);
    EXPECT_TRUE(tela.BtIncluir->isEnabled());
    tela.CbTipo->setCurrentText("Compra");
    EXPECT_EQ(tela.arq().TipoAtual, "2");
    EXPECT_FALSE(tela.arq().TipoAlterar);
    EXPECT_FALSE(tela.BtIncluir->isEnabled());
    EXPECT_EQ(tela.arq().ChaveExcluir, "CompraExcluir");
    EXPECT_EQ(tela.windowTitle(), "Compra de Produtos (Qtde Itens=");
}

TEST_F(EstoqueSaidaTest, NewSaveAndLeaveDriveTheDataModule)
{
    auto* tela = new TEstoqueSaida;
    tela->IncluirClick();
    EXPECT_EQ(tela->arq().Venda.state(), Dataset::State::Insert);
    tela->GravarClick();
    EXPECT_EQ(count("select count(*) from venda where tipo='1'"), 1);
    EXPECT_EQ(tela->arq().Venda.recordCount(), 1);
    // The other buttons name the subsystem that will carry them.
    tela->findChild<QPushButton*>("BtComoPagar")->click();
    EXPECT_TRUE(mensagens->saw("Pagamentos e recebimentos do documento"));
    tela->show();
    QPointer<TEstoqueSaida> aberta(tela);
    mensagens->answer("NAO");
    tela->SaidaGeralClick();
    EXPECT_TRUE(tela->isVisible());
    mensagens->answer("SIM");
    tela->SaidaGeralClick(); // closes and frees itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull());
}

// "Anular" hands the saved document to the cancellation dialog and comes back to it; without
// the dialog installed it names the function.
TEST_F(EstoqueSaidaTest, AnnulHandsTheDocumentToTheCancellationDialog)
{
    TEstoqueSaida tela;
    tela.IncluirClick();
    tela.GravarClick();
    const QString numero = tela.arq().Venda.fieldByName("Numero").asString();
    tela.BtCancelaVendaClick();
    EXPECT_TRUE(mensagens->saw("Cancelamento de movimento"));
    std::optional<DocumentoCancelamento> recebido;
    InstalarCancelamentoMovimento([&recebido](const DocumentoCancelamento& d) { recebido = d; });
    tela.BtCancelaVendaClick();
    InstalarCancelamentoMovimento({});
    ASSERT_TRUE(recebido.has_value());
    EXPECT_EQ(recebido->numero, numero);
    EXPECT_EQ(recebido->tipoNome, "Venda");
    EXPECT_EQ(recebido->tipo, "1");
    EXPECT_EQ(recebido->empresa, "LOJA");
    EXPECT_TRUE(recebido->nfce.isEmpty());
    EXPECT_TRUE(recebido->sqlPagamentos.contains("recpag", Qt::CaseInsensitive));
    EXPECT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), numero);
}

// The delete button on the items follows the type's own item key (or the general one, except
// for losses and consumption), worked out again for every type and every grid entered.
TEST_F(EstoqueSaidaTest, ItemDeletionRightComesFromTheTypesOwnKey)
{
    struct Caso
    {
        const char* tipo;
        QStringList direitos;
        bool habilitado;
    };
    const Caso casos[] = {
        {"Venda", {"vendaver", "movimentovendaexcluiritem"}, true},
        {"Venda", {"vendaver", "movimentoexcluiritem"}, true},
        {"Venda", {"vendaver"}, false},
        {"Cancelada", {"vendaver", "canceladaver", "movimentovendacanceladaexcluiritem"}, true},
        {"Perdas", {"vendaver", "perdaver", "movimentoexcluiritem"}, false},
        {"Perdas", {"vendaver", "perdaver", "perdaexcluiritem"}, true},
    };
    for (const Caso& caso : casos) {
        EstadoVariaveis().ListaDireitos = caso.direitos;
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText(QString::fromUtf8(caso.tipo));
        ASSERT_EQ(tela.CbTipo->currentText(), QString::fromUtf8(caso.tipo));
        tela.EntrarGrade(2);
        EXPECT_EQ(tela.BtExcluir->isEnabled(), caso.habilitado)
            << caso.tipo << caso.direitos.join(',').toStdString();
        EXPECT_EQ(tela.arq().form.exclusaoItemPeloTipo, caso.habilitado) << caso.tipo;
    }
    // A sale whose items could be deleted leaves nothing of that to the purchase chosen after.
    EstadoVariaveis().ListaDireitos = {"vendaver", "compraver", "movimentovendaexcluiritem"};
    TEstoqueSaida tela;
    tela.EntrarGrade(2);
    ASSERT_TRUE(tela.arq().form.exclusaoItemPeloTipo);
    tela.CbTipo->setCurrentText("Compra");
    EXPECT_FALSE(tela.arq().form.exclusaoItemPeloTipo);
    tela.EntrarGrade(2);
    EXPECT_FALSE(tela.BtExcluir->isEnabled());
    EXPECT_FALSE(tela.arq().form.exclusaoItemPeloTipo);
}

// The grids show the type's own columns under its captions.
TEST_F(EstoqueSaidaTest, GridsShowTheTypesOwnColumns)
{
    TEstoqueSaida tela;
    auto titulos = [](QTableView* grade) {
        QStringList t;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            t << grade->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    };
    EXPECT_TRUE(titulos(tela.DbgVenda).contains("Cliente [F3]"));
    EXPECT_TRUE(titulos(tela.DbgVendaDetalhe).contains("Descrição Resumida do Produto [F3]"));
    tela.CbTipo->setCurrentText("Compra");
    EXPECT_TRUE(titulos(tela.DbgVenda).contains("Fornecedor [F3]"));
    EXPECT_TRUE(titulos(tela.DbgVendaDetalhe).contains("Ipi %"));
    EXPECT_FALSE(titulos(tela.DbgVendaDetalhe).contains("Func [F3] Rev [F4]"));
}

// A click on a title orders the list by that column and keeps the current document; with a
// pending new document it asks first, and "NAO" keeps the edit.
TEST_F(EstoqueSaidaTest, TitleClickOrdersTheListAfterConfirmingAPendingEdit)
{
    TEstoqueSaida tela;
    tela.Ck10->setChecked(false);
    for (const char* total : {"30", "10", "20"}) {
        tela.IncluirClick();
        tela.arq().Venda.fieldByName("total").setValue(QString(total));
        tela.GravarClick();
    }
    tela.Ck10->setChecked(false);
    tela.MontaMovimento();
    int colunaTotal = -1;
    for (int c = 0; c < tela.DbgVenda->model()->columnCount(); ++c)
        if (tela.DbgVenda->model()->headerData(c, Qt::Horizontal).toString() == "Total")
            colunaTotal = c;
    ASSERT_GE(colunaTotal, 0);
    tela.arq().Venda.first();
    const QString atual = tela.arq().Venda.fieldByName("recno").asString();
    tela.DbgVendaTitleClick(colunaTotal);
    EXPECT_EQ(tela.CampoOrdem, "total");
    EXPECT_EQ(tela.arq().Venda.fieldByName("recno").asString(), atual);
    tela.arq().Venda.first();
    EXPECT_DOUBLE_EQ(tela.arq().Venda.fieldByName("total").asFloat(), 30); // descending
    tela.arq().Venda.last();
    EXPECT_DOUBLE_EQ(tela.arq().Venda.fieldByName("total").asFloat(), 10);

    tela.IncluirClick();
    mensagens->answer("NAO");
    tela.DbgVendaTitleClick(0);
    EXPECT_TRUE(mensagens->saw("para ordenar por este campo"));
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Insert);
    EXPECT_EQ(tela.CampoOrdem, "total");
}
