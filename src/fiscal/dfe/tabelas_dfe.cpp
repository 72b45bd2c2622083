/*
 * Converts the coded values of the fiscal documents between their texts and enum members. The
 * simple conversions pass one table to ler and escrever, so both directions share it, and a code's
 * position is normally its member's number. ICMS situations and events use rows indexed by member
 * instead, since one code can belong to several members. Event codes are read by functions that
 * each document kind registers in a mutex-guarded list, so registration has to come before
 * reading. The tax-reform codes are the strict ones: unknown text throws instead of clearing a
 * flag.
 */
#include "fiscal/dfe/tabelas_dfe.h"

#include "fiscal/dfe/dfe_exception.h"

#include <mutex>
#include <vector>

namespace {

// Equal as QString::compare(…, Qt::CaseInsensitive) finds two texts; plain ASCII ones (all codes
// but a few) compared letter by letter.
bool MesmoCodigo(const QString& a, const QString& b)
{
    // Different lengths settle the answer only when both texts are plain ASCII; a single character
    // from 0x80 up leaves the decision to Qt.
    if (a.size() != b.size()) {
        for (const QString* t : {&a, &b})
            for (const QChar c : *t)
                if (c.unicode() >= 0x80)
                    return a.compare(b, Qt::CaseInsensitive) == 0;
        return false;
    }
    for (qsizetype k = 0; k < a.size(); ++k) {
        char16_t x = a[k].unicode(), y = b[k].unicode();
        // Tested before the letters are compared, because an ASCII letter can equal a character
        // outside ASCII: the Kelvin sign U+212A folds to "k".
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        // Only A to Z are shifted, by 32: "P" (80) becomes "p" (112). Digits and signs stay as
        // they are.
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

// Scans the two parallel lists up to the end of the shorter one. An unknown text gives the first
// value with ok false, so a caller must test ok to tell it from a real first code. With the codes
// "0", "1", "3" of regTrib, "2" gives RTRegimeNormal and false.
int StrToEnumerado(bool& ok, const QString& texto, const QStringList& codigos, const QList<int>& valores)
{
    int resultado = -1;
    bool achou = false;
    for (qsizetype i = 0; i < codigos.size() && i < valores.size(); ++i) {
        if (MesmoCodigo(texto, codigos[i])) {
            resultado = valores[i]; // no early exit: the later entry wins
            achou = true;
        }
    }
    // Overwritten on every call, so a caller reading several codes has to check it after each one.
    ok = achou;
    if (!achou)
        resultado = valores.isEmpty() ? 0 : valores.first();
    return resultado;
}

// The last entry of a value wins: in regTrib both "0" and "3" stand for RTRegimeNormal, and "3" is
// written. A value outside the table gives an empty text, which looks the same as a code that is
// itself empty.
QString EnumeradoToStr(int valor, const QStringList& codigos, const QList<int>& valores)
{
    QString r;
    for (qsizetype i = 0; i < codigos.size() && i < valores.size(); ++i)
        if (valores[i] == valor)
            r = codigos[i];
    return r;
}

// For lists whose position is the value; a number outside the list gives an empty text.
QString EnumeradoToStrPorIndice(int valor, const QStringList& codigos)
{
    return valor >= 0 && valor < codigos.size() ? codigos[valor] : QString();
}

namespace {

// Entry i of one list belongs to entry i of the other, so the two must be kept equally long.
struct Tabela
{
    QStringList codigos;
    QList<int> valores;
};

// Numbers the codes from 0, which ties each list to the declaration order of its enum. Inserting a
// code in the middle shifts the number of every code after it, so the enum must change in the same
// place.
Tabela posicional(const QStringList& codigos)
{
    Tabela t{codigos, {}};
    for (int i = 0; i < codigos.size(); ++i)
        t.valores << i;
    return t;
}

// The cast is unchecked; the number comes from the table, so the table must hold only values of E.
template <typename E> E ler(bool& ok, const QString& s, const Tabela& t)
{
    return E(StrToEnumerado(ok, s, t.codigos, t.valores));
}

template <typename E> QString escrever(E v, const Tabela& t)
{
    return EnumeradoToStr(int(v), t.codigos, t.valores);
}

// The tables live in function-local statics: each is built once, at its first use, and C++ makes
// that construction thread-safe. After that they are only read, so they need no lock.
const Tabela& tpImp()
{
    static const Tabela t = posicional({"0", "1", "2", "3", "4", "5"});
    return t;
}
// The position is one less than the code: "1" is 0 and "9" is 8.
const Tabela& tpEmis()
{
    static const Tabela t = posicional({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    return t;
}
const Tabela& tpAmb()
{
    static const Tabela t = posicional({"1", "2"});
    return t;
}
const Tabela& procEmi()
{
    static const Tabela t = posicional({"0", "1", "2", "3"});
    return t;
}
// The empty code stands last, at position 10, so an empty text is read successfully, while an
// unknown one falls back to "0" at position 0.
const Tabela& orig()
{
    static const Tabela t = posicional({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""});
    return t;
}
// Here the empty code comes first, so empty and unknown texts give the same member and only ok
// tells them apart.
const Tabela& csosn()
{
    static const Tabela t =
        posicional({"", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"});
    return t;
}
// Serves both the PIS and the COFINS enum, whose members must therefore run in the same order. The
// codes have gaps, so position and number drift apart: "09" is 8, "49" is 9 and "99" is 32.
const Tabela& cstPisCofins()
{
    static const Tabela t = posicional({"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                        "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                        "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"});
    return t;
}
// The leading zero is part of the code: "1" does not match "01".
const Tabela& tpRodado()
{
    static const Tabela t = posicional({"00", "01", "02", "03", "04", "05", "06"});
    return t;
}
const Tabela& tpCarroceria()
{
    static const Tabela t = posicional({"00", "01", "02", "03", "04", "05"});
    return t;
}
// Values are spelled out because two codes share one member. Reading accepts "0" and "3" for
// RTRegimeNormal, but writing gives "3", so a "0" does not survive a round trip.
const Tabela& regTrib()
{
    static const Tabela t{{"0", "1", "3"}, {RTRegimeNormal, RTSimplesNacional, RTRegimeNormal}};
    return t;
}
// Names its members, so it does not depend on their numbers.
const Tabela& regTribISSQN()
{
    static const Tabela t{{"0", "1", "2", "3", "4", "5", "6"},
                          {RTISSNenhum, RTISSMicroempresaMunicipal, RTISSEstimativa,
                           RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI, RTISSMEEPP}};
    return t;
}
// Unknown text falls back to "S", the first entry, with ok false; a lower-case "n" is still read
// as "N".
const Tabela& indRatISSQN()
{
    static const Tabela t = posicional({"S", "N"});
    return t;
}
const Tabela& indRegra()
{
    static const Tabela t = posicional({"A", "T"});
    return t;
}
// There is no "14": "13" is position 8 and "15" is 9. CodigoMPToDescricao uses the same positions
// for its texts.
const Tabela& codigoMP()
{
    static const Tabela t = posicional(
        {"01", "02", "03", "04", "05", "10", "11", "12", "13", "15", "16", "17", "18", "19", "90", "99"});
    return t;
}
const Tabela& unidTransp()
{
    static const Tabela t = posicional({"1", "2", "3", "4", "5", "6", "7"});
    return t;
}
const Tabela& unidCarga()
{
    static const Tabela t = posicional({"1", "2", "3", "4"});
    return t;
}
// The third code is "9", at position 2, so the number cannot be had by subtracting one from the
// code.
const Tabela& indIEDest()
{
    static const Tabela t = posicional({"1", "2", "9"});
    return t;
}
const Tabela& umDois()
{
    static const Tabela t = posicional({"1", "2"});
    return t;
}
const Tabela& zeroUmDois()
{
    static const Tabela t = posicional({"0", "1", "2"});
    return t;
}
const Tabela& unidMed()
{
    static const Tabela t = posicional({"00", "01", "02", "03", "04", "05"});
    return t;
}
const Tabela& tpModal()
{
    static const Tabela t = posicional({"01", "02", "03", "04", "05", "06"});
    return t;
}
// Shared by two unrelated enums, TpcnTpNavegacao and TpcnTpNF; a code added for one would be
// accepted for the other too.
const Tabela& zeroUm()
{
    static const Tabela t = posicional({"0", "1"});
    return t;
}
// An empty text is a valid value here, the first one, and leaves ok true.
const Tabela& tpIntegra()
{
    static const Tabela t = posicional({"", "1", "2"});
    return t;
}
// The order is reversed: "1" is position 0 and "0" is position 1. Casting the number of the code
// to TIndicador would give the opposite member.
const Tabela& indicador()
{
    static const Tabela t = posicional({"1", "0"});
    return t;
}
// Same order as indicador with the empty code in front, so its positions are one higher: "1" is 1
// and "0" is 2.
const Tabela& indicadorEx()
{
    static const Tabela t = posicional({"", "1", "0"});
    return t;
}
const Tabela& situacaoDFe()
{
    static const Tabela t = posicional({"1", "2", "3", "4"});
    return t;
}

// One ICMS situation. Its row number in kCST is the number of its TpcnCSTIcms member, so rows
// cannot be reordered without the enum.
struct LinhaCST
{
    // The text that identifies the member when reading. It is distinct in every row, which is why
    // "10part" and "41rep" exist beside "10" and "41".
    const char* lido;
    // The text that goes out, which several rows may share: "10" and "10part" both write "10".
    const char* escrito;
    const char* descricao;
    // Empty where the row has no group, as for "45".
    const char* idGrupo;
};
// Indexed by position.
const LinhaCST kCST[] = {
    {"00", "00", "00 - TRIBUTAÇÃO NORMAL DO ICMS", "02"},
    {"10", "10", "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", "03"},
    {"20", "20", "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS", "04"},
    {"30", "30", "30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", "05"},
    {"40", "40", "40 - ICMS ISENÇÃO", "06"},
    {"41", "41", "41 - ICMS NÃO TRIBUTADO", "06"},
    {"45", "45", "45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO", ""},
    {"50", "50", "50 - ICMS SUSPENSÃO", "06"},
    {"51", "51", "51 - ICMS DIFERIDO", "07"},
    {"60", "60", "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA", "08"},
    {"70", "70", "70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", "09"},
    {"80", "80", "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST", "10"},
    {"81", "81", "81 - ICMS DEVIDO À OUTRA UF", "11"},
    {"90", "90", "90 - ICMS OUTROS", "12"},
    {"10part", "10", "10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA", "10a"},
    {"90part", "90", "90 - OUTROS - PARTILHA", "10a"},
    {"41rep", "41", "41 - NÃO TRIBUTADO - REPASSE", "10b"},
    {"", "", "VAZIO", ""},
    {"91", "90", "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE", ""},
    {"SN", "SN", "90 - SIMPLES NACIONAL", ""},
    {"60rep", "60", "60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE", "10b"},
    {"02", "02", "02 - Tributação monofásica própria sobre combustíveis", "13"},
    {"15", "15", "15 - Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis",
     "14"},
    {"53", "53", "53 - Tributação monofásica sobre combustíveis com recolhimento diferido", "15"},
    {"61", "61", "61 - Tributação monofásica sobre combustíveis cobrada anteriormente", "16"},
};

// Reading table for the ICMS situations, made from the lido column of kCST. Each row number must
// appear once in the order list; a new row left out of it could be written but not read.
const Tabela& cstLeitura()
{
    static const Tabela t = [] {
        Tabela r;
        // Row 17, the empty code, comes first so that an unknown text falls back to it rather than
        // to "00". The codes are distinct, so the order of the others does not change what is
        // read.
        const int ordem[] = {17, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                             12, 13, 18, 19, 14, 15, 16, 20, 21, 22, 23, 24};
        for (int p : ordem) {
            r.codigos << QString::fromUtf8(kCST[p].lido);
            r.valores << p;
        }
        return r;
    }();
    return t;
}

struct UFCodigo
{
    const char* uf;
    int codigo;
};
// Each state and each number occurs once, so the lookups in both directions can stop at the first
// hit.
const UFCodigo kUFsComCodigo[] = {{"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23},
                                  {"DF", 53}, {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MT", 51}, {"MS", 50},
                                  {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
                                  {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42},
                                  {"SP", 35}, {"SE", 28}, {"TO", 17}};

// The position is the TSchemaDFe value that StrToSchemaDFe returns.
const char* const kSchemas[] = {"schresNFe",  "schresEvento",     "schprocNFe",        "schprocEventoNFe",
                                "schresCTe",  "schprocCTe",       "schprocCTeOS",      "schprocEventoCTe",
                                "schresMDFe", "schprocMDFe",      "schprocEventoMDFe", "schresBPe",
                                "schprocBPe", "schprocEventoBPe", "schprocGTVe",       "schprocCTeSimp"};

// One event type; its position in kEventos is the number of its TpcnTpEvento member.
struct Evento
{
    // Not unique: "110112" belongs to both Encerramento and CancelamentoPorSubstituicao. The code
    // alone therefore cannot name the member, and StrToTpEventoDFe also asks for the document
    // kind.
    const char* codigo;
    // Empty for some events, which then have no description text.
    const char* nome;
};
// New rows must go where the enum has its new member, since both event writers index this list
// directly.
const Evento kEventos[] = {
    {"-99999", "NaoMapeado"},
    {"110110", "CCe"},
    {"110111", "Cancelamento"},
    {"210200", "ManifDestConfirmacao"},
    {"210210", "ManifDestCiencia"},
    {"210220", "ManifDestDesconhecimento"},
    {"210240", "ManifDestOperNaoRealizada"},
    {"110112", "Encerramento"},
    {"110113", "EPEC"},
    {"110114", "InclusaoCondutor"},
    {"110160", "MultiModal"},
    {"310620", "RegistroPassagem"},
    {"510620", "RegistroPassagemBRId"},
    {"110140", "EPECNFe"},
    {"610600", "RegistroCTe"},
    {"610501", "RegistroPassagemNFeCancelado"},
    {"610550", "RegistroPassagemNFeRFID"},
    {"610601", "CTeCancelado"},
    {"610611", "MDFeCancelado"},
    {"990900", "VistoriaSuframa"},
    {"111500", "PedProrrog1"},
    {"111501", "PedProrrog2"},
    {"111502", "CanPedProrrog1"},
    {"111503", "CanPedProrrog2"},
    {"411500", "EventoFiscoPP1"},
    {"411501", "EventoFiscoPP2"},
    {"411502", "EventoFiscoCPP1"},
    {"411503", "EventoFiscoCPP2"},
    {"610500", "RegistroPassagemNFe"},
    {"990910", "ConfInternalizacao"},
    {"000000", "CTeAutorizado"},
    {"610610", "MDFeAutorizado"},
    {"610110", "PrestDesacordo"},
    {"110170", "GTV"},
    {"310610", "MDFeAutorizado2"},
    {"110115", "NaoEmbarque"},
    {"310611", "MDFeCancelado2"},
    {"610614", "MDFeAutorizadoComCTe"},
    {"610510", "RegPasNfeProMDFe"},
    {"610514", "RegPasNfeProMDFeCte"},
    {"610554", "RegPasAutMDFeComCte"},
    {"610615", "CancelamentoMDFeAutComCTe"},
    {"790700", "AverbacaoExportacao"},
    {"240130", "AutCteComplementar"},
    {"240131", "CancCteComplementar"},
    {"240140", "CTeSubstituicao"},
    {"240150", "CTeAnulacao"},
    {"240160", "LiberacaoEPEC"},
    {"240170", "LiberacaoPrazoCanc"},
    {"440130", "AutorizadoRedespacho"},
    {"440140", "AutorizadoRedespIntermed"},
    {"440150", "AutorizadoSubcontratacao"},
    {"440160", "AutorizadoServMultimodal"},
    {"110112", "CancelamentoPorSubstituicao"},
    {"110116", "AlteracaoPoltrona"},
    {"110180", ""},
    {"110181", ""},
    {"110115", ""},
    {"240140", ""},
    {"240150", ""},
    {"240170", ""},
    {"110116", ""},
    {"110117", "ExcessoBagagem"},
    {"310112", "EncerramentoFisco"},
    {"110130", "ComprEntregaNFe"},
    {"110131", "CancComprEntregaNFe"},
    {"110150", "AtorInteressadoNFe"},
    {"610130", "ComprEntregaCTe"},
    {"610131", "CancComprEntregaCTe"},
    {"110117", ""},
    {"110118", ""},
    {"610111", "CancPrestDesacordo"},
    {"110190", "InsucessoEntregaCTe"},
    {"110191", "CancInsucessoEntregaCTe"},
    {"110192", ""},
    {"110193", ""},
    {"110750", "ConcFinanceira"},
    {"110751", "CancConcFinanceira"},
    {"510630", "RegistroPassagemMDFe"},
};
// Stops the build when a row is added or lost; it does not notice rows that changed places.
static_assert(std::size(kEventos) == 79);

// One document kind's reader of event codes, filed under the kind's name in upper case.
struct RegistroEvento
{
    TStrToTpEventoDFeFunc leitor;
    QString nome;
};
// Callers hold travaRegistro while they touch this list, as a push_back may move its elements.
std::vector<RegistroEvento>& registro()
{
    static std::vector<RegistroEvento> r;
    return r;
}

// Each document kind registers its readers at its first use, which may come on any thread.
std::mutex& travaRegistro()
{
    static std::mutex trava;
    return trava;
}

// The tax-reform tables are read exactly, in position order; an unknown text is an error.
int lerReforma(const QString& s, const QStringList& codigos, const char* tipo)
{
    // Exact match, letter case included. The lists below start with an empty code, so an empty
    // text is valid and gives 0.
    const qsizetype i = codigos.indexOf(s);
    if (i < 0)
        throw EZEDiException(
            QStringLiteral("Valor string inválido para %1: %2").arg(QString::fromLatin1(tipo), s));
    return int(i);
}
// Position and code part at the end: "4" is 4 but "9" is 5.
const QStringList kEnteGov = {"", "1", "2", "3", "4", "9"};
const QStringList kOperGov = {"", "1", "2"};
// The three-digit codes are sparse, so only the position counts: "000" is 1, "200" is 4 and "830"
// is 17.
const QStringList kCSTIBSCBS = {"",    "000", "010", "011", "200", "210", "220", "221", "222",
                                "400", "410", "510", "550", "620", "800", "810", "820", "830"};
// The codes have no gaps after the empty one, so position and number agree: "13" is 13.
const QStringList kCredPres = {"",   "01", "02", "03", "04", "05", "06",
                               "07", "08", "09", "10", "11", "12", "13"};

} // namespace

// As in the pairs that follow, writer and reader name the same table; giving one of them another
// table would break the round trip.
QString TpImpToStr(TpcnTipoImpressao v)
{
    return escrever(v, tpImp());
}
TpcnTipoImpressao StrToTpImp(bool& ok, const QString& s)
{
    return ler<TpcnTipoImpressao>(ok, s, tpImp());
}
QString TpEmisToStr(TpcnTipoEmissao v)
{
    return escrever(v, tpEmis());
}
TpcnTipoEmissao StrToTpEmis(bool& ok, const QString& s)
{
    return ler<TpcnTipoEmissao>(ok, s, tpEmis());
}
QString TpAmbToStr(TpcnTipoAmbiente v)
{
    return escrever(v, tpAmb());
}
TpcnTipoAmbiente StrToTpAmb(bool& ok, const QString& s)
{
    return ler<TpcnTipoAmbiente>(ok, s, tpAmb());
}
QString ProcEmiToStr(TpcnProcEmi v)
{
    return escrever(v, procEmi());
}
TpcnProcEmi StrToProcEmi(bool& ok, const QString& s)
{
    return ler<TpcnProcEmi>(ok, s, procEmi());
}
QString OrigToStr(TpcnOrig v)
{
    return escrever(v, orig());
}
// Empty text is accepted here and gives the last member, not the first.
TpcnOrig StrToOrig(bool& ok, const QString& s)
{
    return ler<TpcnOrig>(ok, s, orig());
}
QString CSOSNIcmsToStr(TpcnCSOSNIcms v)
{
    return escrever(v, csosn());
}
TpcnCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& s)
{
    return ler<TpcnCSOSNIcms>(ok, s, csosn());
}
QString CSTPISToStr(TpcnCSTPIS v)
{
    return escrever(v, cstPisCofins());
}
TpcnCSTPIS StrToCSTPIS(bool& ok, const QString& s)
{
    return ler<TpcnCSTPIS>(ok, s, cstPisCofins());
}
// Uses the PIS table on purpose: the two contributions share their codes and differ only in the
// enum type.
QString CSTCOFINSToStr(TpcnCSTCOFINS v)
{
    return escrever(v, cstPisCofins());
}
TpcnCSTCOFINS StrToCSTCOFINS(bool& ok, const QString& s)
{
    return ler<TpcnCSTCOFINS>(ok, s, cstPisCofins());
}
QString TpRodadoToStr(TpcnTpRodado v)
{
    return escrever(v, tpRodado());
}
TpcnTpRodado StrToTpRodado(bool& ok, const QString& s)
{
    return ler<TpcnTpRodado>(ok, s, tpRodado());
}
QString TpCarroceriaToStr(TpcnTpCarroceria v)
{
    return escrever(v, tpCarroceria());
}
TpcnTpCarroceria StrToTpCarroceria(bool& ok, const QString& s)
{
    return ler<TpcnTpCarroceria>(ok, s, tpCarroceria());
}
// Writes "3" for RTRegimeNormal even when the value was read from "0".
QString RegTribToStr(TpcnRegTrib v)
{
    return escrever(v, regTrib());
}
TpcnRegTrib StrToRegTrib(bool& ok, const QString& s)
{
    return ler<TpcnRegTrib>(ok, s, regTrib());
}
QString RegTribISSQNToStr(TpcnRegTribISSQN v)
{
    return escrever(v, regTribISSQN());
}
TpcnRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s)
{
    return ler<TpcnRegTribISSQN>(ok, s, regTribISSQN());
}
QString indRatISSQNToStr(TpcnindRatISSQN v)
{
    return escrever(v, indRatISSQN());
}
TpcnindRatISSQN StrToindRatISSQN(bool& ok, const QString& s)
{
    return ler<TpcnindRatISSQN>(ok, s, indRatISSQN());
}
QString indRegraToStr(TpcnindRegra v)
{
    return escrever(v, indRegra());
}
TpcnindRegra StrToindRegra(bool& ok, const QString& s)
{
    return ler<TpcnindRegra>(ok, s, indRegra());
}
QString CodigoMPToStr(TpcnCodigoMP v)
{
    return escrever(v, codigoMP());
}
TpcnCodigoMP StrToCodigoMP(bool& ok, const QString& s)
{
    return ler<TpcnCodigoMP>(ok, s, codigoMP());
}
QString UnidTranspToStr(TpcnUnidTransp v)
{
    return escrever(v, unidTransp());
}
TpcnUnidTransp StrToUnidTransp(bool& ok, const QString& s)
{
    return ler<TpcnUnidTransp>(ok, s, unidTransp());
}
QString UnidCargaToStr(TpcnUnidCarga v)
{
    return escrever(v, unidCarga());
}
TpcnUnidCarga StrToUnidCarga(bool& ok, const QString& s)
{
    return ler<TpcnUnidCarga>(ok, s, unidCarga());
}
QString indIEDestToStr(TpcnindIEDest v)
{
    return escrever(v, indIEDest());
}
TpcnindIEDest StrToindIEDest(bool& ok, const QString& s)
{
    return ler<TpcnindIEDest>(ok, s, indIEDest());
}
QString indIncentivoToStr(TpcnindIncentivo v)
{
    return escrever(v, umDois());
}
TpcnindIncentivo StrToindIncentivo(bool& ok, const QString& s)
{
    return ler<TpcnindIncentivo>(ok, s, umDois());
}
QString TpPropToStr(TpcnTpProp v)
{
    return escrever(v, zeroUmDois());
}
TpcnTpProp StrToTpProp(bool& ok, const QString& s)
{
    return ler<TpcnTpProp>(ok, s, zeroUmDois());
}
QString UnidMedToStr(TpcnUnidMed v)
{
    return escrever(v, unidMed());
}
TpcnUnidMed StrToUnidMed(bool& ok, const QString& s)
{
    return ler<TpcnUnidMed>(ok, s, unidMed());
}
QString TpModalToStr(TpcnTpModal v)
{
    return escrever(v, tpModal());
}
TpcnTpModal StrToTpModal(bool& ok, const QString& s)
{
    return ler<TpcnTpModal>(ok, s, tpModal());
}
QString TpNavegacaoToStr(TpcnTpNavegacao v)
{
    return escrever(v, zeroUm());
}
TpcnTpNavegacao StrToTpNavegacao(bool& ok, const QString& s)
{
    return ler<TpcnTpNavegacao>(ok, s, zeroUm());
}
QString tpIntegraToStr(TtpIntegra v)
{
    return escrever(v, tpIntegra());
}
TtpIntegra StrTotpIntegra(bool& ok, const QString& s)
{
    return ler<TtpIntegra>(ok, s, tpIntegra());
}
// The first member writes "1" and the second "0".
QString TIndicadorToStr(TIndicador v)
{
    return escrever(v, indicador());
}
TIndicador StrToTIndicador(bool& ok, const QString& s)
{
    return ler<TIndicador>(ok, s, indicador());
}
QString TIndicadorExToStr(TIndicadorEx v)
{
    return escrever(v, indicadorEx());
}
TIndicadorEx StrToTIndicadorEx(bool& ok, const QString& s)
{
    return ler<TIndicadorEx>(ok, s, indicadorEx());
}
QString tpNFToStr(TpcnTpNF v)
{
    return escrever(v, zeroUm());
}
TpcnTpNF StrTotpNF(bool& ok, const QString& s)
{
    return ler<TpcnTpNF>(ok, s, zeroUm());
}
// Reads only; no function here turns a TSituacaoDFe back into its code.
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& s)
{
    return ler<TSituacaoDFe>(ok, s, situacaoDFe());
}

// The texts follow the positions of codigoMP, not the code numbers: "15" is position 9, "Boleto
// Bancário". A code inserted there needs its text inserted here at the same place.
QString CodigoMPToDescricao(TpcnCodigoMP v)
{
    static const char* const d[] = {"Dinheiro",
                                    "Cheque",
                                    "Cartão de Crédito",
                                    "Cartão de Débito",
                                    "Crédito Loja",
                                    "Vale Alimentação",
                                    "Vale Refeição",
                                    "Vale Presente",
                                    "Vale Combustível",
                                    "Boleto Bancário",
                                    "Depósito Bancário",
                                    "Pagamento Instantâneo (PIX)",
                                    "Transferência Bancária",
                                    "Programa de Fidelidade",
                                    "Sem Pagamento",
                                    "Outros"};
    // A value outside the list gives an empty text. The accented texts are decoded as UTF-8;
    // Latin-1 would garble them.
    return v >= 0 && v < int(std::size(d)) ? QString::fromUtf8(d[v]) : QString();
}

// Parallel to unidMed: "00" is M3 and "05" is MMBTU.
QString UnidMedToDescricaoStr(TpcnUnidMed v)
{
    static const char* const d[] = {"M3", "KG", "TON", "UND", "LT", "MMBTU"};
    return v >= 0 && v < int(std::size(d)) ? QString::fromLatin1(d[v]) : QString();
}

// Parallel to tpModal: "01" is position 0, "RODOVIÁRIO".
QString TpModalToStrText(TpcnTpModal v)
{
    static const char* const d[] = {"RODOVIÁRIO",  "AÉREO",      "AQUAVIÁRIO",
                                    "FERROVIÁRIO", "DUTOVIÁRIO", "MULTIMODAL"};
    return v >= 0 && v < int(std::size(d)) ? QString::fromUtf8(d[v]) : QString();
}

// Maps each code to the one that represents its group: 102, 103, 300 and 400 share "102", and 202
// and 203 share "202". CSOSNIcmsToStrIdGrupo groups the codes in the same way, so a new code needs
// a case in both.
QString CSOSNIcmsToStrTagPos(TpcnCSOSNIcms v)
{
    switch (v) {
    case csosn101:
        return QStringLiteral("101");
    case csosn102:
    case csosn103:
    case csosn300:
    case csosn400:
        return QStringLiteral("102");
    case csosn201:
        return QStringLiteral("201");
    case csosn202:
    case csosn203:
        return QStringLiteral("202");
    case csosn500:
        return QStringLiteral("500");
    case csosn900:
        return QStringLiteral("900");
    // Reached by the member of the empty code, which belongs to no group.
    default:
        return {};
    }
}

QString CSOSNIcmsToStrIdGrupo(TpcnCSOSNIcms v)
{
    switch (v) {
    case csosn101:
        return QStringLiteral("10c");
    case csosn102:
    case csosn103:
    case csosn300:
    case csosn400:
        return QStringLiteral("10d");
    case csosn201:
        return QStringLiteral("10e");
    case csosn202:
    case csosn203:
        return QStringLiteral("10f");
    case csosn500:
        return QStringLiteral("10g");
    case csosn900:
        return QStringLiteral("10h");
    // A value without a case gets an empty identifier, as in CSOSNIcmsToStrTagPos.
    default:
        return {};
    }
}

// Not the inverse of StrToCSTICMS for every member: row 14 ("10part") writes "10", which reads
// back as row 1. Code that must keep the distinction has to carry the member, not the text.
QString CSTICMSToStr(TpcnCSTIcms v)
{
    return v >= 0 && v < int(std::size(kCST)) ? QString::fromUtf8(kCST[v].escrito) : QString();
}

// Goes through cstLeitura, so an unknown text gives the empty situation with ok false.
TpcnCSTIcms StrToCSTICMS(bool& ok, const QString& s)
{
    return ler<TpcnCSTIcms>(ok, s, cstLeitura());
}

QString CSTICMSToDescricao(TpcnCSTIcms v)
{
    return v >= 0 && v < int(std::size(kCST)) ? QString::fromUtf8(kCST[v].descricao) : QString();
}

// Several situations share a group: "40", "41" and "50" all give "06", and the two PARTILHA rows
// give "10a".
QString CSTICMSToStrIdGrupo(TpcnCSTIcms v)
{
    return v >= 0 && v < int(std::size(kCST)) ? QString::fromUtf8(kCST[v].idGrupo) : QString();
}

// The comparison is exact: "SP" gives 35, while "sp" or an unknown state gives -1.
int UFtoCUF(const QString& uf)
{
    for (const auto& u : kUFsComCodigo)
        if (uf == QLatin1StringView(u.uf))
            return u.codigo;
    return -1;
}

// The reverse lookup: 35 gives "SP", and a number outside the table an empty text.
QString CUFtoUF(int codigo)
{
    for (const auto& u : kUFsComCodigo)
        if (u.codigo == codigo)
            return QString::fromLatin1(u.uf);
    return {};
}

TSchemaDFe StrToSchemaDFe(const QString& texto)
{
    // Keeps what stands before the first underscore and adds the prefix when it is absent:
    // "procNFe_v4.00.xsd" becomes "schprocNFe", which is value 2. A text without an underscore is
    // used whole.
    QString nome = texto.section(QLatin1Char('_'), 0, 0);
    if (!nome.startsWith(QStringLiteral("sch")))
        nome.prepend(QStringLiteral("sch"));
    for (int i = 0; i < int(std::size(kSchemas)); ++i)
        if (nome.compare(QLatin1StringView(kSchemas[i]), Qt::CaseInsensitive) == 0)
            return TSchemaDFe(i);
    // The message shows the name after cutting and prefixing, not the text that was passed in.
    throw EZEDiException(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(nome));
}

// Members that share a code write the same text, so the result identifies an event only together
// with its document kind.
QString TpEventoToStr(TpcnTpEvento v)
{
    return v >= 0 && v < int(std::size(kEventos)) ? QString::fromLatin1(kEventos[v].codigo) : QString();
}

QString TpEventoToDescStr(TpcnTpEvento v)
{
    return v >= 0 && v < int(std::size(kEventos)) ? QString::fromLatin1(kEventos[v].nome) : QString();
}

void RegisterStrToTpEventoDFe(TStrToTpEventoDFeFunc leitor, const QString& nomeDFe)
{
    // Stored in upper case, as the lookup does with its own argument, so "NFe" and "nfe" name the
    // same kind.
    const QString nome = nomeDFe.toUpper();
    // Covers both the search and the insertion; released in between, two threads could each add
    // the same kind.
    const std::lock_guard trava(travaRegistro());
    for (const auto& r : registro())
        if (r.nome == nome)
            return; // the first registration stays
    registro().push_back({leitor, nome});
}

// Finds the reader of the document kind and lets it interpret the code. For a kind nobody
// registered the result is evNaoMapeado and ok keeps the value the caller gave it.
TpcnTpEvento StrToTpEventoDFe(bool& ok, const QString& codigo, const QString& nomeDFe)
{
    const QString nome = nomeDFe.toUpper();
    TStrToTpEventoDFeFunc leitor = nullptr;
    {
        // The lock covers only the search. The reader runs after its release, so a reader that
        // registers something itself does not deadlock on this non-recursive mutex.
        const std::lock_guard trava(travaRegistro());
        for (const auto& e : registro())
            if (e.nome == nome)
                leitor = e.leitor;
    }
    return leitor ? leitor(ok, codigo) : evNaoMapeado;
}

QString tpEnteGovToStr(TtpEnteGov v)
{
    return EnumeradoToStrPorIndice(v, kEnteGov);
}
// This reader and the three after it have no ok flag: an unknown text throws EZEDiException naming
// the type, while an empty one gives the first member.
TtpEnteGov StrTotpEnteGov(const QString& s)
{
    return TtpEnteGov(lerReforma(s, kEnteGov, "TtpEnteGov"));
}
QString tpOperGovToStr(TtpOperGov v)
{
    return EnumeradoToStrPorIndice(v, kOperGov);
}
TtpOperGov StrTotpOperGov(const QString& s)
{
    return TtpOperGov(lerReforma(s, kOperGov, "TtpOperGov"));
}
// Unlike the reader, writing does not throw: a value outside the list gives an empty text, the
// same as the first member's.
QString CSTIBSCBSToStr(TCSTIBSCBS v)
{
    return EnumeradoToStrPorIndice(v, kCSTIBSCBS);
}
TCSTIBSCBS StrToCSTIBSCBS(const QString& s)
{
    return TCSTIBSCBS(lerReforma(s, kCSTIBSCBS, "TCSTIBSCBS"));
}
QString cCredPresToStr(TcCredPres v)
{
    return EnumeradoToStrPorIndice(v, kCredPres);
}
TcCredPres StrTocCredPres(const QString& s)
{
    return TcCredPres(lerReforma(s, kCredPres, "TcCredPres"));
}
