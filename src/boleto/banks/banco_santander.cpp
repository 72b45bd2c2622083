/*
 * Turns this bank's file formats into data for the boleto engine: tables pair a column range with
 * a literal or with a callback that takes its value from a Contexto. TZEDiBancoSantander gathers
 * the record builders, return readers, code tables and rule functions into one static description.
 * When a remittance is written, prepararTitulo first derives values that depend on several title
 * fields and stores them by name in c.valores; the record tables then read them by that name, so
 * the two sides must agree on the spelling. Some helpers also rewrite the title itself, which
 * makes the order of calls matter. When a return is read, the header is checked against the
 * configured beneficiary before any of the beneficiary's fields are replaced.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>
#include <algorithm>

// Bank 033, Santander: a twelve-digit nosso número whose módulo-11 digit is computed over its last
// seven digits in CNAB 400 and over all twelve in CNAB 240; the free field carries the
// beneficiary's code and the modality. CNAB 400 with the PIX and message records and the total in
// the trailer, CNAB 240 with P and, for registrations, Q, R, Y-03 and S.
namespace {

using namespace boleto;
using enum TipoCampo;

bool cnab240Santander(const TZEDiBancoClass& b)
{
    // Only c240 counts as CNAB 240; with any other layout value the functions that ask here take
    // their CNAB 400 path.
    return b.Boleto().LayoutRemessa == c240;
}

QString formatarSantander(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // In CNAB 240 the stored number goes out unchanged, without padding; otherwise it is reduced
    // to seven positions, so "000001234567" becomes "1234567".
    return cnab240Santander(b) ? t.NossoNumero() : PadEsquerda(Ultimos(t.NossoNumero(), 7), 7);
}

QString digitoSantander(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // The digit is taken over whatever formatarSantander returns, so a change there moves the
    // digit in the printed number, in both remittances and in the barcode's free field together.
    return CalcularDigito(regras::Modulo11Padrao(), formatarSantander(b, t)).texto;
}

bool versaoV1Santander(const TZEDiBancoClass& b)
{
    // The comparison is exact and case-sensitive. V1 drops the check digit from the printed
    // number; any other version, an empty one included, keeps it.
    return b.Boleto().Configuracoes.WebService.VersaoDF == QLatin1String("V1");
}

QString nossoNumeroImpressoSantander(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Maps the short carteira codes to the three-digit ones. The key is a number, so "5", "05" and
    // "005" all become "101".
    static const QHash<int, QString> carteiras = {{4, "102"}, {5, "101"}, {6, "201"}};
    const int n = int(LerInteiro(t.Carteira()).value_or(0));
    // This changes the title and not just the printed text: code that runs later sees the new
    // carteira. That is why codigoCarteiraSantander accepts both spellings, such as "005" and
    // "101". Text that is not a number reads as 0, is not in the map and stays as it was.
    if (carteiras.contains(n))
        t.SetCarteira(carteiras.value(n));
    // A blank separates the number from its digit for printing. The free field builds on the same
    // text and keeps only the digits, so the separator can be changed here without touching the
    // barcode, provided it is not itself a digit.
    const QString sufixo = versaoV1Santander(b) ? QString() : QLatin1Char(' ') + digitoSantander(b, t);
    return PadEsquerda(t.NossoNumero(), 12) + sufixo;
}

QString especieSantander(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Each pair holds the CNAB 240 code first and the CNAB 400 code second; an empty half means
    // the acronym has no code in that layout. "DM" is 02 in CNAB 240 and 01 in CNAB 400.
    static const QHash<QString, QPair<QString, QString>> especies = {
        {"DM", {"02", "01"}},  {"DS", {"04", "06"}},  {"NP", {"12", "02"}}, {"NR", {"13", ""}},
        {"NS", {"", "03"}},    {"RC", {"17", "05"}},  {"AP", {"20", ""}},   {"LC", {"", "07"}},
        {"BCC", {"31", "19"}}, {"BDP", {"32", "08"}}, {"BDA", {"33", ""}},  {"CH", {"97", ""}},
        {"ND", {"98", ""}}};
    // Blanks around the acronym are ignored, but its case is not: "dm" is not found.
    const auto it = especies.constFind(t.EspecieDoc.trimmed());
    if (cnab240Santander(b)) {
        // An acronym with an empty first half, such as "NS", is not accepted here and goes on to
        // the check of ready-made codes, where it is refused.
        if (it != especies.constEnd() && !it->first.isEmpty())
            return it->first;
        // A title may already carry the bank's code in place of an acronym. This test uses the
        // untrimmed text, so "02" passes and " 02" is refused. Codes 31, 32 and 33 are reached
        // through their acronyms only.
        static const QStringList codigos = {"02", "04", "12", "13", "17", "20", "97", "98"};
        if (codigos.contains(t.EspecieDoc))
            return t.EspecieDoc;
        throw BoletoError(QStringLiteral("Espécie de documento informada incorretamente!"));
    }
    // CNAB 400 refuses nothing: an unknown acronym, or one without a code here such as "NR", is
    // returned exactly as the title holds it.
    return it != especies.constEnd() && !it->second.isEmpty() ? it->second : t.EspecieDoc;
}

QString tipoSacadoSantander(const TZEDiTitulo& t)
{
    // CNAB 400 sends both digits, while segment Q keeps only the second one, so "02" becomes "2"
    // and "99" becomes "9". A new code must therefore still make sense when cut to its last digit.
    switch (t.Sacado.Pessoa) {
    case pFisica:
        return QStringLiteral("01");
    case pJuridica:
        return QStringLiteral("02");
    case pOutras:
        return QStringLiteral("99");
    default:
        return QStringLiteral("00");
    }
}

QString caracSantander(const TZEDiTitulo& t)
{
    // Three kinds share code 5, and any kind not named here falls to 1, so a new value of the
    // enumeration is sent as 1 until it gets its own case.
    switch (t.CaracTitulo) {
    case tcVinculada:
    case tcDireta:
    case tcSimplesRapComReg:
        return QStringLiteral("5");
    case tcCaucionada:
        return QStringLiteral("3");
    case tcDescontada:
        return QStringLiteral("4");
    case tcCaucionadaRapComReg:
        return QStringLiteral("6");
    default:
        return QStringLiteral("1");
    }
}

QString doisDigitosSantander(qint64 n)
{
    // A term of three digits is refused instead of being cut, which would send the bank a
    // different number of days: 7 gives "07" and 100 throws. Negative numbers are not checked
    // here; the callers pass positive counts or absolute differences.
    if (n > 99)
        throw BoletoError(QStringLiteral("%1 dias não cabem em 2 posições").arg(n));
    return ZerosEsquerda(n, 2);
}

// The protest and write-off terms; the title's instructions are stored as the bank reads them.
QString prazosSantander(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // CNAB 240 needs four characters for segment P: protest code, two digits of days, write-off
    // code. With a valid protest date, 5 running days and both instructions blank, the result is
    // "1" + "05" + "2", that is "1052".
    if (cnab240Santander(b)) {
        t.Instrucao1 = t.Instrucao1.trimmed();
        t.Instrucao2 = t.Instrucao2.trimmed();
        QString dias = QStringLiteral("00");
        // Both a valid date and a positive count are required. The days come from DiasDeProtesto
        // as given, whereas CNAB 400 below computes them from the dates.
        if (t.DataProtesto().isValid() && t.DiasDeProtesto > 0) {
            // A protest code the title already carries is respected if it is in the list; anything
            // else, blank included, is replaced by 1 for running days or 2 for the other kind of
            // counting.
            if (!QStringList{"0", "1", "2", "3", "9"}.contains(t.Instrucao1))
                t.Instrucao1 = t.TipoDiasProtesto == diCorridos ? QStringLiteral("1") : QStringLiteral("2");
            dias = doisDigitosSantander(t.DiasDeProtesto);
        } else {
            // Without a protest term the code is forced to 0 even if the title had another, so
            // that code and days agree: the text then starts with "000".
            t.Instrucao1 = QStringLiteral("0");
        }
        // A blank write-off code defaults to 2, but a filled one outside 1 to 3 stops the title.
        // By then the first instruction has already been rewritten.
        if (t.Instrucao2.isEmpty())
            t.Instrucao2 = QStringLiteral("2");
        else if (!QStringList{"1", "2", "3"}.contains(t.Instrucao2))
            throw BoletoError(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
        return t.Instrucao1 + dias + t.Instrucao2;
    }
    // CNAB 400 returns only the two digits of days. The protest date must fall strictly after the
    // due date; on the same day or earlier the term is "00" and the instructions stay untouched.
    if (!(t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()))
        return QStringLiteral("00");
    // The term is the distance between the two dates: due on the 10th and protested on the 15th of
    // the same month gives "05". More than 99 days throws.
    const QString dias = doisDigitosSantander(DiasEntre(t.Vencimento(), t.DataProtesto()));
    // Instruction 06 has to accompany the days. It goes into the first slot if that one is blank,
    // otherwise into the second, replacing its content. If either slot already holds 06 nothing
    // changes, so a second run on the same title gives the same result.
    if (t.Instrucao1.trimmed() != QLatin1String("06") && t.Instrucao2.trimmed() != QLatin1String("06")) {
        if (t.Instrucao1.trimmed().isEmpty())
            t.Instrucao1 = QStringLiteral("06");
        else
            t.Instrucao2 = QStringLiteral("06");
    }
    return dias;
}

QString codigoCarteiraSantander(const Contexto& c)
{
    const QString carteira = c.t().Carteira();
    // The fallback for a carteira that matches none of the cases below is its first character, or
    // "0" when it is empty.
    QString r = carteira.isEmpty() ? QStringLiteral("0") : carteira.left(1);
    // Both spellings are tested because nossoNumeroImpressoSantander may or may not have run on
    // this title already.
    const bool c101 = carteira == QLatin1String("101") || carteira == QLatin1String("005");
    // This case must come before the plain test of c101: the same carteira is 1 when the bank
    // issues the slip and 5 when it does not.
    if (c.cedente.ResponEmissao == tbBancoEmite && c101)
        return QStringLiteral("1");
    // The CNAB 400 detail compares the stored carteira with this "5" to decide whether to send the
    // branch, so the two places have to change together.
    if (c101)
        return QStringLiteral("5");
    if (carteira == QLatin1String("201") || carteira == QLatin1String("006"))
        return QStringLiteral("6");
    if (carteira == QLatin1String("102") || carteira == QLatin1String("004"))
        return QStringLiteral("4");
    return r;
}

// The account's last character, needed by the bank's records: an empty account is refused.
QString ultimoDaContaSantander(const Contexto& c)
{
    const QString conta = c.cedente.Conta();
    // Without this check right(1) on an empty account would give an empty string, and the record
    // would go out without the character.
    if (conta.isEmpty())
        throw BoletoError(QStringLiteral("a conta do cedente não foi informada"));
    return conta.right(1);
}

QString comandoSantander(const Contexto& c)
{
    // The code comes from the kind of occurrence asked of the title. It fills the command column
    // in both layouts, and registroSantander also uses it to decide which CNAB 240 segments
    // follow.
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
}

QString tipoChaveSantander(TZEDiPIXTipoChave tipo)
{
    // These codes serve the PIX record of CNAB 400 and segment Y-03 alike. A title without a key
    // would give 0, but both records are left out when the key type is tchNenhuma.
    switch (tipo) {
    case tchEmail:
        return QStringLiteral("4");
    case tchCPF:
        return QStringLiteral("1");
    case tchCNPJ:
        return QStringLiteral("2");
    case tchCelular:
        return QStringLiteral("3");
    case tchAleatoria:
        return QStringLiteral("5");
    default:
        return QStringLiteral("0");
    }
}

LayoutRegistro mensagem400Santander(int grupo)
{
    const auto linha = [grupo](int i) {
        // Group 0 takes messages 0 to 2 and group 1 takes 3 to 5. Reading with value() gives an
        // empty text past the end of the list, so a title with fewer messages needs no size check.
        // Messages from index 6 on are not sent in CNAB 400.
        return [grupo, i](const Contexto& c) { return RemoverAcentos(c.t().Mensagem.value(3 * grupo + i)); };
    };
    // These fields are built at run time, not in a constexpr table like the other records, because
    // the message callbacks capture the group number.
    return LayoutRegistro{.nome = QStringLiteral("Mensagem %1").arg(grupo + 1),
                          .maiusculas = true,
                          .campos = {{1, 1, N, "Código do registro", "2"},
                                     Campo::Brancos(2, 17),
                                     {18, 37, N, "Código de transmissão",
                                      [](const Contexto& c) { return c.cedente.CodigoTransmissao; }},
                                     Campo::Brancos(38, 47),
                                     {48, 49, N, "Linha", "01"},
                                     {50, 99, A, "Mensagem", linha(0)},
                                     {100, 101, N, "Linha", "02"},
                                     {102, 151, A, "Mensagem", linha(1)},
                                     {152, 153, N, "Linha", "02"},
                                     {154, 203, A, "Mensagem", linha(2)},
                                     Campo::Brancos(204, 382),
                                     {383, 383, A, "Literal", "I"},
                                     {384, 384, A, "Último da conta",
                                      [](const Contexto& c) {
                                          // An empty account becomes "0" here, whereas the detail
                                          // record calls ultimoDaContaSantander and throws.
                                          return c.cedente.Conta().isEmpty() ? QStringLiteral("0")
                                                                             : c.cedente.Conta().right(1);
                                      }},
                                     {385, 385, A, "Dígito da conta",
                                      [](const Contexto& c) {
                                          // Only the first character of the digit is used, and a
                                          // missing one is written as "0".
                                          return c.cedente.ContaDigito.isEmpty()
                                                     ? QStringLiteral("0")
                                                     : c.cedente.ContaDigito.left(1);
                                      }},
                                     Campo::Brancos(386, 394),
                                     {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}},
                          .presente = [grupo](const Contexto& c) {
                              // The first message record goes out for any title, even one without
                              // messages; only the second is optional.
                              if (grupo == 0)
                                  return true;
                              // One filled message among indexes 3 to 5 is enough for the second
                              // record, so a title with four messages gets both and one with three
                              // gets only the first.
                              for (int i = 3; i < 6; ++i)
                                  if (!c.t().Mensagem.value(i).isEmpty())
                                      return true;
                              return false;
                          }};
}

QString regraPagamentoSantander(const TZEDiTitulo& t)
{
    // The range is checked before the shift by one, so only "01", "02" and "03" can reach the
    // record; a title with 3, for example, throws and never becomes "04".
    if (t.TipoPagamento < 0 || t.TipoPagamento > 2)
        throw BoletoError(
            QStringLiteral("a regra de pagamento %1 não é uma das três do banco").arg(t.TipoPagamento));
    return ZerosEsquerda(t.TipoPagamento + 1, 2);
}

// Ranges count from 1 and include both ends, so 12 to 26 is fifteen columns. Together they cover 1
// to 400 without a gap or overlap, a property to preserve when an entry is resized.
constexpr LinhaLayout kRemessa400SantanderCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 46, N, "Código de transmissão", [](const Contexto& c) { return c.cedente.CodigoTransmissao; }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "033"},
    {80, 94, A, "Nome do banco", "SANTANDER"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Zeros(101, 116),
    LinhaLayout::Brancos(117, 391),
    {392, 394, N, "Zeros", "000"},
    {395, 400, N, "Sequencial", "000001"}};

// This table depends on prepararTitulo having run for the same title: "carteira" and "protesto"
// are read from the stored values, and the instruction columns 157 to 160 read the title after
// prazosSantander may have added 06.
constexpr LinhaLayout kRemessa400SantanderDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição do cedente",
     [](const Contexto& c) {
         // Any kind other than pJuridica is sent as 01, so there is no third code for the
         // beneficiary as there is for the payer.
         return c.cedente.TipoInscricao() == pJuridica ? QStringLiteral("02") : QStringLiteral("01");
     }},
    {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {18, 37, A, "Código de transmissão",
     [](const Contexto& c) {
         // The code is trimmed and then filled with zeros on the right up to 20, so a code of 15
         // characters gets five zeros after it. Trimming first keeps stray blanks from ending up
         // between the code and the zeros.
         return PadDireita(c.cedente.CodigoTransmissao.trimmed(), 20, QLatin1Char('0'));
     }},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {63, 69, N, "Nosso número", [](const Contexto& c) { return Ultimos(c.t().NossoNumero(), 7); }},
    {70, 70, N, "Dígito do nosso número", [](const Contexto& c) { return digitoSantander(c.banco, c.t()); }},
    {71, 76, N, "Data do abatimento",
     [](const Contexto& c) {
         const QDate d = c.t().DataAbatimento;
         // A date before the year 2000 is treated as not filled in, just like an invalid one, and
         // both are sent as zeros. The discount date further down follows the same rule.
         return d.isValid() && d >= QDate(2000, 1, 1) ? fonte::DataCurta(d) : QStringLiteral("000000");
     }},
    LinhaLayout::Brancos(77, 77),
    {78, 78, N, "Multa",
     [](const Contexto& c) {
         // The flag depends on the percentage alone: 4 when it is above zero, otherwise 0.
         return c.t().PercentualMulta.positivo() ? QStringLiteral("4") : QStringLiteral("0");
     }},
    {79, 82, N, "Percentual da multa",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentesimos(saida, c.t().PercentualMulta); }},
    {83, 84, N, "Zeros", "00"},
    LinhaLayout::Zeros(85, 97),
    LinhaLayout::Brancos(98, 101),
    {102, 107, N, "Data da multa",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataMulta); }},
    {108, 108, N, "Código da carteira",
     [](const Contexto& c, QString& saida) {
         // The stored carteira may be a first character that is not a digit, since
         // codigoCarteiraSantander falls back to it; such a value is written as 0 in this numeric
         // column.
         AcrescentarNumero(saida, LerInteiro(c.valor(QStringLiteral("carteira"))).value_or(0));
     }},
    {109, 110, N, "Comando", comandoSantander},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco", "033"},
    {143, 147, N, "Agência cobradora",
     [](const Contexto& c) {
         // The branch is sent only for carteira 5: branch "1234" with digit "5" gives "12345". Any
         // other carteira, including the 1 used when the bank issues the slip, sends five zeros. A
         // formatted branch is reduced to its digits first.
         return c.valor(QStringLiteral("carteira")) == QLatin1String("5")
                    ? PadEsquerda(SomenteDigitos(c.cedente.Agencia()) + c.cedente.AgenciaDigito, 5)
                    : QStringLiteral("00000");
     }},
    {148, 149, Ar, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {150, 150, A, "Aceite", "N"},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 158, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1.trimmed(); }},
    {159, 160, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2.trimmed(); }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorMoraJuros); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c) {
         const QDate d = c.t().DataDesconto;
         // Year 2000 is the earliest accepted here too, so an unset discount date cannot reach the
         // file as a real-looking one.
         return d.isValid() && d >= QDate(2000, 1, 1) ? fonte::DataCurta(d) : QStringLiteral("000000");
     }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return tipoSacadoSantander(c.t()); }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {275, 314, A, "Endereço do sacado",
     [](const Contexto& c) { return c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero; }},
    {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    LinhaLayout::Brancos(352, 381),
    {382, 383, A, "Literal", " I"},
    {384, 384, A, "Último da conta", ultimoDaContaSantander},
    {385, 385, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito.left(1); }},
    LinhaLayout::Brancos(386, 391),
    {392, 393, N, "Dias para protesto",
     [](const Contexto& c) { return c.valor(QStringLiteral("protesto")); }},
    LinhaLayout::Brancos(394, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// The maximum and the minimum amount are both the title's value, so the two limits always
// coincide, whatever payment rule and number of payments the title asks for.
constexpr LinhaLayout kRemessa400SantanderPix[] = {
    {1, 1, N, "Código do registro", "8"},
    {2, 3, N, "Regra de pagamento", [](const Contexto& c) { return regraPagamentoSantander(c.t()); }},
    {4, 5, N, "Quantidade de pagamentos",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().QtdePagamentoParcial); }},
    {6, 6, N, "Tipo de valor", "2"},
    {7, 19, N, "Valor máximo",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {20, 24, N, "Zeros", "00000"},
    {25, 37, N, "Valor mínimo",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {38, 42, N, "Zeros", "00000"},
    {43, 43, N, "Tipo de chave",
     [](const Contexto& c) { return tipoChaveSantander(c.cedente.PIX.TipoChavePIX); }},
    {44, 120, A, "Chave", [](const Contexto& c) { return c.cedente.PIX.Chave; }},
    {121, 155, A, "TxId", [](const Contexto& c) { return c.t().QrCode().TxId; }},
    LinhaLayout::Brancos(156, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// The count in columns 2 to 7 and the sequence in 395 to 400 come from the same source, so they
// carry the same number. The total comes from the bank object, which must have summed the titles
// before this record is built.
constexpr LinhaLayout kRemessa400SantanderTrailer[] = {
    {1, 1, N, "Código do registro", "9"},
    {2, 7, N, "Registros", fonte::SequenciaAcrescida},
    {8, 20, N, "Valor total",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.banco.ValorTotalTitulos); }},
    LinhaLayout::Zeros(21, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

Remessa400 remessa400Santander()
{
    // Campos turns the constant table into the fields of a LayoutRegistro; name, upper-casing and
    // the condition for presence are added here, outside the tables.
    LayoutRegistro cabecalho{.nome = QStringLiteral("Header"),
                             .maiusculas = true,
                             .campos = Campos(kRemessa400SantanderCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessa400SantanderDetalhe)};
    // The PIX record depends on the beneficiary's key type, not on the title: with tchNenhuma it
    // is left out for the whole file.
    LayoutRegistro pix{
        .nome = QStringLiteral("PIX"),
        .maiusculas = true,
        .campos = Campos(kRemessa400SantanderPix),
        .presente = [](const Contexto& c) { return c.cedente.PIX.TipoChavePIX != tchNenhuma; }};
    // A title produces its records in this order: detail, PIX if there is a key, first message
    // record, second message record if it has text.
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe, pix, mensagem400Santander(0), mensagem400Santander(1)},
                      .trailer = {.nome = QStringLiteral("Trailer"),
                                  .maiusculas = true,
                                  .campos = Campos(kRemessa400SantanderTrailer)},
                      .prepararTitulo = [](Contexto& c) {
                          // The names used here must match those that the detail table passes to
                          // c.valor.
                          c.valores.insert(QStringLiteral("carteira"), codigoCarteiraSantander(c));
                          // Besides returning the days, this call may write 06 into the title's
                          // instructions, so it has to come before the detail record reads them.
                          c.valores.insert(QStringLiteral("protesto"), prazosSantander(c.banco, c.t()));
                      }};
}

std::vector<Campo> inicio240Santander(const char* segmento, std::vector<Campo> resto)
{
    // The first 17 columns are common to all the segments, so the segment tables start at column
    // 18. The lot is fixed at 0001, the same as in the lot header. The sequence is the bank
    // object's record counter as it stands when the segment is built.
    std::vector<Campo> c = {
        {1, 3, N, "Código do banco", "033"},
        {4, 7, N, "Lote", "0001"},
        {8, 8, N, "Tipo de registro", "3"},
        {9, 13, N, "Sequencial no lote",
         [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeRegistrosLote); }},
        {14, 14, A, "Segmento", segmento},
        Campo::Brancos(15, 15),
        {16, 17, N, "Código de movimento", comandoSantander}};
    // The specific fields are appended after the common ones; an entry below column 18 in a
    // segment table would collide with them.
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

bool registroSantander(const Contexto& c)
{
    // Code 01 is what brings segments Q, S and, on further conditions, R and Y-03. With any other
    // command the title is sent as segment P alone.
    return comandoSantander(c) == QLatin1String("01");
}

// Branch and digit, and the account's nine digits and digit, exactly: an account of another width
// would move every later field of the segment. The account's last nine digits and its digit's
// digits are added in place to the record's string.
void contaSantander(const Contexto& c, QString& saida)
{
    // The string already holds the earlier columns of the record, so the counts below are measured
    // from this mark and not from its start.
    const qsizetype antes = saida.size();
    AcrescentarSomenteDigitos(saida, c.cedente.Conta());
    const qsizetype digitos = saida.size() - antes;
    // A longer account loses its leading digits: "00123456789" is kept as "123456789". Eleven
    // digits is the form in which the return readers store an account. The copy moves toward the
    // front, so the overlapping ranges are handled correctly by std::copy.
    if (digitos > 9) {
        QChar* conta = saida.data() + antes;
        std::copy(conta + digitos - 9, conta + digitos, conta);
        CortarEm(saida, antes + 9);
    }
    AcrescentarSomenteDigitos(saida, c.cedente.ContaDigito);
    // The check runs after the digit is added and wants exactly ten. A five-digit account gives
    // six and is refused, not padded; a digit such as "X" adds nothing, leaves nine and is refused
    // as well.
    if (saida.size() - antes != 10)
        throw BoletoError(
            QStringLiteral("a conta \"%1-%2\" não tem os nove dígitos e o dígito que o banco pede")
                .arg(c.cedente.Conta(), c.cedente.ContaDigito));
}

QString mensagensSantander(const TZEDiTitulo& t, int primeira, int quantas)
{
    QString r;
    // The loop stops at the end of the list, so asking for more than there is does no harm: from
    // index 2, five wanted, a title with four messages yields indexes 2 and 3. Padding to 40 keeps
    // each message at a fixed place inside the joined field.
    for (int i = primeira; i < primeira + quantas && i < t.Mensagem.size(); ++i)
        r += PadDireita(t.Mensagem.at(i), 40);
    return r;
}

// The transmission code, blank-filled on the left to its 15 positions.
QString transmissaoSantander(const Contexto& c)
{
    return PadEsquerda(c.cedente.CodigoTransmissao, 15, QLatin1Char(' '));
}

// Lot 0000 with record type 0 marks the file level; the lot header uses 0001 with type 1 and the
// segments 0001 with type 3.
constexpr LinhaLayout kRemessa240SantanderHeaderArquivo[] = {
    {1, 3, N, "Código do banco", "033"},
    {4, 7, N, "Lote", "0000"},
    {8, 8, N, "Tipo de registro", "0"},
    LinhaLayout::Brancos(9, 16),
    {17, 17, N, "Tipo de inscrição", [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
    {18, 32, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {33, 47, A, "Código de transmissão", transmissaoSantander},
    LinhaLayout::Brancos(48, 72),
    {73, 102, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {103, 132, A, "Nome do banco", [](const Contexto& c) { return c.banco.Nome; }},
    LinhaLayout::Brancos(133, 142),
    {143, 143, N, "Código remessa", "1"},
    {144, 151, N, "Data de geração",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
    LinhaLayout::Brancos(152, 157),
    {158, 163, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {164, 166, N, "Versão do layout",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.LayoutVersaoArquivo); }},
    LinhaLayout::Brancos(167, 240)};

// The file has a single lot, numbered 0001 here and in inicio240Santander; the two literals have
// to stay equal. The remittance number is the same one the file header carries.
constexpr LinhaLayout kRemessa240SantanderHeaderLote[] = {
    {1, 3, N, "Código do banco", "033"},
    {4, 7, N, "Lote", "0001"},
    {8, 8, N, "Tipo de registro", "1"},
    {9, 9, A, "Operação", "R"},
    {10, 11, N, "Serviço", "01"},
    LinhaLayout::Brancos(12, 13),
    {14, 16, N, "Versão do lote",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.LayoutVersaoLote); }},
    LinhaLayout::Brancos(17, 17),
    {18, 18, N, "Tipo de inscrição", [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
    {19, 33, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    LinhaLayout::Brancos(34, 53),
    {54, 68, A, "Código de transmissão", transmissaoSantander},
    LinhaLayout::Brancos(69, 73),
    {74, 103, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    LinhaLayout::Brancos(104, 183),
    {184, 191, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {192, 199, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
    LinhaLayout::Brancos(200, 240)};

// Only the bank code and the blanks from column 24 are given; the table is combined with the
// standard trailer, which supplies columns 4 to 23.
constexpr LinhaLayout kRemessa240SantanderTrailerLote[] = {{1, 3, N, "Código do banco", "033"},
                                                           LinhaLayout::Brancos(24, 240)};

// As with the lot trailer, the columns left open, here 4 to 29, come from the standard record.
constexpr LinhaLayout kRemessa240SantanderTrailerArquivo[] = {{1, 3, N, "Código do banco", "033"},
                                                              LinhaLayout::Brancos(30, 240)};
// This segment goes out for any command. It reads "juros", "dataJuros" and "prazos" from the
// stored values, so prepararTitulo must have run for the title.
constexpr LinhaLayout kRemessa240SantanderSegmentoP[] = {
    // The branch's digits and its digit as five: their first five, or zeros before them.
    {18, 22, N, "Agência e dígito",
     [](const Contexto& c, QString& saida) {
         // Marks where this field begins, since the string already contains the first 17 columns.
         const qsizetype antes = saida.size();
         AcrescentarSomenteDigitos(saida, c.cedente.Agencia());
         AcrescentarTexto(saida, c.cedente.AgenciaDigito);
         const qsizetype n = saida.size() - antes;
         if (n > 5) {
             CortarEm(saida, antes + 5);
         } else if (n < 5) {
             // Branch "123" with digit "4" gives four characters; one place is opened and the text
             // moves right, ending as "01234".
             AbrirNoFim(saida, 5 - n);
             // The pointer is taken after the string has grown, because growing may move its
             // buffer and leave an earlier pointer dangling.
             QChar* agencia = saida.data() + antes;
             // The text moves right over itself, so it is copied from its end; a forward copy
             // would overwrite characters not yet moved.
             std::copy_backward(agencia, agencia + n, agencia + 5);
             std::fill(agencia, agencia + 5 - n, QLatin1Char('0'));
         }
     }},
    {23, 32, N, "Conta e dígito", contaSantander},
    {33, 42, N, "Conta cobrança e dígito", contaSantander},
    LinhaLayout::Brancos(43, 44),
    {45, 57, N, "Nosso número",
     [](const Contexto& c) {
         // Number and digit are joined before the zeros are removed, so "000000012345" with digit
         // d becomes "12345d". At least one character remains, which keeps an all-zero number from
         // turning into an empty field.
         QString v = c.t().NossoNumero() + digitoSantander(c.banco, c.t());
         while (v.size() > 1 && v.startsWith(QLatin1Char('0')))
             v.remove(0, 1);
         return v;
     }},
    {58, 58, N, "Característica", [](const Contexto& c) { return caracSantander(c.t()); }},
    {59, 59, N, "Forma de cadastramento",
     [](const Contexto& c) {
         // Only tctRegistrada gives 1; any other type of carteira is sent as 2.
         return c.cedente.TipoCarteira == tctRegistrada ? QStringLiteral("1") : QStringLiteral("2");
     }},
    {60, 60, N, "Tipo de documento",
     [](const Contexto& c) {
         // Anything other than 2 is sent as 1, so an unset or unexpected type never reaches the
         // file as it is.
         return c.cedente.TipoDocumento == 2 ? QStringLiteral("2") : QStringLiteral("1");
     }},
    LinhaLayout::Brancos(61, 62),
    {63, 77, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {78, 85, N, "Vencimento",
     [](const Contexto& c) {
         // 31 is the CNAB 240 code that especieSantander gives for "BCC"; such a title goes
         // without a due date, as zeros.
         return c.banco.DefineEspecieDoc(c.t()) == QLatin1String("31") ? QStringLiteral("00000000")
                                                                       : fonte::DataLonga(c.t().Vencimento());
     }},
    {86, 100, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {101, 105, N, "Agência cobradora", "00000"},
    LinhaLayout::Brancos(106, 106),
    {107, 108, N, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {109, 109, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {110, 117, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
    {118, 118, N, "Código de juros", [](const Contexto& c) { return c.valor(QStringLiteral("juros")); }},
    {119, 126, N, "Data de juros", [](const Contexto& c) { return c.valor(QStringLiteral("dataJuros")); }},
    {127, 141, N, "Juros",
     [](const Contexto& c) {
         // Code 2 leaves the formatting to the bank's routine, at the field's width of 15; the
         // other codes send the title's interest value in cents. The code tested is the one in
         // column 118, so column and value cannot disagree.
         if (c.valor(QStringLiteral("juros")) == QLatin1String("2"))
             return c.banco.FormatarMoraJurosRemessa(15, c.t());
         return fonte::Centavos(c.t().ValorMoraJuros);
     }},
    {142, 142, N, "Código do desconto",
     [](const Contexto& c) { return c.banco.DefineCodigoDesconto(c.t()); }},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c) { return c.banco.DefineDataDesconto(c.t(), QStringLiteral("ddMMyyyy")); }},
    {151, 165, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {166, 180, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {181, 195, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {196, 220, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {221, 224, A, "Protesto e baixa", [](const Contexto& c) { return c.valor(QStringLiteral("prazos")); }},
    {225, 225, N, "Zero", "0"},
    {226, 227, N, "Dias para baixa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // The difference is taken as absolute, so a limit ten days before the due date gives "10"
         // just like one ten days after. No limit date gives "00", and more than 99 days throws
         // and stops the title.
         return t.DataLimitePagto.isValid()
                    ? doisDigitosSantander(std::abs(DiasEntre(t.Vencimento(), t.DataLimitePagto)))
                    : QStringLiteral("00");
     }},
    {228, 229, N, "Zeros", "00"},
    LinhaLayout::Brancos(230, 240)};

// The postal code is reduced to digits before it is split, so "12345-678" and "12345678" both give
// "12345" and "678"; a short one leaves the suffix empty.
constexpr LinhaLayout kRemessa240SantanderSegmentoQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return tipoSacadoSantander(c.t()).mid(1, 1); }},
    {19, 33, N, "CNPJ/CPF do sacado",
     [](const Contexto& c) { return SomenteDigitos(c.t().Sacado.CNPJCPF).trimmed(); }},
    {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado.trimmed(); }},
    {74, 113, A, "Endereço do sacado",
     [](const Contexto& c) {
         // The two blanks are added even when the number or the complement is empty.
         const TZEDiSacado& s = c.t().Sacado;
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
     }},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro.trimmed(); }},
    {129, 133, N, "CEP", [](const Contexto& c) { return SomenteDigitos(c.t().Sacado.CEP).left(5); }},
    {134, 136, N, "Sufixo do CEP",
     [](const Contexto& c) { return SomenteDigitos(c.t().Sacado.CEP).mid(5, 3); }},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade.trimmed(); }},
    {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {154, 154, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) { return c.banco.DefineTipoSacadoAvalista(c.t()); }},
    // The guarantor's document as its digits: a punctuated one cut to the field would send the
    // bank dots and a slash in place of its last digits.
    {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {170, 209, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    {210, 221, N, "Zeros", "000000000000"},
    LinhaLayout::Brancos(222, 240)};

// Discounts 2 and 3 follow one pattern: a type above zero is what makes the date and the value
// count. A value left in a title whose type is zero is not sent.
constexpr LinhaLayout kRemessa240SantanderSegmentoR[] = {
    {18, 18, N, "Código do desconto 2",
     [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto2); }},
    {19, 26, N, "Data do desconto 2",
     [](const Contexto& c) {
         // The date needs both a type above zero and a valid date, otherwise eight zeros fill it.
         return c.t().TipoDesconto2 > 0 && c.t().DataDesconto2.isValid()
                    ? fonte::DataLonga(c.t().DataDesconto2)
                    : QStringLiteral("00000000");
     }},
    {27, 41, N, "Valor do desconto 2",
     [](const Contexto& c) {
         // The value depends only on the type; a leftover amount without a type is replaced by
         // zero.
         return c.t().TipoDesconto2 > 0 ? fonte::Centavos(c.t().ValorDesconto2) : QStringLiteral("0");
     }},
    {42, 42, N, "Código do desconto 3",
     [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto3); }},
    {43, 50, N, "Data do desconto 3",
     [](const Contexto& c) {
         return c.t().TipoDesconto3 > 0 && c.t().DataDesconto3.isValid()
                    ? fonte::DataLonga(c.t().DataDesconto3)
                    : QStringLiteral("00000000");
     }},
    {51, 65, N, "Valor do desconto 3",
     [](const Contexto& c) {
         return c.t().TipoDesconto3 > 0 ? fonte::Centavos(c.t().ValorDesconto3) : QStringLiteral("0");
     }},
    {66, 66, N, "Código da multa",
     [](const Contexto& c) { return c.t().MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"); }},
    {67, 74, N, "Data da multa",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataMulta); }},
    {75, 89, N, "Multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    LinhaLayout::Brancos(90, 99),
    {100, 179, A, "Mensagens 1 e 2", [](const Contexto& c) { return mensagensSantander(c.t(), 0, 2); }},
    LinhaLayout::Brancos(180, 240)};

// The "03" in columns 18 and 19 tells this kind of segment Y from others. The return reader looks
// for the same mark and reads the same ranges, 82 to 158 and 159 to 193.
constexpr LinhaLayout kRemessa240SantanderSegmentoY[] = {
    {18, 19, N, "Identificação", "03"},
    LinhaLayout::Brancos(20, 80),
    {81, 81, N, "Tipo de chave",
     [](const Contexto& c) { return tipoChaveSantander(c.cedente.PIX.TipoChavePIX); }},
    {82, 158, A, "Chave", [](const Contexto& c) { return c.cedente.PIX.Chave; }},
    {159, 193, A, "TxId", [](const Contexto& c) { return c.t().QrCode().TxId; }},
    LinhaLayout::Brancos(194, 240)};

// Five messages of 40 characters fill the 200 columns from 19 to 218. They start at index 2
// because indexes 0 and 1 belong to segment R.
constexpr LinhaLayout kRemessa240SantanderSegmentoS[] = {{18, 18, N, "Tipo de impressão", "2"},
                                                         {19, 218, A, "Mensagens 3 a 7",
                                                          [](const Contexto& c) {
                                                              // With two messages or fewer the field is blank, but
                                                              // the segment itself still goes out with a
                                                              // registration.
                                                              return c.t().Mensagem.size() <= 2
                                                                         ? QString()
                                                                         : mensagensSantander(c.t(), 2, 5);
                                                          }},
                                                         LinhaLayout::Brancos(219, 240)};

Remessa240 remessa240Santander()
{
    // The segments are listed in the order they follow each other for one title. P has no
    // condition; the rest are tied to a registration through registroSantander.
    return Remessa240{
        .headerArquivo = {.nome = QStringLiteral("Header de arquivo"),
                          .tamanho = 240,
                          .campos = Campos(kRemessa240SantanderHeaderArquivo)},
        .headerLote = {.nome = QStringLiteral("Header de lote"),
                       .tamanho = 240,
                       .campos = Campos(kRemessa240SantanderHeaderLote)},
        .segmentos = {{.nome = QStringLiteral("Segmento P"),
                       .tamanho = 240,
                       .campos = inicio240Santander("P", Campos(kRemessa240SantanderSegmentoP))},
                      {.nome = QStringLiteral("Segmento Q"),
                       .tamanho = 240,
                       .campos = inicio240Santander("Q", Campos(kRemessa240SantanderSegmentoQ)),
                       .presente = registroSantander},
                      {.nome = QStringLiteral("Segmento R"),
                       .tamanho = 240,
                       .campos = inicio240Santander("R", Campos(kRemessa240SantanderSegmentoR)),
                       .presente =
                           [](const Contexto& c) {
                               // A positive fine percentage is the second condition, and the
                               // segment's other columns, discounts 2 and 3 and the first two
                               // messages, travel only along with it.
                               return registroSantander(c) && c.t().PercentualMulta.positivo();
                           }},
                      {.nome = QStringLiteral("Segmento Y-03"),
                       .tamanho = 240,
                       .campos = inicio240Santander("Y", Campos(kRemessa240SantanderSegmentoY)),
                       .presente =
                           [](const Contexto& c) {
                               // As in CNAB 400, the beneficiary's key type decides about PIX,
                               // here combined with the command being a registration.
                               return registroSantander(c) && c.cedente.PIX.TipoChavePIX != tchNenhuma;
                           }},
                      {.nome = QStringLiteral("Segmento S"),
                       .tamanho = 240,
                       .campos = inicio240Santander("S", Campos(kRemessa240SantanderSegmentoS)),
                       .presente = registroSantander}},
        .trailerLote = padrao::Remessa240Base().trailerLote.com(Campos(kRemessa240SantanderTrailerLote)),
        .trailerArquivo =
            padrao::Remessa240Base().trailerArquivo.com(Campos(kRemessa240SantanderTrailerArquivo)),
        .prepararTitulo = [](Contexto& c) {
            TZEDiTitulo& t = c.t();
            // The interest is rounded to the decimals the bank uses before it is tested, so with
            // two decimals a value of 0,004 counts as no interest, in line with the zero that
            // would be written.
            const bool semJuros = !t.ValorMoraJuros.arredondado(c.banco.CasasDecimaisMoraJuros).positivo();
            // Code 3 stands for a title without interest and goes together with a date of zeros.
            // Deciding both from the same flag keeps columns 118 and 119 to 126 consistent.
            c.valores.insert(QStringLiteral("juros"),
                             semJuros ? QStringLiteral("3") : c.banco.DefineCodigoMoraJuros(t));
            c.valores.insert(QStringLiteral("dataJuros"),
                             semJuros ? QStringLiteral("00000000")
                                      : c.banco.DefineDataMoraJuros(t, QStringLiteral("ddMMyyyy")));
            // Here the text is the four characters of protest and write-off, not the two digits
            // CNAB 400 stores as "protesto". The call also normalises the title's instructions and
            // throws on an invalid write-off code.
            c.valores.insert(QStringLiteral("prazos"), prazosSantander(c.banco, t));
        }};
}

// ---- returns ----------------------------------------------------------------------------------

QString especieRetornoSantander(const QString& codigo)
{
    // The key is a number, so "02" and "2" both give "NP". A code missing from the list, or one
    // that cannot be read, gives an empty text, which then replaces the title's EspecieDoc.
    static const QHash<int, QString> e = {{1, "DM"}, {2, "NP"}, {3, "NS"},  {5, "RC"},
                                          {6, "DS"}, {7, "LS"}, {8, "BDP"}, {19, "BCC"}};
    return e.value(int(LerInteiro(codigo).value_or(0)));
}

void pixDoRetornoSantander(TZEDiTitulo& t, const QString& local, const QString& txId)
{
    // Both parts are required; when either is blank the title's QR code is left as it was.
    if (!local.isEmpty() && !txId.isEmpty())
        t.QrCode().PIXQRCodeDinamico(local, txId, t);
}

Retorno400 retorno400Santander()
{
    return Retorno400{
        .aceitaCorrespondente = true,
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                // The list must have at least one line, since at() does not accept an index beyond
                // the end. The second line is read with value(), which gives an empty text if the
                // file has only a header.
                const QString& h = linhas.at(0);
                const QString l2 = linhas.value(1);
                TZEDiBoleto& b = c.boleto;
                const QDate data =
                    LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
                // The one date in the header serves both as the date of the file and as the date
                // of the credit.
                b.DataArquivo = data;
                b.DataCreditoLanc = data;
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 392, 394)).value_or(0));
                // Branch, account and document are taken from the first line after the header,
                // because they are read from columns of the detail record.
                const QString agencia = Trecho(l2, 18, 21).trimmed();
                // Eight digits come from columns 22 to 29 and the ninth from column 384, where the
                // remittance also puts the account's last character. "12345678" and "9" form
                // "123456789", which is then padded to the eleven positions used for accounts.
                const QString conta =
                    PadEsquerda(SomenteDigitos(Trecho(l2, 22, 29).trimmed() + Trecho(l2, 384, 384)), 11);
                // The document sits at the right of columns 4 to 17: the eleven digits of a CPF
                // begin at 7, while the fourteen of a CNPJ fill the range. Any type other than 1
                // is read as a company.
                const bool pessoa = LerInteiro(Trecho(l2, 2, 3)).value_or(0) == 1;
                const QString documento = pessoa ? Trecho(l2, 7, 17) : Trecho(l2, 4, 17);
                // The check comes before any write to the beneficiary, so an exception here leaves
                // it as configured. The file's dates and number have been stored by then.
                c.banco.ValidarDadosRetorno(agencia, conta, false, SomenteDigitos(documento));
                // Below this point the configured beneficiary is overwritten by what the file
                // says, which happens only on request.
                if (!b.LeCedenteRetorno)
                    return;
                TZEDiCedente& ced = c.cedente;
                ced.Nome = Trecho(h, 47, 76).trimmed();
                // A line without a document keeps the one already configured instead of erasing
                // it.
                if (!SomenteDigitos(documento).isEmpty())
                    ced.SetCNPJCPFDoRetorno(documento);
                ced.SetAgencia(agencia);
                // No digit for the branch is read from the file in this layout, so it is set to
                // "0"; CNAB 240 reads it from column 37.
                ced.AgenciaDigito = QStringLiteral("0");
                ced.SetConta(conta);
                ced.ContaDigito = Trecho(l2, 385, 385);
                ced.CodigoCedente = Trecho(h, 109, 117);
                ced.SetTipoInscricao(pessoa ? pFisica : pJuridica);
            },
        .detalhe =
            {{38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
             {1, 400, QStringLiteral("Nosso número"),
              [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                  // The entry covers the whole line because the end of the number varies: columns
                  // 63 to 69 hold the seven digits, and column 70 adds the check digit when the
                  // full number is wanted.
                  t.SetNossoNumero(Trecho(l, 63, c.boleto.LerNossoNumeroCompleto ? 70 : 69));
              }},
             {108, 108, QStringLiteral("Carteira"), ler::Carteira()},
             {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
             {111, 116, QStringLiteral("Data da ocorrência"),
              ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
             {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
             {1, 400, QStringLiteral("Motivos"),
              [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                  // The reasons are read only if columns 135 and 136 hold a positive number;
                  // blanks or text count as zero and end the reading.
                  if (LerInteiro(Trecho(l, 135, 136)).value_or(0) <= 0)
                      return;
                  // Three reasons of three characters follow one another at 137, 140 and 143, the
                  // last ending at column 145.
                  for (int p = 137; p <= 143; p += 3) {
                      const QString m = Trecho(l, p, p + 2);
                      if (m == QLatin1String("   "))
                          continue;
                      // Code and description are added as a pair, so the same index in both lists
                      // refers to the same reason.
                      t.MotivoRejeicaoComando << m;
                      // The description depends on the kind of occurrence, so this entry has to
                      // stay after the one that reads columns 109 and 110.
                      t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                          t.OcorrenciaOriginal.Tipo, int(LerInteiro(m).value_or(0)));
                  }
              }},
             {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
             {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
             {174, 175, QStringLiteral("Espécie"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) { t.EspecieDoc = especieRetornoSantander(v); }},
             {176, 188, QStringLiteral("Despesa de cobrança"),
              ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
             {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {1, 400, QStringLiteral("Juros"),
              [](Contexto&, TZEDiTitulo& t, const QString& l) {
                  // The bank splits the interest over two ranges, and the title gets their sum:
                  // 1,00 and 0,50 become 1,50. That is why the entry takes the whole line and not
                  // a single range.
                  t.ValorMoraJuros = LerCentavos(Trecho(l, 202, 214)) + LerCentavos(Trecho(l, 267, 279));
              }},
             {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
             {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {294, 294, QStringLiteral("Aceite"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  // Only an exact "N" means not accepted; a blank column is read as accepted.
                  t.Aceite = v == QLatin1String("N") ? atNao : atSim;
              }},
             {296, 301, QStringLiteral("Data do crédito"),
              ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)},
             {302, 337, QStringLiteral("Nome do sacado"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) { t.Sacado.NomeSacado = v; }}},
        .aposDetalhe = {},
        .dadosPix =
            [](Contexto&, TZEDiTitulo& t, const QString& l) {
                // The two parts are 77 and 35 columns wide, the same widths the remittance gives
                // to key and TxId. Trimming matters because blank columns would otherwise pass the
                // test for emptiness.
                pixDoRetornoSantander(t, Trecho(l, 3, 79).trimmed(), Trecho(l, 80, 114).trimmed());
            },
        .tiposPix = QStringLiteral("2")};
}

void ocorrenciaSegmentoTSantander(Contexto& c, TZEDiTitulo& t, const QString& l)
{
    const QString codigo = Trecho(l, 16, 17);
    const int n = int(LerInteiro(codigo).value_or(0));
    // These codes have a fixed kind that takes precedence over the bank's table. The keys are
    // text, so the code must appear with its two digits.
    static const QHash<QString, TZEDiTipoOcorrencia> comMotivo = {
        {"03", toRetornoRegistroRecusado},
        {"26", toRetornoInstrucaoRejeitada},
        {"30", toRetornoAlteracaoDadosRejeitados},
        {"17", toRetornoLiquidadoAposBaixaOuNaoRegistro}};
    // The codes in the map, plus 06 and 09, are the ones whose reasons are read; 06 and 09 take
    // their kind from the bank's table.
    if (comMotivo.contains(codigo) || codigo == QLatin1String("06") || codigo == QLatin1String("09")) {
        // The kind is set before the loop because the description of a reason is looked up by it.
        t.OcorrenciaOriginal.Tipo =
            comMotivo.contains(codigo) ? comMotivo.value(codigo) : c.banco.CodOcorrenciaToTipo(n);
        // Up to five reasons of two digits, at columns 209 to 218. A zero, blank or unreadable one
        // is skipped and the search goes on, so a reason after a gap is still found.
        for (int p = 209; p <= 217; p += 2) {
            const QString m = Trecho(l, p, p + 1);
            const int motivo = int(LerInteiro(m).value_or(0));
            if (motivo <= 0)
                continue;
            // The text is stored as it appears in the file, for example "05", while the
            // description is looked up with the number 5.
            t.MotivoRejeicaoComando << m;
            t.DescricaoMotivoRejeicaoComando
                << c.banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo);
        }
        return;
    }
    // These codes take their kind from here and carry no reasons into the title. An entry here
    // overrides what the bank's table says for the same code.
    static const QHash<QString, TZEDiTipoOcorrencia> semMotivo = {
        {"04", toRetornoTransferenciaCarteiraEntrada},
        {"05", toRetornoTransferenciaCarteiraBaixa},
        {"19", toRetornoRecebimentoInstrucaoProtestar},
        {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", toRetornoEntradaEmCartorio},
        {"24", toRetornoRetiradoDeCartorio},
        {"25", toRetornoBaixaPorProtesto},
        {"27", toRetornoRecebimentoInstrucaoAlterarDados},
        {"28", toRetornoDebitoTarifas},
        {"29", toRetornoOcorrenciasDoSacado},
        {"32", toRetornoIOFInvalido},
        {"51", toRetornoTituloDDAReconhecidoPagador},
        {"52", toRetornoTituloDDANaoReconhecidoPagador},
        {"53", toRetornoTituloDDARecusadoCIP}};
    // The codes the reader does not name take the kind of the bank's CNAB 240 table: left as the
    // new title's registration, a title paid by account (07) or by its balance (08) would stay
    // open in the settlement.
    t.OcorrenciaOriginal.Tipo =
        semMotivo.contains(codigo) ? semMotivo.value(codigo) : c.banco.CodOcorrenciaToTipo(n);
}

Retorno240 retorno240Santander()
{
    // Makes a reader for any date field of the title from a pointer to that member, so the two
    // date columns of segment U share one conversion.
    const auto data8 = [](QDate TZEDiTitulo::*campo) {
        return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
            t.*campo = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
        };
    };
    return Retorno240{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                // The file header holds branch, account and document by itself, so unlike CNAB 400
                // no second line is consulted.
                const QString& h = linhas.at(0);
                const QString agencia = Trecho(h, 33, 36);
                // The nine digits are padded to eleven, the same form the CNAB 400 reader
                // produces, so both can be compared with the configured account in the same way.
                const QString conta = PadEsquerda(SomenteDigitos(Trecho(h, 38, 46)), 11);
                // The document field ends at column 32: a CPF is read from 22 and a CNPJ from 19,
                // which skips the filling zeros before them.
                const bool pessoa = LerInteiro(Trecho(h, 17, 17)).value_or(0) == 1;
                const QString documento = pessoa ? Trecho(h, 22, 32) : Trecho(h, 19, 32);
                // In this layout the check precedes every assignment, so an exception leaves the
                // file's date and number unset too.
                c.banco.ValidarDadosRetorno(agencia, conta, false, SomenteDigitos(documento));
                c.boleto.DataArquivo =
                    LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
                c.boleto.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
                // The file's beneficiary replaces the configured one only when asked to.
                if (!c.boleto.LeCedenteRetorno)
                    return;
                TZEDiCedente& ced = c.cedente;
                ced.Nome = Trecho(h, 73, 102).trimmed();
                ced.CodigoCedente = Trecho(h, 53, 61);
                if (!SomenteDigitos(documento).isEmpty())
                    ced.SetCNPJCPFDoRetorno(documento);
                ced.SetAgencia(agencia);
                ced.AgenciaDigito = Trecho(h, 37, 37);
                ced.SetConta(conta);
                ced.ContaDigito = Trecho(h, 47, 47);
                ced.SetTipoInscricao(pessoa ? pFisica : pJuridica);
            },
        .segmentoT = {{1, 240, QStringLiteral("Nosso número"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                           // The number takes columns 41 to 52, and 53 as well when its digit is
                           // wanted. tamanhoNossoNumero at the end of this description gives 12 or
                           // 13 from the same setting; the two must change together.
                           t.SetNossoNumero(Trecho(l, 41, c.boleto.LerNossoNumeroCompleto ? 53 : 52));
                       }},
                      {55, 69, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {101, 125, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                      {54, 54, QStringLiteral("Carteira"), ler::Carteira()},
                      {70, 77, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyyyy"))},
                      {78, 92, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {194, 208, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {1, 240, QStringLiteral("Sacado"),
                       [](Contexto&, TZEDiTitulo& t, const QString& l) {
                           // Only "1" marks a person; any other type, a blank included, is taken
                           // as a company, whose document is then read from the full 15 columns,
                           // leading zeros included.
                           const bool pessoa = Trecho(l, 128, 128) == QLatin1String("1");
                           t.Sacado.Pessoa = pessoa ? pFisica : pJuridica;
                           t.Sacado.CNPJCPF = (pessoa ? Trecho(l, 133, 143) : Trecho(l, 129, 143)).trimmed();
                           t.Sacado.NomeSacado = Trecho(l, 144, 183).trimmed();
                       }}},
        .aposSegmentoT = ocorrenciaSegmentoTSantander,
        .segmentoU = {{18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
                      {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
                      {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
                      {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
                      {78, 92, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
                      {93, 107, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
                      {108, 122, QStringLiteral("Outras despesas"),
                       ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
                      {123, 137, QStringLiteral("Outros créditos"),
                       ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
                      {138, 145, QStringLiteral("Data da ocorrência"), data8(&TZEDiTitulo::DataOcorrencia)},
                      {146, 153, QStringLiteral("Data do crédito"), data8(&TZEDiTitulo::DataCredito)}},
        .outroSegmento =
            [](Contexto&, TZEDiTitulo& t, const QString& l) {
                // Column 14 must hold "Y" and columns 18 and 19 "03"; any other segment that
                // arrives here is ignored and leaves the title unchanged.
                if (Trecho(l, 14, 14) == QLatin1String("Y") && Trecho(l, 18, 19) == QLatin1String("03"))
                    pixDoRetornoSantander(t, Trecho(l, 82, 158).trimmed(), Trecho(l, 159, 193).trimmed());
            },
        .tamanhoNossoNumero = [](const Contexto& c) { return c.boleto.LerNossoNumeroCompleto ? 13 : 12; }};
}

// The command codes read back into types, the same in both layouts.
std::vector<std::pair<int, TZEDiTipoOcorrencia>> comandosLidosSantander()
{
    // One list feeds both command tables. The CNAB 400 table adds write-only entries that give
    // code 1 to granting a discount, cancelling a discount and changing the guarantor's data,
    // although codes 10, 11 and 31 are read back as those kinds. The CNAB 240 table has no such
    // entries.
    return {{2, toRemessaBaixar},
            {4, toRemessaConcederAbatimento},
            {5, toRemessaCancelarAbatimento},
            {6, toRemessaAlterarVencimento},
            {7, toRemessaAlterarControleParticipante},
            {8, toRemessaAlterarSeuNumero},
            {9, toRemessaProtestar},
            {10, toRemessaConcederDesconto},
            {11, toRemessaCancelarDesconto},
            {18, toRemessaSustarProtestoEManterEmCarteira},
            {31, toRemessaAlterarDadosSacadorAvalista},
            {47, toRemessaAlteracaoValorNominal},
            {48, toRemessaAlterarValorMinimo},
            {49, toRemessaAlterarValorMaximo},
            {98, toRemessaNaoProtestar}};
}

} // namespace

// These declarations stand outside the unnamed namespace on purpose of linkage: inside it they
// would name functions private to this translation unit and could not bind to definitions
// elsewhere.
boleto::TabelaOcorrencias OcorrenciasSantander(bool cnab240);
QString MotivoSantander400(int motivo);
boleto::TabelaMotivos MotivosSantander240();

// The widths 1, 7, 13, 1 and 3 add up to the 25 positions declared for the free field; a change to
// one of them has to be balanced by another.
constexpr LinhaLayout kTZEDiBancoSantanderCampoLivre[] = {
    {1, 1, N, "Fixo", "9"},
    {2, 8, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente.trimmed(); }},
    {9, 21, N, "Nosso número",
     [](const Contexto& c, QString& saida) {
         // Taking only the digits removes the blank before the check digit, so twelve digits and
         // the check digit fill the 13 columns. The call also normalises the title's carteira as a
         // side effect.
         AcrescentarSomenteDigitos(saida, nossoNumeroImpressoSantander(c.banco, c.t()));
     }},
    {22, 22, N, "Zero", "0"},
    {23, 25, N, "Modalidade", [](const Contexto& c) { return c.cedente.Modalidade.trimmed(); }}};

const boleto::DescricaoBanco& TZEDiBancoSantander()
{
    // Built once, on the first call, and shared by reference afterwards; the language guarantees
    // that concurrent first calls do not build it twice. It is constant, so anything that varies
    // by title or by beneficiary has to be read inside the callbacks and not while this object is
    // being built.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoSantander"),
        .numero = 33,
        .digito = 7,
        .nome = QStringLiteral("BANCO SANTANDER"),
        // Files of the bank's former number, 353, are its own.
        .numeroCorrespondente = 353,
        .tamanhoCarteira = 3,
        .tamanhoConta = 11,
        .tamanhoMaximoNossoNum = 12,
        .codigosMoraAceitos = QStringLiteral("123456"),
        .layoutVersaoArquivo = 40,
        .layoutVersaoLote = 30,
        .densidadeGravacao = QStringLiteral("0"),
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoSantanderCampoLivre)},
        .ocorrencias = OcorrenciasSantander(false),
        .comandos = {.linhas = comandosLidosSantander(),
                     .soEscrita = {{toRemessaConcederDesconto, 1},
                                   {toRemessaCancelarDesconto, 1},
                                   {toRemessaAlterarDadosSacadorAvalista, 1}}},
        .ocorrencias240 = OcorrenciasSantander(true),
        .comandos240 = TabelaComandos{.linhas = comandosLidosSantander()},
        .motivos240 = MotivosSantander240(),
        .remessa400 = remessa400Santander(),
        .remessa240 = remessa240Santander(),
        .retorno400 = retorno400Santander(),
        .retorno240 = retorno240Santander(),
        .regras = {.FormatarNossoNumero = formatarSantander,
                   .CalcularDigitoVerificador = digitoSantander,
                   .MontarCampoNossoNumero = nossoNumeroImpressoSantander,
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           // Printed as branch, digit and beneficiary code, for example
                           // "1234-5/7654321". The values come from the beneficiary alone; the
                           // title plays no part.
                           const TZEDiCedente& c = b.Cedente();
                           return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
                                  c.CodigoCedente;
                       },
                   .DefineEspecieDoc = especieSantander,
                   .CodMotivoRejeicaoToDescricao =
                       [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, int motivo) {
                           // The layout configured for the remittance selects the table of
                           // reasons. For CNAB 240 the reason is looked up as text without leading
                           // zeros, so 5 is sought as "5"; CNAB 400 passes the number itself.
                           if (b.Boleto().LayoutRemessa == c240)
                               return b.CodMotivoPadrao(b.Motivos(), tipo, QString::number(motivo), true);
                           return MotivoSantander400(motivo);
                       },
                   // A CNAB 240 file is the bank's only under its number: the former 353, taken in
                   // CNAB 400, is refused here, naming the file and the bank on a line of its own.
                   .LerRetorno240 =
                       [](TZEDiBancoClass& b, const QStringList& linhas) {
                           // An empty file or one without a number at the start reads as -1, which
                           // cannot equal the bank's number, so it is refused like a file of
                           // another bank.
                           if (LerInteiro(Trecho(linhas.value(0), 1, 3)).value_or(-1) != b.Numero)
                               throw BoletoError(b.Boleto().NomeArqRetorno +
                                                 QStringLiteral("não é um arquivo de retorno do banco\r\n") +
                                                 b.Nome);
                           // Only after the bank number matches is the file handed to the standard
                           // reader, so a refused file changes nothing in the titles.
                           b.LerRetorno240Padrao(linhas);
                       }}};
    return d;
}
