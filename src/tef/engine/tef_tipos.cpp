/*
 * Gives the engine's enumerations their printable names through tables indexed by the enumerator's
 * value. Position alone ties a name to its value, so a table has to change together with its
 * enumeration in the header. The gateway type has two tables, one for the setting's name and one
 * for the class name that messages show.
 */
#include "tef/engine/tef_tipos.h"

#include <iterator>

const QStringList& NomesTiposTef()
{
    // Built on the first call and handed out by reference, so callers share one list and must not
    // expect a copy of their own.
    static const QStringList nomes{"gpNenhum",     "gpTefDial",
                                   "gpTefDisc",    "gpHiperTef",
                                   "gpCliSiTef",   "gpTefGpu",
                                   "gpVeSPague",   "gpBanese",
                                   "gpTefAuttar",  "gpGoodCard",
                                   "gpFoxWin",     "gpCliDTEF",
                                   "gpPetrocard",  "gpCrediShop",
                                   "gpTicketCar",  "gpConvCard",
                                   "gpCappta",     "gpPayGo",
                                   "gpPayGoWeb",   "gpCliSiTefModular",
                                   "gpTefDirecao", "gpTefDialScopeGetcard",
                                   "gpTefElgin"};
    return nomes;
}

QString NomeTipoTef(TZEDiTEFDTipo tipo)
{
    // value() gives an empty string for an index outside the list, so a number cast to a type that
    // does not exist yields no name instead of a failure.
    return NomesTiposTef().value(int(tipo));
}

QString NomeClasseTef(TZEDiTEFDTipo tipo)
{
    // The class name can't be derived from the type name: gpPetrocard goes with
    // TZEDiTEFDPetroCard, and gpTefDial drops its "Tef".
    static const char* nomes[] = {"TZEDiTEFDClass",     "TZEDiTEFDDial",
                                  "TZEDiTEFDDisc",      "TZEDiTEFDHiper",
                                  "TZEDiTEFDCliSiTef",  "TZEDiTEFDGpu",
                                  "TZEDiTEFDVeSPague",  "TZEDiTEFDBanese",
                                  "TZEDiTEFDAuttar",    "TZEDiTEFDGoodCard",
                                  "TZEDiTEFDFoxWin",    "TZEDiTEFDCliDTEF",
                                  "TZEDiTEFDPetroCard", "TZEDiTEFDCrediShop",
                                  "TZEDiTEFDTicketCar", "TZEDiTEFDConvCard",
                                  "TZEDiTEFDCappta",    "TZEDiTEFDPayGo",
                                  "TZEDiTEFDPayGoWeb",  "TZEDiTEFDCliSitefModular",
                                  "TZEDiTEFDDirecao",   "TZEDiTEFDDialScopeGetcard",
                                  "TZEDiTEFDElgin"};
    // gpTefElgin is 22, so the table must hold 23 names. The check covers the count and not the
    // order, and it names the last enumerator: a gateway added after it has to move this bound
    // too.
    static_assert(std::size(nomes) == gpTefElgin + 1);
    return nomes[tipo];
}

QString NomeOperacaoMensagem(TZEDiTEFDOperacaoMensagem op)
{
    static const char* nomes[] = {"opmOK",
                                  "opmYesNo",
                                  "opmExibirMsgOperador",
                                  "opmRemoverMsgOperador",
                                  "opmExibirMsgCliente",
                                  "opmRemoverMsgCliente",
                                  "opmDestaqueVia"};
    // Plain array indexing, here and in the functions below: the argument must be a declared
    // enumerator.
    return nomes[op];
}

QString NomeOperacaoECF(TZEDiTEFDOperacaoECF op)
{
    static const char* nomes[] = {"opeAbreGerencial",    "opeFechaGerencial",   "opePulaLinhas",
                                  "opeSubTotalizaCupom", "opeFechaCupom",       "opeFechaVinculado",
                                  "opeCancelaCupom",     "opeImprimePagamentos"};
    return nomes[op];
}

QString NomeInfoECF(TZEDiTEFDInfoECF op)
{
    static const char* nomes[] = {"ineSubTotal", "ineEstadoECF", "ineTotalAPagar"};
    return nomes[op];
}

QString NomeEstadoReq(TZEDiTEFDReqEstado estado)
{
    static const char* nomes[] = {
        "reqNenhum",    "reqIniciando", "reqCriandoArquivo", "reqAguardandoResposta", "reqConferindoResposta",
        "reqFinalizada"};
    return nomes[estado];
}

QString NomeEstadoResp(TZEDiTEFDRespEstado estado)
{
    static const char* nomes[] = {"respNenhum", "respAguardandoResposta", "respProcessando", "respConcluida"};
    return nomes[estado];
}
