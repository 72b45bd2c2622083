#pragma once

#include "documents/situacao_nota_movimento.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QStyledItemDelegate>
#include <functional>

// The colours and font of a cell of the documents screen's grids. Invalid colours leave the
// grid's own.
struct PinturaCelula
{
    QColor fundo;
    QColor fonte;
    bool negrito = false, italico = false, riscado = false;
};

// A row of the document list, as its painting reads it.
struct LinhaDocumento
{
    bool expedicao = false; // the type is "Expedição"
    QString serie{};
    bool focada = false;         // the selected cell of the focused grid
    bool somenteLeitura = false; // the column is read-only
    bool historico = false;
};
PinturaCelula PinturaDocumento(const LinhaDocumento& linha);

// A row of the items grid, as its painting reads it.
struct LinhaItem
{
    QString tipo{}, converte{}, qtdCancelado{}, detalhada{}, entregue{}, qtde{};
    bool expedicao = false;
    bool focada = false;
    bool somenteLeitura = false;
    bool historico = false;
};
PinturaCelula PinturaItem(const LinhaItem& linha);

// Paints a grid of the screen: `pintura` gives a cell's colours from its row and column, and
// `nota`, when set, the invoice glyph of a cell (Nenhuma: none). Its cells are typed through the
// grids' editors.
class PinturaGradeMovimento : public EditoresGrade
{
public:
    using Regra = std::function<PinturaCelula(int linha, int coluna, bool focada)>;
    using Nota = std::function<SituacaoNota(int linha, int coluna)>;
    PinturaGradeMovimento(QObject* parent, Regra pintura, Nota nota = {});
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    Regra pintura_;
    Nota nota_;
};

// The glyph of an invoice state, drawn at the left of the fiscal number.
QColor CorSituacaoNota(SituacaoNota situacao);

// A row of the receivables band, as its painting reads it: later rules win (overdue red, due
// later green, paid blue, not received white on black, type "0" fuchsia, a marked receivable and
// the focused cell yellow).
struct LinhaRecPag
{
    bool historico = false;
    QDate vencimento{}, hoje{};
    bool pago = false;
    QString tipo{};
    bool marcada = false;
    bool focada = false;
};
PinturaCelula PinturaRecPag(const LinhaRecPag& linha);

// A cell of the payment plan grid: every other row tinted, the columns F3 fills grey, the
// focused cell yellow.
PinturaCelula PinturaParcelaPlano(int linha, bool somenteLeitura, bool focada);

// A documents screen grid's model whose title of the column the rows are ordered by is green
// with white text; `ordem` names that column's field (any case).
class ModeloGradeOrdenada : public ModeloGradeEditavel
{
public:
    using ModeloGradeEditavel::ModeloGradeEditavel;
    std::function<QString()> ordem;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
