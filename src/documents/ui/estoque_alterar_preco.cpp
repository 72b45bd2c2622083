/*
 * Lets the user change a product's four sale prices in a modal dialog. Executar looks the product
 * up by code and company, keeps its recno, decides which panels show and remembers the text put in
 * each edit. BtSalvarClick then reads the edits back, compares them with those remembered texts
 * and writes the changed columns to the row of that recno. The panels, the edits, the remembered
 * texts and the column table are tied together only by position, 0 to 3, so Executar has to run
 * before a save has anything to work on.
 */
#include "documents/ui/estoque_alterar_preco.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/escolha_preco.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "widgets/virgula_decimal.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The four prices in their panels' order: column, price name type, right (empty: none asked),
// flag, and the caption of a refused text.
struct PainelPrecoProduto
{
    const char* coluna;
    int nomePreco;
    const char* direito;
    const char* flag;
};
// Row n describes the panel and edit at index n of the arrays built in Executar and BtSalvarClick,
// so a reordering must be made in all three places. The price name types follow their own
// numbering: the second row uses 3 and the third uses 2.
const PainelPrecoProduto PaineisAlterarPreco[] = {
    {"precovenda", 1, "", "VisivelPrecoVenda"},
    {"precorevenda", 3, "movimentoescolherprecorevenda", "VisivelPrecoRevenda"},
    {"precopromocao", 2, "movimentoescolherprecopromocao", "VisivelPrecoPromocao"},
    {"precopromocaorevenda", 4, "movimentoescolherprecopromocaorevenda", "VisivelPrecoPromocaoRevenda"},
};

} // namespace

TEstoqueAlterarPreco::TEstoqueAlterarPreco(QWidget* parent) : QDialog(parent)
{
    setObjectName("TEstoqueAlterarPreco");
    setWindowTitle("Alterar preço de Estoque");
    auto* raiz = new QVBoxLayout(this);
    // Takes the member pointers by reference and fills them in. The label is left without text
    // because the price names are only set in Executar.
    auto painel = [&](QFrame*& frame, QLineEdit*& edit, const char* nome, const char* nomeEdit) {
        frame = new QFrame(this);
        frame->setObjectName(nome);
        frame->setFrameShape(QFrame::Panel);
        auto* l = new QHBoxLayout(frame);
        auto* rotulo = new QLabel(frame);
        rotulo->setObjectName(QString(nome) + "Rotulo");
        l->addWidget(rotulo);
        edit = new QLineEdit(frame);
        edit->setObjectName(nomeEdit);
        edit->setAlignment(Qt::AlignRight);
        // The prices are typed with the decimal comma: a "." keyed becomes one, so that "12.5"
        // is stored as 12,50 and not read, its point taken for thousands, as 125,00.
        edit->installEventFilter(new VirgulaDecimal(edit));
        l->addWidget(edit);
        raiz->addWidget(frame);
    };
    painel(PrecoVenda, DbVenda, "PrecoVenda", "DbVenda");
    painel(PrecoRevenda, DbRevenda, "PrecoRevenda", "DbRevenda");
    painel(PrecoPromocaoVenda, DbPromocao, "PrecoPromocaoVenda", "DbPromocao");
    painel(PrecoPromocaoRevenda, DbPromocaoRevenda, "PrecoPromocaoRevenda", "DbPromocaoRevenda");
    auto* escolher = new QFrame(this);
    escolher->setObjectName("PnEscolherPreco");
    auto* botoes = new QHBoxLayout(escolher);
    botoes->addWidget(new QLabel("defina direitos e configurações", escolher));
    BtSalvar = new QPushButton("&Siga", escolher);
    BtSalvar->setObjectName("BtSalvar");
    BtSalvar->setToolTip("Gravar dados ( Alt + G )");
    BtSaida = new QPushButton("Esc", escolher);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída (Esc)");
    botoes->addWidget(BtSalvar);
    botoes->addWidget(BtSaida);
    raiz->addWidget(escolher);
    connect(BtSalvar, &QPushButton::clicked, this, [this] { BtSalvarClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { reject(); });
    // Alt+G is added by hand because the button's own mnemonic, from "&Siga", is Alt+S; both reach
    // the same save.
    auto* gravar = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_G), this);
    connect(gravar, &QShortcut::activated, this, [this] { BtSalvarClick(); });
    // Enter in the sale price moves on, as the other edits do.
    connect(DbVenda, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

bool TEstoqueAlterarPreco::Executar(const QString& empresa, const QString& codigo)
{
    Dataset estoque(ConexaoRede());
    AbrirSql(
        estoque, ConexaoRede(),
        "select recno,precovenda,precorevenda,precopromocao,precopromocaorevenda from estoque where codigo=" +
            ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresa));
    // An empty recno marks a product that was not found: the edits then show zero and the save
    // skips its update.
    recno_ = estoque.isEmpty() ? QString() : estoque.fieldByName("recno").asString();
    QFrame* paineis[] = {PrecoVenda, PrecoRevenda, PrecoPromocaoVenda, PrecoPromocaoRevenda};
    QLineEdit* edits[] = {DbVenda, DbRevenda, DbPromocao, DbPromocaoRevenda};
    for (int n = 0; n < 4; ++n) {
        const PainelPrecoProduto& p = PaineisAlterarPreco[n];
        const bool direito = QString(p.direito).isEmpty() || TemDireito(p.direito, false);
        paineis[n]->setVisible(direito && Settings().flag(p.flag));
        // The search by type works because each panel holds a single label; a second one would
        // make the result ambiguous.
        paineis[n]->findChild<QLabel*>()->setText("   " + NomePreco(p.nomePreco));
        mostrados_[n] = TextoFixo(estoque.isEmpty() ? 0 : estoque.fieldByName(p.coluna).asFloat(), 2, 15);
        edits[n]->setText(mostrados_[n]);
    }
    // isHidden is asked instead of isVisible because the dialog is not on screen yet, when
    // isVisible would be false for every panel.
    if (!PrecoVenda->isHidden())
        DbVenda->setFocus();
    else if (!PrecoPromocaoVenda->isHidden())
        DbPromocao->setFocus();
    else if (Settings().flag("VisivelPrecoRevenda"))
        DbRevenda->setFocus();
    // Shrinks the window to the panels left visible for this product and user.
    adjustSize();
    ExecModal(*this);
    return true;
}

void TEstoqueAlterarPreco::BtSalvarClick()
{
    QLineEdit* edits[] = {DbVenda, DbRevenda, DbPromocao, DbPromocaoRevenda};
    QStringList colunas;
    // All four texts are read before anything is written, so a refusal at the last one leaves the
    // row untouched. A typed "1.234,50" loses its point and is read as 1234,50. The change test
    // compares texts, not amounts: "10,5" typed over "10,50" counts as changed and is written.
    for (int n = 0; n < 4; ++n) {
        double valor = 0;
        // Typed with thousands points as shown, or bare.
        if (!LerValor(QString(edits[n]->text()).remove('.'), valor)) {
            MostrarMensagem(NomeUsuario + ", o valor [" + edits[n]->text() + "] de " +
                                NomePreco(PaineisAlterarPreco[n].nomePreco).trimmed() +
                                " não é um número válido !!!",
                            "Atenção", "ERRO");
            edits[n]->setFocus();
            return;
        }
        // Writing back the two places shown would cut a price stored with four.
        if (edits[n]->text().trimmed() != mostrados_[n].trimmed())
            colunas << QString(PaineisAlterarPreco[n].coluna) + "=" + ValorSql(valor);
    }
    // One statement: the product never holds half of the prices typed.
    if (!recno_.isEmpty() && !colunas.isEmpty())
        ExecutaSql("update estoque set " + colunas.join(",") + " where recno=" + ColocarAspas(recno_),
                   nullptr, true);
    // Reached also when no price changed or no product was found, so the dialog closes without an
    // update.
    accept();
}
