/*
 * Declares the wrappers through which the rest of the program walks and changes a libxml2 tree. A
 * document owns the libxml2 document and the root wrapper, and each node wrapper owns the wrappers
 * of its children, attributes and namespace declarations. Lookups hand out plain pointers that
 * stay owned by the tree. Those pointers die when their node is destroyed, which loading, SetRoot
 * and Clear do to the whole tree.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>
#include <memory>
#include <vector>

// A small document object model over libxml2 for the fiscal writers and readers. Each wrapper
// owns what it wraps: freeing a node wrapper unlinks and frees its element.

class TZEDiXmlDocument;
class TZEDiXmlNode;

// A view with no destructor of its own: the element frees the attribute, so this must not be used
// after its node is gone.
class TZEDiXmlAttribute
{
public:
    explicit TZEDiXmlAttribute(xmlAttr* atributo) : atributo_(atributo) {}
    QString GetName() const;
    QString GetContent() const;
    xmlAttr* xml() const { return atributo_; }

private:
    xmlAttr* atributo_;
};

class TZEDiXmlNamespace
{
public:
    explicit TZEDiXmlNamespace(xmlNs* ns) : ns_(ns) {}
    QString Href() const;
    QString Prefixo() const;

private:
    xmlNs* ns_;
};

// Read-only to callers; TZEDiXmlNode alone fills it. Lookups cover direct children, not deeper
// levels.
class TZEDiXMLNodeList
{
public:
    int Count() const { return int(itens_.size()); }
    // An index below 0 or from Count() up throws std::out_of_range.
    TZEDiXmlNode* Items(int i) const { return itens_.at(i).get(); }
    TZEDiXmlNode* Find(const QString& nome) const;
    std::vector<TZEDiXmlNode*> FindAll(const QString& nome) const;
    TZEDiXmlNode* FindAnyNs(const QString& nomeLocal) const;
    std::vector<TZEDiXmlNode*> FindAllAnyNs(const QString& nomeLocal) const;
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    friend class TZEDiXmlNode;
    std::vector<std::unique_ptr<TZEDiXmlNode>> itens_;
};

class TZEDiXMLAttributeList
{
public:
    int Count() const { return int(itens_.size()); }
    TZEDiXmlAttribute* Items(int i) const { return itens_.at(i).get(); }
    TZEDiXmlAttribute* GetItemByName(const QString& nome) const;

private:
    friend class TZEDiXmlNode;
    std::vector<std::unique_ptr<TZEDiXmlAttribute>> itens_;
};

// Holds the declarations made on the element itself, not those it inherits.
class TZEDiXMLNamespaceList
{
public:
    int Count() const { return int(itens_.size()); }
    TZEDiXmlNamespace* Items(int i) const { return itens_.at(i).get(); }

private:
    friend class TZEDiXmlNode;
    std::vector<std::unique_ptr<TZEDiXmlNamespace>> itens_;
};

// Not copyable, since two wrappers of one xmlNode would free it twice.
class TZEDiXmlNode
{
public:
    TZEDiXmlNode(xmlNode* no, TZEDiXmlDocument* documento);
    ~TZEDiXmlNode();
    TZEDiXmlNode(const TZEDiXmlNode&) = delete;
    TZEDiXmlNode& operator=(const TZEDiXmlNode&) = delete;

    QString GetName() const;
    QString GetLocalName() const;
    QString GetContent() const;
    QByteArray OuterXml() const;

    // The returned pointer belongs to this node; do not delete it.
    TZEDiXmlNode* AddChild(const QString& nome, const QString& namespaceURI = {},
                           const QString& prefixo = {});
    TZEDiXmlNode* AppendChild(std::unique_ptr<TZEDiXmlNode> no);
    void SetContent(const QString& texto);
    void SetAttribute(const QString& nome, const QString& valor);
    void SetNamespace(const QString& uri, const QString& prefixo = {});

    const TZEDiXMLNodeList& ChildNodes() const { return filhos_; }
    const TZEDiXMLAttributeList& AttributeList() const { return atributos_; }
    const TZEDiXMLNamespaceList& NamespaceList() const { return namespaces_; }
    xmlNode* xml() const { return no_; }
    TZEDiXmlDocument* Documento() const { return documento_; }

private:
    xmlNode* no_;
    // Not owned. The document must outlive the node, which uses it to create children and to
    // serialise.
    TZEDiXmlDocument* documento_;
    TZEDiXMLNodeList filhos_;
    TZEDiXMLAttributeList atributos_;
    TZEDiXMLNamespaceList namespaces_;
};

// libxml2 save flags, each member being the flag's value.
enum TZEDiSaveFlag {
    sfFormat = 1,
    sfNoDecl = 2,
    sfNoEmpty = 4,
    sfAsXml = 32,
};

class TZEDiXmlDocument
{
public:
    explicit TZEDiXmlDocument(const QString& nomeRaiz = {}, const QString& namespaceURI = {},
                              const QString& prefixo = {});
    ~TZEDiXmlDocument();
    TZEDiXmlDocument(const TZEDiXmlDocument&) = delete;
    TZEDiXmlDocument& operator=(const TZEDiXmlDocument&) = delete;

    // Null until a root is set or loaded, and again after Clear().
    TZEDiXmlNode* RootNode() const { return raiz_.get(); }
    std::unique_ptr<TZEDiXmlNode> CreateElement(const QString& nome, const QString& namespaceURI = {},
                                                const QString& prefixo = {});
    void SetRoot(std::unique_ptr<TZEDiXmlNode> no);
    void Clear();
    // Bytes as a file or a reply holds them, decoded by their declaration.
    void LoadFromXml(const QByteArray& xml);
    // A text the program holds: its characters as they stand, whatever encoding its declaration
    // names.
    void LoadFromXml(const QString& xml);
    QByteArray SaveToString() const;
    xmlNode* CriarCData(const QString& texto);

    // Read at each SaveToString(), so set it beforehand. The default is 1 + 32 = 33, indented XML;
    // sfNoDecl | sfAsXml = 34 drops the declaration and the indentation.
    int SaveFlags = sfFormat | sfAsXml;
    xmlDoc* xml() const { return doc_; }

private:
    void Adotar(xmlDoc* novo, const QString& erro);

    xmlDoc* doc_ = nullptr;
    // Its nodes live inside doc_, so it is reset before doc_ is freed or replaced.
    std::unique_ptr<TZEDiXmlNode> raiz_;
};
