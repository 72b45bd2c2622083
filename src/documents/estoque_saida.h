#pragma once

#include <functional>

#include "documents/layout_movimento.h"
#include "documents/posting/estoque_arq.h"
#include "documents/posting/filtro_movimento.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;
class QTableView;
class DatasetModel;
class QCheckBox;
class QFrame;

// The commercial-documents screen: the type box, the list of the type's documents with its
// filter, the items grid of the current document and its toolbar. Every rule lives in the data
// module; the screen chooses the type, shows the datasets and passes the buttons on.
class TEstoqueSaida : public QWidget
{
    Q_OBJECT
public:
    explicit TEstoqueSaida(QWidget* parent = nullptr);
    ~TEstoqueSaida() override;

    TEstoqueArq& arq() { return *arq_; }
    QComboBox* CbTipo = nullptr;
    QTableView* DbgVenda = nullptr;
    QTableView* DbgVendaDetalhe = nullptr;
    QTableView* DbgRecPag = nullptr;
    QPushButton *BtIncluir = nullptr, *BtGravar = nullptr, *BtCancelar = nullptr, *BtExcluir = nullptr,
                *BtCancelaVenda = nullptr, *SaidaGeral = nullptr, *BtFiltro = nullptr;
    QFrame* PnFiltro = nullptr;
    QLineEdit *DocumentoFiltro = nullptr, *CliForFiltro = nullptr, *InicioFiltro = nullptr,
              *FimFiltro = nullptr, *NotaFiscalFiltro = nullptr, *FtCodigoProduto = nullptr,
              *ObsFiltro = nullptr;
    QCheckBox* Ck10 = nullptr;
    QLabel* Status = nullptr;

    // Switches the screen to the type in the type box: tables, rights, layout, list.
    void DefineNota();
    void FiltroSigaClick();
    void MontaMovimento();
    // The grid the include and delete act on: 1 documents, 2 items.
    void EntrarGrade(int grade);
    // A click on a title orders the list (or the items) by that column, after confirming the
    // loss of a pending edit.
    void DbgVendaTitleClick(int coluna);
    void DbgVendaDetalheTitleClick(int coluna);
    QString CampoOrdem = "recno";
    QString OrdemDetalhe; // empty: the type's own item order
    void IncluirClick();
    void GravarClick();
    void BtCancelarClick();
    void BtExcluirClick();
    void BtCancelaVendaClick();
    void SaidaGeralClick();
    QString QuantidadeDocumentos;
    FiltroMovimento filtroAtual;
    LayoutMovimento layout; // the current type's columns and controls

private:
    void Layout(const struct TipoDocumento& tipo);
    ContextoLayout ContextoDaLoja() const;
    void AplicarColunas();
    QPushButton* Botao(const QString& nome, const QString& texto, const QString& dica);

    std::unique_ptr<TEstoqueArq> arq_;
    DatasetModel* modeloVenda_ = nullptr;
    DatasetModel* modeloItens_ = nullptr;
    DatasetModel* modeloParcelas_ = nullptr;
    int grade_ = 1;
    QString direitoAnular_;
};

// Registers the screen under its window name and installs the release window for the rules.
void RegistrarJanelasDocumentos();

// What "Anular" hands to the cancellation dialog of a saved document.
struct DocumentoCancelamento
{
    QString sqlPagamentos, tipoNome, tipo, recno, placa, cliente, destinatario, nf, nfce, empresa, numero;
};
// The cancellation dialog lives with the conversions and cancellations, which install it;
// until then "Anular" shows the notice naming it.
using CancelamentoMovimento = std::function<void(const DocumentoCancelamento&)>;
void InstalarCancelamentoMovimento(CancelamentoMovimento cancelamento);
CancelamentoMovimento& CancelamentoInstalado();
// The size/colour split of an item, installed by the shell over the products' grid entry.
using GradeMovimento =
    std::function<QString(const QString& recno, const QString& codigo, const QString& empresa,
                          const QString& numero, const QString& qtde, const QString& tipo)>;
void InstalarGradeMovimento(GradeMovimento grade);
GradeMovimento& GradeInstalada();
