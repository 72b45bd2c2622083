// The NFC-e menu's rules against the authority stand-in: the legend counts, the sales left with
// an NFC-e number but no row and the voiding of their numbers, and the resend of the offline and
// pending notes, which never runs beside the background pass.
#include "gerar_nfce_fixture.h"

#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/gerar_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/reenvio_menu_nfce.h"
#include "fiscal/nfce/issuing/reenvio_nfce.h"
#include "fiscal/nfce/issuing/vendas_sem_nfce.h"

namespace {

class VendasSemNfceTest : public AcoesNfceTest
{
protected:
    QString recno(const QString& numero)
    {
        return value("select recno from venda where numero='" + numero + "'");
    }
    int pedidosInutilizacao() const
    {
        int n = 0;
        for (const auto& r : autoridade.Requisicoes())
            n += r.raiz == "inutNFe";
        return n;
    }
};

class ReenvioMenuNfceTest : public GerarNfceTest
{
protected:
    // The menu's resend of every pending note of the shop's company.
    static ResultadoReenvioMenuNFCe reenviarTodas()
    {
        PedidoReenvioMenuNFCe todas;
        todas.Empresa = "LOJA";
        todas.Todas = true;
        return ReenviarNFCeMenu(todas);
    }
};

const QString MotivoMenu = QStringLiteral("Numeracao pulada por falha");
const QString VendaAMenu = QStringLiteral("VN-00000001/a0");

} // namespace

TEST_F(VendasSemNfceTest, ListaContaEInutilizaCadaVendaComSuaEmpresa)
{
    venda("VN-00000002/a0", "700");
    venda("VN-00000003/a0", "701");
    venda("VN-00000004/a0", "702");
    db->exec("update venda set data='2019-05-02' where numero='VN-00000004/a0'");
    // A sale with its row is not listed.
    vendaAutorizada();
    db->exec("update venda set nf='501' where numero='" + Venda1 + "'");
    const QString lista =
        value("select group_concat(numero order by numero) from (" + SqlVendasSemNFCe() + ") l");
    EXPECT_EQ(lista, "VN-00000002/a0,VN-00000003/a0");
    const LegendasNFCe l = ContarLegendasNFCe("LOJA");
    EXPECT_EQ(l.Pendente, 2);
    EXPECT_EQ(l.Emitida, 1);

    // A reason SEFAZ refuses: every sale listed with the error, none loses its number. The
    // refusals are the caller's list, told once at the end: no box stops the run at each sale.
    PedidoInutilizacaoVendas curta{{recno("VN-00000002/a0"), recno("VN-00000003/a0")}, "curta demais", {}};
    mensagens->shown.clear();
    ResultadoInutilizacaoVendas r = InutilizarVendasSemNFCe(curta);
    EXPECT_EQ(r.Erros.size(), 2) << r.Erros.join('\n').toStdString();
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
    EXPECT_TRUE(r.Erros[0].startsWith("empresa[LOJA] documento[VN-00000002/a0] "))
        << r.Erros[0].toStdString();
    EXPECT_EQ(value("select group_concat(nf order by numero) from venda where numero<>'" + Venda1 + "'"),
              "700,701,702");

    // A blank reason stops before SEFAZ.
    const int antes = pedidosInutilizacao();
    EXPECT_TRUE(InutilizarVendasSemNFCe({{recno("VN-00000002/a0")}, "   ", {}}).Erros.isEmpty());
    EXPECT_TRUE(mensagens->saw(", o motivo não pode ficar em branco!"));
    EXPECT_EQ(pedidosInutilizacao(), antes);

    int passos = 0;
    r = InutilizarVendasSemNFCe(
        {{recno("VN-00000002/a0"), recno("VN-00000003/a0")}, MotivoMenu, [&](int, int) { ++passos; }});
    EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.join('\n').toStdString()
                                   << mensagens->last().text.toStdString();
    EXPECT_EQ(r.Inutilizadas.size(), 2);
    EXPECT_EQ(passos, 2);
    EXPECT_EQ(count("select count(*) from venda where nf is null and tiponota is null"), 2);
    QStringList faixas;
    for (const auto& q : autoridade.Requisicoes())
        if (q.raiz == "inutNFe" && q.corpo.contains("<xJust>" + MotivoMenu))
            faixas << ExtrairEntreTags(q.corpo, "<nNFIni>", "</nNFIni>");
    EXPECT_EQ(faixas, (QStringList{"700", "701"}));
    // The voided sales leave the list and the pending count.
    EXPECT_TRUE(value("select count(*) from (" + SqlVendasSemNFCe() + ") l") == "0");
    EXPECT_EQ(ContarLegendasNFCe("LOJA").Pendente, 0);
}

TEST_F(ReenvioMenuNfceTest, PendenteEnviadaENenhumaPassagemAoMesmoTempo)
{
    vendaPaga(VendaAMenu);
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"http500", true}}}});
    GerarNFCe("LOJA", VendaAMenu, false);
    ASSERT_EQ(danfe("autorizacao"), DanfePendente);
    mensagens->shown.clear();

    // While the menu's resend holds it, the timer starts no background pass.
    {
        BloqueioReenvioNFCe bloqueio;
        const QString empresaAntes = EmpresaPadrao;
        EmpresaPadrao = "LOJA";
        VerificarReenvioNFCe();
        EXPECT_FALSE(ReenvioNFCeEmAndamento());
        EmpresaPadrao = empresaAntes;
    }
    EXPECT_FALSE(ReenvioNFCeBloqueado());

    // Half a period is refused before the question.
    PedidoReenvioMenuNFCe meio;
    meio.Empresa = "LOJA";
    meio.Fim = "31/12/2030 23:59";
    EXPECT_TRUE(ReenviarNFCeMenu(meio).Recusado);
    EXPECT_TRUE(mensagens->saw("quando escolher o período defina o início e fim"));
    EXPECT_FALSE(mensagens->saw("deseja realizar o envio das notas off"));

    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"atraso", 0.1}}}});
    mensagens->answer("SIM");
    const ResultadoReenvioMenuNFCe r = reenviarTodas();
    EXPECT_EQ(r.Encontrados, 1);
    EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.join('\n').toStdString();
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    EXPECT_TRUE(mensagens->saw("Fim do processo!"));
    EXPECT_EQ(value("select nfceformaemissao from configfiscal"), "0");

    // Nothing left: the question is still asked, then nothing is found.
    mensagens->shown.clear();
    mensagens->answer("SIM");
    EXPECT_EQ(reenviarTodas().Encontrados, 0);
    EXPECT_TRUE(mensagens->saw("Não foi encontrado registros para envio!"));
}

// A note whose send lost its reply and which SEFAZ, asked by its key, says it authorised is a
// success: the menu's resend lists no error for it.
TEST_F(ReenvioMenuNfceTest, RespostaPerdidaMasAutorizadaNaConsultaNaoEListada)
{
    vendaPaga(VendaAMenu);
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"http500", true}}}});
    GerarNFCe("LOJA", VendaAMenu, false);
    ASSERT_EQ(danfe("autorizacao"), DanfePendente);
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"perder", true}}}});
    mensagens->answer("SIM");
    const ResultadoReenvioMenuNFCe r = reenviarTodas();
    EXPECT_EQ(r.Encontrados, 1);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.join('\n').toStdString();
}

// The menu's resend sends the notes issued offline as they were signed: one SEFAZ authorises is
// recorded so and the run ends well; one it refuses stays offline, is listed with SEFAZ's reason,
// and the run never ends as a success.
TEST_F(ReenvioMenuNfceTest, OfflineEnviadaComoFoiAssinadaEARecusadaListada)
{
    const struct
    {
        const char* nome;
        int rejeitar; // 0: SEFAZ authorises
        const char* estado;
        bool sucesso;
    } casos[] = {
        {"autorizada", 0, "Autorizado", true},
        {"recusada", 539, "NFCEOFFLINE", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from danfe");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        vendaPaga(VendaAMenu);
        autoridadeParada();
        ASSERT_EQ(EmitirNFCeVenda("LOJA", VendaAMenu).Situacao, DanfeOffline);
        const QString assinada = danfe("convert(xmlx using utf8mb4)");
        autoridadeDeVolta();
        if (c.rejeitar)
            autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", c.rejeitar}}}});
        mensagens->shown.clear();
        mensagens->answer("SIM");
        const ResultadoReenvioMenuNFCe r = reenviarTodas();
        autoridade.Roteirizar({});
        EXPECT_EQ(r.Encontrados, 1);
        EXPECT_EQ(danfe("autorizacao"), QString(c.estado));
        // The note SEFAZ received is the one stored offline, never one built anew.
        QStringList enviadas = notasEnviadas();
        ASSERT_FALSE(enviadas.isEmpty());
        EXPECT_EQ(ExtrairEntreTags(enviadas.last(), "<infNFe", ">"),
                  ExtrairEntreTags(assinada, "<infNFe", ">"));
        EXPECT_EQ(mensagens->saw("Fim do processo!"), c.sucesso);
        EXPECT_EQ(r.Erros.isEmpty(), c.sucesso) << r.Erros.join('\n').toStdString();
        if (!c.sucesso) {
            ASSERT_EQ(r.Erros.size(), 1);
            EXPECT_TRUE(r.Erros[0].startsWith("empresa[LOJA] documento[" + VendaAMenu + "] "))
                << r.Erros[0].toStdString();
            EXPECT_TRUE(mensagens->saw(", houve problemas para o procedimento, verifique: "));
        }
    }
}

// A sale with its NFC-e number and no row whose note cannot be built (an item without its tax
// NCM of a wrong size) is listed as not issued: the run does not end as a success.
TEST_F(ReenvioMenuNfceTest, VendaSemNotaQueNaoSeMontaListada)
{
    vendaPaga(VendaAMenu);
    db->exec("update venda set nf='000777'");
    db->exec("update estoque set ncm='3004'");
    mensagens->answer("SIM");
    const ResultadoReenvioMenuNFCe r = reenviarTodas();
    EXPECT_EQ(r.Encontrados, 1);
    EXPECT_EQ(r.Erros, QStringList{"empresa[LOJA] documento[" + VendaAMenu + "] nota não gerada"});
    EXPECT_FALSE(mensagens->saw("Fim do processo!"));
    EXPECT_EQ(count("select count(*) from danfe"), 0);
}

// A run for another company of the station leaves the shared component on the company it served
// before (the menu's): its service status and reprints go on with that company's settings.
TEST_F(ReenvioMenuNfceTest, OutraEmpresaDevolveOComponenteAEmpresaDoMenu)
{
    db->exec("insert into empresa (id_empresa,descricao,siglaestado,ativo,cnpj,NfceToken,NfceCSC) values "
             "(2,'OUTRA','SP','S','45.723.174/0001-10','1','0123456789ABCDEF0123456789ABCDEF')");
    const int idOutra = value("select recno from empresa where descricao='OUTRA'").toInt();
    db->exec("insert into configfiscal (id_empresa,nfceformaemissao,nfceambiente,crt) values (" +
             QString::number(idOutra) + ",'0','1','3')");
    ASSERT_EQ(GravarCertificadoCaminho(idOutra, certs().clientePfx, certs().senha), "");
    PrepararComponenteNFCe("LOJA", {}, {});
    ASSERT_EQ(ContextoNFCeGlobal().CnpjEmitente, "11.222.333/0001-81");

    mensagens->answer("SIM");
    PedidoReenvioMenuNFCe outra;
    outra.Empresa = "OUTRA";
    outra.Todas = true;
    EXPECT_EQ(ReenviarNFCeMenu(outra).Encontrados, 0);
    EXPECT_TRUE(mensagens->saw("Não foi encontrado registros para envio!"));
    EXPECT_EQ(ContextoNFCeGlobal().Empresa, "LOJA");
    EXPECT_EQ(ContextoNFCeGlobal().CnpjEmitente, "11.222.333/0001-81");
    EXPECT_EQ(ContextoNFCeGlobal().IdEmpresa, idLoja);
}
