/*
 * Works out custom ICMS figures by rewriting each formula as plain arithmetic. The item's row is
 * read once into a map of lower-case column names to numbers. Each name in a formula is then
 * replaced by its number, and the resulting text goes to the evaluator. The first refusal ends the
 * whole computation, so a caller gets all four figures or none.
 */
#include "fiscal/nfce/issuing/formula_icms_nfce.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/avaliar_expressao.h"
#include "core/text/conversoes.h"

#include <QRegularExpression>

namespace {

// The evaluator's own function names, which a formula may use beside the item's columns.
const QStringList FuncoesFormulaNFCe{"PI",   "ABS",  "SQRT", "SQR",  "LNG",  "LOG",  "EXP", "FACT",
                                     "SINH", "COSH", "TANH", "SECH", "CSCH", "COTH", "SIN", "COS",
                                     "TAN",  "SEC",  "CSC",  "COT",  "ASIN", "ACOS", "ATAN"};

} // namespace

// With total 50 and icms 18, "total*icms/100" becomes "(50.0000000000)*(18.0000000000)/100" and
// gives 9. Keys of `colunas` must be in lower case, since names are lowered before the lookup.
std::optional<double> AvaliarFormulaImpostoNFCe(const QString& formula, const QMap<QString, double>& colunas,
                                                QString* erro)
{
    if (formula.trimmed().isEmpty())
        return 0.0;
    // Also matches letters inside a number: "1e3" yields the name "e3", refused unless a column
    // has it.
    static const QRegularExpression nome(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    QString expressao;
    qsizetype desde = 0;
    for (auto it = nome.globalMatch(formula); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        expressao += formula.mid(desde, m.capturedStart() - desde);
        desde = m.capturedEnd();
        const QString palavra = m.captured();
        // Columns are looked up before functions, so a column sharing a function's name wins. The
        // parentheses keep a negative value whole after an operator, as in "5-(-2.0000000000)".
        if (const auto c = colunas.constFind(palavra.toLower()); c != colunas.constEnd())
            expressao += "(" + QString::number(*c, 'f', 10) + ")";
        else if (FuncoesFormulaNFCe.contains(palavra.toUpper()))
            expressao += palavra;
        else {
            if (erro)
                *erro = "\"" + palavra + "\" não é um valor do item";
            return std::nullopt;
        }
    }
    // The text after the last name; a formula without names is copied whole here.
    expressao += formula.mid(desde);
    int codigo = 0, posicao = 0;
    const double valor = AvaliarExpressao(expressao, codigo, posicao);
    if (codigo != ExpressaoSemErro) {
        if (erro)
            *erro = TextoErroExpressao(codigo);
        return std::nullopt;
    }
    return valor;
}

std::optional<FormulasIcmsItem> FormulasIcmsItemNFCe(int recnoItem)
{
    Connection& rede = QvDbGlobal().Rede;
    const ResultSet formulas =
        rede.query("select baseicms,valoricms,baseicmsst,valoricmsst from impostoformula where recno=1");
    const ResultSet item =
        rede.query("select * from vendadet where recno=" + ColocarAspas(QString::number(recnoItem)));
    QMap<QString, double> colunas;
    // Only the numeric columns are values of a formula (the client library's number types).
    static const QList<int> numericos{0, 1, 2, 3, 4, 5, 8, 9, 246};
    // A NULL column counts as 0. Without the item's row the map stays empty, so only formulas that
    // name no column pass.
    if (!item.rows.empty())
        for (size_t i = 0; i < item.columns.size(); ++i)
            if (numericos.contains(item.columns[i].type))
                colunas.insert(item.columns[i].name.toLower(),
                               item.rows[0][i].value_or(QString()).toDouble());
    FormulasIcmsItem r;
    // No formula row means four zeros, not a refusal.
    if (formulas.rows.empty())
        return r;
    // Both arrays must follow the select's column order, because one index ties formula,
    // destination and name.
    double* destinos[] = {&r.baseIcms, &r.valorIcms, &r.baseIcmsSt, &r.valorIcmsSt};
    static const char* const nomes[] = {"baseicms", "valoricms", "baseicmsst", "valoricmsst"};
    for (size_t i = 0; i < 4; ++i) {
        QString erro;
        const auto v = AvaliarFormulaImpostoNFCe(formulas.rows[0][i].value_or(QString()), colunas, &erro);
        if (!v) {
            MostrarMensagem(NomeUsuario + ", a fórmula personalizada de ICMS (" +
                                QString::fromLatin1(nomes[i]) + ") foi recusada: " + erro +
                                ". Corrija a fórmula e volte a tentar!",
                            "Atenção", "OK");
            return std::nullopt;
        }
        *destinos[i] = *v;
    }
    return r;
}
