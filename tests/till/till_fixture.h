#pragma once

#include "core/db/qv_db.h"
#include "core/documents/documentos_fixture.h"
#include "core/session/variaveis_estado.h"
#include "schema/table_registry.h"
#include "till/fechamento_relatorio.h"

#include <QDateTime>

// The till tables of the shop "LOJA" (and "FILIAL") on the private server: cash rows, closings and
// their lines, the mother till and the financial entries, for the operator "ANA" on till "a0".
class TillTest : public DocumentosTest
{
protected:
    QString hint() const override { return "till"; }
    bool scratch() const override { return true; } // the closing report's work table
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"caixa", "apurado", "apuradodet", "apuradomae", "apuradomaedet", "recpag"});
        for (const char* t : {"caixa", "apurado", "apuradodet", "apuradomae", "apuradomaedet", "recpag"})
            db->exec(QString("delete from ") + t);
        hoje = QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd");
    }
    void TearDown() override
    {
        EstadoVariaveis().ListaConfigLocal.clear();
        DocumentosTest::TearDown();
    }
    // One cash row of today (or of `dia`) at hh:mm:ss.
    void linha(const QString& forma, double valor, const QString& vendedor = {},
               const QString& hora = "10:00:00", const QString& operador = "ANA", const QString& caixa = "a0",
               const QString& empresa = "LOJA", const QString& documento = "VN-00000001/a0", QDate dia = {})
    {
        if (!dia.isValid())
            dia = hoje;
        db->exec(
            "insert into caixa (Empresa,DataEmissao,DataHoraEmissao,Cliente,FormaPagamento,Documento,Valor,"
            "Vendedor,Operador,NumeroCaixa) values ('" +
            empresa + "','" + dia.toString("yyyy-MM-dd") + "','" + dia.toString("yyyy-MM-dd") + " " + hora +
            "','CONSUMIDOR','" + forma + "','" + documento + "'," + QString::number(valor) + ",'" + vendedor +
            "','" + operador + "','" + caixa + "')");
    }
    // The closing report's work table on this machine's scratch database, made by the structuring's
    // own routine (its columns and indexes).
    static void tabelaFechamento()
    {
        if (!QvDbGlobal().Tmp.query("show tables like '" + TabelaFechamentoCaixa() + "'").rows.empty())
            return;
        ASSERT_TRUE(CriarTabelaRegistrada("CriaTmpFimDia", &QvDbGlobal().Tmp));
    }
    QDateTime em(const QString& hora) const { return QDateTime(hoje, QTime::fromString(hora, "hh:mm")); }
    QDate hoje;
};
