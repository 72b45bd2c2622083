/*
 * Builds receipt and letter texts, line by line, for several paper widths. A builder takes a
 * document and its context by const reference and fills a fresh list in print order: heading,
 * customer, item rows, totals, payments, notice or note, blank lines that advance the paper. The
 * helpers in the unnamed namespace append shared blocks to the caller's list, so the moment of the
 * call fixes where the block prints. Lines must be sent in list order, because a printer mode byte
 * on an early line stays in force for the later ones. Two builders return QString lines instead of
 * printer bytes, and nothing is kept between calls.
 */
#include "receipts/bobina_texto.h"

#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "receipts/texto_nota.h"

#include <utility>

namespace {

// A printable line: the control bytes apart, the data made printer-safe.
QByteArray LinhaBobina(const QString& texto, const QByteArray& controle = {})
{
    // Only the text goes through CampoImpressora; the control bytes are put in front afterwards,
    // so the cleaning meant for data cannot touch them. Pass printer commands in `controle`, not
    // inside `texto`.
    return controle + CampoImpressora(texto);
}

// The unit price takes its width from the precision-7 text, as the roll's columns were drawn.
QString PrecoUnitarioBobina7(const ItemNota& item)
{
    // Without a unit price the cell is still seven blanks, which keeps the total's column in
    // place. With one, the padding is counted on the precision-7 text but the precision-8 text is
    // printed: a five-character `curto` gives two spaces. When both texts have the same length the
    // cell is seven wide; a longer precision-8 text widens the row by the difference.
    double preco = 0;
    if (!PrecoUnitarioNota(item.total, item.qtde, preco))
        return QString(7, ' ');
    const QString curto = ValorNota(preco, 7);
    return QString(qMax(0, 7 - int(curto.size())), ' ') + ValorNota(preco, 8);
}

// Prints the payments from one of two sources: the receivables when the document has them,
// otherwise the four amounts of the record. `recuo` indents the settled lines and the record's
// lines; the 35-column layout passes 7 spaces instead of the default 13.
void PagamentosBobina7(QList<QByteArray>& l, const DocumentoNota& doc, const ContextoNota& ctx,
                       const QString& recuo = QString(13, ' '))
{
    // The receivables win over `doc.pagamentos`, and the return at the end of this branch keeps
    // the same money from being listed a second time from the record.
    if (!doc.recebimentos.isEmpty()) {
        for (const PagamentoNota& p : doc.recebimentos) {
            const QString forma = PrimeiraMaiuscula(p.forma.trimmed());
            if (p.quitado) {
                // For settled cash the change is added back, so the line shows what was handed
                // over. With a receivable of 45 and a change of 5 it prints 50, and the caller's
                // own change line then shows the 5. The form is trimmed and upper-cased for the
                // comparison only, so " Dinheiro " matches too.
                const double valor =
                    p.valorPrevisto + (p.forma.trimmed().toUpper() == "DINHEIRO" ? ctx.troco : 0);
                l << LinhaBobina(recuo + "Em " + forma + " " + ctx.moeda + ":" + ValorNota(valor, 8));
            } else {
                // An open receivable starts with its due date and ignores `recuo`; its expected
                // value is printed with no change added.
                l << LinhaBobina(" Venc:" + p.vencimento + "  Em " + forma + " " + ctx.moeda + ":" +
                                 ValorNota(p.valorPrevisto, 8));
            }
        }
        return;
    }
    // The record's cash is what the customer handed over, the change inside it: a settled cash
    // receivable above is what stayed, and takes the change back on top.
    if (Arredondar2(doc.pagamentos[0]) > 0.001)
        l << LinhaBobina(recuo + "Em Dinheiro  " + ctx.moeda + ":" + ValorNota(doc.pagamentos[0], 8));
    // Slots 1 to 3 take their label from `doc.formas` at the same index, while slot 0 is cash with
    // a fixed label. Both arrays therefore need at least four entries. An amount must exceed 0.001
    // after Arredondar2 to print, so zero and negative slots give no line.
    for (int i = 1; i < 4; ++i)
        if (Arredondar2(doc.pagamentos[i]) > 0.001)
            l << LinhaBobina(recuo + "Em " + PrimeiraMaiuscula(doc.formas[i].trimmed()) + " " + ctx.moeda +
                             ": " + ValorNota(doc.pagamentos[i], 8));
}

// The checkout record's amounts with the member's indents (no change added).
void PagamentosCheckout(QList<QByteArray>& l, const DocumentoNota& doc, const ContextoNota& ctx,
                        const QString& dinheiro, const QString& outra)
{
    // `dinheiro` is the whole text before the currency, label included, whereas `outra` is only
    // the lead-in and the form's name follows it. The names are printed as stored, without the
    // trimming and capitalising that PagamentosBobina7 does.
    if (Arredondar2(doc.pagamentos[0]) > 0.001)
        l << LinhaBobina(dinheiro + ctx.moeda + ":" + ValorNota(doc.pagamentos[0], 8));
    for (int i = 1; i < 4; ++i)
        if (Arredondar2(doc.pagamentos[i]) > 0.001)
            l << LinhaBobina(outra + doc.formas[i] + " " + ctx.moeda + ": " +
                             ValorNota(doc.pagamentos[i], 8));
}

// Gives the unit price worked out from the item's total and quantity, set to the right of
// `largura` columns. `precisao` goes to ValorNota on its own, so a cell can be wider than its
// number: the 135-column letter asks for width 16 with precision 9.
QString PrecoUnitarioDireita(const ItemNota& item, int largura, int precisao)
{
    double preco = 0;
    // The condition of the conditional operator is evaluated before the chosen branch, so `preco`
    // is already filled when ValorNota reads it. When no price can be worked out an empty text is
    // aligned instead, and the row keeps its columns.
    return CampoDireita(
        PrecoUnitarioNota(item.total, item.qtde, preco) ? ValorNota(preco, precisao) : QString(), largura);
}

// The totals, the checkout's amounts and the footer of the rolls laid out past a 15-column margin.
void FechamentoMargem(QList<QByteArray>& l, const DocumentoNota& doc, const ContextoNota& ctx, int avanco)
{
    const QString m(15, ' ');
    // `doc.total` is already net of the discount, so the gross figure is rebuilt by adding it
    // back. A total of 90 with a discount of 10 prints 100, 10 and 90. Without a discount only the
    // net total is printed, further to the right.
    if (doc.descontoTotal > 0)
        l << LinhaBobina(m + "Total: " + ValorNota(doc.total + doc.descontoTotal, 8) + "  Desconto: " +
                         ValorNota(doc.descontoTotal, 8) + "  Total Pagar: " + ValorNota(doc.total, 8));
    else
        l << LinhaBobina(QString(47, ' ') + "Total: " + ValorNota(doc.total, 8));
    PagamentosCheckout(l, doc, ctx, m + "Em Dinheiro  ", m + "Em ");
    l << ""
      << "                    Este Cupom nao tem validade Fiscal"
      << "";
    // `avanco` is the number of empty lines after the asterisks: the 57-column roll passes 4 and
    // the 80-column one 5. Appending a list to a list adds its elements one by one, so they become
    // separate lines.
    l << LinhaBobina(m + QString(46, '*')) << QList<QByteArray>(avanco, "");
}

// The sale customer's registry data, each value cut to the profile's width.
void DadosClienteRolo(QList<QByteArray>& l, const DocumentoNota& doc, int largura)
{
    // The labels are all 9 characters long, so the values start in the same column and `largura`
    // is the paper's width less 9: 39 for 48 columns, 31 for 40. Keep that length when adding a
    // label. Street and number are joined before the cut, so a long street loses the number first.
    const std::pair<const char*, QString> campos[] = {
        {"Cliente :", doc.consumidorNome},         {"Endereco:", doc.clienteEndereco + doc.clienteNumero},
        {"Compleme:", doc.clienteReferencia},      {"Bairro  :", doc.clienteBairro},
        {"Cidade  :", doc.clienteCidade},          {"Estado  :", doc.clienteEstado},
        {"Fone Res:", doc.clienteFoneResidencial}, {"Fone Com:", doc.clienteFoneComercial},
        {"Contato :", doc.clienteApelido},
    };
    // An empty field still prints its label, so the block has nine lines whatever the registry
    // holds.
    for (const auto& [rotulo, valor] : campos)
        l << LinhaBobina(QString::fromLatin1(rotulo) + TirarAcentos(valor.trimmed()).left(largura));
}

// The totals of the roll profiles between two rules; the profiles differ in the discount's indent.
void TotaisPerfil(QList<QByteArray>& l, const DocumentoNota& doc, const QString& sep, const QString& desconto)
{
    // `desconto` carries the spaces and the label between the gross total and the discount. The
    // gross figure is the net `doc.total` plus the discount, as in FechamentoMargem; without a
    // discount the amount due is aligned to the right in 9 columns.
    l << LinhaBobina(sep);
    if (doc.descontoTotal > 0)
        l << LinhaBobina("Total:" + ValorNota(doc.total + doc.descontoTotal, 8) + desconto +
                         ValorNota(doc.descontoTotal, 8) + " A Pagar: " + ValorNota(doc.total, 8));
    else
        l << LinhaBobina(" Total a Pagar: " + CampoDireita(ValorNota(doc.total, 9), 9));
    l << LinhaBobina(sep);
}

} // namespace

// Lays the receipt out on 57 columns that start after 15 blanks. The margin is part of the text,
// so a new line here needs `m` in front, and the closing comes from FechamentoMargem, which uses
// the same 15 columns.
QList<QByteArray> LinhasBobinaMargem(const DocumentoNota& doc, const ContextoNota& ctx)
{
    const QString m(15, ' ');
    const QString sep = m + QString(57, '-');
    QList<QByteArray> l{" ", " "};
    // The SI byte (0x0F) turns condensed print on and goes out just before the shop's name. The
    // later lines carry no control byte and rely on the mode staying on; the two blank lines
    // before it are sent in whatever mode the printer was in.
    l << LinhaBobina(m + CentralizarNota(ctx.empresaNome, 46), "\x0f");
    l << LinhaBobina(m + CentralizarNota(ctx.empresaDados, 46))
      << LinhaBobina(m + CentralizarNota(ctx.mensagemVenda, 46));
    l << " " << LinhaBobina(m + CentralizarNota(ctx.titulo, 46)) << " ";
    l << LinhaBobina(sep);
    l << LinhaBobina(m + "Data   : " + ctx.data + "        Hora     : " + ctx.hora);
    l << LinhaBobina(m + "Numero : " + doc.numero + "    Vendedor :" + doc.vendedor);
    // The document number of the consumer decides the block: with it come name, number and address
    // between rules, without it just the customer's name from `doc.cliente`.
    if (!doc.consumidorCpf.isEmpty()) {
        l << LinhaBobina(sep) << LinhaBobina(m + "Nome:" + doc.consumidorNome.left(50));
        l << LinhaBobina(m + "CPF / CNPJ:" + doc.consumidorCpf);
        // The address is split by position, not by word, into three pieces of 53, so up to 159
        // characters print. An address of 60 puts 53 on this line and 7 on the next; `mid` past
        // the end gives an empty text, so the third line prints as indent only. The 19 blanks are
        // the margin plus the width of "End:".
        l << LinhaBobina(m + "End:" + doc.consumidorEndereco.mid(0, 53));
        l << LinhaBobina(QString(19, ' ') + doc.consumidorEndereco.mid(53, 53));
        l << LinhaBobina(QString(19, ' ') + doc.consumidorEndereco.mid(106, 53));
    } else {
        l << LinhaBobina(m + "Cliente: " + doc.cliente);
    }
    l << LinhaBobina(sep);
    l << LinhaBobina(m + "Qtde|Codigo|     Descricao      |Und| " + ctx.moeda + " Unit | " + ctx.moeda +
                     " Total ");
    l << LinhaBobina(sep);
    // The cells take 4, 6, 20, 3, 9 and 8 columns, 55 with the five bars, which fits inside the
    // 57-column rule. Change a width here together with the column header above.
    for (const ItemNota& item : doc.itens)
        l << LinhaBobina(m + CampoEsquerda(item.qtdeTexto, 4) + "|" + CampoEsquerda(item.codigo, 6) + "|" +
                         CampoEsquerda(item.descricao, 20) + "|" + CampoEsquerda(item.unidade, 3) + "|" +
                         PrecoUnitarioDireita(item, 9, 9) + "|" + CampoDireita(ValorNota(item.total, 8), 8));
    l << LinhaBobina(sep);
    FechamentoMargem(l, doc, ctx, 4);
    return l;
}

// Uses the full 79 columns with no margin and adds the supplier's code to the row. The row ends
// with the unit price; item totals are not printed, so the amounts come together only in the
// totals line.
QList<QByteArray> LinhasBobina12cm(const DocumentoNota& doc, const ContextoNota& ctx)
{
    const int w = 79;
    const QString sep(w, '-');
    QList<QByteArray> l{" ", " "};
    l << LinhaBobina(CentralizarNota(ctx.empresaNome, w), "\x0f");
    l << LinhaBobina(CentralizarNota(ctx.empresaDados, w))
      << LinhaBobina(CentralizarNota(ctx.mensagemVenda, w));
    // The title is centred as if whole on the line and printed up to 45 characters.
    const QString titulo = ctx.titulo.left(w);
    // The first cut to 79 keeps the indent from going below zero, and the second limits the print
    // to 45. A title of 60 characters is indented (79 - 60) / 2 = 9 columns and shows its first
    // 45.
    l << " " << LinhaBobina(QString((w - int(titulo.size())) / 2, ' ') + TirarAcentos(titulo).left(45))
      << " ";
    l << LinhaBobina(sep);
    l << LinhaBobina("Numero :" + doc.numero + " Vendedor:" + doc.vendedor);
    if (!doc.consumidorCpf.isEmpty()) {
        l << LinhaBobina(sep) << LinhaBobina("Nome:" + doc.consumidorNome);
        l << LinhaBobina("CPF / CNPJ:" + doc.consumidorCpf);
        // "End:" and 75 characters fill the 79 columns exactly. Two pieces are printed, so an
        // address is cut after 150 characters.
        l << LinhaBobina("End:" + doc.consumidorEndereco.mid(0, 75));
        l << LinhaBobina("    " + doc.consumidorEndereco.mid(75, 75));
    } else {
        l << LinhaBobina("Cliente:" + doc.cliente.trimmed());
    }
    l << LinhaBobina(sep);
    l << LinhaBobina("Qtde|  Codigo  |  Codigo Barra  |Und|            Descricao           | Valor " +
                     ctx.moeda);
    l << LinhaBobina(sep);
    // The cells take 4, 10, 16, 3, 32 and 8 columns, 78 with the five bars.
    for (const ItemNota& item : doc.itens)
        l << LinhaBobina(CampoEsquerda(item.qtdeTexto, 4) + "|" + CampoEsquerda(item.codigo, 10) + "|" +
                         CampoEsquerda(item.codigoFornecedor, 16) + "|" + CampoEsquerda(item.unidade, 3) +
                         "|" + CampoEsquerda(item.descricao, 32) + "|" + PrecoUnitarioDireita(item, 8, 8));
    l << LinhaBobina(sep);
    // With a discount the line gives the discount and the net total, not the gross one. Without
    // it, 54 blanks, the 15-character label and 9 columns for the value make 78, so the amount
    // ends under the price column.
    if (doc.descontoTotal > 0)
        l << LinhaBobina("Desconto: " + ValorNota(doc.descontoTotal, 8) +
                         "  Total a Pagar: " + ValorNota(doc.total, 8));
    else
        l << LinhaBobina(QString(54, ' ') + "Total a Pagar: " + CampoDireita(ValorNota(doc.total, 9), 9));
    PagamentosCheckout(l, doc, ctx, "  Em Dinheiro  ", "  Em ");
    l << ""
      << "                    Este Cupom nao tem validade Fiscal"
      << "";
    l << LinhaBobina(QString(15, ' ') + QString(45, '*')) << QList<QByteArray>(5, "");
    return l;
}

// Fills 48 columns in the printer's normal pitch. It is one of the two layouts that print the
// change and the `ctx.fiscais` texts, and it takes its payments from PagamentosBobina7, whose cash
// line is meant to be read together with the change line below it.
QList<QByteArray> LinhasBobina7cm(const DocumentoNota& doc, const ContextoNota& ctx)
{
    const int w = 48;
    const QString sep(w, '-');
    QList<QByteArray> l;
    l << " "
      << " "
      << " ";
    // DC2 (0x12) cancels condensed print, so a mode left on by an earlier condensed receipt does
    // not shrink this one.
    l << LinhaBobina(CentralizarNota(ctx.empresaNome, w), "\x12");
    l << LinhaBobina(CentralizarNota(ctx.empresaDados, w));
    l << LinhaBobina(CentralizarNota(ctx.mensagemVenda, w));
    l << " " << LinhaBobina(CentralizarNota(ctx.titulo, w)) << " ";
    l << LinhaBobina(sep);
    l << LinhaBobina("Data   : " + ctx.data + "  Hora : " + ctx.hora);
    l << LinhaBobina("Numero :" + doc.numero + " Vendedor:" + doc.vendedor);
    if (!doc.consumidorCpf.isEmpty()) {
        l << LinhaBobina(sep);
        // The cuts follow the 48 columns: "Nome:" with 43 characters fills the line, and the
        // address is printed in three pieces of 43, up to 129 characters.
        l << LinhaBobina("Nome:" + doc.consumidorNome.left(43));
        if (!doc.codigoConsumidor.isEmpty())
            l << LinhaBobina("Cod :" + doc.codigoConsumidor);
        l << LinhaBobina("CPF / CNPJ:" + doc.consumidorCpf);
        l << LinhaBobina("End:" + doc.consumidorEndereco.mid(0, 43));
        l << LinhaBobina("    " + doc.consumidorEndereco.mid(43, 43));
        l << LinhaBobina("    " + doc.consumidorEndereco.mid(86, 43));
    } else {
        l << LinhaBobina("Cliente:" + doc.cliente.trimmed());
        if (!doc.codigoConsumidor.isEmpty())
            l << LinhaBobina("Codigo :" + doc.codigoConsumidor);
    }
    l << LinhaBobina(sep);
    l << LinhaBobina("Qtde| Cod |     Descricao      |Uni " + ctx.moeda + " |Valor " + ctx.moeda);
    l << LinhaBobina(sep);
    // The cells take 4, 5, 20, 7 and 8 columns, 48 with the four bars. The 7 holds as long as
    // PrecoUnitarioBobina7 returns seven characters.
    for (const ItemNota& item : doc.itens)
        l << LinhaBobina(CampoEsquerda(item.qtdeTexto, 4) + "|" + CampoEsquerda(item.codigo, 5) + "|" +
                         CampoEsquerda(item.descricao, 20) + "|" + PrecoUnitarioBobina7(item) + "|" +
                         CampoDireita(ValorNota(item.total, 8), 8));
    l << LinhaBobina(sep);
    const QString totalVenda = ValorNota(doc.total, 9);
    if (doc.descontoTotal > 0)
        l << LinhaBobina("Desconto: " + ValorNota(doc.descontoTotal, 8) + "  Total: " + totalVenda);
    else
        l << LinhaBobina("             Total: " + totalVenda);
    PagamentosBobina7(l, doc, ctx);
    // Must follow the payments: they show the cash handed over, and this line the part given back.
    // A change of zero or less prints nothing.
    if (ctx.troco > 0)
        l << LinhaBobina("             Troco: " + ValorNota(ctx.troco, 9));
    l << "";
    // Empty entries are skipped. The line breaks are joined on after CampoImpressora, outside the
    // cleaned text, so one entry of the list takes several lines on paper; do not count list
    // entries to measure the receipt's height.
    for (const QString& fiscal : ctx.fiscais)
        if (!fiscal.isEmpty())
            l << "\n" + CampoImpressora(fiscal) + "\n";
    l << "";
    l << "       Este Cupom nao tem validade Fiscal       "
      << "" << QByteArray(w, '*') << "";
    return l;
}

// Returns plain QString lines with no control bytes and without passing them through
// CampoImpressora. Only the centred heading goes through TirarAcentos, so the other fields leave
// here as the document holds them and the receiver of the list has to cope with that.
QStringList LinhasBobinaDireta(const DocumentoNota& doc, const ContextoNota& ctx)
{
    const QString m(15, ' ');
    const QString sep = m + QString(46, '-');
    // Centred on the 46 columns past the margin, never cut.
    auto centro = [&](const QString& t) {
        // A text of 30 characters gets 8 blanks after the margin. One longer than 46 would give a
        // negative indent; the floor of 0 makes it start at the margin and run past the rule.
        return m + QString(qMax(0, (46 - int(t.size())) / 2), ' ') + TirarAcentos(t);
    };
    QStringList l{" ", " ", " "};
    l << centro(ctx.empresaNome) << centro(ctx.empresaDados) << centro(ctx.mensagemVenda);
    l << " " << m + ctx.titulo << " "
      << " ";
    if (!doc.consumidorCpf.isEmpty())
        l << sep << m + "Nome:" + doc.consumidorNome.left(40) << m + "CPF / CNPJ:" + doc.consumidorCpf;
    l << sep << m + "Data   : " + ctx.data + "       Hora     : " + ctx.hora;
    l << m + "Numero : " + doc.numero + "    Vendedor :" + doc.vendedor << sep;
    l << m + "Qtde|Codigo|     Descricao      |Und| Valor " + ctx.moeda << sep;
    // After the margin the cells take 4, 6, 20, 3 and 8 columns, 45 with the four bars, within the
    // 46-column rule. The last cell is the unit price; item totals are not printed.
    for (const ItemNota& item : doc.itens)
        l << m + CampoEsquerda(item.qtdeTexto, 4) + "|" + CampoEsquerda(item.codigo, 6) + "|" +
                 CampoEsquerda(item.descricao, 20) + "|" + CampoEsquerda(item.unidade, 3) + "|" +
                 PrecoUnitarioDireita(item, 8, 8);
    l << sep;
    if (doc.descontoTotal > 0)
        l << m + "Total: " + ValorNota(doc.total + doc.descontoTotal, 8) +
                 "  Desconto: " + ValorNota(doc.descontoTotal, 8) +
                 "  Total a Pagar: " + ValorNota(doc.total, 8);
    else
        l << QString(42, ' ') + "Total a Pagar: " + ValorNota(doc.total, 8);
    // The delivery block is printed for any document, between the total and the payments, and an
    // empty field leaves its bare label.
    l << m + "Cli:" + doc.cliente << m + "End:" + doc.clienteEndereco + " " + doc.clienteNumero;
    l << m + "Ref:" + doc.clienteReferencia
      << m + "Bai:" + doc.clienteBairro + "   Tel:" + doc.clienteFoneResidencial;
    l << m + "Cid:" + doc.clienteCidade + "   UF:" + doc.clienteUf << m + "CEP:" + doc.clienteCep << "";
    // The same rule as PagamentosCheckout, written out because that helper appends bytes and this
    // list holds QString. A change to how the record's amounts print has to be made in both
    // places.
    if (Arredondar2(doc.pagamentos[0]) > 0.001)
        l << m + "Em Dinheiro  " + ctx.moeda + ":" + ValorNota(doc.pagamentos[0], 8);
    for (int i = 1; i < 4; ++i)
        if (Arredondar2(doc.pagamentos[i]) > 0.001)
            l << m + "Em " + doc.formas[i] + " " + ctx.moeda + ": " + ValorNota(doc.pagamentos[i], 8);
    l << ""
      << "                    Este Cupom nao tem validade Fiscal"
      << "" << m + QString(46, '*');
    for (int i = 0; i < 11; ++i)
        l << "";
    return l;
}

// Sets the receipt on 35 columns and, like LinhasBobinaDireta, returns QString lines without
// control bytes. The `ctx.fiscais` texts are added without CampoImpressora here, unlike in the
// 48-column layout.
QStringList LinhasBobinaCartao(const DocumentoNota& doc, const ContextoNota& ctx)
{
    const int w = 35;
    const QString sep(w, '-');
    QStringList l{" ", " ", " "};
    l << CentralizarNota(ctx.empresaNome, w) << CentralizarNota(ctx.empresaDados, w)
      << CentralizarNota(ctx.mensagemVenda, w);
    l << " " << CentralizarNota(ctx.titulo, w) << " " << sep;
    l << "Data : " + ctx.data + " Hora : " + ctx.hora << "Numero :" + doc.numero
      << "Vendedor:" + TirarAcentos(doc.vendedor.left(30));
    if (!doc.consumidorCpf.isEmpty()) {
        l << sep << "Nome:" + doc.consumidorNome.left(35) << "CPF / CNPJ:" + doc.consumidorCpf;
        l << "End:" + doc.consumidorEndereco.mid(0, 35) << "    " + doc.consumidorEndereco.mid(35, 35)
          << "    " + doc.consumidorEndereco.mid(70, 35);
    } else {
        l << "Cliente:" + TirarAcentos(doc.cliente.trimmed());
    }
    l << sep << "qt|   Descricao  |Valor|SubTot" << sep;
    // The cells take 4, 13, 5 and 6 columns with single spaces between them, 31 in all.
    for (const ItemNota& item : doc.itens)
        l << CampoEsquerda(item.qtdeTexto, 4) + " " + CampoEsquerda(item.descricao, 13) + " " +
                 PrecoUnitarioDireita(item, 5, 5) + " " + CampoDireita(ValorNota(item.total, 6), 6);
    l << sep;
    const QString totalVenda = ValorNota(doc.total, 9);
    l << (doc.descontoTotal > 0 ? "Desconto: " + ValorNota(doc.descontoTotal, 8) + "  Total: " + totalVenda
                                : "       Total: " + totalVenda);
    // PagamentosBobina7 writes bytes, so its lines are collected in a list of their own and turned
    // back into text. `fromLatin1` maps each byte to one character, which keeps the column
    // positions. The 7-blank indent lines the payments up with the undiscounted total and the
    // change.
    QList<QByteArray> pagamentos;
    PagamentosBobina7(pagamentos, doc, ctx, QString(7, ' '));
    for (const QByteArray& p : pagamentos)
        l << QString::fromLatin1(p);
    if (ctx.troco > 0)
        l << "       Troco: " + ValorNota(ctx.troco, 9);
    l << "";
    for (const QString& fiscal : ctx.fiscais)
        if (!fiscal.isEmpty())
            l << "\n" + fiscal + "\n";
    l << ""
      << " Cupom nao tem validade Fiscal"
      << "" << QString(w, '*');
    for (int i = 0; i < 7; ++i)
        l << "";
    return l;
}

// Tells how many copies to print: two when the form in slot 1 occurs in `formasComprovante`,
// otherwise one. The match is a case-sensitive substring search, so "PRAZO" is found in
// "CARTAO,PRAZO". The test for an empty form is needed because `contains` is true for an empty
// text, which would give two copies to a sale without a second form.
int ViasPerfilMI(const DocumentoNota& doc, const QString& formasComprovante)
{
    return !doc.formas[1].isEmpty() && formasComprovante.contains(doc.formas[1]) ? 2 : 1;
}

// Prints 48 columns with two lines per item, the description above and the figures below.
// `omitirTrocas` drops exchange items from the listing only: the totals come from the document and
// do not change. `formasComprovante` is the same list that ViasPerfilMI takes, and here it decides
// the final paper feed.
QList<QByteArray> LinhasPerfilMI(const DocumentoNota& doc, const ContextoNota& ctx,
                                 const QString& formasComprovante, bool omitirTrocas)
{
    const int w = 48;
    const QString sep(w, '-');
    QList<QByteArray> l{" ", " ", " "};
    l << LinhaBobina(CentralizarNota(ctx.empresaNome, w), "\x0f");
    l << LinhaBobina(CentralizarNota(ctx.empresaDados, w))
      << LinhaBobina(CentralizarNota(ctx.mensagemVenda, w));
    // The title is centred by its whole length and printed up to the width.
    l << " "
      << LinhaBobina(QString(qMax(0, (w - int(ctx.titulo.size())) / 2), ' ') +
                     TirarAcentos(ctx.titulo).left(w));
    l << " " << LinhaBobina(sep);
    l << LinhaBobina("Data    :" + ctx.data + "  Hora : " + ctx.hora);
    // The 9-character label and 39 characters of the seller's name fill the 48 columns.
    l << LinhaBobina("Vendedor:" + TirarAcentos(doc.vendedor.trimmed()).left(39))
      << LinhaBobina("Numero  :" + doc.numero);
    if (!doc.consumidorCpf.isEmpty()) {
        l << LinhaBobina(sep) << LinhaBobina("Nome:" + doc.consumidorNome.left(43));
        l << LinhaBobina("CPF / CNPJ:" + doc.consumidorCpf);
        l << LinhaBobina("End:" + doc.consumidorEndereco.mid(0, 43))
          << LinhaBobina("    " + doc.consumidorEndereco.mid(43, 43))
          << LinhaBobina("    " + doc.consumidorEndereco.mid(86, 43));
    } else {
        l << LinhaBobina("Cliente:" + doc.consumidorNome);
    }
    l << LinhaBobina("Cliente:" + doc.consumidorNome.trimmed());
    l << LinhaBobina(sep)
      << LinhaBobina("ITEM    CODIGO     P.UNIT     DESCRI.  " + ctx.moeda + "      TOTAL")
      << LinhaBobina(sep);
    for (const ItemNota& item : doc.itens) {
        // An exchange is recognised by the mark "[Troca]" inside the detailed text, with exactly
        // this case.
        const bool troca = item.detalhada.contains("[Troca]");
        if (troca && omitirTrocas)
            continue;
        // Both kinds of item stop at 52 characters: the prefix takes 8 and leaves 44 for the
        // description. `leftJustified` pads a short exchange line to 40 and does not cut a longer
        // one.
        l << LinhaBobina(troca ? ("[TROCA] " + item.descricao.left(44)).leftJustified(40, ' ')
                               : item.descricao.left(52));
        // The price is not padded, so the total has no fixed column: it starts 18 blanks after the
        // price, wherever that ends. An item without a computable price leaves the text empty and
        // its total moves left.
        double preco = 0;
        const QString unitario =
            PrecoUnitarioNota(item.total, item.qtde, preco) ? ValorNota(preco, 8) : QString();
        l << LinhaBobina(CampoEsquerda(item.qtdeTexto, 5) + " " + CampoEsquerda(item.codigo, 10) + " " +
                         CampoEsquerda(item.unidade, 3) + " " + unitario + QString(18, ' ') +
                         ValorNota(item.total, 8));
    }
    TotaisPerfil(l, doc, sep, "   Desconto: ");
    if (ctx.dadosCliente)
        DadosClienteRolo(l, doc, 39);
    // Receivables replace the record's amounts, as in PagamentosBobina7, but the expected value is
    // printed as it is, with no change added to cash. A settled one shows only its form, an open
    // one its due date first.
    if (!doc.recebimentos.isEmpty()) {
        for (const PagamentoNota& p : doc.recebimentos)
            l << LinhaBobina((p.quitado ? " Em " : " Venc:" + p.vencimento + "  Em ") + p.forma + " " +
                             ctx.moeda + ":" + ValorNota(p.valorPrevisto, 8));
    } else {
        PagamentosCheckout(l, doc, ctx, "  Em Dinheiro  ", "  Em ");
    }
    l << ""
      << "      Este Cupom nao tem validade Fiscal"
      << "" << QByteArray(w, '*');
    // Unlike ViasPerfilMI, which looks at slot 1 alone, this looks for a listed form in slots 1 to
    // 3. Empty forms are left out because `contains` would accept them.
    bool listada = false;
    for (int i = 1; i < 4; ++i)
        listada = listada || (!doc.formas[i].isEmpty() && formasComprovante.contains(doc.formas[i]));
    // The ten feed lines are added only when no listed form was used; otherwise the text ends at
    // the row of asterisks. With an empty `formasComprovante` no form can be listed, so the feed
    // is printed.
    if (formasComprovante.isEmpty() || !listada)
        l << QList<QByteArray>(10, "");
    return l;
}

// The 79-column counterpart of LinhasPerfilMI: one line per item, the same exchange mark and the
// same choice between receivables and the record's amounts. It always ends with five blank lines
// and has no registry block.
QList<QByteArray> LinhasPerfilCI(const DocumentoNota& doc, const ContextoNota& ctx, bool omitirTrocas)
{
    const int w = 79;
    const QString sep(w, '-');
    QList<QByteArray> l{" ", " ", " "};
    // The shop's name is centred as if it had at most 45 characters, and printed whole.
    const QString nome = ctx.empresaNome.left(45);
    l << LinhaBobina(QString((w - int(nome.size())) / 2, ' ') + TirarAcentos(ctx.empresaNome.left(w)),
                     "\x0f");
    l << LinhaBobina(CentralizarNota(ctx.empresaDados, w))
      << LinhaBobina(CentralizarNota(ctx.mensagemVenda, w));
    const QString titulo = ctx.titulo.left(w);
    l << " " << LinhaBobina(QString((w - int(titulo.size())) / 2, ' ') + TirarAcentos(titulo).left(45))
      << " ";
    l << LinhaBobina(sep) << LinhaBobina("Numero :" + doc.numero + " Vendedor:" + doc.vendedor);
    if (!doc.consumidorCpf.isEmpty()) {
        l << LinhaBobina(sep) << LinhaBobina("Nome:" + doc.consumidorNome.left(73));
        l << LinhaBobina("CPF / CNPJ:" + doc.consumidorCpf);
        // Three pieces of 73 characters, so up to 219 of the address are printed; a short address
        // still takes the three lines.
        l << LinhaBobina("End:" + doc.consumidorEndereco.mid(0, 73))
          << LinhaBobina("    " + doc.consumidorEndereco.mid(73, 73))
          << LinhaBobina("    " + doc.consumidorEndereco.mid(146, 73));
    } else {
        l << LinhaBobina("Cliente:" + doc.consumidorNome.trimmed());
    }
    l << LinhaBobina(sep)
      << LinhaBobina("Qtde|  Codigo  |Und|                    Descricao                   | Valor " +
                     ctx.moeda)
      << LinhaBobina(sep);
    for (const ItemNota& item : doc.itens) {
        const bool troca = item.detalhada.contains("[Troca]");
        if (troca && omitirTrocas)
            continue;
        // The 8-character prefix and 40 columns of description make 48, the width of the
        // description cell below, so the mark fits without pushing the price. Keep the three
        // numbers in step.
        const QString descricao = troca ? "[TROCA] " + CampoEsquerda(item.descricao, 40) : item.descricao;
        l << LinhaBobina(CampoEsquerda(item.qtdeTexto, 4) + "|" + CampoEsquerda(item.codigo, 10) + "|" +
                         CampoEsquerda(item.unidade, 3) + "|" + CampoEsquerda(descricao, 48) + "|" +
                         PrecoUnitarioDireita(item, 8, 8));
    }
    l << LinhaBobina(sep);
    if (doc.descontoTotal > 0)
        l << LinhaBobina("Desconto: " + ValorNota(doc.descontoTotal, 8) +
                         "  Total a Pagar: " + ValorNota(doc.total, 8));
    else
        l << LinhaBobina(QString(39, ' ') + "Total a Pagar: " + CampoDireita(ValorNota(doc.total, 9), 9));
    // Only settled receivables and the record's amounts use this indent; open receivables begin
    // with the due date near the left edge.
    const QString recuo(13, ' ');
    if (!doc.recebimentos.isEmpty()) {
        for (const PagamentoNota& p : doc.recebimentos)
            l << LinhaBobina((p.quitado ? recuo + "Em " : " Venc:" + p.vencimento + "  Em ") + p.forma + " " +
                             ctx.moeda + ":" + ValorNota(p.valorPrevisto, 8));
    } else {
        PagamentosCheckout(l, doc, ctx, recuo + "Em Dinheiro  ", recuo + "Em ");
    }
    l << ""
      << "                    Este Cupom nao tem validade Fiscal"
      << "";
    l << LinhaBobina(QString(15, ' ') + QString(45, '*')) << QList<QByteArray>(5, "");
    return l;
}

// Lays the item table on 79 columns from the left edge, while its closing, shared with
// LinhasBobinaMargem, starts after 15 blanks. A change to FechamentoMargem therefore shows on both
// rolls.
QList<QByteArray> LinhasBobina16(const DocumentoNota& doc, const ContextoNota& ctx)
{
    const QString m(15, ' ');
    const QString sep(79, '-');
    // Centred on 80 and never cut.
    auto centro = [](const QString& t) {
        // An over-long text gets an indent of 0 instead of a negative one and is printed whole.
        return QString(qMax(0, (80 - int(t.size())) / 2), ' ') + TirarAcentos(t);
    };
    QList<QByteArray> l{" ", " ", " "};
    l << LinhaBobina(centro(ctx.empresaNome), "\x0f") << LinhaBobina(centro(ctx.empresaDados))
      << LinhaBobina(centro(ctx.mensagemVenda));
    l << " " << LinhaBobina(centro(ctx.titulo)) << " " << LinhaBobina(sep);
    l << LinhaBobina(" Data   : " + ctx.data + "       Hora     : " + ctx.hora);
    l << LinhaBobina(" Numero : " + doc.numero + "    Vendedor :" + doc.vendedor);
    if (!doc.consumidorCpf.isEmpty()) {
        l << LinhaBobina(" Cliente:" + doc.consumidorNome)
          << LinhaBobina(" Cpf / Cnpj :" + doc.consumidorCpf);
        l << LinhaBobina(" End:" + doc.consumidorEndereco.mid(0, 75))
          << LinhaBobina("     " + doc.consumidorEndereco.mid(75, 75));
    } else {
        l << LinhaBobina(" Cliente:" + doc.consumidorNome);
    }
    l << LinhaBobina(sep)
      << LinhaBobina(" Qtde | Codigo |               Descricao                |Und| " + ctx.moeda +
                     " Unit | " + ctx.moeda + " Total ")
      << LinhaBobina(sep);
    // The cells take 6, 8, 40, 3, 9 and 8 columns, 79 with the five bars, the same as the rule.
    // The quantity is formatted from the number `item.qtde`, not taken from `qtdeTexto` as in the
    // other rolls.
    for (const ItemNota& item : doc.itens)
        l << LinhaBobina(CampoDireita(ValorNota(item.qtde, 7), 6) + "|" + CampoEsquerda(item.codigo, 8) +
                         "|" + CampoEsquerda(item.descricao, 40) + "|" + CampoEsquerda(item.unidade, 3) +
                         "|" + PrecoUnitarioDireita(item, 9, 9) + "|" +
                         CampoDireita(ValorNota(item.total, 8), 8));
    l << LinhaBobina(sep);
    FechamentoMargem(l, doc, ctx, 5);
    return l;
}

// Builds an 80-column letter whose table is closed by bars on both sides. `observacao` is printed
// after the last rule and takes its line even when empty.
QList<QByteArray> LinhasCartaRapido(const DocumentoNota& doc, const ContextoNota& ctx,
                                    const QString& observacao)
{
    const int w = 80;
    const QString sep(w, '-');
    auto centro = [w](const QString& t) {
        return QString(qMax(0, (w - int(t.size())) / 2), ' ') + TirarAcentos(t);
    };
    // The condensed mode is switched on by the first line itself, so the heading needs no control
    // byte of its own. Removing this blank line would also remove the mode.
    QList<QByteArray> l{"\x0f ", " ", " "};
    l << LinhaBobina(centro(ctx.empresaNome)) << LinhaBobina(centro(ctx.empresaDados))
      << LinhaBobina(centro(ctx.mensagemVenda));
    l << " " << LinhaBobina(ctx.titulo) << " " << LinhaBobina(sep);
    l << LinhaBobina("| Data: " + ctx.data + " Hora:" + ctx.hora + "  Numero:" + doc.numero +
                     " Vendedor:" + doc.vendedor)
      << LinhaBobina(sep);
    l << LinhaBobina("|  Codigo   | Qtde |            Descricao              |Und|Preco " + ctx.moeda +
                     "| Total " + ctx.moeda + "  |")
      << LinhaBobina(sep);
    // The cells take 11, 6, 35, 3, 8 and 10 columns, 80 with the seven bars. `leftJustified` pads
    // the code but does not cut it, so a code longer than 11 pushes the rest of the row to the
    // right.
    for (const ItemNota& item : doc.itens)
        l << LinhaBobina("|" + item.codigo.leftJustified(11, ' ') + "|" + CampoEsquerda(item.qtdeTexto, 6) +
                         "|" + CampoEsquerda(item.descricao, 35) + "|" + CampoEsquerda(item.unidade, 3) +
                         "|" + PrecoUnitarioDireita(item, 8, 7) + "|" +
                         CampoDireita(ValorNota(item.total, 8), 10) + "|");
    l << LinhaBobina(sep);
    // The whole sentence is built first and then set to the right of the 80 columns, so both
    // versions end at the edge of the table.
    l << LinhaBobina(CampoDireita(doc.descontoTotal > 0 ? "Desconto: " + ValorNota(doc.descontoTotal, 8) +
                                                              " Total a  Pagar: " + ValorNota(doc.total, 8)
                                                        : "Total a Pagar: " + ValorNota(doc.total, 8),
                                  w));
    l << LinhaBobina("    Cliente     :" + doc.consumidorNome) << "";
    // Settled and open receivables look the same here: form and expected value, with no due date.
    if (!doc.recebimentos.isEmpty()) {
        for (const PagamentoNota& p : doc.recebimentos)
            l << LinhaBobina("  Em " + p.forma + " " + ctx.moeda + ":" + ValorNota(p.valorPrevisto, 8));
    } else {
        PagamentosCheckout(l, doc, ctx, "    Em Dinheiro  ", "    Em ");
    }
    l << "" << LinhaBobina(sep) << LinhaBobina(observacao) << QList<QByteArray>(5, "");
    return l;
}

// Builds the wide letter with the customer's registry block at the top. Its payments come from
// `doc.recebimentosDocumento`, not from the `recebimentos` the rolls read, and fall back to the
// record's amounts when that list is empty. `assinatura` adds the signature lines at the end.
QList<QByteArray> LinhasCartaRapidoComprimida(const DocumentoNota& doc, const ContextoNota& ctx,
                                              bool assinatura)
{
    const int w = 135;
    const QString sep(w, '-');
    // Repeated on the heading and registry lines. Item rows, totals and payments go out without it
    // and depend on the condensed mode still being on.
    const QByteArray si = "\x0f";
    auto centro = [w](const QString& t) {
        return QString(qMax(0, (w - int(t.size())) / 2), ' ') + TirarAcentos(t);
    };
    const QString cliente = TirarAcentos(doc.consumidorNome.trimmed());
    QList<QByteArray> l{si + " ", " ", " "};
    l << LinhaBobina(centro(ctx.empresaNome), si) << LinhaBobina(centro(ctx.empresaDados), si)
      << LinhaBobina(centro(ctx.mensagemVenda), si);
    l << " " << LinhaBobina(centro(ctx.titulo + " - " + ctx.data), si) << " " << LinhaBobina(sep, si);
    l << LinhaBobina("Numero     :" + doc.numero, si) << LinhaBobina("Cliente    :" + cliente.left(43), si)
      << LinhaBobina("Endereco   :" + doc.clienteEndereco.left(43) + " " + doc.clienteNumero, si)
      << LinhaBobina("Complemeto :" + doc.clienteReferencia.left(43), si)
      << LinhaBobina("Bairro     :" + doc.clienteBairro.left(43), si)
      << LinhaBobina("Cidade     :" + doc.clienteCidade + "   UF.:" + doc.clienteEstado, si)
      << LinhaBobina("Telefones  :" + doc.clienteFoneResidencial + " / " + doc.clienteFoneComercial, si)
      << LinhaBobina("Contato    :" + doc.clienteApelido + "      Vendedor:" + doc.vendedor, si);
    l << LinhaBobina(sep, si)
      << LinhaBobina(
             "                  Descricao do Produto                  |  UND  |   IPI   | Referencia  | "
             "Quantidade | Valor Unitario |   Valor Total  ",
             si)
      << LinhaBobina(sep, si);
    // The cells and the blanks around them add up to the 135 columns of the rule: 56 for the
    // description, 3 for the unit, 3 for the tax, 13 for the code, 12 for the quantity and 16 for
    // each of the two amounts. The code is padded but not cut, so one longer than 13 shifts the
    // amounts.
    for (const ItemNota& item : doc.itens)
        l << LinhaBobina(
            CampoEsquerda(item.descricao, 56) + "|  " + CampoEsquerda(item.unidade, 3) + "  |   " +
            CampoEsquerda(TextoGeral(item.ipi), 3) + "   |" + item.codigo.leftJustified(13, ' ') + "|" +
            CampoDireita(TextoFixo(item.qtde, 3, 9), 12) + "|" + PrecoUnitarioDireita(item, 16, 9) + "|" +
            CampoDireita(ValorNota(item.total, 10), 16));
    l << LinhaBobina(sep);
    if (doc.descontoTotal > 0)
        l << LinhaBobina(QString(65, ' ') + "  Desconto: " + ValorNota(doc.descontoTotal, 8) +
                         " Total a  Pagar: " + ValorNota(doc.total, 8));
    else
        l << LinhaBobina(QString(75, ' ') + "Total a Pagar: " + ValorNota(doc.total, 8));
    l << "";
    if (!doc.recebimentosDocumento.isEmpty()) {
        for (const PagamentoNota& p : doc.recebimentosDocumento) {
            QString linha = "Pag Doc:" + p.documento + "  Venc:" + p.vencimento + "  " + ctx.moeda + ":" +
                            ValorNota(p.valorPrevisto, 9) + "  " + p.forma;
            // A settled entry keeps its expected value in the first half of the line and adds the
            // payment date and the amount really paid, so the two can differ on paper.
            if (p.quitado)
                linha += "  Pago:" + p.dataPagamento + "  " + ctx.moeda + ":" + ValorNota(p.valorReal, 9);
            l << LinhaBobina(linha);
        }
    } else {
        PagamentosCheckout(l, doc, ctx, "    Em Dinheiro  ", "    Em ");
    }
    l << "" << LinhaBobina(sep) << QList<QByteArray>(5, "");
    // The 15 blanks equal the length of "Assinatura    :", which puts the underscores right above
    // the printed name. Their number is the length of the stored name, so a document without a
    // name gets no line to sign on.
    if (assinatura)
        l << LinhaBobina(QString(15, ' ') + QString(doc.consumidorNome.size(), '_'), si)
          << LinhaBobina("Assinatura    :" + cliente, si);
    l << QList<QByteArray>(3, "");
    return l;
}

// Builds the 65-column text that shows where an item is stocked, with two lines per item. It reads
// the customer from the registry fields and prints them only as far as they are filled in, so the
// heading's height varies with the customer.
QList<QByteArray> LinhasBobina10cm(const DocumentoNota& doc, const ContextoNota& ctx)
{
    const int w = 65;
    const QString sep(w, '-');
    const QByteArray si = "\x0f";
    QList<QByteArray> l{" ", " ", " "};
    l << LinhaBobina(CentralizarNota(ctx.empresaNome, w), si)
      << LinhaBobina(CentralizarNota(ctx.empresaDados, w), si)
      << LinhaBobina(CentralizarNota(ctx.mensagemVenda, w), si);
    l << " " << LinhaBobina(CentralizarNota(ctx.titulo, w), si) << " " << LinhaBobina(sep);
    // The date comes from the first item. The test is needed because `first()` must not be called
    // on an empty list; a document without items prints no date there.
    const QString dataItem = doc.itens.isEmpty() ? QString() : doc.itens.first().data;
    l << LinhaBobina("Numero  :" + doc.numero + " Data:" + dataItem + " " + ctx.dataHora)
      << LinhaBobina("Cliente:" + doc.cliente.trimmed()) << LinhaBobina("Vendedor:" + doc.vendedor);
    if (doc.clienteEncontrado) {
        // The legal name is printed only when it differs from the trade name, both compared after
        // TirarAcentos, so the same name is not shown as if it were a second one.
        if (TirarAcentos(doc.clienteNome) != TirarAcentos(doc.clienteFantasia))
            l << LinhaBobina("Razao Social:" + doc.clienteNome);
        // A CPF counts as present only when its digits form a number other than zero.
        // "000.000.000-00" yields 0 and falls to the other branch, where the CNPJ and the
        // registration are printed if filled in.
        const QString digitosCpf = SomenteNumeros(doc.clienteCpf);
        if (!digitosCpf.isEmpty() && digitosCpf.toULongLong() != 0) {
            l << LinhaBobina("CPF:" + doc.clienteCpf.trimmed());
        } else {
            if (!doc.clienteCgc.trimmed().isEmpty())
                l << LinhaBobina("CNPJ:" + doc.clienteCgc.trimmed());
            if (!doc.clienteInscricao.trimmed().isEmpty())
                l << LinhaBobina("INSC:" + doc.clienteInscricao.trimmed());
        }
        if (!doc.clienteFoneResidencial.trimmed().isEmpty())
            l << LinhaBobina("Telefone Residencial:" + doc.clienteFoneResidencial.trimmed());
        if (!doc.clienteFoneComercial.trimmed().isEmpty())
            l << LinhaBobina("Telefone Comercial:" + doc.clienteFoneComercial.trimmed());
        if (!doc.clienteEndereco.trimmed().isEmpty())
            l << LinhaBobina("Endereco:" + doc.clienteEndereco.trimmed() + " " + doc.clienteNumero);
        if (!doc.clienteBairro.trimmed().isEmpty())
            l << LinhaBobina("Bairro:" + doc.clienteBairro.trimmed() + "  CEP:" + doc.clienteCep);
        // One filled field is enough for this line, so the reference or the city can appear with
        // the other left blank.
        if (!doc.clienteReferencia.trimmed().isEmpty() || !doc.clienteCidade.trimmed().isEmpty())
            l << LinhaBobina("Referencia:" + doc.clienteReferencia.trimmed() + "  - " + doc.clienteCidade);
    }
    l << LinhaBobina(sep)
      << LinhaBobina("Codigo|Codigo Fabrica|  Localizacao   | Qtde |" + ctx.moeda + " Unit| " + ctx.moeda +
                     " Total  ")
      << LinhaBobina(sep);
    // The price is the item's own `precoVenda`, not the total divided by the quantity as in most
    // of the rolls, so a discount in the total does not show in it. The second line gives the unit
    // and up to 60 characters of description.
    for (const ItemNota& item : doc.itens)
        l << LinhaBobina(CampoEsquerda(item.codigo, 6) + "|" + CampoEsquerda(item.codigoFornecedor, 14) +
                         "|" + CampoEsquerda(item.localizacao, 17) + "|" + CampoEsquerda(item.qtdeTexto, 6) +
                         "|" + CampoDireita(ValorNota(item.precoVenda, 7), 7) + "|" +
                         CampoDireita(ValorNota(item.total, 11), 11))
          << LinhaBobina("(" + item.unidade + ")" + item.descricao.left(60));
    // Counts item rows, not units: two rows of five pieces each print 2.
    l << LinhaBobina(sep)
      << LinhaBobina(QString(44, ' ') + "Qtde Itens: " + QString::number(doc.itens.size()));
    if (doc.descontoTotal > 0)
        l << LinhaBobina("    Desconto: " + ValorNota(doc.descontoTotal, 8) +
                         "     Total a Pagar: " + ValorNota(doc.total, 8));
    else
        l << LinhaBobina(QString(33, ' ') + "Total a Pagar: " + CampoDireita(ValorNota(doc.total, 9), 9));
    // Without receivables the payment section is left out altogether; the record's amounts are not
    // used as a fallback. The value shown is `valorOriginal`, where the other layouts print
    // `valorPrevisto`.
    if (!doc.recebimentos.isEmpty()) {
        l << "--------------------------- Pagamentos --------------------------";
        for (const PagamentoNota& p : doc.recebimentos)
            l << LinhaBobina((p.quitado ? "    Pago em " : " Vencimento:" + p.vencimento + "  Em ") +
                             p.forma + " " + ctx.moeda + ":" + ValorNota(p.valorOriginal, 8));
        l << LinhaBobina(sep);
    }
    l << ""
      << ""
      << "                Este Cupom nao tem validade Fiscal"
      << "                ----------------------------------" << QList<QByteArray>(3, "") << LinhaBobina(sep);
    // The maker's line: 65 columns, the name centred between the arrows.
    const QString marca = " Zefra - Gestao Empresarial ";
    // The arrows take 5 and 4 columns, which leaves 56 of the 65. `marca` has 28 characters, so
    // `folga` is 28 and each side gets 14 dashes. Taking the right side as `folga - folga / 2`
    // keeps the total at 65 for an odd remainder: 27 would give 13 and 14.
    const int folga = 56 - int(marca.size());
    l << ("---->" + QString(folga / 2, '-') + marca + QString(folga - folga / 2, '-') + "<---").toLatin1();
    l << QList<QByteArray>(14, "");
    return l;
}

// Prints 40 columns without a control byte, so the pitch is whatever the printer is set to.
// Payments come only from the record's amounts; receivables are not listed.
QList<QByteArray> LinhasPerfilTermica(const DocumentoNota& doc, const ContextoNota& ctx, bool omitirTrocas)
{
    const int w = 40;
    const QString sep(w, '-');
    QList<QByteArray> l{" ", " ", " "};
    l << LinhaBobina(CentralizarNota(ctx.empresaNome, w)) << LinhaBobina(CentralizarNota(ctx.empresaDados, w))
      << LinhaBobina(CentralizarNota(ctx.mensagemVenda, w));
    // The title is centred by its whole length and printed up to the width.
    l << " "
      << LinhaBobina(QString(qMax(0, (w - int(ctx.titulo.size())) / 2), ' ') +
                     TirarAcentos(ctx.titulo).left(w))
      << " " << LinhaBobina(sep);
    // The cuts follow the 40 columns: 9 for the seller's label leave 31, and 8 for the customer's
    // leave 32.
    l << LinhaBobina("Dt:" + ctx.data + " Hora:" + ctx.hora)
      << LinhaBobina("Vendedor:" + doc.vendedor.left(31))
      << LinhaBobina("Numero:" + doc.numero + " Vend:" + doc.vendedor.left(17))
      << LinhaBobina("Cliente:" + doc.consumidorNome.left(32));
    l << LinhaBobina(sep) << "ITEM    CODIGO    P.UNIT   DESCRI. TOTAL" << LinhaBobina(sep);
    for (const ItemNota& item : doc.itens) {
        if (omitirTrocas && item.codigo.contains("[Troca]"))
            continue;
        // The unit price is the list price less the item's discount, worked out by
        // PrecoLiquidoNota, so there is no blank-price case here. It is not padded, and the total
        // follows six blanks after it. The detailed text goes on its own line, cut to 40.
        l << LinhaBobina(CampoEsquerda(item.qtdeTexto, 5) + " " + CampoEsquerda(item.codigo, 10) + " " +
                         CampoEsquerda(item.unidade, 3) + " " +
                         ValorNota(PrecoLiquidoNota(item.precoVenda, item.vlDesconto, item.qtde), 8) +
                         QString(6, ' ') + ValorNota(item.total, 8))
          << LinhaBobina(TirarAcentos(item.detalhada).left(w));
    }
    TotaisPerfil(l, doc, sep, " Desconto: ");
    // Optional, and placed between the totals and the payments as in LinhasPerfilMI; 31 is the 40
    // columns less the 9-character labels.
    if (ctx.dadosCliente)
        DadosClienteRolo(l, doc, 31);
    PagamentosCheckout(l, doc, ctx, "  Em Dinheiro  ", "  Em ");
    l << ""
      << "  Este Cupom nao tem validade Fiscal"
      << "" << QByteArray(w, '*') << QList<QByteArray>(11, "");
    return l;
}
