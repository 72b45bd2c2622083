#pragma once

#include "platform/report/report_model.h"
#include "production/folha_producao.h"
#include "production/ordem_impressa.h"

#include <QImage>

// The photo layouts: one item with its large photo, characteristics and raw materials, and the
// whole order (or quote) with a large photo of its first item. Each print draws its picture from
// the bytes read for it: a stored photo from the item's row, else the file the item names.

// The picture of an item: its stored photo, else the file of `caminhofoto`. False, with the
// loader's message in `erro`, when a named file cannot be read as a picture; true with a null
// picture when the item has neither.
bool FotoItemProducao(const LinhaImpressa& item, QImage& foto, QString& erro);

// `TNotaA4Foto`: the item of record `recnoItem` for a destination.
report::Report NotaA4Foto(const OrdemImpressa& ordem, qint64 recnoItem, const QImage& foto,
                          const DestinoImpressao& destino, const OpcoesFolhaProducao& opcoes);
// `TNotaA4FotoX`: every item, the first item's photo, characteristics and (for a financial
// destination) the payment lines.
report::Report NotaA4FotoX(const OrdemImpressa& ordem, const QImage& foto, const DestinoImpressao& destino,
                           const OpcoesFolhaProducao& opcoes);
