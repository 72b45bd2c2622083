#pragma once

// The code tables of the cargo manifest: each enumeration with the exact code text of every
// member, the service and schema names of the authorities' MDF-e services, and the layout
// versions. A text the table does not know gives the first member with `ok` cleared; a reader of
// incoming documents goes through `CodigoLido` (campos_mdfe.h), which refuses it instead.

#include "fiscal/dfe/tabelas_dfe.h"

#include <QString>

namespace mdfe {

enum TVersaoMDFe { ve100, ve300 };

enum TSchemaMDFe {
    schErro,
    schMDFe,
    schEventoMDFe,
    schconsReciMDFe,
    schconsSitMDFe,
    schconsStatServMDFe,
    schmdfeModalAereo,
    schmdfeModalAquaviario,
    schmdfeModalFerroviario,
    schmdfeModalRodoviario,
    schevCancMDFe,
    schevEncMDFe,
    schevIncCondutorMDFe,
    schdistDFeInt,
    schconsMDFeNaoEnc,
    schevInclusaoDFeMDFe,
    schevPagtoOperMDFe,
    schevConfirmaServMDFe,
    schevAlteracaoPagtoServMDFe
};

enum TLayOutMDFe {
    lyRecepcao,
    lyRetRecepcao,
    lyConsultaProtocolo,
    lyStatusServico,
    lyRecepcaoEvento,
    lyConsNaoEnc,
    lyDistDFeInt,
    lyRecepcaoSinc,
    lyURLQRCode,
    lyURLConsulta
};

enum TTipoEmitenteMDFe { emPrestadorServico, emCargaPropria, emCTeGlobalizado };
enum TModalMDFe { moRodoviario, moAereo, moAquaviario, moFerroviario };
enum TTransportadorMDFe { trNenhum, trETC, trTAC, trCTC };
enum TRspSeguroMDFe { rsEmitente, rsTomadorServico };
enum TTipoCargaMDFe {
    cgGranelSolido,
    cgGranelLiquido,
    cgFrigorificada,
    cgConteinerizada,
    cgCargaGeral,
    cgNeogranel,
    cgPerigosaGranelSolido,
    cgPerigosaGranelLiquido,
    cgPerigosaFrigorificada,
    cgPerigosaConteinerizada,
    cgPerigosaCargaGeral,
    cgCarga12
};
enum TIndPagMDFe { ipVista, ipPrazo };
enum TComponenteMDFe { cpValePedagio, cpImpostos, cpDespesas, cpFrete, cpOutros };
enum TIndAltoDesempMDFe { adSim, adNao };
enum TTipoValePedMDFe { vpNenhum, vpTAG, vpCupom, vpCartao, vpLeituraPlaca };
enum TCategCombVeicMDFe {
    ccNenhum,
    ccComercial2Eixos,
    ccComercial3Eixos,
    ccComercial4Eixos,
    ccComercial5Eixos,
    ccComercial6Eixos,
    ccComercial7Eixos,
    ccComercial8Eixos,
    ccComercial9Eixos,
    ccComercial10Eixos,
    ccComercialAcima10Eixos
};
enum TTipoAntecipMDFe { anNenhum, anNaoPermite, anPermite, anPermiteConfirmacao };

// The MDF-e's event codes: the shared event type's member for each of the ten codes it knows.
TpcnTpEvento StrToTpEventoMDFe(bool& ok, const QString& codigo);
// Registers the reading above for the model "MDFe" with the shared event machinery (once).
void RegistrarEventosMDFe();

QString TpEmitenteMDFeToStr(TTipoEmitenteMDFe v);
TTipoEmitenteMDFe StrToTpEmitenteMDFe(bool& ok, const QString& s);
QString ModalMDFeToStr(TModalMDFe v);
TModalMDFe StrToModalMDFe(bool& ok, const QString& s);
QString TransportadorMDFeToStr(TTransportadorMDFe v);
TTransportadorMDFe StrToTransportadorMDFe(bool& ok, const QString& s);
QString RspSeguroMDFeToStr(TRspSeguroMDFe v);
TRspSeguroMDFe StrToRspSeguroMDFe(bool& ok, const QString& s);
QString RspSeguroMDFeToStrText(TRspSeguroMDFe v);
QString TipoCargaMDFeToStr(TTipoCargaMDFe v);
TTipoCargaMDFe StrToTipoCargaMDFe(bool& ok, const QString& s);
QString IndPagMDFeToStr(TIndPagMDFe v);
TIndPagMDFe StrToIndPagMDFe(bool& ok, const QString& s);
QString ComponenteMDFeToStr(TComponenteMDFe v);
TComponenteMDFe StrToComponenteMDFe(bool& ok, const QString& s);
QString IndAltoDesempMDFeToStr(TIndAltoDesempMDFe v);
TIndAltoDesempMDFe StrToIndAltoDesempMDFe(bool& ok, const QString& s);
QString TipoValePedMDFeToStr(TTipoValePedMDFe v);
TTipoValePedMDFe StrToTipoValePedMDFe(bool& ok, const QString& s);
QString CategCombVeicMDFeToStr(TCategCombVeicMDFe v);
TCategCombVeicMDFe StrToCategCombVeicMDFe(bool& ok, const QString& s);
QString TipoAntecipMDFeToStr(TTipoAntecipMDFe v);
TTipoAntecipMDFe StrToTipoAntecipMDFe(bool& ok, const QString& s);

QString LayOutMDFeToServico(TLayOutMDFe v);
TLayOutMDFe ServicoToLayOutMDFe(bool& ok, const QString& s);
TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe v);
QString SchemaMDFeToStr(TSchemaMDFe v);
QString VersaoModalMDFe(TVersaoMDFe versao, TModalMDFe modal);
TVersaoMDFe DblToVersaoMDFe(bool& ok, double numero);
double VersaoMDFeToDbl(TVersaoMDFe v);

} // namespace mdfe
