#pragma once

// The voiding of a range of CT-e numbers (layout 3.00; withdrawn in 4.00): the request inutCTe,
// which the service signs, and its reply retInutCTe.

#include "fiscal/dfe/tipos_dfe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace cte {

class TRetInutCTe
{
public:
    QString Leitor;
    QString versao, Id;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo, xJust;
    int cUF = 0, ano = 0;
    QString CNPJ;
    int modelo = 0, serie = 0, nCTIni = 0, nCTFin = 0;
    QDateTime dhRecbto;
    QString nProt;
    bool LerXml();
};

class TinutCTe
{
public:
    TpcnTipoAmbiente tpAmb = taHomologacao;
    int cUF = 0, ano = 0;
    QString CNPJ;
    int modelo = 57, serie = 0, nCTIni = 0, nCTFin = 0;
    QString xJust;
    QString Versao = QStringLiteral("3.00");
    QString ID;
    QString FormatoAlerta = QStringLiteral("TAG:%TAG% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString ArquivoFormatoXML;
    QStringList ListaDeAlertas;
    TRetInutCTe RetInutCTe;

    // True when no alert was raised; the text is in ArquivoFormatoXML.
    bool GerarXML();
};

// The justification as the authority takes it: no accents, markup escaped, one blank between
// words, line breaks as ";", trimmed.
QString LimparJustificativa(const QString& texto);

} // namespace cte
