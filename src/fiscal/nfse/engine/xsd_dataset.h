#pragma once

#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/nfse/engine/xsd_campos.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <libxml/tree.h>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class TznCustomXsdDataset;
class TznXSDDataset;

// A layout's mapping file read whole into (section, name, value) rows, in file order.
class TznMappingFile
{
public:
    void Carregar(const QString& arquivo);
    // The first name of the section whose value is exactly `valor`.
    QString ObterNomePorValor(const QString& secao, const QString& valor) const;
    bool TagObrigatoria(const QString& nome) const;
    void LerSecao(const QString& secao, QStringList& lista) const;
    bool Vazio() const { return linhas_.empty(); }
    // The bytes the rows were read from.
    const QByteArray& Bytes() const { return bytes_; }

private:
    void lerTexto(const QByteArray& bytes);
    QByteArray bytes_;
    struct Linha
    {
        QString secao, nome, valor;
    };
    std::vector<Linha> linhas_;
    QHash<QString, QString> porValor_;
};

// One loaded XSD file: its global types and elements by name and its namespace declarations.
class TznXmlSchema
{
public:
    void CarregarXml(const QByteArray& texto);
    QString NomeArquivo;
    QString Pasta;
    QString TargetNamespace;
    bool ElementosNaoQualificados = true;
    // Declarations of the schema element: "xmlns" or "xmlns:p" with their URIs.
    std::vector<std::pair<QString, QString>> Namespaces;
    QHash<QString, xmlNode*> TiposSimples, TiposComplexos, Elementos;
    std::vector<xmlNode*> Importacoes;
    xmlNode* Raiz() const { return doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr; }
    bool TemElementoEmQualquerLugar(const QString& nome) const;

private:
    XmlDocPtr doc_;
};

QString ObterNamespacePorPrefixo(const TznXmlSchema& schema, const QString& prefixo);
QString ObterPrefixoPorNamespace(const TznXmlSchema& schema, const QString& ns);

using TznXsdDataSetNotifyEvent = std::function<void(TZnXSDClientDataSet&)>;
using TznXsdBeforeGenerateNode = std::function<void(TZnXSDField&, int& indice)>;

// What the XML writer derives from a field's path and the tree's namespaces: the steps of the path,
// each step's plain path and its namespace. The same for every document of one tree, so a kept tree
// carries it to the next document (and drops it with itself when a file changes). Safe from
// several threads.
struct TznPassosDoEscritor
{
    struct Passos
    {
        QStringList segmentos, caminhos, namespaces;
        // The UTF-8 the tree holds for each step: its name (an attribute's without the "@") and
        // its namespace.
        QList<QByteArray> nomesUtf8, namespacesUtf8;
        // The field's path without the dataset's (as QString::remove leaves it).
        QString resto;
    };
    std::mutex trava;
    QHash<QString, std::shared_ptr<const Passos>> porCaminho;
};

// Builds, from one global element of a provider's schema, the tree of datasets: one per
// repeating element, a field per leaf element and attribute, link fields from parents to their
// children, and the namespace of every element. Field names come from the mapping file.
class TznCustomXsdDataset
{
public:
    TznCustomXsdDataset();
    virtual ~TznCustomXsdDataset();

    QString XsdFile() const { return xsdFile_; }
    void setXsdFile(const QString& arquivo);
    QString MappingFileName() const { return mappingFileName_; }
    virtual void setMappingFileName(const QString& arquivo);
    QStringList IgnoredXPaths;
    QString StartNode;
    QString XMLHeader;
    TznXsdDataSetNotifyEvent OnBeforeCreateNewDataSet;
    // Names what OnBeforeCreateNewDataSet does. A tree is kept for the next document of the same
    // files only when the hook is unset or named here: a named hook must make the same tree from the
    // same schema and mapping bytes.
    QString NomeDoEventoDeCriacao;
    TznXsdBeforeGenerateNode OnBeforeGenerateNode;
    TznXsdDataSetNotifyEvent OnBeforeReadRecord;
    bool UseNamespacePrefixes = false;
    bool IgnoreUnknownElements = false;
    bool UseFieldLength = false;
    QString FieldNamesSection;
    bool DebugMode = false;
    // "NAME=value" lines.
    QStringList RootAttributes;
    QString RootAttributesText() const;
    // name ("xmlns" or "xmlns:p") = URI in double quotes
    std::vector<std::pair<QString, QString>> UsedNamespaces;

    const std::vector<std::shared_ptr<const TznXmlSchema>>& XmlSchemas() const { return schemas_; }
    const std::vector<std::unique_ptr<TZnXSDClientDataSet>>& Datasets() const { return datasets_; }
    TZnXSDClientDataSet* RootDataset() const { return raiz_; }
    bool Gerado() const { return gerado_; }
    const TznMappingFile& Mapping() const { return mapping_; }
    QString Historico() const { return historico_; }

    void GerarDatasets(const QString& elemento);
    TZnXSDClientDataSet* ProcurarDatasetPorNome(const QString& nome) const;
    TZnXSDClientDataSet* ProcurarDatasetPorXPath(const QString& xpath) const;
    QString ObterNamespaceDoNode(const QString& caminho) const { return nsDosNos_.value(caminho); }
    QString ObterPrefixoDoNode(const QString& caminho, bool forcado) const;
    // The writer's steps of this tree (shared with the kept tree it was copied from).
    TznPassosDoEscritor& PassosDoEscritor();
    const TznXmlSchema* SchemaPrincipal() const
    {
        return schemas_.empty() ? nullptr : schemas_.front().get();
    }

    static QString SemPrefixo(const QString& nome);
    static QString Prefixo(const QString& nome);
    static QString JuntarCaminho(const QString& caminho, const QString& nome);
    static bool TipoNativo(const QString& tipo);

protected:
    virtual void Limpar();
    QString xsdFile_, mappingFileName_;
    TznMappingFile mapping_;

private:
    void carregarSchema(const QString& arquivo);
    QString chaveDaArvore() const;
    bool copiarArvoreGuardada(const QString& chave, const QByteArray& mappingEmDisco);
    void guardarArvore(const QString& chave, const QByteArray& mappingEmDisco);
    xmlNode* resolverReferencia(const QString& nomeQualificado);
    bool repetivel(xmlNode* no) const;
    int tamanhoDoCampo(xmlNode* no) const;
    TZnXSDField* criarCampo(TZnXSDClientDataSet* d, const QString& nome, int tamanho, bool bidirecional,
                            const QString& xpath, const QString& tipo);
    TZnXSDClientDataSet* criarDataset(const QString& nome, const QString& xpath, bool semMaster,
                                      const QString& tipo);
    void finalizarDataset(TZnXSDClientDataSet* d);
    void percorrerNode(xmlNode* no, const QString& nome, QString caminho);
    void percorrerElemento(xmlNode* no, const QString& caminho);
    void registrarNamespaceDoNode(const QString& caminho, const QString& ns);
    bool elementoQualificado(const QString& nome) const;
    bool associacaoBidirecional(const QString& e, const QString& t, const QString& nomeAtual,
                                const QString& tipoAtual);
    void criarDatasetAssociativo(const QString& e, const QString& t, const QString& nomeAtual,
                                 const QString& tipoAtual);
    QString obterNomeMapeado(const QString& xpath) const;
    void registrarHistorico(const QString& texto);

    std::vector<std::shared_ptr<const TznXmlSchema>> schemas_;
    std::vector<std::unique_ptr<TZnXSDClientDataSet>> datasets_;
    TZnXSDClientDataSet* raiz_ = nullptr;
    TZnXSDClientDataSet* atual_ = nullptr;
    TZnXSDClientDataSet* master_ = nullptr;
    const TznXmlSchema* schemaAtual_ = nullptr;
    QString prefixoTipo_;
    QString elemento_;
    QString caminhoRaiz_;
    QHash<QString, QString> nsDosNos_;
    // The paths of nsDosNos_ in the order they were first given a namespace (kept for the history).
    QStringList ordemNsDosNos_;
    std::shared_ptr<TznPassosDoEscritor> passosDoEscritor_;
    QString historico_;
    int profundidade_ = 0;
    bool parar_ = false;
    bool gerado_ = false;
};

enum TznFileType { ftTx2, ftXml, ftDatabase, ftRec };

// The readers into the datasets (TX2, XML, another dataset) and, in their base, the XML writer.
class TznConvertFactory
{
public:
    explicit TznConvertFactory(TznXSDDataset& dono) : dono_(dono) {}
    virtual ~TznConvertFactory() = default;
    static std::unique_ptr<TznConvertFactory> CriarConversor(TznFileType tipo, TznXSDDataset& dono);

    virtual void CarregarMapping();
    virtual void setFileName(const QString& arquivo) { arquivo_ = arquivo; }
    virtual void setContent(const QString& texto) { conteudo_ = texto; }
    virtual void Converter();
    virtual void CopiarDataset(TZnXSDClientDataSet& origem);
    QString GerarXml();
    static void VerificarDatasets(const TznCustomXsdDataset& dono, const QString& nome = {});
    const QStringList& Comandos() const { return comandos_; }
    const QStringList& NomesCampos() const { return nomesCampos_; }

protected:
    void gerarDataset(TZnXSDClientDataSet* d, xmlDoc* doc, QString ligacao);
    void gerarNodes(const QString& xpathDataset, const QString& indexadoDataset, const QString& chaveRegistro,
                    const QString& xpathCampo, xmlDoc* doc, TZnXSDField& campo);
    void escolherXPath(TZnXSDField& campo, int& indice);
    void prepararRegistro(TZnXSDClientDataSet& d);
    QString caminhoIndexado(TZnXSDClientDataSet& d) const;
    // The name a new element of the path `caminho` is created with: with namespace prefixes asked
    // for, the prefix of its namespace, that namespace then declared once on the root element.
    QString nomeDoElemento(xmlDoc* doc, const QString& caminho, const QString& passo,
                           const QString& ns) const;

    TznXSDDataset& dono_;
    TznMappingFile mapping_;
    QStringList comandos_;
    QStringList nomesCampos_;
    // The field names of the mapping, in lower case (a TX2 names them in any case).
    QSet<QString> camposMinusculos_;
    QString arquivo_, conteudo_;
    // The elements already made in this writing, by their indexed path, and each field's steps
    // below its record's element.
    QHash<QString, xmlNode*> feitos_;
    using Plano = TznPassosDoEscritor::Passos;
    // The steps of a field's path: below its record's element (`doRegistro`, the path without the
    // dataset's own), else the whole path from the root.
    const Plano& planoDoCampo(const QString& xpathDataset, const QString& xpathCampo, bool doRegistro);
    // This writing's own references to the tree's steps (no lock and no key built per field), by
    // dataset path and field path.
    QHash<std::pair<QString, QString>, std::shared_ptr<const Plano>> planosDoRegistro_, planosTodos_;
};

// Reads TX2 text into the datasets: command lines open and save records, field lines set
// fields of the record being edited (Part of the layout's vocabulary comes from its mapping).
class TZnConvertTx2ToDataSet : public TznConvertFactory
{
public:
    explicit TZnConvertTx2ToDataSet(TznXSDDataset& dono);
    void setFileName(const QString& arquivo) override;
    void setContent(const QString& texto) override;
    void Converter() override;
    int ExecutarComando(int indiceComando);
    void GravarCampo(int indiceDataset, const QString& linha);
    QStringList Linhas;
};

class TZnConvertXMLToDataSet : public TznConvertFactory
{
public:
    using TznConvertFactory::TznConvertFactory;
    void setFileName(const QString& arquivo) override;
    void setContent(const QString& texto) override;
    void Converter() override;

private:
    void lerNode(xmlNode* no, const QString& caminho);
    TZnXSDClientDataSet* procurarDataset(const QString& nome, const QString& caminho) const;
    XmlDocPtr doc_;
    TZnXSDClientDataSet* atual_ = nullptr;
};

class TznConvertDatasetToXSDDataSet : public TznConvertFactory
{
public:
    using TznConvertFactory::TznConvertFactory;
    void CopiarDataset(TZnXSDClientDataSet& origem) override;
};

// The configured dataset engine the NFS-e engine uses: settings from a section of the mapping
// file, datasets built on demand, loading from TX2 or XML, the XML written, handles.
class TznXSDDataset : public TznCustomXsdDataset
{
public:
    TznXSDDataset();
    ~TznXSDDataset() override;

    QString XSDElementName, XSDStartNode;
    QString FileName() const { return fileName_; }
    void setFileName(const QString& arquivo);
    TznFileType FileType() const { return fileType_; }
    void setFileType(TznFileType tipo);
    QString FileContent;
    QString ConfigSection() const { return configSection_; }
    void setConfigSection(const QString& secao);
    void setMappingFileName(const QString& arquivo) override;

    void CarregarConfiguracao();
    void Gerar();
    void LerTx2(const QString& arquivoOuTexto);
    void LerXmlDeArquivo(const QString& arquivo);
    void LerXml(const QString& xml);
    QString GerarXml();
    TznXsdClientDatasetHandler* ObterHandler(const QString& nomeDataset);
    void GerarModeloMapping(QStringList& lista);
    void PrepararRegistroPadrao(TZnXSDClientDataSet& d);
    TznConvertFactory& ObterConversor();

protected:
    void Limpar() override;

private:
    void converter();
    QString fileName_;
    TznFileType fileType_ = ftTx2;
    QString configSection_;
    std::unique_ptr<TznConvertFactory> conversor_;
    TznXsdClientDatasetHandlerList handlers_;
};
