/*
 * Carries a company's MDF-e settings from the ini file and its registry row into the component.
 * The ini file has one section per company, read with defaults and written back key by key, with
 * the proxy password encrypted on the way out. ConfigurarComponenteMDFe then applies settings,
 * emitter and certificate together, in an order that matters for the certificate and for the
 * folders. It has to run again after a change of company or settings, because the component
 * receives values and does not read the file itself.
 */
#include "fiscal/mdfe/issuing/configuracao_mdfe_tela.h"

#include "core/business/codigos_endereco.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_report.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"
#include "platform/sql/connection.h"

#include <QDir>
#include <QFile>

namespace {

// The proxy password of the settings file: encrypted under the installation's key; the key text
// names the file's purpose so a value copied from another settings file does not open here.
const QString ChaveSenhaProxyMDFe = QStringLiteral("NivaroMDFeConfig.Pass");

// Ends a folder with a slash so that names can be appended. An empty folder stays empty, as a lone
// slash would mean the root of the disk.
QString ComBarra(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

} // namespace

QString ArquivoConfiguracaoMDFe()
{
    return ComBarra(PastaPrograma()) + QStringLiteral("NivaroMDFeConfig.ini");
}

QString PastaMDFe()
{
    return ComBarra(PastaPrograma()) + QStringLiteral("mdfe/");
}

QString PastaSchemasPadraoMDFe()
{
    // The schemas ship with the program, one folder per layout; the component reads the files of
    // the folder itself, not of folders under it.
    return ComBarra(QDir(PastaSchemasInstalados()).filePath(QStringLiteral("mdfe/v3_0")));
}

bool SchemasMDFePresentes(const QString& pasta)
{
    // Either file is enough, and both names are fixed to layout 3.00 whatever version the settings
    // choose. QDir takes an empty path as the current directory, so pass a real folder.
    const QDir d(pasta);
    return QFile::exists(d.filePath(QStringLiteral("mdfe_v3.00.xsd"))) ||
           QFile::exists(d.filePath(QStringLiteral("enviMDFe_v3.00.xsd")));
}

// The defaults given here repeat those of ConfiguracaoMDFeTela and must change together with them.
// A company without a section thus starts in homologation, with layout 3.00 and normal emission.
ConfiguracaoMDFeTela LerConfiguracaoMDFe(const QString& arquivo, const QString& empresa)
{
    IniFile ini(arquivo);
    ini.Carregar();
    ConfiguracaoMDFeTela c;
    c.NumSerie = ini.LerTexto(empresa, QStringLiteral("NumSerie"));
    c.FormaEmissao = ini.LerInteiro(empresa, QStringLiteral("FormaEmissao"), 0);
    c.Salvar = ini.LerLogico(empresa, QStringLiteral("Salvar"), true);
    c.ExpandirLogo = ini.LerLogico(empresa, QStringLiteral("expandirlogo"), false);
    c.VersaoDF = ini.LerInteiro(empresa, QStringLiteral("VersaoDF"), 1);
    c.Ambiente = ini.LerInteiro(empresa, QStringLiteral("Ambiente"), 1);
    c.Visualizar = ini.LerLogico(empresa, QStringLiteral("Visualizar"), false);
    c.Host = ini.LerTexto(empresa, QStringLiteral("Host"));
    c.Porta = ini.LerTexto(empresa, QStringLiteral("Porta"));
    c.User = ini.LerTexto(empresa, QStringLiteral("User"));
    // Files of older versions keep the proxy password in the clear; it is encrypted at the next save.
    const QString senha = ini.LerTexto(empresa, QStringLiteral("Pass"));
    // The "enc:" prefix tells an encrypted value from a plain one; only the former goes through
    // decryption.
    c.Pass =
        senha.startsWith(QLatin1String("enc:")) ? LerSenhaIni(senha, ChaveSenhaProxyMDFe, QString()) : senha;
    c.DAMDFe = ini.LerInteiro(empresa, QStringLiteral("DAMDFe"), 0);
    c.LogoMarca = ini.LerTexto(empresa, QStringLiteral("LogoMarca"));
    c.PathSchemas = ini.LerTexto(empresa, QStringLiteral("PathSchemas"));
    // A blank path is replaced at once, so callers receive a usable folder, and a later save of
    // this structure writes that folder out.
    if (c.PathSchemas.trimmed().isEmpty())
        c.PathSchemas = PastaSchemasPadraoMDFe();
    return c;
}

bool GravarConfiguracaoMDFe(const QString& arquivo, const QString& empresa, const ConfiguracaoMDFeTela& c)
{
    IniFile ini(arquivo);
    // The file is loaded before it is changed, so that the sections of the other companies survive
    // when the whole is saved.
    ini.Carregar();
    ini.GravarTexto(empresa, QStringLiteral("NumSerie"), c.NumSerie);
    ini.GravarInteiro(empresa, QStringLiteral("FormaEmissao"), c.FormaEmissao);
    ini.GravarLogico(empresa, QStringLiteral("Salvar"), c.Salvar);
    ini.GravarLogico(empresa, QStringLiteral("expandirlogo"), c.ExpandirLogo);
    ini.GravarInteiro(empresa, QStringLiteral("VersaoDF"), c.VersaoDF);
    ini.GravarInteiro(empresa, QStringLiteral("Ambiente"), c.Ambiente);
    ini.GravarLogico(empresa, QStringLiteral("Visualizar"), c.Visualizar);
    ini.GravarTexto(empresa, QStringLiteral("Host"), c.Host);
    ini.GravarTexto(empresa, QStringLiteral("Porta"), c.Porta);
    ini.GravarTexto(empresa, QStringLiteral("User"), c.User);
    // An empty password is written as empty text, without encryption, so it reads back as empty
    // through the plain branch.
    ini.GravarTexto(empresa, QStringLiteral("Pass"),
                    c.Pass.isEmpty() ? QString() : ProtegerSenhaIni(c.Pass, ChaveSenhaProxyMDFe));
    ini.GravarInteiro(empresa, QStringLiteral("DAMDFe"), c.DAMDFe);
    ini.GravarTexto(empresa, QStringLiteral("LogoMarca"), c.LogoMarca);
    ini.GravarTexto(empresa, QStringLiteral("PathSchemas"), c.PathSchemas);
    return ini.Salvar();
}

bool LerEmitenteMDFe(Connection& conexao, const QString& empresa, EmitenteMDFe& e)
{
    // The values are read below by position, so the order of this column list and the indexes 0 to
    // 12 must change together.
    const ResultSet r = conexao.query(
        QStringLiteral(
            "select cnpj,fantasia,razaosocial,inscricaomunicipal,InscricaoEstadual,Complemento,"
            "Endereco,Bairro,Cidade,cep,SiglaEstado,FaxEstado,Numero from empresa where descricao=") +
        ColocarAspas(empresa) + QStringLiteral(" limit 1"));
    // The caller's structure is left untouched when the company is not found.
    if (r.rows.empty())
        return false;
    const auto& l = r.rows[0];
    // A database null becomes an empty string.
    auto v = [&](int i) { return l[size_t(i)].value_or(QString()); };
    e.Cnpj = CnpjSemMascara(v(0)); // an alphanumeric CNPJ keeps its letters
    e.Fantasia = v(1);
    e.RazaoSocial = v(2);
    e.IM = SomenteNumeros(v(3));
    e.IE = SomenteNumeros(v(4));
    e.Complemento = v(5);
    e.Endereco = v(6);
    e.Bairro = v(7);
    e.Cidade = v(8);
    e.Cep = v(9);
    e.Uf = v(10);
    // Starts as the company's own state, so it must be set again after this call if another
    // authority was chosen.
    e.UfWebService = e.Uf;
    e.Telefone = v(11);
    e.Numero = v(12);
    QString codigo;
    // Needs the state and the city together, which is why it runs after both are filled.
    CodigoIbgeCidade(e.Uf, e.Cidade, codigo);
    e.CodigoCidade = codigo;
    return true;
}

// Can be called repeatedly on the same component. The serial number goes in before the certificate
// file, and the path options before the day's folder is worked out.
QDateTime ConfigurarComponenteMDFe(TZEDiMDFe& componente, const ConfiguracaoMDFeTela& c,
                                   const EmitenteMDFe& emitente, const CertificadoMDFe& certificado)
{
    TConfiguracoesMDFe& conf = componente.Configuracoes();
    // The company's A1 file replaces the store's serial number of the Windows version.
    conf.Certificados().setNumeroSerie(c.NumSerie);
    // A serial number that changed has put the store in the file's place; the file is given again
    // so that it, not the store, signs (a company switch kept neither and failed to read it).
    if (!certificado.Arquivo.trimmed().isEmpty() && !componente.SSL().NumeroSerie().isEmpty())
        conf.Certificados().setArquivoPFX(QString());
    conf.Certificados().setArquivoPFX(certificado.Arquivo);
    conf.Certificados().setSenha(certificado.Senha);
    // The component's own validity check is off; the expiry goes back to the caller, who can pass
    // it to CertificadoVencendo.
    conf.Certificados().VerificarValidade = false;
    TArquivosConfMDFe& arq = conf.Arquivos();
    arq.AdicionarLiteral = true;
    arq.EmissaoPathMDFe = true;
    arq.setSepararPorMes(true);
    arq.PathMDFe = PastaMDFe();
    arq.Salvar = true;
    arq.setPathSchemas(c.PathSchemas.trimmed());
    // Built from the options set just above, so they must come first. The folder is fixed for the
    // moment of this call: a program left running into the next month keeps it until it is
    // configured again.
    const QString pastaHoje = arq.GetPathMDFe(QDateTime::currentDateTime(), QString(), QString());
    conf.Geral().FormaEmissao = c.FormaEmissao == 1 ? teContingencia : teNormal;
    conf.Geral().Salvar = c.Salvar;
    // Any other index leaves the component's version as it was.
    if (c.VersaoDF == 0)
        conf.Geral().VersaoDF = mdfe::ve100;
    else if (c.VersaoDF == 1)
        conf.Geral().VersaoDF = mdfe::ve300;
    arq.setPathSalvar(pastaHoje);
    AplicarServicosDaTela(conf.WebServices(),
                          {c.Ambiente == 0, emitente.Uf, c.Visualizar, c.Host, c.Porta, c.User, c.Pass});
    // The cast gives null both when no printer is linked and when the linked one is not a
    // TZEDiDFeReport; these report options are then skipped.
    if (auto* impressora = dynamic_cast<TZEDiDFeReport*>(componente.DAMDFE())) {
        impressora->setPathPDF(pastaHoje);
        impressora->ExpandeLogoMarca = c.ExpandirLogo;
        impressora->Logo = c.LogoMarca;
        impressora->MostraPreview = true;
    }
    // The orientation's choice is stored by its index: "1" portrait, "2" landscape.
    if (TZEDiMDFeDAMDFeClass* damdfe = componente.DAMDFE())
        damdfe->TipoDAMDFe = c.DAMDFe == 1 ? tiPaisagem : tiRetrato;
    // Without a file no certificate is asked for its date, and the empty result is an invalid
    // QDateTime, which CertificadoVencendo answers with false.
    if (certificado.Arquivo.trimmed().isEmpty())
        return {};
    return componente.SSL().GetCertDataVenc();
}

bool CertificadoVencendo(const QDateTime& validade, const QDate& hoje)
{
    // The limit is midnight at the start of the tenth day from today. With today the 1st, a
    // certificate ending at 23:59 on the 10th warns, and one ending at 00:00 on the 11th does not
    // yet. One already expired warns too.
    return validade.isValid() && QDateTime(hoje.addDays(10), QTime(0, 0)) > validade;
}
