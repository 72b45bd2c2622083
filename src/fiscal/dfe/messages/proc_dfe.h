#pragma once

// The processed document of any model: the authorised document joined with its protocol (nfeProc,
// cteProc, mdfeProc). The join is made on the text, so the document keeps the very bytes that were
// signed. The caller names the version, the namespace attribute, the processed element and the
// document element (also the suffix of "prot…" and "ch…").

#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/dfe/tipos_dfe.h"

#include <QDateTime>
#include <QString>

class TProcDFe
{
public:
    TProcDFe(const QString& versao, const QString& declaracaoNamespace, const QString& tagProcessado,
             const QString& tagDocumento)
        : Versao(versao), DeclaracaoNamespace(declaracaoNamespace), TagProcessado(tagProcessado),
          TagDocumento(tagDocumento)
    {}

    QString Versao, DeclaracaoNamespace, TagProcessado, TagDocumento;
    QString ArquivoDocumento, ArquivoRetornoRecibo, ArquivoRetornoConsulta;
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic, chDFe;
    QDateTime dhRecbto;
    QString nProt, digVal;
    int cStat = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    QString XmlDocumento, XmlProtocolo;
    // The offset written on a protocol built from the values.
    TTimeZoneConf TimeZoneConf;

    // The processed document, or an empty text when it cannot be built. A missing file or a
    // document without a key raises EZEDiDFeException.
    QString GerarXML();

private:
    void protocoloDoRecibo();
    void protocoloDaConsulta();
    void protocoloDosValores();
};
