#pragma once

#include <QDialog>
#include <QMap>
#include <memory>

class Dataset;
class ModeloGradeEditavel;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class ctrlTDBGrid;

// The phone agenda over customers, suppliers, staff, partners, prospects, referrers and
// resellers: one source at a time, a name found while it is typed, the current row's phones
// and address corrected in place, and the customer an e-mail address belongs to. The partners'
// names are typed in the list itself: a new partner is a new row of the list.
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

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrarLinha();
    // The refusal to edit the current row of the source for this user, or empty.
    QString recusaEdicao() const;
    // The first key typed into a box of the row asks for its edit: refused, the row is shown
    // again as stored.
    void caixaEditada();
    void lerDadosCliente();

    std::unique_ptr<Dataset> lista_, contatos_, indicador_;
    ModeloGradeEditavel* modelo_;
    bool linhaLiberada_ = false;
    QFormLayout *formDados_, *formIndicador_;
    QMap<QString, QLineEdit*> caixas_, caixasIndicador_;
    QString tipo_;
};

void AbrirAgenda();
