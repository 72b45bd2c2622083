#pragma once

#include "account/carne_layout.h"

#include <QPoint>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolButton;

// "Definição do Formato do Carnê Pré-Impresso": the workstation's layout of the pre-printed
// booklet. The 28 fields are dragged over the coupon area and widened from their right edge;
// "&Salvar" stores them with the paper size, "&Preview" prints two sample bands as saved.
class TDefineCarne : public QWidget
{
    Q_OBJECT
public:
    explicit TDefineCarne(QWidget* parent = nullptr);

    // The stored layout onto the labels, and its save time.
    void AssimilaCFDP();
    // Stores the labels' places and the paper size.
    void GravaCFDP();
    void ImprimirClick();

    bool alterado() const { return alterado_; }
    QLabel* campo(int indice) const { return campos_[size_t(indice)]; }

    QToolButton *Gravar, *Calcular, *Imprimir, *Sair, *Help;
    QLabel* LbAtualizado;
    QLabel *Coordenadas, *Tamanho;
    QLineEdit *PapelAlt, *PapelLargura;
    QStatusBar* StatusBar;
    QFrame* ModeloNotaFiscal;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void mostrarFoco(QLabel* rotulo);
    void arrastar(QLabel* rotulo, const QPoint& posicao);

    std::array<QLabel*, CamposCarne> campos_{};
    LayoutCarne layout_;
    bool alterado_ = false;
    // The drag under way: the field, a resize or a move, and where the field was grabbed.
    QLabel* arrastado_ = nullptr;
    bool largura_ = false;
    QPoint pega_;
};

// Opens the editor, once at a time, without modality.
void AbrirDefinicaoCarne();
