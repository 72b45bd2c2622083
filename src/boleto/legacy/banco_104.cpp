/*
 * Describes bank 104 with field tables for both remittances and for the CNAB 400 return, and reads
 * the CNAB 240 return in a loop of its own, because there a title is spread over two lines.
 * TRLBanco104 puts these pieces together once. The two returns use different code tables: in CNAB
 * 240 the type and motive are settled while segment T is read, through ocorrencia240_104, whereas
 * in CNAB 400 the raw code is stored first and lerOcorrencia400_104 interprets it afterwards. Bad
 * input is reported by throwing BoletoError.
 */
#include "boleto/legacy/banco_104.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/registro.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/legacy/bancos.h"
#include "boleto/legacy/comum.h"
#include "boleto/legacy/formatacao.h"

// Bank 104 (Caixa Econômica Federal) of the older family: remittances in CNAB 240 and CNAB 400,
// and returns in both, chosen by the width of the first line.
namespace boleto::legado {

namespace {

using namespace campo;

// The digit of agency (5) and account (12) together.
QString digitoAgenciaConta104(const ContextoLegado& c)
{
    // Agency and account are brought to the same 5 and 12 positions they have in contaCedente104,
    // so the digit belongs to the numbers as written. Their own digits are left out of the 17
    // characters.
    return Modulo11(NumeroEm(c.conta().CodigoAgencia, 5) + NumeroEm(c.conta().NumeroConta, 12), 9);
}

QString inscricao104(const ContextoLegado& c)
{
    return CodigoInscricao(c.cedente().TipoInscricao, "1", "2", "3");
}

// Agency, its digit, account, its digit and the digit of both, from the given position.
std::vector<CampoLegado> contaCedente104(int inicio)
{
    // The block is always 20 positions long, and the next field has to start right after it: from
    // 53 it ends at 72 in the file header, from 54 at 73 in the batch header, and from 18 at 37 in
    // segment P. A change in its length would shift all three records.
    return {
        Num(inicio, inicio + 4, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
        Num(inicio + 5, inicio + 5, "Dígito da agência",
            [](const ContextoLegado& c) { return c.conta().DigitoAgencia; }),
        Num(inicio + 6, inicio + 17, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
        Num(inicio + 18, inicio + 18, "Dígito da conta",
            [](const ContextoLegado& c) { return c.conta().DigitoConta; }),
        Num(inicio + 19, inicio + 19, "Dígito da agência e conta", digitoAgenciaConta104),
    };
}

// Lays out file header, batch header, segments P and Q and the two trailers, all titles in the
// single batch 0001. The lists passed to Juntar become one record, so their ranges must follow
// each other without gap or overlap.
RemessaLegada remessa240_104()
{
    RegistroLegado arquivo{
        .nome = QStringLiteral("Header de arquivo"),
        .tamanho = 240,
        .campos = comum::Juntar(
            {{Fixo(1, 3, "104"), Fixo(4, 7, "0000"), Fixo(8, 8, "0"), Brancos(9, 17),
              Txt(18, 18, "Tipo de inscrição do cedente", inscricao104),
              Num(19, 32, "CPF/CNPJ do cedente",
                  [](const ContextoLegado& c) { return c.cedente().NumeroCPFCGC; }),
              Num(33, 48, "Código do cedente",
                  [](const ContextoLegado& c) { return c.cedente().CodigoCedente; }),
              Brancos(49, 52)},
             contaCedente104(53),
             {Txt(73, 102, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
              Fixo(103, 132, "CAIXA ECONOMICA FEDERAL       "), Brancos(133, 142), Fixo(143, 143, "1"),
              DataC(144, 151, "Data do arquivo",
                    [](const ContextoLegado& c) { return c.a().DataArquivo.date(); }),
              Txt(152, 157, "Hora do arquivo",
                  [](const ContextoLegado& c) {
                      const QDateTime& d = c.a().DataArquivo;
                      // An invalid file date gives six zeros, where formatting an invalid time
                      // would give an empty text.
                      return d.isValid() ? d.time().toString(QStringLiteral("hhmmss"))
                                         : QStringLiteral("000000");
                  }),
              Num(158, 163, "Número do arquivo",
                  [](const ContextoLegado& c) { return QString::number(c.a().NumeroArquivo); }),
              Fixo(164, 166, "030"), Zeros(167, 171), Brancos(172, 191),
              Txt(192, 211, "Remessa de teste",
                  [](const ContextoLegado& c) {
                      // The mark is written only when TipoArquivo is 2; for other values the empty
                      // text leaves the 20 columns blank.
                      return c.a().TipoArquivo == 2 ? QStringLiteral("REMESSA-TESTE") : QString();
                  }),
              Brancos(212, 240)}})};
    // With 15 positions for the registration number instead of 14, the fields from the
    // beneficiary's code to the name start one column later than in the file header, which is why
    // contaCedente104 is asked to begin at 54.
    RegistroLegado lote{
        .nome = QStringLiteral("Header de lote"),
        .tamanho = 240,
        .campos = comum::Juntar(
            {{Fixo(1, 3, "104"), Fixo(4, 7, "0001"), Fixo(8, 8, "1"), Fixo(9, 9, "R"), Fixo(10, 11, "01"),
              Fixo(12, 13, "00"), Fixo(14, 16, "020"), Brancos(17, 17),
              Txt(18, 18, "Tipo de inscrição do cedente", inscricao104),
              Num(19, 33, "CPF/CNPJ do cedente",
                  [](const ContextoLegado& c) { return c.cedente().NumeroCPFCGC; }),
              Num(34, 49, "Código do cedente",
                  [](const ContextoLegado& c) { return c.cedente().CodigoCedente; }),
              Brancos(50, 53)},
             contaCedente104(54),
             {Txt(74, 103, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
              Brancos(104, 183),
              Num(184, 191, "Número do arquivo",
                  [](const ContextoLegado& c) { return QString::number(c.a().NumeroArquivo); }),
              DataC(192, 199, "Data do arquivo",
                    [](const ContextoLegado& c) { return c.a().DataArquivo.date(); }),
              Brancos(200, 240)}})};
    // The beginning of the segment has to end at column 15, where Comando takes over, and the
    // shared due-date piece covers 78 to 229. SeuNumero passes through Num here, while CNAB 400
    // writes it with Txt.
    std::vector<CampoLegado> p = comum::Juntar(
        {comum::InicioSegmento240("P", 1),
         {Comando(16, 17)},
         contaCedente104(18),
         {Brancos(38, 46),
          Num(47, 57, "Nosso número", [](const ContextoLegado& c) { return c.t().NossoNumero; }),
          Fixo(58, 58, "1"), Fixo(59, 59, "1"), Fixo(60, 60, "1"),
          Num(61, 62, "Emissão do boleto",
              [](const ContextoLegado& c) { return comum::Emissao240(c.t().EmissaoBoleto); }),
          Num(63, 73, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
          Brancos(74, 77)},
         comum::SegmentoPVencimentoAMoeda("4", true),
         {Brancos(230, 240)}});
    // The payer's shared piece carries the segment up to column 209; only the blank end differs
    // from bank 001's segment Q, which has three zeros first.
    std::vector<CampoLegado> q =
        comum::Juntar({comum::InicioSegmento240("Q", 2), comum::SegmentoQSacado(), {Brancos(210, 240)}});
    // Besides the count of records, the totals are not filled in: their columns go out as fixed
    // stretches of zeros and blanks.
    RegistroLegado trailerLote{.nome = QStringLiteral("Trailer de lote"),
                               .tamanho = 240,
                               .campos = {
                                   Fixo(1, 3, "104"),
                                   Fixo(4, 7, "0001"),
                                   Fixo(8, 8, "5"),
                                   Brancos(9, 17),
                                   Num(18, 23, "Registros do lote",
                                       [](const ContextoLegado& c) { return QString::number(c.linhas); }),
                                   Zeros(24, 46),
                                   Brancos(47, 69),
                                   Zeros(70, 92),
                                   Brancos(93, 240),
                               }};
    // P and Q are both written for a title, in this order, and the batch trailer comes before the
    // file trailer. The moved lists p and q are not to be used again.
    return {.cabecalho = {arquivo, lote},
            .detalhe = {{.nome = QStringLiteral("Segmento P"), .tamanho = 240, .campos = std::move(p)},
                        {.nome = QStringLiteral("Segmento Q"), .tamanho = 240, .campos = std::move(q)}},
            .rodape = {trailerLote, comum::TrailerArquivo240()},
            .conferencia = RemessaLegada::Conferencia::PrimeiroAntesECada,
            .recusaComNossoNumero = true,
            .comandos = comum::Comandos240()};
}

// Lays out the CNAB 400 remittance. The file number goes in the header's columns 390 to 394, the
// same ones retorno400_104 names for reading it back, so the two must change together.
RemessaLegada remessa400_104()
{
    RegistroLegado cabecalho{
        .nome = QStringLiteral("Header"),
        .campos = {
            Fixo(1, 11, "01REMESSA01"),
            Fixo(12, 26, "COBRANCA       "),
            Num(27, 30, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
            Num(31, 41, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
            Txt(42, 42, "Dígito da conta", [](const ContextoLegado& c) { return c.conta().DigitoConta; }),
            Brancos(43, 46),
            Txt(47, 76, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
            Num(77, 79, "Banco", [](const ContextoLegado& c) { return c.conta().Banco.Codigo(); }),
            Fixo(80, 94, "C ECON FEDERAL "),
            DataC(95, 100, "Data do arquivo",
                  [](const ContextoLegado& c) { return c.a().DataArquivo.date(); }),
            Brancos(101, 389),
            Num(390, 394, "Número do arquivo",
                [](const ContextoLegado& c) { return QString::number(c.a().NumeroArquivo); }),
            Fixo(395, 400, "000001"),
        }};
    // The nosso número takes 10 positions and its digit the one after, the digit coming from the
    // bank's own digitoNossoNumero, which works on the same 10 positions. SeuNumero is written
    // twice, in 25 columns at 38 and in 10 at 111, so only the first has room for a long one. The
    // command in 109 and 110 is the fixed "01", whatever the title's command is.
    RegistroLegado detalhe{
        .nome = QStringLiteral("Detalhe"),
        .campos = comum::Juntar({
            comum::CedenteDoDetalhe400(),
            {
                Num(18, 21, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
                Num(22, 32, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
                Txt(33, 33, "Dígito da conta", [](const ContextoLegado& c) { return c.conta().DigitoConta; }),
                Brancos(34, 35),
                Fixo(36, 37, "00"),
                Txt(38, 62, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
                Num(63, 72, "Nosso número", [](const ContextoLegado& c) { return c.t().NossoNumero; }),
                Num(73, 73, "Dígito do nosso número",
                    [](const ContextoLegado& c) { return c.banco.digitoNossoNumero(c.t()); }),
                Brancos(74, 76),
                Txt(77, 106, "Instruções",
                    [](const ContextoLegado& c) { return comum::TextoDasInstrucoes(c.t()); }),
                Num(107, 108, "Carteira", [](const ContextoLegado& c) { return c.t().Carteira; }),
                Fixo(109, 110, "01"),
                Txt(111, 120, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
                DataC(121, 126, "Vencimento", [](const ContextoLegado& c) { return c.t().DataVencimento; }),
                Valor(127, 139, "Valor do documento",
                      [](const ContextoLegado& c) { return c.t().ValorDocumento; }),
                Num(140, 142, "Banco", [](const ContextoLegado& c) { return c.conta().Banco.Codigo(); }),
                Zeros(143, 147),
                Fixo(148, 149, "09"),
                Fixo(150, 150, "N"),
                DataC(151, 156, "Data do documento",
                      [](const ContextoLegado& c) { return c.t().DataDocumento; }),
                Brancos(157, 160),
                Zeros(161, 218),
            },
            comum::InscricaoDoSacado400(),
            {
                Txt(235, 274, "Nome do sacado", [](const ContextoLegado& c) { return c.sacado().Nome; }),
                Txt(275, 314, "Endereço do sacado",
                    [](const ContextoLegado& c) { return comum::EnderecoDoSacado(c.sacado()); }),
                Txt(315, 326, "Bairro do sacado",
                    [](const ContextoLegado& c) { return c.sacado().Endereco.Bairro; }),
            },
            comum::CepCidadeUf400(),
            {
                Zeros(352, 367),
                Brancos(368, 389),
                Fixo(390, 393, "0000"),
                Fixo(394, 394, "1"),
                Sequencia(395, 400),
            },
        })};
    return {.cabecalho = {cabecalho},
            .detalhe = {detalhe},
            .rodape = {comum::Trailer400Simples()},
            .comandoPadrao = QStringLiteral("01")};
}

// Translates the occurrence codes of the CNAB 240 return only. The CNAB 400 table gives other
// meanings to the same numbers: 2 is a confirmed registration here and a write-off there, so the
// two cannot be merged. Some codes share a type, as 3 and 30 for a refused registration or 6 and
// 17 for a settlement.
TTipoOcorrencia ocorrencia240_104(int codigo)
{
    switch (codigo) {
    case 2:
        return toRetornoRegistroConfirmado;
    case 3:
    case 30:
        return toRetornoRegistroRecusado;
    case 6:
    case 17:
        return toRetornoLiquidado;
    case 9:
        return toRetornoBaixado;
    case 12:
        return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13:
        return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14:
        return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19:
        return toRetornoRecebimentoInstrucaoProtestar;
    case 20:
        return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23:
        return toRetornoEncaminhadoACartorio;
    case 24:
        return toRetornoRetiradoDeCartorio;
    case 25:
        return toRetornoProtestado;
    case 26:
        return toRetornoComandoRecusado;
    case 27:
        return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28:
        return toRetornoDebitoTarifas;
    case 36:
        return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37:
        return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43:
        return toRetornoProtestoOuSustacaoEstornado;
    case 44:
        return toRetornoBaixaOuLiquidacaoEstornada;
    case 45:
        return toRetornoDadosAlterados;
    // An unlisted code does not stop the reading; the title keeps the code as read in
    // OcorrenciaOriginal and gets this general type.
    default:
        return toRetornoOutrasOcorrencias;
    }
}

// The motive's text, or the code as read followed by " - Outros motivos".
QString motivoOuOutros(const std::vector<MotivoLegado>& motivos, const QString& codigo)
{
    // The search is by number, so "07" and "7" find the same motive. When nothing is found, the
    // text is built from the code as read, zeros included: "07 - Outros motivos".
    const QString texto = TextoDoMotivo(motivos, LerNumero(codigo, true));
    return texto.isEmpty() ? codigo + QStringLiteral(" - Outros motivos") : texto;
}

// Tells whether the motive columns are to be read as a reason for refusal. In the CNAB 240 return
// this holds for codes 3, 26 and 30.
bool recusa(TTipoOcorrencia tipo)
{
    return tipo == toRetornoRegistroRecusado || tipo == toRetornoComandoRecusado;
}

// Lists the fields taken from segment T. The order matters: the motive at 214 looks at the type
// that the occurrence at 16 has set, so the occurrence has to stay ahead of it in the list. The
// list is static because the reading loop keeps a pointer to it.
const std::vector<CampoLido>& segmentoT104()
{
    static const std::vector<CampoLido> campos = {
        {16, 17, "Ocorrência",
         [](TRLBTitulo& t, const QString& v) {
             // The code is kept as text and also translated at once, since the motive further
             // along the same line depends on the type.
             t.OcorrenciaOriginal = v;
             t.TipoOcorrencia = ocorrencia240_104(LerNumero(v, true));
         }},
        lido::Texto(47, 56, "Nosso número", &TRLBTitulo::NossoNumero),
        lido::Texto(59, 69, "Seu número", &TRLBTitulo::SeuNumero),
        {74, 81, "Vencimento", [](TRLBTitulo& t, const QString& v) { t.DataVencimento = LerData8(v, true); }},
        lido::Valor(82, 96, "Valor do documento", &TRLBTitulo::ValorDocumento, true),
        {133, 133, "Tipo de inscrição do sacado",
         [](TRLBTitulo& t, const QString& v) {
             t.Sacado.TipoInscricao = LerInscricao(v, QStringLiteral("1"), QStringLiteral("2"));
         }},
        {135, 148, "CPF/CNPJ do sacado", [](TRLBTitulo& t, const QString& v) { t.Sacado.NumeroCPFCGC = v; }},
        {149, 188, "Nome do sacado", [](TRLBTitulo& t, const QString& v) { t.Sacado.Nome = v.trimmed(); }},
        lido::Valor(199, 213, "Despesa de cobrança", &TRLBTitulo::ValorDespesaCobranca, true),
        {214, 215, "Motivo",
         [](TRLBTitulo& t, const QString& v) {
             // For an occurrence that is not a refusal the motive is emptied, and the code found
             // in these columns is not kept.
             t.MotivoRejeicaoComando =
                 recusa(t.TipoOcorrencia) ? motivoOuOutros(Motivos104Cnab240(), v) : QString();
         }},
    };
    return campos;
}

// Lists the fields of segment U: interest, discount, rebate, tax, other amounts and the dates of
// occurrence and credit. They go into the same title that segment T has begun; a title without
// this segment keeps the initial values of these members, as far as segment T does not set them.
const std::vector<CampoLido>& segmentoU104()
{
    static const std::vector<CampoLido> campos = {
        lido::Valor(18, 32, "Juros de mora", &TRLBTitulo::ValorMoraJuros, true),
        lido::Valor(33, 47, "Desconto", &TRLBTitulo::ValorDesconto, true),
        lido::Valor(48, 62, "Abatimento", &TRLBTitulo::ValorAbatimento, true),
        lido::Valor(63, 77, "IOF", &TRLBTitulo::ValorIOF, true),
        lido::Valor(108, 122, "Outras despesas", &TRLBTitulo::ValorOutrasDespesas, true),
        lido::Valor(123, 137, "Outros créditos", &TRLBTitulo::ValorOutrosCreditos, true),
        {138, 145, "Data da ocorrência",
         [](TRLBTitulo& t, const QString& v) { t.DataOcorrencia = LerData8(v, true); }},
        {146, 153, "Data do crédito",
         [](TRLBTitulo& t, const QString& v) { t.DataCredito = LerData8(v, true); }},
    };
    return campos;
}

// The beneficiary every title of a CNAB 240 return takes from the file header.
void cedenteDoHeader104(TRLBTitulo& t, const QString& h)
{
    // A reference into the title, so the assignments below change the title itself. The header has
    // been checked to have 240 characters, and the columns read here end at 102.
    TrlCedente& c = t.Cedente;
    c.ContaBancaria.Banco.SetCodigo(Trecho(h, 1, 3));
    c.TipoInscricao = LerInscricao(Trecho(h, 18, 18), QStringLiteral("1"), QStringLiteral("2"));
    c.NumeroCPFCGC = Trecho(h, 19, 32);
    // The return is read as 15 positions of code and a digit in column 48, while the remittance
    // writes the code over all 16 columns from 33 to 48.
    c.CodigoCedente = Trecho(h, 33, 47);
    c.DigitoCodigoCedente = Trecho(h, 48, 48);
    // These are the columns of contaCedente104 starting at 53. The joint digit of agency and
    // account, in column 72, is not read.
    c.ContaBancaria.CodigoAgencia = Trecho(h, 53, 57);
    c.ContaBancaria.DigitoAgencia = Trecho(h, 58, 58);
    c.ContaBancaria.NumeroConta = Trecho(h, 59, 70);
    c.ContaBancaria.DigitoConta = Trecho(h, 71, 71);
    c.Nome = Trecho(h, 73, 102).trimmed();
}

// Reads a whole CNAB 240 return into arquivo: it checks the first two lines, takes date and number
// from the batch header, then turns the lines between headers and trailers into titles. The checks
// run from the most general to the most specific, so the message names the first thing that does
// not match.
bool lerRetorno240_104(const DescricaoBancoLegado& b, TRLBArquivoCobranca& arquivo, const QStringList& linhas)
{
    // Emptied before any check, so a refused file does not leave the titles of an earlier reading
    // in the list.
    arquivo.Titulos.Clear();
    // Four lines are the two headers and the two trailers. A file of exactly four passes and gives
    // no titles, because the loop below then has nothing between its limits.
    if (linhas.size() < 4)
        throw BoletoError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString& h = linhas.at(0);
    if (h.size() != 240) {
        // Set before throwing, so that a caller who catches the error finds the layout marked as
        // invalid. For the errors after this check, the layout already reads laCNAB240.
        arquivo.Layout = laInvalido;
        throw BoletoError(
            QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(h.size()));
    }
    arquivo.Layout = laCNAB240;
    // Column 143 tells the direction of the file: the remittance above writes "1" there, so a
    // remittance given by mistake is refused here.
    if (Trecho(h, 143, 143) != QLatin1String("2"))
        throw BoletoError(arquivo.NomeArquivo +
                          QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (Trecho(h, 1, 3) != b.codigo)
        throw BoletoError(
            QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(b.codigo, b.nome));
    if (Trecho(h, 8, 8) != QLatin1String("0"))
        throw BoletoError(QStringLiteral(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    const QString& lote = linhas.at(1);
    // "T" marks a return batch and "01" the service; the remittance's batch header has "R" and
    // "01" in the same columns.
    if (Trecho(lote, 9, 11) != QLatin1String("T01"))
        throw BoletoError(QStringLiteral("Este não é um lote de retorno de cobrança"));
    // Date and number come from the batch header, the second line, so an error in either is
    // reported with index 1.
    try {
        const QDate data = LerData8(Trecho(lote, 192, 199), true);
        // A valid date is stored with the time 00:00; without one the member is cleared, so the
        // date of an earlier reading does not remain.
        arquivo.DataArquivo = data.isValid() ? QDateTime(data, QTime(0, 0)) : QDateTime();
        arquivo.NumeroArquivo = LerNumero(Trecho(lote, 184, 191), true);
    } catch (const BoletoError& e) {
        RecusarLinhaDoRetorno(1, e);
    }
    const qsizetype fim = linhas.size() - 2;
    qsizetype i = 2;
    while (i < fim) {
        // A new title for each turn, so amounts from one title cannot remain in the next.
        TRLBTitulo t;
        bool lido = false;
        // A title is its segment T and the U that follows; a line of any other segment is passed
        // over, so the reading always moves on.
        for (const auto& [segmento, campos] :
             {std::pair{QLatin1Char('T'), &segmentoT104()}, std::pair{QLatin1Char('U'), &segmentoU104()}}) {
            // The limit is tested again because reading T has already moved on to the next line.
            // After T at 2 and U at 3 the index is 4 and one title is formed. With T at 2 and
            // another T at 3, the first title ends with T alone and the next turn starts at 3. A U
            // with no T before it also makes a title.
            if (i < fim && Trecho(linhas.at(i), 14, 14) == segmento) {
                try {
                    LerCamposLidos(*campos, t, linhas.at(i));
                } catch (const BoletoError& e) {
                    // The index has not moved yet, so it is that of the line that failed.
                    RecusarLinhaDoRetorno(i, e);
                }
                ++i;
                lido = true;
            }
        }
        if (!lido) {
            ++i;
            continue;
        }
        // Done only once a segment has been read, so skipped lines give no title. All titles
        // receive the same beneficiary, the one in the first line.
        cedenteDoHeader104(t, h);
        AdicionarCopiaTitulo(arquivo.Titulos, t);
    }
    // Reached even when no title was found; failures leave by exception and not through a false
    // result.
    return true;
}

// Describes the CNAB 400 return. Three lines are the least that can hold a header, one detail and
// a trailer. The occurrence is stored as the bare code, which lerOcorrencia400_104 needs
// afterwards, and the motive is not among the fields because its columns matter for one code only.
Retorno400Legado retorno400_104()
{
    return {.minimoLinhas = 3,
            .numeroInicio = 390,
            .numeroFim = 394,
            .vaziosComoZero = true,
            .detalhe = comum::JuntarLidos({
                lido::CedenteDoDetalhe400(),
                {
                    lido::Agencia(18, 21),
                    lido::Conta(22, 32),
                    lido::DigitoConta(33, 33),
                    lido::Texto(38, 62, "Número do documento", &TRLBTitulo::NumeroDocumento),
                    lido::Texto(63, 72, "Nosso número", &TRLBTitulo::NossoNumero),
                    lido::Texto(107, 108, "Carteira", &TRLBTitulo::Carteira),
                    lido::Texto(109, 110, "Ocorrência", &TRLBTitulo::OcorrenciaOriginal),
                    {111, 116, "Data da ocorrência",
                     [](TRLBTitulo& t, const QString& v) { t.DataOcorrencia = LerData6(v, true); }},
                },
                lido::Valores400(true, true),
                {
                    lido::Valor(176, 188, "Despesa de cobrança", &TRLBTitulo::ValorDespesaCobranca, true),
                    {294, 299, "Data do crédito",
                     [](TRLBTitulo& t, const QString& v) { t.DataCredito = LerData6(v, true); }},
                },
            })};
}

// Runs on a title whose fields have been read. It gets the line too, since the motive has to be
// taken from there.
void lerOcorrencia400_104(const DescricaoBancoLegado& b, TRLBTitulo& t, const QString& linha)
{
    const int codigo = LerNumero(t.OcorrenciaOriginal, true);
    t.TipoOcorrencia = TipoDaOcorrencia(b, codigo);
    // Columns 80 to 82 are looked up only for code 99, the refused registration; for other codes
    // the motive is emptied.
    t.MotivoRejeicaoComando = codigo == 99 ? motivoOuOutros(b.motivos, Trecho(linha, 80, 82)) : QString();
}

// The occurrence table of the CNAB 400 return, used through the description's ocorrencias; the
// CNAB 240 return has its own switch.
std::vector<OcorrenciaLegada> ocorrencias400_104()
{
    std::vector<OcorrenciaLegada> t = {
        {1, toRetornoRegistroConfirmado, nullptr},
        {2, toRetornoBaixado, nullptr},
        {3, toRetornoAbatimentoConcedido, nullptr},
        {4, toRetornoAbatimentoCancelado, nullptr},
        {5, toRetornoVencimentoAlterado, nullptr},
        {20, toRetornoTituloEmSer, nullptr},
        {21, toRetornoLiquidado, nullptr},
        {22, toRetornoLiquidadoEmCartorio, nullptr},
        {23, toRetornoBaixadoPorDevolucao, nullptr},
        {24, toRetornoBaixadoFrancoPagamento, nullptr},
        {25, toRetornoBaixaPorProtesto, nullptr},
        {26, toRetornoEncaminhadoACartorio, nullptr},
        {27, toRetornoProtestoSustado, nullptr},
        {28, toRetornoProtestoOuSustacaoEstornado, nullptr},
        {29, toRetornoProtestoOuSustacaoEstornado, nullptr},
        {30, toRetornoDadosAlterados, nullptr},
        {31, toRetornoManutencaoTituloVencido, nullptr},
        {32, toRetornoDebitoTarifas, nullptr},
        {33, toRetornoBaixaOuLiquidacaoEstornada, nullptr},
        {99, toRetornoRegistroRecusado, nullptr},
    };
    // Codes 6 to 12 share one type, so seven rows are added here. They land after 99, which means
    // the table is not in order of code and must not be searched as if it were.
    for (int codigo = 6; codigo <= 12; ++codigo)
        t.push_back({codigo, toRetornoDadosAlterados, nullptr});
    return t;
}

} // namespace

// Built on the first call and shared from then on, so the reference stays valid until the program
// ends. The free field adds up to its 25 positions as 10 + 4 + 11. The tables ocorrencias and
// motivos given here are those of the CNAB 400 return; lerRetorno240_104 uses Motivos104Cnab240
// instead.
const DescricaoBancoLegado& TRLBanco104()
{
    static const DescricaoBancoLegado b{
        .codigo = QStringLiteral("104"),
        .nome = QStringLiteral("Caixa Econ. Federal"),
        .imagem = 4,
        .digitoNossoNumero = [](const TRLBTitulo& t) { return Modulo11(NumeroEm(t.NossoNumero, 10), 9); },
        .campoLivre = {.nome = QStringLiteral("Campo livre"),
                       .tamanho = 25,
                       .campos = {Num(1, 10, "Nosso número",
                                      [](const ContextoLegado& c) { return c.t().NossoNumero; }),
                                  Num(11, 14, "Agência",
                                      [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
                                  Num(15, 25, "Código do cedente",
                                      [](const ContextoLegado& c) { return c.cedente().CodigoCedente; })}},
        .formatarBoleto =
            [](const TRLBTitulo& t, TextosBoleto& s) {
                // Agency at 4 positions, code at 11 and its digit, with dots between them: 4 + 1 +
                // 11 + 1 characters before the digit.
                s.AgenciaCodigoCedente = NumeroEm(t.Cedente.ContaBancaria.CodigoAgencia, 4) +
                                         QLatin1Char('.') + NumeroEm(t.Cedente.CodigoCedente, 11) +
                                         QLatin1Char('.') + t.Cedente.DigitoCodigoCedente;
                // Printed at the same 10 positions over which the digit is worked out, so the two
                // agree on the slip.
                s.NossoNumero = NumeroEm(t.NossoNumero, 10) + QLatin1Char('.') + t.DigitoNossoNumero();
                s.Carteira = TextoEm(t.Carteira, 2);
                s.EspecieDocumento = comum::SiglaDaEspecie(t.EspecieDocumento);
            },
        .remessa400 = remessa400_104(),
        .remessa240 = remessa240_104(),
        .retorno400 = retorno400_104(),
        .lerRetorno240 = lerRetorno240_104,
        .ocorrencias = ocorrencias400_104(),
        .motivos = Motivos104Cnab400(),
        .lerOcorrencia = lerOcorrencia400_104,
    };
    return b;
}

} // namespace boleto::legado
