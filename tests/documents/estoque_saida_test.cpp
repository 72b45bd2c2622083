#include "movimento_fixture.h"

#include "documents/estoque_saida.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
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
