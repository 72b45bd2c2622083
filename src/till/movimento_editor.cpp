#include "till/movimento_editor.h"

#include "till/sql_caixa.h"

#include "core/db/activity_log.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QStringList>

namespace {
// The grid's columns, the only names a sort may put into the statement.
const QStringList ColunasMovimento = {
    "empresa",  "documento",       "dataemissao", "datahoraemissao", "formapagamento", "valor", "desconto",
    "operador", "numerodocumento", "numerocaixa", "cliente",         "vendedor",       "recno"};
} // namespace

QString TabelaMovimento(const QString& tabela)
{
    return tabela.toLower() == "caixahst" ? QStringLiteral("caixahst") : QStringLiteral("caixa");
}

QString SqlUltimosLancamentos(const QString& tabela)
{
    return "select * from " + TabelaMovimento(tabela) + " where Documento not like " + ColocarAspas("CV(%") +
           " order by DataEmissao desc limit 0,50";
}

QString SqlMovimentoFiltrado(const QString& condicao, const QString& coluna)
{
    const QString ordem =
        ColunasMovimento.contains(coluna.toLower()) ? coluna : QStringLiteral("DataEmissao");
    return "Select * from caixa" + (condicao.isEmpty() ? QString() : " where " + condicao) + " order by " +
           ordem;
}

bool ExcluirLancamentoCaixa(const QString& tabela, const QString& recno)
{
    const QString t = TabelaMovimento(tabela);
    const auto r = LinhasTill("select documento,formapagamento,ifnull(valor,0) from " + t +
                              " where recno=" + ColocarAspas(recno));
    if (r.empty())
        return false;
    if (MostrarMensagem(NomeUsuario + ", Deseja Excluir este Registro ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return false;
    Connection& rede = ConexaoTill();
    RunInTransaction(rede, [&] {
        GravarLogNaUnidade(rede, "Arquivo Caixa",
                           "excluído Doc:" + r.front().at(0) + "\r\nForma:" + r.front().at(1) +
                               "\r\nValor:" + ValorCaixaTexto(r.front().at(2).toDouble()));
        ExecutarTill("delete from " + t + " where recno=" + ColocarAspas(recno));
    });
    return true;
}

bool TrocarFormaLancamento(const QString& tabela, const QString& recno, const QString& forma)
{
    const QString t = TabelaMovimento(tabela);
    Connection& rede = ConexaoTill();
    Dataset linha(&rede);
    linha.setSql("select * from " + t + " where recno=" + ColocarAspas(recno));
    linha.open();
    if (linha.isEmpty())
        return false;
    const QString atual = linha.fieldByName("formapagamento").asString();
    if (!atual.contains("( - )") && !atual.contains("( + )"))
        return false;
    // The form is a change of the row like a typed one: written and logged as every change of the
    // file is, the update and its log line in one unit.
    linha.edit();
    linha.fieldByName("vendedor").setAsString(forma);
    RunInTransaction(rede, [&] { GravarAlteracoes(linha, t, recno); });
    linha.cancel();
    return true;
}

QString GravarLancamentoMovimento(Dataset& caixa, const QString& tabela)
{
    const Dataset::State estado = caixa.state();
    if (estado != Dataset::State::Edit && estado != Dataset::State::Insert)
        return {};
    const QString t = TabelaMovimento(tabela);
    Connection& rede = ConexaoTill();
    QString recno = estado == Dataset::State::Insert ? QString() : caixa.fieldByName("recno").asString();
    if (estado == Dataset::State::Insert) {
        // The row and its log line: both or neither.
        RunInTransaction(rede, [&] {
            recno = GravarInclusao(caixa, t, &rede);
            if (recno.isEmpty() || recno == "0")
                throw SqlError(0, "o lançamento não foi incluído");
            GravarLogNaUnidade(rede, "Inclusão de Caixa",
                               "Incluído caixa " + recno +
                                   " Vencimento=" + caixa.fieldByName("documento").asString());
        });
    } else {
        // One update of the changed columns, each change logged.
        GravarAlteracoes(caixa, t, recno);
    }
    // The row is written: the list is read again and put on it, without the dataset's own post.
    caixa.cancel();
    caixa.refresh();
    caixa.locate({"recno"}, {recno});
    return recno;
}
