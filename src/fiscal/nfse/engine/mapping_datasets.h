#pragma once

#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/engine/xsd_campos.h"
#include "fiscal/nfse/engine/xsd_dataset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

// The print datasets of an NFS-e and its RPS: a tree of in-memory datasets shaped by the
// "PrintXml_<dataset>" sections of the layout's mapping file, filled from the print XML
// ("<Impressao><Registro>...") and written back as XML for the report. It also builds that print
// XML from a query reply, the RPS of each NFS-e fetched from the request log through the print
// pointer file written when the lote was sent.
//
// A section holds one entry per field, in order: a value not starting with "/" is a text field
// of the size between its first "[" and "]" (255 without one), not filled from XML; a value
// starting with "/" and ending with "[]" is a link to the child dataset of the entry's name; any
// other "/" value is a 255-character field filled from that XPath. Each "[]" of an XPath stands
// for the record number at each nesting level. A first entry "FILE" reads the section from that
// file instead, named relative to the mapping's folder (and never outside it).
class TznMappingDatasets
{
public:
    enum TipoCampo { tcTexto = 0, tcHandle = 1, tcLigacao = 2 };

    TznMappingDatasets() = default;
    virtual ~TznMappingDatasets() = default;
    TznMappingDatasets(const TznMappingDatasets&) = delete;
    TznMappingDatasets& operator=(const TznMappingDatasets&) = delete;

    QString MappingFileName;
    bool DebugMode = false;
    TznXsdDataSetNotifyEvent OnBeforeCreateNewDataSet;
    // The folder of the print pointer files; empty means the component's print-XML folder.
    QString DiretorioXmlImpressao;

    // The lines collected while DebugMode is on, each ending with a line break.
    QString Log() const;
    // In creation order: the first is the root.
    const std::vector<std::unique_ptr<TZnXSDClientDataSet>>& Datasets() const { return datasets_; }

    virtual QString NomeRaiz() const { return QStringLiteral("Impressao"); }
    virtual QString NomeRegistro() const { return QStringLiteral("Registro"); }
    virtual void RegistrarLog(const QString& texto);
    virtual TZnXSDField* CriarCampo(const QString& nome, TZnXSDClientDataSet& dataset, int tamanho,
                                    TipoCampo tipo);
    virtual TZnXSDClientDataSet* CriarDataset(const QString& arquivo, const QString& nome,
                                              TZnXSDClientDataSet* pai);
    virtual void PreencherDataset(const QString& arquivo, TZnXSDClientDataSet& dataset, bool gerado,
                                  const QVector<int>& indices, const QString& modelo);
    virtual QString DatasetParaXml(TZnXSDClientDataSet& dataset);
    virtual void CarregarXmlNoXPath(const QString& xml);
    virtual int QuantidadeDatasets() const;
    // The section's "name=value" entries; `arquivoCompleto` is the file they came from.
    virtual QStringList LerSecao(const QString& arquivo, const QString& nome, QString& arquivoCompleto);
    virtual void DispararAntesCriarDataset(TZnXSDClientDataSet& dataset);
    virtual QString XPathRegistroRaiz() const;
    virtual QString ObterRpsDoLog(const QString& cnpj, const QString& numero, const QString& serie,
                                  const QString& tipo);
    virtual QString MontarXmlImpressao(const QString& resposta);
    virtual void CriarDatasets(const QString& nomeRaiz);
    virtual void CarregarXml(const QString& xml);
    virtual QString GerarXml();
    virtual void CarregarXmlGerado(const QString& xml, const QString& nomeDataset = QString());
    virtual void Limpar();

    TZnXSDClientDataSet& ObterDatasetPorNome(const QString& nome) const;

protected:
    TznXPath* XPathAtual() const { return xpath_.get(); }

private:
    QStringList lerSecao(const QString& arquivo, const QString& nome, QString& arquivoCompleto,
                         QStringList& visitados);
    QString valorNo(const QString& xpath) const;

    std::vector<std::unique_ptr<TZnXSDClientDataSet>> datasets_;
    QStringList log_;
    int profundidade_ = 0;
    std::unique_ptr<TznXPath> xpath_;
};
