/*
 * Drives the conversion and the cancellation of a saved document through two modal dialogs.
 * Executar stores the source's identity and signature in members, fills the option list and blocks
 * in ExecModal; the Siga handler then turns those members, the widgets and the shop's settings
 * into one request for the conversion rule. A success sets NumeroConvertido and the shared
 * NumeroMovimentoConvertido before accept() lets Executar return. Cancelling runs in a free
 * function instead: checks, release, dialog, then the rule, with the dialog only collecting the
 * choice.
 */
#include "documents/ui/movimento_converter.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "documents/ui/estoque_saida.h"
#include "documents/cancelamento_movimento.h"
#include "documents/conversao_consignacao.h"
#include "documents/conversao_movimento.h"
#include "documents/liberacao_movimento.h"
#include "documents/tipos_documento.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

TEstoqueMovimentoConverter::TEstoqueMovimentoConverter(QWidget* parent) : QDialog(parent)
{
    setObjectName("TEstoqueMovimentoConverter");
    setWindowTitle("Converter Movimento");
    // The number the last conversion wrote is told only by a conversion of this dialog.
    EstadoVariaveis().NumeroMovimentoConvertido.clear();
    auto* raiz = new QVBoxLayout(this);
    CbConverter = new QComboBox(this);
    CbConverter->setObjectName("CbConverter");
    CbCfop = new QComboBox(this);
    CbCfop->setObjectName("CbCfop");
    // The blank entry comes first and so starts as the current one: unless the user picks a CFOP,
    // the request carries an empty natureza.
    CbCfop->addItem(QString());
    for (const auto& linha : ConexaoRede()->query("select codigo from natureza order by codigo").rows)
        CbCfop->addItem(linha[0].value_or(QString()));
    raiz->addWidget(CbConverter);
    raiz->addWidget(CbCfop);
    // The boxes start hidden and unchecked; Executar shows the ones that fit the source, since the
    // type is not known yet here.
    const auto marca = [&](const char* nome, const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(nome);
        c->hide();
        raiz->addWidget(c);
        return c;
    };
    CkManterOrcamento = marca("CkManterOrcamento", "Manter Orçamento Original");
    CkManterPrePedido = marca("CkManterPrePedido", "Manter pré-pedido");
    CkManterPedidoFornecedor = marca("CkManterPedidoFornecedor", "Manter Pedido pra fornecedor");
    // The discount of a settled return; hidden, as the dialog always opens it at zero.
    EdComissao = new QLineEdit("0,00", this);
    EdComissao->setObjectName("EdComissao");
    EdComissao->hide();
    raiz->addWidget(EdComissao);
    MnAviso = new QPlainTextEdit(this);
    MnAviso->setObjectName("MnAviso");
    MnAviso->setReadOnly(true);
    MnAviso->setPlainText(
        "Na conversão parcial a opção de manter o documento de origem é ignorada: os itens "
        "atendidos por inteiro saem do documento de origem e os atendidos em parte ficam com o "
        "que falta atender.");
    raiz->addWidget(MnAviso);
    auto* botoes = new QHBoxLayout;
    BtSigaConverter = new QPushButton("&Siga", this);
    BtSigaConverter->setObjectName("BtSigaConverter");
    BtSaidaConverter = new QPushButton("Esc", this);
    BtSaidaConverter->setObjectName("BtSaidaConverter");
    botoes->addWidget(BtSigaConverter);
    botoes->addWidget(BtSaidaConverter);
    raiz->addLayout(botoes);
    connect(BtSigaConverter, &QPushButton::clicked, this, [this] { BtSigaConverterClick(); });
    connect(BtSaidaConverter, &QPushButton::clicked, this, &QDialog::reject);
}

// The click handler takes no arguments, so the source must be stored in the members before the
// dialog opens. The return value is Convertido, which a settled consigned sale leaves false
// although its new number has been recorded.
bool TEstoqueMovimentoConverter::Executar(const QString& recnoOrigem, const QString& tabelaOrigem,
                                          const QString& tipoOrigem, const QString& opcaoExtra)
{
    recnoOrigem_ = recnoOrigem;
    tabelaOrigem_ = tabelaOrigem;
    tipoOrigem_ = tipoOrigem;
    Convertido = false;
    CkManterPrePedido->setVisible(tipoOrigem == "Pré-Pedido");
    CkManterPedidoFornecedor->setVisible(tipoOrigem == "Pedido para Fornecedor");
    QStringList opcoes;
    // An extra option from the caller replaces the type's list entirely. Otherwise the list comes
    // from the source type and the TipoConversao setting, with the Adesão entry placed ahead of
    // it, which makes it the preselected one.
    if (!opcaoExtra.isEmpty()) {
        opcoes << opcaoExtra;
    } else {
        if (EstadoVariaveis().NomeModulo.contains("Zuzuverida") && tipoOrigem == "Orçamento")
            opcoes << "Orçamento -> Adesão";
        opcoes << OpcoesDoTipo(tipoOrigem, Settings().text("TipoConversao"));
    }
    CbConverter->clear();
    CbConverter->addItems(opcoes);
    // The test looks at the option texts rather than at the source type: "Orçamento -> Adesão"
    // contains "Orçamento -" and shows the box, and so does whatever option the caller forces.
    CkManterOrcamento->setVisible(!opcaoExtra.isEmpty() ||
                                  std::any_of(opcoes.begin(), opcoes.end(),
                                              [](const QString& o) { return o.contains("Orçamento -"); }));
    // Only the exact text "os" reads the os table; whatever else is passed reads venda, so the
    // table name in the statement is one of two literals.
    const auto cab =
        ConexaoRede()->query("select empresa,numero from " + QString(tabelaOrigem == "os" ? "os" : "venda") +
                             " where recno=" + ColocarAspas(recnoOrigem));
    if (!cab.rows.empty()) {
        empresaOrigem_ = cab.rows[0][0].value_or(QString());
        numeroOrigem_ = cab.rows[0][1].value_or(QString());
        setWindowTitle("Converter " + cab.rows[0][1].value_or(QString()) + " " + empresaOrigem_);
    }
    // Taken before the dialog opens and sent with the request, so it describes the source as it
    // stood when the user began choosing, not as it stands at the click.
    assinatura_ = AssinaturaOrigem(*ConexaoRede(), tabelaOrigem, recnoOrigem);
    // With no options the index is -1 and the current text is empty; otherwise the first option is
    // ready to run.
    CbConverter->setCurrentIndex(opcoes.isEmpty() ? -1 : 0);
    ExecModal(*this);
    return Convertido;
}

void TEstoqueMovimentoConverter::BtSigaConverterClick()
{
    // The option is found by its displayed text, so the texts put in the list must match the ones
    // OpcaoPorTexto knows. Without a match the dialog stays open for another choice.
    const OpcaoConversao* opcao = OpcaoPorTexto(CbConverter->currentText());
    if (!opcao) {
        MostrarMensagem(NomeUsuario + " escolha uma opção de conversão !!!", "Atenção", "ERRO");
        return;
    }
    // Consignment options have their own request and rule; the return keeps the general conversion
    // below from running on the same source.
    if (opcao->consignacao) {
        SigaConverterConsignacao(*opcao);
        return;
    }
    PedidoConversao p;
    p.opcao = opcao->texto;
    p.tabelaOrigem = tabelaOrigem_;
    p.recnoOrigem = recnoOrigem_;
    p.tipoOrigem = tipoOrigem_;
    p.natureza = CbCfop->currentText();
    p.assinatura = assinatura_;
    // Three boxes become one flag: the request says that the source stays, not which box asked for
    // it.
    p.manterOrigem = CkManterOrcamento->isChecked() || CkManterPrePedido->isChecked() ||
                     CkManterPedidoFornecedor->isChecked();
    p.estoqueNegativo = ConfigAtiva("EstoqueNegativo");
    p.operador = NomeUsuario;
    p.maquina = CodigoMaquina;
    // toInt() gives 0 when the setting is empty or not a whole number.
    p.diasReserva = Settings().text("DiasReservaCancelar").toInt();
    p.pedidoFornecedorAutomatico = ConfigAtiva("converterorcamentopedidofornecedor");
    p.compraAlteraFornecedor = ConfigAtiva("CompraAlteraEstoqueFornecedor");
    p.compraMudaValor = ConfigAtiva("compramudavalor");
    // Read for the source's company, unlike the other settings here, so empresaOrigem_ must have
    // been loaded by Executar.
    p.icmsRetido = ConfigAtiva("calcularicmsretido", empresaOrigem_);
    // Passed as a callback so that the release can be asked from inside the conversion, with the
    // text the rule supplies. It captures nothing from the dialog.
    p.liberarLimite = [](const QString& texto) {
        return PedirLiberacaoMovimento("Liberação de Limite de crédito", "caixaliberalimite", texto);
    };
    p.numeroNovo = NumeroConversao(*opcao, empresaOrigem_, numeroOrigem_, ConfigAtiva("NumeracaoSimilar"));
    const ResultadoConversao r = ConverterMovimento(*ConexaoRede(), p);
    // The warnings are shown whether or not the conversion went through, and before its outcome.
    for (const QString& aviso : r.avisos)
        MostrarMensagem(aviso, "Atenção", "OK");
    // A refusal leaves the dialog open and Convertido false, so the user can change the option and
    // try again. An empty message means there is nothing more to tell.
    if (!r.convertido) {
        if (!r.mensagem.isEmpty())
            MostrarMensagem(r.mensagem, r.titulo, r.tipo);
        return;
    }
    Convertido = true;
    NumeroConvertido = r.numeroNovo;
    EstadoVariaveis().NumeroMovimentoConvertido = r.numeroNovo;
    if (!r.mensagem.isEmpty())
        MostrarMensagem(r.mensagem, "Sucesso !!!", "OK", {.cor = Verde});
    accept();
}

// The consignment options settle the consignment: a consigned sale, or a return and what the
// customer kept of its consignment.
void TEstoqueMovimentoConverter::SigaConverterConsignacao(const OpcaoConversao& opcao)
{
    // The option's origin decides three things together: how the numbers are drawn, which rule
    // runs and what Convertido reports at the end.
    const bool devolucao = opcao.origem == "Devolução Venda Consignada";
    PedidoConsignacao p;
    p.tabelaOrigem = tabelaOrigem_;
    p.recnoOrigem = recnoOrigem_;
    p.tipoNovo = opcao.tipoNovo;
    p.natureza = CbCfop->currentText();
    p.desconto = TextoParaValor(EdComissao->text());
    p.assinatura = assinatura_;
    p.operador = NomeUsuario;
    p.maquina = CodigoMaquina;
    NumerosConsignacao(p, empresaOrigem_, devolucao);
    ResultadoConsignacao r;
    // If the rule throws, r is not assigned: it stays a fresh result with only mensagem filled,
    // and the text reaches the user through the error branch below.
    try {
        r = devolucao ? ConverterDevolucaoConsignada(*ConexaoRede(), p)
                      : ConverterConsignacaoVenda(*ConexaoRede(), p);
    } catch (const SqlError& e) {
        r.mensagem =
            NomeUsuario + ", a conversão não foi executada, nada dela foi gravado !!!" + CRLF + e.message();
    }
    if (!r.convertido) {
        MostrarMensagem(r.mensagem, "Atenção", "ERRO");
        return;
    }
    NumeroConvertido = r.numeroNovo;
    EstadoVariaveis().NumeroMovimentoConvertido = r.numeroNovo;
    // The movement form rebuilds its list after a return's settling, not after a consigned sale's.
    Convertido = devolucao;
    MostrarMensagem(r.mensagem, "Sucesso !!!", "OK", {.cor = Verde});
    accept();
}

TEstoqueMovimentoCancelamento::TEstoqueMovimentoCancelamento(QWidget* parent) : QDialog(parent)
{
    setObjectName("TEstoqueMovimentoCancelamento");
    setWindowTitle("Cancelar movimentação");
    auto* raiz = new QVBoxLayout(this);
    // Both radio buttons share the dialog as parent, so Qt makes them exclusive. Neither is
    // checked here.
    CkCancelaMantem = new QRadioButton("Cancelar e manter o movimento.", this);
    CkCancelaMantem->setObjectName("CkCancelaMantem");
    CkCancelaExclui = new QRadioButton("Cancelar excluindo o movimento.", this);
    CkCancelaExclui->setObjectName("CkCancelaExclui");
    raiz->addWidget(CkCancelaMantem);
    raiz->addWidget(CkCancelaExclui);
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("&Siga", this);
    BtSiga->setObjectName("BtAnimalSiga");
    BtSiga->setToolTip("Efetivar Cancelamento");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaisa");
    BtSaida->setToolTip("Sair");
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    raiz->addLayout(botoes);
    // The buttons only close the dialog with a result; ExecutarCancelamento does the cancelling
    // after ExecModal returns.
    connect(BtSiga, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    CkCancelaMantem->installEventFilter(this);
    CkCancelaExclui->installEventFilter(this);
}

// Returning true consumes the key. Passed on, Enter would reach QDialog, which clicks its default
// button, and a push button in a dialog is a candidate for that by default.
bool TEstoqueMovimentoCancelamento::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && (objeto == CkCancelaMantem || objeto == CkCancelaExclui)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The request is filled in two stages: the document's data before the checks, and excluir only
// after the user has chosen in the dialog.
void ExecutarCancelamento(const DocumentoCancelamento& d)
{
    PedidoCancelamento p;
    p.tipoNome = d.tipoNome;
    p.tipo = d.tipo;
    p.recno = d.recno;
    p.numero = d.numero;
    p.empresa = d.empresa;
    p.nf = d.nf;
    p.nfce = d.nfce;
    p.placa = d.placa;
    p.cliente = d.cliente;
    p.destinatario = d.destinatario;
    p.sqlPagamentos = d.sqlPagamentos;
    p.operador = NomeUsuario;
    // Set by RecusaCancelamento when keeping the document is not an option; it shapes the dialog
    // below.
    bool soExcluir = false;
    const QString recusa = RecusaCancelamento(p, soExcluir);
    // One refusal text can hold several reasons, one per line, each shown in its own message:
    // "a\n\nb" gives two. An empty text gives none.
    for (const QString& m : recusa.split('\n', Qt::SkipEmptyParts))
        MostrarMensagem(m, "Atenção", "ERRO");
    // Null when no type has this caption, hence the test before anular is read.
    const TipoDocumento* tipo = TipoPorCaption(d.tipoNome);
    // The release is asked also after a refusal, as the users know it; the dialog then stays shut.
    if (!PedirLiberacaoMovimento("Cancelamento de Movimento", tipo ? tipo->anular : QString(),
                                 "Cancelamento Número:" + d.numero + " Fornecedor/Cliente:" + d.cliente +
                                     " Nota Fiscal:" + d.nf) ||
        !recusa.isEmpty())
        return;
    TEstoqueMovimentoCancelamento janela;
    janela.setWindowTitle(d.nf.trimmed().isEmpty() ? " Cancelar Movimento Número [" + d.numero + "]"
                                                   : " Cancelar a Nota Fiscal Número [" + d.nf + "]");
    // When only deletion is possible, the other choice is hidden and deletion is already checked,
    // so Siga alone is enough.
    janela.CkCancelaMantem->setVisible(!soExcluir);
    janela.CkCancelaExclui->setChecked(soExcluir);
    if (ExecModal(janela) != QDialog::Accepted)
        return;
    // With neither choice marked this is false, the same as keeping the document.
    p.excluir = janela.CkCancelaExclui->isChecked();
    const ResultadoCancelamento r = CancelarMovimento(p);
    // A successful cancellation shows no message here; only a failure that brings a text does.
    if (!r.cancelado && !r.mensagem.isEmpty())
        MostrarMensagem(r.mensagem, "Atenção", "ERRO");
}
