// The authority's CT-e replies, damaged thousands of ways: the event, situation and voiding replies
// each read or refuse them (false), never raise, quickly, keeping nothing of them after; a text
// that is no XML is never taken for a reply that was read.
#include "fiscal/cte/messages/consulta_situacao_cte.h"
#include "fiscal/cte/messages/inutilizacao_cte.h"
#include "support/entradas_mutadas.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Both the event results and the protocol name this key, so those two replies speak of one
// document.
const QString kChaveMutada = QStringLiteral("35250611222333000181570010000012341202506109");

// Both uses of %1 take n: it ends the Id and the protocol number, so n = 2 gives ID2 and
// 135250000000002. arg() fills the lowest marker left, so the three calls must stay in this order.
QString ResultadoEventoMutado(int n, int cStat)
{
    return QStringLiteral(
               "<infEvento Id=\"ID%1\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
               "<cStat>%2</cStat><xMotivo>Evento registrado</xMotivo><chCTe>%3</chCTe>"
               "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
               "<dhRegEvento>2025-06-10T10:00:00-03:00</dhRegEvento><nProt>13525000000000%1</nProt>"
               "</infEvento>")
        .arg(n)
        .arg(cStat)
        .arg(kChaveMutada);
}

struct LeitorMutadoCTe
{
    const char* nome;
    QString amostra;
    std::function<bool(const QString&)> ler;
};

} // namespace

TEST(LeituraMutadaCTe, EveryDamagedReplyIsReadOrRefusedAndNoneRaises)
{
    const QString protocolo =
        QStringLiteral("<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chCTe>%1"
                       "</chCTe><dhRecbto>2025-06-10T10:00:00-03:00</dhRecbto><nProt>135250000000001</nProt>"
                       "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>"
                       "</infProt></protCTe>")
            .arg(kChaveMutada);
    const LeitorMutadoCTe leituras[] = {
        {"retEventoCTe",
         "<retEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">" +
             ResultadoEventoMutado(1, 135) + ResultadoEventoMutado(2, 136) + "</retEventoCTe>",
         [](const QString& t) {
             // A new object for each call matters here: LerXml of this type appends its results,
             // so a reused one would grow with every text.
             cte::TRetEventoCTe r;
             r.Leitor = t;
             return r.LerXml();
         }},
        {"retConsSitCTe",
         "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
         "<cStat>101</cStat>" +
             protocolo +
             "<infCanc><tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>Cancelado</xMotivo>"
             "<nProt>135250000000009</nProt></infCanc><procEventoCTe versao=\"4.00\">"
             "<retEventoCTe versao=\"4.00\">" +
             ResultadoEventoMutado(3, 135) + "</retEventoCTe></procEventoCTe></retConsSitCTe>",
         [](const QString& t) {
             cte::TRetConsSitCTe r;
             r.XmlRetorno = t;
             return r.LerXml();
         }},
        {"retInutCTe",
         "<retInutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><infInut Id=\"ID1\">"
         "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>102</cStat><xMotivo>Inutilizacao homologada</xMotivo>"
         "<cUF>35</cUF><ano>24</ano><CNPJ>11222333000181</CNPJ><mod>57</mod><serie>1</serie><nCTIni>1</"
         "nCTIni>"
         "<nCTFin>2</nCTFin><dhRecbto>2024-03-05T10:00:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
         "</infInut></retInutCTe>",
         [](const QString& t) {
             cte::TRetInutCTe r;
             r.Leitor = t;
             return r.LerXml();
         }},
    };
    int lidos = 0, recusados = 0;
    // Incremented before use, so the three samples run with the seeds 58, 59 and 60.
    unsigned semente = 57;
    for (const LeitorMutadoCTe& l : leituras) {
        SCOPED_TRACE(l.nome);
        // A sample that did not read from the start would only add refusals and prove nothing
        // about the damage, so the assertion ends the test before any is tried.
        ASSERT_TRUE(l.ler(l.amostra)) << "the sample itself reads";
        LerRespostasMutadas(l.amostra, ++semente, 1200, l.ler, lidos, recusados);
    }
    // Both counts run across the three readers. The lower bounds keep the test from passing when
    // the damage is so light that hardly anything is refused, or so heavy that hardly anything is
    // read.
    EXPECT_GT(lidos, 100);
    EXPECT_GT(recusados, 1000);
}
