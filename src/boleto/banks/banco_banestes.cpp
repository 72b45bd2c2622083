/*
 * Builds the one description of Banestes that the common engine works from: record layouts for
 * both CNAB formats, return readers, code tables and the bank's own rules. The layouts are
 * constant tables whose entries pair a range of positions with a text or a small function that
 * takes its value from the Contexto, so writing a record means running down a table. The check
 * digits, worked out from the nosso número, feed the records, the printed number and the general
 * digit rule. In CNAB 240 a preparation step stores the command and messages before the segments
 * read them, and the batch trailer depends on the titles the bank object gathered while writing.
 * Returns go the other way: the header is checked or copied into the beneficiary, then tables of
 * positions fill the title.
 */
#include "boleto/banks/bancos.h"

#include "boleto/banks/campos_cooperativas.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>

// Bank 021, Banestes: two módulo-11 digits close the nosso número, and the free field is the ASBACE
// key (nosso número, account, modality and "021" with their two key digits). CNAB 400 with one
// detail per title; CNAB 240 with P, Q, R and S and a batch trailer that sums the titles by wallet.
namespace {

using namespace boleto;
using enum TipoCampo;
using coop::Preparado;

// The two digits of a nosso número of digits alone, as digitosBanestes gives them, written at
// destino: false for any other text (digitosBanestes then weighs its characters as they are).
bool digitosBanestesNumericos(QStringView nosso, char16_t* destino)
{
    // Nothing has been written at destino when this returns false, so a caller may use the two
    // places only after a true result.
    if (!ApenasDigitos(nosso))
        return false;
    // Weights 2 to 13 from the right, once over the number and once over the number and its
    // first digit (which weighs 2, the number's digits one weight more each).
    int soma1 = 0, soma2 = 0;
    // The weight runs 2, 3, ... 13 and then starts again at 2. For "12345678" the first sum is 8*2
    // + 7*3 + 6*4 + 5*5 + 4*6 + 3*7 + 2*8 + 1*9 = 156.
    for (qsizetype i = nosso.size() - 1, peso = 2; i >= 0; --i, peso = peso == 13 ? 2 : peso + 1) {
        const int valor = nosso[i].unicode() - u'0';
        soma1 += valor * int(peso);
        // Appending the first digit would push each figure one place to the left, so it takes the
        // next weight, and 13 wraps to 2. Both sums can therefore be made in one pass, before the
        // first digit is known.
        soma2 += valor * int(peso == 13 ? 2 : peso + 1);
    }
    // Remainders 0 and 1 would give 11 and 10, which don't fit one place, so both become 0. A sum
    // of 156 leaves 2 and gives 9.
    const auto digito = [](int soma) {
        const int resto = soma % 11;
        return resto <= 1 ? 0 : 11 - resto;
    };
    const int d1 = digito(soma1);
    destino[0] = char16_t(u'0' + d1);
    // Adds the first digit at weight 2 to the shifted sum. For "12345678" that sum is 192, the
    // first digit is 9, and 192 + 18 = 210 leaves 1, so the second digit is 0 and the pair reads
    // "90".
    destino[1] = char16_t(u'0' + digito(soma2 + 2 * d1));
    return true;
}

// Gives the two digits as text and is also the bank's CalcularDigitoVerificador rule, hence the
// bank parameter it doesn't use. A number of digits alone takes the direct sum; other text goes
// through the general digit calculation.
QString digitosBanestes(TZEDiBancoClass&, TZEDiTitulo& t)
{
    const QString nosso = t.NossoNumero();
    char16_t digitos[2];
    // The two places have no terminating zero, so the length 2 must be given when the text is
    // built from them.
    if (digitosBanestesNumericos(nosso, digitos))
        return QString(reinterpret_cast<const QChar*>(digitos), 2);
    // The same rule in the engine's terms: weights up to 13, with remainders 0 and 1 replaced by
    // "0". It must stay in step with digitosBanestesNumericos, or the digits would depend on which
    // path a number takes.
    static const RegraDigito regra{.pesoFinal = 13, .substituicoes = {{0, "0"}, {1, "0"}}};
    const QString d1 = CalcularDigito(regra, nosso).texto;
    // The second digit is weighed over the number followed by the first, so the first has to be
    // finished before this call.
    return d1 + CalcularDigito(regra, nosso + d1).texto;
}

// The parts take 8 + 11 + 1 + 3 = 23 positions. With nosso número "00001234", account
// "12345678901" and no modality the key is "00001234123456789014021", before its two key digits.
constexpr LinhaLayout kChaveAsbaceBanestesBase[] = {
    {1, 8, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero().left(8); }},
    {9, 19, N, "Conta",
     [](const Contexto& c) {
         // Blanks at the ends go first and then the account is cut to 11 characters, so a blank
         // typed before it doesn't use up one of the places.
         return coop::ExigirDigitos(c.cedente.Conta().trimmed().left(11), QStringLiteral("Conta"));
     }},
    {20, 20, N, "Modalidade",
     [](const Contexto& c) {
         // An empty modality is not an error: it stands for "4". One that is filled in must pass
         // the digit check, which names the field when it refuses.
         const QString m = c.cedente.Modalidade;
         return m.isEmpty() ? QStringLiteral("4") : coop::ExigirDigitos(m, QStringLiteral("Modalidade"));
     }},
    {21, 23, N, "Banco", "021"}};

// The ASBACE key: 23 digits and their two key digits. Each part must be digits of its exact
// width; anything else is refused naming the field, never weighed as a made-up digit.
QString chaveAsbaceBanestes(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    static const LayoutRegistro base{
        .nome = QStringLiteral("Chave ASBACE"), .tamanho = 23, .campos = Campos(kChaveAsbaceBanestesBase)};
    // The key digits are computed from the same 23 characters that are returned in front of them,
    // so writing the layout comes first. The result is the 25 positions of the free field.
    const QString k = EscreverRegistro(base, b.Contexto(&t));
    return k + coop::DigitosAsbace(k);
}

// ---- CNAB 400 -----------------------------------------------------------------------------

// The account of the records: the digits of the account without its first character and of its
// digit.
void conta400Banestes(const Contexto& c, QString& saida)
{
    // The account is kept in a local because aparada is only a view into it; a view on a temporary
    // string would point at freed memory by the next line.
    const QString conta = c.cedente.Conta();
    const QStringView aparada = QStringView(conta).trimmed();
    // sliced must not go past the end of the text, so the minimum lets an empty account through as
    // nothing. An account "1234567" with digit "8" is written as "2345678".
    AcrescentarSomenteDigitos(saida, aparada.sliced(std::min<qsizetype>(aparada.size(), 1)));
    AcrescentarSomenteDigitos(saida, c.cedente.ContaDigito);
}

// The text at its width (its first characters when longer), filled on the right with zeros.
void acrescentarZerosDireitaBanestes(QString& saida, qsizetype inicio, qsizetype largura)
{
    // One resize does both jobs: it cuts a longer text and fills a shorter one. The width counts
    // from inicio, because saida may already hold text in front of this field. Eleven digits in a
    // width of 14 gain three zeros at their end.
    if (saida.size() - inicio != largura)
        saida.resize(inicio + largura, QLatin1Char('0'));
}

// An instruction code as coop::Zeros reads it for two places: without its blanks and the leading
// zeros beyond the two.
QStringView instrucaoBanestes(const QString& instrucao)
{
    // "005" becomes "05", "5" stays as it is for the caller to fill, and "123" keeps its three
    // characters, which is how the caller recognises a code that doesn't fit. The result is a view
    // into the argument, so that string must outlive it.
    QStringView v = QStringView(instrucao).trimmed();
    while (v.size() > 2 && v.front() == QLatin1Char('0'))
        v = v.sliced(1);
    return v;
}

bool clienteEmiteBanestes(const Contexto& c)
{
    // Two of the emission choices count as the client's. The CNAB 400 detail uses this answer for
    // both the collecting branch and the species, so the two fields change together.
    const TZEDiResponEmissao r = c.cedente.ResponEmissao;
    return r == tbCliEmite || r == tbBancoNaoReemite;
}

QString tipoAvalistaBanestes(const TZEDiSacadoAvalista& a, const char* semDocumento)
{
    // The document decides first: without one the person type is ignored and the caller's text is
    // written. With one, a type that is neither pFisica nor pJuridica gives "9".
    if (a.CNPJCPF.isEmpty())
        return QString::fromLatin1(semDocumento);
    return a.Pessoa == pFisica     ? QStringLiteral("1")
           : a.Pessoa == pJuridica ? QStringLiteral("2")
                                   : QStringLiteral("9");
}

// The entries cover positions 1 to 400 with no gap or overlap, so changing the width of one means
// adjusting its neighbours. A function entry either returns its text or appends it to saida; one
// that appends must leave what is already there untouched.
constexpr LinhaLayout kRemessa400BanestesDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição do cedente",
     [](const Contexto& c) {
         // A type other than pFisica is written as a company here. inscricaoBanestes, used by the
         // CNAB 240 headers, does the opposite and treats a type other than pJuridica as a person.
         return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");
     }},
    {4, 17, A, "CNPJ/CPF do cedente",
     [](const Contexto& c, QString& saida) {
         // Remembers where this field begins so that the filling measures the field alone. A CNPJ
         // fills the 14 places, while a CPF is written from the left with three zeros after it.
         const qsizetype inicio = saida.size();
         AcrescentarSomenteDigitos(saida, c.cedente.CNPJCPF());
         acrescentarZerosDireitaBanestes(saida, inicio, 14);
     }},
    {18, 28, N, "Conta", conta400Banestes},
    LinhaLayout::Brancos(29, 37),
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {63, 72, A, "Nosso número",
     [](const Contexto& c, QString& saida) {
         const qsizetype inicio = saida.size();
         const QString nosso = c.t().NossoNumero();
         // Eight characters of the number and two digits make up the ten places, so "12345678" is
         // written "1234567890". A shorter number is followed at once by its digits, and the zeros
         // come after them.
         saida += QStringView(nosso).left(8);
         char16_t digitos[2];
         // The digits are appended straight from the buffer when the number is numeric. Otherwise
         // digitosBanestes repeats that test, fails it as well and falls back to the general
         // calculation.
         if (digitosBanestesNumericos(nosso, digitos))
             saida.append(reinterpret_cast<const QChar*>(digitos), 2);
         else
             saida += digitosBanestes(c.banco, c.t());
         acrescentarZerosDireitaBanestes(saida, inicio, 10);
     }},
    {73, 73, N, "Multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? QStringLiteral("1") : QStringLiteral("0");
     }},
    {74, 82, N, "Percentual da multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    LinhaLayout::Brancos(83, 88),
    LinhaLayout::Zeros(89, 92),
    {93, 93, N, "Tipo do avalista",
     [](const Contexto& c) { return tipoAvalistaBanestes(c.t().Sacado.SacadoAvalista, "0"); }},
    {94, 107, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {108, 108, N, "Carteira",
     [](const Contexto& c, QString& saida) {
         // The first character of the wallet's number.
         const qsizetype inicio = saida.size();
         // Reading the wallet as a number first drops its leading zero: "01" gives 1 and "03"
         // gives 3, where the first character of the text would be 0. "13" gives 1, unlike segment
         // P of CNAB 240, which writes it as 3. Text that isn't a number gives 0.
         AcrescentarNumero(saida, LerInteiro(c.t().Carteira()).value_or(0));
         saida.truncate(inicio + 1);
     }},
    {109, 110, N, "Comando",
     [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    LinhaLayout::Zeros(127, 129),
    {130, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco", fonte::NumeroBancoAcrescido},
    {143, 147, N, "Agência cobradora",
     [](const Contexto& c) {
         // The branch code and the species below hinge on who issues the boleto, not on the title:
         // "00501" goes with "01" and "00000" goes with "21".
         return clienteEmiteBanestes(c) ? QStringLiteral("00501") : QStringLiteral("00000");
     }},
    {148, 149, N, "Espécie",
     [](const Contexto& c) { return clienteEmiteBanestes(c) ? QStringLiteral("01") : QStringLiteral("21"); }},
    {150, 150, A, "Aceite",
     [](const Contexto& c) { return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"); }},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 160, A, "Instruções",
     [](const Contexto& c, QString& saida) {
         const TZEDiTitulo& t = c.t();
         // A protest date after the due date takes over the four positions, and both instruction
         // codes are then left out. Five days give "P605". A count of zero or less falls through
         // to the instructions.
         if (const qint64 dias = coop::DiasAposVencimento(t, t.DataProtesto()); dias > 0) {
             saida += QStringView(u"P6");
             coop::AcrescentarZeros(saida, dias, 2);
             return;
         }
         // Both codes are checked before anything is appended, so one that is too long cannot
         // leave half a field behind in saida.
         const QStringView i1 = instrucaoBanestes(t.Instrucao1), i2 = instrucaoBanestes(t.Instrucao2);
         if (i1.size() > 2 || i2.size() > 2) {
             // Refused as coop::Zeros refuses it.
             saida += coop::Zeros(t.Instrucao1.trimmed(), 2) + coop::Zeros(t.Instrucao2.trimmed(), 2);
             return;
         }
         for (const QStringView v : {i1, i2}) {
             // Fills each code on the left to two places, so "1" and "05" give "0105" and two
             // empty instructions give "0000".
             for (qsizetype i = v.size(); i < 2; ++i)
                 saida += QLatin1Char('0');
             saida += v;
         }
     }},
    {161, 161, N, "Código de juros",
     [](const Contexto& c) {
         // Only cjValorDia gives "0"; every other interest code, including the absence of one, is
         // written as "1".
         return c.t().CodigoMoraJuros == cjValorDia ? QStringLiteral("0") : QStringLiteral("1");
     }},
    {162, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c) { return coop::DataDesde2000(c.t().DataDesconto, QStringLiteral("ddMMyy")); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return coop::TipoPessoa2(c.t().Sacado.Pessoa, "99"); }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {275, 314, A, "Endereço do sacado",
     [](const Contexto& c, QString& saida) {
         saida += c.t().Sacado.Logradouro;
         saida += c.t().Sacado.Numero;
     }},
    {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {352, 391, A, "Mensagem", [](const Contexto& c) { return c.t().Mensagem.value(0); }},
    {392, 394, N, "Zeros", "000"},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// The account sits at positions 27 to 37, the same place where cabecalho400Banestes looks for it
// in a returned file. The sequence is a constant because this is the first record.
constexpr LinhaLayout kRemessa400BanestesCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 37, N, "Conta", conta400Banestes},
    LinhaLayout::Brancos(38, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 87, A, "Nome do banco", "BANESTES"},
    LinhaLayout::Brancos(88, 94),
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

Remessa400 remessa400Banestes()
{
    // One layout in the detail list means one record per title. Header and detail are this bank's
    // own, while the trailer is taken unchanged from the common CNAB 400 model.
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessa400BanestesDetalhe)};
    return Remessa400{.cabecalho = {.nome = QStringLiteral("Header"),
                                    .maiusculas = true,
                                    .campos = Campos(kRemessa400BanestesCabecalho)},
                      .detalhe = {detalhe},
                      .trailer = padrao::Remessa400Base().trailer};
}

// ---- CNAB 240 -----------------------------------------------------------------------------

QString inscricaoBanestes(const Contexto& c)
{
    // Shared by the file header and the batch header, so both carry the same type.
    return c.cedente.TipoInscricao() == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

QString especie240Banestes(const QString& especie)
{
    // The code is the place in this list counted from 1: "CH" is 01, "DM" is 02 and "DD" is 24.
    // The order is therefore part of the format, and it must match the list in
    // especieRetorno240Banestes for a species to come back as it was sent.
    static const QStringList lista = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC",
                                      "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
                                      "RC",  "FAT", "ND",  "AP", "ME",  "PC", "NF", "DD"};
    const qsizetype i = lista.indexOf(especie);
    // The comparison is exact, capitals included, so "dm" or an empty species is written as 99.
    return i < 0 ? QStringLiteral("99") : ZerosEsquerda(i + 1, 2);
}

QString especieRetorno240Banestes(int codigo)
{
    // Code 32 lies outside the run of 1 to 24 that the list covers, so it has to be answered
    // before the list is used.
    if (codigo == 32)
        return QStringLiteral("BDP");
    static const QStringList lista = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC",
                                      "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
                                      "RC",  "FAT", "ND",  "AP", "ME",  "PC", "NF", "DD"};
    // The range is tested before at, which must not be given an index outside the list. A code of
    // 0, which is what the caller passes for an unreadable field, and the numbers without an entry
    // give an empty species.
    return codigo >= 1 && codigo <= 24 ? lista.at(codigo - 1) : QString();
}

// The wallet groups of the batch trailer: "01", "13" (or a wallet numbered 3) and the others.
enum class GrupoBanestes { Carteira01, Carteira13, Outras };

GrupoBanestes grupoBanestes(const QString& carteira)
{
    // The first two tests compare text, so "01" matches but "1" does not. Wallet 3 is compared as
    // a number, which accepts both "3" and "03". A wallet such as "11" or an unreadable one goes
    // to the others.
    if (carteira == QLatin1String("01"))
        return GrupoBanestes::Carteira01;
    if (carteira == QLatin1String("13") || LerInteiro(carteira).value_or(0) == 3)
        return GrupoBanestes::Carteira13;
    return GrupoBanestes::Outras;
}

// The trailer counts and sums the titles of one group among those the batch wrote since its
// header (a batch written call by call may hold fewer than the list).
QString quantidadeBanestes(const Contexto& c, GrupoBanestes grupo)
{
    int n = 0;
    // The comparison adds 1 or 0. With titles in wallets "01", "03" and "13" the group Carteira13
    // counts 2 and Carteira01 counts 1.
    for (const auto& t : c.banco.TitulosLote)
        n += grupoBanestes(t.carteira) == grupo;
    return QString::number(n);
}

QString valorBanestes(const Contexto& c, GrupoBanestes grupo)
{
    Decimal total;
    // Uses the same list and the same grouping as quantidadeBanestes, so the count and the sum in
    // the trailer speak of the same titles. The sum is kept as a Decimal and turned into cents
    // once, at the end.
    for (const auto& t : c.banco.TitulosLote)
        if (grupoBanestes(t.carteira) == grupo)
            total += t.valor;
    return fonte::Centavos(total);
}

QString data8Banestes(const QDate& d)
{
    return DataTexto(d, QStringLiteral("ddMMyyyy"));
}

// Runs as the layout's prepararTitulo step. The names stored here are the ones the segments ask
// for, "comando" in P, Q, R and S and "L1" to "L5" in R and S, so renaming a key means changing
// its readers too.
void prepararTitulo240Banestes(Contexto& c)
{
    const TZEDiTitulo& t = c.t();
    c.valores[QStringLiteral("comando")] = c.banco.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // value gives an empty text past the end of the list, so all five keys are set for a title
    // with fewer messages and no text from another title can remain under them.
    for (int i = 0; i < 5; ++i)
        c.valores[QStringLiteral("L%1").arg(i + 1)] = t.Mensagem.value(i);
}

// These entries adjust the common file header and are not a whole record; a position that isn't
// listed is left to the base layout. The account at 59 to 70 is also where cabecalho240Banestes
// reads it from a returned file.
constexpr LinhaLayout kRemessa240BanestesArquivo[] = {{18, 18, N, "Tipo de inscrição", inscricaoBanestes},
                                                      LinhaLayout::Brancos(33, 52),
                                                      {53, 57, N, "Agência", "00000"},
                                                      LinhaLayout::Brancos(58, 58),
                                                      {59, 70, N, "Conta", fonte::ContaCedenteAcrescida},
                                                      {71, 72, N, "Dígitos", "00"},
                                                      {103, 132, A, "Nome do banco", "BANESTES"},
                                                      {167, 171, N, "Densidade de gravação", "00000"},
                                                      {172, 178, A, "Literal", "REMESSA"},
                                                      LinhaLayout::Brancos(179, 240)};

// The same fields as in the file header stand one position further on here, with the account at 60
// to 71 instead of 59 to 70, so the two tables can't share their entries.
constexpr LinhaLayout kRemessa240BanestesLote[] = {{18, 18, N, "Tipo de inscrição", inscricaoBanestes},
                                                   LinhaLayout::Brancos(34, 53),
                                                   {54, 58, N, "Agência", "00000"},
                                                   LinhaLayout::Brancos(59, 59),
                                                   {60, 71, N, "Conta", fonte::ContaCedenteAcrescida},
                                                   {72, 72, N, "Dígito", "0"},
                                                   LinhaLayout::Brancos(73, 73)};

// Starts at position 18 because coop::Segmento240 is given the segment letter and the command
// separately. From there to 240 the entries leave no gap.
constexpr LinhaLayout kRemessa240BanestesSegmentoP[] = {
    LinhaLayout::Zeros(18, 22),
    LinhaLayout::Brancos(23, 23),
    {24, 35, N, "Conta", fonte::ContaCedenteAcrescida},
    {36, 36, N, "Dígito", "0"},
    LinhaLayout::Brancos(37, 37),
    {38, 47, N, "Nosso número",
     [](const Contexto& c) { return c.t().NossoNumero() + digitosBanestes(c.banco, c.t()); }},
    LinhaLayout::Brancos(48, 57),
    {58, 58, A, "Carteira",
     [](const Contexto& c) {
         const QString carteira = c.t().Carteira();
         // An unreadable wallet becomes -1, which matches none of the numbers below, so its first
         // character is written. "01" and "11" give 1, "13" and "03" give 3, and "21" reaches the
         // last case and gives 2.
         const int n = int(LerInteiro(carteira).value_or(-1));
         // Wallet 3, which the title keeps as "03", is the wallet 13 of the trailer's groups.
         return n == 1 || n == 11   ? QStringLiteral("1")
                : n == 13 || n == 3 ? QStringLiteral("3")
                                    : carteira.left(1);
     }},
    {59, 59, N, "Forma de cadastramento", "1"},
    LinhaLayout::Brancos(60, 60),
    {61, 61, N, "Emissão do boleto",
     [](const Contexto& c) {
         // Three answers are possible here, where clienteEmiteBanestes knows two:
         // tbBancoNaoReemite counts as the client's there but is written as "4" in this field.
         const TZEDiResponEmissao r = c.cedente.ResponEmissao;
         return r == tbCliEmite     ? QStringLiteral("2")
                : r == tbBancoEmite ? QStringLiteral("1")
                                    : QStringLiteral("4");
     }},
    {62, 62, N, "Distribuição do boleto",
     [](const Contexto& c) {
         return coop::BancoEmiteBoleto(c.t()) ? QStringLiteral("1") : QStringLiteral("2");
     }},
    {63, 77, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {78, 85, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
    {86, 100, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {101, 105, N, "Agência cobradora", "00000"},
    {106, 106, N, "Dígito da agência cobradora", "0"},
    {107, 108, N, "Espécie do título",
     [](const Contexto& c) { return especie240Banestes(c.t().EspecieDoc); }},
    {109, 109, A, "Aceite",
     [](const Contexto& c) { return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"); }},
    {110, 117, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
    {118, 118, A, "Código de juros", [](const Contexto& c) { return c.t().CodigoMora(); }},
    {119, 126, N, "Data de juros",
     [](const Contexto& c) {
         // With interest code "3" the date field is written as zero and DataMoraJuros is not
         // looked at, so a date left in the title doesn't reach the record.
         return c.t().CodigoMora() == QLatin1String("3") ? QStringLiteral("0")
                                                         : data8Banestes(c.t().DataMoraJuros);
     }},
    {127, 141, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {142, 142, N, "Código do desconto",
     [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto); }},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c) {
         // Discount types 0 and 7 go without a date, whatever DataDesconto holds. Segment R
         // applies the same test to the second discount, so a change here belongs there too.
         const int tipo = c.t().TipoDesconto;
         return tipo == 0 || tipo == 7 ? QStringLiteral("0") : data8Banestes(c.t().DataDesconto);
     }},
    {151, 165, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {166, 180, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {181, 195, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {196, 220, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {221, 221, N, "Código de protesto",
     [](const Contexto& c) {
         // Only the three listed values have a code of their own. The number of days in the next
         // field is written from DiasDeProtesto without regard to the code chosen here.
         switch (c.t().CodigoNegativacao) {
         case cnProtestarCorrido:
             return QStringLiteral("1");
         case cnProtestarUteis:
             return QStringLiteral("2");
         case cnNaoProtestar:
             return QStringLiteral("3");
         default:
             return QStringLiteral("0");
         }
     }},
    {222, 223, N, "Dias para protesto",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().DiasDeProtesto); }},
    {224, 224, N, "Código de baixa",
     [](const Contexto& c) {
         // The code and the days in the next field come from the same difference between the
         // payment limit and the due date. A title due on 10 March with a limit of 9 April gives
         // code "1" and 30 days; a limit that isn't after the due date gives "2".
         return coop::DiasAposVencimento(c.t(), c.t().DataLimitePagto) > 0 ? QStringLiteral("1")
                                                                           : QStringLiteral("2");
     }},
    {225, 227, N, "Dias para baixa",
     [](const Contexto& c, QString& saida) {
         AcrescentarNumero(saida, coop::DiasAposVencimento(c.t(), c.t().DataLimitePagto));
     }},
    {228, 229, N, "Moeda", "09"},
    LinhaLayout::Zeros(230, 239),
    LinhaLayout::Brancos(240, 240)};

// The payer's address here is the street alone, while the CNAB 400 detail also appends the house
// number.
constexpr LinhaLayout kRemessa240BanestesSegmentoQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         return c.t().Sacado.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {74, 113, A, "Endereço do sacado", [](const Contexto& c) { return c.t().Sacado.Logradouro; }},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    // The CEP's digits: a dash typed in it would move the rest of the record.
    {129, 136, N, "CEP do sacado", fonte::CepSacadoAcrescido},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {154, 154, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) {
         // The type follows the guarantor's person type alone. In the CNAB 400 detail an empty
         // document decides first.
         const TZEDiPessoa p = c.t().Sacado.SacadoAvalista.Pessoa;
         return p == pFisica     ? QStringLiteral("1")
                : p == pJuridica ? QStringLiteral("2")
                                 : QStringLiteral("0");
     }},
    {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {170, 209, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    {210, 212, N, "Banco correspondente", "000"},
    LinhaLayout::Brancos(213, 218),
    LinhaLayout::Zeros(219, 222),
    LinhaLayout::Brancos(223, 240)};

// The fields labelled as messages 3 and 4 carry the title's first two messages, stored as "L1" and
// "L2". Segment S writes all five, so these two appear in both records.
constexpr LinhaLayout kRemessa240BanestesSegmentoR[] = {
    {18, 18, N, "Código do desconto 2",
     [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto2); }},
    {19, 26, N, "Data do desconto 2",
     [](const Contexto& c) {
         const int tipo = c.t().TipoDesconto2;
         return tipo == 0 || tipo == 7 ? QStringLiteral("0") : data8Banestes(c.t().DataDesconto2);
     }},
    {27, 41, N, "Valor do desconto 2",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto2); }},
    LinhaLayout::Zeros(42, 65),
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         // Anything other than a fixed value gives "2", so this position is never blank or zero,
         // even for a title without a fine.
         return c.t().CodigoMulta == cmValorFixo ? QStringLiteral("1") : QStringLiteral("2");
     }},
    {67, 74, N, "Data da multa",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataMulta); }},
    {75, 89, N, "Multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    LinhaLayout::Brancos(90, 99),
    {100, 139, A, "Mensagem 3", ValorPreparado{"L1"}},
    {140, 179, A, "Mensagem 4", ValorPreparado{"L2"}},
    LinhaLayout::Brancos(180, 199),
    LinhaLayout::Zeros(200, 215),
    LinhaLayout::Brancos(216, 216),
    LinhaLayout::Zeros(217, 231),
    LinhaLayout::Brancos(232, 240)};

constexpr LinhaLayout kRemessa240BanestesTrailerArquivo[] = {LinhaLayout::Zeros(18, 35)};

Remessa240 remessa240Banestes()
{
    const Remessa240& base = padrao::Remessa240Base();
    // One source serves the four segments. It holds only the name of the prepared value; the
    // command itself is looked up as a record is written, after prepararTitulo240Banestes has
    // stored it for that title.
    const auto comando = Preparado("comando");
    LayoutRegistro arquivo = base.headerArquivo.com(Campos(kRemessa240BanestesArquivo));
    LayoutRegistro lote = base.headerLote.com(Campos(kRemessa240BanestesLote));
    LayoutRegistro p = coop::Segmento240("P", comando, Campos(kRemessa240BanestesSegmentoP));
    LayoutRegistro q = coop::Segmento240("Q", comando, Campos(kRemessa240BanestesSegmentoQ));
    LayoutRegistro r = coop::Segmento240("R", comando, Campos(kRemessa240BanestesSegmentoR));
    std::vector<Campo> mensagens = {{18, 18, N, "Tipo de impressão", "3"}};
    // Each message takes 40 positions: the first 19 to 58, the fifth 179 to 218. That leaves 219
    // to 240 for the blanks added after the loop. The number in the key starts at 1, as it does
    // where the messages are stored.
    for (int i = 0; i < 5; ++i)
        mensagens.push_back({19 + 40 * i, 58 + 40 * i, A, QStringLiteral("Mensagem %1").arg(i + 1),
                             Preparado(QStringLiteral("L%1").arg(i + 1))});
    mensagens.push_back(Campo::Brancos(219, 240));
    // Makes the source of one trailer field. The group and the choice between sum and count are
    // captured by value because the function runs long after this one has returned, when its
    // parameters no longer exist.
    const auto grupo = [](GrupoBanestes g, bool valor) -> Fonte {
        return
            [g, valor](const Contexto& c) { return valor ? valorBanestes(c, g) : quantidadeBanestes(c, g); };
    };
    // Written out in full, not derived from the common trailer. The first eight positions are
    // constant and hold batch number 0001, so the layout serves a file with a single batch.
    LayoutRegistro trailerLote{
        .nome = QStringLiteral("Trailer de lote"),
        .tamanho = 240,
        .campos = {{1, 8, N, "Banco, lote e registro", "02100015"},
                   Campo::Brancos(9, 17),
                   {18, 23, N, "Registros do lote",
                    [](const Contexto& c, QString& saida) {
                        // The trailer's number is the bank object's record count plus 2, so a
                        // count of 12 is written as 14. The count must be complete by the time the
                        // trailer is written.
                        AcrescentarNumero(saida, c.banco.QtdeRegistrosLote + 2);
                    }},
                   {24, 29, N, "Títulos das outras carteiras", grupo(GrupoBanestes::Outras, false)},
                   {30, 46, N, "Valor das outras carteiras", grupo(GrupoBanestes::Outras, true)},
                   Campo::Zeros(47, 75),
                   {76, 81, N, "Títulos da carteira 13", grupo(GrupoBanestes::Carteira13, false)},
                   {82, 98, N, "Valor da carteira 13", grupo(GrupoBanestes::Carteira13, true)},
                   Campo::Zeros(99, 101),
                   {102, 107, N, "Títulos da carteira 01", grupo(GrupoBanestes::Carteira01, false)},
                   {108, 124, N, "Valor da carteira 01", grupo(GrupoBanestes::Carteira01, true)},
                   Campo::Zeros(125, 127),
                   Campo::Brancos(128, 240)}};
    // The segments are listed in the order P, Q, R, S. The message fields are moved into the last
    // one, so the vector must not be used after this point.
    return Remessa240{.headerArquivo = arquivo,
                      .headerLote = lote,
                      .segmentos = {p, q, r, coop::Segmento240("S", comando, std::move(mensagens))},
                      .trailerLote = trailerLote,
                      // The bank's file trailer carries zeros where others count batches and records.
                      .trailerArquivo = base.trailerArquivo.com(Campos(kRemessa240BanestesTrailerArquivo)),
                      .prepararTitulo = prepararTitulo240Banestes};
}

// ---- returns ------------------------------------------------------------------------------

void cabecalho400Banestes(Contexto& c, const QStringList& linhas)
{
    // at needs at least one line to be there, whereas value gives an empty text when the file has
    // no second line. The beneficiary's document is taken from that second line, the first detail,
    // and the account and name from the header.
    const QString& h = linhas.at(0);
    const QString l2 = linhas.value(1);
    TZEDiBoleto& b = c.boleto;
    TZEDiCedente& ced = c.cedente;
    const QString nome = Trecho(h, 47, 76).trimmed();
    const QString conta = Trecho(h, 27, 37).trimmed();
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    const int inscricao = int(LerInteiro(Trecho(l2, 2, 3)).value_or(0));
    // The return holds a CPF in the last 11 of the 14 positions, 7 to 17, with other characters in
    // front. The remittance detail writes it from the first position, so the two can't share one
    // reading.
    const QString documento = inscricao == 1 ? Trecho(l2, 7, 17) : Trecho(l2, 4, 17);
    b.NomearBeneficiarioRetorno(QString(), conta, false);
    // Without LeCedenteRetorno the file is only compared with the registered beneficiary: a
    // mismatch throws, and a match returns before any of the beneficiary's data is changed.
    if (!b.LeCedenteRetorno) {
        // The document is compared only when AvisarDocumentoInvalidoDoRetorno returns false; a
        // true result skips this refusal, and the account below is still checked.
        if (!AvisarDocumentoInvalidoDoRetorno(b, documento) && documento != SomenteDigitos(ced.CNPJCPF()))
            throw BoletoError(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        // Compares just as many final digits as the file's account has, so "23456" in the file
        // agrees with a registered account "123456".
        if (conta != Ultimos(SomenteDigitos(ced.Conta()), int(conta.size())))
            throw BoletoError(QStringLiteral("Agencia\\Conta do arquivo inválido"));
        return;
    }
    // Taken only when asked: the beneficiary checked against the file keeps its own data.
    ced.SetTipoInscricao(inscricao == 1 ? pFisica : pJuridica);
    ced.Nome = nome;
    ced.SetCNPJCPFDoRetorno(documento);
    ced.SetConta(conta);
}

Retorno400 retorno400Banestes()
{
    // Some positions serve two entries: 111 to 116 give both the date of the occurrence and the
    // date of credit, and 254 to 266 give the amount paid and also enter the amount received.
    return Retorno400{
        .lerCabecalho = cabecalho400Banestes,
        .detalhe = {
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {319, 328, QStringLiteral("Motivos"), coop::LerMotivosEmPares},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {174, 175, QStringLiteral("Espécie"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 t.EspecieDoc = coop::EspecieDoRetornoAsbace(v);
             }},
            {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
            {156, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {254, 266, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {176, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {1, 400, QStringLiteral("Valor recebido"),
             [](Contexto&, TZEDiTitulo& t, const QString& l) {
                 // The amount received is worked out, not read: the amount paid less the
                 // collection charge, so 100.00 with a charge of 2.50 gives 97.50. It needs two
                 // separate fields, which is why the entry takes the whole line.
                 t.ValorRecebido = LerCentavos(Trecho(l, 254, 266)) - LerCentavos(Trecho(l, 176, 188));
             }},
            {108, 108, QStringLiteral("Carteira"), ler::Carteira()},
            {63, 70, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {111, 116, QStringLiteral("Data do crédito"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // A field of zeros or blanks leaves both dates of the title as they were.
                 if (LerInteiro(v).value_or(0) == 0)
                     return;
                 // The assignment runs from right to left and gives the payment limit the same
                 // date as the credit, replacing a limit the title may already have had.
                 t.DataCredito = t.DataLimitePagto =
                     LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year());
             }},
            {83, 84, QStringLiteral("Código de liquidação"), ler::Texto(&TZEDiTitulo::CodigoLiquidacao)}}};
}

void cabecalho240Banestes(Contexto& c, const QStringList& linhas)
{
    // The bank's LerRetorno240 rule refuses an empty list before the common reader starts, which
    // is what at relies on here.
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    TZEDiCedente& ced = c.cedente;
    // The second line must be marked "T" at position 9. A file with only its header gives an empty
    // text there and is refused in the same way.
    if (Trecho(linhas.value(1), 9, 9) != QLatin1String("T"))
        throw BoletoError(b.NomeArqRetorno + QStringLiteral(" não é um arquivo de retorno."));
    b.NomearBeneficiarioRetorno(QString(), Trecho(h, 59, 70), false);
    if (b.LeCedenteRetorno) {
        // Passing through a number removes the zeros in front, so "000000123456" is kept as
        // "123456". A field that can't be read becomes "0".
        ced.SetConta(QString::number(LerInteiro(Trecho(h, 59, 70)).value_or(0)));
        ced.Nome = Trecho(h, 73, 102);
        const bool fisica = Trecho(h, 18, 18) == QLatin1String("1");
        ced.SetTipoInscricao(fisica ? pFisica : pJuridica);
        // A CPF lies in the last 11 of the 14 positions, 22 to 32. The full field would bring the
        // three characters in front of it along.
        ced.SetCNPJCPFDoRetorno(fisica ? Trecho(h, 22, 32) : Trecho(h, 19, 32));
    } else {
        // Document and account are compared as numbers, because the file fills them with zeros on
        // the left: "000000123456" equals a registered "123456". As in CNAB 400, a true result
        // from the warning call skips the document's comparison.
        if (!AvisarDocumentoInvalidoDoRetorno(b, Trecho(h, 19, 32)) &&
            LerInteiro(Trecho(h, 19, 32)) != LerInteiro(SomenteDigitos(ced.CNPJCPF())))
            throw BoletoError(QStringLiteral("CNPJ\\CPF do arquivo inválido."));
        if (LerInteiro(Trecho(h, 59, 70)) != LerInteiro(SomenteDigitos(ced.Conta())))
            throw BoletoError(QStringLiteral("Conta do arquivo inválida."));
    }
    const QDate data = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
    // Today's date stands in when the header has no valid one. It must be set before the titles
    // are read, since dataOuDoArquivo falls back on it.
    b.DataArquivo = data.isValid() ? data : c.agora.date();
}

// A date of the return, or the file's date when the field holds none.
Leitura dataOuDoArquivo(bool vencimento)
{
    // The flag picks the date to fill when the reader is built, and it is captured by value
    // because the function is kept in the layout and called later.
    return [vencimento](Contexto& c, TZEDiTitulo& t, const QString& v) {
        QDate d = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
        if (!d.isValid())
            d = c.boleto.DataArquivo;
        // Both branches must have the same type for the conditional, hence the cast of the
        // assignment to void beside the setter. The due date goes through its setter, while the
        // date of the occurrence is assigned directly.
        vencimento ? t.SetVencimento(d) : void(t.DataOcorrencia = d);
    };
}

Retorno240 retorno240Banestes()
{
    // The occurrence stands ahead of the reasons in segment T, and must stay there, because the
    // reasons are described according to the occurrence type already stored in the title.
    return Retorno240{
        .lerCabecalho = cabecalho240Banestes,
        .segmentoT = {{16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {38, 45, QStringLiteral("Nosso número"), ler::NossoNumero()},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {74, 81, QStringLiteral("Vencimento"), dataOuDoArquivo(true)},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {1, 240, QStringLiteral("Sacado"),
                       [](Contexto&, TZEDiTitulo& t, const QString& l) {
                           // The common reader fills the payer first and the name is then replaced
                           // by positions 149 to 188. In the opposite order the common reader
                           // could overwrite this name.
                           coop::LerSacadoSegmentoT(t, l);
                           t.Sacado.NomeSacado = Trecho(l, 149, 188);
                       }},
                      {214, 221, QStringLiteral("Motivos"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // The eight positions hold up to four codes of two characters: "0203"
                           // followed by blanks gives "02" and "03". A blank pair is passed over
                           // without ending the loop, so a code after a gap is still read.
                           for (int i = 0; i < 4; ++i) {
                               const QString m = v.mid(2 * i, 2);
                               if (m.trimmed().isEmpty())
                                   continue;
                               t.MotivoRejeicaoComando << m;
                               // Code and description are appended together, so the same index in
                               // the two lists speaks of the same reason. A code that isn't a
                               // number is looked up as 0 but kept in the list as it came.
                               t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                                   t.OcorrenciaOriginal.Tipo, int(LerInteiro(m).value_or(0)));
                           }
                       }},
                      {222, 223, QStringLiteral("Espécie"),
                       [](Contexto&, TZEDiTitulo& t, const QString& v) {
                           t.EspecieDoc = especieRetorno240Banestes(int(LerInteiro(v).value_or(0)));
                       }}},
        .segmentoU = {
            {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {78, 92, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
            {93, 107, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {138, 145, QStringLiteral("Data da ocorrência"), dataOuDoArquivo(false)}}};
}

// ---- code tables --------------------------------------------------------------------------

TabelaMotivos motivosBanestes()
{
    // A reason code has no meaning by itself: 1 occurs in all four groups below with a different
    // text in each. The lines therefore pair a code with the occurrence types it belongs to, and
    // no type is in two groups.
    TabelaMotivos m{.padrao = TabelaMotivos::OutrosMotivosComTabela,
                    .tiposSemPadrao = {toRetornoOutrasOcorrencias}};
    const std::vector<TZEDiTipoOcorrencia> rejeicoes = {
        toRetornoAlteracaoDadosRejeitados, toRetornoInstrucaoRejeitada, toRetornoRegistroConfirmado,
        toRetornoRegistroRecusado};
    // These texts come before the shared tables in the loop below, so an entry here replaces the
    // common wording for its code.
    static const QHash<int, const char*> proprios = {
        {45, "NOME DO SACADO NAO INFORMADO"},
        {73, "DÉBITO NÃO AGENDADO - CÓDIGO DE MOEDA DIFERENTE DE REAL (R$)"},
        {86, "SEU NÚMERO INVÁLIDO"},
        {92, "SACADO ELETRÔNICO - DDA"},
        {98, "ERRO NA FORMAÇÃO DO CARNÊ"}};
    // Keeps codes 1 to 86, 92 and 98 and skips the rest. A new own text for a number such as 90
    // would need this condition widened as well, or the loop would never reach it.
    for (int c = 1; c <= 98; ++c) {
        if (c > 86 && c != 92 && c != 98)
            continue;
        // Looks for the bank's own text first, then the ASBACE table up to 68, then the FEBRABAN
        // one in capitals. So 45 has its own text, 46 comes from ASBACE and 70 from FEBRABAN; 92
        // and 98 are answered by the first step.
        const QString texto = proprios.contains(c) ? QString::fromUtf8(proprios.value(c))
                              : c <= 68            ? coop::RejeicaoAsbace(c)
                                                   : Maiusculas(coop::MotivoFebraban(c));
        // The code is stored without a leading zero, "1" and not "01". The segment T reader
        // likewise turns the field into a number before asking for the description.
        m.linhas.push_back({rejeicoes, QString::number(c), texto});
    }
    for (int c = 1; c <= 15; ++c)
        m.linhas.push_back({{toRetornoBaixado, toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro},
                            QString::number(c),
                            coop::LiquidacaoAsbace(c)});
    for (int c = 1; c <= 20; ++c)
        m.linhas.push_back({{toRetornoDebitoTarifas, toRetornoTarifaOcorrencias},
                            QString::number(c),
                            coop::TarifaAsbace(c)});
    coop::AdicionarMotivos(m, {toRetornoOutrasOcorrencias},
                           {{1, "REMESSA EM DUPLICIDADE"},
                            {2, "ERRO NA SEQUÊNCIA DO REGISTRO"},
                            {3, "CÓDIGO DO BANCO INVÁLIDO"},
                            {4, "CEDENTE NÃO CADASTRADO"},
                            {5, "REGISTRO NÃO É HEADER"},
                            {6, "ARQUIVO NAO É REMESSA"},
                            {7, "SERVIÇO NÃO É COBRANCA"},
                            {8, "CONTA CORRENTE DIFERENTE DO REGISTRO HEADER"},
                            {9, "CÓDIGO DE OCORRÊNCIA INVÁLIDO"},
                            {10, "ERRO NA SEQUÊNCIA DO LOTE"},
                            {11, "NÚMERO DO LOTE DO REGISTRO DETALHES DIFERE DO REGISTRO DE HEADER"},
                            {12, "FALTA REGISTRO DE TRAILLER DO ARQUIVO"},
                            {13, "NÚMERO DO LOTE DO REGISTRO TRAILLER DIFERE DO REGISTRO DE HEADER"},
                            {14, "ERRO NA QUANTIDADE DE REGISTRO DO LOTE"},
                            {15, "NÚMERO DO LOTE DO REGISTRO TRAILLER INVÁLIDO"},
                            {16, "ERRO NA QUANTIDADE DE LOTES DO ARQUIVO"},
                            {17, "CÓDIGO DO SEGMENTO FORA DE ORDEM"},
                            {18, "CÓDIGO DO REGISTRO FORA DE ORDEM"},
                            {19, "CÓDIGO DO REGISTRO INVÁLIDO"},
                            {99, "OUTROS MOTIVOS"}});
    return m;
}

} // namespace

const boleto::DescricaoBanco& TZEDiBancoBanestes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the layout builders run once. The command tables of the two formats differ, with a
    // discount granted as 12 in CNAB 400 and 7 in CNAB 240, so a new command has to be considered
    // in each. Two occurrences may share a number, as with 20 and 18 in the first table, so a
    // number doesn't lead back to a single occurrence. The checks of the branch and account digits
    // are replaced by functions that do nothing.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoBanestes"),
        .numero = 21,
        .digito = 3,
        .nome = QStringLiteral("Banestes"),
        .tamanhoAgencia = 3,
        .tamanhoCarteira = 2,
        .tamanhoConta = 11,
        .tamanhoMaximoNossoNum = 8,
        .codigosMoraAceitos = QStringLiteral("01239"),
        .layoutVersaoArquivo = 40,
        .layoutVersaoLote = 40,
        .ocorrencias = {.linhas = coop::OcorrenciasAsbace(true),
                        .tipoPadrao = toRetornoOutrasOcorrencias,
                        .codigoPadrao = QStringLiteral("02")},
        .comandos = {.soEscrita = {{toRemessaBaixar, 2},
                                   {toRemessaConcederAbatimento, 4},
                                   {toRemessaCancelarAbatimento, 5},
                                   {toRemessaConcederDesconto, 12},
                                   {toRemessaCancelarDesconto, 13},
                                   {toRemessaAlterarVencimento, 6},
                                   {toRemessaProtestar, 9},
                                   {toRemessaCancelarInstrucaoProtestoBaixa, 20},
                                   {toRemessaCancelarInstrucaoProtesto, 18},
                                   {toRemessaAlterarSeuNumero, 8},
                                   {toRemessaAlterarUsoEmpresa, 7},
                                   {toRemessaNaoProtestar, 10},
                                   {toRemessaNaoCobrarJurosMora, 11},
                                   {toRemessaAlterarJurosEMora, 17},
                                   {toRemessaAlterarValorPercentualMulta, 15},
                                   {toRemessaDispensarCobrancaDeMulta, 16},
                                   {toRemessaAlterarValorDataDeDesconto, 14},
                                   {toRemessaAlterarValorDeAbatimento, 19},
                                   {toRemessaAlterarDadosPagador, 23},
                                   {toRemessaAlterarDadosSacadorAvalista, 24},
                                   {toRemessaSustarProtestoEBaixar, 20},
                                   {toRemessaSustarProtestoEManterEmCarteira, 18}},
                     .soEscritaEscreve = true},
        .motivos = motivosBanestes(),
        .comandos240 = TabelaComandos{.soEscrita = {{toRemessaBaixar, 2},
                                                    {toRemessaConcederAbatimento, 4},
                                                    {toRemessaCancelarAbatimento, 5},
                                                    {toRemessaConcederDesconto, 7},
                                                    {toRemessaCancelarDesconto, 8},
                                                    {toRemessaAlterarVencimento, 6},
                                                    {toRemessaProtestar, 9},
                                                    {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                                    {toRemessaCancelarInstrucaoProtesto, 11},
                                                    {toRemessaNaoCobrarJurosMora, 13},
                                                    {toRemessaAlterarOutrosDados, 31},
                                                    {toRemessaAlterarJurosEMora, 12},
                                                    {toRemessaAlterarValorPercentualMulta, 14},
                                                    {toRemessaDispensarCobrancaDeMulta, 15},
                                                    {toRemessaAlterarValorDataDeDesconto, 16},
                                                    {toRemessaAlterarValorDeAbatimento, 18},
                                                    {toRemessaAlterarNumeroDoTituloDoBeneficiario, 21},
                                                    {toRemessaAlterarDadosPagador, 23},
                                                    {toRemessaAlterarDadosSacadorAvalista, 24},
                                                    {toRemessaRecusaAlegacaoDoPagador, 30},
                                                    {toRemessaAlterarDadosRateioDeCredito, 33},
                                                    {toRemessaPedidoDeCancelamentoDadosDoRateioDeCredito, 34},
                                                    {toRemessaPedidoDeDesagendamentoDoDebitoAutomatico, 35},
                                                    {toRemessaDesagendarDebitoAutomatico, 35},
                                                    {toRemessaSustarProtestoEBaixar, 10},
                                                    {toRemessaSustarProtestoEManterEmCarteira, 11}},
                                      .soEscritaEscreve = true},
        .remessa400 = remessa400Banestes(),
        .remessa240 = remessa240Banestes(),
        .retorno400 = retorno400Banestes(),
        .retorno240 = retorno240Banestes(),
        .regras = {.CalcularDigitoVerificador = digitosBanestes,
                   .MontarCampoLivre = chaveAsbaceBanestes,
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // Joins the number and its two digits with a dash, so "12345678" is
                           // shown as "12345678-90".
                           return t.NossoNumero() + QLatin1Char('-') + digitosBanestes(b, t);
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           return b.Cedente().Agencia() + QLatin1Char('/') + b.Cedente().Conta();
                       },
                   .ValidarDigitoAgencia = [](TZEDiBancoClass&) {},
                   .ValidarDigitoConta = [](TZEDiBancoClass&) {},
                   // The CNAB 240 reader refuses an empty file and another bank's file in words of
                   // its own.
                   .LerRetorno240 =
                       [](TZEDiBancoClass& b, const QStringList& linhas) {
                           // Tested ahead of the bank number, because an empty list would
                           // otherwise be reported as another bank's file.
                           if (linhas.isEmpty())
                               throw BoletoError(b.Boleto().NomeArqRetorno + QStringLiteral(" está vazio."));
                           // The first three positions are compared as a number, so "021" matches
                           // 21. Text that can't be read becomes -1 and is refused like a
                           // different bank.
                           if (LerInteiro(Trecho(linhas.value(0), 1, 3)).value_or(-1) != b.Numero)
                               throw BoletoError(b.Boleto().NomeArqRetorno +
                                                 QStringLiteral(" não é um arquivo do ") + b.Nome);
                           // Only lines that passed both tests reach the common reader, which then
                           // works with this bank's header function and segment tables.
                           b.LerRetorno240Padrao(linhas);
                       }}};
    return d;
}
