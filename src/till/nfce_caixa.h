#pragma once

#include <QString>
#include <functional>

// The cash desk's NFC-e of a sale or service order already recorded: the checks, the consumer's
// prompt, the document's operation nature and model, the question, then the NFC-e issuing.

enum class ResultadoNfceCaixa { SemNatureza, ItensDeTroca, NaoEncontrada, Recusada, Enviada };

// The NFC-e issuing of a recorded document (number, company, table "venda" or "os"), installed
// by the NFC-e subsystem; until then the notice naming it is shown.
using EmissorNfceMovimento =
    std::function<void(const QString& numero, const QString& empresa, const QString& tabela)>;
void InstalarEmissorNfceMovimento(EmissorNfceMovimento emissor);

// `pedirCpf` opens the consumer's prompt with the document's customer; empty: not asked.
ResultadoNfceCaixa EmitirNfceCaixa(const QString& numero,
                                   const std::function<void(const QString&)>& pedirCpf);
