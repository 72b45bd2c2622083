#pragma once

// Small helpers the reader groups share: child lookup, typed content and checked code conversion.

#include "fiscal/nfe/model/data_hora.h"
#include "fiscal/nfe/model/decimal.h"
#include "fiscal/nfe/model/tabela_codigos.h"

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <vector>

namespace nfe::leitura {

// First child element of that name, unprefixed or in the NF-e namespace under any prefix.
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

} // namespace nfe::leitura
