// The groups after the totals: transport, collection, payment, additional information, cane and
// the technical responsible; what each writes, what it leaves out, and where its limit alerts
// stand against the alerts of its entries.
#include "notas_exemplo.h"

#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace nfe;
using exemplo::D;

namespace {

// Plain substring search, case and accents included. An empty `parte` is found in every text, so
// an empty expectation would prove nothing.
bool contemFinal(const std::string& texto, const std::string& parte)
{
    return texto.find(parte) != std::string::npos;
}

// Position of the first alert holding `parte`, or -1.
int posicaoDoAlertaFinal(const std::vector<std::string>& alertas, const std::string& parte)
{
    // Stops at the first hit, so the order checks compare the earliest alert of each kind, however
    // many entries raised the same one.
    for (std::size_t i = 0; i < alertas.size(); ++i)
        if (contemFinal(alertas[i], parte))
            return static_cast<int>(i);
    return -1;
}

// One row of the table: a change to the sample note or the writer, then what the XML and the alert
// list must show. An empty list checks nothing; in particular, empty `alertas` does not assert
// that the writer raised no alerts.
struct CasoFinal
{
    const char* nome;
    // Runs after the writer has been built on the note and before the XML is generated, so a row
    // can change either. The rows rely on the writer seeing note changes made after its
    // construction.
    std::function<void(TNFe&, TNFeXmlWriter&)> preparar;
    // The first two are matched against the XML, the third against the alerts. Fragments that span
    // neighbouring tags also pin the order of the groups and the absence of anything between them.
    std::vector<std::string> presentes, ausentes, alertas;
    // Pairs of alert texts: the first stands before the second.
    std::vector<std::pair<std::string, std::string>> ordem;
};

// Ends in a space because each row appends its limit. Rows wrap the literal before it in
// std::string, since two C strings cannot be joined with +.
const char* kLimiteFinal = "Número de ocorrências maior que o máximo permitido - Máximo ";

} // namespace

TEST(GruposFinaisNFe, EscritosDeixadosDeForaEAlertasNaOrdem)
{
    const std::vector<CasoFinal> casos{
        {"veículo, seis reboques, vagão e balsa, todos na ordem",
         [](TNFe& n, TNFeXmlWriter&) {
             auto& t = n.Transp;
             t.veicTransp = {"ABC1234", "SP", "RNTC1"};
             // Six trailers, one over the limit of 5. Their empty plates raise the X23 alert,
             // which gives the limit alert an entry alert to stand before. The forbidden fragment
             // is six whole trailers followed by another opening tag, so a seventh would fail the
             // row.
             for (int i = 0; i < 6; ++i)
                 t.reboque.New() = {"", "SP", ""};
             t.vagao = "VAGAO7";
             t.balsa = "BALSA9";
             t.vol.New().qVol = 1;
         },
         {"<veicTransp><placa>ABC1234</placa><UF>SP</UF><RNTC>RNTC1</RNTC></veicTransp><reboque><placa/>"
          "<UF>SP</UF></reboque>",
          "</reboque><vagao>VAGAO7</vagao><balsa>BALSA9</balsa><vol><qVol>1</qVol></vol></transp>"},
         {"<reboque><placa/><UF>SP</UF></reboque><reboque><placa/><UF>SP</UF></reboque><reboque><placa/>"
          "<UF>SP</UF></reboque><reboque><placa/><UF>SP</UF></reboque><reboque><placa/><UF>SP</UF></reboque>"
          "<reboque><placa/><UF>SP</UF></reboque><reboque>"},
         {std::string("ID:X22/reboque(Reboque) - ") + kLimiteFinal + "5", "ID:X23/placa"},
         {{std::string("ID:X22/reboque(Reboque) - ") + kLimiteFinal + "5", "ID:X23/placa"}}},
        {"transportador: inscrição pelos dígitos, CPF pelo tamanho, UF que não existe",
         [](TNFe& n, TNFeXmlWriter&) {
             // Eleven digits select CPF, and the registration loses its dots and dash:
             // 110.042.490-114 becomes 110042490114. The unknown state XX raises an alert but is
             // still written.
             n.Transp.transporta = {"12345678909", "TRANSPORTES", "110.042.490-114", "", "", "XX"};
         },
         {"<transporta><CPF>12345678909</CPF><xNome>TRANSPORTES</xNome><IE>110042490114</IE><UF>XX</UF>"
          "</transporta>"},
         {},
         {"ID:X10/UF(Sigla da UF) - Conteúdo inválido"},
         {}},
        {"transportador isento com a inscrição conferida",
         [](TNFe& n, TNFeXmlWriter& w) {
             // With the document and the name empty, neither leaves a tag. ISENTO has no digits,
             // yet it must survive as text instead of being reduced to nothing.
             n.Transp.transporta = {"", "", "ISENTO", "", "", "SP"};
             w.Opcoes.ValidarInscricoes = true;
         },
         {"<transporta><IE>ISENTO</IE><UF>SP</UF></transporta>"},
         {"<transporta><CNPJ>", "<transporta><CPF>"},
         {},
         {}},
        {"retenção do transporte só com o município",
         [](TNFe& n, TNFeXmlWriter&) { n.Transp.retTransp.cMunFG = 3550308; },
         {"<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet><vICMSRet>0.00"
          "</vICMSRet><CFOP/><cMunFG>3550308</cMunFG></retTransp>"},
         {},
         {"ID:X16/CFOP(CFOP) - Nenhum valor informado"},
         {}},
        {"volume com três lacres depois do peso bruto",
         [](TNFe& n, TNFeXmlWriter&) {
             auto& v = n.Transp.vol.New();
             // Weights take three decimals, so 12.5 becomes 12.500. The untouched quantity still
             // comes out as 0, while the net weight is left out.
             v.pesoB = D("12.5");
             for (const char* l : {"L1", "L2", "L3"})
                 v.lacres.New().nLacre = l;
         },
         {"<vol><qVol>0</qVol><pesoB>12.500</pesoB><lacres><nLacre>L1</nLacre></lacres><lacres><nLacre>L2"
          "</nLacre></lacres><lacres><nLacre>L3</nLacre></lacres></vol>"},
         {},
         {},
         {}},
        {"121 duplicatas e 101 pagamentos: todos escritos e o limite depois",
         [](TNFe& n, TNFeXmlWriter&) {
             // Drops whatever the sample note brought, so the count is exactly 121, one over the
             // limit of 120.
             n.Cobr.dup.Clear();
             for (int i = 0; i < 121; ++i) {
                 auto& d = n.Cobr.dup.New();
                 // The number stays empty on purpose: its Y08 alert is the entry alert that must
                 // come before the limit alert.
                 d.vDup = D("1.00");
             }
             n.pag.Clear();
             for (int i = 0; i < 101; ++i)
                 n.pag.New().vPag = D("1.00");
         },
         {},
         {},
         {std::string("ID:Y07/dup(Numero do item) - ") + kLimiteFinal + "120",
          std::string("ID:YA01/pag() - ") + kLimiteFinal + "100"},
         {{"ID:Y08/nDup", std::string("ID:Y07/dup(Numero do item) - ") + kLimiteFinal + "120"}}},
        {"cartão pela integração com o terminal; bandeira sem integração não abre o cartão",
         [](TNFe& n, TNFeXmlWriter&) {
             n.pag.Clear();
             auto& a = n.pag.New();
             a.tPag = fpCartaoCredito;
             a.vPag = D("1.00");
             // The integration type alone opens the card group. The second payment sets only the
             // brand, so it must close right after its value, with no brand tag anywhere.
             a.tpIntegra = tiPagNaoIntegrado;
             a.idTermPag = "TERM01";
             auto& b = n.pag.New();
             b.tPag = fpCartaoDebito;
             b.vPag = D("2.00");
             b.tBand = bcVisa;
         },
         {"<vPag>1.00</vPag><card><tpIntegra>2</tpIntegra><idTermPag>TERM01</idTermPag></card></detPag>",
          "<vPag>2.00</vPag></detPag>"},
         {"<tBand>"},
         {},
         {}},
        {"onze observações do fisco: o limite antes de todas",
         [](TNFe& n, TNFeXmlWriter&) {
             // Eleven entries against a limit of 10. The empty field name is still written as an
             // empty attribute and raises the Z08 alert, here expected after the limit alert.
             for (int i = 0; i < 11; ++i)
                 n.InfAdic.obsFisco.New() = {"", "TEXTO"};
         },
         {"<obsFisco xCampo=\"\"><xTexto>TEXTO</xTexto></obsFisco>"},
         {},
         {std::string("ID:Z07/obsFisco(Observações de interesse do Fisco) - ") + kLimiteFinal + "10"},
         {{std::string("ID:Z07/obsFisco(Observações de interesse do Fisco) - ") + kLimiteFinal + "10",
           "ID:Z08/xCampo(Identificação do Campo) - Nenhum valor informado"}}},
        {"101 processos: o limite depois, sem descrição, e sem tipo de ato",
         [](TNFe& n, TNFeXmlWriter&) {
             // Only the last entry, index 100, has no number. Its Z11 alert therefore comes from
             // the end of the list, and the limit alert has to follow even that one.
             for (int i = 0; i < 101; ++i)
                 n.InfAdic.procRef.New().nProc = i == 100 ? "" : "PROC";
         },
         {"<procRef><nProc>PROC</nProc><indProc>0</indProc></procRef>"},
         {"<tpAto>"},
         {std::string("ID:Z10/procRef() - ") + kLimiteFinal + "100"},
         {{"ID:Z11/nProc", std::string("ID:Z10/procRef() - ") + kLimiteFinal + "100"}}},
        {"cana com 32 dias: o limite antes, o dia como atributo e dez casas na quantidade",
         [](TNFe& n, TNFeXmlWriter&) {
             for (int i = 1; i <= 32; ++i) {
                 auto& f = n.cana.forDia.New();
                 f.dia = i;
                 f.qtde = D("1.5");
             }
             // The index counts from zero, so 31 is day 32. A zero quantity must still be written
             // with its ten decimals, not dropped.
             n.cana.forDia[31].qtde = D("0");
         },
         {"<cana><forDia dia=\"1\"><qtde>1.5000000000</qtde></forDia>",
          "<forDia dia=\"32\"><qtde>0.0000000000</qtde></forDia><qTotMes>0.0000000000</qTotMes><qTotAnt>"
          "0.0000000000</qTotAnt><qTotGer>0.0000000000</qTotGer><vFor>0.00</vFor>"},
         {"<safra>"},
         {std::string("ID:ZC04/forDia(Grupo de Fornecimento diário de cana) - ") + kLimiteFinal + "31"},
         {}},
        {"responsável técnico com o código de segurança",
         [](TNFe&, TNFeXmlWriter& w) {
             // The identifier is padded to two digits, 1 becoming 01. This row checks only that
             // the hash tag opens; its value is checked in the next test.
             w.IdCSRT = 1;
             w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
         },
         {"</fone><idCSRT>01</idCSRT><hashCSRT>"},
         {},
         {},
         {}},
        {"responsável técnico sem o identificador do código",
         [](TNFe&, TNFeXmlWriter& w) { w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"; },
         {"</fone></infRespTec>"},
         {"<idCSRT>"},
         {},
         {}},
        {"responsável técnico não vai na versão 3.10",
         [](TNFe& n, TNFeXmlWriter&) { n.infNFe.versao = 3.10; },
         {},
         {"<infRespTec>"},
         {},
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each row gets a fresh note and writer, so limits and alerts from one row cannot leak
        // into another.
        TNFe nota;
        exemplo::Medicamento(nota);
        TNFeXmlWriter w(nota);
        c.preparar(nota, w);
        w.GerarXml();
        const std::string xml = w.SaveToString();
        for (const auto& p : c.presentes)
            EXPECT_TRUE(contemFinal(xml, p)) << p << "\n" << xml;
        for (const auto& a : c.ausentes)
            EXPECT_FALSE(contemFinal(xml, a)) << a << "\n" << xml;
        // Joined only to show the whole alert list when an expectation fails.
        std::string todos;
        for (const auto& a : w.ListaDeAlertas)
            todos += a + "\n";
        for (const auto& a : c.alertas)
            EXPECT_GE(posicaoDoAlertaFinal(w.ListaDeAlertas, a), 0) << a << "\n" << todos;
        for (const auto& [antes, depois] : c.ordem) {
            const int i = posicaoDoAlertaFinal(w.ListaDeAlertas, antes);
            const int j = posicaoDoAlertaFinal(w.ListaDeAlertas, depois);
            // Both positions must be found before they are compared: a missing first alert gives
            // -1, which would otherwise count as standing before anything.
            EXPECT_TRUE(i >= 0 && j >= 0 && i < j) << antes << " / " << depois << "\n" << todos;
        }
    }
}

// The hash of the security code is the SHA-1 of the code followed by the note's key, in Base64:
// it changes with the key and always has 28 characters.
TEST(GruposFinaisNFe, HashDoCodigoDeSegurancaPelaChaveDaNota)
{
    const std::string csrt = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    std::vector<std::string> hashes;
    // Consecutive numbers give two notes that differ only there. The number is part of the access
    // key, so the keys differ too.
    for (int numero : {1520, 1521}) {
        TNFe nota;
        exemplo::Medicamento(nota);
        nota.Ide.nNF = numero;
        TNFeXmlWriter w(nota);
        w.IdCSRT = 1;
        w.CSRT = csrt;
        w.GerarXml();
        const std::string xml = w.SaveToString();
        // The code comes first and the key second; swapping them changes the hash. Base64 is taken
        // over the 20 raw digest bytes, giving 28 characters with padding; encoding the
        // hexadecimal text would give 56.
        const QByteArray esperado =
            QCryptographicHash::hash(QByteArray::fromStdString(csrt + w.ChaveNFe), QCryptographicHash::Sha1)
                .toBase64();
        ASSERT_EQ(esperado.size(), 28);
        EXPECT_TRUE(contemFinal(xml, "<hashCSRT>" + esperado.toStdString() + "</hashCSRT>")) << xml;
        hashes.push_back(esperado.toStdString());
    }
    // Both entries exist here, because a failed ASSERT in the loop would already have left the
    // test.
    EXPECT_NE(hashes[0], hashes[1]);
}
