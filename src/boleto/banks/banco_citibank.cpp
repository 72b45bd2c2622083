#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Bank 745, CITIBANK: nosso número with its own módulo-11 digit, a free field of the account and
// wallet, and a CNAB 240 remittance of segments P and Q whose trailer carries the titles' total.
// The bank writes no CNAB 400 titles. Its returns are read by the common readers with its widths
// (the CNAB 240 nosso número where its segment P has it), its occurrences and motives through the
// common tables.
namespace {

using namespace boleto;
using enum TipoCampo;

QString contaCitibank(const Contexto& c)
{
    return SomenteDigitos(c.cedente.Conta());
}

QString nossoNumeroComDigitoCitibank(const Contexto& c)
{
    return c.t().NossoNumero() + c.banco.CalcularDigitoVerificador(c.t());
}

// Positions 61 and 62 of segment P: who prints the slip. Only the two plain forms have a code.
QString emissaoCitibank(const Contexto& c)
{
    switch (c.cedente.ResponEmissao) {
    case tbCliEmite:
        return QStringLiteral("2");
    case tbBancoEmite:
        return QStringLiteral("1");
    default:
        throw BoletoError(
            QStringLiteral("a forma de emissão do cedente (reemissão ou pré-emissão pelo banco) "
                           "não tem código no layout deste banco"));
    }
}

constexpr LinhaLayout kRemessaCitibankHeaderArquivo[] = {
    {33, 52, A, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    LinhaLayout::Zeros(53, 57),
    LinhaLayout::Brancos(58, 58),
    {59, 70, N, "Conta", contaCitibank},
    LinhaLayout::Brancos(71, 72),
    LinhaLayout::Brancos(172, 240)};

constexpr LinhaLayout kRemessaCitibankHeaderLote[] = {
    {34, 53, A, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    LinhaLayout::Zeros(54, 58),
    LinhaLayout::Brancos(59, 59),
    {60, 71, N, "Conta", contaCitibank},
    LinhaLayout::Brancos(72, 73),
    LinhaLayout::Zeros(184, 191, "Número da remessa")};

constexpr LinhaLayout kRemessaCitibankCampos[] = {
    LinhaLayout::Zeros(18, 22),
    LinhaLayout::Brancos(23, 23),
    {24, 35, N, "Conta", contaCitibank},
    LinhaLayout::Brancos(36, 37),
    {38, 49, A, "Nosso número", nossoNumeroComDigitoCitibank},
    LinhaLayout::Brancos(50, 57),
    {58, 58, A, "Modalidade", [](const Contexto& c) { return c.cedente.Modalidade.left(1); }},
    {59, 59, N, "Forma de cadastramento", "1"},
    LinhaLayout::Brancos(60, 60),
    {61, 61, N, "Emissão do boleto", emissaoCitibank},
    {62, 62, N, "Distribuição do boleto", emissaoCitibank},
    {63, 72, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    LinhaLayout::Brancos(73, 77),
    LinhaLayout::Zeros(101, 105),
    LinhaLayout::Brancos(106, 106),
    {107, 108, N, "Espécie do título",
     [](const Contexto& c) {
         const QString e = c.t().EspecieDoc.trimmed().toUpper();
         return e == QLatin1String("DM") || e == QLatin1String("DMI") ? QStringLiteral("03")
                                                                      : QStringLiteral("99");
     }},
    {118, 118, N, "Código de juros", "1"},
    LinhaLayout::Zeros(119, 126, "Data de juros"),
    {127, 141, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {142, 142, N, "Código do desconto", "1"},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c) {
         return c.t().ValorDesconto.zero() ? QStringLiteral("00000000")
                                           : DataTexto(c.t().Vencimento(), QStringLiteral("ddMMyyyy"));
     }},
    {196, 220, A, "Uso da empresa", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {221, 221, N, "Código de protesto",
     [](const Contexto& c) {
         return comum::DiasAposVencimento(c.t(), c.t().DataProtesto()) > 0 ? QStringLiteral("1")
                                                                           : QStringLiteral("3");
     }},
    {222, 223, N, "Dias para protesto",
     [](const Contexto& c, QString& saida) {
         AcrescentarNumero(saida, comum::DiasAposVencimento(c.t(), c.t().DataProtesto()));
     }},
    {224, 224, N, "Código de baixa",
     [](const Contexto& c) {
         return comum::DiasAposVencimento(c.t(), c.t().DataBaixa) > 0 ? QStringLiteral("1")
                                                                      : QStringLiteral("2");
     }},
    LinhaLayout::Brancos(225, 227)};

Remessa240 remessaCitibank()
{
    const Remessa240& base = padrao::Remessa240Base();
    Remessa240 r;
    r.headerArquivo = base.headerArquivo.com(Campos(kRemessaCitibankHeaderArquivo));
    r.headerLote = base.headerLote.com(Campos(kRemessaCitibankHeaderLote));
    r.trailerLote = base.trailerLote;
    r.trailerArquivo = base.trailerArquivo;
    const LayoutRegistro& p = padrao::SegmentoP();
    r.segmentos.push_back(p.com(Campos(kRemessaCitibankCampos)));
    std::vector<Campo> q = comum::SacadoEAvalistaSegmentoQ();
    q.insert(q.end(), {Campo::Zeros(210, 218), Campo::Brancos(219, 240)});
    r.segmentos.push_back(padrao::SegmentoQ().com(std::move(q)));
    return r;
}

// The common CNAB 240 reading, with the nosso número where the bank writes it in segment P (38-48,
// its check digit at 49) instead of the common 46: read there, no title would match.
Retorno240 retornoCitibank()
{
    Retorno240 r = padrao::Retorno240Base();
    for (CampoRetorno& c : r.segmentoT)
        if (c.nome == QStringLiteral("Nosso número"))
            c = {38, 48, QStringLiteral("Nosso número"), ler::NossoNumero()};
    return r;
}

} // namespace
constexpr LinhaLayout kTZEDiBancoCitiBankCampoLivre[] = {
    {1, 1, N, "Produto", "3"},
    {2, 4, N, "Carteira", [](const Contexto& c) { return c.t().Carteira().trimmed(); }},
    // The bank's account has ten digits (an index digit, the six of the base, the two of the
    // sequence and the check digit); the bar code carries the last nine. Taken from the end, they
    // are the same whether the account is kept with its check digit or apart, and whatever the
    // zeros the account was filled with to its twelve places.
    {5, 13, N, "Conta",
     [](const Contexto& c) { return Ultimos(SomenteDigitos(c.cedente.Conta() + c.cedente.ContaDigito), 9); }},
    {14, 25, N, "Nosso número", nossoNumeroComDigitoCitibank}};

const boleto::DescricaoBanco& TZEDiBancoCitiBank()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoCitiBank"),
        .numero = 745,
        .digito = 5,
        .nome = QStringLiteral("CITIBANK"),
        .tamanhoAgencia = 5,
        .tamanhoCarteira = 3,
        .tamanhoConta = 12,
        .tamanhoMaximoNossoNum = 11,
        .layoutVersaoArquivo = 40,
        .layoutVersaoLote = 30,
        .densidadeGravacao = QStringLiteral("01600"),
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoCitiBankCampoLivre)},
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaConcederDesconto},
                                {9, toRemessaProtestar},
                                {11, toRemessaSustarProtesto}}},
        .recusa400 = QStringLiteral("Não permitido para o layout CNAB400 deste banco."),
        .remessa240 = remessaCitibank(),
        .retorno240 = retornoCitibank(),
        .regras = {.FormatarNossoNumero = [](TZEDiBancoClass&, TZEDiTitulo& t) { return t.NossoNumero(); },
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           return t.NossoNumero() + QLatin1Char('-') + b.CalcularDigitoVerificador(t);
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           const TZEDiCedente& c = b.Cedente();
                           QString r = Ultimos(c.Agencia(), 5);
                           if (!c.AgenciaDigito.trimmed().isEmpty())
                               r += QLatin1Char('-') + c.AgenciaDigito;
                           r += QLatin1Char('/') + c.Conta();
                           if (!c.ContaDigito.trimmed().isEmpty())
                               r += QLatin1Char('-') + c.ContaDigito;
                           return r;
                       },
                   // A beneficiary without branch or account digit is accepted.
                   .ValidarDigitoAgencia = [](TZEDiBancoClass&) {},
                   .ValidarDigitoConta = [](TZEDiBancoClass&) {}}};
    return d;
}
