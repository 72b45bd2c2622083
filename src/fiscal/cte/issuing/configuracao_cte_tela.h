#pragma once

// What the CT-e screen keeps per company before any CT-e is handled: the settings file
// "NivaroCTeConfig.ini" (a section "Geral" for every company and one section per company
// description), the emitter's data from the company registry, and the CT-e component configured
// from both.

#include <QDate>
#include <QString>

class Connection;
class TZEDiCTe;

struct ConfiguracaoCTeTela
{
    int CstPadrao = 8;    // index of the default ICMS situation; 8 "SIMPLES NACIONAL"
    bool Sincrono = true; // "Geral"
    int VersaoDF = 2;     // "Geral": 0 ve200, 1 ve300, 2 ve400; 2.00 is never in force
    QString NumSerie;
    int DACTE = 0;        // 0 portrait, 1 landscape
    int FormaEmissao = 0; // 0 normal, 1 EPEC, 2 FSDA, 3 SVC-RS, 4 SVC-SP
    QString LogoMarca;
    bool ExpandirLogo = false;
    bool Salvar = true;
    QString PathSalvar;
    int Ambiente = 0; // 0 production, 1 homologation
    bool Visualizar = false;
    // The e-mail server's and the proxy's own settings: the older file carried the proxy in the
    // e-mail keys; each now has its own, and no password is written in the clear.
    QString SmtpHost, SmtpPort, SmtpUser, SmtpPass, Assunto;
    bool SSL = false;
    QString Mensagem;
    QString ProxyHost, ProxyPorta, ProxyUser, ProxyPass;
    QString MotivoContingencia;
    QString DataHoraContingencia; // "dd/mm/yyyy hh:mm:ss"
    QString PathSchemas;          // empty: the shipped "schemas/cte/v4_0"
};

// The items of the default ICMS situation, by index; the build uses their first two characters.
extern const QStringList ItensImpostoCTe;

QString ArquivoConfiguracaoCTe();
QString PastaCTe();
QString PastaSchemasPadraoCTe();
// The company's section and "Geral", with the defaults of what is missing.
ConfiguracaoCTeTela LerConfiguracaoCTe(const QString& arquivo, const QString& empresa);
// False when the file cannot be written.
bool GravarConfiguracaoCTe(const QString& arquivo, const QString& empresa, const ConfiguracaoCTeTela& c);

struct EmitenteCTe
{
    QString Cnpj, IE, IM, RazaoSocial, Fantasia, Telefone, Cep, Endereco, Numero, Complemento, Bairro,
        CodigoCidade, Cidade, Uf, UfWebService, Crt = QStringLiteral("3");
    // The company's accountant, who may download every CT-e.
    QString ContadorCnpj, ContadorCpf;
};
// The company's registry data as the CT-e's emitter. Empty when complete, else the message that
// stops the load (a blank field, an unknown city or state).
QString LerEmitenteCTe(Connection& conexao, const QString& empresa, EmitenteCTe& emitente);

// The company's A1 certificate: a PKCS#12 file and its password (the fiscal settings keep them).
struct CertificadoCTe
{
    QString Arquivo, Senha;
};

// Applies the settings, the emitter's state and the certificate to the component (and to its
// DACTE printer when it is a report). Returns the certificate's expiry (invalid when none was read).
QDateTime ConfigurarComponenteCTe(TZEDiCTe& componente, const ConfiguracaoCTeTela& c,
                                  const EmitenteCTe& emitente, const CertificadoCTe& certificado);
// The expiry warning: true when the certificate ends within 10 days from today.
bool CertificadoCTeVencendo(const QDateTime& validade, const QDate& hoje);
