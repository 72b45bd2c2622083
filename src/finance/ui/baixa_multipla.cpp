/*
 * Builds and runs a window with three tabs: settling many entries by typed criteria, settling from
 * a bank return file, and a report of the second run. MontaBaixaMultipla sets the type, which
 * decides labels, the visible fields and the search list, and then shows the window modally. The
 * first tab's button gathers the fields into a CriteriosBaixa, which must pass RecusaBaixa before
 * ExecutarBaixaMultipla writes through the shared Rede connection. The second tab's button hands
 * the chosen file and options to TBoletoBancario, which receives the report box as its output. The
 * event filter and the key overrides steer Enter, Tab and Esc across the form.
 */
#include "finance/ui/baixa_multipla.h"

#include "finance/baixa_multipla_regras.h"

#include "boleto/receivables/boleto_bancario.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/screen_helpers.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Refills a combo from the first column of a query. A null banco means the shared Rede connection,
// and a null value in a row becomes a blank entry.
void PreencherBaixa(QComboBox* combo, const QString& sql, bool vazioPrimeiro, Connection* banco = nullptr)
{
    combo->clear();
    // The blank entry goes in before the query runs, so it is there even when the query fails, and
    // the user can leave that criterion unset.
    if (vazioPrimeiro)
        combo->addItem(QString());
    try {
        for (const auto& l : (banco ? *banco : QvDbGlobal().Rede).query(sql).rows)
            combo->addItem(l[0].value_or(QString()));
    } catch (const SqlError&) {
        // A table this installation lacks leaves the list empty.
    }
}

// Reads one column of the single configuration row. No row, a null value and an SQL error all give
// an empty string, so a default that cannot be read leaves its field blank. The column name is
// joined straight into the SQL, so pass only fixed names, as the constructor does.
QString CampoConfig(const QString& coluna)
{
    try {
        const ResultSet r = QvDbGlobal().Rede.query("select " + coluna + " from configpramvex limit 1");
        return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
    } catch (const SqlError&) {
        return {};
    }
}

// A date field counts as filled when its day reads above zero.
bool DataPreenchida(const QLineEdit* e)
{
    // Only the first two characters are looked at: "05/03/2024" gives 5 and counts as filled,
    // while an empty box or one holding just separators does not. Whether the whole date is valid
    // is left to DataEditAceita.
    return TextoParaInteiro(e->text().left(2)) > 0;
}

QDate DataBaixaDigitada(const QLineEdit* e)
{
    return LerDataEdit(e->text());
}

} // namespace

TBaixaMultipla::TBaixaMultipla(QWidget* parent) : QWidget(parent)
{
    setObjectName("BaixaMultipla");
    setWindowTitle("Baixa multipla");
    // Closing destroys the window, so it has to be created with new, and its pointer must not be
    // used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    PgBaixa = new QTabWidget(this);
    PgBaixa->setObjectName("PgBaixa");
    raiz->addWidget(PgBaixa);
    // Both helpers take the member pointer by reference and return it, so a field is created,
    // named and placed in the layout within one addRow call.
    const auto edicao = [](QLineEdit*& e, QWidget* pai, const char* nome) {
        e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    const auto lista = [](QComboBox*& c, QWidget* pai, const char* nome) {
        c = new QComboBox(pai);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };

    auto* multipla = new QWidget(PgBaixa);
    multipla->setObjectName("PgBaixaMultipla");
    auto* m = new QFormLayout(multipla);
    m->addRow(new QLabel(" Caracteristicas dos Eventos a serem Baixados ", multipla));
    m->addRow("Documento", edicao(MultiDocumento, multipla, "MultiDocumento"));
    // A date box with its calendar picture beside it: the picker pops up at the picture, 10 pixels
    // below its top.
    const auto comCalendario = [multipla](QLineEdit* e, QPushButton*& imagem, const char* nome) {
        auto* linha = new QWidget(multipla);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        imagem = new QPushButton(QStringLiteral("..."), linha);
        imagem->setObjectName(QString::fromLatin1(nome));
        imagem->setFlat(true);
        imagem->setToolTip(QStringLiteral("Calendário"));
        h->addWidget(e, 1);
        h->addWidget(imagem);
        // The field and button pointers are captured by value, since the parameters are gone by
        // the time of a click. Using the button as context ends the connection with it.
        QObject::connect(imagem, &QPushButton::clicked, imagem, [e, imagem] {
            const QPoint canto = imagem->mapToGlobal(QPoint(0, 0));
            MostrarCalendario(e, {}, canto.y() + 10, canto.x());
        });
        return linha;
    };
    m->addRow("Início Vencimento",
              comCalendario(edicao(InicioMultiVencimento, multipla, "InicioMultiVencimento"), ImBaixaData1,
                            "ImBaixaData1"));
    m->addRow("Fim Vencimento", comCalendario(edicao(FimMultiVencimento, multipla, "FimMultiVencimento"),
                                              ImBaixaData2, "ImBaixaData2"));
    LbMulti = new QLabel(multipla);
    m->addRow(LbMulti, edicao(DbMultiCliente, multipla, "DbMultiCliente"));
    m->addRow("Forma de Pagamento", lista(MultiFormaPagamento, multipla, "MultiFormaPagamento"));
    auto* lbEmpresa = new QLabel("Empresa", multipla);
    lbEmpresa->setObjectName("LbEmpresa");
    m->addRow(lbEmpresa, lista(MultiEmpresa, multipla, "MultiEmpresa"));
    LbAtividade = new QLabel(" Atividade do Cliente", multipla);
    LbAtividade->setObjectName("LbAtividade");
    m->addRow(LbAtividade, lista(MultiAtividade, multipla, "MultiAtividade"));
    m->addRow(new QLabel(" Completar Lançamento com  ", multipla));
    m->addRow("Data Pagamento", comCalendario(edicao(MultiPagamento, multipla, "MultiPagamento"),
                                              ImBaixaData3, "ImBaixaData3"));
    LbConta = new QLabel(multipla);
    LbConta->setObjectName("LbConta");
    m->addRow(LbConta, lista(MultiConta, multipla, "MultiConta"));
    m->addRow("Tipo Lançamento", lista(MultiTipo, multipla, "MultiTipo"));
    m->addRow("Forma", lista(MultiForma, multipla, "MultiForma"));
    CkBaixaConciliada = new QCheckBox("Conciliado", multipla);
    CkBaixaConciliada->setObjectName("CkBaixaConciliada");
    m->addRow(CkBaixaConciliada);
    SigaMultiBaixa = new QPushButton("Siga", multipla);
    SigaMultiBaixa->setObjectName("SigaMultiBaixa");
    SigaMultiBaixa->setToolTip("Executar");
    m->addRow(SigaMultiBaixa);
    // The order of the addTab calls fixes the tab numbers used elsewhere: 0 here, 1 for the return
    // file, 2 for the report.
    PgBaixa->addTab(multipla, "Baixa Multipla");

    auto* automatica = new QWidget(PgBaixa);
    automatica->setObjectName("PgBaixaAutomatica");
    auto* a = new QFormLayout(automatica);
    LbPis = new QPushButton("Local do Arquivo de retorno do Banco", automatica);
    LbPis->setObjectName("LbPis");
    LbPis->setToolTip("Localizar Arquivo de Retorno do Banco");
    a->addRow(LbPis, edicao(EdArquivoBanco, automatica, "EdArquivoBanco"));
    a->addRow("Conta", lista(CbBancoConta, automatica, "CbBancoConta"));
    a->addRow(new QLabel(" Lançamento de Tarifa ", automatica));
    a->addRow("Centro de Resultado", edicao(EdTarifaCentro, automatica, "EdTarifaCentro"));
    a->addRow("Plano de Contas", edicao(EdTarifaPlano, automatica, "EdTarifaPlano"));
    a->addRow(new QLabel(" Lançamento de Juros ", automatica));
    a->addRow("Centro de Resultado", edicao(EdJurosCentro, automatica, "EdJurosCentro"));
    a->addRow("Plano de Contas", edicao(EdJurosPlano, automatica, "EdJurosPlano"));
    CkDataCredito = new QCheckBox("Usar a data de crédito para a baixa", automatica);
    CkDataCredito->setObjectName("CkDataCredito");
    CkInterpretarArquivo = new QCheckBox("Interpretar remessa ao realizar a baixa", automatica);
    CkInterpretarArquivo->setObjectName("CkInterpretarArquivo");
    CkTarifa = new QCheckBox("Não gerar novo lançamento com valor da tarifa", automatica);
    CkTarifa->setObjectName("CkTarifa");
    for (QCheckBox* c : {CkDataCredito, CkInterpretarArquivo, CkTarifa})
        a->addRow(c);
    SigaBaixaAutomatica = new QPushButton("Siga", automatica);
    SigaBaixaAutomatica->setObjectName("SigaBaixaAutomatica");
    SigaBaixaAutomatica->setToolTip("Executar");
    a->addRow(SigaBaixaAutomatica);
    PgBaixa->addTab(automatica, "Baixa Automática");

    auto* relatorio = new QWidget(PgBaixa);
    relatorio->setObjectName("PgRelatorioBaixa");
    auto* rl = new QVBoxLayout(relatorio);
    MeBaixaMultipla = new QPlainTextEdit(relatorio);
    MeBaixaMultipla->setObjectName("MeBaixaMultipla");
    rl->addWidget(MeBaixaMultipla);
    PgBaixa->addTab(relatorio, "Relatorio de Baixa");

    PreencherBaixa(MultiFormaPagamento, "select distinct Descricao from formapag order by 1", true);
    // The workstation's companies live in its work table of the scratch database.
    PreencherBaixa(MultiEmpresa, "select distinct Descricao from tempempresav" + CodigoMaquina + " order by 1",
                   true, &QvDbGlobal().Tmp);
    PreencherBaixa(MultiAtividade, "select distinct atividade from atividad order by 1", true);
    // An account whose ativa is null counts as active; only an explicit 'N' drops it from the
    // list.
    PreencherBaixa(MultiConta,
                   "select distinct ClienteConta from conta where coalesce(ativa,'')<>'N' order by 1", true);
    MultiTipo->addItems({QString(), "NORMAL", "DISTRIBUIDO", "DISTRIBUIDOR"});
    // Enter on the launch type goes back to the first due date (the event filter), not to the next
    // field.
    MultiTipo->setProperty("enterProprio", true);
    PreencherBaixa(MultiForma, "select distinct Descricao from formapag order by 1", true);
    // Only accounts with a nossonumero above zero are offered, and null counts as zero. There is
    // no blank first entry, so the first account starts out selected.
    PreencherBaixa(CbBancoConta,
                   "select distinct ClienteConta from conta where coalesce(ativa,'')<>'N' and "
                   "coalesce(nossonumero,0)>0 order by 1",
                   false);
    EdTarifaCentro->setText(CampoConfig("baixacentroresultadotarifa"));
    EdTarifaPlano->setText(CampoConfig("baixaplanocontatarifa"));
    EdJurosCentro->setText(CampoConfig("baixacentroresultadojuros"));
    EdJurosPlano->setText(CampoConfig("baixaplanocontajuros"));

    // The system's look: the box being typed in pale yellow, back to its colour when left. Esc
    // asks first (below).
    setProperty("semEsc", true);
    // The properties enterProprio and semEsc are set before this call, so they are already in
    // place while it works on the widgets.
    AjustarTela(this);
    // Qt runs the filter installed last first. Installing these after AjustarTela lets this window
    // see the events ahead of any filter added there.
    DbMultiCliente->installEventFilter(this);
    MultiTipo->installEventFilter(this);

    connect(SigaMultiBaixa, &QPushButton::clicked, this, [this] { SigaMultiBaixaClick(); });
    connect(SigaBaixaAutomatica, &QPushButton::clicked, this, [this] { SigaBaixaAutomaticaClick(); });
    connect(LbPis, &QPushButton::clicked, this, [this] { ImLocalRetornoBancoClick(); });
}

// Adapts the form to the type and keeps it in tipo_, which the criteria and the name search read
// later. The activity filter is shown for type "2" alone. Values already typed are not cleared.
void TBaixaMultipla::prepararTipo(const QString& tipo)
{
    tipo_ = tipo;
    LbMulti->setText(tipo == "1" ? " Nome Fornecededor" : tipo == "2" ? " Nome Cliente" : " Nome Vendedor");
    LbConta->setText(tipo == "2" ? " Conta Depósito" : " Conta Saque");
    LbAtividade->setVisible(tipo == "2");
    MultiAtividade->setVisible(tipo == "2");
    PgBaixa->setCurrentIndex(0);
}

void TBaixaMultipla::MontaBaixaMultipla(const QString& tipo)
{
    prepararTipo(tipo);
    // Modality has to be set before show(), because Qt does not apply a change to a window already
    // visible.
    setWindowModality(Qt::ApplicationModal);
    show();
    // This stays the last statement: closing deletes the window, so no member may be touched after
    // the wait.
    DialogService::current().waitUntilClosed(*this);
}

// Checks the fields, builds the criteria and runs the settlement. Each refusal returns early with
// the window open and the typed values kept, so the user can correct and try again; only a run
// that settled something closes it.
void TBaixaMultipla::SigaMultiBaixaClick()
{
    const auto recusar = [](const QString& texto, QWidget* foco) {
        MostrarMensagem(texto, "Atenção", "OK", {.cor = Vermelho});
        foco->setFocus();
    };
    // Both ends of the due date range are mandatory. The start is checked first, and the first
    // field that fails stops the run.
    for (QLineEdit* e : {InicioMultiVencimento, FimMultiVencimento}) {
        if (!DataPreenchida(e)) {
            recusar(NomeUsuario + ", a Data do Vencimento não pode Ficar em Branco !!!", e);
            return;
        }
        if (!DataEditAceita(e->text(), "a data do Vencimento", e))
            return;
    }
    CriteriosBaixa c;
    c.tipo = tipo_;
    c.inicioVencimento = DataBaixaDigitada(InicioMultiVencimento);
    c.fimVencimento = DataBaixaDigitada(FimMultiVencimento);
    // The payment date is optional here. Left blank, c.pagamento stays an invalid QDate, and
    // RecusaBaixa decides whether that is acceptable.
    if (DataPreenchida(MultiPagamento)) {
        if (!DataEditAceita(MultiPagamento->text(), "a data do Pagamento", MultiPagamento))
            return;
        c.pagamento = DataBaixaDigitada(MultiPagamento);
    }
    c.empresa = MultiEmpresa->currentText().trimmed();
    c.formaPagamento = MultiFormaPagamento->currentText().trimmed();
    c.documento = MultiDocumento->text().trimmed();
    c.cliente = DbMultiCliente->text().trimmed();
    // The activity box is hidden for types other than "2", and its text is then left out, so a
    // filter the user cannot see never narrows the selection.
    c.atividade = MultiAtividade->isVisible() ? MultiAtividade->currentText().trimmed() : QString();
    c.conta = MultiConta->currentText().trimmed();
    c.tipoLancamento = MultiTipo->currentText().trimmed();
    c.forma = MultiForma->currentText().trimmed();
    c.conciliado = CkBaixaConciliada->isChecked();
    c.operador = NomeUsuario;
    // Today is read once, so the refusal and the choice of field to focus use the same day even if
    // midnight passes in between.
    const QDate hoje = QDate::currentDate();
    if (const QString recusa = RecusaBaixa(c, hoje); !recusa.isEmpty()) {
        // The cursor goes to the payment date when that lies in the future, otherwise to the first
        // due date. With today 10 March, a payment of 11 March focuses MultiPagamento; one of 10
        // March or none focuses InicioMultiVencimento.
        recusar(recusa, c.pagamento.isValid() && c.pagamento > hoje ? MultiPagamento : InicioMultiVencimento);
        return;
    }
    int baixados = 0;
    // The error message tells the user nothing was changed, so ExecutarBaixaMultipla must keep its
    // writes all or nothing when it throws.
    try {
        baixados = ExecutarBaixaMultipla(QvDbGlobal().Rede, c);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a baixa não foi gravada, nada foi alterado: " + erro.message(),
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    if (baixados == 0) {
        MostrarMensagem("Nenhum Lançamento atendeu aos seus Parametros " + NomeUsuario +
                            ", Tente outra vez !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    MostrarMensagem("Foram Baixados ( " + QString::number(baixados) + " ) Lançamentos, " + NomeUsuario +
                        " !!!",
                    "Sucesso", "OK", {.cor = Verde});
    // Closing also schedules the deletion of this object, so nothing may follow it here.
    close();
}

void TBaixaMultipla::SigaBaixaAutomaticaClick()
{
    if (EdArquivoBanco->text().trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + " necessário definir o arquivo para leitura !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        EdArquivoBanco->setFocus();
        return;
    }
    if (CbBancoConta->currentText().trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + " necessário definir a conta corrente da baixa automática !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        CbBancoConta->setFocus();
        return;
    }
    // The old report is cleared and the report tab brought forward before reading starts, so the
    // text shown belongs to this run alone.
    MeBaixaMultipla->clear();
    PgBaixa->setCurrentIndex(2);
    const QFileInfo arquivo(EdArquivoBanco->text().trimmed());
    TBoletoBancario boleto;
    const bool semTarifa = CkTarifa->isChecked();
    try {
        // The path is split into name and folder, with the slash put back because absolutePath()
        // leaves it off: "/banco/ret/a.txt" becomes "a.txt" and "/banco/ret/". With CkTarifa
        // ticked, the fee's plan and centre are passed empty, whatever the fields hold; the
        // interest pair is always passed as typed.
        boleto.LerRetornoBaixa(arquivo.fileName(), arquivo.absolutePath() + "/",
                               CkInterpretarArquivo->isChecked(), CkDataCredito->isChecked(), MeBaixaMultipla,
                               semTarifa ? QString() : EdTarifaPlano->text(),
                               semTarifa ? QString() : EdTarifaCentro->text(), EdJurosPlano->text(),
                               EdJurosCentro->text(), CbBancoConta->currentText());
    } catch (const SilentAbort&) {
        // Refused before anything was read (boletos of two accounts in the work table): the user
        // has seen why, and the run ends without another message.
    } catch (const std::exception& erro) {
        // The report so far stays on screen; each title settled before the failure stays settled.
        MeBaixaMultipla->appendPlainText(QString::fromUtf8(erro.what()));
        MostrarMensagem(NomeUsuario + ", a leitura do retorno parou: " + QString::fromUtf8(erro.what()),
                        "Atenção", "OK", {.cor = Vermelho});
    }
}

void TBaixaMultipla::ImLocalRetornoBancoClick()
{
    FileRequest pedido;
    pedido.title = "Arquivo de retorno do banco";
    pedido.folder = PastaPrograma() + "/banco";
    pedido.filter = "Documentos (*.dat *.doc *.txt *.*)";
    pedido.parent = this;
    const QStringList escolhido = DialogService::current().chooseFiles(pedido);
    // A cancelled dialog returns an empty list and keeps the path already in the field. Of several
    // files, only the first is used.
    if (!escolhido.isEmpty() && QFileInfo::exists(escolhido.first()))
        EdArquivoBanco->setText(escolhido.first());
}

bool TBaixaMultipla::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering the name drops the search list of the kind's names down under it: suppliers,
    // customers or salespeople; a name may still be typed.
    if (objeto == DbMultiCliente && evento->type() == QEvent::FocusIn) {
        // Type "5" searches vendedor by nome; the others search by fantasia, in fornec for type
        // "1" and in cliente otherwise.
        const bool vendedor = tipo_ == "5";
        const QString tabela = tipo_ == "1" ? "fornec" : vendedor ? "vendedor" : "cliente";
        try {
            AbrirComboF3(tabela, "rede", vendedor ? "nome" : "fantasia", {}, DbMultiCliente->width(), 0, 0,
                         DbMultiCliente->height() * 12, DbMultiCliente, false, {}, 0, MultiFormaPagamento, {},
                         {}, DbMultiCliente, true);
        } catch (const SilentAbort&) {
            // The list is open under the field and takes over from here.
        }
    }
    if (objeto == MultiTipo && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // While the drop-down is open, Enter must reach it to pick the entry, so the jump happens
        // only when it is closed. Returning true consumes the key, so the combo and keyPressEvent
        // do not handle it as well.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !MultiTipo->view()->isVisible()) {
            InicioMultiVencimento->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // The FocusIn case also ends here, so the name field still takes the focus normally after its
    // list opens.
    return QWidget::eventFilter(objeto, evento);
}

// Qt passes a child's Tab up to its window, and focusNextChild() in keyPressEvent arrives here
// too, so this one override covers both keys. Moving backwards keeps the normal order.
bool TBaixaMultipla::focusNextPrevChild(bool proximo)
{
    // The launch type closes the round of the fields: Enter or Tab there starts again at the first
    // due date, ready for the next settlement.
    if (proximo && focusWidget() == MultiTipo) {
        InicioMultiVencimento->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(proximo);
}

// Receives the keys the focused child did not consume. Esc closes only when the answer is "SIM";
// any other answer leaves the window as it was.
void TBaixaMultipla::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        if (MostrarMensagem(NomeUsuario + ", deseja sair da baixa multipla ?", "Responda-me", "?",
                            {.cor = Amarelo}) == "SIM")
            close();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Enter acts like Tab and goes through focusNextPrevChild, so it follows the same wrap
        // from the launch type to the first due date.
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(evento);
}
