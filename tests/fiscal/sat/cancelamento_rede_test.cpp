// The cancellation request and answer, and the device's network document.

#include "fiscal/sat/document/cfe_canc.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/sat/document/cfe_canc_xml.h"
#include "fiscal/sat/document/rede.h"
#include "support/arquivos_sat.h"
#include "support/venda_exemplo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cfecanc;

namespace {

// Fills the request with the fields a caller supplies and leaves the rest at their defaults. The
// layout version is a parameter because the writer depends on it: the golden file is compared at
// 0.07, while the 0.06 request is the one expected to carry the consumer.
void pedidoExemplo(TCFeCanc& c, double versao)
{
    c.infCFe.versao = versao;
    c.infCFe.chCanc = QStringLiteral("CFe35240311222333000181599000040190000420123454");
    c.ide.CNPJ = kCNPJSoftwareHouseTeste;
    c.ide.signAC = kSignACTeste;
    c.ide.numeroCaixa = 1;
    // Typed with its punctuation on purpose. The single CNPJCPF field has to go out under the tag
    // that fits its content and with digits alone, so 529.982.247-25 is expected as
    // <CPF>52998224725</CPF>.
    c.dest.CNPJCPF = QStringLiteral("529.982.247-25");
}

} // namespace

TEST(CancelamentoCFe, RequestMatchesTheGoldenFile)
{
    TCFeCanc c;
    pedidoExemplo(c, 0.07);
    TCFeCancW w(c);
    w.GerarXML(true);
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML, LerGoldenSat("cancelamento_dados_entrada.xml"));
    // The test signature is too short for the layout, which gives an alert and not an exception:
    // the XML compared above was still generated in full. Filtering by the field's name leaves
    // alerts on other fields out of the count, and exactly one is expected, so a field checked
    // twice fails here.
    EXPECT_EQ(w.Gerador.ListaDeAlertas.filter(QStringLiteral("signAC")).size(), 1);
    EXPECT_TRUE(w.Gerador.ListaDeAlertas.filter(QStringLiteral("signAC"))
                    .first()
                    .contains(QStringLiteral("Tamanho menor que o mínimo permitido")));
}

TEST(CancelamentoCFe, OlderLayoutCarriesTheConsumer)
{
    TCFeCanc c;
    pedidoExemplo(c, 0.06);
    EXPECT_TRUE(c.GerarXML(true).contains(QStringLiteral("<dest><CPF>52998224725</CPF></dest>")));
}

TEST(CancelamentoCFe, ReadingAnAnswerReplacesEverything)
{
    TCFeCanc c;
    pedidoExemplo(c, 0.07);
    // The answer below has neither this list nor a signAC, so both can only be empty afterwards if
    // SetXMLString clears the object before it reads.
    c.infAdic.obsFisco.New().xCampo = QStringLiteral("antigo");
    // The answer holds two emission times: 150000 directly under infCFe and 143015 inside ide. A
    // reader that searched the whole text for hEmi, and not the node it is in, would give both the
    // same value.
    const QString resposta = QStringLiteral(
        "<CFeCanc><infCFe Id=\"CFe35240311222333000181599000040190000430123453\" "
        "chCanc=\"CFe352403112223330001815990000401"
        "90000420123454\" "
        "versao=\"0.07\"><dEmi>20240305</dEmi><hEmi>150000</hEmi><ide><cUF>35</cUF><nCFe>000043</nCFe>"
        "<dEmi>20240305</dEmi><hEmi>143015</hEmi></ide><emit><CNPJ>11222333000181</CNPJ></"
        "emit><total><vCFe>27.00</vCFe>"
        "</total></infCFe></CFeCanc>");
    c.SetXMLString(resposta);
    // In memory the key is its 44 digits; the "CFe" prefix belongs to the XML attribute and is
    // dropped on reading.
    EXPECT_EQ(c.infCFe.ID, QStringLiteral("35240311222333000181599000040190000430123453"));
    EXPECT_EQ(c.infCFe.hEmi(), QTime(15, 0, 0));
    EXPECT_EQ(c.ide.hEmi(), QTime(14, 30, 15));
    EXPECT_EQ(c.ide.nCFe, 43);
    EXPECT_TRUE(c.ide.signAC.isEmpty());
    EXPECT_EQ(c.infAdic.obsFisco.Count(), 0u);
    EXPECT_EQ(c.total.vCFe, cfe::Currency("27"));
    // Until ClearSessao the object gives back the very text it read. After it the text is
    // generated from the fields, which shows in the attributes: the answer has Id first, the
    // generated XML has versao first and two blanks before Id.
    EXPECT_EQ(c.AsXMLString(), resposta);
    c.ClearSessao();
    const QString regenerado = c.AsXMLString();
    EXPECT_TRUE(regenerado.startsWith(QStringLiteral("<CFeCanc><infCFe versao=\"0.07\"  Id=\"")));
}

TEST(RedeSAT, ClearedObjectWritesOnlyTheRequiredFields)
{
    // The whole text is compared, so the three-blank indentation, the CRLF line ends and the order
    // of the elements are part of what is checked, along with the defaults ETHE, DHCP and proxy 0.
    cfe::TRede r;
    EXPECT_EQ(r.AsXMLString(),
              QStringLiteral("<config>\r\n   <tipoInter>ETHE</tipoInter>\r\n   <tipoLan>DHCP</tipoLan>\r\n"
                             "   <proxy>0</proxy>\r\n</config>\r\n"));
}

TEST(RedeSAT, WirelessWithoutSecurityLeavesOutTheSecurity)
{
    cfe::TRede r;
    r.tipoInter = cfe::infWIFI;
    r.SSID = QStringLiteral("LOJA");
    const QString xml = r.AsXMLString();
    EXPECT_FALSE(xml.contains(QStringLiteral("<seg>")));
    cfe::TRede lida;
    // Set to another value first, so that segNONE can only come from the reading: an XML without
    // <seg> has to reset the field, not leave what was there.
    lida.seg = cfe::segWPA;
    lida.SetXMLString(xml);
    EXPECT_EQ(lida.seg, cfe::segNONE);
    EXPECT_EQ(lida.SSID, QStringLiteral("LOJA"));
}

// The passphrases and names go to the device as typed (a repeated blank and the accents kept,
// the XML's own characters escaped), and read back the same.
TEST(RedeSAT, FixedAddressLeavesOutThePPPoEUserAndKeepsCredentialsAsTyped)
{
    cfe::TRede r;
    r.tipoInter = cfe::infWIFI;
    r.seg = cfe::segWPA2;
    r.codigo = QStringLiteral("senha  secreta");
    r.SSID = QStringLiteral("LOJA");
    r.tipoLan = cfe::lanIPFIX;
    // A PPPoE user left over while the address is fixed. The golden comparison covers the full
    // text, so writing a field of the wrong LAN type breaks it.
    r.usuario = QStringLiteral("usuario");
    r.lanIP = QStringLiteral("192.168.0.20");
    r.lanMask = QStringLiteral("255.255.255.0");
    r.lanGW = QStringLiteral("192.168.0.1");
    r.lanDNS1 = QStringLiteral("8.8.8.8");
    r.lanDNS2 = QStringLiteral("8.8.4.4");
    r.proxy = 1;
    r.proxy_ip = QStringLiteral("10.0.0.1");
    r.proxy_porta = 3128;
    r.proxy_user = QStringLiteral("loja");
    r.proxy_senha = QStringLiteral("segrêdo");
    QString esperado = LerGoldenSat("rede_ipfix_wifi.xml");
    EXPECT_EQ(r.AsXMLString(), esperado);
    cfe::TRede lida;
    lida.SetXMLString(r.AsXMLString());
    EXPECT_EQ(lida.codigo, r.codigo);
    EXPECT_EQ(lida.proxy_senha, r.proxy_senha);

    // Each row pairs a credential as typed with the text expected between its tags. The last row
    // sets the limit of "as typed": blanks at both ends are dropped while those inside stay, which
    // is why the values read back are compared with the trimmed text.
    const struct
    {
        QString typed, written;
    } credenciais[] = {
        {QStringLiteral("a&b<c>\"d'e"), QStringLiteral("a&amp;b&lt;c&gt;&quot;d&#39;e")},
        {QStringLiteral("Çé  ã"), QStringLiteral("Çé  ã")},
        {QStringLiteral("  com margem  "), QStringLiteral("com margem")},
    };
    for (const auto& c : credenciais) {
        SCOPED_TRACE(c.typed.toStdString());
        cfe::TRede w;
        // Wi-Fi, PPPoE and an active proxy together, since the six credentials belong to different
        // choices and all of them are looked for in one XML.
        w.tipoInter = cfe::infWIFI;
        w.tipoLan = cfe::lanPPPoE;
        w.proxy = 1;
        for (QString* s : {&w.SSID, &w.codigo, &w.usuario, &w.senha, &w.proxy_user, &w.proxy_senha})
            *s = c.typed;
        const QString xml = w.AsXMLString();
        // The first argument fills both the opening and the closing tag, so the first row is
        // looked for as <SSID>a&amp;b&lt;c&gt;&quot;d&#39;e</SSID> and likewise under the other
        // five names.
        for (const char* tag : {"SSID", "codigo", "usuario", "senha", "proxy_user", "proxy_senha"})
            EXPECT_TRUE(xml.contains(QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), c.written)))
                << tag;
        cfe::TRede lida2;
        lida2.SetXMLString(xml);
        EXPECT_EQ(lida2.codigo, c.typed.trimmed());
        EXPECT_EQ(lida2.proxy_senha, c.typed.trimmed());
    }
}

TEST(RedeSAT, FileRoundTripRestoresEveryPropertyWritten)
{
    QTemporaryDir dir;
    cfe::TRede r;
    r.SetXMLString(LerGoldenSat("rede_ipfix_wifi.xml"));
    const QString arquivo = dir.filePath(QStringLiteral("Rede.xml"));
    r.SaveToFile(arquivo);
    cfe::TRede lida;
    lida.LoadFromFile(arquivo);
    EXPECT_EQ(lida.AsXMLString(), r.AsXMLString());
    // The comparison above would also hold if both objects had lost the same property, so two
    // values are checked against what the golden file contains.
    EXPECT_EQ(lida.seg, cfe::segWPA2);
    EXPECT_EQ(lida.proxy_porta, 3128);
    cfe::TRede vazia;
    // A document with another root raises no error here, but it still empties the object: the old
    // SSID must not survive a read that found nothing.
    vazia.SSID = QStringLiteral("x");
    vazia.SetXMLString(QStringLiteral("<outro/>"));
    EXPECT_TRUE(vazia.SSID.isEmpty());
    EXPECT_THROW(lida.LoadFromFile(dir.filePath(QStringLiteral("nao.xml"))), EZEDiException);
}

// The network file holds the passwords in the form the device takes: its owner alone reads it,
// a new file from its creation and an older copy once it is written again.
TEST(RedeSAT, TheFileIsReadableByItsOwnerAlone)
{
    QTemporaryDir dir;
    cfe::TRede r;
    r.SetXMLString(LerGoldenSat("rede_ipfix_wifi.xml"));
    const QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Only the group's and the others' modes. QFile also reports the current user's own access in
    // separate flags, and masking with this set keeps those out of the comparison.
    const QFileDevice::Permissions outros =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const QString novo = dir.filePath(QStringLiteral("Rede.xml"));
    r.SaveToFile(novo);
    EXPECT_EQ(QFile::permissions(novo) & outros, QFileDevice::Permissions());
    const QString antigo = dir.filePath(QStringLiteral("Antigo.xml"));
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<config/>");
    }
    // The modes are widened explicitly (owner read and write, group and others read), because the
    // umask of the machine could have created the file closed already and the test would then
    // prove nothing.
    ASSERT_TRUE(QFile::setPermissions(antigo, soDono | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    r.SaveToFile(antigo);
    EXPECT_EQ(QFile::permissions(antigo) & outros, QFileDevice::Permissions());
    // The old file held an empty <config/>, so reading the network back shows that its content was
    // replaced, not just its modes.
    cfe::TRede lida;
    lida.LoadFromFile(antigo);
    EXPECT_EQ(lida.AsXMLString(), r.AsXMLString());
}

// A disk that takes no more bytes is an error for the cancellation and the network file alike,
// never a file saved.
TEST(CancelamentoCFe, SavingOnAFullDiskFailsAsTheNetworkFileDoes)
{
    // On Linux this device opens normally and refuses the bytes written with "no space left",
    // which separates a failed write from a failed open. The assertion stops the test where the
    // device does not exist.
    ASSERT_TRUE(QFile::exists(QStringLiteral("/dev/full")));
    TCFeCanc canc;
    pedidoExemplo(canc, 0.07);
    EXPECT_THROW(canc.SaveToFile(QStringLiteral("/dev/full")), EZEDiException);
    cfe::TRede r;
    r.SetXMLString(LerGoldenSat("rede_ipfix_wifi.xml"));
    const QFileDevice::Permissions modos = QFile::permissions(QStringLiteral("/dev/full"));
    EXPECT_THROW(r.SaveToFile(QStringLiteral("/dev/full")), EZEDiException);
    // Only a file of its own is closed to the others: the system's device keeps its modes.
    EXPECT_EQ(QFile::permissions(QStringLiteral("/dev/full")), modos);
}

// Letters in the cancellation's amount or numbers are refused with the element named, as the
// CF-e reader refuses them: they were read as zero.
TEST(CancelamentoCFe, LettersInAnAmountOrANumberAreRefused)
{
    // %1 is the number and %2 the amount, so each row spoils one element and leaves the other
    // valid.
    const QString modelo = QStringLiteral(
        "<CFeCanc><infCFe Id=\"CFe35240311222333000181599000040190000430123453\" versao=\"0.07\"><ide>"
        "<cUF>35</cUF><nCFe>%1</nCFe></ide><total><vCFe>%2</vCFe></total></infCFe></CFeCanc>");
    // A null recusa marks a row that must be read. An empty amount is one of those, so only
    // content that is present and not numeric is refused. The last row has a letter O between its
    // zeros.
    const struct
    {
        const char *nCFe, *vCFe, *recusa;
    } casos[] = {
        {"000043", "27.00", nullptr},
        {"000043", "", nullptr},
        {"000043", "2X.00", "Node <vCFe> com conteúdo inválido. 2X.00"},
        {"0O0043", "27.00", "Node <nCFe> com conteúdo inválido. 0O0043"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vCFe);
        TCFeCanc canc;
        try {
            canc.SetXMLString(modelo.arg(QLatin1String(c.nCFe), QLatin1String(c.vCFe)));
            // Reached only when the reading raised nothing, so a row that names a refusal fails
            // here.
            EXPECT_EQ(c.recusa, nullptr);
            EXPECT_EQ(canc.ide.nCFe, 43);
        } catch (const EZEDiException& e) {
            // An accepted row that throws stops here with the reader's message, before its null
            // text would be used for the comparison.
            ASSERT_NE(c.recusa, nullptr) << e.Mensagem().toStdString();
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.recusa));
        }
    }
}
