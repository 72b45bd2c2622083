/*
 * Checks and small derivations on registry, movement and form texts, made from the values passed
 * in, without reading the database or showing a message. The registry check tests the recipient's
 * and the issuer's fields against one table of rules and returns every problem found together, so
 * the caller gets the full list in one pass. The other functions stand alone: they tell supplier
 * movements by prefix, derive the destination from two states, accept or refuse an XML reader's
 * document and format a freight amount. None keeps state between calls.
 */
#include "fiscal/nfe/issuing/operations/cadastro_nfe.h"

#include "core/text/conversoes.h"
#include "core/text/validacao.h"

#include <QLocale>

namespace {

bool Vazio(const QString& s)
{
    return s.trimmed().isEmpty();
}

// Text with no digit in it, such as a lone mask "..-", counts as missing here, though Vazio would
// take it as filled.
bool SemDigitos(const QString& s)
{
    return SomenteNumeros(s).isEmpty();
}

} // namespace

ProblemasCadastroNFe VerificarCadastrosNFe(const CadastroNFe& c)
{
    ProblemasCadastroNFe p;
    struct Regra
    {
        bool falta;
        const char* linha;
        // A rule marked as a warning adds its line and flags its party but leaves Impede alone;
        // here the issuer's district and telephone are such rules.
        bool aviso;
        bool emitente;
    };
    // The conditions are all evaluated while the table is built, and its order is the order of the
    // messages. The recipient needs only one of CNPJ and CPF. A CEP of 7 digits fails, one of 8 or
    // more passes.
    const Regra regras[] = {
        {SemDigitos(c.ClienteCnpj) && SemDigitos(c.ClienteCpf),
         " O cadastro do destinatário está faltando CPF ou CNPJ verifique!", false, false},
        {SomenteNumeros(c.ClienteCep).size() < 8,
         " O cadastro do destinatário está faltando CEP ou está fora de padrão verifique!", false, false},
        {Vazio(c.ClienteEndereco), " O cadastro do destinatário está faltando o ENDEREÇO verifique!", false,
         false},
        {Vazio(c.ClienteNumero), " O cadastro do destinatário está faltando o NÚMERO verifique!", false,
         false},
        {Vazio(c.ClienteBairro), " O cadastro do destinatário está faltando o BAIRRO verifique!", false,
         false},
        {Vazio(c.ClienteCidade), " O cadastro do destinatário está faltando o CIDADE verifique!", false,
         false},
        {Vazio(c.ClienteUf), " O cadastro do destinatário está faltando a UF verifique!", false, false},
        {SemDigitos(c.ClienteCodigoCidade),
         " O cadastro do destinatário está faltando a CIDADE para que seja obtido o CÓDIGO DA CIDADE "
         "verifique!",
         false, false},
        {SemDigitos(c.EmitCnpj), " O cadastro do EMITENTE está faltando CNPJ verifique!", false, true},
        {Vazio(c.EmitRazao), " O cadastro do EMITENTE está faltando RAZÃO SOCIAL verifique!", false, true},
        {Vazio(c.EmitFantasia), " O cadastro do EMITENTE está faltando a FANTASIA verifique!", false, true},
        {Vazio(c.EmitCidade), " O cadastro do EMITENTE está faltando a CIDADE verifique!", false, true},
        {Vazio(c.EmitUf), " O cadastro do EMITENTE está faltando a UF verifique!", false, true},
        {Vazio(c.EmitEndereco), " O cadastro do EMITENTE está faltando o ENDEREÇO verifique!", false, true},
        {Vazio(c.EmitNumero), " O cadastro do EMITENTE está faltando o NÚMERO verifique!", false, true},
        {Vazio(c.EmitBairro), " O cadastro do EMITENTE está faltando o Bairro verifique!", true, true},
        {SomenteNumeros(c.EmitCep).size() < 8,
         " O cadastro do EMITENTE está faltando o CEP ou está fora do padrão verifique!", false, true},
        {SemDigitos(c.EmitFone), " O cadastro do EMITENTE está faltando o TELEFONE verifique!", true, true},
        {SemDigitos(c.EmitCodigoCidade),
         " O cadastro do EMITENTE está faltando o CÓDIGO DA CIDADE verifique!", false, true},
    };
    for (const Regra& r : regras) {
        if (!r.falta)
            continue;
        p.Linhas << QString::fromUtf8(r.linha);
        p.Impede = p.Impede || !r.aviso;
        (r.emitente ? p.Emitente : p.Destinatario) = true;
    }
    return p;
}

bool MovimentoDeFornecedor(const QString& numero)
{
    // The prefix is compared as written, so "DF123" matches and "df123" does not.
    return numero.size() >= 2 && QStringList{"FR", "DF", "CP", "EI", "CC"}.contains(numero.left(2));
}

QString DestinoOperacaoNFe(const QString& ufDestinatario, const QString& ufEmitente)
{
    const QString uf = ufDestinatario.trimmed().toUpper();
    // Tested before the states are compared, as "EX" also differs from the issuer's state and
    // would come out as "2".
    if (uf == QLatin1String("EX"))
        return QStringLiteral("3");
    return uf != ufEmitente.trimmed().toUpper() ? QStringLiteral("2") : QStringLiteral("1");
}

// An empty result means accepted. `digitos` is filled even on a refusal, and a full list is
// reported before the document is looked at.
QString RecusaLeitorXmlNFe(const QStringList& lista, const QString& texto, QString& digitos)
{
    // An alphanumeric CNPJ keeps its letters.
    digitos = CnpjSemMascara(texto);
    if (lista.size() >= 10)
        return QStringLiteral(", número máximo de 10 registros!");
    // Check digits are tested only at the two valid lengths; 13 characters fall to the next
    // refusal.
    if ((digitos.size() == 14 && !ValidarCnpj(digitos)) || (digitos.size() == 11 && !ValidarCpf(digitos)))
        return QStringLiteral(", Dígito Verificador do CNPJ Incorreto. Verifique !!!");
    if (digitos.size() != 14 && digitos.size() != 11)
        return QStringLiteral(", somente CNPJ ou CPF devem ser informados nesse campo!");
    return {};
}

QString TextoFreteNFe(const QString& texto)
{
    // The Brazilian locale groups thousands with a point, so a value of 1234.5 gives "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(TextoParaValor(texto), 'f', 2);
}
