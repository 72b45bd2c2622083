#pragma once

#include <QByteArray>

#include <libxml/tree.h>

// An element and its descendants written as libxml2's xmlNodeDump writes them unformatted (level
// 0, no indentation), byte for byte, in one pass of our own: libxml2's writer pushes every name,
// quote and bracket through its output buffer one call at a time and costs more than the canonical
// form and digest of a note together.
//
// Returns false, leaving `saida` unspecified, when the subtree holds something this pass leaves
// to libxml2: comments, processing instructions, entity references, DTD nodes, an HTML document or
// one with a DOCTYPE (libxml2 may write it as XHTML), empty elements asked in two tags
// (xmlSaveNoEmptyTags), a CDATA section that holds "]]>", a namespace URI with
// a quote, or, in a document that names no encoding, an attribute with characters beyond ASCII
// (libxml2 writes those as character references).
bool EscreverElementoRapido(xmlDoc* doc, xmlNode* elemento, QByteArray& saida);
