/*
 * Drives the DSF provider of the NFS-e component through its commands and through TznProxyNFSe,
 * checking both what comes back and what a local server received. The free functions build the
 * inputs (an RPS, a lote, two kinds of TX2) and, separately, the fixed-width text whose SHA-1 an
 * RPS must carry, so the signed result is compared with a value not read back from it. The fixture
 * writes the locals file and hands out a component configured for Campinas. A test that sends
 * signs the lote first, then compares the recorded requests with the schemas and with xmlsec1.
 * State stays in the component between calls, in its items' parameters and in files on disk, so
 * the order of steps inside a test matters.
 */
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/dsf_comum.h"
#include "support/certificados_teste.h"
#include "support/provedor_teste.h"
#include "support/servidor_nfse.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

// DSF against the provider stand-in: the RPS digest checked against the published SHA-1 vectors and
// `openssl dgst`, the fixed-width text's rules, the lote valid against the provider's schema and
// signed on its Id as xmlsec1 verifies, the city's SIAFI code and envelope, the cancellation's
// defaults, the proxy road's refusal of homologation and the whole lote query, the print register.

namespace {

// Namespace bound to ns1 in the lote and in the replies the server is given. It is not the city's
// NameSpaceCidade, which is bound to dsf in the SOAP envelope.
const QString kNsLoteDSF = QStringLiteral("http://localhost:8080/WsNFe2/lote");

// Builds one RPS whose number appears both in its Id and in NumeroRPS, so a test can tell which
// RPS it found. Assinatura holds 40 zeros, the length of a SHA-1 in hexadecimal, and signing has
// to replace them. The items add up to 100.00 + 50.50 = 150.50 and the single deduction is 10.00;
// TextoDoRpsDSF and LoteDSF depend on those amounts, so a change here must be made there too.
QString RpsDSF(int numero)
{
    // The marker %1 occurs twice and one arg call fills both places; %2 takes the placeholder
    // digest.
    return QStringLiteral(
               "<RPS Id=\"rps:%1\"><Assinatura>%2</Assinatura><InscricaoMunicipalPrestador>396161</"
               "InscricaoMunicipalPrestador><RazaoSocialPrestador>Pet Teste</RazaoSocialPrestador><TipoRPS>RPS</"
               "TipoRPS><SerieRPS>NF</SerieRPS><NumeroRPS>%1</NumeroRPS><DataEmissaoRPS>2024-03-05T10:00:00</"
               "DataEmissaoRPS><SituacaoRPS>N</SituacaoRPS><SeriePrestacao>99</SeriePrestacao>"
               "<InscricaoMunicipalTomador>0000000</InscricaoMunicipalTomador><CPFCNPJTomador>99888777000166</"
               "CPFCNPJTomador><RazaoSocialTomador>Clínica Pet</RazaoSocialTomador><TipoLogradouroTomador>Rua</"
               "TipoLogradouroTomador><LogradouroTomador>A</LogradouroTomador><NumeroEnderecoTomador>10</"
               "NumeroEnderecoTomador><TipoBairroTomador>Bairro</TipoBairroTomador><BairroTomador>Centro</"
               "BairroTomador><CidadeTomador>6291</CidadeTomador><CidadeTomadorDescricao>Campinas</"
               "CidadeTomadorDescricao><CEPTomador>13000000</CEPTomador><EmailTomador>a@b.com</EmailTomador>"
               "<CodigoAtividade>412040000</CodigoAtividade><AliquotaAtividade>5.00</AliquotaAtividade>"
               "<TipoRecolhimento>A</TipoRecolhimento><MunicipioPrestacao>6291</MunicipioPrestacao>"
               "<MunicipioPrestacaoDescricao>Campinas</MunicipioPrestacaoDescricao><Operacao>A</Operacao>"
               "<Tributacao>T</Tributacao><ValorPIS>0.00</ValorPIS><ValorCOFINS>0.00</ValorCOFINS><ValorINSS>0.00"
               "</ValorINSS><ValorIR>0.00</ValorIR><ValorCSLL>0.00</ValorCSLL><AliquotaPIS>0.00</AliquotaPIS>"
               "<AliquotaCOFINS>0.00</AliquotaCOFINS><AliquotaINSS>0.00</AliquotaINSS><AliquotaIR>0.00</"
               "AliquotaIR><AliquotaCSLL>0.00</AliquotaCSLL><DescricaoRPS>Banho</DescricaoRPS><DDDPrestador>19</"
               "DDDPrestador><TelefonePrestador>32320000</TelefonePrestador><DDDTomador>19</DDDTomador>"
               "<TelefoneTomador>32320001</TelefoneTomador><Deducoes><Deducao><DeducaoPor>Valor</DeducaoPor>"
               "<TipoDeducao>Despesas com Materiais</TipoDeducao><PercentualDeduzir>0.00</PercentualDeduzir>"
               "<ValorDeduzir>10.00</ValorDeduzir></Deducao></Deducoes><Itens><Item><DiscriminacaoServico>Banho"
               "</DiscriminacaoServico><Quantidade>1</Quantidade><ValorUnitario>100.0000</ValorUnitario>"
               "<ValorTotal>100.00</ValorTotal></Item><Item><DiscriminacaoServico>Tosa</DiscriminacaoServico>"
               "<Quantidade>1</Quantidade><ValorUnitario>50.5000</ValorUnitario><ValorTotal>50.50</ValorTotal>"
               "</Item></Itens></RPS>")
        .arg(numero)
        .arg(QString(40, QLatin1Char('0')));
}

// Wraps RPS numbered from 1 to quantidade in one lote, with header totals that follow the count:
// for 2 RPS, QtdRPS is 2, the services total 2 x 150.50 = 301 and the deductions 2 x 10 = 20. The
// Id on the Lote element is what the lote's signature refers to.
QString LoteDSF(int quantidade)
{
    QString rps;
    for (int i = 1; i <= quantidade; ++i)
        rps += RpsDSF(i);
    // The RPS text is inserted by the last arg call, when markers %1 to %4 are already gone, so
    // nothing inside it can be mistaken for the place of a header value.
    return QStringLiteral(
               "<ns1:ReqEnvioLoteRPS xmlns:ns1=\"%1\" xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\"><Cabecalho>"
               "<CodCidade>6291</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente>"
               "<RazaoSocialRemetente>Pet Teste</RazaoSocialRemetente><transacao>true</transacao><dtInicio>"
               "2024-03-05</dtInicio><dtFim>2024-03-05</dtFim><QtdRPS>%2</QtdRPS><ValorTotalServicos>%3"
               "</ValorTotalServicos><ValorTotalDeducoes>%4</ValorTotalDeducoes><Versao>1</Versao><MetodoEnvio>WS"
               "</MetodoEnvio></Cabecalho><Lote Id=\"lote:1\">%5</Lote></ns1:ReqEnvioLoteRPS>")
        .arg(kNsLoteDSF)
        .arg(quantidade)
        .arg(FloatParaXml(150.5 * quantidade))
        .arg(FloatParaXml(10.0 * quantidade))
        .arg(rps);
}

// Makes a parameter set for the digest text without needing a component. All eleven names are
// registered before any value is set, so a name missing from valores still exists in the set.
TznParams ParametrosDigest(const std::vector<std::pair<QString, QString>>& valores)
{
    TznParams p;
    for (const char* n : {"InscMunPrestador", "SerieRPS", "NumeroRPS", "DataEmissaoRPS", "Tributacao", "SituacaoRPS",
                          "TipoRecolhimento", "ValorServico", "ValorDeducao", "CodigoAtividade", "CPFCNPJTomador"})
        p.RegisterParam(QLatin1String(n));
    for (const auto& [nome, valor] : valores)
        p.SetParamValue(nome, valor);
    return p;
}

// The digest text of the lote's RPS: two items of 100.00 and 50.50 and a deduction of 10.00.
QString TextoDoRpsDSF(int numero)
{
    // The widths are 11 for the inscription, 5 for the series (padded with spaces), 12 for the
    // number, 8 for the date, 2 for the taxation letter, 1 for the situation, 1 for the
    // withholding, 15 and 15 for the amounts, 10 for the activity and 14 for the tomador's
    // document: 94 in all. Amounts are in cents without a separator, and the first is net of the
    // deduction: 150.50 - 10.00 = 140.50 gives 14050, and the deduction gives 1000.
    return QStringLiteral("00000396161NF   %1").arg(numero, 12, 10, QLatin1Char('0')) + "20240305T NN" +
           "000000000014050" + "000000000001000" + "0412040000" + "99888777000166";
}

} // namespace

class ProvedorDSFTest : public ProvedorTeste
{
protected:
    // Sets up a single city, Campinas, under the DSF provider, with "Id" as the signed attribute's
    // name.
    ProvedorDSFTest() : ProvedorTeste({{"CAMPINAS", "DSF", "Id"}}) {}
    void SetUp() override
    {
        // The base fixture goes first because nfseLocais.ini is then written again in full, with
        // the city's namespace line added at the end. Without that line the provider refuses to
        // build an envelope, as CidadeSemCodigoOuNamespace shows.
        ProvedorTeste::SetUp();
        Escrever("nfseLocais.ini",
                 LocaisDasCidades(cidades_) + "NameSpaceCidade=http://proces.wsnfe2.dsfnet.com.br\n");
    }
    // The inscription has 6 digits on purpose of the width checks: it appears as 000396161 in
    // queries and pointer file names and as 00000396161 in the digest text. The caller owns the
    // component, and a TznProxyNFSe made from it holds a plain pointer, so the component has to be
    // declared first.
    std::unique_ptr<TznNFSe> ComponenteDSF()
    {
        auto c = Componente(QStringLiteral("CAMPINAS"));
        c->InscricaoMunicipal = QStringLiteral("396161");
        return c;
    }
};

// SHA-1 of the published vectors (FIPS 180), and the fixed-width text's rules.
TEST_F(ProvedorDSFTest, DigestDoRps)
{
    EXPECT_EQ(Sha1HexDSF("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // This message has 56 bytes; with the end marker and the 8-byte length it passes 64, so the
    // padding needs a second block, which the short vector above does not exercise.
    EXPECT_EQ(Sha1HexDSF("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Sha1HexDSF(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");

    // The cases below change entries by position, so the order is part of the test: 3 is the issue
    // date, 6 the withholding type and 7 the service value. The tomador's document is written with
    // punctuation here, and the expected text has its 14 digits alone.
    const std::vector<std::pair<QString, QString>> base{
        {"InscMunPrestador", "396161"},  {"SerieRPS", "NF"},       {"NumeroRPS", "1"},
        {"DataEmissaoRPS", "2024-03-05T10:00:00"}, {"Tributacao", "T"}, {"SituacaoRPS", "N"},
        {"TipoRecolhimento", "A"},      {"ValorServico", "150.50"}, {"ValorDeducao", "10.00"},
        {"CodigoAtividade", "412040000"}, {"CPFCNPJTomador", "99.888.777/0001-66"}};
    const QString texto = TextoAssinaturaRpsDSF(ParametrosDigest(base));
    EXPECT_EQ(texto, TextoDoRpsDSF(1));
    EXPECT_EQ(texto.size(), 94);
    // The withholding letter becomes a yes or no: A and N give N, R gives S, and a missing type
    // gives S as well.
    const std::vector<std::pair<QString, QString>> recolhimentos{{"A", "N"}, {"N", "N"}, {"R", "S"}, {"", "S"}};
    for (const auto& [tipo, esperado] : recolhimentos) {
        auto valores = base;
        valores[6].second = tipo;
        // Offset 39 is the sum of the fields before the withholding flag: 11 + 5 + 12 + 8 + 2 + 1.
        EXPECT_EQ(TextoAssinaturaRpsDSF(ParametrosDigest(valores)).mid(39, 1), esperado) << tipo.toStdString();
    }
    // A text that is no number must stop the digest rather than count as zero, and the message has
    // to name the parameter. The copy is changed a second time further down, so both values are
    // wrong by then.
    auto semValor = base;
    semValor[7].second = "cento e cinquenta";
    EXPECT_EQ(MensagemDaFalha([&] { TextoAssinaturaRpsDSF(ParametrosDigest(semValor)); }),
              "Valor inválido para o parâmetro ValorServico: \"cento e cinquenta\"");
    // With the date wrong too, the date is told: it comes first in the text.
    semValor[3].second = "ontem";
    EXPECT_EQ(MensagemDaFalha([&] { TextoAssinaturaRpsDSF(ParametrosDigest(semValor)); }),
              "xsdDateTime não está no formato \"[-]YYYY-MM-DDThh:mm:ss.zzzzzzz[Z|(+|-)hh:mm]\".");

    // The same text through `openssl dgst -sha1`.
    QTemporaryDir dir;
    QFile f(dir.filePath("texto.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file gets exactly the text's bytes, with no newline, since an extra byte would change
    // the digest. It is closed before openssl runs so that buffered bytes are on disk.
    f.write(texto.toLatin1());
    f.close();
    QString saida;
    ASSERT_EQ(Executar("openssl", {"dgst", "-sha1", "-r", f.fileName()}, &saida), 0);
    // With -r, openssl prints the digest first and the file name after a space, so the first field
    // is the digest.
    EXPECT_EQ(saida.section(' ', 0, 0).trimmed(), Sha1HexDSF(texto));

    // Widths by city, the letter case of its key ignored; a city outside the model refused.
    EXPECT_EQ(FormatarInscricaoDSF("campinas", "123"), "000000123");
    EXPECT_EQ(FormatarInscricaoDSF("NovaIguacu", "1234567"), "1234567");
    EXPECT_EQ(MensagemDaFalha([] { FormatarInscricaoDSF("Curitiba", "1"); }), "Cidade DSF não suportada");
}

// The lote signed through the proxy road: each RPS's digest of its items and deductions, the lote
// valid against the provider's schema and its signature verified by xmlsec1; the head office's CNPJ
// stands in only while signing.
TEST_F(ProvedorDSFTest, LoteAssinadoValidoEVerificado)
{
    Servicos({});
    auto c = ComponenteDSF();
    TznProxyNFSe proxy(c.get());
    // CnpjMatriz travels as an extra parameter of this one call. The next line checks that the
    // component has its own CNPJ back, because a head office's number left behind would carry over
    // into later calls.
    const QString assinado = proxy.AssinarXML(LoteDSF(2), "CnpjMatriz=44555666000199");
    EXPECT_EQ(c->CNPJ, "11222333000181");
    ValidarContraEsquemaOficial(assinado, "nfse-municipal/DSF/ReqEnvioLoteRPS.xsd");
    QString saida;
    EXPECT_EQ(VerificarComXmlsec1(assinado, "Lote", &saida), 0) << saida.toStdString();
    // The RPS was built with an accented "Clínica"; the signed lote must have the name without its
    // accent.
    EXPECT_TRUE(assinado.contains("Clinica Pet"));
    TznXPath doc(assinado);
    const auto digests = doc.Selecionar("//*[local-name()='RPS']/*[local-name()='Assinatura']");
    ASSERT_EQ(digests.size(), 2u);
    // Both RPS have the same amounts and differ by number, so comparing each with its own text
    // shows that the digests were not mixed up or computed once for the whole lote.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ValorDoNo(digests[size_t(i)]), Sha1HexDSF(TextoDoRpsDSF(i + 1)));
    // The signature needs an Id to refer to, so a Lote without one is refused instead of being
    // returned unsigned.
    VerificarRecusas({{"lote sem Id", [&] { proxy.AssinarXML("<Lote><RPS/></Lote>", QString()); },
                       "Não foi possível encontrar o atributo \"Id\" do Lote para efetuar a assinatura"}});
}

// The values an RPS's digest covers: its items' totals and its deductions added up exactly, an
// item or a deduction without its value counting 0 (the RPS is still signed), a value that is no
// number refused.
TEST_F(ProvedorDSFTest, ValoresDoDigestSomadosPorRps)
{
    Servicos({});
    auto c = ComponenteDSF();
    TznProxyNFSe proxy(c.get());
    // One variation of the lote: the text de is replaced by para, and an empty para removes the
    // element altogether. An empty de leaves the lote as built. The last two fields are the sums
    // expected in the digest's parameters, as text with two decimals.
    struct Caso
    {
        const char* nome;
        QString de, para;
        const char* servicos;
        const char* deducoes;
    };
    // In the last case 0.29 + 50.50 must give 50.79. The value 0.29 has no exact binary form (0.29
    // x 100 truncates to 28), so a sum that passes through truncated doubles could lose a cent and
    // change the digest.
    const Caso casos[] = {
        {"dois itens e uma dedução", {}, {}, "150.50", "10.00"},
        {"item sem valor", "<ValorTotal>50.50</ValorTotal>", {}, "100.00", "10.00"},
        {"dedução sem valor", "<ValorDeduzir>10.00</ValorDeduzir>", {}, "150.50", "0.00"},
        {"centavos somados", "<ValorTotal>100.00</ValorTotal>", "<ValorTotal>0.29</ValorTotal>", "50.79",
         "10.00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A lote of one RPS is used because the sums are read from the digest item after signing,
        // and that item is shared by the RPS of a lote.
        QString lote = LoteDSF(1);
        if (!caso.de.isEmpty())
            lote.replace(caso.de, caso.para);
        const QString assinado = proxy.AssinarXML(lote, QString());
        // The parameters are read after AssinarXML, which fills them from the RPS's items and
        // deductions. The digest in the document is then compared with one computed from these
        // same parameters, which ties the checked sums to what was signed.
        const TznParams& p = c->ObterItem("GerarAssinaturaAdicional").Parametros();
        EXPECT_EQ(p.GetParamValue("ValorServico").toStdString(), caso.servicos);
        EXPECT_EQ(p.GetParamValue("ValorDeducao").toStdString(), caso.deducoes);
        TznXPath doc(assinado);
        const auto digest = doc.Selecionar("//*[local-name()='RPS']/*[local-name()='Assinatura']");
        ASSERT_EQ(digest.size(), 1u);
        EXPECT_EQ(ValorDoNo(digest.front()), Sha1HexDSF(TextoAssinaturaRpsDSF(p)));
    }
    VerificarRecusas({{"valor que não é número",
                       [&] {
                           // Two commas cannot be read as a decimal separator, so the value is
                           // refused with the conversion's own message and no digest is written
                           // from it.
                           proxy.AssinarXML(QString(LoteDSF(1))
                                                .replace("<ValorTotal>50.50</ValorTotal>",
                                                         "<ValorTotal>50,50,1</ValorTotal>"),
                                            QString());
                       },
                       "'50,50,1' is not a valid floating point value"}});
}

// The web services: the lote to the test service in homologation in the city's envelope, escaped,
// with its pointer files; the proxy road refuses homologation; in production the note query, the
// whole lote query and the cancellation with its defaults, each document valid against its schema.
TEST_F(ProvedorDSFTest, ServicosPeloProxy)
{
    const QString retornoEnvio =
        "<ns1:RetornoEnvioLoteRPS xmlns:ns1=\"" + kNsLoteDSF +
        "\"><Cabecalho><Sucesso>true</Sucesso><InfoLote><NumeroLote>777</NumeroLote></InfoLote></Cabecalho>"
        "</ns1:RetornoEnvioLoteRPS>";
    // The description has an escaped HTML line break, which the print register must turn into "|".
    // The note carries the RPS number and series but not the RPS itself, so the register has to
    // look for that elsewhere.
    const QString nota = "<Nota><NumeroNota>901</NumeroNota><InscricaoMunicipalPrestador>396161"
                         "</InscricaoMunicipalPrestador><NumeroRPS>2</NumeroRPS><SerieRPS>NF</SerieRPS>"
                         "<DescricaoRPS>Banho&lt;br /&gt;Tosa</DescricaoRPS></Nota>";
    // The same reply serves queries by number and by RPS, and also the queries that complete a
    // lote.
    const QString retornoNota = "<ns1:RetornoConsultaNFSeRPS xmlns:ns1=\"" + kNsLoteDSF +
                                "\"><Cabecalho><Sucesso>true</Sucesso></Cabecalho><Notas>" + nota +
                                "</Notas></ns1:RetornoConsultaNFSeRPS>";
    // The lote query's reply lists two notes by number alone. A whole query has to replace each
    // entry by the full note, at the cost of one further request per entry.
    const QString retornoLote =
        "<ns1:RetornoConsultaLote xmlns:ns1=\"" + kNsLoteDSF +
        "\"><Cabecalho><Sucesso>true</Sucesso></Cabecalho><ListaNFSe><ConsultaNFSe><NumeroNFe>901</NumeroNFe>"
        "</ConsultaNFSe><ConsultaNFSe><NumeroNFe>902</NumeroNFe></ConsultaNFSe></ListaNFSe>"
        "</ns1:RetornoConsultaLote>";
    const QString retornoCancelamento =
        "<ns1:RetornoCancelamentoNFSe xmlns:ns1=\"" + kNsLoteDSF +
        "\"><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NotasCanceladas><Nota><NumeroNota>901</NumeroNota>"
        "</Nota></NotasCanceladas></ns1:RetornoCancelamentoNFSe>";
    // The server answers in SOAP 1.1 with the reply escaped inside the element named "return",
    // which the component must unescape before reading it.
    const auto rota = [](const QString& corpo) {
        return QJsonObject{{"soap", "1.1"}, {"modo", "escapado"}, {"corpo", corpo}, {"resultado", "return"}};
    };
    ServidorNFSe servidor({{"/teste", rota(retornoEnvio)},
                           {"/nota", rota(retornoNota)},
                           {"/lote", rota(retornoLote)},
                           {"/cancela", rota(retornoCancelamento)}});
    Servicos({{"testeEnviar", servidor.Url("/teste")},
              {"consultarNFSeRps", servidor.Url("/nota")},
              {"consultarLote", servidor.Url("/lote")},
              {"cancelar", servidor.Url("/cancela")}});
    auto c = ComponenteDSF();
    // Both folders are set before the send because the send writes there, and the print register
    // at the end of the test relies on those files. The print folder is set through a static
    // method, so it is not tied to this component.
    c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
    TznCustomNFSe::setDiretorioXmlImpressao(Caminho("Impressao"));
    TznProxyNFSe proxy(c.get());

    const QString lote = proxy.AssinarXML(LoteDSF(2), QString());
    // The send's result is the NumeroLote taken from the reply, not the reply itself.
    EXPECT_EQ(proxy.Enviar(lote, QString()), "777");
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    const QString envio = servidor.Requisicoes().at(0);
    EXPECT_EQ(servidor.Cabecalhos(0).value("caminho").toString(), "/teste");
    EXPECT_TRUE(envio.contains("xmlns:dsf=\"http://proces.wsnfe2.dsfnet.com.br\"><soapenv:Body><dsf:testeEnviar"))
        << envio.toStdString();
    EXPECT_TRUE(envio.contains("<mensagemXml>&lt;ns1:ReqEnvioLoteRPS")) << envio.toStdString();
    // A pointer file's name is made of the 9-digit inscription, the RPS number and its series, so
    // there is one file per RPS of the lote.
    EXPECT_EQ(QDir(Caminho("Impressao")).entryList(QDir::Files, QDir::Name),
              (QStringList{"000396161_1_NF_RPS.txt", "000396161_2_NF_RPS.txt"}));
    VerificarRecusas({{"nota em homologação", [&] { proxy.ConsultarNota("901", QString()); },
                       "Não existem servidores de Homologação para esse município.\r\nPara testar a comunicação, "
                       "utilize as seguintes configurações:\r\nComponente NFSe: Ambiente=1 ou NFSe.Ambiente = "
                       "akProducao"}});
    // The count is unchanged, which shows that the refusal came before any request went out.
    ASSERT_EQ(servidor.Requisicoes().size(), 1);

    // The same component moves to production here; the queries and the cancellation below depend
    // on it.
    c->Ambiente = akProducao;
    const QString porNumero = proxy.ConsultarNota("901", QString());
    EXPECT_TRUE(porNumero.contains("<NumeroNota>901</NumeroNota>")) << porNumero.toStdString();
    const QString porRps = proxy.ConsultarNFSePorRPS("2", "A", "RPS", QString());
    EXPECT_TRUE(porRps.contains("<NumeroRPS>2</NumeroRPS>")) << porRps.toStdString();
    // The lote query is followed by one note query for each of the two entries. Both get the same
    // canned note, so the test counts the notes rather than comparing their numbers.
    const QString completo = proxy.ConsultarLote("777", "ConsultaCompleta=true");
    EXPECT_EQ(completo.count("<Nota>"), 2) << completo.toStdString();
    EXPECT_FALSE(completo.contains("ConsultaNFSe")) << completo.toStdString();
    // The option's value is compared with its letter case: "True" is not "true", so the reply
    // comes back with its entries as they were and no further queries are made.
    const QString parcial = proxy.ConsultarLote("777", "ConsultaCompleta=True");
    EXPECT_EQ(parcial.count("<ConsultaNFSe>"), 2) << parcial.toStdString();
    // An inscription of fewer than 6 digits goes with leading zeros.
    c->InscricaoMunicipal = QStringLiteral("3961");
    // The reason has 81 characters and is replaced by the default, as the request checked below
    // shows. The part after the underscore in 901_AB12 does not reach CodigoVerificacao, which
    // carries CANCELARNOTA.
    const QString cancelado = proxy.CancelarNota("901_AB12", "Cabecalho=true;MotivoCancelamento=" + QString(81, 'x'));
    EXPECT_TRUE(cancelado.contains("<Cancelada>true</Cancelada>")) << cancelado.toStdString();

    const QStringList pedidos = servidor.Requisicoes();
    // 1 send, 2 note queries, 2 lote queries with 2 note queries for the whole one, 1 cancellation.
    ASSERT_EQ(pedidos.size(), 8);
    // The document travels as escaped text inside the SOAP body, so it is unescaped first; until
    // then there is no element with the wanted name to find.
    const auto documento = [](const QString& requisicao, const char* raiz) {
        return ElementoDaRequisicao(TznCustomNFSe::DecodificarXml(ExtrairCorpoSoap(requisicao)), raiz);
    };
    const QString consultaNota = documento(pedidos.at(1), "ReqConsultaNFSeRPS");
    EXPECT_TRUE(consultaNota.contains("<Nota Id=\"nota:901\"><InscricaoMunicipalPrestador>000396161<"))
        << consultaNota.toStdString();
    EXPECT_TRUE(consultaNota.contains("<CodigoVerificacao>CONSULTARNOTA<")) << consultaNota.toStdString();
    EXPECT_TRUE(consultaNota.contains("<CodCidade>6291</CodCidade>")) << consultaNota.toStdString();
    QString saida;
    EXPECT_EQ(VerificarComXmlsec1(consultaNota, "Lote", &saida), 0) << saida.toStdString();
    const QString consultaRps = documento(pedidos.at(2), "ReqConsultaNFSeRPS");
    // The query was called with "A", yet SeriePrestacao goes as 99, the same value the RPS itself
    // has.
    EXPECT_TRUE(consultaRps.contains("<NumeroRPS>2</NumeroRPS><SeriePrestacao>99</SeriePrestacao>"))
        << consultaRps.toStdString();
    ValidarContraEsquemaOficial(consultaRps, "nfse-municipal/DSF/ReqConsultaNFSeRPS.xsd");
    const QString cancelamento = documento(pedidos.last(), "ReqCancelamentoNFSe");
    // The cancellation pads the inscription to 6 digits, so 3961 becomes 003961, while the note
    // query above carries 9 digits.
    EXPECT_TRUE(cancelamento.contains("<InscricaoMunicipalPrestador>003961<")) << cancelamento.toStdString();
    EXPECT_TRUE(cancelamento.contains("<CodigoVerificacao>CANCELARNOTA</CodigoVerificacao><MotivoCancelamento>"
                                      "CANCELAMENTO</MotivoCancelamento>"))
        << cancelamento.toStdString();
    ValidarContraEsquemaOficial(cancelamento, "nfse-municipal/DSF/ReqCancelamentoNFSe.xsd");
    EXPECT_EQ(VerificarComXmlsec1(cancelamento, "Lote", &saida), 0) << saida.toStdString();

    // The print register: a send's reply refused; a note with its RPS through the pointer file, its
    // line breaks as "|".
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    registro.Parametros().SetParamValue("XML", retornoEnvio);
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }),
              "Não é possível a impressão de NFSe com retorno do Envio. Favor usar o retorno das outras rotinas de "
              "consulta (Consulta de Nota ou Consulta de NFSe/RPS).");
    registro.Parametros().SetParamValue("XML", retornoNota);
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    // An element with Id "rps:2" is not in the note's reply; it was in the lote sent earlier.
    // Finding it here shows that the pointer file led back to that lote. The component's
    // inscription is 3961 by now, while the file's name has the note's 396161.
    EXPECT_TRUE(impressao.contains("<Registro><RPS Id=\"rps:2\">")) << impressao.toStdString();
    EXPECT_FALSE(impressao.contains("<Rps>")) << impressao.toStdString();
    EXPECT_TRUE(impressao.contains("<DescricaoRPS>Banho|Tosa</DescricaoRPS>")) << impressao.toStdString();
    // The break is an HTML break escaped twice: the ampersands of the first escaping are
    // themselves escaped.
    EXPECT_EQ(c->ExecutarComando("RetornaStringQuebraDeLinha"), "&amp;lt;br /&amp;gt;");

    // The replies without notes are refused where notes are printed; the RPS mode looks for RPS
    // in what it is given, and a mode the register does not know is refused as such.
    const struct
    {
        int modo;
        QString xml, mensagem;
    } modos[] = {{2, retornoEnvio, "Não foi possível encontrar RPS na lista"},
                 {2, retornoLote, "Não foi possível encontrar RPS na lista"},
                 {1, retornoEnvio, "Modo não suportado para essa rotina"}};
    for (const auto& m : modos) {
        SCOPED_TRACE(m.modo);
        // The mode stays set in the component, so each case writes both the mode and the XML
        // before running the command.
        c->ConfiguracoesImpressao.ModoImpressao = m.modo;
        registro.Parametros().SetParamValue("XML", m.xml);
        EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("GerarRegisterXml"); }), m.mensagem);
    }
}

// The print register of a note with the send's log given: the RPS found there goes in the record as
// it is, without an "Rps" element around it, its line breaks written as "|" like the note's.
TEST_F(ProvedorDSFTest, RegistroComRpsDoLogEnviado)
{
    const QString rps = RpsDSF(2).replace("<DescricaoRPS>Banho</DescricaoRPS>",
                                          "<DescricaoRPS>Banho e tosa&lt;br /&gt;Perfume</DescricaoRPS>");
    // Putting the changed RPS 2 in place of RPS 1 works on an exact text match. If the match
    // failed, the lote would silently keep RPS 1, so the next line makes sure the new text is
    // there.
    const QString lote = LoteDSF(1).replace(RpsDSF(1), rps);
    ASSERT_TRUE(lote.contains("Perfume"));
    const QString retorno =
        "<ns1:RetornoConsultaNFSeRPS xmlns:ns1=\"" + kNsLoteDSF +
        "\"><Cabecalho><Sucesso>true</Sucesso></Cabecalho><Notas><Nota><NumeroNota>901"
        "</NumeroNota><InscricaoMunicipalPrestador>396161</InscricaoMunicipalPrestador>"
        "<NumeroRPS>2</NumeroRPS><SerieRPS>NF</SerieRPS><DescricaoRPS>Banho</DescricaoRPS>"
        "</Nota></Notas></ns1:RetornoConsultaNFSeRPS>";
    auto c = ComponenteDSF();
    c->ConfiguracoesImpressao.ModoImpressao = 3;
    TznCollectionItem& registro = c->ObterItem("GerarRegisterXml");
    registro.Parametros().SetParamValue("XML", retorno);
    // The sent lote is handed over as text, so this test needs no earlier send and no pointer
    // file.
    registro.Parametros().SetParamValue("RpsLogEnvio", lote);
    const QString impressao = c->ExecutarComando("GerarRegisterXml");
    EXPECT_TRUE(impressao.contains("<Registro><RPS Id=\"rps:2\">")) << impressao.toStdString();
    EXPECT_FALSE(impressao.contains("<Rps>")) << impressao.toStdString();
    EXPECT_TRUE(impressao.contains("<DescricaoRPS>Banho e tosa|Perfume</DescricaoRPS>"))
        << impressao.toStdString();
    EXPECT_TRUE(impressao.contains("<Nfse><Nota><NumeroNota>901</NumeroNota>")) << impressao.toStdString();
}

// The city's SIAFI code: a city of the model without one in the table, and the locals file without
// the city's namespace, are refused before anything is sent.
TEST_F(ProvedorDSFTest, CidadeSemCodigoOuNamespace)
{
    ServidorNFSe servidor({});
    Servicos({{"consultarLote", servidor.Url("/lote")}});
    // The table has a valid row, but for another city: the component looks for 3509502, Campinas,
    // and finds only 3552205. A table with rows shows that the failure is the missing city and not
    // an empty file.
    Escrever("Esquemas/DSF/Cidades.csv", "CodIBGE;CodSIAFI\n3552205;7145\n");
    auto c = ComponenteDSF();
    c->Ambiente = akProducao;
    TznCollectionItem& lote = c->ObterItem("ConsultaLote");
    lote.Parametros().SetParamValue("NumeroLote", "1");
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("ConsultaLote"); }),
              "Problema ao buscar informações da cidades no arquivos Cidades.csv: Informação do município não "
              "encontrada: CodIBGE; Valor buscado: 3509502");
    // The city's row is put back so that the same component passes the code lookup and stops at
    // the namespace instead. This also shows that the table is read again after a failed lookup.
    Escrever("Esquemas/DSF/Cidades.csv", "CodIBGE;CodSIAFI\n3509502;6291\n");
    Escrever("nfseLocais.ini", LocaisDasCidades(cidades_));
    EXPECT_EQ(MensagemDaFalha([&] { c->ExecutarComando("ConsultaLote"); }),
              "NameSpaceCidade não encontrado no arquivo nfseLocais.ini.");
    EXPECT_TRUE(servidor.Requisicoes().isEmpty());
}

// Figures, not checks (run with --gtest_also_run_disabled_tests, on one core): a 50-RPS lote signed
// (every RPS's digest, then the lote on its Id) and checked against the provider's schema, beside the
// bare digest and the bare lote signature measured in the same run.
TEST_F(ProvedorDSFTest, DISABLED_BenchmarkDSF)
{
    Servicos({});
    auto c = ComponenteDSF();
    TznProxyNFSe proxy(c.get());
    const QString lote = LoteDSF(50);
    QString semDigests = lote;
    // Removes the placeholder element from all 50 RPS, leaving the lote's own signature to be
    // timed without the digests.
    semDigests.remove(QStringLiteral("<Assinatura>") + QString(40, '0') + QStringLiteral("</Assinatura>"));
    const QString esquema = QDir(PastaSchemasInstalados()).filePath("nfse-municipal/DSF/ReqEnvioLoteRPS.xsd");
    QStringList erros;
    // Run once before timing, as the timed calls ignore their results: a lote that failed
    // validation would otherwise still give a figure.
    ASSERT_TRUE(ValidarComEsquema(proxy.AssinarXML(lote, QString()).toUtf8(), esquema, erros))
        << erros.join('\n').toStdString();
    TznCollectionItem& rps = c->ObterItem("GerarAssinaturaAdicional");
    const std::vector<std::pair<QString, QString>> valores{
        {"InscMunPrestador", "396161"},  {"SerieRPS", "NF"},          {"NumeroRPS", "1"},
        {"DataEmissaoRPS", "2024-03-05T10:00:00"}, {"Tributacao", "T"}, {"SituacaoRPS", "N"},
        {"TipoRecolhimento", "A"},       {"ValorServico", "150.50"},   {"ValorDeducao", "10.00"},
        {"CodigoAtividade", "412040000"}, {"CPFCNPJTomador", "99888777000166"}};
    // The digest command works from the item's parameters, so they are filled once here and the
    // timed call measures the command alone.
    for (const auto& [nome, valor] : valores)
        rps.Parametros().SetParamValue(nome, valor);
    // Odd repetition counts give the median a single middle sample. The cheapest step is repeated
    // most, since its time is closest to the clock's noise.
    const double digestMs = MedianaMs(2001, [&] { c->ExecutarComando("GerarAssinaturaAdicional"); });
    const double loteSoMs = MedianaMs(21, [&] { proxy.AssinarXML(semDigests, QString()); });
    const double loteMs = MedianaMs(9, [&] {
        QStringList e;
        ValidarComEsquema(proxy.AssinarXML(lote, QString()).toUtf8(), esquema, e);
    });
    // At 50 RPS per lote the target of 1000 RPS per second means 50 ms: 50 x 1000 / 50 = 1000. The
    // ratio divides the whole time by 50 digests plus the bare signature; what exceeds 1 is work
    // outside those two, schema validation included.
    std::printf("DSF: lote de 50 RPS assinado (digest de cada RPS e o lote) e validado (mediana) %.2f ms "
                "(%.0f RPS por segundo; meta 1000)\n  digest de um RPS %.4f ms; assinatura do lote sem os digests "
                "%.2f ms; razão lote / (50 digests + lote) %.2f\n",
                loteMs, 50.0 * 1000.0 / loteMs, digestMs, loteSoMs, loteMs / (50 * digestMs + loteSoMs));
}

// The TX2 in the provider's field names onto the lote (its RPS with deductions and items): the head
// office's CNPJ as the sender, a digest placeholder in each RPS, and once signed a lote valid against
// the provider's schema whose digest covers the items and deductions.
TEST_F(ProvedorDSFTest, Tx2ViraLoteAssinavel)
{
    Servicos({});
    auto c = ComponenteDSF();
    TznProxyNFSe proxy(c.get());
    QString tx2 = "formato=tx2\nINCLUIR\nCodCidade=6291\nCPFCNPJRemetente=11222333000181\nRazaoSocialRemetente=Pet\n"
                  "transacao=true\ndtInicio=2024-03-05\ndtFim=2024-03-05\nQtdRPS=1\nValorTotalServicos=150.50\n"
                  "ValorTotalDeducoes=10.00\nVersao=1\nMetodoEnvio=WS\nIdLote=lote:1\nSALVAR\nINCLUIRRPS\nIdRps=rps:1\n";
    TznXPath rps(RpsDSF(1));
    // Copies the RPS's simple fields as name=value lines. An element whose first child is another
    // element (Deducoes, Itens) is skipped, since those become records of their own below; this
    // relies on the RPS text having no white space between elements. Assinatura is left out so
    // that the placeholder found later must come from the conversion.
    for (xmlNode* n = rps.Raiz()->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && n->children && n->children->type == XML_TEXT_NODE &&
            NomeLocal(n) != QStringLiteral("Assinatura"))
            tx2 += NomeLocal(n) + "=" + ValorDoNo(n) + "\n";
    tx2 += "INCLUIRDEDUCAO\nDeducaoPor=Valor\nTipoDeducao=Despesas com Materiais\nPercentualDeduzir=0.00\n"
           "ValorDeduzir=10.00\nSALVARDEDUCAO\n";
    // Quantity is 1, so the same value serves as unit price and total, and the items add up to the
    // 150.50 stated in the header.
    for (const auto& [descricao, valor] : {std::pair{"Banho", "100.00"}, std::pair{"Tosa", "50.50"}})
        tx2 += QStringLiteral("INCLUIRITEM\nDiscriminacaoServico=%1\nQuantidade=1\nValorUnitario=%2\nValorTotal=%2\n"
                              "SALVARITEM\n")
                   .arg(QLatin1String(descricao), QLatin1String(valor));
    tx2 += "SALVARRPS\n";
    // The TX2 names 11222333000181 as the sender, and CnpjMatriz must take its place in the
    // generated lote.
    const QString xml = proxy.GerarXMLPorTX2(tx2, "CnpjMatriz=44555666000199");
    EXPECT_TRUE(xml.contains("<CPFCNPJRemetente>44555666000199</CPFCNPJRemetente>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Assinatura>" + QString(40, '0') + "</Assinatura>")) << xml.toStdString();
    // Signing is a second step on the generated XML: until then the RPS holds 40 zeros, and
    // afterwards the digest of the items and deduction given in the TX2.
    const QString assinado = proxy.AssinarXML(xml, QString());
    ValidarContraEsquemaOficial(assinado, "nfse-municipal/DSF/ReqEnvioLoteRPS.xsd");
    EXPECT_TRUE(assinado.contains("<Assinatura>" + Sha1HexDSF(TextoDoRpsDSF(1)) + "</Assinatura>"))
        << assinado.toStdString();
    QString saida;
    EXPECT_EQ(VerificarComXmlsec1(assinado, "Lote", &saida), 0) << saida.toStdString();
}

// The synchronous send: one RPS goes unescaped in the synchronous envelope; a lote of two is refused
// before anything is sent; the send after either is asynchronous again.
TEST_F(ProvedorDSFTest, EnvioSincronoDeUmRps)
{
    const QString retorno = "<ns1:RetornoEnvioLoteRPS xmlns:ns1=\"" + kNsLoteDSF +
                            "\"><Cabecalho><Sucesso>true</Sucesso><InfoLote><NumeroLote>778</NumeroLote>"
                            "</InfoLote></Cabecalho><ChavesNFSeRPS><ChaveNFSeRPS><ChaveNFe><NumeroNFe>903</NumeroNFe>"
                            "</ChaveNFe></ChaveNFSeRPS></ChavesNFSeRPS></ns1:RetornoEnvioLoteRPS>";
    ServidorNFSe servidor({{"/enviar", QJsonObject{{"soap", "1.1"},
                                                  {"modo", "escapado"},
                                                  {"corpo", retorno},
                                                  {"resultado", "return"}}}});
    Servicos({{"enviar", servidor.Url("/enviar")}});
    auto c = ComponenteDSF();
    c->Ambiente = akProducao;
    TznProxyNFSe proxy(c.get());
    const QString umRps = proxy.AssinarXML(LoteDSF(1), QString());
    const QString resposta = proxy.EnviarSincrono(umRps, QString());
    EXPECT_TRUE(resposta.contains("<NumeroNFe>903</NumeroNFe>")) << resposta.toStdString();
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    EXPECT_TRUE(servidor.Requisicoes().at(0).contains("<dsf:enviarSincrono")) << servidor.Requisicoes().at(0).toStdString();
    // The synchronous envelope carries the document in a CDATA section, while the asynchronous
    // one, checked at the end of the test, carries it escaped in mensagemXml.
    EXPECT_TRUE(servidor.Requisicoes().at(0).contains("<![CDATA[<ns1:ReqEnvioLoteRPS"));

    const QString doisRps = proxy.AssinarXML(LoteDSF(2), QString());
    EXPECT_EQ(MensagemDaFalha([&] { proxy.EnviarSincrono(doisRps, QString()); }),
              "Ocorreu um erro inesperado: Envio de lote síncrono com mais de 1 Rps não disponivel para este padrão");
    ASSERT_EQ(servidor.Requisicoes().size(), 1);
    // The refused call above had asked for a synchronous send. Sending the same lote normally
    // shows that the request did not stick, and returns the lote number 778 as usual.
    EXPECT_EQ(proxy.Enviar(doisRps, QString()), "778");
    ASSERT_EQ(servidor.Requisicoes().size(), 2);
    // The space after "enviar" matters: without it the check would also accept enviarSincrono.
    EXPECT_TRUE(servidor.Requisicoes().at(1).contains("<dsf:enviar ")) << servidor.Requisicoes().at(1).toStdString();
    EXPECT_TRUE(servidor.Requisicoes().at(1).contains("<mensagemXml>&lt;ns1:ReqEnvioLoteRPS"));
}

// The synchronous send's answer: the provider's send reply without errors, with the header on
// request ("LoteNotas" when it names an NFS-e); an error, or a reply that is not the provider's
// send reply, is "-1;" and the reply log; the send item is asynchronous again after each.
TEST_F(ProvedorDSFTest, CabecalhoDoEnvioSincrono)
{
    // Stops right after Sucesso is opened, so each case supplies the value and closes both Sucesso
    // and Cabecalho.
    const QString abre = "<ns1:RetornoEnvioLoteRPS xmlns:ns1=\"" + kNsLoteDSF + "\"><Cabecalho><Sucesso>";
    const QString fecha = "</ns1:RetornoEnvioLoteRPS>";
    // Each case gives its name, the server's reply, the extra parameters and how the answer must
    // begin. Without Cabecalho=true the reply comes back unwrapped; with it, TipoRetorno is
    // "LoteNotas" when a NumeroNFe is present and "undefined" when there is neither note nor
    // error.
    const std::vector<std::tuple<const char*, QString, QString, QString>> casos{
        {"com a nota", abre + "true</Sucesso></Cabecalho><ChavesNFSeRPS><ChaveNFSeRPS><ChaveNFe><NumeroNFe>903"
                              "</NumeroNFe></ChaveNFe></ChaveNFSeRPS></ChavesNFSeRPS>" + fecha,
         "Cabecalho=true",
         "<EnviarLoteSincrono><Header><TipoRetorno>LoteNotas</TipoRetorno></Header><EnvioLoteSincrono>"
         "<ns1:RetornoEnvioLoteRPS"},
        {"sem nota nem erro", abre + "true</Sucesso></Cabecalho>" + fecha, "Cabecalho=true",
         "<EnviarLoteSincrono><Header><TipoRetorno>undefined</TipoRetorno></Header>"},
        {"sem cabeçalho", abre + "true</Sucesso></Cabecalho>" + fecha, "", "<ns1:RetornoEnvioLoteRPS"},
        {"com erro", abre + "false</Sucesso></Cabecalho><Erros><Erro><Codigo>203</Codigo></Erro></Erros>" + fecha,
         "Cabecalho=true", "-1;"},
        {"outra resposta", "<Aviso>servico em manutencao</Aviso>", "Cabecalho=true", "-1;"},
    };
    for (const auto& [nome, corpo, extras, esperado] : casos) {
        SCOPED_TRACE(nome);
        // A server per case, since the reply is fixed when it is created; the service address has
        // to be set again for the same reason.
        ServidorNFSe servidor({{"/enviar", QJsonObject{{"soap", "1.1"},
                                                      {"modo", "escapado"},
                                                      {"corpo", corpo},
                                                      {"resultado", "return"}}}});
        Servicos({{"enviar", servidor.Url("/enviar")}});
        auto c = ComponenteDSF();
        c->Ambiente = akProducao;
        c->setDiretorioLog(Caminho("Log") + QLatin1Char('/'));
        TznProxyNFSe proxy(c.get());
        const QString resposta = proxy.EnviarSincrono(proxy.AssinarXML(LoteDSF(1), QString()), extras);
        EXPECT_TRUE(resposta.startsWith(esperado)) << resposta.toStdString();
        if (esperado == "-1;") {
            // After "-1;" comes the path of the reply's log, so the text from position 3 is opened
            // as a file. The log may hold the reply escaped or plain, and its first 20 characters
            // are enough to recognise it.
            EXPECT_TRUE(Ler(resposta.mid(3)).contains(QString(corpo).left(20).toHtmlEscaped()) ||
                        Ler(resposta.mid(3)).contains(QString(corpo).left(20)));
        }
        EXPECT_EQ(c->ObterItem("EnviarLoteRPS").Parametros().GetParamValue("EnvioSincrono"), "false");
    }
}

// The common fields of a DSF lote: an RPS's number by its record, the sender's document and the
// RPS count from the header.
TEST_F(ProvedorDSFTest, CamposComunsDoLote)
{
    Servicos({});
    auto c = ComponenteDSF();
    TznParams& p = c->ObterItem("RetornaCampoComum").Parametros();
    p.SetParamValue("XML", LoteDSF(2));
    // Field, record and expected value. Records count from 1: record 2 gives the RPS numbered 2.
    // The other two fields come from the header.
    const std::vector<std::tuple<const char*, const char*, QString>> casos{
        {"0", "2", "2"}, {"4", "1", "11222333000181"}, {"7", "1", "2"}};
    for (const auto& [campo, indice, esperado] : casos) {
        SCOPED_TRACE(campo);
        p.SetParamValue("CampoComum", campo);
        p.SetParamValue("Indice", indice);
        EXPECT_EQ(c->ExecutarComando("RetornaCampoComum"), esperado);
    }
}

namespace {

// A TX2 as the NFS-e screen writes it (its own field names, decimal commas, the IBGE codes), with
// the values each case changes.
QString Tx2DaTelaDSF(const QMap<QString, QString>& mudancas)
{
    // A map writes its lines sorted by name, not in the order given here, so the conversion cannot
    // rely on the screen's order. These defaults make a taxable note without withholding or
    // deduction, which the first case expects as T and A.
    QMap<QString, QString> rps{{"NumeroRps", "000042"},
                               {"DataEmissao", "2026-12-14 10:20:30"},
                               {"OptanteSimplesNacional", "2"},
                               {"SituacaoNota", "1"},
                               {"TipoTributacao", "6"},
                               {"NaturezaTributacao", "6"},
                               {"RegimeEspecialTributacao", "1"},
                               {"ValorServicos", "150,50"},
                               {"ValorDeducoes", "0,00"},
                               {"ValorPis", "0.00"},
                               {"IssRetido", "2"},
                               {"AliquotaISS", "2,00"},
                               {"CodigoCnae", "9609208"},
                               {"DiscriminacaoServico", "Banho|Tosa"},
                               {"CodigoCidadePrestacao", "3509502"},
                               {"DescricaoCidadePrestacao", "CAMPINAS"},
                               {"CpfCnpjPrestador", "11222333000181"},
                               {"InscricaoMunicipalPrestador", "396161"},
                               {"RazaoSocialPrestador", "Pet Teste"},
                               {"TelefonePrestador", "1932320000"},
                               {"CpfCnpjTomador", "99888777000166"},
                               {"RazaoSocialTomador", "Clinica Pet"},
                               {"EnderecoTomador", "Rua A"},
                               {"NumeroTomador", "10"},
                               {"BairroTomador", "Centro"},
                               {"CodigoCidadeTomador", "3509502"},
                               {"DescricaoCidadeTomador", "CAMPINAS"},
                               {"CepTomador", "13000000"},
                               {"TelefoneTomador", "19987654321"},
                               {"EmailTomador", "a@b.com"},
                               {"Operacao", "A"}};
    // A key already present is replaced and a new one is added, so a case states only what differs
    // from the defaults.
    for (auto it = mudancas.begin(); it != mudancas.end(); ++it)
        rps[it.key()] = it.value();
    // The Ids are left empty for the conversion to fill, and the header's deduction total is taken
    // from the RPS value so that the two agree when a case changes it. Lines end in CR LF here.
    QString t =
        "formato=tx2\r\npadrao=NivaroNFSe\r\n\r\nINCLUIR\r\nIdLote=\r\nNumeroLote=1\r\n"
        "CpfCnpjRemetente=11222333000181\r\nRazaoSocialRemetente=Pet Teste\r\nQuantidadeRps=1\r\n"
        "Transacao=true\r\nDataInicio=2026-12-14\r\nDataFim=2026-12-14\r\nValorTotalServicos=150,50\r\n"
        "ValorTotalDeducoes=" +
        rps.value("ValorDeducoes") + "\r\nSALVAR\r\n\r\nINCLUIRRPS\r\nIdRps=\r\n";
    for (auto it = rps.begin(); it != rps.end(); ++it)
        t += it.key() + "=" + it.value() + "\r\n";
    return t + "SALVARRPS\r\n";
}

} // namespace

// The screen's TX2 in the provider's records and values: the taxation letter from the screen's
// kind, nature and regime, the withholding from "IssRetido", the deduction entry only when there is
// one, the phone split from its DDD (one that does not fit goes empty), the SIAFI codes; a TX2
// already in the provider's names goes unchanged.
TEST_F(ProvedorDSFTest, Tx2DaTelaNoModeloDoProvedor)
{
    auto c = ComponenteDSF();
    // Each case lists the lines the result must have and the beginnings no line may have. In the
    // first, 9609208 becomes 960920800, the phone 1932320000 splits into 19 and 32320000, and
    // 19987654321 leaves 9 digits after the DDD, which do not fit, so TelefoneTomador goes empty.
    // Most taxation cases change a single field, so the letter can be traced to it.
    const std::vector<std::tuple<const char*, QMap<QString, QString>, QStringList, QStringList>> casos{
        {"tributável, ISS a recolher",
         {},
         {"Tributacao=T",
          "TipoRecolhimento=A",
          "SerieRPS=NF",
          "TipoRPS=RPS",
          "NumeroRPS=000042",
          "DataEmissaoRPS=2026-12-14T10:20:30",
          "SituacaoRPS=N",
          "SeriePrestacao=99",
          "CodCidade=6291",
          "CidadeTomador=6291",
          "MunicipioPrestacao=6291",
          "InscricaoMunicipalPrestador=000396161",
          "CodigoAtividade=960920800",
          "AliquotaAtividade=2.0000",
          "DDDPrestador=19",
          "TelefonePrestador=32320000",
          "TelefoneTomador=",
          "IdLote=lote:1",
          "IdRps=rps:000042",
          "INCLUIRITEM",
          "DiscriminacaoServico=Banho|Tosa",
          "Quantidade=1",
          "ValorUnitario=150.5000",
          "ValorTotal=150.50",
          "ValorTotalServicos=150.50"},
         {"INCLUIRDEDUCAO", "CpfCnpjPrestador=", "DataEmissao=", "IssRetido="}},
        {"retido, Simples Nacional, com dedução",
         {{"IssRetido", "1"}, {"OptanteSimplesNacional", "1"}, {"ValorDeducoes", "10,00"}},
         {"Tributacao=H", "TipoRecolhimento=R", "INCLUIRDEDUCAO", "DeducaoPor=Valor", "ValorDeduzir=10.00",
          "PercentualDeduzir=0.00", "ValorTotalDeducoes=10.00"},
         {}},
        {"isenta", {{"TipoTributacao", "1"}}, {"Tributacao=C"}, {}},
        {"imune", {{"TipoTributacao", "2"}}, {"Tributacao=F"}, {}},
        {"não incidência", {{"TipoTributacao", "3"}}, {"Tributacao=E"}, {}},
        {"não tributável", {{"TipoTributacao", "4"}}, {"Tributacao=N"}, {}},
        {"fixo", {{"NaturezaTributacao", "2"}}, {"Tributacao=G"}, {}},
        {"exigibilidade suspensa", {{"NaturezaTributacao", "4"}}, {"Tributacao=K"}, {}},
        {"MEI", {{"RegimeEspecialTributacao", "5"}}, {"Tributacao=M"}, {}},
        {"cancelado, tomador de fora",
         {{"SituacaoNota", "2"}, {"CodigoCidadeTomador", "4106902"}},
         {"SituacaoRPS=C", "CidadeTomador=4106902"},
         {}}};
    for (const auto& [nome, mudancas, tem, semLinha] : casos) {
        SCOPED_TRACE(nome);
        // Splitting on the bare line feed makes the comparison strict: a carriage return kept from
        // the screen's text would stay at the end of a line and no expected line would match.
        const QStringList linhas = Tx2DaTelaNoModeloDSF(*c, Tx2DaTelaDSF(mudancas)).split('\n');
        for (const QString& l : tem)
            EXPECT_TRUE(linhas.contains(l)) << l.toStdString() << "\n" << linhas.join('\n').toStdString();
        for (const QString& l : semLinha)
            EXPECT_FALSE(std::any_of(linhas.begin(), linhas.end(), [&](const QString& x) {
                // Compared by beginning, so a leftover screen field is caught whatever its value.
                // The equals sign keeps "DataEmissao=" from matching DataEmissaoRPS.
                return x.startsWith(l);
            })) << l.toStdString();
    }
    // The names are already the provider's, and the whole text must come back identical, so
    // converting twice does no harm.
    const QString proprio =
        "formato=tx2\nINCLUIR\nCodCidade=6291\nSALVAR\nINCLUIRRPS\nNumeroRPS=1\nSALVARRPS\n";
    EXPECT_EQ(Tx2DaTelaNoModeloDSF(*c, proprio), proprio);
}

// The screen's TX2 with a deduction onto a signed lote valid against the provider's schema, its
// digest covering the item's whole value less the deduction.
TEST_F(ProvedorDSFTest, Tx2DaTelaViraLoteAssinado)
{
    Servicos({});
    auto c = ComponenteDSF();
    TznProxyNFSe proxy(c.get());
    // The screen's text goes straight to GerarXMLPorTX2, which must recognise and convert it
    // before building the lote.
    const QString assinado = proxy.AssinarXML(
        proxy.GerarXMLPorTX2(Tx2DaTelaDSF({{"ValorDeducoes", "10,00"}}), QString()), QString());
    ValidarContraEsquemaOficial(assinado, "nfse-municipal/DSF/ReqEnvioLoteRPS.xsd");
    // The number 000042 is widened to 12 digits and the activity 960920800 to 10. The value is
    // 150.50 - 10.00 = 140.50, written as 14050 cents, followed by the deduction as 1000.
    const QString texto = "00000396161NF   000000000042" + QString("20261214T NN") + "000000000014050" +
                          "000000000001000" + "0960920800" + "99888777000166";
    EXPECT_TRUE(assinado.contains("<Assinatura>" + Sha1HexDSF(texto) + "</Assinatura>"))
        << assinado.toStdString();
}
