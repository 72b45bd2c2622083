/*
 * Checks the aliases that each listed layout reports against a list written out here, in both
 * directions. The test has the layouts put in place, walks a table of layout names with their
 * expected aliases, collects what OperacoesDoLayout returns for each name, and compares the two
 * lists once both are sorted and joined into one line of text. The two shared lists keep the rows
 * short; a row adds to one of them the aliases particular to its layout. Nothing is sent and no
 * component is created: only the registered descriptions are read.
 */
#include "fiscal/nfse/engine/layout.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The ABRASF 1.0 collection's own aliases: the members that run its registration offer them all.
const QStringList kApelidosAbrasf10{"GerarXMLPorTX2",
                                    "CorrigirXml",
                                    "AssinarXML",
                                    "EnviarLoteRPS",
                                    "ConsultarSituacaoLoteRPS",
                                    "ConsultarLoteRPS",
                                    "ConsultarNFSe",
                                    "ConsultarNFSePorRPS",
                                    "CancelarNFSe",
                                    "GerarRegisterXml",
                                    "RetornaChave",
                                    "RetornaCampoComum",
                                    "RetornaStringQuebraDeLinha",
                                    "ExtractEscapedContent",
                                    "GerarXMLPorTX2_ViaProxy",
                                    "AssinarXML_ViaProxy",
                                    "Enviar_ViaProxy",
                                    "EnviarSincrono_ViaProxy",
                                    "ConsultarLote_ViaProxy",
                                    "ConsultarNota_ViaProxy",
                                    "ConsultarNFSePorRPS_ViaProxy",
                                    "CancelarNota_ViaProxy"};

// The eight proxy entries every one of these layouts offers.
const QStringList kApelidosProxy{
    "GerarXMLPorTX2_ViaProxy",      "AssinarXML_ViaProxy",    "Enviar_ViaProxy",
    "EnviarSincrono_ViaProxy",      "ConsultarLote_ViaProxy", "ConsultarNota_ViaProxy",
    "ConsultarNFSePorRPS_ViaProxy", "CancelarNota_ViaProxy"};

// Takes the list by value because the sort works in place: the expected lists are const and stay
// as written, and only the copy changes. For instance {"CorrigirXml", "AssinarXML"} comes back as
// {"AssinarXML", "CorrigirXml"}.
QStringList ordenadosApelidos(QStringList lista)
{
    // Letter case is ignored for the order only. The comparison that follows is exact, so
    // "CorrigirXML" in place of "CorrigirXml" still fails. Duplicates survive the sort, so an
    // alias registered twice is caught as well.
    lista.sort(Qt::CaseInsensitive);
    return lista;
}

} // namespace

// What a collection offers is what its provider has: an alias it does not name fails as unknown
// (a caller cannot reach, say, the ABRASF situation query of a provider that has none), and none
// of its own is missing.
TEST(ProvedoresApelidos, CadaColecaoOfereceOsApelidosDoSeuProvedor)
{
    // Must come before the loop reads OperacoesDoLayout, since no component is built in this test
    // that might prepare the layouts on the way.
    GarantirLayoutsNFSe();
    // kApelidosAbrasf10 already ends with the eight proxy entries, so a row built on it must not
    // add kApelidosProxy: the repeated names would stay in the expected text and the row would
    // fail. Fiorilli, for example, expects the 22 shared aliases plus one, 23 in all, while
    // GOIANIA lists eight of its own plus the eight proxy ones, 16. The order of names inside a
    // row is free, because both sides are sorted.
    const std::vector<std::pair<const char*, QStringList>> casos{
        {"ISSONLINE", QStringList{"GerarXMLPorTX2", "AssinarXML", "EnviarLoteRPS", "ConsultarLoteRPS",
                                  "CancelarNFSe", "CorrigirXml", "RetornaStringQuebraDeLinha", "RetornaChave",
                                  "ExtractEscapedContent", "GerarRegisterXml"} +
                          kApelidosProxy},
        {"AUAD", QStringList{"GerarXMLPorTX2", "AssinarXML", "EnviarLoteRPS", "ConsultarLoteRPS",
                             "ConsultarNFSe", "ConsultarNFSePorRPS", "CancelarNFSe",
                             "RetornaStringQuebraDeLinha", "CorrigirXml", "GerarRegisterXml",
                             "ConsultarSituacaoLoteRPS", "ExtractEscapedContent", "RetornaChave"} +
                     kApelidosProxy},
        {"Osasco", QStringList{"EnviarLoteRPS", "RetornaStringQuebraDeLinha", "GerarRegisterXml",
                               "CancelarNFSe", "CorrigirXml", "RetornaChave", "ConsultarLoteRPS",
                               "ConsultarNFSePorRPS", "ConsultarNFSe", "ObterLinkImpressaoNfse"} +
                       kApelidosProxy},
        {"LONDRINA",
         QStringList{"GerarXMLPorTX2", "AssinarXML", "EnviarLoteRPS", "CorrigirXml", "CancelarNFSe",
                     "ConsultarLoteRPS", "ConsultarNFSePorRPS", "ConsultarNFSe", "GerarRegisterXml",
                     "RetornaStringQuebraDeLinha", "RetornaChave", "ExtractEscapedContent"} +
             kApelidosProxy},
        {"IPM", QStringList{"EnviarLoteRPS", "CorrigirXml", "AssinarXML", "ConsultarSituacaoLoteRPS",
                            "ConsultarNFSe", "CancelarNFSe", "GerarRegisterXml", "RetornaChave",
                            "RetornaCampoComum", "RetornaStringQuebraDeLinha", "ExtractEscapedContent",
                            "ObterLinkImpressaoNfse", "ObterHtmlImpressaoNfse"} +
                    kApelidosProxy},
        {"Fiorilli", kApelidosAbrasf10 + QStringList{"EnviarLoteRPSSincrono"}},
        {"ISSNETONLINE", kApelidosAbrasf10},
        {"NATAL", kApelidosAbrasf10},
        {"SIGISS", QStringList{"CorrigirXml", "RetornaStringQuebraDeLinha", "EnviarLoteRPS", "ConsultarNFSe",
                               "CancelarNFSe", "ExtractEscapedContent", "ObterLinkImpressaoNfse",
                               "GerarRegisterXml", "RetornaChave"} +
                       kApelidosProxy},
        {"FGMAISS", QStringList{"CorrigirXml", "EnviarLoteRPS", "ConsultarNFSe", "CancelarNFSe",
                                "GerarRegisterXml", "RetornaChave", "ExtractEscapedContent",
                                "ObterLinkImpressaoNfse", "RetornaStringQuebraDeLinha"} +
                        kApelidosProxy},
        {"SIM", QStringList{"ConsultarLoteRPS", "CorrigirXml", "EnviarLoteRPS", "GerarXMLPorTX2",
                            "CancelarNFSe", "RetornaChave", "ConsultarNFSePorRPS",
                            "ConsultarNFSeServicoPrestado", "ConsultarNnfseServicoTomado",
                            "ExtractEscapedContent", "GerarRegisterXml", "RetornaStringQuebraDeLinha"} +
                    kApelidosProxy},
        // INFISC's documents are not ABRASF's: no direct TX2 conversion and no common field, and
        // three operations of its own.
        {"INFISC", QStringList{"RetornaStringQuebraDeLinha", "CorrigirXml", "ConsultarLoteRPS",
                               "ConsultarSituacaoLoteRPS", "InutilizarNumeracao_ViaProxy", "AssinarXML",
                               "ConsultarNFSe", "ConsultarNFSePorRPS", "CancelarNFSe", "ConsultarStatusNota",
                               "ConsultarLotePng", "EnviarLoteRPS", "GerarRegisterXml",
                               "ExtractEscapedContent", "RetornaChave", "InutilizarNumeracao"} +
                       kApelidosProxy},
        {"SIL", QStringList{"EnviarLoteRPS", "ConsultarLoteRPS", "RetornaCampoComum",
                            "RetornaStringQuebraDeLinha", "GerarRegisterXml", "CorrigirXml", "ConsultarNFSe",
                            "ExtractEscapedContent", "RetornaChave", "CancelarNFSe"} +
                    kApelidosProxy},
        {"GOIANIA", QStringList{"GerarXMLPorTX2", "EnviarLoteRPS", "CorrigirXml", "ConsultarNFSePorRPS",
                                "GerarRegisterXml", "ExtractEscapedContent", "RetornaStringQuebraDeLinha",
                                "GerarLinkImpressaoNfse"} +
                        kApelidosProxy},
        {"PontaGrossa", kApelidosAbrasf10},
        {"CSM", kApelidosAbrasf10 + QStringList{"RetornaNomeArquivoTemplate"}},
    };
    // The check inside is an EXPECT, so one layout that differs does not hide the result of those
    // after it.
    for (const auto& [layout, esperados] : casos) {
        // The compared texts hold aliases alone; without this trace a failure would not tell which
        // layout it belongs to.
        SCOPED_TRACE(layout);
        // Declared inside the loop so that it starts empty for each layout; otherwise the aliases
        // of earlier rows would pile up.
        QStringList oferecidos;
        // A layout that reports no operations leaves the list empty, which cannot pass, since no
        // row expects an empty list.
        for (const TznDescricaoOperacao& op : OperacoesDoLayout(QString::fromLatin1(layout)))
            oferecidos << op.apelido;
        // Joined with a space, which occurs in no expected alias, so the boundaries between names
        // stay visible. As std::string, googletest prints both sides as readable text, and a
        // missing or extra alias shows up at its place in the sorted line.
        EXPECT_EQ(ordenadosApelidos(oferecidos).join(QLatin1Char(' ')).toStdString(),
                  ordenadosApelidos(esperados).join(QLatin1Char(' ')).toStdString());
    }
}
