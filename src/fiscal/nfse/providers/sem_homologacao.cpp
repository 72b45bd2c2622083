/*
 * A guard hook that either throws or hands its text back untouched, judging by nothing but the
 * component's Ambiente.
 */
#include "fiscal/nfse/providers/sem_homologacao.h"

#include "fiscal/nfse/engine/excecoes.h"

QString RecusarHomologacaoNFSe(TznCustomNFSe& c, TznItemDescrito&, const QString& texto)
{
    // Stopping the send rests on Lancar throwing; the item is not consulted.
    if (c.Ambiente == akHomologacao)
        Lancar<EznNFSeProxyException>(
            QStringLiteral("Não existem servidores de Homologação para esse município.\r\n"
                           "Para testar a comunicação, utilize as seguintes "
                           "configurações:\r\nComponente NFSe: Ambiente=1 ou "
                           "NFSe.Ambiente = akProducao"));
    return texto;
}
