/*
 * Describes two banks as data: tables that give each field its positions and a small function that
 * fetches the value from a ContextoLegado, plus plain functions for the free field, the printed
 * texts and the reading of occurrences. TRLBanco001 and TRLBanco453 both start from
 * descricaoBrasilRural and then add their own nosso-número digit and their own remittance for the
 * CNAB 240 choice. On a return, the field table first stores raw codes in the title, and
 * lerOcorrenciaBrasilRural then turns those codes into texts and a type. No state is kept besides
 * the two descriptions, each built once.
 */
#include "boleto/legacy/banco_001_453.h"

#include "boleto/engine/excecoes.h"
#include "boleto/legacy/bancos.h"
#include "boleto/legacy/comum.h"
#include "boleto/legacy/formatacao.h"

// Banks 001 (Banco do Brasil) and 453 (Banco Rural) of the older family: one free field, one set
// of printed texts, one CNAB 400 remittance and one return for both. They differ in the nosso-número
// digit (módulo 11 for 001, the beneficiary's digit for 453) and in what the CNAB 240 choice
// writes: bank 001's CNAB 240 file, or bank 453's own 400-column layout.
namespace boleto::legado {

namespace {

using namespace campo;

// Builds the 25 positions of the free field, and its single field takes the result as stored, so
// every path must add up to exactly 25. The agreement shares the number part only in wallets 16,
// 17 and 18; in other wallets with an agreement of up to six digits, the nosso número fills that
// part alone and the agreement does not appear.
QString campoLivreBrasilRural(const ContextoLegado& c)
{
    const TRLBTitulo& t = c.t();
    const TRLContaBancaria& conta = c.conta();
    const QString carteira = TextoEm(t.Carteira, 2);
    // The width is that of the stored text, neither trimmed nor read as a number, so leading zeros
    // count: "001234" is a six-digit agreement and "1234" a four-digit one. An empty agreement
    // counts as 0 and takes the form of up to four digits.
    const qsizetype k = conta.Convenio.size();
    const bool carteiraComConvenio =
        carteira == QLatin1String("16") || carteira == QLatin1String("17") || carteira == QLatin1String("18");
    // The agreement's width decides how the nosso número shares the field with it; a seven-digit
    // agreement has its own form only in wallets 16 to 18, and a longer one has none.
    if (k == 7 && !carteiraComConvenio)
        throw BoletoError(
            QStringLiteral("o convênio de 7 posições só forma o campo livre nas carteiras 16, 17 e 18 "
                           "(carteira %1)")
                .arg(carteira));
    if (k > 7)
        throw BoletoError(QStringLiteral("o convênio \"%1\" tem %2 posições; o campo livre aceita até 7")
                              .arg(conta.Convenio)
                              .arg(k));
    // Up to six agreement digits the number part is 11 wide: 11 alone, 4 + 7 or 6 + 5. With seven
    // it is 17 wide, 7 + 10, and needs the other ending below.
    QString numero;
    if (!carteiraComConvenio)
        numero = NumeroEm(t.NossoNumero, 11);
    else if (k <= 4)
        numero = NumeroEm(conta.Convenio, 4) + NumeroEm(t.NossoNumero, 7);
    else if (k <= 6)
        numero = NumeroEm(conta.Convenio, 6) + NumeroEm(t.NossoNumero, 5);
    else
        numero = NumeroEm(conta.Convenio, 7) + NumeroEm(t.NossoNumero, 10);
    // Here the wallet is certainly 16, 17 or 18, since any other wallet with seven digits was
    // refused above. The agency and the beneficiary's code give up their places to the longer
    // number: 6 + 17 + 2 = 25.
    if (k == 7)
        return QStringLiteral("000000") + numero + carteira;
    // The usual ending: 11 + 4 + 8 + 2 = 25.
    return numero + NumeroEm(conta.CodigoAgencia, 4) + NumeroEm(t.Cedente.CodigoCedente, 8) + carteira;
}

// Fills the texts printed on the slip. The form of the nosso número follows the title's LayoutNN,
// not the agreement's width as in the free field, so a change to one choice does not carry over to
// the other.
void formatarBrasilRural(const TRLBTitulo& t, TextosBoleto& s)
{
    const TRLContaBancaria& conta = t.Cedente.ContaBancaria;
    const QString agencia = NumeroEm(conta.CodigoAgencia, 4);
    const QString cedente =
        NumeroEm(t.Cedente.CodigoCedente, 11) + QLatin1Char('.') + t.Cedente.DigitoCodigoCedente;
    // The separators change with the agency's digit: with agency 1234 and digit 5 the text starts
    // "1234-5/", and with a blank digit it starts "1234.", followed in both cases by the code at
    // 11 positions, a dot and its digit.
    s.AgenciaCodigoCedente =
        conta.DigitoAgencia.trimmed().isEmpty()
            ? agencia + QLatin1Char('.') + cedente
            : agencia + QLatin1Char('-') + conta.DigitoAgencia + QLatin1Char('/') + cedente;
    switch (t.LayoutNN) {
    case lnN11:
        s.NossoNumero = NumeroEm(t.NossoNumero, 11) + QLatin1Char('.') + t.DigitoNossoNumero();
        break;
    case lnN17:
        s.NossoNumero = NumeroEm(t.NossoNumero, 17) + QLatin1Char('.') + t.DigitoNossoNumero();
        break;
    case lnC7_N10:
        // Seven digits of agreement and ten of number make 17 positions, printed with no dot and
        // no check digit.
        s.NossoNumero = NumeroEm(conta.Convenio, 7) + NumeroEm(t.NossoNumero, 10);
        break;
    case lnC4_N7:
        s.NossoNumero = NumeroEm(conta.Convenio, 4) + NumeroEm(t.NossoNumero, 7) + QLatin1Char('.') +
                        t.DigitoNossoNumero();
        break;
    case lnC6_N5:
        // This form ends in the literal ".X" and does not call DigitoNossoNumero.
        s.NossoNumero = NumeroEm(conta.Convenio, 6) + NumeroEm(t.NossoNumero, 5) + QStringLiteral(".X");
        break;
    case lnN16:
        // These banks print no 16-digit form: the caller's text stays.
        break;
    }
    s.Carteira = TextoEm(t.Carteira, 2);
    s.EspecieDocumento = comum::SiglaDaEspecie(t.EspecieDocumento);
}

// Gives the two-digit kind of document for the CNAB 400 detail. It is handed as a function to
// VencimentoADataDoDocumento400, which places the result among the shared fields.
QString especie400BrasilRural(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
        return QStringLiteral("01");
    case edNotaPromissoria:
        return QStringLiteral("02");
    case edNotaSeguro:
        return QStringLiteral("03");
    case edRecibo:
        return QStringLiteral("05");
    case edLetraCambio:
        return QStringLiteral("08");
    case edWarrant:
        return QStringLiteral("09");
    case edCheque:
        return QStringLiteral("10");
    case edDuplicataServico:
        return QStringLiteral("12");
    case edNotaDebito:
        return QStringLiteral("13");
    case edApoliceSeguro:
        return QStringLiteral("15");
    case edDividaAtivaUniao:
        return QStringLiteral("25");
    case edDividaAtivaEstado:
        return QStringLiteral("26");
    case edDividaAtivaMunicipio:
        return QStringLiteral("27");
    case edOutros:
        return QStringLiteral("99");
    // A kind without a code of its own goes out as "00" instead of stopping the remittance; "99"
    // is kept for edOutros.
    default:
        return QStringLiteral("00");
    }
}

// The header is shared by two banks, so the bank's number is taken from the title's account and
// not written as a fixed text.
QString codigoBanco(const ContextoLegado& c)
{
    return c.conta().Banco.Codigo();
}

// Lays out the CNAB 400 remittance both banks use. Positions count from 1 and include both ends,
// so a Fixo text must have as many characters as its range: "01REMESSA01" has 11 for columns 1 to
// 11.
RemessaLegada remessa400BrasilRural()
{
    RegistroLegado cabecalho{
        .nome = QStringLiteral("Header"),
        .campos = {
            Fixo(1, 11, "01REMESSA01"),
            Fixo(12, 19, "COBRANCA"),
            Brancos(20, 26),
            BrancosEsquerda(27, 30, "Agência",
                            [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
            BrancosEsquerda(31, 31, "Dígito da agência",
                            [](const ContextoLegado& c) { return c.conta().DigitoAgencia; }),
            Txt(32, 46, "Código do cedente",
                [](const ContextoLegado& c) { return c.cedente().CodigoCedente; }),
            Txt(47, 76, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
            Num(77, 79, "Banco", codigoBanco),
            Txt(80, 94, "Nome do banco", [](const ContextoLegado& c) { return c.banco.nome; }),
            DataC(95, 100, "Data de processamento",
                  [](const ContextoLegado& c) { return c.t().DataProcessamento; }),
            Num(101, 107, "Número do arquivo",
                [](const ContextoLegado& c) { return QString::number(c.a().NumeroArquivo); }),
            Brancos(108, 394),
            Fixo(395, 400, "000001"),
        }};
    // The shared pieces fill the gaps between the ranges written here: up to 17, 121 to 156, 161
    // to 218, the payer's registration from 219 to 234, and 327 to 351. Moving a boundary here
    // means checking the shared piece beside it, which other layouts use as well.
    RegistroLegado detalhe{
        .nome = QStringLiteral("Detalhe"),
        .campos = comum::Juntar({
            comum::CedenteDoDetalhe400(),
            {
                Num(18, 21, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
                Num(22, 22, "Dígito da agência",
                    [](const ContextoLegado& c) { return c.conta().DigitoAgencia; }),
                Txt(23, 37, "Código do cedente",
                    [](const ContextoLegado& c) { return c.cedente().CodigoCedente; }),
                Txt(38, 62, "Dígito do código do cedente",
                    [](const ContextoLegado& c) { return c.cedente().DigitoCodigoCedente; }),
                ZerosDireita(63, 78, "Nosso número",
                             [](const ContextoLegado& c) { return c.t().NossoNumero; }),
                Brancos(79, 82),
                Fixo(83, 85, "AI "),
                Fixo(86, 88, "019"),
                Fixo(89, 89, "0"),
                Fixo(90, 94, "00000"),
                Fixo(95, 95, "0"),
                Fixo(96, 101, "000000"),
                Brancos(102, 106),
                Txt(107, 108, "Carteira", [](const ContextoLegado& c) { return c.t().Carteira; }),
                Comando(109, 110),
                Txt(111, 120, "Número do documento",
                    [](const ContextoLegado& c) { return c.t().NumeroDocumento; }),
            },
            comum::VencimentoADataDoDocumento400(especie400BrasilRural),
            {
                Fixo(157, 158, "00"),
                Fixo(159, 160, "00"),
            },
            comum::JurosAAbatimento400(),
            comum::InscricaoDoSacado400(),
            {
                Txt(235, 271, "Nome do sacado", [](const ContextoLegado& c) { return c.sacado().Nome; }),
                Brancos(272, 274),
                Txt(275, 311, "Endereço do sacado",
                    [](const ContextoLegado& c) { return comum::EnderecoDoSacado(c.sacado()); }),
                Brancos(312, 326),
            },
            comum::CepCidadeUf400(),
            {
                Brancos(352, 394),
                Sequencia(395, 400),
            },
        })};
    // These pairs give the code for columns 109 and 110, which the detail leaves to Comando. The
    // codes are this layout's own: 08 is not in the list, and protest is 09.
    return {.cabecalho = {cabecalho},
            .detalhe = {detalhe},
            .rodape = {comum::Trailer400Simples()},
            .comandos = {{toRemessaRegistrar, "01"},
                         {toRemessaBaixar, "02"},
                         {toRemessaDebitarEmConta, "03"},
                         {toRemessaConcederAbatimento, "04"},
                         {toRemessaCancelarAbatimento, "05"},
                         {toRemessaAlterarVencimento, "06"},
                         {toRemessaAlterarNumeroControle, "07"},
                         {toRemessaProtestar, "09"},
                         {toRemessaCancelarInstrucaoProtesto, "10"},
                         {toRemessaDispensarJuros, "11"},
                         {toRemessaAlterarNomeEnderecoSacado, "12"}},
            .comandoPadrao = QStringLiteral("00")};
}

// Bank 453's own 400-column layout, chosen by the CNAB 240 setting.
RemessaLegada remessaRural()
{
    // The records of this layout name no size, unlike the CNAB 240 ones, which set 240; their
    // fields run to column 400.
    RegistroLegado cabecalho{
        .nome = QStringLiteral("Header rural"),
        .campos = {
            Fixo(1, 1, "0"),
            Fixo(2, 2, "9"),
            Fixo(3, 9, "REMESSA"),
            Fixo(10, 11, "01"),
            Fixo(12, 26, "COBRANCA       "),
            Num(27, 40, "Sacador", [](const ContextoLegado& c) { return c.t().NivaroSacador; }),
            Brancos(41, 46),
            Txt(47, 76, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
            Fixo(77, 79, "453"),
            Fixo(80, 84, "RURAL"),
            Brancos(85, 109),
            Fixo(110, 115, "CD0V01"),
            Brancos(116, 394),
            Fixo(395, 400, "000001"),
        }};
    // Columns 109 and 110 are the fixed "01" here, so the title's command does not reach the
    // record, and that is why the remittance below has no table of commands. Number, due date and
    // amounts otherwise come from the title, some of them from members only this layout reads in
    // this file.
    RegistroLegado detalhe{
        .nome = QStringLiteral("Detalhe rural"),
        .campos = comum::Juntar({
            {
                Fixo(1, 1, "1"),
                Brancos(2, 17),
                Num(18, 31, "Sacador", [](const ContextoLegado& c) { return c.t().NivaroSacador; }),
                Num(32, 33, "Dias de protesto",
                    [](const ContextoLegado& c) { return c.t().NivaroDiasProtesto; }),
                Fixo(34, 35, "00"),
                Fixo(36, 36, "2"),
                Brancos(37, 62),
                // "00" followed by what the wallet has past its second character: a wallet of more
                // than two characters would push the record past its width, so it is refused.
                ComoGuardado(
                    63, 64, "Carteira",
                    [](const ContextoLegado& c) { return QStringLiteral("00") + c.t().Carteira.mid(2, 5); }),
                Num(65, 69, "Nosso número", [](const ContextoLegado& c) { return c.t().NossoNumero; }),
                Num(70, 70, "Dígito do código do cedente",
                    [](const ContextoLegado& c) { return c.cedente().DigitoCodigoCedente; }),
                Fixo(71, 80, "0000000000"),
                Brancos(81, 82),
                Fixo(83, 84, "00"),
                Zeros(85, 98),
                Brancos(99, 107),
                Fixo(108, 108, "1"),
                Fixo(109, 110, "01"),
                Txt(111, 120, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
                DataC(121, 126, "Vencimento", [](const ContextoLegado& c) { return c.t().DataVencimento; }),
                Num(127, 139, "Valor do documento",
                    [](const ContextoLegado& c) { return c.t().ValorDocumentoNivaro; }),
                Fixo(140, 146, "0000000"),
                Brancos(147, 147),
                Fixo(148, 149, "01"),
                Fixo(150, 150, "A"),
                DataC(151, 156, "Data do documento",
                      [](const ContextoLegado& c) { return c.t().DataDocumento; }),
                Fixo(157, 160, "0000"),
                // The amount as plain text with the decimal comma, zeros before it.
                ComoGuardado(161, 173, "Juros de mora",
                             [](const ContextoLegado& c) {
                                 // The field is taken as stored, so the padding to 13 characters
                                 // has to be done here. A text such as "1,50" has four characters
                                 // and gets nine zeros in front.
                                 const QString v = NumeroSimples(c.t().ValorMoraJuros);
                                 // A text of 13 characters or more is returned untouched: at 13 it
                                 // fits exactly, and a longer one is not cut, which would change
                                 // the amount.
                                 return v.size() < 13 ? QString(13 - v.size(), QLatin1Char('0')) + v : v;
                             }),
                Fixo(174, 179, "000000"),
                Zeros(180, 192),
                Zeros(193, 205),
                Zeros(206, 218),
            },
            comum::InscricaoDoSacado400(),
            {
                Txt(235, 274, "Nome do sacado", [](const ContextoLegado& c) { return c.sacado().Nome; }),
                Txt(275, 314, "Rua do sacado",
                    [](const ContextoLegado& c) { return c.sacado().Endereco.Rua; }),
                Txt(315, 326, "Bairro do sacado",
                    [](const ContextoLegado& c) { return c.sacado().Endereco.Bairro; }),
                ZerosDireita(327, 334, "CEP do sacado",
                             [](const ContextoLegado& c) { return c.sacado().Endereco.CEP; }),
                Txt(335, 349, "Cidade do sacado",
                    [](const ContextoLegado& c) { return c.sacado().Endereco.Cidade; }),
                Txt(350, 351, "UF do sacado",
                    [](const ContextoLegado& c) { return c.sacado().Endereco.Estado; }),
                Fixo(352, 352, "1"),
                Brancos(353, 394),
                Sequencia(395, 400),
            },
        })};
    return {.cabecalho = {cabecalho},
            .detalhe = {detalhe},
            .rodape = {comum::Trailer400Simples()},
            .conferencia = RemessaLegada::Conferencia::SoOPrimeiro,
            .recusaComNossoNumero = true};
}

// Describes where each value of a CNAB 400 return line goes. The file number sits in the header's
// columns 101 to 107, the same ones the remittance writes. Motive and occurrence are stored as the
// bare codes read, and stay so until lerOcorrenciaBrasilRural runs on the title.
Retorno400Legado retornoBrasilRural()
{
    return {.numeroInicio = 101,
            .numeroFim = 107,
            .detalhe = comum::JuntarLidos({
                lido::CedenteDoDetalhe400(),
                {
                    lido::Agencia(18, 21),
                    lido::DigitoConta(22, 22),
                    lido::Texto(38, 62, "Seu número", &TRLBTitulo::SeuNumero),
                    lido::Texto(63, 73, "Nosso número", &TRLBTitulo::NossoNumero),
                    lido::Texto(81, 82, "Motivo", &TRLBTitulo::MotivoRejeicaoComando),
                    lido::Texto(107, 108, "Carteira", &TRLBTitulo::Carteira),
                    lido::Texto(109, 110, "Ocorrência", &TRLBTitulo::OcorrenciaOriginal),
                    lido::OcorrenciaECredito(111, 116),
                    lido::Texto(117, 126, "Número do documento", &TRLBTitulo::NumeroDocumento),
                },
                lido::Valores400(true),
                {
                    lido::Valor(189, 201, "Despesa de cobrança", &TRLBTitulo::ValorDespesaCobranca),
                    lido::NomeDoSacado(347, 376),
                },
            })};
}

// Needs the title's codes already read from the line. The line itself is left unnamed because the
// field table has stored both codes by then.
void lerOcorrenciaBrasilRural(const DescricaoBancoLegado& b, TRLBTitulo& t, const QString&)
{
    // The motive's text replaces its code in the same member, so the code is gone afterwards; a
    // second run would look the text up as if it were a code.
    t.MotivoRejeicaoComando = TextoDoMotivo(b.motivos, t.MotivoRejeicaoComando);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(b, t.OcorrenciaOriginal);
    // OcorrenciaOriginal keeps the code as read; only its numeric form is used to find the type.
    t.TipoOcorrencia = TipoDaOcorrencia(b, CodigoLido(t.OcorrenciaOriginal));
}

// Fills all that the two banks have in common and leaves digitoNossoNumero and remessa240 unset,
// so a caller has to supply both before handing the description out.
DescricaoBancoLegado descricaoBrasilRural(const char* codigo, const char* nome, quint8 imagem)
{
    return DescricaoBancoLegado{
        .codigo = QString::fromLatin1(codigo),
        .nome = QString::fromLatin1(nome),
        .imagem = imagem,
        .campoLivre = {.nome = QStringLiteral("Campo livre"),
                       .tamanho = 25,
                       .campos = {ComoGuardado(1, 25, "Campo livre", campoLivreBrasilRural)}},
        .formatarBoleto = formatarBrasilRural,
        .remessa400 = remessa400BrasilRural(),
        .retorno400 = retornoBrasilRural(),
        .ocorrencias = OcorrenciasBrasilRural(),
        .motivos = MotivosBrasilRural(),
        .lerOcorrencia = lerOcorrenciaBrasilRural,
    };
}

} // namespace

// The description is built on the first call and then shared: later calls return the same object,
// which lasts until the program ends, so the reference may be kept.
const DescricaoBancoLegado& TRLBanco001()
{
    static const DescricaoBancoLegado b = [] {
        DescricaoBancoLegado d = descricaoBrasilRural("001", "BANCO DO BRASIL", 0);
        // The digit is worked out over the nosso número at 11 positions; neither the agreement nor
        // LayoutNN takes part.
        d.digitoNossoNumero = [](const TRLBTitulo& t) { return Modulo11(NumeroEm(t.NossoNumero, 11), 9); };
        d.remessa240 = Remessa240Banco001();
        return d;
    }();
    return b;
}

const DescricaoBancoLegado& TRLBanco453()
{
    static const DescricaoBancoLegado b = [] {
        DescricaoBancoLegado d = descricaoBrasilRural("453", "BANCO RURAL", 18);
        // The title's own number plays no part, so all titles of one beneficiary get the same
        // digit.
        d.digitoNossoNumero = [](const TRLBTitulo& t) { return t.Cedente.DigitoCodigoCedente; };
        // The member is named for the CNAB 240 choice, but what it holds for this bank has 400
        // columns; the setting picks the table, not the width.
        d.remessa240 = remessaRural();
        return d;
    }();
    return b;
}

} // namespace boleto::legado
