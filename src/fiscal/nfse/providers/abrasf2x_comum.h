#pragma once

#include "fiscal/nfse/engine/layout.h"

// What the ABRASF 2.x members share with the 2.x layout and with Abrasf21.

// The 2.x lote send ("EnviarLoteRPS": the caller's signed lote, "EnvioSincrono" among its
// parameters, print pointer files once a protocol comes back).
TznDescricaoOperacao OperacaoEnvioLoteAbrasf22();

// The 2.x lote send with `servico` as the service and the SOAP action (`acao` when given) while
// "EnvioSincrono" is "true" (any case; Abrasf21's "RecepcionarLoteRpsSincrono"); otherwise the 2.x
// send. `tratarRetorno`, when given, rewrites the raw reply.
TznDescricaoOperacao OperacaoEnvioLoteSincronoProprio(const QString& servico, const QString& acao = {},
                                                      const TznGancho& tratarRetorno = {});
// The same for a send described otherwise (its parameters, hooks, identifier): `descricao` starts
// from OperacaoEnvioLoteAbrasf22().
TznDescricaoOperacao OperacaoEnvioLoteSincronoDescrito(const TznDescricaoOperacao& descricao,
                                                       const QString& servico, const QString& acao = {});

// The substitution of an NFS-e by one new RPS ("SubstituirNFSe"): the number, the city's IBGE
// code (the parameter, else the city's), the code ("1" when blank) and a document holding exactly
// one "InfDeclaracaoPrestacaoServico" fill "SubstituirNfseEnvio.xml"; its InfPedidoCancelamento is
// signed ("C1"), then the collection's "AssinarXML_ViaProxy" signs the RPS, and the result goes in
// "SubstituirNfse.xml". A member changes the service names and the wrappers by its templates.
TznDescricaoOperacao OperacaoSubstituicaoAbrasf21();
// The same for a member: its default code, whether the municipality may come from a parameter
// (else the city's), its service and action, and its own signing of the request once the
// cancellation part is signed (empty: the collection's "AssinarXML_ViaProxy").
TznDescricaoOperacao OperacaoSubstituicaoAbrasf2x(const QString& codigoPadrao, bool municipioDoParametro,
                                                  const QString& servico, const TznGancho& assinarRps);

// The one RPS ("InfDeclaracaoPrestacaoServico") of a substitution's document: none or more than
// one fail with the provider's messages.
xmlNode* RpsDaSubstituicao(TznXPath& documento);
// A lote without the element a caller adds to name the NFS-e its RPS replaces
// ("NumeroNfseSubstituida", the last child of an "Rps"); the lote as it is without one.
QString SemNumeroNfseSubstituida(const QString& xml);

// The signing of a substitution by the signer (Betha20, EReceita), once its cancellation part is
// signed: the RPS on its identifier (made of its identification, "Numero_Serie_Tipo", when it has
// none), then the substitution whole ("S1", its signature after it).
QString AssinarSubstituicaoPorRps(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml);

// The 2.x print register with the cancellation's element names as Abrasf21 writes them
// ("ConfirmacaoCancelamento>" to "Confirmacao>", "<PedidoCancelamento>" to "<Pedido>").
TznDescricaoOperacao OperacaoRegistroAbrasf21();

// An item that runs `base` with its own parameters: the "XML" value rewritten by `entrada` first,
// the answer by `saida` after (either may be empty).
std::unique_ptr<TznCollectionItem> CriarItemReescrito(std::unique_ptr<TznCollectionItem> base,
                                                      std::function<QString(const QString&)> entrada,
                                                      std::function<QString(const QString&)> saida);

// An item that runs one of `itens`, chosen per call by `escolher` (its index) from the component
// and this item's parameters (`parametros`, which it may change first); those parameters are handed
// to the chosen item where it declares them, and its answer is this item's.
std::unique_ptr<TznCollectionItem>
CriarItemEscolhido(QStringList parametros, std::vector<std::unique_ptr<TznCollectionItem>> itens,
                   std::function<int(TznCustomNFSe&, TznParams&)> escolher);

// "ConsultarNFSe", which the 2.x layout lacks: the NFS-e of one number asked as a range
// ("ConsultarNfse.xml": the provider's document block, the number twice).
TznDescricaoOperacao OperacaoConsultaFaixaAbrasf2x(const TznGancho& tratarRetorno = {});
// The 1.0 road's NFS-e query, which asks through "ConsultarNFSe".
TznDescricaoOperacao OperacaoConsultaNotaProxyAbrasf10();

// An operation the provider does not offer: refused before anything is built, with `mensagem`
// (else "Essa operação não é suportada para esta cidade.").
TznDescricaoOperacao OperacaoRecusada(const QString& apelido, const QStringList& parametros,
                                      const QString& mensagem = {});
