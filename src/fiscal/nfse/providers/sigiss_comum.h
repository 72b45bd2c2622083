#pragma once

#include "fiscal/nfse/engine/layout.h"

// What Bauru and FGMaiss share with the SIGISS layout (sigiss.cpp).

// The entries SIGISS and FGMaiss describe alike: "CorrigirXml" (accents as the component says),
// "RetornaChave", "RetornaStringQuebraDeLinha" (the city's, else `quebra`) and
// "ExtractEscapedContent" (the XML as it came).
std::vector<TznDescricaoOperacao> OperacoesComunsSigiss(const QString& quebra);
// "NumeroNFSe" required and a whole number (of 64 bits, else of 32), else "Valor inválido para o
// parâmetro NumeroNFSe".
void VerificarNumeroNFSeSigiss(TznParams& parametros, bool numero64);
// A request item whose check `verificar` runs before anything of the request is built.
std::unique_ptr<TznCollectionItem>
CriarItemVerificadoSigiss(TznDescricaoOperacao descricao,
                          std::function<void(TznCustomNFSe&, TznParams&)> verificar);
// The provider's RPS element ("DescricaoRps").
QString XPathRpsSigiss();
// The print register of the RPS of a request (print mode 2), each element `xpathRps` selects.
std::unique_ptr<TznCollectionItem> CriarRegistroRpsSigiss(const QString& xpathRps);
// "GerarRegisterXml" of a provider that prints by its link: the register of invoices from the
// send's log (print mode 3) refused; any other mode through the builder (the RPS of a request in
// print mode 2; a mode it does not know refused by it).
TznDescricaoOperacao OperacaoRegistroPeloLinkSigiss(const QString& xpathRps);
// "GerarXMLPorTX2_ViaProxy" whose Extras "Delimitador" frames the whole document once, before and
// after it (trimmed), with no blank between them; `soOsRps`: the document is the RPS `xpathRps`
// selects, out of the list of the program's own schema the mapping writes them in.
TznDescricaoOperacao OperacaoTx2DelimitadaSigiss(const QString& xpathRps, bool soOsRps);
// What names a lote send's logs: the RPS number ("rps_num") when it has a value, else the system's
// own identifier ("id_sis_legado"), else nothing.
QString IdentificadorEnvioSigiss(const QString& requisicao);
