#pragma once

#include "platform/report/report_model.h"

#include <QImage>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class Dataset;

// A column slot of a generic listing: header text and width, the source field (or a
// formula), a format marker ("#,##0.00", "#,##0.000", "hh:mm", "DD/MM/AA",
// "dd/mm/yy hh:mm") and, for bound slots, a display mask. `texto` is what a text slot whose
// field is "xx" keeps printing (the caller writes it). An `ajustar` slot grows to its text: a
// value wider than the slot wraps and its row grows, where the others are cut at the slot's edge.
// `fonte`: the value's point size where the layout gives one (0: the listing's own).
struct SlotListagem
{
    QString cabecalho{};
    int largura = 0;
    int alinhamento = Qt::AlignLeft;
    QString campo{};
    QString marcador{};
    std::function<QString(const report::ReportRow&)> formula{};
    QString mascara{};
    QString texto{};
    bool ajustar = false;
    int fonte = 0;
};

// The flat generic listings of any open dataset, in its own order: titles and logo, column
// slots flowing from the left (a slot without a field takes no room), sums, a detail text
// under each row and footer lines. They never build SQL and never filter.
class ListagemPlana
{
public:
    QImage Imagem;
    QString TituloPrincipal;
    QString TituloSecundario;
    QString TituloTerciario;
    std::vector<SlotListagem> Colunas; // Db01 ..
    std::array<QString, 5> Soma;       // fields summed, Soma1 .. Soma5
    // A sum of what a formula gives per row, in place of a field (placed like a free sum).
    std::array<std::function<double(const report::ReportRow&)>, 5> SomaFormula;
    std::array<QString, 4> SomaLabel{"SomaLabel1", "SomaLabel2", "SomaLabel3", "SomaLabel4"};
    // Where each sum label begins and how wide they are.
    std::array<double, 4> EsquerdaSomaLabel{0, 110, 220, 330};
    double LarguraSomaLabel = 105;
    // The sums only open the totals band for the labels, which carry the totals as text: their
    // figures are not printed.
    bool SomasSemValor = false;
    QString MbDetalhada;          // field printed under each row
    bool MbDetalhadaRich = false; // the detail field holds rich text (RTF or HTML)
    QString DbImagem;             // picture field shown at the right end of each row
    double LarguraImagem = 41;    // that picture's width
    double AlturaDados = 16;      // the height of each row's band
    int FonteTerciario = 7;       // the third title's point size
    QStringList QrMemo1;          // footer lines
    double EsquerdaMemo1 = 0;     // where the footer lines begin
    // Alternate row colours: this machine's option "ImprimeAmarelo", read when the listing is made.
    bool ImprimeAmarelo = false;
    // The A4 model whatever the printer's paper: the shop's option "usarpapela4" (the portrait
    // listing; the landscape one starts without it).
    bool UsarPapelA4 = false;

    // The listing's report, laid out from the slots as they are set now. Throws
    // std::out_of_range for a text slot whose field the dataset lacks.
    report::Report Montar() const;

protected:
    struct Perfil
    {
        QMarginsF margens;
        QPageLayout::Orientation orientacao = QPageLayout::Portrait;
        double faixaCabecalho = 23; // the column header strip
        double separador = 4;
        std::function<bool(int)> deTexto;
        // A text slot's field "xx" keeps the caller's text.
        bool textoLivre = false;
        std::function<QString(int, const QString&, const QString&, const QString&, bool&)> textoSlot;
        bool* amarelo = nullptr; // the row-colour flag of the whole program run
    };
    ListagemPlana(const Dataset& dados, int quantidade, Perfil perfil);

private:
    const Dataset& dados_;
    Perfil perfil_;
};

// A rich-text field (RTF or HTML; plain text too) as the HTML the detail band draws: paragraphs,
// line breaks, bold, italics and underlining kept; RTF's font, colour and style tables dropped.
QString HtmlDeRich(const QString& texto);
// The same text without its markup.
QString TextoSimplesDeRich(const QString& texto);

namespace listagem {

// The tests a text slot runs on its field, in its order; the first that applies writes.
enum class Teste { Dinheiro, Tres, Hora, DataHora, DataCurta, DataCurtaK, DataLonga };
QString TextoFormatado(const std::vector<Teste>& ordem, bool centraData, const QString& marcador,
                       const QString& origem, const QString& texto, bool& centralizar);

// The height of a listing's titles: taller when there is a third title.
double AlturaTitulos(const QString& terciario);
// The top of a listing's page header: the logo, the main and second titles (the second in
// `fonteSecundario`), a line and the third title when there is one, and the page, date,
// operator and version block on the right. The third title in `pontosTerciario` points.
void TitulosCabecalho(report::Band& cab, double largura, const QImage& imagem, const QString& principal,
                      const QString& secundario, const QString& terciario, const QFont& fonteSecundario,
                      int pontosTerciario = 7);

} // namespace listagem
