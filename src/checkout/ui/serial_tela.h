#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class DatasetModel;
class TCaixaDb;
class TEntradaCaixa;

// "Lançamento de Serial": the serials scanned one by one into this machine's work table, then
// entered into the sale as one item per product (Esc, after the question), or given up ("Esc"
// button). The counters compare them with the quantity of the current item.
class TPainelSerialCaixa : public QDialog
{
    Q_OBJECT
public:
    TPainelSerialCaixa(TCaixaDb& caixa, TEntradaCaixa& entrada, QWidget* parent = nullptr);

    // Enter: the serial typed is collected.
    void Coletar();
    // Esc in the panel: the collected serials go into the sale after the question.
    void EntrarColetados();
    void SigaSerialClick();   // "Efetivar" (the plain cash desk edition only)
    void SerieExcluirClick(); // "Excluir" the serial of the current row
    void SerieSairClick();    // "Esc": gives the collected serials up after the question

    QLineEdit* CodigoSerial;
    QTableView* DbgSerie;
    QWidget* PnSerialRestante;
    QLabel* SerialTotal;
    QLabel* SerialLancar;
    Dataset& seriais() { return seriais_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Reler();
    TCaixaDb& caixa_;
    TEntradaCaixa& entrada_;
    Dataset seriais_;
    DatasetModel* modelo_;
    double totalItem_ = 0;
};
