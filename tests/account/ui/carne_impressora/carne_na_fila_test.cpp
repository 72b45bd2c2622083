#include "account/conta_fixture.h"

#include "account/ui/painel_carne.h"
#include "account/ui/vida_cliente.h"

#include "core/session/variaveis_estado.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/printer_choice.h"
#include "support/fila_captura.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The account's booklet panel with a capture queue of the private print scheduler beside the
// program's PDF printer, this user's default.
class CarneNaFilaTest : public ContaClienteTest
{
protected:
    void SetUp() override
    {
        ContaClienteTest::SetUp();
        if (IsSkipped())
            return;
        if (!FilaCaptura::disponivel())
            GTEST_SKIP() << "no private print scheduler: run through tools/test";
        ASSERT_TRUE(fila.criar("account_CarneCompleto"));
        PastaSistema = instalacao.path();
        SelecionarImpressora(ImpressoraPdf, -1);
        db->exec("update cliente set endereco='RUA DAS FLORES 10' where fantasia='MARIA'");
        EstadoVariaveis().EmpresaRazaoSocial = "FARMACIA MODELO LTDA";
        EstadoVariaveis().ListaDireitos << "vidagerarcarne";
    }
    void TearDown() override
    {
        delete PreImprime.data();
        ContaClienteTest::TearDown();
    }

    FilaCaptura fila;
    QTemporaryDir instalacao;
};

// Another printer than the current one prints the complete booklet at once, on that printer
// only: the current printer is the same afterwards.
TEST_F(CarneNaFilaTest, CarneCompletoImpressoNaOutraImpressora)
{
    const QDate hoje = QDate::currentDate();
    entrada("MARIA", "DC-7-F1", hoje, hoje.addMonths(1), 40.5);
    entrada("MARIA", "DC-7-F2", hoje, hoje.addMonths(2), 81);
    TVidaCliente conta;
    conta.show();
    conta.EscolherCliente("MARIA");
    conta.BtCarne->click();
    TPainelCarne& p = *conta.PnTipoCarne;
    ASSERT_EQ(p.NomeImpressora->currentText(), ImpressoraPdf);
    const int indice = p.NomeImpressora->findText(fila.nome);
    ASSERT_GE(indice, 0) << "the queue is offered";
    p.CbTipoCarne->setCurrentIndex(2);
    p.NomeImpressora->setCurrentIndex(indice);
    p.SigaImprimeCarne->click();

    EXPECT_FALSE(PreImprime) << "printed at once, without the preview";
    const QByteArray pdf = fila.trabalho();
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath("carne.pdf"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(pdf);
    arquivo.close();
    QProcess leitor;
    leitor.start("pdftotext", {"-layout", arquivo.fileName(), "-"});
    ASSERT_TRUE(leitor.waitForFinished());
    const QString texto = QString::fromUtf8(leitor.readAllStandardOutput()).simplified();
    for (const QString& esperado :
         {QString("Empresa FARMACIA MODELO LTDA"), QString("Doc: DC-7-F1"), QString("Doc: DC-7-F2"),
          QString("R$: 81,00"), QString("Endereco: RUA DAS FLORES 10")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(ImpressoraAtual(), ImpressoraPdf) << "the current printer is back";
    EXPECT_EQ(mensagens->count(), 0) << "the printer took the job";
}

} // namespace
