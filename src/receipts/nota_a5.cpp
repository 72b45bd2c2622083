/*
 * Builds and lays out the half-sheet A5 note in two stages that meet in a `NotaCaixaA4` value. The
 * sale, counter and quote builders each start from `MontarA5`, which reads the header, customer
 * and items from the network database, then add their own totals, memo lines and band heights.
 * `RelatorioNotaA5` runs no query: it turns the filled value into a header, a detail and a footer
 * band. The heights set by the builders decide where the memo falls in the footer, so a change to
 * a builder's line count or extra space also moves the printed layout.
 */
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"
#include "receipts/documento_nota.h"
#include "receipts/folha_nota.h"
#include "receipts/nota_a4.h"
#include "receipts/texto_nota.h"

#include <QRegularExpression>

namespace {

using namespace report;

// Field text that goes straight onto the paper is read through here, so that `SemControles` has
// been applied to it. Amounts skip this step and go from `TextoCampo` to `TextoParaValor`.
QString TextoA5(Dataset& d, const QString& campo)
{
    return SemControles(TextoCampo(d, campo));
}

// Gives every statement its own `Dataset` on the network connection, owned by the caller. That
// lets `MontarA5` hold the header, customer and item statements open side by side; each one ends
// with its pointer.
std::unique_ptr<Dataset> AbrirA5(const QString& sql)
{
    auto d = std::make_unique<Dataset>(&QvDbGlobal().Rede);
    AbrirSql(*d, &QvDbGlobal().Rede, sql);
    return d;
}

// The statement has to name its single result column `soma`, because the value is read by that
// name. This holds for a plain column as well as for a `sum()`, as in the quote's `descontototal
// soma`.
double SomaA5(const QString& sql)
{
    auto d = AbrirA5(sql);
    return TextoParaValor(TextoCampo(*d, "soma"));
}

// The heading, customer and items the A5 notes share; `campoDescricao` is the text column.
// `cnpjComValor`: the counter's note takes the CNPJ only when its digits are a number above zero
// (a CNPJ kept as zeros is none, and the CPF is printed instead); the others take any digits.
NotaCaixaA4 MontarA5(const QString& tabCab, const QString& tabItens, const QString& empresa,
                     const QString& numero, const QString& titulo, const QString& campoDescricao,
                     const QDateTime& momento, bool cnpjComValor = false)
{
    NotaCaixaA4 n;
    // Header and item tables are both filtered by this one clause, so each needs the columns
    // `empresa` and `numero`.
    const QString chave = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    auto cab = AbrirA5("select * from " + tabCab + chave);
    // The customer is found by the name stored in the header, matched against `fantasia`, so the
    // header has to be open first.
    auto cli = AbrirA5("select * from cliente where fantasia=" + ColocarAspas(TextoCampo(*cab, "cliente")));
    auto it =
        AbrirA5("select * from " + tabItens + chave + " order by " + OrdemItensNota(tabItens) + ",recno");
    PreencherCabecalhoNotaA4(n, empresa, *cab, *cli, momento);
    n.QrTipoNota = titulo;
    // The printed number comes from the header row, not from the `numero` argument, so a document
    // that is not found does not show the number that was asked for.
    n.QrNumero = TextoA5(*cab, "numero");
    const QString cgc = TextoA5(*cli, "cgc");
    const QString digitos = SomenteNumeros(cgc).trimmed();
    // With a `cgc` of 00.000.000/0000-00 the digits are fourteen zeros: the counter's note finds
    // no digit from 1 to 9 and prints the `cpf`, while the other notes see a non-empty text and
    // print the zeros.
    const bool temCnpj = cnpjComValor ? digitos.contains(QRegularExpression("[1-9]")) : !digitos.isEmpty();
    // Assigned after `PreencherCabecalhoNotaA4`, so this choice is the one that stands in the note
    // whatever that call put there.
    n.CpfCnpj = temCnpj ? cgc : TextoA5(*cli, "cpf");
    n.itens = ItensNotaA4(*it, campoDescricao);
    return n;
}

} // namespace

NotaCaixaA4 MontarNotaA5Venda(const QString& tabelaCabecalho, const QString& tabelaItens,
                              const QString& empresa, const QString& numero, const QString& titulo,
                              const QDateTime& momento)
{
    const QString tabCab = tabelaCabecalho.toLower(), tabItens = tabelaItens.toLower();
    // Table names are joined into the SQL as bare text, unlike the values, which pass through
    // `ColocarAspas`. Both are therefore checked, already in lower case, before the first
    // statement is built; if either fails, the caller gets a default note with no title, number or
    // items.
    if (!TabelaNotaValida(tabCab) || !TabelaNotaValida(tabItens))
        return {};
    // Runs before the rest because it creates the note, including the `moeda` that the receivable
    // lines below print.
    NotaCaixaA4 n = MontarA5(tabCab, tabItens, empresa, numero, titulo, "detalhada", momento);
    Connection* local = &QvDbGlobal().Local;
    Dataset cfg(local);
    // The consumer's data is in the local database, in a table whose name ends in this machine's
    // code, so each checkout reads its own row.
    AbrirSql(cfg, local, "select cpf,cliente,endereco from cfbalcao" + CodigoMaquina + " limit 1");
    // Only the `cpf` decides. A name or address without it leaves `QrCpf` empty, and the sheet
    // then prints the customer rows.
    if (!TextoA5(cfg, "cpf").trimmed().isEmpty())
        n.QrCpf = QStringList{"Nome:" + TextoA5(cfg, "cliente"), "Cpf / Cnpj:" + TextoA5(cfg, "cpf"),
                              "Endereço:" + TextoA5(cfg, "endereco")};
    // The receivables of the document, each with what was paid.
    auto rec = AbrirA5(
        "select documento,datavencimento,valororiginal,formapagamento,numerodocumento,valorreal,"
        "datapagamento from recpag where documento like " +
        ColocarAspas(numero + "%") + " and empresa=" + ColocarAspas(empresa) + " order by documento,recno");
    // When the statement is not active the memo stays empty, and the heights below are still set:
    // 40 for the memo and 150 for the footer.
    if (rec->active())
        for (rec->first(); !rec->eof(); rec->next()) {
            const QString valor =
                n.moeda + ":" + ValorNota(TextoParaValor(TextoCampo(*rec, "valororiginal")), 9);
            QString linha = "Pag Doc:" + TextoA5(*rec, "documento") +
                            "  Venc:" + TextoA5(*rec, "datavencimento") + "  " + valor + "  " +
                            TextoA5(*rec, "formapagamento") + "  Doc.:" + TextoA5(*rec, "numerodocumento");
            if (TextoParaValor(TextoCampo(*rec, "valorreal")) > 0)
                linha += "  Pago:" + TextoA5(*rec, "datapagamento") + "  " + valor;
            n.QrMemo1 << linha;
        }
    // Twenty units per memo line plus two spare lines: three receivables give 20 * 5 = 100, and
    // the footer becomes 210. The extra 110 holds the signature and totals printed above the memo.
    n.alturaMemo = 20.0 * (n.QrMemo1.size() + 2);
    n.alturaRodape = n.alturaMemo + 110;
    // `coalesce` keeps items whose `tipo` is null; a bare `tipo<>'D'` would be null for them and
    // drop their discounts from the sum.
    const double descontosItens = SomaA5("select sum(vldesconto) soma from " + tabItens +
                                         " where coalesce(tipo,'')<>'D' and numero=" + ColocarAspas(numero) +
                                         " and empresa=" + ColocarAspas(empresa));
    // The header statement opened in `MontarA5` ended with that call, so the totals are read again
    // here.
    auto cab = AbrirA5("select total,descontototal from " + tabCab +
                       " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero));
    const double total = TextoParaValor(TextoCampo(*cab, "total")),
                 desconto = TextoParaValor(TextoCampo(*cab, "descontototal"));
    // The header's `total` is taken as already net, and the gross is rebuilt from it. With a total
    // of 90, a header discount of 4 and item discounts of 6, the note shows 100, 10 and 90.
    n.Soma = ValorNota(total + desconto + descontosItens, 10);
    n.Desconto = ValorNota(desconto + descontosItens, 10);
    n.Liquido = ValorNota(total, 10);
    return n;
}

NotaCaixaA4 MontarNotaA5Balcao(const QString& empresa, const QString& numero, const QString& titulo,
                               const QStringList& memo, const QDateTime& momento)
{
    // The final `true` asks for a CNPJ with a digit above zero; only this builder passes it.
    NotaCaixaA4 n = MontarA5("transito", "ittrans", empresa, numero, titulo, "descricao", momento, true);
    n.nfVisivel = false;
    auto cab = AbrirA5("select total,desconto from transito where empresa=" + ColocarAspas(empresa) +
                       " and numero=" + ColocarAspas(numero));
    const double total = TextoParaValor(TextoCampo(*cab, "total")),
                 desconto = TextoParaValor(TextoCampo(*cab, "desconto"));
    // Only the header's discount takes part here, with no sum over the items: a total of 90 and a
    // discount of 10 print as 100, 10 and 90.
    n.Soma = ValorNota(total + desconto, 10);
    n.Desconto = ValorNota(desconto, 10);
    n.Liquido = ValorNota(total, 10);
    n.QrMemo1 = memo;
    // One spare line is kept under the caller's memo: two payment lines give 20 * 3 = 60 and a
    // footer of 140.
    n.alturaMemo = 20.0 * (n.QrMemo1.size() + 1);
    n.alturaRodape = n.alturaMemo + 80;
    return n;
}

NotaCaixaA4 MontarNotaA5Orcamento(const QString& empresa, const QString& numero, const QString& titulo,
                                  const QString& observacao, const QString& obsOrcamento,
                                  const QDateTime& momento)
{
    NotaCaixaA4 n = MontarA5("os", "osdet", empresa, numero, titulo, "descricao", momento);
    n.nfVisivel = false;
    // As in the sale, items of `tipo` 'D' stay out of the sum and those with a null `tipo` stay
    // in.
    const double descontosItens =
        SomaA5("select sum(vldesconto) soma from osdet where coalesce(tipo,'')<>'D' and numero=" +
               ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa));
    // The header discount of the quote of the checkout's current company.
    const double desconto =
        SomaA5("select descontototal soma from os where empresa=" + ColocarAspas(EmpresaPadrao) +
               " and numero=" + ColocarAspas(numero));
    auto cab = AbrirA5("select total from os where empresa=" + ColocarAspas(empresa) +
                       " and numero=" + ColocarAspas(numero));
    const double total = TextoParaValor(TextoCampo(*cab, "total"));
    n.Soma = ValorNota(total + desconto + descontosItens, 10);
    n.Desconto = ValorNota(desconto + descontosItens, 10);
    n.Liquido = ValorNota(total, 10);
    // Splitting a text without line breaks still yields one entry, so the memo has at least two
    // lines even when both observations are empty. The smallest memo is therefore 40 high and its
    // footer 120.
    n.QrMemo1 = SemControlesLinhas(observacao).split('\n') + SemControlesLinhas(obsOrcamento).split('\n');
    n.alturaMemo = 20.0 * n.QrMemo1.size();
    n.alturaRodape = n.alturaMemo + 80;
    return n;
}

report::Report RelatorioNotaA5(const NotaCaixaA4& n)
{
    Report r;
    // `cab` is still written to in the column loop, after the detail band has been added.
    // Reserving room for all three bands keeps the list from reallocating and leaving that
    // reference dangling; a fourth band needs a larger number here.
    r.bands.reserve(3);
    r.title = n.QrTipoNota.isEmpty() ? "Nota " + n.QrNumero : n.QrTipoNota + " " + n.QrNumero;
    r.page.size = QPageSize(QPageSize::A4);
    r.page.orientation = QPageLayout::Landscape;
    r.page.fixedSize = true;
    r.page.marginsMm = QMarginsF(5, 5, 5, 5);
    // The whole note is drawn within this width, which keeps it on the left half of the landscape
    // sheet. Right-hand positions are either derived from it or written out to end at it, such as
    // the page number at 460 + 56, so changing it alone does not move everything.
    const double w = 516;
    const QFont f8("DejaVu Sans", 8), negrito("DejaVu Sans", 8, QFont::Bold);
    QFont empresa("DejaVu Sans", 10, QFont::Bold);
    empresa.setItalic(true);
    const int centro = Qt::AlignHCenter | Qt::AlignVCenter, direita = Qt::AlignRight | Qt::AlignVCenter;

    Band& cab = r.addBand(BandKind::PageHeader, 191, "Cabecalho");
    LogoFolha(cab, n.Imagem, {0, 0, 91, 65});
    cab.add({.kind = ElementKind::Box, .name = "CaixaTipo", .rect = {w - 110, 0, 110, 18}});
    TextoFolha(cab, "QrTipoNota", {w - 108, 1, 106, 16}, n.QrTipoNota, negrito, centro);
    TextoFolha(cab, "EmpresaVenda", {95, 20, w - 95, 16}, n.EmpresaVenda, empresa, centro);
    TextoFolha(cab, "QrDados", {95, 36, w - 95, 13}, n.QrDados, f8, centro);
    TextoFolha(cab, "QrMensagem", {95, 49, w - 95, 13}, n.QrMensagem, f8, centro);
    TextoFolha(cab, "Numero", {0, 70, 130, 13}, "Doc.: " + n.QrNumero, negrito);
    // Without the fiscal note number its space from 130 to 230 stays blank; the date and the
    // emission keep their places.
    if (n.nfVisivel)
        TextoFolha(cab, "QrNF", {130, 70, 100, 13}, "N.F.: " + n.NF, f8);
    TextoFolha(cab, "DataVenda", {230, 70, 90, 13}, "Data: " + n.DataVenda, f8);
    TextoFolha(cab, "Emissao", {320, 70, 140, 13}, "Emissão: " + n.Emissao, f8);
    TextoFolha(cab, "Pagina", {460, 70, 56, 13}, "Página: [PAGE]", f8, direita);
    cab.add({.kind = ElementKind::Line, .name = "Linha1", .rect = {0, 86, w, 0}});
    // The consumer box and the customer rows share the same area, starting at 89 and ending above
    // the rule at 166, so only one of them may be added.
    if (!n.QrCpf.isEmpty()) {
        cab.add({.name = "QrCpf",
                 .rect = {0, 89, w, 52},
                 .text = n.QrCpf.join('\n'),
                 .font = QFont("DejaVu Sans", 9, QFont::Bold),
                 .alignment = Qt::AlignLeft | Qt::AlignTop});
    } else {
        TextoFolha(cab, "Nome", {0, 89, 330, 13}, "Nome: " + n.Nome, f8);
        TextoFolha(cab, "CpfCnpj", {330, 89, 186, 13}, "CPF/CNPJ: " + n.CpfCnpj, f8);
        TextoFolha(cab, "Endereco", {0, 103, w, 13}, "Endereço: " + n.Endereco + " - " + n.Bairro, f8);
        TextoFolha(cab, "Referencia", {0, 117, w, 13}, "Referência: " + n.Referencia, f8);
        TextoFolha(cab, "Telefones", {0, 131, w, 13},
                   "Telefones: " + n.FoneComercial + " / " + n.FoneResidencial + " - " + n.Cidade, f8);
    }
    cab.add({.kind = ElementKind::Line, .rect = {0, 166, w, 0}});
    cab.add({.kind = ElementKind::Line, .rect = {0, 189, w, 0}});

    // The columns, walked once for the titles, the rules and the detail.
    struct ColunaA5
    {
        const char* campo;
        QString titulo;
        double x, largura;
        const char* mascara;
        int alinhamento;
    };
    // The last column ends at 462 + 54 = 516, the full width, so widening one column means taking
    // the space from another. The entries' order is also the order of the values in each source
    // row.
    const ColunaA5 colunas[] = {
        {"codigo", "Código", 3, 72, "", Qt::AlignLeft | Qt::AlignTop},
        {"detalhada", "Descrição", 82, 185, "", Qt::AlignLeft | Qt::AlignTop},
        {"precovenda", "Preço " + n.moeda, 278, 56, "#,##0.00", Qt::AlignRight | Qt::AlignTop},
        {"qtde", "Qtde", 336, 28, "", Qt::AlignRight | Qt::AlignTop},
        {"desconto", "% Desc.", 366, 42, "0.00", Qt::AlignRight | Qt::AlignTop},
        {"acrescimo", "% Acrés", 410, 50, "0.00", Qt::AlignRight | Qt::AlignTop},
        {"total", "Pagar " + n.moeda, 462, 54, "#,##0.00", Qt::AlignRight | Qt::AlignTop},
    };
    QStringList nomes;
    for (const ColunaA5& c : colunas)
        nomes << c.campo;
    auto fonte = std::make_shared<TableSource>(nomes);
    // Values are matched to `nomes` by position, so they must follow the order of `colunas`.
    // Fifteen significant digits hide binary residue, so 0.1 + 0.2 is passed as 0.3, and the text
    // keeps a decimal point in every locale. The quantity has no mask in its column, so its text
    // is prepared here by `TextoGeral`.
    for (const ItemNotaA4& i : n.itens)
        fonte->addRow({i.codigo, i.detalhada, QString::number(i.precoVenda, 'g', 15), TextoGeral(i.qtde),
                       QString::number(i.desconto, 'g', 15), QString::number(i.acrescimo, 'g', 15),
                       QString::number(i.total, 'g', 15)});
    r.source = fonte;
    Band& det = r.addBand(BandKind::Detail, 16, "Detalhe");
    for (const ColunaA5& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        TextoFolha(cab, "Lb" + campo, {c.x, 169, c.largura, 18}, c.titulo, negrito, centro);
        // The vertical rule goes two units left of its column and spans 166 to 189, joining the
        // two horizontal lines of the header. The first column, at 3, has nothing to its left to
        // be parted from.
        if (c.x > 3)
            cab.add({.kind = ElementKind::Line, .rect = {c.x - 2, 166, 0, 23}});
        ReportElement e{.name = "Qr" + campo,
                        .rect = {c.x, 1, c.largura, 14},
                        .column = campo,
                        .mask = QString::fromLatin1(c.mascara),
                        .font = f8,
                        .alignment = c.alinhamento,
                        .caption = c.titulo};
        // Just the description wraps and grows with its text. The other cells are aligned to the
        // top, so they stay level with its first line.
        if (campo == "detalhada")
            e.wordWrap = e.autoHeight = true;
        det.add(std::move(e));
    }

    // A note that sets no footer height gets 162. One that does must leave at least 70 above its
    // memo, since the fixed texts below reach down to 60 + 10.
    Band& rod = r.addBand(BandKind::PageFooter, n.alturaRodape > 0 ? n.alturaRodape : 162, "Rodape");
    rod.add({.kind = ElementKind::Line, .rect = {0, 1, w, 0}});
    TextoFolha(rod, "LbVisto", {0, 8, 240, 14}, "Visto __________________________", f8);
    TextoFolha(rod, "LbData", {0, 30, 240, 14}, "Data ______/_____/_____", f8);
    TextoFolha(rod, "LbVendedor", {0, 52, 70, 14}, n.responsavel, negrito);
    TextoFolha(rod, "Vendedor", {72, 52, 180, 14}, n.vendedor, f8);
    const struct
    {
        const char* nome;
        QString rotulo, valor;
    } totais[] = {{"TotSoma", "Total  da Nota " + n.moeda + " :", n.Soma},
                  {"TotDesconto", "Outros Descontos " + n.moeda + " :", n.Desconto},
                  {"Liquido", "Total  a Pagar " + n.moeda + " :", n.Liquido}};
    // The three totals fall at 8, 24 and 40, and the last ends at 54, above the small line at 60.
    double y = 8;
    for (const auto& t : totais) {
        TextoFolha(rod, QString("Lb") + t.nome, {290, y, 140, 14}, t.rotulo, negrito);
        TextoFolha(rod, t.nome, {430, y, 86, 14}, t.valor, negrito, direita);
        y += 16;
    }
    QFont pequena("DejaVu Sans", 6);
    TextoFolha(rod, "LbFabricante", {290, 60, 226, 10}, "Zefra - gestão para farmácias", pequena, direita);
    // The memo is anchored to the bottom of the footer and is at least 20 high. A sale with three
    // receivables has 210 - 100, so it starts at 110; with no heights set it starts at 162 - 20 =
    // 142.
    const double alturaMemo = std::max(20.0, n.alturaMemo);
    rod.add({.name = "QRMemo1",
             .rect = {0, rod.height - alturaMemo, w, alturaMemo},
             .text = n.QrMemo1.join('\n'),
             .font = f8,
             .alignment = Qt::AlignLeft | Qt::AlignTop,
             .wordWrap = true});
    return r;
}
