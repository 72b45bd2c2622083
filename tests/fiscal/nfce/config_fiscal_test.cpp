/*
 * Checks how a company's fiscal settings are stored in its configfiscal row and handed to the
 * document component. The saving functions answer with an empty string on success or with the
 * refusal text, and the tests then read the row back through LerConfigFiscal or plain SQL. The
 * password is stored encrypted and reaches the component in clear when CarregarCertificadoEmpresa
 * loads the row. The move of older certificate data out of empresa is tested too, and the last
 * test works on a plain list without the fixture.
 */
#include "nfce_fixture.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/sql/connection.h"
#include "schema/generico_db.h"

#include <QDate>
#include <QFile>

namespace {

QByteArray Bytes(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every message the program writes while a case runs, to see that no secret reaches one.
QStringList* MensagensOuvidas = nullptr;
// Qt takes a plain function as message handler, which cannot capture, so the list is reached
// through the global pointer. Messages are kept only while that pointer is set and are not passed
// on to the earlier handler.
void OuvirMensagem(QtMsgType, const QMessageLogContext&, const QString& texto)
{
    if (MensagensOuvidas)
        MensagensOuvidas->append(texto);
}

} // namespace

// Stores a certificate by path, in the database or by token serial, with accepted and refused
// choices of each kind. The search for secrets comes last, when all the saves have had their
// chance to log them.
TEST_F(NfceTest, CertificadoDeCadaFormaComSenhaCifradaForaDosRegistros)
{
    QStringList mensagens;
    MensagensOuvidas = &mensagens;
    const QtMessageHandler anterior = qInstallMessageHandler(OuvirMensagem);
    // The guard runs even when an ASSERT leaves the test early. It is declared after mensagens and
    // so destroyed before it, which keeps the handler from writing to a list that is gone.
    const auto restaurar = qScopeGuard([&] {
        qInstallMessageHandler(anterior);
        MensagensOuvidas = nullptr;
    });
    enum Forma { Caminho, Banco, Token };
    // Larger than the column: the server would cut it.
    const QString grande = pasta.filePath("grande.pfx");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(70000, 'x'));
    }
    // recusa holds the whole expected answer. The oversized file is not a PKCS#12 either, yet it
    // must get the size message, so the size has to be tested before the content.
    struct Caso
    {
        Forma forma;
        QString origem, senha;
        const char* recusa; // empty: stored
    } casos[] = {
        {Caminho, certs().clientePfx, certs().senha, ""},
        {Banco, certs().clientePfx, certs().senha, ""},
        {Banco, certs().expiradoPfx, certs().senha, ""},
        {Token, "4F3A11", "9876", ""},
        {Caminho, certs().clientePfx, "errada", "senha do certificado incorreta"},
        {Banco, certs().clientePfx, "", "defina a senha do certificado"},
        {Banco, certs().ca, certs().senha, "o arquivo não é um certificado A1 (PKCS#12)"},
        {Token, "", "9876", "nenhum certificado foi selecionado"},
        {Banco, grande, certs().senha,
         "o arquivo do certificado é grande demais para ser guardado no banco de dados"},
        {Token, "4F3A11", "", "defina a senha do certificado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origem.toStdString() + " / " + c.recusa);
        // A certificate is there before each choice: a refused one leaves none.
        ASSERT_EQ(GravarCertificadoToken(idLoja, "ANTERIOR", "pin"), "");
        const QString recusa = c.forma == Caminho ? GravarCertificadoCaminho(idLoja, c.origem, c.senha)
                               : c.forma == Banco ? GravarCertificadoBanco(idLoja, c.origem, c.senha)
                                                  : GravarCertificadoToken(idLoja, c.origem, c.senha);
        EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
        const ConfigFiscal cf = LerConfigFiscal(idLoja);
        EXPECT_EQ(count("select count(*) from configfiscal"), 1) << "one row per company";
        if (*c.recusa) {
            EXPECT_FALSE(cf.temCertificado());
            EXPECT_EQ(value("select senha from configfiscal"), "");
            continue;
        }
        // Only the column of the chosen form may be filled. Storing a path, for example, must
        // leave arquivo empty and also wipe the serial ANTERIOR saved just before.
        EXPECT_EQ(cf.caminho, c.forma == Caminho ? c.origem : QString());
        EXPECT_EQ(cf.arquivo, c.forma == Banco ? Bytes(c.origem) : QByteArray());
        EXPECT_EQ(cf.serial, c.forma == Token ? c.origem : QString());
        const QString guardada = value("select senha from configfiscal");
        EXPECT_TRUE(guardada.startsWith("aesgcm$")) << guardada.toStdString();
        EXPECT_FALSE(guardada.contains(c.senha));
        EXPECT_EQ(SenhaConfigFiscal(idLoja), c.senha) << "read back for a component only";
        EXPECT_EQ(cf.bibliotecas.sslLib, c.forma == Token ? libWinCrypt : libOpenSSL);
    }
    // Nothing written to the activity log or the program's messages holds a password or the
    // certificate's bytes.
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    // Selecting from a log table that does not exist would fail, so information_schema is asked
    // first and a missing table counts as empty text.
    const QString registrado =
        count(
            "select count(*) from information_schema.tables where table_schema=database() and table_name='" +
            log + "'") > 0
            ? value("select ifnull(group_concat(detalhe),'') from " + log)
            : QString();
    // Forty hex digits cover the first 20 bytes of the file, enough to recognise it in a text.
    // toHex writes lower case, so the search below ignores case to catch upper-case dumps as well.
    const QString pfxHex = QString::fromLatin1(Bytes(certs().clientePfx).toHex().left(40));
    for (const QString& texto : mensagens + QStringList{registrado})
        for (const QString& segredo : {certs().senha, QString("9876"), pfxHex})
            EXPECT_FALSE(texto.contains(segredo, Qt::CaseInsensitive)) << texto.toStdString();
}

// Writes rows by hand, loads each into a new component and compares what arrives, including which
// source wins when a row holds more than one certificate.
TEST_F(NfceTest, ComponenteRecebeOQueALinhaGuarda)
{
    const QString id = QString::number(idLoja);
    const QString pfxHex = QString::fromLatin1(Bytes(certs().clientePfx).toHex());
    // A token is saved only to obtain a password encrypted by the real code. That row is thrown
    // away, and the encrypted text goes into each hand-written row for the load to decrypt.
    const QString senha = GravarCertificadoToken(idLoja, "X", "s3cr3t").isEmpty()
                              ? value("select senha from configfiscal")
                              : QString();
    ASSERT_FALSE(senha.isEmpty());
    // The last two cases also set a column of the other model as a decoy: for the NFC-e,
    // nfceformaemissao 8 must give teOffLine although nfeformaemissao holds 3. SSLType 3 is raised
    // to TLS 1.2, while 6 gives TLS 1.3.
    struct Caso
    {
        const char* nome;
        QString colunas; // set on the row
        nfe::TpcnModeloDF modelo;
        QByteArray dadosPfx;
        QString arquivoPfx, numeroSerie;
        TSSLType tls;
        nfe::TCRT crt;
        TpcnTipoEmissao forma;
        TpcnTipoAmbiente ambiente;
        std::optional<TpcnTipoImpressao> danfe;
    } casos[] = {
        {"bytes with WinCrypt",
         "arquivo=x'" + pfxHex + "',SSLLib='4',CryptLib='3',HttpLib='2',XmlSignLib='4',SSLType='0'",
         nfe::moNFCe,
         Bytes(certs().clientePfx),
         {},
         {},
         LT_TLSv1_2,
         nfe::crtRegimeNormal,
         teNormal,
         taHomologacao,
         {}},
        {"bytes win over a serial typed by hand",
         "arquivo=x'" + pfxHex + "',serial='AB12',SSLLib='1',SSLType='6'",
         nfe::moNFCe,
         Bytes(certs().clientePfx),
         {},
         {},
         LT_TLSv1_3,
         nfe::crtRegimeNormal,
         teNormal,
         taHomologacao,
         {}},
        {"path only, old TLS raised",
         "caminho='/c/loja.pfx',SSLLib='1',SSLType='3'",
         nfe::moNFCe,
         {},
         "/c/loja.pfx",
         {},
         LT_TLSv1_2,
         nfe::crtRegimeNormal,
         teNormal,
         taHomologacao,
         {}},
        {"token serial",
         "serial='4F3A11',SSLLib='4'",
         nfe::moNFCe,
         {},
         {},
         "4F3A11",
         LT_TLSv1_2,
         nfe::crtRegimeNormal,
         teNormal,
         taHomologacao,
         {}},
        {"NFC-e columns only",
         "crt='1',nfceambiente='0',nfceformaemissao='8',nfcetipodanfe='1',nfeformaemissao='3'",
         nfe::moNFCe,
         {},
         {},
         {},
         LT_TLSv1_2,
         nfe::crtSimplesNacional,
         teOffLine,
         taProducao,
         tiPaisagem},
        {"NF-e columns only",
         "crt='5',nfeambiente='1',nfeformaemissao='8',nfetipodanfe='0',nfceambiente='0'",
         nfe::moNFe,
         {},
         {},
         {},
         LT_TLSv1_2,
         nfe::crtRegimeNormal,
         teOffLine,
         taHomologacao,
         tiRetrato},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh row keeps columns set by the previous case from leaking in. The update needs no
        // where clause, as this is the only row.
        db->exec("delete from configfiscal");
        db->exec("insert into configfiscal (id_empresa,senha) values (" + id + ",'" + senha + "')");
        db->exec("update configfiscal set " + c.colunas);
        TZEDiNFe componente;
        // The model must be set before the load, which uses it to choose between the NFC-e and
        // NF-e columns.
        componente.Configuracoes().Geral().setModeloDF(c.modelo);
        // A state other than the expected one is put in first, so finding BA afterwards shows that
        // the load replaced it.
        componente.Configuracoes().WebServices().setUF("SP");
        const auto danfe = CarregarCertificadoEmpresa("LOJA", componente);
        const auto& conf = componente.Configuracoes();
        EXPECT_EQ(conf.WebServices().UF(), "BA");
        EXPECT_EQ(conf.Certificados().DadosPFX(), c.dadosPfx);
        EXPECT_EQ(conf.Certificados().ArquivoPFX(), c.arquivoPfx);
        EXPECT_EQ(conf.Certificados().NumeroSerie(), c.numeroSerie);
        // Each row holds the encrypted password, but it is passed on only along with a
        // certificate. The two columns-only cases therefore expect an empty one.
        EXPECT_EQ(conf.Certificados().Senha(),
                  c.dadosPfx.isEmpty() && c.arquivoPfx.isEmpty() && c.numeroSerie.isEmpty()
                      ? QString()
                      : QString("s3cr3t"));
        EXPECT_EQ(conf.WebServices().SSLType(), c.tls);
        // A company with its certificate has the XML of a note found cancelled brought up to date
        // by the query; without one the component keeps its own choice.
        EXPECT_EQ(conf.Geral().AtualizarXMLCancelado,
                  !(c.dadosPfx.isEmpty() && c.arquivoPfx.isEmpty() && c.numeroSerie.isEmpty()));
        ASSERT_EQ(componente.NotasFiscais.Count(), 1);
        EXPECT_EQ(componente.NotasFiscais[0].NFe.Emit.CRT, c.crt);
        EXPECT_EQ(conf.Geral().FormaEmissao, c.forma);
        EXPECT_EQ(conf.WebServices().Ambiente, c.ambiente);
        EXPECT_EQ(danfe, c.danfe);
    }
    // A company without a row keeps the component's certificate and adds an empty note.
    TZEDiNFe componente;
    componente.Configuracoes().Certificados().setArquivoPFX("/ja/estava.pfx");
    CarregarCertificadoEmpresa("SEM LINHA", componente);
    EXPECT_EQ(componente.Configuracoes().Certificados().ArquivoPFX(), "/ja/estava.pfx");
    EXPECT_EQ(componente.NotasFiscais.Count(), 1);
}

TEST_F(NfceTest, ContingenciaGuardadaComANotaNova)
{
    GravacaoPaginaFiscal g;
    g.pagina = {"1", "8", "0", "10/03/2026 14:05:00", "Sem internet"};
    g.crt = "1";
    // The last argument is the moment used when the date is missing. It differs from the typed
    // date, so finding 10/03/2026 in the note, as 2026-03-10, shows that the typed one was kept
    // and read day first.
    ASSERT_EQ(GravarPaginaConfigFiscal(idLoja, ModeloConfigFiscal::NFCe, g, "01/01/2026 00:00:00"), "");
    TZEDiNFe componente;
    componente.Configuracoes().Geral().setModeloDF(nfe::moNFCe);
    CarregarCertificadoEmpresa("LOJA", componente);
    const auto& ide = componente.NotasFiscais[0].NFe.Ide;
    EXPECT_EQ(ide.dhCont.dataHora(), "2026-03-10T14:05:00");
    EXPECT_EQ(ide.xJust, "Sem internet");
}

// One row is built up save by save, so the order matters: later checks depend on values left by
// earlier saves. The current moment is passed in as agora, which keeps the expected dates fixed.
TEST_F(NfceTest, GravarPaginasFiscais)
{
    const QString agora = "20/05/2026 08:30:00";
    GravacaoPaginaFiscal nfce;
    nfce.pagina = {"0", "1", "1", "  /  /       :  :  ", ""};
    nfce.crt = "1";
    nfce.ncmPadraoVenda = "2106'9090";
    nfce.cstPadraoVenda = "0102";
    nfce.cfopNfceCab = "5102";
    // Only normal emission and offline contingency for the NFC-e: nothing saved.
    EXPECT_EQ(GravarPaginaConfigFiscal(idLoja, ModeloConfigFiscal::NFCe, nfce, agora),
              "ANA, para NFCe utilize somente uma das opões de emissão [ teNormal ou teOffLine ]!");
    EXPECT_EQ(count("select count(*) from configfiscal"), 0);
    nfce.pagina.formaEmissao = "8";
    EXPECT_EQ(GravarPaginaConfigFiscal(idLoja, ModeloConfigFiscal::NFCe, nfce, agora), "");
    ConfigFiscal c = LerConfigFiscal(idLoja);
    EXPECT_EQ(c.nfce.formaEmissao, "8");
    EXPECT_EQ(c.nfce.dataHoraContingencia, agora) << "an incomplete date takes now";
    EXPECT_EQ(c.nfce.motivoContingencia, "Falta de comunicação com a internet");
    EXPECT_EQ(c.ncmPadraoVenda, "2106'9090") << "an apostrophe is kept, not breaking the statement";
    EXPECT_EQ(c.cfopNfceCab, "5102");
    EXPECT_EQ(c.crt, "1");

    // The NF-e page: an incomplete date takes the stored one; CRT is shared, the last save wins.
    GravacaoPaginaFiscal nfe;
    nfe.pagina = {"1", "0", "0", "01/02/2026 09:00:00", "Queda do servidor"};
    nfe.crt = "3";
    ASSERT_EQ(GravarPaginaConfigFiscal(idLoja, ModeloConfigFiscal::NFe, nfe, agora), "");
    // The cut date and the empty reason are both filled from the row, not from agora or the
    // default reason, because the save before this one left values there.
    nfe.pagina.dataHoraContingencia = "01/02/20";
    nfe.pagina.motivoContingencia.clear();
    ASSERT_EQ(GravarPaginaConfigFiscal(idLoja, ModeloConfigFiscal::NFe, nfe, agora), "");
    c = LerConfigFiscal(idLoja);
    EXPECT_EQ(c.nfe.dataHoraContingencia, "01/02/2026 09:00:00");
    EXPECT_EQ(c.nfe.motivoContingencia, "Queda do servidor");
    // Fourteen digits that are no moment count as incomplete too: the stored moment stays.
    for (const char* invalida : {"31/02/2026 10:00:00", "10/03/2026 25:00:00"}) {
        // Both texts have as many digits as a full date and time, so counting digits is not
        // enough: 31 February and hour 25 must be recognised as impossible.
        nfe.pagina.dataHoraContingencia = invalida;
        ASSERT_EQ(GravarPaginaConfigFiscal(idLoja, ModeloConfigFiscal::NFe, nfe, agora), "");
        EXPECT_EQ(LerConfigFiscal(idLoja).nfe.dataHoraContingencia, "01/02/2026 09:00:00") << invalida;
    }
    EXPECT_EQ(c.crt, "3");
    EXPECT_EQ(c.nfce.formaEmissao, "8") << "the NF-e page leaves the NFC-e columns";
    // Form 0 is normal emission, the other one accepted for the NFC-e. nfce still carries CRT 1,
    // so this save turns the shared column back from 3.
    nfce.pagina.formaEmissao = "0";
    ASSERT_EQ(GravarPaginaConfigFiscal(idLoja, ModeloConfigFiscal::NFCe, nfce, agora), "");
    EXPECT_EQ(LerConfigFiscal(idLoja).crt, "1");
    EXPECT_EQ(count("select count(*) from configfiscal"), 1);
}

// CriaConfigFiscal moves a certificate found in empresa to configfiscal and blanks the old
// columns. Two companies are present so that one has something to move and the other has not.
TEST_F(NfceTest, CertificadoDaEmpresaMudaParaAConfiguracaoFiscal)
{
    // What an older installation kept in the company's row: the path and the encrypted password.
    ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().clientePfx, certs().senha), "");
    // The encrypted text comes from a real save, since SenhaConfigFiscal must still be able to
    // decrypt it after the move. The row of that save is then deleted, so the move starts from an
    // empty table.
    const QString protegida = value("select senha from configfiscal");
    db->exec("delete from configfiscal");
    db->exec("insert into empresa (id_empresa,descricao,siglaestado,ativo) values (2,'FILIAL','BA','S')");
    db->exec("update empresa set certificadoarquivo='" + certs().clientePfx + "',certificadosenha='" +
             protegida + "' where descricao='LOJA'");
    GenericoDbGlobal().CriaConfigFiscal(&QvDbGlobal().Rede);
    const ConfigFiscal c = LerConfigFiscal(idLoja);
    EXPECT_EQ(c.caminho, certs().clientePfx);
    EXPECT_EQ(SenhaConfigFiscal(idLoja), certs().senha);
    EXPECT_EQ(c.bibliotecas.sslLib, libOpenSSL);
    EXPECT_EQ(value("select concat(certificadoarquivo,certificadosenha) from empresa where descricao='LOJA'"),
              "")
        << "the company's row keeps no copy";
    EXPECT_EQ(count("select count(*) from configfiscal"), 1) << "the company without one gets no row";
    // Run again, nothing changes.
    GenericoDbGlobal().CriaConfigFiscal(&QvDbGlobal().Rede);
    EXPECT_EQ(count("select count(*) from configfiscal"), 1);
}

// The XML downloaders typed on the settings page: a CPF, a CNPJ of digits or an alphanumeric one
// (its letters in upper case), each with its check digits.
TEST(AutorizadosXmlNFCe, CpfOuCnpjComSeusDigitos)
{
    // guardado is null for a refused entry, and the list must then stay empty. Accepted entries
    // lose their punctuation: 12.abc.345/01de-35 is kept as the 14 characters 12ABC34501DE35. The
    // same number ending in 53 fails on its check digits, and 1234 fits neither the 11 digits of a
    // CPF nor the length of a CNPJ.
    struct Caso
    {
        const char *digitado, *recusa, *guardado;
    } const casos[] = {
        {"11.222.333/0001-81", "", "11222333000181"},
        {"111.444.777-35", "", "11144477735"},
        {"12.abc.345/01de-35", "", "12ABC34501DE35"},
        {"12.ABC.345/01DE-53", "Dígito Verificador do CNPJ Incorreto. Verifique !!!", nullptr},
        {"111.444.777-36", "Dígito Verificador do CPF Incorreto. Verifique !!!", nullptr},
        {"1234", "somente CNPJ ou CPF devem ser informados nesse campo!", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        QStringList lista;
        EXPECT_EQ(IncluirAutorizadoXmlNFCe(c.digitado, lista), QString::fromUtf8(c.recusa));
        EXPECT_EQ(lista, c.guardado ? QStringList{c.guardado} : QStringList{});
    }
}
