#pragma once

#include "boleto/engine/decimal.h"
#include "boleto/legacy/modelo.h"

#include <QDate>
#include <QString>

// The text rules of the older boleto family: fields of a fixed width in single-byte text, the
// módulo-10 and módulo-11 digits, and the readings of return fields.
namespace boleto::legado {

// A text of exactly `largura` characters: upper case, trimmed, accented capitals to their base
// letter and anything but blanks, digits, ASCII letters and the usual signs to a blank; aligned
// left (a long text keeps its start) or right (it keeps its end) and filled with the character
// (a fill that is not a digit or a letter is a blank).
QString FormatarCampo(const QString& texto, int largura, bool esquerda, QChar preenchimento);
// Only the cleaning of FormatarCampo, at the text's own width.
QString LimparCampo(const QString& texto);

// Módulo 10 (weights 2, 1 from the right, products summed digit by digit), 0 for a sum ending in 0.
QString Modulo10(const QString& digitos);
// Módulo 11 with the weights 2 up to pesoMaximo from the right: 11 − r, and 0 for a remainder of 0
// or 1; with resto, the remainder itself. A character that is not a digit is refused.
QString Modulo11(const QString& digitos, int pesoMaximo, bool resto = false);

// The forms of a value in a field, refusing what does not fit rather than dropping characters
// (the caller names the bank and the field):
// N(w): right-aligned, zero-filled.
QString NumeroEm(const QString& valor, int largura);
// A(w): left-aligned, blank-filled, cut at the width (a text keeps its start).
QString TextoEm(const QString& valor, int largura);
// Left-aligned and zero-filled on the right (CEPs, some nosso números).
QString ZerosADireita(const QString& valor, int largura);
// Right-aligned and blank-filled on the left.
QString BrancosAEsquerda(const QString& valor, int largura);
// A value written as stored: it must have exactly the width.
QString Exato(const QString& valor, int largura);
// Whole cents of an amount; a negative amount is refused.
QString Centavos(Decimal valor);
// A date in the picture ("ddMMyy", "ddMMyyyy"); zeros when there is none.
QString Data(const QDate& data, const QString& formato);
// The shortest decimal text of an amount with the decimal comma: 1,5 or 2.
QString NumeroSimples(Decimal valor);

// Readings of return fields; a text that is not what the field holds is refused naming it.
Decimal LerValor(const QString& trecho);
// Zero when the field is only zeros or blanks.
Decimal LerValorOuZero(const QString& trecho);
// ddmmyy, the two-digit years above 69 in the 1900s; with ouNada a field of zeros or blanks gives
// no date.
QDate LerData6(const QString& trecho, bool ouNada = false, int seculo = 0);
QDate LerData8(const QString& trecho, bool ouNada = false);
int LerNumero(const QString& trecho, bool zeroSeVazio = false);
bool SoZerosOuBrancos(const QString& trecho);
// A code of digits as read, or -1 for blanks or anything else (a code no table holds).
int CodigoLido(const QString& codigo);
TTipoInscricao LerInscricao(const QString& codigo, const QString& fisica, const QString& juridica);
// "01", "02", "03" (or "1", "2" and the code of the other kinds) for the registration kind.
QString CodigoInscricao(TTipoInscricao tipo, const char* fisica, const char* juridica, const char* outro);

} // namespace boleto::legado
