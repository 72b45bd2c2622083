#pragma once

#include "boleto/engine/tipos.h"

#include <QString>

class TZEDiBoleto;

// Bank web-service credentials; kept for the banks that register through a service.
struct TZEDiCedenteWS
{
    QString ClientID, ClientSecret, KeyUser, Scope;
    bool IndicadorPix = false, IndicadorEmail = false, IndicadorSMS = false;
};

struct TZEDiBoletoChavePIX
{
    TZEDiPIXTipoChave TipoChavePIX = tchNenhuma;
    QString Chave;
};

// The company that issues the boletos. The bank rules read it for every record, bar code and
// printed field; the return readers may overwrite it from a file.
class TZEDiCedente
{
public:
    explicit TZEDiCedente(TZEDiBoleto* boleto) : boleto_(boleto) {}

    QString Nome, FantasiaCedente;
    QString CodigoCedente, CodigoTransmissao;
    QString AgenciaDigito;
    QString ContaDigito;
    QString DigitoVerificadorAgenciaConta;
    QString Modalidade, Convenio, Operacao, CodigoFlash;
    TZEDiTipoCarteira TipoCarteira = tctSimples;
    TZEDiResponEmissao ResponEmissao = tbCliEmite;
    TZEDiCaracTitulo CaracTitulo = tcSimples;
    QString Logradouro, NumeroRes, Complemento, Bairro, Cidade, UF, CEP, Telefone;
    TZEDiIdentDistribuicao IdentDistribuicao = tbClienteDistribui;
    TZEDiIntegradoraBoleto IntegradoraBoleto = tibNenhum;
    TZEDiCedenteWS CedenteWS;
    TZEDiBoletoChavePIX PIX;
    int TipoDocumento = 1;

    const QString& Agencia() const { return agencia_; }
    // A non-zero number is padded with zeros to the bank's branch width; letters stay as typed.
    void SetAgencia(const QString& valor);
    const QString& Conta() const { return conta_; }
    void SetConta(const QString& valor);
    // The branch or account number as typed had more digits than the bank's width, which the
    // stored one cuts to its first digits: a boleto or remittance for it would name another
    // account. The text says which and how wide; empty when both fit.
    QString LarguraExcedida() const;
    // The branch and account as typed, before they were fitted to the bank's width.
    const QString& AgenciaInformada() const { return agenciaInformada_; }
    const QString& ContaInformada() const { return contaInformada_; }
    // Digits only, checked as a CPF or CNPJ and stored formatted; the validator's message is
    // raised and the old value kept when the check fails, or when digits come with letters (an
    // alphanumeric CNPJ, which the banks' files cannot carry).
    const QString& CNPJCPF() const { return cnpjCpf_; }
    void SetCNPJCPF(const QString& valor);
    // The document a return's header gives: one that fails its check (all zeros among them)
    // leaves the beneficiary's as it was and is reported in the boleto's AvisosRetorno, so the
    // titles are read all the same.
    void SetCNPJCPFDoRetorno(const QString& valor);
    TZEDiPessoaCedente TipoInscricao() const { return tipoInscricao_; }
    void SetTipoInscricao(TZEDiPessoaCedente valor) { tipoInscricao_ = valor; }

    TZEDiBoleto* ZEDiBoleto() const { return boleto_; }

private:
    TZEDiBoleto* boleto_;
    QString agencia_, conta_, cnpjCpf_;
    // As typed, for LarguraExcedida.
    QString agenciaInformada_, contaInformada_;
    TZEDiPessoaCedente tipoInscricao_ = pJuridica;
};

// The CPF and CNPJ checks of the beneficiary: an empty text when the document is valid, else the
// message of its kind.
namespace boleto {
QString ValidarCPF(const QString& digitos);
QString ValidarCNPJ(const QString& digitos);
// 999.999.999-99 for 11 digits, 99.999.999/9999-99 for 14; any other text unchanged.
QString FormatarCNPJouCPF(const QString& documento);
// The fault of a document read from a return (digits only, a CPF possibly zero-filled to 14 or
// 15): an empty text when it is a valid CPF or CNPJ.
QString ErroDocumentoRetorno(const QString& digitos);
} // namespace boleto
