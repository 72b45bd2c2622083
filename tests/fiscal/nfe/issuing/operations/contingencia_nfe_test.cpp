// The re-send of an NF-e issued in contingency, against the authority stand-in: the note issued in
// FS-DA (signed, kept, not sent) goes to SEFAZ once the company issues normally again, and its row
// is recorded as the authorisation says.
#include "envio_nfe_fixture.h"

#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/issuing/operations/contingencia_nfe.h"

#include <QJsonObject>

// The query after the send may fail (its reply lost on the way): the user is told, and the
// authorisation the send brought is recorded all the same, so the note is never sent twice.
TEST_F(EnvioNfeTest, ReenvioDeContingenciaAutorizaANotaGuardada)
{
    for (const bool consultaPerdida : {false, true}) {
        SCOPED_TRACE(consultaPerdida ? "query lost" : "query answered");
        db->exec("delete from danfe");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        mensagens->shown.clear();
        autoridade.Roteirizar({});
        EmissaoNFe& e = carregar(VendaA);
        emFsda(e);
        mensagens->answer("SIM"); // the contingency's confirmation
        ASSERT_EQ(EnviarNFe(e, pedido()).Desfecho, DesfechoEnvioNFe::Contingencia);
        ASSERT_EQ(nfe("autorizacao"), "FSDA");
        const QString recno = nfe("recno");
        const QString chave = nfe("danfe").left(44);
        const int enviadas = raizesRecebidas().count("enviNFe");

        // The company issues normally again; the component's own form is given back after the send.
        e.Documento.Partes.FormaEmissaoNFCe = teNormal;
        e.Componente().Configuracoes().Geral().FormaEmissao = teSVCAN;
        if (consultaPerdida)
            autoridade.Roteirizar({{"consSitNFe", QJsonObject{{"perder", true}}}});
        mensagens->shown.clear();
        const ResultadoContingenciaNFe r = ReenviarContingenciaNFe(e, recno);
        EXPECT_TRUE(r.Enviada) << r.Resposta.toStdString();
        EXPECT_EQ(r.Situacao, "Autorizado");
        EXPECT_EQ(raizesRecebidas().count("enviNFe"), enviadas + 1);
        EXPECT_EQ(nfe("autorizacao"), "Autorizado");
        EXPECT_EQ(nfe("danfe"), chave + "-nfe");
        const QString xml = nfe("convert(xmlx using utf8mb4)");
        EXPECT_TRUE(xml.contains("<tpEmis>5</tpEmis>")) << xml.left(600).toStdString();
        EXPECT_TRUE(xml.contains("<chNFe>" + chave + "</chNFe>"));
        EXPECT_EQ(e.Componente().Configuracoes().Geral().FormaEmissao, teSVCAN);
        EXPECT_EQ(mensagens->shown.empty(), !consultaPerdida);

        // Authorised now: pressed again, nothing goes out.
        EXPECT_FALSE(ReenviarContingenciaNFe(e, recno).Enviada);
        EXPECT_EQ(raizesRecebidas().count("enviNFe"), enviadas + 1);
    }
    autoridade.Roteirizar({});
}
