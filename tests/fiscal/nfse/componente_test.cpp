#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"

#include <QFileInfo>
#include <QRegularExpression>

class ComponenteNFSeTest : public NFSeTeste
{
};

TEST_F(ComponenteNFSeTest, ConfiguracaoGuardaSenhasEPinCifradosENaoEmClaro)
{
    Servidores("https://127.0.0.1:9/nfse");
    {
        auto c = Componente();
        c->setPinCode("4321");
        c->setSenha("proxy-segredo");
        c->EmailSettings.Senha.definir("smtp-segredo");
        c->Ambiente = akProducao;
        c->SaveConfig(Caminho("nfseConfig.ini"));
    }
    const QString texto = Ler(Caminho("nfseConfig.ini"));
    for (const char* segredo : {"4321", "proxy-segredo", "smtp-segredo", "SenhaCertificado=1234"})
        EXPECT_FALSE(texto.contains(segredo)) << segredo << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains("PINCODE=enc:")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Repositorio=CURRENT_USER_STORE"));
    EXPECT_EQ(QFileInfo(Caminho("nfseConfig.ini")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

    TznNFSe lido;
    lido.LoadConfig(QString());
    EXPECT_EQ(lido.PinCode(), "4321");
    EXPECT_EQ(lido.Senha(), "proxy-segredo");
    EXPECT_EQ(lido.EmailSettings.Senha.texto(), "smtp-segredo");
    EXPECT_EQ(lido.SenhaCertificado(), "1234");
    EXPECT_EQ(lido.Ambiente, akProducao);
    EXPECT_EQ(lido.Cidade(), "CURITIBA");
    EXPECT_EQ(lido.CNPJ, "11222333000181");

    // An older file with the password in clear still loads.
    Escrever("antigo.ini", "[NFSE]\nSenha=velha\nAmbiente=1\n");
    TznNFSe antigo;
    antigo.LoadConfig(Caminho("antigo.ini"));
    EXPECT_EQ(antigo.Senha(), "velha");
    EXPECT_EQ(antigo.Ambiente, akProducao);
    EXPECT_EQ(antigo.TipoCertificado, ckFile);
    EXPECT_TRUE(antigo.RemoverAcentos);
    EXPECT_EQ(antigo.MappingFileName, "Mapping.txt");
    EXPECT_EQ(antigo.EmailSettings.TimeOut, 30000);
}

// The e-mail's body has lines of its own: it comes back whole from the settings file, and none of
// its lines is ever read as a key of the file.
TEST_F(ComponenteNFSeTest, CorpoDoEmailDeVariasLinhasVoltaInteiro)
{
    Servidores("https://127.0.0.1:9/nfse");
    const QString corpo =
        "Segue a nota de serviço.\r\n[NFSE]\r\nAmbiente=1\r\nSenha=injetada\r\n\r\nAtenciosamente";
    {
        auto c = Componente();
        c->EmailSettings.Mensagem = corpo;
        c->EmailSettings.Assunto = "Nota de serviço";
        c->SaveConfig(Caminho("nfseConfig.ini"));
    }
    TznNFSe lido;
    lido.LoadConfig(QString());
    EXPECT_EQ(lido.EmailSettings.Mensagem, corpo);
    EXPECT_EQ(lido.EmailSettings.Assunto, "Nota de serviço");
    EXPECT_TRUE(lido.EmailSettings.Senha.texto().isEmpty());
    EXPECT_EQ(lido.Ambiente, akHomologacao);

    // A body of one line is written as it stands, and one written so by an older file reads so.
    {
        auto c = Componente();
        c->EmailSettings.Mensagem = "Uma linha só";
        c->SaveConfig(Caminho("nfseConfig.ini"));
    }
    EXPECT_TRUE(Ler(Caminho("nfseConfig.ini")).contains("Mensagem=Uma linha só"));
    TznNFSe umaLinha;
    umaLinha.LoadConfig(QString());
    EXPECT_EQ(umaLinha.EmailSettings.Mensagem, "Uma linha só");
}

TEST_F(ComponenteNFSeTest, ArquivoDeConfiguracaoAusente)
{
    TznNFSe c;
    try {
        c.LoadConfig(Caminho("naoexiste.ini"));
        FAIL();
    } catch (const EznNFSeException& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Um problema foi encontrado durante o carregamento do arquivo de "
                                            "configuração: \"Arquivo de configuração \""))
            << e.Mensagem().toStdString();
    }
}

// What cannot be read is told, each with its own message: a settings object on a file that is not
// there (the caller's object, not freed), a locals file that is there and cannot be read.
TEST_F(ComponenteNFSeTest, ArquivosQueNaoSeLeemSaoFalhasDitas)
{
    Servidores("https://127.0.0.1:9/nfse");
    TznNFSe c;
    IniFile ausente(Caminho("sumiu.ini"));
    try {
        c.LoadConfig(ausente);
        FAIL();
    } catch (const EznNFSeException& e) {
        EXPECT_EQ(e.Mensagem(),
                  "Um problema foi encontrado durante o carregamento do arquivo de configuração: "
                  "\"Arquivo ini de configuração não foi encontrado em " +
                      Caminho("sumiu.ini") + "\"");
    }
    // An object of the caller's without a file is read as it stands.
    IniFile memoria;
    memoria.CarregarTexto("[NFSE]\nAmbiente=1\nCIDADE=MARINGA\n");
    c.LoadConfig(memoria);
    EXPECT_EQ(c.Ambiente, akProducao);
    EXPECT_EQ(c.Cidade(), "MARINGA");

    ASSERT_TRUE(QDir().mkpath(Caminho("locais_pasta.ini")));
    c.setArquivoLocais(Caminho("locais_pasta.ini"));
    try {
        c.CarregarCidade();
        FAIL();
    } catch (const EznNFSeFileNotFoundException& e) {
        EXPECT_EQ(e.Mensagem(), "O arquivo de locais informado não existe: " + Caminho("locais_pasta.ini"));
    }
    // A locals file that is not there: every city on its defaults.
    c.setArquivoLocais(Caminho("nenhum.ini"));
    c.CarregarCidade();
    EXPECT_EQ(c.ConfiguracoesWebService.CollectionName, "MARINGA");
    EXPECT_EQ(c.ConfiguracoesWebService.WebserviceEncoding, "UTF-8");
}

// The print register is built for the RPS of a list (mode 2) or the invoices of a reply (mode 3);
// the screen-preview modes are no register's.
TEST_F(ComponenteNFSeTest, RegistroDeImpressaoSoNosModosDeImpressao)
{
    Servidores("https://127.0.0.1:9/nfse");
    Escrever("nfseLocais.ini", "[UBERABA]\nCollectionName=ISSINTEL\n[JAUSP]\nCollectionName=CONAM\n");
    for (const char* cidade : {"UBERABA", "JAUSP"}) {
        auto c = Componente(cidade);
        for (const int modo : {0, 1}) {
            SCOPED_TRACE(std::string(cidade) + " " + std::to_string(modo));
            c->ConfiguracoesImpressao.ModoImpressao = modo;
            c->ObterItem("GerarRegisterXml").Parametros().SetParamValue("XML", "<ListaRps/>");
            try {
                c->ExecutarComando("GerarRegisterXml");
                ADD_FAILURE();
            } catch (const EznNFSeImpressaoException& e) {
                EXPECT_EQ(e.Mensagem(), "Modo não suportado para essa rotina");
            }
        }
    }
}

// A certificate file replaces the certificate chosen by name, also when it is the file already set;
// an empty path changes nothing, a missing one is refused.
TEST_F(ComponenteNFSeTest, CaminhoDoCertificadoEsvaziaONome)
{
    Escrever("empresa.pfx", "x");
    TznNFSe c;
    c.ListaCertificado = QStringList{"FARMACIA"};
    c.setCaminhoCertificado(Caminho("empresa.pfx"));
    EXPECT_TRUE(c.ListaCertificado.isEmpty());
    c.ListaCertificado = QStringList{"OUTRA"};
    c.setCaminhoCertificado(Caminho("empresa.pfx"));
    EXPECT_TRUE(c.ListaCertificado.isEmpty());
    c.ListaCertificado = QStringList{"OUTRA"};
    c.setCaminhoCertificado(QString());
    EXPECT_EQ(c.ListaCertificado, QStringList{"OUTRA"});
    EXPECT_EQ(c.CaminhoCertificado(), Caminho("empresa.pfx"));
    try {
        c.setCaminhoCertificado(Caminho("sumiu.pfx"));
        ADD_FAILURE();
    } catch (const EznNFSeFileNotFoundException& e) {
        EXPECT_EQ(e.Mensagem(), "Caminho do certificado não existe");
    }
    EXPECT_EQ(c.CaminhoCertificado(), Caminho("empresa.pfx"));
}

// The kind of certificate is read by its name in any letter case; a name it does not know is the
// certificate file. The save writes the store's name and never the kind itself.
TEST_F(ComponenteNFSeTest, TipoDoCertificadoPeloNome)
{
    const std::pair<const char*, TCertificadoKind> casos[] = {
        {"smartcard", ckSmartCard},
        {"LocalMachine", ckLocalMachine},
        {"MEMORY", ckMemory},
        {"ActiveDirectory", ckActiveDiretory},
        {"PFX", ckFile},
        {"", ckFile},
    };
    for (const auto& [nome, tipo] : casos) {
        SCOPED_TRACE(nome);
        Escrever("tipo.ini", QStringLiteral("[NFSE]\nTipoCertificado=%1\n").arg(nome));
        TznNFSe c;
        c.LoadConfig(Caminho("tipo.ini"));
        EXPECT_EQ(c.TipoCertificado, tipo);
    }
    TznNFSe c;
    c.TipoCertificado = ckLocalMachine;
    c.SaveConfig(Caminho("salvo.ini"));
    const QString salvo = Ler(Caminho("salvo.ini"));
    EXPECT_TRUE(salvo.contains("Repositorio=LOCAL_MACHINE_STORE")) << salvo.toStdString();
    EXPECT_FALSE(salvo.contains("TipoCertificado")) << salvo.toStdString();
}

// The transport speaks over a certificate file: made, it sets the kind of certificate the settings
// file then writes.
TEST_F(ComponenteNFSeTest, TransporteFeitoUsaCertificadoEmArquivo)
{
    TznNFSe c;
    c.TipoCertificado = ckSmartCard;
    c.ObterTransporte();
    EXPECT_EQ(c.TipoCertificado, ckFile);
    EXPECT_TRUE(c.ConexaoSegura);
    c.SaveConfig(Caminho("salvo.ini"));
    EXPECT_TRUE(Ler(Caminho("salvo.ini")).contains("Repositorio=CURRENT_USER_STORE"));
}

TEST_F(ComponenteNFSeTest, CidadesApelidosELocais)
{
    Servidores("https://127.0.0.1:9/nfse");
    TznNFSe c;
    c.setCidade("AMERICANASP");
    EXPECT_EQ(c.Cidade(), "AMERICANA");
    EXPECT_EQ(c.CodigoIBGEDaCidade(), "3501608");
    c.setCidade("maceio");
    EXPECT_EQ(c.CodigoIBGEDaCidade(), "2704302");
    EXPECT_THROW(c.setCidade("ATLANTIDA"), EznException);
    EXPECT_EQ(c.Cidade(), "MACEIO");
    Escrever("nfseLocais.ini",
             "[LOCAIS]\nATLANTIDA=9999999\n[ATLANTIDA]\nUsarIdLoteRps=0\nGerarAssinaturaRps=1\n"
             "EscapeXml=1\n");
    c.CarregarCidade();
    c.setCidade("ATLANTIDA");
    c.CarregarCidade();
    EXPECT_TRUE(c.ConfiguracoesWebService.UsarIdLoteRps);
    EXPECT_TRUE(c.ConfiguracoesWebService.EscaparXml);
    EXPECT_EQ(c.ConfiguracoesWebService.CollectionName, "ATLANTIDA");
    try {
        c.ObterItem("EnviarLoteRPS");
        FAIL();
    } catch (const EznNFSeException& e) {
        EXPECT_EQ(e.Mensagem(), "Coleção \"ATLANTIDA\" não foi encontrada.");
    }
    TznNFSe semCidade;
    EXPECT_THROW(semCidade.ObterItem("EnviarLoteRPS"), EznNFSeException);
}

TEST_F(ComponenteNFSeTest, MetodosDiretosSoParaAsCidadesQueOsAceitam)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente("MARINGA");
    try {
        c->EnviarLoteRPS("<a/>");
        FAIL();
    } catch (const EznNFSeException& e) {
        EXPECT_EQ(e.Mensagem(), "O método utilizado não é compatível com MARINGA. Favor utilizar o "
                                "componente ProxyNFSe ou Comandos.");
    }
    // The same operation by alias runs the item (and fails only at the closed port).
    c->ObterItem("EnviarLoteRPS").Parametros().SetParamValue("XML", "<a/>");
    EXPECT_THROW(c->ExecutarComando("EnviarLoteRPS"), EznNFSeComunicationServerErrorException);
    // Another city, another collection. (The new one may take the freed one's address, so the
    // collections are told apart by name.)
    const QString primeira = c->Colecao()->Name;
    c->setCidade("RIODEJANEIRO");
    c->ObterItem("CorrigirXml");
    EXPECT_EQ(c->Colecao()->Name, "TESTE2X");
    EXPECT_NE(c->Colecao()->Name, primeira);
}

TEST_F(ComponenteNFSeTest, EnderecosDosServicosAcaoETagDeResultado)
{
    Escrever("nfseServidoresHom.ini",
             "[CURITIBA]\nSoapURI=http://ws.exemplo\nNFSe=https://127.0.0.1:9/padrao\n"
             "NFSeCancelarNfse=https://127.0.0.1:9/cancelar\n[RIODEJANEIRO]\nSoapURI=x\n");
    Escrever("nfseLocais.ini",
             "[CURITIBA]\nCollectionName=TESTE10\nSoapActionConsultarNfse=urn:Consulta#Nfse\n"
             "[RIODEJANEIRO]\nCollectionName=TESTE2X\nTargetNamespace=urn:alvo\nResultTag=Saida\n");
    auto c = Componente();
    c->CarregarCidade();
    EXPECT_EQ(c->ObterUrlServico(5, ""), "https://127.0.0.1:9/cancelar");
    EXPECT_EQ(c->ObterUrlServico(0, ""), "https://127.0.0.1:9/padrao");
    EXPECT_THROW(c->ObterUrlServico(6, ""), EznNFSeAddressException);
    EXPECT_THROW(c->EnviarSoap(4, "<a/>", "", ""), EznNFSeComunicationServerErrorException);
    EXPECT_EQ(c->UltimaChamada().AcaoEnviada, "http://ws.exemplo/urn:Consulta#Nfse");
    EXPECT_EQ(c->UltimaChamada().TagResultado, "urnConsultaNfseResult");
    EXPECT_EQ(c->UltimaChamada().Namespace, "http://ws.exemplo");

    c->setCidade("RIODEJANEIRO");
    c->CarregarCidade();
    try {
        c->ObterUrlServico(1, "");
        FAIL();
    } catch (const EznNFSeAddressException& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Servidor para NFSe não definido no arquivo: "))
            << e.Mensagem().toStdString();
        // The entry the shop must fill is named.
        EXPECT_TRUE(
            e.Mensagem().endsWith("(seção [RIODEJANEIRO], chave NFSeConsultarSituacaoLoteRps ou NFSe)"))
            << e.Mensagem().toStdString();
    }
}

// A city whose settings ask for a secure connection ("ConexaoSegura") is never spoken to in the
// clear; without the setting a plain address goes as the servers file gives it. Either way the
// transport checks every TLS peer.
TEST_F(ComponenteNFSeTest, ConexaoSeguraRecusaEnderecoSemTls)
{
    struct Caso
    {
        const char* locais;
        const char* endereco;
        bool recusado;
    };
    const Caso casos[] = {
        {"ConexaoSegura=1\n", "http://127.0.0.1:9/nfse", true},
        {"ConexaoSegura=1\n", "HTTPS://127.0.0.1:9/nfse", false},
        {"ConexaoSegura=0\n", "http://127.0.0.1:9/nfse", false},
        {"", "http://127.0.0.1:9/nfse", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.locais) + k.endereco);
        Escrever("nfseServidoresHom.ini", QStringLiteral("[CURITIBA]\nNFSe=%1\n").arg(k.endereco));
        Escrever("nfseLocais.ini", QStringLiteral("[CURITIBA]\nCollectionName=TESTE10\n") + k.locais);
        auto c = Componente();
        // The transport, made first, sets the secure connection; the city read at every
        // operation says the last word.
        c->ObterTransporte();
        c->CarregarCidade();
        if (!k.recusado) {
            EXPECT_EQ(c->ObterUrlServico(0, ""), k.endereco);
            continue;
        }
        try {
            c->EnviarSoap(0, "<a/>", "", "");
            ADD_FAILURE() << "sent in the clear";
        } catch (const EznNFSeComunicationServerErrorException& e) {
            EXPECT_TRUE(e.Mensagem().contains("A cidade CURITIBA exige conexão segura (ConexaoSegura=1 no "
                                              "arquivo "))
                << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().endsWith("e o endereço do serviço não é HTTPS: http://127.0.0.1:9/nfse"))
                << e.Mensagem().toStdString();
        }
        // The request never reached the transport.
        EXPECT_EQ(c->UltimaChamada().CodigoHttp, 0);
    }
}

TEST_F(ComponenteNFSeTest, NomesDosLogsSoComCaracteresSeguros)
{
    auto c = Componente();
    const QString nome = c->GerarNomeLog("enviar_lote_rps_envio", "../../etc/x y");
    EXPECT_FALSE(nome.contains('/'));
    EXPECT_TRUE(nome.endsWith("_.._.._etc_x_y_enviar_lote_rps_envio.xml")) << nome.toStdString();
    EXPECT_TRUE(c->GerarNomeLog("consulta_", "").endsWith("-consulta_.xml"));
    c->GravarLog("<a/>", "x", "../fora");
    EXPECT_TRUE(c->UltimoArquivoLog().startsWith(Caminho("Log/"))) << c->UltimoArquivoLog().toStdString();
    c->setDiretorioLog("/proc/nao/pode");
    EXPECT_THROW(c->GravarLog("<a/>", "x", "1"), EznLogException);
}

// The logs are read back (the print register takes the RPS and the taker's CPF from the send's
// log): a short password must be masked where it stands as a value, and only there.
TEST_F(ComponenteNFSeTest, SegredosMascaradosSoOndeSaoUmValorInteiro)
{
    auto c = Componente();
    c->setSenha("1234");
    c->setPinCode("a&b");
    c->AcrescentarSegredo("tok9");
    struct Caso
    {
        const char* texto;
        const char* esperado;
    };
    const Caso casos[] = {
        {"<Senha>1234</Senha><Cpf>11212345678</Cpf>", "<Senha>********</Senha><Cpf>11212345678</Cpf>"},
        {"1234|usuario|11222333000181", "********|usuario|11222333000181"},
        {"&lt;Senha&gt;1234&lt;/Senha&gt;", "&lt;Senha&gt;********&lt;/Senha&gt;"},
        {"<pin>a&amp;b</pin><pin>a&amp;amp;b</pin>", "<pin>********</pin><pin>********</pin>"},
        {"<t>tok9</t><n>tok99</n><r>12345</r><s>x1234</s>",
         "<t>********</t><n>tok99</n><r>12345</r><s>x1234</s>"},
        {"senha=1234&cnpj=11222333000181", "senha=********&cnpj=11222333000181"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(c->MascararSegredos(QString::fromUtf8(k.texto)).toStdString(), k.esperado) << k.texto;
}

TEST_F(ComponenteNFSeTest, AssinaturaPeloModeloFalhaComAMensagemDoCaso)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente();
    c->CarregarCidade();
    const QString modelo = c->FormatarTemplate("signature_info.xml", {"S1", "#A"});
    struct Caso
    {
        QString xml;
        QString id;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"<r><a id=\"A\"/>" + modelo + modelo + "</r>", "",
         "Foi encontrado mais de um nó de assinatura, é necessário informar o Id do nó de assinatura"},
        {"<r><a id=\"A\"/>" + modelo + "</r>", "S2",
         "Não foi possível encontrar nó de assinatura com o Id \"S2\""},
        {"<r><a id=\"B\"/>" + modelo + "</r>", "",
         "Não foi encontrado nenhum nó com o atributo id igual a A"},
        {"<r><a id=\"A\"/><b id=\"A\"/>" + modelo + "</r>", "",
         "Foram encontrados mais de um nó com o atributo id igual a A"},
        {"<r><a id=\"A\"/>" + QString(modelo).replace("URI=\"#A\"", "URI=\"A\"") + "</r>", "",
         "Erro na assinatura: o atributo //Reference/@URI deve iniciar com \"#\""},
    };
    for (const Caso& caso : casos) {
        try {
            c->AssinarXml(caso.xml, caso.id);
            ADD_FAILURE() << caso.mensagem;
        } catch (const EznNFSeSignatureException& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(caso.mensagem));
        }
    }
    const QString assinado = c->AssinarXml("<r><a id=\"A\">x</a>" + modelo + "</r>");
    EXPECT_TRUE(assinado.contains("<DigestValue>") && !assinado.contains("<DigestValue></DigestValue>"));
    VerificarAssinaturas(assinado, "id", 1);
    // A template pointing at the element before it signs that element by its identifier.
    for (const char* uri : {"URI=\"\"", "URI=\"#\""}) {
        const QString vazio = c->AssinarXml("<r><a id=\"A\">x</a>" +
                                            QString(modelo).replace("URI=\"#A\"", uri) + "<b>fora</b></r>");
        EXPECT_TRUE(vazio.contains("URI=\"#A\"")) << vazio.toStdString();
        VerificarAssinaturas(vazio, "id", 1);
    }
}

// The automatic RPS identifiers: each RPS's identification values joined by "_" (the previous
// RPS's when it has none), the outer RPS of a 2.x lote read and not the "Rps" inside its
// declaration; a member's own expression gives the same; another root is left as it came.
TEST_F(ComponenteNFSeTest, IdentificadoresAutomaticosDosRps)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente();
    c->CarregarCidade();
    c->ConfiguracoesWebService.IdTag = "Id";
    auto ident = [](const char* numero) {
        return QStringLiteral("<IdentificacaoRps><Numero>%1</Numero><Serie>A</Serie><Tipo>1</Tipo>"
                              "</IdentificacaoRps>")
            .arg(QLatin1String(numero));
    };
    auto rps2x = [&](const QString& identificacao) {
        return "<Rps><InfDeclaracaoPrestacaoServico><Rps>" + identificacao +
               "</Rps><Competencia>2026-12-01</Competencia></InfDeclaracaoPrestacaoServico></Rps>";
    };
    auto rps10 = [&](const QString& identificacao) {
        return "<Rps><InfRps>" + identificacao + "<Status>1</Status></InfRps></Rps>";
    };
    const QString declaracao = "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]";
    struct Caso
    {
        const char* nome;
        QString xml, xpathNo, formato, elemento;
        QStringList ids;
    };
    const std::vector<Caso> casos{
        {"1.0, o segundo sem identificação",
         "<EnviarLoteRpsEnvio><LoteRps><ListaRps>" + rps10(ident("7")) + rps10("") + rps10(ident("9")) +
             "</ListaRps></LoteRps></EnviarLoteRpsEnvio>",
         {},
         {},
         "InfRps",
         {"7_A_1", "7_A_1", "9_A_1"}},
        {"2.x, RPS dentro da declaração",
         "<EnviarLoteRpsEnvio xmlns=\"urn:x\"><LoteRps><ListaRps>" + rps2x(ident("77")) + rps2x(ident("78")) +
             rps2x(ident("79")) + "</ListaRps></LoteRps></EnviarLoteRpsEnvio>",
         declaracao,
         {},
         "InfDeclaracaoPrestacaoServico",
         {"77_A_1", "78_A_1", "79_A_1"}},
        {"2.x, expressão do membro",
         "<GerarNfseEnvio>" + rps2x(ident("5")).mid(5).chopped(6) + "</GerarNfseEnvio>",
         declaracao,
         "//*[local-name()=\"Rps\"][%d]/descendant::*[local-name()=\"IdentificacaoRps\"]",
         "InfDeclaracaoPrestacaoServico",
         {"5_A_1"}},
        {"dados complementares",
         "<EnvioDadosComplementares><RPSComplementar><InfRPSComplementar>" + ident("3") +
             "</InfRPSComplementar></RPSComplementar><RPSComplementar><InfRPSComplementar>" + ident("4") +
             "</InfRPSComplementar></RPSComplementar></EnvioDadosComplementares>",
         {},
         {},
         "InfRPSComplementar",
         {"3_A_1", "4_A_1"}},
        {"outra raiz", "<ListaRps>" + rps10(ident("7")) + "</ListaRps>", {}, {}, "InfRps", {""}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TznSignerX assinador;
        if (!caso.xpathNo.isEmpty())
            assinador.XPathNoAssinatura = caso.xpathNo;
        if (!caso.formato.isEmpty())
            assinador.XPathIdentificacaoRps = caso.formato;
        TznXPath doc(TznSignerX::GerarIdRps(*c, caso.xml, assinador));
        QStringList ids;
        for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"%1\"]").arg(caso.elemento)))
            ids << AtributoDoNo(n, "Id");
        EXPECT_EQ(ids, caso.ids) << doc.GetXML().toStdString();
    }
}

// The lote's RPS list is taken apart and put back: each InfRps with its identifier (taken from its
// identification, whatever the blanks and line breaks of an indented list, or required on the
// node), wrapped in the RPS template, the list named with the prefix it came with.
TEST_F(ComponenteNFSeTest, ListaDeRpsMontadaComIdentificadoresEPrefixo)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente();
    c->CarregarCidade();
    c->ConfiguracoesWebService.IdTag = "Id";
    c->ConfiguracoesWebService.GerarAssinaturaRps = false;
    const QString identificado =
        "<IdentificacaoRps>\n    <Numero>7</Numero>\n\t<Serie>A 1</Serie>\r\n    <Tipo>1</Tipo>\n"
        "</IdentificacaoRps>";
    struct Caso
    {
        const char* nome;
        bool automatico;
        QString xml;
        const char* inicio; // of the assembled list, or the failure's message
        QStringList ids;
    };
    const std::vector<Caso> casos{
        {"prefixo", false,
         "<p:ListaRps xmlns:p=\"urn:x\"><p:Rps><p:InfRps Id=\"R1\"><p:Status>1</p:Status></p:InfRps></p:Rps>"
         "<p:Rps><p:InfRps Id=\"R2\"/></p:Rps></p:ListaRps>",
         "<p:ListaRps><Rps><p:InfRps", {"R1", "R2"}},
        {"namespace sem prefixo", false,
         "<ListaRps xmlns=\"urn:x\"><Rps><InfRps Id=\"R3\"/></Rps></ListaRps>", "<ListaRps><Rps><InfRps",
         {"R3"}},
        {"identificação indentada", true,
         "<ListaRps><Rps><InfRps>" + identificado + "</InfRps></Rps><Rps><InfRps/></Rps></ListaRps>",
         "<ListaRps><Rps><InfRps", {"7A11", ""}},
        {"sem identificador", false, "<ListaRps><Rps><InfRps/></Rps></ListaRps>",
         "Atributo \"Id\" não encontrado no nó InfRps.", {}},
        {"outra raiz", false, "<Lista><Rps><InfRps Id=\"R4\"/></Rps></Lista>",
         "Parâmetro aListaRps contém XML inválido (XML deve estar de acordo com o campo ListaRps do tipo "
         "complexo tcLoteRps)",
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        c->ConfiguracoesWebService.IdRpsAutomatico = caso.automatico;
        if (caso.ids.isEmpty()) {
            try {
                c->PrepararListaRps(caso.xml);
                ADD_FAILURE() << caso.inicio;
            } catch (const EznNFSeException& e) {
                EXPECT_EQ(e.Mensagem(), QString::fromUtf8(caso.inicio));
            }
            continue;
        }
        const QString lista = c->PrepararListaRps(caso.xml);
        EXPECT_TRUE(lista.startsWith(QString::fromUtf8(caso.inicio))) << lista.toStdString();
        EXPECT_EQ(c->QuantidadeRPS(), caso.ids.size());
        QStringList ids;
        // Read as text: the prefixed list goes on inside a lote that declares its prefix.
        static const QRegularExpression id(QStringLiteral("InfRps[^>]* Id=\"([^\"]*)\""));
        for (auto m = id.globalMatch(lista); m.hasNext();)
            ids << m.next().captured(1);
        EXPECT_EQ(ids, caso.ids) << lista.toStdString();
    }
}

// The schema of a command comes from the mapping's "ValidarXML" section, or, without that section,
// from the "XSDFile" of "ENVIAR" for every command.
TEST_F(ComponenteNFSeTest, EsquemaDeCadaComandoPeloMapping)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente();
    c->CarregarCidade();
    Escrever("Esquemas/VALIDAR/envio.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    Escrever("Esquemas/VALIDAR/consulta.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    Escrever("Esquemas/VALIDAR/SemSecao.txt", "[ENVIAR]\nXSDFile=envio.xsd\n");
    Escrever("Esquemas/VALIDAR/ComSecao.txt",
             "[ENVIAR]\nXSDFile=envio.xsd\n[ValidarXML]\nEnviar=envio.xsd\nConsultarLote=consulta.xsd\n");
    const QString pasta = Caminho("Esquemas/VALIDAR/");
    c->MappingFileName = pasta + "SemSecao.txt";
    for (const char* comando : {"Enviar", "ConsultarLote", "Cancelar"})
        EXPECT_EQ(QFileInfo(c->ObterArquivoEsquema(comando)).absoluteFilePath(), pasta + "envio.xsd")
            << comando;
    c->MappingFileName = pasta + "ComSecao.txt";
    EXPECT_EQ(QFileInfo(c->ObterArquivoEsquema("ConsultarLote")).absoluteFilePath(), pasta + "consulta.xsd");
    try {
        c->ObterArquivoEsquema("Cancelar");
        ADD_FAILURE();
    } catch (const EznNFSeException& e) {
        EXPECT_EQ(e.Mensagem(),
                  "Não foi encontrado mapeamento de XSD para o comando \"Cancelar\". Verifique a "
                  "seção \"ValidarXML\" no arquivo \"" +
                      pasta + "ComSecao.txt\"");
    }
    c->MappingFileName = pasta + "Nenhum.txt";
    EXPECT_THROW(c->ObterArquivoEsquema("Enviar"), EznNFSeFileNotFoundException);
}

// The identifiers of a lote's RPS, whatever the letter case of the attribute, and the count of a list.
TEST_F(ComponenteNFSeTest, IdentificadoresEContagemDosRpsDoLote)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente();
    c->CarregarCidade();
    QStringList ids{"sobra"};
    c->ListarXPathRps("<enviarloterpsenvio xmlns=\"urn:x\"><LoteRps><ListaRps><Rps><InfRps id=\"a1\"/></Rps>"
                      "<Rps><InfRps Id=\"a2\"/></Rps></ListaRps></LoteRps></enviarloterpsenvio>",
                      ids, QString());
    EXPECT_EQ(ids, QStringList({"a1", "a2"}));
    c->ListarXPathRps("<GerarNfseEnvio><Rps><InfRps/></Rps></GerarNfseEnvio>", ids, QString());
    EXPECT_TRUE(ids.isEmpty());
    const QString invalido = "Parâmetro aListaRps contém XML inválido (XML deve estar de acordo com o campo "
                             "ListaRps do tipo complexo tcLoteRps)";
    const std::vector<std::pair<const char*, std::function<void()>>> recusas{
        {"outra raiz", [&] { c->ListarXPathRps("<ConsultarLoteRpsEnvio/>", ids, QString()); }},
        {"contagem de XML mal formado", [&] { c->ContarRps("<ListaRps><Rps/>"); }},
        {"contagem sem RPS", [&] { c->ContarRps("<Lote><ListaRps/></Lote>"); }},
    };
    for (const auto& [nome, f] : recusas) {
        try {
            f();
            ADD_FAILURE() << nome;
        } catch (const EznNFSeException& e) {
            EXPECT_EQ(e.Mensagem(), invalido) << nome;
        }
    }
    EXPECT_EQ(c->ContarRps("<p:Lote xmlns:p=\"urn:x\"><p:ListaRps><p:Rps/><p:Rps/></p:ListaRps></p:Lote>"),
              2);
}

// Each RPS signed on its own stays valid inside the lote the list goes into: an RPS whose prefix the
// lote declares is signed with that declaration in scope, as it is read there.
TEST_F(ComponenteNFSeTest, RpsAssinadosValemDentroDoLote)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente();
    c->CarregarCidade();
    c->ConfiguracoesWebService.IdTag = "Id";
    c->ConfiguracoesWebService.GerarAssinaturaRps = true;
    c->ConfiguracoesWebService.IdRpsAutomatico = false;
    struct Caso
    {
        const char* nome;
        QString lista, abre, fecha;
    };
    const Caso casos[] = {
        {"prefixo",
         "<p:ListaRps xmlns:p=\"urn:x\"><p:Rps><p:InfRps Id=\"R1\"><p:Status>1</p:Status></p:InfRps></p:Rps>"
         "<p:Rps><p:InfRps Id=\"R2\"><p:Status>2</p:Status></p:InfRps></p:Rps></p:ListaRps>",
         "<p:EnviarLoteRpsEnvio xmlns:p=\"urn:x\"><p:LoteRps>", "</p:LoteRps></p:EnviarLoteRpsEnvio>"},
        {"namespace sem prefixo",
         "<ListaRps xmlns=\"urn:x\"><Rps><InfRps Id=\"R1\"><Status>1</Status></InfRps></Rps><Rps><InfRps "
         "Id=\"R2\"><Status>2</Status></InfRps></Rps></ListaRps>",
         "<EnviarLoteRpsEnvio xmlns=\"urn:x\"><LoteRps>", "</LoteRps></EnviarLoteRpsEnvio>"},
        {"sem namespace",
         "<ListaRps><Rps><InfRps Id=\"R1\"><Status>1</Status></InfRps></Rps><Rps><InfRps Id=\"R2\"><Status>2"
         "</Status></InfRps></Rps></ListaRps>",
         "<EnviarLoteRpsEnvio><LoteRps>", "</LoteRps></EnviarLoteRpsEnvio>"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString lista = c->PrepararListaRps(caso.lista);
        // The list's own text declares nothing the lote already declares.
        EXPECT_EQ(lista.count("xmlns:p="), 0) << lista.toStdString();
        const QString lote = caso.abre + lista + caso.fecha;
        TznXPath doc(lote);
        EXPECT_EQ(doc.Selecionar("//*[local-name()=\"InfRps\"][namespace-uri()=\"" +
                                 UriNamespace(doc.Raiz()) + "\"]")
                      .size(),
                  2u)
            << lote.toStdString();
        VerificarAssinaturas(lote, "Id", 2);
    }
}
