/*
 * Runs the modal dialog that collects the destination of a stock transfer and hands it to the
 * transfer rule. The constructor builds the controls and reads the shop's pairs;
 * MostraTransferencia then stores the movement's keys, fills the company lists and adapts the
 * fields to an entry or another type. Choosing a destination company sets or frees the CFOP
 * through those pairs. TransfereSigaClick gathers the fields into one request, has it checked,
 * numbered and executed, and closes the dialog on success. The stored keys must be set before the
 * lists signal a change or the transfer runs.
 */
#include "documents/ui/movimento_transferencia.h"

#include "core/config/settings_files.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "documents/transferencia_movimento.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/screen_lists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TEstoqueMovimentoTransferencia::TEstoqueMovimentoTransferencia(QWidget* parent) : QDialog(parent)
{
    setObjectName("TEstoqueMovimentoTransferencia");
    setWindowTitle("Transferência de Produtos");
    // The pairs are read once for each dialog object; CbEmpresaTransfereChange consults this copy,
    // so pairs edited later are not seen by a dialog already built.
    pares_ = LerParesTransferencia();
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    // These helpers place captions in column 0 and inputs in column 1, so a caption and its input
    // must be given the same row. The object names matter beyond styling: a refused transfer finds
    // the control to focus by that name.
    const auto rotulo = [&](const char* nome, const char* texto, int linha) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(nome);
        campos->addWidget(l, linha, 0);
        return l;
    };
    // The labels of the two names open their lookups.
    const auto rotuloBusca = [&](const char* nome, const char* texto, const char* dica, int linha) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nome);
        b->setFlat(true);
        b->setToolTip(QString::fromUtf8(dica));
        campos->addWidget(b, linha, 0);
        return b;
    };
    const auto combo = [&](const char* nome, int linha) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        campos->addWidget(c, linha, 1);
        return c;
    };
    const auto edicao = [&](const char* nome, int linha) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        campos->addWidget(e, linha, 1);
        return e;
    };
    LbEmpresaOrigem = rotulo("LbEmpresaOrigem", "Empresa Destino Saída", 0);
    CbEmpresaTransfere = combo("CbEmpresaTransfere", 0);
    Captura1 = rotuloBusca("Captura1", "Cliente Destino Saída", "Ver tabela de cliente", 1);
    EdClienteSaida = edicao("EdClienteSaida", 1);
    LbCfop = rotulo("LbCfop", "CFOP", 2);
    CfopTransfere = combo("CfopTransfere", 2);
    CfopTransfere->setEditable(true);
    CarregarCombo(CfopTransfere, nullptr, "natureza", "codigo", {}, {}, true, true);
    // Blanks whatever the fill left in the edit line, so the CFOP sent is one typed, picked or
    // fixed by a pair.
    CfopTransfere->setCurrentText({});
    LbEmpresaEntrada = rotulo("LbEmpresaEntrada", "Empresa Destino Entrada", 3);
    CbEmpresaEntrada = combo("CbEmpresaEntrada", 3);
    LbFornecedorEntrada =
        rotuloBusca("LbFornecedorEntrada", "Fornecedor Destino Entrada", "Ver tabela de fornecedor", 4);
    EdFornecedorEntrada = edicao("EdFornecedorEntrada", 4);
    raiz->addLayout(campos);
    Etapa = new QProgressBar(this);
    Etapa->setObjectName("Etapa");
    Etapa->setRange(0, 6);
    raiz->addWidget(Etapa);
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("&Siga", this);
    BtSiga->setObjectName("BtSiga");
    BtSiga->setToolTip("Executar");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída");
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    raiz->addLayout(botoes);
    // Enter moves to the next field, never runs the transfer by itself.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // Only these five inputs pass through eventFilter, so a new input needs adding here to get the
    // yellow focus colour and the Enter step.
    for (QWidget* w : {static_cast<QWidget*>(CbEmpresaTransfere), static_cast<QWidget*>(CbEmpresaEntrada),
                       static_cast<QWidget*>(EdClienteSaida), static_cast<QWidget*>(EdFornecedorEntrada),
                       static_cast<QWidget*>(CfopTransfere)})
        w->installEventFilter(this);
    connect(BtSiga, &QPushButton::clicked, this, [this] { TransfereSigaClick(); });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the company list is ever filled, which is why MostraTransferencia blocks
    // this signal while it loads the list.
    connect(CbEmpresaTransfere, &QComboBox::currentTextChanged, this, [this] { CbEmpresaTransfereChange(); });
    connect(Captura1, &QPushButton::clicked, this,
            [this] { Pesquisar(EdClienteSaida, "cliente", "Tabela de Clientes"); });
    connect(EdClienteSaida, &QLineEdit::editingFinished, this,
            [this] { SaidaDbEdit(EdClienteSaida, "cliente"); });
    connect(EdFornecedorEntrada, &QLineEdit::editingFinished, this,
            [this] { SaidaDbEdit(EdFornecedorEntrada, "fornec"); });
    connect(LbFornecedorEntrada, &QPushButton::clicked, this,
            [this] { Pesquisar(EdFornecedorEntrada, "fornec", "Tabela de Fornecedor"); });
}

void TEstoqueMovimentoTransferencia::Pesquisar(QLineEdit* campo, const QString& tabela, const QString& titulo)
{
    try {
        const QString escolha = AbrirAjudaF3(tabela, "rede", "Fantasia", {}, {}, titulo, 250, 0, 0, 300, {},
                                             "Fantasia", {}, nullptr, {}, true, {}, {});
        // A blank answer, like a lookup ended by SilentAbort, leaves the field as it was. setText
        // does not emit editingFinished, so the choice itself does not trigger SaidaDbEdit.
        if (!escolha.trimmed().isEmpty())
            campo->setText(escolha.trimmed());
    } catch (const SilentAbort&) {
    }
}

bool TEstoqueMovimentoTransferencia::eventFilter(QObject* objeto, QEvent* evento)
{
    // The field being typed in is yellow; a CFOP the shop's pairs fixed is silver.
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        if (auto* w = qobject_cast<QWidget*>(objeto)) {
            // The style is replaced whole on each focus change, so leaving a disabled CFOP must
            // put the silver back; the other inputs return to no style.
            const bool fixo = w == CfopTransfere && !CfopTransfere->isEnabled();
            w->setStyleSheet(evento->type() == QEvent::FocusIn ? "background-color: yellow;"
                             : fixo                            ? "background-color: silver;"
                                                               : QString());
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Moving the focus makes a line edit emit editingFinished, so the name check still
            // runs on Enter. Returning true then keeps the key from the control itself.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// A name typed must exist in its registry; an empty one passes.
void TEstoqueMovimentoTransferencia::SaidaDbEdit(QLineEdit* campo, const QString& tabela)
{
    const QString texto = campo->text().trimmed();
    // The empty test comes first, so a blank field costs no query. The table name goes into the
    // statement as is and must be a fixed one, as with the callers' "cliente" and "fornec"; the
    // typed text is quoted.
    if (texto.isEmpty() ||
        !QvDbGlobal()
             .Rede
             .query("select recno from " + tabela + " where fantasia=" + ColocarAspas(texto) + " limit 1")
             .rows.empty())
        return;
    MostrarMensagem(NomeUsuario + ", Conteúdo Inexistente [" + texto + "] !!!", "Atenção", "OK");
    campo->setFocus();
}

void TEstoqueMovimentoTransferencia::MostraTransferencia(const QString& tipoNome, const QString& empresa,
                                                         const QString& recno)
{
    // Stored before the lists are touched: CbEmpresaTransfereChange reads empresa_ as soon as the
    // destination changes.
    tipoNome_ = tipoNome;
    empresa_ = empresa;
    recno_ = recno;
    const ResultSet cab =
        QvDbGlobal().Rede.query("select empresa,cliente from venda where recno=" + ColocarAspas(recno));
    // A header not found and a null column both end as an empty text, so the dialog still opens,
    // with nothing proposed.
    const QString empresaCabecalho = cab.rows.empty() ? QString() : cab.rows[0][0].value_or(QString());
    const QString cliente = cab.rows.empty() ? QString() : cab.rows[0][1].value_or(QString());
    // The movement's own company is never offered.
    TQvDb& db = QvDbGlobal();
    const QString semOrigem = " descricao<>" + ColocarAspas(empresa);
    {
        // Filling the list would otherwise run CbEmpresaTransfereChange and alter the CFOP.
        // CbEmpresaEntrada needs no blocker, as nothing is connected to it. The block ends here on
        // purpose for the changes below, which do signal.
        const QSignalBlocker bloqueio(CbEmpresaTransfere);
        for (QComboBox* c : {CbEmpresaTransfere, CbEmpresaEntrada})
            CarregarCombo(c, &ConexaoLocalOuRede(db.Tmp, db.Rede), TabelaEmpresasVisiveis(), "descricao",
                          semOrigem, {}, false, true);
    }
    const bool entrada = TransferenciaDeEntrada(tipoNome);
    if (entrada) {
        CbEmpresaTransfere->clear();
        // For an entry the destination is the header's company and cannot be changed. Adding this
        // single item signals a change, so its pair, if there is one, sets the CFOP.
        CbEmpresaTransfere->addItem(empresaCabecalho);
        CbEmpresaTransfere->setEnabled(false);
        EdFornecedorEntrada->setText(cliente);
    } else {
        LbEmpresaOrigem->setText("Empresa destino");
        Captura1->setText("Cliente destino");
        CbEmpresaTransfere->setEnabled(true);
        // No company is preselected: the destination stays empty until the user picks one.
        CbEmpresaTransfere->setCurrentIndex(-1);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(CbEmpresaEntrada), static_cast<QWidget*>(LbEmpresaEntrada),
          static_cast<QWidget*>(EdFornecedorEntrada), static_cast<QWidget*>(LbFornecedorEntrada)})
        w->setVisible(entrada);
    CbEmpresaEntrada->setCurrentIndex(-1);
    EdClienteSaida->setText(cliente);
    ExecModal(*this);
}

// The shop's transfer pairs give the CFOP of a destination; without one it is typed.
void TEstoqueMovimentoTransferencia::CbEmpresaTransfereChange()
{
    // Each change of destination overwrites the CFOP, even one typed by hand, and blanks it when
    // the new company has no pair.
    const QString natureza = NaturezaTransferencia(pares_, empresa_, CbEmpresaTransfere->currentText());
    CfopTransfere->setCurrentText(natureza);
    CfopTransfere->setEnabled(natureza.isEmpty());
    CfopTransfere->setStyleSheet(natureza.isEmpty() ? QString() : QString("background-color: silver;"));
}

void TEstoqueMovimentoTransferencia::TransfereSigaClick()
{
    PedidoTransferencia p;
    p.tipoNome = tipoNome_;
    p.recno = recno_;
    p.empresaDestino = CbEmpresaTransfere->currentText().trimmed();
    // isVisibleTo asks whether the list was hidden within the dialog, not whether it is on screen,
    // so a list hidden for other types yields an empty receiving company.
    p.empresaEntrada =
        CbEmpresaEntrada->isVisibleTo(this) ? CbEmpresaEntrada->currentText().trimmed() : QString();
    p.cliente = EdClienteSaida->text().trimmed();
    p.fornecedor = EdFornecedorEntrada->text().trimmed();
    p.natureza = CfopTransfere->currentText().trimmed();
    p.operador = NomeUsuario;
    p.maquina = CodigoMaquina;
    // Shared by the refusal before the run and the failure after it. The dialog stays open for a
    // correction unless the result asks to close it.
    const auto recusar = [this](const ResultadoTransferenciaMovimento& r) {
        MostrarMensagem(r.mensagem, r.titulo, r.tipo, {.cor = Vermelho});
        if (auto* w = findChild<QWidget*>(r.foco))
            w->setFocus();
        if (r.fechar)
            reject();
    };
    // An empty message means the request is accepted. The check precedes the numbering and the
    // transfer, so a refused request reaches neither.
    if (const ResultadoTransferenciaMovimento r = RecusaTransferencia(p); !r.mensagem.isEmpty()) {
        recusar(r);
        return;
    }
    // Disabled while the transfer runs, so it cannot be started twice, and enabled again before
    // the result is handled so that a failed one can be retried.
    BtSiga->setEnabled(false);
    Etapa->setValue(1);
    NumerosTransferencia(p, empresa_);
    ResultadoTransferenciaMovimento r;
    try {
        r = TransferirMovimento(p);
    } catch (const SqlError& e) {
        // A database error becomes an ordinary failed result. This relies on a new result having
        // transferido false, which sends the message through recusar below.
        r.mensagem = NomeUsuario + ", a transferência não foi executada, nada dela foi gravado !!!" + CRLF +
                     e.message();
    }
    BtSiga->setEnabled(true);
    Etapa->setValue(0);
    if (!r.transferido) {
        recusar(r);
        return;
    }
    MostrarMensagem(r.mensagem, "Sucesso !!!", "OK", {.cor = Verde});
    accept();
}
