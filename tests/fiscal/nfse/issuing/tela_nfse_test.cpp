#include "../../../printing/smtp_fixture.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/net/servicos_rede.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "emissao_nfse_fixture.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/ui/tela_nfse.h"
#include "printing/ui/email_enviar.h"
#include "printing/ui/email_sender.h"
#include "support/certificados_teste.h"
#include "support/fila_captura.h"
#include "support/servidor_nfse.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The NFS-e screen of a movement against the provider stand-in: the company's certificate, the
// city found in the shop's locals file, the ABRASF 1.0 lote sent and queried, the ABRASF 2.x
// synchronous issue, and what each writes to the movement and its receivables.

namespace {

class PastaProgramaNFSe : public ServicosDFe
{
public:
    explicit PastaProgramaNFSe(QString pasta) : pasta_(std::move(pasta)) {}
    QString PastaPrograma() const override { return pasta_; }

private:
    QString pasta_;
};

const QString kNs10 = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kNs2x = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

QJsonObject rotaTela(const QString& corpo, const QString& resultado, const QString& modo = "escapado")
{
    return QJsonObject{{"soap", "1.1"}, {"modo", modo}, {"corpo", corpo}, {"resultado", resultado}};
}

// The ABRASF 1.0 provider's refusal of a lote whose RPS it already has.
QJsonObject rotaRpsJaInformado()
{
    return rotaTela(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                   "<MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS já "
                                   "informado</Mensagem></MensagemRetorno>"
                                   "</ListaMensagemRetorno></EnviarLoteRpsResposta>")
                        .arg(kNs10),
                    "RecepcionarLoteRpsResult");
}

QString notaConsultada(const QString& ns, const QString& raiz, const QString& numero)
{
    return QStringLiteral(
               "<%1 xmlns=\"%2\"><ListaNfse><CompNfse><Nfse><InfNfse><Numero>%3</Numero>"
               "<CodigoVerificacao>AB12</CodigoVerificacao><DataEmissao>2026-12-14T10:21:00</DataEmissao>"
               "<IdentificacaoRps><Numero>77</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps>"
               "<Servico><Valores><ValorServicos>150.00</ValorServicos></Valores>"
               "<Discriminacao>Banho &amp; tosa</Discriminacao></Servico>"
               "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj>"
               "</IdentificacaoPrestador><RazaoSocial>PET TESTE LTDA</RazaoSocial></PrestadorServico>"
               "</InfNfse></Nfse></CompNfse></ListaNfse></%1>")
        .arg(raiz, ns, numero);
}

// xmlsec1's verdict on the one signature of a document, the signed element found by its
// identifier attribute (the 1.0 layouts write "id", the 2.x "Id"); São Paulo's lote signs the
// whole document (an empty reference) and is checked with `uris` "empty".
int verificarAssinatura(const QString& xml, const QString& atributo, const QString& elemento, QString* saida,
                        const QString& uris = QStringLiteral("same-doc"))
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("assinado.xml");
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(xml.toUtf8());
    f.close();
    return Executar("xmlsec1",
                    {"--verify", "--enabled-reference-uris", uris, "--trusted-pem",
                     CertificadosTeste::Obter().ca, "--id-attr:" + atributo, elemento, arquivo},
                    saida);
}

QString dentro(const QString& texto, const QString& abre, const QString& fecha)
{
    const qsizetype a = texto.indexOf(abre);
    const qsizetype b = texto.lastIndexOf(fecha);
    return a < 0 || b < 0 ? QString() : texto.mid(a + abre.size(), b - a - abre.size());
}

} // namespace

class TelaNFSeTest : public EmissaoNFSeTest
{
protected:
    void SetUp() override
    {
        EmissaoNFSeTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        InstalarServicosDFe(std::make_unique<PastaProgramaNFSe>(pasta.path()));
        TznCustomNFSe::setDiretorioXmlImpressao(QString());
        QDir(pasta.path()).mkpath("Arquivos");
        escrever("Arquivos/nfseLocais.ini", "[LOCAIS]\nCURITIBA=1\nRIODEJANEIRORJ=1\nBARREIRASBA=1\n"
                                            "[CURITIBA]\nCollectionName=ABRASF\nIdTag=id\n"
                                            "[RIODEJANEIRORJ]\nCollectionName=ABRASF22\nIdTag=Id\n"
                                            "[BARREIRASBA]\nCollectionName=SAATRI\nIdTag=Id\n");
        db->exec("update empresa set nfseTipo='6 - Tributável dentro do município ',nfseIss='2 - Não retido',"
                 "nfseIncentivo='2 - Não',nfseNatureza='1 - Simples Nacional'");
    }
    void TearDown() override
    {
        tela.reset();
        TznCustomNFSe::setDiretorioXmlImpressao(QString());
        InstalarServicosDFe(nullptr);
        EmissaoNFSeTest::TearDown();
    }
    void escrever(const QString& relativo, const QString& texto)
    {
        QFile f(QDir(pasta.path()).filePath(relativo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    void servidores(const ServidorNFSe& s)
    {
        QString t;
        for (const char* cidade : {"CURITIBA", "RIODEJANEIRORJ", "BARREIRASBA"})
            t += QStringLiteral(
                     "[%1]\nSoapURI=http://tempuri.org\nNFSeRecepcionarLoteRps=%2\nNFSeConsultarLoteRps=%3\n"
                     "GerarNfse=%4\n")
                     .arg(QLatin1String(cidade), s.Url("/lote"), s.Url("/consulta"), s.Url("/gerar"));
        escrever("Arquivos/nfseServidoresHom.ini", t);
    }
    void abrir(const QString& numero)
    {
        const CertificadosTeste& cert = CertificadosTeste::Obter();
        tela = std::make_unique<TNFSEletronica>([&cert](const QString&) {
            return CertificadoNFSe{cert.clientePfx, cert.senha};
        });
        ASSERT_TRUE(tela->MostrarNotaFiscal(nullptr, "LOJA", numero, "CLIENTE A"));
        tela->Componente().ArquivoCAs = cert.ca;
        tela->Preparar();
        tela->Componente().ArquivoCAs = cert.ca;
    }
    QString memo(const char* nome) { return tela->Memo(nome)->toPlainText(); }

    QTemporaryDir pasta;
    std::unique_ptr<TNFSEletronica> tela;
};

TEST_F(TelaNFSeTest, LoteAbrasf10EnviadoConsultadoGravaProtocoloENumeroEImprimeEmPdf)
{
    movimento("venda", "VN-00000001/a0");
    // The RPS number the movement already has (and the canned invoice names).
    db->exec("update venda set rps='77' where numero='VN-00000001/a0'");
    ServidorNFSe servidor(
        {{"/lote", rotaTela(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                           "<DataRecebimento>2026-12-14T10:21:00</DataRecebimento>"
                                           "<Protocolo>998877</Protocolo></EnviarLoteRpsResposta>")
                                .arg(kNs10),
                            "RecepcionarLoteRpsResult")},
         {"/consulta", rotaTela(notaConsultada(kNs10, "ConsultarLoteRpsResposta", "2026000015"),
                                "ConsultarLoteRpsResult")}});
    servidores(servidor);
    abrir("VN-00000001/a0");
    EXPECT_EQ(tela->Edit("cbListaCertificados")->text(),
              QFileInfo(CertificadosTeste::Obter().clientePfx).fileName());
    // The component's settings name the certificate too.
    {
        QFile ini(QDir(pasta.path()).filePath("nfseConfig.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_TRUE(
            QString::fromUtf8(ini.readAll())
                .contains("NomeCertificado=" + QFileInfo(CertificadosTeste::Obter().clientePfx).fileName()));
    }

    tela->GerarEEnviar();
    EXPECT_EQ(tela->Componente().ConfiguracoesWebService.CollectionName, "ABRASF");
    ASSERT_EQ(servidor.Requisicoes().size(), 2) << mensagens->shown.back().text.toStdString();
    // The lote the provider received: signed by the company's certificate.
    const QString lote = dentro(servidor.Requisicoes().at(0), "<xmlEnvio>", "</xmlEnvio>");
    QString saida;
    EXPECT_EQ(verificarAssinatura(lote, "id", "LoteRps", &saida), 0) << saida.toStdString();
    EXPECT_TRUE(lote.contains("<Discriminacao>AB C</Discriminacao>")) << lote.toStdString();

    EXPECT_EQ(value("select protocolo from venda where numero='VN-00000001/a0'"), "998877");
    EXPECT_EQ(value("select tiponota from venda where numero='VN-00000001/a0'"), "E");
    EXPECT_FALSE(value("select emissao from venda where numero='VN-00000001/a0'").isEmpty());
    EXPECT_EQ(value("select nf from venda where numero='VN-00000001/a0'"), "2026000015");
    EXPECT_EQ(count("select count(*) from recpag where nf='2026000015'"), 2);
    EXPECT_EQ(tela->Edit("EdtNumeroNF")->text(), "2026000015");
    EXPECT_TRUE(memo("mmTipado").contains("Número da NFS-e: 2026000015")) << memo("mmTipado").toStdString();
    EXPECT_TRUE(memo("mmCSV").contains("2026000015"));
    EXPECT_EQ(tela->Grupo("rgImpressao")->checkedId(), 1);
    // The query's number brings the CSV page forward.
    EXPECT_EQ(tela->Paginas()->currentIndex(), 2);
    EXPECT_EQ(tela->findChild<QTabWidget*>("pcMensagens")->currentIndex(), 3);
    // The mail after the query needs the program's mail account, which this shop has not set.
    EXPECT_TRUE(mensagens->saw("preencha os dados de E-mail na configuração geral do sistema."));
    EXPECT_FALSE(mensagens->saw("Envio de RPS sem sucesso"));

    const QString pdf = QDir(pasta.path()).filePath("nota.pdf");
    dialogos.answerFile(pdf);
    dialogos.answerInput(QString());
    tela->GerarPdf();
    QString texto;
    ASSERT_EQ(Executar("pdftotext", {pdf, "-"}, &texto), 0);
    EXPECT_TRUE(texto.contains("NOTA FISCAL ELETRÔNICA DE SERVIÇO - NFS-e")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2026000015")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Banho & tosa")) << texto.toStdString();
    // The RPS part of the register came from the logged request: the taker the invoice lacks.
    EXPECT_TRUE(texto.contains("Cliente Teste Ltda")) << texto.toStdString();
}

TEST_F(TelaNFSeTest, RecusaDoProvedorNaoGravaNadaEMostraOLog)
{
    movimento("venda", "VN-00000001/a0");
    ServidorNFSe servidor({{"/lote", rotaRpsJaInformado()}});
    servidores(servidor);
    abrir("VN-00000001/a0");
    tela->GerarEEnviar();
    EXPECT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_TRUE(memo("mmXMLFormatado").startsWith("Envio de RPS sem sucesso."))
        << memo("mmXMLFormatado").toStdString();
    EXPECT_TRUE(memo("mmTipado").contains("Status: ERRO"));
    EXPECT_TRUE(memo("mmTipado").contains("E10 - RPS já informado")) << memo("mmTipado").toStdString();
    EXPECT_EQ(value("select protocolo from venda where numero='VN-00000001/a0'"), "");
    EXPECT_EQ(value("select tiponota from venda where numero='VN-00000001/a0'"), "");
    EXPECT_TRUE(tela->Edit("EdtNumeroNF")->text().isEmpty());
}

// A layout whose send item takes no protocol beside any code (THEMA) answers "-1;" and its log;
// the provider's reply in that log is still read: a lote taken for later processing (a protocol
// and no message) keeps its protocol on the movement and is queried, a refused one (a protocol
// beside the provider's error) leaves the movement as it was.
TEST_F(TelaNFSeTest, ProtocoloDoLogDeUmEnvioSemSucessoFicaSoQuandoOLoteFoiRecebido)
{
    escrever("Arquivos/nfseLocais.ini", "[LOCAIS]\nCURITIBA=1\n[CURITIBA]\nCollectionName=THEMA\nIdTag=id\n");
    struct Caso
    {
        const char* numero;
        const char* depoisDoProtocolo;
        const char* protocolo;
        const char* nf;
    };
    const Caso casos[] = {
        {"VN-00000001/a0",
         "<Situacao><Codigo>1</Codigo><Descricao>Lote recebido, aguardando "
         "processamento</Descricao></Situacao>",
         "556677", "2026000099"},
        {"VN-00000002/a0",
         "<ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS já informado</Mensagem>"
         "</MensagemRetorno></ListaMensagemRetorno>",
         "", ""},
    };
    for (const Caso& caso : casos) {
        movimento("venda", caso.numero);
        ServidorNFSe servidor(
            {{"/lote",
              rotaTela(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                      "<DataRecebimento>2026-12-14T10:21:00</DataRecebimento>"
                                      "<Protocolo>556677</Protocolo>%2</EnviarLoteRpsResposta>")
                           .arg(kNs10, QString::fromUtf8(caso.depoisDoProtocolo)),
                       "RecepcionarLoteRpsResult")},
             {"/consulta", rotaTela(notaConsultada(kNs10, "ConsultarLoteRpsResposta", "2026000099"),
                                    "ConsultarLoteRpsResult")}});
        servidores(servidor);
        abrir(caso.numero);
        tela->GerarEEnviar();
        ASSERT_EQ(tela->Componente().ConfiguracoesWebService.CollectionName, "THEMA");
        const QString filtro = QStringLiteral(" from venda where numero='%1'").arg(caso.numero);
        EXPECT_EQ(value("select coalesce(protocolo,'')" + filtro), caso.protocolo) << caso.numero;
        EXPECT_EQ(value("select coalesce(nf,'')" + filtro), caso.nf) << caso.numero;
        EXPECT_EQ(value("select coalesce(tiponota,'')" + filtro), *caso.protocolo ? "E" : "") << caso.numero;
        EXPECT_EQ(servidor.Requisicoes().size(), *caso.protocolo ? 2 : 1) << caso.numero;
        EXPECT_EQ(tela->Edit("EdtNumeroNF")->text(), caso.nf) << caso.numero;
    }
}

TEST_F(TelaNFSeTest, EmissaoSincronaAbrasf2xGravaNumeroNaHora)
{
    // A new installation's schemas folder is empty: the official schemas are the shipped ones.
    ASSERT_TRUE(QDir(pasta.path()).mkpath("schemas"));
    db->exec("update empresa set Cidade='RIO DE JANEIRO',SiglaEstado='RJ',nfseTipoEnvio='0'");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('RIO DE JANEIRO','3304557')");
    movimento("os", "OS-00000002/a0");
    ServidorNFSe servidor(
        {{"/gerar", rotaTela(notaConsultada(kNs2x, "GerarNfseResposta", "55"), "GerarNfseResult", "cdata")}});
    servidores(servidor);
    abrir("OS-00000002/a0");
    tela->GerarEEnviar();
    EXPECT_EQ(tela->Componente().ConfiguracoesWebService.CollectionName, "ABRASF22");
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    const QString pedido = dentro(servidor.Requisicoes().at(0), "<nfseDadosMsg>", "</nfseDadosMsg>");
    QStringList erros;
    const QString esquema = QStringLiteral("nfse-municipal/ABRASF/nfse_v2_02.xsd");
    EXPECT_TRUE(ValidarComEsquema(pedido.toUtf8(), QDir(PastaSchemasCom(esquema)).filePath(esquema), erros))
        << erros.join('\n').toStdString() << pedido.toStdString();
    QString saida;
    EXPECT_EQ(verificarAssinatura(pedido, "Id", "InfDeclaracaoPrestacaoServico", &saida), 0)
        << saida.toStdString();
    // The items' separator became the 2.x line break, which the signature covers as it was sent.
    EXPECT_TRUE(pedido.contains(QRegularExpression("<Discriminacao>AB(\r|&#13;)?\nC</Discriminacao>")))
        << pedido.toStdString();
    EXPECT_EQ(value("select nf from os where numero='OS-00000002/a0'"), "55");
    EXPECT_EQ(value("select tiponota from os where numero='OS-00000002/a0'"), "E");
    EXPECT_FALSE(value("select emissao from os where numero='OS-00000002/a0'").isEmpty());
    EXPECT_EQ(count("select count(*) from recpag where nf='55'"), 2);
    EXPECT_EQ(tela->Grupo("rgImpressao")->checkedId(), 1);
}

TEST_F(TelaNFSeTest, NotaVaiPorEmailComAContaDoProgramaEPdfAnexoPedidoNaExportacao)
{
    movimento("venda", "VN-00000001/a0");
    db->exec("update venda set protocolo='998877',nf='2026000015',emissao=now(),tiponota='E' "
             "where numero='VN-00000001/a0'");
    ServidorNFSe provedor(
        {{"/consulta", rotaTela(notaConsultada(kNs10, "ConsultarLoteRpsResposta", "2026000015"),
                                "ConsultarLoteRpsResult")}});
    servidores(provedor);
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp smtp("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(smtp.porta.isEmpty());
    TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
    db->exec(
        QStringLiteral("insert into configgeral (conta,senha,servidor,emailporta,emailprotocolossl) values "
                       "('loja@exemplo.com.br','segredo','127.0.0.1','%1','Explicit (STARTTLS)')")
            .arg(smtp.porta));
    // The movement already has its number: opening the screen queries the lote again.
    abrir("VN-00000001/a0");
    ASSERT_EQ(provedor.Requisicoes().size(), 1);
    EXPECT_EQ(tela->Edit("EdtNumeroNF")->text(), "2026000015");

    // The mail is composed in the program's e-mail window; the clerk sends it from there (the
    // window probes the internet first, here a local peer, and signs with the user's address).
    QTcpServer sonda;
    ASSERT_TRUE(sonda.listen(QHostAddress::LocalHost));
    RestaurarServicosRede();
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = sonda.serverPort();
    AssinaturaEmailUsuario = "ana@exemplo.com.br";
    QDir().mkpath(PastaSistema);
    QString destino, assunto, referencias;
    QStringList imagens;
    bool enviado = false;
    dialogos.whenOpened<TFormEmailEnviar>([&](TFormEmailEnviar& janela) {
        destino = janela.EdDestino->toPlainText();
        // A rejected mail's service entry names the movement and its company.
        referencias = janela.Referencia1 + "|" + janela.Referencia2;
        assunto = janela.Assunto->text();
        imagens = janela.ImageFilesMemo;
        janela.BtEnviarClick();
        enviado = janela.resultadoEnvio;
    });
    tela->EnviarEmail();
    EXPECT_EQ(destino, "cliente@example.com");
    EXPECT_EQ(referencias,
              tela->Edit("EdtNumeroDocumento")->text() + "|" + tela->Edit("EdtEmpresa")->text());
    EXPECT_FALSE(tela->Edit("EdtNumeroDocumento")->text().isEmpty());
    EXPECT_EQ(assunto, "Nota Fiscal Eletrônica de Serviço");
    EXPECT_EQ(imagens, QStringList{QDir(pasta.path()).filePath("p001pdfrel.jpg")});
    EXPECT_TRUE(enviado);
    const QString estrutura = smtp.estrutura();
    EXPECT_TRUE(estrutura.contains("SUBJECT Nota Fiscal Eletrônica de Serviço")) << estrutura.toStdString();
    EXPECT_TRUE(estrutura.contains("image/jpeg")) << estrutura.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath("p001pdfrel.jpg")));
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    AssinaturaEmailUsuario.clear();
    RestaurarServicosRede();
}

// "Gerar PDF" with the mail box checked: the recipient is asked (the taker's address proposed) and
// the exported PDF leaves attached, through the program's mail account; an empty answer sends nothing.
TEST_F(TelaNFSeTest, PdfExportadoComEmailMarcadoSaiAnexoPelaContaDoPrograma)
{
    movimento("venda", "VN-00000001/a0");
    db->exec("update venda set protocolo='998877',nf='2026000015',emissao=now(),tiponota='E' "
             "where numero='VN-00000001/a0'");
    ServidorNFSe provedor(
        {{"/consulta", rotaTela(notaConsultada(kNs10, "ConsultarLoteRpsResposta", "2026000015"),
                                "ConsultarLoteRpsResult")}});
    servidores(provedor);
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp smtp("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(smtp.porta.isEmpty());
    TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
    db->exec(
        QStringLiteral("insert into configgeral (conta,senha,servidor,emailporta,emailprotocolossl) values "
                       "('loja@exemplo.com.br','segredo','127.0.0.1','%1','Explicit (STARTTLS)')")
            .arg(smtp.porta));
    abrir("VN-00000001/a0");
    ASSERT_TRUE(tela->findChild<QCheckBox*>("ckbEnviarEmailPDF")->isChecked());
    QTcpServer sonda;
    ASSERT_TRUE(sonda.listen(QHostAddress::LocalHost));
    RestaurarServicosRede();
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = sonda.serverPort();

    const QString pdf = QDir(pasta.path()).filePath("nota.pdf");
    dialogos.answerFile(pdf);
    dialogos.answerInput(QString());
    tela->GerarPdf();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(smtp.saida.filePath("1.eml"))) << "an empty answer sent a mail";

    QFile::remove(pdf);
    dialogos.answerFile(pdf);
    dialogos.answerInput("tomador@example.com");
    tela->GerarPdf();
    const QString estrutura = smtp.estrutura();
    EXPECT_TRUE(estrutura.contains("application/pdf None nota.pdf")) << estrutura.toStdString();
    EXPECT_TRUE(estrutura.contains("SUBJECT Nota Fiscal Eletrônica de Serviço")) << estrutura.toStdString();
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    RestaurarServicosRede();
}

TEST_F(TelaNFSeTest, ConversaoQueFalhaNaoEnviaONadaQueAMemoriaGuardava)
{
    movimento("venda", "VN-00000001/a0");
    ServidorNFSe servidor(
        {{"/lote", rotaTela("<EnviarLoteRpsResposta><Protocolo>1</Protocolo></EnviarLoteRpsResposta>",
                            "RecepcionarLoteRpsResult")}});
    servidores(servidor);
    abrir("VN-00000001/a0");
    tela->Memo("mmXML")->setPlainText("<EnviarLoteRpsEnvio>de uma vez anterior</EnviarLoteRpsEnvio>");
    // A city whose layout the program does not carry: the conversion fails.
    escrever("Arquivos/nfseLocais.ini", "[LOCAIS]\nCURITIBA=1\n[CURITIBA]\nCollectionName=NAOEXISTE\n");
    tela->GerarEEnviar();
    EXPECT_TRUE(mensagens->saw("erro ao tentar gerar NFS-e")) << mensagens->last().text.toStdString();
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
    EXPECT_TRUE(tela->Memo("mmXML")->toPlainText().isEmpty());
    EXPECT_EQ(value("select protocolo from venda where numero='VN-00000001/a0'"), "");
}

TEST_F(TelaNFSeTest, LogoQueSumiuFicaEmBrancoELogoEscolhidoPeloDialogo)
{
    movimento("venda", "VN-00000001/a0");
    db->exec("update empresa set nfseNomePrestadorLogo='|nao|existe|logo.bmp'");
    const QString tabelaLog = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(tabelaLog);
    abrir("VN-00000001/a0");
    EXPECT_TRUE(mensagens->saw("para evitar problemas o sistema irá deixar em branco!"));
    // The activity log keeps the text without the user's name.
    EXPECT_TRUE(value("select detalhe from " + tabelaLog + " where operacao='NFE'")
                    .contains("]\r\n, não foi encontrado o arquivo de logo difinido na configuração"))
        << value("select group_concat(operacao,':',detalhe) from " + tabelaLog).toStdString();
    EXPECT_TRUE(tela->Edit("edtLogoMarca")->text().isEmpty());
    EXPECT_EQ(value("select nfseNomePrestadorLogo from empresa"), "");

    const QString logo = QDir(pasta.path()).filePath("logo.bmp");
    QImage(4, 4, QImage::Format_RGB32).save(logo);
    dialogos.answerFile(logo);
    tela->EscolherLogo();
    EXPECT_EQ(tela->Edit("edtLogoMarca")->text(), logo);
    tela->SalvarConfiguracao();
    EXPECT_EQ(value("select nfseNomePrestadorLogo from empresa"), QString(logo).replace('/', '|'));
    EXPECT_TRUE(mensagens->saw("configurações salvas com sucesso !!!"));
}

// A provider that knows the company by a login and a password: the screen asks for the two fields
// the layout reads, keeps them encrypted in the company's row, and every request carries them.
TEST_F(TelaNFSeTest, CredenciaisDoProvedorGuardadasCifradasEEnviadasComOLote)
{
    db->exec("update empresa set Cidade='BARREIRAS',SiglaEstado='BA'");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('BARREIRAS','2903201')");
    movimento("venda", "VN-00000001/a0");
    const QString login = QStringLiteral("loja-barreiras");
    const QString senha = QStringLiteral("Se<n>ha&9");
    auto comLogin = [&](const QString& corpo) {
        QJsonObject r = rotaTela(corpo, "outputXML", "xml");
        r.insert("login", QJsonArray{login, senha});
        return r;
    };
    ServidorNFSe servidor(
        {{"/lote", comLogin(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                           "<Protocolo>SA-77</Protocolo></EnviarLoteRpsResposta>")
                                .arg(kNs2x))},
         {"/consulta", comLogin(QStringLiteral("<ConsultarLoteRpsResposta xmlns=\"%1\"><ListaMensagemRetorno>"
                                               "<MensagemRetorno><Codigo>E178</Codigo><Mensagem>Lote em "
                                               "processamento</Mensagem></MensagemRetorno>"
                                               "</ListaMensagemRetorno></ConsultarLoteRpsResposta>")
                                    .arg(kNs2x))}});
    servidores(servidor);
    abrir("VN-00000001/a0");
    ASSERT_TRUE(tela->GrupoCredenciais()->isVisibleTo(tela.get()));
    ASSERT_NE(tela->Credencial("Login"), nullptr);
    ASSERT_NE(tela->Credencial("Senha"), nullptr);
    EXPECT_EQ(tela->Credencial("Login")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(tela->Credencial("Senha")->echoMode(), QLineEdit::Password);

    // A value the Extras list cannot carry is refused, and nothing is saved.
    QTest::keyClicks(tela->Credencial("Login"), login);
    QTest::keyClicks(tela->Credencial("Senha"), "a;b");
    tela->SalvarConfiguracao();
    EXPECT_TRUE(mensagens->saw("o campo Senha do acesso ao provedor não pode conter ponto e vírgula"));
    EXPECT_EQ(value("select coalesce(nfseCredenciais,'') from empresa"), "");

    tela->Credencial("Senha")->clear();
    QTest::keyClicks(tela->Credencial("Senha"), senha);
    tela->SalvarConfiguracao();
    const QString gravada = value("select nfseCredenciais from empresa");
    EXPECT_TRUE(gravada.startsWith("enc:")) << gravada.toStdString();
    EXPECT_FALSE(gravada.contains(login));
    EXPECT_FALSE(gravada.contains("Se<n>ha"));

    // Read back when the screen opens again, and sent with the lote and its query.
    tela.reset();
    abrir("VN-00000001/a0");
    EXPECT_EQ(tela->Credencial("Login")->text(), login);
    EXPECT_EQ(tela->Credencial("Senha")->text(), senha);
    tela->GerarEEnviar();
    EXPECT_EQ(tela->Componente().ConfiguracoesWebService.CollectionName, "SAATRI");
    ASSERT_EQ(servidor.Requisicoes().size(), 2) << mensagens->last().text.toStdString();
    EXPECT_TRUE(servidor.Requisicoes().at(0).contains("<Login>loja-barreiras</Login>"))
        << servidor.Requisicoes().at(0).toStdString();
    EXPECT_EQ(value("select protocolo from venda where numero='VN-00000001/a0'"), "SA-77");
    // Neither the login nor the password reaches the screen's logs.
    QString logs;
    QDirIterator it(pasta.path(), {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            logs += QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(logs.contains("<Senha>********</Senha>")) << logs.left(2000).toStdString();
    EXPECT_FALSE(logs.contains("Se&lt;n&gt;ha")) << logs.left(2000).toStdString();
}

// Credentials longer than the company row keeps once encrypted (a provider's long access token)
// are refused before anything is saved, where they were cut and read back as nothing.
TEST_F(TelaNFSeTest, CredenciaisLongasDemaisRecusadasSemGravarNada)
{
    db->exec("update empresa set Cidade='BARREIRAS',SiglaEstado='BA'");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('BARREIRAS','2903201')");
    movimento("venda", "VN-00000001/a0");
    abrir("VN-00000001/a0");
    ASSERT_NE(tela->Credencial("Senha"), nullptr);
    QTest::keyClicks(tela->Credencial("Login"), "loja-barreiras");
    QTest::keyClicks(tela->Credencial("Senha"), QString(1800, QLatin1Char('k')));
    QTest::keyClicks(tela->Edit("EdtCodigoTributacaoMunicipio"), "0101");
    mensagens->shown.clear();
    QTest::mouseClick(tela->Botao("btnSalvarConfig"), Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("o acesso ao provedor é longo demais para ser guardado"))
        << mensagens->last().text.toStdString();
    EXPECT_FALSE(mensagens->saw("configurações salvas com sucesso"));
    EXPECT_EQ(value("select coalesce(nfseCredenciais,'') from empresa"), "");
    EXPECT_EQ(value("select coalesce(nfseCodigo,'') from empresa"), "");
}

// The settings and the credentials are one save: a database that refuses the credentials' part
// (here a trigger) leaves the settings as they were, where they were kept alone.
TEST_F(TelaNFSeTest, ConfiguracaoECredenciaisGravadasJuntasOuNenhuma)
{
    db->exec("update empresa set Cidade='BARREIRAS',SiglaEstado='BA'");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('BARREIRAS','2903201')");
    movimento("venda", "VN-00000001/a0");
    abrir("VN-00000001/a0");
    ASSERT_NE(tela->Credencial("Senha"), nullptr);
    db->exec("drop trigger if exists nfse_credenciais_recusadas");
    db->exec("create trigger nfse_credenciais_recusadas before update on empresa for each row "
             "begin if not (new.nfseCredenciais <=> old.nfseCredenciais) then signal sqlstate '45000' "
             "set message_text='credenciais recusadas'; end if; end");
    QTest::keyClicks(tela->Credencial("Login"), "loja-barreiras");
    QTest::keyClicks(tela->Credencial("Senha"), "segredo");
    QTest::keyClicks(tela->Edit("EdtCodigoTributacaoMunicipio"), "0101");
    EXPECT_ANY_THROW(tela->SalvarConfiguracao());
    db->exec("drop trigger nfse_credenciais_recusadas");
    EXPECT_EQ(value("select coalesce(nfseCodigo,'') from empresa"), "");
    EXPECT_EQ(value("select coalesce(nfseCredenciais,'') from empresa"), "");
}

// A company the provider cannot be told about stops before anything is numbered or sent: a city
// the locals file lacks (never run as some other city), or a city without its IBGE code (never
// declared as the municipality of another).
TEST_F(TelaNFSeTest, CidadeForaDoArquivoOuSemCodigoIbgeNaoNumeraNemEnvia)
{
    struct Caso
    {
        const char* nome;
        const char* sql;
        const char* mensagem;
        const char* cidadeDoComponente;
    };
    const Caso casos[] = {
        {"fora do arquivo", "update empresa set Cidade='LONDRINA',SiglaEstado='PR'",
         "a cidade LONDRINA - PR da empresa não consta no arquivo de cidades da NFS-e", ""},
        {"sem código", "delete from cidade where cidade='CURITIBA'",
         "a cidade CURITIBA - PR da empresa não tem o código do IBGE no cadastro de cidades", "CURITIBA"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        db->exec("update empresa set Cidade='CURITIBA',SiglaEstado='PR'");
        db->exec("delete from cidade");
        db->exec("insert into cidade (cidade,cidadecodigo) values ('CURITIBA','4106902')");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec(k.sql);
        movimento("venda", "VN-00000001/a0");
        ServidorNFSe servidor(
            {{"/lote", rotaTela("<EnviarLoteRpsResposta><Protocolo>1</Protocolo></EnviarLoteRpsResposta>",
                                "RecepcionarLoteRpsResult")}});
        servidores(servidor);
        tela.reset();
        abrir("VN-00000001/a0");
        mensagens->shown.clear();
        tela->GerarEEnviar();
        EXPECT_TRUE(mensagens->saw(k.mensagem)) << mensagens->last().text.toStdString();
        EXPECT_FALSE(mensagens->saw("erro ao tentar gerar NFS-e"));
        EXPECT_TRUE(servidor.Requisicoes().isEmpty());
        EXPECT_EQ(tela->Componente().Cidade(), k.cidadeDoComponente);
        EXPECT_EQ(value("select coalesce(rps,'') from venda where numero='VN-00000001/a0'"), "");
        EXPECT_TRUE(tela->Memo("mmXML")->toPlainText().isEmpty());
    }
}

// The program ships no address for the city: the first send names the entry, the shop types the
// address on the settings page, and it goes into the shop's own servers file, not the shipped one.
TEST_F(TelaNFSeTest, EnderecoDoServicoDigitadoNaConfiguracaoVaiParaOArquivoDaLoja)
{
    movimento("venda", "VN-00000001/a0");
    ServidorNFSe servidor(
        {{"/lote", rotaTela(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"%1\"><NumeroLote>1</NumeroLote>"
                                           "<Protocolo>998877</Protocolo></EnviarLoteRpsResposta>")
                                .arg(kNs10),
                            "RecepcionarLoteRpsResult")}});
    const QString hom = QDir(pasta.path()).filePath("Arquivos/nfseServidoresHom.ini");
    ASSERT_FALSE(QFile::exists(hom));
    abrir("VN-00000001/a0");
    EXPECT_TRUE(tela->Edit("EdtEnderecoServico")->text().isEmpty());
    tela->GerarEEnviar();
    EXPECT_TRUE(
        mensagens->saw("nfseServidoresHom.ini (seção [CURITIBA], chave NFSeRecepcionarLoteRps ou NFSe)"))
        << mensagens->last().text.toStdString();
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());

    // Only a web address is taken.
    QTest::keyClicks(tela->Edit("EdtEnderecoServico"), "file:///etc/passwd");
    tela->SalvarConfiguracao();
    EXPECT_TRUE(mensagens->saw("o endereço do serviço deve começar por https://"));
    EXPECT_FALSE(QFile::exists(hom));

    tela->Edit("EdtEnderecoServico")->clear();
    QTest::keyClicks(tela->Edit("EdtEnderecoServico"), servidor.Url("/lote"));
    tela->SalvarConfiguracao();
    ASSERT_TRUE(QFile::exists(hom));
    EXPECT_EQ(QFile(hom).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    // The shipped file keeps the other cities' sections and has no address of this shop.
    QFile f(hom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains("[GUARULHOS]"));
    QFile enviado(QDir(PastaDadosNFSe()).filePath("nfseServidoresHom.ini"));
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(enviado.readAll()).contains(servidor.Url("/lote")));

    tela->GerarEEnviar();
    ASSERT_FALSE(servidor.Requisicoes().isEmpty()) << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select protocolo from venda where numero='VN-00000001/a0'"), "998877");
    tela.reset();
    abrir("VN-00000001/a0");
    EXPECT_EQ(tela->Edit("EdtEnderecoServico")->text(), servidor.Url("/lote"));
}

// A company whose city the locals file does not name has no servers section to take the address
// typed: the save says so and keeps nothing, where it dropped the address and said all was saved.
TEST_F(TelaNFSeTest, EnderecoDoServicoSemCidadeNoArquivoERecusadoComMotivo)
{
    db->exec("update empresa set Cidade='LONDRINA',SiglaEstado='PR'");
    movimento("venda", "VN-00000001/a0");
    abrir("VN-00000001/a0");
    mensagens->shown.clear();
    QTest::keyClicks(tela->Edit("EdtEnderecoServico"), "https://nfse.example.com/ws");
    QTest::mouseClick(tela->Botao("btnSalvarConfig"), Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("a cidade da empresa não consta no arquivo de cidades da NFS-e"))
        << mensagens->last().text.toStdString();
    EXPECT_FALSE(mensagens->saw("configurações salvas com sucesso"));
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath("Arquivos/nfseServidoresHom.ini")));
    EXPECT_EQ(tela->Edit("EdtEnderecoServico")->text(), "https://nfse.example.com/ws");
}

// The movement's form is minimised while the screen is open and shown again when it goes; a form
// closed first is left alone.
TEST_F(TelaNFSeTest, FormularioDoMovimentoVoltaOuJaFechou)
{
    movimento("venda", "VN-00000001/a0");
    const CertificadosTeste& cert = CertificadosTeste::Obter();
    for (const bool fechaAntes : {false, true}) {
        SCOPED_TRACE(fechaAntes ? "fechado antes" : "aberto");
        auto* form = new QWidget;
        form->show();
        QPointer<QWidget> vivo(form);
        tela = std::make_unique<TNFSEletronica>([&cert](const QString&) {
            return CertificadoNFSe{cert.clientePfx, cert.senha};
        });
        ASSERT_TRUE(tela->MostrarNotaFiscal(form, "LOJA", "VN-00000001/a0", "CLIENTE A"));
        EXPECT_TRUE(form->isMinimized());
        if (fechaAntes)
            delete form;
        tela.reset();
        if (!fechaAntes) {
            ASSERT_TRUE(vivo);
            EXPECT_FALSE(form->isMinimized());
            delete form;
        }
    }
}

// The synchronous issue asks the provider for the invoice at once: whatever fails on the way is
// said as the provider's side, nothing is written, and the screen stays as it is.
TEST_F(TelaNFSeTest, EmissaoSincronaQueFalhaNoServidorDizServidorWebService)
{
    ASSERT_TRUE(QDir(pasta.path()).mkpath("schemas"));
    db->exec("update empresa set Cidade='RIO DE JANEIRO',SiglaEstado='RJ',nfseTipoEnvio='0'");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('RIO DE JANEIRO','3304557')");
    movimento("os", "OS-00000002/a0");
    // Nobody listens there.
    escrever("Arquivos/nfseServidoresHom.ini", "[RIODEJANEIRORJ]\nSoapURI=http://tempuri.org\n"
                                               "GerarNfse=https://127.0.0.1:9/gerar\n");
    abrir("OS-00000002/a0");
    ASSERT_EQ(tela->Grupo("rgTipoEnvio")->checkedId(), 0);
    mensagens->shown.clear();
    QTest::mouseClick(tela->Botao("btnCriarEnviar"), Qt::LeftButton);
    ASSERT_TRUE(mensagens->saw(", erro ao tentar gerar NFS-e: ")) << mensagens->last().text.toStdString();
    EXPECT_TRUE(mensagens->last().text.endsWith(" (Servidor WebService)"))
        << mensagens->last().text.toStdString();
    EXPECT_TRUE(mensagens->last().text.contains("comunicação com o servidor"))
        << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select coalesce(nf,'') from os where numero='OS-00000002/a0'"), "");
    EXPECT_EQ(value("select coalesce(tiponota,'') from os where numero='OS-00000002/a0'"), "");
    EXPECT_EQ(count("select count(*) from recpag where coalesce(nf,'')<>''"), 0);
    // The signed request is still on the screen.
    EXPECT_TRUE(memo("mmXML").contains("GerarNfseEnvio")) << memo("mmXML").left(200).toStdString();
}

// The replies page offers only the typed result as a tab; the XML, formatted XML and CSV pages
// are brought forward by the steps that fill them. The formatted XML is blue, a failed send red
// and naming the reply log the component kept.
TEST_F(TelaNFSeTest, PaginasDasRespostasECoresDoXmlFormatado)
{
    movimento("venda", "VN-00000001/a0");
    ServidorNFSe servidor({{"/lote", rotaRpsJaInformado()}});
    servidores(servidor);
    abrir("VN-00000001/a0");
    // The taker's page opens first, with the buyer's presence the TX2 does not carry.
    EXPECT_EQ(tela->findChild<QTabWidget*>("PaginasDados")->currentIndex(), 0);
    QStringList presencas;
    for (int i = 0; i < tela->Combo("CbIndPress")->count(); ++i)
        presencas << tela->Combo("CbIndPress")->itemText(i);
    EXPECT_EQ(presencas,
              QStringList({"Não se aplica", "Presencial", "Internet", "Teleatendimento", "Outros"}));
    auto* respostas = tela->findChild<QTabWidget*>("pcMensagens");
    ASSERT_NE(respostas, nullptr);
    ASSERT_EQ(respostas->count(), 4);
    EXPECT_TRUE(respostas->isTabVisible(0));
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(respostas->isTabVisible(i)) << i;

    QTest::mouseClick(tela->Botao("btnGerarPrevia"), Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("deseja visualizar prévia do RPS? "));
    EXPECT_EQ(tela->Paginas()->currentIndex(), 2);
    EXPECT_EQ(respostas->currentIndex(), 0);
    EXPECT_EQ(tela->Memo("mmXMLFormatado")->palette().color(QPalette::Text), QColor(Qt::blue));

    QTest::mouseClick(tela->Botao("btnCriarEnviar"), Qt::LeftButton);
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    // The signed lote was brought forward on the formatted page, hidden tab and all.
    EXPECT_EQ(respostas->currentIndex(), 1);
    EXPECT_EQ(respostas->currentWidget(), tela->Memo("mmXMLFormatado"));
    EXPECT_FALSE(tela->LogResposta().isEmpty());
    EXPECT_TRUE(QFile::exists(tela->LogResposta())) << tela->LogResposta().toStdString();
    EXPECT_EQ(
        memo("mmXMLFormatado"),
        "Envio de RPS sem sucesso. A resposta do servidor está gravada no arquivo de log localizado em: " +
            tela->LogResposta());
    EXPECT_EQ(tela->Memo("mmXMLFormatado")->palette().color(QPalette::Text), QColor(Qt::red));
}

// The logo typed or chosen is shown beside its field; a path that names no file is said when the
// clerk leaves the field.
TEST_F(TelaNFSeTest, LogoDigitadoApareceEAusenteEAvisado)
{
    movimento("venda", "VN-00000001/a0");
    abrir("VN-00000001/a0");
    const QString logo = QDir(pasta.path()).filePath("marca.png");
    QImage imagem(8, 4, QImage::Format_RGB32);
    imagem.fill(Qt::darkGreen);
    ASSERT_TRUE(imagem.save(logo));
    QLineEdit* campo = tela->Edit("edtLogoMarca");
    campo->setFocus();
    QTest::keyClicks(campo, logo);
    ASSERT_FALSE(tela->LogoEmitente()->pixmap().isNull());
    EXPECT_EQ(tela->LogoEmitente()->pixmap().size(), QSize(8, 4));
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_FALSE(mensagens->saw("a logomarca do emitente não foi encontrada"));

    QTest::keyClicks(campo, "x");
    EXPECT_TRUE(tela->LogoEmitente()->pixmap().isNull());
    // Not at every key: only when the field is left.
    EXPECT_FALSE(mensagens->saw("a logomarca do emitente não foi encontrada"));
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw(", a logomarca do emitente não foi encontrada no caminho " + logo +
                               "x. Defina na configuração em (Logo emitente) a logomarca correta !!!"))
        << mensagens->last().text.toStdString();
}

// "Preview de Impressão" prints the document on the default printer; with no document it says
// there is nothing to print.
TEST_F(TelaNFSeTest, ImpressaoVaiParaAImpressoraPadrao)
{
    movimento("venda", "VN-00000001/a0");
    db->exec("update venda set rps='77' where numero='VN-00000001/a0'");
    abrir("VN-00000001/a0");
    QTest::mouseClick(tela->Botao("btnImprimir"), Qt::LeftButton);
    EXPECT_TRUE(
        mensagens->saw(" não existe nota gerada para este movimento. impossivel gerar Impressão !!!"));
    if (!FilaCaptura::disponivel())
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    FilaCaptura fila;
    ASSERT_TRUE(fila.criar("nfse_ImpressaoPadrao"));
    OpcoesImpressoraGuardadas opcoes;
    ASSERT_TRUE(OpcoesImpressoraGuardadas::definirPadrao(fila.nome));
    QTest::mouseClick(tela->Botao("btnGerarPrevia"), Qt::LeftButton);
    ASSERT_FALSE(memo("mmXML").isEmpty()) << mensagens->last().text.toStdString();
    mensagens->shown.clear();
    QTest::mouseClick(tela->Botao("btnImprimir"), Qt::LeftButton);
    EXPECT_EQ(mensagens->count(), 0) << mensagens->last().text.toStdString();
    const QByteArray trabalho = fila.trabalho();
    ASSERT_TRUE(trabalho.startsWith("%PDF")) << trabalho.left(20).toStdString();
    QTemporaryDir dir;
    QFile f(dir.filePath("job.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(trabalho);
    f.close();
    QString texto;
    ASSERT_EQ(Executar("pdftotext", {f.fileName(), "-"}, &texto), 0);
    EXPECT_TRUE(texto.contains("RECIBO PROVISÓRIO DE SERVIÇO - RPS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Cliente Teste Ltda")) << texto.toStdString();
}

// The clerk's choices on the settings page, saved by its button, go to the company's row and to
// the component's settings file, which the component reads again: the environment, the
// municipal tax code, the mail box; the exception log goes where that file says.
TEST_F(TelaNFSeTest, ConfiguracaoDigitadaESalvaVaiParaAEmpresaEParaOComponente)
{
    movimento("venda", "VN-00000001/a0");
    abrir("VN-00000001/a0");
    EXPECT_EQ(tela->Paginas()->currentIndex(), 1);
    EXPECT_EQ(tela->Grupo("rgTipoAmb")->checkedId(), 1);
    EXPECT_EQ(tela->Componente().Ambiente, akHomologacao);
    QTest::mouseClick(tela->Grupo("rgTipoAmb")->button(0), Qt::LeftButton);
    QTest::keyClicks(tela->Edit("EdtCodigoTributacaoMunicipio"), "0101");
    auto* email = tela->findChild<QCheckBox*>("ckbEnviarEmailPDF");
    ASSERT_NE(email, nullptr);
    ASSERT_TRUE(email->isChecked());
    email->setFocus();
    QTest::keyClick(email, Qt::Key_Space);
    EXPECT_FALSE(email->isChecked());
    QTest::mouseClick(tela->Botao("btnSalvarConfig"), Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw(", configurações salvas com sucesso !!!"));
    EXPECT_EQ(value("select nfseAmbiente from empresa"), "0");
    EXPECT_EQ(value("select nfseCodigo from empresa"), "0101");
    EXPECT_EQ(value("select nfseEmail from empresa"), "N");
    QFile ini(QDir(pasta.path()).filePath("nfseConfig.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(texto.contains("Ambiente=1")) << texto.toStdString();
    EXPECT_EQ(tela->Componente().Ambiente, akProducao);
    EXPECT_EQ(QDir::cleanPath(tela->Componente().DiretorioLogErro()),
              QDir(pasta.path()).filePath("DiretorioLogErro"));
}

// The component runs on the settings file the screen writes at its opening and at every save:
// when the program's "Arquivos" folder is gone that file cannot be written, the clerk is told so
// (a save is never said to have succeeded; the company's choices it stored stay), and the screen
// closes.
TEST_F(TelaNFSeTest, ArquivoDoComponenteQueNaoPodeSerGravadoEDitoEFechaATela)
{
    movimento("venda", "VN-00000001/a0");
    const QString ini = QDir(pasta.path()).filePath("nfseConfig.ini");
    const QString falha = "não foi possível gravar o arquivo de configuração da NFS-e " + ini +
                          " (verifique a pasta Arquivos do sistema).";
    for (const bool aoAbrir : {false, true}) {
        SCOPED_TRACE(aoAbrir ? "ao abrir" : "ao salvar");
        QDir(pasta.path()).mkpath("Arquivos");
        QFile::remove(ini);
        if (aoAbrir) {
            tela = std::make_unique<TNFSEletronica>([](const QString&) { return CertificadoNFSe{}; });
            ASSERT_TRUE(tela->MostrarNotaFiscal(nullptr, "LOJA", "VN-00000001/a0", "CLIENTE A"));
            tela->show();
            ASSERT_TRUE(QDir(QDir(pasta.path()).filePath("Arquivos")).removeRecursively());
            EXPECT_FALSE(tela->Preparar());
            EXPECT_TRUE(mensagens->saw(", " + falha)) << mensagens->last().text.toStdString();
        } else {
            abrir("VN-00000001/a0");
            tela->show();
            ASSERT_TRUE(QFile::exists(ini));
            QFile::remove(ini);
            ASSERT_TRUE(QDir(QDir(pasta.path()).filePath("Arquivos")).removeRecursively());
            QTest::keyClicks(tela->Edit("EdtCodigoTributacaoMunicipio"), "0101");
            QTest::mouseClick(tela->Botao("btnSalvarConfig"), Qt::LeftButton);
            EXPECT_FALSE(mensagens->saw(", configurações salvas com sucesso !!!"));
            EXPECT_TRUE(mensagens->saw(", as configurações foram gravadas na empresa, mas " + falha))
                << mensagens->last().text.toStdString();
            EXPECT_EQ(value("select nfseCodigo from empresa"), "0101");
        }
        EXPECT_FALSE(QFile::exists(ini));
        EXPECT_FALSE(tela->isVisible());
    }
}

// A company row whose environment and send hold no item of the page (another program's codes):
// the page opens on homologation and the asynchronous send the component runs, and a save keeps
// them, where the unchecked choice was saved as production and a synchronous send.
TEST_F(TelaNFSeTest, EscolhaGravadaForaDasOpcoesAbreESalvaComoPadrao)
{
    db->exec("update empresa set nfseAmbiente='2',nfseTipoEnvio='2'");
    movimento("venda", "VN-00000001/a0");
    abrir("VN-00000001/a0");
    EXPECT_EQ(tela->Grupo("rgTipoAmb")->checkedId(), 1);
    EXPECT_EQ(tela->Grupo("rgTipoEnvio")->checkedId(), 1);
    EXPECT_EQ(tela->Componente().Ambiente, akHomologacao);
    QTest::mouseClick(tela->Botao("btnSalvarConfig"), Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw(", configurações salvas com sucesso !!!"));
    EXPECT_EQ(value("select nfseAmbiente from empresa"), "1");
    EXPECT_EQ(value("select nfseTipoEnvio from empresa"), "1");
    QFile ini(QDir(pasta.path()).filePath("nfseConfig.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(texto.contains("Ambiente=2")) << texto.toStdString();
    EXPECT_EQ(tela->Componente().Ambiente, akHomologacao);
}

// A company in São Paulo, in production (the city's test service issues nothing and its queries
// are closed in homologation): the clerk sends the sale's two services as one signed lote of the
// city's own model, the provider answers the lote's number with the invoice's key, and the lote's
// query brings the number and the verification code into the movement.
TEST_F(TelaNFSeTest, LotePaulistanoEnviadoConsultadoGravaLoteENumero)
{
    ASSERT_TRUE(QDir(pasta.path()).mkpath("schemas"));
    // The shop's locals file is the shipped one, which names the city's layout.
    const QString locais = QDir(pasta.path()).filePath("Arquivos/nfseLocais.ini");
    QFile::remove(locais);
    ASSERT_TRUE(QFile::copy(QDir(PastaDadosNFSe()).filePath("nfseLocais.ini"), locais));
    db->exec("update empresa set Cidade='SAO PAULO',SiglaEstado='SP',InscricaoMunicipal='3.961.692-4'");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('SAO PAULO','3550308')");
    movimento("venda", "VN-00000003/a0");
    const QString ns = QStringLiteral("http://www.prefeitura.sp.gov.br/nfe");
    const QString chave = QStringLiteral(
        "<ChaveNFe><InscricaoPrestador>39616924</InscricaoPrestador><NumeroNFe>901</NumeroNFe>"
        "<CodigoVerificacao>AB12CD34</CodigoVerificacao></ChaveNFe>");
    const QString envio =
        "<RetornoEnvioLoteRPS xmlns=\"" + ns +
        "\"><Cabecalho xmlns=\"\" Versao=\"1\"><Sucesso>true</Sucesso><InformacoesLote><NumeroLote>4321"
        "</NumeroLote><InscricaoPrestador>39616924</InscricaoPrestador><CPFCNPJRemetente><CNPJ>11222333000181"
        "</CNPJ></CPFCNPJRemetente><DataEnvioLote>2026-12-30T10:00:00</DataEnvioLote><QtdNotasProcessadas>1"
        "</QtdNotasProcessadas><TempoProcessamento>1</TempoProcessamento><ValorTotalServicos>150.00"
        "</ValorTotalServicos></InformacoesLote></Cabecalho><ChaveNFeRPS xmlns=\"\">" +
        chave + "<ChaveRPS><InscricaoPrestador>39616924</InscricaoPrestador><SerieRPS>1</SerieRPS>"
                "<NumeroRPS>1</NumeroRPS></ChaveRPS></ChaveNFeRPS></RetornoEnvioLoteRPS>";
    const QString consulta =
        "<RetornoConsulta xmlns=\"" + ns +
        "\"><Cabecalho xmlns=\"\" Versao=\"1\"><Sucesso>true</Sucesso></Cabecalho><NFe xmlns=\"\">" + chave +
        "<DataEmissaoNFe>2026-12-30T10:00:00</DataEmissaoNFe><ChaveRPS><InscricaoPrestador>39616924"
        "</InscricaoPrestador><SerieRPS>1</SerieRPS><NumeroRPS>1</NumeroRPS></ChaveRPS><TipoRPS>RPS</TipoRPS>"
        "<StatusNFe>N</StatusNFe></NFe></RetornoConsulta>";
    ServidorNFSe servidor(
        {{"/lote", rotaTela(envio, "RetornoXML")}, {"/consulta", rotaTela(consulta, "RetornoXML")}});
    const QString enderecos = QStringLiteral("[SAOPAULO]\nenvioLoteRPS=%1\ntesteenvio=%1\nconsultaLote=%2\n")
                                  .arg(servidor.Url("/lote"), servidor.Url("/consulta"));
    escrever("Arquivos/nfseServidoresHom.ini", enderecos);
    escrever("Arquivos/nfseServidoresProd.ini", enderecos);
    abrir("VN-00000003/a0");
    EXPECT_EQ(tela->Componente().ConfiguracoesWebService.CollectionName, "SaoPaulo");
    // The clerk turns to production and saves, then sends, saying yes to production.
    QTest::mouseClick(tela->Grupo("rgTipoAmb")->button(0), Qt::LeftButton);
    QTest::mouseClick(tela->Botao("btnSalvarConfig"), Qt::LeftButton);
    ASSERT_EQ(tela->Componente().Ambiente, akProducao);
    ASSERT_EQ(tela->Grupo("rgTipoEnvio")->checkedId(), 1);
    mensagens->answer("SIM");
    QTest::mouseClick(tela->Botao("btnCriarEnviar"), Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("O componente está configurado para enviar em ambiente de produção"));
    ASSERT_EQ(servidor.Requisicoes().size(), 2) << mensagens->last().text.toStdString();
    EXPECT_EQ(servidor.Cabecalhos(0).value("caminho").toString(), "/lote");
    EXPECT_EQ(servidor.Cabecalhos(1).value("caminho").toString(), "/consulta");

    // The lote as the provider took it: valid against its published schema and signed.
    const QString lote = dentro(servidor.Requisicoes().at(0), "<![CDATA[", "]]>");
    QStringList erros;
    const QString esquema = QStringLiteral("nfse-municipal/PAULISTANA/PedidoEnvioLoteRPS_v01.xsd");
    EXPECT_TRUE(ValidarComEsquema(lote.toUtf8(), QDir(PastaSchemasCom(esquema)).filePath(esquema), erros))
        << erros.join('\n').toStdString() << lote.toStdString();
    QString saida;
    EXPECT_EQ(verificarAssinatura(lote, "Id", "PedidoEnvioLoteRPS", &saida, "empty"), 0) << saida.toStdString();
    EXPECT_EQ(lote.count("<RPS"), 1) << lote.toStdString();
    EXPECT_TRUE(lote.contains("<InscricaoPrestador>39616924</InscricaoPrestador>")) << lote.toStdString();
    EXPECT_TRUE(lote.contains("<ValorServicos>150.00</ValorServicos>")) << lote.toStdString();
    EXPECT_TRUE(lote.contains("<Discriminacao>AB|C</Discriminacao>")) << lote.toStdString();
    EXPECT_FALSE(lote.contains("<Assinatura>" + QString(40, '0') + "</Assinatura>")) << lote.toStdString();
    // The query names the lote the send was given.
    const QString pedido = dentro(servidor.Requisicoes().at(1), "<![CDATA[", "]]>");
    EXPECT_TRUE(pedido.contains("<NumeroLote>4321</NumeroLote>")) << pedido.toStdString();

    EXPECT_EQ(value("select protocolo from venda where numero='VN-00000003/a0'"), "4321");
    EXPECT_EQ(value("select tiponota from venda where numero='VN-00000003/a0'"), "E");
    EXPECT_FALSE(value("select emissao from venda where numero='VN-00000003/a0'").isEmpty());
    EXPECT_EQ(value("select nf from venda where numero='VN-00000003/a0'"), "901");
    EXPECT_EQ(count("select count(*) from recpag where nf='901'"), 2);
    EXPECT_EQ(tela->Edit("EdtClienteProtocolo")->text(), "4321");
    EXPECT_EQ(tela->Edit("EdtNumeroNF")->text(), "901");
    EXPECT_TRUE(memo("mmTipado").contains("Número da NFS-e: 901")) << memo("mmTipado").toStdString();
    EXPECT_TRUE(memo("mmTipado").contains("Código de Verificação: AB12CD34")) << memo("mmTipado").toStdString();
    EXPECT_EQ(tela->Grupo("rgImpressao")->checkedId(), 1);
    EXPECT_FALSE(mensagens->saw("erro ao consultar NFS-e"));
    EXPECT_FALSE(mensagens->saw("Envio de RPS sem sucesso"));
}

// The pages are the clerk's to correct before the lote is made: what is typed over the registry's
// values (and the taker's street type, which only the screen has) is what the TX2 and the
// provider's XML carry.
TEST_F(TelaNFSeTest, DadosCorrigidosNasPaginasVaoNoTx2ENoXml)
{
    movimento("venda", "VN-00000001/a0");
    abrir("VN-00000001/a0");
    struct Caso
    {
        const char* edit;
        const char* digitado;
        const char* linha;
    };
    const Caso casos[] = {
        {"EdtClienteTipoEndereco", "RUA", "TipoLogradouroTomador=RUA"},
        {"EdtClienteEndereco", "Rua Corrigida", "EnderecoTomador=Rua Corrigida"},
        {"EdtClienteEmail", "novo@example.com", "EmailTomador=novo@example.com"},
        {"EdtClienteCep", "80.000-123", "CepTomador=80000123"},
        {"EdtClienteRazaoSocial", "Cliente Corrigido Ltda", "RazaoSocialTomador=Cliente Corrigido Ltda"},
        {"edtEmitFone", "(41) 3030-4040", "TelefonePrestador=4130304040"},
        {"edtEmitRazao", "PET CORRIGIDO LTDA", "RazaoSocialPrestador=PET CORRIGIDO LTDA"},
    };
    for (const Caso& k : casos)
        tela->Edit(k.edit)->setText(QString::fromUtf8(k.digitado));
    QTest::mouseClick(tela->Botao("btnGerarPrevia"), Qt::LeftButton);
    ASSERT_FALSE(memo("mmXML").isEmpty()) << mensagens->last().text.toStdString();
    QFile arquivo(QDir(pasta.path()).filePath("Arquivos/NivaroNFSe.tx2"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split("\r\n");
    for (const Caso& k : casos)
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(k.linha))) << k.linha;
    EXPECT_TRUE(memo("mmXML").contains("<Endereco>Rua Corrigida</Endereco>")) << memo("mmXML").toStdString();
    EXPECT_TRUE(memo("mmXML").contains("Cliente Corrigido Ltda")) << memo("mmXML").toStdString();
}

// The documents screen hands over the column its items grid is in order of: the TX2's items (the
// description, the first item's rate and codes) follow it; without one they go by code.
TEST_F(TelaNFSeTest, AbertaPeloMovimentoOsItensVaoNaOrdemDaGrade)
{
    movimento("venda", "VN-00000001/a0");
    const CertificadosTeste& cert = CertificadosTeste::Obter();
    RegistrarJanelasNFSe([&cert](const QString&) { return CertificadoNFSe{cert.clientePfx, cert.senha}; });
    struct Caso
    {
        const char* ordem;
        const char* discriminacao;
    };
    const Caso casos[] = {{"total", "DiscriminacaoServico=C|AB"}, {"", "DiscriminacaoServico=AB|C"}};
    for (const Caso& c : casos) {
        PedidoDocumento pedido;
        pedido.registro = "VN-00000001/a0";
        pedido.empresa = "LOJA";
        pedido.cliente = "CLIENTE A";
        pedido.ordem = QString::fromLatin1(c.ordem);
        ASSERT_TRUE(AbrirDocumentoRegistrado("NFS-e", pedido));
        TNFSEletronica* aberta = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<TNFSEletronica*>(w); t && t->isVisible())
                aberta = t;
        ASSERT_NE(aberta, nullptr) << c.ordem;
        EXPECT_EQ(aberta->Edit("EdtOrdem")->text(), QString::fromLatin1(c.ordem));
        QTest::mouseClick(aberta->Botao("btnGerarPrevia"), Qt::LeftButton);
        QFile arquivo(QDir(pasta.path()).filePath("Arquivos/NivaroNFSe.tx2"));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << mensagens->last().text.toStdString();
        EXPECT_TRUE(QString::fromUtf8(arquivo.readAll()).split("\r\n").contains(c.discriminacao)) << c.ordem;
        aberta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    RegistrarAbridorDocumento("NFS-e", {});
}

// A synchronous send on a movement that an earlier lote left with a protocol: a refused send is
// followed by the query of that lote, which brings its number, and then by the mail; an invoice
// the send returned is newer than the lote, so only the mail follows. Without a protocol
// nothing follows the send.
TEST_F(TelaNFSeTest, EnvioSincronoComProtocoloGuardadoConsultaOuSoEnviaEmail)
{
    ASSERT_TRUE(QDir(pasta.path()).mkpath("schemas"));
    db->exec("update empresa set Cidade='RIO DE JANEIRO',SiglaEstado='RJ',nfseTipoEnvio='0'");
    db->exec("insert into cidade (cidade,cidadecodigo) values ('RIO DE JANEIRO','3304557')");
    const QJsonObject recusa =
        rotaTela(QStringLiteral("<GerarNfseResposta xmlns=\"%1\"><ListaMensagemRetorno><MensagemRetorno>"
                                "<Codigo>E10</Codigo><Mensagem>RPS já informado</Mensagem></MensagemRetorno>"
                                "</ListaMensagemRetorno></GerarNfseResposta>")
                     .arg(kNs2x),
                 "GerarNfseResult", "cdata");
    const QJsonObject emitida =
        rotaTela(notaConsultada(kNs2x, "GerarNfseResposta", "55"), "GerarNfseResult", "cdata");
    struct Caso
    {
        const char* protocolo;
        bool emite;
        int requisicoes;
        const char* nf;
        bool email;
    };
    const Caso casos[] = {
        {"998877", false, 2, "71", true}, {"998877", true, 1, "55", true}, {"", true, 1, "55", false}};
    int n = 0;
    for (const Caso& c : casos) {
        const QString numero = QStringLiteral("OS-0000000%1/a0").arg(++n);
        movimento("os", numero);
        db->exec(QStringLiteral("update os set protocolo='%1' where numero='%2'")
                     .arg(QLatin1String(c.protocolo), numero));
        ServidorNFSe servidor({{"/gerar", c.emite ? emitida : recusa},
                               {"/consulta", rotaTela(notaConsultada(kNs2x, "ConsultarLoteRpsResposta", "71"),
                                                      "ConsultarLoteRpsResult", "cdata")}});
        servidores(servidor);
        mensagens->shown.clear();
        abrir(numero);
        tela->GerarEEnviar();
        EXPECT_EQ(servidor.Requisicoes().size(), c.requisicoes) << numero.toStdString();
        EXPECT_EQ(value("select nf from os where numero='" + numero + "'"), QString::fromLatin1(c.nf))
            << numero.toStdString();
        EXPECT_EQ(mensagens->saw("preencha os dados de E-mail na configuração geral do sistema."), c.email)
            << numero.toStdString();
        tela.reset();
    }
}
