#pragma once

#include "core/db/busca_sql.h"
#include "platform/sql/dataset.h"
#include "widgets/dialogs/alvo_texto.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

class DatasetModel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ctrlTDBGrid;

// The lookup almost every screen opens with F3 on a code or name field: up to 50 rows of one
// table, narrowed as the user types into one search box per listed column; the chosen row's
// value goes back to the calling edit box or dataset field.
class TF3AjudaSql : public QDialog
{
    Q_OBJECT
public:
    explicit TF3AjudaSql(QWidget* parent = nullptr);

    // Sets the lookup up, shows it modally and returns the transferred text (empty when the
    // user left without transferring).
    QString VerTabelaNovoSql(const QString& tabela, const QString& conexao, const QString& coluna1,
                             const QString& coluna2, const QString& coluna3, const QString& titulo,
                             int largura1, int largura2, int largura3, int larguraBase,
                             const CampoAlvo& campo, const QString& colunaRetorno, const QString& condicao,
                             QWidget* controle, const QString& colunaExtra, bool duploClique,
                             const QString& edicao, const QString& direito, const QString& coluna4,
                             int largura4);

    void DbgF3DblClick();
    // Sets the accept-typed flag, then does what Editar does.
    void AceitaClick();
    // Opens the table's own editor where the caller offers editing, and lists the table again
    // afterwards.
    void EditarClick();
    void SaidaF2Click();
    void MontaTelaSql(int coluna);
    // The returned column's value of the row in focus.
    QString ValorRetorno();

    QFrame* PnF2;
    QLineEdit* EditF2;
    QLineEdit* EditF2Aux;
    QLineEdit* EditF2Aux1;
    QLineEdit* EditF2Aux2;
    std::array<QLabel*, 4> Rotulos{};
    ctrlTDBGrid* DbgF3;
    QPushButton* BtSiga;
    QPushButton* BtAceitar;
    QPushButton* BtEditar;
    QPushButton* BtSaida;
    Dataset Query;

    QString Resultado;
    bool AceitarDigitado = false;

    // The table editors belong to the registries, which install their opener at start-up: the
    // table, the mode, the right key to check (empty: none), the control refocused afterwards
    // and the record to open. Without one, Editar names the editor that is missing.
    using AbridorEditorTabela =
        std::function<void(const QString& tabela, const QString& modo, const QString& direito,
                           QWidget* controle, const QString& registro)>;
    static AbridorEditorTabela& EditorTabela();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QLineEdit* caixa(int i) const;
    int indiceCaixa(QObject* objeto) const;
    void abrir(const QString& sql, int coluna);
    void entrarCaixa(int i);
    void buscar(int i, const QString& texto);

    ConsultaAjudaF3 consulta_;
    Connection* conexao_ = nullptr;
    DatasetModel* modelo_ = nullptr;
    std::array<int, 4> larguras_{};
    int larguraBase_ = 250;
    QString colunaRetorno_;
    QPointer<QWidget> controle_;
    CampoAlvo campo_;
    bool duploClique_ = true;
    QString direitoEdicao_;
    // The right key the caller named for editing, checked by the editor itself when the user
    // does not hold it.
    QString direitoPedido_;
};

// Opens the F3 lookup with the twenty arguments of TF3AjudaSql::VerTabelaNovoSql and returns
// the chosen text.
QString AbrirAjudaF3(const QString& tabela, const QString& conexao, const QString& coluna1,
                     const QString& coluna2, const QString& coluna3, const QString& titulo, int largura1,
                     int largura2, int largura3, int larguraBase, const CampoAlvo& campo,
                     const QString& colunaRetorno, const QString& condicao, QWidget* controle,
                     const QString& colunaExtra, bool duploClique, const QString& edicao,
                     const QString& direito, const QString& coluna4 = {}, int largura4 = 0);
