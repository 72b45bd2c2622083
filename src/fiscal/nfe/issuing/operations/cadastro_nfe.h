#pragma once

#include <QString>
#include <QStringList>

// The registry checks that precede issuing an NF-e, and the small rules of the NF-e form's data
// pages: the recipient's destination and search key, the purchase-like movements, the authorised
// XML readers and the freight amount's text.

// The issuer and recipient as the form's edits hold them (city codes already looked up).
struct CadastroNFe
{
    QString ClienteCnpj, ClienteCpf, ClienteCep, ClienteEndereco, ClienteNumero, ClienteBairro, ClienteCidade,
        ClienteUf, ClienteCodigoCidade;
    QString EmitCnpj, EmitRazao, EmitFantasia, EmitCidade, EmitUf, EmitEndereco, EmitNumero, EmitBairro, EmitCep,
        EmitFone, EmitCodigoCidade;
};

struct ProblemasCadastroNFe
{
    QStringList Linhas;   // the lines for "Mensagens", in the order of the checks
    bool Impede = false;  // a problem other than the issuer's district or phone (warnings only)
    bool Destinatario = false, Emitente = false; // which registry the lines point at
};

ProblemasCadastroNFe VerificarCadastrosNFe(const CadastroNFe& cadastro);

// A movement whose number starts with "FR", "DF", "CP", "EI" or "CC": its other party is a supplier.
bool MovimentoDeFornecedor(const QString& numero);
// "3" abroad (state "EX" in any case), "2" another state than the issuer's, "1" the same.
QString DestinoOperacaoNFe(const QString& ufDestinatario, const QString& ufEmitente);

// The authorised XML readers: the digits of a typed CNPJ or CPF checked against the list (at most
// 10). Empty when they may be added (`digitos` gets them), else the message after the user's name.
QString RecusaLeitorXmlNFe(const QStringList& lista, const QString& texto, QString& digitos);

// The freight amount as the fields show it on leaving: "#,##0.00" (text that is no number: zero).
QString TextoFreteNFe(const QString& texto);
