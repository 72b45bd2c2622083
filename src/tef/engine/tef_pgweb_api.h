#pragma once

#include "tef/engine/tef_biblioteca.h"
#include "tef/engine/tef_erros.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class EZEDiTEFPayGoWeb : public EZEDiTEFErro
{
    using EZEDiTEFErro::EZEDiTEFErro;
};

// The PayGo Web client library bound in the process: its file, its functions and the calls that
// read what it holds. Every call goes to the log first; card data reach it masked.
class TZEDiTEFPGWebAPI
{
public:
    TZEDiTEFPGWebAPI();

    // "PathPGWebLib" when it names an existing file, else the library found by the search path.
    QString LibFullName() const;
    // Binds every function once; a missing required one raises the gateway's message.
    void CarregarFuncoes();
    bool Carregada() const { return carregada_; }

    QString LerResultado(std::uint16_t identificacao);
    QString LerMensagemResultado();
    // Visits every named identification and keeps what the library answers, one line each.
    void ObterDadosDaTransacao();
    const QStringList& DadosDaTransacao() const { return dados_; }
    // Hands the library one parameter of the transaction; a line "code=value" is split at its
    // first "=" and ignored without a name.
    void IncluirParametro(std::uint16_t identificacao, const QString& valor);
    void IncluirParametroDeLinha(const QString& linha);
    void ConfirmarOuDesfazer(std::uint32_t status, const QString& reqNum, const QString& locRef,
                             const QString& extRef, const QString& virtMerch, const QString& authSyst);
    // Empty when the customer cancelled or the time ran out on the PIN-pad.
    QString CapturarNoPinPad(std::uint16_t mensagem, std::uint8_t minimo, std::uint8_t maximo,
                             std::int16_t tempo);

    // A text on the PIN-pad ("|" breaks the line); the idle text, when the library offers it.
    void MostrarNoPinPad(const QString& texto);
    void DefinirMensagemPinPad(const QString& mensagem, const QString& imagem);
    // Breaks off what the PIN-pad is doing; answers the cancel code.
    std::int16_t CancelarNoPinPad();

    std::function<void(const QString&)> OnGravarLog;

private:
    void EscreverLog(const QString& texto) const;
    [[noreturn]] void LevantarErro(const QString& texto) const;
    void VerificarCarregada() const;

    std::unique_ptr<BibliotecaClienteTef> biblioteca_;
    bool carregada_ = false;
    QStringList dados_;
};
