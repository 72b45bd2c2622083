#include "support/componente_mdfe_teste.h"

#include "manifestos_exemplo.h"
#include "support/certificados_teste.h"

#include "fiscal/dfe/senha_protegida.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

std::unique_ptr<AutoridadeNFe> IniciarAutoridadeMDFe()
{
    const QDir aqui(QStringLiteral(MDFE_TEST_DIR));
    return std::make_unique<AutoridadeNFe>(
        aqui.filePath(QStringLiteral("support/autoridade_mdfe.py")),
        QStringList{QStringLiteral("--esquemas-mdfe"),
                    QDir(PastaSchemasInstalados()).filePath(QStringLiteral("mdfe/v3_0"))},
        aqui.filePath(QStringLiteral("support/servicos_autoridade_mdfe.ini")),
        QStringLiteral("ZEDiMDFeServicos.ini"));
}

// A file that cannot be opened reads as empty text, so a check on its contents fails.
QString LerTexto(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void ConfigurarComponenteMDFe(TZEDiMDFe& mdfe, const QTemporaryDir& pasta, AutoridadeNFe* autoridade)
{
    // Keeps the installation key file inside the case's temporary folder, set before the password
    // is given below.
    DefinirArquivoChaveInstalacao(pasta.filePath(QStringLiteral("chave")));
    TConfiguracoesMDFe& c = mdfe.Configuracoes();
    c.Geral().setSSLLib(libOpenSSL);
    QFile pfx(CertificadosTeste::Obter().clientePfx);
    pfx.open(QIODevice::ReadOnly);
    c.Certificados().setDadosPFX(pfx.readAll());
    c.Certificados().setSenha(CertificadosTeste::Obter().senha);
    c.WebServices().setArquivoCAs(CertificadosTeste::Obter().ca);
    c.WebServices().setUF(QStringLiteral("SP"));
    c.WebServices().Ambiente = taHomologacao;
    c.WebServices().setTimeOut(20000);
    // A fixed offset keeps the documents' times independent of the machine's time zone.
    c.WebServices().TimeZoneConf.ModoDeteccao = tzManual;
    c.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    c.Arquivos().setPathSalvar(pasta.filePath(QStringLiteral("docs")));
    if (autoridade)
        c.Arquivos().setIniServicos(autoridade->TabelaServicos());
}

Manifesto& AdicionarRodoviario(TZEDiMDFe& mdfe, int numero, int chavesNFe)
{
    Manifesto& m = mdfe.Manifestos.Add();
    exemplo::Rodoviario(m.MDFe, chavesNFe, 1, numero);
    return m;
}

void ComAutoridadeMDFe::SetUp()
{
    autoridade = IniciarAutoridadeMDFe();
    ConfigurarComponenteMDFe(componente, pasta, autoridade.get());
}

void ComAutoridadeMDFe::requisicoesValidas()
{
    // Passes when nothing was received, so a case that must send has to check that separately.
    for (const auto& r : autoridade->Requisicoes()) {
        EXPECT_TRUE(r.esquemaValido) << r.raiz.toStdString() << ": " << r.erros.join('\n').toStdString();
        EXPECT_TRUE(r.assinaturaValida) << r.raiz.toStdString() << ": " << r.erros.join('\n').toStdString();
    }
}

QStringList ComAutoridadeMDFe::salvos(const QString& filtro) const
{
    QStringList r;
    QDirIterator it(pasta.path(), {filtro}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << it.next();
    return r;
}

QString ComAutoridadeMDFe::autorizar(int numero)
{
    // Leaves exactly one manifest, as Enviar demands, and makes Items(0) the one just sent.
    componente.Manifestos.Clear();
    AdicionarRodoviario(componente, numero);
    // ASSERT cannot be used in a function that returns a value, so after a failed send the key is
    // still returned.
    EXPECT_TRUE(componente.Enviar(1, false, true));
    return componente.Manifestos.Items(0).NumID();
}

mdfe::TInfEvento& ComAutoridadeMDFe::novoEvento(TpcnTpEvento tipo)
{
    // Empties the batch, which may hold only one event; do not use a reference from an earlier
    // call after this.
    componente.EventoMDFe.Evento.Clear();
    mdfe::TInfEvento& e = componente.EventoMDFe.Evento.New().InfEvento;
    e.dhEvento = QDateTime(QDate(2026, 5, 5), QTime(18, 0));
    e.tpEvento = tipo;
    return e;
}
