/*
 * Keeps each company's certificate, security library choices and NF-e/NFC-e settings in
 * `configfiscal`, and loads them into a document component. The certificate savers check their
 * input first, then write the encrypted password, the certificate and the libraries in one
 * transaction. Saving a page fills in missing contingency data from the stored row before updating
 * it. Both kinds of save call GarantirConfigFiscal first, because the writes are plain updates
 * that need an existing row. CarregarCertificadoEmpresa goes the other way: it finds the company,
 * reads its row, decrypts the password and sets up the component and a new note.
 */
#include "fiscal/dfe/issuing/config_fiscal.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/agora_servidor.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/issuing/certificado_empresa.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr qint64 TamanhoMaximoPfxBanco = 65535;

Connection& Rede()
{
    return QvDbGlobal().Rede;
}

// Keeps a choice never stored apart from a stored "0", which is a real index.
// CarregarCertificadoEmpresa replaces only the former with its own defaults.
std::optional<int> IndiceOpcional(const Field& f)
{
    if (f.isNull() || f.asString().trimmed().isEmpty())
        return std::nullopt;
    return f.asInteger();
}

// A missing choice is written as "0", so after a save it reads back as index 0 and no longer as
// empty.
QString Indice(const std::optional<int>& v)
{
    return ColocarAspas(v ? QString::number(*v) : QStringLiteral("0"));
}

// The prefix picks the half of the row: "nfe" reads nfeambiente, "nfce" reads nfceambiente. A
// joined reading puts its own prefix in front of that.
PaginaConfigFiscal LerPagina(Dataset& ds, const QString& prefixo)
{
    PaginaConfigFiscal p;
    p.ambiente = ds.fieldByName(prefixo + "ambiente").asString().trimmed();
    p.formaEmissao = ds.fieldByName(prefixo + "formaemissao").asString().trimmed();
    p.tipoDanfe = ds.fieldByName(prefixo + "tipodanfe").asString().trimmed();
    const QDateTime dh = ds.fieldByName(prefixo + "datahoracontingencia").asDateTime();
    // A date that is not valid becomes empty text, the form in which the rest of this code
    // recognises that no contingency start is stored.
    p.dataHoraContingencia = dh.isValid() ? dh.toString("dd/MM/yyyy hh:mm:ss") : QString();
    p.motivoContingencia = ds.fieldByName(prefixo + "motivocontingencia").asString();
    return p;
}

QString Prefixo(ModeloConfigFiscal m)
{
    return m == ModeloConfigFiscal::NFe ? QStringLiteral("nfe") : QStringLiteral("nfce");
}

// Writes the certificate columns in one statement; the password encrypted, never as typed.
QString GravarCertificado(int idEmpresa, const QByteArray& bytes, const QString& caminho,
                          const QString& serial, const QString& senha, const BibliotecasSsl& bibliotecas)
{
    // Encryption comes before the transaction, so when the key is unavailable nothing is written
    // and the stored certificate stays as it was.
    const QString protegida = ProtegerSenhaCertificado(senha);
    if (protegida.isEmpty())
        return QStringLiteral("não foi possível proteger a senha do certificado na pasta do sistema");
    // A refused statement is answered without the server's text, which may quote the statement
    // and so the certificate's bytes.
    try {
        RunInTransaction(Rede(), [&] {
            // The update below would match nothing without a row. An existing row keeps its old
            // library choices here, which is why GravarBibliotecasSsl still has to run afterwards.
            GarantirConfigFiscal(idEmpresa, bibliotecas);
            // All the certificate columns are written together, those not in use as empty. This
            // keeps a row to one kind of certificate, so an earlier path or serial cannot linger
            // beside newly stored bytes.
            Rede().execute("update configfiscal set arquivo=" + SqlBytesLiteral(bytes) +
                           ",caminho=" + ColocarAspas(caminho) + ",serial=" + ColocarAspas(serial) +
                           ",senha=" + ColocarAspas(protegida) +
                           " where id_empresa=" + ColocarAspas(QString::number(idEmpresa)));
            GravarBibliotecasSsl(idEmpresa, bibliotecas);
        });
    } catch (const SqlError&) {
        return QStringLiteral("não foi possível gravar o certificado na configuração fiscal da empresa");
    }
    return {};
}

// More than a check: each refusal also clears the certificate already stored for the company. Call
// it only when the user is replacing the certificate, not to test a file.
QString CertificadoPfxRecusado(int idEmpresa, const QString& arquivo, const QString& senha)
{
    if (senha.isEmpty()) {
        RetirarCertificado(idEmpresa);
        return QStringLiteral("defina a senha do certificado");
    }
    const DadosCertificadoPfx d = LerCertificadoPfx(arquivo, senha);
    if (!d.lido) {
        RetirarCertificado(idEmpresa);
        return d.erro;
    }
    return {};
}

} // namespace

// Matches the whole description and takes the first row found. A failed query and an unknown
// company both give nullopt, so callers cannot tell them apart.
std::optional<EmpresaFiscal> LerEmpresaFiscal(const QString& descricao)
{
    Dataset ds;
    if (!AbrirSql(ds, &Rede(),
                  "SELECT recno,descricao,siglaestado FROM empresa where descricao=" +
                      ColocarAspas(descricao)) ||
        ds.isEmpty())
        return std::nullopt;
    return EmpresaFiscal{ds.fieldByName("recno").asInteger(), ds.fieldByName("descricao").asString(),
                         ds.fieldByName("siglaestado").asString().trimmed().toUpper()};
}

// With prefixo "cf_" and tabela "c" the list starts "c.recno cf_recno,c.crt cf_crt".
// ConfigFiscalDaLeitura looks fields up by these aliases, so a column it reads must also be listed
// here.
QString ColunasConfigFiscalNFCe(const QString& prefixo, const QString& tabela)
{
    QStringList colunas;
    for (const char* nome : {"recno", "crt", "nfceambiente", "nfceformaemissao", "nfcetipodanfe",
                             "nfcedatahoracontingencia", "nfcemotivocontingencia", "nfcencmpadraovenda"})
        colunas << (tabela.isEmpty() ? QString() : tabela + ".") + QString::fromLatin1(nome) + " " + prefixo +
                       QString::fromLatin1(nome);
    return colunas.join(',');
}

// Fills only what ColunasConfigFiscalNFCe selects. The certificate fields and the NF-e page stay
// empty, so temCertificado() is false on this result even when the company has a certificate.
ConfigFiscal ConfigFiscalDaLeitura(Dataset& ds, int idEmpresa, const QString& prefixo)
{
    ConfigFiscal c;
    c.idEmpresa = idEmpresa;
    if (ds.isEmpty() || ds.fieldByName(prefixo + "recno").isNull())
        return c;
    c.existe = true;
    c.recno = ds.fieldByName(prefixo + "recno").asInteger();
    c.crt = ds.fieldByName(prefixo + "crt").asString().trimmed();
    c.nfce = LerPagina(ds, prefixo + "nfce");
    c.ncmPadraoVenda = ds.fieldByName(prefixo + "nfcencmpadraovenda").asString();
    return c;
}

// Should a company have several rows, the lowest recno is the one read, as in GarantirConfigFiscal
// and SenhaConfigFiscal. The updates filter by id_empresa alone and so change all of them.
ConfigFiscal LerConfigFiscal(int idEmpresa)
{
    ConfigFiscal c;
    c.idEmpresa = idEmpresa;
    Dataset ds;
    if (!AbrirSql(ds, &Rede(),
                  "SELECT * FROM configfiscal where id_empresa=" + ColocarAspas(QString::number(idEmpresa)) +
                      " order by recno limit 1") ||
        ds.isEmpty())
        return c;
    c.existe = true;
    c.recno = ds.fieldByName("recno").asInteger();
    c.arquivo = ds.fieldByName("arquivo").asBytes();
    c.caminho = ds.fieldByName("caminho").asString().trimmed();
    c.serial = ds.fieldByName("serial").asString().trimmed();
    // Says only that some text is stored. Whether this installation's key can open it is known
    // only when SenhaConfigFiscal decrypts it.
    c.temSenha = !ds.fieldByName("senha").asString().isEmpty();
    c.bibliotecas = {IndiceOpcional(ds.fieldByName("SSLLib")), IndiceOpcional(ds.fieldByName("CryptLib")),
                     IndiceOpcional(ds.fieldByName("HttpLib")), IndiceOpcional(ds.fieldByName("XmlSignLib")),
                     IndiceOpcional(ds.fieldByName("SSLType"))};
    c.crt = ds.fieldByName("crt").asString().trimmed();
    c.nfe = LerPagina(ds, "nfe");
    c.nfce = LerPagina(ds, "nfce");
    c.cfopNfceCab = ds.fieldByName("cfopnfcecab").asString();
    c.ncmPadraoVenda = ds.fieldByName("nfcencmpadraovenda").asString();
    c.cstPadraoVenda = ds.fieldByName("nfcecstpadraovenda").asString();
    return c;
}

int GarantirConfigFiscal(int idEmpresa, const BibliotecasSsl& b)
{
    const QString id = ColocarAspas(QString::number(idEmpresa));
    return RunInTransaction(Rede(), [&] {
        // The company's row is read locked, so two workstations saving at once make one row.
        PrimeiroCampoSql("select recno from empresa where recno=" + id + " for update", &Rede());
        const QString recno = PrimeiroCampoSql(
            "select recno from configfiscal where id_empresa=" + id + " order by recno limit 1", &Rede());
        // An existing row is returned untouched; the library choices in b serve only for a new
        // one.
        if (!recno.isEmpty())
            return recno.toInt();
        Rede().execute(
            "insert into configfiscal (id_empresa,SSLLib,CryptLib,HttpLib,XmlSignLib,SSLType) VALUES (" + id +
            "," + Indice(b.sslLib) + "," + Indice(b.cryptLib) + "," + Indice(b.httpLib) + "," +
            Indice(b.xmlSignLib) + "," + Indice(b.sslType) + ")");
        return int(Rede().lastInsertId());
    });
}

BibliotecasSsl BibliotecasPfx()
{
    return {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2, LT_TLSv1_2};
}

BibliotecasSsl BibliotecasToken()
{
    return {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2, LT_TLSv1_2};
}

QString GravarCertificadoCaminho(int idEmpresa, const QString& arquivo, const QString& senha)
{
    if (QString recusa = CertificadoPfxRecusado(idEmpresa, arquivo, senha); !recusa.isEmpty())
        return recusa;
    return GravarCertificado(idEmpresa, {}, arquivo, {}, senha, BibliotecasPfx());
}

QString GravarCertificadoBanco(int idEmpresa, const QString& arquivo, const QString& senha)
{
    // The column keeps 65535 bytes, and the lenient server would cut a longer file silently.
    if (QFileInfo(arquivo).size() > TamanhoMaximoPfxBanco) {
        RetirarCertificado(idEmpresa);
        return QStringLiteral("o arquivo do certificado é grande demais para ser guardado no banco de dados");
    }
    // A missing file has size 0 for QFileInfo, so it passes the limit above and is reported here
    // as unreadable.
    if (QString recusa = CertificadoPfxRecusado(idEmpresa, arquivo, senha); !recusa.isEmpty())
        return recusa;
    // Read a second time because the check hands back only its verdict, not the bytes.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return "não foi possível ler o arquivo do certificado [" + arquivo + "]";
    return GravarCertificado(idEmpresa, f.readAll(), {}, {}, senha, BibliotecasPfx());
}

// Only the presence of the serial and the PIN is checked; neither is tried against the token, so a
// wrong PIN is stored too. The PIN goes into the password column, encrypted like a PFX password.
QString GravarCertificadoToken(int idEmpresa, const QString& serial, const QString& pin)
{
    if (serial.trimmed().isEmpty()) {
        RetirarCertificado(idEmpresa);
        return QStringLiteral("nenhum certificado foi selecionado");
    }
    if (pin.isEmpty()) {
        RetirarCertificado(idEmpresa);
        return QStringLiteral("defina a senha do certificado");
    }
    return GravarCertificado(idEmpresa, {}, {}, serial.trimmed(), pin, BibliotecasToken());
}

// Leaves the library choices and both pages of settings as they are. For a company without a row
// it changes nothing.
void RetirarCertificado(int idEmpresa)
{
    const QString e = ColocarAspas({});
    ExecutaSql("update configfiscal set senha=" + e + ",arquivo=" + e + ",serial=" + e + ",caminho=" + e +
                   " where id_empresa=" + ColocarAspas(QString::number(idEmpresa)),
               &Rede(), true);
}

// Only updates, so the row must already exist; GravarCertificado makes sure of it earlier in the
// same transaction. Choices left empty are stored as 0.
void GravarBibliotecasSsl(int idEmpresa, const BibliotecasSsl& b)
{
    Rede().execute("update configfiscal set SSLLib=" + Indice(b.sslLib) + ",CryptLib=" + Indice(b.cryptLib) +
                   ",HttpLib=" + Indice(b.httpLib) + ",XmlSignLib=" + Indice(b.xmlSignLib) + ",SSLType=" +
                   Indice(b.sslType) + " where id_empresa=" + ColocarAspas(QString::number(idEmpresa)));
}

QString RecusaFormaEmissaoConfigFiscal(ModeloConfigFiscal modelo, const QString& formaEmissao)
{
    // Text that is empty or not a number converts to 0, which is teNormal, and so is accepted. For
    // the NFC-e "8" (teOffLine) passes and "1" is refused; for the NF-e nothing is refused here.
    const int forma = formaEmissao.toInt();
    if (modelo == ModeloConfigFiscal::NFCe && forma != teNormal && forma != teOffLine)
        return NomeUsuario +
               ", para NFCe utilize somente uma das opões de emissão [ teNormal ou teOffLine ]!";
    return {};
}

QString GravarPaginaConfigFiscal(int idEmpresa, ModeloConfigFiscal modelo, const GravacaoPaginaFiscal& g,
                                 const QString& agora)
{
    const bool nfce = modelo == ModeloConfigFiscal::NFCe;
    if (QString recusa = RecusaFormaEmissaoConfigFiscal(modelo, g.pagina.formaEmissao); !recusa.isEmpty())
        return recusa;
    const ConfigFiscal atual = LerConfigFiscal(idEmpresa);
    const PaginaConfigFiscal& guardada = atual.pagina(modelo);
    // Fourteen digits that name no moment (the 31st of February, hour 25) are as incomplete as
    // fewer: the server would keep a zero date in their place and the contingency lose its start.
    const auto completa = [](const QString& s) {
        // Both tests must hold. A text without its seconds has 12 digits and fails the first; the
        // 31st of February has 14 and fails the second.
        return SomenteNumeros(s).size() == 14 &&
               QDateTime::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss")).isValid();
    };
    // The typed moment is tried first, then the stored one, then `agora`. The emission form plays
    // no part, so a save under normal emission writes a start and a reason as well.
    QString dataHora = g.pagina.dataHoraContingencia;
    if (!completa(dataHora) && atual.existe)
        dataHora = guardada.dataHoraContingencia;
    // Tested again because the stored value may itself be empty, or there may be no row to take it
    // from.
    if (!completa(dataHora))
        dataHora = agora;
    QString motivo = g.pagina.motivoContingencia;
    if (motivo.trimmed().isEmpty() && atual.existe)
        motivo = guardada.motivoContingencia;
    if (motivo.trimmed().isEmpty())
        motivo = QStringLiteral("Falta de comunicação com a internet");

    // The prefix makes one statement serve both models, giving nfeambiente or nfceambiente, the
    // same names LerPagina reads. `crt` takes no prefix because both pages share that column.
    const QString p = Prefixo(modelo);
    QString sql = "UPDATE configfiscal set " + p + "ambiente =" + ColocarAspas(g.pagina.ambiente) + "," + p +
                  "formaemissao =" + ColocarAspas(g.pagina.formaEmissao) + "," + p +
                  "tipodanfe =" + ColocarAspas(g.pagina.tipoDanfe) + "," + p +
                  "datahoracontingencia =" + DataHoraSql(dataHora) + "," + p +
                  "motivocontingencia =" + ColocarAspas(motivo) + ",crt =" + ColocarAspas(g.crt);
    if (nfce)
        sql += ",nfcencmpadraovenda=" + ColocarAspas(g.ncmPadraoVenda) +
               ",nfcecstpadraovenda=" + ColocarAspas(g.cstPadraoVenda) +
               ",cfopnfcecab=" + ColocarAspas(g.cfopNfceCab);
    sql += " where id_empresa=" + ColocarAspas(QString::number(idEmpresa));
    RunInTransaction(Rede(), [&] {
        // Makes the row the update needs. The OpenSSL choices go only into a new row, so saving a
        // page does not disturb the libraries of a token certificate. Unlike in GravarCertificado,
        // a database error here is not turned into a message.
        GarantirConfigFiscal(idEmpresa, BibliotecasPfx());
        Rede().execute(sql);
    });
    return {};
}

QString AgoraConfigFiscal()
{
    // Called for the server reading it leaves behind, which the next line uses, so the order
    // matters.
    DataHoraServidor(&Rede());
    return AgoraPeloServidorLido().toString("dd/MM/yyyy hh:mm:ss");
}

// Reads the same row as LerConfigFiscal, so the password belongs to the certificate loaded with
// it. No row, no password and a password encrypted under another key all give an empty text.
QString SenhaConfigFiscal(int idEmpresa)
{
    return AbrirSenhaCertificado(PrimeiroCampoSql(
        "select senha from configfiscal where id_empresa=" + ColocarAspas(QString::number(idEmpresa)) +
            " order by recno limit 1",
        &Rede()));
}

int TipoSslSeguro(int armazenado)
{
    // Every value but the TLS 1.3 one gives TLS 1.2, an unknown index included.
    return armazenado == LT_TLSv1_3 ? LT_TLSv1_3 : LT_TLSv1_2;
}

// The component's model must be set before the call, since it decides which half of the settings
// is used. For an unknown company the UF, certificate and settings are left alone, but a note is
// still added. Each call adds another note.
std::optional<TpcnTipoImpressao> CarregarCertificadoEmpresa(const QString& empresa, TZEDiNFe& componente)
{
    const auto e = LerEmpresaFiscal(empresa);
    auto& conf = componente.Configuracoes();
    if (e)
        conf.WebServices().setUF(e->siglaEstado);
    const ConfigFiscal c = e ? LerConfigFiscal(e->recno) : ConfigFiscal{};
    if (c.temCertificado()) {
        const BibliotecasSsl& b = c.bibliotecas;
        conf.WebServices().setSSLType(TSSLType(TipoSslSeguro(b.sslType.value_or(LT_TLSv1_2))));
        // A library choice never stored becomes the "none" value of its enumeration, while a
        // missing TLS choice becomes TLS 1.2.
        conf.Geral().setSSLLib(TSSLLib(b.sslLib.value_or(libNone)));
        conf.Geral().setSSLCryptLib(TSSLCryptLib(b.cryptLib.value_or(cryNone)));
        conf.Geral().setSSLHttpLib(TSSLHttpLib(b.httpLib.value_or(httpNone)));
        conf.Geral().setSSLXmlSignLib(TSSLXmlSignLib(b.xmlSignLib.value_or(xsNone)));
        // A note the authority reports cancelled gets the cancellation into its XML when queried.
        conf.Geral().AtualizarXMLCancelado = true;
        const int lib = b.sslLib.value_or(libNone);
        const QString senha = SenhaConfigFiscal(c.idEmpresa);
        // Stored bytes come first, then the serial, then the path, and only one source is handed
        // over. The two Capicom libraries do not take the bytes, so with them the serial or the
        // path is used, or no certificate at all when both are empty.
        if (!c.arquivo.isEmpty() && lib != libCapicom && lib != libCapicomDelphiSoap) {
            conf.Certificados().setDadosPFX(c.arquivo);
            conf.Certificados().setSenha(senha);
        } else if (!c.serial.isEmpty()) {
            conf.Certificados().setNumeroSerie(c.serial);
            // The token's PIN opens its key.
            conf.Certificados().setSenha(senha);
        } else if (!c.caminho.isEmpty()) {
            conf.Certificados().setArquivoPFX(c.caminho);
            conf.Certificados().setSenha(senha);
        }
    }
    const bool nfce = conf.Geral().ModeloDF() == nfe::moNFCe;
    const PaginaConfigFiscal& p = nfce ? c.nfce : c.nfe;
    nfe::TNFe& nota = componente.NotasFiscais.Add().NFe;
    // "1" and "2" have their own regimes and any other stored code, such as "3", is the normal
    // one. With nothing stored the note keeps its default.
    if (!c.crt.isEmpty())
        nota.Emit.CRT = c.crt == "1"   ? nfe::crtSimplesNacional
                        : c.crt == "2" ? nfe::crtSimplesExcessoReceita
                                       : nfe::crtRegimeNormal;
    // A value that reads as 0 selects production and any other homologation; an empty one leaves
    // the component's environment unchanged.
    if (!p.ambiente.isEmpty())
        conf.WebServices().Ambiente = p.ambiente.toInt() == 0 ? taProducao : taHomologacao;
    if (!p.formaEmissao.isEmpty()) {
        const int forma = p.formaEmissao.toInt();
        // The range is checked before the cast because the column holds free text. A stored "9"
        // lies past teOffLine and is ignored, so the component keeps its own form.
        if (forma >= teNormal && forma <= teOffLine)
            conf.Geral().FormaEmissao = TpcnTipoEmissao(forma);
    }
    // The note takes the start and the reason together or not at all.
    if (!p.motivoContingencia.isEmpty() && !p.dataHoraContingencia.isEmpty()) {
        // The format must match the one LerPagina writes. The moment is then rewritten with the
        // year first and a "T" before the time for the note's date reader.
        const QDateTime dh = QDateTime::fromString(p.dataHoraContingencia, "dd/MM/yyyy hh:mm:ss");
        nota.Ide.dhCont = dfe::DataHora::ler(dh.toString("yyyy-MM-ddThh:mm:ss").toStdString());
        nota.Ide.xJust = p.motivoContingencia.toStdString();
    }
    // Nothing stored leaves the orientation to the caller. Otherwise "1" is landscape and every
    // other value portrait.
    if (p.tipoDanfe.isEmpty())
        return std::nullopt;
    return p.tipoDanfe.toInt() == 1 ? tiPaisagem : tiRetrato;
}
