#include "boleto/banks/bancos.h"

// UY3 (bank 457) in bank 237's layout: Bradesco's rules under its own number and name.
const boleto::DescricaoBanco& TZEDiBancoUY3()
{
    static const boleto::DescricaoBanco d = [] {
        boleto::DescricaoBanco u = TZEDiBancoBradesco();
        u.nomeClasse = QStringLiteral("TZEDiBancoUY3");
        u.numero = 457;
        u.nome = QStringLiteral("UY3");
        return u;
    }();
    return d;
}
