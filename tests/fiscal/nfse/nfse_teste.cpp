/*
 * Gives the NFS-e tests a program folder, two registered layouts and ready inputs. The starting
 * files are read into memory once and written to a new temporary folder in SetUp, which also
 * installs that folder as the program's, writes the cities file and registers the layouts;
 * TearDown undoes the shared settings. A case then calls Servidores to point the cities at its
 * server, takes a component from Componente, and feeds it one of the TX2 texts built here.
 * VerificarAssinaturas checks the signed result with an outside program.
 */
#include "nfse_teste.h"

#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "support/certificados_teste.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// The files a case's program folder starts with, read once per process: the shipped templates and
// schemas, and the test layouts' data over them (each path relative to the program folder).
struct ArquivoInicial
{
    QString relativo;
    QByteArray conteudo;
};

// Adds the files under origem, at any depth, to the map under destino. A path already in the map
// gets the newer content, so the order of the calls decides which file wins. A file that cannot be
// opened throws, while a folder that does not exist adds nothing.
void lerPasta(const QString& origem, const QString& destino, std::map<QString, QByteArray>& arquivos)
{
    QDirIterator it(origem, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("arquivo de dados NFS-e: " + arquivo).toStdString());
        const QString relativo = QDir(origem).relativeFilePath(arquivo);
        // With destino "Templates", a file at X/a.xml below origem gets the key
        // "Templates/X/a.xml"; an empty destino leaves "X/a.xml", with no leading slash.
        arquivos[destino.isEmpty() ? relativo : destino + QLatin1Char('/') + relativo] = f.readAll();
    }
}

const std::vector<ArquivoInicial>& arquivosIniciais()
{
    // A function-local static: the lambda runs on the first call and later calls get the same
    // vector. If it throws, nothing is kept and the next call reads the folders again.
    static const std::vector<ArquivoInicial> arquivos = [] {
        std::map<QString, QByteArray> lidos;
        lerPasta(QDir(PastaDadosNFSe()).filePath(QStringLiteral("Templates")), QStringLiteral("Templates"), lidos);
        lerPasta(QDir(PastaDadosNFSe()).filePath(QStringLiteral("Esquemas")), QStringLiteral("Esquemas"), lidos);
        // Read last, so test data with the same relative path as a shipped file replaces it.
        lerPasta(QStringLiteral(ZEFRA_NFSE_TEST_DIR) + QStringLiteral("/data"), QString(), lidos);
        std::vector<ArquivoInicial> r;
        for (auto& [relativo, conteudo] : lidos)
            r.push_back({relativo, std::move(conteudo)});
        return r;
    }();
    return arquivos;
}

// Writes the starting files into a case's program folder: each folder made once, each file
// written whole (copying them one by one from their folders cost more than most cases' work).
void escreverArquivosIniciais(const QString& pasta)
{
    QString ultimaPasta;
    for (const ArquivoInicial& a : arquivosIniciais()) {
        const QString alvo = pasta + QLatin1Char('/') + a.relativo;
        const QString dir = QFileInfo(alvo).path();
        // The list comes out of the map sorted by path, so files of one folder tend to be
        // neighbours and remembering the last folder saves most of the mkpath calls. Where a
        // subfolder's files fall between them the folder is asked for again, which mkpath accepts.
        if (dir != ultimaPasta) {
            QDir().mkpath(dir);
            ultimaPasta = dir;
        }
        QFile f(alvo);
        // A write shorter than the content counts as a failure too, so a full disk stops the case
        // here and does not show up later as a broken template.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(a.conteudo) != a.conteudo.size())
            throw std::runtime_error(("arquivo inicial NFS-e: " + alvo).toStdString());
    }
}

TznDescricaoOperacao op(const QString& apelido, TznTipoItem tipo)
{
    TznDescricaoOperacao o;
    o.apelido = apelido;
    o.tipo = tipo;
    return o;
}

// The exception log of the cases that need no program folder of their own goes to a temporary
// folder, never to the folder the tests run from.
class AmbienteNFSe : public ::testing::Environment
{
public:
    void SetUp() override { DefinirDiretorioLogErroAtual(pasta_.path()); }
    // Clears the setting while the temporary folder still exists; the folder goes away later, when
    // GoogleTest deletes the environment.
    void TearDown() override { DefinirDiretorioLogErroAtual(QString()); }

private:
    QTemporaryDir pasta_;
};

// GoogleTest owns the environments it is given.
[[maybe_unused]] ::testing::Environment* const kAmbienteNFSe =
    ::testing::AddGlobalTestEnvironment(new AmbienteNFSe);

} // namespace

TznDescricaoLayout LayoutTeste10()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("TESTE10");

    auto tx2 = op("GerarXMLPorTX2", TznTipoItem::GerarXmlPorTx2);
    tx2.parametros = QStringList{"ArquivoTX2"};
    l.operacoes.push_back(tx2);

    l.operacoes.push_back(op("CorrigirXml", TznTipoItem::Corrigir));

    auto assinar = op("AssinarXML", TznTipoItem::AssinarLote);
    // The wrapper belongs to the signing step here, so Assinar already returns the wrapped lote
    // and EnviarLoteRPS takes that text. TESTE2X does it the other way round.
    assinar.envoltorio = "RecepcionarLoteRps.xml";
    l.operacoes.push_back(assinar);

    auto enviar = op("EnviarLoteRPS", TznTipoItem::Soap);
    enviar.tipoServico = 0;
    enviar.prefixoLog = "enviar_lote_rps_";
    // The value found here goes into the log's name: a lote numbered 15 is logged as
    // ..._15_enviar_lote_rps_envio.xml. Matching on local-name() makes the search work whatever
    // namespace the element is in.
    enviar.xpathIdentificador = "//*[local-name()=\"NumeroLote\"]";
    enviar.xpathProtocolo = "//*[local-name()=\"Protocolo\"]";
    enviar.xpathMensagens = "//*[local-name()=\"MensagemRetorno\"]";
    // An accepted lote leaves one small file per RPS in XmlImpressao, holding the path of the
    // request's log; a refused one leaves none.
    enviar.ponteirosImpressao = true;
    l.operacoes.push_back(enviar);

    auto situacao = op("ConsultarSituacaoLoteRPS", TznTipoItem::Soap);
    situacao.parametros = QStringList{"Protocolo"};
    situacao.template_ = "ConsultarSituacaoLoteRps.xml";
    situacao.argumentos =
        std::vector<TznArgumento>{Txt("@CNPJFortaleza"), Txt("@InscricaoMunicipal"), Txt("Protocolo!")};
    situacao.comandoEsquema = "ConsultarSituacaoLoteRps";
    situacao.tipoServico = 1;
    situacao.nomeServico = "ConsultarSituacaoLoteRps";
    situacao.prefixoLog = "consultar_situacao_lote_rps_";
    situacao.xpathIdentificador = "//*[local-name()=\"Protocolo\"]";
    // The caller gets the inner document, taken out of the SOAP body and unescaped once.
    // EnviarLoteRPS sets no extraction, so its answer comes back with the content still escaped.
    situacao.extracao = TznExtracao::CorpoEscapada;
    l.operacoes.push_back(situacao);

    auto consulta = op("ConsultarNFSe", TznTipoItem::Soap);
    consulta.parametros = QStringList{"NumeroNfse",           "DataInicial",    "DataFinal",
                                      "TomadorCPFCNPJ",       "TomadorIM",      "IntermediarioRazaoSocial",
                                      "IntermediarioCPFCNPJ", "IntermediarioIM"};
    consulta.template_ = "ConsultarNfse.xml";
    consulta.argumentos = std::vector<TznArgumento>{Txt("@CNPJFortaleza"), Txt("@InscricaoMunicipal"),
                                                    Frag("#Numero"), Frag("#Periodo"), Frag("#Tomador")};
    // The names after # in argumentos refer to these blocks, each with a template and arguments of
    // its own. Renaming a block means changing both places.
    consulta.blocos =
        std::vector<TznBloco>{{"Numero", "NumeroNfse.xml", {Txt("NumeroNfse")}, {"NumeroNfse"}, {}},
                              {"Periodo",
                               "PeriodoEmissao.xml",
                               {Txt("DataInicial"), Txt("DataFinal")},
                               {"DataInicial", "DataFinal"},
                               {}},
                              {"Tomador",
                               "Tomador.xml",
                               {Txt("TomadorCPFCNPJ"), Txt("TomadorIM")},
                               {"TomadorCPFCNPJ"},
                               {"<InscricaoMunicipal></InscricaoMunicipal>"}}};
    consulta.tipoServico = 4;
    consulta.nomeServico = "ConsultarNFSe";
    consulta.prefixoLog = "consultar_nfse_";
    consulta.xpathIdentificador = "//*[local-name()=\"NumeroNfse\"]";
    l.operacoes.push_back(consulta);

    auto cancelar = op("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento"};
    cancelar.template_ = "PedidoCancelamento.xml";
    // With NumeroNFSe 321 the first argument gives the id Cancelamento_321. The signature's
    // reference below uses the same condition and the same text after a #, and the two must stay
    // equal or the signature points at nothing. CodigoMunicipioIBGE=0 sends 0 when the caller
    // passes an empty code.
    cancelar.argumentos = std::vector<TznArgumento>{Txt("?UsarIdCancelamento:'Cancelamento_{NumeroNFSe}"),
                                                    Txt("NumeroNFSe!"),
                                                    Txt("@CNPJ"),
                                                    Txt("@InscricaoMunicipal"),
                                                    Txt("CodigoMunicipioIBGE=0"),
                                                    Txt("CodigoCancelamento"),
                                                    Frag("$assinatura")};
    cancelar.assinar = true;
    cancelar.idAssinatura = "'Assinatura_Cancelamento";
    cancelar.referenciaAssinatura = "?UsarIdCancelamento:'#Cancelamento_{NumeroNFSe}";
    cancelar.envoltorio = "CancelarNfse.xml";
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    l.operacoes.push_back(cancelar);

    auto chave = op("RetornaChave", TznTipoItem::Resposta);
    chave.parametros = QStringList{"NumeroNFSe"};
    chave.argumentos = std::vector<TznArgumento>{Frag("NumeroNFSe!")};
    l.operacoes.push_back(chave);

    auto escapado = op("ExtractEscapedContent", TznTipoItem::Resposta);
    escapado.parametros = QStringList{"XML"};
    escapado.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    escapado.extracao = TznExtracao::Escapada;
    l.operacoes.push_back(escapado);

    auto sincrono = op("EnviarSincrono_ViaProxy", TznTipoItem::Recusado);
    sincrono.recusa = TznRecusa::SincronoInexistente;
    l.operacoes.push_back(sincrono);
    return l;
}

// Builds on TESTE10 by name, so the base has to be registered for as long as this layout is: SetUp
// registers TESTE10 first and TearDown removes it last.
TznDescricaoLayout LayoutTeste2X()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("TESTE2X");
    l.base = QStringLiteral("TESTE10");

    // Replaces the base's signing step with one that signs the document in place. No wrapper is
    // set, so Assinar returns the bare document, and the wrapper moves to EnviarLoteRPS below.
    auto assinar = op("AssinarXML", TznTipoItem::AssinarDocumento);
    assinar.tagRps = 3;
    assinar.xpathNoAssinatura = "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]";
    // XML attribute names are case-sensitive, so the union accepts both spellings of the
    // identifier.
    assinar.xpathIdRps = "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]/@Id|"
                         "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]/@id";
    l.operacoes.push_back(assinar);

    // Only what differs from the base: the wrapper, SOAP 1.2 and the log prefix.
    TznDescricaoOperacao enviar;
    // Filled without op(), which would need a type: a field left at its default here is one that
    // does not differ from the base.
    enviar.apelido = "EnviarLoteRPS";
    enviar.envoltorio = "RecepcionarLoteRps.xml";
    enviar.versaoSoap = TznVersaoSoap::Soap12;
    enviar.prefixoLog = "enviar_lote_2x_";
    l.operacoes.push_back(enviar);

    auto lote = op("ConsultarLoteRPS", TznTipoItem::Soap);
    // Callers set the last parameter as Senha, without the star, and its value must reach the
    // server but appear as asterisks in the log.
    lote.parametros = QStringList{"Protocolo", "Usuario", "*Senha"};
    lote.template_ = "ConsultarLoteRpsCredenciais.xml";
    // Same order as the %s marks in the template that SetUp writes: user, password, protocol.
    // Changing one without the other would send values in the wrong elements.
    lote.argumentos = std::vector<TznArgumento>{Txt("Usuario!"), Txt("Senha!"), Txt("Protocolo!")};
    lote.tipoServico = 2;
    lote.prefixoLog = "consultar_lote_rps_";
    lote.versaoSoap = TznVersaoSoap::Soap12;
    lote.extracao = TznExtracao::CorpoSoap;
    l.operacoes.push_back(lote);
    return l;
}

void NFSeTeste::SetUp()
{
    // When the temporary folder could not be made its path is empty, and the files below would be
    // aimed at the root of the file system.
    ASSERT_TRUE(pasta_.isValid());
    InstalarServicosDFe(std::make_unique<PastaProgramaTeste>(pasta_.path()));
    logErroAnterior_ = DiretorioLogErroAtual();
    // The folder set by AmbienteNFSe is put aside for the length of the case; TearDown restores it
    // from logErroAnterior_.
    DefinirDiretorioLogErroAtual(QString());
    escreverArquivosIniciais(pasta_.path());
    Escrever(QStringLiteral("Templates/TESTE2X/ConsultarLoteRpsCredenciais.xml"),
             QStringLiteral("<ConsultarLoteRps xmlns=\"http://nfse.abrasf.org.br\"><usuario>%s</usuario>"
                            "<senha>%s</senha><protocolo>%s</protocolo></ConsultarLoteRps>"));
    // CURITIBA and MARINGA sign with a lower-case id attribute, RIODEJANEIRO with the default Id.
    // VerificarAssinaturas must be given the spelling of the city in use.
    Escrever(QStringLiteral("nfseLocais.ini"),
             QStringLiteral("[CURITIBA]\nCollectionName=TESTE10\nIdTag=id\n"
                            "[RIODEJANEIRO]\nCollectionName=TESTE2X\n"
                            "[MARINGA]\nCollectionName=TESTE10\nIdTag=id\n"));
    // This folder is a static of the class, shared by all components, so it is cleared before and
    // after a case. While it is empty the print pointers go to XmlImpressao in the program folder,
    // where the tests look for them.
    TznCustomNFSe::setDiretorioXmlImpressao(QString());
    RegistrarLayoutNFSe(LayoutTeste10());
    RegistrarLayoutNFSe(LayoutTeste2X());
}

void NFSeTeste::TearDown()
{
    RemoverLayoutNFSe(QStringLiteral("TESTE2X"));
    RemoverLayoutNFSe(QStringLiteral("TESTE10"));
    TznCustomNFSe::setDiretorioXmlImpressao(QString());
    DefinirDiretorioLogErroAtual(logErroAnterior_);
    InstalarServicosDFe(nullptr);
}

// Replaces the whole file, so a case can overwrite the cities file that SetUp wrote. The ASSERT
// leaves this function alone: the failure is recorded, but the caller goes on running.
void NFSeTeste::Escrever(const QString& relativo, const QString& texto) const
{
    const QString caminho = Caminho(relativo);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// Takes a full path, as a folder listing gives it, not one relative to the program folder as
// Escrever does. A file that cannot be opened reads as an empty string.
QString NFSeTeste::Ler(const QString& caminho) const
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The CNPJ and municipal registration are those of the issuer in the TX2 texts below. The city
// must have a section in nfseLocais.ini.
std::unique_ptr<TznNFSe> NFSeTeste::Componente(const QString& cidade)
{
    auto c = std::make_unique<TznNFSe>();
    const CertificadosTeste& cert = CertificadosTeste::Obter();
    c->setCaminhoCertificado(cert.clientePfx);
    c->setSenhaCertificado(cert.senha);
    c->ArquivoCAs = cert.ca;
    c->CNPJ = QStringLiteral("11222333000181");
    c->InscricaoMunicipal = QStringLiteral("12345");
    c->setCidade(cidade);
    return c;
}

void NFSeTeste::Servidores(const QString& url, const QString& extras)
{
    QString texto;
    for (const char* cidade : {"CURITIBA", "RIODEJANEIRO", "MARINGA"})
        texto += QStringLiteral("[%1]\nSoapURI=http://tempuri.org\nNFSe=%2\n%3\n")
                     .arg(QLatin1String(cidade), url, extras);
    Escrever(QStringLiteral("nfseServidoresHom.ini"), texto);
}

QString NFSeTeste::Tx2Abrasf10(int quantidade, const QString& discriminacao)
{
    QString t = QStringLiteral("formato=tx2\npadrao=NivaroNFSe\nINCLUIR\n");
    for (int i = 1; i <= quantidade; ++i) {
        // Numbers start at 101, so three RPS are 101, 102 and 103. The rate is a fraction here:
        // 150.00 x 0.02 = 3.00 of ISS. The number is filled in before the free text, so a %1
        // inside discriminacao stays as typed.
        t += QStringLiteral(
                 "INCLUIRRPS\nNumeroRps=%1\nSerieRps=1\nTipoRps=1\nDataEmissao=2024-03-05T10:00:00\n"
                 "NaturezaOperacao=51\nOptanteSimplesNacional=1\nIncentivadorCultural=2\nStatus=1\n"
                 "ValorServicos=150.00\nIssRetido=2\nValorIss=3.00\nBaseCalculo=150.00\nAliquota=0.02\n"
                 "ItemListaServico=0502\nDiscriminacao=%2\nCodigoMunicipio=4106902\n"
                 "CnpjPrestador=11222333000181\nInscricaoMunicipalPrestador=12345\n"
                 "CnpjTomador=99888777000166\nRazaoSocialTomador=Cliente Teste Ltda\nSALVARRPS\n")
                 .arg(100 + i)
                 .arg(discriminacao);
    }
    return t + QStringLiteral("SALVAR\n");
}

QString NFSeTeste::Tx2Abrasf2X(int quantidade)
{
    QString t =
        QStringLiteral(
            "formato=tx2\nINCLUIR\nIdLote=L1\nVersaoLote=2.02\nNumeroLote=7\nCnpjLote=11222333000181\n"
            "InscricaoMunicipalLote=12345\nQuantidadeRps=%1\n")
            .arg(quantidade);
    for (int i = 1; i <= quantidade; ++i) {
        // Numbers start at 201 and the rate is a percentage, unlike the 1.0 text: 80.00 x 2.00% =
        // 1.60. The header's QuantidadeRps comes from the same quantidade as this loop, which
        // keeps the two in step.
        t += QStringLiteral(
                 "INCLUIRRPS\nNumeroRps=%1\nSerieRps=A\nTipoRps=1\nDataEmissao=2024-03-05\nStatus=1\n"
                 "Competencia=2024-03-01\nValorServicos=80.00\nValorIss=1.60\nAliquota=2.00\nIssRetido=2\n"
                 "ItemListaServico=05.02\nDiscriminacao=Banho e tosa\nCodigoMunicipio=3304557\n"
                 "ExigibilidadeISS=1\nCnpjPrestador=11222333000181\nInscricaoMunicipalPrestador=12345\n"
                 "CnpjTomador=99888777000166\nRazaoSocialTomador=Cliente Teste Ltda\n"
                 "OptanteSimplesNacional=1\nIncentivoFiscal=2\nSALVARRPS\n")
                 .arg(200 + i);
    }
    return t + QStringLiteral("SALVAR\n");
}

void NFSeTeste::VerificarAssinaturas(const QString& xml, const QString& atributoId, int esperadas)
{
    QTemporaryDir dir;
    const CertificadosTeste& cert = CertificadosTeste::Obter();
    // The space after the name keeps SignatureValue, SignatureMethod and the like out of the
    // count. Checking the total first matters because a document with no signature would pass the
    // loop below without a single check.
    const int total = int(xml.count(QStringLiteral("<Signature ")));
    ASSERT_EQ(total, esperadas) << xml.toStdString();
    const QString arquivo = dir.filePath(QStringLiteral("assinado.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
    // Flushes the text to disk before another process reads it.
    f.close();
    // Without a DTD, xmlsec1 does not know which attributes are identifiers, and a reference such
    // as #Cancelamento_321 would find nothing. A newly signed element has to be added to this
    // list.
    QStringList idAttrs;
    for (const char* elemento : {"InfRps", "LoteRps", "InfDeclaracaoPrestacaoServico",
                                 "InfPedidoCancelamento", "SubstituicaoNfse", "Prestador", "a", "nfse",
                                 "InfRPSComplementar", "DadosComplementares", "Rps"})
        idAttrs << QStringLiteral("--id-attr:") + atributoId << QString::fromLatin1(elemento);
    // Each signature on its own, with the certificate it carries, trusted through the test CA.
    for (int k = 1; k <= total; ++k) {
        QString saida;
        // References may point to the whole document or to a part of it, never outside. The
        // parentheses in the XPath make [k] count over the whole document; without them it would
        // count among the children of one parent.
        const QStringList args = QStringList{QStringLiteral("--verify"),
                                             QStringLiteral("--enabled-reference-uris"),
                                             QStringLiteral("empty,same-doc"),
                                             QStringLiteral("--trusted-pem"),
                                             cert.ca,
                                             QStringLiteral("--node-xpath"),
                                             QStringLiteral("(//*[local-name()='Signature'])[%1]").arg(k)}
                                 << idAttrs << arquivo;
        EXPECT_EQ(Executar(QStringLiteral("xmlsec1"), args, &saida), 0)
            << "assinatura " << k << ": " << saida.toStdString();
    }
}

QString NFSeTeste::LoteDaTela(int quantidade, const char* natureza)
{
    // The replacements here look for exact text of Tx2DaTela, and one that finds nothing changes
    // nothing and raises no error. A change to NaturezaTributacao, QuantidadeRps or NumeroRps
    // there must be repeated here.
    const QString um = Tx2DaTela().replace("NaturezaTributacao=51",
                                           QStringLiteral("NaturezaTributacao=") + QLatin1String(natureza));
    // Splits the text into the header and one RPS block. The header's own INCLUIR is followed by a
    // line break, so it does not match. For quantidade 2 the result is the header with
    // QuantidadeRps=2, then the block twice, as NumeroRps=1 and NumeroRps=2.
    const qsizetype inicio = um.indexOf("INCLUIRRPS");
    QString tx2 =
        um.left(inicio).replace("QuantidadeRps=1", QStringLiteral("QuantidadeRps=%1").arg(quantidade));
    for (int i = 1; i <= quantidade; ++i)
        tx2 += um.mid(inicio).replace("NumeroRps=77", QStringLiteral("NumeroRps=%1").arg(i)) + "\n";
    return tx2;
}

// The screen's TX2 (its field names, decimal commas, the date and time of issue) for one RPS.
QString NFSeTeste::Tx2DaTela(const QString& tomadorCnpj, const QString& discriminacao)
{
    // The header is closed by its own SALVAR before the RPS block opens, whereas in the two texts
    // above the RPS blocks sit inside it. Amounts mix decimal commas and points.
    return QStringLiteral(
               "formato=tx2\npadrao=NivaroNFSe\n\nINCLUIR\nIdLote=\nNumeroLote=1\n"
               "CpfCnpjRemetente=11222333000181\nInscricaoMunicipalRemetente=12345\n"
               "RazaoSocialRemetente=Pet Teste\nQuantidadeRps=1\nCodigoCidadeRemetente=4106902\n"
               "Transacao=true\nVersao=1\nMetodoEnvio=WS\nSALVAR\n\nINCLUIRRPS\nIdRps=\nNumeroRps=77\n"
               "SerieRps=1\nTipoRps=1\nDataEmissao=2026-12-14 10:20:30\nOptanteSimplesNacional=1\n"
               "IncentivadorCultural=2\nSituacaoNota=1\nTipoTributacao=6\nNaturezaTributacao=51\n"
               "RegimeEspecialTributacao=1\nCodigoTributacaoMunicipio=\nValorServicos=150,00\n"
               "ValorDeducoes=0,00\nValorPis=10,00\nValorCofins=0.00\nValorIr=0.00\nValorInss=5,00\n"
               "ValorCsll=0.00\nValorIss=3,00\nValorIssRetido=0.00\nIssRetido=2\nBaseCalculo=150,00\n"
               "ValorLiquidoNfse=137,00\nDescontoIncondicionado=0.00\nDescontoCondicionado=0.00\n"
               "AliquotaISS=2,00\nCodigoItemListaServico=0502\nCodigoCnae=\nDiscriminacaoServico=%2\n"
               "CodigoCidadePrestacao=4106902\nDescricaoCidadePrestacao=CURITIBA\n\n"
               "CpfCnpjPrestador=11222333000181\nInscricaoMunicipalPrestador=12345\n\n"
               "CpfCnpjTomador=%1\nRazaoSocialTomador=Cliente Teste Ltda\nInscricaoMunicipalTomador=\n"
               "EnderecoTomador=Rua A\nNumeroTomador=10\nBairroTomador=Centro\nCodigoCidadeTomador=4106902\n"
               "UfTomador=PR\nCepTomador=80000000\nTelefoneTomador=\nEmailTomador=\n"
               "ExigibilidadeISS=1\nMunicipioIncidencia=4106902\nIncentivoFiscal=2\nCompetencia=2026-12-14\n"
               "CodigoPais=1058\nResponsavelRetencao=1\nSALVARRPS\n")
        .arg(tomadorCnpj, discriminacao);
}

// The middle value keeps one slow run from moving the result as it would move a mean. rodadas must
// be at least 1; for an even number the upper of the two middle values is taken, so 4 runs give
// the third smallest.
double MedianaMs(int rodadas, const std::function<void()>& f)
{
    std::vector<double> tempos;
    for (int i = 0; i < rodadas; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}
