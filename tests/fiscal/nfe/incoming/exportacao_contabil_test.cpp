#include "compra_fixture.h"

#include "printing/smtp_fixture.h"
#include "printing/ui/email_sender.h"

#include "core/session/company_lists.h"
#include "fiscal/nfe/incoming/exportacao_contabil.h"
#include "fiscal/nfe/incoming/ui/gerar_xml_contabil.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/zip/zip_archive.h"
#include "support/arquivo_que_nao_grava.h"
#include "widgets/dialogs/calendario.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class ExportacaoContabilTest : public CompraXmlTest
{
protected:
    void SetUp() override
    {
        CompraXmlTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"email", "osdet", "visiemp", "tempempresava0"});
        db->exec("delete from os");
        // The user works with the shop only; FILIAL is another branch's. The shell keeps the
        // companies the user sees in this workstation's work table.
        db->exec("delete from visiemp");
        db->exec("insert into visiemp (apelido,descricao) values ('ANA','LOJA')");
        MontarEmpresasVisiveis();
        db->exec("update empresa set spedcontadoremail='contador@exemplo.com.br',spedcontadornome='Contador' "
                 "where descricao='LOJA'");
        // The user's return address (the e-mail signature of the user's rights).
        assinaturaAntes = AssinaturaEmailUsuario;
        AssinaturaEmailUsuario = "gerente@exemplo.com.br";
        // A sale with its NF-e, one with its NFC-e later cancelled, a service order with an NFC-e,
        // and a sale of another company.
        db->exec("insert into venda (empresa,numero,tipo,data,nf,modelo) values "
                 "('LOJA','VN-1','1','2025-03-05','101','55'),('LOJA','VN-2','1','2025-03-06','102','65'),"
                 "('FILIAL','VN-3','1','2025-03-06','103','65')");
        db->exec("insert into os (empresa,numero,tipo,data,nf,modelo) values "
                 "('LOJA','OS-1','0','2025-03-07','104','65')");
        db->exec("insert into danfe "
                 "(empresa,numero,notafiscal,tiponfcnfe,autorizacao,danfe,xmlx,xmlx_cancelado) values "
                 "('LOJA','VN-1','00000101','NFE','Autorizado','K101','<nfe>101</nfe>',''),"
                 "('LOJA','VN-2','00000102','NFC','Autorizado','K102','<nfe>102</nfe>','<cancelada>102</"
                 "cancelada>'),"
                 "('FILIAL','VN-3','00000103','NFC','Autorizado','K103','<nfe>103</nfe>',''),"
                 "('LOJA','OS-1','00000104','NFC','Autorizado','K104','<nfe>104</nfe>','')");
    }
    void TearDown() override
    {
        AssinaturaEmailUsuario = assinaturaAntes;
        CompraXmlTest::TearDown();
    }
    QString conteudo(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // March 2025's notes of the shop, exported on the first of April.
    PedidoExportacaoXml pedidoDeMarco() const
    {
        PedidoExportacaoXml p;
        p.empresa = "LOJA";
        p.inicio = "01/03/2025";
        p.fim = "31/03/2025";
        p.pastaPrograma = pasta.path();
        p.agora = QDateTime(QDate(2025, 4, 1), QTime(9, 5, 7));
        return p;
    }

    QString assinaturaAntes;
};

// How each entry of an archive is compressed, read from its central directory: "deflated maximum"
// (method 8 with the maximum-compression flag bits 01), "deflated" at another level, or "stored".
QStringList CompressaoDasEntradas(const QString& zip)
{
    QFile f(zip);
    if (!f.open(QIODevice::ReadOnly))
        return {"sem arquivo"};
    const QByteArray z = f.readAll();
    const auto u16 = [&z](qsizetype i) { return int(quint8(z[i])) | int(quint8(z[i + 1])) << 8; };
    const auto u32 = [&](qsizetype i) { return qsizetype(u16(i)) | qsizetype(u16(i + 2)) << 16; };
    const qsizetype fim = z.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (fim < 0 || fim + 22 > z.size())
        return {"sem diretório"};
    QStringList metodos;
    qsizetype i = u32(fim + 16);
    for (int n = u16(fim + 10); n > 0 && i + 46 <= z.size() && z.mid(i, 4) == QByteArray("PK\x01\x02", 4);
         --n) {
        const int metodo = u16(i + 10), nivel = (u16(i + 8) >> 1) & 3;
        metodos << (metodo == 0   ? QString("stored")
                    : metodo == 8 ? (nivel == 1 ? QString("deflated maximum") : QString("deflated"))
                                  : QString::number(metodo));
        i += 46 + u16(i + 28) + u16(i + 30) + u16(i + 32);
    }
    return metodos;
}

} // namespace

// The period's documents of the kinds chosen, one file per key (a cancelled one as its
// cancellation), in the month's folder or its model sub-folders, zipped flat.
TEST_F(ExportacaoContabilTest, ExportaPorTipoEModelo)
{
    PedidoExportacaoXml p = pedidoDeMarco();
    const ExportacaoXml todos = ExportarXmlContabil(p);
    ASSERT_TRUE(todos.erro.isEmpty()) << todos.erro.toStdString();
    EXPECT_EQ(todos.pastaMes, pasta.path() + "/xml/contabilidade/loja/2025_03");
    EXPECT_EQ(todos.zip, pasta.path() + "/xml/contabilidade/loja/Notas_NFe_NFCe_LOJA_01-04-2025_090507.zip");
    QStringList entradas = ZipEntries(todos.zip);
    entradas.sort();
    EXPECT_EQ(entradas, (QStringList{"K101.xml", "K102.xml", "K104.xml"}));
    EXPECT_EQ(conteudo(todos.pastaMes + "/K102.xml"), "<cancelada>102</cancelada>");
    // Every file deflated at the maximum level, the small ones too.
    EXPECT_EQ(CompressaoDasEntradas(todos.zip), QStringList(3, "deflated maximum"));

    p.nfe = false;
    p.separarPorModelo = false;
    const ExportacaoXml nfce = ExportarXmlContabil(p);
    EXPECT_TRUE(nfce.zip.contains("Notas_NFCe_LOJA_")) << nfce.zip.toStdString();
    EXPECT_EQ(nfce.arquivos.size(), 2);

    p.nfe = true;
    p.separarPorModelo = true;
    const ExportacaoXml modelos = ExportarXmlContabil(p);
    EXPECT_TRUE(QFile::exists(modelos.pastaMes + "/55/K101.xml"));
    EXPECT_TRUE(QFile::exists(modelos.pastaMes + "/65/K104.xml"));

    p.inicio = "01/02/2025";
    p.fim = "28/02/2025";
    const ExportacaoXml nada = ExportarXmlContabil(p);
    EXPECT_TRUE(nada.zip.isEmpty());
    EXPECT_TRUE(nada.arquivos.isEmpty());
}

// A note's file that cannot be written, at once (a folder in its place) or only when its bytes
// reach the disk (a full one), stops the export with the file named: nothing is zipped for the
// accountant from it.
TEST_F(ExportacaoContabilTest, ArquivoNaoGravadoParaAExportacao)
{
    PedidoExportacaoXml p = pedidoDeMarco();
    const QString mes = pasta.path() + "/xml/contabilidade/loja/2025_03";
    const QString arquivo = mes + "/K101.xml";
    for (const ArquivoQueNaoGrava& c : ArquivosQueNaoGravam) {
        QDir(pasta.path() + "/xml").removeRecursively();
        ASSERT_TRUE(QDir().mkpath(mes));
        ASSERT_TRUE(c.bloquear(arquivo)) << c.nome;
        const ExportacaoXml r = ExportarXmlContabil(p);
        EXPECT_EQ(r.erro, "Não foi possível gravar o arquivo " + arquivo) << c.nome;
        EXPECT_TRUE(r.zip.isEmpty()) << c.nome;
        EXPECT_TRUE(QDir(pasta.path() + "/xml/contabilidade/loja").entryList({"*.zip"}).isEmpty()) << c.nome;
    }
    QDir(pasta.path() + "/xml").removeRecursively();
}

// The stored access key names the file with its letters and digits only: a key column holding
// separators and dots writes inside the month's folder, never beside the program; a key with
// nothing to name the file stops the export with the note named.
TEST_F(ExportacaoContabilTest, ChaveDaNotaNaoEscolheAPasta)
{
    const PedidoExportacaoXml p = pedidoDeMarco();
    const QString mes = pasta.path() + "/xml/contabilidade/loja/2025_03";
    db->exec("update danfe set danfe='../../../../fora/K101' where numero='VN-1'");
    const ExportacaoXml r = ExportarXmlContabil(p);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.arquivos.contains(mes + "/foraK101.xml")) << r.arquivos.join(' ').toStdString();
    EXPECT_EQ(conteudo(mes + "/foraK101.xml"), "<nfe>101</nfe>");
    EXPECT_FALSE(QDir(pasta.path() + "/fora").exists());
    for (const QString& a : r.arquivos)
        EXPECT_EQ(QFileInfo(a).absolutePath(), mes) << a.toStdString();

    db->exec("update danfe set danfe='../' where numero='VN-1'");
    const ExportacaoXml semChave = ExportarXmlContabil(p);
    EXPECT_EQ(semChave.erro,
              "A nota 101 (VN-1) não tem a chave de acesso que dá nome ao seu arquivo, verifique!");
    EXPECT_TRUE(semChave.zip.isEmpty());
    EXPECT_FALSE(QFile::exists(pasta.path() + "/xml/contabilidade/.xml"));
    QDir(pasta.path() + "/xml").removeRecursively();
}

// The screen exports and e-mails the zip to the company's accountant through the shop's account;
// the zip received is the one left in the company's folder.
TEST_F(ExportacaoContabilTest, TelaEnviaOZipAoContador)
{
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
    ScopedScriptedProgress progresso;
    db->exec("update configgeral set "
             "conta='loja@exemplo.com.br',senha='segredo',servidor='127.0.0.1',emailporta='" +
             servidor.porta + "',emailprotocolossl='Explicit (STARTTLS)'");
    TFrmGerarXml tela;
    tela.CbEmpresa->setCurrentText("LOJA");
    // The period is picked on the calendar its labels pop up.
    for (const auto& [rotulo, dia] :
         {std::pair{tela.LbInicio, QDate(2025, 3, 1)}, std::pair{tela.LbFim, QDate(2025, 3, 31)}}) {
        dialogos.whenOpened<TCalendario>([dia](TCalendario& calendario) {
            calendario.CalendarioData->setSelectedDate(dia);
            QTest::mouseClick(calendario.BtOk, Qt::LeftButton);
        });
        QTest::mouseClick(rotulo, Qt::LeftButton);
    }
    EXPECT_EQ(tela.InicioEspecial->text(), "01/03/2025");
    EXPECT_EQ(tela.FimEspecial->text(), "31/03/2025");
    tela.CkEmailContabilidade->setChecked(true);
    // Neither kind: both come back, separated by model.
    tela.CkNFeXmlCont->click();
    tela.CkNFCeXmlCont->click();
    EXPECT_TRUE(tela.CkNFeXmlCont->isChecked() && tela.CkNFCeXmlCont->isChecked() &&
                tela.CkExpXmSepararPorModelo->isChecked());
    tela.BtSiga->click();
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    EXPECT_TRUE(mensagens->saw("Enviado e-mail para contabilidade[contador@exemplo.com.br]"))
        << (mensagens->shown.empty() ? std::string() : mensagens->last().text.toStdString());
    const QString estrutura = servidor.estrutura();
    EXPECT_TRUE(estrutura.contains(
        "SUBJECT XML do período 01/03/2025 à 31/03/2025 da empresa CNPJ 11.444.777/0001-61"))
        << estrutura.toStdString();
    const QStringList zips = QDir(pasta.path() + "/xml/contabilidade/loja").entryList({"*.zip"});
    ASSERT_EQ(zips.size(), 1);
    EXPECT_TRUE(estrutura.contains(zips[0])) << estrutura.toStdString();
    EXPECT_EQ(ZipEntries(pasta.path() + "/xml/contabilidade/loja/" + zips[0]).size(), 3);
    // The accountant is named beside the address and answers to the user's return address.
    const QString mensagem = servidor.arquivo("1.eml");
    EXPECT_TRUE(mensagem.contains("To: \"Contador\" <contador@exemplo.com.br>"))
        << mensagem.left(600).toStdString();
    EXPECT_TRUE(mensagem.contains("Reply-To: gerente@exemplo.com.br")) << mensagem.left(600).toStdString();
    EXPECT_TRUE(servidor.arquivo("1.env").contains("RCPT contador@exemplo.com.br\n"));
}

// A shop without an account of its own sends through the user's account (the one of the user's
// rights, with its password), over the shop's server: the same check that asks for "the global or
// the user's" account lets it through, so the sending must use it.
TEST_F(ExportacaoContabilTest, TelaEnviaPelaContaDoUsuarioSemContaDaLoja)
{
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "gerente@exemplo.com.br", "dogerente");
    ASSERT_FALSE(servidor.porta.isEmpty());
    TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
    const QString contaAntes = ContaEmailUsuario, senhaAntes = SenhaEmailUsuario;
    ContaEmailUsuario = "gerente@exemplo.com.br";
    SenhaEmailUsuario = "dogerente";
    db->exec("update configgeral set conta='',senha='',servidor='127.0.0.1',emailporta='" + servidor.porta +
             "',emailprotocolossl='Explicit (STARTTLS)'");
    ScopedScriptedProgress progresso;
    TFrmGerarXml tela;
    tela.CbEmpresa->setCurrentText("LOJA");
    tela.InicioEspecial->setText("01/03/2025");
    tela.FimEspecial->setText("31/03/2025");
    tela.CkEmailContabilidade->setChecked(true);
    tela.BtSiga->click();
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    ContaEmailUsuario = contaAntes;
    SenhaEmailUsuario = senhaAntes;
    EXPECT_TRUE(mensagens->saw("Enviado e-mail para contabilidade[contador@exemplo.com.br]"))
        << (mensagens->shown.empty() ? std::string() : mensagens->last().text.toStdString());
    const QString envelope = servidor.arquivo("1.env");
    EXPECT_TRUE(envelope.contains("FROM gerente@exemplo.com.br\n")) << envelope.toStdString();
    EXPECT_TRUE(envelope.contains("AUTH yes")) << envelope.toStdString();
    QDir(pasta.path() + "/xml").removeRecursively();
}

// Without the accountant's address nothing is sent and the user is told where to fill it; the
// check ends the export there (no second message of a failed sending), the zip stays.
TEST_F(ExportacaoContabilTest, SemEmailDoContador)
{
    db->exec("update empresa set spedcontadoremail='' where descricao='LOJA'");
    ScopedScriptedProgress progresso;
    TFrmGerarXml tela;
    tela.CbEmpresa->setCurrentText("LOJA");
    // The period is picked on the calendar its labels pop up.
    for (const auto& [rotulo, dia] :
         {std::pair{tela.LbInicio, QDate(2025, 3, 1)}, std::pair{tela.LbFim, QDate(2025, 3, 31)}}) {
        dialogos.whenOpened<TCalendario>([dia](TCalendario& calendario) {
            calendario.CalendarioData->setSelectedDate(dia);
            QTest::mouseClick(calendario.BtOk, Qt::LeftButton);
        });
        QTest::mouseClick(rotulo, Qt::LeftButton);
    }
    EXPECT_EQ(tela.InicioEspecial->text(), "01/03/2025");
    EXPECT_EQ(tela.FimEspecial->text(), "31/03/2025");
    tela.CkEmailContabilidade->setChecked(true);
    EXPECT_THROW(tela.BtSiga->click(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("o e-mail da contbilidade está vazio"));
    EXPECT_FALSE(mensagens->saw("Problemas para enviar o e-mail."));
    EXPECT_EQ(QDir(pasta.path() + "/xml/contabilidade/loja").entryList({"*.zip"}).size(), 1);
    EXPECT_TRUE(progresso->saw("Preparando e-mail..."));
    ASSERT_FALSE(progresso->reports.empty());
    EXPECT_EQ(progresso->reports.back().text, QString()) << "the notice stays open";
}

// The screen's stops before anything is sent, each with its own message and nothing else after
// it: a start or end date that does not exist, a shop without a complete e-mail account. The
// zip is told while it is built, and its notice closes.
TEST_F(ExportacaoContabilTest, TelaParaNaDataENaContaDeEmail)
{
    struct Caso
    {
        const char* nome;
        QString inicio, fim, conta;
        QString assinatura; // the user's return address
        QString mensagem;   // the stop's message
        bool zip;           // whether the zip was built before the stop
    };
    const Caso casos[] = {
        {"início inexistente", "31/02/2025", "31/03/2025", "loja@exemplo.com.br", "gerente@exemplo.com.br",
         "a data de Início  está Incorreta", false},
        {"fim inexistente", "01/03/2025", "32/03/2025", "loja@exemplo.com.br", "gerente@exemplo.com.br",
         "a data do Fim está Incorreta", false},
        {"conta incompleta", "01/03/2025", "31/03/2025", "", "gerente@exemplo.com.br",
         " você tem que cadastrar os dados da configuração do email [servidor SMTP", true},
        {"sem e-mail de retorno", "01/03/2025", "31/03/2025", "loja@exemplo.com.br", "  ",
         "Você tem que definir em direitos do usuário o email de retorno em caso do destinatário do email "
         "queira retornar [assinatura do email], fale com seu supervisor !",
         true},
    };
    for (const Caso& c : casos) {
        QDir(pasta.path() + "/xml").removeRecursively();
        mensagens->shown.clear();
        db->exec("update configgeral set conta='" + c.conta +
                 "',senha='segredo',servidor='127.0.0.1',emailporta='25',emailprotocolossl='Não usar'");
        AssinaturaEmailUsuario = c.assinatura;
        ScopedScriptedProgress progresso;
        TFrmGerarXml tela;
        tela.CbEmpresa->setCurrentText("LOJA");
        tela.InicioEspecial->setText(c.inicio);
        tela.FimEspecial->setText(c.fim);
        tela.CkEmailContabilidade->setChecked(true);
        EXPECT_THROW(tela.BtSiga->click(), SilentAbort) << c.nome;
        ASSERT_EQ(mensagens->shown.size(), 1u) << c.nome;
        EXPECT_TRUE(mensagens->last().text.contains(c.mensagem))
            << c.nome << ": " << mensagens->last().text.toStdString();
        const QStringList zips = QDir(pasta.path() + "/xml/contabilidade/loja").entryList({"*.zip"});
        EXPECT_EQ(zips.size(), c.zip ? 1 : 0) << c.nome;
        EXPECT_EQ(progresso->saw("Comprimindo arquivos[" + (zips.isEmpty() ? QString("Notas_") : zips[0]) +
                                 "], aguarde..."),
                  c.zip)
            << c.nome;
        if (!progresso->reports.empty()) {
            EXPECT_EQ(progresso->reports.back().text, QString()) << c.nome << ": the notice stays open";
        }
    }
    QDir(pasta.path() + "/xml").removeRecursively();
}

// Enter on the screen runs the export, as its "Siga" does.
TEST_F(ExportacaoContabilTest, EnterNaTelaExporta)
{
    TFrmGerarXml tela;
    tela.CbEmpresa->setCurrentText("LOJA");
    tela.InicioEspecial->setText("01/03/2025");
    tela.FimEspecial->setText("31/03/2025");
    tela.show();
    QTest::keyClick(tela.CbEmpresa, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("Gerado no caminho (" + pasta.path() + "/xml/contabilidade/loja/2025_03)"));
    tela.close();
    QDir(pasta.path() + "/xml").removeRecursively();
}

// The screen offers the companies this workstation's user works with, never every company of
// the registry: another branch's notes cannot be chosen for export.
TEST_F(ExportacaoContabilTest, TelaOfereceSoAsEmpresasDaEstacao)
{
    TFrmGerarXml tela;
    QStringList empresas;
    for (int i = 0; i < tela.CbEmpresa->count(); ++i)
        empresas << tela.CbEmpresa->itemText(i);
    EXPECT_EQ(empresas, QStringList{"LOJA"});
}
