/*
 * Copies the log settings from one TZEDiArquivos to another, and makes the base Enviar refuse by
 * throwing EZEDiBoleto.
 */
#include "boleto/engine/configuracoes.h"

#include "boleto/engine/excecoes.h"

void TZEDiArquivos::Assign(const TZEDiArquivos& outro)
{
    LogNivel = outro.LogNivel;
    PathGravarRegistro = outro.PathGravarRegistro;
    NomeArquivoLog = outro.NomeArquivoLog;
}

void TZEDiWebService::Enviar()
{
    throw EZEDiBoleto(QStringLiteral("Método Enviar não implementado no ZEDiBoleto!"));
}
