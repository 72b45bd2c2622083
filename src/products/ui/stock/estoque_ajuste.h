#pragma once

#include <QDialog>
#include <memory>

class ctrlTDBGrid;
class Dataset;
class DatasetModel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The stock count: this workstation's counted rows of one company, typed in the standard grid,
// read with a bar code reader, captured from the registry or imported from the collector file,
// listed, and posted as internal and grid documents by "Siga".
class TEstoqueAjuste : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueAjuste(QWidget* parent = nullptr);
    ~TEstoqueAjuste() override;

    // Prepares the screen and shows it modally; the screen frees itself when it closes.
    void MostraAjuste();
    // The opening without the modal loop: the recount question, the rows, the companies and the
    // note on the shop's grid movements.
    void Preparar();

    // Handlers, by the commands they answer.
    void CbEmpresaChange();
    void IncluirClick();
    void GravarClick();
    void CancelarClick();
    void ExcluirClick();
    void LimparClick();
    void ImportarClick();
    void AjusteSigaClick();
    void AjusteSaidaClick();
    void EdCodigoEnter();
    void SigaFornecedorClick();
    void BuscaSigaClick();
    void ImpressaoSigaClick();
    void ImConfigSalvarClick();
    void ImConfigSaidaClick();
    void PgChange();
    void TitleClick(int coluna);
    // Enter in a grid: the next column, or from "Saldo Atual" on the row saved and a new one.
    void TeclaEnter();
    void TeclaF3();

    // Types a text into a column of the current row, as the grid's editor does.
    bool Digitar(const QString& campo, const QString& texto);

    Dataset& Ajuste() { return *ajuste_; }
    Dataset& ConfigGeral() { return *configGeral_; }
    // Whether the posting brings the counted grid cells to their counts (noted at the opening).
    bool TransferirCelulas() const { return transferirCelulas_; }

    QWidget* PnAjuste;
    QComboBox* CbEmpresa;
    QTabWidget* Pg;
    QWidget *PgPadrao, *PgEspecial;
    ctrlTDBGrid *DbgAjuste, *DbgEspecial;
    QLineEdit* EdCodigo;
    QLabel* PnRodape;
    QPushButton *AjusteSiga, *AjusteSaida, *Preview, *Excluir, *Gravar, *Incluir, *Cancelar, *Busca,
        *BtConfig, *Captura, *Limpar, *Importar;

    QFrame* PnCaptura;
    QLineEdit *CapturaGrupo, *CapturaSubGrupo, *CapturaFornecedor, *CapturaDescricao;
    QPushButton *CapturaSiga, *CapturaSaida;

    QFrame* PnBusca;
    QLineEdit *BuscaCodigo, *BuscaNumero, *BuscaDescricao, *BuscaItemInicial, *BuscaItemFinal;
    QPushButton *BuscaSiga, *BuscaSaida;

    QFrame* PnImprimir;
    QComboBox* CbTipoListagem;
    QPushButton *ImpressaoSiga, *ImpressaoSaida;

    QFrame* PnConfig;
    QLineEdit *DbCodigoPosicao, *DbCodigoComprimento, *DbQtdePosicao, *DbQtdeComprimento;
    QPushButton *ImConfigSalvar, *ImConfigSaida;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void montarPaineis();
    void ligarCampos();
    void abrirAjuste(const QString& sql);
    void mostrarPainel(QFrame* painel);
    void esconderPaineis();
    ctrlTDBGrid* gradeAtual() const;
    void focarGrade();
    // Saves the row in hand when it has a description, drops it otherwise; false on refusal.
    bool salvarOuDescartar();
    void novaLinha();
    void antesDeGravar(Dataset& d);
    void preencherPorCodigo(const QString& codigo);
    void limparBuscaMenos(QLineEdit* mantida);
    void abrirConfig();
    // The drop-down of groups, subgroups or suppliers under a capture edit.
    void abrirListaCaptura(QLineEdit* edit);

    std::unique_ptr<Dataset> ajuste_, configGeral_;
    DatasetModel *modeloPadrao_ = nullptr, *modeloEspecial_ = nullptr;
    int colunaOrdem_ = 0;
    QString campoOrdem_;
    bool transferirCelulas_ = false;
    bool limpandoBusca_ = false;
};
