#pragma once

// What every NF-e and NFC-e service call shares on top of the common call template: the address
// by model, state, environment, emission form and layout version; the SOAP header of the layout
// (none from 4.00 on); the component's status while the call runs; the Integrador's parameters;
// the TLS setting kept across the call; and a request that does not parse is never sent.

#include "fiscal/dfe/web_service.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/data_hora.h"
#include "fiscal/nfe/model/nfe.h"

#include <QDateTime>
#include <initializer_list>
#include <utility>

class TZEDiNFe;
class TConfiguracoesNFe;

class TNFeWebService : public TDFeWebService
{
public:
    explicit TNFeWebService(TZEDiNFe& componente);

    unsigned char Status = 0;
    nfe::TLayOutNFe Layout = nfe::loNfeStatusServico;

    void Clear() override;
    void InicializarServico() override;
    void FinalizarServico() override;
    void DefinirURL() override;
    void DefinirDadosIntegrador() override;
    void EnviarDados() override;
    QString GerarVersaoDadosSoap() override;

    // The model of an access key (digits 21-22), or the settings' model for an empty key or
    // digits that name neither.
    nfe::TpcnModeloDF ModeloDFDaChave(const QString& chave) const;

protected:
    // The layout version of the call: the settings', or the batch's for the services that send one.
    virtual nfe::TpcnVersaoDF VersaoDaChamada() const;
    // The Integrador's "versaoDados" (the settings' layout version) and the method of the call.
    void ParametrosIntegrador(const QString& metodo);
    // The values of the note a call concerns, as the Integrador takes them.
    void ParametrosNotaIntegrador(const nfe::TNFe& nota);
    TConfiguracoesNFe& Cfg() const;
    // The services-table entry of `Layout` for a model and UF key, from `versao` down.
    void LerEndereco(nfe::TpcnModeloDF modelo, const QString& ufChave, TpcnTipoAmbiente ambiente,
                     double versao);
    // Service namespace and action from the namespace of the layout, each only when the table
    // left it empty.
    void ServicoPadrao(const QString& servico, const QString& operacao);
    bool VersaoQuatro() const;
    // Gives the connection back the TLS type and SOAP header it had before the call.
    void RestaurarChamada();

    TZEDiNFe& NFe_;

private:
    int tlsSalvo_ = 0;
    QString cabecalhoSalvo_;
};

// A note's XML text without its XML declaration.
QString SemDeclaracao(const QString& xml);
// An answer's date-time as the note keeps it.
nfe::DataHora DataHoraDaNota(const QDateTime& d);
