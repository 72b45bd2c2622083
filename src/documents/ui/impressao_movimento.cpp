/*
 * Runs the printing of the documents screen: two buttons in the screen's bar and a floating panel
 * to choose a layout. TipoDefinido sets the buttons by document type and user rights and empties
 * the layout list, which PreviewGeralClick fills again when it is next needed. PreviewGeralClick
 * first stores pending edits, then either takes the configured layout at once or shows the panel.
 * Both ways end in SigaImprimirClick, which gathers the fields and callbacks through Contexto and
 * passes them to SigaImprimir.
 */
#include "documents/ui/impressao_movimento.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "documents/tipos_documento.h"
#include "documents/ui/estoque_saida.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/printer_choice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// The key is either a fixed answer or the name of a right. Empty and "nao" refuse, "sim" and
// "livre" allow, and any other text is looked up among the user's rights.
bool DireitoImprimir(const QString& chave)
{
    if (chave.isEmpty() || chave == "nao")
        return false;
    if (chave == "sim" || chave == "livre")
        return true;
    return TemDireito(chave, false);
}

// The installation's default order of the documents list, "[Data] (Decrescente)": the column's
// caption and the direction word.
std::pair<QString, QString> OrdemPadraoLista()
{
    // "[Data] (Decrescente)" gives the column "Data" and the word "Decrescente". A missing part,
    // or a bracket that is not closed, leaves its half empty and MontarLista supplies the default.
    const QString valor = Settings().text("TipoOrdenacao").trimmed();
    QString coluna, sentido;
    if (valor.startsWith('[')) {
        const qsizetype fim = valor.indexOf(']');
        if (fim > 0)
            coluna = valor.mid(1, fim - 1);
    }
    const qsizetype abre = valor.indexOf('(');
    if (abre >= 0)
        sentido = valor.mid(abre + 1).remove(')').trimmed();
    return {coluna, sentido};
}

} // namespace

// The panel is a child of the screen, but its two opening buttons are made as children of the
// screen and placed in the bar, so they stay visible while the panel is hidden.
TImpressaoMovimento::TImpressaoMovimento(TEstoqueSaida* tela, QHBoxLayout* barra) : QFrame(tela), tela_(tela)
{
    setObjectName("PnImprimir");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    hide();
    auto botao = [](QWidget* pai, const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, pai);
        b->setObjectName(nome);
        b->setToolTip(dica);
        return b;
    };
    PreviewGeral = botao(tela, "PreviewGeral", "Preview", "Preview Geral");
    BtImprimir = botao(tela, "BtImprimir", "Imprima", "Imprime direto pra impressora (configurar modelo)");
    barra->addWidget(PreviewGeral);
    barra->addWidget(BtImprimir);
    connect(PreviewGeral, &QPushButton::clicked, this, [this] { PreviewGeralClick(false); });
    connect(BtImprimir, &QPushButton::clicked, this, [this] { PreviewGeralClick(true); });

    auto* grade = new QGridLayout(this);
    auto* titulo = new QLabel("Imprimir", this);
    titulo->setObjectName("ImImprimir");
    grade->addWidget(titulo, 0, 0, 1, 4);
    CbTipoListagem = new QListWidget(this);
    CbTipoListagem->setObjectName("CbTipoListagem");
    grade->addWidget(CbTipoListagem, 1, 0, 1, 4);
    connect(CbTipoListagem, &QListWidget::itemDoubleClicked, this, [this] { SigaImprimirClick(false); });
    int coluna = 0;
    // Places a caption on row 2 and its edit on row 3 and moves on one column. The counter is
    // shared by reference and has to return to 0 before the row of buttons is laid out.
    auto campo = [&](const char* nome, const QString& rotulo) {
        auto* l = new QLabel(rotulo, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        l->setBuddy(e);
        grade->addWidget(l, 2, coluna);
        grade->addWidget(e, 3, coluna++);
        return e;
    };
    Att = campo("Att", "Atenção de");
    EdCsll = campo("EdCsll", "%CSLL");
    EdPis = campo("EdPis", "%PIS");
    EdCofins = campo("EdCofins", "Cofins");
    BtSigaImprimir = botao(this, "BtSigaImprimir", "Siga", "Impressão em Tela");
    BtPrint = botao(this, "BtPrint", "Preview", "Imprimir na Impressora");
    BtDefineImpressora = botao(this, "BtDefineImpressora", "Setup", "Escolher Impressora");
    BtSaidaImprimir = botao(this, "BtSaidaImprimir", "Esc", "Saída ( Esc )");
    coluna = 0;
    for (QPushButton* b : {BtSigaImprimir, BtPrint, BtDefineImpressora, BtSaidaImprimir})
        grade->addWidget(b, 4, coluna++);
    // Qt fires a button's shortcut only while the button is visible, so Esc is taken by this panel
    // only when it is open.
    BtSaidaImprimir->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(BtSigaImprimir, &QPushButton::clicked, this, [this] { SigaImprimirClick(false); });
    connect(BtPrint, &QPushButton::clicked, this, [this] { SigaImprimirClick(true); });
    connect(BtDefineImpressora, &QPushButton::clicked, this, [this] { DefineImpressoraClick(); });
    connect(BtSaidaImprimir, &QPushButton::clicked, this, [this] { SaidaImprimirClick(); });
}

// Emptying the list is what makes the next PreviewGeralClick load the new type's layouts. An
// unknown caption gives a null type and disables both buttons.
void TImpressaoMovimento::TipoDefinido(const QString& caption)
{
    CbTipoListagem->clear();
    const TipoDocumento* t = TipoPorCaption(caption);
    const bool pode = t && DireitoImprimir(t->imprimir);
    PreviewGeral->setEnabled(pode);
    // The two reservation types keep the preview but not the direct button.
    BtImprimir->setEnabled(pode && caption != "Reserva" && caption != "Reserva Cancelada");
}

// Appends without clearing, so it must be called on an empty list; otherwise the layouts would
// appear twice.
void TImpressaoMovimento::MontarLista()
{
    const QString tipo = tela_->CbTipo->currentText();
    CbTipoListagem->addItems(LayoutsDoTipo(NomeTipoBase(tipo), tipo));
    if (CbTipoListagem->count() > 0)
        CbTipoListagem->setCurrentRow(0);
    // Building the list puts the documents list's order back to the installation's default.
    const auto [coluna, sentido] = OrdemPadraoLista();
    // A caption not found in the combo gives index -1, which leaves no order selected.
    tela_->CbOrdem->setCurrentIndex(tela_->CbOrdem->findText(coluna.isEmpty() ? QString("Data") : coluna));
    // Only the exact word "Crescente" gives ascending order; an empty or different word gives
    // descending.
    if (sentido != "Crescente")
        tela_->CkDecrescente->setChecked(true);
    else
        tela_->CkCrescente->setChecked(true);
}

// Built anew for each print, so it holds the field texts of that moment. The callbacks capture
// this panel and must not be called after it is gone.
ImpressaoMovimento TImpressaoMovimento::Contexto()
{
    ImpressaoMovimento ctx;
    TEstoqueArq& arq = tela_->arq();
    ctx.arq = &arq;
    ctx.tipoNome = tela_->CbTipo->currentText();
    ctx.nomeTipoBase = NomeTipoBase(ctx.tipoNome);
    ctx.att = Att->text();
    ctx.modo = ModoImprimir;
    ctx.csll = EdCsll->text();
    ctx.pis = EdPis->text();
    ctx.cofins = EdCofins->text();
    ctx.ordemDetalhe = tela_->OrdemDetalhe;
    // These two fields may be null, and the context then keeps its default texts.
    if (tela_->VlConsignacaoTotal)
        ctx.totalConsignacao = tela_->VlConsignacaoTotal->text();
    if (tela_->QtConsignacaoDevolvida)
        ctx.valorDevolvido = tela_->QtConsignacaoDevolvida->text();
    ctx.tela = tela_;
    ctx.lista = CbTipoListagem;
    // The address labels are the screen's own.
    ctx.boleto = [this] { tela_->findChild<QPushButton*>("BtBoleto")->click(); };
    ctx.etiquetas = [this] { tela_->MontaEtiqueta(); };
    ctx.fecharPainel = [this] { SaidaImprimirClick(); };
    // A party the receipt cannot name: the list is left on its customer column, for F3.
    ctx.focarCliente = [this] {
        if (const auto& selecionar = tela_->arq().form.selecionarColunaCabecalho)
            selecionar("cliente");
        tela_->DbgVenda->setFocus();
    };
    return ctx;
}

// `direto` asks for the configured layout without the panel. If that layout is not set or not in
// the list, a message is shown and the panel opens as in the normal case.
void TImpressaoMovimento::PreviewGeralClick(bool direto)
{
    TEstoqueArq& arq = tela_->arq();
    // What is being typed is saved first, so the layouts print what the screen shows.
    Dataset& itens = arq.Detalhe();
    // An item line being edited with neither code nor description is dropped, as there is nothing
    // to store; any other is posted. The items are settled before the header.
    if (itens.state() == Dataset::State::Insert || itens.state() == Dataset::State::Edit) {
        if (TextoCampo(itens, "codigo").isEmpty() && TextoCampo(itens, "descricao").isEmpty())
            itens.cancel();
        else
            itens.post();
    }
    if (arq.Venda.state() == Dataset::State::Insert || arq.Venda.state() == Dataset::State::Edit)
        arq.Venda.post();
    if (arq.form.montaDetalhe)
        arq.form.montaDetalhe();
    // A list already filled is kept, so the layout chosen last stays selected until the type
    // changes.
    if (CbTipoListagem->count() == 0)
        MontarLista();
    const QString tipo = tela_->CbTipo->currentText();
    // The contact and the three rates are set again at every opening, so values typed for an
    // earlier print do not carry over. The rates are texts with a decimal comma.
    Att->setText(ContatoDocumento(tipo, TextoCampo(arq.Venda, "cliente")));
    EdCsll->setText("1,00");
    EdPis->setText("0,65");
    EdCofins->setText("3,00");
    if (direto) {
        const QString padrao = Settings().text("ImpressaoPadraoMovimento");
        const auto achados = CbTipoListagem->findItems(padrao, Qt::MatchExactly);
        if (padrao.isEmpty()) {
            MostrarMensagem(NomeUsuario + " não foi definido na configuração o tipo de impressão padrão escolha o "
                                          "tipo de impressão !!!",
                            "Atenção", "OK");
        } else if (achados.isEmpty()) {
            MostrarMensagem(NomeUsuario + " o tipo de impressão configurado [" + padrao +
                                "] não foi encontrado na relação de tipo de impressões disponiveis para o tipo de "
                                "movimentação de estoque [" +
                                tipo + "] escola o tipo de impressão !!!",
                            "Atenção", "OK");
        } else {
            // The row has to become the current one because SigaImprimirClick reads its layout
            // from there. The return keeps the panel closed.
            CbTipoListagem->setCurrentItem(achados.first());
            SigaImprimirClick(false);
            return;
        }
    }
    // The panel, centred on the screen, its list focused.
    adjustSize();
    // The size was adjusted just before, since this uses it. A panel of 400 by 300 on a screen of
    // 1000 by 700 goes to 300, 200, relative to the screen widget.
    move((tela_->width() - width()) / 2, (tela_->height() - height()) / 2);
    show();
    raise();
    CbTipoListagem->setFocus();
}

// `imprimir` chooses the mode: "P" from the BtPrint button, "V" from the Siga button, a double
// click or the direct way.
void TImpressaoMovimento::SigaImprimirClick(bool imprimir)
{
    // An empty list has nothing to print.
    QListWidgetItem* escolhido = CbTipoListagem->currentItem();
    if (!escolhido)
        return;
    // Must be set before Contexto(), which copies the mode into the context.
    ModoImprimir = imprimir ? "P" : "V";
    ImpressaoMovimento ctx = Contexto();
    try {
        SigaImprimir(escolhido->text(), ctx);
    } catch (const SilentAbort&) {
        // A layout that ends its handler silently (after its preview) ends here.
    }
}

void TImpressaoMovimento::DefineImpressoraClick() { EscolherImpressora(); }

// Also called by the layouts through `fecharPainel`. It only hides the panel, so the list and its
// selection remain for the next opening.
void TImpressaoMovimento::SaidaImprimirClick()
{
    hide();
    tela_->DbgVenda->setFocus();
}
