#include "widgets/dialogs/edit_exp.h"

#include "core/text/avaliar_expressao.h"
#include "core/text/conversoes.h"

#include <QTableWidget>

TEditExp::TEditExp(QWidget* parent) : QLineEdit(parent) {}

void TEditExp::Calcular()
{
    formula_ = text().toUpper();
    if (useVar_ && varGrid_ && varGrid_->columnCount() > 2 && varGrid_->rowCount() > 1) {
        for (int linha = 1; linha < varGrid_->rowCount(); ++linha) {
            const QTableWidgetItem* nome = varGrid_->item(linha, 1);
            if (!nome || nome->text().isEmpty())
                break;
            const QString marca = "[" + nome->text().toUpper() + "]";
            const QTableWidgetItem* item = varGrid_->item(linha, 2);
            const QString valor = item ? item->text() : QString();
            // A value that holds its own name would be put in for ever: it is left out, and
            // the name left in the formula makes it fail to evaluate.
            if (valor.toUpper().contains(marca))
                continue;
            formula_.replace(marca, valor);
        }
    }
    int posicao = 0;
    Valor = AvaliarExpressao(formula_, Erro, posicao);
    if (Erro != 0)
        Valor = 0;
}

QString TEditExp::TextoFormatado()
{
    Calcular();
    return FormatarValorMascara(Valor, mask_);
}

QString FormatarValorMascara(double valor, const QString& mascara)
{
    if (mascara.isEmpty())
        return TextoGeral(valor);
    const int ponto = int(mascara.indexOf(u'.'));
    int decimais = 0;
    if (ponto >= 0)
        for (int i = ponto + 1; i < mascara.size() && (mascara[i] == u'0' || mascara[i] == u'#'); ++i)
            ++decimais;
    // From the decimal the amount stands for, half up at the shown places: 1,005 shows 1,01.
    QString r = TextoFixoDecimal(valor, decimais, 15);
    if (!mascara.contains(u','))
        r.remove(u'.');
    return r;
}
