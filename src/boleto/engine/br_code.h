#pragma once

#include "boleto/engine/excecoes.h"

#include <QString>
#include <map>

// The PIX BR Code: EMV fields (ID, length, value) of the merchant-presented QR code in the PIX
// profile, closed by a CRC-16/CCITT-FALSE check value. Built here once; the banks that carry PIX
// in their files extend it.

class EZEDiPixException : public BoletoError
{
public:
    using BoletoError::BoletoError;
};

// The CRC-16/CCITT-FALSE (polynomial 1021, initial FFFF) of the text's bytes as four upper-case
// hexadecimal digits.
QString CalcularCRC16(const QString& texto);
// An error text for a transaction id outside the lengths or with characters other than letters
// and digits; empty when it is good.
QString ValidarTxId(const QString& txId, int maximo, int minimo);

// One field: its text is the ID and the value's length as two digits each, then the value.
struct TZEDiTLV
{
    int T = 0;
    QString V;
    void SetV(const QString& v) { V = v.left(99); }
    QString AsString() const;
    void Clear()
    {
        T = 0;
        V.clear();
    }
};

class TZEDiEMVList
{
public:
    virtual ~TZEDiEMVList() = default;
    QString GetValueByID(int id) const;
    void SetValueByID(int id, const QString& valor);
    virtual QString GetAsString();
    virtual void SetAsString(const QString& texto);
    virtual void Clear() { campos_.clear(); }
    bool vazia() const { return campos_.empty(); }

protected:
    std::map<int, QString> campos_;
};

class TZEDiBRCode : public TZEDiEMVList
{
public:
    // The identifier the PIX rules give to PIX accounts, and the one this system writes for
    // other arrangements.
    static const QString kGuiPix;
    static const QString kGuiOutros;

    TZEDiBRCode();

    TZEDiEMVList MerchantAccountInformation;      // template 26
    TZEDiEMVList MerchantAccountInformationOther; // template 27
    TZEDiEMVList AdditionalDataField;             // template 62
    TZEDiEMVList UnreservedTemplate;              // template 80
    bool IgnoreErrors = false;

    void SetPayloadFormatIndicator(int v);
    void SetPointOfInitiationMethod(int v);
    void SetPixKey(const QString& v);
    void SetURL(const QString& v);
    QString URL() const { return MerchantAccountInformation.GetValueByID(25); }
    void SetMerchantCategoryCode(int v);
    void SetTransactionCurrency(int v);
    void SetCountryCode(const QString& v);
    void SetMerchantName(const QString& v);
    void SetMerchantCity(const QString& v);
    void SetPostalCode(const QString& v);
    // ID 54: the amount with two decimals; none when 0.
    void SetTransactionAmount(qint64 centavos);
    void SetTxId(const QString& v);
    QString TxId() const { return AdditionalDataField.GetValueByID(5); }

    virtual void ValidateTxId(const QString&) {}
    virtual void LoadDefaults();
    void Clear() override;
    QString GetAsString() override;
    void SetAsString(const QString& texto) override;

protected:
    void ReportError(const QString& mensagem);
};

class TZEDiPIXQRCodeDinamico : public TZEDiBRCode
{
public:
    TZEDiPIXQRCodeDinamico();
    void ValidateTxId(const QString& txId) override;
    void LoadDefaults() override;
    QString GetAsString() override;
};

// The two PIX codes, built with every check on. The dynamic code, the one a bank's boleto carries,
// points at the charge the bank registered (location URL, transaction id of 26 to 35 letters and
// digits); the static one, a service of the codec that no boleto uses, carries the key, the
// amount and a transaction id of up to 25 (or "***").
// Either refuses, with EZEDiPixException, a code without the receiver's name or city, without
// the location or key, or with a transaction id the payment rules do not accept.
QString BrCodeDinamico(const QString& nome, const QString& cidade, const QString& cep, const QString& url,
                       const QString& txId);
QString BrCodeEstatico(const QString& nome, const QString& cidade, const QString& cep, const QString& chave,
                       qint64 centavos, const QString& txId = QStringLiteral("***"));
