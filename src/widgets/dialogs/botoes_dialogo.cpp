#include "widgets/dialogs/botoes_dialogo.h"

#include "widgets/glyphs.h"

#include <QPixmap>
#include <QPushButton>

QPushButton* BotaoDialogo(QWidget* pai, const QString& nome, const QString& legenda, const QString& dica,
                          const QString& glifo)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setIcon(QPixmap::fromImage(DesenharGlifo(glifo)));
    b->setAutoDefault(false);
    return b;
}
