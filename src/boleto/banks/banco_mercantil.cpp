/*
 * Describes bank 389 to the boleto engine as one DescricaoBanco: its sizes, code tables,
 * remittance layouts and the functions that build its fields. For a remittance, the detail table
 * turns a title and its cedente into a 400-position record, column by column, between a header of
 * its own and the common trailer. One calculation of the check digit serves the record, the
 * printed number and the campo livre of the bar code, so the three agree. The helpers keep no
 * state: they read the cedente and the title they are given.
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
#include <QVarLengthArray>

#include <algorithm>

// Bank 389, Banco Mercantil: a fifteen-character nosso número (branch, modality, wallet, number
// and its módulo-11 digit) and a CNAB 400 remittance; returns are read by the common reader.
namespace {

using namespace boleto;
using enum TipoCampo;

// The result is a view into the cedente's own Modalidade or into a literal, so it must not outlive
// the cedente or a change to that text. A modality whose trimmed text is not two characters long
// gives way to 22: empty or 5 becomes 22, while 17 stays.
QStringView modalidadeMercantil(const TZEDiCedente& c)
{
    return QStringView(c.Modalidade).trimmed().size() == 2 ? QStringView(c.Modalidade) : QStringView(u"22");
}

// The módulo-11 digit of the branch, modality, wallet and number, read from one buffer on the stack.
QString digitoMercantilDe(const TZEDiCedente& c, const QString& nossoNumero, const QString& carteira)
{
    QVarLengthArray<QChar, 64> digitos;
    // The order is part of the rule, since a módulo-11 weight depends on where the digit stands.
    // The branch enters as stored; the fill or cut to four happens where the number is written.
    for (const QStringView parte :
         {QStringView(c.Agencia()), modalidadeMercantil(c), QStringView(carteira), QStringView(nossoNumero)})
        digitos.append(parte.data(), parte.size());
    return CalcularDigito(regras::Modulo11Padrao(), QStringView(digitos.data(), digitos.size())).texto;
}

QString digitoMercantil(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    return digitoMercantilDe(b.Cedente(), t.NossoNumero(), t.Carteira());
}

// The branch (zero-filled on the right to 4, or its first 4), modality, wallet, number and digit,
// added to the end of destino.
void acrescentarNossoNumeroCompletoMercantil(QString& destino, const TZEDiCedente& c, const TZEDiTitulo& t)
{
    // A branch of 12 is written 1200 and one of 12345 is written 1234. With the declared sizes of
    // wallet and number the parts come to 4 + 2 + 2 + 6 + 1 = 15 characters, the width of
    // positions 63 to 77.
    const QString& agencia = c.Agencia();
    if (agencia.size() >= 4) {
        destino += QStringView(agencia).first(4);
    } else {
        destino += agencia;
        // AbrirNoFim makes room at the end of destino and gives back where it starts, so the zeros
        // are written in place. The count here is 1 to 4.
        std::fill_n(AbrirNoFim(destino, 4 - agencia.size()), 4 - agencia.size(), QLatin1Char('0'));
    }
    const QString nosso = t.NossoNumero();
    destino += modalidadeMercantil(c);
    destino += t.Carteira();
    destino += nosso;
    destino += digitoMercantilDe(c, nosso, t.Carteira());
}

// The same text as a string of its own. The printed field drops its first four characters, the
// branch, and keeps the other 11; that cut depends on the branch having been brought to exactly
// four.
QString nossoNumeroCompletoMercantil(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    QString r;
    acrescentarNossoNumeroCompletoMercantil(r, b.Cedente(), t);
    return r;
}

// A value zero-filled on the right to its width, as coop::ZerosDireita, added to the end of destino;
// a longer one is refused by that helper.
void acrescentarZerosDireitaMercantil(QString& destino, QStringView valor, int largura)
{
    if (valor.size() > largura) {
        destino += coop::ZerosDireita(valor.toString(), largura);
        return;
    }
    destino += valor;
    std::fill_n(AbrirNoFim(destino, largura - valor.size()), largura - valor.size(), QLatin1Char('0'));
}

// Builds the 25 characters of the campo livre: branch 4, modality 2, wallet 2, number 6, digit 1,
// cedente code 9 and a last flag, 0 with a positive discount and 2 otherwise. The zeros go on the
// right, so a cedente code of 1234567 becomes 123456700. Wallet and number are joined as they
// come, so the total relies on their declared sizes.
QString campoLivreMercantil(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const TZEDiCedente& c = b.Cedente();
    return coop::ZerosDireita(c.Agencia(), 4) + modalidadeMercantil(c).toString() + t.Carteira() +
           t.NossoNumero() + digitoMercantil(b, t) + coop::ZerosDireita(c.CodigoCedente, 9) +
           (t.ValorDesconto.positivo() ? QStringLiteral("0") : QStringLiteral("2"));
}

// A row gives the first and last position, counted from 1 and both included, then type, name and
// content: a literal, a function that returns the text or one that appends it to the record. The
// rows cover 1 to 400 without a gap, so widening one means moving its neighbours. The lambdas
// capture nothing and take their data from the Contexto.
constexpr LinhaLayout kRemessa400MercantilDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 4, N, "Código da multa",
     [](const Contexto& c) {
         // The code follows the percentage alone: above zero gives 092, zero gives 000. The
         // penalty and its date in the next columns are filled in either case.
         return c.t().PercentualMulta.positivo() ? QStringLiteral("092") : QStringLiteral("000");
     }},
    {5, 17, N, "Multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    {18, 23, N, "Data da multa",
     [](const Contexto& c, QString& saida) {
         // The day after the due date by the calendar: a title due on 31 January gets 1 February.
         fonte::AcrescentarDataCurta(saida, c.t().Vencimento().addDays(1));
     }},
    LinhaLayout::Brancos(24, 28),
    {29, 37, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {38, 62, A, "Uso da empresa",
     [](const Contexto& c, QString& saida) {
         // Zero-filled on the left to 25, or its first 25.
         const QString& seu = c.t().SeuNumero;
         // Ten characters get 15 zeros before them and an empty text gives 25 zeros. The longer
         // case leaves first, as the fill count below would be negative for it.
         if (seu.size() >= 25) {
             saida += QStringView(seu).first(25);
             return;
         }
         std::fill_n(AbrirNoFim(saida, 25 - seu.size()), 25 - seu.size(), QLatin1Char('0'));
         saida += seu;
     }},
    {63, 77, A, "Nosso número",
     [](const Contexto& c, QString& saida) {
         acrescentarNossoNumeroCompletoMercantil(saida, c.banco.Cedente(), c.t());
     }},
    LinhaLayout::Brancos(78, 82),
    {83, 97, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {98, 107, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {108, 108, N, "Código da carteira", "1"},
    {109, 110, N, "Comando",
     [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco", "389"},
    {143, 147, N, "Agência cobradora", "00000"},
    {148, 149, N, "Espécie", "01"},
    {150, 150, A, "Aceite",
     [](const Contexto& c) { return c.t().Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N"); }},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 158, A, "Instrução 1",
     [](const Contexto& c, QString& saida) { acrescentarZerosDireitaMercantil(saida, c.t().Instrucao1, 2); }},
    {159, 160, A, "Instrução 2",
     [](const Contexto& c, QString& saida) { acrescentarZerosDireitaMercantil(saida, c.t().Instrucao2, 2); }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    LinhaLayout::Zeros(193, 218),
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
    // The CEP's digits: a dash typed in it would take the place of its last digit.
    {327, 334, A, "CEP do sacado",
     [](const Contexto& c, QString& saida) {
         const qsizetype antes = saida.size();
         AcrescentarSomenteDigitos(saida, c.t().Sacado.CEP);
         const qsizetype digitos = saida.size() - antes;
         // The digits are copied before CortarEm takes them off saida, which may already hold
         // earlier columns, and then go to coop::ZerosDireita, so that a CEP of more than 8 digits
         // is refused there.
         if (digitos > 8) {
             const QString cep = saida.mid(antes);
             CortarEm(saida, antes);
             saida += coop::ZerosDireita(cep, 8);
             return;
         }
         // A CEP typed 01310-1 leaves the six digits 013101 and becomes 01310100; an empty one
         // becomes 00000000.
         std::fill_n(AbrirNoFim(saida, 8 - digitos), 8 - digitos, QLatin1Char('0'));
     }},
    {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {352, 381, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(382, 393),
    {394, 394, N, "Moeda", "1"},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// The header opens the file, hence the literal sequence 000001; the detail rows take theirs from
// fonte::SequenciaAcrescida. Its rows also cover 1 to 400 in order.
constexpr LinhaLayout kRemessa400MercantilCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 30, A, "Agência", fonte::AgenciaCedenteAcrescida},
    {31, 45, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    LinhaLayout::Brancos(46, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "389"},
    {80, 94, A, "Nome do banco", "BANCO MERCANTIL"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 381),
    {382, 389, A, "Versão", "01600"},
    {390, 394, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {395, 400, N, "Sequencial", "000001"}};

Remessa400 remessa400Mercantil()
{
    // The detail member is a list of layouts, and this bank puts one in it. The trailer comes from
    // padrao::Remessa400Base, so a change there reaches this bank's files too.
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessa400MercantilDetalhe)};
    return Remessa400{.cabecalho = {.nome = QStringLiteral("Header"),
                                    .maiusculas = true,
                                    .campos = Campos(kRemessa400MercantilCabecalho)},
                      .detalhe = {detalhe},
                      .trailer = padrao::Remessa400Base().trailer};
}

// Links the bank's return codes to the engine's types. The texts carry no number, because the
// description rule puts the two digits and a dash before them. That rule finds a text by its code,
// so codes must stay distinct.
TabelaOcorrencias ocorrenciasMercantil()
{
    return TabelaOcorrencias{
        .linhas = {{2, toRetornoRegistroConfirmado, "Entrada confirmada"},
                   {3, toRetornoRegistroRecusado, "Entrada rejeitada"},
                   {4, toRetornoBaixaTransferenciaParaDesconto, "Transferência de contrato"},
                   {6, toRetornoLiquidado, "Liquidado"},
                   {9, toRetornoBaixaAutomatica, "Baixa Automática"},
                   {10, toRetornoBaixadoViaArquivo, "Baixa pedido do cedente"},
                   {12, toRetornoAbatimentoConcedido, "Abatimento/Desconto concedido"},
                   {13, toRetornoAbatimentoCancelado, "Abatimento/Desconto cancelado"},
                   {14, toRetornoVencimentoAlterado, "Alteração de vencimento"},
                   {15, toRetornoLiquidadoEmCartorio, "Liquidado em cartório"},
                   {16, toRetornoChequePendenteCompensacao, "Liquidado com cheque a compensar"},
                   {19, toRetornoProtestado, "Alteração de instrução protesto"},
                   {22, toRetornoAlteracaoSeuNumero, "Alteração de seu número"},
                   {23, toRetornoDebitoEmConta, "Liquidado por débito em conta"},
                   {24, toRetornoLiquidadoPorConta, "Liquidado pelo Banco Correspondente"},
                   {31, toRetornoBaixadoFrancoPagamento, "Baixa franco de pagamento"},
                   {55, toRetornoAlteracaoInstrucao, "Instrução codificada"},
                   {56, toRetornoSustacaoSolicitada, "Sustar protesto e manter em carteira"},
                   {65, toRetornoSegundaViaInstrumentoProtesto, "Emissão de Segunda via de aviso"},
                   {83, toRetornoTarifaInstrucao, "Cobrança automática de tarifas"},
                   {85, toRetornoBaixaPorProtesto, "Baixa de título protestado"}},
        .tipoPadrao = toTipoOcorrenciaNenhum};
}

} // namespace

const boleto::DescricaoBanco& TZEDiBancoMercantil()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. The commands have one list for reading and another for writing: soEscrita gives 8 for
    // toRemessaAlterarSeuNumero, a code that linhas does not contain, so a new command may need a
    // row in both.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoMercantil"),
        .numero = 389,
        .digito = 1,
        .nome = QStringLiteral("Banco Mercantil"),
        .tamanhoCarteira = 2,
        .tamanhoMaximoNossoNum = 6,
        .ocorrencias = ocorrenciasMercantil(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaAlterarUsoEmpresa},
                                {9, toRemessaProtestar},
                                {10, toRemessaNaoProtestar},
                                {18, toRemessaSustarProtestoEBaixar},
                                {19, toRemessaSustarProtestoEManterEmCarteira},
                                {31, toRemessaAlterarOutrosDados},
                                {34, toRemessaBaixaPorPagtoDiretoCedente},
                                {90, toRemessaOutrasOcorrencias}},
                     .soEscrita = {{toRemessaBaixar, 2},
                                   {toRemessaConcederAbatimento, 4},
                                   {toRemessaCancelarAbatimento, 5},
                                   {toRemessaAlterarVencimento, 6},
                                   {toRemessaAlterarSeuNumero, 8},
                                   {toRemessaProtestar, 9},
                                   {toRemessaSustarProtestoEBaixar, 18},
                                   {toRemessaSustarProtestoEManterEmCarteira, 19},
                                   {toRemessaAlterarOutrosDados, 31},
                                   // The kinds the commands once read as still write them, but for
                                   // the other occurrences, which are code 90's and write none.
                                   {toRemessaAlterarNumeroControle, 8},
                                   {toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                   {toRemessaCancelarInstrucaoProtesto, 19}},
                     .soEscritaEscreve = true},
        // The bank writes CNAB 400 only.
        .recusa240 = QStringLiteral("CNAB240 não permitido para o layout deste banco."),
        .remessa400 = remessa400Mercantil(),
        .regras = {
            .CalcularDigitoVerificador = digitoMercantil,
            .MontarCampoLivre = campoLivreMercantil,
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) { return nossoNumeroCompletoMercantil(b, t).mid(4); },
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo&) {
                    const TZEDiCedente& c = b.Cedente();
                    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
                           c.CodigoCedente;
                },
            .TipoOcorrenciaToDescricao =
                [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo) {
                    const int codigo = int(LerInteiro(b.TipoOcorrenciaToCod(tipo)).value_or(0));
                    QString texto;
                    // With distinct codes at most one row matches. Code 6 gives 06-Liquidado; a
                    // code that could not be read counts as 0, matches no row and gives 00- with
                    // nothing after it.
                    for (const auto& l : b.Ocorrencias().linhas)
                        if (l.codigo == codigo)
                            texto = l.texto;
                    return ZerosEsquerda(codigo, 2) + QLatin1Char('-') + texto;
                }}};
    return d;
}
