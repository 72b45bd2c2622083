// Sending the NFC-e left in contingency from the list: by period, rebuilt from the sale, the
// selected row; the company's emission form put back however the run ends.
#include "acoes_nfce_fixture.h"

#include "core/session/variaveis_estado.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contingencia_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "platform/ui/progress_service.h"

namespace {

const QString Venda2 = QStringLiteral("VN-00000002/a0");

class ContingenciaNfceTest : public AcoesNfceTest
{
protected:
    // Sales issued while SEFAZ is out of reach: offline, the company left in contingency.
    void offline(const QStringList& numeros = {Venda1, Venda2})
    {
        autoridadeParada();
        for (const QString& numero : numeros) {
            DocumentoNFCe doc = venda(numero);
            PedidoEnvioNFCe p;
            p.Montar = montarExemplo;
            ASSERT_EQ(EnviarNFCe(doc, p).Situacao, DanfeOffline);
        }
        autoridadeDeVolta();
        mensagens->shown.clear();
    }
    PedidoContingenciaNFCe pedido(FormaContingenciaNFCe forma)
    {
        PedidoContingenciaNFCe p;
        p.Forma = forma;
        p.Empresa = "LOJA";
        p.Data = QDate::currentDate();
        p.Montar = montarExemplo;
        return p;
    }
    QString formaGuardada() { return value("select nfceformaemissao from configfiscal"); }
};

} // namespace

TEST_F(ContingenciaNfceTest, PorPeriodoPerguntaPelaEmissaoNormalEEnviaAsOffline)
{
    offline();
    ASSERT_EQ(formaGuardada(), "8");
    // Refused: the form stays offline and nothing is sent.
    mensagens->answer("NAO");
    EXPECT_TRUE(EnviarContingenciaNFCe(pedido(FormaContingenciaNFCe::Periodo)).Recusado);
    EXPECT_EQ(formaGuardada(), "8");
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);

    mensagens->answer("SIM");
    std::vector<int> passos;
    PedidoContingenciaNFCe p = pedido(FormaContingenciaNFCe::Periodo);
    p.Progresso = [&](int feitas, int) { passos.push_back(feitas); };
    const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(p);
    EXPECT_EQ(r.Enviadas, 2);
    EXPECT_TRUE(r.Falhas.isEmpty()) << r.Falhas.join('\n').toStdString();
    EXPECT_EQ(passos, (std::vector<int>{1, 2}));
    EXPECT_EQ(count("select count(*) from danfe where autorizacao='Autorizado'"), 2);
    // The offline notes went as they were signed, under their offline keys.
    EXPECT_TRUE(danfe("convert(xmlx using utf8mb4)").contains("<tpEmis>9</tpEmis>"));
    EXPECT_EQ(formaGuardada(), "0");
    EXPECT_TRUE(mensagens->saw("fim de processo verifique os envios no seu arquivo de danfe!"));

    // Nothing left on that date.
    mensagens->shown.clear();
    EXPECT_EQ(EnviarContingenciaNFCe(pedido(FormaContingenciaNFCe::Periodo)).Enviadas, 0);
    EXPECT_TRUE(mensagens->saw("não foi encontrado notas nesse período para envio como contingência!"));
}

TEST_F(ContingenciaNfceTest, PorPeriodoComRecusaPerguntaSeRepeteEListaAsFalhas)
{
    offline();
    MudarFormaEmissaoNFCe(0);
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar_nNF", QJsonObject{{"502", 539}}}}}});
    mensagens->answer("NAO"); // "existem registros não enviados deseja continuar tentando?"
    ScopedScriptedProgress avisos;
    const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(pedido(FormaContingenciaNFCe::Periodo));
    // The second look is announced, and the notice closed once done.
    EXPECT_TRUE(avisos->saw("Verificando notas não enviadas para repetir o processo"));
    ASSERT_FALSE(avisos->reports.empty());
    EXPECT_EQ(avisos->reports.back().kind, "alert");
    EXPECT_TRUE(avisos->reports.back().text.isEmpty());
    EXPECT_EQ(r.Enviadas, 1);
    ASSERT_EQ(r.Falhas.size(), 2);
    EXPECT_EQ(r.Falhas[0], "evento: LOJA|a0|" + Venda2);
    EXPECT_TRUE(r.Falhas[1].startsWith("Erro: "));
    EXPECT_TRUE(mensagens->saw("existem registros não enviados deseja continuar tentando?"));
    EXPECT_TRUE(mensagens->last().text.contains("foi encontrado erros segue lista abaixo"));
    EXPECT_EQ(danfe("autorizacao", Venda2), DanfeOffline);
}

TEST_F(ContingenciaNfceTest, RemontaPeloMovimentoAsVendasSemNota)
{
    // Two sales numbered without a row: one has a row only in the other environment.
    venda(Venda1, "000601");
    venda(Venda2, "000602");
    db->exec(
        "insert into danfe (empresa,numero,notafiscal,tiponfcnfe,ambiente,autorizacao) values ('LOJA','" +
        Venda2 + "','00000602','NFC','Produção','Autorizado')");
    const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(pedido(FormaContingenciaNFCe::Remontar));
    EXPECT_EQ(r.Enviadas, 2) << r.Falhas.join('\n').toStdString();
    EXPECT_EQ(danfe("concat(notafiscal,'|',autorizacao,'|',ambiente)", Venda1),
              "00000601|Autorizado|Homologação");
    EXPECT_EQ(count("select count(*) from danfe where autorizacao='Autorizado' and ambiente='Homologação'"),
              2);
    EXPECT_EQ(formaGuardada(), "0");
}

// A sale's note rebuilt long after it was made takes its recipient from the movement, never the
// consumer this machine's checkout record holds now (another sale's): neither that CPF reaches
// the note nor is it written on the old movement.
TEST_F(ContingenciaNfceTest, RemontarNaoLevaOConsumidorDoCaixaAtual)
{
    tabelas({"cfbalcaoa0"});
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = "Zefra";
    venda(Venda1, "000601");
    db->exec("delete from cfbalcaoa0");
    db->exec("insert into cfbalcaoa0 (cliente,cpf) values ('MARIA SOUZA','39053344705')");
    PedidoContingenciaNFCe p = pedido(FormaContingenciaNFCe::Remontar);
    QStringList cpfs;
    p.Montar = [&cpfs](DocumentoNFCe& doc, nfe::TNFe& n, bool previa) {
        cpfs << doc.Partes.CpfDestinatario;
        return montarExemplo(doc, n, previa);
    };
    const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(p);
    EstadoVariaveis().SistemaAtivo = edicao;
    EXPECT_EQ(r.Enviadas, 1) << r.Falhas.join('\n').toStdString();
    ASSERT_FALSE(cpfs.isEmpty());
    for (const QString& cpf : cpfs)
        EXPECT_NE(cpf, "39053344705");
    EXPECT_EQ(value("select ifnull(destinatario,'') from venda"), "");
}

TEST_F(ContingenciaNfceTest, ParadaNoRemontarListaFalhasEDevolveAFormaNormal)
{
    venda(Venda1, "000601");
    venda(Venda2, "000602");
    venda("VN-00000003/a0", "000603");
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", 539}}}});
    int perguntas = 0;
    PedidoContingenciaNFCe p = pedido(FormaContingenciaNFCe::Remontar);
    p.Continuar = [&] { return ++perguntas <= 2; };
    const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(p);
    EXPECT_TRUE(r.Interrompido);
    EXPECT_EQ(r.Falhas.size(), 4);
    EXPECT_TRUE(mensagens->last().text.startsWith("Processo interrompido pelo usuário"));
    EXPECT_EQ(mensagens->last().text.count("evento: "), 2);
    EXPECT_EQ(formaGuardada(), "0");
    EXPECT_EQ(ContextoNFCeGlobal().FormaEmissaoNFCe, 0);
}

// A rebuild that leaves notes unsent lists them with its own words.
TEST_F(ContingenciaNfceTest, RemontarComFalhaListaAsNotas)
{
    venda(Venda1, "000601");
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", 539}}}});
    const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(pedido(FormaContingenciaNFCe::Remontar));
    EXPECT_EQ(r.Falhas.size(), 2);
    EXPECT_TRUE(mensagens->last().text.startsWith("Segue lista de notas que houve problemas ao enviar."));
    EXPECT_TRUE(mensagens->last().text.contains("evento: LOJA|a0|" + Venda1));
}

// SEFAZ out of reach when a batch starts: the batch ends there, the user told why; no note is
// tried (none is rebuilt offline), the notes stay as they were and the emission form as it was.
TEST_F(ContingenciaNfceTest, LoteSemSefazParaAntesDaPrimeiraNota)
{
    offline({Venda1});
    venda(Venda2, "000602");
    // The form is put back to normal first, as the run asks.
    mensagens->answer("SIM");
    for (const FormaContingenciaNFCe forma :
         {FormaContingenciaNFCe::Periodo, FormaContingenciaNFCe::Remontar}) {
        SCOPED_TRACE(int(forma));
        autoridadeParada();
        mensagens->shown.clear();
        const int antes = int(raizesRecebidas().size());
        const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(pedido(forma));
        EXPECT_TRUE(r.Recusado);
        EXPECT_EQ(r.Enviadas, 0);
        EXPECT_TRUE(r.Falhas.isEmpty()) << r.Falhas.join('\n').toStdString();
        EXPECT_TRUE(mensagens->saw(", não foi possível conectar a Sefaz com a mensagem:"));
        EXPECT_FALSE(mensagens->saw("fim de processo"));
        EXPECT_FALSE(mensagens->saw("existem registros não enviados"));
        EXPECT_EQ(int(raizesRecebidas().size()), antes);
        EXPECT_EQ(danfe("autorizacao", Venda1), DanfeOffline);
        EXPECT_EQ(count("select count(*) from danfe where numero='" + Venda2 + "'"), 0);
        EXPECT_EQ(formaGuardada(), "0");
    }
}

TEST_F(ContingenciaNfceTest, FocadaSoEmNotaDeContingencia)
{
    vendaAutorizada();
    PedidoContingenciaNFCe p = pedido(FormaContingenciaNFCe::Focada);
    p.Numero = Venda1;
    const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(p);
    EXPECT_TRUE(r.Recusado);
    EXPECT_TRUE(mensagens->saw("esta nota não está pendente de envio para Sefaz"));
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);

    // An offline note is sent and recorded, only from the normal form.
    offline({Venda2});
    MudarFormaEmissaoNFCe(6);
    p.Numero = Venda2;
    mensagens->shown.clear();
    EXPECT_TRUE(EnviarContingenciaNFCe(p).Recusado);
    EXPECT_TRUE(mensagens->saw("Mude o modo de emissão para normal, antes de usar esta função!"));
    EXPECT_EQ(danfe("autorizacao", Venda2), DanfeOffline);
    MudarFormaEmissaoNFCe(0);
    p.Numero = Venda2;
    EXPECT_EQ(EnviarContingenciaNFCe(p).Enviadas, 1);
    EXPECT_EQ(danfe("autorizacao", Venda2), DanfeAutorizado);
}

TEST_F(ContingenciaNfceTest, RecusaDeCfopRemontaANotaDaVendaSemPerderALinha)
{
    offline({Venda1});
    MudarFormaEmissaoNFCe(0);
    // The offline note is refused for its CFOP and CST; the next one SEFAZ takes.
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"rejeitar_nNF", QJsonObject{{"501", 999}}},
                                 {"motivo", "Rejeicao: CFOP nao permitido para o CST informado"}}}});
    int envios = 0;
    PedidoContingenciaNFCe p = pedido(FormaContingenciaNFCe::Periodo);
    p.Montar = [&](DocumentoNFCe& doc, nfe::TNFe& n, bool previa) {
        // The rebuilt note is SEFAZ's to take: the script refuses only the first.
        if (++envios == 1)
            autoridade.Roteirizar({});
        return montarExemplo(doc, n, previa);
    };
    const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(p);
    EXPECT_EQ(r.Enviadas, 1) << r.Falhas.join('\n').toStdString();
    EXPECT_TRUE(r.Falhas.isEmpty());
    // Rebuilt under the same number, sent normally, its one row authorised.
    EXPECT_EQ(count("select count(*) from danfe"), 1);
    EXPECT_EQ(danfe("concat(notafiscal,'|',autorizacao)"), "00000501|Autorizado");
    EXPECT_TRUE(danfe("convert(xmlx using utf8mb4)").contains("<tpEmis>1</tpEmis>"));
    EXPECT_EQ(formaGuardada(), "0");
}

// The rebuild of a sale whose item carries IPI stops before the note is signed: nothing reaches
// SEFAZ, no row is written and the sale is listed as not sent.
TEST_F(ContingenciaNfceTest, RemontarVendaComIpiNaoEnviaANota)
{
    venda(Venda1, "000601");
    db->exec("update vendadet set ipi=10,vlipi=1,ipicst='50' where codigo='3002'");
    const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(pedido(FormaContingenciaNFCe::Remontar));
    EXPECT_EQ(r.Enviadas, 0);
    EXPECT_FALSE(raizesRecebidas().contains("enviNFe")) << raizesRecebidas().join(',').toStdString();
    EXPECT_EQ(count("select count(*) from danfe"), 0);
    EXPECT_EQ(r.Falhas, QStringList({"evento: LOJA|a0|" + Venda1, "Erro: Nota não gerada"}))
        << r.Falhas.join('\n').toStdString();
    EXPECT_EQ(formaGuardada(), "0");
}
