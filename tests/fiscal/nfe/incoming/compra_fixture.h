#pragma once

#include "nota_fornecedor.h"

#include "core/business/produtos_captura.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/incoming/lancamento_compra.h"
#include "fiscal/nfe/incoming/nota_compra.h"
#include "products/ui/registry/janelas_produtos.h"
#include "support/zefra_test.h"

#include <QTemporaryDir>

// The company LOJA (the recipient of the supplier notes) with the products of the example note's
// items, codes 9000 onwards, each with a balance of 10.
class CompraXmlTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    QString hint() const override { return "cxml"; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"venda",          "vendadet",
                 "estoque",        "tributo",
                 "tribpiscofins",  "estado",
                 "empresa",        "fornec",
                 "recpag",         "contador",
                 "configgeral",    "configfiscal",
                 "codorigfornec",  "tabelarelacaoxmlentrada",
                 "tabcest",        "kitprima",
                 "precohora",      "vendedor",
                 "numerolivre",    "danfemanifesto",
                 "danfe",          "os",
                 "cliente",        "unidade",
                 "estoqueunidade", "natureza",
                 "cfblob",         "validade",
                 "grade"});
        for (const char* t :
             {"empresa", "fornec", "estoque", "tributo", "tribpiscofins", "venda", "vendadet", "validade"})
            db->exec(QString("delete from ") + t);
        db->exec(
            "insert into empresa (descricao,siglaestado,cnpj,razaosocial) values "
            "('LOJA','SP','11.444.777/0001-61','CLINICA BEM ESTAR LTDA'),('FILIAL','SP','','FILIAL LTDA')");
        NomeUsuario = "ANA";
        EmpresaPadrao = "LOJA";
        CodigoMaquina = "a0";
        PastaSistema = pasta.path();
        // The product registry the products' screens offer the capture (the program's start-up
        // installs it).
        InstalarProdutosNaCaptura();
    }
    void TearDown() override
    {
        InstalarProdutosCaptura({});
        CodigoMaquina.clear();
        ZefraTest::TearDown();
    }
    void produtos(int itens, const QString& empresa = "LOJA")
    {
        QStringList linhas;
        for (int i = 0; i < itens; ++i)
            linhas << QString("('%1','%2','PRODUTO %2','UN','S','Produto',10)").arg(empresa).arg(9000 + i);
        db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo) values " +
                 linhas.join(','));
    }
    // What an earlier note of the example supplier left associated: each supplier code stands for
    // the shop's product of the same code, under the example notes' barcode.
    void associados(const QStringList& codigos, const QString& empresa = "LOJA")
    {
        QStringList linhas;
        for (const QString& c : codigos)
            linhas << QString("('%1','%2','%2','7891000315507','11222333/0001-81')").arg(empresa, c);
        db->exec("insert into codorigfornec (empresa,codigobarra,codigo,cean,fornecedor) values " +
                 linhas.join(','));
    }
    // Loads the note into the component; fails the case when it is refused.
    void carregar(TZEDiNFe& componente, const NotaFornecedor& nota)
    {
        QString erro;
        ASSERT_TRUE(CarregarNotaCompraTexto(componente, nota.xml, erro)) << erro.toStdString();
    }
    // A new note of the example supplier with two items for the products 9000 and 9001, as
    // `mudar` changes it, loaded into `componente` after emptying `limpar` and registering the two
    // products afresh.
    void notaDeDoisItens(TZEDiNFe& componente, const std::function<void(nfe::TNFe&)>& mudar, int numero,
                         std::initializer_list<const char*> limpar)
    {
        for (const char* t : limpar)
            db->exec(QString("delete from ") + t);
        produtos(2);
        carregar(componente, GerarNotaFornecedorMudada(pasta, 2, mudar, numero));
    }
    double saldo(const QString& codigo)
    {
        return value("select saldo from estoque where empresa='LOJA' and codigo='" + codigo + "'").toDouble();
    }

    QTemporaryDir pasta;
};
