/*
 * Turns Bradesco's description into another by copying it and replacing the tables, layouts and
 * rules that differ; the class for bank 133 in turn starts from the result. The CNAB 400
 * remittance and the bar code's free field are edited from the copied ones, while the return
 * begins at the shared CNAB 400 base. Motive codes become text by occurrence type first and code
 * second, through a rule set on the description, which the registering helper reaches by way of
 * the bank object.
 */
#include "boleto/banks/banco_cresol_scrs.h"
#include "boleto/banks/banco_bradesco.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <algorithm>

// Cresol SC/RS through bank 237 (correspondent 133): Bradesco's slip and nosso-número digit with a
// five-digit branch kept to four in the bar code, a CNAB 400 remittance of its own (the agreement
// names the company, blanks where Bradesco writes codes) and a return read against the agreement.
// It writes no CNAB 240.
namespace boleto::cresol {

// The first row that lists the occurrence type and matches the code wins. A motive of digits also
// matches by value, so 5 finds a row 05; an empty or lettered motive has no number and can match
// only as written.
QString TextoMotivo(TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, const QString& motivo)
{
    const TabelaMotivos& tabela = b.Descricao().motivosTexto;
    bool tipoTemTabela = false;
    const auto numero = ApenasDigitos(motivo) && !motivo.isEmpty() ? LerInteiro(motivo) : std::nullopt;
    // Letter codes answer only themselves, as written; numbers compare as numbers.
    for (const auto& l : tabela.linhas) {
        if (std::find(l.tipos.begin(), l.tipos.end(), tipo) == l.tipos.end())
            continue;
        // Set before the code is compared: the closing text must tell a type without rows from a
        // type whose rows lack this code.
        tipoTemTabela = true;
        if (l.codigo == motivo || (numero && ApenasDigitos(l.codigo) && LerInteiro(l.codigo) == numero))
            return l.texto;
    }
    const QString codigo = PadEsquerda(motivo, 2);
    // The two refused negativations end in "Motivos não identificados" even when the table has
    // rows for them.
    const bool negativacao =
        tipo == toRetornoEntradaDeNegativacaoRejeitada || tipo == toRetornoExlusaoDeNegativacaoRejeitada;
    return codigo + (tipoTemTabela && !negativacao ? QStringLiteral(" - Outros Motivos")
                                                   : QStringLiteral(" - Motivos não identificados"));
}

// Both lists grow together, which keeps code and text paired by index. The text is asked from the
// bank's rule, which takes the occurrence type, so the title must have its occurrence first.
void RegistrarMotivo(TZEDiBancoClass& b, TZEDiTitulo& t, const QString& motivo)
{
    t.MotivoRejeicaoComando << motivo;
    t.DescricaoMotivoRejeicaoComando << b.CodMotivoRejeicaoToDescricaoTexto(t.OcorrenciaOriginal.Tipo,
                                                                            motivo);
}

} // namespace boleto::cresol

namespace {

using namespace boleto;
using namespace boleto::bradesco;
using enum TipoCampo;

const TabelaCodigos& especiesCresol()
{
    static const TabelaCodigos t{.linhas = {{"CH", "01"},
                                            {"DM", "02"},
                                            {"DS", "04"},
                                            {"DR", "06"},
                                            {"LC", "07"},
                                            {"NP", "12"},
                                            {"RC", "17"},
                                            {"ND", "19"},
                                            {"WR", "26"},
                                            {"DE", "27"},
                                            {"DAM", "28"},
                                            {"DU", "29"},
                                            {"EC", "30"},
                                            {"OU", "99"}},
                                 // Trimmed, then compared exactly: "dm" is no kind of the table.
                                 .ignorarCaixa = false,
                                 .aparar = true,
                                 .manterValor = true};
    return t;
}

// Functions with saida append to the line being built instead of returning text. The agreement
// goes out as digits only: 12.345-6 gives 123456.
constexpr LinhaLayout kRemessaCresolCabecalho[] = {
    {27, 46, N, "Convênio",
     [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.cedente.Convenio); }},
    {47, 76, Ar, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome.left(30); }},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 110)};

// The first detail layout of the argument must exist, since it is the one edited; the argument
// itself stays unchanged.
Remessa400 remessaCresol(const Remessa400& bradesco)
{
    Remessa400 r = bradesco;
    r.cabecalho = r.cabecalho.com(Campos(kRemessaCresolCabecalho));
    LayoutRegistro detalhe = r.detalhe.at(0).com(
        {Campo::Brancos(2, 20),
         {37, 37, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
         Campo::Brancos(63, 65),
         Campo::Brancos(83, 92),
         Campo::Brancos(140, 147),
         {150, 150, A, "Aceite", QString()},
         Campo::Brancos(157, 160),
         {161, 173, N, "Juros",
          [](const Contexto& c, QString& saida) {
              AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
          }},
         {275, 314, A, "Endereço do sacado",
          [](const Contexto& c) {
              const TZEDiSacado& s = c.t().Sacado;
              // District, city and state travel inside the address, because columns 315 to 326 and
              // 335 to 394 are blanked.
              return QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(QLatin1Char(' '));
          }},
         Campo::Brancos(315, 326),
         {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
         Campo::Brancos(335, 394)});
    // The invoice key is Bradesco's alone.
    detalhe.extensao.clear();
    detalhe.comExtensao = {};
    LayoutRegistro mensagem = padrao::RegistroMensagem400();
    mensagem.maiusculas = true;
    // Assigning the list drops any other detail record that came with the copy.
    r.detalhe = {detalhe, mensagem};
    return r;
}

// clang-format off
// Codes 03, 20, 22, 23 and 24 stand for the types bank 237 gives them. The commands written and
// those read back are separate tables.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>> kComandosLidosCresol = {
    {2, toRemessaBaixar}, {3, toRemessaProtestoFinsFalimentares}, {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento}, {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarSeuNumero}, {9, toRemessaProtestar}, {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto}, {22, toRemessaTransfCessaoCreditoIDProd10},
    {23, toRemessaTransferenciaCarteira}, {24, toRemessaDevTransferenciaCarteira}, {31, toRemessaAlterarOutrosDados},
    {68, toRemessaAcertarRateioCredito}, {69, toRemessaCancelarRateioCredito}};
// clang-format on

} // namespace

boleto::TabelaMotivos MotivosCresolSCRS();

// Bradesco's table must be set, as it is dereferenced here. The text of code 43 changes in a copy,
// so Bradesco keeps its own.
boleto::TabelaOcorrencias boleto::cresol::Ocorrencias240()
{
    TabelaOcorrencias t = *TZEDiBancoBradesco().ocorrencias240;
    for (auto& l : t.linhas)
        if (l.codigo == 43)
            l.texto = QStringLiteral("43-Confirmação da Alteração dos Dados do Sacador/Avalista");
    return t;
}

// The vector is initialised with this unit's other globals, so the first call must not come from
// the static initialisation of another unit.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>>& boleto::cresol::ComandosLidos()
{
    return kComandosLidosCresol;
}

// Built once, on the first call. The steps that edit a copied part need Bradesco's free field and
// CNAB 400 remittance to be set.
const boleto::DescricaoBanco& TZEDiBancoCresolSCRS()
{
    static const DescricaoBanco d = [] {
        DescricaoBanco c = TZEDiBancoBradesco();
        c.nomeClasse = QStringLiteral("TZEDiBancoCresolSCRS");
        c.nome = QStringLiteral("Bradesco");
        c.numeroCorrespondente = 133;
        c.tamanhoAgencia = 5;
        c.codigosMoraAceitos = QStringLiteral("12");
        c.layoutVersaoArquivo = 0;
        c.layoutVersaoLote = 0;
        c.multiplicadorFinalDV = 0;
        c.identificacaoSistema.clear();
        c.densidadeGravacao.clear();
        // The bar code keeps the branch to four digits, as a number.
        c.campoLivre =
            c.campoLivre->com({{1, 4, N, "Agência", [](const Contexto& x) {
                                    // Passing through a number drops leading zeros, so the
                                    // five-digit branch 01234 becomes 1234; an unreadable branch
                                    // becomes 0.
                                    return QString::number(LerInteiro(x.cedente.Agencia()).value_or(0));
                                }}});
        c.especies400 = especiesCresol();
        // CNAB 400 return codes: those of bank 237, the confirmed exclusion of negativation (74) included.
        c.ocorrencias240 = cresol::Ocorrencias240();
        // Codes 68 and 69 are read as the two rateio commands, yet both are written as 1;
        // toRemessaAlterarValorTitulo is written as 20 and has no code for reading.
        c.comandos = {.linhas = kComandosLidosCresol,
                      .soEscrita = {{toRemessaTransfCessaoCreditoIDProd10, 1},
                                    {toRemessaAcertarRateioCredito, 1},
                                    {toRemessaCancelarRateioCredito, 1},
                                    {toRemessaAlterarValorTitulo, 20}}};
        c.comandos240.reset();
        c.motivosTexto = MotivosCresolSCRS();
        c.recusa240 = QStringLiteral("CNAB 240 não implementado para esse Banco!");
        c.remessa400 = remessaCresol(*c.remessa400);
        c.remessa240.reset();
        Retorno400 retorno = padrao::Retorno400Base();
        retorno.lerCabecalho = CabecalhoRetornoPeloConvenio(25, true);
        retorno.aposDetalhe = MotivosRetorno400(false);
        c.retorno400 = retorno;
        c.regras.MontarCampoCodigoCedente = [](TZEDiBancoClass& b, TZEDiTitulo&) {
            const TZEDiCedente& ced = b.Cedente();
            // Branch 01234 with digit 5 and account 0012345 with digit 6 give 1234-5/0012345-6:
            // the branch is renumbered, the account is kept as Conta gives it.
            return ZerosEsquerda(LerInteiro(ced.Agencia()).value_or(0), 4) + QLatin1Char('-') +
                   ced.AgenciaDigito + QLatin1Char('/') + ced.Conta() + QLatin1Char('-') + ced.ContaDigito;
        };
        c.regras.CodMotivoRejeicaoToDescricaoTexto = cresol::TextoMotivo;
        return c;
    }();
    return d;
}
