/*
 * Plain records for how goods travel and how the note is paid. TTransp gathers carrier, vehicle,
 * trailers and volumes, each volume owning its seals; payments are a list with one extra amount of
 * its own. The invoice types come from the dfe layer through using declarations, so a change to
 * them there reaches this namespace too.
 */
#pragma once

// Transport, invoice with instalments, payment and the intermediary of the sale.

#include "fiscal/dfe/grupos_comuns.h"
#include "fiscal/nfe/model/colecao.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/data_hora.h"
#include "fiscal/nfe/model/decimal.h"

#include <string>

namespace nfe {

struct TTransporta
{
    std::string CNPJCPF, xNome, IE, xEnder, xMun, UF;
};
struct TretTransp
{
    Decimal vServ, vBCRet, pICMSRet, vICMSRet;
    std::string CFOP;
    int cMunFG = 0;
};
struct TveicTransp
{
    std::string placa, UF, RNTC;
};
struct TReboqueCollectionItem
{
    std::string placa, UF, RNTC;
};
struct TLacresCollectionItem
{
    std::string nLacre;
};
struct TVolCollectionItem
{
    int qVol = 0;
    std::string esp, marca, nVol;
    Decimal pesoL, pesoB;
    Colecao<TLacresCollectionItem> lacres;
};
struct TTransp
{
    TmodFrete modFrete = mfContaEmitente;
    TTransporta transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    Colecao<TVolCollectionItem> vol;
    Colecao<TReboqueCollectionItem> reboque;
    std::string vagao, balsa;
};

using dfe::TCobr;
using dfe::TDupCollectionItem;
using dfe::TFat;

struct TpagCollectionItem
{
    // An entry with no means set reads as fpDinheiro, whereas tpIntegra, tBand and indPag start at
    // values that mark them as not given.
    TtPag tPag = fpDinheiro;
    std::string xPag;
    Decimal vPag;
    TtpIntegra tpIntegra = tiNaoInformado;
    std::string CNPJ;
    TtBand tBand = bcNenhum;
    std::string cAut;
    TpcnIndicadorPagamento indPag = ipNenhum;
    DataHora dPag;
    std::string CNPJPag, UFPag, CNPJReceb, idTermPag;
};

// The change belongs to the whole payment group, not to one entry: 100.00 handed over for a note
// of 80.00 is a vPag of 100.00 and a vTroco of 20.00. The inherited list operations know nothing
// of vTroco, so emptying the list leaves it as it was.
class TpagCollection : public Colecao<TpagCollectionItem>
{
public:
    Decimal vTroco;
};

struct TinfIntermed
{
    std::string CNPJ, idCadIntTran;
};

} // namespace nfe
