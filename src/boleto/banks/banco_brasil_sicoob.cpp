/*
 * Describes one bank to the engine as data plus small callbacks: record layouts for the
 * remittance, readers for the return, tables between codes and occurrence kinds, and rules for the
 * printed fields. One static descriptor gathers it all, built on the first call. On writing, a
 * title is prepared first, which rewrites its kind, and then segments P and Q read it through the
 * context, while the bank object holds the record counter and total that the trailer reports. On
 * reading, the header comes first, then segment T fills a title and the segment after it completes
 * the same title.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>

// A SICOOB cooperative's titles in Banco do Brasil's slip (bank 001, correspondent 756): the full
// nosso número is the ten-digit agreement and the seven-digit number, its digit the módulo-11
// remainder (10 gives 0); CNAB 240 only, one header, segments P and Q, one trailer.
namespace {

using namespace boleto;
using enum TipoCampo;

// Joins the two parts in one place for segment P, for the check digit and for the printed field,
// so the three cannot drift apart. With an agreement of up to ten characters and a seven-digit
// number the result has 17 characters, exactly the width of positions 41 to 57 in segment P. The
// free field does not call this: it writes the same two parts into columns of their own.
QString nossoNumeroCompletoSicoobBB(const TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    return PadEsquerda(b.Cedente().Convenio, 10) + t.NossoNumero();
}

// The digit is the remainder itself and not 11 less the remainder, so a remainder of 7 gives 7. A
// remainder of 10 would need two characters, which is why it has a substitution. The rule is built
// once and handed out by reference, which stays valid because the object is static.
const RegraDigito& digitoSicoobBB()
{
    static const RegraDigito r{
        .pesoInicial = 9, .pesoFinal = 2, .resultado = RegraDigito::Resto, .substituicoes = {{10, "0"}}};
    return r;
}

// The movement code follows the occurrence kind set on the title, so the same layouts serve for
// different commands. The comandos table in the descriptor pairs kinds with codes, for instance
// toRemessaBaixar with 2 and toRemessaProtestar with 9.
QString comandoSicoobBB(const Contexto& c)
{
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
}

// Positions 1 to 17 are the same in both segments except for the letter in position 14, so P and Q
// start from this list and add their own fields from position 18 on. The sequence is not stored in
// the title: it is what the bank object's counter holds when the record is written, and the
// trailer reads that same counter later.
std::vector<Campo> inicioSicoobBB(const char* segmento)
{
    return {{1, 8, N, "Lote e tipo de registro", "00000003"},
            {9, 13, N, "Sequencial no lote",
             [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeRegistrosLote); }},
            {14, 14, A, "Segmento", segmento},
            Campo::Brancos(15, 15),
            {16, 17, N, "Código de movimento", comandoSicoobBB}};
}

// The fields cover positions 1 to 240 without a gap, so widening one means moving those after it.
// The callbacks compute their values when a record is written, from the title in the context; the
// layout itself holds no title data and can be reused from one title to the next.
LayoutRegistro segmentoPSicoobBB()
{
    std::vector<Campo> c = inicioSicoobBB("P");
    const std::vector<Campo> resto = {
        Campo::Brancos(18, 40),
        {41, 57, N, "Nosso número",
         [](const Contexto& c) { return nossoNumeroCompletoSicoobBB(c.banco, c.t()); }},
        {58, 58, N, "Carteira", "9"},
        // Two positions exactly: a kind the table does not know must already be the bank's code.
        {59, 60, A, "Espécie do título",
         [](const Contexto& c) {
             const QString especie = c.t().EspecieDoc;
             // prepararTitulo has already turned the kinds it knows into codes, such as DM into
             // 02, by the time this field is written. The test looks at the length only: an empty
             // kind, or a longer one such as DMI, stops the remittance with an error that names it
             // instead of being cut or filled to two positions.
             if (especie.size() != 2)
                 throw BoletoError(
                     QStringLiteral("a espécie \"%1\" não é um código de duas posições do banco")
                         .arg(especie));
             return especie;
         }},
        {61, 61, N, "Tipo de documento", "2"},
        Campo::Brancos(62, 62),
        {63, 77, Ar, "Seu número", [](const Contexto& c) { return c.t().SeuNumero; }},
        {78, 85, N, "Vencimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
        {86, 100, N, "Valor do título",
         [](const Contexto& c, QString& saida) {
             fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
         }},
        {101, 106, N, "Zeros", "000000"},
        {107, 107, A, "Aceite",
         [](const Contexto& c) { return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"); }},
        Campo::Brancos(108, 109),
        {110, 117, N, "Data de processamento",
         [](const Contexto& c) {
             return c.t().DataProcessamento.date().toString(QStringLiteral("ddMMyyyy"));
         }},
        {118, 118, N, "Código de juros",
         [](const Contexto& c) {
             const TZEDiTitulo& t = c.t();
             // The fine is tested first and wins over interest: with both set, code 3 goes out,
             // and code 2 needs a title with interest and no fine. The amount field that follows
             // chooses by the same tests in the same order; changing one without the other would
             // pair a code with the wrong value.
             return t.PercentualMulta.positivo()  ? QStringLiteral("3")
                    : t.ValorMoraJuros.positivo() ? QStringLiteral("2")
                                                  : QStringLiteral("1");
         }},
        {119, 133, N, "Juros",
         [](const Contexto& c) {
             const TZEDiTitulo& t = c.t();
             // Follows the choice made for the code: the fine percentage under 3, the interest
             // amount under 2 and a default Decimal under 1. The value is then taken in
             // hundredths, so 2.50 is written as 250 with no decimal mark and filled on the left
             // to 15 positions.
             const Decimal v = t.PercentualMulta.positivo()  ? t.PercentualMulta
                               : t.ValorMoraJuros.positivo() ? t.ValorMoraJuros
                                                             : Decimal();
             return QString::number(v.emCasas(2));
         }},
        Campo::Zeros(134, 142),
        {143, 150, N, "Data do desconto",
         [](const Contexto& c) {
             // Without a discount the date on the title is not looked at and eight zeros go out,
             // so a date left behind by a removed discount does not reach the file.
             return c.t().ValorDesconto.positivo() ? DataTexto(c.t().DataDesconto, QStringLiteral("ddMMyyyy"))
                                                   : QStringLiteral("00000000");
         }},
        {151, 165, N, "Valor do desconto",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
        Campo::Brancos(166, 180),
        {181, 195, N, "Valor do abatimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
        {196, 220, Ar, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
        {221, 223, N, "Protesto",
         [](const Contexto& c) {
             const TZEDiTitulo& t = c.t();
             // A title without a protest date must leave here, before the day count, which has no
             // meaning for an invalid date.
             if (!t.DataProtesto().isValid())
                 return QStringLiteral("000");
             const qint64 dias = DiasEntre(t.Vencimento(), t.DataProtesto());
             // The field has three positions, a flag and a two-digit count, so 99 is the longest
             // wait that fits. A count of 100 is refused because a third digit would push the
             // field out of its columns.
             if (dias > 99)
                 throw BoletoError(
                     QStringLiteral("os %1 dias de protesto não cabem em 2 posições").arg(dias));
             // A protest five days after the due date gives 105, and one after thirty days gives
             // 130. On the due date itself the count is 0 and the flag drops to 0 too, so the
             // field reads 000, the same as for a title without protest.
             return (dias == 0 ? QStringLiteral("0") : QStringLiteral("1")) + ZerosEsquerda(dias, 2);
         }},
        {224, 227, N, "Zeros", "0000"},
        {228, 229, N, "Moeda", "09"},
        {230, 240, N, "Zeros", "00000000000"}};
    // Appending after the shared start keeps the list in order of position, with 18 following 17.
    c.insert(c.end(), resto.begin(), resto.end());
    return LayoutRegistro{.nome = QStringLiteral("Segmento P"), .tamanho = 240, .campos = c};
}

// Carries the payer and the guarantor of the title that P describes. Both segments begin with the
// same shared fields, so they go out with the same movement code and differ in their sequence and
// letter.
LayoutRegistro segmentoQSicoobBB()
{
    std::vector<Campo> c = inicioSicoobBB("Q");
    const std::vector<Campo> resto = {
        {18, 19, N, "Tipo de inscrição do sacado",
         [](const Contexto& c) {
             // There are only two answers for the payer: a kind that is not pFisica, an unset one
             // included, goes out as 02.
             return c.t().Sacado.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02");
         }},
        {20, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
        {34, 73, Ar, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
        {74, 113, Ar, "Endereço do sacado",
         [](const Contexto& c) {
             const TZEDiSacado& s = c.t().Sacado;
             // The separator after the street is written even when the number is empty, while the
             // complement brings its own. The results are therefore "Rua A, 10" without a
             // complement and "Rua A, 10, Sala 2" with one, and no comma is left hanging at the
             // end.
             QString e = s.Logradouro + QStringLiteral(", ") + s.Numero;
             if (!s.Complemento.isEmpty())
                 e += QStringLiteral(", ") + s.Complemento;
             return e;
         }},
        {114, 128, Ar, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
        {129, 136, N, "CEP", fonte::CepSacadoAcrescido},
        {137, 151, Ar, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
        {152, 153, Ar, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
        {154, 155, N, "Tipo de inscrição do avalista",
         [](const Contexto& c) {
             const TZEDiPessoa p = c.t().Sacado.SacadoAvalista.Pessoa;
             // A title may have no guarantor, so unlike the payer's field this one has a third
             // answer: a kind that is neither pFisica nor pJuridica gives 09 instead of falling to
             // 02.
             return p == pFisica     ? QStringLiteral("01")
                    : p == pJuridica ? QStringLiteral("02")
                                     : QStringLiteral("09");
         }},
        {156, 169, A, "CNPJ/CPF do avalista",
         [](const Contexto& c) {
             // The field is of type A, so the zeros have to be laid here. With no guarantor the
             // document is empty and fourteen zeros go out, next to the 09 of the kind.
             return PadDireita(c.t().Sacado.SacadoAvalista.CNPJCPF, 14, QLatin1Char('0'));
         }},
        {170, 209, A, "Nome do avalista",
         [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
        Campo::Brancos(210, 240)};
    c.insert(c.end(), resto.begin(), resto.end());
    return LayoutRegistro{.nome = QStringLiteral("Segmento Q"), .tamanho = 240, .campos = c};
}

// Opens the file under the correspondent's number, 756 in the descriptor, and not under the bank's
// own 001. The account and its digit form a single number of eleven positions, so account 1234
// with digit 5 is written 00000012345. The callbacks capture nothing, which lets the whole table
// be constexpr; remessaSicoobBB turns it into a record layout through Campos.
constexpr LinhaLayout kRemessaSicoobBBHeaderArquivo[] = {
    {1, 3, N, "Banco correspondente",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.NumeroCorrespondente); }},
    {4, 7, N, "Lote", "0000"},
    {8, 8, N, "Tipo de registro", "1"},
    {9, 9, A, "Operação", "R"},
    {10, 16, N, "Zeros", "0000000"},
    LinhaLayout::Brancos(17, 18),
    {19, 22, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {23, 29, N, "Código de transmissão", [](const Contexto& c) { return c.cedente.CodigoTransmissao; }},
    {30, 40, N, "Conta e dígito",
     [](const Contexto& c) { return SomenteDigitos(c.cedente.Conta()) + c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(41, 70),
    {71, 100, A, "Nome do cedente",
     [](const Contexto& c) { return Maiusculas(RemoverAcentos(c.cedente.Nome)); }},
    LinhaLayout::Brancos(101, 180),
    {181, 188, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {189, 196, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
    {197, 207, N, "Zeros", "00000000000"},
    LinhaLayout::Brancos(208, 240)};

// Has to be written after the segments, since it reports what the bank object gathered while they
// went out: the counter that numbered them and the sum of the titles. The counter is raised by 2
// for the header and this trailer, so a counter of 4 gives 000006.
constexpr LinhaLayout kRemessaSicoobBBTrailerLote[] = {
    {1, 8, N, "Lote e tipo de registro", "00000005"},
    LinhaLayout::Brancos(9, 17),
    {18, 23, N, "Registros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeRegistrosLote + 2); }},
    {24, 40, N, "Valor dos títulos",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.banco.ValorTotalTitulos); }},
    {41, 46, N, "Zeros", "000000"},
    LinhaLayout::Brancos(47, 240)};

// Fits a shorter file into the engine's general CNAB 240 structure: the lot header and the file
// trailer keep their places with a length of 0 and no fields. The order in segmentos matters, P
// before Q.
Remessa240 remessaSicoobBB()
{
    return Remessa240{.headerArquivo = {.nome = QStringLiteral("Header"),
                                        .tamanho = 240,
                                        .campos = Campos(kRemessaSicoobBBHeaderArquivo)},
                      .headerLote = {.nome = QStringLiteral("Sem header de lote"), .tamanho = 0},
                      .segmentos = {segmentoPSicoobBB(), segmentoQSicoobBB()},
                      .trailerLote = {.nome = QStringLiteral("Trailer"),
                                      .tamanho = 240,
                                      .campos = Campos(kRemessaSicoobBBTrailerLote)},
                      .trailerArquivo = {.nome = QStringLiteral("Sem trailer de arquivo"), .tamanho = 0},
                      .prepararTitulo = [](Contexto& c) {
                          // Has to run before segment P is written, because the kind field there
                          // accepts two positions only. A kind outside the table is left alone, so
                          // a title that already holds 04 passes unchanged. Running it twice on a
                          // title is harmless: none of the codes is itself a key of the table.
                          static const QHash<QString, QString> especies = {
                              {"DM", "02"}, {"LC", "07"}, {"RC", "17"}, {"NP", "12"},
                              {"NS", "20"}, {"ND", "19"}, {"DS", "04"}};
                          TZEDiTitulo& t = c.t();
                          // The bank's code replaces the kind in the title.
                          if (especies.contains(t.EspecieDoc))
                              t.EspecieDoc = especies.value(t.EspecieDoc);
                      }};
}

// Readers are bound to columns, and a title is completed in two steps: T brings its number, due
// date, value, occurrence and rejection reasons, and the next segment adds the amounts received
// and the dates. The object returned outlives this function, so its closures hold copies of the
// locals and no references to them.
Retorno240 retornoSicoobBB()
{
    // Makes a reader for whichever date member it is given, so the occurrence and credit dates
    // share one test for zeros. The pointer to member is captured by value because the reader is
    // used long after this call has ended.
    const auto data8 = [](QDate TZEDiTitulo::*campo) {
        return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
            // A field of eight zeros carries no date: the member keeps the value it had and is not
            // overwritten with an invalid date.
            if (v != QLatin1String("00000000"))
                t.*campo = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
        };
    };
    // Held in a local because it is needed twice: as the fields of segment U and, copied into a
    // closure, as the fields of other segments that follow a T.
    const std::vector<CampoRetorno> u = {
        {18, 32, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
        {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
        {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
        {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
        {63, 77, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
        {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
        {138, 145, QStringLiteral("Data da ocorrência"), data8(&TZEDiTitulo::DataOcorrencia)},
        {146, 153, QStringLiteral("Data do crédito"), data8(&TZEDiTitulo::DataCredito)}};
    return Retorno240{
        .numeroCorrespondente = true,
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                const QString& h = linhas.at(0);
                // value(1) gives an empty text when the file has a single line, where at(1) would
                // be out of range. The first line has no such cover, so the list must not be empty
                // on entry.
                const QString l2 = linhas.value(1);
                TZEDiBoleto& b = c.boleto;
                b.DataArquivo =
                    LerData(Trecho(h, 189, 196), QStringLiteral("ddMMyyyy"), c.agora.date().year());
                // A sequence that does not read as a number becomes 0 and does not stop the
                // reading.
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
                const QString documento = SomenteDigitos(Trecho(l2, 136, 149));
                // The check stands before the LeCedenteRetorno test, so it runs whether or not the
                // beneficiary is to be replaced. It must also stay before SetCNPJCPFDoRetorno,
                // which would overwrite the configured document with the one from the file.
                c.banco.ValidarDadosRetorno(QString(), QString(), false, documento);
                // The file's beneficiary replaces the configured one only when asked.
                if (!b.LeCedenteRetorno)
                    return;
                c.cedente.Nome = Trecho(h, 71, 100).trimmed();
                c.cedente.SetCNPJCPFDoRetorno(documento);
                // Only a type of 1 gives pFisica; 2, other numbers and an unreadable field give
                // pJuridica.
                c.cedente.SetTipoInscricao(LerInteiro(Trecho(l2, 134, 135)).value_or(0) == 1 ? pFisica
                                                                                             : pJuridica);
            },
        .segmentoT = {{106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                      {60, 74, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {58, 59, QStringLiteral("Carteira"), ler::Carteira()},
                      {75, 82, QStringLiteral("Vencimento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // The same rule for zeros as in data8, written out here because the due
                           // date is set through a method and data8 can only assign to a data
                           // member.
                           if (v != QLatin1String("00000000"))
                               t.SetVencimento(LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year()));
                       }},
                      {83, 97, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {38, 57, QStringLiteral("Nosso número"), ler::NossoNumero()},
                      {200, 214, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()}},
        .aposSegmentoT =
            [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // Reads five reasons of two characters each, at 215, 217, 219, 221 and 223, the
                // last ending in 224. A blank pair is skipped and does not end the loop, so a
                // reason after a gap is still found.
                for (int pos = 215; pos <= 223; pos += 2) {
                    const QString motivo = Trecho(l, pos, pos + 1);
                    if (motivo.trimmed().isEmpty())
                        continue;
                    // Code and description are added together, so the same index in both lists
                    // speaks of the same reason. The description is looked up by occurrence kind
                    // as well as by number, so the kind must already be in the title at this
                    // point. A reason that is not a number keeps its text in the first list and is
                    // looked up as 0.
                    t.MotivoRejeicaoComando << motivo;
                    t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                        t.OcorrenciaOriginal.Tipo, int(LerInteiro(motivo).value_or(0)));
                }
            },
        .segmentoU = u,
        // Any segment after a T fills its title as the U does.
        .outroSegmento = [u](Contexto& c, TZEDiTitulo& t, const QString& l) { LerCampos(u, c, t, l); },
        .tamanhoNossoNumero = [](const Contexto&) { return 20; }};
}

} // namespace

boleto::TabelaMotivos MotivosBrasilSicoob();
// The four parts fill the 25 positions exactly: 6 + 10 + 7 + 2. Agreement 1234567, number 42 and
// carteira 18 give 000000, 0001234567, 0000042 and 18. The carteira is filled on the right, so a
// single 1 becomes 10, and it comes from the title, while segment P writes a constant in its own
// carteira field. The check digit of the number has no place here.
constexpr LinhaLayout kTZEDiBancoBrasilSICOOBCampoLivre[] = {
    {1, 6, N, "Zeros", "000000"},
    {7, 16, N, "Convênio", [](const Contexto& c) { return c.cedente.Convenio; }},
    {17, 23, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {24, 25, A, "Carteira",
     [](const Contexto& c) { return PadDireita(c.t().Carteira(), 2, QLatin1Char('0')); }}};

// Built once, on the first call, and shared from then on through the reference. The occurrence
// table works in two directions: linhas leads from a code to a kind and text, and codigosDosTipos
// from a kind back to its code. The second list is needed because several codes read as
// toRetornoOutrasOcorrencias, so a change to a code may concern both. The maximum of seven digits
// for the number must agree with segment P and with the free field, which reserve exactly that
// width.
const boleto::DescricaoBanco& TZEDiBancoBrasilSICOOB()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoBrasilSICOOB"),
        .numero = 1,
        .digito = 9,
        .nome = QStringLiteral("Banco do Brasil"),
        .numeroCorrespondente = 756,
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 8,
        .tamanhoMaximoNossoNum = 7,
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoBrasilSICOOBCampoLivre)},
        // A code with a text but no kind of its own in the return (8, 16, 20, 26, 32 to 46, 72)
        // reads as other occurrences, never as a payment; the kinds of 20, 32, 41, 46 and 72
        // still give their code and text.
        .ocorrencias =
            {.linhas = {{2, toRetornoRegistroConfirmado,
                         QStringLiteral("02-Confirmação de Entrada de Título")},
                        {3, toRetornoComandoRecusado, QStringLiteral("03-Comando recusado")},
                        {5, toRetornoLiquidadoSemRegistro, QStringLiteral("05-Liquidado sem registro")},
                        {6, toRetornoLiquidado, QStringLiteral("06-Liquidação Normal")},
                        {7, toRetornoLiquidadoPorConta, QStringLiteral("07-Liquidação por Conta")},
                        {8, toRetornoOutrasOcorrencias, QStringLiteral("08-Liquidação por Saldo"), true},
                        {9, toRetornoBaixado, QStringLiteral("09-Baixa de Título")},
                        {10, toRetornoBaixaSolicitada, QStringLiteral("10-Baixa Solicitada")},
                        {11, toRetornoTituloEmSer, QStringLiteral("11-Titulos em Ser")},
                        {12, toRetornoAbatimentoConcedido, QStringLiteral("12-Abatimento Concedido")},
                        {13, toRetornoAbatimentoCancelado, QStringLiteral("13-Abatimento Cancelado")},
                        {14, toRetornoVencimentoAlterado,
                         QStringLiteral("14-Alteração de Vencimento do Titulo")},
                        {15, toRetornoLiquidadoEmCartorio, QStringLiteral("15-Liquidação em Cartório")},
                        {16, toRetornoOutrasOcorrencias,
                         QStringLiteral("16-Confirmação de alteração de juros de mora"), true},
                        {19, toRetornoRecebimentoInstrucaoProtestar,
                         QStringLiteral("19-Confirmação de recebimento de instruções para protesto")},
                        {20, toRetornoOutrasOcorrencias, QStringLiteral("20-Débito em Conta"), true},
                        {21, toRetornoNomeSacadoAlterado, QStringLiteral("21-Alteração do Nome do Sacado")},
                        {22, toRetornoEnderecoSacadoAlterado,
                         QStringLiteral("22-Alteração do Endereço do Sacado")},
                        {23, toRetornoEncaminhadoACartorio,
                         QStringLiteral("23-Indicação de encaminhamento a cartório")},
                        {24, toRetornoProtestoSustado, QStringLiteral("24-Sustar Protesto")},
                        {25, toRetornoJurosDispensados, QStringLiteral("25-Dispensar Juros")},
                        {26, toRetornoOutrasOcorrencias,
                         QStringLiteral("26-Alteração do número do título dado pelo Cedente (Seu número) - "
                                        "10 e 15 posições"),
                         true},
                        {28, toRetornoManutencaoTituloVencido,
                         QStringLiteral("28-Manutenção de titulo vencido")},
                        {31, toRetornoDescontoConcedido, QStringLiteral("31-Conceder desconto")},
                        {32, toRetornoOutrasOcorrencias, QStringLiteral("32-Não conceder desconto"), true},
                        {33, toRetornoOutrasOcorrencias, QStringLiteral("33-Retificar desconto"), true},
                        {34, toRetornoOutrasOcorrencias, QStringLiteral("34-Alterar data para desconto"),
                         true},
                        {35, toRetornoOutrasOcorrencias, QStringLiteral("35-Cobrar multa"), true},
                        {36, toRetornoOutrasOcorrencias, QStringLiteral("36-Dispensar multa"), true},
                        {37, toRetornoOutrasOcorrencias, QStringLiteral("37-Dispensar indexador"), true},
                        {38, toRetornoOutrasOcorrencias,
                         QStringLiteral("38-Dispensar prazo limite para recebimento"), true},
                        {39, toRetornoOutrasOcorrencias,
                         QStringLiteral("39-Alterar prazo limite para recebimento"), true},
                        {41, toRetornoOutrasOcorrencias,
                         QStringLiteral("41-Alteração do número do controle do participante (25 posições)"),
                         true},
                        {42, toRetornoOutrasOcorrencias,
                         QStringLiteral("42-Alteração do número do documento do sacado (CNPJ/CPF)"), true},
                        {44, toRetornoOutrasOcorrencias,
                         QStringLiteral("44-Título pago com cheque devolvido"), true},
                        {46, toRetornoOutrasOcorrencias,
                         QStringLiteral("46-Título pago com cheque, aguardando compensação"), true},
                        {72, toRetornoOutrasOcorrencias, QStringLiteral("72-Alteração de tipo de cobrança"),
                         true},
                        {96, toRetornoDespesasProtesto, QStringLiteral("96-Despesas de Protesto")},
                        {97, toRetornoDespesasSustacaoProtesto,
                         QStringLiteral("97-Despesas de Sustação de Protesto")},
                        {98, toRetornoDebitoCustasAntecipadas,
                         QStringLiteral("98-Débito de Custas Antecipadas")}},
             .tipoPadrao = toRetornoOutrasOcorrencias,
             .codigoPadrao = QStringLiteral("02"),
             .codigosDosTipos = {{toRetornoAbatimentoCancelado, 13},
                                 {toRetornoAbatimentoConcedido, 12},
                                 {toRetornoAcertoControleParticipante, 41},
                                 {toRetornoBaixado, 9},
                                 {toRetornoBaixaSolicitada, 10},
                                 {toRetornoComandoRecusado, 3},
                                 {toRetornoDebitoCustasAntecipadas, 98},
                                 {toRetornoDebitoEmConta, 20},
                                 {toRetornoDescontoCancelado, 32},
                                 {toRetornoDescontoConcedido, 31},
                                 {toRetornoDespesasProtesto, 96},
                                 {toRetornoDespesasSustacaoProtesto, 97},
                                 {toRetornoEncaminhadoACartorio, 23},
                                 {toRetornoJurosDispensados, 25},
                                 {toRetornoLiquidado, 6},
                                 {toRetornoLiquidadoEmCartorio, 15},
                                 {toRetornoLiquidadoPorConta, 7},
                                 {toRetornoLiquidadoSemRegistro, 5},
                                 {toRetornoManutencaoTituloVencido, 28},
                                 {toRetornoProtestoSustado, 24},
                                 {toRetornoEnderecoSacadoAlterado, 22},
                                 {toRetornoNomeSacadoAlterado, 21},
                                 {toRetornoRecebimentoInstrucaoProtestar, 19},
                                 {toRetornoTipoCobrancaAlterado, 72},
                                 {toRetornoTituloEmSer, 11},
                                 {toRetornoChequePendenteCompensacao, 46},
                                 {toRetornoVencimentoAlterado, 14}}},
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaConcederDesconto},
                                {8, toRemessaCancelarDesconto},
                                {9, toRemessaProtestar},
                                {10, toRemessaSustarProtestoEBaixar},
                                {31, toRemessaAlterarOutrosDados}}},
        .motivos = MotivosBrasilSicoob(),
        .recusa400 =
            QStringLiteral("Banco do Brasil (correspondente SICOOB): o banco não recebe remessas no layout "
                           "CNAB 400; use o CNAB 240."),
        .remessa240 = remessaSicoobBB(),
        .retorno240 = retornoSicoobBB(),
        .regras = {.CalcularDigitoVerificador =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // Runs over the joined number, agreement included, so the same title
                           // number under another agreement can have another digit.
                           return CalcularDigito(digitoSicoobBB(), nossoNumeroCompletoSicoobBB(b, t)).texto;
                       },
                   .MontarCampoNossoNumero = [](TZEDiBancoClass& b,
                                                TZEDiTitulo& t) { return nossoNumeroCompletoSicoobBB(b, t); },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           const TZEDiCedente& c = b.Cedente();
                           // Branch 1234 with digit 5 and account 6789 with digit 0 print as
                           // 1234-5/00006789-0. The account passes through a number, which drops
                           // its own leading zeros before it is filled to eight; one that cannot
                           // be read as a number prints as 00000000.
                           return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
                                  ZerosEsquerda(LerInteiro(c.Conta()).value_or(0), 8) + QLatin1Char('-') +
                                  c.ContaDigito;
                       }}};
    return d;
}
