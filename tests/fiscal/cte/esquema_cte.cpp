/*
 * Checks written XML against the installed schemas and cuts out the modal fragment for a check of
 * its own. A caller validates the whole text with Validar, then takes the fragment from Modal,
 * finds its file with SchemaDoModal and hands both back to Validar. Nothing is kept between calls
 * except a constant table.
 */
#include "esquema_cte.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"

#include <QDir>

#include <libxml/tree.h>

#include <map>

namespace esquema {

std::string Validar(const std::string& xml, const std::string& arquivo)
{
    QString erro;
    const QString caminho =
        QDir(PastaSchemasInstalados()).filePath("cte/v4_0/" + QString::fromStdString(arquivo));
    if (ValidarXmlComSchema(QByteArray::fromStdString(xml), caminho, erro))
        return {};
    // A failure without a message still returns text, because an empty result means valid.
    return erro.isEmpty() ? "inválido" : erro.toStdString();
}

namespace {

// Depth-first search through n, its later siblings and their descendants. In libxml2 name holds
// the local name, so a namespace prefix does not matter.
xmlNode* procurar(xmlNode* n, const char* nome)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(n->name)) == nome)
            return n;
        if (xmlNode* achado = procurar(n->children, nome))
            return achado;
    }
    return nullptr;
}

} // namespace

std::string Modal(const std::string& xml)
{
    QString erro;
    const XmlDocPtr doc = LerXmlSeguro(QByteArray::fromStdString(xml), erro);
    if (!doc)
        return {};
    xmlNode* infModal = procurar(xmlDocGetRootElement(doc.get()), "infModal");
    xmlNode* modal = infModal ? infModal->children : nullptr;
    while (modal && modal->type != XML_ELEMENT_NODE)
        modal = modal->next;
    if (!modal)
        return {};
    XmlDocPtr novo(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* copia = xmlDocCopyNode(modal, novo.get(), 1);
    xmlDocSetRootElement(novo.get(), copia);
    // The modal's namespace may be declared on an ancestor that was not copied, so the copy has to
    // declare it itself.
    xmlReconciliateNs(novo.get(), copia);
    return XmlDoNo(novo.get(), copia).toStdString();
}

std::string SchemaDoModal(const std::string& modal)
{
    static const std::map<std::string, std::string> schemas = {
        {"rodo", "cteModalRodoviario_v4.00.xsd"},    {"rodoOS", "cteModalRodoviarioOS_v4.00.xsd"},
        {"aereo", "cteModalAereo_v4.00.xsd"},        {"aquav", "cteModalAquaviario_v4.00.xsd"},
        {"ferrov", "cteModalFerroviario_v4.00.xsd"}, {"duto", "cteModalDutoviario_v4.00.xsd"},
        {"multimodal", "cteMultiModal_v4.00.xsd"}};
    const auto i = schemas.find(modal);
    return i == schemas.end() ? std::string() : i->second;
}

} // namespace esquema
