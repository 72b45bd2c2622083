// The receipt printer's CF-e receipt on its own: a document built in memory, printed to a file
// port, its tagged lines read back.
#include "devices/pos_printer.h"
#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/document/cfe.h"
#include "fiscal/sat/document/cfe_canc.h"
#include "fiscal/sat/document/cfe_xml.h"
#include "fiscal/sat/issuing/extrato_sat_escpos.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test builds its own printer, receipt and pair of documents, so nothing carries over between
// cases. The order of the fields matters because members are destroyed in reverse: the receipt
// goes before the printer it points to, and the temporary folder goes last, after the printer
// writing into it.
struct BobinaSat
{
    QTemporaryDir pasta;
    TZEDiPosPrinter impressora;
    TZEDiSATExtratoESCPOS extrato;
    cfe::TCFe cfe;
    cfecanc::TCFeCanc canc;

    explicit BobinaSat(TZEDiPosPrinterModelo modelo = ppEscPosEpson)
    {
        impressora.SetModelo(modelo);
        impressora.SetPorta(pasta.path() + QStringLiteral("/bobina.prn"));
        extrato.PosPrinter = &impressora;
        // The key has 44 digits, so a cut at 22 gives two equal halves. The cancellation's key
        // below begins with the same 22 digits and differs only in the second half.
        cfe.infCFe.ID = QStringLiteral("35261211111111111111590000123450000011234567");
        cfe.ide.cUF = 35;
        cfe.ide.tpAmb = taProducao;
        cfe.ide.nCFe = 12;
        cfe.ide.nserieSAT = 900004019;
        cfe.ide.setdEmi(QDate(2026, 12, 15));
        cfe.ide.sethEmi(QTime(10, 1, 2));
        cfe.Emit.CNPJ = QStringLiteral("11111111111111");
        cfe.Emit.xNome = QStringLiteral("FARMACIA TESTE LTDA");
        cfe.Emit.IE = QStringLiteral("111111111111");
        // Each row exercises one form of the item line: whole quantity, fractional quantity, and
        // truncation rule. The totals are written by hand and add up to the 7.50 set below (3.00 +
        // 3.00 + 1.50), so a changed row needs that figure changed too.
        const struct
        {
            double qtde, preco;
            bool truncamento;
            const char* total;
        } itens[] = {{2, 1.5, false, "3.00"}, {1.5, 2, false, "3.00"}, {1, 1.5, true, "1.50"}};
        int n = 0;
        for (const auto& i : itens) {
            cfe::TDetCollectionItem& d = cfe.det.New();
            d.nItem = ++n;
            d.prod.cProd = QStringLiteral("P%1").arg(n);
            d.prod.xProd = QStringLiteral("PRODUTO %1").arg(n);
            d.prod.uCom = QStringLiteral("UN");
            d.prod.qCom = i.qtde;
            d.prod.vUnCom = i.preco;
            d.prod.regraTruncamento = i.truncamento;
            d.prod.vProd = cfe::LerCurrency(QString::fromLatin1(i.total));
        }
        cfe.total.vCFe = cfe::LerCurrency(QStringLiteral("7.50"));
        cfe::TMPCollectionItem& mp = cfe.pgto.New();
        mp.vMP = cfe.total.vCFe;
        canc.infCFe.ID = QStringLiteral("35261211111111111111590000123450000021234568");
        // The reference to the cancelled sale carries the CFe prefix, while both ID fields hold
        // bare digits.
        canc.infCFe.chCanc = QStringLiteral("CFe") + cfe.infCFe.ID;
        canc.ide.nserieSAT = 900004019;
        canc.ide.nCFe = 13;
        canc.ide.setdEmi(QDate(2026, 12, 15));
        canc.ide.sethEmi(QTime(10, 5, 0));
    }

    const QStringList& linhas() const { return extrato.Linhas(); }
    // Looks for the text inside single lines, so a passage that the receipt breaks over two lines
    // is not found.
    bool tem(const QString& trecho) const
    {
        return std::any_of(linhas().begin(), linhas().end(),
                           [&](const QString& l) { return l.contains(trecho); });
    }
    qsizetype quantas(const QString& trecho) const
    {
        return std::count_if(linhas().begin(), linhas().end(),
                             [&](const QString& l) { return l.contains(trecho); });
    }
    std::string texto() const { return linhas().join('\n').toStdString(); }
};

} // namespace

// Items: a whole quantity prints as a whole number, a fraction with the quantity's mask, and a
// unit price under the truncation rule with three places.
TEST(ExtratoSatBobina, ItemLinesFollowTheQuantityAndTheCalculationRule)
{
    BobinaSat b;
    b.extrato.ImprimirExtrato(b.cfe);
    const QStringList itens = b.linhas().filter(QStringLiteral(" UN X "));
    // An assertion that stops the test, since the checks below index the list.
    ASSERT_EQ(itens.size(), 3) << b.texto();
    // The blanks on both sides are part of the check: with the closing one, a price printed as
    // 1,500 cannot pass for 1,50.
    EXPECT_TRUE(itens[0].contains(QStringLiteral(" 2 UN X 1,50 "))) << itens[0].toStdString();
    EXPECT_TRUE(itens[1].contains(QStringLiteral(" 1,50 UN X 2,00 "))) << itens[1].toStdString();
    EXPECT_TRUE(itens[2].contains(QStringLiteral(" 1 UN X 1,500 "))) << itens[2].toStdString();
    EXPECT_FALSE(b.tem(QStringLiteral("Total Bruto de Itens"))) << b.texto();
}

// Without page mode the QR code and the logo go under the text, and the consumer is told in the
// header; with it the consumer goes beside the QR code.
TEST(ExtratoSatBobina, ConsumerIsInTheHeaderOnlyWithoutPageMode)
{
    for (const TZEDiPosPrinterModelo modelo : {ppTexto, ppEscPosEpson}) {
        BobinaSat b(modelo);
        // Page mode is read from the printer's own list of unsupported tags instead of being tied
        // to a model, and every expectation below derives from it.
        const bool paginas = !b.impressora.TagsNaoSuportadas().contains("<mp>");
        SCOPED_TRACE(testing::Message() << "page mode " << paginas);
        b.extrato.ImprimirExtrato(b.cfe);
        // Comparing with the flag checks both directions: the line must be there without page mode
        // and absent with it.
        EXPECT_EQ(b.tem(QStringLiteral("CPF/CNPJ do Consumidor: CONSUMIDOR NÃO IDENTIFICADO")), !paginas)
            << b.texto();
        EXPECT_EQ(b.tem(QStringLiteral("<mp>")), paginas) << b.texto();
        EXPECT_EQ(b.tem(QStringLiteral("<n>Consumidor:</n> NÃO")), paginas) << b.texto();
    }
}

// On a narrow printer the sale's key bar code goes in two halves; the cancellation's block prints
// its own in one piece whenever the subset-C bar code is there.
TEST(ExtratoSatBobina, KeyBarCodeSplitsOnANarrowPrinterButNotInTheCancellationBlock)
{
    BobinaSat b;
    ASSERT_FALSE(b.impressora.TagsNaoSuportadas().contains("<code128c>"));
    // At 42 columns the key is expected in halves and at 48, further down, in one piece, so the
    // switch lies between these widths.
    b.impressora.ColunasFonteNormal = 42;
    b.extrato.ImprimirExtrato(b.cfe);
    EXPECT_TRUE(b.tem(QStringLiteral("<code128c>") + b.cfe.infCFe.ID.left(22) + QStringLiteral("</code128c>")))
        << b.texto();
    EXPECT_FALSE(b.tem(QStringLiteral("<code128c>") + b.cfe.infCFe.ID + QStringLiteral("</code128c>")));

    b.extrato.ImprimirExtratoCancelamento(b.cfe, b.canc);
    EXPECT_TRUE(b.tem(QStringLiteral("<code128c>") + b.canc.infCFe.ID + QStringLiteral("</code128c>")))
        << b.texto();
    // Only the second half proves that the sale's key was printed here, still split at 42 columns,
    // because the first half is the same in both keys.
    EXPECT_TRUE(b.tem(QStringLiteral("<code128c>") + b.cfe.infCFe.ID.mid(22) + QStringLiteral("</code128c>")));
    // The number is the cancellation's own, 13 padded to six digits; the sale's would read 000012.
    EXPECT_TRUE(b.tem(QStringLiteral("EXTRATO No. <e>000013</e>"))) << b.texto();

    b.impressora.ColunasFonteNormal = 48;
    b.extrato.ImprimirExtrato(b.cfe);
    EXPECT_TRUE(b.tem(QStringLiteral("<code128c>") + b.cfe.infCFe.ID + QStringLiteral("</code128c>")))
        << b.texto();
}

// The message beside the QR code follows the state, unless one was set.
TEST(ExtratoSatBobina, AppMessageFollowsTheStateUnlessSet)
{
    // An empty preset leaves the choice to the state code. The last row repeats state 35 with a
    // text already set, which must win over that state's default.
    const struct
    {
        int cUF;
        const char* preset;
        const char* esperado;
    } casos[] = {
        {35, "", "\"De olho na nota\""},
        {23, "", "\"Sua Nota Tem Valor\""},
        {35, "Baixe o app da loja", "Baixe o app da loja"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cUF);
        BobinaSat b;
        b.cfe.ide.cUF = c.cUF;
        b.extrato.MsgAppQRCode = QString::fromUtf8(c.preset);
        b.extrato.ImprimirExtrato(b.cfe);
        // Printing stores the chosen message back in the property, so it is read there and only
        // after the print.
        EXPECT_TRUE(b.extrato.MsgAppQRCode.contains(QString::fromUtf8(c.esperado)))
            << b.extrato.MsgAppQRCode.toStdString();
        // This holds trivially for an empty preset; in the last row it shows that nothing was put
        // in front of the text that was set.
        EXPECT_TRUE(b.extrato.MsgAppQRCode.startsWith(QString::fromUtf8(c.preset)));
    }
}

// A receipt printer writes no stream: each stream variant fails and prints nothing.
TEST(ExtratoSatBobina, StreamVariantsAlwaysFail)
{
    BobinaSat b;
    QBuffer saida;
    // The buffer is open for writing, so the zero size checked at the end means that nothing was
    // written, not that the device refused it.
    saida.open(QIODevice::WriteOnly);
    const QString msg = QStringLiteral("Este componente de impressão não da suporte a impressão em Stream");
    // Returns the error's message, or an empty string when nothing was thrown, which then fails
    // the comparison. An exception of another type passes through and fails the test.
    const auto falha = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const EZEDiSATErro& e) {
            return e.Mensagem();
        }
        return QString();
    };
    EXPECT_EQ(falha([&] { b.extrato.ImprimirExtrato(saida, &b.cfe); }), msg);
    EXPECT_EQ(falha([&] { b.extrato.ImprimirExtratoResumido(saida, &b.cfe); }), msg);
    EXPECT_EQ(falha([&] { b.extrato.ImprimirExtratoCancelamento(saida, &b.cfe, &b.canc); }), msg);
    EXPECT_TRUE(b.linhas().isEmpty());
    EXPECT_EQ(saida.size(), 0);
}
