#pragma once

#include "documents/entregas_movimento.h"
#include "platform/sql/dataset.h"
#include "widgets/editores_grade.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ModeloGradeEditavel;

// The delivery grid's painting: a delivery with an observation is red on white in every cell,
// the focused one included; the others as every editing grid.
class CoresEntregas : public CoresEditoresGrade
{
public:
    CoresEntregas(QObject* parent, Dataset& entregas);
    bool comObservacao(int linha) const;
    QColor corFundo(const QModelIndex& index, bool focada) const;
    QColor corTexto(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    Dataset& entregas_;
};

// "Entrega de mercadorias": the deliveries of the commercial documents, the assembly items of
// the current delivery, the technical assistance and the factory returns of the current item,
// one grid above the other, each following the row above it; the filter panel, the print
// panel with its four layouts and the satisfaction questionnaires.
class TEstoqueEntrega : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueEntrega(QWidget* parent = nullptr);
    ~TEstoqueEntrega() override;

    // Opened from the documents screen on a document: shown modally, maximised, the filter on
    // its company and number.
    static void Ativar(const QString& empresa, const QString& numero, QWidget* parent);
    // What the opening does before the window shows: the filter on the document, run.
    void Preparar(const QString& empresa, const QString& numero);

    void SigaFiltroClick();
    void CancelaFiltroClick();
    void LimparFiltroClick();
    void BtIncluirClick();
    void BtGravarClick();
    void BtCancelarClick();
    void BtExcluirClick();
    void BtAlterarClick();
    void BtImprimirClick();
    void SigaImprimirClick();
    void BtPesquisaSatisfacaoClick();
    void F3Funcionario(int grade);
    void EnterGrade(int grade);
    bool F3EmpresaNumero();
    // The grid (0 deliveries, 1 assembly, 2 assistance, 3 factory) whose dataset the toolbar
    // acts on; the one left is saved first.
    void EntrarGrade(int grade);
    // The lower grids read again for the current rows above them.
    void SeguirEntrega();
    void SeguirMontagem();

    // The listings (listagens_entrega.cpp).
    void ListagemEntrega();
    void ListagemEntregaForaPrazo();
    void ListagemAssistencia();
    void ImprimirNotaMontagem();

    Dataset EtEntrega, EtMontagem, EtManutencao, EtFabrica;
    QTableView *DbgEntrega, *DbgMontagem, *DbgManutencao, *DbgFabrica;
    // The observation of each grid's current row: DbObsEntrega under the deliveries, the others
    // under their grids.
    QPlainTextEdit *DbObsEntrega, *DbObsMontagem, *DbObsManutencao, *DbObsFabrica;
    QPushButton *BtFiltro, *BtExcluir, *BtCancelar, *BtIncluir, *BtGravar, *BtImprimir, *BtSaida,
        *BtPesquisaSatisfacao, *BtAlterar;
    QFrame* PnFiltro;
    QLineEdit *FtNumero, *FtEmpresa, *FtNomeCliente, *FtPrazoInicio, *FtPrazoFim, *FtMotorista, *FtMontador,
        *FtMontagemInicio, *FtMontagemFim, *FtEntregaInicio, *FtEntregaFim, *FtAssistenciaInicio,
        *FtAssistenciaFim, *FtFabricante;
    QCheckBox *CkEntregaAtrasada, *CkObs, *cksql;
    QComboBox* CbAssistencia;
    QFrame* PnImprimir;
    QComboBox* CbTipoListagem;
    QPushButton* SigaImprimir;

    // The last filter run: its query and readable description.
    ConsultaEntrega consulta;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Dataset& Ativo();
    Dataset& Dados(int grade);
    // The memo of a grid shows its current row's observation, typed into only as the row is.
    void MostrarObservacao(int grade);
    void ObservacaoDigitada(int grade);
    void Calcular(Dataset& ds);
    void MontarFiltro();
    void MontarImpressao();
    QString empresa_, numero_;
    int grade_ = 0;
    std::vector<ModeloGradeEditavel*> modelos_;
    std::vector<QTableView*> grades_;
    std::vector<QPlainTextEdit*> memos_;
    bool mostrandoObservacao_ = false;
};

// Registers the delivery window under its class name as a document opener ("TEstoqueEntrega":
// the company and the number of the document) and the questionnaire window.
void RegistrarJanelasEntregas();
