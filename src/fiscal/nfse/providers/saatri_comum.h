#pragma once

#include "fiscal/nfse/engine/layout.h"

// What the layouts that borrow the SAATRI login envelope share with it (saatri.cpp).

// The request in the layout's "envelope_soap.xml" (login, password, request), the login and the
// password read from the item's parameters "login" and "senha", else from its Extras keys of the
// same names; a request that already is a SOAP 1.1 envelope goes as it is.
QString EnveloparComLoginSaatri(TznCustomNFSe& componente, TznItemDescrito& item, const QString& xml);
// The credential declarations of such a request (masked in every log).
QStringList CredenciaisSaatri();
// An operation made to carry the login envelope: its Extras and credentials declared, the
// envelope as its `prepararEnvio`.
TznDescricaoOperacao ComLoginSaatri(TznDescricaoOperacao operacao);
// The 2.x lote send in the login envelope, accents as the component says; logs named by the
// lote's number, else the RPS's.
TznDescricaoOperacao OperacaoEnvioLoteComLoginSaatri();
// The SAATRI lote send: the 2.x send ("GerarNfse" while synchronous), accents as the component
// says, in the login envelope; logs named by the lote's number, else the RPS's.
TznDescricaoOperacao OperacaoEnvioLoteSaatri();
// The proxy road's signing that signs nothing: the document as it came.
TznDescricaoOperacao OperacaoAssinaturaSaatri();
