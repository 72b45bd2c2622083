/*
 * Prints boletos for a bank without file exchange: its descriptor supplies the layout of the
 * 25-digit free field and a set of hooks, and the four CNAB hooks throw instead of producing or
 * reading a file. The bar code and the printed nosso número go through the same helper, so the two
 * show the same digits. The descriptor is built on the first call and then shared by reference.
 */
#include "boleto/banks/banco_cora.h"
#include "boleto/banks/bancos.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/texto_cnab.h"

// Bank 403, CORA: boletos only. The free field carries the root of the beneficiary's CNPJ with the
// nosso número and the wallet; remittance and return files are refused.
namespace {

using namespace boleto;
using enum TipoCampo;

// The noreturn mark lets the hook that must return a QString end in this call without a return
// statement.
[[noreturn]] void recusarArquivoCora(const char* operacao)
{
    throw EZEDiBoletoCoraException(QStringLiteral("ESSE METODO %1 %2 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE")
                                       .arg(QStringLiteral("TZEDiBancoCora"), QString::fromLatin1(operacao)));
}

// Takes the first eight digits of the document once its punctuation is gone, then the nosso
// número: 12.345.678/0001-95 with 0000000123 gives 123456780000000123, the 18 positions from 6 to
// 23.
QString nossoNumeroCora(TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    return SomenteDigitos(b.Cedente().CNPJCPF()).left(8) + t.NossoNumero();
}

} // namespace
constexpr LinhaLayout kTZEDiBancoCoraCampoLivre[] = {
    {1, 5, N, "Zeros", "00000"},
    {6, 23, N, "Raiz do CNPJ e nosso número",
     [](const Contexto& c) { return nossoNumeroCora(c.banco, c.t()); }},
    // The free field is built for a two-digit wallet; a wallet in letters
    // would move the fields after it.
    {24, 25, N, "Carteira", [](const Contexto& c) {
         const QString carteira = c.t().Carteira();
         // The length is tested as well as the characters: 01 passes, while 1 and A1 are refused.
         if (carteira.size() != 2 || !ApenasDigitos(carteira))
             throw BoletoError(QStringLiteral("a carteira \"%1\" deve ter dois dígitos.").arg(carteira));
         return carteira;
     }}};

const boleto::DescricaoBanco& TZEDiBancoCora()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoCora"),
        .numero = 403,
        .digito = 9,
        .nome = QStringLiteral("CORA"),
        .tamanhoCarteira = 2,
        .tamanhoMaximoNossoNum = 10,
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoCoraCampoLivre)},
        .regras = {
            .MontarCampoNossoNumero = [](TZEDiBancoClass& b,
                                         TZEDiTitulo& t) { return nossoNumeroCora(b, t); },
            .MontarCampoCodigoCedente = [](TZEDiBancoClass& b,
                                           TZEDiTitulo&) { return b.Cedente().Agencia(); },
            .GerarRegistroHeader400 = [](TZEDiBancoClass&, int,
                                         QStringList&) { recusarArquivoCora("Remessa 400"); },
            .GerarRegistroHeader240 = [](TZEDiBancoClass&, int) -> QString {
                recusarArquivoCora("Remessa 240");
            },
            .LerRetorno400 = [](TZEDiBancoClass&, const QStringList&) { recusarArquivoCora("Retorno 400"); },
            .LerRetorno240 = [](TZEDiBancoClass&,
                                const QStringList&) { recusarArquivoCora("Retorno 240"); }}};
    return d;
}
