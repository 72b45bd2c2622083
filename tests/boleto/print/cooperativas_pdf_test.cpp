/*
 * Takes each bank through the same steps: build a slip with one title, let the row's callback fill
 * in the data that bank needs, print it to a PDF in a temporary folder and read the file back. The
 * expected bar code is assembled from the same title, so that check covers the drawing of the
 * code. The expected nosso número is a literal, so it also covers the bank's formatting and check
 * digits.
 */
#include "support/boleto_teste.h"
#include "support/leitura_pdf.h"

#include "boleto/print/boleto_fc_fortes.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The layouts' own examples of the cooperative and regional banks (and bank 070, whose file has no
// profile of its own) printed as a PDF: pdftoppm and zbarimg read each title's bar code back, and
// pdftotext finds its printed nosso número.
TEST(CooperativasPdf, CodigoDeBarrasENossoNumeroDosExemplos)
{
    struct Caso
    {
        const char* nome;
        TZEDiTipoCobranca tipo;
        // Runs after the title is created, so its values replace whatever the helpers filled in.
        std::function<void(TZEDiBoleto&, TZEDiTitulo&)> ajuste;
        const char* nossoNumero;
    };
    const Caso casos[] = {
        {"BRB", cobBRB,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             b.Cedente.Modalidade = QStringLiteral("1");
             t.SetNossoNumero(QStringLiteral("1"));
         },
         "100000107006"},
        {"Banese", cobBanese,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             b.Cedente.SetAgencia(QStringLiteral("23"));
             b.Cedente.SetConta(QStringLiteral("3081927"));
             b.Cedente.ContaDigito = QStringLiteral("5");
             t.SetNossoNumero(QStringLiteral("17209"));
         },
         "000172099"},
        {"CrediSIS", cobCrediSIS,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             b.Cedente.SetAgencia(QStringLiteral("0301"));
             b.Cedente.Convenio = QStringLiteral("20471");
             t.SetCarteira(QStringLiteral("18"));
             t.SetNossoNumero(QStringLiteral("125"));
         },
         "09720301020471000125"},
        {"UNICRED SC", cobUnicredSC,
         [](TZEDiBoleto&, TZEDiTitulo& t) {
             t.SetCarteira(QStringLiteral("9"));
             t.SetNossoNumero(QStringLiteral("123"));
         },
         "09/00000000123-9"},
        {"Banrisul", cobBanrisul,
         [](TZEDiBoleto& b, TZEDiTitulo& t) {
             b.Cedente.CodigoCedente = QStringLiteral("1234567");
             t.SetNossoNumero(QStringLiteral("9194"));
         },
         "00009194.38"},
    };
    QTemporaryDir pasta;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 250075, QStringLiteral("1"));
        c.ajuste(*b, t);
        TZEDiBoletoFCFortes fc;
        fc.SetZEDiBoleto(b.get());
        fc.SetDirLogo(pasta.path());
        // Each row writes to the same name, so a PDF has to be read before the next row prints.
        fc.SetNomeArquivo(pasta.filePath(QStringLiteral("cooperativa.pdf")));
        const QString pdf = fc.GerarPDF();
        // The I2/5 prefix is the symbology zbarimg reports, so the right digits in another kind of
        // bar code would not match.
        EXPECT_TRUE(
            CodigosDoPdf(pdf, 200).contains(QStringLiteral("I2/5:") + b->Banco.MontarCodigoBarras(t)));
        EXPECT_TRUE(TextoDoPdf(pdf).contains(QString::fromLatin1(c.nossoNumero))) << c.nossoNumero;
    }
}

} // namespace
