#pragma once

#include "core/db/qv_db.h"
#include "core/documents/documentos_fixture.h"
#include "core/session/variaveis_estado.h"
#include "till/rules/fechamento_relatorio.h"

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
    // The closing report's work table on this machine's scratch database, as the structuring makes it.
    static void tabelaFechamento()
    {
        QvDbGlobal().Tmp.execute(
            "create table if not exists " + TabelaFechamentoCaixa() +
            " (Recno int auto_increment primary key, Tipo varchar(1), Forma varchar(80), Valor double(16,4), "
            "Numero varchar(20), Maquina varchar(2), Cliente varchar(60), Vendedor varchar(40), Data date, "
            "Emissao datetime, DescontoTotal double(16,4), Total double(16,4), Codigo varchar(11), "
            "Descricao varchar(80), Fornecedor varchar(60), PrecoVenda double(16,4), Qtde double(16,4), "
            "VlDesconto double(16,4), VlAcrescimo double(16,4), TotalProdutos double(16,4), "
            "CodigoFornecedor varchar(22), CupomFiscal varchar(8), Empresa varchar(20), Desconto "
            "double(16,4), "
            "Acrescimo double(16,4), Totalizador varchar(200), Operador varchar(40), Mesa varchar(20))");
    }
    QDateTime em(const QString& hora) const { return QDateTime(hoje, QTime::fromString(hora, "hh:mm")); }
    QDate hoje;
};
