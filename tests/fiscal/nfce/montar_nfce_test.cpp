#include "nfce_fixture.h"

#include "fiscal/nfce/documento_nfce.h"
#include "fiscal/nfce/montar_nfce.h"
#include "fiscal/nfe/model/nfe.h"

namespace {

class MontarNfceTest : public NfceTest
{
protected:
    void SetUp() override
    {
        NfceTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"dadosnfa0", "cfblob", "seriecp"});
        for (const char* t : {"dadosnfa0", "cfblob", "seriecp"})
            db->exec(QString("delete from ") + t);
        CodigoMaquina = "a0";
        pastaComBancoDaMaquina();
        db->exec("update empresa set cnpj='11.222.333/0001-81',RazaoSocial='Farmácia Ação',InscricaoEstadual="
                 "'12.345.678',serienotafiscal='2',SpedContadorCpf='529.982.247-25',CodigoCnae='4771701'");
        db->exec("insert into natureza (codigo,descricao) values ('5102','Venda de mercadoria')");
        db->exec("insert into cliente (fantasia,nome,cpf,uf) values ('JOAO','Joao da "
                 "Silva','111.444.777-35','BA')");
        db->exec("insert into estoque (empresa,codigo,ncm,CEST) values ('LOJA','P1','30049099','1300100'),"
                 "('LOJA','P2','3004',null)");
        db->exec("insert into cfblob (nome,status) values ('nfceenviarcodfornecedor','T')");
        db->exec("insert into venda (empresa,numero,cliente,natureza,nf,cNF,modelo) values "
                 "('LOJA','VN1','JOAO','5102','000042','1234','65')");
    }
    void TearDown() override
    {
        CodigoMaquina.clear();
        NfceTest::TearDown();
    }
    void item(const QString& codigo, const QString& fornecedor, const QString& extra = {})
    {
        db->exec(
            "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,qtde,unidade,"
            "PrecoVenda,total,vldesconto,vlacrescimo,sittrib,tipo) values ('LOJA','VN1','" +
            codigo + "','" + fornecedor + "','Dipirona','Dipirona 500mg',2,'UN',5,9,1,0,'0102','')");
        if (!extra.isEmpty())
            db->exec("update vendadet set " + extra + " where codigo='" + codigo + "'");
    }
    bool montar(nfe::TNFe& nota)
    {
        DocumentoNFCe doc;
        EXPECT_EQ(MostrarDocumentoNFCe(doc, "LOJA", "VN1", "JOAO", "codigo", {}, "Vendas"),
                  CargaNFCe::Carregada);
        return MontarNFCe(doc, nota, false);
    }
};

} // namespace

TEST_F(MontarNfceTest, IdentificacaoPartesEItens)
{
    item("P1", "7891234567895");
    nfe::TNFe nota;
    ASSERT_TRUE(montar(nota));
    EXPECT_EQ(nota.Ide.mod, 65);
    EXPECT_EQ(nota.Ide.nNF, 42);
    EXPECT_EQ(nota.Ide.cNF, 1234);
    EXPECT_EQ(nota.Ide.serie, 2);
    EXPECT_EQ(nota.Ide.natOp, "Venda de mercadoria");
    EXPECT_EQ(nota.Ide.tpNF, tnSaida);
    EXPECT_EQ(nota.Ide.tpImp, tiNFCe);
    EXPECT_EQ(nota.Transp.modFrete, nfe::mfSemFrete);
    EXPECT_EQ(nota.Emit.CNPJCPF, "11222333000181");
    EXPECT_EQ(nota.Emit.IE, "12345678");
    EXPECT_EQ(nota.Emit.CNAE, "4771701");
    EXPECT_EQ(nota.Emit.CRT, nfe::crtRegimeNormal) << "no CRT text";
    EXPECT_EQ(nota.Dest.CNPJCPF, "11144477735");
    EXPECT_EQ(nota.Dest.indIEDest, inNaoContribuinte);
    ASSERT_EQ(nota.autXML.Count(), 1u);
    EXPECT_EQ(nota.autXML[0].CNPJCPF, "52998224725");
    ASSERT_EQ(nota.Det.Count(), 1u);
    const nfe::TProd& prod = nota.Det[0].Prod;
    EXPECT_EQ(prod.nItem, 1);
    EXPECT_EQ(prod.cProd, "P1");
    EXPECT_EQ(prod.CFOP, "5102");
    EXPECT_EQ(prod.cEAN, "7891234567895");
    EXPECT_EQ(prod.NCM, "30049099");
    EXPECT_EQ(prod.CEST, "1300100");
    EXPECT_EQ(prod.vProd, nfe::Decimal("10")) << "the total before the item's discount";
    EXPECT_EQ(prod.vDesc, nfe::Decimal("1"));
    EXPECT_EQ(nota.Det[0].infAdProd, "Dipirona 500mg");
}

TEST_F(MontarNfceTest, CodigoDeBarrasDoFornecedor)
{
    struct Caso
    {
        const char* fornecedor;
        const char* cEAN;
    } casos[] = {
        {"1234567", "SEM GTIN"},
        {"12345678", "12345678"},
        {"1234-5678", "SEM GTIN"},
        {"", "SEM GTIN"},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        item("P1", c.fornecedor);
        nfe::TNFe nota;
        ASSERT_TRUE(montar(nota)) << c.fornecedor;
        EXPECT_EQ(nota.Det[0].Prod.cEAN, c.cEAN) << c.fornecedor;
    }
    // A supplier code that is a serial of the product is no GTIN.
    db->exec("insert into seriecp (codigobarra,codigo,empresa) values ('12345678','P1','LOJA')");
    nfe::TNFe nota;
    ASSERT_TRUE(montar(nota));
    EXPECT_EQ(nota.Det[0].Prod.cEAN, "SEM GTIN");
}

TEST_F(MontarNfceTest, RecusasDaMontagem)
{
    struct Caso
    {
        const char* codigo;
        const char* item;  // changes to the item
        const char* venda; // changes to the sale or company
        const char* recado;
    } casos[] = {
        {"P1", "sittrib=''", "", "ele está sem o código tributário!"},
        {"P1", "", "update venda set descontototal=2", "informado no item ou no total da nota"},
        {"P2", "", "", "ele está com o tamanho do código NCM diferente do permitido(2 ou 8)"},
        {"P1", "", "update empresa set SpedContadorCpf=''",
         "Deve ser identificado por CPF uma entidade que poderá realizar o download do XML!"},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        db->exec("update venda set descontototal=0");
        db->exec("update empresa set SpedContadorCpf='529.982.247-25'");
        item(c.codigo, "", c.item);
        if (*c.venda)
            db->exec(c.venda);
        nfe::TNFe nota;
        const int antes = mensagens->count();
        EXPECT_FALSE(montar(nota)) << c.recado;
        ASSERT_EQ(mensagens->count(), antes + 1) << c.recado;
        EXPECT_TRUE(mensagens->last().text.contains(c.recado)) << mensagens->last().text.toStdString();
    }
}
