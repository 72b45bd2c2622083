#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// What the provider members' tables share: the stand-in's canned SOAP 1.1 reply, the request
// proper found in what the stand-in received, the check against an official schema, the message
// of a refusal and every log a component wrote.

// A route of the stand-in: `corpo` in the reply's "outputXML" element, written as `modo` says.
QJsonObject RotaProvedor(const QString& corpo, const QString& modo = QStringLiteral("escapado"));
// The first element of the name in a request: as it stands, in its escaped content, in the
// escaped text of its message element ("nfseDadosMsg") after an escaped header, with its entities
// decoded, or in one of its CDATA sections; empty when none.
QString ElementoDaRequisicao(const QString& requisicao, const QString& nome);
// Expects the document valid against the official schema (a path under the official schemas).
void ValidarContraEsquemaOficial(const QString& xml, const QString& esquema);
// The message of what `operacao` raised; empty when it raised nothing.
QString MensagemDaFalha(const std::function<void()>& operacao);
// Every log file below the folder, joined.
QString LogsDoComponente(const QString& pasta);

// A table's cities: {city, layout, identifier attribute}.
struct CidadeProvedor
{
    const char* cidade;
    const char* layout;
    const char* idTag;
};
// The locals file of those cities, each with its layout and identifier attribute.
QString LocaisDasCidades(const std::vector<CidadeProvedor>& cidades);
// The servers file of those cities: every key of `rotas` ({key, URL}) in each city's section.
QString ServidoresDasCidades(const std::vector<CidadeProvedor>& cidades,
                             const std::vector<std::pair<QString, QString>>& rotas);
