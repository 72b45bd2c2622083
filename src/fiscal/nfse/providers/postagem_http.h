#pragma once

#include "fiscal/nfse/engine/layout.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

// The providers reached by a plain HTTP POST instead of SOAP (Agili's document, IPM's multipart
// form): an item that builds its request as the description says, logs it as every item does and
// posts what `corpo` makes of it through the component's transport (the certificate, TLS and
// proxy settings of the SOAP call), never wrapped in an envelope.

struct TznCorpoPostagem
{
    QByteArray corpo;
    QString tipoConteudo;
};

// What goes in the POST for a request: its body and content type, from the component and the
// item's parameters; its failures surface before anything leaves.
using TznMontarPostagem = std::function<TznCorpoPostagem(TznCustomNFSe& componente, TznParams& parametros,
                                                         const QString& requisicao)>;

// The item: the description's request (template, arguments, hooks), posted to the address of its
// service kind. A failure of the post is `EznNFSeComunicationServerErrorException` with
// `prefixoFalha` and the transport's message (masked); an HTTP status outside 2xx is one.
// `verificar`, when given, checks the parameters before anything is built.
std::unique_ptr<TznCollectionItem>
CriarItemPostagemNFSe(TznDescricaoOperacao descricao, TznMontarPostagem montar, QString prefixoFalha,
                      std::function<void(TznCustomNFSe&, TznParams&)> verificar = {});

// A multipart form ("multipart/form-data") of text fields in order, then one file field.
TznCorpoPostagem FormularioMultipartNFSe(const std::vector<std::pair<QString, QString>>& campos,
                                         const QString& campoArquivo, const QString& nomeArquivo,
                                         const QString& tipoArquivo, const QByteArray& conteudo);
