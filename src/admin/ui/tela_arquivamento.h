#pragma once

#include "admin/arquivamento.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// "Enviar para Histórico" / "Trazer do Histórico": one page per family of records, each with the
// kinds to move, a company (blank: all) and the period. The caption is the mode.
class TArquivamento : public QDialog
{
    Q_OBJECT
public:
    explicit TArquivamento(QWidget* parent = nullptr);

    // Shows the screen modally with the caption "Enviar para Histórico" or "Trazer do Histórico".
    static void MostraArquivarAtivar(const QString& titulo);
    void Preparar(const QString& titulo);
    // The run: dates checked, the question asked, the page's moves made.
    void SigaHistoricoClick();
    // The choices on screen.
    PedidoArquivamento Pedido() const;

    QTabWidget* PageArquivar;
    QMap<QString, QListWidget*> Listas; // by page name
    QCheckBox* CkFinanceiroTodos;
    QCheckBox* CkEstoqueTodos;
    QComboBox* CbEmpresaHst;
    QLineEdit* HistoricoInicio;
    QLineEdit* HistoricoFim;
    QPushButton* BtSiga;
    QPushButton* BtSaida;
};
