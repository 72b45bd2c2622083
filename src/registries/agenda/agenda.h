#pragma once

#include <QDialog>
#include <QMap>
#include <memory>

class Dataset;
class DatasetModel;
class QLineEdit;
class QPushButton;
class ctrlTDBGrid;

// The phone agenda over customers, suppliers, staff, partners, prospects, referrers and
// resellers: one source at a time, a name found while it is typed, the current row's phones
// and address corrected in place, and the customer an e-mail address belongs to.
class TAgenda : public QDialog
{
    Q_OBJECT
public:
    explicit TAgenda(QWidget* parent = nullptr);
    ~TAgenda() override;

    void DefineSource(const QString& tipo);
    // A character typed into the name search box (an empty key for Backspace's text).
    void NomePesquisaMudou(const QString& texto);
    void SigaEmailClick();
    void SalvarClick();
    void IncluirClick();
    void ExcluirClick();

    const QString& tipo() const { return tipo_; }
    Dataset& lista() { return *lista_; }
    QLineEdit* caixa(const QString& coluna) const { return caixas_.value(coluna); }
    QMap<QString, QPushButton*> Botoes;
    QPushButton *BtIncluir, *BtExcluir, *BtSalvar;
    QLineEdit *NomePesquisa, *EdEmail;
    ctrlTDBGrid* DbgLista;

private:
    void mostrarLinha();

    std::unique_ptr<Dataset> lista_;
    DatasetModel* modelo_;
    QMap<QString, QLineEdit*> caixas_;
    QString tipo_;
};

void AbrirAgenda();
