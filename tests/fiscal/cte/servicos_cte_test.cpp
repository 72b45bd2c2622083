// The CT-e component against the authority stand-in over HTTPS with the test CA's client
// certificate: every request is checked there against the shipped schema and with xmlsec1, and
// what comes back is checked here the same way.
#include "fiscal/cte/webservices/web_services_cte.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/validacoes.h"
#include "exemplos_cte.h"
#include "support/certificados_teste.h"
#include "support/componente_cte_teste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class ServicosCTeTest : public ::testing::Test
{
protected:
    void SetUp() override { ConfigurarCTe(cte, pasta, autoridade.get()); }
    std::vector<RequisicaoRecebida> requisicoes(const QString& raiz) const
    {
        std::vector<RequisicaoRecebida> r;
        for (const auto& q : autoridade->Requisicoes())
            if (q.raiz == raiz)
                r.push_back(q);
        return r;
    }
    // Every file under the saved folder, relative to it.
    QStringList arquivos() const
    {
        QStringList r;
        QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(pasta.path()).relativeFilePath(it.next());
        return r;
    }
    QString autorizar(int numero)
    {
        AdicionarCTe(cte, numero);
        EXPECT_TRUE(cte.Enviar(QString::number(numero), false, true));
        return cte.Conhecimentos[cte.Conhecimentos.Count() - 1].NumID();
    }

    ServicosInstalados servicos;
    QTemporaryDir pasta;
    std::unique_ptr<AutoridadeNFe> autoridade = AutoridadeCTe();
    TZEDiCTe cte;
};

TEST_F(ServicosCTeTest, StatusDoServicoPorVersao)
{
    struct Caso
    {
        cte::TVersaoCTe versao;
        const char* raiz;
        bool cabecalho;
        bool temCUF;
    } casos[] = {{cte::ve400, "consStatServCTe", false, true}, {cte::ve300, "consStatServCte", true, false}};
    for (const auto& c : casos) {
        cte.Configuracoes().Geral().SetVersaoDF(c.versao);
        TCTeStatusServico& s = cte.WebServices().StatusServico;
        EXPECT_TRUE(s.Executar()) << s.Mensagem.toStdString();
        // The older reply (retConsStatServCte) is read like the 4.00 one.
        EXPECT_EQ(s.cStat, 107) << c.raiz;
        EXPECT_EQ(s.xMotivo.toStdString(), "Servico em Operacao") << c.raiz;
        EXPECT_EQ(s.versao.toStdString(), c.versao == cte::ve400 ? "4.00" : "3.00");
        EXPECT_EQ(s.tMed, 2);
        const auto pedidos = requisicoes(c.raiz);
        ASSERT_EQ(pedidos.size(), 1u) << c.raiz;
        const auto& r = pedidos.back();
        EXPECT_EQ(r.cabecalho, c.cabecalho);
        EXPECT_EQ(r.corpo.contains("<cUF>35</cUF>"), c.temCUF);
        EXPECT_TRUE(r.esquemaValido || c.versao != cte::ve400) << r.erros.join("\n").toStdString();
    }
    EXPECT_EQ(cte.Status(), 0);
    // The wait before a receipt query follows the average time only when asked to.
    auto& ws = cte.Configuracoes().WebServices();
    for (const bool ajustar : {false, true}) {
        ws.AjustaAguardaConsultaRet = ajustar;
        ws.AguardarConsultaRet = 500;
        EXPECT_TRUE(cte.WebServices().StatusServico.Executar());
        EXPECT_EQ(ws.AguardarConsultaRet, ajustar ? 2000u : 500u) << ajustar;
    }
    ws.AjustaAguardaConsultaRet = false;
    // A paralysed service is an answer, not a failure of the call.
    cte.Configuracoes().Geral().SetVersaoDF(cte::ve400);
    autoridade->Roteirizar({{"consStatServCTe", QJsonObject{{"rejeitar", 108}}}});
    EXPECT_FALSE(cte.WebServices().StatusServico.Executar());
    EXPECT_EQ(cte.WebServices().StatusServico.cStat, 108);
}

// The key a query is asked for: written with separators, or under an alphanumeric CNPJ, it is the
// key's characters; a key whose check digit fails is refused.
TEST_F(ServicosCTeTest, ConsultaPelaChaveComSeusCaracteres)
{
    auto chave = [](const char* cnpj) {
        int codigo = 20250610;
        return QString::fromStdString(
            dfe::GerarChaveAcesso(35, dfe::DataHora{2025, 6, 10, 10, 0, 0}, cnpj, 1, 57, 1, 1234, codigo));
    };
    const QString numerica = chave("11222333000181");
    const QString alfanumerica = chave("12ABC34501DE35");
    QString comSeparadores;
    for (int i = 0; i < numerica.size(); i += 4)
        comSeparadores += numerica.mid(i, 4) + ' ';
    QString digitoErrado = numerica;
    digitoErrado[43] = QChar(numerica[43] == '0' ? '1' : '0');
    struct Caso
    {
        QString digitada;
        QString guardada; // empty: refused
    } casos[] = {{numerica, numerica},
                 {comSeparadores, numerica},
                 {alfanumerica, alfanumerica},
                 {alfanumerica.toLower(), alfanumerica},
                 {digitoErrado, ""}};
    for (const auto& c : casos) {
        TCTeConsulta& q = cte.WebServices().Consulta;
        if (c.guardada.isEmpty()) {
            EXPECT_THROW(q.SetCTeChave(c.digitada), EZEDiCTeException) << c.digitada.toStdString();
        } else {
            q.SetCTeChave(c.digitada);
            EXPECT_EQ(q.CTeChave(), c.guardada) << c.digitada.toStdString();
        }
    }
}

TEST_F(ServicosCTeTest, AutorizacaoSincronaCompactadaGeraCTeProcessado)
{
    cte.Configuracoes().Arquivos().Salvar = true;
    const QString chave = autorizar(7);
    const auto envios = requisicoes("CTe");
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_TRUE(envios[0].compactado);
    EXPECT_FALSE(envios[0].cabecalho);
    EXPECT_TRUE(envios[0].esquemaValido) << envios[0].erros.join("\n").toStdString();
    EXPECT_TRUE(envios[0].assinaturaValida) << envios[0].erros.join("\n").toStdString();
    EXPECT_TRUE(envios[0].corpo.contains("<qrCodCTe><![CDATA[")) << envios[0].corpo.toStdString();

    Conhecimento& d = cte.Conhecimentos[0];
    EXPECT_TRUE(d.Confirmado());
    EXPECT_EQ(d.CTe.protCTe.chCTe, chave.toStdString());
    EXPECT_EQ(cte.WebServices().Enviar.Protocolo.toStdString(), d.CTe.protCTe.nProt);
    const QString proc = d.XMLOriginal();
    EXPECT_TRUE(proc.contains("<cteProc")) << proc.toStdString();
    EXPECT_EQ(ValidarEsquema(proc, "procCTe_v4.00.xsd"), QString());
    EXPECT_EQ(VerificarAssinatura(proc, "infCte").toStdString(), "");
    // Saved under the key's name, in the documents' folder.
    EXPECT_EQ(LerTexto(d.NomeArq), proc);
    EXPECT_TRUE(d.NomeArq.endsWith(chave + "-cte.xml")) << d.NomeArq.toStdString();
}

TEST_F(ServicosCTeTest, AutorizacaoDeCadaTipoDeDocumento)
{
    // Each kind travels alone, compressed, to its own service, and comes back processed under its
    // own root; the CT-e OS never polls a receipt.
    struct Caso
    {
        cte::TModeloCTe kind;
        void (*exemplo)(cte::TCTe&);
        const char *raiz, *acao, *processado, *esquema;
    } casos[] = {
        {cte::moCTeOS, exemplo::CTeOS, "CTeOS", "/cteRecepcaoOS", "<cteOSProc", "procCTeOS_v4.00.xsd"},
        {cte::moGTVe, exemplo::GTVe, "GTVe", "/cteRecepcaoGTVe", "<GTVeProc", "procGTVe_v4.00.xsd"},
        {cte::moCTeSimp, exemplo::CTeSimplificado, "CTeSimp", "/cteRecepcaoSimp", "<cteSimpProc",
         "procCTeSimp_v4.00.xsd"},
    };
    int n = 60;
    QStringList chaves;
    cte.Configuracoes().Arquivos().Salvar = true;
    for (const auto& c : casos) {
        cte.Conhecimentos.Clear();
        cte.Configuracoes().Geral().SetModeloDF(c.kind);
        Conhecimento& d = cte.Conhecimentos.Add();
        c.exemplo(d.CTe);
        d.CTe.ide.nCT = ++n;
        d.CTe.ide.tpAmb = taHomologacao;
        d.CTe.Signature = {};
        EXPECT_TRUE(cte.Enviar("9", false, true)) << c.raiz;
        const auto r = requisicoes(c.raiz);
        ASSERT_EQ(r.size(), 1u) << c.raiz;
        EXPECT_TRUE(r[0].compactado);
        EXPECT_TRUE(QString(r[0].soapAction).remove(QLatin1Char('"')).endsWith(QLatin1String(c.acao)))
            << r[0].soapAction.toStdString();
        EXPECT_TRUE(r[0].esquemaValido) << c.raiz << r[0].erros.join("\n").toStdString();
        EXPECT_TRUE(r[0].assinaturaValida) << c.raiz << r[0].erros.join("\n").toStdString();
        EXPECT_TRUE(d.XMLOriginal().contains(c.processado)) << d.XMLOriginal().left(200).toStdString();
        EXPECT_EQ(ValidarEsquema(d.XMLOriginal(), c.esquema), QString()) << c.raiz;
        // The log names the reply's status (the batch processed), the protocol's key and moment.
        const QString log = cte.WebServices().Enviar.GerarMsgLog();
        EXPECT_TRUE(log.contains("Status Código: 104 \r\nStatus Descrição: Lote processado \r\n"))
            << c.raiz << log.toStdString();
        EXPECT_TRUE(log.contains("chCTe: " + d.NumID())) << log.toStdString();
        EXPECT_EQ(cte.WebServices().Enviar.cStat, 100) << c.raiz;
        chaves << d.NumID();
    }
    EXPECT_TRUE(requisicoes("consReciCTe").empty());
    // The distribution brings each kind under its processed root, saved like the CT-e by its key
    // in the download folder; the component, still set to the simplified CT-e, reaches the national
    // service all the same.
    ASSERT_EQ(cte.Configuracoes().Geral().ModeloDF(), cte::moCTeSimp);
    TDistribuicaoDFeCTe& dist = cte.WebServices().DistribuicaoDFe;
    dist.CNPJCPF = "11222333000181";
    dist.cUFAutor = 35;
    dist.ultNSU = "0";
    cte.Configuracoes().Arquivos().DownloadDFe.PathDownload = pasta.filePath("baixados");
    EXPECT_TRUE(dist.Executar()) << dist.Mensagem.toStdString();
    QStringList nomes;
    for (const QString& a : dist.ListaArqs) {
        nomes << QFileInfo(a).fileName();
        EXPECT_TRUE(a.startsWith(pasta.filePath("baixados"))) << a.toStdString();
        EXPECT_TRUE(QFileInfo::exists(a)) << a.toStdString();
    }
    for (const QString& chave : chaves)
        EXPECT_TRUE(nomes.contains(chave + "-cte.xml")) << chave.toStdString() << " " << nomes.join(" ").toStdString();
}

TEST_F(ServicosCTeTest, AutorizacaoRecusadaDeixaODocumentoSemProtocolo)
{
    struct Caso
    {
        int cStat;
        bool aceito;
    } casos[] = {{539, false}, {150, true}};
    int n = 20;
    for (const auto& c : casos) {
        cte.Conhecimentos.Clear();
        autoridade->Roteirizar({{"CTe", QJsonObject{{"cStat", c.cStat}}}});
        AdicionarCTe(cte, ++n);
        if (c.aceito) {
            EXPECT_TRUE(cte.Enviar("1", false, true));
            EXPECT_TRUE(cte.Conhecimentos[0].XMLOriginal().contains("<cteProc"));
        } else {
            try {
                cte.Enviar("1", false, true);
                ADD_FAILURE() << "recusa aceita";
            } catch (const EZEDiDFeException& e) {
                EXPECT_TRUE(e.Mensagem().contains("Duplicidade")) << e.Mensagem().toStdString();
            }
            EXPECT_FALSE(cte.Conhecimentos[0].XMLOriginal().contains("<cteProc"));
            EXPECT_TRUE(cte.Conhecimentos[0].CTe.protCTe.nProt.empty());
            // A log handler that takes the refusal gets it back as the answer.
            cte.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
            EXPECT_FALSE(cte.Enviar("2", false, true));
            cte.OnGerarLog = nullptr;
            EXPECT_TRUE(cte.Conhecimentos[0].CTe.protCTe.nProt.empty());
        }
    }
}

TEST_F(ServicosCTeTest, LoteComReciboConsultadoAteProcessar)
{
    // The batch with a receipt belongs to the older layouts; the documents stay 4.00.
    cte.Configuracoes().Geral().SetVersaoDF(cte::ve300);
    cte.Configuracoes().WebServices().AguardarConsultaRet = 500;
    cte.Configuracoes().WebServices().setIntervaloTentativas(300);
    autoridade->Roteirizar({{"enviCTe", QJsonObject{{"processamentos", 2}}}});
    for (int n : {31, 32}) {
        Conhecimento& d = AdicionarCTe(cte, n);
        d.CTe.infCte.versao = 4;
    }
    cte.Configuracoes().Geral().SetVersaoDF(cte::ve300);
    EXPECT_TRUE(cte.Enviar("77", false, false));
    const auto lote = requisicoes("enviCTe");
    ASSERT_EQ(lote.size(), 1u);
    EXPECT_TRUE(lote[0].assinaturaValida) << lote[0].erros.join("\n").toStdString();
    EXPECT_FALSE(lote[0].compactado);
    EXPECT_EQ(requisicoes("consReciCTe").size(), 3u);
    EXPECT_EQ(cte.WebServices().Retorno.Consultas, 3);
    // The first wait, then the pause between attempts is at least a second.
    EXPECT_EQ(servicos.servicos.pausas, (std::vector<int>{500, 1000, 1000}));
    for (const auto& d : cte.Conhecimentos) {
        EXPECT_TRUE(d->Confirmado());
        EXPECT_EQ(VerificarAssinatura(d->XMLOriginal(), "infCte"), QString());
    }
}

// A receipt's protocol whose digest is not the one of the document signed, authorised or refused,
// stops the reading there: the document takes no protocol and no processed text.
TEST_F(ServicosCTeTest, ProtocoloDoReciboComOutroDigestRecusado)
{
    const struct
    {
        const char* nome;
        QJsonObject roteiro;
    } casos[] = {{"autorizado", QJsonObject{}}, {"recusado", QJsonObject{{"rejeitar", 539}}}};
    cte.Configuracoes().Geral().SetVersaoDF(cte::ve300);
    cte.Configuracoes().WebServices().AguardarConsultaRet = 0;
    int numero = 60;
    for (const auto& c : casos) {
        autoridade->Roteirizar({{"enviCTe", c.roteiro}});
        cte.Conhecimentos.Clear();
        Conhecimento& d = AdicionarCTe(cte, ++numero);
        d.CTe.infCte.versao = 4;
        cte.Conhecimentos.Assinar();
        TWebServicesCTe& ws = cte.WebServices();
        ws.Enviar.Clear();
        ws.Enviar.Lote = QString::number(numero);
        ws.Enviar.Sincrono = false;
        ASSERT_TRUE(ws.Enviar.Executar()) << c.nome << " " << ws.Enviar.Mensagem.toStdString();
        // The document in the list is no longer the one that was sent.
        d.CTe.Signature.DigestValue = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
        ws.Retorno.Recibo = ws.Enviar.Recibo;
        QString falha;
        try {
            ws.Retorno.Executar();
        } catch (const EZEDiException& e) {
            falha = e.Mensagem();
        }
        EXPECT_EQ(falha, "DigestValue do documento " + d.NumID() + " não confere.") << c.nome;
        EXPECT_TRUE(d.CTe.protCTe.nProt.empty()) << c.nome;
        EXPECT_EQ(d.CTe.protCTe.cStat, 0) << c.nome;
        EXPECT_FALSE(d.XMLOriginal().contains("<cteProc")) << c.nome;
    }
}

// The query of an authorised CT-e checks the protocol's digest against the loaded document's,
// letter case aside: another digest stops it there, the same one in other letters is the same.
TEST_F(ServicosCTeTest, ConsultaConfereODigestDoDocumentoCarregado)
{
    const QString chave = autorizar(66);
    Conhecimento& d = cte.Conhecimentos[0];
    const std::string digest = d.CTe.Signature.DigestValue;
    const std::string protocolo = d.CTe.protCTe.nProt;
    TCTeConsulta& q = cte.WebServices().Consulta;
    q.SetCTeChave(chave);
    d.CTe.Signature.DigestValue = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    d.CTe.protCTe = {};
    QString falha;
    try {
        q.Executar();
    } catch (const EZEDiException& e) {
        falha = e.Mensagem();
    }
    EXPECT_EQ(falha, "DigestValue do documento " + chave + " não confere.");
    EXPECT_TRUE(d.CTe.protCTe.nProt.empty());
    d.CTe.Signature.DigestValue = QString::fromStdString(digest).toLower().toStdString();
    EXPECT_TRUE(q.Executar()) << q.Mensagem.toStdString();
    EXPECT_EQ(d.CTe.protCTe.nProt, protocolo);
    EXPECT_TRUE(d.XMLOriginal().contains("<cteProc"));
}

TEST_F(ServicosCTeTest, CancelamentoConsultaEDistribuicao)
{
    cte.Configuracoes().Arquivos().Salvar = true;
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    const QString chave = autorizar(41);
    const std::string nProt = cte.Conhecimentos[0].CTe.protCTe.nProt;

    // A cancellation of the loaded document takes its protocol number without a query.
    auto& ev = cte.EventoCTe.Evento.New().InfEvento;
    ev.chCTe = chave.toStdString();
    ev.tpEvento = evCancelamento;
    ev.dhEvento = dfe::DataHora::ler("2025-06-10T11:00:00");
    ev.detEvento.xJust = "Servico nao prestado ao tomador";
    EXPECT_TRUE(cte.EnviarEvento(5));
    EXPECT_TRUE(requisicoes("consSitCTe").empty());
    const auto eventos = requisicoes("eventoCTe");
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_TRUE(eventos[0].esquemaValido) << eventos[0].erros.join("\n").toStdString();
    EXPECT_TRUE(eventos[0].assinaturaValida) << eventos[0].erros.join("\n").toStdString();
    EXPECT_EQ(eventos[0].prefixo, "soap12");
    EXPECT_TRUE(eventos[0].corpo.contains(QString::fromStdString("<nProt>" + nProt + "</nProt>")));
    const auto& ret = cte.EventoCTe.Evento[0].RetInfEvento;
    EXPECT_EQ(ret.cStat, 135);
    EXPECT_EQ(ValidarEsquema(ret.XML, "procEventoCTe_v4.00.xsd"), QString());
    EXPECT_EQ(VerificarAssinatura(ret.XML, "infEvento"), QString());
    const QString id = QString::fromStdString(cte.EventoCTe.Evento[0].InfEvento.Id);
    EXPECT_EQ(id.size(), 55);
    EXPECT_TRUE(ret.NomeArquivo.endsWith(id.mid(2) + "-procEventoCTe.xml")) << ret.NomeArquivo.toStdString();
    EXPECT_EQ(LerTexto(ret.NomeArquivo), ret.XML);
    // The reply as read names the same processed event and file.
    const auto& lido = cte.WebServices().EnvEvento.Retorno();
    ASSERT_EQ(lido.retEvento.Count(), 1);
    EXPECT_EQ(lido.retEvento[0].XML, ret.XML);
    EXPECT_EQ(lido.retEvento[0].NomeArquivo, ret.NomeArquivo);

    // The query of the cancelled document: the cancellation's protocol, the events saved.
    TCTeConsulta& q = cte.WebServices().Consulta;
    q.SetCTeChave(chave);
    q.ExtrairEventos = true;
    EXPECT_TRUE(q.Executar()) << q.Mensagem.toStdString();
    EXPECT_EQ(q.cStat, 101);
    EXPECT_EQ(q.Protocolo.toStdString(), ret.nProt);
    EXPECT_EQ(q.procEventoCTe.Count(), 1);
    // The document with its events: the processed CT-e's content, then the events as replied.
    EXPECT_TRUE(q.XMLprocCTeDFe.startsWith("<CTeDFe><procCTe versao=\"4.00\"><CTe "))
        << q.XMLprocCTeDFe.left(120).toStdString();
    EXPECT_TRUE(q.XMLprocCTeDFe.contains("</protCTe></procCTe><procEventoCTe versao=\"4.00\"><procEventoCTe "))
        << q.XMLprocCTeDFe.toStdString();
    EXPECT_TRUE(q.XMLprocCTeDFe.endsWith("</procEventoCTe></procEventoCTe></CTeDFe>"));
    EXPECT_TRUE(arquivos().filter(chave + "-CTeDFe.xml").size() == 1) << arquivos().join(" ").toStdString();

    // The distribution brings the document and its event, saved under their digits.
    TDistribuicaoDFeCTe& dist = cte.WebServices().DistribuicaoDFe;
    dist.CNPJCPF = "11222333000181";
    dist.cUFAutor = 35;
    dist.ultNSU = "0";
    cte.Configuracoes().Arquivos().DownloadDFe.PathDownload = pasta.filePath("baixados");
    EXPECT_TRUE(dist.Executar()) << dist.Mensagem.toStdString();
    EXPECT_EQ(dist.RetDistDFeInt().cStat, 138);
    QStringList nomes;
    for (const QString& a : dist.ListaArqs)
        nomes << QFileInfo(a).fileName();
    EXPECT_TRUE(nomes.contains(chave + "-cte.xml")) << nomes.join(" ").toStdString();
    EXPECT_TRUE(nomes.contains(id.mid(2) + "-procEventoCTe.xml")) << nomes.join(" ").toStdString();
    for (const QString& a : dist.ListaArqs)
        EXPECT_TRUE(a.startsWith(pasta.filePath("baixados"))) << a.toStdString();

    // Nothing new: 137 and no file.
    dist.ultNSU = dist.RetDistDFeInt().ultNSU;
    EXPECT_TRUE(dist.Executar());
    EXPECT_EQ(dist.RetDistDFeInt().cStat, 137);
    EXPECT_TRUE(dist.ListaArqs.isEmpty());
}

// A carrier with an alphanumeric CNPJ: its document's key keeps the letters where it names the
// file, meets the authority's protocol, its cancellation and its query, and names the files the
// distribution brings.
TEST_F(ServicosCTeTest, ChaveAlfanumericaDoAutorizadoAoBaixado)
{
    cte.Configuracoes().Arquivos().Salvar = true;
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    // Signed with that carrier's own certificate.
    QFile pfx(CertificadosTeste::Obter().alfanumericoPfx);
    pfx.open(QIODevice::ReadOnly);
    cte.Configuracoes().Certificados().setDadosPFX(pfx.readAll());
    Conhecimento& d = AdicionarCTe(cte, 43);
    d.CTe.Emit.CNPJCPF = "12ABC34501DE35";
    ASSERT_TRUE(cte.Enviar("43", false, true)) << cte.WebServices().Enviar.Mensagem.toStdString();
    const QString chave = QString::fromStdString(d.CTe.infCte.Id.substr(3));
    ASSERT_EQ(chave.size(), 44);
    ASSERT_TRUE(chave.contains("ABC")) << chave.toStdString();
    EXPECT_EQ(d.NumID(), chave);
    EXPECT_TRUE(d.Confirmado()) << d.CTe.protCTe.cStat;
    EXPECT_EQ(d.CTe.protCTe.chCTe, chave.toStdString());
    EXPECT_TRUE(d.NomeArq.endsWith("/" + chave + "-cte.xml")) << d.NomeArq.toStdString();
    EXPECT_EQ(LerTexto(d.NomeArq), d.XMLOriginal());

    // The cancellation names the document by its key (typed in lower case here) and takes its
    // protocol; the processed event is saved under its Id.
    auto& ev = cte.EventoCTe.Evento.New().InfEvento;
    ev.chCTe = chave.toLower().toStdString();
    ev.tpEvento = evCancelamento;
    ev.dhEvento = dfe::DataHora::ler("2025-06-10T11:00:00");
    ev.detEvento.xJust = "Servico nao prestado ao tomador";
    EXPECT_TRUE(cte.EnviarEvento(6));
    const auto eventos = requisicoes("eventoCTe");
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_TRUE(eventos[0].esquemaValido) << eventos[0].erros.join("\n").toStdString();
    EXPECT_TRUE(eventos[0].corpo.contains("<chCTe>" + chave + "</chCTe>")) << eventos[0].corpo.toStdString();
    EXPECT_TRUE(eventos[0].corpo.contains(QString::fromStdString("<nProt>" + d.CTe.protCTe.nProt + "</nProt>")));
    const auto& ret = cte.EventoCTe.Evento[0].RetInfEvento;
    EXPECT_EQ(ret.cStat, 135);
    const QString id = QString::fromStdString(cte.EventoCTe.Evento[0].InfEvento.Id);
    EXPECT_TRUE(ret.NomeArquivo.endsWith("/" + id.mid(2) + "-procEventoCTe.xml")) << ret.NomeArquivo.toStdString();
    EXPECT_EQ(LerTexto(ret.NomeArquivo), ret.XML);

    // The query meets the loaded document: the document with its events is saved by its key.
    TCTeConsulta& q = cte.WebServices().Consulta;
    q.SetCTeChave(chave);
    q.ExtrairEventos = true;
    EXPECT_TRUE(q.Executar()) << q.Mensagem.toStdString();
    EXPECT_EQ(q.cStat, 101);
    EXPECT_TRUE(q.XMLprocCTeDFe.startsWith("<CTeDFe><procCTe ")) << q.XMLprocCTeDFe.left(120).toStdString();
    EXPECT_EQ(arquivos().filter(chave + "-CTeDFe.xml").size(), 1) << arquivos().join(" ").toStdString();

    // The distribution saves the document and its event under their keys.
    TDistribuicaoDFeCTe& dist = cte.WebServices().DistribuicaoDFe;
    dist.CNPJCPF = "11222333000181";
    dist.cUFAutor = 35;
    dist.ultNSU = "0";
    cte.Configuracoes().Arquivos().DownloadDFe.PathDownload = pasta.filePath("baixados");
    EXPECT_TRUE(dist.Executar()) << dist.Mensagem.toStdString();
    QStringList nomes;
    for (const QString& a : dist.ListaArqs)
        nomes << QFileInfo(a).fileName();
    EXPECT_TRUE(nomes.contains(chave + "-cte.xml")) << nomes.join(" ").toStdString();
    EXPECT_TRUE(nomes.contains(id.mid(2) + "-procEventoCTe.xml")) << nomes.join(" ").toStdString();
}

// The layout sends one event per request: a batch of two cancellations goes as two requests, and
// each event holds the registration of its own.
TEST_F(ServicosCTeTest, LoteDeEventosUmPedidoPorEvento)
{
    // Two CT-e authorised one at a time; the events then carry their own keys and protocols.
    QString chaves[2];
    std::string protocolos[2];
    for (int i = 0; i < 2; ++i) {
        cte.Conhecimentos.Clear();
        chaves[i] = autorizar(43 + i);
        protocolos[i] = cte.Conhecimentos[0].CTe.protCTe.nProt;
    }
    cte.Conhecimentos.Clear();
    for (int i = 0; i < 2; ++i) {
        auto& ev = cte.EventoCTe.Evento.New().InfEvento;
        ev.chCTe = chaves[i].toStdString();
        ev.CNPJ = "11222333000181";
        ev.tpEvento = evCancelamento;
        ev.dhEvento = dfe::DataHora::ler("2025-06-10T11:00:00");
        ev.detEvento.nProt = protocolos[i];
        ev.detEvento.xJust = "Servico nao prestado ao tomador";
    }
    EXPECT_TRUE(cte.EnviarEvento(6));
    const auto eventos = requisicoes("eventoCTe");
    ASSERT_EQ(eventos.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(eventos[size_t(i)].esquemaValido) << eventos[size_t(i)].erros.join("\n").toStdString();
        EXPECT_TRUE(eventos[size_t(i)].corpo.contains("<chCTe>" + chaves[i] + "</chCTe>"));
        const auto& ret = cte.EventoCTe.Evento[i].RetInfEvento;
        EXPECT_EQ(ret.cStat, 135);
        EXPECT_EQ(QString::fromStdString(ret.chCTe), chaves[i]);
        EXPECT_FALSE(ret.XML.isEmpty());
    }
    EXPECT_NE(cte.EventoCTe.Evento[0].RetInfEvento.nProt, cte.EventoCTe.Evento[1].RetInfEvento.nProt);
}

// The query of an authorised CT-e names its protocol and the moment it was authorised (the reply
// of the 4.00 layouts carries no moment of its own), with the loaded copy or without any.
TEST_F(ServicosCTeTest, ConsultaDoAutorizadoTrazOProtocoloESeuMomento)
{
    const QString chave = autorizar(43);
    const cte::TProcCTe autorizado = cte.Conhecimentos[0].CTe.protCTe;
    ASSERT_TRUE(autorizado.dhRecbto.temData());
    const QDateTime momento = cte::DataHoraDaResposta(autorizado.dhRecbto);
    for (const bool carregado : {true, false}) {
        SCOPED_TRACE(carregado ? "com o documento carregado" : "sem documentos");
        if (!carregado)
            cte.Conhecimentos.Clear();
        TCTeConsulta& q = cte.WebServices().Consulta;
        q.SetCTeChave(chave);
        EXPECT_TRUE(q.Executar()) << q.Mensagem.toStdString();
        EXPECT_EQ(q.cStat, 100);
        EXPECT_EQ(q.Protocolo.toStdString(), autorizado.nProt);
        EXPECT_EQ(q.Mensagem.toStdString(), autorizado.xMotivo);
        ASSERT_TRUE(q.DhRecbto.isValid());
        EXPECT_EQ(q.DhRecbto, momento);
        EXPECT_EQ(q.DhRecbto.offsetFromUtc(), autorizado.dhRecbto.offsetMinutos * 60);
        EXPECT_TRUE(q.GerarMsgLog().contains("Recebimento: " + mensagem::DataHoraLog(momento)))
            << q.GerarMsgLog().toStdString();
    }
}

// Each call saves its request and reply under its own prefix and names, the bodies with the
// general setting and the envelopes with the services' one; with both off nothing is saved.
TEST_F(ServicosCTeTest, PedidosERespostasSalvosPorServico)
{
    auto& cfg = cte.Configuracoes();
    auto nomes = [&] {
        QStringList r;
        for (const QString& a : arquivos())
            r << QFileInfo(a).fileName();
        return r;
    };
    auto contar = [&](const QString& padrao) {
        return nomes().filter(QRegularExpression(QStringLiteral("^") + padrao + QStringLiteral("$"))).size();
    };
    cfg.Geral().Salvar = false;
    cfg.WebServices().Salvar = false;
    EXPECT_TRUE(cte.WebServices().StatusServico.Executar());
    EXPECT_TRUE(nomes().filter("sta").isEmpty()) << nomes().join(" ").toStdString();

    cfg.Geral().Salvar = true;
    cfg.WebServices().Salvar = true;
    EXPECT_TRUE(cte.WebServices().StatusServico.Executar());
    // Named by the moment of the call.
    for (const char* sufixo : {"ped-sta", "ped-sta-soap", "sta", "sta-soap"})
        EXPECT_EQ(contar(QStringLiteral("\\d{14}-") + sufixo + QStringLiteral("\\.xml")), 1)
            << sufixo << " " << nomes().join(" ").toStdString();
    // The synchronous send of batch 1: the batch number names both, the reply as "pro-lot".
    AdicionarCTe(cte, 44);
    EXPECT_TRUE(cte.Enviar("1", false, true));
    for (const char* nome : {"1-env-lot", "1-env-lot-soap", "1-pro-lot", "1-pro-lot-soap"})
        EXPECT_EQ(contar(QString::fromLatin1(nome) + QStringLiteral("\\.xml")), 1)
            << nome << " " << nomes().join(" ").toStdString();
    // The query by its key.
    const QString chave = cte.Conhecimentos[0].NumID();
    TCTeConsulta& q = cte.WebServices().Consulta;
    q.SetCTeChave(chave);
    EXPECT_TRUE(q.Executar());
    for (const char* nome : {"-ped-sit", "-sit"})
        EXPECT_EQ(contar(chave + QString::fromLatin1(nome) + QStringLiteral("\\.xml")), 1)
            << nome << " " << nomes().join(" ").toStdString();
    // The event by its batch number.
    auto& ev = cte.EventoCTe.Evento.New().InfEvento;
    ev.chCTe = chave.toStdString();
    ev.tpEvento = evCancelamento;
    ev.dhEvento = dfe::DataHora::ler("2025-06-10T11:00:00");
    ev.detEvento.xJust = "Servico nao prestado ao tomador";
    EXPECT_TRUE(cte.EnviarEvento(77));
    for (const char* nome : {"77-ped-eve", "77-eve"})
        EXPECT_EQ(contar(QString::fromLatin1(nome) + QStringLiteral("\\.xml")), 1)
            << nome << " " << nomes().join(" ").toStdString();
}

TEST_F(ServicosCTeTest, EventoEscolheServicoEPrefixoSoap)
{
    // EPEC goes to the national reception; Mato Grosso's settings send the older SOAP prefix; an
    // event for a key the authority does not know is registered without a link (136).
    struct Caso
    {
        const char* nome;
        TpcnTpEvento tipo;
        const char* uf;
        const char* caminho;
        const char* prefixo;
    } casos[] = {{"EPEC", evEPEC, "SP", "/an/", "soap12"},
                 {"desacordo em MT", evPrestDesacordo, "MT", "/sp/", "soap"}};
    for (const auto& c : casos) {
        cte.Configuracoes().WebServices().setUF(c.uf);
        cte.EventoCTe.Evento.Clear();
        auto& e = cte.EventoCTe.Evento.New().InfEvento;
        e.chCTe = "35250611222333000181570010000012341202506109";
        e.tpEvento = c.tipo;
        e.dhEvento = dfe::DataHora::ler("2025-06-10T11:00:00");
        auto& d = e.detEvento;
        d.xJust = "Sistema da SEFAZ fora do ar";
        d.xOBS = "Servico nao contratado pelo tomador";
        d.vICMS = dfe::Decimal("10.00");
        d.vICMSST = dfe::Decimal("0");
        d.vTPrest = dfe::Decimal("100.00");
        d.vCarga = dfe::Decimal("1000.00");
        d.toma = cte::tmRemetente;
        d.UF = "SP";
        d.CNPJCPF = "33000167000101";
        d.IE = "110042490114";
        d.UFIni = "SP";
        d.UFFim = "RJ";
        d.dhEmi = dfe::DataHora::ler("2025-06-10T10:00:00");
        EXPECT_TRUE(cte.EnviarEvento(3)) << c.nome;
        const auto r = requisicoes("eventoCTe").back();
        EXPECT_TRUE(r.caminho.startsWith(c.caminho)) << c.nome << " " << r.caminho.toStdString();
        EXPECT_EQ(r.prefixo, c.prefixo) << c.nome;
        EXPECT_TRUE(r.esquemaValido) << c.nome << r.erros.join("\n").toStdString();
        EXPECT_TRUE(r.assinaturaValida) << c.nome;
        EXPECT_EQ(cte.EventoCTe.Evento[0].RetInfEvento.cStat, 136) << c.nome;
    }
    // A refused event: false, the event keeps the authority's status and no processed text.
    autoridade->Roteirizar({{"eventoCTe", QJsonObject{{"rejeitar", 573}}}});
    cte.EventoCTe.Evento[0].InfEvento.nSeqEvento = 2;
    try {
        cte.EnviarEvento(4);
        ADD_FAILURE() << "recusa aceita";
    } catch (const EZEDiDFeException&) {
    }
    EXPECT_EQ(cte.WebServices().EnvEvento.cStat, 573);
    // A type outside the issuer's own events goes to the national reception too; the issuer's own
    // go to the authorising state.
    for (const auto& [tipo, servico] : {std::pair{evEncerramento, "RecepcaoEventoAN"},
                                        std::pair{evCancelamento, "RecepcaoEvento"},
                                        std::pair{ev110180, "RecepcaoEvento"}}) {
        cte.EventoCTe.Evento[0].InfEvento.tpEvento = tipo;
        cte.WebServices().EnvEvento.DefinirURL();
        EXPECT_EQ(cte.WebServices().EnvEvento.Layout, servico) << servico;
    }
}

// Every event type the CT-e sends: written, its detail group checked against its own schema by
// the component before sending, the event checked by the authority against the event schema, and
// registered.
TEST_F(ServicosCTeTest, CadaTipoDeEventoAceitoPelosEsquemas)
{
    const std::string nProt = "135250000000001";
    const std::string hash = "q83vEjRWeJq83vEjRWeJq83vEjQ=";
    const std::string nfe = exemplo::ChaveNFe(7);
    struct Caso
    {
        const char* nome;
        TpcnTpEvento tipo;
        std::function<void(cte::TDetEvento&)> preencher;
        const char* grupo;
    } casos[] = {
        {"carta de correção", evCCe,
         [](cte::TDetEvento& d) {
             auto& c = d.infCorrecao.New();
             c.grupoAlterado = "ide";
             c.campoAlterado = "natOp";
             c.valorAlterado = "PRESTACAO DE SERVICO";
         },
         "evCCeCTe"},
        {"cancelamento", evCancelamento,
         [&](cte::TDetEvento& d) {
             d.nProt = nProt;
             d.xJust = "Servico nao prestado ao tomador";
         },
         "evCancCTe"},
        {"EPEC", evEPEC,
         [](cte::TDetEvento& d) {
             d.xJust = "Sistema da SEFAZ fora do ar";
             d.vICMS = dfe::Decimal("10.00");
             d.vTPrest = dfe::Decimal("100.00");
             d.vCarga = dfe::Decimal("1000.00");
             d.UF = "SP";
             d.CNPJCPF = "33000167000101";
             d.IE = "110042490114";
             d.UFIni = "SP";
             d.UFFim = "RJ";
             d.dhEmi = dfe::DataHora::ler("2025-06-10T10:00:00");
         },
         "evEPECCTe"},
        {"registro multimodal", evMultiModal,
         [](cte::TDetEvento& d) {
             d.xRegistro = "Registro do multimodal na origem";
             d.nDoc = "123";
         },
         "evRegMultimodal"},
        {"prestação em desacordo", evPrestDesacordo,
         [](cte::TDetEvento& d) { d.xOBS = "Servico nao contratado pelo tomador"; }, "evPrestDesacordo"},
        {"cancelamento do desacordo", evCancPrestDesacordo, [&](cte::TDetEvento& d) { d.nProt = nProt; },
         "evCancPrestDesacordo"},
        {"informações da GTV", evGTV,
         [](cte::TDetEvento& d) {
             auto& g = d.infGTV.New();
             g.nDoc = "12345678901234567890";
             g.id = "ABCDEFGHIJ1234567890";
             g.serie = "001";
             g.dEmi = dfe::DataHora::ler("2025-06-10");
             g.nDV = 3;
             g.qCarga = dfe::Decimal("2");
             auto& e = g.infEspecie.New();
             e.tpEspecie = cte::teNumerario;
             e.vEspecie = dfe::Decimal("5000.00");
             g.rem = {"33000167000101", "110042490114", "SP", "BANCO REMETENTE"};
             g.dest = {"60701190000104", "", "RJ", "BANCO DESTINO"};
             g.placa = "ABC1D23";
             g.UF = "SP";
             g.RNTRC = "12345678";
         },
         "evGTV"},
        {"comprovante de entrega", ev110180,
         [&](cte::TDetEvento& d) {
             d.nProt = nProt;
             d.dhEntrega = dfe::DataHora::ler("2025-06-11T15:00:00");
             d.nDoc = "12345678900";
             d.xNome = "ANA RECEBEDORA";
             d.latitude = dfe::Decimal("-22.905560");
             d.longitude = dfe::Decimal("-47.060830");
             d.hashEntrega = hash;
             d.dhHashEntrega = dfe::DataHora::ler("2025-06-11T15:01:00");
             d.infEntrega.New().chNFe = nfe;
         },
         "evCECTe"},
        {"cancelamento do comprovante", ev110181,
         [&](cte::TDetEvento& d) {
             d.nProt = nProt;
             d.nProtCE = "135250000000002";
         },
         "evCancCECTe"},
        {"insucesso na entrega", evInsucessoEntregaCTe,
         [&](cte::TDetEvento& d) {
             d.nProt = nProt;
             d.dhTentativaEntrega = dfe::DataHora::ler("2025-06-11T15:00:00");
             d.nTentativa = 2;
             d.tpMotivo = cte::tmOutro;
             d.xJustMotivo = "Portaria fechada no horario de entrega";
             d.latitude = dfe::Decimal("-22.905560");
             d.longitude = dfe::Decimal("-47.060830");
             d.hashTentativaEntrega = hash;
             d.dhHashTentativaEntrega = dfe::DataHora::ler("2025-06-11T15:01:00");
             d.infEntrega.New().chNFe = nfe;
         },
         "evIECTe"},
        {"cancelamento do insucesso", evCancInsucessoEntregaCTe,
         [&](cte::TDetEvento& d) {
             d.nProt = nProt;
             d.nProtIE = "135250000000003";
         },
         "evCancIECTe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        cte.EventoCTe.Evento.Clear();
        auto& e = cte.EventoCTe.Evento.New().InfEvento;
        e.chCTe = "35250611222333000181570010000012341202506109";
        e.CNPJ = "11222333000181";
        e.tpEvento = c.tipo;
        e.dhEvento = dfe::DataHora::ler("2025-06-11T16:00:00");
        c.preencher(e.detEvento);
        try {
            EXPECT_TRUE(cte.EnviarEvento(5));
        } catch (const EZEDiException& falha) {
            ADD_FAILURE() << falha.Mensagem().toStdString();
            continue;
        }
        const auto r = requisicoes("eventoCTe").back();
        EXPECT_TRUE(r.esquemaValido) << r.erros.join("\n").toStdString();
        EXPECT_TRUE(r.assinaturaValida);
        EXPECT_TRUE(r.corpo.contains(QStringLiteral("<%1>").arg(QLatin1String(c.grupo)))) << r.corpo.toStdString();
        EXPECT_EQ(cte.EventoCTe.Evento[0].RetInfEvento.cStat, 136);
    }
}

// An event the signer cannot sign (the token is gone, or it fails in a way of its own) is never
// sent, not even empty or unsigned, when the log handler takes the refusal: the call stops at the
// signature, its refusal is the one error logged, and the send answers false.
TEST_F(ServicosCTeTest, EventoSemAssinaturaNaoSaiMesmoComARecusaTomadaPeloLog)
{
    struct Caso
    {
        const char* nome;
        TpcnTpEvento tipo;
        std::function<void(cte::TDetEvento&)> preencher;
        std::function<void()> falhar;
        const char* causa;
    } casos[] = {
        {"carta de correção, token removido", evCCe,
         [](cte::TDetEvento& d) {
             auto& c = d.infCorrecao.New();
             c.grupoAlterado = "ide";
             c.campoAlterado = "natOp";
             c.valorAlterado = "PRESTACAO DE SERVICO";
         },
         [] { throw EZEDiDFeException(QStringLiteral("token removido")); }, "token removido"},
        {"cancelamento, falha do assinador", evCancelamento,
         [](cte::TDetEvento& d) {
             d.nProt = "135250000000001";
             d.xJust = "Servico nao prestado ao tomador";
         },
         [] { throw std::runtime_error("leitor desconectado"); }, "leitor desconectado"},
    };
    QStringList log;
    cte.OnGerarLog = [&](const QString& l, bool& tratado) {
        log << l;
        tratado = true;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        cte.SSL().AntesDeAssinar = [&c](QString&, const QString&, const QString&, const QString&,
                                        const QString&, const QString&) { c.falhar(); };
        cte.EventoCTe.Evento.Clear();
        auto& e = cte.EventoCTe.Evento.New().InfEvento;
        e.chCTe = "35250611222333000181570010000012341202506109";
        e.CNPJ = "11222333000181";
        e.tpEvento = c.tipo;
        e.dhEvento = dfe::DataHora::ler("2025-06-11T16:00:00");
        c.preencher(e.detEvento);
        const auto antes = autoridade->Requisicoes().size();
        log.clear();
        try {
            EXPECT_FALSE(cte.EnviarEvento(5));
        } catch (const std::exception& falha) {
            ADD_FAILURE() << falha.what();
        }
        EXPECT_EQ(autoridade->Requisicoes().size(), antes);
        const QStringList erros = log.filter(QRegularExpression("^ERRO: .+"));
        ASSERT_EQ(erros.size(), 1) << log.join('\n').toStdString();
        EXPECT_EQ(erros[0],
                  QStringLiteral("ERRO: Falha ao assinar o Envio de Evento ") + QString::fromLatin1(c.causa));
        EXPECT_EQ(cte.EventoCTe.Evento[0].RetInfEvento.cStat, 0);
    }
    cte.SSL().AntesDeAssinar = nullptr;
}

// An event signed as text (a handler before the signing is set; this one only looks) is checked
// against the schemas as it was signed, and goes out signed and registered like one signed in the
// tree.
TEST_F(ServicosCTeTest, EventoAssinadoComoTextoSaiAssinado)
{
    QStringList vistos;
    cte.SSL().AntesDeAssinar = [&vistos](QString&, const QString& documento, const QString& inf,
                                         const QString&, const QString&,
                                         const QString&) { vistos << documento + ":" + inf; };
    cte.EventoCTe.Evento.Clear();
    auto& e = cte.EventoCTe.Evento.New().InfEvento;
    e.chCTe = "35250611222333000181570010000012341202506109";
    e.CNPJ = "11222333000181";
    e.tpEvento = evCCe;
    e.dhEvento = dfe::DataHora::ler("2025-06-11T16:00:00");
    auto& c = e.detEvento.infCorrecao.New();
    c.grupoAlterado = "ide";
    c.campoAlterado = "natOp";
    c.valorAlterado = "PRESTACAO DE SERVICO";
    try {
        EXPECT_TRUE(cte.EnviarEvento(5));
    } catch (const EZEDiException& falha) {
        ADD_FAILURE() << falha.Mensagem().toStdString();
    }
    cte.SSL().AntesDeAssinar = nullptr;
    EXPECT_EQ(vistos, QStringList{"eventoCTe:infEvento"});
    const auto r = requisicoes("eventoCTe");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].esquemaValido) << r[0].erros.join("\n").toStdString();
    EXPECT_TRUE(r[0].assinaturaValida);
    EXPECT_EQ(cte.EventoCTe.Evento[0].RetInfEvento.cStat, 136);
}

TEST_F(ServicosCTeTest, DistribuicaoNomeiaArquivosSoPelosDigitos)
{
    // A processed event whose Id was written to climb out of the folder: only its digits name the
    // file, inside the download folder; one with no digits at all is not saved.
    cte.Configuracoes().Arquivos().DownloadDFe.PathDownload = pasta.filePath("baixados");
    const auto evento = [](const QString& id) {
        return QStringLiteral(
                   "<procEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><eventoCTe "
                   "versao=\"4.00\">"
                   "<infEvento Id=\"%1\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
                   "<chCTe>35250611222333000181570010000012341202506109</chCTe>"
                   "<dhEvento>2025-06-10T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                   "<nSeqEvento>1</nSeqEvento></infEvento></eventoCTe></procEventoCTe>")
            .arg(id);
    };
    const QString hostil = evento("ID/../../fora/11011135250611222333000181570010000012341202506109001");
    const QString semDigitos = evento("ID/../../fora/x");
    autoridade->Roteirizar(
        {{"distDFeInt",
          QJsonObject{{"extra", QJsonArray{QJsonArray{"procEventoCTe_v4.00.xsd", hostil},
                                           QJsonArray{"procEventoCTe_v4.00.xsd", semDigitos}}}}}});
    TDistribuicaoDFeCTe& dist = cte.WebServices().DistribuicaoDFe;
    dist.CNPJCPF = "11222333000181";
    dist.ultNSU = "0";
    EXPECT_TRUE(dist.Executar()) << dist.Mensagem.toStdString();
    ASSERT_EQ(dist.ListaArqs.size(), 1) << dist.ListaArqs.join(" ").toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d+-procEventoCTe\\.xml$")
                    .match(QFileInfo(dist.ListaArqs[0]).fileName())
                    .hasMatch())
        << dist.ListaArqs[0].toStdString();
    EXPECT_TRUE(QFileInfo(dist.ListaArqs[0])
                    .canonicalFilePath()
                    .startsWith(QDir(pasta.filePath("baixados")).canonicalPath()));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("fora")));
}

TEST_F(ServicosCTeTest, InutilizacaoCadastroEnvioGenerico)
{
    // Voiding is refused in 4.00 before anything is built; 3.00 voids and keeps the processed record.
    TCTeInutilizacao& inu = cte.WebServices().Inutilizacao;
    inu.CNPJ = "11222333000181";
    inu.Ano = 2025;
    inu.Serie = 1;
    inu.NumeroInicial = 10;
    inu.NumeroFinal = 12;
    inu.Justificativa = "Numeracao pulada\r\npor falha do sistema";
    EXPECT_THROW(inu.Executar(), EZEDiDFeException);
    EXPECT_TRUE(requisicoes("inutCTe").empty());
    cte.Configuracoes().Geral().SetVersaoDF(cte::ve300);
    cte.Configuracoes().Arquivos().Salvar = true;
    EXPECT_TRUE(inu.Executar()) << inu.Mensagem.toStdString();
    EXPECT_EQ(inu.cStat, 102);
    const auto pedido = requisicoes("inutCTe");
    ASSERT_EQ(pedido.size(), 1u);
    EXPECT_TRUE(pedido[0].assinaturaValida) << pedido[0].erros.join("\n").toStdString();
    EXPECT_TRUE(pedido[0].corpo.contains("<xJust>Numeracao pulada;por falha do sistema</xJust>"));
    EXPECT_EQ(LerTexto(inu.NomeArquivo).contains("<ProcInutCTe"), true);
    // The processed voiding reads back whole: the request's Id and justification, the reply's range
    // and protocol (what the voiding printout shows).
    cte::TRetInutCTe lido;
    lido.Leitor = LerTexto(inu.NomeArquivo);
    ASSERT_TRUE(lido.LerXml());
    EXPECT_EQ(lido.Id.toStdString(), inu.ID.toStdString());
    EXPECT_EQ(lido.xJust.toStdString(), "Numeracao pulada;por falha do sistema");
    EXPECT_EQ(lido.cStat, 102);
    EXPECT_EQ(lido.nCTIni, 10);
    EXPECT_EQ(lido.nCTFin, 12);
    EXPECT_EQ(lido.nProt.toStdString(), inu.Protocolo.toStdString());
    // The same range again: 563, false.
    EXPECT_FALSE(inu.Executar());
    EXPECT_EQ(inu.cStat, 563);

    TCTeConsultaCadastro& cad = cte.WebServices().ConsultaCadastro;
    cad.UF = "SP";
    cad.CNPJ = "11222333000181";
    EXPECT_TRUE(cad.Executar()) << cad.Mensagem.toStdString();
    EXPECT_EQ(cad.RetConsCad().InfCad.Count(), 1);

    TCTeEnvioWebService& envio = cte.WebServices().EnvioWebService;
    envio.UrlEnvio = autoridade->Base() + "/sp/CTeStatusServicoV4.asmx";
    envio.SoapAction = "http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4/cteStatusServicoCT";
    envio.XmlEnvio =
        "<consStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<cUF>35</cUF><xServ>STATUS</xServ></consStatServCTe>";
    EXPECT_TRUE(envio.Executar());
    EXPECT_EQ(envio.Versao, "4.00");
    EXPECT_TRUE(envio.RespostaXml.contains("<cStat>107</cStat>")) << envio.RespostaXml.toStdString();
}

TEST_F(ServicosCTeTest, FalhasDeTransporte)
{
    struct Caso
    {
        const char* nome;
        QJsonObject roteiro;
        std::function<void(TZEDiCTe&)> ajustar;
    } casos[] = {
        {"falha SOAP", QJsonObject{{"consStatServCTe", QJsonObject{{"http500", true}}}}, [](TZEDiCTe&) {}},
        {"tempo esgotado", QJsonObject{{"consStatServCTe", QJsonObject{{"atraso", 3}}}},
         [](TZEDiCTe& c) { c.Configuracoes().WebServices().setTimeOut(1000); }},
        // The stand-in refuses a client certificate out of its validity, even when the layer's own
        // check is off.
        {"certificado do cliente vencido", QJsonObject{},
         [](TZEDiCTe& c) {
             QFile pfx(CertificadosTeste::Obter().expiradoPfx);
             pfx.open(QIODevice::ReadOnly);
             c.Configuracoes().Certificados().setDadosPFX(pfx.readAll());
             c.Configuracoes().Certificados().VerificarValidade = false;
         }},
        // The server is always checked: trusting another CA, the stand-in's certificate is refused.
        {"servidor de AC desconhecida", QJsonObject{},
         [](TZEDiCTe& c) {
             c.Configuracoes().WebServices().setArquivoCAs(CertificadosTeste::Obter().outraCA);
         }},
    };
    for (const auto& c : casos) {
        TZEDiCTe outro;
        ConfigurarCTe(outro, pasta, autoridade.get());
        c.ajustar(outro);
        autoridade->Roteirizar(c.roteiro);
        try {
            outro.WebServices().StatusServico.Executar();
            ADD_FAILURE() << c.nome << ": a chamada não falhou";
        } catch (const EZEDiException& e) {
            EXPECT_FALSE(e.Mensagem().isEmpty()) << c.nome;
        }
        EXPECT_EQ(outro.Status(), 0) << c.nome;
    }
}

} // namespace
