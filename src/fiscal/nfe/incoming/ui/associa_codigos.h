#pragma once

#include "fiscal/danfe/danfe_rl.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The product search of the code column's F3 (the shell installs the point of sale's product
// list): the code of the product chosen among those of the company that match the condition,
// empty when none was. Without it the search is told to be unavailable.
using ProcuraProdutoAssociacao =
    std::function<QString(const QString& empresa, const QString& modulo, const QString& condicao)>;
ProcuraProdutoAssociacao InstalarProcuraProdutoAssociacao(ProcuraProdutoAssociacao procura);

// " Relação de Produtos - Associação entre códigos": the note's items with the shop's product each
// supplier code stands for; the user completes the codes (F3 searches the products), units (from
// the units offered), related quantities, sale prices and operation codes (F3 searches the
// natures), and concludes; the products the shop lacks are created from their rows.
class TFormAssociaCod : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAssociaCod(QWidget* parent = nullptr);

    // Shows the rows of the note being posted (built beforehand) and answers whether the user
    // concluded with no associated product inactive.
    bool AssociarProdutos(TZEDiNFe& componente, const QString& empresa, const QString& arquivo, bool extra1,
                          const QString& fornecedor);
    // Writes the grid's edits back to the rows and creates, when the user agrees, the products of
    // the rows left without one; false (the form stays) when a product is inactive or unknown, the
    // user declines, or a product could not be completed.
    bool Finalizar();
    // F3 on the selected cell: the product search on `codigo`, the natures on `cfop`; false when
    // the column has no search.
    bool ConsultaF3();
    // A unit typed into a row: taken only when it is one of the units offered.
    bool DigitarUnidade(int linha, const QString& texto);

    // The grid column of a field of `codorigfornec`, -1 when the grid does not show it.
    static int Coluna(const QString& campo);
    // The colour a cell is painted with, and the row's product state ("S" active, other text
    // inactive, empty without a product).
    QColor CorCelula(int linha, int coluna) const;
    QString AtivoDaLinha(int linha) const;

    // The note's header, read-only: "Fantasia", "CNPJ", "Razão social", "Número nota" (10 digits),
    // "CRT" (the emitter's code), "Série", "Modelo", "Natureza".
    QLineEdit *EdFantasia, *EdCnpj, *EdRazaoSocial, *EdNumeroNota, *EdCrt, *EdSerie, *EdModelo, *EdNatureza;
    QTableWidget* DbGridProdutos;
    QPushButton* BtConcluir;
    QPushButton* BtSaida;
    // "Continuar": the grid's edits written to the rows, the form stays.
    QPushButton* BtSalvar;
    // "Ver todo o arquivo de relação": every supplier's rows in the table editor.
    QPushButton* BtEditar;
    // The CFOP x situation code relation table of incoming notes in the table editor.
    QPushButton* BtnCombinarEntrada;
    // The DANFE of the note being associated.
    QPushButton* btnVisualizarNfe;
    // The form's own copy of the note, read from the file only for the DANFE preview.
    TZEDiNFe ZEDiNFe1;
    TZEDiNFeDANFeRL ZEDiNFeDANFeRL1;
    QString Estado; // "SIGA" after concluding, "ABORTAR" after leaving
    // The units the `unidade` column offers, read when the rows are shown.
    QStringList UnidadesOferecidas;

    // Leaving without concluding ("Saída", Escape, the window's close button) keeps what the user
    // associated: the rows are the supplier's memory for the next note.
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void carregar();
    void pintar();
    void pintarLinha(int linha);
    QString texto(int linha, const QString& campo) const;
    void definir(int linha, const QString& campo, const QString& valor);
    bool haProdutoInativo() const;
    void escolherUnidadeRelacionada(int linha, const QString& recnoProduto, const QString& unidadeProduto);
    void gravarGrade();
    void BtEditarClick();
    void btnVisualizarNfeClick();
    bool completarProdutos();
    QString empresa_, fornecedor_;
    bool extra1_ = false;
    bool pintando_ = false;
};
