/*
 * Puts up four modal dialogs of the counter: the exchange of goods, the capture of a quote, the
 * capture of a pre-sale and the quick product search. Each is opened through a static method that
 * runs it, and the three that choose something return what was captured or chosen. The two capture
 * dialogs share the list filling and key handling defined at the top. Searches and writes are
 * mostly left to functions elsewhere, while these classes keep the fields, the focus and the found
 * product in step. Key handling runs through event filters, because Enter means something
 * different from field to field.
 */
#include "counter/ui/dialogos_balcao.h"

#include "checkout/caixa_db.h"
#include "checkout/captura_balcao.h"
#include "checkout/consultas_caixa.h"
#include "checkout/troca_mercadoria.h"
#include "checkout/ui/lista_produtos_tela.h"
#include "core/business/ganchos_negocio.h"
#include "core/documents/escolha_preco.h"
#include "core/documents/grade_item.h"
#include "core/files/ajuda.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "counter/orcamento_balcao.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/esc_preco.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {
QLineEdit* EditDialogoBalcao(QWidget* pai, const QString& nome, const QString& texto = {})
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

QPushButton* BotaoDialogoBalcao(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could then
    // press one. Here Enter is left to the fields and the event filters.
    b->setAutoDefault(false);
    return b;
}

void MensagemDialogoBalcao(const QString& texto, const QString& titulo = "Atenção")
{
    MostrarMensagem(ComUsuario(texto), titulo, "OK", {.cor = Vermelho});
}

// Fills a list from the rows of a query: the first column hidden (the key).
void ListarDialogoBalcao(QTableWidget* grade, const QString& sql, const QStringList& titulos)
{
    // The query runs before the list is emptied, so one that throws leaves the earlier rows on the
    // screen.
    const ResultSet r = ConexaoCaixaRede()->query(sql);
    grade->clear();
    // The titles decide how many columns are shown, and query columns beyond them are ignored.
    // Hiding a key column is left to the caller.
    grade->setColumnCount(int(titulos.size()));
    grade->setHorizontalHeaderLabels(titulos);
    grade->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i)
        for (int j = 0; j < int(titulos.size()) && j < int(r.rows[i].size()); ++j)
            grade->setItem(i, j, new QTableWidgetItem(r.rows[i][j].value_or(QString())));
    // Selects the first row at once, so the confirm button has a current row without a click on
    // the list.
    if (grade->rowCount() > 0)
        grade->setCurrentCell(0, 0);
}

// The keys the number field and the list of a capture dialog share: Down in the field selects the
// list's first column and focuses it, Up on the list's first row goes back to the field, Delete
// on the list is swallowed, Enter on the list runs `escolher`. True when the key was taken.
bool TeclaCapturaBalcao(QObject* objeto, QEvent* evento, QLineEdit* numero, QTableWidget* grade,
                        const std::function<void()>& escolher)
{
    // Other events are reported as not taken, and the caller passes them to QDialog.
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (objeto == numero && tecla == Qt::Key_Down) {
        // Down is taken even when the list is hidden or empty; the focus then stays in the number
        // field.
        if (grade->isVisible() && grade->rowCount() > 0) {
            // currentRow is -1 when nothing is selected, and max turns that into the first row.
            grade->setCurrentCell(std::max(grade->currentRow(), 0), 0);
            grade->setFocus();
        }
        return true;
    }
    if (objeto != grade)
        return false;
    // Also true when no row is current (-1), so Up leads back to the field in that case too.
    if (tecla == Qt::Key_Up && grade->currentRow() <= 0) {
        numero->setFocus();
        return true;
    }
    if (tecla == Qt::Key_Delete)
        return true;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        escolher();
        return true;
    }
    return false;
}
} // namespace

// --- The exchange of goods ---------------------------------------------------------------------

TCxTrocarProduto::TCxTrocarProduto(const QString&, const QString& vendedor, const QString& empresa,
                                   QWidget* parent, const QString& tipoPreco)
    : QDialog(parent), vendedor_(vendedor), empresa_(empresa), tipoPreco_(tipoPreco)
{
    setObjectName("CxTrocarProduto");
    setWindowTitle(" Trocar Produto");
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel("Código - [F2] ver produtos", this));
    CodigoTroca = EditDialogoBalcao(this, "CodigoTroca");
    EdDescricao = EditDialogoBalcao(this, "EdDescricao");
    EdDescricao->setReadOnly(true);
    MemoDetalhada = new QPlainTextEdit(this);
    MemoDetalhada->setObjectName("MemoDetalhada");
    MemoDetalhada->setReadOnly(true);
    // Without this, Tab would be kept by the text box instead of moving to the next field.
    MemoDetalhada->setTabChangesFocus(true);
    MemoDetalhada->setMaximumHeight(60);
    QtdeTroca = EditDialogoBalcao(this, "QtdeTroca", "1");
    EdPrecoVenda = EditDialogoBalcao(this, "EdPrecoVenda");
    TrocaDesconto = EditDialogoBalcao(this, "TrocaDesconto", "0,00");
    EdTotal = EditDialogoBalcao(this, "EdTotal");
    EdTotal->setReadOnly(true);
    raiz->addWidget(CodigoTroca);
    raiz->addWidget(EdDescricao);
    raiz->addWidget(MemoDetalhada);
    auto* linha = new QHBoxLayout;
    for (const auto& [rotulo, edit] :
         {std::pair{"Qtde", QtdeTroca}, std::pair{"R$ uni", EdPrecoVenda},
          std::pair{"Desc ítem R$", TrocaDesconto}, std::pair{"R$ Total", EdTotal}}) {
        linha->addWidget(new QLabel(rotulo, this));
        linha->addWidget(edit);
    }
    raiz->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    auto* siga = BotaoDialogoBalcao(this, "ImSiga", "Executar  (Alt + S)");
    auto* saida = BotaoDialogoBalcao(this, "ImSaida", "Saída");
    botoes->addWidget(siga);
    botoes->addWidget(saida);
    raiz->addLayout(botoes);
    connect(siga, &QPushButton::clicked, this, [this] {
        // A SilentAbort ends the attempt quietly here: the dialog stays open with its fields as
        // they are.
        try {
            Lancar();
        } catch (const SilentAbort&) {
        }
    });
    connect(saida, &QPushButton::clicked, this, &QDialog::reject);
    // The filter is set on each field because the key arrives at the one with the focus, and Alt+S
    // and Enter must work from wherever the user is.
    for (QWidget* e : std::initializer_list<QWidget*>{CodigoTroca, EdDescricao, MemoDetalhada, QtdeTroca,
                                                      EdPrecoVenda, TrocaDesconto, EdTotal})
        e->installEventFilter(this);
    // Typing makes the product found earlier stale, so its code, grid cell and label mark are
    // dropped together. textEdited fires for the user's typing and not for setText, which lets
    // LocalizarCodigo write the product's code into the field without losing what it has just
    // found.
    connect(CodigoTroca, &QLineEdit::textEdited, this, [this] {
        codigoProduto_.clear();
        celulaGrade_.clear();
        etiqueta_ = false;
    });
}

// The user's own right is tried first, and a release is asked for only when it is missing. The
// result tells whether the dialog was opened, not whether anything was returned in it.
bool TCxTrocarProduto::executar(const QString& cliente, const QString& vendedor, const QString& empresa,
                                QWidget* parent, const QString& tipoPreco)
{
    if (!TemDireito("CaixaTrocaProduto", false) &&
        !GanchosNegocio::atual().PedirLiberacao("Troca de Produtos", "CaixaTrocaProduto",
                                                "Troca de Produtos para Cliente: " + cliente))
        return false;
    TCxTrocarProduto dialogo(cliente, vendedor, empresa, parent, tipoPreco);
    ExecModal(dialogo);
    return true;
}

// Takes price, quantity and unit discount from the fields as they stand, together with the mark of
// a scale label, which TotalTroca also needs. Call it after changing one of them, since the total
// field does not follow by itself.
void TCxTrocarProduto::AtualizarTotal()
{
    EdTotal->setText(
        QString::number(TotalTroca(TextoParaValor(EdPrecoVenda->text()), TextoParaValor(QtdeTroca->text()),
                                   TextoParaValor(TrocaDesconto->text()), etiqueta_),
                        'f', 2)
            .replace('.', ','));
}

// Looks up the typed code and fills the fields from the product. When nothing is found it shows
// the reason given, clears the two descriptions and goes back to the code.
void TCxTrocarProduto::LocalizarCodigo()
{
    const ProdutoTroca p = LocalizarProdutoTroca(CodigoTroca->text(), empresa_);
    if (p.codigo.isEmpty()) {
        EdDescricao->clear();
        MemoDetalhada->clear();
        MensagemDialogoBalcao(p.recusa);
        CodigoTroca->setFocus();
        return;
    }
    // These three describe one lookup and are set together; Lancar reads them later without
    // searching again.
    codigoProduto_ = p.codigo;
    celulaGrade_ = p.celulaGrade;
    etiqueta_ = p.etiqueta;
    // A scale label stays in the field as it was read; any other code shows the product's own.
    if (!p.etiqueta && CodigoTroca->text().trimmed() != p.codigo)
        CodigoTroca->setText(p.codigo);
    MemoDetalhada->setPlainText(p.detalhada);
    EdDescricao->setText(p.descricao);
    double preco = p.preco;
    // Where the price does not follow the payment form, a product with other prices offers them,
    // the sale's price list first; leaving the choice keeps the sale price.
    if (!ConfigLocalAtiva("PagamentoPrecoPercentual") && p.outrosPrecos) {
        // PrecoEscolhido is a shared variable that carries the price into the choice and the
        // answer back out. It is set beforehand so an earlier product's price cannot be read as
        // this one's.
        PrecoEscolhido = TextoPreco(p.preco);
        EscolherPreco(p.recno, tipoPreco_);
        if (const double escolhido = TextoParaValor(PrecoEscolhido); escolhido > 0)
            preco = escolhido;
    }
    EdPrecoVenda->setText(QString::number(preco, 'f', 2).replace('.', ','));
    // The quantity read from the label replaces the typed one. It is written without padding
    // zeros, so 1.235 shows as "1,235" and 2 as "2".
    if (p.qtdeEtiqueta > 0)
        QtdeTroca->setText(QString::number(p.qtdeEtiqueta, 'g', 10).replace('.', ','));
    // Comes after the price and the quantity have been set, as the total is worked out from the
    // fields.
    AtualizarTotal();
    QtdeTroca->setFocus();
}

// Books one return: finds the product if that has not been done, checks the item, settles the grid
// movement when the product has one, then writes the item and empties the fields for the next.
// Each way out before the end keeps the fields, so the user can correct and try again.
void TCxTrocarProduto::Lancar()
{
    if (CodigoTroca->text().trimmed().isEmpty()) {
        MensagemDialogoBalcao(", informe primeiro o código do produto !!!");
        CodigoTroca->setFocus();
        return;
    }
    // The button or Alt+S can be used without Enter on the code, so the lookup may still be due.
    // If it finds nothing, its message has been shown and the second test ends the attempt.
    if (codigoProduto_.isEmpty())
        LocalizarCodigo();
    if (codigoProduto_.isEmpty())
        return;
    // Price, quantity or discount may have changed since the last calculation, so the total is
    // renewed before it goes into the item.
    AtualizarTotal();
    ItemTroca item;
    item.etiqueta = etiqueta_;
    item.codigo = codigoProduto_;
    item.empresa = empresa_;
    item.vendedor = vendedor_;
    item.preco = TextoParaValor(EdPrecoVenda->text());
    item.qtde = TextoParaValor(QtdeTroca->text());
    item.descontoUnitario = TextoParaValor(TrocaDesconto->text());
    item.total = TextoParaValor(EdTotal->text());
    // Refused before the grid records anything for it.
    if (const QString recusa = AcertarItemTroca(item); !recusa.isEmpty()) {
        MensagemDialogoBalcao(recusa);
        TrocaDesconto->setFocus();
        return;
    }
    if (!celulaGrade_.isEmpty()) {
        // The cell's movement points at the row this return is about to take on this machine.
        const qint64 proximo =
            ValorCaixa("select ifnull(max(recno),0) from " + TabelaItensCaixa(), ConexaoCaixaLocal())
                .toLongLong() +
            1;
        QString produto;
        // When the grid movement is not recorded, the cell is kept and no item is written.
        if (!LancarGradeItem(celulaGrade_, empresa_, QtdeTroca->text(), "troca", produto))
            return;
        // Emptied as soon as the movement is recorded. If the item is refused further down,
        // another attempt does not record this same cell a second time.
        celulaGrade_.clear();
        item.recno = proximo;
    } else if (ExisteCaixa(
                   "select grade.recno from grade inner join estoque on grade.id_estoque=estoque.recno "
                   "where estoque.codigo=" +
                       ColocarAspas(codigoProduto_) + " and estoque.empresa=" + ColocarAspas(empresa_) +
                       " limit 0,1",
                   ConexaoCaixaRede())) {
        // A product sold by size and colour returns through its grid; leaving it records nothing.
        const QString escolha = QString(EscolherGradeCaixa(CodigoMaquina, codigoProduto_, empresa_,
                                                           TextoParaValor(QtdeTroca->text()), "7"))
                                    .remove(CodigoMaquina);
        // An empty answer or "0" means no cell was picked. What remains once the machine code is
        // taken out is the row number the item will use.
        if (escolha.trimmed().isEmpty() || escolha == "0")
            return;
        item.recno = escolha.toLongLong();
    }
    // The last check and the write happen together here. On a refusal the cursor goes to the
    // discount and the fields stay filled.
    if (const QString recusa = LancarItemTroca(item); !recusa.isEmpty()) {
        MensagemDialogoBalcao(recusa);
        TrocaDesconto->setFocus();
        return;
    }
    ++lancados;
    // Clearing a field from code does not fire textEdited, so the found product has to be
    // forgotten here by hand. The grid cell needs no reset, since it is already empty on each path
    // that reaches this point.
    codigoProduto_.clear();
    etiqueta_ = false;
    for (QLineEdit* e : {CodigoTroca, EdDescricao, EdPrecoVenda, EdTotal})
        e->clear();
    MemoDetalhada->clear();
    QtdeTroca->setText("1");
    TrocaDesconto->setText("0,00");
    MostrarMensagem(ComUsuario(", ítem lançado !!!"), "Atenção", "OK");
    CodigoTroca->setFocus();
}

// Handles the dialog's keys in order: Alt+S anywhere, F1 and F2 on the code, the decimal point in
// two fields, then Enter. Returning true keeps the key from the field and from QDialog.
bool TCxTrocarProduto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->key() == Qt::Key_S && (k->modifiers() & Qt::AltModifier)) {
        Lancar();
        return true;
    }
    if (objeto == CodigoTroca && k->key() == Qt::Key_F1) {
        AbrirAjuda({}, ArquivoAjudaPadrao);
        return true;
    }
    if (objeto == CodigoTroca && k->key() == Qt::Key_F2) {
        // Goods of the types "Patrimônio" and "Consumo" are left out of the list, so they cannot
        // be picked here.
        const QString codigo =
            TListaProdutosCaixa::Escolher(empresa_, "tipoproduto<>'Patrimônio' and tipoproduto<>'Consumo'",
                                          ConfigLocalAtiva("GrPagamentoPrecoPercentual"))
                .codigo;
        if (!codigo.isEmpty()) {
            CodigoTroca->setText(codigo);
            // The code was set by the program and not typed, so the earlier product is dropped by
            // hand before the new lookup.
            codigoProduto_.clear();
            celulaGrade_.clear();
            etiqueta_ = false;
            LocalizarCodigo();
            // Overrides the focus LocalizarCodigo has just set: after a pick from the list the
            // user continues at the discount.
            TrocaDesconto->setFocus();
        } else {
            EdDescricao->clear();
            MemoDetalhada->clear();
            CodigoTroca->setFocus();
        }
        return true;
    }
    // Amounts use a decimal comma, so the point key writes one: typing 1.5 gives "1,5". insert
    // also replaces selected text, as normal typing would.
    if (k->text() == "." && (objeto == QtdeTroca || objeto == TrocaDesconto)) {
        static_cast<QLineEdit*>(objeto)->insert(",");
        return true;
    }
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, evento);
    // Enter depends on the field. On the code it looks the product up; on the discount it renews
    // the total and moves there; on the others it books the return, provided a code is present.
    if (objeto == CodigoTroca)
        LocalizarCodigo();
    else if (CodigoTroca->text().trimmed().isEmpty()) {
        MensagemDialogoBalcao(", informe primeiro o código do produto !!!");
        CodigoTroca->setFocus();
    } else if (objeto == TrocaDesconto) {
        AtualizarTotal();
        EdTotal->setFocus();
    } else
        Lancar();
    return true;
}

// --- The quote capture -------------------------------------------------------------------------

TCaixaCapturarOrcamento::TCaixaCapturarOrcamento(TCaixaDb& caixa, const QString& empresa, QWidget* parent,
                                                 const QString& origem)
    : QDialog(parent), caixa_(caixa), empresa_(empresa), origem_(origem)
{
    setObjectName("CaixaCapturarOrcamento");
    setWindowTitle("Capturar Orçamento");
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QHBoxLayout;
    OrcamentoNumero = EditDialogoBalcao(this, "OrcamentoNumero");
    OrcamentoNumero->setPlaceholderText("Apenas numeros");
    OrcamentoData = EditDialogoBalcao(this, "OrcamentoData");
    // The date typed by its digits alone, the slashes in place.
    OrcamentoData->setInputMask("99/99/9999");
    OrcamentoNome = EditDialogoBalcao(this, "OrcamentoNome");
    campos->addWidget(OrcamentoNumero);
    campos->addWidget(OrcamentoData);
    campos->addWidget(OrcamentoNome, 2);
    raiz->addWidget(new QLabel("Escolha o Orçamento a Capturar e Tecle ( Enter )", this));
    raiz->addLayout(campos);
    DbgCapturarOrcamento = new QTableWidget(this);
    DbgCapturarOrcamento->setObjectName("DbgCapturarOrcamento");
    // Cells cannot be edited and a click selects the whole row, since the list serves only to
    // choose a quote.
    DbgCapturarOrcamento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgCapturarOrcamento->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(DbgCapturarOrcamento, 1);
    auto* botoes = new QHBoxLayout;
    auto* siga = BotaoDialogoBalcao(this, "CapturarOrcamentoSiga", "&Siga");
    siga->setToolTip("Executar ( Alt + S )");
    auto* saida = BotaoDialogoBalcao(this, "CapturarOrcamentoSaida", "Esc");
    botoes->addWidget(siga);
    botoes->addWidget(saida);
    raiz->addLayout(botoes);
    connect(OrcamentoNumero, &QLineEdit::returnPressed, OrcamentoData, [this] { OrcamentoData->setFocus(); });
    connect(OrcamentoData, &QLineEdit::returnPressed, OrcamentoNome, [this] { OrcamentoNome->setFocus(); });
    // Among the three fields, the name is the one whose Enter starts the search.
    connect(OrcamentoNome, &QLineEdit::returnPressed, this, [this] { Pesquisar(); });
    connect(siga, &QPushButton::clicked, this, [this] { CapturarAtual(); });
    connect(DbgCapturarOrcamento, &QTableWidget::cellDoubleClicked, this, [this] { CapturarAtual(); });
    connect(saida, &QPushButton::clicked, this, &QDialog::reject);
    // Both checkouts list the pending quotes by the counter's show-captures option, the one the
    // machine's settings offer under "Frente de Caixa". With it off the dialog opens on its search
    // fields alone, without the list.
    const bool lista = ConfigLocalAtiva("BalcaoVerOrcamentoCapturar");
    // Visibility is set before the list is filled, because Listar shows the table again when it
    // finds rows.
    DbgCapturarOrcamento->setVisible(lista);
    if (lista)
        Listar(SqlOrcamentosCaptura(empresa_, {}));
    OrcamentoNumero->installEventFilter(this);
    DbgCapturarOrcamento->installEventFilter(this);
}

// The shared handler gets the first look at the key; what it does not take follows the normal
// path.
bool TCaixaCapturarOrcamento::eventFilter(QObject* objeto, QEvent* evento)
{
    if (TeclaCapturaBalcao(objeto, evento, OrcamentoNumero, DbgCapturarOrcamento,
                           [this] { CapturarAtual(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// Returns the dialog's own flag, which is set by a successful capture; leaving by Esc therefore
// returns false.
bool TCaixaCapturarOrcamento::CapturarOrcamento(TCaixaDb& caixa, const QString& empresa, QWidget* parent,
                                                const QString& origem)
{
    TCaixaCapturarOrcamento dialogo(caixa, empresa, parent, origem);
    ExecModal(dialogo);
    return dialogo.capturado;
}

void TCaixaCapturarOrcamento::Listar(const QString& sql)
{
    // The query must return its columns in the order of these titles. The methods below read
    // position 2 as the number, 5 as the customer and 7 as the total.
    ListarDialogoBalcao(DbgCapturarOrcamento, sql,
                        {"recno", "empresa", "Número", "Cx", "Data", "Nome do cliente", "Vendedor", "Total"});
    // The titles orange with black letters.
    for (int j = 0; j < DbgCapturarOrcamento->columnCount(); ++j)
        if (QTableWidgetItem* titulo = DbgCapturarOrcamento->horizontalHeaderItem(j)) {
            titulo->setBackground(QColor(255, 128, 64));
            titulo->setForeground(QColor(Qt::black));
        }
    // A quote of an even record number on light blue.
    for (int i = 0; i < DbgCapturarOrcamento->rowCount(); ++i) {
        // The item can be null, so it is tested before its text is read. Record 12 is coloured and
        // record 13 keeps the default background.
        const QTableWidgetItem* recno = DbgCapturarOrcamento->item(i, 0);
        if (!recno || recno->text().toLongLong() % 2 != 0)
            continue;
        for (int j = 0; j < DbgCapturarOrcamento->columnCount(); ++j)
            if (QTableWidgetItem* celula = DbgCapturarOrcamento->item(i, j))
                celula->setBackground(QColor(223, 239, 255));
    }
    // The keys are hidden rather than left out, since the colouring above reads the record number
    // from column 0.
    DbgCapturarOrcamento->hideColumn(0);
    DbgCapturarOrcamento->hideColumn(1);
    // What a search found is shown even with the list option off: the user is sent to the list
    // to pick one of several quotes, or left on the one refused.
    if (DbgCapturarOrcamento->rowCount() > 0)
        DbgCapturarOrcamento->show();
}

// Collects the criteria, fills the list and then acts on how many quotes came back: none gives a
// message, one asks for confirmation at once, several send the user to the list.
void TCaixaCapturarOrcamento::Pesquisar()
{
    // A date counts once its day is typed; one that does not exist stops the search with its
    // message. A number typed makes the date irrelevant.
    QDate data;
    // The masked field keeps its slashes even with nothing typed, so a test for an empty text
    // would not do. The first two characters must make a number other than 0.
    const QString textoData = OrcamentoData->text().trimmed();
    if (OrcamentoNumero->text().trimmed().isEmpty() && textoData.left(2).trimmed().toInt() != 0) {
        try {
            ValidarDataEdit(textoData, "a data para capturar orçamento", OrcamentoData);
        } catch (const SilentAbort&) {
            return;
        }
        // A year of four digits is tried first. Qt reads a two-digit year as 19xx, so "05/03/24"
        // comes out as 1924 and the added century makes it 2024. A text that fits neither form
        // stays an invalid date.
        data = QDate::fromString(textoData, "d/M/yyyy");
        if (!data.isValid())
            data = QDate::fromString(textoData, "d/M/yy").addYears(100);
    }
    // With no number, name or valid date the search would have nothing to go by, so it stops
    // before the query.
    if (OrcamentoNumero->text().trimmed().isEmpty() && OrcamentoNome->text().trimmed().isEmpty() &&
        !data.isValid()) {
        MensagemDialogoBalcao(", defina um dos campos acima para localizar orçamento !!!");
        OrcamentoNumero->setFocus();
        return;
    }
    const QString sql = SqlOrcamentosCaptura(empresa_, OrcamentoNumero->text(), OrcamentoNome->text(), data);
    Listar(sql);
    const int linhas = DbgCapturarOrcamento->rowCount();
    if (linhas == 0) {
        MensagemDialogoBalcao(", não foram encontrados registros para os dados solicitados verifique !!!");
        OrcamentoNumero->setFocus();
        return;
    }
    if (linhas == 1) {
        // There is exactly one row here, so row 0 is read without looking at the selection.
        auto celula = [this](int c) { return DbgCapturarOrcamento->item(0, c)->text(); };
        if (MostrarMensagem(ComUsuario(", o documento a ser capturada [" + celula(2) + "] Pertence a [" +
                                       celula(5) + "] no valor de [" + ValorTela(celula(7).toDouble()) +
                                       "] ?"),
                            "Responda-me", "?", {.cor = Amarelo}) == "SIM")
            Capturar(celula(2));
        else
            OrcamentoNumero->setFocus();
        return;
    }
    MensagemDialogoBalcao(", foram encontrados mais de 1 resultado na pesquisa duplo click sobre o número "
                          "desejado para continuar.");
    // Several matches: the list takes the focus, where Enter or a double click captures the
    // current row.
    DbgCapturarOrcamento->setFocus();
}

// Serves the button, the double click and Enter on the list. With no current row it does nothing;
// otherwise it asks first and then captures by the number in column 2.
void TCaixaCapturarOrcamento::CapturarAtual()
{
    const int linha = DbgCapturarOrcamento->currentRow();
    if (linha < 0)
        return;
    auto celula = [&](int c) { return DbgCapturarOrcamento->item(linha, c)->text(); };
    if (MostrarMensagem(ComUsuario(", o documento a ser capturada Pertence a [" + celula(5) +
                                   "] no valor de [" + ValorTela(celula(7).toDouble()) + "] ?"),
                        "Responda-me", "?", {.cor = Amarelo}) == "SIM")
        Capturar(celula(2));
    else
        OrcamentoNumero->setFocus();
}

void TCaixaCapturarOrcamento::Capturar(const QString& numero)
{
    // The leading :: calls the free function that does the capture; without it the name would mean
    // this class's static method, which opens the dialog. The option "convorcsemapagar" and the
    // origin are passed along.
    capturado = ::CapturarOrcamento(caixa_, empresa_, numero, ConfigLocalAtiva("convorcsemapagar"), origem_);
    // The dialog closes on success alone. After a refusal it stays open so another quote can be
    // tried.
    if (capturado)
        accept();
    else if (ExisteCaixa("select recno from " + TabelaItensCaixa() + " limit 0,1", ConexaoCaixaLocal()))
        // Refused for the items pending in the checkout: back on the list.
        DbgCapturarOrcamento->setFocus();
}

// --- The pre-sale capture into the counter -----------------------------------------------------

TBalcaoCapturar::TBalcaoCapturar(TCaixaDb& caixa, const QString& empresa, const QString& numeroCaixa,
                                 QWidget* parent)
    : QDialog(parent), caixa_(caixa), empresa_(empresa), numeroCaixa_(numeroCaixa)
{
    setObjectName("BalcaoCapturar");
    setWindowTitle("Capturar Balcão");
    auto* raiz = new QVBoxLayout(this);
    BalcaoNumero = EditDialogoBalcao(this, "BalcaoNumero");
    raiz->addWidget(BalcaoNumero);
    DbgCapturarBalcao = new QTableWidget(this);
    DbgCapturarBalcao->setObjectName("DbgCapturarBalcao");
    DbgCapturarBalcao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgCapturarBalcao->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(DbgCapturarBalcao, 1);
    auto* botoes = new QHBoxLayout;
    auto* siga = BotaoDialogoBalcao(this, "CapturarBalcaoSiga", "Enter");
    siga->setToolTip("Capturar Agora");
    auto* saida = BotaoDialogoBalcao(this, "CapturarBalcaoSaida", "Esc");
    botoes->addWidget(siga);
    botoes->addWidget(saida);
    raiz->addLayout(botoes);
    // Lists the pre-sales of origin 'B' for this company. The number has to remain the first
    // column, because CapturarAtual reads it from there.
    ListarDialogoBalcao(
        DbgCapturarBalcao,
        "select numero,DATA,cliente,vendedor,TOTAL from transito where Origem='B' and empresa=" +
            ColocarAspas(empresa_) + " order by numero",
        {"numero", "DATA", "cliente", "vendedor", "TOTAL"});
    // The option decides whether the list is shown; it has been filled either way.
    DbgCapturarBalcao->setVisible(ConfigLocalAtiva("BalcaoVerOrcamentoCapturar"));
    connect(BalcaoNumero, &QLineEdit::returnPressed, this, [this] { LocalizarNumero(); });
    connect(siga, &QPushButton::clicked, this, [this] { CapturarAtual(); });
    connect(DbgCapturarBalcao, &QTableWidget::cellDoubleClicked, this, [this] { CapturarAtual(); });
    connect(saida, &QPushButton::clicked, this, &QDialog::reject);
    BalcaoNumero->installEventFilter(this);
    DbgCapturarBalcao->installEventFilter(this);
}

bool TBalcaoCapturar::eventFilter(QObject* objeto, QEvent* evento)
{
    if (TeclaCapturaBalcao(objeto, evento, BalcaoNumero, DbgCapturarBalcao, [this] { CapturarAtual(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// Returns the number captured, or an empty text when the dialog was left without a capture.
QString TBalcaoCapturar::CapturarBalcao(TCaixaDb& caixa, const QString& empresa, const QString& numeroCaixa,
                                        QWidget* parent)
{
    TBalcaoCapturar dialogo(caixa, empresa, numeroCaixa, parent);
    ExecModal(dialogo);
    return dialogo.capturado;
}

// Completes the typed number, looks it up among the company's pre-sales and asks before capturing
// it.
void TBalcaoCapturar::LocalizarNumero()
{
    const QString numero = NormalizarNumeroPreVenda(BalcaoNumero->text(), numeroCaixa_, DataHoje());
    // The completed number is written back, so the user sees what was searched for and can correct
    // it after a miss.
    BalcaoNumero->setText(numero);
    const QStringList r =
        LinhaCaixa("select cliente,ifnull(total,0) from transito where empresa=" + ColocarAspas(empresa_) +
                       " and numero=" + ColocarAspas(numero) + " limit 0,1",
                   ConexaoCaixaRede());
    if (r.isEmpty()) {
        MensagemDialogoBalcao(", Número: " + numero + " não foi Encontrado !!!");
        BalcaoNumero->setFocus();
        return;
    }
    // The customer and the total are shown to confirm the right document. An answer other than
    // "SIM" closes the dialog, where the quote capture goes back to the number field.
    if (MostrarMensagem(ComUsuario(", a Nota de Balcão a ser capturada Pertence a [" + r.at(0) +
                                   "] no valor de [" + ValorTela(r.at(1).toDouble()) + "] ?"),
                        "Responda-me", "?", {.cor = Amarelo}) == "SIM")
        Capturar(numero);
    else
        reject();
}

// A row taken from the list already shows its customer and total, so it is captured without a
// further question.
void TBalcaoCapturar::CapturarAtual()
{
    const int linha = DbgCapturarBalcao->currentRow();
    if (linha >= 0)
        Capturar(DbgCapturarBalcao->item(linha, 0)->text());
}

void TBalcaoCapturar::Capturar(const QString& numero)
{
    // The number is stored before accept closes the dialog, as CapturarBalcao reads it right
    // after. A refused capture leaves the dialog open.
    if (CapturarPreVendaNoBalcao(caixa_, empresa_, numero)) {
        capturado = numero;
        accept();
    }
}

// --- The quick search ----------------------------------------------------------------------------

TBuscaProduto::TBuscaProduto(const QString& cliente, const QString& empresa, QWidget* parent)
    : QDialog(parent), cliente_(cliente), empresa_(empresa)
{
    setObjectName("BuscaProduto");
    setWindowTitle("Busca rápida");
    auto* raiz = new QVBoxLayout(this);
    // The brand picture at the top left and the company logo at the top right, each on a panel
    // five pixels larger than the brand picture, twenty pixels in from the edges.
    const QPixmap marca(CaminhoSistema("bmp/lgreg.bmp"));
    const QImage& logo = EstadoVariaveis().EmpresaLogo;
    // The brand picture sets the size of both panels, and the logo sets it when there is no brand
    // picture. A brand of 200 by 80 gives two panels of 205 by 85.
    const QSize tamanho = !marca.isNull() ? marca.size() : logo.size();
    // Builds one panel with its label and returns the label through the reference. A picture of
    // another size is scaled to fit with its proportions kept, and a panel without a picture is
    // hidden.
    const auto painel = [this, tamanho](const char* nomePainel, const char* nomeImagem, const QPixmap& imagem,
                                        QLabel*& rotulo) {
        auto* p = new QFrame(this);
        p->setObjectName(nomePainel);
        p->setFixedSize(tamanho + QSize(5, 5));
        rotulo = new QLabel(p);
        rotulo->setObjectName(nomeImagem);
        rotulo->setGeometry(0, 0, tamanho.width(), tamanho.height());
        rotulo->setAlignment(Qt::AlignCenter);
        if (!imagem.isNull())
            rotulo->setPixmap(imagem.size() == tamanho
                                  ? imagem
                                  : imagem.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        p->setVisible(!imagem.isNull());
        return p;
    };
    PnNivaro = painel("PnNivaro", "ImagemNivaro", marca, ImagemNivaro);
    ImagemNivaro->setToolTip("Click aqui para Sair");
    ImagemNivaro->setCursor(Qt::PointingHandCursor);
    PnCliente = painel("PnCliente", "ImagemCliente", QPixmap::fromImage(logo), ImagemCliente);
    auto* topo = new QHBoxLayout;
    // The root layout already adds its own margins, so only the difference up to 20 is set here: a
    // margin of 9 leaves 11 to add.
    topo->setContentsMargins(20 - raiz->contentsMargins().left(), 20 - raiz->contentsMargins().top(),
                             20 - raiz->contentsMargins().right(), 0);
    topo->addWidget(PnNivaro, 0, Qt::AlignLeft | Qt::AlignTop);
    topo->addStretch(1);
    topo->addWidget(PnCliente, 0, Qt::AlignRight | Qt::AlignTop);
    raiz->addLayout(topo);
    raiz->addWidget(new QLabel("Passe o Código de Barras no Leitor", this));
    EdBusca = EditDialogoBalcao(this, "EdBusca");
    raiz->addWidget(EdBusca);
    DbDescricao = new QLabel(this);
    DbDescricao->setObjectName("DbDescricao");
    LbPreco = new QLabel(this);
    LbPreco->setObjectName("LbPreco");
    LbValor = new QLabel(this);
    LbValor->setObjectName("LbValor");
    // The price in red.
    for (QLabel* rotulo : {LbPreco, LbValor}) {
        QPalette cores = rotulo->palette();
        cores.setColor(QPalette::WindowText, Qt::red);
        rotulo->setPalette(cores);
    }
    DbFoto = new QLabel(this);
    DbFoto->setObjectName("DbFoto");
    // Hidden until a search brings a product whose group has a picture.
    DbFoto->hide();
    raiz->addWidget(DbDescricao);
    raiz->addWidget(LbPreco);
    raiz->addWidget(LbValor);
    raiz->addWidget(DbFoto);
    // After two and a half minutes without a search the screen clears itself; the product chosen
    // stays, and "T" still transfers it.
    Limpeza = new QTimer(this);
    Limpeza->setObjectName("Limpeza");
    Limpeza->setInterval(150000);
    connect(Limpeza, &QTimer::timeout, this, [this] {
        EdBusca->clear();
        DbDescricao->clear();
        LbPreco->clear();
        LbValor->clear();
        DbFoto->hide();
    });
    Limpeza->start();
    auto* botoes = new QHBoxLayout;
    auto* transfere = BotaoDialogoBalcao(this, "PnEscolhaTranfere", "&Transfere");
    auto* finaliza = BotaoDialogoBalcao(this, "PnEscolhaOk", "&Finalizar Pesquisa sem transferir");
    botoes->addWidget(transfere);
    botoes->addWidget(finaliza);
    raiz->addLayout(botoes);
    connect(transfere, &QPushButton::clicked, this, [this] { Transferir(); });
    connect(finaliza, &QPushButton::clicked, this, [this] { Finalizar(); });
    EdBusca->installEventFilter(this);
    // A QLabel has no click signal, so the click on the picture is picked up by the event filter.
    ImagemNivaro->installEventFilter(this);
}

// Returns the chosen code after a transfer. The other ways out pass through reject, which empties
// it.
QString TBuscaProduto::VerProduto(const QString& cliente, const QString& empresa, QWidget* parent)
{
    TBuscaProduto dialogo(cliente, empresa, parent);
    ExecModal(dialogo);
    return dialogo.escolhido;
}

// Searches for the text in the field and keeps the result for a later transfer; nothing goes to
// the sale yet.
void TBuscaProduto::Pesquisar()
{
    const ProdutoBuscaRapida p = BuscarProdutoRapido(EdBusca->text().trimmed(), empresa_, cliente_);
    // Replaced on each search, also when nothing is found, so a barcode from an earlier product
    // cannot be used up by a later transfer.
    referencia = p.referencia;
    if (p.codigo.isEmpty()) {
        // A failed search drops the product found before it, so "T" cannot transfer something the
        // last search did not find.
        escolhido.clear();
        MostrarMensagem("Produto não encontrado, tente outra vez ou fale com um de nossos Funcionarios !!!",
                        "Atenção", "OK");
    } else {
        escolhido = p.codigo;
        DbDescricao->setText(p.descricao);
        LbPreco->setText(" Preço = ");
        LbValor->setText(SimboloMoeda + " " + ValorTela(p.preco));
        QPixmap foto;
        // The bytes are decoded only when there are some, and a picture that cannot be read hides
        // the label just like a missing one.
        DbFoto->setVisible(!p.fotoGrupo.isEmpty() && foto.loadFromData(p.fotoGrupo));
        // isVisibleTo asks whether the label would show along with the dialog. isVisible would
        // also be false while the dialog itself is not on the screen.
        if (DbFoto->isVisibleTo(this))
            DbFoto->setPixmap(foto.scaled(240, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // Emptied after each search, found or not. The next code can be scanned straight away, and "T"
    // and "F" act as commands only while the field is empty.
    EdBusca->clear();
    EdBusca->setFocus();
}

// Without a product it explains and stays open. Otherwise the reference barcode is used up first
// and the dialog then closes; a failure in that step does not stop the transfer.
void TBuscaProduto::Transferir()
{
    if (escolhido.isEmpty()) {
        MostrarMensagem("ainda não foi definido o produto a ser transferido !!!", "Atenção", "OK");
        EdBusca->setFocus();
        return;
    }
    UsarReferenciaBuscada(referencia);
    accept();
}

void TBuscaProduto::Finalizar()
{
    reject();
}

// The one place where the choice is dropped. The finish button, the picture, Esc and the window's
// close button all end here, so leaving without a transfer returns an empty code.
void TBuscaProduto::reject()
{
    escolhido.clear();
    QDialog::reject();
}

bool TBuscaProduto::eventFilter(QObject* objeto, QEvent* evento)
{
    // A click on the brand picture leaves the screen as Esc does: nothing is transferred, so a
    // product looked up is never entered without "T".
    if (objeto == ImagemNivaro && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        Finalizar();
        return true;
    }
    if (objeto == EdBusca && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Enter searches and goes no further, so a reader that ends its scan with Enter can be
        // used without touching the keyboard.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Pesquisar();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            Finalizar();
            return true;
        }
        // With the field empty, "T" transfers and "F" finishes, as on the choice panel.
        if (EdBusca->text().isEmpty() && k->text().toUpper() == "T") {
            // Lower case works as well, since the key's text is raised first. Once the field holds
            // text, T and F are typed as ordinary letters of a code.
            Transferir();
            return true;
        }
        if (EdBusca->text().isEmpty() && k->text().toUpper() == "F") {
            Finalizar();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
