#pragma once

#include <QString>
#include <functional>
#include <string_view>
#include <utility>

// Check digits and the validation and formatting of Brazilian identifiers.

enum TZEDiCalcDigitoFormula { rdModulo11, rdModulo11Alternativo, rdModulo10 };

// The weighted check-digit calculator shared by the validators, the fiscal writers, the boleto
// banks and the card payments.
class TZEDiCalcDigito
{
public:
    QString TextoDigitos;
    int PesoInicial = 2;
    int PesoFinal = 9;
    int PesoAtual = 0;
    TZEDiCalcDigitoFormula RegraDigito = rdModulo11;
    int DigitoResultado = 0;
    int SomaPonderada = 0;
    int RestoDivisao = 0;

    void Calcular();
    void CalculoPadrao();
};

// The rdModulo11 digit of a text with the given weight range.
QString DigitoModulo11(const QString& digitos, int pesoInicial = 2, int pesoFinal = 9);

enum TZEDiValTipoDocto {
    docCPF,
    docCNPJ,
    docUF,
    docInscEst,
    docNumCheque,
    docPIS,
    docCEP,
    docCartaoCredito,
    docSuframa,
    docGTIN,
    docRenavam,
    docEmail,
    docCNH,
    docPrefixoGTIN,
    docCAEPF,
    docPlacaMercosul,
    docCNS
};

class TZEDiValidador
{
public:
    TZEDiValidador();

    TZEDiValTipoDocto TipoDocto() const { return tipo_; }
    void setTipoDocto(TZEDiValTipoDocto tipo);
    const QString& Documento() const { return documento_; }
    void setDocumento(const QString& documento);
    QString Complemento;
    bool ExibeDigitoCorreto = false;
    QString IgnorarChar = QStringLiteral("./-");
    bool AjustarTamanho = false;
    bool PermiteVazio = false;
    bool RaiseExcept = false;
    std::function<void(const QString&)> OnMsgErro;

    bool Validar();
    QString FormatarDocumento() const;
    const QString& MensagemErro() const { return msgErro_; }
    const QString& DigitoObtido() const { return digitoObtido_; }

private:
    void validarCPF();
    void validarCNPJ();
    void validarUF(const QString& uf);
    void validarIE();
    void validarCheque();
    void validarPIS();
    void validarCEP();
    void validarCartao();
    void validarSuframa();
    void validarGTIN();
    void validarRenavam();
    void validarEmail();
    void validarCNH();
    void validarPrefixoGTIN();
    void validarCAEPF();
    void validarPlaca();
    void validarCNS();
    void ajustar(int tamanho);
    bool conferirQuatorze(bool aceitaLetras, const QString& nome);
    std::pair<int, int> digitosDoze();
    QString comDigito(const QString& msg, const QString& separador, const QString& digito) const;

    TZEDiValTipoDocto tipo_ = docCPF;
    QString documento_;
    QString doc_; // normalised
    QString msgErro_;
    QString digitoObtido_;
    TZEDiCalcDigito calc_;
};

// One-shot checks: the error message, or empty text when the document is valid.
QString ValidarDocumento(TZEDiValTipoDocto tipo, const QString& documento, const QString& complemento = {});
QString ValidarCPF(const QString& documento);
QString ValidarCNPJ(const QString& documento);
QString ValidarCNPJouCPF(const QString& documento);
QString ValidarInscEstadual(const QString& ie, const QString& uf);
QString ValidarGTIN(const QString& documento);
QString ValidarPrefixoGTIN(const QString& documento);
// The check digit of a GTIN from its digits but the last (up to thirteen, right-aligned in
// thirteen places and weighed 3 and 1).
int DigitoGTIN(std::string_view corpo);

QString FormatarCPF(const QString& documento);
QString FormatarCNPJ(const QString& documento);
QString FormatarCNPJouCPF(const QString& documento);
QString FormatarCAEPF(const QString& documento);
QString FormatarPlaca(const QString& placa);
QString FormatarIE(const QString& ie, const QString& uf);
QString FormatarCheque(const QString& numero);
QString FormatarPIS(const QString& pis);
QString FormatarCEP(const QString& cep);
QString FormatarCEP(int cep);
QString FormatarSUFRAMA(const QString& suframa);
QString FormatarFone(const QString& fone, const QString& ddd = {});
QString AplicarMascara(const QString& digitos, const QString& mascara);

// The state tax id rules (one table per UF).
QString MascaraIE(const QString& ie, const QString& uf);
// Checks an IE for the UF; returns the message (empty when valid) and the last digit computed.
QString ValidarIEPorUF(const QString& ie, const QString& uf, bool ajustarTamanho, bool exibeDigito,
                       QString& digitoObtido);
