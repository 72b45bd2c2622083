#pragma once

// The field-rule writer under the NF-e writer lives in the common layer, shared with the other
// fiscal documents.

#include "fiscal/dfe/xml_campos.h"
#include "fiscal/nfe/model/data_hora.h"
#include "fiscal/nfe/model/decimal.h"

namespace nfe {
using dfe::casasDoTipo;
using dfe::PrepararTexto;
using dfe::SomenteLetrasENumeros;
using dfe::SomenteNumeros;
using dfe::TpcnTipoCampo;
using dfe::Trim;
using dfe::TZEDiXmlWriterOptions;
using dfe::X;
using dfe::XmlCampos;
using enum dfe::TpcnTipoCampo;

// The places of an access key as typed or stored: its digits and, in upper case, the letters an
// issuer's alphanumeric CNPJ puts in it; a prefix of letters before the first digit ("NFe") is no
// part of it.
inline std::string ChaveComLetras(const std::string& chave)
{
    std::string s = SomenteLetrasENumeros(chave);
    const std::size_t inicio = s.find_first_of("0123456789");
    s.erase(0, inicio == std::string::npos ? s.size() : inicio);
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}
// A key of digits is a number field; one with letters a text field of the same size.
inline TpcnTipoCampo TipoDaChave(const std::string& chave)
{
    return chave == SomenteNumeros(chave) ? tcEsp : tcStr;
}
} // namespace nfe
