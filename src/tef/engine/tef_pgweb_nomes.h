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

// Card data and passwords never reach the log in clear: the full card number keeps only its last
// four digits, the expiry date, the passwords typed for the library (and the one of its dial-up
// connection) and the data captured on the PIN-pad are blanked out whole.
QString MascararValorPGWeb(std::uint16_t identificacao, const QString& valor);
QString MascararCapturaPGWeb(const QString& valor);
// The identifications that carry a password (the manager's, the technician's, the dial-up one).
bool SenhaPGWeb(std::uint16_t identificacao);

// The codes the binding and the gateway act on by name.
constexpr std::uint16_t PWINFO_RET = 0;
constexpr std::uint16_t PWINFO_PPPPWD = 3;
constexpr std::uint16_t PWINFO_POSID = 17;
constexpr std::uint16_t PWINFO_AUTNAME = 21;
constexpr std::uint16_t PWINFO_AUTVER = 22;
constexpr std::uint16_t PWINFO_AUTDEV = 23;
constexpr std::uint16_t PWINFO_MERCHCNPJCPF = 28;
constexpr std::uint16_t PWINFO_AUTCAP = 36;
constexpr std::uint16_t PWINFO_TOTAMNT = 37;
constexpr std::uint16_t PWINFO_CURRENCY = 38;
constexpr std::uint16_t PWINFO_CURREXP = 39;
constexpr std::uint16_t PWINFO_FISCALREF = 40;
constexpr std::uint16_t PWINFO_CARDTYPE = 41;
constexpr std::uint16_t PWINFO_REQNUM = 50;
constexpr std::uint16_t PWINFO_AUTHSYST = 53;
constexpr std::uint16_t PWINFO_VIRTMERCH = 54;
constexpr std::uint16_t PWINFO_AUTMERCHID = 56;
constexpr std::uint16_t PWINFO_FINTYPE = 59;
constexpr std::uint16_t PWINFO_INSTALLMENTS = 60;
constexpr std::uint16_t PWINFO_RESULTMSG = 66;
constexpr std::uint16_t PWINFO_CNFREQ = 67;
constexpr std::uint16_t PWINFO_AUTLOCREF = 68;
constexpr std::uint16_t PWINFO_AUTEXTREF = 69;
constexpr std::uint16_t PWINFO_TRNORIGDATE = 87;
constexpr std::uint16_t PWINFO_TRNORIGNSU = 88;
constexpr std::uint16_t PWINFO_TRNORIGAMNT = 96;
constexpr std::uint16_t PWINFO_TRNORIGAUTH = 98;
constexpr std::uint16_t PWINFO_PROCESSMSG = 111;
constexpr std::uint16_t PWINFO_TRNORIGREQNUM = 114;
constexpr std::uint16_t PWINFO_TRNORIGTIME = 115;
constexpr std::uint16_t PWINFO_CNCDSPMSG = 116;
constexpr std::uint16_t PWINFO_CNCPPMSG = 117;
constexpr std::uint16_t PWINFO_TRNORIGLOCREF = 120;
constexpr std::uint16_t PWINFO_CARDFULLPAN = 193;
constexpr std::uint16_t PWINFO_CARDEXPDATE = 194;
constexpr std::uint16_t PWINFO_BARCODENTMODE = 233;
constexpr std::uint16_t PWINFO_BARCODE = 234;
constexpr std::uint16_t PWINFO_MERCHADDDATA4 = 243;
constexpr std::uint16_t PWINFO_AUTHMNGTUSER = 245;
constexpr std::uint16_t PWINFO_AUTHTECHUSER = 246;
constexpr std::uint16_t PWINFO_TRNORIGAUTHCODE = 254;
constexpr std::uint16_t PWINFO_AUTHPOSQRCODE = 8055;
constexpr std::uint16_t PWINFO_USINGPINPAD = 32513;
constexpr std::uint16_t PWINFO_PPCOMMPORT = 32514;
constexpr std::uint16_t PWINFO_IDLEPROCTIME = 32516;
constexpr std::uint16_t PWINFO_PNDAUTHSYST = 32517;
constexpr std::uint16_t PWINFO_PNDVIRTMERCH = 32518;
constexpr std::uint16_t PWINFO_PNDREQNUM = 32519;
constexpr std::uint16_t PWINFO_PNDAUTLOCREF = 32520;
constexpr std::uint16_t PWINFO_PNDAUTEXTREF = 32521;
constexpr std::uint16_t PWINFO_DSPQRPREF = 32592;

constexpr std::int16_t PWRET_OK = 0;
constexpr std::int16_t PWRET_FROMHOSTPENDTRN = -2599;
constexpr std::int16_t PWRET_INVPARAM = -2499;
constexpr std::int16_t PWRET_NOTINST = -2498;
constexpr std::int16_t PWRET_MOREDATA = -2497;
constexpr std::int16_t PWRET_NODATA = -2496;
constexpr std::int16_t PWRET_DISPLAY = -2495;
constexpr std::int16_t PWRET_INVCALL = -2494;
constexpr std::int16_t PWRET_NOTHING = -2493;
constexpr std::int16_t PWRET_BUFOVFLW = -2492;
constexpr std::int16_t PWRET_CANCEL = -2491;
constexpr std::int16_t PWRET_TIMEOUT = -2490;
constexpr std::int16_t PWRET_TRNNOTINIT = -2488;
constexpr std::int16_t PWRET_DLLNOTINIT = -2487;
constexpr std::int16_t PWRET_FALLBACK = -2486;
constexpr std::int16_t PWRET_WRITERR = -2485;
constexpr std::int16_t PWRET_PPCOMERR = -2484;
constexpr std::int16_t PWRET_NOMANDATORY = -2483;
constexpr std::int16_t PWRET_INVALIDTRN = -2482;

constexpr std::uint8_t PWOPER_ADMIN = 32;
constexpr std::uint8_t PWOPER_SALE = 33;
constexpr std::uint8_t PWOPER_SALEVOID = 34;
constexpr std::uint8_t PWOPER_PREPAID = 35;
constexpr std::uint8_t PWOPER_CHECKINQ = 36;
constexpr std::uint8_t PWOPER_VERSION = 252;

constexpr std::uint32_t PWCNF_CNF_AUTO = 289;
constexpr std::uint32_t PWCNF_CNF_MANU_AUT = 12833;
constexpr std::uint32_t PWCNF_REV_MANU_AUT = 12849;
constexpr std::uint32_t PWCNF_REV_ABORT = 274737;
constexpr std::uint32_t PWCNF_REV_PWR_AUT = 536881;
constexpr std::uint32_t PWCNF_REV_FISC_AUT = 602417;

constexpr std::uint8_t PWDAT_MENU = 1;
constexpr std::uint8_t PWDAT_TYPED = 2;
constexpr std::uint8_t PWDAT_CARDINF = 3;
constexpr std::uint8_t PWDAT_PPENTRY = 5;
constexpr std::uint8_t PWDAT_PPENCPIN = 6;
constexpr std::uint8_t PWDAT_CARDOFF = 9;
constexpr std::uint8_t PWDAT_CARDONL = 10;
constexpr std::uint8_t PWDAT_PPCONF = 11;
constexpr std::uint8_t PWDAT_BARCODE = 12;
constexpr std::uint8_t PWDAT_PPREMCRD = 13;
constexpr std::uint8_t PWDAT_PPGENCMD = 14;
constexpr std::uint8_t PWDAT_PPDATAPOSCNF = 16;
constexpr std::uint8_t PWDAT_USERAUTH = 17;
constexpr std::uint8_t PWDAT_DSPCHECKOUT = 18;
constexpr std::uint8_t PWDAT_TSTKEY = 19;
constexpr std::uint8_t PWDAT_DSPQRCODE = 20;

constexpr std::uint8_t PWVAL_Nenhuma = 0;
constexpr std::uint8_t PWVAL_NaoVazio = 1;
constexpr std::uint8_t PWVAL_Modulo10 = 2;
constexpr std::uint8_t PWVAL_CPF_CNPJ = 3;
constexpr std::uint8_t PWVAL_MMAA = 4;
constexpr std::uint8_t PWVAL_DDMMAA = 5;
constexpr std::uint8_t PWVAL_DuplaDigitacao = 6;

constexpr std::uint8_t PWTYP_Numerico = 1;
constexpr std::uint8_t PWTYP_Alfabetico = 2;
constexpr std::uint8_t PWTYP_AlfaNume = 3;
constexpr std::uint8_t PWTYP_AlfaNumEsp = 7;
