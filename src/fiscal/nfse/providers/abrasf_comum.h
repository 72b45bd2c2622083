#pragma once

#include "fiscal/nfse/engine/layout.h"

// What the ABRASF 1.0 and 2.x descriptions share: an entry of a kind, the proxy road's entries
// with their XPaths, and the clean-up of a TX2-made document for the schema.

TznDescricaoOperacao OperacaoAbrasf(const QString& apelido, TznTipoItem tipo);
// A registered layout's effective entry for an alias (an empty one when it has none), and the
// entry of a description not registered yet (another layout's, while a member is described).
TznDescricaoOperacao OperacaoDoLayout(const QString& layout, const QString& apelido);
TznDescricaoOperacao OperacaoDaDescricao(const TznDescricaoLayout& layout, const QString& apelido);
// The entry of an alias in a list of entries (an empty one when the list has none).
TznDescricaoOperacao OperacaoDaLista(const std::vector<TznDescricaoOperacao>& lista, const QString& apelido);

// A reply whose invoices come as bare "prefixo:InfNfse" elements (any letter case), each completed
// into the "CompNfse" the print register reads; a reply without one stays as it is.
QString CompletarCompNfse(const QString& xml, const QString& prefixo);

// The XML a TX2 became, made fit for the layout's schema: amounts written with a decimal comma
// get a point, CPF and CNPJ keep their digits (an 11-digit one under a Cnpj element becomes a Cpf
// element), DataEmissao takes the schema's form (`soData`: the date only, else date "T" time),
// and the lote gets an identifier ("L" and its number) when the TX2 gave none.
QString AjustarXmlDoTx2Abrasf(TznCustomNFSe& componente, const QString& xml, bool soData);

// "RetornaChave", "RetornaCampoComum", "RetornaStringQuebraDeLinha" (the city's setting, else
// `quebraPadrao`) and "ExtractEscapedContent".
std::vector<TznDescricaoOperacao> OperacoesUtilitariasAbrasf(const QString& quebraPadrao);

// "RetornaCampoComum": one common field (RPS number, series, type, NFS-e number, provider and
// taker documents, taker name, RPS count, issue date) of a request or reply; a member that finds
// the provider's document elsewhere gives its own expression for it ("%d" the record).
TznDescricaoOperacao OperacaoCampoComumAbrasf(const QString& xpathDocumentoPrestador = {});
// The item of that entry for documents that name the common fields otherwise: its class name and
// the nine fields' XPaths in that order ("%d" the record; field 4 may be given apart).
std::unique_ptr<TznCollectionItem> CriarItemCampoComum(const QString& nomeClasse, std::vector<QString> xpaths,
                                                       const QString& xpathDocumentoPrestador = {});

// A proxy send's own check (with `TznValidacaoProxy::DoLayout`): the caller's document against one
// of the provider's shipped schemas, while the city checks before sending; nothing leaves on an error.
TznGancho ValidacaoNoEsquemaDoProvedor(const QString& namespaceUri, const QString& esquema);

// The eight "_ViaProxy" entries of the ABRASF road (the 2.x layout replaces some of them).
std::vector<TznDescricaoOperacao> OperacoesProxyAbrasf();

// The operations of the members that carry a login and a password from the Extras list in every
// request (csm.cpp): `padrao` names the layout in the message of a missing login.
std::vector<TznDescricaoOperacao> OperacoesLoginNoCorpo(const QString& padrao);
// The provider namespaces those members' documents take (the first default one of the old schema
// becomes the service's; a lote with an "id" right after its name gets the schema's).
QString CorrigirNamespacesLoginNoCorpo(const QString& xml);
QString NamespaceServicoLoginNoCorpo();
QString NamespaceEsquemaLoginNoCorpo();

// The signing of the Fiorilli layout (fiorilli.cpp): every RPS on its
// "InfDeclaracaoPrestacaoServico" identifier, then the lote; Devel signs its lotes the same way.
TznDescricaoOperacao OperacaoAssinaturaFiorilli(const QString& apelido);

// The entries most members change the same way: the layout's own line break (the city's setting
// still wins), the synchronous send refused before anything is built, the proxy road's document
// signed through the signer item.
TznDescricaoOperacao OperacaoQuebraDeLinha(const QString& quebra);
TznDescricaoOperacao OperacaoSincronoRecusado(const QString& mensagem = QString());
TznDescricaoOperacao
OperacaoAssinaturaPeloAssinador(const QString& apelido = QStringLiteral("AssinarXML_ViaProxy"));

// A request's login and password from the Extras list, after its own arguments: both credentials
// (masked in every log), both required, `mensagem` when either is missing.
void ExigirLoginNoCorpo(TznDescricaoOperacao& operacao, const QString& mensagem);

// Signs `xml` once with a signer of the layout's own: the element of `tag` (see TznSignerX), the
// signer's way `tipo`, SHA-1, the identifier attribute `atributoId` and the reference given.
QString AssinarComAssinadorProprio(TznCustomNFSe& componente, const QString& xml, int tag, int tipo,
                                   const QString& atributoId, const QString& referencia);

// The print link of a reply: the element of local name `elemento` when the reply is well-formed
// XML, else the first `tag` of its text; trimmed. An empty link is refused with the layouts'
// message on the Xml parameter.
QString LinkDaResposta(const QString& texto, const QString& elemento, const QString& tag);
