#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class TVariaveis;

// The edition theme: from the identity texts of the global-state form (SistemaAtivo,
// NomeModulo, TipoNegocio) it decides the button folder, the solid colour with its text
// colour, the text colour on the gradient and the background gradient.
void AplicarTemaEdicao(TVariaveis& v);
// Adapts the edition to this machine's business type (the change of TipoNegocio).
void AdaptarTipoNegocio(TVariaveis& v);
// Writes the placeholder button pictures of every folder word, over existing files.
void CriarBotoesFaltantes();

// The named gradients and edition pictures (DegradeeAzul, FundoEscovado, ImZefra, ...).
QImage ImagemTema(const QString& nome);
