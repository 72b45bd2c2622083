#include "boleto/engine/cedente.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/regra_digito.h"
#include "boleto/engine/texto_cnab.h"

using namespace boleto;

namespace {

// A width-padded number for the branch and account: a non-zero number takes the bank's width,
// letters or a zero stay as typed.
QString numeroNaLargura(const QString& valor, int largura)
{
    const auto n = LerInteiro(valor.trimmed());
    if (!n || *n == 0)
        return valor;
    return ZerosEsquerda(*n, largura);
}

// The two check digits of a CPF (weights 2 to 11) or CNPJ (weights 2 to 9) over the first digits.
QString doisDigitos(const QString& base, int pesoFinal)
{
    const RegraDigito regra{.pesoFinal = pesoFinal, .substituicoes = {{0, "0"}, {1, "0"}}};
    const QString d1 = CalcularDigito(regra, base).texto;
    return d1 + CalcularDigito(regra, base + d1).texto;
}

} // namespace

namespace boleto {

QString ValidarCPF(const QString& digitos)
{
    if (digitos.size() != 11 || !ApenasDigitos(digitos))
        return QStringLiteral("CPF deve ter 11 dígitos. (Apenas números)");
    if (digitos == QString(11, digitos.at(0)))
        return QStringLiteral("CPF inválido !");
    if (doisDigitos(digitos.left(9), 11) != digitos.right(2))
        return QStringLiteral("CPF inválido.");
    return {};
}

QString ValidarCNPJ(const QString& digitos)
{
    if (digitos.size() != 14 || !ApenasDigitos(digitos))
        return QStringLiteral("CNPJ deve ter 14 dígitos. (Apenas números)");
    if (digitos == QString(14, QLatin1Char('0')))
        return QStringLiteral("CNPJ inválido.");
    if (doisDigitos(digitos.left(12), 9) != digitos.right(2))
        return QStringLiteral("CNPJ inválido.");
    return {};
}

QString FormatarCNPJouCPF(const QString& documento)
{
    const QString d = SomenteDigitos(documento);
    if (d.size() == 11)
        return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) +
               QLatin1Char('-') + d.mid(9);
    if (d.size() == 14)
        return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) +
               QLatin1Char('/') + d.mid(8, 4) + QLatin1Char('-') + d.mid(12);
    return documento;
}

} // namespace boleto

void TZEDiCedente::SetAgencia(const QString& valor)
{
    agenciaInformada_ = valor;
    if (valor == agencia_)
        return;
    agencia_ = numeroNaLargura(valor, boleto_->Banco.TamanhoAgencia());
}

void TZEDiCedente::SetConta(const QString& valor)
{
    contaInformada_ = valor;
    if (valor == conta_)
        return;
    conta_ = numeroNaLargura(valor, boleto_->Banco.TamanhoConta());
}

QString TZEDiCedente::LarguraExcedida() const
{
    // The digits of the number, leading zeros aside; letters or a zero are kept as typed.
    // Counted, not written out: the check runs for every bar code.
    const auto digitos = [](const QString& valor) -> int {
        const auto n = LerInteiro(valor);
        if (!n)
            return 0;
        quint64 resto = *n < 0 ? quint64(0) - quint64(*n) : quint64(*n);
        int d = 0;
        for (; resto != 0; resto /= 10)
            ++d;
        return d;
    };
    const TZEDiBanco& banco = boleto_->Banco;
    const auto excede = [&](const char* campo, const QString& valor, int largura) -> QString {
        const int n = digitos(valor);
        if (largura <= 0 || n <= largura)
            return {};
        return QStringLiteral("%1 %2 do cedente tem %3 dígitos e o banco %4 - %5 usa %6: o boleto "
                              "e a remessa levariam outro número; confira a conta bancária.")
            .arg(QString::fromUtf8(campo), valor.trimmed())
            .arg(n)
            .arg(ZerosEsquerda(banco.Numero(), 3), banco.Nome())
            .arg(largura);
    };
    const QString agencia = excede("Agência", agenciaInformada_, banco.TamanhoAgencia());
    return agencia.isEmpty() ? excede("Conta", contaInformada_, banco.TamanhoConta()) : agencia;
}

void TZEDiCedente::SetCNPJCPFDoRetorno(const QString& valor)
{
    if (!SomenteDigitos(valor).isEmpty() && AvisarDocumentoInvalidoDoRetorno(*boleto_, valor))
        return;
    // A valid document of the other kind than the beneficiary's (a CPF zero-filled to 14 for a
    // company) is reported the same way.
    try {
        SetCNPJCPF(valor);
    } catch (const BoletoError& e) {
        boleto_->AvisosRetorno << QStringLiteral("Header do arquivo de retorno: CNPJ/CPF do cedente \"%1\" "
                                                 "inválido (%2); os títulos foram lidos.")
                                      .arg(valor.trimmed(), e.Mensagem());
    }
}

QString boleto::ErroDocumentoRetorno(const QString& digitos)
{
    QString d = digitos;
    while (d.size() > 14 && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    if (d.size() == 11)
        return ValidarCPF(d);
    const QString erro = ValidarCNPJ(d);
    if (!erro.isEmpty() && d.size() == 14 && d.startsWith(QLatin1String("000")) &&
        ValidarCPF(d.right(11)).isEmpty())
        return {};
    return erro;
}

void TZEDiCedente::SetCNPJCPF(const QString& valor)
{
    if (valor == cnpjCpf_)
        return;
    const QString d = SomenteDigitos(valor);
    if (d.isEmpty()) {
        cnpjCpf_.clear();
        return;
    }
    // An alphanumeric CNPJ's digits alone would be another document (even a valid CPF): the banks'
    // files carry the beneficiary's document as a number.
    for (const QChar c : valor)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            throw EZEDiBoleto(
                QStringLiteral("CNPJ alfanumérico do cedente (%1): o arquivo de remessa do banco "
                               "só aceita CPF ou CNPJ de números.")
                    .arg(valor.trimmed()));
    const bool cpf = tipoInscricao_ == pFisica || d.size() == 11;
    const QString documento = cpf ? Ultimos(d, 11) : Ultimos(d, 14);
    const QString erro = cpf ? ValidarCPF(documento) : ValidarCNPJ(documento);
    if (!erro.isEmpty())
        throw EZEDiBoleto(erro);
    cnpjCpf_ = FormatarCNPJouCPF(documento);
}
