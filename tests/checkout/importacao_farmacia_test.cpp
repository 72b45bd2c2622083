#include "caixa_fixture.h"

#include "checkout/importacao_farmacia.h"

#include "checkout/consultas_caixa.h"
#include "core/db/trava_codigo_produto.h"
#include "support/unidade_com_trava.h"

#include <QFile>
#include <QTemporaryDir>

// The price list's fixed-width lines, written by hand, imported for LOJA.
class ImportacaoFarmaciaTest : public CaixaTest
{
protected:
    struct LinhaLista
    {
        QString codigoLista, nome, apresentacao, barras, descricao;
        int aliquota = 17;
        QString a, b, c;
    };
    static void colocar(QString& linha, int inicio, const QString& valor)
    {
        linha.replace(inicio - 1, valor.size(), valor);
    }
    static QString montar(const LinhaLista& l)
    {
        QString linha(432, ' ');
        colocar(linha, 1, l.codigoLista);
        colocar(linha, 47, l.nome);
        colocar(linha, 92, l.apresentacao);
        colocar(linha, 253, l.barras);
        colocar(linha, 270, l.descricao);
        const int inicio = l.aliquota == 17 ? 170 : l.aliquota == 18 ? 137 : l.aliquota == 12 ? 203 : 400;
        colocar(linha, inicio, l.a);
        colocar(linha, inicio + 11, l.b);
        colocar(linha, inicio + 22, l.c);
        return linha;
    }
    QString arquivo(const QList<LinhaLista>& linhas, const QString& fimDeLinha = "\r\n")
    {
        const QString caminho = pasta.filePath("abcfarma.txt");
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const auto& l : linhas)
            f.write((montar(l) + fimDeLinha).toLatin1());
        return caminho;
    }
    QTemporaryDir pasta;
};

TEST_F(ImportacaoFarmaciaTest, PrecosAtualizadosEProdutosCriados)
{
    db->exec("delete from estoque");
    db->exec("insert into estoque (empresa,codigo,codigofornecedor,descricao,precovenda,precocusto) values "
             "('LOJA','00123','7890000000017','DIPIRONA',5,3),('LOJA','00050','7890000000024','AAS',2,1),"
             "('LOJA','00060','','SEM BARRAS',9,9),('FILIAL','00900','7890000000017','DIPIRONA',5,3)");
    const QString longo(60, 'X');
    const QString caminho = arquivo({
        {"000000001", "DIPIRONA", "500MG", "7890000000017", "", 17, "00000100000", "00000080000",
         "00000120000"},
        {"000000002", "AAS", "100MG", "7890000000024", "", 17, "00000000000", "00000000000", "00000000000"},
        {"000000003", "AMOXICILINA", "500MG CX 21", "7890000000031", longo, 17, "00000002550", "00000001200",
         "00000002000"},
        {"000000004", "SEM BARRAS", "", "", "", 17, "00000009900", "00000009900", "00000009900"},
    });
    OpcoesImportacaoFarmacia opcoes;
    opcoes.empresa = "LOJA";
    opcoes.aliquota = 17;
    opcoes.atualizarCusto = true;
    QList<int> progresso;
    // The notices shown by the time the gauge starts: the file's analysis, closed again.
    QStringList avisos;
    opcoes.progresso = [&](int linha, int) {
        if (progresso.isEmpty())
            for (const ScriptedProgress::Report& a : this->progresso->reports)
                if (a.kind == "alert")
                    avisos << a.text;
        progresso << linha;
    };
    const auto r = ImportarArquivoFarmacia(caminho, opcoes);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    ASSERT_GE(avisos.size(), 2);
    EXPECT_EQ(avisos.mid(avisos.size() - 2), QStringList({"Analisando arquivo, Aguarde...", ""}));
    EXPECT_EQ(r.atualizados, 2);
    EXPECT_EQ(r.incluidos, 1);
    EXPECT_EQ(r.ignorados, 1);
    EXPECT_FALSE(progresso.isEmpty());
    EXPECT_EQ(value("select concat(precovenda*1e0,'|',precocusto*1e0) from estoque where codigo='00123' and "
                    "empresa='LOJA'"),
              "1200|800");
    EXPECT_EQ(value("select concat(precovenda*1e0,'|',precocusto*1e0) from estoque where codigo='00050'"),
              "2|1");
    // The blank barcode matched nothing: the product without barcode keeps its price.
    EXPECT_EQ(value("select precovenda*1e0 from estoque where codigo='00060'"), "9");
    EXPECT_EQ(value("select precovenda*1e0 from estoque where empresa='FILIAL'"), "5");
    const QString detalhada = "AMOXICILINA " + longo + " 500MG CX 21";
    EXPECT_EQ(value("select concat_ws('|',codigo,descricao,detalhada,unidade,tipoproduto,ativo,estoqueextra1,"
                    "precovenda*1e0,precocusto*1e0) from estoque where codigofornecedor='7890000000031'"),
              "00124|" + detalhada.left(80) + "|" + detalhada + "|UND|Produto|S|000000003|25.5|12");
}

TEST_F(ImportacaoFarmaciaTest, LinhasTerminadasSoPorCRSaoTodasLidas)
{
    db->exec("delete from estoque");
    db->exec("insert into estoque (empresa,codigo,codigofornecedor,descricao,precovenda) values "
             "('LOJA','00001','7890000000017','DIPIRONA',5),('LOJA','00002','7890000000024','AAS',2)");
    const QString caminho = arquivo(
        {
            {"000000001", "DIPIRONA", "", "7890000000017", "", 19, "00000100000", "", ""},
            {"000000002", "AAS", "", "7890000000024", "", 19, "00000000300", "", ""},
        },
        "\r");
    OpcoesImportacaoFarmacia opcoes;
    opcoes.empresa = "LOJA";
    const auto r = ImportarArquivoFarmacia(caminho, opcoes);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.atualizados, 2);
    EXPECT_EQ(value("select group_concat(precovenda*1e0 order by codigo) from estoque"), "1000,3");
}

TEST_F(ImportacaoFarmaciaTest, FalhaNoMeioNaoDeixaNadaGravado)
{
    db->exec("delete from estoque");
    db->exec("insert into estoque (empresa,codigo,codigofornecedor,descricao,precovenda) values "
             "('LOJA','00001','7890000000017','DIPIRONA',5)");
    // The second line creates a product whose code the server refuses (a duplicate key): the
    // first line's price must not stay changed, and the message names the line refused.
    db->exec("alter table estoque add unique index teste_detalhada (estoqueextra1)");
    db->exec("update estoque set estoqueextra1='000000009'");
    const QString caminho = arquivo({
        {"000000001", "DIPIRONA", "500MG", "7890000000017", "", 19, "00000100000", "00000080000",
         "00000120000"},
        {"000000009", "NOVO", "", "7890000000099", "", 19, "00000100000", "00000080000", "00000120000"},
    });
    OpcoesImportacaoFarmacia opcoes;
    opcoes.empresa = "LOJA";
    const auto r = ImportarArquivoFarmacia(caminho, opcoes);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.startsWith("a linha 2 da lista não pôde ser gravada (")) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.endsWith("): nada foi importado")) << r.erro.toStdString();
    EXPECT_EQ(value("select precovenda*1e0 from estoque where codigo='00001'"), "5");
    EXPECT_EQ(count("select count(*) from estoque"), 1);
}

TEST_F(ImportacaoFarmaciaTest, ProximoCodigoDoProduto)
{
    struct Caso
    {
        const char* codigos;
        const char* proximo;
    };
    for (const Caso& c : {Caso{"", "00001"}, Caso{"00123", "00124"}, Caso{"00001,00123,ABC", "00124"},
                          Caso{"00009,0000010", "00010"}}) {
        SCOPED_TRACE(c.codigos);
        db->exec("delete from estoque");
        for (const QString& codigo : QString(c.codigos).split(',', Qt::SkipEmptyParts))
            db->exec("insert into estoque (empresa,codigo) values ('LOJA','" + codigo + "')");
        EXPECT_EQ(ProximoCodigoProduto("LOJA"), c.proximo);
    }
}

// Another workstation saves the code the import draws for a new product: while the import runs it
// is still saving it (its lock held, its row not yet committed), or it saved it after the import
// began. The product takes the next code, and the other's row stays the only one of its code.
TEST_F(ImportacaoFarmaciaTest, CodigoQueOutraEstacaoGravaNoMeioNaoSeRepete)
{
    const QString caminho = arquivo({
        {"000000001", "DIPIRONA", "", "7890000000017", "", 19, "00000100000", "", ""},
        {"000000003", "AMOXICILINA", "", "7890000000031", "", 19, "00000002550", "", ""},
    });
    // Its barcode lies beyond the index range the import's price update of the first line locks
    // (another company's product stands between), so it can be written while the import runs.
    const QString outraGrava = "insert into estoque (empresa,codigo,codigofornecedor,descricao) values "
                               "('LOJA','00124','9000000000000','OUTRA ESTACAO')";
    const QString sessao = ConexaoCaixaRede()->query("select connection_id()").rows.at(0).at(0).value_or("");
    for (const bool aindaGravando : {true, false}) {
        SCOPED_TRACE(aindaGravando ? "still saving" : "saved after the import began");
        db->exec("delete from estoque");
        db->exec("insert into estoque (empresa,codigo,codigofornecedor,descricao,precovenda) values "
                 "('LOJA','00123','7890000000017','DIPIRONA',5),('FILIAL','00900','8000000000000','SORO',1)");
        OpcoesImportacaoFarmacia opcoes;
        opcoes.empresa = "LOJA";
        ResultadoImportacaoFarmacia r;
        if (aindaGravando) {
            UnidadeComTrava outra(*db, AssuntoTravaCodigoProduto("LOJA", "00124"), sessao, {outraGrava});
            r = ImportarArquivoFarmacia(caminho, opcoes);
            EXPECT_EQ(outra.terminar(), "");
        } else {
            // Committed once the import has read the table for its first line.
            opcoes.progresso = [&](int linha, int) {
                if (linha == 2)
                    db->exec(outraGrava);
            };
            r = ImportarArquivoFarmacia(caminho, opcoes);
        }
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(r.incluidos, 1);
        EXPECT_EQ(value("select group_concat(concat(codigo,' ',descricao) order by codigo) from estoque "
                        "where empresa='LOJA'"),
                  "00123 DIPIRONA,00124 OUTRA ESTACAO,00125 AMOXICILINA");
    }
}

// A list with a damaged price further down, or a file longer than a list can be, changes no price
// and creates no product: the import says which line (or how large the file) and why.
TEST_F(ImportacaoFarmaciaTest, ListaDanificadaOuGrandeDemaisNaoMudaNada)
{
    db->exec("delete from estoque");
    db->exec("insert into estoque (empresa,codigo,codigofornecedor,descricao,precovenda) values "
             "('LOJA','00001','7890000000017','DIPIRONA',5)");
    OpcoesImportacaoFarmacia opcoes;
    opcoes.empresa = "LOJA";
    const QString danificada = arquivo({
        {"000000001", "DIPIRONA", "", "7890000000017", "", 19, "00000100000", "", ""},
        {"000000003", "AMOXICILINA", "", "7890000000031", "", 19, "00000002550", "", ""},
        {"000000004", "AAS", "", "7890000000024", "", 19, "000000O3000", "", ""},
    });
    auto r = ImportarArquivoFarmacia(danificada, opcoes);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erro,
              "a linha 3 da lista traz o preço \"000000O3000\", que não é um número de 11 algarismos: "
              "nada foi importado");
    EXPECT_EQ(value("select group_concat(concat(codigo,' ',precovenda*1e0)) from estoque"), "00001 5");

    const QString grande = pasta.filePath("grande.txt");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sparse: the disk holds nothing of it.
        ASSERT_TRUE(f.resize(MaximoBytesListaFarmacia + 1));
    }
    r = ImportarArquivoFarmacia(grande, opcoes);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains("grande demais para uma lista de preços")) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(grande)) << r.erro.toStdString();
    EXPECT_EQ(value("select group_concat(concat(codigo,' ',precovenda*1e0)) from estoque"), "00001 5");
}
