/*
 * Builds the query that reads the logged-in user's own staff row, with the stored code quoted
 * through ColocarAspas.
 */
#include "core/session/usuario_logado.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"

QString SqlUsuarioLogado(const QString& campos)
{
    return "select " + campos + " from vendedor where id_vendedor=" + ColocarAspas(IdVendedorUsuario) +
           " limit 0,1";
}
