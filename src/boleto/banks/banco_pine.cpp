/*
 * Describes two products that share one set of record layouts and one return reader. remessaPine()
 * joins the constant field tables with records generated in loops, retornoPine() lists the readers
 * of the return, and TZEDiBancoPine() puts both into a description that TZEDiBancoPineBradesco()
 * copies and adjusts. Where the products differ inside a shared record, the choice is made while
 * the field is written or read, from the correspondent number of the bank in use. Two settings of
 * the title and beneficiary also steer several fields at once: who issues the slip, and whether an
 * instruction is "94".
 */
#include "boleto/banks/banco_bradesco.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/regra_digito.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <cstdlib>

// Banco Pine (bank 643) and Pine through Bradesco (bank 237, correspondent 643). Both write Pine's
// CNAB 400 (a message record "2" of 69-position lines, the guarantor in record "5" for Pine alone,
// the invoices three to a record "4") and read Pine's return. Pine's own slip carries a módulo-10
// digit over branch, wallet and number and the beneficiary's operation in the free field; through
// Bradesco the slip is bank 237's. Neither writes CNAB 240.
namespace {

using namespace boleto;
using enum TipoCampo;

// Used both as the refusal to write CNAB 240 and as the exception raised when one is read.
const QString kSemCnab240Pine = QStringLiteral("CNAB 240 não permitido para o layout deste banco.");
// A title's invoices go three to a record; a title with more than this many records of invoices is
// refused rather than written short.
constexpr int kRegistrosNotasPine = 33;

// 643 is the correspondent that TZEDiBancoPineBradesco() sets; Pine's own description sets none.
// The field functions below use this test to tell the products apart.
bool correspondenteBradesco(const Contexto& c)
{
    return c.banco.NumeroCorrespondente == 643;
}

// In this mode the first message line takes positions 352-391 of the detail, where the guarantor's
// name would go, and record "2" starts at the second line. Both places ask this function, so the
// first line is neither lost nor written twice.
bool modoMensagem(const TZEDiTitulo& t)
{
    return t.Instrucao1 == QLatin1String("94") || t.Instrucao2 == QLatin1String("94");
}

// The message lines the record "2" takes: from the first, or from the second in message mode, up to
// the fifth.
QStringList linhasMensagem(const TZEDiTitulo& t)
{
    // mid() stops at the end of the list, so a short list is no problem. With three lines, the
    // normal mode gives all three and the message mode the second and third; with a single line,
    // the message mode gives an empty list and the record "2" is left out.
    return t.Mensagem.mid(modoMensagem(t) ? 1 : 0, modoMensagem(t) ? 4 : 5);
}

// The distance is taken without its sign: for a due date of the 10th, the 5th and the 15th of the
// same month both give "5". An invalid date, meaning none was set, gives "0".
QString diasEntre(const QDate& data, const QDate& vencimento)
{
    return data.isValid() ? QString::number(std::llabs(DiasEntre(vencimento, data))) : QStringLiteral("0");
}

// Decides the nosso número in 63-89 and the code in 108 together, so the two fields agree. A value
// other than tbCliEmite counts as issue by the bank.
bool clienteEmite(const Contexto& c)
{
    return c.cedente.ResponEmissao == tbCliEmite;
}

// The return reader keeps its own table from number to code in retornoPine(); a kind added here
// needs its pair there, or it comes back as "OU".
const TabelaCodigos& especiesPine()
{
    static const TabelaCodigos t{.linhas = {{"DM", "01"},
                                            {"NP", "02"},
                                            {"CH", "03"},
                                            {"LC", "04"},
                                            {"RE", "05"},
                                            {"AS", "08"},
                                            {"DS", "12"},
                                            {"CD", "31"},
                                            {"OU", "99"}},
                                 .ignorarCaixa = false,
                                 .aparar = true,
                                 .manterValor = true};
    return t;
}

QString grupoNota(const Contexto& c, int indice)
{
    const auto& notas = c.t().ListaDadosNFe;
    // Groups past the last invoice still fill their 80 positions: 15 blanks for the number, then
    // 65 zeros for the value, date and key.
    if (indice >= int(notas.size()))
        return QString(15, QLatin1Char(' ')) + QString(65, QLatin1Char('0'));
    const TZEDiDadosNFe& n = notas.at(indice);
    // 15 for the number, 13 for the value in cents, 8 for the date and 44 for the key make the 80
    // positions of one group.
    return PadDireita(n.NumNFe, 15) + PadEsquerda(fonte::Centavos(n.ValorNFe), 13) +
           DataTexto(n.EmissaoNFe, QStringLiteral("ddMMyyyy")) + PadEsquerda(n.ChaveNFe, 44);
}

// Makes the layout of one invoice record by its index from zero. The index is captured by value in
// the field functions, since they run long after this call has returned.
LayoutRegistro registroNotas(int registro)
{
    std::vector<Campo> campos = {{1, 1, N, "Código do registro", "4"}};
    // The groups lie at 2-81, 82-161 and 162-241. Record 2 takes the invoices at indexes 6, 7 and
    // 8, labelled 7 to 9.
    for (int g = 0; g < 3; ++g)
        campos.push_back({2 + 80 * g, 81 + 80 * g, A,
                          QStringLiteral("Nota fiscal %1").arg(3 * registro + g + 1),
                          [registro, g](const Contexto& c) { return grupoNota(c, 3 * registro + g); }});
    campos.push_back(Campo::Brancos(242, 394));
    campos.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
    // A record is present when its first group has an invoice: seven invoices fill records 0, 1
    // and 2, and 7 > 9 fails for record 3. Invoices leave no gaps, so once a record is absent the
    // later ones are too, and ausentesDepois tells how many there are: 32 after the first, 0 after
    // the last.
    return {
        .nome = QStringLiteral("Notas fiscais"),
        .campos = std::move(campos),
        .presente = [registro](const Contexto& c) { return int(c.t().ListaDadosNFe.size()) > 3 * registro; },
        .ausentesDepois = kRegistrosNotasPine - 1 - registro};
}

// The bank number and name are fixed texts, so the header says 643 and BANCO PINE even when the
// slip is issued under bank 237.
constexpr LinhaLayout kRemessaPineCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 46, A, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "643"},
    {80, 94, A, "Nome do banco", "BANCO PINE"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

// Positions 63-89: the nosso número and digit the beneficiary issues with, else zeros.
void nossoNumeroPine(const Contexto& c, QString& saida)
{
    // Whichever branch runs, the pieces are meant to add up to the 27 positions of the field: 24
    // and 3 through Bradesco, 11 and 16 for Pine.
    const bool bradesco = correspondenteBradesco(c);
    if (!clienteEmite(c)) {
        if (bradesco) {
            std::fill_n(AbrirNoFim(saida, 24), 24, QLatin1Char('0'));
            std::fill_n(AbrirNoFim(saida, 3), 3, QLatin1Char(' '));
        } else {
            std::fill_n(AbrirNoFim(saida, 11), 11, QLatin1Char('0'));
            std::fill_n(AbrirNoFim(saida, 16), 16, QLatin1Char(' '));
        }
        return;
    }
    TZEDiTitulo& t = c.t();
    const QString nosso = t.NossoNumero();
    const QString digito = c.banco.CalcularDigitoVerificador(t);
    // The text is appended straight to the record being built, so the start of this field is
    // remembered for the cut below; measuring from the start of the record would cut the fields
    // before it.
    const qsizetype antes = saida.size();
    if (bradesco) {
        // The number and digit zero-filled on the left to 13, or their first 13.
        std::fill_n(AbrirNoFim(saida, 11), 11, QLatin1Char('0'));
        // An 11-digit number with a one-character digit has 12 characters, so one zero is added to
        // reach 13. With the 11 zeros before it that makes 24.
        const qsizetype tamanho = nosso.size() + digito.size();
        if (tamanho < 13)
            std::fill_n(AbrirNoFim(saida, 13 - tamanho), 13 - tamanho, QLatin1Char('0'));
        saida += nosso;
        saida += digito;
        // With 14 characters the field would stand at 25, and the cut at 24 drops the last one so
        // that the three blanks keep their place.
        if (tamanho > 13)
            CortarEm(saida, antes + 24);
        std::fill_n(AbrirNoFim(saida, 3), 3, QLatin1Char(' '));
    } else {
        // There is no filling here: the 11 positions before the blanks are met by a ten-digit
        // number and a one-character digit.
        saida += nosso;
        saida += digito;
        std::fill_n(AbrirNoFim(saida, 16), 16, QLatin1Char(' '));
    }
}

// The fields cover positions 1 to 400 without a gap, so moving or widening one means adjusting its
// neighbours.
constexpr LinhaLayout kRemessaPineDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição do cedente",
     [](const Contexto& c) {
         // Anything other than a person, including an unset type, is written as a company.
         return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");
     }},
    {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {18, 37, A, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {38, 62, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {63, 89, A, "Nosso número", nossoNumeroPine},
    {90, 90, N, "Código da multa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // Code 0 means no fine, 1 a fixed amount and 2 a percentage. The amount and the days that
         // follow test the same positive fine, and the three must keep agreeing.
         return !t.PercentualMulta.positivo()  ? QStringLiteral("0")
                : t.CodigoMulta == cmValorFixo ? QStringLiteral("1")
                                               : QStringLiteral("2");
     }},
    {91, 103, N, "Multa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         if (!t.PercentualMulta.positivo())
             return QStringLiteral("0");
         // The scale follows the code in position 90: a fine of 2 is written as 200 when it is an
         // amount, with two decimals, and as 20000 when it is a percentage, with four.
         return QString::number(t.PercentualMulta.emCasas(t.CodigoMulta == cmValorFixo ? 2 : 4));
     }},
    {104, 105, N, "Dias para a multa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // Without a fine the days are zero even if the title still has a fine date.
         return t.PercentualMulta.positivo() ? diasEntre(t.DataMulta, t.Vencimento()) : QStringLiteral("0");
     }},
    LinhaLayout::Brancos(106, 107),
    {108, 108, A, "Carteira",
     [](const Contexto& c) {
         // The letters and numbers differ by product, but the split is the same: 4 or D when the
         // beneficiary issues the slip, 7 or 1 otherwise.
         const bool cliente = clienteEmite(c);
         if (correspondenteBradesco(c))
             return cliente ? QStringLiteral("4") : QStringLiteral("7");
         return cliente ? QStringLiteral("D") : QStringLiteral("1");
     }},
    {109, 110, N, "Código de ocorrência",
     [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
    {111, 120, A, "Seu número",
     [](const Contexto& c) { return c.t().SeuNumero.isEmpty() ? c.t().NumeroDocumento : c.t().SeuNumero; }},
    {121, 126, N, "Vencimento", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco cobrador", fonte::NumeroBancoAcrescido},
    {143, 147, N, "Agência cobradora", "00000"},
    {148, 149, A, "Espécie do título",
     [](const Contexto& c) { return especiesPine().codigo(c.t().EspecieDoc); }},
    {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {151, 156, N, "Data de emissão", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 158, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1.trimmed(); }},
    {159, 160, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2.trimmed(); }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c) {
         // A discount date left on a title without a discount is not written; zeros go in its
         // place.
         const TZEDiTitulo& t = c.t();
         return t.ValorDesconto.positivo() ? fonte::DataCurta(t.DataDesconto) : QStringLiteral("000000");
     }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         return c.t().Sacado.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02");
     }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 264, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    LinhaLayout::Brancos(265, 274),
    {275, 314, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {327, 334, Ar, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {352, 391, A, "Mensagem ou sacador avalista",
     [](const Contexto& c) {
         // The guarantor's name has no field in record "5", which carries only the document and
         // address, so this is the one place in the remittance that can hold it. A title in
         // message mode without messages gives an empty text.
         const TZEDiTitulo& t = c.t();
         return modoMensagem(t) ? t.Mensagem.value(0) : t.Sacado.SacadoAvalista.NomeAvalista;
     }},
    {392, 393, N, "Dias para protesto",
     [](const Contexto& c) { return diasEntre(c.t().DataProtesto(), c.t().Vencimento()); }},
    {394, 394, N, "Zero", "0"},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// The code is followed by a long blank stretch because the guarantor's data begin only at position
// 122. The name is not among the fields, though it decides whether the record is written.
constexpr LinhaLayout kRemessaPineAvalista[] = {
    {1, 1, N, "Código do registro", "5"},
    LinhaLayout::Brancos(2, 121),
    {122, 123, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) {
         return c.t().Sacado.SacadoAvalista.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02");
     }},
    {124, 137, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {138, 177, A, "Endereço do avalista",
     [](const Contexto& c) {
         const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
         // The parts are joined with plain spaces, so an empty number leaves two spaces together
         // between street and complement.
         return a.Logradouro + QLatin1Char(' ') + a.Numero + QLatin1Char(' ') + a.Complemento;
     }},
    {178, 189, A, "Bairro do avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.Bairro; }},
    // The CEP goes as its digits: a hyphen has no place in a numeric field.
    {190, 197, N, "CEP do avalista",
     [](const Contexto& c, QString& saida) {
         AcrescentarSomenteDigitos(saida, c.t().Sacado.SacadoAvalista.CEP);
     }},
    {198, 212, A, "Cidade do avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.Cidade; }},
    {213, 214, A, "UF do avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.UF; }},
    LinhaLayout::Brancos(215, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// The order of the detail list is the order of a title's records: the detail, the messages, the
// guarantor and then the invoices.
Remessa400 remessaPine()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaPineCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessaPineDetalhe)};
    // The code here fills positions 1 and 2, unlike the one-position code of the other records, so
    // the first message starts at 3.
    std::vector<Campo> mensagem = {{1, 2, N, "Código do registro", "20"}};
    // The five lines lie at 3-71, 72-140, 141-209, 210-278 and 279-347, and the blanks continue
    // from 348. In message mode the first slot holds the title's second line and the fifth stays
    // empty.
    for (int i = 0; i < 5; ++i)
        mensagem.push_back({3 + 69 * i, 71 + 69 * i, A, QStringLiteral("Mensagem %1").arg(i + 1),
                            [i](const Contexto& c) { return linhasMensagem(c.t()).value(i); }});
    mensagem.push_back(Campo::Brancos(348, 394));
    mensagem.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
    LayoutRegistro registroMensagem{
        .nome = QStringLiteral("Mensagem"),
        .maiusculas = true,
        .campos = std::move(mensagem),
        .presente = [](const Contexto& c) { return !linhasMensagem(c.t()).isEmpty(); }};
    LayoutRegistro avalista{.nome = QStringLiteral("Sacador avalista"),
                            .maiusculas = true,
                            .campos = Campos(kRemessaPineAvalista),
                            .presente = [](const Contexto& c) {
                                // Through Bradesco the record is never written, whatever the title
                                // holds; for Pine a name made only of spaces counts as no
                                // guarantor.
                                return !correspondenteBradesco(c) &&
                                       !c.t().Sacado.SacadoAvalista.NomeAvalista.trimmed().isEmpty();
                            }};
    Remessa400 r{.cabecalho = cabecalho,
                 .detalhe = {detalhe, registroMensagem, avalista},
                 .trailer = padrao::Remessa400Base().trailer};
    // The number of layouts is fixed in advance, and the presence test of each one leaves out
    // those a title does not need.
    for (int i = 0; i < kRegistrosNotasPine; ++i)
        r.detalhe.push_back(registroNotas(i));
    // 33 records of three give room for 99 invoices: 99 pass and 100 are refused. Without this
    // check the invoices from the hundredth on would have no record to go to.
    r.conferirTitulo = [](Contexto& c) {
        if (int(c.t().ListaDadosNFe.size()) > 3 * kRegistrosNotasPine)
            throw BoletoError(QStringLiteral("Banco %1 - %2, Título %3: mais de %4 notas fiscais.")
                                  .arg(ZerosEsquerda(c.banco.Numero, 3), c.banco.Nome, c.t().Identificacao())
                                  .arg(3 * kRegistrosNotasPine));
    };
    return r;
}

// Checks the file against the beneficiary or fills the beneficiary from it, by LeCedenteRetorno.
// The first line must exist; a missing second line reads as empty, which makes the document empty
// and the type a company.
void cabecalhoRetornoPine(Contexto& ctx, const QStringList& linhas)
{
    TZEDiBoleto& b = ctx.boleto;
    TZEDiCedente& ced = ctx.cedente;
    const QString& h = linhas.at(0);
    const QString linha2 = linhas.value(1);
    const QString codigoEmpresa = Trecho(h, 27, 46).trimmed();
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ctx.agora.date().year());
    // A person is type 1 in this return, and the CPF takes the last 11 of the 14 positions of the
    // document field.
    const bool fisica = LerInteiro(Trecho(linha2, 2, 3)).value_or(0) == 1;
    const QString documento = fisica ? Trecho(linha2, 7, 17) : Trecho(linha2, 4, 17);
    // The document goes to the bank's own validation before the company code is compared, in both
    // modes.
    ctx.banco.ValidarDadosRetorno(QString(), QString(), false, documento);
    // The codes are compared as text after trimming, so leading zeros count: "00123" and "123" are
    // different companies here.
    if (!b.LeCedenteRetorno && codigoEmpresa != ced.CodigoCedente.trimmed())
        throw BoletoError(QStringLiteral("Código da Empresa do arquivo inválido ") + codigoEmpresa +
                          QStringLiteral(" c:") + ced.CodigoCedente);
    // The type of registration is taken from the file in both modes; the document, code and name
    // only when the beneficiary is read from it.
    ced.SetTipoInscricao(fisica ? pFisica : pJuridica);
    if (b.LeCedenteRetorno) {
        ced.SetCNPJCPFDoRetorno(documento);
        ced.CodigoCedente = codigoEmpresa;
        ced.Nome = Trecho(h, 47, 76).trimmed();
    }
}

// Makes a date reader for the member given by pointer. A value whose day is "00" leaves the
// title's date untouched, so a field of zeros does not erase or invent a date.
Leitura dataSeDiaInformado(QDate TZEDiTitulo::*campo)
{
    return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
        if (!v.startsWith(QLatin1String("00")))
            t.*campo = LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year());
    };
}

Retorno400 retornoPine()
{
    // Some entries depend on others: the interest reader uses the amount paid, and the step after
    // the detail uses the occurrence type, so both have to be read before they are needed.
    return Retorno400{
        .lerCabecalho = cabecalhoRetornoPine,
        .detalhe =
            {{38, 62, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
             {117, 126, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
             {83, 85, QStringLiteral("Carteira"), ler::Carteira()},
             {174, 175, QStringLiteral("Espécie"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  // The inverse of the codes in especiesPine(). A blank or unreadable field
                  // becomes -1, which the table lacks, and ends as "OU" like an unknown number.
                  static const QHash<int, QString> especies = {{1, "DM"}, {2, "NP"}, {3, "CH"},  {4, "LC"},
                                                               {5, "RE"}, {8, "AS"}, {12, "DS"}, {31, "CD"}};
                  t.EspecieDoc = especies.value(int(LerInteiro(v).value_or(-1)), QStringLiteral("OU"));
              }},
             {1, 400, QStringLiteral("Nosso número"),
              [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                  // The entry takes the whole line because it reads two separate stretches. This
                  // one is the ten positions of Pine's own number.
                  t.SetNossoNumero(Trecho(linha, 63, 72));
                  // mid() counts from zero where Trecho counts from one, so index 94 is position
                  // 95. With the maximum length of 11 set for the Bradesco product, the
                  // correspondent's number is read from 95 to 105.
                  if (c.banco.NumeroCorrespondente == 643)
                      t.NossoNumeroCorrespondente = linha.mid(94, c.banco.TamanhoMaximoNossoNum);
              }},
             {108, 108, QStringLiteral("Característica"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  // Codes 1, 2 and 3 have their own type; anything else, such as the "D" written
                  // in the remittance when the beneficiary issues the slip, is taken as direct.
                  t.CaracTitulo = v == QLatin1String("1")   ? tcSimples
                                  : v == QLatin1String("2") ? tcVinculada
                                  : v == QLatin1String("3") ? tcCaucionada
                                                            : tcDireta;
              }},
             {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
             {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {254, 266, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
             {267, 279, QStringLiteral("Juros"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  t.ValorMoraJuros = LerCentavos(v);
                  // The amount received is not read from the file but derived: 100.00 paid with
                  // 2.50 of interest gives 102.50. ValorPago must already be filled, which is why
                  // its entry stands before this one.
                  t.ValorRecebido = t.ValorMoraJuros + t.ValorPago;
              }},
             {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"), true)},
             {386, 391, QStringLiteral("Data do crédito"), dataSeDiaInformado(&TZEDiTitulo::DataCredito)},
             {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
             {111, 116, QStringLiteral("Data da ocorrência"),
              ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))}},
        .aposDetalhe = [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
            const int codigo = int(LerInteiro(Trecho(linha, 109, 110)).value_or(0));
            // Only the three refusals of ocorrenciasPine(), the entry, the write-off and the
            // instruction, have their motives read.
            if (codigo != 3 && codigo != 15 && codigo != 16)
                return;
            for (int pos = 378; pos <= 386; pos += 2) {
                const QString motivo = Trecho(linha, pos, pos + 1);
                const int numero = int(LerInteiro(motivo).value_or(0));
                // An empty or zero pair is passed over without ending the loop, so a motive after
                // a gap is still found.
                if (numero <= 0)
                    continue;
                // Motive and description are added in the same step and so share an index in the
                // two lists. The motive keeps the file's form, "05", while the description is
                // looked up by the number 5.
                t.MotivoRejeicaoComando << motivo;
                t.DescricaoMotivoRejeicaoComando
                    << c.banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, numero);
            }
        }};
}

// clang-format off
TabelaOcorrencias ocorrenciasPine()
{
    // Codes 1 and 2 lead to the same type, so the type alone does not tell which of them the file
    // had. A code outside the list falls to tipoPadrao. The codes 3, 15 and 16 are also named in
    // retornoPine(), where they open the reading of motives.
    return {.linhas = {
                {1, toRetornoRegistroConfirmado, QStringLiteral("Entrada Confirmada"), true},
                {2, toRetornoRegistroConfirmado, QStringLiteral("Entrada Confirmada")},
                {3, toRetornoRegistroRecusado, QStringLiteral("Entrada Rejeitada")},
                {6, toRetornoLiquidado, QStringLiteral("Liquidação Normal")},
                {8, toRetornoLiquidadoEmCartorio, QStringLiteral("Liquidação em Cartório")},
                {9, toRetornoBaixaAutomatica, QStringLiteral("Baixa Automática")},
                {10, toRetornoBaixaPorTerSidoLiquidado, QStringLiteral("Baixa por ter sido liquidado")},
                {12, toRetornoAbatimentoConcedido, QStringLiteral("Confirma Abatimento")},
                {13, toRetornoAbatimentoCancelado, QStringLiteral("Abatimento Cancelado")},
                {14, toRetornoVencimentoAlterado, QStringLiteral("Vencimento Alterado")},
                {15, toRetornoBaixaRejeitada, QStringLiteral("Baixa Rejeitada")},
                {16, toRetornoInstrucaoRejeitada, QStringLiteral("Instrução Rejeitada")},
                {19, toRetornoRecebimentoInstrucaoProtestar, QStringLiteral("Confirma Recebimento de Ordem de Protesto")},
                {20, toRetornoRecebimentoInstrucaoSustarProtesto, QStringLiteral("Confirma Recebimento de Ordem de Sustação")},
                {22, toRetornoAlteracaoSeuNumero, QStringLiteral("Seu número alterado")},
                {23, toRetornoEncaminhadoACartorio, QStringLiteral("Título enviado para cartório")},
                {24, toRetornoRecebimentoInstrucaoNaoProtestar, QStringLiteral("Confirma recebimento de ordem de não protestar")},
                {28, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, QStringLiteral("Débito de Tarifas/Custas – Correspondentes")},
                {40, toRetornoDebitoTarifas, QStringLiteral("Tarifa de Entrada (debitada na Liquidação)")},
                {43, toRetornoBaixaPorProtesto, QStringLiteral("Baixado por ter sido protestado")},
                {96, toRetornoTarifaInstrucao, QStringLiteral("Tarifa Sobre Instruções – Mês anterior")},
                {97, toRetornoTarifaMensalBaixasCarteira, QStringLiteral("Tarifa Sobre Baixas – Mês Anterior")}},
            .tipoPadrao = toRetornoOutrasOcorrencias};
}

// clang-format on

} // namespace

boleto::TabelaMotivos MotivosPine();
// The widths 4, 3, 7, 10 and 1 make the 25 positions the layout declares. The operation is reduced
// to its last seven characters, and the digit at the end covers the branch, wallet and number but
// not the operation.
constexpr LinhaLayout kTZEDiBancoPineCampoLivre[] = {
    {1, 4, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {5, 7, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {8, 14, N, "Operação", [](const Contexto& c) { return Ultimos(c.cedente.Operacao, 7); }},
    {15, 24, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {25, 25, N, "Dígito do nosso número",
     [](const Contexto& c) { return c.banco.CalcularDigitoVerificador(c.t()); }}};

namespace {

// The digit of the nosso número by the bank's rule (and the weights the settings give in its
// place) over the branch, the wallet and the number as the bank's nosso número joins them, joined
// on the stack instead of in a string.
QString digitoPine(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const RegraDigito& regra = b.Descricao().digitoNossoNumero;
    // A setting replaces the rule's weight only when it is above zero, and each of the three is
    // decided by itself, so one can be changed while the others stay with the rule.
    const int inicial = b.MultiplicadorInicialDV > 0 ? b.MultiplicadorInicialDV : regra.pesoInicial;
    const int final_ = b.MultiplicadorFinalDV > 0 ? b.MultiplicadorFinalDV : regra.pesoFinal;
    const int atual = b.MultiplicadorAtualDV > 0 ? b.MultiplicadorAtualDV : regra.pesoAtual;
    const QString& agencia = b.Cedente().Agencia();
    const QString& carteira = t.Carteira();
    const QString nosso = t.NossoNumero();
    // The usual 4 + 3 + 10 = 17 characters fit well within the 64 kept on the stack; longer input
    // moves the array to the heap by itself. The size is the exact sum of the three parts, because
    // the copies below do no checking of their own.
    QVarLengthArray<char16_t, 64> juntos(agencia.size() + carteira.size() + nosso.size());
    // Each copy returns the place after its last character, where the next part begins. The order
    // of branch, wallet and number matters, since the weights depend on position.
    char16_t* p = std::copy(agencia.utf16(), agencia.utf16() + agencia.size(), juntos.data());
    p = std::copy(carteira.utf16(), carteira.utf16() + carteira.size(), p);
    std::copy(nosso.utf16(), nosso.utf16() + nosso.size(), p);
    // The view points into the local array, so only the resulting text may leave the function.
    return CalcularDigito(regra, QStringView(juntos.data(), juntos.size()), inicial, final_, atual).texto;
}

} // namespace

const boleto::DescricaoBanco& TZEDiBancoPine()
{
    // Built on the first call and shared from then on. The designated initialisers have to follow
    // the declaration order of the members, so a new one cannot be put just anywhere.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoPine"),
        .numero = 643,
        .digito = 2,
        .nome = QStringLiteral("Pine"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 3,
        .tamanhoConta = 6,
        .tamanhoMaximoNossoNum = 10,
        .digitoNossoNumero = regras::Modulo10(),
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoPineCampoLivre)},
        .ocorrencias = ocorrenciasPine(),
        // The commands 18, 10 and 47 stand for the types this layout family gives them.
        .comandos = {.soEscrita = {{toRemessaBaixar, 2},
                                   {toRemessaConcederAbatimento, 4},
                                   {toRemessaCancelarAbatimento, 5},
                                   {toRemessaAlterarVencimento, 6},
                                   {toRemessaProtestar, 9},
                                   {toRemessaSustarProtesto, 18},
                                   {toRemessaNaoProtestar, 10},
                                   {toRemessaAlterarValorTitulo, 47}}},
        .motivos =
            [] {
                // MotivosPine() gives a table by value, so the default for unknown motives can be
                // set on it before it goes into the description.
                TabelaMotivos m = MotivosPine();
                m.padrao = TabelaMotivos::OutrosMotivos;
                return m;
            }(),
        .recusa240 = kSemCnab240Pine,
        .remessa400 = remessaPine(),
        .retorno400 = retornoPine(),
        .regras = {
            .FormatarNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // The same three parts in the same order as digitoPine() joins them; a change
                    // to one calls for the same change in the other.
                    return b.Cedente().Agencia() + t.Carteira() + t.NossoNumero();
                },
            .CalcularDigitoVerificador = digitoPine,
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // Only the number and its digit are printed, as in 0000012345-6, although the
                    // digit also covers the branch and wallet.
                    return t.NossoNumero() + QLatin1Char('-') + b.CalcularDigitoVerificador(t);
                },
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo&) {
                    return b.Cedente().Agencia() + QLatin1Char('/') + b.Cedente().CodigoCedente;
                },
            .GetLocalPagamento =
                [](TZEDiBancoClass& b) {
                    // Asked at run time because TZEDiBancoPineBradesco() keeps this rule in its
                    // copy, and the same function therefore serves both slips.
                    return b.NumeroCorrespondente == 643
                               ? QStringLiteral(
                                     "Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso")
                               : QStringLiteral("Canais eletrônicos, agências ou correspondentes bancários "
                                                "de todo o BRASIL");
                },
            .TipoOcorrenciaToCod = [](TZEDiBancoClass& b,
                                      TZEDiTipoOcorrencia tipo) { return b.TipoOcorrenciaToCodPadrao(tipo); },
            // Both products read Pine's return, under its number and name.
            .LerRetorno400 =
                [](TZEDiBancoClass& b, const QStringList& linhas) {
                    // The number is given outright and not taken from the bank in use, which
                    // through Bradesco would be 237 while the file carries 643.
                    bradesco::LerRetorno400Como(b, linhas, 643, QStringLiteral("Banco Pine"));
                },
            .LerRetorno240 = [](TZEDiBancoClass&,
                                const QStringList&) { throw BoletoError(kSemCnab240Pine); }}};
    return d;
}

// Through Bradesco: bank 237's slip, digit and free field, the nosso número of 11 digits, the
// wallet codes 4 and 7, and the correspondent's nosso número read back.
const boleto::DescricaoBanco& TZEDiBancoPineBradesco()
{
    static const DescricaoBanco d = [] {
        // Calling the function, not reading a variable, makes sure Pine's description exists
        // whichever product is requested first. The remittance, return, occurrences, commands,
        // motives and payment place stay as copied.
        DescricaoBanco p = TZEDiBancoPine();
        const DescricaoBanco& bradesco = TZEDiBancoBradesco();
        p.nomeClasse = QStringLiteral("TZEDiBancoPineBradesco");
        p.nome = QStringLiteral("Bradesco");
        p.numero = 237;
        // This number is what the shared field functions test; without it they would write and
        // read Pine's own variant.
        p.numeroCorrespondente = 643;
        // Also the length of the correspondent's number taken from the return, so changing it
        // changes how much of that line is read.
        p.tamanhoMaximoNossoNum = 11;
        p.tamanhoCarteira = 2;
        p.digitoNossoNumero = bradesco.digitoNossoNumero;
        p.campoLivre = bradesco.campoLivre;
        // Emptied so that Pine's versions, which put the branch and the three-digit wallet before
        // the number, do not stay with a slip that follows bank 237's rules.
        p.regras.FormatarNossoNumero = {};
        p.regras.CalcularDigitoVerificador = {};
        p.regras.MontarCampoNossoNumero = bradesco.regras.MontarCampoNossoNumero;
        // Drops the plain branch and code pair that Pine prints in the beneficiary box.
        p.regras.MontarCampoCodigoCedente = {};
        return p;
    }();
    return d;
}
