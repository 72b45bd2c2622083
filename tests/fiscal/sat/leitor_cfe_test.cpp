// The CF-e reader: what an authorised CF-e replaces, what an input-data XML adds, and the values
// taken wherever their inner group holds them.

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/sat/document/cfe.h"
#include "fiscal/sat/document/cfe_xml.h"
#include "support/arquivos_sat.h"
#include "support/venda_exemplo.h"

#include <gtest/gtest.h>

using namespace cfe;

// Each check reads a different kind of value: text, number, date, time, enumeration and amount,
// across the groups of one document.
TEST(LeitorCFe, AuthorisedCFeFillsEveryGroup)
{
    TCFe c;
    c.SetXMLString(LerGoldenSat("cfe_autorizado.xml"));
    EXPECT_EQ(c.infCFe.versao, Valor("0.07"));
    EXPECT_EQ(c.infCFe.versaoSB, 10000);
    EXPECT_EQ(c.ide.cUF, 35);
    EXPECT_EQ(c.ide.nserieSAT, 900004019);
    EXPECT_EQ(c.ide.nCFe, 42);
    EXPECT_EQ(c.ide.dEmi(), QDate(2024, 3, 5));
    EXPECT_EQ(c.ide.hEmi(), QTime(14, 30, 15));
    EXPECT_EQ(c.ide.tpAmb, taHomologacao);
    EXPECT_EQ(c.Emit.xNome, QStringLiteral("FARMACIA TESTE LTDA"));
    // The postal code is held as a number, so a leading zero is not kept and seven digits remain
    // of the eight.
    EXPECT_EQ(c.Emit.enderEmit.CEP, 1001000);
    EXPECT_EQ(c.dest.CNPJCPF, QStringLiteral("52998224725"));
    // This has to stop the test on a wrong count, since the checks below index both items.
    ASSERT_EQ(c.det.Count(), 2u);
    EXPECT_EQ(c.det[1].prod.vItem, Valor("12.00"));
    EXPECT_DOUBLE_EQ(c.det[0].prod.qCom, 2.0);
    EXPECT_EQ(c.det[1].imposto.vItem12741, Valor("2.15"));
    EXPECT_EQ(c.det[0].imposto.ICMS.CSOSN, csosn102);
    EXPECT_EQ(c.total.vCFe, Valor("27.00"));
    EXPECT_EQ(c.total.ICMSTot.vProd, Valor("27.90"));
    EXPECT_EQ(c.pgto.vTroco, Valor("3.00"));
    // The reference keeps its "#CFe" prefix, unlike infCFe.ID, which is held without the prefix.
    EXPECT_EQ(c.Signature.URI, QStringLiteral("#CFe35240311222333000181599000040190000420123454"));
    EXPECT_EQ(c.Signature.DigestValue, QStringLiteral("ZGlnZXN0"));
}

// The document starts with five items and the text brings three. Three afterwards means the old
// ones were dropped; appending would give eight.
TEST(LeitorCFe, AuthorisedCFeReplacesAFilledDocument)
{
    TCFe c;
    PrepararCabecalho(c);
    for (int i = 0; i < 5; ++i)
        AdicionarItem(c, QString::number(i), QStringLiteral("X"), 1, 1);
    // The sample has two items, so a third is made by copying everything from the second "<det" up
    // to "<total>". The copy is renumbered and put back just before "<total>", after the other
    // two. Both positions are taken before the insertion, which would move "<total>".
    QString tres = LerGoldenSat("cfe_autorizado.xml");
    const qsizetype fim = tres.indexOf(QStringLiteral("<total>"));
    const qsizetype inicio = tres.indexOf(QStringLiteral("<det nItem=\"2\">"));
    const QString item2 = tres.mid(inicio, fim - inicio);
    // replace() changes the string it is called on, so it works on a temporary copy of the const
    // `item2`.
    tres.insert(fim, QString(item2).replace(QStringLiteral("nItem=\"2\""), QStringLiteral("nItem=\"3\"")));
    c.SetXMLString(tres);
    ASSERT_EQ(c.det.Count(), 3u);
    EXPECT_EQ(c.det[2].nItem, 3);
}

// Unlike an authorised CF-e, input data leaves the items already in the document in place: the
// four counted are the one added here plus those of the sample.
TEST(LeitorCFe, InputDataIsAppendedToTheItemsHeld)
{
    TCFe c;
    PrepararCabecalho(c);
    AdicionarItem(c, QStringLiteral("9"), QStringLiteral("X"), 1, 1);
    c.SetXMLString(LerGoldenSat("venda_dados_entrada.xml"));
    EXPECT_EQ(c.det.Count(), 4u);
    EXPECT_EQ(c.pgto.Count(), 2u);
}

TEST(LeitorCFe, KeyLosesItsPrefixInAnyCase)
{
    for (const char* prefixo : {"CFe", "cfe"}) {
        // A new document for each prefix keeps the key read in the first pass from satisfying the
        // second.
        TCFe c;
        c.SetXMLString(
            QStringLiteral("<CFe><infCFe Id=\"") + QString::fromLatin1(prefixo) +
            QStringLiteral("352403112223330001815990000401900004201234\" versao=\"0.07\"></infCFe></CFe>"));
        EXPECT_EQ(c.infCFe.ID, QStringLiteral("352403112223330001815990000401900004201234")) << prefixo;
    }
}

TEST(LeitorCFe, ValuesComeFromWhicheverInnerGroupHoldsThem)
{
    // The two items put their tax values in differently named inner groups: ICMS40 and PISAliq in
    // the first, ICMSSN102 in the second. Attributes are in single quotes and one amount has a
    // decimal comma, so both forms are covered as well.
    const QString xml = QStringLiteral(
        "<CFe><infCFe versao='0.07'><det "
        "nItem='1'><prod><cProd>1</cProd><indRegra>T</indRegra></prod><imposto>"
        "<ICMS><ICMS40><Orig>0</Orig><CST>40</CST></ICMS40></ICMS><PIS><PISAliq><CST>01</CST><vBC>10,00</vBC>"
        "<pPIS>0.0165</pPIS></PISAliq></PIS></imposto></det><det "
        "nItem='2'><prod><cProd>2</cProd></prod><imposto>"
        "<ICMS><ICMSSN102><Orig>1</Orig><CSOSN>102</CSOSN></ICMSSN102></ICMS></imposto></det>"
        "<total><ISSQNtot><vPIS>1.00</vPIS><vCOFINS>2.00</vCOFINS><vPISST>3.00</vPISST><vCOFINSST>4.00</"
        "vCOFINSST>"
        "</ISSQNtot></total></infCFe></CFe>");
    TCFe c;
    c.SetXMLString(xml);
    ASSERT_EQ(c.det.Count(), 2u);
    // ICMS40 carries no rate here, and a value absent from the text must read as zero.
    EXPECT_TRUE(c.det[0].imposto.ICMS.pICMS.zero());
    EXPECT_EQ(c.det[0].imposto.ICMS.CST, cst40);
    EXPECT_TRUE(c.det[0].prod.regraTruncamento);
    // The text holds "10,00"; the comma is taken as the decimal separator, giving 10 and not 1000.
    EXPECT_EQ(c.det[0].imposto.PIS.vBC, Valor("10"));
    EXPECT_EQ(c.det[0].imposto.PIS.pPIS, Valor("0.0165"));
    EXPECT_EQ(c.det[1].imposto.ICMS.CSOSN, csosn102);
    EXPECT_EQ(c.det[1].imposto.ICMS.Orig, orig1);
    // The four totals have distinct values, so a plain amount mixed up with its "ST" counterpart
    // would show.
    EXPECT_EQ(c.total.ISSQNtot.vPIS, Valor("1"));
    EXPECT_EQ(c.total.ISSQNtot.vPISST, Valor("3"));
    EXPECT_EQ(c.total.ISSQNtot.vCOFINSST, Valor("4"));
}

// In version 0.07 the observation stands inside infAdic and must appear both there and in the
// document's own list. In 0.08 it stands beside infAdic and must reach the document's list only.
TEST(LeitorCFe, ObservationsOfTheAuthorityLandByVersion)
{
    const QString v07 = QStringLiteral("<CFe><infCFe versao=\"0.07\"><infAdic><obsFisco "
                                       "xCampo=\"xA\"><xTexto>um</xTexto></obsFisco></infAdic>"
                                       "</infCFe></CFe>");
    TCFe a;
    a.SetXMLString(v07);
    EXPECT_EQ(a.infAdic.obsFisco.Count(), 1u);
    EXPECT_EQ(a.obsFisco.Count(), 1u);
    EXPECT_EQ(a.obsFisco[0].xCampo, QStringLiteral("xA"));

    const QString v08 =
        QStringLiteral("<CFe><infCFe versao=\"0.08\"><infAdic><infCpl>x</infCpl></infAdic><obsFisco "
                       "xCampo=\"xB\"><xTexto>dois"
                       "</xTexto></obsFisco></infCFe></CFe>");
    TCFe b;
    b.SetXMLString(v08);
    // infAdic is present in this text with another field, so the zero shows that the observation
    // was not copied into it.
    EXPECT_EQ(b.infAdic.obsFisco.Count(), 0u);
    ASSERT_EQ(b.obsFisco.Count(), 1u);
    EXPECT_EQ(b.obsFisco[0].xTexto, QStringLiteral("dois"));
}

// The number comes from an attribute, and its failure surfaces as the conversion's own exception
// type, which callers can tell apart by catching it.
TEST(LeitorCFe, ANonNumericItemNumberIsAConversionError)
{
    TCFe c;
    EXPECT_THROW(c.SetXMLString(QStringLiteral(
                     "<CFe><infCFe><det nItem=\"x\"><prod></prod></det><total/></infCFe></CFe>")),
                 EConvertError);
}

// What is not a CF-e is refused with the reader's message, never read as an empty or a zero
// document: no text, text that is not XML, half a CF-e, another document, a CF-e without its
// information group, and letters where a number or an amount stands.
TEST(LeitorCFe, WhatIsNotACFeIsRefused)
{
    const QString inteiro = LerGoldenSat("cfe_autorizado.xml");
    // Guards the swaps below: if the sample no longer held this exact text, replace() would change
    // nothing and the case would test an undamaged document.
    ASSERT_TRUE(inteiro.contains(QStringLiteral("<vCFe>27.00</vCFe>")));
    // Works on a copy, because `inteiro` is needed whole by the other cases and by the last check.
    const auto trocado = [&](const char* de, const char* para) {
        QString x = inteiro;
        x.replace(QString::fromLatin1(de), QString::fromLatin1(para));
        return x;
    };
    struct Caso
    {
        const char* nome;
        QString xml;
        // Only a part of the message, matched with contains(), so the reader may put more text
        // around it.
        const char* mensagem;
    } casos[] = {
        {"empty", QString(), "Arquivo xml do CFe não carregado."},
        {"blank", QStringLiteral("  \n"), "Arquivo xml do CFe não carregado."},
        {"not XML", QStringLiteral("RETORNO 123|06000|0000|Emitido com sucesso"), "Arquivo xml incorreto."},
        {"half a CF-e", inteiro.left(inteiro.size() / 2), "Arquivo xml incorreto."},
        {"an NF-e", QStringLiteral("<NFe><infNFe Id=\"NFe1\" versao=\"4.00\"><ide/></infNFe></NFe>"),
         "O documento não é um CFe."},
        {"no information group", QStringLiteral("<CFe><ide><nCFe>1</nCFe></ide></CFe>"),
         "O documento não é um CFe."},
        {"information group elsewhere", QStringLiteral("<envio><CFe/><infCFe versao=\"0.07\"/></envio>"),
         "O documento não é um CFe."},
        {"letters in the total", trocado("<vCFe>27.00</vCFe>", "<vCFe>abc</vCFe>"),
         "<vCFe> com conteúdo inválido. abc"},
        {"letters in an item's amount", trocado("<vProd>15.00</vProd>", "<vProd>1S.00</vProd>"),
         "<vProd> com conteúdo inválido. 1S.00"},
        {"letters in a quantity", trocado("<qCom>2.0000</qCom>", "<qCom>dois</qCom>"),
         "<qCom> com conteúdo inválido."},
        {"letters in the number", trocado("<nCFe>000042</nCFe>", "<nCFe>00X042</nCFe>"),
         "<nCFe> com conteúdo inválido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TCFe cfe;
        try {
            cfe.SetXMLString(c.xml);
            // Reached only when nothing was thrown. An exception of another type leaves the test
            // body, and the framework reports that as a failure too.
            ADD_FAILURE() << "read as a CF-e";
        } catch (const EZEDiException& e) {
            // Both sides are decoded from UTF-8 before they are compared, since the messages have
            // accented letters.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.mensagem))) << e.what();
        }
    }
    // The whole document still reads.
    TCFe bom;
    // Reading the undamaged text shows that the swapped cases were refused for their swapped
    // values. "27.00" equals Valor("27") because amounts compare by value, not by their written
    // digits.
    bom.SetXMLString(inteiro);
    EXPECT_EQ(bom.total.vCFe, Valor("27"));
}
