// The operations of the payables and receivables screen on its entries: the marks, the quick
// state changes, the clone and difference panels, and the distribution panel with its three
// uses. The rules and their SQL live in the window-free files; the screen reads its controls,
// asks its questions and calls them.
#include "finance/ui/cpr_contas.h"

#include "finance/campos_lancamento.h"
#include "finance/clone_contas.h"
#include "finance/distribuicao_contas.h"
#include "finance/ganchos_financeiro.h"
#include "finance/identidade_recpag.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "core/text/validacao.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace lancamento;

namespace {

// The answer comes back as the text of the chosen button. Callers go on only when it equals "SIM",
// so a question closed or answered in any other way counts as a refusal.
QString Pergunta(const QString& texto)
{
    return MostrarMensagem(texto, "Responda-me", "?", {.cor = Amarelo});
}

// One-button notice in red, with no result to read. It only tells the user; the caller must still
// return, restore the focus or close the panel itself.
void Recusa(const QString& texto)
{
    MostrarMensagem(texto, "Atenção", "OK", {.cor = Vermelho});
}

void Sucesso(const QString& texto)
{
    MostrarMensagem(texto, "Sucesso", "OK", {.cor = Verde});
}

// The custody rows as the panel shows them: their cells change only where the rows came from, so
// none takes an editor and all are painted as read-only (the keys typed into the grid are refused
// by the screen's key filter).
class ModeloCustodia : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Only the editable bit is taken away. The other flags of QStandardItemModel stay, so the rows
    // can still be selected and the cursor can move over them.
    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        return QStandardItemModel::flags(indice) & ~Qt::ItemIsEditable;
    }
};

// The entry's kind and paid value as the grid shows it.
EstadoMostrado Mostrado(Dataset& ds)
{
    return {Texto(ds, "tipo").trimmed(), Valor(ds, "valorreal")};
}

// The text promises that nothing was changed, so this belongs only to operations whose failure
// leaves no partial write behind. An operation made of several statements needs its own
// transaction before its SqlError may be told through here.
void ErroServidor(const SqlError& erro)
{
    Recusa(NomeUsuario + ", a operação não foi gravada, nada foi alterado: " + erro.message());
}

// Moves the shown entry to another state (lost, not to be paid, and back) once the user agreed:
// what the server or the rules refuse is told, and the list is read again either way.
template <class Mudanca> void MudarEstado(Dataset& ds, Mudanca mudar)
{
    // A pending edit is dropped first, so the recno and the shown kind and value read below are
    // those of the stored row and not of cells typed but never posted. Reading them before the
    // cancel would hand the rules values the list does not hold.
    ds.cancel();
    try {
        mudar(QvDbGlobal().Rede, Texto(ds, "recno"), Mostrado(ds));
    } catch (const SqlError& erro) {
        ErroServidor(erro);
    } catch (const MudancaRecusada& recusa) {
        Recusa(recusa.texto());
    }
}

// Takes the first column of each row, in the order the query gives. A null becomes an empty
// string, so the result has one item for each row read.
QStringList ColunaDe(const QString& sql)
{
    QStringList saida;
    try {
        for (const auto& l : QvDbGlobal().Rede.query(sql).rows)
            saida << l[0].value_or(QString());
    } catch (const SqlError&) {
        // A table this installation lacks leaves the list empty.
    }
    return saida;
}

// Refills a list from a query and leaves nothing selected. With vazioPrimeiro the user gets a
// blank row to go back to after choosing; without it the list still starts unselected, but a
// choice once made can only be exchanged for another.
void Preencher(QComboBox* combo, const QString& sql, bool vazioPrimeiro = true)
{
    combo->clear();
    if (vazioPrimeiro)
        combo->addItem(QString());
    combo->addItems(ColunaDe(sql));
    // Adding items to an empty combo selects the first one by itself. Putting the index back to -1
    // keeps currentText() empty until the user chooses, which is what the "não pode ficar em
    // branco" checks on the accounts and the payment form rely on.
    combo->setCurrentIndex(-1);
}

QDate DataDigitada(const QString& texto)
{
    return LerDataEdit(texto);
}

} // namespace

// --- Building the panels ---------------------------------------------------------------------

void TCprContas::montarPaineis()
{
    // The frame is passed as a reference to the member pointer, so the call both creates it and
    // stores it. The filled background keeps the list underneath from showing through, since the
    // panel lies over it and outside any layout.
    const auto painel = [this](QFrame*& p, const char* nome) {
        p = new QFrame(this);
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::Panel);
        p->setAutoFillBackground(true);
        p->hide();
    };
    const auto botao = [](QPushButton*& b, QWidget* pai, const char* nome, const QString& texto) {
        b = new QPushButton(texto, pai);
        b->setObjectName(QString::fromLatin1(nome));
        // In a QDialog an auto-default button is pressed by Enter. Here Enter has its own work,
        // moving along the cells of the work grid and posting from the due date, so none of these
        // buttons may claim it.
        b->setAutoDefault(false);
    };
    const auto edicao = [](QLineEdit*& e, QWidget* pai, const char* nome) {
        e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
    };
    const auto lista = [](QComboBox*& c, QWidget* pai, const char* nome) {
        c = new QComboBox(pai);
        c->setObjectName(QString::fromLatin1(nome));
    };

    // Distribution, apportionment and custody.
    painel(PnDistribuir, "PnDistribuir");
    auto* d = new QVBoxLayout(PnDistribuir);
    PnLbDistribuir = new QLabel(PnDistribuir);
    PnLbDistribuir->setObjectName("PnLbDistribuir");
    d->addWidget(PnLbDistribuir);
    DbgDistribuir = new ctrlTDBGrid(PnDistribuir);
    DbgDistribuir->setObjectName("DbgDistribuir");
    d->addWidget(DbgDistribuir, 1);
    // The work rows are typed in the grid through their fields' rules; a row waits for "Salvar"
    // (or Enter from its last column), Esc in a cell drops its pending change.
    modeloDistr_ = new ModeloGradeEditavel(arq_->ArqDistr, this);
    modeloDistr_->postarAoDigitar = false;
    // These columns take no typing. A blank clienteconta or numerodocumento is filled at execution
    // from DistribuirConta and NCheque, so one account and one number can serve all the rows.
    modeloDistr_->somenteLeitura = {"recno",          "tipo",         "conciliado",
                                    "tipolancamento", "clienteconta", "numerodocumento"};
    EditorColuna maiusculas;
    maiusculas.caixa = EditorColuna::Caixa::Maiusculas;
    for (const char* campo : {"empresa", "cliente", "formapagamento"})
        modeloDistr_->definirEditor(campo, maiusculas);
    // A cancel coming from the grid goes through the same method as the "Cancelar" button, so the
    // dataset, the model and the totals are brought back in step in both cases.
    modeloDistr_->aoCancelar = [this](Dataset&) { CancelarDistribuirClick(); };
    // A typed cell puts the row in edit: the execution waits for the totals again.
    connect(modeloDistr_, &QAbstractItemModel::dataChanged, this, [this] { atualizarTotaisDistribuir(); });
    // Even rows light blue, the cells not typed silver, the focused cell yellow.
    DbgDistribuir->setItemDelegate(new CoresEditoresGrade(DbgDistribuir, QColor(223, 239, 255)));
    // The screen sees the grid's keys before the grid does. EnterDistribuir depends on it to
    // decide where Enter goes, and the custody rows depend on it to refuse typing.
    DbgDistribuir->installEventFilter(this);
    modeloCustodia_ = new ModeloCustodia(this);
    // The strip with the totals, the cheque number and the account. It is shown for distribution
    // and apportionment and hidden for custody, which shows PnCustodia in its place.
    PnRateio = new QFrame(PnDistribuir);
    PnRateio->setObjectName("PnRateio");
    auto* r = new QHBoxLayout(PnRateio);
    LBDistribuir = new QLabel("0,00", PnRateio);
    LBDistribuir->setObjectName("LBDistribuir");
    LBDistribuido = new QLabel("0,00", PnRateio);
    LBDistribuido->setObjectName("LBDistribuido");
    LBRestante = new QLabel("0,00", PnRateio);
    LBRestante->setObjectName("LBRestante");
    edicao(NCheque, PnRateio, "NCheque");
    lista(DistribuirConta, PnRateio, "DistribuirConta");
    for (QWidget* w : std::initializer_list<QWidget*>{
             new QLabel("A distribuir:", PnRateio), LBDistribuir, new QLabel("Distribuído:", PnRateio),
             LBDistribuido, new QLabel("Restante:", PnRateio), LBRestante, NCheque, DistribuirConta})
        r->addWidget(w);
    d->addWidget(PnRateio);
    PnCustodia = new QFrame(PnDistribuir);
    PnCustodia->setObjectName("PnCustodia");
    auto* c = new QGridLayout(PnCustodia);
    edicao(DataCustodia, PnCustodia, "DataCustodia");
    edicao(TaxaCustodia, PnCustodia, "TaxaCustodia");
    lista(ContaCustodia, PnCustodia, "ContaCustodia");
    lista(FormaCustodia, PnCustodia, "FormaCustodia");
    edicao(CustodiaTotal, PnCustodia, "CustodiaTotal");
    edicao(CustodiaPerda, PnCustodia, "CustodiaPerda");
    edicao(CustodiaLiquido, PnCustodia, "CustodiaLiquido");
    // Results only: CustodiaClick writes the gross total when the panel opens and
    // SigaCustodiaClick writes the loss and the net amount after each simulation.
    for (QLineEdit* e : {CustodiaTotal, CustodiaPerda, CustodiaLiquido})
        e->setReadOnly(true);
    botao(SigaCustodia, PnCustodia, "SigaCustodia", "Siga");
    botao(PreviewCustodia, PnCustodia, "PreviewCustodia", "Preview");
    const std::pair<const char*, QWidget*> camposCustodia[] = {{"Data:", DataCustodia},
                                                               {"Taxa % juros Mês:", TaxaCustodia},
                                                               {"Conta:", ContaCustodia},
                                                               {"Forma:", FormaCustodia},
                                                               {"Total Bruto:", CustodiaTotal},
                                                               {"Valor da Perda:", CustodiaPerda},
                                                               {"Total Líduido:", CustodiaLiquido}};
    // Captions go in row 0 and fields in row 1 of the same column. The seven pairs take columns 0
    // to 6, which leaves column 7 for "Siga" and column 8 for "Preview".
    int coluna = 0;
    for (const auto& [rotulo, campo] : camposCustodia) {
        auto* legenda = new QLabel(QString::fromUtf8(rotulo), PnCustodia);
        // The caption is named after its field, so "DataCustodia" gets "LbDataCustodia".
        // ligarOperacoes looks the caption up by that name to attach the calendar; renaming either
        // one alone would silently leave the caption without it.
        legenda->setObjectName("Lb" + campo->objectName());
        c->addWidget(legenda, 0, coluna);
        c->addWidget(campo, 1, coluna++);
    }
    c->addWidget(SigaCustodia, 1, coluna++);
    c->addWidget(PreviewCustodia, 1, coluna);
    d->addWidget(PnCustodia);
    auto* botoes = new QHBoxLayout;
    botao(BtIncluirDistribuir, PnDistribuir, "BtIncluirDistribuir", "Incluir");
    botao(BtExcluirDistribuir, PnDistribuir, "BtExcluirDistribuir", "&Excluir");
    botao(BtGravarDistribuir, PnDistribuir, "BtGravarDistribuir", "&Salvar");
    botao(BtCancelarDistribuir, PnDistribuir, "BtCancelarDistribuir", "Cance&Lar");
    botao(BtExecutaDistribuicao, PnDistribuir, "BtExecutaDistribuicao", "&Distribuir");
    botao(BtSairDistribuir, PnDistribuir, "BtSairDistribuir", "Esc");
    for (QPushButton* b : {BtIncluirDistribuir, BtExcluirDistribuir, BtGravarDistribuir, BtCancelarDistribuir,
                           BtExecutaDistribuicao, BtSairDistribuir})
        botoes->addWidget(b);
    d->addLayout(botoes);
    StatusDistribuir = new QStatusBar(PnDistribuir);
    StatusDistribuir->setObjectName("StatusDistribuir");
    StatusDistribuir->setSizeGripEnabled(false);
    // Four texts, matching the four entries of statusDistribuir copied by
    // atualizarTotaisDistribuir. Only the last label has a stretch, so it takes the width left
    // over.
    for (int i = 0; i < 4; ++i) {
        StatusDistribuirPainel[i] = new QLabel(StatusDistribuir);
        StatusDistribuir->addWidget(StatusDistribuirPainel[i], i == 3 ? 1 : 0);
    }
    d->addWidget(StatusDistribuir);
    // Execution starts locked. For distribution and apportionment it is unlocked by
    // atualizarTotaisDistribuir once the totals close, and for custody by a simulation that went
    // through.
    BtExecutaDistribuicao->setEnabled(false);

    // Clone.
    painel(PnClonar, "PnClonar");
    auto* k = new QGridLayout(PnClonar);
    k->addWidget(new QLabel("Clonar Lançamento", PnClonar), 0, 0, 1, 2);
    edicao(EdQtde, PnClonar, "EdQtde");
    edicao(EdJuros, PnClonar, "EdJuros");
    edicao(EdCloneHistorico, PnClonar, "EdCloneHistorico");
    edicao(EdDias, PnClonar, "EdDias");
    // Both radio buttons have the same parent, so Qt keeps them exclusive without a button group.
    // The month is checked from the start, so one of the two modes is always in force.
    CkClonarMes = new QRadioButton("Incrementar o Mês", PnClonar);
    CkClonarMes->setObjectName("CkClonarMes");
    CkClonarMes->setChecked(true);
    CkClonarDias = new QRadioButton("Quantidade de Dias", PnClonar);
    CkClonarDias->setObjectName("CkClonarDias");
    IncrementarEmissao = new QCheckBox("Incrementar Data de Emissão", PnClonar);
    IncrementarEmissao->setObjectName("IncrementarEmissao");
    IncrementarDocumento = new QCheckBox("Incrementar Número Chq / Banco / Agência / Cartão", PnClonar);
    IncrementarDocumento->setObjectName("IncrementarDocumento");
    botao(SigaClonar, PnClonar, "SigaClonar", "Siga");
    botao(SaidaClonar, PnClonar, "SaidaClonar", "Esc");
    // The three pairs take rows 1 to 3. "Incrementar o Mês" goes to row 4, "Quantidade de Dias"
    // and its field share row 5 because the row is advanced before one and after the other, the
    // two check boxes take rows 6 and 7, and the buttons row 8.
    int linha = 1;
    for (const auto& [rotulo, campo] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Quantidade de Clones", EdQtde},
             {"Juros %", EdJuros},
             {"Texto que deve ser adicionado ao Histórico", EdCloneHistorico}}) {
        k->addWidget(new QLabel(QString::fromUtf8(rotulo), PnClonar), linha, 0);
        k->addWidget(campo, linha++, 1);
    }
    k->addWidget(CkClonarMes, linha, 0);
    k->addWidget(CkClonarDias, ++linha, 0);
    k->addWidget(EdDias, linha++, 1);
    k->addWidget(IncrementarEmissao, linha++, 0, 1, 2);
    k->addWidget(IncrementarDocumento, linha++, 0, 1, 2);
    k->addWidget(SigaClonar, linha, 0);
    k->addWidget(SaidaClonar, linha, 1);
    // textEdited is emitted for what the user types and not for setText. Typing a number of days
    // therefore selects the mode that uses it; with the month still checked, SigaClonarClick would
    // not read the number at all.
    connect(EdDias, &QLineEdit::textEdited, this, [this] { CkClonarDias->setChecked(true); });

    // Difference.
    painel(Pndiferenca, "Pndiferenca");
    auto* f = new QGridLayout(Pndiferenca);
    f->addWidget(new QLabel("Lançamento de diferença", Pndiferenca), 0, 0, 1, 3);
    edicao(DfDiferenca, Pndiferenca, "DfDiferenca");
    DfDiferenca->setReadOnly(true);
    edicao(DfPrincipal, Pndiferenca, "DfPrincipal");
    edicao(DfSecundario, Pndiferenca, "DfSecundario");
    // Entering them opens the list of their codes (the screen's field entry, corEntrada).
    DfPrincipal->installEventFilter(this);
    DfSecundario->installEventFilter(this);
    edicao(DfDataVencimento, Pndiferenca, "DfDataVencimento");
    // Enter in the due date posts the difference (the screen's keys, teclaAbaixo).
    DfDataVencimento->installEventFilter(this);
    lista(DfContaCorrente, Pndiferenca, "DfContaCorrente");
    lista(DfTipoLancamento, Pndiferenca, "DfTipoLancamento");
    DfTipoLancamento->addItems({"NORMAL", "DISTRIBUIDO", "DISTRIBUIDOR"});
    linha = 1;
    for (const auto& [rotulo, campo] :
         std::initializer_list<std::pair<const char*, QWidget*>>{{"Diferença", DfDiferenca},
                                                                 {"Centro de Resultado", DfPrincipal},
                                                                 {"Plano de Contas", DfSecundario},
                                                                 {"Conta Corrente", DfContaCorrente},
                                                                 {"Vencimento", DfDataVencimento},
                                                                 {"Tipo de Lançamento", DfTipoLancamento}}) {
        auto* legenda = new QLabel(QString::fromUtf8(rotulo), Pndiferenca);
        legenda->setObjectName("Lb" + campo->objectName());
        f->addWidget(legenda, linha, 0);
        f->addWidget(campo, linha++, 1);
    }
    // Pointers to the member pointers, because the loop creates each button and stores it in its
    // member. The captions carry the meaning the user sees, while the members are what
    // SigaDiferencaClick tests.
    const std::pair<QRadioButton**, const char*> escolhas[] = {
        {&DfPagar, "A Pagar"}, {&DfReceber, "A Receber"}, {&DfComPagar, "Comissão Pagar"},
        {&DfPago, "Pago"},     {&DfRecebido, "Recebido"}, {&DfComPaga, "Comissão Paga"}};
    auto* grupo = new QLabel(" Indique onde lançar a diferença ", Pndiferenca);
    f->addWidget(grupo, 1, 2);
    // The choices go down column 2 from row 2, under their heading in row 1, and end in row 7. The
    // counter is then 8, which puts the two buttons below both the choices and the six fields of
    // rows 1 to 6.
    int e = 2;
    for (const auto& [b, texto] : escolhas) {
        *b = new QRadioButton(QString::fromUtf8(texto), Pndiferenca);
        (*b)->setObjectName(QString::fromUtf8(texto).remove(' '));
        f->addWidget(*b, e++, 2);
        // Worked out once for each button and captured by value, since the loop variables are gone
        // by the time the button is toggled.
        const bool aberto = *b == DfPagar || *b == DfReceber || *b == DfComPagar || *b == DfComPaga;
        connect(*b, &QRadioButton::toggled, this, [this, aberto](bool marcado) {
            // toggled is emitted by the button that loses the check as well as by the one that
            // gains it. Only the gaining side may act, otherwise the outcome would depend on which
            // of the two signals came last.
            if (!marcado)
                return;
            DfDataVencimento->setVisible(aberto);
            // Choosing "Pago" or "Recebido" hides the due date and empties it together with both
            // codes. The codes have to be typed again after that choice when the settings demand
            // them.
            if (!aberto) {
                DfDataVencimento->clear();
                DfPrincipal->clear();
                DfSecundario->clear();
            }
        });
    }
    // The names given in the loop were made from the captions, so "A Pagar" had become "APagar".
    // These replace them with the names of the members, as the other controls have.
    DfPagar->setObjectName("DfPagar");
    DfReceber->setObjectName("DfReceber");
    DfComPagar->setObjectName("DfComPagar");
    DfPago->setObjectName("DfPago");
    DfRecebido->setObjectName("DfRecebido");
    DfComPaga->setObjectName("DfComPaga");
    botao(SigaDiferenca, Pndiferenca, "SigaDiferenca", "Siga");
    botao(SaidaDiferenca, Pndiferenca, "SaidaDiferenca", "Esc");
    f->addWidget(SigaDiferenca, e, 0);
    f->addWidget(SaidaDiferenca, e, 1);
}

// Connects the screen's buttons, the double click of the list and the two calendar captions. It
// must run after montarPaineis, since it uses the panels' buttons and finds the captions by name,
// and only once, because each run would add a second connection and each click would act twice.
void TCprContas::ligarOperacoes()
{
    // The screen is the context object of each connection, so a connection ends with the screen
    // and no action can run on one already destroyed.
    const auto ligar = [this](QPushButton* b, auto acao) { connect(b, &QPushButton::clicked, this, acao); };
    ligar(BtConciliado, [this] { ConciliarClick(); });
    ligar(BtRealizado, [this] { BtRealizarClick(); });
    ligar(BtPerdido, [this] { PerdidoClick(); });
    ligar(BtAtivar, [this] { AtivarPerdidoClick(); });
    ligar(BtNaoPagar, [this] { BtNaoPagarClick(); });
    ligar(BtAtivarPagar, [this] { BtAtivarNaoPagarClick(); });
    ligar(BtAgrupar, [this] { BtAgruparClick(); });
    ligar(BtVinculado, [this] { BtVinculadoClick(); });
    ligar(BtParlenk, [this] { ParlenKClick(); });
    // The button is handed over as the sender because DistribuirClick and BtRateioClick undo only
    // when called from their own button; another caller can pass something else and get just the
    // opening of the panel.
    ligar(BtDistribuir, [this] { DistribuirClick(BtDistribuir); });
    ligar(BtRateio, [this] { BtRateioClick(BtRateio); });
    ligar(BtCustodia, [this] { CustodiaClick(); });
    ligar(BtClonar, [this] { ClonarClick(); });
    ligar(BtBaixa, [this] { BtBaixaMultiplaClick(); });
    ligar(BtComissao, [this] { ComissaoClick(); });
    ligar(BtBoleto, [this] { BtBoletoClick(); });
    ligar(BtNfse, [this] { BtNfeServicoClick(); });
    ligar(BtEnviar, [this] { NewUploadClick(); });
    ligar(NewLupa, [this] { NewLupaClick(); });
    ligar(SigaCustodia, [this] { SigaCustodiaClick(); });
    ligar(BtIncluirDistribuir, [this] { BtIncluirDistribuirClick(); });
    ligar(BtExcluirDistribuir, [this] { BtExcluirDistribuirClick(); });
    ligar(BtGravarDistribuir, [this] { BtGravarDistribuirClick(); });
    ligar(BtCancelarDistribuir, [this] { CancelarDistribuirClick(); });
    ligar(BtExecutaDistribuicao, [this] { BtExecutaDistribuicaoClick(); });
    ligar(BtSairDistribuir, [this] { SaidaObjetos(); });
    ligar(SigaClonar, [this] { SigaClonarClick(); });
    ligar(SaidaClonar, [this] { SaidaObjetos(); });
    ligar(SigaDiferenca, [this] { SigaDiferencaClick(); });
    ligar(SaidaDiferenca, [this] { SaidaObjetos(); });
    // Only the column is passed on. The row is taken from the dataset's current record, which is
    // the one DuploClick reads and changes.
    connect(DbgRecPag, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { DuploClick(i.column()); });
    // The captions of the difference's due date and of the custody date pop the calendar up, 10
    // pixels below the caption.
    for (QLineEdit* e : {DfDataVencimento, DataCustodia})
        if (auto* legenda = findChild<QLabel*>("Lb" + e->objectName()))
            AoClicarRotulo(legenda, [e, legenda] {
                // Worked out at the click and not when connecting, because mostrarPainel moves the
                // panel at each opening. The calendar receives global coordinates, the vertical
                // one before the horizontal one.
                const QPoint canto = legenda->mapToGlobal(QPoint(0, 10));
                MostrarCalendario(e, {}, canto.y(), canto.x());
            });
}

// --- Common ----------------------------------------------------------------------------------

bool TCprContas::diferencaAberta() const
{
    return Pndiferenca && Pndiferenca->isVisible();
}

// Opens a panel over the list and locks the list, so that the entry being worked on cannot change
// underneath. In a screen of 1200 by 800, a panel that needs 500 by 300 is widened to 800, two
// thirds of the screen, and placed at 200, 250. One taller than the screen is held at the top edge
// instead of starting above it.
void TCprContas::mostrarPainel(QFrame* painel, QWidget* foco)
{
    PnDbgRecPag->setEnabled(false);
    painel->adjustSize();
    painel->resize(qMax(painel->width(), width() * 2 / 3), painel->height());
    painel->move((width() - painel->width()) / 2, qMax(0, (height() - painel->height()) / 2));
    painel->raise();
    painel->show();
    if (foco)
        foco->setFocus();
}

// The one way out of the panels: it hides them, throws away the work rows and gives the list back
// with its rules on. It returns false only when the user chose to stay, and then nothing was
// touched. Operations that have finished pass false to leave without the question.
bool TCprContas::sairPainel(bool perguntar)
{
    if (PnDistribuir->isVisible() && perguntar) {
        // The panel's title tells which operation is open. It is trimmed first because two of the
        // titles begin with a space, which would make the first word empty: " Ratiar por Centro de
        // Resultado" gives "Ratiar" and so the apportionment's question.
        const QString primeira = PnLbDistribuir->text().trimmed().section(' ', 0, 0);
        // Each panel asks in its own words, as the system has always asked.
        const QString pergunta = primeira.startsWith("Rat") ? " deseja abandonar o rateio ?"
                                 : primeira.startsWith("Cust")
                                     ? ", deseja abandonar a custódia ?"
                                     : " deseja abandonar a distribuição de valores ?";
        if (Pergunta(NomeUsuario + pergunta) != "SIM")
            return false;
    }
    for (QFrame* p : {PnDistribuir, PnClonar, Pndiferenca})
        p->hide();
    // Only distribution and apportionment open the work table; custody keeps its rows in
    // custodia_. The pending row is cancelled before closing, and the table is then emptied
    // through the dataset's own connection, so the next opening does not find these rows.
    if (arq_->ArqDistr.active()) {
        arq_->ArqDistr.cancel();
        arq_->ArqDistr.close();
        ExecutaSql("delete from " + TabelaDistribuicao(), arq_->ArqDistr.connection());
    }
    custodia_.clear();
    modeloCustodia_->clear();
    BtExecutaDistribuicao->setEnabled(false);
    // Undoes the switch-off made by abrirPainelDistribuir and CustodiaClick. An opening that is
    // not matched by this exit would leave the list's edit check off.
    arq_->regrasAtivas = true;
    PnDbgRecPag->setEnabled(true);
    DbgRecPag->setFocus();
    return true;
}

// Posts the list's pending row before an operation reads or replaces it. True means that nothing
// is pending any more, either because nothing was or because the post went through; false means
// the rules refused it, and the caller must stop. An SqlError is not caught here and goes on to
// the caller.
bool TCprContas::gravarPendente()
{
    Dataset& ds = arq_->RecPag;
    if (ds.state() != Dataset::State::Edit && ds.state() != Dataset::State::Insert)
        return true;
    try {
        ds.post();
    } catch (const SilentAbort&) {
        // The details are read again after a refusal too, so they agree with the row as the
        // attempt left it.
        lerDetalhe();
        return false;
    }
    lerDetalhe();
    return true;
}

// Reads the list again and returns to the given entry. The recno has to be taken before the
// operation, since the reload replaces the dataset's rows; with an empty one the cursor stays
// where the reload put it.
void TCprContas::recarregarEm(const QString& recno)
{
    RefreshClick();
    if (!recno.isEmpty())
        localizar(recno);
}

// Handed over by value: a list already taken, such as the one inside a distribution request, is
// not emptied by a later limparMarcas.
QStringList TCprContas::marcados() const
{
    return EstadoVariaveis().CbMarca;
}

// A mark is kept in three places that must change together: the temporary table of this machine,
// the list in memory that marcados() reads, and the anexado column of the entry on the server, "Z"
// when marked and empty when not. The grid is repainted at the end because no dataset change tells
// it to.
void TCprContas::marcar(const QString& recno, bool marcado)
{
    if (marcado) {
        ExecutaSqlTmp("insert into marca" + CodigoMaquina + " (marca) values (" + ColocarAspas(recno) + ")");
        AdicionarMarca(recno);
    } else {
        ExecutaSqlTmp("delete from marca" + CodigoMaquina + " where marca=" + ColocarAspas(recno));
        RemoverMarca(recno);
    }
    ExecutaSql("update recpag set anexado=" + ColocarAspas(marcado ? "Z" : "") +
                   " where recno=" + ColocarAspas(recno),
               &QvDbGlobal().Rede);
    DbgRecPag->viewport()->update();
}

// Drops all marks of this machine at once, from its temporary table and from memory. The
// operations call it only after they succeeded, so a refused one can be repeated with the same
// marks.
void TCprContas::limparMarcas()
{
    ExecutaSqlTmp("delete from marca" + CodigoMaquina);
    EstadoVariaveis().CbMarca.clear();
}

// --- Marks and quick changes -----------------------------------------------------------------

void TCprContas::DuploClick(int coluna)
{
    // The archive's rows are only looked at: neither their quick edits nor marks apply to them.
    if (historico_ || duploDesligado_)
        return;
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty() || !gravarPendente())
        return;
    const QString campo = DbgRecPag->nomeCampo(coluna).toLower();
    if (campo == "conciliado") {
        const bool sim = Texto(ds, "conciliado").trimmed() == "SIM";
        ds.edit();
        Definir(ds, "conciliado", sim ? "NÃO" : "SIM");
        // Reconciling an entry that has no payment date also settles it: with 150,00 expected and
        // no date, the paid value becomes 150,00 and the date today. An entry with a date keeps
        // both, and taking the reconciliation off leaves date and value alone.
        if (!sim && !Data(ds, "datapagamento").isValid()) {
            ds.fieldByName("valorreal").setAsFloat(Valor(ds, "valorprevisto"));
            ds.fieldByName("datapagamento").setAsDate(arq_->hoje());
        }
        lerDetalhe();
        return;
    }
    // Only an empty payment date is filled. When the entry has one already, the double click falls
    // through to the marking below, like on any ordinary column.
    if (campo == "datapagamento" && !Data(ds, "datapagamento").isValid()) {
        ds.edit();
        ds.fieldByName("valorreal").setAsFloat(Valor(ds, "valorprevisto"));
        ds.fieldByName("datapagamento").setAsDate(arq_->hoje());
        lerDetalhe();
        return;
    }
    const QString recno = Texto(ds, "recno");
    const bool marcado = EstadoVariaveis().CbMarca.contains(recno);
    const QString t = tipo();
    // The question comes only when a DISTRIBUIDO entry is about to be marked; taking a mark off
    // never asks. Kind 7 refuses marks, kinds 2 to 6 mark without a question, and any other kind
    // ignores the click.
    if (t == "1") {
        if (Texto(ds, "tipolancamento").trimmed() == "DISTRIBUIDO" && !marcado &&
            Pergunta(
                NomeUsuario +
                ", Este Evento é do Tipo (DISTRIBUIDO) tem certeza de que quer gerar Cheque / Baixa ?") !=
                "SIM")
            return;
        marcar(recno, !marcado);
    } else if (t == "7") {
        Recusa(
            "não precisa marcar o registro a ser transferido para contas a pagar basta estar em cima dele e "
            "clikar em (Ativar Pagar) !!!");
    } else if (QStringList{"2", "3", "4", "5", "6"}.contains(t)) {
        marcar(recno, !marcado);
    }
}

// Settles and reconciles in one step. Only what is lacking is filled in: an entry of 150,00 with
// 140,00 already paid keeps the 140,00 and its date, while one with a paid value of zero receives
// 150,00.
void TCprContas::ConciliarClick()
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty())
        return;
    if (ds.state() == Dataset::State::Browse) {
        // Without the before-edit check: a settled entry may still be reconciled.
        const bool regras = arq_->regrasAtivas;
        // The earlier value is remembered instead of assuming true, so the check returns to
        // whatever state it had. It is off only for the edit itself; the post further down runs
        // with it restored.
        arq_->regrasAtivas = false;
        ds.edit();
        arq_->regrasAtivas = regras;
    }
    if (!Data(ds, "datapagamento").isValid())
        ds.fieldByName("datapagamento").setAsDate(arq_->hoje());
    if (Valor(ds, "valorreal") == 0)
        ds.fieldByName("valorreal").setAsFloat(Valor(ds, "valorprevisto"));
    Definir(ds, "conciliado", "SIM");
    gravarPendente();
    DbgRecPag->setFocus();
}

// Fills the payment date and value by the same rule as ConciliarClick but leaves conciliado alone.
// The edit here passes through the before-edit check, and a SilentAbort from it means the entry
// may not be changed, so the method ends without touching it.
void TCprContas::BtRealizarClick()
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty())
        return;
    try {
        if (ds.state() == Dataset::State::Browse)
            ds.edit();
    } catch (const SilentAbort&) {
        return;
    }
    if (!Data(ds, "datapagamento").isValid())
        ds.fieldByName("datapagamento").setAsDate(arq_->hoje());
    if (Valor(ds, "valorreal") == 0)
        ds.fieldByName("valorreal").setAsFloat(Valor(ds, "valorprevisto"));
    gravarPendente();
}

// An entry due after today gets one more question before the usual one; one due today or earlier
// goes straight to the second. Both need "SIM". The list is read again whether the change was
// accepted or not.
void TCprContas::PerdidoClick()
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty())
        return;
    if (Data(ds, "datavencimento") > arq_->hoje() &&
        Pergunta(NomeUsuario + ", não tem sentido enviar para fundos perdidos um recebimento ainda não "
                               "vencido, verifique com seu "
                               "supervisor antes de efetuar. Gostaria de enviar mesmo assim ?") != "SIM")
        return;
    if (Pergunta(NomeUsuario +
                 ", deseja enviar este evento para contas não recebidas ( fundos perdido ) ?") != "SIM")
        return;
    MudarEstado(ds, EnviarPerdido);
    RefreshClick();
}

void TCprContas::AtivarPerdidoClick()
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty() ||
        Pergunta(NomeUsuario + ", deseja enviar este evento para contas a Receber/Recebida ?") != "SIM")
        return;
    MudarEstado(ds, AtivarPerdido);
    RefreshClick();
}

void TCprContas::BtNaoPagarClick()
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty() ||
        Pergunta(NomeUsuario + ", deseja enviar este evento para contas que não serão pagas ?") != "SIM")
        return;
    MudarEstado(ds, NaoPagar);
    RefreshClick();
}

void TCprContas::BtAtivarNaoPagarClick()
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty() ||
        Pergunta(NomeUsuario + ", deseja enviar este evento para contas a pagar ?") != "SIM")
        return;
    MudarEstado(ds, AtivarNaoPagar);
    RefreshClick();
}

// The flag has to be set before the list is opened again, with the kind and ordering it already
// has, since the call itself says nothing about grouping.
void TCprContas::BtAgruparClick()
{
    agrupar_ = true;
    EditarContasRecPag(tipo(), ordemArgumento_, y());
}

// Looks for what is related to the entry through its document number, so an entry with a blank
// document is refused instead of being matched against all the others without one.
void TCprContas::BtVinculadoClick()
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty())
        return;
    const QString documento = Texto(ds, "documento").trimmed();
    if (documento.isEmpty()) {
        Recusa(NomeUsuario +
               " o documento que você selecionou para procurar relacionamentos está em branco !!!");
        DbgRecPag->setFocus();
        return;
    }
    FinanceiroVerificarModulos(documento, Texto(ds, "empresa"), this, QCursor::pos());
    DbgRecPag->setFocus();
}

void TCprContas::ParlenKClick()
{
    // The organizer's notification of a document does nothing in this system.
    DbgRecPag->setFocus();
}

// --- Clone and difference --------------------------------------------------------------------

namespace {

// Copies the entry into a plain structure, so that the clone and difference rules need neither the
// dataset nor its cursor. Callers post the pending row first, otherwise the copy would carry
// values that were never stored. The kind is trimmed for comparison; the other texts go as they
// are.
LancamentoBase LerBase(Dataset& ds)
{
    LancamentoBase l;
    l.recno = Texto(ds, "recno");
    l.empresa = Texto(ds, "empresa");
    l.cliente = Texto(ds, "cliente");
    l.documento = Texto(ds, "documento");
    l.dataDocumento = Data(ds, "datadocumento");
    l.dataVencimento = Data(ds, "datavencimento");
    l.dataPagamento = Data(ds, "datapagamento");
    l.valorPrevisto = Valor(ds, "valorprevisto");
    l.valorReal = Valor(ds, "valorreal");
    l.tipo = Texto(ds, "tipo").trimmed();
    l.custoSecundario = Texto(ds, "custosecundario");
    l.custoPrincipal = Texto(ds, "custoprincipal");
    l.historico = Historico(ds);
    l.formaPagamento = Texto(ds, "formapagamento");
    l.clienteConta = Texto(ds, "clienteconta");
    l.tipoLancamento = Texto(ds, "tipolancamento");
    l.numeroDocumento = Texto(ds, "numerodocumento");
    l.nf = Texto(ds, "nf");
    return l;
}

} // namespace

void TCprContas::ClonarClick()
{
    if (!gravarPendente())
        return;
    Dataset& ds = arq_->RecPag;
    // Without a current entry the rules receive an empty base plus the flag that says so. The
    // refusal for that case is then worded in the same place as the others.
    const LancamentoBase l = ds.active() && !ds.isEmpty() ? LerBase(ds) : LancamentoBase{};
    const QString recusa =
        RecusaClone(l, !ds.active() || ds.isEmpty(), TemDireito("cprclonardistribuidor", false));
    if (!recusa.isEmpty()) {
        Recusa(recusa);
        DbgRecPag->setFocus();
        return;
    }
    // A document of 17 characters passes without the question and one of 18 already asks, because
    // the clone's number would no longer fit beside it. The user may still go on and clone without
    // the numbering.
    if (l.documento.size() > 17 &&
        Pergunta(NomeUsuario +
                 ", Documento maior que 18 caracteres, a informação da numeração do clone não ficará "
                 "registrada confirma ?") != "SIM")
        return;
    mostrarPainel(PnClonar, EdQtde);
}

// Reads the panel into a request and clones the current entry. A refused field leaves the panel
// open with what was typed; once the request is complete the panel closes and the list is read
// again, even if the server refused the operation.
void TCprContas::SigaClonarClick()
{
    if (!gravarPendente())
        return;
    PedidoClone p;
    qint64 inteiro = 0;
    try {
        ValidarInteiroEdit(EdQtde->text(), "O Valor da quantidade a Clonar", EdQtde);
    } catch (const SilentAbort&) {
        return;
    }
    // The text was accepted just above, so this only converts it. The same variable serves the
    // quantity and later the days.
    LerInteiro(EdQtde->text(), inteiro);
    p.quantidade = static_cast<int>(inteiro);
    // A mistyped rate would clone without interest: it is refused as any typed value is.
    if (!EdJuros->text().trimmed().isEmpty()) {
        try {
            ValidarValorEdit(EdJuros->text().trimmed(), "O Valor do Juros", EdJuros);
        } catch (const SilentAbort&) {
            return;
        }
    }
    // A blank rate means no interest. Any other text has passed the validation above, so the
    // conversion does not have to deal with words or stray signs.
    p.juros = EdJuros->text().trimmed().isEmpty() ? 0 : TextoParaValor(EdJuros->text());
    p.porMes = CkClonarMes->isChecked();
    // The days are required only in this mode. When cloning by month, whatever stands in the field
    // is neither checked nor passed on.
    if (!p.porMes) {
        try {
            ValidarInteiroEdit(EdDias->text(), "O Quantidade de Dias", EdDias);
        } catch (const SilentAbort&) {
            return;
        }
        LerInteiro(EdDias->text(), inteiro);
        p.dias = static_cast<int>(inteiro);
    }
    p.incrementarEmissao = IncrementarEmissao->isChecked();
    p.incrementarDocumento = IncrementarDocumento->isChecked();
    p.numerar = ConfigAtiva("financeironumerarclone");
    p.textoHistorico = EdCloneHistorico->text();
    p.operador = NomeUsuario;
    try {
        ClonarLancamento(QvDbGlobal().Rede, LerBase(arq_->RecPag), p);
        arq_->algoGravado = true;
    } catch (const SqlError& erro) {
        ErroServidor(erro);
    }
    sairPainel(false);
    RefreshClick();
}

// Prepares the difference panel for the current entry. Which destinations are offered depends on
// the screen's kind and on whether less or more than expected was paid, so expected and paid
// values must be up to date in the dataset when it is called.
void TCprContas::abrirDiferenca(double diferenca)
{
    DfDiferenca->setText(TextoDinheiro(diferenca));
    Preencher(DfContaCorrente,
              "select distinct ClienteConta from conta where coalesce(tipo,'')<>'I' and "
              "coalesce(ativa,'')<>'N' order by 1",
              false);
    // Shown again because an earlier use may have ended on a settled choice, which hides it. It
    // comes before the choices are set below, so that a checked "Pago" can still hide it through
    // its toggled signal.
    DfDataVencimento->show();
    DfTipoLancamento->setCurrentText("NORMAL");
    Dataset& ds = arq_->RecPag;
    const QString t = tipo();
    const double previsto = Valor(ds, "valorprevisto");
    const double real = Valor(ds, "valorreal");
    // All are disabled first and each branch enables its own, so nothing stays available from an
    // entry of another kind.
    for (QRadioButton* b : {DfPagar, DfReceber, DfComPagar, DfPago, DfRecebido, DfComPaga})
        b->setEnabled(false);
    // With 100,00 expected and 90,00 paid, both choices are open and "A Pagar" is checked, since
    // something may still be owed. With 110,00 paid there is nothing left to pay, so only "Pago"
    // remains.
    if (t == "1" || t == "3") {
        DfPago->setEnabled(true);
        DfPagar->setEnabled(previsto >= real);
        (previsto >= real ? DfPagar : DfPago)->setChecked(true);
    } else if (t == "5" || t == "6") {
        if (previsto > real) {
            DfComPagar->setEnabled(true);
            DfComPaga->setEnabled(true);
            DfComPagar->setChecked(true);
        }
    } else {
        for (QRadioButton* b : {DfPagar, DfPago, DfReceber, DfRecebido})
            b->setEnabled(true);
        DfDataVencimento->clear();
        DfReceber->setChecked(true);
    }
    mostrarPainel(Pndiferenca, DfPrincipal);
}

// Checks the panel, builds the request and posts it. The checks run in the order result centre,
// plan of accounts, due date, current account; the first that fails takes the focus and leaves the
// panel open.
void TCprContas::SigaDiferencaClick()
{
    const QString t = tipo();
    // Chooses which pair of settings decides whether the codes are compulsory. Kinds 1, 3, 5 and 6
    // follow the payables' settings and all the others the receivables'.
    const bool pagar = t == "1" || t == "3" || t == "5" || t == "6";
    if (DfPrincipal->text().trimmed().isEmpty() &&
        Settings().flag(pagar ? "principalobrigap" : "PrincipalObrigaR")) {
        Recusa("Centro de Resultado não pode ficar em Branco !!!");
        DfPrincipal->setFocus();
        return;
    }
    if (DfSecundario->text().trimmed().isEmpty() &&
        Settings().flag(pagar ? "secundarioobrigap" : "SecundarioObrigaR")) {
        Recusa("Plano de Contas não pode ficar em Branco !!!");
        DfSecundario->setFocus();
        return;
    }
    PedidoDiferenca p;
    p.destino = DfPagar->isChecked()      ? DestinoDiferenca::APagar
                : DfReceber->isChecked()  ? DestinoDiferenca::AReceber
                : DfComPagar->isChecked() ? DestinoDiferenca::ComissaoPagar
                : DfPago->isChecked()     ? DestinoDiferenca::Pago
                : DfRecebido->isChecked() ? DestinoDiferenca::Recebido
                                          : DestinoDiferenca::ComissaoPaga;
    const bool aberta = p.destino == DestinoDiferenca::APagar || p.destino == DestinoDiferenca::AReceber ||
                        p.destino == DestinoDiferenca::ComissaoPagar;
    p.vencimento = DataDigitada(DfDataVencimento->text());
    // A due date is demanded only for destinations that stay open. For the settled ones the field
    // is not checked.
    if (aberta && !DataEditAceita(DfDataVencimento->text(), "a data de Vencimento", DfDataVencimento))
        return;
    if (DfContaCorrente->currentText().trimmed().isEmpty()) {
        Recusa("Conta corrente não pode ficar em branco !!!");
        DfContaCorrente->setFocus();
        return;
    }
    p.principal = DfPrincipal->text();
    p.secundario = DfSecundario->text();
    p.conta = DfContaCorrente->currentText();
    p.tipoLancamento = DfTipoLancamento->currentText();
    p.tipoTela = t;
    p.operador = NomeUsuario;
    // The entry's own save (marked as dealt with, so the rules do not ask again) and the
    // difference's entries are one unit of work: a refused insert leaves the entry unsaved too.
    if (const QString aviso = AvisoDiferenca(p); !aviso.isEmpty())
        MostrarMensagem(aviso, "Atenção", "OK", {.cor = Verde});
    Connection& rede = QvDbGlobal().Rede;
    Dataset& ds = arq_->RecPag;
    // Kept outside the try so that the list can return to this entry after a failure as well. It
    // is read again once the entry is posted, because a row still being inserted may receive its
    // recno only then.
    QString recno = Texto(ds, "recno");
    try {
        // Done before the transaction opens, so the preparation of the identity is not part of the
        // unit of work that may be undone.
        PrepararIdRecpag(rede);
        Transaction unidade(rede);
        if (ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert) {
            Definir(ds, "numeroprotocolo", "D");
            // The rules refused the entry. Leaving here skips the commit, and the panel stays open
            // with its fields for another attempt.
            if (!gravarPendente())
                return;
        }
        const LancamentoBase l = LerBase(ds);
        recno = l.recno;
        LancarDiferenca(rede, l, p);
        unidade.commit();
        arq_->algoGravado = true;
    } catch (const SqlError& erro) {
        ErroServidor(erro);
    }
    // Reached after success and after a server error alike: the panel closes and the list is read
    // again, so the entry is seen as it is really stored.
    sairPainel(false);
    recarregarEm(recno);
}

// --- The distribution panel ------------------------------------------------------------------

void TCprContas::atualizarTotaisDistribuir()
{
    if (!PnDistribuir->isVisible() || !arq_->ArqDistr.active())
        return;
    arq_->CalculaRestanteDistribuir();
    LBDistribuir->setText(TextoDinheiro(arq_->aDistribuir));
    LBDistribuido->setText(TextoDinheiro(arq_->distribuido));
    LBRestante->setText(TextoDinheiro(arq_->restante()));
    for (int i = 0; i < 4; ++i)
        StatusDistribuirPainel[i]->setText(arq_->statusDistribuir[i]);
    // Two conditions: no row is being typed, and the amounts close. With 1.000,00 to distribute
    // and 600,00 written, a second row of 400,00 does not unlock the button while it is still
    // pending; it does once the row is saved.
    BtExecutaDistribuicao->setEnabled(arq_->ArqDistr.state() == Dataset::State::Browse &&
                                      DistribuicaoFecha(arq_->aDistribuir, arq_->distribuido));
}

// Common opening of distribution and apportionment. With camposPagamento the cheque number, the
// account and the payment columns are shown; without it they are hidden, since an apportionment
// only splits the value. The title matters beyond its look: sairPainel and
// BtExecutaDistribuicaoClick read the operation from it.
void TCprContas::abrirPainelDistribuir(const QString& titulo, double valor, bool camposPagamento)
{
    PnRateio->show();
    PnCustodia->hide();
    PnLbDistribuir->setText(titulo);
    NCheque->setVisible(camposPagamento);
    DistribuirConta->setVisible(camposPagamento);
    arq_->formaDistribuicaoVisivel = camposPagamento;
    Preencher(DistribuirConta,
              "select distinct clienteconta from conta where coalesce(ativa,'')<>'N' order by 1");
    // The amount and the zeroed sum are set before the table opens, so whatever reads them during
    // the opening or the first append already sees this operation's values.
    arq_->aDistribuir = valor;
    arq_->distribuido = 0;
    arq_->AbrirDistribuicao();
    // The work grid's captions: the party as the list names it by kind, the values with the
    // currency, as the list shows them; the other columns by their names.
    QStringList legendas;
    for (int i = 0; i < arq_->ArqDistr.fieldCount(); ++i) {
        const QString nome = arq_->ArqDistr.field(i).name();
        legendas << legendaDaColuna(nome, nome);
    }
    modeloDistr_->setColumns({}, legendas);
    // Set at each opening because custody puts its own model in this same grid and turns the edit
    // triggers off. Both have to be brought back here.
    DbgDistribuir->setModel(modeloDistr_);
    DbgDistribuir->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    modeloDistr_->reload();
    // The panel opens with a row ready to be typed. The reload that follows makes the model show
    // it, since the append went to the dataset directly.
    arq_->ArqDistr.append();
    modeloDistr_->reload();
    for (const char* campo : {"formapagamento", "datavencimento", "datapagamento", "valorreal"}) {
        // The column position is looked up by field name, so the order of the table's fields may
        // change. A field that is not there gives -1 and is skipped.
        const int i = arq_->ArqDistr.findField(campo) ? arq_->ArqDistr.findField(campo)->index() : -1;
        if (i >= 0)
            DbgDistribuir->setColumnHidden(i, !camposPagamento);
    }
    // The issue date is not typed here, save where a row must have one: a row refused for the
    // missing date is then pointed at a column it can be typed into.
    if (Field* f = arq_->ArqDistr.findField("datadocumento"))
        DbgDistribuir->setColumnHidden(
            f->index(), !arq_->DistribuicaoObriga("datadocumentoobrigatoriop", "DataDocumentoObrigatorioR"));
    arq_->regrasAtivas = false;
    // The panel has to be visible before the totals are worked out, because
    // atualizarTotaisDistribuir returns at once when it is hidden.
    mostrarPainel(PnDistribuir, DbgDistribuir);
    atualizarTotaisDistribuir();
    BtExecutaDistribuicao->setEnabled(false);
}

// The button has two uses, told apart by its tooltip: while the text contains "Desfazer" the click
// undoes the distribution of the current entry, otherwise it opens the panel for the marked ones.
// Changing that word in the tooltip therefore changes what the button does.
void TCprContas::DistribuirClick(QObject* remetente)
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty())
        return;
    if (remetente == BtDistribuir && BtDistribuir->toolTip().contains("Desfazer")) {
        // The undo works by the auxiliary document that ties the entries together. With that field
        // blank nothing is undone, even after a "SIM".
        if (Pergunta(NomeUsuario + ", Deseja desfazer distribuição ?") == "SIM" &&
            !Texto(ds, "documentoauxiliar").trimmed().isEmpty()) {
            try {
                DesfazerDistribuicao(QvDbGlobal().Rede, Texto(ds, "documentoauxiliar"), NomeUsuario);
            } catch (const SqlError& erro) {
                ErroServidor(erro);
            }
            RefreshClick();
        }
        DbgRecPag->setFocus();
        return;
    }
    if (marcados().isEmpty()) {
        Recusa("selecione os eventos a serem distribuidos com duplo click !!!");
        return;
    }
    if (!gravarPendente())
        return;
    const QString recusa = RecusaDistribuir(Texto(ds, "documentoauxiliar"), Texto(ds, "tipolancamento"),
                                            remetente == BtDistribuir);
    if (!recusa.isEmpty()) {
        Recusa(recusa);
        DbgRecPag->setFocus();
        return;
    }
    // The amount comes from the marked entries through the database and not from the current row,
    // so it covers all of them wherever the cursor stands.
    abrirPainelDistribuir(" Distribuir Valores Financeiros", ValorADistribuir(QvDbGlobal().Rede, marcados()),
                          true);
}

// Same double use as DistribuirClick, but for the current entry alone: marks are neither needed
// nor read. The undo can also be refused by the rules, which is told in their own words.
void TCprContas::BtRateioClick(QObject* remetente)
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty())
        return;
    if (remetente == BtRateio && BtRateio->toolTip().contains("Desfazer")) {
        if (Pergunta(NomeUsuario + ", Deseja desfazer rateio ?") == "SIM") {
            try {
                DesfazerRateio(QvDbGlobal().Rede, Texto(ds, "recno"), Texto(ds, "documentoauxiliar"),
                               NomeUsuario);
            } catch (const SqlError& erro) {
                ErroServidor(erro);
            } catch (const DistribuicaoRecusada& recusa) {
                Recusa(recusa.texto());
            }
            RefreshClick();
        }
        return;
    }
    if (!gravarPendente())
        return;
    if (const QString recusa = RecusaRatear(Texto(ds, "tipolancamento")); !recusa.isEmpty()) {
        Recusa(recusa);
        DbgRecPag->setFocus();
        return;
    }
    // The paid value is split when there is one, otherwise the expected value. An entry of 500,00
    // with 480,00 paid is apportioned over 480,00; with nothing paid, over 500,00.
    const double real = Valor(ds, "valorreal");
    abrirPainelDistribuir(" Ratiar por Centro de Resultado", real > 0 ? real : Valor(ds, "valorprevisto"),
                          false);
}

void TCprContas::BtIncluirDistribuirClick()
{
    // An enabled execution button means that the amounts already close, so another row would have
    // nothing to receive. The grid is only refreshed.
    if (BtExecutaDistribuicao->isEnabled()) {
        modeloDistr_->reload();
        return;
    }
    try {
        // The row being typed is posted before a new one is appended. If the rules refuse it, the
        // append is not reached and the row stays pending, with the cursor taken to what it lacks.
        if (arq_->ArqDistr.state() != Dataset::State::Browse)
            arq_->ArqDistr.post();
        arq_->ArqDistr.append();
    } catch (const SilentAbort&) {
        modeloDistr_->reload();
        atualizarTotaisDistribuir();
        focarRecusaDistribuir();
        return;
    }
    modeloDistr_->reload();
    atualizarTotaisDistribuir();
}

void TCprContas::BtExcluirDistribuirClick()
{
    Dataset& w = arq_->ArqDistr;
    if (!w.active())
        return;
    // A pending row is dropped; a written one goes after the question, or at once when deletions
    // are not confirmed (as the entries themselves are).
    if (w.state() == Dataset::State::Insert || w.isEmpty()) {
        w.cancel();
    } else if (!Settings().flag("confirmaexclusao") ||
               Pergunta(NomeUsuario + ", deseja excluir este registro ?") == "SIM") {
        w.remove();
    }
    modeloDistr_->reload();
    atualizarTotaisDistribuir();
}

void TCprContas::BtGravarDistribuirClick()
{
    Dataset& w = arq_->ArqDistr;
    // The refusal is remembered instead of handled in the catch, because the cell must be chosen
    // after the model is reloaded; done before, the reload could undo it.
    bool recusada = false;
    if (w.state() == Dataset::State::Edit || w.state() == Dataset::State::Insert) {
        try {
            w.post();
        } catch (const SilentAbort&) {
            recusada = true;
        }
    }
    modeloDistr_->reload();
    atualizarTotaisDistribuir();
    if (recusada)
        focarRecusaDistribuir();
}

void TCprContas::focarRecusaDistribuir()
{
    // A refused row points at what it lacks: the result centre's and the plan of accounts' editors
    // are their columns of the work grid; any other refusal returns to the grid where it stands.
    QString campo = arq_->focoDistribuir.toLower();
    if (campo == "distribuirprincipal")
        campo = "custoprincipal";
    else if (campo == "distribuirsecundario")
        campo = "custosecundario";
    const QModelIndex atual = DbgDistribuir->currentIndex();
    // The row of an invalid index is -1, so without a current cell the first row is used.
    const int linha = qMax(0, atual.row());
    if (const Field* f = campo.isEmpty() ? nullptr : arq_->ArqDistr.findField(campo))
        DbgDistribuir->setCurrentIndex(modeloDistr_->index(linha, f->index()));
    else if (!atual.isValid() && modeloDistr_->rowCount() > 0)
        DbgDistribuir->setCurrentIndex(modeloDistr_->index(linha, 0));
    DbgDistribuir->setFocus();
}

// Enter goes to the next cell of the row that is visible and accepts typing, passing over hidden
// and read-only columns. After the last such cell it saves the row, and a refusal then points at
// the offending column. Without a current cell it does nothing.
void TCprContas::EnterDistribuir()
{
    const QModelIndex atual = DbgDistribuir->currentIndex();
    if (!atual.isValid())
        return;
    for (int c = atual.column() + 1; c < modeloDistr_->columnCount(); ++c) {
        const QModelIndex proxima = modeloDistr_->index(atual.row(), c);
        if (!DbgDistribuir->isColumnHidden(c) && (modeloDistr_->flags(proxima) & Qt::ItemIsEditable)) {
            DbgDistribuir->setCurrentIndex(proxima);
            return;
        }
    }
    BtGravarDistribuirClick();
}

// Serves both the button and the grid's own cancel. A row being inserted disappears and one being
// edited returns to its written values, so the totals have to be worked out again.
void TCprContas::CancelarDistribuirClick()
{
    arq_->ArqDistr.cancel();
    modeloDistr_->reload();
    atualizarTotaisDistribuir();
}

namespace {

// Copies the written rows in table order and leaves the cursor at the end. It moves through the
// dataset, so no row may be pending; the execution button guarantees that, being enabled only in
// the browse state. An empty table gives an empty list.
std::vector<ParcelaDistribuicao> LerParcelas(Dataset& w)
{
    std::vector<ParcelaDistribuicao> parcelas;
    w.first();
    while (!w.eof()) {
        ParcelaDistribuicao l;
        l.empresa = Texto(w, "empresa");
        l.cliente = Texto(w, "cliente");
        l.dataDocumento = Data(w, "datadocumento");
        l.dataVencimento = Data(w, "datavencimento");
        l.valorPrevisto = Valor(w, "valorprevisto");
        l.dataPagamento = Data(w, "datapagamento");
        l.valorReal = Valor(w, "valorreal");
        l.custoSecundario = Texto(w, "custosecundario");
        l.custoPrincipal = Texto(w, "custoprincipal");
        l.formaPagamento = Texto(w, "formapagamento");
        l.clienteConta = Texto(w, "clienteconta");
        l.numeroDocumento = Texto(w, "numerodocumento");
        l.historico = Historico(w);
        l.recno = Texto(w, "recno");
        parcelas.push_back(l);
        w.next();
    }
    return parcelas;
}

} // namespace

// One button runs three operations, chosen by a piece of the title. The pieces must go on matching
// the titles set in CustodiaClick, BtRateioClick and DistribuirClick; a title that matches none of
// them runs nothing.
void TCprContas::BtExecutaDistribuicaoClick()
{
    const QString titulo = PnLbDistribuir->text();
    PnDbgRecPag->setEnabled(false);
    if (titulo.contains("Custód"))
        executarCustodia();
    else if (titulo.contains("Ratiar"))
        executarRateio();
    else if (titulo.contains("Distribuir"))
        executarDistribuicao();
    // A run that stopped leaves the panel open over its rows: the list stays out of reach, as it
    // is while any panel is open (its edit check is detached until the panel is left).
    PnDbgRecPag->setEnabled(!PnDistribuir->isVisible());
}

void TCprContas::executarDistribuicao()
{
    Dataset& ds = arq_->RecPag;
    PedidoDistribuicao p;
    p.marcados = marcados();
    p.parcelas = LerParcelas(arq_->ArqDistr);
    // The panel's cheque number and account fill only the rows that have none. With "000123"
    // typed, a blank row receives it and a row holding "000200" keeps its own.
    for (ParcelaDistribuicao& l : p.parcelas) {
        if (!NCheque->text().trimmed().isEmpty() && l.numeroDocumento.trimmed().isEmpty())
            l.numeroDocumento = NCheque->text().trimmed();
        if (!DistribuirConta->currentText().trimmed().isEmpty() && l.clienteConta.trimmed().isEmpty())
            l.clienteConta = DistribuirConta->currentText().trimmed();
    }
    p.tipoAtual = Texto(ds, "tipo");
    p.nf = Texto(ds, "nf");
    p.empresa = Texto(ds, "empresa");
    p.operador = NomeUsuario;
    p.hoje = arq_->hoje();
    QString numero;
    try {
        numero = ExecutarDistribuicao(QvDbGlobal().Rede, p);
    } catch (const SqlError& erro) {
        // After a server error the panel stays open with its rows, so the user can try again. A
        // refusal by the rules, below, closes it and reads the list again, since the entries may
        // no longer be what was shown.
        ErroServidor(erro);
        return;
    } catch (const DistribuicaoRecusada& recusa) {
        Recusa(recusa.texto());
        sairPainel(false);
        RefreshClick();
        return;
    }
    arq_->algoGravado = true;
    // The marks go only now that the operation is written, and the message with the number is
    // shown before the panel and its rows are discarded.
    limparMarcas();
    Sucesso("Todos os Valores Foram Distribuidos. Número " + numero);
    sairPainel(false);
    RefreshClick();
}

// Splits the current entry among the rows of the work grid. The request is complete before the
// server is called, and its recno also brings the list back to the same entry after the reload.
void TCprContas::executarRateio()
{
    Dataset& ds = arq_->RecPag;
    PedidoRateio p;
    p.recno = Texto(ds, "recno");
    p.documento = Texto(ds, "documento");
    p.nf = Texto(ds, "nf");
    p.tipo = Texto(ds, "tipo");
    p.empresa = Texto(ds, "empresa");
    p.operador = NomeUsuario;
    p.parcelas = LerParcelas(arq_->ArqDistr);
    QString numero;
    // Filled by ExecutarRateio with the part that failed, if there was one. It stays empty when
    // the error did not come from a particular part, and then only the general message is shown.
    QString recusada;
    try {
        numero = ExecutarRateio(QvDbGlobal().Rede, p, &recusada);
    } catch (const SqlError& erro) {
        ErroServidor(erro);
        // The part the server refused is named; nothing of the apportionment was written.
        if (!recusada.isEmpty()) {
            Recusa("não foi possível incluir o lançamento [" + recusada +
                   "] operação será abortada, Verifique !!!");
            DbgDistribuir->setFocus();
        }
        return;
    } catch (const DistribuicaoRecusada& recusa) {
        Recusa(recusa.texto());
        sairPainel(false);
        recarregarEm(p.recno);
        return;
    }
    arq_->algoGravado = true;
    limparMarcas();
    Sucesso("Todos os valores foram ratiados. Número " + numero);
    sairPainel(false);
    recarregarEm(p.recno);
}

// --- Custody ---------------------------------------------------------------------------------

void TCprContas::CustodiaClick()
{
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty() || !gravarPendente())
        return;
    PnCustodia->show();
    PnRateio->hide();
    PnLbDistribuir->setText("Custódia de Cheque / Antecipação de Cartão");
    DataCustodia->setText(arq_->hoje().toString("dd/MM/yyyy"));
    TaxaCustodia->setText("0,00");
    Preencher(ContaCustodia, "select distinct ClienteConta from conta order by 1");
    Preencher(FormaCustodia, "select distinct descricao from formapag order by 1");
    PreviewCustodia->setEnabled(false);
    CustodiaLiquido->setText("0,00");
    CustodiaPerda->setText("0,00");
    custodia_.clear();
    // Takes the current record into the batch or refuses the whole batch. One unsuitable entry
    // empties what was gathered and stops the opening, so custody never goes ahead with part of
    // the selection.
    const auto tomar = [this, &ds]() -> bool {
        const QString recusa = RecusaCustodia(Texto(ds, "tipolancamento"), Texto(ds, "conciliado"));
        if (!recusa.isEmpty()) {
            custodia_.clear();
            Recusa(recusa);
            DbgRecPag->setFocus();
            return false;
        }
        LinhaCustodia l;
        l.recno = Texto(ds, "recno");
        l.mostrado = Mostrado(ds);
        l.documento = Texto(ds, "documento");
        l.numeroDocumento = Texto(ds, "numerodocumento");
        l.dataVencimento = Data(ds, "datavencimento");
        l.valorPrevisto = Valor(ds, "valorprevisto");
        custodia_.push_back(l);
        return true;
    };
    const QString atual = Texto(ds, "recno");
    if (marcados().isEmpty()) {
        if (Texto(ds, "tipolancamento").trimmed() == "DISTRIBUIDO") {
            tomar();
            return;
        }
        EvolucaoAberta evolucao(*this, ds.recordCount());
        int linha = 0;
        ds.first();
        while (!ds.eof()) {
            if (!tomar())
                return;
            evolucao(++linha);
            ds.next();
        }
    } else {
        for (const QString& recno : marcados()) {
            // A marked entry that is not in the list as it is loaded now, because of another
            // filter for instance, is passed over and does not enter the batch.
            if (!ds.locate({"recno"}, {recno}))
                continue;
            if (!tomar())
                return;
        }
    }
    // Gathering moved the cursor through the list; this returns it to the entry the user was on.
    localizar(atual);
    // The gross amount added up exactly and shown to the cent, halves up, as the simulation takes it.
    Dinheiro total;
    for (const LinhaCustodia& l : custodia_)
        total += Dinheiro::deDouble(l.valorPrevisto);
    CustodiaTotal->setText(TextoDinheiro(total.emCentavos().paraDouble()));
    // Clearing a QStandardItemModel removes its headers along with the rows, so they are set again
    // at each opening. The last two columns stay blank until the simulation fills them.
    modeloCustodia_->clear();
    modeloCustodia_->setHorizontalHeaderLabels({"Documento", "Número", "Data Vencimento", "Valor Previsto",
                                                "Data Custódia", "Valor Custódiado - Juros"});
    for (const LinhaCustodia& l : custodia_)
        modeloCustodia_->appendRow({new QStandardItem(l.documento), new QStandardItem(l.numeroDocumento),
                                    new QStandardItem(l.dataVencimento.toString("dd/MM/yyyy")),
                                    new QStandardItem(TextoDinheiro(l.valorPrevisto)), new QStandardItem(),
                                    new QStandardItem()});
    // The shared grid now shows the custody rows, with typing switched off. Distribution and
    // apportionment put their model and triggers back when they open.
    DbgDistribuir->setModel(modeloCustodia_);
    DbgDistribuir->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BtExecutaDistribuicao->setEnabled(false);
    arq_->regrasAtivas = false;
    mostrarPainel(PnDistribuir, DataCustodia);
}

// Simulates the custody with the typed date and rate and shows the result; nothing is written. It
// may be repeated with other values, and each run replaces the cells and totals of the one before.
// Only a run that passes all the checks unlocks the execution.
void TCprContas::SigaCustodiaClick()
{
    if (!DataEditAceita(DataCustodia->text(), "a Data da Custódia", DataCustodia))
        return;
    const QDate data = DataDigitada(DataCustodia->text());
    const double taxa = TextoParaValor(TaxaCustodia->text());
    // Zero is refused along with negative rates. The panel opens with "0,00", so the user has to
    // type a rate before anything can be simulated.
    if (taxa <= 0) {
        Recusa("Taxa de Juros diária da Custódia não pode ser menor que zero !!!");
        TaxaCustodia->setFocus();
        return;
    }
    if (ContaCustodia->currentText().trimmed().isEmpty()) {
        Recusa("Conta da Custódia não pode Ficar em Branco !!!");
        ContaCustodia->setFocus();
        return;
    }
    if (FormaCustodia->currentText().trimmed().isEmpty()) {
        Recusa("Forma de Pagamento da Custódia não pode Ficar em Branco !!!");
        FormaCustodia->setFocus();
        return;
    }
    const TotaisCustodia t = SimularCustodia(custodia_, data, taxa);
    // Row i of the grid is item i of custodia_, since both were filled in the same order and the
    // grid cannot be edited. Column 4 receives the custody date and column 5 the value after
    // interest.
    for (int i = 0; i < int(custodia_.size()); ++i) {
        modeloCustodia_->setItem(i, 4, new QStandardItem(data.toString("dd/MM/yyyy")));
        modeloCustodia_->setItem(i, 5, new QStandardItem(TextoDinheiro(custodia_[i].valorCustodia)));
    }
    CustodiaLiquido->setText(TextoDinheiro(t.liquido));
    CustodiaPerda->setText(TextoDinheiro(t.perda));
    BtExecutaDistribuicao->setEnabled(true);
    PreviewCustodia->setEnabled(true);
}

// Writes the batch as the last simulation left it in custodia_, with the account and the form that
// stand in the lists at this moment. A server error keeps the panel open; a refusal by the rules
// closes it and reads the list again.
void TCprContas::executarCustodia()
{
    try {
        ExecutarCustodia(QvDbGlobal().Rede, custodia_, ContaCustodia->currentText(),
                         FormaCustodia->currentText(), NomeUsuario);
    } catch (const SqlError& erro) {
        ErroServidor(erro);
        return;
    } catch (const MudancaRecusada& recusa) {
        Recusa(recusa.texto());
        sairPainel(false);
        RefreshClick();
        return;
    }
    arq_->algoGravado = true;
    limparMarcas();
    Sucesso("Todos os valores foram custódiados.");
    sairPainel(false);
    RefreshClick();
}

void TCprContas::Translacao()
{
    // The progress window of the conversion advances once per statement and closes however it ends.
    struct Progresso
    {
        // The object is created before the try and so outlives it: the window is closed after a
        // normal end and also after an error that is swallowed below.
        ~Progresso() { MostrarProgresso("fechar", {}, 0, 0, 0); }
    } progresso;
    // The leading :: picks the free function of the same name; without it the name would be looked
    // up as this member. Its second argument tells whether the screen is open on kind 1.
    try {
        ::Translacao(QvDbGlobal().Rede, tipo() == "1",
                     [] { MostrarProgresso("Transferindo financeiro", {}, 0, 11, 0); });
    } catch (const SqlError&) {
        // Run without showing errors: the next closing tries again.
    }
}
