#pragma once

#include "production/producao_db.h"

#include <QColor>
#include <QDate>
#include <QString>

// The colours the production grids draw their cells in (the later rule wins): late orders red,
// concluded ones green, cancelled rows and grey fields silver, flagged items aqua, the selected
// cell yellow.
struct CorCelulaProducao
{
    QColor fundo = Qt::white;
    QColor fonte = Qt::black;
};

// `fundo` is the grid's own colour, silver in the history view.
CorCelulaProducao CorCelulaOrdem(const LinhaSql& ordem, VisaoProducao visao, const QDate& hoje,
                                 bool somenteLeitura, bool selecionada, const QColor& fundo = Qt::white);
CorCelulaProducao CorCelulaItem(const LinhaSql& item, bool somenteLeitura, bool selecionada,
                                const QColor& fundo = Qt::white);
// A raw material's quantity is grey when the width is shown and weight is off.
CorCelulaProducao CorCelulaMateriaPrima(const QString& campo, bool porPeso, bool larguraVisivel,
                                        bool somenteLeitura, bool selecionada,
                                        const QColor& fundo = Qt::white);

// A process step's cell (and a payable's): the grid's colour, silver for a field not typed, the
// selected cell yellow.
CorCelulaProducao CorCelulaProcesso(bool somenteLeitura, bool selecionada, const QColor& fundo = Qt::white);

// The complexity of an item: its process steps and quantity looked up in `prodcomplexidade`; the
// surcharge percent found (0 when none) is written to the item's `complexidadecusto`. The steps
// and the item are those of the module's tables: an archived item's are counted in the archive.
struct ComplexidadeItem
{
    int processos = 0;
    int qtde = 0;
    bool encontrada = false;
    double percentual = 0;
    QString custo; // "1.234,50", "não encontrado" or "falta dados"
};
ComplexidadeItem MontaComplexidade(const TProducaoDb& db, const QString& recnoItem);
