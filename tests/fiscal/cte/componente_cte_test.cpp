// The CT-e component without the authority: settings, services table, document list (signing in
// the writer's tree with the QR code, schema check, files, loading), the checks of its batch
// operations and the DACTE's contingency key.
#include "exemplos_cte.h"
#include "fiscal/cte/webservices/web_services_cte.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/texto_xml.h"
#include "support/certificados_teste.h"
#include "support/componente_cte_teste.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

class ComponenteCTe : public ::testing::Test
{
protected:
    void SetUp() override { ConfigurarCTe(cte, pasta); }
    // The message the component raised for a call.
    template <class F> QString falha(F&& f)
    {
        try {
            f();
        } catch (const EZEDiException& e) {
            return e.Mensagem();
        }
        return {};
    }
    QTemporaryDir pasta;
    TZEDiCTe cte;
};

TEST_F(ComponenteCTe, ConfiguracoesNoArquivoIni)
{
    auto& c = cte.Configuracoes();
    c.Geral().SetModeloDF(cte::moCTeOS);
    c.Geral().SetVersaoDF(cte::ve300);
    c.Arquivos().SalvarEvento = true;
    c.Arquivos().EmissaoPathCTe = true;
    c.Arquivos().PathEvento = "/tmp/eventos";
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 67);
    IniFile ini(pasta.filePath("cte.ini"));
    c.GravarIni(ini);
    TZEDiCTe outro;
    outro.Configuracoes().LerIni(ini);
    EXPECT_EQ(outro.Configuracoes().Geral().ModeloDF(), cte::moCTeOS);
    EXPECT_EQ(outro.Configuracoes().Geral().VersaoDF(), cte::ve300);
    EXPECT_TRUE(outro.Configuracoes().Arquivos().SalvarEvento);
    EXPECT_TRUE(outro.Configuracoes().Arquivos().EmissaoPathCTe);
    EXPECT_EQ(outro.Configuracoes().Arquivos().PathEvento, "/tmp/eventos");
    EXPECT_EQ(outro.NomeModelo(), "CTeOS");
    // Nothing the settings file holds turns the check of the authorities' certificate off.
    EXPECT_FALSE(ini.Texto().contains("Verif", Qt::CaseInsensitive) && ini.Texto().contains("Peer"));
}

TEST_F(ComponenteCTe, TabelaDeServicosDistribuidaCobreTodosOsEstados)
{
    TZEDiCTe padrao;
    EXPECT_TRUE(
        padrao.Configuracoes().Arquivos().IniServicos().endsWith("/schemas/servicos/ZEDiCTeServicos.ini"));
    const QStringList ufs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                             "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                             "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    for (TpcnTipoAmbiente amb : {taProducao, taHomologacao}) {
        for (const QString& uf : ufs)
            for (const char* modelo : {"CTe", "CTeOS", "GTVe", "CTeSimp"}) {
                for (const char* servico :
                     {"CTeStatusServico", "CTeRecepcaoSinc", "CTeConsultaProtocolo", "RecepcaoEvento",
                      "CTeRecepcaoOS", "CTeRecepcaoGTVe", "CTeRecepcaoSimp"})
                    EXPECT_TRUE(padrao.LerURLDeParams(modelo, uf, amb, servico, 4.0).startsWith("https://"))
                        << modelo << " " << uf.toStdString() << " " << servico;
                EXPECT_TRUE(padrao.LerURLDeParams(modelo, uf, amb, "URL-QRCode", 0).startsWith("http"));
            }
        for (const char* uf : {"SVC-RS", "SVC-SP"})
            EXPECT_TRUE(padrao.LerURLDeParams("CTe", uf, amb, "CTeRecepcaoSinc", 4.0).startsWith("https://"));
        EXPECT_TRUE(
            padrao.LerURLDeParams("CTe", "AN", amb, "CTeDistribuicaoDFe", 1.0).startsWith("https://"));
    }
}

TEST_F(ComponenteCTe, UFDoServicoEEsquemasDosServicos)
{
    auto& c = cte.Configuracoes();
    struct Caso
    {
        TpcnTipoEmissao forma;
        const char* uf;
        const char* esperado;
    } casos[] = {{teNormal, "SP", "SP"},   {teSVCRS, "SP", "SVC-RS"}, {teSVCSP, "RS", "SVC-SP"},
                 {teDPEC, "SP", "SVC-RS"}, {teDPEC, "MT", "SVC-RS"},  {teDPEC, "MG", "SVC-SP"}};
    for (const auto& k : casos) {
        c.Geral().FormaEmissao = k.forma;
        c.WebServices().setUF(k.uf);
        EXPECT_EQ(cte.UFServico(), k.esperado) << k.uf;
    }
    struct Servico
    {
        const char* servico;
        const char* schema;
    } servicos[] = {{"CTeRecepcaoSinc", "CTe"},           {"CTeRecepcaoOS", "CTeOS"},
                    {"RecepcaoEventoAN", "EventoCTe"},    {"CTeStatusServico", "consStatServCTe"},
                    {"CTeDistribuicaoDFe", "distDFeInt"}, {"Outro", ""}};
    for (const auto& s : servicos)
        EXPECT_EQ(cte.ObterNomeArquivoSchema(s.servico), s.schema);
    EXPECT_TRUE(cte.ArquivoSchemaEvento(cte::schevCancCTe, 4).endsWith("/evCancCTe_v4.00.xsd"));
}

TEST_F(ComponenteCTe, AssinaNaArvoreComQRCodeEValida)
{
    Conhecimento& d = AdicionarCTe(cte, 9);
    // The QR code reads the state's address from the shipped table.
    d.Assinar();
    const QString assinado = d.XMLAssinado();
    EXPECT_EQ(VerificarAssinatura(assinado, "infCte"), QString());
    EXPECT_EQ(ValidarEsquema(assinado, "cte_v4.00.xsd"), QString());
    EXPECT_NO_THROW(d.Validar());
    const std::string& qr = d.CTe.infCTeSupl.qrCodCTe;
    EXPECT_NE(qr.find("?chCTe=" + d.NumID().toStdString() + "&tpAmb=2"), std::string::npos) << qr;
    EXPECT_EQ(qr.find("&sign="), std::string::npos);
    EXPECT_TRUE(assinado.contains(QString::fromStdString("<qrCodCTe><![CDATA[" + qr + "]]></qrCodCTe>")));
    EXPECT_LT(assinado.indexOf("</infCte>"), assinado.indexOf("<infCTeSupl>"));
    EXPECT_LT(assinado.indexOf("<infCTeSupl>"), assinado.indexOf("<Signature"));
    // The values the writer needs to write the signature again.
    EXPECT_FALSE(d.CTe.Signature.DigestValue.empty());
    EXPECT_EQ(d.CTe.Signature.URI, "#" + d.CTe.infCte.Id);

    // A carrier with an alphanumeric CNPJ: the QR code's key keeps its letters, as the schema
    // has them.
    // Signed with that carrier's own certificate, the company's taken back after.
    const auto usarCertificado = [this](const QString& caminho) {
        QFile pfx(caminho);
        pfx.open(QIODevice::ReadOnly);
        cte.Configuracoes().Certificados().setDadosPFX(pfx.readAll());
    };
    Conhecimento& alfanumerica = AdicionarCTe(cte, 11);
    alfanumerica.CTe.Emit.CNPJCPF = "12ABC34501DE35";
    usarCertificado(CertificadosTeste::Obter().alfanumericoPfx);
    alfanumerica.Assinar();
    usarCertificado(CertificadosTeste::Obter().clientePfx);
    EXPECT_EQ(ValidarEsquema(alfanumerica.XMLAssinado(), "cte_v4.00.xsd"), QString());
    EXPECT_NE(alfanumerica.CTe.infCTeSupl.qrCodCTe.find("?chCTe=" + alfanumerica.CTe.infCte.Id.substr(3) +
                                                        "&tpAmb=2"),
              std::string::npos)
        << alfanumerica.CTe.infCTeSupl.qrCodCTe;

    // Contingency (FS-DA): the key signed with the certificate goes into the QR code.
    Conhecimento& fsda = AdicionarCTe(cte, 10);
    fsda.CTe.ide.tpEmis = teFSDA;
    fsda.CTe.ide.dhCont = dfe::DataHora::ler("2025-06-10T09:00:00");
    fsda.CTe.ide.xJust = "Falha de comunicacao com a SEFAZ";
    fsda.Assinar();
    const std::string& qrFsda = fsda.CTe.infCTeSupl.qrCodCTe;
    const auto sign = qrFsda.find("&sign=");
    ASSERT_NE(sign, std::string::npos);
    // The sign is the RSA signature with SHA-1 of the key's digits, by the company's certificate:
    // openssl verifies it with the certificate's public key.
    {
        const CertificadosTeste& certs = CertificadosTeste::Obter();
        const QDir d(pasta.path());
        auto gravar = [&](const char* nome, const QByteArray& dados) {
            QFile f(d.filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(dados);
        };
        gravar("chave.txt", fsda.NumID().toLatin1());
        gravar("sign.bin", QByteArray::fromBase64(QByteArray::fromStdString(qrFsda.substr(sign + 6))));
        QString saida;
        ASSERT_EQ(Executar("openssl",
                           {"pkcs12", "-in", certs.clientePfx, "-clcerts", "-nokeys", "-passin",
                            "pass:" + certs.senha, "-out", d.filePath("cert.pem")},
                           &saida),
                  0)
            << saida.toStdString();
        ASSERT_EQ(Executar("openssl",
                           {"x509", "-in", d.filePath("cert.pem"), "-pubkey", "-noout", "-out",
                            d.filePath("pub.pem")},
                           &saida),
                  0)
            << saida.toStdString();
        EXPECT_EQ(Executar("openssl",
                           {"dgst", "-sha1", "-verify", d.filePath("pub.pem"), "-signature",
                            d.filePath("sign.bin"), d.filePath("chave.txt")},
                           &saida),
                  0)
            << saida.toStdString();
    }
    EXPECT_EQ(VerificarAssinatura(fsda.XMLAssinado(), "infCte"), QString());
}

TEST_F(ComponenteCTe, ValidacaoDoModalEDoDocumento)
{
    struct Caso
    {
        const char* nome;
        std::function<void(cte::TCTe&)> estragar;
        const char* inicio;
    } casos[] = {
        {"RNTRC do modal curto demais", [](cte::TCTe& c) { c.infCTeNorm.rodo.RNTRC = "1"; },
         "Falha na validação do Modal do Conhecimento: "},
        {"CFOP do documento inválido", [](cte::TCTe& c) { c.ide.CFOP = 1; },
         "Falha na validação dos dados do Conhecimento: "},
    };
    int n = 50;
    for (const auto& c : casos) {
        Conhecimento& d = AdicionarCTe(cte, ++n);
        c.estragar(d.CTe);
        d.Assinar();
        const QString m = falha([&] { d.Validar(); });
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.inicio) + QString::number(n)))
            << c.nome << ": " << m.toStdString();
        EXPECT_TRUE(d.ErroValidacao.startsWith(QString::fromUtf8(c.inicio)));
        EXPECT_TRUE(d.ErroValidacaoCompleto.size() > d.ErroValidacao.size());
    }
}

// A document whose ICMS situation the layout of its kind has no group for is refused before it is
// signed, its situation named; the situations that have one are signed and pass their schema.
TEST_F(ComponenteCTe, SituacaoDoICMSSemGrupoRecusadaAntesDeAssinar)
{
    using exemplo::D;
    const auto retido = [](TICMS& i) {
        i.SituTrib = cst60;
        i.ICMS60.vBCSTRet = D("100");
        i.ICMS60.vICMSSTRet = D("12");
        i.ICMS60.pICMSSTRet = D("12");
    };
    const auto outros = [](TICMS& i) {
        i.SituTrib = cst90;
        i.ICMS90.vBC = D("100");
        i.ICMS90.pICMS = D("12");
        i.ICMS90.vICMS = D("12");
    };
    const struct
    {
        const char* nome;
        void (*preencher)(cte::TCTe&);
        cte::TModeloCTe modelo;
        std::function<void(TICMS&)> situacao;
        const char* schema; // of a document signed
        const char* recusa; // of a document refused, %1 its number
    } casos[] = {
        {"CT-e OS com ICMS retido", &exemplo::CTeOS, cte::moCTeOS, retido, nullptr,
         "O CT-e OS não tem grupo para a situação tributária do ICMS \"60 - ICMS COBRADO POR SUBSTITUIÇÃO "
         "TRIBUTÁRIA\": Conhecimento %1 não assinado."},
        {"CT-e OS com ICMS retido de repasse", &exemplo::CTeOS, cte::moCTeOS,
         [](TICMS& i) { i.SituTrib = cstRep60; }, nullptr,
         "O CT-e OS não tem grupo para a situação tributária do ICMS \"60 - COBRADO ANTERIORMENTE POR "
         "SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE\": Conhecimento %1 não assinado."},
        {"CT-e OS com ICMS outros", &exemplo::CTeOS, cte::moCTeOS, outros, "cteOS_v4.00.xsd", nullptr},
        {"CT-e com ICMS retido", &exemplo::CTeRodoviario, cte::moCTe, retido, "cte_v4.00.xsd", nullptr},
        {"CT-e com ICMS por substituição", &exemplo::CTeRodoviario, cte::moCTe,
         [](TICMS& i) { i.SituTrib = cst10; }, nullptr,
         "O CT-e não tem grupo para a situação tributária do ICMS \"10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR "
         "SUBST. TRIBUTÁRIA\": Conhecimento %1 não assinado."},
        {"CT-e Simplificado com o código 45", &exemplo::CTeSimplificado, cte::moCTeSimp,
         [](TICMS& i) { i.SituTrib = cst45; }, nullptr,
         "O CT-e Simplificado não tem grupo para a situação tributária do ICMS \"45 - ICMS ISENTO, NÃO "
         "TRIBUTADO OU DIFERIDO\": Conhecimento %1 não assinado."},
        {"GTV-e, sem ICMS", &exemplo::GTVe, cte::moGTVe, [](TICMS& i) { i.SituTrib = cst10; }, "GTVe_v4.00.xsd",
         nullptr},
    };
    int numero = 70;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        cte.Configuracoes().Geral().SetModeloDF(c.modelo);
        Conhecimento& d = cte.Conhecimentos.Add();
        c.preencher(d.CTe);
        d.CTe.ide.nCT = ++numero;
        d.CTe.ide.tpAmb = taHomologacao;
        d.CTe.imp.ICMS = {};
        c.situacao(d.CTe.imp.ICMS);
        const QString m = falha([&] { d.Assinar(); });
        if (c.recusa) {
            EXPECT_EQ(m.toStdString(), QString::fromUtf8(c.recusa).arg(numero).toStdString());
            EXPECT_TRUE(d.CTe.Signature.DigestValue.empty());
            EXPECT_TRUE(d.XMLOriginal().isEmpty());
        } else {
            EXPECT_EQ(m.toStdString(), "");
            EXPECT_EQ(ValidarEsquema(d.XMLAssinado(), c.schema).toStdString(), "");
        }
    }
}

// What the schema demands and the model may lack: a linked GTV-e needs a component of value (a
// zero one is not written) and the simplified CT-e a measure type of its code table. Without it
// nothing is signed and the message names what to mend; with it the document passes its schema.
TEST_F(ComponenteCTe, ConteudoExigidoPeloEsquemaAntesDeAssinar)
{
    using exemplo::D;
    const std::string link = exemplo::ChaveNFe(5);
    const auto vinculo = [link](cte::TCTe& c, const char* valor) {
        auto& g = c.infCTeNorm.infGTVe.New();
        g.chCTe = link;
        g.Comp.New();
        if (valor) {
            auto& k = g.Comp.New();
            k.tpComp = cte::tcAdValorem;
            k.vComp = D(valor);
        }
    };
    const struct
    {
        const char* nome;
        void (*preencher)(cte::TCTe&);
        cte::TModeloCTe modelo;
        std::function<void(cte::TCTe&)> preparar;
        const char* schema; // of a document signed
        std::string recusa; // of a document refused, %1 its number
    } casos[] = {
        {"GTV-e só com componente zerado", &exemplo::CTeOS, cte::moCTeOS,
         [&](cte::TCTe& c) { vinculo(c, nullptr); }, nullptr,
         "A GTV-e " + link +
             " vinculada ao CT-e OS não tem componente com valor: Conhecimento %1 não assinado."},
        {"GTV-e sem componentes", &exemplo::CTeOS, cte::moCTeOS,
         [&](cte::TCTe& c) {
             vinculo(c, "3");
             c.infCTeNorm.infGTVe.New().chCTe = link;
         },
         nullptr,
         "A GTV-e " + link +
             " vinculada ao CT-e OS não tem componente com valor: Conhecimento %1 não assinado."},
        {"GTV-e com um componente de valor",
         &exemplo::CTeOS,
         cte::moCTeOS,
         [&](cte::TCTe& c) { vinculo(c, "0.01"); },
         "cteOS_v4.00.xsd",
         {}},
        {"Simplificado com a medida por texto", &exemplo::CTeSimplificado, cte::moCTeSimp,
         [](cte::TCTe& c) { c.infCarga.infQ[1].tpMed = "PESO BRUTO"; }, nullptr,
         "O tipo da medida \"PESO BRUTO\" da quantidade 2 não é um código do CT-e Simplificado (de \"00\" a "
         "\"15\" ou \"99\"): Conhecimento %1 não assinado."},
        {"Simplificado com a medida fora da tabela", &exemplo::CTeSimplificado, cte::moCTeSimp,
         [](cte::TCTe& c) { c.infCarga.infQ[0].tpMed = "16"; }, nullptr,
         "O tipo da medida \"16\" da quantidade 1 não é um código do CT-e Simplificado (de \"00\" a "
         "\"15\" ou \"99\"): Conhecimento %1 não assinado."},
        {"Simplificado com as medidas dos extremos",
         &exemplo::CTeSimplificado,
         cte::moCTeSimp,
         [](cte::TCTe& c) {
             c.infCarga.infQ[0].tpMed = "00";
             c.infCarga.infQ[1].tpMed = "99";
         },
         "cteSimp_v4.00.xsd",
         {}},
        {"NF-e com unidades de carga soltas e de transporte", &exemplo::CTeRodoviario, cte::moCTe,
         [](cte::TCTe& c) { c.infCTeNorm.infDoc.infNFe[0].infUnidCarga.New().idUnidCarga = "SOLTA"; },
         nullptr,
         "A NF-e " + exemplo::ChaveNFe(1) +
             " tem unidades de carga e unidades de transporte: informe as unidades de carga dentro das "
             "unidades de transporte: Conhecimento %1 não assinado."},
        {"Simplificado com unidades de carga e de transporte", &exemplo::CTeSimplificado, cte::moCTeSimp,
         [](cte::TCTe& c) {
             auto& n = c.det[1].infNFe[0];
             n.infUnidCarga.New().idUnidCarga = "SOLTA";
             n.infUnidTransp.New().idUnidTransp = "REB1234";
         },
         nullptr,
         "A NF-e " + exemplo::ChaveNFe(11) +
             " tem unidades de carga e unidades de transporte: informe as unidades de carga dentro das "
             "unidades de transporte: Conhecimento %1 não assinado."},
        {"CT-e com a medida por texto",
         &exemplo::CTeRodoviario,
         cte::moCTe,
         [](cte::TCTe&) {},
         "cte_v4.00.xsd",
         {}},
    };
    int numero = 90;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        cte.Configuracoes().Geral().SetModeloDF(c.modelo);
        Conhecimento& d = cte.Conhecimentos.Add();
        c.preencher(d.CTe);
        d.CTe.ide.nCT = ++numero;
        d.CTe.ide.tpAmb = taHomologacao;
        c.preparar(d.CTe);
        const QString m = falha([&] { d.Assinar(); });
        if (!c.recusa.empty()) {
            EXPECT_EQ(m.toStdString(), QString::fromStdString(c.recusa).arg(numero).toStdString());
            EXPECT_TRUE(d.CTe.Signature.DigestValue.empty());
            EXPECT_TRUE(d.XMLOriginal().isEmpty());
        } else {
            EXPECT_EQ(m.toStdString(), "");
            EXPECT_EQ(ValidarEsquema(d.XMLAssinado(), c.schema).toStdString(), "");
        }
    }
}

TEST_F(ComponenteCTe, ArquivosECarga)
{
    Conhecimento& d = AdicionarCTe(cte, 11);
    d.GerarXML();
    const QString chave = d.NumID();
    EXPECT_EQ(d.CalcularNomeArquivo(), chave + "-cte.xml");
    // A name with a folder ignores the folder argument.
    EXPECT_EQ(d.CalcularNomeArquivoCompleto(pasta.filePath("a/b.xml"), "/outra"), pasta.filePath("a/b.xml"));
    EXPECT_TRUE(d.GravarXML({}, pasta.filePath("docs")));
    EXPECT_EQ(d.NomeArq, pasta.filePath("docs/") + chave + "-cte.xml");
    // A new key keeps the folder and takes the new name.
    d.CTe.ide.nCT = 12;
    d.GerarXML();
    EXPECT_EQ(d.NomeArq, pasta.filePath("docs/") + d.NumID() + "-cte.xml");
    Conhecimento vazio(cte);
    EXPECT_EQ(falha([&] { vazio.CalcularNomeArquivo(); }), "ID Inválido. Impossível Salvar XML");

    // Two documents in one text, with blanks between them; a processed one keeps its protocol; a
    // CT-e OS is recognised whatever the component's kind.
    cte::TCTe autorizado;
    exemplo::CTeAutorizado(autorizado);
    cte::TCTeXmlWriter w(autorizado);
    exemplo::OpcoesDeTeste(w);
    w.GerarXml();
    const QString proc = QString::fromStdString(w.SaveToString());
    TZEDiCTe outro;
    EXPECT_TRUE(outro.Conhecimentos.LoadFromString(d.XMLOriginal() + "\n  " + proc));
    ASSERT_EQ(outro.Conhecimentos.Count(), 2);
    EXPECT_EQ(outro.Conhecimentos[1].CTe.protCTe.nProt, "135250000012345");
    cte::TCTe os;
    exemplo::CTeOS(os);
    cte::TCTeXmlWriter wos(os);
    exemplo::OpcoesDeTeste(wos);
    wos.GerarXml();
    TZEDiCTe terceiro;
    EXPECT_TRUE(terceiro.Conhecimentos.LoadFromString(QString::fromStdString(wos.SaveToString())));
    EXPECT_EQ(terceiro.Conhecimentos[0].CTe.ide.mod, 67);
}

// A document signed after a generation (or signed fresh) is saved as signed: the file holds the
// signature the authority will check, never the text of the generation before it.
TEST_F(ComponenteCTe, GravaODocumentoAssinado)
{
    const struct
    {
        const char* nome;
        bool gerarAntes;
    } casos[] = {{"gerado e assinado", true}, {"assinado sem gerar", false}};
    // Not saved by the signing itself: the file is the one asked for here.
    cte.Configuracoes().Arquivos().Salvar = false;
    int numero = 30;
    for (const auto& c : casos) {
        Conhecimento& d = AdicionarCTe(cte, ++numero);
        if (c.gerarAntes)
            d.GerarXML();
        d.Assinar();
        ASSERT_TRUE(d.GravarXML({}, pasta.filePath("assinados"))) << c.nome;
        QFile f(d.NomeArq);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.nome;
        const QString gravado = QString::fromUtf8(f.readAll());
        EXPECT_EQ(VerificarAssinatura(gravado, "infCte"), QString()) << c.nome;
        EXPECT_TRUE(gravado.contains("<qrCodCTe>")) << c.nome;
        EXPECT_EQ(gravado, d.XMLOriginal()) << c.nome;
    }
}

// A document signed as text (a handler before the signing is set) keeps the values of that
// signature in its model, as one signed in the tree does: the digest the authority's protocol is
// checked against, and the signature a new generation writes again.
TEST_F(ComponenteCTe, AssinadoComoTextoGuardaOsValoresDaAssinatura)
{
    QStringList vistos;
    cte.SSL().AntesDeAssinar = [&vistos](QString& xml, const QString&, const QString& inf, const QString&,
                                         const QString&, const QString&) { vistos << inf + ":" + xml.left(5); };
    Conhecimento& d = AdicionarCTe(cte, 41);
    d.Assinar();
    cte.SSL().AntesDeAssinar = nullptr;
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos[0].startsWith("infCte:")) << vistos[0].toStdString();
    const QString assinado = d.XMLAssinado();
    EXPECT_EQ(VerificarAssinatura(assinado, "infCte"), QString());
    const auto valor = [&assinado](const QString& tag) {
        const qsizetype a = assinado.indexOf("<" + tag + ">");
        const qsizetype b = assinado.indexOf("</" + tag + ">");
        return a < 0 || b < 0 ? QString() : assinado.mid(a + tag.size() + 2, b - a - tag.size() - 2);
    };
    ASSERT_FALSE(valor("DigestValue").isEmpty());
    EXPECT_EQ(QString::fromStdString(d.CTe.Signature.DigestValue), valor("DigestValue"));
    EXPECT_EQ(QString::fromStdString(d.CTe.Signature.SignatureValue), valor("SignatureValue"));
    EXPECT_EQ(QString::fromStdString(d.CTe.Signature.X509Certificate), valor("X509Certificate"));
    EXPECT_EQ(d.CTe.Signature.URI, "#" + d.CTe.infCte.Id);
    // Generated again from the model, the document carries the same valid signature.
    EXPECT_EQ(VerificarAssinatura(d.GerarXML(), "infCte"), QString());
}

// A file or stream is read in the encoding its declaration names: a document saved in Latin-1
// keeps its accented letters, one in UTF-8 too; a stream is read from its start.
TEST_F(ComponenteCTe, CargaPelaCodificacaoDeclarada)
{
    Conhecimento& d = AdicionarCTe(cte, 13);
    d.GerarXML();
    // The writer leaves accents out of what it writes: the complement is put back as a file
    // from elsewhere holds it.
    QString corpo = RetirarDeclaracaoXml(d.XMLOriginal());
    ASSERT_TRUE(corpo.contains("<xCpl>Galpao 3</xCpl>"));
    corpo.replace("<xCpl>Galpao 3</xCpl>", "<xCpl>Galpão 3</xCpl>");
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo.toLatin1();
    const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo.toUtf8();
    for (const QByteArray* bytes : {&latin1, &utf8}) {
        QFile f(pasta.filePath("carga.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(*bytes);
        f.close();
        TZEDiCTe doArquivo;
        ASSERT_TRUE(doArquivo.Conhecimentos.LoadFromFile(f.fileName()));
        EXPECT_EQ(doArquivo.Conhecimentos[0].CTe.Emit.enderEmit.xCpl, "Galpão 3");

        QBuffer fluxo;
        fluxo.setData(*bytes);
        ASSERT_TRUE(fluxo.open(QIODevice::ReadOnly));
        fluxo.seek(fluxo.size());
        TZEDiCTe doFluxo;
        ASSERT_TRUE(doFluxo.Conhecimentos.LoadFromStream(fluxo));
        ASSERT_EQ(doFluxo.Conhecimentos.Count(), 1);
        EXPECT_EQ(doFluxo.Conhecimentos[0].CTe.Emit.enderEmit.xCpl, "Galpão 3");
        EXPECT_EQ(doFluxo.Conhecimentos[0].NumID(), d.NumID());
    }
}

TEST_F(ComponenteCTe, LimitesDoLoteEDosEventos)
{
    EXPECT_EQ(falha([&] { cte.Enviar("1"); }), "ERRO: Nenhum CT-e adicionado ao Lote");
    AdicionarCTe(cte, 1);
    AdicionarCTe(cte, 2);
    EXPECT_TRUE(falha([&] {
                    cte.Enviar("1", false, true);
                }).contains("(máximo de 1 CT-e) excedido. Quantidade atual: 2"));
    for (int n = 3; n <= 51; ++n)
        AdicionarCTe(cte, n);
    EXPECT_TRUE(falha([&] {
                    cte.Enviar("1", false, false);
                }).contains("(máximo de 50 CT-e) excedido. Quantidade atual: 51"));

    cte.Conhecimentos.Clear();
    EXPECT_EQ(falha([&] { cte.EnviarEvento(1); }), "ERRO: Nenhum Evento adicionado ao Lote");
    for (int i = 0; i < 21; ++i)
        cte.EventoCTe.Evento.New();
    EXPECT_TRUE(
        falha([&] { cte.EnviarEvento(1); }).contains("(máximo de 20) excedido. Quantidade atual: 21"));
    // An event for a key that is not loaded, with documents loaded, is refused.
    cte.EventoCTe.Evento.Clear();
    AdicionarCTe(cte, 1).GerarXML();
    cte.EventoCTe.Evento.New().InfEvento.chCTe = "35250611222333000181570010000099991202506100";
    EXPECT_TRUE(falha([&] { cte.EnviarEvento(1); }).startsWith("Não existe CTe com a chave [3525061122"));
    EXPECT_EQ(falha([&] { cte.ImprimirEvento(); }), "Componente DACTE não associado.");
    EXPECT_EQ(falha([&] { cte.Conhecimentos[0].Imprimir(); }), "Componente DACTE não associado.");
}

// Every contingency form carries its moment of entry and its reason, as the schema asks of any
// form but the normal one; a normal CT-e carries neither. Each is signed and checked.
TEST_F(ComponenteCTe, ContingenciaLevaMomentoEJustificativaEmCadaForma)
{
    const struct
    {
        const char* nome;
        TpcnTipoEmissao forma;
        bool contingencia;
    } casos[] = {
        {"normal", teNormal, false}, {"FS-DA", teFSDA, true}, {"EPEC", teDPEC, true},
        {"SVC-RS", teSVCRS, true},   {"SVC-SP", teSVCSP, true},
    };
    int numero = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Conhecimento& d = AdicionarCTe(cte, numero++);
        d.CTe.ide.tpEmis = c.forma;
        if (c.contingencia) {
            d.CTe.ide.dhCont = dfe::DataHora::ler("2025-06-10T09:00:00");
            d.CTe.ide.xJust = "Falha de comunicacao com a SEFAZ";
        }
        d.Assinar();
        const QString assinado = d.XMLAssinado();
        EXPECT_EQ(assinado.contains("<dhCont>2025-06-10T09:00:00"), c.contingencia);
        EXPECT_EQ(assinado.contains("<xJust>Falha de comunicacao com a SEFAZ</xJust>"), c.contingencia);
        EXPECT_EQ(ValidarEsquema(assinado, "cte_v4.00.xsd"), QString());
    }
}

TEST_F(ComponenteCTe, ChaveDeContingenciaDoDACTE)
{
    cte::TCTe c;
    exemplo::CTeRodoviario(c);
    const QString chave = DefinirUFDACTE(c);
    EXPECT_EQ(chave.size(), 36);
    EXPECT_EQ(chave.mid(2, 1), "0");
    // A party abroad: "99" and fourteen zeros.
    c.rem.enderReme.UF = "EX";
    c.ide.tpEmis = teFSDA;
    const QString exterior = DefinirUFDACTE(c);
    EXPECT_TRUE(exterior.startsWith("995" + QString(14, '0'))) << exterior.toStdString();
    EXPECT_EQ(exterior.size(), 36);

    // In contingency, the taker's CNPJ of digits or letters (typed in lower case) as it stands; a
    // letter weighs its code minus 48 in the check digit, as in the access key.
    struct Caso
    {
        const char *cnpj, *chave;
    } const casos[] = {
        {"33000167000101", "352330001670001010000000015307512101"},
        {"12abc34501de35", "35212ABC34501DE350000000015307512102"},
    };
    exemplo::CTeRodoviario(c);
    c.ide.tpEmis = teContingencia;
    for (const Caso& k : casos) {
        c.rem.CNPJCPF = k.cnpj;
        EXPECT_EQ(DefinirUFDACTE(c), k.chave) << k.cnpj;
    }
}

} // namespace
