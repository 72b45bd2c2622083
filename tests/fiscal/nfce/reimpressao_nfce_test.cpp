// Reprint, e-mail and XML export of recorded NFC-e: the real receipt in the recorded preview, the
// printing tests' SMTP server, files named after the access key.
#include "acoes_nfce_fixture.h"

#include "core/config/settings.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/ui/reimpressao_nfce.h"
#include "platform/ui/progress_service.h"
#include "printing/smtp_fixture.h"
#include "printing/ui/email_sender.h"
#include "support/arquivo_que_nao_grava.h"

#include <QDir>
#include <functional>

namespace {

class ReimpressaoNfceTest : public AcoesNfceTest
{
protected:
    void SetUp() override
    {
        AcoesNfceTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"configgeral", "email"});
        comRecibo();
    }
};

} // namespace

TEST_F(ReimpressaoNfceTest, ReimpressaoPerguntaQuandoSemAutorizacao)
{
    vendaAutorizada();
    previas->previas.clear();
    EXPECT_EQ(ReimprimirNFCe("LOJA", Venda1), 1);
    EXPECT_EQ(previas->previas.size(), 1u);
    EXPECT_EQ(mensagens->count(), 0);

    struct Caso
    {
        const char* estado;
        const char* resposta;
        int impressos;
    } casos[] = {{"Pendente Autorização", "NAO", 0}, {"NFCEOFFLINE", "SIM", 1}};
    for (const Caso& c : casos) {
        db->exec(QString("update danfe set autorizacao='%1'").arg(c.estado));
        mensagens->answer(c.resposta);
        mensagens->shown.clear();
        EXPECT_EQ(ReimprimirNFCe("LOJA", Venda1), c.impressos) << c.estado;
        EXPECT_TRUE(mensagens->saw("possivelmente está sem autorização")) << c.estado;
    }
    // A DPEC registration prints as the protocol, number and moment, in place of the note's own
    // authorisation lines, for that print only.
    const QString propria = previas->textos.back();
    ASSERT_TRUE(propria.contains("Data de Autorização ")) << propria.toStdString();
    const struct
    {
        const char* momento;
        const char* impresso;
    } registros[] = {
        {"2026-01-02", "Protocolo de Autorização: 123 02/01/2026 00:00:00"},
        {"2026-01-02 10:20:30", "Protocolo de Autorização: 123 02/01/2026 10:20:30"},
        {"02/01/2026 10:20", "Protocolo de Autorização: 123 02/01/2026 10:20:00"},
    };
    for (const auto& r : registros) {
        db->exec(QStringLiteral("update danfe set autorizacao='DPEC',nRegDPEC=' 123 ',DhRegDPEC='") +
                 r.momento + "'");
        recibo.Protocolo = "antes";
        previas->textos.clear();
        EXPECT_EQ(ReimprimirNFCe("LOJA", Venda1), 1) << r.momento;
        EXPECT_EQ(recibo.Protocolo, "antes") << r.momento;
        ASSERT_EQ(previas->textos.size(), 1) << r.momento;
        EXPECT_TRUE(previas->textos.front().contains(r.impresso)) << previas->textos.front().toStdString();
        EXPECT_FALSE(previas->textos.front().contains("Data de Autorização ")) << r.momento;
    }

    // A row without its note.
    db->exec("update danfe set xmlx=''");
    mensagens->shown.clear();
    EXPECT_EQ(ReimprimirNFCe("LOJA", Venda1), 0);
    EXPECT_TRUE(mensagens->saw(", para imprimir envie a Nota Fiscal."));
}

// A cancelled note keeps its authorised XML in the row: printed again from the list or by a new
// issue of its sale, its receipt says it is cancelled; an authorised one's does not, and the
// receipt is left as it was.
TEST_F(ReimpressaoNfceTest, ReimpressaoDeNotaCanceladaMarcadaCancelada)
{
    DocumentoNFCe doc = vendaAutorizada();
    PedidoEnvioNFCe p;
    p.Montar = montarExemplo;
    const struct
    {
        const char* caminho;
        std::function<int()> reimprimir;
    } caminhos[] = {
        {"list", [] { return ReimprimirNFCe("LOJA", Venda1); }},
        {"issue of the sale", [&doc, &p] { return EnviarNFCe(doc, p).Impressoes; }},
    };
    for (const char* estado : {"Cancelada", "Autorizado"}) {
        db->exec(QString("update danfe set autorizacao='%1'").arg(estado));
        for (const auto& c : caminhos) {
            SCOPED_TRACE(std::string(estado) + " / " + c.caminho);
            previas->textos.clear();
            EXPECT_EQ(c.reimprimir(), 1);
            ASSERT_EQ(previas->textos.size(), 1);
            EXPECT_EQ(previas->textos.front().contains("NFC-e CANCELADA"), QString(estado) == "Cancelada")
                << previas->textos.front().toStdString();
            EXPECT_FALSE(recibo.Cancelada);
        }
    }
}

TEST_F(ReimpressaoNfceTest, NotaOfflineImprimeDuasVezesAoEmitirEAoReimprimir)
{
    autoridadeParada();
    DocumentoNFCe doc = venda();
    PedidoEnvioNFCe p;
    p.Montar = montarExemplo;
    const ResultadoEnvioNFCe r = EnviarNFCe(doc, p);
    EXPECT_EQ(r.Situacao, DanfeOffline);
    EXPECT_EQ(r.Impressoes, 2);
    EXPECT_EQ(previas->previas.size(), 2u);
    // Issued again from the form, the offline note is reprinted, twice as well.
    EXPECT_EQ(EnviarNFCe(doc, p).Impressoes, 2);
}

TEST_F(ReimpressaoNfceTest, EmailComXmlAnexadoELinkDoQrCode)
{
    vendaAutorizada();
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
    ScopedScriptedProgress progresso;
    const DestinatarioEmailNFCe destino{"bia@exemplo.com.br", "Bia & Cia <Ltda>", "01.027.058/0001-91"};

    // The account incomplete: nothing sent.
    EXPECT_FALSE(EnviarEmailNFCe("LOJA", Venda1, destino));
    EXPECT_TRUE(mensagens->saw("preencha os dados de E-mail na configuração geral do sistema."));
    EXPECT_FALSE(EnviarEmailNFCe("LOJA", Venda1, {}));
    EXPECT_TRUE(mensagens->saw("o e-mail do destinatário não está configurado."));

    db->exec("update configgeral set "
             "conta='loja@exemplo.com.br',senha='segredo',servidor='127.0.0.1',emailporta='" +
             servidor.porta + "',emailprotocolossl='Explicit (STARTTLS)'");
    mensagens->shown.clear();
    const bool enviado = EnviarEmailNFCe("LOJA", Venda1, destino);
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    ASSERT_TRUE(enviado);
    EXPECT_TRUE(mensagens->saw("e-mail enviado com sucesso!"));
    const QString chave = danfe("danfe");
    const QString estrutura = servidor.estrutura();
    EXPECT_TRUE(estrutura.contains(chave + ".xml")) << estrutura.toStdString();
    EXPECT_TRUE(estrutura.contains("SUBJECT Nota Fiscal de Consumidor Eletrônica"));
    EXPECT_TRUE(estrutura.contains("Chave de acesso: [" + chave.left(44) + "]"));
    EXPECT_TRUE(estrutura.contains("Razão Social: Bia &amp; Cia &lt;Ltda&gt;"));
    EXPECT_TRUE(estrutura.contains("<a href=\"" + autoridade.Base() + "/qrcode?p="));
    // The attachment does not stay behind.
    EXPECT_FALSE(QFile::exists(PastaSistema + "/nfe/" + chave + ".xml"));

    // A cancelled note is attached with its cancellation, as the export writes it; the message
    // still tells the note's own number, key and protocol.
    db->exec("update danfe set autorizacao='Cancelada',xmlx_cancelado=concat(xmlx,'<procEventoNFe/>')");
    {
        smtp_teste::ServidorSmtp cancelada("starttls", certificados, "loja@exemplo.com.br");
        db->exec("update configgeral set emailporta='" + cancelada.porta + "'");
        TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
        ASSERT_TRUE(EnviarEmailNFCe("LOJA", Venda1, destino));
        TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
        const QString anexado =
            smtp_teste::Run("/usr/bin/python3",
                            {"-c",
                             "import email,sys\n"
                             "m=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
                             "for p in m.walk():\n"
                             "  if p.get_filename(): sys.stdout.write(p.get_payload(decode=True).decode())\n",
                             cancelada.saida.filePath("1.eml")});
        EXPECT_EQ(anexado, value("select xmlx_cancelado from danfe"));
        EXPECT_TRUE(cancelada.estrutura().contains("Chave de acesso: [" + chave.left(44) + "]"));
    }
    db->exec("update configgeral set emailporta='" + servidor.porta + "'");
    db->exec("update danfe set autorizacao='Autorizado',xmlx_cancelado=null");

    // A server that does not take the message (the password refused): the user is told, with the
    // sender's status.
    db->exec("update configgeral set senha='errada'");
    mensagens->shown.clear();
    TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
    EXPECT_FALSE(EnviarEmailNFCe("LOJA", Venda1, destino));
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    EXPECT_TRUE(mensagens->saw("ANA, envio do e-mail falhou! "));
    EXPECT_FALSE(mensagens->saw("e-mail enviado com sucesso!"));
    EXPECT_FALSE(QFile::exists(PastaSistema + "/nfe/" + chave + ".xml"));

    // The port: an empty one is an account not filled in, and nothing is sent; one made of blanks
    // is an account, sent through on port 25; one typed is kept.
    db->exec("update configgeral set senha='segredo'");
    db->exec("update configgeral set emailporta=''");
    mensagens->shown.clear();
    EXPECT_FALSE(EnviarEmailNFCe("LOJA", Venda1, destino));
    EXPECT_TRUE(mensagens->saw("preencha os dados de E-mail na configuração geral do sistema."));
    EXPECT_FALSE(mensagens->saw("envio do e-mail falhou!"));
    const struct
    {
        const char* porta;
        std::optional<QString> usada;
    } portas[] = {{"", std::nullopt}, {"   ", QStringLiteral("25")}, {" 587 ", QStringLiteral("587")}};
    for (const auto& p : portas) {
        db->exec(QStringLiteral("update configgeral set emailporta='") + p.porta + "'");
        const std::optional<ContaEmail> conta = ContaEmailNFCe();
        EXPECT_EQ(conta.has_value(), p.usada.has_value()) << "[" << p.porta << "]";
        if (conta && p.usada) {
            EXPECT_EQ(conta->porta, *p.usada) << "[" << p.porta << "]";
        }
    }
}

TEST_F(ReimpressaoNfceTest, ExportacaoNomeadaPelaChaveNaPastaConfigurada)
{
    vendaAutorizada();
    db->exec("insert into danfe (empresa,numero,tiponfcnfe,notafiscal,danfe,xmlx,xmlx_cancelado,autorizacao) "
             "values "
             "('LOJA','VN-9','NFC','00000009','35250311222333000181650010000000091000000009-nfe','<nfe/>',"
             "'<cancelada/>','Cancelada'),('LOJA','VN-8','NFC','00000008','../../fora-nfe','<fora/"
             ">','','Autorizado')");
    const QString destino = pasta.path() + "/contabil";
    const QVariant antes = Settings().value("PastaXmlContabilidade");
    Settings().set("PastaXmlContabilidade", destino);
    QStringList recnos;
    for (const QString& r : value("select group_concat(recno order by recno) from danfe").split(','))
        recnos << r;

    mensagens->answer("NAO");
    EXPECT_EQ(ExportarXmlNFCe(recnos), -1);
    EXPECT_FALSE(QDir(destino).exists());

    mensagens->answer("SIM");
    EXPECT_EQ(ExportarXmlNFCe(recnos), 2);
    Settings().set("PastaXmlContabilidade", antes);
    EXPECT_TRUE(mensagens->saw("deseja gerar XML de [3] registro(s) selecionado(s) ? ?"));
    EXPECT_TRUE(mensagens->saw("Arquivo XML gerado na pasta " + destino));
    QStringList arquivos = QDir(destino).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(arquivos,
              (QStringList{"35250311222333000181650010000000091000000009-nfe.xml", danfe("danfe") + ".xml"}));
    // The cancelled note's file holds its cancellation; a key that is not digits names nothing.
    EXPECT_EQ(LerArquivoTexto(destino + "/" + arquivos[0]), "<cancelada/>");
    EXPECT_FALSE(QFile::exists(pasta.path() + "/fora-nfe.xml"));
    EXPECT_EQ(QFile(destino + "/" + arquivos[1]).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              0);
}

// The NFC-e list and the NF-e form share the export, each with its own words for an empty list and
// its own colours; nothing is asked nor written then.
TEST_F(ReimpressaoNfceTest, ExportacaoDeListaVaziaComAsPalavrasDeQuemChama)
{
    struct Caso
    {
        const char* tipo;
        MensagensExportacaoXml textos;
        QString esperado;
        QColor cor;
    };
    const Caso casos[] = {
        {"NFC", {}, "ANA, não existem Notas Fiscais para gerar XML !!!", Preto},
        {"NFE",
         {", não existem Nota Fiscal para gerar XML !!!", Vermelho, Amarelo},
         "ANA, não existem Nota Fiscal para gerar XML !!!",
         Vermelho},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        mensagens->shown.clear();
        EXPECT_EQ(ExportarXmlNFCe({}, c.tipo, c.textos), -1);
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text, c.esperado);
        EXPECT_EQ(mensagens->last().title, "Atenção");
        EXPECT_EQ(mensagens->last().colour, c.cor);
    }
    // The NF-e form's question is yellow; the NFC-e list's keeps the box's own colour.
    vendaAutorizada();
    const QString recno = value("select recno from danfe");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        mensagens->shown.clear();
        mensagens->answer("NAO");
        EXPECT_EQ(ExportarXmlNFCe({recno}, c.tipo, c.textos), -1);
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().colour, c.textos.CorPergunta);
    }
}

// A file the export cannot write, whether it fails at once (a folder in its place) or only when
// the written bytes reach the disk (a full one), stops the export with the user told: the note is
// never counted as exported, nor the export reported as made.
TEST_F(ReimpressaoNfceTest, ExportacaoQueNaoGravaAvisaENaoConta)
{
    vendaAutorizada();
    const QString recno = value("select recno from danfe");
    const QString destino = pasta.path() + "/contabil";
    const QString arquivo = destino + "/" + danfe("danfe") + ".xml";
    const QVariant antes = Settings().value("PastaXmlContabilidade");
    Settings().set("PastaXmlContabilidade", destino);
    for (const ArquivoQueNaoGrava& c : ArquivosQueNaoGravam) {
        QDir(destino).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(destino));
        ASSERT_TRUE(c.bloquear(arquivo)) << c.nome;
        mensagens->shown.clear();
        mensagens->answer("SIM");
        EXPECT_EQ(ExportarXmlNFCe({recno}), 0) << c.nome;
        EXPECT_TRUE(
            mensagens->saw("não foi possível gravar o arquivo " + danfe("danfe") + ".xml em " + destino))
            << c.nome;
        EXPECT_FALSE(mensagens->saw("Arquivo XML gerado na pasta")) << c.nome;
    }
    Settings().set("PastaXmlContabilidade", antes);
}
