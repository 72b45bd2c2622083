/*
 * Draws the named glyph as the button's icon; a null button is ignored.
 */
#include "registries/ui/glifo_botao.h"

#include "widgets/glyphs.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>

void PorGlifo(QAbstractButton* botao, const QString& nome)
{
    if (botao)
        botao->setIcon(QIcon(QPixmap::fromImage(DesenharGlifo(nome))));
}
