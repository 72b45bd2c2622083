#include "payment/ui/tela_pagamento.h"

#include "payment/lancamento_venda.h"
#include "payment/orcamento_caixa.h"
#include "payment/servico_farmacia.h"
#include "payment/ui/farmacia_popular.h"
#include "payment/ui/troco_dialogo.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/troca_mercadoria.h"
#include "checkout/venda_caixa.h"
#include "core/business/credito_cliente.h"
#include "core/business/fidelidade.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/files/ajuda.h"
#include "core/services/mensagem.h"
#include "core/session/estado_empresa.h"
#include "core/session/globais.h"
#include "core/session/liberacao.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "documents/ui/pagamento_venda.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "receipts/ui/caixa_impressao.h"
#include "registries/ui/abrir_cadastro.h"
#include "tef/ui/pagamento_tef.h"

#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/tools/calculadora.h"
#include <memory>

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
const QColor CorSolidaPagamento{0, 0, 128};

bool LiberarPagamento(const QString& titulo, const QString& chave, const QString& texto, bool motivo)
{
    return PedirLiberacao(titulo, chave, texto, motivo, CorSolidaPagamento, 0, {});
}
} // namespace

TCxPagamento::TCxPagamento(QWidget* parent) : QDialog(parent), caixa_(TCaixaDb::atual())
{
    setObjectName("CxPagamento");
    setWindowTitle("Pagamento");
    EstadoVariaveis().ResultadoPagamento = "0";
    cfg_ = LerConfiguracaoPagamento();
    auto* g = new QGridLayout(this);
    auto edit = [this](const QString& nome, const QString& texto = {}) {
        auto* e = new QLineEdit(texto, this);
        e->setObjectName(nome);
        return e;
    };
    ValorTotal = new QLabel(this);
    ValorTotal->setObjectName("ValorTotal");
    g->addWidget(ValorTotal, 0, 0, 1, 4);
    LbTroco = new QLabel("Troco " + SimboloMoeda + " 0,00", this);
    LbTroco->setObjectName("LbTroco");
    g->addWidget(LbTroco, 0, 4, 1, 2);
    auto* lbDesconto = new QLabel("  Desconto em " + SimboloMoeda, this);
    lbDesconto->setObjectName("LbPagamentoDesconto");
    g->addWidget(lbDesconto, 1, 0);
    DbDesconto = edit("DbDesconto", "0,00");
    DescontoPercentual = edit("DescontoPercentual", "0,00");
    DescontoConcedido = edit("DescontoConcedido", "0,00");
    DescontoConcedido->setReadOnly(true);
    // Each field under the caption the shop knows it by.
    auto rotulo = [this, g](const QString& nome, const QString& texto, int linha, int coluna) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        g->addWidget(l, linha, coluna);
        return l;
    };
    g->addWidget(DbDesconto, 1, 1);
    QLabel* lbPercentual = rotulo("LbPagamentoDescontoPercentual", "  Desconto %", 1, 2);
    g->addWidget(DescontoPercentual, 1, 3);
    rotulo("LbDesconto", " % Desc", 1, 4);
    g->addWidget(DescontoConcedido, 1, 5);
    rotulo("LbValor", "Valor " + SimboloMoeda, 2, 1);
    rotulo("LbContagem", "Data Inicial", 2, 2);
    rotulo("LbParcelas", "Parcelas", 2, 3);
    const bool descontoVisivel = ConfigLocalAtiva("caixadescontototalvisivel");
    lbDesconto->setVisible(descontoVisivel);
    lbPercentual->setVisible(descontoVisivel);
    DbDesconto->setVisible(descontoVisivel);
    DescontoPercentual->setVisible(descontoVisivel);
    connect(DbDesconto, &QLineEdit::editingFinished, this, [this] { DescontoSaida(); });
    connect(DescontoPercentual, &QLineEdit::editingFinished, this, [this] { DescontoPercentualSaida(); });
    rotulo("Forma1", "Dinheiro", 3, 0);
    for (int k = 0; k < 4; ++k) {
        Valor[size_t(k)] = edit("Valor" + QString::number(k + 1), "0,00");
        g->addWidget(Valor[size_t(k)], 3 + k, 1);
        connect(Valor[size_t(k)], &QLineEdit::editingFinished, this, [this, k] { PagamentoCorSaida(k + 1); });
        connect(Valor[size_t(k)], &QLineEdit::textChanged, this, [this] { mostrarTroco(); });
        if (k == 0)
            continue;
        const size_t i = size_t(k - 1);
        Forma[i] = new QComboBox(this);
        Forma[i]->setObjectName("Forma" + QString::number(k + 1));
        Forma[i]->installEventFilter(this);
        g->addWidget(Forma[i], 3 + k, 0);
        Contagem[i] = edit("Contagem" + QString::number(k + 1), DataServidor.toString("dd/MM/yyyy"));
        Parcelas[i] = edit("Parcelas" + QString::number(k + 1), "1");
        g->addWidget(Contagem[i], 3 + k, 2);
        g->addWidget(Parcelas[i], 3 + k, 3);
        BtnPagAutorizaCartao[i] = new QPushButton("AUT", this);
        BtnPagAutorizaCartao[i]->setObjectName("BtnPagAutorizaCartao0" + QString::number(k + 1));
        BtnPagAutorizaCartao[i]->hide();
        g->addWidget(BtnPagAutorizaCartao[i], 3 + k, 4);
        connect(BtnPagAutorizaCartao[i], &QPushButton::clicked, this, [this, i] {
            InputRequest r;
            r.title = "Autorização do cartão";
            r.label = "AUT/NSU:";
            r.text = BtnPagAutorizaCartao[i]->toolTip();
            r.parent = this;
            if (const auto resposta = DialogService::current().input(r))
                BtnPagAutorizaCartao[i]->setToolTip(resposta->trimmed());
        });
        connect(Forma[i], &QComboBox::currentTextChanged, this, [this, k] { FormaChange(k + 1); });
    }
    // The day list of row 2: each day box under its caption, the caption the refusal names.
    auto* dias = new QHBoxLayout;
    for (int i = 0; i < 10; ++i) {
        const QString numero = QString::number(i + 1);
        auto* coluna = new QVBoxLayout;
        LbP[size_t(i)] = new QLabel("P" + numero, this);
        LbP[size_t(i)]->setObjectName("LbP" + numero);
        LbP[size_t(i)]->hide();
        P[size_t(i)] = edit("P" + numero);
        P[size_t(i)]->setToolTip("Dias após hoje da parcela " + numero);
        P[size_t(i)]->hide();
        LbP[size_t(i)]->setBuddy(P[size_t(i)]);
        coluna->addWidget(LbP[size_t(i)]);
        coluna->addWidget(P[size_t(i)]);
        dias->addLayout(coluna);
    }
    g->addLayout(dias, 7, 0, 1, 5);
    Banco = edit("Banco");
    Agencia = edit("Agencia");
    Doc = edit("Doc");
    NumeroCartao = edit("NumeroCartao");
    rotulo("LbBanco", "No.Banco", 8, 0);
    rotulo("LbAgencia", "Agência", 8, 1);
    rotulo("LbDoc", "N. 1o. Cheque", 8, 2);
    rotulo("LbNumeroCartao", "N. Cartão", 8, 3);
    g->addWidget(Banco, 9, 0);
    g->addWidget(Agencia, 9, 1);
    g->addWidget(Doc, 9, 2);
    g->addWidget(NumeroCartao, 9, 3);
    ObservaBalcao = edit("ObservaBalcao");
    ObservacaoCupom = edit("ObservacaoCupom");
    LbObservacao = new QLabel("Observação:", this);
    LbObservacao->setObjectName("LbObservacao");
    rotulo("PnPag1", "Observação Balcão:", 10, 0);
    g->addWidget(ObservaBalcao, 10, 1);
    g->addWidget(LbObservacao, 10, 2);
    g->addWidget(ObservacaoCupom, 10, 3, 1, 3);
    CkPagamentoDetalhado = new QCheckBox("Pa&gamento Detalhado", this);
    CkPagamentoDetalhado->setObjectName("CkPagamentoDetalhado");
    // Enter moves on from the box as from any field of the screen.
    CkPagamentoDetalhado->installEventFilter(this);
    g->addWidget(CkPagamentoDetalhado, 11, 0);
    PnFormaBalcao = new QLabel("Forma de Pagamento Vinda do Balcão", this);
    PnFormaBalcao->setObjectName("PnFormaBalcao");
    g->addWidget(PnFormaBalcao, 12, 0, 1, 6);
    PnMemoBalcao = new QPlainTextEdit(this);
    PnMemoBalcao->setObjectName("PnMemoBalcao");
    // The notes take the screen's keys too: "." is the decimal comma there as well.
    PnMemoBalcao->installEventFilter(this);
    g->addWidget(PnMemoBalcao, 13, 0, 1, 6);
    auto botao = [this, g](const QString& nome, const QString& texto, int coluna, auto acao) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        g->addWidget(b, 14, coluna);
        connect(b, &QPushButton::clicked, this, acao);
        return b;
    };
    // Alt+P is the screen's own key (it asks whether the button is enabled), not the caption's.
    BtPrevia = botao("BtPrevia", "&Previa", 0, [this] { SigaPreviaCaixaClick(); });
    BtPrevia->setShortcut(QKeySequence());
    BtLimpa = botao("BtLimpa", "&Limpa Desconto", 1, [this] { BtLimpaClick(); });
    BtEmitirOrcamento =
        botao("BtEmitirOrcamento", "F3 - Emitir Orçamento", 2, [this] { BtEmitirOrcamentoClick(); });
    ExecutarPagamentoNormal = botao("ExecutarPagamentoNormal", "F2 - Efetivar Pagamento", 3,
                                    [this] { ExecutarPagamentoNormalClick(); });
    // Enter on the confirm button moves on as from a field (F2 confirms); Esc leaves.
    ExecutarPagamentoNormal->installEventFilter(this);
    BtSaida = botao("BtSaida", "Esc", 4, [this] { SaidaFormaClick(); });
    BtCalculadora = botao("BtCalculadora", "F6 Cálculo", 5, [] { AbrirCalculadora("M"); });
    BtCalculadora->setEnabled(ConfigLocalAtiva("CalculadoraVisivel"));
    ImForma = new QPushButton("Formas", this);
    ImForma->setObjectName("ImForma");
    ImForma->setAutoDefault(false);
    ImForma->setToolTip("Click aqui para Editar a Tabela de Forma de Pagamento");
    g->addWidget(ImForma, 3, 5);
    connect(ImForma, &QPushButton::clicked, this, [this] { ImFormaClick(); });
    PnFidelidade = new QLabel(this);
    PnFidelidade->setObjectName("PnFidelidade");
    g->addWidget(PnFidelidade, 15, 0, 1, 6);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(this);
    montarFormas();
    const QString mostrado = caixa_ ? caixa_->venda.numeroCapturado : QString();
    BtEmitirOrcamento->setVisible(ConfigLocalAtiva("caixaemitirorcamento") &&
                                  !(caixa_ && caixa_->venda.origemCapturada == "os") &&
                                  !mostrado.startsWith("OP"));
    itensComDesconto_ = ValorCaixa("select ifnull(sum(vldesconto),0) from " + TabelaItensCaixa() +
                                       " where imprimiu<>'E' and tipo<>'D' and vldesconto>0",
                                   ConexaoCaixaLocal())
                            .toDouble() > 0;
}

void TCxPagamento::montarFormas()
{
    QStringList formas{QString()};
    Dataset lista(ConexaoCaixaRede());
    lista.setSql(
        QString("select descricao from formapag where ") +
        (ConfigAtiva("cxexibirformasdinheiro") ? "" : "descricao<>'DINHEIRO' and ") +
        "descricao<>'TROCA' and descricao not like 'SANGRIA%' and (empresa=" + ColocarAspas(EmpresaPadrao) +
        " or empresa is null or empresa='') and ifnull(usarvenda,'')<>'N' and ifnull(ativo,'')<>'N' group by "
        "descricao");
    lista.open();
    for (lista.first(); !lista.eof(); lista.next())
        formas << lista.fieldByName("descricao").asString();
    for (QComboBox* f : Forma) {
        const QString atual = f->currentText();
        const QSignalBlocker bloqueio(f);
        f->clear();
        f->addItems(formas);
        f->setCurrentIndex(std::max(0, int(f->findText(atual))));
    }
}

void TCxPagamento::ImFormaClick()
{
    showMinimized();
    AbrirCadastroTabela("formapag", "M", "formapagamentover", nullptr);
    showNormal();
    montarFormas();
    Valor[0]->setFocus();
}

bool TCxPagamento::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    if (campo && evento->type() == QEvent::FocusIn) {
        ExecutarPagamentoNormal->setEnabled(true);
        campo->setStyleSheet(campo->isReadOnly() ? "background:silver;" : "background:rgb(255,255,128);");
        // A field entered by any way (the opening's focus, a refusal's, a click) is typed over.
        if (static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
            campo->selectAll();
        return false;
    }
    if (campo && evento->type() == QEvent::FocusOut) {
        campo->setStyleSheet(campo->isReadOnly() ? "background:silver;" : QString());
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->text() == ".") {
        if (campo)
            campo->insert(",");
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(objeto))
            memo->insertPlainText(",");
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        if (objeto == DescontoPercentual)
            DescontoPercentual->setText("0,00");
        else
            SaidaFormaClick();
        return true;
    }
    if (tecla->key() == Qt::Key_Delete) {
        if (auto* f = qobject_cast<QComboBox*>(objeto)) {
            f->setCurrentIndex(0);
            return true;
        }
        return false;
    }
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    const bool valor =
        campo && (campo == DbDesconto || std::find(Valor.begin(), Valor.end(), campo) != Valor.end());
    if (valor && TextoParaValor(campo->text()) < 0) {
        campo->setText("0");
        MostrarMensagem(ComUsuario(", valor negativo não é permitido !!!"), "Atenção", "OK");
        campo->setFocus();
        return true;
    }
    if (campo == DbDesconto) {
        if (TextoParaValor(DbDesconto->text()) > 0)
            DescontoSaida();
        else
            DescontoPercentual->setFocus();
        return true;
    }
    focusNextChild();
    return true;
}

QString TCxPagamento::formasTexto() const
{
    return "Dinheiro " + Forma[0]->currentText() + " " + Forma[1]->currentText() + " " +
           Forma[2]->currentText();
}

void TCxPagamento::mostrarTotais()
{
    totais_ = SomaPagamento();
    ValorTotal->setText("Total " + SimboloMoeda + " " + ValorTela(totais_.itens - totais_.devolvido));
    mostrarTroco();
}

void TCxPagamento::mostrarTroco()
{
    // The same sums the payment lines take: the four rows against the amount due less the
    // discount on the total and the goods taken back.
    double pago = 0;
    for (const QLineEdit* v : Valor)
        if (v)
            pago += TextoParaValor(v->text());
    const double desconto = DbDesconto ? TextoParaValor(DbDesconto->text()) : 0;
    const double troco = Arredondar2(pago - (totais_.itens - desconto - totais_.devolvido));
    LbTroco->setText("Troco " + SimboloMoeda + " " + ValorTela(troco > 0 ? troco : 0));
}

bool TCxPagamento::diasVisiveis() const
{
    return !P[0]->isHidden();
}

void TCxPagamento::FormaChange(int linha)
{
    const size_t i = size_t(linha - 2);
    const QString tipo = ValorCaixa("select tipopagamento from formapag where descricao=" +
                                        ColocarAspas(Forma[i]->currentText()) + " limit 0,1",
                                    ConexaoCaixaRede())
                             .toUpper();
    BtnPagAutorizaCartao[i]->setVisible(!tipo.trimmed().isEmpty() && cfg_.tipoTef.isEmpty() &&
                                        (tipo.contains("CRÉDITO") || tipo.contains("DÉBITO")));
    if (linha == 2) {
        const bool mostrar = !Forma[0]->currentText().trimmed().isEmpty() &&
                             cfg_.formaPagamentoDias.contains(Forma[0]->currentText()) &&
                             TextoParaValor(Valor[1]->text()) > 0;
        for (size_t k = 0; k < P.size(); ++k) {
            P[k]->setVisible(mostrar);
            LbP[k]->setVisible(mostrar);
        }
    }
}

void TCxPagamento::DefinePrimeiroPagamento()
{
    mostrarTotais();
    const QString usual = caixa_ ? caixa_->venda.formaUsualCliente : QString();
    for (auto* v : Valor)
        v->setText("0,00");
    const double devido = Arredondar2(totais_.itens - totais_.devolvido);
    if (!usual.isEmpty() && usual.toUpper() != "DINHEIRO") {
        Valor[1]->setText(ValorTela(devido));
        Forma[0]->setCurrentText(usual.toUpper());
        Valor[1]->setFocus();
    } else {
        Valor[0]->setText(ValorTela(devido));
        Valor[0]->setFocus();
    }
}

bool TCxPagamento::abrir()
{
    const QString balcao = caixa_ ? caixa_->venda.numeroCapturado : QString();
    if (!balcao.isEmpty() &&
        ExisteCaixa("select recno from farmaciapopular where numero=" + ColocarAspas(balcao) +
                        " and empresa=" + ColocarAspas(EmpresaPadrao) + " limit 0,1",
                    ConexaoCaixaRede())) {
        farmacia_ = true;
        if (!TformFarmacia::ExecutarOperacao("CONFIRMAR", balcao))
            return false;
    }
    // A discount on the total the record still holds (the counter's, brought with its pre-sale)
    // is spread over the items as the screen opens: the amount due and the plan are net of it.
    const double pendente =
        ValorCaixa("select ifnull(desconto,0) from " + TabelaRegistroCaixa() + " limit 0,1",
                   ConexaoCaixaLocal())
            .toDouble();
    if (pendente > 0)
        RatearDescontoTotal(pendente);
    DefinePrimeiroPagamento();
    // A captured service order's receivables were taken over by the sale when it was captured:
    // the cashier sees what was already paid and what stays to be received.
    if (caixa_ && caixa_->venda.origemCapturada == "os" && !caixa_->venda.memoPagamento.trimmed().isEmpty())
        PnMemoBalcao->appendPlainText(caixa_->venda.memoPagamento);
    // A counter sale brings its plan; the programme's confirmation splits it.
    const QStringList registro =
        LinhaCaixa("select pagamento1,pagamento2,pagamento3,pagamento4,forma2,forma3,forma4,q2,q3,q4,"
                   "ifnull(date_format(data2,'%d/%m/%Y'),''),ifnull(date_format(data3,'%d/%m/%Y'),''),"
                   "ifnull(date_format(data4,'%d/%m/%Y'),''),ifnull(observacoes,''),ifnull(convert(obs using "
                   "utf8mb4),'') from " +
                       TabelaRegistroCaixa() + " limit 0,1",
                   ConexaoCaixaLocal());
    if (registro.size() == 15 && (!balcao.isEmpty() || farmacia_)) {
        for (size_t k = 0; k < 4; ++k)
            Valor[k]->setText(ValorTela(registro.at(int(k)).toDouble()));
    }
    // Row 2 of a customer with a usual form is that form, but for a sale the programme confirmed:
    // its row 2 is the programme's part, under the company's programme form, whatever the
    // customer usually pays with. The other rows take the record's form; an empty one takes the
    // machine's form of the row only without a usual form.
    const bool usual = caixa_ && !caixa_->venda.formaUsualCliente.isEmpty();
    for (size_t k = 0; k < 3; ++k) {
        const QString doRegistro = registro.size() == 15 ? registro.at(int(4 + k)) : QString();
        if (usual && k == 0 && !(farmacia_ && !doRegistro.trimmed().isEmpty()))
            continue;
        const QString forma = !doRegistro.trimmed().isEmpty() ? doRegistro
                              : usual                         ? QString()
                                                              : cfg_.caixaForma[k];
        const int i = Forma[k]->findText(forma);
        Forma[k]->setCurrentIndex(i < 0 ? 0 : i);
    }
    // The first dates the record holds come with or without a usual form.
    if (registro.size() == 15)
        for (size_t k = 0; k < 3; ++k)
            if (!registro.at(int(10 + k)).isEmpty())
                Contagem[k]->setText(registro.at(int(10 + k)));
    // Without a usual form the rest of the plan the record holds (the counter's, when one was
    // captured) comes too: the instalment counts, the counter's observation and notes.
    if (registro.size() == 15 && !usual) {
        for (size_t k = 0; k < 3; ++k) {
            const int q = int(registro.at(int(7 + k)).toDouble());
            Parcelas[k]->setText(QString::number(q >= 1 ? q : 1));
        }
        ObservaBalcao->setText(registro.at(13));
        if (!registro.at(14).trimmed().isEmpty())
            PnMemoBalcao->appendPlainText(registro.at(14));
    }
    // A captured counter sale brings the cheque, bank, branch and card the counter typed, and the
    // days of its day-list instalments: the lines are written with them.
    if (!balcao.isEmpty() && !usual) {
        const QStringList c = LinhaCaixa(
            "select ifnull(NumeroCheque,0),ifnull(banco,''),ifnull(agencia,''),ifnull(numerocartao,''),"
            "ifnull(p1,0),ifnull(p2,0),ifnull(p3,0),ifnull(p4,0),ifnull(p5,0),ifnull(p6,0),ifnull(p7,0),"
            "ifnull(p8,0),ifnull(p9,0),ifnull(p10,0) from " +
                TabelaRegistroCaixa() + " limit 0,1",
            ConexaoCaixaLocal());
        if (c.size() == 14) {
            const int cheque = int(c.at(0).toDouble());
            if (cheque >= 1)
                Doc->setText(QString::number(cheque));
            Banco->setText(c.at(1).trimmed());
            Agencia->setText(c.at(2).trimmed());
            NumeroCartao->setText(c.at(3).trimmed());
            for (size_t k = 0; k < P.size(); ++k) {
                const int dias = int(c.at(int(4 + k)).toDouble());
                P[k]->setText(dias > 0 ? QString::number(dias) : QString());
            }
        }
    }
    FormaChange(2);
    PnFidelidade->setText("   Saldo bônus cartão Fidelidade = R$ " +
                          ValorTela(BonusDisponivel(caixa_ ? caixa_->venda.cliente : QString())));
    // The receipt's observation is offered in delivery mode, as the customer's reference, and
    // wherever the machine names the field; elsewhere it is not shown.
    const bool delivery = ConfigLocalAtiva("Delivery");
    LbObservacao->setText(!cfg_.descricaoObservacao.isEmpty() ? cfg_.descricaoObservacao
                          : delivery                          ? QString("Referência:")
                                                              : QString("Observação:"));
    const bool observacaoVisivel = delivery || !cfg_.descricaoObservacao.isEmpty();
    LbObservacao->setVisible(observacaoVisivel);
    ObservacaoCupom->setVisible(observacaoVisivel);
    if (delivery)
        ObservacaoCupom->setText(TirarCaracteresSql(
            ValorCaixa("select referencia from cliente where fantasia=" +
                           ColocarAspas(caixa_ ? caixa_->venda.cliente : QString()) + " limit 0,1",
                       ConexaoCaixaRede())));
    const double concedido = ValorCaixa("select ifnull(sum(vldesconto),0) from " + TabelaItensCaixa() +
                                            " where imprimiu<>'E' and tipo<>'D' and vldesconto>0",
                                        ConexaoCaixaLocal())
                                 .toDouble();
    DescontoConcedido->setText(totais_.itens + concedido > 0
                                   ? ValorTela(concedido * 100 / (totais_.itens + concedido))
                                   : QString("0,00"));
    const double T = totais_.itens, R = totais_.devolvido;
    if ((Arredondar2(T - R) == 0 && R != 0) || T < 0) {
        if (MostrarMensagem(ComUsuario(", confirma geração de troca ?"), "Responda-me", "?",
                            {.cor = Amarelo}) == "SIM")
            confirmar();
        return false;
    }
    if (Arredondar2(T - R) < 0 && R != 0) {
        if (MostrarMensagem(ComUsuario(", confirma geração do vale troco ?"), "Responda-me", "?",
                            {.cor = Amarelo}) == "SIM") {
            valeTroca_ = true;
            confirmar();
        }
        return false;
    }
    // A captured service order or a production order keeps the discount its document carries:
    // the discount fields are closed and the cashier starts on the cash amount.
    if ((caixa_ && caixa_->venda.origemCapturada == "os") || balcao.startsWith("OP")) {
        for (QLineEdit* e : {DescontoConcedido, DbDesconto, DescontoPercentual})
            e->setEnabled(false);
        Valor[0]->setFocus();
    } else {
        (DbDesconto->isHidden() ? Valor[0] : DbDesconto)->setFocus();
    }
    return true;
}

void TCxPagamento::PagamentoCorSaida(int campo)
{
    std::array<double, 4> p{};
    for (size_t k = 0; k < 4; ++k)
        p[k] = TextoParaValor(Valor[k]->text());
    for (size_t k = 0; k < 4; ++k)
        if (p[k] < 0) {
            Valor[k]->setText("0");
            MostrarMensagem(ComUsuario(", não são permitidos valores negativos !!!"), "Alerta", "ERRO");
            return;
        }
    // An amount typed over a counter sale's plan asks first, as the discount does: confirmed, the
    // plan is the cash desk's from then on; declined, the row keeps the counter's amount and the
    // other rows are left as they are. Leaving the field with the counter's amount asks nothing.
    const size_t linha = size_t(campo - 1);
    const QStringList plano =
        LinhaCaixa("select ifnull(tipovenda,''),ifnull(pagamento" + QString::number(campo) + ",0) from " +
                       TabelaRegistroCaixa() + " limit 0,1",
                   ConexaoCaixaLocal());
    if (plano.size() == 2 && plano.at(0) == "Balcão" &&
        Arredondar2(p[linha]) != Arredondar2(plano.at(1).toDouble())) {
        QString guardar;
        if (!PagamentoVindoBalcao(Valor[linha]->text(), guardar)) {
            Valor[linha]->setText(ValorTela(plano.at(1).toDouble()));
            return;
        }
    }
    RebalancearPagamento(campo, p, totais_.itens, 0, totais_.devolvido);
    for (size_t k = 0; k < 4; ++k)
        Valor[k]->setText(ValorTela(p[k]));
    FormaChange(2);
}

bool TCxPagamento::DescontoSaida(bool peloPercentual)
{
    // An amount typed over a counter sale's plan is asked first: confirmed, the plan is no longer
    // the counter's (and the discount goes through the limit as any other); declined, the field
    // keeps what it had. A negative amount is refused there too. The percentage's own amount is
    // not typed.
    if (!peloPercentual && !DbDesconto->text().trimmed().isEmpty() &&
        TextoParaValor(DbDesconto->text()) != 0) {
        QString guardar;
        if (!PagamentoVindoBalcao(DbDesconto->text(), guardar)) {
            DbDesconto->setText("0,00");
            DescontoPercentual->setText("0,00");
            DbDesconto->setFocus();
            return false;
        }
    }
    const double desconto = TextoParaValor(DbDesconto->text());
    const double devido = totais_.itens - totais_.devolvido;
    DescontoPercentual->setText(devido > 0 ? ValorTela(Arredondar2(desconto * 100 / devido))
                                           : QString("0,00"));
    if (desconto <= 0)
        return true;
    if (desconto > totais_.itens) {
        MostrarMensagem(ComUsuario(", desconto não pode ser maior  que o total da venda."),
                        "Dados Incorretos", "OK");
        DbDesconto->setText("0,00");
        DbDesconto->setFocus();
        return false;
    }
    if (TextoParaValor(DescontoPercentual->text()) > 100) {
        MostrarMensagem(ComUsuario(", o desconto não pode ser maior que o total da venda."),
                        "Dados Incorretos", "OK");
        DbDesconto->setText("0,00");
        DbDesconto->setFocus();
        return false;
    }
    if (itensComDesconto_) {
        MostrarMensagem(
            ComUsuario(", não é permitido dar desconto nos itens e no Total!\n\rEscolha a forma de "
                       "desconto, no item ou no total!"),
            "Atenção", "ERRO");
        DbDesconto->setText("0,00");
        DescontoPercentual->setText("0,00");
        Valor[0]->setFocus();
        return false;
    }
    const double maximo = Settings().text("DescontoMaximo").toDouble();
    const double percentual = TextoParaValor(DescontoPercentual->text());
    // A sale captured from the counter brings the discount its plan was made with: an amount
    // typed over it is given without asking the limit again unless the shop says so. A
    // percentage is always held to the limit.
    const bool capturadaSemConferencia =
        !peloPercentual &&
        !ValorCaixa("select tipovenda from " + TabelaRegistroCaixa() + " limit 0,1", ConexaoCaixaLocal())
             .trimmed()
             .isEmpty() &&
        !ConfigAtiva("caixacapturaalteradesconto");
    if (!capturadaSemConferencia &&
        !DescontoDentroDoLimite(maximo, TextoParaValor(DescontoConcedido->text()), percentual, desconto,
                                devido) &&
        !PedirLiberacao("Liberação de Desconto", "caixadesconto",
                        "Desconto no Total Caixa superior ao Configurado o Cliente(a) " +
                            (caixa_ ? caixa_->venda.cliente : QString()) + " Desconto de " +
                            DescontoPercentual->text() + "% sobre Total Venda:" + ValorTotal->text(),
                        false, CorSolidaPagamento, percentual, {})) {
        DbDesconto->setText("0,00");
        DescontoPercentual->setText("0,00");
        DbDesconto->setFocus();
        return false;
    }
    RatearDescontoTotal(desconto);
    DbDesconto->setText("0,00");
    DescontoPercentual->setText("0,00");
    DefinePrimeiroPagamento();
    const double vd = ValorCaixa("select ifnull(sum(vldesconto),0) from " + TabelaItensCaixa() +
                                     " where imprimiu<>'E' and tipo<>'D' and vldesconto>0",
                                 ConexaoCaixaLocal())
                          .toDouble();
    DescontoConcedido->setText(ValorTela(totais_.itens + vd > 0 ? vd * 100 / (totais_.itens + vd) : 0));
    return true;
}

bool TCxPagamento::DescontoPercentualSaida()
{
    const double p = TextoParaValor(DescontoPercentual->text());
    if (p < 0) {
        DescontoPercentual->setText("0,00");
        MostrarMensagem(ComUsuario(", não são permitidos valores negativos !!!"), "Alerta", "ERRO");
        DescontoPercentual->setFocus();
        return false;
    }
    if (p <= 0)
        return true;
    DbDesconto->setText(ValorTela(Arredondar2((totais_.itens - totais_.devolvido) * p / 100)));
    if (DescontoSaida(true))
        return true;
    // A percentage refused goes back to the percentage, cleared; the refusal of a discount the
    // items already carry keeps the cashier on the cash amount.
    if (focusWidget() == DbDesconto) {
        DescontoPercentual->setText("0,00");
        DescontoPercentual->setFocus();
    }
    return false;
}

void TCxPagamento::BtLimpaClick()
{
    LimparDescontosCheckout();
    DbDesconto->setText("0,00");
    DescontoConcedido->setText("0,00");
    DescontoPercentual->setText("0,00");
    for (auto* f : Forma)
        f->setCurrentIndex(0);
    for (auto* p : Parcelas)
        p->setText("1");
    DefinePrimeiroPagamento();
}

PagamentoTela TCxPagamento::lerTela() const
{
    PagamentoTela t;
    t.totalItens = totais_.itens;
    t.devolvido = totais_.devolvido;
    t.dinheiro = TextoParaValor(Valor[0]->text());
    for (size_t k = 0; k < 3; ++k) {
        t.linhas[k].valor = TextoParaValor(Valor[k + 1]->text());
        t.linhas[k].forma = Forma[k]->currentText();
        t.linhas[k].inicio = Contagem[k]->text();
        t.linhas[k].parcelas = Parcelas[k]->text();
        if (!BtnPagAutorizaCartao[k]->isHidden())
            t.linhas[k].autorizacao = BtnPagAutorizaCartao[k]->toolTip();
    }
    if (diasVisiveis())
        for (auto* p : P)
            t.dias << p->text();
    t.doc = Doc->text();
    t.banco = Banco->text();
    t.agencia = Agencia->text();
    t.numeroCartao = NumeroCartao->text();
    t.contaVenda = Settings().text("VendaContaCliente");
    for (size_t k = 0; k < 7; ++k)
        t.parcelasConfig[k] = Settings().text("parcela" + QString::number(k + 1));
    t.hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    return t;
}

namespace {
// Every line due within its form's longest term; the first one beyond it is told and refuses the
// lines, before the change is shown.
bool LinhasNoPrazoDasFormas(const LinhasPagamento& l, const QDate& hoje)
{
    for (const LinhaPagamento& x : l.linhas)
        if (!VerificarPrazoFormaPagamento(x.forma, x.vencimento, hoje))
            return false;
    return true;
}
} // namespace

void TCxPagamento::SigaPreviaCaixaClick()
{
    const PagamentoTela t = lerTela();
    if (const int linha = LinhaSemParcelas(t)) {
        MostrarMensagem(ComUsuario(", A Quantidade de Parcelas tem que ser no mínimo = 1 ."), "Atenção",
                        "OK");
        Parcelas[size_t(linha - 2)]->setFocus();
        return;
    }
    const LinhasPagamento l =
        MontarLinhasPagamento(t, [](const QString& f) { return LerDadosFormaPagamento(f, EmpresaPadrao); });
    if (!LinhasNoPrazoDasFormas(l, t.hoje))
        return;
    // The preview shows the change; its cash-book row is the posting's, so none is written here.
    if (l.troco > 0)
        TGeralTroco::Executar(ValorTela(l.troco));
    PnFormaBalcao->setText("Prévia do Pagamento");
    PnMemoBalcao->clear();
    for (const LinhaPagamento& x : l.linhas)
        PnMemoBalcao->appendPlainText(SimboloMoeda + " " + ValorTela(x.original) + " -  " +
                                      x.vencimento.toString("dd/MM/yyyy") + " " + x.documento + " - " +
                                      x.forma);
    PnMemoBalcao->setFocus();
}

bool TCxPagamento::liberarCredito(int linha, double valor)
{
    const QString cliente = caixa_ ? caixa_->venda.cliente : QString();
    const QString forma = Forma[size_t(linha - 2)]->currentText();
    QString resumo;
    SaldoLimiteCredito(cliente, resumo);
    // The company's own row of the form first, then any row of that name.
    QStringList f = LinhaCaixa(
        "select dias,DebitarLimiteCreditoCliente from formapag where descricao=" + ColocarAspas(forma) +
            " and empresa=" + ColocarAspas(EmpresaPadrao) + " limit 0,1",
        ConexaoCaixaRede());
    if (f.isEmpty())
        f = LinhaCaixa("select dias,DebitarLimiteCreditoCliente from formapag where descricao=" +
                           ColocarAspas(forma) + " limit 0,1",
                       ConexaoCaixaRede());
    TesteCredito t;
    t.limite = TextoParaValor(LimiteCreditoTexto);
    t.disponivel = TextoParaValor(SaldoCreditoTexto);
    t.percentual = cfg_.perLiberacaoLimiteCredito;
    t.valor = valor;
    t.formaDebitaLimite = f.size() == 2 && f.at(1).toUpper() == "S";
    t.aVistaHoje = f.size() == 2 && f.at(0).toInt() <= 0 &&
                   DecodificarData(TextoParaData(Contagem[size_t(linha - 2)]->text())) == DataServidor &&
                   TextoParaInteiro(Parcelas[size_t(linha - 2)]->text()) < 2;
    t.clientePadrao = MaiusculasSql(cfg_.clientePadrao) == MaiusculasSql(cliente);
    switch (TestarCredito(t)) {
    case Credito::Livre:
        return true;
    case Credito::Estourado:
        MostrarMensagem(
            ComUsuario(", o Pagamento [" + ValorTela(valor) + "] estoura o Limite de crédito acima de [ " +
                       ValorTela(t.percentual) +
                       " % do valor base de crédito do cliente ] !!! será necessário alterar o limite do "
                       "Cliente !!!"),
            "Limite Estourado !!!", "OK");
        GravarLog("Limite Estourado", cliente + " " + ValorTela(valor));
        return false;
    case Credito::PedirLiberacao:
        // The texts differ, as the shop knows them, between a limit with a release margin and one
        // without.
        MostrarMensagem(
            ComUsuario(", o Pagamento [" + ValorTela(valor) + "] estoura o Limite de crédito disponível [" +
                       ValorTela(t.disponivel) +
                       (t.percentual > 0 ? "] !!! será necessário entrar com Senha de Liberação !!!"
                                         : "] !!! será ncessário entrar com Senha de Liberação !!!")),
            "Limite Estourado !!!", "OK");
        return LiberarPagamento(
            "Libera Limite Estourado", t.percentual > 0 ? "CaixaLiberaLimite" : "caixaliberalimite",
            "Liberação de Limite estourado para Cliente " + cliente +
                (t.percentual > 0 ? ", valor total das cmpras :" : ", Valor Total das Compras :") +
                ValorTela(valor),
            true);
    }
    return false;
}

bool TCxPagamento::liberarFormasRestritas(const PagamentoTela& t)
{
    if (cfg_.formaPagamentoSenha.isEmpty())
        return true;
    const double pagos[4] = {t.dinheiro, t.linhas[0].valor, t.linhas[1].valor, t.linhas[2].valor};
    const QString textos[4] = {"Dinheiro", t.linhas[0].forma, t.linhas[1].forma, t.linhas[2].forma};
    bool pedir = false;
    for (int k = 0; k < 4; ++k)
        pedir = pedir || (!textos[k].trimmed().isEmpty() && cfg_.formaPagamentoSenha.contains(textos[k]) &&
                          pagos[k] > 0);
    if (!pedir)
        return true;
    if (!LiberarPagamento("Liberação de Forma de Pagamento", "liberaformapagamentoespecial",
                          "Liberado Forma de Pagamento [ " + formasTexto() + " ]", true)) {
        Valor[0]->setFocus();
        return false;
    }
    // A released form is logged with the supervisor who released it.
    GravarLog("Liberação Forma Pagamento",
              "Liberado Pagamento Cliente:" + (caixa_ ? caixa_->venda.cliente : QString()) + " Forma:(" +
                  textos[1] + "," + textos[2] + "," + textos[3] + "), Liberado por:" + UsuarioLiberador);
    return true;
}

bool TCxPagamento::confirmar()
{
    const PagamentoTela t = lerTela();
    const QString cliente = caixa_ ? caixa_->venda.cliente : QString();
    const double pagos[4] = {t.dinheiro, t.linhas[0].valor, t.linhas[1].valor, t.linhas[2].valor};
    const QString textos[4] = {"Dinheiro", t.linhas[0].forma, t.linhas[1].forma, t.linhas[2].forma};
    // A refusal is told and the cashier is put back on the field to mend.
    auto recusar = [](const QString& texto, QWidget* campo, const QString& titulo = "Atenção") {
        MostrarMensagem(ComUsuario(texto), titulo, "OK");
        if (campo)
            campo->setFocus();
        return false;
    };
    // A released form is logged with the supervisor who released it.
    const auto logLiberacao = [&] {
        GravarLog("Liberação Forma Pagamento", "Liberado Pagamento Cliente:" + cliente + " Forma:(" +
                                                   textos[1] + "," + textos[2] + "," + textos[3] +
                                                   "), Liberado por:" + UsuarioLiberador);
    };
    if (!liberarFormasRestritas(t))
        return false;
    const double A = t.totalItens - t.devolvido;
    if (A <= 0 && t.devolvido == 0)
        return recusar(", o valor do desconto não pode ser maior que a venda !!!", DbDesconto);
    const QString mostrado = caixa_ ? caixa_->venda.numeroCapturado : QString();
    if (ConfigLocalAtiva("caixanumeroenvelopeobriga") && !mostrado.startsWith("OP")) {
        const QString envelope = ObservaBalcao->text().trimmed();
        if (!envelope.isEmpty()) {
            const QStringList e = LinhaCaixa("select usado,numeroorcamento from envelope where numero=" +
                                                 ColocarAspas(envelope) + " limit 0,1",
                                             ConexaoCaixaRede());
            if (e.isEmpty())
                return recusar(", Número do Envelope não encontrado na Tabela de Envelopes !!!",
                               ObservaBalcao);
            if (e.at(0) == "S" && e.at(1).contains("VN"))
                return recusar(", este número de envelope já foi utilizado, verifique !!!", ObservaBalcao);
        } else if (ExisteCaixa("select recno from " + TabelaItensCaixa() + " where tipoproduto='S' limit 0,1",
                               ConexaoCaixaLocal())) {
            return recusar(", Informe qual o número do Envelope !!!", ObservaBalcao);
        }
    }
    if (diasVisiveis() && TextoParaInteiro(P[0]->text()) == 0)
        return recusar(", você escolheu uma Forma de Pagamento que exige o Preenchimento do P1,P2,P3....",
                       P[0]);
    const double valeTroca = A < 0 ? -A : 0;
    const QString usual = caixa_ ? caixa_->venda.formaUsualCliente : QString();
    if (ConfigLocalAtiva("FormaPagamentoObrigatorio") && !usual.isEmpty()) {
        bool diferente = pagos[0] > 0 && usual != "DINHEIRO";
        for (int k = 1; k < 4; ++k)
            diferente = diferente || (pagos[k] > 0 && textos[k] != usual);
        if (diferente &&
            !LiberarPagamento(
                "Libera Forma Pagamento", "LiberaFormaPagamentoCliente",
                "Liberação de Forma de Pagamento Diferente da usual para o Cliente(a) " + cliente, false))
            return recusar(", Forma de Pagamento do Cliente só pode ser [" + usual + "] !!!", Valor[0]);
    }
    if (!cfg_.formaPagamentoPessoaFisica.isEmpty()) {
        const QString cgc =
            ValorCaixa("select cgc from cliente where fantasia=" + ColocarAspas(cliente) + " limit 0,1",
                       ConexaoCaixaRede());
        bool pedir = false;
        for (int k = 0; k < 4; ++k)
            pedir = pedir ||
                    (!textos[k].trimmed().isEmpty() && cfg_.formaPagamentoPessoaFisica.contains(textos[k]));
        if (TextoParaInteiro(cgc.left(3)) == 0 && pedir) {
            if (!LiberarPagamento("Liberar Pagamento Pessoa Física", "AutorizaPagamentoPessoaFisica",
                                  "Liberado Forma de Pagamento Pessoa Física [ " + formasTexto() + " ]",
                                  true)) {
                Valor[0]->setFocus();
                return false;
            }
            logLiberacao();
        }
    }
    if (ConfigLocalAtiva("Delivery"))
        ExecutarCaixa(
            "update cliente set referencia=" + ColocarAspas(TirarCaracteresSql(ObservacaoCupom->text())) +
                " where fantasia=" + ColocarAspas(cliente),
            ConexaoCaixaRede());
    // The observation is taken: the counter's notes and the preview go from the memo.
    PnMemoBalcao->clear();
    // A date that does not exist is told by its own message, on its field.
    for (size_t k = 0; k < 3; ++k)
        if (t.linhas[k].valor > 0 && !Contagem[k]->text().left(1).trimmed().isEmpty()) {
            try {
                ValidarDataEdit(Contagem[k]->text(), "a data inicial para Pagamento", Contagem[k]);
            } catch (const SilentAbort&) {
                return false;
            }
        }
    for (size_t k = 0; k < 3; ++k)
        if (t.linhas[k].valor > 0 && DecodificarData(TextoParaData(t.linhas[k].inicio)) < t.hoje) {
            return recusar(
                ", A data Inicial para Contagem de Pré-Datado não pode ser Menor que a data de Hoje.",
                Contagem[k]);
        }
    if (const int linha = LinhaSemParcelas(t)) {
        return recusar(", A Quantidade de Parcelas tem que ser no mínimo = 1 .", Parcelas[size_t(linha - 2)]);
    }
    const double pago = pagos[0] + pagos[1] + pagos[2] + pagos[3];
    // The discount on the total is already inside the items' totals: the payments alone must
    // cover them.
    if (t.devolvido == 0 && Arredondar2(t.totalItens) > Arredondar2(pago))
        return recusar(
            ", a soma dos valores pagos pelo cliente tem que ser igual ou maior que o valor da conta, por "
            "favor verifique !!!",
            Valor[0]);
    if (Arredondar2(pagos[0]) > 0.001) {
        const QString recusa = FormaRecusadaPorPreco("DINHEIRO", EmpresaPadrao);
        if (!recusa.isEmpty())
            return recusar(recusa, Valor[0], "Operação Incorreta");
    }
    for (size_t k = 0; k < 3; ++k) {
        if (Arredondar2(t.linhas[k].valor) <= 0.001)
            continue;
        if (!liberarCredito(int(k) + 2, t.linhas[k].valor)) {
            Forma[k]->setFocus();
            return false;
        }
        const QString recusa = FormaRecusadaPorPreco(t.linhas[k].forma, EmpresaPadrao);
        if (!recusa.isEmpty())
            return recusar(recusa, Forma[k], "Operação Incorreta");
        if (t.linhas[k].forma.trimmed().isEmpty()) {
            ExecutarPagamentoNormal->setEnabled(true);
            return recusar(", Informe qual a forma de pagamento " + QString::number(k + 2) + ".", Forma[k]);
        }
    }

    // The record holds the amounts and forms as paid: the receipt prints its payment lines from
    // it, and the card payment reads the cards to pass there.
    const QString formas[3] = {t.linhas[0].forma, t.linhas[1].forma, t.linhas[2].forma};
    GravarPagamentosCheckout(pagos, formas);
    LinhasPagamento linhas;
    if (t.totalItens - t.devolvido > 0) {
        linhas = MontarLinhasPagamento(
            t, [](const QString& f) { return LerDadosFormaPagamento(f, EmpresaPadrao); });
        if (!LinhasNoPrazoDasFormas(linhas, t.hoje))
            return false;
        if (linhas.troco > 0)
            TGeralTroco::Executar(ValorTela(linhas.troco));
        GravarLinhasPagamento(linhas.linhas);
    }
    const bool numeroVisivel = caixa_ && caixa_->venda.origemCapturada == "balcao";
    const QString numero =
        mostrado.startsWith("OP") ? mostrado : DecidirNumeroVenda(mostrado, numeroVisivel, EmpresaPadrao);
    if (caixa_)
        caixa_->venda.numeroVenda = numero;
    const bool tefNaVenda = !cfg_.tipoTef.isEmpty() && (ConfigLocalAtiva("emitirnfcefinalvenda") ||
                                                        ConfigLocalAtiva("emitircfesatfinalvenda"));
    // The cards are approved before the sale posts but confirmed only once it has: a sale that
    // does not post leaves no charged card, and F5 again charges once.
    std::unique_ptr<CartoesVendaTef> cartoes;
    if (tefNaVenda) {
        cartoes = std::make_unique<CartoesVendaTef>(this);
        // The first row is the cash row: it is never paid by card.
        if (!cartoes->Aprovar(EmpresaPadrao, numero, "CAIXA", QString()))
            return recusar(", não foi finalizada a transação com cartão de forma adequada verifique!",
                           Valor[0], "Operação Abortada");
    }
    const auto desfazerCartoes = [&cartoes](const QString& motivo) {
        if (cartoes)
            cartoes->Desfazer(motivo);
    };
    // The programme's receipt confirmation comes before the sale's own unit of work: a network
    // call never runs while the sale's rows are held. A call that failed has been said; the
    // sale stays in the checkout, unposted, for another try.
    if (farmacia_) {
        try {
            TformFarmacia::ExecutarOperacao("VINCULADO", mostrado);
        } catch (const FalhaServicoFarmacia&) {
            desfazerCartoes(
                ComUsuario(", a confirmação do programa Farmácia Popular falhou e a venda não foi "
                           "gravada."));
            return false;
        }
    }

    PedidoLancamentoVenda p;
    p.numero = numero;
    p.empresa = EmpresaPadrao;
    p.cliente = cliente;
    p.vendedor = caixa_ ? caixa_->venda.vendedor : QString();
    p.origem = mostrado;
    p.numeroBalcao = mostrado;
    p.numeroCapturado = mostrado;
    p.capturandoOs = caixa_ && caixa_->venda.origemCapturada == "os";
    p.farmaciaVisivel = farmacia_;
    p.numeroVendaVisivel = numeroVisivel;
    p.pagamentoDetalhado = CkPagamentoDetalhado->isChecked();
    p.lancarAutomatico = ConfigLocalAtiva("LancarAutomatico");
    p.enviarPagamentosAvista = ConfigLocalAtiva("EnviarPagamentosAvista");
    p.comissaoProduto = ConfigLocalAtiva("ComissaoProduto");
    p.envelopeObriga = ConfigLocalAtiva("caixanumeroenvelopeobriga");
    p.tefNaVenda = tefNaVenda;
    p.pagamentoExcecao = cfg_.pagamentoExcecao;
    p.dinheiro = t.dinheiro;
    for (size_t k = 0; k < 3; ++k) {
        p.formas[k] = t.linhas[k].forma;
        p.valores[k] = t.linhas[k].valor;
    }
    p.troco = linhas.troco;
    p.valeTroca = valeTroca;
    p.soItensVendidos = valeTroca_;
    p.envelope = ObservaBalcao->text();
    p.observacaoCupom = ObservacaoCupom->text();
    p.natureza = Settings().text("CaixaCfopNfcecab");
    p.custoPrincipal = Settings().text("VendaCustoPrincipal");
    p.custoSecundario = Settings().text("VendaCustoSecundario");
    p.cartaoPrincipal = Settings().text("CartaoPrincipal");
    p.linhas = linhas.linhas;
    // The detailed payment is laid out before the sale's unit of work: nothing is held while
    // the user works on the plan, and leaving it unsent posts nothing.
    if (p.pagamentoDetalhado) {
        PedidoPagamento pedido;
        pedido.empresa = p.empresa;
        pedido.numero = numero;
        pedido.principal = p.custoPrincipal;
        pedido.secundario = p.custoSecundario;
        pedido.conta = Settings().text("VendaContaCliente");
        pedido.forma = Settings().text("VendaFormaPagamento");
        pedido.cliente = p.cliente;
        pedido.vendedor = p.vendedor;
        pedido.emissao = DataServidor;
        pedido.maquina = CodigoMaquina;
        pedido.legendaEnviar = "F8 - Distribua os Valores acima para Contas a Receber / Recebidas";
        pedido.cabecalho = CabecalhoVendaCaixa(p);
        p.planoDetalhado = PagamentoMontar(pedido, this);
    }
    const ResultadoVendaCaixa r = LancarVendaCaixa(p);
    if (!r.ok) {
        if (!r.erro.isEmpty())
            MostrarMensagem(r.erro, "Atenção", "OK", {.cor = Vermelho});
        desfazerCartoes(ComUsuario(", a venda não foi gravada."));
        // The cashier mends row 2's form when the bonus fell short, else the payment from its
        // first amount (a detailed plan left unsent).
        if (r.bonusRecusado)
            Forma[0]->setFocus();
        else
            Valor[0]->setFocus();
        return false;
    }
    if (cartoes)
        cartoes->Confirmar();
    // The receipt and the drawer follow the commit. A captured service order prints its own
    // receipt where the workstation asks for it; a custom form registered for the layout takes
    // the place of the layout's note. Goods taken back for a voucher with nothing bought write no
    // sale, and so no note.
    const bool reciboOs = cfg_.caixaPapelOrdemServico == "Bobina Térmica FastReport" &&
                          (r.numero.startsWith("OS") || mostrado.startsWith("OS"));
    if (reciboOs && r.comItens && !mostrado.startsWith("OP")) {
        TCaixaImpressao().NotaVenda("Os", "Osdet", EmpresaPadrao, r.numero, "V", 0);
        MostrarMensagem(ComUsuario(", impressão concluída com sucesso !!!."), "Sucesso", "OK",
                        {.cor = Verde, .tempo = 1});
    } else if (!cfg_.caixaPapel.isEmpty() && r.comItens && !mostrado.startsWith("OP")) {
        const auto imprimir = [&](const QString& modo) {
            if (!cfg_.formularioCaixaPapel.isEmpty())
                TCaixaImpressao().ImpressaoExtraCaixa(cfg_.formularioCaixaPapel, "venda", "vendadet",
                                                      EmpresaPadrao, r.numero, nullptr);
            else
                TCaixaImpressao().NotaVenda("venda", "vendadet", EmpresaPadrao, r.numero, modo, linhas.troco);
        };
        if (!ConfigLocalAtiva("PerguntaImprimeSimples"))
            imprimir("P");
        else if (MostrarMensagem(ComUsuario(", deseja imprimir " + cfg_.caixaPapel + " ?"), "Responda-me",
                                 "?", {.cor = Amarelo}) == "SIM")
            imprimir("V");
        if (Settings().flag("GavetaNaoFiscal"))
            TCaixaImpressao().AbrirGavetaNaoFiscal(cfg_.caixaPapel);
    }
    // The goods taken back become a customer return tied to this sale (nothing when none came
    // back). The sale is already committed: a failing return is told, never reported as done.
    try {
        LancarTrocaMercadoria(p.vendedor, p.cliente, "recno", r.numero, EmpresaPadrao);
    } catch (const SqlError& e) {
        MostrarMensagem(
            ComUsuario(", a venda foi gravada mas não foi possível lançar a troca de mercadoria: ") +
                QString::fromUtf8(e.what()),
            "Atenção", "ERRO", {.cor = Vermelho});
    }
    // Debt acknowledgements of the instalments to be received in the listed forms.
    const QString comprovante = Settings().text("FormaPagamentoComprovante");
    if (!comprovante.trimmed().isEmpty())
        for (const LinhaPagamento& l : linhas.linhas)
            if (!l.pagoAgora() && comprovante.contains(MaiusculasSql(l.forma)))
                TCaixaImpressao().ImprimirReconhecimentoDivida(
                    r.numero, cliente, l.vencimento.toString("dd/MM/yyyy"), ValorTela(l.previsto),
                    ValorTela(TextoParaValor(SaldoCreditoTexto) - l.original), cfg_.caixaPapel);
    LimparCheckoutPago(EmpresaPadrao);
    EstadoVariaveis().TrocoPagamento = linhas.troco;
    EstadoVariaveis().VendaPagamento = r.numero;
    EstadoVariaveis().AutorizacoesCartaoPagamento = AutorizacoesCartaoVenda(linhas.linhas, p.tefNaVenda);
    EstadoVariaveis().ResultadoPagamento = "1";
    return true;
}

void TCxPagamento::ExecutarPagamentoNormalClick()
{
    ExecutarPagamentoNormal->setEnabled(false);
    const bool pago = confirmar();
    ExecutarPagamentoNormal->setEnabled(true);
    if (pago)
        accept();
}

void TCxPagamento::BtEmitirOrcamentoClick(bool pelaTecla)
{
    PedidoOrcamentoCaixa p;
    p.empresa = EmpresaPadrao;
    p.cliente = caixa_ ? caixa_->venda.cliente : QString();
    p.vendedor = caixa_ ? caixa_->venda.vendedor : QString();
    p.numeroBalcao =
        caixa_ && caixa_->venda.origemCapturada == "orcamento" ? caixa_->venda.numeroCapturado : QString();
    // A captured quote written again keeps its own date.
    p.dataCapturada = p.numeroBalcao.isEmpty() ? QString() : caixa_->venda.dataCapturada;
    p.manterCapturado = ConfigLocalAtiva("convorcsemapagar");
    p.comissaoProduto = ConfigLocalAtiva("ComissaoProduto");
    // Returned goods refuse the quote before anything is asked.
    if (ExisteCaixa("select recno from " + TabelaItensCaixa() + " where tipo='D' limit 0,1",
                    ConexaoCaixaLocal())) {
        MostrarMensagem(ComUsuario(", não é permitido gerar orçamento com itens devolvidos. Verifique !!!"),
                        "Atenção", "ERRO", {.cor = Vermelho});
        Valor[0]->setFocus();
        return;
    }
    if (pelaTecla) {
        PnMemoBalcao->clear();
        const double pagos[4] = {TextoParaValor(Valor[0]->text()), TextoParaValor(Valor[1]->text()),
                                 TextoParaValor(Valor[2]->text()), TextoParaValor(Valor[3]->text())};
        for (int k = 0; k < 4; ++k)
            if (pagos[k] > 0)
                PnMemoBalcao->appendPlainText(
                    (k == 0 ? QString("Dinheiro") : Forma[size_t(k - 1)]->currentText()) + ": " +
                    ValorTela(pagos[k]));
    } else if (PnMemoBalcao->toPlainText().trimmed().isEmpty()) {
        SigaPreviaCaixaClick();
    }
    // A restricted form of payment in the quote asks the same release as the payment does; the
    // memo already shows the payment the cashier is asked about.
    if (!liberarFormasRestritas(lerTela()))
        return;
    const ResultadoOrcamentoCaixa r = GravarOrcamentoCaixa(p);
    if (!r.ok) {
        MostrarMensagem(r.erro, "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    if (caixa_)
        caixa_->venda.numeroVenda = r.numero;
    // The shop's state is the one of the company the quote is written for (its row in `empresa`
    // and the table of states), the same one the fiscal work uses.
    const QString estado = DescricaoDoEstado(SiglaEstadoEmpresa(p.empresa));
    MostrarMensagem(
        ComUsuario(", Número do Orçamento = [ " + NumeroOrcamentoMostrado(r.numero, estado) + " ]."),
        "Atenção", "ERRO", {.cor = Amarelo});
    // A production order's quote is not printed from here.
    const bool producao = caixa_ && caixa_->venda.numeroCapturado.startsWith("OP");
    if (!producao && MostrarMensagem(ComUsuario(", deseja imprimir orçamento formato " +
                                                Settings().text("BalcaoPapel") + " ?"),
                                     "Responda-me", "?", {.cor = Amarelo}) == "SIM") {
        TCaixaImpressao().NotaOrcamento(r.numero, p.cliente, p.vendedor, Settings().text("titulobalcao"),
                                        EmpresaPadrao, SomaPagamento().itens, ObservaBalcao->text());
        MostrarMensagem(ComUsuario(", impressão concluída com sucesso !!!."), "Sucesso", "OK",
                        {.cor = Verde, .tempo = 2});
    }
    LimparCheckoutPago(EmpresaPadrao);
    EstadoVariaveis().ResultadoPagamento = "1";
    accept();
}

void TCxPagamento::SaidaFormaClick()
{
    // A captured counter sale keeps the plan the counter gave it.
    if (!caixa_ || caixa_->venda.numeroCapturado.trimmed().isEmpty())
        LimparPagamentoCheckout();
    reject();
}

void TCxPagamento::closeEvent(QCloseEvent* e)
{
    if (isVisible()) {
        SaidaFormaClick();
        e->accept();
        return;
    }
    QDialog::closeEvent(e);
}

void TCxPagamento::keyPressEvent(QKeyEvent* e)
{
    const bool soAlt = e->modifiers() == Qt::AltModifier;
    switch (e->key()) {
    case Qt::Key_F1:
        AbrirAjuda({}, ArquivoAjudaPadrao);
        return;
    case Qt::Key_F6:
        if (soAlt && BtCalculadora->isEnabled())
            AbrirCalculadora("M");
        return;
    case Qt::Key_F2:
        if (!ExecutarPagamentoNormal->isEnabled())
            return;
        if (!sairDosCamposDeDesconto())
            return;
        ExecutarPagamentoNormalClick();
        return;
    case Qt::Key_F3:
        if (BtEmitirOrcamento->isVisible() && sairDosCamposDeDesconto())
            BtEmitirOrcamentoClick(true);
        return;
    case Qt::Key_Escape:
        SaidaFormaClick();
        return;
    case Qt::Key_P:
        if (soAlt) {
            if (BtPrevia->isEnabled())
                SigaPreviaCaixaClick();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

bool TCxPagamento::sairDosCamposDeDesconto()
{
    // A key that acts on the sale leaves the discount field as its exit would: a discount typed
    // and not yet left is given before the sale is confirmed or turned into a quote, and a
    // refused one stops both.
    if (focusWidget() == DbDesconto || focusWidget() == DescontoPercentual) {
        if (TextoParaValor(DbDesconto->text()) > 0 && !DescontoSaida())
            return false;
        if (TextoParaValor(DescontoPercentual->text()) > 0 && !DescontoPercentualSaida())
            return false;
    } else {
        const double devido = totais_.itens - totais_.devolvido;
        DescontoPercentual->setText(
            devido > 0 ? ValorTela(Arredondar2(TextoParaValor(DbDesconto->text()) * 100 / devido))
                       : QString("0,00"));
    }
    return true;
}

void TCxPagamento::Executar()
{
    TCxPagamento tela;
    try {
        if (tela.abrir())
            ExecModal(tela);
    } catch (const SilentAbort&) {
    }
}
