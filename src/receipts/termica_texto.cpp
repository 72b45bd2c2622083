/*
 * Builds thermal receipts from a document already in memory, the note context and a set of layout
 * options. One builder covers the 46, 41 and 42-column text layouts and leaves its payment block
 * to a separate function. The other writes a 48-column layout as printer bytes and has a payment
 * block of its own. Both builders clear `reconhecimento` first and raise it when a payment of a
 * listed form calls for the customer's acknowledgement, so the caller reads it after the call.
 */
#include "receipts/termica_texto.h"

#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "receipts/texto_nota.h"

#include <QRegularExpression>

namespace {

// The form is sought as a substring of the list after `MaiusculasSql`, while the list is used as
// it stands, so it must already be written that way. An empty form is refused first, because
// `contains` is true for an empty string.
bool FormaListada(const QString& forma, const QString& lista)
{
    const QString f = MaiusculasSql(forma);
    return !f.isEmpty() && lista.contains(f);
}

} // namespace

// Receivables come first, then the four payment slots of the record, unless the source is
// "recpag", which prints a notice instead. The flag is only raised here, never cleared, so the
// caller must set it to false beforehand.
QStringList LinhasPagamentosTermica(const DocumentoNota& doc, const ContextoNota& ctx, const OpcoesTermica& o,
                                    bool& reconhecimento)
{
    // Must match the same test in `LinhasTermica46`, or the payment lines would follow another
    // layout than the rest of the note.
    const bool q41 = o.quarentaUma || o.epsonT20;
    QStringList l;
    QList<PagamentoNota> recebimentos;
    // The wider layouts drop the distributed entries. A document with nothing else then counts as
    // having no receivables and takes one of the next two branches.
    for (const PagamentoNota& p : doc.recebimentos)
        if (q41 || !p.distribuido)
            recebimentos << p;
    if (recebimentos.isEmpty() && o.fontePagamentos != "recpag") {
        // The record's cash is what the customer handed over, the change already inside it.
        if (Arredondar2(doc.pagamentos[0]) > 0.001)
            l << "   Em Dinheiro  " + ctx.moeda + ":" + ValorNota(doc.pagamentos[0], 8);
        // Slot 0 is cash under a fixed label and never asks for the acknowledgement. The other
        // three print their own form name and may.
        for (int k = 1; k < 4; ++k)
            if (Arredondar2(doc.pagamentos[k]) > 0.001) {
                l << "   Em " + TirarAcentos(doc.formas[k]) + " " + ctx.moeda + ": " +
                         ValorNota(doc.pagamentos[k], 8);
                reconhecimento = reconhecimento || FormaListada(doc.formas[k], o.formasComprovante);
            }
    } else if (recebimentos.isEmpty()) {
        l << (q41 || o.duasLinhas ? "   Sem fiananceiro associado" : "   Sem financeiro associado");
    } else {
        for (const PagamentoNota& p : recebimentos) {
            const QString forma = TirarAcentos(p.forma);
            if (q41) {
                // For settled cash the change is added back to show what was handed over: 45.00
                // due with 5.00 change prints 50.00. This branch leaves the flag alone.
                const double valor =
                    p.valorPrevisto + (p.quitado && p.forma.toUpper() == "DINHEIRO" ? ctx.troco : 0);
                l << (p.quitado ? "   Em " : " Venc:" + p.vencimento + "  Em ") + forma + " " + ctx.moeda +
                         ":" + ValorNota(valor, 8);
            } else if (p.quitado && p.forma.toUpper() == "DINHEIRO") {
                // The option only picks the base amount; the change is added to either one.
                const double valor = o.dinheiroOriginal ? p.valorOriginal : p.valorPrevisto;
                l << "   Em " + forma + " " + ctx.moeda + ":" + ValorNota(valor + ctx.troco, 8);
            } else if (o.duasLinhas && !p.quitado) {
                // Only the instalments of a listed form are printed, and they ask for the
                // acknowledgement.
                if (FormaListada(p.forma, o.formasComprovante)) {
                    l << " Venc:" + p.vencimento + "  Em " + forma + " " + ctx.moeda + ":" +
                             ValorNota(p.valorOriginal, 8);
                    reconhecimento = true;
                }
            } else {
                // Takes settled payments other than cash, and unsettled ones when the two-line
                // layout is off. A listed form raises the flag here even if it is already settled.
                l << (p.quitado ? "   Em " : " Venc:" + p.vencimento + "  Em ") + forma + " " + ctx.moeda +
                         ":" + ValorNota(p.valorOriginal, 8);
                reconhecimento = reconhecimento || FormaListada(p.forma, o.formasComprovante);
            }
        }
    }
    return l;
}

QStringList LinhasTermica46(const DocumentoNota& doc, const ContextoNota& ctx, const OpcoesTermica& o,
                            bool& reconhecimento)
{
    const bool epson = o.epsonT20;
    const bool q41 = o.quarentaUma || epson;
    // `epsonT20` also turns `q41` on, so it has to be tested first, here and in the choices below,
    // or the TM-T20 would get the 41-column values.
    const int w = epson ? 42 : q41 ? 41 : 46;
    const QString regua(w, '-');
    reconhecimento = false;
    // The TM-T20's top rule is 48 wide and its shop lines are centred as if on 33 columns.
    QStringList l{"", "", "", epson ? QString(48, '-') : regua};
    auto cabecalho = [&](const QString& t) {
        // A 21-character name gets (33 - 21) / 2 = 6 blanks. From 32 characters on there is no
        // indent, and up to 42 are kept.
        return epson ? QString(qMax(0, (33 - int(t.left(w).size())) / 2), ' ') + TirarAcentos(t).left(w)
                     : CentralizarNota(t, w);
    };
    l << cabecalho(ctx.empresaNome) << cabecalho(ctx.empresaDados) << cabecalho(ctx.mensagemVenda);
    l << "" << CentralizarNota(ctx.titulo, w) << "" << regua;
    l << "Data   : " + ctx.data + "  Hora : " + ctx.hora << "Numero :" + doc.numero
      << "Vendedor:" + TirarAcentos(doc.vendedor);
    // A consumer's CPF on the document replaces the whole client block, address included.
    if (!doc.consumidorCpf.isEmpty()) {
        l << "Nome :" + (q41 || o.duasLinhas ? doc.consumidorNome : doc.consumidorNome.left(40))
          << "Cpf / Cnpj :" + doc.consumidorCpf;
        // The address is split at 38 and 76, so it shows up to 114 characters. All three lines are
        // printed even for a short one, since `mid` past the end gives an empty string.
        l << "Ed:" + doc.consumidorEndereco.mid(0, 38) << "   " + doc.consumidorEndereco.mid(38, 38)
          << "   " + doc.consumidorEndereco.mid(76, 38);
    } else {
        // Gathered before the client's name but printed after it.
        QStringList endereco;
        // The TM-T20 gets its four address lines even when the client has no address. The other
        // layouts need a non-blank street, and the loop below also drops an empty city or phone
        // line for them.
        if (epson || !doc.clienteEndereco.trimmed().isEmpty()) {
            endereco << "End:" + (q41 ? doc.clienteEndereco : doc.clienteEndereco.left(42));
            endereco << "Bairro:" + doc.clienteBairro + " " +
                            (doc.clienteNumero.isEmpty() ? QString() : "N." + doc.clienteNumero);
            endereco << doc.clienteCidade;
            endereco << (doc.clienteFoneResidencial.isEmpty()
                             ? QString()
                             : "Fone res:" + doc.clienteFoneResidencial + " ") +
                            (doc.clienteFoneComercial.isEmpty() ? QString()
                                                                : "Fone com:" + doc.clienteFoneComercial);
        }
        l << "Cliente:" +
                 TirarAcentos(q41 ? doc.cliente : doc.cliente.left(o.duasLinhas ? 38 : 40)).trimmed();
        for (const QString& e : endereco)
            if (epson || !e.isEmpty())
                l << e;
    }
    l << regua
      << (o.duasLinhas ? "Qtde|Codigo |  Cod Fabrica   |Uni "
          : epson      ? "Qtde| Cod |  Descricao   |Uni "
          : q41        ? "Qtde| Cod |  Descricao  |Uni "
                       : " Qt| Cod | Descricao         |Uni ") +
             ctx.moeda + " |Valor " + ctx.moeda
      << regua;
    for (const ItemNota& item : doc.itens) {
        // The columns fill the paper: 4 + 5 + 13 + 7 + 8 plus four bars is 41, and the TM-T20's 14
        // for the description makes 42. These layouts leave the loop before the exchange test, so
        // `omitirTrocas` has no effect on them.
        if (q41) {
            double preco = 0;
            const QString unitario =
                PrecoUnitarioNota(item.total, item.qtde, preco) ? ValorNota(preco, 8) : QString();
            l << CampoEsquerda(item.qtdeTexto, 4) + "|" + CampoEsquerda(item.codigo, 5) + "|" +
                     CampoEsquerda(item.descricao, epson ? 14 : 13) + "|" + CampoDireita(unitario, 7) + "|" +
                     CampoDireita(ValorNota(item.total, 8), 8);
            continue;
        }
        // The mark is looked for in the detailed description, while the text printed comes from
        // the short one.
        const bool troca = item.detalhada.contains("[Troca]");
        if (troca && o.omitirTrocas)
            continue;
        if (o.duasLinhas) {
            double preco = 0;
            const QString unitario =
                PrecoUnitarioNota(item.total, item.qtde, preco) ? ValorNota(preco, 8) : QString();
            l << CampoEsquerda(item.qtdeTexto, 4) + "|" + CampoEsquerda(item.codigo, 7) + "|" +
                     CampoEsquerda(item.codigoFornecedor, 16) + "|" + CampoDireita(unitario, 7) + "|" +
                     CampoDireita(ValorNota(item.total, 8), 8);
            // Up to 46 characters on one line; a longer description takes a second one.
            const QString descricao = (troca ? "[TROCA] " : "") + item.descricao;
            // The exchange prefix counts towards the 46. A 50-character description of an exchange
            // becomes 58, printed as 46 and 12; past 92 the rest is dropped.
            l << descricao.left(46);
            if (descricao.size() > 46)
                l << descricao.mid(46, 46);
            continue;
        }
        const QString descricao =
            troca ? "[TROCA] " + CampoEsquerda(item.descricao, 12) : CampoEsquerda(item.descricao, 19);
        // Shows the price and gross amount before any discount; the two lines below then bring it
        // down to the net. With a gross of 20.00 and a discount of 3.00, they print 3.00 and an
        // item total of 17.00.
        l << CampoEsquerda(item.qtdeTexto, 3) + "|" + CampoEsquerda(item.codigo, 5) + "|" + descricao + "|" +
                 CampoDireita(ValorNota(item.precoVenda, 8), 7) + "|" +
                 CampoDireita(ValorNota(BrutoItemNota(item.precoVenda, item.qtde), 8), 8);
        if (!troca && item.vlDesconto > 0) {
            // An indent of 25, a label of 13 and an amount of 8 make 46, which puts the amount
            // under the last column. The spaces after the shorter label are part of that sum.
            l << QString(25, ' ') + "Desconto     " + CampoDireita(ValorNota(item.vlDesconto, 8), 8);
            l << QString(25, ' ') + "Valor líquido" + CampoDireita(ValorNota(item.total, 8), 8);
        }
    }
    l << regua;
    if (epson)
        l << (doc.descontoTotal > 0
                  ? "Desconto: " + ValorNota(doc.descontoTotal, 8) + "   Total : " + ValorNota(doc.total, 8)
                  : "   Total : " + CampoDireita(ValorNota(doc.total, 9), 9));
    else
        l << CampoDireita(doc.descontoTotal > 0 ? "Desconto: " + ValorNota(doc.descontoTotal, 8) +
                                                      "   Total : " + ValorNota(doc.total, 10)
                                                : "Total : " + CampoDireita(ValorNota(doc.total, 10), 10),
                          w);
    // With "nao" neither payments nor change are printed, and the flag stays false as set at the
    // start.
    if (o.fontePagamentos != "nao") {
        l << LinhasPagamentosTermica(doc, ctx, o, reconhecimento);
        if (ctx.troco > 0)
            l << "   Troco: " + ValorNota(ctx.troco, 9);
    }
    if (!q41 && !o.observacoes.isEmpty()) {
        l << regua;
        // "\r\n" comes first in the pattern; otherwise each such line end would be split twice and
        // leave an empty line between the observations.
        for (const QString& linha : o.observacoes.split(QRegularExpression("\r\n|\n|\r")))
            l << linha.trimmed();
        l << regua;
    }
    // The TM-T20 note ends here, without the fiscal lines, and drops any acknowledgement the
    // payment block asked for.
    if (epson) {
        l << ""
          << "       Este Cupom nao tem validade Fiscal       "
          << "" << QString(33, '-');
        for (int i = 0; i < 7; ++i)
            l << "";
        reconhecimento = false;
        return l;
    }
    l << "";
    // The line breaks sit inside the entry, so one element of the list takes several printed
    // lines. Don't count elements to measure the note's height.
    for (const QString& fiscal : ctx.fiscais)
        if (!fiscal.isEmpty())
            l << "\n" + fiscal + "\n";
    l << ""
      << (q41 ? "    Este Cupom nao tem validade Fiscal    "
              : "       Este Cupom nao tem validade Fiscal       ")
      << "" << regua;
    for (int i = 0; i < 7; ++i)
        l << "";
    // The payment slots can raise the flag for the 41-column layout too, so it is dropped here.
    reconhecimento = reconhecimento && !q41;
    return l;
}

// `generica` changes the opening control byte, the width of the unit column and the indent of the
// payments; the rest is common to both variants.
QList<QByteArray> LinhasDescricaoDuasLinhas(const DocumentoNota& doc, const ContextoNota& ctx,
                                            const OpcoesTermica& o, bool generica, bool& reconhecimento)
{
    const int w = 48;
    const QByteArray regua(w, '-');
    auto linha = [](const QString& t) { return CampoImpressora(t); };
    reconhecimento = false;
    QList<QByteArray> l{" ", " ", " "};
    // The control byte stays outside `linha`, which is meant for text alone.
    l << (generica ? QByteArray("\x12") : QByteArray()) + linha(CentralizarNota(ctx.empresaNome, w));
    l << linha(CentralizarNota(ctx.empresaDados, w)) << linha(CentralizarNota(ctx.mensagemVenda, w));
    l << " " << linha(CentralizarNota(ctx.titulo, w)) << " " << regua;
    l << linha("Data   : " + ctx.data + "  Hora : " + ctx.hora);
    l << linha("Numero :" + doc.numero + " Vendedor:" + doc.vendedor);
    // Pieces of 43 fit the 48 columns behind their labels, so up to 129 characters of the address
    // are printed. Without a CPF only the client's name appears.
    if (!doc.consumidorCpf.isEmpty()) {
        l << regua << linha("Nome:" + doc.consumidorNome.left(43))
          << linha("CPF / CNPJ:" + doc.consumidorCpf);
        l << linha("End:" + doc.consumidorEndereco.mid(0, 43))
          << linha("    " + doc.consumidorEndereco.mid(43, 43))
          << linha("    " + doc.consumidorEndereco.mid(86, 43));
    } else {
        l << linha("Cliente:" + doc.cliente.trimmed());
    }
    l << regua
      << linha(
             QString(generica ? "Qtde|   Codigo  |unidade| Valor uni " : "Qtde|   Codigo  |und| Valor uni ") +
             ctx.moeda + " |Total " + ctx.moeda)
      << regua;
    for (const ItemNota& item : doc.itens) {
        double preco = 0;
        const QString unitario =
            PrecoUnitarioNota(item.total, item.qtde, preco) ? ValorNota(preco, 8) : QString();
        // The generic unit column is 7 wide, to match its longer heading, and the row comes to 4 +
        // 11 + 7 + 14 + 8 plus four bars = 48. The other variant takes 3 and ends at 44.
        const QString unidade =
            generica ? "  " + CampoEsquerda(item.unidade, 3) + "  " : CampoEsquerda(item.unidade, 3);
        l << linha(CampoEsquerda(item.qtdeTexto, 4) + "|" + CampoEsquerda(item.codigo, 11) + "|" + unidade +
                   "|" + CampoDireita(unitario, 14) + "|" + CampoDireita(ValorNota(item.total, 8), 8));
        // The description is held to one line of 48, and a rule closes every item, the last one
        // included.
        l << linha(CampoEsquerda(item.descricao, w)) << regua;
    }
    const QString total = ValorNota(doc.total, 9);
    l << linha(CampoDireita(doc.descontoTotal > 0
                                ? "Desconto: " + ValorNota(doc.descontoTotal, 8) + "  Total: " + total
                                : "Total: " + total,
                            w));
    const QString recuo(generica ? 13 : 8, ' ');
    if (o.fontePagamentos != "nao") {
        // Follows the same order of sources as `LinhasPagamentosTermica`, but tests the whole list
        // of receivables, distributed ones included. A change to the order has to be made in both
        // places.
        if (doc.recebimentos.isEmpty() && o.fontePagamentos != "recpag") {
            // The record's cash is what the customer handed over, the change already inside it.
            if (Arredondar2(doc.pagamentos[0]) > 0.001)
                l << linha(recuo + "Em Dinheiro  " + ctx.moeda + ":" + ValorNota(doc.pagamentos[0], 8));
            for (int k = 1; k < 4; ++k)
                if (Arredondar2(doc.pagamentos[k]) > 0.001) {
                    l << linha(recuo + "Em " + PrimeiraMaiuscula(doc.formas[k]) + " " + ctx.moeda + ": " +
                               ValorNota(doc.pagamentos[k], 8));
                    reconhecimento = reconhecimento || FormaListada(doc.formas[k], o.formasComprovante);
                }
        } else if (doc.recebimentos.isEmpty()) {
            l << "    " << linha("    Pagamento não lançado ");
        } else {
            for (const PagamentoNota& p : doc.recebimentos) {
                const QString forma = PrimeiraMaiuscula(p.forma);
                if (p.quitado) {
                    // The change is added back to settled cash only; other settled forms print the
                    // expected amount as it is.
                    const double valor = p.valorPrevisto + (p.forma.toUpper() == "DINHEIRO" ? ctx.troco : 0);
                    l << linha(recuo + "Em " + forma + " " + ctx.moeda + ":" + ValorNota(valor, 8));
                } else {
                    l << linha(" Venc:" + p.vencimento + "  Em " + forma + " " + ctx.moeda + ":" +
                               ValorNota(p.valorPrevisto, 8));
                    // Among receivables only an unsettled one of a listed form raises the flag in
                    // this layout; a settled one does not.
                    reconhecimento = reconhecimento || FormaListada(p.forma, o.formasComprovante);
                }
            }
        }
        if (ctx.troco > 0)
            l << linha(recuo + "Troco: " + ValorNota(ctx.troco, 9));
    }
    l << "";
    // The line breaks are added around the converted text, so here too one entry covers several
    // printed lines.
    for (const QString& fiscal : ctx.fiscais)
        if (!fiscal.isEmpty())
            l << "\n" + linha(fiscal) + "\n";
    l << ""
      << "       Este Cupom nao tem validade Fiscal       "
      << "" << QByteArray(w, '*');
    l << QList<QByteArray>(7, "");
    return l;
}
