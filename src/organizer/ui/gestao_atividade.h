#pragma once

#include "organizer/anexo_atividade.h"
#include "organizer/atividade_regras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

// The activity organizer ("Registro de Atividades"): the tree of the listing, the selected
// activity's pages and progress grid, and the floating panels of inclusion, filter, forwarding,
// comments, alert and conclusion. The rules are in atividade_regras.
class TParlenkOrganizerGestaoAtividade : public QWidget
{
    Q_OBJECT
public:
    explicit TParlenkOrganizerGestaoAtividade(QWidget* parent = nullptr);
    // The open instance, created when there is none.
    static TParlenkOrganizerGestaoAtividade* Instancia();
    // Opens on the open activities and runs the filter (presets already placed in its inputs).
    void MostraTela();

    void MontaTree();
    void TreeAtividadeChange();
    void CarregarAndamentos();
    void IncluirClick();
    // Leaving the party edit of the inclusion: the customer's contact, its history acknowledged,
    // a second open activity for the same party confirmed.
    void IncluirClienteExit();
    // The activity name proposes its deadline.
    void IncluirProblemaChange();
    // A responsible without a sector cannot be chosen.
    void IncluirResponsavelChange();
    // The network settings that hide the contact, priority, subject, related document, value and
    // deadline rows of the inclusion and of the activity's page.
    void AplicarVisibilidade();
    // The filter's inputs offer the names they are typed from: activity names, subjects,
    // priorities, sectors and creators.
    void CarregarListasFiltro();
    // Setting "parlenkclienteobrigatorio", read as the inclusion opens: the party must be registered.
    bool ClienteObrigatorio = false;
    // The subject and priority labels open their tables' editors, each behind its right.
    QPushButton *LbAssunto, *LbPrioridade;
    void AssuntoClick();
    void LbPrioridadeClick();
    void SigaInclusaoClick();
    void FiltroOffClick();
    void BtFiltroEscClick();
    void LimparCamposClick();
    void BtFiltroSigaClick();
    void BtAnulaFiltroClick();
    void BtAtivoClick();
    void ExcluirClick();
    void BtEncaminharClick();
    void BtNovoAcompanhamentoClick();
    void SigaNovoAndamentoClick();
    void BtCapturarClick();
    void DbgAcompanhamentoDblClick(int linha, int coluna);
    void SigaAndamentoClick();
    void SigaPrevisaoAlertaClick();
    void SigaConclusaoClick();
    void DbRetornoClienteClick();
    // The return to the customer by a double click on an edit of the activity page.
    void DbRetornoClienteDblClick();
    // The deadline by the calendar, the creator's alone.
    void Image12Click();
    // The drop-down list of the activity names or the subjects under the edit entered.
    void AbrirListaDoCampo(QLineEdit* campo);
    void LancaModulo();
    QMenu* ModuloVinculado; // the documents of the activity's "Relação"
    // Selects the activity's node in the tree.
    void selecionar(const QString& numero);

    TabelasAtividade Tabelas;
    CondicaoAtividade Condicao;
    Atividade Atual;
    QList<EntradaAndamento> Entradas;
    EquipeOrganizador Equipe;

    // Printing.
    QPushButton* BtPreview;
    QFrame* PnImprimir;
    QComboBox* CbTipoListagem;
    QPushButton* SigaImprimir;
    QPushButton* SaidaImprimir;
    void SigaImprimirClick();
    // "Esc" of the print panel and of the comment panel: both hidden, the follow-up grid focused.
    void SaidaImprimirClick();
    void SaidaInclusaoClick();
    // Entering the tree shows the activity's first page.
    void TreeAtividadeEnter();
    QPushButton *Incluir, *Excluir, *FiltroOff, *FiltroOn, *BtAtivo, *BtRefresh, *BtEncaminhar,
        *BtNovoAcompanhamento, *BtCapturar, *BtRetorno, *BtRelacao, *Velocidade, *BtSair;
    QTreeWidget* TreeAtividade;
    QTabWidget* PgEsquerdo;
    QLabel* LbAtividade;
    // The header as edited on the page "&1 Atividade"; "Salvar" writes it.
    QLineEdit *DbCliente, *DbContato, *DbAssunto, *DbPrioridade, *DbValor, *DbPrazo, *DbConcluido;
    QLineEdit* DbResumoProblema; // the activity's name
    QToolButton* CapturarAtividade;
    void CapturarAtividadeClick();
    void CapturarAssuntoClick();
    // "Hora Alertar" of the page "&5 Prazos e Tempos": the activity's alert time, saved with it.
    QLineEdit* DbAlerta;
    QPushButton* BtSalvar;
    void DbConcluidoDblClick();
    // The conclusion typed: any text is refused; emptying it reopens an open activity.
    void DbConcluidoEdited(const QString& texto);
    void BtSalvarClick();
    // The activity with the page's edits.
    Atividade AtividadeEditada() const;
    QPlainTextEdit *DbProblema, *RicAndamento, *DbSolucao;
    QTabWidget* PgSub;
    QTableWidget* DbgAcompanhamento;
    QPushButton* BtExcluir; // deletes the current progress entry
    void BtExcluirClick();
    QPlainTextEdit* RicCompleto;
    // Payments.
    QTableWidget* DbgRecPag;
    QPushButton *BtPagamento, *BtBoleto;
    RecebiveisAtividade RecPag;
    void Debitos();
    void BtPagamentoClick();
    void BtBoletoClick();
    // Attachments.
    QWidget* PgAtendAnexo;
    QTableWidget* DbgAtendAnexo;
    QPlainTextEdit* MemoObsAnexo;
    QPushButton *BtAtendAnexoEnviar, *BtAtendAnexoTrazer, *BtAtendAnexoExcluir;
    QList<AnexoAtividade> Anexos;
    void CarregarAnexos();
    void BtAtendAnexoEnviarClick();
    void BtAtendAnexoTrazerClick();
    void BtAtendAnexoExcluirClick();

    // Inclusion.
    QFrame* PnInclusao;
    QLineEdit *IncluirCliente, *IncluirContato, *IncluirAssunto, *IncluirProblema, *IncluirDocumento,
        *IncluirValor;
    QCheckBox* CkPrivado;
    QComboBox *IncluirPrioridade, *IncluirResponsavel;
    QDateTimeEdit* IncluirPrazo;
    QPlainTextEdit* IncluirDescricaoProblema;
    QListWidget *IncluirAcompanhamentoNome, *IncluirAcompanhamentoSetor;
    QPushButton* SigaInclusao;
    QPushButton* SaidaInclusao;
    // Filter.
    QFrame* PnFiltro;
    QLineEdit *FtCliente, *FtContato, *FtDocumento, *FtNumero, *FtOperador, *FtAviso, *FtResumoProblema,
        *FtAssunto, *FtPrioridade, *FtSetor, *FtEmpresa;
    // The periods (day, month, year) and the alert bounds (with the time), each with its calendar.
    QLineEdit *InicioAbertura, *FimAbertura, *InicioConclusao, *FimConclusao, *InicioPrazo, *FimPrazo,
        *Inicioalerta, *FimAlerta;
    QComboBox *CbTecnico, *FtAcompanhamento, *FtRadio;
    QCheckBox *CkAtraso, *CkNaoConcluido, *CkFiltrar50;
    QPushButton *BtFiltroSiga, *CancelaFiltro, *LimpaCampos, *BtFiltroEsc;
    // Forwarding.
    QFrame* PnNovoAndamento;
    QComboBox* CbResponsavel;
    QLabel* LbResponsavel; // shown and hidden with the responsible choice
    QPlainTextEdit* MemoAndamento;
    QTabWidget* PgEncaminhar; // "Por Nome", "Por Setor"
    QListWidget *CbAcompanhamentoNome, *CbAcompanhamentoSetor;
    QLineEdit* PrazoAcompanhamento;
    QPushButton* SigaNovoAndamento;
    QPushButton* SaidaNovoAndamento;
    QPushButton *MarcarTodosNovoAndamento, *DesmarcarTodosNovoAndamento, *MarcarAndamentoEnvolvido;
    QPushButton *MarcarTodosInclusao, *DesmarcarTodosInclusao;
    void MarcarTodosClick(bool inclusao);
    void DesmarcarTodosClick();
    void MarcarAndamentoEnvolvidoClick();
    // Description complement: the comments panel as "Complemento Atividade".
    void DbProblemaDblClick();
    void DbAndamentoDblClick();
    void RicAndamentoDblClick();
    // F3 (customer account), F4 (prospect), F5 (reseller), F6 (supplier) in a party edit: the
    // party chosen fills it and, for a customer or a prospect, the contact beside it.
    void EscolherParte(int tecla, QLineEdit* parte, QLineEdit* contato);
    // The column the progress entries are ordered by (a click on a grid title).
    QString OrdemAndamento = "Lido";
    QPushButton *BtAgenda, *BtVisita;
    // Comments.
    QFrame* PnAndamento;
    QLabel* PnTitulo;
    // The progress grid's legend: the responsible's, the creator's and the concluded marks.
    QWidget* Panel17;
    // Calendar pictures: the activity's deadline and the next alert.
    QToolButton *Image12, *Image1, *ImPrazoAndamento, *ImNovoPrazo, *CapturarAssunto;
    QPlainTextEdit* DadosAndamento;
    QLineEdit* EdNovoPrazo;
    QPushButton* SigaAndamento;
    QPushButton* SaidaAndamento;
    // Alert.
    QFrame* PnPrimeiroLembrete;
    QLabel *PnDisplayAlerta, *LbAlerta;
    QLabel* EdPrazoAtividade; // the deadline that applies to the entry (its own, else the activity's)
    QLineEdit* AlertaData;
    QPushButton* SigaPrevisaoAlerta;
    QPushButton* SaidaPrevisaoAlerta;
    // Conclusion.
    QFrame* PnConclusao;
    QLabel* LbConclusaoAtividade;
    QPlainTextEdit* DadosConclusao;
    QLineEdit *DBEdit4, *DbRetorno; // the activity's conclusion and return times, pending until "Siga"
    QPushButton* SigaConclusao;
    QPushButton* SaidaConclusao;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Where Enter takes the focus from an input, or null for the next one in tab order.
    QWidget* DestinoDoEnter(QWidget* campo) const;

private:
    QDateTime agora() const;
    bool supervisor() const;
    // Nicknames are compared in upper case.
    bool usuarioE(const QString& apelido) const;
    void aviso(const QString& texto, const QString& tipo = "ERRO");
    bool pergunta(const QString& texto);
    const EntradaAndamento* entradaAtual() const;
    const AnexoAtividade* anexoAtual() const;
    // The cloud folder's settings, or none after the message that one is missing.
    std::optional<FtpAnexos> ftpAnexos();
    void gravarObsAnexo();
    qint64 obsDoAnexo_ = 0; // the attachment whose observation the memo holds
    QDateTime fimEditado_;
    bool complemento_ = false; // the comments panel holds a complement of the description  // the conclusion
                               // set by the double click, pending until saved
    void abrirPainel(QFrame* painel, QWidget* foco);
};

// Registers the organizer's windows.
void RegistrarJanelasGestaoAtividade();
