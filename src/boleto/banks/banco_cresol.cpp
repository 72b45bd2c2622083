/*
 * Builds one static bank description by copying that of Cresol SC/RS and replacing its numbers,
 * its command table, the CNAB 240 remittance and return, and the printed nosso número. The
 * remittance overrides chosen columns of the shared segments P, Q and R; the title is prepared
 * first, because the fields read the payer's kind and the interest code from it. On return, the
 * header handles the beneficiary, segment T fills the title and its motives, and a later segment
 * completes that same title.
 */
#include "boleto/banks/banco_cresol_scrs.h"
#include "boleto/banks/bancos.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Cresol under its own number 133: the Cresol SC/RS rules and CNAB 400, the nosso número printed
// without the wallet, and a CNAB 240 of its own (segments P, Q and R, "CRESOL CONFEDERAÇÃO" in the
// headers) with its return read from position 38.
namespace {

using namespace boleto;
using enum TipoCampo;

// The printed form and the file form share this digit: number and check digit are joined by a
// hyphen here, and segment P takes the hyphen out again for its numeric field.
QString campoNossoNumeroCresol(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    return t.NossoNumero() + QLatin1Char('-') + b.CalcularDigitoVerificador(t);
}

QString dataSe(bool condicao, const QDate& data)
{
    return condicao && data.isValid() ? DataTexto(data, QStringLiteral("ddMMyyyy"))
                                      : QStringLiteral("00000000");
}

// Both parts are needed: a positive number of days, and a protest kind in running or working days
// from one of the two settings. Five days with neither kind set gives false.
bool protesta(const TZEDiTitulo& t)
{
    return t.DiasDeProtesto > 0 &&
           (t.CodigoNegativacao == cnProtestarCorrido || t.CodigoNegativacao == cnProtestarUteis ||
            t.TipoDiasProtesto == diCorridos || t.TipoDiasProtesto == diUteis);
}

// DMI shares 02 with DM and DSI shares 04 with DS, so a code does not lead back to a single
// species.
const TabelaCodigos& especies240Cresol()
{
    static const TabelaCodigos t{.linhas = {{"CH", "01"},
                                            {"DM", "02"},
                                            {"DMI", "02"},
                                            {"DS", "04"},
                                            {"DSI", "04"},
                                            {"DR", "06"},
                                            {"LC", "07"},
                                            {"NP", "12"},
                                            {"RC", "17"},
                                            {"ND", "19"},
                                            {"BDP", "32"}},
                                 .ignorarCaixa = false,
                                 .padrao = QStringLiteral("99")};
    return t;
}

// The title's own checks and settings before its segments: the kind of payer follows the length
// of the CNPJ/CPF, and interest without a code takes the one its kind stands for.
void prepararTitulo240Cresol(Contexto& c)
{
    TZEDiTitulo& t = c.t();
    // Overwrites the kind already on the title. Punctuation is dropped before counting; eleven
    // digits or fewer make a person, an empty document included, and fourteen make a company.
    t.Sacado.Pessoa = SomenteDigitos(t.Sacado.CNPJCPF).size() <= 11 ? pFisica : pJuridica;
    // A code already present is kept, and a title without interest goes on with an empty code,
    // which segment P pads to one character.
    if (t.CodigoMora().isEmpty() && t.ValorMoraJuros.positivo()) {
        // The code tells how to read the interest amount: 1 for a value per day, 2 for a monthly
        // rate. Another kind has no code here, so it ends in an exception.
        if (t.CodigoMoraJuros == cjValorDia)
            t.SetCodigoMora(QStringLiteral("1"));
        else if (t.CodigoMoraJuros == cjTaxaMensal)
            t.SetCodigoMora(QStringLiteral("2"));
        else
            throw BoletoError(QStringLiteral("Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !"));
    }
}

QString emissaoCresol(const Contexto& c)
{
    switch (c.cedente.ResponEmissao) {
    case tbBancoEmite:
        return QStringLiteral("1");
    case tbBancoReemite:
        return QStringLiteral("3");
    case tbBancoNaoReemite:
        return QStringLiteral("4");
    default:
        // The beneficiary prints the boleto; a pre-issued one is printed by the beneficiary too.
        return QStringLiteral("2");
    }
}

constexpr LinhaLayout kRemessa240CresolP[] = {
    {23, 23, N, "Dígito da agência", "0"},
    {36, 36, A, "Dígito da conta",
     [](const Contexto& c) { return PadEsquerda(c.cedente.ContaDigito.left(1), 1); }},
    LinhaLayout::Brancos(37, 37),
    LinhaLayout::Zeros(38, 45),
    {46, 57, N, "Nosso número",
     [](const Contexto& c) {
         const QString nosso = c.t().NossoNumero();
         // A number that is empty, zero or not readable as an integer goes out without a check
         // digit. Otherwise the digit follows directly: number 123 with digit 4 leaves as 1234.
         if (LerInteiro(nosso).value_or(0) == 0)
             return nosso;
         return campoNossoNumeroCresol(c.banco, c.t()).remove(QLatin1Char('-'));
     }},
    {58, 58, A, "Carteira", [](const Contexto& c) { return c.t().Carteira().left(1); }},
    {59, 60, N, "Forma de cadastramento e documento", "00"},
    {61, 61, N, "Emissão do boleto", emissaoCresol},
    {62, 62, N, "Distribuição do boleto",
     [](const Contexto& c) { return c.banco.DefineTipoDocumento(c.t()); }},
    LinhaLayout::Brancos(106, 106),
    {107, 108, N, "Espécie do título",
     [](const Contexto& c) { return especies240Cresol().codigo(c.t().EspecieDoc); }},
    {118, 118, N, "Código de juros",
     [](const Contexto& c) { return PadEsquerda(c.t().CodigoMora().left(1), 1); }},
    {119, 126, N, "Data de juros",
     [](const Contexto& c) { return dataSe(c.t().ValorMoraJuros.positivo(), c.t().DataMoraJuros); }},
    {142, 142, N, "Código do desconto",
     [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto); }},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c) { return dataSe(c.t().ValorDesconto.positivo(), c.t().DataDesconto); }},
    {221, 221, N, "Código de protesto",
     [](const Contexto& c) { return protesta(c.t()) ? QStringLiteral("1") : QStringLiteral("3"); }},
    {222, 223, N, "Dias para protesto",
     [](const Contexto& c) {
         return protesta(c.t()) ? QString::number(c.t().DiasDeProtesto) : QStringLiteral("0");
     }},
    {224, 224, N, "Código de baixa", "0"},
    LinhaLayout::Brancos(225, 227),
    LinhaLayout::Zeros(230, 240, "Contrato")};

constexpr LinhaLayout kRemessa240CresolQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         return c.t().Sacado.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {74, 113, A, "Endereço do sacado",
     [](const Contexto& c) {
         const TZEDiSacado& s = c.t().Sacado;
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
     }},
    {129, 136, N, "CEP", fonte::CepSacadoAcrescido},
    {154, 154, N, "Tipo de inscrição do avalista", "0"},
    LinhaLayout::Zeros(155, 169),
    LinhaLayout::Brancos(170, 209)};

Remessa240 remessa240Cresol()
{
    Remessa240 r = padrao::Remessa240Base();
    const Campo nomeBanco{103, 132, A, "Nome do banco", "CRESOL CONFEDERAÇÃO"};
    r.headerArquivo = r.headerArquivo.com({nomeBanco});
    const LayoutRegistro p = padrao::SegmentoP().com(Campos(kRemessa240CresolP));
    const LayoutRegistro q = padrao::SegmentoQ().com(Campos(kRemessa240CresolQ));
    std::vector<Campo> difR;
    // The second and third discounts share one shape of 24 columns: code, eight of date, fifteen
    // of amount. From 18 that is 18, 19 to 26 and 27 to 41; from 42 it ends at 65, right before
    // the fine at 66.
    for (const auto& [inicio, tipo, data, valor] :
         {std::tuple{18, &TZEDiTitulo::TipoDesconto2, &TZEDiTitulo::DataDesconto2,
                     &TZEDiTitulo::ValorDesconto2},
          std::tuple{42, &TZEDiTitulo::TipoDesconto3, &TZEDiTitulo::DataDesconto3,
                     &TZEDiTitulo::ValorDesconto3}}) {
        // The pointers to members are captured by value because the functions run after this loop
        // has ended.
        difR.push_back({inicio, inicio, N, QStringLiteral("Código do desconto"),
                        [tipo](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().*tipo); }});
        difR.push_back({inicio + 1, inicio + 8, N, QStringLiteral("Data do desconto"),
                        [tipo, data](const Contexto& c) { return dataSe(c.t().*tipo != 0, c.t().*data); }});
        difR.push_back({inicio + 9, inicio + 23, N, QStringLiteral("Valor do desconto"),
                        [tipo, valor](const Contexto& c) {
                            // An amount left over under type 0 is written as zero, in line with
                            // the zeros of its date.
                            return c.t().*tipo != 0 && (c.t().*valor).positivo()
                                       ? fonte::Centavos(c.t().*valor)
                                       : QStringLiteral("0");
                        }});
    }
    // No fine is code 1 in this layout.
    difR.push_back({66, 66, N, "Código da multa", [](const Contexto& c) {
                        return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("1");
                    }});
    LayoutRegistro rr = padrao::SegmentoR().com(std::move(difR));
    // Segment R goes out only for a second or third discount or a fine. The first discount alone
    // needs no R, since it lies in segment P from column 142.
    rr.presente = [](const Contexto& c) {
        const TZEDiTitulo& t = c.t();
        return t.TipoDesconto2 != 0 || t.TipoDesconto3 != 0 || t.PercentualMulta.positivo();
    };
    r.segmentos = {p, q, rr};
    r.prepararTitulo = prepararTitulo240Cresol;
    return r;
}

// Date and file number are stored first, then the document goes through the engine's check. The
// beneficiary's fields are assigned only after that check, and only with LeCedenteRetorno on.
void cabecalho240Cresol(Contexto& ctx, const QStringList& linhas)
{
    TZEDiBoleto& b = ctx.boleto;
    TZEDiCedente& ced = ctx.cedente;
    const QString& h = linhas.at(0);
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), ctx.agora.date().year());
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    const bool empresa = Trecho(h, 18, 18) == QLatin1String("2");
    // A CNPJ fills the fourteen columns 19 to 32. A CPF has eleven digits at the right of the same
    // field, so reading it starts three columns later, at 22.
    const QString documento = SomenteDigitos(empresa ? Trecho(h, 19, 32) : Trecho(h, 22, 32));
    ctx.banco.ValidarDadosRetorno(QString(), QString(), false, documento);
    if (!b.LeCedenteRetorno)
        return;
    ced.Nome = Trecho(h, 73, 102).trimmed();
    ced.SetCNPJCPFDoRetorno(documento);
    ced.Convenio = Trecho(h, 33, 52).trimmed();
    ced.SetAgencia(Trecho(h, 53, 57).trimmed());
    ced.AgenciaDigito = Trecho(h, 58, 58).trimmed();
    ced.SetConta(Trecho(h, 59, 70).trimmed());
    ced.ContaDigito = Trecho(h, 71, 71).trimmed();
    ced.SetTipoInscricao(Trecho(h, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
}

Retorno240 retorno240Cresol()
{
    Retorno240 r = padrao::Retorno240Base();
    r.lerCabecalho = cabecalho240Cresol;
    // The entries are found by name, so these two texts must match the names the base gives its
    // segment T fields; with another name, the base's own reading would stay in force.
    for (CampoRetorno& c : r.segmentoT) {
        if (c.nome == QStringLiteral("Nosso número"))
            c = {38, 48, c.nome, ler::NossoNumero()};
        else if (c.nome == QStringLiteral("Característica"))
            c.aplicar = [](Contexto&, TZEDiTitulo& t, const QString& v) {
                // A characteristic that is not a digit is a damaged line, not one to guess at.
                if (v.size() != 1 || !v.at(0).isDigit())
                    throw BoletoError(QStringLiteral("característica do título inválida (\"%1\")").arg(v));
                static const TZEDiCaracTitulo caracs[] = {tcSimples, tcVinculada, tcCaucionada, tcDescontada,
                                                          tcVendor};
                // Digits 1 to 5 pick the table's entry n - 1, so 3 gives tcCaucionada. The digits
                // 0 and 6 to 9 raise no error and leave the title as it was.
                const int n = v.at(0).unicode() - '0';
                if (n >= 1 && n <= 5)
                    t.CaracTitulo = caracs[n - 1];
            };
    }
    r.aposSegmentoT = [](Contexto& ctx, TZEDiTitulo& t, const QString& linha) {
        // Five motives of two characters start at 214, 216, 218, 220 and 222. The text of each is
        // looked up by the title's occurrence type, so that type must be on the title before this
        // runs.
        for (int pos = 214; pos <= 222; pos += 2) {
            const QString motivo = Trecho(linha, pos, pos + 1).trimmed();
            if (!motivo.isEmpty() && motivo != QLatin1String("00"))
                cresol::RegistrarMotivo(ctx.banco, t, motivo);
        }
    };
    // Every segment after a T that is not a T completes its title as a U.
    r.outroSegmento = [segmentoU = r.segmentoU](Contexto& ctx, TZEDiTitulo& t, const QString& linha) {
        LerCampos(segmentoU, ctx, t, linha);
    };
    return r;
}

} // namespace

// Built once, on the first call; later calls return the same constant object. What is not
// reassigned comes from Cresol SC/RS, such as the CNAB 400 layouts, the free field and the motive
// texts.
const boleto::DescricaoBanco& TZEDiBancoCresol()
{
    static const DescricaoBanco d = [] {
        DescricaoBanco c = TZEDiBancoCresolSCRS();
        c.nomeClasse = QStringLiteral("TZEDiBancoCresol");
        c.nome = QStringLiteral("Cresol");
        c.numero = 133;
        c.digito = 3;
        c.codigosMoraAceitos = QStringLiteral("012");
        // The bank collects under its own number, which is also the one it answers to.
        c.numeroCorrespondente = 133;
        c.layoutVersaoArquivo = 84;
        c.layoutVersaoLote = 42;
        // The copied description refuses CNAB 240 with this text and has no 240 commands or
        // remittance. Clearing it belongs together with the command table, the layouts and the
        // version numbers set around it.
        c.recusa240.clear();
        // Reading and writing differ: code 22 is read as toRemessaTransfCessaoCreditoIDProd10, yet
        // that command is written as 1. toRemessaAlterarValorTitulo is also written as 1 and has
        // no code for reading.
        c.comandos240 = TabelaComandos{.linhas = cresol::ComandosLidos(),
                                       .soEscrita = {{toRemessaBaixar, 2},
                                                     {toRemessaConcederAbatimento, 4},
                                                     {toRemessaCancelarAbatimento, 5},
                                                     {toRemessaAlterarVencimento, 6},
                                                     {toRemessaProtestar, 9},
                                                     {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                                     {toRemessaCancelarInstrucaoProtesto, 11},
                                                     {toRemessaProtestoFinsFalimentares, 1},
                                                     {toRemessaAlterarControleParticipante, 1},
                                                     {toRemessaAlterarSeuNumero, 1},
                                                     {toRemessaTransfCessaoCreditoIDProd10, 1},
                                                     {toRemessaTransferenciaCarteira, 1},
                                                     {toRemessaDevTransferenciaCarteira, 1},
                                                     {toRemessaAlterarOutrosDados, 1},
                                                     {toRemessaAcertarRateioCredito, 1},
                                                     {toRemessaCancelarRateioCredito, 1},
                                                     {toRemessaAlterarValorTitulo, 1}}};
        c.remessa240 = remessa240Cresol();
        c.retorno240 = retorno240Cresol();
        c.regras.MontarCampoNossoNumero = campoNossoNumeroCresol;
        return c;
    }();
    return d;
}
