// The text reader's field search over CF-e texts, against the plain reading it stands for: the
// group upper-cased character by character and searched with indexOf, one search per mark. Every
// tag of the samples (as written, in lower case, and some absent), with and without a stop tag,
// in every group the reader cuts out, and in damaged copies of the samples.

#include "fiscal/dfe/leitor.h"
#include "support/arquivos_sat.h"
#include "support/entradas_mutadas.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// QChar::toUpper maps one character to one character, so the result has the same length as the
// input and an index found in it is valid in the original text. QString::toUpper may lengthen a
// text ("ß" becomes "SS") and would shift every later index.
QString maiusculasUmaAUma(QStringView s)
{
    QString u(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        u[i] = s[i].toUpper();
    return u;
}

// Blank ends are dropped first. An ASCII name is raised character by character like the group. A
// name with other letters gets the full QString::toUpper, so "ıd" becomes "ID". An empty name
// stays empty, which the caller takes as "no stop tag".
QString nomeEmMaiusculas(const QString& nome)
{
    const QString t = nome.trimmed();
    const bool ascii = std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? maiusculasUmaAUma(t) : t.toUpper();
}

// Marks are searched in the upper-cased copy, but the value is cut from `grupo` itself and so
// keeps its case. In "<prod><vItem>2.00</vItem></prod>" the mark "<VITEM>" is at 6 and is 7 long,
// so the value starts at 13. The closing mark is at 17, and mid(13, 4) gives "2.00".
QString conteudoEsperado(const QString& grupo, const QString& tag, const QString& parada)
{
    const QString G = maiusculasUmaAUma(grupo);
    const QString T = nomeEmMaiusculas(tag);
    const QString P = nomeEmMaiusculas(parada);
    const QString abre = QStringLiteral("<") + T + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + T + QLatin1Char('>');
    // The bare opening wins wherever it stands. One with attributes is tried only when no bare one
    // exists in the whole group.
    qsizetype inicio = G.indexOf(abre);
    const bool comAtributos = inicio < 0;
    if (comAtributos)
        inicio = G.indexOf(QStringLiteral("<") + T + QLatin1Char(' '));
    qsizetype limite;
    // With a stop tag, the field must open no later than the stop does. A stop that is absent sets
    // the limit to the start itself and so restricts nothing. Without a stop, the limit is the
    // first closing mark of the group, so a stray "</X>" ahead of "<X>" yields an empty value.
    if (!P.isEmpty()) {
        limite = G.indexOf(QStringLiteral("<") + P + QLatin1Char('>'));
        if (limite < 0)
            limite = inicio;
    } else {
        limite = G.indexOf(fecha);
    }
    if (inicio < 0 || limite < inicio)
        return {};
    qsizetype de = inicio + abre.size();
    // The length of the opening is unknown when it has attributes, so the value is taken from
    // after the last '>' before the closing mark: "<CST x='1'>40</CST>" gives "40". If the field
    // holds child tags, only the text after the last of them is left. No closing mark makes `de`
    // -1 and the result empty.
    if (comAtributos) {
        const qsizetype f = G.indexOf(fecha, inicio);
        de = f < 0 ? -1 : grupo.lastIndexOf(QLatin1Char('>'), f - 1) + 1;
    }
    const qsizetype ate = de < 0 ? -1 : G.indexOf(fecha, de);
    return ate < 0 ? QString() : grupo.mid(de, ate - de).trimmed();
}

// A group cut as the plain reading cuts it: the closing tag ("</fim>", or one going on after a
// prefix) from where the item asked for starts, the opening ("<tag>", "<tag " or "<tag:") before
// it, each found by indexOf.
QString grupoEsperado(const QString& fonte, const QString& tagInicio, const QString& tagFim, int item)
{
    const QString tag = tagInicio.trimmed();
    // A blank closing name means the group closes with its own opening name. Names are compared
    // with their case here, unlike in the field search.
    const QString fim = tagFim.trimmed().isEmpty() ? tag : tagFim.trimmed();
    const QString fechamento = QStringLiteral("</") + fim + QLatin1Char('>');
    qsizetype de = 0;
    // Item n starts after n-1 exact closing marks. When they run out, `de` is set to the end, the
    // remaining text is empty and no group is found.
    for (int i = 1; i < item && de < fonte.size(); ++i) {
        const qsizetype p = fonte.indexOf(fechamento, de);
        de = p < 0 ? fonte.size() : p + fechamento.size();
    }
    QString texto = fonte.mid(de);
    // The "</fim:" form counts only when no exact "</fim>" follows from `a`, even if it stands
    // earlier.
    const auto fimDoGrupo = [&](qsizetype a) {
        const qsizetype p = texto.indexOf(fechamento, a);
        return p >= 0 ? p : texto.indexOf(QStringLiteral("</") + fim + QLatin1Char(':'), a);
    };
    qsizetype p = fimDoGrupo(0);
    // The text is cut after the first closing mark before the opening is searched, so a group that
    // opens only after that mark is not found.
    if (p >= 0) {
        const qsizetype gt = texto.indexOf(QLatin1Char('>'), p);
        texto.truncate(gt >= 0 ? gt + 1 : p + fechamento.size());
    }
    qsizetype inicio = -1;
    // The order of the three shapes decides, not their position: in "<emit:a/><emit
    // x=\"1\"/><emit>" the group starts at the last one.
    for (const QChar c : {QLatin1Char('>'), QLatin1Char(' '), QLatin1Char(':')})
        if (inicio < 0)
            inicio = texto.indexOf(QStringLiteral("<") + tag + c);
    if (inicio < 0)
        return {};
    // This happens when the opening sits inside a broken closing mark, as in "</det:<det>". The
    // closing is then sought again from the opening, and if there is none the group runs to the
    // end of the text.
    if (p >= 0 && inicio > p)
        p = fimDoGrupo(inicio);
    QString r;
    if (p >= 0) {
        const qsizetype gt = texto.indexOf(QLatin1Char('>'), p);
        r = texto.mid(inicio, (gt < 0 ? texto.size() : gt + 1) - inicio);
    } else {
        r = texto.mid(inicio);
    }
    // Only trailing spaces go; line breaks and tabs at the end stay.
    while (r.endsWith(QLatin1Char(' ')))
        r.chop(1);
    return r;
}

// Each tag name of the text once, in the order met.
QStringList nomesDasTags(const QString& texto)
{
    // Closing marks count too, so a name whose opening was damaged is still tried. A prefix stays
    // in the name because ':' does not end it.
    static const QRegularExpression tag(QStringLiteral("</?([^<>/ \"'=]+)"));
    QStringList nomes;
    QSet<QString> vistos;
    for (auto it = tag.globalMatch(texto); it.hasNext();) {
        const QString n = it.next().captured(1);
        if (!vistos.contains(n)) {
            vistos.insert(n);
            nomes << n;
        }
    }
    return nomes;
}

// Compares every field of every group of `texto`; the number of comparisons made.
int compararCampos(const QString& texto, int maxGrupos)
{
    QStringList nomes = nomesDasTags(texto);
    QStringList procurados = nomes;
    // Lower-case names must be found by the field search and are matched exactly by the group cut.
    // The "X" suffix gives names that are near misses of real ones.
    for (const QString& n : nomes)
        procurados << n.toLower() << n + QLatin1Char('X');
    // These probe blanks around a name, a bare prefix of many names, a name that is absent, a
    // non-ASCII letter that upper-cases to ASCII, and the empty name.
    procurados << QStringLiteral(" vItem ") << QStringLiteral("v") << QStringLiteral("ausente")
               << QStringLiteral("ıd") << QString();
    const QStringList paradas = {QString(), QStringLiteral("vDesc"), QStringLiteral("prod"),
                                 QStringLiteral("imposto")};
    QStringList grupos = {texto};
    TLeitor l;
    l.Arquivo = texto;
    for (const QString& n : nomes) {
        // The whole text is the first group and counts towards the limit.
        if (grupos.size() >= maxGrupos)
            break;
        const QString g = l.rExtrai(1, n);
        if (!g.isEmpty() && g != texto)
            grupos << g;
    }
    int feitas = 0;
    for (const QString& g : grupos) {
        TLeitor corte;
        corte.Arquivo = g;
        for (const QString& tag : procurados)
            for (int item = 1; item <= 3; ++item) {
                const QString lido = corte.rExtrai(1, tag, {}, item);
                const QString esperado = grupoEsperado(g, tag, {}, item);
                if (lido != esperado) {
                    ADD_FAILURE() << "group '" << tag.toStdString() << "' item " << item << " cut '"
                                  << lido.left(200).toStdString() << "' expected '"
                                  << esperado.left(200).toStdString()
                                  << "' from: " << g.left(200).toStdString();
                    // Stopping at the first difference keeps one fault from flooding the log; the
                    // count returned is then short.
                    return feitas;
                }
                ++feitas;
            }
        for (int item = 1; item <= 3; ++item) {
            // The opening name carries an attribute here, so the closing name has to be given
            // apart. These comparisons are not added to the count.
            const QString tag = QStringLiteral("det nItem=\"%1\"").arg(item);
            EXPECT_EQ(corte.rExtrai(1, tag, QStringLiteral("det")),
                      grupoEsperado(g, tag, QStringLiteral("det"), 1));
        }
        l.Grupo = g;
        for (const QString& tag : procurados)
            for (const QString& parada : paradas) {
                const QString lido = l.ConteudoCampo(tag, parada);
                const QString esperado = conteudoEsperado(g, tag, parada);
                if (lido != esperado) {
                    ADD_FAILURE() << "tag '" << tag.toStdString() << "' stop '" << parada.toStdString()
                                  << "' read '" << lido.toStdString() << "' expected '"
                                  << esperado.toStdString() << "' in group: " << g.left(200).toStdString();
                    return feitas;
                }
                ++feitas;
            }
    }
    return feitas;
}

TEST(LeitorCamposCFe, CadaCampoLidoComoNaLeituraSimples)
{
    for (const char* amostra : {"cfe_autorizado.xml", "cfe_completo.xml", "venda_dados_entrada.xml"}) {
        SCOPED_TRACE(amostra);
        const QString texto = LerGoldenSat(amostra);
        ASSERT_FALSE(texto.isEmpty());
        // The lower bound keeps the test from passing when few or no fields were compared.
        EXPECT_GT(compararCampos(texto, 1000), 1000);
        // The same document with its tags in other cases, accented text around them, letters
        // that upper-case to ASCII ("ı", "ſ"), and groups whose marks come in more than one shape.
        QString mexido = texto;
        // "<cst x='ç'>" leads to the attribute branch, "<ıE>" upper-cases to "<IE>", and
        // "</total:x>" stands before the exact closing, which must still be preferred.
        mexido.replace(QStringLiteral("<vProd>"), QStringLiteral("<VPROD>"))
            .replace(QStringLiteral("</xProd>"), QStringLiteral("</XPROD>"))
            .replace(QStringLiteral("<CST>"), QStringLiteral("<cst x='ç'>"))
            .replace(QStringLiteral("<cProd>"), QStringLiteral("<cProd>ção "))
            .replace(QStringLiteral("<emit>"), QStringLiteral("<emit:a/><emit x=\"1\"/><emit>"))
            .replace(QStringLiteral("</total>"), QStringLiteral("</total:x></total>"))
            .replace(QStringLiteral("<IE>"), QStringLiteral("<ıE>"))
            .replace(QStringLiteral("</signAC>"), QStringLiteral("</ſignAC>"));
        EXPECT_GT(compararCampos(mexido, 1000), 1000);
    }
}

TEST(LeitorCamposCFe, CadaCampoDeTextosDanificadosLidoComoNaLeituraSimples)
{
    // The seed is raised before use, so the two samples get 78 and 79.
    unsigned semente = 77;
    for (const char* amostra : {"cfe_autorizado.xml", "cfe_completo.xml"}) {
        SCOPED_TRACE(amostra);
        const QByteArray base = LerGoldenSat(amostra).toUtf8();
        ASSERT_FALSE(base.isEmpty());
        EntradasMutadas entradas(base, ++semente);
        for (int n = 0; n < 30; ++n) {
            SCOPED_TRACE(n);
            const QString texto = QString::fromUtf8(entradas.proxima());
            // The count is not checked because a damaged text may have few tags left. Six groups
            // per text keep the thirty rounds short.
            compararCampos(texto, 6);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
