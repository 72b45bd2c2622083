// The manifest written by the writer of every modal and layout: valid for the official schemas
// (checked by xmllint), read back and written again to the same bytes, and the rules of the
// layout where they bite.
#include "esquema_mdfe.h"
#include "manifestos_exemplo.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/mdfe/xml/mdfe_xml_reader.h"
#include "fiscal/mdfe/xml/mdfe_xml_writer.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

ResultadoEscrita escrever(TMDFe& m, const QString& fuso = QStringLiteral("-03:00"))
{
    TMDFeXmlWriter w(m);
    w.Opcoes().TimeZoneConf.ModoDeteccao = tzManual;
    w.Opcoes().TimeZoneConf.TimeZoneStr = fuso;
    return w.Escrever();
}

struct CasoModal
{
    const char* nome;
    void (*montar)(TMDFe&);
    bool versao3;
};

void rodoviario(TMDFe& m)
{
    exemplo::Rodoviario(m, 3, 2);
}

class EscritaPorModal : public ::testing::TestWithParam<CasoModal>
{
};

TEST_P(EscritaPorModal, ValidaPeloEsquemaERelidaDaOsMesmosBytes)
{
    TMDFe m;
    GetParam().montar(m);
    exemplo::AssinaturaDeForma(m);
    const ResultadoEscrita r = escrever(m);
    EXPECT_TRUE(r.Valido()) << r.Alertas.join('\n').toStdString();
    EXPECT_EQ(r.Chave.size(), 44);
    EXPECT_TRUE(ValidarChave(r.Chave));
    if (GetParam().versao3) {
        QString erros;
        EXPECT_TRUE(ManifestoValido(r.Xml, &erros)) << erros.toStdString() << "\n" << r.Xml.toStdString();
    }
    TMDFe lido;
    TMDFeXmlReader leitor(&lido);
    ASSERT_TRUE(leitor.LerXml(r.Xml));
    const ResultadoEscrita de_novo = escrever(lido);
    EXPECT_EQ(de_novo.Xml.toStdString(), r.Xml.toStdString());
}

// A manifest held as text whose declaration still names the encoding of the file it came from is
// read by its characters: decoded again as Latin-1, every accent would come back garbled.
TEST(LeituraMDFe, TextoDeclaradoEmLatin1MantemOsAcentos)
{
    TMDFe m;
    exemplo::Rodoviario(m, 1, 1);
    m.Emit.xNome = QStringLiteral("TRANSPORTES SÃO JOÃO LTDA");
    TMDFeXmlWriter w(m);
    w.Opcoes().RetirarAcentos = false;
    w.Opcoes().TimeZoneConf.ModoDeteccao = tzManual;
    w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    QString texto = w.Escrever().Xml;
    ASSERT_TRUE(texto.contains(m.Emit.xNome));
    const qsizetype fim = texto.startsWith("<?xml") ? texto.indexOf("?>") + 2 : 0;
    texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + texto.mid(fim);
    TMDFe lido;
    TMDFeXmlReader leitor(&lido);
    ASSERT_TRUE(leitor.LerXml(texto));
    EXPECT_EQ(lido.Emit.xNome.toStdString(), m.Emit.xNome.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Modais, EscritaPorModal,
    ::testing::Values(CasoModal{"Rodoviario", &rodoviario, true}, CasoModal{"Aereo", &exemplo::Aereo, true},
                      CasoModal{"Aquaviario", &exemplo::Aquaviario, true},
                      CasoModal{"Ferroviario", &exemplo::Ferroviario, true},
                      CasoModal{"RodoviarioVersao1", &exemplo::RodoviarioVersao1, false}),
    [](const auto& i) { return std::string(i.param.nome); });

} // namespace
