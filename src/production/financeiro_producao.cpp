/*
 * Reads and guards the financial side of a production order. The entry lists come from two tables
 * with the same query, and the checks before a receivable reuse that lookup, so archived entries
 * count too. Refusals go through RecusarProducao with no return after the call, so the code relies
 * on a refusal leaving the function. A new payable is inserted only after its checks, under the
 * order's own number, which is how a later lookup finds it again.
 */
#include "production/financeiro_producao.h"

#include "core/db/busca_sql.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "production/regras_campos.h"

namespace {

std::vector<LinhaSql> EntradasOrdem(const TProducaoDb& db, const QString& tabela, const LinhaSql& ordem,
                                    const QString& tipos)
{
    return db.Linhas("select * from " + tabela + " where Empresa=" + AspasProducao(ordem.value("empresa")) +
                     " and " + tipos + " and Documento like " + PadraoComecaCom(ordem.value("numero")) +
                     " order by Documento");
}

} // namespace

FinanceiroOrdem FiltrarRecPag(const TProducaoDb& db, const LinhaSql& ordem)
{
    FinanceiroOrdem f;
    // The view decides which table is tried first. Each list then settles on its own table, so
    // receivables may come from recpag while payables come from hstconta.
    const QStringList tabelas =
        db.historico() ? QStringList{"hstconta", "recpag"} : QStringList{"recpag", "hstconta"};
    // Preset so that a list left empty still names a table, the first one tried.
    f.tabelaReceitas = f.tabelaDespesas = tabelas.front();
    // An empty number would leave the document prefix nothing to narrow the company's entries by,
    // so the lists stay empty.
    if (ordem.value("numero").isEmpty())
        return f;
    for (const QString& tabela : tabelas) {
        // A list that already has rows is not read again, so rows of the two tables are never
        // mixed under one table name.
        if (f.receitas.empty()) {
            f.receitas = EntradasOrdem(db, tabela, ordem, "(tipo=2 or tipo=4)");
            if (!f.receitas.empty())
                f.tabelaReceitas = tabela;
        }
        if (f.despesas.empty()) {
            f.despesas = EntradasOrdem(db, tabela, ordem, "(Tipo=1 or Tipo=3)");
            if (!f.despesas.empty())
                f.tabelaDespesas = tabela;
        }
    }
    return f;
}

// Later tests override earlier ones. An entry due two days before `hoje` turns red, then blue if
// it has a payment date; without a readable due date it stays black unless paid.
QColor CorDaReceita(const LinhaSql& entrada, const QDate& hoje)
{
    QColor cor = Qt::black;
    // Only the first ten characters are parsed, because a time after the date would make the
    // strict format fail.
    const QDate vencimento = QDate::fromString(entrada.value("datavencimento").left(10), "yyyy-MM-dd");
    if (vencimento.isValid() && vencimento < hoje)
        cor = Qt::red;
    if (vencimento.isValid() && vencimento > hoje)
        cor = QColor(0, 128, 0);
    const QDate pagamento = QDate::fromString(entrada.value("datapagamento").left(10), "yyyy-MM-dd");
    // A payment date in 1900 or earlier counts as unpaid.
    if (pagamento.isValid() && pagamento.year() > 1900)
        cor = Qt::blue;
    return cor;
}

void VerificarReceita(const TProducaoDb& db, const LinhaSql& ordem)
{
    const QString numero = ordem.value("numero"), empresa = ordem.value("empresa");
    // An empty or unreadable total converts to 0 and is refused like a negative one.
    if (ordem.value("total").toDouble() <= 0)
        RecusarProducao(NomeUsuario + " O Total a Pagar está Zerado!!!  Verifique Por Favor.");
    if (!FiltrarRecPag(db, ordem).receitas.empty())
        RecusarProducao(
            NomeUsuario +
                " não é possível gerar pagamento pois já existem pagamentos associados a esta Nota, " +
                "para tal é necessário excluir todos os pagamentos referentes a [" + numero +
                "] no Módulo Financeiro.",
            "ERRO");
    const QString venda = db.Valor("select Numero from venda where Empresa=" + AspasProducao(empresa) +
                                   " and Placa=" + AspasProducao(numero) + " limit 1");
    if (!venda.isEmpty())
        RecusarProducao(NomeUsuario + ", essa Ordem de Produção já foi convertida na Venda [" + venda +
                        "] não é possível " +
                        "lançar financeiro, entre em Movimento de Estoque venda elance o pagamento !!!");
}

void VerificarDespesa(const LinhaSql& item)
{
    if (item.value("tipo") == TipoProducaoCancelada)
        RecusarProducao(NomeUsuario + " não é possível alterar Produtos de " +
                        "uma Ordem de Produção Cancelada.");
}

QStringList FornecedoresDespesa(const TProducaoDb& db)
{
    QStringList nomes;
    for (const LinhaSql& f : db.Linhas("select Fantasia from fornec order by Fantasia"))
        nomes << f.value("fantasia");
    return nomes;
}

QString LancarDespesa(const TProducaoDb& db, const LinhaSql& ordem, const DespesaOrdem& d, QString* campo)
{
    auto recusar = [&](const QString& nome, const QString& texto) {
        // The field name is stored before the refusal, since nothing after RecusarProducao is
        // expected to run.
        if (campo)
            *campo = nome;
        RecusarProducao(NomeUsuario + texto, "ERRO");
    };
    if (d.fornecedor.trimmed().isEmpty())
        recusar("fornecedor", ", o Fornecedor não pode ficar em Branco !!!");
    if (d.valor <= 0)
        recusar("valor", ", o Valor está Incorreto !!!");
    if (d.historico.trimmed().isEmpty())
        recusar("historico", ", o Histórico não pode ficar em Branco !!!");
    const QDate hoje = HojeProducao();
    CamposProducao c;
    // TIPO "1" together with the bare order number makes FiltrarRecPag list this row among the
    // payables. It falls due on the day it is entered.
    c("EMPRESA", ordem.value("empresa"))("CLIENTE", d.fornecedor)("DATAVENCIMENTO", hoje)(
        "DATADOCUMENTO", hoje)("VALORPREVISTO", d.valor)("historico", d.historico)("TIPO", "1")(
        "TIPOLANCAMENTO", "NORMAL")("CONCILIADO", "NÃO")("DOCUMENTO", ordem.value("numero"))(
        "operador", NomeUsuario)("datahoraatualizado", AgoraProducao());
    return db.Inserir("recpag", c);
}
