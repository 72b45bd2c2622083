#include "admin/ui/apoio_admin.h"

#include "admin/ui/configuracao_etiqueta.h"
#include "core/db/machine_tables.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/printer_choice.h"
#include "registries/ui/mala_direta.h"
#include "support/fila_captura.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QSpinBox>

namespace {

// The test sheet of "Configuração de Etiqueta", printed from its preview on a raw queue of the
// private print scheduler, as the labels' own printer would take it.
class FolhaTesteImpressaTest : public EtiquetaTest
{
protected:
    void SetUp() override
    {
        EtiquetaTest::SetUp();
        if (IsSkipped())
            return;
        if (!FilaCaptura::disponivel())
            GTEST_SKIP() << "no private print scheduler: run through tools/test";
        ASSERT_TRUE(fila.criar("etiqueta_FolhaTeste"));
    }
    void TearDown() override
    {
        delete PreImprime.data();
        EtiquetaTest::TearDown();
    }

    FilaCaptura fila;
};

TEST_F(FolhaTesteImpressaTest, PrintsTheColumnsOfTheLayoutOnTheQueue)
{
    TConfiguracaoEtiqueta j;
    ASSERT_TRUE(j.Carregar());
    j.EtqColuna->setValue(3);
    j.ImprimirMalaDiretaClick();
    ASSERT_FALSE(PreImprime.isNull());
    PreImprime->ImprimirPreImpressaoClick();
    const int indice = PreImprime->NomeImpressora->findText(fila.nome);
    ASSERT_GE(indice, 0) << "the queue is offered";
    PreImprime->NomeImpressora->setCurrentIndex(indice);
    PreImprime->SigaImpressaoClick();

    const QByteArray pdf = fila.trabalho();
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(20).toStdString();
    const QString conteudo = TextoDoPdf(pdf);
    // Three columns of the six sample labels, four rows of them.
    for (const char* etiqueta :
         {"1 - Nome Cliente", "2 - Nome Cliente", "3 - Nome Cliente", "CEP do Cliente"})
        EXPECT_TRUE(conteudo.contains(etiqueta)) << etiqueta << "\n" << conteudo.toStdString();
    for (const char* fora : {"4 - Nome Cliente", "6 - Nome Cliente"})
        EXPECT_FALSE(conteudo.contains(fora)) << fora;
    EXPECT_EQ(conteudo.count("1 - Nome Cliente"), 4);
    EXPECT_EQ(mensagens->count(), 0) << "the printer took the job";
}

} // namespace
