#pragma once

#include <QSet>
#include <QString>

// What a screen asks of the grid distribution of one document item.
struct PedidoGrade
{
    QString idItem; // the item id the rows are recorded under; empty or the machine code: new
    QString codigo; // product code
    QString empresa;
    QString numero; // document number
    QString qtde;   // quantity to distribute, screen text
    QString tipo;   // document type code
    QString origem; // "", "estoque", "caixa" or "ajuste"
};

// The kind word of a document type in the distribution's caption; empty for an unknown type.
QString EspecieGrade(const QString& tipo);
// The table of the items whose recno the distribution's item ids follow.
QString TabelaItemGrade(const QString& tipo);
// This workstation's work table: named by its machine code, which no other workstation shares.
QString NomeTabelaGradeTrabalho();
// This workstation's scratch copy of the grid movements (checkout, stock count).
QString NomeTabelaGradeMaquina();

// The distribution of one item's quantity over the product's grid cells, on a work table of its
// own that lives as long as the object. The stored rows change only in `concluir`.
class DistribuicaoGrade
{
public:
    explicit DistribuicaoGrade(const PedidoGrade& pedido);
    ~DistribuicaoGrade();
    DistribuicaoGrade(const DistribuicaoGrade&) = delete;
    DistribuicaoGrade& operator=(const DistribuicaoGrade&) = delete;

    const QString& tabela() const { return tabela_; }
    bool edicao() const { return edicao_; }
    const QString& resultado() const { return resultado_; }
    const QString& recnoProduto() const { return recnoProduto_; }
    QString legenda() const;
    double solicitado() const { return solicitado_; }
    double restante() const { return restante_; }

    // Takes one cell (`grade.recno`) with the whole quantity still to distribute, for the user to
    // confirm or lower: into a new work row, or into the work row `recnoLinha` (F3 on a row),
    // which moves to that cell with that quantity. False after the refusal's message.
    bool escolherCelula(const QString& idGrade, const QString& recnoLinha = {});
    // A work row already holds that cell.
    bool celulaLancada(const QString& idGrade) const;
    // A new quantity for the work row with that recno. A row taken in this distribution and not
    // yet confirmed is also held, for an exit, to the balance of its cell (unless the shop sells
    // without stock). False after the refusal's message.
    bool alterarQtde(const QString& recnoLinha, double novo);
    void excluir(const QString& recnoLinha);
    // Asks to conclude and replaces the item's stored rows with the work rows, in one unit.
    // False when the user declined, something is left, a row never confirmed holds more than its
    // cell's balance, or the writing failed.
    bool concluir();
    // The answer for the caller when the dialog closes: the item id after a completion; "0" with
    // the abandonment message when something was left or the user left with Esc, except for the
    // origin "estoque", which only shows rows.
    QString encerrar(bool saiuComEsc);

private:
    void recalcular();
    // For an exit that may not leave a cell negative: the quantity fits the cell's balance.
    // False after the refusal's message.
    bool cabeNoSaldo(const QString& idGrade, double qtde) const;
    bool caixaOuAjuste() const { return pedido_.origem == "caixa" || pedido_.origem == "ajuste"; }

    PedidoGrade pedido_;
    QString tabela_, destino_, resultado_, recnoProduto_, descricaoProduto_;
    bool edicao_ = false, concluida_ = false;
    double solicitado_ = 0, restante_ = 0;
    QSet<QString> novas_; // work rows taken here and not yet confirmed
};
