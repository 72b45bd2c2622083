/*
 * Lets the user pick one of a product's related units and leaves the result in five session
 * variables. The constructor empties those variables and wires the grid; Executar then either
 * resolves a barcode at once or fills the list and runs the window. While the list is open, moving
 * the cursor onto a price column updates tipoPreco, and Enter reaches Escolher through the event
 * filter. Callers read the session variables afterwards, so an empty UnidadeEscolhida means that
 * nothing was chosen.
 */
#include "products/ui/units/unidade_relacionada_escolha.h"

#include "core/session/sessao.h"
#include "products/listings/catalogo_listagens.h"
#include "products/units/unidade_relacionada.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"
#include "platform/widgets/ctrl_tdb_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// References, not copies: clearing or assigning through these names changes the session's own
// fields, which is how the result outlives the window.
QString& UnidadeEscolhida = SessaoDoPrograma.sessao.UnidadeEscolhida;
QString& QtdeUnidadeEscolhida = SessaoDoPrograma.sessao.QtdeUnidadeEscolhida;
QString& PrecoUnidadeEscolhida = SessaoDoPrograma.sessao.PrecoUnidadeEscolhida;
QString& IdEstoqueUnidadeEscolhida = SessaoDoPrograma.sessao.IdEstoqueUnidadeEscolhida;
QString& DescricaoUnidadeEscolhida = SessaoDoPrograma.sessao.DescricaoUnidadeEscolhida;

namespace {

// The order matters: position plus one is the price kind that PrecoUnidadePorTipo expects, so
// "precorevenda" at index 2 is kind "3".
const QStringList ColunasPreco = {"precovenda", "precopromocao", "precorevenda", "precopromocaorevenda"};

} // namespace

TEstoqueUnidadeRelacionada::TEstoqueUnidadeRelacionada(QWidget* parent)
    : QDialog(parent), EstoqueUnidade(&QvDbGlobal().Rede, "EstoqueUnidade")
{
    setObjectName("EstoqueUnidadeRelacionada");
    setWindowTitle("Estoque Unidade Relacionada");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Emptied before anything can fail or be cancelled, so leaving by Esc or Saída can't hand the
    // caller the unit of an earlier choice.
    for (QString* v : {&UnidadeEscolhida, &QtdeUnidadeEscolhida, &PrecoUnidadeEscolhida,
                       &IdEstoqueUnidadeEscolhida, &DescricaoUnidadeEscolhida})
        v->clear();
    auto* layout = new QVBoxLayout(this);
    Titulo = new QLabel(this);
    layout->addWidget(Titulo);
    DbgEstoqueUnidade = new ctrlTDBGrid(this);
    DbgEstoqueUnidade->setObjectName("DbgEstoqueUnidade");
    auto* modelo = new DatasetModel(EstoqueUnidade, DbgEstoqueUnidade);
    DbgEstoqueUnidade->setModel(modelo);
    // Escolher reads the dataset's current row, so that row has to follow the grid's selection.
    // The selection model belongs to the model just set, which is why this line and the connection
    // below come after setModel.
    modelo->followSelection(DbgEstoqueUnidade->selectionModel());
    // The price column the cursor stands on chooses the price kind; the other columns keep it,
    // so a price picked and then the unit's column reached still take that price.
    connect(DbgEstoqueUnidade->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                // With no current cell the name is empty, matches no price column and leaves
                // tipoPreco as it was.
                const QString campo =
                    atual.isValid() ? DbgEstoqueUnidade->nomeCampo(atual.column()).toLower() : QString();
                if (const int k = static_cast<int>(ColunasPreco.indexOf(campo)); k >= 0)
                    tipoPreco = QString::number(k + 1);
            });
    // The filter sees Enter before the grid does; without it the key would never reach Escolher.
    DbgEstoqueUnidade->installEventFilter(this);
    layout->addWidget(DbgEstoqueUnidade);
    layout->addWidget(new QLabel(" Para utilizar a unidade padrão cadastrada no estoque tecle (esc)", this));
    LbEscolhaPreco = new QLabel("Posicione o cursor no preço desejado e tecle <enter>", this);
    LbEscolhaPreco->hide();
    layout->addWidget(LbEscolhaPreco);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtSaida = new QPushButton("Saída", this);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // Saída instead of choosing the row.
    BtSaida->setAutoDefault(false);
    botoes->addWidget(BtSaida);
    layout->addLayout(botoes);
    connect(BtSaida, &QPushButton::clicked, this, [this] {
        EstoqueUnidade.close();
        reject();
    });
    // The product's own unit beside each quantity: a box of 12 reads "12  x UN".
    EstoqueUnidade.addCalculatedField("undrelacao", FieldType::String, 6);
    // The unit is read when a row is calculated, not when this is set up, so the value Executar
    // stores later is the one shown.
    EstoqueUnidade.onCalcFields = [this](Dataset& ds) {
        ds.fieldByName("undrelacao").setAsString(RelacaoUnidade(unidadeProduto_));
    };
}

// A barcode takes precedence over idEstoque. That path fills the session variables and returns;
// the other loads the product's units, decides which price columns to offer and runs the window.
void TEstoqueUnidadeRelacionada::Executar(const QString& idEstoqueDado, const QString& codigoBarras,
                                          const QString& tipoPrecoDado, const QString& empresa, bool modal)
{
    // The test groups as (blank or "0") ? "1" : the given kind.
    tipoPreco = tipoPrecoDado.trimmed().isEmpty() || tipoPrecoDado == "0" ? "1" : tipoPrecoDado;
    QString idEstoque = idEstoqueDado;
    if (!codigoBarras.trimmed().isEmpty()) {
        const auto achada = UnidadePorCodigoBarras(empresa, codigoBarras, tipoPreco);
        if (achada) {
            DescricaoUnidadeEscolhida = achada->descricao;
            IdEstoqueUnidadeEscolhida = achada->idEstoque;
            UnidadeEscolhida = achada->unidade;
            QtdeUnidadeEscolhida = achada->qtde;
            PrecoUnidadeEscolhida = achada->preco;
        }
        // Returns whether or not the barcode was found: an unknown one leaves the variables empty
        // and does not fall back to the list.
        return;
    }
    EstoqueUnidade.close();
    // The rows show the product's own unit, read before they are.
    unidadeProduto_ =
        PrimeiroCampoSql("select unidade from estoque where recno=" + ColocarAspas(idEstoque), nullptr);
    if (!AbrirSql(EstoqueUnidade, EstoqueUnidade.connection(),
                  "select * from estoqueunidade where id_estoque=" + ColocarAspas(idEstoque) +
                      " order by unidade") ||
        EstoqueUnidade.isEmpty())
        return;
    const QString descricao =
        PrimeiroCampoSql("select descricao from estoque where recno=" + ColocarAspas(idEstoque), nullptr);
    Titulo->setText("Unidades relacionadas a [" + descricao + "]");
    const NomesListagem nomes = CarregarNomesListagem();
    QStringList colunas = {"unidade", "qtde", "undrelacao", "precovenda"};
    QStringList titulos = {"Unidade", "Quantidade", "Und relacionada", nomes.NomePrecoVenda};
    // The other prices only when the first unit has them, under their configured names.
    const UnidadeRelacionada primeira = PrecosDaUnidade(EstoqueUnidade);
    // Only the first row, in order of unit, decides the columns. With promotion 10, resale 0 and
    // resale promotion 8, the list gains the promotion and resale promotion columns and has six in
    // all.
    const double outros[] = {primeira.precoPromocao, primeira.precoRevenda, primeira.precoPromocaoRevenda};
    const QString nomesOutros[] = {nomes.NomePrecoPromocao, nomes.NomePrecoRevenda,
                                   nomes.NomePrecoPromocaoRevenda};
    for (int i = 0; i < 3; ++i)
        if (outros[i] > 0) {
            // Index 0 of ColunasPreco is the sale price, already among the four fixed columns,
            // hence i + 1.
            colunas << ColunasPreco.at(i + 1);
            titulos << nomesOutros[i];
        }
    // More than the four fixed columns means that there is a price to choose between.
    LbEscolhaPreco->setVisible(colunas.size() > 4);
    static_cast<DatasetModel*>(DbgEstoqueUnidade->model())->setColumns(colunas, titulos);
    if (modal)
        ExecModal(*this);
}

// Copies the current row into the session variables and closes the window as accepted.
// IdEstoqueUnidadeEscolhida is not written here; the list was opened for a product the caller had
// already named.
void TEstoqueUnidadeRelacionada::Escolher()
{
    if (!EstoqueUnidade.active() || EstoqueUnidade.isEmpty())
        return;
    const QString descricao = EstoqueUnidade.fieldByName("descricao").asString();
    // A blank description leaves the variable as the constructor left it, empty.
    if (!descricao.trimmed().isEmpty())
        DescricaoUnidadeEscolhida = descricao;
    UnidadeEscolhida = EstoqueUnidade.fieldByName("unidade").asString();
    QtdeUnidadeEscolhida = EstoqueUnidade.fieldByName("qtde").asString();
    // A kind priced at 0 falls back to the sale price: sale 24, promotion 0 and kind "2" give 24.
    PrecoUnidadeEscolhida = ValorSql(PrecoUnidadePorTipo(PrecosDaUnidade(EstoqueUnidade), tipoPreco));
    accept();
}

bool TEstoqueUnidadeRelacionada::eventFilter(QObject* objeto, QEvent* event)
{
    if (objeto == DbgEstoqueUnidade && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the numeric keypad.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Escolher();
            // Consumes the key, so neither the grid nor the dialog acts on it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

void AbrirUnidadeRelacionada(const QString& idEstoque, const QString& codigoBarras, const QString& tipoPreco,
                             const QString& empresa)
{
    // The window lives only for this call; its constructor does the clearing and the session
    // variables carry the answer out.
    TEstoqueUnidadeRelacionada janela(QApplication::activeWindow());
    janela.Executar(idEstoque, codigoBarras, tipoPreco, empresa);
}
