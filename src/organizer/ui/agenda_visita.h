#pragma once

#include "organizer/agenda_visita_regras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

// The salespeople's visit agenda (" Agendamento"): a week of bookings per staff member and time,
// and the booking panel that books, confirms, concludes, changes and cancels a visit. The rules
// are in agenda_visita_regras.
class TAgendaVisita : public QWidget
{
    Q_OBJECT
public:
    explicit TAgendaVisita(QWidget* parent = nullptr);
    // Opens the agenda on this week, for the staff member when listed.
    static TAgendaVisita* AgendaExecutar(const QString& vendedor);

    void BtMontarClick();
    void AbrirCelula(int linha, int coluna, bool novo);
    // Saves the panel: "&Gravar" (the booking shown, or a new one on an inclusion panel) or, with
    // `incluirNovo`, "&Incluir Novo" (the panel's data as a new booking, also from a booking shown).
    void SigaDadosClick(bool incluirNovo = false);
    void BtConfirmadoClick();
    void BtExcluirClick();
    void SigaImprimirClick();
    void LbDocumentoClick();

    QPushButton *BtImprimir, *BtFiltro;
    // The comments panel of the observation, and the filter panel.
    void SigaComentarioClick();
    QWidget* PnComentario;
    QPlainTextEdit* EdComentario;
    QPushButton* SigaComentario;
    QWidget* PnFiltro;
    QList<QLineEdit*> CamposFiltro;
    QCheckBox* AgendaSemVendedor;
    QWidget* PnImprimir;
    QComboBox* CbVendedorImpressao;
    QLineEdit *DataInicioImp, *DataFimImp;
    QComboBox* CbTipoListagem;
    QPushButton* SigaImprimir;
    QPushButton* SaidaImprimir;

    QComboBox *CbVendedor, *CbSetor;
    QLabel *LbSetor, *LbFuncionario;
    // The colour key of the week's cells, and the refresh button, which does nothing.
    QLabel *LbConfirmado, *LbConcluido;
    QPushButton* BtRefresh;
    QDateEdit* DataInicial;
    QPushButton *BtMontar, *BtIncluirAgenda, *BtSaida;
    QTableWidget* DbgAgenda;
    QWidget* PnDados;
    // " Dados do Cliente ": the booked customer's or prospect's data, refreshed as it is chosen.
    QGroupBox* GbDadosCliente;
    // Page "Complemento": who booked and confirmed (read only), the value and the place.
    QLabel *LbMarcou, *LbConfirmou;
    QLineEdit *EdValor, *EdLocal;
    QLineEdit* DbDataConclusao; // the visit's end, set by its button
    void MostrarDadosCliente(const QString& fantasia);
    QLabel* TituloDados;
    QLineEdit *EdCliente, *EdClientePotencial, *EdVendedor, *EdContato, *VendaGerada;
    QPushButton* LbDocumento;
    QDateTimeEdit* DbHoraInicio;
    QPlainTextEdit *Observacao, *Conclusao;
    // "Visualizar ampliado" beside each memo: the memo's text in the shared text viewer, whose
    // "Salvar" puts it back into the booking being edited (not into the table).
    QPushButton *BtAmpliarObservacao, *BtAmpliarConclusao;
    void AmpliarTexto(QPlainTextEdit* memo, const QString& titulo);
    QPushButton *BtGravar, *BtIncluirNovo, *BtConcluir, *BtConfirmado, *BtExcluir;
    // "Alteração" while a day cell is typed into, "Gravado" once it is kept.
    QLabel* Status;
    // A name typed into a day cell is kept in the week shown, after the panel's document is
    // found; returns whether it was kept.
    bool GravarCelula(int linha, int coluna, const QString& texto);
    QList<LinhaSemana> Semana;
    QDate Segunda;
    Visita Atual;
    Visita Lida; // the booking as read when its cell was opened

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void recusar(const QString& texto);
    // The rights test of a booking being changed.
    bool direitoAlterar();
};
