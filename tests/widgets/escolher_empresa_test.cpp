/*
 * Checks the choice of a company for a document, including the stock that moves with a sale and
 * the state the company must have. The fixture stores three companies, their stock and one sale;
 * escolher answers the company window and returns what EscolherEmpresa wrote. When the chosen
 * company has no state, a second window asks for it, so those tests queue a handler for that
 * window too. Results are read from the returned name, the tables, the messages and the global
 * DescricaoEstadoEmpresa.
 */
#include "core/session/company_lists.h"
#include "core/session/estado_empresa.h"
#include "dialogos_fixture.h"
#include "platform/sql/fault_injection.h"
#include "widgets/dialogs/escolher_empresa.h"
#include "widgets/dialogs/escolher_estado.h"

#include <QComboBox>
#include <QPushButton>

class EscolherEmpresaTest : public DialogosTest
{
protected:
    bool scratch() const override { return true; }
    void SetUp() override
    {
        DialogosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"empresa", "visiemp", "estado", "estoque", "venda", "vendadet"});
        for (const char* t : {"empresa", "estoque", "estado"})
            db->exec(QString("delete from ") + t);
        db->exec("insert into estado (codigo,descricao) values ('SP','SAO PAULO'),('PR','PARANA')");
        // Company C has a blank state, which is what brings up the state window.
        db->exec("insert into empresa (id_empresa,descricao,ativo,siglaestado) values "
                 "(1,'A','S','SP'),(2,'B','S','SP'),"
                 "(3,'C','S','')");
        // Item 0002 exists only in company A, so a sale holding it cannot move to B.
        db->exec("insert into estoque (empresa,codigo,descricao,saldo) values ('A','0001','DIPIRONA',10),"
                 "('B','0001','DIPIRONA',10),('A','0002','AAS',5),('C','0001','DIPIRONA',10)");
        db->exec("insert into venda (empresa,numero,tipo) values ('A','VN-1','1')");
        // The two lines differ in EmpresaBaixa: blank on the one for 2 units, 'A' on the one for 1
        // unit. The stock expected after a move depends on that.
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,EmpresaBaixa) values "
                 "('A','VN-1','1','0001',2,''),('A','VN-1','1','0001',1,'A')");
        CodigoMaquina = "a0";
        // The list of visible companies is built from the tables, so this comes after the inserts;
        // tests that add rows to empresa or visiemp call it again.
        MontarEmpresasVisiveis();
    }
    QString saldo(const QString& empresa, const QString& codigo)
    {
        return value("select saldo from estoque where empresa='" + empresa + "' and codigo='" + codigo + "'");
    }
    // Picks a company in the window and returns the result. An empty number also blanks both table
    // names, so no document takes part. The starting "(nada)" shows whether an empty answer was
    // really written.
    QString escolher(const QString& empresa, const QString& numero)
    {
        quandoAbrir<TFrmEscolherEmpresa>([empresa](TFrmEscolherEmpresa& f) {
            f.CbNovaEmpresa->setCurrentIndex(f.CbNovaEmpresa->findText(empresa));
            QTest::mouseClick(f.BtSiga, Qt::LeftButton);
        });
        QString escolhida = "(nada)";
        EscolherEmpresa("A", "A", numero, numero.isEmpty() ? "" : "venda", numero.isEmpty() ? "" : "vendadet",
                        escolhida);
        return escolhida;
    }
};

TEST_F(EscolherEmpresaTest, MovingASaleReturnsItsStockAndTakesItFromTheNewCompany)
{
    EXPECT_EQ(escolher("B", "VN-1"), "B");
    // Only the 2-unit line moves stock: A goes from 10 to 12 and B from 10 to 8. The line with
    // EmpresaBaixa 'A' changes company without touching either balance.
    EXPECT_EQ(saldo("A", "0001").toDouble(), 12);
    EXPECT_EQ(saldo("B", "0001").toDouble(), 8);
    EXPECT_EQ(count("select count(*) from vendadet where empresa='B'"), 2);
    EXPECT_EQ(value("select empresa from venda where numero='VN-1'"), "B");
    EXPECT_EQ(DescricaoEstadoEmpresa, "SAO PAULO");
}

TEST_F(EscolherEmpresaTest, AnItemMissingInTheNewCompanyRefusesTheWholeMove)
{
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,EmpresaBaixa) values "
             "('A','VN-1','1','0002',1,'')");
    EXPECT_EQ(escolher("B", "VN-1"), "");
    EXPECT_TRUE(mensagens->saw("não foi encontrado o ítem [0002] na empresa [B]"));
    // The two lines for 0001 could have moved, but both balances stay at 10: one missing item
    // holds back the whole sale.
    EXPECT_EQ(saldo("A", "0001").toDouble(), 10);
    EXPECT_EQ(saldo("B", "0001").toDouble(), 10);
    EXPECT_EQ(value("select empresa from venda where numero='VN-1'"), "A");
}

TEST_F(EscolherEmpresaTest, ACompanyWithoutStateAsksForItAndEscEndsTheChoiceEmpty)
{
    DescricaoEstadoEmpresa = "SAO PAULO"; // another company's, from earlier work
    quandoAbrir<TFrmEscolherEstado>(
        [](TFrmEscolherEstado& e) { QTest::keyClick(e.CbEstado, Qt::Key_Escape); });
    EXPECT_EQ(escolher("C", ""), "");
    EXPECT_TRUE(mensagens->saw("não foi definido o estado da empresa [C]"));

    // The server refuses to store the state: the choice ends empty, as without a state.
    FaultInjection::add({.sqlContains = "update empresa set siglaestado",
                         .message = "Erro de teste",
                         .errorNumber = 1105,
                         .times = 100});
    quandoAbrir<TFrmEscolherEstado>([](TFrmEscolherEstado& e) {
        e.CbEstado->setCurrentIndex(e.CbEstado->findText("PARANA"));
        QTest::mouseClick(e.BtSiga, Qt::LeftButton);
    });
    // The first attempt already showed this same message, so without clearing it the check below
    // would pass on the old one.
    mensagens->shown.clear();
    EXPECT_EQ(escolher("C", ""), "");
    FaultInjection::clear();
    EXPECT_TRUE(mensagens->saw("não foi definido o estado da empresa [C]"));
    EXPECT_EQ(value("select siglaestado from empresa where descricao='C'"), "");

    // The same answers again, now with the fault removed: the choice succeeds, and the state's
    // code PR is stored, not its description.
    quandoAbrir<TFrmEscolherEstado>([](TFrmEscolherEstado& e) {
        e.CbEstado->setCurrentIndex(e.CbEstado->findText("PARANA"));
        QTest::mouseClick(e.BtSiga, Qt::LeftButton);
    });
    EXPECT_EQ(escolher("C", ""), "C");
    EXPECT_EQ(value("select siglaestado from empresa where descricao='C'"), "PR");
}

TEST_F(EscolherEmpresaTest, AStateCodeWithoutDescriptionEndsTheChoiceEmptyWhateverTheStateOfBefore)
{
    // No row of estado has the code XX, so the company has a state but no description for it.
    db->exec("insert into empresa (id_empresa,descricao,ativo,siglaestado) values (4,'D','S','XX')");
    MontarEmpresasVisiveis();
    DescricaoEstadoEmpresa = "SAO PAULO"; // company A's, from earlier work
    EXPECT_EQ(escolher("D", ""), "");
    EXPECT_TRUE(mensagens->saw("a descrição do estado da empresa [D] está em branco"));
    EXPECT_EQ(DescricaoEstadoEmpresa, "");
}

TEST_F(EscolherEmpresaTest, ASingleVisibleCompanyIsTheAnswerWithoutTheDialog)
{
    db->exec("insert into visiemp (apelido,descricao) values ('ANA','B')");
    MontarEmpresasVisiveis();
    QString escolhida;
    EscolherEmpresa("A", "A", "VN-1", "venda", "vendadet", escolhida);
    EXPECT_EQ(escolhida, "B");
    // The sale stays with A although the answer is B: with only one visible company the document
    // is not moved.
    EXPECT_EQ(value("select empresa from venda where numero='VN-1'"), "A");
}

TEST_F(EscolherEmpresaTest, EnterInEitherListConfirmsTheChoiceAtOnce)
{
    // Choosing C leads on to the state window, so both handlers are queued before the call. Each
    // sends Return to the combo box itself and leaves the confirm button alone.
    quandoAbrir<TFrmEscolherEstado>([](TFrmEscolherEstado& e) {
        QTest::keyClicks(e.CbEstado, "S");
        ASSERT_EQ(e.CbEstado->currentText(), "SAO PAULO");
        QTest::keyClick(e.CbEstado, Qt::Key_Return);
    });
    quandoAbrir<TFrmEscolherEmpresa>([](TFrmEscolherEmpresa& f) {
        QTest::keyClicks(f.CbNovaEmpresa, "C");
        ASSERT_EQ(f.CbNovaEmpresa->currentText(), "C");
        QTest::keyClick(f.CbNovaEmpresa, Qt::Key_Return);
    });
    QString escolhida = "(nada)";
    EscolherEmpresa("A", "A", "", "", "", escolhida);
    EXPECT_EQ(escolhida, "C");
    EXPECT_EQ(value("select siglaestado from empresa where descricao='C'"), "SP");
    EXPECT_EQ(DescricaoEstadoEmpresa, "SAO PAULO");
}
