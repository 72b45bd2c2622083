#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The mail component a fiscal document component sends its documents through; the program's
// mail subsystem implements it.
class TZEDiMail
{
public:
    virtual ~TZEDiMail() = default;
    virtual void Clear() = 0;
    virtual void AddAddress(const QString& endereco, const QString& nome = {}) = 0;
    virtual void setSubject(const QString& assunto) = 0;
    virtual void setBody(const QString& corpo) = 0;
    virtual void setAltBody(const QString& corpo) = 0;
    virtual void ClearAttachments() = 0;
    virtual void AddAttachment(const QByteArray& dados, const QString& nome) = 0;
    // Fails with "Add Attachment: File not Exists." for a missing file.
    virtual void AddAttachmentFile(const QString& arquivo) = 0;
    virtual void AddCC(const QString& endereco) = 0;
    virtual void AddBCC(const QString& endereco) = 0;
    virtual void AddReplyTo(const QString& endereco) = 0;
    virtual void Send() = 0;
};

// The client of the fiscal Integrador (request and reply files exchanged through folders); the
// SAT subsystem implements it. A web-service call uses it instead of HTTPS when one is linked.
class TZEDiIntegrador
{
public:
    virtual ~TZEDiIntegrador() = default;
    virtual void LimparComando() = 0;
    // A name=value parameter of the pending command; an existing name is replaced.
    virtual void DefinirParametro(const QString& nome, const QString& valor) = 0;
    // The method the command calls; the homologation environment's methods begin with "H".
    virtual void DefinirNomeMetodo(const QString& nome, bool homologacao)
    {
        DefinirParametro(QStringLiteral("NomeMetodo"),
                         (homologacao ? QStringLiteral("H") : QString()) + nome);
    }
    // The component the command is addressed to ("NFE", "NFCE").
    virtual void DefinirNomeComponente(const QString& nome)
    {
        DefinirParametro(QStringLiteral("NomeComponente"), nome);
    }
    virtual QString Enviar(bool comNumeroSessao) = 0;
    // The fields of the last reply, split at "|".
    virtual QStringList CamposResposta() const = 0;
};
