/*
 * Copies a stored document under a new number, once or for a series of dates. ClonarMovimento
 * reads the source header and items, keeps only the columns listed here, writes the copies and
 * then works out the header total from the items. DiasClonagem is pure date arithmetic and touches
 * no database; its list of days is what ClonarSerie takes. ClonarSerie calls ClonarMovimento once
 * per day inside a transaction of its own, so the series is committed after the last clone or not
 * at all.
 */
#include "documents/clonagem_movimento.h"

#include "core/business/dinheiro.h"
#include "core/documents/document_counters.h"
#include "core/text/conversoes.h"
#include "documents/linhas_documento.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <QTime>

namespace {

// The surcharge goes with the discount: the clone is charged as its source is.
const QStringList ColunasCabecalhoClone = {
    "empresa", "nf",           "defeitoreclamado", "tipo",     "descontototal", "acrescimototal",
    "cliente", "destinatario", "vendedor",         "natureza", "comissao",      "vlcomissao",
    "placa",   "observacao"};
// What the item's taxes are computed from, and its NCM and CFOP: the clone is taxed as its
// source is.
const QStringList ColunasImpostoItemClone = {"reducaobase", "reducaoicmssubstituicao", "useraltbasereg",
                                             "classificacaofiscal", "natureza"};
// A column not named here is left out of the clone. `numero`, `empresa` and `maquina` are missing
// on purpose, as ClonarMovimento sets them. The list must stay below ColunasImpostoItemClone:
// constants in one file are initialised in order, and this one reads the other.
const QStringList ColunasItemClone = QStringList{"data",
                                                 "total",
                                                 "icms",
                                                 "qtde",
                                                 "ipi",
                                                 "precovenda",
                                                 "vlipi",
                                                 "desconto",
                                                 "vldesconto",
                                                 "acrescimo",
                                                 "vlacrescimo",
                                                 "comissao",
                                                 "vlcomissao",
                                                 "codigo",
                                                 "sittrib",
                                                 "tipo",
                                                 "descricao",
                                                 "situacao",
                                                 "codigofornecedor",
                                                 "unidade",
                                                 "detalhada",
                                                 "converte",
                                                 "vl_pis_ret",
                                                 "vl_cofins_ret",
                                                 "nat_bc_cred",
                                                 "pis_nat_retencao",
                                                 "cofins_nat_retencao",
                                                 "icmssubstituicao",
                                                 "mva",
                                                 "lucropresumido"} +
                                     ColunasImpostoItemClone + ColunasPisCofins();

} // namespace

QString ContadorClonagem(const QString& tipoNome)
{
    // The caption is matched exactly, accents included, and service orders and "Adesão" share one
    // numbering. A type not listed gives an empty string, which ClonarMovimento replaces with
    // "OR".
    static const QHash<QString, QString> contadores = {
        {"Orçamento", "OR"}, {"Pedido para Fornecedor", "PF"}, {"Ordem de Serviço", "OS"},
        {"Adesão", "OS"},    {"Venda Consignada", "VC"},       {"Locação", "LO"}};
    return contadores.value(tipoNome);
}

ResultadoClonagem ClonarMovimento(Connection& conexao, const QString& tipoNome, const QString& empresa,
                                  const QString& numero, const QString& cabecalho, const QString& itens,
                                  const QDate& data, const QString& operador, const QString& maquina)
{
    ResultadoClonagem r;
    const QString onde = OndeDocumento(empresa, numero);
    Transaction unidade(conexao);
    // This is a plain read without a lock, since the source is only copied and never changed.
    const auto cab = LinhasDocumento(conexao, "select * from " + cabecalho + onde);
    if (cab.empty()) {
        r.mensagem = operador + ", o Arquivo está vazio não é possível Clonar  !!!";
        return r;
    }
    const QString contador = ContadorClonagem(tipoNome);
    // A type without a numbering of its own (the test type) takes the quote's.
    r.numeroNovo =
        ProximoNumeroDocumento(empresa, contador.isEmpty() ? "OR" : contador, cabecalho, {}, r.numeroNovo);
    // Checked before the first insert, so a failed numbering writes no row.
    if (r.numeroNovo.isEmpty()) {
        r.mensagem = "Não foi possível obter o número do clone, clonagem não executada.";
        return r;
    }
    // `total` is not among the copied columns; it is filled by the update at the end, once the
    // items have been added up.
    LinhaDocumento novo = SoColunas(cab[0], ColunasCabecalhoClone);
    // With no valid date given, the source's is used; ten characters are the date part of an ISO
    // value, and any time after it is dropped.
    const QDate dia = data.isValid() ? data : QDate::fromString(cab[0].value("data").left(10), Qt::ISODate);
    // Characters 11 to 15 of "yyyy-MM-dd hh:mm" are the time, so at least 16 are needed. A shorter
    // or empty opening value takes the current time instead.
    const QString hora = cab[0].value("abertura").size() >= 16 ? cab[0].value("abertura").mid(11, 5)
                                                               : QTime::currentTime().toString("hh:mm");
    novo.insert("data", dia.toString(Qt::ISODate));
    novo.insert("abertura", dia.toString(Qt::ISODate) + " " + hora);
    novo.insert("maquina", maquina);
    novo.insert("operador", operador);
    // Set after SoColunas has filtered the row, so the new number goes in with the header and the
    // items below can be stored under it.
    novo.insert("numero", r.numeroNovo);
    InserirLinha(conexao, cabecalho, ColunasTabela(conexao, cabecalho), novo);
    // The clone's total is its items' totals and IPI, plus the header surcharge less its
    // discount, in exact decimals.
    // A removed item ("R") is copied with its document, as history, but counts in no total.
    Dinheiro soma;
    // Read once ahead of the loop, as the columns are the same for each item.
    const QStringList colunasItens = ColunasTabela(conexao, itens);
    // Reading by `recno` inserts the copies in the order of the source's items.
    for (const auto& item : LinhasDocumento(conexao, "select * from " + itens + onde + " order by recno")) {
        if (item.value("tipo") != "R")
            soma +=
                Dinheiro::deDouble(ValorLinha(item, "total")) + Dinheiro::deDouble(ValorLinha(item, "vlipi"));
        LinhaDocumento copia = SoColunas(item, ColunasItemClone);
        // These three replace the source's values: the copy belongs to the clone's number and to
        // the machine that made it.
        copia.insert("empresa", empresa);
        copia.insert("maquina", maquina);
        copia.insert("numero", r.numeroNovo);
        InserirLinha(conexao, itens, colunasItens, copia);
    }
    // Example: items of 100.00 with 10.00 IPI, a removed item of 50.00, a surcharge of 5.00 and a
    // discount of 15.00 give 110.00 + 5.00 - 15.00 = 100.00. The surcharge and discount are the
    // source header's, the same values the clone received.
    conexao.execute("update " + cabecalho + " set total=" +
                    ValorSql((soma + Dinheiro::deDouble(ValorLinha(cab[0], "acrescimototal")) -
                              Dinheiro::deDouble(ValorLinha(cab[0], "descontototal")))
                                 .paraDouble()) +
                    " where numero=" + ColocarAspas(r.numeroNovo) + " and empresa=" + ColocarAspas(empresa));
    unidade.commit();
    r.clonado = true;
    r.mensagem = tipoNome + " (" + numero + ") Clonado para (" + r.numeroNovo + ")";
    return r;
}

std::vector<QDate> DiasClonagem(const QDate& inicio, const QDate& fim, const std::vector<int>& diasSemana,
                                RitmoClonagem ritmo, const QString& operador, QString& recusa)
{
    // Cleared first, so text left from an earlier call is not taken for a refusal.
    recusa.clear();
    std::vector<QDate> dias;
    if (diasSemana.empty()) {
        recusa = operador + ", defina o dia da semana para geração dos clones !!!";
        return dias;
    }
    // Without a start the series would begin at the start of the calendar.
    if (!inicio.isValid() && fim.isValid()) {
        recusa = operador + ", defina a data início para geração dos clones !!!";
        return dias;
    }
    // Reached without an end date, this gives an empty list and no refusal text, and ClonarSerie
    // reports such a list as a success.
    if (!inicio.isValid() || !fim.isValid())
        return dias;
    // The months still free to receive a clone. Each is removed once used, which holds the monthly
    // rhythm to one day per month.
    QStringList mesesAbertos = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    // The loop adds one day after every pass, including those that jump ahead, so the real steps
    // are 26 and 13 days rather than 25 and 12.
    for (QDate dia = inicio; dia <= fim; dia = dia.addDays(1)) {
        if (std::find(diasSemana.begin(), diasSemana.end(), dia.dayOfWeek()) == diasSemana.end())
            continue;
        switch (ritmo) {
        case RitmoClonagem::Mensal: {
            const QString mes = dia.toString("MM");
            if (mesesAbertos.removeOne(mes)) {
                dias.push_back(dia);
                // Example: Mondays, with the first on the 3rd of a 31-day month. The search
                // resumes on the 29th and meets Monday the 31st, which is passed over because the
                // month is already used; the next clone falls in the following month.
                dia = dia.addDays(25);
            }
            break;
        }
        case RitmoClonagem::Quinzenal:
            dias.push_back(dia);
            // A Monday the 3rd resumes on the 16th and finds Monday the 17th, two weeks later.
            // Stepping a full 14 days here would resume on the 18th and miss it.
            dia = dia.addDays(12);
            break;
        case RitmoClonagem::Semanal:
            dias.push_back(dia);
            break;
        // Without a rhythm no day is collected, however long the period.
        case RitmoClonagem::Nenhum:
            break;
        }
    }
    return dias;
}

ResultadoClonagem ClonarSerie(Connection& conexao, const QString& empresa, const QString& numero,
                              const std::vector<QDate>& dias, const QString& operador, const QString& maquina)
{
    ResultadoClonagem r;
    // Opened before the first clone so that it encloses the unit each ClonarMovimento opens; the
    // commit below comes only after every day has succeeded.
    Transaction unidade(conexao);
    for (const QDate& dia : dias) {
        const ResultadoClonagem um = ClonarMovimento(conexao, "Ordem de Serviço", empresa, numero, "os",
                                                     "osdet", dia, operador, maquina);
        if (!um.clonado) {
            // Leaving here skips the commit, so the clones of earlier days go too, as the added
            // sentence tells the user.
            r.mensagem = um.mensagem + " Nenhum clone foi gravado.";
            return r;
        }
    }
    unidade.commit();
    r.clonado = true; // also with no day in the period, as the users know it
    r.mensagem = operador + ", clonagem concluída com sucesso !!!";
    return r;
}
