/*
 * Checks single rules of the DOM writer by changing one sample note at a time and searching the
 * resulting XML and alerts for exact fragments. Most tests go through gerar, which uses default
 * options; those that need an option build the writer themselves and set it before GerarXml.
 * Generation also writes back into the note, for example the key, the drawn numeric code and the
 * default GTIN, so several tests reuse one note on purpose and depend on the order of their steps.
 * Some results are read back with TNFeXmlReader or validated against the official schema.
 */
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/configuracoes.h"

#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

using namespace nfe;

namespace {

struct Gerado
{
    std::string xml;
    std::vector<std::string> alertas;
};

// Takes a mutable note because a run stores values in it. Text and alerts are returned by value,
// so they remain usable after the local writer is gone.
Gerado gerar(TNFe& nota)
{
    TNFeXmlWriter w(nota);
    w.GerarXml();
    return {w.SaveToString(), w.ListaDeAlertas};
}

std::string escrever(TNFe& nota)
{
    return gerar(nota).xml;
}

// An empty part is found in every text, so an expected fragment has to hold something to be a real
// check.
bool contem(const std::string& texto, const std::string& parte)
{
    return texto.find(parte) != std::string::npos;
}

// True when the part lies within a single alert; text spread over two alerts does not match.
bool temAlerta(const std::vector<std::string>& alertas, const std::string& parte)
{
    return std::any_of(alertas.begin(), alertas.end(), [&](const auto& a) { return contem(a, parte); });
}

} // namespace

TEST(EscritorNFe, TextosSaoEscapados)
{
    TNFe nota;
    exemplo::VendaSimplesNacional(nota);
    // The text holds the markup characters, the CDATA end mark and a false closing tag. In element
    // text the quotes stay as they are, while in the xCampo attribute below the double quote has
    // to become an entity, or it would end the attribute.
    nota.InfAdic.infCpl = "A & B < C > D \"E\" 'F' ]]> </infCpl><x>";
    nota.Det[0].obsCont.xCampo = "campo\"<&>";
    nota.Det[0].obsCont.xTexto = "texto";
    const auto g = gerar(nota);
    EXPECT_TRUE(
        contem(g.xml, "<infCpl>A &amp; B &lt; C &gt; D \"E\" 'F' ]]&gt; &lt;/infCpl&gt;&lt;x&gt;</infCpl>"))
        << g.xml;
    EXPECT_TRUE(contem(g.xml, "xCampo=\"campo&quot;&lt;&amp;&gt;\""));
    TNFe lida;
    TNFeXmlReader r(lida);
    r.Arquivo = g.xml;
    r.LerXml();
    // Reading must undo the escaping exactly, so that no entity is left in the model.
    EXPECT_EQ(lida.InfAdic.infCpl, "A & B < C > D \"E\" 'F' ]]> </infCpl><x>");
    EXPECT_EQ(lida.Det[0].obsCont.xCampo, "campo\"<&>");
}

// Follows one note through the meanings of cNF: 0 has a code drawn, -2 asks for eight zeros, and
// another value is used as it is.
TEST(EscritorNFe, ChaveECodigoNumerico)
{
    TNFe nota;
    exemplo::VendaSimplesNacional(nota);
    nota.Ide.cNF = 0;
    auto g = gerar(nota);
    const int sorteado = nota.Ide.cNF;
    EXPECT_GT(sorteado, 0);
    // The drawn code must not equal the note number.
    EXPECT_NE(sorteado, nota.Ide.nNF);
    // Three letters of prefix plus the 44 characters of the access key make 47.
    EXPECT_EQ(nota.infNFe.Id.size(), 47u);
    EXPECT_EQ(nota.infNFe.Id.substr(0, 3), "NFe");
    // The last character of the key is its check digit; subtracting '0' turns it into the number
    // held in cDV.
    EXPECT_EQ(nota.Ide.cDV, nota.infNFe.Id.back() - '0');
    const std::string id = nota.infNFe.Id;
    // The first run stored the drawn code in the note, so this run finds it set and draws nothing.
    gerar(nota);
    EXPECT_EQ(nota.infNFe.Id, id) << "a second generation keeps the key";

    nota.Ide.cNF = -2;
    g = gerar(nota);
    EXPECT_TRUE(contem(g.xml, "<cNF>00000000</cNF>"));
    // The code starts at 38: the prefix takes 3 characters, then state 2, year and month 4, CNPJ
    // 14, model 2, series 3, number 9 and emission type 1.
    EXPECT_EQ(nota.infNFe.Id.substr(38, 8), "00000000");
    const std::string zeros = nota.infNFe.Id;
    // The model holds the code as it is, zero, for everyone who reads it.
    EXPECT_EQ(nota.Ide.cNF, 0);
    // cNF is now 0, the value that had a code drawn at the start of the test, yet this run must
    // keep the zeros.
    gerar(nota);
    EXPECT_EQ(nota.infNFe.Id, zeros) << "eight zeros stay eight zeros";
    TNFe lida;
    TNFeXmlReader r(lida);
    r.Arquivo = g.xml;
    r.LerXml();
    EXPECT_EQ(lida.Ide.cNF, 0);
    EXPECT_EQ(escrever(lida).find("<cNF>00000000</cNF>") != std::string::npos, true);
    // cNFZeros is what separates a genuine code of eight zeros from a code not yet chosen.
    // Clearing it makes the same zero lead to a draw.
    lida.Ide.cNFZeros = false;
    EXPECT_EQ(escrever(lida).find("<cNF>00000000</cNF>"), std::string::npos) << "zero without the mark draws";

    // When the Avulsa group has a CNPJ, the key carries that one and not the issuer's. It starts
    // at 9, after the prefix (3), the state (2) and the year and month (4).
    nota.Avulsa.CNPJ = "11444777000161";
    gerar(nota);
    EXPECT_EQ(nota.infNFe.Id.substr(9, 14), "11444777000161");
}

// An issuer with an alphanumeric CNPJ: its letters stay in the key and in the CNPJ element, and the
// note passes the schema that knows that CNPJ.
TEST(EscritorNFe, ChaveComCNPJAlfanumerico)
{
    TNFe nota;
    exemplo::VendaSimplesNacional(nota);
    // The CNPJ is given with its punctuation; without the points, slash and hyphen, the 14
    // characters 12ABC34501DE35 remain.
    nota.Emit.CNPJCPF = "12.ABC.345/01DE-35";
    nota.Ide.cNF = 12345678;
    const auto g = gerar(nota);
    EXPECT_EQ(nota.infNFe.Id.substr(9, 14), "12ABC34501DE35");
    EXPECT_TRUE(ValidarChave(QString::fromStdString(nota.infNFe.Id)));
    EXPECT_TRUE(contem(g.xml, "<emit><CNPJ>12ABC34501DE35</CNPJ>")) << g.xml.substr(0, 600);
    EXPECT_FALSE(temAlerta(g.alertas, "CNPJ")) << (g.alertas.empty() ? "" : g.alertas[0]);
    EXPECT_EQ(esquema::Validar(g.xml, esquema::Pacote::ReformaTributaria), "");
}

TEST(EscritorNFe, RaizComOuSemProtocolo)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    // A reason text alone does not make the note a processed one. Only the protocol number set
    // below wraps it in nfeProc and adds protNFe after the NFe element.
    nota.procNFe.xMotivo = "sem número de protocolo";
    auto g = gerar(nota);
    // No XML declaration: the text goes into SOAP bodies, where one makes the request malformed.
    EXPECT_EQ(g.xml.find("<NFe xmlns"), 0u) << g.xml.substr(0, 60);
    EXPECT_FALSE(contem(g.xml, "protNFe"));
    nota.procNFe.nProt = "135250000000001";
    g = gerar(nota);
    EXPECT_TRUE(
        g.xml.starts_with("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe"));
    EXPECT_TRUE(contem(g.xml, "</NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb>"));
}

TEST(EscritorNFe, AssinaturaConformeAOpcao)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    // The sample's signature is cleared so that the test can add the three values one by one; the
    // group appears only when all of them are filled.
    nota.Signature.Clear();
    EXPECT_FALSE(contem(gerar(nota).xml, "<Signature"));
    nota.Signature.DigestValue = "a";
    nota.Signature.SignatureValue = "b";
    EXPECT_FALSE(contem(gerar(nota).xml, "<Signature")) << "two of three values";
    TNFeXmlWriter w(nota);
    // This option does not bring in a signature that has only two of its values either.
    w.Opcoes.GerarTagAssinatura = taSomenteParaNaoAssinada;
    w.GerarXml();
    EXPECT_FALSE(contem(w.SaveToString(), "<Signature"));
    nota.Signature.X509Certificate = "c";
    const auto g = gerar(nota);
    // The reference has to name the Id that this run left in the note, so it is read after
    // generating.
    EXPECT_TRUE(contem(g.xml, "<Reference URI=\"#" + nota.infNFe.Id + "\">"));
}

TEST(EscritorNFe, NFCeSemConsumidorNaoTemDestinatario)
{
    TNFe nota;
    exemplo::NFCeComCartao(nota);
    EXPECT_FALSE(contem(gerar(nota).xml, "<dest>"));
    // An eleven-digit number is written as a CPF. It is enough to open the recipient group, which
    // then goes without a name.
    nota.Dest.CNPJCPF = "52998224725";
    nota.Dest.indIEDest = inNaoContribuinte;
    const auto g = gerar(nota);
    EXPECT_TRUE(contem(g.xml, "<dest><CPF>52998224725</CPF><indIEDest>9</indIEDest></dest>")) << g.xml;
}

TEST(EscritorNFe, HomologacaoTrocaNomesDaNFCe)
{
    TNFe nota;
    exemplo::NFCeComCartao(nota);
    nota.Ide.tpAmb = taHomologacao;
    nota.Dest.CNPJCPF = "52998224725";
    nota.Dest.xNome = "Maria";
    const auto g = gerar(nota);
    EXPECT_TRUE(
        contem(g.xml, "<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>"));
    // Only the first item takes the fixed test text; the second keeps its own description.
    EXPECT_TRUE(contem(g.xml, "<xProd>Fralda infantil G</xProd>"));
    EXPECT_TRUE(contem(g.xml, "<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"));
    // The replacement is made in the XML alone, and the note keeps the real product name.
    EXPECT_EQ(nota.Det[0].Prod.xProd, "Dipirona sódica 500 mg 10 comprimidos");
}

TEST(EscritorNFe, SemGTINDependeDaData)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    nota.Det[0].Prod.cEAN = "";
    nota.Det[0].Prod.cEANTrib = "";
    // The two dates are neighbours on either side of the change: 1 December 2018 still gives an
    // empty element and 2 December gives SEM GTIN. The earlier date must run first, because the
    // later run stores SEM GTIN in the note.
    nota.Ide.dEmi = {2018, 12, 1, 10, 0, 0};
    auto g = gerar(nota);
    EXPECT_TRUE(contem(g.xml, "<cEAN/>"));
    nota.Ide.dEmi = {2018, 12, 2, 10, 0, 0};
    g = gerar(nota);
    EXPECT_TRUE(contem(g.xml, "<cEAN>SEM GTIN</cEAN>"));
    EXPECT_EQ(nota.Det[0].Prod.cEANTrib, "SEM GTIN");
    // The check digit is wrong on purpose: the first twelve digits, weighted 1 and 3 in turn, add
    // up to 73, which calls for 7 and not 8.
    nota.Det[0].Prod.cEAN = "7891000315508";
    g = gerar(nota);
    EXPECT_TRUE(temAlerta(g.alertas, "ID:I03/cEAN(Código de Barra do Item) - Código GTIN inválido."));
}

TEST(EscritorNFe, LimitesSaoAlertadosSemCortar)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    // Eleven entries against a maximum of 10, and six trailers below against a maximum of 5, each
    // pass the limit by one.
    for (int i = 0; i < 11; ++i)
        nota.autXML.New().CNPJCPF = "11444777000161";
    for (int i = 0; i < 6; ++i)
        nota.Transp.reboque.New().placa = "ABC1234";
    const auto g = gerar(nota);
    EXPECT_TRUE(temAlerta(
        g.alertas, "ID:G50/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10"));
    EXPECT_TRUE(
        temAlerta(g.alertas,
                  "ID:X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - Máximo 5"));
    size_t n = 0;
    // Counts the opening tags, starting each search one character past the last match. All eleven
    // must be there, since the limit raises an alert but drops nothing.
    for (size_t p = g.xml.find("<autXML>"); p != std::string::npos; p = g.xml.find("<autXML>", p + 1))
        ++n;
    EXPECT_EQ(n, 11u);
}

TEST(EscritorNFe, CamposObrigatoriosETamanhos)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    nota.Emit.xNome = "";
    nota.Det[0].Prod.xProd = std::string(121, 'x');
    // This is 3550308 with its last digit, the check digit, changed, so the code has the right
    // length but is not valid.
    nota.Ide.cMunFG = 3550309;
    const auto g = gerar(nota);
    EXPECT_TRUE(temAlerta(g.alertas, "ID:C03/xNome(Razão social ou Nome) - Nenhum valor informado."));
    EXPECT_TRUE(
        temAlerta(g.alertas, "ID:I04/xProd(Descrição do Produto ou Serviço) - Tamanho maior que o máximo "
                             "permitido [" +
                                 std::string(121, 'x') + "]."));
    EXPECT_TRUE(temAlerta(g.alertas, "ID:B12/cMunFG(Código do Município FG) - Conteúdo inválido."));
    // A required field without a value is still written, as an empty element, besides raising its
    // alert.
    EXPECT_TRUE(contem(g.xml, "<xNome/>"));
}

// The name of an observation, an item's or the note's, is measured in characters, as the schema
// measures it: an accented letter is one character, not the two bytes it takes in the text.
TEST(EscritorNFe, NomeDaObservacaoMedidoEmCaracteres)
{
    struct Caso
    {
        const char* xCampo;
        bool alerta;
    };
    // The first name has exactly 20 characters but takes 23 bytes in UTF-8, so counting bytes
    // would wrongly raise the alert. The exclamation mark makes it 21 and does raise it. The
    // padded and the blank names must not be reported as too long.
    for (const Caso c : {Caso{"Informações técnicas", false}, Caso{"Informações técnicas!", true},
                         Caso{"  Observação  ", false}, Caso{"   ", false}}) {
        SCOPED_TRACE(c.xCampo);
        TNFe nota;
        exemplo::Medicamento(nota);
        // The same name goes into the taxpayer and tax authority observations of both the item and
        // the note, because each of the four places raises an alert under its own id.
        nota.Det[0].obsCont.xCampo = c.xCampo;
        nota.Det[0].obsCont.xTexto = "texto";
        nota.Det[0].obsFisco.xCampo = c.xCampo;
        nota.Det[0].obsFisco.xTexto = "texto";
        nota.InfAdic.obsCont.New() = {c.xCampo, "texto"};
        nota.InfAdic.obsFisco.New() = {c.xCampo, "texto"};
        const auto g = gerar(nota);
        for (const char* id : {"ID:VA03/xCampo", "ID:VA06/xCampo", "ID:Z05/xCampo", "ID:Z08/xCampo"})
            EXPECT_EQ(temAlerta(g.alertas, std::string(id) + "(Identificação do Campo) - Tamanho maior"),
                      c.alerta)
                << id;
    }
}

// Every value is written from exact decimals, rounded half away from zero to the places of its field.
TEST(EscritorNFe, ValoresExatosArredondadosPorCampo)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    auto& p = nota.Det[0].Prod;
    p.vUnCom = Decimal("0.3333333333");
    // 1.005 is a tie only in exact decimals; as a binary double it lies slightly below and would
    // round to 1.00. In the same way 2.00005 goes up to 2.0001 at four places, and -0.125 moves
    // away from zero to -0.13.
    p.vProd = Decimal("1.005");
    p.qCom = Decimal("2.00005");
    nota.Total.ICMSTot.vNF = Decimal("-0.125");
    const auto g = gerar(nota);
    EXPECT_TRUE(contem(g.xml, "<vUnCom>0.3333333333</vUnCom>"));
    EXPECT_TRUE(contem(g.xml, "<vProd>1.01</vProd>"));
    EXPECT_TRUE(contem(g.xml, "<qCom>2.0001</qCom>"));
    EXPECT_TRUE(contem(g.xml, "<vNF>-0.13</vNF>"));
    EXPECT_TRUE(temAlerta(g.alertas, "ID:I11/vProd"));
}

TEST(EscritorNFe, IPIVazioNaoEhEscritoEEnquadramentoPadrao)
{
    TNFe nota;
    exemplo::VendaRegimeNormalComST(nota);
    // A default-constructed group has nothing set and must leave no IPI element behind.
    nota.Det[0].Imposto.IPI = TIPI();
    EXPECT_FALSE(contem(gerar(nota).xml, "<IPI>"));
    nota.Det[0].Imposto.IPI.CST = ipi53;
    const auto g = gerar(nota);
    EXPECT_TRUE(contem(g.xml, "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"));
    // The default framing code is also stored in the note, not just written to the XML.
    EXPECT_EQ(nota.Det[0].Imposto.IPI.cEnq, "999");
}

namespace {

// Runs the case as on a machine set to another zone (a POSIX zone text, no zone files needed).
class FusoDaMaquina
{
public:
    // Copies the present TZ value before replacing it, because the pointer from getenv may no
    // longer be valid after setenv. The setting belongs to the whole process, so it affects
    // everything that runs while the object lives.
    explicit FusoDaMaquina(const char* tz)
    {
        if (const char* v = std::getenv("TZ"))
            anterior_ = v;
        tinha_ = std::getenv("TZ") != nullptr;
        setenv("TZ", tz, 1);
        // Makes the C library take up the new TZ value at once.
        tzset();
    }
    // Restores the former zone even when a failed ASSERT leaves the test early. Without this,
    // later tests in the same process would run in the wrong zone.
    ~FusoDaMaquina()
    {
        if (tinha_)
            setenv("TZ", anterior_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string anterior_;
    // Tells a TZ that was set to an empty text from one that was not set at all, as anterior_ is
    // empty in both cases.
    bool tinha_ = false;
};

} // namespace

// A date-time the program sets itself takes the writer run's own time-zone setting: the state's
// offset, the configured text or the machine's offset.
TEST(EscritorNFe, FusoDaConfiguracaoOuDoEstado)
{
    // POSIX zone texts count westwards, so JST-9 means nine hours ahead of UTC and the machine's
    // offset is +09:00.
    const FusoDaMaquina toquio("JST-9");
    struct Caso
    {
        TTimeZoneConf conf;
        const char* esperado;
    };
    // Each mode leads to a different offset, so a mix-up between them cannot pass: -05:00 comes
    // from state 12, -02:00 from the configured text and +09:00 from the machine.
    const Caso casos[] = {
        {{tzPCN, {}}, "<dhEmi>2025-03-10T10:20:30-05:00</dhEmi>"},
        {{tzManual, QStringLiteral("-02:00")}, "<dhEmi>2025-03-10T10:20:30-02:00</dhEmi>"},
        {{tzSistema, {}}, "<dhEmi>2025-03-10T10:20:30+09:00</dhEmi>"},
    };
    for (const auto& c : casos) {
        TNFe nota;
        exemplo::Medicamento(nota);
        nota.Ide.cUF = 12;
        nota.Ide.dEmi = {2025, 3, 10, 10, 20, 30};
        TNFeXmlWriter w(nota);
        w.Opcoes.TimeZoneConf = c.conf;
        w.GerarXml();
        EXPECT_TRUE(contem(w.SaveToString(), c.esperado)) << c.esperado;
    }
}

// A note read on a machine that is not on Brasília time keeps every offset it was read with: the
// re-written note is byte for byte the one read, in every mode of the setting.
TEST(EscritorNFe, DataHoraLidaMantemSeuOffset)
{
    TNFe nota;
    exemplo::Medicamento(nota);
    // The exit time is at -04:00 and the protocol time at -03:00, so no single offset applied to
    // the whole note could reproduce it.
    nota.Ide.dSaiEnt = DataHora::ler("2025-03-10T11:00:00-04:00");
    nota.procNFe.nProt = "135250000000001";
    nota.procNFe.dhRecbto = DataHora::ler("2025-03-10T10:21:00-03:00");
    const std::string original = escrever(nota);
    // Stands for offsets of 0, +9 and -5 hours. With the three modes inside, the note makes nine
    // round trips.
    for (const char* tz : {"UTC0", "JST-9", "EST5EDT"}) {
        const FusoDaMaquina maquina(tz);
        for (const TTimeZoneModoDeteccao modo : {tzSistema, tzPCN, tzManual}) {
            TNFe lida;
            TNFeXmlReader r(lida);
            r.Arquivo = original;
            ASSERT_TRUE(r.LerXml());
            EXPECT_EQ(lida.Ide.dSaiEnt.offset(), "-04:00");
            TNFeXmlWriter w(lida);
            // The manual offset +01:00 differs from both offsets set above, so applying it to them
            // would show up in the comparison.
            w.Opcoes.TimeZoneConf = {modo, QStringLiteral("+01:00")};
            w.GerarXml();
            EXPECT_EQ(w.SaveToString(), original) << tz << " " << modo;
        }
    }
}

// The partition fields belong to ICMSPart only: on a CST 10 or 90 item without partition they
// would make the note fail the schema, so they are left out and an alert says why; the partition
// forms still carry them.
TEST(EscritorNFe, PartilhaForaDoGrupoDePartilhaEhAlertada)
{
    struct Caso
    {
        TpcnCSTIcms cst;
        const char* uf;
        const char* pBCOp;
        bool alerta;
        const char* grupo;
    };
    // Either the state or the percentage alone is enough to raise the alert on CST 10, and with
    // neither there is none. The two partition forms take the same values without an alert and are
    // written as ICMSPart.
    const Caso casos[] = {
        {cst10, "RJ", "0", true, "<ICMS10>"},         {cst10, "", "50", true, "<ICMS10>"},
        {cst90, "RJ", "50", true, "<ICMS90>"},        {cst10, "", "0", false, "<ICMS10>"},
        {cstPart10, "RJ", "50", false, "<ICMSPart>"}, {cstPart90, "RJ", "50", false, "<ICMSPart>"},
    };
    for (const auto& c : casos) {
        TNFe nota;
        exemplo::VendaRegimeNormalComST(nota);
        auto& icms = nota.Det[0].Imposto.ICMS;
        icms.CST = c.cst;
        icms.UFST = c.uf;
        icms.pBCOp = Decimal(c.pBCOp);
        const auto g = gerar(nota);
        // Identifies the row in failure messages, since all rows share the same checks.
        const std::string quem = std::string(c.grupo) + " " + c.uf + " " + c.pBCOp;
        EXPECT_TRUE(contem(g.xml, c.grupo)) << quem;
        EXPECT_EQ(temAlerta(g.alertas, "ID:N25/pBCOp"), c.alerta) << quem;
        if (c.alerta) {
            EXPECT_FALSE(contem(g.xml, "<pBCOp>")) << quem;
            EXPECT_FALSE(contem(g.xml, "<UFST>")) << quem;
            // Validation proves that leaving the fields out gives a sound group, which the text
            // searches alone could not show.
            EXPECT_EQ(esquema::Validar(g.xml, esquema::Pacote::Leiaute400), "") << quem;
        }
    }
}

// With the schema named, a note the schema refuses for a reason no field rule saw is not left to
// be signed in silence: the validator's words come as an alert. A sound note gets none.
TEST(EscritorNFe, SchemaRecusadoViraAlerta)
{
    const std::string schema =
        std::string(ZEFRA_DFE_TEST_DIR) + "/../../../schemas/nfe-PL_010_V1.30/nfe_v4.00.xsd";
    TNFe nota;
    exemplo::ReformaTributaria(nota);
    nota.Signature.Clear();
    TNFeXmlWriter boa(nota);
    boa.Opcoes.ArquivoSchema = schema;
    boa.GerarXml();
    EXPECT_TRUE(boa.ListaDeAlertas.empty()) << (boa.ListaDeAlertas.empty() ? "" : boa.ListaDeAlertas[0]);
    EXPECT_FALSE(contem(boa.SaveToString(), "<Signature")) << "the stand-in signature is gone";
    TNFeXmlWriter semSchema(nota);
    semSchema.GerarXml();
    EXPECT_EQ(boa.SaveToString(), semSchema.SaveToString()) << "the check leaves the text as it was";

    // Letters in this code are refused by the schema, while no field rule of the writer reports
    // them, as the run without a schema at the end confirms.
    nota.Det[0].Imposto.IBSCBS.cClassTrib = "ABC123";
    TNFeXmlWriter ruim(nota);
    ruim.Opcoes.ArquivoSchema = schema;
    ruim.GerarXml();
    // An ASSERT is needed because the lines below index the first alert. Exactly one also means
    // that no field rule added its own.
    ASSERT_EQ(ruim.ListaDeAlertas.size(), 1u);
    EXPECT_TRUE(contem(ruim.ListaDeAlertas[0], "Rejeição de Schema:")) << ruim.ListaDeAlertas[0];
    EXPECT_TRUE(contem(ruim.ListaDeAlertas[0], "cClassTrib")) << ruim.ListaDeAlertas[0];

    // The same note without a schema raises nothing, so the alert above came from the schema check
    // alone.
    TNFeXmlWriter semConferir(nota);
    semConferir.GerarXml();
    EXPECT_TRUE(semConferir.ListaDeAlertas.empty());
}

// Rules of single groups that only some notes reach: a group written with zeros where the
// authority requires it, left out where it is optional and empty, or shaped by an option or by
// the layout version.
TEST(EscritorNFe, GruposPorCondicaoDoItemEDasOpcoes)
{
    struct Caso
    {
        const char* nome;
        // The change receives the writer's options as well as the note. It is a std::function
        // because some of the lambdas capture item, which a plain function pointer could not hold.
        std::function<void(TNFe&, TNFeXmlWriterOptions&)> preparar;
        // Fragments that must be in the XML, fragments that must not, and parts of expected
        // alerts. An empty list checks nothing, and alerts beyond those listed do not fail the
        // case.
        std::vector<std::string> presentes, ausentes, alertas;
    };
    const auto item = [](TNFe& n) -> TDetCollectionItem& { return n.Det[0]; };
    const std::vector<Caso> casos{
        {"importação leva II zerado",
         [&](TNFe& n, TNFeXmlWriterOptions&) { item(n).Prod.DefinirCFOP("3102"); },
         {"<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"},
         {},
         {}},
        {"venda interna sem II", [](TNFe&, TNFeXmlWriterOptions&) {}, {}, {"<II>"}, {}},
        {"só o valor do IPI dá a forma por alíquota",
         [&](TNFe& n, TNFeXmlWriterOptions&) { item(n).Imposto.IPI.vIPI = exemplo::D("1.00"); },
         {"<IPI><cEnq>999</cEnq><IPITrib><CST>00</CST><vBC>0.00</vBC><pIPI>0.0000</pIPI><vIPI>1.00</vIPI>"
          "</IPITrib></IPI>"},
         {},
         {}},
        {"IPI não tributado sem a opção",
         [&](TNFe& n, TNFeXmlWriterOptions& o) {
             // CST 53 gets its IPI group under the default options; turning this one off must
             // remove it.
             item(n).Imposto.IPI.CST = ipi53;
             o.GerarTagIPIparaNaoTributado = false;
         },
         {},
         {"<IPI>"},
         {}},
        {"IPI devolvido só com o percentual",
         [&](TNFe& n, TNFeXmlWriterOptions&) { item(n).vIPIDevol = exemplo::D("5.00"); },
         {},
         {"<impostoDevol>"},
         {}},
        {"percentual devolvido sem valor",
         [&](TNFe& n, TNFeXmlWriterOptions&) { item(n).pDevol = exemplo::D("50"); },
         {"<impostoDevol><pDevol>50.00</pDevol><IPI><vIPIDevol>0.00</vIPIDevol></IPI></impostoDevol>"},
         {},
         {}},
        {"PIS por quantidade com base em valor",
         [&](TNFe& n, TNFeXmlWriterOptions&) {
             // CST 03 is taxed by quantity. The value base and rate given here must not change the
             // form, so the quantity fields appear, filled with zeros.
             auto& pis = item(n).Imposto.PIS;
             pis.CST = pis03;
             pis.vBC = exemplo::D("10.00");
             pis.pPIS = exemplo::D("1.00");
         },
         {"<PISQtde><CST>03</CST><qBCProd>0.0000</qBCProd><vAliqProd>0.0000</vAliqProd>"},
         {},
         {}},
        {"fatura com desconto zero, campos obrigatórios",
         [](TNFe& n, TNFeXmlWriterOptions&) { n.Cobr.fat.vDesc = Decimal(); },
         {"<vOrig>88.68</vOrig><vDesc>0.00</vDesc><vLiq>88.68</vLiq>"},
         {},
         {}},
        {"fatura com desconto zero, campos opcionais",
         [](TNFe& n, TNFeXmlWriterOptions& o) {
             // The same zero discount is written in the case before this one; with the option off
             // it is left out, and the other two amounts stay.
             n.Cobr.fat.vDesc = Decimal();
             o.CamposFatObrigatorios = false;
         },
         {"<vOrig>88.68</vOrig><vLiq>88.68</vLiq>"},
         {},
         {}},
        {"intermediador sem identificação",
         [](TNFe& n, TNFeXmlWriterOptions&) { n.infIntermed.CNPJ = "11444777000161"; },
         {"<infIntermed><CNPJ>11444777000161</CNPJ><idCadIntTran/></infIntermed>"},
         {},
         {"idCadIntTran"}},
        {"número curto completado",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // Short numbers are filled with zeros to three places, for the issuer and the
             // recipient alike: 7 becomes 007 and 12 becomes 012.
             n.Emit.EnderEmit.nro = "7";
             n.Dest.EnderDest.nro = "12";
         },
         {"<nro>007</nro>", "<nro>012</nro>"},
         {},
         {}},
        {"número sem ajuste",
         [](TNFe& n, TNFeXmlWriterOptions& o) {
             n.Emit.EnderEmit.nro = "7";
             o.AjustarTagNro = false;
         },
         {"<nro>7</nro>"},
         {},
         {}},
        {"retenção só do IRRF",
         [](TNFe& n, TNFeXmlWriterOptions&) { n.Total.retTrib.vIRRF = exemplo::D("10"); },
         {"<retTrib><vIRRF>10.00</vIRRF></retTrib>"},
         {},
         {}},
        {"totais da versão 3.10 sem FCP nem IPI devolvido",
         [](TNFe& n, TNFeXmlWriterOptions&) { n.infNFe.versao = 3.10; },
         {"<vICMSDeson>0.00</vICMSDeson>"},
         {"<vFCP>", "<vFCPST>", "<vFCPSTRet>", "<vIPIDevol>"},
         {}},
        {"total de serviços sem a data da prestação e sem regime dado",
         [](TNFe& n, TNFeXmlWriterOptions&) { n.Total.ISSQNtot.vServ = exemplo::D("100"); },
         {"<ISSQNtot><vServ>100.00</vServ><dCompet/><cRegTrib>1</cRegTrib></ISSQNtot>"},
         {},
         {"dCompet"}},
        {"ISS retido sozinho não abre o total de serviços",
         [](TNFe& n, TNFeXmlWriterOptions&) { n.Total.ISSQNtot.vISSRet = exemplo::D("100"); },
         {},
         {"<ISSQNtot>"},
         {}},
        {"versão 4.00 sem pagamentos",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // With the payments and the change both emptied, layout 4.00 still writes the group,
             // as an empty element.
             n.pag.Clear();
             n.pag.vTroco = Decimal();
         },
         {"</cobr><pag/>"},
         {},
         {}},
        {"NFC-e 3.10 com um grupo por pagamento",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // In layout 3.10 each payment has its own pag element, without detPag or change.
             // Payments with only a value set come out with type 01.
             n.infNFe.versao = 3.10;
             n.Ide.mod = 65;
             n.pag.Clear();
             n.pag.New().vPag = exemplo::D("1");
             n.pag.New().vPag = exemplo::D("2");
         },
         {"</cobr><pag><tPag>01</tPag><vPag>1.00</vPag></pag><pag><tPag>01</tPag><vPag>2.00</vPag></pag>"},
         {"<vTroco>", "<detPag>"},
         {}},
        {"NF-e 3.10 sem grupo de pagamento",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // Only the version changes here, not the model. The payment is added to show that it
             // is left out even when there is one.
             n.infNFe.versao = 3.10;
             n.pag.New().vPag = exemplo::D("1");
         },
         {},
         {"<pag>", "<pag/>"},
         {}},
        {"cartão pelo tipo de integração, não pela bandeira",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // The first payment has an integration type and no brand, the second a brand and no
             // integration type. Only the first gets a card group, and the brand is not written at
             // all.
             n.pag.Clear();
             auto& integrado = n.pag.New();
             integrado.vPag = exemplo::D("1");
             integrado.tpIntegra = tiPagIntegrado;
             n.pag.New().tBand = bcVisa;
         },
         {"<vPag>1.00</vPag><card><tpIntegra>1</tpIntegra></card></detPag>"},
         {"<tBand>"},
         {}},
        {"CNPJ do pagamento sem a UF",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // The state belongs with the CNPJ, so its element is written empty and raises an
             // alert.
             n.pag.Clear();
             n.pag.New().CNPJPag = "11444777000161";
         },
         {"<CNPJPag>11444777000161</CNPJPag><UFPag/>"},
         {},
         {"UFPag"}},
        {"duplicata da versão 3.10 sem número nem vencimento",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // Neither number nor due date is given, and both elements are left out, so only the
             // amount remains.
             n.infNFe.versao = 3.10;
             n.Cobr.dup.New().vDup = exemplo::D("1");
         },
         {"<dup><vDup>1.00</vDup></dup>"},
         {},
         {}},
        {"transporte de um modelo novo",
         [](TNFe& n, TNFeXmlWriterOptions&) { n.Transp = TTransp(); },
         {"<transp><modFrete>0</modFrete></transp>"},
         {},
         {}},
        {"transportador só com uma UF que não existe",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // A fresh transport group removes the sample's own data, so the state alone must open
             // the carrier group. The unknown state is written as given and raises an alert.
             n.Transp = TTransp();
             n.Transp.transporta.UF = "XX";
         },
         {"<transporta><UF>XX</UF></transporta>"},
         {},
         {"X10"}},
        {"ICMS do transporte só com o município",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // The municipality alone opens the withheld tax group. Its amounts are then written
             // as zeros, and the missing CFOP comes out empty with an alert.
             n.Transp = TTransp();
             n.Transp.retTransp.cMunFG = 3550308;
         },
         {"<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet><vICMSRet>0.00</"
          "vICMSRet>"
          "<CFOP/><cMunFG>3550308</cMunFG></retTransp>"},
         {},
         {"CFOP"}},
        {"volume vazio e peso de três casas",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // An untouched volume still counts and is written with quantity 0. The second shows a
             // weight filled to three places: 12.5 becomes 12.500.
             n.Transp = TTransp();
             n.Transp.vol.New();
             n.Transp.vol.New().pesoB = exemplo::D("12.5");
         },
         {"<vol><qVol>0</qVol></vol><vol><qVol>0</qVol><pesoB>12.500</pesoB></vol>"},
         {},
         {}},
        {"exportação só com o local de despacho",
         [](TNFe& n, TNFeXmlWriterOptions&) { n.exporta.xLocDespacho = "RECINTO"; },
         {},
         {"<exporta>"},
         {}},
        {"exportação sem a UF de saída",
         [](TNFe& n, TNFeXmlWriterOptions&) { n.exporta.xLocExporta = "PORTO"; },
         {"<exporta><UFSaidaPais/><xLocExporta>PORTO</xLocExporta></exporta>"},
         {},
         {"UFSaidaPais"}},
        {"cana só com o fornecimento diário",
         [](TNFe& n, TNFeXmlWriterOptions&) {
             // A single daily supply brings in the whole group: quantities are written with ten
             // places, money with two, and the totals that were not set as zeros.
             auto& dia = n.cana.forDia.New();
             dia.dia = 5;
             dia.qtde = exemplo::D("1.5");
         },
         {"<cana><forDia dia=\"5\"><qtde>1.5000000000</qtde></forDia><qTotMes>0.0000000000</qTotMes>"
          "<qTotAnt>0.0000000000</qTotAnt><qTotGer>0.0000000000</qTotGer><vFor>0.00</vFor>"
          "<vTotDed>0.00</vTotDed><vLiqFor>0.00</vLiqFor></cana>"},
         {},
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe nota;
        exemplo::VendaSimplesNacional(nota);
        // The writer is built before the change is made, because preparar needs its options. The
        // cases therefore rely on the writer working on this same note and reading it only in
        // GerarXml.
        TNFeXmlWriter w(nota);
        c.preparar(nota, w.Opcoes);
        w.GerarXml();
        const std::string xml = w.SaveToString();
        for (const auto& p : c.presentes)
            EXPECT_TRUE(contem(xml, p)) << p << "\n" << xml;
        for (const auto& p : c.ausentes)
            EXPECT_FALSE(contem(xml, p)) << p;
        for (const auto& a : c.alertas)
            EXPECT_TRUE(temAlerta(w.ListaDeAlertas, a)) << a;
    }
}
