#include "movimento_fixture.h"

#include "core/config/settings.h"
#include "core/session/variaveis_estado.h"
#include "documents/ui/estoque_saida.h"
#include "documents/ui/impressao_movimento.h"
#include "platform/sql/dataset_model.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

// The documents screen's print buttons: "Preview" opens the panel with the type's layouts,
// "Imprima" prints the configured default layout or says why it cannot and opens the panel.
class ImpressaoTelaTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"impressaotipo"});
        db->exec("delete from impressaotipo");
        EstadoVariaveis().ListaDireitos << "vendaver"
                                        << "vendaimprimir"
                                        << "reservaver"
                                        << "reservaimprimir"
                                        << "movimentooutrosver"
                                        << "movimentovendedorloginver";
        Settings().set("TipoImpressao", "");
        EstadoVariaveis().GravaImpressao.clear();
        db->exec("insert into cliente (fantasia,apelido) values ('MARIA','MARI')");
        db->exec("insert into venda (empresa,numero,tipo,cliente,vendedor,data,total,maquina) values "
                 "('LOJA','VN-00000001/a0','1','MARIA','ANA',curdate(),10,'a0')");
    }
    void TearDown() override
    {
        Settings().set("ImpressaoPadraoMovimento", "");
        Settings().set("TipoOrdenacao", "");
        MovimentoTest::TearDown();
    }
};

TEST_F(ImpressaoTelaTest, ImprimaWithoutADefaultLayoutOpensThePanel)
{
    TEstoqueSaida tela;
    ASSERT_EQ(tela.CbTipo->currentText(), "Venda");
    ASSERT_FALSE(tela.arq().Venda.isEmpty());
    TImpressaoMovimento* painel = tela.Impressao;
    ASSERT_NE(painel, nullptr);
    auto* imprima = tela.findChild<QPushButton*>("BtImprimir");
    ASSERT_TRUE(imprima && imprima->isEnabled());
    EXPECT_TRUE(tela.findChild<QPushButton*>("PreviewGeral")->isEnabled());
    imprima->click();
    EXPECT_TRUE(mensagens->saw("não foi definido na configuração o tipo de impressão padrão"));
    EXPECT_TRUE(painel->isVisibleTo(&tela));
    EXPECT_EQ(painel->CbTipoListagem->count(), 19);
    EXPECT_EQ(painel->CbTipoListagem->currentItem()->text(), "Bobina 10 cm");
    EXPECT_EQ(painel->Att->text(), "MARI");
    EXPECT_EQ(painel->EdPis->text(), "0,65");
    painel->BtSaidaImprimir->click();
    EXPECT_FALSE(painel->isVisibleTo(&tela));

    // A default the type does not offer is told, and the panel opens instead.
    Settings().set("ImpressaoPadraoMovimento", "Nota Custódia");
    imprima->click();
    EXPECT_TRUE(mensagens->saw("o tipo de impressão configurado [Nota Custódia] não foi encontrado"));
    EXPECT_TRUE(painel->isVisibleTo(&tela));
    painel->SaidaImprimirClick();

    // A default the type offers prints at once, as "Siga" would: here the complete invoice of a
    // document without receivables refuses.
    Settings().set("ImpressaoPadraoMovimento", "Fatura Completa");
    imprima->click();
    EXPECT_TRUE(mensagens->saw("Não existe Pagamentos Associados Impossível Imprimir Fatura."));
    EXPECT_FALSE(painel->isVisibleTo(&tela));
    EXPECT_EQ(painel->ModoImprimir, "V");
    // Confirming with the printer button sets the print mode.
    tela.findChild<QPushButton*>("PreviewGeral")->click();
    painel->CbTipoListagem->setCurrentItem(painel->CbTipoListagem->findItems("Fatura Completa", Qt::MatchExactly)[0]);
    painel->BtPrint->click();
    EXPECT_EQ(painel->ModoImprimir, "P");
}

// The two print buttons follow the type's print right; a reservation never prints directly; a
// change of type rebuilds the list.
TEST_F(ImpressaoTelaTest, ThePrintButtonsFollowTheTypesRight)
{
    TEstoqueSaida tela;
    tela.findChild<QPushButton*>("PreviewGeral")->click();
    EXPECT_EQ(tela.Impressao->CbTipoListagem->count(), 19);
    tela.CbTipo->setCurrentText("Reserva");
    EXPECT_EQ(tela.Impressao->CbTipoListagem->count(), 0);
    EXPECT_TRUE(tela.findChild<QPushButton*>("PreviewGeral")->isEnabled());
    EXPECT_FALSE(tela.findChild<QPushButton*>("BtImprimir")->isEnabled());
    EstadoVariaveis().ListaDireitos.removeAll("vendaimprimir");
    tela.CbTipo->setCurrentText("Venda");
    EXPECT_FALSE(tela.findChild<QPushButton*>("PreviewGeral")->isEnabled());
    EXPECT_FALSE(tela.findChild<QPushButton*>("BtImprimir")->isEnabled());
}

// Building the layout list puts the documents list's order back to the installation's default
// ("[column] (direction)"), or to "Data" descending when none is set; reopening the built list
// leaves the order the user chose since.
TEST_F(ImpressaoTelaTest, BuildingTheListResetsTheListOrder)
{
    TEstoqueSaida tela;
    auto* preview = tela.findChild<QPushButton*>("PreviewGeral");
    Settings().set("TipoOrdenacao", "[Cliente] (Crescente)");
    tela.CbOrdem->setCurrentText("Total");
    preview->click();
    EXPECT_EQ(tela.CbOrdem->currentText(), "Cliente");
    EXPECT_TRUE(tela.CkCrescente->isChecked());
    tela.Impressao->SaidaImprimirClick();

    tela.CbOrdem->setCurrentText("Total");
    preview->click();
    EXPECT_EQ(tela.CbOrdem->currentText(), "Total");
    tela.Impressao->SaidaImprimirClick();

    Settings().set("TipoOrdenacao", "");
    tela.CbTipo->setCurrentText("Reserva");
    tela.CbTipo->setCurrentText("Venda");
    preview->click();
    EXPECT_EQ(tela.CbOrdem->currentText(), "Data");
    EXPECT_TRUE(tela.CkDecrescente->isChecked());
    tela.Impressao->SaidaImprimirClick();

    Settings().set("TipoOrdenacao", "[Documento] (Decrescente)");
    tela.CbTipo->setCurrentText("Reserva");
    tela.CbTipo->setCurrentText("Venda");
    tela.CkCrescente->setChecked(true);
    preview->click();
    EXPECT_EQ(tela.CbOrdem->currentText(), "Documento");
    EXPECT_TRUE(tela.CkDecrescente->isChecked());
}

// The receipt is only for a registered customer: confirming "Recibo" for one that is not tells
// the clerk to look it up with F3 and leaves the documents list on the customer's column.
TEST_F(ImpressaoTelaTest, TheReceiptOfAnUnregisteredCustomerPointsAtItsColumn)
{
    db->exec("update venda set cliente='JOÃO SEM CADASTRO'");
    TEstoqueSaida tela;
    ASSERT_FALSE(tela.arq().Venda.isEmpty());
    tela.DbgVenda->setCurrentIndex(tela.DbgVenda->model()->index(0, 0));
    tela.findChild<QPushButton*>("PreviewGeral")->click();
    TImpressaoMovimento* painel = tela.Impressao;
    const auto recibo = painel->CbTipoListagem->findItems("Recibo", Qt::MatchExactly);
    ASSERT_EQ(recibo.size(), 1);
    painel->CbTipoListagem->setCurrentItem(recibo.first());
    painel->BtSigaImprimir->click();
    EXPECT_TRUE(mensagens->saw("cliente não cadastrado, use F3 para pesquisar clientes"));
    const auto* modelo = qobject_cast<DatasetModel*>(tela.DbgVenda->model());
    ASSERT_TRUE(modelo);
    const int campo = modelo->fieldIndex(tela.DbgVenda->currentIndex().column());
    ASSERT_GE(campo, 0);
    EXPECT_EQ(tela.arq().Venda.field(campo).name().toLower(), "cliente");
}
