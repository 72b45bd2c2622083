/*
 * Builds the table of records for bank 001's CNAB 240 remittance; nothing is written here, as each
 * field's function is kept to be called with the context of the record being formed. Agency,
 * account and registration kind come from small functions used in more than one record, so that
 * the headers and segment P carry the same values. All titles go in a single batch, numbered 0001.
 * The result is returned by value and becomes part of the description that TRLBanco001 keeps.
 */
#include "boleto/engine/texto_cnab.h"
#include "boleto/legacy/banco_001_453.h"
#include "boleto/legacy/comum.h"
#include "boleto/legacy/formatacao.h"

// Bank 001's CNAB 240 remittance of the older family: file and batch headers, a segment P and a
// segment Q per title, the batch and file trailers. The beneficiary's code (18 positions) and the
// agreement (7) go in as stored, so a value of another width is refused rather than shifting
// every field after it.
namespace boleto::legado {

namespace {

using namespace campo;

// Always aims at six positions: 5 for the agency and 1 for its digit, or all 6 for the agency when
// there is no digit. Without the second form the field would come out one position short. The test
// does not trim, so a digit made of a space takes the first form.
QString agencia001(const ContextoLegado& c)
{
    const TRLContaBancaria& conta = c.conta();
    return conta.DigitoAgencia.isEmpty()
               ? NumeroEm(conta.CodigoAgencia, 6)
               : NumeroEm(conta.CodigoAgencia, 5) + NumeroEm(conta.DigitoAgencia, 1);
}

// The same rule as for the agency, over 13 positions: 12 + 1 with a digit, 13 without.
QString conta001(const ContextoLegado& c)
{
    const TRLContaBancaria& conta = c.conta();
    return conta.DigitoConta.isEmpty() ? NumeroEm(conta.NumeroConta, 13)
                                       : NumeroEm(conta.NumeroConta, 12) + NumeroEm(conta.DigitoConta, 1);
}

QString inscricaoCedente001(const ContextoLegado& c)
{
    return CodigoInscricao(c.cedente().TipoInscricao, "1", "2", "3");
}

// Gives the batch header's message, or an empty text when the interest is zero or negative, which
// leaves that message blank. The words and their spaces take 12 of the 40 columns, so 28 remain
// for the amount. A batch header is one record, so the amount is that of the one title in its
// context.
QString moraDiaria(const ContextoLegado& c)
{
    const Decimal mora = c.t().ValorMoraJuros;
    return mora.positivo() ? QStringLiteral("Mora diária ") + FormatarValor(mora) : QString();
}

} // namespace

RemessaLegada Remessa240Banco001()
{
    RegistroLegado arquivo{
        .nome = QStringLiteral("Header de arquivo"),
        .tamanho = 240,
        .campos = {
            Fixo(1, 3, "001"),
            Fixo(4, 7, "0000"),
            Fixo(8, 8, "0"),
            Brancos(9, 17),
            Txt(18, 18, "Tipo de inscrição do cedente", inscricaoCedente001),
            Num(19, 32, "CPF/CNPJ do cedente",
                [](const ContextoLegado& c) { return c.cedente().NumeroCPFCGC; }),
            ComoGuardado(33, 50, "Código do cedente",
                         [](const ContextoLegado& c) { return c.cedente().CodigoCedente; }),
            Brancos(51, 52),
            Num(53, 58, "Agência", agencia001),
            Num(59, 71, "Conta", conta001),
            Brancos(72, 72),
            Txt(73, 102, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
            Txt(103, 132, "Nome do banco",
                [](const ContextoLegado&) { return QStringLiteral("BANCO DO BRASIL"); }),
            Brancos(133, 142),
            Fixo(143, 143, "1"),
            DataC(144, 151, "Data do arquivo",
                  [](const ContextoLegado& c) { return c.a().DataArquivo.date(); }),
            Txt(152, 157, "Hora do arquivo",
                [](const ContextoLegado& c) {
                    // The hour has 24-hour form, so 14:05:09 is written "140509". An invalid time
                    // would format as an empty text, hence the six zeros in its place.
                    const QDateTime& d = c.a().DataArquivo;
                    return d.isValid() ? d.time().toString(QStringLiteral("hhmmss"))
                                       : QStringLiteral("000000");
                }),
            Num(158, 163, "Número do arquivo",
                [](const ContextoLegado& c) { return QString::number(c.a().NumeroArquivo); }),
            Fixo(164, 166, "030"),
            Zeros(167, 171),
            Brancos(172, 240),
        }};
    // The registration number has 15 positions here against 14 in the file header. Each field
    // after it, up to the name, therefore starts one column later than its twin: the code at 34
    // instead of 33, the agency at 54 instead of 53, the account at 60 instead of 59.
    RegistroLegado lote{
        .nome = QStringLiteral("Header de lote"),
        .tamanho = 240,
        .campos = {
            Fixo(1, 3, "001"),
            Fixo(4, 7, "0001"),
            Fixo(8, 8, "1"),
            Fixo(9, 9, "R"),
            Fixo(10, 11, "01"),
            Fixo(12, 13, "00"),
            Fixo(14, 16, "020"),
            Brancos(17, 17),
            Txt(18, 18, "Tipo de inscrição do cedente", inscricaoCedente001),
            Num(19, 33, "CPF/CNPJ do cedente",
                [](const ContextoLegado& c) { return c.cedente().NumeroCPFCGC; }),
            ComoGuardado(34, 51, "Código do cedente",
                         [](const ContextoLegado& c) { return c.cedente().CodigoCedente; }),
            Brancos(52, 53),
            Num(54, 59, "Agência", agencia001),
            Num(60, 72, "Conta", conta001),
            Brancos(73, 73),
            Txt(74, 103, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
            Txt(104, 143, "Mensagem", moraDiaria),
            Brancos(144, 183),
            Num(184, 191, "Número do arquivo",
                [](const ContextoLegado& c) { return QString::number(c.a().NumeroArquivo); }),
            DataC(192, 199, "Data do arquivo",
                  [](const ContextoLegado& c) { return c.a().DataArquivo.date(); }),
            Fixo(200, 207, "00000000"),
            Brancos(208, 240),
        }};
    // Agreement and nosso número lie side by side, 7 + 10 positions, the same split the lnC7_N10
    // form prints. The agency's digit appears twice: inside agencia001's six positions and again
    // alone in column 37. The shared due-date piece has columns 78 to 229 to fill.
    std::vector<CampoLegado> p = comum::Juntar({
        comum::InicioSegmento240("P", 1),
        {
            Comando(16, 17),
            Num(18, 23, "Agência", agencia001),
            Num(24, 36, "Conta", conta001),
            BrancosEsquerda(37, 37, "Dígito da agência",
                            [](const ContextoLegado& c) { return c.conta().DigitoAgencia; }),
            ComoGuardado(38, 44, "Convênio", [](const ContextoLegado& c) { return c.conta().Convenio; }),
            Num(45, 54, "Nosso número", [](const ContextoLegado& c) { return c.t().NossoNumero; }),
            Brancos(55, 57),
            Fixo(58, 58, "4"),
            Fixo(59, 59, "1"),
            Fixo(60, 60, "2"),
            Num(61, 62, "Emissão do boleto",
                [](const ContextoLegado& c) { return comum::Emissao240(c.t().EmissaoBoleto); }),
            Txt(63, 77, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
        },
        comum::SegmentoPVencimentoAMoeda("3", false),
        {Fixo(230, 239, "0000000000"), Brancos(240, 240)},
    });
    std::vector<CampoLegado> q = comum::Juntar({
        comum::InicioSegmento240("Q", 2),
        comum::SegmentoQSacado(),
        {Fixo(210, 212, "000"), Brancos(213, 240)},
    });

    // The count is read from the context when this record is formed, not when the table is built.
    RegistroLegado trailerLote{.nome = QStringLiteral("Trailer de lote"),
                               .tamanho = 240,
                               .campos = {
                                   Fixo(1, 3, "001"),
                                   Fixo(4, 7, "0001"),
                                   Fixo(8, 8, "5"),
                                   Brancos(9, 17),
                                   Num(18, 23, "Registros do lote",
                                       [](const ContextoLegado& c) { return QString::number(c.linhas); }),
                                   Zeros(24, 115),
                                   Brancos(116, 240),
                               }};
    // The order of the lists is the order of the file: file header before batch header, P before Q
    // for a title, batch trailer before file trailer. The field lists p and q are moved from and
    // must not be used after this.
    return {.cabecalho = {arquivo, lote},
            .detalhe = {{.nome = QStringLiteral("Segmento P"), .tamanho = 240, .campos = std::move(p)},
                        {.nome = QStringLiteral("Segmento Q"), .tamanho = 240, .campos = std::move(q)}},
            .rodape = {trailerLote, comum::TrailerArquivo240()},
            .conferencia = RemessaLegada::Conferencia::TodosAntes,
            .recusaComNossoNumero = true,
            .comandos = comum::Comandos240()};
}

} // namespace boleto::legado
