#pragma once

#include <QDialog>
#include <QMap>
#include <memory>

class Dataset;
class DatasetModel;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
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
    // The customer's contacts and referrer, read on every move to another customer.
    Dataset& contatos() { return *contatos_; }
    Dataset& indicador() { return *indicador_; }
    // A box of the page "Dados Cadastrais" by its column, or of the page "Indicador"
    // ("INDICACAO", "TELEFONE", "EMAIL", "ANIVERSARIO").
    QLineEdit* caixa(const QString& coluna) const;
    // The captions of the pages the current source shows, in their order.
    QStringList paginasVisiveis() const;
    QMap<QString, QPushButton*> Botoes;
    QPushButton *BtIncluir, *BtExcluir, *BtSalvar;
    QLineEdit *NomePesquisa, *EdEmail;
    ctrlTDBGrid* DbgLista;
    ctrlTDBGrid* DbgContato;
    QTabWidget* Paginas;

private:
    void mostrarLinha();
    void lerDadosCliente();

    std::unique_ptr<Dataset> lista_, contatos_, indicador_;
    DatasetModel* modelo_;
    QFormLayout *formDados_, *formIndicador_;
    QMap<QString, QLineEdit*> caixas_, caixasIndicador_;
    QString tipo_;
};

void AbrirAgenda();
