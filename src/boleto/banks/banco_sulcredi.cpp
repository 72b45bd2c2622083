/*
 * Describes the bank to the engine as one shared object made of tables and functions. The nosso
 * número with its digit is built in a single place, and segment P and the bar code's free field
 * both take it from there without the dash. For a remittance, each title is first prepared into
 * named values, which the fields of segment P then look up by the same names. For a return, the
 * header identifies or checks the beneficiary, segment T fills the title and then its motives, and
 * segment U adds amounts and dates.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QVarLengthArray>

// Bank 322, SULCREDI: nosso número with a módulo-10 digit over agreement, "9" and number; CNAB 240
// with segments P, Q and R written as differences from the standard ones.
namespace {

using namespace boleto;
using enum TipoCampo;

// The number the digit is taken over: the agreement in seven places, "9" and the nosso número
// in the bank's width (each zero-filled on the left, cut on the right when longer), written on
// the stack.
using BaseSulcredi = QVarLengthArray<char16_t, 32>;

void acrescentarComZeros(BaseSulcredi& destino, QStringView texto, int n)
{
    // Cutting first leaves at most n characters, so the zeros and the text together always make
    // exactly n. With n = 7, "12345" becomes "0012345" and "123456789" becomes "1234567".
    texto = texto.left(n);
    for (qsizetype i = texto.size(); i < n; ++i)
        destino.append(u'0');
    // The view need not end in a null character, so its length is passed along with the pointer.
    destino.append(texto.utf16(), texto.size());
}

BaseSulcredi baseNossoNumeroSulcredi(TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    // With the bank's width of 11 the result has 7 + 1 + 11 = 19 characters, and 21 once the dash
    // and digit are added. Both fit the 32 places held on the stack; a longer number would still
    // work, but on the heap.
    BaseSulcredi base;
    // The agreement is trimmed before it is measured; otherwise surrounding spaces would take up
    // some of the seven places and enter the digit calculation.
    acrescentarComZeros(base, QStringView(b.Cedente().Convenio).trimmed(), 7);
    base.append(u'9');
    acrescentarComZeros(base, t.NossoNumero(), b.TamanhoMaximoNossoNum);
    return base;
}

QStringView vista(const BaseSulcredi& base)
{
    // The view only borrows the array. The array must outlive it, and must not grow while the view
    // is in use, since growing may move the characters.
    return QStringView(base.data(), base.size());
}

QString formaCadastramentoSulcredi(const Contexto& c)
{
    const TZEDiTipoCarteira t = c.cedente.TipoCarteira;
    // Registered and electronic wallets give "1"; every other wallet type gives "2".
    return t == tctRegistrada || t == tctEletronica ? QStringLiteral("1") : QStringLiteral("2");
}

// The interest, protest and write-off fields of segment P, computed once per title.
void prepararTituloSulcredi(Contexto& c)
{
    const TZEDiTitulo& t = c.t();
    TZEDiBancoClass& b = c.banco;
    // These are the values of a title without interest: code "3" and a zero date. They stay when
    // the interest, cut to the bank's decimal places, is not above zero; with two places, 0.004
    // counts as none.
    QString codigo = QStringLiteral("3"), data = QStringLiteral("00000000");
    if (t.ValorMoraJuros.truncadoEmCasas(b.CasasDecimaisMoraJuros) > 0) {
        codigo = b.DefineCodigoMoraJuros(t);
        data = b.DefineDataMoraJuros(t, QStringLiteral("ddMMyyyy"));
    }
    // All seven keys are written on every call, whichever branch is taken, so no value of the
    // previous title can remain in the context. Each key must be spelled as in the valorPreparado
    // calls of segment P.
    c.valores[QStringLiteral("jurosCodigo")] = codigo;
    c.valores[QStringLiteral("jurosData")] = data;
    // Code "2" goes through the bank's own formatter with 15 places, the width of positions 127 to
    // 141. With the other codes the amount is sent in cents, so 1.50 becomes "150".
    c.valores[QStringLiteral("juros")] = codigo == QLatin1String("2")
                                             ? b.FormatarMoraJurosRemessa(15, t)
                                             : QString::number(t.ValorMoraJuros.centavos());
    // Protest needs both a valid date and a positive number of days. If either is missing, the
    // code is "3" and the days are "00".
    const bool protesto = t.DataProtesto().isValid() && t.DiasDeProtesto > 0;
    c.valores[QStringLiteral("protestoCodigo")] =
        protesto ? b.DefineTipoDiasProtesto(t) : QStringLiteral("3");
    c.valores[QStringLiteral("protestoDias")] =
        protesto ? QString::number(t.DiasDeProtesto) : QStringLiteral("00");
    // The write-off date must fall strictly after the due date. Due on 10 March and written off on
    // 25 March gives code "1" and days "015". Otherwise both values are blanks, one and three wide
    // to match their alphanumeric fields.
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    c.valores[QStringLiteral("baixaCodigo")] = baixa ? QStringLiteral("1") : QStringLiteral(" ");
    c.valores[QStringLiteral("baixaDias")] =
        baixa ? ZerosEsquerda(DiasEntre(t.Vencimento(), t.DataBaixa), 3) : QStringLiteral("   ");
}

Fonte valorPreparado(const char* nome)
{
    // The key is copied into the returned function, which lives on in the layout after this call
    // has ended. The lookup happens when the field is written, so the title must have been
    // prepared before that.
    const QString chave = QString::fromLatin1(nome);
    return [chave](const Contexto& c) { return c.valor(chave); };
}

// Header positions the two headers share, shifted by one in the batch header.
std::vector<Campo> contaSulcredi(int desloc)
{
    // With desloc 0 the fields cover 33 to 72, with 1 they cover 34 to 73. The shift is needed
    // because the document number before them has 14 positions in the file header and 15 in the
    // batch header. An account without a digit gets "0" in that position.
    return {
        {33 + desloc, 52 + desloc, Ar, "Convênio", [](const Contexto& c) { return c.cedente.Convenio; }},
        {53 + desloc, 57 + desloc, N, "Agência", fonte::AgenciaCedenteAcrescida},
        Campo::Brancos(58 + desloc, 58 + desloc),
        {59 + desloc, 70 + desloc, N, "Conta", fonte::ContaCedenteAcrescida},
        {71 + desloc, 71 + desloc, A, "Dígito da conta",
         [](const Contexto& c) { return PadDireita(c.cedente.ContaDigito, 1, QLatin1Char('0')); }},
        {72 + desloc, 72 + desloc, A, "Dígito agência/conta",
         [](const Contexto& c) { return c.cedente.DigitoVerificadorAgenciaConta; }}};
}

constexpr LinhaLayout kRemessaSulcrediTrailerLote[] = {
    {18, 23, N, "Registros do lote",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeRegistrosLote); }}};

Remessa240 remessaSulcredi()
{
    // The standard layout is held by const reference and com is used for its result, so the
    // changes go into this bank's own records and not into the shared ones.
    const Remessa240& base = padrao::Remessa240Base();
    std::vector<Campo> arquivo = contaSulcredi(0);
    // This field function appends straight to the output instead of returning a string. It leaves
    // only the digits of the document, so one stored with dots and slashes is sent without them.
    arquivo.push_back({19, 32, N, "CNPJ/CPF do cedente", [](const Contexto& c, QString& saida) {
                           AcrescentarSomenteDigitos(saida, c.cedente.CNPJCPF().trimmed());
                       }});
    // Blanks out the end of the file header. The batch header gets no such field and keeps the
    // standard content there.
    arquivo.push_back(Campo::Brancos(172, 240));
    std::vector<Campo> lote = contaSulcredi(1);
    lote.push_back({19, 33, N, "CNPJ/CPF do cedente", [](const Contexto& c, QString& saida) {
                        AcrescentarSomenteDigitos(saida, c.cedente.CNPJCPF().trimmed());
                    }});
    return Remessa240{
        .headerArquivo = base.headerArquivo.com(arquivo),
        .headerLote = base.headerLote.com(lote),
        .segmentos = {padrao::SegmentoP().com(
                          {Campo::Brancos(23, 23, QStringLiteral("Dígito da agência")),
                           {38, 57, N, "Nosso número",
                            [](const Contexto& c) {
                                // Removing the dash leaves 19 + 1 = 20 digits, exactly positions
                                // 38 to 57. Agreement 1234567 and number 1 give "1234567", "9",
                                // "00000000001" and the digit. The dash is taken from the returned
                                // string, so the printed form is unaffected.
                                return c.banco.MontarCampoNossoNumero(c.t()).remove(QLatin1Char('-'));
                            }},
                           {59, 59, N, "Forma de cadastramento", formaCadastramentoSulcredi},
                           {61, 61, N, "Emissão do boleto", "2"},
                           {62, 62, N, "Distribuição do boleto", "2"},
                           {118, 118, N, "Código de juros", valorPreparado("jurosCodigo")},
                           {119, 126, N, "Data de juros", valorPreparado("jurosData")},
                           {127, 141, N, "Juros", valorPreparado("juros")},
                           {221, 221, N, "Código de protesto", valorPreparado("protestoCodigo")},
                           {222, 223, N, "Dias para protesto", valorPreparado("protestoDias")},
                           {224, 224, A, "Código de baixa", valorPreparado("baixaCodigo")},
                           {225, 227, A, "Dias para baixa", valorPreparado("baixaDias")},
                           {240, 240, N, "Uso livre", "1"}}),
                      padrao::SegmentoQ(), padrao::SegmentoR()},
        // The batch trailer counts the segment lines only.
        .trailerLote = base.trailerLote.com(Campos(kRemessaSulcrediTrailerLote)),
        .trailerArquivo = base.trailerArquivo,
        .prepararTitulo = prepararTituloSulcredi};
}

void cabecalhoRetornoSulcredi(Contexto& c, const QStringList& linhas)
{
    // The list must hold at least one line, the file header; at() does not accept an empty list.
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
    // A file number that cannot be read becomes 0 and does not stop the reading.
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    const QString documento = SomenteDigitos(Trecho(h, 19, 32));
    // The agreement is the beneficiary's own: it heads every nosso número of the account.
    b.NomearBeneficiarioRetorno(QString(), Trecho(h, 33, 52), true);
    // When the beneficiary is not to be taken from the file, the file must belong to the one
    // already set. Only digits are compared, so "12.345.678/0001-90" matches "12345678000190". The
    // comparison is skipped when the warning function returns true, so the order of the conditions
    // matters.
    if (!b.LeCedenteRetorno && !AvisarDocumentoInvalidoDoRetorno(b, documento) &&
        documento != SomenteDigitos(c.cedente.CNPJCPF()))
        throw BoletoError(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    // In this mode the file is the source: name, document and agreement of the beneficiary are
    // overwritten with the header's, and no comparison is made.
    if (b.LeCedenteRetorno) {
        c.cedente.Nome = Trecho(h, 73, 102).trimmed();
        c.cedente.SetCNPJCPFDoRetorno(documento);
        c.cedente.Convenio = Trecho(h, 33, 52).trimmed();
    }
    // Set in both modes, after the check above. Only "1" means a person; any other character, a
    // blank included, gives a company.
    c.cedente.SetTipoInscricao(Trecho(h, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
}

Leitura dataSeInformada(QDate TZEDiTitulo::*campo)
{
    // The pointer to member is captured by value, so one reader serves several date fields. Eight
    // zeros mean no date was informed, and the title then keeps the date it already had.
    return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
        if (v != QLatin1String("00000000"))
            t.*campo = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
    };
}

Retorno240 retornoSulcredi()
{
    return Retorno240{
        .lerCabecalho = cabecalhoRetornoSulcredi,
        .segmentoT = {{16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                      {42, 52, QStringLiteral("Nosso número"), ler::NossoNumero()},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {74, 81, QStringLiteral("Vencimento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // The due date has the same zero rule as dataSeInformada but is written
                           // through SetVencimento, so a pointer to a member cannot be used for
                           // it.
                           if (v != QLatin1String("00000000"))
                               t.SetVencimento(LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year()));
                       }},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)}},
        .aposSegmentoT =
            [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                // Reads five motives of two characters, starting at 214, 216, 218, 220 and 222,
                // the last one ending at 223. A blank pair is skipped without ending the loop, so
                // a motive after a gap is still found.
                for (int pos = 214; pos <= 222; pos += 2) {
                    const QString par = Trecho(linha, pos, pos + 1);
                    if (par.trimmed().isEmpty())
                        continue;
                    // The code and its description are added in the same pass, so the two lists
                    // stay in step and share an index.
                    t.MotivoRejeicaoComando << par;
                    // The description depends on the occurrence type as well as on the motive, so
                    // the occurrence at 16 to 17 must have been read already; that is why this
                    // runs after the segment's fields. A pair that is not a number is looked up as
                    // 0.
                    t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                        t.OcorrenciaOriginal.Tipo, int(LerInteiro(par).value_or(0)));
                }
                // A title without document number is known by its nosso número.
                if (t.NumeroDocumento.trimmed().isEmpty())
                    t.NumeroDocumento = t.NossoNumero();
            },
        .segmentoU = {
            {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {78, 92, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {138, 145, QStringLiteral("Data da ocorrência"), dataSeInformada(&TZEDiTitulo::DataOcorrencia)},
            {146, 153, QStringLiteral("Data do crédito"), dataSeInformada(&TZEDiTitulo::DataCredito)}}};
}

TabelaOcorrencias ocorrenciasSulcredi()
{
    // The texts begin with their own two-digit code, so text and code have to be changed together.
    // Code 99 is the exception: it is a refusal like 3 and has the same type and text.
    return TabelaOcorrencias{
        .linhas = {{2, toRetornoRegistroConfirmado, QStringLiteral("02-Entrada Confirmada")},
                   {3, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")},
                   {6, toRetornoLiquidado, QStringLiteral("06-Liquidação normal")},
                   {9, toRetornoBaixadoViaArquivo, QStringLiteral("09-Baixado Automaticamente via Arquivo")},
                   {10, toRetornoBaixadoInstAgencia,
                    QStringLiteral("10-Baixado conforme instruções da Agência")},
                   {11, toRetornoTituloEmSer, QStringLiteral("11-Em Ser - Arquivo de Títulos pendentes")},
                   {12, toRetornoAbatimentoConcedido, QStringLiteral("12-Abatimento Concedido")},
                   {13, toRetornoAbatimentoCancelado, QStringLiteral("13-Abatimento Cancelado")},
                   {14, toRetornoVencimentoAlterado, QStringLiteral("14-Vencimento Alterado")},
                   {15, toRetornoLiquidadoEmCartorio, QStringLiteral("15-Liquidação em Cartório")},
                   {16, toRetornoTituloPagoEmCheque, QStringLiteral("16-Titulo Pago em Cheque - Vinculado")},
                   {17, toRetornoLiquidadoAposBaixaOuNaoRegistro,
                    QStringLiteral("17-Liquidação após baixa ou Título não registrado")},
                   {18, toRetornoAcertoDepositaria, QStringLiteral("18-Acerto de Depositária")},
                   {19, toRetornoRecebimentoInstrucaoProtestar,
                    QStringLiteral("19-Confirmação Recebimento Instrução de Protesto")},
                   {20, toRetornoRecebimentoInstrucaoSustarProtesto,
                    QStringLiteral("20-Confirmação Recebimento Instrução Sustação de Protesto")},
                   {21, toRetornoAcertoControleParticipante,
                    QStringLiteral("21-Acerto do Controle do Participante")},
                   {22, toRetornoTituloPagamentoCancelado,
                    QStringLiteral("22-Titulo com Pagamento Cancelado")},
                   {23, toRetornoEncaminhadoACartorio, QStringLiteral("23-Entrada do Título em Cartório")},
                   {24, toRetornoEntradaRejeitaCEPIrregular,
                    QStringLiteral("24-Entrada rejeitada por CEP Irregular")},
                   {27, toRetornoBaixaRejeitada, QStringLiteral("27-Baixa Rejeitada")},
                   {28, toRetornoDebitoTarifas, QStringLiteral("28-Débito de tarifas/custas")},
                   {29, toRetornoOcorrenciasDoSacado, QStringLiteral("29-Ocorrências do Sacado")},
                   {30, toRetornoAlteracaoOutrosDadosRejeitada,
                    QStringLiteral("30-Alteração de Outros Dados Rejeitados")},
                   {32, toRetornoComandoRecusado, QStringLiteral("32-Instrução Rejeitada")},
                   {33, toRetornoRecebimentoInstrucaoAlterarDados,
                    QStringLiteral("33-Confirmação Pedido Alteração Outros Dados")},
                   {34, toRetornoRetiradoDeCartorio,
                    QStringLiteral("34-Retirado de Cartório e Manutenção Carteira")},
                   {35, toRetornoDesagendamentoDebitoAutomatico,
                    QStringLiteral("35-Desagendamento do débito automático")},
                   {99, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")}},
        .tipoPadrao = toRetornoOutrasOcorrencias,
        .codigoPadrao = QStringLiteral("02")};
}

TabelaComandos comandosSulcredi()
{
    // The codes are not continuous: 1, 25 to 29, 32, 36 to 39, 41 and 50 to 60 have no command. A
    // row's place in the list therefore says nothing about its code. Commands 10 and 11 both stop
    // a protest, but the first also writes the title off while the second keeps it in the wallet.
    return TabelaComandos{.linhas = {{2, toRemessaBaixar},
                                     {3, toRemessaProtestoFinsFalimentares},
                                     {4, toRemessaConcederAbatimento},
                                     {5, toRemessaCancelarAbatimento},
                                     {6, toRemessaAlterarVencimento},
                                     {7, toRemessaConcederDesconto},
                                     {8, toRemessaCancelarDesconto},
                                     {9, toRemessaProtestar},
                                     {10, toRemessaSustarProtestoEBaixar},
                                     {11, toRemessaSustarProtestoEManterEmCarteira},
                                     {12, toRemessaAlterarJurosEMora},
                                     {13, toRemessaDispensarJuros},
                                     {14, toRemessaAlterarValorPercentualMulta},
                                     {15, toRemessaDispensarCobrancaDeMulta},
                                     {16, toRemessaAlterarValorDataDeDesconto},
                                     {17, toRemessaNaoConcederDesconto},
                                     {18, toRemessaAlterarValorDeAbatimento},
                                     {19, toRemessaAlterarPrazoLimiteDeRecebimento},
                                     {20, toRemessaDispensarPrazoLimiteDeRecebimento},
                                     {21, toRemessaAlterarNumeroDoTituloDoBeneficiario},
                                     {22, toRemessaAlterarNumeroControle},
                                     {23, toRemessaAlterarDadosPagador},
                                     {24, toRemessaAlterarDadosSacadorAvalista},
                                     {30, toRemessaRecusaAlegacaoDoPagador},
                                     {31, toRemessaAlterarOutrosDados},
                                     {33, toRemessaAlterarDadosRateioDeCredito},
                                     {34, toRemessaPedidoDeCancelamentoDadosDoRateioDeCredito},
                                     {35, toRemessaPedidoDeDesagendamentoDoDebitoAutomatico},
                                     {40, toRemessaAlterarProtestoDevolucao},
                                     {42, toRemessaAlterarEspecieDeTitulo},
                                     {43, toRemessaTransferenciaCarteira},
                                     {44, toRemessaContratoDeCobranca},
                                     {45, toRemessaNegativacaoSemProtesto},
                                     {46, toRemessaBaixaTituloNegativadoSemProtesto},
                                     {47, toRemessaAlterarValorTitulo},
                                     {48, toRemessaAlterarValorMinimo},
                                     {49, toRemessaAlterarValorMaximo},
                                     {61, toRemessaBoletoHibrido}}};
}

} // namespace

// The motive texts are long: they live in their own file.
boleto::TabelaMotivos MotivosSulcredi();
// Two positions for the product and 23 for the number fill the 25 of the free field. The number
// brings 20 digits, agreement and check digit included, so it is narrower than its field.
constexpr LinhaLayout kTZEDiBancoSulcrediCampoLivre[] = {
    {1, 2, N, "Produto", "01"}, {3, 25, N, "Nosso número com dígito", [](const Contexto& c) {
                                     return c.banco.MontarCampoNossoNumero(c.t()).remove(QLatin1Char('-'));
                                 }}};

const boleto::DescricaoBanco& TZEDiBancoSulcredi()
{
    // Built on the first call and shared by all later ones. The members are named in the order the
    // struct declares them, as C++ requires, so a new one must be inserted at its declared place.
    // Changing tamanhoMaximoNossoNum also changes the length of the nosso número, and with it the
    // fit in segment P and in the free field.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoSulcredi"),
        .numero = 322,
        .digito = 0,
        .nome = QStringLiteral("SULCREDI"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 5,
        .tamanhoMaximoNossoNum = 11,
        .layoutVersaoArquivo = 103,
        .layoutVersaoLote = 60,
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoSulcrediCampoLivre)},
        .ocorrencias = ocorrenciasSulcredi(),
        .comandos = comandosSulcredi(),
        .motivos = MotivosSulcredi(),
        .recusa400 = QStringLiteral("CNAB 400 não implementado."),
        .remessa240 = remessaSulcredi(),
        .retorno240 = retornoSulcredi(),
        .regras = {.CalcularDigitoVerificador =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // The array is kept in a named variable because the digit is calculated
                           // through a view of it.
                           const BaseSulcredi base = baseNossoNumeroSulcredi(b, t);
                           return CalcularDigito(regras::Modulo10(), vista(base)).texto;
                       },
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // The number, "-" and its digit, the number made once.
                           BaseSulcredi campo = baseNossoNumeroSulcredi(b, t);
                           // The digit is taken before the dash is appended, so it covers only the
                           // 19 digits. Rule and base are the same as in CalcularDigitoVerificador
                           // above; a change in one has to be made in the other, or the printed
                           // digit would differ from the calculated one.
                           const QString digito = CalcularDigito(regras::Modulo10(), vista(campo)).texto;
                           campo.append(u'-');
                           // QChar and char16_t have the same size and layout, which lets the
                           // characters be copied directly between the string and the array.
                           campo.append(reinterpret_cast<const char16_t*>(digito.constData()), digito.size());
                           // The returned string copies the characters, so it does not depend on
                           // the array, which ends with this function.
                           return QString(reinterpret_cast<const QChar*>(campo.data()), campo.size());
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           // Agency and account are joined without their check digits, as in
                           // "1234/56789".
                           return b.Cedente().Agencia() + QLatin1Char('/') + b.Cedente().Conta();
                       }}};
    return d;
}
