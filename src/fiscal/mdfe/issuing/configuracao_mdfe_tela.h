#pragma once

// What the MDF-e screen keeps per company before any manifest is handled: the settings file
// "NivaroMDFeConfig.ini" (one section per company description), the emitter's data from the
// company registry, and the MDF-e component configured from both.

#include <QDate>
#include <QString>

class Connection;
class TZEDiMDFe;

struct ConfiguracaoMDFeTela
{
    QString NumSerie;
    int FormaEmissao = 0; // 0 normal, 1 contingency
    bool Salvar = true;
    bool ExpandirLogo = false;
    int VersaoDF = 1; // 0 "1.00", 1 "3.00"
    int Ambiente = 1; // 0 production, 1 homologation
    bool Visualizar = false;
    QString Host, Porta, User, Pass;
    int DAMDFe = 0; // 0 portrait, 1 landscape
    QString LogoMarca;
    QString PathSchemas; // empty: the shipped "schemas/mdfe/v3_0"
};

// The settings file beside the program.
QString ArquivoConfiguracaoMDFe();
// The company's section, with the defaults of a section that is missing. The proxy password is
// kept encrypted (a password of an older file written in the clear is still read).
ConfiguracaoMDFeTela LerConfiguracaoMDFe(const QString& arquivo, const QString& empresa);
// False when the file cannot be written.
bool GravarConfiguracaoMDFe(const QString& arquivo, const QString& empresa, const ConfiguracaoMDFeTela& c);

struct EmitenteMDFe
{
    QString Cnpj, IE, IM, RazaoSocial, Fantasia, Telefone, Cep, Endereco, Numero, Complemento, Bairro,
        CodigoCidade, Cidade, Uf, Pais, Email;
    // The state whose authority authorises the manifest (the settings panel's choice): the
    // company's own state until another is chosen; the manifest's cUF follows it.
    QString UfWebService;
};
// The company's registry data as the manifest's emitter; false when no company has that description.
bool LerEmitenteMDFe(Connection& conexao, const QString& empresa, EmitenteMDFe& emitente);

// The company's certificate: a PKCS#12 file and its password (the fiscal settings keep them).
struct CertificadoMDFe
{
    QString Arquivo, Senha;
};

// The folders of the screen under the program folder.
QString PastaMDFe();
QString PastaSchemasPadraoMDFe();
// The schema folder holds the manifest's sending schema.
bool SchemasMDFePresentes(const QString& pasta);

// Applies the settings, the emitter's state and the certificate to the component (and to its
// DAMDFE printer when one is linked). Returns the certificate's expiry (invalid when it could
// not be read).
QDateTime ConfigurarComponenteMDFe(TZEDiMDFe& componente, const ConfiguracaoMDFeTela& c,
                                   const EmitenteMDFe& emitente, const CertificadoMDFe& certificado);
// The expiry warning: true when the certificate ends within 10 days from today.
bool CertificadoVencendo(const QDateTime& validade, const QDate& hoje);
