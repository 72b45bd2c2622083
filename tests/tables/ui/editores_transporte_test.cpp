#include "tables/modulo_tabela.h"
#include "tables/tabelas_transporte.h"
#include "tables/ui/editores_transporte.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/ui/silent_abort.h"
#include "support/zefra_test.h"

#include <QApplication>
#include <QTableView>
#include <QToolButton>

namespace {

// The row editors of the transport documents: the statement and caption each entry method builds
// from its arguments, and the links, numbers and registry values the data module writes into the
// rows saved there, on the real tables.

struct CasoEditor
{
    const char* editor;
    QStringList argumentos;
    QString titulo; // empty: no editor
    QString sql{};
};

TEST(EditoresTransporte, CadaEditorFiltraPeloDocumentoEMostraSeuTitulo)
{
    const std::vector<CasoEditor> casos = {
        {"EditarCondutores",
         {"7", "CTe"},
         "Relação de condutores - CTe",
         "select * from condutores where id_tabela='7' and tipo='CTe' order by recno desc"},
        {"TTabelasAdmin.Editarlocalcargadescarga",
         {"3", "MDFe", "C"},
         "Local carregamento - MDFe",
         "select * from localcargadescarga where id_tabela='3' and tipo='MDFe' and cargadescarga='C' order "
         "by "
         "recno desc"},
        // The loading caption answers to a lower-case "c"; anything else is an unloading place.
        {"Editarlocalcargadescarga", {"3", "MDFe", "c"}, "Local carregamento - MDFe"},
        {"Editarlocalcargadescarga", {"3", "MDFe", "D"}, "Local descarregamento - MDFe"},
        {"Editarlocalcargadescarga", {"3", "MDFe", "X"}, "Local descarregamento - MDFe"},
        // A seal's caption names its group, not the document kind.
        {"EditarLacres",
         {"12", "MDFe", "Carga"},
         "Lacres - Carga",
         "select * from lacres where id_undtransporte='12' and tipo='MDFe' and destinolacre='Carga' order by "
         "recno desc"},
        {"EditarunidadeTransporteCarga",
         {"5", "CTe", "T"},
         "Unidade de transporte - CTe",
         "select * from unidadetransportecarga where id_referencia='5' and tipo='CTe' and destino='T' order "
         "by "
         "recno desc"},
        {"EditarRelacaoReboque", {"7", "CTe"}, "Relação de veículo de tração / reboque - CTe"},
        {"EditarValePedagio", {"7", "MDFe"}, "Relação de vale pedagio - MDFe"},
        {"EditarReferenciada", {"7", "CTe"}, "Chave de notas referênciadas - CTe"},
        {"EditarCpfCnpjAutorizado", {"7", "CTe"}, "CNPJ e CPF autorizados - CTe"},
        {"EditarUfPercurso", {"7", "MDFe"}, "Local ufpercurso - MDFe"},
        // An id a caller got from outside cannot change the statement.
        {"EditarCondutores",
         {"7' or '1'='1", "CTe"},
         "Relação de condutores - CTe",
         "select * from condutores where id_tabela='7\\' or \\'1\\'=\\'1' and tipo='CTe' order by recno "
         "desc"},
        {"EditarVeiculoFiscal", {}, "Relação de veículos", "select * from veiculofiscal order by recno desc"},
        // A seal without its group, and a table that is not a document's group, have no editor here.
        {"EditarLacres", {"12", "MDFe"}, {}},
        {"EditarCidade", {"1", "CTe"}, {}},
    };
    for (const CasoEditor& c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.argumentos.join(',').toStdString());
        const std::optional<EditorTransporte> e = MontarEditorTransporte(c.editor, c.argumentos);
        ASSERT_EQ(e.has_value(), !c.titulo.isEmpty());
        if (!e)
            continue;
        EXPECT_EQ(e->descricao.titulo, c.titulo);
        if (!c.sql.isEmpty()) {
            EXPECT_EQ(e->descricao.sql, c.sql);
        }
        EXPECT_EQ(e->descricao.ligados, "EIA");
    }
    // The vehicle registry: its complementary slots, the state registration twice.
    const auto veiculos = MontarEditorTransporte("EditarVeiculoFiscal", {"M"});
    ASSERT_TRUE(veiculos);
    EXPECT_EQ(veiculos->descricao.modo, ModoEditor::SemEspera);
    ASSERT_EQ(veiculos->descricao.complementares.size(), 9u);
    EXPECT_EQ(veiculos->descricao.complementares[1].second, "InscricaoEstadual");
    EXPECT_EQ(veiculos->descricao.complementares[6].second, "inscricaoestadual");
    EXPECT_EQ(veiculos->descricao.complementares[8].second, "ciot");
}

class EditoresTransporteTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"condutores", "notareferencia", "unidadetransportecarga", "lacres", "veiculofiscal",
                       "relacaoreboque", "localcargadescarga", "vendedor", "numerolivre"});
        NomeUsuario = "ANA";
    }
    // Opens the editor as its caller would, ready for rows.
    void abrir(TTabela& t, const char* editor, const QStringList& argumentos)
    {
        editor_ = MontarEditorTransporte(editor, argumentos);
        ASSERT_TRUE(editor_);
        t.Documento = editor_->documento;
        t.PodeIncluir = t.PodeAlterar = t.PodeExcluir = true;
        t.Abrir(editor_->descricao);
    }
    // A new row with the values, saved; false when refused.
    bool gravarNova(TTabela& t, const std::vector<std::pair<QString, QString>>& valores)
    {
        t.Incluir();
        for (const auto& [coluna, valor] : valores)
            t.TabGen.fieldByName(coluna).setValue(valor);
        try {
            t.Gravar();
        } catch (const SilentAbort&) {
            return false;
        }
        return true;
    }
    std::optional<EditorTransporte> editor_;
};

TEST_F(EditoresTransporteTest, OsCondutoresDeUmDocumentoSaoSoOsDeleEOsNovosLigamSeAEle)
{
    db->exec("insert into condutores (id_tabela,tipo,nome,cpf) values (7,'CTe','João','111'),"
             "(8,'CTe','Maria','222'),(7,'MDFe','Pedro','333')");
    db->exec("insert into vendedor (nome,cpf) values ('Carlos Motorista','12345678909')");
    TTabela t;
    abrir(t, "EditarCondutores", {"7", "CTe"});
    EXPECT_EQ(t.TabGen.recordCount(), 1);
    EXPECT_EQ(t.TabGen.fieldByName("nome").asString(), "João");

    // A registered salesperson's name brings the CPF; the CPF brings the name; an unknown name
    // is saved with an empty CPF.
    ASSERT_TRUE(gravarNova(t, {{"nome", "Carlos Motorista"}}));
    ASSERT_TRUE(gravarNova(t, {{"cpf", "12345678909"}}));
    ASSERT_TRUE(gravarNova(t, {{"nome", "Desconhecido"}}));
    EXPECT_EQ(count("select count(*) from condutores where id_tabela=7 and tipo='CTe' and "
                    "nome='Carlos Motorista' and cpf='12345678909'"),
              2);
    EXPECT_EQ(value("select coalesce(cpf,'') from condutores where nome='Desconhecido'"), "");
    EXPECT_EQ(value("select concat(id_tabela,tipo) from condutores where nome='Desconhecido'"), "7CTe");
    // The other document's drivers are untouched and still its own.
    EXPECT_EQ(count("select count(*) from condutores where id_tabela=8"), 1);
    EXPECT_EQ(t.TabGen.recordCount(), 4);
}

TEST_F(EditoresTransporteTest, NotasUnidadesEVeiculosTiramSeusNumerosDoContador)
{
    TTabela t;
    abrir(t, "EditarReferenciada", {"7", "CTe"});
    ASSERT_TRUE(gravarNova(t, {{"chave", "A"}}));
    ASSERT_TRUE(gravarNova(t, {{"chave", "B"}}));
    ASSERT_TRUE(gravarNova(t, {{"chave", "C"}, {"id_referencia", "10"}}));
    EXPECT_EQ(value("select group_concat(concat(chave,id_referencia) order by chave) from notareferencia "
                    "where id_tabela=7 and tipo='CTe'"),
              "A1,B2,C10");
    // A number another workstation holds for a note it is saving is never handed out again.
    db->exec("insert into numerolivre (tabela,coluna,numero,datahora) values "
             "('notareferencia','id_referencia','11',now())");
    ASSERT_TRUE(gravarNova(t, {{"chave", "D"}}));
    EXPECT_EQ(value("select id_referencia from notareferencia where chave='D'"), "12");

    TTabela u;
    abrir(u, "EditarunidadeTransporteCarga", {"12", "CTe", "C"});
    ASSERT_TRUE(gravarNova(u, {{"identificacao", "CONT1"}}));
    ASSERT_TRUE(gravarNova(u, {{"identificacao", "CONT2"}}));
    EXPECT_EQ(value("select group_concat(concat(id_undtransporte,id_referencia,tipo,destino) order by "
                    "identificacao) from unidadetransportecarga"),
              "112CTeC,212CTeC");

    TTabela v;
    abrir(v, "EditarVeiculoFiscal", {});
    ASSERT_TRUE(gravarNova(v, {{"placa", "ABC1D23"}}));
    EXPECT_EQ(value("select id_veiculo from veiculofiscal where placa='ABC1D23'"), "1");
}

TEST_F(EditoresTransporteTest, LacresLocaisEReboquesGanhamOsValoresDoChamador)
{
    db->exec("insert into veiculofiscal (id_veiculo,placa) values (4,'REB0001')");
    TTabela l;
    abrir(l, "EditarLacres", {"12", "MDFe", "Transporte"});
    ASSERT_TRUE(gravarNova(l, {{"numerolacre", "L-1"}}));
    EXPECT_EQ(value("select concat(id_undtransporte,'|',tipo,'|',destinolacre) from lacres"),
              "12|MDFe|Transporte");

    TTabela c;
    abrir(c, "Editarlocalcargadescarga", {"3", "MDFe", "D"});
    ASSERT_TRUE(gravarNova(c, {{"cidade", "Santos"}}));
    EXPECT_EQ(value("select concat(id_tabela,tipo,cargadescarga) from localcargadescarga"), "3MDFeD");

    TTabela r;
    abrir(r, "EditarRelacaoReboque", {"7", "CTe"});
    ASSERT_TRUE(gravarNova(r, {{"placa", "REB0001"}}));
    // An unregistered plate: the vehicle column stays empty (its empty number).
    ASSERT_TRUE(gravarNova(r, {{"placa", "NAO0000"}}));
    EXPECT_EQ(value("select group_concat(concat(placa,':',coalesce(id_veiculo,0)) order by placa) from "
                    "relacaoreboque where id_tabela=7 and tipo='CTe'"),
              "NAO0000:0,REB0001:4");

    // Opened from the table opener (no document), an edit keeps the row's links.
    TTabela o;
    o.PodeIncluir = o.PodeAlterar = true;
    o.Abrir(*DescricaoDoEditor("EditarLacres"));
    o.Alterar();
    o.TabGen.fieldByName("numerolacre").setValue("L-2");
    o.Gravar();
    EXPECT_EQ(value("select concat(numerolacre,'|',id_undtransporte,'|',tipo,'|',destinolacre) from lacres"),
              "L-2|12|MDFe|Transporte");
}

TEST_F(EditoresTransporteTest, OEditorAbreModalComOTituloEOsBotoesDoGrupo)
{
    db->exec("insert into condutores (id_tabela,tipo,nome) values (7,'CTe','João'),(8,'CTe','Maria')");
    bool vista = false;
    dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
        vista = true;
        EXPECT_TRUE(tela.windowTitle().contains("Relação de condutores - CTe"))
            << tela.windowTitle().toStdString();
        EXPECT_EQ(tela.Tabela.TabGen.recordCount(), 1);
        EXPECT_TRUE(tela.BtIncluir->isEnabled());
        EXPECT_TRUE(tela.BtEditar->isEnabled());
        EXPECT_TRUE(tela.BtExcluir->isEnabled());
        EXPECT_FALSE(tela.BtImprimir->isEnabled());
        tela.BtIncluir->click();
        tela.Tabela.TabGen.fieldByName("nome").setValue("Novo");
        tela.BtGravar->click();
        tela.close();
    });
    EXPECT_TRUE(AbrirEditorTransporte("TTabelasAdmin.EditarCondutores", {"7", "CTe"}));
    EXPECT_TRUE(vista);
    EXPECT_EQ(value("select concat(id_tabela,tipo) from condutores where nome='Novo'"), "7CTe");
    EXPECT_FALSE(AbrirEditorTransporte("TTabelasAdmin.EditarCondutores", {"7"}));
}

// A table of another edition this installation never made: the notice names its editor and no
// screen is left behind.
TEST_F(EditoresTransporteTest, UmaTabelaQueEstaInstalacaoNaoFezMostraOAviso)
{
    const qsizetype antes = QApplication::topLevelWidgets().size();
    EXPECT_TRUE(AbrirEditorTabela("TTabelasAdmin.EditarPetEspecie", "M"));
    EXPECT_TRUE(mensagens->saw("a função [TTabelasAdmin.EditarPetEspecie] não está disponível"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), antes);
}

} // namespace
