/*
 * Works out which columns of a dataset are shown, in what order and under which captions, and
 * turns a field's text into the text its display pattern asks for. ColunasVisiveis combines the
 * dataset's fields with the settings in the table description. TextoNoFormato is independent of it
 * and handles one value by field type, using FormatoDeData to turn date and time patterns into
 * Qt's.
 */
#include "tables/colunas_tabela.h"

#include "tables/descricao_tabela.h"

#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

#include <QDateTime>
#include <algorithm>

QStringList ColunasVisiveis(const Dataset& dados, const DescricaoTabela& descricao, QStringList* legendas)
{
    QStringList nomes;
    for (const QString& n : dados.fieldNames())
        nomes << n.toLower();
    // Positions are applied in the order the settings give them.
    for (const ColunaTabela& c : descricao.colunas) {
        // A name the dataset lacks is skipped, and a negative position leaves the column where it
        // is.
        if (c.posicao < 0 || !nomes.contains(c.nome))
            continue;
        // Taken out before it is put back, so positions count the remaining names; one past the
        // end is cut to the end. From a, b, c, placing c at 0 gives c, a, b.
        nomes.removeAll(c.nome);
        nomes.insert(std::min<qsizetype>(c.posicao, nomes.size()), c.nome);
    }
    QStringList visiveis;
    const QStringList memos = ColunasMemo(descricao);
    for (const QString& n : nomes) {
        bool oculta = descricao.ocultas.contains(n) || memos.contains(n, Qt::CaseInsensitive);
        QString legenda = n;
        bool listada = false;
        // There is no break: a later entry for the same column replaces the caption, while oculta,
        // once set, stays set.
        for (const ColunaTabela& c : descricao.colunas)
            if (c.nome == n) {
                listada = true;
                oculta = oculta || c.oculta;
                if (!c.legenda.isEmpty())
                    legenda = c.legenda;
            }
        const Field* f = const_cast<Dataset&>(dados).findField(n);
        if (oculta || (descricao.somenteColunasListadas && !listada) || (f && f->type() == FieldType::Blob))
            continue;
        visiveis << n;
        // Captions are appended, so they match the returned names by index only if the list came
        // in empty.
        if (legendas)
            *legendas << legenda;
    }
    return visiveis;
}

namespace {

// Qt tells months (MM) from minutes (mm) by case, the pattern by place: "dd/mm/yyyy hh:mm" becomes
// "dd/MM/yyyy HH:mm".
QString FormatoDeData(const QString& formato)
{
    QString qt;
    bool depoisDaHora = false;
    for (qsizetype i = 0; i < formato.size();) {
        const auto igual = [&](const char* s) {
            return formato.mid(i, qsizetype(qstrlen(s))).compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
        };
        if (igual("yyyy")) {
            qt += "yyyy";
            i += 4;
        } else if (igual("yy")) {
            qt += "yy";
            i += 2;
        } else if (igual("dd")) {
            qt += "dd";
            i += 2;
        } else if (igual("hh")) {
            qt += "HH";
            i += 2;
            depoisDaHora = true;
            continue;
        } else if (igual("nn")) {
            qt += "mm";
            i += 2;
        } else if (igual("mm")) {
            qt += depoisDaHora ? "mm" : "MM";
            i += 2;
        } else if (igual("ss")) {
            qt += "ss";
            i += 2;
        } else {
            const QChar c = formato.at(i++);
            qt += c.isLetter() ? QString("'") + c + "'" : QString(c);
            // Only a colon keeps the hour in effect, so "hh:mm" ends in minutes but "hh mm" in a
            // month.
            if (c != u':')
                depoisDaHora = false;
            continue;
        }
        depoisDaHora = false;
    }
    return qt;
}

} // namespace

QString TextoNoFormato(FieldType tipo, const QString& texto, const QString& formato)
{
    if (formato.isEmpty() || texto.trimmed().isEmpty())
        return texto;
    if (tipo == FieldType::Date || tipo == FieldType::DateTime) {
        QDateTime quando = QDateTime::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!quando.isValid())
            quando = QDateTime(QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        return quando.isValid() ? quando.toString(FormatoDeData(formato)) : texto;
    }
    if (tipo == FieldType::Time) {
        // A time's text holds its seconds ("14:30:00"); "hh:mm" shows the hour and minutes.
        QTime hora = QTime::fromString(texto.trimmed(), QStringLiteral("HH:mm:ss"));
        if (!hora.isValid())
            hora = QTime::fromString(texto.trimmed(), QStringLiteral("HH:mm"));
        return hora.isValid() ? QDateTime(QDate(2000, 1, 1), hora).toString(FormatoDeData(formato)) : texto;
    }
    if (tipo != FieldType::Float && tipo != FieldType::Integer && tipo != FieldType::SmallInt &&
        tipo != FieldType::LargeInt)
        return texto;
    // The field's text of a number has the comma for the decimals, a plain integer none.
    QString lido = texto.trimmed();
    // With a comma present the points are thousands: "1.234,56" becomes "1234.56". Without one, a
    // point is the decimal mark.
    if (lido.contains(u',')) {
        lido.remove(u'.');
        lido.replace(u',', u'.');
    }
    bool numero = false;
    const double valor = lido.toDouble(&numero);
    if (!numero)
        return texto;
    const qsizetype ponto = formato.indexOf(u'.');
    int decimais = 0;
    if (ponto >= 0)
        for (qsizetype i = ponto + 1; i < formato.size() && (formato.at(i) == u'0' || formato.at(i) == u'#');
             ++i)
            ++decimais;
    // From the decimal the column holds, half up at the shown places: 1,005 shows 1,01.
    QString saida = TextoFixoDecimal(valor, decimais, 15);
    // No comma in the pattern's integer part means no grouping: 1234,5 under "0.00" gives 1234,50.
    if (!formato.left(ponto < 0 ? formato.size() : ponto).contains(u','))
        saida.remove(u'.');
    return saida;
}
