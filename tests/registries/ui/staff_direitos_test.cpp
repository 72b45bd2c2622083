#include "registries/staff/direitos_editor.h"
#include "registries/ui/staff_fixture.h"

#include "core/config/linha_lista.h"
#include "core/session/login_rules.h"
#include "core/session/senha_base.h"
#include "core/text/conversoes.h"
#include "core/text/password_transform.h"
#include "schema/direitos_usuario.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

class StaffDireitosTest : public StaffTest
{
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        // A short master list keeps the rows few; the routines read it from the program state.
        lista = EstadoVariaveis().SenhaBase;
        EstadoVariaveis().SenhaBase = {
            "[Estoque]<Movimento>(Venda)|Ver!{vendaver}      &VM",
            "[Estoque]<Movimento>(Venda)|Incluir!{vendaincluir}&VM",
            "[Estoque]<Movimento>(Venda)|Altera valor!{vendavalor}",
            "[Sistemas Visiveis]<Nuvem>(Nivaro){nivaroerpvisiveldolmex}#T",
            "[Utilitários]<Técnico>(Acessar Direitos de Usuários){utilitariodireitos}",
        };
        pessoa(1, "Ana", "ANA", "direitosenha='x'");
        pessoa(2, "Bia", "BIA", "direitosenha='x'");
        PastaSistema = pasta.path();
    }
    void TearDown() override
    {
        EstadoVariaveis().SenhaBase = lista;
        StaffTest::TearDown();
    }
    QString perfil(int id)
    {
        return value(
            QString("select group_concat(concat(nome,'=',status) order by nome) from vensenblob where "
                    "id_vendedor=%1")
                .arg(id));
    }
    QStringList lista;
    QTemporaryDir pasta;
};

TEST_F(StaffDireitosTest, SenhaDigitadaViraOHashQueOLoginConfere)
{
    ASSERT_TRUE(GravarSenhaDireitos("2", "SEGREDO"));
    const QString guardada = value("select direitosenha from vendedor where id_vendedor=2");
    EXPECT_TRUE(SenhaEmHash(guardada)) << guardada.toStdString();
    EXPECT_FALSE(guardada.contains("SEGREDO"));
    EXPECT_NE(guardada, CodificarSenha("SEGREDO", 20)) << "never the old reversible form";
    EXPECT_EQ(ConferirUsuario("BIA", "SEGREDO", UsoSenha::Login).resultado, Conferencia::Confere);
    EXPECT_EQ(ConferirUsuario("BIA", guardada, UsoSenha::Login).resultado, Conferencia::SenhaNaoConfere)
        << "the stored hash itself is no password";
    ASSERT_TRUE(GravarSenhaDireitos("2", ""));
    EXPECT_EQ(value("select direitosenha from vendedor where id_vendedor=2"), "");
    EXPECT_FALSE(GravarSenhaDireitos("99", "X")) << "nobody has that number";
}

TEST_F(StaffDireitosTest, CopiaDePerfilNumaUnidadeSemArquivoEComGuardas)
{
    CriarDireitosUsuario("ANA", "F");
    db->exec(
        "update vensenblob set status='T' where id_vendedor=1 and nome in ('vendaver','utilitariodireitos')");
    CriarDireitosUsuario("BIA", "T");
    const QString antes = perfil(2);

    for (const QString origem : {"NINGUEM", "BIA"}) {
        EXPECT_FALSE(CopiarPerfilDireitos(origem, "2").isEmpty()) << origem.toStdString();
        EXPECT_EQ(perfil(2), antes) << "a refused copy leaves the target's rows";
    }
    pessoa(3, "Caio", "CAIO");
    EXPECT_TRUE(CopiarPerfilDireitos("CAIO", "2").contains("nenhum direito"));
    EXPECT_EQ(perfil(2), antes);

    EXPECT_EQ(CopiarPerfilDireitos(" ana ", "2"), "");
    EXPECT_EQ(perfil(2), perfil(1));
    EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor=2 and (id_cfblob is null or "
                    "id_cfblob<>recno)"),
              0);
    EXPECT_FALSE(QDir(pasta.path()).exists("txt/script.txt")) << "no script file is left on disk";
}

TEST_F(StaffDireitosTest, AlternarUmDireitoTodosOuRecriar)
{
    CriarDireitosUsuario("ANA", "F");
    CriarDireitosUsuario("BIA", "F");
    const qint64 venda =
        value("select id_cfblob from vensenblob where id_vendedor=1 and nome='vendaver'").toLongLong();
    EXPECT_EQ(NumeroDireitoNo(QString("[%1] Ver").arg(venda, 4, 10, QChar('0'))), venda);
    EXPECT_FALSE(NumeroDireitoNo("Venda"));
    EXPECT_TRUE(AlterarDireito("1", venda, true));
    EXPECT_FALSE(AlterarDireito("2", venda, true) && perfil(2).contains("vendaver=T"))
        << "a row number of another user changes nothing of this one";
    EXPECT_EQ(perfil(1),
              "nivaroerpvisiveldolmex=F,utilitariodireitos=F,vendaincluir=F,vendavalor=F,vendaver=T");

    DefinirTodosDireitos("2", "BIA", "Bia", true);
    EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor=2 and status='T'"), 5);
    pessoa(3, "Caio", "CAIO");
    DefinirTodosDireitos("3", "CAIO", "Caio", false);
    EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor=3 and status='F'"), 5)
        << "a user without rows gets them from the master list";
    RecriarDireitos("2", "BIA", false);
    EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor=2 and status='F'"), 5);
    EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor=2"), 5);
}

TEST_F(StaffDireitosTest, GruposAchamAsLinhasSemCaixaNemAcentoETabletSoOsComCodigo)
{
    CriarDireitosUsuario("ANA", "T");
    EXPECT_EQ(count("select count(*) from (" + SqlArvoreDireitos("Sistemas visíveis", "1") + ") t"), 1);
    EXPECT_EQ(count("select count(*) from (" + SqlArvoreDireitos("Utilitários", "1") + ") t"), 1);
    EXPECT_EQ(count("select count(*) from (" + SqlArvoreTablet("1") + ") t"), 2);
    EXPECT_FALSE(DireitosDesatualizados("1"));
    db->exec("update vensenblob set data=null where id_vendedor=1 limit 1");
    EXPECT_TRUE(DireitosDesatualizados("1"));
    db->exec("update vensenblob set status='F' where id_vendedor=1 and nome='vendaver'");
    EXPECT_EQ(UsuariosComDireito("vendaincluir"), QStringList{"ANA"});
    EXPECT_TRUE(UsuariosComDireito("vendaver").isEmpty());
}

// The one master list: every group it holds is offered by the editor, its keys are unique
// without case, and every key the staff registry tests is in it.
TEST(ListaMestraTest, EditorERegistroUsamAListaDoSistema)
{
    QSet<QString> grupos, chaves;
    for (const QString& g : GruposDireitos())
        grupos.insert(MinusculasAcentos(RemoverAcentos(g)));
    for (const QString& linha : ListaDireitosBase()) {
        if (linha.trimmed().isEmpty())
            continue;
        const PartesLinha p = CortarLinhaLista(linha);
        EXPECT_TRUE(grupos.contains(MinusculasAcentos(RemoverAcentos(p.principal))))
            << p.principal.toStdString();
        EXPECT_FALSE(chaves.contains(p.nome.toLower())) << "repeated key " << p.nome.toStdString();
        chaves.insert(p.nome.toLower());
    }
    for (const char* chave : {"vendedorincluir",
                              "vendedoralterar",
                              "vendedorexcluir",
                              "vendedorimprimir",
                              "vendedorcomplementover",
                              "vendedorcomplementoalterar",
                              "vendedoroperacionalver",
                              "vendedoroperacionalalterar",
                              "vendedorsalariover",
                              "vendedorpontoeletronicover",
                              "vendedorobservacaover",
                              "vendedoratividadeacesso",
                              "vendedoratividadeincluir",
                              "vendedoratividadealterar",
                              "vendedoratividadeexcluir",
                              "vendedorrotinaver",
                              "vendedorinternetver",
                              "utilitariodireitos",
                              "vendedorempresaver",
                              "vendedorparlenkver",
                              "vendedorparlenkalterar",
                              "vendedorobservacaoalterar",
                              "vendedorfotoalterar",
                              "vendedorempresaalterar",
                              "vendedorpontoeletronicoalterar",
                              "vendedorinternetalterar"})
        EXPECT_TRUE(chaves.contains(chave)) << chave;
}
