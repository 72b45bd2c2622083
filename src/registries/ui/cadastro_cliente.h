#pragma once

#include "registries/cliente_regras.h"
#include "registries/ui/cadastro_base.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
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
    ~TCadastroCliente() override;

    // Lists the customers (no name), shows the one named, or starts the registration of a new
    // customer with that name, its company and phone; `controle` gets the focus afterwards.
    void EditarCliente(const QString& nome, const QString& empresa = {}, const QString& modo = {},
                       const QString& fone = {}, QWidget* controle = nullptr);
    // Copies the current customer under the placeholder name (double click on "Clonar", Alt+N).
    void BtClienteClonarClick();

    // The edit of a column on the pages (nullptr when the column has none): the first page's
    // one, or the one on the page of that object name.
    QLineEdit* campo(const QString& coluna) const { return campos_.value(coluna.toLower()); }
    QLineEdit* campoNaPagina(const QString& pagina, const QString& coluna) const;
    // The control that shows a column (an edit, a drop-down or a check box), for the focus.
    QWidget* controle(const QString& coluna) const;
    QLineEdit* filtro(const QString& nome) const { return filtros_.value(nome); }
    // A page by its object name ("PgTarvel", "Complemento", "PgContato" ...).
    QWidget* pagina(const QString& objeto) const;
    bool paginaVisivel(const QString& objeto) const;
    // A clickable label or picture by its object name ("LbCivil", "LbCnpj", ...).
    QPushButton* rotulo(const QString& objeto) const;

    // --- Contacts and additional salespeople ---
    Dataset& Contat() { return *contat_; }
    ctrlTDBGrid* DbgContato = nullptr;
    QComboBox* CbVendedorExtra = nullptr;
    QListWidget* CkVendedor = nullptr;
    QPushButton *Incluir22 = nullptr, *Excluir22 = nullptr;
    void Incluir22Click();
    void Excluir22Click();

    // --- Pictures ---
    Dataset& CliFoto() { return *cliFoto_; }
    QLabel *ImLogo = nullptr, *ImAssinatura = nullptr;
    // "Capturar Foto de Câmera": the clipboard's picture; "Pegar Foto de Arquivo": a file;
    // "Apagar Foto": clears it through the customer's save. The box tells the picture: the
    // photo, the signature, or the current animal's photo (written through the animal's save).
    void AdicionarImagemClick(QLabel* caixa);
    void CapturarFotoClick(QLabel* caixa);
    void CapturarFotoArquivo(QLabel* caixa, const QString& arquivo);
    void LimparImagemClick(QLabel* caixa);

    // --- Links ---
    void LbDoutorClick();
    void LbVendedorClick();
    void LbCnpjClick();
    void BtContratoClick();
    void BtAtividadeClick();
    // Double click on "Quando Confirmou" of the main (false) or the alternative (true) e-mail.
    void ConfirmarEmail(bool alternativo);

    QPushButton *BtClienteClonar = nullptr, *BtContrato = nullptr, *BtAtividade = nullptr,
                *BtRefresh = nullptr;
    QCheckBox *PessoaFisica = nullptr, *PessoaJuridica = nullptr;
    QComboBox *CbPreco = nullptr, *CbFormaPagTarvel = nullptr, *TipoClienteGourmet = nullptr,
              *CbVendedorTarvel = nullptr, *CbPlanoSaude = nullptr, *CbDentista = nullptr, *DbTipo = nullptr;
    QCheckBox* Contribuinte = nullptr;
    QLabel *EdTabelaPreco = nullptr, *EdConvenio = nullptr;
    // The status bar's text for an inactive customer ("Cliente inativado não poderá ser usado").
    QLabel* LbInativo = nullptr;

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
    QWidget* PrimeiroCampoFiltro() override;
    void Scroll() override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void MalaDiretaClick() override;
    bool TeclaCadastro(QObject* objeto, QKeyEvent* tecla) override;
    bool TeclaF3(const QString& coluna) override;
    void PrepararSuspensa(Suspensa& suspensa) override;
    QString TextoDaListaEmail() override;

public:
    void ExcluirClick() override;

private:
    struct Lista
    {
        QComboBox* combo;
        QString coluna;
    };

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
    void marcarEnterProprio();
    void montarPaginaContatos(QWidget* pagina);
    void montarVendedores(QWidget* pagina);
    void montarFotos();
    void montarRotulos();
    void montarFiltros();
    void aplicarEdicao();
    void carregarListas();
    void ligarRegras();
    QComboBox* ligarLista(QComboBox* combo, const QString& coluna);
    void mostrarListas();
    // Puts the customer row in edit as typing does (the right and the question); false when refused.
    bool editarCliente();
    void mostrarPagina(const QString& legenda);
    [[noreturn]] void mostrarRecusa(const RecusaCliente& recusa);
    void abrirTabelaLigada(const QString& rotulo);
    // After the professionals' window: the list again on the same customer, and the drop-down.
    void relerDoutores(const QString& recno);
    void recarregarContatos();
    void mostrarFotos();
    void gravarFoto(QLabel* caixa, const QByteArray& jpeg);
    // A picture box with its three buttons (clipboard, file, clear) acting on that box.
    QWidget* painelFoto(QWidget* pai, QLabel*& caixa, const QString& nome, const QString& dica);
    // The animal's photo: its box, its row put in edit (a new animal for a customer without
    // one when `acrescentar`; false when there is no row to take it), and its save.
    bool fotoDoAnimal(const QLabel* caixa) const;
    bool editarAnimalDaFoto(bool acrescentar);
    void gravarFotoAnimal(const QByteArray& jpeg);
    void mostrarFotoAnimal();
    // A drop-down's choice starts the edit as the customer's own typing does.
    bool EditarPelaSuspensa() override;
    void SuspensaEscolhida() override;

    QMap<QString, QLineEdit*> campos_;
    QMap<QString, QLineEdit*> camposPorPagina_; // "<page object>/<column>"
    QMap<QString, QWidget*> controles_;
    QMap<QString, QLineEdit*> filtros_;
    QMap<QString, QPushButton*> rotulos_;
    QSet<QString> digitados_; // columns the user typed into since their last store
    std::vector<Lista> listas_;
    std::unique_ptr<Dataset> contat_;
    std::unique_ptr<Dataset> cliFoto_;
    QString nomeNovo_;
    bool inclusao_ = false;
    ValoresAntigosCliente antigos_;
    bool mostrandoListas_ = false;
    bool filtroInicial_ = false;
};

// The entry other screens use: creates the window and calls EditarCliente.
void AbrirCadastroCliente(const QString& nome, const QString& empresa, const QString& modo,
                          const QString& fone, QWidget* controle);
