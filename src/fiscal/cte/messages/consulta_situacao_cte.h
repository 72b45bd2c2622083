#pragma once

// The protocol query of a CT-e: the request (consSitCTe) and its reply (retConsSitCTe) with the
// authorisation protocol, the old-style cancellation and every processed event of the document.

#include "fiscal/cte/messages/retorno_evento_cte.h"
#include "fiscal/cte/model/cte_partes.h"

#include <QDateTime>
#include <QString>

namespace cte {

class TConsSitCTe
{
public:
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString chCTe;
    QString Versao = QStringLiteral("4.00");
    QString GerarXML() const;
};

struct TRetCancCTe
{
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString chCTe;
    QDateTime dhRecbto;
    QString nProt;
};

class TRetConsSitCTe
{
public:
    explicit TRetConsSitCTe(const QString& versao = QStringLiteral("4.00")) : VersaoLayout(versao) {}
    QString VersaoLayout;
    QString Versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString chCTe, nRec;
    // The protocol's values and the protCTe element as it stands in the reply.
    TProcCTe protCTe;
    QString XMLprotCTe;
    TRetCancCTe retCancCTe;
    ColecaoDFe<TRetEventoCTe> procEventoCTe;
    QString XmlRetorno;

    // False for an empty text, one without a root, or one that cannot be read.
    bool LerXml();
};

// A protocol's date-time as the model keeps it.
dfe::DataHora DataHoraDoModelo(const QDateTime& d);
// The model's date-time as a moment of the clock, at the offset it was read with (local time
// without one); invalid without a date.
QDateTime DataHoraDaResposta(const dfe::DataHora& d);

} // namespace cte
