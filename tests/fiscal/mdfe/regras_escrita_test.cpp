// The rules of the layout as the writer applies them: what each case writes, what it leaves out,
// and the alert it raises beside the text (the element is written all the same).
#include "esquema_mdfe.h"
#include "manifestos_exemplo.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/mdfe/xml/mdfe_xml_writer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// One row of the rule table. Rows are filled by position, so the order of the members matters, and
// the last one may be left off because it has a default.
struct CasoRegra
{
    // Becomes the end of the test's name, as in
    // Layout/RegraDeEscrita.EscreveOQueOLayoutPede/CanalVerdeSoQuandoSim. GoogleTest wants these
    // names unique and made of ASCII letters and digits.
    const char* nome;
    // A plain function pointer: a lambda converts to it only when it captures nothing, so each
    // case carries its data in its own body.
    void (*montar)(TMDFe&);
    // Pieces of text looked for anywhere in the XML. A piece that spans several tags also proves
    // that they stand next to each other in that order. An empty list checks nothing.
    std::vector<const char*> escreve;
    std::vector<const char*> naoEscreve;
    const char* alerta; // empty: none expected
    // A case without alert whose text the official schemas still refuse, by the layout's own
    // rule; the component's check against the schemas before signing stops it.
    bool recusadoPeloEsquema = false;
};

// Carries only the parameter type that TEST_P needs; the model and the writer are built in the
// test body, so cases share no state.
class RegraDeEscrita : public ::testing::TestWithParam<CasoRegra>
{
};

// Writes each case once and checks text and alerts, then, for a case that expects no alert, signs
// the same model and writes it again for the schema check.
TEST_P(RegraDeEscrita, EscreveOQueOLayoutPede)
{
    TMDFe m;
    GetParam().montar(m);
    TMDFeXmlWriter w(m);
    // A fixed offset keeps the written dates from depending on the time zone of the machine that
    // runs the test.
    w.Opcoes().TimeZoneConf.ModoDeteccao = tzManual;
    w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    const ResultadoEscrita r = w.Escrever();
    for (const char* t : GetParam().escreve)
        EXPECT_TRUE(r.Xml.contains(QString::fromUtf8(t))) << t << "\n" << r.Xml.toStdString();
    for (const char* t : GetParam().naoEscreve)
        EXPECT_FALSE(r.Xml.contains(QString::fromUtf8(t))) << t << "\n" << r.Xml.toStdString();
    const QString alerta = QString::fromUtf8(GetParam().alerta);
    if (alerta.isEmpty())
        EXPECT_TRUE(r.Valido()) << r.Alertas.join('\n').toStdString();
    else
        EXPECT_EQ(r.Alertas.filter(alerta).size(), 1) << r.Alertas.join('\n').toStdString();
    // A case the writer raises nothing for is a manifest the authority takes: signed, it passes
    // the official schemas of the document and of its modal.
    if (alerta.isEmpty() && m.infMDFe.versao >= 3.0 && !GetParam().recusadoPeloEsquema) {
        // The signature waits until the first text has been checked, since the case without
        // protocol demands that no Signature element be there.
        exemplo::AssinaturaDeForma(m);
        // Options belong to each writer, so the second one has to be given the same time zone
        // again.
        TMDFeXmlWriter assinado(m);
        assinado.Opcoes().TimeZoneConf.ModoDeteccao = tzManual;
        assinado.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
        const ResultadoEscrita a = assinado.Escrever();
        QString erros;
        // The condition runs before the message is streamed, so erros already holds the schema's
        // complaints when it is printed.
        EXPECT_TRUE(ManifestoValido(a.Xml, &erros)) << erros.toStdString() << "\n" << a.Xml.toStdString();
    }
}

// The common start of every case: the table uses it as it is, or a lambda calls it first and then
// changes a detail. Some cases count on what the sample already holds, so changing the sample can
// move their limits.
void rodoDaRegra(TMDFe& m)
{
    exemplo::Rodoviario(m, 1, 1);
}

// To add a rule, add a row here; the lambda after the values turns nome into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Layout, RegraDeEscrita,
    ::testing::Values(
        CasoRegra{"SemProtocoloARaizEhMDFe", &rodoDaRegra, {"<MDFe xmlns="}, {"mdfeProc", "<Signature"}, ""},
        CasoRegra{"ComProtocoloARaizEhOProcessado",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      m.procMDFe.verAplic = QStringLiteral("SVRS202605");
                      m.procMDFe.chDFe = exemplo::ChaveDocumento(58, 1);
                      m.procMDFe.dhRecbto = QDateTime(QDate(2026, 5, 4), QTime(10, 31, 5));
                      // The digest value isn't set in this case, so the expected piece has an
                      // empty digVal between the protocol number and the status.
                      m.procMDFe.nProt = QStringLiteral("935260000000001");
                      m.procMDFe.cStat = 100;
                      m.procMDFe.xMotivo = QStringLiteral("Autorizado o uso do MDF-e");
                  },
                  {"<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><MDFe xmlns=",
                   "</MDFe><protMDFe", "<nProt>935260000000001</nProt><digVal/><cStat>100</cStat>"},
                  {},
                  ""},
        CasoRegra{"TransportadorNenhumNaoEscreveTpTransp",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      m.ide.tpTransp = trNenhum;
                  },
                  {},
                  {"<tpTransp>"},
                  ""},
        CasoRegra{"CanalVerdeSoQuandoSim",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // The two flags are independent: setting this one must not bring the other
                      // into the text, with any value.
                      m.ide.indCanalVerde = tiSim;
                  },
                  {"<indCanalVerde>1</indCanalVerde>"},
                  {"indCarregaPosterior"},
                  ""},
        CasoRegra{"CinquentaEUmMunicipiosDeCarregamento",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // Fifty more on top of the town the sample already has makes 51, one past
                      // the maximum. The repeated town doesn't matter here, as only the count is
                      // checked.
                      for (int i = 0; i < 50; ++i) {
                          auto& c = m.ide.infMunCarrega.New();
                          c.cMunCarrega = 3550308;
                          c.xMunCarrega = QStringLiteral("SAO PAULO");
                      }
                  },
                  {},
                  {},
                  "ID:#20/infMunCarrega() - Número de ocorrências maior que o máximo permitido - Máximo 50"},
        CasoRegra{"UFInvalidaAlertaEEscreve",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      m.ide.UFIni = QStringLiteral("XX");
                  },
                  {"<UFIni>XX</UFIni>"},
                  {},
                  "ID:#018/UFIni(Sigla da UF) - Conteúdo inválido"},
        CasoRegra{"QRCodeCurtoAlertaComOValorEmbrulhado",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      exemplo::AssinaturaDeForma(m);
                      // The alert quotes the value after wrapping: the 31 characters of the
                      // address show up as 43 with the CDATA marks around them.
                      m.infMDFeSupl.qrCodMDFe = QStringLiteral("https://qr.exemplo.gov.br/q?x=1");
                  },
                  {"<qrCodMDFe><![CDATA[https://qr.exemplo.gov.br/q?x=1]]></qrCodMDFe>"},
                  {},
                  "Tamanho menor que o mínimo permitido [<![CDATA[https://qr.exemplo.gov.br/q?x=1]]>]"},
        CasoRegra{"PesoEmUnidadesAlertaEEscreve",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // This unit is still turned into its code, 03, and then refused with an
                      // alert; the next case shows 02 going through without one.
                      m.tot.cUnid = uUNIDADE;
                  },
                  {"<cUnid>03</cUnid>"},
                  {},
                  "ID:#075/cUnid(Código da unidade de medida) - Conteúdo inválido"},
        CasoRegra{"PesoEmToneladas",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      m.tot.cUnid = uTON;
                  },
                  {"<cUnid>02</cUnid>"},
                  {},
                  ""},
        CasoRegra{"InfAdicEmBrancoNaoEhEscrito",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // Three spaces count as no text, so the whole group is left out rather than
                      // written empty.
                      m.infAdic.infCpl = QStringLiteral("   ");
                  },
                  {},
                  {"<infAdic>"},
                  ""},
        CasoRegra{"RespTecSemCNPJNaoEhEscrito",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // The CNPJ decides for the whole group: the phone and the other data stay in
                      // the model, but none of it is written.
                      m.infRespTec.CNPJ.clear();
                  },
                  {},
                  {"<infRespTec>"},
                  ""},
        CasoRegra{"CargaPosteriorNaoListaDocumentos",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // The expected piece has the town closing right after its name, which proves
                      // that no document of any kind comes between.
                      m.ide.indCarregaPosterior = tiSim;
                  },
                  {"<xMunDescarga>BELO HORIZONTE</xMunDescarga></infMunDescarga>"},
                  {"<infNFe>"},
                  ""},
        CasoRegra{"PrestadorListaCTeENaoNFe",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      m.ide.tpEmit = emPrestadorServico;
                      // Puts a space after every four digits, so a 44-digit key becomes eleven
                      // groups and 55 characters. The case still expects no alert and a schema
                      // pass, so a key typed in groups has to be accepted.
                      m.infDoc.infMunDescarga.Items(0).infCTe.New().chCTe =
                          exemplo::ChaveDocumento(57, 77).replace(QRegularExpression("(\\d{4})"), "\\1 ");
                  },
                  {"<infCTe><chCTe>"},
                  {"<infNFe>"},
                  ""},
        CasoRegra{"QuatroReboquesAlertamOLimiteDeTres",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // Two more trailers, XYZ0A23 and XYZ1A23, join the sample's own two to make
                      // four, one past the limit.
                      for (int i = 0; i < 2; ++i) {
                          auto& r = m.rodo.veicReboque.New();
                          r.placa = QStringLiteral("XYZ%1A23").arg(i);
                          r.tara = 1;
                          r.capKG = 1;
                          r.UF = QStringLiteral("SP");
                      }
                  },
                  {},
                  {},
                  "ID:#15/veicReboque() - Número de ocorrências maior que o máximo permitido - Máximo 3"},
        CasoRegra{"SoValePedDoRodoNaoEhEscritoEm300",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // Empties the voucher list that this layout writes and puts a voucher only
                      // in the other list, directly under rodo. The category keeps valePed in the
                      // text, so the missing disp shows that the second list is ignored.
                      m.rodo.infANTT.valePed.disp.Clear();
                      m.rodo.infANTT.valePed.categCombVeic = ccComercial2Eixos;
                      m.rodo.valePed.disp.New().CNPJForn = QStringLiteral("11444777000161");
                  },
                  {"<valePed><categCombVeic>"},
                  {"<disp>"},
                  "",
                  // The schema asks for a voucher in every valePed.
                  true},
        CasoRegra{"PagamentoAVistaNaoEscreveParcelas",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // The instalments stay in the model; the payment indicator alone keeps them
                      // out of the text.
                      m.rodo.infANTT.infPag.Items(0).indPag = ipVista;
                  },
                  {},
                  {"<infPrazo>"},
                  ""},
        CasoRegra{"ProprietarioSemIE",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // An owner without IE still gets the element, empty and in its place before
                      // UF; it isn't dropped.
                      m.rodo.veicTracao.prop.IE.clear();
                  },
                  {"<IE/><UF>SP</UF><tpProp>"},
                  {},
                  ""},
        CasoRegra{"CEPDeSeteDigitosGanhaZero",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // The field is a number and can't hold a leading zero, so the writer pads to
                      // eight digits: 1310100 becomes 01310100.
                      m.prodPred.infLocalCarrega.CEP = 1310100;
                  },
                  {"<infLocalCarrega><CEP>01310100</CEP></infLocalCarrega>"},
                  {},
                  ""},
        CasoRegra{"SeguroDoEmitenteSemDocumentoDoResponsavel",
                  [](TMDFe& m) {
                      rodoDaRegra(m);
                      // With the issuer responsible, infResp closes right after respSeg, so no
                      // document number may follow it.
                      m.seg.Items(0).respSeg = rsEmitente;
                  },
                  {"<infResp><respSeg>1</respSeg></infResp>"},
                  {},
                  ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// The key and the identification it writes back into the model.
TEST(ChaveDoManifesto, CodigoAleatorioDiferenteDoNumeroEDigitoDaChave)
{
    TMDFe m;
    exemplo::Rodoviario(m, 1, 1, 123);
    // Zero leaves the code for the writer to choose; the fourth argument above, 123, is the
    // manifest number it must differ from.
    m.ide.cMDF = 0;
    TMDFeXmlWriter w(m);
    const ResultadoEscrita r = w.Escrever();
    const QString chave = r.Chave;
    // The checks below cut the key by position, so a wrong length ends the test here.
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(chave.startsWith(QStringLiteral("35") + QStringLiteral("2605") +
                                 QStringLiteral("11222333000181") + QStringLiteral("58") +
                                 QStringLiteral("001") + QStringLiteral("000000123") + QStringLiteral("1")));
    // The pieces above take 2+4+14+2+3+9+1 = 35 characters, so the code fills positions 35 to 42
    // and the check digit is the last, 43. The number 123 padded to eight digits is 00000123.
    EXPECT_NE(chave.mid(35, 8), QStringLiteral("00000123"));
    EXPECT_EQ(m.infMDFe.Id, QStringLiteral("MDFe") + chave);
    // The model keeps the code as a number, so leading zeros are lost: 00012345 in the key would
    // be 12345 here.
    EXPECT_EQ(m.ide.cMDF, chave.mid(35, 8).toInt());
    EXPECT_EQ(m.ide.cDV, chave.right(1).toInt());
    EXPECT_TRUE(ValidarChave(chave));
}

// Layout 1.00 has no shipped schema: its road manifest is checked against a golden text.
TEST(Versao100, RodoviarioIgualAoTextoDeReferencia)
{
    TMDFe m;
    exemplo::RodoviarioVersao1(m);
    TMDFeXmlWriter w(m);
    const ResultadoEscrita r = w.Escrever();
    // MDFE_TEST_DIR has to be defined by the build as a string literal, since it is joined to the
    // rest of the path at compile time.
    QFile f(QStringLiteral(MDFE_TEST_DIR "/golden/rodoviario_v100.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the reference is trimmed, so a final line break in the file is forgiven but stray space
    // around the writer's text is not.
    EXPECT_EQ(r.Xml.toStdString(), QString::fromUtf8(f.readAll()).trimmed().toStdString());
}

} // namespace

namespace {

// With NormatizarMunicipios on, the issuer's missing town code is found by its name (and a missing
// name by its code) in the town table of the folder the options name; off, the model is written
// as it stands and the check alerts.
TEST(MunicipioDoEmitente, NormatizadoPelaTabelaDeMunicipios)
{
    QTemporaryDir pasta;
    QFile cache(pasta.filePath("ZEDiIBGE.txt"));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    // One row for each of the other 26 federation units; São Paulo, 35, comes below together with
    // its two towns.
    for (int uf : {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26,
                   27, 28, 29, 31, 32, 33, 41, 42, 43, 50, 51, 52, 53})
        cache.write(QString("%1|%2|Estado|XX|Regiao|0|0\r\n").arg(uf).arg(CUFtoUF(uf)).toUtf8());
    cache.write(
        "35|SP|São Paulo|SE|Sudeste|0|0\r\n3550308|São Paulo|35|SP|0|0\r\n3509502|Campinas|35|SP|0|0\r\n");
    // Closing flushes the rows to disk before the writer looks for the table in this folder.
    cache.close();
    // Both runs share the same expectations: each comparison with normatizar demands the text in
    // one run and its absence in the other.
    for (const bool normatizar : {false, true}) {
        TMDFe m;
        exemplo::Rodoviario(m, 1, 1);
        // A missing code is zero in the model, and with the option off it goes out padded to seven
        // zeros.
        m.Emit.enderEmit.cMun = 0;
        m.Emit.enderEmit.xMun = QStringLiteral("Campinas");
        TMDFeXmlWriter w(m);
        w.Opcoes().NormatizarMunicipios = normatizar;
        w.Opcoes().PathArquivoMunicipios = pasta.path();
        const ResultadoEscrita r = w.Escrever();
        EXPECT_EQ(r.Xml.contains(QStringLiteral("<cMun>3509502</cMun><xMun>Campinas</xMun>")), normatizar);
        EXPECT_EQ(r.Xml.contains(QStringLiteral("<cMun>0000000</cMun>")), !normatizar);
        EXPECT_EQ(r.Alertas.filter(QStringLiteral("ID:#29/cMun")).size(), normatizar ? 0 : 1);
        // Unlike the key, which is written back into the model, the town found in the table goes
        // only into the text.
        EXPECT_EQ(m.Emit.enderEmit.cMun, 0); // the model stays as it was
    }
}

} // namespace

namespace {

// The technical responsible's security code goes as the writer's id and the hash of the code with
// the key of this run; the id and hash the model holds are not written.
TEST(ResponsavelTecnico, CodigoDeSegurancaDoEscritorEHashDaChaveDaCorrida)
{
    TMDFe m;
    exemplo::Rodoviario(m, 1, 1);
    m.infRespTec.idCSRT = 99;
    m.infRespTec.hashCSRT = QStringLiteral("hash-antigo-do-modelo-xxxxxx");
    TMDFeXmlWriter w(m);
    w.Opcoes().TimeZoneConf.ModoDeteccao = tzManual;
    w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    // First run with no code set on the writer: the group must close right after the phone, though
    // the model holds an id and a hash.
    const ResultadoEscrita sem = w.Escrever();
    EXPECT_TRUE(sem.Xml.contains(QStringLiteral("<fone>1133334444</fone></infRespTec>")))
        << sem.Xml.toStdString();

    const QString csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    w.IdCSRT = 1;
    w.CSRT = csrt;
    const ResultadoEscrita com = w.Escrever();
    // Uses the key returned by this same run, because the hash depends on the key as well as on
    // the code.
    const QString hash = CalcularHashCSRT(csrt, com.Chave);
    // Stops on a wrong length before the hash becomes part of the expected text, where an empty
    // one would look for an empty element.
    ASSERT_EQ(hash.size(), 28);
    // The id is padded to three digits, so 1 is written as 001.
    EXPECT_TRUE(com.Xml.contains(QStringLiteral("<fone>1133334444</fone><idCSRT>001</idCSRT><hashCSRT>") +
                                 hash + QStringLiteral("</hashCSRT></infRespTec>")))
        << com.Xml.toStdString();
    EXPECT_TRUE(com.Valido()) << com.Alertas.join('\n').toStdString();

    // A code without its token writes neither.
    w.CSRT.clear();
    // IdCSRT is still 1 here, so it is the empty code that keeps both elements out.
    EXPECT_FALSE(w.Escrever().Xml.contains(QStringLiteral("idCSRT")));
}

// With the state tax ids checked, an empty or wrong issuer IE alerts beside the rule's own alerts.
TEST(InscricaoDoEmitente, ConferidaSoQuandoPedida)
{
    struct Caso
    {
        const char* ie;
        bool validar;
        const char* alerta; // empty: none from the check
    };
    // The first two numbers differ only in the last digit, so one passes and the other fails; the
    // third repeats the wrong one with the check off and must raise nothing.
    for (const Caso& c :
         {Caso{"110.042.490.114", true, ""}, Caso{"110.042.490.115", true, "Conteúdo inválido"},
          Caso{"110.042.490.115", false, ""}, Caso{"", true, "Nenhum valor informado"}}) {
        TMDFe m;
        exemplo::Rodoviario(m, 1, 1);
        m.Emit.IE = QString::fromUtf8(c.ie);
        TMDFeXmlWriter w(m);
        w.Opcoes().ValidarInscricoes = c.validar;
        const ResultadoEscrita r = w.Escrever();
        // Narrows the list to the issuer's IE, so alerts about other fields don't change the
        // count.
        const QStringList doIE = r.Alertas.filter(QStringLiteral("ID:#26/IE(Inscrição Estadual)"));
        const QString alerta = QString::fromUtf8(c.alerta);
        // An empty IE also breaks the rule's minimum: the rule and the check alert each once.
        const int esperados = alerta.isEmpty() ? 0 : (QString::fromUtf8(c.ie).isEmpty() ? 2 : 1);
        EXPECT_EQ(doIE.size(), esperados) << c.ie << "\n" << r.Alertas.join('\n').toStdString();
        if (!alerta.isEmpty()) {
            // Every alert on this field must carry the expected words; for the empty IE, both the
            // rule's and the check's say that no value was given.
            EXPECT_EQ(doIE.filter(alerta).size(), esperados) << r.Alertas.join('\n').toStdString();
        }
        EXPECT_TRUE(
            r.Xml.contains(QStringLiteral("<IE>") + SomenteNumeros(m.Emit.IE) + QStringLiteral("</IE>")) ||
            (m.Emit.IE.isEmpty() && r.Xml.contains(QStringLiteral("<IE/>"))));
    }
}

} // namespace
