/*
 * Exercises the bank class of a boleto component from three sides: lookups of codes and texts,
 * remittance records being written, and return records being read. Each test obtains its component
 * from NovoBoleto and reaches the bank through Banco.BancoClass(). Written records are compared by
 * column range with literals padded by brancosRendimento. For reading, retornoRendimento builds a
 * three-line return, and the test then inspects the title that the reading placed in
 * ListadeBoletos. The lookup tests loop over tables, so another code or motive needs a new row
 * rather than new assertions.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

// Bank 633 (Rendimento): the CNAB 400 records position by position, the return as the bank writes
// it, and every occurrence and motive text. A rejected write-off (15) and a rejected instruction
// (16) are read as such, not as settlements, so their motives hang on those types.
namespace {

using namespace boleto;

// Expected slices are literal text plus filler, so the widths must add up to the column range.
// Columns 47 to 100 of the header are 54 characters: a 14-letter name, 16 blanks from here, then
// 24 characters of bank and date.
QString brancosRendimento(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The key is the pair of type and motive, never the motive alone: 5 is an invalid due date on a
// refused entry, but a title already written off or settled on a rejected write-off.
struct CasoMotivoRendimento
{
    TZEDiTipoOcorrencia tipo;
    int motivo;
    const char* texto;
};

// The comparison is exact, so irregularities in the texts count. A few end in a blank (10 on a
// refused entry, 26 and 44 on a rejected instruction), and 38 on a rejected instruction has no
// number in front. Tidying a row here makes the test fail unless the bank class changes with it.
const CasoMotivoRendimento motivosRendimento[] = {
    {toRetornoRegistroRecusado, 3, "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {toRetornoRegistroRecusado, 4, "04-Sigla do Estado inválida"},
    {toRetornoRegistroRecusado, 5, "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {toRetornoRegistroRecusado, 6, "06-Código do Banco inválido"},
    {toRetornoRegistroRecusado, 8, "08-Nome do sacado não informado"},
    {toRetornoRegistroRecusado, 10, "10-Logradouro não informado "},
    {toRetornoRegistroRecusado, 14, "14-Registro em duplicidade"},
    {toRetornoRegistroRecusado, 19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {toRetornoRegistroRecusado, 20, "20-Valor de IOF não numérico"},
    {toRetornoRegistroRecusado, 21, "21-Movimento para título não cadastrado no sistema"},
    {toRetornoRegistroRecusado, 22, "22-Valor de desconto + abatimento maior que o valor do título"},
    {toRetornoRegistroRecusado, 25, "25-CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {toRetornoRegistroRecusado, 26, "26-Espécie de documento inválida"},
    {toRetornoRegistroRecusado, 27, "27-Data de emissão do título inválida"},
    {toRetornoRegistroRecusado, 28, "28-Seu número não informado"},
    {toRetornoRegistroRecusado, 29, "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {toRetornoRegistroRecusado, 30, "30-Valor do título não numérico ou inválido"},
    {toRetornoRegistroRecusado, 36, "36-Valor de permanência (mora) não numérico"},
    {toRetornoRegistroRecusado, 37,
     "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {toRetornoRegistroRecusado, 38, "38-Valor de desconto/abatimento não numérico ou inválido"},
    {toRetornoRegistroRecusado, 39, "39-Valor de abatimento não numérico"},
    {toRetornoRegistroRecusado, 42, "42-Título já existente em nossos registros. Nosso número não aceito"},
    {toRetornoRegistroRecusado, 43, "43-Título enviado em duplicidade nesse movimento"},
    {toRetornoRegistroRecusado, 44, "44-Título zerado ou em branco; ou não numérico na remessa"},
    {toRetornoRegistroRecusado, 46,
     "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {toRetornoRegistroRecusado, 51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {toRetornoRegistroRecusado, 52, "52-Sacador/Avalista não informado"},
    {toRetornoRegistroRecusado, 53, "53-Prazo de vencimento do título excede ao da contratação"},
    {toRetornoRegistroRecusado, 54, "54-Banco informado não é nosso correspondente 140-142"},
    {toRetornoRegistroRecusado, 55,
     "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {toRetornoRegistroRecusado, 56, "56-Nosso número no correspondente não foi informado"},
    {toRetornoRegistroRecusado, 57,
     "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
     "protesto inválido"},
    {toRetornoRegistroRecusado, 58, "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {toRetornoRegistroRecusado, 60, "60-CNPJ/CPF do sacado inválido – título recusado"},
    {toRetornoRegistroRecusado, 87, "87-Excede Prazo máximo entre emissão e vencimento"},
    {toRetornoBaixaRejeitada, 5, "05-Solicitação de baixa para título já baixado ou liquidado"},
    {toRetornoBaixaRejeitada, 6, "06-Solicitação de baixa para título não registrado no sistema"},
    {toRetornoBaixaRejeitada, 8, "08-Solicitação de baixa para título em float"},
    {toRetornoInstrucaoRejeitada, 4, "04-Data de vencimento não numérica ou inválida"},
    {toRetornoInstrucaoRejeitada, 5, "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {toRetornoInstrucaoRejeitada, 14, "14-Registro em duplicidade"},
    {toRetornoInstrucaoRejeitada, 19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {toRetornoInstrucaoRejeitada, 20, "20-Campo livre não informado"},
    {toRetornoInstrucaoRejeitada, 21, "21-Título não registrado no sistema"},
    {toRetornoInstrucaoRejeitada, 22, "22-Título baixado ou liquidado"},
    {toRetornoInstrucaoRejeitada, 26, "26-Espécie de documento inválida "},
    {toRetornoInstrucaoRejeitada, 27,
     "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {toRetornoInstrucaoRejeitada, 28, "28-Título tem instrução de cartório ativa"},
    {toRetornoInstrucaoRejeitada, 29, "29-Título não tem instrução de carteira ativa"},
    {toRetornoInstrucaoRejeitada, 30, "30-Existe instrução de não protestar, ativa para o título"},
    {toRetornoInstrucaoRejeitada, 36, "36-Valor de permanência (mora) não numérico"},
    {toRetornoInstrucaoRejeitada, 37, "37-Título Descontado – Instrução não permitida para a carteira"},
    {toRetornoInstrucaoRejeitada, 38,
     "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {toRetornoInstrucaoRejeitada, 39, "39-Título em cartório"},
    {toRetornoInstrucaoRejeitada, 40, "40-Instrução recusada – Reprovado no Represamento para Análise"},
    {toRetornoInstrucaoRejeitada, 44, "44-Título zerado ou em branco; ou não numérico na remessa "},
    {toRetornoInstrucaoRejeitada, 51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {toRetornoInstrucaoRejeitada, 53, "53-Prazo de vencimento do título excede ao da contratação"},
    {toRetornoInstrucaoRejeitada, 57,
     "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
     "protesto inválido"},
    {toRetornoInstrucaoRejeitada, 99, "99-Ocorrência desconhecida na remessa"},
};

TEST(Rendimento, MotivosComoOBancoEscreve)
{
    auto b = NovoBoleto(cobBancoRendimento);
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    // All rows share one assertion, so the type and motive streamed after it are what identify the
    // row that failed.
    for (const CasoMotivoRendimento& c : motivosRendimento)
        EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), QString::fromUtf8(c.texto))
            << c.tipo << " " << c.motivo;
    // A motive without a text falls back to a generic one, with the number in three digits and
    // spaced differently from the table's entries. 99 has its own text on a rejected instruction
    // but not on a refused entry, so the fallback is decided per type.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 99),
              QStringLiteral("099 - Outros Motivos"));
    // 7 lies between the listed write-off motives 6 and 8, so a gap inside the range takes the
    // fallback too, not only numbers beyond the end.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 7),
              QStringLiteral("007 - Outros Motivos"));
    // A settlement carries no rejection motives: 3 gives an empty string here, not the fallback,
    // although 3 has a text on a refused entry. Qt treats null and empty strings as equal, so this
    // doesn't tell the two apart.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 3), QString());
}

TEST(Rendimento, OcorrenciasETextos)
{
    struct Caso
    {
        int codigo;
        TZEDiTipoOcorrencia tipo;
        const char* texto;
    };
    // Codes 7, 11, 41 and 42 are recognised and convert both ways, yet their text is empty. An
    // empty description therefore doesn't mean an unknown code.
    const Caso casos[] = {
        {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, toRetornoLiquidado, "06-Liquidacao Normal"},
        {7, toRetornoLiquidadoParcialmente, ""},
        {9, toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
        {11, toRetornoTituloEmSer, ""},
        {12, toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
        {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, toRetornoInstrucaoRejeitada, "16-Instrução Rejeitada"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
        {23, toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
        {40, toRetornoDebitoTarifas, "40-Tarifa de Entrada (debitada na Liquidação) "},
        {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
        {42, toRetornoRetiradoDeCartorio, ""},
        {43, toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
    };
    auto b = NovoBoleto(cobBancoRendimento);
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    for (const Caso& c : casos) {
        // Every row is checked in both directions, so within this table code and type must stay
        // one to one. Mapping two of these codes to the same type would break the way back for one
        // of them.
        EXPECT_EQ(banco.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        // Codes go in as integers but come back as two-character strings padded with zero: 6 must
        // return as "06".
        EXPECT_EQ(banco.TipoOcorrenciaToCod(c.tipo),
                  QStringLiteral("%1").arg(c.codigo, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.texto)) << c.codigo;
    }
    // An unlisted code doesn't fail; it becomes the catch-all type.
    EXPECT_EQ(banco.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    // This type is absent from the table above, and its description is the text of code 02 rather
    // than an empty string.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoChequeDevolvido),
              QStringLiteral("02-Entrada Confirmada"));
}

TEST(Rendimento, Remessa400PosicaoAPosicao)
{
    auto b = NovoBoleto(cobBancoRendimento);
    b->Cedente.Nome = QStringLiteral("Farmacia Zefra");
    // The amount is in cents: 15000 is 150,00 and appears in columns 127 to 139 as 0000000015000.
    // The reference stays in use after the second title is added, which relies on the list holding
    // pointers to titles, so that growing it doesn't move them.
    TZEDiTitulo& t1 =
        NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("128"), QStringLiteral("DOC1"));
    t1.SetCarteira(QStringLiteral("09"));
    t1.Sacado.NomeSacado = QStringLiteral("Jose da Silva");
    t1.EspecieDoc = QStringLiteral("DS");
    t1.PercentualMulta = Decimal(3);
    // With this flag the 3 in PercentualMulta is an amount in reais, not a percentage. The record
    // still carries a percentage, so the writer has to divide by the title's value.
    t1.MultaValorFixo = true;
    t1.ValorMoraJuros = Decimal::deCentavos(150);
    t1.SetDataProtesto(QDate(2025, 4, 10));
    t1.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista");
    // The message record has three slots of 80 columns starting at column 3. They are filled from
    // the second message on: "segunda" at 3, "terceira" at 83, and the slot at 163 stays blank.
    // The first message isn't in that record.
    t1.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda"), QStringLiteral("terceira")};
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("123"), QStringLiteral("DOC2"));
    t2.SetCarteira(QStringLiteral("09"));
    t2.Mensagem = {QStringLiteral("uma")};
    const QStringList l = LinhasCrLf(Remessa(*b));
    // Header, first detail, its message record, second detail and trailer make five. The check is
    // fatal because the comparisons below index lines up to 4.
    ASSERT_EQ(l.size(), 5);
    // The check character can be a letter, as it is for 128 in carteira 09, so this value has to
    // be handled as text.
    EXPECT_EQ(b->Banco.BancoClass().MontarCampoNossoNumero(t1), QStringLiteral("09/00000000128-P"));
    // Each entry gives a record index counted from 0, then the first and last column counted from
    // 1, both included. Names and messages are expected in capitals although they were set in
    // mixed case. The fine's percentage sits in columns 91 to 103 as 0000000020000, which is
    // 2,0000. Message records take a sequence number of their own, so the second title's detail is
    // number 4, not 3.
    ConferirCampos(
        l, {{0, 1, 46, QStringLiteral("01REMESSA01COBRANCA       00000000000123") + brancosRendimento(6)},
            {0, 47, 100,
             QStringLiteral("FARMACIA ZEFRA") + brancosRendimento(16) +
                 QStringLiteral("633RENDIMENTO     070325")},
            {0, 101, 400, brancosRendimento(294) + QStringLiteral("000001")},
            {1, 1, 31, QStringLiteral("10111222333000181") + QStringLiteral("00000000000123")},
            {1, 32, 89, brancosRendimento(31) + QString(11, QLatin1Char('0')) + brancosRendimento(16)},
            // A fixed fine of 3,00 on 150,00 is 2 %, written with four places.
            {1, 90, 120,
             QStringLiteral("2000000002000001") + brancosRendimento(2) + QStringLiteral("101DOC1") +
                 brancosRendimento(6)},
            {1, 121, 173,
             QStringLiteral("3103250000000015000633000001") + QStringLiteral("2N0103250000") +
                 QStringLiteral("0000000000150")},
            {1, 174, 218, QString(45, QLatin1Char('0'))},
            {1, 219, 274, QStringLiteral("0100012345678909JOSE DA SILVA") + brancosRendimento(27)},
            {1, 352, 400,
             QStringLiteral("AVALISTA") + brancosRendimento(22) + brancosRendimento(10) +
                 QStringLiteral("100000002")},
            {2, 1, 2, QStringLiteral("20")},
            {2, 3, 242,
             QStringLiteral("SEGUNDA") + brancosRendimento(73) + QStringLiteral("TERCEIRA") +
                 brancosRendimento(72) + brancosRendimento(80)},
            {2, 243, 400, brancosRendimento(152) + QStringLiteral("000003")},
            // One message line gives no message record.
            {3, 394, 400, QStringLiteral("0000004")},
            {4, 1, 1, QStringLiteral("9")},
            {4, 395, 400, QStringLiteral("000005")}});
}

// A file written call by call: the first title with a message record, the third (with messages
// too) refused at its detail (a pledged title has no code here) and the second. Nothing of the
// refused title is left in the list: the records are numbered 2, 3 and 4 and the trailer 000005, as
// the whole list through the component writes them, and a refused title never leaves its message
// record behind.
TEST(Rendimento, Remessa400ChamadaAChamadaComTituloRecusado)
{
    auto b = NovoBoleto(cobBancoRendimento);
    for (int i = 0; i < 3; ++i) {
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000 + i, QString::number(i + 1),
                                    QStringLiteral("DOC%1").arg(i + 1));
        t.SetCarteira(QStringLiteral("09"));
        // The first and third titles get two messages, enough for a message record; the second
        // gets none. The title refused later is thus one that would have written two lines.
        if (i != 1)
            t.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda")};
    }
    // The complete file is generated before any title is altered, as the reference: header, two
    // lines for DOC1, one for DOC2, two for DOC3 and the trailer, seven in all.
    const QStringList inteira = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(inteira.size(), 7);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    TZEDiTitulo& terceiro = *b->ListadeBoletos[2];
    QStringList linhas;
    // Numbering starts afresh with the new list: DOC1 is record 2 again, even though a complete
    // file was just produced from the same component.
    k.GerarRegistroHeader400(1, linhas);
    k.GerarRegistroTransacao400(*b->ListadeBoletos[0], linhas);
    terceiro.CaracTitulo = tcCaucionada;
    // The list is passed by reference and used again after the exception, so the refusal must
    // leave it as it was. A leftover detail or message record would shift DOC2 away from number 4
    // and make the list longer than five.
    EXPECT_THROW(k.GerarRegistroTransacao400(terceiro, linhas), BoletoError);
    // Only the kind of title was changed to force the refusal, and it is put back before the
    // remaining calls.
    terceiro.CaracTitulo = tcSimples;
    k.GerarRegistroTransacao400(*b->ListadeBoletos[1], linhas);
    k.GerarRegistroTrailler400(linhas);
    ASSERT_EQ(linhas.size(), 5);
    ConferirCampos(linhas, {{1, 111, 114, QStringLiteral("DOC1")},
                            {1, 394, 400, QStringLiteral("0000002")},
                            {2, 1, 2, QStringLiteral("20")},
                            {2, 395, 400, QStringLiteral("000003")},
                            {3, 111, 114, QStringLiteral("DOC2")},
                            {3, 394, 400, QStringLiteral("0000004")},
                            {4, 1, 1, QStringLiteral("9")},
                            {4, 2, 394, brancosRendimento(393)},
                            {4, 395, 400, QStringLiteral("000005")}});
    // The whole list: every title with its records, the trailer counting them all.
    ConferirCampos(inteira, {{3, 111, 114, QStringLiteral("DOC2")},
                             {4, 111, 114, QStringLiteral("DOC3")},
                             {5, 1, 2, QStringLiteral("20")},
                             {5, 395, 400, QStringLiteral("000006")},
                             {6, 395, 400, QStringLiteral("000007")}});
}

// Bank and company code are parameters because the reader checks both against the component;
// varying one at a time shows which of them caused a refusal.
QStringList retornoRendimento(const QString& banco, const QString& codigo)
{
    // Each pair is a starting column counted from 1 and the text placed there. Some texts span
    // neighbouring fields: 903080325 at column 108 is carteira 9, occurrence 03 and the date
    // 08/03/25, and the text at 147 joins the due date to the amount. The amounts all differ, so
    // reading one from another's columns shows up in the assertions.
    return {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                        {27, codigo},
                        {47, QStringLiteral("FARMACIA DO ARQUIVO")},
                        {77, banco},
                        {95, QStringLiteral("070325")},
                        {109, QStringLiteral("00042")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {38, QStringLiteral("SEU1")},
                        {63, QStringLiteral("000000128")},
                        {108, QStringLiteral("903080325")},
                        {117, QStringLiteral("  DOC1    ")},
                        {147, QStringLiteral("3103250000000015000")},
                        {176, QStringLiteral("0000000000250")},
                        {215, QStringLiteral("0000000000010")},
                        {228, QStringLiteral("0000000000020")},
                        {241, QStringLiteral("0000000000030")},
                        {254, QStringLiteral("0000000012300")},
                        {267, QStringLiteral("0000000000045")},
                        {280, QStringLiteral("0000000000006")},
                        {296, QStringLiteral("150624")},
                        {378, QStringLiteral("00000003")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
}

TEST(Rendimento, Retorno400ComoOBancoEscreve)
{
    auto b = NovoBoleto(cobBancoRendimento);
    LerRetornoDasLinhas(*b, retornoRendimento(QStringLiteral("633"), QStringLiteral("00000000000123")));
    // Only the detail line yields a title; header and trailer add none.
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(b->NumeroArquivo, 42);
    // This field keeps its full 25 columns, trailing blanks included, whereas NumeroDocumento
    // below loses the blanks on both sides. Code comparing SeuNumero with a short value has to
    // allow for that.
    EXPECT_EQ(t.SeuNumero, QStringLiteral("SEU1") + brancosRendimento(21));
    // The line holds nine digits, 000000128, and the title ends up with eleven, zero-filled on the
    // left. The carteira is widened likewise, from 9 to 09.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000128"));
    EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("DOC1"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 8));
    EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
    EXPECT_EQ(t.ValorDocumento(), Decimal::deCentavos(15000));
    EXPECT_EQ(t.ValorDespesaCobranca, Decimal::deCentavos(250));
    EXPECT_EQ(t.ValorIOF, Decimal::deCentavos(10));
    EXPECT_EQ(t.ValorAbatimento, Decimal::deCentavos(20));
    EXPECT_EQ(t.ValorDesconto, Decimal::deCentavos(30));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(12300));
    EXPECT_EQ(t.ValorMoraJuros, Decimal::deCentavos(45));
    EXPECT_EQ(t.ValorOutrosCreditos, Decimal::deCentavos(6));
    // The digits 150624 are read as day, month, year. Taken as year first they would give 2015.
    EXPECT_EQ(t.DataCredito, QDate(2024, 6, 15));
    // The motive is kept as the raw eight characters, while its description is looked up by the
    // number 3 together with the occurrence type, giving the same text as the first row of the
    // motive table.
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("00000003")});
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("03-CEP inválido – Não temos cobrador – Cobrador não Localizado")});
    // The company code is the accepted one here, so the bank number in the header is the only
    // difference from the file read above.
    EXPECT_THROW(
        LerRetornoDasLinhas(*b, retornoRendimento(QStringLiteral("237"), QStringLiteral("00000000000123"))),
        BoletoError);
    // The exception is caught by hand because its message matters: a wrong company code and a
    // wrong bank both raise BoletoError, and only the text tells them apart.
    try {
        LerRetornoDasLinhas(*b, retornoRendimento(QStringLiteral("633"), QStringLiteral("00000000000999")));
        // Reached only if the reading accepts the foreign company code; without it, a missing
        // exception would pass unnoticed.
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Código da Empresa do arquivo inválido.")))
            << qPrintable(e.Mensagem());
    }
}

} // namespace
