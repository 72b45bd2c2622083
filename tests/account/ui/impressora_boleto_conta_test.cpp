#include "account/ui/conta_fila_fixture.h"

#include "boleto/receivables/boleto_bancario.h"
#include "core/db/machine_tables.h"
#include "printing/cups_fixture.h"
#include "printing/ui/printer_choice.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

// The boletos of the account on the boleto printer this machine's settings name: a queue of the
// private print scheduler, the current printer being the program's PDF printer before.
class ImpressoraBoletoContaTest : public ContaComFilaTest
{
protected:
    void SetUp() override
    {
        ContaComFilaTest::SetUp();
        if (IsSkipped())
            return;
        PrepararFila("VidaImpressoraBoleto");
        if (IsSkipped())
            return;
        SelecionarImpressora(ImpressoraPdf, -1);
    }
};

// The boleto form opened from the account prints on the boleto printer.
TEST_F(ImpressoraBoletoContaTest, BoletoNaImpressoraDoBoletoDaMaquina)
{
    tabelasVazias({"banco"});
    db->exec("insert into formapag (descricao,ativo,usarboleto) values ('BOLETO','S','S')");
    db->exec("update conta set nossonumero='41' where clienteconta='BANCO'");
    db->exec("update recpag set clienteconta='BANCO',formapagamento='BOLETO' where recno=" + aVencer);
    escolher();
    emit tela->DbgDebitos->cellDoubleClicked(1, 0);
    tela->BtBoleto->click();
    EXPECT_TRUE(FecharBoletoMostrado());
    EXPECT_EQ(ImpressoraAtual(), fila);
    EXPECT_EQ(mensagens->count(), 0);
}
