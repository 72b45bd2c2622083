/*
 * Prepares the component and its notes for a test. ConfigurarComponente sets up certificate,
 * services and folders, UsarCertificado can then swap the certificate, and the two Adicionar
 * functions append an example note and pass it through numerar.
 */
#include "support/componente_teste.h"

#include "notas_exemplo.h"
#include "support/autoridade_nfe.h"
#include "support/certificados_teste.h"

#include "fiscal/dfe/senha_protegida.h"

#include <QFile>

QString LerArquivoTexto(const QString& caminho)
{
    // A file that can't be opened gives the same empty string as an empty file.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void ConfigurarComponente(TZEDiNFe& nfe, const QTemporaryDir& pasta, AutoridadeNFe* autoridade,
                          nfe::TpcnModeloDF modelo)
{
    DefinirArquivoChaveInstalacao(pasta.filePath("chave"));
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Geral().setSSLLib(libOpenSSL);
    c.Geral().setModeloDF(modelo);
    QFile pfx(CertificadosTeste::Obter().clientePfx);
    pfx.open(QIODevice::ReadOnly);
    c.Certificados().setDadosPFX(pfx.readAll());
    c.Certificados().setSenha(CertificadosTeste::Obter().senha);
    c.WebServices().setArquivoCAs(CertificadosTeste::Obter().ca);
    c.WebServices().setUF("SP");
    c.WebServices().Ambiente = taHomologacao;
    c.WebServices().setTimeOut(20000);
    c.Arquivos().setPathSalvar(pasta.filePath("docs"));
    // Without an authority the services table setting is left untouched.
    if (autoridade)
        c.Arquivos().setIniServicos(autoridade->TabelaServicos());
    c.Geral().setIdCSC("1");
    c.Geral().setCSC("0123456789ABCDEF0123456789ABCDEF");
}

void UsarCertificado(TZEDiNFe& nfe, const QString& pfx)
{
    QFile f(pfx);
    f.open(QIODevice::ReadOnly);
    // Only the certificate data changes; the password stays as ConfigurarComponente set it, so
    // that call comes first.
    nfe.Configuracoes().Certificados().setDadosPFX(f.readAll());
}

namespace {
NotaFiscal& numerar(NotaFiscal& n, int numero)
{
    n.NFe.Ide.nNF = numero;
    // The code follows from the number, so it is repeatable and differs between notes: 77 gives
    // 10000539.
    n.NFe.Ide.cNF = 10000000 + numero * 7;
    n.NFe.Ide.tpAmb = taHomologacao;
    // A signature covers the fields just changed, so one carried by the example would no longer
    // match.
    n.NFe.Signature.Clear();
    return n;
}
} // namespace

NotaFiscal& AdicionarVenda(TZEDiNFe& nfe, int numero)
{
    NotaFiscal& n = nfe.NotasFiscais.Add();
    exemplo::VendaSimplesNacional(n.NFe);
    // Numbering comes after the example is filled in, so its values are the ones that stay.
    return numerar(n, numero);
}

NotaFiscal& AdicionarNFCe(TZEDiNFe& nfe, int numero)
{
    NotaFiscal& n = nfe.NotasFiscais.Add();
    exemplo::NFCeComCartao(n.NFe);
    return numerar(n, numero);
}
