/*
 * Gives the server time last read, or local time while that is invalid.
 */
#include "core/session/agora_servidor.h"

#include "core/session/globais.h"

QDateTime AgoraPeloServidorLido()
{
    const QDateTime lida = DataHoraServidorLida();
    return lida.isValid() ? lida : QDateTime::currentDateTime();
}
