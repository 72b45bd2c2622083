/*
 * Builds a temporary table from the selected receivables, opens four result sets for the report
 * and hands them to ImprimirFast. The marks are read before the table is generated and deleted
 * only once the result sets are open. A failed generation does not end the function: linhas stays
 * 0, the cleanup still runs and nothing is printed.
 */
#include "finance/ui/compromisso_deposito.h"

#include "finance/listagens_contas.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"

void ImprimirCompromissoDeposito(const QString& sql)
{
    Connection& rede = QvDbGlobal().Rede;
    Connection& tmp = QvDbGlobal().Tmp;
    QStringList marcas;
    try {
        for (const auto& l : tmp.query("select marca from marca" + CodigoMaquina).rows)
            marcas << l[0].value_or(QString());
    } catch (const SqlError&) {
        // No marks table yet: nothing marked.
    }
    // The table is created and read through Tmp, the connection that also holds the marks, while
    // the receivables come from Rede.
    const QString tabela = NomeTabelaTemporaria();
    int linhas = 0;
    try {
        linhas = GravarCompromisso(rede, tmp, tabela, SelecaoComMarcas(sql, marcas), QDate::currentDate(),
                                   Settings().number("MultaAtraso"), Settings().number("JurosMora"));
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", o compromisso de depósito não foi gerado: " + erro.message(),
                        "Atenção", "OK", {.cor = Vermelho});
    }
    PrepararFast("1");
    TDbFrp& frp = *DbFrp();
    AbrirSql(frp.Zq(1), &tmp, "select * from " + tabela);
    AbrirSql(frp.Zq(2), &rede,
             "select nomebanco,numeroconta,agencia,operacaodeposito from conta where ativavendas='S' and "
             "ativa<>'N' "
             "order by nomebanco limit 5");
    AbrirSql(frp.Zq(3), &rede, "select instrucaodeposito from configpramvex");
    // The company in the first generated row picks the letterhead. With no open result or no row
    // the name is empty.
    const QString empresa =
        frp.Zq(1).active() && !frp.Zq(1).isEmpty() ? frp.Zq(1).fieldByName("empresa").asString() : QString();
    AbrirSql(frp.Zq(4), &rede,
             "select empresanomecompleto,logomarca,vendadados,vendamensagem from empresa where descricao=" +
                 ColocarAspas(empresa));
    // When the company has no row or no logo, the general settings supply the letterhead. The
    // aliases give their columns the same names as the first query, so the report and the read of
    // empresanomecompleto below work with either source.
    if (frp.Zq(4).isEmpty() || frp.Zq(4).fieldByName("logomarca").asBytes().isEmpty())
        AbrirSql(
            frp.Zq(4), &rede,
            "select logomarca,(empresa)empresanomecompleto,(enderecoempresa2)vendadados,(enderecoempresa1)"
            "vendamensagem,empresa from configgeral");
    try {
        tmp.execute("delete from marca" + CodigoMaquina);
    } catch (const SqlError&) {
    }
    // The marks in memory go together with those in the table, so both agree that nothing is
    // marked.
    EstadoVariaveis().CbMarca.clear();
    const QString nome =
        frp.Zq(4).isEmpty() ? QString() : frp.Zq(4).fieldByName("empresanomecompleto").asString();
    if (linhas == 0)
        MostrarMensagem(NomeUsuario + " não existem dados para serem impressos !!!", "Atenção", "OK",
                        {.cor = Vermelho, .tempo = 2});
    else
        ImprimirFast("compromissodepositonivaro14032022.fr3", nome, "Compromisso de Deposito", {}, nullptr,
                     "");
    PrepararFast("0");
}
