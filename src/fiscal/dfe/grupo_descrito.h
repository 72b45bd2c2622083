#pragma once

// One description of a group of a fiscal document's XML, walked by the writer and by the reader.
//
// A group is described once: its tag, the condition under which it is written, and its items in
// layout order. An item is a field (id, tag, kind, size, occurrence, description, the member of
// the record that holds its value, and an optional condition), a coded field (written as its
// table's text, read back through the table), a subgroup held by a member of the record (with a
// description of its own), a choice among groups over the same record (the first whose condition
// holds is written; the reader reads the one there), a repeated subgroup held by a list member
// of the record (one element per entry, in order), a part over the same record written inside
// the group's own element (fields the layout repeats in several groups), an item of the group's
// own with its own writing and reading, or a rule of the group's own, which raises the writer's
// alerts. A field's rule may be adjusted by the run before it is written (its occurrence, id,
// size or description by the options or the record). The writer walks the description and
// writes what the conditions let through; the reader walks the same description and reads what
// is present. Nothing of one group is written twice.
//
// The engine knows no document: a document gives a policy that says how its field rule writes a
// value of each type, how its reader reads one, and how groups are made and joined:
//
//     struct MinhaPolitica
//     {
//         using Escritor = MeuEscritor; // the field-rule writer (alerts, options, the document)
//         static xmlNode* CriarGrupo(Escritor& w, const char* tag);
//         static void Anexar(Escritor& w, xmlNode* pai, xmlNode* filho);
//         template <class T> static xmlNode* Escrever(Escritor& w, const CampoDescrito& c, const T& v);
//         template <class T> static void Ler(xmlNode* grupo, const CampoDescrito& c, T& v);
//         static std::string Texto(xmlNode* grupo, const char* tag); // trimmed; empty when absent
//         static xmlNode* Filho(xmlNode* pai, const char* tag);
//         static std::vector<xmlNode*> Filhos(xmlNode* pai, const char* tag); // only for Lista
//         [[noreturn]] static void CodigoInvalido(const char* tag, const std::string& texto);
//         // Only for lists with a limit (`Lista` with `limite`):
//         static void AlertaLimite(Escritor& w, const char* id, const char* tag, int limite);
//     };
//
// The conditions get the writer too, so they may look at the run's options and at the rest of
// the document (its model, layout version or document model).

#include <libxml/tree.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The rule of one field. `tipo` is the document's own kind (which carries the decimals); the
// occurrence is 1 for a required field and 0 for an optional one. With `percentual` the kind and
// the maximum size are the run's percent form (documents whose percent places follow the layout
// version).
struct CampoDescrito
{
    const char* id;
    const char* tag;
    int tipo;
    int minimo;
    int maximo;
    int ocorrencia;
    const char* descricao;
    bool percentual = false;
};

template <class Politica, class R> class GrupoDescrito
{
public:
    using Escritor = typename Politica::Escritor;
    using Condicao = std::function<bool(const Escritor&, const R&)>;
    using Regra = std::function<void(Escritor&, const R&)>;
    using Variacao = std::function<void(const Escritor&, const R&, CampoDescrito&)>;

    explicit GrupoDescrito(const char* tag, Condicao quando = {}) : tag_(tag), quando_(std::move(quando)) {}

    const char* Tag() const { return tag_; }
    bool Aplica(const Escritor& w, const R& r) const { return !quando_ || quando_(w, r); }

    // A field held by a member of the record. With `variacao`, the run adjusts a copy of the rule
    // before writing (an occurrence, id, size or description that hangs on the options or on the
    // record); the reader reads the tag the description names.
    template <class T>
    GrupoDescrito& Campo(T R::*membro, CampoDescrito c, Condicao quando = {}, Variacao variacao = {})
    {
        itens_.push_back({[membro, c, quando, variacao](Escritor& w, xmlNode* pai, const R& r) {
                              if (quando && !quando(w, r))
                                  return;
                              if (!variacao) {
                                  Politica::Anexar(w, pai, Politica::Escrever(w, c, r.*membro));
                                  return;
                              }
                              CampoDescrito ajustado = c;
                              variacao(w, r, ajustado);
                              Politica::Anexar(w, pai, Politica::Escrever(w, ajustado, r.*membro));
                          },
                          [membro, c](xmlNode* grupo, R& r) { Politica::Ler(grupo, c, r.*membro); }});
        return *this;
    }

    // A coded field: `paraTexto(valor)` gives the text written, `deTexto(ok, texto)` the member
    // read back; a text the table does not know ends the reading naming the element.
    template <class T, class ParaTexto, class DeTexto>
    GrupoDescrito& Codigo(T R::*membro, CampoDescrito c, ParaTexto paraTexto, DeTexto deTexto,
                          Condicao quando = {}, Variacao variacao = {})
    {
        itens_.push_back({[membro, c, paraTexto, quando, variacao](Escritor& w, xmlNode* pai, const R& r) {
                              if (quando && !quando(w, r))
                                  return;
                              CampoDescrito ajustado = c;
                              if (variacao)
                                  variacao(w, r, ajustado);
                              Politica::Anexar(
                                  w, pai, Politica::Escrever(w, ajustado, std::string(paraTexto(r.*membro))));
                          },
                          [membro, c, deTexto](xmlNode* grupo, R& r) {
                              const std::string texto = Politica::Texto(grupo, c.tag);
                              bool ok = true;
                              T valor = deTexto(ok, texto);
                              if (!ok && !texto.empty())
                                  Politica::CodigoInvalido(c.tag, texto);
                              r.*membro = valor;
                          }});
        return *this;
    }

    // A subgroup held by a member of the record, written when its own condition holds and, when
    // given, `quando` on this record. The description must outlive this one.
    template <class S>
    GrupoDescrito& Subgrupo(S R::*membro, const GrupoDescrito<Politica, S>& descricao, Condicao quando = {})
    {
        const auto* d = &descricao;
        itens_.push_back({[membro, d, quando](Escritor& w, xmlNode* pai, const R& r) {
                              if (!quando || quando(w, r))
                                  Politica::Anexar(w, pai, d->Escrever(w, r.*membro));
                          },
                          [membro, d](xmlNode* grupo, R& r) {
                              if (xmlNode* sub = Politica::Filho(grupo, d->Tag()))
                                  d->Ler(sub, r.*membro);
                          }});
        return *this;
    }

    // A repeated subgroup held by a list member of the record: one element per entry, in the
    // list's order, each written when the description's own condition holds for it (and, when
    // given, `quando` holds on this record). The reader empties the list and makes one entry per
    // element of that tag. The list is any owning list with range-for, `Clear()` and `New()`
    // (a new entry, returned by reference). The description must outlive this one.
    template <class L, class S>
    GrupoDescrito& Lista(L R::*membro, const GrupoDescrito<Politica, S>& descricao, Condicao quando = {})
    {
        const auto* d = &descricao;
        itens_.push_back({[membro, d, quando](Escritor& w, xmlNode* pai, const R& r) {
                              if (!quando || quando(w, r))
                                  for (const S& entrada : r.*membro)
                                      Politica::Anexar(w, pai, d->Escrever(w, entrada));
                          },
                          [membro, d](xmlNode* grupo, R& r) {
                              auto& lista = r.*membro;
                              lista.Clear();
                              for (xmlNode* sub : Politica::Filhos(grupo, d->Tag()))
                                  d->Ler(sub, lista.New());
                          }});
        return *this;
    }

    // The same with the layout's limit: past `limite` entries the policy's `AlertaLimite` adds one
    // alert after the last entry (the entries are all written still).
    template <class L, class S>
    GrupoDescrito& Lista(L R::*membro, const GrupoDescrito<Politica, S>& descricao, int limite,
                         const char* idLimite, Condicao quando = {})
    {
        Lista(membro, descricao, quando);
        const char* tag = descricao.Tag();
        return Verificar([membro, limite, idLimite, tag, quando](Escritor& w, const R& r) {
            if ((!quando || quando(w, r)) && limite > 0 && int((r.*membro).Count()) > limite)
                Politica::AlertaLimite(w, idLimite, tag, limite);
        });
    }

    // An item of the group's own, for what a plain field cannot say (a value computed from the
    // record or the run, an element of two possible names, an attribute): `escrever` appends what
    // it writes to the group element it is given, `ler` reads it back from the group element.
    using EscritaPropria = std::function<void(Escritor&, xmlNode*, const R&)>;
    using LeituraPropria = std::function<void(xmlNode*, R&)>;
    // Either may be empty: a step that only writes, or only reads.
    GrupoDescrito& Proprio(EscritaPropria escrever, LeituraPropria ler = {})
    {
        if (!escrever)
            escrever = [](Escritor&, xmlNode*, const R&) {};
        itens_.push_back({std::move(escrever), std::move(ler)});
        return *this;
    }

    // A subgroup over the same record (a group inside the group that reads the same fields).
    GrupoDescrito& Subgrupo(const GrupoDescrito& descricao) { return Escolha({&descricao}); }

    // One of several groups over the same record: the first whose condition holds is written;
    // the reader reads the first one present. Each alternative has a tag of its own (what two
    // codes write under one tag is one group whose parts, `Trecho`, the codes choose). The
    // descriptions must outlive this one.
    GrupoDescrito& Escolha(std::vector<const GrupoDescrito*> alternativas)
    {
        itens_.push_back({[alternativas](Escritor& w, xmlNode* pai, const R& r) {
                              for (const auto* a : alternativas)
                                  if (a->Aplica(w, r)) {
                                      Politica::Anexar(w, pai, a->Escrever(w, r));
                                      return;
                                  }
                          },
                          [alternativas](xmlNode* grupo, R& r) {
                              for (const auto* a : alternativas)
                                  if (xmlNode* sub = Politica::Filho(grupo, a->Tag())) {
                                      a->Ler(sub, r);
                                      return;
                                  }
                          }});
        return *this;
    }

    // The same choice for writing; the reader reads every alternative present, in the order
    // given, so a later one overwrites what an earlier one set (a group holding two forms keeps
    // the code of the last).
    GrupoDescrito& EscolhaLidaToda(std::vector<const GrupoDescrito*> alternativas)
    {
        Escolha(alternativas);
        itens_.back().ler = [alternativas](xmlNode* grupo, R& r) {
            for (const auto* a : alternativas)
                if (xmlNode* sub = Politica::Filho(grupo, a->Tag()))
                    a->Ler(sub, r);
        };
        return *this;
    }

    // A part over the same record written into this group's own element (a run of fields the
    // layout repeats in several groups, or what one code of a group adds): its items are written
    // when `quando` and the part's own condition hold, and read from this group's element. The
    // part's tag is only its name. The description must outlive this one.
    GrupoDescrito& Trecho(const GrupoDescrito& parte, Condicao quando = {})
    {
        const auto* p = &parte;
        itens_.push_back({[p, quando](Escritor& w, xmlNode* pai, const R& r) {
                              for (const auto& regra : p->antes_)
                                  regra(w, r);
                              if ((quando && !quando(w, r)) || !p->Aplica(w, r))
                                  return;
                              p->escreverItens(w, pai, r);
                          },
                          [p](xmlNode* grupo, R& r) { p->Ler(grupo, r); }});
        return *this;
    }

    // A check of the group's own, run before the group's condition is looked at (its alerts come
    // before the group exists); it writes nothing but alerts.
    GrupoDescrito& Antes(Regra regra)
    {
        antes_.push_back(std::move(regra));
        return *this;
    }

    // A check of the group's own, at its place among the items; it writes nothing but alerts.
    GrupoDescrito& Verificar(Regra regra)
    {
        itens_.push_back({[regra](Escritor& w, xmlNode*, const R& r) { regra(w, r); }, {}});
        return *this;
    }

    // The group element with its items, or none when the group's condition does not hold.
    xmlNode* Escrever(Escritor& w, const R& r) const
    {
        for (const auto& regra : antes_)
            regra(w, r);
        if (!Aplica(w, r))
            return nullptr;
        xmlNode* no = Politica::CriarGrupo(w, tag_);
        escreverItens(w, no, r);
        return no;
    }

    // Reads the items of the group element `grupo` into the record.
    void Ler(xmlNode* grupo, R& r) const
    {
        for (const auto& i : itens_)
            if (i.ler)
                i.ler(grupo, r);
    }

private:
    void escreverItens(Escritor& w, xmlNode* no, const R& r) const
    {
        for (const auto& i : itens_)
            i.escrever(w, no, r);
    }

    struct Item
    {
        std::function<void(Escritor&, xmlNode*, const R&)> escrever;
        std::function<void(xmlNode*, R&)> ler;
    };
    const char* tag_;
    Condicao quando_;
    std::vector<Regra> antes_;
    std::vector<Item> itens_;
};
