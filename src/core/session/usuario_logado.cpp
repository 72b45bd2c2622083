#include "core/session/usuario_logado.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"

QString CondicaoUsuarioLogado()
{
    return "id_vendedor=" + ColocarAspas(IdVendedorUsuario);
}

QString SqlUsuarioLogado(const QString& campos)
{
    return "select " + campos + " from vendedor where " + CondicaoUsuarioLogado() + " limit 0,1";
}
