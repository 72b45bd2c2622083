// The tax-reform groups of an item beyond the plain CST 000 sale, the government purchase and the
// advance payment, and the municipality normalisation: each note is written, checked against the
// schema that knows those groups, read back and written again to the same bytes.
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfe;

namespace {

// Values come from text, so no binary floating-point literal can disturb a last decimal that is
// later compared byte for byte.
Decimal D(const char* v)
{
    return Decimal(v);
}

// Plain substring search, so a long parte also pins the order and number format of its elements.
// An empty parte is found in any text, which is why the test skips an empty naoTem.
bool contemTexto(const std::string& texto, const std::string& parte)
{
    return texto.find(parte) != std::string::npos;
}

// Sets the two codes on the first item and returns its group by reference, so the case goes on
// filling the note itself. The item must already exist, hence base runs before preparar.
TIBSCBS& reforma(TNFe& n, TCSTIBSCBS cst, const char* cClassTrib)
{
    auto& t = n.Det[0].Imposto.IBSCBS;
    t.CST = cst;
    t.cClassTrib = cClassTrib;
    return t;
}

// The amounts are worked out by hand on 100.00: 0.1% is 0.10, 0.05% is 0.05, together vIBS 0.15,
// and 0.9% is 0.90. Nothing here derives them, so a new rate needs its amount changed too.
void esferas(TgIBSCBS& g)
{
    g.vBC = D("100.00");
    g.gIBSUF.pIBSUF = D("0.1");
    g.gIBSUF.vIBSUF = D("0.10");
    g.gIBSMun.pIBSMun = D("0.05");
    g.gIBSMun.vIBSMun = D("0.05");
    g.vIBS = D("0.15");
    g.gCBS.pCBS = D("0.9");
    g.gCBS.vCBS = D("0.90");
}

struct Caso
{
    const char* nome;
    // Plain function pointers, so the lambdas in the table cannot capture anything.
    void (*base)(TNFe&);
    void (*preparar)(TNFe&);
    const char* tem;    // what the note must hold
    const char* naoTem; // and what it must not
};

// CST 550 and CST 800 appear with the same data on an NF-e and on an NFC-e: the group is expected
// in the first and must be left out of the second, while the CST itself is written in both.
const Caso casos[] = {
    {"diferimento, devolucao, reducao, regular e creditos", exemplo::ReformaTributaria,
     [](TNFe& n) {
         auto& t = reforma(n, cst200, "200001");
         esferas(t.gIBSCBS);
         // Ten percent of the 0.10 in vIBSUF is deferred: 0.01.
         t.gIBSCBS.gIBSUF.gDif = {D("10"), D("0.01")};
         t.gIBSCBS.gIBSUF.gDevTrib.vDevTrib = D("0.02");
         // The second value is the rate left after the cut: 0.1 less 20% is 0.08, and below 0.9
         // less 60% is 0.36.
         t.gIBSCBS.gIBSUF.gRed = {D("20"), D("0.08")};
         t.gIBSCBS.gCBS.gRed = {D("60"), D("0.36")};
         auto& r = t.gIBSCBS.gTribRegular;
         r.CSTReg = cst000;
         r.cClassTribReg = "000001";
         r.pAliqEfetRegIBSUF = D("0.1");
         r.vTribRegIBSUF = D("0.10");
         r.pAliqEfetRegIBSMun = D("0.05");
         r.vTribRegIBSMun = D("0.05");
         r.pAliqEfetRegCBS = D("0.9");
         r.vTribRegCBS = D("0.90");
         // The IBS part fills the plain credit and the CBS part the one under a suspensive
         // condition, so one case covers both forms.
         t.gCredPresOper = {D("100.00"), TcCredPres{1}, {D("1"), D("1.00"), {}}, {D("1"), {}, D("1.00")}};
     },
     "<gIBSUF><pIBSUF>0.1000</pIBSUF><gDif><pDif>10.0000</pDif><vDif>0.01</vDif></"
     "gDif><gDevTrib><vDevTrib>0.02"
     "</vDevTrib></gDevTrib><gRed><pRedAliq>20.0000</pRedAliq><pAliqEfet>0.0800</pAliqEfet></gRed>",
     "<gTribCompraGov>"},
    {"credito presumido em condicao suspensiva", exemplo::ReformaTributaria,
     [](TNFe& n) {
         auto& t = reforma(n, cst200, "200001");
         esferas(t.gIBSCBS);
         // The empty third value is the IBS part; it must produce no gIBSCredPres element at all.
         t.gCredPresOper = {D("100.00"), TcCredPres{1}, {}, {D("1"), {}, D("1.00")}};
     },
     "<gCredPresOper><vBCCredPres>100.00</vBCCredPres><cCredPres>01</cCredPres><gCBSCredPres><pCredPres>"
     "1.0000</pCredPres><vCredPresCondSus>1.00</vCredPresCondSus></gCBSCredPres></gCredPresOper>",
     "<gIBSCredPres>"},
    {"compra governamental com redutor", exemplo::ReformaTributaria,
     [](TNFe& n) {
         n.Ide.gCompraGov = {tegUniao, D("10"), togFornecimento};
         auto& t = reforma(n, cst220, "220001");
         esferas(t.gIBSCBS);
         auto& c = t.gIBSCBS.gTribCompraGov;
         // Rate and amount pairs, the same figures as in esferas.
         c = {D("0.1"), D("0.10"), D("0.05"), D("0.05"), D("0.9"), D("0.90")};
     },
     "<gCompraGov><tpEnteGov>1</tpEnteGov><pRedutor>10.0000</pRedutor><tpOperGov>1</tpOperGov></gCompraGov>",
     ""},
    {"pagamento antecipado", exemplo::ReformaTributaria,
     [](TNFe& n) {
         // Both keys must come out inside a single gPagAntecipado, in the order they were added.
         n.Ide.gPagAntecipado.New().refNFe = "35250311222333000181550010000015191123456780";
         n.Ide.gPagAntecipado.New().refNFe = "35250311222333000181550010000015181123456781";
     },
     "<gPagAntecipado><refNFe>35250311222333000181550010000015191123456780</refNFe><refNFe>"
     "35250311222333000181550010000015181123456781</refNFe></gPagAntecipado>",
     ""},
    {"CST 510", exemplo::ReformaTributaria, [](TNFe& n) { esferas(reforma(n, cst510, "510001").gIBSCBS); },
     "<CST>510</CST>", ""},
    {"CST 550 na NF-e", exemplo::ReformaTributaria,
     [](TNFe& n) { esferas(reforma(n, cst550, "550001").gIBSCBS); },
     "<CST>550</CST><cClassTrib>550001"
     "</cClassTrib><gIBSCBS>",
     ""},
    {"CST 550 na NFC-e nao tem o grupo", exemplo::NFCeComCartao,
     [](TNFe& n) { esferas(reforma(n, cst550, "550001").gIBSCBS); },
     "<CST>550</CST><cClassTrib>550001"
     "</cClassTrib></IBSCBS>",
     "<gIBSCBS>"},
    {"monofasico com retencao, retido e diferido", exemplo::ReformaTributaria,
     [](TNFe& n) {
         // Quantity times a rate of 1 gives the amounts: 10.00, 5.00 withheld and 2.00 withheld
         // earlier. Ten percent of 10.00 is deferred, so the item totals are 10.00 - 1.00 = 9.00.
         auto& m = reforma(n, cst620, "620001").gIBSCBSMono;
         m.qBCMono = D("10");
         m.adRemIBS = D("1");
         m.adRemCBS = D("1");
         m.vIBSMono = D("10.00");
         m.vCBSMono = D("10.00");
         m.qBCMonoReten = D("5");
         m.adRemIBSReten = D("1");
         m.vIBSMonoReten = D("5.00");
         m.adRemCBSReten = D("1");
         m.vCBSMonoReten = D("5.00");
         m.qBCMonoRet = D("2");
         m.adRemIBSRet = D("1");
         m.vIBSMonoRet = D("2.00");
         m.adRemCBSRet = D("1");
         m.vCBSMonoRet = D("2.00");
         m.pDifIBS = D("10");
         m.vIBSMonoDif = D("1.00");
         m.pDifCBS = D("10");
         m.vCBSMonoDif = D("1.00");
         m.vTotIBSMonoItem = D("9.00");
         m.vTotCBSMonoItem = D("9.00");
     },
     "<gIBSCBSMono><gMonoPadrao><qBCMono>10.0000</qBCMono>", ""},
    {"monofasico so com os totais", exemplo::ReformaTributaria,
     [](TNFe& n) { reforma(n, cst620, "620001").gIBSCBSMono.vTotIBSMonoItem = D("1.00"); },
     "<gIBSCBSMono><vTotIBSMonoItem>1.00</vTotIBSMonoItem>", "<qBCMono>"},
    {"transferencia de credito na NF-e", exemplo::ReformaTributaria,
     [](TNFe& n) {
         // The members are not in the order of the XML: the first value comes out as vCBS and the
         // second as vIBS. Different amounts make a swap visible.
         reforma(n, cst800, "800001").gTransfCred = {D("1.00"), D("2.00")};
     },
     "<gTransfCred><vIBS>2.00</vIBS><vCBS>1.00</vCBS></gTransfCred>", ""},
    {"transferencia de credito nao vai na NFC-e", exemplo::NFCeComCartao,
     [](TNFe& n) {
         reforma(n, cst800, "800001").gTransfCred = {D("1.00"), D("2.00")};
     },
     "<CST>800</CST>", "<gTransfCred>"},
    {"imposto seletivo por unidade", exemplo::ReformaTributaria,
     [](TNFe& n) {
         auto& s = n.Det[0].Imposto.IS;
         s.CSTIS = cis000;
         s.cClassTribIS = "000001";
         s.vBCIS = D("38.70");
         s.pIS = D("1");
         s.uTrib = "UN";
         s.qTrib = D("3");
         // 1% of 38.70 is 0.387, rounded to 0.39.
         s.vIS = D("0.39");
         n.Total.ISTot.vIS = D("0.39");
     },
     "<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><vBCIS>38.70</vBCIS><pIS>1.00</pIS><uTrib>UN"
     "</uTrib><qTrib>3.0000</qTrib><vIS>0.39</vIS></IS>",
     ""},
    {"credito presumido da Zona Franca", exemplo::ReformaTributaria,
     [](TNFe& n) {
         reforma(n, cst810, "810001").gCredPresIBSZFM = {"2026-11", tcp1, D("3.00")};
     },
     "<gCredPresIBSZFM><competApur>2026-11</competApur><tpCredPresIBSZFM>1</"
     "tpCredPresIBSZFM><vCredPresIBSZFM>"
     "3.00</vCredPresIBSZFM>"
     "</gCredPresIBSZFM>",
     ""},
};

class ReformaTest : public ::testing::TestWithParam<Caso>
{
};

} // namespace

// Comparing the second writing with the first shows what the reader loses: a field it skips stays
// at its default in the new note and changes the bytes.
TEST_P(ReformaTest, EscreveValidaLeEReescreveIgual)
{
    const auto& c = GetParam();
    TNFe nota;
    c.base(nota);
    c.preparar(nota);
    TNFeXmlWriter w(nota);
    w.GerarXml();
    const std::string xml = w.SaveToString();
    // An alert from the writer fails the case without stopping it, so the later checks still
    // report.
    for (const auto& a : w.ListaDeAlertas)
        ADD_FAILURE() << a;
    EXPECT_TRUE(contemTexto(xml, c.tem)) << xml;
    if (*c.naoTem) {
        EXPECT_FALSE(contemTexto(xml, c.naoTem)) << xml;
    }
    // An empty result means the schema found nothing to refuse.
    EXPECT_EQ(esquema::Validar(xml, esquema::Pacote::ReformaTributaria), "");

    TNFe lida;
    TNFeXmlReader r(lida);
    r.Arquivo = xml;
    // Fatal on purpose: after a failed read the comparison below would only add noise.
    ASSERT_TRUE(r.LerXml());
    TNFeXmlWriter reescritor(lida);
    reescritor.GerarXml();
    EXPECT_EQ(reescritor.SaveToString(), xml);
}

// GoogleTest accepts just letters, digits and underscores in these names, and they must be unique,
// so two cases may not differ by punctuation alone. "CST 550 na NF-e" becomes CST_550_na_NF_e.
INSTANTIATE_TEST_SUITE_P(Grupos, ReformaTest, ::testing::ValuesIn(casos), [](const auto& info) {
    std::string nome;
    for (const char* p = info.param.nome; *p; ++p)
        nome += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return nome;
});

// With NormatizarMunicipios on, a missing municipality code is found by name and a missing name
// by code, in the municipality cache of the folder the options name.
TEST(EscritorNFe, NormatizarMunicipios)
{
    QTemporaryDir pasta;
    // The option below gives only the folder, so the file name has to be the one the lookup opens.
    QFile cache(pasta.filePath("ZEDiIBGE.txt"));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    // Every state is in the cache, so the lookup never goes to the IBGE service.
    const std::pair<int, const char*> estados[] = {
        {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
        {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
        {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {41, "PR"}, {42, "SC"},
        {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"}};
    for (const auto& [codigo, uf] : estados)
        cache.write(QString("%1|%2|Estado|XX|Regiao|0|0\r\n").arg(codigo).arg(uf).toUtf8());
    // State rows hold code, UF, name and region; municipality rows hold code, name, state code and
    // UF.
    cache.write("35|SP|São Paulo|SE|Sudeste|0|0\r\n3550308|São Paulo|35|SP|0|0\r\n"
                "3509502|Campinas|35|SP|0|0\r\n");
    // Closing flushes the buffered rows to disk before the writer reads them.
    cache.close();

    TNFe nota;
    exemplo::Medicamento(nota);
    // The issuer lacks the code and the recipient lacks the name and the UF, so both directions of
    // the lookup are covered.
    nota.Emit.EnderEmit.cMun = 0;
    nota.Emit.EnderEmit.xMun = "Campinas";
    nota.Dest.EnderDest.cMun = 3550308;
    nota.Dest.EnderDest.xMun = "";
    nota.Dest.EnderDest.UF = "";
    // The run with the option off comes first and works on the untouched note, proving that the
    // note does not hold the missing data by itself.
    for (const bool normatizar : {false, true}) {
        TNFeXmlWriter w(nota);
        w.Opcoes.NormatizarMunicipios = normatizar;
        w.Opcoes.PathArquivoMunicipios = pasta.path().toStdString();
        w.GerarXml();
        const std::string xml = w.SaveToString();
        // Comparing with the flag demands the text when the option is on and its absence when it
        // is off.
        EXPECT_EQ(contemTexto(xml, "<cMun>3509502</cMun><xMun>Campinas</xMun>"), normatizar) << xml;
        // The cache has "São Paulo"; the XML must carry it without the accent, and the UF must be
        // filled as well.
        EXPECT_EQ(contemTexto(xml, "<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF>"), normatizar) << xml;
    }
}
