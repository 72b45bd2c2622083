/*
 * Loads and saves one company's SAT settings and reads that company's emitter data from the
 * database. Reading starts from the caller's defaults and replaces fields with the keys found in
 * the INI file; saving loads the same file, overwrites its keys and writes it back, so the two
 * functions must agree on section and key names. Workstation-wide keys sit in fixed sections,
 * while environment, regimes and series sit in a section named by the company. Secrets pass
 * through one helper pair that encrypts on saving and decrypts on reading. The emitter's state and
 * regime can serve as defaults, so a caller reads the emitter first.
 */
#include "fiscal/sat/issuing/config_sat.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "platform/sql/connection.h"

namespace {

// Each secret has a key text of its own, so a value copied from another key or another settings
// file does not open here.
const QString ChaveCodigoAtivacaoSat = QStringLiteral("NivaroSatConfig.CodigoAtivacao");
// These key texts are part of the stored format: changing one makes the values already encrypted
// with it unreadable, and the reading and saving functions must pass the same one for the same
// key.
const QString ChaveSenhaWifiSat = QStringLiteral("NivaroSatConfig.Rede.codigo");
const QString ChaveSenhaPppoeSat = QStringLiteral("NivaroSatConfig.Rede.senha");
const QString ChaveSenhaProxySat = QStringLiteral("NivaroSatConfig.Rede.proxy_senha");

// Only a missing key gives `padrao`. A key that is present but blank comes back blank, so a secret
// the user cleared stays cleared.
QString LerSegredoSat(const IniFile& ini, const QString& secao, const QString& chave,
                      const QString& chaveCifra, const QString& padrao)
{
    if (!ini.ChaveExiste(secao, chave))
        return padrao;
    // The "enc:" prefix decides how the stored text is taken: with it the value is decrypted with
    // the key text of this entry, without it the value is returned as it stands.
    const QString gravado = ini.LerTexto(secao, chave);
    // Files of older versions keep the secret in the clear.
    return gravado.startsWith(QLatin1String("enc:")) ? LerSenhaIni(gravado, chaveCifra, QString()) : gravado;
}

void GravarSegredoSat(IniFile& ini, const QString& secao, const QString& chave, const QString& chaveCifra,
                      const QString& valor)
{
    // An empty secret is written as an empty value and not as the encryption of an empty text, so
    // the file shows plainly that none is set.
    ini.GravarTexto(secao, chave, valor.isEmpty() ? QString() : ProtegerSenhaIni(valor, chaveCifra));
}

// Reads a number typed with either decimal mark: "0,07" and "0.07" both give 0.07. Text that is
// still no number, such as "1.234,5", which becomes "1.234.5", gives `padrao`, as a missing key
// does.
double LerRealSat(const IniFile& ini, const QString& secao, const QString& chave, double padrao)
{
    if (!ini.ChaveExiste(secao, chave))
        return padrao;
    bool ok = false;
    const double v = ini.LerTexto(secao, chave).trimmed().replace(',', '.').toDouble(&ok);
    return ok ? v : padrao;
}

// Ten significant digits in the shortest form, with a point whatever the system's locale: 0.07 is
// written as "0.07" and 2.0 as "2". LerRealSat reads both back unchanged.
QString TextoRealSat(double valor)
{
    return QString::number(valor, 'g', 10);
}

} // namespace

// The settings file receives this number under [SwH] at each save, but LerConfiguracaoSat does not
// read it back: editing that key by hand has no effect on the value used here.
QString CnpjSoftwareHouseSat()
{
    return QStringLiteral("16716114000172");
}

QString AssinaturaSoftwareHousePadraoSat()
{
    return QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");
}

// Any value other than 0 counts as homologation, so an odd number in the file never turns into
// production.
QString ConfiguracaoSat::TextoAmbiente() const
{
    return EmHomologacao() ? QStringLiteral("Homologação") : QStringLiteral("Produção");
}

// A folder given by the caller wins; otherwise "Input" becomes "Integrador/Input" under
// PastaSistema. Only an empty text counts as not given, so a text of blanks is returned as it is.
QString PastaIntegradorPadrao(const QString& padrao, const QString& sub)
{
    if (!padrao.isEmpty())
        return padrao;
    return PastaSistema + QStringLiteral("/Integrador/") + sub;
}

QString ArquivoConfiguracaoSat()
{
    // The separator is added only when it is needed. An empty program folder gives the bare file
    // name, not "/NivaroSatConfig.ini", which would point at the root of the disk.
    QString pasta = PastaPrograma();
    if (!pasta.isEmpty() && !pasta.endsWith('/'))
        pasta += '/';
    return pasta + QStringLiteral("NivaroSatConfig.ini");
}

// Each read falls back on one of two kinds of default: a fixed value, or the matching field of `p`
// for what the caller already knows, such as the printer's values, the state and the regime. When
// adding a key, choose which kind it needs and add it to GravarConfiguracaoSat as well.
ConfiguracaoSat LerConfiguracaoSat(const QString& arquivo, const QString& empresa, const ConfiguracaoSat& p)
{
    IniFile ini(arquivo);
    ini.Carregar();
    const QString sat = QStringLiteral("SAT");
    // Starting from a copy keeps the caller's value in a field that has no key in the file, such
    // as UTF8.
    ConfiguracaoSat c = p;
    c.Modelo = ini.LerInteiro(sat, "Modelo", 0);
    c.ArqLog = ini.LerTexto(sat, "ArqLog", QStringLiteral("ZEDiSAT.log"));
    // The default comes from a fresh ConfiguracaoSat and not from `p`, so a library name held by
    // the caller does not stand in for a missing key.
    c.NomeDLL = ini.LerTexto(sat, "NomeDLL", ConfiguracaoSat{}.NomeDLL);
    c.CodigoAtivacao = LerSegredoSat(ini, sat, "CodigoAtivacao", ChaveCodigoAtivacaoSat, QString());
    // The state falls back in three steps: the file's key, then the caller's code, then "35". The
    // last one is reached when the company has no state or was not found.
    const QString uf = p.CodigoUF.trimmed().isEmpty() ? QStringLiteral("35") : p.CodigoUF;
    c.CodigoUF = ini.LerTexto(sat, "CodigoUF", uf);
    c.NumeroCaixa = ini.LerInteiro(sat, "NumeroCaixa", 1);
    // Read from the company's section with 1 as the default, so a company that has no section yet
    // issues in homologation until production is chosen for it.
    c.Ambiente = ini.LerInteiro(empresa, "Ambiente", 1);
    c.PaginaDeCodigo = ini.LerInteiro(sat, "PaginaDeCodigo", 0);
    c.versaoDadosEnt = LerRealSat(ini, sat, "versaoDadosEnt", 0.07);
    c.FormatarXML = ini.LerLogico(sat, "FormatarXML", true);
    c.SalvarCFe = ini.LerLogico(sat, "SalvarCFe", true);
    c.SalvarCFeCanc = ini.LerLogico(sat, "SalvarCFeCanc", true);
    c.SalvarEnvio = ini.LerLogico(sat, "SalvarEnvio", true);
    c.SepararPorCNPJ = ini.LerLogico(sat, "SepararPorCNPJ", true);
    c.SepararPorMES = ini.LerLogico(sat, "SepararPorMES", true);
    // The caller's folder, if any, is the default here; without one the folder under PastaSistema
    // is used. A key present in the file wins over both.
    c.IntegradorPastaInput = ini.LerTexto(QStringLiteral("Integrador"), "PastaInput",
                                          PastaIntegradorPadrao(p.IntegradorPastaInput, "Input"));
    c.IntegradorPastaOutput = ini.LerTexto(QStringLiteral("Integrador"), "PastaOutput",
                                           PastaIntegradorPadrao(p.IntegradorPastaOutput, "Output"));
    const QString pos = QStringLiteral("PosPrinter");
    c.PosModelo = ini.LerInteiro(pos, "Modelo", p.PosModelo);
    c.PosPorta = ini.LerTexto(pos, "Porta", p.PosPorta);
    c.PosPaginaDeCodigo = ini.LerInteiro(pos, "PaginaDeCodigo", p.PosPaginaDeCodigo);
    c.PosParamsString = ini.LerTexto(pos, "ParamsString", QString());
    c.PosColunas = ini.LerInteiro(pos, "Colunas", p.PosColunas);
    c.PosEspacoLinhas = ini.LerInteiro(pos, "EspacoLinhas", p.PosEspacoLinhas);
    c.PosLinhasEntreCupons = ini.LerInteiro(pos, "LinhasEntreCupons", p.PosLinhasEntreCupons);
    // A regime saved for the company wins over the one in `p`. A caller that fills `p` from
    // LerEmitenteSat therefore offers the database's regime only while this key is missing.
    c.RegTributario = ini.LerInteiro(empresa, "RegTributario", p.RegTributario);
    c.RegTribISSQN = ini.LerInteiro(empresa, "RegTribISSQN", 0);
    c.IndRatISSQN = ini.LerInteiro(empresa, "IndRatISSQN", 0);
    c.serienota = ini.LerTexto(empresa, "serienota", QStringLiteral("1"));
    c.Assinatura = ini.LerTexto(QStringLiteral("SwH"), "Assinatura", AssinaturaSoftwareHousePadraoSat());
    const QString fortes = QStringLiteral("Fortes");
    c.UsarFortes = ini.LerLogico(fortes, "UsarFortes", true);
    c.Largura = ini.LerInteiro(fortes, "Largura", p.Largura);
    // Margins are read as real numbers, so a fraction typed in the file is accepted, although
    // GravarConfiguracaoSat writes whole ones.
    c.MargemTopo = LerRealSat(ini, fortes, "MargemTopo", p.MargemTopo);
    c.MargemFundo = LerRealSat(ini, fortes, "MargemFundo", p.MargemFundo);
    c.MargemEsquerda = LerRealSat(ini, fortes, "MargemEsquerda", p.MargemEsquerda);
    c.MargemDireita = LerRealSat(ini, fortes, "MargemDireita", p.MargemDireita);
    c.Preview = ini.LerLogico(fortes, "Preview", ConfiguracaoSat{}.Preview);
    c.ImpressoraNome = ini.LerTexto(QStringLiteral("Printer"), "Name", QString());
    const QString escpos = QStringLiteral("EscPos");
    c.ImprimirItemUmaLinha = ini.LerLogico(escpos, "ImprimirItemUmaLinha", p.ImprimirItemUmaLinha);
    c.CodigoEanImpresso = ini.LerLogico(escpos, "codigoeanimpresso", p.CodigoEanImpresso);
    c.CortarPapel = ini.LerLogico(escpos, "cortarpapel", p.CortarPapel);
    const QString rede = QStringLiteral("Rede");
    c.tipoInter = ini.LerInteiro(rede, "tipoInter", 0);
    c.tipoLan = ini.LerInteiro(rede, "tipoLan", 0);
    c.SSID = ini.LerTexto(rede, "SSID", QString());
    // This secret and the two below each need the same key text that GravarConfiguracaoSat uses
    // for them; swapping two would leave both unreadable.
    c.codigo = LerSegredoSat(ini, rede, "codigo", ChaveSenhaWifiSat, QString());
    c.seg = ini.LerInteiro(rede, "seg", 0);
    c.lanIP = ini.LerTexto(rede, "lanIP", QString());
    c.lanMask = ini.LerTexto(rede, "lanMask", QString());
    c.lanGW = ini.LerTexto(rede, "lanGW", QString());
    c.lanDNS1 = ini.LerTexto(rede, "lanDNS1", QString());
    c.lanDNS2 = ini.LerTexto(rede, "lanDNS2", QString());
    c.usuario = ini.LerTexto(rede, "usuario", QString());
    c.senha = LerSegredoSat(ini, rede, "senha", ChaveSenhaPppoeSat, QString());
    c.proxy = ini.LerInteiro(rede, "proxy", 0);
    c.proxy_ip = ini.LerTexto(rede, "proxy_ip", QString());
    c.proxy_user = ini.LerTexto(rede, "proxy_user", QString());
    c.proxy_senha = LerSegredoSat(ini, rede, "proxy_senha", ChaveSenhaProxySat, QString());
    c.proxy_porta = ini.LerInteiro(rede, "proxy_porta", 0);
    return c;
}

// Writes the fixed sections and the section of `empresa`. The UTF8 box is left out on purpose of
// the key list, because it has no key to be read from.
bool GravarConfiguracaoSat(const QString& arquivo, const QString& empresa, const ConfiguracaoSat& c,
                           const EmitenteSat& emitente)
{
    IniFile ini(arquivo);
    // The file is loaded before its keys are changed because it also holds the sections of other
    // companies, which this call does not write itself and which have to survive the save.
    ini.Carregar();
    const QString sat = QStringLiteral("SAT");
    ini.GravarInteiro(sat, "Modelo", c.Modelo);
    ini.GravarTexto(sat, "ArqLog", c.ArqLog);
    ini.GravarTexto(sat, "NomeDLL", c.NomeDLL);
    GravarSegredoSat(ini, sat, "CodigoAtivacao", ChaveCodigoAtivacaoSat, c.CodigoAtivacao);
    ini.GravarTexto(sat, "CodigoUF", c.CodigoUF);
    ini.GravarInteiro(sat, "NumeroCaixa", c.NumeroCaixa);
    ini.GravarInteiro(empresa, "Ambiente", c.Ambiente);
    ini.GravarInteiro(sat, "PaginaDeCodigo", c.PaginaDeCodigo);
    ini.GravarTexto(sat, "versaoDadosEnt", TextoRealSat(c.versaoDadosEnt));
    ini.GravarLogico(sat, "FormatarXML", c.FormatarXML);
    ini.GravarLogico(sat, "SalvarCFe", c.SalvarCFe);
    ini.GravarLogico(sat, "SalvarCFeCanc", c.SalvarCFeCanc);
    ini.GravarLogico(sat, "SalvarEnvio", c.SalvarEnvio);
    ini.GravarLogico(sat, "SepararPorCNPJ", c.SepararPorCNPJ);
    ini.GravarLogico(sat, "SepararPorMES", c.SepararPorMES);
    const QString pos = QStringLiteral("PosPrinter");
    ini.GravarInteiro(pos, "Modelo", c.PosModelo);
    ini.GravarTexto(pos, "Porta", c.PosPorta);
    ini.GravarInteiro(pos, "PaginaDeCodigo", c.PosPaginaDeCodigo);
    ini.GravarTexto(pos, "ParamsString", c.PosParamsString);
    ini.GravarInteiro(pos, "Colunas", c.PosColunas);
    ini.GravarInteiro(pos, "EspacoLinhas", c.PosEspacoLinhas);
    ini.GravarInteiro(pos, "LinhasEntreCupons", c.PosLinhasEntreCupons);
    // The registrations are written for other readers of the file; LerConfiguracaoSat ignores
    // them, and LerEmitenteSat takes them from the database each time.
    const QString secaoEmit = QStringLiteral("Emit");
    ini.GravarTexto(secaoEmit, "CNPJ", emitente.Cnpj);
    ini.GravarTexto(secaoEmit, "IE", emitente.IE);
    ini.GravarTexto(secaoEmit, "IM", emitente.IM);
    ini.GravarInteiro(empresa, "RegTributario", c.RegTributario);
    ini.GravarInteiro(empresa, "RegTribISSQN", c.RegTribISSQN);
    ini.GravarInteiro(empresa, "IndRatISSQN", c.IndRatISSQN);
    // The default "1" of the reading side covers only a missing key. Without this replacement a
    // blank series would be stored, read back as blank and used as the sale's series.
    ini.GravarTexto(empresa, "serienota",
                    c.serienota.trimmed().isEmpty() ? QStringLiteral("1") : c.serienota);
    ini.GravarTexto(QStringLiteral("SwH"), "CNPJ", CnpjSoftwareHouseSat());
    ini.GravarTexto(QStringLiteral("SwH"), "Assinatura", c.Assinatura);
    const QString fortes = QStringLiteral("Fortes");
    ini.GravarLogico(fortes, "UsarFortes", c.UsarFortes);
    ini.GravarInteiro(fortes, "Largura", c.Largura);
    // The four margins are rounded to whole numbers: 2.4 is stored as 2 and 2.5 as 3.
    ini.GravarInteiro(fortes, "MargemTopo", qRound(c.MargemTopo));
    ini.GravarInteiro(fortes, "MargemFundo", qRound(c.MargemFundo));
    ini.GravarInteiro(fortes, "MargemEsquerda", qRound(c.MargemEsquerda));
    ini.GravarInteiro(fortes, "MargemDireita", qRound(c.MargemDireita));
    ini.GravarLogico(fortes, "Preview", c.Preview);
    ini.GravarTexto(QStringLiteral("Printer"), "Name", c.ImpressoraNome);
    const QString escpos = QStringLiteral("EscPos");
    ini.GravarLogico(escpos, "ImprimirItemUmaLinha", c.ImprimirItemUmaLinha);
    ini.GravarLogico(escpos, "codigoeanimpresso", c.CodigoEanImpresso);
    ini.GravarLogico(escpos, "cortarpapel", c.CortarPapel);
    const QString rede = QStringLiteral("Rede");
    ini.GravarInteiro(rede, "tipoInter", c.tipoInter);
    ini.GravarInteiro(rede, "tipoLan", c.tipoLan);
    ini.GravarTexto(rede, "SSID", c.SSID);
    GravarSegredoSat(ini, rede, "codigo", ChaveSenhaWifiSat, c.codigo);
    ini.GravarInteiro(rede, "seg", c.seg);
    ini.GravarTexto(rede, "lanIP", c.lanIP);
    ini.GravarTexto(rede, "lanMask", c.lanMask);
    ini.GravarTexto(rede, "lanGW", c.lanGW);
    ini.GravarTexto(rede, "lanDNS1", c.lanDNS1);
    ini.GravarTexto(rede, "lanDNS2", c.lanDNS2);
    ini.GravarTexto(rede, "usuario", c.usuario);
    GravarSegredoSat(ini, rede, "senha", ChaveSenhaPppoeSat, c.senha);
    ini.GravarInteiro(rede, "proxy", c.proxy);
    ini.GravarTexto(rede, "proxy_ip", c.proxy_ip);
    ini.GravarTexto(rede, "proxy_user", c.proxy_user);
    GravarSegredoSat(ini, rede, "proxy_senha", ChaveSenhaProxySat, c.proxy_senha);
    ini.GravarInteiro(rede, "proxy_porta", c.proxy_porta);
    ini.GravarTexto(QStringLiteral("Integrador"), "PastaInput", c.IntegradorPastaInput);
    ini.GravarTexto(QStringLiteral("Integrador"), "PastaOutput", c.IntegradorPastaOutput);
    // The result of this call is the only sign of failure the caller gets, so it has to be checked
    // before telling the user that the settings were kept.
    return ini.Salvar();
}

// Takes the first row whose description matches. An unknown company gives an object with
// `encontrado` false, empty texts and a regime of -1, so callers can use it without a null test.
EmitenteSat LerEmitenteSat(const QString& empresa)
{
    EmitenteSat e;
    const ResultSet r = QvDbGlobal().Rede.query(
        QStringLiteral(
            "select cnpj,fantasia,inscricaomunicipal,InscricaoEstadual,RazaoSocial,Cidade,SiglaEstado "
            "from empresa where descricao=") +
        ColocarAspas(empresa) + QStringLiteral(" limit 1"));
    if (r.rows.empty())
        return e;
    const auto& l = r.rows[0];
    // Fields are taken by position, so the indexes below follow the order of the select list: a
    // column inserted in the middle shifts all those after it. A NULL column becomes an empty
    // text.
    auto v = [&](int i) { return l[size_t(i)].value_or(QString()); };
    e.encontrado = true;
    e.Cnpj = SomenteNumeros(v(0));
    e.Fantasia = v(1);
    e.IM = SomenteNumeros(v(2));
    e.IE = SomenteNumeros(v(3));
    e.RazaoSocial = v(4);
    e.Cidade = v(5);
    e.Uf = v(6).trimmed();
    // A blank state leaves CodigoUF empty instead of looking up a code for no state;
    // LerConfiguracaoSat then applies its own fallback.
    if (!e.Uf.isEmpty())
        e.CodigoUF = QString::number(UFtoCUF(e.Uf));
    // A shop on the normal regime must not start its SAT at Simples Nacional: every item of its
    // would then be refused for its tax code. CRT 1 is Simples Nacional; 2 (over the sub-limit)
    // and 3 take the normal regime's ICMS codes.
    try {
        // A second query, in a `try` of its own, keeps the data already read when the fiscal table
        // is missing. The inner join gives no row for a company without fiscal settings.
        const ResultSet fiscal = QvDbGlobal().Rede.query(
            "select fisc.crt from empresa e inner join configfiscal fisc on fisc.id_empresa=e.recno where "
            "e.descricao=" +
            ColocarAspas(empresa) + " limit 1");
        // No row, no column and a NULL all end as an empty text. That matches neither test below,
        // so RegTributario stays -1 and RegTributarioPadrao answers 0.
        const QString crt = fiscal.rows.empty() || fiscal.rows[0].empty()
                                ? QString()
                                : fiscal.rows[0][0].value_or(QString()).trimmed();
        if (crt == QLatin1String("1"))
            e.RegTributario = 0;
        else if (crt == QLatin1String("2") || crt == QLatin1String("3"))
            e.RegTributario = 1;
    } catch (const SqlError&) {
        // A database without the fiscal settings has no regime to offer.
    }
    return e;
}
