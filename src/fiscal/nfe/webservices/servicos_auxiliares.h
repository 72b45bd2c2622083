/*
 * Declares four services used in the same way: the caller sets the public query fields, runs the
 * call and reads the result from public fields or from an answer object. Three of them own their
 * parsed answer and lend it by reference, while the generic one has only text fields. Query fields
 * outlive a Clear; answers do not.
 */
#pragma once

// The smaller services: the state taxpayer register, the administration of the NFC-e security
// codes, the national DF-e distribution (each document received saved as a file) and a request
// the caller built itself, sent to the address and action it names.

#include "fiscal/dfe/messages/cadastro.h"
#include "fiscal/dfe/messages/distribuicao.h"
#include "fiscal/nfe/messages/csc.h"
#include "fiscal/nfe/webservices/nfe_web_service.h"

#include <QStringList>
#include <memory>

class TNFeConsultaCadastro : public TNFeWebService
{
public:
    explicit TNFeConsultaCadastro(TZEDiNFe& componente);
    QString NomeClasse() const override { return QStringLiteral("TNFeConsultaCadastro"); }

    // The query. An empty UF is replaced by the settings' state when the address is looked up.
    QString UF, IE, CNPJ, CPF;
    // From here to cUF, copies of the answer's fields, filled by TratarResposta and reset by
    // Clear.
    QString versao, verAplic;
    int cStat = 0;
    QString xMotivo;
    QDateTime dhCons;
    int cUF = 0;
    // The reference dies at the next Clear, which replaces the object; the same holds for
    // RetAdmCSCNFCe and RetDistDFeInt.
    TRetConsCad& RetConsCad() { return *retorno_; }

    void Clear() override;
    void InicializarServico() override;
    void FinalizarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarUFSoap() override;

private:
    bool mato_grosso() const;
    std::unique_ptr<TRetConsCad> retorno_;
    // Body element name from before the call, held between InicializarServico and
    // FinalizarServico.
    QString corpoSalvo_;
};

class TAdministrarCSCNFCe : public TNFeWebService
{
public:
    explicit TAdministrarCSCNFCe(TZEDiNFe& componente);
    QString NomeClasse() const override { return QStringLiteral("TAdministrarCSCNFCe"); }

    // Request values, read when the message is built.
    QString raizCNPJ;
    nfe::TindOp indOp = nfe::ioConsultaCSC;
    int idCsc = 0;
    QString codigoCsc;
    TRetAdmCSCNFCe& RetAdmCSCNFCe() { return *retorno_; }

    void Clear() override;
    void InicializarServico() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgFalha(const std::exception&) override;
    // The request and answer files hide the codes.
    void SalvarEnvio() override;
    void SalvarResposta() override;

private:
    std::unique_ptr<TRetAdmCSCNFCe> retorno_;
};

class TDistribuicaoDFe : public TNFeWebService
{
public:
    explicit TDistribuicaoDFe(TZEDiNFe& componente);
    QString NomeClasse() const override { return QStringLiteral("TDistribuicaoDFe"); }

    int cUFAutor = 0;
    QString CNPJCPF, ultNSU, NSU, chNFe;
    // Name without folder, rewritten for each document received; ListaArqs collects folder and
    // name together.
    QString NomeArq;
    QStringList ListaArqs;
    TRetDistDFeInt& RetDistDFeInt() { return *retorno_; }

    void Clear() override;
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgFalha(const std::exception&) override;

private:
    std::unique_ptr<TRetDistDFeInt> retorno_;
};

class TNFeEnvioWebService : public TNFeWebService
{
public:
    explicit TNFeEnvioWebService(TZEDiNFe& componente);
    QString NomeClasse() const override { return QStringLiteral("TNFeEnvioWebService"); }

    // The inherited SoapAction has to be set along with these two.
    QString XMLEnvio, URLEnvio;
    // Taken from the versao attribute of XMLEnvio when the message is built, so a value set by the
    // caller is overwritten.
    QString VersaoEnvio;

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgFalha(const std::exception&) override;
    QString GerarVersaoDadosSoap() override;
};
