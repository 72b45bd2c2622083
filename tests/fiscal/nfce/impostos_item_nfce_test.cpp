#include "nfce_fixture.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "fiscal/nfce/issuing/impostos_item_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/nfe/model/nfe.h"

#include "platform/sql/dataset.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using nfe::Decimal;

// An item of 100,00 at CFOP 5102, CST 00 without rates, and the note of a Regime Normal shop.
ColunasItemNFCe ItemBase()
{
    return {{"codigo", "P1"},   {"descricao", "Dipirona"}, {"total", "100.0000"}, {"qtde", "2"},
            {"sittrib", "000"}, {"natureza", "5102"},      {"icms", "0"},         {"tipo", ""},
            {"piscst", "01"},   {"cofcst", "01"}};
}

NotaImpostosNFCe NotaBase()
{
    NotaImpostosNFCe n;
    n.Empresa = "LOJA";
    n.Numero = "VN1";
    n.CfopDocumento = "5102";
    n.CodigoCidadeEmitente = 2927408;
    n.CstPisPadrao = "49";
    n.CstCofinsPadrao = "49";
    return n;
}

std::string D2(const Decimal& d)
{
    return d.formatar(2);
}

class ImpostosItemNfceTest : public NfceTest
{
protected:
    // The item's taxes with the changes of a case; false when the engine stopped the note.
    bool calcular(const std::function<void(NotaImpostosNFCe&, ColunasItemNFCe&, ProdutoImpostoNFCe&)>& ajuste,
                  nfe::TDetCollectionItem& det, SomasItensNFCe& somas)
    {
        NotaImpostosNFCe nota = NotaBase();
        ColunasItemNFCe item = ItemBase();
        ProdutoImpostoNFCe produto;
        produto.Existe = true;
        produto.Ncm = "30049099";
        if (ajuste)
            ajuste(nota, item, produto);
        return ImpostosItemNFCe(nota, item, produto, det, somas);
    }
};

} // namespace

TEST_F(ImpostosItemNfceTest, IcmsPorGrupo)
{
    using A = std::function<void(NotaImpostosNFCe&, ColunasItemNFCe&, ProdutoImpostoNFCe&)>;
    struct Caso
    {
        const char* nome;
        A ajuste;
        const char *vBC, *pICMS, *vICMS, *vBCST, *vICMSST, *pCredSN, *vCredICMSSN;
    } casos[] = {
        {"CST 00 at 18%", [](auto&, auto& i, auto&) { i["icms"] = "18"; }, "100.00", "18.00", "18.00", "0.00",
         "0.00", "0.00", "0.00"},
        {"CST 20 with 10% base reduction",
         [](auto&, auto& i, auto&) {
             i["sittrib"] = "020";
             i["icms"] = "18";
             i["reducaobase"] = "10";
         },
         "90.00", "18.00", "16.20", "0.00", "0.00", "0.00", "0.00"},
        {"CST 10: mva 0,4 on an ST base of 100",
         [](auto&, auto& i, auto&) {
             i["sittrib"] = "010";
             i["icms"] = "12";
             i["icmssubstituicao"] = "18";
             i["mva"] = "0.4";
         },
         "100.00", "12.00", "12.00", "140.00", "25.20", "0.00", "0.00"},
        {"CST 10 with the retained ICMS computed",
         [](auto& n, auto& i, auto&) {
             n.CalcularRetido = true;
             i["sittrib"] = "010";
             i["icms"] = "12";
             i["icmssubstituicao"] = "18";
             i["mva"] = "0.4";
         },
         "100.00", "12.00", "12.00", "140.00", "13.20", "0.00", "0.00"},
        {"freight in the base by option",
         [](auto& n, auto& i, auto&) {
             n.BaseComFrete = true;
             n.FreteVenda = 5;
             i["icms"] = "10";
             i["valorfrete"] = "3";
         },
         "108.00", "10.00", "10.80", "0.00", "0.00", "0.00", "0.00"},
        {"IPI in the base for a consumer with CPF",
         [](auto& n, auto& i, auto&) {
             n.BaseComIpi = true;
             n.DestinatarioComCpf = true;
             i["icms"] = "10";
             i["vlipi"] = "20";
         },
         "120.00", "10.00", "12.00", "0.00", "0.00", "0.00", "0.00"},
        {"ICMS not shown by option",
         [](auto& n, auto& i, auto&) {
             n.SemDestaqueIcms = true;
             i["icms"] = "18";
         },
         "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"stored values win, a stored 0 too",
         [](auto& n, auto& i, auto&) {
             n.SemDestaqueIcms = true;
             i["icms"] = "18";
             i["valorbcicms"] = "50";
             i["valoricms"] = "0";
         },
         "50.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"purchase from abroad: the tax inside its base",
         [](auto& n, auto& i, auto&) {
             n.Numero = "CP7";
             n.Entrada = true;
             n.CfopDocumento = "3102";
             n.PaisDestinatario = "ARGENTINA";
             i["natureza"] = "3102";
             i["icms"] = "18";
         },
         "121.95", "18.00", "21.95", "0.00", "0.00", "0.00", "0.00"},
        {"CSOSN 101 at 2,56: the credit",
         [](auto& n, auto& i, auto&) {
             n.Crt = "1";
             i["sittrib"] = "0101";
             i["icms"] = "2.56";
         },
         "0.00", "0.00", "0.00", "0.00", "0.00", "2.56", "2.56"},
        {"CSOSN 201 at 2,5: the credit beside its ST",
         [](auto& n, auto& i, auto&) {
             n.Crt = "1";
             i["sittrib"] = "0201";
             i["icms"] = "2.5";
         },
         "0.00", "0.00", "0.00", "0.00", "0.00", "2.50", "2.50"},
        {"CSOSN 102: no credit",
         [](auto& n, auto& i, auto&) {
             n.Crt = "1";
             i["sittrib"] = "0102";
             i["icms"] = "2.56";
         },
         "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"CSOSN 900 with its own ICMS",
         [](auto& n, auto& i, auto&) {
             n.Crt = "1";
             i["sittrib"] = "0900";
             i["icms"] = "18";
             i["reducaobase"] = "10";
         },
         "90.00", "18.00", "16.20", "0.00", "0.00", "0.00", "0.00"},
        // The retained ICMS is the substitution's: an item without it has none to retain, whatever
        // its own ICMS or credit (a negative ST value the schema refuses).
        {"CSOSN 900 with its own ICMS and the retained ICMS option, no ST",
         [](auto& n, auto& i, auto&) {
             n.Crt = "1";
             n.CalcularRetido = true;
             i["sittrib"] = "0900";
             i["icms"] = "18";
         },
         "100.00", "18.00", "18.00", "0.00", "0.00", "0.00", "0.00"},
        {"CSOSN 101 credit with the retained ICMS option, no ST",
         [](auto& n, auto& i, auto&) {
             n.Crt = "1";
             n.CalcularRetido = true;
             i["sittrib"] = "0101";
             i["icms"] = "2.5";
         },
         "0.00", "0.00", "0.00", "0.00", "0.00", "2.50", "2.50"},
        {"CSOSN 201 with ST, mva 0,4 and the retained ICMS option: the credit taken off",
         [](auto& n, auto& i, auto&) {
             n.Crt = "1";
             n.CalcularRetido = true;
             i["sittrib"] = "0201";
             i["icms"] = "2.5";
             i["icmssubstituicao"] = "18";
             i["mva"] = "0.4";
         },
         "0.00", "0.00", "0.00", "140.00", "22.70", "2.50", "2.50"},
        {"CSOSN 500 with ST, mva 0,4",
         [](auto& n, auto& i, auto&) {
             n.Crt = "1";
             i["sittrib"] = "0500";
             i["icmssubstituicao"] = "18";
             i["mva"] = "0.4";
         },
         "0.00", "0.00", "0.00", "140.00", "25.20", "0.00", "0.00"},
    };
    for (const Caso& c : casos) {
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        ASSERT_TRUE(calcular(c.ajuste, det, somas)) << c.nome;
        const nfe::TICMS& i = det.Imposto.ICMS;
        EXPECT_EQ(D2(i.vBC), c.vBC) << c.nome;
        EXPECT_EQ(D2(i.pICMS), c.pICMS) << c.nome;
        EXPECT_EQ(D2(i.vICMS), c.vICMS) << c.nome;
        EXPECT_EQ(D2(i.vBCST), c.vBCST) << c.nome;
        EXPECT_EQ(D2(i.vICMSST), c.vICMSST) << c.nome;
        EXPECT_EQ(D2(i.pCredSN), c.pCredSN) << c.nome;
        EXPECT_EQ(D2(i.vCredICMSSN), c.vCredICMSSN) << c.nome;
        EXPECT_TRUE((i.vICMSST.zero() || i.vICMSST.positivo()) &&
                    (i.vICMSSTRet.zero() || i.vICMSSTRet.positivo()))
            << c.nome;
        EXPECT_EQ(somas.BaseStItens, i.vBCST.zero() ? 0.0 : 140.0) << c.nome;
    }

    // The codes come from the item's tax situation.
    nfe::TDetCollectionItem det;
    SomasItensNFCe somas;
    ASSERT_TRUE(calcular(
        [](auto& n, auto& i, auto&) {
            n.Crt = "1";
            i["sittrib"] = "2500";
        },
        det, somas));
    EXPECT_EQ(det.Imposto.ICMS.orig, orig2);
    EXPECT_EQ(det.Imposto.ICMS.CSOSN, csosn500);
    ASSERT_TRUE(calcular([](auto&, auto& i, auto&) { i["sittrib"] = "160"; }, det, somas));
    EXPECT_EQ(det.Imposto.ICMS.orig, orig1);
    EXPECT_EQ(det.Imposto.ICMS.CST, cst60);
}

// The item keeps its value-added margin as the fraction its ST base is raised by; the note
// declares it as the layout's percentage, on every road that writes it: a sale of the Regime
// Normal and of the Simples, a national purchase and one from abroad.
TEST_F(ImpostosItemNfceTest, MargemDaNotaEmPercentual)
{
    using A = std::function<void(NotaImpostosNFCe&, ColunasItemNFCe&, ProdutoImpostoNFCe&)>;
    const auto comSt = [](ColunasItemNFCe& i) {
        i["icmssubstituicao"] = "18";
        i["mva"] = "0.4215";
    };
    const struct
    {
        const char* nome;
        A ajuste;
    } casos[] = {
        {"CST 10 of a sale",
         [&](auto&, auto& i, auto&) {
             i["sittrib"] = "010";
             i["icms"] = "12";
             comSt(i);
         }},
        {"CSOSN 500 of the Simples",
         [&](auto& n, auto& i, auto&) {
             n.Crt = "1";
             i["sittrib"] = "0500";
             comSt(i);
         }},
        {"a national purchase",
         [&](auto& n, auto& i, auto&) {
             n.Numero = "CP7";
             n.Entrada = true;
             n.CfopDocumento = "1102";
             i["natureza"] = "1102";
             i["sittrib"] = "010";
             i["icms"] = "12";
             comSt(i);
         }},
        {"a purchase from abroad",
         [&](auto& n, auto& i, auto&) {
             n.Numero = "CP7";
             n.Entrada = true;
             n.CfopDocumento = "3102";
             n.PaisDestinatario = "ARGENTINA";
             i["natureza"] = "3102";
             i["sittrib"] = "010";
             i["icms"] = "18";
             comSt(i);
         }},
    };
    for (const auto& c : casos) {
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        ASSERT_TRUE(calcular(c.ajuste, det, somas)) << c.nome;
        EXPECT_EQ(det.Imposto.ICMS.pMVAST.formatar(4), "42.1500") << c.nome;
    }
}

TEST_F(ImpostosItemNfceTest, RegimeDaEmpresaConfereComOCodigo)
{
    struct Caso
    {
        const char *crt, *sittrib, *recado;
    } casos[] = {
        {"3", "0102", "ANA, o código CRT deve ser 1 para empresa (LOJA) for do regime simples Nacional."},
        {"1", "000", "ANA, o código CRT deve ser 3 para empresa (LOJA) do Regime Normal."},
        {"2", "000", "o código CRT deve ser 3"},
    };
    for (const Caso& c : casos) {
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        const int antes = mensagens->count();
        EXPECT_FALSE(calcular(
            [&c](auto& n, auto& i, auto&) {
                n.Crt = c.crt;
                i["sittrib"] = c.sittrib;
            },
            det, somas))
            << c.sittrib;
        ASSERT_EQ(mensagens->count(), antes + 1) << c.sittrib;
        EXPECT_TRUE(mensagens->last().text.contains(c.recado)) << mensagens->last().text.toStdString();
    }
    // The setting is read as the note's issuer declares it: blanks around it are none of its text,
    // and any text but "1" and "2" is the normal regime, whose items pass.
    const struct
    {
        const char *crt, *sittrib;
    } aceitos[] = {{" 1 ", "0102"}, {"1", "0102"}, {"3", "000"}, {"", "000"}, {"0", "000"}, {" 3", "000"}};
    for (const auto& c : aceitos) {
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        const int antes = mensagens->count();
        EXPECT_TRUE(calcular(
            [&c](auto& n, auto& i, auto&) {
                n.Crt = c.crt;
                i["sittrib"] = c.sittrib;
            },
            det, somas))
            << "[" << c.crt << "] " << c.sittrib;
        EXPECT_EQ(mensagens->count(), antes) << "[" << c.crt << "] " << c.sittrib;
    }
    EXPECT_EQ(CodigoCrtNFCe(" 1 "), 1);
    EXPECT_EQ(CodigoCrtNFCe("2"), 2);
    EXPECT_EQ(CodigoCrtNFCe("0"), 3);
}

TEST_F(ImpostosItemNfceTest, ServicoLevaIssqnSemIcms)
{
    nfe::TDetCollectionItem det;
    SomasItensNFCe somas;
    ASSERT_TRUE(calcular(
        [](auto&, auto& i, auto& p) {
            p.CodigoServico = "14.01";
            p.CodigoCnae = "4520001";
            i["iss"] = "5";
            i["icms"] = "18";      // whatever its ICMS says
            i["sittrib"] = "0102"; // and a CSOSN under a Regime Normal shop: no refusal
        },
        det, somas));
    const nfe::TISSQN& s = det.Imposto.ISSQN;
    EXPECT_EQ(D2(s.vBC), "100.00");
    EXPECT_EQ(D2(s.vAliq), "5.00");
    EXPECT_EQ(D2(s.vISSQN), "5.00");
    EXPECT_EQ(s.cListServ, "14.01");
    EXPECT_EQ(s.cServico, "4520001");
    EXPECT_EQ(s.cMunFG, 2927408);
    EXPECT_EQ(s.cMun, 2927408);
    EXPECT_EQ(s.cPais, 1058);
    EXPECT_EQ(s.indIncentivo, iiNao);
    EXPECT_TRUE(det.Imposto.ICMS.vICMS.zero());
    EXPECT_EQ(mensagens->count(), 0);
}

// A service item's ISS is kept at the cent it is written with, so the note's ISS total is the sum
// of the items as SEFAZ reads them (half cents rounded up, each item on its own).
TEST_F(ImpostosItemNfceTest, IssDoItemNoCentavoEmQueEEscrito)
{
    const struct
    {
        const char *total, *iss, *vISSQN;
    } casos[] = {{"12.5000", "5", "0.6300"}, {"1.1500", "5", "0.0600"}, {"33.3300", "2", "0.6700"}};
    nfe::TNFe nota;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        ASSERT_TRUE(calcular(
            [&c](auto&, auto& i, auto& p) {
                p.CodigoServico = "14.01";
                i["total"] = c.total;
                i["iss"] = c.iss;
            },
            det, somas));
        EXPECT_EQ(det.Imposto.ISSQN.vISSQN.formatar(4), c.vISSQN);
        nota.Det.New() = det;
    }
    EXPECT_EQ(nfe::Decimal(QString::number(SomarItensNFCe(nota).Iss, 'f', 4).toStdString()).formatar(2),
              "1.36");
}

TEST_F(ImpostosItemNfceTest, PisECofinsPorCalculo)
{
    using A = std::function<void(NotaImpostosNFCe&, ColunasItemNFCe&, ProdutoImpostoNFCe&)>;
    struct Caso
    {
        const char* nome;
        A ajuste;
        const char *pisCst, *pisBase, *pPis, *vPis, *pisQtd, *pisAliqProd, *cofCst, *vCofins, *vPisSt;
    } casos[] = {
        {"by rate",
         [](auto&, auto& i, auto&) {
             i["tipodecalculopis"] = "percentual";
             i["pisvbc"] = "100";
             i["pisppis"] = "1.65";
             i["pisvpis"] = "1.65";
             i["tipodecalculocofins"] = "PERCENTUAL";
             i["cofvbc"] = "100";
             i["cofpcofins"] = "7.6";
             i["cofvcofins"] = "7.6";
         },
         "01", "100.00", "1.65", "1.65", "0.00", "0.00", "01", "7.60", "0.00"},
        {"by quantity",
         [](auto&, auto& i, auto&) {
             i["piscst"] = "03";
             i["tipodecalculopis"] = "EM VALOR";
             i["pisvaliqprod"] = "0.5";
             i["pisvpis"] = "1";
         },
         "03", "0.00", "0.00", "1.00", "2.00", "0.50", "01", "0.00", "0.00"},
        {"by rate with a value missing: the code alone",
         [](auto&, auto& i, auto&) {
             i["tipodecalculopis"] = "PERCENTUAL";
             i["pisvbc"] = "100";
             i["pisppis"] = "1.65";
         },
         "01", "0.00", "0.00", "0.00", "0.00", "0.00", "01", "0.00", "0.00"},
        {"no codes: the shop's defaults with no values",
         [](auto&, auto& i, auto&) {
             i["piscst"] = "";
             i["cofcst"] = " ";
             i["pisvpis"] = "3";
         },
         "49", "0.00", "0.00", "0.00", "0.00", "0.00", "49", "0.00", "0.00"},
        {"PIS-ST by rate",
         [](auto&, auto& i, auto&) {
             i["piscst"] = "05";
             i["tipodecalculopisst"] = "PERCENTUAL";
             i["pisstvbc"] = "100";
             i["pisstppis"] = "0.65";
             i["pisstvpis"] = "0.65";
         },
         "05", "0.00", "0.00", "0.00", "0.00", "0.00", "01", "0.00", "0.65"},
    };
    for (const Caso& c : casos) {
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        ASSERT_TRUE(calcular(c.ajuste, det, somas)) << c.nome;
        const nfe::TImposto& m = det.Imposto;
        EXPECT_EQ(CSTPISToStr(m.PIS.CST).toStdString(), c.pisCst) << c.nome;
        EXPECT_EQ(D2(m.PIS.vBC), c.pisBase) << c.nome;
        EXPECT_EQ(D2(m.PIS.pPIS), c.pPis) << c.nome;
        EXPECT_EQ(D2(m.PIS.vPIS), c.vPis) << c.nome;
        EXPECT_EQ(D2(m.PIS.qBCProd), c.pisQtd) << c.nome;
        EXPECT_EQ(D2(m.PIS.vAliqProd), c.pisAliqProd) << c.nome;
        EXPECT_EQ(CSTCOFINSToStr(m.COFINS.CST).toStdString(), c.cofCst) << c.nome;
        EXPECT_EQ(D2(m.COFINS.vCOFINS), c.vCofins) << c.nome;
        EXPECT_EQ(D2(m.PISST.vPIS), c.vPisSt) << c.nome;
    }

    // Neither the item nor the shop gives a code: the note stops.
    nfe::TDetCollectionItem det;
    SomasItensNFCe somas;
    EXPECT_FALSE(calcular(
        [](auto& n, auto& i, auto&) {
            n.CstCofinsPadrao.clear();
            i["cofcst"] = "";
        },
        det, somas));
    EXPECT_TRUE(mensagens->last().text.startsWith("ANA, defina código CST padrão para PIS e COFINS"));
}

TEST_F(ImpostosItemNfceTest, IpiEImportacao)
{
    nfe::TDetCollectionItem det;
    SomasItensNFCe somas;
    ASSERT_TRUE(calcular(
        [](auto&, auto& i, auto&) {
            i["ipi"] = "10";
            i["vlipi"] = "10";
            i["ipicst"] = "50";
            i["icms"] = "18";
        },
        det, somas));
    EXPECT_EQ(det.Imposto.IPI.CST, nfe::ipi50);
    EXPECT_EQ(D2(det.Imposto.IPI.pIPI), "10.00");
    EXPECT_EQ(D2(det.Imposto.IPI.vIPI), "10.00");
    EXPECT_EQ(D2(det.Imposto.IPI.vBC), "100.00");

    // Goods of a foreign kind sold abroad carry the import tax.
    nfe::TDetCollectionItem fora;
    ASSERT_TRUE(calcular(
        [](auto& n, auto& i, auto&) {
            n.PaisDestinatario = "Paraguai";
            i["tipo"] = "2";
            i["valorfrete"] = "10";
            i["valorimportacao"] = "30";
            i["despesaaduaneira"] = "4";
        },
        fora, somas));
    EXPECT_EQ(D2(fora.Imposto.II.vBC), "80.00");
    EXPECT_EQ(D2(fora.Imposto.II.vII), "30.00");
    EXPECT_EQ(D2(fora.Imposto.II.vDespAdu), "4.00");
    EXPECT_EQ(somas.TipoUltimoItem, "2");
    EXPECT_LT(somas.ParteFreteImportacao, 0) << "no share without the alternative computation";

    // The alternative computation: the item's shares of the movement's import value and freight by
    // its part of the items' total, the tax inside its base.
    nfe::TDetCollectionItem alternativa;
    SomasItensNFCe outras;
    ASSERT_TRUE(calcular(
        [](auto& n, auto& i, auto&) {
            n.PaisDestinatario = "Paraguai";
            n.ImportacaoAlternativa = true;
            n.TotalItens = 200;
            n.FreteVenda = 20;
            n.ImportacaoTotal = 40;
            i["tipo"] = "2";
            i["icms"] = "18";
            i["despesaaduaneira"] = "4";
        },
        alternativa, outras));
    EXPECT_EQ(D2(alternativa.Imposto.ICMS.vBC), "163.41") << "(100 + 10 + 20 + 4) / 82 * 100";
    EXPECT_EQ(D2(alternativa.Imposto.ICMS.vICMS), "29.41");
    EXPECT_DOUBLE_EQ(outras.ParteFreteImportacao, 10);
}

// Both bases with the tax inside (a purchase from abroad, and the alternative import computation of
// foreign goods) gross up by 100 less the rate: at 100 % or more there is no base, and the item is
// refused by its code, in the wording and colour of each note, instead of a division by zero or a
// negative base. Just below 100 % it still grosses up.
TEST_F(ImpostosItemNfceTest, BaseComImpostoDentroRecusaAliquotaDeCemPorCentoOuMais)
{
    using A = std::function<void(NotaImpostosNFCe&, ColunasItemNFCe&, ProdutoImpostoNFCe&)>;
    const A compra = [](auto& n, auto& i, auto&) {
        n.Numero = "CP7";
        n.Entrada = true;
        n.CfopDocumento = "3102";
        n.PaisDestinatario = "ARGENTINA";
        i["natureza"] = "3102";
    };
    const A alternativa = [](auto& n, auto& i, auto&) {
        n.PaisDestinatario = "Paraguai";
        n.ImportacaoAlternativa = true;
        n.TotalItens = 100;
        i["tipo"] = "2";
        i["sittrib"] = "0102"; // the alternative computation is every regime's
        n.Crt = "1";
    };
    struct Caso
    {
        const char* nome;
        A ajuste;
        const char* icms;
        bool nfe;
        const char* vBC; // nullptr: refused
    } casos[] = {
        {"purchase at 100%", compra, "100", false, nullptr},
        {"purchase at 120%", compra, "120", true, nullptr},
        {"purchase at 99,5%", compra, "99.5", false, "20000.00"},
        {"alternative at 100%", alternativa, "100", true, nullptr},
        {"alternative at 150%", alternativa, "150", false, nullptr},
        {"alternative at 99,5%", alternativa, "99.5", true, "20000.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens->shown.clear();
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        const bool feito = calcular(
            [&c](auto& n, auto& i, auto& p) {
                c.ajuste(n, i, p);
                n.RegrasNFe = c.nfe;
                i["icms"] = c.icms;
            },
            det, somas);
        if (c.vBC) {
            ASSERT_TRUE(feito);
            EXPECT_EQ(D2(det.Imposto.ICMS.vBC), c.vBC);
            EXPECT_EQ(mensagens->count(), 0);
            continue;
        }
        EXPECT_FALSE(feito);
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(
            mensagens->last().text,
            QString("ANA, Verifique o %1 de código interno [P1] ele está com a alíquota de ICMS de 100% ou "
                    "mais, o ICMS da importação não pode ser calculado, corrija a alíquota! Operação "
                    "abortada!")
                .arg(c.nfe ? "item" : "ítem"));
        EXPECT_EQ(mensagens->last().colour, c.nfe ? Vermelho : Preto);
    }
}

// Which kinds are foreign goods and which movements are purchases from abroad, by the exact text:
// an item of 100 with freight 10 and import value 30 sold abroad carries the import tax (base
// 100 + 10 - 30 = 80, tax 30) only for the kinds 2, F and 8 (the kind read trimmed, its case kept);
// a purchase from abroad at CFOP 3102 carries the import value of 30 only under a movement number
// beginning CP, CC or DF.
TEST_F(ImpostosItemNfceTest, ImportacaoPeloTipoDoItemEPeloMovimento)
{
    struct Tipo
    {
        const char* tipo;
        const char* vBC;
        const char* vII;
    } tipos[] = {
        {"2", "80.00", "30.00"}, {"F", "80.00", "30.00"}, {"8", "80.00", "30.00"}, {" F ", "80.00", "30.00"},
        {"f", "0.00", "0.00"},   {"1", "0.00", "0.00"},   {"", "0.00", "0.00"},    {"28", "0.00", "0.00"},
    };
    for (const Tipo& t : tipos) {
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        ASSERT_TRUE(calcular(
            [&t](auto& n, auto& i, auto&) {
                n.PaisDestinatario = "Paraguai";
                i["tipo"] = t.tipo;
                i["valorfrete"] = "10";
                i["valorimportacao"] = "30";
            },
            det, somas))
            << t.tipo;
        EXPECT_EQ(D2(det.Imposto.II.vBC), t.vBC) << "[" << t.tipo << "]";
        EXPECT_EQ(D2(det.Imposto.II.vII), t.vII) << "[" << t.tipo << "]";
    }

    struct Movimento
    {
        const char* numero;
        const char* vII;
    } movimentos[] = {
        {"CP7", "30.00"}, {"CC7", "30.00"}, {"DF7", "30.00"}, {"CP", "30.00"},
        {"cp7", "0.00"},  {"EI7", "0.00"},  {"C", "0.00"},    {"VN-CP7", "0.00"},
    };
    for (const Movimento& m : movimentos) {
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        ASSERT_TRUE(calcular(
            [&m](auto& n, auto& i, auto&) {
                n.Numero = m.numero;
                n.Entrada = true;
                n.CfopDocumento = "3102";
                n.PaisDestinatario = "ARGENTINA";
                i["natureza"] = "3102";
                i["valorimportacao"] = "30";
            },
            det, somas))
            << m.numero;
        EXPECT_EQ(D2(det.Imposto.II.vII), m.vII) << m.numero;
    }
}

TEST_F(ImpostosItemNfceTest, TributosAproximadosDoIbpt)
{
    nfe::TZEDiIBPTax tabela;
    tabela.Arquivo = QStringList{
        "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
        "vigenciafim;chave;versao;fonte",
        "30049099;;0;Medicamentos;13,45;20,00;18,00;0,00;01/01/2026;31/12/2026;ABC;26.1.A;IBPT",
        "30041011;;0;Sem carga;0,00;0,00;0,00;0,00;01/01/2026;31/12/2026;ABC;26.1.A;IBPT",
        "30049099;;1;Mesmo codigo como servico;5,00;5,00;0,00;2,00;01/01/2026;31/12/2026;ABC;26.1.A;IBPT",
        "30042000;;0;Meia carga;5,00;5,00;17,50;0,00;01/01/2026;31/12/2026;ABC;26.1.A;IBPT"};
    ASSERT_EQ(tabela.InterpretarTabela(), 4);
    struct Caso
    {
        const char* nome;
        const char *ncm, *sittrib;
        bool servico;
        const char* vTotTrib;
        double nacional, importado, estadual;
        const char* total = "100";
    } casos[] = {
        {"national goods: the national federal rate", "30049099", "000", false, "31.45", 13.45, 0, 18},
        {"imported goods: the imported federal rate", "30049099", "100", false, "38.00", 0, 20, 18},
        {"a service reads the service rows", "30049099", "000", true, "5.00", 5, 0, 0},
        {"a row with no rate: matched, nothing", "30041011", "000", false, "0.00", 0, 0, 0},
        // Exact half cents go to the even cent, up or down.
        {"5,75 at 18 %: 1,035 is 1,04", "30049099", "000", false, "1.81", 0.77, 0, 1.04, "5.75"},
        {"7,00 at 17,5 %: 1,225 is 1,22", "30042000", "000", false, "1.57", 0.35, 0, 1.22, "7"},
        {"10,90 at 5 %: 0,545 is 0,54", "30042000", "000", false, "2.45", 0.54, 0, 1.91, "10.9"},
    };
    for (const Caso& c : casos) {
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        ASSERT_TRUE(calcular(
            [&](auto& n, auto& i, auto& p) {
                n.Ibpt = &tabela;
                p.Ncm = c.ncm;
                p.Servico = c.servico;
                i["sittrib"] = c.sittrib;
                i["total"] = c.total;
            },
            det, somas))
            << c.nome;
        EXPECT_EQ(D2(det.Imposto.vTotTrib), c.vTotTrib) << c.nome;
        EXPECT_DOUBLE_EQ(somas.IbptFederalNacional, c.nacional) << c.nome;
        EXPECT_DOUBLE_EQ(somas.IbptFederalImportado, c.importado) << c.nome;
        EXPECT_DOUBLE_EQ(somas.IbptEstadual, c.estadual) << c.nome;
    }
    EXPECT_EQ(mensagens->count(), 0);

    // A code missing from the table asks; only "SIM" goes on, and never where it is not asked.
    const auto semLinha = [&](bool perguntar) {
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        return calcular(
            [&](auto& n, auto&, auto& p) {
                n.Ibpt = &tabela;
                n.PerguntarSemIbpt = perguntar;
                p.Ncm = "99999999";
            },
            det, somas);
    };
    EXPECT_FALSE(semLinha(true));
    EXPECT_EQ(
        mensagens->last().text,
        "Não foi encontrado o código NCM válido para o item \"Dipirona\" no cadastro de estoque. Deseja "
        "continuar?");
    EXPECT_EQ(mensagens->last().colour, Vermelho);
    mensagens->answer("SIM");
    EXPECT_TRUE(semLinha(true));
    const int antes = mensagens->count();
    EXPECT_TRUE(semLinha(false));
    EXPECT_EQ(mensagens->count(), antes);

    // No code to look for (a service without NCM, goods left for the NCM's own check) and a table
    // without rows ask nothing: the item goes without its share.
    nfe::TZEDiIBPTax vazia;
    const struct
    {
        const char* nome;
        const nfe::TZEDiIBPTax* tabela;
        const char* ncm;
        bool servico;
    } semPergunta[] = {
        {"a service without NCM", &tabela, "", true},
        {"goods without NCM", &tabela, "  ", false},
        {"a table without rows", &vazia, "99999999", false},
    };
    for (const auto& c : semPergunta) {
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        const int mostradas = mensagens->count();
        EXPECT_TRUE(calcular(
            [&](auto& n, auto&, auto& p) {
                n.Ibpt = c.tabela;
                n.PerguntarSemIbpt = true;
                p.Ncm = c.ncm;
                p.Servico = c.servico;
            },
            det, somas))
            << c.nome;
        EXPECT_EQ(mensagens->count(), mostradas) << c.nome << ": " << mensagens->last().text.toStdString();
        EXPECT_TRUE(det.Imposto.vTotTrib.zero()) << c.nome;
    }
}

TEST_F(ImpostosItemNfceTest, PlausibilidadeDaCfop)
{
    struct Caso
    {
        const char *numero, *cfop;
        bool entrada;
        bool pergunta;
    } casos[] = {
        {"VN1", "1102", false, true}, {"VN1", "5102", false, false}, {"CP1", "5102", true, true},
        {"CP1", "1102", true, false}, {"FR1", "1102", false, false}, {"VN1", "", false, false},
    };
    for (const Caso& c : casos)
        for (const char* resposta : {"SIM", "NAO"}) {
            nfe::TDetCollectionItem det;
            SomasItensNFCe somas;
            mensagens->answer(resposta);
            const int antes = mensagens->count();
            const bool seguiu = calcular(
                [&](auto& n, auto& i, auto&) {
                    n.Numero = c.numero;
                    n.Entrada = c.entrada;
                    n.CfopDocumento = c.cfop;
                    i["natureza"] = "";
                },
                det, somas);
            EXPECT_EQ(mensagens->count() - antes, c.pergunta ? 1 : 0) << c.numero << c.cfop;
            EXPECT_EQ(seguiu, !(c.pergunta && QString(resposta) == "SIM")) << c.numero << c.cfop << resposta;
            if (!c.pergunta)
                mensagens->answers.clear();
        }
    // The retained ICMS would come out negative: asked when it is computed.
    mensagens->answer("SIM");
    EXPECT_FALSE(ValidarCodigoTributario(18, 12, "1", "5102", "P1", "010", true));
    EXPECT_TRUE(mensagens->last().text.contains("o percentual do ICMS está maior que a do ICMS-ST"));
    EXPECT_TRUE(ValidarCodigoTributario(18, 12, "1", "5102", "P1", "010", false));
}

// The columns of an item record read through the view give what the record's shown texts give,
// whatever the case of the name asked: a float's number (a tiny, a long, a negative zero), a null,
// a text column holding a comma, blanks or plain decimals, a date, a column the record lacks.
TEST_F(ImpostosItemNfceTest, ColunasDoRegistroComoSeusTextos)
{
    db->exec("drop table if exists colunasitem");
    db->exec("create table colunasitem (recno int auto_increment primary key, Total double(16,4), "
             "AliqMinima double, Grande double, Texto varchar(20), NumeroTexto varchar(20), DataItem date)");
    db->exec("insert into colunasitem (Total,AliqMinima,Grande,Texto,NumeroTexto,DataItem) values "
             "(12.34,0.00001,1234567890123.4567,' 12,5 ','12.50','2024-03-01'),"
             "(-0.0,1e-7,0.1,'','-0',null),(null,null,12345678901234567,null,'0012.5','0000-00-00'),"
             "(100,0.25,-7.5,'1.234,5',null,'2024-12-31')");
    Dataset linhas;
    ASSERT_TRUE(AbrirSql(linhas, &QvDbGlobal().Rede, "select * from colunasitem order by recno"));
    const ColunasItemNFCe colunas(linhas);
    const char* nomes[] = {"total", "TOTAL",       "aliqminima", "AliqMinima", "grande",   "texto",
                           "Texto", "numerotexto", "dataitem",   "recno",      "semcoluna"};
    int registros = 0;
    for (linhas.first(); !linhas.eof(); linhas.next(), ++registros)
        for (const char* nome : nomes) {
            const Field* f = linhas.findField(QString::fromLatin1(nome));
            const QString mostrado = f ? f->asString() : QString();
            const double numero = QString(mostrado).trimmed().replace(',', '.').toDouble();
            const double lido = colunas.valor(nome);
            EXPECT_EQ(colunas.campo(nome), f) << nome;
            EXPECT_EQ(colunas.texto(nome), mostrado) << registros << nome;
            EXPECT_EQ(colunas.vazio(nome), mostrado.trimmed().isEmpty()) << registros << nome;
            EXPECT_EQ(std::memcmp(&lido, &numero, sizeof lido), 0) << registros << nome << lido << numero;
        }
    EXPECT_EQ(registros, 4);
    // A name asked from a buffer of the caller's, rewritten between two readings, is the column its
    // text names each time; and names at some hundreds of addresses of their own, asked twice, are
    // all found.
    linhas.first();
    char buffer[16];
    for (const char* texto : {"total", "Grande", "semcoluna", "TEXTO", "total", "recno"}) {
        std::strcpy(buffer, texto);
        EXPECT_EQ(colunas.campo(buffer), linhas.findField(QString::fromLatin1(texto))) << texto;
    }
    std::vector<std::string> muitos(300);
    for (size_t i = 0; i < muitos.size(); ++i)
        muitos[i] = i % 3 == 0 ? "grande" : i % 3 == 1 ? "NumeroTexto" : "outra";
    for (int vez = 0; vez < 2; ++vez)
        for (const std::string& n : muitos)
            EXPECT_EQ(colunas.campo(n.c_str()), linhas.findField(QString::fromStdString(n))) << n << vez;
    // Read by a list of columns, a name the list left out is an error, not an empty value; a null
    // of a column read is still empty.
    ASSERT_TRUE(AbrirSql(linhas, &QvDbGlobal().Rede, "select recno,Texto from colunasitem order by recno"));
    const ColunasItemNFCe escolhidas(linhas, true);
    linhas.last();
    EXPECT_EQ(escolhidas.texto("TEXTO"), "1.234,5");
    EXPECT_EQ(escolhidas.valor("recno"), 4);
    linhas.first();
    linhas.next();
    linhas.next();
    EXPECT_TRUE(escolhidas.vazio("texto"));
    for (const char* nome : {"total", "semcoluna"}) {
        EXPECT_THROW(escolhidas.texto(nome), ColunaItemForaDaLeituraNFCe) << nome;
        EXPECT_THROW(escolhidas.valor(nome), ColunaItemForaDaLeituraNFCe) << nome;
        EXPECT_THROW(escolhidas.vazio(nome), ColunaItemForaDaLeituraNFCe) << nome;
        EXPECT_THROW(escolhidas.campo(nome), ColunaItemForaDaLeituraNFCe) << nome;
    }
    // A text given by hand wins over the record's, by any case of the name.
    ColunasItemNFCe dados{{"ICMS", "18,5"}};
    dados["Vazio"] = "  ";
    EXPECT_DOUBLE_EQ(dados.valor("icms"), 18.5);
    EXPECT_TRUE(dados.vazio("VAZIO"));
    EXPECT_TRUE(dados.vazio("outra"));
    EXPECT_EQ(dados.campo("icms"), nullptr);
}

// The model's four decimals of a number are those of its shown text, an exact half going away from
// zero (a half in its text only, below the half in binary, going down); a zero has no sign. And the model's
// value reads back as the number its text gives.
TEST(QuatroCasasNFCe, ComoOTextoDoNumero)
{
    const struct
    {
        double valor;
        const char* texto;
    } casos[] = {{0.03125, "0.0313"}, {-6249.90625, "-6249.9063"}, {2.00005, "2.0000"},
                 {-0.0, "0.0000"},    {-0.00001, "0.0000"},        {1234567.891234, "1234567.8912"},
                 {-7.5, "-7.5000"}};
    for (const auto& c : casos)
        EXPECT_EQ(DecimalQuatroCasasNFCe(c.valor).formatar(4), c.texto) << c.valor;
    // Every half of a sixty-fourth and some products of rates, against the shown text.
    for (int k = -5000; k <= 5000; ++k)
        for (const double v : {k / 64.0, k / 3.0, k * 0.18, k * 1.0001 / 7})
            ASSERT_EQ(DecimalQuatroCasasNFCe(v).formatar(4), QString::number(v, 'f', 4).toStdString()) << v;
    for (const char* t : {"12.3456", "-0.0001", "0", "99999999.9999"}) {
        const double lido = ValorQuatroCasasNFCe(nfe::Decimal(t));
        const double texto = QString::fromLatin1(t).toDouble();
        EXPECT_EQ(std::memcmp(&lido, &texto, sizeof lido), 0) << t;
    }
}

// The figures rounded to cents are worked out on the exact values of the item's columns: a figure
// whose exact value ends in half a cent goes to the cent above. In doubles 18 % of 5,25 (0,945) was
// 0,94499... and went to 0,94; 1,14 with 20 % inside it (1,425) went to 1,42.
TEST_F(ImpostosItemNfceTest, MeioCentavoDosImpostosVaiAoCentavoAcima)
{
    using A = std::function<void(NotaImpostosNFCe&, ColunasItemNFCe&, ProdutoImpostoNFCe&)>;
    struct Caso
    {
        const char* nome;
        A ajuste;
        const char *vBC, *vICMS, *vBCST, *vICMSST, *vICMSSTRet;
    } casos[] = {
        {"CST 10: the ST of 5,25 at 18 %",
         [](auto&, auto& i, auto&) {
             i["total"] = "5.25";
             i["sittrib"] = "010";
             i["icmssubstituicao"] = "18";
         },
         "0.00", "0.00", "5.25", "0.95", "0.95"},
        {"CSOSN 201: the ST of 5,25 at 18 %",
         [](auto& n, auto& i, auto&) {
             n.Crt = "1";
             i["total"] = "5.25";
             i["sittrib"] = "0201";
             i["icmssubstituicao"] = "18";
         },
         "0.00", "0.00", "5.25", "0.95", "0.95"},
        {"a purchase: the ICMS of 5,25 at 18 %",
         [](auto& n, auto& i, auto&) {
             n.Numero = "CP1";
             i["total"] = "5.25";
             i["icms"] = "18";
         },
         "5.25", "0.95", "0.00", "0.00", "0.95"},
        {"a purchase from abroad: 1,14 with 20 % inside it",
         [](auto& n, auto& i, auto&) {
             n.Numero = "CP1";
             n.PaisDestinatario = "Paraguai";
             i["total"] = "1.14";
             i["icms"] = "20";
         },
         "1.43", "0.29", "0.00", "0.00", "0.29"},
        {"the retained ST of typed figures: 2,005 less 1,00",
         [](auto&, auto& i, auto&) {
             i["sittrib"] = "060";
             i["ValorIcms"] = "1";
             i["ValorIcmsST"] = "2.005";
         },
         "0.00", "1.00", "0.00", "2.01", "1.01"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe::TDetCollectionItem det;
        SomasItensNFCe somas;
        ASSERT_TRUE(calcular(c.ajuste, det, somas));
        const nfe::TICMS& icms = det.Imposto.ICMS;
        EXPECT_EQ(D2(icms.vBC), c.vBC);
        EXPECT_EQ(D2(icms.vICMS), c.vICMS);
        EXPECT_EQ(D2(icms.vBCST), c.vBCST);
        EXPECT_EQ(D2(icms.vICMSST), c.vICMSST);
        EXPECT_EQ(D2(icms.vICMSSTRet), c.vICMSSTRet);
    }
}
