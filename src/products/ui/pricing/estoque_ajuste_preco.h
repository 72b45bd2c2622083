#pragma once

#include "products/pricing/ajuste_preco.h"

#include <QDialog>
#include <memory>

class Dataset;
class ModeloGradeEditavel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ctrlTDBGrid;

// The batch price screen: this workstation's list of new sale prices for the products of one
// company, gathered by code, by capture from the product file or typed in the grid, and applied
// all at once.
class TEstoqueAjustePreco : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueAjustePreco(QWidget* parent = nullptr);
    ~TEstoqueAjustePreco() override;

    // Loads the list and the companies and shows the screen modally.
    void MostraAjuste();
    // The opening without the modal loop.
    void Carregar();

    // Looks the typed code up; false (after the message) when the product cannot be adjusted.
    bool PegaPreco();
    // Enter in "R$ Novo": the row of the product last looked up, with the typed price.
    bool IncluirEntrada();
    void CapturaClick();
    void BuscaClick();
    void LimparClick();
    void ExcluirClick();
    void CancelarClick();
    void GravarClick();
    void AjusteSigaClick();
    void AjusteSaidaClick();
    void SigaFornecedorClick();
    void BuscaSigaClick();
    void CbEmpresaChange();
    void DbgEspecialTitleClick(int coluna);

    Dataset& AjustePreco() { return *ajustePreco_; }
    // The condition of the item range shown, empty when the whole list shows.
    const QString& FaixaMostrada() const { return faixa_; }

    QComboBox* CbEmpresa;
    QLineEdit *EdCodigo, *EdDescricao, *EdPrecoAtual, *EdPrecoNovo;
    ctrlTDBGrid* DbgEspecial;
    QPushButton *Captura, *Busca, *Limpar, *Excluir, *Cancelar, *Gravar, *AjusteSiga, *AjusteSaida;
    QLabel* LbRodape;
    QFrame* PnCaptura;
    QLineEdit *CapturaGrupo, *CapturaSubGrupo, *CapturaFornecedor, *CapturaDescricao;
    QPushButton *SigaFornecedor, *SaidaFornecedor;
    QFrame* PnBusca;
    QLineEdit *BuscaCodigo, *BuscaNumero, *BuscaDescricao, *BuscaInicial, *BuscaFinal;
    QPushButton *BuscaSiga, *BuscaSaida;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void abrirLista(const QString& ordem);
    void limparEntrada();
    void ajudaProduto();
    void abrirCombo(QLineEdit* campo, const QString& tabela, const QString& coluna, QLineEdit* proximo);
    void limpaBusca(QLineEdit* digitado);
    bool buscaFalhou(QLineEdit* campo, const QString& oque);
    QString empresaDaLista();

    std::unique_ptr<Dataset> ajustePreco_;
    ModeloGradeEditavel* modelo_ = nullptr;
    ProdutoAjustePreco produto_; // the product of the last look-up
    QString faixa_;
    QString ordem_ = "recno desc";
    bool trocandoEmpresa_ = false;
};

// Creates the screen and shows it (the stock menu's "Ajuste preço").
void AbrirAjustePreco();
