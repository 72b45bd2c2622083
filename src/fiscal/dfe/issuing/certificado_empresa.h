#pragma once

#include <QDateTime>
#include <QString>

// The company's A1 certificate: a PKCS#12 file with its password. The file is checked with
// OpenSSL when it is chosen; its path and its password are kept in the company's fiscal settings
// (`configfiscal.caminho` and `senha`, fiscal/nfce/config_fiscal.h), the password encrypted (AES-256-GCM)
// under a key kept only in this installation's folder ("certificado.chave", readable by its owner alone), so
// that the database, a backup or a dump of it never holds the password in the clear. The fiscal signer reads
// it back through SenhaCertificadoEmpresa; no screen shows it.

struct DadosCertificadoPfx
{
    bool lido = false;
    QString erro; // why the file could not be read (missing, wrong password, not PKCS#12)
    QString titular;
    QDateTime validade;
};
DadosCertificadoPfx LerCertificadoPfx(const QString& arquivo, const QString& senha);

// The encrypted form of a password and back; empty when the key cannot be read or made, or
// the text was not made by this installation's key.
QString ProtegerSenhaCertificado(const QString& senha);
QString AbrirSenhaCertificado(const QString& protegida);

// Reads the file with the password and, when it opens, stores both for the company. The
// reason it was refused, or empty.
QString GravarCertificadoEmpresa(const QString& empresa, const QString& arquivo, const QString& senha);
// The certificate file and the password the signer uses for the company. A PFX kept in the
// database is handed as a file of its own beside the installation's key (owner-only).
QString ArquivoCertificadoEmpresa(const QString& empresa);
QString SenhaCertificadoEmpresa(const QString& empresa);
