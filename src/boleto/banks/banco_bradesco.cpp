/*
 * Builds the description object that tells the engine how to write remittances and read returns
 * for bank 237, and offers helpers in boleto::bradesco for use outside it. Layouts are tables of
 * field positions whose writers draw on a Contexto holding the current title, beneficiary and
 * bank. Small builder functions merge those tables into the standard CNAB records, and
 * TZEDiBancoBradesco gathers the results once, on its first call. Rules that need code, such as
 * the nosso número with its digit, sit beside the tables as callbacks. Return readers go the other
 * way, cutting fixed positions from a line to fill the title or the beneficiary.
 */
#include "boleto/banks/banco_bradesco.h"

#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"
#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <algorithm>

// Bank 237, Bradesco: módulo-11 nosso-número digit with weights 2 to 7 and "P" for a remainder of
// 1; CNAB 400 with message and guarantor records and the invoice key past position 400; CNAB 240
// with segments P, Q and R; occurrence codes that differ between the two layouts.
namespace boleto::bradesco {

using enum TipoCampo;

Decimal MoraJurosDia(const TZEDiTitulo& t)
{
    const Decimal cem(100), trinta(30);
    switch (t.CodigoMoraJuros) {
    case cjValorDia:
        return t.ValorMoraJuros;
    case cjTaxaMensal:
        return t.ValorMoraJuros * t.ValorDocumento() / cem / trinta;
    case cjValorMensal:
        return t.ValorMoraJuros / trinta;
    case cjTaxaDiaria:
        return t.ValorMoraJuros * t.ValorDocumento() / cem;
    default:
        return {};
    }
}

// The title's member of the same name holds a percentage, or an amount when MultaValorFixo is set;
// this always answers with a percentage. A fixed 5.00 on a document of 200.00 becomes 5 / 200 *
// 100 = 2.5.
Decimal PercentualMulta(const TZEDiTitulo& t)
{
    if (!t.MultaValorFixo)
        return t.PercentualMulta;
    // Guards the division below, which needs a document value above zero.
    if (!t.ValorDocumento().positivo())
        return {};
    return t.PercentualMulta / t.ValorDocumento() * Decimal(100);
}

void CarteiraNumero(const Contexto& c, QString& saida)
{
    // Going through an integer turns "09" into 9, and the numeric field pads it again. A wallet
    // that does not read as an integer is written as 0, with no error.
    AcrescentarNumero(saida, LerInteiro(c.t().Carteira()).value_or(0));
}

namespace {

// The digits of a text as a number, added at the end of saida. A numeric field takes leading
// zeros as part of its padding, so they are left in (no digits at all is a field of zeros, as
// "0" is); past eighteen digits the number is what toLongLong reads of them, as it always was.
void acrescentarNumeroDosDigitos(QString& saida, const QString& texto)
{
    // saida may already hold earlier fields of the record, so only what is added from this point
    // on is counted and replaced.
    const qsizetype inicio = saida.size();
    AcrescentarSomenteDigitos(saida, texto);
    // Eighteen digits always fit a 64-bit integer. With more, the number is read and rewritten:
    // fifteen zeros followed by 12345 shrink to 12345, and a value beyond the 64-bit range makes
    // toLongLong return 0. The reading comes before truncate because the view looks into saida
    // itself.
    if (saida.size() - inicio > 18) {
        const qlonglong numero = QStringView(saida).mid(inicio).toLongLong();
        saida.truncate(inicio);
        saida.append(QString::number(numero));
    }
}

} // namespace

// Keeps the digits and drops the rest, so "1234-5" goes out as 12345. ContaNumero does the same
// for the account.
void AgenciaNumero(const Contexto& c, QString& saida)
{
    acrescentarNumeroDosDigitos(saida, c.cedente.Agencia());
}

void ContaNumero(const Contexto& c, QString& saida)
{
    acrescentarNumeroDosDigitos(saida, c.cedente.Conta());
}

// Fills the 60 positions 335 to 394 of the detail: 15 + 2 + 43 for a guarantor, so one width
// cannot change alone. The choice rests on the guarantor's document, not on the name; without it
// the first message line is used, or an empty text if there is none.
QString AvalistaOuMensagem(const Contexto& c)
{
    const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
    if (!a.CNPJCPF.isEmpty())
        return PadEsquerda(SomenteDigitos(a.CNPJCPF), 15) + QStringLiteral("  ") +
               PadDireita(a.NomeAvalista, 43);
    return c.t().Mensagem.value(0);
}

// An invalid date and 31 December 1999 both give 000000; 1 January 2000 is the first date written.
QString DataDesde2000(const QDate& data)
{
    return data.isValid() && data >= QDate(2000, 1, 1) ? fonte::DataCurta(data) : QStringLiteral("000000");
}

// Makes a header reader that recognises the beneficiary by the agreement code. The returned
// function keeps copies of both parameters, so it can be stored and called later. inicioAgencia is
// a position in the second line, counted from 1; digitosDoConvenio reduces the configured
// agreement to its digits before the comparison.
std::function<void(Contexto&, const QStringList&)> CabecalhoRetornoPeloConvenio(int inicioAgencia,
                                                                                bool digitosDoConvenio)
{
    return [inicioAgencia, digitosDoConvenio](Contexto& ctx, const QStringList& linhas) {
        TZEDiBoleto& b = ctx.boleto;
        TZEDiCedente& ced = ctx.cedente;
        const QString& h = linhas.at(0);
        // The header must exist, since at(0) requires it. The second line may be missing: value(1)
        // then gives an empty text, and agency and account come out empty.
        const QString linha2 = linhas.value(1);
        const QString codigoEmpresa = Trecho(h, 27, 46).trimmed();
        // mid counts from 0 and layout positions from 1, hence the - 1 here and the 29 for
        // position 30 below. With an account width of 7 the account is 30 to 36, and its digit is
        // read from 37 further down.
        const QString agencia = linha2.mid(inicioAgencia - 1, ctx.banco.TamanhoAgencia).trimmed();
        const QString conta = linha2.mid(29, ctx.banco.TamanhoConta).trimmed();
        const int ano = ctx.agora.date().year();
        b.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113)).value_or(0));
        b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ano);
        b.DataCreditoLanc = LerData(Trecho(h, 380, 385), QStringLiteral("ddMMyy"), ano);
        // The slices follow the lengths of the documents: 7 to 17 holds the 11 digits of a CPF, 4
        // to 17 the 14 of a CNPJ.
        const bool fisica = Trecho(linha2, 2, 3) == QLatin1String("11");
        const QString documento = fisica ? Trecho(linha2, 7, 17) : Trecho(linha2, 4, 17);
        ctx.banco.ValidarDadosRetorno(agencia, conta, false, QString());
        b.NomearBeneficiarioRetorno(QString(), codigoEmpresa, true);
        const QString convenio = digitosDoConvenio ? SomenteDigitos(ced.Convenio) : ced.Convenio;
        // With LeCedenteRetorno the file supplies the beneficiary, so there is nothing to compare.
        // Otherwise the code has to equal the agreement padded on the left to 20, the width of 27
        // to 46. When this throws, the file number and dates are already stored, but the
        // assignments below have not run.
        if (!b.LeCedenteRetorno && codigoEmpresa != PadEsquerda(convenio, 20))
            throw EZEDiBoleto(QStringLiteral("Código da Empresa do arquivo inválido"));
        ced.SetTipoInscricao(fisica ? pFisica : pJuridica);
        if (b.LeCedenteRetorno) {
            ced.SetCNPJCPFDoRetorno(documento);
            ced.CodigoCedente = codigoEmpresa;
            ced.Nome = Trecho(h, 47, 76).trimmed();
            ced.SetAgencia(agencia);
            // The agency digit is not taken from the file; a fixed 0 replaces the one configured.
            ced.AgenciaDigito = QStringLiteral("0");
            ced.SetConta(conta);
            ced.ContaDigito = Trecho(linha2, 37, 37);
        }
    };
}

// Makes the reader that adds a line's reasons to the title, one entry in each of the two lists at
// a time, so that codes and texts stay paired. OcorrenciaOriginal has to be set beforehand,
// because its type selects the texts. soNumeros decides whether a field that is not a number stops
// the reading with an exception.
LeituraLinha MotivosRetorno400(bool soNumeros)
{
    return [soNumeros](Contexto& ctx, TZEDiTitulo& t, const QString& linha) {
        // Blank counts as 00, so the exception is kept for text that is present but unreadable.
        // Without soNumeros such text gives an empty optional.
        const auto numero = [soNumeros](const QString& texto, const char* oQue) -> std::optional<qint64> {
            const QString v = texto.trimmed().isEmpty() ? QStringLiteral("00") : texto;
            const auto n = LerInteiro(v);
            if (!n && soNumeros)
                throw BoletoError(
                    QStringLiteral("%1 \"%2\" não é um número").arg(QString::fromUtf8(oQue), texto));
            return n;
        };
        // -1 stands for an occurrence that did not read as a number. It matches neither 19 nor the
        // list below, so the line follows the general path.
        const int codigo = int(numero(Trecho(linha, 109, 110), "código de ocorrência").value_or(-1));
        const auto adicionar = [&](const QString& motivo, const QString& texto) {
            t.MotivoRejeicaoComando << motivo;
            t.DescricaoMotivoRejeicaoComando << texto;
        };
        // Occurrence 19 has its answer in position 295. Whatever is not A, a blank included, is
        // described as D, and the early return keeps the five reason slots from being read.
        if (codigo == 19) {
            const QString aceite = Trecho(linha, 295, 295);
            adicionar(aceite, aceite == QLatin1String("A") ? QStringLiteral("A - Aceito")
                                                           : QStringLiteral("D - Desprezado"));
            return;
        }
        // For these occurrences a first reason of zero is looked up like the others. Occurrence 6
        // with 00 asks for the text of 00; occurrence 3 with 00 gets "Sem Motivo" without a
        // lookup.
        static const int sempre[] = {2, 6, 9, 10, 15, 17};
        const bool primeiroSempre =
            std::find(std::begin(sempre), std::end(sempre), codigo) != std::end(sempre);
        // The five slots are two characters wide, from 319-320 to 327-328. The first always adds
        // an entry and a later one does so when it is not zero; a zero does not end the loop. For
        // occurrence 3, "0800160000" adds 08 and 16.
        for (int i = 0; i < 5; ++i) {
            QString motivo = Trecho(linha, 319 + 2 * i, 320 + 2 * i);
            if (motivo.trimmed().isEmpty())
                motivo = QStringLiteral("00");
            // An empty optional is not equal to 0, so when soNumeros is off a motive with letters,
            // such as P1, counts as a reason and goes to the lookup.
            const bool zero = numero(motivo, "código de motivo") == 0;
            if (i == 0 && !primeiroSempre && zero)
                adicionar(motivo, QStringLiteral("Sem Motivo"));
            else if (i == 0 || !zero)
                adicionar(motivo,
                          ctx.banco.CodMotivoRejeicaoToDescricaoTexto(t.OcorrenciaOriginal.Tipo, motivo));
        }
    };
}

// Builds one bank's reason table out of another's. A base text survives for a type unless the type
// is in tiposSemTexto, the type and code are in codigosSemTexto, or proprios replaces them. The
// rows of proprios are not filtered, so a type stripped of its base texts can still have some of
// its own.
TabelaMotivos MotivosDerivados(const TabelaMotivos& base,
                               const std::vector<TZEDiTipoOcorrencia>& tiposSemTexto,
                               const std::vector<std::pair<TZEDiTipoOcorrencia, QString>>& codigosSemTexto,
                               const std::vector<TabelaMotivos::Linha>& proprios)
{
    const auto contem = [](const auto& lista, const auto& valor) {
        return std::find(lista.begin(), lista.end(), valor) != lista.end();
    };
    // The comparison is textual: an own "7" would not replace a base "07".
    const auto proprio = [&](TZEDiTipoOcorrencia tipo, const QString& codigo) {
        return std::any_of(proprios.begin(), proprios.end(), [&](const TabelaMotivos::Linha& l) {
            return l.codigo == codigo && contem(l.tipos, tipo);
        });
    };
    // The copy keeps whatever the table holds besides its rows; the rows are rebuilt below and
    // base stays unchanged.
    TabelaMotivos t = base;
    t.linhas.clear();
    // A base row can list several types of which one loses its text, so rows are taken apart into
    // one per type. A row for two types with one dropped leaves a row for the other, in the base's
    // order.
    for (const TabelaMotivos::Linha& l : base.linhas)
        for (TZEDiTipoOcorrencia tipo : l.tipos)
            if (!contem(tiposSemTexto, tipo) && !contem(codigosSemTexto, std::pair{tipo, l.codigo}) &&
                !proprio(tipo, l.codigo))
                t.linhas.push_back({{tipo}, l.codigo, l.texto});
    // These rows cannot clash with those above, because proprio has already kept the same type and
    // code out.
    t.linhas.insert(t.linhas.end(), proprios.begin(), proprios.end());
    return t;
}

// Runs the standard CNAB 400 reading while the bank object carries another number and name. Code
// that looks at b during the reading sees the borrowed values; the former ones are back when this
// returns, and also when the reading throws.
void LerRetorno400Como(TZEDiBancoClass& b, const QStringList& linhas, int numero, const QString& nome)
{
    // Restoring in the destructor covers every way out of the function. The object must be created
    // before the two assignments below, since created after them it would save the borrowed number
    // and name.
    struct Restaurar
    {
        TZEDiBancoClass& b;
        int numero;
        QString nome;
        ~Restaurar()
        {
            b.Numero = numero;
            b.Nome = nome;
        }
    } restaurar{b, b.Numero, b.Nome};
    b.Numero = numero;
    b.Nome = nome;
    b.LerRetorno400Padrao(linhas);
}

} // namespace boleto::bradesco

namespace {

using namespace boleto;
using namespace boleto::bradesco;
using enum TipoCampo;

// Decides number and digit together. When the bank issues the boleto and the title has no number,
// or has zeros over the bank's full width, the answer is a run of zeros with a fixed digit 0.
// Otherwise the title's number is returned as it stands with its computed digit, or with 0 if it
// is empty.
std::pair<QString, QString> nossoNumeroEDigitoBradesco(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const QString nosso = t.NossoNumero();
    if (b.Cedente().ResponEmissao == tbBancoEmite) {
        // The bank numbers a title whose nosso número is the zeros of the bank's width.
        const bool zerosDoBanco =
            nosso.size() == b.TamanhoMaximoNossoNum &&
            std::all_of(nosso.cbegin(), nosso.cend(), [](QChar c) { return c == u'0'; });
        // A shorter run of zeros is not the bank's: with a width of 11, "000" is returned as given
        // with a computed digit, while eleven zeros fall through to the return below.
        if (!nosso.isEmpty() && !zerosDoBanco)
            return {nosso, b.CalcularDigitoVerificador(t)};
        // The title's number may be empty here, so the count of zeros comes from the bank's rule
        // for the wallet.
        return {QString(b.CalcularTamMaximoNossoNumero(t.Carteira(), nosso), QLatin1Char('0')),
                QStringLiteral("0")};
    }
    return {nosso, nosso.isEmpty() ? QStringLiteral("0") : b.CalcularDigitoVerificador(t)};
}

// Number and digit are the two halves of one pair, taken here and in digitoRemessa, which keeps
// them in step in the records that use both.
QString nossoNumeroRemessa(const Contexto& c)
{
    return c.NossoNumeroEDigito().first;
}

QString digitoRemessa(const Contexto& c)
{
    return c.NossoNumeroEDigito().second;
}

QString contaDigito(const Contexto& c)
{
    // Used for position 37 of the detail, where a blank digit becomes 0; fechoRegistro writes
    // ContaDigito as it stands at 382.
    const QString d = c.cedente.ContaDigito.trimmed();
    return d.isEmpty() ? QStringLiteral("0") : d;
}

// Street, number, complement and district, a blank between each.
void enderecoSacado(const Contexto& c, QString& saida)
{
    // AbrirNoFim makes room for one character at the end of saida. The blank is stored even when
    // the district after it is empty. Both users, detail 275-314 and segment Q 74-113, are 40
    // positions wide.
    comum::EnderecoSacadoAcrescido(c, saida);
    *AbrirNoFim(saida, 1) = QLatin1Char(' ');
    AcrescentarTexto(saida, c.t().Sacado.Bairro);
}

// The beneficiary's block and the nosso número that close the message and guarantor records.
std::vector<Campo> fechoRegistro(bool digitoAlinhado)
{
    // These fields cover 367 to 400 without a gap, so a record that takes them has to account for
    // 1 to 366 itself. digitoAlinhado changes nothing but the kind of field 382: the message
    // record passes false, the guarantor record true.
    return {{367, 369, N, "Carteira", CarteiraNumero},
            {370, 374, N, "Agência", AgenciaNumero},
            {375, 381, N, "Conta", ContaNumero},
            {382, 382, digitoAlinhado ? Ar : A, "Dígito da conta",
             [](const Contexto& c) { return c.cedente.ContaDigito; }},
            {383, 393, N, "Nosso número", nossoNumeroRemessa},
            {394, 394, A, "Dígito do nosso número", digitoRemessa},
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};
}

// Positions count from 1 and include both ends. The rows run from 1 to 400 without gap or overlap,
// so a change of width in one has to be made up in its neighbours. A writer either returns its
// text or adds it to the end of saida.
constexpr LinhaLayout kDetalheBradescoCampos[] = {
    {1, 1, N, "Código do registro", "1"},
    LinhaLayout::Zeros(2, 20, "Débito automático"),
    {21, 21, N, "Zero", "0"},
    {22, 24, N, "Carteira", CarteiraNumero},
    {25, 29, N, "Agência", AgenciaNumero},
    {30, 36, N, "Conta", ContaNumero},
    {37, 37, A, "Dígito da conta", contaDigito},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {63, 65, N, "Banco do débito", "000"},
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         // PercentualMulta here is the title's member, tested as it stands, be it percentage or
         // amount. The next field calls the function of the same name, which converts a fixed
         // amount.
         return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
     }},
    {67, 70, N, "Percentual da multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, PercentualMulta(c.t()).emCasas(2)); }},
    {71, 81, N, "Nosso número", nossoNumeroRemessa},
    {82, 82, A, "Dígito do nosso número", digitoRemessa},
    {83, 92, N, "Desconto por dia de antecipação",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDescontoAntDia); }},
    {93, 93, N, "Emissão do boleto", [](const Contexto& c) { return c.banco.DefineTipoDocumento(c.t()); }},
    LinhaLayout::Brancos(94, 105),
    {106, 106, N, "Rateio", "2"},
    LinhaLayout::Brancos(107, 108),
    {109, 110, N, "Código de ocorrência",
     [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    LinhaLayout::Zeros(140, 147, "Banco e agência cobradores"),
    {148, 149, A, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {150, 150, A, "Aceite", "N"},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 160, N, "Instruções", [](const Contexto& c) { return c.banco.DefinePrazoBaixaDevolucao(c.t()); }},
    {161, 173, N, "Juros por dia",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, MoraJurosDia(c.t())); }},
    {174, 179, N, "Data do desconto", [](const Contexto& c) { return DataDesde2000(c.t().DataDesconto); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return c.banco.DefineTipoSacado(c.t()); }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {275, 314, A, "Endereço do sacado", enderecoSacado},
    {315, 326, A, "Mensagem ao sacado", [](const Contexto& c) { return c.t().Sacado.Mensagem; }},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 394, A, "Sacador avalista ou mensagem", AvalistaOuMensagem},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// The key of an NF-e has 44 digits, the width of 401 to 444. front() needs at least one invoice,
// which comExtensao in the layout below checks first. Further invoices of the title are not
// written.
constexpr LinhaLayout kDetalheBradescoCamposExtensao[] = {
    {401, 444, A, "Chave da NF-e", [](const Contexto& c) { return c.t().ListaDadosNFe.front().ChaveNFe; }}};

LayoutRegistro detalheBradesco()
{
    return {.nome = QStringLiteral("Detalhe"),
            .maiusculas = true,
            .campos = Campos(kDetalheBradescoCampos),
            // The invoice key follows the record when the title refers to an invoice.
            .extensao = Campos(kDetalheBradescoCamposExtensao),
            .comExtensao = [](const Contexto& c) { return !c.t().ListaDadosNFe.empty(); }};
}

// Puts the second and third discounts into the standard message record and closes it with the
// shared fields. Positions 360 to 366 are in neither list, so this function does not change them.
LayoutRegistro mensagemBradesco()
{
    std::vector<Campo> campos = {
        {322, 327, N, "Data do desconto 2",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto2); }},
        {328, 340, N, "Valor do desconto 2",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto2); }},
        {341, 346, N, "Data do desconto 3",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto3); }},
        {347, 359, N, "Valor do desconto 3",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto3); }}};
    // The returned vector lives until the loop ends, so its fields can be moved out of it.
    for (Campo& c : fechoRegistro(false))
        campos.push_back(std::move(c));
    LayoutRegistro l = padrao::RegistroMensagem400().com(std::move(campos));
    l.maiusculas = true;
    return l;
}

// Unlike the message record, this one has no standard record beneath it, so its own fields must
// cover the whole line: the blanks from 77 to 366 reach up to the shared fields at 367.
LayoutRegistro avalistaBradesco()
{
    std::vector<Campo> campos = {
        {1, 1, N, "Código do registro", "7"},
        {2, 46, A, "Endereço do avalista",
         [](const Contexto& c) {
             const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
             return (a.Logradouro + QLatin1Char(' ') + a.Numero + QLatin1Char(' ') + a.Bairro).trimmed();
         }},
        {47, 54, A, "CEP do avalista",
         [](const Contexto& c) {
             // The zeros go on the right: "12345" becomes 12345000, and an empty CEP becomes eight
             // zeros.
             return PadDireita(SomenteDigitos(c.t().Sacado.SacadoAvalista.CEP), 8, QLatin1Char('0'));
         }},
        {55, 74, A, "Cidade do avalista",
         [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.Cidade; }},
        {75, 76, A, "UF do avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.UF; }},
        Campo::Brancos(77, 366)};
    for (Campo& c : fechoRegistro(true))
        campos.push_back(std::move(c));
    // This record depends on the guarantor's name, whereas AvalistaOuMensagem looks at the
    // document. A guarantor with a name and no document gets this record while the detail carries
    // the message.
    return {
        .nome = QStringLiteral("Sacador avalista"),
        .maiusculas = true,
        .campos = std::move(campos),
        .presente = [](const Contexto& c) { return !c.t().Sacado.SacadoAvalista.NomeAvalista.isEmpty(); }};
}

Remessa400 remessa400Bradesco()
{
    // The list order is the order of a title's lines: detail, message, guarantor. Header and
    // trailer are taken unchanged from the standard remittance.
    return Remessa400{.cabecalho = padrao::Remessa400Base().cabecalho,
                      .detalhe = {detalheBradesco(), mensagemBradesco(), avalistaBradesco()},
                      .trailer = padrao::Remessa400Base().trailer};
}

QString dataOuZeros(const QDate& data)
{
    // 5 March 2024 becomes 05032024; an invalid date gives zeros of the same width.
    return data.isValid() ? DataTexto(data, QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

bool temProtesto(const TZEDiTitulo& t)
{
    // Segment P uses this one test for the protest code at 221 and the days at 222-223, so the two
    // cannot disagree.
    return t.DataProtesto().isValid() && t.DiasDeProtesto > 0;
}

bool temBaixa(const TZEDiTitulo& t)
{
    // A date equal to the due date does not count. The number of days at 225-227 relies on this to
    // be at least 1.
    return t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
}

// The second and third discounts of segment R: their kind, and date and value only for a kind.
std::vector<Campo> descontoR(int inicio, TZEDiTipoDesconto TZEDiTitulo::*tipo, QDate TZEDiTitulo::*data,
                             Decimal TZEDiTitulo::*valor, const QString& n)
{
    // Produces 24 positions from inicio on: one for the kind, eight for the date, fifteen for the
    // value. With inicio 18 these are 18, 19-26 and 27-41; with 42 they are 42, 43-50 and 51-65.
    // The pointers to members select the discount and are captured by value, so the lambdas can
    // outlive this call.
    return {{inicio, inicio, N, QStringLiteral("Código do desconto ") + n,
             [tipo](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().*tipo); }},
            {inicio + 1, inicio + 8, N, QStringLiteral("Data do desconto ") + n,
             [tipo, data](const Contexto& c) {
                 return c.t().*tipo != 0 ? dataOuZeros(c.t().*data) : QStringLiteral("00000000");
             }},
            {inicio + 9, inicio + 23, N, QStringLiteral("Valor do desconto ") + n,
             [tipo, valor](const Contexto& c) {
                 return c.t().*tipo != 0 && (c.t().*valor).positivo() ? fonte::Centavos(c.t().*valor)
                                                                      : QStringLiteral("0");
             }}};
}

constexpr LinhaLayout kRemessa240BradescoTrailerLote[] = {LinhaLayout::Zeros(24, 29, "Títulos do lote"),
                                                          LinhaLayout::Zeros(30, 46, "Valor dos títulos")};

// Lists just the positions to change in the standard segment P. Number and digit come straight
// from the title and the digit calculation here, not from the pair that the CNAB 400 records use.
constexpr LinhaLayout kRemessa240BradescoP[] = {
    LinhaLayout::Brancos(37, 37),
    {38, 40, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    LinhaLayout::Zeros(41, 45),
    {46, 56, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {57, 57, A, "Dígito do nosso número",
     [](const Contexto& c) { return c.banco.CalcularDigitoVerificador(c.t()); }},
    {60, 60, N, "Tipo de documento", "1"},
    {62, 62, N, "Distribuição do boleto", [](const Contexto& c) { return c.banco.DefineResponsEmissao(); }},
    {196, 220, A, "Uso da empresa",
     [](const Contexto& c) { return c.t().SeuNumero.isEmpty() ? c.t().NumeroDocumento : c.t().SeuNumero; }},
    {221, 221, N, "Código de protesto",
     [](const Contexto& c) {
         return temProtesto(c.t()) ? c.banco.DefineTipoDiasProtesto(c.t()) : QStringLiteral("3");
     }},
    {222, 223, N, "Dias para protesto",
     [](const Contexto& c) {
         return temProtesto(c.t()) ? QString::number(c.t().DiasDeProtesto) : QStringLiteral("0");
     }},
    {224, 224, N, "Código de baixa",
     [](const Contexto& c) { return temBaixa(c.t()) ? QStringLiteral("1") : QStringLiteral("2"); }},
    {225, 227, N, "Dias para baixa", [](const Contexto& c) {
         // Due on 10 March with write-off on 25 March gives 15. Code 1 goes with such a count and
         // code 2 with 0, because both fields test temBaixa.
         return temBaixa(c.t()) ? QString::number(DiasEntre(c.t().Vencimento(), c.t().DataBaixa))
                                : QStringLiteral("0");
     }}};

constexpr LinhaLayout kRemessa240BradescoQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         return c.t().Sacado.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {74, 113, A, "Endereço do sacado", enderecoSacado},
    {129, 136, N, "CEP", fonte::CepSacadoAcrescido},
    {154, 154, N, "Tipo de inscrição do avalista", "0"},
    {155, 169, A, "CNPJ/CPF do avalista", [](const Contexto& c) {
         return PadDireita(c.t().Sacado.SacadoAvalista.CNPJCPF, 15, QLatin1Char('0'));
     }}};

Remessa240 remessa240Bradesco()
{
    Remessa240 r = padrao::Remessa240Base();
    // The batch trailer of this layout carries no title count nor total.
    r.trailerLote = r.trailerLote.com(Campos(kRemessa240BradescoTrailerLote));
    const LayoutRegistro p = padrao::SegmentoP().com(Campos(kRemessa240BradescoP));
    const LayoutRegistro q = padrao::SegmentoQ().com(Campos(kRemessa240BradescoQ));
    // Gathers the changes to segment R before merging them: two discounts back to back from 18 to
    // 65, then filler from 90 to 199 and position 231. Positions 66 to 89 are not touched here.
    std::vector<Campo> difR = descontoR(18, &TZEDiTitulo::TipoDesconto2, &TZEDiTitulo::DataDesconto2,
                                        &TZEDiTitulo::ValorDesconto2, QStringLiteral("2"));
    for (Campo& c : descontoR(42, &TZEDiTitulo::TipoDesconto3, &TZEDiTitulo::DataDesconto3,
                              &TZEDiTitulo::ValorDesconto3, QStringLiteral("3")))
        difR.push_back(std::move(c));
    difR.push_back(Campo::Brancos(90, 127));
    difR.push_back(Campo::Zeros(128, 135));
    difR.push_back(Campo::Brancos(136, 199));
    difR.push_back({231, 231, N, "Aviso para débito", "3"});
    LayoutRegistro rr = padrao::SegmentoR().com(std::move(difR));
    // Segment R is written for a second or third discount or a fine. The kind decides, so a
    // discount date or value with kind 0 does not bring the segment in. A fine given as a fixed
    // amount counts too.
    rr.presente = [](const Contexto& c) {
        const TZEDiTitulo& t = c.t();
        return t.TipoDesconto2 != 0 || t.TipoDesconto3 != 0 || t.PercentualMulta.positivo();
    };
    r.segmentos = {p, q, rr};
    return r;
}

// The address has 77 characters and the transaction identifier 35. If one of them is blank, the
// title's QR code data is left alone.
void dadosPixBradesco(Contexto&, TZEDiTitulo& t, const QString& linha)
{
    const QString url = Trecho(linha, 29, 105).trimmed();
    const QString txId = Trecho(linha, 106, 140).trimmed();
    if (!url.isEmpty() && !txId.isEmpty())
        t.QrCode().PIXQRCodeDinamico(url, txId, t);
}

Retorno400 retorno400Bradesco()
{
    Retorno400 r = padrao::Retorno400Base();
    r.dadosPix = dadosPixBradesco;
    // With the whole nosso número asked for, its digit is read too.
    r.tamanhoNossoNumero = [](const Contexto& c) {
        // Gives 11 for this bank, or 12 with LerNossoNumeroCompleto. The width is read from the
        // context's bank at the time of the call, so it follows that object's own maximum.
        return c.banco.TamanhoMaximoNossoNum + (c.boleto.LerNossoNumeroCompleto ? 1 : 0);
    };
    return r;
}

// clang-format off
TabelaOcorrencias ocorrencias400Bradesco()
{
    // A code means something in its own layout alone. Here 15 is a settlement at the notary's
    // office, 24 a rejected entry and 27 a rejected write-off, while ocorrencias240Bradesco gives
    // these three codes other types, so the tables cannot be merged.
    return {.linhas = {
                {2, toRetornoRegistroConfirmado, QStringLiteral("02-Entrada Confirmada")},
                {3, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")},
                {6, toRetornoLiquidado, QStringLiteral("06-Liquidação Normal")},
                {9, toRetornoBaixadoViaArquivo, QStringLiteral("09-Baixado Automaticamente via Arquivo")},
                {10, toRetornoBaixadoInstAgencia, QStringLiteral("10-Baixado Conforme Instruções da Agência")},
                {11, toRetornoTituloEmSer, QStringLiteral("11-Em Ser - Arquivo de Títulos Pendentes")},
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
                {24, toRetornoEntradaRejeitaCEPIrregular, QStringLiteral("24-Entrada Rejeitada por CEP Irregular")},
                {25, toRetornoProtestoImediatoFalencia, QStringLiteral("25-Confirmação Recebimento Instrução de Protesto Falimentar")},
                {27, toRetornoBaixaRejeitada, QStringLiteral("27-Baixa Rejeitada")},
                {28, toRetornoDebitoTarifas, QStringLiteral("28-Débito de tarifas/custas")},
                {29, toRetornoOcorrenciasDoSacado, QStringLiteral("29-Ocorrências do Pagador")},
                {30, toRetornoAlteracaoOutrosDadosRejeitada, QStringLiteral("30-Alteração de Outros Dados Rejeitados")},
                {32, toRetornoComandoRecusado, QStringLiteral("32-Instrução Rejeitada")},
                {33, toRetornoRecebimentoInstrucaoAlterarDados, QStringLiteral("33-Confirmação Pedido Alteração Outros Dados")},
                {34, toRetornoRetiradoDeCartorio, QStringLiteral("34-Retirado de Cartório e Manutenção Carteira")},
                {35, toRetornoDesagendamentoDebitoAutomatico, QStringLiteral("35-Desagendamento do débito automático")},
                {40, toRetornoEstornoPagamento, QStringLiteral("40-Estorno de Pagamento")},
                {55, toRetornoTituloSustadoJudicialmente, QStringLiteral("55-Sustado Judicial")},
                {68, toRetornoAcertoDadosRateioCredito, QStringLiteral("68-Acerto dos Dados do Rateio de Crédito")},
                {69, toRetornoCancelamentoDadosRateio, QStringLiteral("69-Cancelamento dos Dados do Rateio")},
                {73, toRetornoConfirmacaoRecebPedidoNegativacao, QStringLiteral("73-Confirmação Recebimento Pedido de Negativação")},
                {74, toRetornoConfirmacaoPedidoExclNegativacao, QStringLiteral("74-Confirmação Pedido de Exclusão de Negatativação")}},
            .tipoPadrao = toRetornoOutrasOcorrencias,
            .codigoPadrao = QStringLiteral("02")};
}

// Codes 20 and 46 lead to the same type. Row 20 carries an empty text and the extra flag, which
// leaves 46 as the row with the text and the code that belong to the type.
TabelaOcorrencias ocorrencias240Bradesco()
{
    return {.linhas = {
                {2, toRetornoRegistroConfirmado, QStringLiteral("02-Entrada Confirmada")},
                {3, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")},
                {4, toRetornoTransferenciaCarteiraEntrada, QStringLiteral("04-Transferência de Carteira/Entrada")},
                {5, toRetornoTransferenciaCarteiraBaixa, QStringLiteral("05-Transferência de Carteira/Baixa")},
                {6, toRetornoLiquidado, QStringLiteral("06-Liquidação Normal")},
                {7, toRetornoRecebimentoInstrucaoConcederDesconto, QStringLiteral("07-Confirmação do Recebimento da Instrução de Desconto")},
                {8, toRetornoRecebimentoInstrucaoCancelarDesconto, QStringLiteral("08-Confirmação do Recebimento do Cancelamento do Desconto")},
                {9, toRetornoBaixadoViaArquivo, QStringLiteral("09-Baixado Automaticamente via Arquivo")},
                {11, toRetornoTituloEmSer, QStringLiteral("11-Em Ser - Arquivo de Títulos Pendentes")},
                {12, toRetornoAbatimentoConcedido, QStringLiteral("12-Abatimento Concedido")},
                {13, toRetornoAbatimentoCancelado, QStringLiteral("13-Abatimento Cancelado")},
                {14, toRetornoVencimentoAlterado, QStringLiteral("14-Vencimento Alterado")},
                {15, toRetornoBaixadoFrancoPagamento, QStringLiteral("15-Franco de Pagamento")},
                {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, QStringLiteral("17-Liquidação após baixa ou Título não registrado")},
                {19, toRetornoRecebimentoInstrucaoProtestar, QStringLiteral("19-Confirmação Recebimento Instrução de Protesto")},
                // Read as the cancelled protest, whose own code in this layout is 46.
                {20, toRetornoRecebimentoInstrucaoSustarProtesto, QString(), true},
                {23, toRetornoEncaminhadoACartorio, QStringLiteral("23-Entrada do Título em Cartório")},
                {24, toRetornoRetiradoDeCartorio, QStringLiteral("24-Retirada de Cartório e Manutenção em Carteira")},
                {25, toRetornoBaixaPorProtesto, QStringLiteral("25-Protestado e Baixado")},
                {26, toRetornoComandoRecusado, QStringLiteral("26-Instrução Rejeitada")},
                {27, toRetornoRecebimentoInstrucaoAlterarDados, QStringLiteral("27-Confirmação do Pedido de Alteração de Outros Dados")},
                {28, toRetornoDebitoTarifas, QStringLiteral("28-Débito de tarifas/custas")},
                {29, toRetornoOcorrenciasDoSacado, QStringLiteral("29-Ocorrências do Pagador")},
                {30, toRetornoAlteracaoOutrosDadosRejeitada, QStringLiteral("30-Alteração de Outros Dados Rejeitados")},
                {33, toRetornoAcertoDadosRateioCredito, QStringLiteral("33-Confirmação da Alteração dos Dados do Rateio de Crédito")},
                {34, toRetornoCancelamentoDadosRateio, QStringLiteral("34-Confirmação do Cancelamento dos Dados do Rateio de Crédito")},
                {35, toRetornoDesagendamentoDebitoAutomatico, QStringLiteral("35-Desagendamento do débito automático")},
                {36, toRetornoConfirmacaoEmailSMS, QStringLiteral("36-Confirmação de Envio de E-mail/SMS")},
                {37, toRetornoEmailSMSRejeitado, QStringLiteral("37-Envio de E-mail/SMS Rejeitado")},
                {38, toRetornoAlterarPrazoLimiteRecebimento, QStringLiteral("38-Confirmação de Alteração do Prazo Limite de Recebimento")},
                {39, toRetornoDispensarPrazoLimiteRecebimento, QStringLiteral("39-Confirmação de Dispensa de Prazo Limite de Recebimento")},
                {40, toRetornoAlteracaoSeuNumero, QStringLiteral("40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario")},
                {41, toRetornoAcertoControleParticipante, QStringLiteral("41-Confirmação da Alteração do Número Controle do Participante")},
                {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado, QStringLiteral("42-Confirmação da Alteração dos Dados do Pagador")},
                {43, toRetornoAlterarSacadorAvalista, QStringLiteral("43-Confirmação da Alteração dos Dados do Beneficiário Final")},
                {44, toRetornoChequeDevolvido, QStringLiteral("44-Título Pago com Cheque Devolvido")},
                {45, toRetornoChequeCompensado, QStringLiteral("45-Título Pago com Cheque Compensado")},
                {46, toRetornoRecebimentoInstrucaoSustarProtesto, QStringLiteral("46-Instrução para Cancelar Protesto Confirmada")},
                {47, toRetornoProtestoImediatoFalencia, QStringLiteral("47-Instrução para Protesto para Fins Falimentares Confirmada")},
                {48, toRemessaTransferenciaCarteira, QStringLiteral("48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança")},
                {49, toRetornoTipoCobrancaAlterado, QStringLiteral("49-Alteração de Contrato de Cobrança")},
                {50, toRetornoChequePendenteCompensacao, QStringLiteral("50-Título Pago com Cheque Pendente de Liquidação")},
                {51, toRetornoTituloDDAReconhecidoPagador, QStringLiteral("51-Título DDA Reconhecido pelo Pagador")},
                {52, toRetornoTituloDDANaoReconhecidoPagador, QStringLiteral("52-Título DDA não Reconhecido pelo Pagador")},
                {53, toRetornoTituloDDARecusadoCIP, QStringLiteral("53-Título DDA recusado pela CIP")},
                {54, toRetornoBaixaTituloNegativadoSemProtesto, QStringLiteral("54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto")},
                {73, toRetornoConfirmacaoRecebPedidoNegativacao, QStringLiteral("73-Confirmação Recebimento Pedido de Negativação")}},
            .tipoPadrao = toRetornoOutrasOcorrencias,
            .codigoPadrao = QStringLiteral("02")};
}

// The commands read back from a remittance, the same for both layouts.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>> kComandosLidosBradesco = {
    {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {9, toRemessaProtestar}, {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto}, {8, toRemessaAlterarNumeroControle}, {31, toRemessaOutrasOcorrencias},
    {7, toRemessaAlterarControleParticipante}, {22, toRemessaTransfCessaoCreditoIDProd10},
    {23, toRemessaTransferenciaCarteira}, {24, toRemessaDevTransferenciaCarteira}, {68, toRemessaAcertarRateioCredito},
    {69, toRemessaCancelarRateioCredito}, {3, toRemessaProtestoFinsFalimentares}};

TabelaComandos comandos400Bradesco()
{
    // linhas serves reading and soEscrita sets codes for writing. Code 68 is read as
    // toRemessaAcertarRateioCredito, which is written as 1; toRemessaAlterarValorTitulo is written
    // as 20, a code that the reading list does not have.
    return {.linhas = kComandosLidosBradesco,
            .soEscrita = {{toRemessaTransfCessaoCreditoIDProd10, 1}, {toRemessaAcertarRateioCredito, 1},
                          {toRemessaCancelarRateioCredito, 1}, {toRemessaAlterarValorTitulo, 20}}};
}

// The two directions differ: 19 is read as toRemessaCancelarInstrucaoProtesto, which goes out as
// 11, and 31 is read as toRemessaOutrasOcorrencias but written for
// toRemessaAlterarNomeEnderecoSacado. A type added to kComandosLidosBradesco therefore needs a row
// here too.
TabelaComandos comandos240Bradesco()
{
    // Every type the reading knows is written with its own code of this layout.
    return {.linhas = kComandosLidosBradesco,
            .soEscrita = {{toRemessaBaixar, 2}, {toRemessaConcederAbatimento, 4}, {toRemessaCancelarAbatimento, 5},
                          {toRemessaConcederDesconto, 7}, {toRemessaCancelarDesconto, 8}, {toRemessaAlterarVencimento, 6},
                          {toRemessaProtestar, 9}, {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                          {toRemessaCancelarInstrucaoProtesto, 11}, {toRemessaDispensarJuros, 13},
                          {toRemessaAlterarNomeEnderecoSacado, 31}, {toRemessaAlterarNumeroControle, 1},
                          {toRemessaOutrasOcorrencias, 1}, {toRemessaAlterarControleParticipante, 1},
                          {toRemessaTransfCessaoCreditoIDProd10, 1}, {toRemessaTransferenciaCarteira, 1},
                          {toRemessaDevTransferenciaCarteira, 1}, {toRemessaAcertarRateioCredito, 1},
                          {toRemessaCancelarRateioCredito, 1}, {toRemessaProtestoFinsFalimentares, 1},
                          {toRemessaDispensarCobrancaDeMulta, 15}, {toRemessaNegativacaoSemProtesto, 45},
                          {toRemessaBaixaTituloNegativadoSemProtesto, 46}}};
}

// clang-format on

} // namespace
// The widths add up to 4 + 2 + 11 + 7 + 1 = 25, the size given in the description below. Ultimos
// keeps the last seven characters, so account "00123456" gives 0123456. The names resolve outside
// the namespaces through the using lines of the anonymous namespace above.
constexpr LinhaLayout kTZEDiBancoBradescoCampoLivre[] = {
    {1, 4, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {5, 6, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {7, 17, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {18, 24, N, "Conta", [](const Contexto& c) { return Ultimos(c.cedente.Conta(), 7); }},
    {25, 25, N, "Zero", "0"}};

const boleto::DescricaoBanco& TZEDiBancoBradesco()
{
    // Built once, on the first call, and shared by reference afterwards. The initialiser copies
    // kComandosLidosBradesco, a global of this file, so the first call must not come from the
    // static initialisation of another file.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoBradesco"),
        .numero = 237,
        .digito = 2,
        .nome = QStringLiteral("BRADESCO"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 7,
        .tamanhoMaximoNossoNum = 11,
        .codigosMoraAceitos = QStringLiteral("123"),
        .layoutVersaoArquivo = 84,
        .layoutVersaoLote = 42,
        .multiplicadorFinalDV = 7,
        .identificacaoSistema = QStringLiteral("MX"),
        .densidadeGravacao = QStringLiteral("06250"),
        .digitoNossoNumero = {.pesoFinal = 7, .substituicoes = {{0, "0"}, {1, "P"}}},
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoBradescoCampoLivre)},
        .ocorrencias = ocorrencias400Bradesco(),
        .comandos = comandos400Bradesco(),
        .motivosTexto = MotivosBradesco(),
        .ocorrencias240 = ocorrencias240Bradesco(),
        .comandos240 = comandos240Bradesco(),
        .remessa400 = remessa400Bradesco(),
        .remessa240 = remessa240Bradesco(),
        .retorno400 = retorno400Bradesco(),
        .regras = {.DefineNossoNumeroEDigito = nossoNumeroEDigitoBradesco,
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // Gives a text such as 09/12345678901-D, where D is the digit computed
                           // from the title at this moment.
                           return t.Carteira() + QLatin1Char('/') + t.NossoNumero() + QLatin1Char('-') +
                                  b.CalcularDigitoVerificador(t);
                       },
                   .CodMotivoRejeicaoToDescricaoTexto =
                       [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, const QString& motivo) {
                           // Numeric motives compare as numbers (5 is 05); letters only with the listed ones.
                           const QString texto =
                               b.CodMotivoPadrao(b.Descricao().motivosTexto, tipo, motivo,
                                                 ApenasDigitos(motivo) && !motivo.isEmpty());
                           // An empty text means that the table has nothing for this type and
                           // motive, and the motive itself stays visible: "ZZ" becomes "ZZ -
                           // Outros Motivos". The table is taken from the bank's description, so a
                           // bank using this rule with a derived table gets its own texts.
                           return texto.isEmpty() ? motivo + QStringLiteral(" - Outros Motivos") : texto;
                       }}};
    return d;
}
