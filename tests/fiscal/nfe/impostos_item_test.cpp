#include "notas_exemplo.h"

#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace nfe;
using exemplo::D;

// The item's IPI, PIS, COFINS and ISSQN as a stored note brings them back: every part of a group
// that is there is read, in order, so the last one's code stands.
namespace {

struct NotaGeradaImposto
{
    std::string xml;
    std::vector<std::string> alertas;
};

NotaGeradaImposto gerarImposto(TNFe& nota)
{
    TNFeXmlWriter w(nota);
    w.GerarXml();
    return {w.SaveToString(), w.ListaDeAlertas};
}

std::string trocarImposto(std::string s, const std::string& de, const std::string& para)
{
    const auto p = s.find(de);
    EXPECT_NE(p, std::string::npos) << de << "\n" << s;
    if (p != std::string::npos)
        s.replace(p, de.size(), para);
    return s;
}

// A one-item sale whose item carries taxed IPI and PIS/COFINS by rate.
void NotaComIPI(TNFe& nota)
{
    exemplo::VendaComItens(nota, 1);
    auto& imp = nota.Det[0].Imposto;
    imp.IPI.CST = ipi50;
    imp.IPI.vBC = D("31.00");
    imp.IPI.pIPI = D("5.00");
    imp.IPI.vIPI = D("1.55");
    imp.PIS.CST = pis01;
    imp.PIS.vBC = D("31.00");
    imp.PIS.pPIS = D("1.65");
    imp.PIS.vPIS = D("0.51");
    imp.COFINS.CST = cof01;
    imp.COFINS.vBC = D("31.00");
    imp.COFINS.pCOFINS = D("7.60");
    imp.COFINS.vCOFINS = D("2.36");
}

// The same item as a service (ISSQN in place of ICMS).
void NotaComServico(TNFe& nota)
{
    NotaComIPI(nota);
    auto& s = nota.Det[0].Imposto.ISSQN;
    s.vBC = D("100");
    s.vAliq = D("5");
    s.vISSQN = D("5");
    s.cMunFG = 3550308;
    s.cListServ = "01.07";
    s.indISS = iisExigivel;
    s.indIncentivo = iiNao;
}

struct LeituraImposto
{
    const char* caso;
    void (*nota)(TNFe&);
    const char* de;
    const char* para;
    void (*conferir)(const TImposto&);
};

class LeituraImpostoTest : public ::testing::TestWithParam<LeituraImposto>
{
};

// What the reading of `xml` into `lida` refuses with; empty when it reads.
std::string erroDaLeituraImposto(TNFe& lida, const std::string& xml)
{
    TNFeXmlReader leitor(lida);
    leitor.Arquivo = xml;
    try {
        leitor.LerXml();
    } catch (const EZEDiException& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST_P(LeituraImpostoTest, LeCadaParteDoGrupo)
{
    const auto& c = GetParam();
    TNFe original;
    c.nota(original);
    const std::string xml = trocarImposto(gerarImposto(original).xml, c.de, c.para);
    TNFe lida;
    ASSERT_EQ(erroDaLeituraImposto(lida, xml), "") << xml;
    c.conferir(lida.Det[0].Imposto);
}

INSTANTIATE_TEST_SUITE_P(
    Grupos, LeituraImpostoTest,
    ::testing::Values(
        LeituraImposto{"IPIComAsDuasPartes", NotaComIPI, "</IPITrib>",
                       "</IPITrib><IPINT><CST>53</CST></IPINT>",
                       [](const TImposto& i) {
                           EXPECT_EQ(i.IPI.CST, ipi53);
                           EXPECT_EQ(i.IPI.vIPI, D("1.55"));
                       }},
        LeituraImposto{"IPISemParteNaSaida", NotaComIPI,
                       "<IPITrib><CST>50</CST><vBC>31.00</vBC><pIPI>5.0000</"
                       "pIPI><vIPI>1.55</vIPI></IPITrib>",
                       "", [](const TImposto& i) { EXPECT_EQ(i.IPI.CST, ipi53); }},
        LeituraImposto{"PISComAliqENT", NotaComIPI, "</PISAliq>", "</PISAliq><PISNT><CST>07</CST></PISNT>",
                       [](const TImposto& i) {
                           EXPECT_EQ(CSTPISToStr(i.PIS.CST).toStdString(), "07");
                           EXPECT_EQ(i.PIS.vPIS, D("0.51"));
                       }},
        LeituraImposto{"COFINSComAliqEOutr", NotaComIPI, "</COFINSAliq>",
                       "</COFINSAliq><COFINSOutr><CST>99</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS>"
                       "<vCOFINS>0.00</vCOFINS></COFINSOutr>",
                       [](const TImposto& i) {
                           EXPECT_EQ(CSTCOFINSToStr(i.COFINS.CST).toStdString(), "99");
                           EXPECT_TRUE(i.COFINS.vCOFINS.zero());
                       }},
        LeituraImposto{"ISSQNIncentivoAusente", NotaComServico, "<indIncentivo>2</indIncentivo>", "",
                       [](const TImposto& i) { EXPECT_EQ(i.ISSQN.indIncentivo, iiSim); }}),
    [](const auto& info) { return std::string(info.param.caso); });

// The service-list test reads the item without its point; what is no whole number counts as 0
// and is refused, never ending the writing.
TEST(ListaServicosNFe, CodigoTestadoSemOPonto)
{
    struct Caso
    {
        double versao;
        const char* lista;
        bool alertaLista;
    };
    const Caso casos[] = {
        {4.0, "01.07", false},
        {4.0, "99.99", true},
        {4.0, "0107", true},
        {2.0, "107", false},
        {2.0, "12345678901234567890", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lista);
        TNFe nota;
        NotaComServico(nota);
        nota.infNFe.versao = c.versao;
        nota.Det[0].Imposto.ISSQN.cListServ = c.lista;
        if (c.versao < 3.0)
            nota.Det[0].Imposto.ISSQN.cSitTrib = istNormal; // what makes the item a service there
        TNFeXmlWriter w(nota);
        w.Opcoes.ValidarListaServicos = true;
        ASSERT_NO_THROW(w.GerarXml());
        const auto& a = w.ListaDeAlertas;
        const bool alerta = std::any_of(a.begin(), a.end(), [](const std::string& t) {
            return t.find("cListServ") != std::string::npos &&
                   t.find("Conteúdo inválido") != std::string::npos;
        });
        EXPECT_EQ(alerta, c.alertaLista);
    }
}

// The totals as a stored note brings them back: a value with more places keeps four.
TEST(LeituraTotaisNFe, QuatroCasasERegime)
{
    TNFe original;
    NotaComServico(original);
    original.Total.ISSQNtot.vServ = D("100");
    original.Total.ISSQNtot.dCompet = {2025, 3, 10};
    original.Total.ISSQNtot.cRegTrib = RTISSMEI;
    std::string xml = gerarImposto(original).xml;
    xml = trocarImposto(xml, "<vProd>31.00</vProd><vFrete>", "<vProd>1.23456</vProd><vFrete>");
    TNFe lida;
    ASSERT_EQ(erroDaLeituraImposto(lida, xml), "") << xml;
    EXPECT_EQ(lida.Total.ISSQNtot.cRegTrib, RTISSMEI);
    EXPECT_EQ(lida.Total.ISSQNtot.vServ, D("100"));
    EXPECT_EQ(lida.Total.ICMSTot.vProd, D("1.2346"));
}

// The service totals of a note laid out before 3.00 had only their five values: the competence
// date, the deductions, the withheld ISS and the regime are read from 3.00 on, never before.
TEST(LeituraTotaisNFe, CompetenciaEDeducoesDesdeAVersaoTres)
{
    TNFe original;
    NotaComServico(original);
    auto& s = original.Total.ISSQNtot;
    s.vServ = D("100");
    s.dCompet = {2025, 3, 10};
    s.vDeducao = D("3");
    s.vISSRet = D("2");
    s.cRegTrib = RTISSMEI;
    const std::string xml = gerarImposto(original).xml;
    const struct
    {
        const char* versao;
        bool lidos;
    } casos[] = {{"2.00", false}, {"3.00", true}, {"4.00", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        const std::string nota =
            trocarImposto(xml, "versao=\"4.00\"", std::string("versao=\"") + c.versao + "\"");
        TNFe lida;
        ASSERT_EQ(erroDaLeituraImposto(lida, nota), "") << nota;
        const auto& t = lida.Total.ISSQNtot;
        EXPECT_EQ(t.vServ, D("100"));
        const TISSQNtot novo;
        EXPECT_EQ(t.dCompet.temData(), c.lidos);
        EXPECT_EQ(t.vDeducao, c.lidos ? D("3") : novo.vDeducao);
        EXPECT_EQ(t.vISSRet, c.lidos ? D("2") : novo.vISSRet);
        EXPECT_EQ(t.cRegTrib, c.lidos ? RTISSMEI : novo.cRegTrib);
    }
}

// A tax code no table knows ends the reading naming the element and the text, as every code of
// the reader does, rather than silently becoming the table's first code.
TEST(LeituraImpostoNFe, CodigoDesconhecidoReportado)
{
    const struct
    {
        void (*nota)(TNFe&);
        const char* de;
        const char* para;
        const char* mensagem;
    } casos[] = {
        {NotaComIPI, "<IPITrib><CST>50</CST>", "<IPITrib><CST>77</CST>",
         "Node <CST> com conteúdo inválido. 77"},
        {NotaComIPI, "<PISAliq><CST>01</CST>", "<PISAliq><CST>33</CST>",
         "Node <CST> com conteúdo inválido. 33"},
        {NotaComServico, "<indISS>1</indISS>", "<indISS>9</indISS>",
         "Node <indISS> com conteúdo inválido. 9"},
        {NotaComServico, "<indIncentivo>2</indIncentivo>", "<indIncentivo>5</indIncentivo>",
         "Node <indIncentivo> com conteúdo inválido. 5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.para);
        TNFe original;
        c.nota(original);
        const std::string xml = trocarImposto(gerarImposto(original).xml, c.de, c.para);
        TNFe lida;
        EXPECT_EQ(erroDaLeituraImposto(lida, xml), c.mensagem);
    }
}

// The day of a cane supply comes back as the number written; a day that is no whole number ends
// the reading rather than moving the supply to day 0.
TEST(LeituraCanaNFe, DiaDoFornecimento)
{
    const struct
    {
        const char* dia;
        int lido;
        const char* erro;
    } casos[] = {
        {"5", 5, ""},
        {"31", 31, ""},
        {"x5", 0, "Node <dia> com conteúdo inválido. x5"},
        {"5a", 0, "Node <dia> com conteúdo inválido. 5a"},
        {"", 0, "Node <dia> com conteúdo inválido. "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dia);
        TNFe original;
        exemplo::VendaComItens(original, 1);
        original.cana.safra = "2025/2026";
        original.cana.forDia.New().dia = 7;
        original.cana.forDia[0].qtde = D("1.5");
        const std::string xml =
            trocarImposto(gerarImposto(original).xml, "dia=\"7\"", std::string("dia=\"") + c.dia + "\"");
        TNFe lida;
        EXPECT_EQ(erroDaLeituraImposto(lida, xml), c.erro);
        if (!*c.erro) {
            ASSERT_EQ(lida.cana.forDia.Count(), 1u);
            EXPECT_EQ(lida.cana.forDia[0].dia, c.lido);
            EXPECT_EQ(lida.cana.forDia[0].qtde, D("1.5"));
        }
    }
}
