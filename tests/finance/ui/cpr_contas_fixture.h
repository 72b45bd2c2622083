#pragma once

#include "financeiro_fixture.h"

#include "finance/campos_lancamento.h"
#include "finance/ui/cpr_contas.h"
#include "finance/ui/janelas_financeiro.h"

#include "boleto/receivables/boleto_bancario.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>

// The payables and receivables screen over a company with a few entries of each type.
class CprContasTest : public FinanceiroTest
{
protected:
    void SetUp() override
    {
        FinanceiroTest::SetUp();
        if (IsSkipped())
            return;
        QvDbGlobal().Tmp.execute("create table if not exists marca" + CodigoMaquina +
                                 " (marca varchar(200))");
        // The companies of the group this workstation lists: one.
        QvDbGlobal().Tmp.execute("create table if not exists tempempresav" + CodigoMaquina +
                                 " (Descricao varchar(15))");
        QvDbGlobal().Tmp.execute("insert into tempempresav" + CodigoMaquina + " values ('LOJA')");
        db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datavencimento,"
                 "operador,tipolancamento,conciliado) values "
                 "('1','LOJA','ACME','P1',100,0,'2024-06-20','ANA','NORMAL','NÃO'),"
                 "('1','LOJA','ACME','P2',50,0,'2024-06-21','BETO','NORMAL','NÃO'),"
                 "('2','LOJA','MARIA','R1',10,0,'2024-06-20','ANA','NORMAL','NÃO'),"
                 "('B','LOJA','MARIA','R2',20.5,0,'2024-06-20','ANA','NORMAL','NÃO'),"
                 "('4','LOJA','MARIA','R3',99,99,'2024-06-20','ANA','NORMAL','NÃO')");
    }
    void TearDown() override
    {
        if (TCprContas* t = ContasAbertas()) {
            t->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        FinanceiroTest::TearDown();
    }
    TCprContas* tela()
    {
        TCprContas* t = ContasAbertas();
        EXPECT_TRUE(t);
        return t;
    }
    // The screen opened as the finance module, in the kind of a list item, today fixed.
    TCprContas* abrirEm(const QString& item)
    {
        AbrirModuloFinanceiro();
        TCprContas* t = tela();
        if (!t)
            return nullptr;
        t->arq().hojeFixo = Hoje;
        t->CbTipoConta->setCurrentText(item);
        t->CbTipoContaChange();
        return t;
    }
    // Closes the boleto form the screen showed; false when none is shown.
    static bool fecharBoletoBancario()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<TBoletoBancario*>(w); b && b->isVisible()) {
                b->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return true;
            }
        return false;
    }
    // The entry `documento` saved as paid `valor` today, off its planned value, which the rules
    // stop at the difference panel.
    void pagarComDiferenca(TCprContas* t, const QString& documento, const QString& valor)
    {
        Settings().set("ObrigatorioLancarDiferenca", true);
        t->localizar(recno(documento));
        Dataset& ds = t->arq().RecPag;
        ds.edit();
        ds.fieldByName("valorreal").setAsString(valor);
        ds.fieldByName("datapagamento").setAsDate(Hoje);
        lancamento::Definir(ds, "clienteconta", "CAIXA");
        lancamento::Definir(ds, "formapagamento", "DINHEIRO");
        // The save stops where the panel opens, as the program's event loop ends a refused action.
        EXPECT_THROW(t->GravarClick(), SilentAbort);
        Settings().set("ObrigatorioLancarDiferenca", false);
    }
    QString recno(const QString& documento)
    {
        return value("select recno from recpag where documento=" + ColocarAspas(documento));
    }
};
