#include "nfce_fixture.h"

#include "core/documents/impostos_movimento.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/nfce/issuing/tributacao_nfce.h"

TEST(CstNfce, LeiturasDoCodigoDeSituacao)
{
    struct Caso
    {
        const char* codigo;
        bool substituicao, cobradoAntes, somaTotal;
    } casos[] = {
        {"0102", false, false, false}, {"0900", true, false, true}, {"0500", false, true, false},
        {"060", false, true, false},   {"010", true, false, true},  {"000", false, false, true},
        {"020", false, false, true},   {"030", true, false, false}, {"0201", true, false, false},
        {"190", true, false, true},    {"041", false, false, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CstComSubstituicaoTributaria(c.codigo), c.substituicao) << c.codigo;
        EXPECT_EQ(CstIcmsCobradoAnteriormente(c.codigo), c.cobradoAntes) << c.codigo;
        EXPECT_EQ(CstSomaIcmsTotal(c.codigo), c.somaTotal) << c.codigo;
    }
    for (const char* nada : {"", "6", "0sn", " 0 "})
        EXPECT_FALSE(CstIcmsCobradoAnteriormente(nada)) << nada;
    // Codes outside the situations that add their ICMS never reach the totals.
    for (const char* fora : {"", "6", "SN", "0sn", "002", "015", "053", "061", "091", "045", "080"})
        EXPECT_FALSE(CstSomaIcmsTotal(fora)) << fora;
}

TEST_F(NfceTest, TributacaoDosItensVemDoCadastro)
{
    GravacaoPaginaFiscal g;
    g.pagina = {"1", "0", "0", "", ""};
    g.crt = "1";
    g.ncmPadraoVenda = "21069090";
    ASSERT_EQ(GravarPaginaConfigFiscal(idLoja, ModeloConfigFiscal::NFCe, g, "01/01/2026 00:00:00"), "");
    db->exec("insert into estoque (empresa,codigo,icms,tributaria,tributariaconsumidor,reducaobase,"
             "ClassificacaoFiscal,ncm,tipoproduto) values "
             "('LOJA','P1',18,'000','0102',0,'CF1','1234567','PRODUTO')," // consumer code, short NCM
             "('LOJA','P2',12,'060','',10,'CF2','12345678','produto'),"   // tax table for the company
             "('LOJA','P3',7,'','',0,'','','servico'),"                   // no code at all
             "('LOJA','P4',17,'020','',0,'','99','Servico')");            // not a product: NCM kept
    db->exec(
        "insert into tributo (empresa,codigo,icms,reducao) values ('LOJA','060',4,33),('OUTRA','060',9,1),"
        "('OUTRA','0102',2.5,0)");
    db->exec("insert into vendadet (empresa,numero,codigo,icms,sittrib,ClassificacaoFiscal,ReducaoBase,tipo) "
             "values "
             "('LOJA','VN1','P1',0,'','',0,''),('LOJA','VN1','P2',12,'060','JA',0,''),"
             "('LOJA','VN1','P3',0,'9','',0,''),('LOJA','VN1','SEM',1,'X','',0,''),('LOJA','VN2','P1',0,'',''"
             ",0,'')");
    AtualizarTributacaoItensVenda("LOJA", "VN1");
    EXPECT_EQ(value("select group_concat(concat_ws('|',codigo,cast(icms as "
                    "double),sittrib,ClassificacaoFiscal,cast(ReducaoBase as double)) "
                    "order by codigo) from vendadet where numero='VN1'"),
              "P1|2.5|0102|CF1|0,P2|4|060|JA|33,P3|7|||0,SEM|1|X||0");
    EXPECT_EQ(value("select group_concat(concat(codigo,'=',ncm) order by codigo) from estoque"),
              "P1=21069090,P2=12345678,P3=,P4=99")
        << "an NCM not 8 long takes the default, for products only";
    EXPECT_EQ(value("select sittrib from vendadet where numero='VN2'"), "") << "another sale is left";
}

// The items, their products, the tax code rows and the sale's discount come in one reading: a
// product with two rows of the company takes its first, a sale with a total discount still has it
// spread before its items are refreshed, and a second refresh reads the registry as it is then.
TEST_F(NfceTest, TributacaoLidaDeUmaVezComOsProdutosEODesconto)
{
    db->exec("insert into estoque (empresa,codigo,icms,tributaria,reducaobase,tipoproduto) values "
             "('LOJA','D1',12,'Z9',0,'servico'),('LOJA','D1',25,'Z9',5,'servico'),"
             "('LOJA','D2',7,'Z8',0,'servico')");
    db->exec("insert into tributo (empresa,codigo,icms,reducao) values ('OUTRA','Z8',3,0),('OUTRA2','Z8',9,1)");
    db->exec("insert into venda (empresa,numero,total,descontototal,acrescimototal) values "
             "('LOJA','VN-D1',90,10,0)");
    db->exec("insert into vendadet (empresa,numero,codigo,icms,sittrib,ReducaoBase,tipo,total) values "
             "('LOJA','VN-D1','D1',0,'',0,'',60),('LOJA','VN-D1','D2',0,'',0,'',40)");
    EXPECT_TRUE(AtualizarTributacaoItensVenda("LOJA", "VN-D1"));
    EXPECT_EQ(
        value("select group_concat(concat_ws('|',codigo,cast(icms as double),sittrib,cast(ReducaoBase as "
              "double),cast(total as double),cast(vldesconto as double)) order by codigo) from vendadet"),
        "D1|12|Z9|0|54|6,D2|3|Z8|0|36|4");
    EXPECT_EQ(value("select coalesce(descontototal,'vazio') from venda where numero='VN-D1'"), "vazio");

    // Nothing left to spread nor to refresh: nothing written.
    EXPECT_FALSE(AtualizarTributacaoItensVenda("LOJA", "VN-D1"));
    // The company's own row of the code, added after the first refresh, is taken by the next.
    db->exec("insert into tributo (empresa,codigo,icms,reducao) values ('LOJA','Z8',4.5,10)");
    EXPECT_TRUE(AtualizarTributacaoItensVenda("LOJA", "VN-D1"));
    EXPECT_EQ(value("select concat_ws('|',cast(icms as double),cast(ReducaoBase as double)) from vendadet "
                    "where codigo='D2'"),
              "4.5|10");
}

// Figures the registry and the item leave empty alike are the same figure, nothing to write; an
// empty one of the item against a figure of the product takes the product's.
TEST_F(NfceTest, TributacaoComFigurasVaziasDosDoisLados)
{
    db->exec("insert into estoque (empresa,codigo,icms,tributaria,reducaobase,tipoproduto) values "
             "('LOJA','E1',null,'000',null,'servico'),('LOJA','E2',null,'000',5,'servico')");
    db->exec("insert into venda (empresa,numero,total,descontototal,acrescimototal) values "
             "('LOJA','VN-E1',10,0,0),('LOJA','VN-E2',10,0,0)");
    db->exec("insert into vendadet (empresa,numero,codigo,icms,sittrib,ReducaoBase,tipo,total) values "
             "('LOJA','VN-E1','E1',null,'000',null,'',10),('LOJA','VN-E2','E2',null,'000',null,'',10)");
    EXPECT_FALSE(AtualizarTributacaoItensVenda("LOJA", "VN-E1"));
    EXPECT_EQ(value("select concat_ws('|',coalesce(icms,'nulo'),coalesce(ReducaoBase,'nulo')) from vendadet "
                    "where numero='VN-E1'"),
              "nulo|nulo");
    EXPECT_TRUE(AtualizarTributacaoItensVenda("LOJA", "VN-E2"));
    EXPECT_EQ(value("select concat_ws('|',coalesce(icms,'nulo'),cast(ReducaoBase as double)) from vendadet "
                    "where numero='VN-E2'"),
              "nulo|5");
}
