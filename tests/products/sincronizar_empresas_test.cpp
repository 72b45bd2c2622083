/*
 * Tests how a change to one product is copied to the same code in other companies.
 * SqlSincronizarDescritivos compares the record before and after and builds updates for the fields
 * switched on in the configuration, while PerguntarSincronizarPrecos asks about each changed price
 * or tax field. Both only return SQL; nothing is written until ExecutarSincronizacao runs the list
 * as one unit. An optional second list carries a progress notice for each command, at the same
 * position.
 */
#include "products/record/sincronizar_empresas.h"

#include "core/session/globais.h"
#include "platform/ui/progress_service.h"
#include "support/zefra_test.h"

class SincronizarEmpresasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelasVazias({"estoque"});
        NomeUsuario = "ANA";
        // The same product in three companies, so that a copy to B can be told from one that
        // wrongly reaches C.
        for (const char* empresa : {"A", "B", "C"})
            db->exec(QString("insert into estoque (empresa,codigo,grupo,subgrupo,peso,precovenda,margemlucro,"
                             "tributaria,localizacao) values ('%1','00012','G','S',1,10,5,'00','L1')")
                         .arg(empresa));
        // Another code in the same group, which would change too if an update selected by group
        // instead of by code.
        db->exec("insert into estoque (empresa,codigo,grupo) values ('A','00099','G')");
        s.empresa = "A";
        s.codigo = "00012";
        s.antes = {{"grupo", "G"}, {"subgrupo", "S"}, {"peso", "1"}, {"localizacao", "L1"}};
        // Starting with no difference, a test alters just the fields it is about.
        s.depois = s.antes;
        // C has the product but is not visible to the user.
        s.empresasVisiveis = {"A", "B"};
        // The quotes are part of the value, which goes into the SQL as a finished literal.
        s.momento = "'2024-05-06 07:08:09'";
    }
    QString em(const QString& empresa, const QString& coluna)
    {
        return value("select " + coluna + " from estoque where codigo='00012' and empresa='" + empresa + "'");
    }
    SincronizacaoProduto s;
};

TEST_F(SincronizarEmpresasTest, DescritivosSeguemAsChavesCruzadasSoNasEmpresasVisiveis)
{
    ConfiguracaoSincronizacao c;
    // Only the group key is set, so the subgroup changed below must stay in its place.
    c.grupo = true;
    s.depois["grupo"] = "NOVO";
    s.depois["subgrupo"] = "SUB";
    ExecutarSincronizacao(SqlSincronizarDescritivos(s, c));
    // The descriptive update covers the product's own company as well, unlike the price copies.
    EXPECT_EQ(em("A", "grupo"), "NOVO");
    EXPECT_EQ(em("B", "grupo"), "NOVO");
    EXPECT_EQ(em("C", "grupo"), "G") << "a company the user does not see is left alone";
    EXPECT_EQ(em("B", "subgrupo"), "S") << "the subgroup follows only its own key";
    EXPECT_EQ(em("B", "atualizadodatahora"), "2024-05-06 07:08:09");
    EXPECT_EQ(value("select grupo from estoque where codigo='00099'"), "G");
}

TEST_F(SincronizarEmpresasTest, CadaChaveLigaSoOSeuCampo)
{
    // This test reads the keys from the table cfblob, where the other tests fill the structure by
    // hand.
    tabelasVazias({"cfblob"});
    struct Caso
    {
        const char* chave;
        const char* coluna;
    } casos[] = {{"estoquesincronizargrupo", "grupo"},
                 {"estoquesincronizarsubgrupo", "subgrupo"},
                 {"estoquesincronizarlocalizacao", "localizacao"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.chave);
        db->exec("delete from cfblob");
        // Every key of the three written off, then only this one on.
        for (const Caso& outro : casos)
            db->exec(QString("insert into cfblob (nome,status) values ('%1','%2')")
                         .arg(outro.chave, outro.chave == k.chave ? "T" : "F"));
        // Undoes the previous round, so that a column differing from its old value was changed by
        // the current key.
        db->exec("update estoque set grupo='G',subgrupo='S',localizacao='L1'");
        // All three fields change in every round, which leaves the key as the only thing that
        // decides.
        s.depois = {{"grupo", "NOVO"}, {"subgrupo", "SUB"}, {"peso", "1"}, {"localizacao", "L9"}};
        ExecutarSincronizacao(SqlSincronizarDescritivos(s, ConfiguracaoSincronizacao::Ler()));
        // Compares two booleans: a column must have changed exactly when its own key is the one
        // switched on. A crossed key fails twice, on the column it moved and on the one it left.
        for (const Caso& outro : casos)
            EXPECT_EQ(em("B", outro.coluna) != s.antes.value(outro.coluna), outro.chave == k.chave)
                << outro.coluna;
    }
}

TEST_F(SincronizarEmpresasTest, GrupoEmBrancoEPesoZeroNaoSeguemLocalizacaoEmBrancoSegue)
{
    ConfiguracaoSincronizacao c;
    // All three keys are on, so the new values alone decide. A blank group or a zero weight is not
    // copied, but a blank location is, which leaves one command.
    c.grupo = c.peso = c.localizacao = true;
    s.depois["grupo"] = "";
    s.depois["peso"] = "0";
    s.depois["localizacao"] = "";
    const QStringList comandos = SqlSincronizarDescritivos(s, c);
    ASSERT_EQ(comandos.size(), 1);
    ExecutarSincronizacao(comandos);
    EXPECT_EQ(em("B", "grupo"), "G");
    EXPECT_EQ(em("B", "peso"), "1.0000");
    EXPECT_EQ(em("B", "localizacao"), "");
}

TEST_F(SincronizarEmpresasTest, UmaEmpresaVisivelNadaPerguntaNemCopia)
{
    ConfiguracaoSincronizacao c;
    c.grupo = true;
    // With the product's own company as the only visible one there is nowhere to copy to, so
    // neither SQL nor questions may appear.
    s.empresasVisiveis = {"A"};
    s.depois["grupo"] = "NOVO";
    s.alterados = {"PRECOVENDA", "TRIBUTARIA"};
    EXPECT_TRUE(SqlSincronizarDescritivos(s, c).isEmpty());
    EXPECT_TRUE(PerguntarSincronizarPrecos(s, c).isEmpty());
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(SincronizarEmpresasTest, PrecosPerguntadosUmAUmSoNasOutrasEmpresas)
{
    ConfiguracaoSincronizacao c;
    s.empresasVisiveis = {"A", "B", "C"};
    s.alterados = {"PRECOCUSTO", "TRIBUTARIA", "PRECOVENDA"};
    // Values arrive as typed, with a decimal comma, and must reach the database as 7.5 or 15.25.
    s.depois["precocusto"] = "7,5";
    s.depois["tributaria"] = "60";
    s.depois["precovenda"] = "15,25";
    s.depois["margemlucro"] = "103,33";
    // The replies are used in the order of the questions.
    mensagens->answer("NAO"); // cost
    mensagens->answer("SIM"); // tax situation
    mensagens->answer("SIM"); // sale price
    ExecutarSincronizacao(PerguntarSincronizarPrecos(s, c));
    ASSERT_EQ(mensagens->count(), 3) << "a refused question does not stop the next ones";
    EXPECT_TRUE(mensagens->shown[0].text.contains("preço de custo"));
    EXPECT_EQ(mensagens->shown[2].text, "Deseja alterar o preço de venda em todas as empresas do grupo ??");
    for (const char* empresa : {"B", "C"}) {
        EXPECT_EQ(em(empresa, "tributaria"), "60");
        EXPECT_DOUBLE_EQ(em(empresa, "precovenda").toDouble(), 15.25);
        // The margin has no question of its own: it travels with the accepted sale price.
        EXPECT_DOUBLE_EQ(em(empresa, "margemlucro").toDouble(), 103.33);
        // The insert set no cost, so zero here means that the refused 7,5 was not written.
        EXPECT_DOUBLE_EQ(em(empresa, "precocusto").toDouble(), 0);
    }
    EXPECT_DOUBLE_EQ(em("A", "precovenda").toDouble(), 10) << "the product's own row is the one saved";
}

TEST_F(SincronizarEmpresasTest, NaoSincronizarPrecoAindaPerguntaTributacao)
{
    ConfiguracaoSincronizacao c;
    c.naoSincronizarPreco = true;
    s.alterados = {"PRECOVENDA", "TRIBUTARIA"};
    // Answers whatever is asked without a queued reply, so an unwanted price question would show
    // in the count and not stall the test.
    mensagens->fallbackAnswer = "SIM";
    PerguntarSincronizarPrecos(s, c);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("situação tributária"));
}

TEST_F(SincronizarEmpresasTest, FalhaDesfazTodasAsEmpresas)
{
    ConfiguracaoSincronizacao c;
    c.grupo = true;
    s.depois["grupo"] = "NOVO";
    QStringList comandos = SqlSincronizarDescritivos(s, c);
    // The bad command comes last, after the valid updates have run. The old group in A and B
    // therefore proves that they were rolled back and not merely never started.
    comandos << "update estoque set colunainexistente=1";
    EXPECT_ANY_THROW(ExecutarSincronizacao(comandos));
    EXPECT_EQ(em("B", "grupo"), "G");
    EXPECT_EQ(em("A", "grupo"), "G");
}

TEST_F(SincronizarEmpresasTest, CadaEmpresaAlteradaEAvisadaEnquantoSeGrava)
{
    ConfiguracaoSincronizacao c;
    c.grupo = c.localizacao = true;
    s.empresasVisiveis = {"A", "B", "C"};
    s.depois["grupo"] = "NOVO";
    s.depois["localizacao"] = "L2";
    s.depois["precocusto"] = "7";
    s.alterados = {"PRECOCUSTO", "TRIBUTARIA"};
    s.depois["tributaria"] = "10";
    mensagens->answer("SIM");
    mensagens->answer("SIM");
    QStringList avisos;
    // The same list goes to both calls, which append to it in the order of their commands.
    QStringList comandos = SqlSincronizarDescritivos(s, c, &avisos);
    comandos += PerguntarSincronizarPrecos(s, c, &avisos);
    // Commands and notices are matched by position, so a command without a notice still needs an
    // empty entry or the later ones would shift.
    ASSERT_EQ(avisos.size(), comandos.size());
    ScopedScriptedProgress progresso;
    ExecutarSincronizacao(comandos, avisos);
    QStringList vistos;
    for (const auto& r : progresso->reports)
        vistos << r.text;
    // The trailing bar stands for a last report with empty text, the one that closes the notice.
    EXPECT_EQ(vistos.join('|'), "Sincronizando Grupo|Alterando preço de custo na empresa = B|"
                                "Alterando preço de custo na empresa = C|")
        << "the location and the tax situation have no notice; the notice is closed at the end";
    // Commands without a notice must still run, as the tax situation in B shows.
    EXPECT_EQ(em("C", "precocusto"), "7.0000");
    EXPECT_EQ(em("B", "tributaria"), "10");
}
