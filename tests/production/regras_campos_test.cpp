/*
 * Checks the rules that guard edits to production orders, their items and raw materials, plus the
 * helpers that look up products, work out commissions, fill new rows and pass header changes down.
 * A refusal arrives as a SilentAbort, or as false from AceitarSituacao, and its wording is read
 * from the scripted messages right after the call. Rights set through direitos() and rows written
 * straight to the test database decide the outcomes. Steps inside a test build on each other:
 * rights and rows stay until a later step changes them, so moving a step can change what the next
 * one proves.
 */
#include "production/regras_campos.h"

#include "platform/ui/silent_abort.h"
#include "production/producao_fixture.h"

namespace {

// One case of the header table: view, order type, age and rights go in, and recusa is a fragment
// looked for inside the message, not its whole text.
struct CasoEdicao
{
    const char* nome;
    VisaoProducao visao;
    const char* tipo;
    // Counted back from hoje so the cases do not age: 0 is an order of today, 1 one of yesterday.
    int diasAtras;
    QStringList direitos;
    const char* recusa; // empty: allowed
};

} // namespace

// In the production view a type "Y" order is refused in spite of the right, and yesterday's order
// needs producaoalteraranterior besides producaoalterar. The quote view ignores the age (5 days
// passes) but wants its own right, orproducaoalterar. The cancelled view lets a 3-day-old order
// through with no right at all.
TEST_F(ProducaoTest, HeaderEditingFollowsTheViewTheDateAndTheRights)
{
    const CasoEdicao casos[] = {
        {"cancelada", VisaoProducao::Producao, "Y", 0, {"producaoalterar"}, "Ordem de Produção Cancelada."},
        {"anterior", VisaoProducao::Producao, "Z", 1, {"producaoalterar"}, "OP com data Anterior."},
        {"sem direito", VisaoProducao::Producao, "Z", 0, {}, "você não tem direito a Alterar este Arquivo"},
        {"anterior com direito",
         VisaoProducao::Producao,
         "Z",
         1,
         {"producaoalterar", "producaoalteraranterior"},
         ""},
        {"orçamento antigo", VisaoProducao::Orcamento, "3", 5, {"orproducaoalterar"}, ""},
        {"orçamento sem direito",
         VisaoProducao::Orcamento,
         "3",
         0,
         {"producaoalterar"},
         "Alterar este Arquivo"},
        {"visão cancelada", VisaoProducao::Cancelada, "Z", 3, {}, ""},
    };
    for (const CasoEdicao& c : casos) {
        SCOPED_TRACE(c.nome);
        direitos(c.direitos);
        LinhaSql o{{"tipo", c.tipo}, {"data", hoje.addDays(-c.diasAtras).toString("yyyy-MM-dd")}};
        // Messages pile up over the whole loop, so an allowed case is measured against the count
        // just before its call: it must pass without a word, not merely without throwing.
        const int antes = mensagens->count();
        if (QString(c.recusa).isEmpty()) {
            EXPECT_NO_THROW(VerificarEdicaoOrdem(c.visao, o));
            EXPECT_EQ(mensagens->count(), antes);
        } else {
            EXPECT_THROW(VerificarEdicaoOrdem(c.visao, o), SilentAbort);
            EXPECT_TRUE(mensagens->last().text.contains(c.recusa)) << mensagens->last().text.toStdString();
        }
    }
}

// Each refusal is raised with the matching right granted, where the right is not itself the point,
// so that the state of the row is what refuses.
TEST_F(ProducaoTest, ItemAndRawMaterialEditingRefusals)
{
    const LinhaSql ordemHoje{{"data", hoje.toString("yyyy-MM-dd")}};
    direitos({"produtosalterar"});
    EXPECT_THROW(VerificarEdicaoItem(VisaoProducao::Producao, ordemHoje, {{"tipo", "Y"}}), SilentAbort);
    EXPECT_THROW(VerificarEdicaoItem(VisaoProducao::Producao, ordemHoje,
                                     {{"tipo", "Z"}, {"dataconclusao", "2026-01-02 10:00:00"}}),
                 SilentAbort);
    EXPECT_TRUE(mensagens->last().text.endsWith(", você não tem direito a desconcluir um produto !!!"));
    // The year 1800 stands for "no date": the item counts as unfinished, while the same call with
    // a 2026 date was refused just above.
    EXPECT_NO_THROW(VerificarEdicaoItem(VisaoProducao::Producao, ordemHoje,
                                        {{"tipo", "Z"}, {"dataconclusao", "1800-01-01 00:00:00"}}));
    direitos({});
    // In the quote view an item passes with no rights, unlike raw material, which asks for a quote
    // right of its own further down.
    EXPECT_NO_THROW(VerificarEdicaoItem(VisaoProducao::Orcamento, ordemHoje, {{"tipo", "3"}}));

    direitos({"materiaprimaalterar"});
    EXPECT_THROW(
        VerificarEdicaoMateriaPrima(VisaoProducao::Producao, ordemHoje, {{"dataconclusao", "2026-01-02"}}),
        SilentAbort);
    EXPECT_EQ(mensagens->last().text, "Não é possível alterar um lançamento concluído !!!");
    // The right still in force is the production one, and the quote view does not take it in place
    // of orcamentomateriaprimaalterar.
    EXPECT_THROW(VerificarEdicaoMateriaPrima(VisaoProducao::Orcamento, ordemHoje, {}), SilentAbort);
    direitos({"orcamentomateriaprimaalterar"});
    EXPECT_NO_THROW(VerificarEdicaoMateriaPrima(VisaoProducao::Orcamento, ordemHoje, {}));

    // A situation set needs one right, one cleared on an existing order another.
    direitos({"producaoalteraocorrencia"});
    EXPECT_TRUE(AceitarSituacao("OP-1", "PRONTO", false));
    // The last argument decides here: the same blank value under the same right is refused with
    // false and accepted with true two lines on.
    EXPECT_FALSE(AceitarSituacao("OP-1", "", false));
    EXPECT_EQ(mensagens->last().text, "Você não tem Direito a Incluir dados neste Campo");
    EXPECT_TRUE(AceitarSituacao("OP-1", "", true));
    direitos({"producaoincluiocorrencia"});
    EXPECT_FALSE(AceitarSituacao("OP-1", "PRONTO", false));
    EXPECT_EQ(mensagens->last().text, "Você não tem Direito a Alterar este Campo");
}

TEST_F(ProducaoTest, ItemProductLookupsAndValueRefusals)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    db->exec("update estoque set codigofornecedor='FAB-9' where codigo='P2'");
    // The typed code is cleaned before the search: the blank, the quote and the semicolon go and
    // case is ignored, so " p1';" finds P1.
    EXPECT_EQ(ProdutoDoItemPorCodigo(repo, "LOJA", " p1';").value("codigo"), "P1");
    // Products belong to a company. P1 exists under LOJA, so asking for it under FILIAL is
    // answered as an unknown code.
    EXPECT_THROW(ProdutoDoItemPorCodigo(repo, "FILIAL", "P1"), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "Código de Produto não Existe !!!");
    EXPECT_EQ(ProdutoDoItemPorFabrica(repo, "LOJA", "fab-9").value("codigo"), "P2");
    EXPECT_EQ(ProdutoDoItemPorDescricao(repo, "LOJA", "PRODUTO P2").value("codigo"), "P2");
    EXPECT_THROW(ProdutoDoItemPorDescricao(repo, "LOJA", "NADA"), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "[NADA] descrição de Produto não Existe !!!");

    // Price is tried on an item with a generated sale and quantity on a concluded one; the second
    // argument also supplies the word "preço" or "quantidade" in the message.
    EXPECT_THROW(VerificarValorItem({{"vendagerada", "VN-5"}}, ValorItem::Preco), SilentAbort);
    EXPECT_EQ(mensagens->last().text,
              "ANA não é possível alterar preço em uma Ordem de Produção que já foi gerado venda  [VN-5]");
    EXPECT_THROW(VerificarValorItem({{"conclusao", "2026-01-01 10:00:00"}}, ValorItem::Quantidade),
                 SilentAbort);
    EXPECT_EQ(mensagens->last().text,
              "ANA não é possível alterar quantidade em uma Ordem de Produção concluída !!!");
    EXPECT_NO_THROW(VerificarValorItem({}, ValorItem::Quantidade));
    // A code made of blanks counts as not filled in.
    EXPECT_THROW(VerificarItemPreenchido(" "), SilentAbort);
}

TEST_F(ProducaoTest, ItemCommissionComesFromTheProductBeforeTheSalesperson)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    db->exec("insert into vendedor (Empresa,Nome,Percentual) values ('LOJA','BETO',3)");
    // P1 has no commission of its own yet, so the salesperson's 3 applies. The updates below then
    // add a product percentage and a product value, each taking precedence over what came before.
    EXPECT_DOUBLE_EQ(ComissaoDoItem(repo, "LOJA", "BETO", "P1", 2).percentual, 3);
    db->exec("update estoque set comissaoproduto=5 where codigo='P1'");
    EXPECT_DOUBLE_EQ(ComissaoDoItem(repo, "LOJA", "BETO", "P1", 2).percentual, 5);
    // The product's percentage of 5 is still stored, yet the fixed value wins. It is paid per
    // unit: 1.5 x 4 = 6.
    db->exec("update estoque set comissaovalorproduto=1.5 where codigo='P1'");
    const ComissaoItem fixa = ComissaoDoItem(repo, "LOJA", "BETO", "P1", 4);
    EXPECT_TRUE(fixa.porValor);
    EXPECT_DOUBLE_EQ(fixa.valor, 6);
    // BETO is registered under LOJA alone, and the salesperson is looked up by company and name
    // together.
    EXPECT_THROW(ComissaoDoItem(repo, "FILIAL", "BETO", "P1", 1), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA, Funcionário [FILIAL BETO] não Cadastrado !!!");
    EXPECT_DOUBLE_EQ(ComissaoFuncionario(repo, "BETO").toDouble(), 3);
}

// Starts from an entry that passes and spoils a copy of it for each refusal, so the message shows
// which check stopped it. A copy with two faults reveals which check comes first.
TEST_F(ProducaoTest, RawMaterialPostChecksInTheirOrder)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    OpcoesProducao opcoes;
    MateriaPrimaDigitada m;
    m.empresa = "LOJA";
    m.empresaBaixa = "LOJA";
    m.codigo = "M1";
    m.descricao = "CHAPA ACO";
    m.qtde = 4;
    m.codigoItem = "P1";
    m.qtdeItem = 2;
    // Returns the refusal text so that each case fits on one line. Options left out mean the
    // default ones.
    auto recusa = [&](const MateriaPrimaDigitada& d, const OpcoesProducao& o = {}) {
        EXPECT_THROW(VerificarMateriaPrimaAntesGravar(repo, VisaoProducao::Producao, o, d), SilentAbort);
        return mensagens->last().text;
    };
    // The baseline has to pass first, or the refusals below could come from the entry itself. No
    // recipe row exists yet, so the quantity of 4 has nothing to be compared with.
    EXPECT_NO_THROW(VerificarMateriaPrimaAntesGravar(repo, VisaoProducao::Producao, opcoes, m));

    MateriaPrimaDigitada d = m;
    d.empresaBaixa = "";
    EXPECT_EQ(recusa(d), "ANA empresa da Produção da Matéria Prima não pode ficar em branco, verifique !!!");
    d.empresaBaixa = "OUTRA";
    EXPECT_EQ(recusa(d), "ANA empresa [OUTRA] não encontrada, verifique !!!");
    d = m;
    d.nova = false;
    d.codigoGuardado = "M0";
    d.descricaoGuardada = m.descricao;
    // The right is granted before the call because a stored row without it is refused earlier,
    // with another cause; here the changed code, M0 to M1, has to be what refuses.
    direitos({"materiaprimaalterar"});
    EXPECT_EQ(recusa(d), "Não é Permitido alterar um Código Digitado !!! Exclua o Registro e inclua Outro.");
    d = m;
    d.codigo = "P1";
    EXPECT_EQ(recusa(d), "[LOJA P1] não é uma Matéria Prima !!!");
    // Accepting products lets P1 past the raw material check, and the zero quantity is then caught
    // by the one after it.
    OpcoesProducao aceitaProduto;
    aceitaProduto.matPrimaAceitaProduto = true;
    d.qtde = 0;
    EXPECT_EQ(recusa(d, aceitaProduto), "Quantidade do Produto tem que ser Maior que Zero !!!");
    d = m;
    d.vendedor = "BETO";
    // BETO exists but has a past dismissal date, and is reported as if he were not there.
    db->exec("insert into vendedor (Empresa,Nome,demissao) values ('LOJA','BETO','2020-01-01')");
    EXPECT_EQ(recusa(d), "Funcionário não localizado !!!");

    // The recipe says 3 per item: 2 items want 6, not 4.
    db->exec("insert into kitprima (Empresa,CodigoProduto,Codigo,Qtde) values ('LOJA','P1','M1',3)");
    // The answer is queued before the call because the question is asked inside it: "NAO" turns
    // the mismatch into a refusal, "SIM" lets the same entry pass.
    mensagens->answer("NAO");
    EXPECT_TRUE(recusa(m).contains("sugerida no Kit que é de [3 mat prima X 2 produtos] Total=[6]"));
    mensagens->answer("SIM");
    EXPECT_NO_THROW(VerificarMateriaPrimaAntesGravar(repo, VisaoProducao::Producao, opcoes, m));
    OpcoesProducao peso;
    // By weight the recipe is not compared: 4 against 6 still differs, yet the message count stays
    // the same.
    peso.porPeso = true;
    const int antes = mensagens->count();
    EXPECT_NO_THROW(VerificarMateriaPrimaAntesGravar(repo, VisaoProducao::Producao, peso, m));
    EXPECT_EQ(mensagens->count(), antes);

    EXPECT_THROW(ProdutoMateriaPrima(repo, "LOJA", "P1", opcoes), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "[LOJA P1] esse código não é de Matéria Prima nem serviço");
    // Services are accepted beside raw materials, and a code typed in lower case is found.
    EXPECT_EQ(ProdutoMateriaPrima(repo, "LOJA", "s1", opcoes).value("descricao"), "PINTURA");
}

TEST_F(ProducaoTest, HeaderChangesReachItemsRawMaterialsAndEntries)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OP-1_");
    const QString i = item("OP-1_", "01", "P1", 1);
    materia("OP-1_", i, "M1", 1);
    PropagarDataEmissao(repo, "LOJA", "OP-1_", QDate(2026, 11, 30));
    EXPECT_EQ(value("select Data from produtos"), "2026-11-30");
    EXPECT_EQ(value("select Data from matprima"), "2026-11-30");

    // The number is a prefix: "_" in it is a character, not any character.
    db->exec(
        "insert into recpag (Empresa,Documento,Tipo) values ('LOJA','OP-1_-F1','2'),('LOJA','OP-1X','2')");
    // Read as an SQL pattern, "OP-1_" would cover "OP-1X" too, since "_" matches one arbitrary
    // character. The second entry is there to stay without the invoice number.
    PropagarNotaFiscal(repo, "LOJA", "OP-1_", "123");
    EXPECT_EQ(value("select nf from recpag where documento='OP-1_-F1'"), "123");
    EXPECT_TRUE(value("select coalesce(nf,'') from recpag where documento='OP-1X'").isEmpty());

    // A company change is refused once the order has items.
    EXPECT_THROW(VerificarTrocaEmpresa(repo, repo.Ordem("LOJA", "OP-1_"), "FILIAL"), SilentAbort);
    ordem("OP-2");
    EXPECT_NO_THROW(VerificarTrocaEmpresa(repo, repo.Ordem("LOJA", "OP-2"), "FILIAL"));
}

TEST_F(ProducaoTest, NewRowsTakeTheirDefaults)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    // The table is emptied so that the row inserted next is the one Ler() finds; the configuration
    // must be read after that insert.
    db->exec("delete from configproducao");
    db->exec("insert into configproducao "
             "(ObservacaoProducao,ObservacaoOrcamentoProducao,TipoServicoPadraoProducao) "
             "values ('OBS OP','OBS OR','ABERTA')");
    const ConfiguracaoProducao config = ConfiguracaoProducao::Ler(QvDbGlobal().Rede);
    const QString recno =
        repo.Inserir("producao", NovaOrdem(VisaoProducao::Orcamento, config, "LOJA")("Numero", "OR-3"));
    LinhaSql o = repo.OrdemPorRecno(recno);
    EXPECT_EQ(o.value("tipo"), "3");
    EXPECT_EQ(o.value("observacao"), "OBS OR");
    EXPECT_EQ(o.value("ocorrencia"), "ABERTA");
    EXPECT_EQ(o.value("data"), hoje.toString("yyyy-MM-dd"));

    repo.Atualizar("producao", recno, CamposProducao()("PrazoEntrega", QDate(2027, 1, 5)));
    // The order is read again after its delivery date changed, because the new item takes its date
    // from this row and not from the database.
    o = repo.OrdemPorRecno(recno);
    OpcoesProducao dimensoes;
    dimensoes.itensComDimensoes = true;
    const QString i =
        repo.Inserir("produtos", NovoItem(repo, VisaoProducao::Orcamento, o, dimensoes)("Codigo", "P1"));
    const LinhaSql it = repo.Item(i);
    EXPECT_EQ(it.value("item"), "01");
    EXPECT_EQ(it.value("tipo"), "3");
    EXPECT_DOUBLE_EQ(it.value("qtdeun").toDouble(), 1);
    // The order holds a plain date; the item's date and time field receives it as midnight. The
    // process below gets the same value from the item.
    EXPECT_EQ(it.value("dataentrega"), "2027-01-05 00:00:00");

    const QString m = repo.Inserir("matprima", NovaMateriaPrima(o, it));
    EXPECT_EQ(repo.MateriaPrima(m).value("codigorelacao"), "P1");
    EXPECT_EQ(repo.MateriaPrima(m).value("id_produto"), i);
    // The raw material points back to its item by code and by record number, but its type is "1"
    // and not the "3" of the order and item.
    EXPECT_EQ(repo.MateriaPrima(m).value("tipo"), "1");

    const QString p = repo.Inserir("processo", NovoProcesso(it)("id_prodativ", 7));
    EXPECT_EQ(repo.Processos(i).front().value("previsao"), "2027-01-05 00:00:00");
    EXPECT_EQ(NomesDoProcesso(repo, repo.Processos(i).front()).atividade, "CORTE");
    EXPECT_DOUBLE_EQ(CustoProcesso(repo, "7", 2), 25);
    EXPECT_THROW(CustoProcesso(repo, "", 2), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA A Atividade não pode Ficar em Branco !!!");
    EXPECT_FALSE(p.isEmpty());
}

TEST(ProducaoDatasTest, TypedDatesAndDateTimes)
{
    ScopedScriptedMessages mensagens;
    EXPECT_EQ(DataDigitada("05/01/2027"), QDate(2027, 1, 5));
    EXPECT_FALSE(DataDigitada("31/02/2027").isValid());
    EXPECT_EQ(mensagens->last().text, "Data Invalida !!!");
    // All zeros mean an empty field: the result is invalid but no message is shown, so the count
    // stays at the 1 left by the 31st of February.
    EXPECT_FALSE(DataHoraConclusaoDigitada("00/00/00 00:00").isValid());
    EXPECT_EQ(mensagens->count(), 1);
    // A two-digit year falls in this century: 27 becomes 2027.
    EXPECT_EQ(DataHoraConclusaoDigitada("05/01/27 10:30"), QDateTime(QDate(2027, 1, 5), QTime(10, 30)));
    EXPECT_FALSE(DataHoraDigitada("40/01/27 10:30").isValid());
    EXPECT_EQ(mensagens->last().text, "Data hora invalida !!!");
    EXPECT_EQ(TextoCampoProducao(" d'avila; "), "DAVILA");
}

// The post's refusal names the check that refused, so that the screen can put the cursor on the
// quantity (and empty it, for the kit) only when the quantity was the cause.
TEST_F(ProducaoTest, RawMaterialPostRefusalNamesItsCause)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    db->exec("insert into kitprima (Empresa,CodigoProduto,Codigo,Qtde) values ('LOJA','P1','M1',3)");
    MateriaPrimaDigitada m;
    m.empresa = m.empresaBaixa = "LOJA";
    m.codigo = "M1";
    m.descricao = "CHAPA ACO";
    m.codigoItem = "P1";
    m.qtdeItem = 2;
    const struct
    {
        const char* nome;
        QString codigo;
        double qtde;
        RecusaMateriaPrima recusa;
    } casos[] = {
        {"blank code and no quantity", "", 0, RecusaMateriaPrima::Outra},
        {"no quantity", "M1", 0, RecusaMateriaPrima::Quantidade},
        {"kit not confirmed", "M1", 4, RecusaMateriaPrima::Kit},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        MateriaPrimaDigitada d = m;
        d.codigo = c.codigo;
        d.qtde = c.qtde;
        // Differs from what the first two cases expect, so they pass when the check has really
        // written its cause.
        RecusaMateriaPrima recusa = RecusaMateriaPrima::Kit;
        // The kit is the one case that gets as far as a question. The others stop earlier, the
        // first at the blank code although its quantity is zero too.
        if (c.recusa == RecusaMateriaPrima::Kit)
            mensagens->answer("NAO");
        EXPECT_THROW(VerificarMateriaPrimaAntesGravar(repo, VisaoProducao::Producao, {}, d, &recusa),
                     SilentAbort);
        EXPECT_EQ(recusa, c.recusa);
    }
    // A stored row the user may not change, or whose code changed, is refused as one whose
    // changes are dropped.
    MateriaPrimaDigitada guardada = m;
    guardada.nova = false;
    // Matches the recipe, 3 x 2 = 6, so the kit cannot be the reason for the refusals below.
    guardada.qtde = 6;
    guardada.codigoGuardado = "S1";
    guardada.descricaoGuardada = m.descricao;
    // Without the right the row is refused for that; with it, the stored S1 against the typed M1
    // refuses. Both must report Cancelada.
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "code changed" : "no right");
        direitos(direito ? QStringList{"materiaprimaalterar"} : QStringList{});
        RecusaMateriaPrima recusa = RecusaMateriaPrima::Outra;
        EXPECT_THROW(VerificarMateriaPrimaAntesGravar(repo, VisaoProducao::Producao, {}, guardada, &recusa),
                     SilentAbort);
        EXPECT_EQ(recusa, RecusaMateriaPrima::Cancelada);
    }
}
