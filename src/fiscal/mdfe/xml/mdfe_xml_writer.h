#pragma once

// Writes one TMDFe as the XML of a cargo manifest, layout 3.00 or 1.00 (the version of the
// document picks it). Every element goes through the field rule; broken rules become alerts and
// never stop the writing. The run gives back the key, the text and the alerts together.

#include "fiscal/mdfe/xml/campos_mdfe.h"

namespace mdfe {

// What a run gives back: the document's text (no XML declaration), its access key and the alerts;
// `Valido` when there were none.
struct ResultadoEscrita
{
    QString Xml;
    QString Chave;
    QStringList Alertas;
    bool Valido() const { return Alertas.isEmpty(); }
};

class TMDFeXmlWriter : public TMDFeCampos
{
public:
    explicit TMDFeXmlWriter(TMDFe& mdfe) : MDFe(mdfe) {}

    TMDFe& MDFe;
    QString ChaveMDFe;

    TMDFeXmlWriterOptions& Opcoes() { return static_cast<TMDFeXmlWriterOptions&>(TMDFeCampos::Opcoes()); }

    // Builds the whole document into the writer's tree, replacing what it held, and fills the
    // alerts. Writes back into the model the Id, the key's code and check digit and, with a
    // signature, its reference.
    bool GerarXml() override;
    // The same, with what the run gave.
    ResultadoEscrita Escrever();
    // Puts the model's QR-code group into the tree written last (signed where it stands), where a
    // new run would write it: the signature covers infMDFe alone, so it stays valid.
    void AcrescentarSuplemento();

private:
    xmlNode* gerarSuplemento();
    xmlNode* gerarInfMDFe();
    xmlNode* gerarInfModal();
    xmlNode* gerarProtMDFe();
    QString versaoTexto() const;
};

} // namespace mdfe
