/*
 * Works out modulus 10 check digits by summing weighted digits in Ponderar and taking what the sum
 * lacks to the next multiple of 10.
 */
#include "boleto/receivables/digitos_boleto_bancario.h"

#include "core/text/conversoes.h"

namespace {

int ValorDigito(QChar c)
{
    return c.isDigit() ? c.digitValue() : 0;
}

int Ponderar(QStringView texto, QStringView pesos)
{
    int soma = 0;
    // The shorter text ends the sum, so characters beyond the weights count nothing.
    for (qsizetype i = 0; i < texto.size() && i < pesos.size(); ++i)
        soma += ValorDigito(texto.at(i)) * pesos.at(i).digitValue();
    return soma;
}

QString SeteDigitos(const QString& numero)
{
    // Seven is a minimum width: 42 becomes "0000042", while a longer number keeps all its digits.
    return QStringLiteral("%1").arg(TextoParaInteiro(numero), 7, 10, QLatin1Char('0'));
}

} // namespace

QString CalculoDigitoVerificador(const QString& a, const QString& b, const QString& c, const QString& d)
{
    static const QString onze = QStringLiteral("97319730197");
    int soma = Ponderar(QStringView(a).left(4), u"0197") + Ponderar(b, u"31") + Ponderar(c, onze) +
               Ponderar(SeteDigitos(d), onze);
    // The guard keeps an empty text from being indexed at -1.
    if (!c.isEmpty())
        soma += ValorDigito(c.at(c.size() - 1));
    // The outer remainder turns 10 into 0: a sum of 37 gives 3, a sum of 40 gives 0.
    return QString::number((10 - soma % 10) % 10);
}

QString CalculoDigitoVerificadorLoteBradescoRural(const QString& a, const QString& b)
{
    QString texto = a + SeteDigitos(b);
    texto = texto.remove(QLatin1Char('-')).trimmed();
    const int soma = Ponderar(texto, u"019731973197319731973");
    return soma % 10 == 0 ? QStringLiteral("0") : QString::number(10 - soma % 10);
}

QString CalculoDigitoVerificadorBradesco(const QString&, const QString&)
{
    return {};
}
