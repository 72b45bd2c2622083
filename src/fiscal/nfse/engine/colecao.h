#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TznCustomNFSe;

// The named text parameters of an operation item, in declaration order. Names compare without
// regard to case; a parameter exists only once declared. Parameters marked as credentials have
// their values kept out of every log.
class TznParams
{
public:
    void RegisterParam(const QString& nome, const QString& padrao = {});
    void SetParamValue(const QString& nome, const QString& valor);
    QString ReadParamValue(const QString& nome, bool obrigatorio, const QString& padrao = {}) const;
    QString GetParamValue(const QString& nome) const { return ReadParamValue(nome, false); }
    bool ParamExists(const QString& nome) const;
    int ParamCount() const { return int(linhas_.size()); }
    // A whole "name=value" line by its 0-based index.
    QString GetParamLine(int indice) const;
    void SetParamLine(int indice, const QString& linha);
    // The lines joined with "|".
    QString Texto() const;

    void MarcarCredencial(const QString& nome) { credenciais_.insert(nome.trimmed().toLower()); }
    bool Credencial(const QString& nome) const { return credenciais_.contains(nome.trimmed().toLower()); }
    // The non-empty values of the credential parameters; a credential named "Extras:Nome" is the
    // value of that key in the "Extras" list (a login or password some providers carry there).
    QStringList ValoresCredenciais() const;

private:
    int indice(const QString& nome) const;
    std::vector<std::pair<QString, QString>> linhas_;
    QSet<QString> credenciais_;
};

// One operation of a provider layout, registered under an alias. Callers set its parameters,
// run Execute with the component and read Response.
class TznCollectionItem
{
public:
    virtual ~TznCollectionItem() = default;
    // Declares the parameters; called once by the alias list when the item is registered.
    void Inicializar();

    TznParams& Parametros() { return parametros_; }
    const TznParams& Parametros() const { return parametros_; }
    // The response; with a CDATA section in it, "&amp;amp;" reads as "&amp;".
    virtual QString GetResponse() const;
    QString Response() const { return GetResponse(); }
    // The response exactly as the item stored it: what an item gives back as a request to send (a
    // corrected request) is no reply, and its escaped text keeps every entity.
    QString RespostaGuardada() const { return response_; }
    void SetResponse(const QString& texto) { response_ = texto; }
    virtual void RegisterParams() {}
    virtual void Execute(TznCustomNFSe& componente);
    // The name used when an item is registered without an alias.
    virtual QString NomeClasse() const { return QStringLiteral("TznCollectionItem"); }

private:
    TznParams parametros_;
    QString response_;
};

// An item that takes an XML text: its first parameter is "XML".
class TznXMLItem : public TznCollectionItem
{
public:
    void RegisterParams() override;
    QString NomeClasse() const override { return QStringLiteral("TznXMLItem"); }
    // The accent policy of the signing items: without diacritics when `remover`.
    static QString TratarAcentos(const QString& texto, bool remover);
};

// The items of a collection by alias, in registration order; the list owns them.
class TznCollectionItemsList
{
public:
    // A blank alias registers the item under its class name. An alias in use fails unless
    // `substituir`, which frees the old item and appends the new one at the end.
    void RegisterItem(std::unique_ptr<TznCollectionItem> item, const QString& apelido, bool substituir);
    TznCollectionItem& GetItem(const QString& apelido) const;
    bool Existe(const QString& apelido) const;
    QStringList Apelidos() const;
    int Count() const { return int(itens_.size()); }

private:
    std::vector<std::pair<QString, std::unique_ptr<TznCollectionItem>>> itens_;
};

// A provider layout's collection: a table of operation items by alias.
class TznCollection
{
public:
    virtual ~TznCollection() = default;
    virtual void RegisterItems() {}
    TznCollectionItemsList& GetItems() { return itens_; }
    TznCollectionItem& GetItem(const QString& apelido) const { return itens_.GetItem(apelido); }
    QString Name;

private:
    TznCollectionItemsList itens_;
};

class TznNFSeCollection : public TznCollection
{
};

using TznFabricaColecao = std::function<std::unique_ptr<TznCollection>()>;

// The one registry of provider collections by name (names compare without regard to case).
class TznCollectionFactory
{
public:
    static TznCollectionFactory& Instancia();
    void RegisterCollection(const QString& nome, TznFabricaColecao fabrica);
    // A new collection of the class registered under the name, its items registered.
    std::unique_ptr<TznCollection> CreateCollection(const QString& nome) const;
    bool Registrada(const QString& nome) const;
    QStringList Nomes() const;
    // Takes a registration back (tests restore what they installed).
    void RemoverRegistro(const QString& nome);

private:
    std::vector<std::pair<QString, TznFabricaColecao>> registro_;
};
