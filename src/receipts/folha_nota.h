#pragma once

#include "platform/report/report_model.h"

// The pieces the sheet notes and forms of the cash desk draw alike on their bands.

// A fixed text.
void TextoFolha(report::Band& banda, const QString& nome, const QRectF& rect, const QString& texto,
                const QFont& fonte, int alinhamento = Qt::AlignLeft | Qt::AlignVCenter);

// The company's logo stretched to the sheet's fixed box, whatever the picture's own size; no
// picture draws nothing.
void LogoFolha(report::Band& banda, const QImage& imagem, const QRectF& rect);
