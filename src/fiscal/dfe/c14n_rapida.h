#pragma once

#include <libxml/tree.h>

#include <cstddef>
#include <functional>
#include <string>

// Canonical XML 1.0 (inclusive, without comments) of one element and its descendants, as the
// signatures of the fiscal documents take it: the element is the apex of a document subset, so
// every namespace in scope is declared on it. One pass over the tree, written for the shapes the
// fiscal documents have; libxml2's canonicaliser walks a visibility callback for every node and
// namespace and costs several times the RSA signature of a note.
//
// Returns false, leaving `saida` unspecified, when the subtree holds something this pass leaves
// to libxml2: processing instructions, entity references, DTD nodes, or `xml:` attributes on the
// element's ancestors (which a document subset inherits).
bool CanonizarElementoRapido(xmlNode* elemento, std::string& saida);
// The same bytes handed out in pieces as they are made (to a digest, say); on false the pieces
// already handed out are to be thrown away.
bool CanonizarElementoRapido(xmlNode* elemento, const std::function<void(const char*, size_t)>& escoar);
// Only the element's start tag of its canonical form: its name, the namespaces in scope it
// declares and its attributes, in their canonical order and escapes.
bool CanonizarAberturaRapida(xmlNode* elemento, const std::function<void(const char*, size_t)>& escoar);
