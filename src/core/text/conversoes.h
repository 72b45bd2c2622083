#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Conversions between screen texts, numbers, dates and SQL literals, by the system's rules.
//
// - Screen numbers use "," as decimal and "." as thousands separator ("1.234,56"); a point in
//   a typed number is always a thousands separator. SQL numbers use a point and no thousands.
// - Screen dates are dd/mm/yyyy, date-times "dd/mm/yyyy hh:mm:ss", times "hh:mm[:ss]"; SQL
//   dates are 'yyyy-mm-dd' / 'yyyy-mm-dd hh:mm:ss', and a missing date is the bare word null.
// - "Blank" is any character with code 32 or less; trimming removes blanks from both ends.
// - None of these routines raises an error for bad input: each has a neutral answer (0, an
//   empty text, "null", the date 01/01/0001), given with it below. They keep no state.
//
// Rounding rule of the whole system (money, quantities, prices): a value is rounded by writing
// it as a fixed number text and reading it back (Arredondar2, Arredondar4, ArredondarN). The
// fixed text keeps at most `precisao` significant digits and at most `decimais` decimals,
// rounding once, half away from zero, on the exact decimal digits of the binary value. So a
// value whose binary form lies just below a half rounds down (2.675 is 2.67499999...: 2.67).
// ArredondarCasas adds a small bias first and rounds a typed half up whatever its binary form
// (2.675 gives 2.68). Truncar2 and TruncarCasasFormatado cut instead of rounding.

// A date-time as a day count: the whole part counts days from 30/12/1899 (day 0), the
// fraction is the time of day (for negative values, the fraction's absolute value).
using TDateTime = double;

// The line break of the system's messages, logs and text files.
inline const QString CRLF = QStringLiteral("\r\n");

// --- Blank and SQL-character cleaning ---------------------------------------------------

QString TirarEspacos(const QString& texto);
// Drops apostrophe, percent sign, semicolon, double quote, backslash and backquote.
QString TirarCaracteresSql(const QString& texto);
// The value between single quotes, escaped for MariaDB (backslash, quotes, control
// characters) so that no value can change what a statement does. Give it the plain value:
// backslashes need no doubling beforehand.
QString ColocarAspas(const QString& texto);
// Each value through ColocarAspas, joined with commas: the values of an insert.
QString ListaAspas(const QStringList& textos);
// Every backslash doubled. ColocarAspas already escapes backslashes; this is for paths placed
// in SQL text by other means (never pass its result to ColocarAspas).
QString DobrarBarras(const QString& texto);

// --- Case and accents ----------------------------------------------------------------

// Apostrophes dropped; a-z, à-ö and ù ú made capitals (û ü ý ÿ stay small); trimmed; then
// TirarCaracteresSql.
QString MaiusculasSql(const QString& texto);
// Apostrophes dropped; the Portuguese accented capitals and A-Z made small; trimmed; then
// TirarCaracteresSql.
QString MinusculasAcentos(const QString& texto);
// The text as QString::toLower gives it. Table, column and type names of the declarations are
// plain ASCII, lowered here without the general case tables; any other text goes to toLower.
QString MinusculasNome(const QString& texto);
// Capital initials for names: the first letter and every word of four or more letters (or a
// last word) after a blank ("MARIA DA SILVA" gives "Maria da Silva").
QString PrimeiraMaiuscula(const QString& texto);
// The accents of Portuguese letters replaced by their plain letters (á ã â à, é ê, í ì, Í Î,
// ó õ ô ò, ú ù ü, ç and their capitals as listed), apostrophes dropped, the backquote and "~"
// made blanks, leading blanks removed (trailing ones stay). Other characters stay.
QString RemoverAcentos(const QString& texto);

// --- Character filters -------------------------------------------------------------------

// The digits alone; a text that is a piece of the word "ISENTO" (in any case) is kept whole.
// With largura > 0, blanks are appended up to that width (a longer result is not cut).
QString SomenteNumeros(const QString& texto, qint64 largura = 0);
// A CNPJ (or CPF) without its mask. An alphanumeric CNPJ (fourteen places once the separators
// are gone, letters in the first twelve, the two check digits digits) keeps its letters, in
// upper case; any other text is SomenteNumeros of it, so a digit-only CNPJ, a CPF or "ISENTO"
// come out as they always did.
QString CnpjSemMascara(const QString& texto);
// Everything except digits, "\" and "/"; trimmed.
QString TirarNumerosBarras(const QString& texto);
// After RemoverAcentos, every character other than blank, "@", ".", "-", "_", 0-9, A-Z, a-z
// becomes a blank; trimmed.
QString CaracteresValidos(const QString& texto);
// After RemoverAcentos, only blank, 0-9, A-Z and a-z are kept; trimmed.
QString SomenteLetrasNumeros(const QString& texto);

// --- Substring utilities -------------------------------------------------------------------

// Every occurrence of `trecho` removed, also those that the removals form; trimmed.
QString RemoverTexto(const QString& texto, const QString& trecho);
// The first occurrence of `antigo` replaced by `novo`; at most 1000 characters after it kept.
QString TrocarTexto(const QString& antigo, const QString& novo, const QString& texto);
// Every occurrence of `caractere` replaced by `substituto`; trimmed.
QString TrocarCaractere(const QString& caractere, const QString& substituto, const QString& texto);
QString RepetirTexto(const QString& texto, qint64 vezes);
// Zeros on the left up to `largura`; a "-" stays in front and counts in the width.
QString ZerosEsquerda(qint64 valor, qint64 largura);
// Position (from 1) of the last occurrence of `caractere`; 0 when it does not occur.
int UltimaPosicao(const QString& texto, const QString& caractere);
// The characters before the first blank (" "); the whole trimmed text when there is none.
QString PrimeiraPalavra(const QString& texto);
// The 6 characters after the first blank; empty when there is none.
QString TextoAposEspaco(const QString& texto);
// The first text whose trimmed form is not empty, untrimmed; empty when all are blank.
QString PrimeiroNaoVazio(const QString& a, const QString& b, const QString& c = {}, const QString& d = {});

// --- Number texts ----------------------------------------------------------------------

// General number text: at most 15 significant digits, "," as decimal separator, no thousands
// separator, no trailing zeros; exponent form ("1,5E-7", "2E20") below 0,00001 or past 15
// integer digits. "NAN", "INF" and "-INF" for values that are not numbers.
QString TextoGeral(double valor);
// Fixed number text: exactly `decimais` decimals with thousands points ("1.234,50"), by the
// rounding rule above; exponent form past `precisao` integer digits.
QString TextoFixo(double valor, int decimais, int precisao);
// The same text from the decimal the value stands for (its 15 significant digits, as it was
// typed and stored), rounded half up once at the shown places: 1,005 shows "1,01" with two
// decimals, where TextoFixo rounds the binary value just below it to "1,00". For the grids and
// edits that show a stored amount in a mask.
QString TextoFixoDecimal(double valor, int decimais, int precisao);

// --- Strict readers ----------------------------------------------------------------------
// The platform's readers behind the lenient ones, for checks that must tell a bad text from
// a zero. Each returns false, leaving `valor` untouched, when the text is not of its form.

// Leading blanks, an optional sign, digits (a trailing blank is refused, as typed digits go).
bool LerInteiro(const QString& texto, qint64& valor);
// Leading and trailing blanks, an optional sign, digits with one optional "," and an optional
// exponent ("-1234,5", "1,5E3"); no thousands points.
bool LerValor(const QString& texto, double& valor);
// d/m/y with one to four digits each (blanks allowed around them); a year of one or two
// digits is placed in the 100 years that begin 50 years before this year (23 gives 2023).
bool LerData(const QString& texto, TDateTime& valor);
// A date as LerData, optionally followed by blanks and h:m or h:m:s.
bool LerDataHora(const QString& texto, TDateTime& valor);
// h:m or h:m:s (one or two digits each), within one day.
bool LerHora(const QString& texto, TDateTime& valor);

// --- Numbers and texts -----------------------------------------------------------------

// Every "." removed, then read with "," as decimal separator (sign and exponent allowed);
// 0 when it is not a number.
double TextoParaValor(const QString& texto);
// Trimmed; the first ".", or else the first "/", or else the first "*" removed; then read as
// a whole number; 0 when it is not one.
qint64 TextoParaInteiro(const QString& texto);
QString InteiroParaTexto(qint64 valor);
// SQL number: the general number text with a point; exactly "0" for zero.
QString ValorSql(double valor);
// Up to 3 characters after the first "," read as a whole number; 0 without a comma.
int CentavosDoValor(const QString& texto);
// The value of b when it is greater than or equal to the value of a, else the value of a.
double MaiorValor(const QString& a, const QString& b);
double ValorOuPadrao(double valor, double padrao);
qint64 MaiorInteiro64(qint64 a, qint64 b);

// --- Rounding and truncation ---------------------------------------------------------------

double Arredondar2(double valor);               // 2 decimals, precision 10
double Arredondar4(double valor);               // 4 decimals, precision 12
double ArredondarN(int decimais, double valor); // precision 10
// Half-up rounding to `tipo` (2, 3 or 4) decimals that does not depend on the binary form;
// 0 for another kind. The first argument has no effect.
double ArredondarCasas(int ignorado, int tipo, double valor);
// Cut (not rounded) to 2 decimals; values strictly between -0,001 and 0,001 give 0.
double Truncar2(double valor);
// The value written with 2 decimals ("#,##0.00"), cut to `decimais` decimals and read back.
double TruncarCasasFormatado(int decimais, double valor);
// The value written with 7 decimals at 12 significant digits, cut (not rounded) to `decimais`
// decimals and read back: 3,14159 to 2 gives 3,14; -2,999 gives -2,99.
double TruncarCasas(int decimais, double valor);
// The quotient, raised to the next whole number when it has a fraction in its first 5
// decimals.
double DividirArredondandoCima(double dividendo, double divisor);
// A unit price with 3 decimals whose product with the quantity reproduces the total, as near
// as 3 decimals allow (1.999,99 for 13 units gives 153,845); 0 when the quantity is not
// positive.
double PrecoUnitarioPorTotal(double total, double quantidade);

// --- Date-time values ---------------------------------------------------------------------

// Between day counts and Qt dates. An invalid QDate/QDateTime gives 0; a value outside
// 01/01/0001 to 31/12/9999 (or not a number) gives an invalid QDate/QDateTime.
TDateTime CodificarData(const QDate& data);
TDateTime CodificarDataHora(const QDateTime& dataHora);
QDate DecodificarData(TDateTime valor);
QDateTime DecodificarDataHora(TDateTime valor);
// The value of 01/01/0001, which TextoParaData gives for a text it cannot read.
inline constexpr TDateTime DataInvalida = -693593.0;

// --- Dates and times: parsing and formatting ------------------------------------------------

// Lenient date reader: dd/mm/yyyy (a two-digit year is placed in the 100 years that begin 50
// years before this year: 23 gives 2023); a day past the month's end is pulled back to a valid day
// (31/04/2023 gives 30/04/2023). 0 (30/12/1899) for a blank text, 01/01/0001 when nothing can be read.
TDateTime TextoParaData(const QString& texto);
// "dd/mm/yyyy" optionally followed by a blank and "hh:mm" or "hh:mm:ss"; 0 when invalid.
TDateTime TextoParaDataHora(const QString& texto);
// "hh:mm" or "hh:mm:ss"; 0 when invalid.
TDateTime TextoParaHora(const QString& texto);
// "dd/mm/yyyy"; empty when the value cannot be shown as a date.
QString DataParaTexto(TDateTime data);
// "dd/mm/yyyy hh:mm:ss"; empty when the value cannot be shown.
QString DataHoraParaTexto(TDateTime dataHora);
// The date part read leniently and written as dd/mm/yyyy, followed by " hh:mm:ss" as given.
QString DataHoraNormalizada(const QString& texto);
// Another date separator ("-", ".") made "/" (01-02-2023 gives 01/02/2023).
QString NormalizarSeparadorData(const QString& texto);
// True when the first two characters are blank (the empty mask "  /  /    ").
bool DataVazia(const QString& texto);
// The text, or its first word followed by " 00:01" when its time part is absent or zero.
QString CompletarHora(const QString& texto);

// A day written by its digits, "dd/mm/yyyy" or (iso) "yyyy-mm-dd", with " hh:mm:ss" after it when
// a time is given, as QDate::toString and QDateTime::toString write those patterns without reading
// a pattern at every call; a null text for a day or time that is not valid or a year with other
// than four digits (the caller then formats it through Qt).
QString DiaPorDigitos(const QDate& dia, bool iso, const QTime* hora = nullptr);
// The same for a moment, always with its time.
QString MomentoPorDigitos(const QDateTime& momento, bool iso);

// --- SQL literals --------------------------------------------------------------------------

// 'yyyy-mm-dd', or null when the first two characters hold no digit or only zeros.
QString DataSql(const QString& data);
// 'yyyy-mm-dd hh:mm:ss', or null for a blank text.
QString DataHoraSql(const QString& dataHora);
// DataHoraSql without the quotes ("yyyy-mm-dd hh:mm:ss"); "null" for a blank text.
QString DataHoraIso(const QString& dataHora);
// 'hh:mm', or null for a blank text.
QString HoraSql(const QString& hora);
