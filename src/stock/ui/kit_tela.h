#pragma once

#include "core/documents/kits.h"

#include <QDialog>
#include <memory>

class Dataset;
class DatasetModel;
class QLineEdit;
class QPushButton;
class QTableView;

// " Tabela de Kits": the company's kits with the value of one kit; the one picked goes back to
// the counter (its code and the number of kits) or is posted into a document.
class TKitTmpForm : public QDialog
{
    Q_OBJECT
public:
    explicit TKitTmpForm(QWidget* parent = nullptr);
    ~TKitTmpForm() override;

    // company, document number, kit code, the document's machine and type. Without a number the
    // list is shown and the pick handed back (ProdutoEscolhido, QtdeEscolhida); with a number
    // the picked kit, or the given code without the list, is posted into the document (true).
    bool MontarKit(const QString& empresa, const QString& numero, const QString& kit, const QString& maquina,
                   const QString& tipo);
    // The pick: the current kit posted (with a document) or handed back; the window closes.
    void KitSigaClick();
    // Reopens the list on the descriptions that begin with the filter's text.
    void Filtrar();

    QTableView* DbgKit;
    QLineEdit* DescricaoProduto;
    QLineEdit* EdQtde;
    QPushButton* BtSiga;
    QPushButton* BtSaida;
    QString ProdutoEscolhido;
    QString QtdeEscolhida = "1";

protected:
    // Enter in the filter or in the number of kits goes to the list; Enter in the list picks.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    DocumentoKit documento_;
    bool lancado_ = false;
    std::unique_ptr<Dataset> lista_;
    DatasetModel* modelo_ = nullptr;
};
