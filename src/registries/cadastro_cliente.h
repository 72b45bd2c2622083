#pragma once

#include "registries/cadastro_base.h"

#include <QMap>

class QLineEdit;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class TPainelMalaDireta;
class TPaginaAnimal;
struct FiltroClienteMontado;

// The customer registry: the list of customers with the pages of the current one, on the
// registry form cycle. Opened by other screens through `EditarCliente`.
class TCadastroCliente : public TCadastroBase
{
    Q_OBJECT
public:
    explicit TCadastroCliente(QWidget* parent = nullptr);

    // Lists the customers (no name), shows the one named, or starts the registration of a new
    // customer with that name, its company and phone; `controle` gets the focus afterwards.
    void EditarCliente(const QString& nome, const QString& empresa = {}, const QString& modo = {},
                       const QString& fone = {}, QWidget* controle = nullptr);
    // Copies the current customer under the placeholder name (double click on "Clonar", Alt+N).
    void BtClienteClonarClick();

    // The edit of a column on the pages (nullptr when the column has none).
    QLineEdit* campo(const QString& coluna) const { return campos_.value(coluna.toLower()); }
    QLineEdit* filtro(const QString& nome) const { return filtros_.value(nome); }

    QPushButton* BtClienteClonar;
    QCheckBox *PessoaFisica, *PessoaJuridica;

    // The listing side of the window (cadastro_cliente_listas.cpp): labels, search, filter and
    // order, listings, pets, the e-mail list, keys and grid colours.
    TPainelMalaDireta* PnMalaDireta = nullptr;
    QLineEdit *EdRazaoSocial, *BcCpf, *BcCnpj;
    QListWidget* CbEmpresa;
    // Runs the filter of the opening (every company ticked) and lists by trade name.
    void FiltroInicial();
    // Reads the list with the filter, the order prefix and `campo` (MontaIndice).
    void MontaIndice(const QString& campo);
    void SigaPesquisarClick() override;
    void SigaFiltroClick() override;
    void CancelaFiltroClick() override;
    void LimparFiltroClick() override;
    void TituloClick(int coluna) override;
    // A click on a filter label: its column joins the head of the order.
    void DefnirOrdem(QLabel* rotulo);
    void RefreshClick();
    const QString& prefixoOrdem() const { return prefixoOrdem_; }
    void SigaImprimirClick() override;
    // The e-mail list of the listed customers (button bar) or of the current one's contacts.
    void ListaEmailClick() override;
    void ListaEmailContatoClick();
    void SigaListaEmailClick() override;
    QCheckBox* CkPularlinha = nullptr;
    // The page "Animal" of the pet-clinic edition (null in the others).
    TPaginaAnimal* PgAnimal = nullptr;
    // Saves the animal being edited or added (its dataset's BeforePost); ends the handler.
    void GravarAnimalClick(Dataset& pet);
    QProgressBar* ProgressoTxt = nullptr;

protected:
    void PreencherPadroes(Dataset& ds) override;
    void VerificarAntesGravar(Dataset& ds) override;
    void CascataGravacao(const QString& recno, const QString& nomeAntigo) override;
    void VerificarExclusao() override;
    void MontarFiltro(FiltroCadastro& filtro) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void MalaDiretaClick() override;
    bool TeclaCadastro(QObject* objeto, QKeyEvent* tecla) override;
    bool TeclaF3(const QString& coluna) override;

private:
    void montarListas();
    void carregarEmpresas();
    FiltroClienteMontado criteriosFiltro();
    void aplicarFiltro(bool reler);
    void montarCoresGrade();
    void voltarGrade();
    void focarCampo(const QString& pagina, const QString& coluna);
    QString prefixoOrdem_;
    bool marcarEmpresas_ = true;
    QString tipoListaEmail_ = "Cliente";
    void imprimirFicha();
    void montarPets();
    void carregarPets();
    bool TeclaPet(QKeyEvent* tecla);
    void montarPaginas();
    void montarFiltros();
    void mostrarPagina(const QString& legenda);

    QMap<QString, QLineEdit*> campos_;
    QMap<QString, QLineEdit*> filtros_;
    QString nomeNovo_;
};

// The entry other screens use: creates the window and calls EditarCliente.
void AbrirCadastroCliente(const QString& nome, const QString& empresa, const QString& modo,
                          const QString& fone, QWidget* controle);
