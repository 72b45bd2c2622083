#pragma once

#include <QString>
#include <stdexcept>

// The card engine's errors, in the family its callers catch.
class EZEDiTEFErro : public std::runtime_error
{
public:
    explicit EZEDiTEFErro(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem)
    {}
    const QString& Mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

class EZEDiTEFArquivo : public EZEDiTEFErro
{
    using EZEDiTEFErro::EZEDiTEFErro;
};
class EZEDiTEFDErro : public EZEDiTEFErro
{
    using EZEDiTEFErro::EZEDiTEFErro;
};
class EZEDiTEFDGPNaoResponde : public EZEDiTEFDErro
{
    using EZEDiTEFDErro::EZEDiTEFDErro;
};
class EZEDiTEFDGPNaoInicializado : public EZEDiTEFDErro
{
    using EZEDiTEFDErro::EZEDiTEFDErro;
};
class EZEDiTEFDSTSInvalido : public EZEDiTEFDErro
{
    using EZEDiTEFDErro::EZEDiTEFDErro;
};
class EZEDiTEFDECF : public EZEDiTEFDErro
{
    using EZEDiTEFDErro::EZEDiTEFDErro;
};

// The line break of the gateways' messages and of the texts shown from them.
inline const QString TefCRLF = QStringLiteral("\r\n");
