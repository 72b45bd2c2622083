#pragma once

#include "fiscal/nfse/engine/layout.h"

#include <QString>
#include <QStringList>
#include <vector>

// The provider's replies as the NFS-e screen shows and stores them, read by the city's layout
// readers (TznLeitorRetorno): the send's protocol, and the invoices of a query or of a
// synchronous send. Status codes are the screen's: 0 success, 1 in process, 2 error.

struct TznRetornoEnvio
{
    int Status = 2;
    QString Motivo;
    QString Protocolo;
};

struct TznNotaRetorno
{
    QString Cnpj, InscricaoMunicipal, SerieRps, NumeroRps, NumeroNfse, DataEmissao, CodigoVerificacao,
        Situacao, DataCancelamento, ChaveCancelamento, Tipo, Motivo, Xml;
};

struct TznRetornoNotas
{
    int Status = 2;
    QString Motivo;
    std::vector<TznNotaRetorno> Notas;
};

// A reply (SOAP, escaped or plain) reduced to its XML; a reply that is no XML reads as an error
// with its text as the reason.
TznRetornoEnvio LerRetornoEnvio(const TznLeitorRetorno& leitor, const QString& resposta);
TznRetornoNotas LerRetornoNotas(const TznLeitorRetorno& leitor, const QString& resposta);
// The CSV shown beside the reply: a header line, then one line per invoice (";" between fields).
QString RetornoEnvioCsv(const TznRetornoEnvio& r);
QString RetornoNotasCsv(const TznRetornoNotas& r);
