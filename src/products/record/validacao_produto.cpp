/*
 * Decides whether a product row may be saved or deleted and whether single typed values are
 * acceptable. The save check applies its rules in a fixed order, returns the first refusal and
 * completes some fields on the way, so the row can be changed even when the save is refused.
 * Refusals are plain values carrying the text and the place to correct; a separate function shows
 * them. The checks of a typed code cover one column, and the save repeats them more widely.
 * Deletion shows its own messages and reports only success or failure.
 */
#include "products/record/validacao_produto.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/documents/movement_writers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "products/record/cascata_codigo.h"

namespace {

// A key that is not in the map reads as empty, so the rules treat an absent column and a blank one
// alike.
QString Campo(const RegistroProduto& p, const QString& coluna)
{
    return TirarEspacos(p.value(coluna));
}

// Builds a refusal that points to a column of the list. The user's name is put in front, which is
// why the texts passed in begin with a comma or a space.
RecusaProduto NaColuna(const QString& texto, const QString& coluna, const QString& tipo = "OK")
{
    return {.mensagem = NomeUsuario + texto, .coluna = coluna, .tipo = tipo};
}

// Builds a refusal that points to a control on a tab instead of a list column. The tab may be
// empty when only the control is to be named.
RecusaProduto NaAba(const QString& texto, const QString& aba, const QString& controle)
{
    return {.mensagem = NomeUsuario + texto, .aba = aba, .controle = controle};
}

// Tells a match by the returned value being non-empty, so a blank value would be reported as
// missing even if a blank row existed; callers test for blank first. Table and column go into the
// statement unquoted and must be fixed names, never typed text.
bool Existe(const QString& tabela, const QString& coluna, const QString& valor)
{
    return !PrimeiroCampoSql("select " + coluna + " from " + tabela + " where " + coluna + "=" +
                                 ColocarAspas(valor) + " limit 0,1",
                             nullptr)
                .isEmpty();
}

// A text holding a quote the statements of older tools cannot carry: the offending character is
// named first, then the refusal.
bool TemAspas(const QString& texto, const QString& proibidos)
{
    return CaracterProibido(texto, proibidos);
}

// Offers a CEST for the row's NCM. The caller makes sure the NCM is filled: a blank one would turn
// the pattern into "%%", which matches any text. A search that fails to open, or any answer but
// "SIM", leaves the field as it was, and the save goes on.
void PropoeCest(RegistroProduto& p)
{
    const QString ncm = Campo(p, "ncm");
    Dataset ds;
    if (!AbrirSql(ds, nullptr, "select cest from tabcest where ncm like " + ColocarAspas("%" + ncm + "%")))
        return;
    if (!ds.isEmpty()) {
        const QString cest = ds.fieldByName("cest").asString();
        if (MostrarMensagem(NomeUsuario +
                                ", o campo CEST está vazio, deseja utilizar o que foi encontrado na " +
                                "tabela de relacionamento[" + cest + "]?",
                            "Responda-me", "?", {.cor = Amarelo}) == "SIM")
            p["cest"] = cest;
        // A match ends the work here, whether accepted or not; the repair below is only for a
        // search that found nothing. After it "1234.56.78" is stored as "12345678", but this call
        // does not search again, so the offer can come only at a later save.
        return;
    }
    // The relationship table loaded with dotted NCMs never matches a product's plain digits.
    if (!PrimeiroCampoSql("select cest from tabcest where ncm like " + ColocarAspas("%.%") + " limit 1",
                          nullptr)
             .isEmpty())
        ExecutaSql("update tabcest set ncm=replace(ncm," + ColocarAspas(".") + "," + ColocarAspas("") + ")");
}

// A configured name is used as it is; otherwise the currency symbol is joined to the word. The
// words bring their own leading space, so with "R$" the result is "R$ Venda".
QString NomePreco(const QString& configurado, const QString& palavra)
{
    return configurado.trimmed().isEmpty() ? SimboloMoeda + palavra : configurado;
}

// Looks for the row's supplier code in the products, then in the grade table, then in the related
// units, and names the product of the first match. The caller must pass a filled supplier code,
// since a blank one would match rows that have none.
std::optional<RecusaProduto> CodigoFornecedorUnico(const RegistroProduto& p)
{
    const QString empresa = Campo(p, "empresa"), recno = Campo(p, "recno"), cf = Campo(p, "codigofornecedor");
    // A stored row must be left out of its own search, or it would be refused as its own
    // duplicate. A new row has no recno yet, so nothing is left out.
    const QString outro = recno.isEmpty() ? QString() : " and recno<>" + ColocarAspas(recno);
    // The supplier code is also compared with the other products' own codes; otherwise one typed
    // value could stand for two products.
    for (const QString& coluna : {QString("codigo"), QString("codigofornecedor")}) {
        Dataset ds;
        if (AbrirSql(ds, nullptr,
                     "select empresa,codigo from estoque where " + coluna + "=" + ColocarAspas(cf) +
                         " and empresa=" + ColocarAspas(empresa) + outro + " limit 0,1") &&
            !ds.isEmpty())
            return NaColuna(", código de fornecedor já existe para o produto [" +
                                ds.fieldByName("empresa").asString() + " " +
                                ds.fieldByName("codigo").asString() + "] verifique !!!",
                            "codigofornecedor");
    }
    {
        // The join to estoque supplies the company and code that the refusal names.
        Dataset ds;
        if (AbrirSql(ds, nullptr,
                     "select estoque.empresa,estoque.codigo from grade inner join estoque on "
                     "estoque.recno=grade.id_estoque where grade.codigofornecedor=" +
                         ColocarAspas(cf) + " limit 0,1") &&
            !ds.isEmpty())
            return NaColuna(", código de fornecedor já existe na grade do produto [" +
                                ds.fieldByName("empresa").asString() + " " +
                                ds.fieldByName("codigo").asString() + "] verifique !!!",
                            "codigofornecedor");
    }
    // Here the join also supplies the company to which the search is limited.
    Dataset ds;
    if (AbrirSql(ds, nullptr,
                 "select estoque.empresa,estoque.codigo from estoqueunidade inner join estoque on "
                 "estoque.recno=estoqueunidade.id_estoque where estoqueunidade.CodigoFornecedor=" +
                     ColocarAspas(cf) + " and estoque.empresa=" + ColocarAspas(empresa) + " limit 0,1") &&
        !ds.isEmpty())
        return NaColuna(", código de fornecedor já existe na Unidade Relacionada do produto [" +
                            ds.fieldByName("empresa").asString() + " " + ds.fieldByName("codigo").asString() +
                            "] verifique !!!",
                        "codigofornecedor");
    return std::nullopt;
}

// Finds a code of the same company with the same numeric value, which a comparison of texts would
// miss: "12" and "0012" both cast to 12. The caller passes only numbers above 0.
std::optional<RecusaProduto> CodigoSimilar(const RegistroProduto& p, qint64 numero)
{
    Dataset ds;
    // The query returns the code as a number and, under texto, as stored; the stored form keeps
    // the leading zeros needed below to tell an equal code from a similar one.
    if (!AbrirSql(
            ds, nullptr,
            "select CAST(codigo AS UNSIGNED) as codigo,recno,codigo as texto from estoque where binary " +
                CondicaoCodigoNumerico + " and CAST(codigo AS UNSIGNED)=" + QString::number(numero) +
                " and empresa=" + ColocarAspas(Campo(p, "empresa")) + " order by recno") ||
        ds.isEmpty())
        return std::nullopt;
    const QString recno = ds.fieldByName("recno").asString();
    if (recno == Campo(p, "recno"))
        return std::nullopt;
    // "12" typed while "0012" exists is similar, not equal: the codes read alike but differ.
    const bool igual = TirarEspacos(ds.fieldByName("texto").asString()) == Campo(p, "codigo");
    RecusaProduto r = NaColuna(QString(igual ? ", já existe um código igual no registro ["
                                             : ", já existe um código similar no registro [") +
                                   recno + "] !!!",
                               "codigo");
    // MostrarRecusaProduto hands this mark on to the message routine; the other refusals built
    // here leave it at its default.
    r.registrar = true;
    return r;
}

} // namespace

// Looks for the exact text first and for the same numeric value afterwards. The exact search
// leaves out the row's own recno, so an edited product does not collide with itself.
std::optional<RecusaProduto> ConferirCodigoLivre(const RegistroProduto& p)
{
    const QString codigo = Campo(p, "codigo"), empresa = Campo(p, "empresa"), recno = Campo(p, "recno");
    if (!PrimeiroCampoSql("select recno from estoque where codigo=" + ColocarAspas(codigo) +
                              " and empresa=" + ColocarAspas(empresa) +
                              (recno.isEmpty() ? QString() : " and recno<>" + ColocarAspas(recno)) +
                              " limit 0,1",
                          nullptr)
             .isEmpty())
        return NaColuna(", código do produto já existe !!!", "codigo");
    // A code whose integer value is 0 or less is checked for equality only.
    if (const qint64 numero = TextoParaInteiro(codigo); numero > 0)
        return CodigoSimilar(p, numero);
    return std::nullopt;
}

// An empty result means the row may be written. The first failing rule ends the check, so their
// order decides which of several errors the user sees. On the way it may fill cest, ativo,
// precocusto, saldo and atualizadodatahora; the caller must save this same row, or those values
// are lost.
std::optional<RecusaProduto> ValidarGravacaoProduto(RegistroProduto& p, const ContextoGravacaoProduto& c)
{
    const QString empresa = Campo(p, "empresa");
    // Runs before the CEST is looked up in its table further down, so an accepted proposal passes
    // through the same check as a typed one.
    if (!Campo(p, "ncm").isEmpty() && Campo(p, "cest").isEmpty())
        PropoeCest(p);

    if (TemAspas(p.value("descricao"), "'"))
        return NaColuna(", não é permitido usar aspas !!!", "descricao");
    if (TemAspas(p.value("detalhada"), "'"))
        return NaAba(", não é permitido usar aspas !!!", "PgComplemento", "DbDetalhada");
    // The two codes refuse the double quote as well; the description and the detailed text above
    // refuse only the single one.
    if (TemAspas(p.value("codigo"), "'\""))
        return NaColuna(", não é permitido usar aspas !!!", "codigo");
    if (TemAspas(p.value("codigofornecedor"), "'\""))
        return NaColuna(", não é permitido usar aspas !!!", "codigofornecedor");

    // A blank is turned into "S" before the test for "S" or "N" below, which would otherwise
    // refuse it. Other values, such as "X", still reach that test.
    if (Campo(p, "ativo").isEmpty())
        p["ativo"] = "S";
    // Tested before the list of companies so that a blank gets its own message. Later lookups by
    // company can then rely on a filled, registered value.
    if (empresa.isEmpty())
        return NaColuna(", empresa não pode ficar em branco !!!", "empresa");
    if (!c.empresas.contains(empresa))
        return NaColuna(", Empresa [" + empresa + "] não cadastrado na tabela de empresas !!!", "empresa");
    const QString baixa = Campo(p, "empresabaixa");
    // The field is kept on the fast-food tab, not in the list: the refusal shows it there. A field
    // the screen does not show is not checked, since the user could not correct it.
    if (c.empresaBaixaVisivel && !baixa.isEmpty() && !c.empresas.contains(baixa))
        return NaAba(", empresa para baixa de produtos [" + baixa +
                         "] não Cadastrado na Tabela de Empresas !!!",
                     "PgTarvel", "DbEmpresaBaixa");
    if (TextoParaValor(p.value("minimo")) < 0)
        return NaColuna(", valor negativo não é permitido !!!", "minimo");

    const double minimo = TextoParaValor(p.value("precominimo"));
    // A lowest price of 0 means that there is no limit, and the four comparisons are skipped.
    if (minimo > 0) {
        const std::pair<const char*, QString> precos[] = {
            {"precovenda", NomePreco(c.nomePrecoVenda, " Venda")},
            {"precopromocao", NomePreco(c.nomePrecoPromocao, " Promoção")},
            {"precorevenda", NomePreco(c.nomePrecoRevenda, " Revenda")},
            {"precopromocaorevenda", NomePreco(c.nomePrecoPromocaoRevenda, " Prom Revenda")},
        };
        for (const auto& [coluna, nome] : precos) {
            const double preco = TextoParaValor(p.value(coluna));
            // A price of 0 counts as not set. With a lowest price of 10, a promotion of 8 is
            // refused while 10 and 0 pass. Whichever price fails, the refusal points to the lowest
            // price's control.
            if (preco > 0 && preco < minimo)
                return NaAba(", preço de " + nome + " não pode ser menor que o menor preço !!!",
                             "PgComplemento", "PrecoMinimo");
        }
    }

    const QString cest = Campo(p, "cest");
    // This and the following lookups leave a blank code alone; whether a field must be filled is
    // decided by the settings further down.
    if (!cest.isEmpty() && !Existe("tabcest", "cest", cest))
        return NaAba(", código CEST não encontrado !!!", "PgFiscal", "DbCodigoCest");
    const QString anp = Campo(p, "codigoanp");
    if (!anp.isEmpty() && !Existe("pisanp", "codigo", anp))
        return NaAba(", código ANP não encontrado !!!", "PgFiscal", "DbCodigoAnp");
    const QString trib = Campo(p, "tributaria");
    // The literal is the text by which an unregistered situation is recognised. It must stay equal
    // to what TributoTexto returns in that case, or unknown codes would pass unnoticed; the
    // consumer situation below depends on the same text.
    if (!trib.isEmpty() && TributoTexto(empresa, trib) == "[-](-)")
        return NaAba(", situação tributaria não cadastrada !!!", "PgFiscal", "DbCodigoTributario");
    const QString tribCons = Campo(p, "tributariaconsumidor");
    if (!tribCons.isEmpty() && TributoTexto(empresa, tribCons) == "[-](-)")
        return NaAba(", situação tributaria consumidor não cadastrada !!!", "PgNfce",
                     "DbCodigoTributarioConsumidor");
    const QString genero = Campo(p, "pisgeneroitem");
    if (!genero.isEmpty() && !Existe("generoitem", "codigo", genero))
        return NaAba(", gênero do ítem não cadastrado !!!", "PgFiscal", "DbGeneroItem");
    const QString servico = Campo(p, "codigoservico");
    if (!servico.isEmpty() && !Existe("pisservico", "codigo", servico))
        return NaAba(", código de serviço não cadastrado !!!", "PgFiscal", "DbCodigoServico");
    if (TextoParaValor(p.value("precocompra")) < 0)
        return NaAba(", valor negativo não é permitido !!!", "PgComplemento", "PrecoCompra");
    const QString tipo = Campo(p, "tipoproduto");
    // The sale price must be above zero only for the kind "Produto"; a service or a raw material
    // may be saved with 0. Modules whose name contains the text tested here are exempt as well.
    if (TextoParaValor(p.value("precovenda")) <= 0 && tipo == "Produto" &&
        !c.nomeModulo.contains("Zuzuverida"))
        return NaAba(", valor menor ou igual a zero não é permitido !!!", "PgComplemento", "PrecoVenda");
    const QString pesavel = Campo(p, "pesavel");
    // A blank is accepted here, unlike in ativo, which has been filled by this point.
    if (!pesavel.isEmpty() && pesavel != "S" && pesavel != "N")
        return NaColuna(", pesável só pode ser (S) Sim ou (N) Não !!!", "pesavel");
    const QString ativo = Campo(p, "ativo");
    if (ativo != "S" && ativo != "N")
        return NaColuna(", ativo só pode ser (S) Sim ou (N) Não !!!", "ativo");
    // The purchase price was refused above if negative, so the cost cannot take a negative value
    // from it. With cost 0 and purchase price "12,50" the row is saved with cost "12,50".
    if (TextoParaValor(p.value("precocusto")) == 0)
        p["precocusto"] = p.value("precocompra");
    const QString impressora = Campo(p, "impressoragourmet");
    // Two blank printers are equal without being an error, so the first must be filled. The test
    // is also skipped while the tab is hidden.
    if (c.abaTarvelVisivel && !impressora.isEmpty() && impressora == Campo(p, "impressoragourmetrede"))
        return NaAba(", impressoras não podem ser iguais !!!", "PgTarvel", "DbImpressoraRede");
    if (tipo.isEmpty())
        return NaAba(", tipo de produto não pode ficar em branco !!!", "PgComplemento", "CbTipo");
    // Shared ending of the refusals that depend on a setting; it tells the user that the
    // requirement can be switched off.
    const QString opcional = ", você pode definir na configuração se este campo deve ser obrigatório !!!";
    if (c.grupoObrigatorio && Campo(p, "grupo").isEmpty())
        return NaAba(", grupo não pode ficar em branco" + opcional, "PgComplemento", "DbGrupo");
    if (c.subGrupoObrigatorio && Campo(p, "subgrupo").isEmpty())
        return NaAba(", sub-grupo não pode ficar em branco" + opcional, "PgComplemento", "DbSubGrupo");
    const QString ncm = Campo(p, "ncm");
    if (c.ncmObrigatorio && ncm.isEmpty())
        return NaAba(", NCM não pode ficar em branco" + opcional, "PgFiscal", "DbNcm");
    // Applies even when the NCM is not compulsory, as soon as one is typed. Characters are
    // counted, not digits, so "1234.56.78" has 10 and is refused. Services and rentals may hold
    // any length.
    if (!ncm.isEmpty() && ncm.size() != 8 && tipo != "Serviço" && tipo != "Locação")
        return NaAba(", NCM para este registro está fora do padrão que é de 8 dígitos!", "PgFiscal", "DbNcm");
    if (c.cstObrigatorio && trib.isEmpty())
        return NaAba(", Cód Tributário não pode ficar em branco" + opcional, "PgFiscal",
                     "DbCodigoTributario");
    // One blank of the two is enough for a refusal. It points to the PIS box when that one is
    // blank, even if both are, and otherwise to the Cofins box.
    if (c.cstPisCofinsObrigatorio && (Campo(p, "piscst").isEmpty() || Campo(p, "cofcst").isEmpty()))
        return NaAba(", CST do pis ou do Cofins está em branco" + opcional, "PgFiscal",
                     Campo(p, "piscst").isEmpty() ? "DbPisCst" : "DbCofCst");
    if (c.cfopSaidaObrigatorio && Campo(p, "natureza").isEmpty())
        return NaAba(", CFOP saída está em branco" + opcional, "PgFiscal", "DbCodigoNatureza");
    if (c.cfopEntradaObrigatorio && Campo(p, "naturezaentrada").isEmpty())
        return NaAba(", CFOP Entrada está em branco" + opcional, "PgFiscal", "DbCfopEntrada");
    if (Campo(p, "saldo").isEmpty())
        p["saldo"] = "0";

    const QString codigo = Campo(p, "codigo"), recno = Campo(p, "recno");
    // A row with a supplier code needs that code to be unique and its own code filled. A row
    // without one must have description, code and unit, checked in that order.
    if (!Campo(p, "codigofornecedor").isEmpty()) {
        if (auto r = CodigoFornecedorUnico(p))
            return r;
        // A bar code does not stand for the product's code: every document, count and label
        // finds the product by its code, so a row without one is never written.
        if (codigo.isEmpty())
            return NaColuna(", código do produto em branco !!!", "codigo");
    } else {
        if (Campo(p, "descricao").isEmpty())
            return NaColuna(", descricão do produto em branco !!!", "descricao");
        if (codigo.isEmpty())
            return NaColuna(", código do produto em branco !!!", "codigo");
        if (Campo(p, "unidade").isEmpty())
            return NaAba(", unidade não pode ficar em branco !!!", "PgComplemento", "DbUnidade");
        // Only a stored row has an earlier unit to protect; a new one skips the comparison.
        if (!c.inserindo && !recno.isEmpty()) {
            // The row already holds the typed unit, so the earlier one has to be read back from
            // the table.
            const QString gravada =
                PrimeiroCampoSql("select unidade from estoque where recno=" + ColocarAspas(recno), nullptr);
            // The movements are searched only when the unit differs. A change from "UN" to "CX" is
            // accepted while vendadet has no line of this code and company, and refused once it
            // has one.
            if (gravada.trimmed() != Campo(p, "unidade") &&
                !PrimeiroCampoSql("select codigo from vendadet where codigo=" + ColocarAspas(codigo) +
                                      " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                                  nullptr)
                     .isEmpty())
                return NaAba(
                    ", unidade não pode ser diferente da cadastrada originalmente pois ja foram feitos "
                    "lançamentos desse ítem na movimentação de estoque !!!",
                    {}, "DbUnidade");
        }
    }
    // Both branches above have refused a blank code, so the search always has a value to look for.
    if (auto r = ConferirCodigoLivre(p))
        return r;
    // Kits and products share the codes of a company: a product may not take a code that already
    // names a kit.
    if (!PrimeiroCampoSql("select kitcodigo from kit where empresa=" + ColocarAspas(empresa) +
                              " and kitcodigo=" + ColocarAspas(codigo) + " limit 0,1",
                          nullptr)
             .isEmpty())
        return NaColuna(", já existe um kit com esse código operação abortada !!!", "codigo");
    // Without a server time the row keeps the moment it already had.
    if (!c.dataHoraServidor.isEmpty())
        p["atualizadodatahora"] = c.dataHoraServidor;
    // Asked last, so the user is not questioned about a row that would be refused anyway. It
    // concerns new rows only, and a standard width of 0 turns it off. With a width of 6, the code
    // "123" raises the question, and anything but "SIM" stops the save.
    if (c.inserindo && c.larguraPadraoCodigo > 0 && codigo.size() != c.larguraPadraoCodigo &&
        MostrarMensagem(
            NomeUsuario +
                ", você está usando um tamanho de código diferente do padrão utilizado no seu "
                "cadastro que é de [ " +
                QString::number(c.larguraPadraoCodigo) +
                " ] isso poderá lhe causar transtornos no futuro, o ideal é que os códigos tenham o mesmo "
                "tamanho, porém gostaria de usar o tamanho fora do seu padrão ?",
            "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return RecusaProduto{.coluna = "codigo"}; // the question was the message
    return std::nullopt;
}

void MostrarRecusaProduto(const RecusaProduto& recusa)
{
    // An empty text marks a refusal the user already knows of, as after the question about the
    // code's width. The save is still refused; only the second message is left out.
    if (recusa.mensagem.isEmpty())
        return;
    MostrarMensagem(recusa.mensagem, "Atenção", recusa.tipo,
                    {.cor = Vermelho, .registrar = recusa.registrar});
}

bool CampoLiberadoSemAlterarEstoque(const QString& coluna)
{
    static const QStringList precos = {"precovenda",        "precocompra",   "precocusto",
                                       "precorevenda",      "precopromocao", "precopromocaorevenda",
                                       "margemlucrorevenda"};
    // Lower case lets a caller pass "PrecoVenda" or "PRECOVENDA"; the list holds lower-case names.
    const QString c = coluna.toLower();
    if (precos.contains(c))
        return true;
    // The minimum is the one column that depends on a right, and the right is consulted only when
    // that column is asked for.
    return c == "minimo" && TemDireito("estalterarminimo", false);
}

namespace {

// The recno of another row of the company whose column holds the value, or empty.
QString OutroProdutoCom(const QString& coluna, const QString& valor, const QString& empresa,
                        const QString& recno)
{
    return PrimeiroCampoSql(
        "select recno from estoque where " + coluna + "=" + ColocarAspas(valor) +
            " and empresa=" + ColocarAspas(empresa) +
            (recno.trimmed().isEmpty() ? QString() : " and recno<>" + ColocarAspas(recno)) + " limit 0,1",
        nullptr);
}

} // namespace

// Checks one typed code without needing the whole row. It finds equal codes only: "12" passes here
// while "0012" exists, and the similar code is left to ConferirCodigoLivre. A stored row must pass
// its recno, or it would find itself.
std::optional<RecusaProduto> ConferirCodigoDigitado(const QString& codigo, const QString& empresa,
                                                    const QString& recno, bool inserindo)
{
    if (TirarEspacos(codigo).isEmpty())
        return NaColuna(", código não pode ficar em branco !!!", "codigo", "ERRO");
    if (OutroProdutoCom("codigo", codigo, empresa, recno).isEmpty())
        return std::nullopt;
    return NaColuna(inserindo ? ", código já cadastrado !!!" : ", código já Cadastrado !!!", "codigo",
                    "ERRO");
}

// A blank is accepted because the supplier code is optional. Only the same column of the company's
// products is searched; the product codes, the grade table and the related units are searched by
// the save check.
std::optional<RecusaProduto> ConferirCodigoFornecedorDigitado(const QString& codigoFornecedor,
                                                              const QString& empresa, const QString& recno,
                                                              bool inserindo)
{
    if (TirarEspacos(codigoFornecedor).isEmpty() ||
        OutroProdutoCom("codigofornecedor", codigoFornecedor, empresa, recno).isEmpty())
        return std::nullopt;
    return NaColuna(inserindo ? ", código de Fornecedor já Cadastrado !!!"
                              : ", código de fornecedor já Cadastrado !!!",
                    "codigofornecedor", "ERRO");
}

void DigitarDescricao(RegistroProduto& p, const QString& texto, bool alterarDetalhada)
{
    // A filled description cannot be erased by typing a blank: the call then returns without a
    // message and both texts stay as they were.
    if (!Campo(p, "descricao").isEmpty() && TirarEspacos(texto).isEmpty())
        return;
    p["descricao"] = texto;
    // Without alterarDetalhada the detailed text follows only while it is empty. Typing "Café"
    // into a new row fills both; changing it to "Café 500g" later changes the description and
    // keeps the detailed "Café".
    if (alterarDetalhada || p.value("detalhada").isEmpty())
        p["detalhada"] = texto;
}

// Returns true only when the delete statement succeeded. A false covers the user's "NAO", a
// product used as a reference and a failed delete; each has been shown by then, so the caller
// needs no further message.
bool ExcluirProduto(const QString& empresa, const QString& codigo, const QString& recno)
{
    if (!PrimeiroCampoSql("select codigo from vendadet where codigo=" + ColocarAspas(codigo) +
                              " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                          nullptr)
             .isEmpty()) {
        if (MostrarMensagem(NomeUsuario + ", registro " + empresa + " " + codigo +
                                " usado em movimentação de estoque, deseja realmente excluir ?",
                            "Operação Perigosa", "?", {.cor = Amarelo}) == "NAO")
            return false;
        // Written before the reference test and the delete, so the entry proves that the user was
        // warned, not that the row is gone.
        GravarLog("Exclusão Cadastro Estoque",
                  "usuário foi informado que não era recomendavel excluir [" + empresa + " " + codigo + "]");
    }
    // Unlike movements, which only raise a question, a reference to the product blocks the
    // deletion outright.
    if (!PrimeiroCampoSql("select recno from estoquereferencia where id_estoque=" + ColocarAspas(recno) +
                              " limit 0,1",
                          nullptr)
             .isEmpty()) {
        MostrarMensagem(NomeUsuario + ", registro usado em referência de produto impossivel excluir ?",
                        "Atenção", "ERRO", {.cor = Vermelho});
        return false;
    }
    // A delete the server refused is shown: the list must not drop a row that is still there.
    return ExecutaSql("delete from estoque where recno=" + ColocarAspas(recno), nullptr, true);
}

// A blank is accepted, as the save check demands the field only under its own setting. Spaces are
// stripped for the lookup too, because Existe compares the value exactly as it receives it.
std::optional<RecusaProduto> ConferirNatureza(const QString& natureza)
{
    if (TirarEspacos(natureza).isEmpty() || Existe("natureza", "codigo", TirarEspacos(natureza)))
        return std::nullopt;
    return NaAba(" Natureza da Operação incorreta !!!", "PgFiscal", "DbCodigoNatureza");
}

std::optional<RecusaProduto> ConferirImpressoraRede(const QString& impressora, const QString& modoRede)
{
    // Only the "UNICO" mode refuses a second network printer, and even there the box can be
    // emptied.
    if (modoRede != "UNICO" || TirarEspacos(impressora).isEmpty())
        return std::nullopt;
    return NaAba(" não tem sentido definir impressora de rede alternativa nesse micro !!!", {},
                 "DbImpressoraRede");
}

// The balance follows from stock movements, so this refusal sends the user to them; the column is
// given so that the caller can return to it.
RecusaProduto RecusaSaldoDigitado()
{
    return NaColuna(", não é possível alterar o saldo diretamente no arquivo de Estoque é necessário ir em "
                    "Movimento de Estoque e fazer as respectivas Entradas e Saídas de Produtos. "
                    "Para Maiores esclarecimentos verifique o Help na parte de Estoque.",
                    "saldo");
}

RecusaProduto RecusaCampoCinza()
{
    // No column is named because the same refusal serves any grey field; RecusaAlteracaoNegada
    // does likewise.
    return NaColuna(" os campos em cinza não podem ser clterados !!!", {});
}

RecusaProduto RecusaCodigoAutomatico()
{
    return NaColuna(
        ", este campo é aconselhavel que seja automático se realmente é indispensável que altere ele vá "
        "em configurações e defina que pode ser alterado !!!",
        "codigo");
}

RecusaProduto RecusaAlteracaoNegada()
{
    return NaColuna(", você não pode alterar este campo !!!", {});
}

// Converts a typed promotion moment to the stored form. No refusal together with an empty valor
// means that there is no period, so the caller must look at both results.
std::optional<RecusaProduto> LerPeriodoPromocao(const QString& texto, QString& valor)
{
    // Cleared first, so that neither an empty box nor a refused text leaves the value of an
    // earlier call behind.
    valor.clear();
    // The empty mask, or a box erased: no period.
    if (texto.trimmed().remove('/').remove(':').trimmed().isEmpty())
        return std::nullopt;
    TDateTime v = 0;
    // The text must be readable and must also decode to a real date and time; either failure gives
    // the same refusal.
    if (!LerDataHora(texto.trimmed(), v) || !DecodificarDataHora(v).isValid())
        return NaColuna(", data hora inválida !!!", {});
    // In Qt's format "MM" is the month and "mm" the minutes, so the case must be kept. Without an
    // AM/PM mark "hh" runs from 00 to 23, and half past two in the afternoon becomes "14:30:00".
    valor = DecodificarDataHora(v).toString("yyyy-MM-dd hh:mm:ss");
    return std::nullopt;
}
