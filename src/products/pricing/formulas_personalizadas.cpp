/*
 * Saves, evaluates and applies the shop's custom price formulas. Saving normalises the texts,
 * measures each against its database column, updates `configgeral` and only then the settings, so
 * a refused save leaves both as they were. Evaluation puts the product's costs in place of the
 * letters, splits the text into its parts and computes each one. The figures it returns are what
 * the last function turns into a single update of the product row.
 */
#include "products/pricing/formulas_personalizadas.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include <QRegularExpression>

FormulasPreco FormulasAtuais()
{
    return {Settings().text("FormulaCalculo"), Settings().text("FormulaCalculoPro"),
            Settings().text("FormulaCalculoProRev")};
}

// Removes every kind of whitespace, tabs and line breaks included, and then raises the case: " v =
// p * 2 " becomes "V=P*2". The capitals matter because the markers looked for later, such as "X=",
// are capitals.
QString NormalizarFormula(const QString& texto)
{
    QString f = texto;
    f.remove(QRegularExpression("\\s"));
    return f.toUpper();
}

std::optional<FormulasPreco> GravarFormulas(const FormulasPreco& formulas)
{
    const FormulasPreco f{NormalizarFormula(formulas.venda), NormalizarFormula(formulas.promocao),
                          NormalizarFormula(formulas.promocaoRevenda)};
    // The server's lenient mode would cut a formula longer than its column without a word, while
    // the settings kept the whole: such a formula is refused, and nothing is written.
    const std::pair<const char*, const QString*> colunas[] = {{"FormulaCalculo", &f.venda},
                                                              {"FormulaCalculoPro", &f.promocao},
                                                              {"FormulaCalculoProRev", &f.promocaoRevenda}};
    for (const auto& [coluna, texto] : colunas) {
        // The limit is asked in octets, so the comparison below counts UTF-8 bytes and not
        // characters. An empty answer converts to 0, which the test takes as no known limit.
        const qint64 limite =
            PrimeiroCampoSql("select character_octet_length from information_schema.columns "
                             "where table_schema=database() and table_name='configgeral' and "
                             "column_name=" +
                                 ColocarAspas(coluna),
                             nullptr)
                .toLongLong();
        if (limite > 0 && texto->toUtf8().size() > limite) {
            MostrarMensagem(NomeUsuario + ", a fórmula (" + texto->left(20) + "...) tem " +
                                QString::number(texto->toUtf8().size()) + " bytes, mais do que os " +
                                QString::number(limite) +
                                " que o banco de dados guarda: nenhuma fórmula foi gravada.",
                            "Atenção", "ERRO", {.cor = Vermelho});
            return std::nullopt;
        }
    }
    if (!ExecutaSql("update configgeral set FormulaCalculo=" + ColocarAspas(f.venda) + ",FormulaCalculoPro=" +
                    ColocarAspas(f.promocao) + ",FormulaCalculoProRev=" + ColocarAspas(f.promocaoRevenda)))
        return std::nullopt;
    Settings().set("FormulaCalculo", f.venda);
    Settings().set("FormulaCalculoPro", f.promocao);
    Settings().set("FormulaCalculoProRev", f.promocaoRevenda);
    return f;
}

QString SubstituirLetras(const QString& formula, const CamposFormacao& c)
{
    // The costs go by position, so their order must match the fields SubstituirLetrasFormula
    // expects; a swap would hand a letter another cost.
    return SubstituirLetrasFormula(formula, {c.precoCompra, c.precoCusto, c.custoOperacional, c.custoFrete,
                                             c.comissaoProduto, c.creditoIcms, c.debitoIcms, c.impostos,
                                             c.ipi, c.margemLucro, c.margemLucroRevenda, c.custoMedio});
}

std::optional<ResultadoFormulas> CalcularFormulas(const FormulasPreco& f, const CamposFormacao& campos)
{
    if (f.venda.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", você não definiu a fórmula personalizada impossível calcular !!!",
                        "Atenção !!!", "ERRO");
        return std::nullopt;
    }
    ResultadoFormulas r;
    // Letters are replaced before the split, so the sale and resale parts receive the same
    // product's values. The markers V, R, X and Z are not among the cost letters.
    const ExpressoesVenda e = SepararVendaRevenda(SubstituirLetras(f.venda, campos));
    r.venda = AvaliarFormula(e.venda);
    if (e.temRevenda)
        r.revenda = AvaliarFormula(e.revenda);
    r.promocao = AvaliarFormula(SepararPromocao(SubstituirLetras(f.promocao, campos), "X="));
    r.promocaoRevenda = AvaliarFormula(SepararPromocao(SubstituirLetras(f.promocaoRevenda, campos), "Z="));
    return r;
}

bool AplicarFormulasProduto(const QString& recno, const ResultadoFormulas& r)
{
    // An absent resale result becomes 0 and drops out with the other non-positive figures: venda
    // 12.5, no revenda, promocao 0 and promocaoRevenda 9 update only precovenda and
    // precopromocaorevenda.
    const std::pair<const char*, double> precos[] = {{"precovenda", r.venda},
                                                     {"precorevenda", r.revenda.value_or(0)},
                                                     {"precopromocao", r.promocao},
                                                     {"precopromocaorevenda", r.promocaoRevenda}};
    QStringList colunas;
    for (const auto& [coluna, valor] : precos)
        if (valor > 0)
            colunas << QString(coluna) + "=" + ValorSql(valor);
    // With no positive result the update would have an empty set list, which is invalid SQL;
    // having nothing to write counts as success.
    if (colunas.isEmpty())
        return true;
    // One statement writes every price: the product never holds half of the results.
    return ExecutaSql("update estoque set " + colunas.join(",") + " where recno=" + ColocarAspas(recno),
                      nullptr, true);
}
