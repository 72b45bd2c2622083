/*
 * Builds and reads the text of a PIX QR code, a chain of fields made of a two-digit ID, a
 * two-digit length and a value. TZEDiEMVList holds values by ID; TZEDiBRCode is such a list with
 * four nested lists for the templates, which GetAsString folds into fields 26, 27, 62 and 80
 * before it adds the CRC, and which SetAsString unfolds again. BrCodeDinamico and BrCodeEstatico
 * are the short way in: they check the input, fill a fresh code and return its text.
 */
#include "boleto/engine/br_code.h"

#include "boleto/engine/texto_cnab.h"

const QString TZEDiBRCode::kGuiPix = QStringLiteral("br.gov.bcb.pix");
const QString TZEDiBRCode::kGuiOutros = QStringLiteral("br.com.zefra.boleto");

namespace {

const QString kIdMaximo = QStringLiteral("O ID máximo para EMV é 99");
const QString kTamanhoMaximo = QStringLiteral("O tamanho máximo para conteúdo EMV é 99");
const QString kCampoObrigatorio = QStringLiteral("Campo obrigatório, não informado: %1");

// The name and the city go to the payer's bank as printable ASCII: accents out, anything else
// (control characters included) a blank.
QString textoAsciiBrCode(const QString& v, int n)
{
    // Trimmed before the cut, so leading blanks do not use up the room for the text.
    QString r = boleto::RemoverAcentos(v.trimmed().left(n));
    for (QChar& c : r)
        if (c.unicode() < 32 || c.unicode() > 126)
            c = QLatin1Char(' ');
    return r;
}

} // namespace

// CRC-16 with polynomial 0x1021 and start value 0xFFFF, taken bit by bit from the highest, over
// the UTF-8 bytes. "123456789" gives "29B1", and an empty text gives "FFFF". The result has four
// upper-case hexadecimal digits, zeros on the left included, because field 63 declares a length of
// 04.
QString CalcularCRC16(const QString& texto)
{
    quint16 crc = 0xFFFF;
    for (const char b : texto.toUtf8()) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool dado = (static_cast<unsigned char>(b) >> bit) & 1;
            // The top bit has to be read before the shift, which pushes it out of the 16 bits.
            const bool topo = crc & 0x8000;
            crc = quint16(crc << 1);
            if (topo != dado)
                crc ^= 0x1021;
        }
    }
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

// Returns an empty text for a valid id, otherwise the message to show. The limits are inclusive
// and apply to the trimmed id.
QString ValidarTxId(const QString& txId, int maximo, int minimo)
{
    const QString t = txId.trimmed();
    if (t.size() < minimo)
        return QStringLiteral("Chave TxId inferior a %1 Caracteres").arg(minimo);
    if (t.size() > maximo)
        return QStringLiteral("Chave TxId excede %1 Caracteres").arg(maximo);
    for (const QChar c : t)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return QStringLiteral("Caracteres inválidos no TxId");
    return {};
}

QString TZEDiTLV::AsString() const
{
    // ID 59 with the value "LOJA" gives "5904LOJA".
    return boleto::ZerosEsquerda(T, 2) + boleto::ZerosEsquerda(V.size(), 2) + V;
}

QString TZEDiEMVList::GetValueByID(int id) const
{
    if (id > 99)
        throw EZEDiPixException(kIdMaximo);
    const auto it = campos_.find(id);
    return it == campos_.end() ? QString() : it->second;
}

void TZEDiEMVList::SetValueByID(int id, const QString& valor)
{
    if (id > 99 || id < 0)
        throw EZEDiPixException(kIdMaximo);
    // The length is written with two digits, so 99 is the longest value. This holds for a whole
    // template too: "0014br.gov.bcb.pix" takes 18 of the 99, which leaves 81, or one more field
    // with a value of up to 77 characters.
    if (valor.size() >= 100)
        throw EZEDiPixException(kTamanhoMaximo);
    // An empty value removes the field, so setting {} is how the other methods delete one.
    if (valor.isEmpty())
        campos_.erase(id);
    else
        campos_[id] = valor;
}

QString TZEDiEMVList::GetAsString()
{
    QString r;
    for (const auto& [id, valor] : campos_) {
        // A value of blanks alone stays in the list but is left out of the text.
        if (valor.trimmed().isEmpty())
            continue;
        TZEDiTLV tlv;
        tlv.T = id;
        tlv.SetV(valor);
        r += tlv.AsString();
    }
    return r;
}

// Replaces the list with the fields read from the text; an ID that appears twice keeps the later
// value. In "000201" the ID is 0, the length 2 and the value "01", and the position moves on by 2
// + 4 to the end.
void TZEDiEMVList::SetAsString(const QString& texto)
{
    campos_.clear();
    const QString t = texto.trimmed();
    qsizetype p = 0;
    // The size is signed, so an empty text gives -1 and the loop does not run; an absent template
    // thus just empties its list.
    while (p < t.size() - 1) {
        bool okId = false, okTam = false;
        const int id = t.mid(p, 2).toInt(&okId);
        const int tam = t.mid(p + 2, 2).toInt(&okTam);
        // The digit test is needed beside toInt, which would also take a sign, as in "+5".
        if (!okId || !okTam || tam < 1 || tam > 99 || !boleto::ApenasDigitos(t.mid(p, 4)))
            throw EZEDiPixException(QStringLiteral("String EMV inválida"));
        SetValueByID(id, t.mid(p + 4, tam));
        p += tam + 4;
    }
}

TZEDiBRCode::TZEDiBRCode()
{
    TZEDiBRCode::Clear();
}

void TZEDiBRCode::SetPayloadFormatIndicator(int v)
{
    SetValueByID(0, boleto::ZerosEsquerda(v, 2));
}

void TZEDiBRCode::SetPointOfInitiationMethod(int v)
{
    SetValueByID(1, boleto::ZerosEsquerda(v, 2));
}

void TZEDiBRCode::SetPixKey(const QString& v)
{
    // The PIX rules put the key at ID 01 of the account template (02 holds a free text); a payer's
    // bank finds no key anywhere else.
    MerchantAccountInformation.SetValueByID(1, v.trimmed());
}

void TZEDiBRCode::SetURL(const QString& v)
{
    QString u = v.trimmed();
    if (u.startsWith(QLatin1String("https://")))
        u = u.mid(8);
    MerchantAccountInformation.SetValueByID(25, u);
}

void TZEDiBRCode::SetMerchantCategoryCode(int v)
{
    // Zero is let through and written as "0000"; from 1 to 99 the code is refused, and 100 becomes
    // "0100".
    if (v != 0 && (v < 100 || v > 9999))
        throw EZEDiPixException(QStringLiteral("MCC fora da Faixa, 0100-9999"));
    SetValueByID(52, boleto::ZerosEsquerda(v, 4));
}

void TZEDiBRCode::SetTransactionCurrency(int v)
{
    SetValueByID(53, boleto::ZerosEsquerda(v, 3));
}

void TZEDiBRCode::SetCountryCode(const QString& v)
{
    SetValueByID(58, boleto::PadDireita(v, 2).toUpper());
}

void TZEDiBRCode::SetMerchantName(const QString& v)
{
    SetValueByID(59, textoAsciiBrCode(v, 25));
}

void TZEDiBRCode::SetMerchantCity(const QString& v)
{
    SetValueByID(60, textoAsciiBrCode(v, 15));
}

void TZEDiBRCode::SetPostalCode(const QString& v)
{
    SetValueByID(61, boleto::SomenteDigitos(v));
}

void TZEDiBRCode::SetTransactionAmount(qint64 centavos)
{
    // Works on whole cents, so no rounding comes in: 12345 gives "123.45" and 5 gives "0.05". Zero
    // or less removes field 54, and the code then states no amount.
    SetValueByID(
        54, centavos > 0
                ? QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'))
                : QString());
}

void TZEDiBRCode::SetTxId(const QString& v)
{
    const QString t = v.trimmed();
    // "***" stands for no id and skips the validation, which would refuse its asterisks.
    if (t.isEmpty() || t == QLatin1String("***")) {
        AdditionalDataField.SetValueByID(5, QStringLiteral("***"));
        return;
    }
    ValidateTxId(t);
    AdditionalDataField.SetValueByID(5, t);
}

// These values meet four of the six checks in GetAsString; the merchant's name and city are left
// for the caller to set.
void TZEDiBRCode::LoadDefaults()
{
    SetPayloadFormatIndicator(1);
    SetMerchantCategoryCode(0);
    SetTransactionCurrency(986);
    SetCountryCode(QStringLiteral("BR"));
    SetTxId(QStringLiteral("***"));
}

void TZEDiBRCode::Clear()
{
    TZEDiEMVList::Clear();
    MerchantAccountInformation.Clear();
    MerchantAccountInformationOther.Clear();
    AdditionalDataField.Clear();
    UnreservedTemplate.Clear();
    // Comes last because it writes "***" into AdditionalDataField, which the lines above empty.
    LoadDefaults();
}

// IgnoreErrors silences just what is reported through here. The limits in SetValueByID and the
// range of the category code throw regardless.
void TZEDiBRCode::ReportError(const QString& mensagem)
{
    if (!IgnoreErrors)
        throw EZEDiPixException(mensagem);
}

QString TZEDiBRCode::GetAsString()
{
    // toInt gives 0 for an absent field, so one test covers both missing and zero. Field 52 is
    // tested for being empty instead, since "0000" is its default.
    const auto inteiro = [this](int id) { return GetValueByID(id).toInt(); };
    if (inteiro(0) == 0)
        ReportError(kCampoObrigatorio.arg(QLatin1String("PayloadFormatIndicator")));
    if (GetValueByID(52).isEmpty())
        ReportError(kCampoObrigatorio.arg(QLatin1String("MerchantCategoryCode")));
    if (inteiro(53) == 0)
        ReportError(kCampoObrigatorio.arg(QLatin1String("TransactionCurrency")));
    if (GetValueByID(58).trimmed().isEmpty())
        ReportError(kCampoObrigatorio.arg(QLatin1String("CountryCode")));
    if (GetValueByID(59).isEmpty())
        ReportError(kCampoObrigatorio.arg(QLatin1String("MerchantName")));
    if (GetValueByID(60).isEmpty())
        ReportError(kCampoObrigatorio.arg(QLatin1String("MerchantCity")));
    // Writes a nested list into its field. An empty list deletes the field, so nothing stays from
    // an earlier call or a text read in; otherwise the identifier goes to ID 0 of the list first,
    // replacing one already there.
    const auto modelo = [this](TZEDiEMVList& lista, int id, const QString& gui) {
        if (lista.vazia()) {
            SetValueByID(id, {});
            return;
        }
        if (!gui.isEmpty())
            lista.SetValueByID(0, gui);
        SetValueByID(id, lista.GetAsString());
    };
    modelo(MerchantAccountInformation, 26, kGuiPix);
    modelo(MerchantAccountInformationOther, 27, kGuiOutros);
    modelo(AdditionalDataField, 62, QString());
    modelo(UnreservedTemplate, 80, kGuiOutros);
    // A CRC left from an earlier call must go before the text is built, or it would be written as
    // an ordinary field and counted in the new one.
    SetValueByID(63, {});
    // The CRC also covers its own ID and length, so "6304" is appended before the calculation.
    // Adding it by hand puts it at the very end, after field 80 too.
    const QString semCrc = TZEDiEMVList::GetAsString() + QStringLiteral("6304");
    const QString crc = CalcularCRC16(semCrc);
    campos_[63] = crc;
    return semCrc + crc;
}

void TZEDiBRCode::SetAsString(const QString& texto)
{
    // The outer fields must be read first, since the four lists take their text from them.
    TZEDiEMVList::SetAsString(texto);
    MerchantAccountInformation.SetAsString(GetValueByID(26));
    MerchantAccountInformationOther.SetAsString(GetValueByID(27));
    AdditionalDataField.SetAsString(GetValueByID(62));
    UnreservedTemplate.SetAsString(GetValueByID(80));
}

TZEDiPIXQRCodeDinamico::TZEDiPIXQRCodeDinamico()
{
    // While the base class is being built its own LoadDefaults runs, so the dynamic defaults have
    // to be loaded here.
    TZEDiPIXQRCodeDinamico::LoadDefaults();
}

void TZEDiPIXQRCodeDinamico::ValidateTxId(const QString& txId)
{
    // From 26 to 35 characters, against 1 to 25 for a static code. With IgnoreErrors set, a bad id
    // passes.
    const QString erro = ValidarTxId(txId, 35, 26);
    if (!erro.isEmpty())
        ReportError(erro);
}

void TZEDiPIXQRCodeDinamico::LoadDefaults()
{
    TZEDiBRCode::LoadDefaults();
    SetPointOfInitiationMethod(12);
}

QString TZEDiPIXQRCodeDinamico::GetAsString()
{
    if (URL().isEmpty())
        ReportError(kCampoObrigatorio.arg(QLatin1String("URL")));
    return TZEDiBRCode::GetAsString();
}

namespace {

// Throws directly, so IgnoreErrors plays no part in these checks.
void exigirRecebedor(TZEDiBRCode& codigo, const QString& nome, const QString& cidade, const QString& cep)
{
    codigo.SetMerchantName(nome);
    codigo.SetMerchantCity(cidade);
    // The name and city are what the payer's bank shows: a code without them is refused, also
    // when the text had nothing but characters the code cannot carry.
    if (codigo.GetValueByID(59).trimmed().isEmpty())
        throw EZEDiPixException(kCampoObrigatorio.arg(QLatin1String("MerchantName")));
    if (codigo.GetValueByID(60).trimmed().isEmpty())
        throw EZEDiPixException(kCampoObrigatorio.arg(QLatin1String("MerchantCity")));
    const QString digitos = boleto::SomenteDigitos(cep);
    // Digits are filled with zeros on the left up to eight, so "1234567" becomes "01234567";
    // without digits field 61 is not written.
    if (!digitos.isEmpty())
        codigo.SetPostalCode(boleto::PadEsquerda(digitos, 8, QLatin1Char('0')));
}

} // namespace

// An empty id or "***" is refused here, as both are shorter than 26 characters.
QString BrCodeDinamico(const QString& nome, const QString& cidade, const QString& cep, const QString& url,
                       const QString& txId)
{
    TZEDiPIXQRCodeDinamico codigo;
    exigirRecebedor(codigo, nome, cidade, cep);
    if (url.trimmed().isEmpty())
        throw EZEDiPixException(kCampoObrigatorio.arg(QLatin1String("URL")));
    codigo.SetURL(url);
    // The transaction id of a dynamic code names the registered charge; the code itself carries
    // "***" in its place.
    const QString erro = ValidarTxId(txId, 35, 26);
    if (!erro.isEmpty())
        throw EZEDiPixException(erro);
    return codigo.GetAsString();
}

QString BrCodeEstatico(const QString& nome, const QString& cidade, const QString& cep, const QString& chave,
                       qint64 centavos, const QString& txId)
{
    TZEDiBRCode codigo;
    exigirRecebedor(codigo, nome, cidade, cep);
    if (chave.trimmed().isEmpty())
        throw EZEDiPixException(kCampoObrigatorio.arg(QLatin1String("PixKey")));
    codigo.SetPixKey(chave);
    codigo.SetPointOfInitiationMethod(11);
    codigo.SetTransactionAmount(centavos);
    // "***" is accepted as it stands, but an empty id is refused for being under one character,
    // although SetTxId alone would turn it into "***".
    if (txId.trimmed() != QLatin1String("***")) {
        const QString erro = ValidarTxId(txId, 25, 1);
        if (!erro.isEmpty())
            throw EZEDiPixException(erro);
    }
    codigo.SetTxId(txId);
    return codigo.GetAsString();
}
