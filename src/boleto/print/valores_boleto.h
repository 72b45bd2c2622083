#pragma once

#include <QString>
#include <QStringList>

class TZEDiBoletoFCClass;
class TZEDiTitulo;

// What the bands of every layout print of one title, computed once per title the way the
// shared values of the boleto face are: the bank's printed fields, the beneficiary and payer
// lines, the amounts, the instructions, the bar code and the typed line. A layout that prints a
// value another way reads the title (`titulo`) itself.
struct ValoresBoleto
{
    TZEDiTitulo* titulo = nullptr;
    int numero = 0; // the bank's number

    QString numeroBanco;    // "237-2"; the digit "X" when above 9
    QString localPagamento; // the title's payment place
    QString vencimento;     // dd/MM/yyyy; empty without a due date
    QString vencimentoZero; // the same, but the zero date (30/12/1899) without one
    QString beneficiario;   // name - CPF:/CNPJ:/DOC.: number
    QString enderecoBeneficiario;
    QString agenciaCodigo;
    QString dataDocumento;
    QString numeroDocumento;
    QString especieDoc;
    QString aceite;
    QString dataProcessamento; // the print's date when the title has none
    QString nossoNumero;
    QString usoBanco;
    QString carteira;             // the bank's printed wallet
    QString moeda;                // EspecieMod, or "R$"
    QString valorDocumento;       // 1.234,56; empty when not above zero
    QString valorDocumentoSempre; // 1.234,56, also 0,00
    QString cip;
    bool mostrarCip = false;
    QString pagador;
    QString enderecoPagador;
    QString documentoPagador; // formatted CPF or CNPJ
    QString beneficiarioFinal;
    QString enderecoBeneficiarioFinal;
    QStringList instrucoes;
    QStringList orientacoes;
    QString codigoBarras;
    QString linhaDigitavel;
    QString pix; // the PIX copy-and-paste text
};

ValoresBoleto CalcularValoresBoleto(TZEDiBoletoFCClass& fc, TZEDiTitulo& titulo);

// Formatting the layouts share.
QString DataBoleto(const class QDate& data);     // dd/MM/yyyy, empty without a date
QString DataBoletoZero(const class QDate& data); // the zero date 30/12/1899 without one
// The beneficiary's street, number, complement, district, city, state and CEP, blank-separated.
QString EnderecoCedenteEmLinha(const ValoresBoleto& v);
// "CPF: ", "CNPJ: " or "DOC.: " by the person kind.
QString RotuloDocumento(int pessoa);
