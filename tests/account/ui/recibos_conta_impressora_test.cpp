#include "account/ui/conta_fila_fixture.h"

#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "printing/cups_fixture.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/show_memo.h"
#include "support/fila_captura.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

// The receipts of the account on the receipt printer this machine's settings name: a queue of the
// private print scheduler whose raw jobs are read back byte for byte. MARIA owes 100,00 due a week
// ago and 50,00 due in a week; her limit is 500,00, which entries in DINHEIRO use up.
class RecibosContaImpressoraTest : public ContaComFilaTest
{
protected:
    void SetUp() override
    {
        ContaComFilaTest::SetUp();
        if (IsSkipped())
            return;
        PrepararFila("VidaImpressoraComprovante");
        if (IsSkipped())
            return;
        db->exec("update cliente set limitecredito=500 where fantasia='MARIA'");
        db->exec("update formapag set DebitarLimiteCreditoCliente='S' where descricao='DINHEIRO'");
        Settings().set("Empresa", "FARMÁCIA SÃO JOÃO");
        Settings().set("EnderecoEmpresa1", "Rua A, 10");
        hoje = QDate::currentDate();
        escolher();
    }
    // The last job of the queue once `n` are done, as lines; the clock's seconds masked.
    QStringList ultimoTrabalho(int n)
    {
        EXPECT_EQ(EsperarTrabalhosConcluidos(fila, n), n);
        QString texto = QString::fromLatin1(EsperarSaidaCups(saida));
        EXPECT_TRUE(texto.endsWith("\n\r"));
        texto.chop(2);
        texto.replace(QRegularExpression(R"(Hora  : \d\d:\d\d:\d\d)"), "Hora  : hh:mm:ss");
        return texto.split("\n\r");
    }
    // The heading every receipt starts with.
    QStringList cabecalho(const QString& titulo) const
    {
        return {"               FARMACIA SAO JOAO",
                "                   Rua A, 10",
                "  ==============================================",
                " " + titulo,
                "  ----------------------------------------------",
                "  Caixa...:ANA (a7)",
                "  Emissao : " + hoje.toString("dd/MM/yyyy") + "      Hora  : hh:mm:ss",
                "  Cliente : MARIA"};
    }
    QString linhaParcela(const QDate& vencimento, const QString& valor) const
    {
        return " V-2             01/05/24 " + vencimento.toString("dd/MM/yy") + " " + valor.rightJustified(8);
    }
    QDate hoje;
};

const QString DuplaRecibos = "  ==============================================";
const QString SimplesRecibos = "  ----------------------------------------------";
const QString ColunasRecibos = "  Fatura             Emissao  Vencto.    Valor  ";

// A part payment of 20,00 on 50,00: twice the partial wording with the balance left, the entry
// under the instalments settled.
TEST_F(RecibosContaImpressoraTest, PagamentoParcialDuasViasNaImpressoraDoComprovante)
{
    tela->MarcarLinha(1);
    tela->BtBaixa->click();
    tela->EdForma->setCurrentText("DINHEIRO");
    tela->EdValorReal->setText("20,00");
    tela->BtSigaBaixa->click();
    ASSERT_TRUE(tela->GrDiferenca->isVisible());
    tela->EdDataPagamentoDiferenca->setText(hoje.addDays(10).toString("dd/MM/yyyy"));
    mensagens->answer("SIM");
    mensagens->answer("NAO");
    tela->BtSigaBaixa->click();
    QStringList esperado{" ", " ", " "};
    esperado << cabecalho("        Recibo de Pagamento de Faturas");
    esperado << DuplaRecibos << "  Valor Pago : 20,00"
             << " "
             << "    Recebemos do cliente acima citado a Impor-"
             << "  tancia de R$ 20,00, referente ao Pagamento "
             << "  Parcial das Faturas listadas abaixo."
             << "    Ficando ainda pendente um saldo devedor de"
             << "  R$ 130,00"
             << ""
             << ""
             << "   Salvador  " + hoje.toString("dd/MM/yyyy") << ""
             << ""
             << ""
             << "     ---------------------------------------  "
             << "    ANA"
             << ""
             << "" << SimplesRecibos << "  Saldo Devedor...............: 130,00" << SimplesRecibos
             << "  Limite de Credito...........: 500,00" << SimplesRecibos
             << "                Parcelas Baixadas               " << SimplesRecibos << ColunasRecibos
             << SimplesRecibos << linhaParcela(hoje.addDays(7), "20,00") << SimplesRecibos
             << "              Documento do Pagamento            " << SimplesRecibos << ColunasRecibos
             << SimplesRecibos << SimplesRecibos << " "
             << " "
             << " "
             << " "
             << " "
             << " ";
    EXPECT_EQ(ultimoTrabalho(2), esperado);
    // The receipt consumed its rows.
    EXPECT_TRUE(QvDbGlobal().Tmp.query("select recno from temprecpaga7").rows.empty());
}

// An extension of the entry due in a week by ten more days: the customer's copy, then the cash
// desk's, which is the queue's last job.
TEST_F(RecibosContaImpressoraTest, ProrrogacaoViaDoCaixa)
{
    tela->MarcarLinha(1);
    tela->BtBaixa->click();
    const QDate novo = hoje.addDays(17);
    tela->EdDataVencimento->setText(novo.toString("dd/MM/yyyy"));
    mensagens->answer("SIM"); // the change of due date is an extension
    mensagens->answer("SIM"); // its receipt
    tela->BtSigaBaixa->click();
    EXPECT_EQ(value("select datavencimento from recpag where recno=" + aVencer), novo.toString("yyyy-MM-dd"));
    QStringList esperado{" ", " "};
    esperado << cabecalho("      Recibo de Prorrogacao de Pagamento");
    esperado << "=============================================="
             << "                Via do Caixa  "
             << "=============================================="
             << "  Fora(m) Prorrogado(s) o(s) valor(es) abaixo "
             << "  Descriminados."
             << ""
             << "    Totalizando saldo devedor de R$ 150,00"
             << ""
             << "   Salvador  " + hoje.toString("dd/MM/yyyy") << ""
             << ""
             << ""
             << "     ---------------------------------------  "
             << "    MARIA"
             << "" << SimplesRecibos << "  Limite de Credito...........: 500,00" << SimplesRecibos
             << "               Parcelas Prorrogadas             " << SimplesRecibos << ColunasRecibos
             << SimplesRecibos << linhaParcela(novo, "50,00") << SimplesRecibos;
    for (int i = 0; i < 18; ++i)
        esperado << " ";
    EXPECT_EQ(ultimoTrabalho(2), esperado);
}

// The balance a receipt states is the panel's: with a limit, the overdue 100,00 on card, a form
// that does not use up the credit, is left out of it, as it is left out of "Saldo Devedor:".
TEST_F(RecibosContaImpressoraTest, SaldoDoReciboEOdoPainel)
{
    db->exec("update formapag set DebitarLimiteCreditoCliente='N' where descricao='CARTAO'");
    db->exec("update recpag set formapagamento='CARTAO' where documento='V-1'");
    tela->MarcarLinha(1); // the mark works the balances out again
    EXPECT_EQ(tela->Saldo->text(), "50,00 ");
    tela->BtBaixa->click();
    tela->EdDataVencimento->setText(hoje.addDays(17).toString("dd/MM/yyyy"));
    mensagens->answer("SIM"); // the change of due date is an extension
    mensagens->answer("SIM"); // its receipt
    tela->BtSigaBaixa->click();
    const QStringList linhas = ultimoTrabalho(2);
    EXPECT_TRUE(linhas.contains("    Totalizando saldo devedor de R$ 50,00"))
        << linhas.join('\n').toStdString();
    EXPECT_EQ(tela->Saldo->text(), "50,00 ");
}

// The receipt of the current entry, as it stands: twice, the amount due when nothing was paid.
TEST_F(RecibosContaImpressoraTest, ReciboDaEntradaAtual)
{
    db->exec("update recpag set numerodocumento='CHQ 7' where documento='V-1'");
    tela->DbgDebitos->setCurrentCell(0, 0);
    tela->ImprimirRecibo();
    QStringList esperado{" ", " "};
    esperado << cabecalho("        Recibo de Pagamento de Faturas");
    esperado << DuplaRecibos << "  Data Pago : " + hoje.toString("dd/MM/yyyy") + "          Hora  : hh:mm:ss"
             << "  Documento : V-1  Vendedor :ANA" << SimplesRecibos << "  Recebemos de (MARIA)"
             << "  o valor de R$ 100,00 cujo "
             << "  Vencimento data de " + hoje.addDays(-7).toString("dd/MM/yyyy")
             << "  Documento Associado CHQ 7"
             << "  Forma de Pagamento DINHEIRO" << SimplesRecibos;
    for (int i = 0; i < 7; ++i)
        esperado << " ";
    EXPECT_EQ(ultimoTrabalho(2), esperado);
}

// The receipt is dated by the program's clock, the database server's, three days ahead of this
// machine's here: its issue and payment lines carry the server's day.
TEST_F(RecibosContaImpressoraTest, ReciboDatadoPeloRelogioDoServidor)
{
    const ServidorAdiantado adiantado(3);
    hoje = QDate::currentDate().addDays(3);
    tela->DbgDebitos->setCurrentCell(0, 0);
    tela->ImprimirRecibo();
    const QStringList linhas = ultimoTrabalho(2);
    EXPECT_TRUE(linhas.contains(cabecalho("        Recibo de Pagamento de Faturas").at(6)))
        << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains("  Data Pago : " + hoje.toString("dd/MM/yyyy") + "          Hora  : hh:mm:ss"))
        << linhas.join('\n').toStdString();
}

// The statement printed from its viewer: no roll model is set, so its plain lines reach this
// machine's default printer, every line of the text in order, no printer asked for.
TEST_F(RecibosContaImpressoraTest, ExtratoImpressoPeloVisualizador)
{
    OpcoesImpressoraGuardadas opcoes;
    DefinirImpressoraPadrao(fila);
    QStringList linhas;
    dialogos.whenOpened<TShowMemoForm>([&](TShowMemoForm& memo) {
        linhas = memo.Memo->toPlainText().split('\n');
        memo.BtImprime->click();
        memo.close();
    });
    tela->BtExtratoClick();
    ASSERT_EQ(EsperarTrabalhosConcluidos(fila, 1), 1);
    QString texto = QString::fromLatin1(EsperarSaidaCups(saida));
    ASSERT_TRUE(texto.endsWith("\n\r"));
    texto.chop(2);
    EXPECT_EQ(texto.split("\n\r"), linhas);
    EXPECT_TRUE(dialogos.printRequests.empty());
    EXPECT_FALSE(mensagens->saw("não foi possível imprimir"));
}
