#pragma once

#include <QString>
#include <stdexcept>

// The errors of the boleto engine. Each carries its Portuguese message, which the caller shows as
// it stands.

// A plain error: what the bank rules raise when a title or a file breaks them.
class BoletoError : public std::runtime_error
{
public:
    explicit BoletoError(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem)
    {}
    const QString& Mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// The engine's own checks (missing data, invalid settings, bad files).
class EZEDiBoleto : public BoletoError
{
public:
    using BoletoError::BoletoError;
};

// A collection type whose bank this installation does not carry yet. The caller shows the
// system's "not available" notice naming funcao().
class BancoNaoDisponivel : public EZEDiBoleto
{
public:
    explicit BancoNaoDisponivel(const QString& funcao)
        : EZEDiBoleto(QStringLiteral("a função [") + funcao +
                      QStringLiteral("] não está disponível nesta versão do sistema !!!")),
          funcao_(funcao)
    {}
    const QString& funcao() const { return funcao_; }

private:
    QString funcao_;
};
