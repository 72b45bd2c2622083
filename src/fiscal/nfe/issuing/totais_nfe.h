#pragma once

#include "fiscal/nfce/issuing/totais_nfce.h"

#include <QDate>
#include <QString>
#include <optional>

class Dataset;
struct EmissaoNFe;
struct SomasItensNFCe;
struct TotaisImpostos;
namespace nfe {
class TNFe;
}

// What the NF-e's totals differ in from the consumer note's (totais_nfce.h), applied over them:
// the ICMS and ICMS-ST totals chosen between the items' sums and the document tax computation by
// the company's regime and options and the kind of movement, the purchases' other expenses and
// value, the alternative import, the services' date of competence, the header's typed figures
// and the complementary note's own totals.

// The movement header's figures the NF-e's closing reads, in one reading.
struct CabecalhoNFe
{
    bool Existe = false;
    QDate Data;
    double Total = 0, Frete = 0;
    // The header's ICMS figures and whether the user typed them (`useraltbasereg` "S"): the
    // document tax computation writes its own sums there otherwise.
    bool IcmsDigitado = false;
    double BaseIcms = 0, Icms = 0, BaseIcmsSt = 0, IcmsSt = 0;
    // The retained taxes of services and the interstate shares of a final consumer.
    double ServBaseInss = 0, ServInss = 0, ServPis = 0, ServCofins = 0, ServIr = 0, ServCsll = 0;
    double FcpUfDest = 0, IcmsUfDest = 0, IcmsUfRemet = 0;
    // The services' base of the withheld income tax: the items with an ISS rate whose product is
    // subject to it (`irrf` of `estoque` above 0).
    double BaseIrrf = 0;
    // The figures the shared closing reads, from the same row.
    CabecalhoTotaisNFCe Totais;
};
// `comIss`: some item of the movement has an ISS rate (false leaves BaseIrrf at 0 unread).
CabecalhoNFe LerCabecalhoNFe(const EmissaoNFe& emissao, bool comIss = true);
// The same columns (the income tax's base aside) from another reading: as its columns, of the
// header under the alias `tabela`, named after `prefixo`; and back from its current row.
QString ColunasCabecalhoNFe(const QString& tabela, const QString& prefixo);
CabecalhoNFe CabecalhoNFeDaLinha(Dataset& ds, const QString& prefixo);

// The ICMS sums of the built items, each item counted by its code: the own ICMS of the codes
// that add to the note's total, the ST of the codes with substitution (a Simples Nacional item
// adds its ST value only), the ST of the CSOSN 202 items apart, and whether a Simples Nacional
// credit stands (it does from the start, set again by a CSOSN 101, 201 or 203 item with its
// credit, cleared by a later 202 or 900 one).
struct SomasIcmsNFe
{
    double BaseIcms = 0, Icms = 0, BaseSt = 0, St = 0, BaseSt202 = 0, St202 = 0;
    // The ST base of a Simples Nacional note's items with substitution (BaseSt counts a Regime
    // Normal note's only).
    double BaseStSimples = 0;
    bool CreditoSimples = false;
};
SomasIcmsNFe SomarIcmsNFe(const nfe::TNFe& nota, bool simplesNacional);

// The company's switches the totals read.
struct OpcoesTotaisNFe
{
    bool Simples = false;               // empresasimplesnacional
    bool SemDestaqueIcms = false;       // nfedestacaricmsnormal
    bool BaseComIpi = false;            // NfeBaseCalculocomIpi
    bool CalcularRetido = false;        // CalcularIcmsRetido
    bool ImportacaoAlternativa = false; // nfecalcimportacaoalternativo
    // The recipient activities whose ICMS base carries the IPI (`configgeral`), when the note's
    // build already read them; none: read when the totals need them.
    std::optional<QString> AtividadesIpi;
};
// The options from those the note's build read (`SomasItensNFCe::Empresa`).
OpcoesTotaisNFe LerOpcoesTotaisNFe(const SomasItensNFCe& somas, const QString& empresa);

// The NF-e's totals over those the shared closing filled (`TotaisNFCe`), from the sums of the
// items (`somas`, and the ICMS ones taken from the model), the document tax computation
// (`impostos`) and the header. A complementary note takes the figures typed on the form.
void TotaisNFe(const EmissaoNFe& emissao, const SomasItensNFCe& somas, const TotaisImpostos& impostos,
               const CabecalhoNFe& cabecalho, const OpcoesTotaisNFe& opcoes, nfe::TNFe& nota);
