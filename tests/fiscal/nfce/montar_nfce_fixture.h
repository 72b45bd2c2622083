/*
 * Seeds one sale, VN1, in the test database and turns it into an NFC-e document model. SetUp
 * writes the company, customer, stock and sale header but no items, so a test calls item() for
 * each line it wants and then montar(), which loads the sale into doc and builds the note from it.
 * Rows added after montar() reach doc only through another call.
 */
#pragma once

#include "nfce_fixture.h"

#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfe/model/nfe.h"

// The sale VN1 of LOJA to JOAO, loaded on machine "a0" and put into the document model.
class MontarNfceTest : public NfceTest
{
protected:
    void SetUp() override
    {
        // A skip raised in the base returns only from the base's SetUp, so it has to be checked
        // again here before the database is touched.
        NfceTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"dadosnfa0", "cfblob", "seriecp", "configgeral", "nfeconhecimento", "pais", "validade",
                 "serievn", "transpor"});
        // Same names as the list above: a table added to one belongs in the other, or its rows
        // carry over into the next test.
        for (const char* t : {"dadosnfa0", "cfblob", "seriecp", "configgeral", "nfeconhecimento", "pais",
                              "validade", "serievn", "transpor"})
            db->exec(QString("delete from ") + t);
        // The shop's default PIS and COFINS codes, for the items that carry none.
        db->exec("insert into configgeral (cstpis,cstcofins) values ('49','49')");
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
    DocumentoNFCe doc; // the last movement loaded by montar
    void TearDown() override
    {
        // This global outlives the fixture, and TearDown runs even after a skipped SetUp.
        CodigoMaquina.clear();
        NfceTest::TearDown();
    }
    // The amounts agree: 2 x 5 less the discount of 1 gives the total of 9. An extra that changes
    // one of them must change the others too.
    void item(const QString& codigo, const QString& fornecedor, const QString& extra = {})
    {
        db->exec(
            "insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,detalhada,qtde,unidade,"
            "PrecoVenda,total,vldesconto,vlacrescimo,sittrib,tipo) values ('LOJA','VN1','" +
            codigo + "','" + fornecedor + "','Dipirona','Dipirona 500mg',2,'UN',5,9,1,0,'000','')");
        // extra is a raw SQL assignment list, applied to every row with this codigo.
        if (!extra.isEmpty())
            db->exec("update vendadet set " + extra + " where codigo='" + codigo + "'");
    }
    bool montar(nfe::TNFe& nota, const QString& ordem = "codigo")
    {
        // Starts empty, so a second call keeps nothing of the first load.
        doc = {};
        // EXPECT does not stop the function: after a failed load the note is still built from
        // whatever doc holds.
        EXPECT_EQ(MostrarDocumentoNFCe(doc, "LOJA", "VN1", "JOAO", ordem, {}, "Vendas"),
                  CargaNFCe::Carregada);
        return MontarNFCe(doc, nota, false);
    }
};
