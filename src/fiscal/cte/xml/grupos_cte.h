#pragma once

// The groups of the transport documents described once (fiscal/dfe/grupo_descrito.h): the writer
// writes them and the reader reads them by walking the same descriptions.

#include "fiscal/cte/xml/cte_xml_writer.h"
#include "fiscal/dfe/grupo_descrito.h"

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace cte {

// How the CT-e writes and reads a described field: through the common layer's field rule with
// exact decimals; the reader reads an element only where it is present (a document is always
// read into an empty model), and a code its table does not know ends the reading.
struct PoliticaCTe
{
    using Escritor = TCTeXmlWriter;

    static xmlNode* CriarGrupo(Escritor& w, const char* tag) { return w.CreateElement(tag); }
    static void Anexar(Escritor& w, xmlNode* pai, xmlNode* filho) { w.Anexar(pai, filho); }
    template <class T> static xmlNode* Escrever(Escritor& w, const CampoDescrito& c, const T& valor)
    {
        return w.AddNode(static_cast<TpcnTipoCampo>(c.tipo), c.id, c.tag, c.minimo, c.maximo, c.ocorrencia,
                         valor, c.descricao);
    }
    static void Ler(xmlNode* g, const CampoDescrito& c, std::string& v);
    static void Ler(xmlNode* g, const CampoDescrito& c, int& v);
    static void Ler(xmlNode* g, const CampoDescrito& c, Decimal& v);
    static void Ler(xmlNode* g, const CampoDescrito& c, DataHora& v);
    static std::string Texto(xmlNode* g, const char* tag);
    static xmlNode* Filho(xmlNode* pai, const char* tag);
    static std::vector<xmlNode*> Filhos(xmlNode* pai, const char* tag);
    [[noreturn]] static void CodigoInvalido(const char* tag, const std::string& texto);
};

template <class R> using GrupoCTe = GrupoDescrito<PoliticaCTe, R>;

// The infCte element of every kind, with everything in it: identification, complement, parties,
// values and taxes, the normal body with its modals, the GTV-e and simplified CT-e groups, the
// references of a complement and of an annulment, the authorised parties and the technical
// responsible. Its Id and versao attributes are the frame's.
const GrupoCTe<TCTe>& GrupoInfCTe();

} // namespace cte
