#include "boleto/banks/bancos.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/cedente.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/titulo.h"

// Pense Bank: Banco do Brasil's rules and files under its own name; the printed nosso número
// carries a "000" prefix, the beneficiary box the branch and account without digits, the wallet
// box the wallet alone. Interest code 0 is accepted besides 1 to 3.
const boleto::DescricaoBanco& TZEDiBancoPenseBank()
{
    static const boleto::DescricaoBanco d = [] {
        boleto::DescricaoBanco p = TZEDiBancoBrasil();
        p.nomeClasse = QStringLiteral("TZEDiBancoPenseBank");
        p.nome = QStringLiteral("Pense Bank");
        p.codigosMoraAceitos = QStringLiteral("0123");
        p.regras.MontarCampoNossoNumero = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            return QStringLiteral("000") + TZEDiBancoBrasil().regras.MontarCampoNossoNumero(b, t);
        };
        p.regras.MontarCampoCodigoCedente = [](TZEDiBancoClass& b, TZEDiTitulo&) {
            return b.Cedente().Agencia().trimmed() + QLatin1Char('/') +
                   QString::number(boleto::LerInteiro(b.Cedente().Conta()).value_or(0));
        };
        p.regras.MontarCampoCarteira = [](TZEDiBancoClass&, TZEDiTitulo& t) { return t.Carteira(); };
        return p;
    }();
    return d;
}
