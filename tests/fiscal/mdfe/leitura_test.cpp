// The reader of manifests: the processed forms, the places a group may stand, what an absent
// element does, and an unknown code reported with its element and value.
#include "manifestos_exemplo.h"

#include "fiscal/mdfe/mdfe_exception.h"
#include "fiscal/mdfe/xml/mdfe_xml_reader.h"
#include "fiscal/mdfe/xml/mdfe_xml_writer.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// Fills a fresh manifest with the given function, writes it and returns the text alone: the
// writer's alerts are dropped here, so an example that raises some still passes. With processado
// the protocol is filled as well, which gives the text the mdfeProc root the first test renames.
QString escrito(void (*montar)(TMDFe&), bool processado = false)
{
    TMDFe m;
    montar(m);
    if (processado) {
        m.procMDFe.nProt = QStringLiteral("935260000000009");
        m.procMDFe.cStat = 100;
        // This literal is the key Base gives manifest 1: state 35, 2605, the issuer, model 58,
        // series 001, number 000000001, emission 1, code 20000007 (20000000 + 1 * 7) and check
        // digit 0. Changing any of these in Base leaves it behind.
        m.procMDFe.chDFe = QStringLiteral("35260511222333000181580010000000011200000070");
        m.procMDFe.dhRecbto = QDateTime::fromString(QStringLiteral("2026-05-04T10:31:00-03:00"), Qt::ISODate);
    }
    TMDFeXmlWriter w(m);
    return w.Escrever().Xml;
}

// Default arguments are no part of a function's type, so Rodoviario cannot itself be passed as the
// pointer escrito takes. This wrapper fixes two NF-e in one town, the counts the tests below
// expect.
void rodoLido(TMDFe& m)
{
    exemplo::Rodoviario(m, 2, 1);
}

TEST(LeituraMDFe, ProcessadoComAsTresGrafiasDaRaiz)
{
    const QString proc = escrito(&rodoLido, true);
    // The replacement hits the opening and the closing tag alike, so the text stays well formed;
    // the first round replaces the name by itself and reads the text as written.
    for (const QString& raiz : {QStringLiteral("mdfeProc"), QStringLiteral("MDFeProc")}) {
        QString texto = proc;
        texto.replace(QStringLiteral("mdfeProc"), raiz);
        TMDFe m;
        ASSERT_TRUE(TMDFeXmlReader(&m).LerXml(texto));
        EXPECT_EQ(m.procMDFe.nProt, QStringLiteral("935260000000009"));
        EXPECT_EQ(m.procMDFe.cStat, 100);
        // The two NF-e show that the manifest inside the wrapper was read too, not just its
        // protocol.
        EXPECT_EQ(m.infDoc.infMunDescarga.Items(0).infNFe.Count(), 2u);
    }
    // Any other letter case is a manifest root without infMDFe.
    QString texto = proc;
    texto.replace(QStringLiteral("mdfeProc"), QStringLiteral("Mdfeproc"));
    TMDFe m;
    try {
        TMDFeXmlReader(&m).LerXml(texto);
        FAIL();
    } catch (const EZEDiMDFeException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo xml incorreto."));
    }
}

TEST(LeituraMDFe, CodigoDesconhecidoEhApontadoComElementoEValor)
{
    struct Caso
    {
        const char* de;
        const char* para;
        const char* mensagem;
    } casos[] = {
        {"<modal>1</modal>", "<modal>7</modal>", "Node <modal> com conteúdo inválido. 7"},
        {"<tpRod>03</tpRod>", "<tpRod>31</tpRod>", "Node <tpRod> com conteúdo inválido. 31"},
        {"<tpValePed>01</tpValePed>", "<tpValePed>05</tpValePed>",
         "Node <tpValePed> com conteúdo inválido. 05"},
        {"<cUnid>01</cUnid>", "<cUnid>09</cUnid>", "Node <cUnid> com conteúdo inválido. 09"},
    };
    const QString base = escrito(&rodoLido);
    for (const auto& c : casos) {
        QString texto = base;
        // Without this check an example that stopped writing the element would make the
        // replacement do nothing, and the case would fail as an accepted code instead of pointing
        // at the example.
        ASSERT_TRUE(texto.contains(QString::fromUtf8(c.de))) << c.de;
        texto.replace(QString::fromUtf8(c.de), QString::fromUtf8(c.para));
        TMDFe m;
        try {
            TMDFeXmlReader(&m).LerXml(texto);
            ADD_FAILURE() << c.para << " foi aceito";
        } catch (const EZEDiMDFeException& e) {
            // The message quotes the code as it stands in the text: 05 keeps its zero and is not
            // turned into the number 5.
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(LeituraMDFe, FalhasDoTextoComAsMensagensDoLeitor)
{
    // A reader without a target can be built; it is LerXml that refuses to work, with an exception
    // rather than a null access.
    TMDFeXmlReader semDestino(nullptr);
    EXPECT_THROW(semDestino.LerXml(QStringLiteral("<MDFe/>")), EZEDiMDFeException);
    TMDFe m;
    const struct
    {
        QString texto, mensagem;
    } casos[] = {
        {QString(), QStringLiteral("Arquivo xml da MDFe não carregado.")},
        {QStringLiteral("<MDFe><ide/></MDFe>"), QStringLiteral("Arquivo xml incorreto.")},
        {QStringLiteral("<MDFe><infMDFe versao=\"3.00\"/></MDFe>"),
         QStringLiteral("Não encontrei o atributo: Id")},
        {QStringLiteral("<MDFe><infMDFe Id=\"MDFe1\"/></MDFe>"),
         QStringLiteral("Não encontrei o atributo: versao")},
    };
    // Each of the last two texts lacks one attribute and has the other, so the expected message
    // does not depend on which is looked for first.
    for (const auto& c : casos) {
        try {
            TMDFeXmlReader(&m).LerXml(c.texto);
            ADD_FAILURE() << c.mensagem.toStdString();
        } catch (const EZEDiMDFeException& e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem);
        }
    }
}

TEST(LeituraMDFe, FormasAlternativasDoLeiaute)
{
    // The text ends up with both vehicle elements, the older one after the current one.
    QString texto = escrito(&rodoLido);
    // An older traction vehicle element, a voucher paid by a person, blanks kept in an endorsement.
    texto.replace(
        QStringLiteral("</veicTracao>"),
        QStringLiteral("</veicTracao><veicPrincipal><placa>OLD1234</placa><tara>1</tara><tpRod>01</tpRod>"
                       "<tpCar>01</tpCar></veicPrincipal>"));
    // The payer's CPF has no field of its own: it lands in CNPJPg, as the expectation below shows.
    texto.replace(QStringLiteral("<CNPJPg>11222333000181</CNPJPg>"),
                  QStringLiteral("<CPFPg>12345678909</CPFPg>"));
    texto.replace(QStringLiteral("<nAver>AVER-1</nAver>"), QStringLiteral("<nAver>  AVER-1 </nAver>"));
    // The element is taken out if the example wrote it; its absence must read as adNao, not as an
    // error.
    texto.replace(QStringLiteral("<indAltoDesemp>1</indAltoDesemp>"), QString());
    TMDFe m;
    ASSERT_TRUE(TMDFeXmlReader(&m).LerXml(texto));
    EXPECT_EQ(m.rodo.veicTracao.placa, QStringLiteral("OLD1234"));
    // The older element wins whole, not field by field: it lists no driver, so the driver of
    // veicTracao must not survive beside the plate OLD1234.
    EXPECT_EQ(m.rodo.veicTracao.condutor.Count(), 0u);
    EXPECT_EQ(m.rodo.infANTT.valePed.disp.Items(0).CNPJPg, QStringLiteral("12345678909"));
    EXPECT_EQ(m.seg.Items(0).aver.Items(0).nAver, QStringLiteral("  AVER-1 "));
    EXPECT_EQ(m.rodo.infANTT.infPag.Items(0).indAltoDesemp, adNao);
    EXPECT_EQ(m.rodo.infANTT.infPag.Items(0).indAntecipaAdiant, tiNao);
    EXPECT_EQ(m.rodo.infANTT.infPag.Items(0).tpAntecip, anPermite);
}

TEST(LeituraMDFe, VersaoDecideOsIndicadoresERelerNaoDuplica)
{
    TMDFe m;
    // The value is set to the opposite of what an absent element gives in layout 3.00, so the two
    // layouts can be told apart.
    m.ide.indCanalVerde = tiSim;
    const QString v100 = escrito(&exemplo::RodoviarioVersao1);
    ASSERT_TRUE(TMDFeXmlReader(&m).LerXml(v100));
    EXPECT_EQ(m.ide.indCanalVerde, tiSim); // layout 1.00 keeps what the target held
    const QString v300 = escrito(&rodoLido);
    // The same reader and target are used twice, on a manifest that already holds the 1.00 one.
    // Lists that were appended to instead of refilled would show three towns and three seals here,
    // not one of each.
    TMDFeXmlReader leitor(&m);
    ASSERT_TRUE(leitor.LerXml(v300));
    ASSERT_TRUE(leitor.LerXml(v300));
    EXPECT_EQ(m.ide.indCanalVerde, tiNao);
    EXPECT_EQ(m.infDoc.infMunDescarga.Count(), 1u);
    EXPECT_EQ(m.infDoc.infMunDescarga.Items(0).infNFe.Count(), 2u);
    EXPECT_EQ(m.lacres.Count(), 1u);
}

TEST(LeituraMDFe, ModalDaIdentificacaoEhOLido)
{
    QString texto = escrito(&exemplo::Aereo);
    // The text still carries the air group but now declares the road modal. The reader picks the
    // group by ide.modal, so it passes over the air data, finds no road group and still succeeds
    // with both empty.
    texto.replace(QStringLiteral("<modal>2</modal>"), QStringLiteral("<modal>1</modal>"));
    TMDFe m;
    ASSERT_TRUE(TMDFeXmlReader(&m).LerXml(texto));
    EXPECT_TRUE(m.aereo.nac.isEmpty());
    EXPECT_TRUE(m.rodo.veicTracao.placa.isEmpty());
}

TEST(LeituraMDFe, QRCodeSemOsMarcadoresDoCDATA)
{
    TMDFe m;
    rodoLido(m);
    exemplo::AssinaturaDeForma(m);
    // Kept apart as the expected value for both readings; its raw ampersand before tpAmb is what
    // makes the two forms differ. Inside CDATA it stands as it is, while in plain text it has to
    // be written as an entity.
    const QString qr = m.infMDFeSupl.qrCodMDFe;
    TMDFeXmlWriter w(m);
    QString texto = w.Escrever().Xml;
    TMDFe lido;
    ASSERT_TRUE(TMDFeXmlReader(&lido).LerXml(texto));
    EXPECT_EQ(lido.infMDFeSupl.qrCodMDFe, qr);
    EXPECT_EQ(lido.signature.DigestValue, m.signature.DigestValue);
    // Escaped markers in plain text go too.
    texto.replace(QStringLiteral("<![CDATA[") + qr + QStringLiteral("]]>"),
                  QStringLiteral("&lt;![CDATA[") +
                      QString(qr).replace(QLatin1Char('&'), QStringLiteral("&amp;")) +
                      QStringLiteral("]]&gt;"));
    ASSERT_TRUE(TMDFeXmlReader(&lido).LerXml(texto));
    EXPECT_EQ(lido.infMDFeSupl.qrCodMDFe, qr);
}

// The signature's reference URI is read trimmed, as the element texts are: blanks or line breaks
// around it name the same element.
TEST(LeituraMDFe, URIDaAssinaturaAparada)
{
    TMDFe m;
    rodoLido(m);
    exemplo::AssinaturaDeForma(m);
    QString texto = TMDFeXmlWriter(m).Escrever().Xml;
    // The marker is five characters long, so inicio + 5 is the first character of the value and
    // fim the quote that closes it. AssinaturaDeForma sets no URI: the one found here was supplied
    // by the writer.
    const qsizetype inicio = texto.indexOf(QStringLiteral("URI=\""));
    ASSERT_GE(inicio, 0) << texto.toStdString();
    const qsizetype fim = texto.indexOf(QLatin1Char('"'), inicio + 5);
    const QString uri = texto.mid(inicio + 5, fim - inicio - 5);
    ASSERT_TRUE(uri.startsWith(QStringLiteral("#MDFe"))) << uri.toStdString();
    texto.replace(inicio + 5, uri.size(), "\n    " + uri + " \r\n ");
    TMDFe lido;
    ASSERT_TRUE(TMDFeXmlReader(&lido).LerXml(texto));
    EXPECT_EQ(lido.signature.URI.toStdString(), uri.toStdString());
    EXPECT_EQ(lido.signature.DigestValue, m.signature.DigestValue);
}

// A payment split in many cents, read back: the components add up to the contract, the advance
// and the instalments to it too, and two vouchers to a third of their sum, to the cent. Read into doubles,
// ten components of 0,10 came to 0,9999... and the contract never matched its parts.
TEST(LeituraMDFe, PagamentoEmCentavosSomaExatamenteOContrato)
{
    QString texto = escrito(&rodoLido);
    QString componentes;
    for (int i = 0; i < 10; ++i)
        componentes += QStringLiteral("<Comp><tpComp>01</tpComp><vComp>0.10</vComp></Comp>");
    // Everything from the first component to the end of the last (seven characters for the closing
    // tag) is replaced in one cut, which relies on the components standing next to each other.
    const qsizetype inicio = texto.indexOf(QStringLiteral("<Comp>"));
    const qsizetype fim = texto.lastIndexOf(QStringLiteral("</Comp>"));
    ASSERT_GE(inicio, 0) << texto.toStdString();
    texto.replace(inicio, fim + 7 - inicio, componentes);
    texto.replace(QStringLiteral("<vContrato>1800.00</vContrato>"),
                  QStringLiteral("<vContrato>1.00</vContrato>"));
    texto.replace(QStringLiteral("<vAdiant>300.00</vAdiant>"), QStringLiteral("<vAdiant>0.30</vAdiant>"));
    // The search includes the closing infPrazo so that the new instalments follow as siblings.
    // With the advance they make 0.30 + 0.10 + 0.20 + 0.40 = 1.00, the contract.
    texto.replace(QStringLiteral("<vParcela>1500.00</vParcela></infPrazo>"),
                  QStringLiteral("<vParcela>0.10</vParcela></infPrazo>"
                                 "<infPrazo><nParcela>002</nParcela><dVenc>2026-07-04</dVenc>"
                                 "<vParcela>0.20</vParcela></infPrazo>"
                                 "<infPrazo><nParcela>003</nParcela><dVenc>2026-08-04</dVenc>"
                                 "<vParcela>0.40</vParcela></infPrazo>"));
    const QString vale = QStringLiteral("<vValePed>85.40</vValePed>");
    const qsizetype v = texto.indexOf(vale);
    ASSERT_GE(v, 0) << texto.toStdString();
    // Searching backwards from the value finds the opening of the very voucher that holds it; the
    // forward search then finds its end. The whole voucher becomes the mould for three, alike but
    // for their value.
    const qsizetype disp = texto.lastIndexOf(QStringLiteral("<disp>"), v);
    const qsizetype fimDisp = texto.indexOf(QStringLiteral("</disp>"), v) + 7;
    const QString umDisp = texto.mid(disp, fimDisp - disp);
    QString vales;
    for (const char* valor : {"0.10", "0.20", "0.30"})
        vales += QString(umDisp).replace(vale, QStringLiteral("<vValePed>%1</vValePed>").arg(valor));
    texto.replace(disp, fimDisp - disp, vales);

    TMDFe m;
    ASSERT_TRUE(TMDFeXmlReader(&m).LerXml(texto)) << texto.toStdString();
    const TinfPagCollectionItem& p = m.rodo.infANTT.infPag.Items(0);
    ASSERT_EQ(p.Comp.Count(), 10u);
    ASSERT_EQ(p.infPrazo.Count(), 3u);
    // The sum starts at zero in the field's own type, so no step of the addition passes through
    // another type and loses exactness.
    auto componentesSomados = decltype(p.vContrato){};
    for (const auto& c : p.Comp)
        componentesSomados += c.vComp;
    EXPECT_TRUE(componentesSomados == p.vContrato);
    auto aPrazo = p.vAdiant;
    for (const auto& parcela : p.infPrazo)
        aPrazo += parcela.vParcela;
    EXPECT_TRUE(aPrazo == p.vContrato);
    const auto& lidos = m.rodo.infANTT.valePed.disp;
    ASSERT_EQ(lidos.Count(), 3u);
    // 0.10 + 0.20 == 0.30 is false in binary doubles, so this holds just when the values are kept
    // as decimals.
    EXPECT_TRUE(lidos.Items(0).vValePed + lidos.Items(1).vValePed == lidos.Items(2).vValePed);
}

} // namespace
