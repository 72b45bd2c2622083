#pragma once

// Small helpers the reader groups share: child lookup, typed content and checked code conversion.

#include "fiscal/dfe/data_hora.h"
#include "fiscal/dfe/decimal.h"
#include "fiscal/dfe/tabela_codigos.h"
#include "fiscal/dfe/xml_campos.h"

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <vector>

namespace dfe::leitura {

// First child element of that name, unprefixed or in a fiscal portal namespace under any prefix.
xmlNode* Filho(xmlNode* pai, const char* nome);
// First child element of that local name, whatever its prefix.
xmlNode* FilhoQualquerNs(xmlNode* pai, const char* nome);
std::vector<xmlNode*> Filhos(xmlNode* pai, const char* nome);
std::vector<xmlNode*> FilhosQualquerNs(xmlNode* pai, const char* nome);
bool Atributo(xmlNode* no, const char* nome, std::string& valor);

std::string Conteudo(xmlNode* no); // trimmed; empty for none
std::string Str(xmlNode* pai, const char* tag);
std::string StrBruto(xmlNode* pai, const char* tag); // not trimmed
int Int(xmlNode* pai, const char* tag);
Decimal Dec(xmlNode* pai, const char* tag, int casasGuardadas = 4);
DataHora Data(xmlNode* pai, const char* tag);
std::string CNPJCPF(xmlNode* pai);
// The version attribute of a document ("4.00" or "4,00"); a text that is no number ends the reading.
double Versao(const std::string& texto);
// The reference URI, digest, signature value and certificate of a Signature element; a part that
// is missing leaves its value as it was.
void LerSignature(xmlNode* sig, Assinatura& s);

// A code read through a table-shape conversion: an element that holds a code its table does not
// know ends the reading naming the element and the value, instead of turning into the table's
// first member. An absent or empty element gives the table's answer for the empty text.
template <typename E, typename Conversao> E Codigo(xmlNode* pai, const char* tag, Conversao conversao)
{
    const std::string texto = Str(pai, tag);
    bool ok = true;
    const E membro = conversao(ok, texto);
    if (!ok && !texto.empty())
        Falhar("Node <" + std::string(tag) + "> com conteúdo inválido. " + texto);
    return membro;
}

} // namespace dfe::leitura
