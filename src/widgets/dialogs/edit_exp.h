#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <QTableWidget>

// An edit box whose text is an arithmetic formula (see AvaliarExpressao). Screens that test
// price formulas put a formula with its numbers into the text and ask for the result.
class TEditExp : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEditExp(QWidget* parent = nullptr);

    double Valor = 0; // the last computed value; 0 after an error
    int Erro = 0;     // the error code of the last computation; 0 = none

    // The number format of TextoFormatado ("#,##0.00"); empty: the general format.
    const QString& Mask() const { return mask_; }
    void setMask(const QString& mascara) { mask_ = mascara; }
    // A grid of variables: column 1 the name, column 2 its value; row 0 is a title row.
    QTableWidget* VarGrid() const { return varGrid_; }
    void setVarGrid(QTableWidget* grade) { varGrid_ = grade; }
    bool UseVar() const { return useVar_; }
    void setUseVar(bool usar) { useVar_ = usar; }

    // Computes Valor and Erro from the text (with the variables of the grid when UseVar is on).
    void Calcular();
    // Calcular, then Valor in the Mask's format.
    QString TextoFormatado();
    // The formula after the variables were put in, upper-cased.
    const QString& Formula() const { return formula_; }

private:
    QString mask_;
    QPointer<QTableWidget> varGrid_;
    bool useVar_ = false;
    QString formula_;
};

// A value in a number format: the decimals are the digits after the mask's ".", thousands points
// when it holds ","; an empty mask gives the general format ("2,5").
QString FormatarValorMascara(double valor, const QString& mascara);
