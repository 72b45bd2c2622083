// The state tax id (Inscrição Estadual) of each UF: one table-driven check for every layout.
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"

#include <array>

namespace {

// Weight rows: the weight of each character of the IE right-aligned in 14 places.
constexpr int kPesos[14][14] = {
    {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 0},   {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 0, 0},
    {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 0, 2},   {0, 0, 0, 0, 0, 0, 0, 0, 6, 5, 4, 3, 2, 0},
    {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0},   {0, 0, 0, 9, 8, 0, 0, 7, 6, 5, 4, 3, 2, 0},
    {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2, 0},   {8, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 0},
    {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 0, 0},   {0, 1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2, 0, 0},
    {0, 3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0}, {0, 0, 1, 3, 4, 5, 6, 7, 8, 10, 0, 0, 0, 0},
    {0, 0, 3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0},  {7, 6, 5, 4, 3, 8, 7, 6, 5, 4, 3, 2, 0, 0}};

struct Digito
{
    QString tipo; // letters A, B, C, D, E
    int modulo = 11;
    int linha = 0; // weight row, 1-based; 0 when there is no such digit
};

struct Regra
{
    int tamanho = 0;
    QStringList mascara; // "0-9", a digit, "7,8", "1-9", "P", "DVX", "DVY"
    Digito x;
    Digito y;
    int valor10 = 0;
    int valor11 = 0;
};

// A mask written compactly: d any digit, X and Y the check digits, [..] a list or range.
QStringList mascara(const char* compacta)
{
    QStringList out;
    for (const QString& t : QString::fromLatin1(compacta).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (t == QStringLiteral("d"))
            out << QStringLiteral("0-9");
        else if (t == QStringLiteral("X"))
            out << QStringLiteral("DVX");
        else if (t == QStringLiteral("Y"))
            out << QStringLiteral("DVY");
        else if (t.startsWith(QLatin1Char('[')))
            out << t.mid(1, t.size() - 2);
        else
            out << t;
    }
    return out;
}

Regra regra(int tamanho, const char* m, Digito x, Digito y = {}, int v10 = 0, int v11 = 0)
{
    return Regra{tamanho, mascara(m), std::move(x), std::move(y), v10, v11};
}

Regra regraDaUF(const QString& uf, const QString& d)
{
    const auto n = d.size();
    const Digito e1{QStringLiteral("E"), 11, 1};
    if (uf == QStringLiteral("AC"))
        return n == 9 ? regra(9, "0 1 d d d d d d X", e1)
                      : regra(13, "0 1 d d d d d d d d d X Y", {QStringLiteral("E"), 11, 2}, e1);
    if (uf == QStringLiteral("AL"))
        return regra(9, "2 4 d d d d d d X", {QStringLiteral("BD"), 11, 1});
    if (uf == QStringLiteral("AP")) {
        Regra r = regra(9, "0 3 d d d d d d X", {QStringLiteral("CE"), 11, 1});
        if (d >= QStringLiteral("030170010") && d <= QStringLiteral("030190229"))
            r.valor11 = 1;
        else if (d >= QStringLiteral("030190230"))
            r.x.tipo = QStringLiteral("E");
        return r;
    }
    if (uf == QStringLiteral("AM") || uf == QStringLiteral("ES") || uf == QStringLiteral("SC") ||
        uf == QStringLiteral("SE"))
        return regra(9, "d d d d d d d d X", e1);
    if (uf == QStringLiteral("BA")) {
        const int modulo = QStringLiteral("0123458").contains(d.mid(1, 1)) && n > 1 ? 10 : 11;
        return regra(9, "d d d d d d d Y X", {QStringLiteral("E"), modulo, 2},
                     {QStringLiteral("E"), modulo, 3});
    }
    if (uf == QStringLiteral("CE"))
        return regra(9, "0 d d d d d d d X", e1);
    if (uf == QStringLiteral("DF"))
        return regra(13, "0 [7,8] d d d d d d d d d X Y", {QStringLiteral("E"), 11, 2}, e1);
    if (uf == QStringLiteral("GO")) {
        const int v10 = d >= QStringLiteral("101031050") && d <= QStringLiteral("101199979") ? 1 : 0;
        return regra(9, "[1,2] d d d d d d d X", e1, {}, v10);
    }
    if (uf == QStringLiteral("MA"))
        return regra(9, "1 2 d d d d d d X", e1);
    if (uf == QStringLiteral("MT"))
        return regra(11, "d d d d d d d d d d X", e1);
    if (uf == QStringLiteral("MS"))
        return regra(9, "2 8 d d d d d d X", e1);
    if (uf == QStringLiteral("MG"))
        return regra(13, "d d d d d d d d d d d X Y", {QStringLiteral("AE"), 10, 10},
                     {QStringLiteral("E"), 11, 11});
    if (uf == QStringLiteral("PA"))
        return regra(9, "[1,7] [5,6,7,8,9] d d d d d d X", e1);
    if (uf == QStringLiteral("PB"))
        return regra(9, "1 6 d d d d d d X", e1);
    if (uf == QStringLiteral("PR"))
        return regra(10, "d d d d d d d d X Y", {QStringLiteral("E"), 11, 9}, {QStringLiteral("E"), 11, 8});
    if (uf == QStringLiteral("PE"))
        return n == 14 ? regra(14, "1 8 [1-9] d d d d d d d d d d X", {QStringLiteral("E"), 11, 7}, {}, 0, 1)
                       : regra(9, "d d d d d d d X Y", {QStringLiteral("E"), 11, 14},
                               {QStringLiteral("E"), 11, 7});
    if (uf == QStringLiteral("PI"))
        return regra(9, "1 9 d d d d d d X", e1);
    if (uf == QStringLiteral("RJ"))
        return regra(8, "[1,7,8,9] d d d d d d X", {QStringLiteral("E"), 11, 8});
    if (uf == QStringLiteral("RN"))
        return n == 9 ? regra(9, "2 0 d d d d d d X", {QStringLiteral("BD"), 11, 1})
                      : regra(10, "2 0 d d d d d d d X", {QStringLiteral("BD"), 11, 11});
    if (uf == QStringLiteral("RS"))
        return regra(10, "d d d d d d d d d X", e1);
    if (uf == QStringLiteral("RO"))
        return n == 9 ? regra(9, "[1-9] d d d d d d d X", {QStringLiteral("E"), 11, 4}, {}, 0, 1)
                      : regra(14, "d d d d d d d d d d d d d X", e1, {}, 0, 1);
    if (uf == QStringLiteral("RR"))
        return regra(9, "2 4 d d d d d d X", {QStringLiteral("D"), 9, 5});
    if (uf == QStringLiteral("SP"))
        return d.startsWith(QLatin1Char('P'))
                   ? regra(13, "P d d d d d d d d X d d d", {QStringLiteral("D"), 11, 12})
                   : regra(12, "d d d d d d d d X d d Y", {QStringLiteral("D"), 11, 12},
                           {QStringLiteral("D"), 11, 13});
    if (uf == QStringLiteral("TO"))
        return n == 11 ? regra(11, "2 9 [0,9] [1,2,3,9] d d d d d d X", {QStringLiteral("E"), 11, 6})
                       : regra(9, "d d d d d d d d X", e1);
    return {}; // EX and anything else: no rule
}

bool confereMascara(const QString& entrada, QChar c)
{
    if (entrada == QStringLiteral("DVX") || entrada == QStringLiteral("DVY"))
        return c.isDigit();
    if (entrada == QStringLiteral("P"))
        return c == QLatin1Char('P');
    if (entrada.size() == 3 && entrada.at(1) == QLatin1Char('-'))
        return c >= entrada.at(0) && c <= entrada.at(2);
    return entrada.split(QLatin1Char(',')).contains(QString(c));
}

int calcular(const Regra& r, const Digito& dv, const QString& d)
{
    const int inicio = 14 - int(d.size());
    int soma = 0;
    for (int i = 0; i < d.size(); ++i) {
        if (!d.at(i).isDigit() || inicio + i < 0)
            continue;
        const int produto = (d.at(i).unicode() - '0') * kPesos[dv.linha - 1][inicio + i];
        soma += produto;
        if (dv.tipo.contains(QLatin1Char('A')))
            soma += produto / 10;
    }
    if (dv.tipo.contains(QLatin1Char('B')))
        soma *= 10;
    if (dv.tipo.contains(QLatin1Char('C')))
        soma += 5 + 4 * r.valor11;
    const int resto = soma % dv.modulo;
    int digito = dv.tipo.contains(QLatin1Char('E')) ? dv.modulo - resto : resto;
    if (digito == 10)
        digito = r.valor10;
    else if (digito == 11)
        digito = r.valor11;
    return digito;
}

} // namespace

QString ValidarIEPorUF(const QString& ie, const QString& uf, bool ajustarTamanho, bool exibeDigito,
                       QString& digitoObtido)
{
    QString d = ie;
    if (d.toUpper() == QStringLiteral("ISENTO"))
        return {};
    if (uf.isEmpty())
        return QStringLiteral("Informe a UF no campo Complemento");
    const QString ufMsg = ValidarDocumento(docUF, uf);
    if (!ufMsg.isEmpty())
        return ufMsg;
    if (d.size() < 2 || !ApenasDigitos(d.mid(1)) || !(d.at(0).isDigit() || d.at(0) == QLatin1Char('P')))
        return QStringLiteral("Caracteres inválidos na Inscrição Estadual");

    if (uf == QStringLiteral("BA") && d.size() < 9)
        d = ZerosEsquerda(d, 9);
    if (uf == QStringLiteral("MT") && d.size() == 9)
        d = ZerosEsquerda(d, 11);
    Regra r = regraDaUF(uf, d);
    if (ajustarTamanho && r.tamanho > 0) {
        d = ZerosEsquerda(d, r.tamanho);
        r = regraDaUF(uf, d);
    }
    const auto prefixo = [&](const QString& m) {
        return QStringLiteral("Insc.Estadual inválida para ") + uf + ' ' + m;
    };
    if (r.tamanho < 1 || d.size() != r.tamanho)
        return prefixo(
            QStringLiteral("Tamanho inválido: Esperado %1 caracteres, mas foram digitados somente %2 "
                           "caracteres.")
                .arg(r.tamanho)
                .arg(d.size()));
    int esperadoX = -1;
    int esperadoY = -1;
    for (int i = 0; i < r.tamanho; ++i) {
        const QString& m = r.mascara.at(i);
        if (!confereMascara(m, d.at(i)))
            return prefixo(QStringLiteral("Dígito %1 deveria ser %2 ").arg(i + 1).arg(m));
        if (m == QStringLiteral("DVX"))
            esperadoX = d.at(i).unicode() - '0';
        else if (m == QStringLiteral("DVY"))
            esperadoY = d.at(i).unicode() - '0';
    }
    if (uf == QStringLiteral("GO")) {
        const int p = d.left(2).toInt();
        if (!(p == 10 || p == 11 || (p >= 20 && p <= 29)))
            return prefixo(QStringLiteral("Prefixo IE Inválido 10 ou 11 / 20 a 29"));
    }
    for (const auto& [dv, esperado] : {std::pair{r.x, esperadoX}, std::pair{r.y, esperadoY}}) {
        if (dv.linha == 0)
            continue;
        const int calculado = calcular(r, dv, d);
        digitoObtido = QString::number(calculado);
        if (calculado != esperado) {
            QString m = QStringLiteral("Dígito verificador inválido.");
            if (exibeDigito)
                m += QStringLiteral(".. Calculado: ") + digitoObtido;
            return prefixo(m);
        }
    }
    return {};
}

QString MascaraIE(const QString& ie, const QString& uf)
{
    const auto n = ie.size();
    auto em = [&](std::initializer_list<const char*> ufs) {
        for (const char* u : ufs)
            if (uf == QLatin1StringView(u))
                return true;
        return false;
    };
    if (em({"AC"}))
        return QStringLiteral("**.***.***/***-**");
    if (em({"AL", "AP", "ES", "MA", "PI"}))
        return QStringLiteral("*********");
    if (em({"AM", "GO", "MS", "SE"}))
        return QStringLiteral("**.***.***-*");
    if (em({"BA"}))
        return QStringLiteral("*******-**");
    if (em({"CE", "PB", "RR"}))
        return QStringLiteral("********-*");
    if (em({"DF"}))
        return QStringLiteral("***********-**");
    if (em({"MT"}))
        return QStringLiteral("**********-*");
    if (em({"MG"}))
        return QStringLiteral("***.***.***/****");
    if (em({"PA"}))
        return QStringLiteral("**-******-*");
    if (em({"PR"}))
        return QStringLiteral("***.*****-**");
    if (em({"PE"}))
        return n > 9 ? QStringLiteral("**.*.***.*******-*") : QStringLiteral("*******-**");
    if (em({"RJ"}))
        return QStringLiteral("**.***.**-*");
    if (em({"RN"}))
        return n > 9 ? QStringLiteral("**.*.***.***-*") : QStringLiteral("**.***.***-*");
    if (em({"RS"}))
        return QStringLiteral("***/*******");
    if (em({"RO"}))
        return n > 13 ? QStringLiteral("*************-*") : QStringLiteral("***.*****-*");
    if (em({"SC"}))
        return QStringLiteral("***.***.***");
    if (em({"SP"}))
        return ie.startsWith(QLatin1Char('P')) && n >= 2 ? QStringLiteral("*-********.*/***")
                                                         : QStringLiteral("***.***.***.***");
    if (em({"TO"}))
        return n == 11 ? QStringLiteral("**.**.******-*") : QStringLiteral("**.***.***-*");
    return QString(n, QLatin1Char('*'));
}
