#pragma once

#include "loja_nova.h"

#include "documents/ui/estoque_saida.h"
#include "fiscal/nfe/incoming/ui/associa_codigos.h"
#include "fiscal/nfe/incoming/ui/nota_entrada_xml.h"
#include "nota_fornecedor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

// A purchase: the shop of journey 1 receives its supplier's NF-e XML and enters it on the documents
// screen's "Compra": the first note's product is new and is created from the association list,
// the second note of the same supplier finds it by the supplier's code; stock goes up by each note
// and each note's instalments become payable titles.
class CompraTest : public LojaNovaTest
{
protected:
    void comprar(Jornada& j)
    {
        abrirLojaNova(j);
        j.passo("o supervisor volta", [&] {
            sair();
            entrar(Supervisor, SenhaSupervisor);
            ASSERT_EQ(NomeUsuario.toUpper(), Supervisor);
        });
        j.passo("a primeira compra pelo XML: o produto novo", [&] {
            lancarCompra(1520, [&](TFormAssociaCod& f) {
                ASSERT_EQ(f.DbGridProdutos->rowCount(), 1);
                EXPECT_EQ(celula(f, 0, "codigobarra"), "9000");
                EXPECT_EQ(celula(f, 0, "ncm"), "30049099");
                EXPECT_EQ(celula(f, 0, "codigo"), "") << "the registry has no product for it yet";
                // A new product needs its sale price, typed in its cell.
                digitarCelula(f.DbGridProdutos, 0, TFormAssociaCod::Coluna("precovenda"), "18,90");
                // "cadastrar os itens que faltam relação no cadastro de estoque agora ?"
                mensagens->answer("SIM");
                QTest::mouseClick(f.BtConcluir, Qt::LeftButton);
                EXPECT_EQ(f.Estado, "SIGA");
            });
            EXPECT_TRUE(
                mensagens->saw("Arquivo XML incluido no movimento de estoque/Compra com o número [CP-"))
                << mensagensDesde(0).join("\n").toStdString();
            codigo = value("select codigo from codorigfornec where codigobarra='9000'");
            ASSERT_FALSE(codigo.isEmpty()) << "the supplier's code is not associated with a product";
            EXPECT_EQ(
                value("select concat(descricao,'|',ncm,'|',round(precovenda,2),'|',codigofornecedor,'|',"
                      "round(saldo,0),'|',empresa) from estoque where codigo='" +
                      codigo + "'"),
                "Medicamento generico de teste|30049099|18.90|7891000315507|3|" + empresa);
        });
        j.passo("a segunda compra: o mesmo produto pelo código do fornecedor", [&] {
            lancarCompra(1521, [&](TFormAssociaCod& f) {
                ASSERT_EQ(f.DbGridProdutos->rowCount(), 1);
                EXPECT_EQ(celula(f, 0, "codigo"), codigo) << "the association is not remembered";
                QTest::mouseClick(f.BtConcluir, Qt::LeftButton);
                EXPECT_EQ(f.Estado, "SIGA");
            });
            // (the installation's own sample product "Teste de Produto" stands beside it)
            EXPECT_EQ(value("select count(*) from estoque where codigofornecedor='7891000315507'"), "1")
                << "the known product was created again";
            EXPECT_EQ(value("select round(saldo,0) from estoque where codigo='" + codigo + "'"), "6");
        });
        j.passo("as compras, seus itens e os títulos a pagar", [&] {
            EXPECT_EQ(
                value("select group_concat(concat(numero,'|',tipo,'|',cliente) order by numero) from venda "
                      "where numero like 'CP-%'"),
                "CP-00000001/a0|2|Farmacia Zefra,CP-00000002/a0|2|Farmacia Zefra");
            EXPECT_EQ(
                value("select group_concat(concat(numero,'|',codigo,'|',round(qtde,0)) order by numero) "
                      "from vendadet"),
                "CP-00000001/a0|" + codigo + "|3,CP-00000002/a0|" + codigo + "|3");
            // Each note's two instalments, payable to the supplier.
            EXPECT_EQ(
                value("select group_concat(concat(documento,'|',tipo,'|',round(valorprevisto,2),'|',cliente) "
                      "order by documento) from recpag"),
                "CP-00000001/a0-F01|1|31.00|Farmacia Zefra,CP-00000001/a0-F02|1|31.00|Farmacia Zefra,"
                "CP-00000002/a0-F01|1|31.00|Farmacia Zefra,CP-00000002/a0-F02|1|31.00|Farmacia Zefra");
            EXPECT_EQ(value("select count(*) from fornec where fantasia='Farmacia Zefra'"), "1")
                << "the supplier is registered once";
        });
        j.passo("os títulos no Financeiro, e de volta ao estoque", [&] {
            if (auto* movimento = janelaAberta("TEstoqueSaida"))
                movimento->close();
            const int antes = mensagens->count();
            QWidget* financeiro = abrirPeloMenu("Módulos", "BtFinanceiro", "TCprContas");
            ASSERT_TRUE(financeiro) << mensagensDesde(antes).join("\n").toStdString();
            financeiro->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The stock's screens answer as before the visit.
            QWidget* produtos = abrirPeloMenu("Estoque", "BtEstoque", "TEstoqueCadastro");
            ASSERT_TRUE(produtos) << mensagensDesde(antes).join("\n").toStdString();
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            produtos->close();
        });
    }

    // The supplier's NF-e number `numero`, issued to the shop's CNPJ and authorised, with two
    // instalments, entered on the documents screen's "Compra" in the relation-list mode; `associar`
    // acts on the association list.
    void lancarCompra(int numero, const std::function<void(TFormAssociaCod&)>& associar)
    {
        const NotaFornecedor nota = GerarNotaFornecedor(pastaNotas, 1, numero, 2, "11222333000181");
        const QString arquivo =
            GravarArquivoTeste(pastaNotas.filePath(QString("nfe-%1.xml").arg(numero)), nota.xml);
        auto* tela = qobject_cast<TEstoqueSaida*>(janelaAberta("TEstoqueSaida"));
        if (!tela)
            tela = qobject_cast<TEstoqueSaida*>(abrirPeloMenu("Estoque", "BtMovimento", "TEstoqueSaida"));
        ASSERT_TRUE(tela);
        tela->CbTipo->setCurrentText("Compra");
        auto* botao = tela->findChild<QPushButton*>("BtCapturaXmlCompra");
        ASSERT_TRUE(botao && botao->isVisibleTo(tela));
        dialogos.whenOpened<TNotaEntradaXml>([&](TNotaEntradaXml& entrada) {
            const int indice = entrada.CbEmpresa->findText(empresa);
            ASSERT_GE(indice, 0) << "the entry does not list the shop's company";
            entrada.CbEmpresa->setCurrentIndex(indice);
            dialogos.answerFile(arquivo);
            QTest::mouseClick(entrada.BtCapturarXML, Qt::LeftButton);
            EXPECT_EQ(entrada.EdNomeXml->text(), arquivo);
            // A click on the caption: the button is wider than its words.
            QTest::mouseClick(entrada.CkRelaciona, Qt::LeftButton, {},
                              QPoint(8, entrada.CkRelaciona->height() / 2));
            ASSERT_TRUE(entrada.CkRelaciona->isChecked());
            dialogos.whenOpened<TFormAssociaCod>(associar);
            // "Deseja incluir o financeiro em contas à pagar referênte a esta nota?"
            mensagens->answer("SIM");
            QTest::mouseClick(entrada.BtSiga, Qt::LeftButton);
        });
        QTest::mouseClick(botao, Qt::LeftButton);
        // Back on the documents screen, the list is read again and stands on the purchase posted.
        const QString lancada = value("select max(numero) from venda where numero like 'CP-%'");
        ASSERT_FALSE(lancada.isEmpty());
        ASSERT_TRUE(tela->arq().Venda.active());
        EXPECT_EQ(tela->arq().Venda.fieldByName("numero").asString(), lancada);
    }

    static QString celula(TFormAssociaCod& f, int linha, const char* campo)
    {
        const QTableWidgetItem* item = f.DbGridProdutos->item(linha, TFormAssociaCod::Coluna(campo));
        return item ? item->text() : QString();
    }

    // Types into a cell as a clerk does: the cell chosen, the first key opens its editor, the rest
    // goes to the editor, Enter closes it.
    static void digitarCelula(QTableWidget* grade, int linha, int coluna, const QString& texto)
    {
        ASSERT_GE(coluna, 0);
        grade->setFocus();
        grade->setCurrentCell(linha, coluna);
        QTest::keyClicks(grade, texto.left(1));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grade->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor) << "the cell opened no editor";
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(grade->item(linha, coluna)->text(), texto);
    }

    QTemporaryDir pastaNotas;
    QString codigo; // the product the first note created
};
