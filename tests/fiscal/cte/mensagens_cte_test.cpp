// The CT-e's own messages: the processed CT-e, the event request, the event and situation replies,
// and the voiding request and reply.
#include "esquema_cte.h"
#include "exemplos_cte.h"
#include "fiscal/cte/messages/consulta_situacao_cte.h"
#include "fiscal/cte/messages/inutilizacao_cte.h"
#include "fiscal/cte/messages/proc_cte.h"
#include "fiscal/dfe/validacoes.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <functional>

namespace {

// The key used through most of these tests. It reads as state 35, year and month 2506, CNPJ
// 11222333000181, model 57, series 001 and number 000001234, with more digits after them;
// comModelo and the CNPJ check on the event request rely on those places.
const char* kChave = "35250611222333000181570010000012341202506109";

// The same CT-e issued under an alphanumeric CNPJ.
std::string chaveAlfanumerica()
{
    int codigo = 20250610;
    // State, month, model, series and number are those of kChave, with the other CNPJ in the
    // middle. The key is generated, so no digit of it has to be worked out by hand.
    return dfe::GerarChaveAcesso(35, dfe::DataHora{2025, 6, 10, 10, 0, 0}, "12ABC34501DE35", 1, 57, 1, 1234,
                                 codigo);
}

// A minimal document: root, infCte with its Id and version, and ide. The two-argument arg() fills
// both markers in one pass, and %1 serves the opening and the closing tag.
QString documento(const char* raiz, const QString& chave)
{
    return QStringLiteral(
               "<%1 xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe%2\" versao=\"4.00\">"
               "<ide><cUF>35</cUF></ide></infCte></%1>")
        .arg(QLatin1String(raiz), chave);
}

// It declares no namespace. Inside a reply it takes the reply's; given alone as XML_Prot it has
// none, and RaizDoProcessadoPeloModelo checks what becomes of that in the joined text.
QString protocolo(const QString& chave, const QString& nProt = "135250000000001")
{
    return QStringLiteral(
               "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chCTe>%1</chCTe>"
               "<dhRecbto>2025-06-10T10:00:00-03:00</dhRecbto><nProt>%2</nProt><digVal>abc=</digVal>"
               "<cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>")
        .arg(chave, nProt);
}

QString comModelo(const char* modelo)
{
    QString c = QString::fromLatin1(kChave);
    // Counting from zero, places 20 and 21 hold the model: 2 digits of state, 4 of year and month
    // and 14 of CNPJ come before. The last digit of the key is not worked out again, and 57 gives
    // back kChave itself.
    c.replace(20, 2, QLatin1String(modelo));
    return c;
}

} // namespace

TEST(ProcCTe, RaizDoProcessadoPeloModelo)
{
    struct Caso
    {
        QString documento;
        const char* raiz;
    } casos[] = {
        {documento("CTe", comModelo("57")), "cteProc"},
        {documento("CTeOS", comModelo("67")), "cteOSProc"},
        {documento("GTVe", comModelo("64")), "GTVeProc"},
        {documento("CTeSimp", comModelo("57")), "cteSimpProc"},
        // No Id: counts as model 57.
        {"<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"4.00\"/></CTe>", "cteProc"},
    };
    for (const auto& c : casos) {
        cte::processado::TProcCTe p;
        p.XML_CTe = c.documento;
        // The protocol names kChave in each case, while the documents of models 67 and 64 have
        // another key: joining two given texts does not depend on the keys agreeing.
        p.XML_Prot = protocolo(kChave);
        EXPECT_TRUE(p.GerarXML()) << c.raiz << p.Alertas.join("\n").toStdString();
        EXPECT_TRUE(p.Gerado.contains(
            QStringLiteral("<%1 xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">")
                .arg(QLatin1String(c.raiz))))
            << p.Gerado.toStdString();
        // The protocol comes after the document, in the layout's namespace.
        EXPECT_GT(p.Gerado.indexOf("<protCTe"), p.Gerado.indexOf("</infCte>"));
        // An empty xmlns would appear if the protocol, which came without a namespace, were hung
        // unchanged under a root that has one.
        EXPECT_FALSE(p.Gerado.contains("xmlns=\"\""));
    }
}

TEST(ProcCTe, ElementoAusenteFalhaComMensagemSemXmlMalFormado)
{
    struct Caso
    {
        // Each case breaks one side: the document has another root than its key calls for, the
        // reply has no protocol group, or the document is cut short.
        QString documento, protocolo;
        const char* mensagem;
    } casos[] = {
        {documento("CTeOS", kChave), protocolo(kChave), "CTe"}, // model 57 key, no CTe element
        {documento("CTe", kChave), "<retorno><cStat>100</cStat></retorno>", "protCTe"},
        {"<CTe><infCte Id=\"CTe", protocolo(kChave), "mal formado"},
    };
    for (const auto& c : casos) {
        cte::processado::TProcCTe p;
        p.XML_CTe = c.documento;
        p.XML_Prot = c.protocolo;
        EXPECT_FALSE(p.GerarXML());
        // On these failures Gerado stays empty, so a caller cannot pick up half a text. The number
        // of alerts is asserted before the first one is indexed.
        EXPECT_TRUE(p.Gerado.isEmpty());
        ASSERT_EQ(p.Alertas.size(), 1);
        EXPECT_TRUE(p.Alertas[0].contains(QLatin1String(c.mensagem))) << p.Alertas[0].toStdString();
    }
    // An empty protocol with a document: nothing to join, nothing written, no failure.
    cte::processado::TProcCTe vazio;
    vazio.XML_CTe = documento("CTe", kChave);
    // GerarXML returns true here with nothing generated, so true alone does not mean that a
    // processed document exists; Gerado has to be looked at as well.
    EXPECT_TRUE(vazio.GerarXML());
    EXPECT_TRUE(vazio.Gerado.isEmpty());
}

TEST(ProcCTe, ModoArquivo)
{
    QTemporaryDir pasta;
    // Writes a file and returns its path. The QFile is local, so its destructor closes and flushes
    // it before the caller uses the path. WriteOnly truncates, which lets the loops below write
    // the same name again.
    auto gravar = [&](const char* nome, const QString& texto) {
        QFile f(pasta.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
        return f.fileName();
    };
    const QString doc = gravar("cte.xml", documento("CTe", kChave));
    // The second protocol holds the key: the first one's alert is forgiven.
    cte::processado::TProcCTe recibo;
    // With paths in place of texts, the object reads the document and the reply from disk and
    // picks the protocol by the document's key. The first protocol of this receipt has another
    // key, so the number ending in 777 can come only from the second.
    recibo.PathCTe = doc;
    recibo.PathRetConsReciCTe =
        gravar("rec.xml", "<retConsReciCTe xmlns=\"http://www.portalfiscal.inf.br/cte\">" +
                              protocolo("35250611222333000181570010000099991202506100") +
                              protocolo(kChave, "135250000000777") + "</retConsReciCTe>");
    EXPECT_TRUE(recibo.GerarXML()) << recibo.Alertas.join("\n").toStdString();
    EXPECT_TRUE(recibo.Gerado.contains("<nProt>135250000000777</nProt>"));
    // A cancelled situation without infCanc takes infProt; no infFisco without a message.
    cte::processado::TProcCTe situacao;
    situacao.PathCTe = doc;
    situacao.PathRetConsSitCTe =
        gravar("sit.xml", "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><cStat>101</cStat>" +
                              protocolo(kChave) + "</retConsSitCTe>");
    EXPECT_TRUE(situacao.GerarXML()) << situacao.Alertas.join("\n").toStdString();
    EXPECT_TRUE(situacao.Gerado.contains("<nProt>135250000000001</nProt>"));
    EXPECT_FALSE(situacao.Gerado.contains("infFisco"));
    // The authority's message travels into the processed document, whether the reply holds it
    // inside the protocol group or beside it.
    const QString fisco = "<infFisco><cMsg>7</cMsg><xMsg>aviso</xMsg></infFisco>";
    // Two forms of one protocol, with the group just before the end of infProt or just after it.
    // Both must lead to the same text, infFisco after infProt, so the joined document does not
    // depend on where the reply had it.
    for (const QString& corpo :
         {QString(protocolo(kChave)).replace("</xMotivo></infProt>", "</xMotivo>" + fisco + "</infProt>"),
          QString(protocolo(kChave)).replace("</infProt></protCTe>", "</infProt>" + fisco + "</protCTe>")}) {
        cte::processado::TProcCTe p;
        p.PathCTe = doc;
        p.PathRetConsSitCTe = gravar(
            "fisco.xml", "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><cStat>100</cStat>" +
                             corpo + "</retConsSitCTe>");
        EXPECT_TRUE(p.GerarXML()) << p.Alertas.join("\n").toStdString();
        EXPECT_TRUE(
            p.Gerado.contains("</infProt><infFisco><cMsg>7</cMsg><xMsg>aviso</xMsg></infFisco></protCTe>"))
            << corpo.toStdString() << "\n"
            << p.Gerado.toStdString();
    }
    // A reply without a protocol (a document the authority does not know) joins nothing.
    cte::processado::TProcCTe desconhecido;
    desconhecido.PathCTe = doc;
    desconhecido.PathRetConsSitCTe =
        gravar("217.xml",
               "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2"
               "</tpAmb><verAplic>SP</verAplic><cStat>217</cStat><xMotivo>Rejeicao: CT-e nao consta na base"
               " de dados da SEFAZ</xMotivo><cUF>35</cUF></retConsSitCTe>");
    // The reply is well formed, but it has no protocol number to join. Unlike the empty protocol
    // text in the test above, this is a failure, and the alert names what is missing.
    EXPECT_FALSE(desconhecido.GerarXML());
    EXPECT_TRUE(desconhecido.Gerado.isEmpty()) << desconhecido.Gerado.toStdString();
    EXPECT_TRUE(desconhecido.Alertas.join(" ").contains("Numero do protocolo"))
        << desconhecido.Alertas.join(" ").toStdString();
    // The receipt moment keeps the offset of the state that answered.
    for (const char* fuso : {"-03:00", "-04:00", "-05:00"}) {
        cte::processado::TProcCTe p;
        p.PathCTe = doc;
        // Only the offset of the receipt time changes; the clock time stays 10:00:00, so a
        // conversion to one common zone would show.
        p.PathRetConsSitCTe = gravar(
            "fuso.xml", "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><cStat>100</cStat>" +
                            protocolo(kChave).replace("10:00:00-03:00", QString("10:00:00") + fuso) +
                            "</retConsSitCTe>");
        EXPECT_TRUE(p.GerarXML()) << p.Alertas.join("\n").toStdString();
        EXPECT_TRUE(p.Gerado.contains(QString("<dhRecbto>2025-06-10T10:00:00") + fuso + "</dhRecbto>"))
            << fuso << " " << p.Gerado.toStdString();
    }
    // A protocol built from the fields names the document it is joined to, whatever key the
    // caller gave; the document's key alone, without a key or number given, makes no protocol.
    for (const QString& dado : {QString(), QStringLiteral("35250611222333000181570010000099991202506100")}) {
        // No reply is given: the protocol is made from the fields set here. For the empty chCTe
        // and for the key of another document alike, the result must name kChave, the key in the
        // file.
        cte::processado::TProcCTe p;
        p.PathCTe = doc;
        p.chCTe = dado;
        p.nProt = "135250000000001";
        p.xMotivo = "Autorizado o uso do CT-e";
        EXPECT_TRUE(p.GerarXML()) << p.Alertas.join("\n").toStdString();
        EXPECT_TRUE(p.Gerado.contains(QStringLiteral("<chCTe>%1</chCTe>").arg(QLatin1String(kChave))))
            << dado.toStdString() << " " << p.Gerado.toStdString();
    }
    // Neither a reply path nor a protocol field is set, so there is nothing to join, and the alert
    // says which input is wanted.
    cte::processado::TProcCTe semProtocolo;
    semProtocolo.PathCTe = doc;
    EXPECT_FALSE(semProtocolo.GerarXML());
    EXPECT_TRUE(semProtocolo.Gerado.isEmpty());
    EXPECT_TRUE(semProtocolo.Alertas.join(" ").contains("RECIBO/SITUAÇÃO"))
        << semProtocolo.Alertas.join(" ").toStdString();
    // No file: the alert, no text.
    cte::processado::TProcCTe semArquivo;
    semArquivo.PathCTe = pasta.filePath("nada.xml");
    semArquivo.nProt = "1";
    EXPECT_FALSE(semArquivo.GerarXML());
    EXPECT_TRUE(semArquivo.Alertas.join(" ").contains("Arquivo não encontrado"));
}

// The two texts are read as the characters they hold, whatever encoding a declaration they kept
// names (the encoding of the file or reply they came from); a file is read by its declaration.
TEST(ProcCTe, NomesAcentuadosLidosPeloQueSao)
{
    // Each accented letter in the name and in the reason also exists in ISO-8859-1, so toLatin1()
    // further down loses nothing.
    const QString nome = QStringLiteral("JOSÉ DA CONCEIÇÃO ÁGUA-BRANCA");
    const QString motivo = QStringLiteral("Autorização de uso concedida");
    const QString corpo =
        QString(documento("CTe", kChave)).replace("</ide>", "</ide><rem><xNome>" + nome + "</xNome></rem>");
    const QString prot = QString(protocolo(kChave)).replace("Autorizado o uso do CT-e", motivo);
    // The declarations are put before text that is already a QString, whose characters are
    // decoded. A reader that obeyed the Latin-1 declaration while being handed UTF-8 bytes would
    // turn É into two wrong letters.
    const QString latin1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    const struct
    {
        const char* nome;
        QString documento, protocolo;
    } casos[] = {
        {"declarações Latin-1", latin1 + corpo, latin1 + prot},
        {"declarações UTF-8", utf8 + corpo, utf8 + prot},
        {"sem declaração", corpo, prot},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        cte::processado::TProcCTe p;
        p.XML_CTe = c.documento;
        p.XML_Prot = c.protocolo;
        ASSERT_TRUE(p.GerarXML()) << p.Alertas.join("\n").toStdString();
        EXPECT_TRUE(p.Gerado.contains("<xNome>" + nome + "</xNome>")) << p.Gerado.toStdString();
        EXPECT_TRUE(p.Gerado.contains("<xMotivo>" + motivo + "</xMotivo>")) << p.Gerado.toStdString();
    }

    // A file in Latin-1 that says so, and one in UTF-8 that names no encoding.
    QTemporaryDir pasta;
    const struct
    {
        const char* nome;
        // Bytes and not a QString, since for a file the encoding is part of what is tested. The
        // second file has no declaration, and XML then takes it as UTF-8.
        QByteArray bytes;
    } arquivos[] = {
        {"arquivo Latin-1", latin1.toLatin1() + corpo.toLatin1()},
        {"arquivo UTF-8", corpo.toUtf8()},
    };
    for (const auto& a : arquivos) {
        SCOPED_TRACE(a.nome);
        QFile f(pasta.filePath(QString::fromLatin1(a.nome) + ".xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a.bytes);
        // Closed by hand because f lives to the end of the loop body and GerarXML reads the file
        // before that; bytes still in the buffer would be missing.
        f.close();
        cte::processado::TProcCTe p;
        p.PathCTe = f.fileName();
        p.chCTe = QString::fromLatin1(kChave);
        p.nProt = "135250000000001";
        // With no reply file the protocol is made from these fields, so the accented reason
        // reaches the result from a QString while the name comes from the file.
        p.xMotivo = motivo;
        ASSERT_TRUE(p.GerarXML()) << p.Alertas.join("\n").toStdString();
        EXPECT_TRUE(p.Gerado.contains("<xNome>" + nome + "</xNome>")) << p.Gerado.toStdString();
        EXPECT_TRUE(p.Gerado.contains("<xMotivo>" + motivo + "</xMotivo>")) << p.Gerado.toStdString();
    }
}

TEST(EventoCTe, IdentificadorEOrgaoPorVersao)
{
    struct Caso
    {
        const char* versao;
        std::string chave;
        // The Id is made of ID, six digits of event type, the key and the sequence: 2 + 6 + 44 + 3
        // = 55 in layout 4.00, and 54 with a sequence of two digits. The short key has 10 digits,
        // which gives 2 + 6 + 10 + 2 = 20 and the alert about the Id.
        std::size_t tamanhoId;
        bool alerta;
        std::string cnpj = "11222333000181";
    } casos[] = {{"4.00", kChave, 55, false},
                 {"3.00", kChave, 54, false},
                 {"3.00", "3525061122", 20, true},
                 // A version text no layout has is the first layout's: the sequence in two digits.
                 {"4.0", kChave, 54, false},
                 {"", kChave, 54, false},
                 // A carrier with an alphanumeric CNPJ: the Id and the author keep its letters.
                 {"4.00", chaveAlfanumerica(), 55, false, "12ABC34501DE35"}};
    for (const auto& c : casos) {
        cte::TEventoCTe w;
        w.Versao = c.versao;
        // The reference is used again after the second New() and after GerarXml, so the list has
        // to keep its items in place when it grows.
        auto& e = w.Evento.New().InfEvento;
        e.chCTe = c.chave;
        e.tpEvento = evCancelamento;
        e.nSeqEvento = 1;
        e.detEvento.nProt = "135250000000001";
        e.detEvento.xJust = "Servico nao prestado";
        w.Evento.New().InfEvento.chCTe = "outra";
        // True for the short key as well: a bad Id is reported through ListaDeAlertas and not
        // through the result.
        EXPECT_TRUE(w.GerarXml());
        EXPECT_EQ(e.Id.size(), c.tamanhoId) << e.Id;
        bool temAlerta = false;
        for (const auto& a : w.ListaDeAlertas)
            temAlerta |= a.find("ID de Evento inválido") != std::string::npos;
        EXPECT_EQ(temAlerta, c.alerta);
        // The test sets no cOrgao; 35 is what each of the keys begins with.
        EXPECT_NE(w.Xml.find("<cOrgao>35</cOrgao>"), std::string::npos);
        // The issuer's CNPJ from the key; only the first event is written.
        if (!c.alerta) {
            EXPECT_NE(w.Xml.find("<CNPJ>" + c.cnpj + "</CNPJ>"), std::string::npos) << w.Xml;
            EXPECT_EQ(e.Id, "ID110111" + c.chave + (c.tamanhoId == 55 ? "001" : "01"));
            // The CNPJ taken from the key must pass the field check too, with letters as well as
            // with digits alone.
            for (const auto& a : w.ListaDeAlertas)
                EXPECT_EQ(a.find("CNPJ"), std::string::npos) << a;
        }
        EXPECT_EQ(w.Xml.find("outra"), std::string::npos);
        EXPECT_EQ(w.Xml.find('\n'), std::string::npos);
    }
}

// The description of an event, also of the ones only the authority records on a CT-e (read back
// from the situation query); types no CT-e meets have none.
TEST(EventoCTe, DescricaoDeCadaTipo)
{
    const struct
    {
        TpcnTpEvento tipo;
        const char* descricao;
    } casos[] = {
        {evCCe, "Carta de Correcao"},
        {evEPEC, "EPEC"},
        {evAutCteComplementar, "Autorizado CTe Complemetnar"},
        {evCTeSubstituicao, "CTe de Substituicao"},
        {evLiberacaoPrazoCanc, "Liberacao Prazo Cancelamento"},
        {evAutorizadoServMultimodal, "Autorizado Servico Vinculado Multimodal"},
        {evCTeAutorizado, "CT-e Autorizado"},
        {evMDFeAutorizado2, "MDF-e Autorizado"},
        {evCancInsucessoEntregaCTe, "Cancelamento do Insucesso de Entrega do CT-e"},
        {evRegistroPassagemMDFe, ""},
        {evNaoMapeado, ""},
    };
    for (const auto& c : casos) {
        cte::TInfEvento e;
        e.tpEvento = c.tipo;
        EXPECT_EQ(e.DescEvento(), c.descricao) << int(c.tipo);
    }
}

// The code of an event is the common table's for every type: the ones the authority records on a
// CT-e (listed by the status query and printed with their code) have theirs too, and the request
// of such a type carries it in its Id with an empty detail.
TEST(EventoCTe, CodigoDeCadaTipo)
{
    const struct
    {
        TpcnTpEvento tipo;
        const char* codigo;
    } casos[] = {
        {evCCe, "110110"},           {evCancelamento, "110111"},        {evEPEC, "110113"},
        {evEncerramento, "110112"},  {evAutCteComplementar, "240130"},  {evLiberacaoEPEC, "240160"},
        {evCTeAutorizado, "000000"}, {evInsucessoEntregaCTe, "110190"},
    };
    for (const auto& c : casos) {
        cte::TInfEvento e;
        e.tpEvento = c.tipo;
        EXPECT_EQ(e.TipoEvento(), c.codigo) << int(c.tipo);
    }
    cte::TEventoCTe w;
    w.Versao = "4.00";
    auto& e = w.Evento.New().InfEvento;
    e.tpEvento = evLiberacaoEPEC;
    e.chCTe = kChave;
    e.nSeqEvento = 1;
    ASSERT_TRUE(w.GerarXml());
    // Built as for a cancellation: ID, the code 240160, the key and a sequence of three digits,
    // because Versao is 4.00.
    EXPECT_EQ(e.Id, std::string("ID240160") + kChave + "001");
    EXPECT_NE(w.Xml.find("<tpEvento>240160</tpEvento>"), std::string::npos) << w.Xml;
    // The element is compared whole, in its self-closed form, so any group written inside it would
    // fail the test.
    EXPECT_NE(w.Xml.find("<detEvento versaoEvento=\"4.00\"/>"), std::string::npos) << w.Xml;
    // The types the authority records on a CT-e (the MDF-e's, the passage) have a detail only in
    // its replies: a request of such a type carries an empty detail, no group of its name.
    for (const TpcnTpEvento tipo : {evMDFeAutorizado2, evMDFeCancelado2, evRegistroPassagemMDFe}) {
        cte::TEventoCTe r;
        // Versao is not set, yet the detail expected below states 4.00, so that is what an
        // untouched object writes.
        auto& ev = r.Evento.New().InfEvento;
        ev.tpEvento = tipo;
        ev.chCTe = kChave;
        ev.nSeqEvento = 1;
        ASSERT_TRUE(r.GerarXml());
        EXPECT_NE(r.Xml.find("<detEvento versaoEvento=\"4.00\"/>"), std::string::npos) << r.Xml;
    }
}

TEST(EventoCTe, DetalhesPorTipo)
{
    struct Caso
    {
        const char* nome;
        std::function<void(cte::TInfEvento&)> preencher;
        std::vector<std::string> tem, naoTem;
        // Part of one alert that must be raised. Empty means that the case says nothing about
        // alerts, not that there must be none.
        std::string alerta;
    } casos[] = {
        {"insucesso com motivo 4",
         [](cte::TInfEvento& e) {
             e.tpEvento = evInsucessoEntregaCTe;
             e.detEvento.tpMotivo = cte::tmOutro;
             // The same justification is filled in for motives 4 and 1. It is written for 4 and
             // left out for 1, so the writer decides by the motive and not by whether the field
             // has text.
             e.detEvento.xJustMotivo = "Destinatario mudou de endereco";
         },
         {"<tpMotivo>4</tpMotivo>", "<xJustMotivo>"},
         {},
         ""},
        {"insucesso com motivo 1",
         [](cte::TInfEvento& e) {
             e.tpEvento = evInsucessoEntregaCTe;
             e.detEvento.tpMotivo = cte::tmNaoEncontrado;
             e.detEvento.xJustMotivo = "Destinatario mudou de endereco";
         },
         {"<tpMotivo>1</tpMotivo>"},
         {"<xJustMotivo>"},
         ""},
        {"EPEC com IE isenta",
         [](cte::TInfEvento& e) {
             e.tpEvento = evEPEC;
             e.detEvento.UF = "SP";
             e.detEvento.CNPJCPF = "33000167000101";
             e.detEvento.IE = " ISENTO ";
             e.detEvento.UFIni = "SP";
             e.detEvento.UFFim = "RJ";
         },
         {"<toma4>", "<IE>ISENTO</IE>", "<tpCTe>0</tpCTe>"},
         {"<toma04>"},
         ""},
        {"EPEC com IE pontuada",
         [](cte::TInfEvento& e) {
             e.tpEvento = evEPEC;
             e.detEvento.UF = "SP";
             e.detEvento.IE = "110.042.490.114";
             e.detEvento.UFIni = "SP";
             // XX is no state code and is the invalid content this case puts in; the request text
             // is still produced, and its IE is checked.
             e.detEvento.UFFim = "XX";
         },
         {"<IE>110042490114</IE>"},
         {},
         "Conteúdo inválido"},
        {"991 correções",
         [](cte::TInfEvento& e) {
             e.tpEvento = evCCe;
             // One more than the limit of 990 that the alert names. The condition of use is not
             // set, yet its text is expected in the request.
             for (int i = 0; i < 991; ++i) {
                 auto& c = e.detEvento.infCorrecao.New();
                 c.grupoAlterado = "ide";
                 c.campoAlterado = "xObs";
                 c.valorAlterado = "texto";
             }
         },
         {"<xCondUso>A Carta de Correcao e disciplinada"},
         {},
         "Máximo 990"},
    };
    for (const auto& c : casos) {
        cte::TEventoCTe w;
        auto& e = w.Evento.New().InfEvento;
        e.chCTe = kChave;
        e.nSeqEvento = 1;
        c.preencher(e);
        // The result is not tested, because the cases differ in whether they expect an alert; the
        // text is examined either way.
        w.GerarXml();
        for (const auto& t : c.tem)
            EXPECT_NE(w.Xml.find(t), std::string::npos) << c.nome << ": " << t;
        for (const auto& t : c.naoTem)
            EXPECT_EQ(w.Xml.find(t), std::string::npos) << c.nome << ": " << t;
        // Starts true when no alert is expected, so the loop below then has no effect on the
        // verdict.
        bool achou = c.alerta.empty();
        for (const auto& a : w.ListaDeAlertas)
            achou |= a.find(c.alerta) != std::string::npos;
        EXPECT_TRUE(achou) << c.nome;
    }
    // EPEC of layout 2.00: the older taker group, no type or emission time.
    cte::TEventoCTe antigo;
    // Versao is set before GerarXml, which picks the layout by it. Without it the same event has
    // toma4 and tpCTe, as the EPEC case above shows; here toma04 stands in and the later elements
    // are gone.
    antigo.Versao = "2.00";
    auto& e = antigo.Evento.New().InfEvento;
    e.chCTe = kChave;
    e.tpEvento = evEPEC;
    antigo.GerarXml();
    EXPECT_NE(antigo.Xml.find("<toma04>"), std::string::npos);
    EXPECT_EQ(antigo.Xml.find("<tpCTe>"), std::string::npos);
    EXPECT_EQ(antigo.Xml.find("<dhEmi>"), std::string::npos);
}

TEST(RetEventoCTe, LeituraDasRespostas)
{
    // %1 is the Id and the protocol number, %2 the status, repeated in the reason, and %3 the key.
    // They must be filled in that order, because arg() takes the lowest marker left.
    const QString resultado =
        "<infEvento Id=\"ID%1\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
        "<cStat>%2</cStat><xMotivo>m%2</xMotivo><chCTe>%3</chCTe><tpEvento>110111</tpEvento>"
        "<nSeqEvento>1</nSeqEvento><dhRegEvento>2025-06-10T10:00:00-03:00</dhRegEvento>"
        "<nProt>%1</nProt></infEvento>";
    cte::TRetEventoCTe r;
    r.Leitor = "<retEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">" +
               resultado.arg("1").arg(135).arg(kChave) + resultado.arg("2").arg(136).arg(kChave) +
               "</retEventoCTe>";
    EXPECT_TRUE(r.LerXml());
    ASSERT_EQ(r.retEvento.Count(), 2);
    // Two results with the statuses 135 and 136 were read, and the cStat of the object ends as
    // that of the last one.
    EXPECT_EQ(r.cStat, 136);
    EXPECT_TRUE(r.retEvento[0].XML.contains("<nProt>1</nProt>"));
    // Read again: the results are appended.
    EXPECT_TRUE(r.LerXml());
    // TRetConsSitCTe does the opposite and replaces its events, as its test below shows; whoever
    // reuses this object must expect 2 and then 4.
    EXPECT_EQ(r.retEvento.Count(), 4);

    // A processed event whose event element is "evento", with three delivery items.
    cte::TRetEventoCTe p;
    // The event stands under the element evento here and under eventoCTe in the samples below;
    // both names must lead to InfEvento.
    p.Leitor =
        QStringLiteral(
            "<procEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><evento "
            "versao=\"4.00\">"
            "<infEvento Id=\"ID110180%1001\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
            "<chCTe>%1</chCTe><dhEvento>2025-06-10T10:00:00-03:00</dhEvento><tpEvento>110180</tpEvento>"
            "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\"><evCECTe><descEvento>Comprovante de "
            "Entrega do CT-e</descEvento><nProt>135250000000001</nProt><nDoc>123</nDoc><xNome>Ana</xNome>"
            "<infEntrega><chNFe>1</chNFe></infEntrega><infEntrega><chNFe>2</chNFe></infEntrega>"
            "<infEntrega><chNFe>3</chNFe></infEntrega></evCECTe></detEvento></infEvento></evento>"
            "<retEventoCTe versao=\"4.00\">%2</retEventoCTe></procEventoCTe>")
            .arg(kChave, resultado.arg("3").arg(135).arg(kChave));
    EXPECT_TRUE(p.LerXml());
    EXPECT_EQ(p.InfEvento.tpEvento, ev110180);
    EXPECT_EQ(p.InfEvento.detEvento.infEntrega.Count(), 3);
    EXPECT_EQ(p.InfEvento.detEvento.xNome, "Ana");
    EXPECT_EQ(p.retEvento.Count(), 1);

    // The events the authority records on a CT-e: the MDF-e that carries it with its issuer, and
    // the passage through a checkpoint.
    const QString chMDFe = "35250611222333000181580010000000011000000010";
    // Wraps a detail group in a processed event of the given type, reads it and returns the detail
    // as a copy, since r ends with the call. There is no retEventoCTe inside, and the reading
    // succeeds without one.
    auto processado = [&](const char* tipo, const QString& grupo) {
        cte::TRetEventoCTe r;
        r.Leitor =
            QStringLiteral(
                "<procEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><eventoCTe "
                "versao=\"4.00\"><infEvento Id=\"ID%1%2001\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>"
                "<CNPJ>11222333000181</CNPJ><chCTe>%2</chCTe><dhEvento>2025-06-10T10:00:00-03:00</dhEvento>"
                "<tpEvento>%1</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\">%3"
                "</detEvento></infEvento></eventoCTe></procEventoCTe>")
                .arg(QLatin1String(tipo), kChave, grupo);
        EXPECT_TRUE(r.LerXml()) << tipo;
        return r.InfEvento.detEvento;
    };
    // The MDF-e and its issuer stand in two groups of their own. They must land in MDFe and
    // emitente, apart from the CNPJ of the event itself, which is 11222333000181.
    const cte::TDetEvento mdfe = processado(
        "310610",
        "<evCTeAutorizadoMDFe><descEvento>MDF-e Autorizado</descEvento><MDFe><chMDFe>" + chMDFe +
            "</chMDFe><modal>02</modal><dhEmi>2025-06-10T08:00:00-03:00</dhEmi><nProt>935250000000003"
            "</nProt><dhRecbto>2025-06-10T08:01:00-03:00</dhRecbto></MDFe><emit><CNPJ>99888777000166"
            "</CNPJ><IE>123456789</IE><xNome>Transportes Rio</xNome></emit></evCTeAutorizadoMDFe>");
    EXPECT_EQ(mdfe.descEvento, "MDF-e Autorizado");
    EXPECT_EQ(mdfe.MDFe.chMDFe, chMDFe.toStdString());
    EXPECT_EQ(mdfe.MDFe.modal, mdAereo);
    EXPECT_EQ(mdfe.MDFe.nProt, "935250000000003");
    // 08:00 with the offset -03:00 gives hour 8: the local time is kept and not turned into
    // another zone.
    EXPECT_EQ(mdfe.MDFe.dhEmi.hora, 8);
    EXPECT_EQ(mdfe.MDFe.dhRecbto.minuto, 1);
    EXPECT_EQ(mdfe.emitente.CNPJCPF, "99888777000166");
    EXPECT_EQ(mdfe.emitente.IE, "123456789");
    EXPECT_EQ(mdfe.emitente.xNome, "Transportes Rio");
    const cte::TDetEvento passagem = processado(
        "510630", "<evCTeRegPassagemAutoMDFe><descEvento>Registro de Passagem Automatico MDF-e</descEvento>"
                  "<cUFTransito>31</cUFTransito><cUnidFiscal>17</cUnidFiscal><xUnidFiscal>Posto Fiscal"
                  "</xUnidFiscal><dhPass>2025-06-11T14:30:00-03:00</dhPass><CPFFunc>12345678909</CPFFunc>"
                  "<xFunc>Fiscal</xFunc><tpTransm>1</tpTransm><tpSentido>0</tpSentido><placa>ABC1D23</placa>"
                  "<chMDFe>" +
                      chMDFe + "</chMDFe><SegCodBarras>0001</SegCodBarras></evCTeRegPassagemAutoMDFe>");
    EXPECT_EQ(passagem.cUFTransito, 31);
    EXPECT_EQ(passagem.cUnidFiscal, 17);
    EXPECT_EQ(passagem.xUnidFiscal, "Posto Fiscal");
    EXPECT_EQ(passagem.dhPass.hora, 14);
    EXPECT_EQ(passagem.CPFFunc, "12345678909");
    EXPECT_EQ(passagem.xFunc, "Fiscal");
    // tpTransm and tpSentido stay text and are not mapped to an enumeration, unlike modal above.
    EXPECT_EQ(passagem.tpTransm, "1");
    EXPECT_EQ(passagem.tpSentido, "0");
    EXPECT_EQ(passagem.placa, "ABC1D23");
    EXPECT_EQ(passagem.chMDFe, chMDFe.toStdString());
    EXPECT_EQ(passagem.SegCodBarras, "0001");

    // A processed EPEC: the taker from its toma4 group (a CPF when there is no CNPJ), and money
    // written with thousands points and a decimal comma read as the number.
    const cte::TDetEvento epec = processado(
        "110113", "<evEPECCTe><descEvento>EPEC</descEvento><xJust>Sefaz fora do ar</xJust>"
                  "<vICMS>1.234,56</vICMS><vTPrest>12.345.678,9</vTPrest><vCarga>2500.5</vCarga>"
                  "<toma4><toma>4</toma><UF>RJ</UF><CPF>12345678909</CPF><IE>ISENTO</IE></toma4>"
                  "<modal>01</modal><UFIni>SP</UFIni><UFFim>RJ</UFFim></evEPECCTe>");
    // Code 4 in toma4 gives tmOutros. The UF, CPF and IE of the group land straight in the
    // detail's own fields, CNPJCPF serving for either number.
    EXPECT_EQ(epec.toma, cte::tmOutros);
    EXPECT_EQ(epec.UF, "RJ");
    EXPECT_EQ(epec.CNPJCPF, "12345678909");
    EXPECT_EQ(epec.IE, "ISENTO");
    EXPECT_EQ(epec.vICMS, dfe::Decimal("1234.56"));
    // The points are dropped and the comma becomes the decimal mark: 12.345.678,9 gives
    // 12345678.9. The next value, 2500.5, has no comma, and there the point itself is the decimal
    // mark.
    EXPECT_EQ(epec.vTPrest, dfe::Decimal("12345678.9"));
    EXPECT_EQ(epec.vCarga, dfe::Decimal("2500.5"));
    EXPECT_EQ(epec.UFIni, "SP");
    EXPECT_EQ(epec.UFFim, "RJ");
    // A value that is no number leaves the reply unread.
    cte::TRetEventoCTe danificado;
    danificado.Leitor = QStringLiteral(
                            "<procEventoCTe versao=\"4.00\"><eventoCTe><infEvento><tpEvento>110113</tpEvento>"
                            "<detEvento><evEPECCTe><vICMS>1X,00</vICMS></evEPECCTe></detEvento></infEvento>"
                            "</eventoCTe></procEventoCTe>");
    // This reader answers false where TCTeXmlReader, in the tests of the document reader, raises
    // an exception.
    EXPECT_FALSE(danificado.LerXml());

    cte::TRetEventoCTe vazio;
    EXPECT_FALSE(vazio.LerXml());
    cte::TRetEventoCTe outro;
    outro.Leitor = "<outro/>";
    // No text at all is refused above, while a well-formed text with an unknown root is accepted
    // and gives no results. True therefore does not mean that an event was read; the count tells.
    EXPECT_TRUE(outro.LerXml());
    EXPECT_EQ(outro.retEvento.Count(), 0);
}

TEST(RetConsSitCTe, LeituraPorSituacao)
{
    // Its number differs from that of the protocol, and its status too, so a mix of the two would
    // be seen.
    const QString canc = "<infCanc><tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>Cancelado</xMotivo>"
                         "<nProt>135250000000009</nProt></infCanc>";
    const QString fiscoDentro =
        QString(protocolo(kChave))
            .replace("</xMotivo></infProt>",
                     "</xMotivo><infFisco><cMsg>7</cMsg><xMsg>aviso</xMsg></infFisco></infProt>");
    const QString fiscoFora =
        QString(protocolo(kChave))
            .replace("</infProt></protCTe>",
                     "</infProt><infFisco><cMsg>7</cMsg><xMsg>aviso</xMsg></infFisco></protCTe>");
    struct Caso
    {
        int cStat;
        QString corpo;
        std::string nProt;
        int cancelamento, cMsg;
    } casos[] = {{100, protocolo(kChave), "135250000000001", 0, 0},
                 {101, protocolo(kChave) + canc, "135250000000001", 101, 0},
                 {217, protocolo(kChave), "", 0, 0},
                 {100, fiscoDentro, "135250000000001", 0, 7},
                 // Beside infProt is where the reply layout puts the message: it is read there too.
                 {100, fiscoFora, "135250000000001", 0, 7}};
    for (const auto& c : casos) {
        cte::TRetConsSitCTe r;
        r.XmlRetorno =
            QStringLiteral("<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
                           "<tpAmb>2</tpAmb><cStat>%1</cStat>%2</retConsSitCTe>")
                .arg(c.cStat)
                .arg(c.corpo);
        EXPECT_TRUE(r.LerXml());
        // The case with status 217 has a protocol in its text and still expects no number: the
        // status of the reply decides whether the protocol is taken. With 101 the protocol and the
        // cancellation are both kept.
        EXPECT_EQ(r.protCTe.nProt, c.nProt) << c.cStat;
        EXPECT_EQ(r.retCancCTe.cStat, c.cancelamento);
        EXPECT_EQ(r.protCTe.cMsg, c.cMsg);
    }
    cte::TRetConsSitCTe vazio;
    EXPECT_FALSE(vazio.LerXml());
}

// The events the situation reply lists reach the result one item each, with the event and the
// reply of its own processed event; a second reading replaces them.
TEST(RetConsSitCTe, CadaEventoProcessadoComSeuEventoESuaResposta)
{
    // A whole processed event, request and result: %1 is the type, %2 the key, %3 the detail group
    // and %4 the protocol of the result. One arg() call fills them together, so the text put in
    // for %3 is not searched for markers again.
    const QString evento = QStringLiteral(
        "<procEventoCTe versao=\"4.00\"><eventoCTe versao=\"4.00\"><infEvento Id=\"ID%1%2001\">"
        "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chCTe>%2</chCTe>"
        "<dhEvento>2025-06-10T10:00:00-03:00</dhEvento><tpEvento>%1</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<detEvento versaoEvento=\"4.00\">%3</detEvento></infEvento></eventoCTe>"
        "<retEventoCTe versao=\"4.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
        "<cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chCTe>%2</chCTe><tpEvento>%1</tpEvento>"
        "<nSeqEvento>1</nSeqEvento><dhRegEvento>2025-06-10T10:01:00-03:00</dhRegEvento><nProt>%4</nProt>"
        "</infEvento></retEventoCTe></procEventoCTe>");
    const QString chave = QString::fromLatin1(kChave);
    // Two events follow the protocol, a correction whose number ends in 10 and a cancellation
    // whose number ends in 11, so the checks can tell which event a value came from.
    const QString resposta =
        QStringLiteral("<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2"
                       "</tpAmb><cStat>101</cStat>") +
        protocolo(chave) +
        evento.arg("110110", chave,
                   "<evCCeCTe><descEvento>Carta de Correcao</descEvento><infCorrecao><grupoAlterado>ide"
                   "</grupoAlterado><campoAlterado>natOp</campoAlterado><valorAlterado>FRETE</valorAlterado>"
                   "</infCorrecao></evCCeCTe>",
                   "135250000000010") +
        evento.arg("110111", chave,
                   "<evCancCTe><descEvento>Cancelamento</descEvento><nProt>135250000000001</nProt>"
                   "<xJust>Servico nao prestado</xJust></evCancCTe>",
                   "135250000000011") +
        QStringLiteral("</retConsSitCTe>");
    cte::TRetConsSitCTe r;
    r.XmlRetorno = resposta;
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.procEventoCTe.Count(), 2u);
    const cte::TRetEventoCTe& cce = r.procEventoCTe[0];
    EXPECT_EQ(cce.InfEvento.tpEvento, evCCe);
    ASSERT_EQ(cce.InfEvento.detEvento.infCorrecao.Count(), 1u);
    EXPECT_EQ(cce.InfEvento.detEvento.infCorrecao[0].valorAlterado, "FRETE");
    ASSERT_EQ(cce.retEvento.Count(), 1u);
    EXPECT_EQ(cce.retEvento[0].nProt, "135250000000010");
    const cte::TRetEventoCTe& canc = r.procEventoCTe[1];
    EXPECT_EQ(canc.InfEvento.tpEvento, evCancelamento);
    EXPECT_EQ(canc.InfEvento.detEvento.xJust, "Servico nao prestado");
    // This number comes from the detail of the request and is that of the protocol above; the
    // event's own number, ending in 11, is in retEvento.
    EXPECT_EQ(canc.InfEvento.detEvento.nProt, "135250000000001");
    ASSERT_EQ(canc.retEvento.Count(), 1u);
    EXPECT_EQ(canc.retEvento[0].nProt, "135250000000011");
    // The status is that of the nested result and not the 101 of the surrounding reply.
    EXPECT_EQ(canc.cStat, 135);
    // Each item keeps the text of its own processed event, which the printout reads again.
    EXPECT_TRUE(canc.XmlProcessado.contains("135250000000011"));
    EXPECT_FALSE(canc.XmlProcessado.contains("135250000000010"));
    // The same object reads the same text again. Two items show that the list was replaced; the
    // results of a TRetEventoCTe read twice would have doubled.
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.procEventoCTe.Count(), 2u);
}

TEST(InutilizacaoCTe, PedidoERetorno)
{
    struct Caso
    {
        int ano, ini, fim;
        // An empty alerta means that GerarXML must return true; any other text means false and an
        // alert containing it. temNoPedido is checked in both situations, since the request is
        // written even when it is refused.
        QString just, temNoPedido, alerta;
    } casos[] = {{2024, 1, 2, "Numeracao pulada\r\npor falha", "<ano>24</ano>", ""},
                 {24, 1, 2, "Numeracao pulada por falha", "<ano>24</ano>", ""},
                 {2024, 20, 10, "Numeracao pulada por falha", "<nCTFin>10</nCTFin>",
                  "O numero final não pode ser menor que o inicial"},
                 {2024, 1, 2, "curta", "<xJust>curta</xJust>",
                  "CP14/xJust(Justificativa) - Tamanho menor que o mínimo permitido [curta]"},
                 {2024, 1, 2, "  ", "<xJust/>", "CP14/xJust(Justificativa) - Nenhum valor informado"},
                 // The field rule writes the integers with their zeros, as the schema's two digits ask.
                 {2005, 1, 2, "Numeracao pulada por falha", "<ano>05</ano>", ""},
                 {2024, 0, 0, "Numeracao pulada por falha", "<nCTIni>0</nCTIni><nCTFin>0</nCTFin>", ""}};
    for (const auto& c : casos) {
        cte::TinutCTe i;
        i.cUF = 35;
        i.CNPJ = "11.222.333/0001-81";
        i.ano = c.ano;
        i.serie = 1;
        i.nCTIni = c.ini;
        i.nCTFin = c.fim;
        i.xJust = c.just;
        EXPECT_EQ(i.GerarXML(), c.alerta.isEmpty());
        EXPECT_TRUE(i.ArquivoFormatoXML.contains(c.temNoPedido)) << i.ArquivoFormatoXML.toStdString();
        EXPECT_FALSE(i.ArquivoFormatoXML.contains('\n'));
        if (!c.alerta.isEmpty()) {
            EXPECT_TRUE(i.ListaDeAlertas.join(" ").contains(c.alerta))
                << i.ListaDeAlertas.join(" ").toStdString();
        }
        // ID, 2 digits of state, 14 characters of CNPJ, 2 digits of model, 3 of series and 9 for
        // each end of the range: 2 + 2 + 14 + 2 + 3 + 9 + 9 = 41. The refused requests have the
        // same length.
        EXPECT_EQ(i.ID.size(), 41);
    }
    // The state code is checked as the documents check it: the national codes 90 and 91 are codes.
    for (const auto& [uf, aceito] : {std::pair{35, true}, std::pair{91, true}, std::pair{99, false}}) {
        // The other fields hold values accepted above, so the answer depends on the state code
        // alone.
        cte::TinutCTe i;
        i.cUF = uf;
        i.CNPJ = "11.222.333/0001-81";
        i.ano = 2024;
        i.serie = 1;
        i.nCTIni = 1;
        i.nCTFin = 2;
        i.xJust = "Numeracao pulada por falha";
        EXPECT_EQ(i.GerarXML(), aceito) << uf << " " << i.ListaDeAlertas.join(" ").toStdString();
    }
    // An issuer with an alphanumeric CNPJ keeps its letters, in upper case, in the Id and the element.
    cte::TinutCTe alfa;
    alfa.cUF = 35;
    alfa.CNPJ = "12.abc.345/01de-35";
    alfa.ano = 2027;
    alfa.serie = 1;
    // A single number is voided: equal ends are accepted, while a final number below the first is
    // not.
    alfa.nCTIni = alfa.nCTFin = 7;
    alfa.xJust = "Numeracao pulada por falha";
    EXPECT_TRUE(alfa.GerarXML()) << alfa.ListaDeAlertas.join(" ").toStdString();
    // Points, slash and hyphen are gone and the letters raised: 12.abc.345/01de-35 becomes
    // 12ABC34501DE35, between state 35 and model 57 with series 001.
    EXPECT_TRUE(alfa.ID.startsWith("ID3512ABC34501DE3557001")) << alfa.ID.toStdString();
    EXPECT_EQ(alfa.ID.size(), 41);
    EXPECT_TRUE(alfa.ArquivoFormatoXML.contains("<CNPJ>12ABC34501DE35</CNPJ>"));

    cte::TinutCTe j;
    // Nothing but the justification is set, so the result of GerarXML is not tested. The carriage
    // return and line feed together must give one semicolon, not two.
    j.xJust = "Numeracao pulada\r\npor falha";
    j.GerarXML();
    EXPECT_TRUE(j.ArquivoFormatoXML.contains("<xJust>Numeracao pulada;por falha</xJust>"));

    cte::TRetInutCTe r;
    r.Leitor =
        "<retInutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><infInut><tpAmb>2</tpAmb>"
        "<cStat>241</cStat><xMotivo>Rejeicao</xMotivo><nCTIni>1</nCTIni><nProt>1</nProt></infInut></"
        "retInutCTe>";
    // The reply was read, so the answer is true; that the authority refused the voiding shows only
    // in cStat.
    EXPECT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 241);
    // nCTIni and nProt are both present in the text with the value 1 and still keep their initial
    // state: under status 241 they are not taken over.
    EXPECT_EQ(r.nCTIni, 0);
    EXPECT_TRUE(r.nProt.isEmpty());
}

namespace {

// The detail group of a written request alone, in the layout's namespace, as its own schema
// takes it (the request's schema leaves the detail open).
std::string DetalheSozinho(const std::string& pedido, const char* grupo)
{
    QString erro;
    const XmlDocPtr doc = LerXmlSeguro(QByteArray::fromStdString(pedido), erro);
    // A std::function and not auto, because the lambda calls itself by name. It goes depth first:
    // a node, then its children, then the next sibling.
    std::function<xmlNode*(xmlNode*)> procurar = [&](xmlNode* n) -> xmlNode* {
        for (; n; n = n->next) {
            // libxml2 keeps the prefix apart from name, so the local name is compared, in whatever
            // namespace the group is.
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST grupo))
                return n;
            if (xmlNode* achado = n->type == XML_ELEMENT_NODE ? procurar(n->children) : nullptr)
                return achado;
        }
        return nullptr;
    };
    // A request that did not parse gives a null doc. That and a group not found both end in an
    // empty text, which the caller asserts against.
    xmlNode* no = doc ? procurar(xmlDocGetRootElement(doc.get())) : nullptr;
    if (!no)
        return {};
    XmlDocPtr novo(xmlNewDoc(BAD_CAST "1.0"));
    // The 1 asks for a deep copy with attributes and children. The copy belongs to novo once it is
    // set as root, so it does not depend on doc any longer.
    xmlNode* copia = xmlDocCopyNode(no, novo.get(), 1);
    xmlDocSetRootElement(novo.get(), copia);
    // The namespace in use may be declared on an ancestor that the copy leaves behind. This call
    // makes sure that the new tree declares what it uses, which the schema needs to recognise the
    // elements.
    xmlReconciliateNs(novo.get(), copia);
    return XmlDoNo(novo.get(), copia).toStdString();
}

} // namespace

// Every event a carrier sends, filled as the form fills it, writes a detail its own 4.00 schema
// takes and raises no alert.
TEST(EventoCTe, CadaDetalheAceitoPeloSeuSchema)
{
    const dfe::DataHora momento{2025, 6, 10, 10, 0, 0};
    const std::string hash = "aGFzaGRhZW50cmVnYWRvY3RlMTI=";
    struct Caso
    {
        TpcnTpEvento tipo;
        std::function<void(cte::TDetEvento&)> preencher;
    } casos[] = {
        {evCCe,
         [](cte::TDetEvento& d) {
             auto& c = d.infCorrecao.New();
             c.grupoAlterado = "ide";
             c.campoAlterado = "natOp";
             c.valorAlterado = "PRESTACAO DE SERVICO";
             d.SetxCondUso("");
         }},
        {evCancelamento,
         [](cte::TDetEvento& d) {
             d.nProt = "135250000000001";
             d.xJust = "Servico nao prestado ao cliente";
         }},
        {evEPEC,
         [&](cte::TDetEvento& d) {
             d.xJust = "Falha de comunicacao com a SEFAZ";
             d.vICMS = dfe::Decimal("12.34");
             d.vTPrest = dfe::Decimal("100");
             d.vCarga = dfe::Decimal("5000");
             d.toma = cte::tmDestinatario;
             d.UF = "SP";
             d.CNPJCPF = "33000167000101";
             // The punctuation has to be gone by the time the schema sees this field.
             d.IE = "110.042.490.114";
             d.modal = mdRodoviario;
             d.UFIni = "SP";
             d.UFFim = "RJ";
             d.dhEmi = momento;
         }},
        {evMultiModal,
         [](cte::TDetEvento& d) {
             d.xRegistro = "Registro do servico multimodal";
             d.nDoc = "123";
         }},
        {evPrestDesacordo, [](cte::TDetEvento& d) { d.xOBS = "Prestacao em desacordo com o contratado"; }},
        {evCancPrestDesacordo, [](cte::TDetEvento& d) { d.nProt = "135250000000002"; }},
        {evGTV,
         [&](cte::TDetEvento& d) {
             auto& g = d.infGTV.New();
             g.nDoc = "00000000000000000001";
             g.id = "00000000000000000002";
             g.dEmi = momento;
             g.nDV = 1;
             g.qCarga = dfe::Decimal("3");
             auto& e = g.infEspecie.New();
             e.tpEspecie = cte::teNumerario;
             e.vEspecie = dfe::Decimal("1000");
             // Both are filled by position: CNPJ, registration, state and name. A change in the
             // order of the members would put values into the wrong elements without a compile
             // error.
             g.rem = {"33000167000101", "110042490114", "SP", "BANCO REMETENTE"};
             g.dest = {"11222333000181", "", "RJ", "BANCO DESTINATARIO"};
         }},
        {ev110180,
         [&](cte::TDetEvento& d) {
             d.nProt = "135250000000001";
             d.dhEntrega = momento;
             d.nDoc = "12345678909";
             d.xNome = "Ana Recebedora";
             d.latitude = dfe::Decimal("-23.550520");
             d.longitude = dfe::Decimal("-46.633308");
             d.hashEntrega = hash;
             d.dhHashEntrega = momento;
             d.infEntrega.New().chNFe = "35250633000167000101550010000044551000044550";
         }},
        {ev110181,
         [](cte::TDetEvento& d) {
             d.nProt = "135250000000001";
             d.nProtCE = "135250000000003";
         }},
        {evInsucessoEntregaCTe,
         [&](cte::TDetEvento& d) {
             d.nProt = "135250000000001";
             d.dhTentativaEntrega = momento;
             d.nTentativa = 1;
             // tmOutro is the motive for which the writer includes xJustMotivo, so this case takes
             // that element to the schema.
             d.tpMotivo = cte::tmOutro;
             d.xJustMotivo = "Destinatario mudou de endereco";
             d.hashTentativaEntrega = hash;
             d.dhHashTentativaEntrega = momento;
             d.infEntrega.New().chNFe = "35250633000167000101550010000044551000044550";
         }},
        {evCancInsucessoEntregaCTe,
         [](cte::TDetEvento& d) {
             d.nProt = "135250000000001";
             d.nProtIE = "135250000000004";
         }},
    };
    for (const auto& c : casos) {
        // The entry gives both the name of the detail group and its schema, so one lookup drives
        // the search and the validation. A null entry is asserted against before it is used.
        const cte::TipoEventoCTe* tipo = cte::TipoDoEvento(c.tipo);
        ASSERT_NE(tipo, nullptr);
        SCOPED_TRACE(tipo->grupo);
        cte::TEventoCTe w;
        auto& e = w.Evento.New().InfEvento;
        int codigo = 20250610;
        e.chCTe = dfe::GerarChaveAcesso(35, momento, "11222333000181", 1, 57, 1, 1234, codigo);
        e.nSeqEvento = 1;
        e.dhEvento = momento;
        e.tpEvento = c.tipo;
        c.preencher(e.detEvento);
        ASSERT_TRUE(w.GerarXml());
        std::string alertas;
        for (const auto& a : w.ListaDeAlertas)
            alertas += a + "\n";
        // The alerts are joined into one text and compared with the empty one, so a failure prints
        // them in full.
        EXPECT_EQ(alertas, "");
        const std::string detalhe = DetalheSozinho(w.Xml, tipo->grupo);
        ASSERT_FALSE(detalhe.empty()) << w.Xml;
        // Validar returns an empty text when the schema accepts the detail. The group is checked
        // alone against the file of its own type for 4.00, the layout a request is written in when
        // Versao is not set.
        EXPECT_EQ(esquema::Validar(detalhe, cte::SchemaCTeToStr(tipo->schema) + "_v4.00.xsd"), "") << detalhe;
    }
}
