#include "core/text/mascara_edicao.h"

namespace {

// The characters of a pattern that take a typed character.
bool LugarDigitado(QChar c)
{
    return QStringLiteral("09#LlAaCc").contains(c);
}

QChar BrancoDaMascara(const QString& mascara)
{
    const QString branco = mascara.count(u';') >= 2 ? mascara.section(u';', 2, 2).left(1) : QString();
    return branco.isEmpty() ? QChar(u'_') : branco.at(0);
}

} // namespace

QString MascaraDoEditor(const QString& mascara)
{
    if (mascara.isEmpty())
        return {};
    const QString modelo = mascara.section(u';', 0, 0);
    // The line edit's own letters that are literals in the mask.
    static const QString letrasDoEditor = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\");
    QString qt;
    // The mask's letters and the line edit's letters for them.
    static const QString daMascara = QStringLiteral("90#AaLlCc><");
    static const QString doEditor = QStringLiteral("09#NnAaXx><");
    for (qsizetype i = 0; i < modelo.size(); ++i) {
        const QChar c = modelo.at(i);
        if (const qsizetype k = daMascara.indexOf(c); k >= 0)
            qt += doEditor.at(k);
        else if (c == u'\\' && i + 1 < modelo.size())
            qt += QString(u'\\') + modelo.at(++i);
        else if (c != u'!' && c != u'\\')
            qt += letrasDoEditor.contains(c) ? QString(u'\\') + c : QString(c);
    }
    return qt + u';' + BrancoDaMascara(mascara);
}

QString TextoDaMascara(const QString& mascara, const QString& exibido)
{
    const QString modelo = mascara.section(u';', 0, 0);
    const bool literais = mascara.count(u';') < 1 || mascara.section(u';', 1, 1) != QLatin1String("0");
    const QChar branco = BrancoDaMascara(mascara);
    QString texto;
    bool digitado = false;
    qsizetype lugar = 0;
    for (qsizetype i = 0; i < modelo.size() && lugar < exibido.size(); ++i) {
        const QChar c = modelo.at(i);
        if (c == u'>' || c == u'<' || c == u'!')
            continue;
        const bool literal = c == u'\\' || !LugarDigitado(c);
        if (c == u'\\')
            ++i;
        const QChar visto = exibido.at(lugar++);
        if (literal) {
            if (literais)
                texto += visto;
            continue;
        }
        if (visto == branco) {
            texto += u' ';
        } else {
            texto += visto;
            digitado = true;
        }
    }
    if (!digitado)
        return {};
    while (texto.endsWith(u' '))
        texto.chop(1);
    return texto;
}
