/*
 * Turns a saved document into a cancelled record in `venda`, either undoing its movement or
 * handing that movement to a new number. RecusaCancelamento gathers the reasons to stop
 * beforehand; CancelarMovimento then locks the header, compares it with the request and does its
 * work inside one transaction. Service orders are held in `os`/`osdet` and the other types in
 * `venda`/`vendadet`, so both the delete path and the keep path branch on that. Header, items and
 * payments are read into memory before they are changed, and the copies are made from those rows.
 * A return before the commit leaves the transaction uncommitted.
 */
#include "documents/cancelamento_movimento.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/documents/document_counters.h"
#include "core/documents/estornos.h"
#include "core/documents/materia_prima.h"
#include "core/files/report_helpers.h"
#include "core/text/conversoes.h"
#include "documents/linhas_documento.h"
#include "platform/sql/transaction.h"

#include <QRegularExpression>

namespace {

// Picks the pair of tables CancelarMovimento works on: true means `os`/`osdet`, false
// `venda`/`vendadet`. The caption must match exactly, accents and case included.
bool TipoDeServico(const QString& tipoNome)
{
    return tipoNome == "Ordem de Serviço" || tipoNome == "Adesão";
}

// `tabela` need not be the document's own table: a cancelled service order draws its number for
// `venda`, where its record ends up. The keep path treats an empty result as a failure.
QString NovoNumeroCancelamento(const QString& empresa, const QString& contador, const QString& tabela)
{
    QString numero;
    return ProximoNumeroDocumento(empresa, contador, tabela, {}, numero);
}

// Copies rows into a table with the given number and type.
void CopiarLinhas(Connection& c, const std::vector<LinhaDocumento>& linhas, const QString& tabela,
                  const QString& numero, const QString& tipo, const QString& placa = {})
{
    // The column list comes from the destination, because rows read from `os` may be going into
    // `venda`.
    const QStringList colunas = ColunasTabela(c, tabela);
    // Each row is taken by value, so the caller's rows stay as they were read and can be copied
    // again under another number.
    for (LinhaDocumento l : linhas) {
        l.insert("numero", numero);
        l.insert("tipo", tipo);
        // Without a `placa` argument the copy keeps the value its source row had.
        if (!placa.isEmpty())
            l.insert("placa", placa);
        InserirLinha(c, tabela, colunas, l);
    }
}

// The document's payments follow the kept number; their note number goes blank.
void RenumerarPagamentos(Connection& c, const std::vector<LinhaDocumento>& pagamentos, const QString& numero)
{
    for (const auto& conta : pagamentos) {
        const QString doc = conta.value("documento");
        // The "-F" suffix and the two characters after it are carried over: in "VN10-F02" it
        // starts at index 4, so under VN11 the entry becomes "VN11-F02". An entry without the
        // suffix gets the bare number.
        const int f = doc.indexOf("-F");
        c.execute(
            "update recpag set documento=" + ColocarAspas(numero + (f >= 0 ? doc.mid(f, 4) : QString())) +
            ",datahoraatualizado=now(),nf='' where recno=" + ColocarAspas(conta.value("recno")));
    }
}

// `cancelado` keeps its default of false, which tells a refusal from a finished cancellation.
ResultadoCancelamento RecusaDeCancelamento(const QString& mensagem)
{
    ResultadoCancelamento r;
    r.mensagem = mensagem;
    return r;
}

} // namespace

QString ContadorMantido(const QString& tipoNome)
{
    // Consigned sales and rentals are absent, in step with the `soExcluir` that RecusaCancelamento
    // sets for them. A caption not listed yields an empty string, and CancelarMovimento then
    // refuses to keep the movement.
    static const QHash<QString, QString> contadores = {
        {"Pedido Cliente", "PD"},
        {"Pré-Pedido", "PP"},
        {"Transportes", "TR"},
        {"Venda", "VN"},
        {"Devolução para Fornecedor", "DF"},
        {"Devolução do Cliente", "DV"},
        {"Saída Interna", "SI"},
        {"Transferência Saída", "SI"},
        {"Ordem de Serviço", "OS"},
        {"Adesão", "OS"},
    };
    return contadores.value(tipoNome);
}

QString RecusaCancelamento(const PedidoCancelamento& p, bool& soExcluir)
{
    // The reasons are collected rather than returned at the first one, so the user may see
    // several, one to a line.
    QStringList recusas;
    soExcluir = false;
    if (!p.nfce.trimmed().isEmpty())
        recusas << p.operador + " não é possível " +
                       "cancelar esta venda pois existe número de NFCe Associado, " +
                       "o cancelamento de uma venda que foi emitido " +
                       "NFCe só pode ser feito pelo cancelamento da Nota de Consumidor !!!";
    else if (p.numero.trimmed().isEmpty())
        recusas << p.operador + ", número inexistente não pode ser " + "cancelado !!!";
    // These two types have no keep path, so the flag is set even when no refusal follows.
    if (p.tipoNome == "Venda Consignada" || p.tipoNome == "Locação") {
        soExcluir = true;
        if (p.nf.trimmed().isEmpty())
            recusas << p.operador + " não existe nota Fiscal emitida para ser cancelado !!!";
        // The list holds each return in brackets, "[CD-1][CD-2]": every one is looked up, so a
        // consignment with two returns is refused as one with a single return is.
        QStringList devolucoes;
        static const QRegularExpression entreColchetes(QStringLiteral("\\[([^\\]]*)\\]"));
        for (auto m = entreColchetes.globalMatch(p.destinatario); m.hasNext();)
            if (const QString numero = m.next().captured(1).trimmed(); !numero.isEmpty())
                devolucoes << numero;
        // Text without brackets is tried whole as a single number. When `destinatario` is blank or
        // just "[]", the one entry added here is empty and the loop below skips it.
        if (devolucoes.isEmpty())
            devolucoes << QString(p.destinatario).remove('[').remove(']').trimmed();
        for (const QString& devolucao : devolucoes)
            if (!devolucao.isEmpty() &&
                !LinhasDocumento(*ConexaoRede(),
                                 "select recno from venda" + OndeDocumento(p.empresa, devolucao) + " limit 1")
                     .empty()) {
                recusas << p.operador + ", não é possível excluir esta Venda pois existe " +
                               "uma devolução de consignação [" + devolucao + "] verifique !!!";
                // One stored return is enough to refuse; further ones would only repeat the
                // message.
                break;
            }
    }
    // The invoice status is looked up only when the document has a note number, and any digit
    // found in it counts as an electronic invoice.
    if (!p.nf.trimmed().isEmpty() &&
        !SomenteNumeros(SituacaoDanfe(p.empresa, p.numero), 10).trimmed().isEmpty())
        recusas << p.operador + ", existe uma nota fiscal eletrônica " +
                       "associado ao movimento, somente pode ser cancelado na função de " +
                       "emissão de NFE !";
    return recusas.join('\n');
}

ResultadoCancelamento CancelarMovimento(const PedidoCancelamento& p)
{
    Connection& c = *ConexaoRede();
    const bool servico = TipoDeServico(p.tipoNome);
    const QString cabecalho = servico ? "os" : "venda";
    const QString itens = servico ? "osdet" : "vendadet";
    // Checked before the transaction opens, so this refusal takes no lock.
    if (!p.excluir && ContadorMantido(p.tipoNome).isEmpty())
        return RecusaDeCancelamento("O tipo [" + p.tipoNome +
                                    "] só pode ser cancelado excluindo o movimento.");

    Transaction unidade(c);
    // The header first, locked: a workstation cancelling or converting it at once waits here and
    // then finds it changed.
    const auto cab = LinhasDocumento(c, "select * from " + cabecalho +
                                            " where recno=" + ColocarAspas(p.recno) + " for update");
    // The request was filled from an earlier read, so the locked row must still carry the same
    // number and company and not be of type "C". After another station's cancellation a sale's row
    // has a new number and type, while a service order's row is gone from `os`; both cases end
    // here.
    if (cab.empty() || cab[0].value("numero") != p.numero || cab[0].value("empresa") != p.empresa ||
        cab[0].value("tipo") == "C")
        return RecusaDeCancelamento(
            "O movimento [" + p.numero +
            "] foi cancelado, convertido ou alterado em outra estação, cancelamento não "
            "executado.");
    // This condition names the old number. Once the rows are renumbered it no longer finds them,
    // so each statement below that uses it depends on its place in the sequence.
    const QString onde = OndeDocumento(p.empresa, p.numero);
    const auto linhasItens =
        LinhasDocumento(c, "select * from " + itens + onde + " order by recno for update");
    // A query supplied by the caller has to return `recno`, and `documento` too when the movement
    // is kept, since RenumerarPagamentos reads both.
    const auto pagamentos = LinhasDocumento(
        c, p.sqlPagamentos.trimmed().isEmpty()
               ? "select recno,documento from recpag where empresa=" + ColocarAspas(p.empresa) +
                     " and documento like " + ColocarAspas(p.numero + "%")
               : p.sqlPagamentos);

    ResultadoCancelamento r;
    if (p.excluir) {
        for (const auto& conta : pagamentos)
            c.execute("delete from recpag where recno=" + ColocarAspas(conta.value("recno")));
        c.execute("delete from caixa where empresa=" + ColocarAspas(p.empresa) + " and Documento like " +
                  ColocarAspas(p.numero + "%"));
        // `placa` also serves as a link between documents: here a value starting with "DV" names a
        // return, which is removed with this movement.
        if (p.placa.left(2) == "DV")
            ExcluirDevolucao(p.placa, p.empresa, p.numero);
        // The reversals are given the old number, so they come before the item rows are renumbered
        // or deleted.
        EstornarLotesDocumento(itens, p.numero, p.empresa);
        EstornarEstoqueDocumento(itens, p.numero, p.empresa, -1);
        EstornarSeriesDocumento(p.empresa, p.numero, itens);
        // The raw materials the items' sheets took out at the sale come back with them, as when
        // the movement is deleted or its NFC-e cancelled (the write-offs are linked by item).
        for (const auto& item : linhasItens)
            EstornarBaixaMateriaPrima(cabecalho, p.numero, item.value("recno"), p.empresa);
        // Drawn for `venda` whatever the type, because cancelled service orders are stored there
        // too.
        r.numeroCancelado = NovoNumeroCancelamento(p.empresa, "CV", "venda");
        if (!servico) {
            // The header row itself becomes the cancelled record, and its `placa` now holds the
            // old number as the way back to the original document.
            c.execute("update venda set numero=" + ColocarAspas(r.numeroCancelado) + ", tipo='C', placa=" +
                      ColocarAspas(p.numero) + " where recno=" + ColocarAspas(p.recno));
            c.execute("update vendadet set Numero=" + ColocarAspas(r.numeroCancelado) + ", Tipo='C'" + onde);
            // The internal entries and exits made for the document go, items and headers together.
            for (const auto& ligado : LinhasDocumento(
                     c, "select recno,numero,empresa from venda where placa=" + ColocarAspas(p.numero) +
                            " and (substring(numero,1,2)='SI' or substring(numero,1,2)='EI') for update")) {
                // The search above does not filter by company, so the linked document's own
                // company is used and not the request's.
                const QString ondeLigado = OndeDocumento(ligado.value("empresa"), ligado.value("numero"));
                // Each item is reversed while its row still exists, since EstornarItemExcluido is
                // given only its `recno`.
                for (const auto& item : LinhasDocumento(c, "select recno from vendadet" + ondeLigado))
                    EstornarItemExcluido("vendadet", item.value("recno"), {});
                c.execute("delete from vendadet" + ondeLigado);
                c.execute("delete from venda where recno=" + ColocarAspas(ligado.value("recno")));
            }
        } else {
            // A service order cannot be renumbered in place, as its cancelled record belongs in
            // another table: the rows in memory are inserted there and the originals deleted.
            CopiarLinhas(c, cab, "venda", r.numeroCancelado, "C", p.numero);
            CopiarLinhas(c, linhasItens, "vendadet", r.numeroCancelado, "C");
            c.execute("delete from os" + onde);
            c.execute("delete from osdet" + onde);
        }
    } else {
        GravarLogNaUnidade(c, "Cancelamento de Movimento",
                           "Usuário Cancelou nota e optou por manter o movimento. [número " + p.numero +
                               "] [Empresa " + p.empresa + "] [Documento " + p.nf + "]");
        r.numeroMantido = NovoNumeroCancelamento(p.empresa, ContadorMantido(p.tipoNome), cabecalho);
        r.numeroCancelado = NovoNumeroCancelamento(p.empresa, "CV", "venda");
        // Both numbers are needed before any document row is written; with one missing, the kept
        // movement or the cancelled record would have no number.
        if (r.numeroMantido.isEmpty() || r.numeroCancelado.isEmpty())
            return RecusaDeCancelamento(
                "Não foi possível obter o número do documento, cancelamento não executado.");
        const QString ondeMantido = OndeDocumento(p.empresa, r.numeroMantido);
        if (!servico) {
            // The kept copy takes the item rows; the cancelled record gets copies of them.
            CopiarLinhas(c, cab, "venda", r.numeroMantido, cab[0].value("tipo"));
            // With VN10 kept as VN11 and cancelled as CV3, the new header is VN11, the item copies
            // are CV3, the original items move to VN11 and the original header becomes CV3 with
            // VN10 in `placa`. The kept movement thus retains its item `recno` values.
            CopiarLinhas(c, linhasItens, "vendadet", r.numeroCancelado, "C");
            c.execute("update vendadet set Numero=" + ColocarAspas(r.numeroMantido) + onde);
            RenumerarPagamentos(c, pagamentos, r.numeroMantido);
            c.execute("update venda set tipo='C', placa=" + ColocarAspas(p.numero) + ", numero=" +
                      ColocarAspas(r.numeroCancelado) + " where recno=" + ColocarAspas(p.recno));
        } else {
            CopiarLinhas(c, cab, "os", r.numeroMantido, cab[0].value("tipo"));
            // The order's own item rows go to the kept number, as a sale's do: a removed item
            // stays removed and the grid quantities keep naming their items.
            c.execute("update osdet set Numero=" + ColocarAspas(r.numeroMantido) + onde);
            c.execute("update os set NF=''" + ondeMantido);
            RenumerarPagamentos(c, pagamentos, r.numeroMantido);
            CopiarLinhas(c, cab, "venda", r.numeroCancelado, "C", p.numero);
            CopiarLinhas(c, linhasItens, "vendadet", r.numeroCancelado, "C");
            // The item rows already left for the kept number, so only the old header remains to
            // delete.
            c.execute("delete from os" + onde);
        }
        // Serials and grid movements still belong to the live movement, so they follow the kept
        // number and not the cancelled one.
        c.execute("update serievn set numero=" + ColocarAspas(r.numeroMantido) + onde);
        c.execute("update grademovimento set numero=" + ColocarAspas(r.numeroMantido) + onde);
    }
    unidade.commit();
    r.cancelado = true;
    return r;
}
