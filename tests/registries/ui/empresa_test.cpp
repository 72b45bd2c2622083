/*
 * Exercises the rules of the company table through the free functions that check and store, and
 * through the window that calls them. The tests seed rows with plain SQL, then call a function
 * directly or press the window's buttons, and read the outcome back from the database with
 * value(). Database, window, message recorder, dialog script and working folder come from the
 * fixture and are shared by the steps of a test, so a later step often starts from what an earlier
 * one left. Dialog handlers and answers have to be queued before the click that opens the dialogs.
 * The certificate tests first build a real PFX with the openssl program.
 */
#include "empresa_fixture.h"
#include "fiscal/dfe/issuing/certificado_empresa.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/dfe/support/pkcs12_teste.h"
#include "fiscal/dfe/ui/certificado_digital.h"
#include "registries/cadastro_fixture.h" // AvisosDaRenomeacao
#include "registries/companies/empresa_regras.h"
#include "registries/ui/companies/tabela_empresa.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/escolher_empresa.h"
#include <QFile>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

TEST_F(EmpresaTest, VerificacoesAntesDeGravar)
{
    empresa(1, "MATRIZ");
    // Each ajuste is spliced as it stands after "set", so the doubled quote in LO''JA is SQL for
    // one apostrophe. A null mensagem marks the case that must be accepted. The two state cases
    // differ: ZZ has no row in the state table, while XX is found there with a blank description.
    struct Caso
    {
        const char* ajuste;
        const char* mensagem;
    } casos[] = {
        {"descricao='   '", "descricao não pode ficar em branco"},
        {"descricao='LO''JA'", "Apóstrofo no Nome da Empresa"},
        {"ativo='X'", "ativo só pode ser"},
        {"descricao='MATRIZ'", "nome de Empresa já existe"},
        {"siglaestado=''", "sigla do estado da empresa não pode ficar em branco"},
        {"siglaestado='ZZ'", "a Sigla [ZZ] não foi encontrada"},
        {"siglaestado='XX'", "a descrição do estado na [Tabela de estado] está em branco"},
        {"ativo=''", nullptr},
    };
    for (const auto& c : casos) {
        // Rows named MATRIZ survive this, so the duplicate made by the fourth case is still there
        // in the later ones. Their result doesn't change, because each case inserts its own FILIAL
        // row and works on that.
        db->exec("delete from empresa where descricao<>'MATRIZ'");
        db->exec(
            "insert into empresa (id_empresa,descricao,siglaestado,ativo) values (0,'  FILIAL ','BA','S')");
        // The highest recno is taken as the row just inserted; the adjustment and the query both
        // depend on it.
        const QString recno = value("select max(recno) from empresa");
        if (*c.ajuste)
            db->exec(QString("update empresa set %1 where recno=%2").arg(c.ajuste, recno));
        Dataset ds(&QvDbGlobal().Rede, "empresa");
        ASSERT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, "select * from empresa where recno=" + recno));
        // The dataset must be in edit mode, since the check also writes: the trimmed name and the
        // new id are read back from it below.
        ds.edit();
        const auto recusa = VerificarEmpresa(ds);
        if (!c.mensagem) {
            // A refusal is a filled optional-like result and acceptance an empty one. The streamed
            // text is evaluated only when the expectation fails, so an empty recusa isn't
            // dereferenced on success.
            EXPECT_FALSE(recusa) << recusa->mensagem.toStdString();
            // The row went in as '  FILIAL ' with id 0. It comes out without the blanks and with
            // an id above 1, which MATRIZ already holds.
            EXPECT_EQ(ds.fieldByName("descricao").asString(), "FILIAL");
            EXPECT_GT(ds.fieldByName("id_empresa").asInteger(), 1) << "a zero id takes the next free one";
        } else {
            ASSERT_TRUE(recusa) << c.ajuste;
            EXPECT_TRUE(recusa->mensagem.contains(QString::fromUtf8(c.mensagem)))
                << recusa->mensagem.toStdString();
        }
    }
}

// A name two companies already share is refused on either row, the one found first included.
TEST_F(EmpresaTest, NomeRepetidoRecusadoTambemNaPrimeiraLinha)
{
    // Plain inserts bypass the check, which is how two equal names can exist at all.
    empresa(1, "LOJA");
    empresa(2, "LOJA");
    // The query's first row is the one checked, so "recno" tests the older LOJA and "recno desc"
    // the newer. A check that stopped at the first match and found it to be the row itself would
    // pass one of them.
    for (const char* ordem : {"recno", "recno desc"}) {
        SCOPED_TRACE(ordem);
        Dataset ds(&QvDbGlobal().Rede, "empresa");
        ASSERT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, QString("select * from empresa order by ") + ordem));
        ds.edit();
        const auto recusa = VerificarEmpresa(ds);
        ASSERT_TRUE(recusa);
        EXPECT_TRUE(recusa->mensagem.contains("nome de Empresa já existe")) << recusa->mensagem.toStdString();
    }
}

TEST_F(EmpresaTest, RenomearEmTodasAsTabelasOuEmNenhuma)
{
    empresa(1, "LOJA");
    // The OUTRA customer is the control: a rename may touch just the rows that carry the old name.
    db->exec("insert into cliente (fantasia,empresa) values ('C1','LOJA'),('C2','OUTRA')");
    db->exec("insert into recpag (cliente,empresa) values ('C1','LOJA')");
    db->exec("insert into visiemp (apelido,descricao) values ('ANA','LOJA')");
    // This table holds the company name in two columns, and both must follow the rename.
    db->exec("insert into vendadet (empresa,empresabaixa) values ('LOJA','LOJA')");
    janela = new TTabelaEmpresa;
    // AlterarClick comes first, as it opens the row for editing; the field is then changed as a
    // user would, and GravarClick checks, renames and stores.
    janela->AlterarClick();
    janela->principal().fieldByName("descricao").setAsString("LOJA CENTRO");
    janela->GravarClick();
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select group_concat(empresa order by fantasia) from cliente"), "LOJA CENTRO,OUTRA");
    EXPECT_EQ(value("select empresa from recpag"), "LOJA CENTRO");
    EXPECT_EQ(value("select descricao from visiemp"), "LOJA CENTRO");
    EXPECT_EQ(value("select concat(empresa,'|',empresabaixa) from vendadet"), "LOJA CENTRO|LOJA CENTRO");

    // A table that refuses the change: the row and every table before it stay as they were.
    db->exec("insert into caixa (empresa) values ('LOJA CENTRO')");
    // A row trigger fires only for rows the update reaches, hence the caixa row inserted above
    // under the current name. The signal makes that update fail halfway through the rename.
    db->exec("create trigger recusa before update on caixa for each row signal sqlstate '45000' "
             "set message_text='caixa fechado'");
    janela->AlterarClick();
    janela->principal().fieldByName("descricao").setAsString("LOJA SUL");
    // GravarClick leaves by SilentAbort after the message is shown, so the exception itself
    // carries no text to check.
    EXPECT_THROW(janela->GravarClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("nada foi gravado"));
    // These three still hold the name from the first rename. One left at LOJA SUL would mean that
    // part of the work outlived the failure.
    EXPECT_EQ(value("select descricao from empresa"), "LOJA CENTRO");
    EXPECT_EQ(value("select empresa from recpag"), "LOJA CENTRO");
    EXPECT_EQ(value("select descricao from visiemp"), "LOJA CENTRO");
}

TEST_F(EmpresaTest, EmpresaNovaRecebeAsLinhasSemEmpresa)
{
    empresa(1, "LOJA");
    // Both an empty string and a null count as having no company; C3 already has one and must keep
    // it.
    db->exec("insert into cliente (fantasia,empresa) values ('C1',''),('C2',null),('C3','LOJA')");
    janela = new TTabelaEmpresa;
    janela->IncluirClick();
    Dataset& e = janela->principal();
    // The new row starts as active before anything is typed.
    EXPECT_EQ(e.fieldByName("ativo").asString(), "S");
    e.fieldByName("descricao").setAsString("FILIAL");
    e.fieldByName("siglaestado").setAsString("BA");
    janela->GravarClick();
    // group_concat skips nulls, so a C2 left behind would shorten the list to two names instead of
    // going unnoticed.
    EXPECT_EQ(value("select group_concat(empresa order by fantasia) from cliente"), "FILIAL,FILIAL,LOJA");
}

TEST_F(EmpresaTest, ExclusaoEFechamento)
{
    empresa(1, "LOJA");
    empresa(2, "FILIAL");
    db->exec("insert into recpag (cliente,empresa) values ('C1','LOJA')");
    // The answer is the reason for refusing, here the screen name of the table that still uses the
    // company; an empty text means it may be deleted.
    EXPECT_TRUE(VerificarExclusaoEmpresa("LOJA").contains("Contas a Pagar"));
    EXPECT_TRUE(VerificarExclusaoEmpresa("FILIAL").isEmpty());
    // The table is emptied before the window is created, so the window opens with no company to
    // show.
    db->exec("delete from empresa");
    janela = new TTabelaEmpresa;
    janela->show();
    EXPECT_FALSE(janela->close()) << "the window stays while there is no company";
    EXPECT_TRUE(mensagens->saw("no mínimo (1) uma empresa"));
}

TEST_F(EmpresaTest, LogoComTamanhoMaximo)
{
    empresa(1, "LO/JA");
    const QString recno = value("select recno from empresa");
    // One pixel too wide. The height of 100 is below the 150 accepted further down, so the refusal
    // can come only from the width.
    QImage grande(301, 100, QImage::Format_RGB32);
    grande.fill(Qt::red);
    EXPECT_FALSE(GravarLogoEmpresa(recno, "LO/JA", grande).isEmpty());
    // The refused image must leave the column untouched; ifnull turns a null logo into 0.
    EXPECT_EQ(value("select ifnull(length(logomarca),0) from empresa"), "0");
    QImage logo(300, 150, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    EXPECT_TRUE(GravarLogoEmpresa(recno, "LO/JA", logo).isEmpty());
    EXPECT_NE(value("select ifnull(length(logomarca),0) from empresa"), "0");
    EXPECT_TRUE(QFile::exists(pasta.path() + "/LogoNFdLO_JA.bmp"))
        << "a separator in the name stays in the folder";
}

namespace {

// A self-signed A1 certificate for "LOJA TESTE" in `pfx`, under the password "s3cr3t"; the
// PEM files it is made from stay in `pasta`.
void CriarPfx(const QString& pasta, const QString& pfx)
{
    // Both commands run in `pasta`, so the bare names k.pem and c.pem resolve there. The key is
    // written without a passphrase (-nodes), otherwise the second command would stop to ask for
    // one.
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "k.pem", "-out", "c.pem",
                        "-days", "30", "-subj", "/CN=LOJA TESTE:12345678000199"});
    // waitForFinished also gives false when openssl can't be started or takes over a minute. A
    // fatal assertion here returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    p.start("openssl",
            {"pkcs12", "-export", "-inkey", "k.pem", "-in", "c.pem", "-out", pfx, "-passout", "pass:s3cr3t"});
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
}

} // namespace

TEST_F(EmpresaTest, CertificadoComSenhaProtegida)
{
    empresa(1, "LOJA");
    QTemporaryDir certs;
    const QString pfx = certs.path() + "/loja.pfx";
    ASSERT_NO_FATAL_FAILURE(CriarPfx(certs.path(), pfx));

    const DadosCertificadoPfx d = LerCertificadoPfx(pfx, "s3cr3t");
    ASSERT_TRUE(d.lido) << d.erro.toStdString();
    // The holder is the whole common name, with the number after the colon included.
    EXPECT_EQ(d.titular, "LOJA TESTE:12345678000199");
    EXPECT_TRUE(d.validade > QDateTime::currentDateTimeUtc());

    // Storing returns the reason for a refusal and an empty text on success. The file is opened
    // with the password first, so a wrong one leaves no row behind.
    EXPECT_EQ(GravarCertificadoEmpresa("LOJA", pfx, "errada"), "senha do certificado incorreta");
    EXPECT_EQ(value("select ifnull(max(senha),'') from configfiscal"), "") << "nothing stored on a refusal";
    // c.pem is a good certificate in another format, which must be told apart from a wrong
    // password.
    EXPECT_EQ(GravarCertificadoEmpresa("LOJA", certs.path() + "/c.pem", "s3cr3t"),
              "o arquivo não é um certificado A1 (PKCS#12)");
    // A file asking for endless rounds of its integrity code is refused before any is spent.
    {
        // The inner block closes both files, so the altered copy is flushed to disk before it is
        // read back.
        QFile original(pfx), pesado(certs.path() + "/pesado.pfx");
        ASSERT_TRUE(original.open(QIODevice::ReadOnly) && pesado.open(QIODevice::WriteOnly));
        // 0x7fffffff is 2147483647, the count the refusal has to quote.
        pesado.write(ComIteracoesMac(original.readAll(), 0x7fffffffL));
    }
    EXPECT_TRUE(GravarCertificadoEmpresa("LOJA", certs.path() + "/pesado.pfx", "s3cr3t")
                    .contains("2147483647 iterações"));

    EXPECT_TRUE(GravarCertificadoEmpresa("LOJA", pfx, "s3cr3t").isEmpty());
    // Kept for the tampering step below, which needs a stored text that is known to open.
    const QString guardada = value("select senha from configfiscal");
    EXPECT_FALSE(guardada.contains("s3cr3t"));
    EXPECT_TRUE(guardada.startsWith("aesgcm$"));
    EXPECT_EQ(ArquivoCertificadoEmpresa("LOJA"), pfx);
    EXPECT_EQ(SenhaCertificadoEmpresa("LOJA"), "s3cr3t") << "the signer reads it back";
    // The PFX kept in the database reaches the signers that read a file as a file of its own,
    // readable by its owner alone.
    {
        EXPECT_TRUE(GravarCertificadoBanco(LerEmpresaFiscal("LOJA")->recno, pfx, "s3cr3t").isEmpty());
        // Storing in the database fills arquivo and clears caminho, so the next call can't be
        // answered with the old path.
        ASSERT_EQ(value("select length(arquivo)>0 and ifnull(caminho,'')='' from configfiscal"), "1");
        const QString copia = ArquivoCertificadoEmpresa("LOJA");
        ASSERT_FALSE(copia.isEmpty()) << "the database's PFX reaches no signer";
        QFile a(copia), b(pfx);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
        // The mask keeps just the bits that must be off; an empty set means none of them is on.
        EXPECT_EQ(a.permissions() &
                      (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
        EXPECT_TRUE(LerCertificadoPfx(copia, SenhaCertificadoEmpresa("LOJA")).lido);
        // Goes back to the certificate on disk, the state the remaining steps start from.
        EXPECT_TRUE(GravarCertificadoEmpresa("LOJA", pfx, "s3cr3t").isEmpty());
    }
    EXPECT_EQ(QFile(pasta.path() + "/certificado.chave").permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions())
        << "the key is readable by its owner alone";
    // A changed text or another installation's key opens nothing.
    // The changed character is inside the cipher text, not in the last one, whose low bits are
    // base64 padding that decodes to the same bytes.
    QString alterada = guardada;
    // Plus 4 lands on the fourth character after the last '$', well inside the final part.
    const qsizetype meio = alterada.lastIndexOf('$') + 4;
    // The replacement differs from the original in either case: 'A' becomes 'z' and anything else
    // becomes 'A'.
    alterada[meio] = alterada[meio] == 'A' ? 'z' : 'A';
    EXPECT_EQ(AbrirSenhaCertificado(alterada), "");
    // The stored text is still intact here; without the key it was sealed with, the reader gives
    // back an empty password rather than an error.
    QFile::remove(pasta.path() + "/certificado.chave");
    EXPECT_EQ(SenhaCertificadoEmpresa("LOJA"), "");
}

// The companies a user sees are listed in this machine's scratch database.
class EmpresaSeletorTest : public EmpresaTest
{
protected:
    bool scratch() const override { return true; }
    void SetUp() override
    {
        EmpresaTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this test the
        // lines below would go on to use a database that may not be there.
        if (IsSkipped())
            return;
        // This machine's databases are named after the installation folder.
        PastaSistema = "/tmp/" + db->name();
        QDir().mkpath(PastaSistema);
    }
};

TEST_F(EmpresaSeletorTest, CertificadoDaEmpresaEscolhidaNoSeletor)
{
    // Both companies are seen; the chooser offers the current row and the user picks the other.
    empresa(1, "MATRIZ");
    empresa(2, "FILIAL");
    CodigoMaquina = "a0";
    EstadoVariaveis().ListaDireitos << "certificadoalteraconfigfiscal";
    // Called after the companies are inserted, since the list the chooser shows is built from
    // them.
    MontarEmpresasVisiveis();
    QTemporaryDir certs;
    const QString pfx = certs.path() + "/filial.pfx";
    ASSERT_NO_FATAL_FAILURE(CriarPfx(certs.path(), pfx));
    janela = new TTabelaEmpresa;
    // The current row is MATRIZ while the pick is FILIAL, so a click that ignored the choice would
    // store the certificate under the wrong company.
    ASSERT_TRUE(janela->principal().locate({"descricao"}, {"MATRIZ"}));

    // The chooser offers the current row and the user picks the other; then the file and the
    // password of its certificate.
    QString oferecida;
    // The handlers run inside DefinirCertificadoClick and capture locals by reference, so they are
    // registered first and the locals must outlive that call.
    dialogos.whenOpened<TFrmEscolherEmpresa>([&](TFrmEscolherEmpresa& escolha) {
        oferecida = escolha.CbNovaEmpresa->currentText();
        escolha.CbNovaEmpresa->setCurrentIndex(escolha.CbNovaEmpresa->findText("FILIAL"));
        escolha.BtSigaClick();
    });
    // In the certificate dialog, a file on disk and its password.
    dialogos.whenOpened<TCertificadoDigital>([&](TCertificadoDigital& d) {
        EXPECT_EQ(d.windowTitle(), " Certificado digital da empresa (FILIAL)");
        // This click asks for the file and then the password, which the answers queued below
        // supply.
        d.btnCertificadoCaminho->click();
        d.accept();
    });
    dialogos.answerFile(pfx);
    dialogos.answerInput("s3cr3t");
    janela->DefinirCertificadoClick();

    EXPECT_EQ(mensagens->count(), 0) << mensagens->last().text.toStdString();
    EXPECT_EQ(oferecida, "MATRIZ");
    EXPECT_EQ(ArquivoCertificadoEmpresa("FILIAL"), pfx);
    EXPECT_EQ(SenhaCertificadoEmpresa("FILIAL"), "s3cr3t");
    EXPECT_EQ(ArquivoCertificadoEmpresa("MATRIZ"), "") << "the current row is only offered";
    EXPECT_FALSE(janela->isMinimized()) << "the window comes back";
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(dialogos.fileRequests.size(), 1u);
    EXPECT_EQ(dialogos.fileRequests[0].title, "Selecione o Certificado");
    ASSERT_EQ(dialogos.inputRequests.size(), 1u);
    EXPECT_EQ(dialogos.inputRequests[0].kind, InputRequest::Kind::Password) << "typed masked";
}

TEST_F(EmpresaSeletorTest, DesistirDoArquivoOuDaSenhaNaoDefineCertificado)
{
    empresa(1, "MATRIZ");
    CodigoMaquina = "a0";
    EstadoVariaveis().ListaDireitos << "certificadoalteraconfigfiscal";
    MontarEmpresasVisiveis();
    QTemporaryDir certs;
    const QString pfx = certs.path() + "/matriz.pfx";
    ASSERT_NO_FATAL_FAILURE(CriarPfx(certs.path(), pfx));
    janela = new TTabelaEmpresa;
    // The first click meets the abandoned file choice; the second gets a file and then the
    // abandoned password. The queue below must keep that order.
    dialogos.whenOpened<TCertificadoDigital>([&](TCertificadoDigital& d) {
        d.btnCertificadoBanco->click();
        EXPECT_TRUE(dialogos.inputRequests.empty()) << "no file, no password asked";
        d.btnCertificadoBanco->click();
        d.reject();
    });
    dialogos.giveUpFile();
    dialogos.answerFile(pfx);
    dialogos.giveUpInput();
    janela->DefinirCertificadoClick();
    EXPECT_EQ(ArquivoCertificadoEmpresa("MATRIZ"), "");
    // Giving up must not even leave an empty configuration row.
    EXPECT_EQ(value("select count(*) from configfiscal"), "0");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(EmpresaTest, RenomearContaOsPassosEExclusaoDizOQueAnalisa)
{
    empresa(1, "LOJA");
    janela = new TTabelaEmpresa;
    {
        // Each block has its own recorder, so the notices of the rename and of the deletion check
        // don't mix.
        ScopedScriptedProgress progresso;
        janela->AlterarClick();
        janela->principal().fieldByName("descricao").setAsString("LOJA NOVA");
        janela->GravarClick();
        const QStringList avisos = AvisosDaRenomeacao(progresso);
        // 56 step notices and the empty one that clears the display make at least 57.
        ASSERT_GE(avisos.size(), 57) << avisos.join('|').toStdString();
        // Counting from the position of 01/56, 55 places on must be 56/56; a skipped, repeated or
        // extra notice in between would shift it.
        EXPECT_EQ(avisos.at(avisos.indexOf("Não Interrompa - 01/56") + 55), "Não Interrompa - 56/56")
            << "one step per table, counted to 56";
        EXPECT_TRUE(avisos.contains("Não Interrompa - 18/56")) << "a table without rows is still a step";
        EXPECT_EQ(avisos.last(), "");
    }
    {
        ScopedScriptedProgress progresso;
        EXPECT_TRUE(VerificarExclusaoEmpresa("LOJA NOVA").isEmpty());
        const QStringList avisos = AvisosDaRenomeacao(progresso);
        EXPECT_TRUE(avisos.contains("Analisando recpag")) << avisos.join('|').toStdString();
        EXPECT_TRUE(avisos.contains("Analisando caixa"));
        EXPECT_EQ(avisos.last(), "") << "the notice goes when the look-up ends";
    }

    // Deleting from an empty table says why nothing happens.
    db->exec("delete from empresa");
    delete janela.data();
    // A new window is opened after the delete, so it starts on the empty table instead of the row
    // the old one had loaded.
    janela = new TTabelaEmpresa;
    janela->ExcluirClick();
    EXPECT_TRUE(mensagens->saw("ANA, Impossível Excluir, Arquivo Vazio !!!"));
    EXPECT_EQ(mensagens->last().title, "Erro");
    EXPECT_EQ(mensagens->last().kind, "ERRO");
}
