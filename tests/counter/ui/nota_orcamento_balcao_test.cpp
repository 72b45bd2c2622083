#include "counter/balcao_fixture.h"

#include "core/services/janelas_registradas.h"
#include "counter/ui/tela_balcao.h"
#include "printing/cups_fixture.h"
#include "printing/printer_list.h"
#include "printing/ui/printer_choice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The quote made at the counter printed on the 7 cm raw layout through the private print
// scheduler: the bytes the queue captured carry the quote, its items and its total.
class NotaOrcamentoBalcaoTest : public BalcaoTest
{
protected:
    void SetUp() override
    {
        BalcaoTest::SetUp();
        if (IsSkipped())
            return;
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
            GTEST_SKIP() << "no private print scheduler: run through tools/test";
        entrada.reset();
        caixa.reset();
        db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','ANA',0)");
        EmpresaLocal = "LOJA";
        ajusteMaquina("BalcaoCliente", "MARIA");
        ajusteMaquina("BalcaoVendedor", "JOAO");
        ajuste("BalcaoPapel", " Bobina 7 cm ");
        ajuste("Empresa", "FARMACIA SAO JOAO");
        ajuste("ImpressoraNotaConsumidor", "");
    }
    void TearDown() override
    {
        if (tela) {
            mensagens->answer("SIM");
            tela->close();
            delete tela.data();
        }
        RemoverFilasCaptura(filas_);
        BalcaoTest::TearDown();
    }
    // A raw queue of this case made the default destination; its jobs land in the returned file.
    QString filaPadrao() { return FilaCapturaPadraoDoCaso("NotaOrcamentoBalcaoTest", filas_); }
    // At the counter: two P1, the pre-sale panel confirmed, and the quote made and printed.
    void orcamentoDeDoisP1()
    {
        tela = new TCaixaBalcao;
        tela->show();
        QTest::keyClicks(tela->DEntrada, "P1*2");
        QTest::keyClick(tela->DEntrada, Qt::Key_Return);
        QTest::keyClick(tela, Qt::Key_F5);
        tela->findChild<QPushButton*>("SigaPrevia")->click();
        mensagens->answer("SIM"); // print the quote
        tela->findChild<QPushButton*>("BtOrcamento")->click();
    }
    QPointer<TCaixaBalcao> tela;

private:
    QStringList filas_;
};

TEST_F(NotaOrcamentoBalcaoTest, OrcamentoDoBalcaoSaiNaFilaCrua)
{
    const QString saida = filaPadrao();
    orcamentoDeDoisP1();
    const QString numero = value("select numero from os");
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_TRUE(mensagens->saw("impressão concluída com sucesso"));
    QElapsedTimer relogio;
    relogio.start();
    while (!QFile::exists(saida) && relogio.elapsed() < 30000)
        QTest::qWait(50);
    QTest::qWait(200);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("FARMACIA SAO JOAO")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Cliente : MARIA")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("2   |P1   |UN |PRODUTO P1            |    5,00")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(QByteArray(52, ' ') + "Total a Pagar:     10,00")) << bytes.toStdString();
}

// An A4 quote the printer refuses is told as not printed, never as a success: here the program's
// PDF printer, whose folder cannot be made (a file stands in its place).
TEST_F(NotaOrcamentoBalcaoTest, OrcamentoA4RecusadoNaoSaiComoImpresso)
{
    ajuste("BalcaoPapel", "A4");
    const QString pasta = PastaImpressoraPdf();
    QDir(pasta).removeRecursively();
    QDir().mkpath(QFileInfo(pasta).absolutePath());
    {
        QFile bloqueio(pasta);
        ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    }
    SelecionarImpressora(ImpressoraPdf, -1);
    ASSERT_EQ(ImpressoraAtual(), ImpressoraPdf);
    orcamentoDeDoisP1();
    EXPECT_FALSE(value("select numero from os").isEmpty());
    EXPECT_TRUE(mensagens->saw("não foi possível imprimir na impressora [" + ImpressoraPdf + "]"));
    EXPECT_FALSE(mensagens->saw("impressão concluída com sucesso"));
    QFile::remove(pasta);
    SelecionarImpressora({}, -1);
}
