#include "account/conta_fixture.h"

#include "account/ui/impressao_contrato.h"
#include "account/ui/painel_carne.h"
#include "account/ui/vida_cliente.h"

#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/session/variaveis_estado.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/pre_imprime_fast.h"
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
        // A machine settings table a case made is no other case's.
        if (!NomeTabelaConfigGrl.isEmpty())
            QvDbGlobal().Local.execute("drop table if exists " + NomeTabelaConfigGrl);
        ContaClienteTest::TearDown();
    }

    // This machine's settings naming the case's queue in one printer column.
    void impressoraDaMaquina(const QString& coluna)
    {
        NomearTabelasConfiguracao();
        QvDbGlobal().Local.execute("create table if not exists " + NomeTabelaConfigGrl + " (recno int, " +
                                   coluna + " varchar(150))");
        QvDbGlobal().Local.execute("insert into " + NomeTabelaConfigGrl + " values (1,'" + fila.nome + "')");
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

// The booklet printer this machine's settings name is the one the panel offers first, and the
// complete booklet goes to it; the current printer is the same afterwards.
TEST_F(CarneNaFilaTest, ImpressoraDoCarneDaMaquinaVemEscolhida)
{
    impressoraDaMaquina("VidaImpressoraCarne");
    const QDate hoje = QDate::currentDate();
    entrada("MARIA", "DC-8-F1", hoje, hoje.addMonths(1), 25);
    TVidaCliente conta;
    conta.show();
    conta.EscolherCliente("MARIA");
    conta.BtCarne->click();
    TPainelCarne& p = *conta.PnTipoCarne;
    EXPECT_EQ(p.NomeImpressora->currentText(), fila.nome);
    p.CbTipoCarne->setCurrentIndex(2);
    p.SigaImprimeCarne->click();

    EXPECT_FALSE(PreImprime) << "printed at once, without the preview";
    EXPECT_TRUE(fila.trabalho().startsWith("%PDF"));
    EXPECT_EQ(ImpressoraAtual(), ImpressoraPdf) << "the current printer is back";
    EXPECT_EQ(mensagens->count(), 0);
}

// A contract printed from the account goes to the contract printer this machine's settings name:
// its preview prints there.
TEST_F(CarneNaFilaTest, ContratoNaImpressoraDoContratoDaMaquina)
{
    impressoraDaMaquina("VidaImpressoraContrato");
    tabelasVazias({"empresa", "configgeral"});
    db->exec("insert into configpramvex (contrato1nome,modelocontrato1) values "
             "('LOCAÇÃO','<p>PRIMEIRA: o contratante paga em dia.</p>')");
    QString impressoraDaPrevia;
    dialogos.whenOpened<TNivaroContrato>([&](TNivaroContrato& janela) {
        dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& previa) {
            impressoraDaPrevia = ImpressoraAtual();
            previa.close();
        });
        janela.BtSiga->click();
        janela.close();
    });
    AbrirContratoCliente(value("select recno from cliente where fantasia='MARIA'"), nullptr);
    EXPECT_EQ(impressoraDaPrevia, fila.nome);
    EXPECT_EQ(mensagens->count(), 0);
}

} // namespace
