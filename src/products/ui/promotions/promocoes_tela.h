#pragma once

#include "products/promotions/promocoes.h"

#include <QWidget>
#include <functional>
#include <memory>

class Dataset;
class ModeloGradeEditavel;
class QFrame;
class QLineEdit;
class QPushButton;
class ctrlTDBGrid;

// The promotions screen: the promotion headers above, the items of the current one below. The
// grids edit rows in memory; saving a row goes through the promotion rules, which write the
// header or item with the period and the change stamp on every row of the promotion.
class TPromocoesTela : public QWidget
{
    Q_OBJECT
public:
    explicit TPromocoesTela(QWidget* parent = nullptr);
    ~TPromocoesTela() override;

    // Buttons and the newest 50 headers with the items of the first.
    void FormCreate();

    void BtIncluirClick();
    // Saves the header being edited, then the item being edited; false when one was refused.
    bool BtGravarClick();
    void BtExcluirClick();
    void BtCancelarClick();
    void FiltroOffClick();
    void FiltroSigaClick();
    void FiltroAnularClick();
    void SaidaGeralClick();
    // Entering a grid makes its rows the target of "Incluir" and "Excluir".
    void DbgPromocaoEnter();
    void DbgPromocaoDetEnter();
    // F3 on the header's company column.
    void EmpresaF3();
    // F3 on the item's code column.
    void ProdutoF3();

    // The company chosen for a new header or by F3 (the "Empresas do Grupo" lookup); empty
    // when none was chosen.
    std::function<QString()> EscolherEmpresa;

    Dataset& ArqPromo() { return *arqPromo_; }
    Dataset& ArqPromoDet() { return *arqPromoDet_; }
    bool AlvoItens() const { return alvoItens_; }

    ctrlTDBGrid *DbgPromocao, *DbgPromocaoDet;
    QPushButton *BtIncluir, *BtGravar, *BtExcluir, *BtCancelar, *FiltroOff, *SaidaGeral;
    QFrame* PnFiltro;
    QLineEdit *EdtNomePromocao, *InicioPromo, *FimPromo, *InicioPromoB, *FimPromoB;
    QPushButton *BtFiltroSiga, *BtFiltroAnular, *BtFiltroSair;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void abrirCabecalhos(const QString& sql);
    void lerItens();
    bool salvar(Dataset& d);
    CabecalhoPromocao cabecalhoAtual();
    bool temItens();
    void seguirSelecao(ctrlTDBGrid* grade, ModeloGradeEditavel* modelo);
    void irParaColuna(ctrlTDBGrid* grade, const QString& campo);
    void enterNaGrade(ctrlTDBGrid* grade);

    std::unique_ptr<Dataset> arqPromo_, arqPromoDet_;
    ModeloGradeEditavel *modeloPromo_ = nullptr, *modeloDet_ = nullptr;
    bool alvoItens_ = false;
    // The company and title the header's rows carry in the database, for a renamed header.
    CabecalhoPromocao anterior_;
};

// Shows the promotions screen, or brings it to the front when it is open (the stock menu's
// "Promoção").
void AbrirPromocoes();
