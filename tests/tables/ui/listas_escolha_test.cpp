/*
 * Checks the option lists offered for table columns, first as plain data and then through the
 * editing screen. The early tests call MontaPickup and RedesCartaoDaMaquina directly and compare
 * what they return. The fixture's tests seed rows, open an editor, work its grid by keyboard, save
 * and read the database back. The last test leaves the screen out and assigns fields straight on a
 * TTabela, to see which texts a checked column takes or refuses.
 */
#include "tables/listas_escolha.h"
#include "tables/modulo_tabela.h"
#include "tables/ui/grade_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"
#include "support/widgets/digitar_grade.h"
#include "support/zefra_test.h"

#include <QComboBox>
#include <QPointer>
#include <QTableView>

namespace {

// Gives the options of the first list whose column name matches exactly, case included. No match
// gives an empty result, the same as a list without options, so a test for absence has to use
// TemLista.
QStringList ListaDe(const std::vector<ListaEscolha>& listas, const QString& coluna)
{
    for (const ListaEscolha& l : listas)
        if (l.coluna == coluna)
            return l.opcoes;
    return {};
}

bool TemLista(const std::vector<ListaEscolha>& listas, const QString& coluna)
{
    for (const ListaEscolha& l : listas)
        if (l.coluna == coluna)
            return true;
    return false;
}

// Only the table name is filled in; MontaPickup is exercised here with a description that has no
// columns of its own.
DescricaoTabela Tabela(const QString& nome)
{
    DescricaoTabela d;
    d.tabela = nome;
    return d;
}

TEST(ListasEscolhaTest, CadaTabelaRecebeAsListasDasSuasColunas)
{
    ContextoPickup c;
    c.colunasVisiveis = {"layoutboleto", "layoutcnab"};
    // These four names come back numbered from 1 in the kit case below, after an empty first item:
    // "Balcão" becomes "1 - Balcão" and "Oferta Atacado" becomes "4 - Oferta Atacado".
    c.nomesPreco = {"Balcão", "Oferta", "Atacado", "Oferta Atacado"};
    struct Caso
    {
        const char* tabela;
        const char* coluna;
        QStringList esperada;
    };
    // The column "tipo" appears under two tables with different options, so a list depends on the
    // table as well as on the column name.
    const Caso casos[] = {
        {"pesquisaper", "tipo", {"sim ou não", "nota"}},
        {"tributo", "modbcst", {"0", "1", "2", "3", "5", "6"}},
        {"modulos", "tech", {"App", "Aerovo", "Rerazaz", "Nivaro"}},
        {"modulos", "visivel", {"S", "N"}},
        {"conta", "layoutboleto", {"", "lPadrao", "lCarne", "lFatura", "lPadraoEntrega"}},
        {"conta", "layoutcnab", {" ", "400", "240"}},
        {"petvacina", "tipo", {"Adulto", "Filhote"}},
        {"convenio", "regrafaturamento", {"PAGAR REALIZADO", "PAGAR TODOS"}},
        {"kit", "tipopreco", {"", "1 - Balcão", "2 - Oferta", "3 - Atacado", "4 - Oferta Atacado"}},
        {"nucleoperfil", "ativo", {"S", "N"}},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(ListaDe(MontaPickup(Tabela(k.tabela), c), k.coluna), k.esperada)
            << k.tabela << "." << k.coluna;

    const auto formas = MontaPickup(Tabela("formapag"), c);
    const QStringList tipos = ListaDe(formas, "tipopagamento");
    ASSERT_EQ(tipos.size(), 21);
    EXPECT_EQ(tipos.first(), "DINHEIRO");
    EXPECT_EQ(tipos.at(12), "PIX (DINÂMICO)");
    EXPECT_EQ(tipos.last(), "OUTROS");
    const QStringList redes = ListaDe(formas, "tefredecartao");
    ASSERT_EQ(redes.size(), 29) << "an empty item and the 28 networks";
    EXPECT_EQ(redes.first(), "");
    EXPECT_EQ(redes.at(1), "VISA");
    EXPECT_EQ(redes.last(), "OUTROS");

    // The bank layouts follow the layout column: hidden, neither list is offered.
    c.colunasVisiveis = {"layoutcnab"};
    // The visible column here is layoutcnab, yet its own list disappears too: layoutboleto decides
    // for both.
    const auto conta = MontaPickup(Tabela("conta"), c);
    EXPECT_FALSE(TemLista(conta, "layoutboleto"));
    EXPECT_FALSE(TemLista(conta, "layoutcnab"));
    // A table that draws no list gets none.
    EXPECT_TRUE(MontaPickup(Tabela("cidade"), c).empty());
}

TEST(ListasEscolhaTest, AsRedesDaMaquinaVemDepoisDasComuns)
{
    struct Caso
    {
        const char* texto;
        QStringList redes;
    };
    // The whole text is trimmed and put in upper case, and the blank after a ";" is dropped. Empty
    // text gives no item at all rather than one empty item, and a final ";" adds nothing:
    // "um;;dois;" gives three items, not four.
    const Caso casos[] = {
        {"", {}},
        {"  cred fácil ", {"CRED FÁCIL"}},
        {"banrisul; sicredi", {"BANRISUL", "SICREDI"}},
        // A blank before the ";" stays in its item; an empty part is an empty item.
        {"um ;dois", {"UM ", "DOIS"}},
        {"um;;dois;", {"UM", "", "DOIS"}},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(RedesCartaoDaMaquina(k.texto), k.redes) << k.texto;

    ContextoPickup c;
    c.redesMaquina = "banrisul; sicredi";
    const QStringList redes = ListaDe(MontaPickup(Tabela("formapag"), c), "tefredecartao");
    // The 29 common items fill positions 0 to 28 and the machine's two follow, which makes 31;
    // mid(29) is therefore exactly the machine's part.
    ASSERT_EQ(redes.size(), 31);
    EXPECT_EQ(redes.at(28), "OUTROS");
    EXPECT_EQ(redes.mid(29), QStringList({"BANRISUL", "SICREDI"}));
}

// Owns one editing screen at a time and works it through its grid, on the first row, so each test
// seeds the row it wants to edit before opening.
class ListasEscolhaTelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp only leaves that function; without this check the table
        // setup below would still run.
        if (IsSkipped())
            return;
        // The tests read formapag and conta back without a where clause, so a leftover row would
        // spoil their comparisons.
        tabelasVazias({"formapag", "conta", "convenio", "transpor", "cfblob", "prisec", "banco"});
        tabelas({NomeTabelaConfigGrl});
        NomeUsuario = "ANA";
        EstadoVariaveis().ListaDireitos = {"cprincluirfpagamento", "cpralterarfpagamento", "cprincluirconta",
                                           "cpralterarconta"};
    }
    void TearDown() override
    {
        // The screen goes before the base fixture is torn down. If no test opened one, data() is
        // null and the delete does nothing.
        delete tela.data();
        ZefraTest::TearDown();
    }
    TTabelasAdmin& abrir(const char* editor)
    {
        // Opening an editor destroys the previous screen, so a reference kept from an earlier call
        // must not be used afterwards.
        delete tela.data();
        tela = new TTabelasAdmin;
        tela->Editar(*DescricaoDoEditor(editor), "1");
        return *tela;
    }
    void coluna(const QString& campo)
    {
        auto* m = tela->Modelo();
        // Grid positions and field positions may differ, so fieldIndex translates each grid column
        // before the names are compared, ignoring case.
        for (int i = 0; i < m->columnCount(); ++i)
            if (tela->Tabela.TabGen.field(m->fieldIndex(i)).name().compare(campo, Qt::CaseInsensitive) == 0) {
                tela->Grid1->setCurrentIndex(m->index(0, i));
                return;
            }
        ADD_FAILURE() << "no column " << campo.toStdString();
    }
    // Opens the cell's drop-down as a clerk does (F2), picks `item` and leaves with Tab.
    QStringList escolher(const QString& campo, const QString& item)
    {
        coluna(campo);
        TeclaNaGrade(tela->Grid1, Qt::Key_F2);
        auto* combo = qobject_cast<QComboBox*>(EditorAberto(tela->Grid1));
        // The cast gives null both when no editor opened and when the cell opened another kind of
        // editor. The empty list returned then also fails the caller's check of the options.
        if (!combo) {
            ADD_FAILURE() << campo.toStdString() << " drops no list down";
            return {};
        }
        EXPECT_FALSE(combo->isEditable()) << campo.toStdString() << " takes only its options";
        // The options are copied before Tab is sent, because leaving the cell ends the edit and
        // the combo must not be touched after that.
        QStringList itens;
        for (int i = 0; i < combo->count(); ++i)
            itens << combo->itemText(i);
        // An item that is not in the list gives index -1, which clears the choice instead of
        // stopping here; the caller's check of the saved value is what shows it.
        combo->setCurrentIndex(combo->findText(item));
        TeclaNaGrade(tela->Grid1, Qt::Key_Tab);
        return itens;
    }
    QPointer<TTabelasAdmin> tela;
};

TEST_F(ListasEscolhaTelaTest, AFormaDePagamentoEscolheSeuTipoFiscalESuaRede)
{
    // Both list columns start as empty text rather than null, since concat gives null as soon as
    // one of its parts is null.
    db->exec("insert into formapag (descricao,tipopagamento,tefredecartao) values ('CARTAO CRED','','')");
    db->exec("update " + NomeTabelaConfigGrl + " set redescartoestef='banricompras'");
    TTabelasAdmin& t = abrir("EditarFormaPag");
    const QStringList tipos = escolher("tipopagamento", "CRÉDITO");
    EXPECT_EQ(tipos.size(), 21);
    const QStringList redes = escolher("tefredecartao", "VISA");
    EXPECT_EQ(redes.last(), "BANRICOMPRAS") << "this workstation's own network is offered";
    t.BtGravar->click();
    EXPECT_EQ(value("select concat(tipopagamento,'|',tefredecartao) from formapag"), "CRÉDITO|VISA");
}

TEST_F(ListasEscolhaTelaTest, AContaBancariaEscolheSeuBoletoESeuCnab)
{
    db->exec("insert into banco (descricao) values ('BANCO DO BRASIL')");
    db->exec("insert into conta (clienteconta,nomebanco,tipo,ativa,layoutboleto,layoutcnab) values "
             "('Caixa Loja','BANCO DO BRASIL','C','S','','')");
    TTabelasAdmin& t = abrir("EditarConta");
    EXPECT_EQ(escolher("layoutboleto", "lCarne").size(), 5);
    EXPECT_EQ(escolher("layoutcnab", "240"), QStringList({" ", "400", "240"}));
    t.BtGravar->click();
    EXPECT_EQ(value("select concat(layoutboleto,'|',layoutcnab) from conta"), "lCarne|240");

    // A value the list no longer offers is kept when its box is opened and left.
    db->exec("update conta set layoutcnab='X'");
    // The row was changed directly in the database, so the editor is opened again to load "X".
    // From here on the reference t is dead.
    TTabelasAdmin& outra = abrir("EditarConta");
    coluna("layoutcnab");
    TeclaNaGrade(outra.Grid1, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(EditorAberto(outra.Grid1));
    ASSERT_TRUE(combo);
    // "X" is none of the three options, yet the box must show it; falling back to an option would
    // let Tab overwrite the stored value.
    EXPECT_EQ(combo->currentText(), "X");
    TeclaNaGrade(outra.Grid1, Qt::Key_Tab);
    outra.BtGravar->click();
    EXPECT_EQ(value("select layoutcnab from conta"), "X");
}

TEST_F(ListasEscolhaTelaTest, UmaColunaSemListaAceitaOQueSeDigitaEAsConsultasFixasConferemASua)
{
    // A column checked against its options, on a table that was given none, takes the text.
    DescricaoTabela d = *DescricaoDoEditor("EditarTransportadora");
    // The description is a copy, so the extra rule on "nome" stays within this test.
    d.colunas.push_back({.nome = "nome", .regra = RegraEntrada::ExigePickup});
    TTabela semLista;
    // No screen is involved here, so the test grants the rights to insert and change itself.
    semLista.PodeIncluir = semLista.PodeAlterar = true;
    semLista.Abrir(d);
    semLista.Incluir();
    EXPECT_NO_THROW(semLista.TabGen.fieldByName("nome").setAsString("Rápido Sul"));
    EXPECT_EQ(semLista.TabGen.fieldByName("nome").asString(), "Rápido Sul");
    semLista.Cancelar();

    // The agreements' kind takes only its options (a part of one, as typed).
    TTabela convenio;
    convenio.PodeIncluir = convenio.PodeAlterar = true;
    convenio.Abrir(*DescricaoDoEditor("EditarDentalConvenio"));
    convenio.Incluir();
    convenio.TabGen.fieldByName("tipo").setAsString("CLINICA");
    EXPECT_EQ(convenio.TabGen.fieldByName("tipo").asString(), "CLINICA");
    // The refusal first closes the floating notice, which would otherwise cover the message.
    ScopedScriptedProgress progresso;
    // The refusal comes out of the assignment itself, and the field must still hold the "CLINICA"
    // accepted before it.
    EXPECT_THROW(convenio.TabGen.fieldByName("tipo").setAsString("HOSPITAL"), SilentAbort);
    ASSERT_EQ(progresso->reports.size(), 1u);
    EXPECT_EQ(progresso->reports[0].kind, "alert");
    EXPECT_TRUE(progresso->reports[0].text.isEmpty());
    EXPECT_EQ(convenio.TabGen.fieldByName("tipo").asString(), "CLINICA");
    // Stops the test when no message was shown, since back() on an empty list is undefined.
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_TRUE(mensagens->shown.back().text.contains("[HOSPITAL] está incorreto"));
    convenio.Cancelar();
}

} // namespace
