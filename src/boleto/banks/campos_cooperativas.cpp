/*
 * Supplies shared pieces for record layouts and return readers: checks for numeric values, filling
 * with zeros to a fixed width, dates, the opening fields of a CNAB 240 segment, a two-digit check
 * number and tables that turn codes into texts. Some are field sources that run with the Contexto
 * of the record being written; others are called on the text of a return line and fill the title.
 * The zero-filling functions raise BoletoError for a value that does not fit instead of cutting
 * it, while the text tables answer an unknown code with an empty text. The tables are static
 * constants, so no call affects a later one.
 */
#include "boleto/banks/campos_cooperativas.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/regra_digito.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/titulo.h"

#include <QHash>
#include <QVarLengthArray>
#include <limits>

namespace boleto::coop {

// Gives a field source that looks nome up when the field is written, not when the layout is built.
// The value has to be in the context under that very name by then.
Fonte Preparado(const QString& nome)
{
    // nome is copied into the lambda because the source may outlive the caller's string; captured
    // by reference, it would dangle.
    return [nome](const Contexto& c) { return c.valor(nome); };
}

// Returns the trimmed text, so callers should go on with the result and not with what they passed
// in: " 123 " gives "123", while "12a" raises an error.
QString ExigirDigitos(const QString& valor, const QString& campo, bool aceitaVazio)
{
    const QString v = valor.trimmed();
    // An empty text is refused at once unless aceitaVazio is set; with the flag it still has to
    // pass ApenasDigitos. The message quotes the value untrimmed, so stray blanks show up in it.
    // Giving arg both texts in one call replaces them in a single pass, which keeps a "%1" inside
    // the value from being expanded.
    if ((v.isEmpty() && !aceitaVazio) || !ApenasDigitos(v))
        throw BoletoError(QStringLiteral("%1 \"%2\" não é numérico").arg(campo, valor));
    return v;
}

// Same check for callers that know the bank and the title, so that in a file of many titles the
// message tells which one has the bad value.
QString ExigirDigitos(const TZEDiBancoClass& banco, const TZEDiTitulo& titulo, const QString& valor,
                      const QString& campo, bool aceitaVazio)
{
    // Only BoletoError is caught and replaced by one with the longer message; other exceptions
    // pass through unchanged. The new message ends with the text of the first, which names the
    // field and the value.
    try {
        return ExigirDigitos(valor, campo, aceitaVazio);
    } catch (const BoletoError& e) {
        throw BoletoError(
            QStringLiteral("Banco %1 - %2, Título %3: %4")
                .arg(ZerosEsquerda(banco.Numero, 3), banco.Nome, titulo.Identificacao(), e.Mensagem()));
    }
}

// Brings a number in text form to exactly largura characters. With width 4, "12" gives "0012",
// "000123" loses two zeros and gives "0123", and "12345" raises an error, since dropping a digit
// would change the value. The characters themselves are not checked here.
QString Zeros(const QString& numero, int largura)
{
    QString v = numero;
    // Zeros go only while the text is too long, so one that fits already keeps all of its own. The
    // size test after the loop then sees only significant characters.
    while (v.size() > largura && v.startsWith(QLatin1Char('0')))
        v.remove(0, 1);
    if (v.size() > largura)
        throw BoletoError(QStringLiteral("o valor \"%1\" não cabe em %2 posições").arg(v).arg(largura));
    return PadEsquerda(v, largura, QLatin1Char('0'));
}

// Works like Zeros for an integer, but appends to destino, with a short way for the usual case
// that builds no text of the number here.
void AcrescentarZeros(QString& destino, qint64 numero, int largura)
{
    // limite becomes 10 to the power of largura, the first number too long for the field: for
    // width 3 it is 1000, so 999 fits. The loop stops before a multiplication could overflow
    // qint64, which holds limite at 10^18 for widths from 18 up. Beyond 18 it is no longer the
    // true bound, and so the test below sends those widths to the text version.
    qint64 limite = 1;
    for (int i = 0; i < largura && limite <= std::numeric_limits<qint64>::max() / 10; ++i)
        limite *= 10;
    // A number of more digits than the width (refused) or a negative one takes the text's way.
    if (numero < 0 || numero >= limite || largura > 18) {
        // Zeros is evaluated before append runs, so when it raises the error destino is still as
        // it was.
        destino.append(Zeros(QString::number(numero), largura));
        return;
    }
    AcrescentarZerosEsquerda(destino, numero, largura);
}

// Fills on the right: "12" in width 5 gives "12000". Unlike Zeros it never shortens, not even by
// leading zeros, so "0012" in width 3 raises an error.
QString ZerosDireita(const QString& valor, int largura)
{
    if (valor.size() > largura)
        throw BoletoError(QStringLiteral("o valor \"%1\" não cabe em %2 posições").arg(valor).arg(largura));
    return PadDireita(valor, largura, QLatin1Char('0'));
}

// Writes zeros in place of a date that is missing or lies before 2000; 1 January 2000 itself is
// still written.
QString DataDesde2000(const QDate& data, const QString& formato)
{
    // The zeros are as many as the letters of the format, "ddMMyyyy" giving eight. This keeps the
    // field's width only for formats whose output is as long as the format itself.
    if (!data.isValid() || data < QDate(2000, 1, 1))
        return QString(formato.size(), QLatin1Char('0'));
    return data.toString(formato);
}

// Days that data lies after the due date, never negative: the due date itself, an earlier day or
// an invalid date on either side all count as 0.
qint64 DiasAposVencimento(const TZEDiTitulo& titulo, const QDate& data)
{
    if (!data.isValid() || !titulo.Vencimento().isValid() || data <= titulo.Vencimento())
        return 0;
    return DiasEntre(titulo.Vencimento(), data);
}

// The caller decides through outros what a person of any other kind is written as. The text is
// read as Latin-1, so it should be plain ASCII, like a code of digits.
QString TipoPessoa2(TZEDiPessoa pessoa, const char* outros)
{
    switch (pessoa) {
    case pFisica:
        return QStringLiteral("01");
    case pJuridica:
        return QStringLiteral("02");
    default:
        return QString::fromLatin1(outros);
    }
}

// Street, number and complement follow each other untrimmed, and both spaces are put in whatever
// the parts hold: with no number, "Rua A" and "Casa 2" end up two spaces apart. The length is not
// limited here.
void EnderecoCompletoAcrescido(const Contexto& c, QString& destino)
{
    const TZEDiSacado& s = c.t().Sacado;
    destino.append(s.Logradouro);
    destino.append(QLatin1Char(' '));
    destino.append(s.Numero);
    destino.append(QLatin1Char(' '));
    destino.append(s.Complemento);
}

// A key made of blanks counts as no key.
bool TemChavePix(const Contexto& c)
{
    return !c.cedente.PIX.Chave.trimmed().isEmpty();
}

// Looks at ResponEnvio, the side that sends the slip. Who issues it is a separate setting, the
// TZEDiResponEmissao that EmissaoEDistribuicao turns into a code.
bool BancoEmiteBoleto(const TZEDiTitulo& titulo)
{
    return titulo.ResponEnvio == reBanco;
}

// Builds a segment of 240 positions from the 17 that open it and the fields of one bank. resto has
// to start at position 18 and come in order, as nothing here sorts it or looks for gaps. The batch
// is fixed as 0001.
LayoutRegistro Segmento240(const char* letra, Fonte comando, std::vector<Campo> resto)
{
    LayoutRegistro l{.nome = QStringLiteral("Segmento ") + QLatin1String(letra),
                     .tamanho = 240,
                     .campos = {{1, 3, TipoCampo::N, "Código do banco", fonte::NumeroBancoAcrescido},
                                {4, 7, TipoCampo::N, "Lote", "0001"},
                                {8, 8, TipoCampo::N, "Tipo de registro", "3"},
                                {9, 13, TipoCampo::N, "Sequencial no lote",
                                 [](const Contexto& c, QString& saida) {
                                     // The counter is read when the record is written, so
                                     // QtdeRegistrosLote must already stand at this record's
                                     // number.
                                     AcrescentarNumero(saida, c.banco.QtdeRegistrosLote);
                                 }},
                                {14, 14, TipoCampo::A, "Segmento", letra},
                                Campo::Brancos(15, 15),
                                {16, 17, TipoCampo::N, "Código de movimento", std::move(comando)}}};
    // resto was taken by value, so its fields can be moved into the layout; a field may carry a
    // source function, and moving saves copying it.
    for (Campo& c : resto)
        l.campos.push_back(std::move(c));
    return l;
}

// Computes two check digits in turn: the first by modulus 10 over the digits, the second by
// modulus 11 over the digits plus the first. The second can force a change of the first, so the
// pair has to be stored together and never computed separately.
QString DigitosAsbace(const QString& digitos)
{
    // The rule adds the digits of each product, so a product of 14 counts as 1 + 4 = 5. The
    // substitution writes a remainder of 0 as "0", which keeps the result to one digit, as the
    // conversion to a character below requires.
    static const RegraDigito modulo10{
        .modulo = 10, .pesoInicial = 2, .pesoFinal = 1, .somarAlgarismos = true, .substituicoes = {{0, "0"}}};
    static const RegraDigito modulo11{.pesoFinal = 7, .resultado = RegraDigito::Resto, .substituicoes = {}};
    int d1 = CalcularDigito(modulo10, digitos).texto.toInt();
    // The digits followed by the first digit, in a buffer of their own: the second digit weighs
    // them again, once more when the first one is raised.
    QVarLengthArray<QChar, 48> comPrimeiro(digitos.constData(), digitos.constData() + digitos.size());
    // The buffer has room for 48 characters before it needs the heap, and this digit takes one of
    // them.
    comPrimeiro.append(QChar(char16_t(u'0' + d1)));
    // Captures the buffer by reference, so a second call sees the digit replaced in the meantime.
    // Only the remainder is used, as the digit is worked out from it below.
    const auto resto11 = [&] {
        return CalcularDigito(modulo11, QStringView(comPrimeiro.data(), comPrimeiro.size())).resto;
    };
    int resto = resto11();
    // A remainder of 1 would make the second digit 11 - 1 = 10, which does not fit in one
    // position.
    if (resto == 1) {
        // Raising the first digit moves the sum by 2 (or by -18): the remainder is never 1 again.
        d1 = (d1 + 1) % 10;
        // Only the last character changes, and then the sum is taken afresh. From remainder 1,
        // adding 2 gives 3 and a second digit of 8; if the first digit went round from 9 to 0,
        // taking 18 away gives 5 and a second digit of 6.
        comPrimeiro.back() = QChar(char16_t(u'0' + d1));
        resto = resto11();
    }
    // Remainder 0 is a case of its own because 11 - 0 would have two digits; 2 to 10 give 9 to 1.
    const int d2 = resto == 0 ? 0 : 11 - resto;
    QString r(QChar(char16_t(u'0' + d1)));
    if (d2 < 10)
        r += QChar(char16_t(u'0' + d2));
    else
        r += QString::number(d2);
    return r;
}

// Covers codes 1 to 68; any other code gives an empty text, which the caller has to expect. The
// hash is built on the first call and shared by later ones.
QString RejeicaoAsbace(int codigo)
{
    static const QHash<int, QString> textos = {
        {1, "CODIGO DO BANCO INVALIDO"},
        {2, "CODIGO DO REGISTRO DETALHE INVALIDO"},
        {3, "CODIGO DE SEGMENTO INVALIDO"},
        {4, "CODIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"},
        {5, "CODIGO DE MOVIMENTO INVALIDO"},
        {6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
        {7, "AGENCIA/CONTA/DV INVALIDO"},
        {8, "NOSSO NUMERO INVALIDO"},
        {9, "NOSSO NUMERO DUPLICADO"},
        {10, "CARTEIRA INVALIDA"},
        {11, "FORMA DE CADASTRAMENTO DE TITULO INVALIDA"},
        {12, "TIPO DE DOCUMENTO INVALIDO"},
        {13, "IDENTIFICAÇÃO DA EMISSAO DE BOLETA INVALIDA"},
        {14, "IDENTIFICAÇÃO DA DISTRIBUIÇAO DA BOLETA INVALIDA"},
        {15, "CARACTERISTICAS DA COBRANÇA INCOMPATIVEIS"},
        {16, "DATA DE VENCIMENTO INVALIDA"},
        {17, "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"},
        {18, "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
        {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
        {20, "VALOR DO TITULO INVALIDO"},
        {21, "ESPECIE DO TITULO INVALIDO"},
        {22, "ESPECIE DO TITULO NAO PERMITIDO PARA A CARTEIRA"},
        {23, "ACEITE INVALIDO"},
        {24, "DATA DA EMISSÃO INVALIDA"},
        {25, "DATA DA EMISSÃO POSTERIOR A DATA DE ENTRADA"},
        {26, "CODIGO DE JUROS E MORA INVALIDO"},
        {27, "VALOR/TAXA JUROS INVALIDO"},
        {28, "CODIGO DO DESCONTO INVALIDO"},
        {29, "VALOR DO DESCONTO MAIOR OU IGUAL VALOR DO TITULO"},
        {30, "DESCONTO A CONCEDER NAO CONFERE"},
        {31, "CONCESSÃO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"},
        {32, "VALOR DO IOF INVALIDO"},
        {33, "VALOR DO ABATIMENTO INVALIDO"},
        {34, "VALOR DO ABATIMENTO MAIOR OU IGUAL AO TITULO"},
        {35, "VALOR A CONCEDER NAO CONFERE"},
        {36, "CONCESSÃO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"},
        {37, "CODIGO PARA PROTESTO INVALIDO"},
        {38, "PRAZO PARA PROTESTO INVALIDO"},
        {39, "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"},
        {40, "TITULO COM ORDEM DE PROTESTO EMITIDA"},
        {41, "PEDIDO CANCELAMENTO/SUSTAÇÃO PARA TITULO SEM INSTRUÇÃO DE PROTESTO"},
        {42, "CODIGO PARA BAIXA/DEVOLUÇÃO INVALIDO"},
        {43, "PRAZO PARA BAIXA/DEVOLUÇÃO INVALIDO"},
        {44, "CODIGO DA MOEDA INVALIDO"},
        {45, "NOME DO SACADO NAO INFORMADO"},
        {46, "TIPO/NUMERO DE INSCRIÇÃO DO SACADO INVALIDO"},
        {47, "ENDEREÇO DO SACADO NÃO INFORMADO"},
        {48, "CEP INVALIDO"},
        {49, "CEP SEM PRAÇA DE COBRANÇA (NAO LOCALIZADO)"},
        {50, "CEP REFERENTE A UM BANCO CORRESPODENTE"},
        {51, "CEP INCOMPATIVEL COM A UNIDADE DA FEDERAÇÃO"},
        {52, "UNIDADE DA FEDERAÇÃO INVALIDA"},
        {53, "TIPO/NUMERO INSCRIÇÃO DO SACADOR/AVALISTA INVALIDO"},
        {54, "SACADOR AVALISTA NAO INFORMADO"},
        {55, "NOSSO NUMERO NO BANCO CORRESPODENTE NAO INFORMADO"},
        {56, "CODIGO DO BANCO CORRESPODENTE NAO INFORMADO"},
        {57, "CODIGO DA MULTA INVALIDO"},
        {58, "DATA DA MULTA INVALIDA"},
        {59, "VALOR PERCENTUAL DA MULTA INVALIDA"},
        {60, "MOVIMENTO PARA TITULO NAO CADASTRADO"},
        {61, "ALTERAÇÃO DA AGÊNCIA COBRADORA DV INVALIDO"},
        {62, "TIPO IMPRESSÃO INVALIDA"},
        {63, "ENTRADA TITULO JA CADASTRADO"},
        {64, "NUMERO LINHA INVALIDO"},
        {65, "CODIGO BANCO PARA DEBITO INVALIDO"},
        {66, "AGENCIA / CC /DV PARA DEBITO INVALIDO"},
        {67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"},
        {68, "DEBITO AUTOMATICO AGENDADO"}};
    return textos.value(codigo);
}

// Reuses numbers that RejeicaoAsbace has too: 8 is "EM CARTÓRIO" here and an invalid number there.
// The code alone does not tell them apart, so the caller has to choose the table by the
// occurrence. Codes above 15 give an empty text.
QString LiquidacaoAsbace(int codigo)
{
    static const QHash<int, QString> textos = {{1, "POR SALDO"},
                                               {2, "POR CONTA"},
                                               {3, "NO PROPRIO BANCO"},
                                               {4, "COMPENSAÇÃO ELETRONICA"},
                                               {5, "COMPENSAÇÃO CONVENCIONAL"},
                                               {6, "POR MEIO ELETRÔNICO"},
                                               {7, "DEPOIS DE FERIADO LOCAL"},
                                               {8, "EM CARTÓRIO"},
                                               {9, "COMANDADA BANCO"},
                                               {10, "COMANDADA CLIENTE ARQUIVO"},
                                               {11, "COMANDADA CLIENTE ONLINE"},
                                               {12, "DECURSO PRAZO CLIENTE"},
                                               {13, "DECURSO PRAZO BANCO"},
                                               {14, "PROTESTADO"},
                                               {15, "TITULO EXCLUIDO"}};
    return textos.value(codigo);
}

// A third meaning for the same small numbers, this time fees and costs, from 1 to 20. Code 3 is a
// fee here, a kind of settlement in LiquidacaoAsbace and an invalid segment in RejeicaoAsbace.
QString TarifaAsbace(int codigo)
{
    static const QHash<int, QString> textos = {{1, "TARIFAS DE EXTRATO DE POSIÇÃO"},
                                               {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
                                               {3, "TARIFA DE SUSTAÇÃO"},
                                               {4, "TARIFA DE PROTESTO"},
                                               {5, "TARIFA DE OUTRAS INSTRUÇOES"},
                                               {6, "TARIFA DE OUTRAS OCORRENCIAS"},
                                               {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
                                               {8, "CUSTAS DE PROTESTO"},
                                               {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"},
                                               {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
                                               {11, "CUSTAS DE EDITAL"},
                                               {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
                                               {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
                                               {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
                                               {15, "TARIFA SOBRE RATEIO DE CRÉDITO"},
                                               {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
                                               {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
                                               {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
                                               {19, "TARIFA SOBRE ARQUIVO MENSAL"},
                                               {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"}};
    return textos.value(codigo);
}

// Returns a copy of the list, so a bank can add or change rows without touching the one the others
// get. comAsDoCnab240 decides whether the rows that belong to CNAB 240 alone stay in.
std::vector<TabelaOcorrencias::Linha> OcorrenciasAsbace(bool comAsDoCnab240)
{
    static const std::vector<TabelaOcorrencias::Linha> todas = {
        {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira - Entrada"},
        {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferencia Carteira - Baixa"},
        {6, toRetornoLiquidado, "06-Liquidação"},
        {7, toRetornoRecebimentoInstrucaoConcederDesconto,
         "07-Confirmação do Recebimento da Instrução de Desconto"},
        {8, toRetornoRecebimentoInstrucaoCancelarDesconto,
         "08-Confirmação do Recebimento do Cancelamento do Desconto"},
        {9, toRetornoBaixado, "09-Baixa"},
        {11, toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)"},
        {12, toRetornoAbatimentoConcedido, "12-Confirmação do Recebimento de Instruções de Abatimento"},
        {13, toRetornoAbatimentoCancelado,
         "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
        {14, toRetornoVencimentoAlterado,
         "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
        {17, toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
        {19, toRetornoRecebimentoInstrucaoProtestar,
         "19-Confirmação de Recebimento de Instrução de Protesto"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
        {21, toRetornoSegundaViaInstrumentoProtesto,
         "21-Solicitação de Segunda Via de Instrumento de Protesto"},
        {22, toRetornoSegundaViaInstrumentoProtestoCartorio,
         "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
        {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
        {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
         "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
        {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
        {27, toRetornoDadosAlterados, "27-Confirmação do Pedido de Alteração Outros Dados"},
        {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {29, toRetornoOcorrenciasDoSacado, "29-Ocorrência do Sacado"},
        {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração de Outros Dados Rejeitada"},
        {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
        {34, toRetornoCancelamentoDadosRateio,
         "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
        {35, toRetornoDesagendamentoDebitoAutomatico,
         "35-Confirmação do Cancelamento do Débito Automático Agendado"},
        {40, toRetornoAlteracaoSeuNumero,
         "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
        {42, toRetornoRecebimentoInstrucaoAlterarDados, "42-Confirmação da Alteração dos Dados do Sacado"},
        {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
        {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
        {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
        {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
        {98, toRetornoProtestado, "98-Instrução de Protesto Processada"},
        {99, toRetornoRemessaRejeitada, "99-Remessa Rejeitada"}};
    // Without the flag 29, 33, 34 and 35 drop out, and the other rows keep their order. A new row
    // that only CNAB 240 knows has to be entered here as well as in the list above.
    static const QList<int> soCnab240 = {29, 33, 34, 35};
    std::vector<TabelaOcorrencias::Linha> r;
    for (const TabelaOcorrencias::Linha& l : todas)
        if (comAsDoCnab240 || !soCnab240.contains(l.codigo))
            r.push_back(l);
    return r;
}

// Gives the codes for issuing and for distribution as one text of two digits, so it belongs in a
// field, or a pair of fields, of two positions. Whatever is not one of the four bank cases goes
// out as "22".
QString EmissaoEDistribuicao(TZEDiResponEmissao responsavel)
{
    switch (responsavel) {
    case tbBancoEmite:
        return QStringLiteral("11");
    case tbBancoReemite:
        return QStringLiteral("41");
    case tbBancoNaoReemite:
        return QStringLiteral("52");
    case tbBancoPreEmite:
        // The bank pre-issues and the beneficiary completes and sends the slip.
        return QStringLiteral("32");
    default:
        return QStringLiteral("22");
    }
}

// Has a text for every code from 1 to 99, where RejeicaoAsbace stops at 68. Zero, which
// LerMotivosEmPares uses for an empty pair, has none and gives an empty text.
QString MotivoFebraban(int codigo)
{
    static const QHash<int, QString> textos = {
        {1, "Código do Banco Inválido"},
        {2, "Código do Registro Detalhe Inválido"},
        {3, "Código do Segmento Inválido"},
        {4, "Código de Movimento Não Permitido para Carteira"},
        {5, "Código de Movimento Inválido"},
        {6, "Tipo/Número de Inscrição do Cedente Inválidos"},
        {7, "Agência/Conta/DV Inválido"},
        {8, "Nosso Número Inválido"},
        {9, "Nosso Número Duplicado"},
        {10, "Carteira Inválida"},
        {11, "Forma de Cadastramento do Título Inválido"},
        {12, "Tipo de Documento Inválido"},
        {13, "Identificação da Emissão do Boleto Inválida"},
        {14, "Identificação da Distribuição do Boleto Inválida"},
        {15, "Características da Cobrança Incompatíveis"},
        {16, "Data de Vencimento Inválida"},
        {17, "Data de Vencimento Anterior a Data de Emissão"},
        {18, "Vencimento Fora do Prazo de Operação"},
        {19, "Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
        {20, "Valor do Título Inválido"},
        {21, "Espécie do Título Inválida"},
        {22, "Espécie do Título Não Permitida para a Carteira"},
        {23, "Aceite Inválido"},
        {24, "Data da Emissão Inválida"},
        {25, "Data da Emissão Posterior a Data de Entrada"},
        {26, "Código de Juros de Mora Inválido"},
        {27, "Valor/Taxa de Juros de Mora Inválido"},
        {28, "Código do Desconto Inválido"},
        {29, "Valor do Desconto Maior ou Igual ao Valor do Título"},
        {30, "Desconto a Conceder Não Confere"},
        {31, "Concessão de Desconto - Já Existe Desconto Anterior"},
        {32, "Valor do IOF Inválido"},
        {33, "Valor do Abatimento Inválido"},
        {34, "Valor do Abatimento Maior ou Igual ao Valor do Título"},
        {35, "Valor a Conceder Não Confere"},
        {36, "Concessão de Abatimento - Já Existe Abatimento Anterior"},
        {37, "Código para Protesto Inválido"},
        {38, "Prazo para Protesto Inválido"},
        {39, "Pedido de Protesto Não Permitido para o Título"},
        {40, "Título com Ordem de Protesto Emitida"},
        {41, "Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
        {42, "Código para Baixa/Devolução Inválido"},
        {43, "Prazo para Baixa/Devolução Inválido"},
        {44, "Código da Moeda Inválido"},
        {45, "Nome do Sacado Não Informado"},
        {46, "Tipo/Número de Inscrição do Sacado Inválidos"},
        {47, "Endereço do Sacado Não Informado"},
        {48, "CEP Inválido"},
        {49, "CEP Sem Praça de Cobrança (Não Localizado)"},
        {50, "CEP Referente a um Banco Correspondente"},
        {51, "CEP incompatível com a Unidade da Federação"},
        {52, "Unidade da Federação Inválida"},
        {53, "Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
        {54, "Sacador/Avalista Não Informado"},
        {55, "Nosso número no Banco Correspondente Não Informado"},
        {56, "Código do Banco Correspondente Não Informado"},
        {57, "Código da Multa Inválido"},
        {58, "Data da Multa Inválida"},
        {59, "Valor/Percentual da Multa Inválido"},
        {60, "Movimento para Título Não Cadastrado"},
        {61, "Alteração da Agência Cobradora/DV Inválida"},
        {62, "Tipo de Impressão Inválido"},
        {63, "Entrada para Título já Cadastrado"},
        {64, "Número da Linha Inválido"},
        {65, "Código do Banco para Débito Inválido"},
        {66, "Agência/Conta/DV para Débito Inválido"},
        {67, "Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"},
        {68, "Débito Automático Agendado"},
        {69, "Débito Não Agendado - Erro nos Dados da Remessa"},
        {70, "Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"},
        {71, "Débito Não Agendado - Cedente Não Autorizado pelo Sacado"},
        {72, "Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"},
        {73, "Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
        {74, "Débito Não Agendado - Data Vencimento Inválida"},
        {75, "Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
        {76, "Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
        {77, "Transferência para Desconto Não Permitida para a Carteira do Título"},
        {78, "Data Inferior ou Igual ao Vencimento para Débito Automático"},
        {79, "Data Juros de Mora Inválido"},
        {80, "Data do Desconto Inválida"},
        {81, "Tentativas de Débito Esgotadas - Baixado"},
        {82, "Tentativas de Débito Esgotadas - Pendente"},
        {83, "Limite Excedido"},
        {84, "Número Autorização Inexistente"},
        {85, "Título com Pagamento Vinculado"},
        {86, "Seu Número Inválido"},
        {87, "e-mail/SMS enviado"},
        {88, "e-mail Lido"},
        {89, "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
        {90, "e-mail devolvido - caixa postal cheia"},
        {91, "e-mail/número do celular do sacado não informado"},
        {92, "Sacado optante por Bloqueto Eletrônico - e-mail não enviado"},
        {93, "Código para emissão de bloqueto não permite envio de e-mail"},
        {94, "Código da Carteira inválido para envio e-mail."},
        {95, "Contrato não permite o envio de e-mail"},
        {96, "Número de Contrato Inválido"},
        {97, "Rejeição da Alteração do Prazo Limite de Recebimento"},
        {98, "Rejeição de Dispensa de Prazo Limite de Recebimento"},
        {99, "Rejeição da Alteração do Número do Título Dado pelo Cedente"}};
    return textos.value(codigo);
}

// Runs from 1 to 15 and again from 30 to 37; the numbers between give an empty text. It is not
// interchangeable with LiquidacaoAsbace: code 3 is a cash payment at the counter here and "NO
// PROPRIO BANCO" there.
QString MotivoLiquidacaoFebraban(int codigo)
{
    static const QHash<int, QString> textos = {
        {1, "Por Saldo"},
        {2, "Por Conta"},
        {3, "Liquidação no Guichê de Caixa em Dinheiro"},
        {4, "Compensação Eletrônica"},
        {5, "Compensação Convencional"},
        {6, "Por Meio Eletrônico"},
        {7, "Após Feriado Local"},
        {8, "Em Cartório"},
        {9, "Comandada Banco"},
        {10, "Comandada Cliente Arquivo"},
        {11, "Comandada Cliente On-line"},
        {12, "Decurso Prazo - Cliente"},
        {13, "Decurso Prazo - Banco"},
        {14, "Protestado"},
        {15, "Título Excluído"},
        {30, "Liquidação no Guichê de Caixa em Cheque"},
        {31, "Liquidação em banco correspondente"},
        {32, "Liquidação Terminal de Auto-Atendimento"},
        {33, "Liquidação na Internet (Home banking)"},
        {34, "Liquidado Office Banking"},
        {35, "Liquidado Correspondente em Dinheiro"},
        {36, "Liquidado Correspondente em Cheque"},
        {37, "Liquidado por meio de Central de Atendimento (Telefone)"}};
    return textos.value(codigo);
}

// Uses the same codes 1 to 20 as TarifaAsbace with wording of its own, so swapping the two changes
// only what the user reads.
QString MotivoTarifaFebraban(int codigo)
{
    static const QHash<int, QString> textos = {
        {1, "Tarifa de Extrato de Posição"},
        {2, "Tarifa de Manutenção de Título Vencido"},
        {3, "Tarifa de Sustação"},
        {4, "Tarifa de Protesto"},
        {5, "Tarifa de Outras Instruções"},
        {6, "Tarifa de Outras Ocorrências"},
        {7, "Tarifa de Envio de Duplicata ao Sacado"},
        {8, "Custas de Protesto"},
        {9, "Custas de Sustação de Protesto"},
        {10, "Custas de Cartório Distribuidor"},
        {11, "Custas de Edital"},
        {12, "Tarifa Sobre Devolução de Título Vencido"},
        {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
        {14, "Tarifa Sobre Reapresentação Automática"},
        {15, "Tarifa Sobre Rateio de Crédito"},
        {16, "Tarifa Sobre Informações Via Fax"},
        {17, "Tarifa Sobre Prorrogação de Vencimento"},
        {18, "Tarifa Sobre Alteração de Abatimento/Desconto"},
        {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
        {20, "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"}};
    return textos.value(codigo);
}

// Appends one row per pair, each with its own copy of tipos, and does not look for codes already
// present. Codes are stored without leading zeros, 3 as "3" and not "03", so a lookup has to use
// the same form.
void AdicionarMotivos(TabelaMotivos& tabela, const std::vector<TZEDiTipoOcorrencia>& tipos,
                      std::initializer_list<std::pair<int, const char*>> linhas)
{
    for (const auto& [codigo, texto] : linhas)
        tabela.linhas.push_back({tipos, QString::number(codigo), QString::fromUtf8(texto)});
}

// Cuts the text into pairs and stores each as a reason: "03  08" gives 03, 00 and 08. The
// occurrence type must be in the title beforehand, because the descriptions depend on it.
void LerMotivosEmPares(Contexto& c, TZEDiTitulo& titulo, const QString& motivos)
{
    // The test on i + 1 leaves out a single character at the end, so a pair is always complete.
    for (int i = 0; i + 1 < motivos.size(); i += 2) {
        QString m = motivos.mid(i, 2);
        // A blank pair is stored as "00", which keeps the later reasons at their place in the
        // list.
        if (m.trimmed().isEmpty())
            m = QStringLiteral("00");
        titulo.MotivoRejeicaoComando << m;
        // "00" gets no description, so the two lists can differ in length and must not be read
        // side by side by index.
        if (m != QLatin1String("00"))
            titulo.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                titulo.OcorrenciaOriginal.Tipo, int(LerInteiro(m).value_or(0)));
    }
}

// Turns the numeric kind of a return line into its short name. A blank code gives "99", while a
// number missing from the table, or a text that is no number and so counts as 0, gives "DV".
QString EspecieDoRetornoAsbace(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("99");
    // Each kind stands under two codes that lie 20 apart: 1 and 21 are both DM, 11 and 31 both DS.
    // A new kind may need both rows.
    static const QHash<int, QString> especies = {{1, "DM"},  {21, "DM"}, {2, "NP"},  {22, "NP"}, {3, "NS"},
                                                 {23, "NS"}, {4, "CS"},  {24, "CS"}, {5, "RC"},  {25, "RC"},
                                                 {10, "LC"}, {30, "LC"}, {11, "DS"}, {31, "DS"}};
    return especies.value(int(LerInteiro(codigo).value_or(0)), QStringLiteral("DV"));
}

// Reads the payer from a line of segment T: the type at 133, the document in the 15 positions 134
// to 148 and the name in the 40 that follow.
void LerSacadoSegmentoT(TZEDiTitulo& t, const QString& l)
{
    const QString tipo = Trecho(l, 133, 133);
    if (tipo == QLatin1String("1")) {
        t.Sacado.Pessoa = pFisica;
        // The document is aligned to the right. A CPF has 11 digits, so the four positions before
        // 138 are fill and stay out.
        t.Sacado.CNPJCPF = Trecho(l, 138, 148);
    } else if (tipo == QLatin1String("2")) {
        t.Sacado.Pessoa = pJuridica;
        // A CNPJ has 14 digits, which leaves one position of fill, 134.
        t.Sacado.CNPJCPF = Trecho(l, 135, 148);
    } else {
        t.Sacado.Pessoa = pOutras;
        // With no known type the length is not known either, so all 15 positions are kept, trimmed
        // because they may be blank.
        t.Sacado.CNPJCPF = Trecho(l, 134, 148).trimmed();
    }
    t.Sacado.NomeSacado = Trecho(l, 149, 188).trimmed();
}

} // namespace boleto::coop
