/*
 * Drives the company's certificate dialog as a user would and checks what the screen shows and
 * what reaches the configfiscal table. Each test first queues a handler, and where needed file and
 * password answers, then calls ConfigurarCertificadoEmpresa, which opens the dialog. The handler
 * runs inside that call and closes the dialog itself, so the queueing has to come first. Results
 * that outlive the dialog, such as messages and stored rows, are checked after the call returns.
 */
#include "nfce_fixture.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/dfe/tipos_dfe.h"
#include "fiscal/dfe/ui/certificado_digital.h"
#include "platform/sql/connection.h"
#include "support/fuso_do_servidor.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdlib>

// Each case replaces the user's list of rights before opening the dialog. A missing right leaves
// the page disabled and its notice showing: with only nfcealteraconfigfiscal, PgNFCe is enabled
// while PgNFe and the certificate page are not.
TEST_F(NfceTest, PaginasDoDialogoSobSeusDireitos)
{
    struct Caso
    {
        QStringList direitos;
        bool nfe, nfce, certificado;
    } casos[] = {
        {{"nfealteraconfigfiscal", "nfcealteraconfigfiscal", "certificadoalteraconfigfiscal"},
         true,
         true,
         true},
        {{"nfcealteraconfigfiscal"}, false, true, false},
        {{"certificadoalteraconfigfiscal"}, false, false, true},
    };
    for (const Caso& c : casos) {
        EstadoVariaveis().ListaDireitos = c.direitos;
        // Without this flag a dialog that never opened would pass, because the other expectations
        // sit in a handler that would not have run.
        bool aberto = false;
        dialogos.whenOpened<TCertificadoDigital>([&](TCertificadoDigital& d) {
            aberto = true;
            EXPECT_EQ(d.windowTitle(), " Certificado digital da empresa (LOJA)");
            EXPECT_EQ(d.PgNFe.pagina->isEnabled(), c.nfe);
            EXPECT_EQ(d.PgNFe.semDireito->isHidden(), c.nfe);
            EXPECT_EQ(d.PgNFCe.pagina->isEnabled(), c.nfce);
            EXPECT_EQ(d.PgNFCe.semDireito->isHidden(), c.nfce);
            EXPECT_EQ(d.PgCertificado->isEnabled(), c.certificado);
            EXPECT_EQ(d.Label10->isHidden(), c.certificado);
            EXPECT_EQ(d.LbDadosCertificado->text(), "Certificado não selecionado");
            // The certificate's boxes are painted while typed in, as every form's are.
            for (QWidget* w : {static_cast<QWidget*>(d.DbeEdtCaminhoCertificado),
                               static_cast<QWidget*>(d.DbeEdtSerialCertificado),
                               static_cast<QWidget*>(d.DbEdtSenhaCertificado)}) {
                // The focus events are sent straight to the widget, so no active window is needed.
                // sendEvent returns after the event is handled, so the palette can be read at
                // once.
                QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
                QCoreApplication::sendEvent(w, &entra);
                EXPECT_EQ(w->palette().color(QPalette::Base), CorEntrada) << w->objectName().toStdString();
                QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(w, &sai);
                EXPECT_NE(w->palette().color(QPalette::Base), CorEntrada) << w->objectName().toStdString();
            }
            d.reject();
        });
        ConfigurarCertificadoEmpresa("LOJA", nullptr);
        EXPECT_TRUE(aberto);
    }
}

// Takes one dialog through four states: an expired certificate held in the database, a missing
// password, a certificate given by path, and cleared. Each choice uses up the next file answer and
// the next password answer, so the queued pairs must follow the order of the clicks.
TEST_F(NfceTest, CertificadoEscolhidoNoDialogo)
{
    // The database option with the expired certificate, then without a password, then the path.
    dialogos.answerFile(certs().expiradoPfx);
    dialogos.answerInput(certs().senha);
    dialogos.answerFile(certs().clientePfx);
    dialogos.answerInput("");
    dialogos.answerFile(certs().clientePfx);
    dialogos.answerInput(certs().senha);
    QStringList rotulos;
    dialogos.whenOpened<TCertificadoDigital>([&](TCertificadoDigital& d) {
        d.btnCertificadoBanco->click();
        rotulos << d.LbDadosCertificado->text();
        EXPECT_FALSE(d.ImageCertificado->isHidden()) << "the certificate is held in the database";
        EXPECT_FALSE(d.DbeEdtCaminhoCertificado->isEnabled());
        d.btnCertificadoBanco->click();
        rotulos << d.LbDadosCertificado->text();
        d.btnCertificadoCaminho->click();
        rotulos << d.LbDadosCertificado->text();
        EXPECT_EQ(d.DbeEdtCaminhoCertificado->text(), certs().clientePfx);
        EXPECT_EQ(d.DbEdtSenhaCertificado->text(), "") << "the password is never shown back";
        EXPECT_EQ(d.cbSSLLib->currentText(), "libOpenSSL");
        d.BtnLimparCertificado->click();
        rotulos << d.LbDadosCertificado->text();
        d.accept();
    });
    ConfigurarCertificadoEmpresa("LOJA", nullptr);
    // Asserted, since the indexes below would run past the end if the handler had not collected
    // all four labels.
    ASSERT_EQ(rotulos.size(), 4);
    EXPECT_TRUE(rotulos[0].startsWith("Razão Social: ")) << rotulos[0].toStdString();
    EXPECT_TRUE(rotulos[0].contains("/2021")) << rotulos[0].toStdString();
    EXPECT_EQ(rotulos[1], "Certificado não selecionado");
    EXPECT_TRUE(mensagens->saw("ANA, defina a senha do certificado!"));
    EXPECT_TRUE(rotulos[2].contains("FARMACIA TESTE LTDA")) << rotulos[2].toStdString();
    EXPECT_EQ(rotulos[3], "Certificado não selecionado");
    EXPECT_FALSE(LerConfigFiscal(idLoja).temCertificado());
    ASSERT_EQ(dialogos.inputRequests.size(), 3u);
    EXPECT_EQ(dialogos.inputRequests[0].kind, InputRequest::Kind::Password) << "typed masked";
    EXPECT_EQ(dialogos.fileRequests[0].title, "Selecione o Certificado");
}

// Saves the page twice in one dialog and changes only the emission form in between. The
// environment, CRT and CFOP are set once, before the refusal, so the row stored by the second save
// also shows that the refusal left them in the form.
TEST_F(NfceTest, PaginaNFCeSalvaSoEmissaoNormalOuOffline)
{
    // Log tables are named by date and today's may not exist yet, so it is created before being
    // emptied. The counts of 0 and 1 below then belong to this test alone.
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(log);
    db->exec("delete from " + log);
    DescartarLogPendente();
    const auto registros = [&] {
        return count("select count(*) from " + log + " where operacao='NFCe NFe Configuração'");
    };
    dialogos.whenOpened<TCertificadoDigital>([&](TCertificadoDigital& d) {
        EXPECT_TRUE(d.PgNFCe.homologacao->isChecked()) << "homologation until chosen";
        d.PgNFCe.producao->setChecked(true);
        d.PgNFCe.formaEmissao->setCurrentIndex(teContingencia);
        d.PgNFCe.crt->setCurrentIndex(0);
        d.edtCfopPadraoVendaNFCe->setText("5102");
        d.PgNFCe.salvar->click();
        EXPECT_EQ(count("select count(*) from configfiscal"), 0);
        // The refused form is neither saved nor logged as the user's choice.
        EXPECT_EQ(registros(), 0);
        d.PgNFCe.formaEmissao->setCurrentIndex(teOffLine);
        d.PgNFCe.salvar->click();
        EXPECT_EQ(registros(), 1);
        d.reject();
    });
    ConfigurarCertificadoEmpresa("LOJA", nullptr);
    EXPECT_TRUE(mensagens->saw("para NFCe utilize somente uma das opões de emissão"));
    // concat_ws skips NULL columns, so an unsaved one would shorten the string and fail the
    // comparison. CRT index 0 in the list is stored as 1, and teOffLine as 8.
    EXPECT_EQ(value("select concat_ws('|',nfceambiente,nfceformaemissao,crt,cfopnfcecab) from configfiscal"),
              "0|8|1|5102");
}

// A page saved without its contingency start takes the database server's moment, not the
// workstation's (here five hours apart): every workstation dates the contingency by one clock.
TEST_F(NfceTest, InicioDaContingenciaEmFaltaDatadoPeloServidor)
{
    Connection& rede = QvDbGlobal().Rede;
    const FusoDoServidor fuso(rede, 5);
    const struct
    {
        const char* nome;
        TCertificadoDigital::PaginaFiscal TCertificadoDigital::*pagina;
        const char* coluna;
    } casos[] = {{"NFC-e", &TCertificadoDigital::PgNFCe, "nfcedatahoracontingencia"},
                 {"NF-e", &TCertificadoDigital::PgNFe, "nfedatahoracontingencia"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A start date already stored could fill the gap left by the cleared field, so each page
        // begins without a row.
        db->exec("delete from configfiscal");
        dialogos.whenOpened<TCertificadoDigital>([&](TCertificadoDigital& d) {
            TCertificadoDigital::PaginaFiscal& p = d.*c.pagina;
            p.formaEmissao->setCurrentIndex(teOffLine);
            p.crt->setCurrentIndex(0);
            p.dataHoraContingencia->clear();
            p.salvar->click();
            d.reject();
        });
        ConfigurarCertificadoEmpresa("LOJA", nullptr);
        const ResultSet linha =
            rede.query(QString("select abs(timestampdiff(second,%1,localtimestamp)),%1 from "
                               "configfiscal where id_empresa=%2")
                           .arg(QLatin1String(c.coluna))
                           .arg(idLoja));
        ASSERT_EQ(linha.rows.size(), 1u);
        // The workstation's clock would give about 18000 seconds, far above the 600 allowed for a
        // slow run. A NULL date becomes 99999 and fails as well.
        EXPECT_LT(linha.rows[0][0].value_or("99999").toInt(), 600)
            << linha.rows[0][1].value_or(QString()).toStdString();
    }
}
