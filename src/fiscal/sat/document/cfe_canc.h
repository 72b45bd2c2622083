#pragma once

// The cancellation of a CF-e: the request the application sends (naming the key of the sale) and
// the authorised cancellation the device returns, held, written and read like the CF-e itself.
// Its classes carry the CF-e's names with fewer fields, so they live in a namespace of their own.

#include "fiscal/dfe/assinatura.h"
#include "fiscal/dfe/colecao_dfe.h"
#include "fiscal/sat/document/cfe.h"

#include <QString>

namespace cfecanc {

using cfe::Currency;
using cfe::DataHoraCFe;

struct TInfCFe
{
    double versao = 0;
    QString ID;     // the cancellation's own access key, without "CFe"
    QString chCanc; // key of the cancelled CF-e as written in the attribute
    DataHoraCFe Emissao;

    QDate dEmi() const { return Emissao.dEmi(); }
    QTime hEmi() const { return Emissao.hEmi(); }
    void setdEmi(const QDate& d) { Emissao.setdEmi(d); }
    void sethEmi(const QTime& t) { Emissao.sethEmi(t); }
};

struct Tide
{
    int cUF = 0;
    int cNF = 0;
    int mod = 0;
    int nserieSAT = 0;
    int nCFe = 0;
    DataHoraCFe Emissao; // of the cancelled sale
    int cDV = 0;
    QString CNPJ; // software house
    QString signAC;
    QString assinaturaQRCODE;
    int numeroCaixa = 0;

    QDate dEmi() const { return Emissao.dEmi(); }
    QTime hEmi() const { return Emissao.hEmi(); }
    void setdEmi(const QDate& d) { Emissao.setdEmi(d); }
    void sethEmi(const QTime& t) { Emissao.sethEmi(t); }
};

using cfe::TenderEmit;

struct TEmit
{
    QString CNPJ, xNome, xFant;
    TenderEmit enderEmit;
    QString IE, IM;
};

struct TDest
{
    QString CNPJCPF;
};

struct TTotal
{
    Currency vCFe;
};

using cfe::TobsFiscoCollection;
using cfe::TobsFiscoCollectionItem;

struct TInfAdic
{
    TobsFiscoCollection obsFisco;
};

class TCFeCanc
{
public:
    TCFeCanc();

    bool IdentarXML = false;
    TInfCFe infCFe;
    Tide ide;
    TEmit Emit;
    TDest dest;
    QString NomeArquivo;
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    int TamanhoIdentacao = 3;
    TTotal total;
    TInfAdic infAdic;
    TSignature Signature;

    void Clear();
    void ClearSessao();

    // The stored text, or the whole form generated and stored (no UTF-8 declaration is added).
    QString AsXMLString();
    // Reads the text as received; it becomes the stored text.
    void SetXMLString(const QString& xml);
    QString GerarXML(bool ApenasDadosEntrada);
    bool SaveToFile(const QString& arquivo);

    const QString& XMLOriginal() const { return xml_; }

private:
    QString xml_;
};

} // namespace cfecanc
