// The component's own pieces without the authority: settings, manifest list (signing with the QR
// code, schema check, files, loading), QR code, schema names and the printer link.
#include "esquema_mdfe.h"
#include "manifestos_exemplo.h"
#include "support/certificados_teste.h"
#include "support/componente_mdfe_teste.h"

#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/mdfe_exception.h"
#include "fiscal/mdfe/webservices/web_services_mdfe.h"
#include "fiscal/mdfe/xml/mdfe_xml_writer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// Each test gets its own fixture, so no setting or manifest passes from one test to the next.
// Members are built in the order declared and destroyed in reverse: the component goes first,
// while its folder and the installed services still exist.
class ComponenteMDFe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarComponenteMDFe(componente, pasta);
        // The QR code's address comes from the shipped table.
        componente.Configuracoes().Arquivos().setIniServicos(
            ArquivoServicosInstalado(QStringLiteral("ZEDiMDFeServicos")));
    }
    ServicosMDFeInstalados servicos;
    QTemporaryDir pasta;
    TZEDiMDFe componente;
};

TEST_F(ComponenteMDFe, ConfiguracoesPadraoEIniDaSecaoMDFe)
{
    // A component of its own, because SetUp has already changed the settings of the fixture's one
    // and it could not show the defaults.
    TZEDiMDFe novo;
    TConfiguracoesMDFe& c = novo.Configuracoes();
    EXPECT_EQ(c.Geral().VersaoDF, ve300);
    EXPECT_FALSE(c.Arquivos().SalvarEvento || c.Arquivos().SalvarApenasMDFeProcessados ||
                 c.Arquivos().EmissaoPathMDFe || c.Arquivos().NormatizarMunicipios);
    EXPECT_EQ(c.SessaoIni, QStringLiteral("MDFe"));
    EXPECT_EQ(c.WebServices().ResourceName, QStringLiteral("ZEDiMDFeServicos"));

    IniFile ini(pasta.filePath(QStringLiteral("c.ini")));
    c.GravarIni(ini);
    // The version is stored as a number of its own, 1 for ve300, and not as the text 3.00.
    EXPECT_EQ(ini.LerTexto(QStringLiteral("MDFe"), QStringLiteral("VersaoDF")), QStringLiteral("1"));
    EXPECT_EQ(ini.LerTexto(QStringLiteral("MDFe"), QStringLiteral("SalvarApenasMDFeProcessados")),
              QStringLiteral("0"));
    // All three values are moved away from what was written, so the checks after LerIni can only
    // pass if the reading puts them back. The empty PathEvento shows that a key present with no
    // text clears the value, unlike a missing key.
    c.Geral().VersaoDF = ve100;
    c.Arquivos().SalvarEvento = true;
    c.Arquivos().PathEvento = QStringLiteral("/algum/lugar");
    c.LerIni(ini);
    EXPECT_EQ(c.Geral().VersaoDF, ve300);
    EXPECT_FALSE(c.Arquivos().SalvarEvento);
    EXPECT_TRUE(c.Arquivos().PathEvento.isEmpty());

    // A key that is missing keeps the current value; a version that names no layout too.
    IniFile parcial;
    // 7 matches no version, and the section holds no other key, so one reading covers both the bad
    // value and the missing ones.
    parcial.GravarInteiro(QStringLiteral("MDFe"), QStringLiteral("VersaoDF"), 7);
    c.Arquivos().PathEvento = QStringLiteral("/algum/lugar");
    c.LerIni(parcial);
    EXPECT_EQ(c.Arquivos().PathEvento, QStringLiteral("/algum/lugar"));
    EXPECT_EQ(c.Geral().VersaoDF, ve300);
}

TEST_F(ComponenteMDFe, PastasDeManifestosEEventos)
{
    TArquivosConfMDFe& a = componente.Configuracoes().Arquivos();
    // With no separation switched on, the CNPJ given does not change the folder. cleanPath evens
    // out separators at the end or doubled, so the two texts can be compared.
    EXPECT_EQ(QDir::cleanPath(a.GetPathMDFe({}, QStringLiteral("11.222.333/0001-81"), {})),
              QDir::cleanPath(a.PathSalvar()));
    // The folder takes the digits alone: 11.222.333/0001-81 becomes 11222333000181. Kept as typed,
    // the slash in the CNPJ would split it into two folders.
    a.SepararPorCNPJ = true;
    EXPECT_TRUE(QDir::cleanPath(a.GetPathMDFe({}, QStringLiteral("11.222.333/0001-81"), {}))
                    .endsWith(QStringLiteral("/11222333000181")));
    // The folder parts are fixed by the first folder asked; a new component takes the literals.
    TZEDiMDFe outro;
    ConfigurarComponenteMDFe(outro, pasta);
    outro.Configuracoes().Arquivos().AdicionarLiteral = true;
    const QString evento = QDir::cleanPath(outro.Configuracoes().Arquivos().GetPathEvento(
        evEncerramento, QStringLiteral("11222333000181"), {}, {}));
    EXPECT_TRUE(evento.endsWith(QStringLiteral("Evento/") + TpEventoToDescStr(evEncerramento)))
        << evento.toStdString();
    // Asking for the path also leaves the folder on disk; nothing else in this test creates it.
    EXPECT_TRUE(QDir(evento).exists());
}

// A carrier with an alphanumeric CNPJ: the QR code carries the key with its letters, as the
// schema's pattern has them, and the key is queried as it stands.
TEST_F(ComponenteMDFe, ChaveDeCnpjAlfanumericoNoQRCodeENaConsulta)
{
    // Signed with that carrier's own certificate.
    QFile pfx(CertificadosTeste::Obter().alfanumericoPfx);
    pfx.open(QIODevice::ReadOnly);
    // The certificate has to be in place before Assinar, which signs with the one configured at
    // that moment.
    componente.Configuracoes().Certificados().setDadosPFX(pfx.readAll());
    Manifesto& m = AdicionarRodoviario(componente, 8);
    m.MDFe.Emit.CNPJCPF = QStringLiteral("12ABC34501DE35");
    m.Assinar();
    // The Id is the key behind a prefix of four characters, so mid(4) leaves the 44 of the key.
    const QString chave = m.MDFe.infMDFe.Id.mid(4);
    ASSERT_EQ(chave.size(), 44);
    ASSERT_TRUE(chave.contains(QStringLiteral("ABC")));
    // The "&" at the end pins where the key stops; without it a longer value that merely starts
    // with the key would also match.
    EXPECT_TRUE(m.MDFe.infMDFeSupl.qrCodMDFe.contains(QStringLiteral("chMDFe=") + chave + QStringLiteral("&")))
        << m.MDFe.infMDFeSupl.qrCodMDFe.toStdString();
    EXPECT_NO_THROW(componente.WebServices().Consulta.setMDFeChave(chave));
    // The key typed in lower case is taken too; the check is only that neither form is refused.
    EXPECT_NO_THROW(componente.WebServices().Consulta.setMDFeChave(chave.toLower()));
}

TEST_F(ComponenteMDFe, AssinadoComQRCodeValidoERegravadoIgual)
{
    Manifesto& m = AdicionarRodoviario(componente, 7);
    m.Assinar();
    const QString assinado = m.XMLAssinado();
    // xmlsec1 checks the signature apart from the component's own code; 0 is its success.
    EXPECT_EQ(VerificarComXmlsec1(assinado, QStringLiteral("infMDFe")), 0);
    // With normal emission the address carries the key and the environment and ends there. The
    // extra &sign= belongs to contingency, tested further down.
    EXPECT_EQ(m.MDFe.infMDFeSupl.qrCodMDFe,
              QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + m.NumID() +
                  QStringLiteral("&tpAmb=2"));
    QString erros;
    EXPECT_TRUE(ManifestoValido(assinado, &erros)) << erros.toStdString();
    // Validar reports a failure by throwing, so the bare call is itself a check: an exception here
    // fails the test.
    m.Validar();
    // The signed text is what a new run of the writer writes from the model.
    TMDFeXmlWriter w(m.MDFe);
    // The writer needs the component's time zone settings, or the dates could carry another offset
    // and the texts would differ for a reason unrelated to signing.
    w.Opcoes().TimeZoneConf = componente.Configuracoes().WebServices().TimeZoneConf;
    EXPECT_EQ(RetirarDeclaracaoXml(assinado).toStdString(), w.Escrever().Xml.toStdString());
    // Saved under the key's name.
    EXPECT_TRUE(m.NomeArq.endsWith(m.NumID() + QStringLiteral("-mdfe.xml")));
    // No save is asked for in this test: the calls above have already written the file and set
    // NomeArq.
    EXPECT_EQ(LerTexto(m.NomeArq), assinado);

    // Signing again replaces the signature and the QR code.
    m.MDFe.ide.nMDF = 8;
    // The number is part of the key, so signing again must also give a new NumID. The single
    // closing tag below shows that the earlier signature was not left beside the new one.
    m.Assinar();
    EXPECT_EQ(m.XMLAssinado().count(QStringLiteral("</Signature>")), 1);
    EXPECT_TRUE(m.XMLAssinado().contains(m.NumID()));
    EXPECT_EQ(VerificarComXmlsec1(m.XMLAssinado(), QStringLiteral("infMDFe")), 0);
}

TEST_F(ComponenteMDFe, ValidacaoRecusadaDizOQueFaltou)
{
    Manifesto& m = AdicionarRodoviario(componente, 9);
    // The "!" breaks the plate's pattern. The plate sits in the modal group, so it is the modal
    // check that refuses, with the manifest's number, 9, at the end of the message.
    m.MDFe.rodo.veicTracao.placa = QStringLiteral("placa!");
    m.Assinar();
    try {
        m.Validar();
        // FAIL records the failure and returns; it does not throw, so the catch below cannot take
        // it for the expected refusal.
        FAIL();
    } catch (const EZEDiMDFeException& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Falha na validação do Modal do Manifesto: 9")));
        EXPECT_TRUE(m.ErroValidacaoCompleto.contains(QStringLiteral("placa")));
    }
    // With the modal's schema missing from the folder, the modal check fails the same way.
    QTemporaryDir vazia;
    QFile::copy(QDir(PastaEsquemasMDFe()).filePath(QStringLiteral("mdfe_v3.00.xsd")),
                vazia.filePath("mdfe_v3.00.xsd"));
    componente.Configuracoes().Arquivos().setPathSchemas(vazia.path());
    // The plate is put right so that the missing schema is the only cause left. Signing again is
    // needed because a change in the model reaches the XML only when it is generated anew.
    m.MDFe.rodo.veicTracao.placa = QStringLiteral("ABC1D23");
    m.Assinar();
    EXPECT_THROW(m.Validar(), EZEDiMDFeException);
    EXPECT_TRUE(m.ErroValidacao.startsWith(QStringLiteral("Falha na validação do Modal do Manifesto: 9")));
}

TEST_F(ComponenteMDFe, QRCodeDeContingenciaAssinaAChave)
{
    TMDFe m;
    exemplo::Rodoviario(m, 1, 1);
    // The result is dropped on purpose: writing leaves the key in infMDFe.Id, which the address
    // and the hash check below both take.
    TMDFeXmlWriter(m).Escrever();
    EXPECT_FALSE(componente.GetURLQRCode(m).contains(QStringLiteral("&sign=")));
    m.ide.tpEmis = teContingencia;
    const QString url = componente.GetURLQRCode(m);
    // A single "?" shows that the signature is joined to the existing parameters with "&" and does
    // not open a second query part.
    EXPECT_EQ(url.count(QLatin1Char('?')), 1);
    // The split is on the whole "&sign=", so the "=" characters that may end a base64 text stay in
    // the signature.
    const QString assinatura = url.section(QStringLiteral("&sign="), 1);
    // What is signed is the digits of the key alone, as UTF-8, without the prefix of the Id;
    // checked against the whole Id the hash would not match.
    EXPECT_TRUE(componente.SSL().ValidarHash(SomenteNumeros(m.infMDFe.Id).toUtf8(), dgstSHA1,
                                             QByteArray::fromBase64(assinatura.toLatin1()), true));
}

TEST_F(ComponenteMDFe, CarregaProcessadosEManifestosDeUmTexto)
{
    Manifesto& m = AdicionarRodoviario(componente, 3);
    m.Assinar();
    // An XML declaration is allowed only at the very start of a text, so it comes off before the
    // manifest is put inside another element. The text is copied here because `m` belongs to the
    // list that is cleared next.
    const QString manifesto = RetirarDeclaracaoXml(m.XMLAssinado());
    const QString proc =
        QStringLiteral("<mdfeProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">") +
        manifesto +
        QStringLiteral("<protMDFe versao=\"3.00\"><infProt><nProt>1</nProt>"
                       "<cStat>100</cStat></infProt></protMDFe></mdfeProc>");
    TManifestos& lista = componente.Manifestos;
    lista.Clear();
    // QString::replace changes every occurrence, so the second copy has both its opening and its
    // closing tag renamed. One text then carries both spellings of the processed document, and
    // each must give an item with its protocol.
    ASSERT_TRUE(lista.LoadFromString(
        proc + QStringLiteral("\n") + QString(proc).replace("mdfeProc", "procMDFe"), false));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.Items(0).MDFe.procMDFe.cStat, 100);
    EXPECT_EQ(lista.Items(1).MDFe.procMDFe.cStat, 100);
    lista.Clear();
    // Two bare manifests, back to back, with no root around them and nothing between: not one
    // well-formed document, yet both are loaded.
    ASSERT_TRUE(lista.LoadFromString(manifesto + manifesto, false));
    EXPECT_EQ(lista.Count(), 2);
    lista.Clear();
    // Text with no manifest in it answers false and does not throw.
    EXPECT_FALSE(lista.LoadFromString(QStringLiteral("<nada/>"), false));
}

// A file or stream is read in the encoding its declaration names: a manifest saved in Latin-1
// keeps its accented letters, one in UTF-8 too.
TEST_F(ComponenteMDFe, CargaPelaCodificacaoDeclarada)
{
    Manifesto& m = AdicionarRodoviario(componente, 5);
    m.Assinar();
    // The writer leaves accents out of what it writes: the name is put back as a shop's file
    // from elsewhere holds it.
    const QString nome = QStringLiteral("FARMÁCIA SÃO JOÃO");
    QString corpo = RetirarDeclaracaoXml(m.XMLAssinado());
    // Guards the replacement: with no match QString::replace does nothing and says nothing, and
    // the test would fail later for a misleading reason.
    ASSERT_TRUE(corpo.contains(QStringLiteral("<xNome>FARMACIA TESTE LTDA</xNome>")));
    corpo.replace(QStringLiteral("<xNome>FARMACIA TESTE LTDA</xNome>"),
                  QStringLiteral("<xNome>") + nome + QStringLiteral("</xNome>"));
    // The same name gives different bytes: Á is the one byte C1 in Latin-1 and the two bytes C3 81
    // in UTF-8. Each array declares its own encoding, and reading either by the other's rule
    // garbles the name.
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo.toLatin1();
    const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo.toUtf8();
    for (const QByteArray* bytes : {&latin1, &utf8}) {
        QFile f(pasta.filePath(QStringLiteral("carga.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(*bytes);
        // Closed before loading, so that the bytes still in the buffer are on disk when the
        // component opens the file.
        f.close();
        TManifestos& lista = componente.Manifestos;
        lista.Clear();
        ASSERT_TRUE(lista.LoadFromFile(f.fileName(), false));
        ASSERT_EQ(lista.Count(), 1);
        // The name was changed after signing, so the load cannot depend on the signature still
        // matching the text.
        EXPECT_EQ(lista.Items(0).MDFe.Emit.xNome.toStdString(), nome.toStdString());
    }
}

TEST_F(ComponenteMDFe, NomeCompletoComPastaPropriaIgnoraAPastaDada)
{
    Manifesto& m = AdicionarRodoviario(componente, 4);
    // The file name is made from the key, and there is none until GerarXML has run; asking earlier
    // throws.
    EXPECT_THROW(m.CalcularNomeArquivo(), EZEDiMDFeException);
    m.GerarXML();
    EXPECT_EQ(m.CalcularNomeArquivoCompleto(QStringLiteral("/x/y/a.xml"), QStringLiteral("/outra")),
              QStringLiteral("/x/y/a.xml"));
    // With no name given, the folder passed is used with the key and the "-mdfe.xml" ending.
    EXPECT_EQ(m.CalcularNomeArquivoCompleto({}, QStringLiteral("/outra")),
              QStringLiteral("/outra/") + m.NumID() + QStringLiteral("-mdfe.xml"));
}

TEST_F(ComponenteMDFe, EsquemasDoModalEDosEventos)
{
    // Without an infModal group there is nothing to choose by, and the answer is schErro.
    // Otherwise the element inside the group decides, as ferrov does next.
    EXPECT_EQ(TZEDiMDFe::IdentificaSchemaModal(QStringLiteral("<MDFe/>")), schErro);
    EXPECT_EQ(
        TZEDiMDFe::IdentificaSchemaModal(QStringLiteral("<infModal versaoModal=\"3.00\"><ferrov>x</ferrov>"
                                                        "</infModal>")),
        schmdfeModalFerroviario);
    // Version 0 leads to no schema file, and the answer is an empty name. The same text with 3
    // gives the file ending in _v3.00.xsd.
    EXPECT_TRUE(componente.GerarNomeArqSchemaModal(QStringLiteral("<infModal><rodo></rodo></infModal>"), 0)
                    .isEmpty());
    EXPECT_TRUE(componente.GerarNomeArqSchemaModal(QStringLiteral("<infModal><rodo></rodo></infModal>"), 3)
                    .endsWith(QStringLiteral("mdfeModalRodoviario_v3.00.xsd")));
    // These two look for the file itself, so they also fail when the schema folder lacks it, not
    // only when the name is built wrongly.
    EXPECT_TRUE(QFileInfo::exists(componente.GerarNomeArqSchemaEvento(schEventoMDFe, 3)));
    EXPECT_TRUE(QFileInfo::exists(componente.GerarNomeArqSchema(lyRecepcaoSinc, 3)));
}

// Counts the calls and prints nothing. The manifest pointer is ignored, so the test does not
// depend on what is passed.
class ImpressoraDeTeste : public TZEDiMDFeDAMDFeClass
{
public:
    void ImprimirDAMDFe(const TMDFe*) override { ++impressos; }
    void ImprimirEVENTO(const TMDFe*) override { ++eventos; }
    int impressos = 0, eventos = 0;
};

TEST_F(ComponenteMDFe, ImpressoraLigadaAUmComponenteSo)
{
    EXPECT_THROW(componente.ImprimirEvento(), EZEDiMDFeException);
    ImpressoraDeTeste impressora;
    TZEDiMDFe outro;
    componente.setDAMDFE(&impressora);
    // Linking the printer to a second component must undo the first link on both sides: the first
    // component loses its printer, and the printer points to the new owner.
    outro.setDAMDFE(&impressora);
    EXPECT_EQ(componente.DAMDFE(), nullptr);
    EXPECT_EQ(impressora.ZEDiMDFe(), &outro);
    outro.ImprimirEvento();
    EXPECT_EQ(impressora.eventos, 1);
    // Unlinked by hand while both objects are alive. Locals are destroyed in reverse order,
    // `outro` and then the printer, and the fixture's component outlives them both with its own
    // link already null.
    outro.setDAMDFE(nullptr);
}

} // namespace
