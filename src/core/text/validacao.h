#pragma once

#include "core/text/conversoes.h"
#include "platform/ui/control_ref.h"

#include <QString>

// Check digits of the Brazilian tax numbers, the clean-up of texts for printers and
// fixed-width files, the checks that refuse characters a statement cannot carry, the edit-box
// number checks and a few value routines. Messages begin with the user's name.

// The two check digits at the end of the text are right (the published CPF and CNPJ rules).
// "/", "-" and "." are skipped; the count of digits is not checked, and numbers made of one
// repeated digit pass, as stored registries hold them. A CNPJ's first twelve places may be
// letters (upper or lower case, the same CNPJ); its two check digits are always digits.
bool ValidarCpf(const QString& texto);
bool ValidarCnpj(const QString& texto);

// The last n characters.
QString TextoDireita(const QString& texto, qsizetype n);

// Accents replaced, apostrophes dropped, the backquote and "~" made blanks, leading blanks
// removed (the same letters as RemoverAcentos).
QString TirarAcentos(const QString& texto);
// Upper case, fixed width: left aligned, the first `largura` characters then the fill; right
// aligned, the fill then the last `largura` characters. Accented capitals lose their accents,
// characters outside the printable ASCII set become blanks, and a fill that is not a digit or
// a plain letter becomes a blank.
QString NormalizarTexto(const QString& texto, qsizetype largura, bool alinharEsquerda, QChar preenchimento);
// The symbols ' ª ° º ¼ ½ ¾ µ ´ Ñ ~ ^ | ¨ removed, blanks trimmed.
QString TirarSimbolos(const QString& texto);
// Every apostrophe replaced by a double quote.
QString TrocarApostrofo(const QString& texto);

// True, after telling the user the last offending character, when the text holds one of the
// forbidden characters.
bool CaracterProibido(const QString& texto, const QString& proibidos);
// True, after telling the user, when the text holds an apostrophe, a double quote, "/", "\"
// or the backquote.
bool TemCaracteresEspeciais(const QString& texto);

// Refuse a text that is not a number with the decimal comma (or a 64-bit whole number): the
// user is told, the control takes the focus and the running handler ends silently.
void ValidarValorEdit(const QString& texto, const QString& legenda, const ControlRef& controle);
void ValidarInteiroEdit(const QString& texto, const QString& legenda, const ControlRef& edit);

double ValorAbsoluto(double valor);
// The same text as DataParaTexto.
QString DataParaTexto2(TDateTime data);
// The last day of the date's month.
TDateTime UltimoDiaMes(TDateTime data);
