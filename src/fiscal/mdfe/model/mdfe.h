/*
 * Holds a manifest as a tree of plain structs with TMDFe at the root, to be filled by a caller or
 * a reader and then walked by a writer. The unloading towns in infDoc carry the fiscal documents,
 * which in turn carry transport units, and these cargo units. Small groups such as seals, toll
 * vouchers and payments are declared once and reused at several levels, so a change to one reaches
 * each place that holds it. Nothing here keeps related fields in step: counts, totals and the
 * chosen transport mode are set independently of the lists and groups they describe.
 */
#pragma once

// One cargo manifest (MDF-e, model 58) in memory, layout 3.00 with the groups of layout 1.00 still
// present: the document and every group, named after the XML elements that carry them. Values
// only: no checks, no conversions, no reading or writing of its own. Repeated groups are owning
// lists (`New`/`Add` append an entry and give it back); a date or date-time that is not set is a
// null QDateTime, and a date-time read from a document keeps the offset it was read with.

#include "fiscal/dfe/assinatura.h"
#include "fiscal/dfe/colecao_dfe.h"
#include "fiscal/dfe/decimal.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/messages/proc_dfe.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/tipos_dfe.h"
#include "fiscal/mdfe/model/conversao_mdfe.h"

#include <QDateTime>
#include <QString>

namespace mdfe {

struct TinfMDFe
{
    QString Id;
    // Starts at 0, which DblToVersaoMDFe refuses; only 1.0 and 3.0 are accepted there.
    double versao = 0;
};

struct TinfMunCarregaCollectionItem
{
    int cMunCarrega = 0;
    QString xMunCarrega;
};

struct TinfPercursoCollectionItem
{
    QString UFPer;
};

struct TIde
{
    int cUF = 0;
    // A new manifest starts in production, while the event structs of evento_mdfe.h start in
    // taHomologacao, so the two do not agree by default.
    TpcnTipoAmbiente tpAmb = taProducao;
    // Together with indCarregaPosterior this decides which documents are listed: with both
    // defaults ListaCTe is true and ListaNFe false.
    TTipoEmitenteMDFe tpEmit = emPrestadorServico;
    TTransportadorMDFe tpTransp = trNenhum;
    // Starts empty; the model number 58 is not filled in here.
    QString mod;
    int serie = 0;
    int nMDF = 0;
    // Kept as a number, so leading zeros are lost: 00001234 is held as 1234 and needs padding
    // again where a fixed width is required.
    int cMDF = 0;
    // 0 is also a possible check digit, so the value alone cannot show whether it has been worked
    // out.
    int cDV = 0;
    // Names the mode in use but does not clear or select a group: rodo, aereo, aquav and ferrov
    // exist side by side in TMDFe whatever it says.
    TModalMDFe modal = moRodoviario;
    QDateTime dhEmi;
    TpcnTipoEmissao tpEmis = teNormal;
    TpcnProcEmi procEmi = procEmi0;
    QString verProc;
    QString UFIni, UFFim;
    ColecaoDFe<TinfMunCarregaCollectionItem> infMunCarrega;
    ColecaoDFe<TinfPercursoCollectionItem> infPercurso;
    QDateTime dhIniViagem;
    TIndicador indCanalVerde = tiNao;
    // Set to tiSim, it makes both ListaCTe and ListaNFe false, whatever the issuer's role.
    TIndicador indCarregaPosterior = tiNao;
};

struct TenderEmit
{
    QString xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    QString xMun;
    // A postal code has eight digits, so one that begins with zero is shorter here: 01001000 is
    // held as 1001000. 0 stands for not set.
    int CEP = 0;
    QString UF, fone, email;
};

struct Temit
{
    // One field takes either taxpayer number; the length tells them apart, 14 digits for a CNPJ
    // and 11 for a CPF. As text it keeps its leading zeros.
    QString CNPJCPF, IE, xNome, xFant;
    TenderEmit enderEmit;
};

struct TinfCIOTCollectionItem
{
    QString CIOT, CNPJCPF;
};

struct TinfContrato
{
    QString NroContrato;
    dfe::Decimal vContratoGlobal;
};

struct TinfContratanteCollectionItem
{
    QString xNome, CNPJCPF, idEstrangeiro;
    TinfContrato infContrato;
};

struct TdispCollectionItem
{
    QString CNPJForn, CNPJPg, nCompra;
    dfe::Decimal vValePed;
    TTipoValePedMDFe tpValePed = vpNenhum;
};

// Used in two places, inside infANTT and directly in Trodo. The axle category belongs to the whole
// set of vouchers, not to a single one.
struct TvalePed
{
    ColecaoDFe<TdispCollectionItem> disp;
    TCategCombVeicMDFe categCombVeic = ccNenhum;
};

struct TCompCollectionItem
{
    TComponenteMDFe tpComp = cpValePedagio;
    dfe::Decimal vComp;
    QString xComp;
};

struct TInfPrazoCollectionItem
{
    int nParcela = 0;
    QDateTime dVenc;
    dfe::Decimal vParcela;
};

struct TinfBanc
{
    QString codBanco, codAgencia, CNPJIPEF, PIX;
};

// Shared with the events: the infPag list of TDetEvento holds this same type, so a field added or
// changed here affects event details as well as the manifest.
struct TinfPagCollectionItem
{
    QString xNome, CNPJCPF, idEstrangeiro;
    ColecaoDFe<TCompCollectionItem> Comp;
    dfe::Decimal vContrato;
    // The first member is the default, so a payment that does not have this mark must be set to
    // adNao explicitly.
    TIndAltoDesempMDFe indAltoDesemp = adSim;
    TIndPagMDFe indPag = ipVista;
    dfe::Decimal vAdiant;
    TIndicador indAntecipaAdiant = tiNao;
    ColecaoDFe<TInfPrazoCollectionItem> infPrazo;
    TTipoAntecipMDFe tpAntecip = anNenhum;
    TinfBanc infBanc;
};

struct TinfANTT
{
    QString RNTRC;
    ColecaoDFe<TinfCIOTCollectionItem> infCIOT;
    TvalePed valePed;
    ColecaoDFe<TinfContratanteCollectionItem> infContratante;
    ColecaoDFe<TinfPagCollectionItem> infPag;
};

struct Tprop
{
    QString CNPJCPF, RNTRC, xNome, IE, UF;
    TpcnTpProp tpProp = tpp0;
};

struct TcondutorCollectionItem
{
    QString xNome, CPF;
};

// Only the tractor carries drivers and a wheel type; the trailer struct below otherwise repeats
// its fields.
struct TveicTracao
{
    QString cInt, placa, RENAVAM;
    int tara = 0, capKG = 0, capM3 = 0;
    Tprop prop;
    ColecaoDFe<TcondutorCollectionItem> condutor;
    TpcnTpRodado tpRod = rod00;
    TpcnTpCarroceria tpCar = car00;
    QString UF;
};

struct TveicReboqueCollectionItem
{
    QString cInt, placa, RENAVAM;
    int tara = 0, capKG = 0, capM3 = 0;
    Tprop prop;
    TpcnTpCarroceria tpCar = car00;
    QString UF;
};

// One seal number, reused for the whole manifest, the road group, transport units and cargo units;
// which of them it closes is known only from the list that holds it.
struct TlacresCollectionItem
{
    QString nLacre;
};

// RNTRC and the vouchers exist both here and inside infANTT, one place per layout. Nothing copies
// between them, so code that handles both layouts has to pick the place by version.
struct Trodo
{
    QString RNTRC, CIOT; // the places of layout 1.00
    TinfANTT infANTT;
    TveicTracao veicTracao;
    ColecaoDFe<TveicReboqueCollectionItem> veicReboque;
    TvalePed valePed; // the vouchers of a layout 1.00 document
    QString codAgPorto;
    ColecaoDFe<TlacresCollectionItem> lacRodo;
};

struct Taereo
{
    QString nac, matr, nVoo, cAerEmb, cAerDes;
    QDateTime dVoo;
};

struct TinfTermCarregCollectionItem
{
    QString cTermCarreg, xTermCarreg;
};
struct TinfTermDescarregCollectionItem
{
    QString cTermDescarreg, xTermDescarreg;
};
struct TinfEmbCombCollectionItem
{
    QString cEmbComb, xBalsa;
};
struct TinfUnidCargaVaziaCollectionItem
{
    QString idUnidCargaVazia;
    TpcnUnidCarga tpUnidCargaVazia = uca1;
};
struct TinfUnidTranspVaziaCollectionItem
{
    QString idUnidTranspVazia;
    TpcnUnidTransp tpUnidTranspVazia = utp1;
};

struct Taquav
{
    QString CNPJAgeNav, irin, tpEmb, cEmbar, xEmbar, nViag, cPrtEmb, cPrtDest, prtTrans;
    TpcnTpNavegacao tpNav = tnInterior;
    ColecaoDFe<TinfTermCarregCollectionItem> infTermCarreg;
    ColecaoDFe<TinfTermDescarregCollectionItem> infTermDescarreg;
    ColecaoDFe<TinfEmbCombCollectionItem> infEmbComb;
    ColecaoDFe<TinfUnidCargaVaziaCollectionItem> infUnidCargaVazia;
    ColecaoDFe<TinfUnidTranspVaziaCollectionItem> infUnidTranspVazia;
    QString MMSI;
};

struct TvagCollectionItem
{
    // Wagon weights are binary doubles, unlike the exact decimal of tot.qCarga, so adding them up
    // for the total needs a conversion and may bring in rounding.
    double pesoBC = 0, pesoR = 0;
    QString tpVag, serie;
    int nVag = 0, nSeq = 0;
    double TU = 0;
};

struct Tferrov
{
    QString xPref;
    QDateTime dhTrem;
    QString xOri, xDest;
    // Set on its own and not taken from the size of vag; adding a wagon leaves it unchanged.
    int qVag = 0;
    ColecaoDFe<TvagCollectionItem> vag;
};

struct TinfUnidCargaCollectionItem
{
    TpcnUnidCarga tpUnidCarga = uca1;
    QString idUnidCarga;
    ColecaoDFe<TlacresCollectionItem> lacUnidCarga;
    dfe::Decimal qtdRat;
};

// The outer level of two: a transport unit has its own seals and holds cargo units with theirs.
// Each level keeps its own qtdRat, and neither is worked out from the other.
struct TinfUnidTranspCollectionItem
{
    TpcnUnidTransp tpUnidTransp = utp1;
    QString idUnidTransp;
    ColecaoDFe<TlacresCollectionItem> lacUnidTransp;
    ColecaoDFe<TinfUnidCargaCollectionItem> infUnidCarga;
    dfe::Decimal qtdRat;
};

struct TPeriCollectionItem
{
    QString nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo;
};

struct TinfEntregaParcial
{
    // Both at 0 is the only sign that no partial delivery was given, as there is no separate flag.
    double qtdTotal = 0, qtdParcial = 0;
};

struct TinfNFePrestParcialCollectionItem
{
    QString chNFe;
};

using TinfUnidTranspCTeCollection = ColecaoDFe<TinfUnidTranspCollectionItem>;
using TPeriCTeCollection = ColecaoDFe<TPeriCollectionItem>;

struct TinfCTeCollectionItem
{
    QString chCTe, SegCodBarra, indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
    TinfEntregaParcial infEntregaParcial;
    TIndicadorEx indPrestacaoParcial = tieNenhum;
    ColecaoDFe<TinfNFePrestParcialCollectionItem> infNFePrestParcial;
};

// An older document without an access key, identified by number, series and date instead; infNF
// below does the same with the issuer's CNPJ.
struct TinfCTCollectionItem
{
    QString nCT;
    int serie = 0, subser = 0;
    QDateTime dEmi;
    dfe::Decimal vCarga;
    TinfUnidTranspCTeCollection infUnidTransp;
};

struct TinfNFeCollectionItem
{
    QString chNFe, SegCodBarra, indReentrega;
    // Despite the alias's name the list type is not tied to the CT-e: the NF-e, NF, CT and MDF-e
    // items use it too.
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
};

struct TinfNFCollectionItem
{
    QString CNPJ, UF;
    int nNF = 0, serie = 0;
    QDateTime dEmi;
    dfe::Decimal vNF;
    int PIN = 0;
    TinfUnidTranspCTeCollection infUnidTransp;
};

struct TinfMDFeTranspCollectionItem
{
    QString chMDFe, indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
};

// The documents unloaded in one town, in five lists by kind. The struct allows them to be filled
// together; ListaCTe and ListaNFe tell which of infCTe and infNFe applies to the manifest.
struct TinfMunDescargaCollectionItem
{
    int cMunDescarga = 0;
    QString xMunDescarga;
    ColecaoDFe<TinfCTeCollectionItem> infCTe;
    ColecaoDFe<TinfCTCollectionItem> infCT;
    ColecaoDFe<TinfNFeCollectionItem> infNFe;
    ColecaoDFe<TinfNFCollectionItem> infNF;
    ColecaoDFe<TinfMDFeTranspCollectionItem> infMDFeTransp;
};

struct TinfDoc
{
    ColecaoDFe<TinfMunDescargaCollectionItem> infMunDescarga;
};

struct TAverCollectionItem
{
    QString nAver;
};

struct TSegCollectionItem
{
    TRspSeguroMDFe respSeg = rsEmitente;
    QString CNPJCPF, xSeg, CNPJ, nApol;
    ColecaoDFe<TAverCollectionItem> aver;
};

struct TinfLocal
{
    int CEP = 0;
    // 0 is a real coordinate as well as the default, so a point on the equator or the prime
    // meridian looks like one not set.
    double latitude = 0, longitude = 0;
};

struct TprodPred
{
    TTipoCargaMDFe tpCarga = cgGranelSolido;
    QString xProd, cEAN, NCM;
    TinfLocal infLocalCarrega, infLocalDescarrega;
};

struct Ttot
{
    // Plain counters that do not follow the lists of infDoc: after a document is added or removed
    // they must be counted again, across the towns.
    int qCTe = 0, qCT = 0, qNFe = 0, qNF = 0, qMDFe = 0;
    // The cargo's value and weight in exact decimals: the value is written at the cent, the
    // weight at its own four places, each rounded once from the figure as stored.
    dfe::Decimal vCarga;
    // The unit qCarga is measured in. It has no unset state, so cargo in another unit needs it
    // changed along with the quantity.
    TpcnUnidMed cUnid = uM3;
    dfe::Decimal qCarga;
};

struct TautXMLCollectionItem
{
    QString CNPJCPF;
};

struct TinfAdic
{
    QString infAdFisco, infCpl;
};

struct TinfRespTec
{
    QString CNPJ, xContato, email, fone;
    int idCSRT = 0;
    QString hashCSRT;
};

struct TinfMDFeSupl
{
    QString qrCodMDFe;
};

struct TMDFe
{
    // The version held here and the "3.00" given to procMDFe below are separate values; changing
    // one does not change the other.
    TinfMDFe infMDFe;
    TIde ide;
    Temit Emit; // "emit" is a Qt keyword
    Trodo rodo;
    Taereo aereo;
    Taquav aquav;
    Tferrov ferrov;
    TinfDoc infDoc;
    ColecaoDFe<TSegCollectionItem> seg;
    Ttot tot;
    // Seals of the manifest as a whole, apart from those in rodo.lacRodo and in the transport and
    // cargo units.
    ColecaoDFe<TlacresCollectionItem> lacres;
    ColecaoDFe<TautXMLCollectionItem> autXML;
    TinfAdic infAdic;
    TinfRespTec infRespTec;
    TinfMDFeSupl infMDFeSupl;
    TprodPred prodPred;
    // The protocol of the processed form ("mdfeProc" holding "MDFe").
    TProcDFe procMDFe{QStringLiteral("3.00"), AtributoNamespace(kNamespaceMDFe), QStringLiteral("mdfeProc"),
                      QStringLiteral("MDFe")};
    TSignature signature;
};

} // namespace mdfe
