#include "core/documents/formulas_preco.h"

#include "core/business/dinheiro.h"
#include "core/text/avaliar_expressao.h"
#include "core/text/conversoes.h"

#include <algorithm>
#include <cmath>

namespace {

// To the cent with the halves up, worked out on the decimal the value reads; a figure too large
// for that (beyond a million millions) or not a number goes the double's way.
double Centavos(double valor)
{
    return std::isfinite(valor) && std::abs(valor) < 1e12 ? CentavosMeioAcima(valor) : Arredondar2(valor);
}

} // namespace

QString SubstituirLetrasFormula(const QString& formula, const ValoresFormulaPreco& valores)
{
    QString texto = formula;
    for (size_t n = 0; n < valores.size(); ++n) {
        const QChar letra = QLatin1Char(LetrasFormulaPreco[n]);
        // To the cent with the halves up, as the value reads: a cost of 1,005 is 1.01.
        const QString numero = QString::number(Centavos(valores[n]), 'f', 2);
        // The number holds no letter, so each replacement removes one occurrence.
        for (qsizetype i = texto.indexOf(letra); i >= 0; i = texto.indexOf(letra))
            texto.replace(i, 1, numero);
    }
    return texto.replace(',', '.');
}

ExpressoesVenda SepararVendaRevenda(const QString& t)
{
    ExpressoesVenda e;
    const qsizetype v = t.indexOf("V="), r = t.indexOf("R="), fim = t.indexOf(';');
    if (fim < 0) {
        if (v >= 0) {
            e.venda = t.mid(v + 2, 300).trimmed();
        } else if (r >= 0) {
            e.revenda = t.mid(r + 2, 300).trimmed();
            e.temRevenda = true;
        } else {
            e.venda = t.trimmed();
        }
        return e;
    }
    // The sale part ends at the ";" when "V=" opens the text.
    if (v >= 0)
        e.venda = t.mid(v + 2, std::max<qsizetype>(0, fim - 2)).trimmed();
    if (r >= 0) {
        e.revenda = t.mid(r + 2, 500).trimmed();
        e.temRevenda = true;
    }
    return e;
}

QString SepararPromocao(const QString& t, const QString& prefixo, int limite)
{
    const qsizetype p = t.indexOf(prefixo);
    return p < 0 ? t.trimmed() : t.mid(p + prefixo.size(), limite).trimmed();
}

double AvaliarFormula(const QString& expressao)
{
    if (expressao.trimmed().isEmpty())
        return 0;
    int erro = 0, posicao = 0;
    const double valor = AvaliarExpressao(expressao, erro, posicao);
    // A price to the cent with the halves up: 12,5 × 1,0004 is 12,51, though its double lies
    // just below 12,505.
    return erro ? 0 : Centavos(valor);
}
