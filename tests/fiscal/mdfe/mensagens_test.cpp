// The event request writer and the readers of the event, situation and unclosed-manifest answers,
// on texts of their own.
#include "manifestos_exemplo.h"

#include "esquema_mdfe.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/mdfe/messages/consultas_mdfe.h"
#include "fiscal/mdfe/xml/mdfe_xml_reader.h"
#include "fiscal/mdfe/xml/mdfe_xml_writer.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// Appends a closing event and returns it for the caller to alter. It sets no Id, issuing body or
// author: generation has to work these out, as the tests check. State 31 is where the trip closes
// and differs on purpose from the 35 at the head of the key, so a mix-up would show.
TInfEvento& eventoDeEncerramento(TEventoMDFe& ev, const QString& chave)
{
    TInfEvento& e = ev.Evento.New().InfEvento;
    e.chMDFe = chave;
    e.dhEvento = QDateTime(QDate(2026, 5, 5), QTime(18, 0));
    e.tpEvento = evEncerramento;
    e.nSeqEvento = 1;
    e.detEvento.nProt = QStringLiteral("935260000000001");
    e.detEvento.dtEnc = QDateTime(QDate(2026, 5, 5), QTime(0, 0));
    e.detEvento.cUF = 31;
    e.detEvento.cMun = 3106200;
    return e;
}

QString chaveDeManifesto(int serie = 1)
{
    return GerarChaveAcesso(35, QDate(2026, 5, 4), QStringLiteral("11222333000181"), serie, 7, 1, 12345678,
                            58);
}

TEST(EventoMDFeEscrito, IdentificadorAutorOrgaoEFusoDoEvento)
{
    TEventoMDFe ev;
    ev.Opcoes().TimeZoneConf.ModoDeteccao = tzPCN;
    const QString chave = chaveDeManifesto();
    TInfEvento& e = eventoDeEncerramento(ev, chave);
    // The reference e is still read after this second New(), so the list must not move its items
    // when it grows.
    eventoDeEncerramento(ev, chave).nSeqEvento = 2; // only the first goes
    ASSERT_TRUE(ev.GerarXml());
    // The Id is made during generation: ID, the type 110112, the 44 characters of the key and the
    // sequence in two digits, 54 characters in all.
    EXPECT_EQ(e.Id, QStringLiteral("ID110112") + chave + QStringLiteral("01"));
    EXPECT_TRUE(ev.Xml.startsWith(QStringLiteral("<eventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                                                 "versao=\"3.00\"><infEvento Id=\"ID110112")));
    // The event sets neither value: 35 is the first two characters of the key and the CNPJ is its
    // characters 7 to 20.
    EXPECT_TRUE(
        ev.Xml.contains(QStringLiteral("<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>")));
    // The moment was given without an offset; -03:00 is added by the writer.
    EXPECT_TRUE(ev.Xml.contains(QStringLiteral("<dhEvento>2026-05-05T18:00:00-03:00</dhEvento>")));
    EXPECT_TRUE(
        ev.Xml.contains(QStringLiteral("<detEvento versaoEvento=\"3.00\"><evEncMDFe><descEvento>Encerramento"
                                       "</descEvento><nProt>935260000000001</nProt><dtEnc>2026-05-05</dtEnc>"
                                       "<cUF>31</cUF><cMun>3106200</cMun></evEncMDFe>")));
    EXPECT_EQ(ev.Xml.count(QStringLiteral("<infEvento")), 1);
    EXPECT_TRUE(ev.ListaDeAlertas.isEmpty()) << ev.ListaDeAlertas.join('\n').toStdString();

    // Layout 1.00 writes the same moment without an offset, and generating again replaces the
    // earlier text.
    ev.Versao = QStringLiteral("1.00");
    ev.GerarXml();
    EXPECT_TRUE(ev.Xml.contains(QStringLiteral("<dhEvento>2026-05-05T18:00:00</dhEvento>")));
}

TEST(EventoMDFeEscrito, ChaveVaziaSerieDePessoaETipoSemDetalhe)
{
    TEventoMDFe vazio;
    eventoDeEncerramento(vazio, QString());
    vazio.GerarXml();
    // With no key there is nothing between the type and the sequence, so the Id shrinks to ID +
    // 110112 + 01. Generation still goes through and reports the fault as three separate alerts,
    // each raised once.
    EXPECT_EQ(vazio.Evento.Items(0).InfEvento.Id, QStringLiteral("ID11011201"));
    EXPECT_EQ(vazio.ListaDeAlertas.filter(QStringLiteral("ID de Evento inválido")).size(), 1);
    EXPECT_EQ(vazio.ListaDeAlertas.filter(QStringLiteral("Chave de MDF-e inválida")).size(), 1);
    EXPECT_EQ(
        vazio.ListaDeAlertas.filter(QStringLiteral("chMDFe(Chave do DFe) - Nenhum valor informado")).size(),
        1);

    // A person issues under the series 910 to 969: the key carries the CPF behind three zeros.
    TEventoMDFe pessoa;
    const QString chave =
        GerarChaveAcesso(35, QDate(2026, 5, 4), QStringLiteral("00012345678909"), 920, 7, 1, 12345678, 58);
    eventoDeEncerramento(pessoa, chave);
    pessoa.GerarXml();
    // The series 920 marks the issuer as a person, so the three leading zeros go and the eleven
    // digits left are written as a CPF instead of a CNPJ.
    EXPECT_TRUE(pessoa.Xml.contains(QStringLiteral("<CPF>12345678909</CPF>")));

    TEventoMDFe fisco;
    // This type has no detail group to write. The details filled by the helper must not leak out,
    // and both ways of writing an empty element are accepted.
    eventoDeEncerramento(fisco, chaveDeManifesto()).tpEvento = evEncerramentoFisco;
    fisco.GerarXml();
    EXPECT_TRUE(fisco.Xml.contains(QStringLiteral("<detEvento versaoEvento=\"3.00\"/>")) ||
                fisco.Xml.contains(QStringLiteral("<detEvento versaoEvento=\"3.00\"></detEvento>")))
        << fisco.Xml.toStdString();
}

// A manifest issued under an alphanumeric CNPJ: the event's Id and its author keep the letters
// (the event schema allows them), so the authority does not refuse every event of the carrier.
TEST(EventoMDFeEscrito, ChaveDeCnpjAlfanumericoGuardaAsLetras)
{
    TEventoMDFe ev;
    const QString cnpj = QStringLiteral("12ABC34501DE35");
    const QString chave = GerarChaveAcesso(35, QDate(2026, 5, 4), cnpj, 1, 7, 1, 12345678, 58);
    // These two checks settle that the generator itself kept the letters, so a failure further
    // down belongs to the event writer.
    ASSERT_EQ(chave.size(), 44);
    ASSERT_TRUE(chave.contains(QStringLiteral("ABC")));
    TInfEvento& e = eventoDeEncerramento(ev, chave);
    ASSERT_TRUE(ev.GerarXml());
    EXPECT_EQ(e.Id, QStringLiteral("ID110112") + chave + QStringLiteral("01"));
    EXPECT_TRUE(ev.Xml.contains(QStringLiteral("<CNPJ>") + cnpj + QStringLiteral("</CNPJ>"))) << ev.Xml.toStdString();
    EXPECT_TRUE(ev.ListaDeAlertas.filter(QStringLiteral("ID de Evento inválido")).isEmpty())
        << ev.ListaDeAlertas.join('\n').toStdString();
}

TEST(EventoMDFeLido, RespostaComDoisResultadosFicaComOUltimoStatus)
{
    TRetEventoMDFe r;
    r.XmlRetorno = QStringLiteral(
        "<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
        "<infEvento "
        "Id=\"ID1\"><tpAmb>2</tpAmb><cStat>135</cStat><xMotivo>ok</xMotivo><tpEvento>110112</tpEvento>"
        "<nProt>1</nProt></infEvento>"
        "<infEvento "
        "Id=\"ID2\"><tpAmb>2</tpAmb><cStat>631</cStat><xMotivo>dup</xMotivo><tpEvento>110111</tpEvento>"
        "</infEvento></retEventoMDFe>");
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.retInfEvento.Count(), 2u);
    // The status of the whole answer follows the last result read, 631 here, while each item keeps
    // its own data. A caller with several results has to look at the items.
    EXPECT_EQ(r.cStat, 631);
    EXPECT_EQ(r.retInfEvento.Items(0).RetInfEvento.tpEvento, evEncerramento);
    // Each item also keeps the piece of text it was read from, beginning at its own element.
    EXPECT_TRUE(r.retInfEvento.Items(0).RetInfEvento.XML.startsWith(QStringLiteral("<infEvento Id=\"ID1\"")));

    TRetEventoMDFe vazio;
    EXPECT_FALSE(vazio.LerXml());

    // An event type the manifest does not know is named, not read as the first member.
    TRetEventoMDFe desconhecido;
    desconhecido.XmlRetorno =
        QStringLiteral("<retEventoMDFe><infEvento><tpEvento>110113</tpEvento></infEvento>"
                       "</retEventoMDFe>");
    // This reader answers false and leaves the message in Erro, where the manifest reader throws
    // an exception with the same wording.
    EXPECT_FALSE(desconhecido.LerXml());
    EXPECT_EQ(desconhecido.Erro, QStringLiteral("Node <tpEvento> com conteúdo inválido. 110113"));
}

// Every failed reading says why: a text that does not parse, and a processed event without its
// event, which the situation answer carrying it names in turn.
TEST(EventoMDFeLido, LeituraFalhaDizPorque)
{
    TRetEventoMDFe quebrado;
    quebrado.XmlRetorno = QStringLiteral("<retEventoMDFe><infEvento>");
    EXPECT_FALSE(quebrado.LerXml());
    EXPECT_FALSE(quebrado.Erro.isEmpty());

    // The answer half is present and says 135, but the event it answers is missing.
    const QString semEvento =
        QStringLiteral("<procEventoMDFe versao=\"3.00\"><retEventoMDFe versao=\"3.00\"><infEvento>"
                       "<cStat>135</cStat></infEvento></retEventoMDFe></procEventoMDFe>");
    TRetEventoMDFe proc;
    proc.XmlRetorno = semEvento;
    EXPECT_FALSE(proc.LerXml());
    EXPECT_EQ(proc.Erro, QStringLiteral("Não encontrei o elemento: eventoMDFe"));
    // The 135 found inside must not show as the status of a reading that failed.
    EXPECT_EQ(proc.cStat, 0);

    TRetConsSitMDFe sit;
    sit.XmlRetorno = QStringLiteral("<retConsSitMDFe versao=\"3.00\"><tpAmb>2</tpAmb><cStat>132</cStat>"
                                    "<xMotivo>Encerrado</xMotivo>") +
                     semEvento + QStringLiteral("</retConsSitMDFe>");
    EXPECT_FALSE(sit.LerXml());
    // One bad event inside makes the whole situation answer fail, even though its own status is
    // complete, and the reason from the inner reader is passed on.
    EXPECT_TRUE(sit.Erro.contains(QStringLiteral("eventoMDFe"))) << sit.Erro.toStdString();
}

TEST(SituacaoLida, ProtocoloSoNosStatusDeAutorizacaoEEventosSempre)
{
    // The type %2 stands twice, in the event and in its answer, and one call fills both; %3 is the
    // protocol of the event's answer.
    const QString evento = QStringLiteral(
        "<procEventoMDFe versao=\"3.00\"><eventoMDFe><infEvento Id=\"ID%1\"><tpEvento>%2</tpEvento>"
        "<chMDFe>K</chMDFe></infEvento></eventoMDFe><retEventoMDFe><infEvento><cStat>135</cStat>"
        "<nProt>%3</nProt><tpEvento>%2</tpEvento></infEvento></retEventoMDFe></procEventoMDFe>");
    // Here %1 is the status of the whole answer, while the protocol inside keeps its own fixed
    // 100. The two cases below therefore differ just in the outer status, the one that decides.
    const QString resposta = QStringLiteral(
        "<retConsSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
        "<cStat>%1</cStat><xMotivo>m</xMotivo><cUF>35</cUF><protMDFe versao=\"3.00\"><infProt>"
        "<nProt>900</nProt><cStat>100</cStat><infFisco><cMsg>7</cMsg><xMsg>x</xMsg></infFisco></infProt>"
        "<procInfraSA><nProtDTe>DTE1</nProtDTe><dhProt>2026-05-04T10:00:00-03:00</dhProt></procInfraSA>"
        "</protMDFe>%2</retConsSitMDFe>");
    const QString eventos = evento.arg(QStringLiteral("1"), QStringLiteral("110112"), QStringLiteral("901")) +
                            evento.arg(QStringLiteral("2"), QStringLiteral("110114"), QStringLiteral("902"));
    TRetConsSitMDFe fechado;
    fechado.XmlRetorno = resposta.arg(QStringLiteral("132"), eventos);
    ASSERT_TRUE(fechado.LerXml()) << fechado.Erro.toStdString();
    // Under 132 the protocol is taken in, along with the message nested in infFisco and the
    // procInfraSA group that stands beside infProt.
    EXPECT_EQ(fechado.protMDFe.nProt, QStringLiteral("900"));
    EXPECT_EQ(fechado.protMDFe.cMsg, 7);
    EXPECT_EQ(fechado.procInfraSA.nProtDTe, QStringLiteral("DTE1"));
    EXPECT_TRUE(fechado.XMLprotMDFe.startsWith(QStringLiteral("<protMDFe")));
    ASSERT_EQ(fechado.procEventoMDFe.Count(), 2u);
    EXPECT_EQ(fechado.procEventoMDFe.Items(1).RetEventoMDFe.InfEvento.tpEvento, evInclusaoCondutor);
    // The second event is reached through its answer: type 110114 became evInclusaoCondutor and
    // 902 is the protocol of that answer, not the manifest's 900.
    EXPECT_EQ(fechado.procEventoMDFe.Items(1).RetEventoMDFe.retInfEvento.Items(0).RetInfEvento.nProt,
              QStringLiteral("902"));

    TRetConsSitMDFe recusado;
    recusado.XmlRetorno = resposta.arg(QStringLiteral("217"), eventos);
    ASSERT_TRUE(recusado.LerXml());
    // The same protocol group is in the text, but status 217 is not one of authorisation, so it is
    // passed over; the reading succeeds and both events are still listed.
    EXPECT_TRUE(recusado.protMDFe.nProt.isEmpty());
    EXPECT_EQ(recusado.procEventoMDFe.Count(), 2u);

    TRetConsSitMDFe vazio;
    EXPECT_FALSE(vazio.LerXml());
}

TEST(NaoEncerradosLido, ListaOuNenhum)
{
    TRetConsMDFeNaoEnc r;
    r.XmlRetorno =
        QStringLiteral("<retConsMDFeNaoEnc versao=\"3.00\"><tpAmb>2</tpAmb><cStat>111</cStat><cUF>35</cUF>"
                       "<infMDFe><chMDFe>A</chMDFe><nProt>1</nProt></infMDFe>"
                       "<infMDFe><chMDFe>B</chMDFe><nProt>2</nProt></infMDFe></retConsMDFeNaoEnc>");
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.InfMDFe.Count(), 2u);
    EXPECT_EQ(r.InfMDFe.Items(1).chMDFe, QStringLiteral("B"));
    // The object is used again with the two manifests of the first answer still in it: the second
    // reading has to empty the list, or 112 would come with manifests from before.
    r.XmlRetorno =
        QStringLiteral("<retConsMDFeNaoEnc versao=\"3.00\"><cStat>112</cStat></retConsMDFeNaoEnc>");
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.InfMDFe.Count(), 0u);
    r.XmlRetorno.clear();
    EXPECT_FALSE(r.LerXml());
}

TEST(PedidosDeConsulta, TextosDosPedidos)
{
    // The key goes into the text as given: a fragment of four digits is accepted, with no check of
    // its length.
    EXPECT_EQ(
        TConsSitMDFe(taHomologacao, QStringLiteral("3526"), QStringLiteral("3.00")),
        QStringLiteral("<consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2"
                       "</tpAmb><xServ>CONSULTAR</xServ><chMDFe>3526</chMDFe></consSitMDFe>"));
    // Punctuation is dropped first and the length decides the element: eleven characters make a
    // CPF, fourteen a CNPJ.
    EXPECT_TRUE(TConsMDFeNaoEnc(taProducao, QStringLiteral("123.456.789-09"), QStringLiteral("3.00"))
                    .endsWith(QStringLiteral("<xServ>CONSULTAR NÃO ENCERRADOS</xServ><CPF>12345678909</CPF>"
                                             "</consMDFeNaoEnc>")));
    // The letters of an alphanumeric CNPJ are kept and raised to capitals; only the punctuation
    // goes.
    EXPECT_TRUE(TConsMDFeNaoEnc(taProducao, QStringLiteral("12.abc.345/01de-35"), QStringLiteral("3.00"))
                    .endsWith(QStringLiteral("<CNPJ>12ABC34501DE35</CNPJ></consMDFeNaoEnc>")));
}

} // namespace

namespace {

// The payment event of the example manifest on its trip `viagem`, its detail's payments still empty.
TInfEvento& eventoDePagamento(TEventoMDFe& ev, int viagem)
{
    ev.Opcoes().TimeZoneConf.ModoDeteccao = tzPCN;
    TInfEvento& e = ev.Evento.New().InfEvento;
    e.chMDFe = chaveDeManifesto();
    e.dhEvento = QDateTime(QDate(2026, 5, 5), QTime(18, 0));
    e.tpEvento = ev110116;
    e.nSeqEvento = 1;
    e.detEvento.nProt = QStringLiteral("935260000000001");
    // Stays 1 whatever trip is asked for, so trip 2 comes out as 00001 and 00002, which shows that
    // the two numbers are not swapped.
    e.detEvento.infViagens.qtdViagens = 1;
    e.detEvento.infViagens.nroViagem = viagem;
    return e;
}

// Every kind of event with a detail: written, valid for the event schema and the schema of its
// detail (xmllint), read back and written again to the same bytes.
void detalhar(TInfEvento& e)
{
    // Fills the fields of every kind of event at once, whatever the type of e. The test counts on
    // the writer to pick those of the type at hand, so a field written for the wrong type shows up
    // as a schema error. The single component of 10 equals the contract, and a payment at once
    // needs no instalments.
    TDetEvento& d = e.detEvento;
    d.nProt = QStringLiteral("935260000000001");
    d.xJust = QStringLiteral("Carga nao embarcada no veiculo");
    d.dtEnc = QDateTime(QDate(2026, 5, 5), QTime(0, 0));
    d.cUF = 31;
    d.cMun = 3106200;
    d.xNome = QStringLiteral("MARIA DE SOUZA");
    d.CPF = QStringLiteral("11144477735");
    d.cMunCarrega = 3550308;
    d.xMunCarrega = QStringLiteral("SAO PAULO");
    auto& doc = d.infDoc.New();
    doc.cMunDescarga = 3106200;
    doc.xMunDescarga = QStringLiteral("BELO HORIZONTE");
    doc.chNFe = exemplo::ChaveDocumento(55, 5);
    d.infViagens.qtdViagens = 2;
    d.infViagens.nroViagem = 1;
    auto& p = d.infPag.New();
    p.xNome = QStringLiteral("TRANSPORTADOR");
    p.CNPJCPF = QStringLiteral("11444777000161");
    auto& c = p.Comp.New();
    c.tpComp = cpOutros;
    c.vComp = 10;
    c.xComp = QStringLiteral("ESTADIA");
    p.vContrato = 10;
    p.indPag = ipVista;
    p.infBanc.CNPJIPEF = QStringLiteral("11444777000161");
}

TEST(EventoMDFeEscrito, CadaTipoValidaERelidoDaOsMesmosBytes)
{
    for (const TipoEventoMDFe& tipo : TiposEventoMDFe()) {
        // Types without a detail group have no element to cut out and check.
        if (!tipo.grupo)
            continue;
        TEventoMDFe ev;
        ev.Opcoes().TimeZoneConf.ModoDeteccao = tzPCN;
        TInfEvento& e = ev.Evento.New().InfEvento;
        e.chMDFe = chaveDeManifesto();
        e.dhEvento = QDateTime(QDate(2026, 5, 5), QTime(18, 0));
        e.tpEvento = tipo.tipo;
        e.nSeqEvento = 1;
        detalhar(e);
        // The schema asks for the signature the service puts in: texts of its shape.
        TSignature& sig = ev.Evento.Items(0).signature;
        sig.URI = QStringLiteral("#ID");
        sig.DigestValue = QStringLiteral("qUAqg7jB+tbVqVlw0WdAIdqTIUs=");
        sig.SignatureValue = QStringLiteral("c2lnbmF0dXJhIGRlIGZvcm1h");
        sig.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
        ev.GerarXml();
        // No alert may come from the fields filled for the other types.
        EXPECT_TRUE(ev.ListaDeAlertas.isEmpty()) << tipo.codigo << ev.ListaDeAlertas.join('\n').toStdString();
        QString erros;
        EXPECT_TRUE(ValidoPeloXmllint(ev.Xml, QStringLiteral("eventoMDFe_v3.00.xsd"), &erros))
            << tipo.codigo << erros.toStdString();
        // The detail is cut out between its tags and given the namespace itself, because in the
        // full text it inherits it from eventoMDFe; alone and without it, the elements would
        // belong to no namespace and fail the schema. The opening tag is searched for without
        // attributes, so it must be written that way.
        const QString abre = QLatin1Char('<') + QString::fromLatin1(tipo.detalhe) + QLatin1Char('>');
        const QString fecha = QStringLiteral("</") + QString::fromLatin1(tipo.detalhe) + QLatin1Char('>');
        const qsizetype a = ev.Xml.indexOf(abre), b = ev.Xml.indexOf(fecha);
        ASSERT_GE(a, 0) << tipo.codigo;
        const QString detalhe = QStringLiteral("<%1 xmlns=\"http://www.portalfiscal.inf.br/mdfe\">%2%3")
                                    .arg(QString::fromLatin1(tipo.detalhe),
                                         ev.Xml.mid(a + abre.size(), b - a - abre.size()), fecha);
        EXPECT_TRUE(
            ValidoPeloXmllint(detalhe, SchemaMDFeToStr(tipo.schema) + QStringLiteral("_v3.00.xsd"), &erros))
            << tipo.codigo << erros.toStdString();

        TRetEventoMDFe lido;
        // The text given is the request itself, not an answer: the same reader takes both and puts
        // the event into InfEvento.
        lido.XmlRetorno = ev.Xml;
        ASSERT_TRUE(lido.LerXml()) << lido.Erro.toStdString();
        TEventoMDFe outra;
        outra.Opcoes().TimeZoneConf.ModoDeteccao = tzManual;
        // A deliberately different offset: if the writer applied its own zone to a moment that was
        // read with one, +05:00 would replace -03:00 and the bytes would differ.
        outra.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("+05:00"); // the offset read stays
        outra.Evento.New().InfEvento = lido.InfEvento;
        // The signature is taken from the first event, not from the one read, so this comparison
        // says nothing about how signatures are read.
        outra.Evento.Items(0).signature.Assign(sig);
        outra.GerarXml();
        // Comparing the whole text catches a field that the reader drops or changes without anyone
        // listing the fields.
        EXPECT_EQ(outra.Xml.toStdString(), ev.Xml.toStdString()) << tipo.codigo;
    }
}

// A payment breaking the same rules in the manifest's road group and in a payment event: each
// layout numbers its fields its own way, and the alerts quote the numbers of the layout written.
void pagamentoComFalhas(TinfPagCollectionItem& p)
{
    p.xNome = QString(61, u'N');         // above its maximum of 60
    p.idEstrangeiro = QString(21, u'E'); // above its maximum of 20
    // One item above the limit of 990. The event's payment starts empty and gets 991; the
    // manifest's already holds one component and one instalment from the example, so it reaches
    // 992.
    for (int i = 0; i < 991; ++i) {
        auto& c = p.Comp.New();
        c.tpComp = cpFrete;
        c.vComp = 1;
    }
    p.vContrato = 991;
    p.indPag = ipPrazo;
    for (int i = 1; i <= 991; ++i) {
        auto& parcela = p.infPrazo.New();
        // Up to 991 the remainder changes nothing; it would keep the number within three digits if
        // the count were raised past 999.
        parcela.nParcela = i % 1000;
        parcela.dVenc = QDateTime(QDate(2026, 6, 4), QTime(0, 0));
        parcela.vParcela = 1;
    }
    p.infBanc.PIX = QString(61, u'P'); // above its maximum of 60
}

TEST(PagamentoEscrito, AlertasComOsNumerosDoLayoutEscrito)
{
    // The endings shared by the expected alerts; what varies in front of them is the number of the
    // field and its description.
    const QString maior = QStringLiteral(" - Tamanho maior que o máximo permitido");
    const QString limite = QString::fromUtf8(kMsgLimite) + QStringLiteral("990");

    TMDFe m;
    exemplo::Rodoviario(m);
    pagamentoComFalhas(m.rodo.infANTT.infPag.Items(0));
    TMDFeXmlWriter w(m);
    w.Opcoes().TimeZoneConf.ModoDeteccao = tzPCN;
    // The example already carries a CNPJ or CPF for this payee, yet the alert about idEstrangeiro
    // is expected, so the foreign identification takes precedence.
    const QStringList doManifesto = w.Escrever().Alertas;

    TEventoMDFe ev;
    TInfEvento& e = eventoDePagamento(ev, 1);
    pagamentoComFalhas(e.detEvento.infPag.New());
    ev.GerarXml();
    const QStringList doEvento = ev.ListaDeAlertas;

    struct Caso
    {
        const char* trecho;
        // A reference, not a copy: both lists are locals of the test and outlive the table.
        const QStringList& alertas;
        QString esperado;
    };
    const Caso casos[] = {
        {"manifesto xNome", doManifesto, QStringLiteral("ID:#25/xNome(Razão social ou Nome)") + maior},
        {"manifesto idEstrangeiro", doManifesto,
         QStringLiteral("ID:#26/idEstrangeiro(Identificação do Estrangeiro)") + maior},
        {"manifesto PIX", doManifesto, QStringLiteral("ID:#/PIX(Chave PIX)") + maior},
        {"manifesto Comp", doManifesto, QStringLiteral("ID:#15/Comp() - ") + limite},
        {"manifesto infPrazo", doManifesto, QStringLiteral("ID:#15/infPrazo() - ") + limite},
        {"evento xNome", doEvento, QStringLiteral("ID:HP07/xNome(Razão social ou Nome)") + maior},
        {"evento idEstrangeiro", doEvento,
         QStringLiteral("ID:HP07/idEstrangeiro(Identificação do Estrangeiro)") + maior},
        {"evento PIX", doEvento, QStringLiteral("ID:HP19/PIX()") + maior},
        {"evento Comp", doEvento, QStringLiteral("ID:#1/Comp() - ") + limite},
        {"evento infPrazo", doEvento, QStringLiteral("ID:#1/infPrazo() - ") + limite},
    };
    // Each fragment must be found exactly once: excess items give a single alert for the list, not
    // one per item, and a number from the other layout would give none.
    for (const Caso& c : casos)
        EXPECT_EQ(c.alertas.filter(c.esperado).size(), 1) << c.trecho << "\n"
                                                          << c.alertas.join('\n').toStdString();
}

// Answers are parsed with no document type and no entity: such a text is refused.
TEST(RespostasSeguras, TipoDeDocumentoEEntidadesSaoRecusados)
{
    // The entity names a local file and is used inside xMotivo, so a parser that expanded it would
    // leave the content of that file in the field.
    const QString comEntidade =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                       "<retConsSitMDFe><cStat>100</cStat><xMotivo>&e;</xMotivo></retConsSitMDFe>");
    TRetConsSitMDFe sit;
    sit.XmlRetorno = comEntidade;
    EXPECT_FALSE(sit.LerXml());
    // Checked besides the failure: nothing of the refused text may be left in the object.
    EXPECT_TRUE(sit.xMotivo.isEmpty());
    TRetEventoMDFe ev;
    ev.XmlRetorno = comEntidade;
    EXPECT_FALSE(ev.LerXml());
    TRetConsMDFeNaoEnc nao;
    nao.XmlRetorno = comEntidade;
    EXPECT_FALSE(nao.LerXml());
    TMDFe m;
    // The manifest reader reports by exception, where the three answers above return false; any
    // type of exception will do here.
    EXPECT_ANY_THROW(TMDFeXmlReader(&m).LerXml(comEntidade));
}

} // namespace

namespace {

// What a payment event writes of a payment: a foreign payee without CNPJ or CPF, no instalments
// for a payment at once (whatever the list holds), only the PIX key when bank data is there too,
// and the advance flag only when asked.
TEST(PagamentoEscrito, EventoEscreveSoOQueOPagamentoPede)
{
    TEventoMDFe ev;
    // Trip 2 of a declared 1: each number is padded to five digits.
    TInfEvento& e = eventoDePagamento(ev, 2);
    auto& p = e.detEvento.infPag.New();
    p.xNome = QStringLiteral("CARRIER SA");
    p.idEstrangeiro = QStringLiteral("AR30712345678");
    // Both identifications are filled, and the expected text has only the foreign one.
    p.CNPJCPF = QStringLiteral("11444777000161");
    auto& c = p.Comp.New();
    c.tpComp = cpFrete;
    c.vComp = dfe::Decimal("1500.50");
    p.vContrato = dfe::Decimal("1500.50");
    p.indPag = ipVista;
    // Present in the list to show that ipVista leaves it out; the same amount under ipPrazo would
    // be an instalment.
    auto& parcela = p.infPrazo.New();
    parcela.nParcela = 1;
    parcela.dVenc = QDateTime(QDate(2026, 6, 5), QTime(0, 0));
    parcela.vParcela = dfe::Decimal("1500.50");
    p.infBanc.PIX = QStringLiteral("pix@carrier.com");
    // Bank and branch are filled beside the PIX key, which alone is expected in infBanc.
    p.infBanc.codBanco = QStringLiteral("001");
    p.infBanc.codAgencia = QStringLiteral("1234");
    ev.GerarXml();
    EXPECT_TRUE(ev.Xml.contains(QStringLiteral("<infViagens><qtdViagens>00001</qtdViagens><nroViagem>00002"
                                               "</nroViagem></infViagens>")));
    // The fragment is compared in one piece, from infPag to its end, so an extra element anywhere
    // in the payment breaks it: no advance, no advance flag and no instalment may slip in.
    EXPECT_TRUE(ev.Xml.contains(QStringLiteral(
        "<infPag><xNome>CARRIER SA</xNome><idEstrangeiro>AR30712345678</idEstrangeiro><Comp><tpComp>04"
        "</tpComp><vComp>1500.50</vComp></Comp><vContrato>1500.50</vContrato><indPag>0</indPag>"
        "<infBanc><PIX>pix@carrier.com</PIX></infBanc></infPag>")))
        << ev.Xml.toStdString();
    EXPECT_TRUE(ev.ListaDeAlertas.isEmpty()) << ev.ListaDeAlertas.join('\n').toStdString();

    // The reference still points into the event, so changing p and generating again is enough. The
    // advance goes between indPag and the flag, and 100 is written with two decimals.
    p.indAntecipaAdiant = tiSim;
    p.vAdiant = 100;
    ev.GerarXml();
    EXPECT_TRUE(ev.Xml.contains(QStringLiteral(
        "<indPag>0</indPag><vAdiant>100.00</vAdiant><indAntecipaAdiant>1</indAntecipaAdiant><infBanc>")))
        << ev.Xml.toStdString();
}

} // namespace
