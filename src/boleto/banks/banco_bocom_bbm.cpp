/*
 * Derives the description for credit assigned to BOCOM BBM from a copy of bank 237's, changing the
 * remittance, the code tables and the reading of returns. remessaBocom lays two field tables over
 * Bradesco's header and first detail record and sets the message columns of the second. Two hooks
 * decide what happens to a return: a CNAB 400 file goes to a shared reader under the assignee's
 * number, a CNAB 240 file is refused with an exception. The result is built on the first call and
 * handed out by const reference afterwards.
 */
#include "boleto/banks/banco_bradesco.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// BOCOM BBM through bank 237: Bradesco's slip and numbering for credit assigned to BOCOM BBM. The
// CNAB 400 remittance names the assignor, carries the guarantor always at 335-394 and the interest
// as given; the return comes under bank 107; there is no CNAB 240.
namespace {

using namespace boleto;
using namespace boleto::bradesco;
using enum TipoCampo;

// Used for both recusa240 and the exception of LerRetorno240, so the two refusals read the same.
const QString kSemCnab240Bocom = QStringLiteral("Não permitido para o layout deste banco.");

// Mirror image of documentoOuSeu: each prefers its own field and falls back on the other. With
// SeuNumero A1 and NumeroDocumento 77, columns 38-62 carry A1 and 111-120 carry 77; with only one
// of them filled, both places carry that one.
QString seuOuDocumento(const TZEDiTitulo& t)
{
    return t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero;
}

QString documentoOuSeu(const TZEDiTitulo& t)
{
    return t.NumeroDocumento.isEmpty() ? t.SeuNumero : t.NumeroDocumento;
}

constexpr LinhaLayout kRemessaBocomCabecalho[] = {
    {47, 76, A, "Nome da empresa",
     [](const Contexto& c) {
         // The assignor: the first title's guarantor, when there is one.
         const auto& titulos = c.boleto.ListadeBoletos;
         // Only the first title is looked at, so the header names a single assignor even when
         // later titles have other guarantors. The emptiness test must come first, because front()
         // on an empty list is undefined.
         if (!titulos.empty() && !titulos.front()->Sacado.SacadoAvalista.NomeAvalista.isEmpty())
             return titulos.front()->Sacado.SacadoAvalista.NomeAvalista;
         return c.cedente.Nome;
     }},
    LinhaLayout::Brancos(101, 108),
    {109, 110, Ar, "Identificação do sistema",
     [](const Contexto& c) { return c.banco.IdentificacaoSistema; }}};

// Only the columns that differ from bank 237's detail are listed. The guarantor block fills
// 335-394 exactly: 15 columns for the document, 2 blanks and 43 for the name.
constexpr LinhaLayout kRemessaBocomCampos[] = {
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return seuOuDocumento(c.t()); }},
    {63, 65, N, "Banco", "237"},
    {94, 94, A, "Rateio", "N"},
    LinhaLayout::Brancos(95, 108),
    {111, 120, A, "Número do documento", [](const Contexto& c) { return documentoOuSeu(c.t()); }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    LinhaLayout::Brancos(350, 351),
    {352, 394, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }}};

Remessa400 remessaBocom(const Remessa400& bradesco)
{
    // Works on a copy, as the caller passes the layout still held by the description and stores
    // the result back into it.
    Remessa400 r = bradesco;
    r.cabecalho = r.cabecalho.com(Campos(kRemessaBocomCabecalho));
    // A reference, so the assignment below changes the record inside r. The at() calls rely on
    // bank 237's remittance having at least two detail records.
    LayoutRegistro& detalhe = r.detalhe.at(0);
    detalhe = detalhe.com(Campos(kRemessaBocomCampos));
    // The message lines go as they are, accents kept.
    std::vector<Campo> linhas;
    // Starts at index 1, leaving the first message out, and the label adds one because the list
    // counts from zero. For i = 1 the columns are 2-81, for i = 4 they are 242-321. The lambda
    // captures i by value, since it runs long after the loop has ended.
    for (int i = 1; i <= 4; ++i)
        linhas.push_back({2 + 80 * (i - 1), 81 + 80 * (i - 1), A, QStringLiteral("Mensagem %1").arg(i + 1),
                          [i](const Contexto& c) { return c.t().Mensagem.value(i); }});
    r.detalhe.at(1) = r.detalhe.at(1).com(std::move(linhas));
    return r;
}

// clang-format off
TabelaOcorrencias ocorrenciasBocom()
{
    // Each row ties a return code to its type and its text; tipoPadrao is the type for codes
    // without a row, such as 33.
    return {.linhas = {
                {2, toRetornoRegistroConfirmado, QStringLiteral("02-Entrada Confirmada")},
                {3, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")},
                {6, toRetornoLiquidado, QStringLiteral("06-Liquidação Normal")},
                {9, toRetornoBaixadoViaArquivo, QStringLiteral("09-Baixado Automaticamente via Arquivo")},
                {10, toRetornoBaixadoInstAgencia, QStringLiteral("10-Baixado Conforme Instruções da Agência")},
                {15, toRetornoLiquidadoEmCartorio, QStringLiteral("15-Liquidação em Cartório")},
                {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, QStringLiteral("17-Liquidação após baixa ou Título não registrado")},
                {24, toRetornoEntradaRejeitaCEPIrregular, QStringLiteral("24-Entrada Rejeitada por CEP Irregular")},
                {27, toRetornoBaixaRejeitada, QStringLiteral("27-Baixa Rejeitada")},
                {28, toRetornoDebitoTarifas, QStringLiteral("28-Débito de tarifas/custas")},
                {29, toRetornoOcorrenciasDoSacado, QStringLiteral("29-Ocorrências do Pagador")},
                {30, toRetornoAlteracaoOutrosDadosRejeitada, QStringLiteral("30-Alteração de Outros Dados Rejeitados")},
                {32, toRetornoInstrucaoRejeitada, QStringLiteral("32-Instrução Rejeitada")},
                {35, toRetornoDesagendamentoDebitoAutomatico, QStringLiteral("35-Desagendamento do débito automático")}},
            .tipoPadrao = toRetornoOutrasOcorrencias};
}

// The bank's generic instruction codes 03, 20, 22, 23 and 24 are the types bank 237 gives them.
TabelaComandos comandosBocom()
{
    // The types of codes 22, 68 and 69 appear again in soEscrita, paired there with 1, while
    // toRemessaAlterarValorTitulo has its code 20 in soEscrita alone. Check both lists before
    // changing a command.
    return {.linhas = {{2, toRemessaBaixar}, {3, toRemessaProtestoFinsFalimentares}, {4, toRemessaConcederAbatimento},
                       {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento},
                       {7, toRemessaAlterarControleParticipante}, {8, toRemessaAlterarSeuNumero}, {9, toRemessaProtestar},
                       {18, toRemessaCancelarInstrucaoProtestoBaixa}, {19, toRemessaCancelarInstrucaoProtesto},
                       {22, toRemessaTransfCessaoCreditoIDProd10}, {23, toRemessaTransferenciaCarteira},
                       {24, toRemessaDevTransferenciaCarteira}, {31, toRemessaAlterarOutrosDados},
                       {68, toRemessaAcertarRateioCredito}, {69, toRemessaCancelarRateioCredito}},
            .soEscrita = {{toRemessaTransfCessaoCreditoIDProd10, 1}, {toRemessaAcertarRateioCredito, 1},
                          {toRemessaCancelarRateioCredito, 1}, {toRemessaAlterarValorTitulo, 20}}};
}

// clang-format on

} // namespace

boleto::TabelaMotivos MotivosBocomBBM();

const boleto::DescricaoBanco& TZEDiBancoBocomBBM()
{
    static const DescricaoBanco d = [] {
        // Copied by value, so the changes below don't reach bank 237's description, while fields
        // not mentioned keep its values.
        DescricaoBanco b = TZEDiBancoBradesco();
        b.nomeClasse = QStringLiteral("TZEDiBancoBocomBBM");
        b.numeroCorrespondente = 107;
        b.densidadeGravacao = QStringLiteral("01600000");
        b.orientacoes = {
            QStringLiteral("Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto.")};
        b.ocorrencias = ocorrenciasBocom();
        b.ocorrencias240.reset();
        b.comandos = comandosBocom();
        b.comandos240.reset();
        b.motivosTexto = MotivosBocomBBM();
        b.recusa240 = kSemCnab240Bocom;
        // Reads the layout that came with the copy, so b.remessa400 must still be bank 237's, and
        // not empty, at this point.
        b.remessa400 = remessaBocom(*b.remessa400);
        // The return comes from the assignee, under its number and name.
        b.regras.LerRetorno400 = [](TZEDiBancoClass& k, const QStringList& linhas) {
            // The same 107 is set as numeroCorrespondente above; keep the two equal.
            LerRetorno400Como(k, linhas, 107, QStringLiteral("BoComBBM"));
        };
        b.regras.LerRetorno240 = [](TZEDiBancoClass&, const QStringList&) {
            // Thrown before any line is looked at, so even an empty return is refused.
            throw BoletoError(kSemCnab240Bocom);
        };
        return b;
    }();
    return d;
}
