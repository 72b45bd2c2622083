#pragma once

#include <QString>
#include <QStringList>

// The card gateways the engine knows, in the order of the settings: the machine's `TipoTef`
// names one of them without its "gp" prefix.
enum TZEDiTEFDTipo {
    gpNenhum,
    gpTefDial,
    gpTefDisc,
    gpHiperTef,
    gpCliSiTef,
    gpTefGpu,
    gpVeSPague,
    gpBanese,
    gpTefAuttar,
    gpGoodCard,
    gpFoxWin,
    gpCliDTEF,
    gpPetrocard,
    gpCrediShop,
    gpTicketCar,
    gpConvCard,
    gpCappta,
    gpPayGo,
    gpPayGoWeb,
    gpCliSiTefModular,
    gpTefDirecao,
    gpTefDialScopeGetcard,
    gpTefElgin
};

// "gpNenhum" .. "gpTefElgin", in the enumeration's order.
const QStringList& NomesTiposTef();
QString NomeTipoTef(TZEDiTEFDTipo tipo);
// The class of the gateway of a type ("TZEDiTEFDDial", "TZEDiTEFDCliSiTef"...), as its messages
// name it.
QString NomeClasseTef(TZEDiTEFDTipo tipo);

enum TZEDiTEFDOperacaoMensagem {
    opmOK,
    opmYesNo,
    opmExibirMsgOperador,
    opmRemoverMsgOperador,
    opmExibirMsgCliente,
    opmRemoverMsgCliente,
    opmDestaqueVia
};
enum TZEDiTEFDOperacaoECF {
    opeAbreGerencial,
    opeFechaGerencial,
    opePulaLinhas,
    opeSubTotalizaCupom,
    opeFechaCupom,
    opeFechaVinculado,
    opeCancelaCupom,
    opeImprimePagamentos
};
enum TZEDiTEFDTipoRelatorio { trGerencial, trVinculado };
enum TZEDiTEFDInfoECF { ineSubTotal, ineEstadoECF, ineTotalAPagar };
enum TZEDiTEFDReqEstado {
    reqNenhum,
    reqIniciando,
    reqCriandoArquivo,
    reqAguardandoResposta,
    reqConferindoResposta,
    reqFinalizada
};
enum TZEDiTEFDRespEstado { respNenhum, respAguardandoResposta, respProcessando, respConcluida };

QString NomeOperacaoMensagem(TZEDiTEFDOperacaoMensagem op);
QString NomeOperacaoECF(TZEDiTEFDOperacaoECF op);
QString NomeInfoECF(TZEDiTEFDInfoECF op);
QString NomeEstadoReq(TZEDiTEFDReqEstado estado);
QString NomeEstadoResp(TZEDiTEFDRespEstado estado);

// A modal result: 6 is "yes", the only answer that counts as yes.
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrOK = 1;
