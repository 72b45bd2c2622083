#include "fiscal/dfe/messages/retorno_envio.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"

bool TretEnvDFe::LerXml()
{
    return mensagem::LerResposta(XmlRetorno, [&](const TZEDiXmlNode* r) {
        versao = mensagem::Atributo(r, "versao");
        tpAmb = mensagem::Ambiente(r);
        cUF = int(mensagem::Inteiro(r, "cUF"));
        verAplic = mensagem::Texto(r, "verAplic");
        cStat = int(mensagem::Inteiro(r, "cStat"));
        xMotivo = mensagem::Texto(r, "xMotivo");
        if (const TZEDiXmlNode* inf = mensagem::Filho(r, "infRec")) {
            infRec.nRec = mensagem::Texto(inf, "nRec");
            infRec.dhRecbto = mensagem::DataHora(inf, "dhRecbto");
            infRec.tMed = int(mensagem::Inteiro(inf, "tMed"));
        }
        // From layout 3.10 on the moment the batch was received stands beside the receipt, at the
        // root; only the older layouts put it inside it.
        if (!infRec.dhRecbto.isValid())
            infRec.dhRecbto = mensagem::DataHora(r, "dhRecbto");
    });
}
