#pragma once

#include "boleto/engine/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// What a bank web service returned for one title: a header, the data of the registered boleto
// (business control, receipt, identification and the title as the bank holds it) and the list of
// rejections. No client of this installation fills it; the title reads the nosso número and the
// PIX texts from it as fall-backs, and a web-service bank fills it from what its service answers.
// Every record copies by value; Assign copies a whole return, appending the rejections.

struct TZEDiBoletoHeader
{
    QString Versao, Autorizacao, Usuario, Senha;
    quint8 Operacao = 0;
    int Sistema = 0;
    QString CodigoCanal;
    QString Data, Hora;
    qint64 Protocolo = 0;
    QString CodigoRetorno, MensagemRetorno;

    // The beneficiary's branch and account change only to a value given and different.
    const QString& Agencia() const { return agencia_; }
    void SetAgencia(const QString& v)
    {
        if (!v.isEmpty() && v != agencia_)
            agencia_ = v;
    }
    const QString& Conta() const { return conta_; }
    void SetConta(const QString& v)
    {
        if (!v.isEmpty() && v != conta_)
            conta_ = v;
    }

private:
    QString agencia_, conta_;
};

struct TZEDiBoletoControleNegocial
{
    QString OriRetorno, CodRetorno, NSU, Retorno;
};

struct TZEDiBoletoComprovante
{
    QString Data;
    qint64 Hora = 0;
};

struct TZEDiBoletoIDBoleto
{
    QString CodBarras, LinhaDig, NossoNum, URL, EmailPagador, SeuNumero;
};

struct TZEDiBoletoRejeicao
{
    QString Campo, Mensagem, Valor, Codigo, Versao, Ocorrencia;
};

struct TZEDiBoletoSacadoRet
{
    quint8 Pessoa = 0;
    QString NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone;
};

struct TZEDiBoletoSacadoAvalistaRet
{
    quint8 Pessoa = 0;
    QString NomeAvalista, CNPJCPF;
};

// The title as the bank holds it. The system reads NossoNumero, EMV, UrlPix and TxId.
struct TZEDiBoletoTituloRet
{
    QString NossoNumero;
    QString EMV;
    QString UrlPix;
    QString TxId;
    QString CodBarras, LinhaDig, SeuNumero, NumeroDocumento, Carteira, EspecieDoc, CodigoEstadoTituloCobranca,
        EstadoTituloCobranca;
    QDate Vencimento, DataDocumento, DataRegistro, DataBaixa, DataMovimento, DataCredito;
    // The amounts exact to the cent, as every amount a bank sends or receives.
    boleto::Decimal ValorDocumento, ValorAtual, ValorPago, ValorMoraJuros, ValorDesconto, ValorAbatimento,
        ValorMulta, ValorTarifa;
    bool Aceite = false;
    QStringList Mensagem, Informativo, Instrucoes;
    TZEDiBoletoSacadoRet Sacado;
    TZEDiBoletoSacadoAvalistaRet SacadoAvalista;
};

struct TZEDiBoletoDadosRet
{
    TZEDiBoletoControleNegocial ControleNegocial;
    TZEDiBoletoComprovante Comprovante;
    QString Excecao;
    TZEDiBoletoIDBoleto IDBoleto;
    TZEDiBoletoTituloRet TituloRet;
};

struct TZEDiBoletoRetornoWS
{
    TZEDiBoletoHeader Header;
    QString CodRetorno, OriRetorno, MsgRetorno;
    TZEDiBoletoDadosRet DadosRet;
    std::vector<TZEDiBoletoRejeicao> ListaRejeicao;
    int IndicadorContinuidade = 0;
    QString JSON;
    qint64 NumeroPagina = 0;

    TZEDiBoletoRejeicao& CriarRejeicaoNaLista()
    {
        ListaRejeicao.emplace_back();
        return ListaRejeicao.back();
    }
    // Copies the other return's data; its rejections come after the ones this return holds.
    void Assign(const TZEDiBoletoRetornoWS& outro)
    {
        std::vector<TZEDiBoletoRejeicao> rejeicoes = ListaRejeicao;
        rejeicoes.insert(rejeicoes.end(), outro.ListaRejeicao.begin(), outro.ListaRejeicao.end());
        const QString agencia = Header.Agencia(), conta = Header.Conta();
        *this = outro;
        ListaRejeicao = std::move(rejeicoes);
        // The header's branch and account keep their value when the other return has none.
        if (outro.Header.Agencia().isEmpty())
            Header.SetAgencia(agencia);
        if (outro.Header.Conta().isEmpty())
            Header.SetConta(conta);
    }
};
