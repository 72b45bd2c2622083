/*
 * Lists the company's kits under a description filter and turns the pick into a posting or a
 * returned choice. MontarKit starts it: it remembers the document, has the kit list created and
 * then posts a given kit at once or shows the window. Filtrar reopens the list at each change of
 * the filter. KitSigaClick ends the dialog, and the remembered document's number decides whether
 * the kit is posted or handed back.
 */
#include "stock/ui/kit_tela.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"
#include "widgets/window_helpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>

TKitTmpForm::TKitTmpForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("KitTmpForm");
    setWindowTitle(" Tabela de Kits");
    // The mouse over the window restarts the messenger's exit countdown.
    ReiniciarMensageiroAoMover(this);
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    DescricaoProduto = new QLineEdit(this);
    DescricaoProduto->setObjectName("DescricaoProduto");
    EdQtde = new QLineEdit("1", this);
    EdQtde->setObjectName("EdQtde");
    topo->addWidget(new QLabel("Filtrar Descrição", this));
    topo->addWidget(DescricaoProduto);
    topo->addWidget(new QLabel("Qtde de Kits", this));
    topo->addWidget(EdQtde);
    layout->addLayout(topo);
    DbgKit = new QTableView(this);
    DbgKit->setObjectName("DbgKit");
    DbgKit->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(DbgKit);
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("Transfere Alt + S", this);
    BtSaida = new QPushButton("Saída", this);
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    layout->addLayout(botoes);
    connect(BtSiga, &QPushButton::clicked, this, [this] { KitSigaClick(); });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgKit, &QTableView::doubleClicked, this, [this] { KitSigaClick(); });
    connect(DescricaoProduto, &QLineEdit::textChanged, this, [this] { Filtrar(); });
    // Without the filter, Enter in a line edit would reach the dialog and press its default
    // button.
    for (QWidget* w : std::initializer_list<QWidget*>{DescricaoProduto, EdQtde, DbgKit})
        w->installEventFilter(this);
}

bool TKitTmpForm::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The filter and the number lead to the list, where the kit is picked.
            if (objeto == DbgKit)
                KitSigaClick();
            else
                DbgKit->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Defined here because the header only declares Dataset, and the unique_ptr needs the full type to
// delete it.
TKitTmpForm::~TKitTmpForm() = default;

bool TKitTmpForm::MontarKit(const QString& empresa, const QString& numero, const QString& kit,
                            const QString& maquina, const QString& tipo)
{
    // What an earlier call left is cleared first. A pick handed back also returns false, so that
    // caller looks at ProdutoEscolhido, which stays empty when the window is cancelled.
    ProdutoEscolhido.clear();
    lancado_ = false;
    documento_ = {empresa, numero, maquina, tipo};
    if (!CriarListaKits(empresa))
        return false;
    if (!kit.trimmed().isEmpty())
        return LancarProdutosKit(documento_, kit, "1");
    Filtrar();
    DbgKit->setFocus();
    ExecModal(*this);
    return lancado_;
}

void TKitTmpForm::Filtrar()
{
    const QString filtro = DescricaoProduto->text();
    lista_ = std::make_unique<Dataset>(ConexaoRede());
    // The % goes inside the quotes: "CES" gives like 'CES%'. An empty filter leaves out the where
    // clause.
    AbrirSql(*lista_, ConexaoRede(),
             "select * from " + TabelaKits() +
                 (filtro.isEmpty() ? QString() : " where descricao like " + ColocarAspas(filtro + "%")) +
                 " order by descricao");
    delete modelo_;
    modelo_ = new DatasetModel(*lista_, this);
    modelo_->setColumns({"kitcodigo", "descricao", "valor"}, {"Código do Kit", "Descrição", "Valor"});
    DbgKit->setModel(modelo_);
    // KitSigaClick reads the dataset's current record, so the grid's selection has to move it.
    modelo_->followSelection(DbgKit->selectionModel());
    if (modelo_->rowCount() > 0)
        DbgKit->setCurrentIndex(modelo_->index(0, 0));
}

void TKitTmpForm::KitSigaClick()
{
    // A quantity that converts to 0 or less becomes one kit.
    if (TextoParaValor(EdQtde->text()) <= 0)
        EdQtde->setText("1");
    // With no kit listed the window stays open.
    if (!lista_ || lista_->isEmpty())
        return;
    const QString kit = lista_->fieldByName("kitcodigo").asString();
    if (!documento_.numero.trimmed().isEmpty()) {
        lancado_ = LancarProdutosKit(documento_, kit, EdQtde->text());
    } else {
        ProdutoEscolhido = kit;
        QtdeEscolhida = EdQtde->text();
    }
    accept();
}
