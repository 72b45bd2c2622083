#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// The PayGo Web client library speaks in numeric codes; these name them for the log and for some
// error texts. A code with no name of its own is named by its family prefix and the decimal code.
QString NomePWINFO(std::uint16_t codigo);
QString NomePWRET(std::int16_t codigo);
QString NomePWOPER(std::uint8_t codigo);
QString NomePWCNF(std::uint32_t codigo);
QString NomePWDAT(std::uint8_t codigo);
QString NomePWVAL(std::uint8_t codigo);
QString NomePWTYP(std::uint8_t codigo);
QString NomePWDPIN(std::uint16_t codigo);
// Whether the identification has a name of its own (the results visit skips the others).
bool PWINFOTemNome(std::uint16_t codigo);

// Currencies as the component numbers them (0 real, 1 dollar, 2 euro) and as the library wants
// them (ISO 4217 numeric).
int MoedaParaISO4217(int moeda);
int ISO4217ParaMoeda(int codigo);

// Compares library versions such as "0004.0000.0082.0003" part by part from the left: a part of
// digits counts as a number, an empty one as 0, any other as text. Negative, 0 or positive.
int CompararVersaoPGWeb(const QString& a, const QString& b);

// The idle-call time the library asks for, 12 digits YYMMDDhhmmss, the century taken from `agora`.
// Invalid (null) when the text is not such a time.
QDateTime DecodificarHoraIdlePGWeb(const QString& texto, const QDateTime& agora);

// A result value as the results visit stores it: every byte below a blank or above 127 written as
// "\x" and two hexadecimal digits.
QString EscaparValorPGWeb(const QByteArray& valor);

// A text for one log line with its control characters as readable tags ("[CR]", "[LF]"...).
QString TraduzirParaLogPGWeb(const QString& texto);

// Card data never reaches the log in clear: the full card number keeps only its last four digits,
// the expiry date and the data typed or captured on the PIN-pad are blanked out whole.
QString MascararValorPGWeb(std::uint16_t identificacao, const QString& valor);
QString MascararCapturaPGWeb(const QString& valor);

constexpr std::uint16_t PWINFO_CARDFULLPAN = 193;
constexpr std::uint16_t PWINFO_CARDEXPDATE = 194;
