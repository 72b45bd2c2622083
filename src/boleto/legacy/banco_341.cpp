/*
 * Describes one bank through field tables for the lines it writes and reads, and publishes four
 * operations that can be called by name. TRLBanco341 builds the description once, and the shared
 * writer and reader work from it. On a return, the field table first puts raw codes into the
 * title, and lerOcorrencia341 then turns them into a type and readable texts, so it depends on the
 * table having run. The lookups by name use the same helpers as the reader and give the same
 * texts.
 */
#include "boleto/legacy/banco_341.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/legacy/bancos.h"
#include "boleto/legacy/comum.h"
#include "boleto/legacy/formatacao.h"

// Bank 341 (Itaú) of the older family: CNAB 400 written and read, a CNAB 240 return recognised and
// not read. Besides the contract it offers by name its CNAB 400 writer and reader and its two
// text lookups.
namespace boleto::legado {

namespace {

using namespace campo;

// The 4 + 5 + 3 + 8 = 20 digits behind the check digit of the bank's number. Both the digit
// function of the description and position 12 of the free field use it, so the slip and the
// barcode cannot disagree.
QString agenciaContaCarteiraNumero341(const TRLBTitulo& t)
{
    const TRLContaBancaria& conta = t.Cedente.ContaBancaria;
    return NumeroEm(conta.CodigoAgencia, 4) + NumeroEm(conta.NumeroConta, 5) + NumeroEm(t.Carteira, 3) +
           NumeroEm(t.NossoNumero, 8);
}

QString especie341(TEspecieDocumento e)
{
    // A rural duplicata has no case here and goes out as "99", though banks 275, 356 and 033 give
    // it "01". A kind added to the enum later would also fall to the default.
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao:
        return QStringLiteral("01");
    case edNotaPromissoria:
    case edNotaPromissoriaRural:
        return QStringLiteral("02");
    case edNotaSeguro:
        return QStringLiteral("03");
    case edMensalidadeEscolar:
        return QStringLiteral("04");
    case edRecibo:
        return QStringLiteral("05");
    case edContrato:
        return QStringLiteral("06");
    case edCosseguros:
        return QStringLiteral("07");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao:
        return QStringLiteral("08");
    case edLetraCambio:
        return QStringLiteral("09");
    case edNotaDebito:
        return QStringLiteral("13");
    default:
        return QStringLiteral("99");
    }
}

// Reverse of especie341, but not an exact one: a service duplicata by indication is written as
// "08" and comes back as a plain service duplicata, since the code does not tell them apart.
TEspecieDocumento especieLida341(const QString& codigo)
{
    static const std::vector<std::pair<int, TEspecieDocumento>> especies = {
        {1, edDuplicataMercantil}, {2, edNotaPromissoria},  {3, edNotaSeguro},
        {4, edMensalidadeEscolar}, {5, edRecibo},           {6, edContrato},
        {7, edCosseguros},         {8, edDuplicataServico}, {9, edLetraCambio},
        {13, edNotaDebito}};
    // The comparison is between numbers, so the codes in the table carry no leading zeros. A new
    // code has to be added both here and in especie341.
    const int n = CodigoLido(codigo);
    for (const auto& [c, e] : especies)
        if (c == n)
            return e;
    // "99" is not in the table either, so it ends here together with the unknown codes.
    return edOutros;
}

// Lays out the outgoing lines. In each list the ranges follow one another from 1 to 400, some of
// them supplied by shared blocks, so a change of width has to be made up in the next field.
RemessaLegada remessa341()
{
    RegistroLegado cabecalho{
        .nome = QStringLiteral("Header"),
        .campos = {
            Fixo(1, 11, "01REMESSA01"),
            Fixo(12, 26, "COBRANCA       "),
            Num(27, 30, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
            Fixo(31, 32, "00"),
            Num(33, 37, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
            Txt(38, 38, "Dígito da conta", [](const ContextoLegado& c) { return c.conta().DigitoConta; }),
            Brancos(39, 46),
            Txt(47, 76, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
            Num(77, 79, "Banco", [](const ContextoLegado& c) { return c.conta().Banco.Codigo(); }),
            Txt(80, 94, "Nome do banco", comum::NomeDoBancoDaConta),
            DataC(95, 100, "Data do arquivo",
                  [](const ContextoLegado& c) { return c.a().DataArquivo.date(); }),
            Brancos(101, 394),
            Fixo(395, 400, "000001"),
        }};
    // The bank's number goes out in eight digits without its check digit. The payer's name has 30
    // positions followed by 10 blanks, so the address still starts at 275.
    RegistroLegado detalhe{
        .nome = QStringLiteral("Detalhe"),
        .campos = comum::Juntar({
            comum::CedenteDoDetalhe400(),
            {
                Num(18, 21, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
                Fixo(22, 23, "00"),
                Num(24, 28, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
                Txt(29, 29, "Dígito da conta", [](const ContextoLegado& c) { return c.conta().DigitoConta; }),
                Brancos(30, 37),
                Txt(38, 62, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
                Num(63, 70, "Nosso número", [](const ContextoLegado& c) { return c.t().NossoNumero; }),
                Zeros(71, 83),
                Num(84, 86, "Carteira", [](const ContextoLegado& c) { return c.t().Carteira; }),
                Brancos(87, 107),
                Fixo(108, 108, "I"),
                Comando(109, 110),
                Txt(111, 120, "Número do documento",
                    [](const ContextoLegado& c) { return c.t().NumeroDocumento; }),
            },
            comum::VencimentoADataDoDocumento400(especie341),
            {
                Fixo(157, 160, "0000"),
            },
            comum::JurosAAbatimento400(),
            comum::InscricaoDoSacado400(),
            {
                Txt(235, 264, "Nome do sacado", [](const ContextoLegado& c) { return c.sacado().Nome; }),
                Brancos(265, 274),
                Txt(275, 314, "Endereço do sacado",
                    [](const ContextoLegado& c) { return comum::EnderecoDoSacado(c.sacado()); }),
                Txt(315, 326, "Bairro do sacado",
                    [](const ContextoLegado& c) { return c.sacado().Endereco.Bairro; }),
            },
            comum::CepCidadeUf400(),
            {
                Brancos(352, 385),
                Fixo(386, 391, "000000"),
                Fixo(392, 393, "00"),
                Brancos(394, 394),
                Sequencia(395, 400),
            },
        })};
    // The codes belong to this bank: cancelling a protest is "18" here but "10" for banks 275, 356
    // and 033, so the tables cannot be merged.
    return {.cabecalho = {cabecalho},
            .detalhe = {detalhe},
            .rodape = {comum::Trailer400Simples()},
            .comandos = {{toRemessaRegistrar, "01"},
                         {toRemessaBaixar, "02"},
                         {toRemessaConcederAbatimento, "04"},
                         {toRemessaCancelarAbatimento, "05"},
                         {toRemessaAlterarVencimento, "06"},
                         {toRemessaProtestar, "09"},
                         {toRemessaCancelarInstrucaoProtesto, "18"},
                         {toRemessaDispensarJuros, "47"}}};
}

// Up to four motive codes in pairs; the last one the table knows gives the text.
QString verificaMotivo341(const DescricaoBancoLegado& b, const QString& codigos)
{
    QString r;
    // A blank field gives an empty text without a search in the table.
    if (codigos.trimmed().isEmpty())
        return r;
    // Eight characters are looked at, two at a time, and anything beyond them is ignored. In
    // "0315" the pairs are 03 and 15, and the last two turns find nothing.
    for (int i = 0; i < 8; i += 2) {
        const QString par = codigos.mid(i, 2);
        // Past the end of a short string mid returns an empty string, so no length check is
        // needed. Blank pairs between codes are skipped and do not end the loop.
        if (par.isEmpty() || par == QLatin1String("  "))
            continue;
        const QString texto = TextoDoMotivo(b.motivos, LerNumero(par));
        // An unknown code leaves the earlier text in place. With 03 known and 15 unknown, "0315"
        // gives the text of 03; with both known, it gives that of 15.
        if (!texto.isEmpty())
            r = texto;
    }
    return r;
}

// Describes the incoming detail. The occurrence and the motives are stored here as the raw codes
// of the line and are interpreted later by lerOcorrencia341.
Retorno400Legado retorno341()
{
    return {.cabecalhoAntesDaLargura = true,
            .sufixoNaoCobranca = QString(),
            .numeroInicio = 109,
            .numeroFim = 113,
            .detalhe = comum::JuntarLidos({
                lido::CedenteDoDetalhe400(),
                {
                    lido::Agencia(18, 21),
                    {24, 28, "Conta",
                     [](TRLBTitulo& t, const QString& v) {
                         // The one account field fills both the account and the assignor code,
                         // which is the value formatarBoleto prints.
                         t.Cedente.ContaBancaria.NumeroConta = t.Cedente.CodigoCedente = v;
                     }},
                    {29, 29, "Dígito da conta",
                     [](TRLBTitulo& t, const QString& v) {
                         // The digit is doubled in the same way, so that account and assignor code
                         // keep matching digits.
                         t.Cedente.ContaBancaria.DigitoConta = t.Cedente.DigitoCodigoCedente = v;
                     }},
                    lido::Texto(38, 62, "Seu número", &TRLBTitulo::SeuNumero),
                    lido::Texto(63, 70, "Nosso número", &TRLBTitulo::NossoNumero),
                    lido::Texto(108, 108, "Carteira", &TRLBTitulo::Carteira),
                    lido::Texto(109, 110, "Ocorrência", &TRLBTitulo::OcorrenciaOriginal),
                    {111, 116, "Data da ocorrência",
                     [](TRLBTitulo& t, const QString& v) { t.DataOcorrencia = LerData6(v); }},
                    {147, 152, "Vencimento",
                     [](TRLBTitulo& t, const QString& v) { t.DataVencimento = LerData6(v, true); }},
                },
                lido::Valores400(true),
                {
                    {174, 175, "Espécie",
                     [](TRLBTitulo& t, const QString& v) { t.EspecieDocumento = especieLida341(v); }},
                    lido::Valor(176, 188, "Despesa de cobrança", &TRLBTitulo::ValorDespesaCobranca),
                    {325, 354, "Nome do sacado",
                     [](TRLBTitulo& t, const QString& v) {
                         t.Sacado.Nome = v;
                         // The line gives the payer's name but this table takes no document for
                         // them, so the type is set to the neutral value instead of keeping an
                         // earlier one.
                         t.Sacado.TipoInscricao = tiOutro;
                     }},
                    lido::Texto(378, 385, "Motivos", &TRLBTitulo::MotivoRejeicaoComando),
                },
            })};
}

// Second step of reading a title: it needs the codes that the field table has stored and the whole
// line for the credit date.
void lerOcorrencia341(const DescricaoBancoLegado& b, TRLBTitulo& t, const QString& linha)
{
    t.TipoOcorrencia = TipoDaOcorrencia(b, LerNumero(t.OcorrenciaOriginal));
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(b, t.OcorrenciaOriginal);
    // The text overwrites the codes it was made from, so this must run once per title: a second
    // run would split the text itself into pairs. The occurrence code is kept, as its description
    // has its own field.
    t.MotivoRejeicaoComando = verificaMotivo341(b, t.MotivoRejeicaoComando);
    // A blank credit date is the occurrence date, its year always in the 2000s.
    const QString credito = Trecho(linha, 296, 301);
    // Only blanks lead to the occurrence date at 111 to 116; a field of zeros is not blank and is
    // read as a credit date.
    t.DataCredito =
        credito.trimmed().isEmpty() ? LerData6(Trecho(linha, 111, 116), false, 20) : LerData6(credito);
}

Resultado opGerarRemessa400(const DescricaoBancoLegado& b, ArgumentosOperacao& a)
{
    // Both pointers are dereferenced below, so a call by name without a file or a list of lines
    // ends in an error. The remittance table is not tested, since the description that lists this
    // operation also sets it.
    if (!a.arquivo || !a.linhas)
        throw BoletoError(
            QStringLiteral("A operação GerarRemessaCNAB400 do banco 341 precisa de um arquivo de "
                           "cobrança e uma lista de linhas."));
    return EscreverRemessa(b, *b.remessa400, *a.arquivo, *a.linhas);
}

Resultado opLerRetorno400(const DescricaoBancoLegado& b, ArgumentosOperacao& a)
{
    // The same precondition as for writing, with a message that names this operation.
    if (!a.arquivo || !a.linhas)
        throw BoletoError(QStringLiteral("A operação LerRetornoCNAB400 do banco 341 precisa de um arquivo de "
                                         "cobrança e uma lista de linhas."));
    return LerRetorno400(b, *a.arquivo, *a.linhas);
}

Resultado opVerificaOcorrencia(const DescricaoBancoLegado& b, ArgumentosOperacao& a)
{
    // Needs just the code, so it can be called without a file or lines.
    return VerificaOcorrenciaOriginal(b, a.codigo);
}

Resultado opVerificaMotivo(const DescricaoBancoLegado& b, ArgumentosOperacao& a)
{
    // The argument may hold up to four codes in a row, as in the return line, and the answer is a
    // single text.
    return verificaMotivo341(b, a.codigo);
}

} // namespace

const DescricaoBancoLegado& TRLBanco341()
{
    // Built at the first call and kept until the program ends, so the tables are made once. The
    // designated initializers must follow the order in which the members are declared, or the code
    // does not compile.
    static const DescricaoBancoLegado b{
        .codigo = QStringLiteral("341"),
        .nome = QStringLiteral("Banco Itaú S.A."),
        .imagem = 10,
        .digitoNossoNumero = [](const TRLBTitulo& t) { return Modulo10(agenciaContaCarteiraNumero341(t)); },
        .campoLivre =
            {.nome = QStringLiteral("Campo livre"),
             .tamanho = 25,
             .campos =
                 {Num(1, 3, "Carteira", [](const ContextoLegado& c) { return c.t().Carteira; }),
                  Num(4, 11, "Nosso número", [](const ContextoLegado& c) { return c.t().NossoNumero; }),
                  Num(12, 12, "Dígito do nosso número",
                      [](const ContextoLegado& c) { return Modulo10(agenciaContaCarteiraNumero341(c.t())); }),
                  Num(13, 16, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
                  Num(17, 21, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
                  Num(22, 22, "Dígito da agência e conta",
                      [](const ContextoLegado& c) {
                          // A second check digit, over the 4 + 5 = 9 digits of agency and account
                          // alone. It is separate from the one at position 12, which also covers
                          // the carteira and the bank's number.
                          return Modulo10(NumeroEm(c.conta().CodigoAgencia, 4) +
                                          NumeroEm(c.conta().NumeroConta, 5));
                      }),
                  Fixo(23, 25, "000")}},
        .formatarBoleto =
            [](const TRLBTitulo& t, TextosBoleto& s) {
                // Prints the assignor code and its digit, not the account. The two are equal in a
                // title read from a return, but in one filled in by hand they may differ.
                s.AgenciaCodigoCedente = NumeroEm(t.Cedente.ContaBancaria.CodigoAgencia, 4) +
                                         QLatin1Char('/') + NumeroEm(t.Cedente.CodigoCedente, 5) +
                                         QLatin1Char('-') + t.Cedente.DigitoCodigoCedente;
                // The carteira comes first, in three digits: carteira 123 and number 12345678 are
                // printed as 123/12345678, then a hyphen and the check digit.
                s.NossoNumero = NumeroEm(t.Carteira, 3) + QLatin1Char('/') + NumeroEm(t.NossoNumero, 8) +
                                QLatin1Char('-') + t.DigitoNossoNumero();
                s.Carteira = NumeroEm(t.Carteira, 3);
                s.EspecieDocumento.clear();
            },
        .remessa400 = remessa341(),
        .retorno400 = retorno341(),
        .ocorrencias = Ocorrencias341(),
        .ocorrenciaNumerica = true,
        .motivos = Motivos341(),
        .lerOcorrencia = lerOcorrencia341,
        .operacoes = {{"GerarRemessaCNAB400", &opGerarRemessa400},
                      {"LerRetornoCNAB400", &opLerRetorno400},
                      {"VerificaOcorrenciaOriginal", &opVerificaOcorrencia},
                      {"VerificaMotivoRejeicaoComando", &opVerificaMotivo}},
    };
    return b;
}

} // namespace boleto::legado
