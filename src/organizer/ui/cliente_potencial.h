#pragma once

#include "organizer/cliente_potencial_regras.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

// The prospect registry's window ("Cliente Potencial"): the list with its filter, stand-by,
// conversion, deletion, import, e-mail list, prospecting and the visit agenda. The rules are in
// cliente_potencial_regras.
class TClientePotencial : public QWidget
{
    Q_OBJECT
public:
    explicit TClientePotencial(QWidget* parent = nullptr);
    // Opens the registry, modally for a non-empty mode, on the prospect of that Nome Fantasia.
    // Opened from a document (`doDocumento`), the prospect can be seen and edited but neither put
    // aside for later nor given a visit from there.
    static void EditarCliente(const QString& modo, const QString& fantasia, bool doDocumento = false);

    // Lists the prospects under the condition; the caption is the count and `legenda`, or the
    // list's own words when it is empty.
    void MontarLista(const QString& legenda = {});
    void SigaFiltroClick();
    // A click on a list title sorts by its column (refused while a new prospect is typed).
    void GradeTitleClick(int coluna);
    void CancelaFiltroClick();
    void LimparFiltroClick();
    void BtStandByClick();
    void BtConverterClick();
    void BtExcluirClick();
    void SigaTxtClick();
    void SigaListaEmailClick();
    void SigaProspectarClick();
    void BtEmailClick();
    void SigaImprimirClick();
    void BtIncluirClick();
    void BtGravarClick();
    // The record's fields, by column.
    QMap<QString, QLineEdit*> Campos;
    qint64 Editado = 0; // the prospect in the fields; 0 for a new one

    QTableWidget* Grade;
    // The record's pages and, on "Visitas", the current prospect's bookings with their notes.
    QTabWidget* Paginas;
    QTableWidget* GradeVisitas;
    QPlainTextEdit* ObservacaoVisita;
    void LerVisitas();
    // F3 on the list's company column and on the booking's salesperson.
    void EmpresaF3();
    void VendedorVisitaF3();
    QPushButton* BtData; // the calendar
    static constexpr int ColunaEmpresaGrade = 4;
    static constexpr int ColunaFantasiaGrade = 5;
    static constexpr int ColunaNomeGrade = 6;
    // Shows the current prospect in the pages.
    void lerRegistro();
    // A typed CEP fills the address from the CEP table, or says why not.
    void CepDigitado();
    // The CNPJ typed: in Brazil its check digits, then another prospect of the same CNPJ asks
    // whether to go on. False when the value is refused (the field refocused).
    bool CgcDigitado();
    // "Pesquisar CNPJ": the lookup of the typed CNPJ fills the prospect's name and address.
    void PesquisarCnpjClick();
    QPushButton* LbPesquisarCnpj;
    QPushButton *BtIncluir, *BtGravar, *BtCancelar, *BtRefresh, *BtExcluir, *BtStandBy, *BtConverter,
        *BtAgendaVisita, *BtFiltro, *BtImportar, *BtListaEmail, *BtParlenk, *BtEmail, *BtImprimir, *BtSaida;
    FiltroProspecto Filtro;
    CondicaoProspecto Condicao;
    // The filter panel's fields, by their control names (EdNomeCliente, EdCidade, ...).
    QMap<QString, QLineEdit*> CamposFiltro;
    QComboBox* FtTipoPessoa;
    QPushButton* SigaFiltro;
    QPushButton* CancelaFiltro;
    QPushButton* LimparFiltro;
    QLineEdit* EdArquivo;
    // The import's activity and salesperson, listed from `Atividad` and `vendedor` as the import opens.
    QComboBox *EdAtividadeImportar, *EdVendedorImportar;
    QPushButton* SigaTxt;
    QLineEdit* EdNomeLista;
    QPushButton* SigaListaEmail;
    QComboBox* CbAtividadeProspeccao;
    QPushButton* SigaProspectar;
    QLabel* Processando;
    QLabel* StatusBar; // "Inclusão", "Alteração" or empty

protected:
    // The classification fields' drop-downs and keys.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QStringList ObservacoesVisitas;
    QStringList RecnosVisitas;
    bool filtrado_ = false;                      // a filter ran: the list is not cut to its first 100 rows
    bool incluindo_ = false;                     // a new prospect is being typed
    QString cnpjAceito_;                         // the repeated CNPJ the user chose to keep
    bool alterado_ = false;                      // a field changed since the prospect was read
    // Saves a prospect being typed (new, or changed since it was read) before an operation on the
    // stored row; false when the save was refused.
    bool gravarPendente();
    QString ordem_ = QStringLiteral("Inclusao"); // the list's ordering column
    qint64 atual() const;
    QString fantasiaAtual() const;
    bool perguntar(const QString& texto);
    void recusar(const QString& texto);
    // The refusal with its text right after the nickname ("ANA nome do ... !!!").
    void recusarJunto(const QString& texto);
};
