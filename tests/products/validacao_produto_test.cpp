/*
 * Runs the checks made before a product is saved, when its fields are typed and when it is
 * deleted, against a test database. A case starts from a row that passes, changes a little of it
 * and compares the refusal that comes back, where no refusal means accepted.
 * ValidarGravacaoProduto also writes into the row it checks, so defaults and proposed values are
 * read from that same row afterwards. Its outcome depends on the row, on the context held by the
 * fixture, on global session values and on table contents, and some checks ask a question whose
 * answer is scripted beforehand.
 */
#include "products/record/produto_padroes.h"
#include "products/record/validacao_produto.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "support/zefra_test.h"

// Shared ground for the cases: the context describes a new product by default, and a case about
// editing must set inserindo to false and give the row its recno. GoogleTest builds a new fixture
// for each test, so context changes last only until the end of the test that makes them.
class ValidacaoProdutoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // The cases count on finding only their own rows here: a leftover product, kit or CEST
        // could cause another refusal, and reads without a filter, such as the one of ncm from
        // tabcest, expect a single known row.
        tabelasVazias({"estoque", "tabcest", "pisanp", "tributo", "generoitem", "pisservico", "vendadet",
                       "grade", "estoqueunidade", "kit", "estoquereferencia", "natureza"});
        // Refusals open with the user's name and the promotion message carries the currency
        // symbol. The expected texts are compared literally, so changing either value breaks them.
        NomeUsuario = "ANA";
        SimboloMoeda = "R$";
        // Codes such as OUTRA, X and VELHA are refused in the tests because they are not in this
        // list.
        contexto.empresas = {"LOJA", "FILIAL"};
        contexto.inserindo = true;
    }
    // A product that passes every check.
    static RegistroProduto valido()
    {
        // Prices are text with a decimal comma, as typed. The blank ativo and saldo and the absent
        // precocusto are deliberate: validation has to fill them. Returned by value, so changes
        // made to one row never reach the next.
        return {{"empresa", "LOJA"},
                {"codigo", "00001"},
                {"descricao", "CANETA"},
                {"unidade", "UN"},
                {"tipoproduto", "Produto"},
                {"precovenda", "2,50"},
                {"precocompra", "1,00"},
                {"ativo", ""},
                {"saldo", ""}};
    }
    // Writes straight to the table, bypassing validation, so a test can set up the conflicting row
    // it needs. The result is the new row's recno, which serves as id_estoque in the dependent
    // tables.
    qint64 produto(const QString& empresa, const QString& codigo, const QString& cf = {})
    {
        db->exec("insert into estoque (empresa,codigo,codigofornecedor,unidade) values (" +
                 ColocarAspas(empresa) + "," + ColocarAspas(codigo) + "," + ColocarAspas(cf) + ",'UN')");
        // Taking the highest recno identifies the new row only because nothing else is inserted
        // between the two statements.
        return value("select max(recno) from estoque").toLongLong();
    }
    ContextoGravacaoProduto contexto;
};

TEST_F(ValidacaoProdutoTest, RegistroValidoCompletaValores)
{
    RegistroProduto p = valido();
    contexto.dataHoraServidor = "14/12/2026 09:00:00";
    // No refusal comes back, but the row is changed: blank ativo becomes S, blank saldo becomes 0,
    // and the missing cost becomes the 1,00 of precocompra rather than the 2,50 of precovenda.
    EXPECT_FALSE(ValidarGravacaoProduto(p, contexto));
    EXPECT_EQ(p["ativo"], "S");
    EXPECT_EQ(p["saldo"], "0");
    EXPECT_EQ(p["precocusto"], "1,00") << "a zero cost takes the purchase price";
    EXPECT_EQ(p["atualizadodatahora"], "14/12/2026 09:00:00");
}

// One change to a valid row, and the first refusal it meets.
TEST_F(ValidacaoProdutoTest, PrimeiraRecusaPorCampo)
{
    struct Caso
    {
        // Shown by the trace when a case fails, since all cases share the same assertions.
        const char* nome;
        RegistroProduto mudancas;
        QString mensagem{}; // empty: accepted
        // Where the screen should take the user: a refusal names either a column, or a tab and a
        // control on it, and the unused ones stay empty. All of them are compared, so a refusal
        // sent to the wrong place fails too.
        QString coluna{}, aba{}, controle{};
    };
    // Some cases come in pairs that mark a rule's limit. With a lowest price of 10, a promotion of
    // 9 is refused, yet 0 passes although it is lower still. A zero sale price is refused for a
    // Produto and accepted for a Serviço, and a 7-digit NCM is refused for a Produto and accepted
    // for a Locação.
    const QList<Caso> casos = {
        {"aspas na descrição",
         {{"descricao", "CANETA 'A'"}},
         "ANA, não é permitido usar aspas !!!",
         "descricao"},
        {"aspas na detalhada",
         {{"detalhada", "X'"}},
         "ANA, não é permitido usar aspas !!!",
         "",
         "PgComplemento",
         "DbDetalhada"},
        {"aspas duplas no código", {{"codigo", "1\""}}, "ANA, não é permitido usar aspas !!!", "codigo"},
        {"empresa em branco", {{"empresa", " "}}, "ANA, empresa não pode ficar em branco !!!", "empresa"},
        {"empresa fora da lista",
         {{"empresa", "OUTRA"}},
         "ANA, Empresa [OUTRA] não cadastrado na tabela de empresas !!!",
         "empresa"},
        {"empresa de baixa",
         {{"empresabaixa", "X"}},
         "ANA, empresa para baixa de produtos [X] não Cadastrado na Tabela de Empresas !!!",
         "",
         "PgTarvel",
         "DbEmpresaBaixa"},
        {"mínimo negativo", {{"minimo", "-1"}}, "ANA, valor negativo não é permitido !!!", "minimo"},
        {"promoção abaixo do menor preço",
         {{"precominimo", "10"}, {"precovenda", "12"}, {"precopromocao", "9"}},
         "ANA, preço de R$ Promoção não pode ser menor que o menor preço !!!",
         "",
         "PgComplemento",
         "PrecoMinimo"},
        {"promoção zero não é comparada",
         {{"precominimo", "10"}, {"precovenda", "12"}, {"precopromocao", "0"}},
         ""},
        {"CEST inexistente",
         {{"cest", "0100100"}},
         "ANA, código CEST não encontrado !!!",
         "",
         "PgFiscal",
         "DbCodigoCest"},
        {"tributária inexistente",
         {{"tributaria", "060"}},
         "ANA, situação tributaria não cadastrada !!!",
         "",
         "PgFiscal",
         "DbCodigoTributario"},
        {"compra negativa",
         {{"precocompra", "-1"}},
         "ANA, valor negativo não é permitido !!!",
         "",
         "PgComplemento",
         "PrecoCompra"},
        {"produto sem preço",
         {{"precovenda", "0"}},
         "ANA, valor menor ou igual a zero não é permitido !!!",
         "",
         "PgComplemento",
         "PrecoVenda"},
        {"serviço sem preço", {{"precovenda", "0"}, {"tipoproduto", "Serviço"}}, ""},
        {"pesável inválido",
         {{"pesavel", "X"}},
         "ANA, pesável só pode ser (S) Sim ou (N) Não !!!",
         "pesavel"},
        {"ativo inválido", {{"ativo", "T"}}, "ANA, ativo só pode ser (S) Sim ou (N) Não !!!", "ativo"},
        {"tipo em branco",
         {{"tipoproduto", ""}},
         "ANA, tipo de produto não pode ficar em branco !!!",
         "",
         "PgComplemento",
         "CbTipo"},
        {"NCM de 7 num produto",
         {{"ncm", "1234567"}, {"cest", "1"}},
         "ANA, NCM para este registro está fora do padrão que é de 8 dígitos!",
         "",
         "PgFiscal",
         "DbNcm"},
        {"NCM de 7 numa locação", {{"ncm", "1234567"}, {"cest", "1"}, {"tipoproduto", "Locação"}}, ""},
        {"descrição em branco", {{"descricao", ""}}, "ANA, descricão do produto em branco !!!", "descricao"},
        {"código em branco", {{"codigo", ""}}, "ANA, código do produto em branco !!!", "codigo"},
        {"unidade em branco",
         {{"unidade", ""}},
         "ANA, unidade não pode ficar em branco !!!",
         "",
         "PgComplemento",
         "DbUnidade"},
        {"código de fornecedor dispensa descrição", {{"descricao", ""}, {"codigofornecedor", "789"}}, ""},
    };
    // The two NCM cases use CEST 1, which must exist because an unknown CEST is itself refused.
    // 0100100 is left out so that its case finds nothing.
    db->exec("insert into tabcest (cest,ncm) values ('1','12345678'),('1','1234567')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new row for each case, as validation may have filled in values on the previous one.
        RegistroProduto p = valido();
        // Replaces a column the valid row already has, or adds one it lacks, such as detalhada or
        // ncm.
        for (auto it = c.mudancas.begin(); it != c.mudancas.end(); ++it)
            p[it.key()] = it.value();
        const auto recusa = ValidarGravacaoProduto(p, contexto);
        if (c.mensagem.isEmpty()) {
            EXPECT_FALSE(recusa) << (recusa ? recusa->mensagem.toStdString() : "");
            continue;
        }
        // The lines below read the refusal, so the test must stop here when there is none; the
        // remaining cases are then not run.
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->mensagem, c.mensagem);
        EXPECT_EQ(recusa->coluna, c.coluna);
        EXPECT_EQ(recusa->aba, c.aba);
        EXPECT_EQ(recusa->controle, c.controle);
    }
}

// The company stock is lowered from is checked only where the screen shows its box: a value the
// user cannot see would refuse every save of the product.
TEST_F(ValidacaoProdutoTest, EmpresaDeBaixaSoConferidaQuandoMostrada)
{
    RegistroProduto p = valido();
    // Not one of the fixture's companies, so the same row passes while the box is hidden and is
    // refused once it is shown.
    p["empresabaixa"] = "VELHA";
    contexto.empresaBaixaVisivel = false;
    EXPECT_FALSE(ValidarGravacaoProduto(p, contexto));
    contexto.empresaBaixaVisivel = true;
    const auto recusa = ValidarGravacaoProduto(p, contexto);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->aba, "PgTarvel");
    p["empresabaixa"] = "FILIAL";
    EXPECT_FALSE(ValidarGravacaoProduto(p, contexto));
}

TEST_F(ValidacaoProdutoTest, ObrigatoriosPelaConfiguracao)
{
    // All three are switched on together, so the steps below also fix the order of the checks:
    // group, then NCM, then COFINS. Each step fills the field just refused to reach the next one.
    contexto.grupoObrigatorio = contexto.ncmObrigatorio = contexto.cstPisCofinsObrigatorio = true;
    RegistroProduto p = valido();
    EXPECT_TRUE(ValidarGravacaoProduto(p, contexto)->mensagem.contains("grupo não pode ficar em branco"));
    p["grupo"] = "PAPELARIA";
    EXPECT_EQ(ValidarGravacaoProduto(p, contexto)->controle, "DbNcm");
    // Eight digits, to get past the NCM length rule as well as the mandatory one.
    p["ncm"] = "96081000";
    p["piscst"] = "01";
    EXPECT_EQ(ValidarGravacaoProduto(p, contexto)->controle, "DbCofCst");
}

TEST_F(ValidacaoProdutoTest, CodigosRepetidosOuSimilares)
{
    produto("LOJA", "0012");
    // The recno is kept so this same product can be edited further down.
    const qint64 outro = produto("FILIAL", "00001");
    RegistroProduto p = valido();
    EXPECT_FALSE(ValidarGravacaoProduto(p, contexto)) << "the same code in another company is fine";

    p["codigo"] = "0012";
    EXPECT_EQ(ValidarGravacaoProduto(p, contexto)->mensagem, "ANA, código do produto já existe !!!");
    // 12 and 0012 differ as text but only by leading zeros, which counts as similar and gets a
    // message of its own.
    p["codigo"] = "12";
    const auto similar = ValidarGravacaoProduto(p, contexto);
    ASSERT_TRUE(similar);
    // Only the start is compared, because the text goes on with details of the record found.
    EXPECT_TRUE(similar->mensagem.startsWith("ANA, já existe um código similar no registro ["));
    EXPECT_TRUE(similar->registrar);

    // The row's own code is no conflict when it is edited.
    RegistroProduto proprio = valido();
    proprio["empresa"] = "FILIAL";
    // Both the recno and the edit mode are set, so the product found under FILIAL 00001 is
    // recognised as the row being saved.
    proprio["recno"] = QString::number(outro);
    contexto.inserindo = false;
    EXPECT_FALSE(ValidarGravacaoProduto(proprio, contexto));

    // LOJA has no product 00001, and the one in FILIAL does not count, so the kit is the only
    // possible conflict.
    db->exec("insert into kit (Empresa,KitCodigo) values ('LOJA','00001')");
    p["codigo"] = "00001";
    EXPECT_EQ(ValidarGravacaoProduto(p, contexto)->mensagem,
              "ANA, já existe um kit com esse código operação abortada !!!");
}

TEST_F(ValidacaoProdutoTest, CodigoDeFornecedorUnico)
{
    const qint64 caneta = produto("LOJA", "00005", "789");
    RegistroProduto p = valido();
    p["codigofornecedor"] = "789";
    EXPECT_EQ(ValidarGravacaoProduto(p, contexto)->mensagem,
              "ANA, código de fornecedor já existe para o produto [LOJA 00005] verifique !!!");
    // A supplier code is also compared with the products' own codes: 00005 is the codigo of the
    // product whose supplier code is 789, and the message is the same.
    p["codigofornecedor"] = "00005";
    EXPECT_EQ(ValidarGravacaoProduto(p, contexto)->mensagem,
              "ANA, código de fornecedor já existe para o produto [LOJA 00005] verifique !!!");

    // A grid cell of the product itself also blocks.
    db->exec("insert into grade (id_estoque,CodigoFornecedor) values (" + QString::number(caneta) +
             ",'555')");
    RegistroProduto proprio = valido();
    proprio["recno"] = QString::number(caneta);
    proprio["codigo"] = "00005";
    proprio["codigofornecedor"] = "555";
    // The context stays in edit mode for the rest of this test.
    contexto.inserindo = false;
    EXPECT_EQ(ValidarGravacaoProduto(proprio, contexto)->mensagem,
              "ANA, código de fornecedor já existe na grade do produto [LOJA 00005] verifique !!!");

    // 444 exists only as a related unit, so the message shows which table held the conflict.
    db->exec("insert into estoqueunidade (id_estoque,CodigoFornecedor) values (" + QString::number(caneta) +
             ",'444')");
    p["codigofornecedor"] = "444";
    EXPECT_EQ(
        ValidarGravacaoProduto(p, contexto)->mensagem,
        "ANA, código de fornecedor já existe na Unidade Relacionada do produto [LOJA 00005] verifique !!!");
    p["empresa"] = "FILIAL";
    EXPECT_FALSE(ValidarGravacaoProduto(p, contexto)) << "a related unit of another company does not block";

    // A bar code spares the description, never the product's own code.
    RegistroProduto semDescricao = valido();
    // This code is in none of the tables, so it brings no conflict and only the blank field is
    // being tested.
    semDescricao["codigofornecedor"] = "7891000";
    semDescricao["descricao"] = "";
    EXPECT_FALSE(ValidarGravacaoProduto(semDescricao, contexto));
    RegistroProduto semCodigo = valido();
    semCodigo["codigofornecedor"] = "7891000";
    semCodigo["codigo"] = "";
    const auto recusa = ValidarGravacaoProduto(semCodigo, contexto);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, "ANA, código do produto em branco !!!");
    EXPECT_EQ(recusa->coluna, "codigo");
}

TEST_F(ValidacaoProdutoTest, UnidadeNaoMudaDepoisDeMovimentada)
{
    // Stored with unit UN, which the row below tries to change to CX.
    const qint64 recno = produto("LOJA", "00001");
    RegistroProduto p = valido();
    p["recno"] = QString::number(recno);
    p["unidade"] = "CX";
    contexto.inserindo = false;
    EXPECT_FALSE(ValidarGravacaoProduto(p, contexto)) << "no movement yet";
    // A sale line with the same company and code is enough to count as movement; from then on the
    // unit is fixed.
    db->exec("insert into vendadet (Empresa,Codigo) values ('LOJA','00001')");
    const auto recusa = ValidarGravacaoProduto(p, contexto);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->controle, "DbUnidade");
}

TEST_F(ValidacaoProdutoTest, PerguntasDeCestEDeLargura)
{
    // The stored NCM has dots and the row's has none, so the first validation finds no match but
    // cleans the table. Only the second can propose the CEST, which is why the same row is
    // validated twice.
    db->exec("insert into tabcest (cest,ncm) values ('2800300','96.08.10.00')");
    RegistroProduto p = valido();
    p["ncm"] = "96081000";
    EXPECT_FALSE(ValidarGravacaoProduto(p, contexto));
    EXPECT_EQ(p["cest"], "") << "no proposal from a dotted table";
    EXPECT_EQ(value("select ncm from tabcest"), "96081000") << "the dots are taken out for the next time";

    // The answer is set before the call because the question is asked during validation. SIM
    // copies the CEST found into the row.
    mensagens->answer("SIM");
    EXPECT_FALSE(ValidarGravacaoProduto(p, contexto));
    EXPECT_EQ(p["cest"], "2800300");

    // The row's code 00001 has five characters against a standard of four. This is a question, not
    // a ban: NAO refuses the save and SIM lets the same code through.
    contexto.larguraPadraoCodigo = 4;
    mensagens->answer("NAO");
    const auto recusa = ValidarGravacaoProduto(p, contexto);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->coluna, "codigo");
    EXPECT_TRUE(mensagens->last().text.contains("que é de [ 4 ]"));
    mensagens->answer("SIM");
    EXPECT_FALSE(ValidarGravacaoProduto(p, contexto));
}

TEST_F(ValidacaoProdutoTest, DireitosDoCadastro)
{
    // Replaces the whole list of rights, so the answers below rest on this one alone: the sale
    // price is released, while the group and the minimum stay locked.
    EstadoVariaveis().ListaDireitos = {"estincluirestoque"};
    EXPECT_TRUE(CampoLiberadoSemAlterarEstoque("PRECOVENDA"));
    EXPECT_FALSE(CampoLiberadoSemAlterarEstoque("grupo"));
    EXPECT_FALSE(CampoLiberadoSemAlterarEstoque("minimo"));
    // Added to the list rather than replacing it; this right releases the minimum.
    EstadoVariaveis().ListaDireitos << "estalterarminimo";
    EXPECT_TRUE(CampoLiberadoSemAlterarEstoque("minimo"));
}

TEST_F(ValidacaoProdutoTest, RegrasDeDigitacao)
{
    const qint64 recno = produto("LOJA", "00007", "789");
    // The third argument is the recno of the row being edited, null for a new one, and the last
    // tells whether it is an insertion.
    EXPECT_EQ(ConferirCodigoDigitado(" ", "LOJA", {}, true)->mensagem,
              "ANA, código não pode ficar em branco !!!");
    EXPECT_EQ(ConferirCodigoDigitado("00007", "LOJA", {}, true)->mensagem, "ANA, código já cadastrado !!!");
    // While editing, the same conflict is worded with a capital C, and the exact comparison keeps
    // the two texts apart.
    EXPECT_EQ(ConferirCodigoDigitado("00007", "LOJA", "99999", false)->mensagem,
              "ANA, código já Cadastrado !!!");
    EXPECT_FALSE(ConferirCodigoDigitado("00007", "LOJA", QString::number(recno), false)) << "its own code";
    EXPECT_FALSE(ConferirCodigoDigitado("00007", "FILIAL", {}, true));
    // The quotes must be searched for as part of the code. Read as SQL, the condition would be
    // true for the product above and the code would be reported as taken.
    EXPECT_FALSE(ConferirCodigoDigitado("x' or '1'='1", "LOJA", {}, true));
    EXPECT_EQ(ConferirCodigoFornecedorDigitado("789", "LOJA", {}, true)->tipo, "ERRO");
    // Unlike the product's own code, a supplier code may be left blank.
    EXPECT_FALSE(ConferirCodigoFornecedorDigitado("", "LOJA", {}, true));

    // The two texts differ at first, so it shows when the detailed one is overwritten: only a
    // description that is not blank, typed with the last argument true, is copied to it.
    RegistroProduto p{{"descricao", "CANETA"}, {"detalhada", "CANETA AZUL"}};
    DigitarDescricao(p, "  ", true);
    EXPECT_EQ(p["descricao"], "CANETA") << "a blank never wipes a description";
    DigitarDescricao(p, "LAPIS", false);
    EXPECT_EQ(p["detalhada"], "CANETA AZUL");
    DigitarDescricao(p, "LAPIS 2B", true);
    EXPECT_EQ(p["detalhada"], "LAPIS 2B");
}

TEST_F(ValidacaoProdutoTest, ExclusaoPerguntaERecusaReferenciado)
{
    const qint64 usado = produto("LOJA", "00001");
    // Having been sold does not prevent deletion; once the question is answered SIM, the product
    // goes.
    db->exec("insert into vendadet (Empresa,Codigo) values ('LOJA','00001')");
    mensagens->answer("NAO");
    EXPECT_FALSE(ExcluirProduto("LOJA", "00001", QString::number(usado)));
    EXPECT_EQ(mensagens->last().title, "Operação Perigosa");
    mensagens->answer("SIM");
    EXPECT_TRUE(ExcluirProduto("LOJA", "00001", QString::number(usado)));
    EXPECT_EQ(count("select count(*) from estoque where recno=" + QString::number(usado)), 0);

    const qint64 referenciado = produto("LOJA", "00002");
    // A row here that points to the product does prevent it: the call returns false, the last
    // message is an error and the product is still in the table.
    db->exec("insert into estoquereferencia (id_estoque,CodigoBarra) values (" +
             QString::number(referenciado) + ",'1')");
    EXPECT_FALSE(ExcluirProduto("LOJA", "00002", QString::number(referenciado)));
    EXPECT_EQ(mensagens->last().kind, "ERRO");
    EXPECT_EQ(count("select count(*) from estoque where recno=" + QString::number(referenciado)), 1);
}

TEST_F(ValidacaoProdutoTest, NaturezaEImpressoraDeRede)
{
    db->exec("insert into natureza (codigo,descricao) values ('5102','VENDA')");
    EXPECT_FALSE(ConferirNatureza(""));
    EXPECT_FALSE(ConferirNatureza("5102"));
    // A quote inside the code must lead to the ordinary refusal for an unknown code, not to a
    // broken query.
    const auto recusa = ConferirNatureza("5'02");
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, "ANA Natureza da Operação incorreta !!!");
    EXPECT_EQ(recusa->controle, "DbCodigoNatureza");

    // A network printer is refused only in combination with UNICO: the same printer passes with
    // SERVIDOR, and a blank printer passes with UNICO.
    EXPECT_TRUE(ConferirImpressoraRede("COZINHA", "UNICO"));
    EXPECT_FALSE(ConferirImpressoraRede("COZINHA", "SERVIDOR"));
    EXPECT_FALSE(ConferirImpressoraRede(" ", "UNICO"));
    EXPECT_TRUE(RecusaSaldoDigitado().mensagem.startsWith("ANA, não é possível alterar o saldo"));
}

TEST_F(ValidacaoProdutoTest, DescricaoDoTributoPelaEmpresaDepoisQualquer)
{
    // Code 060 exists only for LOJA and 040 only for FILIAL, so asking for 040 from LOJA shows the
    // fall back to another company's description. 090 exists for neither and gives an empty text.
    db->exec("insert into tributo (Empresa,Codigo,Descricao) values ('LOJA','060','SUBST "
             "LOJA'),('FILIAL','040','ISENTO')");
    EXPECT_EQ(DescricaoTributo("LOJA", "060"), "SUBST LOJA");
    EXPECT_EQ(DescricaoTributo("LOJA", "040"), "ISENTO");
    EXPECT_EQ(DescricaoTributo("LOJA", "090"), "");
    // Taken as SQL, this would match the rows above and return a description; as a plain code it
    // matches none.
    EXPECT_EQ(DescricaoTributo("LOJA", "0' or '1'='1"), "");
    EXPECT_EQ(RecusaAlteracaoNegada().mensagem, "ANA, você não pode alterar este campo !!!");
}
