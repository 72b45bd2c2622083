/*
 * Builds the printed text of a counter receipt as a list of byte lines. LinhasBalcao is the way
 * in: layouts up to Bobina4200TotItem are drawn by one routine from a table of descriptions, and
 * later ones go to LinhasBalcaoProprias, which has a branch for each shape. Both take the
 * document, its context and the observation, and pass printed text through CampoImpressora while
 * control bytes are joined outside it. Line order is paper order, and widths are counted in
 * characters, so columns, headings and separators have to be changed together.
 */
#include "receipts/balcao_texto.h"

#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "receipts/nota_balcao.h"
#include "receipts/texto_nota.h"

#include <vector>

namespace {

// What a column prints. Qtde takes the item's ready-made quantity text, while QtdeValor formats
// the number; Descricao and Detalhada are two different texts of the item.
enum class CampoBalcao {
    Qtde,
    QtdeValor,
    Codigo,
    CodigoFornecedor,
    Descricao,
    Detalhada,
    Unidade,
    Unitario,
    TotalMoeda
};
// How the text is fitted to its column. Unidade pads to three characters whatever the column's
// width says, and Nenhum leaves the text untouched, width unused.
enum class AjusteBalcao { Esquerda, Direita, Unidade, Nenhum };

// One column of an item line: what to print, in how many characters, and how to fit it.
struct ColunaBalcao
{
    CampoBalcao campo;
    int largura;
    AjusteBalcao ajuste;
};

// Selects the block with date, seller and customer: its margin, its labels, and whether the
// document number follows.
enum class DatasBalcao { Margem, Dezesseis, Estreita, Estreita4200 };
// Selects the wording and indentation of the totals. It also settles two later details: the margin
// of the observation and the blank line before the validity notice.
enum class TotaisBalcao { Margem, Estreita, TotalItem, Mp4200 };

// One member of the family.
struct DescricaoBalcao
{
    int largura;           // the header's centring width
    int recuo;             // blanks before the header, title, separators, items and observation
    const char* antesNome; // SI, DC2 or nothing before the company's name
    bool cortar;           // the header lines cut to the width
    // Two widths because a member may differ between them: the third one draws 42 dashes down to
    // the item heading and 79 after the items.
    int tracos, tracosFim; // separators down to the item heading, and after the items
    DatasBalcao datas;
    const char* cabecalho; // the item heading, the currency closing it
    std::vector<ColunaBalcao> colunas;
    bool linhaUnitario; // a second line with the unit price under each item
    TotaisBalcao totais;
    bool memoVenda; // the sale memo after the observation
    const char* validade;
    const char* asteriscos;
    int linhasFinais;
};

using C = CampoBalcao;
using A = AjusteBalcao;

// Returns the table row for a layout. The table and its texts are static, built on the first call
// and shared by later ones, so the reference stays valid.
const DescricaoBalcao& Descricao(LayoutBalcao l)
{
    static const char* const validade7 = "                            Este Cupom nao tem validade Fiscal";
    static const char* const asteriscos7 =
        "                        *********************************************";
    static const char* const validade4200 = "       Este Cupom nao tem validade Fiscal       ";
    static const char* const asteriscos42 = "******************************************";
    static const char* const validadeMargem = "                    Este Cupom não tem validade Fiscal";
    static const char* const asteriscosMargem =
        "               **********************************************";
    // Widths 4, 10, 16, 3, 32 and 8 plus five bars add up to 78 characters, within the 79 dashes
    // of its member.
    static const std::vector<ColunaBalcao> itens79{
        {C::Qtde, 4, A::Esquerda},   {C::Codigo, 10, A::Esquerda},    {C::CodigoFornecedor, 16, A::Esquerda},
        {C::Unidade, 3, A::Unidade}, {C::Descricao, 32, A::Esquerda}, {C::Unitario, 8, A::Direita}};
    // Rows are found by position, so they must follow the order of LayoutBalcao from its first
    // value, and the fields of each must follow DescricaoBalcao. A new layout needs its row at the
    // matching place. Keep each heading in step with its columns: the sixth row has 4, 5, 3, 18
    // and 8 plus four bars, exactly its width of 42.
    static const DescricaoBalcao membros[] = {
        {46,
         15,
         "\x0f",
         false,
         57,
         57,
         DatasBalcao::Margem,
         "Qtde|Codigo|     Descricao      |Und| Valor ",
         {{C::Qtde, 4, A::Esquerda},
          {C::Codigo, 6, A::Esquerda},
          {C::Descricao, 20, A::Esquerda},
          {C::Unidade, 3, A::Unidade},
          {C::Unitario, 8, A::Direita}},
         false,
         TotaisBalcao::Margem,
         false,
         validadeMargem,
         asteriscosMargem,
         5},
        {80,
         0,
         "\x0f",
         false,
         79,
         79,
         DatasBalcao::Dezesseis,
         " Qtde | Codigo |          Descricao           |Und| Valor ",
         {{C::QtdeValor, 6, A::Direita},
          {C::Codigo, 9, A::Esquerda},
          {C::Descricao, 40, A::Esquerda},
          {C::Unidade, 3, A::Unidade},
          {C::Unitario, 8, A::Direita}},
         false,
         TotaisBalcao::Margem,
         false,
         validadeMargem,
         asteriscosMargem,
         5},
        {42,
         0,
         "\x12",
         true,
         42,
         79,
         DatasBalcao::Estreita,
         "Qtde| Cod |      Descricao       |Valor ",
         {{C::Qtde, 4, A::Esquerda},
          {C::Codigo, 5, A::Esquerda},
          {C::Unidade, 3, A::Unidade},
          {C::Descricao, 22, A::Esquerda},
          {C::Unitario, 8, A::Direita}},
         false,
         TotaisBalcao::Estreita,
         false,
         validade7,
         asteriscos7,
         5},
        {79, 0, "\x0f", true, 79, 79, DatasBalcao::Estreita,
         "Qtde|  Codigo  |  Codigo Barra  |Und|            Descricao           | Valor ", itens79, false,
         TotaisBalcao::Estreita, false, validade7, asteriscos7, 5},
        {79,
         0,
         "\x0f",
         true,
         79,
         79,
         DatasBalcao::Estreita,
         "Qtde|  Codigo  |Und|                    Descricao                   | Valor ",
         {{C::Qtde, 4, A::Esquerda},
          {C::Codigo, 10, A::Esquerda},
          {C::Unidade, 3, A::Unidade},
          {C::Detalhada, 48, A::Esquerda},
          {C::Unitario, 8, A::Direita}},
         false,
         TotaisBalcao::Estreita,
         true,
         validade7,
         asteriscos7,
         5},
        {42,
         0,
         "",
         true,
         42,
         42,
         DatasBalcao::Estreita4200,
         "Qtde| Cod |und|     Descricao    |Valor ",
         {{C::Qtde, 4, A::Esquerda},
          {C::Codigo, 5, A::Esquerda},
          {C::Unidade, 3, A::Unidade},
          {C::Descricao, 18, A::Esquerda},
          {C::Unitario, 8, A::Direita}},
         false,
         TotaisBalcao::Mp4200,
         false,
         validade4200,
         asteriscos42,
         7},
        {42,
         0,
         "",
         true,
         42,
         42,
         DatasBalcao::Estreita,
         "Qtde| Cod |und|   Descricao    | Tot Item ",
         {{C::Qtde, 4, A::Esquerda},
          {C::Codigo, 5, A::Esquerda},
          {C::Unidade, 3, A::Esquerda},
          {C::Descricao, 16, A::Esquerda},
          {C::TotalMoeda, 0, A::Nenhum}},
         true,
         TotaisBalcao::TotalItem,
         false,
         validade4200,
         asteriscos42,
         7},
    };
    // The index is not checked here; LinhasBalcao sends the values beyond the table elsewhere
    // before calling.
    return membros[int(l)];
}

// (width - length) div 2 blanks before the plain text; cut to the width when asked.
QString CentroBalcao(const QString& texto, int largura, bool cortar)
{
    // Accents go first, so that the length measured and cut is that of the text printed.
    QString t = TirarAcentos(texto);
    if (cortar)
        t = t.left(largura);
    // Only leading blanks are added. A text of 15 in a width of 42 gets 27 / 2 = 13 blanks; one
    // longer than the width gets none and, when not cut, runs past it.
    return QString(qMax(0, (largura - int(t.size())) / 2), ' ') + t;
}

// Works in two steps: the first switch produces the raw text of the column, the second fits it.
// The context is needed only for the currency.
QString CampoItem(const ItemNota& item, const ColunaBalcao& c, const ContextoNota& ctx)
{
    QString t;
    switch (c.campo) {
    case C::Qtde:
        t = item.qtdeTexto;
        break;
    case C::QtdeValor:
        t = ValorNota(item.qtde, 7);
        break;
    case C::Codigo:
        t = TirarAcentos(item.codigo);
        break;
    case C::CodigoFornecedor:
        t = TirarAcentos(item.codigoFornecedor);
        break;
    case C::Descricao:
        t = TirarAcentos(item.descricao);
        break;
    case C::Detalhada:
        t = TirarAcentos(item.detalhada);
        break;
    case C::Unidade:
        t = TirarAcentos(item.unidade);
        break;
    case C::Unitario:
        // The unit price is worked out from price, discount and quantity together by
        // PrecoLiquidoNota, not taken straight from the item.
        t = ValorNota(PrecoLiquidoNota(item.precoVenda, item.vlDesconto, item.qtde), 8);
        break;
    case C::TotalMoeda:
        // The currency is part of the text, so this column is used with no adjustment and a width
        // of 0.
        t = ctx.moeda + ValorNota(item.total, 8);
        break;
    }
    switch (c.ajuste) {
    case A::Esquerda:
        return CampoEsquerda(t, c.largura);
    case A::Direita:
        return CampoDireita(t, c.largura);
    case A::Unidade:
        // Pads but never cuts: "KG" becomes "KG " and "CAIXA" keeps its five letters, pushing the
        // rest of the line along.
        return t + QString(qMax(0, 3 - int(t.size())), ' ');
    case A::Nenhum:
        break;
    }
    return t;
}

} // namespace

// Tells whether a layout prints a document with the given title. The comparison is exact, accents
// and capitals included. A title may suit several layouts: "BalcãoVendaMI" is accepted by both
// Bobina12cmSemBarra and Bobina12cmMI.
bool TituloImprimeBalcao(LayoutBalcao layout, const QString& titulo)
{
    switch (layout) {
    case LayoutBalcao::Bobina7cm:
        return titulo == "BalcãoVenda";
    case LayoutBalcao::Bobina12cm:
        return titulo == "BalcãoVenda" || titulo == "BalcãoVendaLocalização";
    case LayoutBalcao::Bobina12cmSemBarra:
        return titulo == "BalcãoVenda" || titulo == "BalcãoVendaMI";
    case LayoutBalcao::Bobina12cmLocalizacao:
        return titulo == "BalcãoVendaLocalização";
    case LayoutBalcao::Bobina12cmMI:
        return titulo == "BalcãoVendaMI";
    // Layouts not named above take whatever title they are given.
    default:
        return true;
    }
}

namespace {

// Declared ahead because LinhasBalcao calls it and its body comes later, in the same unnamed
// namespace.
QList<QByteArray> LinhasBalcaoProprias(LayoutBalcao layout, const DocumentoNota& doc, const ContextoNota& ctx,
                                       const QString& observacao, const OpcoesBalcao& o);

} // namespace

// Draws a table member from top to bottom: header, title, dates, heading, items, totals,
// observation, optional memo, validity notice and closing feed. What differs between members comes
// from the description; the switches below cover what a plain field can't express.
QList<QByteArray> LinhasBalcao(LayoutBalcao layout, const DocumentoNota& doc, const ContextoNota& ctx,
                               const QString& titulo, const QString& observacao, const OpcoesBalcao& o)
{
    // Relies on the order of the enumeration: the values that have a table row come first and
    // Bobina4200TotItem is the last of them. A layout inserted before it needs a row in the table.
    if (int(layout) > int(LayoutBalcao::Bobina4200TotItem))
        return LinhasBalcaoProprias(layout, doc, ctx, observacao, o);
    const QString memoVenda = o.memoVenda;
    const DescricaoBalcao& d = Descricao(layout);
    const QString recuo(d.recuo, ' ');
    QList<QByteArray> l{" ", " ", " "};
    // Text goes through the printer conversion here. Lines appended straight to the list are
    // blanks, empties or control bytes and skip it.
    auto texto = [&l](const QString& t) { l << CampoImpressora(t); };
    auto tracos = [&](int n) { texto(recuo + QString(n, '-')); };
    // The control byte comes ahead of the margin and outside the converted text. For members with
    // an empty antesNome nothing is added.
    l << QByteArray(d.antesNome) +
             CampoImpressora(recuo + CentroBalcao(ctx.empresaNome, d.largura, d.cortar));
    texto(recuo + CentroBalcao(ctx.empresaDados, d.largura, d.cortar));
    texto(recuo + CentroBalcao(ctx.mensagemVenda, d.largura, d.cortar));
    l << " ";
    texto(recuo + CentroBalcao(ctx.titulo, d.largura, d.cortar));
    l << " ";
    tracos(d.tracos);
    const QString vendedor = TirarAcentos(doc.vendedor), cliente = TirarAcentos(doc.cliente);
    // Margem is indented by the member's margin. Dezesseis has no margin of its own and writes a
    // single blank into its labels. The narrow ones start at the edge and trim the names.
    switch (d.datas) {
    case DatasBalcao::Margem:
        texto(recuo + "Data   : " + ctx.data + "       Hora     : " + ctx.hora);
        texto(recuo + "Vendedor :" + vendedor);
        texto(recuo + "Cliente  :" + cliente);
        break;
    case DatasBalcao::Dezesseis:
        texto(" Data     : " + ctx.data + "       Hora     : " + ctx.hora);
        texto(" Vendedor :" + vendedor);
        texto(" Cliente  :" + cliente);
        break;
    case DatasBalcao::Estreita:
    case DatasBalcao::Estreita4200:
        texto("Data    : " + ctx.data + "  Hora : " + ctx.hora);
        texto("Vendedor: " + vendedor.trimmed());
        texto("Cliente : " + cliente.trimmed());
        // The narrow 4200 member shares this block and adds the document number to it.
        if (d.datas == DatasBalcao::Estreita4200)
            texto("Número  : " + TirarAcentos(doc.numero));
        break;
    }
    tracos(d.tracos);
    // With a unit price line under each item the heading is already complete, since the currency
    // is printed beside the values instead.
    texto(recuo + QString::fromUtf8(d.cabecalho) + (d.linhaUnitario ? QString() : ctx.moeda));
    tracos(d.tracos);
    for (const ItemNota& item : doc.itens) {
        QStringList partes;
        for (const ColunaBalcao& c : d.colunas)
            partes << CampoItem(item, c, ctx);
        // The bars go between columns only, not at the ends, so a member with five columns spends
        // four characters on them.
        texto(recuo + partes.join('|'));
        if (d.linhaUnitario)
            texto("Valor Unitario: " + ctx.moeda +
                  ValorNota(PrecoLiquidoNota(item.precoVenda, item.vlDesconto, item.qtde), 8));
    }
    tracos(d.tracosFim);
    // doc.total already has the discount taken off. A total of 90 with a discount of 10 was 100
    // before it, and the branches below that print the earlier figure add the two together.
    const bool desconto = doc.descontoTotal > 0;
    switch (d.totais) {
    case TotaisBalcao::Margem:
        if (desconto)
            texto("               Total: " + ValorNota(doc.total + doc.descontoTotal, 8) + "  Desconto: " +
                  ValorNota(doc.descontoTotal, 8) + "  Total a Pagar: " + ValorNota(doc.total, 8));
        else
            texto(QString(47, ' ') + "Total a Pagar: " + ValorNota(doc.total, 8));
        break;
    // The narrow form does not print the total before the discount, only the discount and what is
    // left to pay.
    case TotaisBalcao::Estreita:
        if (desconto)
            texto("Desconto: " + ValorNota(doc.descontoTotal, 8) +
                  "  Total a Pagar: " + ValorNota(doc.total, 8));
        else
            texto(QString(52, ' ') + "Total a Pagar: " + CampoDireita(ValorNota(doc.total, 9), 9));
        break;
    case TotaisBalcao::TotalItem:
        if (desconto) {
            texto("Desconto:" + QString(24, ' ') + ctx.moeda + ValorNota(doc.descontoTotal, 8));
            texto("Total a Pagar:" + QString(18, ' ') + ctx.moeda + ValorNota(doc.total, 8));
        } else {
            texto("Total a Pagar:" + QString(18, ' ') + ctx.moeda + ValorNota(doc.total, 9));
        }
        break;
    // The titulo argument matters only here, where "orcamento" takes one blank fewer before the
    // total. The title printed at the top is ctx.titulo, a different value.
    case TotaisBalcao::Mp4200:
        if (desconto)
            texto("Desconto: " + ValorNota(doc.descontoTotal, 8) +
                  "  Total a Pagar: " + ValorNota(doc.total, 8));
        else
            texto(QString(titulo == "orcamento" ? 35 : 36, ' ') +
                  "Total a Pagar: " + CampoDireita(ValorNota(doc.total, 9), 9));
        break;
    }
    tracos(d.tracosFim);
    // The margin members keep the margin before the observation, the 16 cm roll too.
    // The observation's lines each on a line of their own: a line break inside a raw line would
    // reach the printer as a bare control code.
    for (const QString& linha : SemControlesLinhas(observacao).split('\n'))
        texto(QString(d.totais == TotaisBalcao::Margem ? 15 : 0, ' ') + TirarAcentos(linha));
    // Needs both the member's flag and a memo. The loop stops after eleven pieces, so up to 880
    // characters are considered. A memo of 200 gives pieces starting at 0, 80 and 160, the last
    // with 40 characters. Testing 80 * k against the size keeps at() within the text.
    if (d.memoVenda && !memoVenda.isEmpty()) {
        tracos(79);
        // Pieces of 80 characters; a piece that starts with a blank is left out.
        for (int k = 0; k <= 10 && 80 * k < memoVenda.size(); ++k)
            if (memoVenda.at(80 * k) != ' ')
                texto(memoVenda.mid(80 * k, 80));
        tracos(79);
    }
    // The two members left out here go straight from the separator and observation to the validity
    // notice.
    if (d.totais != TotaisBalcao::TotalItem && d.totais != TotaisBalcao::Mp4200)
        l << "";
    texto(QString::fromUtf8(d.validade));
    l << "";
    texto(QString::fromUtf8(d.asteriscos));
    // Empty lines feed the paper past the last printed text; the number belongs to the member.
    for (int i = 0; i < d.linhasFinais; ++i)
        l << "";
    return l;
}

namespace {

// The members whose shape is their own: two-line items with the location or the detailed text,
// and the two letters.
QList<QByteArray> LinhasBalcaoProprias(LayoutBalcao layout, const DocumentoNota& doc, const ContextoNota& ctx,
                                       const QString& observacao, const OpcoesBalcao& o)
{
    // These flags choose among four shapes. The first three return from their own branch, and
    // whatever is left runs to the end of the function as the compressed letter.
    const bool mi = layout == LayoutBalcao::Bobina12cmMI,
               local = layout == LayoutBalcao::Bobina12cmLocalizacao;
    const bool carta = layout == LayoutBalcao::CartaRapido;
    // The width governs centring and the common separator: 52 for MI, 65 for the location roll, 80
    // for the plain letter and 135 for the compressed one.
    const int w = mi ? 52 : local ? 65 : carta ? 80 : 135;
    const QString tracos(w, '-');
    const QByteArray si("\x0f");
    // Non-empty for the compressed letter alone, which repeats the byte at the start of each
    // header line.
    const QByteArray antes = layout == LayoutBalcao::CartaRapidoComprimida ? si : QByteArray();
    QList<QByteArray> l;
    // The control byte is put before the converted text, so the conversion does not touch it.
    auto texto = [&](const QString& t, const QByteArray& controle = {}) {
        l << controle + CampoImpressora(t);
    };
    // The two rolls cut header lines to their width, while the letters let a long one run on.
    const bool cortar = mi || local;
    const QString vendedor = TirarAcentos(doc.vendedor), cliente = TirarAcentos(doc.cliente);
    if (mi || local)
        l << " "
          << " "
          << " ";
    else
        l << "\x0f "
          << " "
          << " ";
    // On the rolls the byte is sent once, with the company's name; the header lines after it carry
    // none.
    texto(CentroBalcao(ctx.empresaNome, w, cortar), mi || local ? si : antes);
    texto(CentroBalcao(ctx.empresaDados, w, cortar), antes);
    texto(CentroBalcao(ctx.mensagemVenda, w, cortar), antes);
    l << " ";
    // The compressed letter carries the date in its title because its body has no date line.
    texto(CentroBalcao(layout == LayoutBalcao::CartaRapidoComprimida ? ctx.titulo + " - " + ctx.data
                                                                     : ctx.titulo,
                       w, cortar),
          antes);
    l << " ";
    texto(local ? QString(45, '-') : tracos, antes);
    // The same net unit price as in the table members; the precision is left to each shape's
    // column.
    auto unitario = [](const ItemNota& i, int precisao) {
        return ValorNota(PrecoLiquidoNota(i.precoVenda, i.vlDesconto, i.qtde), precisao);
    };
    // Same rule as AjusteBalcao::Unidade: padded to three characters, never cut.
    auto unidade = [](const QString& u) {
        const QString t = TirarAcentos(u);
        return t + QString(qMax(0, 3 - int(t.size())), ' ');
    };
    const bool desconto = doc.descontoTotal > 0;
    if (mi) {
        texto("Data    :" + ctx.data + "  Hora : " + ctx.hora);
        texto("Vendedor:" + vendedor.left(43));
        texto("Numero  :" + doc.numero);
        texto(tracos);
        texto("ITEM    CODIGO     P.UNIT     DESCRI.  " + ctx.moeda + "      TOTAL");
        texto(tracos);
        // Each item takes two lines: the figures first, then the detailed text cut to the 52
        // characters of the roll.
        for (const ItemNota& i : doc.itens) {
            texto(CampoEsquerda(i.qtdeTexto, 5) + " " + CampoEsquerda(TirarAcentos(i.codigo), 10) + " " +
                  unidade(i.unidade) + " " + unitario(i, 8) + QString(18, ' ') + ValorNota(i.total, 8));
            texto(TirarAcentos(i.detalhada).left(52));
        }
        texto(tracos);
        // With a discount, three figures are shown, the first being the total before it: 90 paid
        // and 10 off print 100, 10 and 90.
        texto(desconto ? "Total:" + ValorNota(doc.total + doc.descontoTotal, 8) + "    Desconto: " +
                             ValorNota(doc.descontoTotal, 8) + "   A Pagar: " + ValorNota(doc.total, 8)
                       : " Total a Pagar: " + CampoDireita(ValorNota(doc.total, 9), 9));
        texto(tracos);
        // The customer's address block is printed only on request; the observation follows either
        // way.
        if (o.dadosCliente) {
            // Labels here take 9 characters, and 9 + 43 fills the 52 of the roll. The accents and
            // outer blanks go before the cut, so they don't use up room.
            auto campo = [](const QString& v) { return TirarAcentos(v).trimmed().left(43); };
            texto("Cliente :" + cliente.left(43));
            texto("Endereco:" + campo(doc.clienteEndereco) + " " + doc.clienteNumero);
            texto("Compleme:" + campo(doc.clienteReferencia));
            texto("Bairro  :" + campo(doc.clienteBairro));
            texto("Cidade  :" + campo(doc.clienteCidade));
            texto("Estado  :" + campo(doc.clienteEstado));
            texto("Fone Res:" + campo(doc.clienteFoneResidencial));
            texto("Fone Com:" + campo(doc.clienteFoneComercial));
            texto("Contato :" + campo(doc.clienteApelido));
        }
        // When there is nothing to split, split still yields one empty piece, so a document with
        // no observation prints one blank line here.
        for (const QString& linha : SemControlesLinhas(observacao).split('\n'))
            texto(TirarAcentos(linha));
        l << "";
        texto("        Este Cupom nao tem validade Fiscal");
        l << "" << QByteArray(52, '*') << QList<QByteArray>(11, "");
        return l;
    }
    if (local) {
        texto("Data   : " + ctx.data);
        texto("Numero : " + doc.numero + "  Vendedor:" + vendedor);
        texto("Cliente: " + cliente.trimmed());
        texto(tracos);
        texto("Codigo|Codigo Fabrica|  Localizacao   | Qtde |" + ctx.moeda + " Unit| " + ctx.moeda +
              " Total  ");
        texto(tracos);
        for (const ItemNota& i : doc.itens) {
            // Widths 6, 14, 16, 6, 7 and 11 plus five bars make exactly the 65 of the roll;
            // widening one column means narrowing another. The description has a line of its own
            // below, cut to the same 65.
            texto(CampoEsquerda(i.codigo, 6) + "|" + CampoEsquerda(i.codigoFornecedor, 14) + "|" +
                  CampoEsquerda(i.localizacao, 16) + "|" + CampoEsquerda(i.qtdeTexto, 6) + "|" +
                  CampoDireita(ValorNota(i.precoVenda, 7), 7) + "|" +
                  CampoDireita(ValorNota(i.total, 11), 11));
            texto(TirarAcentos(i.descricao).left(65));
        }
        texto(tracos);
        // Counts item lines, not units sold: two items of five pieces each print 2.
        texto(QString(44, ' ') + "Qtde Itens: " + QString::number(doc.itens.size()));
        texto(desconto ? "Desconto: " + ValorNota(doc.descontoTotal, 8) +
                             "  Total a Pagar: " + ValorNota(doc.total, 8)
                       : QString(52, ' ') + "Total a Pagar: " + CampoDireita(ValorNota(doc.total, 9), 9));
        texto(QString(79, '-'));
        for (const QString& linha : SemControlesLinhas(observacao).split('\n'))
            texto(TirarAcentos(linha));
        l << ""
          << "";
        texto("                Este Cupom nao tem validade Fiscal");
        texto("                ----------------------------------");
        l << ""
          << ""
          << "";
        texto(tracos);
        const QString marca = "Sistema Nivaro - " + EnderecoProdutoBalcao;
        // The two arrows take 5 + 4 = 9 of the 65 characters, and the rest of the room goes to
        // blanks around the text. With a text of 31 there are 25 left: 12 before and 13 after, the
        // second half being worked out by subtraction so that an odd blank is not lost.
        const int livre = 65 - 9 - int(marca.size());
        texto("---->" + QString(livre / 2, ' ') + marca + QString(livre - livre / 2, ' ') + "<---");
        l << ""
          << "" << QList<QByteArray>(12, "");
        return l;
    }
    if (carta) {
        texto("| Data: " + ctx.data + " Hora:" + ctx.hora + "  Numero:" + doc.numero +
              " Vendedor:" + doc.vendedor);
        texto(tracos);
        texto("|   Codigo  | Qtde |            Descricao              |Und|Preco " + ctx.moeda + "| Total " +
              ctx.moeda + " |");
        texto(tracos);
        // Widths 11, 6, 35, 3, 8 and 10 plus seven bars, the outer ones included, make the 80 of
        // the letter. The quantity text is cut to 6 before being aligned; a unit longer than three
        // letters is not cut and shifts the bars after it.
        for (const ItemNota& i : doc.itens)
            texto("|" + CampoEsquerda(i.codigo, 11) + "|" + CampoDireita(i.qtdeTexto.left(6), 6) + "|" +
                  CampoEsquerda(TirarAcentos(i.descricao), 35) + "|" + unidade(i.unidade) + "|" +
                  CampoDireita(unitario(i, 7), 8) + "|" + CampoDireita(ValorNota(i.total, 8), 10) + "|");
        texto(tracos);
        const QString total = ValorNota(doc.total, 10);
        texto(CampoDireita("Total da Nota: " + total, 80));
        // Built whole and then aligned to column 80, so that both forms, with and without
        // discount, end at the right edge.
        texto(CampoDireita(desconto ? "  Desconto: " + ValorNota(doc.descontoTotal, 8) +
                                          "  Total a  Pagar: " + ValorNota(doc.total, 8)
                                    : "Total a Pagar: " + total,
                           80));
        texto("   Cliente  :" + cliente);
        l << "";
        for (const QString& linha : SemControlesLinhas(observacao).split('\n'))
            texto("   " + TirarAcentos(linha));
        l << "";
        texto(tracos);
        // A second free text, set apart from the observation by a separator and printed with no
        // indentation.
        for (const QString& linha : SemControlesLinhas(o.obsOrcamento).split('\n'))
            texto(linha);
        l << QList<QByteArray>(5, "");
        return l;
    }
    // The 136-column letter.
    auto campo = [](const QString& v) { return TirarAcentos(v).trimmed().left(43); };
    // From here on the shape is the compressed letter. The control byte is repeated on each line
    // of the customer block, the item heading and its separators, not sent once for the page.
    texto("Numero     :" + doc.numero, si);
    texto("Cliente    :" + cliente.left(43), si);
    texto("Endereco   :" + campo(doc.clienteEndereco) + " " + doc.clienteNumero, si);
    texto("Complemeto :" + campo(doc.clienteReferencia), si);
    texto("Bairro     :" + campo(doc.clienteBairro), si);
    texto("Cidade     :" + TirarAcentos(doc.clienteCidade) + "   UF.:" + doc.clienteEstado, si);
    texto("Telefones  :" + doc.clienteFoneResidencial + " / " + doc.clienteFoneComercial, si);
    texto("Contato    :" + TirarAcentos(doc.clienteApelido) + "      Vendedor:" + vendedor, si);
    texto(tracos, si);
    texto("                  Descricao do Produto                  |  UND  |   TIPO  | Referencia  | "
          "Quantidade | "
          "Valor Unitario |   Valor Total  ",
          si);
    texto(tracos, si);
    // Description 56, unit 3 with two blanks on either side, type 9, reference 13, quantity 12 and
    // two values of 16, plus six bars, make 135. "Devolucao" has nine letters, and other types get
    // nine blanks, so the column keeps its width.
    for (const ItemNota& i : doc.itens)
        texto(CampoEsquerda(TirarAcentos(i.descricao), 56) + "|  " + CampoEsquerda(i.unidade, 3) + "  |" +
              (i.tipo == "D" ? QString("Devolucao") : QString(9, ' ')) + "|" + CampoEsquerda(i.codigo, 13) +
              "|" + CampoDireita(TextoFixo(i.qtde, 3, 9), 12) + "|" + CampoDireita(unitario(i, 9), 16) + "|" +
              CampoDireita(ValorNota(i.total, 10), 16));
    texto(tracos);
    // The document's total is what is paid, its discount already taken off: with a discount the
    // letter shows the items' sum, the discount and that total as the net amount.
    const QString t = ValorNota(doc.total, 10);
    // 100 blanks and a label of 19 characters reach column 119, where the last item column starts,
    // so this 16-wide figure stands right under the item totals.
    texto(QString(100, ' ') + "         Total....:" +
          CampoDireita(desconto ? ValorNota(doc.total + doc.descontoTotal, 10) : t, 16));
    // With a total of 90 and a discount of 10 the three lines read 100, 10 and 90. Without a
    // discount the single total line above is enough.
    if (desconto) {
        texto(QString(100, ' ') + "         Desconto.:" + CampoDireita(ValorNota(doc.descontoTotal, 8), 16));
        // The net amount is read back from the formatted total, so it comes from the same figure
        // that is used as text elsewhere in the letter.
        texto(QString(100, ' ') + "         Liquido..:" + CampoDireita(ValorNota(TextoParaValor(t), 8), 16));
    }
    l << "";
    // The caption is 23 characters long, and the dashes complete the line to 135.
    texto("--- Forma de Pagamento " + QString(135 - 23, '-'));
    l << "";
    for (const QString& linha : SemControlesLinhas(observacao).split('\n'))
        texto("   " + linha);
    // A negative total means that the customer is owed money, as when returns exceed purchases:
    // the letter then adds a credit line with room for an authorising signature.
    if (doc.total < 0) {
        texto(tracos);
        texto("   Registro Credito para Cliente:" + cliente.trimmed() + "  R$ :" + t +
              "   Ass Autoriza: ________________");
        texto(tracos);
    }
    l << QList<QByteArray>(7, "");
    if (o.assinatura) {
        // The 15 blanks match the length of the label on the next line, so the rule starts right
        // above the customer's name, with one underscore for each of its characters.
        texto(QString(15, ' ') + QString(doc.cliente.size(), '_'), si);
        texto("Assinatura    :" + cliente, si);
    }
    l << QList<QByteArray>(3, "");
    return l;
}

} // namespace
