/*
 * Drives a payment component, TZEDiTEFD, through the gateway objects it hands out by type, its
 * settings, its pending responses and its callbacks. Tests install lambdas or a CaixaTeste as the
 * screen, printer and log, then compare the recorded texts with the expected ones. In the tests
 * that print receipts, a captured `estado` letter closes a loop: OnInfoECF reports it and the
 * command handlers change it, so what the component does next depends on what its last command
 * did. Refusals arrive as EZEDiTEFDErro or EZEDiTEFDECF, and their wording is checked as part of
 * the contract.
 */
#include "simulador.h"
#include "tef/engine/tef_componente.h"
#include "tef/engine/tef_gerenciador.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

TEST(ComponenteTef, FamiliaComSeusArquivosPadrao)
{
    TZEDiTEFD tef;
    struct Caso
    {
        TZEDiTEFDTipo tipo;
        const char* nome;
        const char* requisicao;
        const char* status;
    };
    // gpTefDial and gpTefDirecao expect the same request and status files, so only the name check
    // tells those two rows apart.
    const Caso casos[] = {
        {gpTefDial, "TEF_DIAL", "/TEF_DIAL/req/intpos.001", "/TEF_DIAL/resp/intpos.sts"},
        {gpGoodCard, "GoodCard", "/good/getreq.dat", "/good/getstat.dat"},
        {gpConvCard, "ConvCard", "/ger_convenio/tx/crtsol.001", "/ger_convenio/rx/crtsol.ok"},
        {gpTefDirecao, "TEF_Direcao", "/TEF_DIAL/req/intpos.001", "/TEF_DIAL/resp/intpos.sts"},
        {gpTefElgin, "TEF_Elgin", "/Cliente/req/intpos.001", "/Cliente/resp/intpos.sts"}};
    for (const Caso& c : casos) {
        EXPECT_EQ(tef.TEF(c.tipo).Name(), c.nome);
        EXPECT_EQ(tef.TEF(c.tipo).ArqReq(), c.requisicao);
        EXPECT_EQ(tef.TEF(c.tipo).ArqSTS(), c.status);
    }
    // The setter drops surrounding blanks. This runs after the loop because it replaces the
    // default path that the gpTefDial row checks.
    tef.TEF(gpTefDial).SetArqReq("  /x/req  ");
    EXPECT_EQ(tef.TEF(gpTefDial).ArqReq(), "/x/req");
    // A new component starts on gpPayGo without any selection. The log test further down relies on
    // this default for its "PagGo" prefix.
    EXPECT_EQ(tef.GPAtual(), gpPayGo);
    // The client-library gateways are carried, each one selectable.
    for (const auto& [tipo, nome] : {std::pair{gpCliSiTef, "CliSiTef"}, std::pair{gpCliDTEF, "CliDTEF"},
                                     std::pair{gpPayGo, "PagGo"}, std::pair{gpPayGoWeb, "PayGoWeb"}})
        EXPECT_EQ(tef.TEF(tipo).Name(), nome);
    tef.SetGPAtual(gpPayGoWeb);
    EXPECT_EQ(tef.GPAtual(), gpPayGoWeb);
}

// Only the gateways that drive the pin-pad themselves take a text for its display; every other
// one refuses it, naming its class.
TEST(ComponenteTef, MensagemNoPinPadRecusadaPelosGerenciadoresSemPinPad)
{
    TZEDiTEFD tef;
    const std::pair<TZEDiTEFDTipo, const char*> casos[] = {
        {gpTefDial, "TZEDiTEFDDial"},    {gpTefAuttar, "TZEDiTEFDAuttar"},
        {gpPayGo, "TZEDiTEFDPayGo"},     {gpVeSPague, "TZEDiTEFDVeSPague"},
        {gpCappta, "TZEDiTEFDCappta"},   {gpTefDialScopeGetcard, "TZEDiTEFDDialScopeGetcard"},
        {gpCliDTEF, "TZEDiTEFDCliDTEF"}, {gpCliSiTefModular, "TZEDiTEFDCliSitefModular"}};
    for (const auto& [tipo, classe] : casos) {
        // No gateway is initialised here, so the refusal must not depend on Inicializar.
        // ADD_FAILURE, unlike FAIL, records a missing exception and lets the remaining rows run.
        try {
            tef.TEF(tipo).ExibirMensagemPinPad("FARMACIA ZEFRA");
            ADD_FAILURE() << classe;
        } catch (const EZEDiTEFDErro& e) {
            EXPECT_EQ(e.Mensagem(), QString("ExibirMensagemPinPad não disponível para: ") + classe);
        }
    }
}

// The Auttar integrator is looked for under the program folder the environment names.
TEST(ComponenteTef, ProgramaAuttarNaPastaDeProgramas)
{
    // A null pointer means the variable is unset, which is a different case from one holding only
    // blanks.
    struct Caso
    {
        const char* x86;
        const char* programas;
        const char* programa;
    };
    // The rows fix the precedence: with neither variable set, a built-in folder is used; a filled
    // x86 variable wins and is trimmed, " /opt/pf86 " giving "/opt/pf86"; a blank one counts as
    // missing, so "/opt/pf" is taken instead.
    const Caso casos[] = {{nullptr, nullptr, "/Program Files (x86)/Auttar/IntegradorTEF-IP.exe"},
                          {" /opt/pf86 ", "/opt/pf", "/opt/pf86/Auttar/IntegradorTEF-IP.exe"},
                          {"  ", "/opt/pf", "/opt/pf/Auttar/IntegradorTEF-IP.exe"}};
    const auto definir = [](const char* nome, const char* valor) {
        if (valor)
            qputenv(nome, valor);
        else
            qunsetenv(nome);
    };
    for (const Caso& c : casos) {
        definir("ProgramFiles(x86)", c.x86);
        definir("ProgramFiles", c.programas);
        // Built inside the loop, after the variables are set, so the row's environment applies
        // whether the path is worked out at construction or on reading.
        TZEDiTEFD tef;
        EXPECT_EQ(tef.TEF(gpTefAuttar).GPExeName(), c.programa);
        EXPECT_EQ(tef.TEF(gpTefAuttar).Name(), "TEFAuttar");
    }
    // The environment belongs to the whole process, so the last row's values would otherwise reach
    // the tests that run later.
    qunsetenv("ProgramFiles(x86)");
    qunsetenv("ProgramFiles");
}

TEST(ComponenteTef, AjustesValidadosEPropagados)
{
    TZEDiTEFD tef;
    // One value on each side of the accepted range of 10 to 500; each must be refused with the
    // message for its own limit.
    for (int v : {5, 600}) {
        try {
            tef.SetEsperaSleep(v);
            ADD_FAILURE() << v;
        } catch (const EZEDiTEFDErro& e) {
            EXPECT_EQ(e.Mensagem(), v == 5 ? "Valor mínimo de EsperaSleep deve ser: 10"
                                           : "Valor máximo de EsperaSleep deve ser: 500");
        }
    }
    // Both limits are themselves valid. No assertion is needed, since an exception escaping here
    // fails the test.
    tef.SetEsperaSleep(10);
    tef.SetEsperaSleep(500);
    // The order matters: gpTefDisc gets its 3 first, so the component-wide 1 set next would show
    // if it overwrote that value. gpTefDial takes the 1 while gpTefDisc keeps its 3.
    tef.TEF(gpTefDisc).SetNumVias(3);
    tef.SetNumVias(1);
    EXPECT_EQ(tef.TEF(gpTefDial).NumVias(), 1);
    EXPECT_EQ(tef.TEF(gpTefDisc).NumVias(), 3);
    // A negative maximum is stored as 0 rather than refused, unlike an out-of-range EsperaSleep.
    tef.SetNumeroMaximoCartoes(-2);
    EXPECT_EQ(tef.NumeroMaximoCartoes, 0);
    // Both the blanks and the trailing slash go, so a file name can be joined to the path with a
    // single separator.
    tef.SetPathBackup(" /tmp/tef/ ");
    EXPECT_EQ(tef.PathBackup(), "/tmp/tef");
}

TEST(ComponenteTef, EventosObrigatoriosEEstadoDoECF)
{
    // Declared before the component and therefore destroyed after it, so the folder is deleted
    // only once the component is gone.
    QTemporaryDir pasta;
    TZEDiTEFD tef;
    tef.SetPathBackup(pasta.filePath("b"));
    try {
        // Must run before CaixaTeste is attached: at this point no OnExibeMsg handler exists, and
        // that is what the refusal reports.
        tef.Inicializar(gpTefDial);
        FAIL();
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(e.Mensagem(), "Evento \"OnExibeMsg\" não programado");
    }
    CaixaTeste caixa(tef);
    // A lower-case state letter from the handler is accepted and returned in upper case.
    caixa.estado = "l";
    EXPECT_EQ(tef.EstadoECF(), 'L');
    // A letter outside the accepted set raises an error. Only the start of the message is
    // compared, so the list of valid letters that follows is not pinned here.
    caixa.estado = "x";
    try {
        tef.EstadoECF();
        FAIL();
    } catch (const EZEDiTEFDECF& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Retorno de \"OnInfoEcf( ineEstadoECF, Retorno )\" deve ser:"));
    }
    // The handler leaves its result argument untouched, which the component reports as an
    // operation not handled, as opposed to one that failed.
    tef.OnComandaECF = [](TZEDiTEFDOperacaoECF, TZEDiTEFDResp&, int&) {};
    try {
        tef.ComandarECF(opeFechaCupom);
        FAIL();
    } catch (const EZEDiTEFDECF& e) {
        EXPECT_EQ(e.Mensagem(), "Operação [opeFechaCupom] não tratada em \"OnComandaECF\"");
    }
    // A printer that does not answer: the operator may give up.
    tef.OnInfoECF = [](TZEDiTEFDInfoECF, QString&) { throw EZEDiTEFDErro("sem papel"); };
    // Queues the operator's answer to the question about continuing. With mrNo the component stops
    // asking, and the handler's own text, "sem papel", surfaces as an EZEDiTEFDECF.
    caixa.respostas = {mrNo};
    try {
        tef.EstadoECF();
        FAIL();
    } catch (const EZEDiTEFDECF& e) {
        EXPECT_EQ(e.Mensagem(), "sem papel");
    }
    EXPECT_TRUE(caixa.mensagens.contains("Impressora não responde.\r\nDeseja continuar ?"));
}

// A QR code the gateway asks to show goes to the program's QR code display; without one, to the
// customer's display as text, which an empty code clears.
TEST(ComponenteTef, QRCodeSemExibidorVaiAoVisorDoCliente)
{
    TZEDiTEFD tef;
    QStringList visor;
    // Records only the two operations on the customer's display, so a message sent anywhere else
    // would not appear in the list.
    tef.OnExibeMsg = [&visor](TZEDiTEFDOperacaoMensagem op, const QString& msg, int&) {
        if (op == opmExibirMsgCliente || op == opmRemoverMsgCliente)
            visor << QString(op == opmExibirMsgCliente ? "exibe:" : "remove:") + msg;
    };
    tef.DoExibeQRCode("00020126PIX");
    tef.DoExibeQRCode({});
    EXPECT_EQ(visor, (QStringList{"exibe:QRCODE=00020126PIX", "remove:"}));
    QStringList exibidos;
    tef.OnExibeQRCode = [&exibidos](const QString& dados) { exibidos << dados; };
    tef.DoExibeQRCode("00020126PIX");
    EXPECT_EQ(exibidos, QStringList{"00020126PIX"});
    // Still two entries: once OnExibeQRCode is set, the code goes there instead of, not in
    // addition to, the customer's display.
    EXPECT_EQ(visor.size(), 2);
}

TEST(ComponenteTef, GruposDePagamentoSomamPorIndice)
{
    TZEDiTEFD tef;
    // The "02" entry sits between the two "01" entries, so grouping only neighbouring responses
    // would give three groups instead of two. Index "01" adds up to 10 + 7.5 = 17.5, and the whole
    // list to 22.5.
    for (auto [indice, valor] : {std::pair{"01", 10.0}, {"02", 5.0}, {"01", 7.5}}) {
        auto r = std::make_unique<TZEDiTEFDRespTXT>();
        r->SetIndiceFPG_ECF(indice);
        r->ValorTotal = valor;
        // The list takes ownership; `r` is empty after the move and must not be used again.
        tef.RespostasPendentes.Add(std::move(r));
    }
    const auto grupos = tef.AgruparRespostasPendentes();
    // ASSERT rather than EXPECT, because the lines below index into the vector and need the group
    // to exist.
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[0].IndiceFPG_ECF, "01");
    EXPECT_DOUBLE_EQ(grupos[0].Total, 17.5);
    EXPECT_DOUBLE_EQ(tef.RespostasPendentes.TotalPago(), 22.5);
    try {
        // The three responses are still in the list, and that alone makes the setting
        // unchangeable.
        tef.SetMultiplosCartoes(true);
        FAIL();
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(e.Mensagem(), "Existem Respostas Pendentes. Não é possível alterar \"MultiplosCartoes\"");
    }
}

// A printer command that its handler leaves alone or fails is refused with the reason, and the
// reason is in the log, under the gateway's name, before the error leaves the component.
TEST(ComponenteTef, ComandoDaImpressoraRecusadoFicaNoLog)
{
    TZEDiTEFD tef;
    QStringList log;
    tef.OnGravarLog = [&log](TZEDiTEFDTipo, const QString& linha, bool& tratado) {
        log << linha;
        tratado = true;
    };
    // Both printer handlers capture this by reference, so a row changes the printer's answer
    // without installing new handlers: -1 reads as not handled, 0 as failed and 1 as done.
    int retorno = -1;
    tef.OnComandaECF = [&retorno](TZEDiTEFDOperacaoECF, TZEDiTEFDResp&, int& r) { r = retorno; };
    tef.OnComandaECFImprimeVia = [&retorno](TZEDiTEFDTipoRelatorio, int, const QStringList&, int& r) {
        r = retorno;
    };
    struct Caso
    {
        int retorno;
        std::function<void()> comando;
        const char* mensagem;
    };
    // The payment row differs from the others: no OnComandaECFPagamento handler is installed at
    // all, so its -1 is never consulted and the message comes from the missing handler.
    const Caso casos[] = {
        {-1, [&] { tef.ComandarECF(opeFechaCupom); },
         "Operação [opeFechaCupom] não tratada em \"OnComandaECF\""},
        {0, [&] { tef.ComandarECF(opeFechaCupom); }, "Erro ao executar Operação: [opeFechaCupom]"},
        {-1, [&] { tef.ECFPagamento("01", 10); }, "\"OnComandaECFPagamento\" não tratada"},
        {0, [&] { tef.ECFImprimeVia(trVinculado, 1, {"linha"}); },
         "Erro ao executar \"OnComandaECFImprimeVia\""},
    };
    for (const Caso& c : casos) {
        log.clear();
        retorno = c.retorno;
        try {
            c.comando();
            ADD_FAILURE() << c.mensagem;
        } catch (const EZEDiTEFDECF& e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem);
        }
        // The refusal must be the last line logged. QStringList::value returns an empty string for
        // an index out of range, so an empty log gives a mismatch rather than an invalid access.
        EXPECT_EQ(log.value(log.size() - 1).toStdString(), (QString("PagGo ") + c.mensagem).toStdString());
    }
    // The successful case: the handler's 1 is returned to the caller and the log holds the command
    // line alone, with no error after it.
    retorno = 1;
    log.clear();
    EXPECT_EQ(tef.ComandarECF(opePulaLinhas), 1);
    EXPECT_EQ(log, QStringList{"PagGo ComandarECF: Oper: opePulaLinhas"});
}

// A fiscal coupon in its sale: the gateways' discount is the subtotal's, the cards of one payment
// index are one payment of their sum, and a cheque with CHQEmGerencial is set apart (order 999):
// its receipt goes to a management report, the cards' to the linked receipt of their payment.
TEST(ComponenteTef, CupomFiscalComCartoesEChequeEmGerencial)
{
    TZEDiTEFD tef;
    tef.CHQEmGerencial = true;
    // `estado` and `aPagar` together stand for the printer. The handlers below move the state from
    // V to P when payments start, to L on a close, to C for a linked receipt and to G for a
    // management report.
    QString estado = "V";
    double aPagar = 20.0;
    QStringList comandos;
    tef.OnExibeMsg = [](TZEDiTEFDOperacaoMensagem, const QString&, int& r) { r = mrYes; };
    tef.OnInfoECF = [&](TZEDiTEFDInfoECF op, QString& retorno) {
        // Any question other than the state is answered with the amount still to pay, as text with
        // two decimals.
        retorno = op == ineEstadoECF ? estado : QString::number(aPagar, 'f', 2);
    };
    tef.OnComandaECFSubtotaliza = [&](double descAcre, int& r) {
        comandos << QString("Subtotaliza %1").arg(descAcre, 0, 'f', 2);
        r = 1;
    };
    tef.OnComandaECF = [&](TZEDiTEFDOperacaoECF op, TZEDiTEFDResp&, int& r) {
        comandos << NomeOperacaoECF(op);
        if (op == opeImprimePagamentos && estado == "V")
            estado = "P";
        if (op == opeFechaCupom || op == opeFechaVinculado || op == opeFechaGerencial)
            estado = "L";
        if (op == opeAbreGerencial)
            estado = "G";
        r = 1;
    };
    tef.OnComandaECFPagamento = [&](const QString& indice, double valor, int& r) {
        comandos << QString("Pagamento %1 %2").arg(indice).arg(valor, 0, 'f', 2);
        // Each payment lowers the balance that the component reads back: 20 - 17.50 - 2.50 = 0, so
        // the coupon is fully paid before it is closed.
        aPagar -= valor;
        r = 1;
    };
    tef.OnComandaECFAbreVinculado = [&](const QString& coo, const QString& indice, double valor, int& r) {
        comandos << QString("AbreVinculado %1 %2 %3").arg(coo, indice).arg(valor, 0, 'f', 2);
        estado = "C";
        r = 1;
    };
    tef.OnComandaECFImprimeVia = [&](TZEDiTEFDTipoRelatorio tipo, int via, const QStringList& linhas,
                                     int& r) {
        comandos << QString("%1 %2 %3")
                        .arg(tipo == trGerencial ? "Gerencial" : "Vinculado")
                        .arg(via)
                        .arg(linhas.join('|'));
        r = 1;
    };
    struct Pendente
    {
        const char* header;
        const char* indice;
        double valor, desconto;
        const char* comprovante;
    };
    // The cheque stands between the two cards on purpose: merging the cards must go by payment
    // index, not by position in the list.
    for (const Pendente& p :
         {Pendente{"CRT", "01", 12.0, 1.0, "cartao A"}, Pendente{"CHQ", "02", 2.5, 0, "cheque"},
          Pendente{"CRT", "01", 5.5, 1.5, "cartao B"}}) {
        auto r = std::make_unique<TZEDiTEFDRespTXT>();
        r->Header = p.header;
        r->TipoGP = gpTefDial;
        r->SetIndiceFPG_ECF(p.indice);
        r->ValorTotal = p.valor;
        r->Desconto = p.desconto;
        r->DocumentoVinculado = "123";
        r->ImagemComprovante1aVia = QStringList{p.comprovante};
        r->CNFEnviado = true; // confirmed already: no gateway program is asked here
        tef.RespostasPendentes.Add(std::move(r));
    }
    tef.FinalizarCupom();
    // The discounts 1.00 + 1.50 reach the subtotal as one negative amount, -2.50. The cards become
    // a single payment of 12.00 + 5.50 = 17.50, and the cheque is still paid on its own even
    // though its receipt is handled apart.
    EXPECT_EQ(comandos, (QStringList{"Subtotaliza -2.50", "opeImprimePagamentos", "Pagamento 01 17.50",
                                     "Pagamento 02 2.50", "opeFechaCupom"}));
    EXPECT_EQ(tef.RespostasPendentes[0].OrdemPagamento, 1);
    EXPECT_EQ(tef.RespostasPendentes[1].OrdemPagamento, 999);
    EXPECT_EQ(tef.RespostasPendentes[2].OrdemPagamento, 1);

    // Cleared so that the next comparison covers receipts only. FinalizarCupom has to come first:
    // it assigns the payment orders and leaves the printer in state L.
    comandos.clear();
    tef.ImprimirTransacoesPendentes();
    // One linked receipt serves both cards: it opens with their document number, their index and
    // the 17.50 sum, then prints each copy followed by a line skip. It is closed before the
    // management report opens for the cheque.
    EXPECT_EQ(comandos, (QStringList{"AbreVinculado 123 01 17.50", "Vinculado 1 cartao A", "opePulaLinhas",
                                     "Vinculado 1 cartao B", "opePulaLinhas", "opeFechaVinculado",
                                     "opeAbreGerencial", "Gerencial 1 cheque", "opeFechaGerencial"}));
    // Printing everything successfully empties the list, so no response can be read from it after
    // this call.
    EXPECT_EQ(tef.RespostasPendentes.Count(), 0);
}

// Receipts printed again in one management report after a failed copy: a response with no
// copy still shows its operator's text, and each cheque's authentication is shown, the first
// before the next cheque's and the last at the end.
TEST(ComponenteTef, ReimpressaoEmGerencialMostraTextosEAutenticacoes)
{
    TZEDiTEFD tef;
    QString estado = "L";
    // One-shot failure: the first copy printed is refused, and every later one succeeds.
    bool falhar = true;
    QStringList comandos, mensagens;
    // Only messages that need the operator are kept. Answering mrYes to everything accepts the
    // offer to try again, which is what leads to the management report.
    tef.OnExibeMsg = [&](TZEDiTEFDOperacaoMensagem op, const QString& msg, int& r) {
        if (op == opmOK || op == opmYesNo)
            mensagens << msg;
        r = mrYes;
    };
    tef.OnInfoECF = [&](TZEDiTEFDInfoECF op, QString& retorno) {
        retorno = op == ineEstadoECF ? estado : "0";
    };
    tef.OnComandaECF = [&](TZEDiTEFDOperacaoECF op, TZEDiTEFDResp&, int& r) {
        // Line skips are left out to keep the expected list down to documents and copies.
        if (op != opePulaLinhas)
            comandos << NomeOperacaoECF(op);
        if (op == opeFechaVinculado || op == opeFechaGerencial)
            estado = "L";
        if (op == opeAbreGerencial)
            estado = "G";
        r = 1;
    };
    tef.OnComandaECFAbreVinculado = [&](const QString&, const QString&, double, int& r) {
        estado = "C";
        r = 1;
    };
    tef.OnComandaECFImprimeVia = [&](TZEDiTEFDTipoRelatorio tipo, int, const QStringList& linhas, int& r) {
        // The copy is recorded even when it is refused, which is why "cheque A" appears twice in
        // the expected commands.
        r = falhar ? 0 : 1;
        falhar = false;
        comandos << QString("%1 %2").arg(tipo == trGerencial ? "Gerencial" : "Vinculado", linhas.join('|'));
    };
    struct Pendente
    {
        const char* comprovante;
        const char* autenticacao;
        const char* textoOperador;
    };
    for (const Pendente& p : {Pendente{"cheque A", "AUT1", ""}, Pendente{"", "", "Confira o documento"},
                              Pendente{"cheque B", "AUT2", ""}}) {
        auto r = std::make_unique<TZEDiTEFDRespTXT>();
        r->TipoGP = gpTefDial;
        r->SetIndiceFPG_ECF("02");
        r->ValorTotal = 1;
        // Tests the first character, so an empty text leaves the response with no copy at all
        // instead of a copy holding one blank line.
        if (*p.comprovante)
            r->ImagemComprovante1aVia = QStringList{p.comprovante};
        r->Autenticacao = p.autenticacao;
        r->TextoEspecialOperador = p.textoOperador;
        r->CNFEnviado = true;
        tef.RespostasPendentes.Add(std::move(r));
    }
    tef.ImprimirTransacoesPendentes();
    EXPECT_EQ(comandos, (QStringList{"Vinculado cheque A", "opeFechaVinculado", "opeAbreGerencial",
                                     "Gerencial cheque A", "Gerencial cheque B", "opeFechaGerencial"}));
    // AUT1 is shown once, although cheque A was sent to the printer twice, and it comes after the
    // second response's text because it is held until the next authentication turns up.
    EXPECT_EQ(
        mensagens.join(" | ").toStdString(),
        QStringList({"Erro na impressão.\r\nDeseja tentar novamente ?", "Confira o documento",
                     "Favor anotar no verso do Cheque:\r\nAUT1", "Favor anotar no verso do Cheque:\r\nAUT2"})
            .join(" | ")
            .toStdString());
    EXPECT_EQ(tef.RespostasPendentes.Count(), 0);
}

// The Cappta gateway binds its client library's nine functions by name.
TEST(CapptaTef, BibliotecaCompletaIncompletaOuAusente)
{
    struct Caso
    {
        const char* nome;
        const char* biblioteca;
        const char* erro;
    };
    // A missing library fails on the first function, AutenticarPdv, while the incomplete one gets
    // as far as ConfirmarPagamentos. An empty error text marks the row that must succeed.
    const Caso casos[] = {
        {"ausente", nullptr, "Erro ao carregar a função:AutenticarPdv de: Cappta.Gp.Api.Com.dll"},
        {"incompleta", ZEFRA_TESTE_CAPPTA_INCOMPLETA,
         "Erro ao carregar a função:ConfirmarPagamentos de: Cappta.Gp.Api.Com.dll"},
        {"completa", ZEFRA_TESTE_CAPPTA, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        if (c.biblioteca) {
            // The copy takes the file name that the error messages quote, whatever the source
            // library is called. A failed copy ends the test, since the row would then look like
            // the missing-library case.
            ASSERT_TRUE(QFile::copy(c.biblioteca, pasta.filePath("Cappta.Gp.Api.Com.dll")));
        }
        TZEDiTEFD tef;
        tef.SetPathBackup(pasta.filePath("backup"));
        CaixaTeste caixa(tef);
        // The folder must be set before Inicializar, which is where the library is loaded. The
        // static_cast is unchecked and relies on gpCappta giving a TZEDiTEFDCappta.
        static_cast<TZEDiTEFDCappta&>(tef.TEF(gpCappta)).PastaBiblioteca = pasta.path();
        try {
            tef.Inicializar(gpCappta);
            // Reached only when nothing was thrown, so for the two failing rows this comparison
            // reports the missing error.
            EXPECT_STREQ(c.erro, "");
            EXPECT_TRUE(tef.Inicializado(gpCappta));
            auto& cappta = static_cast<TZEDiTEFDCappta&>(tef.TEF(gpCappta));
            for (const QString& f : TZEDiTEFDCappta::NomesFuncoes())
                EXPECT_NE(cappta.Funcao(f), nullptr) << f.toStdString();
            tef.DesInicializar(gpCappta);
            // The gateway object outlives DesInicializar, so the reference still works, but its
            // function pointers are gone and a lookup gives null.
            EXPECT_EQ(cappta.Funcao("AutenticarPdv"), nullptr);
        } catch (const EZEDiTEFDErro& e) {
            EXPECT_EQ(e.Mensagem(), c.erro);
            // A load that stops partway must not leave the gateway marked as initialised.
            EXPECT_FALSE(tef.TEF(gpCappta).Inicializado());
        }
    }
    TZEDiTEFD tef;
    try {
        // Needs no library, callbacks or initialisation: activation is refused for this gateway
        // outright.
        tef.TEF(gpCappta).AtivarGP();
        FAIL();
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(e.Mensagem(), "Cappta não pode ser ativado localmente");
    }
}
