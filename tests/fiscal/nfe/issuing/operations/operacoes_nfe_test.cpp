// The NF-e form's operations on a note the authority stand-in authorised: correction letters and
// their sequence, the cancellation (event 135, or 573 followed on the user's word) with the movement
// kept or undone in one unit, the voiding of a range, and the window-free checks of the form.
#include "nfe_operacoes_fixture.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/inutilizacao_nfce.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/issuing/operations/cadastro_nfe.h"
#include "fiscal/nfe/issuing/operations/calculo_imposto_nfe.h"
#include "fiscal/nfe/issuing/operations/cancelamento_nfe.h"
#include "fiscal/nfe/issuing/operations/carta_correcao_nfe.h"
#include "fiscal/nfe/issuing/operations/documento_nfe.h"
#include "fiscal/nfe/issuing/operations/locais_nfe.h"
#include "platform/ui/message_service.h"
#include "support/unidade_pendente.h"

#include <QJsonObject>

namespace {

const QString Motivo = QStringLiteral("Cliente desistiu da compra");
const QString Correcao = QStringLiteral("Corrige o endereco do destinatario para Rua A, 10");

PedidoCartaCorrecaoNFe Carta(const QString& chave, const QString& texto = Correcao)
{
    return {chave + "-nfe", "1", texto, "11.222.333/0001-81", true};
}

PedidoCancelamentoNFe Cancelamento(std::optional<bool> manter, const QString& motivo = Motivo)
{
    PedidoCancelamentoNFe p;
    p.Empresa = "LOJA";
    p.Numero = Venda1;
    p.NotaFiscal = "00000077";
    p.Motivo = motivo;
    p.ManterVenda = manter;
    p.CnpjEmitente = "11.222.333/0001-81";
    p.UfEmitente = "SP";
    return p;
}

const QColor Azul{0, 0, 255};

// The messages shown whose text holds the fragment.
std::vector<MessageRequest> Mostradas(const ScriptedMessages& mensagens, const QString& fragmento)
{
    std::vector<MessageRequest> r;
    for (const MessageRequest& m : mensagens.shown)
        if (m.text.contains(fragmento))
            r.push_back(m);
    return r;
}

} // namespace

TEST_F(NfeOperacoesTest, CartasDeCorrecaoNumeradasEGravadasMesmoQuandoRecusadas)
{
    const QString chave = vendaComNFe();
    const ResultadoCartaCorrecaoNFe primeira = EnviarCartaCorrecaoNFe(nfe, Carta(chave));
    ASSERT_EQ(primeira.Desfecho, DesfechoCartaCorrecaoNFe::Registrada) << primeira.Resposta.toStdString();
    EXPECT_EQ(primeira.Sequencia, 1);
    EXPECT_EQ(primeira.cStat, 135);
    const auto req = autoridade.Requisicoes().back();
    EXPECT_EQ(req.raiz, "envEvento");
    EXPECT_TRUE(req.corpo.contains("<tpEvento>110110</tpEvento>"));
    EXPECT_TRUE(req.corpo.contains("<xCorrecao>" + Correcao + "</xCorrecao>"));
    EXPECT_TRUE(req.corpo.contains("<nSeqEvento>1</nSeqEvento>"));
    EXPECT_EQ(value("select " + QString("concat(nseqevento,'|',correcao)") + " from danfecc"),
              "1|" + Correcao);
    EXPECT_EQ(ResultadoCartaCorrecao(value("select xmlresp from danfecc")), "Enviada com sucesso");

    // A letter SEFAZ refuses is still recorded and takes its number; the reason says to fix the clock.
    autoridade.Roteirizar({{"envEvento", QJsonObject{{"rejeitar", 579}}}});
    const QString comAspas = "Corrige a descricao: item 'D' e \\ barra";
    const ResultadoCartaCorrecaoNFe recusada = EnviarCartaCorrecaoNFe(nfe, Carta(chave, comAspas));
    ASSERT_EQ(recusada.Desfecho, DesfechoCartaCorrecaoNFe::Registrada);
    EXPECT_EQ(recusada.Sequencia, 2);
    EXPECT_TRUE(recusada.Motivo.endsWith(". Ajuste a data/hora do sistema."))
        << recusada.Motivo.toStdString();
    EXPECT_EQ(value("select correcao from danfecc where nseqevento=2"), comAspas);
    EXPECT_EQ(ResultadoCartaCorrecao(value("select xmlresp from danfecc where nseqevento=2")),
              "Falha ao enviar");
    EXPECT_EQ(ProximaSequenciaCartaCorrecao(chave + "-nfe"), 3);
}

// The letter is dated three minutes before the database server's moment, the clock its note was
// issued by, whatever this machine's clock says: an hour behind here, SEFAZ would see a letter
// dated before its note.
TEST_F(NfeOperacoesTest, CartaDatadaPeloRelogioDoServidor)
{
    const QString chave = vendaComNFe();
    const qint64 servidor = QDateTime::currentSecsSinceEpoch() + 3600;
    QvDbGlobal().Rede.execute("set timestamp=" + QString::number(servidor));
    const ResultadoCartaCorrecaoNFe carta = EnviarCartaCorrecaoNFe(nfe, Carta(chave));
    QvDbGlobal().Rede.execute("set timestamp=default");
    ASSERT_EQ(carta.Desfecho, DesfechoCartaCorrecaoNFe::Registrada) << carta.Resposta.toStdString();
    const QString esperado =
        QDateTime::fromSecsSinceEpoch(servidor - 180).toLocalTime().toString("yyyy-MM-ddTHH:mm:ss");
    const QString corpo = autoridade.Requisicoes().back().corpo;
    EXPECT_TRUE(corpo.contains("<dhEvento>" + esperado)) << corpo.toStdString();
}

// Two workstations write letters for one note at once: the other one has taken sequence 1 in its
// unit of work, still open, when this one draws. This one waits for it and sends its letter as the
// second: the same sequence twice would be refused by SEFAZ as a repeated event.
TEST_F(NfeOperacoesTest, CartaDeOutraEstacaoEmCursoLevaAProximaSequencia)
{
    const QString chave = vendaComNFe();
    ResultadoCartaCorrecaoNFe carta;
    {
        UnidadePendente outra(*db, {"insert into danfecc (danfe,correcao,nseqevento) values ('" + chave +
                                    "-nfe','Carta escrita na outra estacao',1)"});
        carta = EnviarCartaCorrecaoNFe(nfe, Carta(chave));
        EXPECT_EQ(outra.terminar(), "");
    }
    ASSERT_EQ(carta.Desfecho, DesfechoCartaCorrecaoNFe::Registrada) << carta.Resposta.toStdString();
    EXPECT_EQ(carta.Sequencia, 2);
    EXPECT_TRUE(autoridade.Requisicoes().back().corpo.contains("<nSeqEvento>2</nSeqEvento>"));
    EXPECT_EQ(value("select group_concat(nseqevento order by nseqevento) from danfecc"), "1,2");
    EXPECT_EQ(ResultadoCartaCorrecao(value("select xmlresp from danfecc where nseqevento=2")),
              "Enviada com sucesso");
}

// A letter that never reached SEFAZ leaves no row: its sequence goes to the next letter.
TEST_F(NfeOperacoesTest, CartaQueNaoChegouASefazNaoGuardaSequencia)
{
    const QString chave = vendaComNFe();
    autoridade.Roteirizar({{"envEvento", QJsonObject{{"http500", true}}}});
    EXPECT_EQ(EnviarCartaCorrecaoNFe(nfe, Carta(chave)).Desfecho, DesfechoCartaCorrecaoNFe::Falhou);
    EXPECT_EQ(count("select count(*) from danfecc"), 0);
    autoridade.Roteirizar({});
    const ResultadoCartaCorrecaoNFe carta = EnviarCartaCorrecaoNFe(nfe, Carta(chave));
    ASSERT_EQ(carta.Desfecho, DesfechoCartaCorrecaoNFe::Registrada);
    EXPECT_EQ(carta.Sequencia, 1);
}

// A letter SEFAZ took whose answer was lost on the way back keeps its row and its sequence, listed
// as not sent: the next letter goes as the second, where the same sequence again would be refused
// as a repeated event and leave the letter SEFAZ holds out of the note's list.
TEST_F(NfeOperacoesTest, CartaComRespostaPerdidaGuardaSuaSequencia)
{
    const QString chave = vendaComNFe();
    autoridade.Roteirizar({{"envEvento", QJsonObject{{"perder", true}}}});
    EXPECT_EQ(EnviarCartaCorrecaoNFe(nfe, Carta(chave)).Desfecho, DesfechoCartaCorrecaoNFe::Falhou);
    EXPECT_EQ(value("select concat(nseqevento,'|',correcao) from danfecc"), "1|" + Correcao);
    EXPECT_EQ(ResultadoCartaCorrecao(value("select xmlresp from danfecc")), "Falha ao enviar");
    autoridade.Roteirizar({});
    const ResultadoCartaCorrecaoNFe carta =
        EnviarCartaCorrecaoNFe(nfe, Carta(chave, "Segunda carta da mesma nota"));
    ASSERT_EQ(carta.Desfecho, DesfechoCartaCorrecaoNFe::Registrada);
    EXPECT_EQ(carta.Sequencia, 2);
    EXPECT_EQ(carta.cStat, 135) << carta.Motivo.toStdString();
}

TEST_F(NfeOperacoesTest, CartaCurtaOuAlemDaDecimaNonaNaoSaiParaASefaz)
{
    const QString chave = vendaComNFe();
    const size_t antes = autoridade.Requisicoes().size();
    EXPECT_EQ(EnviarCartaCorrecaoNFe(nfe, Carta(chave, "14 caracteres.")).Desfecho,
              DesfechoCartaCorrecaoNFe::TextoCurto);
    EXPECT_EQ(EnviarCartaCorrecaoNFe(nfe, {{}, {}, Correcao, "11.222.333/0001-81", true}).Desfecho,
              DesfechoCartaCorrecaoNFe::SemNota);
    EXPECT_TRUE(mensagens->saw("Nenhuma nota fiscal disponível."));
    db->exec("insert into danfecc (danfe,correcao,nseqevento) values ('" + chave + "-nfe','anterior',19)");
    EXPECT_EQ(EnviarCartaCorrecaoNFe(nfe, Carta(chave)).Desfecho, DesfechoCartaCorrecaoNFe::Limite);
    EXPECT_TRUE(
        mensagens->saw("Limite de envios de Carta de Correção por Nota Fiscal alcançado: 19 envios."));
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);
    EXPECT_EQ(count("select count(*) from danfecc"), 1);
    EXPECT_EQ(ContadorCartaCorrecao("abc"), "Preenchido: 3 caraceteres.");
}

TEST_F(NfeOperacoesTest, SchemasDaCartaCopiadosUmaVezDoConjuntoEntregue)
{
    const QString destino = pasta.filePath("schemas");
    EXPECT_EQ(SchemasCartaCorrecaoFaltando(destino).size(), 5);
    EXPECT_TRUE(InstalarSchemasCartaCorrecao(destino).isEmpty());
    EXPECT_TRUE(SchemasCartaCorrecaoFaltando(destino).isEmpty());
    // A file already there stays as it is.
    QFile f(QDir(destino).filePath("CCe_v1.00.xsd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("local");
    f.close();
    EXPECT_TRUE(InstalarSchemasCartaCorrecao(destino).isEmpty());
    EXPECT_EQ(LerArquivoTexto(QDir(destino).filePath("CCe_v1.00.xsd")), "local");
}

TEST_F(NfeOperacoesTest, CancelamentoPeloEventoDesfazOMovimentoEmUmaUnidade)
{
    vendaComNFe();
    mensagens->answer("SIM");
    const ResultadoCancelamentoNFe r = CancelarNFe(nfe, Cancelamento(false));
    ASSERT_EQ(r.Cancelamento.Desfecho, DesfechoCancelamentoNFCe::Cancelada)
        << r.Cancelamento.Resposta.toStdString();
    const QString corpo = autoridade.Requisicoes().back().corpo;
    EXPECT_TRUE(corpo.contains("<tpEvento>110111</tpEvento>"));
    EXPECT_TRUE(corpo.contains("<xJust>" + Motivo + "</xJust>"));
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_EQ(value("select concat(tipo,'|',placa) from venda where numero='" +
                    r.Cancelamento.NumeroCancelado + "'"),
              "C|" + Venda1);
    EXPECT_EQ(danfeNFe("autorizacao", r.Cancelamento.NumeroCancelado), DanfeCancelada);
    const QString cancelado =
        danfeNFe("convert(xmlx_cancelado using utf8mb4)", r.Cancelamento.NumeroCancelado);
    EXPECT_TRUE(cancelado.contains("</protNFe><procEventoNFe")) << cancelado.right(300).toStdString();
    EXPECT_TRUE(cancelado.endsWith("</nfeProc>"));
    EXPECT_TRUE(mensagens->saw("tem certeza que deseja cancelar a nota fiscal [ 00000077 ]"));
}

// SEFAZ registers a cancellation as 135, or as 155 when it comes after the deadline: both cancel
// the note there, so both keep the processed event on the row and cancel the movement here.
TEST_F(NfeOperacoesTest, CancelamentoRegistradoForaDoPrazoTambemCancelaOMovimento)
{
    int nota = 77;
    for (const int registrado : {135, 155}) {
        SCOPED_TRACE(registrado);
        for (const char* t : {"venda", "vendadet", "recpag", "danfe"})
            db->exec(QString("delete from ") + t);
        vendaComNFe(Venda1, nota++);
        autoridade.Roteirizar({{"envEvento", QJsonObject{{"registrar", registrado}}}});
        mensagens->shown.clear();
        mensagens->answer("SIM");
        const ResultadoCancelamentoNFe r = CancelarNFe(nfe, Cancelamento(false));
        ASSERT_EQ(r.Cancelamento.Desfecho, DesfechoCancelamentoNFCe::Cancelada)
            << r.Cancelamento.Resposta.toStdString();
        EXPECT_EQ(danfeNFe("autorizacao", r.Cancelamento.NumeroCancelado), DanfeCancelada);
        const QString cancelado =
            danfeNFe("convert(xmlx_cancelado using utf8mb4)", r.Cancelamento.NumeroCancelado);
        EXPECT_TRUE(cancelado.contains("<cStat>" + QString::number(registrado) + "</cStat>"))
            << cancelado.right(300).toStdString();
        EXPECT_TRUE(cancelado.endsWith("</retEvento></procEventoNFe></nfeProc>"));
        EXPECT_EQ(value("select tipo from venda where numero='" + r.Cancelamento.NumeroCancelado + "'"), "C");
        EXPECT_FALSE(mensagens->saw("não foi possível cancelar"));
    }
}

// A note kept as its file came (a backup restored, a processed note written out line by line)
// may carry line breaks between its protocol and the end of the processed note: its cancelled XML
// still holds the event, once, inside the processed note.
TEST_F(NfeOperacoesTest, NotaGuardadaComQuebrasDeLinhaRecebeOEventoNoXmlCancelado)
{
    vendaComNFe();
    db->exec("update danfe set xmlx=replace(xmlx,'</protNFe></nfeProc>','</protNFe>\\r\\n  </nfeProc>\\n')");
    ASSERT_TRUE(danfeNFe("convert(xmlx using utf8mb4)", Venda1).contains("</protNFe>\r\n  </nfeProc>"));
    mensagens->answer("SIM");
    const ResultadoCancelamentoNFe r = CancelarNFe(nfe, Cancelamento(false));
    ASSERT_EQ(r.Cancelamento.Desfecho, DesfechoCancelamentoNFCe::Cancelada)
        << r.Cancelamento.Resposta.toStdString();
    const QString cancelado =
        danfeNFe("convert(xmlx_cancelado using utf8mb4)", r.Cancelamento.NumeroCancelado);
    EXPECT_EQ(cancelado.count("<procEventoNFe"), 1) << cancelado.right(400).toStdString();
    EXPECT_TRUE(cancelado.trimmed().endsWith("</retEvento></procEventoNFe></nfeProc>"))
        << cancelado.right(400).toStdString();
    EXPECT_LT(cancelado.indexOf("</protNFe>"), cancelado.indexOf("<procEventoNFe"));
}

// A note whose movement this shop already cancelled is refused before anything goes out: SEFAZ
// would answer it holds the note as cancelled, and going on would return the items' stock and
// renumber the cancelled sale a second time.
TEST_F(NfeOperacoesTest, NotaDeMovimentoJaCanceladoNaoCancelaDeNovo)
{
    vendaComNFe();
    const auto saldo = [this] { return value("select saldo+0 from estoque where codigo='3001'").toDouble(); };
    const double antes = saldo();
    mensagens->answer("SIM");
    const ResultadoCancelamentoNFe primeiro = CancelarNFe(nfe, Cancelamento(false));
    ASSERT_EQ(primeiro.Cancelamento.Desfecho, DesfechoCancelamentoNFCe::Cancelada);
    ASSERT_DOUBLE_EQ(saldo(), antes + 1);
    const QString cancelado = primeiro.Cancelamento.NumeroCancelado;

    const size_t requisicoes = autoridade.Requisicoes().size();
    mensagens->shown.clear();
    mensagens->answer("SIM");
    mensagens->answer("SIM");
    PedidoCancelamentoNFe p = Cancelamento(false);
    p.Numero = cancelado;
    p.RecnoDanfe = value("select recno from danfe where tiponfcnfe='NFE'");
    const ResultadoCancelamentoNFe segundo = CancelarNFe(nfe, p);
    EXPECT_NE(segundo.Cancelamento.Desfecho, DesfechoCancelamentoNFCe::Cancelada);
    EXPECT_TRUE(mensagens->saw("o movimento [" + cancelado + "] já está cancelado"));
    EXPECT_FALSE(mensagens->saw("tem certeza que deseja cancelar"));
    EXPECT_EQ(autoridade.Requisicoes().size(), requisicoes) << "nothing goes to SEFAZ";
    EXPECT_DOUBLE_EQ(saldo(), antes + 1);
    EXPECT_EQ(danfeNFe("count(*)", cancelado), "1");
    EXPECT_EQ(value("select count(*) from venda where numero='" + cancelado + "' and tipo='C'"), "1");
}

TEST_F(NfeOperacoesTest, NotaJaCanceladaNaSefazSegueSoComOSimDoUsuario)
{
    vendaComNFe();
    autoridade.Roteirizar({{"envEvento", QJsonObject{{"rejeitar", 573}}}});
    // "NÃO" to going on: nothing changes here.
    mensagens->answer("SIM");
    mensagens->answer("NAO");
    ResultadoCancelamentoNFe r = CancelarNFe(nfe, Cancelamento(true));
    EXPECT_EQ(r.Cancelamento.Desfecho, DesfechoCancelamentoNFCe::NaoCancelada);
    EXPECT_TRUE(mensagens->saw("O documento encontra-se cancelado na sefaz: "));
    EXPECT_EQ(danfeNFe("autorizacao", Venda1), "Autorizado");
    EXPECT_EQ(count("select count(*) from venda"), 1);

    // "SIM": the sale is kept under a new number, the row cancelled without a cancelled XML.
    mensagens->answer("SIM");
    mensagens->answer("SIM");
    r = CancelarNFe(nfe, Cancelamento(true));
    ASSERT_EQ(r.Cancelamento.Desfecho, DesfechoCancelamentoNFCe::Cancelada);
    EXPECT_FALSE(r.Cancelamento.NumeroReemissao.isEmpty());
    EXPECT_EQ(danfeNFe("autorizacao", r.Cancelamento.NumeroCancelado), DanfeCancelada);
    EXPECT_EQ(danfeNFe("ifnull(length(xmlx_cancelado),0)", r.Cancelamento.NumeroCancelado), "0");
    EXPECT_EQ(value("select documento from recpag"), r.Cancelamento.NumeroReemissao + "-F01");
}

// A note SEFAZ denied on its send is cancelled at once, without an event: the row stays "Denegada"
// under the cancelled copy's number (the issue names it), and the movement is kept under a new
// number with its receivables, or undone with them, as the user answered.
TEST_F(NfeOperacoesTest, NotaDenegadaNoEnvioCanceladaComOMovimentoComoRespondido)
{
    for (const bool manter : {true, false}) {
        SCOPED_TRACE(manter);
        for (const char* t : {"venda", "vendadet", "recpag", "danfe"})
            db->exec(QString("delete from ") + t);
        vendaComNFe(Venda1, manter ? 77 : 78);
        db->exec("update danfe set autorizacao='Denegada'");
        EmissaoNFe e;
        CarregarMovimentoNFe(e, "LOJA", Venda1, "JOAO", "codigo");
        ASSERT_EQ(e.Documento.Numero, Venda1);
        const size_t antes = autoridade.Requisicoes().size();
        const ResultadoCancelamentoNFCe r = CancelarNFeDenegada(e, manter);
        ASSERT_EQ(r.Desfecho, DesfechoCancelamentoNFCe::Cancelada);
        EXPECT_EQ(autoridade.Requisicoes().size(), antes) << "no event for a denied note";
        EXPECT_EQ(e.Documento.Numero, r.NumeroCancelado);
        EXPECT_EQ(danfeNFe("autorizacao", r.NumeroCancelado), DanfeDenegada);
        EXPECT_EQ(value("select tipo from venda where numero='" + r.NumeroCancelado + "'"), "C");
        if (manter)
            EXPECT_EQ(value("select documento from recpag"), r.NumeroReemissao + "-F01");
        else
            EXPECT_EQ(count("select count(*) from recpag"), 0);
    }
}

// SEFAZ's answer to the event is told once: accepted in a notice, refused in the refusal that
// carries its reason (and the hint about the clock for 578/579). The user's choice for the movement
// reaches the log before the outcome (the note cancelled is logged after it), and not at all when
// the user stops at a note SEFAZ already holds as cancelled.
TEST_F(NfeOperacoesTest, RespostaDoEventoContadaUmaVezEEscolhaRegistradaAntes)
{
    struct Caso
    {
        bool manter;
        int rejeitar;          // 0: accepted
        QStringList respostas; // the question, then the one about a note already cancelled
        const char* log;       // the NFE lines, in order
    };
    // The refusals last: the stand-in keeps refusing once told to. Each case its own note: the
    // stand-in remembers the notes it authorised.
    const Caso casos[] = {
        {false, 0, {"SIM"}, "excluir|cancelada"},
        {true, 573, {"SIM", "NAO"}, ""},
        {true, 579, {"SIM"}, "manter"},
    };
    const QString log = NomeTabelaLogDe(DataHoje());
    int nota = 77;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rejeitar);
        for (const char* t : {"venda", "vendadet", "recpag", "danfe"})
            db->exec(QString("delete from ") + t);
        db->exec("delete from " + log);
        const QString nf = QString::number(nota).rightJustified(8, '0');
        vendaComNFe(Venda1, nota++);
        if (c.rejeitar)
            autoridade.Roteirizar({{"envEvento", QJsonObject{{"rejeitar", c.rejeitar}}}});
        mensagens->shown.clear();
        for (const QString& resposta : c.respostas)
            mensagens->answer(resposta);
        PedidoCancelamentoNFe p = Cancelamento(c.manter);
        p.NotaFiscal = nf;
        const ResultadoCancelamentoNFe r = CancelarNFe(nfe, p);
        EXPECT_EQ(r.Cancelamento.Desfecho == DesfechoCancelamentoNFCe::Cancelada, c.rejeitar == 0);
        // Stopped at the note SEFAZ already holds as cancelled: the focus goes back to the list.
        EXPECT_EQ(r.Campo, c.rejeitar == 573 ? "DbgNFE" : "");
        const QString escolha = " o movimento. [número " + Venda1 + "] [Empresa LOJA] [NF " + nf + "]";
        // Each detail after the line of the version and the machine that the log puts first.
        QStringList linhas;
        for (QString l : value("select ifnull(group_concat(convert(detalhe using utf8mb4) order by recno "
                               "separator '~~'),'') from " +
                               log + " where operacao='NFE'")
                             .split("~~", Qt::SkipEmptyParts)) {
            l = l.mid(l.lastIndexOf('\n') + 1);
            linhas << (l == "Usuário Cancelou nota e optou por manter" + escolha ? QStringLiteral("manter")
                       : l == "Usuário Cancelou nota e optou por excluir" + escolha
                           ? QStringLiteral("excluir")
                       : l.startsWith("cancelada nota fiscal de número " + nf) ? QStringLiteral("cancelada")
                                                                               : l);
        }
        EXPECT_EQ(linhas.join('|'), c.log);
        if (c.rejeitar == 0) {
            const auto aceita = Mostradas(*mensagens, "Evento registrado");
            ASSERT_EQ(aceita.size(), 1u);
            EXPECT_EQ(aceita[0].title, "Cancelamento");
            EXPECT_EQ(aceita[0].colour, Azul);
        } else if (c.rejeitar == 579) {
            // One message: no notice of the reason of its own before the refusal.
            int titulados = 0;
            for (const MessageRequest& m : mensagens->shown)
                titulados += m.title == QLatin1String("Cancelamento");
            EXPECT_EQ(titulados, 0);
            const auto recusa = Mostradas(*mensagens, "ANA, não foi possível cancelar : ");
            ASSERT_EQ(recusa.size(), 1u);
            EXPECT_TRUE(recusa[0].text.endsWith(". Ajuste a data/hora do sistema."))
                << recusa[0].text.toStdString();
            EXPECT_EQ(recusa[0].colour, Vermelho);
            EXPECT_EQ(danfeNFe("autorizacao", Venda1), "Autorizado");
        }
    }
}

// A movement may hold more than one NF-e row (a note still pending beside the one authorised, one
// restored from a backup). The note cancelled is the row chosen in the list, the one the question
// names; a row of another movement is never taken for it. All the movement's rows follow the
// cancelled sale, and only the note cancelled reads "Cancelada".
TEST_F(NfeOperacoesTest, CanceladaANotaEscolhidaESoElaMudaDeEstado)
{
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,autorizacao) values ('LOJA','" +
             Venda1 +
             "','00000076','NFE','35260511222333000181550010000000761000000760-nfe','Pendente Autorização')");
    db->exec(
        "insert into danfe (empresa,numero,notafiscal,tiponfcnfe,danfe,xmlx,autorizacao) values "
        "('LOJA','VN-OUTRA','00000075','NFE','35260511222333000181550010000000751000000750-nfe','<NFe/>',"
        "'Autorizado')");
    const QString chave = vendaComNFe();
    const QString outra = value("select recno from danfe where numero='VN-OUTRA'");
    const QString escolhida = value("select recno from danfe where notafiscal='00000077'");
    const size_t antes = autoridade.Requisicoes().size();

    PedidoCancelamentoNFe p = Cancelamento(false);
    p.RecnoDanfe = outra;
    mensagens->answer("SIM");
    EXPECT_EQ(CancelarNFe(nfe, p).Cancelamento.Desfecho, DesfechoCancelamentoNFCe::Recusado);
    EXPECT_TRUE(mensagens->saw("primeiro envie a NFe"));
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);

    p.RecnoDanfe = escolhida;
    mensagens->answer("SIM");
    const ResultadoCancelamentoNFe r = CancelarNFe(nfe, p);
    ASSERT_EQ(r.Cancelamento.Desfecho, DesfechoCancelamentoNFCe::Cancelada)
        << r.Cancelamento.Resposta.toStdString();
    const QString corpo = autoridade.Requisicoes().back().corpo;
    EXPECT_TRUE(corpo.contains("<chNFe>" + chave + "</chNFe>")) << corpo.toStdString();
    // Batch 1, whatever the row's number.
    EXPECT_NE(escolhida, "1");
    EXPECT_TRUE(corpo.contains("<idLote>1</idLote>")) << corpo.toStdString();
    EXPECT_EQ(value("select group_concat(concat(notafiscal,':',autorizacao) order by recno) from danfe where "
                    "numero='" +
                    r.Cancelamento.NumeroCancelado + "' and tiponfcnfe='NFE'"),
              "00000076:Pendente Autorização,00000077:Cancelada");
    EXPECT_EQ(count("select count(*) from danfe where numero='" + Venda1 + "'"), 0);
    EXPECT_EQ(value("select autorizacao from danfe where recno=" + outra), "Autorizado");
}

TEST_F(NfeOperacoesTest, PainelDeCancelamentoRecusaAntesDeQualquerEnvio)
{
    vendaComNFe();
    const size_t antes = autoridade.Requisicoes().size();
    const struct
    {
        std::optional<bool> manter;
        QString motivo;
        const char* campo;
        const char* mensagem;
    } casos[] = {
        {std::nullopt, Motivo, "CkManterNota", "Defina se a venda deve ser mantida ou não !!!"},
        {true, "   ", "EdMotivoCancelamento", "Motivo do concelamento não pode ficar em branco !!!"},
        {true, "14 caracteres.", "EdMotivoCancelamento", "Preencha pelo menos 15 caracteres"},
    };
    for (const auto& c : casos) {
        mensagens->shown.clear();
        mensagens->answer("SIM");
        const ResultadoCancelamentoNFe r = CancelarNFe(nfe, Cancelamento(c.manter, c.motivo));
        EXPECT_EQ(r.Cancelamento.Desfecho, DesfechoCancelamentoNFCe::Recusado) << c.campo;
        EXPECT_EQ(r.Campo, c.campo);
        const auto mostradas = Mostradas(*mensagens, c.mensagem);
        ASSERT_EQ(mostradas.size(), 1u) << c.mensagem;
        // The refusals of the choice and of a blank reason are red; a short reason is a notice.
        EXPECT_EQ(mostradas[0].colour, c.motivo.trimmed().isEmpty() || !c.manter ? Vermelho : Azul)
            << c.mensagem;
        mensagens->answers.clear();
    }
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);
    EXPECT_EQ(danfeNFe("autorizacao", Venda1), "Autorizado");
    EXPECT_EQ(ContadorMotivoCancelamento(QString(15, 'x')),
              "Caracteres digitados: 15, mínimo obrigatório já foi atingindo");
}

TEST_F(NfeOperacoesTest, InutilizacaoDeFaixaDoModelo55)
{
    PedidoInutilizacaoNFCe p;
    p.Empresa = "LOJA";
    p.Ano = "26";
    p.Modelo = "55";
    p.Serie = "1";
    p.Inicio = p.Fim = "90";
    p.Motivo = "Numeracao pulada por falha no sistema";
    p.Tipo = "NFE";
    p.Componente = &nfe;
    p.CnpjEmitente = "11.222.333/0001-81";
    p.Ambiente = "Homologação";
    const ResultadoInutilizacaoNFCe r = InutilizarNumeracaoNFCe(p);
    ASSERT_TRUE(r.Inutilizada) << r.Resposta.toStdString();
    const QString corpo = autoridade.Requisicoes().back().corpo;
    EXPECT_TRUE(corpo.contains("<mod>55</mod>")) << corpo.toStdString();
    EXPECT_EQ(value("select concat(tiponfcnfe,'|',autorizacao) from danfe where notafiscal='00000090'"),
              "NFE|" + DanfeInutilizada);
    // The same range again is refused here, before SEFAZ.
    const size_t antes = autoridade.Requisicoes().size();
    EXPECT_FALSE(InutilizarNumeracaoNFCe(p).Inutilizada);
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);
    // The same number of another series is a number of its own: voided too, and then refused again.
    p.Serie = "2";
    ASSERT_TRUE(InutilizarNumeracaoNFCe(p).Inutilizada);
    EXPECT_TRUE(autoridade.Requisicoes().back().corpo.contains("<serie>2</serie>"));
    EXPECT_EQ(count("select count(*) from danfe where autorizacao='" + DanfeInutilizada + "'"), 2);
    EXPECT_EQ(InutilizarNumeracaoNFCe(p).Campo, "EdInutilizaInicio");
    // "2024" is no two-digit year.
    p.Ano = "2024";
    EXPECT_EQ(InutilizarNumeracaoNFCe(p).Campo, "EdInutilizaAno");
}

TEST(CadastroNFe, ProblemasDoCadastroEmOrdemEAvisosQueNaoImpedem)
{
    CadastroNFe completo{"11.222.333/0001-81",
                         "",
                         "40000-000",
                         "Rua A",
                         "10",
                         "Centro",
                         "Salvador",
                         "BA",
                         "2927408",
                         "11.222.333/0001-81",
                         "Loja LTDA",
                         "Loja",
                         "Salvador",
                         "BA",
                         "Rua B",
                         "20",
                         "Centro",
                         "40000000",
                         "7133330000",
                         "2927408"};
    EXPECT_TRUE(VerificarCadastrosNFe(completo).Linhas.isEmpty());

    CadastroNFe semBairroNemFone = completo;
    semBairroNemFone.EmitBairro.clear();
    semBairroNemFone.EmitFone = "()";
    const ProblemasCadastroNFe avisos = VerificarCadastrosNFe(semBairroNemFone);
    EXPECT_EQ(avisos.Linhas.size(), 2);
    EXPECT_FALSE(avisos.Impede);
    EXPECT_TRUE(avisos.Emitente);

    CadastroNFe faltas = completo;
    faltas.ClienteCnpj.clear();
    faltas.ClienteCep = "4000";
    faltas.EmitCodigoCidade.clear();
    const ProblemasCadastroNFe p = VerificarCadastrosNFe(faltas);
    EXPECT_TRUE(p.Impede);
    EXPECT_TRUE(p.Destinatario && p.Emitente);
    EXPECT_EQ(p.Linhas,
              (QStringList{" O cadastro do destinatário está faltando CPF ou CNPJ verifique!",
                           " O cadastro do destinatário está faltando CEP ou está fora de padrão verifique!",
                           " O cadastro do EMITENTE está faltando o CÓDIGO DA CIDADE verifique!"}));
}

TEST(CadastroNFe, DestinoChaveDeBuscaLeitoresEFrete)
{
    EXPECT_EQ(DestinoOperacaoNFe("ex", "BA"), "3");
    EXPECT_EQ(DestinoOperacaoNFe("SP", "BA"), "2");
    EXPECT_EQ(DestinoOperacaoNFe("ba", "BA"), "1");
    EXPECT_EQ(ChaveDestinatarioNFCe("JOAO & MARIA"), "JOAO % MARIA");
    EXPECT_EQ(ChaveDestinatarioNFCe(" JOAO "), "JOAO");
    EXPECT_TRUE(MovimentoDeFornecedor("CP-00000001/a0"));
    EXPECT_FALSE(MovimentoDeFornecedor("VN-00000001/a0"));

    QString digitos;
    EXPECT_EQ(RecusaLeitorXmlNFe({}, "11.222.333/0001-81", digitos), "");
    EXPECT_EQ(digitos, "11222333000181");
    EXPECT_EQ(RecusaLeitorXmlNFe({}, "12.abc.345/01de-35", digitos), "");
    EXPECT_EQ(digitos, "12ABC34501DE35") << "an alphanumeric CNPJ keeps its letters";
    EXPECT_EQ(RecusaLeitorXmlNFe({}, "12.ABC.345/01DE-53", digitos),
              ", Dígito Verificador do CNPJ Incorreto. Verifique !!!");
    EXPECT_EQ(RecusaLeitorXmlNFe({}, "123456789012", digitos),
              ", somente CNPJ ou CPF devem ser informados nesse campo!");
    EXPECT_EQ(RecusaLeitorXmlNFe({}, "111.444.777-36", digitos),
              ", Dígito Verificador do CNPJ Incorreto. Verifique !!!");
    const QStringList dez(10, "11222333000181");
    EXPECT_EQ(RecusaLeitorXmlNFe(dez, "11.222.333/0001-81", digitos), ", número máximo de 10 registros!");
    EXPECT_EQ(TextoFreteNFe("1500,5"), "1.500,50");
    EXPECT_EQ(TextoFreteNFe("abc"), "0,00");
}

TEST_F(NfeOperacoesTest, LocaisDeRetiradaEEntregaUmaLinhaPorTipo)
{
    db->exec("delete from cliente");
    db->exec("insert into cliente (id_cliente,nome,fantasia,cgc,cpf,inscricaoestadual,cep) values "
             "(5,'JOAO DA SILVA','JOAO','11.222.333/0001-81','','ISENTO','40000-000'),"
             "(6,'MARIA','MARIA','11.222.333/0001-81','529.982.247-25','','41000-000')");
    const MovimentoLocalNFe m{"venda", "12", Venda1};
    GravarLocalNFe(m, TipoLocalNFe::Retirada, "5");
    GravarLocalNFe(m, TipoLocalNFe::Retirada, "6");
    GravarLocalNFe(m, TipoLocalNFe::Entrega, "5");
    GravarLocalNFe(m, TipoLocalNFe::Entrega, "  ");
    EXPECT_EQ(count("select count(*) from enderecodanfe"), 2);
    const LocalNFe retirada = LerLocalNFe(m, TipoLocalNFe::Retirada);
    EXPECT_EQ(retirada.Id, "6");
    EXPECT_EQ(retirada.CnpjCpf, "529.982.247-25");
    const LocalNFe entrega = LerLocalNFe(m, TipoLocalNFe::Entrega);
    EXPECT_EQ(entrega.CnpjCpf, "11.222.333/0001-81");
    EXPECT_EQ(entrega.Nome, "JOAO DA SILVA");
    LimparLocalNFe(m, TipoLocalNFe::Entrega);
    EXPECT_TRUE(LerLocalNFe(m, TipoLocalNFe::Entrega).Id.isEmpty());
    EXPECT_EQ(LerLocalNFe(m, TipoLocalNFe::Retirada).Id, "6");
    EXPECT_EQ(TabelaCadastroLocalNFe("CP-1"), "fornec");
}

// The figures of "Cálculo do Imposto" are cents rounded half up in exact decimals: the items' IPI
// of four places summing to 2.005 shows 2,01 (a binary double holds 2.00499... and lost the cent),
// a returned item stays out of the sum, and the header's figures show only when above zero.
TEST_F(NfeOperacoesTest, FigurasDoCalculoDoImpostoArredondadasNoCentavo)
{
    venda(Venda1);
    db->exec("update vendadet set vlipi=1.0025 where numero='" + Venda1 + "'");
    db->exec("insert into vendadet (empresa,numero,codigo,qtde,tipo,vlipi) values ('LOJA','" + Venda1 +
             "','3003',1,'R',5)");
    db->exec("update venda set ValorBCIcms=1234.5,ValorIcms=0,total=1250.5 where numero='" + Venda1 + "'");
    const FigurasImpostoNFe f = LerFigurasImpostoNFe("venda", "LOJA", Venda1);
    EXPECT_EQ(f.ValorIpi, "2,01");
    EXPECT_EQ(f.BaseIcms, "1.234,50");
    EXPECT_EQ(f.ValorIcms, "");
    EXPECT_EQ(f.TotalNota, "1.250,50");
}
