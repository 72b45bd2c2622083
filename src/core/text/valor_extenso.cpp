// Amounts written out in words.
#include "core/text/valor_extenso.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/text/conversoes.h"

#include <cmath>

namespace {

const char* const Unidades[] = {"", "UM", "DOIS", "TRES", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE"};
const char* const DezADezenove[] = {"DEZ",    "ONZE",      "DOZE",      "TREZE",   "QUATORZE",
                                    "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
const char* const Dezenas[] = {"",          "",         "VINTE",   "TRINTA",  "QUARENTA",
                               "CINQUENTA", "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const char* const Centenas[] = {"",           "CEM",        "DUZENTOS",   "TREZENTOS",  "QUATROCENTOS",
                                "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

int Digito(const QString& texto, qsizetype i)
{
    const QChar c = i < texto.size() ? texto[i] : QChar();
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

// Appends a piece, with the joining text only when something stands before it.
void Juntar(QString& r, const QString& junta, const QString& pedaco)
{
    if (!r.isEmpty())
        r += junta;
    r += pedaco;
}

} // namespace

QString CentenaPorExtenso(const QString& centena)
{
    const int h = Digito(centena, 0), t = Digito(centena, 1), u = Digito(centena, 2);
    QString r = QString::fromLatin1(Centenas[h]);
    if (h == 1 && (t > 0 || u > 0))
        r = QStringLiteral("CENTO");
    if (t == 1) {
        Juntar(r, " E ", QString::fromLatin1(DezADezenove[u]));
        return r;
    }
    if (t > 1)
        Juntar(r, " E ", QString::fromLatin1(Dezenas[t]));
    if (u > 0)
        Juntar(r, " E ", QString::fromLatin1(Unidades[u]));
    return r;
}

QString ValorPorExtenso(double valor)
{
    if (valor == 0)
        return QStringLiteral("ZERO");
    // The fixed text with 2 decimals, by the system's rounding, without thousands points:
    // positions 1-3 billions, 4-6 millions, 7-9 thousands, 10-12 units, 13 the comma, 14-15
    // the cents.
    // The amount is taken to the cent as it was typed (CentavosMeioAcima reads its millionths),
    // so a half cent that the binary double holds a hair below (49,995 as 49,99499...) still goes up.
    QString t = TextoFixo(CentavosMeioAcima(std::fabs(valor)), 2, 18).remove(u'.');
    t = t.size() < 15 ? t.rightJustified(15, u'0') : t.right(15);
    const QString bilhoes = t.mid(0, 3), milhoes = t.mid(3, 3), milhares = t.mid(6, 3),
                  unidades = t.mid(9, 3);
    const bool temCentavos = t.mid(13, 2) != "00";

    QString r = CentenaPorExtenso(bilhoes);
    if (bilhoes == "001")
        r += " BILHAO";
    else if (!r.isEmpty())
        r += " BILHOES";

    const QString palavrasMilhoes = CentenaPorExtenso(milhoes);
    if (!palavrasMilhoes.isEmpty())
        Juntar(r, ", ", palavrasMilhoes + (milhoes == "001" ? " MILHAO" : " MILHOES"));
    const QString palavrasMil = CentenaPorExtenso(milhares);
    if (!palavrasMil.isEmpty())
        Juntar(r, ", ", palavrasMil + " MIL");
    const QString palavrasUnidades = CentenaPorExtenso(unidades);
    if (!palavrasUnidades.isEmpty())
        Juntar(r, temCentavos ? ", " : " E ", palavrasUnidades);

    const QString inteiro = t.left(12);
    const bool inteiroZero = inteiro == QString(12, u'0');
    if (t.mid(6, 6) == "000000")
        r += " DE " + NomeMoedaPlural;
    else if (inteiro == "000000000001")
        r += " " + NomeMoeda;
    else
        r += " " + NomeMoedaPlural;
    if (inteiroZero)
        r.clear();

    const QString centavos = CentenaPorExtenso("0" + t.mid(13, 2));
    if (!centavos.isEmpty())
        Juntar(r, " E ", centavos + (centavos == "UM" ? " CENTAVO" : " CENTAVOS"));
    return r;
}
