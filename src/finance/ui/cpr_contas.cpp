/*
 * Runs the screen that lists payable and receivable entries, edits them in the grid and its
 * footer, and switches between kinds, live entries and archive. Choosing a kind leads to
 * EditarContasRecPag, which sets buttons, colours, read-only columns and the base condition before
 * the filter runs; AbrirContas then fills the dataset held by arq_ and reloads the model. The grid
 * and the footer share that dataset: lerDetalhe copies the current entry into the footer and
 * escreverDetalhe writes changes back. The kind in tipo_, the flag historico_ and the order fields
 * steer these steps, so they must be set before a listing starts.
 */
#include "finance/ui/cpr_contas.h"

#include "finance/campos_lancamento.h"
#include "finance/consulta_contas.h"
#include "finance/cores_contas.h"
#include "finance/ganchos_financeiro.h"

#include "core/business/ganchos_negocio.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/form_routines.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/tools/calculadora.h"
#include "widgets/virgula_decimal.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <utility>

namespace {

// The screen built last. The guarded pointer turns null by itself if the widget is destroyed, so
// ContasAbertas does not return a dangling address.
QPointer<TCprContas> ContasAberta;

// The grid's columns: field, caption (the customer's and the values' captions follow the kind).
struct ColunaGrade
{
    const char* campo;
    const char* legenda;
};
// The sequence here is the sequence on screen, and it matters elsewhere: counting from zero,
// DATAVENCIMENTO is number 4, the number AbrirContas and DbgRecPagTitleClick use to highlight the
// due date. The column widths are also matched by position. An empty caption is filled in by
// legendaDaColuna.
constexpr ColunaGrade ColunasGrade[] = {
    {"Empresa", "Empresa [ F3 ]"},
    {"Cliente", ""},
    {"Documento", "Documento"},
    {"DATADOCUMENTO", "Emissão"},
    {"DATAVENCIMENTO", "Vencimento"},
    {"VALORPREVISTO", ""},
    {"DATAPAGAMENTO", "Pagamento"},
    {"VALORREAL", ""},
    {"Conciliado", "Con"},
    {"Nf", "NF"},
    {"projeto", "[ F3 ] Projeto"},
    {"Loteconta", "Lote Banco [F3]"},
    {"Numeroprotocolo", "NFSe"},
    {"DiasAtraso", "Dias"},
    {"Corrigido", "Corrigido"},
};

// The grid's cell editors: the value cells take a typed point as the decimal comma, as the
// filter's value bounds do.
class EditoresContas : public QStyledItemDelegate
{
public:
    explicit EditoresContas(ctrlTDBGrid* grade) : QStyledItemDelegate(grade), grade_(grade) {}
    // The comma filter is a child of the editor it watches, so it is freed with that editor and
    // needs no cleanup here. The field is found by its name in the grid because the column number
    // changes with the kind.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        const QString campo = grade_->nomeCampo(indice.column()).toLower();
        if (editor && (campo == "valorprevisto" || campo == "valorreal"))
            editor->installEventFilter(new VirgulaDecimal(editor));
        return editor;
    }

    // Enter in a cell takes its text once the key has done its work in the grid, as the standard
    // delegate does; but the editor is held by a guard, not a bare pointer. The grid's Enter
    // moves to the next cell and so closes this editor already, and anything that runs the
    // pending deletions before the deferred taking (an explicit flush of them) would free it
    // first; the taking then finds the editor gone and does nothing.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* editor = qobject_cast<QWidget*>(objeto);
        const auto* tecla = evento->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(evento) : nullptr;
        // Multi-line editors keep Enter for their own line breaks, so they go to the standard
        // handling along with the other keys.
        if (!editor || !tecla || (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) ||
            qobject_cast<QTextEdit*>(editor) || qobject_cast<QPlainTextEdit*>(editor))
            return QStyledItemDelegate::eventFilter(objeto, evento);
        // Text the validator refuses gets one chance to be repaired by fixup. If it is still not
        // acceptable, returning true swallows the key, so the cell stays open and the grid does
        // not move on.
        if (auto* linha = qobject_cast<QLineEdit*>(editor); linha && !linha->hasAcceptableInput()) {
            if (const QValidator* validador = linha->validator()) {
                QString texto = linha->text();
                validador->fixup(texto);
                linha->setText(texto);
            }
            if (!linha->hasAcceptableInput())
                return true;
        }
        // The queued call runs after the current key event has been handled. Returning false below
        // lets Enter travel on to the grid in the meantime.
        QMetaObject::invokeMethod(
            this,
            [this, vivo = QPointer<QWidget>(editor)] {
                if (!vivo)
                    return;
                emit commitData(vivo);
                emit closeEditor(vivo, QAbstractItemDelegate::SubmitModelCache);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    // Not owned. The grid is also this delegate's parent, so it is there for as long as the
    // delegate lives.
    ctrlTDBGrid* grade_;
};

} // namespace

// The list's model: the editing grid with the rows' colours and the kind's read-only cells.
class ModeloContas : public ModeloGradeEditavel
{
public:
    // The screen is both the owner of the model and the source of the kind, the current day and
    // the history flag used for colouring.
    ModeloContas(TCprContas& tela, Dataset& ds) : ModeloGradeEditavel(ds, &tela), tela_(tela) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the two colour roles are decided here; text, alignment and the rest come from the
        // editing grid.
        if ((role != Qt::BackgroundRole && role != Qt::ForegroundRole) || !index.isValid() || !hasDataset())
            return ModeloGradeEditavel::data(index, role);
        // data() is const in Qt's model interface, while the dataset is reached through a
        // non-const accessor. The cast serves reading only.
        auto& ds = const_cast<ModeloContas*>(this)->dataset();
        const QString campo = ds.field(fieldIndex(index.column())).name().toLower();
        // A read-only cell is black on light grey whatever the state of its row, so this test
        // comes before the row colours are worked out.
        if (somenteLeitura.contains(campo) || tela_.arq().campoSomenteLeitura(campo))
            return role == Qt::BackgroundRole ? QVariant(QColor(Qt::lightGray)) : QVariant(QColor(Qt::black));
        // Reads the stored text of the row being painted rather than of the current record. A
        // field absent from the result counts as empty text.
        const auto raw = [&](const char* nome) {
            Field* f = ds.findField(nome);
            return f ? ds.rawAt(index.row(), f->index()).value_or(QString()) : QString();
        };
        LinhaConta l;
        l.tipo = raw("tipo").trimmed();
        l.vencimento = QDate::fromString(raw("datavencimento").left(10), "yyyy-MM-dd");
        const QString pagamento = raw("datapagamento");
        // An empty date and a zero date, which starts with "0000", both mean that the entry is not
        // paid.
        l.pago = !pagamento.isEmpty() && !pagamento.startsWith("0000");
        l.valorReal = raw("valorreal").toDouble();
        l.marcado = EstadoVariaveis().CbMarca.contains(raw("recno"));
        const CoresLinha c = CoresLinhaConta(l, tela_.tipo(), tela_.arq().hoje(),
                                             EstadoVariaveis().CbMarca.isEmpty(), tela_.historicoAtivo());
        const QColor cor = role == Qt::BackgroundRole ? c.fundo : c.texto;
        // An invalid colour means no rule applies. The empty value then lets the view use its own
        // palette, which is how the grey of the history view shows through.
        return cor.isValid() ? QVariant(cor) : QVariant();
    }

private:
    TCprContas& tela_;
};

// Null when no screen is open, so callers have to test the result.
TCprContas* ContasAbertas()
{
    return ContasAberta;
}

// The steps depend on one another. The rules object arq_ must exist before montarTela, which
// builds the grid's model on its dataset, and the widgets must exist before the lists are loaded
// into them. No entries are listed here; that waits for a kind to be chosen.
TCprContas::TCprContas(QWidget* parent) : QWidget(parent)
{
    setObjectName("CprContas");
    // Closing the window also deletes the object, so a caller must not keep using a plain pointer
    // to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle("CprContas - Lançamentos de Contas a Pagar/Receber, Pagas/Recebidas, Conciliar Conta, "
                   "Historico, Comissões");
    ContasAberta = this;
    // The messenger's window is brought forward, so a conversation stays in sight of the screen.
    if (ConfigLocalAtiva("troperativo"))
        FormAbertoPorNome("TropperUsuario", 0, true);
    arq_ = std::make_unique<TArqPr>(*this);
    arq_->direitoDesfazerRateio = TemDireito("cprdesfazerrateio", false);
    arq_->direitoDesfazerDistribuir = TemDireito("cprdesfazerdistribuir", false);
    arq_->aposAbrir = [this] { arq_->esquecerTaxas(); };
    // The notice stays up while the screen loads its lists and the shop's defaults.
    AlertaAberto carga(QStringLiteral("Fazendo Carga de Arquivos"));
    montarTela();
    montarFiltro();
    CkFirst50->setChecked(ConfigLocalAtiva("financeirorecarrega50"));
    // The kinds the user may see, in the system's order.
    for (const char* item :
         {"Pagar", "Pagas", "Receber", "Recebido", "Perdido", "Não Pagar", "Comiss Pagar", "Comiss Paga"}) {
        // The item text is the key into the table of kinds, and it is decoded as UTF-8 because of
        // the accent in "Não Pagar". A kind unknown to the table or without the viewing right is
        // left out of the list.
        const TipoConta* t = TipoContaDoItem(QString::fromUtf8(item));
        if (t && TemDireito(t->direitoVer, false))
            CbTipoConta->addItem(QString::fromUtf8(item));
    }
    // No kind is selected at first. The activated signal comes from the user's choice and not from
    // setCurrentIndex, so setting the index from code starts no listing.
    CbTipoConta->setCurrentIndex(-1);
    connect(CbTipoConta, &QComboBox::activated, this, [this] { CbTipoContaChange(); });
    Connection& rede = QvDbGlobal().Rede;
    // The count comes back as text, and a count other than zero does not begin with the digit 0:
    // "0" gives false, "10" gives true.
    rateioEmUso_ = !ContaSql("select count(*) from rateio", &rede).startsWith('0');
    contaCnab_ = !ContaSql("select count(*) from conta where layoutcnab<>''", &rede).startsWith('0');
    // Marks exist twice, in this workstation's table and in CbMarca. Both are emptied so that a
    // new screen starts without leftovers from an earlier one.
    ExecutaSqlTmp("delete from marca" + CodigoMaquina);
    EstadoVariaveis().CbMarca.clear();
    carregarListas();
    // The keyboard's state in both status bars: the list's and the distribution panel's.
    StatusTeclado(Status);
    StatusTeclado(StatusDistribuir);
    MostrarAlerta(QStringLiteral("Assimilando Configuração"), 0);
    arq_->padroes = PadroesLancamento::Ler();
}

TCprContas::~TCprContas()
{
    // A newer screen may have taken this place already; its registration must survive the end of
    // the older one.
    if (ContasAberta == this)
        ContasAberta = nullptr;
    // Gives back the module name that AbrirComoModulo replaced. Without that call there is nothing
    // to restore.
    if (moduloAnterior_)
        EstadoVariaveis().NomeModulo = *moduloAnterior_;
    if (formularioChamador)
        formularioChamador->showMaximized();
}

// Builds the widgets from top to bottom: button bar, grid, footer, options and status bar. The
// signals are connected once their buttons exist, and the extra panels, operations and printing
// are set up last.
void TCprContas::montarTela()
{
    auto* raiz = new QVBoxLayout(this);
    PnIconis = new QFrame(this);
    PnIconis->setObjectName("PnIconis");
    PnIconis->setAutoFillBackground(true);
    auto* barra = new QHBoxLayout(PnIconis);
    CbTipoConta = new QComboBox(PnIconis);
    CbTipoConta->setObjectName("CbTipoConta");
    barra->addWidget(CbTipoConta);
    // Takes the member pointer by reference, so one call both creates the button and stores it in
    // the class. The object name is set as well, which is what focar uses to find a widget.
    const auto botao = [&](QPushButton*& b, const char* nome, const QString& texto, const QString& dica) {
        b = BotaoNaBarra(barra, PnIconis, texto, dica);
        b->setObjectName(QString::fromLatin1(nome));
    };
    botao(BtIncluir, "BtIncluir", "Incluir", "Incluir Novo ( Insert )");
    botao(BtAlterar, "BtAlterar", "Alterar", "Alterar lançamento");
    botao(BtGravar, "BtGravar", "Salvar", "Salvar Lançamento");
    botao(BtCancelar, "BtCancelar", "Cancelar", "Desfazer última alteração (Alt + L)");
    botao(BtExcluir, "BtExcluir", "Excluir", "Excluir lançamento (Alt + E)");
    botao(BtFiltro, "BtFiltro", "&Filtro", "&Filtrar Lançamento");
    botao(BtRefresh, "BtRefresh", "Refresh", "Refresh (Alt + Z)");
    botao(BtHistorico, "BtHistorico", "Histórico", "Histórico");
    botao(BtAtivo, "BtAtivo", "Ativo", "Ativo");
    botao(BtPreview, "BtPreview", "Preview", "Preview (Alt + P)");
    // The operations of the entries that come with the listings, settlements and panels.
    const struct
    {
        // The address of the member pointer, not the button itself: the buttons do not exist yet
        // when this table is filled, and the loop below creates them through it.
        QPushButton** b;
        const char* nome;
        const char* texto;
    } operacoes[] = {
        {&BtConciliado, "BtConciliado", "Conciliado"},
        {&BtRealizado, "BtRealizado", "Realizado"},
        {&BtEnviar, "BtEnviar", "Enviar"},
        {&BtBaixa, "BtBaixa", "Baixa"},
        {&BtClonar, "BtClonar", "Clonar"},
        {&BtRateio, "BtRateio", "Rateio"},
        {&BtNfse, "BtNfse", "NFS-e"},
        {&BtComissao, "BtComissao", "Comissão"},
        {&BtAgrupar, "BtAgrupar", "Agrupar"},
        {&BtBoleto, "BtBoleto", "Boleto"},
        {&BtPerdido, "BtPerdido", "Perdido"},
        {&BtRecibo, "BtRecibo", "Recibo"},
        {&BtCustodia, "BtCustodia", "Custódia"},
        {&BtAtivar, "BtAtivar", "Ativar"},
        {&BtDistribuir, "BtDistribuir", "Distribuir"},
        {&BtNaoPagar, "BtNaoPagar", "Não pagar"},
        {&BtAtivarPagar, "BtAtivarPagar", "Ativar Pagar"},
        {&BtVinculado, "BtVinculado", "Vinculado"},
        {&BtParlenk, "BtParlenk", "Parlenk"},
        {&NewLupa, "NewLupa", "Ver doc"},
    };
    for (const auto& o : operacoes)
        botao(*o.b, o.nome, QString::fromUtf8(o.texto), QString::fromUtf8(o.texto));
    BtAgrupar->setToolTip("Agrupar os itens Selecionados no Topo");
    BtCustodia->setToolTip("Custódia de Cheque / Antecipação de Cartão");
    BtVinculado->setToolTip("Documento vinculado");
    BtParlenk->setToolTip("Acesso a Ocorrências do Parlenk - Alt + K");
    // The calculator, without blocking the screen.
    botao(BtCalculadora, "BtCalculadora", "Cálculo", "Calculadora");
    connect(BtCalculadora, &QPushButton::clicked, this, [] { AbrirCalculadora("N"); });
    botao(BtSaida, "BtSaida", "Saída", "Saída");
    barra->addStretch();
    raiz->addWidget(PnIconis);

    PnDbgRecPag = new QWidget(this);
    PnDbgRecPag->setObjectName("PnDbgRecPag");
    auto* lista = new QVBoxLayout(PnDbgRecPag);
    lista->setContentsMargins(0, 0, 0, 0);
    DbgRecPag = new ctrlTDBGrid(PnDbgRecPag);
    DbgRecPag->setObjectName("DbgRecPag");
    modelo_ = new ModeloContas(*this, arq_->RecPag);
    modelo_->postarAoDigitar = false;
    DbgRecPag->setModel(modelo_);
    DbgRecPag->setItemDelegate(new EditoresContas(DbgRecPag));
    modelo_->followSelection(DbgRecPag->selectionModel());
    lista->addWidget(DbgRecPag);
    raiz->addWidget(PnDbgRecPag, 1);
    connect(DbgRecPag->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DbgRecPagTitleClick(coluna); });
    // Moving to another row refreshes the footer, so the fields below the grid show the same entry
    // as the selected row.
    connect(modelo_, &DatasetModel::currentRowChanged, this, [this] { lerDetalhe(); });

    PnRodape = new QFrame(this);
    PnRodape->setObjectName("PnRodape");
    PnRodape->setAutoFillBackground(true);
    auto* rodape = new QHBoxLayout(PnRodape);
    // Creates a captioned footer edit tied to one dataset field and returns its label, so that the
    // caller can name it or make it clickable. The lambda copies the pointer and the field name
    // because both parameters are gone by the time the signal fires.
    const auto edicao = [&](QLineEdit*& e, const char* nome, const QString& legenda, const char* campo) {
        auto* coluna = new QVBoxLayout;
        auto* rotulo = new QLabel(legenda, PnRodape);
        coluna->addWidget(rotulo);
        e = new QLineEdit(PnRodape);
        e->setObjectName(QString::fromLatin1(nome));
        coluna->addWidget(e);
        rodape->addLayout(coluna);
        e->installEventFilter(this);
        const QString nomeCampo = QString::fromLatin1(campo);
        // This signal also comes when the user merely leaves the field. escreverDetalhe therefore
        // compares the text first and ignores one that has not changed.
        connect(e, &QLineEdit::editingFinished, this,
                [this, e, nomeCampo] { escreverDetalhe(nomeCampo, e->text()); });
        return rotulo;
    };
    LbCustoPrincipal = edicao(ECustoPrincipal, "ECustoPrincipal", "Centro de Resultado", "custoprincipal");
    LbCustoSecundario = edicao(ECustoSecundario, "ECustoSecundario", "Plano de Contas", "custosecundario");
    LbForma = edicao(EformaPagamento, "EformaPagamento", "Forma de Pagamento", "formapagamento");
    LbDeposito = edicao(EContaCorrente, "EContaCorrente", "Conta Saque", "clienteconta");
    LbDocumento = edicao(ECheque, "ECheque", "Chq / Crt / Bol / Banco / Agência", "numerodocumento");
    LbCustoPrincipal->setObjectName("LbCustoPrincipal");
    LbCustoSecundario->setObjectName("LbCustoSecundario");
    LbCustoSecundario->setToolTip("Click aqui para Editar a Tabela de Plano de Contas");
    LbForma->setObjectName("LbForma");
    LbForma->setToolTip("Click aqui para Editar a Tabela de Forma de Pagamento");
    LbDeposito->setObjectName("LbDeposito");
    LbDeposito->setToolTip("Click aqui para Editar a Tabela de Conta Corrente");
    // These captions act as links. A plain label has no click signal, so their mouse events go
    // through the screen's event filter.
    for (QLabel* rotulo : {LbCustoPrincipal, LbCustoSecundario, LbForma, LbDeposito}) {
        rotulo->setCursor(Qt::PointingHandCursor);
        rotulo->installEventFilter(this);
    }
    // The memo and the launch type under their captions, as the edits above.
    const auto legendado = [&](QWidget* controle, const QString& legenda) {
        auto* coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(legenda, PnRodape));
        coluna->addWidget(controle);
        rodape->addLayout(coluna);
    };
    EHistorico = new QPlainTextEdit(PnRodape);
    EHistorico->setObjectName("EHistorico");
    EHistorico->setMaximumHeight(60);
    EHistorico->installEventFilter(this);
    legendado(EHistorico, QStringLiteral("Histórico do Lançamento"));
    ELancamento = new QComboBox(PnRodape);
    ELancamento->setObjectName("ELancamento");
    ELancamento->addItems({"NORMAL", "DISTRIBUIDO", "DISTRIBUIDOR"});
    ELancamento->installEventFilter(this);
    // Reacts to the user's choice only. When lerDetalhe sets the text for another entry, this
    // signal does not fire and nothing is written.
    connect(ELancamento, &QComboBox::activated, this, [this] {
        // Reads the stored type, because the combo box already shows the new choice at this point.
        const QString guardado = lancamento::Texto(arq_->RecPag, "tipolancamento").trimmed();
        // The launch type of an apportioned distributor follows its apportionment.
        if (guardado == "DISTRIBUIDOR" && Rateio(lancamento::Texto(arq_->RecPag, "documentoauxiliar"))) {
            // Cancelling drops the pending edits of the entry, and lerDetalhe below then puts the
            // stored type back into the combo box.
            arq_->RecPag.cancel();
            MostrarMensagem(NomeUsuario +
                                ", não é permitido alterar o tipo de lançamento pois existe raterio [" +
                                lancamento::Texto(arq_->RecPag, "documentoauxiliar") + "] relacionado !!!",
                            "Atenção", "ERRO", {.cor = Vermelho});
            lerDetalhe();
            ELancamento->setFocus();
            return;
        }
        escreverDetalhe("tipolancamento", ELancamento->currentText());
    });
    legendado(ELancamento, QStringLiteral("Tipo de Lançamento"));
    // What the entry carries beside what is typed: shown, never edited here.
    const auto exibicao = [&](QLineEdit*& e, const char* nome, const QString& legenda) {
        e = new QLineEdit(PnRodape);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        legendado(e, legenda);
    };
    exibicao(DbAtualizado, "DbAtualizado", QStringLiteral("Atualizado"));
    exibicao(DbUsuario, "DbUsuario", QStringLiteral("Usuário"));
    exibicao(DbRegistro, "DbRegistro", QStringLiteral("Registro"));
    exibicao(DbValorOriginal, "DbValorOriginal", QStringLiteral("R$ Original"));
    // The group link is shown only, for every user: no login name of its own makes it writable.
    exibicao(DbDocRel, "DbDocRel", QStringLiteral("Doc Relacional"));
    exibicao(DbDocFtp, "DbDocFtp", QStringLiteral("Doc Ftp"));
    raiz->addWidget(PnRodape);

    auto* opcoes = new QHBoxLayout;
    CkFirst50 = new QCheckBox("Mostrar 50 Registro", this);
    CkFirst50->setObjectName("CkFirst50");
    CkSentido = new QCheckBox("Ordem Decrescente", this);
    CkSentido->setObjectName("CkSentido");
    opcoes->addWidget(CkFirst50);
    opcoes->addWidget(CkSentido);
    opcoes->addStretch();
    raiz->addLayout(opcoes);

    Status = new QStatusBar(this);
    Status->setObjectName("Status");
    // Four panels, numbered 0 to 3, the range that status() accepts. The last one has a stretch of
    // 1 and takes the remaining width.
    for (int i = 0; i < 4; ++i) {
        StatusPainel[i] = new QLabel(Status);
        Status->addWidget(StatusPainel[i], i == 3 ? 1 : 0);
    }
    raiz->addWidget(Status);

    connect(BtIncluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(BtAlterar, &QPushButton::clicked, this, [this] { BtAlterarClick(); });
    connect(BtGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    // One button with two roles: with the filter panel open it applies the filter, otherwise it
    // calls FiltroOffClick.
    connect(BtFiltro, &QPushButton::clicked, this, [this] {
        if (PnFiltro->isVisible())
            FiltroSigaClick(BtFiltroSiga);
        else
            FiltroOffClick();
    });
    connect(BtRefresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(BtHistorico, &QPushButton::clicked, this, [this] { HistoricoClick(); });
    connect(BtAtivo, &QPushButton::clicked, this, [this] { AtivoClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { SairClick(); });
    DbgRecPag->installEventFilter(this);
    // The screen filters its own events too, so they pass through the same eventFilter as those of
    // the grid and the footer.
    installEventFilter(this);
    BtAtivo->hide();
    // This frame belongs to no layout. It floats over the screen, and EvolucaoAberta places it
    // whenever it is needed.
    PnEvolucao = new QFrame(this);
    PnEvolucao->setObjectName("PnEvolucao");
    PnEvolucao->setFrameShape(QFrame::Box);
    PnEvolucao->setAutoFillBackground(true);
    Evolucao = new QProgressBar(PnEvolucao);
    Evolucao->setObjectName("Evolucao");
    (new QHBoxLayout(PnEvolucao))->addWidget(Evolucao);
    PnEvolucao->hide();
    montarPaineis();
    ligarOperacoes();
    montarImpressao();
}

// Shows the progress frame for the lifetime of this object. The size is adjusted before the move
// because centring depends on it: a frame 200 wide on a screen 1000 wide lands at (1000 - 200) / 2
// = 400. A maximum of 0 makes the range 0 to 0, which Qt draws as a busy indicator.
TCprContas::EvolucaoAberta::EvolucaoAberta(TCprContas& tela, int maximo) : tela_(tela)
{
    tela_.Evolucao->setRange(0, maximo);
    tela_.Evolucao->setValue(0);
    tela_.PnEvolucao->adjustSize();
    tela_.PnEvolucao->move((tela_.width() - tela_.PnEvolucao->width()) / 2,
                           (tela_.height() - tela_.PnEvolucao->height()) / 2);
    tela_.PnEvolucao->show();
    tela_.PnEvolucao->raise();
}

// Hiding in the destructor also covers an early return or an exception in the work being measured.
TCprContas::EvolucaoAberta::~EvolucaoAberta()
{
    tela_.PnEvolucao->hide();
}

// Takes the position reached so far, within 0 to the maximum given at construction; Qt ignores a
// value outside that range.
void TCprContas::EvolucaoAberta::operator()(int linha)
{
    tela_.Evolucao->setValue(linha);
}

void TCprContas::carregarListas()
{
    Connection& rede = QvDbGlobal().Rede;
    // A blank line, then the rows of each statement in turn.
    const auto preencher = [&rede](QComboBox* combo, std::initializer_list<QString> consultas) {
        combo->clear();
        combo->addItem(QString());
        for (const QString& sql : consultas) {
            try {
                for (const auto& linha : rede.query(sql).rows)
                    combo->addItem(linha[0].value_or(QString()));
            } catch (const SqlError&) {
                // A table this installation lacks adds nothing to its list.
            }
        }
    };
    // Fills a list with tick boxes, unticked at first. An item created with the list as its parent
    // is added to it and freed by it. A failing query leaves the list empty.
    const auto marcar = [&rede](QListWidget* lista, const QString& sql) {
        lista->clear();
        try {
            for (const auto& linha : rede.query(sql).rows) {
                auto* item = new QListWidgetItem(linha[0].value_or(QString()), lista);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        } catch (const SqlError&) {
        }
    };
    // The test for null is needed because null<>'N' is not true in SQL; without it, rows that were
    // never given a value would disappear from the list.
    marcar(CbFormaPag, "select descricao from formapag where ativo<>'N' or ativo is null order by descricao");
    marcar(CbContaBancaria,
           "select ClienteConta from conta where ativa<>'N' or ativa is null order by ClienteConta");
    preencher(EdPrincipal, {"select Descricao from ccustop order by Descricao"});
    preencher(EdSecundario, {"select Descricao from ccustos order by Descricao"});
    preencher(EdAtividadeFiltro, {"select atividade from atividad order by atividade"});
    preencher(EdIndicacaoFiltro, {"select indicacao from indica order by indicacao"});
    // The salespeople: the resellers still active and with a password, then the staff not dismissed.
    for (QComboBox* vendedores : {EdVendedorFiltro, EdVendedorCliente})
        preencher(
            vendedores,
            {"select nome from revenda where Demissao is null and direitosenha is not null order by nome",
             "select nome from vendedor where Demissao='' or Demissao is null order by nome"});
    carregarEmpresas();
}

// Reloading ticks the companies again and so discards earlier choices. For that reason
// FixarEmpresas calls this before setting its own ticks, and showEvent skips it when the record or
// the period is fixed.
void TCprContas::carregarEmpresas()
{
    CbEmpresa->clear();
    try {
        for (const auto& linha :
             QvDbGlobal()
                 .Tmp.query("select descricao from tempempresav" + CodigoMaquina + " order by descricao")
                 .rows) {
            auto* item = new QListWidgetItem(linha[0].value_or(QString()), CbEmpresa);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    } catch (const SqlError&) {
        // Without the work table of the group's companies the list narrows nothing.
    }
    // The list comes fully ticked: its caption's next click unticks it.
    if (auto* rotulo = PnFiltro->findChild<QLabel*>("LbFiltroEmpresa"))
        rotulo->setProperty("todosMarcados", true);
}

void TCprContas::CbTipoContaChange()
{
    // Text that matches no kind, such as the empty text before the first choice, leaves the screen
    // as it is.
    const TipoConta* t = TipoContaDoItem(CbTipoConta->currentText());
    if (!t)
        return;
    // The marks of one kind say nothing of another's listing: a new kind lists in full.
    CkApenasSelecionado->setChecked(false);
    EditarContasRecPag(QString::fromLatin1(t->codigo), QString::fromLatin1(t->ordem), 0);
}

// Works in layers whose order matters: a common starting state, then the rules of the kind, then
// the limits of the module, which override both. Needs tipo_ to be set, because it is dereferenced
// without a test.
void TCprContas::aplicarBotoes()
{
    const TipoConta& t = *tipo_;
    for (QPushButton* b : {BtBaixa, BtClonar, BtRateio, BtNfse, BtComissao, BtAgrupar, BtBoleto, BtPerdido,
                           BtRecibo, BtCustodia, BtAtivar, BtDistribuir, BtNaoPagar, BtAtivarPagar})
        b->hide();
    for (QPushButton* b : {BtEnviar, BtGravar, BtCancelar, BtConciliado, BtRealizado}) {
        b->show();
        b->setEnabled(true);
    }
    // Applies one rule of the kind. Oculto changes nothing, so the button keeps the state given by
    // the loops above. ComDireito hides the button from a user without the right, while
    // HabilitadoComDireito shows it greyed.
    const auto regra = [](QPushButton* b, const RegraBotao& r) {
        switch (r.modo) {
        case RegraBotao::Modo::Oculto:
            break;
        case RegraBotao::Modo::Visivel:
            b->show();
            b->setEnabled(true);
            break;
        case RegraBotao::Modo::ComDireito:
            b->setVisible(TemDireito(r.direito, false));
            b->setEnabled(true);
            break;
        case RegraBotao::Modo::HabilitadoComDireito:
            b->show();
            b->setEnabled(TemDireito(r.direito, false));
            break;
        }
    };
    // Kind 7 allows no inserting, changing or deleting, whatever rights the user has.
    const bool kind7 = QLatin1String(t.codigo) == "7";
    BtIncluir->setVisible(!kind7 && TemDireito(t.direitoIncluir, false));
    BtAlterar->setVisible(!kind7 && TemDireito(t.direitoAlterar, false));
    BtExcluir->setVisible(!kind7 && TemDireito(t.direitoExcluir, false));
    for (QPushButton* b : {BtIncluir, BtAlterar, BtExcluir})
        b->setEnabled(true);
    BtPreview->setVisible(TemDireito(t.direitoImprimir, false));
    regra(BtRealizado, t.realizado);
    regra(BtConciliado, t.conciliado);
    // BtHistorico is not part of the loops above, so it keeps its earlier state unless one of
    // these two cases applies. With ComDireito it is left alone inside the history view, where
    // HistoricoClick has just hidden it.
    if (t.historico.modo == RegraBotao::Modo::Visivel)
        BtHistorico->show();
    else if (t.historico.modo == RegraBotao::Modo::ComDireito && !historico_)
        BtHistorico->setVisible(TemDireito(t.historico.direito, false));
    regra(BtClonar, t.clonar);
    regra(BtNaoPagar, t.naoPagar);
    regra(BtBaixa, t.baixa);
    regra(BtAgrupar, t.agrupar);
    regra(BtRecibo, t.recibo);
    regra(BtRateio, t.rateio);
    regra(BtDistribuir, t.distribuir);
    regra(BtBoleto, t.boleto);
    regra(BtPerdido, t.perdido);
    regra(BtCustodia, t.custodia);
    regra(BtComissao, t.comissao);
    regra(BtAtivar, t.ativar);
    regra(BtAtivarPagar, t.ativarPagar);
    regra(BtNfse, t.nfse);
    const bool noFinanceiro = EstadoVariaveis().NomeModulo.contains("Financeiro");
    // NFS-e is offered only to the finance screen opened from another module.
    if (noFinanceiro)
        BtNfse->hide();
    // Has to follow the rules, since the starting state and the rules may have shown these
    // buttons.
    if (kind7)
        for (QPushButton* b : {BtRealizado, BtConciliado, BtCancelar, BtGravar, BtEnviar})
            b->hide();
    // Opened from another module the screen only looks and settles.
    if (!noFinanceiro)
        for (QPushButton* b :
             {BtIncluir, BtFiltro, BtAlterar, BtClonar, BtCustodia, BtRateio, BtDistribuir, BtPerdido})
            b->hide();
    else
        BtFiltro->show();
}

// Switches the screen to a kind and lists it. It is also used to list the same kind again after a
// change of order or view, so it resets what the history view altered. An unknown code changes
// nothing. The last parameter is not used.
void TCprContas::EditarContasRecPag(const QString& tipoCodigo, const QString& ordemArgumento, int)
{
    const TipoConta* t = TipoContaDoCodigo(tipoCodigo);
    if (!t)
        return;
    // Kept before condicaoBase_ is rebuilt, because the decision on keeping the filter fields
    // needs to know which kind was listed before.
    const QString baseAnterior = condicaoBase_;
    ordemArgumento_ = ordemArgumento;
    duploDesligado_ = false;
    PnDbgRecPag->setEnabled(true);
    // The grid is white in every kind; the history view greys it again after listing.
    DbgRecPag->setPalette(palette());
    // Turned on again here because other operations may have switched the rules off.
    arq_->regrasAtivas = true;
    // Leaving the history view for a kind without archive.
    if (historico_ && !*t->condicaoHistorico) {
        // Must come before aplicarBotoes, the base condition and the order prefix, which all read
        // this flag.
        historico_ = false;
        BtAtivo->hide();
    }
    tipo_ = t;
    aplicarBotoes();
    QPalette paleta = PnIconis->palette();
    paleta.setColor(QPalette::Window, QColor(t->painel));
    PnIconis->setPalette(paleta);
    PnRodape->setPalette(paleta);
    LbDeposito->setText(QString::fromUtf8(t->rotuloConta));
    tituloImpressao_ = QString::fromUtf8(t->tituloImpressao);
    // An empty archive condition is the sign that the kind has no archive; the asterisk tests for
    // its first character.
    condicaoBase_ =
        QString::fromUtf8(historico_ && *t->condicaoHistorico ? t->condicaoHistorico : t->condicao);
    // A user without this right sees only entries under the user's own name. AbrirContas later
    // searches for this exact wording to cut the restriction out again, so the two texts must stay
    // the same.
    if (!TemDireito("cprverusuariologado", false))
        condicaoBase_ += " and operador=" + ColocarAspas(NomeUsuario);
    // The kind's read-only columns.
    const auto porDireito = [this](const char* campo, const char* direito) {
        arq_->SomenteLeitura(campo, !*direito || !TemDireito(direito, false));
    };
    porDireito("nf", t->direitoNotaFiscal);
    porDireito("numeroprotocolo", t->direitoProtocolo);
    const bool receber = tipoCodigo == "2";
    // These four calls run for other kinds as well. There they pass false, which lifts a
    // restriction left behind by an earlier listing of kind 2.
    arq_->SomenteLeitura("cliente", receber && !TemDireito("cpraltclireceber", false));
    arq_->SomenteLeitura("datavencimento", receber && !TemDireito("cpraltdatavencimento", false));
    arq_->SomenteLeitura("datadocumento", receber && !TemDireito("cpraltemireceber", false));
    arq_->SomenteLeitura("documento", receber && !TemDireito("cpraltdocreceber", false));
    ELancamento->setEnabled(*t->direitoTipoLancamento && TemDireito(t->direitoTipoLancamento, false));
    // Keeping the filter fields within a family of kinds.
    const int familia = FamiliaTipo(tipoCodigo);
    // The typed filter survives when the setting asks for it or when the previous kind belongs to
    // the same family. Before the first listing baseAnterior is empty, so no family can match.
    // Family 0 stands for no family and matches nothing.
    bool manter = ConfigAtiva("financeiromanterfiltro");
    for (const QString& c :
         {QString("1"), QString("2"), QString("3"), QString("4"), QString("5"), QString("6"), QString("8")})
        if (familia != 0 && FamiliaTipo(c) == familia && baseAnterior.contains("tipo=" + c))
            manter = true;
    if (!manter)
        LimpaCamposClick();
    EdAtividadeFiltro->setVisible(t->colunasCobranca);
    if (auto* rotulo = PnFiltro->findChild<QLabel*>("LbEdAtividadeFiltro"))
        rotulo->setVisible(t->colunasCobranca);
    // Applies until the user clicks a title. Kinds 1, 2 and 5 are ordered by due date and the
    // others by issue date: kind 1 gives "recpag.datavencimento", while kind 3 in the history view
    // gives "hstconta.datadocumento".
    if (ordemPadrao_) {
        const QString prefixo = historico_ ? "hstconta." : "recpag.";
        ordem_ = prefixo + (tipoCodigo == "1" || tipoCodigo == "2" || tipoCodigo == "5" ? "datavencimento"
                                                                                        : "datadocumento");
        ordemArgumento_ = ordem_;
    }
    FiltroSigaClick(this);
    Mostrar();
}

// Gathers the state of the screen into a request, runs the resulting query and keeps the count and
// the sum for the title. Without a kind there is nothing to list.
void TCprContas::AbrirContas(const QString& ordem)
{
    if (!tipo_)
        return;
    PedidoLista p;
    p.tipo = tipo_;
    p.historico = historico_;
    // Cuts the operator restriction off the end of the base condition. With "tipo=1 and
    // operador='X'" the result is " and operador='X'"; when the wording is absent, starting at the
    // full length gives an empty text.
    p.restricaoUsuario = condicaoBase_.mid(condicaoBase_.indexOf(" and operador=") >= 0
                                               ? condicaoBase_.indexOf(" and operador=")
                                               : condicaoBase_.size());
    p.condicaoFiltro = condicaoFiltro_;
    p.ordem = ordem;
    p.decrescente = CkSentido->isChecked();
    p.primeiros50 = CkFirst50->isChecked();
    // The request to group marked entries holds for one listing. Reading and clearing it in one
    // step makes the next refresh an ordinary one.
    p.agruparMarcados = std::exchange(agrupar_, false);
    // The marked entries on top: the list is in due-date order below them, and so is the next
    // one; the due date's title is the one highlighted.
    if (p.agruparMarcados && !historico_) {
        // p.ordem was filled above, so this changes the order of the next refresh and not of the
        // current query.
        ordem_ = QStringLiteral("datavencimento");
        colunaDestacada_ = 4;
        // MontaDbg consumes this flag. It keeps the highlight chosen here from being worked out
        // again from the order argument.
        destaqueAgrupado_ = true;
    }
    const ConsultaContas c = MontarConsultaContas(p);
    // The notice lives until the end of the function, so it covers both the query and the reload
    // of the model.
    const AlertaAberto aviso(QStringLiteral("Capturando Dados..."));
    const ResultadoLista r = AbrirListaContas(arq_->RecPag, c, !HistoricoFilter->text().trimmed().isEmpty());
    contagem_ = r.contagem;
    soma_ = r.soma;
    // The dataset now holds other rows, so the model has to be told before the view reads it
    // again.
    modelo_->reload();
}

void TCprContas::TituloFormulario()
{
    if (!tipo_)
        return;
    setWindowTitle(TituloContas(*tipo_, historico_, contagem_, soma_, CkFirst50->isChecked()));
    // A kind without a text file name leaves the previous name in place.
    if (*tipo_->arquivoTxt)
        arquivoTxt_ = QString::fromLatin1(tipo_->arquivoTxt);
    DbgRecPag->setFocus();
}

void TCprContas::RefreshClick()
{
    // The listing comes first because the title shows the count and the sum that it stores.
    AbrirContas(ordem_);
    TituloFormulario();
}

// Switches to the archive. The flag is set before EditarContasRecPag, which picks the condition
// and the order prefix by it. The grey colours, the double-click lock and the hidden BtRealizado
// come afterwards, because that call resets the grid's palette, clears the lock and shows the
// button again.
void TCprContas::HistoricoClick()
{
    ordemPadrao_ = true;
    PnFiltro->hide();
    if (tipo_ && *tipo_->condicaoHistorico) {
        historico_ = true;
        BtAtivo->show();
    }
    BtHistorico->hide();
    EditarContasRecPag(tipo(), ordemArgumento_, y());
    // The greyed list takes no double click (no marks, no quick edits) until a kind is listed
    // again, also in a kind without archive.
    duploDesligado_ = true;
    QPalette cinza = palette();
    cinza.setColor(QPalette::Base, Qt::lightGray);
    for (QWidget* w :
         std::initializer_list<QWidget*>{DbgRecPag, ECustoPrincipal, ECustoSecundario, EformaPagamento,
                                         EContaCorrente, EHistorico, ECheque, ELancamento})
        w->setPalette(cinza);
    BtRealizado->hide();
    DbgRecPag->setFocus();
}

// Returns from the archive to the live entries. The footer fields get their normal palette here
// because EditarContasRecPag restores only that of the grid.
void TCprContas::AtivoClick()
{
    ordemPadrao_ = true;
    historico_ = false;
    BtAtivo->hide();
    PnFiltro->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{DbgRecPag, ECustoPrincipal, ECustoSecundario, EformaPagamento,
                                         EContaCorrente, EHistorico, ECheque, ELancamento})
        w->setPalette(palette());
    EditarContasRecPag(tipo(), ordemArgumento_, 0);
}

// Leaves whatever panel is open and gives the grid back to the user. If the distribution panel
// refuses to close, everything stays as it was.
void TCprContas::SaidaObjetos(QObject*)
{
    // The operation panels leave first: the distribution asks, the difference says what was lost.
    if (PnDistribuir && PnDistribuir->isVisible() && !sairPainel(true))
        return;
    if (Pndiferenca && Pndiferenca->isVisible()) {
        sairPainel(false);
        MostrarMensagem(
            NomeUsuario +
                " o lançamento da diferença foi abortado, o evento não foi realizado, verifique !!!",
            "Atenção", "OK", {.cor = Vermelho});
    }
    // The pointers are tested because these panels may not have been created.
    for (QFrame* p : {PnClonar, PnImprimir})
        if (p)
            p->hide();
    arq_->regrasAtivas = true;
    PnFiltro->hide();
    PnDbgRecPag->setEnabled(true);
    BtFiltroSiga->setText("Filtrar");
    BtFiltro->setText("&Filtro");
    DbgRecPag->setFocus();
}

void TCprContas::SairClick()
{
    // Pending edits are dropped before the window closes; they are not saved on the way out.
    arq_->RecPag.cancel();
    close();
}

// Shows the window the first time and afterwards just returns the focus to the grid.
// EditarContasRecPag calls it at the end of each listing, so repeated calls are normal.
void TCprContas::Mostrar()
{
    if (mostrado_) {
        DbgRecPag->setFocus();
        return;
    }
    if (registroFixo_) {
        // Qt applies a change of modality only to a window that is not visible, so it is set
        // before showing. The call then blocks until the window closes. As the screen deletes
        // itself on closing, neither this method nor EditarContasRecPag touches a member after the
        // wait.
        setWindowModality(Qt::ApplicationModal);
        showMaximized();
        DialogService::current().waitUntilClosed(*this);
    } else {
        showMaximized();
    }
}

void TCprContas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Qt sends this event again whenever a hidden window reappears. The flag limits the
    // preparation below to the first time.
    if (mostrado_)
        return;
    mostrado_ = true;
    if (ConfigLocalAtiva("troperativo"))
        FormAbertoPorNome("TropperUsuario", 0, true);
    // With a fixed record or period the ticks chosen by the caller, for example through
    // FixarEmpresas, must not be overwritten. Otherwise the companies are read again and
    // "Distribuidor" starts ticked.
    if (!registroFixo_) {
        carregarEmpresas();
        for (int i = 0; i < CbTipoEspecial->count(); ++i)
            if (CbTipoEspecial->item(i)->text() == "Distribuidor")
                CbTipoEspecial->item(i)->setCheckState(Qt::Checked);
    }
    DbgRecPag->setFocus();
}

// Closes the panels first, then drops pending edits, and only then moves entries between kinds.
// The answer of sairPainel is not used here, so a panel cannot keep the window open.
void TCprContas::closeEvent(QCloseEvent* evento)
{
    sairPainel(false);
    SaidaObjetos();
    arq_->RecPag.cancel();
    // Interim kinds and settled or reopened entries move to their kinds once something was saved.
    if (arq_->algoGravado)
        Translacao();
    condicaoFiltro_.clear();
    QWidget::closeEvent(evento);
}

// Makes the screen act as the finance module. Call it before a kind is listed, since aplicarBotoes
// reads the module name to decide which buttons to offer.
void TCprContas::AbrirComoModulo()
{
    // Only the first call saves the name. A second one would store "Financeiro" itself, and the
    // destructor would then restore the wrong module.
    if (!moduloAnterior_)
        moduloAnterior_ = EstadoVariaveis().NomeModulo;
    EstadoVariaveis().NomeModulo = "Financeiro";
}

// Ties the screen to one record. It has to run before the first Mostrar, which then opens the
// window as modal because of this flag.
void TCprContas::FixarRegistro(const QString& recno)
{
    registroFixo_ = true;
    RegistroFilter->setText(recno);
    RegistroFilter->setReadOnly(true);
    pintarSomenteLeitura(RegistroFilter);
    CbTipoConta->setEnabled(false);
}

// Ties the screen to a cost centre and a period, with the same modal opening as FixarRegistro. The
// last argument decides whether the dates go to the payment period or to the expected one.
void TCprContas::FixarPeriodo(const QString& principal, const QString& dataInicial, const QString& dataFinal,
                              bool pagamento)
{
    registroFixo_ = true;
    RegistroFilter->setReadOnly(true);
    pintarSomenteLeitura(RegistroFilter);
    principalFixo_ = principal;
    EdPrincipal->setCurrentText(principal);
    EdPrincipal->setEnabled(false);
    (pagamento ? InicioRealizado : InicioPrevisto)->setText(dataInicial);
    (pagamento ? FimRealizado : FimPrevisto)->setText(dataFinal);
}

// Ticks exactly the named companies. A name missing from the loaded list is ignored, and an empty
// argument leaves none ticked.
void TCprContas::FixarEmpresas(const QStringList& empresas)
{
    carregarEmpresas();
    for (int i = 0; i < CbEmpresa->count(); ++i)
        CbEmpresa->item(i)->setCheckState(empresas.contains(CbEmpresa->item(i)->text()) ? Qt::Checked
                                                                                        : Qt::Unchecked);
}

// --- The entry buttons ---

void TCprContas::IncluirClick()
{
    // A hidden button means that the right, the kind or the module does not allow inserting, so a
    // call from elsewhere stops here as well.
    if (!BtIncluir->isVisible())
        return;
    // The insertion guard is lifted just for this append and put back on both paths, also when
    // append throws.
    arq_->guardaInclusao = false;
    try {
        arq_->RecPag.append();
    } catch (...) {
        arq_->guardaInclusao = true;
        throw;
    }
    arq_->guardaInclusao = true;
    // The model has to know the new row before an index can be made for it.
    modelo_->reload();
    DbgRecPag->setCurrentIndex(modelo_->index(modelo_->currentRow(), 0));
    lerDetalhe();
    DbgRecPag->setFocus();
}

void TCprContas::BtAlterarClick()
{
    if (arq_->RecPag.isEmpty())
        return;
    arq_->RecPag.edit();
    DbgRecPag->setCurrentIndex(modelo_->index(modelo_->currentRow(), 0));
    DbgRecPag->setFocus();
}

void TCprContas::GravarClick()
{
    Dataset& ds = arq_->RecPag;
    // An empty list has nothing to save, except while a first entry is being inserted; that is why
    // the state is tested along with the emptiness.
    if (!ds.active() || (ds.isEmpty() && ds.state() == Dataset::State::Browse))
        return;
    // Saving an entry that is not being edited opens an edit first, so that post has a record in
    // edit state to work on.
    if (ds.state() == Dataset::State::Browse)
        ds.edit();
    ds.post();
    lerDetalhe();
}

void TCprContas::CancelarClick()
{
    arq_->RecPag.cancel();
    lerDetalhe();
}

void TCprContas::ExcluirClick()
{
    // The refusals come before the question, so the user is not asked to confirm a deletion that
    // would then be denied.
    Dataset& ds = arq_->RecPag;
    if (!ds.active() || ds.isEmpty() || !BtExcluir->isVisible())
        return;
    if (lancamento::Texto(ds, "conciliado").trimmed() == "SIM" &&
        !TemDireito("CprExcluirConciliado", false)) {
        MostrarMensagem("Você não tem direito a excluir lançamentos conciliados !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        DbgRecPag->setFocus();
        return;
    }
    // A distributed share cannot go while a distributor entry with the same documentoauxiliar
    // exists. An empty link means no such partner, so the query is skipped.
    const QString auxiliar = lancamento::Texto(ds, "documentoauxiliar").trimmed();
    if (lancamento::Texto(ds, "tipolancamento").trimmed() == "DISTRIBUIDO" && !auxiliar.isEmpty() &&
        lancamento::Existe(&QvDbGlobal().Rede, "recpag", "documentoauxiliar", auxiliar,
                           " and tipolancamento='DISTRIBUIDOR'")) {
        MostrarMensagem(NomeUsuario + " não é possível excluir um lançamento (Distribuído) pois existe um "
                                      "(DISTRIBUIDOR) associado, será necessário desfazer o rateio !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        DbgRecPag->setFocus();
        return;
    }
    if (tipo() == "7")
        return;
    // The question depends on a setting. When it is asked, any answer other than "SIM" leaves the
    // entry in place.
    if (Settings().flag("confirmaexclusao") &&
        MostrarMensagem(NomeUsuario + ", Deseja excluir este registro ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    ds.remove();
    modelo_->reload();
    lerDetalhe();
}

// Orders the list by the clicked column and returns to the entry that was current. Because
// reordering reopens the query, the user is asked first if an entry is being inserted or edited.
void TCprContas::DbgRecPagTitleClick(int coluna)
{
    Dataset& ds = arq_->RecPag;
    const QString campo = DbgRecPag->nomeCampo(coluna);
    if (campo.isEmpty())
        return;
    if ((ds.state() == Dataset::State::Insert || ds.state() == Dataset::State::Edit) &&
        MostrarMensagem(
            NomeUsuario + ", Atenção. você click no barra de títulos [" + campo +
                "] para ordenar por este campo porém  você está no modo de [" + StatusPainel[0]->text() +
                "] de itens, se o sistema ordenar pelo título que clickou os dados alterados serão "
                "perdidos,   confirma operação ?",
            "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
        DbgRecPag->setFocus();
        return;
    }
    ds.cancel();
    // Stops EditarContasRecPag from replacing the chosen order with the default, and MontaDbg from
    // working out the highlight again.
    ordemPadrao_ = false;
    // Read after the cancel, so it belongs to a stored entry and not to an abandoned insertion.
    const QString recno = lancamento::Texto(ds, "recno");
    const QString prefixo = historico_ ? "hstconta." : "recpag.";
    // The days overdue and the corrected value are ordered through the due date, so the due date's
    // title is the one highlighted.
    if (campo.compare("DiasAtraso", Qt::CaseInsensitive) == 0 ||
        campo.compare("Corrigido", Qt::CaseInsensitive) == 0) {
        colunaDestacada_ = 4;
        ordem_ = prefixo + "datavencimento";
        ordemArgumento_ = "DataVencimento";
    } else {
        colunaDestacada_ = coluna;
        ordem_ = prefixo + campo;
        ordemArgumento_ = campo;
    }
    EditarContasRecPag(tipo(), ordemArgumento_, y());
    if (!ds.isEmpty())
        localizar(recno);
}

QString TCprContas::VerClienteClick()
{
    Dataset& ds = arq_->RecPag;
    // The screen stays on top of the others: it steps aside while the customer account is open.
    showMinimized();
    QString escolhido;
    try {
        // The hook returns the customer chosen there, or empty text when the entry is to stay as
        // it is.
        escolhido = GanchosNegocio::atual().VidaMostrar(lancamento::Texto(ds, "cliente"),
                                                        lancamento::Texto(ds, "empresa"));
    } catch (...) {
        // The window comes back before the error travels on; otherwise the screen would remain
        // minimized.
        showMaximized();
        throw;
    }
    showMaximized();
    if (!escolhido.isEmpty()) {
        // An entry already being inserted or edited keeps its state. The new customer is placed in
        // the record but not posted here.
        if (ds.state() == Dataset::State::Browse)
            ds.edit();
        ds.fieldByName("cliente").setAsString(escolhido);
    }
    return escolhido;
}

QString TCprContas::legendaDaColuna(const QString& campo, const QString& outra) const
{
    const QString nome = campo.toLower();
    // Before a kind is chosen there is no customer caption, so the caller's text is used.
    if (nome == "cliente" && tipo_)
        return QString::fromUtf8(tipo_->rotuloCliente);
    if (nome == "valorprevisto")
        return SimboloMoeda + " Previsto";
    if (nome == "valorreal")
        return SimboloMoeda + " Pago";
    return outra;
}

// Chooses the columns for the kind, then sets captions, colours and widths. It needs an opened
// dataset, because a column whose field is missing from the result is skipped.
void TCprContas::MontaDbg()
{
    if (!tipo_)
        return;
    QStringList campos, legendas;
    for (const ColunaGrade& c : ColunasGrade) {
        const QString campo = QString::fromLatin1(c.campo);
        const QString nome = campo.toLower();
        if (!arq_->RecPag.findField(campo))
            continue;
        if ((nome == "projeto" && !Settings().flag("producaoprojeto")) ||
            (nome == "loteconta" && !(tipo_->colunasCobranca && contaCnab_)) ||
            (nome == "numeroprotocolo" &&
             !(tipo_->colunasCobranca && ConfigAtiva("contavisivelprotocolonfse"))) ||
            (nome == "diasatraso" && !tipo_->diasAtraso) || (nome == "corrigido" && !tipo_->corrigido) ||
            (tipo_->semPagamento && (nome == "datapagamento" || nome == "valorreal" || nome == "conciliado")))
            continue;
        campos << campo;
        legendas << legendaDaColuna(nome, QString::fromUtf8(c.legenda));
    }
    modelo_->setColumns(campos, legendas);
    // The highlighted column: the last whose field the order argument names.
    const bool agrupado = std::exchange(destaqueAgrupado_, false);
    // After a title click the highlight is already set and this search is skipped. Otherwise the
    // field name is looked for inside the order argument: "recpag.datavencimento" contains
    // "datavencimento", which is column 4 when the first five columns are shown.
    if ((ordemPadrao_ || colunaDestacada_ < 0) && !agrupado)
        for (int i = 0; i < campos.size(); ++i)
            if (ordemArgumento_.toUpper().contains(campos[i].toUpper()))
                colunaDestacada_ = i;
    for (int i = 0; i < campos.size(); ++i) {
        ctrlTDBGrid::Titulo titulo;
        titulo.alinhamento = Qt::AlignCenter;
        titulo.cor = i == colunaDestacada_ ? QColor(Qt::darkGreen) : QColor(tipo_->corTipo);
        titulo.corFonte = i == colunaDestacada_ ? QColor(Qt::white) : QColor(tipo_->fonteTipo);
        DbgRecPag->setTitulo(i, titulo);
    }
    const QList<int> percentuais = PercentuaisGradeContas(
        tipo(), !campos.isEmpty() && campos[0].compare("Empresa", Qt::CaseInsensitive) == 0);
    const int largura = DbgRecPag->width();
    // Stops at the shorter of the two lists, so a column without a percentage keeps its width.
    for (int i = 0; i < campos.size() && i < percentuais.size(); ++i) {
        // try_emplace stores the width the first time a field is seen and returns that same value
        // later. It is the minimum: with a grid 1000 wide and 12 percent, the result is 120, but a
        // first width of 150 wins. Measuring anew each time would prevent columns from shrinking
        // back.
        const int inicial =
            largurasIniciais_.try_emplace(campos[i].toLower(), DbgRecPag->columnWidth(i)).first->second;
        DbgRecPag->setColumnWidth(i, std::max(largura * percentuais[i] / 100, inicial));
    }
}

// --- What the rules ask of the screen ---

QString TCprContas::tipo() const
{
    // Empty before the first choice, so comparisons with a code are simply false.
    return tipo_ ? QString::fromLatin1(tipo_->codigo) : QString();
}

bool TCprContas::listaHabilitada() const
{
    return PnDbgRecPag->isEnabled();
}

bool TCprContas::conciliadoHabilitado() const
{
    // isHidden looks at the button's own flag and not at its parents, so the answer is also right
    // while the window itself is not on screen. The similar queries below rely on the same
    // difference from isVisible.
    return BtConciliado->isEnabled() && !BtConciliado->isHidden();
}

bool TCprContas::alterarHabilitado() const
{
    return BtAlterar->isEnabled() && !BtAlterar->isHidden();
}

bool TCprContas::excluirHabilitado() const
{
    return BtExcluir->isEnabled() && !BtExcluir->isHidden();
}

bool TCprContas::incluirDisponivel() const
{
    return BtIncluir->isEnabled() && !BtIncluir->isHidden();
}

bool TCprContas::gradeDisponivel() const
{
    return !DbgRecPag->isHidden() && DbgRecPag->isEnabled();
}

bool TCprContas::semLoteMarcado() const
{
    // Searches by text, so the position of the item does not matter. A list without "Sem Lote"
    // counts as not ticked.
    for (int i = 0; i < CbTipoEspecial->count(); ++i)
        if (CbTipoEspecial->item(i)->text() == "Sem Lote")
            return CbTipoEspecial->item(i)->checkState() == Qt::Checked;
    return false;
}

void TCprContas::desmarcarSemLote()
{
    for (int i = 0; i < CbTipoEspecial->count(); ++i)
        if (CbTipoEspecial->item(i)->text() == "Sem Lote")
            CbTipoEspecial->item(i)->setCheckState(Qt::Unchecked);
}

bool TCprContas::filtroAtivo() const
{
    // The state of the filter is read from the button's tip, so the word "ativo" there is more
    // than a message and must stay in step with this test.
    return BtFiltro->toolTip().contains("ativo");
}

// Joins the base condition and the filter. A filter that already starts with its own "and" is
// appended unchanged, while "x=1" first gets " and " in front.
QString TCprContas::condicaoLista() const
{
    QString condicao = condicaoBase_;
    if (!condicaoFiltro_.isEmpty())
        condicao +=
            (condicaoFiltro_.left(9).contains("and") ? QString() : QStringLiteral(" and ")) + condicaoFiltro_;
    return condicao;
}

QString TCprContas::rotuloDocumento() const
{
    return LbDocumento->text();
}

void TCprContas::focar(const QString& alvo)
{
    // A widget with this object name comes first; otherwise the text is taken as a grid field,
    // compared without regard to case. If neither exists, or the text is empty, the grid gets the
    // focus.
    if (QWidget* w = alvo.isEmpty() ? nullptr : findChild<QWidget*>(alvo)) {
        w->setFocus();
        return;
    }
    if (!alvo.isEmpty())
        for (int c = 0; c < modelo_->columnCount(); ++c)
            if (DbgRecPag->nomeCampo(c).compare(alvo, Qt::CaseInsensitive) == 0)
                DbgRecPag->setCurrentIndex(modelo_->index(qMax(0, modelo_->currentRow()), c));
    DbgRecPag->setFocus();
}

void TCprContas::status(int painel, const QString& texto)
{
    if (painel >= 0 && painel < 4)
        StatusPainel[painel]->setText(texto);
}

void TCprContas::dicasEntrada(const QString& rateio, const QString& distribuir, bool documentoFtp)
{
    BtRateio->setToolTip(rateio);
    BtDistribuir->setToolTip(distribuir);
    NewLupa->setEnabled(documentoFtp);
}

// Adjusts the count in the title without running the query again, and does not let it fall below
// zero. What follows the arrow is replaced: with 12 entries and a delta of -1, "X => 12 Eventos"
// becomes "X => 11 Eventos". A title without an arrow is kept whole and the count is added to it.
void TCprContas::contarEventos(int delta)
{
    contagem_ = qMax<qint64>(0, contagem_ + delta);
    const QString titulo = windowTitle();
    const int seta = titulo.indexOf("=>");
    const QString antes = seta >= 0 ? titulo.left(seta + 2) : titulo;
    setWindowTitle(contagem_ == 0 ? antes + " Nenhum Evento"
                                  : antes + " " + QString::number(contagem_) + " Eventos");
}

void TCprContas::cancelarEdicao()
{
    arq_->RecPag.cancel();
    lerDetalhe();
}

// Lists again with the rules switched off. The previous value is put back instead of true, so a
// caller that had already turned the rules off finds them still off.
void TCprContas::atualizarLista()
{
    const bool regras = arq_->regrasAtivas;
    arq_->regrasAtivas = false;
    RefreshClick();
    arq_->regrasAtivas = regras;
}

void TCprContas::localizar(const QString& recno)
{
    arq_->RecPag.locate({"recno"}, {recno});
    // Read in either case, so the footer matches the current entry even if the number was not
    // found.
    lerDetalhe();
}

void TCprContas::minimizar()
{
    showMinimized();
}

void TCprContas::maximizar()
{
    showMaximized();
}

// --- The detail area ---

void TCprContas::lerDetalhe()
{
    // While this flag is set escreverDetalhe does nothing, so filling the fields cannot be
    // mistaken for typing and cannot put the entry into edit state.
    carregandoDetalhe_ = true;
    Dataset& ds = arq_->RecPag;
    // An empty list has no entry to show unless one is being inserted. When false, the text fields
    // are blanked.
    const bool ativo = ds.active() && !(ds.isEmpty() && ds.state() == Dataset::State::Browse);
    const auto texto = [&](const char* campo) { return ativo ? lancamento::Texto(ds, campo) : QString(); };
    ECustoPrincipal->setText(texto("custoprincipal"));
    ECustoSecundario->setText(texto("custosecundario"));
    EformaPagamento->setText(texto("formapagamento"));
    EContaCorrente->setText(texto("clienteconta"));
    ECheque->setText(texto("numerodocumento"));
    EHistorico->setPlainText(ativo ? lancamento::Historico(ds) : QString());
    ELancamento->setCurrentText(texto("tipolancamento").trimmed());
    // The display fields show the entry's columns as the list shows them.
    const auto exibido = [&](QLineEdit* e, const char* campo) {
        // A column missing from the current result shows as blank instead of failing.
        Field* f = ativo ? ds.findField(QString::fromLatin1(campo)) : nullptr;
        e->setText(f ? f->displayText() : QString());
        // Puts the cursor at the start, so a long value shows its beginning rather than its end.
        e->setCursorPosition(0);
    };
    exibido(DbAtualizado, "datahoraatualizado");
    exibido(DbUsuario, "operador");
    exibido(DbRegistro, "recno");
    exibido(DbValorOriginal, "valororiginal");
    exibido(DbDocRel, "documentoauxiliar");
    exibido(DbDocFtp, "docftp");
    carregandoDetalhe_ = false;
}

// Writes a footer field into the current entry, opening an edit if none is open. Nothing is posted
// here; that is left to GravarClick.
void TCprContas::escreverDetalhe(const QString& campo, const QString& texto)
{
    Dataset& ds = arq_->RecPag;
    if (carregandoDetalhe_ || !ds.active() || (ds.isEmpty() && ds.state() == Dataset::State::Browse))
        return;
    // Without this test, just passing through a field would put the entry into edit state.
    if (lancamento::Texto(ds, campo) == texto)
        return;
    if (ds.state() == Dataset::State::Browse)
        ds.edit();
    ds.fieldByName(campo).setAsString(texto);
}
