// The CF-e held in memory: what clearing keeps, the two halves of the emission date-time, the
// stored text and the file it is saved to.

#include "fiscal/sat/document/cfe.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/sat/document/cfe_xml.h"
#include "fiscal/sat/document/texto_sat.h"
#include "support/arquivos_sat.h"
#include "support/venda_exemplo.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace cfe;

// Each check after ClearSessao reads a field given a value beforehand, here or by VendaExemplo.
// What belongs to the issuer and the till has to survive, and what belongs to one sale has to be
// gone.
TEST(DocumentoCFe, ClearSessaoKeepsIssuerAndTillAndEmptiesTheSale)
{
    TCFe c;
    VendaExemplo(c);
    // Clear sets taHomologacao, so finding taProducao after ClearSessao proves that the
    // environment was kept and not merely reset.
    c.ide.tpAmb = taProducao;
    c.ide.nCFe = 42;
    c.ide.setdEmi(QDate(2024, 3, 5));
    c.dest.CNPJCPF = QStringLiteral("52998224725");
    c.pgto.vTroco = Valor("3.00");
    // Without a generated text, the last check on XMLOriginal would pass on a document that never
    // held one.
    c.GerarXML(true);

    c.ClearSessao();
    EXPECT_EQ(c.Emit.CNPJ, kCNPJEmitenteTeste);
    EXPECT_EQ(c.ide.CNPJ, kCNPJSoftwareHouseTeste);
    EXPECT_EQ(c.ide.signAC, kSignACTeste);
    EXPECT_EQ(c.ide.numeroCaixa, 1);
    EXPECT_EQ(c.ide.tpAmb, taProducao);
    EXPECT_EQ(c.infCFe.versaoDadosEnt, Valor("0.07"));
    EXPECT_EQ(c.ide.nCFe, 0);
    EXPECT_TRUE(c.ide.Emissao.vazia());
    EXPECT_TRUE(c.dest.CNPJCPF.isEmpty());
    EXPECT_EQ(c.det.Count(), 0u);
    EXPECT_EQ(c.pgto.Count(), 0u);
    EXPECT_TRUE(c.pgto.vTroco.zero());
    EXPECT_TRUE(c.XMLOriginal().isEmpty());
}

TEST(DocumentoCFe, ClearRestoresTheDefaults)
{
    TCFe c;
    VendaExemplo(c);
    c.Clear();
    EXPECT_EQ(c.ide.tpAmb, taHomologacao);
    EXPECT_EQ(c.Emit.cRegTrib, RTSimplesNacional);
    EXPECT_EQ(c.Emit.cRegTribISSQN, RTISSNenhum);
    EXPECT_EQ(c.Emit.indRatISSQN, irSim);
    EXPECT_TRUE(c.Emit.CNPJ.isEmpty());
    // The defaults of the tax groups only show in an item, so one is created after Clear. The
    // default CSOSN has no code and converts to an empty string.
    TDetCollectionItem& d = c.det.New();
    EXPECT_EQ(OrigToStr(d.imposto.ICMS.Orig), QStringLiteral("0"));
    EXPECT_EQ(CSTICMSToStr(d.imposto.ICMS.CST), QStringLiteral("00"));
    EXPECT_EQ(CSOSNIcmsToStr(d.imposto.ICMS.CSOSN), QString());
    EXPECT_EQ(CSTPISToStr(d.imposto.PIS.CST), QStringLiteral("01"));
    EXPECT_EQ(CSTCOFINSToStr(d.imposto.COFINS.CST), QStringLiteral("01"));
    EXPECT_EQ(indIncentivoToStr(d.imposto.ISSQN.indIncFisc), QStringLiteral("2"));
    EXPECT_EQ(indRegraToStr(d.prod.indRegra), QStringLiteral("A"));
}

TEST(DocumentoCFe, EmissionHalvesKeepEachOther)
{
    TCFe c;
    c.ide.setdEmi(QDate(2024, 3, 5));
    // A setter that replaced the whole date-time would lose the other half. Here the date must
    // survive the time, and further down 14:30:15 must survive the move to another date.
    c.ide.sethEmi(QTime(14, 30, 15));
    EXPECT_EQ(c.ide.dEmi(), QDate(2024, 3, 5));
    c.ide.setdEmi(QDate(2025, 1, 2));
    EXPECT_EQ(c.ide.hEmi(), QTime(14, 30, 15));
    EXPECT_EQ(c.ide.dEmi(), QDate(2025, 1, 2));
}

TEST(DocumentoCFe, ClearOfThePaymentsZeroesTheChange)
{
    TMPCollection p;
    p.New().vMP = Valor("10");
    // The change belongs to the collection and not to a payment, so removing the payments alone
    // would leave 2.50 standing for the next ones.
    p.vTroco = Valor("2.50");
    p.Clear();
    EXPECT_EQ(p.Count(), 0u);
    EXPECT_TRUE(p.vTroco.zero());
}

TEST(DocumentoCFe, LoadedTextIsKeptByteForByte)
{
    const QString autorizado = LerGoldenSat("cfe_autorizado.xml");
    ASSERT_FALSE(autorizado.isEmpty());
    TCFe c;
    c.SetXMLString(autorizado);
    EXPECT_EQ(c.AsXMLString(), autorizado);
    // Loading fills the fields as well as the text. The ID is held as the 44 digits of the key
    // alone.
    EXPECT_EQ(c.infCFe.ID, QStringLiteral("35240311222333000181599000040190000420123454"));
}

TEST(DocumentoCFe, ClearedDocumentGeneratesTheWholeFormOnceAndKeepsIt)
{
    TCFe c;
    // Nothing was loaded or generated before, so AsXMLString has to write the text itself. The
    // attribute "versao=" marks the whole form, as the input-data form opens with versaoDadosEnt.
    const QString primeiro = c.AsXMLString();
    EXPECT_TRUE(primeiro.startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versao=")));
    EXPECT_TRUE(primeiro.contains(QStringLiteral("versaoSB=\"000000\"")));
    EXPECT_TRUE(primeiro.contains(QStringLiteral(" Id=\"\"")));
    // A later change is not seen until the text is generated again.
    c.ide.numeroCaixa = 7;
    EXPECT_EQ(c.AsXMLString(), primeiro);
    EXPECT_TRUE(c.GerarXML(false).contains(QStringLiteral("<numeroCaixa>007</numeroCaixa>")));
}

TEST(DocumentoCFe, SaveToFileWritesTheTextAndRecordsTheName)
{
    QTemporaryDir dir;
    TCFe c;
    c.SetXMLString(LerGoldenSat("cfe_autorizado.xml"));
    const QString arquivo = dir.filePath(QStringLiteral("AD.xml"));
    EXPECT_TRUE(c.SaveToFile(arquivo));
    EXPECT_EQ(c.NomeArquivo, arquivo);
    // Comparing raw bytes also catches a byte order mark or converted line ends.
    EXPECT_EQ(LerArquivoSat(arquivo), LerGoldenSat("cfe_autorizado.xml").toUtf8());
}

TEST(DocumentoCFe, AnEmptyTextOverAnExistingFileOrAnEmptyNameWritesNothing)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("existente.xml"));
    {
        // The inner block closes the file, so its bytes are on disk before the same path is used
        // again.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    GravarTextoXml(arquivo, QString());
    EXPECT_EQ(LerArquivoSat(arquivo), QByteArray("anterior"));
    TCFe c;
    // An empty name gives true and no exception, so true alone does not mean that a file was
    // written.
    EXPECT_TRUE(c.SaveToFile(QString()));
    EXPECT_TRUE(c.NomeArquivo.isEmpty());
}

TEST(DocumentoCFe, SaveToFileInAMissingFolderFails)
{
    QTemporaryDir dir;
    TCFe c;
    EXPECT_THROW(c.SaveToFile(dir.filePath(QStringLiteral("nao/existe/AD.xml"))), EZEDiException);
}

// A disk that takes no more bytes (the system's full device) is an error, never a file saved: the
// bytes wait in the file's buffer and only their flush is refused.
TEST(DocumentoCFe, SaveToFileOnAFullDiskFails)
{
    // Where the device is absent the test stops here, as the exceptions below would then say
    // nothing about a full disk.
    ASSERT_TRUE(QFile::exists(QStringLiteral("/dev/full")));
    TCFe c;
    c.SetXMLString(LerGoldenSat("cfe_autorizado.xml"));
    EXPECT_THROW(c.SaveToFile(QStringLiteral("/dev/full")), EZEDiException);
    EXPECT_THROW(GravarTextoXml(QStringLiteral("/dev/full"), QStringLiteral("<CFe/>")), EZEDiException);
}

TEST(DocumentoCFe, AReadingErrorStoresNothing)
{
    TCFe c;
    c.SetXMLString(LerGoldenSat("cfe_autorizado.xml"));
    const QString antes = c.AsXMLString();
    QString ruim = LerGoldenSat("cfe_autorizado.xml");
    // The tags stay well formed and only the date is unreadable, so the error comes from
    // converting a value and not from parsing.
    ruim.replace(QStringLiteral("<dEmi>20240305</dEmi>"), QStringLiteral("<dEmi>2024AB05</dEmi>"));
    EXPECT_THROW(c.SetXMLString(ruim), EConvertError);
    // If the text were stored before its fields are read, the refused one would be found here.
    EXPECT_NE(c.XMLOriginal(), ruim);
    EXPECT_FALSE(antes.isEmpty());
}
