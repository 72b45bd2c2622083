#pragma once

// The older NF-e writer of the portal import: the note as XML text, and at the same time, when
// asked, its TXT form. The elements are written by the same field rules as TNFeXmlWriter (one
// place for every rule of the layout); the TXT records are filled from the written groups
// through the generator's TXT layout.

#include "fiscal/dfe/gerador.h"
#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <QString>
#include <QStringList>

#include <string>

namespace nfe {

struct TNFeWOpcoes
{
    bool GerarTagIPIparaNaoTributado = true;
    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;
    TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    std::string PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;
};

class TNFeW
{
public:
    explicit TNFeW(TNFe& nfe);

    TGerador Gerador;
    TNFe& NFe;
    TNFeWOpcoes Opcoes;
    int IdCSRT = 0;
    std::string CSRT;

    // Set by each generation.
    QString VersaoTexto;
    std::string ChaveNFe;
    bool UsarQuatroDecimais = false;
    TpcnTipoCampo TipoPercentual = tcDe2;
    TpcnTipoCampo TipoValorUnitario = tcDe10;

    // Writes the note into Gerador.ArquivoFormatoXML (without an XML declaration) and, with
    // GerarTXTSimultaneamente, Gerador.ArquivoFormatoTXT; true when no alert was raised.
    bool GerarXml();

private:
    // Copies the records of each group under `grupo` and fills them; [inicio, fim) are the
    // records of `grupo` itself.
    void gerarTXT(xmlNode* grupo, QStringList& linhas, qsizetype inicio, qsizetype fim);
};

// The group id under which the older writer opens a group of the layout, for the TXT records;
// empty for a group that starts no record.
QString IdGrupoTXT(const QString& tag, const QString& tagPai);

} // namespace nfe
