/*
 * Declares services that the caller fills through public fields, runs, and reads back from the
 * same object. Clear resets results and leaves the inputs declared here alone, so an object can be
 * run again with the same or changed inputs. TCTeConsulta also works on the caller's document
 * list, held by reference, so that list must outlive it.
 */
#pragma once

// The protocol query of one key (it also updates a loaded document and saves its events), the
// voiding of a range of numbers (layout 3.00 only), the taxpayer register and a request the
// caller built itself, sent to the address and action it names.

#include "fiscal/cte/messages/consulta_situacao_cte.h"
#include "fiscal/cte/messages/inutilizacao_cte.h"
#include "fiscal/cte/webservices/cte_web_service.h"
#include "fiscal/dfe/messages/cadastro.h"

#include <memory>

// Set the key first: address, header and message are all derived from it.
class TCTeConsulta : public TCTeWebService
{
public:
    TCTeConsulta(TZEDiCTe& componente, TConhecimentos& conhecimentos);
    QString NomeClasse() const override { return QStringLiteral("TCTeConsulta"); }

    const QString& CTeChave() const { return chave_; }
    // Keeps the digits of a valid key; anything else raises "Chave "<valor>" inválida.".
    void SetCTeChave(const QString& chave);
    // Asks for each event to be written to its own file; SalvarEvento in the configuration must be
    // on too.
    bool ExtrairEventos = false;
    QString Protocolo;
    QDateTime DhRecbto;
    cte::TProcCTe protCTe;
    cte::TRetCancCTe retCancCTe;
    // Filled from the reply whether or not a document with the key is loaded.
    ColecaoDFe<cte::TRetEventoCTe> procEventoCTe;
    // Document, protocol and events in one XML. Built only when a loaded document was updated and
    // the reply had events.
    QString XMLprocCTeDFe;

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarUFSoap() override;
    QString GerarPrefixoArquivo() override;

private:
    void salvarEventos(const cte::TRetConsSitCTe& r);
    TConhecimentos& conhecimentos_;
    QString chave_;
};

class TCTeInutilizacao : public TCTeWebService
{
public:
    explicit TCTeInutilizacao(TZEDiCTe& componente);
    QString NomeClasse() const override { return QStringLiteral("TCTeInutilizacao"); }

    int Modelo = 57, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
    // CNPJ goes into the request and, with SepararPorCNPJ on, into the choice of folder as well.
    QString CNPJ, Justificativa;
    QString ID, Protocolo, NomeArquivo, XML_ProcInutCTe;
    QDateTime dhRecbto;

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;
};

class TCTeConsultaCadastro : public TCTeWebService
{
public:
    explicit TCTeConsultaCadastro(TZEDiCTe& componente);
    QString NomeClasse() const override { return QStringLiteral("TCTeConsultaCadastro"); }

    QString UF, IE, CNPJ, CPF;
    QDateTime dhCons;
    // Valid only after Clear has created the reply object; each Clear replaces it.
    TRetConsCad& RetConsCad() { return *retorno_; }

    void Clear() override;
    void InicializarServico() override;
    void FinalizarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarUFSoap() override;

private:
    bool matoGrosso() const;
    std::unique_ptr<TRetConsCad> retorno_;
    // Body element name to restore when the query ends.
    QString corpoSalvo_;
};

class TCTeEnvioWebService : public TCTeWebService
{
public:
    explicit TCTeEnvioWebService(TZEDiCTe& componente);
    QString NomeClasse() const override { return QStringLiteral("TCTeEnvioWebService"); }

    // Versao is a result: it is read from XmlEnvio on each run and a value set by hand is lost.
    QString XmlEnvio, UrlEnvio, Versao;

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgFalha(const std::exception&) override;
    QString GerarVersaoDadosSoap() override;

private:
    // The caller's SoapAction, held across the base Clear.
    QString acao_;
};
