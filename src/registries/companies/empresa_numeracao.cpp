/*
 * Reads and writes a company's document counters as plain lists of texts that share one order,
 * that of the table in ContadoresEmpresa. A page shows what LerNumeracaoEmpresa returns, keeps
 * that list, and later hands it back with the edited one, so that GravarNumeracaoEmpresa can tell
 * which counters changed. The write is a single conditional update on the shared connection: the
 * values first read are its conditions, and a row that no longer matches them is left as it is.
 */
#include "registries/companies/empresa_numeracao.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

const std::vector<ContadorEmpresa>& ContadoresEmpresa()
{
    // Built once, on the first call. The position is what ties a column to its value in the lists
    // of the two functions below, so code that fills or shows those lists must follow this order:
    // index 0 is "numerovenda", index 1 "numerocompra".
    static const std::vector<ContadorEmpresa> contadores = {
        {"numerovenda", "Venda"},
        {"numerocompra", "Compra"},
        {"numeroorcamento", "Orçamento"},
        {"numeroorcamentocancelado", "Orç cancelado"},
        {"numeroordemservico", "Ordem Serviço"},
        {"numeroentradainterna", "Ent.Interna"},
        {"numerosaidainterna", "Saída Interna"},
        {"numeropedido", "Pedido"},
        {"numerodevolucaofornecedor", "Dev.Fornecedor"},
        {"numeropedidofornecedor", "Ped.Fornecedor"},
        {"numnotafiscal", "Nota Fiscal"},
        {"numnotafiscalservico", "Nota Fiscal de Serviço"},
        {"numnotafiscaleletronica", "NFe"},
        {"numnotafiscaleletronicaservico", "NFe Serviço"},
        {"numnotafiscalconsumidoreletronica", "Nota consumidor"},
        {"numerocompraconsignada", "Compra Consignada"},
        {"numerorateio", "Rateio"},
        {"numerorateioautomatico", "Rateio aut"},
        {"numerodistribuir", "Distribuir"},
        {"numeroconsumo", "Consumo"},
        {"numeroseletor", "Seletor"},
        {"numerobens", "Bens"},
        {"numeronumdocumento", "Documento"},
        {"numeroproducao", "Produção"},
        {"numeroproducaoorcamento", "Produção Orç"},
        {"numeroproducaoorcamentocancelado", "Prod Orç cancelado"},
        {"numerovendacancelada", "Venda Cance"},
        {"numerovendaconsignada", "Consignação"},
        {"numerodevolucaocliente", "Dev Cliente"},
        {"numeroperda", "Perda"},
        {"numeroatendimento", "Dental"},
        {"numerotransporte", "Transporte"},
        {"numerodolmex", "Dolmex"},
        {"numerodevolucaoconsignacao", "Dev Consignação"},
        {"numeroexpedicao", "Expedição"},
        {"numerodoc", "Doc"},
        {"numeroprepedido", "Pré-Pedido"},
        {"numeroparlenk", "Parlenk"},
        {"numerofrete", "Frete"},
        {"numerodav", "Dav"},
        {"numeroprevenda", "Pré venda"},
        {"numeroreserva", "Reserva"},
        {"numeroreservacancelada", "Reserva cancelada"},
        {"nummdfe", "Número MDFe"},
    };
    return contadores;
}

QStringList LerNumeracaoEmpresa(const QString& recno)
{
    QStringList colunas;
    for (const auto& c : ContadoresEmpresa())
        colunas << c.coluna;
    Dataset ds;
    QStringList valores;
    // A blank recno sends no query. When the query fails or finds no row, the loop below still
    // adds one empty text per counter, so positions stay aligned.
    const bool lido =
        !recno.isEmpty() &&
        AbrirSql(ds, &QvDbGlobal().Rede,
                 "select " + colunas.join(',') + " from empresa where recno=" + ColocarAspas(recno)) &&
        !ds.isEmpty();
    for (const QString& c : colunas)
        valores << (lido ? ds.fieldByName(c).asString() : QString());
    return valores;
}

ResultadoNumeracao GravarNumeracaoEmpresa(const QString& recno, const QStringList& lidos,
                                          const QStringList& novos)
{
    const auto& contadores = ContadoresEmpresa();
    QStringList sets, condicoes;
    for (size_t i = 0; i < contadores.size(); ++i) {
        // value() gives an empty text past the end of a list, so a short list counts as blank
        // counters instead of reading out of range. Spaces around a number are no change.
        const QString antes = lidos.value(qsizetype(i)).trimmed();
        const QString agora = novos.value(qsizetype(i)).trimmed();
        if (antes == agora)
            continue;
        const QString coluna = QString::fromLatin1(contadores[i].coluna);
        // A counter is a whole number: a typed letter would be stored as zero and restart the
        // numbering of that document.
        bool ok = false;
        // The conversion also fails on an empty text and on a number too large for 64 bits; empty
        // is tested apart because it is allowed and clears the counter to null.
        const qint64 numero = agora.toLongLong(&ok);
        if (!agora.isEmpty() && (!ok || numero < 0))
            return {", o número [" + agora + "] de " + QString::fromUtf8(contadores[i].titulo) +
                    " não é um número válido !!!"};
        sets << coluna + "=" + (agora.isEmpty() ? QString("null") : QString::number(numero));
        // The value first read becomes a condition: 100 changed to 150 in "numerovenda" gives
        // "numerovenda=150" in the set and "numerovenda=100" in the where. A box that was blank
        // matches null as well as zero.
        condicoes << (antes.isEmpty() ? "(" + coluna + " is null or " + coluna + "=0)"
                                      : coluna + "=" + QString::number(antes.toLongLong()));
    }
    if (sets.isEmpty())
        return {};
    // The conditions are joined by "and" in one statement, so a single counter that has moved
    // holds back the other changes too and no partial numbering is stored.
    const quint64 gravados =
        QvDbGlobal().Rede.execute("update empresa set " + sets.join(',') +
                                  " where recno=" + ColocarAspas(recno) + " and " + condicoes.join(" and "));
    if (gravados == 0)
        return {", a numeração desta empresa foi alterada em outra estação enquanto esta página estava "
                "aberta, nada foi gravado, confira os números e grave de novo !!!",
                true};
    return {};
}
