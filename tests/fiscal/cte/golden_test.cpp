// The layouts 2.00 and 3.00 written whole against their golden copies (CTE_ATUALIZAR_GOLDEN=1
// writes them again; read the difference before committing it).
#include "esquema_cte.h"
#include "exemplos_cte.h"
#include "support/arquivos_teste.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace cte;
using exemplo::D;

namespace {

// Call it after the exemplo function, because Cabecalho sets the version to 4.00 and would undo
// it.
void Versao2(TCTe& c)
{
    c.infCte.versao = 2.00;
}

// The road groups of the oldest layout: full load with vehicles, drivers, tolls and seals.
void RodoviarioCompleto2(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    Versao2(c);
    c.ide.forPag = fpAPagar;
    // Number 90 lies outside the cargo notes, which use 1 to 3, so the referenced key differs from
    // theirs.
    c.ide.refCTE = exemplo::ChaveNFe(90);
    auto& seg = c.infCTeNorm.seg.New();
    seg.respSeg = rsRemetente;
    seg.xSeg = "SEGURADORA";
    seg.nApol = "AP1";
    seg.nAver = "AV1";
    seg.vCarga = D("85432.10");
    auto& p = c.infCTeNorm.peri.New();
    p.nONU = "1203";
    p.xNomeAE = "GASOLINA";
    p.xClaRisco = "3";
    p.grEmb = "II";
    p.qTotProd = "200 L";
    auto& r = c.infCTeNorm.rodo;
    r.dPrev = dfe::DataHora::ler("2025-06-12");
    r.lota = ltSim;
    r.CIOT = "123456789012";
    auto& v = r.valePed.New();
    v.CNPJForn = "60701190000104";
    v.nCompra = "VP-1";
    v.vValePed = D("130.75");
    auto& veic = r.veic.New();
    veic.RENAVAM = "123456789";
    veic.placa = "ABC1234";
    veic.tara = 9000;
    veic.capKG = 25000;
    veic.capM3 = 90;
    // Goes with the owner data in prop below; change one and the other has to follow.
    veic.tpProp = tpTerceiro;
    veic.tpRod = rod03;
    veic.tpCar = car02;
    veic.UF = "SP";
    veic.prop.CNPJCPF = "52998224725";
    veic.prop.RNTRC = "ISENTO";
    veic.prop.xNome = "JOAO PROPRIETARIO";
    veic.prop.IE = "ISENTO";
    veic.prop.UF = "SP";
    veic.prop.tpProp = tpp1;
    r.lacRodo.New().nLacre = "L-9";
    auto& m = r.moto.New();
    m.xNome = "JOSE MOTORISTA";
    m.CPF = "11144477735";
}

void Ferroviario2(TCTe& c)
{
    exemplo::CTeFerroviario(c);
    Versao2(c);
    auto& f = c.infCTeNorm.ferrov;
    f.idTrem = "T123";
    f.vFrete = D("1530.75");
    // A wagon list, which CTeFerroviario leaves empty, so this golden copy is the one that covers
    // it.
    auto& v = f.detVag.New();
    v.nVag = 12345678;
    v.cap = D("80");
    v.tpVag = "FHD";
    v.pesoR = D("75.5");
    v.pesoBC = D("80");
}

void Aquaviario2(TCTe& c)
{
    exemplo::CTeAquaviario(c);
    Versao2(c);
    auto& a = c.infCTeNorm.aquav;
    a.nBooking = "BK1";
    a.nCtrl = "CT1";
    a.prtEmb = "SANTOS";
    a.prtDest = "MANAUS";
}

void Aereo2(TCTe& c)
{
    exemplo::CTeAereo(c);
    Versao2(c);
    auto& a = c.infCTeNorm.aereo;
    a.xLAgEmi = "AGENTE";
    a.IdT = "TOMADOR-1";
    a.natCarga.cIMP = "ABC";
    a.natCarga.cInfManu.New().cInfManu = im12; // no code of its own in this layout: left out
}

// The model differs from the 4.00 example in the version alone.
void Multimodal2(TCTe& c)
{
    exemplo::CTeMultimodal(c);
    Versao2(c);
}

// Piles many optional groups onto one road document, so a single golden copy covers them. The
// cargo ends up mixing three NF-e keys with one infOutros and one infNF.
void Rodoviario3(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    c.infCte.versao = 3.00;
    c.ide.indGlobalizado = tiSim;
    c.infCTeNorm.infGlobalizado.xObs = "Procedimento efetuado conforme resolucao";
    c.infCTeNorm.infServVinc.infCTeMultimodal.New().chCTeMultimodal = exemplo::ChaveNFe(50);
    auto& v = c.infCTeNorm.veicNovos.New();
    v.chassi = "9BWZZZ377VT004251";
    v.cCor = "01";
    v.xCor = "BRANCO";
    v.cMod = "1234";
    v.vUnit = D("50000");
    v.vFrete = D("500");
    auto& fat = c.infCTeNorm.cobr.fat;
    // Invoice and single instalment both repeat 1530.75, the service total from ValoresEImpostos,
    // so the billing adds up.
    fat.nFat = "FAT-1";
    fat.vOrig = D("1530.75");
    fat.vLiq = D("1530.75");
    auto& dup = c.infCTeNorm.cobr.dup.New();
    dup.nDup = "001";
    dup.dVenc = dfe::DataHora::ler("2025-07-10");
    dup.vDup = D("1530.75");
    auto& ant = c.infCTeNorm.docAnt.emiDocAnt.New();
    ant.CNPJCPF = "60701190000104";
    ant.IE = "110042490114";
    ant.UF = "SP";
    ant.xNome = "TRANSPORTADOR ANTERIOR";
    // Holds one paper and one electronic document, so both branches of idDocAnt are filled.
    auto& id = ant.idDocAnt.New();
    auto& pap = id.idDocAntPap.New();
    pap.tpDoc = daCTRC;
    pap.serie = "1";
    pap.nDoc = "778";
    pap.dEmi = dfe::DataHora::ler("2025-06-01");
    id.idDocAntEle.New().chCTe = exemplo::ChaveNFe(51);
    auto& outro = c.infCTeNorm.infDoc.infOutros.New();
    outro.tpDoc = tdOutros;
    outro.descOutros = "DECLARACAO";
    outro.nDoc = "12";
    outro.vDocFisc = D("10");
    auto& nf = c.infCTeNorm.infDoc.infNF.New();
    nf.mod = moNF011AAA;
    nf.serie = "1";
    nf.nDoc = "4455";
    nf.dEmi = dfe::DataHora::ler("2025-06-01");
    nf.vProd = D("100");
    nf.vNF = D("100");
    nf.nCFOP = 5102;
    nf.nPeso = D("12.5");
}

// The road example with tpCTe changed and infCteSub naming the replaced key; tomaICMS is filled
// through its refNF branch.
void Substituto3(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    c.infCte.versao = 3.00;
    c.ide.tpCTe = tcSubstituto;
    auto& s = c.infCTeNorm.infCteSub;
    s.chCte = exemplo::ChaveNFe(60);
    s.tomaICMS.refNF.CNPJCPF = "33000167000101";
    s.tomaICMS.refNF.mod = "01";
    s.tomaICMS.refNF.serie = 1;
    s.tomaICMS.refNF.nro = 4455;
    s.tomaICMS.refNF.valor = D("100");
    s.tomaICMS.refNF.dEmi = dfe::DataHora::ler("2025-06-01");
    s.indAlteraToma = tiSim;
}

// The road data stays in infCTeNorm, since that filler ran first; tpCTe and the key in infCteComp
// mark the complement.
void Complemento3(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    c.infCte.versao = 3.00;
    c.ide.tpCTe = tcComplemento;
    c.infCteComp.chCTe = exemplo::ChaveNFe(61);
}

// Complemento3 sets 3.00 on its way, so Versao2 has to come last.
void Complemento2(TCTe& c)
{
    Complemento3(c);
    Versao2(c);
}

void Anulacao3(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    c.infCte.versao = 3.00;
    c.ide.tpCTe = tcAnulacao;
    c.infCteAnu.chCte = exemplo::ChaveNFe(62);
    c.infCteAnu.dEmi = dfe::DataHora::ler("2025-06-05");
}

void OS3(TCTe& c)
{
    exemplo::CTeOS(c);
    c.infCte.versao = 3.00;
    auto& ref = c.infCTeNorm.infDocRef.New();
    ref.nDoc = "123";
    ref.serie = "1";
    ref.dEmi = dfe::DataHora::ler("2025-06-01");
    ref.vDoc = D("42");
}

void GTVe3(TCTe& c)
{
    exemplo::GTVe(c);
    c.infCte.versao = 3.00;
}

void Contingencia3(TCTe& c)
{
    exemplo::CTeRodoviario(c);
    c.infCte.versao = 3.00;
    // Contingency is given with its start and its reason; 09:00 comes before the 10:15 that
    // Cabecalho sets as the issue time.
    c.ide.tpEmis = teFSDA;
    c.ide.dhCont = dfe::DataHora::ler("2025-06-10T09:00:00");
    c.ide.xJust = "Falha de comunicacao com a SEFAZ";
}

} // namespace

// Fills, writes and compares one document per row. The row's name is both the trace label and the
// golden file's name, so renaming a row means renaming its file. A new case takes a function
// above, a row here and one run with the update variable set.
TEST(GoldenCTe, Versoes200E300)
{
    const struct
    {
        const char* nome;
        void (*preencher)(TCTe&);
    } casos[] = {
        {"rodoviario_2.00", RodoviarioCompleto2},
        {"ferroviario_2.00", Ferroviario2},
        {"aquaviario_2.00", Aquaviario2},
        {"aereo_2.00", Aereo2},
        {"multimodal_2.00", Multimodal2},
        {"complemento_2.00", Complemento2},
        {"rodoviario_3.00", Rodoviario3},
        {"substituto_3.00", Substituto3},
        {"complemento_3.00", Complemento3},
        {"anulacao_3.00", Anulacao3},
        {"cteos_3.00", OS3},
        {"gtve_3.00", GTVe3},
        {"contingencia_3.00", Contingencia3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh model per case keeps the lists one case filled out of the next.
        TCTe c;
        caso.preencher(c);
        TCTeXmlWriter w(c);
        exemplo::OpcoesDeTeste(w);
        w.Opcoes.IdentarXML = true;
        w.GerarXml();
        std::string texto = w.SaveToString() + "\n";
        // Alerts are appended as XML comments, so a warning that appears, vanishes or changes its
        // wording fails the test as well.
        for (const auto& a : w.ListaDeAlertas)
            texto += "<!-- " + a + " -->\n";
        const std::string golden = std::string(CTE_TEST_DIR) + "/golden/" + caso.nome + ".xml";
        // Any value counts, even an empty one, since getenv returns null just for an unset
        // variable. The file is written before the comparison reads it back.
        if (std::getenv("CTE_ATUALIZAR_GOLDEN"))
            GravarArquivoTeste(golden, texto);
        // EXPECT lets the remaining cases run after a mismatch.
        EXPECT_EQ(LerArquivoTeste(golden), texto) << golden;
    }
}
