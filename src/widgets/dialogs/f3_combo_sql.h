#pragma once

#include "core/db/busca_sql.h"
#include "platform/sql/dataset.h"
#include "widgets/dialogs/alvo_texto.h"

#include <QPointer>
#include <QWidget>

class DatasetModel;
class QFrame;
class QLineEdit;
class QToolButton;
class ctrlTDBGrid;

// A borderless list that drops down under an edit box or a dataset field in place of a combo
// box: up to 100 values of one column, narrowed as the user types; the chosen value is written
// into the field or edit box it was opened for. Shown without modality: opening it ends the
// calling handler, and the value arrives when the user picks it.
class TF3ComboSql : public QWidget
{
    Q_OBJECT
public:
    explicit TF3ComboSql(QWidget* parent = nullptr);
    ~TF3ComboSql() override;

    // Opens the list; ends the calling handler through the silent abort (also when the list
    // cannot be opened, after its message).
    [[noreturn]] void VerTabelaCombo(const QString& tabela, const QString& conexao, const QString& coluna,
                                     const QString& condicao, int largura, int esquerda, int topo, int altura,
                                     QWidget* controle, bool somenteLista, const CampoAlvo& campo,
                                     QWidget* focoDepois, int tamanhoFonte, QWidget* focoSemEscolha,
                                     bool distinto, const QString& coluna2);

    // What a choice takes: the row in focus, nothing but a clearing of the target, or the typed text.
    enum class Tomar { Linha, Limpar, Digitado };
    void DbgF3DblClick(Tomar oque = Tomar::Linha);
    void BtFecharClick();

    QFrame* PnF3;
    QLineEdit* EditF2;
    QToolButton* BtFechar;
    ctrlTDBGrid* Lista;
    Dataset Query;

    bool TinhaValor() const { return tinhaValor_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void abrir(const QString& sql);
    void enter(bool naLista);

    ConsultaComboF3 consulta_;
    Connection* conexao_ = nullptr;
    DatasetModel* modelo_ = nullptr;
    QPointer<QWidget> controle_;
    CampoAlvo campo_;
    QPointer<QWidget> focoDepois_;
    QPointer<QWidget> focoSemEscolha_;
    bool somenteLista_ = true;
    bool tinhaValor_ = false;
    bool ativada_ = false;
};

// The open drop-down list, or null.
extern QPointer<TF3ComboSql> F3ComboSql;

// Opens the drop-down list. Its arguments in this order: table, connection word, column,
// condition, width, left, top, height, target control, list-only flag, target field, font
// size, control to focus after a choice, (unused), second column, control to focus when the
// list closes without a choice, distinct flag. Ends the calling handler.
[[noreturn]] void AbrirComboF3(const QString& tabela, const QString& conexao, const QString& coluna,
                               const QString& condicao, int largura, int esquerda, int topo, int altura,
                               QWidget* controle, bool somenteLista, const CampoAlvo& campo, int tamanhoFonte,
                               QWidget* focoDepois, const QString& naoUsado, const QString& coluna2,
                               QWidget* focoSemEscolha, bool distinto);
