/*
 * Builds the label reports and sends them to print. The print table holds several labels per row
 * in numbered columns such as Cod1 and Cod2, and the two builders here place one group of elements
 * per number, side by side in a single detail band. RelatorioEtiquetas picks the builder by layout
 * name. When it returns nothing, the name is taken as the title of a user's template, and
 * ImprimirModeloEtiqueta runs that one, for printing or for the designer.
 */
#include "products/ui/labels/layouts_etiqueta.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/report_dispatch.h"
#include "products/labels/elementos_etiqueta.h"
#include "products/labels/formularios_fixos.h"
#include "products/labels/tabela_etiquetas.h"

#include <QWidget>

using namespace etiqueta;
using report::ReportElement;

namespace {

// Height of one line of code text. The positions of the bars and prices are worked out from it, so
// changing it moves the whole label.
constexpr double AlturaCodigo = 14;

// Font sizes arrive as typed text and never go below 4: "2" gives 4 and "9" gives 9.
double Pontos(const QString& texto)
{
    return double(std::max<qint64>(4, TextoParaInteiro(texto)));
}

// Hides, for the rest of the printout, the price of each position from 2 on whose description is
// empty in the row about to print.
void EsconderPrecosSemDescricao(report::Band& banda, int ultima, const QString& preco = "Preco")
{
    // The values are captured by copy because the function runs during printing, after the builder
    // has returned. A last row with two labels in a three-column layout has Descricao3 empty, so
    // Preco3 is hidden. The element is looked up each time and may be missing, as when prices are
    // turned off. Position 1 is not tested.
    banda.beforePrint = [ultima, preco](report::Band& b, const report::ReportRow& linha) {
        for (int n = 2; n <= ultima; ++n)
            if (linha.value("Descricao" + QString::number(n)).trimmed().isEmpty())
                if (ReportElement* e = b.find(preco + QString::number(n)))
                    e->visible = false;
        return true;
    };
}

} // namespace

// Any text other than the interleaved kind, an empty one included, gives Code 39.
report::Symbology SimbologiaGenerica(const QString& tipoeancodbarra)
{
    return tipoeancodbarra == "bcCode2OF5Interleaved" ? report::Symbology::Interleaved2of5
                                                      : report::Symbology::Code39;
}

report::Report RelatorioEtiquetaGenerica(std::shared_ptr<const report::ReportSource> fonte,
                                         const ConfiguracaoEtiqueta& config, const OpcoesEtiqueta& opcoes)
{
    report::Report r = NovoRelatorio(std::move(fonte), config);
    // Sizes of 0 or less become 1 here and below, so an unfilled setting still gives elements with
    // a size.
    const double altura = std::max(1, config.AlturaEtiqueta);
    report::Band& banda = r.addBand(report::BandKind::Detail, altura, "Etiqueta");
    const double fonte_ = Pontos(opcoes.FontSize), fontePreco = Pontos(opcoes.FontPreco);
    const double largura = std::max(1, config.ComprimentoBarra);
    const double alturaBarra = std::max(1, config.AlturaBarra);
    // The label is laid out from the bottom up. With a height of 100 and bars of 40, the code line
    // starts at 100 - 14 - 3 = 83 and the bars at 83 - 40 = 43, leaving 0 to 43 for the
    // description. Bars of 90 would start above the label, so their top is held at 0 and their
    // height is cut to 83.
    const double topoCodigo = altura - AlturaCodigo - 3;
    const double topoBarra = std::max(0.0, topoCodigo - alturaBarra);
    const report::Symbology simbologia =
        opcoes.Teste ? report::Symbology::Code39 : SimbologiaGenerica(config.tipoeancodbarra);
    // At least one label and at most seven go on a row: a setting of 0 gives 1, and 9 gives 7.
    const int posicoes = std::clamp(config.QtdeColunas, 1, 7);
    double esquerda = 2;
    for (int n = 1; n <= posicoes; ++n) {
        const QString s = QString::number(n);
        // The bars carry the factory code or the internal one according to CkCodigoFabrica, while
        // the text line below still shows the internal code.
        banda.add(Barra("Barra" + s, (opcoes.CkCodigoFabrica ? "Fab" : "Cod") + s,
                        {esquerda, topoBarra, largura, topoCodigo - topoBarra}, simbologia));
        ReportElement& descricao = banda.add(Texto("Descricao" + s, "Descricao" + s,
                                                   {esquerda, 0, largura, std::max(1.0, topoBarra)}, fonte_,
                                                   Qt::AlignLeft | Qt::AlignTop));
        descricao.wordWrap = true;
        descricao.visible = config.ImprimeNomeBarra == "T";
        const bool precoAoLado = config.ImprimePrecoDireitaBarra == "T";
        // The code leaves half of the width for the price, unless no price is printed. With a
        // width of 100 the code takes 50, and the price starts 5 further on and takes the
        // remaining 45.
        const double larguraCodigo = opcoes.CkSemPreco ? largura : largura * 0.5;
        ReportElement& codigo = banda.add(
            Texto("Cod" + s, "Cod" + s, {esquerda, topoCodigo, larguraCodigo, AlturaCodigo}, fonte_));
        if (precoAoLado) {
            // The code sizes to its text, and the price stands beside the bar code's right edge.
            codigo.rect.setWidth(largura);
        }
        if (!opcoes.CkSemPreco) {
            // Beside the bars, the price begins where the label's width ends and takes half of
            // that width more. With a width of 100 it needs 50 units of the gap, so
            // DistanciaBarras has to leave room for it before the next label. On the code line,
            // the price is never narrower than 10.
            const QRectF lugar = precoAoLado
                                     ? QRectF(esquerda + largura, 20, largura * 0.5, AlturaCodigo)
                                     : QRectF(esquerda + larguraCodigo + 5, topoCodigo,
                                              std::max(10.0, largura - larguraCodigo - 5), AlturaCodigo);
            banda.add(Preco("Preco" + s, "Preco" + s, lugar, fontePreco));
        }
        // With CkLocal the text shows the location under the same element name; the bars still
        // carry the factory code.
        if (opcoes.CkCodigoFabrica)
            banda.add(Texto("Fab" + s, (opcoes.CkLocal ? "Local" : "Fab") + s,
                            {esquerda + 2, topoCodigo - AlturaCodigo, largura, AlturaCodigo}, fonte_));
        // Moves on to the next label: with a width of 100 and a gap of 10, the labels start at 2,
        // 112 and 222.
        esquerda += largura + config.DistanciaBarras;
    }
    EsconderPrecosSemDescricao(banda, posicoes);
    Separador(r, config.DistanciaLinhas, opcoes.CkLinha);
    Rodape(r, config.AlturaRodape);
    return r;
}

// Stacks description, bars, code and up to four captioned prices, each label in the same column
// arrangement as the generic layout. The positions run from the top down, so AlturaEtiqueta must
// be large enough for all the price rows in use.
report::Report RelatorioEtiquetaVariosPrecos(std::shared_ptr<const report::ReportSource> fonte,
                                             const ConfiguracaoEtiqueta& config, const OpcoesEtiqueta& opcoes)
{
    report::Report r = NovoRelatorio(std::move(fonte), config);
    report::Band& banda = r.addBand(report::BandKind::Detail, std::max(1, config.AlturaEtiqueta), "Etiqueta");
    const double fonte_ = Pontos(opcoes.FontSize);
    const double largura = std::max(1, config.ComprimentoBarra);
    const double alturaBarra = std::max(1, config.AlturaBarra);
    const double alturaDescricao = 14;
    const bool comNome = config.ImprimeNomeBarra == "T";
    const double topoBarra = alturaDescricao;
    const double topoCodigo = topoBarra + alturaBarra;
    // Price rows whose instalment count is 0 take no room.
    std::array<double, 4> topos{};
    double topo = topoCodigo + AlturaCodigo;
    // With bars of 40 the code starts at 54 and the first price at 68. Counts of 1, 0, 3 and 1
    // give the tops 68, 80, 80 and 92: the second row is not printed, so the third takes its
    // place.
    for (int p = 0; p < 4; ++p) {
        topos[size_t(p)] = topo;
        if (opcoes.parcelas[size_t(p)] > 0)
            topo += 12;
    }
    // The limit here is six labels per row, one less than in the generic layout.
    const int posicoes = std::clamp(config.QtdeColunas, 1, 6);
    const QStringList sufixos{"", "a", "b", "c"};
    double esquerda = 2;
    for (int n = 1; n <= posicoes; ++n) {
        const QString s = QString::number(n);
        banda.add(Barra("Barra" + s, (opcoes.CkCodigoFabrica ? "Fab" : "Cod") + s,
                        {esquerda, topoBarra, largura, alturaBarra}));
        banda.add(Texto("Descricao" + s, "Descricao" + s, {esquerda, 0, largura, alturaDescricao}, fonte_))
            .visible = comNome;
        banda.add(Texto("Cod" + s, "Cod" + s, {esquerda, topoCodigo, largura, AlturaCodigo}, fonte_));
        for (int p = 0; p < 4; ++p) {
            // Must use the same test as the loop that computed the tops; a row printed with a
            // count of 0 would fall on the one after it.
            if (opcoes.parcelas[size_t(p)] <= 0)
                continue;
            // The four prices of a label are separate columns told apart by suffix: for label 2
            // they are Preco2, Preco2a, Preco2b and Preco2c.
            const QString coluna = "Preco" + s + sufixos[p];
            ReportElement& legenda = banda.add(
                Texto("Legenda" + s + sufixos[p], {}, {esquerda, topos[size_t(p)], largura / 2, 12}, fonte_));
            legenda.text = opcoes.legendas[size_t(p)];
            // The first price uses the currency helper and the others plain right-aligned text.
            // The element is finished as a local value and then moved into the band. Caption and
            // price take half of the width each.
            ReportElement preco =
                p == 0 ? Preco(coluna, coluna, {esquerda + largura / 2, topos[size_t(p)], largura / 2, 12},
                               fonte_)
                       : Texto(coluna, coluna, {esquerda + largura / 2, topos[size_t(p)], largura / 2, 12},
                               fonte_, Qt::AlignRight | Qt::AlignVCenter);
            // The other rows carry no currency symbol, but a price on a shelf label is to the
            // cent with the decimal comma: a third of 100 shows 33,33, never 33.3333.
            if (p > 0)
                preco.expression = [coluna](const report::ReportRow& l) {
                    return report::FormatNumber(l.number(coluna), "#,##0.00");
                };
            preco.font.setBold(true);
            banda.add(std::move(preco));
        }
        esquerda += largura + config.DistanciaBarras;
    }
    EsconderPrecosSemDescricao(banda, posicoes);
    Separador(r, config.DistanciaLinhas, opcoes.CkLinha);
    Rodape(r, config.AlturaRodape);
    return r;
}

// An empty name means the generic layout. An empty result tells the callers that the name is not
// built in, so a new fixed layout has to be recognised here or it will be looked up as a template.
std::optional<report::Report> RelatorioEtiquetas(const QString& layout,
                                                 std::shared_ptr<const report::ReportSource> fonte,
                                                 const ConfiguracaoEtiqueta& config,
                                                 const OpcoesEtiqueta& opcoes)
{
    using namespace layout_etiqueta;
    if (layout.isEmpty() || layout == Generica)
        return RelatorioEtiquetaGenerica(std::move(fonte), config, opcoes);
    if (layout == VariosPrecos)
        return RelatorioEtiquetaVariosPrecos(std::move(fonte), config, opcoes);
    return RelatorioFormularioFixo(layout, std::move(fonte), config, opcoes);
}

namespace {
// Declared ahead because ImprimirEtiquetas calls it and its body comes further down.
void ImprimirModeloEtiqueta(QWidget* tela, const QString& layout, const OpcoesEtiqueta& opcoes, QWidget* foco,
                            bool desenhar);
} // namespace

// Prints what is already in the print table, so the caller has to fill that table first. If the
// table cannot be opened, nothing is printed.
void ImprimirEtiquetas(QWidget* tela, const QString& layout, const ConfiguracaoEtiqueta& config,
                       const OpcoesEtiqueta& opcoes, QWidget* foco)
{
    Dataset codBar(&QvDbGlobal().Tmp);
    if (!AbrirSql(codBar, &QvDbGlobal().Tmp, "select * from " + TabelaCodBarra()))
        return;
    auto fonte = std::make_shared<report::DatasetSource>(codBar);
    if (std::optional<report::Report> relatorio = RelatorioEtiquetas(layout, fonte, config, opcoes)) {
        // The prepared pages hold their own copy of the rows: the preview keeps no pointer to
        // this dataset, which goes when the routine returns.
        ImprimirRelatorioFortes(tela, *relatorio, "N", "", 1, "N", {}, nullptr);
        return;
    }
    // Any other name is the title of a template the user designed.
    ImprimirModeloEtiqueta(tela, layout, opcoes, foco, false);
}

namespace {

// The label's template run: printed, or opened in the layout designer (`desenhar`) over the
// same two datasets the template prints from.
void ImprimirModeloEtiqueta(QWidget* tela, const QString& layout, const OpcoesEtiqueta& opcoes, QWidget* foco,
                            bool desenhar)
{
    const QString arquivo = BuscarCampo("impressaotipo", &QvDbGlobal().Rede, "tituloformulario", layout,
                                        "nomeformulario,tituloformulario");
    if (arquivo.isEmpty()) {
        // Printing nothing without a word would leave the user waiting for labels that never come.
        OpcoesMensagem aviso;
        aviso.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", o formulário de etiqueta [" + layout +
                            "] não está cadastrado nos tipos de impressão, nada foi impresso !!!",
                        "Atenção", "OK", aviso);
        return;
    }
    // The lookup returns the first field asked for, the file name, and leaves the rest in the
    // shared RetornoBuscarCampo. The title, second in the list, is therefore taken before anything
    // else runs.
    const QString titulo = RetornoBuscarCampo.value(2);
    // Opens the bracket that PrepararFast("0") closes after the run; the two datasets are opened
    // inside it. Number 1 holds the labels and number 2 the single row of settings, and templates
    // depend on that numbering.
    PrepararFast("1");
    AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Tmp, "select * from " + TabelaCodBarra());
    // The settings come from the table named in NomeTabelaConfigGrl or, when that is empty, from
    // this machine's own: a CodigoMaquina of "03" gives configgrl03.
    AbrirSql(DbFrp()->Zq(2), &QvDbGlobal().Local,
             "select ImpressoraBarra,TopoBarra,ImprimeNomeBarra,LeftBarra,AlturaRodape,DistanciaLinhas,"
             "AlturaEtiqueta,ComprimentoBarra,AlturaBarra,AlturaPapelBarra,imprimePreco,imprimeprecoacima,"
             "imprimeprecoabaixo,QtdeColunas,DistanciaBarras,ImprimePrecoDireitaBarra,etqfontepreco,etqfonte "
             "from " +
                 (NomeTabelaConfigGrl.isEmpty() ? "configgrl" + CodigoMaquina : NomeTabelaConfigGrl) +
                 " limit 0,1");
    // The screen is minimised while the template runs and brought back below. Both steps allow for
    // a call without a screen.
    if (tela)
        tela->showMinimized();
    // The word DESIGNREPORT in place of the title makes the same call open the designer instead of
    // printing.
    ImprimirFast(arquivo, desenhar ? QString("DESIGNREPORT") : titulo, layout, opcoes.FontSize, foco, "");
    PrepararFast("0");
    if (tela)
        tela->showNormal();
}

} // namespace

void DesenharEtiqueta(QWidget* tela, const QString& layout, const OpcoesEtiqueta& opcoes, QWidget* foco)
{
    using namespace layout_etiqueta;
    // The report is built only to learn whether the name is a built-in layout, and is then thrown
    // away. A source without columns and default settings are enough for that.
    if (RelatorioEtiquetas(layout, std::make_shared<report::TableSource>(QStringList{}), {}, opcoes)) {
        // The built-in layouts are laid out from the label settings, not from a template.
        OpcoesMensagem aviso;
        aviso.cor = Vermelho;
        // An empty layout name is shown as the generic one, so the brackets in the message are not
        // left blank.
        MostrarMensagem(NomeUsuario + ", o formulário [" + PrimeiroNaoVazio(layout, Generica) +
                            "] é do sistema e se ajusta pela configuração de etiquetas; para desenhar um "
                            "formulário, cadastre-o nos tipos de impressão e escolha-o na configuração !!!",
                        "Atenção", "OK", aviso);
        return;
    }
    ImprimirModeloEtiqueta(tela, layout, opcoes, foco, true);
}
