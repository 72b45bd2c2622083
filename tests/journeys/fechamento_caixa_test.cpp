#include "venda_caixa.h"

#include "core/session/variaveis_estado.h"
#include "platform/widgets/image_gen.h"
#include "till/ui/fechamento_telas.h"
#include "till/ui/utilitario_caixa.h"
#include "printing/ui/show_memo.h"

#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QProcess>

// The shift's close: after journey 2's sale the cashier takes a withdrawal out of the till, closes
// the shift typing what was counted per payment form, the supervisor reviews and supervises the
// closing and prints it.
class FechamentoCaixaTest : public VendaCaixaTest
{
protected:
    // The machine's default printer this case makes the cash desk's is put back at its end.
    OpcoesImpressoraGuardadas opcoesImpressora;

    // The cash desk's "F11 útil" menu, the steps of `usar` on it.
    void noMenuDoCaixa(const std::function<void(TCaixaGeralUtilitario&)>& usar)
    {
        ASSERT_TRUE(caixa);
        dialogos.whenOpened<TCaixaGeralUtilitario>([&](TCaixaGeralUtilitario& menu) {
            usar(menu);
            if (menu.isVisible())
                QTest::keyClick(&menu, Qt::Key_Escape);
        });
        QTest::keyClick(caixa, Qt::Key_F11);
    }
    // Types a field the payment-form list opens on: the list takes what is typed.
    static void digitarForma(QLineEdit* campo, const QString& forma)
    {
        if (F3ComboSql && F3ComboSql->isVisible()) {
            QTest::keyClicks(F3ComboSql->EditF2, forma);
            QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
            QCoreApplication::processEvents();
            return;
        }
        campo->setFocus();
        QTest::keyClicks(campo, forma);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    static void ativar(QWidget& w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Types a count into the focused line's cell as a clerk does: the first key opens the cell.
    static void digitarNaGrade(QTableView* grade, const QString& texto)
    {
        grade->setFocus();
        QTest::keyClicks(grade, texto.left(1));
        QCoreApplication::processEvents();
        QWidget* editor = QApplication::focusWidget();
        if (texto.size() > 1)
            QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The column of the grid titled so, or -1.
    static int coluna(QTableView* grade, const QString& titulo)
    {
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    }
    // The grid's lines, each "first column:the column titled so".
    static QStringList linhas(QTableView* grade, const QString& titulo)
    {
        QStringList r;
        const int c = coluna(grade, titulo);
        for (int i = 0; i < grade->model()->rowCount(); ++i)
            r << grade->model()->index(i, coluna(grade, "Forma Pagamento")).data().toString().trimmed() +
                     ":" + grade->model()->index(i, c).data().toString().trimmed();
        return r;
    }

    void fechar(Jornada& j)
    {
        vender(j);
        j.passo("a sangria no caixa", [&] {
            noMenuDoCaixa([&](TCaixaGeralUtilitario& menu) {
                dialogos.whenOpened<TCaixaGeralSaidaDinheiro>([&](TCaixaGeralSaidaDinheiro& w) {
                    ativar(w);
                    // The window opens on its amount: typed at once, it replaces the "0,00".
                    QTest::keyClicks(w.ValorRetirada, "10,00");
                    QTest::keyClick(w.ValorRetirada, Qt::Key_Return);
                    digitarForma(w.FormaRetirada, "DINHEIRO");
                    w.FinalidadeRetirada->setFocus();
                    QTest::keyClicks(w.FinalidadeRetirada, "SANGRIA");
                    // "Confirma Retirada ..."
                    mensagens->answer("SIM");
                    QTest::keyClick(w.FinalidadeRetirada, Qt::Key_Return);
                    EXPECT_FALSE(w.isVisible()) << mensagensDesde(0).join("\n").toStdString();
                    if (w.isVisible())
                        w.BtSair->click();
                });
                QTest::keyClick(&menu, Qt::Key_R);
            });
            EXPECT_EQ(value("select concat_ws('|',formapagamento,round(valor,2)) from caixa where valor<0"),
                      "( - ) SANGRIA|-10.00");
        });
        j.passo("o caixa fecha o turno com o contado por forma", [&] {
            noMenuDoCaixa([&](TCaixaGeralUtilitario& menu) {
                dialogos.whenOpened<TCxFechaCaixaOperador>([&](TCxFechaCaixaOperador& w) {
                    EXPECT_EQ(w.FechamentoOperador->text().toUpper(), Caixa);
                    dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
                        EXPECT_TRUE(r.modoOperador);
                        // The till holds the opening, the sale's cash and the withdrawal.
                        EXPECT_EQ(linhas(r.DbgApuradoDet, "R$ Sistema"), QStringList{"Dinheiro:108,9"});
                        ativar(r);
                        r.EdSaldoOperadora->setFocus();
                        r.EdSaldoOperadora->selectAll();
                        QTest::keyClicks(r.EdSaldoOperadora, "108,00");
                        QTest::keyClick(r.EdSaldoOperadora, Qt::Key_Return);
                        for (int i = 0; i < r.DbgApuradoDet->model()->rowCount(); ++i) {
                            const QString forma = r.DbgApuradoDet->model()
                                                      ->index(i, coluna(r.DbgApuradoDet, "Forma Pagamento"))
                                                      .data()
                                                      .toString();
                            digitarNaGrade(r.DbgApuradoDet, forma.contains("SANGRIA") ? "10" : "108");
                        }
                        // Counted 90 cents short.
                        EXPECT_EQ(linhas(r.DbgApuradoDet, "R$ Diferença"), QStringList{"Dinheiro:0,9"});
                        mensagens->answer("SIM");
                        QTest::mouseClick(r.BtFechar, Qt::LeftButton);
                        if (r.isVisible())
                            QTest::mouseClick(r.BtSaida, Qt::LeftButton);
                    });
                    QTest::mouseClick(w.BtSangriaSiga, Qt::LeftButton);
                });
                QTest::keyClick(&menu, Qt::Key_F);
            });
            EXPECT_TRUE(mensagens->saw("deseja realmente fechar seu caixa ?"));
            EXPECT_EQ(value("select concat_ws('|',operador,round(saldosistema,2),round(saldooperadora,2),"
                            "round(diferencavalor,2),fechamento is not null) from apurado"),
                      QString(Caixa).left(1) + QString(Caixa).mid(1).toLower() + "|108.90|108.00|0.90|1");
        });
        j.passo("o supervisor entra e abre o caixa", [&] {
            if (caixa)
                QTest::keyClick(caixa, Qt::Key_Escape);
            sair();
            entrar(Supervisor, SenhaSupervisor);
            ASSERT_EQ(TipoUsuarioAtivo, "SUPERVISOR");
            // The supervisor opens no shift of his own: "Gostaria de Informar esse valor?"
            mensagens->answer("NAO");
            const int antes = mensagens->count();
            caixa = qobject_cast<TBalcao*>(abrirPeloMenu("Zefra", "ImMenuCaixa", "TBalcao"));
            EXPECT_EQ(mensagensDesde(antes).size(), 1);
            ASSERT_TRUE(caixa);
        });
        j.passo("a impressora do caixa é a padrão da máquina", [&] {
            // The shop's administrator makes the cash desk's printer this machine's default with
            // the system's own tool, as the closing report prints on the machine's default.
            ASSERT_EQ(
                QProcess::execute("lpoptions", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-d", fila.nome}),
                0);
        });
        j.passo("o supervisor confere, imprime e supervisiona", [&] {
            const QString captura = qEnvironmentVariable("ZEFRA_TEST_CUPS_OUT") + "/" + fila.nome + ".prn";
            QFile::remove(captura); // the sale's receipt
            noMenuDoCaixa([&](TCaixaGeralUtilitario& menu) {
                dialogos.whenOpened<TCxFechaCaixaSupervidor>([&](TCxFechaCaixaSupervidor& r) {
                    EXPECT_FALSE(r.modoOperador);
                    ASSERT_EQ(r.DbgApurado->model()->rowCount(), 1) << "the cashier's closing, to supervise";
                    EXPECT_EQ(linhas(r.DbgApuradoDet, "R$ Operadora"), QStringList{"Dinheiro:108"});
                    EXPECT_EQ(QStringList({r.EdSaldoSistema->text(), r.EdSaldoOperadora->text(),
                                           r.EdDiferencaValor->text()}),
                              (QStringList{"108,90", "108,00", "0,90"}));

                    QTest::mouseClick(r.BtImprimir, Qt::LeftButton);
                    ASSERT_TRUE(r.PnImpressao->isVisible());
                    QTest::mouseClick(r.SigaImpressao, Qt::LeftButton);
                    QTest::mouseClick(r.BtSupervisionar, Qt::LeftButton);
                    EXPECT_EQ(r.DbgApurado->model()->rowCount(), 0)
                        << "the supervised closing leaves the list";
                    QTest::mouseClick(r.BtSaida, Qt::LeftButton);
                });
                QTest::keyClick(&menu, Qt::Key_S);
            });
            // The closing's printout on the machine's printer, read back.
            const QString impresso = QString::fromLatin1(fila.trabalho());
            for (const char* trecho :
                 {"Fechamento de Caixa", "Caixa.....: a0 - Caio", "Saldo Restante Informado.....: 108,00"})
                EXPECT_TRUE(impresso.contains(trecho)) << trecho << "\n" << impresso.toStdString();
            EXPECT_EQ(value("select concat_ws('|',operadorsupervisor,supervisao is not null) from apurado"),
                      QString(Supervisor) + "|1");
        });
    }
};

TEST_F(FechamentoCaixaTest, OFechamentoDoTurno)
{
    Jornada j;
    fechar(j);
}

TEST_F(FechamentoCaixaTest, DISABLED_DesempenhoDoFechamentoDoTurno)
{
    Jornada j;
    fechar(j);
    j.imprimir("O fechamento do turno, passo a passo:");
}
