/*
 * Prints till receipts and slips on a paper roll from tables of lines instead of one drawing
 * routine per layout. RegistrarModelosCaixa hands each table entry to RegistrarModeloFast as a
 * builder under the entry's name. When a builder is called with its titles, MontarModeloCaixa lays
 * out the lines above the items, one detail row per item and the lines below, with Linhas placing
 * both sets of lines. The values come from the numbered queries of the object DbFrp() returns,
 * which the layouts share, so the items' query has to be active when the builder runs for items to
 * print.
 */
#include "receipts/ui/modelos_caixa.h"

#include "core/db/query_routines.h"
#include "core/text/conversoes.h"
#include "platform/report/report_model.h"
#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"

#include <vector>

namespace {

using namespace report;

// Selects how Linhas treats a line. Valor is parsed, reformatted and set on the right, Memo wraps
// and grows, and Titulo uses the larger bold font. Fixo prints its caption alone and reads no
// value.
enum class Estilo { Normal, Centro, Titulo, Valor, Memo, Fixo };

// One line of a roll layout: the first row's `coluna` of query `zq`, after a fixed caption or
// after the value of `colunaRotulo` (a payment form before its amount). A line whose value is
// empty is left out, and so is an amount of zero.
struct LinhaModeloCaixa
{
    // Positive numbers pick a query of DbFrp(), -1 the secondary title and -3 the third one. The
    // tables put -2 on Fixo lines, where the number is not read.
    int zq = 0; // 0: the report's main title
    const char* coluna = "";
    const char* rotulo = "";
    Estilo estilo = Estilo::Normal;
    // When not empty, it takes the place of `rotulo`, and the caption is read from the same query
    // as the value.
    const char* colunaRotulo = "";
};

// A member of the family: the lines above the items, the items' query and the lines below.
struct ModeloCaixa
{
    // The text pointed to is both the key the layout is registered under and the title of its
    // report.
    const QString* nome;
    std::vector<LinhaModeloCaixa> topo;
    // Zero means a layout without items: the detail band is hidden and the notice at the foot is
    // left out.
    int zqItens;
    std::vector<LinhaModeloCaixa> rodape;
};

// Blank promotion texts take up no paper, because Linhas drops lines without a value.
const std::vector<LinhaModeloCaixa> Promocoes(int zq)
{
    return {{zq, "GrPromo01", "", Estilo::Centro},
            {zq, "GrPromo02", "", Estilo::Centro},
            {zq, "GrPromo03", "", Estilo::Centro}};
}

// Pairs each payment form with the amount of the same number. A sale paid in two forms prints two
// lines, since the zero amounts of the other two drop theirs, captions included.
std::vector<LinhaModeloCaixa> Pagamentos(int zq)
{
    std::vector<LinhaModeloCaixa> l;
    static const char* const formas[] = {"forma1", "forma2", "forma3", "forma4"};
    static const char* const valores[] = {"pagamento1", "pagamento2", "pagamento3", "pagamento4"};
    // The bound has to match the length of both arrays above.
    for (int i = 0; i < 4; ++i)
        l.push_back({zq, valores[i], "", Estilo::Valor, formas[i]});
    return l;
}

// The fold inserts the parts from left to right, so the order of the arguments is the order on the
// paper.
template <typename... Partes> std::vector<LinhaModeloCaixa> Juntar(Partes... partes)
{
    std::vector<LinhaModeloCaixa> l;
    (l.insert(l.end(), partes.begin(), partes.end()), ...);
    return l;
}

// Query numbers have meaning only inside one layout: the promotions come from query 4 in the first
// entry, 5 in the second and 6 in the third. Copying a line between entries means checking its
// number again.
const std::vector<ModeloCaixa>& ModelosCaixa()
{
    // Built on the first call and kept until the program ends. The registered builders hold
    // references to these elements, so the vector must stay constant.
    static const std::vector<ModeloCaixa> modelos = {
        {&ModeloNotaBalcaoFast,
         {{1, "empresa", "", Estilo::Titulo},
          {1, "endereco1", "", Estilo::Centro},
          {1, "endereco2", "", Estilo::Centro},
          {1, "numero", "Número: "},
          {1, "garcom", "Vendedor: "}},
         2,
         Juntar(std::vector<LinhaModeloCaixa>{{3, "total", "Total: ", Estilo::Valor},
                                              {3, "desconto", "Desconto: ", Estilo::Valor},
                                              {3, "totalpagar", "Total a Pagar: ", Estilo::Valor}},
                Pagamentos(6), std::vector<LinhaModeloCaixa>{{7, "troco", "Troco: ", Estilo::Valor}},
                Promocoes(4))},
        {&ModeloFastFoodFast,
         {{1, "empresa", "", Estilo::Titulo},
          {1, "endereco1", "", Estilo::Centro},
          {1, "endereco2", "", Estilo::Centro},
          {2, "senha", "SENHA: ", Estilo::Titulo},
          {1, "numero", "Número: "},
          {1, "garcom", "Vendedor: "}},
         3,
         Juntar(std::vector<LinhaModeloCaixa>{{4, "total", "Total: ", Estilo::Valor},
                                              {4, "desconto", "Desconto: ", Estilo::Valor},
                                              {4, "totalpagar", "Total a Pagar: ", Estilo::Valor}},
                Pagamentos(7),
                std::vector<LinhaModeloCaixa>{{8, "contravale", "Contra Vale: ", Estilo::Valor},
                                              {9, "troco", "Troco: ", Estilo::Valor}},
                Promocoes(5))},
        {&ModeloTermica48Caixa,
         {{0, "", "", Estilo::Titulo},
          {1, "EndEmp1", "", Estilo::Centro},
          {1, "EndEmp2", "", Estilo::Centro},
          {-1, "", "", Estilo::Centro}, // the secondary title: the note's kind
          {1, "numero", "Número: "},
          {1, "cliente", "Cliente: "},
          {1, "vendedor", "Vendedor: "}},
         4,
         Juntar(std::vector<LinhaModeloCaixa>{{1, "descontototal", "Desconto: ", Estilo::Valor},
                                              {1, "total", "Total: ", Estilo::Valor},
                                              {5, "Obs", "", Estilo::Memo}},
                Promocoes(6))},
        {&ModeloOrcamentoBalcao,
         {{0, "", "", Estilo::Titulo},
          {-1, "", "", Estilo::Centro},
          {-3, "", "", Estilo::Centro},
          {-2, "", "Orçamento", Estilo::Fixo},
          {1, "numero", "Número: "},
          {1, "cliente", "Cliente: "},
          {1, "vendedor", "Vendedor: "}},
         2,
         {{1, "descontototal", "Desconto: ", Estilo::Valor},
          {1, "total", "Total: ", Estilo::Valor},
          {1, "observacao", "", Estilo::Memo}}},
        {&ModeloNotaBalcaoEnviada,
         {{0, "", "", Estilo::Titulo},
          {-1, "", "", Estilo::Centro},
          {-3, "", "", Estilo::Centro},
          {1, "numero", "Número: "},
          {1, "cliente", "Cliente: "},
          {1, "vendedor", "Vendedor: "}},
         2,
         {{1, "desconto", "Desconto: ", Estilo::Valor},
          {1, "total", "Total: ", Estilo::Valor},
          {1, "formapagamento", "", Estilo::Memo}}},
        {&ModeloDeliveryTermica,
         {{0, "", "", Estilo::Titulo},
          {1, "fantasia", "Cliente: "},
          {1, "endereco", "Endereço: "},
          {1, "numero", "Nº: "},
          {1, "bairro", "Bairro: "},
          {1, "referencia", "Referência: "},
          {1, "foneresidencial", "Fone: "},
          {1, "FoneComercial", "Fone com.: "}},
         2,
         Juntar(std::vector<LinhaModeloCaixa>{{4, "ValorPagoDelivery1", "", Estilo::Valor, "FormaDelivery1"},
                                              {5, "ValorPagoDelivery2", "", Estilo::Valor, "FormaDelivery2"},
                                              {6, "Troco", "Troco: ", Estilo::Valor},
                                              {10, "DeliveryMotoboy", "Entregador: "},
                                              {12, "DeliveryTempoEntrega", "Previsão de entrega: "},
                                              {7, "MaiorValorPizza", "", Estilo::Centro},
                                              {9, "codigo", "Cód. cliente: "},
                                              {9, "fantasia", "Assinatura: "}},
                Promocoes(8))},
        {&ModeloDeliverySimples,
         {{0, "", "", Estilo::Titulo},
          {1, "fantasia", "Cliente: "},
          {1, "endereco", "Endereço: "},
          {1, "numero", "Nº: "},
          {1, "bairro", "Bairro: "},
          {1, "celular", "Celular: "}},
         2,
         {{4, "cliente", "Venda para: "}, {4, "total", "Total: ", Estilo::Valor}, {4, "local", "Local: "}}},
        {&ModeloReconhecimentoFast,
         {{0, "", "", Estilo::Titulo},
          {-2, "", "Termo de reconhecimento de dívida", Estilo::Fixo},
          {-2, "", "Declaro reconhecer o débito do documento abaixo", Estilo::Fixo},
          {-2, "", "como líquido e certo, referente a aquisição de", Estilo::Fixo},
          {-2, "", "mercadorias e/ou serviços recebidos.", Estilo::Fixo},
          {1, "Numero", "Número: "},
          {1, "Vencimento", "Vencimento: "},
          {1, "Valor", "Valor: "},
          {1, "Limite", "Limite de crédito: "},
          {-2, "", " ", Estilo::Fixo},
          {-2, "", "Ass:______________________________", Estilo::Fixo},
          {1, "cliente", ""},
          {1, "CodCli", "Cód: "},
          {1, "AtividadeCli", "Atv: "}},
         0,
         {}},
    };
    return modelos;
}

QString ValorConsulta(int zq, const char* coluna)
{
    // Without the object, or with a number below 1, the result is empty, which makes Linhas skip
    // the line.
    TDbFrp* db = DbFrp();
    return db && zq >= 1 ? TextoCampo(db->Zq(zq), QString::fromLatin1(coluna)) : QString();
}

// An amount handed over as a number (the 48-column receipt's header) or already as text.
double LerValor(const QString& valor)
{
    return TextoParaValor(valor.trimmed());
}

// Stacks the lines downwards from `y` and returns the first free position below them. Skipped
// lines do not advance it: from 0, a title of 18 and two plain lines of 13 return 44, however many
// empty lines stood between them.
double Linhas(Band& banda, const std::vector<LinhaModeloCaixa>& linhas, const VariaveisFast& v, double y,
              double largura)
{
    const QFont normal("DejaVu Sans Mono", 8), negrito("DejaVu Sans Mono", 10, QFont::Bold);
    for (const LinhaModeloCaixa& l : linhas) {
        // Handled before any value is looked up, because the test for an empty value further down
        // would drop these lines. A caption of one blank therefore works as an empty row.
        if (l.estilo == Estilo::Fixo) {
            banda.add({.rect = {0, y, largura, 13},
                       .text = QString::fromUtf8(l.rotulo),
                       .font = normal,
                       .alignment = Qt::AlignLeft | Qt::AlignTop});
            y += 13;
            continue;
        }
        QString valor = l.zq == 0    ? v.TituloPrincipal
                        : l.zq == -1 ? v.TituloSecundario
                        : l.zq == -3 ? v.TituloTerciario
                                     : ValorConsulta(l.zq, l.coluna);
        if (l.estilo == Estilo::Valor) {
            // The limit also drops negative amounts, not just zeros.
            if (Arredondar2(LerValor(valor)) <= 0.001)
                continue;
            valor = FormatNumber(LerValor(valor), "#,##0.00");
        }
        // The test looks at the value and not at the caption, so a caption is never printed with
        // nothing after it.
        if (valor.trimmed().isEmpty())
            continue;
        const QString rotulo =
            *l.colunaRotulo ? ValorConsulta(l.zq, l.colunaRotulo) + ": " : QString::fromUtf8(l.rotulo);
        const bool titulo = l.estilo == Estilo::Titulo;
        const double altura = titulo ? 18 : 13;
        ReportElement e{.name = QString::fromLatin1(l.coluna),
                        .rect = {0, y, largura, altura},
                        .text = rotulo + valor,
                        .font = titulo ? negrito : normal,
                        .alignment =
                            int((titulo || l.estilo == Estilo::Centro ? Qt::AlignHCenter : Qt::AlignLeft) |
                                Qt::AlignTop)};
        if (l.estilo == Estilo::Valor)
            e.alignment = Qt::AlignRight | Qt::AlignTop;
        // The text may grow past one line when laid out, but `y` below advances by the 13 of a
        // single line.
        if (l.estilo == Estilo::Memo)
            e.wordWrap = e.autoHeight = true;
        banda.add(std::move(e));
        y += altura;
    }
    return y;
}

// Runs each time the registered builder is called, so titles, values and the state of the queries
// are those of that moment.
Report MontarModeloCaixa(const ModeloCaixa& m, const VariaveisFast& v)
{
    Report r;
    r.bands.reserve(3);
    r.title = *m.nome;
    r.page.size = QPageSize(QSizeF(80, 297), QPageSize::Millimeter);
    r.page.fixedSize = true;
    r.page.continuous = true;
    r.page.marginsMm = QMarginsF(3, 3, 3, 3);
    // Read only after the page is set up, since it depends on the paper and the margins: 80 mm
    // less 3 mm on each side leaves 74 mm for the elements.
    const double largura = r.page.contentPixels().width();
    Band& topo = r.addBand(BandKind::Title, 10, "Topo");
    double y = Linhas(topo, m.topo, v, 0, largura);
    topo.add({.kind = ElementKind::Line, .rect = {0, y + 2, largura, 0}});
    // Replaces the provisional height of 10 now that the printed lines are known. With a title and
    // three plain lines `y` is 57, the rule sits at 59 and the band ends at 62.
    topo.height = y + 5;

    TDbFrp* db = DbFrp();
    // An inactive items' query gives an empty table instead, so the head and foot are still built
    // and no item rows print. Testing the number first keeps Zq from being called with 0.
    if (db && m.zqItens > 0 && db->Zq(m.zqItens).active())
        r.source = std::make_shared<DatasetSource>(db->Zq(m.zqItens));
    else
        r.source = std::make_shared<TableSource>(QStringList{});
    const QFont f8("DejaVu Sans Mono", 8);
    Band& det = r.addBand(BandKind::Detail, 28, "Itens");
    det.visible = m.zqItens > 0;
    // A column the query lacks reads as empty text, which lets layouts with different item queries
    // share the expressions below. The lambda captures nothing, so the copies kept in the
    // expressions do not depend on this function's locals.
    auto campo = [](const ReportRow& row, const char* nome) {
        const ReportSource* s = row.source();
        const int c = s ? s->columnIndex(QString::fromLatin1(nome)) : -1;
        return c < 0 ? QString() : s->text(row.index(), c);
    };
    det.add({.name = "detalhada",
             .rect = {0, 0, largura, 13},
             .expression =
                 [campo](const ReportRow& row) {
                     // The detailed text wins, and a missing or blank one falls back to the plain
                     // description.
                     const QString d = campo(row, "detalhada").trimmed();
                     return d.isEmpty() ? campo(row, "descricao") : d;
                 },
             .font = f8,
             .alignment = Qt::AlignLeft | Qt::AlignTop,
             .wordWrap = true,
             .autoHeight = true});
    det.add({.name = "valores",
             .rect = {0, 14, largura, 13},
             .expression =
                 [campo](const ReportRow& row) {
                     const QString pizza = campo(row, "qtdepizza");
                     const QString qtde = pizza.isEmpty() ? TextoGeral(campo(row, "qtde").toDouble()) : pizza;
                     if (campo(row, "tipo") == "R")
                         return qtde + " ( Cancelado )";
                     // The total is the row's own column, not the quantity times the price, so the
                     // two may differ.
                     return qtde + " x " + FormatNumber(campo(row, "precovenda").toDouble(), "#,##0.00") +
                            " = " + FormatNumber(campo(row, "total").toDouble(), "#,##0.00");
                 },
             .font = f8,
             .alignment = Qt::AlignRight | Qt::AlignTop});

    Band& fim = r.addBand(BandKind::Summary, 10, "Rodape");
    fim.add({.kind = ElementKind::Line, .rect = {0, 1, largura, 0}});
    // Starts at 4 to stay clear of the rule drawn at 1.
    y = Linhas(fim, m.rodape, v, 4, largura);
    // Only layouts with items carry this notice, so the debt acknowledgement prints without it.
    if (m.zqItens > 0) {
        fim.add({.name = "LbSemValidade",
                 .rect = {0, y + 2, largura, 13},
                 .text = "Cupom não tem validade fiscal",
                 .font = f8,
                 .alignment = Qt::AlignHCenter | Qt::AlignTop});
        y += 14;
    }
    // With no lines and no notice `y` is still 4 and the band shrinks to 6. With lines ending at
    // 30, the notice sits at 32 and the band becomes 46 high.
    fim.height = y + 2;
    return r;
}

} // namespace

// May be called repeatedly: the initialiser of the static runs once, so each layout is registered
// a single time. The call has to come before a layout is asked for by name.
void RegistrarModelosCaixa()
{
    static const bool registrados = [] {
        // Each builder captures its entry by reference, which stays valid because ModelosCaixa
        // returns a static vector and not a copy.
        for (const ModeloCaixa& m : ModelosCaixa())
            RegistrarModeloFast(*m.nome, [&m](const VariaveisFast& v) { return MontarModeloCaixa(m, v); });
        return true;
    }();
    Q_UNUSED(registrados);
}
