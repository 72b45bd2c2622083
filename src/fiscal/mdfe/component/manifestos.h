#pragma once

// One manifest held by the MDF-e component, and the component's list of them: the document model,
// its XML as generated or loaded and as signed, the alerts of the last generation, the schema
// check's messages and the file it belongs to. The list generates, signs (with the QR code),
// checks against the schemas, saves, loads and prints its manifests.

#include "fiscal/mdfe/xml/mdfe_xml_reader.h"
#include "fiscal/mdfe/xml/mdfe_xml_writer.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;
class TZEDiMDFe;
class TConfiguracoesMDFe;

class Manifesto
{
public:
    explicit Manifesto(TZEDiMDFe& componente);
    Manifesto(const Manifesto&) = delete;
    Manifesto& operator=(const Manifesto&) = delete;

    mdfe::TMDFe MDFe;
    mdfe::TMDFeXmlWriter XmlWriter{MDFe};
    mdfe::TMDFeXmlReader XmlReader{&MDFe};

    QString Alertas;
    QString ErroValidacao, ErroValidacaoCompleto;
    QString NomeArq;
    // Printed after sending when the authority confirmed it.
    bool Imprimir_ = false;

    // The signed text; signs first when there is none.
    QString XMLAssinado();
    // The text as generated, loaded or completed with its protocol: UTF-8 with its declaration.
    QString XMLOriginal() const { return xmlOriginal_; }
    void setXMLOriginal(const QString& xml);

    // The key's digits.
    QString NumID() const;
    int cStat() const { return MDFe.procMDFe.cStat; }
    QString Msg() const { return MDFe.procMDFe.xMotivo; }
    bool Confirmada() const;
    bool Processada() const;

    QString GerarXML();
    void Assinar();
    void Validar();
    bool LerXML(const QString& xml);
    bool GravarXML(const QString& nomeArquivo = {}, const QString& pasta = {});
    void Imprimir();

    QString CalcularNomeArquivo() const;
    QString CalcularPathArquivo();
    QString CalcularNomeArquivoCompleto(QString nome, QString pasta);

private:
    QString GerarNomeArqSchemaModalDe(xmlNode* grupo) const;
    void gerarNaArvore();
    QString textoDaArvore() const;
    TZEDiMDFe& componente_;
    TConfiguracoesMDFe& configuracoes_;
    QString xmlOriginal_, xmlAssinado_;
    // The text is the writer's tree as it stands: the schema check works on the tree.
    bool textoDaArvore_ = false;
};

class TManifestos
{
public:
    explicit TManifestos(TZEDiMDFe& componente) : componente_(componente) {}

    Manifesto& Add();
    Manifesto& Items(int indice) const;
    Manifesto& operator[](int indice) const { return Items(indice); }
    int Count() const { return int(itens_.size()); }
    void Clear() { itens_.clear(); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

    void GerarMDFe();
    void Assinar();
    void Validar();
    void Imprimir();
    bool LoadFromFile(const QString& arquivo, bool gerarXML = true);
    bool LoadFromStream(QIODevice& stream, bool gerarXML = true);
    // Each manifest or processed manifest of the text becomes an entry; true when the list holds
    // any afterwards.
    bool LoadFromString(QString texto, bool gerarXML = true);

private:
    TZEDiMDFe& componente_;
    std::vector<std::unique_ptr<Manifesto>> itens_;
};
