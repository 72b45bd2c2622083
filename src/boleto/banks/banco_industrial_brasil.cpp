/*
 * Builds one constant bank description by copying another bank's and changing what differs. The
 * layout tables and the wallet mapping come first; the function at the end lays them over the
 * copied remittance and free field, replaces the command table and sets the rules for printing.
 * The fields are sources that read the title, the beneficiary and the bank from the Contexto when
 * a record is written, so the description itself holds no data of a title. A title's wallet
 * therefore takes two paths: mapped to a bank code in the free field, and unmapped in the printed
 * number.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Bank 604, Industrial do Brasil: bank 212's plan (digit, printed fields, code and motive tables)
// with the bank's own wallet codes in the free field, a detail that names the guarantor, records
// "5" and "4" for the guarantor and the invoices, and a return checked against the beneficiary's
// code. Only wallets 121 and 110 print a nosso número. The bank writes no CNAB 240.
namespace {

using namespace boleto;
using enum TipoCampo;

// Wallets "D" and "4" both become "110" and "6" becomes "121"; another value passes through
// unchanged, so a title that already holds "121" keeps it.
QString codigoCarteiraIndustrial(const TZEDiTitulo& t)
{
    const QString c = t.Carteira();
    if (c == QLatin1String("D") || c == QLatin1String("4"))
        return QStringLiteral("110");
    if (c == QLatin1String("6"))
        return QStringLiteral("121");
    return c;
}

} // namespace
constexpr LinhaLayout kTZEDiBancoIndustrialBrasilCabecalho[] = {
    {27, 46, A, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {80, 94, A, "Nome do banco", [](const Contexto& c) { return c.banco.Nome; }}};

// The guarantor's name has 30 positions, 352 to 381, and the ten after it are blanked so that
// nothing inherited shows there.
constexpr LinhaLayout kTZEDiBancoIndustrialBrasilDetalhe[] = {
    {18, 37, A, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {109, 110, N, "Código de ocorrência",
     [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {148, 149, A, "Espécie do título",
     [](const Contexto& c) { return comum::EspeciesComCheque400().codigo(c.t().EspecieDoc); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {352, 381, Ar, "Sacador/avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(382, 391)};

const boleto::DescricaoBanco& TZEDiBancoIndustrialBrasil()
{
    // The lambda runs once, on the first call; later calls return a reference to the same object,
    // which lives until the program ends.
    static const DescricaoBanco d = [] {
        DescricaoBanco p = TZEDiBancoOriginal();
        p.nomeClasse = QStringLiteral("TZEDiBancoIndustrialBrasil");
        p.numero = 604;
        p.digito = 1;
        p.nome = QStringLiteral("BCO INDUSTRIAL");
        // Needs the copied plan to have a free field, since the pointer is followed without a
        // test.
        p.campoLivre = p.campoLivre->com(
            {{5, 7, N, "Carteira", [](const Contexto& c) { return codigoCarteiraIndustrial(c.t()); }}});
        p.comandos = TabelaComandos{.linhas = {{2, toRemessaBaixar},
                                               {4, toRemessaConcederAbatimento},
                                               {5, toRemessaCancelarAbatimento},
                                               {6, toRemessaAlterarVencimento},
                                               {9, toRemessaProtestar},
                                               {18, toRemessaSustarProtesto},
                                               {10, toRemessaNaoProtestar},
                                               {47, toRemessaAlterarValorTitulo}}};

        // A reference into p: the changes below act on the plan being built. The copied plan must
        // have a CNAB 400 remittance.
        Remessa400& r = *p.remessa400;
        r.cabecalho = r.cabecalho.com(Campos(kTZEDiBancoIndustrialBrasilCabecalho));
        // Taken from the first inherited detail before r.detalhe is assigned below, because that
        // assignment discards the old list.
        const LayoutRegistro detalhe = r.detalhe[0]
                                           .com(Campos(kTZEDiBancoIndustrialBrasilDetalhe))
                                           .com(comum::InscricaoComAvalista400())
                                           .com(comum::Multa400(4))
                                           .com(comum::CarteiraQuatroOuSeis400());
        // The order here is the order of the list: the title's detail first, then the guarantor's
        // record, then the invoice records.
        r.detalhe = {detalhe, comum::RegistroAvalista5()};
        for (LayoutRegistro& l : comum::RegistrosNotaFiscal(3))
            r.detalhe.push_back(std::move(l));
        r.conferirTitulo = comum::ConferirNotasFiscais;

        p.retorno400 = comum::RetornoCedenteNaLinha2();

        RegrasBanco& regras = p.regras;
        // The bar code takes any nosso número; only the printed one asks for a known wallet.
        regras.MontarCodigoBarras = nullptr;
        // The wallet is tested as the title holds it, before codigoCarteiraIndustrial, so "4" or
        // "6" raises the error too. With branch "0001", branch digit "9", wallet "121" and number
        // "123" the text is "00019/121/0000000123-" followed by the check digit.
        regras.MontarCampoNossoNumero = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            if (t.Carteira() != QLatin1String("121") && t.Carteira() != QLatin1String("110"))
                throw BoletoError(QStringLiteral("Carteira Inválida.\r\nUtilize \"121 ou 110\""));
            return b.Cedente().Agencia() + b.Cedente().AgenciaDigito + QLatin1Char('/') + t.Carteira() +
                   QLatin1Char('/') + PadEsquerda(t.NossoNumero(), 10, QLatin1Char('0')) + QLatin1Char('-') +
                   b.CalcularDigitoVerificador(t);
        };
        return p;
    }();
    return d;
}
