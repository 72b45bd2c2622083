/*
 * Builds a small supplier window on top of TCadastroBase and the fixture that opens it over
 * freshly emptied tables. The fixture sets the user, the rights and the folder in global state
 * first; a test then inserts its rows and calls the fixture's abrir(), since the window is made
 * over what the tables hold at that moment. The window overrides the hooks for saving, deleting
 * and cascading, refusing through recusar() or noting the call in `cascatas`. The free functions
 * help a test drive that window: they catch a silent abort, script the F3 lookup, and read back
 * captions and notices.
 */
#pragma once

#include "registries/ui/cadastro_base.h"

#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/form_routines.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QTimer>

#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

// A small supplier registry over the real `fornec` table: one page with four fields, a
// required trade name and a reference check against quotations naming the supplier.
class TFornecedorTeste : public TCadastroBase
{
public:
    static OpcoesCadastro opcoesFornecedor()
    {
        OpcoesCadastro o;
        o.tabela = "fornec";
        o.campoNome = "Fantasia";
        o.campoCodigo = "id_fornecedor";
        o.campoEmail = "Email";
        o.campoInativo = "inatividade";
        o.titulo = "Fornecedor";
        o.plural = "Fornecedore(s)";
        o.pluralTodos = "Fornecedores";
        o.moduloImpressao = "Cadastro Fornecedor";
        o.tituloFiltro = "Filtrar fornecedor";
        o.tituloImprimir = "Imprimir Fornecedor";
        // The four rights must stay the same names as those CadastroTest::SetUp grants, where they
        // are written in lower case; a right renamed here alone would no longer be among the
        // granted ones.
        o.direitoIncluir = "AeiIncluirFornec";
        o.direitoAlterar = "AeiAlterarFornec";
        o.direitoExcluir = "AeiExcluirFornec";
        o.direitoImprimir = "AeiImprimirFornec";
        return o;
    }

    TFornecedorTeste() : TCadastroBase(opcoesFornecedor())
    {
        auto* complemento = new QWidget(Pagina);
        auto* l = new QVBoxLayout(complemento);
        // The loop runs over the addresses of the members, so each new box lands in its own
        // pointer. Those pointers have no initial value, and nothing may read them before this
        // point.
        for (auto** e : {&EdFantasia, &EdNome, &EdFundacao, &EdEmail}) {
            *e = new QLineEdit(complemento);
            l->addWidget(*e);
        }
        Pagina->addTab(complemento, "Complemento");
        FiltroNome = adicionarFiltro("Nome Fantasia", "Fantasia", FiltroCadastro::Modo::Contem);
        FiltroCidade = adicionarFiltro("Cidade", "Cidade", FiltroCadastro::Modo::Igual);
        abrir();
        ligarCampo(EdFantasia, principal(), "Fantasia", Rotina::Maiusculas);
        ligarCampo(EdNome, principal(), "Nome", Rotina::Maiusculas);
        ligarCampo(EdFundacao, principal(), "Fundacao", Rotina::DataNula);
        ligarCampo(EdEmail, principal(), "Email", Rotina::CampoNulo);
        VoltaDbgrid(EdEmail);
    }

    QLineEdit *EdFantasia, *EdNome, *EdFundacao, *EdEmail;
    QLineEdit *FiltroNome, *FiltroCidade;
    QStringList cascatas;

protected:
    void VerificarAntesGravar(Dataset& ds) override
    {
        // The text is trimmed first, so a name made of spaces is refused like an empty one.
        if (ds.fieldByName("Fantasia").asString().trimmed().isEmpty())
            recusar("informe o Nome Fantasia do Fornecedor !!!", EdFantasia);
    }
    void VerificarExclusao() override
    {
        const QString fantasia = principal().fieldByName("Fantasia").asString();
        // The lookup asks cotacao for the supplier's name itself, so any non-empty answer means a
        // quotation still uses it and the delete is refused.
        if (!BuscarCampo("cotacao", nullptr, "Fornecedor", fantasia, "Fornecedor").isEmpty())
            recusar("Impossível Excluir, existe cotação deste fornecedor !!!", DbgPrincipal, {}, "ERRO");
    }
    void CascataGravacao(const QString& recno, const QString& nomeAntigo) override
    {
        // Only notes the call, as "recno:old name" (7 and ACME give "7:ACME"), so a test can check
        // how often and with what the cascade was asked for; no other table is touched.
        cascatas << recno + ":" + nomeAntigo;
    }
};

class CadastroTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp only ends that function, so it has to be asked for again
        // here before the database is used.
        if (IsSkipped())
            return;
        tabelas({"fornec", "numerolivre", "cotacao", "impressaotipo", "cfblob", "postagem"});
        db->exec("delete from fornec");
        // Without this row the setting starts absent, a third case besides the 'T' and 'F' that
        // confirmaExclusao() writes.
        db->exec("delete from cfblob where nome='confirmaexclusao'");
        NomeUsuario = "ANA";
        PastaSistema = pasta.path();
        EstadoVariaveis().ListaDireitos = {"aeiincluirfornec", "aeialterarfornec", "aeiexcluirfornec",
                                           "aeiimprimirfornec"};
    }
    void TearDown() override
    {
        // The window goes before the base class takes its part down. A QPointer turns null when
        // its object is destroyed, so a window already closed and deleted, or never opened, makes
        // this a harmless delete of null.
        delete janela.data();
        ZefraTest::TearDown();
    }
    // The window over the rows present now.
    TFornecedorTeste& abrir()
    {
        // TearDown deletes only the window `janela` points to, so a test that opens a second one
        // has to delete the first itself.
        janela = new TFornecedorTeste;
        janela->show();
        return *janela;
    }
    void fornecedor(int id, const QString& fantasia, const QString& email = {}, const QString& cidade = {})
    {
        // The three texts go in with a single arg() call, so a "%3" inside a name is not taken for
        // a place marker. An apostrophe must come already doubled, and an omitted email or city is
        // stored as '' rather than NULL.
        db->exec(
            QString("insert into fornec (id_fornecedor,Fantasia,Email,Cidade) values (%1,'%2','%3','%4')")
                .arg(id)
                .arg(fantasia, email, cidade));
    }
    void confirmaExclusao(bool ligada)
    {
        db->exec("delete from cfblob where nome='confirmaexclusao'");
        db->exec(QString("insert into cfblob (nome,status) values ('confirmaexclusao','%1')")
                     .arg(ligada ? "T" : "F"));
    }

    QTemporaryDir pasta;
    QPointer<TFornecedorTeste> janela;
};

// Runs a handler as the program's event dispatch does: a silent abort ends it quietly.
template <typename F> bool Abortou(F&& f)
{
    // Only SilentAbort is turned into a result; any other exception passes through and fails the
    // test.
    try {
        f();
    } catch (const SilentAbort&) {
        return true;
    }
    return false;
}

// Acts, when the F3 lookup opens, as a user who picks the row whose column holds `valor`;
// `listadas` gets the number of rows it listed (it stays -1 when no lookup opened).
inline void EscolherNoF3(const QString& coluna, const QString& valor, int& listadas)
{
    listadas = -1;
    // The handler runs after this function has returned: it keeps copies of the two texts but
    // refers to `listadas`, which must therefore outlive the lookup. Call this before the action
    // that opens it.
    ScriptedDialogs::program().whenOpened<TF3AjudaSql>([coluna, valor, &listadas](TF3AjudaSql& f3) {
        listadas = f3.Query.recordCount();
        f3.Query.locate({coluna}, {valor});
        f3.DbgF3DblClick();
    });
}

// The caption on the line above a box of a page, "(nada)" when the line above holds none.
inline QString TituloAcima(QWidget* caixa)
{
    auto* form = caixa ? qobject_cast<QFormLayout*>(caixa->parentWidget()->layout()) : nullptr;
    if (!form)
        return "(sem página)";
    int linha = -1;
    QFormLayout::ItemRole papel;
    form->getWidgetPosition(caixa, &linha, &papel);
    // A row of 0 (first in the form) or -1 (box not in this layout) has nothing above it.
    // SpanningRole finds only a caption that takes the whole row, so a label beside a field gives
    // "(nada)".
    QLayoutItem* acima = linha > 0 ? form->itemAt(linha - 1, QFormLayout::SpanningRole) : nullptr;
    auto* rotulo = acima ? qobject_cast<QLabel*>(acima->widget()) : nullptr;
    return rotulo ? rotulo->text() : QString("(nada)");
}

// The floating notices a piece of work showed, in their order ("" closes the notice).
inline QStringList AvisosDaRenomeacao(ScopedScriptedProgress& progresso)
{
    QStringList avisos;
    for (const auto& r : progresso->reports)
        if (r.kind == "alert")
            avisos << r.text;
    return avisos;
}
