/*
 * Turns a list request into count, sum and list statements that share one where clause, runs them
 * and words the caption. MontarConsultaContas only builds text, AbrirListaContas fills the dataset
 * and obtains the two figures, and TituloContas shows them. The condition and order texts are
 * joined in as they come, so they must already be valid SQL.
 */
#include "finance/consulta_contas.h"

#include "finance/campos_lancamento.h"

#include "core/db/query_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

// The request's tipo is dereferenced at once and must be set.
ConsultaContas MontarConsultaContas(const PedidoLista& p)
{
    ConsultaContas c;
    const QString tabela = p.historico ? "hstconta" : "recpag";
    // The archive uses the kind's own history condition when it has one, otherwise the ordinary
    // condition.
    const QString base =
        QString::fromUtf8(p.historico && *p.tipo->condicaoHistorico ? p.tipo->condicaoHistorico
                                                                    : p.tipo->condicao) +
        p.restricaoUsuario;
    c.condicao = base;
    // " and empresa='1'" is appended as it is, while "empresa='1'" gets " and " put before it;
    // only the first nine characters are looked at.
    if (!p.condicaoFiltro.isEmpty())
        c.condicao += (p.condicaoFiltro.left(9).contains("and") ? QString() : QStringLiteral(" and ")) +
                      p.condicaoFiltro;
    c.valor = p.historico ? QStringLiteral("valorreal") : QString::fromLatin1(p.tipo->colunaValor);
    const QString onde = " from " + tabela + " where " + c.condicao;
    // Count and sum carry no limit, so with the 50-row list they still cover every matching row.
    c.contagem = "select count(" + tabela + ".recno)" + onde;
    c.soma = "select Sum(" + c.valor + ")" + onde;
    const QString direcao = p.decrescente ? QStringLiteral(" desc ") : QString();
    const QString limite = p.primeiros50 ? QStringLiteral(" limit 0,50") : QString();
    // The archive is tested first, so grouping the marked entries applies only to recpag. That
    // grouping also drops the requested order, the direction and the 50-row limit.
    if (p.historico)
        c.lista = "select * from hstconta where " + c.condicao + " order by " + p.ordem + direcao + limite;
    else if (p.agruparMarcados)
        c.lista = "select distinct recpag.* from recpag where " + c.condicao +
                  " order by anexado desc,datavencimento";
    else
        c.lista = "select distinct recpag.* from recpag where " + c.condicao + " order by " + p.ordem +
                  direcao + limite;
    return c;
}

ResultadoLista AbrirListaContas(Dataset& recPag, const ConsultaContas& consulta, bool contarCarregados)
{
    ResultadoLista r;
    // The server's figures ignore what the dataset holds; the other branch must wait until the
    // list is open.
    if (!contarCarregados) {
        r.contagem = TextoParaInteiro(ContaSql(consulta.contagem, recPag.connection()));
        // The server's text of the sum, read as a number (the query helpers format it for screens).
        try {
            const ResultSet soma = recPag.connection()->query(consulta.soma);
            r.soma =
                soma.rows.empty() ? Dinheiro() : Dinheiro::deDouble(soma.rows[0][0].value_or("0").toDouble());
        } catch (const SqlError&) {
            r.soma = Dinheiro(); // a sum that cannot be read reads as 0, as the count does
        }
    }
    AbrirSql(recPag, recPag.connection(), consulta.lista);
    if (contarCarregados && recPag.active()) {
        r.contagem = recPag.recordCount();
        // If the summed column is not in the dataset the index is -1, the loop does not run and
        // the sum stays zero.
        const int campo = recPag.findField(consulta.valor) ? recPag.findField(consulta.valor)->index() : -1;
        for (int i = 0; campo >= 0 && i < recPag.recordCount(); ++i)
            r.soma += Dinheiro::deDouble(recPag.rawAt(i, campo).value_or("0").toDouble());
    }
    return r;
}

QString TituloContas(const TipoConta& tipo, bool historico, qint64 contagem, Dinheiro soma, bool primeiros50)
{
    QString titulo = historico ? QStringLiteral("Histórico de ") : QString();
    titulo += QString::fromUtf8(tipo.tituloJanela);
    // With a count of zero the sum is left out of the caption.
    if (contagem == 0)
        titulo += " Nenhum Evento";
    else
        titulo += QString::number(contagem) + " Eventos ( " + SimboloMoeda + " " +
                  TextoDinheiro(soma.emCentavos().paraDouble()) + " )";
    if (primeiros50)
        titulo += "(Exibido 50 registros use filtro)";
    return titulo;
}
