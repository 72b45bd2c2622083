/*
 * Builds the descriptor of bank 084 by copying MoneyPlus's and replacing what differs. The CNAB
 * 400 remittance starts from Bradesco's own descriptor instead, with other fields, a message
 * record and a step run for each title. That step works out the protest or negativation
 * instruction and leaves it in the context, where the detail field at 157-160 picks it up, so the
 * two have to stay together. The return uses the standard reader with two hooks replaced. The
 * descriptor is built once, on the first call.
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

// Sisprime (bank 084): bank 237's slip and digit, MoneyPlus's code tables with four motive texts
// of its own, a CNAB 400 remittance of its own with the protest or negativation instruction
// counted in days (5 to 55), and a return read against the agreement. No CNAB 240.
namespace {

using namespace boleto;
using namespace boleto::bradesco;
using enum TipoCampo;

// The key under which the title step stores the instruction and the detail layout reads it. Both
// use this constant so that they cannot drift apart.
const QString kInstrucaoSisprime = QStringLiteral("Instrução de protesto");

// Weekdays after the due date up to and including the protest date.
qint64 diasUteisAte(const QDate& vencimento, const QDate& ate)
{
    qint64 dias = 0;
    // Starts on the day after the due date, and Qt numbers Monday to Friday 1 to 5. From a Friday
    // to the next Friday this counts five days. Holidays are counted like other weekdays, and an
    // invalid date on either side gives 0.
    for (QDate d = vencimento.addDays(1); d.isValid() && d <= ate; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            ++dias;
    return dias;
}

// Settles the instruction code, counts its days and stores both as four digits. It has to run
// before the detail of the same title is written.
void prepararTituloSisprime(Contexto& c)
{
    const TZEDiTitulo& t = c.t();
    // An Instrucao1 that is empty or not a number reads as 0, which means that the code is derived
    // from the title's other data.
    int codigo = int(LerInteiro(t.Instrucao1.trimmed()).value_or(0));
    if (codigo == 0) {
        // Protest goes before negativation: with protest days set, the negativation days are not
        // looked at. A day type that is neither diCorridos nor diUteis leaves 0. With no days of
        // either kind the code is 3.
        if (t.DiasDeProtesto > 0)
            codigo = t.TipoDiasProtesto == diCorridos ? 1 : t.TipoDiasProtesto == diUteis ? 2 : 0;
        else
            codigo = t.DiasDeNegativacao > 0 ? 7 : 3;
    }
    qint64 dias = 0;
    switch (codigo) {
    case 1:
        dias = DiasEntre(t.Vencimento(), t.DataProtesto());
        break;
    case 2:
        dias = diasUteisAte(t.Vencimento(), t.DataProtesto());
        break;
    case 7:
        dias = DiasEntre(t.Vencimento(), t.DataNegativacao);
        break;
    // These two codes carry no day count, so code 3 is stored as "0300".
    case 3:
    case 99:
        break;
    // An unknown code is written as zero instead of being passed on: an Instrucao1 of "05" ends as
    // "0000".
    default:
        codigo = 0;
    }
    // Checked only for the codes that count days. It also guarantees that the count fits its two
    // digits. For code 2 a missing protest date counts as 0 days and is refused here.
    if ((codigo == 1 || codigo == 2 || codigo == 7) && (dias < 5 || dias > 55))
        throw BoletoError(
            QStringLiteral("O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias"));
    // Two digits of code and two of days: code 1 with 10 days gives "0110", the exact width of
    // positions 157-160.
    c.valores.insert(kInstrucaoSisprime, ZerosEsquerda(codigo, 2) + ZerosEsquerda(dias, 2));
}

constexpr LinhaLayout kRemessaSisprimeCabecalho[] = {
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 108),
    {109, 110, A, "Identificação do sistema", "MX"}};

// Positions count from 1 and include both ends. Amounts go without a decimal separator, so a fine
// of 2% is the number 200 in positions 67-70. The instruction field depends on
// prepararTituloSisprime having run.
constexpr LinhaLayout kRemessaSisprimeDetalhe[] = {
    LinhaLayout::Brancos(2, 20),
    {37, 37, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    {63, 65, N, "Banco", "084"},
    {67, 70, N, "Percentual da multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    LinhaLayout::Brancos(83, 92),
    LinhaLayout::Brancos(94, 108),
    LinhaLayout::Brancos(140, 147),
    {157, 160, N, "Instrução de protesto", [](const Contexto& c) { return c.valor(kInstrucaoSisprime); }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    LinhaLayout::Brancos(193, 205),
    {275, 314, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    LinhaLayout::Brancos(315, 326),
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 354, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {355, 392, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {393, 394, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }}};

Remessa400 remessaSisprime(const Remessa400& bradesco)
{
    // Works on a copy, since the argument belongs to Bradesco's shared descriptor.
    Remessa400 r = bradesco;
    r.cabecalho = r.cabecalho.com(Campos(kRemessaSisprimeCabecalho));
    // Takes Bradesco's first detail record as the base, so that list must not be empty. Other
    // detail records are dropped when r.detalhe is assigned below.
    LayoutRegistro detalhe = r.detalhe.at(0).com(Campos(kRemessaSisprimeDetalhe));
    // The inherited extension and its condition go together, so nothing is added after the base
    // record.
    detalhe.extensao.clear();
    detalhe.comExtensao = {};
    std::vector<Campo> mensagem = {{1, 1, N, "Código do registro", "2"}};
    // Four texts of 80 characters: i = 0 fills 2-81 and i = 3 fills 242-321, which is why the
    // blanks start at 322. The lambda copies i because it runs after the loop has ended; a missing
    // message line gives an empty text.
    for (int i = 0; i < 4; ++i)
        mensagem.push_back({2 + 80 * i, 81 + 80 * i, A, QStringLiteral("Mensagem %1").arg(i + 1),
                            [i](const Contexto& c) { return c.t().Mensagem.value(i); }});
    mensagem.push_back(Campo::Brancos(322, 394));
    mensagem.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
    r.detalhe = {detalhe,
                 {.nome = QStringLiteral("Mensagem"),
                  .maiusculas = true,
                  .campos = std::move(mensagem),
                  .presente = [](const Contexto& c) { return !c.t().Mensagem.isEmpty(); }}};
    r.prepararTitulo = prepararTituloSisprime;
    return r;
}

const TabelaCodigos& especiesSisprime()
{
    static const TabelaCodigos t{.linhas = {{"DM", "01"},
                                            {"NP", "02"},
                                            {"NS", "03"},
                                            {"CS", "04"},
                                            {"REC", "05"},
                                            {"LC", "10"},
                                            {"ND", "11"},
                                            {"DS", "12"},
                                            {"Outros", "99"}},
                                 .ignorarCaixa = false,
                                 .aparar = true,
                                 .manterValor = true};
    return t;
}

// Takes the table by value, so the changes below do not reach the caller's copy.
TabelaMotivos motivosSisprime(TabelaMotivos t)
{
    // Matches only a line whose type list is exactly this one type. A line for code 76 shared with
    // other types would stay.
    std::erase_if(t.linhas, [](const TabelaMotivos::Linha& l) {
        return l.tipos == std::vector{toRetornoRegistroConfirmado} && l.codigo == QLatin1String("76");
    });
    for (auto& l : t.linhas) {
        // Looser than the test above: the line may list other types as well, and a new text then
        // applies to all of them.
        const auto e = [&](TZEDiTipoOcorrencia tipo, const char* codigo) {
            return std::find(l.tipos.begin(), l.tipos.end(), tipo) != l.tipos.end() &&
                   l.codigo == QLatin1String(codigo);
        };
        if (e(toRetornoDebitoTarifas, "13"))
            l.texto = QStringLiteral("13-Tarifa titulo pago no banco cedente");
        else if (e(toRetornoRegistroRecusado, "45"))
            l.texto = QStringLiteral("Nome do pagador nao informado");
    }
    t.linhas.push_back({{toRetornoRegistroConfirmado},
                        QStringLiteral("27"),
                        QStringLiteral("27-Valor/taxa de juros mora inválido")});
    return t;
}

} // namespace

const boleto::DescricaoBanco& TZEDiBancoSisprime()
{
    static const DescricaoBanco d = [] {
        DescricaoBanco s = TZEDiBancoBradescoMoneyPlus();
        s.nomeClasse = QStringLiteral("TZEDiBancoSisprime");
        s.numero = 84;
        s.digito = 1;
        s.nome = QStringLiteral("SISPRIME");
        s.codigosMoraAceitos = QStringLiteral("12");
        s.layoutVersaoArquivo = 0;
        s.layoutVersaoLote = 0;
        s.multiplicadorInicialDV = 0;
        s.identificacaoSistema.clear();
        s.densidadeGravacao.clear();
        s.tamanhoSequencialArquivo = 2;
        s.especies400 = especiesSisprime();
        // Reads the motives that the copy brought from MoneyPlus, so it has to come after that
        // copy.
        s.motivos = motivosSisprime(s.motivos);
        s.recusa240 = QStringLiteral("CNAB 240 não permitido para o layout deste banco.");
        // Dereferences Bradesco's CNAB 400 remittance, which therefore has to be present in that
        // descriptor.
        s.remessa400 = remessaSisprime(*TZEDiBancoBradesco().remessa400);
        s.remessa240.reset();
        Retorno400 retorno = padrao::Retorno400Base();
        retorno.lerCabecalho = CabecalhoRetornoPeloConvenio(26, false);
        retorno.aposDetalhe = MotivosRetorno400(true);
        s.retorno400 = retorno;
        // Empties two rules brought in by the copy. Without these lines MoneyPlus's versions would
        // go on applying to this bank.
        s.regras.DefineEspecieDoc = {};
        s.regras.MontarCampoCodigoCedente = {};
        return s;
    }();
    return d;
}
