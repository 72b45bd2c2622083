/*
 * Times a full receipt going through TZEDiPosPrinter and the plain copy of the same text through
 * TZEDiDevice, both writing to one file port. The fixture supplies the file path, the two devices
 * stay active for the whole run, and the two timings alternate so that both see the same machine
 * conditions. It prints medians, their ratio and byte counts, and asserts nothing, so the goals in
 * the output are for the reader to judge.
 */
#include "devices/pos_printer.h"
#include "support/ambiente_teste.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A sale's receipt as the receipt layouts write it: 200 tagged lines and the QR code of the
// consumer invoice.
QString CupomDeDuzentasLinhas()
{
    QStringList linhas{QStringLiteral("</zera><ce><n>FARMÁCIA ZEFRA LTDA</n></ce>"),
                       QStringLiteral("<c>CNPJ 00.000.000/0001-91 IE 123456789</c>"),
                       QStringLiteral("</linha_dupla>")};
    // Starts at 3, after the heading lines, and stops before 196, which leaves room for the four
    // closing lines: 3 + 193 + 4 = 200.
    for (int i = linhas.size(); i < 196; ++i)
        linhas << QStringLiteral(
                      "<c>%1 7891234567%2 DIPIRONA SÓDICA 500MG C/10 <ad>1 UN x 12,50 = 12,50</ad></c>")
                      .arg(i, 3, 10, QLatin1Char('0'))
                      .arg(i % 1000, 3, 10, QLatin1Char('0'));
    linhas << QStringLiteral("</linha_simples>") << QStringLiteral("<e><n>TOTAL R$ 2.450,00</n></e>")
           << QStringLiteral(
                  "<qrcode>https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=4325010000000000019165001000000"
                  "0011000000014|2|1|1|3A2B1C0D9E8F7A6B5C4D3E2F1A0B9C8D7E6F5A4B</qrcode>")
           << QStringLiteral("</corte_total>");
    return linhas.join(QLatin1Char('\n'));
}

// Takes the vector by value so that sorting leaves the caller's samples in order. It must not be
// empty, since element 0 would then be read.
double Mediana(std::vector<double> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores[valores.size() / 2];
}

class DesempenhoDaImpressora : public AmbienteDispositivosTeste
{
};

// Run on one core: taskset -c N build/tests/devices/devices_tests
//   --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_*'
TEST_F(DesempenhoDaImpressora, DISABLED_CupomComQRCodeEmEscPosPelaPortaDeArquivo)
{
    const QString cupom = CupomDeDuzentasLinhas();
    const QString arquivo = caminho("cupom.prn");
    TZEDiPosPrinter impressora;
    impressora.SetModelo(ppEscPosEpson);
    impressora.SetPorta(arquivo);
    impressora.Ativar();
    impressora.Imprimir(cupom);
    // Read after a single print and before the timed loop, so the size is that of one receipt.
    const qint64 bytesDoCupom = lerArquivo(arquivo).size();
    TZEDiDevice copia;
    copia.SetPorta(arquivo);
    const QByteArray texto = cupom.toUtf8();
    copia.Ativar();

    std::vector<double> imprimir, copiar;
    QElapsedTimer relogio;
    // An odd number of rounds gives a true middle sample, index 100 of 201.
    for (int i = 0; i < 201; ++i) {
        relogio.start();
        impressora.Imprimir(cupom);
        imprimir.push_back(relogio.nsecsElapsed() / 1e6);
        relogio.start();
        copia.EnviaString(texto);
        copiar.push_back(relogio.nsecsElapsed() / 1e6);
    }
    const double mImprimir = Mediana(imprimir);
    const double mCopiar = Mediana(copiar);
    std::printf("receipt of 200 tagged lines with a QR code to ESC/POS through a file port: median %.3f ms "
                "(goal <= 2 ms)\n",
                mImprimir);
    std::printf("the same text copied to the same port: median %.3f ms; ratio %.2f (goal <= 5)\n", mCopiar,
                mImprimir / mCopiar);
    std::printf("bytes of one receipt: %lld, of its text: %lld\n", static_cast<long long>(bytesDoCupom),
                static_cast<long long>(texto.size()));
}

} // namespace
