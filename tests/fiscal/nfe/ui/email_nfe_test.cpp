// The NF-e form's e-mail over the local SMTP server: the authorised note's XML and its DANFE as a
// PDF, read back from the message received; the print leaves the XML for the e-mail window.
#include "nfe_operacoes_fixture.h"

#include "boleto/receivables/dados_banco_conta.h"
#include "boleto/receivables/janelas_boleto.h"
#include "core/config/settings_files.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/nfe/component/danfe_report.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/ui/form_nfe.h"
#include "platform/ui/message_service.h"
#include "platform/ui/progress_service.h"
#include "printing/smtp_fixture.h"
#include "printing/ui/email_sender.h"
#include "support/disco_cheio.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class EmailNfeTest : public NfeOperacoesTest
{
protected:
    void SetUp() override
    {
        NfeOperacoesTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"cidade", "configgeral"});
        if (value("select count(*) from configgeral") == "0")
            db->exec("insert into configgeral (conta) values ('')");
        db->exec("delete from cidade");
        db->exec(
            "insert into cidade (cidade,cidadecodigo) values ('SAO PAULO','3550308'),('CAMPINAS','3509502')");
        db->exec(
            "update empresa set razaosocial='LOJA LTDA',fantasia='LOJA',cidade='SAO PAULO',endereco='RUA A',"
            "numero='1',bairro='CENTRO',cep='01001-000',telefone='1133334444'");
        db->exec(
            "insert into cliente (id_cliente,fantasia,nome,cgc,cep,endereco,numero,bairro,cidade,uf,email) "
            "values "
            "(7,'JOAO','JOAO DA SILVA','11.222.333/0001-81','13010-000','RUA B','2','CENTRO','CAMPINAS','SP',"
            "'joao@exemplo.com.br')");
    }
    // The shop's mail account points at the local server, trusting the tests' authority.
    void usarServidor(const smtp_teste::ServidorSmtp& servidor, const smtp_teste::Certificados& certificados)
    {
        TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
        db->exec("update configgeral set conta='loja@exemplo.com.br',senha='segredo',servidor='127.0.0.1',"
                 "emailporta='" +
                 servidor.porta + "',emailprotocolossl='Explicit (STARTTLS)'");
    }
    // The text of the PDF attached to the first message the server received, saved as `nome`;
    // empty when the message holds no PDF.
    QString danfeRecebida(const smtp_teste::ServidorSmtp& servidor, const QString& nome)
    {
        const QString pdf = pasta.filePath(nome);
        smtp_teste::Run("/usr/bin/python3", {"-c",
                                             "import email,sys\n"
                                             "m=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
                                             "for p in m.walk():\n"
                                             "  if (p.get_filename() or '').endswith('.pdf'): "
                                             "open(sys.argv[2],'wb').write(p.get_payload(decode=True))\n",
                                             servidor.saida.filePath("1.eml"), pdf});
        if (!QFile::exists(pdf))
            return {};
        return smtp_teste::Run("pdftotext", {"-layout", pdf, "-"});
    }
};

} // namespace

TEST_F(EmailNfeTest, XmlEDanfeEmPdfPeloServidorLocal)
{
    const QString chave = vendaComNFe(Venda1, 77);
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    ScopedScriptedProgress progresso;
    usarServidor(servidor, certificados);

    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    ASSERT_EQ(form.DbgNFE->rowCount(), 1);
    EXPECT_EQ(form.EdtClienteEmail->text(), "joao@exemplo.com.br");
    form.ImEmail->click();
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    ASSERT_TRUE(mensagens->saw("e-mail enviado com sucesso!"));

    // One message, the XML then the DANFE, both named after the key.
    const QString estrutura = servidor.estrutura();
    EXPECT_TRUE(estrutura.contains("application/xml None " + chave + "-nfe.xml") ||
                estrutura.contains(chave + "-nfe.xml"))
        << estrutura.toStdString();
    EXPECT_TRUE(estrutura.contains(chave + "-nfe.pdf")) << estrutura.toStdString();
    EXPECT_LT(estrutura.indexOf(chave + "-nfe.xml"), estrutura.indexOf(chave + "-nfe.pdf"));
    EXPECT_TRUE(estrutura.contains("SUBJECT Nota Fiscal Eletrônica"));
    EXPECT_TRUE(estrutura.contains("Chave de acesso: [" + chave + "]"));
    EXPECT_TRUE(estrutura.contains("Este e-mail foi enviado pelo Sistema de Nota Fiscal Eletrônica (NF-e) da "
                                   "Nivaro."))
        << estrutura.toStdString();

    // The DANFE read back as text.
    const QString texto = danfeRecebida(servidor, "recebido.pdf");
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains("DANFE")) << texto.toStdString();
    EXPECT_TRUE(QString(texto).remove(' ').contains(chave)) << texto.toStdString();
    // Neither attachment stays behind.
    EXPECT_FALSE(QFile::exists(PastaSistema + "/nfe/" + chave + "-nfe.xml"));
    EXPECT_FALSE(QFile::exists(PastaSistema + "/nfe/" + chave + "-nfe.pdf"));
}

// The DANFE mailed for a note cancelled at SEFAZ reads cancelled, as its print does: the row's
// stored XML still carries the authorisation.
TEST_F(EmailNfeTest, DanfeDeNotaCanceladaSegueMarcadoComoCancelado)
{
    vendaComNFe(Venda1, 77);
    db->exec("update danfe set autorizacao='Cancelada'");
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    ScopedScriptedProgress progresso;
    usarServidor(servidor, certificados);
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    form.ImEmail->click();
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    ASSERT_TRUE(mensagens->saw("e-mail enviado com sucesso!"));
    const QString texto = danfeRecebida(servidor, "cancelado.pdf");
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains("NF-e CANCELADA")) << texto.toStdString();
    EXPECT_FALSE(form.Emissao().Componente().DANFE()->Cancelada);
}

namespace {

// The messages as scripted, each with the form's status line as it read when the message came.
class MensagensComStatus : public ScriptedMessages
{
public:
    QString show(const MessageRequest& pedido) override
    {
        statusVisto << (status ? status->text() : QString());
        return ScriptedMessages::show(pedido);
    }
    QLabel* status = nullptr;
    QStringList statusVisto;
};

} // namespace

// While the mail goes out the status line says so; it is empty again once it has gone.
TEST_F(EmailNfeTest, StatusMostraOEnvioEnquantoOEmailSegue)
{
    vendaComNFe(Venda1, 77);
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    ScopedScriptedProgress progresso;
    usarServidor(servidor, certificados);
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    auto proprias = std::make_unique<MensagensComStatus>();
    MensagensComStatus* vistas = proprias.get();
    vistas->status = form.findChild<QLabel*>(QStringLiteral("Status"));
    ASSERT_NE(vistas->status, nullptr);
    auto anteriores = MessageService::install(std::move(proprias));
    form.ImEmail->click();
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    const bool enviado = vistas->saw("e-mail enviado com sucesso!");
    const QStringList status = vistas->statusVisto;
    MessageService::install(std::move(anteriores));
    ASSERT_TRUE(enviado);
    EXPECT_EQ(status.last(), QStringLiteral("Enviando e-mail..."));
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("Status"))->text().isEmpty());
}

// A disk that fills while the DANFE is written: the user is told, and the piece of PDF neither
// goes to the customer nor stays behind; the note's XML goes alone.
TEST_F(EmailNfeTest, DanfeCortadoPeloDiscoCheioNaoSegueNoEmail)
{
    const QString chave = vendaComNFe(Venda1, 77);
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    ScopedScriptedProgress progresso;
    usarServidor(servidor, certificados);
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    // Room for the XML, not for the DANFE.
    const qint64 xml = value("select length(xmlx) from danfe where tiponfcnfe='NFE'").toLongLong();
    ASSERT_GT(xml, 0);
    {
        DiscoCheio disco(rlim_t(xml + 4096));
        form.ImEmail->click();
    }
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    EXPECT_TRUE(mensagens->saw("não foi possível gerar o PDF do danfe"));
    const QString estrutura = servidor.estrutura();
    EXPECT_TRUE(estrutura.contains(chave + "-nfe.xml")) << estrutura.toStdString();
    EXPECT_FALSE(estrutura.contains(".pdf")) << estrutura.toStdString();
    EXPECT_FALSE(QFile::exists(PastaSistema + "/nfe/" + chave + "-nfe.pdf"));
}

// A list filtered over two movements: the note selected goes to its own movement's recipient,
// never to the customer of the movement the form was opened on.
TEST_F(EmailNfeTest, NotaSelecionadaNaListaVaiAoSeuDestinatario)
{
    db->exec("insert into cliente (id_cliente,fantasia,nome,cgc,cep,endereco,numero,bairro,cidade,uf,email) "
             "values "
             "(8,'MARIA','MARIA SOUZA','11.444.777/0001-61','13010-000','RUA C','3','CENTRO','CAMPINAS','SP',"
             "'maria@exemplo.com.br')");
    vendaComNFe(Venda1, 77);
    const QString venda2 = QStringLiteral("VN-00000002/a0");
    const QString chave2 = vendaComNFe(venda2, 78);
    db->exec("update venda set cliente='MARIA' where numero='" + venda2 + "'");
    db->exec("update danfe set cliente='MARIA' where numero='" + venda2 + "'");
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    ScopedScriptedProgress progresso;
    usarServidor(servidor, certificados);

    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    form.findChild<QPushButton*>("BtFiltro")->click();
    form.NotaFiscalEmpresa->clear();
    form.NotaFiscalStatus->clear();
    form.findChild<QPushButton*>("BtFiltrosiga")->click();
    ASSERT_EQ(form.DbgNFE->rowCount(), 2);
    int linha = -1;
    for (int i = 0; i < form.DbgNFE->rowCount(); ++i)
        if (form.DbgNFE->item(i, 0)->text() == venda2)
            linha = i;
    ASSERT_GE(linha, 0);
    form.DbgNFE->selectRow(linha);
    form.ImEmail->click();
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    ASSERT_TRUE(mensagens->saw("e-mail enviado com sucesso!"));
    EXPECT_EQ(form.EdtClienteEmail->text(), "maria@exemplo.com.br");
    const QString envelope = servidor.arquivo("1.env");
    EXPECT_TRUE(envelope.contains("RCPT maria@exemplo.com.br")) << envelope.toStdString();
    EXPECT_FALSE(envelope.contains("joao@")) << envelope.toStdString();
    EXPECT_TRUE(servidor.estrutura().contains("Chave de acesso: [" + chave2 + "]"));
}

TEST_F(EmailNfeTest, SemEmailDoDestinatarioOuSemNotaNadaSeguePeloServidor)
{
    venda(Venda1);
    db->exec("update venda set modelo='55'");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    form.ImEmail->click();
    EXPECT_TRUE(mensagens->saw("primeiro envie a NFe."));
    EXPECT_EQ(mensagens->last().colour, Vermelho);
    form.EdtClienteEmail->clear();
    form.ImEmail->click();
    EXPECT_TRUE(mensagens->saw("o e-mail do destinatário não está configurado."));
    EXPECT_TRUE(QDir(PastaSistema + "/nfe").entryList({"*.pdf"}).isEmpty());
}

// The shop's account without its port is no account: the settings are asked for, in red, and
// nothing goes out.
TEST_F(EmailNfeTest, ContaSemPortaPedeAConfiguracaoEmVermelho)
{
    vendaComNFe(Venda1, 77);
    db->exec("update configgeral set conta='loja@exemplo.com.br',senha='segredo',servidor='127.0.0.1',"
             "emailporta='',emailprotocolossl='Não usar'");
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    form.ImEmail->click();
    EXPECT_TRUE(mensagens->saw("preencha os dados de E-mail na configuração geral do sistema."));
    EXPECT_EQ(mensagens->last().colour, Vermelho);
}

// The print of a note without its XML is refused in red; one not authorised is printed only after
// the question, asked in yellow ("NAO": nothing printed).
TEST_F(EmailNfeTest, ImpressaoRecusadaEmVermelhoEPerguntadaEmAmarelo)
{
    vendaComNFe(Venda1, 77);
    TNotaFiscalEletronica form;
    ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
    db->exec("update danfe set autorizacao='Denegada'");
    mensagens->answer("NAO");
    form.btnImprimir->click();
    EXPECT_TRUE(mensagens->saw("o danfe selecionando possivelmente está sem autorização, deseja realmente "
                               "imprimir ?"));
    EXPECT_EQ(mensagens->last().colour, Amarelo);
    db->exec("update danfe set xmlx=''");
    form.btnImprimir->click();
    EXPECT_TRUE(mensagens->saw("para imprimir envie a Nota Fiscal."));
    EXPECT_EQ(mensagens->last().colour, Vermelho);
}

TEST_F(EmailNfeTest, ImpressaoDeixaOXmlParaAJanelaDeEmail)
{
    vendaComNFe(Venda1, 77);
    auto dialogos = std::make_unique<PreviasNfce>();
    PreviasNfce* previas = dialogos.get();
    report::InstallReportDialogs(std::move(dialogos));
    {
        TNotaFiscalEletronica form;
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        form.btnImprimir->click();
        // The authorised note's DANFE shown without a question.
        EXPECT_EQ(previas->previas.size(), 1u);
        // No flagged receivables: only the note's XML is offered.
        EXPECT_EQ(EstadoVariaveis().MemoEmail, QStringList{PastaSistema + "/xmlrel.xml"});
        QFile xml(PastaSistema + "/xmlrel.xml");
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        EXPECT_TRUE(xml.readAll().contains("<nfeProc"));
        EXPECT_FALSE(QFile::exists(PastaSistema + "/boletorel.pdf"));
        form.reject();
    }
    EXPECT_TRUE(EstadoVariaveis().MemoEmail.isEmpty());
    EXPECT_FALSE(QFile::exists(PastaSistema + "/xmlrel.xml"));

    // Flagged receivables: the boleto routine renders them into the PDF the list then offers.
    QString pedidoPdf;
    DefinirGerarBoletoZEDi(
        [&](bool mostrar, bool remessa, bool salvarPdf, const QString&, const QString& arquivo) {
            EXPECT_FALSE(mostrar);
            EXPECT_FALSE(remessa);
            EXPECT_TRUE(salvarPdf);
            pedidoPdf = arquivo;
            QFile pdf(arquivo);
            ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4\n");
        });
    EstadoVariaveis().CbMarca = {"1"};
    {
        TNotaFiscalEletronica form;
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        form.btnImprimir->click();
        EXPECT_EQ(pedidoPdf, PastaSistema + "/boletorel.pdf");
        EXPECT_EQ(EstadoVariaveis().MemoEmail,
                  (QStringList{PastaSistema + "/xmlrel.xml", PastaSistema + "/boletorel.pdf"}));
        form.reject();
    }
    EXPECT_FALSE(QFile::exists(PastaSistema + "/boletorel.pdf"));
    DefinirGerarBoletoZEDi({});
    EstadoVariaveis().CbMarca.clear();
}

// The boletos that go with a printed note are drawn from this machine's flags of now: rows an
// earlier issue left in the work table (another customer's) are gone before the boleto routine
// runs, and the form's closing empties the table too.
TEST_F(EmailNfeTest, ImpressaoNaoLevaBoletosDeixadosNaTabelaDeTrabalho)
{
    vendaComNFe(Venda1, 77);
    report::InstallReportDialogs(std::make_unique<PreviasNfce>());
    Connection& trabalho = ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede);
    const QString tabela = TabelaTrabalhoBoleto();
    trabalho.execute("drop table if exists " + tabela);
    trabalho.execute("create table " + tabela + " (Documento varchar(20),Cliente varchar(60))");
    const auto deixados = [&] {
        return trabalho.query("select count(*) from " + tabela).rows[0][0].value_or(QString());
    };
    const auto deixar = [&] {
        trabalho.execute("insert into " + tabela + " (Documento,Cliente) values ('VN-000900-F01','MARIA')");
    };
    QString naHora;
    DefinirGerarBoletoZEDi([&](bool, bool, bool, const QString&, const QString&) { naHora = deixados(); });
    EstadoVariaveis().CbMarca = {"1"};
    deixar();
    {
        TNotaFiscalEletronica form;
        ASSERT_TRUE(form.MostrarNotaFiscal(nullptr, "LOJA", Venda1, "JOAO", "codigo"));
        form.btnImprimir->click();
        EXPECT_EQ(naHora, "0");
        deixar();
        form.reject();
    }
    EXPECT_EQ(deixados(), "0");
    DefinirGerarBoletoZEDi({});
    EstadoVariaveis().CbMarca.clear();
    trabalho.execute("drop table if exists " + tabela);
}
