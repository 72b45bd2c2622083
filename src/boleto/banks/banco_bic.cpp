/*
 * Builds, on first use, the description the engine needs for Bic slips and CNAB 400 remittances,
 * starting from a copy of bank 237's and replacing what differs. numeroBic composes the number
 * shared by the slip's digit and the printed nosso número, while the campo livre sets out the same
 * three parts by position. remessaBic assembles the remittance from a header table and two records
 * per title, both opened by the fields of inicioRegistroBic. The field functions keep no state
 * between titles: they read what they need from the Contexto they are handed.
 */
#include "boleto/banks/banco_bradesco.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Bic through bank 237: the number under bank 237's "P" digit carries the modality and the
// beneficiary code; the remittance (header of bank 320, "BICBANCO") writes a second digit of its
// own and a second record after every detail. Returns are read by the common reader. No CNAB 240.
namespace {

using namespace boleto;
using namespace boleto::bradesco;
using enum TipoCampo;

// Characters 2 and 3 of the modality, the beneficiary code and the nosso número.
QString numeroBic(const TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    // mid(1, 2) starts at the second character, so modality 123, beneficiary code 456 and nosso
    // número 000001 give 23456000001. The parts are joined without padding here, while the campo
    // livre reserves 2, 3 and 6 positions for them; the two forms agree when the parts have those
    // lengths.
    return b.Cedente().Modalidade.mid(1, 2) + b.Cedente().CodigoCedente + t.NossoNumero();
}

QString digitoBic(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // The wallet goes in front for the calculation: wallet 09 and number 23456000001 are computed
    // as 0923456000001. The rule is bank 237's, left as inherited in the description, and the
    // result is taken as text because the digit may be a letter.
    return CalcularDigito(b.Descricao().digitoNossoNumero, t.Carteira() + numeroBic(b, t)).texto;
}

// The remittance's own digit: módulo 11 over the modality and the nosso número, 1 for a remainder
// of 0 or 10 and 0 for 1.
QString digitoRemessaBic(const Contexto& c)
{
    static const RegraDigito regra{.substituicoes = {{0, "1"}, {1, "0"}}};
    // Takes the whole modality and leaves out the wallet and the beneficiary code: modality 123
    // and nosso número 000001 are computed as 123000001. It is therefore not interchangeable with
    // digitoBic, which serves the slip.
    return CalcularDigito(regra, c.cedente.Modalidade + c.t().NossoNumero()).texto;
}

QString codigoTransmissao(const Contexto& c)
{
    return c.cedente.CodigoTransmissao;
}

QString inscricaoCedente(const Contexto& c)
{
    // A beneficiary who is neither a person nor a company gets two blanks, which keeps the width
    // of columns 2-3.
    switch (c.cedente.TipoInscricao()) {
    case pFisica:
        return QStringLiteral("01");
    case pJuridica:
        return QStringLiteral("02");
    default:
        return QStringLiteral("  ");
    }
}

// The beneficiary and the nosso número that open both records of a title.
std::vector<Campo> inicioRegistroBic(const char* tipo)
{
    // Covers columns 1 to 107 without a gap, and remessaBic appends the rest from 108 on, so the
    // two records can't drift apart here. At 64-70 a nosso número of six characters leaves exactly
    // one column for the digit.
    return {
        {1, 1, N, "Código do registro", tipo},
        {2, 3, A, "Tipo de inscrição do cedente", inscricaoCedente},
        {4, 18, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
        {19, 28, N, "Código de transmissão", codigoTransmissao},
        Campo::Brancos(29, 62),
        {63, 63, N, "Zero", "0"},
        {64, 70, A, "Nosso número",
         [](const Contexto& c) { return c.t().NossoNumero() + digitoRemessaBic(c); }},
        Campo::Brancos(71, 107)};
}

// Days from due date to protest date: due on the 10th with protest on the 15th gives "05". A
// missing protest date, or one on or before the due date, gives two blanks. The instruction field
// at 157-160 compares against exactly those two blanks, so change both together.
QString diasProtestoBic(const TZEDiTitulo& t)
{
    return t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()
               ? ZerosEsquerda(DiasEntre(t.Vencimento(), t.DataProtesto()), 2)
               : QStringLiteral("  ");
}

// Columns are absolute and inclusive, and the ranges cover 1 to 400 with no hole or overlap.
// Resizing one field means adjusting its neighbour too.
constexpr LinhaLayout kRemessaBicCabecalho[] = {
    {1, 9, A, "Literal remessa", "01REMESSA"},
    {10, 11, N, "Código do serviço", "02"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 36, N, "Código de transmissão", codigoTransmissao},
    LinhaLayout::Brancos(37, 43),
    {44, 46, N, "Modalidade", [](const Contexto& c) { return c.cedente.Modalidade; }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "320"},
    {80, 94, A, "Nome do banco", "BICBANCO"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    {101, 105, N, "Densidade", "01600"},
    {106, 108, A, "Sistema", "BPI"},
    {109, 115, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    LinhaLayout::Brancos(116, 394),
    {395, 400, N, "Sequencial", "000001"}};

// The detalhe list holds two layouts for the same title, and their order is the order of the
// records: type 1 with the charge itself, then type 2 with the guarantor. Only the trailer is
// taken from the common CNAB 400 base.
Remessa400 remessaBic()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaBicCabecalho)};
    // The loop below takes each field by value because the elements of an initializer_list are
    // const; moving from that copy avoids a second one.
    std::vector<Campo> detalhe = inicioRegistroBic("1");
    for (
        Campo c : std::initializer_list<Campo>{
            {108, 108, N, "Código da carteira",
             [](const Contexto&c) -> QString {
                 // The layout gives a code for wallet 09 alone; any other would be a guess.
                 if (c.t().Carteira() != QLatin1String("09"))
                     throw BoletoError(QStringLiteral("a carteira %1 não tem código neste layout (só a 09)")
                                           .arg(c.t().Carteira()));
                 return QStringLiteral("4");
             }},
            {109, 110, N, "Código de ocorrência",
             [](const Contexto&c) {
                 return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
             }},
            {111, 120, A, "Seu número", [](const Contexto&c) { return c.t().SeuNumero; }},
            {121, 126, N, "Vencimento",
             [](const Contexto&c, QString&saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
            {127, 139, N, "Valor do título",
             [](const Contexto&c, QString&saida) {
                 // Field functions come in two forms: one returns the text, the other, as here,
                 // appends it to saida.
                 fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
             }},
            {140, 142, N, "Banco cobrador", "320"},
            {143, 147, N, "Agência cobradora", "00900"},
            {148, 149, A, "Espécie do título",
             [](const Contexto&c) { return c.banco.DefineEspecieDoc(c.t()); }},
            {150, 150, A, "Aceite", "N"},
            {151, 156, N, "Data de emissão",
             [](const Contexto&c, QString&saida) {
                 fonte::AcrescentarDataCurta(saida, c.t().DataDocumento);
             }},
            {157, 160, N, "Instruções",
             [](const Contexto&c) {
                 // A protest goes as instruction 07 with its days at 392-393.
                 return diasProtestoBic(c.t()) != QLatin1String("  ") ? QStringLiteral("0700")
                                                                      : InstrucoesOuProtesto(c, {});
             }},
            {161, 173, N, "Juros",
             [](const Contexto&c) { return QString::number(c.t().ValorMoraJuros.emCasas(2)); }},
            {174, 179, N, "Data do desconto",
             [](const Contexto&c) { return DataDesde2000(c.t().DataDesconto); }},
            {180, 192, N, "Valor do desconto",
             [](const Contexto&c, QString&saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
            {193, 205, N, "Valor do IOF",
             [](const Contexto&c, QString&saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
            {206, 218, N, "Valor do abatimento",
             [](const Contexto&c,
                QString&saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
            {219, 220, N, "Tipo de inscrição do sacado",
             [](const Contexto&c) { return c.banco.DefineTipoSacado(c.t()); }},
            {221, 235, N, "CNPJ/CPF do sacado",
             [](const Contexto&c, QString&saida) { AcrescentarSomenteDigitos(saida, c.t().Sacado.CNPJCPF); }},
            {236, 275, A, "Nome do sacado", [](const Contexto&c) { return c.t().Sacado.NomeSacado; }},
            {276, 315, A, "Endereço do sacado",
             [](const Contexto&c) { return c.t().Sacado.Logradouro + c.t().Sacado.Numero; }},
            {316, 327, A, "Bairro do sacado", [](const Contexto&c) { return c.t().Sacado.Bairro; }},
            {328, 335, A, "CEP do sacado",
             [](const Contexto&c, QString&saida) { AcrescentarSomenteDigitos(saida, c.t().Sacado.CEP); }},
            {336, 350, A, "Cidade do sacado", [](const Contexto&c) { return c.t().Sacado.Cidade; }},
            {351, 352, A, "UF do sacado", [](const Contexto&c) { return c.t().Sacado.UF; }},
            {353, 353, N, "Código da multa",
             [](const Contexto&
                    c) { return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("3"); }},
            {354, 359, N, "Data da multa",
             [](const Contexto&c,
                QString&saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento().addDays(1)); }},
            {360, 372, N, "Multa",
             [](const Contexto&c) { return QString::number(c.t().PercentualMulta.emCasas(2)); }},
            Campo::Brancos(373, 391),
            {392, 393, A, "Dias para protesto", [](const Contexto&c) { return diasProtestoBic(c.t()); }},
            {394, 394, N, "Constante", "9"},
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}})
        detalhe.push_back(std::move(c));
    // Both records start from separate vectors, so what is appended to one never shows in the
    // other.
    std::vector<Campo> segundo = inicioRegistroBic("2");
    for (Campo c : std::initializer_list<Campo>{
             {108, 147, A, "Nome do sacado", [](const Contexto&c) { return c.t().Sacado.NomeSacado; }},
             {148, 149, A, "Tipo de inscrição do avalista",
              [](const Contexto&c) {
                  // Punctuation is dropped before counting, so a formatted CNPJ still counts 14
                  // digits and gives "02", and a CPF with its 11 gives "01". With no document the
                  // function returns early and no type is written.
                  const QString digitos = SomenteDigitos(c.t().Sacado.SacadoAvalista.CNPJCPF);
                  if (c.t().Sacado.SacadoAvalista.CNPJCPF.trimmed().isEmpty())
                      return QString();
                  return digitos.size() == 14 ? QStringLiteral("02") : QStringLiteral("01");
              }},
             {150, 164, N, "CNPJ/CPF do avalista",
              [](const Contexto&c, QString&saida) {
                  AcrescentarSomenteDigitos(saida, c.t().Sacado.SacadoAvalista.CNPJCPF);
              }},
             Campo::Brancos(165, 394),
             {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}})
        segundo.push_back(std::move(c));
    return Remessa400{
        .cabecalho = cabecalho,
        .detalhe = {{.nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = std::move(detalhe)},
                    {.nome = QStringLiteral("Segundo registro"),
                     .maiusculas = true,
                     .campos = std::move(segundo)}},
        .trailer = padrao::Remessa400Base().trailer};
}

} // namespace

// Declared outside the unnamed namespace so that it refers to the function defined in
// banco_bic_motivos.cpp; inside it, the name would belong to this file alone.
boleto::TabelaMotivos MotivosBic();

const boleto::DescricaoBanco& TZEDiBancoBic()
{
    static const DescricaoBanco d = [] {
        // A copy, so bank 237's own description stays untouched. Whatever is not replaced below
        // remains Bradesco's, and a later change there reaches Bic as well.
        DescricaoBanco b = TZEDiBancoBradesco();
        b.nomeClasse = QStringLiteral("TZEDiBancoBic");
        b.nome = QStringLiteral("Bradesco");
        // Six matches both the campo livre, columns 12-17, and the remittance, where the digit
        // takes the seventh column of 64-70.
        b.tamanhoMaximoNossoNum = 6;
        b.codigosMoraAceitos = QStringLiteral("12");
        b.layoutVersaoArquivo = 0;
        b.layoutVersaoLote = 0;
        b.multiplicadorFinalDV = 0;
        b.identificacaoSistema.clear();
        b.densidadeGravacao.clear();
        // Columns 7 to 17 receive the eleven characters in the order numeroBic joins them; a
        // change in one place has to be made in the other.
        b.campoLivre = b.campoLivre->com(
            {{7, 8, N, "Modalidade", [](const Contexto& c) { return c.cedente.Modalidade.mid(1, 2); }},
             {9, 11, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
             {12, 17, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }}});
        b.especies400 = TabelaCodigos{
            .linhas = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"ND", "11"}, {"DS", "12"}},
            .aparar = true,
            .manterValor = true};
        b.ocorrencias = OcorrenciasCorrespondente();
        // This row gives return code 29 its type, the same type under which MotivosBic files
        // motive 116.
        b.ocorrencias.linhas.push_back(
            {29, toRetornoOcorrenciasDoSacado, QStringLiteral("29-Ocorrências do Sacado")});
        b.ocorrencias.codigoPadrao = QStringLiteral("01");
        b.ocorrencias240.reset();
        b.comandos = ComandosCorrespondente();
        b.comandos240.reset();
        b.motivos = MotivosBic();
        // Has to follow the assignment above, which replaces the whole table and would discard a
        // default set earlier.
        b.motivos.padrao = TabelaMotivos::OutrosMotivos;
        b.motivosTexto = {};
        b.recusa240 = QStringLiteral("CNAB 240 não permitido para o layout deste banco.");
        b.remessa400 = remessaBic();
        // With the layout, the occurrence table and the command table for CNAB 240 all cleared,
        // nothing of bank 237's 240 support is carried over; recusa240 holds the message for the
        // refusal.
        b.remessa240.reset();
        b.retorno400.reset();
        // Drops every hook inherited from bank 237. The assignments below must come after it or
        // they would be erased too.
        b.regras = {};
        b.regras.CalcularDigitoVerificador = digitoBic;
        b.regras.MontarCampoNossoNumero = [](TZEDiBancoClass& k, TZEDiTitulo& t) {
            // With wallet 09 and the number 23456000001 the slip shows 09/23456000001-D, where D
            // stands for the result of digitoBic.
            return t.Carteira() + QLatin1Char('/') + numeroBic(k, t) + QLatin1Char('-') + digitoBic(k, t);
        };
        b.regras.CodMotivoRejeicaoToDescricaoTexto = [](TZEDiBancoClass& k, TZEDiTipoOcorrencia tipo,
                                                        const QString& motivo) {
            // Motives are looked up by number, since the text table was emptied above. One that
            // LerInteiro can't read is looked up as code 0 instead of raising an error.
            return k.CodMotivoRejeicaoToDescricao(tipo, int(LerInteiro(motivo).value_or(0)));
        };
        return b;
    }();
    return d;
}
