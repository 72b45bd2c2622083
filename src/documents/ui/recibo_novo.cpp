/*
 * Runs the receipt dialog, from the entries marked on this machine to the printed page.
 * MontaRecibo must come first: it loads `recibo_` and fills the fields, and the dialog is shown
 * only if it succeeds. From then on the amount fields are what counts, and RecalcularClick copies
 * them into `recibo_` before the total, the body, the settlement or the report uses them. Preview
 * and print share one path that settles, outputs, clears the marks and closes.
 */
#include "documents/ui/recibo_novo.h"

#include "documents/ui/recibo_impresso.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/report/report_dialogs.h"
#include "platform/report/report_output.h"
#include "platform/ui/dialog_service.h"
#include "widgets/tools/calculadora.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Reads the record numbers from the marks table whose name ends in this machine's code, which
// keeps the marks of other stations apart. Null marks are skipped, and with no marks the list is
// empty.
QStringList Marcados()
{
    QStringList recnos;
    const ResultSet r = QvDbGlobal().Tmp.query("select marca from marca" + CodigoMaquina);
    for (const auto& linha : r.rows)
        if (linha[0])
            recnos << *linha[0];
    return recnos;
}

} // namespace

// Builds the widgets and connects them, but loads no data. The fields stay blank until MontaRecibo
// runs.
TReciboNovo::TReciboNovo(QWidget* parent) : QDialog(parent)
{
    setObjectName("TReciboNovo");
    setWindowTitle("Emitir Recibo");
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // An amount carries the currency's symbol beside it; a rate, the number, not.
    int moedas = 0;
    // Creates a named line edit, adds its row to the form and returns it. The order of the calls
    // below is therefore the order on the screen.
    auto campo = [&](const char* nome, const QString& rotulo, bool dinheiro = true) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        if (!dinheiro) {
            f->addRow(rotulo, e);
            return e;
        }
        auto* linha = new QHBoxLayout;
        auto* moeda = new QLabel(SimboloMoeda, this);
        // The labels are numbered in order of creation, from LbMoeda1 beside the principal to
        // LbMoeda7 beside the total; a new amount placed between them shifts the later names.
        moeda->setObjectName("LbMoeda" + QString::number(++moedas));
        linha->addWidget(moeda);
        linha->addWidget(e, 1);
        f->addRow(rotulo, linha);
        return e;
    };
    RcPrincipal = campo("RcPrincipal", "Principal");
    EdMulta = campo("EdMulta", "% Multa", false);
    RcMulta = campo("RcMulta", "Multa");
    EdJuros = campo("EdJuros", "% Juros", false);
    RcJuros = campo("RcJuros", "Juros");
    RcTaxas = campo("RcTaxas", "Tx de Serviços");
    RcOutros = campo("RcOutros", "Outros");
    RcProtesto = campo("RcProtesto", "Protesto / Custas");
    RcTotal = campo("RcTotal", "Total Geral");
    RcCheque = campo("RcCheque", "Ocorrendo devolução do cheque ", false);
    // Principal and total are never typed: the first comes from the loaded entries, the second
    // from RecalcularClick.
    RcPrincipal->setReadOnly(true);
    RcTotal->setReadOnly(true);
    auto* rc2 = new QLabel("Faça a presente quitação Totalmente nula.", this);
    rc2->setObjectName("Rc2");
    f->addRow(rc2);
    RcNumero = campo("RcNumero", "Documento", false);
    RcNotaFiscal = campo("RcNotaFiscal", "Nota Fiscal", false);
    RcValor = campo("RcValor", " Valor Base ", false);
    RcData = campo("RcData", "Data", false);
    RcRodape = new QTextEdit(this);
    RcRodape->setObjectName("RcRodape");
    RcRodape->setMaximumHeight(48);
    for (QLineEdit* e : {RcNumero, RcNotaFiscal, RcValor, RcData})
        e->setReadOnly(true);
    RcRodape->setReadOnly(true);
    f->addRow("Rodapé", RcRodape);
    raiz->addLayout(f);
    Foto = new QLabel(this);
    Foto->setObjectName("Foto");
    Foto->setFixedHeight(64);
    Foto->setAlignment(Qt::AlignCenter);
    // Index 0 puts the logo above the form, although the form was added to the layout first.
    raiz->insertWidget(0, Foto);
    RcCorpo = new QTextEdit(this);
    RcCorpo->setObjectName("RcCorpo");
    raiz->addWidget(RcCorpo);
    CkBaixaAutomatica = new QCheckBox("Dar Baixa Automaticamente", this);
    CkBaixaAutomatica->setObjectName("CkBaixaAutomatica");
    CkDadosCliente = new QCheckBox("Colocar no Recibo dados Completos do Cliente", this);
    CkDadosCliente->setObjectName("CkDadosCliente");
    raiz->addWidget(CkBaixaAutomatica);
    raiz->addWidget(CkDadosCliente);
    // Ticking the box rebuilds the body at once, with or without the client's full data.
    connect(CkDadosCliente, &QCheckBox::toggled, this, &TReciboNovo::RecalcularClick);
    auto* botoes = new QHBoxLayout;
    BtPreview = new QPushButton("&Preview", this);
    BtImprimir = new QPushButton("&Imprimir", this);
    auto* recalcular = new QPushButton("&Recalcular", this);
    BtTotal = new QPushButton("&Total", this);
    BtTotal->setObjectName("BtTotal");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    for (QPushButton* b : {BtPreview, BtImprimir, recalcular, BtTotal, BtSaida})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(BtPreview, &QPushButton::clicked, this, [this] { BtReciboPreviewClick(false); });
    connect(BtImprimir, &QPushButton::clicked, this, [this] { BtReciboPreviewClick(true); });
    connect(recalcular, &QPushButton::clicked, this, &TReciboNovo::RecalcularClick);
    connect(BtTotal, &QPushButton::clicked, this, [] { AbrirCalculadora("N"); });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    // editingFinished comes from the user's editing and not from setText, so the code can fill
    // these fields without starting a recalculation each time.
    for (QLineEdit* e : {RcMulta, RcJuros, RcTaxas, RcOutros, RcProtesto})
        connect(e, &QLineEdit::editingFinished, this, &TReciboNovo::RecalcularClick);
    // The rates typed are the ones the automatic settlement charges too.
    connect(EdMulta, &QLineEdit::editingFinished, this, [this] {
        // A locked field can still emit this signal, for example on Enter; returning here keeps
        // the loaded fine as it is.
        if (EdMulta->isReadOnly())
            return;
        recibo_.pctMulta = TextoParaValor(EdMulta->text());
        // A rate of 2 on a principal of 500,00 gives a fine of 10,00.
        recibo_.multa = recibo_.pctMulta * recibo_.principal / 100;
        // The amount has to be in its field before RecalcularClick, which reads the fine back from
        // there and would otherwise restore the old one.
        RcMulta->setText(MoedaRecibo(recibo_.multa));
        RecalcularClick();
    });
    connect(EdJuros, &QLineEdit::editingFinished, this, [this] {
        if (EdJuros->isReadOnly())
            return;
        recibo_.pctJuros = TextoParaValor(EdJuros->text());
        // Interest is worked out by the receipt itself from the rate, not as a plain percentage of
        // the principal like the fine.
        recibo_.juros = recibo_.jurosPelaTaxa(recibo_.pctJuros);
        RcJuros->setText(MoedaRecibo(recibo_.juros));
        RecalcularClick();
    });
}

// Loads the marked entries into `recibo_` and shows them. Returns false, after a message, when the
// receipt cannot be built, and the caller must then not open the dialog.
bool TReciboNovo::MontaRecibo(const QString& nome, const QString& tipo)
{
    CkBaixaAutomatica->setChecked(false);
    const QString erro =
        ::MontaRecibo(QvDbGlobal().Rede, nome, tipo, Marcados(), DataHoje(), Settings().number("MultaAtraso"),
                      Settings().number("JurosMora"), recibo_);
    if (!erro.isEmpty()) {
        MostrarMensagem(NomeUsuario + erro, "Atenção", "OK");
        return false;
    }
    CompletarRecibo(QvDbGlobal().Rede, recibo_);
    // The box was unticked at the top, so hiding it means a supplier's or employee's receipt goes
    // to BaixarRecibo with automatic settlement off.
    if (recibo_.fornecedor) {
        CkBaixaAutomatica->hide();
        CkDadosCliente->hide();
        setWindowTitle("Emitir Recibo Para Fornecedor / Funcionário");
    } else {
        setWindowTitle("Emitir Recibo Para Cliente");
    }
    // Without this right the box stays visible but disabled, and so remains unticked.
    CkBaixaAutomatica->setEnabled(TemDireito("recibobaixafinanceiro", false));
    EdMulta->setText(MoedaRecibo(recibo_.pctMulta));
    EdJuros->setText(MoedaRecibo(recibo_.pctJuros));
    RcMulta->setText(MoedaRecibo(recibo_.multa));
    RcJuros->setText(MoedaRecibo(recibo_.juros));
    // These charges start at zero, and the RecalcularClick at the end carries the zeros into
    // `recibo_`.
    for (QLineEdit* e : {RcTaxas, RcOutros, RcProtesto})
        e->setText("0,00");
    // Locked fields are only shown, on grey.
    const QString cinza = QStringLiteral("background-color: #C0C0C0;");
    for (QLineEdit* e : {EdMulta, EdJuros, RcTaxas, RcMulta, RcJuros, RcOutros, RcProtesto}) {
        e->setReadOnly(recibo_.travado);
        e->setStyleSheet(recibo_.travado ? cinza : QString());
    }
    RcPrincipal->setStyleSheet(cinza);
    RcPrincipal->setText(MoedaRecibo(recibo_.principal));
    // With several entries marked, the cheque, document and invoice shown are those of the last
    // one. Of the three only the cheque can be edited.
    if (!recibo_.lancamentos.empty()) {
        RcCheque->setText(recibo_.lancamentos.back().numeroDocumento);
        RcNumero->setText(recibo_.lancamentos.back().documento);
        RcNotaFiscal->setText(recibo_.lancamentos.back().nf);
    }
    // The company's logo (the shop's when the company has none), as the receipt prints it.
    QPixmap logo;
    if (!recibo_.logo.isEmpty() && logo.loadFromData(recibo_.logo))
        Foto->setPixmap(
            logo.scaled(Foto->width(), Foto->height(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        Foto->clear();
    RcValor->setText(SimboloMoeda + " " + MoedaRecibo(recibo_.principal));
    RcData->setText(Settings().text("CidadeEmpresa") + ", " + DataPorExtenso(CodificarData(DataHoje())));
    RcRodape->setPlainText(Settings().text("EnderecoEmpresa2") + "\n" + Settings().text("EnderecoEmpresa1"));
    // Must come after the fields are filled, since it overwrites the amounts in `recibo_` with
    // what they show; it also produces the first total and body.
    RecalcularClick();
    return true;
}

// Copies the five charges from the screen into `recibo_`, then refreshes the total and the body
// from it. The principal is not read back, so it stays as loaded.
void TReciboNovo::RecalcularClick()
{
    recibo_.multa = TextoParaValor(RcMulta->text());
    recibo_.juros = TextoParaValor(RcJuros->text());
    recibo_.taxas = TextoParaValor(RcTaxas->text());
    recibo_.outros = TextoParaValor(RcOutros->text());
    recibo_.protesto = TextoParaValor(RcProtesto->text());
    RcTotal->setText(MoedaRecibo(recibo_.total()));
    RcCorpo->setPlainText(recibo_.corpoCompleto(CkDadosCliente->isChecked()));
}

// Serves both buttons, which differ only in where the prepared report goes.
void TReciboNovo::BtReciboPreviewClick(bool imprimir)
{
    // Brings `recibo_` up to date with the fields before the settlement and the report use it.
    RecalcularClick();
    // Settlement comes before any output, so no paper is produced for entries another station has
    // already settled or deleted. On failure the dialog stays open and the marks are kept.
    if (!BaixarRecibo(QvDbGlobal().Rede, recibo_, CkBaixaAutomatica->isChecked(), RcCheque->text(),
                      NomeUsuario)) {
        MostrarMensagem(NomeUsuario +
                            ", um dos lançamentos do recibo foi baixado ou excluído em outra estação; "
                            "nenhum foi baixado. Verifique !!!",
                        "Atenção", "ERRO");
        return;
    }
    const report::PreparedReport pronto =
        PrepararRecibo(recibo_, RcCheque->text(),
                       Settings().text("CidadeEmpresa") + ", " + DataPorExtenso(CodificarData(DataHoje())),
                       Settings().text("EnderecoEmpresa2") + "\n" + Settings().text("EnderecoEmpresa1"),
                       recibo_.corpoImpresso(RcCorpo->toPlainText(), CkDadosCliente->isChecked()));
    if (imprimir) {
        // A default QPrinter stands for the system's default printer.
        QPrinter impressora;
        report::PrintReport(pronto, impressora);
    } else {
        // Titled with the shop's name, as the promissory notes are.
        report::PreviewRequest pedido;
        pedido.caption = Settings().text("Empresa");
        report::InstalledReportDialogs().preview(pronto, pedido);
    }
    // Reached only after the settlement went through and the output was requested. It empties the
    // table Marcados reads, so these entries do not turn up in this machine's next receipt.
    QvDbGlobal().Tmp.execute("delete from marca" + CodigoMaquina);
    accept();
}

// Registers the receipt under the name "Recibo", so other screens can ask for it without depending
// on this class. It has to run before the first such request.
void RegistrarRecibo()
{
    RegistrarAbridorDocumento(QStringLiteral("Recibo"), [](const PedidoDocumento& p) {
        // The dialog lives on the stack for one request: the request's client and record become
        // MontaRecibo's `nome` and `tipo`, and the dialog is destroyed once the modal run ends or
        // the load fails.
        TReciboNovo recibo(p.formulario);
        if (recibo.MontaRecibo(p.cliente, p.registro))
            ExecModal(recibo);
    });
}
