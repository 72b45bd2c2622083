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

// What a signer learns from the text of the element it signs. With `canonico` given, it tells
// whether everything inside the element (its own start tag aside) is written here exactly as its
// canonical form has it: no namespace declared below it, no empty element, attributes without a
// namespace already in name order and with no '>', tab, line feed or carriage return, texts with
// no carriage return and none marked unescaped, no CDATA section.
bool EscreverElementoRapido(xmlDoc* doc, xmlNode* elemento, QByteArray& saida, bool* canonico);
// The element written with one of its descendants (`pronto`) taken as the text already made of
// it (`textoPronto`, its text from above) instead of walking it again.
bool EscreverElementoRapido(xmlDoc* doc, xmlNode* elemento, QByteArray& saida, xmlNode* pronto,
                            const QByteArray& textoPronto);
