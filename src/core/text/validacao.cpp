// Tax-number check digits, text clean-up and the checks of typed texts.
#include "core/text/validacao.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/ui/silent_abort.h"

#include <QDate>
#include <cmath>
#include <functional>

namespace {

int DigitoVerificador(int soma)
{
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Walks the text except its last two characters, skipping the separators; every other
// character is the next digit (0 when it is not one). Where letters are taken (the CNPJ's
// first twelve places since the Receita issues them with letters), a letter counts as its
// upper-case ASCII code minus 48, so "A" is 17. The weights of the a-th digit come from the
// rule; the second sum also takes twice the first check digit.
bool ConferirDigitos(const QString& texto, bool letras, const std::function<int(int)>& peso1,
                     const std::function<int(int)>& peso2)
{
    int soma1 = 0, soma2 = 0, a = 0;
    for (qsizetype i = 0; i < texto.size() - 2; ++i) {
        const QChar c = texto[i];
        if (c == u'/' || c == u'-' || c == u'.')
            continue;
        ++a;
        const char16_t u = c.unicode();
        int d = 0;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (letras && u >= u'A' && u <= u'Z')
            d = u - u'0';
        else if (letras && u >= u'a' && u <= u'z')
            d = u - u'a' + u'A' - u'0';
        soma1 += peso1(a) * d;
        soma2 += peso2(a) * d;
    }
    const int dv1 = DigitoVerificador(soma1);
    soma2 += 2 * dv1;
    const int dv2 = DigitoVerificador(soma2);
    return TextoDireita(texto, 2) == QString::number(dv1) + QString::number(dv2);
}

void RecusarValidacao(const QString& texto, const ControlRef& controle)
{
    OpcoesMensagem o;
    o.cor = Vermelho;
    o.foco = controle;
    MostrarMensagem(texto, "Atenção", "OK", o);
    Abort();
}

} // namespace

bool ValidarCpf(const QString& texto)
{
    return ConferirDigitos(
        texto, false, [](int a) { return 11 - a; }, [](int a) { return 12 - a; });
}

bool ValidarCnpj(const QString& texto)
{
    return ConferirDigitos(
        texto, true, [](int i) { return i <= 4 ? 6 - i : 14 - i; },
        [](int i) { return i <= 5 ? 7 - i : 15 - i; });
}

QString TextoDireita(const QString& texto, qsizetype n)
{
    return n <= 0 ? QString() : texto.right(n);
}

QString TirarAcentos(const QString& texto)
{
    return RemoverAcentos(texto);
}

QString NormalizarTexto(const QString& texto, qsizetype largura, bool alinharEsquerda, QChar preenchimento)
{
    const auto simples = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    if (!simples(preenchimento))
        preenchimento = u' ';
    static const QString permitidos = QStringLiteral("`\"~'!@#$%^&*()_-+=|/\\{}[]:;,.<>");
    QString limpo;
    for (QChar c : TirarEspacos(texto.toUpper())) {
        const char16_t u = c.unicode();
        if (c == u' ' || simples(c) || permitidos.contains(c))
            limpo += c;
        else if (u >= 0xC0 && u <= 0xC4)
            limpo += u'A';
        else if (u == 0xC7)
            limpo += u'C';
        else if (u >= 0xC8 && u <= 0xCB)
            limpo += u'E';
        else if (u >= 0xCC && u <= 0xCF)
            limpo += u'I';
        else if (u == 0xD1)
            limpo += u'N';
        else if (u >= 0xD2 && u <= 0xD6)
            limpo += u'O';
        else if (u >= 0xD9 && u <= 0xDC)
            limpo += u'U';
        else
            limpo += u' ';
    }
    largura = std::max<qsizetype>(largura, 0);
    const QString cheio = QString(largura, preenchimento);
    const QString r =
        alinharEsquerda ? (limpo.left(largura) + cheio).left(largura) : (cheio + limpo).right(largura);
    return r.toUpper();
}

QString TirarSimbolos(const QString& texto)
{
    static const QString simbolos = QStringLiteral("'ª°º¼½¾µ´Ñ~^|¨");
    QString r;
    for (const QChar c : texto)
        if (!simbolos.contains(c))
            r += c;
    return TirarEspacos(r);
}

QString TrocarApostrofo(const QString& texto)
{
    QString r = texto;
    return r.replace(u'\'', u'"');
}

bool CaracterProibido(const QString& texto, const QString& proibidos)
{
    QChar achado;
    bool tem = false;
    for (const QChar c : texto)
        if (proibidos.contains(c)) {
            achado = c;
            tem = true;
        }
    if (tem) {
        OpcoesMensagem o;
        o.cor = Amarelo;
        MostrarMensagem(NomeUsuario + " não é permitido usar [ " + achado + " ] por favor verifique !!!",
                        "Atenção", "OK", o);
    }
    return tem;
}

bool TemCaracteresEspeciais(const QString& texto)
{
    static const QString especiais = QStringLiteral("'\"/\\`");
    for (const QChar c : texto)
        if (especiais.contains(c)) {
            OpcoesMensagem o;
            o.cor = Vermelho;
            MostrarMensagem(NomeUsuario +
                                " não são permitidos Caracteres Especiais (\"\\/`) , Por Favor Verifique !!!",
                            "Atenção", "OK", o);
            return true;
        }
    return false;
}

void ValidarValorEdit(const QString& texto, const QString& legenda, const ControlRef& controle)
{
    double valor = 0;
    if (!LerValor(texto, valor))
        RecusarValidacao(
            NomeUsuario + " " + legenda +
                " está Incorreto, o Valor Padrão deve ser do tipo [312875,34] sem pontos e virgula "
                "apenas nos centavos, por favor Verifique.",
            controle);
}

void ValidarInteiroEdit(const QString& texto, const QString& legenda, const ControlRef& edit)
{
    qint64 valor = 0;
    if (!LerInteiro(texto, valor))
        RecusarValidacao(NomeUsuario + " " + legenda +
                             " está Incorreto, o Valor deve ser maior que zero, Verifique.",
                         edit);
}

double ValorAbsoluto(double valor)
{
    return std::fabs(valor);
}

QString DataParaTexto2(TDateTime data)
{
    return DataParaTexto(data);
}

TDateTime UltimoDiaMes(TDateTime data)
{
    const QDate d = DecodificarData(data);
    if (!d.isValid())
        return data;
    return CodificarData(QDate(d.year(), d.month(), d.daysInMonth()));
}
