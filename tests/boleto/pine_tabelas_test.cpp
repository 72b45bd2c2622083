/*
 * Holds the code tables that cobBancoPine and cobBancoPineBradesco must share and checks both
 * products against the same rows, so a table changed for one of them alone fails here. Occurrences
 * and motives go through the shared helpers ConferirOcorrencias and ConferirMotivos, while
 * remittance commands are read back from positions 109 and 110 of a generated file. The last test
 * works on a bank class directly and shows that the check digit follows the weights currently set
 * on it. Tests that need a boleto build their own, so nothing carries over between them.
 */
#include "support/tabelas_do_banco.h"

#include "boleto/engine/banco_class.h"
#include "support/boleto_teste.h"

#include <gtest/gtest.h>

// Banco Pine and Pine through Bradesco share their codes: the command each remittance type is
// written with, and in the return every code with the code and text of the occurrence it reads
// as, and every motive text.
namespace {

// clang-format off
const LinhaOcorrencia kOcorrenciasPine[] = {
    {c400, 1, 2, "Entrada Confirmada"},
    {c400, 2, 2, "Entrada Confirmada"},
    {c400, 3, 3, "Entrada Rejeitada"},
    {c400, 6, 6, "Liquidação Normal"},
    {c400, 8, 8, "Liquidação em Cartório"},
    {c400, 9, 9, "Baixa Automática"},
    {c400, 10, 10, "Baixa por ter sido liquidado"},
    {c400, 12, 12, "Confirma Abatimento"},
    {c400, 13, 13, "Abatimento Cancelado"},
    {c400, 14, 14, "Vencimento Alterado"},
    {c400, 15, 15, "Baixa Rejeitada"},
    {c400, 16, 16, "Instrução Rejeitada"},
    {c400, 19, 19, "Confirma Recebimento de Ordem de Protesto"},
    {c400, 20, 20, "Confirma Recebimento de Ordem de Sustação"},
    {c400, 22, 22, "Seu número alterado"},
    {c400, 23, 23, "Título enviado para cartório"},
    {c400, 24, 24, "Confirma recebimento de ordem de não protestar"},
    {c400, 28, 28, "Débito de Tarifas/Custas – Correspondentes"},
    {c400, 40, 40, "Tarifa de Entrada (debitada na Liquidação)"},
    {c400, 43, 43, "Baixado por ter sido protestado"},
    {c400, 96, 96, "Tarifa Sobre Instruções – Mês anterior"},
    {c400, 97, 97, "Tarifa Sobre Baixas – Mês Anterior"},
};
// A row gives the layout, the occurrence code, the motive number and the text expected. The
// occurrence belongs to the key because one number can mean different things: 5 is a bad due date
// under 3 and 16 but a write-off of a title already settled under 15, and 20 is a missing free
// field under 16 but a non-numeric IOF under 3. Trailing blanks are part of some texts, as in
// motive 3 under occurrence 3, which the return test expects with its blank too, so they must not
// be tidied away.
const LinhaMotivo kMotivosPine[] = {
    {c400, 15, 5, "05-Solicitação de baixa para título já baixado ou liquidado"}, // toRetornoBaixaRejeitada
    {c400, 15, 6, "06-Solicitação de baixa para título não registrado no sistema"}, // toRetornoBaixaRejeitada
    {c400, 15, 8, "08-Solicitação de baixa para título em float"}, // toRetornoBaixaRejeitada
    {c400, 16, 4, "04-Data de vencimento não numérica ou inválida"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 5, "05-Data de Vencimento inválida ou fora do prazo mínimo s"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 14, "14-Registro em duplicidade"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 19, "19-Data de desconto inválida ou maior que a data de vencimento"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 20, "20-Campo livre não informado"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 21, "21-Título não registrado no sistema"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 22, "22-Título baixado ou liquidado"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 26, "26-Espécie de documento inválida "}, // toRetornoInstrucaoRejeitada
    {c400, 16, 27, "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 28, "28-Título tem instrução de cartório ativa"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 29, "29-Título não tem instrução de carteira ativa"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 36, "36-Valor de permanência (mora) não numérico"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 37, "37-Título Descontado – Instrução não permitida para a carteira"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 38, "38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 39, "39-Título em cartório"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 40, "40-Instrução recusada – Reprovado no Represamento para Análise"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 44, "44-Título zerado ou em branco; ou não numérico na remessa"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 53, "53-Prazo de vencimento do título excede ao da contratação"}, // toRetornoInstrucaoRejeitada
    {c400, 16, 57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."}, // toRetornoInstrucaoRejeitada
    {c400, 16, 99, "99-Ocorrência desconhecida na remessa."}, // toRetornoInstrucaoRejeitada
    {c400, 3, 3, "03-CEP inválido – Não temos cobrador – Cobrador não Localizado "}, // toRetornoRegistroRecusado
    {c400, 3, 4, "04-Sigla do Estado inválida "}, // toRetornoRegistroRecusado
    {c400, 3, 5, "05-Data de Vencimento inválida ou fora do prazo mínimo s"}, // toRetornoRegistroRecusado
    {c400, 3, 6, "06-Código do Banco inválido "}, // toRetornoRegistroRecusado
    {c400, 3, 8, "08-Nome do sacado não informado "}, // toRetornoRegistroRecusado
    {c400, 3, 10, "10-Logradouro não informado"}, // toRetornoRegistroRecusado
    {c400, 3, 14, "14-Registro em duplicidade"}, // toRetornoRegistroRecusado
    {c400, 3, 19, "19-Data de desconto inválida ou maior que a data de vencimento"}, // toRetornoRegistroRecusado
    {c400, 3, 20, "20-Valor de IOF não numérico"}, // toRetornoRegistroRecusado
    {c400, 3, 21, "21-Movimento para título não cadastrado no sistema "}, // toRetornoRegistroRecusado
    {c400, 3, 22, "22-Valor de desconto + abatimento maior que o valor do título "}, // toRetornoRegistroRecusado
    {c400, 3, 25, "25-CNPJ ou CPF do sacado inválido (aceito com restrições) "}, // toRetornoRegistroRecusado
    {c400, 3, 26, "26-Espécie de documento inválida "}, // toRetornoRegistroRecusado
    {c400, 3, 27, "27-Data de emissão do título inválida"}, // toRetornoRegistroRecusado
    {c400, 3, 28, "28-Seu número não informado"}, // toRetornoRegistroRecusado
    {c400, 3, 29, "29-CEP é igual a espaço ou zeros; ou não numérico"}, // toRetornoRegistroRecusado
    {c400, 3, 30, "30-Valor do título não numérico ou inválido "}, // toRetornoRegistroRecusado
    {c400, 3, 36, "36-Valor de permanência (mora) não numérico"}, // toRetornoRegistroRecusado
    {c400, 3, 37, "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título "}, // toRetornoRegistroRecusado
    {c400, 3, 38, "38-Valor de desconto/abatimento não numérico ou inválido"}, // toRetornoRegistroRecusado
    {c400, 3, 39, "39-Valor de abatimento não numérico"}, // toRetornoRegistroRecusado
    {c400, 3, 42, "42-Título já existente em nossos registros. Nosso número não aceito "}, // toRetornoRegistroRecusado
    {c400, 3, 43, "43-Título enviado em duplicidade nesse movimento "}, // toRetornoRegistroRecusado
    {c400, 3, 44, "44-Título zerado ou em branco; ou não numérico na remessa "}, // toRetornoRegistroRecusado
    {c400, 3, 46, "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"}, // toRetornoRegistroRecusado
    {c400, 3, 51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido "}, // toRetornoRegistroRecusado
    {c400, 3, 52, "52-Sacador/Avalista não informado"}, // toRetornoRegistroRecusado
    {c400, 3, 53, "53-Prazo de vencimento do título excede ao da contratação"}, // toRetornoRegistroRecusado
    {c400, 3, 54, "54-Banco informado não é nosso correspondente 140-142"}, // toRetornoRegistroRecusado
    {c400, 3, 55, "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"}, // toRetornoRegistroRecusado
    {c400, 3, 56, "56-Nosso número no correspondente não foi informado"}, // toRetornoRegistroRecusado
    {c400, 3, 57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"}, // toRetornoRegistroRecusado
    {c400, 3, 58, "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"}, // toRetornoRegistroRecusado
    {c400, 3, 60, "60-CNPJ/CPF do sacado inválido – título recusado"}, // toRetornoRegistroRecusado
    {c400, 3, 87, "87-Excede Prazo máximo entre emissão e vencimento"}, // toRetornoRegistroRecusado
    // A motive its type does not list, and a type without motives.
    {c400, 3, 7, "07 - Outros Motivos"},
    {c400, 6, 5, "05 - Outros Motivos"},
};
// clang-format on

TEST(PineTabelas, CadaOcorrenciaDosDoisProdutos)
{
    // Codes 1 and 2 both lead to 2: the first row expects code 2 and the confirmation text
    // although the file said 1, so the way back from occurrence to code is not a mirror of the way
    // in. In the other rows the code comes back unchanged.
    for (TZEDiTipoCobranca tipo : {cobBancoPine, cobBancoPineBradesco})
        ConferirOcorrencias(tipo, kOcorrenciasPine);
}

TEST(PineTabelas, CadaTextoDeMotivoDosDoisProdutos)
{
    // The two closing rows cover the fallback text, which has the number in two digits and blanks
    // around its hyphen: 7 under occurrence 3, where other motives are listed, and 5 under
    // occurrence 6, which has no list. The listed texts have no blanks there, so the two kinds can
    // be told apart.
    for (TZEDiTipoCobranca tipo : {cobBancoPine, cobBancoPineBradesco})
        ConferirMotivos(tipo, kMotivosPine);
}

// A code outside the table reads as an occurrence without code or text.
TEST(PineTabelas, CodigoForaDaTabelaSemCodigoNemTexto)
{
    auto b = NovoBoleto(cobBancoPine);
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    // The table has no row for 99, so the code takes the path of an unknown one, and the resulting
    // occurrence is then turned back into code and text.
    const TZEDiTipoOcorrencia tipo = banco.CodOcorrenciaToTipo(99);
    // In Qt a null QString compares equal to an empty one, so this accepts both.
    EXPECT_EQ(banco.TipoOcorrenciaToCod(tipo), QString());
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(tipo), QString());
}

// Three of the commands come out as 01: registering, cancelling a protest instruction and granting
// a discount. A 01 in the file alone therefore does not tell which of the three was asked for.
TEST(PineTabelas, ComandosDaRemessaDosDoisProdutos)
{
    const std::pair<TZEDiTipoOcorrencia, const char*> casos[] = {
        {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},  {toRemessaProtestar, "09"},
        {toRemessaSustarProtesto, "18"},     {toRemessaNaoProtestar, "10"},
        {toRemessaAlterarValorTitulo, "47"}, {toRemessaCancelarInstrucaoProtesto, "01"},
        {toRemessaConcederDesconto, "01"},
    };
    for (TZEDiTipoCobranca tipo : {cobBancoPine, cobBancoPineBradesco})
        for (const auto& [ocorrencia, codigo] : casos) {
            // The trace names the product and the expected code, since a failure inside the two
            // loops would otherwise show the same location for every combination.
            SCOPED_TRACE(testing::Message() << (tipo == cobBancoPine ? "643" : "237") << ", " << codigo);
            // A new boleto for each command keeps the file down to one title, so the detail is
            // again the record at index 1, right after the header.
            auto b = NovoBoleto(tipo);
            TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("1"));
            // Set before Remessa, which writes the command from the occurrence the title holds at
            // that moment.
            t.OcorrenciaOriginal.Tipo = ocorrencia;
            ConferirCampos(LinhasCrLf(Remessa(*b)), {{1, 109, 110, QString::fromLatin1(codigo)}});
        }
}

} // namespace

namespace {

// The nosso número's digit by módulo 10 over branch, wallet and number (01230010000000123): from
// the right the weights 2 and 1 give 6+2+2+2+3+4+1 = 20, remainder 0, digit 0; the weights 1 and 2
// the settings may give instead give 3+4+1+1+6+2+2 = 19, remainder 9, digit 1.
TEST(PineDigito, NossoNumeroPelosPesosDoBancoOuDaConfiguracao)
{
    auto b = NovoBoleto(cobBancoPine, c400);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("123"));
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    // Asserted before the digits, because both are worked out over these 17 characters (0123, 001
    // and 0000000123) and would mean nothing over another text.
    ASSERT_EQ(banco.FormatarNossoNumero(t), QStringLiteral("01230010000000123"));
    // The sum of 20 leaves no remainder, the edge case in which ten minus the remainder would be
    // 10 and the digit has to be 0.
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), QStringLiteral("0"));
    // banco is a reference to the class the boleto uses, so these settings hold for the next
    // calculation. With 1 first and 2 second the rightmost digit, 3, counts once instead of twice,
    // and so on to the left, which moves the sum from 20 to 19.
    banco.MultiplicadorInicialDV = 1;
    banco.MultiplicadorFinalDV = 2;
    EXPECT_EQ(banco.CalcularDigitoVerificador(t), QStringLiteral("1"));
}

} // namespace
