#pragma once

#include <QDate>
#include <QDialog>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;
class Dataset;
class ModeloGradeEditavel;
class TCaixaDb;

// "Informações do sistema": who and where the user works, and the price type and company of the
// current sale.
class TGeralInfoSistema : public QDialog
{
    Q_OBJECT
public:
    explicit TGeralInfoSistema(QWidget* parent = nullptr);
    // Fills the values and shows the window.
    void MostrarInfo();
    // The choice of a price type: refused once the sale has items.
    void CbTipoPrecoChange(int indice);
    // The choice of a company: refused once the sale has items.
    void CbEmpresaChange(const QString& empresa);

    QLabel* NomeVendedor;
    QLabel* NomeCliente;
    QLabel* NumeroCaixa;
    QLabel* VersaoMySql;
    QLabel* IpCliente;
    QLabel* IpServidor;
    QLabel* LbIpServidor;
    QLabel* Horario;
    QComboBox* CbTipoPreco;
    QComboBox* CbEmpresa;

protected:
    // Enter does nothing here; Esc closes.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    int indiceAnterior_ = 0;
    QString empresaAnterior_;
};

// "Importção dados ABCFarma": the pharmacies' price list for one company.
class TRelImportFarmacia : public QDialog
{
    Q_OBJECT
public:
    explicit TRelImportFarmacia(QWidget* parent = nullptr);
    void BtnSigaClick();

    QComboBox* CbEmpresaTxt;
    QRadioButton* RbFarmaAliq12;
    QRadioButton* RbFarmaAliq17;
    QRadioButton* RbFarmaAliq18;
    QRadioButton* RbFarmaAliq19;
    QCheckBox* CkbCustoFarma;
    QProgressBar* Progresso;
    QPushButton* BtnSiga;
};

// "Receita retida": the prescriptions of controlled medicines kept with their sales. A row is
// stored only once it names its company, prescriber, council and a fiscal sale.
class TZefraReceitaRetida : public QWidget
{
    Q_OBJECT
public:
    explicit TZefraReceitaRetida(QWidget* parent = nullptr);
    ~TZefraReceitaRetida() override;
    void BtIncluirClick();
    void BtSalvarClick();
    void BtCancelarClick();
    void BtExcluirClick();
    void BtFiltroClick();
    // The filter panel's "Filtrar": the number typed (its beginning) and the prescription date
    // typed (from that day on).
    void btAtivarFiltroClick();
    void BtAnulaFiltroClick();
    void BtAceitarTipoReceitaClick();
    // Lists the prescriptions of sales whose number begins with `numero`, prescribed from `desde`.
    void Filtrar(const QString& numero, const QDate& desde);

    Dataset& receitas() { return *receitas_; }
    QTableView* DbgitemReceita;
    QWidget* PnFiltro;
    QLineEdit* EdtPesqNumero;
    QLineEdit* DataPesquisa;
    QWidget* PnTipoReceita;
    QListWidget* TipoReceita;
    QStatusBar* Status;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void ZefraReceitaBeforePost(Dataset& d);
    void selecionarColuna(int coluna);
    int colunaAtual() const;
    // Puts the current row in edit; on an empty list, a new row (as "&Incluir").
    void editarLinha();
    // The F3 of the current column; false when the column has none.
    bool pesquisarF3(int coluna);
    void mostrarPainel(QWidget* painel, QWidget* foco);

    std::unique_ptr<Dataset> receitas_;
    ModeloGradeEditavel* modelo_ = nullptr;
};
