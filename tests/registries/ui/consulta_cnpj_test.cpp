/*
 * Tests the lookup of a company by its CNPJ at three depths: the reading of the JSON reply, the
 * lookup window talking to a local HTTPS peer, and the writing of the answer into a supplier's
 * record. What the service answers is decided by a file written under the bare CNPJ before the
 * window asks. The peer is trusted through a CA file kept in global options, which the fixture
 * sets before a test and clears after it. The last two tests go through the whole supplier form,
 * from the label's click to the stored row or the refusal.
 */
#include "registries/cadastro_fixture.h"
#include "registries/ui/consulta_cnpj.h"
#include "registries/ui/suppliers/cadastro_fornecedor.h"

#include "core/net/peers.h"
#include "core/net/servicos_rede.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/net/net_options.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {
// There is no "cnpj" member here, so the reply speaks for whatever CNPJ was asked. Tests that need
// one insert it by replacing the exact text `"status":"OK"`; respelling that text would turn their
// replacements into no-ops. The line breaks inside the raw string fall between members, where JSON
// allows them.
const QByteArray RespostaOk =
    R"({"status":"OK","tipo":"MATRIZ","nome":"FARMACIA SAO JOAO DO ALTO DA SERRA COMERCIO DE MEDICAMENTOS E PERFUMARIA LTDA",
 "fantasia":"DROGA ALTO","logradouro":"RUA DAS FLORES","numero":"10","complemento":"SALA 2","bairro":"CENTRO",
 "municipio":"SANTOS","uf":"SP","cep":"11.010-100","situacao":"ATIVA"})";
} // namespace

TEST(LerRespostaCnpjTeste, LeOObjetoOuDizPorQueNao)
{
    const DadosCnpj d = LerRespostaCnpj(RespostaOk);
    EXPECT_EQ(d.fantasia, "DROGA ALTO");
    EXPECT_EQ(d.municipio, "SANTOS");
    // The parser leaves the CEP as the service wrote it; the dot goes only when the record is
    // written, where 11.010-100 becomes 11010-100.
    EXPECT_EQ(d.cep, "11.010-100");

    struct Caso
    {
        QByteArray resposta;
        QString mensagem;
    };
    // Three ways to fail: a status other than OK, whose message repeats the service's own text, a
    // body that is not JSON, and valid JSON that is not an object.
    for (const Caso& c : {
             Caso{R"({"status":"ERROR","message":"CNPJ inválido"})",
                  "Erro ao tentar o link secundário: \nStatus: ERROR\nmenssagem: CNPJ inválido"},
             Caso{"<html>limite</html>", "A resposta do serviço não é válida"},
             Caso{"[1,2]", "A resposta do serviço não é válida"},
         }) {
        SCOPED_TRACE(c.resposta.toStdString());
        try {
            LerRespostaCnpj(c.resposta);
            ADD_FAILURE() << "no failure";
        } catch (const FalhaConsultaCnpj& f) {
            EXPECT_TRUE(f.texto().contains(c.mensagem)) << f.texto().toStdString();
        }
    }
}

// Some services give numbers where the reply usually has texts: every digit is kept.
TEST(LerRespostaCnpjTeste, NumeroNoLugarDoTextoGuardaTodosOsDigitos)
{
    // These numbers are long enough to suffer from a default conversion of a double to text, which
    // keeps six significant digits: 1234567 would come out as 1.23457e+06. The two literals are
    // joined into one JSON object.
    const DadosCnpj d = LerRespostaCnpj(
        R"({"status":"OK","cnpj":1234567000199,"logradouro":"RUA A","numero":1234567,"cep":11010100,)"
        R"("complemento":2.5,"bairro":null,"municipio":{"nome":"SANTOS"}})");
    EXPECT_EQ(d.numero, "1234567");
    EXPECT_EQ(d.cep, "11010100");
    EXPECT_EQ(d.cnpj, "1234567000199");
    EXPECT_EQ(d.complemento, "2.5");
    // A null and a nested object both read as empty text instead of failing the whole reply.
    EXPECT_EQ(d.bairro, "");
    EXPECT_EQ(d.municipio, "");
}

class ConsultaCnpjTest : public CadastroTest
{
protected:
    void SetUp() override
    {
        CadastroTest::SetUp();
        // A skip in the base set-up returns only from the base function, so it has to be asked
        // again here before the database is touched.
        if (IsSkipped())
            return;
        ASSERT_GT(https.port, 0);
        NetOptions::setCaFile(ca.ca());
        // The lookup address is global state, pointed here at the peer of this test.
        EnderecoConsultaCnpj() = https.address() + "/";
        WriteFile(https.file("v1/cnpj/12345678000199"), RespostaOk);
        tabelas({"estado"});
        // With SP as the only state, a test knows which code has a description (SP) and which has
        // none (XX).
        db->exec("delete from estado");
        db->exec("insert into estado (Codigo,Descricao) values ('SP','SAO PAULO')");
    }
    void TearDown() override
    {
        // The option outlives the fixture object, so it is emptied here and the next test does not
        // inherit the CA of this one.
        NetOptions::setCaFile({});
        CadastroTest::TearDown();
    }
    // Must stay declared before `https`, which is built from it: members are constructed in order
    // of declaration and destroyed in reverse.
    TestCa ca;
    HttpsPeer https{ca};
};

TEST_F(ConsultaCnpjTest, ConsultaPeloServicoVerificadoEPreencheAJanela)
{
    TFormConsultaCnpj janela;
    EXPECT_TRUE(Abortou([&] { janela.ConsultaClick(); })) << "no digits: the focus goes back to the CNPJ";
    EXPECT_TRUE(mensagens->saw("O CNPJ deve ser informado para que seja realizada a consulta!"));

    janela.EditCNPJ->setText("12345678000199");
    janela.ConsultaClick();
    EXPECT_EQ(janela.EditFantasia->text(), "DROGA ALTO");
    EXPECT_EQ(janela.EditSituacao->text(), "ATIVA");
    // Another CNPJ typed after the lookup takes its answer away: closing then gives the record
    // nothing of the company looked up.
    janela.EditCNPJ->end(false);
    // A key press stands for the user's own typing: QLineEdit emits textEdited for it, which
    // setText does not do. With the cursor at the end, Backspace takes the last digit.
    QTest::keyClick(janela.EditCNPJ, Qt::Key_Backspace);
    EXPECT_EQ(janela.EditFantasia->text(), "");
    // The boxes and the data handed to the caller are emptied together; checking the boxes alone
    // would miss an old address still kept behind them.
    EXPECT_EQ(janela.dados().logradouro, "");
    janela.EditCNPJ->setText("12345678000199");
    janela.ConsultaClick();
    // The box takes an alphanumeric CNPJ typed in lower case as the Receita writes it.
    janela.EditCNPJ->clear();
    janela.EditCNPJ->setCursorPosition(0);
    // Fourteen characters are typed without separators; the slash, the hyphen and the capitals
    // come from the box.
    QTest::keyClicks(janela.EditCNPJ, "12abc34501de35");
    EXPECT_EQ(janela.EditCNPJ->text(), "12ABC345/01DE-35");
    janela.EditCNPJ->setText("12345678000199");
    janela.ConsultaClick();

    // A CNPJ the service does not hold, and a peer whose certificate no known authority signed.
    janela.EditCNPJ->setText("99999999000199");
    // No file was written for this CNPJ, hence the 404. The failure ends in a message and not in
    // an exception, since nothing here catches one.
    janela.ConsultaClick();
    EXPECT_EQ(janela.EditFantasia->text(), "") << "the boxes are emptied before each lookup";
    EXPECT_TRUE(mensagens->last().text.contains("HTTP 404"));
    NetOptions::setCaFile({});
    // Called without the window, so that the exception itself can be seen.
    EXPECT_THROW(ConsultarCnpjWeb("12345678000199"), FalhaConsultaCnpj);
}

// A reply that speaks of another company, or that never ends, gives no data to the window.
TEST_F(ConsultaCnpjTest, RecusaRespostaDeOutroCnpjOuGrandeDemais)
{
    // The CNPJ of the reply is compared without punctuation and with its leading zeros restored:
    // the number 1234567000189 answers for 01234567000189, and 12.ABC.345/01DE-35 for
    // 12ABC34501DE35. The padded reply carries 2 * 1024 * 1024 = 2097152 filler bytes, enough to
    // pass the limit.
    const struct
    {
        const char* cnpj;
        QByteArray resposta;
        const char* mensagem; // empty: the reply is taken
    } casos[] = {
        {"11111111000111",
         QByteArray(RespostaOk).replace(R"("status":"OK")", R"("status":"OK","cnpj":"22.222.222/0001-22")"),
         "respondeu pelo CNPJ 22.222.222/0001-22, não pelo CNPJ 11111111000111"},
        {"01234567000189",
         QByteArray(RespostaOk).replace(R"("status":"OK")", R"("status":"OK","cnpj":1234567000189)"), ""},
        {"33333333000133",
         QByteArray(RespostaOk)
             .replace(R"("status":"OK")",
                      R"("status":"OK","extra":")" + QByteArray(2 * 1024 * 1024, 'x') + '"'),
         "passa do limite"},
        // The alphanumeric CNPJ is asked with its letters and compared with them.
        {"12ABC34501DE35",
         QByteArray(RespostaOk).replace(R"("status":"OK")", R"("status":"OK","cnpj":"12.ABC.345/01DE-35")"),
         ""},
        {"A1B2C3D4000193",
         QByteArray(RespostaOk).replace(R"("status":"OK")", R"("status":"OK","cnpj":"12ABC34501DE35")"),
         "respondeu pelo CNPJ 12ABC34501DE35, não pelo CNPJ A1B2C3D4000193"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cnpj);
        WriteFile(https.file(QString("v1/cnpj/") + c.cnpj), c.resposta);
        // A new window for each case, so a filled box can only come from this reply.
        TFormConsultaCnpj janela;
        janela.EditCNPJ->setText(c.cnpj);
        janela.ConsultaClick();
        if (*c.mensagem == 0) {
            EXPECT_EQ(janela.EditFantasia->text(), "DROGA ALTO");
            continue;
        }
        EXPECT_EQ(janela.EditFantasia->text(), "");
        // The refusals differ in the CNPJs they name or in speaking of the limit, so a message
        // left by an earlier case cannot satisfy a later one.
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem)));
    }
}

TEST_F(ConsultaCnpjTest, GravaNoRegistroSemApagarNomeEFantasia)
{
    // One name empty and one filled: the lookup fills the first and must keep the second.
    db->exec("insert into fornec (id_fornecedor,Fantasia,Nome) values (1,'','JA TEM')");
    Dataset ds(&QvDbGlobal().Rede);
    ASSERT_TRUE(AbrirSql(ds, nullptr, "select * from fornec"));
    DadosCnpj d = LerRespostaCnpj(RespostaOk);
    // Ten letters more than the 60 that are expected to reach the record.
    d.fantasia = QString(70, 'F');
    GravarDadosCnpj(d, ds, "fornec");
    // GravarDadosCnpj puts the record in edit and leaves it there; posting or cancelling is up to
    // the caller.
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    EXPECT_EQ(ds.fieldByName("Nome").asString(), "JA TEM");
    EXPECT_EQ(ds.fieldByName("Fantasia").asString(), QString(60, 'F'));
    EXPECT_EQ(ds.fieldByName("Cep").asString(), "11010-100");
    // The reply brings the code SP, and the record receives the description found for it in
    // `estado`.
    EXPECT_EQ(ds.fieldByName("Estado").asString(), "SAO PAULO");
    EXPECT_EQ(ds.fieldByName("referencia").asString(), "") << "only customers take the complement";

    // Written over the values of the first call: an unknown code must empty the state, not leave
    // SAO PAULO beside the new data, and an empty CEP leaves just its hyphen.
    d.uf = "XX";
    d.cep.clear();
    GravarDadosCnpj(d, ds, "fornec");
    EXPECT_EQ(ds.fieldByName("Cep").asString(), "-");
    EXPECT_EQ(ds.fieldByName("Estado").asString(), "");

    // Nothing found: the record is left as it was, not even put in edit.
    ds.cancel();
    GravarDadosCnpj({}, ds, "fornec");
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
}

// The lookup writes the record after its window closes; a box the user had typed into before
// then shows what was written, so saving the supplier keeps the company's address.
TEST_F(ConsultaCnpjTest, FornecedorGravaOEnderecoDaConsultaSobreODigitado)
{
    tabelas({"forneccontato", "fornecavaliacao", "atividad", "estoque", "venda", "movihst", "hstconta",
             "recpag"});
    db->exec("delete from atividad");
    db->exec("delete from cfblob");
    db->exec("insert into atividad (atividade) values ('COMERCIO')");
    db->exec(
        "insert into fornec (id_fornecedor,Fantasia,Nome,Empresa,Estado,uf,atividade,endereco,cgc) values "
        "(1,'ALFA','ALFA LTDA','LOJA','BAHIA','BA','COMERCIO','RUA VELHA','')");
    // The session's company, the visible companies and the row all say LOJA, the company the form
    // is opened for.
    EmpresaUsuario = "LOJA";
    Pais = "BRASIL";
    EstadoVariaveis().EmpresaVisivel = {"LOJA"};
    EstadoVariaveis().ListaDireitos << "fornecedorver";
    // Called before the host and port are set, and again at the end, so that the peer's address
    // does not stay behind for other tests.
    RestaurarServicosRede();
    NetOptions::setCaFile(ca.ca());
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = https.port;
    // A QPointer turns null if the form is destroyed on the way, and the delete at the end is then
    // harmless.
    QPointer<TCadastroFornecedor> w = new TCadastroFornecedor;
    w->EditarFornecedor("LOJA", {});
    w->AlterarClick();
    // The CNPJ and the address typed, the lookup's label pressed before either box was left.
    QLineEdit* cnpj = w->findChild<QLineEdit*>("Dbcgc");
    QLineEdit* endereco = w->findChild<QLineEdit*>("Dbendereco");
    ASSERT_TRUE(cnpj && endereco);
    // Selecting everything first makes the typing replace RUA VELHA instead of adding to it.
    endereco->selectAll();
    QTest::keyClicks(endereco, "RUA DIGITADA");
    cnpj->selectAll();
    QTest::keyClicks(cnpj, "11.222.333/0001-81");
    WriteFile(https.file("v1/cnpj/11222333000181"), RespostaOk);
    // Registered before the click because the window opens and closes inside LbCnpjClick; the test
    // only gets control back afterwards.
    dialogos.whenOpened<TFormConsultaCnpj>([](TFormConsultaCnpj& janela) {
        EXPECT_TRUE(janela.EditCNPJ->text().startsWith("11222333"))
            << "the CNPJ as typed: " << janela.EditCNPJ->text().toStdString();
        janela.ConsultaClick();
        janela.close();
    });
    w->LbCnpjClick();
    EXPECT_EQ(endereco->text(), "RUA DAS FLORES") << "the box shows what the lookup wrote";
    EXPECT_FALSE(Abortou([&] { w->GravarClick(); }))
        << (mensagens->count() ? mensagens->last().text.toStdString() : std::string());
    // Both names stay, the address is the company's and the CNPJ is the typed one. In MySQL concat
    // gives null if any part is null, so this also shows that every column listed was filled.
    EXPECT_EQ(
        value(
            "select concat(fantasia,'|',nome,'|',endereco,'|',numero,'|',cidade,'|',cep,'|',estado,'|',cgc) "
            "from fornec"),
        "ALFA|ALFA LTDA|RUA DAS FLORES|10|SANTOS|11010-100|SAO PAULO|11.222.333/0001-81");
    delete w.data();
    RestaurarServicosRede();
}

// A listed supplier is changed by the lookup only as typing would change it: without the alter
// right the refusal is told and the row stays as it was.
TEST_F(ConsultaCnpjTest, FornecedorListadoPedeODireitoDeAlterar)
{
    tabelas({"forneccontato", "fornecavaliacao", "atividad", "estoque", "venda", "movihst", "hstconta",
             "recpag"});
    db->exec("delete from cfblob");
    db->exec("insert into fornec (id_fornecedor,Fantasia,Nome,Empresa,Estado,uf,endereco,cgc) values "
             "(1,'ALFA','ALFA LTDA','LOJA','BAHIA','BA','RUA VELHA','12.345.678/0001-99')");
    EmpresaUsuario = "LOJA";
    Pais = "BRASIL";
    EstadoVariaveis().EmpresaVisivel = {"LOJA"};
    // Assigned, not appended as in the test before, so the view right is the only one left.
    EstadoVariaveis().ListaDireitos = {"fornecedorver"};
    RestaurarServicosRede();
    NetOptions::setCaFile(ca.ca());
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = https.port;
    QPointer<TCadastroFornecedor> w = new TCadastroFornecedor;
    w->EditarFornecedor("LOJA", {});
    dialogos.whenOpened<TFormConsultaCnpj>([](TFormConsultaCnpj& janela) {
        // The window arrives with the supplier's CNPJ, whose digits are those of the reply written
        // in SetUp, so nothing needs typing.
        janela.ConsultaClick();
        janela.close();
    });
    // AlterarClick was not called: the record is only being listed, and the label itself has to
    // ask for the right.
    EXPECT_TRUE(Abortou([&] { w->LbCnpjClick(); }));
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar este arquivo"));
    EXPECT_EQ(w->principal().state(), Dataset::State::Browse);
    EXPECT_EQ(w->principal().fieldByName("endereco").asString(), "RUA VELHA");
    delete w.data();
    RestaurarServicosRede();
}
