#include "products/ui/units/referencias.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QString> ConferirReferencia(const QString& codigoDado, const QString& recno)
{
    const QString codigo = codigoDado.trimmed();
    if (codigo.isEmpty())
        return ", código não pode ficar em branco !!!";
    const QString aspas = ColocarAspas(codigo);
    if (!PrimeiroCampoSql("select recno from estoque where codigo=" + aspas + " limit 0,1", nullptr)
             .isEmpty())
        return ", código já existe no cadastro de estoque impossivel incluir !!!";
    if (!PrimeiroCampoSql("select recno from estoque where codigofornecedor=" + aspas + " limit 0,1", nullptr)
             .isEmpty())
        return ", já existe um código de fornecedor cadastrado no estoque impossivel incluir !!!";
    if (!PrimeiroCampoSql("select recno from estoquereferencia where codigobarra=" + aspas +
                              (recno.trimmed().isEmpty() ? QString() : " and recno<>" + ColocarAspas(recno)) +
                              " limit 0,1",
                          nullptr)
             .isEmpty())
        return ", código já existe !!!";
    return std::nullopt;
}

TEstoqueReferencia::TEstoqueReferencia(QWidget* parent)
    : QDialog(parent), Referencia(&QvDbGlobal().Rede, "Referencia")
{
    setObjectName("EstoqueReferencia");
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel("Qtde Produtos", this));
    EdtQtde = new QLineEdit(this);
    EdtQtde->setObjectName("EdtQtde");
    EdtQtde->setReadOnly(true);
    linha->addWidget(EdtQtde);
    layout->addLayout(linha);
    Dbg = new ctrlTDBGrid(this);
    Dbg->setObjectName("Dbg");
    // The codes are typed into the list; the row waits for "Salvar", which checks it.
    auto* modelo = new ModeloGradeEditavel(Referencia, Dbg);
    modelo->postarAoDigitar = false;
    EditorColuna codigo;
    codigo.comprimento = 22;
    modelo->definirEditor("codigobarra", codigo);
    modelo->setColumns({"codigobarra"}, {"Código"});
    Dbg->setItemDelegate(new EditoresGrade(Dbg));
    Dbg->setModel(modelo);
    modelo->followSelection(Dbg->selectionModel());
    layout->addWidget(Dbg);
    auto* botoes = new QHBoxLayout;
    const auto botao = [&](const char* nome, const char* legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        botoes->addWidget(b);
        return b;
    };
    BtIncluir = botao("BtIncluir", "&Incluir");
    BtSalvar = botao("BtSalvar", "&Salvar");
    BtExcluir = botao("BtExcluir", "&Excluir");
    BtSaida = botao("BtSaida", "Esc");
    layout->addLayout(botoes);
    BtIncluir->setEnabled(TemDireito("estreferenciaincluir", false));
    BtExcluir->setEnabled(TemDireito("estreferenciaexcluir", false));
    connect(BtIncluir, &QPushButton::clicked, this, [this] { BtIncluirClick(); });
    connect(BtSalvar, &QPushButton::clicked, this, [this] { BtSalvarClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { BtExcluirClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { reject(); });
    Referencia.beforePost = [this](Dataset& ds) {
        const auto recusa =
            ConferirReferencia(ds.fieldByName("codigobarra").asString(), ds.fieldByName("recno").asString());
        if (recusa) {
            MostrarMensagem(NomeUsuario + *recusa, "Atenção", "OK", {.cor = Vermelho});
            Abort();
        }
    };
}

void TEstoqueReferencia::Executar(const QString& idEstoque, const QString& descricao, bool modal)
{
    idEstoque_ = idEstoque;
    Referencia.close();
    AbrirSql(Referencia, Referencia.connection(),
             "select * from estoquereferencia where id_estoque=" + ColocarAspas(idEstoque) +
                 " order by codigobarra");
    EdtQtde->setText(QString::number(Referencia.active() ? Referencia.recordCount() : 0));
    setWindowTitle(" Referência associada a " + descricao);
    if (modal)
        ExecModal(*this);
}

void TEstoqueReferencia::BtIncluirClick()
{
    // Rows are added only here, by who holds the right: the list adds none from the keyboard.
    if (!BtIncluir->isEnabled() || !Referencia.active())
        return;
    Referencia.append();
    Referencia.fieldByName("id_estoque").setAsString(idEstoque_);
    Dbg->setFocus();
}

void TEstoqueReferencia::BtSalvarClick()
{
    if (Referencia.state() != Dataset::State::Edit && Referencia.state() != Dataset::State::Insert)
        return;
    try {
        Referencia.post();
    } catch (const SilentAbort&) {
        // The refusal has been shown; the row stays for correction.
    }
    Dbg->setFocus();
}

void TEstoqueReferencia::BtExcluirClick()
{
    if (!BtExcluir->isEnabled() || !Referencia.active() || Referencia.isEmpty())
        return;
    if (MostrarMensagem(NomeUsuario + ", deseja excluir [" +
                            Referencia.fieldByName("codigobarra").asString() + "] ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return;
    Referencia.remove();
}
