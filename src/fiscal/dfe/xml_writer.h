#pragma once

#include "fiscal/dfe/fuso_horario.h"

#include "fiscal/dfe/regra_campo.h"
#include "fiscal/dfe/tipo_campo.h"
#include "fiscal/dfe/xml_document.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class TSignature;

struct TZEDiXmlWriterOptions
{
    virtual ~TZEDiXmlWriterOptions() = default;
    QChar DecimalChar = QLatin1Char('.');
    bool SomenteValidar = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false;
    bool SuprimirDecimais = false;
    QString FormatoAlerta = kFormatoAlertaPadrao;
    QString QuebraLinha = QStringLiteral(";");
    // The offset of the date-times this run sets itself comes from here.
    TTimeZoneConf TimeZoneConf;
};

// The base of the DOM-based fiscal writers. Fields are added under the same field rules as the
// text generator; problems become alerts, never errors.
class TZEDiXmlWriter
{
public:
    TZEDiXmlWriter();
    virtual ~TZEDiXmlWriter() = default;

    QStringList ListaDeAlertas;
    QString Prefixo;

    TZEDiXmlWriterOptions& Opcoes();
    TZEDiXmlDocument& Documento() { return *documento_; }

    virtual std::unique_ptr<TZEDiXmlNode> CreateElement(const QString& nome, const QString& namespaceURI = {},
                                                        const QString& prefixo = {});
    // The new element, or none (an optional empty field, or validation only).
    virtual std::unique_ptr<TZEDiXmlNode> AddNode(TpcnTipoCampo tipo, const QString& ID, const QString& TAG,
                                                  qint16 minimo, qint16 maximo, qint16 ocorrencias,
                                                  const QVariant& valor, const QString& descricao = {},
                                                  bool limparTexto = true, const QString& atributo = {});
    std::unique_ptr<TZEDiXmlNode> AddNodeCNPJCPF(const QString& idCNPJ, const QString& idCPF,
                                                 const QString& documento, int ocorrencias = 1,
                                                 bool zerosEsquerda = true);
    std::unique_ptr<TZEDiXmlNode> AddNodeCNPJ(const QString& ID, const QString& CNPJ, int codigoPais,
                                              bool obrigatorio);
    void wAlerta(const QString& ID, const QString& TAG, const QString& descricao, const QString& mensagem);
    // The Signature element built from a signature's texts, not yet attached.
    std::unique_ptr<TZEDiXmlNode> GerarSignature(const TSignature& assinatura);

    virtual bool GerarXml() = 0;

protected:
    virtual std::unique_ptr<TZEDiXmlWriterOptions> CreateOptions() = 0;

private:
    std::unique_ptr<TZEDiXmlWriterOptions> opcoes_;
    std::unique_ptr<TZEDiXmlDocument> documento_;
};
