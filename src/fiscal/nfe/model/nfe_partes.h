/*
 * Plain records for who takes part in a note and where goods move. Emitter and recipient each
 * embed an address built on TEndereco, while pick-up and delivery places share TLocal, which
 * carries its own identification beside the address. The two bases are unrelated types with
 * different country defaults, so code written for one does not accept the other.
 */
#pragma once

// The parties and places of the note: emitter, tax-office block, recipient, pick-up and delivery
// places, parties authorised to download the XML and the agricultural block.

#include "fiscal/nfe/model/colecao.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/data_hora.h"
#include "fiscal/nfe/model/decimal.h"

#include <string>

namespace nfe {

struct TEndereco
{
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun, UF;
    // Held as a number, so the leading zero is lost: 01310-100 becomes 1310100 and needs padding
    // back to eight digits when written.
    int CEP = 0;
    // Code and name default to Brazil as a pair; a foreign address has to replace both.
    int cPais = 1058;
    std::string xPais = "BRASIL";
    std::string fone;
};
struct TenderEmit : TEndereco
{
};
struct TEnderDest : TEndereco
{
};

struct TEmit
{
    std::string CNPJCPF, xNome, xFant;
    TenderEmit EnderEmit;
    std::string IE, IEST, IM, CNAE;
    TCRT CRT = crtRegimeNormal;
};

struct TAvulsa
{
    std::string CNPJ, xOrgao, matr, xAgente, fone, UF, nDAR;
    DataHora dEmi;
    Decimal vDAR;
    std::string repEmi;
    DataHora dPag;
};

struct TDest
{
    std::string CNPJCPF, idEstrangeiro, xNome;
    TEnderDest EnderDest;
    TpcnindIEDest indIEDest = inContribuinte;
    std::string IE, ISUF, IM, email;
};

struct TLocal
{
    std::string CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun, UF;
    // No country is assumed here, unlike in TEndereco: 0 and an empty xPais until filled.
    int CEP = 0, cPais = 0;
    std::string xPais, fone, email, IE;
};
struct TRetirada : TLocal
{
};
struct TEntrega : TLocal
{
};

struct TautXMLCollectionItem
{
    std::string CNPJCPF;
};

struct TdefensivoCollectionItem
{
    std::string nReceituario, CPFRespTec;
};

struct TguiaTransito
{
    std::string UFGuia;
    TtpGuia tpGuia = tgNenhum;
    std::string serieGuia, nGuia;
};

struct Tagropecuario
{
    Colecao<TdefensivoCollectionItem> defensivo;
    TguiaTransito guiaTransito;
};

} // namespace nfe
