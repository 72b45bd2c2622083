#include "fiscal/dfe/leitor.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"

#include <QFile>
#include <QRegularExpression>

TLeitor::TLeitor()
{
    for (int i = 0; i <= 10; ++i)
        Niveis << QString();
}

bool TLeitor::CarregarArquivo(const QString& nomeArquivo)
{
    QFile f(nomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZEDiException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nomeArquivo, f.errorString()));
    Arquivo = QString::fromUtf8(f.readAll());
    return true;
}

static qsizetype fimDoGrupo(QStringView texto, const QString& tagFim, qsizetype de, qsizetype& tamanho)
{
    const QString a = QStringLiteral("</") + tagFim + QLatin1Char('>');
    qsizetype p = texto.indexOf(a, de);
    if (p >= 0) {
        tamanho = a.size();
        return p;
    }
    const QString b = QStringLiteral("</") + tagFim + QLatin1Char(':');
    p = texto.indexOf(b, de);
    tamanho = b.size();
    return p;
}

QString TLeitor::rExtrai(int nivel, const QString& tagInicio, const QString& tagFim, int item)
{
    if (nivel < 1 || nivel > 10)
        throw EZEDiException(QStringLiteral("Índice de lista fora dos limites (%1)").arg(nivel));
    Niveis[0] = Arquivo;
    const QString tag = tagInicio.trimmed();
    const QString fim = tagFim.trimmed().isEmpty() ? tag : tagFim.trimmed();
    const QString fonte = Niveis[nivel - 1];
    Grupo.clear();
    // The items before the one asked for are passed over by position, not by copying the rest of
    // the text after each: a group read item by item (the 990 items of an event) would copy the
    // text hundreds of thousands of times.
    const QString fechamento = QStringLiteral("</") + fim + QLatin1Char('>');
    qsizetype de = 0;
    for (int i = 1; i < item && de < fonte.size(); ++i) {
        const qsizetype p = fonte.indexOf(fechamento, de);
        de = p < 0 ? fonte.size() : p + fechamento.size();
    }
    QStringView texto = QStringView(fonte).mid(de);
    qsizetype tam = 0;
    qsizetype p = fimDoGrupo(texto, fim, 0, tam);
    if (p >= 0) {
        // Through the ">" of the closing tag: one found by its prefix ("</soap:") goes on with its
        // name, which the group keeps.
        const qsizetype gt = texto.indexOf(QLatin1Char('>'), p);
        texto.truncate(gt >= 0 ? gt + 1 : p + tam);
    }
    qsizetype inicio = texto.indexOf(QString(QLatin1Char('<') + tag + QLatin1Char('>')));
    if (inicio < 0)
        inicio = texto.indexOf(QString(QLatin1Char('<') + tag + QLatin1Char(' ')));
    if (inicio < 0)
        inicio = texto.indexOf(QString(QLatin1Char('<') + tag + QLatin1Char(':')));
    if (inicio < 0)
        return {};
    p = fimDoGrupo(texto, fim, inicio, tam);
    QString resultado;
    if (p >= 0) {
        const qsizetype gt = texto.indexOf(QLatin1Char('>'), p);
        resultado = texto.mid(inicio, (gt < 0 ? texto.size() : gt + 1) - inicio).toString();
    } else {
        resultado = texto.mid(inicio).toString();
    }
    while (resultado.endsWith(QLatin1Char(' ')))
        resultado.chop(1);
    Niveis[nivel] = resultado;
    Grupo = resultado;
    return resultado;
}

static QVariant vazioDoTipo(TpcnTipoCampo tipo)
{
    switch (tipo) {
    case ctTexto:
    case ctDigitos:
        return QString();
    case ctInteiro:
    case ctInteiro64:
        return qint64(0);
    case ctHora:
    case ctHoraCompacta:
        return QTime(0, 0);
    case ctData:
    case ctDataCompacta:
    case ctDataBR:
    case ctDataCompactaBR:
    case ctDataHora:
    case ctDataHoraCompacta:
        return QDateTime(DataZero(), QTime(0, 0));
    default:
        return CasasDecimais(tipo) >= 0 ? QVariant(0.0) : QVariant(QString());
    }
}

static int numero(const QString& t, int de, int tamanho, bool obrigatorio = true)
{
    bool ok = false;
    const int n = t.mid(de, tamanho).toInt(&ok);
    if (!ok && obrigatorio)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t.mid(de, tamanho)));
    return ok ? n : 0;
}

static QDateTime dataHora(int a, int m, int d, int h = 0, int n = 0, int s = 0)
{
    const QDate dt(a, m, d);
    const QTime tm(h, n, s);
    if (!dt.isValid() || !tm.isValid())
        throw EConvertError(QStringLiteral("Data ou hora inválida"));
    return QDateTime(dt, tm);
}

QVariant TLeitor::rCampo(TpcnTipoCampo tipo, const QString& tag, const QString& tagParada)
{
    const QString G = MaiusculasMesmoTamanho(Grupo);
    const QString TAG = tag.trimmed().toUpper();
    const QString abre = QLatin1Char('<') + TAG + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + TAG + QLatin1Char('>');
    qsizetype inicio = G.indexOf(abre);
    const bool comAtributos = inicio < 0;
    if (comAtributos)
        inicio = G.indexOf(QLatin1Char('<') + TAG + QLatin1Char(' '));
    qsizetype limite;
    if (!tagParada.trimmed().isEmpty()) {
        limite = G.indexOf(QLatin1Char('<') + tagParada.trimmed().toUpper() + QLatin1Char('>'));
        if (limite < 0)
            limite = inicio;
    } else {
        limite = G.indexOf(fecha);
    }
    QString conteudo;
    if (inicio >= 0 && limite >= inicio) {
        qsizetype de;
        if (!comAtributos) {
            de = inicio + abre.size();
        } else {
            const qsizetype f = G.indexOf(fecha, inicio);
            de = f < 0 ? -1 : G.lastIndexOf(QLatin1Char('>'), f - 1) + 1;
        }
        const qsizetype ate = de < 0 ? -1 : G.indexOf(fecha, de);
        if (ate >= 0)
            conteudo = Grupo.mid(de, ate - de).trimmed();
    }

    switch (tipo) {
    case ctTexto:
        return DecodificarEntidades(conteudo);
    case ctDigitos:
        return conteudo;
    case ctLogico:
    case ctTextoLiteral:
    case ctTextoNumerico:
    case ctDec1:
    case ctDataUS:
        throw EZEDiException(QStringLiteral("Tag <%1> com conteúdo inválido. %2").arg(TAG, conteudo));
    default:
        break;
    }
    if (conteudo.isEmpty())
        return vazioDoTipo(tipo);
    const QString& c = conteudo;
    switch (tipo) {
    case ctInteiro:
    case ctInteiro64: {
        bool ok = false;
        const qint64 n = SomenteNumeros(c).toLongLong(&ok);
        return ok ? n : qint64(0);
    }
    case ctData:
        return dataHora(numero(c, 0, 4), numero(c, 5, 2), numero(c, 8, 2));
    case ctDataCompacta:
        return dataHora(numero(c, 0, 4), numero(c, 4, 2), numero(c, 6, 2));
    case ctDataBR:
        return dataHora(numero(c, 6, 4), numero(c, 3, 2), numero(c, 0, 2));
    case ctDataCompactaBR:
        return dataHora(numero(c, 4, 4), numero(c, 2, 2), numero(c, 0, 2));
    case ctDataHora:
        if (c.contains(QLatin1Char('/'))) {
            const int a = numero(c, 6, 4), m = numero(c, 3, 2), d = numero(c, 0, 2);
            if (c.size() > 10 && (c.at(10) == QLatin1Char('T') || c.at(10) == QLatin1Char(' ')))
                return dataHora(a, m, d, numero(c, 11, 2), numero(c, 14, 2), numero(c, 17, 2, false));
            return dataHora(a, m, d, numero(c, 10, 2), numero(c, 13, 2), numero(c, 16, 2, false));
        }
        return dataHora(numero(c, 0, 4), numero(c, 5, 2), numero(c, 8, 2), numero(c, 11, 2), numero(c, 14, 2),
                        numero(c, 17, 2, false));
    case ctDataHoraCompacta:
        return dataHora(numero(c, 0, 4), numero(c, 4, 2), numero(c, 6, 2), numero(c, 8, 2), numero(c, 10, 2),
                        numero(c, 12, 2));
    case ctHora:
        return dataHora(1899, 12, 30, numero(c, 0, 2), numero(c, 3, 2), numero(c, 6, 2)).time();
    case ctHoraCompacta:
        return dataHora(1899, 12, 30, numero(c, 0, 2), numero(c, 2, 2), numero(c, 4, 2)).time();
    default:
        break;
    }
    const int casas = CasasDecimais(tipo);
    if (FloatIsIntString) {
        const QString d = ZerosEsquerda(c, casas + 1);
        bool ok = false;
        const double v = (d.left(d.size() - casas) + QLatin1Char('.') + d.right(casas)).toDouble(&ok);
        return ok ? v : 0.0;
    }
    double v = 0;
    TextoParaDecimal(c, v);
    return v;
}

QString TLeitor::rCampoCNPJCPF(const QString& tagParada)
{
    QString r = rCampo(ctTexto, QStringLiteral("CNPJ"), tagParada).toString();
    if (r.isEmpty())
        r = rCampo(ctTexto, QStringLiteral("CPF"), tagParada).toString();
    return r;
}

// The references an attribute value may carry, read in one pass: the character a reference
// gives is never read again as the start of another ("&amp;lt;" is the text "&lt;").
static QString DecodificarAtributo(const QString& valor)
{
    static const QRegularExpression referencia(QStringLiteral("&(amp|lt|gt|quot|#39|#x([0-9A-Fa-f]+));"));
    QString saida;
    qsizetype de = 0;
    for (auto it = referencia.globalMatch(valor); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        saida += QStringView(valor).mid(de, m.capturedStart() - de);
        const QString nome = m.captured(1);
        if (!m.captured(2).isEmpty()) {
            bool ok = false;
            const uint c = m.captured(2).toUInt(&ok, 16);
            if (ok && c > 0 && c <= 0x10FFFF) {
                const char32_t u = c;
                saida += QString::fromUcs4(&u, 1);
            } else {
                saida += m.captured(0);
            }
        } else {
            saida += nome == QLatin1String("amp")    ? QStringLiteral("&")
                     : nome == QLatin1String("lt")   ? QStringLiteral("<")
                     : nome == QLatin1String("gt")   ? QStringLiteral(">")
                     : nome == QLatin1String("quot") ? QStringLiteral("\"")
                                                     : QStringLiteral("'");
        }
        de = m.capturedEnd();
    }
    return saida + valor.mid(de);
}

QString TLeitor::rAtributo(const QString& atributo, const QString& tag)
{
    if (atributo.trimmed().isEmpty())
        return {};
    QString procura = atributo;
    qsizetype p;
    if (atributo.endsWith(QLatin1Char('='))) {
        p = Grupo.indexOf(procura);
    } else {
        procura = atributo + QLatin1Char('=');
        p = Grupo.indexOf(procura);
        if (p < 0) {
            procura = atributo + QLatin1Char(' ');
            p = Grupo.indexOf(procura);
        }
    }
    if (!tag.isEmpty()) {
        const qsizetype t = Grupo.indexOf(tag);
        if (t >= 0 && p >= 0 && p < t)
            p = Grupo.indexOf(procura, t);
    }
    if (p < 0)
        return {};
    const QString resto = Grupo.mid(p + procura.size()).trimmed();
    const qsizetype dupla = resto.indexOf(QLatin1Char('"'));
    const qsizetype simples = resto.indexOf(QLatin1Char('\''));
    const QChar aspa =
        (simples >= 0 && (dupla < 0 || simples < dupla)) ? QLatin1Char('\'') : QLatin1Char('"');
    const qsizetype a = resto.indexOf(aspa);
    const qsizetype b = a < 0 ? -1 : resto.indexOf(aspa, a + 1);
    if (a < 0 || b < 0 || b == a + 1)
        return {};
    QString valor = resto.mid(a + 1, b - a - 1);
    while (valor.startsWith(QLatin1Char(' ')))
        valor.remove(0, 1);
    if (valor.startsWith(QStringLiteral("<![CDATA[")) && valor.endsWith(QStringLiteral("]]>"))) {
        valor = valor.mid(9, valor.size() - 12);
    } else {
        valor = DecodificarAtributo(valor);
    }
    return valor.trimmed();
}
