// The customer window's contacts page and its additional salespeople list.

#include "registries/cliente_contatos.h"
#include "registries/ui/cadastro_cliente.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/window_helpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

void TCadastroCliente::montarPaginaContatos(QWidget* pagina)
{
    auto* layout = new QVBoxLayout;
    static_cast<QFormLayout*>(pagina->layout())->addRow(layout);
    DbgContato = new ctrlTDBGrid(pagina);
    DbgContato->setObjectName("DbgContato");
    DbgContato->setProperty("tag", 118);
    auto* modelo = new ModeloGradeEditavel(*contat_, DbgContato);
    // Opened once so the model knows its columns; each customer reopens it with its own rows.
    AbrirSql(*contat_, &QvDbGlobal().Rede, "select * from contat where 1=0");
    modelo->setColumns(
        {"setor", "msg", "contato", "cargo", "aniversario", "telefone", "email", "endereco", "bairro", "cep"},
        {"Setor [F3]", "Dolmex Conexão", "Nome do Contato", "Cargo", "Aniversário", "Telefones", "Email",
         "Endereço", "Bairro", "Cep"});
    DbgContato->setModel(modelo);
    modelo->followSelection(DbgContato->selectionModel());
    layout->addWidget(DbgContato);
    registrarDetalhe(*contat_, DbgContato, "contat", pagina);
    // The contacts' titles are dark grey with white letters, apart from the list's; once shown,
    // the page is named for its grid.
    FormatarTitulosGrade(DbgContato, QColor(0x5C, 0x5C, 0x5C), Qt::white, -1);
    connect(Pagina, &QTabWidget::currentChanged, this, [this, pagina](int indice) {
        if (Pagina->widget(indice) == pagina)
            Pagina->setTabText(indice, "Contatos");
    });
}

void TCadastroCliente::recarregarContatos()
{
    // Loaded for every row, so a delete is never let through (nor refused) by another
    // customer's contacts. A contact typed for the customer left (its trade name taken when the
    // row was begun) is saved first.
    GravarDetalhePendente(*contat_);
    const QString fantasia = principal().active() && !principal().isEmpty()
                                 ? principal().fieldByName("fantasia").asString()
                                 : QString();
    contat_->close();
    AbrirSql(*contat_, &QvDbGlobal().Rede,
             "select * from contat where Fantasia=" + ColocarAspas(fantasia) + " order by contato");
}

void TCadastroCliente::montarVendedores(QWidget* pagina)
{
    auto* linha = new QHBoxLayout;
    CbVendedorExtra = new QComboBox(pagina);
    CbVendedorExtra->setObjectName("CbVendedorExtra");
    // Enter adds the chosen salesperson instead of moving on.
    CbVendedorExtra->setProperty("enterProprio", true);
    CbVendedorExtra->installEventFilter(this);
    Incluir22 = new QPushButton("+", pagina);
    Incluir22->setObjectName("Incluir22");
    Incluir22->setToolTip("Incluir vendedor");
    Excluir22 = new QPushButton("-", pagina);
    Excluir22->setObjectName("Excluir22");
    Excluir22->setToolTip("Excluir vendedor");
    linha->addWidget(CbVendedorExtra, 1);
    linha->addWidget(Incluir22);
    linha->addWidget(Excluir22);
    auto* form = static_cast<QFormLayout*>(pagina->layout());
    form->addRow("Vendedores adicionais", linha);
    CkVendedor = new QListWidget(pagina);
    CkVendedor->setObjectName("CkVendedor");
    form->addRow("", CkVendedor);
    controles_.insert("vendedoradicional", CkVendedor);
    connect(Incluir22, &QPushButton::clicked, this, [this] { Incluir22Click(); });
    connect(Excluir22, &QPushButton::clicked, this, [this] { Excluir22Click(); });
}

namespace {

QStringList ItensDaLista(const QListWidget* lista)
{
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << lista->item(i)->text();
    return itens;
}

} // namespace

// The list is written into the row's own column as it changes: cancelling the edit or moving
// to another customer takes it back with the rest of the row, so one customer's list can never
// be saved into another.
void TCadastroCliente::Incluir22Click()
{
    QStringList lista = ItensDaLista(CkVendedor);
    if (const auto recusa = IncluirVendedorAdicional(lista, CbVendedorExtra->currentText())) {
        MostrarMensagem(NomeUsuario + recusa->separador + recusa->mensagem, "Atenção", "OK",
                        {.cor = Vermelho, .foco = CbVendedorExtra});
        Abort();
    }
    if (!editarCliente())
        return;
    principal().fieldByName("vendedoradicional").setAsString(TextoVendedoresAdicionais(lista));
}

void TCadastroCliente::Excluir22Click()
{
    QStringList lista = ItensDaLista(CkVendedor);
    const int indice = CkVendedor->currentItem() ? CkVendedor->currentRow() : -1;
    if (const auto recusa = ExcluirVendedorAdicional(lista, indice)) {
        MostrarMensagem(NomeUsuario + recusa->separador + recusa->mensagem, "Atenção", "OK",
                        {.cor = Vermelho, .foco = CkVendedor});
        Abort();
    }
    if (!editarCliente())
        return;
    principal().fieldByName("vendedoradicional").setAsString(TextoVendedoresAdicionais(lista));
}
