#include "platform/sql/clock.h"
#include "simulador.h"
#include "tef/engine/tef_componente.h"
#include "tef/engine/tef_paygoweb.h"
#include "tef/engine/tef_pgweb_nomes.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

// The PayGo Web gateway against a client library of our own, loaded by path, whose transactions
// follow the case's script; the operator's answers come from queues, as the form's dialogs would
// give them.
class PayGoWebTef : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        for (const char* nome : kVariaveis)
            variaveisAntes_.push_back(qgetenv(nome));
        qputenv("PathPGWebLib", ZEFRA_TESTE_PGWEB);
        qputenv("ZEFRA_PGWEB_ROTEIRO", QFile::encodeName(pasta.filePath("roteiro.txt")));
        Roteiro({});
        NovoComponente();
    }
    void TearDown() override
    {
        caixa.reset();
        tef.reset();
        for (std::size_t i = 0; i < std::size(kVariaveis); ++i)
            if (variaveisAntes_[i].isNull())
                qunsetenv(kVariaveis[i]);
            else
                qputenv(kVariaveis[i], variaveisAntes_[i]);
    }
    void NovoComponente()
    {
        caixa.reset();
        tef = ComponenteBibliotecaTeste(pasta);
        caixa = std::make_unique<CaixaTeste>(*tef);
        tef->OnExibeQRCode = [this](const QString& dados) { qrcodes << dados; };
        TZEDiTEFPGWebAPI& api = Web().API();
        api.DiretorioTrabalho = pasta.filePath("PGWeb");
        api.OnExibeMenu = [this](const QString& titulo, const QStringList& opcoes, int& item,
                                 bool& cancelado) {
            menus << titulo + ":" + opcoes.join(',');
            if (escolhas.empty()) {
                cancelado = true;
                return;
            }
            item = escolhas.front();
            escolhas.pop_front();
        };
        api.OnObtemCampo = [this](const TZEDiTEFPGWebAPIDefinicaoCampo& campo, QString& resposta, bool&,
                                  bool& cancelado) {
            campos << campo.Prompt + (campo.Mascara.isEmpty() ? QString() : " " + campo.Mascara);
            if (digitacoes.empty()) {
                cancelado = true;
                return;
            }
            resposta = digitacoes.front();
            digitacoes.pop_front();
        };
        api.OnExibeMensagem = [this](const QString& texto, TZEDiTEFPGWebAPITerminalMensagem terminal, int) {
            if (!texto.isEmpty())
                exibidas << QString::number(terminal) + ":" + texto;
        };
        api.OnAguardaPinPad = [this](TZEDiTEFPGWebAPIOperacaoPinPad operacao, bool& cancelar) {
            esperas << NomeOperacaoPinPad(operacao);
            cancelar = cancelarPinPad;
        };
    }
    TZEDiTEFDPayGoWeb& Web() { return static_cast<TZEDiTEFDPayGoWeb&>(tef->TEF(gpPayGoWeb)); }
    void Roteiro(const QStringList& linhas)
    {
        ASSERT_TRUE(
            EscreverRoteiroBiblioteca(pasta.filePath("roteiro.txt"), pasta.filePath("chamadas.txt"), linhas));
    }
    QStringList Chamadas() const { return ChamadasRegistradas(pasta.filePath("chamadas.txt")); }
    void LimparChamadas() { QFile::remove(pasta.filePath("chamadas.txt")); }
    QStringList Backups() const { return QDir(pasta.filePath("backup")).entryList({"*.tef"}, QDir::Files); }
    QByteArray Log() const
    {
        QFile f(pasta.filePath("tef.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The results of an approved card sale, as the library holds them after the transaction.
    static QStringList ResultadosAprovados(const QString& nsu, const QString& centavos = "4000",
                                           const QString& requisicao = "1234", const QString& loja = "VM1")
    {
        return {"37=" + centavos,
                "38=986",
                "41=1",
                "49=20261215101010",
                "50=" + requisicao,
                "53=REDE",
                "54=" + loja,
                "66=APROVADA",
                "67=1",
                "68=LOC1",
                "69=" + nsu,
                "70=AUT9",
                "82=COMPROVANTE COMPLETO",
                "83=VIA LOJA",
                "84=VIA CLIENTE\\r\\nCARTAO 550209******1234",
                "193=5502093000001234",
                "194=1228"};
    }

    static constexpr const char* kVariaveis[] = {"PathPGWebLib", "ZEFRA_PGWEB_ROTEIRO",
                                                 "PGWebLibPermiteAtualiza", "PontoDeCaptura", "CPFCNPJ"};
    ScopedClockMode relogio;
    QTemporaryDir pasta;
    std::unique_ptr<TZEDiTEFD> tef;
    std::unique_ptr<CaixaTeste> caixa;
    std::deque<int> escolhas;
    std::deque<QString> digitacoes;
    QStringList menus, campos, exibidas, esperas, qrcodes;
    bool cancelarPinPad = false;

private:
    std::vector<QByteArray> variaveisAntes_;
};

// Start-up: the four capture events are required, the library's version checked, and what the
// library reads from the environment set in this process; ending puts the update flag back.
TEST_F(PayGoWebTef, InicializacaoExigeEventosEVersao)
{
    struct Caso
    {
        const char* nome;
        QStringList roteiro;
        bool semMensagem;
        const char* erro;
    };
    const Caso casos[] = {
        {"sem mensagem", {}, true, "Evento OnExibeMensagem não atribuido"},
        {"versão antiga",
         {"versao=0004.0000.0082.0002"},
         false,
         "tem versão 0004.0000.0082.0002, inferior a 0004.0000.0082.0003"},
    };
    for (const Caso& c : casos) {
        NovoComponente();
        Roteiro(c.roteiro);
        if (c.semMensagem)
            Web().API().OnExibeMensagem = nullptr;
        try {
            tef->Inicializar(gpPayGoWeb);
            ADD_FAILURE() << c.nome;
        } catch (const EZEDiTEFErro& e) {
            EXPECT_TRUE(e.Mensagem().contains(c.erro)) << c.nome << ": " << e.Mensagem().toStdString();
        }
        EXPECT_FALSE(Web().Inicializado()) << c.nome;
    }

    NovoComponente();
    Roteiro({"versao=0004.0000.0083.0000"});
    Web().API().SetCNPJEstabelecimento("11.222.333/0001-81");
    Web().API().SetPontoCaptura("12.345.678/9012-34");
    tef->Inicializar(gpPayGoWeb);
    EXPECT_TRUE(Web().Inicializado());
    EXPECT_EQ(Web().API().VersaoDaBiblioteca(), "0004.0000.0083.0000");
    EXPECT_EQ(qgetenv("PGWebLibPermiteAtualiza"), "False");
    EXPECT_EQ(qgetenv("CPFCNPJ"), "11222333000181");
    EXPECT_EQ(qgetenv("PontoDeCaptura"), "12345678901");
    EXPECT_TRUE(QDir(pasta.filePath("PGWeb")).exists());
    try {
        Web().API().SetCNPJEstabelecimento("11.222.333/0001-82");
        ADD_FAILURE() << "CNPJ inválido aceito";
    } catch (const EZEDiTEFErro& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("SetCNPJEstabelecimento: ")) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(Web().API().CNPJEstabelecimento(), "11222333000181");
    try {
        Web().AtivarGP();
        ADD_FAILURE() << "ativou";
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(e.Mensagem(), "AtivarGP não se aplica a PayGoWeb");
    }
    tef->DesInicializar(gpPayGoWeb);
    EXPECT_EQ(qgetenv("PGWebLibPermiteAtualiza"), "True");
    EXPECT_TRUE(Chamadas().contains("PW_End"));
}

// A sale: the amount, currency and coupon go to the library, a menu is answered by the
// operator, the PIN-pad's messages reach the display; the approved card is kept pending with
// its number cut to six and four digits, confirmed once the coupon is paid, and its card data
// never reach the log in clear.
TEST_F(PayGoWebTef, VendaAprovadaConfirmadaComCartaoMascarado)
{
    Roteiro(QStringList{"passo=menu;59;TIPO DE FINANCIAMENTO;0;A VISTA=1,PARCELADO=2", "passo=pinpad;6",
                        "passo=nada", "passo=fim;0", "eventos=-2495,-2493", "eventotexto=DIGITE A SENHA"} +
            ResultadosAprovados("NSU77"));
    tef->Inicializar(gpPayGoWeb);
    caixa->subTotal = 100;
    escolhas = {1};
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "123"));
    QStringList chamadas = Chamadas();
    for (const char* esperada :
         {"PW_iNewTransac 33", "PW_iAddParam 39=2", "PW_iAddParam 37=4000", "PW_iAddParam 38=986",
          "PW_iAddParam 40=123", "PW_iAddParam 59=2", "PW_iAddParam 36=399", "PW_iPPGetPIN 0"})
        EXPECT_TRUE(chamadas.contains(esperada)) << esperada << "\n" << chamadas.join('\n').toStdString();
    EXPECT_EQ(menus, QStringList{"TIPO DE FINANCIAMENTO:A VISTA,PARCELADO"});
    EXPECT_TRUE(exibidas.contains("0:DIGITE A SENHA")) << exibidas.join(';').toStdString();
    EXPECT_EQ(esperas.value(0), "ppGetPIN");

    ASSERT_EQ(tef->RespostasPendentes.Count(), 1);
    const TZEDiTEFDResp& r = tef->RespostasPendentes[0];
    EXPECT_EQ(r.NSU, "NSU77");
    EXPECT_EQ(r.Rede, "REDE");
    EXPECT_EQ(r.CodigoAutorizacaoTransacao, "AUT9");
    EXPECT_EQ(r.CartaoMascarado, "550209******1234");
    EXPECT_EQ(r.NFCeSAT.UltimosQuatroDigitos, "1234");
    EXPECT_DOUBLE_EQ(r.ValorTotal, 40);
    EXPECT_TRUE(r.Credito);
    EXPECT_EQ(r.ImagemComprovante1aVia, (QStringList{"VIA CLIENTE", "CARTAO 550209******1234"}));
    EXPECT_EQ(r.ImagemComprovante2aVia, QStringList{"VIA LOJA"});
    ASSERT_EQ(Backups(), QStringList{"ZEDi_PayGoWeb_001.tef"});
    QFile backup(pasta.filePath("backup/ZEDi_PayGoWeb_001.tef"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_FALSE(backup.readAll().contains("5502093000001234"));
    EXPECT_TRUE(chamadas.filter("PW_iConfirmation").isEmpty());

    // The rest of the coupon on a second card: the first one is confirmed before the second starts,
    // each with its own references, and nothing stays pending.
    Roteiro(QStringList{"passo=fim;0"} + ResultadosAprovados("NSU78", "6000", "1235", "VM2"));
    ASSERT_TRUE(tef->CRT(60, "CARTAO", "123"));
    chamadas = Chamadas();
    EXPECT_EQ(chamadas.filter("PW_iConfirmation"),
              (QStringList{"PW_iConfirmation 289|1234|LOC1|NSU77|VM1|REDE",
                           "PW_iConfirmation 289|1235|LOC1|NSU78|VM2|REDE"}));
    EXPECT_EQ(tef->RespostasPendentes.Count(), 0);
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_EQ(caixa->confirmadas, (QStringList{"NSU77", "NSU78"}));

    const QByteArray log = Log();
    EXPECT_TRUE(log.contains("PW_iExecTransac()"));
    EXPECT_FALSE(log.contains("5502093000001234"));
    EXPECT_FALSE(log.contains("=1228"));
}

// What ends a transaction without approval: a refusal, a cancelled menu or field, a request the
// binding cannot handle, a transaction the host holds pending, and one the library says needs
// undoing. Each shows its message to the operator, leaves nothing pending and no backup.
TEST_F(PayGoWebTef, RecusasECancelamentos)
{
    struct Caso
    {
        const char* nome;
        QStringList roteiro;
        const char* mensagem;
        const char* confirmacao;
    };
    const QStringList canceladas{"116=OPERACAO CANCELADA", "66=CANCELADA"};
    const Caso casos[] = {
        {"negada", {"passo=fim;-2596", "66=TRANSACAO NEGADA"}, "TRANSACAO NEGADA", nullptr},
        {"menu cancelado", QStringList{"passo=menu;59;FINANCIAMENTO;0;A VISTA=1"} + canceladas,
         "OPERACAO CANCELADA", nullptr},
        {"campo cancelado", QStringList{"passo=digitado;60;PARCELAS;0;1"} + canceladas, "OPERACAO CANCELADA",
         nullptr},
        {"leitura cancelada", QStringList{"passo=cartao;0;2;1", "eventos=-2491"} + canceladas,
         "OPERACAO CANCELADA", nullptr},
        {"tipo desconhecido",
         {"passo=qrcode;8055", "passo=tipo;7", "8055=PIXQR"},
         "Não sei tratar Tipo de Dado: 7",
         nullptr},
        {"pendente no servidor",
         {"passo=fim;-2599", "66=TRANSACAO PENDENTE", "32517=REDEP", "32518=VMP", "32519=77", "32520=LOCP",
          "32521=EXTP"},
         "TRANSACAO PENDENTE",
         "PW_iConfirmation 12833|77|LOCP|EXTP|VMP|REDEP"},
        {"desfeita por erro",
         {"passo=fim;-2525", "66=ERRO DE COMUNICACAO", "67=1", "50=9", "68=L9", "69=E9", "54=V9", "53=R9"},
         "ERRO DE COMUNICACAO",
         "PW_iConfirmation 274737|9|L9|E9|V9|R9"},
    };
    tef->Inicializar(gpPayGoWeb);
    for (const Caso& c : casos) {
        Roteiro(c.roteiro);
        LimparChamadas();
        exibidas.clear();
        caixa->subTotal = 30;
        EXPECT_FALSE(tef->CRT(30, "CARTAO", "5")) << c.nome;
        EXPECT_TRUE(exibidas.contains(QString("1:") + c.mensagem))
            << c.nome << ": " << exibidas.join(';').toStdString();
        EXPECT_FALSE(Web().Resp().Sucesso) << c.nome;
        EXPECT_EQ(tef->RespostasPendentes.Count(), 0) << c.nome;
        EXPECT_TRUE(Backups().isEmpty()) << c.nome;
        EXPECT_FALSE(Web().API().EmTransacao()) << c.nome;
        const QStringList confirmacoes = Chamadas().filter("PW_iConfirmation");
        if (c.confirmacao) {
            EXPECT_EQ(confirmacoes, QStringList{c.confirmacao}) << c.nome;
        } else {
            EXPECT_TRUE(confirmacoes.isEmpty()) << c.nome << ": " << confirmacoes.join(';').toStdString();
        }
    }
    // The QR code shown before the capture broke off left the display with it.
    EXPECT_EQ(qrcodes, (QStringList{"PIXQR", ""}));
    // The operator's text of a refusal: the cancel message when there is one, else the result's.
    EXPECT_EQ(Web().Resp().TextoEspecialOperador, "ERRO DE COMUNICACAO");
    // A transaction the library refuses to start: its message, or its code's name when it has
    // none, never a start that did not happen.
    for (const auto& [roteiro, mensagem] :
         {std::pair{QStringList{"novatransacao=-2478"}, "PWRET_OFFNOTABLECARDRANGE"},
          std::pair{QStringList{"novatransacao=-2478", "66=SEM TABELA"}, "SEM TABELA"}}) {
        Roteiro(roteiro);
        try {
            tef->CRT(30, "CARTAO", "13");
            ADD_FAILURE() << mensagem;
        } catch (const EZEDiTEFPayGoWeb& e) {
            EXPECT_EQ(e.Mensagem(), mensagem);
        }
        EXPECT_FALSE(Web().API().EmTransacao());
    }
    // A parameter the library refuses: the transaction is undone and ended, so the next starts.
    Roteiro({"addparam=-2499", "67=1", "50=3", "68=L3", "69=E3", "54=V3", "53=R3"});
    LimparChamadas();
    try {
        tef->CRT(30, "CARTAO", "14");
        ADD_FAILURE() << "parâmetro recusado aceito";
    } catch (const EZEDiTEFPayGoWeb& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Valor ")) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(Chamadas().filter("PW_iConfirmation"), QStringList{"PW_iConfirmation 274737|3|L3|E3|V3|R3"});
    EXPECT_FALSE(Web().API().EmTransacao());
    Roteiro(QStringList{"passo=fim;0"} + ResultadosAprovados("NSU79", "3000"));
    EXPECT_TRUE(tef->CRT(30, "CARTAO", "14"));
}

// Data capture: a document typed twice (a different second typing shown and asked again), an
// instalment count above its maximum refused, the card typed after its reading was cancelled on
// the PIN-pad and its expiry asked with its mask, the PIN-pad use answered from the settings,
// and a QR code shown at the check-out until the transaction ends.
TEST_F(PayGoWebTef, CapturaDeDadosValidadaPeloBinding)
{
    Roteiro(QStringList{"passo=digitado;28;CPF/CNPJ;6;3;DIGITOS DIFERENTES;REDIGITE O DOCUMENTO",
                        "passo=digitado;60;PARCELAS;0;1;;;12;MAXIMO 12", "passo=digitado;245;;0;7",
                        "passo=cartao;0;0;0", "passo=menu;32513;USA PINPAD;0;SIM=1,NAO=0",
                        "passo=qrcode;8055", "passo=fim;0", "eventos=-2491", "8055=PIXQRCODE"} +
            ResultadosAprovados("NSU90"));
    Web().API().PerguntarCartaoDigitadoAposCancelarLeitura = true;
    tef->Inicializar(gpPayGoWeb);
    caixa->subTotal = 40;
    digitacoes = {"111.444.777-35", "111.444.777-36",   "111.444.777-35", "13", "3",
                  "s3nha",          "5502093000001234", "12/28"};
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "8"));
    EXPECT_EQ(campos,
              (QStringList{"CPF/CNPJ", "REDIGITE O DOCUMENTO", "REDIGITE O DOCUMENTO", "PARCELAS", "PARCELAS",
                           "INFORME A SENHA DO GERENTE", "NUMERO DO CARTAO", "VENCIMENTO CARTAO @@/@@"}));
    EXPECT_TRUE(exibidas.contains("1:DIGITOS DIFERENTES")) << exibidas.join(';').toStdString();
    EXPECT_TRUE(exibidas.contains("1:MAXIMO 12"));
    EXPECT_TRUE(menus.isEmpty()) << menus.join(';').toStdString();
    const QStringList chamadas = Chamadas();
    for (const char* esperada : {"PW_iAddParam 28=11144477735", "PW_iAddParam 60=3", "PW_iAddParam 245=s3nha",
                                 "PW_iPPGetCard 0", "PW_iAddParam 193=5502093000001234",
                                 "PW_iAddParam 194=1228", "PW_iAddParam 32513=1", "PW_iAddParam 8055="})
        EXPECT_TRUE(chamadas.contains(esperada)) << esperada << "\n" << chamadas.join('\n').toStdString();
    // The card reading ended cancelled at its first poll: only the check-out waited on the operator.
    EXPECT_EQ(esperas, QStringList{"ppLerQRCode"});
    EXPECT_EQ(qrcodes, (QStringList{"PIXQRCODE", ""}));
    QByteArray log = Log();
    EXPECT_FALSE(log.contains("5502093000001234"));
    // The log names the transaction by its number, which counts the seconds of the day and so
    // holds the expiry's digits at some moments (41228 is 11:27:08): those mentions are left out.
    const QByteArray numero = "CRT - " + QByteArray::number(Web().UltimoID()) + " ";
    ASSERT_TRUE(log.contains(numero)) << log.toStdString();
    log.replace(numero, "CRT - ");
    EXPECT_FALSE(log.contains("1228")) << log.toStdString();
    EXPECT_FALSE(log.contains("s3nha"));
}

// What is typed hidden never reaches the log, whatever identification the library files it
// under, nor does the password of its dial-up connection among the results; the typed value still
// reaches the library. The passwords the library hands back stay out of the answer and of the
// backup file the approved card leaves, the rest of the results in both.
TEST_F(PayGoWebTef, SegredosDigitadosOuLidosNuncaNoLog)
{
    Roteiro(QStringList{"passo=digitado;240;CODIGO DE SEGURANCA;0;7;;;;;;;;1",
                        "passo=digitado;241;REFERENCIA;0;7", "passo=fim;0", "3=ppp-Segredo",
                        "245=Gerente-Senha", "246=Tecnico-Senha"} +
            ResultadosAprovados("NSU91"));
    tef->Inicializar(gpPayGoWeb);
    // Part of the coupon: the card stays pending with its backup file.
    caixa->subTotal = 100;
    digitacoes = {"Cvv-731", "Ref-aberta"};
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "9"));
    EXPECT_TRUE(Chamadas().contains("PW_iAddParam 240=Cvv-731")) << Chamadas().join('\n').toStdString();
    TZEDiTEFDResp& resp = Web().Resp();
    for (const quint16 senha : {3, 245, 246})
        EXPECT_EQ(resp.Conteudo.AchaLinha(senha, 0), -1) << senha;
    EXPECT_EQ(resp.NSU, "NSU91");
    const QStringList backups = Backups();
    ASSERT_EQ(backups.size(), 1);
    QFile backup(pasta.filePath("backup/" + backups.first()));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    const QByteArray copia = backup.readAll();
    EXPECT_TRUE(copia.contains("NSU91")) << copia.toStdString();
    for (const char* segredo : {"ppp-Segredo", "Gerente-Senha", "Tecnico-Senha"})
        EXPECT_FALSE(copia.contains(segredo)) << segredo;
    const QByteArray log = Log();
    for (const char* segredo : {"Cvv-731", "ppp-Segredo", "Gerente-Senha", "Tecnico-Senha"})
        EXPECT_FALSE(log.contains(segredo)) << segredo << "\n" << log.toStdString();
    EXPECT_TRUE(log.contains("PW_iAddParam( PWINFO_MERCHADDDATA1, ******* )"));
    // A field typed in sight keeps its value in the log.
    EXPECT_TRUE(log.contains("PW_iAddParam( PWINFO_MERCHADDDATA2, Ref-aberta )"));
}

// The checks of a typed field, one table: modulo 10, CPF or CNPJ, month and year, a date, not
// empty, numeric bounds.
TEST(PayGoWebCampo, ValidacoesDoDadoDigitado)
{
    struct Caso
    {
        std::uint8_t validacao, tipos;
        std::uint32_t minimo, maximo;
        const char* resposta;
        const char* erro;
        const char* reduzida;
    };
    const Caso casos[] = {
        {PWVAL_Modulo10, 1, 0, 0, "4111 1111 1111 1111", "", "4111111111111111"},
        {PWVAL_Modulo10, 1, 0, 0, "4111111111111112", "INVALIDO", "4111111111111112"},
        {PWVAL_CPF_CNPJ, 1, 0, 0, "111.444.777-35", "", "11144477735"},
        {PWVAL_CPF_CNPJ, 1, 0, 0, "11.222.333/0001-82", "INVALIDO", "11222333000182"},
        {PWVAL_MMAA, 1, 0, 0, "02/29", "", "0229"},
        {PWVAL_MMAA, 1, 0, 0, "13/29", "INVALIDO", "1329"},
        {PWVAL_DDMMAA, 1, 0, 0, "29/02/28", "", "290228"},
        {PWVAL_DDMMAA, 1, 0, 0, "29/02/27", "INVALIDO", "290227"},
        {PWVAL_NaoVazio, 3, 0, 0, "", "INVALIDO", ""},
        {PWVAL_Nenhuma, 1, 0, 500, "501", "MAIOR", "501"},
        {PWVAL_Nenhuma, 1, 0, 500, "500", "", "500"},
        {PWVAL_Nenhuma, 1, 1, 0, "abc", "MENOR", "abc"},
    };
    for (const Caso& c : casos) {
        TZEDiTEFPGWebAPIDefinicaoCampo campo;
        campo.Validacao = c.validacao;
        campo.TiposEntrada = c.tipos;
        campo.ValorMinimo = c.minimo;
        campo.ValorMaximo = c.maximo;
        campo.MsgValidacao = "INVALIDO";
        campo.MsgDadoMaior = "MAIOR";
        campo.MsgDadoMenor = "MENOR";
        QString resposta = c.resposta;
        EXPECT_EQ(ValidarDadoCapturadoPGWeb(resposta, campo, QDate(2026, 12, 15)), c.erro) << c.resposta;
        EXPECT_EQ(resposta, c.reduzida) << c.resposta;
    }
}

// A card approved in a run that ended before its confirmation is settled at the next start:
// confirmed by default, undone when the setting says so, each reported and its file removed.
TEST_F(PayGoWebTef, PendenteDeOutraExecucaoResolvidoAoIniciar)
{
    enum Decisao { Padrao, Evento };
    struct Caso
    {
        bool confirmar;
        Decisao decisao;
        const char* confirmacao;
    };
    for (const Caso c : {Caso{true, Padrao, "PW_iConfirmation 12833|1234|LOC1|NSU77|VM1|REDE"},
                         Caso{false, Padrao, "PW_iConfirmation 536881|1234|LOC1|NSU77|VM1|REDE"},
                         Caso{true, Evento, "PW_iConfirmation 12849|1234|LOC1|NSU77|VM1|REDE"}}) {
        NovoComponente();
        Roteiro(QStringList{"passo=fim;0"} + ResultadosAprovados("NSU77"));
        tef->Inicializar(gpPayGoWeb);
        caixa->subTotal = 100;
        ASSERT_TRUE(tef->CRT(40, "CARTAO", "12"));
        ASSERT_EQ(Backups().size(), 1);
        // The program stops here; the next start finds the backup.
        NovoComponente();
        LimparChamadas();
        Web().API().ConfirmarTransacoesPendentes = c.confirmar;
        QString avaliada;
        if (c.decisao == Evento)
            Web().OnAvaliarTransacaoPendente = [&avaliada](std::uint32_t& status, const QString& mensagem,
                                                           TZEDiTEFDResp&) {
                avaliada = mensagem;
                status = PWCNF_REV_MANU_AUT;
            };
        tef->Inicializar(gpPayGoWeb);
        EXPECT_EQ(Chamadas().filter("PW_iConfirmation"), QStringList{c.confirmacao});
        EXPECT_TRUE(Backups().isEmpty());
        if (c.confirmar && c.decisao == Padrao) {
            EXPECT_EQ(caixa->confirmadas, QStringList{"NSU77"});
            // Its receipt was never printed: the operator is told to reprint it.
            EXPECT_TRUE(caixa->mensagens.contains(
                "Transação TEF Confirmada.\r\nFavor reimprimir último Comprovante.\r\nNSU77\r\n"))
                << caixa->mensagens.join(';').toStdString();
        } else {
            EXPECT_TRUE(caixa->mensagens.contains("Transação TEF Cancelada.\r\nNSU77\r\n"))
                << caixa->mensagens.join(';').toStdString();
        }
        if (c.decisao == Evento) {
            EXPECT_EQ(avaliada,
                      "Transação Pendente.\r\n15/12/2026 10:10:10\r\nR$ 40,00\r\nREDE\r\nNSU: NSU77 - "
                      "Autorização: AUT9");
        }
        tef->DesInicializar(gpPayGoWeb);
    }
}

// A start-up confirmation the library refuses stops the start: the backup stays for the next
// start, and nothing tells the operator the card was settled.
TEST_F(PayGoWebTef, ConfirmacaoRecusadaAoIniciarGuardaOBackup)
{
    NovoComponente();
    Roteiro(QStringList{"passo=fim;0"} + ResultadosAprovados("NSU77"));
    tef->Inicializar(gpPayGoWeb);
    caixa->subTotal = 100;
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "12"));
    ASSERT_EQ(Backups().size(), 1);
    NovoComponente();
    Roteiro(QStringList{"passo=fim;0", "confirmacao=-2583"} + ResultadosAprovados("NSU77"));
    EXPECT_THROW(tef->Inicializar(gpPayGoWeb), EZEDiTEFErro);
    EXPECT_EQ(Backups().size(), 1);
    EXPECT_TRUE(caixa->confirmadas.isEmpty());
    EXPECT_TRUE(caixa->mensagens.filter("Confirmada").isEmpty()) << caixa->mensagens.join(';').toStdString();

    // With the host back, the next start settles it.
    Roteiro(QStringList{"passo=fim;0"} + ResultadosAprovados("NSU77"));
    tef->Inicializar(gpPayGoWeb);
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_EQ(caixa->confirmadas, QStringList{"NSU77"});
    tef->DesInicializar(gpPayGoWeb);
}

// The copies the library hands over reach paper as they are: the customer's as the first, the
// shop's as the second, and the shop's alone, when that is all the library gives, still printed.
TEST_F(PayGoWebTef, ViasDoComprovanteImpressasComoABibliotecaEntrega)
{
    struct Caso
    {
        const char* modo;
        QStringList vias;
    };
    const Caso casos[] = {
        {"244=3", {"1:VIA CLIENTE|CARTAO 550209******1234", "2:VIA LOJA"}},
        {"244=1", {"1:VIA CLIENTE|CARTAO 550209******1234", "2:VIA LOJA"}},
        {"244=2", {"2:VIA LOJA"}},
    };
    for (const Caso& c : casos) {
        NovoComponente();
        tef->SetNumVias(2);
        Roteiro(QStringList{"passo=fim;0", c.modo} + ResultadosAprovados("NSU90"));
        tef->Inicializar(gpPayGoWeb);
        caixa->subTotal = 40;
        ASSERT_TRUE(tef->CRT(40, "CARTAO", "12")) << c.modo;
        EXPECT_EQ(caixa->vias, c.vias) << c.modo;
        EXPECT_EQ(caixa->confirmadas, QStringList{"NSU90"}) << c.modo;
        tef->DesInicializar(gpPayGoWeb);
    }
}

// A card confirmed before the program stopped (the next card of the coupon was refused) is not
// confirmed again at start-up; undoing it then takes a cancellation through the library.
TEST_F(PayGoWebTef, ConfirmadaAntesDeParar)
{
    for (const bool confirmar : {true, false}) {
        NovoComponente();
        Roteiro(QStringList{"passo=fim;0"} + ResultadosAprovados("NSU77"));
        tef->Inicializar(gpPayGoWeb);
        caixa->subTotal = 100;
        ASSERT_TRUE(tef->CRT(40, "CARTAO", "12"));
        Roteiro({"passo=fim;-2596", "66=NEGADA"});
        EXPECT_FALSE(tef->CRT(60, "CARTAO", "12"));
        ASSERT_EQ(Backups().size(), 1);
        NovoComponente();
        Roteiro(QStringList{"passo=fim;0"} + ResultadosAprovados("NSU80"));
        LimparChamadas();
        Web().API().ConfirmarTransacoesPendentes = confirmar;
        tef->Inicializar(gpPayGoWeb);
        const QStringList chamadas = Chamadas();
        // Only the cancellation's own answer is confirmed, once its receipt is printed.
        EXPECT_EQ(chamadas.filter("PW_iConfirmation"),
                  confirmar ? QStringList{} : QStringList{"PW_iConfirmation 289|1234|LOC1|NSU80|VM1|REDE"})
            << chamadas.join(';').toStdString();
        EXPECT_EQ(chamadas.contains("PW_iNewTransac 34"), !confirmar);
        EXPECT_EQ(chamadas.contains("PW_iAddParam 88=NSU77"), !confirmar);
        EXPECT_TRUE(Backups().isEmpty());
        if (confirmar) {
            EXPECT_EQ(caixa->confirmadas, QStringList{"NSU77"});
        } else {
            EXPECT_TRUE(caixa->mensagens.contains("Transação TEF Cancelada.\r\nNSU77\r\n"))
                << caixa->mensagens.join(';').toStdString();
        }
        tef->DesInicializar(gpPayGoWeb);
    }
}

// A card confirmed before its receipts print, the program stopped while they printed: the next
// start finds its backup as the stop left it and settles it as confirmed, whether the library is
// set to confirm what it finds pending or to undo it; nothing goes to the library for it.
TEST_F(PayGoWebTef, ConfirmadaAntesDosComprovantesNaoEhDesfeitaNoInicio)
{
    for (const bool confirmar : {true, false}) {
        SCOPED_TRACE(confirmar);
        NovoComponente();
        tef->ConfirmarAntesDosComprovantes = true;
        const QString naParada = pasta.filePath("na_parada");
        QDir(naParada).removeRecursively();
        QDir().mkpath(naParada);
        const auto imprimir = tef->OnComandaECFImprimeVia;
        tef->OnComandaECFImprimeVia = [&, this](TZEDiTEFDTipoRelatorio tipo, int via,
                                                const QStringList& linhas, int& retorno) {
            if (QDir(naParada).isEmpty())
                for (const QString& nome : Backups())
                    QFile::copy(pasta.filePath("backup/" + nome), naParada + "/" + nome);
            imprimir(tipo, via, linhas, retorno);
        };
        Roteiro(QStringList{"passo=fim;0"} + ResultadosAprovados("NSU77"));
        tef->Inicializar(gpPayGoWeb);
        caixa->subTotal = 40;
        ASSERT_TRUE(tef->CRT(40, "CARTAO", "12"));
        ASSERT_EQ(Chamadas().filter("PW_iConfirmation").size(), 1);
        tef->DesInicializar(gpPayGoWeb);
        for (const QString& nome : QDir(naParada).entryList({"*.tef"}, QDir::Files))
            QFile::copy(naParada + "/" + nome, pasta.filePath("backup/" + nome));
        ASSERT_EQ(Backups().size(), 1);

        NovoComponente();
        LimparChamadas();
        Web().API().ConfirmarTransacoesPendentes = confirmar;
        tef->Inicializar(gpPayGoWeb);
        const QStringList chamadas = Chamadas();
        EXPECT_TRUE(chamadas.filter("PW_iConfirmation").isEmpty()) << chamadas.join(';').toStdString();
        EXPECT_FALSE(chamadas.contains("PW_iNewTransac 34"));
        EXPECT_TRUE(Backups().isEmpty());
        EXPECT_TRUE(caixa->confirmadas.isEmpty());
        EXPECT_TRUE(
            caixa->mensagens.filter("Transação T.E.F. realizada com sucesso").value(0).contains("NSU: NSU77"))
            << caixa->mensagens.join(';').toStdString();
        tef->DesInicializar(gpPayGoWeb);
    }
}

// The idle call the library asks for: at once when its time is past, on the timer (never more
// than five minutes ahead) when it is later.
TEST_F(PayGoWebTef, IdleProcAgendadoPelaBiblioteca)
{
    // The timer runs on this thread's event loop, as it does on the program's main thread.
    int argc = 0;
    QCoreApplication aplicacao(argc, nullptr);
    NovoComponente();
    tef->Inicializar(gpPayGoWeb);
    TZEDiTEFPGWebAPI& api = Web().API();
    LimparChamadas();
    const QDateTime agora = QDateTime::currentDateTime();
    api.AgendarIdleProc(agora.addSecs(20 * 60).toString("yyMMddHHmmss"));
    EXPECT_TRUE(api.IdleAgendado());
    EXPECT_EQ(api.IntervaloIdle(), 300000);
    EXPECT_TRUE(Chamadas().isEmpty());
    api.AgendarIdleProc(agora.addSecs(-60).toString("yyMMddHHmmss"));
    EXPECT_FALSE(api.IdleAgendado());
    EXPECT_EQ(Chamadas(), QStringList{"PW_iIdleProc"});
    // A time nobody can read schedules nothing.
    api.AgendarIdleProc("amanha");
    EXPECT_FALSE(api.IdleAgendado());

    // A time a second ahead: the timer calls the library when it comes.
    LimparChamadas();
    api.AgendarIdleProc(QDateTime::currentDateTime().addSecs(2).toString("yyMMddHHmmss"));
    ASSERT_TRUE(api.IdleAgendado());
    QEventLoop laco;
    // A timer that never fires ends the wait at this deadline, and the case fails below.
    QTimer::singleShot(10000, &laco, &QEventLoop::quit);
    QTimer verificacao;
    QObject::connect(&verificacao, &QTimer::timeout, [&] {
        if (!api.IdleAgendado())
            laco.quit();
    });
    verificacao.start(20);
    laco.exec();
    EXPECT_EQ(Chamadas(), QStringList{"PW_iIdleProc"});
    caixa.reset();
    tef.reset();
}

// Cancelling the transaction held in the answer sends its own references; the customer's CPF is
// typed on the PIN-pad with its lengths, and an unknown kind is refused.
TEST_F(PayGoWebTef, CancelamentoECapturaNoPinPad)
{
    Roteiro(QStringList{"passo=fim;0", "captura=11144477735"} + ResultadosAprovados("NSU77"));
    tef->Inicializar(gpPayGoWeb);
    caixa->subTotal = 100;
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "12"));
    LimparChamadas();
    const TZEDiTEFDResp& r = Web().Resp();
    EXPECT_TRUE(
        Web().CNC(r.Rede, r.NSU, r.DataHoraTransacaoLocal, r.ValorTotal, r.CodigoAutorizacaoTransacao));
    QStringList chamadas = Chamadas();
    for (const char* esperada :
         {"PW_iNewTransac 34", "PW_iAddParam 53=REDE", "PW_iAddParam 88=NSU77", "PW_iAddParam 87=151226",
          "PW_iAddParam 115=101010", "PW_iAddParam 96=4000", "PW_iAddParam 98=AUT9", "PW_iAddParam 120=LOC1",
          "PW_iAddParam 114=1234", "PW_iAddParam 54=VM1"})
        EXPECT_TRUE(chamadas.contains(esperada)) << esperada << "\n" << chamadas.join('\n').toStdString();
    // A cent apart: only the base references.
    LimparChamadas();
    const TZEDiTEFDResp copia = Web().Resp();
    Web().CNC(copia.Rede, copia.NSU, copia.DataHoraTransacaoLocal, copia.ValorTotal + 0.01, {});
    chamadas = Chamadas();
    EXPECT_TRUE(chamadas.contains("PW_iAddParam 96=4001"));
    EXPECT_TRUE(chamadas.filter("PW_iAddParam 120=").isEmpty());
    // The request's log line keeps every digit of a larger amount.
    LimparChamadas();
    Web().CNC(copia.Rede, copia.NSU, copia.DataHoraTransacaoLocal, 12345.67, {});
    EXPECT_TRUE(Chamadas().contains("PW_iAddParam 96=1234567"));
    EXPECT_TRUE(
        Log().contains("FazerRequisicao: Oper:PWOPER_SALEVOID, Header:CNC, Valor:12345.67, Documento:"))
        << Log().toStdString();

    QString cpf;
    EXPECT_TRUE(Web().CDP("F", cpf));
    EXPECT_EQ(cpf, "11144477735");
    EXPECT_TRUE(Log().contains("PW_iPPGetUserData( PWDPIN_DIGITE_O_CPF, 11, 11, 30 )"));
    try {
        Web().CDP("Z", cpf);
        ADD_FAILURE() << "aceitou Z";
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(e.Mensagem(), "Captura Tipo: Z não suportada por: TZEDiTEFDPayGoWeb");
    }
}

// The answer read from the library's results: receipts by the print mode, instalments to the
// cent, the network's data from the PayGo table, the operator's text of a failure.
TEST(PayGoWebResposta, ConteudoLidoDosResultados)
{
    auto ler = [](const QStringList& linhas, bool reduzida = false) {
        TZEDiTEFDRespPayGoWeb r;
        r.ViaClienteReduzida = reduzida;
        for (const QString& linha : linhas)
            r.Conteudo.GravaInformacao(quint16(linha.section('=', 0, 0).toUInt()), 0, linha.section('=', 1));
        r.ConteudoToProperty();
        return r;
    };
    struct Via
    {
        const char* nome;
        QStringList linhas;
        bool reduzida;
        QStringList cliente, loja;
    };
    const Via vias[] = {
        {"só cliente", {"244=1", "84=CLIENTE", "82=COMPLETO"}, false, {"CLIENTE"}, {}},
        {"só cliente, loja dada", {"244=1", "84=CLIENTE", "83=LOJA"}, false, {"CLIENTE"}, {"LOJA"}},
        {"reduzida vazia", {"84=CLIENTE", "82=COMPLETO"}, true, {"CLIENTE"}, {"COMPLETO"}},
        {"nenhuma da cliente",
         {"82=COMPLETO\\x0D\\x0ALINHA 2"},
         true,
         {"COMPLETO", "LINHA 2"},
         {"COMPLETO", "LINHA 2"}},
    };
    for (const Via& v : vias) {
        const TZEDiTEFDRespPayGoWeb r = ler(v.linhas, v.reduzida);
        EXPECT_EQ(r.ImagemComprovante1aVia, v.cliente) << v.nome;
        EXPECT_EQ(r.ImagemComprovante2aVia, v.loja) << v.nome;
        EXPECT_EQ(r.QtdLinhasComprovante, std::max(v.cliente.size(), v.loja.size())) << v.nome;
    }

    struct Parcelamento
    {
        const char* total;
        const char* parcelas;
        std::vector<double> valores;
    };
    for (const Parcelamento& p : {Parcelamento{"10000", "3", {33.33, 33.33, 33.34}},
                                  Parcelamento{"1000", "4", {2.5, 2.5, 2.5, 2.5}}}) {
        const TZEDiTEFDRespPayGoWeb r = ler(
            {QString("37=") + p.total, QString("60=") + p.parcelas, "49=20261201120000", "69=N1", "59=2"});
        ASSERT_EQ(r.Parcelas.size(), p.valores.size()) << p.total;
        for (std::size_t i = 0; i < p.valores.size(); ++i) {
            EXPECT_DOUBLE_EQ(r.Parcelas[i].Valor, p.valores[i]) << p.total << " " << i;
            EXPECT_EQ(r.Parcelas[i].Vencimento, QDate(2026, 12, 1).addDays(30 * int(i + 1))) << i;
            EXPECT_EQ(r.Parcelas[i].NSUParcela, "N1");
        }
        EXPECT_EQ(r.TipoOperacao, opParcelado);
        EXPECT_EQ(r.ParceladoPor, pcModo1);
    }

    const TZEDiTEFDRespPayGoWeb rede = ler({"53=CIELO", "0=0", "66=\\x0DAPROVADA", "38=840"});
    EXPECT_EQ(rede.Rede, "CIELO");
    EXPECT_EQ(rede.NFCeSAT.Bandeira, "CIELO");
    EXPECT_EQ(rede.NFCeSAT.CodCredenciadora, "012");
    EXPECT_EQ(rede.NFCeSAT.CNPJCredenciadora, "01.027.058/0001-91");
    EXPECT_TRUE(rede.Sucesso);
    EXPECT_EQ(rede.TextoEspecialOperador, "APROVADA");
    EXPECT_EQ(rede.Moeda, 1);

    struct Operador
    {
        QStringList linhas;
        const char* texto;
    };
    for (const Operador& o :
         {Operador{{"0=-2491", "116=CANCELADA", "66=OUTRA"}, "CANCELADA"},
          Operador{{"0=-2491", "66=NEGADA"}, "NEGADA"}, Operador{{"0=-2491"}, "TRANSACAO FINALIZADA"}}) {
        const TZEDiTEFDRespPayGoWeb r = ler(o.linhas);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(r.TextoEspecialOperador, o.texto);
    }
    EXPECT_EQ(CartaoTruncadoPGWeb("5502093000001234"), "550209******1234");
    EXPECT_EQ(CentavosPGWeb(25.90), "2590");
}

// An administrative function has no amount and no coupon: none of the amount's parameters go,
// and the answer takes the request's number as its document.
TEST_F(PayGoWebTef, AdministrativoSemValorNemDocumento)
{
    Roteiro({"passo=fim;0", "66=OK", "82=RELATORIO"});
    tef->Inicializar(gpPayGoWeb);
    ASSERT_TRUE(tef->ADM(gpPayGoWeb));
    const QStringList chamadas = Chamadas();
    EXPECT_TRUE(chamadas.contains("PW_iNewTransac 32"));
    for (const char* ausente :
         {"PW_iAddParam 37=", "PW_iAddParam 38=", "PW_iAddParam 39=", "PW_iAddParam 40="})
        EXPECT_TRUE(chamadas.filter(ausente).isEmpty()) << ausente;
    TZEDiTEFDResp& r = Web().Resp();
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 102).AsString, r.Conteudo.LeInformacao(899, 101).AsString);
    EXPECT_EQ(caixa->vias, QStringList{"1:RELATORIO"});
}

// An administrative function approved without a receipt has no report whose printing confirms
// it: the library asking for its confirmation has it confirmed at once, with its references, and
// no backup is left for the next start to undo; one that does not ask is not confirmed.
TEST_F(PayGoWebTef, AdministrativoSemComprovanteConfirmadoQuandoABibliotecaPede)
{
    struct Caso
    {
        QStringList resultados;
        QStringList confirmacoes;
    };
    const QStringList referencias{"50=41", "53=REDE", "54=VM4", "66=OK", "68=LOC4", "69=EXT4"};
    const Caso casos[] = {
        {referencias + QStringList{"67=1"}, {"PW_iConfirmation 289|41|LOC4|EXT4|VM4|REDE"}},
        {referencias, {}},
    };
    tef->Inicializar(gpPayGoWeb);
    for (const Caso& c : casos) {
        Roteiro(QStringList{"passo=fim;0"} + c.resultados);
        LimparChamadas();
        ASSERT_TRUE(tef->ADM(gpPayGoWeb));
        EXPECT_EQ(Chamadas().filter("PW_iConfirmation"), c.confirmacoes)
            << c.resultados.join(';').toStdString();
        EXPECT_TRUE(Backups().isEmpty());
        EXPECT_TRUE(caixa->vias.isEmpty()) << caixa->vias.join(';').toStdString();
    }
}
