#pragma once

// One CF-e, the consumer fiscal receipt a SAT device authorises, in memory. The same object
// serves a counter sale twice: the sale builder fills it and has it written as the input data the
// device takes, and the authorised CF-e the device returns is loaded back into it for the
// receipts and the cancellation. Fields are named after the tags they map to.

#include "fiscal/dfe/assinatura.h"
#include "fiscal/dfe/colecao_dfe.h"
#include "fiscal/dfe/decimal.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/tipos_dfe.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

struct FormaXml;

namespace cfe {

// Amounts, rates and versions: exact, four decimal places where the document is read.
using Currency = dfe::Decimal;

// The emission date-time of a document: the zero date (30 December 1899, midnight) means none.
// The date and the time halves are set apart, each keeping the other.
class DataHoraCFe
{
public:
    DataHoraCFe() : valor_(ZeroCFe()) {}
    const QDateTime& valor() const { return valor_; }
    void setValor(const QDateTime& v) { valor_ = v.isValid() ? v : ZeroCFe(); }
    QDate dEmi() const { return valor_.date(); }
    QTime hEmi() const { return valor_.time(); }
    void setdEmi(const QDate& d) { valor_ = QDateTime(d.isValid() ? d : ZeroCFe().date(), valor_.time()); }
    void sethEmi(const QTime& t) { valor_ = QDateTime(valor_.date(), t.isValid() ? t : QTime(0, 0)); }
    bool vazia() const { return valor_ == ZeroCFe(); }
    void Clear() { valor_ = ZeroCFe(); }
    static QDateTime ZeroCFe() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

private:
    QDateTime valor_;
};

struct TInfCFe
{
    Currency versao;         // layout version of an authorised CF-e
    Currency versaoDadosEnt; // version of the input-data layout (the writer's gates test this one)
    int versaoSB = 0;        // version of the device's basic software
    QString ID;              // access key, 44 digits, without the "CFe" prefix
    void Clear() { *this = TInfCFe(); }
};

struct Tide
{
    int cUF = 0;
    int cNF = 0;
    int mod = 0;
    int nserieSAT = 0;
    int nCFe = 0;
    DataHoraCFe Emissao;
    int cDV = 0;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString CNPJ;             // software house
    QString signAC;           // signature of the commercial application
    QString assinaturaQRCODE; // the device's signature for the QR code
    int numeroCaixa = 0;

    QDate dEmi() const { return Emissao.dEmi(); }
    QTime hEmi() const { return Emissao.hEmi(); }
    void setdEmi(const QDate& d) { Emissao.setdEmi(d); }
    void sethEmi(const QTime& t) { Emissao.sethEmi(t); }
    void Clear() { *this = Tide(); }
};

struct TenderEmit
{
    QString xLgr, nro, xCpl, xBairro, xMun;
    int CEP = 0;
    void Clear() { *this = TenderEmit(); }
};

struct TEmit
{
    QString CNPJ;
    QString xNome;
    QString xFant;
    TenderEmit enderEmit;
    QString IE;
    QString IM;
    TpcnRegTrib cRegTrib = RTSimplesNacional;
    TpcnRegTribISSQN cRegTribISSQN = RTISSNenhum;
    TpcnindRatISSQN indRatISSQN = irSim;
    void Clear() { *this = TEmit(); }
};

struct TDest
{
    QString CNPJCPF; // 14 digits for a company, 11 for a person, empty for an anonymous consumer
    QString xNome;
    void Clear() { *this = TDest(); }
};

struct TEntrega
{
    QString xLgr, nro, xCpl, xBairro, xMun, UF;
    void Clear() { *this = TEntrega(); }
    bool vazia() const
    {
        return xLgr.isEmpty() && nro.isEmpty() && xCpl.isEmpty() && xBairro.isEmpty() && xMun.isEmpty() &&
               UF.isEmpty();
    }
};

struct TobsFiscoDetCollectionItem
{
    QString xCampoDet; // written as an attribute
    QString xTextoDet;
};
using TobsFiscoDetCollection = ColecaoDFe<TobsFiscoDetCollectionItem>;

struct TProd
{
    QString cProd;
    QString cEAN;
    // The item follows the truncation rule: the writer then writes indRegra "T" and the unit price
    // with three decimals, otherwise "A" and two.
    bool regraTruncamento = false;
    QString xProd;
    QString NCM;
    QString CEST;
    QString CFOP;
    QString uCom;
    double qCom = 0;
    double vUnCom = 0;
    Currency vProd; // filled by the device
    TpcnindRegra indRegra = irgA;
    Currency vDesc;
    Currency vOutro;
    Currency vItem;    // filled by the device
    Currency vRatDesc; // filled by the device
    Currency vRatAcr;  // filled by the device
    TobsFiscoDetCollection obsFiscoDet;
    int cANP = 0;
};

struct TICMS
{
    TpcnOrig Orig = orig0;
    TpcnCSTIcms CST = cst00;
    TpcnCSOSNIcms CSOSN = csosnVazio;
    Currency pICMS;
    Currency vICMS; // filled by the device
};

struct TPIS
{
    TpcnCSTPIS CST{}; // "01"
    Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
};

struct TPISST
{
    Currency vBC, pPIS, qBCProd, vAliqProd, vPIS;
};

struct TCOFINS
{
    TpcnCSTCOFINS CST{}; // "01"
    Currency vBC, pCOFINS, vCOFINS, vAliqProd, qBCProd;
};

struct TCOFINSST
{
    Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
};

struct TISSQN
{
    Currency vDeducISSQN, vBC, vAliq, vISSQN;
    int cMunFG = 0;
    QString cListServ;
    QString cServTribMun;
    int cNatOp = 0; // above zero the item is a service: the ISSQN group replaces the ICMS group
    TpcnindIncentivo indIncFisc = iiNao;
};

struct TImposto
{
    Currency vItem12741; // approximate taxes of the item (Law 12741/12)
    TICMS ICMS;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
};

struct TDetCollectionItem
{
    int nItem = 0;
    TProd prod;
    TImposto imposto;
    QString infAdProd;
};
using TDetCollection = ColecaoDFe<TDetCollectionItem>;

struct TICMSTot
{
    Currency vICMS, vProd, vDesc, vPIS, vCOFINS, vPISST, vCOFINSST, vOutro;
};

struct TISSQNtot
{
    Currency vBC, vISS, vPIS, vCOFINS, vPISST, vCOFINSST;
};

struct TDescAcrEntr
{
    Currency vDescSubtot, vAcresSubtot;
};

struct TTotal
{
    TICMSTot ICMSTot;
    Currency vCFe; // filled by the device
    TISSQNtot ISSQNtot;
    TDescAcrEntr DescAcrEntr;
    Currency vCFeLei12741;
    void Clear() { *this = TTotal(); }
};

struct TMPCollectionItem
{
    TpcnCodigoMP cMP = mpDinheiro;
    Currency vMP;
    int cAdmC = 0;
    QString cAut;
};

// The means of payment, with the change the device computes.
class TMPCollection : public ColecaoDFe<TMPCollectionItem>
{
public:
    Currency vTroco;
    void Clear()
    {
        ColecaoDFe<TMPCollectionItem>::Clear();
        vTroco = Currency();
    }
};

struct TobsFiscoCollectionItem
{
    QString xCampo; // written as an attribute
    QString xTexto;
};
using TobsFiscoCollection = ColecaoDFe<TobsFiscoCollectionItem>;

struct TInfAdic
{
    QString infCpl;
    TobsFiscoCollection obsFisco; // the layouts up to 0.07
    void Clear()
    {
        infCpl.clear();
        obsFisco.Clear();
    }
};

class TCFe
{
public:
    TCFe();

    bool IdentarXML = false;
    TInfCFe infCFe;
    Tide ide;
    TEmit Emit;
    TDest dest;
    TEntrega entrega;
    TDetCollection det;
    QString NomeArquivo; // the file last written by SaveToFile
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    int TamanhoIdentacao = 3;
    TTotal total;
    TMPCollection pgto;
    TInfAdic infAdic;
    TobsFiscoCollection obsFisco; // observations of the tax authority at document level
    TSignature Signature;
    bool AjustarTagNro = true;

    void Clear();
    // Clears what belongs to one sale, keeping the issuer and the till.
    void ClearSessao();

    // The stored XML text, or the whole form generated (and stored) when there is none.
    QString AsXMLString();
    // Loads a text (the device's authorised CF-e or an input-data XML); the text as received
    // becomes the stored text. A conversion error of the reader propagates and stores nothing.
    void SetXMLString(const QString& xml);
    // The same for a text whose shape was checked already: `conferido`, the text from its start
    // (the blanks after it may be left out), was found by ConferirFormaXmlDoTexto, root "CFe" and
    // child "infCFe", to be `forma`. Where the text the reader reads is bound to read as that one
    // did, the check stands for the reader's own; anywhere else the reader checks its text again.
    void SetXMLString(const QString& xml, QStringView conferido, const FormaXml& forma);
    // Writes the document (true: the device's input data; false: the whole CF-e) and stores the
    // text, with its UTF-8 declaration.
    QString GerarXML(bool ApenasDadosEntrada);
    // Writes AsXMLString to the file, replacing it; nothing for an empty name, nor when the file
    // exists and the text is empty. Raises EZEDiException when the file cannot be written.
    bool SaveToFile(const QString& arquivo);

    // The text of the last load or generation (empty after ClearSessao).
    const QString& XMLOriginal() const { return xml_; }

private:
    QString xml_;
};

} // namespace cfe
