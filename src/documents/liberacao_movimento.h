#pragma once

#include <QString>
#include <functional>

// The supervisor release the movement rules ask for. The release window lives with the
// screens, which install it (the commercial-documents screen does when it is registered);
// without it, an operation is released only for a user who holds its right.
using PedidoLiberacaoMovimento =
    std::function<bool(const QString& titulo, const QString& chave, const QString& detalhe)>;
void InstalarLiberacaoMovimento(PedidoLiberacaoMovimento pedido);
bool PedirLiberacaoMovimento(const QString& titulo, const QString& chave, const QString& detalhe);
