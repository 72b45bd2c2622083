/*
 * Shows the receivables waiting in a work table, lets the user edit the bank's free text and
 * choose boletos or a remittance, and passes the job to GerarBoletoZEDi. For that, mostrar has to
 * run first: it turns away a selection with several accounts, then loads the banks and the rows
 * and selects the account's bank. SigaBoletoClick saves the edited text, checks the choice and
 * closes the form after the issue, and closeEvent empties the mark table. LerRetornoBaixa stands
 * apart: it uses none of the loaded lists and runs TBaixaRetornoBanco on the form's own boleto
 * component.
 */
#include "boleto/receivables/boleto_bancario.h"

#include "boleto/receivables/baixa_retorno.h"
#include "boleto/receivables/dados_banco_conta.h"
#include "boleto/receivables/janelas_boleto.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/print/boleto_fc_fortes.h"

#include "core/business/dinheiro.h"
#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Reads of the work table and the clearing of the mark table both go through this connection,
// while the bank list and its free text use ConexaoRede().
Connection& ConexaoBoletoBancario()
{
    return ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede);
}

// Raises a letter only at the start of the text or right after white space: "BANCO 24H" becomes
// "Banco 24h", because the digits already ended the start of that word.
QString Capitalizado(const QString& texto)
{
    QString s = texto.toLower();
    bool inicio = true;
    for (QChar& c : s) {
        if (inicio && c.isLetter())
            c = c.toUpper();
        inicio = c.isSpace();
    }
    return s;
}

// "Valor" as the boleto issued for the row will carry it: the stored amount to the cent with the
// halves up, as the receivables routine takes it into the title (10,125 is a boleto of 10,13, where
// the file fields' rounding to the even neighbour would show 10,12).
QString ValorDoBoleto(const QString& coluna)
{
    return boleto::FormatarValor(
        boleto::Decimal::deCentavos(Dinheiro::deDouble(coluna.toDouble()).centavos()));
}

} // namespace

// The widgets, the timer, the model and both boleto components are created with the form as
// parent, so Qt deletes them with it and the destructor has nothing to free.
TBoletoBancario::TBoletoBancario(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      CkBoletoLazer(new QCheckBox(QStringLiteral("Gerar Boleto"), this)),
      CkLote(new QCheckBox(QStringLiteral("Gerar Arquivo de Lote"), this)),
      DbObservacaoBanco(new QPlainTextEdit(this)), SigaBoleto(new QPushButton(QStringLiteral("&Siga"), this)),
      SaidaBoleto(new QPushButton(QStringLiteral("Esc"), this)),
      DefineImpressora(new QPushButton(QStringLiteral("&Impressora"), this)), LbBanco(new QLabel(this)),
      Pg(new QTabWidget(this)), DbgRecPag(new QTableView(this)), DbCliente(new QLineEdit(this)),
      TimerSaida(new QTimer(this)), ZEDiBoleto1(new TZEDiBoleto(this)),
      ZEDiBoletoFCFortes1(new TZEDiBoletoFCFortes(this)), trabalho_(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("BoletoBancario"));
    // The form must be created with new, and its pointer is not to be used once it has closed. Qt
    // defers this deletion, so a method that calls close() can still return normally.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Emitir Boleto e Lote para o banco"));
    ZEDiBoleto1->Banco.SetTipoCobranca(cobBradesco);
    ZEDiBoletoFCFortes1->SetZEDiBoleto(ZEDiBoleto1);
    CkBoletoLazer->setObjectName(QStringLiteral("CkBoletoLazer"));
    CkLote->setObjectName(QStringLiteral("CkLote"));
    DbObservacaoBanco->setObjectName(QStringLiteral("DbObservacaoBanco"));
    SigaBoleto->setObjectName(QStringLiteral("SigaBoleto"));
    SaidaBoleto->setObjectName(QStringLiteral("SaidaBoleto"));
    DefineImpressora->setObjectName(QStringLiteral("DefineImpressora"));
    DbgRecPag->setObjectName(QStringLiteral("DbgRecPag"));
    DbCliente->setObjectName(QStringLiteral("DbCliente"));
    SigaBoleto->setToolTip(QStringLiteral("Executar ( Alt + S )"));
    SaidaBoleto->setToolTip(QStringLiteral("Saída"));
    DefineImpressora->setToolTip(QStringLiteral("Definir qual impressora deve imprimir ( Alt + I )"));
    // Stays hidden until mostrar decides whether this call offers the remittance.
    CkLote->hide();
    DbCliente->setReadOnly(true);
    DbgRecPag->setModel(trabalho_);
    DbgRecPag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgRecPag->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Runs once per start, and only mostrar starts it, to close a form that was refused. Its
    // timeout is connected to close() below.
    TimerSaida->setSingleShot(true);
    TimerSaida->setInterval(Clock::scaled(500));

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Emissão bancária"), this));
    topo->addStretch();
    topo->addWidget(DefineImpressora);
    topo->addWidget(SigaBoleto);
    topo->addWidget(SaidaBoleto);
    raiz->addLayout(topo);
    Pg->setTabPosition(QTabWidget::West);
    auto* emitir = new QWidget(Pg);
    auto* le = new QVBoxLayout(emitir);
    le->addWidget(LbBanco);
    le->addWidget(DbObservacaoBanco, 1);
    le->addWidget(CkBoletoLazer);
    le->addWidget(CkLote);
    Pg->addTab(emitir, QStringLiteral("Emitir Boleto"));
    auto* relacao = new QWidget(Pg);
    auto* lr = new QVBoxLayout(relacao);
    lr->addWidget(DbgRecPag, 1);
    auto* linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(new QLabel(QStringLiteral("Cliente"), relacao));
    linhaCliente->addWidget(DbCliente, 1);
    lr->addLayout(linhaCliente);
    Pg->addTab(relacao, QStringLiteral("Relação de Boletos"));
    raiz->addWidget(Pg, 1);
    resize(720, 420);

    connect(SigaBoleto, &QPushButton::clicked, this, [this] { SigaBoletoClick(); });
    connect(SaidaBoleto, &QPushButton::clicked, this, [this] { SaidaBoletoClick(); });
    connect(DefineImpressora, &QPushButton::clicked, this, [this] { DefineImpressoraClick(); });
    connect(TimerSaida, &QTimer::timeout, this, &QWidget::close);
    // Ticking one box unticks the other through check(). The toggled(false) this raises is ignored
    // here, so the two handlers do not call each other in a loop. Unticking by hand may leave both
    // clear, which SigaBoletoClick answers with a message.
    connect(CkBoletoLazer, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            check(CkBoletoLazer);
    });
    connect(CkLote, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            check(CkLote);
    });
    // Marks the free text as edited only when it differs from the selected bank's stored text.
    // With no bank (-1) there is nothing to compare or save. Typing the old text back does not
    // clear the mark; the same text is then simply written again.
    connect(DbObservacaoBanco, &QPlainTextEdit::textChanged, this, [this] {
        if (banco_ >= 0 && DbObservacaoBanco->toPlainText() != bancos_[size_t(banco_)].instrucao)
            instrucaoAlterada_ = true;
    });
    DbObservacaoBanco->installEventFilter(this);
    CkBoletoLazer->installEventFilter(this);
    CkLote->installEventFilter(this);
    // Has to come after setModel, which gives the view a new selection model. When no row is
    // current the index row is -1 and value() returns an empty customer.
    connect(DbgRecPag->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { DbCliente->setText(clientes_.value(atual.row())); });
}

TBoletoBancario::~TBoletoBancario() = default;

void TBoletoBancario::check(QCheckBox* marcada)
{
    // At most one of the two options is ticked.
    (marcada == CkBoletoLazer ? CkLote : CkBoletoLazer)->setChecked(false);
}

// Sees the events of the editor and the two check boxes before they do. Escape is consumed with
// true, so it does not travel on to keyPressEvent and close the form a second time; focus events
// still reach the editor through the base class.
bool TBoletoBancario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DbObservacaoBanco) {
        if (evento->type() == QEvent::FocusIn) {
            DbObservacaoBanco->setStyleSheet(QStringLiteral("background-color: #FFFF80"));
            // Entering the editor makes the button available again after SigaBoletoClick has
            // disabled it.
            SigaBoleto->setEnabled(true);
        } else if (evento->type() == QEvent::FocusOut) {
            DbObservacaoBanco->setStyleSheet(QString());
        }
    }
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Serves Escape when the focus is on a child without the event filter, such as the grid: a key the
// child ignores is passed up to the form.
void TBoletoBancario::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TBoletoBancario::mostrar(bool mostrarLote)
{
    CkLote->setVisible(mostrarLote);
    if (ContasNaTabelaTrabalho() > 1) {
        MostrarMensagem(
            NomeUsuario +
                " existem mais de uma conta bancária na seleção de boletos e para emissão só pode ter uma "
                "única conta bancária por geração, você pode marcar apenas os registros que quer gerar "
                "boleto/lote dando duplo click sobre eles !!!",
            "Atenção", "OK");
        // The form has not been shown on this path. The timer closes it only after the caller has
        // received false, so the object is still alive on return, and closeEvent still empties the
        // mark table.
        move(x(), -50000);
        TimerSaida->start();
        return false;
    }
    carregarBancos();
    carregarTrabalho();
    // The check above lets through one account at most, so the first row's Conta (column 4) speaks
    // for all rows. An empty table gives an empty account.
    const QString conta = trabalho_->rowCount() > 0 ? trabalho_->item(0, 4)->text() : QString();
    const QString nomeBanco = BuscarCampo2("conta", ConexaoRede(), "clienteconta", conta, "nomebanco");
    // The first bank is the fallback when the account's bank name is empty or not in the list, and
    // -1 means there are no banks at all. The loop does not stop at a match, so of two banks with
    // the same description the later one is selected.
    int indice = bancos_.empty() ? -1 : 0;
    for (size_t i = 0; i < bancos_.size(); ++i)
        if (!nomeBanco.isEmpty() && bancos_[i].descricao.compare(nomeBanco, Qt::CaseInsensitive) == 0)
            indice = int(i);
    posicionarBanco(indice);
    // Qt applies a change of modality only when a window is shown, so this must come before
    // show().
    setWindowModality(Qt::ApplicationModal);
    show();
    Pg->setCurrentIndex(0);
    DbObservacaoBanco->setFocus();
    return true;
}

void TBoletoBancario::carregarBancos()
{
    bancos_.clear();
    // Columns are read by position below, so instrucao has to stay the fifth. The order by
    // descricao also decides which bank is the fallback in mostrar.
    const ResultSet linhas = ConexaoRede()->query(
        "select recno,codigo,descricao,emitirlocal,instrucao from banco order by descricao");
    for (const auto& l : linhas.rows) {
        // The free text is a memo column: its bytes are the text in UTF-8.
        QString instrucao = l[4].value_or(QString());
        // A binary column arrives with one character per byte. toLatin1 turns the characters back
        // into those bytes and fromUtf8 decodes them: "ç", stored as C3 A7, arrives as "Ã§" and
        // becomes "ç" again.
        if (linhas.columns[4].binary)
            instrucao = QString::fromUtf8(instrucao.toLatin1());
        bancos_.push_back(
            {l[0].value_or(QString()), l[1].value_or(QString()), l[2].value_or(QString()), instrucao});
    }
}

void TBoletoBancario::carregarTrabalho()
{
    // clear() drops the column headings along with the rows, so they are set again on each load.
    trabalho_->clear();
    clientes_.clear();
    trabalho_->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Emissão"),
                                          QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                                          QStringLiteral("Conta"), QStringLiteral("Número Boleto")});
    const ResultSet linhas = ConexaoBoletoBancario().query(
        "select documento,datadocumento,datavencimento,valorprevisto,clienteconta,numerodocumento,cliente "
        "from " +
        TabelaTrabalhoBoleto() + " order by documento");
    const QDate hoje = DataHoje();
    for (const auto& l : linhas.rows) {
        // A null or unreadable date becomes an invalid QDate, whose toString is empty, so the cell
        // stays blank. "2024-03-05" is shown as "05/03/24".
        const QDate emissao = QDate::fromString(l[1].value_or(QString()), Qt::ISODate);
        const QDate vencimento = QDate::fromString(l[2].value_or(QString()), Qt::ISODate);
        const QList<QString> textos{
            l[0].value_or(QString()),        emissao.toString("dd/MM/yy"),
            vencimento.toString("dd/MM/yy"), ValorDoBoleto(l[3].value_or(QString())),
            l[4].value_or(QString()),        l[5].value_or(QString()),
        };
        // Overdue rows red, future ones green, both on white; today's black on the grid's own
        // background.
        const bool hojeOuSemData = !vencimento.isValid() || vencimento == hoje;
        // The missing date is tested first because an invalid QDate compares as earlier than today
        // and would come out red. If today is the 10th, the 9th is red, the 11th green, and the
        // 10th or a blank date black.
        const QColor cor = hojeOuSemData       ? QColor(Qt::black)
                           : vencimento < hoje ? QColor(Qt::red)
                                               : QColor(Qt::darkGreen);
        QList<QStandardItem*> itens;
        for (const QString& t : textos) {
            auto* item = new QStandardItem(t);
            item->setForeground(cor);
            if (!hojeOuSemData)
                item->setBackground(QColor(Qt::white));
            itens << item;
        }
        itens[3]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        trabalho_->appendRow(itens);
        // One entry is added per row, even an empty one, because the grid's row number is the
        // index into clientes_.
        clientes_ << l[6].value_or(QString());
    }
    DbCliente->setText(clientes_.value(0));
}

// banco_ is set before the text, since the textChanged handler compares against that bank. The
// flag is reset again afterwards because the editor may return the text slightly changed: "\r\n"
// reads back as "\n", which the handler takes for an edit.
void TBoletoBancario::posicionarBanco(int indice)
{
    banco_ = indice;
    instrucaoAlterada_ = false;
    DbObservacaoBanco->setPlainText(indice >= 0 ? bancos_[size_t(indice)].instrucao : QString());
    instrucaoAlterada_ = false;
    atualizarRotuloBanco();
}

void TBoletoBancario::atualizarRotuloBanco()
{
    LbBanco->setText(QStringLiteral(" Descrição livre no boleto do banco ") +
                     Capitalizado(banco_ >= 0 ? bancos_[size_t(banco_)].descricao : QString()));
}

QString TBoletoBancario::instrucaoAtual() const
{
    return DbObservacaoBanco->toPlainText();
}

// Writes only an edited text of a selected bank. SigaBoletoClick is the sole caller, so leaving
// with Escape or Saída discards the edit. The flag is cleared last: if the update throws, the text
// still counts as edited and the next attempt writes it.
void TBoletoBancario::salvarInstrucao()
{
    if (!instrucaoAlterada_ || banco_ < 0)
        return;
    Banco& b = bancos_[size_t(banco_)];
    b.instrucao = instrucaoAtual();
    ExecutaSql("update banco set instrucao=" + ColocarAspas(b.instrucao) +
                   " where recno=" + ColocarAspas(b.recno),
               ConexaoRede(), true);
    instrucaoAlterada_ = false;
}

QString TBoletoBancario::NomeLoteDoDia(const QString& codigoBanco)
{
    return RemessaGeradaNoDia(PastaPrograma() + "/txt", int(TextoParaInteiro(codigoBanco)), DataHoje());
}

void TBoletoBancario::SigaBoletoClick()
{
    // Saved before any check, so the edited text is kept for the bank even when the issue is
    // refused below.
    salvarInstrucao();
    SigaBoleto->setEnabled(false);
    CkBoletoLazer->setFocus();
    // The e-mail window the routine may open for the boletos offers this customer's addresses
    // first.
    const int linhaAtual = DbgRecPag->currentIndex().isValid() ? DbgRecPag->currentIndex().row() : 0;
    SessaoDoPrograma.sessao.ClienteEmFoco = clientes_.value(linhaAtual);
    if (CkLote->isChecked()) {
        // Counted anew, because mostrar's count dates from the opening of the form.
        if (ContasNaTabelaTrabalho() >= 2) {
            OpcoesMensagem opcoes;
            opcoes.foco = DbObservacaoBanco;
            SigaBoleto->setEnabled(true);
            MostrarMensagem(
                "Existe mais de uma conta bancária na seleção de boletos pra emitir lote, Verifique !!!",
                "Atenção", "OK", opcoes);
            return;
        }
        const QString conta = trabalho_->rowCount() > 0 ? trabalho_->item(0, 4)->text() : QString();
        const QString lote = NomeLoteDoDia(CodigoBancoDaConta(conta));
        if (!lote.isEmpty() && QFileInfo::exists(lote)) {
            OpcoesMensagem opcoes;
            opcoes.foco = DbObservacaoBanco;
            SigaBoleto->setEnabled(true);
            MostrarMensagem(NomeUsuario + " já foi gerado Lote com a data de hoje [ " + lote +
                                " ] não é possível Gerar dois lotes por dia !!!",
                            "Atenção", "OK", opcoes);
            return;
        }
        // Titles an earlier remittance of the account carried are left out of this one, unless the
        // user asks to send them again (a lost file, a title the bank refused).
        QStringList numeros;
        for (int i = 0; i < trabalho_->rowCount(); ++i)
            numeros << trabalho_->item(i, 5)->text();
        // The numbers come from the grid's sixth column, as loaded when the form opened.
        const QStringList enviados = BoletosJaEnviados(conta, numeros);
        bool reenviar = false;
        if (!enviados.isEmpty())
            reenviar =
                MostrarMensagem(NomeUsuario + ", " + QString::number(enviados.size()) +
                                    " boleto(s) da seleção já foram enviados ao banco em um lote "
                                    "anterior [ " +
                                    enviados.join(", ") + " ], deseja enviá-los novamente neste lote ?",
                                "Responda", "?", {.cor = Amarelo}) == "SIM";
        {
            // The answer reaches the routine through this object and not as an argument, so it
            // must exist while GerarBoletoZEDi runs. The block destroys it before close(), also
            // when the routine throws.
            const ReenvioDeBoletos reenvio(reenviar);
            GerarBoletoZEDi(CkBoletoLazer->isChecked(), true, false, instrucaoAtual(), QString());
        }
        close();
        return;
    }
    if (CkBoletoLazer->isChecked()) {
        // The form stays on top of other windows, so it is minimised to keep it from covering what
        // the routine shows.
        showMinimized();
        GerarBoletoZEDi(true, false, false, instrucaoAtual(), QString());
        close();
        return;
    }
    OpcoesMensagem opcoes;
    opcoes.foco = CkBoletoLazer;
    MostrarMensagem(NomeUsuario +
                        " é necessário marcar uma das opções (Gerar Boleto ou Gerar arquivo de Lote) !!!",
                    "Atenção", "OK", opcoes);
}

void TBoletoBancario::SaidaBoletoClick()
{
    close();
}

void TBoletoBancario::DefineImpressoraClick()
{
    // The printer choice belongs to the report output; its window is reached by name.
    AbrirJanela(QStringLiteral("EscolherImpressora"), QStringLiteral("EscolherImpressora"));
}

// Runs for Escape, Saída, the timer and the close after an issue alike, so the marks are dropped
// even when nothing was issued. Stopping the timer prevents a second close.
void TBoletoBancario::closeEvent(QCloseEvent* event)
{
    TimerSaida->stop();
    ExecutaSql("delete from " + TabelaMarcaBoleto(), &ConexaoBoletoBancario(), false);
    QWidget::closeEvent(event);
}

// The leading :: selects the free function; without it the name would resolve to this method,
// which would call itself without end.
void TBoletoBancario::PreenncherDadosBanco(const QString& conta, TZEDiBoleto& boleto)
{
    ::PreenncherDadosBanco(conta, boleto);
}

void TBoletoBancario::LerRetornoBaixa(const QString& arquivo, const QString& pasta, bool detalhado,
                                      bool usarDataCredito, QPlainTextEdit* relatorio,
                                      const QString& tarifaPlano, const QString& tarifaCentro,
                                      const QString& jurosPlano, const QString& jurosCentro,
                                      const QString& conta)
{
    // The settlement keeps a reference to this list, so it must be declared first and outlive it.
    QStringList linhas;
    // The values fill ParametrosBaixaRetorno by position. Most are strings, so reordering its
    // fields would swap plans and centres without a compile error.
    TBaixaRetornoBanco baixa(*ZEDiBoleto1,
                             {arquivo, pasta, detalhado, usarDataCredito, tarifaPlano, tarifaCentro,
                              jurosPlano, jurosCentro, conta},
                             linhas);
    // Copies the lines only when called, so the memo fills at the end of the run and not during
    // it. Without a memo the lines are not shown.
    const auto escrever = [&] {
        if (relatorio)
            for (const QString& l : linhas)
                relatorio->appendPlainText(l);
    };
    // On an error the lines gathered so far are shown first, then the same exception goes on to
    // the caller, so the user can see which titles were already settled.
    try {
        baixa.executar();
    } catch (...) {
        escrever();
        throw;
    }
    escrever();
}
