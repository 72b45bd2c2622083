/*
 * Lets the user pick one of a product's prices with a single digit key. Executar takes the price
 * straight away when the customer decides it or when just one is visible; otherwise it shows a
 * panel for each visible price and waits. Each path hands the key to EscolherTeclaPreco, and
 * success is read from PrecoEscolhidoTexto, where "0" stands for no choice. The key number is also
 * the index into Paineis, Textos and the panel names.
 */
#include "widgets/dialogs/estoque_escolher_preco.h"

#include "core/documents/precos_venda.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/botoes_dialogo.h"
#include "widgets/screen_helpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The empty first entry keeps the index equal to the digit key: 1 is PrecoVenda, 6 is PrecoCompra.
const char* const NomesPaineisPreco[] = {"",           "PrecoVenda",         "PrecoRevenda",
                                         "PrecoCusto", "PrecoPromocaoVenda", "PrecoPromocaoRevenda",
                                         "PrecoCompra"};
}

TEstoqueEscolherPreco::TEstoqueEscolherPreco(QWidget* parent) : QDialog(parent)
{
    setObjectName("EstoqueEscolherPreco");
    setWindowTitle("Escolha o Preço de Venda");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Clears the choice left by an earlier dialog; without this, leaving with Esc would report the
    // old price as chosen.
    PrecoEscolhidoTexto = "0";
    PnEscolherPreco = new QFrame(this);
    PnEscolherPreco->setObjectName("PnEscolherPreco");
    PnEscolherPreco->setFrameShape(QFrame::Box);
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(PnEscolherPreco);
    auto* painel = new QVBoxLayout(PnEscolherPreco);
    auto* titulo = new QLabel("Escolha o Preço de Venda", PnEscolherPreco);
    titulo->setAlignment(Qt::AlignCenter);
    painel->addWidget(titulo);
    for (int tecla = 1; tecla <= 6; ++tecla) {
        Paineis[tecla] = new QFrame(PnEscolherPreco);
        Paineis[tecla]->setObjectName(NomesPaineisPreco[tecla]);
        Textos[tecla] = new QLabel(Paineis[tecla]);
        (new QHBoxLayout(Paineis[tecla]))->addWidget(Textos[tecla]);
        // Panels start hidden and Executar shows those it needs, but it does not hide them again,
        // so each choice needs a new dialog, as EscolherPrecoProduto makes.
        Paineis[tecla]->hide();
        painel->addWidget(Paineis[tecla]);
    }
    auto* escolha = new QHBoxLayout;
    escolha->addWidget(new QLabel("Sua Escolha --->", PnEscolherPreco));
    PrecoEscolhido = new QLineEdit(PnEscolherPreco);
    PrecoEscolhido->setObjectName("PrecoEscolhido");
    PrecoEscolhido->setMaxLength(1);
    PrecoEscolhido->installEventFilter(this);
    escolha->addWidget(PrecoEscolhido);
    BtSaida = BotaoDialogo(PnEscolherPreco, "BtSaida", "Esc", "Saída (Esc)", "saida32");
    escolha->addWidget(BtSaida);
    painel->addLayout(escolha);
    painel->addWidget(new QLabel("defina direitos", PnEscolherPreco));
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    AjustarTela(this);
}

bool TEstoqueEscolherPreco::Executar(const QString& produto, const QString&, const QDate& data)
{
    dataDocumento = data;
    escolha_ = PrepararEscolhaPrecoProduto(produto);
    if (escolha_.peloCliente) {
        // The customer's price, whatever this user may see.
        EscolherTeclaPreco(escolha_, escolha_.teclaCliente, true);
        return PrecoEscolhidoTexto != "0";
    }
    PrecoEscolhido->clear();
    for (const LinhaPrecoProduto& l : escolha_.visiveis) {
        Textos[l.tecla]->setText(l.texto);
        Paineis[l.tecla]->show();
    }
    // A single price leaves nothing to choose: it is taken without waiting for a key.
    if (escolha_.visiveis.size() == 1) {
        EscolherTeclaPreco(escolha_, escolha_.visiveis.first().tecla, true);
        return PrecoEscolhidoTexto != "0";
    }
    adjustSize();
    PrecoEscolhido->setFocus();
    ExecModal(*this);
    return PrecoEscolhidoTexto != "0";
}

void TEstoqueEscolherPreco::PrecoEscolhidoKeyPress(QChar tecla)
{
    if (tecla.isDigit()) {
        const int n = tecla.digitValue();
        // The range test comes first because Paineis has no panel at 0 and ends at 6: key 7 stops
        // before Paineis[7] is read. Key 3 with its panel hidden passes false, as that price is
        // not offered.
        EscolherTeclaPreco(escolha_, n, n >= 1 && n <= 6 && !Paineis[n]->isHidden());
    }
    // Closing gives a rejected result even after a good choice, which is why Executar looks at the
    // text instead.
    close();
}

bool TEstoqueEscolherPreco::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == PrecoEscolhido && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        // Keys without text, such as Shift or the arrows, are swallowed and the window stays open.
        // Enter and Tab carry a text, so they close it like any other non-digit.
        if (k->key() == Qt::Key_Escape)
            close();
        else if (!k->text().isEmpty())
            PrecoEscolhidoKeyPress(k->text().at(0));
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

bool EscolherPrecoProduto(const QString& produto, const QDate& data)
{
    TEstoqueEscolherPreco janela;
    return janela.Executar(produto, {}, data);
}
