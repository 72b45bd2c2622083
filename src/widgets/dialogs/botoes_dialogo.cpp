#include "widgets/dialogs/botoes_dialogo.h"

#include "widgets/glyphs.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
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

void BotoesSigaSaida(QDialog* janela, QPushButton*& siga, QPushButton*& saida)
{
    siga = BotaoDialogo(janela, "BtSiga", "&Siga", "Executar função", "siga32");
    saida = BotaoDialogo(janela, "BtSaida", "Esc", "Saída", "saida32");
    QObject::connect(saida, &QPushButton::clicked, janela, &QDialog::reject);
}

void LinhaDeBotoes(QFormLayout* forma, QPushButton* primeiro, QPushButton* segundo)
{
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(primeiro);
    botoes->addWidget(segundo);
    forma->addRow(botoes);
}
