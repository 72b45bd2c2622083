/*
 * Builds the descriptions of three banks from one set of field tables, where a field pairs a range
 * of positions in a 400-character line with a constant or a function that draws its value from a
 * title or its file. remessaReal lays out the outgoing lines, retornoReal the incoming ones, and
 * descricaoReal joins them with the free field. The public functions at the end add the check
 * digit rule and the printed texts, without which a description is incomplete. Each description
 * sits in a static local, built at the first call and shared afterwards.
 */
#include "boleto/engine/excecoes.h"
#include "boleto/legacy/bancos.h"
#include "boleto/legacy/comum.h"
#include "boleto/legacy/formatacao.h"

// Banks 275 and 356 (Banco Real under two names) and 033 (Santander) of the older family: one
// pattern with small differences. CNAB 400 only, written and read; the return reads no
// occurrence.
namespace boleto::legado {

namespace {

using namespace campo;

// Selects the variant inside the shared builders. The tests there single out one bank and leave
// the rest to the other branch, so a value added here would take the layout of 356 without its "
// 20" at 105 to 107.
enum class Real { B275, B356, B033 };

// Gives the two-digit kind code of the detail. It is handed as a function to the shared block of
// due date to document date, which leaves the choice of code to the bank.
QString especieReal(TEspecieDocumento e)
{
    // Several kinds share a code, so the kind cannot be recovered from it: a rural duplicata and a
    // mercantile one both give "01". The default also takes in a kind added to the enum later,
    // which would go out as "99" with no complaint.
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao:
    case edDuplicataRural:
        return QStringLiteral("01");
    case edNotaPromissoria:
    case edNotaPromissoriaRural:
        return QStringLiteral("02");
    case edNotaSeguro:
        return QStringLiteral("03");
    case edRecibo:
        return QStringLiteral("05");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao:
        return QStringLiteral("08");
    default:
        return QStringLiteral("99");
    }
}

// A person's document: a CPF (eleven digits) is written as its nine digits, "000" and its check
// digits; any other as fourteen digits.
QString documentoReal(const TrlPessoa& p)
{
    // The three zeros stand where a CNPJ has more digits, so that both documents fill fourteen
    // positions: 11122233344 becomes 111222333, 000 and 44, that is 11122233300044.
    if (p.TipoInscricao == tiPessoaFisica)
        return p.NumeroCPFCGC.left(9) + QStringLiteral("000") + p.NumeroCPFCGC.mid(9, 2);
    return p.NumeroCPFCGC;
}

// Days from the due date to the protest, left-aligned in two positions; fewer than four, or no
// protest after the due date, is "00". A count of three digits does not fit and is refused rather
// than cut to its first two.
QString diasProtestoReal(const ContextoLegado& c)
{
    const TRLBTitulo& t = c.t();
    // The dates are checked for validity first, since a day count from an invalid date means
    // nothing. A protest on the due date itself also ends here.
    if (!t.DataProtesto.isValid() || !t.DataVencimento.isValid() || t.DataProtesto <= t.DataVencimento)
        return QStringLiteral("00");
    const qint64 dias = t.DataVencimento.daysTo(t.DataProtesto);
    // From here on the count is at least 1. A protest three days after the due date still gives
    // "00", and one four days after it is the first to be written as a count.
    if (dias < 4)
        return QStringLiteral("00");
    // 99 days is the last count accepted; 100 throws instead of going out as "10".
    if (dias > 99)
        throw BoletoError(
            QStringLiteral("o protesto %1 dias após o vencimento não cabe em 2 posições").arg(dias));
    // The padding goes on the right, so 5 days gives "5 " and 15 days gives "15". This is why the
    // field at 157 to 158 is declared as text and not as a number.
    return QString::number(dias).leftJustified(2, QLatin1Char(' '));
}

QString descontoReal(const ContextoLegado& c)
{
    // A title with no discount date still needs six characters here, and they are nines rather
    // than zeros or blanks. The field is therefore built by hand as text instead of with the usual
    // date helper.
    return c.t().DataDesconto.isValid() ? Data(c.t().DataDesconto, QStringLiteral("ddMMyy"))
                                        : QStringLiteral("999999");
}

// Joins agency, assignor code and account into the transmission code of bank 033.
QString transmissao033(const TRLBTitulo& t)
{
    // The widths 4, 8 and 8 add up to the 20 positions the code takes in the header (27 to 46) and
    // in the detail (18 to 37). The account is cut to its first eight characters beforehand, so a
    // ninth one never reaches the code.
    return NumeroEm(t.Cedente.ContaBancaria.CodigoAgencia, 4) + NumeroEm(t.Cedente.CodigoCedente, 8) +
           NumeroEm(t.Cedente.ContaBancaria.NumeroConta.left(8), 8);
}

// What banks 275, 356 and 033 write alike in the detail from the command to the payer's state.
std::vector<CampoLegado> detalheComumReal(Real banco)
{
    // The fields run on from position 109 without a gap, so this block fits between the openings
    // that end at 108 and the tails that start at 352. The title's own number goes out as text for
    // 275 and as a number for the other two.
    std::vector<CampoLegado> campos = comum::Juntar(
        {{
             Comando(109, 110),
             banco == Real::B275
                 ? Txt(111, 120, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; })
                 : Num(111, 120, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
         },
         comum::VencimentoADataDoDocumento400(especieReal),
         {CampoLegado(157, 158, TipoCampo::A, QStringLiteral("Dias de protesto"), diasProtestoReal)}});
    // Both branches fill 159 to 173 but split it differently. Bank 033 gives the interest 13
    // positions from 161, while the others put a fixed zero at 161 and leave it 12. Moving one
    // boundary means moving its neighbour too, or the columns would overlap or leave a hole.
    if (banco == Real::B033)
        campos.insert(campos.end(),
                      {Fixo(159, 160, "00"), Valor(161, 173, "Juros de mora", [](const ContextoLegado& c) {
                           return c.t().ValorMoraJuros;
                       })});
    else
        campos.insert(campos.end(), {Brancos(159, 160), Fixo(161, 161, "0"),
                                     Valor(162, 173, "Juros de mora",
                                           [](const ContextoLegado& c) { return c.t().ValorMoraJuros; })});
    // From the discount date onwards the three banks agree again. The payer's document goes
    // through documentoReal, like the assignor's, so a CPF has the same fourteen-digit form in
    // both places.
    campos.insert(
        campos.end(),
        {
            CampoLegado(174, 179, TipoCampo::A, QStringLiteral("Data do desconto"), descontoReal),
            Valor(180, 192, "Desconto", [](const ContextoLegado& c) { return c.t().ValorDesconto; }),
            Valor(193, 205, "IOF", [](const ContextoLegado& c) { return c.t().ValorIOF; }),
            Valor(206, 218, "Abatimento", [](const ContextoLegado& c) { return c.t().ValorAbatimento; }),
            Num(219, 220, "Tipo de inscrição do sacado",
                [](const ContextoLegado& c) { return comum::Inscricao2(c.sacado().TipoInscricao); }),
            Num(221, 234, "CPF/CNPJ do sacado",
                [](const ContextoLegado& c) { return documentoReal(c.sacado()); }),
            Txt(235, 274, "Nome do sacado", [](const ContextoLegado& c) { return c.sacado().Nome; }),
            Txt(275, 314, "Endereço do sacado",
                [](const ContextoLegado& c) { return comum::EnderecoDoSacado(c.sacado()); }),
            Txt(315, 326, "Bairro do sacado",
                [](const ContextoLegado& c) { return c.sacado().Endereco.Bairro; }),
        });
    // The shared postal code, city and state fields bring the block up to position 351. They are
    // moved into the list, as nothing else uses them.
    for (CampoLegado& c : comum::CepCidadeUf400())
        campos.push_back(std::move(c));
    return campos;
}

// Positions 1 to 17 of the detail, the part that stays the same before the banks diverge at 18.
std::vector<CampoLegado> inicioDetalheReal()
{
    return {
        Fixo(1, 1, "1"),
        Num(2, 3, "Tipo de inscrição do cedente",
            [](const ContextoLegado& c) { return comum::Inscricao2(c.cedente().TipoInscricao); }),
        Num(4, 17, "CPF/CNPJ do cedente", [](const ContextoLegado& c) { return documentoReal(c.cedente()); }),
    };
}

// Assembles header, detail and trailer for one bank. Each list grows in rising order of position
// and covers 1 to 400, so a field that changes width has to be balanced in its neighbours.
RemessaLegada remessaReal(Real banco)
{
    std::vector<CampoLegado> cabecalho = {
        Fixo(1, 1, "0"),
        Fixo(2, 26, "1REMESSA01COBRANCA       "),
    };
    std::vector<CampoLegado> detalhe = inicioDetalheReal();
    // The two branches extend both lists at once, the header from 27 to 400 and the detail from 18
    // to 108. Bank 033 identifies the assignor by the transmission code, the other two by agency
    // and account.
    if (banco == Real::B033) {
        cabecalho.insert(
            cabecalho.end(),
            {Num(27, 46, "Código de transmissão",
                 [](const ContextoLegado& c) { return transmissao033(c.t()); }),
             Txt(47, 76, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
             Num(77, 79, "Banco", [](const ContextoLegado& c) { return c.conta().Banco.Codigo(); }),
             Txt(80, 94, "Nome do banco", comum::NomeDoBancoDaConta),
             DataC(95, 100, "Data do arquivo",
                   [](const ContextoLegado& c) { return c.a().DataArquivo.date(); }),
             Zeros(101, 116), Brancos(117, 391), Fixo(392, 394, "000"), Fixo(395, 400, "000001")});
        // The transmission code in the detail is taken from the first title of the file, not from
        // the title being written, so the details of one file all repeat the same code.
        detalhe.insert(detalhe.end(),
                       {Num(18, 37, "Código de transmissão",
                            [](const ContextoLegado& c) { return transmissao033(c.a().Titulos[0]); }),
                        Txt(38, 62, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
                        Fixo(63, 63, "0"),
                        Num(64, 70, "Nosso número",
                            [](const ContextoLegado& c) {
                                // The seven positions hold the number and its check digit
                                // together, which leaves six for the number when the digit takes
                                // one. The digit comes from the function that TRLBanco033 installs
                                // in the description, so it must be set before anything is
                                // written.
                                return c.t().NossoNumero + c.banco.digitoNossoNumero(c.t());
                            }),
                        Fixo(71, 77, "000000 "),
                        Txt(78, 78, "Código da multa",
                            [](const ContextoLegado& c) {
                                // The code and the amount beside it go together: a positive fine
                                // gives "4", and a zero one gives "0".
                                return c.t().ValorMulta.positivo() ? QStringLiteral("4")
                                                                   : QStringLiteral("0");
                            }),
                        // Four digits of cents: a fine above 99,99 does not fit and is refused.
                        Valor(79, 82, "Multa", [](const ContextoLegado& c) { return c.t().ValorMulta; }),
                        Fixo(83, 84, "00"), Fixo(85, 97, "0            "), Brancos(98, 107),
                        Num(108, 108, "Carteira", [](const ContextoLegado& c) { return c.t().Carteira; })});
    } else {
        // Banks 275 and 356 have the same header and differ in the detail at 105 to 107, where 356
        // writes " 20" and 275 writes blanks.
        cabecalho.insert(
            cabecalho.end(),
            {Fixo(27, 27, "0"),
             Num(28, 31, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
             Fixo(32, 32, "0"),
             Num(33, 39, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
             Brancos(40, 46),
             Txt(47, 76, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
             Num(77, 79, "Banco", [](const ContextoLegado& c) { return c.conta().Banco.Codigo(); }),
             Txt(80, 94, "Nome do banco", comum::NomeDoBancoDaConta),
             DataC(95, 100, "Data do arquivo",
                   [](const ContextoLegado& c) { return c.a().DataArquivo.date(); }),
             Fixo(101, 108, "01600BPI"), Brancos(109, 394), Fixo(395, 400, "000001")});
        // Here the number goes out in seven positions without its check digit, unlike in the
        // detail of bank 033.
        detalhe.insert(
            detalhe.end(),
            {Fixo(18, 18, "0"),
             Num(19, 22, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
             Fixo(23, 23, "0"),
             Num(24, 30, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
             Brancos(31, 37),
             Txt(38, 62, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
             Fixo(63, 64, "00"),
             Num(65, 71, "Nosso número", [](const ContextoLegado& c) { return c.t().NossoNumero; }),
             Fixo(72, 75, "0000"), Zeros(76, 88), Brancos(89, 95), Zeros(96, 104),
             banco == Real::B356 ? Fixo(105, 107, " 20") : Brancos(105, 107),
             Num(108, 108, "Carteira", [](const ContextoLegado& c) { return c.t().Carteira; })});
    }
    // The common block has to come after the openings and before the tails below to keep the list
    // in order of position.
    for (CampoLegado& c : detalheComumReal(banco))
        detalhe.push_back(std::move(c));
    if (banco == Real::B033)
        detalhe.insert(detalhe.end(),
                       {Brancos(352, 382), Fixo(383, 383, "I"), Fixo(384, 385, "00"), Brancos(386, 391),
                        Fixo(392, 393, "00"), Brancos(394, 394), Sequencia(395, 400)});
    else
        detalhe.insert(detalhe.end(),
                       {Brancos(352, 391), Fixo(392, 392, "0"), Fixo(393, 394, "07"), Sequencia(395, 400)});

    // Bank 033 adds two to the number of titles, which matches the header and trailer lines around
    // the details: 10 titles are written as 12 there and as 10 for the other banks.
    const int acrescimo = banco == Real::B033 ? 2 : 0;
    std::vector<CampoLegado> trailer = {
        Fixo(1, 1, "9"),
        Num(2, 7, "Quantidade de títulos",
            [acrescimo](const ContextoLegado& c) { return QString::number(c.titulos + acrescimo); }),
        Valor(8, 20, "Valor total", [](const ContextoLegado& c) { return c.total; }),
        banco == Real::B033 ? Zeros(21, 394) : Brancos(21, 394),
        Sequencia(395, 400),
    };
    // The command codes are the same for the three banks. The message that goes with this table
    // names the bank, so descricaoReal fills it in afterwards.
    return {.cabecalho = {{.nome = QStringLiteral("Header"), .campos = std::move(cabecalho)}},
            .detalhe = {{.nome = QStringLiteral("Detalhe"), .campos = std::move(detalhe)}},
            .rodape = {{.nome = QStringLiteral("Trailer"), .campos = std::move(trailer)}},
            .comandos = {{toRemessaRegistrar, "01"},
                         {toRemessaBaixar, "02"},
                         {toRemessaConcederAbatimento, "04"},
                         {toRemessaCancelarAbatimento, "05"},
                         {toRemessaAlterarVencimento, "06"},
                         {toRemessaAlterarNumeroControle, "07"},
                         {toRemessaProtestar, "09"},
                         {toRemessaCancelarInstrucaoProtesto, "10"},
                         {toRemessaConcederDesconto, "17"}}};
}

// One reading table serves the three banks. It takes the bank's number from the fifteen positions
// 45 to 59, not from the seven-position field that the outgoing detail uses.
Retorno400Legado retornoReal()
{
    return {.sufixoNaoCobranca = QString(),
            .numeroInicio = 109,
            .numeroFim = 116,
            .detalhe = comum::JuntarLidos({
                lido::CedenteDoDetalhe400(),
                {
                    lido::Agencia(19, 22),
                    {24, 30, "Conta",
                     [](TRLBTitulo& t, const QString& v) {
                         // The line has a single account field, and its text is stored both as the
                         // account and as the assignor code.
                         t.Cedente.ContaBancaria.NumeroConta = t.Cedente.CodigoCedente = v;
                     }},
                    lido::Texto(45, 59, "Nosso número", &TRLBTitulo::NossoNumero),
                    lido::Texto(108, 108, "Carteira", &TRLBTitulo::Carteira),
                    {111, 116, "Data da ocorrência",
                     [](TRLBTitulo& t, const QString& v) { t.DataOcorrencia = LerData6(v); }},
                },
                lido::Valores400(true),
                {
                    {296, 301, "Data do crédito",
                     [](TRLBTitulo& t, const QString& v) { t.DataCredito = LerData6(v, true); }},
                },
            })};
}

// Makes everything the three banks share. The caller must still set digitoNossoNumero and
// formatarBoleto on the result, as nothing here fills them.
DescricaoBancoLegado descricaoReal(Real banco, const char* codigo, const char* nome, quint8 imagem)
{
    const QString c = QString::fromLatin1(codigo);
    const QString n = QString::fromUtf8(nome);
    // Both placeholders are replaced in one pass, so a percent sign in a name would not be taken
    // for another placeholder.
    const QString layout =
        QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco %1 - %2").arg(c, n);
    // The table is kept in a local first so that the message can be added before it is moved into
    // the description.
    RemessaLegada remessa = remessaReal(banco);
    remessa.mensagemComando =
        QStringLiteral("Ocorrência de remessa inválida ou não disponível para o banco %1 - %2").arg(c, n);
    // The free field is 4 + 7 + 1 + 13 = 25 positions, which must agree with its declared size.
    // Position 12 is the account's own digit for bank 275 and the check digit of the bank's number
    // for the others.
    return DescricaoBancoLegado{
        .codigo = c,
        .nome = n,
        .imagem = imagem,
        .campoLivre =
            {.nome = QStringLiteral("Campo livre"),
             .tamanho = 25,
             .campos = {Num(1, 4, "Agência", [](const ContextoLegado& x) { return x.conta().CodigoAgencia; }),
                        Num(5, 11, "Conta", [](const ContextoLegado& x) { return x.conta().NumeroConta; }),
                        banco == Real::B275
                            ? Num(12, 12, "Dígito da conta",
                                  [](const ContextoLegado& x) { return x.conta().DigitoConta; })
                            : Num(12, 12, "Dígito do nosso número",
                                  [](const ContextoLegado& x) { return x.t().DigitoNossoNumero(); }),
                        Num(13, 25, "Nosso número",
                            [](const ContextoLegado& x) { return x.t().NossoNumero; })}},
        .remessa400 = std::move(remessa),
        .recusaRemessa = {layout, QString(), layout},
        .limparAoRecusar = true,
        .retorno400 = retornoReal(),
        .soLeitura400 = true,
    };
}

// Check digit shared by 275 and 356, taken over the bank's number, the agency and the account.
QString digitoReal(const TRLBTitulo& t)
{
    const TRLContaBancaria& conta = t.Cedente.ContaBancaria;
    // The parts are brought to 15, 4 and 7 digits, 26 in all. Modulo 10 weighs a digit by its
    // place, so another width or order would change the result for the same title.
    return Modulo10(NumeroEm(t.NossoNumero, 15) + NumeroEm(conta.CodigoAgencia, 4) +
                    NumeroEm(conta.NumeroConta, 7));
}

QString especieImpressaReal(TEspecieDocumento e)
{
    const QString sigla = comum::SiglaDaEspecie(e);
    // A kind with no abbreviation is printed as "DM", so the slip does not show an empty kind.
    return sigla.isEmpty() ? QStringLiteral("DM") : sigla;
}

} // namespace

const DescricaoBancoLegado& TRLBanco275()
{
    // The lambda runs once, at the first call, and the language guards that against concurrent
    // callers. The reference returned stays valid for the rest of the program.
    static const DescricaoBancoLegado b = [] {
        DescricaoBancoLegado d = descricaoReal(Real::B275, "275", "Banco Real S.A.", 8);
        d.digitoNossoNumero = digitoReal;
        d.formatarBoleto = [](const TRLBTitulo& t, TextosBoleto& s) {
            const TRLContaBancaria& conta = t.Cedente.ContaBancaria;
            // The digit after the hyphen is the account's own, the same one that bank 275 puts in
            // its free field.
            s.AgenciaCodigoCedente = NumeroEm(conta.CodigoAgencia, 4) + QLatin1Char('/') +
                                     NumeroEm(conta.NumeroConta, 7) + QLatin1Char('-') + conta.DigitoConta;
            // Printed with the 15 digits that enter the check digit, followed by that digit.
            s.NossoNumero = NumeroEm(t.NossoNumero, 15) + QLatin1Char('-') + t.DigitoNossoNumero();
            s.Carteira = NumeroEm(t.Carteira, 1);
            s.EspecieDocumento.clear();
        };
        return d;
    }();
    return b;
}

const DescricaoBancoLegado& TRLBanco356()
{
    static const DescricaoBancoLegado b = [] {
        DescricaoBancoLegado d = descricaoReal(Real::B356, "356", "Banco Real ABN AMRO", 8);
        d.digitoNossoNumero = digitoReal;
        d.formatarBoleto = [](const TRLBTitulo& t, TextosBoleto& s) {
            const TRLContaBancaria& conta = t.Cedente.ContaBancaria;
            // Agency and account look as they do for 275, but the digit after the hyphen is that
            // of the bank's number, in line with position 12 of the free field.
            s.AgenciaCodigoCedente = NumeroEm(conta.CodigoAgencia, 4) + QLatin1Char('/') +
                                     NumeroEm(conta.NumeroConta, 7) + QLatin1Char('-') +
                                     t.DigitoNossoNumero();
            // Seven digits and no check digit, since the digit already appears in the line above.
            s.NossoNumero = NumeroEm(t.NossoNumero, 7);
            s.Carteira = NumeroEm(t.Carteira, 2);
            s.EspecieDocumento = especieImpressaReal(t.EspecieDocumento);
        };
        return d;
    }();
    return b;
}

const DescricaoBancoLegado& TRLBanco033()
{
    static const DescricaoBancoLegado b = [] {
        DescricaoBancoLegado d = descricaoReal(Real::B033, "033", "SANTANDER", 19);
        // Replaces digitoReal for this bank: modulo 11 over the number alone, in 12 digits, so
        // agency and account have no effect on it.
        d.digitoNossoNumero = [](const TRLBTitulo& t) { return Modulo11(NumeroEm(t.NossoNumero, 12), 9); };
        d.formatarBoleto = [](const TRLBTitulo& t, TextosBoleto& s) {
            // The assignor code stands here in 7 digits in place of the account, while the
            // transmission code uses the same value in 8.
            s.AgenciaCodigoCedente = NumeroEm(t.Cedente.ContaBancaria.CodigoAgencia, 4) + QLatin1Char('/') +
                                     NumeroEm(t.Cedente.CodigoCedente, 7) + QLatin1Char('-') +
                                     t.DigitoNossoNumero();
            s.NossoNumero = NumeroEm(t.NossoNumero, 7);
            s.Carteira = NumeroEm(t.Carteira, 2);
            s.EspecieDocumento = especieImpressaReal(t.EspecieDocumento);
        };
        return d;
    }();
    return b;
}

} // namespace boleto::legado
