// Sending the NFC-e of a sale against the authority stand-in: the normal send and what it
// records, a note already issued, the automatic offline contingency and the way back, a
// rejection, the preview.
#include "acoes_nfce_fixture.h"

#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "platform/sql/clock.h"
#include "support/unidade_pendente.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

class EnvioNfceTest : public AcoesNfceTest
{
protected:
    PedidoEnvioNFCe pedido()
    {
        PedidoEnvioNFCe p;
        p.Montar = montarExemplo;
        return p;
    }
};

} // namespace

TEST_F(EnvioNfceTest, EnvioNormalRegistraNotaMovimentoECopia)
{
    DocumentoNFCe doc = venda();
    db->exec("update venda set ValorBCIcms=99,ValorIcms=9");
    const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFCe::Registrada) << r.Resposta.toStdString();
    EXPECT_EQ(r.Situacao, DanfeAutorizado);
    EXPECT_EQ(raizesRecebidas(), (QStringList{"consStatServ", "enviNFe"}));
    // The number came from the counter and the movement keeps it with its emission date.
    EXPECT_EQ(doc.NumeroNF, "000501");
    EXPECT_EQ(value("select concat(nf,'|',tiponota,'|',emissao is not null) from venda"), "000501|E|1");
    // The row: one, under the key, authorised, with the processed note.
    EXPECT_EQ(count("select count(*) from danfe"), 1);
    const QString chave = danfe("danfe");
    EXPECT_TRUE(chave.contains(QRegularExpression("^35\\d{42}-nfe$"))) << chave.toStdString();
    EXPECT_EQ(danfe("autorizacao"), "Autorizado");
    EXPECT_EQ(danfe("notafiscal"), "00000501");
    EXPECT_TRUE(danfe("convert(xmlx using utf8mb4)").contains("<nfeProc"));
    // The header keeps the note's ICMS (none under the Simples Nacional); the backup folder a copy
    // named by the key.
    EXPECT_EQ(value("select concat(ValorBCIcms=0,'|',ValorIcms=0) from venda"), "1|1");
    EXPECT_TRUE(QFile::exists(PastaSistema + "/nfe/backup/" + chave + ".xml"));
    // The reply as indented text.
    EXPECT_TRUE(r.Resposta.contains("\n  <")) << r.Resposta.toStdString();

    // Sent again, the note already issued is printed again from its row, never sent twice.
    DocumentoNFCe outra = doc;
    const ResultadoEnvioNFCe de_novo = EnviarNFCe(outra, pedido());
    EXPECT_EQ(de_novo.Desfecho, DesfechoEnvioNFCe::Reimpressa);
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);
    EXPECT_EQ(count("select count(*) from danfe"), 1);
}

TEST_F(EnvioNfceTest, SemSefazEntraEmContingenciaOfflineEVoltaAoNormal)
{
    autoridadeParada();
    DocumentoNFCe doc = venda();
    const qint64 pausado = Clock::pausedMilliseconds();
    const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFCe::Registrada);
    EXPECT_EQ(r.Situacao, DanfeOffline);
    // Three attempts three seconds apart, then the warning and the switch.
    EXPECT_EQ(Clock::pausedMilliseconds() - pausado, 6000);
    ASSERT_GE(mensagens->count(), 2);
    EXPECT_TRUE(mensagens->shown[0].text.contains("não foi possível conectar a Sefaz"))
        << mensagens->shown[0].text.toStdString();
    EXPECT_TRUE(mensagens->shown[1].text.endsWith("entrarei em contingência!"));
    EXPECT_EQ(value("select concat(nfceformaemissao,'|',nfcemotivocontingencia) from configfiscal"),
              "8|Sem acesso a internet");
    EXPECT_FALSE(value("select nfcedatahoracontingencia from configfiscal").isEmpty());
    // Signed, marked offline and recorded; nothing reached SEFAZ.
    const QString xml = danfe("convert(xmlx using utf8mb4)");
    EXPECT_TRUE(xml.contains("<tpEmis>9</tpEmis>")) << xml.left(300).toStdString();
    EXPECT_TRUE(xml.contains("<xJust>Sem acesso a internet</xJust>"));
    EXPECT_TRUE(xml.contains("<Signature"));
    EXPECT_EQ(danfe("autorizacao"), DanfeOffline);
    EXPECT_EQ(value("select tiponota from venda"), "E");

    // SEFAZ back: the next note switches to normal emission and is authorised.
    autoridadeDeVolta();
    mensagens->shown.clear();
    DocumentoNFCe segunda = venda("VN-00000002/a0");
    const ResultadoEnvioNFCe depois = EnviarNFCe(segunda, pedido());
    EXPECT_EQ(depois.Situacao, DanfeAutorizado);
    ASSERT_GE(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->shown[0].text.endsWith("voltarei para emissão normal!"));
    EXPECT_EQ(value("select nfceformaemissao from configfiscal"), "0");
}

// The movement's emission moment after a send: a normal note SEFAZ answered about dates its
// movement with its own moment, whatever date the posting left; a note issued offline (SEFAZ not
// asked) dates only a movement without one, and a dated one keeps its date.
TEST_F(EnvioNfceTest, EmissaoDoMovimentoSegueANotaRespondida)
{
    const struct
    {
        const char* nome;
        const char* numero;
        bool semSefaz;
        const char* emissao; // the header's date before the send, none when null
        bool daNota;         // the header ends with the note's moment
    } casos[] = {
        {"authorised, header dated at the posting", "VN-00000001/a0", false, "2020-01-01 10:00:00", true},
        {"authorised, header without a date", "VN-00000002/a0", false, nullptr, true},
        {"offline, header dated at the posting", "VN-00000003/a0", true, "2020-01-01 10:00:00", false},
        {"offline, header without a date", "VN-00000004/a0", true, nullptr, true},
    };
    for (const auto& c : casos) {
        if (c.semSefaz)
            autoridadeParada();
        DocumentoNFCe doc = venda(c.numero);
        const QString onde = QStringLiteral(" from venda where numero='") + c.numero + "'";
        db->exec(QStringLiteral("update venda set emissao=") +
                 (c.emissao ? QStringLiteral("'") + c.emissao + "'" : QStringLiteral("null")) +
                 " where numero='" + c.numero + "'");
        const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
        ASSERT_EQ(r.Desfecho, DesfechoEnvioNFCe::Registrada) << c.nome << r.Resposta.toStdString();
        EXPECT_EQ(r.Situacao, c.semSefaz ? DanfeOffline : DanfeAutorizado) << c.nome;
        const auto& d = ComponenteNFCe().NotasFiscais[0].NFe.Ide.dEmi;
        const QString daNota = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.ano, d.mes, d.dia, d.hora,
                                                 d.minuto, d.segundo);
        EXPECT_EQ(value("select emissao" + onde), c.daNota ? daNota : QString(c.emissao)) << c.nome;
        EXPECT_EQ(value("select tiponota" + onde), "E") << c.nome;
    }
}

TEST_F(EnvioNfceTest, RejeicaoDeixaNotaPendenteAssinadaParaOReenvio)
{
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", 539}}}});
    DocumentoNFCe doc = venda();
    const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFCe::Falhou);
    ASSERT_GE(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("aconteceu erro(s) na tentativa de gerar a nota"))
        << mensagens->last().text.toStdString();
    // The row was there, signed, before the send, and stays pending under the same number.
    EXPECT_EQ(danfe("autorizacao"), DanfePendente);
    EXPECT_TRUE(danfe("convert(xmlx using utf8mb4)").contains("<Signature"));
    EXPECT_EQ(value("select nf from venda"), "000501");

    // The next run consults the pending note first, then sends it under the same number.
    autoridade.Roteirizar({});
    mensagens->shown.clear();
    const ResultadoEnvioNFCe r2 = EnviarNFCe(doc, pedido());
    EXPECT_EQ(r2.Situacao, DanfeAutorizado) << r2.Resposta.toStdString();
    EXPECT_EQ(value("select nf from venda"), "000501");
    EXPECT_EQ(danfe("notafiscal"), "00000501");
    EXPECT_EQ(raizesRecebidas().count("consSitNFe"), 2);
}

TEST_F(EnvioNfceTest, PreviaNaoNumeraAssinaNemGrava)
{
    DocumentoNFCe doc = venda();
    PedidoEnvioNFCe p = pedido();
    p.Previa = true;
    EXPECT_EQ(EnviarNFCe(doc, p).Desfecho, DesfechoEnvioNFCe::Previa);
    EXPECT_EQ(count("select count(*) from danfe"), 0);
    EXPECT_EQ(value("select NumNotaFiscalConsumidorEletronica from contador"), "500");
    EXPECT_EQ(raizesRecebidas(), QStringList{"consStatServ"});
}

TEST_F(EnvioNfceTest, NotaDenegadaCanceladaMantendoAVenda)
{
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", 301}}}});
    DocumentoNFCe doc = venda();
    mensagens->answer("SIM"); // "Manter a venda para reemitir Nota Fiscal ?"
    const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
    EXPECT_EQ(r.Situacao, DanfeDenegada) << r.Resposta.toStdString();
    EXPECT_TRUE(mensagens->saw("Nota Fiscal Denegada será cancelada."));
    // No event for a note never authorised; the sale kept under a new number, the old one cancelled.
    EXPECT_EQ(raizesRecebidas().count("envEvento"), 0);
    EXPECT_EQ(count("select count(*) from venda"), 2);
    EXPECT_EQ(value("select autorizacao from danfe"), DanfeDenegada);
    EXPECT_EQ(value("select numero from danfe"), value("select numero from venda where tipo='C'"));
}

// A denial learnt otherwise than from the send's own reply is SEFAZ's last word all the same:
// the note whose reply was lost and which SEFAZ, asked by its key, says is denied, and the pending
// note sent again and denied, are cancelled as a denial is (the sale kept as answered), and the
// movement takes no ICMS from a note that was never authorised.
TEST_F(EnvioNfceTest, NotaDenegadaSabidaPelaConsultaOuNoReenvioECancelada)
{
    const struct
    {
        const char* nome;
        QJsonObject antes; // the first run's send, the note left pending; empty: none
        QJsonObject envio; // the send that is denied
    } casos[] = {
        {"denied, its reply lost", {}, QJsonObject{{"rejeitar", 301}, {"perder", true}}},
        {"pending, sent again and denied", QJsonObject{{"rejeitar", 539}}, QJsonObject{{"rejeitar", 302}}},
    };
    int n = 0;
    for (const auto& c : casos) {
        db->exec("delete from danfe");
        const QString numero = QStringLiteral("VN-0000000%1/a0").arg(++n);
        DocumentoNFCe doc = venda(numero);
        db->exec("update venda set ValorBCIcms=99,ValorIcms=9 where numero='" + numero + "'");
        if (!c.antes.isEmpty()) {
            autoridade.Roteirizar({{"enviNFe", c.antes}});
            ASSERT_EQ(EnviarNFCe(doc, pedido()).Situacao, DanfePendente) << c.nome;
        }
        autoridade.Roteirizar({{"enviNFe", c.envio}});
        mensagens->shown.clear();
        mensagens->answer("SIM"); // "Manter a venda para reemitir Nota Fiscal ?"
        const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
        EXPECT_EQ(r.Situacao, DanfeDenegada) << c.nome << r.Resposta.toStdString();
        EXPECT_TRUE(mensagens->saw("Nota Fiscal Denegada será cancelada.")) << c.nome;
        EXPECT_EQ(value("select autorizacao from danfe"), DanfeDenegada) << c.nome;
        // The sale kept under a new number; the denied note's movement cancelled, its ICMS untouched.
        const QString cancelado = " from venda where numero=(select numero from danfe)";
        EXPECT_EQ(value("select tipo" + cancelado), "C") << c.nome;
        EXPECT_EQ(value("select concat(ValorBCIcms=99,'|',ValorIcms=9)" + cancelado), "1|1") << c.nome;
    }
}

TEST_F(EnvioNfceTest, LinhaPerdidaRefeitaDaCopiaDeSegurancaEReimpressa)
{
    DocumentoNFCe doc = venda();
    ASSERT_EQ(EnviarNFCe(doc, pedido()).Situacao, DanfeAutorizado);
    const QString chave = danfe("danfe");
    db->exec("delete from danfe");
    // The numbered movement without its row: the row comes back from nfe/backup, and the note is
    // printed again, never sent a second time.
    const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFCe::Reimpressa);
    EXPECT_EQ(danfe("concat(danfe,'|',autorizacao,'|',ambiente)"), chave + "|Autorizado|Homologação");
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);
}

TEST_F(EnvioNfceTest, NotaReferenciadaMarcaOMovimento)
{
    DocumentoNFCe doc = venda();
    PedidoEnvioNFCe p = pedido();
    p.NotaNormal = false;
    EXPECT_EQ(EnviarNFCe(doc, p).Situacao, DanfeAutorizado);
    EXPECT_EQ(value("select placa from venda"), "Nota Referênciada 000501");
}

TEST_F(EnvioNfceTest, ResultadoGravadoTodoOuNadaEConsultadoNaProximaVez)
{
    // The server refuses the movement's emission date after the authorisation: the row's state,
    // the ICMS and the date go together, so the row stays pending with the signed note.
    db->exec(
        "create trigger recusa_emissao before update on venda for each row begin if new.emissao is not null "
        "and old.emissao is null then signal sqlstate '45000' set message_text='emissao recusada'; end if; "
        "end");
    DocumentoNFCe doc = venda();
    db->exec("update venda set ValorBCIcms=99");
    EXPECT_ANY_THROW(EnviarNFCe(doc, pedido()));
    EXPECT_EQ(danfe("autorizacao"), DanfePendente);
    EXPECT_FALSE(danfe("convert(xmlx using utf8mb4)").contains("<protNFe"));
    EXPECT_EQ(value("select concat(ifnull(emissao,'-'),'|',cast(ValorBCIcms as signed)) from venda"), "-|99");

    // The next run asks SEFAZ first and records the authorisation it finds.
    db->exec("drop trigger recusa_emissao");
    const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
    EXPECT_EQ(r.Desfecho, DesfechoEnvioNFCe::JaAutorizada);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);
    EXPECT_EQ(value("select emissao is not null from venda"), "1");
}

TEST_F(EnvioNfceTest, FormularioDeSegurancaAssinaGuardaERegistraSemTransmitir)
{
    MudarFormaEmissaoNFCe(teFSDA);
    DocumentoNFCe doc = venda();
    const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
    EXPECT_EQ(r.Situacao, "FSDA");
    EXPECT_TRUE(mensagens->saw("Gerado nota em FS-DA"));
    // The whole text, with the folder its copy was written to.
    const QString pastaFsda = PastaSistema + "/nfe/fsda/";
    EXPECT_TRUE(mensagens->saw("o estabelecimento distribuidor do FS-DA"));
    EXPECT_TRUE(mensagens->saw("Gerado uma cópia da nota em xml na seguinte pasta: " + pastaFsda));
    const QStringList copias = QDir(pastaFsda).entryList({"*-nfe.xml"});
    ASSERT_EQ(copias.size(), 1);
    EXPECT_TRUE(LerArquivoTexto(pastaFsda + copias[0]).contains("<Signature"));
    EXPECT_TRUE(danfe("convert(xmlx using utf8mb4)").contains("<Signature"));
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);
    MudarFormaEmissaoNFCe(teNormal);
}

// The security form's copy that cannot be written (a file stands where its folder goes) is told as
// not written, never as a copy made; the note is still recorded with its signed XML.
TEST_F(EnvioNfceTest, FormularioDeSegurancaSemCopiaDizQueNaoGravou)
{
    QDir().mkpath(PastaSistema + "/nfe");
    QFile ocupado(PastaSistema + "/nfe/fsda");
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    MudarFormaEmissaoNFCe(teFSDA);
    DocumentoNFCe doc = venda();
    const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
    MudarFormaEmissaoNFCe(teNormal);
    EXPECT_EQ(r.Situacao, "FSDA");
    EXPECT_TRUE(mensagens->saw("Gerado nota em FS-DA"));
    EXPECT_FALSE(mensagens->saw("Gerado uma cópia da nota em xml"));
    EXPECT_TRUE(mensagens->saw("Não foi possível gravar a cópia da nota em xml na pasta: " + PastaSistema +
                               "/nfe/fsda/"));
    EXPECT_TRUE(danfe("convert(xmlx using utf8mb4)").contains("<Signature"));
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);
    QFile::remove(PastaSistema + "/nfe/fsda");
}

// Two workstations issuing the same sale: the other one's unit, which numbered it and stored its
// note (authorised, or still pending while it is being sent), is still open when this one's
// begins, after this one found no note. This one waits, then keeps that note and its number, in
// normal emission and offline alike: no pending or offline note over it, no number drawn, nothing
// sent.
TEST_F(EnvioNfceTest, NotaEmitidaEmOutraEstacaoNaoESubstituidaPorOutra)
{
    struct Caso
    {
        const char* estado;
        const char* aviso;
    };
    for (const Caso& caso : {Caso{"Autorizado", "já foi emitida em outra estação (Autorizado)"},
                             Caso{"Pendente", "já foi numerada em outra estação (000777)"}})
        for (const bool offline : {false, true}) {
            SCOPED_TRACE(std::string(caso.estado) + (offline ? " offline" : " normal"));
            for (const char* tabela : {"venda", "vendadet", "danfe", "recpag"})
                db->exec(QString("delete from ") + tabela);
            db->exec("update contador set NumNotaFiscalConsumidorEletronica=500");
            db->exec("update configfiscal set nfceformaemissao='0'");
            if (offline)
                autoridadeParada();
            else
                autoridadeDeVolta();
            DocumentoNFCe doc = venda();
            const auto enviadas = raizesRecebidas().count("enviNFe");
            UnidadePendente outra(
                *db, {"update venda set nf='000777' where numero='" + Venda1 + "'",
                      "insert into danfe (empresa,numero,tiponfcnfe,notafiscal,ambiente,autorizacao,xmlx) "
                      "values ('LOJA','" +
                          Venda1 + "','NFC','00000777','Homologação','" + caso.estado + "','<outra/>')",
                      "select recno from empresa where descricao='LOJA' for update"});
            mensagens->shown.clear();
            const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
            EXPECT_EQ(outra.terminar(), "");
            EXPECT_EQ(r.Desfecho, DesfechoEnvioNFCe::Parado);
            EXPECT_TRUE(mensagens->saw(caso.aviso));
            EXPECT_EQ(
                value("select concat(notafiscal,'|',autorizacao,'|',convert(xmlx using utf8mb4)) from danfe"),
                QString("00000777|") + caso.estado + "|<outra/>");
            EXPECT_EQ(value("select nf from venda"), "000777");
            EXPECT_EQ(value("select NumNotaFiscalConsumidorEletronica from contador"), "500");
            EXPECT_EQ(raizesRecebidas().count("enviNFe"), enviadas);
        }
}

// The SVC-AN contingency from the form: a series of its own (900 to 999), SEFAZ's status asked
// again in SCAN form, the note in SCAN form with its contingency start and reason, numbered and
// stored pending before it goes, and SEFAZ's reason told; 113 or 114 stop it before anything is
// numbered or sent.
TEST_F(EnvioNfceTest, ContingenciaSvcAnEnviaEmModoScan)
{
    struct Caso
    {
        const char* nome;
        const char* serie;
        QJsonArray status; // the status answers, in turn
        const char* aviso; // what the user is told
        bool enviada;
    };
    const Caso casos[] = {
        {"disponível", "901", QJsonArray{107}, "Autorizado o uso da NF-e", true},
        {"série comum", "1", QJsonArray{107},
         "A serie da Nfe para modo Scan deve ser preenchida com valor entre 900 e 999!", false},
        {"113", "902", QJsonArray{107, 107, 113}, "Servico SVC em operacao", false},
        {"114", "903", QJsonArray{107, 107, 114}, "SVC-AN desabilitado pela SEFAZ de Origem", false},
    };
    int vez = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MudarFormaEmissaoNFCe(teSVCAN);
        ContextoNFCeGlobal().MotivoContingencia = "Servico da Sefaz paralisado";
        ContextoNFCeGlobal().DataHoraContingencia = "29/12/2026 10:15:00";
        const QString numero = QString("VN-0000002%1/a0").arg(++vez);
        DocumentoNFCe doc = venda(numero);
        db->exec("update venda set serie='" + QString(c.serie) + "' where numero='" + numero + "'");
        autoridade.Roteirizar({{"consStatServ", QJsonObject{{"sequencia", c.status}}}});
        const qsizetype enviadasAntes = raizesRecebidas().count("enviNFe");
        const QString contadorAntes = value("select NumNotaFiscalConsumidorEletronica from contador");
        mensagens->shown.clear();
        const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
        EXPECT_TRUE(mensagens->saw(c.aviso))
            << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
        EXPECT_EQ(raizesRecebidas().count("enviNFe") - enviadasAntes, c.enviada ? 1 : 0);
        if (c.enviada) {
            // Authorised by the SVC service: an issued note, as every reader of the rows takes it.
            EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Erro.toStdString();
            EXPECT_EQ(danfe("autorizacao", numero), DanfeAutorizado);
            EXPECT_EQ(mensagens->last().title, "Envio de NFe em modo SCAN");
            const QString xml = danfe("convert(xmlx using utf8mb4)", numero);
            EXPECT_TRUE(xml.contains("<tpEmis>3</tpEmis>")) << xml.left(600).toStdString();
            EXPECT_TRUE(xml.contains("<dhCont>2026-12-29T10:15:00")) << xml.left(900).toStdString();
            EXPECT_TRUE(xml.contains("<xJust>Servico da Sefaz paralisado</xJust>"));
            // The key carries the emission form.
            EXPECT_EQ(SomenteNumeros(danfe("danfe", numero)).mid(34, 1), "3");
        } else {
            EXPECT_EQ(count("select count(*) from danfe where numero='" + numero + "'"), 0);
            EXPECT_EQ(value("select NumNotaFiscalConsumidorEletronica from contador"), contadorAntes);
        }
        // The component's own form comes back after the SCAN form's question and send.
        EXPECT_NE(ComponenteNFCe().Configuracoes().Geral().FormaEmissao, teSCAN);
    }
    MudarFormaEmissaoNFCe(teNormal);
}

// SEFAZ refuses one item of the form's note: the item's product code is named with what to look
// at, instead of the bare error.
TEST_F(EnvioNfceTest, ItemRecusadoNomeadoPeloCodigoDoProduto)
{
    DocumentoNFCe doc = venda();
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"rejeitar", 611}, {"motivo", "Rejeicao: cEAN invalido [nItem:1]"}}}});
    mensagens->shown.clear();
    const ResultadoEnvioNFCe r = EnviarNFCe(doc, pedido());
    EXPECT_NE(r.Situacao, DanfeAutorizado);
    const QString codigo = QString::fromStdString(ComponenteNFCe().NotasFiscais[0].NFe.Det[0].Prod.cProd);
    ASSERT_FALSE(codigo.isEmpty());
    EXPECT_TRUE(mensagens->saw("erro no ítem de código [" + codigo + "]"));
    EXPECT_TRUE(mensagens->saw("o código de fábrica tem que iniciar com 789 ou 780"));
    EXPECT_FALSE(mensagens->saw("aconteceu erro(s) na tentativa de gerar a nota"));
}
