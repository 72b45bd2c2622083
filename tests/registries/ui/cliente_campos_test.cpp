/*
 * Tests the customer rules in two layers: first the functions that normalise or refuse a single
 * typed value, then, on RegrasClienteTest, the checks that need the database. There novo() builds
 * an unsaved row that passes, a test changes it, and verificar() runs the save checks on that same
 * row. A refusal comes back as an optional, so an empty result means the value was accepted.
 * Questions to the user take their answer from mensagens, which must be given before the call that
 * asks.
 */
#include "registries/cliente_campos.h"
#include "registries/cliente_contatos.h"
#include "registries/cliente_fotos.h"
#include "registries/ui/cliente_fixture.h"

#include "core/net/peers.h"
#include "core/net/servicos_rede.h"
#include "platform/net/net_options.h"

#include <QBuffer>
#include <QImage>

// Covers how typed codes and numbers are normalised, and who may type in the protected columns.
TEST(CamposCliente, CodigoCnpjEProtegidosComoSaoGuardados)
{
    struct Caso
    {
        QString digitado, codigo;
    };
    // Separators go and a purely numeric code is padded to ten places, so "12/3" becomes
    // 0000000123. A code with letters is not padded: "A-45" stays as typed and "a'b;c" becomes
    // ABC. Input with nothing left stays empty rather than turning into ten zeros.
    for (const Caso& k : {Caso{"45", "0000000045"}, Caso{"12/3", "0000000123"}, Caso{"A-45", "A-45"},
                          Caso{"a'b;c", "ABC"}, Caso{"", ""}, Caso{"//", ""}}) {
        SCOPED_TRACE(k.digitado.toStdString());
        EXPECT_EQ(CodigoClienteDigitado(k.digitado), k.codigo);
    }
    // A CNPJ made only of mask characters counts as empty, but a word or an incomplete number is
    // kept as typed.
    EXPECT_EQ(CnpjDigitado("../-"), "");
    EXPECT_EQ(CnpjDigitado("ISENTO"), "ISENTO");
    EXPECT_EQ(CnpjDigitado("11.222"), "11.222");
    EXPECT_EQ(CnpjDigitado("12.abc.345/01de-35"), "12.ABC.345/01DE-35") << "kept in upper case";

    struct Protegido
    {
        const char* coluna;
        bool inclusao, direito, pode;
    };
    // The right opens both columns tried with it. Without it, fantasia can still be typed on a new
    // customer, while limitecredito stays closed even there.
    for (const Protegido& p :
         {Protegido{"limitecredito", true, false, false}, Protegido{"limitecredito", false, true, true},
          Protegido{"fantasia", true, false, true}, Protegido{"nome", false, false, false},
          Protegido{"fantasia", false, true, true}}) {
        SCOPED_TRACE(std::string(p.coluna) + (p.inclusao ? " nova" : " antiga") +
                     (p.direito ? " com" : " sem"));
        EXPECT_EQ(PodeDigitarCampoProtegido(p.coluna, p.inclusao, p.direito), p.pode);
    }
}

TEST(CamposCliente, VencimentoEParticipante)
{
    // The due day runs from 1 to 31 and may be left blank; zero, a negative number and text are
    // refused.
    for (const char* ruim : {"0", "32", "abc", "-1"})
        EXPECT_TRUE(VerificarVencimentoCliente(ruim)) << ruim;
    for (const char* bom : {"", "  ", "1", "31"})
        EXPECT_FALSE(VerificarVencimentoCliente(bom)) << bom;
    // A refusal carries more than its text: the page to show, the kind of message and the yellow
    // mark.
    const auto recusa = VerificarVencimentoCliente("32");
    EXPECT_EQ(recusa->pagina, "Condições Comerciais");
    EXPECT_EQ(recusa->tipo, "ERRO");
    EXPECT_TRUE(recusa->amarelo);

    // The participant code must be a number above zero or be left empty.
    EXPECT_TRUE(VerificarCodigoParticipante("0"));
    EXPECT_TRUE(VerificarCodigoParticipante("1a"));
    EXPECT_FALSE(VerificarCodigoParticipante("17"));
    EXPECT_FALSE(VerificarCodigoParticipante(""));
}

TEST(ContatosCliente, ListaDeVendedoresAdicionais)
{
    // Both line endings are accepted, names are trimmed and the empty line is dropped.
    QStringList lista = ListaVendedoresAdicionais(" ANA \r\n\r\nBETO\n");
    EXPECT_EQ(lista, QStringList({"ANA", "BETO"}));
    // The include and exclude calls change lista itself and return a refusal only when they did
    // not, so the steps below depend on one another.
    EXPECT_TRUE(IncluirVendedorAdicional(lista, "  "));
    const auto repetido = IncluirVendedorAdicional(lista, "BETO");
    ASSERT_TRUE(repetido);
    EXPECT_TRUE(repetido->mensagem.startsWith("o vendedor [BETO] já está cadastrado"));
    EXPECT_EQ(repetido->separador, " ");
    EXPECT_FALSE(IncluirVendedorAdicional(lista, "CAIO"));
    EXPECT_TRUE(ExcluirVendedorAdicional(lista, -1)) << "nothing selected";
    // Index 0 is ANA; with CAIO added just before, BETO and CAIO remain for the final text.
    EXPECT_FALSE(ExcluirVendedorAdicional(lista, 0));
    EXPECT_EQ(TextoVendedoresAdicionais(lista), "BETO\r\nCAIO");
}

// Covers the three outcomes of reading a photo file: kept byte for byte, converted to JPEG, or
// refused with an empty result.
TEST(FotosCliente, ArquivoViraJpegOuNadaSeGrava)
{
    QTemporaryDir pasta;
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    // The file disfarce holds JPEG data although its name contains ".bmp"; quebrado has a JPEG
    // name but holds plain text.
    const QString jpg = pasta.filePath("foto.jpg"), bmp = pasta.filePath("foto.bmp"),
                  disfarce = pasta.filePath("foto.bmp.jpg"), quebrado = pasta.filePath("quebrado.jpg");
    imagem.save(jpg, "JPG");
    imagem.save(bmp, "BMP");
    imagem.save(disfarce, "JPG");
    WriteFile(quebrado, "isto não é uma imagem");
    EXPECT_EQ(FotoDeArquivo(jpg), ReadFile(jpg)) << "a JPEG is stored as it is";
    for (const QString& convertido : {bmp, disfarce}) {
        // A name holding ".bmp" goes the bitmap way, whatever the file holds: the result is a JPEG.
        const QByteArray dados = FotoDeArquivo(convertido);
        // A JPEG stream begins with these two bytes; decoding it again shows that the picture kept
        // its 8 by 8 size.
        EXPECT_TRUE(dados.startsWith("\xFF\xD8")) << convertido.toStdString();
        EXPECT_EQ(QImage::fromData(dados).size(), QSize(8, 8));
    }
    // The error text goes out through the pointer, and the empty array is what tells the caller
    // that there is nothing to store.
    QString erro;
    EXPECT_TRUE(FotoDeArquivo(quebrado, &erro).isEmpty());
    EXPECT_TRUE(erro.contains("não é uma imagem JPEG"));
    EXPECT_TRUE(FotoDeArquivo(pasta.filePath("falta.jpg"), &erro).isEmpty());
}

// --- Rules that read the shared database -----------------------------------------------------

class RegrasClienteTest : public CadastroClienteTest
{
protected:
    // A new customer row of the company LOJA that passes every check.
    Dataset& novo()
    {
        ds = std::make_unique<Dataset>(&QvDbGlobal().Rede, "cliente");
        // The condition is never true, so the query brings the columns without any row, and
        // append() then starts a new one.
        AbrirSql(*ds, nullptr, "select * from cliente where 1=0");
        ds->append();
        for (auto [c, v] : {std::pair{"fantasia", "NOVO"},
                            {"nome", "NOVO"},
                            {"empresa", "LOJA"},
                            {"ativo", "S"},
                            {"contribuinte", "F"},
                            {"pais", "BRASIL"}})
            ds->fieldByName(c).setAsString(v);
        return *ds;
    }
    // Runs the save checks on the row in ds, which must have been filled first. The names in
    // ligadas are the settings taken as switched on, and they are compared with exact case, so
    // they must be spelled as the checks ask for them.
    std::optional<RecusaCliente> verificar(const QStringList& ligadas = {}, const ContextoCliente& ctx = {})
    {
        // The list is captured by value, so the callback owns its copy.
        return VerificarCliente(
            *ds, {"LOJA"}, [ligadas](const QString& k) { return ligadas.contains(k); }, ctx);
    }
    std::unique_ptr<Dataset> ds;
};

TEST_F(RegrasClienteTest, CpfECnpjVerificamDigitosERepeticao)
{
    // The row whose numbers the calls below repeat; both have correct check digits, so a refusal
    // for them can come only from the repeat rule.
    cliente(1, "OUTRO", "CPF='529.982.247-25', CGC='11.222.333/0001-81'");
    // Check digits, a blank or zero number, and a foreign system.
    EXPECT_EQ(VerificarCpfCliente("529.982.247-24", {}, false)->mensagem,
              "dígito Verificador do CPF Incorreto. Verifique !!!");
    // Only the last digit differs from the valid number, which is enough for a refusal that points
    // at the cgc field.
    EXPECT_EQ(VerificarCnpjCliente("11.222.333/0001-80", {}, false)->campo, "cgc");
    // The alphanumeric CNPJ: its check digits are checked as well.
    EXPECT_EQ(VerificarCnpjCliente("12.ABC.345/01DE-36", {}, false)->campo, "cgc");
    EXPECT_FALSE(VerificarCnpjCliente("12.ABC.345/01DE-35", {}, false));
    EXPECT_FALSE(VerificarCpfCliente("000.000.000-00", {}, false));
    EXPECT_FALSE(VerificarCpfCliente("..-", {}, false));
    // Passing the record number leaves that row out of the search, so a customer does not collide
    // with itself.
    const QString recno = value("select recno from cliente");
    EXPECT_FALSE(VerificarCpfCliente("529.982.247-25", recno, false)) << "its own number";

    // A repeat: refused without the setting, asked about with it.
    auto r = VerificarCpfCliente("529.982.247-25", {}, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem,
              "CPF de Número [ 529.982.247-25 ] já existe para o Cliente [ OUTRO ] impossível duplicar !!!");
    EXPECT_EQ(r->tipo, "ERRO");
    // The third argument decides between refusing and asking. On "NAO" the refusal still comes
    // back, but marked avisado, so that the caller need not show a second message.
    mensagens->answer("NAO");
    r = VerificarCpfCliente("529.982.247-25", {}, true);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->avisado) << "the question has spoken";
    EXPECT_TRUE(mensagens->saw(
        "ANA, CPF de Número [ 529.982.247-25 ] já existe para o Cliente [ OUTRO ] confirma ?"));
    // On "SIM" the repeated number is accepted, and the confirmation leaves an entry in the log.
    mensagens->answer("SIM");
    EXPECT_FALSE(VerificarCnpjCliente("11.222.333/0001-81", {}, true));
    EXPECT_TRUE(LogCliente(*db, "Duplicidade Cadastro")
                    .contains("confirmou a duplicidade do CNPJ[11.222.333/0001-81]"));

    // With this country set, the number refused above for its check digit passes.
    Pais = "ANGOLA";
    EXPECT_FALSE(VerificarCpfCliente("529.982.247-24", {}, false));
}

TEST_F(RegrasClienteTest, CloneGravadoPassaPelaRepeticaoDeCpfECnpj)
{
    // A clone copies the CPF and CNPJ without anybody typing them: its save is where the repeat
    // rule meets them. Any other customer already sharing a number was accepted when it was typed.
    cliente(1, "OUTRO", "CPF='529.982.247-25', CGC='11.222.333/0001-81'");
    // The clone row carries the NomeClone name and both numbers of OUTRO; the next two rows share
    // a CPF as ordinary customers.
    cliente(2, NomeClone, "CPF='529.982.247-25', CGC='11.222.333/0001-81'");
    cliente(3, "IRMAO", "CPF='111.444.777-35'");
    cliente(4, "PRIMO", "CPF='111.444.777-35'");
    // Loads the stored row by name and renames it only in the dataset. Nothing is posted, so the
    // row is still called NomeClone in the table and the later calls find it again.
    const auto editar = [this](const QString& fantasia, const QString& nova) -> Dataset& {
        ds = std::make_unique<Dataset>(&QvDbGlobal().Rede, "cliente");
        AbrirSql(*ds, nullptr, "select * from cliente where fantasia=" + ColocarAspas(fantasia));
        ds->edit();
        ds->fieldByName("fantasia").setAsString(nova);
        ds->fieldByName("contribuinte").setAsString("F");
        ds->fieldByName("pais").setAsString("BRASIL");
        return *ds;
    };
    // Both numbers repeat, but with no setting on, the CPF is met first and stops the checks.
    editar(NomeClone, "FILIAL");
    auto r = verificar();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem,
              "CPF de Número [ 529.982.247-25 ] já existe para o Cliente [ OUTRO ] impossível duplicar !!!");
    EXPECT_EQ(r->campo, "cpf");

    // Allowed after the question: each number is asked about.
    mensagens->answer("SIM");
    mensagens->answer("SIM");
    editar(NomeClone, "FILIAL");
    EXPECT_FALSE(verificar({"clientepermitecpfigual", "clientepermitecnpjigual"}));
    EXPECT_TRUE(
        mensagens->saw("CPF de Número [ 529.982.247-25 ] já existe para o Cliente [ OUTRO ] confirma ?"));
    EXPECT_TRUE(mensagens->saw("CNPJ de Número [ 11.222.333/0001-81 ]"));

    // Only the CPF may repeat here: one "SIM" passes it, and the CNPJ is then refused without a
    // question.
    mensagens->answer("SIM");
    editar(NomeClone, "FILIAL");
    r = verificar({"clientepermitecpfigual"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->campo, "cgc");

    // An ordinary customer that shares its CPF saves without a question.
    mensagens->shown.clear();
    // The stored name is not NomeClone, so the CPF shared with PRIMO does not come up again.
    editar("IRMAO", "IRMAO");
    EXPECT_FALSE(verificar());
    EXPECT_TRUE(mensagens->shown.empty());
}

// A table of save checks: each case starts from a row that passes and changes a field, a setting
// or the context, so the refusal can be traced to that change.
TEST_F(RegrasClienteTest, VerificacoesAoGravarNaOrdem)
{
    // What the cases refer to: OUTRO owns the code and the e-mail, price table 3 exists, DINHEIRO
    // is active and VELHA is not.
    cliente(1, "OUTRO", "Codigo='0000000007', Email='a@b.com'");
    db->exec("insert into atividad (atividade) values ('FARMACIA')");
    db->exec("insert into estoquepreco (tabelacodigo,descricao) values (3,'ATACADO')");
    db->exec(
        "insert into formapag (descricao,usarvenda,ativo) values ('DINHEIRO','S','S'),('VELHA','S','N')");
    // The default for ctx lets the cases that need no special context leave it out.
    struct Caso
    {
        const char* nome;
        std::function<void(Dataset&)> preparar;
        QStringList ligadas;
        QString mensagem; // the start of the refusal; empty: passes
        QString pagina;
        ContextoCliente ctx = {};
    };
    // Builds a step that sets one field. It keeps only the two pointers, which is enough because
    // the cases pass string literals, and those live for the whole program.
    const auto campo = [](const char* c, const char* v) {
        return [=](Dataset& d) { d.fieldByName(c).setAsString(v); };
    };
    // Cases with an empty step are decided by their settings or context alone. Several rules come
    // in pairs: the repeated e-mail is refused, then passes under clienteemailigual, and a blank
    // country passes until ClientePaisObriga is on.
    const Caso casos[] = {
        {"tabela de preço",
         campo("tabelapreco", "9"),
         {},
         "código de tabela de preço de estoque não encontrada",
         "Condições Comerciais"},
        {"tabela de preço existente", campo("tabelapreco", "3"), {}, "", ""},
        {"atividade", campo("atividade", "PADARIA"), {}, "Atividade não Cadastrado", ""},
        {"email repetido", campo("email", "a@b.com"), {}, "cliente [OUTRO] já tem esse email", "Endereço"},
        {"email repetido permitido", campo("email", "a@b.com"), {"clienteemailigual"}, "", ""},
        {"código repetido",
         campo("codigo", "0000000007"),
         {},
         "código já Cadastrado no cliente [OUTRO] !!!",
         "Dados Complementares"},
        {"hora técnica",
         [](Dataset&) {},
         {"clientehoratecnicaobriga"},
         "foi definido na configuração que é "
         "obrigatório preencher o valor da hora",
         "Condições Comerciais"},
        {"forma obrigatória",
         [](Dataset&) {},
         {"clienteformapagobriga"},
         "foi definido na configuração que é "
         "obrigatório preencher a forma",
         "Condições Comerciais"},
        {"forma inativa", campo("formapagamento", "VELHA"), {}, "(já avisado)", "Condições Comerciais"},
        {"forma boa", campo("formapagamento", "DINHEIRO"), {}, "", ""},
        {"plano de saúde",
         [](Dataset&) {},
         {"clienteconvenioobriga"},
         "o Plano de Saúde deve ser Preenchido",
         "Clínica"},
        {"tarvel celular",
         [](Dataset&) {},
         {"clientecelularobriga"},
         "Celular não pode ficar em Branco",
         "Tarvel",
         {.tarvel = true}},
        {"tarvel forma",
         campo("formapagamento", "DINHEIRO"),
         {},
         "forma de pagamento não autorizada",
         "Tarvel",
         {.tarvel = true, .formasTarvel = {"PIX"}}},
        {"matriz", campo("matriz", "NINGUEM"), {}, "empresa matriz não existe !!!", "Endereço"},
        {"país obrigatório",
         campo("pais", " "),
         {"ClientePaisObriga", "ClienteCpfObriga"},
         "país não pode ficar em branco, você pode definir na configuração",
         "Endereço"},
        {"país livre", campo("pais", ""), {}, "", ""},
        {"país preenchido", [](Dataset&) {}, {"ClientePaisObriga"}, "", ""},
        // Company name: always required, the option adds nothing.
        {"razão social", campo("nome", ""), {}, "Razão Social do cliente não pode ficar em branco", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        mensagens->shown.clear();
        // A new row for each case, so no change carries over to the next; it has to come before
        // verificar, which reads ds.
        k.preparar(novo());
        const auto r = verificar(k.ligadas, k.ctx);
        // ASSERT ends the test on a mismatch, so past this point a refusal is present exactly when
        // the case names one.
        ASSERT_EQ(bool(r), !k.mensagem.isEmpty()) << (r ? r->mensagem.toStdString() : "");
        if (!r)
            continue;
        EXPECT_EQ(r->pagina, k.pagina);
        // A marker rather than a text to compare: the user was already told by a message box, so
        // the test looks for the avisado flag and for a message shown.
        if (k.mensagem == "(já avisado)")
            EXPECT_TRUE(r->avisado && !mensagens->shown.empty());
        else
            EXPECT_TRUE(r->mensagem.startsWith(k.mensagem)) << r->mensagem.toStdString();
    }
}

// The save checks also write to the row: they fill in missing values and normalise others.
TEST_F(RegrasClienteTest, GravarPreencheParticipanteCodigoNovoEAniversario)
{
    cliente(1, "OUTRO", "Codigo='0000000007'");
    Dataset& c = novo();
    c.fieldByName("codigo").setAsString("0000000007");
    c.fieldByName("nascimento").setAsDate(QDate(1990, 3, 9));
    c.fieldByName("preco").setAsString("0");
    // The same repeated code is refused when SugiraCodigoCliente is off; with it on, a free code
    // takes its place.
    EXPECT_FALSE(verificar({"SugiraCodigoCliente"}));
    EXPECT_NE(c.fieldByName("codigo").asString(), "0000000007") << "a taken code is replaced silently";
    EXPECT_FALSE(c.fieldByName("codigo").asString().isEmpty());
    EXPECT_GT(c.fieldByName("codigoparticipante").asInteger(), 0);
    // Day and month of the birth date, so 1990-03-09 gives 09/03.
    EXPECT_EQ(c.fieldByName("aniversario").asString(), "09/03");
    EXPECT_TRUE(c.fieldByName("preco").isNull()) << "price kind 0 is stored empty";

    // The blank e-mail question: "SIM" goes back to the box, anything else saves.
    mensagens->answer("SIM");
    // The row c is still the one in ds and has no e-mail, so the same checks can run on it twice
    // with different answers.
    const auto r = verificar({"clientealertaemail"});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->avisado);
    EXPECT_TRUE(
        mensagens->saw("ANA, O email está em branco, precisamos dessa informação, gostaria de preencher ?"));
    mensagens->answer("NAO");
    EXPECT_FALSE(verificar({"clientealertaemail"}));
}

// Follows one CEP from the local table into the customer row and on into the district and street
// type tables.
TEST_F(RegrasClienteTest, CepDaTabelaCopiaOEnderecoEAlimentaAsTabelas)
{
    db->exec("insert into cep (cep,bairro,tipologradouro,logradouro,uf,cidade) values "
             "('40000-000','BARRA','AVENIDA','AV OCEANICA','BA','SALVADOR')");
    // Both tables are emptied so that the counts below show only what the call added.
    db->exec("delete from bairro");
    db->exec("delete from logradouro");
    Dataset& c = novo();
    Field& cep = c.fieldByName("cep");
    EXPECT_TRUE(AplicarCepCliente(c, cep, "40000-000"));
    EXPECT_EQ(c.fieldByName("endereco").asString(), "AV OCEANICA");
    EXPECT_EQ(c.fieldByName("logradouro").asString(), "AVENIDA");
    EXPECT_EQ(c.fieldByName("cidade").asString(), "SALVADOR");
    EXPECT_EQ(cep.asString(), "40000-000");
    // Count and name are joined in one value, so "1BARRA" means exactly one row, holding BARRA.
    EXPECT_EQ(value("select concat(count(*),bairro) from bairro"), "1BARRA");
    EXPECT_EQ(value("select concat(count(*),logradouro) from logradouro"), "1AVENIDA");
    EXPECT_TRUE(mensagens->shown.empty());

    // Another address already there is replaced only on "SIM"; the CEP is stored either way.
    c.fieldByName("endereco").setAsString("RUA VELHA 1");
    mensagens->answer("NAO");
    // Cleared first, so that finding the CEP again afterwards proves it was stored even though the
    // address was declined.
    cep.clear();
    AplicarCepCliente(c, cep, "40000-000");
    EXPECT_TRUE(mensagens->saw(
        "ANA, já existe um endereço cadastrado [RUA VELHA 1] deseja substitur por [AV OCEANICA] ?"));
    EXPECT_EQ(c.fieldByName("endereco").asString(), "RUA VELHA 1");
    EXPECT_EQ(cep.asString(), "40000-000");
    EXPECT_EQ(count("select count(*) from bairro"), 1) << "a known district is not added twice";

    // An unknown CEP without a service: told, and stored as typed.
    RestaurarServicosRede();
    // The result says whether an address was found, not whether the CEP was stored.
    EXPECT_FALSE(AplicarCepCliente(c, cep, "99999-999"));
    EXPECT_TRUE(mensagens->saw("não encontrei o CEP [99999-999] na tabela de CEP"));
    EXPECT_EQ(cep.asString(), "99999-999");
}

// Uses an HTTPS peer belonging to the test, with a certificate from the test's own authority, so
// no outside service is needed.
TEST_F(RegrasClienteTest, CepQueATabelaNaoTemVemDoServicoVerificado)
{
    TestCa ca;
    HttpsPeer https{ca};
    ASSERT_GT(https.port, 0);
    RestaurarServicosRede();
    // Makes the client accept that authority; without it the peer's certificate would not be
    // verified.
    NetOptions::setCaFile(ca.ca());
    Servicos().enderecoCep = https.address();
    // The peer serves the reply under the CEP without its dash, while the XML and the stored row
    // keep the dash.
    WriteFile(https.file("cep/01001000.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><webservicecep><resultado>1</resultado>"
              "<cep>01001-000</cep><logradouro>Praça da Sé</logradouro><bairro>Sé</bairro>"
              "<cidade>São Paulo</cidade><uf>SP</uf></webservicecep>");
    Dataset& c = novo();
    EXPECT_TRUE(AplicarCepCliente(c, c.fieldByName("cep"), "01001-000"));
    EXPECT_EQ(c.fieldByName("endereco").asString(), "Praça da Sé");
    EXPECT_EQ(c.fieldByName("uf").asString(), "SP");
    EXPECT_EQ(value("select concat(cep,'|',logradouro,'|',cidade) from cep"),
              "01001-000|Praça da Sé|São Paulo")
        << "the table keeps what the service told";

    // A peer no known authority signed is not believed: the CEP is told as unknown.
    NetOptions::setCaFile({});
    // Another CEP is needed here, because 01001-000 is now in the local table and would be found
    // without asking the service.
    EXPECT_FALSE(AplicarCepCliente(c, c.fieldByName("cep"), "02002-000"));
    EXPECT_TRUE(mensagens->saw("não encontrei o CEP [02002-000]"));
    // Puts the service settings back, so that the peer's address does not stay behind for later
    // tests.
    RestaurarServicosRede();
}

TEST_F(RegrasClienteTest, LogDaGravacaoDizVencimentoLimiteEInclusao)
{
    Dataset& c = novo();
    c.fieldByName("vencimento").setAsString("10");
    c.fieldByName("limitecredito").setAsString("150");
    // There are no old values for an inclusion, so the log shows an empty "de" for both the due
    // day and the limit.
    RegistrarGravacaoCliente(c, {}, true);
    EXPECT_EQ(LogCliente(*db, "Alteração Cliente").count("Cliente (NOVO) de () para (10)"), 1)
        << LogCliente(*db, "Alteração Cliente").toStdString();
    EXPECT_TRUE(LogCliente(*db, "Alteração Cliente")
                    .contains("Limite de Crédito do Cliente [NOVO] de [] para [150]"));
    EXPECT_TRUE(
        LogCliente(*db, "Inclusão de Clientes").contains("Incluído cliente NOVO Vencimento=10 Limite=150"));

    // Stored with the same due day and limit that c holds. As c was never posted, this is the only
    // row in the table and the query for recno needs no condition.
    cliente(5, "VELHO", "Vencimento=10, LimiteCredito=150");
    const ValoresAntigosCliente antigos = ValoresGravadosCliente(value("select recno from cliente"));
    EXPECT_EQ(antigos.vencimento, "10");
    // The log table is named after a date, taken from the database server. Emptying it removes the
    // entries of the first half, so whatever is found below would come from the second call.
    db->exec("delete from " + NomeTabelaLogDe(QDate::fromString(value("select curdate()"), "yyyy-MM-dd")));
    // The values 10 and 150 match on both sides, and false says that this is not an inclusion.
    RegistrarGravacaoCliente(c, antigos, false);
    EXPECT_EQ(LogCliente(*db, "Alteração Cliente"), "") << "nothing changed, nothing logged";
}
