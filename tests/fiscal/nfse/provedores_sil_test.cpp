#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/sil_comum.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>

// SIL driven through the proxy road against the provider stand-in (golden texts: the provider
// ships no schema): the lote in its operation with the user and the SHA-1 digest of the password,
// the receipt as the send's protocol or as the simplified protocol, a receipt missing a value a
// failed send with its reply log, the lote query from a simplified protocol, the cancellation
// signed on its "nfd" (xmlsec1), the credentials in no log, and what the provider refuses.

namespace {

const QString kLoteSil = QStringLiteral(
    "<tbnfd><nfd><numerort>77</numerort><codigoseriert>7</codigoseriert>"
    "<inscricaomunicipalemissor>67890</inscricaomunicipalemissor><razaotomador>Cliente &amp; Filho"
    "</razaotomador></nfd></tbnfd>");

const QString kCredenciaisSil = QStringLiteral("CpfUsuario=98765432100;Senha=segredo-sil");

QString ReciboSil(const QString& numeroNotas)
{
    return QStringLiteral("<nfd><recibo><codrecibo>R-99</codrecibo><datahora>2026-12-14 10:20:30</datahora>"
                          "<numeronotas>%1</numeronotas><codmunicipio>3534708</codmunicipio></recibo></nfd>")
        .arg(numeroNotas);
}

} // namespace

class ProvedorSilTest : public ProvedorTeste
{
protected:
    ProvedorSilTest() : ProvedorTeste({{"OURINHOSSP", "SIL", "Id"}, {"CARIACICA", "SIL", "Id"}}) {}
    void Rotas(const ServidorNFSe& s)
    {
        Servicos({{"NFSeRecepcionarLoteRps", s.Url("/lote")},
                  {"NFSeConsultarLoteRps", s.Url("/lote-consulta")},
                  {"NFSeConsultarNfse", s.Url("/nota")},
                  {"NFSeCancelarNfse", s.Url("/cancela")}});
    }
    std::unique_ptr<TznNFSe> ComponenteSil(const QString& cidade = QStringLiteral("OURINHOSSP"))
    {
        auto c = Componente(cidade);
        c->Ambiente = akProducao;
        // Not a value holding the test certificate's password, which every log masks.
        c->InscricaoMunicipal = QStringLiteral("67890");
        return c;
    }
};

// The digest of the password: the published SHA-1 vectors, in Base64.
TEST_F(ProvedorSilTest, ResumoDaSenhaPelosVetoresPublicados)
{
    EXPECT_EQ(HashSenhaSil(QStringLiteral("abc")), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    EXPECT_EQ(HashSenhaSil(QString()), "2jmj7l5rSw0yVb/vlWAYkK/YBwk=");
    EXPECT_EQ(HashSenhaSil(QStringLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "hJg+RBw70m66rkqh+VEp5eVGcPE=");
    // The keys of the Extras: the login in place of the CPF, a digest given as it is.
    EXPECT_EQ(ObterCredenciaisSil("Login=loja;Senha=abc").usuario, "loja");
    EXPECT_EQ(ObterCredenciaisSil("Login=loja;Senha=abc").hash, "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    EXPECT_EQ(ObterCredenciaisSil("CpfUsuario=1;Senha=abc;HashSenha=dado").hash, "dado");
}

TEST_F(ProvedorSilTest, EnviaConsultaECancelaComUsuarioEResumo)
{
    ServidorNFSe servidor(
        {{"/lote", RotaProvedor(ReciboSil("1"))},
         {"/lote-consulta",
          RotaProvedor(
              QStringLiteral("<nfdok><NOTA_FISCAL><NumeroNota>15</NumeroNota>"
                             "<NumeroRps>77</NumeroRps><TimbreContribuinteLinha4>CNPJ 11222333000181, 67890"
                             "</TimbreContribuinteLinha4></NOTA_FISCAL></nfdok>"))},
         {"/nota", RotaProvedor(QStringLiteral("<nfdok><NOTA_FISCAL><NumeroNota>15</NumeroNota></NOTA_FISCAL>"
                                               "</nfdok>"))},
         {"/cancela", RotaProvedor(QStringLiteral("<return>Nota fiscal cancelada com sucesso</return>"))}});
    Rotas(servidor);
    auto c = ComponenteSil();
    const QString log = Caminho("Log") + QLatin1Char('/');
    c->setDiretorioLog(log);
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());
    const QString resumo = HashSenhaSil(QStringLiteral("segredo-sil"));
    ASSERT_EQ(resumo.size(), 28);

    // Table: the operation, the stand-in's path, what the request holds, what the operation answers.
    const std::vector<std::tuple<const char*, std::function<QString()>, QString, QStringList, QString>> casos{
        {"lote: o recibo é o protocolo",
         [&] { return proxy.Enviar(kLoteSil, kCredenciaisSil); },
         "/lote",
         {"<cpfUsuario>98765432100</cpfUsuario>", "<codigoMunicipio>3534708</codigoMunicipio>",
          "&lt;numerort&gt;77&lt;/numerort&gt;"},
         ReciboSil("1")},
        {"lote com protocolo simplificado",
         [&] { return proxy.Enviar(kLoteSil, kCredenciaisSil + ";ProtocoloSimplificado= True "); },
         "/lote",
         {"<hashSenha>" + resumo + "</hashSenha>"},
         "R-99_2026-12-14 10:20:30_1_3534708"},
        {"consulta do lote pelo protocolo simplificado, o espaço da data mantido",
         [&] {
             return proxy.ConsultarLote("R-99_2026-12-14 10:20:30_1_3534708",
                                        kCredenciaisSil + ";ProtocoloSimplificado=true;Cabecalho=true");
         },
         "/lote-consulta",
         {"<inscricaoMunicipal>67890</inscricaoMunicipal><recibo><nfd><recibo><codrecibo>R-99</codrecibo>"
          "<datahora>2026-12-14 10:20:30</datahora><numeronotas>1</numeronotas>"},
         "<TipoRetorno>LoteNotas</TipoRetorno><SituacaoLote>4</SituacaoLote>"},
        {"consulta da nota com a série padrão",
         [&] { return proxy.ConsultarNota("15", kCredenciaisSil); },
         "/nota",
         {"<codMunicipio>3534708</codMunicipio><numeroNfd>15</numeroNfd><serieNfd>7</serieNfd>"},
         "NOTA_FISCAL"},
        {"cancelamento assinado",
         [&] {
             return proxy.CancelarNota("15",
                                       kCredenciaisSil + ";motivocancelamento=Erro & cia;Cabecalho=true");
         },
         "/cancela",
         {"<numeronf>15</numeronf><motivocancelamento>Erro &amp; cia</motivocancelamento>",
          "<hashSenha>" + resumo + "</hashSenha>"},
         "<Cancelada>true</Cancelada>"},
    };
    for (const auto& [nome, operacao, caminho, contem, resposta] : casos) {
        SCOPED_TRACE(nome);
        const qsizetype antes = servidor.Requisicoes().size();
        const QString r = operacao();
        EXPECT_TRUE(r.contains(resposta)) << r.toStdString();
        ASSERT_EQ(servidor.Requisicoes().size(), antes + 1);
        EXPECT_EQ(servidor.Cabecalhos(int(antes)).value("caminho").toString(), caminho);
        const QString requisicao = servidor.Requisicoes().last();
        for (const QString& trecho : contem)
            EXPECT_TRUE(requisicao.contains(trecho)) << trecho.toStdString() << "\n"
                                                     << requisicao.toStdString();
    }
    // The cancellation's order is signed on its "nfd".
    VerificarAssinaturas(ElementoDaRequisicao(servidor.Requisicoes().last(), "nfd"), "Id", 1);
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList({"*.txt"}, QDir::Files), QStringList{"67890_77.txt"});

    // The print register pairs the invoice with its RPS through the pointer file.
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    registro.Parametros().SetParamValue("XML",
                                        "<nfdok><NOTA_FISCAL><NumeroNota>15</NumeroNota><NumeroRps>77"
                                        "</NumeroRps><TimbreContribuinteLinha4>CNPJ 11222333000181, 67890"
                                        "</TimbreContribuinteLinha4></NOTA_FISCAL></nfdok>");
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(impressao.contains("<numerort>77</numerort>")) << impressao.toStdString();

    const QString logs = LogsDoComponente(log);
    ASSERT_TRUE(logs.contains("<hashSenha>********</hashSenha>")) << logs.toStdString();
    for (const QString& segredo : {QStringLiteral("98765432100"), QStringLiteral("segredo-sil"), resumo})
        EXPECT_FALSE(logs.contains(segredo)) << segredo.toStdString() << "\n" << logs.toStdString();
}

// A receipt without one of its four values gives no simplified protocol: the send answers as a
// failed one, with the reply log, not with an empty protocol.
// The common fields read the provider's own documents: the RPS of a lote ("nfd"), the invoices of a
// reply ("nfdok"); the fields its documents do not hold answer as not found.
TEST_F(ProvedorSilTest, CampoComumNosDocumentosDoProvedor)
{
    const QString lote = QStringLiteral(
        "<tbnfd><nfd><numerort>77</numerort><codigoseriert>7</codigoseriert><cpfcnpjtomador>12345678909"
        "</cpfcnpjtomador><razaotomador>Cliente &amp; Filho</razaotomador></nfd><nfd><numerort>78</numerort>"
        "<codigoseriert>8</codigoseriert></nfd></tbnfd>");
    const QString resposta = QStringLiteral(
        "<tbnfdok><nfdok><NOTA_FISCAL><NumeroNota>501</NumeroNota><DataEmissao>14/12/2026</DataEmissao>"
        "<ClienteCNPJCPF>99888777000166</ClienteCNPJCPF><ClienteNomeRazaoSocial>Tomador Um"
        "</ClienteNomeRazaoSocial></NOTA_FISCAL></nfdok><nfdok><NOTA_FISCAL><NumeroNota>502</NumeroNota>"
        "</NOTA_FISCAL></nfdok></tbnfdok>");
    struct Caso
    {
        const QString& xml;
        const char* campo;
        const char* indice;
        QString esperado;
    };
    const std::vector<Caso> casos{
        {lote, "0", "1", "77"},
        {lote, "0", "2", "78"},
        {lote, "1", "2", "8"},
        {lote, "2", "1", "<NULL>"},
        {lote, "4", "1", "<NULL>"},
        {lote, "5", "1", "12345678909"},
        {lote, "6", "1", "Cliente & Filho"},
        {lote, "7", "1", "<NULL>"},
        {resposta, "3", "2", "502"},
        {resposta, "5", "1", "99888777000166"},
        {resposta, "6", "1", "Tomador Um"},
        {resposta, "8", "1", "14/12/2026"},
    };
    auto c = ComponenteSil();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.indice);
        TznParams& p = c->ObterItem("RetornaCampoComum").Parametros();
        p.SetParamValue("XML", caso.xml);
        p.SetParamValue("CampoComum", QLatin1String(caso.campo));
        p.SetParamValue("Indice", QLatin1String(caso.indice));
        EXPECT_EQ(c->ExecutarComando("RetornaCampoComum"), caso.esperado);
    }
}

TEST_F(ProvedorSilTest, ReciboIncompletoNoProtocoloSimplificadoEhFalha)
{
    const std::vector<std::tuple<const char*, QString>> casos{
        {"sem numeronotas", ReciboSil(QString())},
        {"sem recibo", QStringLiteral("<return>Erro: usuário sem permissão</return>")},
    };
    for (const auto& [nome, resposta] : casos) {
        SCOPED_TRACE(nome);
        ServidorNFSe servidor({{"/lote", RotaProvedor(resposta)}});
        Rotas(servidor);
        auto c = ComponenteSil();
        c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
        TznProxyNFSe proxy(c.get());
        const QString r = proxy.Enviar(kLoteSil, kCredenciaisSil + ";ProtocoloSimplificado=true");
        ASSERT_TRUE(r.startsWith("-1;")) << r.toStdString();
        EXPECT_TRUE(QFileInfo::exists(r.mid(3))) << r.toStdString();
        EXPECT_TRUE(Ler(r.mid(3)).contains("recibo") || Ler(r.mid(3)).contains("return"));
    }
}

// Refused before anything leaves.
TEST_F(ProvedorSilTest, RecusasAntesDeEnviar)
{
    ServidorNFSe servidor({});
    Rotas(servidor);
    auto c = ComponenteSil();
    auto homologacao = ComponenteSil();
    homologacao->Ambiente = akHomologacao;
    auto cariacica = ComponenteSil(QStringLiteral("CARIACICA"));
    TznProxyNFSe proxy(c.get()), proxyHomologacao(homologacao.get()), proxyCariacica(cariacica.get());
    const QString credenciais =
        "Para cidades padrão SIL é necessário incluir os parâmetros Extras CpfUsuario e "
        "Senha. Ex: CpfUsuario=12345678909;Senha=1234 ou Login=12345678909;Senha=1234. "
        "Opcionalmente pode-se usar CpfUsuario e HashSenha. Ex: "
        "CpfUsuario=12345678909;HashSenha=rTKMd5W38p7H/vkLsPtqw4cB6Dm=";
    const std::vector<Recusa> recusas{
        {"sem senha", [&] { proxy.Enviar(kLoteSil, "CpfUsuario=1"); }, credenciais},
        {"sem usuário", [&] { proxy.ConsultarLote("<nfd/>", "Senha=1"); }, credenciais},
        {"homologação", [&] { proxyHomologacao.Enviar(kLoteSil, kCredenciaisSil); },
         "Não existem servidores de Homologação para esse município.\r\n"
         "Para testar a comunicação, utilize as seguintes configurações:\r\n"
         "Componente NFSe: Ambiente=1 ou NFSe.Ambiente = akProducao\r\n"
         "Tx2: InscricaoMunicipalEmissor=4546565; CodAtividade=0709\r\n"
         "NivaroNfse: InscricaoMunicipalPrestador=4546565; CodigoTributacaoMunicipio=0709\r\n"
         "Parâmetros Extras para envio: CpfUsuario=55555555555;Senha=1234 ou Login=55555555555;Senha=1234\r\n"
         "CpfUsuario=55555555555;HashSenha=gHJtuRSkPmno3ZXYeVWbcL7fNqE="},
        {"protocolo simplificado curto",
         [&] { proxy.ConsultarLote("R-99_2026", kCredenciaisSil + ";ProtocoloSimplificado=true"); },
         "Parâmetro inválido: ProtocoloSimplificado"},
        {"protocolo que não é XML", [&] { proxy.ConsultarLote("R-99", kCredenciaisSil); },
         "Protocolo Inválido"},
        {"consulta de lote sem protocolo",
         [&] {
             TznParams& p = c->ObterItem("ConsultarLoteRPS").Parametros();
             p.SetParamValue("Protocolo", " ");
             p.SetParamValue("Extras", kCredenciaisSil);
             c->ExecutarComando("ConsultarLoteRPS");
         },
         "Parâmetro \"PROTOCOLO\" não possui valor"},
        {"cancelamento fora das cidades", [&] { proxyCariacica.CancelarNota("15", kCredenciaisSil); },
         "Essa operação não é suportada para esta cidade."},
        {"consulta por RPS", [&] { proxy.ConsultarNFSePorRPS("77", "7", "1", kCredenciaisSil); },
         "Essa operação não é suportada para esta cidade."},
        {"envio síncrono", [&] { proxy.EnviarSincrono(kLoteSil, kCredenciaisSil); },
         "Envio Síncrono de NFS-e não disponível para este padrão"},
    };
    VerificarRecusas(recusas);
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}
