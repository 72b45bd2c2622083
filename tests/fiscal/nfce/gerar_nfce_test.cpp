// A paid sale issued by the checkout's flow from the database against the authority stand-in:
// authorised with its receipt; a reply lost or late, a duplicate, an item refused and corrected;
// SEFAZ gone (offline, two receipts) and the background pass that sends the note when it is back;
// two workstations issuing at once.
#include "gerar_nfce_fixture.h"

#include "core/config/config_flags.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/reenvio_nfce.h"
#include "fiscal/nfce/ui/form_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/preparo_emissao_nfce.h"
#include "platform/sql/transaction.h"
#include "platform/ui/progress_service.h"
#include "support/comandos_contados.h"
#include "support/fila_captura.h"
#include "support/fuso_do_servidor.h"
#include "support/leitura_impressos.h"
#include "support/medida_desempenho.h"
#include "support/processador_servidor.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString VendaA = QStringLiteral("VN-00000001/a0");
const QString VendaB = QStringLiteral("VN-00000002/a0");

// As the send does: the built note numbered, signed and its pending row written, in one unit.
void NumerarEAssinarNFCe(DocumentoNFCe& doc, TZEDiNFe& componente, NotaFiscal& nota)
{
    RunInTransaction(QvDbGlobal().Rede, [&] {
        NumerarEmissaoNFCe(doc, QStringLiteral("NFCE"), nota.NFe.Ide.cNF);
        nota.NFe.Ide.nNF = doc.NumeroNF.toInt();
        ContextoNFCeGlobal().NumeroNFCe = doc.NumeroNF;
        componente.NotasFiscais.Assinar();
        GravarDanfePendenteNFCe(doc.Empresa, doc.Numero, {});
    });
}

} // namespace

TEST_F(GerarNfceTest, VendaPagaAutorizadaComReciboEValorIgualASomaDoLeiaute)
{
    comRecibo();
    vendaPaga(VendaA);
    // 5,00 of the 20,00 paid by goods brought back, the 15,00 left in cash with 1,10 of change.
    db->exec("update venda set totaltroca=5");
    db->exec("update recpag set valororiginal=15");
    const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA, {}, 1.10);
    ASSERT_EQ(r.Situacao, DanfeAutorizado) << r.Resposta.toStdString() << r.Erro.toStdString();
    EXPECT_EQ(r.Impressoes, 1);
    ASSERT_EQ(previas->previas.size(), 1u);
    EXPECT_EQ(value("select nf from venda"), "000501");
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 1);
    const QString nota = notas[0];
    // The value is the layout's sum: the cash line what was handed over, the change vTroco, the
    // goods brought back a payment of their own.
    EXPECT_TRUE(nota.contains("<vNF>20.00</vNF>")) << nota.toStdString();
    EXPECT_TRUE(nota.contains("<detPag><indPag>0</indPag><tPag>01</tPag><vPag>16.10</vPag></detPag>"))
        << nota.toStdString();
    EXPECT_TRUE(nota.contains(
        "<detPag><indPag>0</indPag><tPag>99</tPag><xPag>Troca</xPag><vPag>5.00</vPag></detPag>"))
        << nota.toStdString();
    EXPECT_TRUE(nota.contains("<vTroco>1.10</vTroco>")) << nota.toStdString();
    // The random code the sale keeps is the one of the key.
    const QString chave = SomenteNumeros(danfe("danfe"));
    EXPECT_EQ(value("select cnf from venda").toLongLong(), chave.mid(35, 8).toLongLong());
    // SEFAZ's last reply is kept beside the program (in nfe/autotemp when unattended).
    QFile resposta(CaminhoSistema("temp.xml"));
    ASSERT_TRUE(resposta.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(resposta.readAll()).contains(chave.left(44)));
}

// The note issued from the NFC-e form of the sale the payment screen has just paid carries that
// screen's change as the cash desk's does (the cash line what was handed over, the change vTroco);
// the form opened on a sale the screen did not pay carries none of it.
TEST_F(GerarNfceTest, FormularioDaVendaPagaLevaOTrocoDaTelaDePagamento)
{
    comRecibo();
    ScopedScriptedProgress progresso;
    EstadoVariaveis().ListaDireitos << "nfceemitir";
    for (const bool pagaNaTela : {true, false}) {
        SCOPED_TRACE(pagaNaTela);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("delete from danfe");
        vendaPaga(VendaA);
        const qsizetype antes = notasEnviadas().size();
        EstadoVariaveis().TrocoPagamento = 1.10;
        EstadoVariaveis().VendaPagamento = pagaNaTela ? VendaA : VendaB;
        QWidget chamador;
        TNotaFiscalEletronicaConsumidor form;
        ASSERT_TRUE(form.MostrarNotaFiscal(&chamador, "LOJA", VendaA, "JOAO", "codigo", false));
        form.btnCriarEnviar->click();
        EstadoVariaveis().TrocoPagamento = 0;
        EstadoVariaveis().VendaPagamento.clear();
        EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
        const QStringList notas = notasEnviadas();
        ASSERT_EQ(notas.size(), antes + 1);
        const QString nota = notas.last();
        EXPECT_TRUE(nota.contains("<vNF>20.00</vNF>")) << nota.toStdString();
        EXPECT_EQ(nota.contains("<detPag><indPag>0</indPag><tPag>01</tPag><vPag>21.10</vPag></detPag>"),
                  pagaNaTela)
            << nota.toStdString();
        EXPECT_EQ(nota.contains("<vTroco>1.10</vTroco>"), pagaNaTela) << nota.toStdString();
    }
}

// The consumer's tax number typed at the cash desk reaches the sale's note, though the payment
// has already cleared the checkout record; the registry customer's own number does not.
TEST_F(GerarNfceTest, CpfDigitadoNoCaixaChegaANotaDaVenda)
{
    vendaPaga(VendaA);
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = "Zefra";
    const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA, "52998224725");
    EstadoVariaveis().SistemaAtivo = edicao;
    ASSERT_EQ(r.Situacao, DanfeAutorizado) << r.Resposta.toStdString() << r.Erro.toStdString();
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 1);
    EXPECT_TRUE(notas[0].contains("<CPF>52998224725</CPF>")) << notas[0].toStdString();
    EXPECT_EQ(value("select destinatario from venda"), "52998224725");
}

// A company's alphanumeric CNPJ typed at the till (in lower case) reaches the note with its letters,
// in upper case, and the stand-in's schema takes it.
TEST_F(GerarNfceTest, CnpjAlfanumericoDigitadoNoCaixaChegaANotaComAsLetras)
{
    vendaPaga(VendaA);
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = "Zefra";
    const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA, "12.abc.345/01de-35");
    EstadoVariaveis().SistemaAtivo = edicao;
    ASSERT_EQ(r.Situacao, DanfeAutorizado) << r.Resposta.toStdString() << r.Erro.toStdString();
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 1);
    EXPECT_TRUE(notas[0].contains("<dest><CNPJ>12ABC34501DE35</CNPJ>")) << notas[0].toStdString();
    EXPECT_EQ(value("select destinatario from venda"), "12ABC34501DE35");
    for (const auto& q : autoridade.Requisicoes())
        EXPECT_TRUE(q.esquemaValido) << q.raiz.toStdString() << ": " << q.erros.join('\n').toStdString();
}

// The tax number kept on the sale (typed at the till for an earlier note of it) reaches the note
// built again for the sale with nothing typed this time, the letters of an alphanumeric CNPJ kept.
TEST_F(GerarNfceTest, DocumentoGuardadoNaVendaChegaANotaRefeita)
{
    const struct
    {
        const char *guardado, *naNota;
    } casos[] = {
        {"529.982.247-25", "<CPF>52998224725</CPF>"},
        {"12ABC34501DE35", "<CNPJ>12ABC34501DE35</CNPJ>"},
    };
    db->exec("update cliente set cpf='',cgc='' where fantasia='JOAO'");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado);
        db->exec("delete from danfe");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        vendaPaga(VendaA);
        db->exec(QString("update venda set destinatario='%1'").arg(c.guardado));
        const int antes = int(notasEnviadas().size());
        const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA);
        ASSERT_EQ(r.Situacao, DanfeAutorizado) << r.Resposta.toStdString() << r.Erro.toStdString();
        const QStringList notas = notasEnviadas();
        ASSERT_EQ(notas.size(), antes + 1);
        EXPECT_TRUE(notas.last().contains(QString("<dest>") + c.naNota)) << notas.last().toStdString();
    }
}

// A cash-desk sale whose machine sends nothing paid at once to the receivables: the note takes
// its payments from the till's rows of the sale, the card with the authorisation the payment
// screen handed over, and is authorised with them.
TEST_F(GerarNfceTest, VendaSemRecebiveisLevaOsPagamentosDoCaixa)
{
    db->exec("delete from caixa");
    vendaPaga(VendaA);
    db->exec("delete from recpag");
    db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values "
             "('CARTAO VISA','CRÉDITO','VISA','01.027.058/0001-91')");
    db->exec("insert into caixa (Empresa,Documento,NumeroDocumento,FormaPagamento,Valor) values "
             "('LOJA','" +
             VendaA + "-F01','PRODUTO','DINHEIRO',15),('LOJA','" + VendaA +
             "-F02','PRODUTO','CARTAO VISA',5),('LOJA','" + VendaA + "-T0',null,'DINHEIRO',-1)");
    const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA, {}, 1, {{"CARTAO VISA", "100002"}});
    ASSERT_EQ(r.Situacao, DanfeAutorizado) << r.Resposta.toStdString() << r.Erro.toStdString();
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 1);
    const QString pagamentos = ExtrairEntreTags(notas[0], "<pag>", "</pag>");
    EXPECT_TRUE(pagamentos.contains("<detPag><tPag>01</tPag><vPag>16.00</vPag></detPag>"))
        << pagamentos.toStdString();
    EXPECT_TRUE(pagamentos.contains("<detPag><tPag>03</tPag><vPag>5.00</vPag><card><tpIntegra>2</tpIntegra>"
                                    "<CNPJ>01027058000191</CNPJ><tBand>01</tBand><cAut>100002</cAut></card>"))
        << pagamentos.toStdString();
    EXPECT_TRUE(pagamentos.contains("<vTroco>1.00</vTroco>")) << pagamentos.toStdString();
}

// The sale's observation reaches its note's additional information, and the salesperson with the
// phone where the shop shows them, as on a note sent from the NFC-e form.
TEST_F(GerarNfceTest, ObservacaoEVendedorDaVendaNaNota)
{
    tabelasVazias({"vendedor"});
    db->exec("insert into vendedor (empresa,nome,fonecomercial) values ('LOJA','CARLA','1130304050')");
    struct Caso
    {
        const char* nome;
        const char* opcao;      // the shop's "nfeexibirvendedorobs"
        const char* observacao; // the sale's
        const char* esperado;   // infCpl (the lines joined by the layout's "|"), empty: none
    } casos[] = {
        {"observation only", "F", "Entregar no balcao", "Entregar no balcao"},
        {"observation and salesperson", "T", "Entregar no balcao",
         "Entregar no balcao|Vendedor:CARLA Tel:1130304050"},
        {"salesperson only", "T", "", "Vendedor:CARLA Tel:1130304050"},
        {"neither", "F", "", ""},
    };
    int n = 0;
    for (const Caso& c : casos) {
        db->exec("delete from cfblob where nome='nfeexibirvendedorobs'");
        db->exec(QString("insert into cfblob (nome,status) values ('nfeexibirvendedorobs','") + c.opcao +
                 "')");
        const QString numero = QStringLiteral("VN-0000009%1/a0").arg(++n);
        vendaPaga(numero);
        db->exec(QString("update venda set vendedor='CARLA',observacao='") + c.observacao +
                 "' where numero='" + numero + "'");
        const ResultadoEnvioNFCe r = GerarNFCe("LOJA", numero, false);
        ASSERT_EQ(r.Situacao, DanfeAutorizado) << c.nome << r.Resposta.toStdString() << r.Erro.toStdString();
        const QString nota = notasEnviadas().value(n - 1);
        const QString infCpl = ExtrairEntreTags(nota, "<infCpl>", "</infCpl>");
        EXPECT_EQ(infCpl, QString(c.esperado)) << c.nome;
    }
}

// The silent loader of a sale takes the shop's salesperson option with the movement's reading,
// read as ConfigAtiva reads it: the option's first row (none: off, any text but "T": off), and
// the option a read in scope (LeituraConfigRede) gave wins over the table as it stands now.
TEST_F(GerarNfceTest, OpcaoDoVendedorNaCargaComoConfigAtivaALe)
{
    tabelasVazias({"vendedor"});
    db->exec("insert into vendedor (empresa,nome,fonecomercial) values ('LOJA','CARLA','1130304050')");
    vendaPaga(VendaA);
    db->exec("update venda set vendedor='CARLA'");
    struct Caso
    {
        const char* nome;
        std::vector<const char*> linhas; // the option's rows, in the order of their ids
        const char* lidaAntes;           // the row's status a read in scope saw, null: no such read
        bool vendedor;
    } casos[] = {
        {"on", {"T"}, nullptr, true},
        {"off", {"F"}, nullptr, false},
        {"no row", {}, nullptr, false},
        {"lower case", {"t"}, nullptr, false},
        {"first row on", {"T", "F"}, nullptr, true},
        {"first row off", {"F", "T"}, nullptr, false},
        {"read in scope on, table off now", {"F"}, "T", true},
        {"read in scope off, table on now", {"T"}, "F", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from cfblob where nome='nfeexibirvendedorobs'");
        if (c.lidaAntes)
            db->exec(QString("insert into cfblob (nome,status) values ('nfeexibirvendedorobs','") +
                     c.lidaAntes + "')");
        std::optional<LeituraConfigRede> escopo;
        if (c.lidaAntes) {
            escopo.emplace(QStringList{"nfeexibirvendedorobs"});
            db->exec("delete from cfblob where nome='nfeexibirvendedorobs'");
        }
        for (const char* status : c.linhas)
            db->exec(QString("insert into cfblob (nome,status) values ('nfeexibirvendedorobs','") + status +
                     "')");
        ASSERT_EQ(ConfigAtiva("nfeexibirvendedorobs"), c.vendedor);
        DocumentoNFCe doc;
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
        EXPECT_EQ(doc.Observacoes.contains("Vendedor:CARLA Tel:1130304050"), c.vendedor)
            << doc.Observacoes.join('|').toStdString();
    }
}

TEST_F(GerarNfceTest, RespostaPerdidaConsultaAMesmaNotaSemNovoNumero)
{
    vendaPaga(VendaA);
    // SEFAZ authorises the note, but its reply never arrives, nor does the answer to the question.
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"perder", true}}}, {"consSitNFe", QJsonObject{{"http500", true}}}});
    const ResultadoEnvioNFCe perdida = GerarNFCe("LOJA", VendaA, false);
    EXPECT_NE(perdida.Situacao, DanfeAutorizado);
    // The number, the row and the signed note were stored before the send.
    EXPECT_EQ(value("select nf from venda"), "000501");
    EXPECT_EQ(danfe("autorizacao"), DanfePendente);
    const QString guardada = danfe("convert(xmlx using utf8mb4)");
    ASSERT_FALSE(digest(guardada).isEmpty());

    autoridade.Roteirizar({});
    const ResultadoEnvioNFCe depois = GerarNFCe("LOJA", VendaA, false);
    EXPECT_EQ(depois.Desfecho, DesfechoEnvioNFCe::JaAutorizada);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    // Asked about by its key: one send only, no second number drawn.
    EXPECT_EQ(notasEnviadas().size(), 1);
    EXPECT_EQ(value("select NumNotaFiscalConsumidorEletronica from contador"), "501");
}

TEST_F(GerarNfceTest, NotaQueNaoChegouEReenviadaComoFoiAssinada)
{
    vendaPaga(VendaA);
    // The send fails before SEFAZ keeps anything.
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"http500", true}}}});
    GerarNFCe("LOJA", VendaA, false);
    ASSERT_EQ(danfe("autorizacao"), DanfePendente);
    const QString guardada = danfe("convert(xmlx using utf8mb4)");

    // A late reply the second time: the same note goes again, never signed anew.
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"atraso", 0.5}}}});
    const ResultadoEnvioNFCe r = GerarNFCe("LOJA", VendaA, false);
    EXPECT_TRUE(r.Reenviada);
    EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Erro.toStdString();
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 2);
    EXPECT_EQ(digest(notas[1]), digest(guardada));
    EXPECT_EQ(ExtrairEntreTags(notas[1], "<SignatureValue>", "</SignatureValue>"),
              ExtrairEntreTags(guardada, "<SignatureValue>", "</SignatureValue>"));
    EXPECT_EQ(value("select NumNotaFiscalConsumidorEletronica from contador"), "501");
}

TEST_F(GerarNfceTest, DuplicidadeResolvidaPelaConsultaDaChave)
{
    vendaPaga(VendaA);
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"perder", true}}}, {"consSitNFe", QJsonObject{{"http500", true}}}});
    GerarNFCe("LOJA", VendaA, false);
    ASSERT_EQ(danfe("autorizacao"), DanfePendente);
    // The question about the key fails again: the stored note is sent again and SEFAZ answers 204.
    autoridade.Roteirizar({{"consSitNFe", QJsonObject{{"http500", true}}}});
    const ResultadoEnvioNFCe duplicada = GerarNFCe("LOJA", VendaA, false);
    EXPECT_TRUE(duplicada.Reenviada);
    EXPECT_EQ(duplicada.Situacao, DanfePendente);
    // The duplicate keeps the stored note: it is SEFAZ's, which the next question confirms.
    EXPECT_FALSE(danfe("convert(xmlx using utf8mb4)").isEmpty());
    autoridade.Roteirizar({});
    EXPECT_EQ(GerarNFCe("LOJA", VendaA, false).Desfecho, DesfechoEnvioNFCe::JaAutorizada);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 2);
    EXPECT_EQ(digest(notas[0]), digest(notas[1]));
}

TEST_F(GerarNfceTest, ItemRecusadoPeloNcmCorrigidoEEmitidoDeNovoAteQuatroVezes)
{
    vendaPaga(VendaA);
    db->exec("update estoque set ncm='30049098' where codigo='3002'");
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"rejeitar_nNF", QJsonObject{{"501", 778}}},
                                 {"motivo", "Rejeicao: Informado NCM inexistente [nItem:2]"}}}});
    ScopedScriptedProgress avisos;
    const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA);
    EXPECT_NE(r.Situacao, DanfeAutorizado);
    // The cashier saw each correction and each new try.
    EXPECT_TRUE(avisos->saw("Corrigindo NCM item [3002] ..."));
    EXPECT_TRUE(avisos->saw("Tentando reenviar a NFce..."));
    // The product of item 2 took the company's default NCM; the note was built again under the
    // same number each time, and the corrections stopped at four.
    EXPECT_EQ(value("select ncm from estoque where codigo='3002'"), "30049099");
    EXPECT_EQ(TentativasCorrecaoNFCe(), 4);
    EXPECT_EQ(notasEnviadas().size(), 5);
    EXPECT_EQ(value("select NumNotaFiscalConsumidorEletronica from contador"), "501");
    EXPECT_EQ(count("select count(*) from danfe"), 1);
    EXPECT_EQ(danfe("autorizacao"), DanfePendente);
}

TEST_F(GerarNfceTest, SemSefazOfflineDuasViasEAPassagemEnviaQuandoVolta)
{
    comRecibo();
    vendaPaga(VendaA);
    autoridadeParada();
    // The database server's clock an hour behind this machine's: the contingency starts by the
    // clock the note is issued by, never after the note's own moment.
    QvDbGlobal().Rede.execute("set timestamp=unix_timestamp()-3600");
    const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA);
    QvDbGlobal().Rede.execute("set timestamp=default");
    ASSERT_EQ(r.Situacao, DanfeOffline);
    {
        const QString xml = danfe("convert(xmlx using utf8mb4)");
        const QString emissao = ExtrairEntreTags(xml, "<dhEmi>", "</dhEmi>");
        const QString contingencia = ExtrairEntreTags(xml, "<dhCont>", "</dhCont>");
        ASSERT_FALSE(emissao.isEmpty());
        ASSERT_EQ(contingencia.size(), emissao.size());
        EXPECT_LE(contingencia, emissao);
    }
    EXPECT_TRUE(mensagens->saw(", não consegui acesso ao serviço da sefaz, entrarei em contingência!"));
    EXPECT_EQ(r.Impressoes, 2);
    EXPECT_EQ(previas->previas.size(), 2u);
    EXPECT_EQ(value("select nfceformaemissao from configfiscal"), "8");
    EXPECT_TRUE(danfe("convert(xmlx using utf8mb4)").contains("<tpEmis>9</tpEmis>"));
    EXPECT_TRUE(notasEnviadas().isEmpty());
    const QString guardada = danfe("convert(xmlx using utf8mb4)");

    // While SEFAZ is away the pass counts nothing.
    const QString empresaAntes = EmpresaPadrao;
    EmpresaPadrao = "LOJA";
    VerificarReenvioNFCe();
    EXPECT_FALSE(AguardarReenvioNFCe().SefazRespondeu);
    EXPECT_EQ(value("select coalesce(qttentou,0) from danfe"), "0");

    autoridadeDeVolta();
    VerificarReenvioNFCe();
    const ResultadoReenvioNFCe feito = AguardarReenvioNFCe();
    EmpresaPadrao = empresaAntes;
    EXPECT_TRUE(feito.SefazRespondeu);
    EXPECT_EQ(feito.Offline, 1);
    EXPECT_EQ(feito.Autorizadas, 1);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    EXPECT_EQ(value("select qttentou from danfe"), "1");
    // The note SEFAZ received is the one signed offline.
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 1);
    EXPECT_EQ(digest(notas[0]), digest(guardada));
}

// The background pass builds a pending sale's note again while SEFAZ stops answering: the note is
// issued offline, and its two receipts, owed by the pass's thread, print on the main thread once
// the pass ends, once.
TEST_F(GerarNfceTest, PassagemQueEmiteOfflineDeveAsDuasViasAoCaixa)
{
    comRecibo();
    vendaPaga(VendaA);
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao,ambiente,maquina) values "
             "('LOJA','" +
             VendaA + "','00000501','NFC','Pendente Autorização','Homologação','a0')");
    // In service for the pass's own question, paralysed for the send's.
    autoridade.Roteirizar({{"consStatServ", QJsonObject{{"sequencia", QJsonArray{107, 108}}}}});
    const QString empresaAntes = EmpresaPadrao;
    EmpresaPadrao = "LOJA";
    VerificarReenvioNFCe();
    const ResultadoReenvioNFCe feito = AguardarReenvioNFCe();
    EXPECT_EQ(feito.Pendentes, 1);
    EXPECT_EQ(danfe("autorizacao"), DanfeOffline);
    EXPECT_TRUE(danfe("convert(xmlx using utf8mb4)").contains("<tpEmis>9</tpEmis>"));
    EXPECT_TRUE(notasEnviadas().isEmpty());
    EXPECT_EQ(feito.Recibos, 2);
    EXPECT_EQ(previas->previas.size(), 2u);
    EXPECT_TRUE(RecibosDevidosNFCe().isEmpty());
    EXPECT_EQ(ImprimirRecibosDevidosNFCe(), 0);
    EXPECT_EQ(previas->previas.size(), 2u);
    EmpresaPadrao = empresaAntes;
}

// The cash desk's choice between normal and offline emission rests on whether SEFAZ replies at all
// (in service or not). Once offline it goes back to normal only when SEFAZ answers; while it stays
// silent the cashier is asked whether to go on in contingency, "NAO" trying again, and the
// question answers itself "SIM" when nobody is there.
TEST_F(GerarNfceTest, CaixaEmContingenciaPerguntaEnquantoASefazNaoResponde)
{
    const QString pergunta =
        ", não estou conseguindo conectar com a Sefaz deseja entrar em contingência ? Se "
        "responder não eu vou continuar tentando conexao !!!";
    const QString volta = ", foi identificado acesso a internet e a Sefaz, voltarei para emissão normal!";
    struct Caso
    {
        const char* nome;
        const char* forma;       // the company's emission form before the sale
        bool sefazResponde;      // false: nobody listens at its address
        int statusResposta;      // the status SEFAZ replies with, when it replies
        QStringList respostas;   // the cashier's answers, in turn
        int perguntas;           // how many times the cashier is asked
        const char* formaDepois; // the emission form the sale leaves
        QString situacao;        // the sale's note
    };
    const Caso casos[] = {
        {"offline, Sefaz calada, o caixa insiste uma vez", "8", false, 107, {"NAO"}, 2, "8", DanfeOffline},
        {"offline, Sefaz calada, ninguém responde", "8", false, 107, {}, 1, "8", DanfeOffline},
        {"offline, Sefaz de volta", "8", true, 107, {}, 0, "0", DanfeAutorizado},
        {"normal, Sefaz responde fora de serviço", "0", true, 108, {}, 0, "0", DanfeAutorizado},
    };
    int vez = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString numero = QString("VN-0000010%1/a0").arg(++vez);
        vendaPaga(numero);
        db->exec(
            QString("update configfiscal set nfceformaemissao='%1',nfcemotivocontingencia='Sem acesso a "
                    "internet',nfcedatahoracontingencia='%2'")
                .arg(c.forma, QDateTime::currentDateTime().addSecs(-600).toString("yyyy-MM-dd hh:mm:ss")));
        if (c.sefazResponde) {
            autoridadeDeVolta();
            autoridade.Roteirizar(
                {{"consStatServ", QJsonObject{{"sequencia", QJsonArray{c.statusResposta}}}}});
        } else {
            autoridadeParada();
        }
        mensagens->shown.clear();
        mensagens->answers.clear();
        for (const QString& resposta : c.respostas)
            mensagens->answer(resposta);
        const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", numero);
        EXPECT_EQ(r.Situacao, c.situacao)
            << r.Erro.toStdString() << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
        const auto perguntas =
            std::count_if(mensagens->shown.begin(), mensagens->shown.end(),
                          [&](const MessageRequest& m) { return m.text.endsWith(pergunta); });
        EXPECT_EQ(perguntas, c.perguntas);
        EXPECT_EQ(mensagens->saw(volta), QString(c.forma) == "8" && c.sefazResponde);
        EXPECT_FALSE(mensagens->saw("entrarei em contingência"));
        EXPECT_EQ(value("select nfceformaemissao from configfiscal"), c.formaDepois);
        // A note issued normally carries no contingency.
        const QString xml = danfe("convert(xmlx using utf8mb4)", numero);
        EXPECT_EQ(xml.contains("<dhCont>"), c.situacao == DanfeOffline) << xml.left(900).toStdString();
    }
    autoridade.Roteirizar({});
}

// The re-send builds again a pending note SEFAZ never got, long after its sale: the recipient is
// the movement's, never the consumer this machine's checkout record holds now (another sale's),
// and that CPF is not written on the old movement either.
TEST_F(GerarNfceTest, ReenvioNaoLevaOConsumidorDoCaixaAtual)
{
    tabelas({"cfbalcaoa0"});
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = "Zefra";
    vendaPaga(VendaA);
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao,ambiente,maquina) values "
             "('LOJA','" +
             VendaA + "','00000501','NFC','Pendente Autorização','Homologação','a0')");
    db->exec("delete from cfbalcaoa0");
    db->exec("insert into cfbalcaoa0 (cliente,cpf) values ('MARIA SOUZA','39053344705')");
    const QString empresaAntes = EmpresaPadrao;
    EmpresaPadrao = "LOJA";
    VerificarReenvioNFCe();
    const ResultadoReenvioNFCe feito = AguardarReenvioNFCe();
    EmpresaPadrao = empresaAntes;
    EstadoVariaveis().SistemaAtivo = edicao;
    EXPECT_EQ(feito.Pendentes, 1);
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 1);
    EXPECT_FALSE(notas[0].contains("39053344705"))
        << ExtrairEntreTags(notas[0], "<dest>", "</dest>").toStdString();
    EXPECT_EQ(value("select ifnull(destinatario,'') from venda"), "");
}

// SEFAZ holds the sales' notes issued offline, and this workstation lost their rows and copies:
// the normal note built again under each number is refused as a duplicate naming the offline key.
// The note is made that offline note again: recorded authorised when it is SEFAZ's very note (the
// same data), else kept pending, the row never dropped, and the cashier told to compare at SEFAZ.
TEST_F(GerarNfceTest, DuplicidadeComChaveOfflineRemontaANotaOffline)
{
    vendaPaga(VendaA);
    vendaPaga(VendaB);
    autoridadeParada();
    ASSERT_EQ(GerarNFCe("LOJA", VendaA, false).Situacao, DanfeOffline);
    ASSERT_EQ(GerarNFCe("LOJA", VendaB, false).Situacao, DanfeOffline);
    QHash<QString, QString> chaves;
    for (const QString& venda : {VendaA, VendaB})
        chaves[venda] = danfe("danfe", venda).left(44);
    autoridadeDeVolta();
    const QString empresaAntes = EmpresaPadrao;
    EmpresaPadrao = "LOJA";
    VerificarReenvioNFCe();
    const ResultadoReenvioNFCe feito = AguardarReenvioNFCe();
    EmpresaPadrao = empresaAntes;
    ASSERT_EQ(feito.Autorizadas, 2);
    const QStringList offline = notasEnviadas();
    ASSERT_EQ(offline.size(), 2);

    // The rows and their copies lost; the second sale's item changed since its note was issued.
    db->exec("delete from danfe");
    if (const QString copias = CaminhoSistema("nfe/backup"); QFileInfo(copias).isDir()) {
        ASSERT_TRUE(QDir(copias).removeRecursively());
    }
    db->exec("update vendadet set detalhada='Dipirona 1g' where numero='" + VendaB + "'");

    // The authority refuses another key for a number it holds, naming the key it holds.
    autoridade.Roteirizar({{"enviNFe", QJsonObject{{"duplicidade_chave", true}}}});
    struct Caso
    {
        QString venda, situacao;
        bool avisado;
    };
    for (const Caso& caso : {Caso{VendaA, DanfeAutorizado, false}, Caso{VendaB, DanfePendente, true}}) {
        SCOPED_TRACE(caso.venda.toStdString());
        mensagens->shown.clear();
        const int enviadasAntes = int(notasEnviadas().size());
        const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", caso.venda);
        EXPECT_EQ(r.Situacao, caso.situacao) << r.Erro.toStdString();
        // One normal note went out and was refused 539 naming the offline key; none after it.
        const QStringList notas = notasEnviadas();
        ASSERT_EQ(notas.size(), enviadasAntes + 1);
        EXPECT_TRUE(notas.back().contains("<tpEmis>1</tpEmis>"));
        // The row holds the offline note under SEFAZ's key, whatever the outcome.
        EXPECT_EQ(danfe("danfe", caso.venda).left(44), chaves[caso.venda]);
        const QString xml = danfe("convert(xmlx using utf8mb4)", caso.venda);
        EXPECT_TRUE(xml.contains("<tpEmis>9</tpEmis>"));
        EXPECT_EQ(value("select nf from venda where numero='" + caso.venda + "'"),
                  caso.venda == VendaA ? "000501" : "000502");
        EXPECT_EQ(mensagens->saw("A Sefaz já tem a nota desta venda emitida em contingência offline (chave " +
                                 chaves[caso.venda]),
                  caso.avisado);
        if (caso.situacao == DanfeAutorizado) {
            const auto recebida = std::ranges::find_if(
                offline, [&](const QString& n) { return n.contains("Id=\"NFe" + chaves[caso.venda]); });
            ASSERT_NE(recebida, offline.end());
            EXPECT_EQ(digest(xml), digest(*recebida));
            EXPECT_TRUE(xml.contains("<nProt>")) << xml.toStdString();
        }
    }
    EXPECT_EQ(value("select NumNotaFiscalConsumidorEletronica from contador"), "502");
}

TEST_F(GerarNfceTest, PassagemSoDestaMaquinaEmpresaEAmbiente)
{
    vendaPaga(VendaA);
    db->exec("insert into danfe (empresa,maquina,numero,autorizacao,tiponfcnfe,ambiente,qttentou) values "
             "('LOJA','b1','" +
             VendaA +
             "','NFCEOFFLINE','NFC','Homologação',0),"
             "('OUTRA','a0','" +
             VendaA +
             "','NFCEOFFLINE','NFC','Homologação',0),"
             "('LOJA','a0','" +
             VendaA + "','Pendente Autorização','NFC','Homologação',5)");
    EXPECT_FALSE(HaNFCeParaReenviar("LOJA", "a0"));
    const QString empresaAntes = EmpresaPadrao;
    EmpresaPadrao = "LOJA";
    VerificarReenvioNFCe();
    EXPECT_FALSE(ReenvioNFCeEmAndamento());
    AguardarReenvioNFCe();
    EmpresaPadrao = empresaAntes;
    EXPECT_EQ(value("select group_concat(coalesce(qttentou,0) order by recno) from danfe"), "0,0,5");
    EXPECT_TRUE(autoridade.Requisicoes().empty());
}

TEST_F(GerarNfceTest, DuasEstacoesVendendoAoMesmoTempo)
{
    vendaPaga(VendaA);
    vendaPaga(VendaB);
    db->exec("update venda set maquina='b1' where numero='" + VendaB + "'");
    // The second workstation: a connection and an NFC-e component of its own, on its own thread.
    ResultadoEnvioNFCe outra;
    const QString servicos = ComponenteNFCe().Configuracoes().Arquivos().IniServicos();
    const QString cas = ComponenteNFCe().Configuracoes().WebServices().ArquivoCAs();
    std::unique_ptr<QThread> estacao(QThread::create([&] {
        TQvDb modulo;
        ApontarModuloDaThread(QvDbGlobal(), modulo);
        ModuloDaThread conexao(modulo);
        TZEDiNFe componente;
        componente.Configuracoes().Geral().setModeloDF(nfe::moNFCe);
        componente.Configuracoes().Arquivos().setIniServicos(servicos);
        componente.Configuracoes().WebServices().setArquivoCAs(cas);
        ContextoNFCe contexto;
        EmissaoNFCeDaThread emissao(componente, contexto);
        modulo.Rede.connect();
        outra = GerarNFCe("LOJA", VendaB, false);
        for (Connection* c : {&modulo.Rede, &modulo.Local, &modulo.Tmp})
            c->disconnect();
    }));
    estacao->start();
    const ResultadoEnvioNFCe esta = GerarNFCe("LOJA", VendaA, false);
    estacao->wait();
    EXPECT_EQ(esta.Situacao, DanfeAutorizado) << esta.Erro.toStdString();
    EXPECT_EQ(outra.Situacao, DanfeAutorizado)
        << outra.Erro.toStdString() << " " << int(outra.Desfecho) << " "
        << value("select group_concat(operacao,':',detalhe separator '\n') from " + NomeTabelaLog)
               .toStdString();
    // Two numbers from the one counter, each stored with its own note.
    EXPECT_EQ(value("select group_concat(nf order by nf) from venda"), "000501,000502");
    EXPECT_EQ(value("select group_concat(notafiscal order by notafiscal) from danfe"), "00000501,00000502");
    EXPECT_EQ(notasEnviadas().size(), 2);
}

// The checkout's build takes the taxes its loader computed a moment before, unless the
// preparation rewrote an item's taxation from the registry: then it computes them again, and the
// note carries the new figures, never the stale ones.
TEST_F(GerarNfceTest, MontagemUsaOsImpostosDaCargaSoSeOPreparoNaoMudouItens)
{
    // A computation writes only the figures that changed: before each step the items' ST figure,
    // which the note of these CST 00 items never carries, is left stale, so that every computation
    // shows by its write.
    const auto envelhecer = [this] { db->exec("update vendadet set ValorIcmsST=0.01"); };
    vendaPaga(VendaA);
    PrepararComponenteNFCe("LOJA", VendaA, {"JOAO", {}});
    for (const bool registroMudou : {false, true}) {
        SCOPED_TRACE(registroMudou ? "o preparo muda um item" : "nada muda");
        // The document tax computations that write their figures back to the items.
        std::optional<ComandosContados> calculos;
        calculos.emplace("update vendadet d inner join");
        DocumentoNFCe doc;
        envelhecer();
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
        if (registroMudou)
            db->exec("update estoque set icms=12 where codigo='3001'");
        ASSERT_TRUE(PrepararEmissaoNFCe(doc, false, false));
        envelhecer();
        TZEDiNFe& componente = ComponenteNFCe();
        componente.NotasFiscais.Clear();
        NotaFiscal& nota = componente.NotasFiscais.Add();
        ASSERT_TRUE(ConstruirNFCe(doc, nota.NFe, false, {}));
        EXPECT_EQ(calculos->quantos(), registroMudou ? 2 : 1);
        calculos.reset();
        // 10 at 18 % and 10 at 12 % once the registry changed the first item.
        EXPECT_EQ(nota.NFe.Total.ICMSTot.vICMS.formatar(2), registroMudou ? "3.00" : "3.60");
        EXPECT_EQ(QString::number(value("select ValorIcms from venda").toDouble(), 'f', 2),
                  registroMudou ? "3.00" : "3.60");
        // A second build of the same loaded movement computes them itself.
        envelhecer();
        calculos.emplace("update vendadet d inner join");
        componente.NotasFiscais.Clear();
        ASSERT_TRUE(ConstruirNFCe(doc, componente.NotasFiscais.Add().NFe, false, {}));
        EXPECT_EQ(calculos->quantos(), 1);
    }
}

// A movement without its emission moment is dated by the database server's clock as the program
// last read it, the one every workstation dates by, not by this workstation's (here five hours
// apart): the preparation's context and the loaded note alike.
TEST_F(GerarNfceTest, EmissaoSemDataPeloRelogioDoServidor)
{
    vendaPaga(VendaA);
    Connection& rede = QvDbGlobal().Rede;
    const FusoDoServidor fuso(rede, 5);
    DataHoraServidor(&rede);
    const QDateTime servidor = QDateTime::fromString(
        rede.query("select date_format(now(),'%d/%m/%Y %H:%i:%s')").rows.at(0).at(0).value_or(QString()),
        "dd/MM/yyyy HH:mm:ss");
    ASSERT_TRUE(servidor.isValid());
    ASSERT_GT(std::abs(servidor.secsTo(QDateTime::currentDateTime())), 3 * 3600);
    DocumentoNFCe doc;
    ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
    EXPECT_EQ(doc.DataSaida, doc.DataHoraEmissao.left(10));
    PrepararComponenteNFCe("LOJA", VendaA, {"JOAO", {}});
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    EXPECT_EQ(ctx.DataEmissao, ctx.DataHoraEmissao.left(10));
    for (const auto& [onde, texto] : {std::pair{"the preparation", ctx.DataHoraEmissao},
                                      std::pair{"the loaded note", doc.DataHoraEmissao}}) {
        SCOPED_TRACE(onde);
        const QDateTime emissao = QDateTime::fromString(texto, "dd/MM/yyyy HH:mm");
        ASSERT_TRUE(emissao.isValid()) << texto.toStdString();
        EXPECT_LE(std::abs(emissao.secsTo(servidor)), 120) << texto.toStdString();
    }
}

// The preparation reads the sale once for itself and the build: each item once, whatever the
// registry's rows repeat, its product's first stock row and its situation's tax code row of the
// company before another company's.
TEST_F(GerarNfceTest, LeituraDaVendaComLinhasRepetidasDoCadastro)
{
    vendaPaga(VendaA);
    db->exec("insert into estoque (empresa,codigo,ncm,descricao,tributaria,icms) values "
             "('LOJA','3001','22029000','Outra linha','000',18)");
    db->exec("delete from tributo where codigo='000'");
    db->exec(
        "insert into tributo (codigo,empresa,icms,reducao) values ('000','OUTRA',12,0),('000','LOJA',18,0)");
    PrepararComponenteNFCe("LOJA", VendaA, {"JOAO", {}});
    DocumentoNFCe doc;
    // The first load's tax computation writes the items' figures: the preparation reads the sale
    // again. The next load writes nothing, and its reading serves the preparation.
    ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
    EXPECT_FALSE(doc.VendaCarregada);
    ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
    EXPECT_TRUE(doc.VendaCarregada);
    ASSERT_TRUE(PrepararEmissaoNFCe(doc, false, false));
    EXPECT_FALSE(doc.VendaCarregada);
    // Nothing rewritten: the build takes the items read with the checks.
    ASSERT_TRUE(doc.PreparoLido && doc.PreparoLido->Itens);
    EXPECT_EQ(doc.PreparoLido->Itens->rows.size(), 2u);
    EXPECT_EQ(value("select group_concat(icms order by recno) from vendadet"), "18.0000,18.0000");
    TZEDiNFe& componente = ComponenteNFCe();
    componente.NotasFiscais.Clear();
    NotaFiscal& nota = componente.NotasFiscais.Add();
    // The building tells its steps in their order, for the form's progress window.
    QStringList passos;
    FormularioFechamentoNFCe fechamento;
    FormularioMontagemNFCe escolhas;
    escolhas.Progresso = fechamento.Progresso = [&passos](const QString& passo) { passos << passo; };
    ASSERT_TRUE(ConstruirNFCe(doc, nota.NFe, false, fechamento, escolhas));
    EXPECT_EQ(passos, (QStringList{"Adicionando itens da nota...", "Totalizando nota...",
                                   "Informando pagamentos..."}));
    ASSERT_EQ(nota.NFe.Det.Count(), 2u);
    EXPECT_EQ(nota.NFe.Det[0].Prod.cProd, "3001");
    EXPECT_EQ(nota.NFe.Det[1].Prod.cProd, "3002");
    EXPECT_EQ(nota.NFe.Det[0].Prod.NCM, "30049099");
    EXPECT_EQ(nota.NFe.Total.ICMSTot.vICMS.formatar(2), "3.60");
    EXPECT_EQ(nota.NFe.Total.ICMSTot.vProd.formatar(2), "20.00");
}

// A customer whose trade name holds "&" is keyed by a pattern, which another customer's name may
// match too: the sale's readings take the one customer it names first, so the note carries each
// item once and the sale's payment, and is authorised.
TEST_F(GerarNfceTest, ClienteComEComercialUmSoNaLeituraDaVenda)
{
    vendaPaga(VendaA);
    db->exec("insert into cliente (fantasia,nome,cpf,uf,cidade,endereco,numero,bairro,cep) values "
             "('J&J FARMA','J e J Farma','111.444.777-35','SP','Sao Paulo','Rua Direita','20','Se',"
             "'01002-000'),('JXJ FARMA','Outra','','SP','Sao Paulo','Rua Nova','1','Se','01002-000')");
    db->exec("update venda set cliente='J&J FARMA'");
    db->exec("update recpag set Cliente='J&J FARMA'");
    const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA, {});
    ASSERT_EQ(r.Situacao, DanfeAutorizado) << r.Resposta.toStdString() << r.Erro.toStdString();
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 1);
    EXPECT_EQ(notas[0].count("<det nItem="), 2) << notas[0].toStdString();
    EXPECT_TRUE(notas[0].contains("<vNF>20.00</vNF>")) << notas[0].toStdString();
    EXPECT_TRUE(notas[0].contains("<detPag><indPag>0</indPag><tPag>01</tPag><vPag>20.00</vPag></detPag>"))
        << notas[0].toStdString();
}

// An item whose kind is left null is no item of the note, as the server compares the kind: the
// loader's tax computation leaves it out as the build does, and writes nothing on it.
TEST_F(GerarNfceTest, ItemSemTipoForaDosImpostosDaCarga)
{
    vendaPaga(VendaA);
    db->exec(
        "insert into vendadet (empresa,numero,codigo,descricao,qtde,unidade,PrecoVenda,total,sittrib,icms,"
        "natureza,piscst,cofcst,tipo) values ('LOJA','" +
        QString(VendaA) + "','3001','Sem tipo',2,'UN',5,10,'000',18,'5102','07','07',null)");
    PrepararComponenteNFCe("LOJA", VendaA, {"JOAO", {}});
    DocumentoNFCe doc;
    ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
    ASSERT_TRUE(doc.ImpostosCalculados);
    EXPECT_EQ(QString::number(doc.ImpostosCalculados->TotalIcms, 'f', 2), "3.60");
    EXPECT_EQ(value("select count(*) from vendadet where tipo is null and ValorIcms is not null"), "0");
    ASSERT_TRUE(PrepararEmissaoNFCe(doc, false, false));
    TZEDiNFe& componente = ComponenteNFCe();
    componente.NotasFiscais.Clear();
    NotaFiscal& nota = componente.NotasFiscais.Add();
    ASSERT_TRUE(ConstruirNFCe(doc, nota.NFe, false, {}));
    EXPECT_EQ(nota.NFe.Det.Count(), 2u);
    EXPECT_EQ(nota.NFe.Total.ICMSTot.vICMS.formatar(2), "3.60");
}

// After the authorisation each item row of the movement takes the ICMS figures of its own item of
// the note, in the note's order: an exchange item (kind "X"), which the note carries but the
// document tax computation leaves out, keeps the rows after it on their own items.
TEST_F(GerarNfceTest, IcmsDaNotaGravadoEmCadaItemDoMovimento)
{
    vendaPaga(VendaA);
    db->exec("update vendadet set tipo='X' where codigo='3001'");
    db->exec("update estoque set icms=12 where codigo='3001'");
    const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA);
    ASSERT_EQ(r.Situacao, DanfeAutorizado) << r.Resposta.toStdString() << r.Erro.toStdString();
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 1);
    // 10,00 at 12 % on the exchange item, 10,00 at 18 % on the other.
    EXPECT_TRUE(notas[0].contains("<vICMS>1.20</vICMS>")) << notas[0].toStdString();
    EXPECT_EQ(value("select group_concat(codigo,':',cast(ValorBCIcms as decimal(10,2)),':',"
                    "cast(ValorIcms as decimal(10,2)) order by recno) from vendadet"),
              "3001:10.00:1.20,3002:10.00:1.80");
}

// The silent loader takes the issuer's city code with its reading of the movement where that is
// the lookup's answer, and looks it up by the cleaned name otherwise: the same code either way.
TEST_F(GerarNfceTest, CodigoDaCidadeDoEmitenteNaLeituraDaCarga)
{
    struct Caso
    {
        const char *uf, *cidade;
        int codigo;
    } casos[] = {
        {"SP", "Sao Paulo", 3550308},
        {"SP", "São Paulo", 3550308}, // looked up by the name without its accent
        {"sp", "Sao Paulo", 0},       // a state's code the list does not know
        {"SP", "Cidade Nenhuma", 0},
    };
    vendaPaga(VendaA);
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1/%2").arg(c.uf, c.cidade).toStdString());
        db->exec(QString("update empresa set SiglaEstado='%1',Cidade='%2'").arg(c.uf, c.cidade));
        DocumentoNFCe doc;
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
        EXPECT_EQ(doc.Partes.CodigoCidadeEmitente, c.codigo);
    }
}

// A note's steps read the shop's settings once each, never once for good: a setting another
// workstation changes between two notes reaches the next note, whichever routine reads it.
TEST_F(GerarNfceTest, AjusteMudadoEntreDuasNotasChegaANotaSeguinte)
{
    struct Caso
    {
        const char* nome;
        QStringList mudanca;
        std::function<QString(const nfe::TNFe&)> leitura;
        QString antes, depois;
    };
    const auto gtin = [](const nfe::TNFe& n) { return QString::fromStdString(n.Det[0].Prod.cEAN); };
    const std::vector<Caso> casos{
        {"opção da rede",
         {"insert into cfblob (nome,status) values ('nfceenviarcodfornecedor','T')"},
         gtin,
         "SEM GTIN",
         "7891234567895"},
        // Of an option held by more than one row, its first row counts, whatever the case of the
        // names.
        {"opção repetida",
         {"update cfblob set status='F' where nome='nfceenviarcodfornecedor'",
          "insert into cfblob (nome,status) values ('NFCeEnviarCodFornecedor','T')"},
         gtin,
         "7891234567895",
         "SEM GTIN"},
        {"opção da empresa",
         {"update empresa set nfeobservacaopadrao='T'"},
         [](const nfe::TNFe& n) {
             return QString::fromStdString(n.InfAdic.infCpl).contains("optante pelo simples nacional")
                        ? QStringLiteral("com a frase do Simples")
                        : QStringLiteral("sem a frase");
         },
         "sem a frase",
         "com a frase do Simples"},
        {"campo da empresa",
         {"update empresa set CodigoCnae='4771701'"},
         [](const nfe::TNFe& n) { return QString::fromStdString(n.Emit.CNAE); },
         "",
         "4771701"},
        {"NCM padrão da empresa",
         {"update configfiscal set nfcencmpadraovenda='30049091'",
          "update estoque set ncm='3004',tipoproduto='Produto' where codigo='3002'"},
         [this](const nfe::TNFe&) { return value("select ncm from estoque where codigo='3002'"); },
         "30049099",
         "30049091"},
    };
    vendaPaga(VendaA);
    db->exec("update vendadet set codigofornecedor='7891234567895' where codigo='3001'");
    PrepararComponenteNFCe("LOJA", VendaA, {"JOAO", {}});
    TZEDiNFe& componente = ComponenteNFCe();
    const auto construir = [&]() -> const nfe::TNFe& {
        DocumentoNFCe doc;
        EXPECT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
        EXPECT_TRUE(PrepararEmissaoNFCe(doc, false, false));
        componente.NotasFiscais.Clear();
        NotaFiscal& nota = componente.NotasFiscais.Add();
        EXPECT_TRUE(ConstruirNFCe(doc, nota.NFe, false, {}));
        return nota.NFe;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.leitura(construir()), c.antes);
        for (const QString& sql : c.mudanca)
            db->exec(sql);
        EXPECT_EQ(c.leitura(construir()), c.depois);
    }
}

// The pending row of a note built here is dated by the moment the note was (the server's clock
// read once for both), however late the row follows; a note dated otherwise since has its row
// dated by the server's clock as it reads when the row is written.
TEST_F(GerarNfceTest, LinhaPendenteDatadaPeloMomentoDaNota)
{
    vendaPaga(VendaA);
    PrepararComponenteNFCe("LOJA", VendaA, {"JOAO", {}});
    TZEDiNFe& componente = ComponenteNFCe();
    const qint64 notaEm = 1767323045, linhaEm = notaEm + 3600;
    const auto local = [](qint64 instante) {
        return QDateTime::fromSecsSinceEpoch(instante).toLocalTime().toString("yyyy-MM-dd hh:mm:ss");
    };
    const struct
    {
        const char* nome;
        bool datadaDeNovo;
        qint64 linha;
    } casos[] = {
        {"a nota como foi montada", false, notaEm},
        {"a nota datada de novo", true, linhaEm},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update venda set nf='',cnf=''");
        db->exec("delete from danfe");
        DocumentoNFCe doc;
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
        ASSERT_TRUE(PrepararEmissaoNFCe(doc, false, false));
        componente.NotasFiscais.Clear();
        NotaFiscal& nota = componente.NotasFiscais.Add();
        QvDbGlobal().Rede.execute("set timestamp=" + QString::number(notaEm));
        const bool montada = ConstruirNFCe(doc, nota.NFe, false, {});
        QvDbGlobal().Rede.execute("set timestamp=" + QString::number(linhaEm));
        // As the send does: the environment and the emission form are the component's.
        nota.NFe.Ide.tpAmb = componente.Configuracoes().WebServices().Ambiente;
        nota.NFe.Ide.tpEmis = ContextoNFCeGlobal().FormaEmissao();
        if (montada && c.datadaDeNovo)
            nota.NFe.Ide.dEmi.segundo = (nota.NFe.Ide.dEmi.segundo + 1) % 60;
        if (montada)
            NumerarEAssinarNFCe(doc, componente, nota);
        QvDbGlobal().Rede.execute("set timestamp=default");
        ASSERT_TRUE(montada);
        EXPECT_EQ(QString::fromStdString(nota.NFe.Ide.dEmi.data() + " " + nota.NFe.Ide.dEmi.hora_()),
                  c.datadaDeNovo ? local(notaEm + 1) : local(notaEm));
        EXPECT_EQ(value("select date_format(datahora,'%Y-%m-%d %H:%i:%s') from danfe"), local(c.linha));
    }
}

// A new note is dated by the server's clock as it stood when the build asked it, at the
// identification, though the server's clock moves while the items are built after it; the moment
// read for the note is that one too, and a build refused after the identification (contingency
// without its reason) still leaves the note and the moment read so dated.
TEST_F(GerarNfceTest, NotaDatadaPeloRelogioDoServidorQuandoAIdentificacaoOPede)
{
    vendaPaga(VendaA, 3);
    PrepararComponenteNFCe("LOJA", VendaA, {"JOAO", {}});
    const qint64 pedidoEm = 1767323045, itensEm = pedidoEm + 7200;
    const nfe::DataHora esperado = DataHoraDe(QDateTime::fromSecsSinceEpoch(pedidoEm).toLocalTime());
    const auto mesmo = [](const nfe::DataHora& a, const nfe::DataHora& b) {
        return a.ano == b.ano && a.mes == b.mes && a.dia == b.dia && a.hora == b.hora &&
               a.minuto == b.minuto && a.segundo == b.segundo;
    };
    for (const bool recusada : {false, true}) {
        SCOPED_TRACE(recusada ? "refused" : "built");
        db->exec("update venda set nf='',cnf=''");
        db->exec("delete from danfe");
        DocumentoNFCe doc;
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
        ASSERT_TRUE(PrepararEmissaoNFCe(doc, false, false));
        if (recusada) {
            doc.Partes.FormaEmissaoNFCe = 8;
            doc.Partes.MotivoContingencia.clear();
        }
        FormularioMontagemNFCe escolhas;
        int itens = 0;
        escolhas.ItemAdicional = [&itens](const ColunasItemNFCe&, const ProdutoImpostoNFCe&,
                                          nfe::TDetCollectionItem&, SomasItensNFCe&) {
            // The server's clock moves on while the items are built.
            if (++itens == 1)
                QvDbGlobal().Rede.execute("set timestamp=" + QString::number(itensEm));
            return true;
        };
        ContextoNFCeGlobal().MomentoEmissaoLido = {};
        nfe::TNFe nota;
        QvDbGlobal().Rede.execute("set timestamp=" + QString::number(pedidoEm));
        const bool montada = ConstruirNFCe(doc, nota, false, {}, escolhas);
        QvDbGlobal().Rede.execute("set timestamp=default");
        EXPECT_EQ(montada, !recusada);
        EXPECT_EQ(itens, recusada ? 0 : 3);
        EXPECT_TRUE(mesmo(nota.Ide.dEmi, esperado)) << nota.Ide.dEmi.data() << " " << nota.Ide.dEmi.hora_()
                                                    << " / " << esperado.data() << " " << esperado.hora_();
        EXPECT_EQ(ContextoNFCeGlobal().MomentoEmissaoLido.toSecsSinceEpoch(), pedidoEm);
    }
}

namespace {

// The statements the shop's two connections have sent so far, as the server counts them (each
// reading counts itself too).
qint64 ComandosEnviados()
{
    qint64 total = 0;
    for (Connection* c : {&QvDbGlobal().Rede, &QvDbGlobal().Local}) {
        const ResultSet r = c->query("show session status like 'Questions'");
        total += r.rows.empty() ? 0 : r.rows[0][1].value_or(QString()).toLongLong();
    }
    return total;
}

} // namespace

// A paid sale of 20 items taken to a signed, QR-coded NFC-e ready to send (loaded, checked,
// numbered, built, signed and stored as the pending row), against the bare select of the sale's
// rows plus the engine's build, signature and QR code of the same note from a filled model.
TEST_F(GerarNfceTest, DISABLED_VendaDeVinteItensAteANotaProntaParaEnviar)
{
    vendaPaga(VendaA, 20);
    PrepararComponenteNFCe("LOJA", VendaA, {"JOAO", {}});
    TZEDiNFe& componente = ComponenteNFCe();
    std::vector<double> inteiro, banco, motor, carga, preparo, montagem, gravacao, comandos;
    // The same on the processor: what the wall clock has more is waiting, mostly for the server.
    std::vector<double> cpuInteiro, cpuCarga, cpuPreparo, cpuMontagem, cpuGravacao, cpuMotor;
    // And on the server: its thread that serves the shop's connection, where it can be read.
    const ProcessadorDoServidor servidor(QvDbGlobal().Rede);
    std::vector<double> servidorInteiro, servidorBanco;
    nfe::TNFe preenchida;
    for (int rodada = 0; rodada < 9; ++rodada) {
        db->exec("update venda set nf='',cnf=''");
        db->exec("delete from danfe");
        const qint64 comandosAntes = ComandosEnviados();
        QElapsedTimer t, etapa;
        const std::optional<double> servidor0 = servidor.ms();
        t.start();
        etapa.start();
        const double cpu0 = MsDeProcessador();
        double cpuEtapa = cpu0;
        const auto fimDaEtapa = [&](std::vector<double>& relogio, std::vector<double>& processador) {
            relogio.push_back(etapa.nsecsElapsed() / 1e6);
            const double agora = MsDeProcessador();
            processador.push_back(agora - std::exchange(cpuEtapa, agora));
            etapa.restart();
        };
        DocumentoNFCe doc;
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", VendaA, "JOAO", "recno"), CargaNFCe::Carregada);
        fimDaEtapa(carga, cpuCarga);
        ASSERT_TRUE(PrepararEmissaoNFCe(doc, false, false));
        fimDaEtapa(preparo, cpuPreparo);
        componente.NotasFiscais.Clear();
        NotaFiscal& nota = componente.NotasFiscais.Add();
        ASSERT_TRUE(ConstruirNFCe(doc, nota.NFe, false, {}));
        // As the send does: the environment and the emission form are the component's.
        nota.NFe.Ide.tpAmb = componente.Configuracoes().WebServices().Ambiente;
        nota.NFe.Ide.tpEmis = ContextoNFCeGlobal().FormaEmissao();
        fimDaEtapa(montagem, cpuMontagem);
        NumerarEAssinarNFCe(doc, componente, nota);
        fimDaEtapa(gravacao, cpuGravacao);
        inteiro.push_back(t.nsecsElapsed() / 1e6);
        cpuInteiro.push_back(cpuEtapa - cpu0);
        if (const std::optional<double> agora = servidor.ms(); agora && servidor0)
            servidorInteiro.push_back(*agora - *servidor0);
        // Less the two readings of the counters that follow the one above.
        comandos.push_back(double(ComandosEnviados() - comandosAntes - 2));
        ASSERT_FALSE(nota.NFe.infNFeSupl.qrCode.empty());
        preenchida = nota.NFe;

        const std::optional<double> servidor1 = servidor.ms();
        t.restart();
        QvDbGlobal().Rede.query("select * from venda where empresa='LOJA' and numero=" +
                                ColocarAspas(VendaA));
        QvDbGlobal().Rede.query("select * from vendadet where empresa='LOJA' and numero=" +
                                ColocarAspas(VendaA) + " order by recno");
        banco.push_back(t.nsecsElapsed() / 1e6);
        if (const std::optional<double> agora = servidor.ms(); agora && servidor1)
            servidorBanco.push_back(*agora - *servidor1);
        t.restart();
        const double cpuAntesDoMotor = MsDeProcessador();
        componente.NotasFiscais.Clear();
        NotaFiscal& copia = componente.NotasFiscais.Add();
        copia.NFe = preenchida;
        copia.Assinar();
        motor.push_back(t.nsecsElapsed() / 1e6);
        cpuMotor.push_back(MsDeProcessador() - cpuAntesDoMotor);
    }
    const double a = Mediana(inteiro), b = Mediana(banco), m = Mediana(motor);
    std::printf("NFC-e de 20 itens pronta para enviar: %.2f ms (mediana de %zu)\n", a, inteiro.size());
    std::printf("Comparação: select da venda %.2f ms + montagem/assinatura/QR do motor %.2f ms = %.2f ms\n",
                b, m, b + m);
    std::printf(
        "Etapas: carga %.2f ms, preparo %.2f ms, montagem %.2f ms, número+assinatura+gravação %.2f ms\n",
        Mediana(carga), Mediana(preparo), Mediana(montagem), Mediana(gravacao));
    std::printf(
        "Razão %.2fx (meta <= 2x; meta absoluta <= 50 ms); parte do banco no caminho inteiro: %.0f%%\n",
        a / (b + m), 100.0 * (a - m) / a);
    std::printf("Processador: %.2f ms do caminho inteiro (carga %.2f, preparo %.2f, montagem %.2f, "
                "número+assinatura+gravação %.2f); o motor da comparação, %.2f ms\n",
                Mediana(cpuInteiro), Mediana(cpuCarga), Mediana(cpuPreparo), Mediana(cpuMontagem),
                Mediana(cpuGravacao), Mediana(cpuMotor));
    if (!servidorInteiro.empty())
        std::printf(
            "Processador do servidor (a sessão da loja): %.2f ms na nota (%.0f%% do caminho inteiro); "
            "%.2f ms no select da comparação\n",
            Mediana(servidorInteiro), 100.0 * Mediana(servidorInteiro) / a, Mediana(servidorBanco));
    std::printf("Comandos ao servidor por nota: %.0f\n", Mediana(comandos));
}

// Offline, on the shop's roll printer behind the print scheduler's raw queue: two receipts, and the
// QR code the printer draws is the one of the note stored.
TEST_F(GerarNfceTest, ContingenciaImprimeDuasViasNaFilaComOQRCodeDaNota)
{
    FilaCaptura fila;
    if (!FilaCaptura::disponivel())
        GTEST_SKIP() << "no private print scheduler outside tools/test";
    ASSERT_TRUE(fila.criar("nfce_offline_" + db->name()));
    recibo.ModeloImpressora = ppEscPosEpson;
    recibo.Impressora = fila.nome;
    recibo.MostraPreview = false;
    ComponenteNFCe().setDANFE(&recibo);
    vendaPaga(VendaA);
    autoridadeParada();
    const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA);
    ComponenteNFCe().setDANFE(nullptr);
    ASSERT_EQ(r.Situacao, DanfeOffline);
    EXPECT_TRUE(mensagens->saw(", não consegui acesso ao serviço da sefaz, entrarei em contingência!"));
    EXPECT_EQ(r.Impressoes, 2);
    const QByteArray impresso = fila.trabalho();
    ASSERT_FALSE(impresso.isEmpty());
    const QString xml = danfe("convert(xmlx using utf8mb4)");
    const QString qr = ExtrairEntreTags(xml, "<qrCode>", "</qrCode>")
                           .remove("<![CDATA[")
                           .remove("]]>")
                           .replace("&amp;", "&");
    ASSERT_FALSE(qr.isEmpty());
    EXPECT_TRUE(CodigosDaImagem(ImagemDoRasterEscPos(impresso)).contains("QR-Code:" + qr))
        << CodigosDaImagem(ImagemDoRasterEscPos(impresso)).join(' ').toStdString();
    // Both copies went through the queue.
    QProcess lpstat;
    lpstat.start("lpstat", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-W", "completed", "-o", fila.nome});
    lpstat.waitForFinished(10000);
    EXPECT_EQ(QString::fromUtf8(lpstat.readAllStandardOutput()).count(fila.nome + "-"), 2);
}

// A cashier's note whose reply never comes: the cashier is told the receipt comes with the
// authorisation, nothing is printed for the customer before it, and the receipt owed is printed
// once, when the note is authorised: by the background pass that asks about it, or at once by the
// next issue of the same sale.
TEST_F(GerarNfceTest, RespostaPerdidaNoCaixaAvisaEImprimeOCupomQuandoAutorizada)
{
    struct Caso
    {
        const char* nome;
        bool pelaPassagem; // authorised by the background pass, else by the cashier issuing again
    };
    for (const Caso& caso : {Caso{"passagem", true}, Caso{"nova emissão", false}}) {
        SCOPED_TRACE(caso.nome);
        db->exec("delete from danfe");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("update contador set NumNotaFiscalConsumidorEletronica=500");
        const qsizetype enviadasAntes = notasEnviadas().size();
        comRecibo();
        vendaPaga(VendaA);
        autoridade.Roteirizar(
            {{"enviNFe", QJsonObject{{"perder", true}}}, {"consSitNFe", QJsonObject{{"http500", true}}}});
        mensagens->shown.clear();
        const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA);
        EXPECT_EQ(r.Situacao, DanfePendente);
        EXPECT_EQ(r.Impressoes, 0);
        EXPECT_TRUE(previas->previas.empty());
        ASSERT_FALSE(mensagens->shown.empty());
        const QString aviso = mensagens->shown.back().text;
        EXPECT_TRUE(aviso.contains("a Sefaz não respondeu sobre a NFC-e nº 000501 da venda [" + VendaA + "]"))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains("o cupom será impresso assim que a Sefaz autorizá-la"))
            << aviso.toStdString();
        EXPECT_EQ(RecibosDevidosNFCe(), QStringList{"LOJA|" + VendaA});

        autoridade.Roteirizar({});
        if (caso.pelaPassagem) {
            const QString empresaAntes = EmpresaPadrao;
            EmpresaPadrao = "LOJA";
            VerificarReenvioNFCe();
            const ResultadoReenvioNFCe feito = AguardarReenvioNFCe();
            EXPECT_EQ(feito.Pendentes, 1);
            EXPECT_EQ(feito.Autorizadas, 1);
            EXPECT_EQ(feito.Recibos, 1);
            // The next tick owes nothing more.
            VerificarReenvioNFCe();
            EXPECT_EQ(AguardarReenvioNFCe().Recibos, 0);
            EmpresaPadrao = empresaAntes;
        } else {
            const ResultadoEnvioNFCe depois = EmitirNFCeVenda("LOJA", VendaA);
            EXPECT_EQ(depois.Desfecho, DesfechoEnvioNFCe::JaAutorizada);
            EXPECT_EQ(depois.Impressoes, 1);
            EXPECT_EQ(ImprimirRecibosDevidosNFCe(), 0);
        }
        EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
        EXPECT_EQ(previas->previas.size(), 1u);
        EXPECT_TRUE(RecibosDevidosNFCe().isEmpty());
        // SEFAZ holds one note: the one sent first, found by its key.
        EXPECT_EQ(notasEnviadas().size() - enviadasAntes, 1);
        ComponenteNFCe().setDANFE(nullptr);
        report::InstallReportDialogs(nullptr);
        previas = nullptr;
    }
}

// The receipts owed are kept in the program's folder, not in its memory: a program closed (or
// fallen) while a note was pending still prints the customer's receipt, once, when it is back and
// the note has been authorised meanwhile.
TEST_F(GerarNfceTest, CupomDevidoSobreviveAoReinicioDoPrograma)
{
    comRecibo();
    vendaPaga(VendaA);
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"perder", true}}}, {"consSitNFe", QJsonObject{{"http500", true}}}});
    ASSERT_EQ(EmitirNFCeVenda("LOJA", VendaA).Situacao, DanfePendente);
    const QString arquivo = QDir(PastaPrograma()).filePath("nfce_cupons_devidos.txt");
    QFile lista(arquivo);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly)) << "the owed receipt is on disk";
    const QByteArray gravada = lista.readAll();
    lista.close();
    EXPECT_TRUE(gravada.contains(("\tLOJA\t" + VendaA + "\n").toUtf8())) << gravada.toStdString();

    // The re-send authorises it and prints the receipt, which leaves the list. Then the list is
    // put back as a run that fell before that print would have left it.
    autoridade.Roteirizar({});
    const QString empresaAntes = EmpresaPadrao;
    EmpresaPadrao = "LOJA";
    VerificarReenvioNFCe();
    AguardarReenvioNFCe();
    EmpresaPadrao = empresaAntes;
    ASSERT_EQ(danfe("autorizacao"), DanfeAutorizado);
    EXPECT_FALSE(QFile::exists(arquivo)) << "paid receipts leave the list";
    previas->previas.clear();
    {
        QFile deixada(arquivo);
        ASSERT_TRUE(deixada.open(QIODevice::WriteOnly));
        deixada.write(gravada);
    }
    // The program back: its first tick prints the receipt once, the next owes nothing.
    EXPECT_EQ(RecibosDevidosNFCe(), QStringList{"LOJA|" + VendaA});
    EXPECT_EQ(ImprimirRecibosDevidosNFCe(), 1);
    EXPECT_EQ(previas->previas.size(), 1u);
    EXPECT_EQ(ImprimirRecibosDevidosNFCe(), 0);
    EXPECT_TRUE(RecibosDevidosNFCe().isEmpty());
    EXPECT_FALSE(QFile::exists(arquivo));
}

// A receipt owed stays owed while the note is pending, and goes without printing when the note
// ends otherwise (refused and dropped, cancelled): the customer never gets a receipt SEFAZ did not
// authorise.
TEST_F(GerarNfceTest, CupomDevidoSoSaiDaNotaAutorizada)
{
    comRecibo();
    vendaPaga(VendaA);
    autoridade.Roteirizar(
        {{"enviNFe", QJsonObject{{"perder", true}}}, {"consSitNFe", QJsonObject{{"http500", true}}}});
    EmitirNFCeVenda("LOJA", VendaA);
    ASSERT_EQ(RecibosDevidosNFCe().size(), 1);
    EXPECT_EQ(ImprimirRecibosDevidosNFCe(), 0);
    EXPECT_EQ(RecibosDevidosNFCe().size(), 1);
    db->exec("update danfe set autorizacao='Cancelada'");
    EXPECT_EQ(ImprimirRecibosDevidosNFCe(), 0);
    EXPECT_TRUE(RecibosDevidosNFCe().isEmpty());
    EXPECT_TRUE(previas->previas.empty());
}

// The cash desk links no receipt of its own: the note prints on the program's receipt, linked for
// that print only.
TEST_F(GerarNfceTest, CaixaSemReciboLigadoImprimeNoReciboDoPrograma)
{
    comRecibo();
    ComponenteNFCe().setDANFE(nullptr);
    const auto antes = ReciboCaixaNFCe();
    int pedidos = 0;
    ReciboCaixaNFCe() = [&] {
        ++pedidos;
        return static_cast<TZEDiDFeDANFeReport*>(&recibo);
    };
    vendaPaga(VendaA);
    const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", VendaA);
    ReciboCaixaNFCe() = antes;
    EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Erro.toStdString();
    EXPECT_EQ(r.Impressoes, 1);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(previas->previas.size(), 1u);
    EXPECT_EQ(ComponenteNFCe().DANFE(), nullptr);
}

// A denied note at the cash desk is SEFAZ's last word: the row reads "Denegada", the cashier is
// told what to do (the unattended issue only logs it), and nothing is cancelled: no event, no
// question, the sale and its number as they were.
TEST_F(GerarNfceTest, NotaDenegadaNoCaixaGravadaAvisadaENuncaCancelada)
{
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(log);
    db->exec("delete from " + log);
    DescartarLogPendente();
    struct Caso
    {
        int cStat;
        bool interativo;
        const char* venda;
    };
    for (const Caso& c : {Caso{301, true, "VN-00000011/a0"}, Caso{302, true, "VN-00000012/a0"},
                          Caso{110, false, "VN-00000013/a0"}}) {
        SCOPED_TRACE(c.cStat);
        const QString numero = QString::fromUtf8(c.venda);
        vendaPaga(numero);
        autoridade.Roteirizar({{"enviNFe", QJsonObject{{"rejeitar", c.cStat}}}});
        mensagens->shown.clear();
        const ResultadoEnvioNFCe r =
            c.interativo ? EmitirNFCeVenda("LOJA", numero) : GerarNFCe("LOJA", numero, false);
        EXPECT_EQ(r.Situacao, DanfeDenegada) << r.Erro.toStdString();
        EXPECT_EQ(danfe("autorizacao", numero), DanfeDenegada);
        EXPECT_EQ(
            mensagens->saw("a nota fiscal foi denominada como DENEGADA, verifique o procedimento a ser "
                           "feito. Caso deseje cancelar, tente o procedimento pelo movimento de estoque"),
            c.interativo);
        EXPECT_FALSE(mensagens->saw("será cancelada"));
        EXPECT_EQ(count("select count(*) from " + log +
                        " where operacao='NFC-e denegada' and detalhe like '%" + numero + "%'"),
                  1);
        EXPECT_EQ(count("select count(*) from venda where numero='" + numero + "' and tipo='1' and nf<>''"),
                  1);
        EXPECT_TRUE(RecibosDevidosNFCe().isEmpty());
    }
    EXPECT_EQ(count("select count(*) from venda"), 3);
    EXPECT_FALSE(raizesRecebidas().contains("envEvento"));
}

// A sale already issued is printed again when the cashier issues it, and left as it is by the
// NFC-e menu's batch: nothing sent, nothing printed.
TEST_F(GerarNfceTest, VendaJaEmitidaReimpressaSoNoCaixa)
{
    comRecibo();
    vendaPaga(VendaA);
    ASSERT_EQ(EmitirNFCeVenda("LOJA", VendaA).Situacao, DanfeAutorizado);
    ASSERT_EQ(previas->previas.size(), 1u);
    const ResultadoEnvioNFCe lote = GerarNFCe("LOJA", VendaA, false);
    EXPECT_EQ(lote.Desfecho, DesfechoEnvioNFCe::JaEmitida);
    EXPECT_EQ(lote.Situacao, DanfeAutorizado);
    EXPECT_EQ(previas->previas.size(), 1u);
    const ResultadoEnvioNFCe caixa = EmitirNFCeVenda("LOJA", VendaA);
    EXPECT_EQ(caixa.Desfecho, DesfechoEnvioNFCe::Reimpressa);
    EXPECT_EQ(caixa.Impressoes, 1);
    EXPECT_EQ(previas->previas.size(), 2u);
    EXPECT_EQ(notasEnviadas().size(), 1);
}

// A sale's issue stops for want of a party allowed to download the XML in its own words (a CNPJ
// or a CPF), before a number is drawn or anything is sent.
TEST_F(GerarNfceTest, VendaSemLeitoresDoXmlParaAntesDoNumero)
{
    vendaPaga(VendaA);
    db->exec("update empresa set SpedContadorCpf='',SpedContadorCnpj=''");
    EmitirNFCeVenda("LOJA", VendaA);
    EXPECT_TRUE(mensagens->saw(
        "Deve ser identificado por CNPJ ou CPF uma entidade que poderá realizar o download do XML!"));
    EXPECT_EQ(value("select coalesce(nf,'') from venda"), "");
    EXPECT_TRUE(notasEnviadas().isEmpty());
}

// The NFC-e menu's batch asks nobody and shows nothing: with SEFAZ out of reach the note goes
// offline as at the cash desk, its two receipts printed, and what would have been said is in the
// activity log.
TEST_F(GerarNfceTest, LoteNaoMostraNadaERegistraNoLog)
{
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(log);
    db->exec("delete from " + log);
    DescartarLogPendente();
    comRecibo();
    vendaPaga(VendaA);
    autoridadeParada();
    mensagens->shown.clear();
    const ResultadoEnvioNFCe r = GerarNFCe("LOJA", VendaA, false);
    EXPECT_EQ(r.Situacao, DanfeOffline);
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
    // Its offline note still prints the customer's two receipts.
    EXPECT_EQ(r.Impressoes, 2);
    EXPECT_EQ(count("select count(*) from " + log +
                    " where operacao='NFC-e em lote' and detalhe like '%entrarei em contingência%'"),
              1);
    // The cash desk says it.
    db->exec("update configfiscal set nfceformaemissao='0'");
    vendaPaga(VendaB);
    EmitirNFCeVenda("LOJA", VendaB);
    EXPECT_TRUE(mensagens->saw("entrarei em contingência"));
}

// An unattended issue stopped by a Simples Nacional item on a company of the normal regime says so
// under its own operation in the log; a normal-regime item on a Simples company, under the batch's.
TEST_F(GerarNfceTest, LoteRecusadoPeloCrtRegistraNoLog)
{
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(log);
    const struct
    {
        const char *crt, *situacao, *operacao, *texto;
    } casos[] = {
        {"3", "0102", "NFCe Codigo CRT", "o código CRT deve ser 1 para empresa (LOJA)"},
        {"1", "000", "NFC-e em lote", "o código CRT deve ser 3 para empresa (LOJA)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        db->exec("delete from " + log);
        DescartarLogPendente();
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        vendaPaga(VendaA);
        db->exec(QString("update configfiscal set crt='%1'").arg(c.crt));
        db->exec(QString("update estoque set tributaria='%1'").arg(c.situacao));
        db->exec(QString("update vendadet set sittrib='%1'").arg(c.situacao));
        mensagens->shown.clear();
        GerarNFCe("LOJA", VendaA, false);
        EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
        EXPECT_EQ(count("select count(*) from " + log + " where operacao='" + c.operacao +
                        "' and detalhe like '%" + c.texto + "%'"),
                  1);
        EXPECT_EQ(count("select count(*) from danfe where numero='" + QString(VendaA) +
                        "' and autorizacao='Autorizado'"),
                  0);
    }
}

namespace {

// The approximate-tax table of the machine with one row, the medicines' code 30049099.
bool EscreverTabelaIbptDosMedicamentos()
{
    QFile tabela(PastaSistema + "/TabelaIBPTaxSP15.1.B.csv");
    if (!tabela.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    tabela.write(
        "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
        "vigenciafim;chave;versao;fonte\r\n30049099;;0;Medicamentos;13.45;15.45;18.00;0.00;01/01/2026;"
        "31/12/2027;A1B2C3;26.2.A;IBPT\r\n");
    return true;
}

// Today's activity log, made when missing and emptied, the lines still pending dropped: its name.
QString LogDoDiaVazio(TestDatabase& db)
{
    const QString tabelaLog = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(tabelaLog);
    db.exec("delete from " + tabelaLog);
    DescartarLogPendente();
    return tabelaLog;
}

} // namespace

// A sale's note that carries approximate taxes while an item's code is missing from the table is
// logged under "NFC"; with every item's code in it nothing is logged.
TEST_F(GerarNfceTest, ItemSemCodigoNaTabelaDeTributosAproximadosFicaNoLog)
{
    ASSERT_TRUE(EscreverTabelaIbptDosMedicamentos());
    struct Caso
    {
        QString venda;
        const char* ncmSegundo;
        bool registra;
    } const casos[] = {{VendaA, "30049099", false}, {VendaB, "22029000", true}};
    const QString tabelaLog = LogDoDiaVazio(*db);
    const QString log = "select count(*) from " + tabelaLog +
                        " where operacao='NFC' and detalhe like '%Gerando nota com item sem NCM válido pelo "
                        "usuário ANA para %'";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.venda.toStdString());
        vendaPaga(c.venda);
        db->exec("update estoque set ncm='" + QString(c.ncmSegundo) + "' where codigo='3002'");
        const int antes = count(log);
        PrepararComponenteNFCe("LOJA", c.venda, {"JOAO", {}});
        DocumentoNFCe doc;
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", c.venda, "JOAO", "recno"), CargaNFCe::Carregada);
        ASSERT_TRUE(PrepararEmissaoNFCe(doc, false, false));
        TZEDiNFe& componente = ComponenteNFCe();
        componente.NotasFiscais.Clear();
        NotaFiscal& nota = componente.NotasFiscais.Add();
        // The user lets the item without a code through.
        if (c.registra)
            mensagens->answer("SIM");
        ASSERT_TRUE(ConstruirNFCe(doc, nota.NFe, false, {}));
        EXPECT_EQ(mensagens->saw("Não foi encontrado o código NCM válido para o item"), c.registra);
        ASSERT_TRUE(nota.NFe.Total.ICMSTot.vTotTrib.positivo());
        EXPECT_EQ(nota.NFe.Det[1].Imposto.vTotTrib.positivo(), !c.registra);
        EXPECT_EQ(count(log) - antes, c.registra ? 1 : 0);
    }
}

// An unattended issue (the NFC-e menu's batch, a correction's new issue) asks nobody about an item
// the approximate-tax table lacks: the note goes with that item's share at 0 and is logged, where
// the unanswered question stopped it and the sale was left without its note.
TEST_F(GerarNfceTest, LoteEmiteItemSemCodigoNaTabelaDeTributosAproximados)
{
    ASSERT_TRUE(EscreverTabelaIbptDosMedicamentos());
    const QString tabelaLog = LogDoDiaVazio(*db);
    vendaPaga(VendaA);
    db->exec("update estoque set ncm='22029000' where codigo='3002'");
    mensagens->shown.clear();
    const ResultadoEnvioNFCe r = GerarNFCe("LOJA", VendaA, false);
    QFile::remove(PastaSistema + "/TabelaIBPTaxSP15.1.B.csv");
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
    EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Resposta.toStdString() << r.Erro.toStdString();
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    EXPECT_EQ(
        count("select count(*) from " + tabelaLog + " where detalhe like '%Não foi encontrado o código%'"),
        0);
    EXPECT_EQ(count("select count(*) from " + tabelaLog +
                    " where operacao='NFC' and detalhe like '%Gerando nota com item sem NCM válido%'"),
              1);
    const QStringList notas = notasEnviadas();
    ASSERT_EQ(notas.size(), 1);
    EXPECT_TRUE(notas[0].contains("Valor Aproximado dos Tributos")) << notas[0].toStdString();
}

// The cash desk's note carries the responsible technician's code of the company's state, as the
// form's does, when the states' file is on the machine and covers model 65; without the file, or
// with a state not covering 65, none (nothing fetched, nothing said, no other state's code left).
TEST_F(GerarNfceTest, ResponsavelTecnicoDoEstadoNaNotaDoCaixa)
{
    const QString pasta = PastaSistema + "/schemas/idcsrt";
    QDir().mkpath(pasta);
    const QString arquivo = pasta + "/listaestados.ini";
    const struct
    {
        const char* conteudo; // none: no file
        int id;
    } casos[] = {
        {"idcsrt=7\ncsrt=G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO\nusarhashmod65=1\n", 7},
        {"idcsrt=7\ncsrt=G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO\nusarhashmod55=1\n", 0},
        {nullptr, 0},
    };
    auto& resp = ComponenteNFCe().Configuracoes().RespTec();
    int vendas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conteudo ? c.conteudo : "sem arquivo");
        QFile::remove(arquivo);
        if (c.conteudo) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Under the company's state.
            f.write(("[" + value("select siglaestado from empresa where descricao='LOJA'") + "]\n").toUtf8() +
                    c.conteudo);
        }
        resp.IdCSRT = 9;
        resp.CSRT = "OUTRO";
        const QString numero = "VN-0000009" + QString::number(++vendas) + "/a0";
        vendaPaga(numero);
        mensagens->shown.clear();
        EXPECT_EQ(EmitirNFCeVenda("LOJA", numero).Situacao, DanfeAutorizado);
        EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
        EXPECT_EQ(resp.IdCSRT, c.id);
        EXPECT_EQ(resp.CSRT.isEmpty(), c.id == 0);
    }
    QFile::remove(arquivo);
    resp.IdCSRT = 0;
    resp.CSRT.clear();
}

// The cash desk's note follows the company's choices in the settings file, as the form's follows
// its boxes: short descriptions, and the order number (the sale's plate) in each item.
TEST_F(GerarNfceTest, NotaDoCaixaSegueAsEscolhasDoArquivo)
{
    const QString arquivo = ArquivoConfiguracaoNFCe();
    QFile anterior(arquivo);
    const QByteArray antes = anterior.open(QIODevice::ReadOnly) ? anterior.readAll() : QByteArray();
    anterior.close();
    const bool existia = QFile::exists(arquivo);
    for (const bool escolhidas : {false, true}) {
        SCOPED_TRACE(escolhidas);
        ConfiguracaoFormNFCe c = LerConfiguracaoFormNFCe("LOJA");
        c.DescricaoResumida = c.EnviaNumPedido = escolhidas;
        ASSERT_TRUE(GravarConfiguracaoFormNFCe("LOJA", c));
        const QString numero = escolhidas ? VendaB : VendaA;
        vendaPaga(numero);
        db->exec("update venda set placa='PED-7' where numero='" + numero + "'");
        ASSERT_EQ(EmitirNFCeVenda("LOJA", numero).Situacao, DanfeAutorizado);
        const nfe::TNFe& nota = ComponenteNFCe().NotasFiscais[0].NFe;
        ASSERT_EQ(nota.Det.Count(), 2u);
        // The second item (the first carries the homologation text).
        EXPECT_EQ(nota.Det[1].Prod.xProd, escolhidas ? "Dipirona" : "Dipirona 500mg 3002");
        EXPECT_EQ(nota.Det[1].Prod.xPed, escolhidas ? "PED-7" : "");
    }
    if (existia) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(antes);
    } else {
        QFile::remove(arquivo);
    }
}

// The cash desk's receipt follows the settings file as the NFC-e form's receipt does: the roll's
// width and side margins of the "danfe" section, the decimals of quantities and unit prices of the
// company's section; a file without them gives the file's defaults (a margin below zero none).
// The company's "Visualizar" reaches the component at the cash desk. The shop prints the items.
TEST_F(GerarNfceTest, ReciboDoCaixaSegueLarguraMargensECasasDoArquivo)
{
    const QString arquivo = ArquivoConfiguracaoNFCe();
    ASSERT_FALSE(QFile::exists(arquivo));
    db->exec("delete from cfblob where nome='nfceexibiritens'");
    db->exec("insert into cfblob (nome,status) values ('nfceexibiritens','T')");
    comRecibo();
    ComponenteNFCe().setDANFE(nullptr);
    const auto antes = ReciboCaixaNFCe();
    InstalarReciboCaixaNFCe();
    struct Caso
    {
        const char* numero;
        const char *largura, *direita, *esquerda, *casasQtde, *casasVenda;
        double larguraMm, direitaMm, esquerdaMm;
        int casasQuantidade;
        const char* unitario;
        // The company's "Visualizar": the authority's messages shown at the cash desk.
        const char* visualizar;
    };
    const Caso casos[] = {
        {"VN-00000001/a0", "226", "2", "3,5", "3", "4", 60, 2, 3.5, 3, "5,0000", "1"},
        // The keys left out: 280 wide, the left margin's -1 drawn at the sheet's edge, whole
        // quantities and two decimals of price.
        {"VN-00000002/a0", nullptr, nullptr, nullptr, "-1", "1", 74, 0, 0, 0, "5,00", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        {
            QFile::remove(arquivo);
            IniFile ini(arquivo);
            const auto gravar = [&ini](const char* secao, const char* chave, const char* valor) {
                if (valor)
                    ini.GravarTexto(secao, chave, valor);
            };
            gravar("danfe", "largurapagina", c.largura);
            gravar("danfe", "margemdireita", c.direita);
            gravar("danfe", "margemesquerda", c.esquerda);
            gravar("LOJA", "casasqtde", c.casasQtde);
            gravar("LOJA", "casasvenda", c.casasVenda);
            gravar("LOJA", "Visualizar", c.visualizar);
            ASSERT_TRUE(ini.Salvar());
        }
        previas->folhas.clear();
        previas->textos.clear();
        vendaPaga(c.numero);
        const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", c.numero);
        EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Erro.toStdString();
        EXPECT_EQ(r.Impressoes, 1);
        ASSERT_EQ(previas->folhas.size(), 1u);
        const report::PageSettings& folha = previas->folhas[0];
        EXPECT_DOUBLE_EQ(folha.size.size(QPageSize::Millimeter).width(), c.larguraMm);
        EXPECT_DOUBLE_EQ(folha.marginsMm.right(), c.direitaMm);
        EXPECT_DOUBLE_EQ(folha.marginsMm.left(), c.esquerdaMm);
        // Each item's second line: the quantity, then "UN X" and the unit price in the file's
        // decimals (a whole quantity prints whole whatever its decimals).
        const QRegularExpression preco("\\bUN\\s+X\\s+" + QRegularExpression::escape(c.unitario) + "\\s");
        EXPECT_TRUE(preco.match(previas->textos[0]).hasMatch()) << previas->textos[0].toStdString();
        EXPECT_EQ(ReciboCaixaConfiguradoNFCe()->CasasDecimais.qCom(), c.casasQuantidade);
        EXPECT_EQ(ComponenteNFCe().Configuracoes().WebServices().Visualizar, c.visualizar != nullptr);
    }
    ReciboCaixaNFCe() = antes;
    QFile::remove(arquivo);
    db->exec("delete from cfblob where nome='nfceexibiritens'");
    EXPECT_EQ(ComponenteNFCe().DANFE(), nullptr);
}

// The cash desk's receipt prints the note's items as the shop's option "nfceexibiritens" says, as
// the NFC-e form's and the NFC-e menu's receipts do: off, the receipt carries the totals alone.
TEST_F(GerarNfceTest, ReciboDoCaixaImprimeOsItensConformeAOpcao)
{
    comRecibo();
    ComponenteNFCe().setDANFE(nullptr);
    const auto antes = ReciboCaixaNFCe();
    InstalarReciboCaixaNFCe();
    const struct
    {
        const char* numero;
        const char* opcao; // the option's status; null: no row
        bool itens;
    } casos[] = {
        {"VN-00000001/a0", "T", true},
        {"VN-00000002/a0", "F", false},
        {"VN-00000003/a0", nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        db->exec("delete from cfblob where nome='nfceexibiritens'");
        if (c.opcao)
            db->exec(QString("insert into cfblob (nome,status) values ('nfceexibiritens','") + c.opcao +
                     "')");
        previas->textos.clear();
        vendaPaga(c.numero);
        const ResultadoEnvioNFCe r = EmitirNFCeVenda("LOJA", c.numero);
        EXPECT_EQ(r.Situacao, DanfeAutorizado) << r.Erro.toStdString();
        ASSERT_EQ(previas->textos.size(), 1u);
        EXPECT_EQ(previas->textos[0].contains("Dipirona"), c.itens) << previas->textos[0].toStdString();
        EXPECT_TRUE(previas->textos[0].contains("20,00")) << previas->textos[0].toStdString();
    }
    db->exec("delete from cfblob where nome='nfceexibiritens'");
    ReciboCaixaNFCe() = antes;
    EXPECT_EQ(ComponenteNFCe().DANFE(), nullptr);
}

// The cash desk's issue shows its steps in the progress window and closes it at the end; the
// sales' batch shows none.
TEST_F(GerarNfceTest, EmissaoDoCaixaMostraSeusPassos)
{
    {
        ScopedScriptedProgress progresso;
        vendaPaga(VendaA);
        ASSERT_EQ(EmitirNFCeVenda("LOJA", VendaA).Situacao, DanfeAutorizado);
        // In the order they come.
        QStringList passos;
        for (const auto& p : progresso->reports)
            if (passos.isEmpty() || passos.last() != p.text)
                passos << p.text;
        qsizetype depois = -1;
        for (const char* passo : {"Gerando NFCe...", "Adicionando itens da nota...", "Totalizando nota...",
                                  "Informando pagamentos...", "Iniciando a geração da NFce agora...",
                                  "Nfce Gerada ...", "Enviando dados para sefaz...", "Testando Xml...",
                                  "Fim dos testes do Xml...", "Salvando Danfe ...", "Danfe Salvo..."}) {
            const qsizetype aqui = passos.indexOf(QString::fromUtf8(passo));
            EXPECT_GT(aqui, depois) << passo << " in " << passos.join(" | ").toStdString();
            depois = std::max(depois, aqui);
        }
        ASSERT_FALSE(progresso->reports.empty());
        EXPECT_EQ(progresso->reports.back().title, "fechar");
    }
    ScopedScriptedProgress progresso;
    vendaPaga(VendaB);
    GerarNFCe("LOJA", VendaB, false);
    EXPECT_TRUE(progresso->reports.empty());
}

// A failure while the cash desk issues the note closes the progress window and names the sale,
// which stays posted for a later issue.
TEST_F(GerarNfceTest, FalhaNaEmissaoDoCaixaFechaOProgressoENomeiaAVenda)
{
    ScopedScriptedProgress progresso;
    vendaPaga(VendaA);
    // The server refuses to record the note.
    db->exec("drop trigger if exists danfe_recusada");
    db->exec("create trigger danfe_recusada before insert on danfe for each row "
             "signal sqlstate '45000' set message_text='nota recusada pelo servidor'");
    EmitirNFCeVenda("LOJA", VendaA);
    db->exec("drop trigger danfe_recusada");
    EXPECT_TRUE(
        mensagens->saw("Erro ao tentar gerar NFC-e, verifique e volte a tentar o número da venda gerada é "
                       "[" +
                       VendaA + "] : \r\n"))
        << mensagens->last().text.toStdString();
    ASSERT_FALSE(progresso->reports.empty());
    EXPECT_EQ(progresso->reports.back().title, "fechar");
    EXPECT_EQ(count("select count(*) from venda where numero=" + ColocarAspas(VendaA)), 1);
    mensagens->shown.clear();
}

// A receipt that cannot be printed leaves the note authorised and recorded, and the cashier is told.
TEST_F(GerarNfceTest, ReciboQueNaoImprimeAvisaOCaixa)
{
    comRecibo();
    recibo.MostraPreview = false;
    recibo.ModeloImpressora = ppEscPosEpson;
    recibo.PortaImpressora = pasta.filePath("sem-pasta/porta");
    vendaPaga(VendaA);
    EXPECT_EQ(EmitirNFCeVenda("LOJA", VendaA).Situacao, DanfeAutorizado);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
    EXPECT_TRUE(mensagens->saw(", erro ao imprimir NFCE: \n")) << mensagens->last().text.toStdString();
}

// A sale with an item under ICMS-ST never reaches SEFAZ as an NFC-e: the cash desk tells the
// cashier the item's problem and the NFC-e menu's batch logs it, before a number is drawn or a
// note signed.
TEST_F(GerarNfceTest, ItemComIcmsStParaAntesDoNumeroEmTodaEmissao)
{
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(log);
    const QString problema = QStringLiteral("O item [3002] está com alíquota de ICMS ST, o que não é "
                                            "permitido para NFCe, mesmo deve ser removido!");
    const struct
    {
        const char* caminho;
        std::function<void()> emitir;
        bool mostrada; // told on the screen, or in the activity log
    } casos[] = {
        {"cash desk", [] { EmitirNFCeVenda("LOJA", VendaA); }, true},
        {"NFC-e menu's batch", [] { GerarNFCe("LOJA", VendaA, false); }, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        db->exec("delete from " + log);
        DescartarLogPendente();
        for (const char* t : {"venda", "vendadet", "recpag", "danfe"})
            db->exec(QString("delete from ") + t);
        vendaPaga(VendaA);
        db->exec("update vendadet set sittrib='010',icmssubstituicao=18,mva=0.4 where codigo='3002'");
        mensagens->shown.clear();
        c.emitir();
        if (c.mostrada) {
            ASSERT_FALSE(mensagens->shown.empty());
            EXPECT_EQ(mensagens->last().title, "Dados Incorretos!");
            EXPECT_TRUE(mensagens->last().text.contains(problema)) << mensagens->last().text.toStdString();
        } else {
            EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
            EXPECT_EQ(count("select count(*) from " + log +
                            " where detalhe like '%ICMS ST, o que não é permitido%'"),
                      1);
        }
        EXPECT_EQ(value("select coalesce(nf,'') from venda"), "");
        EXPECT_EQ(count("select count(*) from danfe"), 0);
        EXPECT_TRUE(notasEnviadas().isEmpty());
    }
}

// A sale with an item that carries IPI, by its rate (the item's IPI group) or by its value alone (the
// note's IPI total), never reaches SEFAZ as an NFC-e: the cash desk tells the cashier to issue an NF-e
// and the NFC-e menu's batch logs it, before a number is drawn or a note signed.
TEST_F(GerarNfceTest, ItemComIpiParaAntesDoNumeroEmTodaEmissao)
{
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(log);
    const QString problema =
        QStringLiteral("O item [3002] tem IPI, que a NFC-e não aceita: emita uma NF-e para esta venda!");
    const struct
    {
        const char* caso;
        std::function<void()> emitir;
        bool mostrada; // told on the screen, or in the activity log
        const char* ipi;
    } casos[] = {
        {"cash desk, rate and value", [] { EmitirNFCeVenda("LOJA", VendaA); }, true,
         "ipi=10,vlipi=1,ipicst='50'"},
        {"cash desk, value alone", [] { EmitirNFCeVenda("LOJA", VendaA); }, true, "ipi=0,vlipi=1"},
        {"NFC-e menu's batch, rate alone", [] { GerarNFCe("LOJA", VendaA, false); }, false,
         "ipi=10,vlipi=0,ipicst='50'"},
        {"NFC-e menu's batch, value alone", [] { GerarNFCe("LOJA", VendaA, false); }, false, "vlipi=1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db->exec("delete from " + log);
        DescartarLogPendente();
        for (const char* t : {"venda", "vendadet", "recpag", "danfe"})
            db->exec(QString("delete from ") + t);
        vendaPaga(VendaA);
        db->exec(QString("update vendadet set ") + c.ipi + " where codigo='3002'");
        mensagens->shown.clear();
        c.emitir();
        if (c.mostrada) {
            // The last message, none when the cashier was told nothing.
            const auto dita =
                mensagens->shown.empty() ? decltype(mensagens->shown)::value_type{} : mensagens->last();
            EXPECT_EQ(dita.title, "Dados Incorretos!");
            EXPECT_TRUE(dita.text.contains(problema)) << dita.text.toStdString();
            EXPECT_FALSE(dita.text.contains("[3001]")) << dita.text.toStdString();
        } else {
            EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
            EXPECT_EQ(
                count("select count(*) from " + log + " where detalhe like '%[3002] tem IPI, que a NFC-e%'"),
                1);
        }
        EXPECT_EQ(value("select coalesce(nf,'') from venda"), "");
        EXPECT_EQ(count("select count(*) from danfe"), 0);
        EXPECT_TRUE(notasEnviadas().isEmpty());
    }
}
