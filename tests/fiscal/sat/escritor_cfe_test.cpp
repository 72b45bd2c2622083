// The CF-e writer: the input-data form the device takes and the whole form, against golden files
// written from the public layout, and the field rules that shape single values.

#include "fiscal/sat/document/cfe.h"
#include "fiscal/sat/document/cfe_xml.h"
#include "support/arquivos_sat.h"
#include "support/venda_exemplo.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace cfe;

namespace {

// Runs a writer of its own and returns the text its Gerador built, in the input-data form. The
// document is taken by non-const reference because generating can change it: ValueShapes finds
// indRegra set afterwards.
QString dadosEntrada(TCFe& c)
{
    TCFeW w(c);
    w.GerarXML(true);
    return w.Gerador.ArquivoFormatoXML;
}

// Alerts pile up in the Gerador while the text is written and do not stop it, so a test has to ask
// for them separately. Unless told otherwise, this looks at the input-data form.
QStringList alertas(TCFe& c, bool apenasDadosEntrada = true)
{
    TCFeW w(c);
    w.GerarXML(apenasDadosEntrada);
    return w.Gerador.ListaDeAlertas;
}

// Matches part of an alert, so a test can leave out the ID or the wording around the part it cares
// about. An empty list gives false.
bool algumContem(const QStringList& lista, const QString& trecho)
{
    for (const QString& l : lista)
        if (l.contains(trecho))
            return true;
    return false;
}

} // namespace

TEST(EscritorCFe, CounterSaleInputDataMatchesTheGoldenFile)
{
    TCFe c;
    VendaExemplo(c);
    EXPECT_EQ(c.GerarXML(true), LerGoldenSat("venda_dados_entrada.xml"));
}

TEST(EscritorCFe, AuthorisedCFeRoundTripsToTheWholeForm)
{
    TCFe c;
    // The authorised text only supplies the fields. GerarXML writes from those fields again, which
    // is why the result is compared with a golden file of its own and not with the text loaded.
    c.SetXMLString(LerGoldenSat("cfe_autorizado.xml"));
    EXPECT_EQ(c.GerarXML(false), LerGoldenSat("cfe_completo.xml"));
    // The whole form read back gives the same document again.
    TCFe d;
    d.SetXMLString(LerGoldenSat("cfe_completo.xml"));
    EXPECT_EQ(d.GerarXML(false), LerGoldenSat("cfe_completo.xml"));
}

TEST(EscritorCFe, InputDataReadBackWritesTheSameText)
{
    // This checks the reader against the writer: a field that is written but not read back would
    // be missing from the second text. A field the writer itself leaves out would go unnoticed
    // here, and the golden file is what guards against that.
    TCFe c;
    VendaExemplo(c);
    const QString xml = c.GerarXML(true);
    TCFe d;
    d.SetXMLString(xml);
    EXPECT_EQ(d.GerarXML(true), xml);
}

TEST(EscritorCFe, ValueShapes)
{
    TCFe c;
    PrepararCabecalho(c);
    c.entrega.xLgr = QStringLiteral("RUA A");
    c.entrega.nro = QStringLiteral("7");
    c.entrega.xBairro = QStringLiteral("CENTRO");
    c.entrega.xMun = QStringLiteral("CAMPINAS");
    c.entrega.UF = QStringLiteral("SP");
    // This reference is still used after the second item is added, so the collection must not move
    // its items when it grows.
    TDetCollectionItem& a = AdicionarItem(c, QStringLiteral("1"), QStringLiteral("A"), 2, 1.5);
    TDetCollectionItem& b = AdicionarItem(c, QStringLiteral("2"), QStringLiteral("B"), 1, 1.5);
    // The truncation flag decides both the rule letter and the places of the unit price: 1.5 is
    // written as 1.50 with A and as 1.500 with T.
    b.prod.regraTruncamento = true;
    const QString xml = dadosEntrada(c);
    EXPECT_TRUE(xml.contains(QStringLiteral("<numeroCaixa>001</numeroCaixa>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nro>007</nro>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<qCom>2.0000</qCom><vUnCom>1.50</vUnCom><indRegra>A</indRegra>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vUnCom>1.500</vUnCom><indRegra>T</indRegra>")));
    // The writer derives indRegra from regraTruncamento and stores it in the item, so generating
    // leaves a trace in the document.
    EXPECT_EQ(b.prod.indRegra, irgT);
    EXPECT_EQ(a.prod.indRegra, irgA);
    // A number made only of digits is padded to three places, 7 becoming 007. With a letter in it,
    // the text is written as it stands.
    c.entrega.nro = QStringLiteral("A7");
    EXPECT_TRUE(dadosEntrada(c).contains(QStringLiteral("<nro>A7</nro>")));
}

// The quantity and the unit price are written from the value typed, rounded half up to the
// places of the field, whatever binary real holds it.
TEST(EscritorCFe, QuantityAndUnitPriceRoundTheValueTyped)
{
    // Quantities have four places; unit prices have two, or three when truncar is set. The double
    // for 2.675 lies slightly below it, so rounding the binary value would give 2.67 where 2.68 is
    // expected, and 1.005 would likewise give 1.00 instead of 1.01.
    const struct
    {
        double qCom, vUnCom;
        bool truncar;
        const char* escrito;
    } casos[] = {
        {1, 2.675, false, "<qCom>1.0000</qCom><vUnCom>2.68</vUnCom>"},
        {3, 1.005, false, "<qCom>3.0000</qCom><vUnCom>1.01</vUnCom>"},
        {0.00005, 0.285, false, "<qCom>0.0001</qCom><vUnCom>0.29</vUnCom>"},
        {1.23456, 1.0005, true, "<qCom>1.2346</qCom><vUnCom>1.001</vUnCom>"},
        {2, 1.5, false, "<qCom>2.0000</qCom><vUnCom>1.50</vUnCom>"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.escrito);
        // A new document for each case keeps its item the only one, so the text searched for
        // cannot come from an earlier case.
        TCFe c;
        PrepararCabecalho(c);
        AdicionarItem(c, QStringLiteral("1"), QStringLiteral("A"), k.qCom, k.vUnCom).prod.regraTruncamento =
            k.truncar;
        EXPECT_TRUE(dadosEntrada(c).contains(QString::fromLatin1(k.escrito)))
            << dadosEntrada(c).toStdString();
    }
}

TEST(EscritorCFe, ServiceWithoutValuesGetsNeitherICMSNorISSQN)
{
    TCFe c;
    PrepararCabecalho(c);
    // The operation code alone marks the item as a service, which is enough to drop ICMS. It is
    // not enough to bring ISSQN, which also needs values.
    AdicionarItem(c, QStringLiteral("1"), QStringLiteral("SERVICO"), 1, 10).imposto.ISSQN.cNatOp = 1;
    const QString xml = dadosEntrada(c);
    EXPECT_FALSE(xml.contains(QStringLiteral("<ICMS>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<ISSQN>")));
}

TEST(EscritorCFe, ServiceWithValuesWritesISSQNWithTheRateFilled)
{
    TCFe c;
    PrepararCabecalho(c);
    TISSQN& s = AdicionarItem(c, QStringLiteral("1"), QStringLiteral("SERVICO"), 1, 10).imposto.ISSQN;
    s.cNatOp = 1;
    s.vAliq = Valor("5");
    s.cMunFG = 3550308;
    s.cListServ = QStringLiteral("14.01");
    const QString xml = dadosEntrada(c);
    // The rate is padded to three whole digits, 5 becoming 005.00, and the operation code to two.
    // The deduction is written as 0.00 although it was never set, and indIncFisc shows its
    // default, 2. The group's base and tax value are absent, as they belong to the whole form.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ISSQN><vDeducISSQN>0.00</vDeducISSQN><vAliq>005.00</"
                                            "vAliq><cMunFG>3550308</cMunFG><cListServ>14.01</cListServ>"
                                            "<cNatOp>01</cNatOp><indIncFisc>2</indIncFisc></ISSQN>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<ICMS>")));
}

TEST(EscritorCFe, NormalRegimeWithCST10LeavesTheICMSGroupEmpty)
{
    TCFe c;
    PrepararCabecalho(c);
    c.Emit.cRegTrib = RTRegimeNormal;
    TDetCollectionItem& d = AdicionarItem(c, QStringLiteral("1"), QStringLiteral("A"), 1, 10);
    // Under the normal regime CST 10 selects no inner group, yet ICMS is still written, as an
    // opening and a closing tag with nothing between them.
    d.imposto.ICMS.CST = cst10;
    EXPECT_TRUE(dadosEntrada(c).contains(QStringLiteral("<ICMS></ICMS>")));
    // The same item is changed and written again. Each call to dadosEntrada generates afresh, so
    // no earlier text is returned.
    d.imposto.ICMS.CST = cst00;
    d.imposto.ICMS.pICMS = Valor("18");
    EXPECT_TRUE(dadosEntrada(c).contains(
        QStringLiteral("<ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS>")));
    // The rate of 18 is still set from the step before, so its absence from the expected text
    // shows that CST 60 selects a group that carries no rate.
    d.imposto.ICMS.CST = cst60;
    EXPECT_TRUE(dadosEntrada(c).contains(
        QStringLiteral("<ICMS><ICMS40><Orig>0</Orig><CST>60</CST></ICMS40></ICMS>")));
}

TEST(EscritorCFe, EmptySoftwareHouseIsFourteenZerosAndEmptySignatureAnAlert)
{
    TCFe c;
    PrepararCabecalho(c);
    // The two empty fields are treated differently: the CNPJ is filled with zeros, while the
    // signature stays as an empty element and is reported. Neither stops the text from being
    // written.
    c.ide.CNPJ.clear();
    c.ide.signAC.clear();
    AdicionarItem(c, QStringLiteral("1"), QStringLiteral("A"), 1, 10);
    const QString xml = dadosEntrada(c);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ide><CNPJ>00000000000000</CNPJ><signAC/>")));
    EXPECT_TRUE(algumContem(
        alertas(c), QStringLiteral("signAC(Assinatura do Aplicativo Comercial) - Nenhum valor informado")));
}

TEST(EscritorCFe, BarCodeRuleFollowsTheVersion)
{
    TCFe c;
    PrepararCabecalho(c, "0.10");
    // With the bar code empty, version 0.10 writes the words SEM GTIN and version 0.07 leaves the
    // element out. Only these two versions are pinned here, not the one at which the rule changes.
    AdicionarItem(c, QStringLiteral("1"), QStringLiteral("A"), 1, 10).prod.cEAN.clear();
    EXPECT_TRUE(dadosEntrada(c).contains(QStringLiteral("<cEAN>SEM GTIN</cEAN>")));
    c.infCFe.versaoDadosEnt = Valor("0.07");
    EXPECT_FALSE(dadosEntrada(c).contains(QStringLiteral("<cEAN>")));
}

TEST(EscritorCFe, FiveHundredAndOneItemsGiveOneAlertAndAllItems)
{
    TCFe c;
    PrepararCabecalho(c);
    // One item more than five hundred is enough to pass the limit. Going over it is reported once
    // for the document, not once per item, and no item is dropped.
    for (int i = 0; i < 501; ++i)
        AdicionarItem(c, QString::number(i), QStringLiteral("ITEM"), 1, 1);
    // The writer is used directly because the text and the alerts must come from the same
    // generation.
    TCFeW w(c);
    w.GerarXML(true);
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.count(QStringLiteral("<det nItem=")), 501);
    EXPECT_EQ(w.Gerador.ListaDeAlertas.filter(QStringLiteral("H02")).size(), 1);
}

TEST(EscritorCFe, ComplementaryTextIsJoinedOnOneLineAndKeepsItsBlanks)
{
    TCFe c;
    PrepararCabecalho(c);
    AdicionarItem(c, QStringLiteral("1"), QStringLiteral("A & B"), 1, 1);
    // The line break is removed and nothing takes its place, so "um" and "Linha" meet. The two
    // blanks inside the second line must not be reduced to one.
    c.infAdic.infCpl = QStringLiteral("Linha um\r\nLinha  dois");
    const QString xml = dadosEntrada(c);
    EXPECT_TRUE(xml.contains(QStringLiteral("<infCpl>Linha umLinha  dois</infCpl>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<xProd>A &amp; B</xProd>")));
}

TEST(EscritorCFe, AFieldNameInAnAttributeCannotCloseTheElement)
{
    TCFe c;
    PrepararCabecalho(c);
    TDetCollectionItem& d = AdicionarItem(c, QStringLiteral("1"), QStringLiteral("A"), 1, 1);
    TobsFiscoDetCollectionItem& o = d.prod.obsFiscoDet.New();
    // Written unescaped, this value would end the attribute at its quote and start an element of
    // its own.
    o.xCampoDet = QStringLiteral("x\"><injetado a=\"");
    o.xTextoDet = QStringLiteral("texto");
    const QString xml = dadosEntrada(c);
    EXPECT_FALSE(xml.contains(QStringLiteral("<injetado")));
    TCFe d2;
    // The missing element is not proof enough: the text must also still read as one item with one
    // observation. The counts are asserted first because the lines after them index the
    // collections.
    d2.SetXMLString(xml);
    ASSERT_EQ(d2.det.Count(), 1u);
    ASSERT_EQ(d2.det[0].prod.obsFiscoDet.Count(), 1u);
    EXPECT_EQ(d2.det[0].prod.obsFiscoDet[0].xTextoDet, QStringLiteral("texto"));
}

TEST(EscritorCFe, IndentedOutputPutsEachElementOnItsOwnLine)
{
    TCFe c;
    VendaExemplo(c);
    // Indenting is a setting of the document. It puts three blanks per level and a CR LF before
    // each element.
    c.IdentarXML = true;
    const QString xml = c.GerarXML(true);
    EXPECT_TRUE(xml.contains(QStringLiteral("\r\n   <infCFe versaoDadosEnt=\"0.07\">\r\n      <ide>\r\n")));
    TCFe d;
    // The blanks added for indenting must not end up in any field. The second document does not
    // have the setting, so its text can be compared with the compact golden file.
    d.SetXMLString(xml);
    EXPECT_EQ(d.GerarXML(true), LerGoldenSat("venda_dados_entrada.xml"));
}

namespace {

// The names of the children of the first element of that name, in the order written.
QStringList filhos(const QString& xml, const QString& elemento)
{
    // Returns an empty list when the element is not found. The loop also ends on malformed text,
    // as the reader reports its end after an error, so a broken document shows up as a short list.
    QXmlStreamReader r(xml);
    QStringList nomes;
    int nivel = -1; // depth below the element, -1 before it is reached
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // Once the element is reached, each start tag goes one level deeper and only depth 1
            // is noted. For PIS holding PISAliq holding CST, PISAliq brings the level to 1 and is
            // kept, while CST brings it to 2 and is not.
            if (nivel < 0 && r.name() == elemento)
                nivel = 0;
            else if (nivel >= 0 && ++nivel == 1)
                nomes << r.name().toString();
        } else if (r.isEndElement() && nivel >= 0) {
            // An end tag at level 0 is the element's own. Stopping there keeps a later element of
            // the same name from adding its children.
            if (nivel == 0)
                break;
            --nivel;
        }
    }
    return nomes;
}

// A sale of a product and a service with every tax group and total of a service filled.
void VendaComServico(TCFe& c)
{
    PrepararCabecalho(c);
    c.Emit.IM = QStringLiteral("12345");
    AdicionarItem(c, QStringLiteral("1"), QStringLiteral("PRODUTO"), 1, 10).imposto.vItem12741 =
        Valor("1.10");
    TImposto& im = AdicionarItem(c, QStringLiteral("2"), QStringLiteral("SERVICO"), 1, 20).imposto;
    im.vItem12741 = Valor("2.20");
    // This code makes the second item a service, so it gets ISSQN where the first one gets ICMS.
    im.ISSQN.cNatOp = 1;
    // The figures agree with each other: 20 less the deduction of 1 leaves a base of 19, and 5% of
    // that is 0.95. The substitution values follow from 20 in the same way, 0.65% giving 0.13 and
    // 3% giving 0.60.
    im.ISSQN.vDeducISSQN = Valor("1");
    im.ISSQN.vBC = Valor("19");
    im.ISSQN.vAliq = Valor("5");
    im.ISSQN.vISSQN = Valor("0.95");
    im.ISSQN.cMunFG = 3550308;
    im.ISSQN.cListServ = QStringLiteral("14.01");
    im.ISSQN.cServTribMun = QStringLiteral("12345678901234567890");
    im.PISST.vBC = Valor("20");
    im.PISST.pPIS = Valor("0.65");
    im.PISST.vPIS = Valor("0.13");
    im.COFINSST.vBC = Valor("20");
    im.COFINSST.pCOFINS = Valor("3");
    im.COFINSST.vCOFINS = Valor("0.60");
    cfe::TTotal& t = c.total;
    t.ICMSTot.vProd = Valor("10");
    // The items of 10 and 20 less the subtotal's discount of 1. Likewise, the 3.30 of vCFeLei12741
    // is the 1.10 and 2.20 of the items.
    t.vCFe = Valor("29");
    // vPIS and vCOFINS of this group are left unset on purpose of the order check below, which
    // expects them between vISS and vPISST: they are written even at zero.
    t.ISSQNtot.vBC = Valor("19");
    t.ISSQNtot.vISS = Valor("0.95");
    t.ISSQNtot.vPISST = Valor("0.13");
    t.ISSQNtot.vCOFINSST = Valor("0.60");
    t.DescAcrEntr.vDescSubtot = Valor("1");
    t.vCFeLei12741 = Valor("3.30");
    c.pgto.New().vMP = Valor("29");
}

} // namespace

// The ISSQN group takes the ICMS group's place in a service's taxes, before the PIS, and the
// services' totals come after the CF-e's value and before the subtotal's discount, as the layout
// orders them; each group's own fields keep the layout's order too.
TEST(EscritorCFe, ServiceGroupsSitWhereTheLayoutPlacesThem)
{
    // The order is compared as a whole list, so a missing or an extra child fails as well. The
    // input-data form differs by what it leaves out: the base and value of ISSQN, and ICMSTot,
    // vCFe and ISSQNtot among the totals.
    const struct
    {
        const char* caso;
        bool apenasDadosEntrada;
        int item; // 0 for the document's first element of the name
        const char* elemento;
        QStringList esperados;
    } casos[] = {
        {"impostos do servico, completo",
         false,
         2,
         "imposto",
         {"vItem12741", "ISSQN", "PIS", "PISST", "COFINS", "COFINSST"}},
        {"impostos do servico, dados de entrada",
         true,
         2,
         "imposto",
         {"vItem12741", "ISSQN", "PIS", "PISST", "COFINS", "COFINSST"}},
        {"impostos do produto", false, 1, "imposto", {"vItem12741", "ICMS", "PIS", "COFINS"}},
        {"ISSQN completo",
         false,
         0,
         "ISSQN",
         {"vDeducISSQN", "vBC", "vAliq", "vISSQN", "cMunFG", "cListServ", "cServTribMun", "cNatOp",
          "indIncFisc"}},
        {"ISSQN, dados de entrada",
         true,
         0,
         "ISSQN",
         {"vDeducISSQN", "vAliq", "cMunFG", "cListServ", "cServTribMun", "cNatOp", "indIncFisc"}},
        {"totais completos",
         false,
         0,
         "total",
         {"ICMSTot", "vCFe", "ISSQNtot", "DescAcrEntr", "vCFeLei12741"}},
        {"totais, dados de entrada", true, 0, "total", {"DescAcrEntr", "vCFeLei12741"}},
        {"total dos servicos",
         false,
         0,
         "ISSQNtot",
         {"vBC", "vISS", "vPIS", "vCOFINS", "vPISST", "vCOFINSST"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TCFe c;
        VendaComServico(c);
        TCFeW w(c);
        w.GerarXML(k.apenasDadosEntrada);
        QString xml = w.Gerador.ArquivoFormatoXML;
        if (k.item > 0) {
            const QString det = QStringLiteral("<det nItem=\"%1\">").arg(k.item);
            // For a missing item the position would be negative and mid would return the whole
            // text, so the taxes of another item would be checked instead.
            ASSERT_GE(xml.indexOf(det), 0) << xml.toStdString();
            // Since filhos takes the first element of a name, cutting at the item makes its own
            // taxes the first. What follows the item does no harm, because filhos stops at the end
            // of the element sought.
            xml = xml.mid(xml.indexOf(det));
        }
        EXPECT_EQ(filhos(xml, QString::fromLatin1(k.elemento)), k.esperados) << xml.toStdString();
    }
}

namespace {

// One set of values fills both taxes: aliquota goes to pPIS and pCOFINS, valor to vPIS and
// vCOFINS. They are kept as text because Valor is built from decimal text.
struct ValoresTeste
{
    const char* vBC;
    const char* aliquota;
    const char* valor;
    const char* qBCProd;
    const char* vAliqProd;
};

// Returns the group with its own tags, or an empty string when it was not written, which is how
// the tables express an absent group. The name is matched together with its brackets, so asking
// for PIS does not stop at PISAliq or PISST. A group with attributes would not be found.
QString trecho(const QString& xml, const QString& grupo)
{
    const QString abre = QLatin1Char('<') + grupo + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + grupo + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    if (i < 0)
        return {};
    // The closing tag is sought from the opening one onwards and included in the length. For a CST
    // of 01 at position 10, the closing tag starts at 17 and has 6 characters, so 17 + 6 - 10
    // gives 13.
    return xml.mid(i, xml.indexOf(fecha, i) + fecha.size() - i);
}

} // namespace

// PIS and COFINS of an item: the inner group the CST chooses, the base or the quantity as the
// values given ask, and the tax's value in the whole form only. COFINS has the same shape with its
// own tags, so each case is checked for both taxes.
TEST(EscritorCFe, ContributionGroupsFollowTheCST)
{
    // CST 01 and 05 take the rate group, 03 the quantity group, 06 and 49 groups that hold the
    // code alone even though values were given, and 50 and 99 the group of other operations. That
    // last group writes the quantity when there is one and otherwise the base, even at 0.00.
    const struct
    {
        const char* cst;
        ValoresTeste v;
        bool apenasDadosEntrada;
        const char* pis; // the PIS group expected; COFINS reads the same with its tags
    } casos[] = {
        {"01",
         {"10", "0.65", "0.07", "0", "0"},
         false,
         "<PIS><PISAliq><CST>01</CST><vBC>10.00</vBC><pPIS>0.6500</pPIS><vPIS>0.07</vPIS></PISAliq></PIS>"},
        {"05",
         {"10", "0.65", "0.07", "0", "0"},
         true,
         "<PIS><PISAliq><CST>05</CST><vBC>10.00</vBC><pPIS>0.6500</pPIS></PISAliq></PIS>"},
        {"03",
         {"0", "0", "1", "2", "0.5"},
         false,
         "<PIS><PISQtde><CST>03</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>1.00</vPIS>"
         "</PISQtde></PIS>"},
        {"03",
         {"0", "0", "1", "2", "0.5"},
         true,
         "<PIS><PISQtde><CST>03</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd></PISQtde></PIS>"},
        {"06", {"10", "0.65", "0.07", "0", "0"}, false, "<PIS><PISNT><CST>06</CST></PISNT></PIS>"},
        {"49", {"10", "0.65", "0.07", "0", "0"}, false, "<PIS><PISSN><CST>49</CST></PISSN></PIS>"},
        {"99",
         {"10", "0.65", "0.07", "0", "0"},
         false,
         "<PIS><PISOutr><CST>99</CST><vBC>10.00</vBC><pPIS>0.6500</pPIS><vPIS>0.07</vPIS></PISOutr></PIS>"},
        {"50",
         {"0", "0", "0", "0", "0"},
         true,
         "<PIS><PISOutr><CST>50</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS></PISOutr></PIS>"},
        {"99",
         {"10", "0.65", "1", "2", "0.5"},
         true,
         "<PIS><PISOutr><CST>99</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd></PISOutr></PIS>"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.cst) + (k.apenasDadosEntrada ? " dados de entrada" : " completo"));
        TCFe c;
        PrepararCabecalho(c);
        TImposto& im = AdicionarItem(c, QStringLiteral("1"), QStringLiteral("A"), 1, 10).imposto;
        bool ok = true;
        im.PIS.CST = StrToCSTPIS(ok, QString::fromLatin1(k.cst));
        im.COFINS.CST = StrToCSTCOFINS(ok, QString::fromLatin1(k.cst));
        im.PIS.vBC = im.COFINS.vBC = Valor(k.v.vBC);
        im.PIS.pPIS = im.COFINS.pCOFINS = Valor(k.v.aliquota);
        im.PIS.vPIS = im.COFINS.vCOFINS = Valor(k.v.valor);
        im.PIS.qBCProd = im.COFINS.qBCProd = Valor(k.v.qBCProd);
        im.PIS.vAliqProd = im.COFINS.vAliqProd = Valor(k.v.vAliqProd);
        TCFeW w(c);
        w.GerarXML(k.apenasDadosEntrada);
        const QString xml = w.Gerador.ArquivoFormatoXML;
        const QString pis = QString::fromLatin1(k.pis);
        EXPECT_EQ(trecho(xml, QStringLiteral("PIS")), pis);
        // The expected COFINS text is made from the PIS one by replacing the name everywhere, so
        // PISAliq becomes COFINSAliq and pPIS becomes pCOFINS. Both taxes must therefore agree in
        // order, values and decimal places.
        EXPECT_EQ(trecho(xml, QStringLiteral("COFINS")),
                  QString(pis).replace(QStringLiteral("PIS"), QStringLiteral("COFINS")));
        // A base given together with a quantity is an alert of the "other operations" group, the
        // quantity being written.
        const bool ambos = Valor(k.v.vBC).positivo() && Valor(k.v.qBCProd).positivo();
        // Comparing the search result with the condition also fails when the alert appears without
        // cause. Only the last case meets the condition, with a base of 10, a quantity of 2 and
        // CST 99.
        EXPECT_EQ(algumContem(w.Gerador.ListaDeAlertas,
                              QStringLiteral("ID:Q06/PISOutr(Grupo PIS outras operações) - As TAG <vBC> e "
                                             "<pPIS> não podem ser informadas em conjunto com as TAG "
                                             "<qBCProd> e <vAliqProd>.")),
                  ambos && QByteArray(k.cst).toInt() >= 50);
        EXPECT_EQ(algumContem(w.Gerador.ListaDeAlertas,
                              QStringLiteral("ID:S06/COFINSOutr(Grupo PIS outras operações) - As TAG <vBC> e "
                                             "<pCOFINS> não podem ser informadas em conjunto com as TAG "
                                             "<qBCProd> e <vAliqProd>.")),
                  ambos && QByteArray(k.cst).toInt() >= 50);
    }
}

// The substitution groups come only with a value; the PIS's value is required in the whole form,
// the COFINS's optional, so a zero COFINS value is left out.
TEST(EscritorCFe, SubstitutionGroupsComeWithTheirValues)
{
    // The values given decide the fields: a base brings base and rate, a quantity brings quantity
    // and rate per unit, and a tax value alone is written by itself. The input-data form leaves
    // the tax value out of both groups.
    const struct
    {
        const char* caso;
        ValoresTeste v;
        bool apenasDadosEntrada;
        const char* pisst;
        const char* cofinsst;
    } casos[] = {
        {"sem valores", {"0", "0", "0", "0", "0"}, false, "", ""},
        {"base, completo",
         {"10", "0.65", "0.07", "0", "0"},
         false,
         "<PISST><vBC>10.00</vBC><pPIS>0.6500</pPIS><vPIS>0.07</vPIS></PISST>",
         "<COFINSST><vBC>10.00</vBC><pCOFINS>0.6500</pCOFINS><vCOFINS>0.07</vCOFINS></COFINSST>"},
        {"base, dados de entrada",
         {"10", "0.65", "0.07", "0", "0"},
         true,
         "<PISST><vBC>10.00</vBC><pPIS>0.6500</pPIS></PISST>",
         "<COFINSST><vBC>10.00</vBC><pCOFINS>0.6500</pCOFINS></COFINSST>"},
        {"quantidade, valor zero",
         {"0", "0", "0", "2", "0.5"},
         false,
         "<PISST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>0.00</vPIS></PISST>",
         "<COFINSST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd></COFINSST>"},
        {"so o valor",
         {"0", "0", "0.07", "0", "0"},
         false,
         "<PISST><vPIS>0.07</vPIS></PISST>",
         "<COFINSST><vCOFINS>0.07</vCOFINS></COFINSST>"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TCFe c;
        PrepararCabecalho(c);
        TImposto& im = AdicionarItem(c, QStringLiteral("1"), QStringLiteral("A"), 1, 10).imposto;
        im.PISST.vBC = im.COFINSST.vBC = Valor(k.v.vBC);
        im.PISST.pPIS = im.COFINSST.pCOFINS = Valor(k.v.aliquota);
        im.PISST.vPIS = im.COFINSST.vCOFINS = Valor(k.v.valor);
        im.PISST.qBCProd = im.COFINSST.qBCProd = Valor(k.v.qBCProd);
        im.PISST.vAliqProd = im.COFINSST.vAliqProd = Valor(k.v.vAliqProd);
        TCFeW w(c);
        w.GerarXML(k.apenasDadosEntrada);
        const QString xml = w.Gerador.ArquivoFormatoXML;
        // An empty expected text means that the group must be absent, since trecho would return at
        // least the tags of an empty one.
        EXPECT_EQ(trecho(xml, QStringLiteral("PISST")), QString::fromLatin1(k.pisst));
        EXPECT_EQ(trecho(xml, QStringLiteral("COFINSST")), QString::fromLatin1(k.cofinsst));
    }
}

// The payments with their card data and authorisation by version, the change in the whole form;
// the subtotal's discount or increase alone; the additional data only when there is some.
TEST(EscritorCFe, PaymentTotalsAndAdditionalDataShapes)
{
    const struct
    {
        const char* caso;
        const char* versao;
        bool apenasDadosEntrada;
        const char* acrescimo;
        const char* infCpl;
        const char* pgto;
        const char* descAcr;
        const char* infAdic;
    } casos[] = {
        {"dados de entrada 0.07", "0.07", true, "0", "Vendedor: ANA",
         "<pgto><MP><cMP>01</cMP><vMP>21.00</vMP></MP><MP><cMP>03</cMP><vMP>12.00</vMP><cAdmC>999</cAdmC>"
         "</MP></pgto>",
         "", "<infAdic><infCpl>Vendedor: ANA</infCpl></infAdic>"},
        {"completo 0.07", "0.07", false, "0", "   ",
         "<pgto><MP><cMP>01</cMP><vMP>21.00</vMP></MP><MP><cMP>03</cMP><vMP>12.00</vMP><cAdmC>999</cAdmC>"
         "</MP><vTroco>0.50</vTroco></pgto>",
         "", ""},
        {"dados de entrada 0.09", "0.09", true, "1.5", "",
         "<pgto><MP><cMP>01</cMP><vMP>21.00</vMP></MP><MP><cMP>03</cMP><vMP>12.00</vMP><cAdmC>999</cAdmC>"
         "<cAut>AUT123</cAut></MP></pgto>",
         "<DescAcrEntr><vAcresSubtot>1.50</vAcresSubtot></DescAcrEntr>", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TCFe c;
        VendaExemplo(c);
        c.infCFe.versaoDadosEnt = Valor(k.versao);
        // The authorisation is set in every case, so its absence under 0.07, in both forms, comes
        // from the version. The index counts from zero and relies on VendaExemplo adding at least
        // two payments.
        c.pgto[1].cAut = QStringLiteral("AUT123");
        // Also set in every case, so that its absence from the input-data form is a result of the
        // form and not of a zero change.
        c.pgto.vTroco = Valor("0.50");
        // A zero increase leaves the whole group out, as the first two cases expect.
        c.total.DescAcrEntr.vAcresSubtot = Valor(k.acrescimo);
        // Text made only of blanks counts as none: the three blanks of the second case give no
        // infAdic, just as the empty text of the third does.
        c.infAdic.infCpl = QString::fromLatin1(k.infCpl);
        TCFeW w(c);
        w.GerarXML(k.apenasDadosEntrada);
        const QString xml = w.Gerador.ArquivoFormatoXML;
        EXPECT_EQ(trecho(xml, QStringLiteral("pgto")), QString::fromLatin1(k.pgto));
        EXPECT_EQ(trecho(xml, QStringLiteral("DescAcrEntr")), QString::fromLatin1(k.descAcr));
        EXPECT_EQ(trecho(xml, QStringLiteral("infAdic")), QString::fromLatin1(k.infAdic));
    }
}
