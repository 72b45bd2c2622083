/*
 * Prepares the database and session state that the customer account tests share, and gives them
 * helpers to create entries and read rows back as text. SetUp empties the account tables, sets the
 * global user, company and machine, creates the log and work tables, and then inserts the
 * customer, accounts and payment forms. Tests add recpag rows with receber or entrada, pass the
 * returned recno to the code under test, and compare the result through linhas.
 */
#pragma once

#include "account/baixa_cliente.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"

#include <QDate>

// The customer account's tables, the customer MARIA, a cash form, a card form and the deposit
// accounts, a logged-in user on machine "a7", today fixed on a Wednesday of June.
class ContaClienteTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    QString hint() const override { return "cc"; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"recpag", "formapag", "conta", "caixa", "cliente", "configpramvex"});
        NomeUsuario = "ANA";
        EmpresaUsuario = "LOJA";
        CodigoMaquina = "a7";
        // Named from the server's current date and not from Hoje, so the log table follows the
        // actual day although the tests' today is fixed.
        NomeTabelaLog = NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
        CriarTabelaLog(NomeTabelaLog);
        // A failed ASSERT leaves SetUp here, so the customer and the payment forms below are not
        // inserted. These tables go to the Tmp connection, while rede() returns Rede.
        ASSERT_TRUE(CriarTabelaRegistrada("CriaTmpRecPag", &QvDbGlobal().Tmp));
        ASSERT_TRUE(CriarTabelaRegistrada("CriaTempPagar", &QvDbGlobal().Tmp));
        ASSERT_TRUE(CriarTabelaRegistrada("CriaTmpMarca", &QvDbGlobal().Tmp));
        db->exec("insert into cliente (fantasia,nome,empresa,codigo) values ('MARIA','MARIA DA "
                 "SILVA','LOJA','15')");
        db->exec("insert into conta (clienteconta,ativa) values ('CAIXA','S'),('BANCO','S')");
        db->exec("insert into formapag (descricao,ativo,clienteconta,dias,administracao,qtdediv) values "
                 "('DINHEIRO','S','CAIXA',0,0,1),('CARTAO','S','BANCO',30,5,3)");
    }
    // Repeats the user, machine, company and customer set in SetUp; a change there has to be made
    // here too. agora falls on Hoje, so the date and the time stamp agree.
    ContextoConta contexto() const
    {
        ContextoConta c;
        c.fantasia = "MARIA";
        c.operador = "ANA (a7)";
        c.usuario = "ANA";
        c.maquina = "a7";
        c.empresaLocal = "LOJA";
        c.contaVenda = "CAIXA";
        c.hoje = Hoje;
        c.agora = QDateTime(Hoje, QTime(10, 30));
        return c;
    }
    // An open receivable of MARIA; its recno.
    QString receber(const QString& documento, double valor, const QDate& vencimento,
                    const QString& tipo = "2")
    {
        // The issue date is fixed at 2024-05-01, well before Hoje, so a test can tell a kept issue
        // date from a new one. The document is put between quotes as it stands and must not
        // contain a quote itself.
        db->exec(
            "insert into recpag (empresa,tipo,documento,datadocumento,cliente,datavencimento,valorprevisto,"
            "formapagamento,historico,custoprincipal) values ('LOJA','" +
            tipo + "','" + documento + "','2024-05-01','MARIA','" + vencimento.toString("yyyy-MM-dd") + "'," +
            QString::number(valor, 'f', 2) + ",'DINHEIRO','VENDA','VENDAS')");
        // The highest recno is the row just inserted as long as nothing else writes to recpag in
        // between.
        return db->value("select max(recno) from recpag");
    }
    // An entry of any customer, its issue and due dates, kind and mark; its recno.
    QString entrada(const QString& cliente, const QString& documento, const QDate& emissao,
                    const QDate& vencimento, double valor, const QString& tipo = "2",
                    const QString& anexado = "")
    {
        db->exec(
            "insert into recpag (empresa,tipo,documento,datadocumento,cliente,datavencimento,valorprevisto,"
            "anexado) values ('LOJA'," +
            ListaAspas({tipo, documento, emissao.toString("yyyy-MM-dd"), cliente,
                        vencimento.toString("yyyy-MM-dd")}) +
            "," + ValorSql(valor) + "," + ColocarAspas(anexado) + ")");
        return db->value("select max(recno) from recpag");
    }
    Connection& rede() { return QvDbGlobal().Rede; }
    // The rows of a query, each as its texts joined by "|".
    QStringList linhas(const QString& sql) { return linhas(rede(), sql); }
    QStringList linhas(Connection& conexao, const QString& sql)
    {
        QStringList saida;
        for (const auto& l : conexao.query(sql).rows) {
            QStringList textos;
            // A database null becomes the word "null", so it can be told apart from an empty text.
            for (const auto& v : l)
                textos << v.value_or("null");
            saida << textos.join('|');
        }
        return saida;
    }
    const QDate Hoje{2024, 6, 12};
};
