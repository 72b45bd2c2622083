#pragma once

#include "fiscal/nfse/engine/xsd_dataset.h"

#include <QString>
#include <QStringList>
#include <memory>

// The rules every provider shares when a document's datasets are built and written: room for
// long descriptions, the mapping's OBRIGATORIEDADE section deciding which empty fields still
// produce a tag, and "NULL" suppressing one.
struct TznNFSeUtil
{
    static void AjustarTamanhoCampos(TZnXSDClientDataSet& d);
    static void CarregarObrigatoriedade(TznXSDDataset& xsd);
    static void PrepararRegistro(TZnXSDClientDataSet& d);
};

// Turns a TX2 (file or text) into a provider's XML: chooses the layout's mapping file, builds
// the datasets, reads the TX2 and writes the XML; items may edit fields before the XML is made.
class TznNFSeDataSet
{
public:
    TznNFSeDataSet();
    QString MappingFileName = QStringLiteral("Mapping.txt");
    QString ConfigSection = QStringLiteral("ENVIAR");
    QString DataSetPrincipal = QStringLiteral("Rps");
    QStringList ListaLayouts;
    int EstadoEdicao = 0;

    TznXSDDataset& XsdDataset() { return xsd_; }
    // The mapping file actually used (a city folder resolved to its layout folder).
    QString ArquivoMapping() const;
    void CarregarMapping();
    void CarregarArquivo(const QString& arquivoOuTexto);
    TznXsdClientDatasetHandler* ObterDataset(const QString& nome) { return xsd_.ObterHandler(nome); }
    void Primeiro() { ObterDataset(DataSetPrincipal)->First(); }
    void Proximo() { ObterDataset(DataSetPrincipal)->Next(); }
    bool Eof() { return ObterDataset(DataSetPrincipal)->Eof(); }
    void Editar();
    void EditarDataset(const QString& nome);
    void Salvar();
    void SalvarDataset(const QString& nome);
    TZnXSDField& ObterCampo(const QString& nome);
    QString GetXML();
    virtual void AoCriarDataset(TZnXSDClientDataSet& d);
    virtual ~TznNFSeDataSet() = default;

private:
    void ajustarCpfGinfes();
    TznXSDDataset xsd_;
};
