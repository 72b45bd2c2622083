// The NF-e's own messages: the event batch and its answers, the protocol query, the voiding and the
// CSC administration.
#include "support/qt_printers.h"

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/validacoes.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/nfe/messages/consulta_situacao.h"
#include "fiscal/nfe/messages/csc.h"
#include "fiscal/nfe/messages/inutilizacao.h"
#include "fiscal/nfe/messages/retorno_evento.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The 44 digits are the state 35, year and month 2503, the issuer 11222333000181, model 55, series
// 001, number 000001520, emission form 1, the code 12345678 and the check digit 7. The tests cut
// and compare the key by these positions.
const std::string kChave = "35250311222333000181550010000015201123456787";
// A key of a note issued by a person: series 920, the issuer's field holding a CPF.
const std::string kChaveCPF = "35250300012345678909559200000015201123456785";

// Adds an event to the batch and returns it by reference, so the caller can go on filling the one
// that will be written. The sequence 1 is the 01 that ends the expected Ids, and the time is given
// without an offset, which the writer adds.
nfe::TInfEvento& novoEvento(nfe::TEventoNFe& w, TpcnTpEvento tipo, const std::string& chave = kChave)
{
    nfe::TInfEvento& e = w.Evento.New().InfEvento;
    e.tpEvento = tipo;
    e.chNFe = chave;
    e.nSeqEvento = 1;
    e.dhEvento = nfe::DataHora{2025, 3, 10, 11, 0, 0};
    return e;
}

// Looks for a part of the text, as an alert may say more than the phrase a test cares about.
bool temAlerta(const nfe::TEventoNFe& w, const std::string& parte)
{
    for (const auto& a : w.ListaDeAlertas)
        if (a.find(parte) != std::string::npos)
            return true;
    return false;
}

// A note issued under an alphanumeric CNPJ: its events' Id and author keep the letters, as the
// event schema has them, so none of the company's events is refused for a broken Id.
TEST(LoteDeEventos, ChaveDeCnpjAlfanumericoGuardaAsLetras)
{
    int codigo = 12345678;
    const std::string chave = dfe::GerarChaveAcesso(35, dfe::DataHora{2025, 3, 10, 10, 0, 0},
                                                    "12ABC34501DE35", 1, 55, 1, 1520, codigo);
    // Makes sure the generated key is a full one that kept its letters; otherwise the checks below
    // would prove nothing about them.
    ASSERT_EQ(chave.size(), 44u);
    ASSERT_NE(chave.find("ABC"), std::string::npos);
    nfe::TEventoNFe w;
    nfe::TInfEvento& canc = novoEvento(w, evCancelamento, chave);
    canc.detEvento.nProt = "135250000000001";
    canc.detEvento.xJust = "Cancelamento por erro de digitacao";
    w.GerarXml();
    // The Id is filled by GerarXml: ID, the type 110111, the 44 characters of the key and the
    // sequence in two digits, 54 characters in all.
    EXPECT_EQ(canc.Id, "ID110111" + chave + "01");
    EXPECT_NE(w.Xml.find("<CNPJ>12ABC34501DE35</CNPJ><chNFe>" + chave), std::string::npos) << w.Xml;
    EXPECT_FALSE(temAlerta(w, "ID de Evento inválido"));
}

TEST(LoteDeEventos, IdentificadoresEAutores)
{
    nfe::TEventoNFe w;
    w.idLote = 15;
    nfe::TInfEvento& canc = novoEvento(w, evCancelamento);
    canc.detEvento.nProt = "135250000000001";
    canc.detEvento.xJust = "Cancelamento por erro de digitacao";
    // One digit short on purpose. The batch goes on with two events on the key of a person's note,
    // one from the recipient and one from the issuer, to compare how each writes its author.
    novoEvento(w, evCancelamento, kChave.substr(0, 43));
    novoEvento(w, evManifDestConfirmacao, kChaveCPF);
    novoEvento(w, evCancelamento, kChaveCPF);
    // With tzPCN the offset follows the state: -03:00 here, and -04:00 for the UF AM in a case of
    // the next test.
    w.Opcoes().TimeZoneConf.ModoDeteccao = tzPCN;
    w.GerarXml();
    EXPECT_EQ(w.Evento[0].InfEvento.Id, "ID110111" + kChave + "01");
    // The key of 43 digits gives an Id of 53 characters instead of 54. It is written as it is and
    // reported by an alert, not by an exception.
    EXPECT_EQ(w.Evento[1].InfEvento.Id.size(), 53u);
    EXPECT_TRUE(temAlerta(w, "ID de Evento inválido"));
    // The manifestation keeps the 14-digit issuer field; the issuer's own event signs with the CPF.
    EXPECT_NE(w.Xml.find("<CNPJ>00012345678909</CNPJ><chNFe>" + kChaveCPF), std::string::npos) << w.Xml;
    EXPECT_NE(w.Xml.find("<CPF>12345678909</CPF><chNFe>" + kChaveCPF), std::string::npos) << w.Xml;
    // The batch is one line of text; the pattern that cuts out the detail in the schema test also
    // relies on this.
    EXPECT_EQ(w.Xml.find('\n'), std::string::npos);
    // novoEvento gives neither an organ nor an author, and the expected text has the 35 and the
    // 11222333000181 that stand in the key. As a prefix check it also fixes the order of the
    // elements and both namespace declarations.
    EXPECT_EQ(w.Xml.rfind("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>15"
                          "</idLote><evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
                          "<infEvento Id=\"ID110111" +
                              kChave + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>",
                          0),
              0u)
        << w.Xml;
    EXPECT_NE(w.Xml.find("<dhEvento>2025-03-10T11:00:00-03:00</dhEvento>"), std::string::npos);

    // A key mistyped with letters where the series stands is written with its alert, as any bad
    // key is: the writer never stops on the data it is given.
    nfe::TEventoNFe digitada;
    // Positions 22 to 24 of the key are the series. The key keeps its 44 characters, so its length
    // alone does not show the mistake.
    novoEvento(digitada, evCancelamento, kChave.substr(0, 22) + "ABC" + kChave.substr(25));
    EXPECT_NO_THROW(digitada.GerarXml());
    EXPECT_TRUE(temAlerta(digitada, "Chave de NF-e inválida"));
    EXPECT_NE(digitada.Xml.find("<chNFe>" + kChave.substr(0, 22) + "ABC"), std::string::npos) << digitada.Xml;

    nfe::TEventoNFe muitos;
    // 21 events are one more than the limit of 20. The excess only raises an alert: all 21 are
    // still written.
    for (int i = 0; i < 21; ++i)
        novoEvento(muitos, evCCe).detEvento.xCorrecao = "Correcao numero " + std::to_string(i);
    muitos.GerarXml();
    EXPECT_TRUE(temAlerta(muitos, "Número de ocorrências maior que o máximo permitido - Máximo 20"));
    // The blank after the name keeps the count to opening tags of evento itself.
    EXPECT_EQ(QString::fromStdString(muitos.Xml).count("<evento "), 21);
}

TEST(LoteDeEventos, DetalhesPorTipo)
{
    struct Caso
    {
        TpcnTpEvento tipo;
        // The function gets the whole event and not just its detail, because a case may also need
        // to change the key.
        std::function<void(nfe::TInfEvento&)> preencher;
        std::vector<std::string> contem;
        std::vector<std::string> naoContem;
    };
    // Each case checks fragments of the XML, so fields the case leaves empty do not matter here.
    // In the correction letter the typed text loses its accent, endereço becoming endereco, while
    // the fixed condition text of the interested party event keeps the one in destinatário.
    const std::vector<Caso> casos = {
        {evCCe,
         [](nfe::TInfEvento& e) { e.detEvento.xCorrecao = "Troca do endereço"; },
         {"<descEvento>Carta de Correcao</descEvento><xCorrecao>Troca do endereco</xCorrecao>"
          "<xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A"},
         {}},
        {evEPECNFe,
         [](nfe::TInfEvento& e) {
             // The same key with model 65 in place of 55, an NFC-e. With no buyer filled, both
             // dest and vST are left out, while vICMS is written as 0.00 although it was not set.
             e.chNFe = "35250311222333000181650010000015201123456787";
             e.detEvento.cOrgaoAutor = 35;
             e.detEvento.verAplic = "Zefra";
             e.detEvento.dhEmi = nfe::DataHora{2025, 3, 10, 10, 0, 0};
             e.detEvento.IE = "110042490114";
             e.detEvento.vNF = nfe::Decimal("68.39");
         },
         {"<IE>110042490114</IE><vNF>68.39</vNF><vICMS>0.00</vICMS></detEvento>"},
         {"<dest>", "<vST>"}},
        {evAtorInteressadoNFe,
         [](nfe::TInfEvento& e) {
             e.detEvento.tpAutor = nfe::tau1;
             e.detEvento.autXML.New().CNPJCPF = "11444777000161";
             // Permission is written as 1 and brings the condition text along. The next case,
             // without permission, writes 0 and must not have that text.
             e.detEvento.tpAutorizacao = nfe::tazPermite;
         },
         {"<autXML><CNPJ>11444777000161</CNPJ></autXML><tpAutorizacao>1</tpAutorizacao><xCondUso>O emitente "
          "ou "
          "destinatário da NF-e, declara"},
         {}},
        {evAtorInteressadoNFe,
         [](nfe::TInfEvento& e) { e.detEvento.tpAutorizacao = nfe::tazNaoPermite; },
         {"<tpAutorizacao>0</tpAutorizacao></detEvento>"},
         {"<xCondUso>"}},
        {ev110192,
         [](nfe::TInfEvento& e) {
             // The attempt number is padded to three digits, 2 becoming 002. In the case after
             // this one it is 0 and the element is left out, while tpMotivo comes out as 1 without
             // having been set.
             e.detEvento.nTentativa = 2;
             e.detEvento.UF = "AM";
             e.detEvento.dhTentativaEntrega = nfe::DataHora{2025, 3, 10, 8, 0, 0};
         },
         {"<dhTentativaEntrega>2025-03-10T08:00:00-04:00</dhTentativaEntrega><nTentativa>002</nTentativa>"},
         {}},
        {ev110192,
         [](nfe::TInfEvento& e) { e.detEvento.nTentativa = 0; },
         {"<tpMotivo>1</tpMotivo>"},
         {"<nTentativa>"}},
        {evManifDestCiencia,
         [](nfe::TInfEvento&) {},
         {"<descEvento>Ciencia da Operacao</descEvento></detEvento>"},
         {}},
    };
    for (const Caso& c : casos) {
        nfe::TEventoNFe w;
        // Filled through the reference while the event is already in the batch, so it has to
        // happen before GerarXml.
        c.preencher(novoEvento(w, c.tipo));
        w.Opcoes().TimeZoneConf.ModoDeteccao = tzPCN;
        w.GerarXml();
        for (const auto& parte : c.contem)
            EXPECT_NE(w.Xml.find(parte), std::string::npos)
                << TpEventoToStr(c.tipo).toStdString() << ": " << w.Xml;
        for (const auto& parte : c.naoContem)
            EXPECT_EQ(w.Xml.find(parte), std::string::npos)
                << TpEventoToStr(c.tipo).toStdString() << ": " << w.Xml;
    }
}

// Every event type the program sends, filled as a screen fills it, writes a detail its own
// official schema takes: the authority refuses a batch whose detail fails it.
TEST(LoteDeEventos, DetalheDeCadaTipoPassaNoSeuEsquema)
{
    const std::string protocolo = "135250000000001";
    const nfe::DataHora quando{2025, 3, 10, 10, 0, 0};
    // The fields that several of the event types below share, kept in one place; the cases that
    // need them call it first.
    auto autor = [&](nfe::TDetEvento& d) {
        d.cOrgaoAutor = 35;
        d.verAplic = "Zefra 1.0";
    };
    struct Caso
    {
        // The type alone does not pick the schema: evEPECNFe appears twice, with e110140NFe for a
        // key of model 55 and e110140NFCe for one of model 65. That is why the schema and the key
        // are fields of the case.
        TpcnTpEvento tipo;
        const char* esquema;
        std::string chave;
        std::function<void(nfe::TDetEvento&)> preencher;
    };
    // The functions use protocolo, quando and autor by reference, so the table can only be used
    // while those locals exist, as in the loop below.
    const std::vector<Caso> casos = {
        {evCCe, "e110110", kChave, [](nfe::TDetEvento& d) { d.xCorrecao = "Troca do endereco de entrega"; }},
        {evCancelamento, "e110111", kChave,
         [&](nfe::TDetEvento& d) {
             d.nProt = protocolo;
             d.xJust = "Cancelamento por erro de digitacao";
         }},
        {evManifDestConfirmacao, "e210200", kChave, [](nfe::TDetEvento&) {}},
        {evManifDestCiencia, "e210210", kChave, [](nfe::TDetEvento&) {}},
        {evManifDestDesconhecimento, "e210220", kChave,
         [](nfe::TDetEvento& d) { d.xJust = "Mercadoria nunca encomendada"; }},
        {evManifDestOperNaoRealizada, "e210240", kChave,
         [](nfe::TDetEvento& d) { d.xJust = "Mercadoria devolvida ao transportador"; }},
        {evEPECNFe, "e110140NFe", kChave,
         [&](nfe::TDetEvento& d) {
             autor(d);
             d.dhEmi = quando;
             d.IE = "110042490114";
             d.dest.UF = "SP";
             d.dest.CNPJCPF = "11444777000161";
             d.vNF = nfe::Decimal("68.39");
         }},
        {evEPECNFe, "e110140NFCe", "35250311222333000181650010000015201123456787",
         [&](nfe::TDetEvento& d) {
             autor(d);
             d.dhEmi = quando;
             d.IE = "110042490114";
             // The NFC-e's schema asks for the buyer; the writer leaves dest out only without one.
             d.dest.UF = "SP";
             d.dest.CNPJCPF = "12345678909";
             d.vNF = nfe::Decimal("68.39");
         }},
        {evPedProrrog1, "e111500", kChave,
         [&](nfe::TDetEvento& d) {
             d.nProt = protocolo;
             // The extension request is made by item, so the detail gets one entry with its number
             // and quantity.
             auto& item = d.itemPedido.New();
             item.numItem = 1;
             item.qtdeItem = nfe::Decimal("2.00");
         }},
        {evCanPedProrrog1, "e111502", kChave,
         [&](nfe::TDetEvento& d) {
             // The request being cancelled is named by its own event Id: the type 111500, the same
             // key and the sequence 01.
             d.idPedidoCancelado = "ID111500" + kChave + "01";
             d.nProt = protocolo;
         }},
        {evCancelamentoPorSubstituicao, "e110112", "35250311222333000181650010000015201123456787",
         [&](nfe::TDetEvento& d) {
             autor(d);
             d.nProt = protocolo;
             d.xJust = "Cancelamento por substituicao da nota";
             // The key of the substitute note: the same issuer, model and series, with number 1521
             // where the cancelled one has 1520.
             d.chNFeRef = "35250311222333000181650010000015211123456781";
         }},
        {evComprEntregaNFe, "e110130", kChave,
         [&](nfe::TDetEvento& d) {
             autor(d);
             d.dhEntrega = quando;
             d.nDoc = "123456789";
             d.xNome = "Maria da Silva";
             d.hashComprovante = "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";
             d.dhHashComprovante = quando;
         }},
        {evCancComprEntregaNFe, "e110131", kChave,
         [&](nfe::TDetEvento& d) {
             autor(d);
             // Cancelling an event refers to the protocol of that event, in a field apart from the
             // nProt that holds the protocol of the note.
             d.nProtEvento = protocolo;
         }},
        {evAtorInteressadoNFe, "e110150", kChave,
         [&](nfe::TDetEvento& d) {
             autor(d);
             d.autXML.New().CNPJCPF = "11444777000161";
             d.tpAutorizacao = nfe::tazPermite;
         }},
        {ev110192, "e110192", kChave,
         [&](nfe::TDetEvento& d) {
             autor(d);
             d.UF = "SP";
             d.dhTentativaEntrega = quando;
             d.nTentativa = 2;
             // The reason tmOutros goes together with a written explanation in xJustMotivo.
             d.tpMotivo = nfe::tmOutros;
             d.xJustMotivo = "Portaria fechada na hora da entrega";
             d.hashTentativaEntrega = "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";
             d.dhHashTentativaEntrega = quando;
         }},
        {ev110193, "e110193", kChave,
         [&](nfe::TDetEvento& d) {
             autor(d);
             d.nProtEvento = protocolo;
         }},
        {evConcFinanceira, "e110750", kChave,
         [&](nfe::TDetEvento& d) {
             autor(d);
             // One payment by card, with the payee's CNPJ and state, the brand and the
             // authorization filled together, so that the optional parts of the detail are checked
             // against the schema as well.
             auto& p = d.detPag.New();
             p.indPag = nfe::ipVista;
             p.tPag = nfe::fpCartaoCredito;
             p.vPag = nfe::Decimal("68.39");
             p.dPag = nfe::DataHora{2025, 3, 10, 0, 0, 0};
             p.CNPJPag = "11444777000161";
             p.UFPag = "SP";
             p.tBand = nfe::bcVisa;
             p.cAut = "123456";
         }},
        {evCancConcFinanceira, "e110751", kChave,
         [&](nfe::TDetEvento& d) {
             autor(d);
             d.nProtEvento = protocolo;
         }},
    };
    // Captures what lies inside the detail. The match is greedy, which is fine with a single event
    // in each batch, and it needs the text to be on one line and the version to be the 1.00 set
    // below.
    const QRegularExpression detalhe("<detEvento versao=\"1.00\">(.*)</detEvento>");
    for (const Caso& c : casos) {
        nfe::TEventoNFe w;
        w.Versao = "1.00";
        w.Opcoes().TimeZoneConf.ModoDeteccao = tzPCN;
        c.preencher(novoEvento(w, c.tipo, c.chave).detEvento);
        w.GerarXml();
        const auto achado = detalhe.match(QString::fromStdString(w.Xml));
        // Stops the whole test, because without a match there would be no detail to validate.
        ASSERT_TRUE(achado.hasMatch()) << c.esquema << ": " << w.Xml;
        // Inside the batch the detail inherits its namespace from evento. Cut out alone it would
        // have none and the schema would refuse it, so the opening tag is built again with the
        // namespace declared.
        const QString det = "<detEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">" +
                            achado.captured(1) + "</detEvento>";
        QString erro;
        // The schema's file name comes from the case, e110110 giving e110110_v1.00.xsd, and the
        // reason for a refusal is returned in erro to be shown with the detail.
        EXPECT_TRUE(
            ValidarXmlComSchema(det.toUtf8(),
                                QDir(PastaSchemasInstalados())
                                    .filePath(QStringLiteral("nfe-PL_010_V1.30/%1_v1.00.xsd").arg(c.esquema)),
                                erro))
            << c.esquema << ": " << erro.toStdString() << "\n"
            << det.toStdString();
    }
}

TEST(RespostaDeEventos, LoteProcessadoEEventoGuardado)
{
    nfe::TRetEventoNFe r;
    // The batch number is 3 above the largest 32-bit signed integer, so it would not survive a
    // narrower field. The last retEvento has no infEvento inside.
    r.XmlRetorno =
        "<retEnvEvento versao=\"1.00\"><idLote>2147483650</idLote><tpAmb>2</tpAmb><cStat>128</cStat>"
        "<retEvento versao=\"1.00\"><infEvento Id=\"ID1\"><cStat>135</cStat><chNFe>" +
        kChave +
        "</chNFe><tpEvento>110112</tpEvento><CPFDest>12345678909</CPFDest><chNFePend>1</chNFePend>"
        "<chNFePend>2</chNFePend><chNFePend>3</chNFePend></infEvento></retEvento>"
        "<retEvento versao=\"1.00\"><infEvento><cStat>573</cStat></infEvento></retEvento>"
        "<retEvento versao=\"1.00\"/></retEnvEvento>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.idLote, 2147483650LL);
    // Three retEvento elements are sent but only the two with content enter the list.
    ASSERT_EQ(r.retEvento.Count(), 2u);
    EXPECT_EQ(r.retEvento[0].tpEvento, evCancelamentoPorSubstituicao);
    // The recipient's CPF goes into the same field as a CNPJ would.
    EXPECT_EQ(r.retEvento[0].CNPJDest, "12345678909");
    EXPECT_EQ(r.retEvento[0].chNFePend.Count(), 3u);
    // The pending keys belong to their own event: the three of the first do not pass to the
    // second.
    EXPECT_EQ(r.retEvento[1].chNFePend.Count(), 0u);
    EXPECT_EQ(r.retEvento[1].cStat, 573);

    // A processed event fills what was sent and what was answered; its signature stays in evento.
    nfe::TRetEventoNFe proc;
    proc.XmlRetorno = "<procEventoNFe versao=\"1.00\"><evento><infEvento Id=\"ID110110" + kChave +
                      "01\"><CNPJ>11222333000181</CNPJ><chNFe>" + kChave +
                      "</chNFe><tpEvento>110110</tpEvento><detEvento><xCorrecao>Texto</xCorrecao></detEvento>"
                      "</infEvento><Signature><SignedInfo><Reference URI=\"#x\"><DigestValue>d</DigestValue>"
                      "</Reference></SignedInfo></Signature></evento><retEvento><infEvento><cStat>135</cStat>"
                      "</infEvento></retEvento></procEventoNFe>";
    ASSERT_TRUE(proc.LerXml());
    EXPECT_EQ(proc.InfEvento.tpEvento, evCCe);
    // The condition text is not in the XML that was read; it comes from the model for the type of
    // the event.
    EXPECT_EQ(proc.InfEvento.detEvento.xCondUso().rfind("A Carta de Correcao", 0), 0u);
    EXPECT_EQ(proc.retEvento.Count(), 1u);
    EXPECT_TRUE(proc.signature.URI.empty());
    // One signed event read back keeps its signature, so it can be written again.
    nfe::TRetEventoNFe evento;
    evento.XmlRetorno =
        "<evento><infEvento Id=\"x\"><tpEvento>110111</tpEvento></infEvento><Signature><SignedInfo>"
        "<Reference URI=\"#x\"><DigestValue>d</DigestValue></Reference></SignedInfo>"
        "<SignatureValue>s</SignatureValue></Signature></evento>";
    ASSERT_TRUE(evento.LerXml());
    EXPECT_EQ(evento.signature.URI, "#x");
    EXPECT_EQ(evento.signature.SignatureValue, "s");
    // The same object is used for two refusals: a processed event that has an answer but no
    // evento, and a truncated text. Both make LerXml return false, with no exception.
    nfe::TRetEventoNFe semEvento;
    semEvento.XmlRetorno = "<procEventoNFe><retEvento/></procEventoNFe>";
    EXPECT_FALSE(semEvento.LerXml());
    semEvento.XmlRetorno = "<retEnvEvento";
    EXPECT_FALSE(semEvento.LerXml());
}

TEST(ConsultaDeSituacao, RespostaDeNotaCanceladaEDesconhecida)
{
    TConsSitNFe cons;
    cons.chNFe = QString::fromStdString(kChave);
    cons.versao = "4.00";
    EXPECT_EQ(cons.GerarXML(),
              "<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2"
              "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" +
                  QString::fromStdString(kChave) + "</chNFe></consSitNFe>");
    // Shared by the two answers below, to show that the events are read whatever the status of the
    // note is.
    const QString eventos =
        "<procEventoNFe versao=\"1.00\"><evento><infEvento><tpEvento>110111</tpEvento>"
        "</infEvento></evento><retEvento><infEvento><cStat>135</cStat></infEvento></retEvento>"
        "</procEventoNFe>";
    TRetConsSitNFe r;
    // The protocol numbers 1 and 2 differ so that a mix-up between the authorization and the
    // cancellation would be noticed.
    r.XmlRetorno =
        "<retConsSitNFe versao=\"4.00\"><cStat>101</cStat><protNFe versao=\"4.00\"><infProt><cStat>100"
        "</cStat><nProt>1</nProt></infProt></protNFe><retCancNFe><infCanc><cStat>101</cStat>"
        "<nProt>2</nProt></infCanc></retCancNFe>" +
        eventos + "</retConsSitNFe>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.procNFe.nProt, "1");
    EXPECT_EQ(r.retCancNFe.nProt, "2");
    // The protocol's block is also kept as text, with its opening tag and version as they were
    // received.
    EXPECT_TRUE(r.XmlProtNFe.startsWith("<protNFe versao=\"4.00\">"));
    EXPECT_EQ(r.procEventoNFe.Count(), 1u);
    TRetConsSitNFe desconhecida;
    // Status 217 comes with a protocol block on purpose: the block must be ignored, leaving nProt
    // empty, while the event is still taken.
    desconhecida.XmlRetorno =
        "<retConsSitNFe versao=\"4.00\"><cStat>217</cStat><protNFe><infProt><nProt>1</nProt>"
        "</infProt></protNFe>" +
        eventos + "</retConsSitNFe>";
    ASSERT_TRUE(desconhecida.LerXml());
    EXPECT_EQ(desconhecida.procNFe.nProt, "");
    EXPECT_EQ(desconhecida.retCancNFe.cStat, 0);
    EXPECT_EQ(desconhecida.procEventoNFe.Count(), 1u);
}

TEST(Inutilizacao, IdentificadorEAnoPorEstado)
{
    struct Caso
    {
        int uf, ano;
        const char* documento;
        // After ID come the state, the year in two digits, the document, the model 55, the series
        // 001 and the first and last numbers in nine digits each: 000000001 and 000000002.
        const char* id;
        const char* elemento;
    };
    // The first two cases have the same eleven digits and differ by state. For 51 they are padded
    // to 00012345678909 in the Id and written as CPF; for 35 they stay at eleven and are written
    // as CNPJ. The year may have four digits or two, 2024 and 24 both giving 24, and the
    // punctuation of the document is dropped.
    for (const Caso& c :
         {Caso{51, 2024, "123.456.789-09", "ID51240001234567890955001000000001000000002", "<CPF>12345678909"},
          Caso{35, 24, "12345678909", "ID35241234567890955001000000001000000002", "<CNPJ>12345678909"},
          Caso{35, 2024, "11222333000181", "ID35241122233300018155001000000001000000002", "<ano>24</ano>"},
          // An issuer's alphanumeric CNPJ keeps its letters, in upper case, in the Id and the element.
          Caso{35, 2027, "12.abc.345/01de-35", "ID352712ABC34501DE3555001000000001000000002",
               "<CNPJ>12ABC34501DE35</CNPJ>"}}) {
        TinutNFe inut;
        inut.cUF = c.uf;
        inut.ano = c.ano;
        inut.CNPJ = c.documento;
        inut.mod = 55;
        inut.serie = 1;
        inut.nNFIni = 1;
        inut.nNFFin = 2;
        inut.xJust = "Falha <no> sistema & impressora";
        inut.versao = "4.00";
        // The Id is built during this call, so it can only be compared afterwards.
        const QString xml = inut.GerarXML();
        EXPECT_EQ(inut.Id, QString::fromLatin1(c.id));
        EXPECT_TRUE(xml.contains(QString::fromLatin1(c.elemento))) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<xJust>Falha &lt;no&gt; sistema &amp; impressora</xJust>"));
    }
    TRetInutNFe r;
    // Request and answer both have an infInut. The values differ, pedido against resposta and 0
    // against 102, to show that the answer's is the one read. The CPF in it goes into the CNPJ
    // field.
    r.XmlRetorno = "<procInutNFe versao=\"4.00\"><inutNFe><infInut Id=\"pedido\"><cStat>0</cStat></infInut>"
                   "</inutNFe><retInutNFe><infInut Id=\"resposta\"><cStat>102</cStat><CPF>12345678909</CPF>"
                   "<nProt>3</nProt></infInut></retInutNFe></procInutNFe>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.Id, "resposta");
    EXPECT_EQ(r.cStat, 102);
    EXPECT_EQ(r.CNPJ, "12345678909");
}

TEST(CodigosCSC, PedidosERespostaComCodigosOcultosNosArquivos)
{
    TAdmCSCNFCe adm;
    adm.versao = "1.00";
    adm.raizCNPJ = "11222333";
    adm.idCsc = 2;
    adm.codigoCsc = "ABC";
    // The id and the code are already filled, but with the operation left at its initial value
    // they are not written; only after the change to revocation does dadosCsc appear, with the id
    // 2 padded to 000002.
    EXPECT_FALSE(adm.GerarXML().contains("dadosCsc"));
    adm.indOp = nfe::ioRevogaCSC;
    EXPECT_TRUE(adm.GerarXML().endsWith("<dadosCsc><idCsc>000002</idCsc><codigoCsc>ABC</codigoCsc></dadosCsc>"
                                        "</admCscNFCe>"));
    TRetAdmCSCNFCe r;
    // The operation 7 is in no table here and is read as ioConsultaCSC instead of making the
    // answer fail. The ids come both padded and unpadded.
    r.XmlRetorno =
        "<retAdmCscNFCe versao=\"1.00\"><indOp>7</indOp><cStat>150</cStat><dadosCsc><idCsc>000001</idCsc>"
        "<codigoCsc>X1</codigoCsc></dadosCsc><dadosCsc><idCsc>2</idCsc><codigoCsc>X2</codigoCsc>"
        "</dadosCsc></retAdmCscNFCe>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.indOp, nfe::ioConsultaCSC);
    ASSERT_EQ(r.dadosCsc.Count(), 2u);
    EXPECT_EQ(r.dadosCsc[1].codigoCsc, "X2");
    // Both codes are hidden behind eight asterisks, although each has two characters, so the
    // length is not shown either.
    EXPECT_EQ(OcultarCodigosCsc(r.XmlRetorno).count("<codigoCsc>********</codigoCsc>"), 2);
}

} // namespace
