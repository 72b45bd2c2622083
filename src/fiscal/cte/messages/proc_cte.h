#pragma once

// The processed CT-e: the signed document followed by the protocol SEFAZ returned, under the root
// of its model (cteProc, cteOSProc, GTVeProc, cteSimpProc). Both inputs are parsed and the result
// is built as a tree, so a missing document or protocol element is an alert and the output stays
// empty, never ill-formed. The protocol can also be built from the fields, or found in a receipt
// or situation reply file.

#include "fiscal/dfe/tipos_dfe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// In a namespace of its own: cte::TProcCTe is the protocol record of the document model.
namespace cte::processado {

class TProcCTe
{
public:
    // Inputs of the join.
    QString XML_CTe, XML_Prot, Versao = QStringLiteral("4.00");
    // File mode: the signed CT-e and one of the replies.
    QString PathCTe, PathRetConsReciCTe, PathRetConsSitCTe;
    // The protocol's values (file mode from the fields).
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic, chCTe;
    QDateTime dhRecbto;
    QString nProt, digVal;
    int cStat = 0;
    QString xMotivo, Id;
    int cMsg = 0;
    QString xMsg;

    // The result and the problems of the last build, formatted by `FormatoAlerta`.
    QString Gerado;
    QStringList Alertas;
    QString FormatoAlerta = QStringLiteral("TAG:%TAG% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

    // True when the alert list is empty at the end.
    bool GerarXML();

private:
    void alerta(const QString& id, const QString& tag, const QString& descricao, const QString& msg);
    void modoArquivo();
    QString protocoloDosCampos() const;
};

} // namespace cte::processado
