#pragma once

#include "tables/modulo_tabela.h"

#include <QDialog>
#include <QLineEdit>
#include <QList>

class QFrame;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class ModeloGradeTabela;

// "Acesso a tabelas": the one screen that lists and edits every lookup table. An entry method
// (`Editar` with a table's description) resets it, sets its buttons by the user's rights, opens
// the table and shows it, modal for the mode "M".
class TTabelasAdmin : public QDialog
{
    Q_OBJECT
public:
    explicit TTabelasAdmin(QWidget* parent = nullptr);
    ~TTabelasAdmin() override;

    void Editar(const DescricaoTabela& descricao, const QString& modo);

    TTabela Tabela;

    QToolButton *BtExcluir, *BtCancelar, *BtIncluir, *BtGravar, *BtImprimir, *BtEditar, *BtFiltro, *BtRefresh,
        *BtSaida, *BtGeraNumero, *BtBloqueio, *BtDesbloqueio;
    QTableView* Grid1;
    QPlainTextEdit* DbMemo1;
    QLabel* Status;
    QFrame* PnFiltrar;
    QList<QLineEdit*> CamposFiltro;
    QLineEdit* NumeroInicial;
    QLineEdit* NumeroFinal;
    QToolButton *SigaFiltrar, *FtCancelar, *SaidaFiltrar;
    QFrame* PnImprimir;
    QListWidget* CbTipoListagem;
    QToolButton *BtDefinirImpressora, *BtPreview, *BtSaidaImprimir;

    void IncluirClick();
    void AlterarClick();
    void GravarClick();
    void CancelarClick();
    void RefreshClick();
    void ExcluirClick();
    void FiltroClick();
    void SigaFiltrarClick();
    void FtCancelarClick();
    void SaidaFiltrarClick();
    // The table's listing at once, or the print panel when the table offers listing kinds.
    void ImprimirClick();
    // The listing of the kind chosen in the print panel (none chosen: the table's own).
    void SigaImprimirClick();
    void BtDefinirImpressoraClick();
    void BtGeraNumeroClick();
    void BtBloqueioClick();
    void BtDesbloqueioClick();
    // A click on a column's title orders the rows by it.
    void Grid1TitleClick(int coluna);
    // F3 on the grid: the search of the column under the cursor writes the chosen value into the
    // row. False when the column has no search.
    bool TeclaF3();
    // A double click on the mail log's send or confirmation cell stamps it with the server's time.
    void Grid1DblClick();
    ModeloGradeTabela* Modelo() const { return modelo_; }

    QString CondicaoFiltro;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool teclaGrade(QKeyEvent& tecla);
    QString campoAtual() const;
    void Geral();
    void montarGrade();
    void atualizarTitulo();
    void carregarMemo();
    void montarFiltro();

    ModeloGradeTabela* modelo_ = nullptr;
    bool gerandoNumeros_ = false;
};

// Opens the screen on the entry method named ("EditarCidade", "TTabelasAdmin.EditarCidade");
// false when this installation has no such editor.
bool AbrirEditorTabela(const QString& editor, const QString& modo);
