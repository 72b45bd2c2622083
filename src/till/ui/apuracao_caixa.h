#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>
#include <memory>

class ModeloGradeEditavel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class ctrlTDBGrid;

// "Movimento de Caixa": the latest entries of the till (or of its history), filtered, sorted,
// deleted with the rights, and the payment form of a cash in or cash out changed from a list.
class TApuracaoCaixa : public QDialog
{
    Q_OBJECT
public:
    explicit TApuracaoCaixa(QWidget* parent = nullptr);
    ~TApuracaoCaixa() override;
    void EditarCaixa(const QString& tabela);
    void Filtrar(const QString& empresa, const QString& documento, const QString& data, const QString& forma,
                 const QString& operador, const QString& caixa);
    void Ordenar(const QString& coluna);
    void ExcluirClick();
    // Saves the row being edited or added (refused without the right to change the file).
    void GravarClick();
    // Adds a row to type in, the cursor on its first column.
    void IncluirClick();
    void CancelarClick();
    // Opens the filter panel; its "Cancelar" drops the filter.
    void AbrirFiltro();
    void CancelaFiltroClick();
    void FormaEscolhida(const QString& forma);

    ctrlTDBGrid* Grid1;
    QStatusBar* Status; // the caps-lock and num-lock state
    QLabel* LbForma;
    QComboBox* CbForma;
    QPushButton* Sair;
    QPushButton* Gravar;
    QPushButton* Excluir;
    QPushButton* Incluir;
    QPushButton* Cancelar;
    QPushButton* Historico;
    QPushButton* Ativo;
    QPushButton* Calendario;
    QPushButton* FiltroOff;
    QPushButton* FiltroOn; // shown while a filter is on
    // The filter panel.
    QWidget* PnFiltro;
    QLineEdit* FtEmpresa;
    QLineEdit* FtDocumento;
    QLineEdit* FtDataEmissao;
    QLineEdit* FtForma;
    QLineEdit* FtOperador;
    QLineEdit* FtNumeroCaixa;
    QPushButton* SigaFiltro;
    QPushButton* SaidaFiltrar;
    QPushButton* CancelaFiltro;
    Dataset Caixa;

private:
    void Abrir(const QString& sql, const QString& titulo);
    void MostrarForma();
    // The titles maroon with white text; the sorted column's stands out.
    void ColorirTitulos(const QString& colunaOrdenada = {});
    QString tabela_ = "caixa";
    QString condicao_;
    std::unique_ptr<ModeloGradeEditavel> modelo_;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
