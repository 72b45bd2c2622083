/*
 * Describes the cooperative's billing by overwriting a copy of Bradesco's description, and also
 * defines the code tables and instruction text that the header shares with the other
 * correspondents. The composed number is the centre of it: one template yields its parts, and the
 * remittance field, the bar code's free field, the printed number and the check digit all take
 * them from there, so they can't drift apart. The return takes back just the six digits of the
 * title. The CNAB 240 parts inherited from Bradesco are removed, and a text for refusing that
 * layout is set.
 */
#include "boleto/banks/banco_bradesco.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QVarLengthArray>

// A SICOOB cooperative through bank 237 (correspondent 756): the nosso número composed of the issue
// year, the agreement and six digits, with bank 237's "P" digit over "9" and that number; a CNAB 400
// remittance with the cooperative in the header ("BANCOOB") and a return of bank 756. No CNAB 240.
namespace boleto::bradesco {

// Any kind of person other than individual or company, including one left undefined, gives "00".
QString CodigoInscricao(TZEDiPessoa pessoa)
{
    return pessoa == pFisica     ? QStringLiteral("01")
           : pessoa == pJuridica ? QStringLiteral("02")
                                 : QStringLiteral("00");
}

QString InstrucoesOuProtesto(const Contexto& c, const QString& codigoProtesto)
{
    // Three cases in order of precedence. With code "06", a due date of 10 March and a protest
    // date of 15 March give "0605"; the instructions are then not written at all.
    const TZEDiTitulo& t = c.t();
    // The protest date must be later than the due date: on the same day there are no days to count
    // and the title falls through to the cases below.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
        return codigoProtesto + ZerosEsquerda(DiasEntre(t.Vencimento(), t.DataProtesto()), 2);
    // Goes by the code the bank's command table gives the title's occurrence, not by the type, so
    // a change to the line of code 31 in that table also changes when "9999" is written.
    if (c.banco.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) == QLatin1String("31"))
        return QStringLiteral("9999");
    // Instructions "6" and "10" give "0610"; two empty ones give "0000", which keeps the text at
    // four positions.
    return PadEsquerda(t.Instrucao1.trimmed(), 2) + PadEsquerda(t.Instrucao2.trimmed(), 2);
}

// clang-format off
TabelaOcorrencias OcorrenciasCorrespondente()
{
    // Codes 25, 26, 29 and 31 have no line here, so what a return says with them rests on the
    // defaults at the end of the table. Codes 3 and 99 share a type, and the flag on 99 keeps that
    // type tied to 03 when going from type to code.
    return {.linhas = {
                {2, toRetornoRegistroConfirmado, QStringLiteral("02-Entrada Confirmada")},
                {3, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")},
                {6, toRetornoLiquidado, QStringLiteral("06-Liquidação normal")},
                {9, toRetornoBaixadoViaArquivo, QStringLiteral("09-Baixado Automaticamente via Arquivo")},
                {10, toRetornoBaixadoInstAgencia, QStringLiteral("10-Baixado conforme instruções da Agência")},
                {11, toRetornoTituloEmSer, QStringLiteral("11-Em Ser - Arquivo de Títulos pendentes")},
                {12, toRetornoAbatimentoConcedido, QStringLiteral("12-Abatimento Concedido")},
                {13, toRetornoAbatimentoCancelado, QStringLiteral("13-Abatimento Cancelado")},
                {14, toRetornoVencimentoAlterado, QStringLiteral("14-Vencimento Alterado")},
                {15, toRetornoLiquidadoEmCartorio, QStringLiteral("15-Liquidação em Cartório")},
                {16, toRetornoTituloPagoEmCheque, QStringLiteral("16-Titulo Pago em Cheque - Vinculado")},
                {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, QStringLiteral("17-Liquidação após baixa ou Título não registrado")},
                {18, toRetornoAcertoDepositaria, QStringLiteral("18-Acerto de Depositária")},
                {19, toRetornoRecebimentoInstrucaoProtestar, QStringLiteral("19-Confirmação Recebimento Instrução de Protesto")},
                {20, toRetornoRecebimentoInstrucaoSustarProtesto, QStringLiteral("20-Confirmação Recebimento Instrução Sustação de Protesto")},
                {21, toRetornoAcertoControleParticipante, QStringLiteral("21-Acerto do Controle do Participante")},
                {22, toRetornoTituloPagamentoCancelado, QStringLiteral("22-Titulo com Pagamento Cancelado")},
                {23, toRetornoEncaminhadoACartorio, QStringLiteral("23-Entrada do Título em Cartório")},
                {24, toRetornoEntradaRejeitaCEPIrregular, QStringLiteral("24-Entrada rejeitada por CEP Irregular")},
                {27, toRetornoBaixaRejeitada, QStringLiteral("27-Baixa Rejeitada")},
                {28, toRetornoDebitoTarifas, QStringLiteral("28-Débito de tarifas/custas")},
                {30, toRetornoAlteracaoOutrosDadosRejeitada, QStringLiteral("30-Alteração de Outros Dados Rejeitados")},
                {32, toRetornoComandoRecusado, QStringLiteral("32-Instrução Rejeitada")},
                {33, toRetornoRecebimentoInstrucaoAlterarDados, QStringLiteral("33-Confirmação Pedido Alteração Outros Dados")},
                {34, toRetornoRetiradoDeCartorio, QStringLiteral("34-Retirado de Cartório e Manutenção Carteira")},
                {35, toRetornoDesagendamentoDebitoAutomatico, QStringLiteral("35-Desagendamento do débito automático")},
                // 99 is a refused entry too; its type answers with 03.
                {99, toRetornoRegistroRecusado, QString(), true}},
            .tipoPadrao = toRetornoOutrasOcorrencias,
            .codigoPadrao = QStringLiteral("02")};
}

// Codes 18 and 19 end a protest and write the title off or keep it: the types bank 237 gives them
// read them back, and the engine's other pair for the same orders writes them too.
TabelaComandos ComandosCorrespondente()
{
    // Code 31 has a second use: InstrucoesOuProtesto and its in-place twin look for it to write
    // "9999".
    return {.linhas = {{2, toRemessaBaixar}, {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
                       {6, toRemessaAlterarVencimento}, {8, toRemessaAlterarSeuNumero}, {9, toRemessaProtestar},
                       {18, toRemessaCancelarInstrucaoProtestoBaixa}, {19, toRemessaCancelarInstrucaoProtesto},
                       {31, toRemessaAlterarOutrosDados}},
            .soEscrita = {{toRemessaSustarProtestoEBaixar, 18}, {toRemessaSustarProtestoEManterEmCarteira, 19}}};
}

// clang-format on

} // namespace boleto::bradesco

namespace {

using namespace boleto;
using namespace boleto::bradesco;
using enum TipoCampo;

// Issue year, agreement (three positions) and the six digits, handed part by part to acrescentar
// (a QStringView each): the year's two digits (zeros with no issue date), the agreement filled on
// the left with zeros to three or cut to its first three, and the number as it is.
template <typename Acrescentar>
void partesNumeroCompostoBradescoSicoob(const TZEDiBancoClass& b, const TZEDiTitulo& t,
                                        Acrescentar&& acrescentar)
{
    // Left at zero when the title has no issue date, which the arithmetic below turns into "00".
    int ano = 0, mes = 0, dia = 0;
    if (t.DataDocumento.isValid())
        t.DataDocumento.getDate(&ano, &mes, &dia);
    // The digit arithmetic holds for years 1 to 9999; a negative year would give characters below
    // "0", so years outside that range are formatted by DataTexto.
    if (t.DataDocumento.isValid() && (ano < 1 || ano > 9999)) {
        acrescentar(QStringView(DataTexto(t.DataDocumento, QStringLiteral("yy"))));
    } else {
        // For 2024, 2024 % 100 / 10 is 2 and 2024 % 10 is 4, hence "24".
        const char16_t yy[2] = {char16_t(u'0' + ano % 100 / 10), char16_t(u'0' + ano % 10)};
        acrescentar(QStringView(yy, 2));
    }
    const QString& convenio = b.Cedente().Convenio;
    // Agreement "12" gets one zero here and becomes "012"; "12345" gets none and is cut to "123"
    // below. An empty one becomes "000".
    if (convenio.size() < 3)
        acrescentar(QStringView(u"000").first(3 - convenio.size()));
    acrescentar(QStringView(convenio).left(3));
    // Held in a local so that the view passed on has a live text behind it. The views handed to
    // acrescentar are good only during the call: it must copy the characters, not keep the view.
    const QString nosso = t.NossoNumero();
    acrescentar(QStringView(nosso));
}

// An issue date in 2024, agreement "12" and number "000123" give "24012000123": 2 + 3 + 6 = 11
// characters, the width of the fields that receive it. A number shorter than six isn't filled
// here.
QString numeroComposto(const TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    QString r;
    r.reserve(16);
    partesNumeroCompostoBradescoSicoob(b, t, [&r](QStringView parte) { r += parte; });
    return r;
}

// Bank 237's rule over "9" and the composed number, written into a buffer of the stack.
QString digitoSicoob(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // The usual text is 12 characters, "9" and the eleven of the composed number; a longer one
    // than 48 still works, moving to the heap.
    QVarLengthArray<QChar, 48> texto;
    texto.append(QLatin1Char('9'));
    partesNumeroCompostoBradescoSicoob(
        b, t, [&texto](QStringView parte) { texto.append(parte.data(), parte.size()); });
    // The rule comes from the bank's description at the time of the call. The digit covers year
    // and agreement too, so changing the issue date of a title changes its digit even when its
    // number stays the same.
    return CalcularDigito(b.Descricao().digitoNossoNumero, QStringView(texto.data(), texto.size())).texto;
}

// Branch "1234" with digit "5" in 13 positions gives "0000000012345". The digit is joined before
// filling, so the zeros go in front of both.
QString agenciaComDigito(const Contexto& c, int largura)
{
    return PadEsquerda(c.cedente.Agencia() + c.cedente.AgenciaDigito, largura);
}

// The same as agenciaComDigito added in place for a numeric field of that width: the field fills
// the zeros on the left; a longer text keeps its first characters.
void acrescentarAgenciaComDigitoBradescoSicoob(const Contexto& c, QString& saida, int largura)
{
    // The output may already hold earlier fields, so the width is measured from this point and the
    // cut removes nothing written before it.
    const qsizetype inicio = saida.size();
    saida += c.cedente.Agencia();
    saida += c.cedente.AgenciaDigito;
    if (saida.size() - inicio > largura)
        saida.truncate(inicio + largura);
}

// A text filled on the left with zeros to two or cut to its first two (PadEsquerda's), added.
void acrescentarDoisBradescoSicoob(QString& saida, QStringView texto)
{
    // "6" becomes "06", an empty text "00" and "123" is cut to "12". Blanks count as characters
    // here, so the caller trims first.
    if (texto.size() < 2)
        saida += QStringView(u"00").first(2 - texto.size());
    saida += texto.left(2);
}

// InstrucoesOuProtesto(c, "06") added in place: the protest's days after "06", "9999" for the
// other-data command, else the two instructions in two positions each.
void acrescentarInstrucoesBradescoSicoob(const Contexto& c, QString& saida)
{
    // A second writing of InstrucoesOuProtesto with the code fixed at "06": the order of the cases
    // and their texts must be changed in both together, or banks that use the other would differ
    // from this one.
    const TZEDiTitulo& t = c.t();
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        saida += QLatin1String("06");
        AcrescentarZerosEsquerda(saida, DiasEntre(t.Vencimento(), t.DataProtesto()), 2);
        return;
    }
    if (c.banco.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) == QLatin1String("31")) {
        saida += QLatin1String("9999");
        return;
    }
    // The trimmed views point into the title's own texts, so no copies are made; each is copied
    // into the output before the next is taken.
    acrescentarDoisBradescoSicoob(saida, QStringView(t.Instrucao1).trimmed());
    acrescentarDoisBradescoSicoob(saida, QStringView(t.Instrucao2).trimmed());
}

// The bank's number is the correspondent's, 756, while its name is a literal, since the
// description's own name is "Bradesco" and would put that in the file. Branch with digit fills 13
// positions and the beneficiary's code the next seven.
constexpr LinhaLayout kRemessaSicoobCabecalho[] = {
    {27, 39, N, "Agência", [](const Contexto& c) { return agenciaComDigito(c, 13); }},
    {40, 46, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {77, 79, N, "Número do banco",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.NumeroCorrespondente); }},
    {80, 94, A, "Nome do banco", "BANCOOB"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 108),
    {109, 110, A, "Identificação do sistema", "SX"}};

// The title's two references stand in for each other: 38-62 prefers SeuNumero and 111-120 prefers
// NumeroDocumento, so a title with just one of them carries it in both places. The fields not
// listed stay as Bradesco writes them.
constexpr LinhaLayout kRemessaSicoobDetalhe[] = {
    {21, 30, N, "Agência",
     [](const Contexto& c, QString& saida) { acrescentarAgenciaComDigitoBradescoSicoob(c, saida, 10); }},
    {31, 37, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {38, 62, A, "Uso da empresa",
     [](const Contexto& c) { return c.t().SeuNumero.isEmpty() ? c.t().NumeroDocumento : c.t().SeuNumero; }},
    LinhaLayout::Zeros(63, 70),
    {71, 81, N, "Nosso número",
     [](const Contexto& c, QString& saida) {
         // The eleven characters fill 71-81 exactly: year at 71-72, agreement at 73-75, number at
         // 76-81. The return reads 76-81, so a change in the width of a part has to reach both
         // layouts.
         partesNumeroCompostoBradescoSicoob(c.banco, c.t(), [&saida](QStringView parte) { saida += parte; });
     }},
    {82, 82, A, "Dígito do nosso número",
     [](const Contexto& c) { return c.banco.CalcularDigitoVerificador(c.t()); }},
    {83, 92, N, "Valor complementar",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorComplementar); }},
    {93, 93, N, "Emissão do boleto",
     [](const Contexto& c) {
         // "2" when the client issues the slip; any other setting gives "1".
         return c.cedente.ResponEmissao != tbCliEmite ? QStringLiteral("1") : QStringLiteral("2");
     }},
    {94, 94, A, "Aviso de débito", "N"},
    LinhaLayout::Brancos(95, 108),
    {111, 120, A, "Número do documento",
     [](const Contexto& c) {
         return c.t().NumeroDocumento.isEmpty() ? c.t().SeuNumero : c.t().NumeroDocumento;
     }},
    {157, 160, N, "Instruções", acrescentarInstrucoesBradescoSicoob},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    LinhaLayout::Zeros(193, 205, "Valor do IOF"),
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return CodigoInscricao(c.t().Sacado.Pessoa); }},
    {275, 314, A, "Endereço do sacado",
     [](const Contexto& c, QString& saida) {
         // Street, number, district, city and state joined by blanks, added in place.
         const TZEDiSacado& s = c.t().Sacado;
         saida += s.Logradouro;
         // The loop goes over pointers to the payer's texts, which live in the title. An empty
         // part still gets its blank: "Rua A" without a number, in "Centro", starts "Rua A
         // Centro", with two blanks.
         for (const QString* parte : {&s.Numero, &s.Bairro, &s.Cidade, &s.UF}) {
             saida += QLatin1Char(' ');
             saida += *parte;
         }
     }},
    {315, 326, A, "Primeira mensagem", [](const Contexto& c) { return c.t().Mensagem.value(0); }},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    LinhaLayout::Brancos(335, 335),
    {336, 349, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {350, 351, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) { return CodigoInscricao(c.t().Sacado.SacadoAvalista.Pessoa); }},
    {352, 394, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }}};

// Of the block at 322-394 this record fills in just the wallet; the rest is blanks and zeros, so
// the message record doesn't identify the title by its number.
constexpr LinhaLayout kRemessaSicoobMensagem[] = {
    LinhaLayout::Brancos(322, 366), {367, 369, N, "Carteira", CarteiraNumero}, LinhaLayout::Zeros(370, 394)};

// Header and detail are adapted from Bradesco's, while the message record starts from the standard
// one. What isn't reassigned here is inherited from Bradesco.
Remessa400 remessaSicoob(const Remessa400& bradesco)
{
    Remessa400 r = bradesco;
    r.cabecalho = r.cabecalho.com(Campos(kRemessaSicoobCabecalho));
    LayoutRegistro detalhe = r.detalhe.at(0).com(Campos(kRemessaSicoobDetalhe));
    // The extension belongs to Bradesco's detail and would come along with the copy; both the
    // fields and what governs them are emptied.
    detalhe.extensao.clear();
    detalhe.comExtensao = {};
    LayoutRegistro mensagem = padrao::RegistroMensagem400().com(Campos(kRemessaSicoobMensagem));
    mensagem.maiusculas = true;
    // Replaces the whole list, so any further records Bradesco has for a title aren't written: a
    // title takes at most these two.
    r.detalhe = {detalhe, mensagem};
    return r;
}

void cabecalhoRetornoSicoob(Contexto& ctx, const QStringList& linhas)
{
    TZEDiBoleto& b = ctx.boleto;
    TZEDiCedente& ced = ctx.cedente;
    const QString& h = linhas.at(0);
    // value gives an empty text when the file has no second line, so a return with a header alone
    // gets as far as the check; the header itself is read with at and must exist.
    const QString linha2 = linhas.value(1);
    const QString agencia = Trecho(h, 101, 100 + ctx.banco.TamanhoAgencia).trimmed();
    const QString conta = Trecho(h, 106, 105 + ctx.banco.TamanhoConta).trimmed();
    const QString documento = Trecho(linha2, 4, 17);
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ctx.agora.date().year());
    // Runs whether or not the beneficiary is to be read, and before the beneficiary is touched.
    // The file's number and date are already set on the slip by then. The document is compared by
    // its digits.
    ctx.banco.ValidarDadosRetorno(agencia, conta, false, SomenteDigitos(documento));
    // The beneficiary is taken from the file only when asked to: the one set up stays as it is.
    if (!b.LeCedenteRetorno)
        return;
    ced.Nome = Trecho(h, 47, 76).trimmed();
    // Type 1 is an individual; every other value, including one that can't be read, counts as a
    // company.
    ced.SetTipoInscricao(LerInteiro(Trecho(linha2, 2, 3)).value_or(0) == 1 ? pFisica : pJuridica);
    ced.SetCNPJCPFDoRetorno(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = Trecho(h, 105, 105);
    ced.SetConta(conta);
    ced.ContaDigito = Trecho(h, 113, 113);
}

// Positions 76-81 bring back the title's six digits without year and agreement, matching the tail
// of the composed number at 71-81 in the remittance. The motives are read after the fields, in the
// mode where one that isn't a number refuses the line.
Retorno400 retornoSicoob()
{
    return Retorno400{
        .lerCabecalho = cabecalhoRetornoSicoob,
        .detalhe =
            {{38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
             {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
             {111, 116, QStringLiteral("Data da ocorrência"),
              ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
             {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
             {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"), true)},
             {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
             {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
             {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {108, 108, QStringLiteral("Carteira"), ler::Carteira()},
             {76, 81, QStringLiteral("Nosso número"), ler::NossoNumero()},
             {176, 188, QStringLiteral("Despesa de cobrança"),
              ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
             {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {296, 301, QStringLiteral("Data do crédito"),
              ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}},
        .aposDetalhe = MotivosRetorno400(true)};
}

} // namespace

// Defined outside this file's anonymous namespace; declared here because the shared header doesn't
// list it.
boleto::TabelaMotivos MotivosBradescoSICOOB();

const boleto::DescricaoBanco& TZEDiBancoBradescoSICOOB()
{
    static const DescricaoBanco d = [] {
        // A copy, so what is changed below stays out of Bradesco's own description. It happens on
        // the first call; later calls return the same object, which callers must treat as
        // constant.
        DescricaoBanco s = TZEDiBancoBradesco();
        s.nomeClasse = QStringLiteral("TZEDiBancoBradescoSICOOB");
        s.nome = QStringLiteral("Bradesco");
        s.numeroCorrespondente = 756;
        // Six digits are what makes the composed number 11 long; a higher limit would overflow
        // 71-81 of the detail and 7-17 of the free field.
        s.tamanhoMaximoNossoNum = 6;
        s.codigosMoraAceitos = QStringLiteral("12");
        s.layoutVersaoArquivo = 0;
        s.layoutVersaoLote = 0;
        s.multiplicadorFinalDV = 0;
        s.identificacaoSistema.clear();
        s.densidadeGravacao.clear();
        // The composed number goes in without its check digit: 7-17 holds eleven digits.
        // Everything else in the free field stays Bradesco's, whose description must therefore
        // have one, as it is dereferenced unchecked.
        s.campoLivre = s.campoLivre->com(
            {{5, 6, N, "Carteira",
              [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.t().Carteira()); }},
             {7, 17, N, "Número composto",
              [](const Contexto& c) { return numeroComposto(c.banco, c.t()); }}});
        s.especies400 = TabelaCodigos{.linhas = {{"DM", "01"},
                                                 {"NP", "02"},
                                                 {"NS", "03"},
                                                 {"CS", "04"},
                                                 {"ND", "11"},
                                                 {"DS", "12"},
                                                 {"OU", "99"}},
                                      .aparar = true,
                                      .manterValor = true};
        s.ocorrencias = OcorrenciasCorrespondente();
        // The tables and the remittance of CNAB 240 came with the copy; they are removed here and
        // below so that Bradesco's can't be used under this bank.
        s.ocorrencias240.reset();
        s.comandos = ComandosCorrespondente();
        s.comandos240.reset();
        s.motivos = MotivosBradescoSICOOB();
        // Set after the table is assigned, since the assignment would overwrite it.
        s.motivos.padrao = TabelaMotivos::OutrosMotivos;
        s.motivosTexto = {};
        s.recusa240 = QStringLiteral("CNAB 240 não permitido para o layout deste banco.");
        // Bradesco's remittance is read from the copy and then replaced by the one built from it;
        // the source must still be set at this point.
        s.remessa400 = remessaSicoob(*s.remessa400);
        s.remessa240.reset();
        s.retorno400 = retornoSicoob();
        s.regras.CalcularDigitoVerificador = digitoSicoob;
        // Removes the rule inherited from Bradesco, which was written for its own number and not
        // for the composed one.
        s.regras.DefineNossoNumeroEDigito = {};
        s.regras.MontarCampoNossoNumero = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            // Number and digit are joined without a separator: "24012000123" with the digit "P"
            // shows as "24012000123P". It is the same digit the rule above gives.
            return numeroComposto(b, t) + digitoSicoob(b, t);
        };
        s.regras.CodMotivoRejeicaoToDescricaoTexto = [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo,
                                                        const QString& motivo) {
            // The motive arrives as text and the table is asked by number: "08" is looked up as 8,
            // and a text that isn't a number as 0.
            return b.CodMotivoRejeicaoToDescricao(tipo, int(LerInteiro(motivo).value_or(0)));
        };
        s.regras.LerRetorno400 = [](TZEDiBancoClass& b, const QStringList& linhas) {
            // The file comes under 756 while the class keeps Bradesco's number, so the number is
            // swapped for the length of the reading; the name passed is the bank's own and doesn't
            // change.
            LerRetorno400Como(b, linhas, 756, b.Nome);
        };
        return s;
    }();
    return d;
}
