#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/janelas_registradas.h"
#include "core/text/conversoes.h"
#include "documents/ui/estoque_saida.h"
#include "documents/etiquetas_movimento.h"
#include "schema/generico_db.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A sale of three items (one with grid quantities, one removed, one of a product not
// registered) and this machine's label list in its scratch database.
class EtiquetasDocumentoTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"gradedesc1", "gradedesc2"});
        db->exec("delete from grade");
        GenericoDbGlobal();
        LimparTabela(TabelaEtiquetasProdutos(), "tmp");
        Settings().set("Empresa", "Farmácia Zefra");
        db->exec("update estoque set estoqueextra1='X1',descricaoetiqueta='',precovenda=5 where codigo='P1'");
        db->exec("update estoque set descricaoetiqueta='ETQ P2',codigofornecedor='F2' where codigo='P2'");
        db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
                 "('LOJA','VN-00000001/a0','1','CONSUMIDOR',curdate())");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,codigofornecedor,descricao,qtde) values "
                 "('LOJA','VN-00000001/a0','1','P1','FAB1','PRODUTO P1',3),"
                 "('LOJA','VN-00000001/a0','1','P2','FAB2','PRODUTO P2',10),"
                 "('LOJA','VN-00000001/a0','R','P1','FAB1','PRODUTO P1',7),"
                 "('LOJA','VN-00000001/a0','1','P9','','SEM CADASTRO',1)");
        const QString itemGrade = value("select recno from vendadet where codigo='P2'");
        const QString p2 = value("select recno from estoque where codigo='P2'");
        db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M'),(3,'G')");
        db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'AZUL')");
        db->exec("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) values "
                 "(11," +
                 p2 + ",1,1,'GP'),(12," + p2 + ",2,1,''),(13," + p2 + ",3,1,'GG')");
        db->exec("insert into grademovimento (id_vendadet,id_grade,qtde) values (" + itemGrade + ",11,4),(" +
                 itemGrade + ",12,6),(" + itemGrade + ",13,0)");
    }
    QString lista()
    {
        return value(
            "select group_concat(concat_ws(':',codigo,codigofornecedor,descricao,ifnull(gradedesc1,''),"
            "cast(qtde as double),cast(precovenda as double),ifnull(extra1,''),ifnull(fantasia,'')) "
            "order by recno separator '|') from `" +
            db->name() + "tmp`." + TabelaEtiquetasProdutos());
    }
};

// A grid item gives one row per size and colour whose quantities sum above 0 (its own supplier
// code, or the item's; the product's label description, or the item's); an item without grid
// quantities one row with its quantity; a removed item or an unregistered product none.
TEST_F(EtiquetasDocumentoTest, ProductLabelRowsOfTheDocumentsItems)
{
    const int escritas =
        MontarEtiquetasProdutos(QvDbGlobal().Rede, QvDbGlobal().Tmp, TabelaEtiquetasProdutos(), "vendadet",
                                "LOJA", "VN-00000001/a0", "Farmácia Zefra");
    EXPECT_EQ(escritas, 3);
    EXPECT_EQ(lista(), QStringLiteral("P1:FAB1:PRODUTO P1::3:5:X1:|P2:FAB2:ETQ P2:M:6:7::Farmácia Zefra|"
                                      "P2:GP:ETQ P2:P:4:7::Farmácia Zefra"));
    // Made again, the list holds the same rows once.
    MontarEtiquetasProdutos(QvDbGlobal().Rede, QvDbGlobal().Tmp, TabelaEtiquetasProdutos(), "vendadet",
                            "LOJA", "VN-00000001/a0", "Farmácia Zefra");
    EXPECT_EQ(count("select count(*) from `" + db->name() + "tmp`." + TabelaEtiquetasProdutos()), 3);
}

// "Etiqueta" on the screen fills the list and opens the label screen registered under its class
// name; the print list's address labels hand the registered customers' labels, in the list's
// order and without a gap for an unregistered one, to the mailing labels.
TEST_F(EtiquetasDocumentoTest, LabelButtonsOfTheScreen)
{
    EstadoVariaveis().ListaDireitos << "vendaver"
                                    << "vendaretroativo"
                                    << "movimentooutrosver"
                                    << "movimentovendedorloginver";
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data) values "
        "('LOJA','VN-00000002/a0','1','MARIA',curdate()),('LOJA','VN-00000003/a0','1','JOSE',curdate())");
    db->exec(
        "insert into cliente (fantasia,nome,apelido,logradouro,endereco,numero,bairro,cidade,uf,cep) values "
        "('MARIA','Maria Souza','Mari','','Rua A','10','Centro','Salvador','BA','40000-000'),"
        "('JOSE','José Lima','Zé','Av.','Sete','200','Barra','Salvador','BA','40100-000')");
    db->exec("update cliente set enderecocob='Caixa Postal 9',bairrocob='Comércio',cidadecob='Salvador',"
             "ufcob='BA',cepcob='40015-970' where fantasia='JOSE'");
    int aberturas = 0;
    RegistrarJanela("TCodigoBarra", [&] { aberturas++; });
    QStringList recebidos;
    InstalarEtiquetasEnderecoMovimento([&](const QStringList& textos, QWidget*) {
        recebidos = textos;
        return true;
    });
    {
        TEstoqueSaida tela;
        ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"VN-00000001/a0"}, false));
        tela.findChild<QPushButton*>("BtEtiqueta")->click();
        EXPECT_EQ(aberturas, 1);
        EXPECT_EQ(count("select count(*) from `" + db->name() + "tmp`." + TabelaEtiquetasProdutos()), 3);
        tela.MontaEtiqueta();
        EXPECT_EQ(tela.arq().Venda.fieldByName("numero").asString(), "VN-00000001/a0")
            << "the list goes back to the document it was on";
    }
    InstalarEtiquetasEnderecoMovimento({});
    RegistrarJanela("TCodigoBarra", {});
    const QString maria = "Maria Souza \rAtenção de:Mari\rRua A 10\rCentro\rSalvador - BA - Cep:40000-000";
    const QString jose = "José Lima \rAtenção de:Zé\rCaixa Postal 9\rComércio\rSalvador - BA - Cep:40015-970";
    recebidos.sort();
    EXPECT_EQ(recebidos, (QStringList{jose, maria}));
}

} // namespace
