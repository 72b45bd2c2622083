/*
 * Loads a sale, sends it with EnviarNFe and then compares the result with two witnesses: the
 * database (venda, recpag, danfe and the NF-e counter) and the request roots the test authority
 * received. The counter stands at 40 before a first send, so 41 afterwards means a number was
 * drawn and 40 means none was. Roteirizar must run before EnviarNFe, and so must the queued
 * answers to questions, because both are used up during the send.
 */
#include "envio_nfe_fixture.h"

#include "fiscal/nfce/danfe_nfce.h"
#include "fiscal/nfe_emissao/danfe_nfe.h"

#include <QJsonObject>

TEST_F(EnvioNfeTest, AutorizadaComONumeroDoContadorNoMovimentoENasContas)
{
    EmissaoNFe& e = carregar(VendaA);
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    EXPECT_EQ(r.Situacao, DanfeAutorizado);
    // The number from the NF-e counter, on the movement, its receivables and the row.
    EXPECT_EQ(contadorNFe(), "41");
    // The movement holds the number padded to six digits, 000041, while the danfe row pads the
    // same 41 to eight.
    EXPECT_EQ(value("select concat(nf,'|',modelo,'|',tiponota,'|',emissao is not null) from venda"), "000041|55|E|1");
    EXPECT_EQ(value("select nf from recpag"), "000041");
    EXPECT_EQ(nfe("concat(notafiscal,'|',autorizacao,'|',ambiente,'|',maquina)"),
              "00000041|Autorizado|Homologação|a0");
    const QString xml = nfe("convert(xmlx using utf8mb4)");
    EXPECT_TRUE(xml.contains("<mod>55</mod>")) << xml.left(400).toStdString();
    EXPECT_TRUE(xml.contains("<Signature"));
    EXPECT_TRUE(xml.contains("<protNFe")) << xml.right(400).toStdString();
    // The danfe column is the access key plus "-nfe", and the backup file takes that name with
    // ".xml", so the two have to change together.
    EXPECT_EQ(nfe("danfe"), e.Componente().NotasFiscais[0].ChaveNumerica() + "-nfe");
    EXPECT_TRUE(QFile::exists(PastaSistema + "/nfe/backup/" + nfe("danfe") + ".xml"));
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);

    // A second send of the issued movement prints it again from its row; nothing is sent.
    const ResultadoEnvioNFe outra = EnviarNFe(e, pedido());
    EXPECT_EQ(outra.Desfecho, DesfechoEnvioNFe::Reimpressa);
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);
    EXPECT_EQ(contadorNFe(), "41");
}

TEST_F(EnvioNfeTest, PreviaNaoNumeraNemGrava)
{
    EmissaoNFe& e = carregar(VendaA);
    PedidoEnvioNFe p = pedido();
    p.Previa = true;
    const ResultadoEnvioNFe r = EnviarNFe(e, p);
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Previa) << r.ErrosRegras.toStdString();
    EXPECT_EQ(contadorNFe(), "40");
    EXPECT_EQ(count("select count(*) from danfe"), 0);
    EXPECT_EQ(value("select concat(ifnull(nf,''),'|',ifnull(modelo,'')) from venda"), "|");
    EXPECT_TRUE(QFile::exists(PastaSistema + "/xml_Previa.xml"));
    // The whole list is compared, so besides the status query nothing may go out: neither the note
    // nor a query by key.
    EXPECT_EQ(raizesRecebidas(), QStringList{"consStatServ"});
}

TEST_F(EnvioNfeTest, DenegadaGravadaECancelada)
{
    // Both codes must end the same way. The tables are emptied on each turn so that the second
    // code does not meet the rows of the first.
    for (const int cStat : {110, 301}) {
        SCOPED_TRACE(cStat);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("delete from danfe");
        autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", cStat}}}});
        EmissaoNFe& e = carregar(VendaA);
        PedidoEnvioNFe p = pedido();
        int cancelamentos = 0;
        bool manteve = false;
        // The callback only records how often it ran and with which choice; SIM to the question
        // must arrive here as manter true, once.
        p.CancelarDenegada = [&](EmissaoNFe&, bool manter) {
            ++cancelamentos;
            manteve = manter;
        };
        mensagens->answer("SIM"); // "Manter a venda para reemitir Nota Fiscal ?"
        const ResultadoEnvioNFe r = EnviarNFe(e, p);
        EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Denegada) << r.Resposta.toStdString();
        EXPECT_EQ(nfe("autorizacao"), DanfeDenegada);
        EXPECT_EQ(cancelamentos, 1);
        EXPECT_TRUE(manteve);
        mensagens->shown.clear();
    }
}

TEST_F(EnvioNfeTest, RespostaPerdidaOuAtrasadaConsultadaPelaChave)
{
    // The authority processes the note and drops the connection: the key's query finds it.
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"perder", true}}}});
    EmissaoNFe& e = carregar(VendaA);
    ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Erro.toStdString();
    EXPECT_EQ(raizesRecebidas().count("consSitNFe"), 1);

    // A late reply is waited for.
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"atraso", 1}}}});
    EmissaoNFe& outra = carregar(VendaB);
    r = EnviarNFe(outra, pedido());
    EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Erro.toStdString();
    // The lost reply kept 41 and the late one took 42, so the query by key did not draw another
    // number.
    EXPECT_EQ(value("select group_concat(nf order by nf) from venda"), "000041,000042");
}

TEST_F(EnvioNfeTest, DuplicidadeSemNotaNaSefazFicaPendenteComONumero)
{
    for (const int cStat : {204, 539}) {
        SCOPED_TRACE(cStat);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("delete from danfe");
        autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", cStat}}}});
        EmissaoNFe& e = carregar(VendaA);
        const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
        EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Falhou);
        EXPECT_EQ(nfe("autorizacao"), DanfePendente);
        EXPECT_TRUE(nfe("convert(xmlx using utf8mb4)").contains("<Signature"));
        EXPECT_TRUE(mensagens->saw("não foi possível remontar")) << cStat;
        // Without this, the message shown for 204 would satisfy the check made for 539.
        mensagens->shown.clear();
    }
    // Each note kept its own number; none was drawn twice.
    EXPECT_EQ(contadorNFe(), "42");
}

TEST_F(EnvioNfeTest, ReferenciasAlemDoLimiteParamAntesDoNumero)
{
    EmissaoNFe& e = carregar(VendaA);
    QStringList valores;
    // The coupon numbers run from 1 to 1000, so the references are distinct and go over the limit
    // by count alone.
    for (int i = 0; i < 1000; ++i)
        valores << QString("('LOJA','%1','Cupom','2D','001','%2')").arg(VendaA).arg(i + 1);
    db->exec("insert into nfeconhecimento (empresa,numero,tipo,modelo,numecf,numcoo) values " + valores.join(','));
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Parado);
    EXPECT_TRUE(mensagens->saw("Quantidade máxima de ocorrências de NFref atingido."));
    EXPECT_EQ(contadorNFe(), "40");
    EXPECT_EQ(value("select ifnull(nf,'') from venda"), "");
}

TEST_F(EnvioNfeTest, FormaDeEmissaoDevolvidaAposEnvioEmContingenciaQueFalha)
{
    EmissaoNFe& e = carregar(VendaA);
    db->exec("update configfiscal set nfeformaemissao='6',nfemotivocontingencia='Sem acesso a internet',"
             "nfedatahoracontingencia=now() - interval 1 hour");
    // The document is in contingency while the component starts in teNormal; the send may switch
    // the component, but must give teNormal back even on failure.
    e.Documento.Partes.FormaEmissaoNFCe = teSVCRS;
    e.Documento.Partes.MotivoContingencia = "Sem acesso a internet";
    e.Componente().Configuracoes().Geral().FormaEmissao = teNormal;
    // The query by key fails too, so the note cannot be recovered through it as after a lost
    // reply.
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"http500", true}}}, {"consSitNFe", QJsonObject{{"http500", true}}}});
    mensagens->answer("SIM"); // the contingency's confirmation
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Falhou);
    EXPECT_EQ(e.Componente().Configuracoes().Geral().FormaEmissao, teNormal);
}
