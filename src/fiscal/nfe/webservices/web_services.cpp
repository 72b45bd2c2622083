#include "fiscal/nfe/webservices/web_services.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"

TWebServices::TWebServices(TZEDiNFe& componente)
    : StatusServico(componente), Enviar(componente, componente.NotasFiscais),
      Retorno(componente, componente.NotasFiscais), Recibo(componente, componente.NotasFiscais),
      Consulta(componente, componente.NotasFiscais), Inutilizacao(componente), ConsultaCadastro(componente),
      EnvEvento(componente, componente.EventoNFe), AdministrarCSCNFCe(componente),
      DistribuicaoDFe(componente), EnvioWebService(componente), componente_(componente)
{}

bool TWebServices::Envia(const QString& lote, bool sincrono, bool zipado)
{
    Enviar.Clear();
    Retorno.Clear();
    Enviar.Lote = lote;
    Enviar.Sincrono = sincrono;
    Enviar.Zipado = zipado;
    // A failure a log handler takes is still a failure: nothing goes on after it.
    if (!Enviar.ExecutarOuFalhar())
        return false;
    // The NFC-e is always sent synchronously, whatever the caller asked: it never polls an empty receipt.
    if (Enviar.Sincrono && (Enviar.Recibo.trimmed().isEmpty() || Enviar.cStat != 103))
        return true;
    Retorno.Recibo = Enviar.Recibo.trimmed();
    return Retorno.ExecutarOuFalhar();
}

void TWebServices::Inutiliza(const QString& cnpj, const QString& justificativa, int ano, int modelo,
                             int serie, int numeroInicial, int numeroFinal)
{
    const QString digitos = DigitosCNPJ(cnpj); // an alphanumeric CNPJ keeps its letters
    if (!CNPJouCPFValido(digitos))
        throw EZEDiNFeException(QStringLiteral("CNPJ: ") + digitos + QStringLiteral(", inválido."));
    Inutilizacao.CNPJ = digitos;
    Inutilizacao.Modelo = modelo;
    Inutilizacao.Serie = serie;
    Inutilizacao.Ano = ano;
    Inutilizacao.NumeroInicial = numeroInicial;
    Inutilizacao.NumeroFinal = numeroFinal;
    // A justification refused with the log handler taking the refusal voids nothing, and leaves no
    // earlier voiding's answer behind for the caller to read as this one's.
    if (!Inutilizacao.setJustificativa(justificativa)) {
        Inutilizacao.Clear();
        return;
    }
    Inutilizacao.ExecutarOuFalhar();
}
