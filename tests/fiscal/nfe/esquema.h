#pragma once

// Validation of a written note against the official schemas, parsed once per process.

#include <string>

namespace esquema {

enum class Pacote { Leiaute400, ReformaTributaria };

// Empty when the text is valid; otherwise the validator's messages.
std::string Validar(const std::string& xml, Pacote pacote);
std::string LerArquivo(const std::string& caminho);
void GravarArquivo(const std::string& caminho, const std::string& texto);

} // namespace esquema
