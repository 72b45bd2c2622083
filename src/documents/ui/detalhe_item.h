#pragma once

#include "documents/complemento_item.h"
#include "platform/sql/dataset.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The fiscal complement of one item ("Tributo PIS / COFINS"): PIS and COFINS with their
// substitution parts, the credit and withholding codes, the item's and the document's ICMS
// figures, the ISSQN of a service, the withheld service taxes and a new vehicle's data. Edits
// stay in memory until "Gravar" stores them (the dialog stays open); closing drops the rest.
class TFormDetalheItem : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDetalheItem(QWidget* parent = nullptr);

    // Loads the item (of "osdet" for the types "0" and "3", of "vendadet" otherwise) and its
    // header (found by company and number when no recno is given) and shows the dialog modally.
    void CarregarDetalhe(const QString& recnoItem, const QString& tipo, const QString& descricao,
                         const QString& recnoCabecalho = {});
    // Stores what was typed: the vehicle row, the item and the header, after their checks, in one
    // unit of work.
    void BtSalvarClick();

    Dataset VendaDet, Venda, Detalhamento;
    QTabWidget *PgGeral = nullptr, *PgIcms = nullptr;
    QComboBox *CbTipoPis = nullptr, *CbTipoPisSt = nullptr, *CbTipoCofins = nullptr,
              *CbTipoCofinsSt = nullptr;
    QLabel *LbSelecao = nullptr, *LbDescricaoPis = nullptr, *LbDescricaoCofins = nullptr;
    QGroupBox* GbDevolucao = nullptr;
    QPushButton *BtSalvar = nullptr, *BtSair = nullptr;
    // The edit of a field of the item, of the header or of the vehicle row.
    QLineEdit* EditItem(const QString& campo) const { return itens_.value(campo.toLower()); }
    QLineEdit* EditCabecalho(const QString& campo) const { return cabecalho_.value(campo.toLower()); }
    QLineEdit* EditVeiculo(const QString& campo) const { return veiculo_.value(campo.toLower()); }

    // Closing warns when a tax code is blank: the complement would be dropped by the note.
    void done(int resultado) override;

protected:
    // Enter at the end of the PIS or COFINS page goes to the other page's code; a point typed
    // in their amounts is a comma.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* Pagina(const QString& titulo, QTabWidget* abas);
    QPushButton* BotaoCadastro(QWidget* pai, const QString& nome, const QString& texto, const QString& tabela,
                               const QString& direito, QLineEdit* edit);
    void Edits(QWidget* pagina, QHash<QString, QLineEdit*>& mapa, const char* const* campos, int quantos,
               const QString& titulo = {});
    void LigarEdits(QHash<QString, QLineEdit*>& mapa, Dataset& dados);
    void Mostrar();
    void AplicarEdicao(const TributoItem& t, const EdicaoTributo& e, bool doRegistro = false);
    void AplicarEdicaoSt(bool pis, const EdicaoTributo& e);
    void TipoMudou(const TributoItem& t, QComboBox* caixa);
    void AbrirVeiculo();

    QHash<QString, QLineEdit*> itens_, cabecalho_, veiculo_;
    QHash<QString, QComboBox*> combosVeiculo_;
    QString tabelaItens_, situacao_;
    FigurasIcms inicioItem_, inicioCabecalho_;
    bool carregando_ = false;
};
