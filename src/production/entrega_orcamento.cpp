/*
 * Turns a quote into a production order by renumbering its rows, or by moving only its flagged
 * items under a new header. DataEntregaValida turns the typed date into the one EntregarOrcamento
 * writes as given. EntregarOrcamento reads the flagged items, asks the user, and then does its
 * writing inside one transaction. There it locks the quote, draws the number, writes off the raw
 * materials and books the receivable when that option is on. The old number is the key that finds
 * the quote's rows, so the order of reads and updates matters.
 */
#include "production/entrega_orcamento.h"

#include "core/db/activity_log.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"
#include "production/lancamentos_producao.h"
#include "production/regras_campos.h"

namespace {

// A raw material leaves the stock of its production company, or of its company when blank.
void BaixarMateriaPrima(const TProducaoDb& db, const LinhaSql& m)
{
    const QString baixa = m.value("empresabaixa").trimmed();
    // The quantity goes in negated, so a `qtde` of 3 moves the balance by -3; a blank one reads as
    // 0.
    MoverSaldoProducao(db, m.value("codigo"), baixa.isEmpty() ? m.value("empresa") : baixa,
                       -m.value("qtde").toDouble());
}

// Books the expected income of a delivered order in `recpag`. `orcamento` is the header as read
// before the renumbering, so the history text carries the quote's number while the document
// carries the order's: quote 120 delivered as 57 gives "(120) " plus the client, and "57-F0". The
// caller chooses `valor`, because a partial delivery must not book the whole quote.
void ReceitaAutomatica(const TProducaoDb& db, const LinhaSql& orcamento, const QString& numero,
                       const QDate& entrega, double valor, const ConfiguracaoProducao& config)
{
    CamposProducao c;
    c("Empresa", orcamento.value("empresa"))("CustoSecundario", config.pagamentoSecundario)(
        "CustoPrincipal", config.pagamentoPrincipal)("FormaPagamento", config.pagamentoForma)(
        "operador", NomeUsuario)("datahoraatualizado", AgoraProducao())(
        "Historico", "(" + orcamento.value("numero") + ") " + orcamento.value("cliente"))(
        "Documento", numero + "-F0")("Tipo", "2")("DataDocumento",
                                                  HojeProducao())("Cliente", orcamento.value("cliente"))(
        "DataVencimento", entrega)("ValorPrevisto", valor)("TipoLancamento", "NORMAL")("Conciliado", "NÃO");
    db.Inserir("recpag", c);
}

// The counter hands the number back through the last argument. An empty one throws, which ends the
// transaction of EntregarOrcamento before a row could be renumbered to a blank number.
QString NovoNumeroOrdem(const QString& empresa)
{
    QString numero;
    ProximoNumeroDocumento(empresa, "OP", "Producao", {}, numero);
    if (numero.isEmpty())
        throw std::runtime_error("contador de ordens de produção indisponível");
    return numero;
}

} // namespace

QDate DataEntregaValida(const QString& texto)
{
    ValidarDataEdit(texto, "a data do Entrega", {});
    // The four-digit year is tried first. Qt reads a two-digit year as 19xx, so the second attempt
    // adds a century: 25 is read as 1925 and becomes 2025.
    QDate data = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
    if (!data.isValid())
        data = QDate::fromString(texto.trimmed(), "dd/MM/yy").addYears(100);
    // The comparison is strict, so a delivery due today is accepted.
    if (!data.isValid() || data < HojeProducao())
        RecusarProducao(NomeUsuario + ", o prazo de entrega não pode ser menor que a data de hoje !!!",
                        "ERRO");
    return data;
}

ResultadoEntrega EntregarOrcamento(const TProducaoDb& db, const LinhaSql& ordem, const QDate& entrega,
                                   const OpcoesProducao& opcoes, const ConfiguracaoProducao& config)
{
    ResultadoEntrega r;
    if (db.historico())
        RecusarProducao(NomeUsuario + ", esta operação não é possível no Histórico !!!");
    const TabelasProducao& t = db.tabelas();
    const QString antigo = ordem.value("numero"), empresa = ordem.value("empresa");
    // This condition is reused by the statements below, each against its own table. It goes on
    // matching after the header has been renumbered, because every table keeps its own copy of the
    // number.
    const QString doOrcamento =
        " where Numero=" + AspasProducao(antigo) + " and Empresa=" + AspasProducao(empresa);
    std::vector<LinhaSql> marcados =
        db.Linhas("select * from " + t.produtos + doOrcamento + " and marca=" + AspasProducao("*"));
    // One flagged item is enough to make the delivery partial; with none flagged the whole quote
    // goes.
    r.parcial = !marcados.empty();
    double soma = 0;
    for (const LinhaSql& item : marcados)
        soma += item.value("total").toDouble();
    const QString pergunta = r.parcial ? ", Deseja Realmente Converter Parcial o Orçamento [ "
                                       : ", Deseja Realmente Converter o Orçamento [ ";
    // The question comes before the transaction opens, so no row stays locked while the user
    // thinks. On a refusal the result goes back with `entregue` still false and no number.
    if (MostrarMensagem(NomeUsuario + pergunta + antigo + " ] em Ordem de Produção ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return r;

    RunInTransaction(db.conexao(), [&] {
        // Another workstation delivering the same quote waits here and then finds it moved.
        const LinhaSql atual = db.Linha("select * from " + t.producao + doOrcamento + " for update");
        if (atual.isEmpty())
            RecusarProducao(NomeUsuario + ", o orçamento [" + antigo + "] não foi encontrado !!!", "ERRO");
        // The flagged items were read before the question: another workstation may have delivered
        // them meanwhile (their raw materials already written off) or flagged others. They are
        // read again under lock, and the delivery goes on only with the items the user confirmed.
        if (r.parcial) {
            const std::vector<LinhaSql> travados =
                db.Linhas("select * from " + t.produtos + doOrcamento + " and marca=" + AspasProducao("*") +
                          " for update");
            QStringList confirmados, agora;
            for (const LinhaSql& item : marcados)
                confirmados << item.value("recno");
            for (const LinhaSql& item : travados)
                agora << item.value("recno");
            // Neither query has an "order by" and the lists compare position by position, so both
            // are sorted first: 9, 12 and 12, 9 must count as the same items.
            confirmados.sort();
            agora.sort();
            if (confirmados != agora)
                RecusarProducao(NomeUsuario + ", os produtos marcados do orçamento [" + antigo +
                                    "] foram alterados em outra estação, nada foi entregue, confira e "
                                    "entregue de novo !!!",
                                "ERRO");
            // The same items may have had their totals edited since the question, so the locked
            // rows replace the first reading and the sum is redone from them.
            marcados = travados;
            soma = 0;
            for (const LinhaSql& item : marcados)
                soma += item.value("total").toDouble();
        }
        // Drawn only after the checks above, so a refused delivery never reaches the counter.
        const QString novo = NovoNumeroOrdem(empresa);
        r.numero = novo;
        const QString hoje = CamposProducao::Literal(HojeProducao());
        const QString agora = CamposProducao::Literal(AgoraProducao());
        if (!r.parcial) {
            // This must run before the updates below: the join finds the items by the old number,
            // and once they are renumbered it would return nothing and no stock would move.
            for (const LinhaSql& m :
                 db.Linhas("select m.* from " + t.matprima + " m join " + t.produtos +
                           " p on p.recno=m.id_produto where p.Numero=" + AspasProducao(antigo) +
                           " and p.Empresa=" + AspasProducao(empresa)))
                BaixarMateriaPrima(db, m);
            // The header row itself becomes the order. Type "Z" takes it out of the quote filter,
            // which asks for '3', and into the production one; `orcamentoorigem` keeps the old
            // number, which is otherwise overwritten here.
            db.Executar("update " + t.producao + " set Data=" + hoje + ",tipo=" + AspasProducao("Z") +
                        ",PrazoEntrega=" + CamposProducao::Literal(entrega) +
                        ",operadoratualizado=" + AspasProducao(NomeUsuario) + ",datahoraatualizado=" + agora +
                        ",orcamentoorigem=" + AspasProducao(antigo) + ",numero=" + AspasProducao(novo) +
                        doOrcamento);
            db.Executar("update " + t.produtos + " set Numero=" + AspasProducao(novo) +
                        ",tipo=" + AspasProducao("Z") + doOrcamento);
            db.Executar("update " + t.matprima + " set Numero=" + AspasProducao(novo) +
                        ",tipo=" + AspasProducao("Z") + doOrcamento);
            db.Executar("update " + t.processo + " set Numero=" + AspasProducao(novo) + doOrcamento);
            db.Executar("update grademovimento set numero=" + AspasProducao(novo) +
                        ",tipo=" + AspasProducao("Z") + " where numero=" + AspasProducao(antigo) +
                        " and empresa=" + AspasProducao(empresa));
            // Renumbering keeps the same row, so the order has the record number the quote had.
            r.recno = atual.value("recno");
            if (opcoes.pagamentoAutomatico)
                ReceitaAutomatica(db, atual, novo, entrega, atual.value("total").toDouble(), config);
            // The organizer's activities that named the quote now name the order. A partial
            // delivery leaves them: the quote lives on with its other items.
            db.Executar("update atendcli set objeto=" + AspasProducao(novo) +
                        " where objeto=" + AspasProducao(antigo));
        } else {
            CamposProducao c;
            c("Empresa", empresa)("Numero", novo)("Data", HojeProducao())("PrazoEntrega", entrega)(
                "Total", soma)("OrcamentoOrigem", antigo)("Tipo", "Z")("Operador", NomeUsuario)(
                "Emissao", AgoraProducao())("Maquina", CodigoMaquina);
            // These columns are carried over from the quote. A null one is passed as an empty
            // QVariant so that it stays null instead of turning into empty text.
            for (const char* coluna :
                 {"cliente", "vendedor", "comissao", "destino", "titulo", "descontototal", "observacao",
                  "acrescimototal", "ocorrencia", "responsavel", "nf"})
                c(coluna, atual.value(coluna).isNull() ? QVariant() : QVariant(atual.value(coluna)));
            // Here the order is a new row with its own record number, and the quote keeps its
            // header.
            r.recno = db.Inserir(t.producao, c);
            for (const LinhaSql& item : marcados) {
                const QString recno = AspasProducao(item.value("recno"));
                // Every raw material moves, whichever companies this user may see.
                for (const LinhaSql& m : db.Linhas("select * from " + t.matprima +
                                                   " where id_produto=" + recno + " for update")) {
                    BaixarMateriaPrima(db, m);
                    db.Executar("update " + t.matprima + " set numero=" + AspasProducao(novo) + ",tipo=" +
                                AspasProducao("Z") + " where recno=" + AspasProducao(m.value("recno")));
                }
                // Steps and grid movements are narrowed by the item's record number, since the
                // quote's other items still share the old number.
                db.Executar("update " + t.processo + " set numero=" + AspasProducao(novo) +
                            " where id_produto=" + recno);
                db.Executar("update grademovimento set numero=" + AspasProducao(novo) +
                            ",tipo=" + AspasProducao("Z") + " where id_vendadet=" + recno + " and numero=" +
                            AspasProducao(antigo) + " and empresa=" + AspasProducao(empresa));
            }
            // The flag is both the condition and a column being cleared, so the items arrive in
            // the order unflagged. This has to come before the total is recalculated, which must
            // no longer find them under the old number.
            db.Executar("update " + t.produtos + " set numero=" + AspasProducao(novo) +
                        ",empresa=" + AspasProducao(empresa) + ",marca=" + AspasProducao("") +
                        ",tipo=" + AspasProducao("Z") + doOrcamento + " and Marca=" + AspasProducao("*"));
            // The quote keeps only its other items: its total follows them, or delivering the
            // rest later would book the moved items' value a second time.
            RecalcularTotalOrdem(db, empresa, antigo);
            // Only the moved items are booked: with a quote of 1000 and flagged items worth 300,
            // the receivable is 300.
            if (opcoes.pagamentoAutomatico)
                ReceitaAutomatica(db, atual, novo, entrega, soma, config);
        }
        // Logged on the same connection inside the transaction, so the entry stands or falls with
        // the delivery.
        GravarLogNaUnidade(db.conexao(), "Entrega Orçamento",
                           "Orçamento " + antigo + " entregue como " + novo +
                               (r.parcial ? " (parcial)" : ""));
    });
    // Reached only when the transaction has ended without an exception, so `entregue` never
    // announces a delivery that was undone.
    r.entregue = true;
    MostrarMensagem(NomeUsuario + ", Ordem de Produção Gerada [ " + r.numero + " ]", "Atenção", "ERRO",
                    {.cor = Verde});
    return r;
}
