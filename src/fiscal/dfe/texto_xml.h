#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Text helpers shared by the fiscal writers and readers.

// The Windows "zero date" the fiscal layer uses for an absent date.
inline QDate DataZero()
{
    return QDate(1899, 12, 30);
}

// Letters with diacritics become their base letters; every other character outside printable
// ASCII, except backspace, line feed and carriage return, becomes a blank.
QString RetirarAcentos(const QString& texto);
// Lower case without diacritics, the search form of names.
QString TextoBusca(const QString& texto);
// The name of an element or attribute without its namespace prefix ("ds:Signature": "Signature").
QString NomeLocalXml(const QString& nome);
// The text without XML declarations ("<?xml ... ?>"), wherever they stand: a message pasted into
// another document must not carry one.
QString RetirarDeclaracaoXml(const QString& xml);
// The bytes of an XML file or stream as text, in the encoding its declaration names: UTF-8 unless
// the declaration says otherwise, so a document saved in Latin-1 keeps its accented letters.
QString TextoXmlDosBytes(const QByteArray& bytes);
// XML escaping of the five special characters ("'" as "&#39;").
QString EscaparXml(const QString& texto);
// Cleans a text for an XML field: diacritics, escaping (when `escapar`), runs of blanks and line
// breaks, then trims.
QString FiltrarTextoXML(bool retirarEspacos, const QString& texto, bool retirarAcentos = true,
                        bool substituirQuebras = true, const QString& quebraLinha = QStringLiteral(";"),
                        bool escapar = true);
// Decodes the XML and HTML 4 character references; an unknown reference stays as written.
QString DecodificarEntidades(const QString& texto);
// Upper case one character at a time, so positions in the result match the input.
QString MaiusculasMesmoTamanho(const QString& texto);
// Only the decimal digits of a text.
QString SomenteNumeros(const QString& texto);
// A file name made of a text read from outside (an Id, a receipt number): its digits only, so
// it never picks a folder, or the moment as yyyyMMddHHmmss when it has none.
QString NomeArquivoDosDigitos(const QString& texto);
// Only the ASCII letters and digits of a text.
QString SomenteLetrasENumeros(const QString& texto);
// The characters of a CNPJ as the documents write it: its digits, or, when the text holds
// letters (an alphanumeric CNPJ), its letters in upper case and its digits.
QString DigitosCNPJ(const QString& texto);
bool ApenasDigitos(const QString& texto);
// Zero-pads on the left to `tamanho`; a longer text is cut to its leftmost characters when `cortar`.
QString ZerosEsquerda(const QString& texto, int tamanho, bool cortar = false);
// The decimal text of a number rounded half away from zero on its 18-digit decimal form.
QString FormatarDecimal(double valor, int casas, QChar separador = QLatin1Char('.'));
// A value as a date-time: dates, times, Windows day numbers and date texts are accepted; an
// empty value is the zero date. Anything else throws EConvertError.
QDateTime ValorParaDataHora(const QVariant& valor);
// A text as a number with "." or "," as the decimal separator (only the last one counts).
bool TextoParaDecimal(const QString& texto, double& valor);
