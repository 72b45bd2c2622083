#include "admin/ui/frm_escolher_maquina.h"

#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class FrmEscolherMaquinaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"maquinarede", "empresa"});
        NomeUsuario = "ANA";
        db->exec("insert into empresa (descricao) values ('Matriz'),('Filial')");
        db->exec("insert into maquinarede (data,numeroserie,empresa,maquina,operador) values "
                 "(curdate(),'S1','Matriz','a0','ANA'),(curdate(),'S2','Matriz','b1','ANA')");
    }
    // Types into the grid's current cell as a clerk does: the first key opens the box, the others
    // go into it, Enter takes it.
    static void digitar(QTableWidget* grade, const QString& texto)
    {
        QTest::keyClicks(grade, texto.left(1));
        QLineEdit* caixa = nullptr;
        for (QLineEdit* e : grade->viewport()->findChildren<QLineEdit*>())
            if (!e->isHidden())
                caixa = e;
        if (!caixa) {
            ADD_FAILURE() << "no box opened";
            return;
        }
        QTest::keyClicks(caixa, texto.mid(1));
        QTest::keyClick(caixa, Qt::Key_Return);
        // The box hands its text over through a queued call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    QString empresaDe(const char* maquina)
    {
        return value(QString("select empresa from maquinarede where maquina='") + maquina + "'");
    }
};

// The registration's company is the one column typed into: "Salvar" writes it, "Cancelar" drops
// it, F3 chooses it from the companies and writes it at once; a company nobody has is refused.
TEST_F(FrmEscolherMaquinaTest, AEmpresaDoRegistroEDigitadaSalvaOuCancelada)
{
    TFrmEscolherMaquina f;
    f.MontaIndice("maquina");
    f.show();
    ASSERT_EQ(f.DbgGeral->rowCount(), 2);
    EXPECT_EQ(f.BtGravar->text(), "&Salvar");
    EXPECT_EQ(f.BtCancelar->text(), "Cance&Lar");

    // The code is not typed into.
    f.DbgGeral->setFocus();
    f.DbgGeral->setCurrentCell(0, 0);
    QTest::keyClicks(f.DbgGeral, "z");
    EXPECT_EQ(f.DbgGeral->item(0, 0)->text(), "a0");

    f.DbgGeral->setCurrentCell(0, 2);
    digitar(f.DbgGeral, "Filial");
    EXPECT_EQ(f.DbgGeral->item(0, 2)->text(), "Filial");
    EXPECT_EQ(empresaDe("a0"), "Matriz") << "nothing written before Salvar";
    f.BtGravar->click();
    EXPECT_EQ(empresaDe("a0"), "Filial");

    f.DbgGeral->setCurrentCell(1, 2);
    digitar(f.DbgGeral, "Outra");
    f.BtCancelar->click();
    EXPECT_EQ(f.DbgGeral->item(1, 2)->text(), "Matriz");
    f.BtGravar->click();
    EXPECT_EQ(empresaDe("b1"), "Matriz");

    f.DbgGeral->setCurrentCell(1, 2);
    digitar(f.DbgGeral, "Nenhuma");
    f.BtGravar->click();
    EXPECT_TRUE(mensagens->last().text.contains("empresa [Nenhuma] não cadastrada"));
    EXPECT_EQ(empresaDe("b1"), "Matriz");
    f.BtCancelarClick();

    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& a) {
        a.Query.locate({"descricao"}, {"Filial"});
        a.DbgF3DblClick();
    });
    f.DbgGeral->setFocus();
    f.DbgGeral->setCurrentCell(1, 2);
    QTest::keyClick(f.DbgGeral, Qt::Key_F3);
    EXPECT_EQ(empresaDe("b1"), "Filial");
}

// Closing the chooser names the per-machine tables after the code in force, however it closes.
TEST_F(FrmEscolherMaquinaTest, AoFecharAsTabelasDaMaquinaLevamOCodigoAtual)
{
    const QString antes = CodigoMaquina;
    CodigoMaquina = "a0";
    MontarNomesTabelasTemporarias();
    CodigoMaquina = "c3";
    dialogos.whenOpened<TFrmEscolherMaquina>([](TFrmEscolherMaquina& f) { f.BtSaida->click(); });
    EXPECT_TRUE(TFrmEscolherMaquina::Executar());
    EXPECT_EQ(NomeTabelaMaquina("tempmoviment"), "tempmovimentc3");
    CodigoMaquina = antes;
    MontarNomesTabelasTemporarias();
}

// A running messenger's window is brought forward when the chooser opens.
TEST_F(FrmEscolherMaquinaTest, AJanelaDoMensageiroVemParaFrente)
{
    QWidget mensageiro;
    mensageiro.setObjectName("TropperUsuario");
    mensageiro.hide();
    TFrmEscolherMaquina f;
    EXPECT_TRUE(mensageiro.isVisible());
}

// The titles are orange with black text and the column the register is sorted by green with
// white; a click on a title sorts by it and moves the green there. The register's own columns
// are silver, and the company, the one typed into, light yellow on every second row.
TEST_F(FrmEscolherMaquinaTest, TitulosDaOrdemEmVerdeELinhasPintadas)
{
    db->exec("insert into maquinarede (data,numeroserie,empresa,maquina,operador) values "
             "(curdate(),'S3','Filial','c2','BIA')");
    TFrmEscolherMaquina f;
    f.MontaIndice("maquina");
    f.show();
    const auto cores = [&f] {
        QStringList c;
        for (int i = 0; i < f.DbgGeral->columnCount() - 1; ++i) {
            const QTableWidgetItem* t = f.DbgGeral->horizontalHeaderItem(i);
            c << t->background().color().name() + "/" + t->foreground().color().name();
        }
        return c.join(' ');
    };
    EXPECT_EQ(cores(), "#008000/#ffffff #ff8000/#000000 #ff8000/#000000 #ff8000/#000000 #ff8000/#000000");
    f.DbgGeral->horizontalHeader()->sectionClicked(4);
    EXPECT_EQ(cores(), "#ff8000/#000000 #ff8000/#000000 #ff8000/#000000 #ff8000/#000000 #008000/#ffffff");
    EXPECT_EQ(f.DbgGeral->item(0, 4)->text(), "ANA");
    EXPECT_EQ(f.DbgGeral->item(2, 4)->text(), "BIA");
    EXPECT_EQ(f.LbMaquina->text(), "Máquinas ativadas = 3");

    const auto fundo = [&f](int linha, int coluna) {
        return f.DbgGeral->item(linha, coluna)->background().color().name();
    };
    EXPECT_EQ(fundo(0, 0), "#c0c0c0");
    EXPECT_EQ(fundo(1, 3), "#c0c0c0");
    EXPECT_NE(fundo(0, 2), "#ffffaa");
    EXPECT_EQ(fundo(1, 2), "#ffffaa");
    EXPECT_NE(fundo(2, 2), "#ffffaa");
}

// Enter anywhere on the form takes the chosen code, the refusals shown as a click on "Siga"
// shows them; Enter that ends the typing of a company only ends it.
TEST_F(FrmEscolherMaquinaTest, EnterNoFormularioTomaOCodigoEscolhido)
{
    TFrmEscolherMaquina f;
    f.Serial = "S9";
    f.MontaIndice("maquina");
    f.show();

    const struct
    {
        const char* letra;
        const char* numero;
        const char* serial;
        const char* onde; // "letra", "numero" or "grade"
        const char* mensagem;
    } casos[] = {
        {"", "3", "S9", "numero", "ANA, defina primeiro a letra da máquina !!!"},
        {"c", "", "S9", "letra", "ANA, defina primeiro o número da máquina !!!"},
        {"a", "0", "S9", "letra", "ANA, essa máquina [a0] já está sendo utilizada pelo serial [S1]"},
        {"b", "1", "S2", "grade", "ANA, [b1] já está definida para seu uso !!!"},
        {"c", "4", "S1", "numero", "ANA, o serial desse micro já está utilizando a máquina [a0]"},
    };
    for (const auto& c : casos) {
        f.CbLetra->setCurrentText(QString::fromUtf8(c.letra));
        f.CbNumero->setCurrentText(QString::fromUtf8(c.numero));
        f.Serial = c.serial;
        QWidget* alvo = QByteArray(c.onde) == "letra"    ? static_cast<QWidget*>(f.CbLetra)
                        : QByteArray(c.onde) == "numero" ? static_cast<QWidget*>(f.CbNumero)
                                                         : static_cast<QWidget*>(f.DbgGeral);
        if (alvo == f.DbgGeral)
            f.DbgGeral->setCurrentCell(1, 0);
        alvo->setFocus();
        const int antes = mensagens->count();
        QTest::keyClick(alvo, Qt::Key_Return);
        ASSERT_EQ(mensagens->count(), antes + 1) << c.mensagem;
        EXPECT_TRUE(mensagens->last().text.startsWith(QString::fromUtf8(c.mensagem))) << mensagens->last().text.toStdString();
        EXPECT_TRUE(f.isVisible()) << "a refusal leaves the form open";
    }
    EXPECT_EQ(value("select count(*) from maquinarede"), "2");

    // Enter ending the company's typing takes no code.
    f.DbgGeral->setFocus();
    f.DbgGeral->setCurrentCell(0, 2);
    const int antes = mensagens->count();
    digitar(f.DbgGeral, "Filial");
    EXPECT_EQ(mensagens->count(), antes);
    EXPECT_EQ(f.DbgGeral->item(0, 2)->text(), "Filial");
}

} // namespace
