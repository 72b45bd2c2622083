// The authority's MDF-e replies and the manifests' own numbers, damaged: a letter in a number
// refuses the reading (never a status or value made of the digits left), and thousands of mutated
// event, situation and unclosed-list replies are each read or refused, never raise, quickly,
// keeping nothing of them after; a text that is no XML is never taken for a reply that was read.
#include "manifestos_exemplo.h"

#include "fiscal/mdfe/mdfe_exception.h"
#include "fiscal/mdfe/messages/consultas_mdfe.h"
#include "fiscal/mdfe/messages/evento_mdfe.h"
#include "fiscal/mdfe/xml/mdfe_xml_reader.h"
#include "fiscal/mdfe/xml/mdfe_xml_writer.h"
#include "support/entradas_mutadas.h"

#include <functional>
#include <gtest/gtest.h>

using namespace mdfe;

namespace {

const QString kChaveMutada = QStringLiteral("35260511222333000181580010000000011200000070");

QString ResultadoEventoMDFe(int n, const QString& cStat)
{
    return QStringLiteral(
               "<infEvento Id=\"ID%1\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
               "<cStat>%2</cStat><xMotivo>Evento registrado</xMotivo><chMDFe>%3</chMDFe>"
               "<tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento>"
               "<dhRegEvento>2026-05-05T18:00:00-03:00</dhRegEvento><nProt>93526000000000%1</nProt>"
               "</infEvento>")
        .arg(n)
        .arg(cStat, kChaveMutada);
}

QString RespostaEvento(const QString& cStat)
{
    return "<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">" +
           ResultadoEventoMDFe(1, cStat) + "</retEventoMDFe>";
}

QString RespostaSituacao(const QString& cStat, const QString& cStatEvento = QStringLiteral("135"))
{
    return QStringLiteral(
               "<retConsSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
               "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>%1</cStat><xMotivo>Autorizado</xMotivo>"
               "<cUF>35</cUF><protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
               "<chMDFe>%2</chMDFe><dhRecbto>2026-05-04T10:31:00-03:00</dhRecbto>"
               "<nProt>935260000000009</nProt><digVal>abc=</digVal><cStat>100</cStat>"
               "<xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>"
               "<procEventoMDFe versao=\"3.00\"><eventoMDFe><infEvento Id=\"ID9\"><tpEvento>110112"
               "</tpEvento><chMDFe>%2</chMDFe></infEvento></eventoMDFe><retEventoMDFe versao=\"3.00\">")
               .arg(cStat, kChaveMutada) +
           ResultadoEventoMDFe(2, cStatEvento) + "</retEventoMDFe></procEventoMDFe></retConsSitMDFe>";
}

QString RespostaNaoEncerrados(const QString& cStat)
{
    return QStringLiteral("<retConsMDFeNaoEnc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                          "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>%1</cStat><xMotivo>Consulta "
                          "realizada</xMotivo><cUF>35</cUF><infMDFe><chMDFe>%2</chMDFe><nProt>935260000000009"
                          "</nProt></infMDFe></retConsMDFeNaoEnc>")
        .arg(cStat, kChaveMutada);
}

// A reply read through its reader: whether it was read, and the status it left.
struct LeitorMutadoMDFe
{
    const char* nome;
    QString amostra;
    std::function<bool(const QString&, int& cStat)> ler;
};

const std::vector<LeitorMutadoMDFe>& Leitores()
{
    static const std::vector<LeitorMutadoMDFe> leitores = {
        {"retEventoMDFe", RespostaEvento(QStringLiteral("135")),
         [](const QString& t, int& cStat) {
             TRetEventoMDFe r;
             r.XmlRetorno = t;
             const bool lido = r.LerXml();
             cStat = r.cStat;
             return lido;
         }},
        {"retConsSitMDFe", RespostaSituacao(QStringLiteral("100")),
         [](const QString& t, int& cStat) {
             TRetConsSitMDFe r;
             r.XmlRetorno = t;
             const bool lido = r.LerXml();
             cStat = r.cStat;
             if (!lido && (!r.protMDFe.nProt.isEmpty() || r.procEventoMDFe.Count() > 0))
                 ADD_FAILURE() << "a refused situation kept its protocol or events";
             return lido;
         }},
        {"retConsMDFeNaoEnc", RespostaNaoEncerrados(QStringLiteral("111")),
         [](const QString& t, int& cStat) {
             TRetConsMDFeNaoEnc r;
             r.XmlRetorno = t;
             const bool lido = r.LerXml();
             cStat = r.cStat;
             return lido;
         }},
    };
    return leitores;
}

} // namespace

// A damaged status ("1X0", "10O") read as its digits would be another status, a processed
// manifest among them: each reply with a letter in a number is refused and leaves no status.
TEST(LeituraMutadaMDFe, UmaLetraNumNumeroRecusaARespostaSemStatus)
{
    struct Caso
    {
        const char* onde;
        QString texto;
    };
    const Caso casos[] = {
        {"event status", RespostaEvento(QStringLiteral("1X5"))},
        {"event status, letter last", RespostaEvento(QStringLiteral("13S"))},
        {"situation status", RespostaSituacao(QStringLiteral("1O0"))},
        {"situation status, exponent", RespostaSituacao(QStringLiteral("1e2"))},
        {"status of the event inside the situation", RespostaSituacao(QStringLiteral("100"), "1X5")},
        {"protocol's status",
         RespostaSituacao(QStringLiteral("100"))
             .replace("<cStat>100</cStat><xMotivo>Autorizado o", "<cStat>1OO</cStat><xMotivo>Autorizado o")},
        {"state code", RespostaSituacao(QStringLiteral("100")).replace("<cUF>35</cUF>", "<cUF>3S</cUF>")},
        {"event's authority",
         RespostaEvento(QStringLiteral("135")).replace("<cOrgao>35</cOrgao>", "<cOrgao>A5</cOrgao>")},
        {"event's sequence",
         RespostaEvento(QStringLiteral("135")).replace("<nSeqEvento>1<", "<nSeqEvento>l<")},
        {"unclosed list's status", RespostaNaoEncerrados(QStringLiteral("11I"))},
        {"a tenth digit", RespostaEvento(QStringLiteral("1350000000"))},
        {"a sign", RespostaEvento(QStringLiteral("-135"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.onde);
        bool algum = false;
        for (const LeitorMutadoMDFe& l : Leitores()) {
            if (!c.texto.startsWith(QStringLiteral("<") + l.nome + " "))
                continue;
            algum = true;
            int cStat = -1;
            EXPECT_FALSE(l.ler(c.texto, cStat)) << c.texto.toStdString();
            EXPECT_EQ(cStat, 0);
        }
        EXPECT_TRUE(algum);
    }
    // The same replies, sound, read with their statuses.
    for (const LeitorMutadoMDFe& l : Leitores()) {
        int cStat = 0;
        EXPECT_TRUE(l.ler(l.amostra, cStat)) << l.nome;
        EXPECT_GT(cStat, 0) << l.nome;
    }
}

// In a manifest's own file, a letter in a number or an amount stops the reading naming the
// element and the value, instead of becoming a municipality, an amount or 0.
TEST(LeituraMutadaMDFe, UmaLetraNumNumeroDoManifestoEhApontada)
{
    TMDFe original;
    exemplo::Rodoviario(original, 2, 1);
    const QString escrito = TMDFeXmlWriter(original).Escrever().Xml;
    {
        TMDFe m;
        ASSERT_TRUE(TMDFeXmlReader(&m).LerXml(escrito));
    }
    struct Caso
    {
        const char* elemento;
        const char* errado;
    };
    for (const Caso& c : {Caso{"cMunCarrega", "355O308"}, Caso{"qCarga", "1250.1X50"}, Caso{"vCarga", "1e5"},
                          Caso{"cMunDescarga", "35503O8"}, Caso{"nMDF", "1A"}}) {
        SCOPED_TRACE(c.elemento);
        const QString abre = QStringLiteral("<%1>").arg(QLatin1String(c.elemento));
        const qsizetype de = escrito.indexOf(abre);
        ASSERT_GE(de, 0) << "the sample has no " << c.elemento;
        const qsizetype ate = escrito.indexOf(QLatin1Char('<'), de + abre.size());
        QString texto = escrito;
        texto.replace(de + abre.size(), ate - de - abre.size(), QLatin1String(c.errado));
        TMDFe m;
        try {
            TMDFeXmlReader(&m).LerXml(texto);
            ADD_FAILURE() << "read with " << c.errado;
        } catch (const EZEDiMDFeException& e) {
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("Node <%1> com conteúdo inválido. %2").arg(c.elemento, c.errado));
        }
    }
}

TEST(LeituraMutadaMDFe, EveryDamagedReplyIsReadOrRefusedAndNoneRaises)
{
    int lidos = 0, recusados = 0;
    unsigned semente = 58;
    for (const LeitorMutadoMDFe& l : Leitores()) {
        SCOPED_TRACE(l.nome);
        // A refused reply leaves no status behind.
        const auto ler = [&l](const QString& texto) {
            int cStat = 0;
            const bool lido = l.ler(texto, cStat);
            if (!lido) {
                EXPECT_EQ(cStat, 0) << "refused with a status: " << texto.toStdString();
            }
            return lido;
        };
        LerRespostasMutadas(l.amostra, ++semente, 1200, ler, lidos, recusados);
    }
    EXPECT_GT(lidos, 100);
    EXPECT_GT(recusados, 1000);
}
