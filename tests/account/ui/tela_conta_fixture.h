#pragma once

#include "account/conta_fixture.h"

#include "account/ui/vida_cliente.h"

#include "boleto/receivables/boleto_bancario.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

// The database server's clock moved `dias` days ahead of this machine's for the network
// connection, and read as the program's clock, as its timer reads it; both put back at the end.
class ServidorAdiantado
{
public:
    explicit ServidorAdiantado(int dias)
    {
        QvDbGlobal().Rede.execute("set timestamp=" +
                                  QString::number(QDateTime::currentSecsSinceEpoch() + qint64(dias) * 86400));
        DataHoraServidor(&QvDbGlobal().Rede);
    }
    ~ServidorAdiantado()
    {
        QvDbGlobal().Rede.execute("set timestamp=default");
        AdotarRelogioServidor(antes_);
    }
    ServidorAdiantado(const ServidorAdiantado&) = delete;
    ServidorAdiantado& operator=(const ServidorAdiantado&) = delete;

private:
    const RelogioServidor antes_{DataServidor, DataServidorTexto, DataHoraServidorValor,
                                 DataHoraServidorTexto, HoraServidor};
};

// The account screen on today's date, with MARIA's receivables due a week ago and in a week.
class VidaClienteTest : public ContaClienteTest
{
protected:
    void SetUp() override
    {
        ContaClienteTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("insert into configpramvex (VendaContaCliente) values ('CAIXA')");
        const QDate hoje = QDate::currentDate();
        vencido = receber("V-1", 100, hoje.addDays(-7));
        aVencer = receber("V-2", 50, hoje.addDays(7));
        // The user may settle, issue boletos and see the payments; cases about a right take it away.
        direitosAntes = EstadoVariaveis().ListaDireitos;
        direitosGuardados = true;
        EstadoVariaveis().ListaDireitos << "geralestbaixarecebimento"
                                        << "vidagerarboleto"
                                        << "vidaverfinanceiro";
        tela = new TVidaCliente;
        tela->show();
    }
    void TearDown() override
    {
        delete tela.data();
        if (direitosGuardados)
            EstadoVariaveis().ListaDireitos = direitosAntes;
        ContaClienteTest::TearDown();
    }
    // The boleto form the account showed, closed and freed; false when none was shown.
    static bool FecharBoletoMostrado()
    {
        bool mostrado = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<TBoletoBancario*>(w); b && b->isVisible()) {
                mostrado = true;
                b->close();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return mostrado;
    }
    // This machine's settings name, in the printer column `coluna`, the capture queue `fila` of
    // the private print scheduler (a table of this machine holding that one column).
    static void ImpressoraDaMaquina(const QString& coluna, const QString& fila)
    {
        NomearTabelasConfiguracao();
        QvDbGlobal().Local.execute("create table if not exists " + NomeTabelaConfigGrl + " (recno int, " +
                                   coluna + " varchar(150))");
        QvDbGlobal().Local.execute("delete from " + NomeTabelaConfigGrl);
        QvDbGlobal().Local.execute("insert into " + NomeTabelaConfigGrl + " values (1,'" + fila + "')");
    }
    void escolher()
    {
        // Enter on the name lists it, Enter on the list shows its account.
        tela->EdCliente->setText("MARIA");
        QTest::keyClick(tela->EdCliente, Qt::Key_Return);
        QTest::keyClick(tela->DbgCliente, Qt::Key_Return);
    }
    // The settlement panel of MARIA's second entry open, paid by a plain cheque form.
    void abrirBaixaEmCheque()
    {
        db->exec("insert into formapag (descricao,ativo,clienteconta,dias,administracao,qtdediv) values "
                 "('CHEQUE','S','CAIXA',0,0,0)");
        escolher();
        emit tela->DbgDebitos->cellDoubleClicked(1, 0);
        tela->BtBaixa->click();
        ASSERT_TRUE(tela->PnBaixa->isVisible());
    }
    QString vencido, aVencer;
    QStringList direitosAntes;
    bool direitosGuardados = false;
    QPointer<TVidaCliente> tela;
};
