#pragma once

#include "platform/sql/dataset.h"

#include <QColor>
#include <QDialog>
#include <QList>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;
class TCaixaDb;

// The frame of the cash desk's capture forms (counter pre-sales, service orders): filter boxes
// over a list of the documents waiting, the line under it, "Siga" and "Saída". Enter moves through
// the boxes and, in the last one, searches; Enter or a double click on the list captures the
// document under the cursor; Down goes to the list, Up from its first row back to the boxes; Esc
// closes.
class TCapturaCaixa : public QDialog
{
    Q_OBJECT
public:
    // Shows the form modally; true when a document was captured.
    bool Executar();
    // The document under the list's cursor, captured after its checks.
    virtual void Siga() = 0;
    // Enter in the last filter box.
    virtual void Pesquisar() = 0;

    QTableView* Grade;
    QLabel* Faixa;
    Dataset& lista() { return lista_; }

protected:
    TCapturaCaixa(TCaixaDb& caixa, const QString& nome, const QString& titulo, const QString& faixa,
                  const QStringList& colunas, const QStringList& titulos, QWidget* parent);
    // A filter box under its label, in the order Enter goes through them.
    QLineEdit* NovaCaixa(const char* nome, const QString& rotulo, bool data = false);
    void Listar(const QString& sql);
    // The list's column widths in pixels, in the order of its columns (0 leaves one as it is).
    void LargurasDaLista(const QList<int>& larguras);
    // The document chosen was captured: the form closes.
    void Capturado();
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    TCaixaDb& caixa_;
    Dataset lista_;
    QList<QLineEdit*> caixas_;
    bool capturando_ = false;
    // The names and hints of the two buttons, which each capture gives its own.
    QString nomeSiga_ = QStringLiteral("CapturarBalcaoSiga");
    QString nomeSaida_ = QStringLiteral("CapturarBalcaoSaida");
    // The list's titles: centred, white on this colour.
    QColor corTitulos_ = QColor(0, 128, 0);
    // How the list shows the documents' dates; their totals show as amounts.
    QString formatoData_ = QStringLiteral("dd/MM/yyyy");
    QString dicaSiga_ = QStringLiteral("Executar ( Alt + S )");
    QString dicaSaida_ = QStringLiteral("Saída ( esc )");

private:
    QHBoxLayout* filtros_;
    bool capturou_ = false;
};
