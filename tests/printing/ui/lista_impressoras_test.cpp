// The printer lists and the raw prints over the print scheduler: the harness's scheduler lists its
// queues and prints, and a scheduler that took the connection and never answers, or one out of
// reach, leaves the program's PDF printer alone and fails the print, the calls returning instead
// of waiting on it (every start of the program reads the default printer's name; a receipt at the
// cash desk goes as a raw print).
#include "printing/cups_fixture.h"

#include <gtest/gtest.h>

#include "printing/raw_printer.h"
#include "support/agendador_mudo.h"

#include <QTemporaryDir>

TEST(ListaImpressorasTest, UmAgendadorMudoOuAusenteDeixaSoAImpressoraPdf)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString mudo = pasta.path() + "/mudo.sock";
    AgendadorMudo agendadorMudo(mudo);
    ASSERT_TRUE(agendadorMudo.ouvindo()) << mudo.toStdString();

    const bool harness =
        !qEnvironmentVariableIsEmpty("CUPS_SERVER") && !qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT");
    QStringList filas;
    QString fila;
    QString saida;
    if (harness) {
        fila = "lista_" + QString::number(QCoreApplication::applicationPid());
        saida = AdicionarFilaCaptura(fila);
        filas << fila;
    }
    struct Caso
    {
        const char* nome;
        QString servidor; // empty: the harness's scheduler
        int esperaMs;
        bool listaFila; // the harness's queue is listed
    };
    const Caso casos[] = {
        {"the harness's scheduler", {}, EsperaAgendadorImpressaoMs, true},
        {"a scheduler that never answers", mudo, 300, false},
        {"no scheduler at the socket", pasta.path() + "/nenhum.sock", 300, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.servidor.isEmpty() && !harness)
            continue;
        AgendadorDoProcesso agendador(c.servidor.isEmpty() ? qEnvironmentVariable("CUPS_SERVER")
                                                           : c.servidor);
        const QStringList lista = ListaImpressoras(c.esperaMs);
        const QString padrao = NomeImpressoraPadrao(c.esperaMs);
        ASSERT_FALSE(lista.isEmpty());
        EXPECT_EQ(lista.last(), ImpressoraPdf);
        EXPECT_TRUE(lista.contains(padrao)) << padrao.toStdString();
        if (c.listaFila) {
            EXPECT_TRUE(lista.contains(fila)) << lista.join(',').toStdString();
        } else {
            EXPECT_EQ(lista, QStringList{ImpressoraPdf});
            EXPECT_EQ(padrao, ImpressoraPdf);
        }

        // A receipt on the queue: taken whole, or refused with the step's reason and nothing left
        // open (the sale is written already; the receipt is printed again later).
        QFile::remove(saida);
        TRAWPrinter recibo;
        recibo.PrinterName = fila.isEmpty() ? QStringLiteral("lista") : fila;
        recibo.DocumentTitle = "Cupom";
        recibo.EsperaMs = c.esperaMs;
        const bool impresso = recibo.Open() && recibo.WriteLine("recibo") && recibo.Close();
        EXPECT_EQ(impresso, c.listaFila) << recibo.lastError().toStdString();
        if (impresso) {
            EXPECT_EQ(EsperarSaidaCups(saida), QByteArray("recibo\n\r"));
        } else {
            EXPECT_FALSE(recibo.lastError().isEmpty());
            EXPECT_TRUE(recibo.Abort());
            EXPECT_EQ(recibo.state(), 0);
        }
        // With no printer named, the default one is sought over the same bounded connection.
        TRAWPrinter semNome;
        semNome.EsperaMs = c.esperaMs;
        if (!c.listaFila) {
            EXPECT_FALSE(semNome.GetDefaultPrinter()) << semNome.PrinterName.toStdString();
        }
    }
    RemoverFilasCaptura(filas);
}
