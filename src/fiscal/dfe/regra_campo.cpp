/*
 * Turns a field's value into text by its kind and gathers alerts about it, which do not stop the
 * formatting. `FormatarCampo` converts first and then runs one size check shared by the kinds, so
 * the padding done during conversion counts in the length. `PlanejarCNPJCPF` chooses the element
 * for a document number by its length and characters, and `MontarAlerta` fills the template with a
 * message. No state is kept between calls.
 */
#include "fiscal/dfe/regra_campo.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"

#include <cmath>

namespace {

// Booleans are capitalised here, unlike the lower-case words the logical kind writes.
QString textoDoValor(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return valor.toString();
}

// Other types are judged by their text: 1 and -1 are true, 0 and an empty value are false, and 2
// throws.
bool valorLogico(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool();
    const QString t = valor.toString().trimmed().toLower();
    if (t == QStringLiteral("true") || t == QStringLiteral("1") || t == QStringLiteral("-1"))
        return true;
    if (t == QStringLiteral("false") || t == QStringLiteral("0") || t.isEmpty())
        return false;
    throw EConvertError(QStringLiteral("'%1' não é um valor lógico válido").arg(valor.toString()));
}

// Text is read with a point as the decimal separator whatever the system's locale: "1.5" converts,
// "1,5" does not. On failure `numero` is 0.
bool valorDecimal(const QVariant& valor, double& numero)
{
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        numero = valor.toDouble();
        return true;
    default:
        break;
    }
    bool ok = false;
    numero = valor.toString().trimmed().toDouble(&ok);
    if (!ok)
        numero = 0;
    return ok;
}

} // namespace

CampoFormatado FormatarCampo(TpcnTipoCampo tipo, int minimo, int maximo, int ocorrencias,
                             const QVariant& valor, const OpcoesFormatacao& opcoes)
{
    CampoFormatado r;
    const int casas = CasasDecimais(tipo);
    // A maximum of 15 thus admits 16 characters. A minimum of 0 becomes 1, which also makes the
    // missing-value check below apply.
    if (casas >= 0 && !opcoes.suprimirDecimais) {
        // The separator is not counted in the rule's sizes.
        ++minimo;
        ++maximo;
    }
    switch (tipo) {
    case ctTexto:
    case ctDigitos:
        r.texto = textoDoValor(valor).trimmed();
        r.vazio = r.texto.isEmpty();
        if (tipo == ctDigitos && !ApenasDigitos(r.texto))
            r.mensagens << QStringLiteral("Conteúdo inválido");
        break;
    case ctTextoLiteral:
        r.texto = textoDoValor(valor);
        r.vazio = r.texto.isEmpty();
        break;
    case ctTextoNumerico:
        r.texto = ZerosEsquerda(textoDoValor(valor).trimmed(), minimo);
        // Judged on the value before padding, since an empty one may already have become zeros in
        // `texto`.
        r.vazio = textoDoValor(valor).trimmed().isEmpty();
        break;
    case ctInteiro:
    case ctInteiro64: {
        bool ok = false;
        const QString t = valor.toString().trimmed();
        // Text that does not parse or does not fit becomes 0: 3000000000 is written as 0 by
        // `ctInteiro` but kept by `ctInteiro64`.
        const qint64 n = tipo == ctInteiro ? qint64(t.toInt(&ok)) : t.toLongLong(&ok);
        r.texto = QString::number(ok ? n : 0);
        // Zero counts as empty only in an optional field. This is decided before the padding,
        // after which "000" would no longer equal "0".
        r.vazio = r.texto == QStringLiteral("0") && ocorrencias == 0;
        r.texto = ZerosEsquerda(r.texto, minimo);
        break;
    }
    case ctData:
    case ctDataCompacta:
    case ctDataBR:
    case ctDataHora:
    case ctDataHoraCompacta:
    case ctHora:
    case ctHoraCompacta: {
        const QDateTime dt = ValorParaDataHora(valor);
        const bool dataZero = dt.date() == DataZero();
        const char* formato = "";
        switch (tipo) {
        case ctData:
            formato = "yyyy-MM-dd";
            break;
        case ctDataCompacta:
            formato = "yyyyMMdd";
            break;
        case ctDataBR:
            formato = "dd/MM/yyyy";
            break;
        case ctDataHora:
            formato = "yyyy-MM-ddTHH:mm:ss";
            break;
        case ctDataHoraCompacta:
            formato = "yyyyMMddHHmmss";
            break;
        case ctHora:
            formato = "HH:mm:ss";
            break;
        default:
            formato = "HHmmss";
            break;
        }
        // A time is empty at midnight, while the kinds with a date are empty only on the zero
        // date, so a date and time at 00:00:00 is still a value.
        if (tipo == ctHora || tipo == ctHoraCompacta)
            r.vazio = dt.time() == QTime(0, 0);
        else
            r.vazio = dataZero;
        if (tipo == ctDataHoraCompacta && !opcoes.formatarDataHoraCompacta) {
            r.texto.clear();
            r.vazio = false;
        } else {
            r.texto = dt.toString(QString::fromLatin1(formato));
        }
        break;
    }
    case ctLogico:
        r.texto = valorLogico(valor) ? QStringLiteral("true") : QStringLiteral("false");
        r.vazio = false;
        break;
    case ctDataCompactaBR:
    case ctDataUS:
        r.texto.clear();
        r.vazio = false;
        break;
    default: { // decimals
        double numero = 0;
        const bool ok = valorDecimal(valor, numero);
        // Unreadable text gives two decimal places whatever the kind. With `suprimirDecimais`, 10
        // loses its decimals while 10.5 keeps the places of its kind.
        if (!ok)
            r.texto = QStringLiteral("0") + opcoes.decimalChar + QStringLiteral("00");
        else if (opcoes.suprimirDecimais && numero == std::trunc(numero))
            r.texto = FormatarDecimal(numero, 0);
        else
            r.texto = FormatarDecimal(numero, casas, opcoes.decimalChar);
        r.vazio = numero == 0 && ocorrencias == 0;
        r.texto = ZerosEsquerda(r.texto, minimo);
        break;
    }
    }

    const int tamanho = int(r.texto.size());
    QString msg;
    // With the default options and a minimum of 2, an empty required text is reported as missing,
    // an empty optional one raises nothing because its length 0 is below
    // `tamanhoMinimoParaAlerta`, and "A" is too short.
    if (ocorrencias == 1 && r.vazio && minimo > 0)
        msg = QStringLiteral("Nenhum valor informado");
    else if (tamanho < minimo && tamanho >= opcoes.tamanhoMinimoParaAlerta)
        msg = QStringLiteral("Tamanho menor que o mínimo permitido");
    // Replaces any message set above, so the size check adds at most one, after those the
    // conversion raised.
    if (tamanho > maximo)
        msg = QStringLiteral("Tamanho maior que o máximo permitido");
    // The value shown is the one received, before trimming or padding.
    if (!msg.isEmpty() && msg != QStringLiteral("Nenhum valor informado") && !r.vazio)
        msg += QStringLiteral(" [") + textoDoValor(valor) + QLatin1Char(']');
    if (!msg.isEmpty())
        r.mensagens << msg;
    return r;
}

QString MontarAlerta(const QString& formato, const QString& caminho, bool trocarCaminho, const QString& id,
                     const QString& tag, const QString& descricao, const QString& mensagem)
{
    QString a = formato;
    // When false, the path's placeholder stays in the text. Replacing `%TAG%` later does not touch
    // it, since the closing percent sign must match too.
    if (trocarCaminho)
        a.replace(QStringLiteral("%TAGNIVEL%"), caminho);
    a.replace(QStringLiteral("%TAG%"), tag);
    a.replace(QStringLiteral("%ID%"), id);
    a.replace(QStringLiteral("%MSG%"), mensagem);
    a.replace(QStringLiteral("%DESCRICAO%"), descricao.trimmed());
    return a;
}

PlanoCNPJCPF PlanejarCNPJCPF(const QString& idCNPJ, const QString& idCPF, const QString& documento,
                             int ocorrencias, bool zerosEsquerda)
{
    PlanoCNPJCPF p;
    // The alphanumeric CNPJ keeps its letters (in upper case); a CPF is digits only.
    const QString digitos = DigitosCNPJ(documento.trimmed());
    const bool letras = digitos != SomenteNumeros(digitos);
    const auto n = digitos.size();
    // Ten digits are taken as a CPF and twelve as a CNPJ. A number with letters goes to the CNPJ
    // however short it is, and so does an empty one.
    if (n >= 1 && n <= 11 && !letras) {
        p.cpf = true;
        p.id = idCPF;
        p.digitos = zerosEsquerda && n < 11 ? ZerosEsquerda(digitos, 11) : digitos;
        if (!ValidarCPF(p.digitos).isEmpty())
            p.alertas.append({idCPF, QStringLiteral("CPF"), QStringLiteral("CPF")});
    } else {
        p.id = idCNPJ;
        p.digitos = digitos;
        // With `zerosEsquerda`, an empty number is padded only in a required field, and one of
        // more than 14 characters keeps its first 14.
        if (zerosEsquerda && (ocorrencias == 1 || n > 0) && n != 14)
            p.digitos = n > 14 ? digitos.left(14) : ZerosEsquerda(digitos, 14);
        // Tests the original length, so zeros that merely fill an empty number raise no alert.
        if (n > 0 && !ValidarCNPJ(p.digitos).isEmpty())
            p.alertas.append({idCNPJ, QStringLiteral("CNPJ"), QStringLiteral("CNPJ")});
    }
    // Padding and cutting leave 0, 11 or 14 characters, so this alert arises only without
    // `zerosEsquerda`, as with 12 digits left as they are.
    const auto contagem = p.digitos.size();
    if (contagem != 0 && contagem != 11 && contagem != 14)
        p.alertas.append(
            {idCNPJ + QLatin1Char('-') + idCPF, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF")});
    return p;
}
