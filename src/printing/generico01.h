#pragma once

#include "platform/report/report_model.h"

#include <QImage>
#include <QStringList>
#include <array>

class Dataset;

// A column slot of a generic listing: header text and width, the source field (or a
// formula), a format marker ("#,##0.00", "#,##0.000", "hh:mm", "DD/MM/AA",
// "dd/mm/yy hh:mm") and, for bound slots, a display mask.
struct SlotListagem
{
    QString cabecalho{};
    int largura = 0;
    int alinhamento = Qt::AlignLeft;
    QString campo{};
    QString marcador{};
    std::function<QString(const report::ReportRow&)> formula{};
    QString mascara{};
};

// The flat generic listing of any open dataset, in its own order: titles and logo, up to 14
// column slots flowing from the left (a slot without a field takes no room), sums, a detail
// text under each row and footer lines. It never builds SQL and never filters.
class TGenerico01
{
public:
    explicit TGenerico01(const Dataset& dados);

    QImage Imagem;
    QString TituloPrincipal;
    QString TituloSecundario;
    QString TituloTerciario;
    std::array<SlotListagem, 14> Colunas; // Db01 .. Db14
    std::array<QString, 5> Soma;        // fields summed, Soma1 .. Soma5
    std::array<QString, 4> SomaLabel{"SomaLabel1", "SomaLabel2", "SomaLabel3", "SomaLabel4"};
    QString MbDetalhada; // field printed under each row
    QStringList QrMemo1; // footer lines
    // Alternate row colours (the local option "ImprimeAmarelo").
    bool ImprimeAmarelo = false;

    // The listing's report, laid out from the slots as they are set now.
    report::Report Montar() const;

    // The text a text slot (1-based) writes for a field's text, by the slot's order of tests.
    static QString TextoSlot(int slot, const QString& marcador, const QString& origem, const QString& texto,
                             bool& centralizar);

private:
    const Dataset& dados_;
};
