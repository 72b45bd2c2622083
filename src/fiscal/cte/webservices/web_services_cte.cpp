/*
 * Builds the component's service objects and chains the batch send with the query of its result:
 * Envia hands the receipt from Enviar to Retorno, while EnviaOS ends with the send.
 */
#include "fiscal/cte/webservices/web_services_cte.h"

#include "fiscal/cte/component/zedi_cte.h"

TWebServicesCTe::TWebServicesCTe(TZEDiCTe& c)
    : StatusServico(c), Enviar(c, c.Conhecimentos), Retorno(c, c.Conhecimentos), Recibo(c, c.Conhecimentos),
      Consulta(c, c.Conhecimentos), Inutilizacao(c), ConsultaCadastro(c), EnvEvento(c, c.EventoCTe),
      DistribuicaoDFe(c), EnvioWebService(c)
{}

bool TWebServicesCTe::Envia(const QString& lote, bool sincrono)
{
    Enviar.Clear();
    Retorno.Clear();
    Enviar.Lote = lote;
    Enviar.Sincrono = sincrono;
    // A failure a log handler takes is still a failure: nothing goes on after it.
    if (!Enviar.ExecutarOuFalhar())
        return false;
    // A synchronous send ends here unless it was answered with 103 and a receipt; the result is
    // then fetched as for an asynchronous one.
    if (Enviar.Sincrono && !(Enviar.cStat == 103 && !Enviar.Recibo.isEmpty()))
        return true;
    Retorno.Recibo = Enviar.Recibo;
    return Retorno.ExecutarOuFalhar();
}

bool TWebServicesCTe::EnviaOS(const QString& lote)
{
    Enviar.Clear();
    Retorno.Clear();
    Enviar.Lote = lote;
    return Enviar.ExecutarOuFalhar();
}
