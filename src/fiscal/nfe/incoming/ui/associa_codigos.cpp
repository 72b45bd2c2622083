/*
 * Lets the user match a supplier's invoice items to the shop's products, in an editable grid over
 * the rows of `codorigfornec`. AssociarProdutos sets the company and supplier, loads the rows
 * through carregar and runs the form modally. Edits live in the cells until gravarGrade writes
 * them back: on saving, leaving, opening the table editor or concluding. Finalizar checks the
 * rows, saves them and has completarProdutos create the products still lacking. `pintando_` keeps
 * the form's own cell writes from running the change handler, and `Estado` tells AssociarProdutos
 * how the form was left.
 */
#include "fiscal/nfe/incoming/ui/associa_codigos.h"

#include "core/business/produtos_captura.h"
#include "core/business/unidade_relacionada.h"
#include "core/config/config_flags.h"
#include "core/db/activity_log.h"
#include "core/db/linhas_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/incoming/associacao_codigos.h"
#include "fiscal/nfe/incoming/nota_compra.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "platform/sql/transaction.h"
#include "platform/ui/dialog_service.h"
#include "tables/ui/tabelas_admin.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include <utility>

namespace {

// One grid column. The position in the table below is the column's number, so the code asks
// Coluna() for it by field name and a column can be moved without touching the callers.
struct ColunaAssociacao
{
    // Both the key Coluna() searches for and the field carregar reads from the row, so it has to
    // stay a field of `codorigfornec`.
    const char* campo;
    // Holds accented text in UTF-8, which is why the constructor decodes it with fromUtf8 and not
    // as Latin-1.
    const char* titulo;
    // False locks the cell against typing and usually paints it grey; the form's own code can
    // still write to it through definir.
    bool editavel;
};
// The grid's columns, in order; `recno` and `relacao` are kept hidden.
constexpr ColunaAssociacao ColunasAssociacao[] = {
    {"nitem", "N. Item", false},
    {"codigobarra", "Código Xml", false},
    {"cean", "cean", true},
    {"descricaofornec", "Desc. Produto Fornecedor", true},
    {"cst", "cst", true},
    {"cfop", "Natureza [ F3 ]", true},
    {"ncm", "NCM", true},
    {"unidadexml", "Unid Trib", false},
    {"codigo", "Código Interno [ F3 ]", true},
    {"unidade", "Und", true},
    {"qtdexml", "Qtde Trib", false},
    {"qtderelacionada", "Qtde Relacionada", true},
    {"qtdetotal", "Qtde total", false},
    {"precocompra", "R$ Compra", false},
    {"precovenda", "R$ Venda", true},
    {"recno", "recno", false},
    {"relacao", "relacao", false},
};

// The red, yellow and green here serve both pintarLinha and the legend, so changing one keeps the
// two in step.
const QColor CorAzulClaro{223, 239, 255};
const QColor CorCinza{200, 200, 200};
const QColor CorVermelha{223, 32, 32};
const QColor CorAmarelaClara{255, 255, 128};
const QColor CorVerdeClara{149, 255, 149};

// The cells painted red on a row without the shop's product.
bool VermelhaSemProduto(const QString& campo)
{
    // The names are compared with case, so they must be spelled as in ColunasAssociacao.
    static const QStringList campos{"codigobarra", "cean", "descricaofornec", "cst", "cfop", "ncm"};
    return campos.contains(campo);
}

// Reads a number typed the Brazilian way or with a decimal point. Blank or unreadable text gives
// 0, which the callers treat as "no quantity" or "no price".
double Numero(const QString& texto)
{
    QString t = texto.trimmed();
    // Points count as thousands separators only when a comma is present: "1.234,56" becomes
    // 1234.56, while "10.5" stays 10.5 and "1.234" is read as 1.234, not as a thousand.
    if (t.contains(','))
        t = t.remove('.').replace(',', '.');
    return t.toDouble();
}

// The `unidade` column chooses among the units offered; a text typed that is not one of them is
// refused by the form.
class DelegadoUnidade : public QStyledItemDelegate
{
public:
    // The form is also the Qt parent: a view does not own its delegates, so this is what deletes
    // it, and `form_` stays valid as long as the delegate lives.
    explicit DelegadoUnidade(TFormAssociaCod& form) : QStyledItemDelegate(&form), form_(form) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* caixa = new QComboBox(pai);
        caixa->setObjectName("CbUnidade");
        caixa->setEditable(true);
        // The list is read each time an editor opens, because AssociarProdutos fills it after the
        // constructor has already installed this delegate.
        caixa->addItems(form_.UnidadesOferecidas);
        return caixa;
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        // On an editable combo box this also shows a unit that is not in the list, so an old value
        // of the row is not replaced just by opening the editor.
        static_cast<QComboBox*>(editor)->setCurrentText(indice.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& indice) const override
    {
        // The model is not written here: DigitarUnidade checks the text and sets the cell itself,
        // so a refused unit leaves the former one in place.
        form_.DigitarUnidade(indice.row(), static_cast<QComboBox*>(editor)->currentText());
    }

private:
    TFormAssociaCod& form_;
};

// The prices are shown as the shop reads money, with the thousands grouped and the decimal
// comma: the purchase price per shop unit with 4 decimals, the sale price with 2. Only the
// painting changes: the cell keeps the row's value as it was read, so saving the grid writes back
// a sale price of 4 decimals untouched.
class DelegadoValor : public QStyledItemDelegate
{
public:
    DelegadoValor(QObject* dono, int decimais) : QStyledItemDelegate(dono), decimais_(decimais) {}
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        const QString texto = valor.toString().trimmed();
        // A blank cell stays blank; without this it would be shown as a price of zero.
        if (texto.isEmpty())
            return {};
        // With 2 decimals, a cell holding "1234.5" or "1234,5" is shown as "1.234,50".
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Numero(texto), 'f', decimais_);
    }

private:
    int decimais_;
};

} // namespace

// Ignores case. The -1 for an unknown name can go straight to the table's item(), which then
// returns null, and this is how texto and definir cope with it.
int TFormAssociaCod::Coluna(const QString& campo)
{
    for (int c = 0; c < int(std::size(ColunasAssociacao)); ++c)
        if (campo.compare(QLatin1String(ColunasAssociacao[c].campo), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Builds the widgets and wires them up, without reading any row: company, supplier and units are
// known only when AssociarProdutos is called.
TFormAssociaCod::TFormAssociaCod(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormAssociaCod");
    setWindowTitle(" Relação de Produtos - Associação entre códigos");
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QGridLayout;
    int posicao = 0;
    const auto campo = [&](const char* nome, const QString& rotulo) {
        auto* ed = new QLineEdit(this);
        ed->setObjectName(nome);
        ed->setReadOnly(true);
        // Four fields to a line, each line taking two grid rows, label above box. The sixth field,
        // position 5, gets its label at row 2, column 1 and its box at row 3.
        cabecalho->addWidget(new QLabel(rotulo, this), (posicao / 4) * 2, posicao % 4);
        cabecalho->addWidget(ed, (posicao / 4) * 2 + 1, posicao % 4);
        ++posicao;
        return ed;
    };
    EdFantasia = campo("EdFantasia", "Fantasia");
    EdCnpj = campo("EdCnpj", "CNPJ");
    EdRazaoSocial = campo("EdRazaoSocial", "Razão social");
    EdNumeroNota = campo("EdNumeroNota", "Número nota");
    EdCrt = campo("EdCrt", "CRT");
    EdSerie = campo("EdSerie", "Série");
    EdModelo = campo("EdModelo", "Modelo");
    EdNatureza = campo("EdNatureza", "Natureza");
    raiz->addLayout(cabecalho);
    DbGridProdutos = new QTableWidget(this);
    DbGridProdutos->setObjectName("DbGridProdutos");
    // Has to come before the labels and delegates, since the header labels are applied only to
    // columns that exist.
    DbGridProdutos->setColumnCount(int(std::size(ColunasAssociacao)));
    QStringList titulos;
    for (const ColunaAssociacao& c : ColunasAssociacao)
        titulos << QString::fromUtf8(c.titulo);
    DbGridProdutos->setHorizontalHeaderLabels(titulos);
    // Hidden but still needed: gravarGrade finds the row to update by `recno`, and pintarLinha
    // takes the rule sign from `relacao`.
    DbGridProdutos->setColumnHidden(Coluna("recno"), true);
    DbGridProdutos->setColumnHidden(Coluna("relacao"), true);
    // The related quantity only means something where the shop sells in related units.
    DbGridProdutos->setColumnHidden(Coluna("qtderelacionada"), !UnidadeRelacionadaEmUso());
    DbGridProdutos->setItemDelegateForColumn(Coluna("unidade"), new DelegadoUnidade(*this));
    DbGridProdutos->setItemDelegateForColumn(Coluna("precocompra"), new DelegadoValor(this, 4));
    DbGridProdutos->setItemDelegateForColumn(Coluna("precovenda"), new DelegadoValor(this, 2));
    // Brings the grid's key presses to eventFilter before the table handles them, which is how F3,
    // Enter and Escape get their own meaning here.
    DbGridProdutos->installEventFilter(this);
    // The cell the user is on stands out in yellow over the rows' colours.
    QPalette paleta = DbGridProdutos->palette();
    // The inactive group is set too, so the current cell stays yellow while another window, such
    // as a search, has the focus.
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        paleta.setColor(grupo, QPalette::Highlight, QColor(255, 255, 0));
        paleta.setColor(grupo, QPalette::HighlightedText, QColor(Qt::black));
    }
    DbGridProdutos->setPalette(paleta);
    raiz->addWidget(DbGridProdutos);

    // The legend of the colours.
    auto* legenda = new QHBoxLayout;
    const auto item = [&](const QColor& cor, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QString("background-color: %1; padding: 2px;").arg(cor.name()));
        legenda->addWidget(l);
    };
    item(CorVerdeClara, "Correlação com cadastro de estoque ok");
    item(CorVermelha, "Sem relação no cadastro de estoque");
    item(CorAmarelaClara, "Inativo no cadastro de estoque");
    // This entry has no colour of its own because a rule shows as an icon on `nitem`, not as a
    // background.
    auto* regra = new QLabel("Relacionado a regra", this);
    legenda->addWidget(regra);
    legenda->addStretch();
    raiz->addLayout(legenda);

    auto* barra = new QHBoxLayout;
    BtConcluir = new QPushButton("Efetivar importação", this);
    BtConcluir->setObjectName("BtConcluir");
    BtSaida = new QPushButton("Saída", this);
    BtSaida->setObjectName("BtSaida");
    BtSalvar = new QPushButton("Continuar", this);
    BtSalvar->setObjectName("BtSalvar");
    BtEditar = new QPushButton("Ver todo o arquivo de relação", this);
    BtEditar->setObjectName("BtEditar");
    BtnCombinarEntrada =
        new QPushButton("Relacionar Parâmetros de relacionamento de CFOP X situação tributária", this);
    BtnCombinarEntrada->setObjectName("BtnCombinarEntrada");
    btnVisualizarNfe = new QPushButton("Danfe", this);
    btnVisualizarNfe->setObjectName("btnVisualizarNfe");
    btnVisualizarNfe->setToolTip("Visualizar o DANFE da nota");
    for (QPushButton* b : {BtConcluir, BtSalvar, BtEditar, BtnCombinarEntrada, btnVisualizarNfe, BtSaida}) {
        // Enter belongs to the grid, which walks its columns with it.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);
    // Both objects are members of the form and the report is declared after the component, so it
    // is destroyed first and never holds a dangling pointer.
    ZEDiNFeDANFeRL1.setZEDiNFe(&ZEDiNFe1);
    connect(BtSalvar, &QPushButton::clicked, this, [this] {
        // A cell still being typed is taken before the rows are written.
        if (QWidget* editor = DbGridProdutos->focusWidget(); editor && editor != DbGridProdutos)
            DbGridProdutos->setFocus();
        gravarGrade();
    });
    connect(BtEditar, &QPushButton::clicked, this, [this] { BtEditarClick(); });
    connect(BtnCombinarEntrada, &QPushButton::clicked, this,
            [] { AbrirEditorTabela("EditarRelacaoEntradaXML", "M"); });
    connect(btnVisualizarNfe, &QPushButton::clicked, this, [this] { btnVisualizarNfeClick(); });
    connect(BtConcluir, &QPushButton::clicked, this, [this] {
        // Inactive products are pointed out; the user may stay to replace them, or go on and have the
        // capture refused when the form closes.
        if (haProdutoInativo() &&
            MostrarMensagem(
                NomeUsuario +
                    ", existe um ou mais itens marcados em amarelo que no cadastro de estoque está "
                    "definido como INATIVO." +
                    " Escolha outro para o lugar dos itens marcados! " + "\r\n" +
                    "Deseja ficar na tela para a sua verificação?",
                "Responda", "?") == "SIM") {
            DbGridProdutos->setFocus();
            return;
        }
        // Finalizar has already saved the grid, which matters because accept() does not go through
        // reject(), where the other ways out save it. On false the form stays open.
        if (Finalizar()) {
            // Set together with accept(): AssociarProdutos requires both the accepted result and
            // this text.
            Estado = "SIGA";
            accept();
        }
    });
    connect(BtSaida, &QPushButton::clicked, this, [this] {
        // Set before reject(), which closes the form after saving the grid.
        Estado = "ABORTAR";
        reject();
    });
    // A product code typed gives the row the product's unit and sale price; any change repaints
    // the row.
    connect(DbGridProdutos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Colours, fonts and icons also raise itemChanged, so without this test pintarLinha would
        // call itself again through this handler without end.
        if (pintando_ || !item)
            return;
        if (item->column() == Coluna("codigo") && !item->text().trimmed().isEmpty()) {
            const auto produto =
                LinhasSql(*ConexaoRede(), "select recno,unidade,precovenda from estoque where codigo=" +
                                              ColocarAspas(item->text().trimmed()) +
                                              " and empresa=" + ColocarAspas(empresa_));
            // A code not found in the company's stock leaves unit and price as they were; the
            // repaint below then shows the row as inactive.
            if (!produto.empty()) {
                // Keeps the two writes from repainting the row, and querying the stock, once each.
                // The flag is dropped before the next call, which raises it for itself.
                pintando_ = true;
                definir(item->row(), "unidade", produto.front().value("unidade"));
                definir(item->row(), "precovenda", produto.front().value("precovenda"));
                pintando_ = false;
                escolherUnidadeRelacionada(item->row(), produto.front().value("recno"),
                                           produto.front().value("unidade"));
            }
        }
        pintarLinha(item->row());
    });
}

// Where the shop sells in related units (and the XML's units are not simply taken), a product
// given to a row asks which of its related units the supplier's unit is: the row takes that unit
// (or the product's own when none is chosen) and how many of the product's units it holds.
void TFormAssociaCod::escolherUnidadeRelacionada(int linha, const QString& recnoProduto,
                                                 const QString& unidadeProduto)
{
    // When this returns early the row keeps the product's own unit, which the change handler has
    // already written.
    if (ConfigAtiva("xmlignoraunidrelacionada") || !UnidadeRelacionadaEmUso())
        return;
    const ProdutosCaptura& produtos = ProdutosCapturaInstalados();
    // The choice is an installable function; while none is set, the row stays with the product's
    // unit and its present related quantity.
    if (!produtos.escolherUnidade)
        return;
    const UnidadeRelacionadaEscolhida escolha = produtos.escolherUnidade(recnoProduto, empresa_);
    pintando_ = true;
    // Unit and quantity go in as a pair: the quantity is what gravarGrade divides the supplier's
    // price by, so it must count in the unit shown beside it.
    definir(linha, "unidade", escolha.unidade.isEmpty() ? unidadeProduto : escolha.unidade);
    definir(linha, "qtderelacionada", escolha.quantidade);
    pintando_ = false;
    pintarLinha(linha);
}

// Reads a cell by field name, trimmed. A missing cell or unknown field reads as empty, so callers
// test for blank alone.
QString TFormAssociaCod::texto(int linha, const QString& campo) const
{
    const QTableWidgetItem* item = DbGridProdutos->item(linha, Coluna(campo));
    return item ? item->text().trimmed() : QString();
}

// Writes a cell by field name, doing nothing if the cell does not exist. Unless `pintando_` is
// raised, the write runs the change handler just as typing does; ConsultaF3 relies on that for
// `codigo`.
void TFormAssociaCod::definir(int linha, const QString& campo, const QString& valor)
{
    if (QTableWidgetItem* item = DbGridProdutos->item(linha, Coluna(campo)))
        item->setText(valor);
}

// Rebuilds the grid from the table, dropping whatever the cells held. Unsaved edits are lost
// unless gravarGrade runs first. Rows without an item number are left out.
void TFormAssociaCod::carregar()
{
    const auto linhas =
        LinhasSql(*ConexaoRede(),
                  "select * from codorigfornec where fornecedor=" + ColocarAspas(fornecedor_) +
                      " and empresa=" + ColocarAspas(empresa_) + " and nitem is not null order by nitem");
    // Putting a cell in raises itemChanged too; without the flag the handler would run queries and
    // paint on half-filled rows.
    pintando_ = true;
    DbGridProdutos->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r)
        for (int c = 0; c < int(std::size(ColunasAssociacao)); ++c) {
            auto* item = new QTableWidgetItem(linhas[r].value(ColunasAssociacao[c].campo));
            if (!ColunasAssociacao[c].editavel)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table takes ownership of the item and deletes the one that was there, so
            // reloading does not leak.
            DbGridProdutos->setItem(r, c, item);
        }
    pintando_ = false;
    // Painting waits until all cells exist, because a cell's colour depends on others of its row,
    // such as `codigo`.
    pintar();
}

// Asks the stock table on each call, so pintarLinha calls it once per row and reuses the answer
// for all the cells.
QString TFormAssociaCod::AtivoDaLinha(int linha) const
{
    const QString codigo = texto(linha, "codigo");
    if (codigo.isEmpty())
        return {};
    const QString ativo = PrimeiroCampoSql("select ativo from estoque where codigo=" + ColocarAspas(codigo) +
                                               " and empresa=" + ColocarAspas(empresa_),
                                           ConexaoRede());
    // A code no product has counts as inactive.
    return ativo.isEmpty() ? QStringLiteral("N") : ativo.toUpper();
}

// Reads the colour back from the cell itself. A cell that does not exist gives an invalid QColor,
// not white or black.
QColor TFormAssociaCod::CorCelula(int linha, int coluna) const
{
    const QTableWidgetItem* item = DbGridProdutos->item(linha, coluna);
    return item ? item->background().color() : QColor();
}

// Repaints a whole row, since `codigo` alone changes the colour of many cells. The flag is a plain
// bool and ends false whatever it was before, so a caller doing guarded writes of its own must
// finish them before calling this.
void TFormAssociaCod::pintarLinha(int linha)
{
    pintando_ = true;
    const QString ativo = AtivoDaLinha(linha);
    const bool semProduto = texto(linha, "codigo").isEmpty();
    // Record numbers count from 1: the even ones get the light blue background.
    const QColor base = (linha + 1) % 2 == 0 ? CorAzulClaro : QColor(Qt::white);
    for (int c = 0; c < int(std::size(ColunasAssociacao)); ++c) {
        QTableWidgetItem* item = DbGridProdutos->item(linha, c);
        if (!item)
            continue;
        const QString campo = QString::fromLatin1(ColunasAssociacao[c].campo);
        // The tests below run in order of priority: red wins over grey, grey over the product's
        // state. The base colour is therefore left only on editable cells of a row without a
        // product, for instance `codigo` itself.
        QColor fundo = base;
        bool vermelha = false;
        if (semProduto && VermelhaSemProduto(campo))
            vermelha = true;
        else if (campo == "precovenda" && Numero(item->text()) <= 0)
            vermelha = true;
        else if (!ColunasAssociacao[c].editavel)
            fundo = CorCinza;
        else if (!semProduto)
            fundo = ativo == "S" ? CorVerdeClara : CorAmarelaClara;
        // Bold is set on every pass, not just for red cells, so a cell that stops being red loses
        // it again.
        QFont fonte = item->font();
        fonte.setBold(vermelha);
        item->setFont(fonte);
        item->setBackground(vermelha ? CorVermelha : fundo);
        item->setForeground(vermelha ? QColor(Qt::white) : QColor(Qt::black));
    }
    // The item number of a row whose operation code came from the relation rule shows its sign.
    if (QTableWidgetItem* nitem = DbGridProdutos->item(linha, Coluna("nitem"))) {
        // `relacao` is a hidden column; the text "1" marks the row, and any other value clears the
        // icon and tooltip left by an earlier paint.
        const bool regra = texto(linha, "relacao") == "1";
        nitem->setIcon(regra ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
        nitem->setToolTip(regra ? QStringLiteral("Relacionado a regra") : QString());
    }
    pintando_ = false;
}

// Costs one stock query for each row that has a code.
void TFormAssociaCod::pintar()
{
    for (int r = 0; r < DbGridProdutos->rowCount(); ++r)
        pintarLinha(r);
}

void TFormAssociaCod::BtEditarClick()
{
    // The editor works on the table itself: the grid's edits go there first, and what the user
    // changed there is what the grid shows afterwards (and what concluding writes back).
    gravarGrade();
    showMinimized();
    AbrirEditorTabela("EditarCodOrigFornec", "M");
    showMaximized();
    carregar();
}

// Qt brings the window's close button here as well, so overriding this one method covers the ways
// of leaving without concluding. The save comes first, while the grid is still on screen.
void TFormAssociaCod::reject()
{
    gravarGrade();
    QDialog::reject();
}

void TFormAssociaCod::btnVisualizarNfeClick()
{
    // With no file given, or one that could not be read, the form has no note of its own and the
    // button does nothing.
    if (ZEDiNFe1.NotasFiscais.Count() == 0)
        return;
    ZEDiNFe1.NotasFiscais.Imprimir();
}

// The header is filled from the caller's component, while the preview uses the form's own copy
// read from the file. A false result does not undo anything: the grid's edits have been written to
// the rows by then.
bool TFormAssociaCod::AssociarProdutos(TZEDiNFe& componente, const QString& empresa, const QString& arquivo,
                                       bool extra1, const QString& fornecedor)
{
    // The preview's copy of the note: a file that cannot be read leaves the preview without a note.
    ZEDiNFe1.NotasFiscais.Clear();
    QString erro;
    if (!arquivo.isEmpty())
        CarregarNotaCompra(ZEDiNFe1, arquivo, erro);
    // The quantities and prices with the decimals the caller's DANFE uses for the company.
    if (const TZEDiDFeDANFeReport* danfe = componente.DANFE())
        ZEDiNFeDANFeRL1.CasasDecimais = danfe->CasasDecimais;
    if (componente.NotasFiscais.Count() > 0) {
        const nfe::TNFe& nota = componente.NotasFiscais[0].NFe;
        EdFantasia->setText(Texto(nota.Emit.xFant));
        EdCnpj->setText(Texto(nota.Emit.CNPJCPF));
        EdRazaoSocial->setText(Texto(nota.Emit.xNome));
        // Pads with zeros on the left: note 1234 is shown as "0000001234".
        EdNumeroNota->setText(QString::number(nota.Ide.nNF).rightJustified(10, '0'));
        EdCrt->setText(Texto(nfe::CRTToStr(nota.Emit.CRT)));
        EdSerie->setText(QString::number(nota.Ide.serie));
        EdModelo->setText(QString::number(nota.Ide.mod));
        EdNatureza->setText(Texto(nota.Ide.natOp));
    }
    // These must be set before carregar, whose query and painting use the company and supplier.
    empresa_ = empresa;
    fornecedor_ = fornecedor;
    extra1_ = extra1;
    UnidadesOferecidas = UnidadesAssociacao(ConfigAtiva("xmlignoraunidrelacionada"));
    carregar();
    // The grid's titles in the shop's colours, centred, as the other grids of the program.
    for (int c = 0; c < DbGridProdutos->columnCount(); ++c)
        if (QTableWidgetItem* titulo = DbGridProdutos->horizontalHeaderItem(c)) {
            titulo->setTextAlignment(Qt::AlignCenter);
            titulo->setBackground(EstadoVariaveis().CorSolida);
            titulo->setForeground(EstadoVariaveis().CorSolidaFonte);
        }
    // The note's rows are many and wide: the form takes the whole screen.
    setWindowState(windowState() | Qt::WindowMaximized);
    // Closing by any way other than a successful conclusion ends here, with the rows already saved
    // by reject().
    if (ExecModal(*this) != QDialog::Accepted || Estado != "SIGA")
        return false;
    // Checked again because the user may have answered that they did not want to stay and fix the
    // inactive rows, and because completarProdutos may have filled in codes since. The cells can
    // still be read after the form closes.
    if (haProdutoInativo()) {
        MostrarMensagem(NomeUsuario +
                            ", existe um ou mais itens que no cadastro de estoque está marcado como "
                            "INATIVO, a operação será abortada!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        return false;
    }
    return true;
}

// The text is trimmed and put in capitals before the check, so " cx " is tested as "CX". On
// refusal the user is told and the cell keeps its value.
bool TFormAssociaCod::DigitarUnidade(int linha, const QString& digitada)
{
    const QString unidade = digitada.trimmed().toUpper();
    if (!UnidadeAceita(unidade, UnidadesOferecidas)) {
        MostrarMensagem(NomeUsuario + " [" + digitada +
                            "] está incorreto, esse campo só pode ser alterado clicando " +
                            "e escolhendo entre as opções disponíveis !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    // The cut to 4 characters is the same one gravarGrade makes, so the grid shows what will be
    // stored.
    definir(linha, "unidade", unidade.left(4));
    return true;
}

namespace {
// One search for the whole program, created on first use so that installing it does not depend on
// the order in which static objects are built. It is empty until something is installed.
ProcuraProdutoAssociacao& ProcuraProdutoAtual()
{
    static ProcuraProdutoAssociacao procura;
    return procura;
}
} // namespace

// Hands back the search that was in place, so a caller can restore it later; installing an empty
// one takes the search away.
ProcuraProdutoAssociacao InstalarProcuraProdutoAssociacao(ProcuraProdutoAssociacao procura)
{
    return std::exchange(ProcuraProdutoAtual(), std::move(procura));
}

// The result says whether the key was handled, not whether something was chosen: cancelling a
// search still gives true, so the table does not see the F3 as well.
bool TFormAssociaCod::ConsultaF3()
{
    const int linha = DbGridProdutos->currentRow();
    const int coluna = DbGridProdutos->currentColumn();
    // The table answers -1 when no cell is current.
    if (linha < 0)
        return false;
    if (coluna == Coluna("codigo")) {
        if (!ProcuraProdutoAtual()) {
            FuncaoIndisponivel("TListaProdutosCaixa");
            return true;
        }
        const QString escolhido =
            ProcuraProdutoAtual()(empresa_, EstadoVariaveis().NomeModulo, "tipoproduto<>'Serviço'");
        if (escolhido.isEmpty())
            return true;
        const auto produto =
            LinhasSql(*ConexaoRede(), "select recno,codigo,descricao,precovenda,unidade from "
                                      "estoque where codigo=" +
                                          ColocarAspas(escolhido) + " and empresa=" + ColocarAspas(empresa_));
        // The chosen code is read back from the company's stock before it is used; if no product
        // answers to it, the row is left alone.
        if (produto.empty())
            return true;
        // The code's change gives the row the product's unit and sale price.
        definir(linha, "codigo", produto.front().value("codigo"));
    } else if (coluna == Coluna("cfop")) {
        const QString natureza =
            AbrirAjudaF3("natureza", "rede", "Descricao", "Codigo", {}, "Natureza da Operação", 250, 80, 0,
                         350, {}, "Codigo", {}, nullptr, {}, true, {}, {});
        if (natureza.isEmpty())
            return true;
        // Cut to the 5 characters gravarGrade stores for `cfop`.
        definir(linha, "cfop", natureza.left(5));
    } else {
        return false;
    }
    // Reached only after a value was set: from `codigo` the cursor goes to `unidade`, from `cfop`
    // to `ncm`.
    if (coluna + 1 < DbGridProdutos->columnCount())
        DbGridProdutos->setCurrentCell(linha, coluna + 1);
    return true;
}

// Returning true stops the event from reaching the table; keys not treated here go on to the base
// class and then to the grid as usual.
bool TFormAssociaCod::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DbGridProdutos && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_F3)
            return ConsultaF3();
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Enter walks the row's visible columns, and from the last back to the first.
            const int linha = DbGridProdutos->currentRow();
            // From `precovenda` the two hidden columns after it are skipped, the count reaches the
            // end and the cursor returns to column 0 of the same row. With `qtderelacionada`
            // hidden, `qtdexml` leads straight to `qtdetotal`.
            int coluna = DbGridProdutos->currentColumn() + 1;
            while (coluna < DbGridProdutos->columnCount() && DbGridProdutos->isColumnHidden(coluna))
                ++coluna;
            DbGridProdutos->setCurrentCell(linha, coluna < DbGridProdutos->columnCount() ? coluna : 0);
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            // Goes through the button and not straight to reject(), so that `Estado` is set as
            // well.
            BtSaida->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Stops at the first inactive product. Rows without a code do not count here; Finalizar deals with
// those.
bool TFormAssociaCod::haProdutoInativo() const
{
    // A code no product of the company answers to counts as inactive.
    for (int r = 0; r < DbGridProdutos->rowCount(); ++r) {
        const QString codigo = texto(r, "codigo");
        if (codigo.isEmpty())
            continue;
        const QString ativo =
            PrimeiroCampoSql("select ativo from estoque where codigo=" + ColocarAspas(codigo) +
                                 " and empresa=" + ColocarAspas(empresa_),
                             ConexaoRede());
        if (ativo.trimmed().toUpper() != "S")
            return true;
    }
    return false;
}

// Writes all rows in one transaction, each found by its `recno`. The purchase price and total are
// worked out here and go to the table only: the grid shows the new figures after the next
// carregar.
void TFormAssociaCod::gravarGrade()
{
    Connection& rede = QvDbGlobal().Rede;
    RunInTransaction(rede, [&] {
        for (int r = 0; r < DbGridProdutos->rowCount(); ++r) {
            const double relacionada = Numero(texto(r, "qtderelacionada"));
            const QString recno = texto(r, "recno");
            // The fields' texts have the decimal comma ("10,3333").
            const double vuncom = Numero(PrimeiroCampoSql(
                "select vuncom from codorigfornec where recno=" + ColocarAspas(recno), &rede));
            const double qtdexml = Numero(PrimeiroCampoSql(
                "select qtdexml from codorigfornec where recno=" + ColocarAspas(recno), &rede));
            // Starts from the supplier's unit price in the table, not from the price in the grid,
            // so saving twice does not divide twice. A price of 24 with 12 units related gives 2;
            // 10 over 3 gives 3.3333. With no related quantity the price is taken whole, which
            // also avoids dividing by zero.
            const double precoCompra = relacionada > 0 ? TruncarCasas(4, vuncom / relacionada) : vuncom;
            const QString codigo = texto(r, "codigo");
            // A blank code is stored as null, not as an empty text. The texts are cut to fixed
            // lengths before they are sent. The total is related quantity times XML quantity, so
            // 12 and 5 give 60, and it is 0 where nothing is related.
            ExecutaSql(
                "update codorigfornec set codigo=" + (codigo.isEmpty() ? "null" : ColocarAspas(codigo)) +
                    ",unidade=" + ColocarAspas(texto(r, "unidade").toUpper().left(4)) +
                    ",cfop=" + ColocarAspas(texto(r, "cfop").left(5)) +
                    ",cean=" + ColocarAspas(texto(r, "cean").left(22)) +
                    ",descricaofornec=" + ColocarAspas(texto(r, "descricaofornec").left(80)) + ",cst=" +
                    ColocarAspas(texto(r, "cst").left(5)) + ",ncm=" + ColocarAspas(texto(r, "ncm").left(15)) +
                    ",qtderelacionada=" + ColocarAspas(ValorSql(relacionada)) +
                    ",precovenda=" + ColocarAspas(ValorSql(Numero(texto(r, "precovenda")))) +
                    ",precocompra=" + ColocarAspas(ValorSql(precoCompra)) +
                    ",qtdetotal=" + ColocarAspas(ValorSql(relacionada > 0 ? relacionada * qtdexml : 0)) +
                    " where recno=" + ColocarAspas(recno),
                &rede, true);
        }
    });
}

// Goes through the rows without a code, first trying to associate an existing product by `cean`
// and creating one only when that finds nothing. The first row that fails ends the loop; products
// already handled stay as they are. Expects the grid to be saved, since the helpers are given the
// row's `recno` and not its cells.
bool TFormAssociaCod::completarProdutos()
{
    const bool direto = ConfigAtiva("xmlcadastrodireto");
    // Without the direct registration one registry window completes every product created, in turn.
    const ProdutosCaptura& produtos = ProdutosCapturaInstalados();
    // Stays null with direct registration or when no registry window is installed, hence the tests
    // before each use.
    std::unique_ptr<CadastroProdutosCaptura> cadastro;
    if (!direto && produtos.abrirCadastro)
        cadastro = produtos.abrirCadastro();
    bool completos = true;
    for (int r = 0; r < DbGridProdutos->rowCount() && completos; ++r) {
        if (!texto(r, "codigo").isEmpty())
            continue;
        const QString recno = texto(r, "recno");
        // A code returned means the row is settled. It is not written to the cell here; the reload
        // at the end brings it into the grid.
        if (!AssociarPorCean(recno).isEmpty())
            continue;
        const QString codigo = CadastrarProdutoAssociacao(
            recno,
            [this, &produtos] {
                // Passed as a function, so a code is suggested only if the creation asks for one.
                // Without an installed suggestion it gives an empty code.
                return produtos.sugerirCodigo ? produtos.sugerirCodigo(empresa_) : QString();
            },
            PrimeiroNaoVazio(texto(r, "unidade"), texto(r, "unidadexml")), extra1_, direto);
        MostrarAlerta({}, 0);
        if (codigo.isEmpty()) {
            completos = false;
            break;
        }
        // The registry, shown after this form, comes above it while the user completes the product.
        if (cadastro)
            cadastro->MostrarProduto(codigo, empresa_);
        if (!ConfirmarProdutoAssociacao(recno, empresa_, codigo)) {
            completos = false;
            const QString aviso =
                NomeUsuario +
                ", item sem relacionamento, cadastro não concluído. Para itens a ser cadastrado "
                "automaticamente, é necessário ter o valor de Venda para seguir adiante! " +
                "A operação será abortada, verifique os registros no grid!";
            // The reload comes before the cursor is placed, so the user sees the codes given to
            // the rows before this one and lands on the sale price of the row that failed.
            carregar();
            DbGridProdutos->setCurrentCell(r, Coluna("precovenda"));
            GravarLog("Captura XML", aviso);
            MostrarMensagem(aviso, "Atenção", "OK", {.cor = Vermelho});
            DbGridProdutos->setFocus();
        }
    }
    // Runs after success and failure alike, since the failures leave the loop without returning.
    if (cadastro)
        cadastro->Encerrar();
    // Brings the new codes into the cells, which AssociarProdutos then reads for its last check on
    // inactive products.
    if (completos)
        carregar();
    return completos;
}

// The checks come before the save, so a row that breaks a rule leaves the table untouched and the
// cursor on the cell to correct. After the save, a refusal only keeps the form open; the edits
// remain stored.
bool TFormAssociaCod::Finalizar()
{
    // A related quantity needs the unit it counts in; an associated product needs a sale price.
    for (int r = 0; r < DbGridProdutos->rowCount(); ++r)
        if (Numero(texto(r, "qtderelacionada")) > 0 && texto(r, "unidade").isEmpty()) {
            MostrarMensagem(
                NomeUsuario + ", foi definido a quantidade de relacionamento, mais a unidade está em branco!",
                "Atenção", "ERRO", {.cor = Vermelho});
            DbGridProdutos->setCurrentCell(r, Coluna("unidade"));
            return false;
        }
    // Rows still without a code may have a zero price at this point; their price matters later,
    // when the product is created.
    for (int r = 0; r < DbGridProdutos->rowCount(); ++r)
        if (!texto(r, "codigo").isEmpty() && Numero(texto(r, "precovenda")) <= 0) {
            MostrarMensagem(
                NomeUsuario +
                    ", existe itens com o preço de venda zerado ou negativo, verifique para continuar!",
                "Atenção", "ERRO", {.cor = Vermelho});
            DbGridProdutos->setCurrentCell(r, Coluna("precovenda"));
            return false;
        }
    // Must precede completarProdutos, which works from the stored rows: a sale price just typed
    // would otherwise not be there.
    gravarGrade();
    bool faltam = false;
    for (int r = 0; r < DbGridProdutos->rowCount(); ++r)
        faltam = faltam || texto(r, "codigo").isEmpty();
    if (!faltam)
        return true;
    // Any answer other than "SIM" returns to the form with nothing created.
    if (MostrarMensagem(
            NomeUsuario +
                ", existem itens sem código de estoque relacionado, não será possível efetivar a "
                "captura do XML até todos os " +
                "itens estejam devidamente com código de estoque correspondente, deseja cadastrar "
                "os itens que faltam relação no cadastro de estoque agora ?",
            "Responda", "?") != "SIM")
        return false;
    return completarProdutos();
}
