#include "products/ui/grid/grade_lancamento.h"
#include "products/ui/registry/janelas_produtos.h"
#include "products/ui/stock/estoque_ajuste.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "platform/report/report_output.h"
#include "platform/sql/dataset.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "support/zefra_test.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

// The stock count screen over the real tables: two active products and an inactive one of LOJA,
// one of FILIAL, and a product of LOJA with two grid cells that carry their own bar codes.
class EstoqueAjusteTelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        CodigoMaquina = "a0";
        NomeUsuario = "ANA";
        EmpresaPadrao = "LOJA";
        PastaSistema = pasta.path();
        RelatorioAtual().reset();
        tabelasVazias({"estoque", "venda", "vendadet", "grade", "grademovimento", "produtos", "contador",
                       "empresa", "cliente", "fornec", "vendedor", "ajustea0", "estoquereferencia", "cfblob",
                       "gradedesc1", "gradedesc2"});
        tabelas({"configgeral"});
        db->exec("insert into contador (anoatual) values ('26')");
        db->exec("insert into empresa (descricao) values ('LOJA'),('FILIAL')");
        db->exec("insert into estoque (recno,codigo,empresa,descricao,codigofornecedor,saldo,precocompra,"
                 "precovenda,unidade,ativo,tipoproduto,grupo) values "
                 "(1,'00001','LOJA','PARAFUSO','F-1',10,3.5,5,'UN','S','Produto','FERRAGEM'),"
                 "(2,'00002','LOJA','PORCA','F-2',10,3.5,5,'UN','S','Produto','FERRAGEM'),"
                 "(3,'00003','LOJA','CAMISA','F-3',0,1,2,'UN','N','Produto','ROUPA'),"
                 "(4,'00004','LOJA','BERMUDA','F-4',5,10,20,'UN','S','Produto','ROUPA'),"
                 "(5,'00005','FILIAL','MEIA','F-5',1,1,2,'UN','S','Produto','ROUPA')");
        db->exec(
            "insert into grade (recno,id_estoque,codigofornecedor) values (41,4,'789041'),(42,4,'789042'),"
            "(51,5,'789051')");
        db->exec("insert into grademovimento (id_grade,tipo,qtde) values (41,'2',3),(42,'2',2)");
    }
    void TearDown() override
    {
        delete janela.data();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TPreImprimeNovo*>(w))
                delete w;
        RelatorioAtual().reset();
        ZefraTest::TearDown();
    }
    TEstoqueAjuste& abrir()
    {
        janela = new TEstoqueAjuste;
        janela->Preparar();
        return *janela;
    }
    // Types a row in the standard grid and saves it as Enter does from "Saldo Desejado".
    void digitarLinha(const QString& codigo, const QString& desejado)
    {
        janela->IncluirClick();
        ASSERT_TRUE(janela->Digitar("codigo", codigo));
        ASSERT_TRUE(janela->Digitar("saldodesejado", desejado));
        janela->TeclaEnter(); // to "Saldo Atual"
        janela->TeclaEnter(); // saved, a new row waits
    }
    void ler(const QString& codigo)
    {
        janela->EdCodigo->setText(codigo);
        janela->EdCodigoEnter();
    }
    QString linha(const QString& codigo)
    {
        return value(
            "select concat_ws(' ',cast(saldoatual as decimal(9,2)),cast(saldodesejado as decimal(9,2)),"
            "cast(saldodiferenca as decimal(9,2)),cast(valor as decimal(9,2))) from ajustea0 where "
            "codigo='" +
            codigo + "'");
    }
    QString listar(const QString& tipo)
    {
        RelatorioAtual().reset();
        janela->CbTipoListagem->setCurrentText(tipo);
        janela->ImpressaoSigaClick();
        if (!RelatorioAtual())
            return {};
        const QString arquivo = pasta.filePath("lista.pdf");
        if (!report::WritePdf(*RelatorioAtual(), arquivo))
            return {};
        QProcess p;
        p.start("pdftotext", {"-layout", arquivo, "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir pasta;
    QPointer<TEstoqueAjuste> janela;
};

} // namespace

TEST_F(EstoqueAjusteTelaTest, ContagemDigitadaGuardaDiferencaEValorERecusaOQueNaoServe)
{
    auto& w = abrir();
    EXPECT_TRUE(mensagens->saw("Deseja fazer a contagem agora ?"));
    EXPECT_EQ(w.CbEmpresa->currentText(), "LOJA") << "an empty list takes the default company";

    digitarLinha("00001", "12,5");
    EXPECT_EQ(linha("00001"), "10.00 12.50 2.50 12.50");
    EXPECT_EQ(value("select concat(descricao,'/',codigofornecedor,'/',unidade,'/',empresa) from ajustea0"),
              "PARAFUSO/F-1/UN/LOJA");
    ASSERT_EQ(w.Ajuste().state(), Dataset::State::Insert) << "Enter from \"Saldo Atual\" opens a new row";

    struct Caso
    {
        const char* codigo;
        const char* mensagem;
    } recusas[] = {
        {"00009", "ANA código do produto não existe para Empresa [LOJA] !!!"},
        {"00003", "ANA código do produto está inativado, impossível fazer ajuste !!!"},
        {"00005", "ANA código do produto não existe para Empresa [LOJA] !!!"}, // another company's
    };
    for (const Caso& c : recusas) {
        EXPECT_FALSE(w.Digitar("codigo", c.codigo)) << c.codigo;
        EXPECT_EQ(mensagens->last().text, QString::fromUtf8(c.mensagem)) << c.codigo;
    }

    // The same product twice is refused on save; the row stays in edit for the user to mend.
    ASSERT_TRUE(w.Digitar("codigo", "00001"));
    w.GravarClick();
    EXPECT_EQ(mensagens->last().text, "ANA, esse código já foi lançado verifique !!!");
    EXPECT_EQ(w.Ajuste().state(), Dataset::State::Insert);
    w.CancelarClick();

    // A row without a description disappears without a message.
    const int antes = mensagens->count();
    w.IncluirClick();
    w.GravarClick();
    EXPECT_EQ(mensagens->count(), antes);
    EXPECT_EQ(count("select count(*) from ajustea0"), 1);

    // A supplier code finds the product too; "Saldo Atual" cannot be typed.
    w.IncluirClick();
    ASSERT_TRUE(w.Digitar("codigofornecedor", "f-2"));
    EXPECT_EQ(w.Ajuste().fieldByName("Codigo").asString(), "00002");
    EXPECT_EQ(w.Ajuste().fieldByName("CodigoFornecedor").asString(), "F-2");
    EXPECT_FALSE(w.Digitar("saldoatual", "99"));
    EXPECT_TRUE(mensagens->saw("os Campos em Cinza não podem ser Alterados"));
    ASSERT_TRUE(w.Digitar("saldodesejado", "7"));
    w.GravarClick();
    EXPECT_EQ(linha("00002"), "10.00 7.00 -3.00 -15.00");

    // While the list holds rows the company stays the one of its rows.
    w.CbEmpresa->setCurrentText("FILIAL");
    EXPECT_EQ(w.CbEmpresa->currentText(), "LOJA");
    EXPECT_TRUE(mensagens->saw("Não é Permitido alterar a empresa"));
}

TEST_F(EstoqueAjusteTelaTest, ProdutoComGradeAbreADistribuicaoAoGravar)
{
    auto& w = abrir();
    // The user leaves the distribution without completing it: the row is not saved.
    dialogos.whenOpened<TGradeLancamento>([](TGradeLancamento& g) { g.BtSairClick(); });
    w.IncluirClick();
    ASSERT_TRUE(w.Digitar("codigo", "00004"));
    ASSERT_TRUE(w.Digitar("saldodesejado", "2"));
    w.GravarClick();
    EXPECT_EQ(dialogos.windowsRun, QStringList{"TGradeLancamento"});
    EXPECT_EQ(w.Ajuste().state(), Dataset::State::Insert);
    EXPECT_EQ(count("select count(*) from ajustea0"), 0);

    // Counted at zero there is nothing to distribute: saved without the dialog.
    ASSERT_TRUE(w.Digitar("saldodesejado", "0"));
    w.GravarClick();
    EXPECT_EQ(dialogos.windowsRun.size(), 1);
    EXPECT_EQ(linha("00004"), "5.00 0.00 -5.00 -100.00");
}

TEST_F(EstoqueAjusteTelaTest, LeituraDeCodigoDeBarrasSomaUmaUnidadePorLeitura)
{
    auto& w = abrir();
    w.Pg->setCurrentIndex(1);
    EXPECT_EQ(w.Ajuste().recordCount(), 0) << "the scanning tab starts with no rows";

    ler("F-1");
    ler("00001");
    EXPECT_EQ(linha("00001"), "10.00 12.00 2.00 10.00") << "supplier code and code read the same product";
    EXPECT_EQ(w.Ajuste().recordCount(), 1) << "the grid shows the product just read";
    EXPECT_TRUE(w.EdCodigo->text().isEmpty());

    // A grid cell's own bar code counts the cell as well as the product.
    ler("789041");
    ler("789041");
    ler("789042");
    EXPECT_EQ(linha("00004"), "5.00 8.00 3.00 60.00");
    EXPECT_EQ(value("select group_concat(concat(id_grade,':',cast(qtde as signed),':',id_vendadet) order by "
                    "id_grade) from grademovimentoa0"),
              "41:2:00004,42:1:00004");

    // A cell of another company's product is refused and changes nothing.
    ler("789051");
    EXPECT_TRUE(mensagens->saw("que é diferente da selecionada na tela. Verifique!!"));
    EXPECT_EQ(count("select count(*) from grademovimentoa0 where id_grade=51"), 0);
    ler("NADA");
    EXPECT_EQ(mensagens->last().text, "Código não encontrado !!!");
    EXPECT_EQ(count("select count(*) from ajustea0"), 2);

    // A row captured at zero takes its difference from the count when it is read.
    db->exec("insert into ajustea0 (empresa,codigo,descricao,saldoatual,saldodesejado) values "
             "('LOJA','00002','PORCA',10,0)");
    ler("00002");
    EXPECT_EQ(linha("00002"), "10.00 1.00 -9.00 -45.00");
}

// The scanning grid edits the row it shows: a desired balance typed there is saved before the
// next read or the change of tab reopens the rows.
TEST_F(EstoqueAjusteTelaTest, SaldoDigitadoNaLeituraFicaAoLerDeNovoEAoTrocarDeAba)
{
    auto& w = abrir();
    w.Pg->setCurrentIndex(1);
    ler("00001");
    ASSERT_TRUE(w.Digitar("saldodesejado", "20"));
    ler("00001");
    EXPECT_EQ(linha("00001"), "10.00 21.00 11.00 55.00") << "the read adds to the typed count";

    ASSERT_TRUE(w.Digitar("saldodesejado", "30"));
    w.Pg->setCurrentIndex(0);
    EXPECT_EQ(linha("00001"), "10.00 30.00 20.00 100.00");
    EXPECT_EQ(w.Ajuste().recordCount(), 1);
}

TEST_F(EstoqueAjusteTelaTest, SigaPostaAContagemEFechaATela)
{
    // The shop already keeps grid movements: the counted cells are posted all the same.
    auto& w = abrir();
    EXPECT_TRUE(w.TransferirCelulas());
    w.Pg->setCurrentIndex(1);
    ler("789041"); // cell 41 holds 3, counted 1: two leave
    w.Pg->setCurrentIndex(0);
    digitarLinha("00001", "12");
    digitarLinha("00002", "7"); // the empty row Enter left gives way
    QPointer<TEstoqueAjuste> aberta = janela;

    w.AjusteSigaClick();

    EXPECT_EQ(value("select group_concat(concat(tipo,' ',numero) order by tipo) from venda"),
              "4 EI-00000001/a0,5 SI-00000001/a0,M GS-00000001/a0");
    EXPECT_EQ(value("select saldo from estoque where codigo='00001'").toDouble(), 12);
    EXPECT_EQ(value("select saldo from estoque where codigo='00002'").toDouble(), 7);
    EXPECT_EQ(value("select concat(id_grade,':',cast(qtde as signed)) from grademovimento where tipo='M'"),
              "41:2");
    EXPECT_EQ(count("select count(*) from ajustea0"), 0);
    EXPECT_TRUE(mensagens->saw("Ajuste de Estoque Realizado com Sucesso"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull()) << "the screen closes after the posting";
}

TEST_F(EstoqueAjusteTelaTest, ListagensSeparamFaltaESobraESomamOValor)
{
    db->exec("insert into ajustea0 (recno,empresa,codigo,descricao,codigofornecedor,saldoatual,saldodesejado,"
             "saldodiferenca,valor) values (1,'LOJA','00001','PARAFUSO','F-1',10,12,2,10),"
             "(2,'LOJA','00002','PORCA','F-2',10,7,-3,-15),(3,'LOJA','00004','BERMUDA','F-4',5,5,0,0)");
    auto& w = abrir();

    const QString padrao = listar("Listagem padrão");
    for (const char* t : {"Ajuste de Estoque - Listagem padrão", "PARAFUSO", "PORCA", "BERMUDA",
                          "Saldo Desejado", "Total...:", "-5,00"})
        EXPECT_TRUE(padrao.contains(QString::fromUtf8(t))) << t << "\n" << padrao.toStdString();

    const QString falta = listar("Listagem de falta");
    EXPECT_TRUE(falta.contains("PARAFUSO")) << falta.toStdString();
    EXPECT_FALSE(falta.contains("PORCA"));
    EXPECT_FALSE(falta.contains("BERMUDA"));

    const QString sobra = listar("Listagem de sobra");
    EXPECT_TRUE(sobra.contains("PORCA")) << sobra.toStdString();
    EXPECT_FALSE(sobra.contains("PARAFUSO"));
    EXPECT_FALSE(sobra.contains("BERMUDA"));

    // The item bounds of the search narrow the listings; the scanning tab titles the count.
    w.BuscaItemInicial->setText("2");
    w.BuscaItemFinal->setText("3");
    EXPECT_TRUE(listar("Listagem de falta").isEmpty());
    EXPECT_TRUE(mensagens->saw("ANA não existem dados para serem impressos !!!"));
    w.Pg->setCurrentIndex(1);
    EXPECT_TRUE(listar("Listagem de sobra").contains("Saldo Encontrado"));
}

TEST_F(EstoqueAjusteTelaTest, CapturaImportacaoEBusca)
{
    auto& w = abrir();
    // The whole company: its active products, counted at zero with no difference yet.
    mensagens->answer("SIM");
    w.SigaFornecedorClick();
    EXPECT_TRUE(mensagens->saw("deseja importar todos os Produtos da Empresa [LOJA] ?"));
    EXPECT_EQ(value("select group_concat(codigo order by recno) from ajustea0"), "00001,00002,00004");
    EXPECT_EQ(count("select count(*) from ajustea0 where saldodiferenca is null and saldodesejado=0"), 3);

    // With a filter the rows already listed stay.
    w.CapturaGrupo->setText("FERRAGEM");
    mensagens->answer("SIM");
    w.SigaFornecedorClick();
    EXPECT_EQ(count("select count(*) from ajustea0"), 5);
    mensagens->answer("NAO");
    w.LimparClick();
    EXPECT_EQ(count("select count(*) from ajustea0"), 5) << "\"Limpar\" asks first";
    mensagens->answer("SIM");
    w.LimparClick();
    EXPECT_EQ(count("select count(*) from ajustea0"), 0);

    // The collector file of the program folder.
    w.ImportarClick();
    EXPECT_TRUE(mensagens->saw("arquivo contagem.txt não foi encontrado"));
    QDir().mkpath(pasta.filePath("txt"));
    QFile f(pasta.filePath("txt/contagem.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("00001         000003\nF-2           000004\n");
    f.close();
    w.ImportarClick();
    EXPECT_EQ(w.Ajuste().recordCount(), 2);
    EXPECT_EQ(linha("00002"), "10.00 4.00 -6.00 -30.00");

    // Search: typing one criterion empties the competing ones; a missing item keeps the panel.
    w.Busca->click();
    w.BuscaCodigo->setText("00002");
    w.BuscaItemInicial->setText("1");
    emit w.BuscaNumero->textEdited("99");
    w.BuscaNumero->setText("99");
    EXPECT_TRUE(w.BuscaCodigo->text().isEmpty());
    EXPECT_TRUE(w.BuscaItemInicial->text().isEmpty());
    w.BuscaSigaClick();
    EXPECT_EQ(mensagens->last().text, "ANA, número do ítem [99] não encontrado verifique !!!");
    EXPECT_FALSE(w.PnBusca->isHidden());
    w.BuscaNumero->clear();
    w.BuscaCodigo->setText("00002");
    w.BuscaSigaClick();
    EXPECT_EQ(w.Ajuste().fieldByName("Codigo").asString(), "00002");
    EXPECT_TRUE(w.PnBusca->isHidden());

    // "Excluir" takes the product's counted cells with its row.
    db->exec("insert into grademovimentoa0 (id_vendadet,id_grade,tipo,qtde) values ('00002',41,'4',1),"
             "('00001',42,'4',1)");
    mensagens->answer("SIM");
    w.ExcluirClick();
    EXPECT_EQ(value("select group_concat(codigo) from ajustea0"), "00001");
    EXPECT_EQ(value("select group_concat(id_vendadet) from grademovimentoa0"), "00001");
}

TEST_F(EstoqueAjusteTelaTest, LayoutDoColetorGravaNaConfiguracao)
{
    auto& w = abrir();
    w.BtConfig->click();
    EXPECT_FALSE(w.PnConfig->isHidden());
    w.DbQtdePosicao->setText("21");
    w.DbQtdeComprimento->setText("4");
    w.ImConfigSalvarClick();
    w.ImConfigSaidaClick();
    EXPECT_TRUE(w.PnConfig->isHidden());
    EXPECT_EQ(value("select concat(ajusteqtdeposicao,'/',ajusteqtdecomprimento) from configgeral"), "21/4");
}

TEST(JanelasProdutos, OMenuDeEstoqueAbreOAjuste)
{
    RegistrarJanelasProdutos();
    EXPECT_TRUE(JanelaRegistrada("TEstoqueAjuste"));
    for (const char* nome : {"TEstoqueCadastro", "TEstoqueAjuste"})
        RegistrarJanela(nome, {});
}
