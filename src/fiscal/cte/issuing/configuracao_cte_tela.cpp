/*
 * Carries the CT-e settings between the INI file, the screen's structure and the component.
 * LerConfiguracaoCTe and GravarConfiguracaoCTe are a pair that must agree on sections, keys and
 * encodings, with most values kept per company and a few shared. LerEmitenteCTe collects the
 * issuer from the database and stops at the first missing item with a message for the user.
 * ConfigurarComponenteCTe then applies settings, issuer and certificate to the component and its
 * linked DACTE, and hands back the certificate's expiry for CertificadoCTeVencendo to judge.
 */
#include "fiscal/cte/issuing/configuracao_cte_tela.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/danfe/dacte_rl.h"
#include "fiscal/dfe/dfe_report.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "platform/sql/connection.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// The passwords of the settings file, encrypted under the installation's key; the key text names
// the value's purpose so a value copied from another key or file does not open here.
const QString ChaveSenhaSmtpCTe = QStringLiteral("NivaroCTeConfig.Pass");
const QString ChaveSenhaProxyCTe = QStringLiteral("NivaroCTeConfig.ProxyPass");
// Values in this section hold for every company in the file, unlike those in the section named
// after the company: changing the version or the synchronous mode for one changes it for all.
const QString SecaoGeralCTe = QStringLiteral("Geral");

// An empty folder stays empty; adding the slash would turn "not set" into the root of the disk.
QString PastaComBarraCTe(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Files of older versions keep passwords in the clear; they are encrypted at the next save.
QString LerSenhaCTe(const IniFile& ini, const QString& secao, const QString& chave, const QString& chaveCifra)
{
    const QString senha = ini.LerTexto(secao, chave);
    // The prefix decides how the value is read, so a file may hold clear and encrypted passwords
    // side by side while it is being converted.
    return senha.startsWith(QLatin1String("enc:")) ? LerSenhaIni(senha, chaveCifra, QString()) : senha;
}

QString GravarSenhaCTe(const QString& senha, const QString& chaveCifra)
{
    // An empty password is written as an empty value, so "no password" reads back as such without
    // passing through decryption.
    return senha.isEmpty() ? QString() : ProtegerSenhaIni(senha, chaveCifra);
}

// The e-mail body is a binary value: the hexadecimal text of its lines, each ended by CR LF, so a
// body of several lines survives the file's one line per key. A value that is no such text (a
// file of an older version, one line in the clear) reads as it stands.
QString GravarCorpoEmailCTe(const QString& corpo)
{
    if (corpo.isEmpty())
        return {};
    // Every line gets its CR LF, the last one included, and LerCorpoEmailCTe relies on that ending
    // to recognise the format. The body "Oi" is stored as 4F690D0A.
    const QStringList linhas = corpo.split(QLatin1Char('\n'));
    QString texto;
    for (const QString& l : linhas)
        texto += l + QStringLiteral("\r\n");
    return QString::fromLatin1(texto.toUtf8().toHex().toUpper());
}

QString LerCorpoEmailCTe(const QString& valor)
{
    // Whole pairs of hexadecimal digits are required, so ordinary text and an empty value fail the
    // match and are returned untouched.
    static const QRegularExpression hexa(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    if (!hexa.match(valor).hasMatch())
        return valor;
    const QByteArray bytes = QByteArray::fromHex(valor.toLatin1());
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    // A body saved by the Windows version holds the shop's single-byte code page.
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    // Clear text can look like hexadecimal: a body "1234" passes the pattern, but its two bytes do
    // not end in CR LF, so the original text is returned. Without this test it would come back as
    // garbage.
    if (!texto.endsWith(QStringLiteral("\r\n")))
        return valor;
    // Only the terminator added to the last line is dropped, so blank lines the user left at the
    // end of the body survive a save and a load.
    texto.chop(2);
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The CT-e layout of each index of the version list.
cte::TVersaoCTe VersaoCTeDoIndice(int indice)
{
    return indice == 1 ? cte::ve300 : cte::ve400;
}

// The index is the position saved under FormaEmissao, so the order of this list is part of the
// file format: 0 is normal issue, 3 is SVC-RS and 4 is SVC-SP. An index outside the list falls
// back to normal issue.
TpcnTipoEmissao FormaEmissaoCTe(int indice)
{
    static const TpcnTipoEmissao formas[] = {teNormal, teDPEC, teFSDA, teSVCRS, teSVCSP};
    return indice >= 0 && indice < 5 ? formas[indice] : teNormal;
}

} // namespace

// The file stores the position in this list under cstpadrao, not the code in the text. Inserting
// or reordering items would change the meaning of saved settings, and the fallback index 8 must go
// on naming the last item.
const QStringList ItensImpostoCTe{
    QStringLiteral("00 - TRIBUTAÇÃO NORMAL DO ICMS"),
    QStringLiteral("20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS"),
    QStringLiteral("40 - ICMS ISENÇÃO"),
    QStringLiteral("41 - ICMS NÃO TRIBUTADO"),
    QStringLiteral("51 - ICMS INDEFERIDO"),
    QStringLiteral("60 - ICMS COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTARIA"),
    QStringLiteral("90 - ICMS OUTROS"),
    QStringLiteral("91 - ICMS DEVIDO À UF DE ORIGEM DA PRESTAÇÃO"),
    QStringLiteral("SIMPLES NACIONAL")};

QString ArquivoConfiguracaoCTe()
{
    return PastaComBarraCTe(PastaPrograma()) + QStringLiteral("NivaroCTeConfig.ini");
}

QString PastaCTe()
{
    return PastaComBarraCTe(PastaPrograma()) + QStringLiteral("cte/");
}

// Used when the settings name no schema folder, both on reading and again when the component is
// configured.
QString PastaSchemasPadraoCTe()
{
    return PastaComBarraCTe(QDir(PastaSchemasInstalados()).filePath(QStringLiteral("cte/v4_0")));
}

// Each read carries its own default, so a missing file, section or key still yields a usable
// structure. Indexes that would select from a list are either corrected here or given a fallback
// where they are used.
ConfiguracaoCTeTela LerConfiguracaoCTe(const QString& arquivo, const QString& empresa)
{
    IniFile ini(arquivo);
    ini.Carregar();
    ConfiguracaoCTeTela c;
    c.CstPadrao = ini.LerInteiro(empresa, QStringLiteral("cstpadrao"), 8);
    // The list has nine items, 0 to 8; a 9 or a -1 from an edited file becomes 8, so the index can
    // be used on the list directly.
    if (c.CstPadrao < 0 || c.CstPadrao >= ItensImpostoCTe.size())
        c.CstPadrao = 8;
    c.Sincrono = ini.LerLogico(SecaoGeralCTe, QStringLiteral("enviaremmodosincrono"), true);
    // An index below 1 or past the list reads as 4.00: 2.00 is never put in force.
    c.VersaoDF = ini.LerInteiro(SecaoGeralCTe, QStringLiteral("VersaoDF"), 2);
    if (c.VersaoDF < 1 || c.VersaoDF > 2)
        c.VersaoDF = 2;
    c.NumSerie = ini.LerTexto(empresa, QStringLiteral("NumSerie")).trimmed();
    c.DACTE = ini.LerInteiro(empresa, QStringLiteral("DACTE"), 0);
    // Kept as read, even when out of range; FormaEmissaoCTe turns an unknown index into normal
    // issue when the component is configured.
    c.FormaEmissao = ini.LerInteiro(empresa, QStringLiteral("FormaEmissao"), 0);
    c.LogoMarca = ini.LerTexto(empresa, QStringLiteral("LogoMarca"));
    c.ExpandirLogo = ini.LerLogico(empresa, QStringLiteral("expandirlogo"), false);
    c.Salvar = ini.LerLogico(empresa, QStringLiteral("Salvar"), true);
    c.PathSalvar = ini.LerTexto(empresa, QStringLiteral("PathSalvar"));
    c.Ambiente = ini.LerInteiro(empresa, QStringLiteral("Ambiente"), 0);
    c.Visualizar = ini.LerLogico(empresa, QStringLiteral("Visualizar"), false);
    c.SmtpHost = ini.LerTexto(empresa, QStringLiteral("Host"));
    c.SmtpPort = ini.LerTexto(empresa, QStringLiteral("Port"));
    c.SmtpUser = ini.LerTexto(empresa, QStringLiteral("User"));
    c.SmtpPass = LerSenhaCTe(ini, empresa, QStringLiteral("Pass"), ChaveSenhaSmtpCTe);
    c.Assunto = ini.LerTexto(empresa, QStringLiteral("Assunto"));
    c.SSL = ini.LerLogico(empresa, QStringLiteral("SSL"), false);
    c.Mensagem = LerCorpoEmailCTe(ini.LerTexto(empresa, QStringLiteral("Mensagem")));
    c.ProxyHost = ini.LerTexto(empresa, QStringLiteral("ProxyHost"));
    // "Porta" is the proxy's port and "Port" the mail server's. The names differ by one letter,
    // and swapping them here or in GravarConfiguracaoCTe would exchange the two ports.
    c.ProxyPorta = ini.LerTexto(empresa, QStringLiteral("Porta"));
    c.ProxyUser = ini.LerTexto(empresa, QStringLiteral("ProxyUser"));
    c.ProxyPass = LerSenhaCTe(ini, empresa, QStringLiteral("ProxyPass"), ChaveSenhaProxyCTe);
    c.MotivoContingencia = ini.LerTexto(empresa, QStringLiteral("contingenciamotivo"));
    c.DataHoraContingencia = ini.LerTexto(empresa, QStringLiteral("contingenciadatahora"));
    c.PathSchemas = ini.LerTexto(empresa, QStringLiteral("PathSchemas"));
    if (c.PathSchemas.trimmed().isEmpty())
        c.PathSchemas = PastaSchemasPadraoCTe();
    return c;
}

bool GravarConfiguracaoCTe(const QString& arquivo, const QString& empresa, const ConfiguracaoCTeTela& c)
{
    IniFile ini(arquivo);
    // The file is loaded before writing so that other companies' sections, and keys this function
    // does not set, are still there when the whole file is saved.
    ini.Carregar();
    ini.GravarInteiro(empresa, QStringLiteral("cstpadrao"), c.CstPadrao);
    ini.GravarLogico(SecaoGeralCTe, QStringLiteral("enviaremmodosincrono"), c.Sincrono);
    ini.GravarInteiro(SecaoGeralCTe, QStringLiteral("VersaoDF"), c.VersaoDF);
    ini.GravarTexto(empresa, QStringLiteral("NumSerie"), c.NumSerie);
    ini.GravarInteiro(empresa, QStringLiteral("DACTE"), c.DACTE);
    ini.GravarInteiro(empresa, QStringLiteral("FormaEmissao"), c.FormaEmissao);
    ini.GravarTexto(empresa, QStringLiteral("LogoMarca"), c.LogoMarca);
    ini.GravarLogico(empresa, QStringLiteral("expandirlogo"), c.ExpandirLogo);
    ini.GravarLogico(empresa, QStringLiteral("Salvar"), c.Salvar);
    ini.GravarTexto(empresa, QStringLiteral("PathSalvar"), c.PathSalvar);
    ini.GravarInteiro(empresa, QStringLiteral("Ambiente"), c.Ambiente);
    ini.GravarLogico(empresa, QStringLiteral("Visualizar"), c.Visualizar);
    ini.GravarTexto(empresa, QStringLiteral("Host"), c.SmtpHost);
    ini.GravarTexto(empresa, QStringLiteral("Porta"), c.ProxyPorta);
    ini.GravarTexto(empresa, QStringLiteral("Port"), c.SmtpPort);
    ini.GravarTexto(empresa, QStringLiteral("User"), c.SmtpUser);
    // Each password is encrypted under the purpose text that LerConfiguracaoCTe uses for the same
    // key; the two must stay paired or the saved password no longer opens.
    ini.GravarTexto(empresa, QStringLiteral("Pass"), GravarSenhaCTe(c.SmtpPass, ChaveSenhaSmtpCTe));
    ini.GravarTexto(empresa, QStringLiteral("Assunto"), c.Assunto);
    ini.GravarLogico(empresa, QStringLiteral("SSL"), c.SSL);
    ini.GravarTexto(empresa, QStringLiteral("contingenciamotivo"), c.MotivoContingencia);
    ini.GravarTexto(empresa, QStringLiteral("contingenciadatahora"), c.DataHoraContingencia);
    ini.GravarTexto(empresa, QStringLiteral("Mensagem"), GravarCorpoEmailCTe(c.Mensagem));
    ini.GravarTexto(empresa, QStringLiteral("ProxyHost"), c.ProxyHost);
    ini.GravarTexto(empresa, QStringLiteral("ProxyUser"), c.ProxyUser);
    ini.GravarTexto(empresa, QStringLiteral("ProxyPass"), GravarSenhaCTe(c.ProxyPass, ChaveSenhaProxyCTe));
    ini.GravarTexto(empresa, QStringLiteral("PathSchemas"), c.PathSchemas);
    // Nothing set above counts as stored until this succeeds, so the caller must look at the
    // result.
    return ini.Salvar();
}

// Returns an empty text on success and the message for the user otherwise. On failure e may be
// partly filled, so its contents count only when the result is empty.
QString LerEmitenteCTe(Connection& conexao, const QString& empresa, EmitenteCTe& e)
{
    // Columns are read by position below, from 0 for recno to 15 for SpedContadorCpf. Adding or
    // moving a column here means renumbering every v(i) and the list of required fields.
    const ResultSet r = conexao.query(
        QStringLiteral("select recno,cnpj,fantasia,razaosocial,inscricaomunicipal,InscricaoEstadual,"
                       "Complemento,Endereco,Bairro,Cidade,cep,SiglaEstado,FaxEstado,Numero,SpedContadorCnpj,"
                       "SpedContadorCpf from empresa "
                       "where descricao=") +
        ColocarAspas(empresa) + QStringLiteral(" limit 1"));
    if (r.rows.empty())
        return NomeUsuario + QStringLiteral(", CNPJ da empresa (") + empresa +
               QStringLiteral(") não pode ficar em branco, corrija isso na tabela de Empresas.");
    const auto& l = r.rows[0];
    // A NULL column reads as an empty text, so the required fields treat NULL and blank alike.
    auto v = [&](int i) { return l[size_t(i)].value_or(QString()); };
    // Refuses a blank column, otherwise fills destino. With isento set, a text containing ISENTO
    // in any case is kept whole and anything else is reduced to its digits: "12.345-6" becomes
    // "123456".
    auto exigir = [&](int i, const char* rotulo, QString& destino, bool isento = false) {
        const QString t = v(i);
        if (t.trimmed().isEmpty())
            return NomeUsuario + QString::fromUtf8(rotulo) + empresa +
                   QStringLiteral(") não pode ficar em branco, corrija isso na tabela de Empresas.");
        destino = isento && t.toUpper().contains(QStringLiteral("ISENTO")) ? t
                  : isento                                                 ? SomenteNumeros(t)
                                                                           : t;
        return QString();
    };
    QString erro;
    // The order of this list is the order in which missing fields are reported, one message at a
    // time.
    for (auto campo : {std::tuple{1, ", CNPJ da empresa (", &e.Cnpj, true},
                       std::tuple{5, ", Inscricao Estadual da empresa (", &e.IE, true},
                       std::tuple{4, ", Inscricao Municipal da empresa (", &e.IM, true},
                       std::tuple{3, ", Inscricao Razão Social da empresa (", &e.RazaoSocial, false},
                       std::tuple{12, ", Telefone da empresa (", &e.Telefone, false},
                       std::tuple{10, ", cep da empresa (", &e.Cep, false},
                       std::tuple{7, ", Endereço da empresa (", &e.Endereco, false},
                       std::tuple{9, ", Cidade da empresa (", &e.Cidade, false}}) {
        erro = exigir(std::get<0>(campo), std::get<1>(campo), *std::get<2>(campo), std::get<3>(campo));
        if (!erro.isEmpty())
            return erro;
    }
    // Replaces the value the loop stored, which had been reduced to digits.
    e.Cnpj = CnpjSemMascara(v(1)); // an alphanumeric CNPJ keeps its letters
    e.Fantasia = v(2);
    e.UfWebService = v(11);
    // The normalised state is used for the checks and the city lookup, while UfWebService keeps
    // the column exactly as stored.
    e.Uf = v(11).trimmed().toUpper();
    static const QStringList ufs =
        QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO "
                       "RR RS SC SE SP TO")
            .split(QLatin1Char(' '));
    if (!ufs.contains(e.Uf))
        return NomeUsuario + QStringLiteral(", a sigla do estado (") + v(11) +
               QStringLiteral(") está incorreta,entre na tabela de estados e coloque a sigla correta.");
    // The state's code prefixes the municipality code, so a city name that exists in several
    // states finds the right one: for SP the pattern is 35%. The name itself must equal the one in
    // the cidade table.
    const ResultSet c =
        conexao.query(QStringLiteral("select cidadecodigo from cidade where cidadecodigo like ") +
                      ColocarAspas(QString::number(UFtoCUF(e.Uf)) + QLatin1Char('%')) +
                      QStringLiteral(" and cidade=") + ColocarAspas(e.Cidade) + QStringLiteral(" limit 1"));
    e.CodigoCidade = c.rows.empty() ? QString() : c.rows[0][0].value_or(QString());
    if (e.CodigoCidade.trimmed().isEmpty())
        return NomeUsuario + QStringLiteral(", código da cidade (") + e.Cidade +
               QStringLiteral(") está incorreto,entre na tabela de cidades e coloque o código "
                              "correspondente a cidade (") +
               e.Cidade + QLatin1Char(')');
    e.Numero = v(13);
    e.ContadorCnpj = v(14);
    e.ContadorCpf = v(15);
    e.Complemento = v(6);
    e.Bairro = v(8);
    const ResultSet crt = conexao.query(QStringLiteral("select crt from configfiscal where id_empresa=") +
                                        ColocarAspas(v(0)) + QStringLiteral(" limit 1"));
    // No row, a NULL and a blank all count as not configured and take the default of the next
    // line.
    const QString codigo = crt.rows.empty() ? QString() : crt.rows[0][0].value_or(QString()).trimmed();
    e.Crt = codigo.isEmpty() ? QStringLiteral("3") : codigo;
    return {};
}

// Returns the expiry date of the certificate file, or an invalid date when no file is given. The
// DACTE must already be linked to the component, as its printing options are set here too.
QDateTime ConfigurarComponenteCTe(TZEDiCTe& componente, const ConfiguracaoCTeTela& c,
                                  const EmitenteCTe& emitente, const CertificadoCTe& certificado)
{
    TConfiguracoesCTe& conf = componente.Configuracoes();
    // The company's A1 file replaces the store's serial number of the Windows version.
    conf.Certificados().setNumeroSerie(c.NumSerie);
    if (!certificado.Arquivo.trimmed().isEmpty()) {
        // A serial number that changed has put the store in the file's place; the file is given
        // again so that it, not the store, signs.
        if (!componente.SSL().NumeroSerie().isEmpty())
            conf.Certificados().setArquivoPFX(QString());
        conf.Certificados().setArquivoPFX(certificado.Arquivo);
        conf.Certificados().setSenha(certificado.Senha);
    }
    conf.Certificados().VerificarValidade = false;
    TArquivosConfCTe& arq = conf.Arquivos();
    arq.AdicionarLiteral = true;
    arq.EmissaoPathCTe = true;
    arq.setSepararPorMes(true);
    arq.PathCTe = PastaCTe();
    // This switch is on regardless of the screen; the user's own choice to save goes to
    // Geral().Salvar further down.
    arq.Salvar = true;
    arq.setPathSchemas(c.PathSchemas.trimmed().isEmpty() ? PastaSchemasPadraoCTe() : c.PathSchemas.trimmed());
    // Asked for only after the base folder and the month separation are set above. The one result
    // serves both as the save folder and as the folder of the DACTE's PDFs, keeping the two
    // together.
    const QString pasta = arq.GetPathCTe(QDateTime(), QString(), QString());
    arq.setPathSalvar(pasta);
    conf.Geral().FormaEmissao = FormaEmissaoCTe(c.FormaEmissao);
    conf.Geral().SetVersaoDF(VersaoCTeDoIndice(c.VersaoDF));
    conf.Geral().Salvar = c.Salvar;
    AplicarServicosDaTela(conf.WebServices(), {c.Ambiente == 0, emitente.Uf, c.Visualizar, c.ProxyHost,
                                               c.ProxyPorta, c.ProxyUser, c.ProxyPass});
    // The component knows its DACTE only by the link interface, so the cast reaches the report
    // side of the same object. It gives null when no DACTE is linked or it is no such report, and
    // the options are then skipped.
    if (auto* impressora = dynamic_cast<TZEDiDFeReport*>(componente.DACTE())) {
        impressora->setPathPDF(pasta);
        impressora->ExpandeLogoMarca = c.ExpandirLogo;
        impressora->Logo = c.LogoMarca;
        impressora->MostraPreview = true;
    }
    if (auto* dacte = dynamic_cast<TZEDiCTeDACTeRL*>(componente.DACTE())) {
        dacte->TipoDACTe = c.DACTE == 0 ? tiRetrato : tiPaisagem;
        dacte->TamanhoPapel = tpA4_2vias; // prints the portrait layout once
    }
    // Without a file there is no date to read; the invalid date returned makes
    // CertificadoCTeVencendo answer false.
    if (certificado.Arquivo.trimmed().isEmpty())
        return {};
    return componente.SSL().GetCertDataVenc();
}

// Warns when the certificate ends before the midnight that opens the tenth day from hoje, or has
// already ended. On the 1st the limit is 00:00 of the 11th: an expiry at 23:59 on the 10th warns,
// one at exactly 00:00 on the 11th does not.
bool CertificadoCTeVencendo(const QDateTime& validade, const QDate& hoje)
{
    return validade.isValid() && QDateTime(hoje.addDays(10), QTime(0, 0)) > validade;
}
