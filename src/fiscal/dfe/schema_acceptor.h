#pragma once

// A fast acceptor of documents against a compiled schema set (`schema_model.h`): one walk of the
// tree that says a document is valid only when libxml2's validator would say so too; anything it
// cannot decide exactly (an invalid value, a construct outside the model, whitespace a type would
// normalise) is left to libxml2, which gives the message.

#include "fiscal/dfe/schema_model.h"

#include <libxml/tree.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dfe::esquema {

// A year and month in its plain form only ("2025-01": a four-digit year from 1000 on, the month, no
// time zone) as year * 12 + month - 1; -1 for any other text.
long AnoMesSimples(const char* v, std::size_t n);

// The model of the schema file and of every file it includes or imports; none when the set uses a
// construct the acceptor does not map exactly.
std::shared_ptr<const Modelo> CompilarModelo(const std::string& arquivo);

// Whether the document is valid against the model. On true, the ID attributes are registered in
// the document as libxml2's validator registers them; on false nothing was changed.
bool AceitarDocumento(const Modelo& modelo, xmlDoc* doc);

// The verdicts of the content models one walk has matched. The groups of a document repeat their
// children's names (each item of a note has the same groups in the same order), so a sequence of
// names is matched once per type and walk: a verdict is kept with its type and its whole sequence
// and taken only for that type with the same names in the same order.
class CasamentosVistos
{
public:
    // Whether the children's names (indexes in the type's name table), in their order, match the
    // type's content model.
    bool Casa(const TipoComplexo& t, const int* nomes, std::size_t n);

private:
    struct Visto
    {
        const TipoComplexo* tipo = nullptr;
        std::size_t inicio = 0, n = 0;
        bool casa = false;
    };
    static constexpr std::size_t kLugares = 256, kTentativas = 8, kNomesGuardados = 8192;
    std::array<Visto, kLugares> vistos_{};
    // The sequences of the verdicts kept, one after another.
    std::vector<int> nomes_;
};

// The same acceptor fed with a document as it is written or read, event by event in document
// order, instead of walking a tree: it gives the verdict `AceitarDocumento` gives on the tree of
// those events. The first event it cannot accept settles the verdict; the events after it cost
// nothing. With no document behind it, the ID values are handed out (`Ids`) instead of registered.
class AceitacaoPorEventos
{
public:
    explicit AceitacaoPorEventos(const Modelo& modelo) : modelo_(modelo) {}

    // A start tag: the element's local name and its namespace's URI (empty: none).
    void Abrir(std::string_view nome, std::string_view ns);
    // An attribute of the element just opened (before its content); `ns` is its namespace's URI,
    // empty for the plain attributes the documents use.
    void Atributo(std::string_view nome, std::string_view valor, std::string_view ns = {});
    // Character data, or the content of a CDATA section.
    void Texto(std::string_view texto, bool secaoCdata = false);
    // A comment or a processing instruction.
    void Comentario();
    void Fechar();
    // Whether the events made one whole document the model accepts, with distinct ID values.
    bool Aceito() const;
    // The values of the ID attributes, in document order.
    const std::vector<std::string>& Ids() const { return ids_; }

private:
    struct Quadro
    {
        const Declaracao* d;
        std::size_t baseFilhos, baseUnicos;
        std::size_t proximo = 0;
        std::uint32_t atributosVistos = 0;
        bool temConteudo = false;
    };
    void recusar() { recusado_ = true; }
    void fecharElementos(const Quadro& q);

    const Modelo& modelo_;
    bool recusado_ = false, terminado_ = false;
    std::vector<Quadro> pilha_;
    // The children's indexes in their parents' name tables, for every open element's content.
    std::vector<int> filhos_;
    CasamentosVistos casamentos_;
    // The values under the unique constraints of the open elements: the depth of the element whose
    // constraint it is, the constraint's index and the value.
    struct ValorUnico
    {
        std::size_t dono, restricao;
        std::string valor;
    };
    std::vector<ValorUnico> unicos_;
    std::string texto_, valor_;
    // The namespace of the last start tag and the model's copy of it (none: not in the model).
    std::string nsTexto_;
    const std::string* nsDoModelo_ = nullptr;
    bool nsLido_ = false;
    std::vector<std::string> ids_;
};

} // namespace dfe::esquema
