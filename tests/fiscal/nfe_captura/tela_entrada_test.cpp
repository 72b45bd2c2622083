#include "compra_fixture.h"

#include "fiscal/dfe/ini_file.h"
#include "fiscal/nfe_captura/ui/associa_codigos.h"
#include "fiscal/nfe_captura/ui/nota_entrada_xml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

// A first start opens with the internal code chosen and every box clear; the options chosen are
// saved when the posting starts, even when it is then refused.
TEST_F(CompraXmlTest, TelaGuardaAsOpcoesMesmoQuandoRecusa)
{
    const QString ini = pasta.filePath("opcoes.ini");
    {
        TNotaEntradaXml tela;
        tela.ArquivoOpcoes = ini;
        tela.LerDadosTela();
        EXPECT_TRUE(tela.CkProdInterno->isChecked());
        EXPECT_FALSE(tela.CkDividirMVA->isChecked() || tela.CkUsarDetalhadaExistente->isChecked() ||
                     tela.CkNoCadastroPreencherExtra1ComCprod->isChecked());
        tela.CkFabricaEanFabrica->setChecked(true);
        tela.CkDividirMVA->setChecked(true);
        tela.BtSiga->click();
        EXPECT_TRUE(mensagens->saw("ANA, selecione uma empresa para continuar!"));
    }
    IniFile arquivo(ini);
    ASSERT_TRUE(arquivo.Carregar());
    EXPECT_EQ(arquivo.LerTexto("nfecaptura", "CkFabricaEanFabrica"), "1");
    EXPECT_EQ(arquivo.LerTexto("nfecaptura", "CkProdInterno"), "0");
    EXPECT_EQ(arquivo.LerTexto("nfecaptura", "CkDividirMVA"), "1");
    TNotaEntradaXml outra;
    outra.ArquivoOpcoes = ini;
    outra.LerDadosTela();
    EXPECT_TRUE(outra.CkFabricaEanFabrica->isChecked());
    EXPECT_TRUE(outra.CkDividirMVA->isChecked());
}

// "Executar" posts the chosen file: the payables are asked first; the form closes saying the
// number. A file read as an empty note is refused and the form stays.
TEST_F(CompraXmlTest, TelaLancaOArquivoEscolhido)
{
    produtos(2);
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 2, 1520, 1);
    const QString arquivo = GravarArquivoTeste(pasta.filePath("nota.xml"), nota.xml);
    const QString vazio = GravarArquivoTeste(pasta.filePath("vazio.xml"), "<nfeProc/>");
    TNotaEntradaXml tela;
    tela.ArquivoOpcoes = pasta.filePath("opcoes.ini");
    tela.CbEmpresa->setCurrentText("LOJA");
    dialogos.answerFile(vazio);
    tela.BtCapturarXML->click();
    EXPECT_EQ(tela.EdNomeXml->text(), vazio);
    tela.BtSiga->click();
    EXPECT_TRUE(mensagens->saw("ANA, o XML não pode ser capturado"));
    EXPECT_EQ(tela.result(), 0);
    EXPECT_EQ(count("select count(*) from venda"), 0);

    tela.EdNomeXml->setText(arquivo);
    mensagens->answer("SIM");
    tela.BtSiga->click();
    EXPECT_TRUE(mensagens->saw("Deseja incluir o financeiro em contas à pagar referênte a esta nota?"));
    EXPECT_TRUE(mensagens->saw("ANA, Arquivo XML incluido no movimento de estoque/Compra com o número [CP-"));
    EXPECT_EQ(tela.result(), int(QDialog::Accepted));
    EXPECT_EQ(count("select count(*) from vendadet"), 2);
    EXPECT_EQ(count("select count(*) from recpag"), 1);
}

// In the relation-list mode the association lists the note's items with the products found; the
// user concludes and the items are posted through their rows; leaving the association posts nothing.
TEST_F(CompraXmlTest, TelaComListaDeRelacionamento)
{
    produtos(2);
    db->exec("update estoque set codigofornecedor='XYZ' where codigo='9001'");
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 2);
    const QString arquivo = GravarArquivoTeste(pasta.filePath("nota.xml"), nota.xml);
    TNotaEntradaXml tela;
    tela.ArquivoOpcoes = pasta.filePath("opcoes.ini");
    tela.CbEmpresa->setCurrentText("LOJA");
    tela.EdNomeXml->setText(arquivo);
    tela.CkRelaciona->setChecked(true);
    dialogos.whenOpened<TFormAssociaCod>([](TFormAssociaCod& f) { f.BtSaida->click(); });
    tela.BtSiga->click();
    EXPECT_EQ(count("select count(*) from venda"), 0);

    QStringList codigos;
    dialogos.whenOpened<TFormAssociaCod>([&codigos](TFormAssociaCod& f) {
        for (int r = 0; r < f.DbGridProdutos->rowCount(); ++r)
            codigos << f.DbGridProdutos->item(r, 6)->text();
        // The second item counts 12 shop units in each of the supplier's.
        f.DbGridProdutos->item(1, 9)->setText("12");
        f.BtConcluir->click();
    });
    tela.BtSiga->click();
    EXPECT_EQ(codigos, (QStringList{"9000", "9001"}));
    EXPECT_EQ(count("select count(*) from vendadet"), 2);
    EXPECT_EQ(value("select round(qtderelacionada,0) from vendadet where codigo='9001'"), "12");
    EXPECT_DOUBLE_EQ(saldo("9001"), 10 + 36);
    EXPECT_EQ(count("select count(*) from codorigfornec where fornecedor='11222333/0001-81' and codigo<>''"),
              2);
}
