/*
 * Loads and saves the NFC-e form's settings in an INI file, and holds the small rules the form
 * applies to them: decimal places, proxy, XML download list and command-line parameters. Reading
 * and saving resolve the file the same way and use the same section and key names, so a key
 * changed on one side must change on the other. The settings travel as one plain structure, which
 * the proxy routine then hands to the component. Nothing is cached between calls: each load or
 * save opens the file anew.
 */
#include "fiscal/nfce/issuing/config_form_nfce.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString Geral = QStringLiteral("Geral");
const QString Proxy = QStringLiteral("Proxy");
const QString Danfe = QStringLiteral("danfe");

// Passwords are written under the installation's own key; an older file's clear text is read as
// it stands.
QString LerSenha(const IniFile& ini, const QString& secao, const QString& chave)
{
    // The "enc:" prefix alone decides: text that has it is decrypted, anything else is returned
    // unchanged. A clear password that itself began with "enc:" would therefore be taken for an
    // encrypted one.
    const QString gravada = ini.LerTexto(secao, chave);
    return gravada.startsWith(QLatin1String("enc:")) ? LerSenhaIni(gravada, QString(), QString()) : gravada;
}

QString ArquivoOuPadrao(const QString& arquivo)
{
    return arquivo.isEmpty() ? ArquivoConfiguracaoNFCe() : arquivo;
}

} // namespace

QString ArquivoConfiguracaoNFCe()
{
    // Only the last extension is dropped, so "loja.pdv.exe" gives "loja.pdv.ini". The fixed name
    // below covers an application path that yields no base name.
    QString nome = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (nome.isEmpty())
        nome = QStringLiteral("zefra");
    return QDir(PastaPrograma()).filePath(nome + QStringLiteral(".ini"));
}

ConfiguracaoFormNFCe LerConfiguracaoFormNFCe(const QString& empresa, const QString& arquivo)
{
    IniFile ini(ArquivoOuPadrao(arquivo));
    ini.Carregar();
    ConfiguracaoFormNFCe c;
    c.PathSalvar = ini.LerTexto(Geral, "PathSalvar");
    c.ProxyHost = ini.LerTexto(Proxy, "Host");
    c.ProxyPorta = ini.LerTexto(Proxy, "Porta");
    c.ProxyUser = ini.LerTexto(Proxy, "User");
    c.ProxySenha = LerSenha(ini, Proxy, "Pass");
    // The structure's own initial value is passed as the fallback, so a file without this key
    // leaves the width at "280". The two margins work the same way.
    c.LarguraPagina = ini.LerTexto(Danfe, "largurapagina", c.LarguraPagina);
    c.MargemDireita = ini.LerTexto(Danfe, "margemdireita", c.MargemDireita);
    c.MargemEsquerda = ini.LerTexto(Danfe, "margemesquerda", c.MargemEsquerda);
    c.VersaoSchemas = ini.LerTexto(empresa, "versaoschemas");
    c.DescricaoResumida = ini.LerLogico(empresa, "descricaoresumidananota", false);
    c.VendaVeiculos = ini.LerLogico(empresa, "usarcamposespecificosveiculos", false);
    c.GerarPrevia = ini.LerLogico(empresa, "gerarprevianfe", false);
    c.InformarDuplicata = ini.LerLogico(empresa, "informarnumeroduplicata", false);
    c.Visualizar = ini.LerLogico(empresa, "Visualizar", false);
    c.ContingenciaAuto = ini.LerLogico(empresa, "contingenciaauto", false);
    c.CasasQtde = ini.LerTexto(empresa, "casasqtde");
    c.CasasVenda = ini.LerTexto(empresa, "casasvenda");
    c.EnviaNumPedido = ini.LerLogico(empresa, "envianumpedido", false);
    return c;
}

bool GravarConfiguracaoFormNFCe(const QString& empresa, const ConfiguracaoFormNFCe& c, const QString& arquivo)
{
    const QString caminho = ArquivoOuPadrao(arquivo);
    // Made private before anything is written: the save keeps the permissions of the file it replaces.
    {
        // NewOnly makes the open fail if the file appeared after the exists() check, and the save
        // then stops with false. The inner block closes the handle before IniFile works on the
        // same path.
        QFile f(caminho);
        if (!f.exists() && !f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return false;
    }
    // A file that already existed skipped the creation above, so its permissions are narrowed
    // here, before the password is written.
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    IniFile ini(caminho);
    // The present content is loaded first so that keys this routine doesn't write are still there
    // when the whole file is saved.
    ini.Carregar();
    // Written as a constant: no field of the structure stands behind this key.
    ini.GravarLogico(Geral, "Salvar", true);
    ini.GravarTexto(Geral, "PathSalvar", c.PathSalvar);
    ini.GravarTexto(Proxy, "Host", c.ProxyHost);
    ini.GravarTexto(Proxy, "Porta", c.ProxyPorta);
    ini.GravarTexto(Proxy, "User", c.ProxyUser);
    // An empty password is stored as empty text and not encrypted, so it has no prefix and reads
    // back as empty.
    ini.GravarTexto(Proxy, "Pass",
                    c.ProxySenha.isEmpty() ? QString() : ProtegerSenhaIni(c.ProxySenha, QString()));
    ini.GravarTexto(Danfe, "largurapagina", c.LarguraPagina);
    ini.GravarTexto(Danfe, "margemdireita", c.MargemDireita);
    ini.GravarTexto(Danfe, "margemesquerda", c.MargemEsquerda);
    ini.GravarTexto(empresa, "versaoschemas", c.VersaoSchemas);
    ini.GravarLogico(empresa, "descricaoresumidananota", c.DescricaoResumida);
    ini.GravarLogico(empresa, "usarcamposespecificosveiculos", c.VendaVeiculos);
    ini.GravarLogico(empresa, "gerarprevianfe", c.GerarPrevia);
    ini.GravarLogico(empresa, "informarnumeroduplicata", c.InformarDuplicata);
    const EmitenteConfigNFCe& e = c.Emitente;
    // Pairs each key with a pointer into the caller's structure, which outlives the loop. A new
    // emitter field needs only another pair here.
    const std::pair<const char*, const QString*> emitente[] = {{"CNPJ", &e.Cnpj},
                                                               {"IE", &e.IE},
                                                               {"RazaoSocial", &e.RazaoSocial},
                                                               {"Fantasia", &e.Fantasia},
                                                               {"Fone", &e.Fone},
                                                               {"CEP", &e.Cep},
                                                               {"Logradouro", &e.Logradouro},
                                                               {"Numero", &e.Numero},
                                                               {"Complemento", &e.Complemento},
                                                               {"Bairro", &e.Bairro},
                                                               {"CodCidade", &e.CodCidade},
                                                               {"Cidade", &e.Cidade},
                                                               {"UF", &e.UF}};
    for (const auto& [chave, valor] : emitente)
        ini.GravarTexto(empresa, chave, *valor);
    ini.GravarLogico(empresa, "Visualizar", c.Visualizar);
    ini.GravarLogico(empresa, "contingenciaauto", c.ContingenciaAuto);
    ini.GravarTexto(empresa, "casasqtde", c.CasasQtde);
    ini.GravarTexto(empresa, "casasvenda", c.CasasVenda);
    ini.GravarLogico(empresa, "envianumpedido", c.EnviaNumPedido);
    const bool gravado = ini.Salvar();
    // Applied again to whatever file the save left at this path. The returned value speaks for the
    // save alone.
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return gravado;
}

int CasasQtdeNFCe(const QString& texto)
{
    // The cast drops any fraction before the floor is applied: 3.9 gives 3, and -1 gives 0.
    return std::max(int(TextoParaValor(texto)), 0);
}

int CasasVendaNFCe(const QString& texto)
{
    // Same steps with a floor of 2: 1 gives 2, while 4 stays 4.
    return std::max(int(TextoParaValor(texto)), 2);
}

void AplicarProxyNFCe(TZEDiNFe& componente, const ConfiguracaoFormNFCe& c)
{
    auto& ws = componente.Configuracoes().WebServices();
    // A host of blanks counts as none. All four values are then set to empty, so the port and
    // credentials of an earlier proxy don't stay on the component. User and password go untrimmed,
    // since a space may belong to them.
    const bool com = !c.ProxyHost.trimmed().isEmpty();
    ws.setProxyHost(com ? c.ProxyHost.trimmed() : QString());
    ws.setProxyPort(com ? c.ProxyPorta.trimmed() : QString());
    ws.setProxyUser(com ? c.ProxyUser : QString());
    ws.setProxyPass(com ? c.ProxySenha : QString());
}

QString IncluirAutorizadoXmlNFCe(const QString& texto, QStringList& lista)
{
    const QString n = CnpjSemMascara(texto); // an alphanumeric CNPJ keeps its letters
    // The length picks the check: 14 characters are tested as a CNPJ, 11 as a CPF. Wrong check
    // digits are reported even when the list is already full.
    if (n.size() == 14 && !ValidarCnpj(n))
        return QStringLiteral("Dígito Verificador do CNPJ Incorreto. Verifique !!!");
    if (n.size() == 11 && !ValidarCpf(n))
        return QStringLiteral("Dígito Verificador do CPF Incorreto. Verifique !!!");
    // With any other length a full list is reported first: five digits typed against 10 entries
    // give the limit message, against 9 the message about CNPJ or CPF.
    if (n.size() != 11 && n.size() != 14)
        return lista.size() >= 10 ? QStringLiteral("número máximo de 10 registros!")
                                  : QStringLiteral("somente CNPJ ou CPF devem ser informados nesse campo!");
    if (lista.size() >= 10)
        return QStringLiteral("número máximo de 10 registros!");
    lista << n;
    return {};
}

ParametrosNFCe LerParametrosNFCe(const QStringList& argumentos)
{
    ParametrosNFCe p;
    // Positions 6 to 11 get empty texts as placeholders, so that Textos[12] is still parameter 12.
    // value() returns an empty text past the end, so a short command line still fills all 16
    // entries.
    for (int i = 0; i < 16; ++i)
        p.Textos << (i >= 6 && i <= 11 ? QString() : argumentos.value(i));
    // Numbers keep their parameter's index too, which leaves Numeros[0] to Numeros[5] at zero.
    for (int i = 6; i <= 11; ++i)
        p.Numeros[i] = TextoParaValor(argumentos.value(i));
    return p;
}
