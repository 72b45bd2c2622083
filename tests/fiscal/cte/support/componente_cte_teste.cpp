/*
 * Builds the authority, the configured component and the example CT-e that tests start from, and
 * checks XML with command-line tools. A test creates the authority first, because ConfigurarCTe
 * points the component at that authority's service table; AdicionarCTe then fills the component's
 * list. Both checkers go through rodar, which hands the text over in a temporary file and turns
 * the tool's result into a string.
 */
#include "support/componente_cte_teste.h"

#include "exemplos_cte.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "support/certificados_teste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

std::unique_ptr<AutoridadeNFe> AutoridadeCTe()
{
    const QDir cte(QStringLiteral(CTE_TEST_DIR));
    // The schema folder named last is the one the script checks with: the CT-e's.
    return std::make_unique<AutoridadeNFe>(
        cte.filePath(QStringLiteral("support/autoridade_cte.py")),
        QStringList{QStringLiteral("--esquemas"),
                    QDir(PastaSchemasInstalados()).filePath(QStringLiteral("cte/v4_0"))},
        cte.filePath(QStringLiteral("support/servicos_autoridade_cte.ini")),
        QStringLiteral("ZEDiCTeServicos.ini"));
}

void ConfigurarCTe(TZEDiCTe& cte, const QTemporaryDir& pasta, AutoridadeNFe* autoridade)
{
    // The key file and the saved documents go under pasta, so the folder has to outlive the
    // component's work: QTemporaryDir deletes it when destroyed.
    DefinirArquivoChaveInstalacao(pasta.filePath("chave"));
    TConfiguracoesCTe& c = cte.Configuracoes();
    c.Geral().setSSLLib(libOpenSSL);
    QFile pfx(CertificadosTeste::Obter().clientePfx);
    pfx.open(QIODevice::ReadOnly);
    c.Certificados().setDadosPFX(pfx.readAll());
    c.Certificados().setSenha(CertificadosTeste::Obter().senha);
    c.WebServices().setArquivoCAs(CertificadosTeste::Obter().ca);
    c.WebServices().setUF("SP");
    c.WebServices().Ambiente = taHomologacao;
    c.WebServices().setTimeOut(20000);
    c.WebServices().TimeZoneConf.ModoDeteccao = tzManual;
    c.WebServices().TimeZoneConf.TimeZoneStr = "-03:00";
    c.Arquivos().setPathSalvar(pasta.filePath("docs"));
    if (autoridade)
        c.Arquivos().setIniServicos(autoridade->TabelaServicos());
}

Conhecimento& AdicionarCTe(TZEDiCTe& cte, int numero)
{
    Conhecimento& d = cte.Conhecimentos.Add();
    exemplo::CTeRodoviario(d.CTe);
    d.CTe.ide.nCT = numero;
    // numero 3 gives 10000021; the code keeps eight digits up to numero 12857142.
    d.CTe.ide.cCT = 10000000 + numero * 7;
    d.CTe.ide.tpAmb = taHomologacao;
    // The fields changed above would no longer match a signature carried over from the example.
    d.CTe.Signature = {};
    return d;
}

QString LerTexto(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

namespace {
QString rodar(const QString& programa, const QStringList& args, const QString& xml)
{
    QTemporaryFile f;
    f.open();
    f.write(xml.toUtf8());
    // The tool opens the file by name from another process, so the bytes can't wait in Qt's
    // buffer. f stays in scope past the wait, since its destructor removes the file.
    f.flush();
    QProcess p;
    p.start(programa, args + QStringList{f.fileName()});
    p.waitForFinished(60000);
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    return QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
}
} // namespace

QString VerificarAssinatura(const QString& xml, const QString& elementoId)
{
    // elementoId is an element's name, not an Id value: it tells xmlsec1 on which element Id
    // counts as an identifier, which the signature's "#..." reference needs to find its target.
    return rodar(QStringLiteral("xmlsec1"),
                 {"--verify", "--enabled-reference-uris", "same-doc", "--id-attr:Id", elementoId,
                  "--trusted-pem", CertificadosTeste::Obter().ca},
                 xml);
}

QString ValidarEsquema(const QString& xml, const QString& arquivo)
{
    return rodar(
        QStringLiteral("xmllint"),
        {"--noout", "--nonet", "--schema", QDir(PastaSchemasInstalados()).filePath("cte/v4_0/" + arquivo)},
        xml);
}
