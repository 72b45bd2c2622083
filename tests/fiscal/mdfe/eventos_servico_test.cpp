// Every kind of MDF-e event sent to the authority stand-in: written, signed, checked by the stand-in
// against the event schema and the schema of its detail, registered, saved as a processed event;
// and the query of the manifests not closed, and the distribution.
#include "manifestos_exemplo.h"
#include "support/componente_mdfe_teste.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/mdfe_exception.h"
#include "fiscal/mdfe/webservices/web_services_mdfe.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace mdfe;

namespace {

// Turns on the saving of events for all the tests below. That is what gives meaning to the ones
// that look for saved files and find none: the saving was on, and the refusal kept the file from
// being written.
class EventosMDFe : public ComAutoridadeMDFe
{
protected:
    void SetUp() override
    {
        // The base class goes first, since it prepares the component and the authority that the
        // next line and the tests use.
        ComAutoridadeMDFe::SetUp();
        componente.Configuracoes().Arquivos().SalvarEvento = true;
    }
};

// Fills one payment for the two events that carry it. The sums agree: a single component of 900, a
// contract of 900 and one instalment of 900. A change to one of them should be made to the others
// too.
void pagamento(TDetEvento& d)
{
    auto& p = d.infPag.New();
    p.xNome = QStringLiteral("TRANSPORTADOR AUTONOMO");
    p.CNPJCPF = QStringLiteral("12345678909");
    auto& c = p.Comp.New();
    c.tpComp = cpDespesas;
    c.vComp = 900;
    p.vContrato = 900;
    p.indPag = ipPrazo;
    auto& prazo = p.infPrazo.New();
    // Written with three digits: this 1 is the <nParcela>001</nParcela> that the
    // AlteracaoPagamento case looks for.
    prazo.nParcela = 1;
    prazo.dVenc = QDateTime(QDate(2026, 6, 5), QTime(0, 0));
    prazo.vParcela = 900;
    p.tpAntecip = anNaoPermite;
    p.infBanc.codBanco = QStringLiteral("001");
    p.infBanc.codAgencia = QStringLiteral("1234");
}

struct CasoEvento
{
    const char* nome;
    TpcnTpEvento tipo;
    // A plain function pointer, so the lambdas of the cases cannot capture anything; the protocol,
    // known only at run time, is passed in as an argument.
    void (*detalhar)(TDetEvento&, const QString& protocolo);
    // A piece of XML that must turn up in the registered event. It shows that the right detail
    // group was written or, where it holds a value, that the value was formatted as the layout
    // wants.
    const char* detalhe;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one EventosMDFe already has.
class CadaEvento : public EventosMDFe, public ::testing::WithParamInterface<CasoEvento>
{
};

TEST_P(CadaEvento, RegistradoPelaAutoridadeESalvoComoProcessado)
{
    // The type's position gives each case its own manifest number: 32 for the cancellation at 2,
    // 87 for the event at 57. autorizar returns the key and leaves the manifest loaded, with its
    // protocol, as Items(0).
    const QString chave = autorizar(30 + int(GetParam().tipo));
    TInfEvento& e = novoEvento(GetParam().tipo);
    e.chMDFe = chave;
    GetParam().detalhar(e.detEvento, componente.Manifestos.Items(0).MDFe.procMDFe.nProt);
    ASSERT_TRUE(componente.EnviarEvento(7));
    // The list also holds the authorisation made by autorizar, so the manifest's own request is
    // checked along with the event's.
    for (const auto& r : autoridade->Requisicoes()) {
        EXPECT_TRUE(r.esquemaValido) << r.raiz.toStdString() << ": " << r.erros.join('\n').toStdString();
        EXPECT_TRUE(r.assinaturaValida) << r.raiz.toStdString() << ": " << r.erros.join('\n').toStdString();
    }
    const TInfEventoCollectionItem& item = componente.EventoMDFe.Evento.Items(0);
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    // The whole result reaches the event the form and the printout read, not only its status.
    EXPECT_EQ(item.RetInfEvento.chMDFe, chave);
    EXPECT_EQ(item.RetInfEvento.nSeqEvento, 1);
    EXPECT_EQ(item.RetInfEvento.tpEvento, GetParam().tipo);
    EXPECT_EQ(item.RetInfEvento.verAplic, QStringLiteral("RS20240101"));
    // A key starts with the two digits of its state, and the answer must name that same state as
    // the organ.
    EXPECT_EQ(item.RetInfEvento.cOrgao, chave.left(2).toInt());
    EXPECT_FALSE(item.RetInfEvento.xEvento.isEmpty());
    EXPECT_TRUE(item.RetInfEvento.Id.startsWith(QStringLiteral("ID"))) << item.RetInfEvento.Id.toStdString();
    // "ID" plus 6 digits of event type, 44 of key and 2 of sequence: 2 + 6 + 44 + 2 = 54.
    EXPECT_EQ(item.InfEvento.Id.size(), 54);
    EXPECT_EQ(item.InfEvento.nSeqEvento, 1);
    EXPECT_TRUE(item.RetInfEvento.XML.contains(QString::fromLatin1(GetParam().detalhe)));
    ASSERT_TRUE(QFileInfo::exists(item.RetInfEvento.NomeArquivo))
        << item.RetInfEvento.NomeArquivo.toStdString();
    // The file is named by the digits of the Id, so the type, the key and the sequence are all in
    // the name, and two events of one manifest do not share a file.
    EXPECT_TRUE(item.RetInfEvento.NomeArquivo.endsWith(SomenteNumeros(item.InfEvento.Id) +
                                                       QStringLiteral("-procEventoMDFe.xml")));

    // The saved processed event reads back to the same event.
    TRetEventoMDFe lido;
    // LerXml works on the text held in XmlRetorno, so the file's content has to be put there
    // first.
    lido.XmlRetorno = LerTexto(item.RetInfEvento.NomeArquivo);
    ASSERT_TRUE(lido.LerXml()) << lido.Erro.toStdString();
    EXPECT_EQ(lido.InfEvento.tpEvento, GetParam().tipo);
    EXPECT_EQ(lido.InfEvento.chMDFe, chave);
    ASSERT_EQ(lido.retInfEvento.Count(), 1u);
    // The protocol is compared with the one in memory, which shows that the file holds the
    // authority's answer as well as the event sent.
    EXPECT_EQ(lido.retInfEvento.Items(0).RetInfEvento.nProt, item.RetInfEvento.nProt);
}

INSTANTIATE_TEST_SUITE_P(Tipos, CadaEvento,
                         ::testing::Values(
                             // The cancellation takes the protocol of the loaded manifest.
                             CasoEvento{"Cancelamento", evCancelamento,
                                        [](TDetEvento& d, const QString&) {
                                            d.xJust = QStringLiteral("Carga nao embarcada no veiculo");
                                        },
                                        "<evCancMDFe>"},
                             CasoEvento{"Encerramento", evEncerramento,
                                        [](TDetEvento& d, const QString& p) {
                                            // The closing event sets the protocol itself, from the
                                            // manifest just authorised; the cancellation case
                                            // above leaves it out.
                                            d.nProt = p;
                                            d.dtEnc = QDateTime(QDate(2026, 5, 5), QTime(0, 0));
                                            d.cUF = 31;
                                            // The municipality's code begins with the code of its
                                            // state, 31, set on the line above; the two have to be
                                            // changed together.
                                            d.cMun = 3106200;
                                            // tiSim is written as 1, which is the element this
                                            // case looks for in the registered XML.
                                            d.indEncPorTerceiro = tiSim;
                                        },
                                        "<indEncPorTerceiro>1</indEncPorTerceiro>"},
                             CasoEvento{"InclusaoCondutor", evInclusaoCondutor,
                                        [](TDetEvento& d, const QString&) {
                                            d.xNome = QStringLiteral("MARIA DE SOUZA");
                                            d.CPF = QStringLiteral("11144477735");
                                        },
                                        "<evIncCondutorMDFe>"},
                             CasoEvento{"InclusaoDFe", static_cast<TpcnTpEvento>(57),
                                        [](TDetEvento& d, const QString& p) {
                                            d.nProt = p;
                                            d.cMunCarrega = 3550308;
                                            d.xMunCarrega = QStringLiteral("SAO PAULO");
                                            auto& i = d.infDoc.New();
                                            i.cMunDescarga = 3106200;
                                            i.xMunDescarga = QStringLiteral("BELO HORIZONTE");
                                            // The document added is an NF-e, model 55, so its key
                                            // goes into chNFe.
                                            i.chNFe = exemplo::ChaveDocumento(55, 9001);
                                        },
                                        "<evIncDFeMDFe>"},
                             CasoEvento{"PagamentoOperacao", static_cast<TpcnTpEvento>(61),
                                        [](TDetEvento& d, const QString& p) {
                                            d.nProt = p;
                                            // Written with five digits: this 1 becomes the
                                            // <qtdViagens>00001</qtdViagens> expected below.
                                            d.infViagens.qtdViagens = 1;
                                            d.infViagens.nroViagem = 1;
                                            pagamento(d);
                                        },
                                        "<qtdViagens>00001</qtdViagens>"},
                             CasoEvento{"ConfirmacaoServico", static_cast<TpcnTpEvento>(69),
                                        [](TDetEvento& d, const QString& p) { d.nProt = p; },
                                        "<evConfirmaServMDFe>"},
                             CasoEvento{"AlteracaoPagamento", static_cast<TpcnTpEvento>(70),
                                        [](TDetEvento& d, const QString& p) {
                                            d.nProt = p;
                                            pagamento(d);
                                        },
                                        "<nParcela>001</nParcela>"}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(EventosMDFe, EventoRecusadoSobeComOMotivo)
{
    const QString chave = autorizar(40);
    // Set after autorizar and keyed by the root of the request, so that only event requests are
    // answered with 631.
    autoridade->Roteirizar({{"eventoMDFe", QJsonObject{{"rejeitar", 631}}}});
    TInfEvento& e = novoEvento(evCancelamento);
    e.chMDFe = chave;
    e.detEvento.xJust = QStringLiteral("Carga nao embarcada no veiculo");
    try {
        componente.EnviarEvento(1);
        // Reached only if the send returns normally. With no log handler set, a refusal by the
        // authority has to come out as an exception.
        FAIL() << "a recusa não subiu";
    } catch (const EZEDiDFeException& ex) {
        EXPECT_TRUE(ex.Mensagem().contains(QStringLiteral("Duplicidade de evento"))) << ex.what();
    }
    // A log handler that takes the refusal gets it back as the answer.
    componente.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    EXPECT_FALSE(componente.EnviarEvento(2));
    // Both sends were refused, so there must be no processed event on disk even with the saving
    // turned on.
    EXPECT_TRUE(salvos(QStringLiteral("*-procEventoMDFe.xml")).isEmpty());
}

// An event the signer cannot sign (the token is gone, or it fails in a way of its own) is never
// sent, not even empty or unsigned, when the log handler takes the refusal: the call stops at the
// signature, its refusal is the one error logged, and the send answers false.
TEST_F(EventosMDFe, EventoSemAssinaturaNaoSaiMesmoComARecusaTomadaPeloLog)
{
    const struct
    {
        const char* nome;
        TpcnTpEvento tipo;
        void (*detalhar)(TDetEvento&, const QString& protocolo);
        // Throws either the library's own exception or a plain std::runtime_error. Both must end
        // the same way: one logged error, nothing sent and false returned.
        void (*falhar)();
        const char* causa;
    } casos[] = {
        {"cancelamento, token removido", evCancelamento,
         [](TDetEvento& d, const QString&) { d.xJust = QStringLiteral("Carga nao embarcada no veiculo"); },
         [] { throw EZEDiDFeException(QStringLiteral("token removido")); }, "token removido"},
        {"encerramento, falha do assinador", evEncerramento,
         [](TDetEvento& d, const QString& p) {
             d.nProt = p;
             d.dtEnc = QDateTime(QDate(2026, 5, 5), QTime(0, 0));
             d.cUF = 31;
             d.cMun = 3106200;
         },
         [] { throw std::runtime_error("leitor desconectado"); }, "leitor desconectado"},
        {"inclusão de condutor, token removido", evInclusaoCondutor,
         [](TDetEvento& d, const QString&) {
             d.xNome = QStringLiteral("MARIA DE SOUZA");
             d.CPF = QStringLiteral("11144477735");
         },
         [] { throw EZEDiDFeException(QStringLiteral("token removido")); }, "token removido"},
    };
    QStringList log;
    int numero = 50;
    for (const auto& c : casos) {
        // Adds the name of the case to any failure below; without it the messages would not tell
        // which turn of the loop failed.
        SCOPED_TRACE(c.nome);
        // Both handlers from the turn before are removed before autorizar, which signs a manifest
        // of its own. The failing one would stop that signature, and the log handler could hide
        // the error.
        componente.OnGerarLog = nullptr;
        componente.SSL().AntesDeAssinar = nullptr;
        const QString chave = autorizar(numero++);
        TInfEvento& e = novoEvento(c.tipo);
        e.chMDFe = chave;
        c.detalhar(e.detEvento, componente.Manifestos.Items(0).MDFe.procMDFe.nProt);
        // Set only after the authorisation, so the lines collected belong to the sending of the
        // event.
        componente.OnGerarLog = [&](const QString& l, bool& tratado) {
            log << l;
            tratado = true;
        };
        // The function pointer is copied into the handler, which therefore does not refer to the
        // loop variable. It is called before the signature is made, and its exception stands for
        // the signer's failure.
        componente.SSL().AntesDeAssinar = [falhar = c.falhar](QString&, const QString&, const QString&,
                                                              const QString&, const QString&,
                                                              const QString&) { falhar(); };
        // Taken after the authorisation, whose request is already counted; from here on the number
        // must not move.
        const auto antes = autoridade->Requisicoes().size();
        log.clear();
        try {
            EXPECT_FALSE(componente.EnviarEvento(8));
        } catch (const std::exception& falha) {
            // An exception that gets out is recorded as a failure and the loop goes on, so one bad
            // case does not hide the others.
            ADD_FAILURE() << falha.what();
        }
        EXPECT_EQ(autoridade->Requisicoes().size(), antes);
        // The log may hold other lines; only those that start with "ERRO: " and have text after it
        // are counted.
        const QStringList erros = log.filter(QRegularExpression("^ERRO: .+"));
        ASSERT_EQ(erros.size(), 1) << log.join('\n').toStdString();
        // Compared whole: the fixed beginning followed by the cause exactly as the signer gave it,
        // for both kinds of exception.
        EXPECT_EQ(erros[0],
                  QStringLiteral("ERRO: Falha ao assinar o Envio de Evento ") + QString::fromLatin1(c.causa));
        // A status of 0 shows that no answer was taken in for this event.
        EXPECT_EQ(componente.EventoMDFe.Evento.Items(0).RetInfEvento.cStat, 0);
    }
    // The handler refers to `log`, a local of this test, while the component belongs to the
    // fixture and lives longer; left in place it would point at a list already destroyed.
    componente.OnGerarLog = nullptr;
    componente.SSL().AntesDeAssinar = nullptr;
    EXPECT_TRUE(salvos(QStringLiteral("*-procEventoMDFe.xml")).isEmpty());
}

// An event signed as text (a handler before the signing is set; this one only looks) is checked
// against the schemas as it was signed, and goes out signed and registered like one signed in the
// tree.
TEST_F(EventosMDFe, EventoAssinadoComoTextoSaiAssinado)
{
    const QString chave = autorizar(55);
    TInfEvento& e = novoEvento(evCancelamento);
    e.chMDFe = chave;
    e.detEvento.xJust = QStringLiteral("Carga nao embarcada no veiculo");
    QStringList vistos;
    // Installed after autorizar, so it sees the event's signature and not the manifest's. It
    // receives the text by reference but leaves it alone, and notes only which document and which
    // element are to be signed.
    componente.SSL().AntesDeAssinar = [&vistos](QString&, const QString& documento, const QString& inf,
                                                const QString&, const QString&,
                                                const QString&) { vistos << documento + ":" + inf; };
    const auto antes = autoridade->Requisicoes().size();
    try {
        EXPECT_TRUE(componente.EnviarEvento(9));
    } catch (const EZEDiException& falha) {
        ADD_FAILURE() << falha.Mensagem().toStdString();
    }
    // Removed while `vistos` still exists, since the handler holds a reference to it.
    componente.SSL().AntesDeAssinar = nullptr;
    // The whole list is compared, so a second signature of the same event would fail here as well.
    EXPECT_EQ(vistos, QStringList{"eventoMDFe:infEvento"});
    const auto pedidos = autoridade->Requisicoes();
    // Exactly one request more: the event went out once and nothing else was sent along with it.
    ASSERT_EQ(pedidos.size(), antes + 1);
    EXPECT_EQ(pedidos.back().raiz, "eventoMDFe");
    EXPECT_TRUE(pedidos.back().esquemaValido) << pedidos.back().erros.join('\n').toStdString();
    EXPECT_TRUE(pedidos.back().assinaturaValida);
    EXPECT_EQ(componente.EventoMDFe.Evento.Items(0).RetInfEvento.cStat, 135);
}

// 136: registered, though not linked to the manifest; a success like 135.
TEST_F(EventosMDFe, EventoRegistradoSemVinculoContaComoRegistrado)
{
    const QString chave = autorizar(43);
    // The script key is the same one used for the refusal with 631; it only sets the status of the
    // answer. Whether that status is a success is decided by the component, and that is what this
    // test checks.
    autoridade->Roteirizar({{"eventoMDFe", QJsonObject{{"rejeitar", 136}}}});
    TInfEvento& e = novoEvento(evEncerramento);
    e.chMDFe = chave;
    e.detEvento.nProt = componente.Manifestos.Items(0).MDFe.procMDFe.nProt;
    e.detEvento.dtEnc = QDateTime(QDate(2026, 5, 5), QTime(0, 0));
    e.detEvento.cUF = 31;
    e.detEvento.cMun = 3106200;
    ASSERT_TRUE(componente.EnviarEvento(1));
    // The status has to reach both places a caller may read: the service that made the call and
    // the event's own item.
    EXPECT_EQ(componente.WebServices().EnvEvento.cStat, 136);
    EXPECT_EQ(componente.EventoMDFe.Evento.Items(0).RetInfEvento.cStat, 136);
}

TEST_F(EventosMDFe, EventoDeChaveQueNaoEstaCarregadaEhRecusadoAntesDeSair)
{
    autorizar(41);
    TInfEvento& e = novoEvento(evCancelamento);
    // A key of the right model, 58, but for a manifest never loaded. Manifest 41 is in the list,
    // so the refusal comes from the key not being found and not from an empty list.
    e.chMDFe = exemplo::ChaveDocumento(58, 4242);
    const auto antes = autoridade->Requisicoes().size();
    try {
        componente.EnviarEvento(1);
        FAIL();
    } catch (const EZEDiMDFeException& ex) {
        EXPECT_EQ(ex.Mensagem(),
                  QStringLiteral("Não existe MDFe com a chave [") + e.chMDFe + QStringLiteral("] carregado"));
    }
    // The count is unchanged, so the refusal came before any request, not even a query.
    EXPECT_EQ(autoridade->Requisicoes().size(), antes);
}

TEST_F(EventosMDFe, CancelamentoSemProtocoloConsultaOProtocoloAntes)
{
    const QString chave = autorizar(42);
    // The manifest is loaded again from its signed text: it carries no protocol.
    const QString assinado = componente.Manifestos.Items(0).XMLAssinado();
    componente.Manifestos.Clear();
    // section with 0, 0 keeps what stands before the first "<protMDFe", or the whole text if there
    // is none; the closing tag of the processed document is then put back.
    componente.Manifestos.LoadFromString(
        RetirarDeclaracaoXml(assinado).section(QStringLiteral("<protMDFe"), 0, 0) +
            QStringLiteral("</mdfeProc>"),
        false);
    ASSERT_EQ(componente.Manifestos.Count(), 1);
    // Cleared by hand as well, so the protocol is empty whatever the loading left there. This is
    // the condition the test needs.
    componente.Manifestos.Items(0).MDFe.procMDFe.nProt.clear();
    TInfEvento& e = novoEvento(evCancelamento);
    e.chMDFe = chave;
    e.detEvento.xJust = QStringLiteral("Carga nao embarcada no veiculo");
    ASSERT_TRUE(componente.EnviarEvento(1));
    QStringList raizes;
    for (const auto& r : autoridade->Requisicoes())
        raizes << r.raiz;
    // The order matters: the authorisation, then the query of the manifest, and only then the
    // event, which needs the protocol the query brings.
    EXPECT_EQ(raizes, QStringList({"MDFe", "consSitMDFe", "eventoMDFe"}));
    // The protocol found by the query was written into the event itself, not only into the
    // manifest.
    EXPECT_FALSE(componente.EventoMDFe.Evento.Items(0).InfEvento.detEvento.nProt.isEmpty());
}

TEST_F(EventosMDFe, NaoEncerradosListaOsAbertosDoEmitente)
{
    // Two manifests of the same issuer, of which only the second is closed; the query must then
    // return the first one alone.
    const QString aberto = autorizar(50);
    const QString encerrado = autorizar(51);
    TInfEvento& e = novoEvento(evEncerramento);
    e.chMDFe = encerrado;
    // Relies on autorizar leaving the manifest it has just authorised at Items(0): here number 51,
    // the one being closed.
    e.detEvento.nProt = componente.Manifestos.Items(0).MDFe.procMDFe.nProt;
    e.detEvento.dtEnc = QDateTime(QDate(2026, 5, 5), QTime(0, 0));
    e.detEvento.cUF = 31;
    e.detEvento.cMun = 3106200;
    ASSERT_TRUE(componente.EnviarEvento(1));

    // The CNPJ is passed with its punctuation here and as bare digits further down; both forms are
    // accepted.
    ASSERT_TRUE(componente.WebServices().ConsultaMDFeNaoEnc(QStringLiteral("11.222.333/0001-81")));
    const auto& c = componente.WebServices().ConsMDFeNaoEnc;
    // 111 comes with a list of open manifests and 112 says there are none. The call answers true
    // for both, so the caller has to look at cStat or at the count to tell them apart.
    EXPECT_EQ(c.cStat, 111);
    ASSERT_EQ(c.InfMDFe.Count(), 1u);
    EXPECT_EQ(c.InfMDFe.Items(0).chMDFe, aberto);
    EXPECT_FALSE(c.InfMDFe.Items(0).nProt.isEmpty());

    // Another issuer has none open: the authority says so and the query still succeeds.
    ASSERT_TRUE(componente.WebServices().ConsultaMDFeNaoEnc(QStringLiteral("11444777000161")));
    EXPECT_EQ(componente.WebServices().ConsMDFeNaoEnc.cStat, 112);
    // The item found by the query before must be gone: the list holds the results of the latest
    // query only.
    EXPECT_EQ(componente.WebServices().ConsMDFeNaoEnc.InfMDFe.Count(), 0u);
}

TEST_F(EventosMDFe, DistribuicaoSalvaComNomesSoDeDigitos)
{
    const QString chave = autorizar(60);
    // A document whose key and id carry a path: its file is named by their digits alone.
    const QString malicioso = QStringLiteral("<procEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                                             "versao=\"3.00\"><eventoMDFe versao=\"3.00\">"
                                             "<infEvento Id=\"ID../../../../tmp/fora110112") +
                              chave +
                              QStringLiteral("01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>"
                                             "<CNPJ>11222333000181</CNPJ><chMDFe>") +
                              chave +
                              QStringLiteral("</chMDFe><dhEvento>2026-05-05T18:00:00-03:00"
                                             "</dhEvento><tpEvento>110112</tpEvento><nSeqEvento>1</"
                                             "nSeqEvento><detEvento versaoEvento=\"3.00\"/>"
                                             "</infEvento></eventoMDFe></procEventoMDFe>");
    // The authority will answer the distribution request with one document, given as a pair: the
    // name of its schema and its text.
    autoridade->Roteirizar(
        {{"distDFeInt",
          QJsonObject{{"documentos", QJsonArray{QJsonArray{"procEventoMDFe_v3.00.xsd", malicioso}}}}}});
    TMDFeDistribuicaoDFe& d = componente.WebServices().DistribuicaoDFe;
    // Set on purpose although the request must not carry it; the check on cUFAutor below would
    // prove little with the field left empty.
    d.cUFAutor = 35;
    d.CNPJCPF = QStringLiteral("11222333000181");
    d.ultNSU = QStringLiteral("0");
    // Placed inside the temporary folder, so that the check on where the paths start can tell
    // whether a file was written elsewhere.
    componente.Configuracoes().Arquivos().DownloadDFe.PathDownload =
        pasta.filePath(QStringLiteral("baixados"));
    ASSERT_TRUE(d.Executar()) << d.Mensagem.toStdString();
    EXPECT_EQ(d.retDistDFeInt->cStat, 138);
    // The request is distDFeInt itself, once, with no author's state.
    const auto pedidos = autoridade->Requisicoes();
    ASSERT_FALSE(pedidos.empty());
    // The reference points into `pedidos`, a copy held by this function, so that copy has to stay
    // a named variable while the reference is in use.
    const RequisicaoRecebida& pedido = pedidos.back();
    EXPECT_EQ(pedido.raiz, "distDFeInt");
    EXPECT_EQ(pedido.corpo.count(QStringLiteral("<distDFeInt")), 1) << pedido.corpo.toStdString();
    EXPECT_FALSE(pedido.corpo.contains(QStringLiteral("cUFAutor"))) << pedido.corpo.toStdString();
    ASSERT_EQ(d.ListaArqs.size(), 2) << d.ListaArqs.join('\n').toStdString();
    // The first path is already in its shortest form: cleaning it gives a text that is still in
    // the list, so it holds no ".." to resolve.
    EXPECT_TRUE(d.ListaArqs.contains(QDir::cleanPath(d.ListaArqs[0])));
    for (const QString& arquivo : d.ListaArqs) {
        EXPECT_FALSE(arquivo.contains(QStringLiteral(".."))) << arquivo.toStdString();
        EXPECT_TRUE(arquivo.startsWith(pasta.path())) << arquivo.toStdString();
        EXPECT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
    }
    EXPECT_TRUE(d.ListaArqs.filter(chave + QStringLiteral("-mdfe.xml")).size() == 1);
    // The place the path in the Id leads to when followed as written; no file may appear there.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/fora110112") + chave +
                                   QStringLiteral("01-procEventoMDFe.xml")));

    // Nothing new: 137, no file.
    autoridade->Roteirizar({});
    // The next query starts after the last NSU received, which is how a caller goes through the
    // distribution without asking for the same documents twice.
    d.ultNSU = d.retDistDFeInt->ultNSU;
    // 137 is a successful answer, so Executar returns true. The list of files is empty again,
    // which shows that it covers the latest run and does not add up over runs.
    ASSERT_TRUE(d.Executar());
    EXPECT_EQ(d.retDistDFeInt->cStat, 137);
    EXPECT_TRUE(d.ListaArqs.isEmpty());
}

} // namespace
