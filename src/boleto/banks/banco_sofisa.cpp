/*
 * Describes bank 637: its check digit, the CNAB 400 remittance and return layouts, and the rules
 * that the engine calls through the descriptor at the end. One digit routine serves the printed
 * nosso número, the free field and the remittance. It works on the wallet as the title holds it,
 * and building the printed number may change that wallet from one digit to three, so what reads
 * the title later sees the new value. On return, the header reader fills the beneficiary partly
 * from the first detail line, and the detail fields then fill each title. Several rules refuse the
 * c240 layout by throwing.
 */
#include "boleto/banks/banco_sofisa.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>

// Bank 637, Banco Sofisa in its own product (wallet 121): módulo-10 nosso-número digit over branch,
// wallet and number; one-digit wallets stand for the bank's three-digit ones; CNAB 400 with an
// optional message record and the invoice key past position 400.
namespace {

using namespace boleto;
using enum TipoCampo;

// With somarAlgarismos the digits of a product are added up, so a product of 14 counts as 1 + 4 =
// 5. The rule is static because its values are the same for each title.
const RegraDigito& digitoSofisa()
{
    // Every character takes its weight, digits or not; a character that is not a digit adds nothing.
    static const RegraDigito r{.modulo = 10,
                               .pesoInicial = 2,
                               .pesoFinal = 1,
                               .somarAlgarismos = true,
                               .substituicoes = {{0, "0"}},
                               .naoDigitoSoOcupaPeso = true};
    return r;
}

// Joins branch, wallet and number into one string and takes the digit of the whole. Only the
// branch is brought to a fixed width here; wallet and number go in as the title holds them, so the
// wallet should already have its three-digit form.
QString dvSofisa(TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    return CalcularDigito(digitoSofisa(),
                          PadEsquerda(b.Cedente().Agencia(), 4) + t.Carteira().trimmed() + t.NossoNumero())
        .texto;
}

// Gives the command for positions 109-110 of the detail. The layout uses this switch and not the
// descriptor's comandos table, so a new command has to be added here to reach the file.
QString comandoSofisa(const Contexto& c)
{
    switch (c.t().OcorrenciaOriginal.Tipo) {
    case toRemessaBaixar:
        return QStringLiteral("02");
    case toRemessaConcederAbatimento:
        return QStringLiteral("04");
    case toRemessaCancelarAbatimento:
        return QStringLiteral("05");
    case toRemessaAlterarVencimento:
        return QStringLiteral("06");
    case toRemessaProtestar:
        return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto:
        return QStringLiteral("18");
    case toRemessaNaoProtestar:
        return QStringLiteral("10");
    // Any other occurrence, the plain registration included, goes out as "01".
    default:
        return QStringLiteral("01");
    }
}

// Shortens the wallet to the one character of position 108 and expects the three-digit form: "101"
// gives "4".
QString carteiraSofisa(const Contexto& c)
{
    // A wallet that is not a number reads as 0 and so takes the default.
    switch (LerInteiro(c.t().Carteira()).value_or(0)) {
    case 102:
        return QStringLiteral("5");
    // Two wallets share one code, so the wallet cannot be told from the file's character alone.
    case 201:
    case 121:
        return QStringLiteral("6");
    case 101:
        return QStringLiteral("4");
    default:
        return QStringLiteral("1");
    }
}

// Gives the number of days from the due date to another date, for the fine and the protest fields.
// With a due date on the 10th and a date on the 15th it gives "5", and the numeric field does the
// filling.
QString diasDepoisDoVencimento(const TZEDiTitulo& t, const QDate& data)
{
    // An invalid date, the due date itself or an earlier day gives "00", so a negative count
    // cannot get into a two-digit field.
    return data.isValid() && data > t.Vencimento() ? QString::number(DiasEntre(t.Vencimento(), data))
                                                   : QStringLiteral("00");
}

// Codes for positions 148-149. The return reader holds the reverse of these nine pairs in a table
// of its own, so a kind added here has to be added there too for a return to recognise it.
const TabelaCodigos& especiesSofisa()
{
    static const TabelaCodigos t{.linhas = {{"DM", "01"},
                                            {"NP", "02"},
                                            {"CH", "03"},
                                            {"LC", "04"},
                                            {"RC", "05"},
                                            {"AS", "08"},
                                            {"DS", "12"},
                                            {"CC", "31"},
                                            {"OU", "99"}},
                                 .ignorarCaixa = false,
                                 .aparar = true,
                                 .manterValor = true,
                                 .alinharDireita = true};
    return t;
}

// The fields cover positions 1 to 400 without a gap, and the literals fill their widths exactly:
// "01REMESSA01" has 11 characters and "BANCO SOFISA SA" has 15. The sequence is fixed because the
// header is the first record.
constexpr LinhaLayout kRemessaSofisaCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 46, A, "Código de transmissão", [](const Contexto& c) { return c.cedente.CodigoTransmissao; }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "637"},
    {80, 94, A, "Nome do banco", "BANCO SOFISA SA"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

// The fields follow each other from 1 to 400 with no gap or overlap, so widening one means taking
// the room from a neighbour. Positions 73, 108 and 109-110 are worked out by the routines above,
// not copied from the title.
constexpr LinhaLayout kRemessaSofisaDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição do cedente",
     [](const Contexto& c) {
         // Anything that is not pJuridica is written as a person. The payer's field at 219-220 has
         // a third value for the undefined case; this one does not.
         return c.cedente.TipoInscricao() == pJuridica ? QStringLiteral("02") : QStringLiteral("01");
     }},
    {4, 17, N, "CNPJ/CPF do cedente",
     [](const Contexto& c, QString& saida) {
         // Dots, slashes and dashes are left out, so a formatted CNPJ of 18 characters fits the 14
         // positions.
         AcrescentarSomenteDigitos(saida, c.cedente.CNPJCPF().trimmed());
     }},
    {18, 37, A, "Código de transmissão",
     [](const Contexto& c) { return c.cedente.CodigoTransmissao.trimmed(); }},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {63, 72, N, "Nosso número", [](const Contexto& c) { return Ultimos(c.t().NossoNumero(), 10); }},
    {73, 73, N, "Dígito do nosso número",
     [](const Contexto& c) { return c.banco.CalcularDigitoVerificador(c.t()); }},
    LinhaLayout::Brancos(74, 89),
    {90, 90, N, "Código da multa",
     [](const Contexto& c) {
         // The code depends on the amount alone, and tells whether positions 91-103 carry a fine.
         // It is the same for a fixed amount and for a percentage.
         return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
     }},
    {91, 103, N, "Multa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // PercentualMulta holds either an amount or a percentage, and MultaValorFixo says which.
         // An amount gets two decimals, so 15.00 is written as 1500; a percentage gets four, so 2%
         // is written as 20000.
         return QString::number(t.PercentualMulta.emCasas(t.MultaValorFixo ? 2 : 4));
     }},
    {104, 105, N, "Dias para a multa",
     [](const Contexto& c) { return diasDepoisDoVencimento(c.t(), c.t().DataMulta); }},
    LinhaLayout::Brancos(106, 107),
    {108, 108, N, "Carteira", carteiraSofisa},
    {109, 110, N, "Código de ocorrência", comandoSofisa},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco cobrador", "637"},
    {143, 146, N, "Agência cobradora", "0000"},
    {147, 147, N, "Zero", "0"},
    {148, 149, Ar, "Espécie do título",
     [](const Contexto& c) { return especiesSofisa().codigo(c.t().EspecieDoc); }},
    {150, 150, A, "Aceite", "N"},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 158, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1.trimmed(); }},
    {159, 160, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2.trimmed(); }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         const TZEDiPessoa p = c.t().Sacado.Pessoa;
         // A payer who is neither a person nor a company is written as "99", so the field is
         // filled even when the kind is not known.
         return p == pFisica     ? QStringLiteral("01")
                : p == pJuridica ? QStringLiteral("02")
                                 : QStringLiteral("99");
     }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 264, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    LinhaLayout::Brancos(265, 274),
    {275, 314, A, "Endereço do sacado",
     [](const Contexto& c) {
         // Street and number are joined with one blank. The trim removes that blank when the
         // number is empty.
         return (c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero).trimmed();
     }},
    {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {352, 381, A, "Sacador", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    LinhaLayout::Brancos(382, 391),
    {392, 393, N, "Dias para protesto",
     [](const Contexto& c) { return diasDepoisDoVencimento(c.t(), c.t().DataProtesto()); }},
    {394, 394, N, "Zero", "0"},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Takes the first invoice and does not use the others. Calling front() on an empty list is
// undefined, so this field depends on the comExtensao condition set in remessaSofisa. The 44
// positions are the length of an NF-e access key.
constexpr LinhaLayout kRemessaSofisaCamposExtensao[] = {
    {401, 444, A, "Chave da NF-e", [](const Contexto& c) { return c.t().ListaDadosNFe.front().ChaveNFe; }}};

// Assembles the remittance: the header, one detail per title with an optional message record after
// it, and the trailer of the standard layout.
Remessa400 remessaSofisa()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaSofisaCabecalho)};
    LayoutRegistro detalhe{.nome = QStringLiteral("Detalhe"),
                           .maiusculas = true,
                           .campos = Campos(kRemessaSofisaDetalhe),
                           // The invoice key follows the record when the title refers to an invoice.
                           .extensao = Campos(kRemessaSofisaCamposExtensao),
                           .comExtensao = [](const Contexto& c) { return !c.t().ListaDadosNFe.empty(); }};
    // The message record opens with two fixed digits, so its texts start at position 3.
    std::vector<Campo> mensagem = {{1, 1, N, "Código do registro", "2"}, {2, 2, N, "Zero", "0"}};
    // Five texts of 69 characters: i = 0 fills 3-71 and i = 4 fills 279-347, so the blanks begin
    // at 348. The lambda copies i, since it is called after the loop is over. A title with fewer
    // lines gives empty texts for the rest, and lines beyond the fifth are not written.
    for (int i = 0; i < 5; ++i)
        mensagem.push_back({3 + 69 * i, 71 + 69 * i, A, QStringLiteral("Mensagem %1").arg(i + 1),
                            [i](const Contexto& c) { return c.t().Mensagem.value(i); }});
    mensagem.push_back(Campo::Brancos(348, 394));
    mensagem.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
    // Written only for a title that has a message; otherwise the next record follows the detail
    // directly.
    LayoutRegistro registroMensagem{.nome = QStringLiteral("Mensagem"),
                                    .maiusculas = true,
                                    .campos = mensagem,
                                    .presente = [](const Contexto& c) { return !c.t().Mensagem.isEmpty(); }};
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe, registroMensagem},
                      .trailer = padrao::Remessa400Base().trailer};
}

// The beneficiary of the header, from its first detail: bank 637's own product takes a code of
// zero at 2-3 for a person; under bank 033 the code 1 is the person's (the one its remittance
// writes), any other a company's.
void cabecalhoRetornoSofisa(Contexto& c, const QStringList& linhas, bool pessoaPeloCodigoUm)
{
    // Stops before anything is changed. A file with a header alone has no branch or document to
    // read, and linhas.at(1) below needs the second line.
    if (linhas.size() < 2)
        throw BoletoError(
            QStringLiteral("O arquivo de retorno do Banco Sofisa não tem a linha de detalhe de onde se lêem "
                           "a agência e o CNPJ/CPF do cedente."));
    const QString& h = linhas.at(0);
    const QString& l2 = linhas.at(1);
    TZEDiBoleto& b = c.boleto;
    // A field that is not a number reads as 0. That means a person in the bank's own product, but
    // a company when pessoaPeloCodigoUm is set.
    const qint64 codigo = LerInteiro(Trecho(l2, 2, 3)).value_or(0);
    // The two conventions disagree on the same value: a code of "01" is a company in the first
    // reading and a person in the second.
    const bool empresa = pessoaPeloCodigoUm ? codigo != 1 : codigo != 0;
    // A CNPJ fills all 14 positions from 4 to 17. A CPF has 11 digits and stands at the right end,
    // so the three positions before it are skipped.
    const QString documento = empresa ? Trecho(l2, 4, 17) : Trecho(l2, 7, 17);
    const QString agencia = Trecho(l2, 169, 172).trimmed();
    // The dates in the file have two-digit years. The current year of the context goes along with
    // them, so the reading follows the context's clock.
    const int ano = c.agora.date().year();
    b.DataCreditoLanc = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ano);
    // Called before the beneficiary is overwritten below, so that a check against the configured
    // data still finds it. The empty text stands in the place of the account.
    c.banco.ValidarDadosRetorno(agencia, QString(), false, documento);
    TZEDiCedente& ced = c.cedente;
    // From here on the beneficiary takes the file's data, so what was configured before is lost
    // once the header has been read.
    ced.SetTipoInscricao(empresa ? pJuridica : pFisica);
    ced.Nome = Trecho(h, 47, 76).trimmed();
    ced.SetCNPJCPFDoRetorno(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = Trecho(l2, 173, 173);
    // The file carries no account.
    ced.SetConta(QString());
    // The digit goes with the account: left as it was, it would belong to an account that is no
    // longer set.
    ced.ContaDigito.clear();
    // A file number that is missing or not numeric becomes 0 and does not stop the reading.
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113).trimmed()).value_or(0));
    // The same six positions as DataCreditoLanc, so the file date and the posting date are equal
    // after the header.
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ano);
}

} // namespace

// Offers this header reader to code outside this unit, for either convention of the person code.
std::function<void(boleto::Contexto&, const QStringList&)>
boleto::sofisa::CabecalhoRetorno400(bool pessoaPeloCodigoUm)
{
    // The flag is captured by value, since the returned function is used after this call has
    // ended.
    return [pessoaPeloCodigoUm](Contexto& c, const QStringList& linhas) {
        cabecalhoRetornoSofisa(c, linhas, pessoaPeloCodigoUm);
    };
}

namespace {

// Lists the detail fields by position. The occurrence stands before the motives because their
// texts depend on the type it sets. Entries with the range 1 to 400 receive the whole line, as
// they choose their positions themselves.
Retorno400 retornoSofisa()
{
    return Retorno400{
        .lerCabecalho = [](Contexto& c,
                           const QStringList& linhas) { cabecalhoRetornoSofisa(c, linhas, false); },
        .detalhe = {{38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero, true)},
                    {1, 400, QStringLiteral("Nosso número"),
                     [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                         // With LerNossoNumeroCompleto the check digit at 73 is read too. The
                         // tamanhoNossoNumero rule at the end gives 11 or 10 under the same
                         // condition, and the two have to agree.
                         t.SetNossoNumero(Trecho(linha, 63, c.boleto.LerNossoNumeroCompleto ? 73 : 72));
                     }},
                    {95, 107, QStringLiteral("Nosso número no correspondente"),
                     ler::Texto(&TZEDiTitulo::NossoNumeroCorrespondente)},
                    {108, 108, QStringLiteral("Carteira"), ler::Carteira()},
                    {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                    {111, 116, QStringLiteral("Data da ocorrência"),
                     ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
                    {117, 126, QStringLiteral("Número do documento"),
                     ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                    {1, 400, QStringLiteral("Motivos"),
                     [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                         // Without a positive occurrence code there is no type to explain the
                         // motives with, so none are read.
                         if (LerInteiro(Trecho(linha, 109, 110)).value_or(0) <= 0)
                             return;
                         // Four slots of two characters at 378, 380, 382 and 384. The last one
                         // ends at 385, right before the credit date.
                         for (int pos = 378; pos <= 384; pos += 2) {
                             const QString motivo = Trecho(linha, pos, pos + 1);
                             // The first "00" closes the list, and slots after it are not read:
                             // "03000500" gives just the motive "03".
                             if (motivo == QLatin1String("00"))
                                 break;
                             // Code and text are added in the same pass, so the two lists keep the
                             // same length and an index means the same motive in both.
                             t.MotivoRejeicaoComando << motivo;
                             // Goes through the bank object and so through the text rule of the
                             // descriptor below, which throws when the layout is c240.
                             t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricaoTexto(
                                 t.OcorrenciaOriginal.Tipo, motivo);
                         }
                     }},
                    {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
                    {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                    {174, 175, QStringLiteral("Espécie"),
                     [](Contexto&, TZEDiTitulo& t, const QString& v) {
                         // The reverse of especiesSofisa, keyed by number, so a code of "01" finds
                         // the entry for 1.
                         static const QHash<int, QString> especies = {{1, "DM"},  {2, "NP"},  {3, "CH"},
                                                                      {4, "LC"},  {5, "RC"},  {8, "AS"},
                                                                      {12, "DS"}, {31, "CC"}, {99, "OU"}};
                         const auto n = LerInteiro(v);
                         // An unknown or non-numeric code leaves the title's kind as it was
                         // instead of clearing it.
                         if (n && especies.contains(int(*n)))
                             t.EspecieDoc = especies.value(int(*n));
                     }},
                    {176, 188, QStringLiteral("Despesa de cobrança"),
                     ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                    {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
                    {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
                    {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
                    {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
                    {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
                    {386, 391, QStringLiteral("Data do crédito"),
                     ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}},
        .tamanhoNossoNumero = [](const Contexto& c) { return c.boleto.LerNossoNumeroCompleto ? 11 : 10; }};
}

// Called first by the code and text rules of the descriptor, so under c240 they throw before any
// CNAB 400 table is read. Each rule passes its own message as UTF-8.
void recusarCnab240Sofisa(TZEDiBancoClass& b, const char* mensagem)
{
    if (b.Boleto().LayoutRemessa == c240)
        throw BoletoError(QString::fromUtf8(mensagem));
}

} // namespace

// Declared in the global namespace, so a definition placed inside boleto would be a different
// function and the link would fail.
boleto::TabelaMotivos MotivosSofisa();
// The widths 4 + 3 + 7 + 10 + 1 make the 25 positions that the descriptor declares for the free
// field. The wallet has three positions and enters the digit as well, so both should see the same
// form of it.
constexpr LinhaLayout kTZEDiBancoSofisaCampoLivre[] = {
    {1, 4, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia().trimmed(); }},
    {5, 7, N, "Carteira", [](const Contexto& c) { return c.t().Carteira().trimmed(); }},
    {8, 14, N, "Operação", [](const Contexto& c) { return c.cedente.Operacao; }},
    {15, 24, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {25, 25, N, "Dígito do nosso número", [](const Contexto& c) { return dvSofisa(c.banco, c.t()); }}};

const boleto::DescricaoBanco& TZEDiBancoSofisa()
{
    // Built on the first call and shared by all later ones. The occurrence table is not one to
    // one: codes 6 and 10 both mean toRetornoLiquidado, and 28 and 40 both mean
    // toRetornoDebitoTarifas. Going from a code to its type and back may therefore give another
    // code.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoSofisa"),
        .numero = 637,
        .digito = 9,
        .nome = QStringLiteral("Banco Sofisa"),
        .tamanhoCarteira = 3,
        .tamanhoConta = 10,
        .tamanhoMaximoNossoNum = 10,
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoSofisaCampoLivre)},
        .ocorrencias =
            {.linhas = {{2, toRetornoEntradaConfirmadaNaCIP, QStringLiteral("Entrada Confirmada")},
                        {3, toRetornoRemessaRejeitada, QStringLiteral("Entrada Rejeitada")},
                        {6, toRetornoLiquidado, QStringLiteral("Liquidação Normal")},
                        {8, toRetornoLiquidadoEmCartorio, QStringLiteral("Liquidação em Cartório")},
                        {9, toRetornoBaixaAutomatica, QStringLiteral("Baixa Automática")},
                        {10, toRetornoLiquidado, QStringLiteral("Liquidação Normal")},
                        {12, toRetornoAbatimentoConcedido, QStringLiteral("Confirma Abatimento")},
                        {13, toRetornoAbatimentoCancelado, QStringLiteral("Abatimento Cancelado")},
                        {14, toRetornoVencimentoAlterado, QStringLiteral("Vencimento Alterado")},
                        {15, toRetornoBaixaRejeitada, QStringLiteral("Baixa Rejeitada")},
                        {16, toRetornoInstrucaoRejeitada, QStringLiteral("Instrução Rejeitada")},
                        {19, toRetornoConfirmacaoInstrucaoProtesto,
                         QStringLiteral("Confirma Recebimento de Ordem de Protesto")},
                        {20, toRetornoConfirmacaoInstrucaoSustacaoProtesto,
                         QStringLiteral("Confirma Recebimento de Ordem de Sustação")},
                        {22, toRetornoAlteracaoSeuNumero, QStringLiteral("Seu número alterado")},
                        {23, toRetornoEncaminhadoACartorio, QStringLiteral("Título enviado para cartório")},
                        {24, toRetornoRecebimentoInstrucaoNaoProtestar,
                         QStringLiteral("Confirma recebimento de ordem de não protestar")},
                        {28, toRetornoDebitoTarifas,
                         QStringLiteral("Débito de Tarifas/Custas - Correspondentes")},
                        {40, toRetornoDebitoTarifas,
                         QStringLiteral("Débito de Tarifas/Custas - Correspondentes")},
                        {43, toRetornoBaixaPorProtesto, QStringLiteral("Baixado por ter sido protestado")}},
             .tipoPadrao = toRetornoOutrasOcorrencias,
             .zeroNenhum = true},
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaAlterarControleParticipante},
                                {8, toRemessaAlterarNumeroControle},
                                {9, toRemessaProtestar},
                                {18, toRemessaCancelarInstrucaoProtesto},
                                {98, toRemessaNaoProtestar}}},
        .motivosTexto = MotivosSofisa(),
        .remessa400 = remessaSofisa(),
        .retorno400 = retornoSofisa(),
        .regras = {
            .CalcularDigitoVerificador = [](TZEDiBancoClass& b, TZEDiTitulo& t) { return dvSofisa(b, t); },
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // A one-digit wallet stands for the bank's three-digit one; the title keeps it.
                    static const QHash<int, QString> carteiras = {
                        {1, "121"}, {4, "101"}, {5, "102"}, {6, "201"}};
                    // A wallet that is not a number becomes -1, which is no key of the table, and
                    // so is left alone.
                    const int n = int(LerInteiro(t.Carteira()).value_or(-1));
                    // "4" turns into "101" on the title itself. The three-digit results are not
                    // keys, so a second call changes nothing more.
                    if (carteiras.contains(n))
                        t.SetCarteira(carteiras.value(n));
                    const TZEDiCedente& c = b.Cedente();
                    // Has to follow the wallet change, because both the text and the digit read
                    // the wallet from the title. Branch 1234 with digit 5, wallet 121 and number
                    // 0000000123 give "12345/121/0000000123-" and then the check digit.
                    return PadEsquerda(c.Agencia(), 4) + PadEsquerda(c.AgenciaDigito, 1) + QLatin1Char('/') +
                           PadEsquerda(t.Carteira(), 3) + QLatin1Char('/') +
                           PadEsquerda(t.NossoNumero(), 10) + QLatin1Char('-') + dvSofisa(b, t);
                },
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo&) {
                    // Nothing is filled up here, unlike in the nosso número: branch 1234, digit 5
                    // and code 987 give "12345/987".
                    return b.Cedente().Agencia() + b.Cedente().AgenciaDigito + QLatin1Char('/') +
                           b.Cedente().CodigoCedente;
                },
            .CodOcorrenciaToTipo =
                [](TZEDiBancoClass& b, int codigo) {
                    // The refusal comes before the standard lookup, which would otherwise search
                    // the CNAB 400 codes for a c240 file.
                    recusarCnab240Sofisa(b, "Código de ocorrência não implementado para c240!");
                    return b.CodOcorrenciaToTipoPadrao(codigo);
                },
            .TipoOcorrenciaToCod =
                [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo) {
                    recusarCnab240Sofisa(b, "c240 não implementado!");
                    const QString codigo = b.TipoOcorrenciaToCodPadrao(tipo);
                    // The standard lookup shows a type without a code by an empty text. It is
                    // turned into an exception here, so a caller does not receive an empty code.
                    if (codigo.isEmpty())
                        throw BoletoError(QStringLiteral("Código de tipo de ocorrência identerminado!"));
                    return codigo;
                },
            .TipoOcorrenciaToDescricao =
                [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo) {
                    recusarCnab240Sofisa(b, "c240 não implementado!");
                    return b.TipoOcorrenciaToDescricaoPadrao(tipo);
                },
            .CodMotivoRejeicaoToDescricaoTexto =
                [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, const QString& motivo) {
                    // The search compares the start of the text and not the line's code, so the
                    // order of the lines counts when two texts of a type begin alike.
                    recusarCnab240Sofisa(b, "Cnab 240 não implementado!");
                    // Each text starts with its code: the first that begins with the motive.
                    for (const auto& l : b.Descricao().motivosTexto.linhas)
                        if (std::find(l.tipos.begin(), l.tipos.end(), tipo) != l.tipos.end() &&
                            l.texto.startsWith(motivo))
                            return l.texto;
                    // Reached when no text of this type begins with the motive. The standard
                    // lookup then gets a fixed key in place of the motive, so its answer depends
                    // on the type and not on the code that was read.
                    return b.CodMotivoPadrao(b.Descricao().motivosTexto, tipo, QStringLiteral("\x01"), false);
                },
            .TipoOcorrenciaToCodRemessa = [](TZEDiBancoClass&,
                                             TZEDiTipoOcorrencia) { return QStringLiteral("01"); },
            .GerarRegistroHeader240 = [](TZEDiBancoClass&, int) -> QString {
                // The lambda names its QString return type because a body that only throws would
                // be deduced as void, which does not fit a rule that returns a text.
                throw BoletoError(QStringLiteral("Não permitido para o layout deste banco."));
            },
            .LerRetorno240 =
                [](TZEDiBancoClass& b, const QStringList& linhas) {
                    b.LerRetorno240Padrao(linhas);
                    throw BoletoError(QStringLiteral(
                        "Leitura de retorno padrão CNAB 240 não implementada para Banco Sofisa SA!"));
                }}};
    return d;
}
