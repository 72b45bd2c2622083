#pragma once

// What every transport document's screen (the CT-e's, the MDF-e's) shares: the register grid with
// each row's state picture, the toolbar built from a table of buttons, the cancellation panel with
// its character counter, the export's question and folder, the auxiliary-table editors' hook and
// the screen's own error handling. Each screen is a description walked by this base; what only one
// document has (its panels, its events) stays with its own screen.

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;

// What tells one transport screen from another.
struct DescricaoTelaTransporte
{
    QString objeto; // the window's system name: "TFormCTe"
    QString titulo;
    QString log;                          // the activity log's operation for a failure: "CTe-ERRO"
    QStringList colunas, titulos;         // the register grid's columns (recno first, hidden) and captions
    QStringList editaveis;                // the columns typed in the grid itself
    QMap<QString, QString> mascaras = {}; // the input mask of a column typed in the grid
    QMap<QString, int> tamanhos = {};     // the most characters its column holds
    // The register's column titles painted in these colours (unset: the grid's own).
    QColor corTitulo = {}, corFonteTitulo = {};
};

// A toolbar button: its name, caption, tip and what it does (none: its screen connects it apart).
struct BotaoTransporte
{
    const char *nome, *legenda, *dica;
    std::function<void()> acao;
};

class TelaTransporte : public QWidget
{
    Q_OBJECT

public:
    ~TelaTransporte() override;

    // The register reopened with the query (the filter's or the stock one).
    void AbrirRegistro(const QString& sql);
    QString SqlRegistro() const { return sql_; }
    QString RecnoAtual() const;
    QToolButton* Botao(const QString& nome) const;
    QTableWidget* Grade() const { return grade_; }

    // The auxiliary-table editors that add detail rows and edit the vehicles, given the editor's
    // name and its keys. Unset while the editors are not installed: the notice then names the editor.
    using EditorAuxiliarTransporte = std::function<void(const QString& editor, const QStringList& chaves)>;
    static EditorAuxiliarTransporte& EditorAuxiliar();

protected:
    TelaTransporte(const DescricaoTelaTransporte& descricao, QWidget* parent);

    // A row's state picture (its colour) and what the grid keeps of it, from its `autorizacao`.
    virtual std::pair<QColor, QVariant> estadoRegistro(const QString& autorizacao) const = 0;
    // The text a register cell shows for a column's stored value (by default the value itself).
    virtual QString textoRegistro(const QString& /*coluna*/, const QString& valor) const { return valor; }

    void montarBarra(const std::vector<BotaoTransporte>& botoes);
    // A hidden boxed panel of the screen.
    QFrame* painel(const QString& nome);
    // The companies this machine works with (its work table of the companies the user may see);
    // the registry's when the work table cannot be read or is empty.
    static QStringList EmpresasDaEstacao();
    // The cancellation panel, shown by "btnCancNF" while the grid has rows; `executar` cancels
    // with the typed reason; `sair`, when given, gets a button of its own.
    void montarCancelamento(const std::function<void()>& executar, const std::function<void()>& sair = {});
    // Asks whether to export the listed rows and where, calls `exportar` with the folder, tells the
    // zip it names and shows the folder.
    void exportarRegistro(const std::function<QString(const QString& pasta)>& exportar);
    // Whether the user wants the event just registered printed.
    static bool ImprimirEvento();
    void abrirEditor(const QString& editor, const QStringList& chaves);
    // Runs an operation of the screen: its failure is told and logged, the program's handler untouched.
    void tratar(const std::function<void()>& operacao);

    const DescricaoTelaTransporte& descricao_;
    QString sql_;
    QTableWidget* grade_ = nullptr;
    QFrame* pnCancelamento_ = nullptr;
    QPlainTextEdit* motivo_ = nullptr;
    QLabel* contador_ = nullptr;
};

// Registers a screen under its system name, opened once: a second call brings the open one forward.
void RegistrarTelaTransporte(const QString& nome, const std::function<QWidget*()>& criar, bool maximizada);
