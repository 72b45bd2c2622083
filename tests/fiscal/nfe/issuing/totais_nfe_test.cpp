#include "envio_nfe_fixture.h"

#include "core/db/qv_db.h"
#include "core/documents/impostos_movimento.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "esquema.h"
#include "fiscal/nfe/issuing/montar_nfe.h"
#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/support/totais_como_itens.h"
#include "fiscal/nfe/xml/nfe_xml_reader.h"

namespace {

// The totals of the NF-e of a two-item sale (10,00 each at 18 % of ICMS, CST 00) built without
// sending. The first item carries ICMS figures typed by the user (base 50,00, ICMS 9,00), so the
// items' sums (60,00 and 10,80) differ from the document tax computation's (20,00 and 3,60): each
// rule shows which one it takes. The header's own figures count as typed only where marked so.
class TotaisNfeTest : public EnvioNfeTest
{
protected:
    EmissaoNFe& carregarComDigitado(const QString& numero = VendaA)
    {
        EmissaoNFe& e = carregar(numero);
        db->exec("update vendadet set useraltbasereg='S',ValorBCIcms=50,ValorIcms=9 where codigo='3001'");
        db->exec(
            "update venda set useraltbasereg='S',ValorBCIcms=0,ValorIcms=0,ValorBCIcmsST=0,ValorIcmsST=0");
        return e;
    }
    bool montar(EmissaoNFe& e)
    {
        UsoEmissaoNFe uso(e);
        nota = {};
        return MontarNFe(e, nota, true);
    }
    static std::string dois(const nfe::Decimal& d) { return d.formatar(2); }
    nfe::TNFe nota;
};

} // namespace

TEST_F(TotaisNfeTest, IcmsDosItensOuDoCalculoDoDocumentoPorRegimeOpcaoEMovimento)
{
    struct Caso
    {
        const char* nome;
        const char* empresa;   // the company's switches ("" none)
        const char* cabecalho; // the header changed ("" none)
        const char* atividade; // the recipient's activity
        const char* itens;     // the items changed ("" none)
        const char* crt;
        const char *vBC, *vICMS;
    };
    const Caso casos[] = {
        {"a sale takes the document computation's", "", "", "", "", "3", "20.00", "3.60"},
        {"the company leaves its own ICMS out", "nfedestacaricmsnormal='T'", "", "", "", "3", "0.00", "0.00"},
        {"a base with IPI for the listed activity keeps the items' sums", "nfebasecalculocomipi='T'", "",
         "FARMACIA", "", "3", "60.00", "10.80"},
        {"an activity out of the list takes the document's", "nfebasecalculocomipi='T'", "", "PADARIA", "",
         "3", "20.00", "3.60"},
        {"the header's typed figures win", "", "ValorBCIcms=25,ValorIcms=4.5", "", "", "3", "25.00", "4.50"},
        {"a typed 0 on the header leaves the computed", "", "ValorBCIcms=0,ValorIcms=0", "", "", "3", "20.00",
         "3.60"},
        // Not marked as typed, the header holds the computation's own sums: they never bring back
        // an ICMS the company leaves out.
        {"the header's computed figures are not typed", "nfedestacaricmsnormal='T'", "useraltbasereg=''", "",
         "", "3", "0.00", "0.00"},
        // Its CSOSN 202 items' ST stands in place of any own ICMS.
        {"a Simples Nacional company with CSOSN 202 items", "empresasimplesnacional='T'", "", "",
         "sittrib='0202',IcmsSubstituicao=18,mva=0.4", "1", "0.00", "0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EmissaoNFe& e = carregarComDigitado();
        db->exec("update configgeral set atividadenfeipibaseicms='FARMACIA,DROGARIA'");
        if (*c.empresa)
            db->exec(QString("update empresa set ") + c.empresa);
        if (*c.cabecalho)
            db->exec(QString("update venda set ") + c.cabecalho);
        if (*c.itens)
            db->exec(QString("update vendadet set ") + c.itens);
        e.Documento.Partes.AtividadeDestinatario = c.atividade;
        e.Documento.Partes.Crt = c.crt;
        ASSERT_TRUE(montar(e));
        EXPECT_EQ(dois(nota.Total.ICMSTot.vBC), c.vBC);
        EXPECT_EQ(dois(nota.Total.ICMSTot.vICMS), c.vICMS);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("update empresa set "
                 "nfedestacaricmsnormal='F',nfebasecalculocomipi='F',empresasimplesnacional='F'");
    }
}

// A surcharge with cents, where the company puts it into the base, counts as itself in the
// document's computation the note takes: handed over in its C form, 2,50 was read as 250.
TEST_F(TotaisNfeTest, SurchargeWithCentsInTheBaseCountsAsItself)
{
    EmissaoNFe& e = carregar(VendaA);
    db->exec("update empresa set NfeBaseCalculoComAcrescimo='T'");
    e.Documento.AcrescimoTotal = "2,50";
    ASSERT_TRUE(montar(e));
    // Two items of 10,00 at 18 %: each base takes its share of the surcharge (1,25), so the bases
    // hold it once (22,50); 2,025 of ICMS each, cut to 2,02 by the shop's method as the rows hold
    // it: the note's ICMS is their sum as written, never the 4,05 of the plain sum the authority
    // would refuse.
    EXPECT_EQ(dois(nota.Total.ICMSTot.vBC), "22.50");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vICMS), "4.04");
    // The items' own bases take the same shares: the note's base is their sum; and their other
    // expenses carry it, as the note's do.
    ASSERT_EQ(nota.Det.Count(), 2u);
    for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
        EXPECT_EQ(dois(nota.Det[i].Imposto.ICMS.vBC), "11.25") << "item " << i;
        EXPECT_EQ(dois(nota.Det[i].Prod.vOutro), "1.25") << "item " << i;
    }
    EXPECT_EQ(dois(nota.Total.ICMSTot.vOutro), "2.50");
}

// Three items of 10,00 at 18 %, sent: every total of the note the authority receives is the sum
// of its items as written there (two places each), and the note stands against the schema.
TEST_F(TotaisNfeTest, TotaisEnviadosSaoASomaDosItensComoEscritos)
{
    struct Caso
    {
        const char* nome;
        const char* mudancas;  // to the header and the company ("" none)
        const char* frete;     // typed on the form ("" none)
        const char* acrescimo; // typed on the form ("" none)
        const char *vICMS, *vFrete, *vOutro;
        const char* fretes; // each item's freight as written
        const char* outros; // each item's other expenses as written
        const char* descontos = "0.00 0.00 0.00"; // each item's discount as written
    };
    const Caso casos[] = {
        // Bases of 10,25: 1,845 of ICMS each, cut to 1,84 by the shop's method; the plain sum,
        // 5,535, would be 5,54.
        {"a surcharge in the base with half cents of ICMS",
         "update empresa set NfeBaseCalculoComAcrescimo='T'", "", "0,75", "5.52", "0.00", "0.75",
         "0.00 0.00 0.00", "0.25 0.25 0.25"},
        {"a typed freight split to the cent, the last item taking the rest", "", "10,00", "", "5.40", "10.00",
         "0.00", "3.33 3.33 3.34", "0.00 0.00 0.00"},
        // Bases of 13,33, 13,33 and 13,34: 2,3994, 2,3994 and 2,4012 of ICMS, cut to 2,39, 2,39
        // and 2,40.
        {"the sale's freight in the base, carried by the items",
         "update empresa set nfebasecalculocomfrete='T'; update venda set frete=10", "", "", "7.18", "10.00",
         "0.00", "3.33 3.33 3.34", "0.00 0.00 0.00"},
        {"the header's discount carried by the items' discounts", "update venda set descontototal=1", "",
         "", "5.40", "0.00", "0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.33 0.33 0.34"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("delete from danfe");
        db->exec("update empresa set NfeBaseCalculoComAcrescimo='F',nfebasecalculocomfrete='F'");
        EmissaoNFe& e = carregar(VendaA, 3);
        if (*c.mudancas)
            for (const QString& sql : QString(c.mudancas).split(';'))
                db->exec(sql);
        e.Documento.AcrescimoTotal = c.acrescimo;
        if (*c.frete) {
            e.Documento.FreteValor = c.frete;
            e.Documento.FreteSomenteLeitura = false;
        }
        const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
        ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
        const QStringList enviadas = notasEnviadas();
        ASSERT_FALSE(enviadas.isEmpty());
        const std::string xml = ("<NFe" + enviadas.last() + "</NFe>").toStdString();
        EXPECT_EQ(esquema::Validar(xml, esquema::Pacote::ReformaTributaria), "");
        nfe::TNFe lida;
        nfe::TNFeXmlReader leitor(lida);
        leitor.Arquivo = xml;
        ASSERT_TRUE(leitor.LerXml());
        ASSERT_EQ(lida.Det.Count(), 3u);
        ConferirTotaisComoItensEscritos(lida);
        EXPECT_EQ(dois(lida.Total.ICMSTot.vICMS), c.vICMS);
        EXPECT_EQ(dois(lida.Total.ICMSTot.vFrete), c.vFrete);
        EXPECT_EQ(dois(lida.Total.ICMSTot.vOutro), c.vOutro);
        QStringList fretes, outros, descontos;
        for (std::size_t i = 0; i < lida.Det.Count(); ++i) {
            fretes << QString::fromStdString(dois(lida.Det[i].Prod.vFrete));
            outros << QString::fromStdString(dois(lida.Det[i].Prod.vOutro));
            descontos << QString::fromStdString(dois(lida.Det[i].Prod.vDesc));
        }
        EXPECT_EQ(fretes.join(' ').toStdString(), c.fretes);
        EXPECT_EQ(outros.join(' ').toStdString(), c.outros);
        EXPECT_EQ(descontos.join(' ').toStdString(), c.descontos);
    }
}

// The company's switches and the list of activities whose base carries the IPI are read for each
// note: one issue built again after each change takes it (the recipient, with a CPF, keeps the
// items' sums only while its activity is listed), and a company without its row builds with its
// switches off.
TEST_F(TotaisNfeTest, OpcoesDaEmpresaEAtividadesLidasEmCadaNota)
{
    EmissaoNFe& e = carregarComDigitado();
    e.Documento.Partes.AtividadeDestinatario = "FARMACIA";
    const struct
    {
        const char* nome;
        const char* mudanca;
        const char *vBC, *vICMS;
    } passos[] = {
        {"the activity out of the list", "update configgeral set atividadenfeipibaseicms='PADARIA'", "20.00",
         "3.60"},
        {"the activity in the list", "update configgeral set atividadenfeipibaseicms='FARMACIA,DROGARIA'",
         "60.00", "10.80"},
        {"the company leaves its own ICMS out", "update empresa set nfedestacaricmsnormal='T'", "0.00",
         "0.00"},
        {"the company's row renamed away", "update empresa set descricao='OUTRA'", "60.00", "10.80"},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.nome);
        db->exec(p.mudanca);
        ASSERT_TRUE(montar(e));
        EXPECT_EQ(dois(nota.Total.ICMSTot.vBC), p.vBC);
        EXPECT_EQ(dois(nota.Total.ICMSTot.vICMS), p.vICMS);
    }
}

TEST_F(TotaisNfeTest, CompraSomaOsItensEAcrescimosNasOutrasDespesas)
{
    const QString compra = QStringLiteral("CP-00000001/a0");
    EmissaoNFe& e = carregarComDigitado(compra);
    db->exec("update vendadet set natureza='1102',vlacrescimo=1.5");
    e.Documento.Cfop = "1102";
    ASSERT_TRUE(montar(e));
    const nfe::TICMSTot& t = nota.Total.ICMSTot;
    // A purchase never takes the document computation's ICMS.
    EXPECT_EQ(dois(t.vBC), "60.00");
    EXPECT_EQ(dois(t.vICMS), "10.80");
    EXPECT_EQ(dois(t.vOutro), "3.00");
    // Its value holds the items' surcharges its other expenses hold.
    EXPECT_EQ(dois(t.vNF), "23.00");

    // An import: its value and taxes in the other expenses, over the items' surcharges, the note's
    // value the layout's sum.
    e.Documento.Importacao = "5,00";
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(dois(nota.Total.ICMSTot.vOutro), "8.00");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vNF), dois(nota.Total.ICMSTot.vProd + nfe::Decimal("8")));
}

TEST_F(TotaisNfeTest, ServicosNaDataDoMovimento)
{
    EmissaoNFe& e = carregar(VendaA);
    db->exec("update estoque set codigoservico='1401' where codigo='3001'");
    db->exec("update vendadet set iss=5 where codigo='3001'");
    db->exec("update venda set data='2026-03-15'");
    e.DataEmissao = "10/05/2026 09:30:00";
    ASSERT_TRUE(montar(e));
    const nfe::TISSQNtot& iss = nota.Total.ISSQNtot;
    EXPECT_EQ(dois(iss.vServ), "10.00");
    EXPECT_EQ(iss.dCompet.ano, 2026);
    EXPECT_EQ(iss.dCompet.mes, 3);
    EXPECT_EQ(iss.dCompet.dia, 15);
    EXPECT_EQ(nota.Ide.dEmi.mes, 5);
}

// The services' totals sum their items' own ISSQN figures, each deduction, discount and the
// retention apart; the withheld income tax's base is the services of the products subject to it.
TEST_F(TotaisNfeTest, ServicosSomamAsDeducoesERetencoesDosItensEABaseDoIrrf)
{
    EmissaoNFe& e = carregar(VendaA);
    db->exec("update estoque set codigoservico='14.01'");
    db->exec("update vendadet set iss=5,vissqn=0.5,vdeducao=1,voutro=0.4,vdescincond=0.3,vdesccond=0.2,"
             "vissret=0.1 where codigo='3001'");
    db->exec("update vendadet set iss=2,vissqn=0.2,vdeducao=0.5,voutro=0.1,vdescincond=0.05,vdesccond=0.02,"
             "vissret=0.01 where codigo='3002'");
    const struct
    {
        const char* irrf; // the products subject to the withheld income tax
        const char* vBCIRRF;
    } casos[] = {{"'3001'", "10.00"}, {"'3001','3002'", "20.00"}, {"''", "0.00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.irrf);
        db->exec(QString("update estoque set irrf=if(codigo in (%1),1.5,0)").arg(c.irrf));
        ASSERT_TRUE(montar(e));
        const nfe::TISSQNtot& iss = nota.Total.ISSQNtot;
        EXPECT_EQ(dois(iss.vServ), "20.00");
        EXPECT_EQ(dois(iss.vBC), "20.00");
        EXPECT_EQ(dois(iss.vISS), "0.70");
        EXPECT_EQ(dois(iss.vDeducao), "1.50");
        EXPECT_EQ(dois(iss.vOutro), "0.50");
        EXPECT_EQ(dois(iss.vDescIncond), "0.35");
        EXPECT_EQ(dois(iss.vDescCond), "0.22");
        EXPECT_EQ(dois(iss.vISSRet), "0.11");
        EXPECT_EQ(dois(nota.Total.retTrib.vBCIRRF), c.vBCIRRF);
    }
}

TEST_F(TotaisNfeTest, ComplementarLevaOsValoresDigitadosEValidaNoEsquema)
{
    EmissaoNFe& e = carregar(VendaA);
    e.Finalidade = FinalidadeNFe::Complementar;
    e.Complemento = {.BaseIcms = 100,
                     .ValorIcms = 18,
                     .BaseIcmsSt = 40,
                     .ValorIcmsSt = 7.2,
                     .ValorIpi = 4,
                     .TotalNota = 120,
                     .Frete = 3};
    e.Documento.AcrescimoTotal = "2,00";
    db->exec("update vendadet set vldesconto=1 where codigo='3001'");
    ASSERT_TRUE(montar(e));
    const nfe::TICMSTot& t = nota.Total.ICMSTot;
    EXPECT_EQ(dois(nota.Det[0].Imposto.ICMS.vICMS), "18.00");
    EXPECT_EQ(dois(nota.Det[0].Imposto.ICMS.vICMSST), "7.20");
    EXPECT_EQ(dois(t.vBC), "100.00");
    EXPECT_EQ(dois(t.vICMS), "18.00");
    EXPECT_EQ(dois(t.vBCST), "40.00");
    EXPECT_EQ(dois(t.vST), "7.20");
    EXPECT_EQ(dois(t.vProd), "120.00");
    EXPECT_EQ(dois(t.vIPI), "4.00");
    EXPECT_EQ(dois(t.vFrete), "3.00");
    EXPECT_TRUE(t.vDesc.zero());
    EXPECT_EQ(dois(t.vOutro), "2.00");
    // The header's total while it has one, else the layout's sum.
    EXPECT_EQ(dois(t.vNF), "20.00");
    db->exec("update venda set total=0");
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(dois(nota.Total.ICMSTot.vNF), "136.20"); // 120 + 7,20 + 3 + 2 + 4

    // Sent, the complementary note is one the schema accepts.
    db->exec("update venda set total=20");
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    const QStringList enviadas = notasEnviadas();
    ASSERT_EQ(enviadas.size(), 1);
    const QString xml = "<NFe" + enviadas[0] + "</NFe>";
    EXPECT_TRUE(xml.contains("<finNFe>2</finNFe>"));
    EXPECT_TRUE(xml.contains("<vProd>120.00</vProd>"));
    EXPECT_EQ(esquema::Validar(xml.toStdString(), esquema::Pacote::ReformaTributaria), "");
}

// The document tax computation of the NF-e runs over the items its build read, not a reading of
// its own: every item's and the header's figures it writes are those of the computation reading
// them itself, over items of every kind it weighs (substitution with its margin, a reduced base, a
// fixed base of the product, freight and IPI in the base, an item without its product, a kind "X"
// item the computation leaves out, a removed item).
TEST_F(TotaisNfeTest, CalculoDoDocumentoSobreOsItensDaMontagemIgualAoDaSuaLeitura)
{
    EmissaoNFe& e = carregar(VendaA, 6);
    db->exec("update empresa set nfebasecalculocomfrete='T',nfebasecalculocomipi='T'");
    db->exec("update venda set frete=3.5,useraltbasereg=''");
    db->exec("update vendadet set sittrib='010',IcmsSubstituicao=18,mva=0.35,vlipi=1.25 where codigo='3002'");
    db->exec("update vendadet set reducaobase=33.33,valorfrete=0.7 where codigo='3003'");
    db->exec("update estoque set BaseCalculoIcmsFixa=7.77 where codigo='3004'");
    db->exec("update vendadet set codigo='9999' where codigo='3005'");
    db->exec("update vendadet set tipo='x' where codigo='3006'");
    db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde,PrecoVenda,total,sittrib,icms,tipo) "
             "values ('LOJA','" +
             VendaA + "','3001','Retirado',1,5,5,'000',18,'R')");
    const QString figuras =
        "select recno,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST from vendadet union all "
        "select 0,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST from venda order by 1";
    const auto lerFiguras = [&] {
        QStringList linhas;
        const ResultSet r = QvDbGlobal().Rede.query(figuras);
        for (const auto& linha : r.rows) {
            QStringList celulas;
            for (const auto& c : linha)
                celulas << c.value_or("null");
            linhas << celulas.join('|');
        }
        return linhas;
    };
    const QString apagar =
        "update vendadet set ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null";
    db->exec(apagar);
    ASSERT_TRUE(montar(e));
    const QStringList pelaMontagem = lerFiguras();
    db->exec(apagar);
    db->exec("update venda set ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null");
    const TotaisImpostos lidos = CalcularImpostosNotaFiscal("vendadet", "JOAO", "LOJA", VendaA, "0", "0", {});
    EXPECT_EQ(lerFiguras(), pelaMontagem);
    // The figures differ from item to item: the cases above were all weighed.
    EXPECT_GT(lidos.TotalBaseIcmsSt, 0);
    EXPECT_GT(lidos.TotalBaseIcms, 0);
}

// An import entry by the alternative computation: each item's share of the header's freight is its
// part of the items' total, which counts every item of the entry but the removed ones.
TEST_F(TotaisNfeTest, ImportacaoAlternativaRepartePeloTotalDosItens)
{
    const QString compra = QStringLiteral("CP-00000009/a0");
    EmissaoNFe& e = carregar(compra);
    e.Documento.Partes.PaisDestinatario = "Paraguai";
    e.Documento.Importacao = "0,00";
    db->exec("update empresa set nfecalcimportacaoalternativo='T'");
    db->exec("update venda set frete=20");
    db->exec("update vendadet set tipo='2',total=30 where codigo='3001'");
    db->exec("update vendadet set tipo='2',total=10 where codigo='3002'");
    // A removed item is no part of the note, nor of its total.
    db->exec(
        "insert into vendadet (empresa,numero,codigo,descricao,qtde,unidade,PrecoVenda,total,sittrib,icms,"
        "natureza,tipo) values ('LOJA','" +
        compra + "','3001','Dipirona',1,'UN',1000,1000,'000',18,'5102','R')");
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.Det.Count(), 2u);
    // (30 + 15 of the freight) / 82 * 100 and (10 + 5) / 82 * 100.
    EXPECT_EQ(dois(nota.Det[0].Imposto.ICMS.vBC), "54.88");
    EXPECT_EQ(dois(nota.Det[1].Imposto.ICMS.vBC), "18.29");
}

// A purchase abroad by the alternative import computation is worth its header's total whatever its
// import value: the purchase's own sum of the import gives way to it.
TEST_F(TotaisNfeTest, ImportacaoAlternativaDeUmaCompraValeOTotalDoCabecalho)
{
    const QString compra = QStringLiteral("CP-00000009/a0");
    EmissaoNFe& e = carregar(compra);
    e.Documento.Partes.PaisDestinatario = "Paraguai";
    db->exec("update empresa set nfecalcimportacaoalternativo='T'");
    db->exec("update venda set total=123.45");
    db->exec("update vendadet set tipo='2'");
    const struct
    {
        const char *importacao, *acrescimo, *vOutro;
    } casos[] = {{"0,00", "0,00", "0.00"}, {"5,00", "0,00", "5.00"}, {"5,00", "1,50", "6.50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.importacao + std::string(" ") + c.acrescimo);
        e.Documento.Importacao = c.importacao;
        e.Documento.AcrescimoTotal = c.acrescimo;
        ASSERT_TRUE(montar(e));
        const nfe::TICMSTot& t = nota.Total.ICMSTot;
        EXPECT_EQ(dois(t.vNF), "123.45");
        EXPECT_EQ(dois(t.vOutro), dois(nfe::Decimal(c.vOutro) + t.vPIS + t.vCOFINS + t.vII));
    }
}

// With ICMS-ST and IPI on a sale and the retained ICMS not computed, the user is warned in red that
// the authority will refuse the ST base; only the ST of Regime Normal items whose code has
// substitution counts (an ST rate left on a CST 00 item is none).
TEST_F(TotaisNfeTest, AvisoDeStComIpiSemIcmsRetido)
{
    const struct
    {
        const char* sittrib;
        bool aviso;
    } casos[] = {{"010", true}, {"000", false}};
    const QString aviso = NomeUsuario +
                          ", utilizando ICMS-ST, IPI e não marcada a opção (Calcular ICMS Retido) o "
                          "retorno da secretaria será: Total da BC ICMS-ST difere do somatório.";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sittrib);
        EmissaoNFe& e = carregar(VendaA);
        db->exec("update empresa set CalcularIcmsRetido='F'");
        db->exec(QString("update vendadet set sittrib='%1',IcmsSubstituicao=18,mva=0.4,ipi=10,vlipi=1")
                     .arg(c.sittrib));
        mensagens->shown.clear();
        ASSERT_TRUE(montar(e));
        bool visto = false;
        for (const auto& m : mensagens->shown)
            if (m.text == aviso) {
                visto = true;
                EXPECT_EQ(m.colour, Vermelho);
            }
        EXPECT_EQ(visto, c.aviso);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
    }
}

// A service order's NF-e takes the freight of its own header (`os`), as the sale's takes the sale's:
// with the freight in the base, each item carries its share and the note's freight is their sum.
TEST_F(TotaisNfeTest, OrdemDeServicoLevaOFreteDoProprioCabecalho)
{
    const QString os = QStringLiteral("OS-00000001/a0");
    EmissaoNFe& e = carregar(VendaA, 3);
    db->exec("update empresa set nfebasecalculocomfrete='T'");
    const QString itens = "empresa,codigo,descricao,detalhada,qtde,unidade,PrecoVenda,total,vldesconto,"
                          "vlacrescimo,sittrib,icms,natureza,piscst,cofcst,tipo";
    db->exec("insert into osdet (numero," + itens + ") select '" + os + "'," + itens + " from vendadet");
    db->exec("insert into os (empresa,numero,cliente,natureza,modelo,serie,tipo,data,maquina,total,frete) "
             "select empresa,'" +
             os + "',cliente,natureza,modelo,serie,tipo,data,maquina,total,10 from venda");
    db->exec("delete from venda");
    db->exec("delete from vendadet");
    db->exec("update recpag set Documento='" + os + "'");
    e.Documento.Tabela = "os";
    e.Documento.Numero = os;
    e.Documento.Recno = value("select recno from os").toInt();
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.Det.Count(), 3u);
    QStringList fretes, bases;
    for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
        fretes << QString::fromStdString(dois(nota.Det[i].Prod.vFrete));
        bases << QString::fromStdString(dois(nota.Det[i].Imposto.ICMS.vBC));
    }
    EXPECT_EQ(fretes.join(' ').toStdString(), "3.33 3.33 3.34");
    EXPECT_EQ(bases.join(' ').toStdString(), "13.33 13.33 13.34");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vFrete), "10.00");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vBC), "40.00");
    db->exec("update empresa set nfebasecalculocomfrete='F'");
}

// The note's value is what its own totals add up to, as the authority adds them: a header total
// apart from its items (a cent off, a discount, a surcharge or an IPI it leaves out) is never the
// value of a note the authority would refuse.
TEST_F(TotaisNfeTest, ValorDaNotaESomaDasSuasParcelas)
{
    const struct
    {
        const char* nome;
        const char* mudanca;   // to the header and the items
        const char* frete;     // typed on the form ("" none)
        const char* acrescimo; // typed on the form ("" none)
        const char* vNF;
    } casos[] = {
        {"a header total a cent above its items", "update venda set total=20.01", "", "", "20.00"},
        {"the header's discount carried by the items", "update venda set descontototal=1", "", "", "19.00"},
        {"a typed freight", "", "15,00", "", "35.00"},
        {"a typed surcharge", "", "", "2,50", "22.50"},
        {"the items' IPI", "update vendadet set ipi=10,vlipi=1,ipicst='50'", "", "", "22.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        EmissaoNFe& e = carregar(VendaA);
        if (*c.mudanca)
            db->exec(c.mudanca);
        e.Documento.AcrescimoTotal = c.acrescimo;
        if (*c.frete) {
            e.Documento.FreteValor = c.frete;
            e.Documento.FreteSomenteLeitura = false;
        }
        ASSERT_TRUE(montar(e));
        const nfe::TICMSTot& t = nota.Total.ICMSTot;
        EXPECT_EQ(dois(t.vNF), c.vNF);
        EXPECT_EQ(dois(t.vNF), dois(t.vProd - t.vDesc + t.vST + t.vFrete + t.vSeg + t.vOutro + t.vII + t.vIPI));
    }
}

// An import's other expenses are carried by its items, each with its PIS, COFINS and import tax and
// its share of the import's value by its value: the note's are their sum, never apart from them.
TEST_F(TotaisNfeTest, OutrasDespesasDaImportacaoNosItens)
{
    const struct
    {
        const char* nome;
        const char* pais;    // the supplier's country
        const char* mudanca; // to the items
        const char* outros;  // each item's other expenses
        const char* vOutro;
    } casos[] = {
        {"the import's value shared by the items' value", "",
         "update vendadet set PrecoVenda=15,total=30 where codigo='3001'", "3.75 1.25", "5.00"},
        {"over the items' surcharges", "", "update vendadet set vlacrescimo=1.5", "4.00 4.00", "8.00"},
        {"with the items' PIS and COFINS", "",
         "update vendadet set tipodecalculopis='PERCENTUAL',pisvbc=10,pisppis=1.65,pisvpis=0.17,"
         "tipodecalculocofins='PERCENTUAL',cofvbc=10,cofpcofins=7.6,cofvcofins=0.76",
         "3.43 3.43", "6.86"},
        {"a supplier abroad with its import tax", "Paraguai", "update vendadet set valorimportacao=2",
         "4.50 4.50", "9.00"},
    };
    const QString compra = QStringLiteral("CP-00000001/a0");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        EmissaoNFe& e = carregar(compra);
        db->exec("update vendadet set natureza='1102'");
        db->exec(c.mudanca);
        e.Documento.Cfop = "1102";
        e.Documento.Importacao = "5,00";
        e.Documento.Partes.PaisDestinatario = c.pais;
        ASSERT_TRUE(montar(e));
        ASSERT_EQ(nota.Det.Count(), 2u);
        QStringList outros;
        for (std::size_t i = 0; i < nota.Det.Count(); ++i)
            outros << QString::fromStdString(dois(nota.Det[i].Prod.vOutro));
        EXPECT_EQ(outros.join(' ').toStdString(), c.outros);
        EXPECT_EQ(dois(nota.Total.ICMSTot.vOutro), c.vOutro);
        ConferirTotaisComoItensEscritos(nota);
    }
}

// The movement's freight an alternative import takes as the note's is carried by its items, shared
// by their value: the note's freight is their sum.
TEST_F(TotaisNfeTest, FreteDaImportacaoAlternativaNosItens)
{
    const QString compra = QStringLiteral("CP-00000009/a0");
    EmissaoNFe& e = carregar(compra);
    e.Documento.Partes.PaisDestinatario = "Paraguai";
    e.Documento.Importacao = "0,00";
    db->exec("update empresa set nfecalcimportacaoalternativo='T'");
    db->exec("update venda set frete=20.01");
    db->exec("update vendadet set tipo='2'");
    db->exec("update vendadet set PrecoVenda=15,total=30 where codigo='3001'");
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.Det.Count(), 2u);
    EXPECT_EQ(dois(nota.Det[0].Prod.vFrete), "15.00");
    EXPECT_EQ(dois(nota.Det[1].Prod.vFrete), "5.01");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vFrete), "20.01");
    db->exec("update empresa set nfecalcimportacaoalternativo='F'");
}
