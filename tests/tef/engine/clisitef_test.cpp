#include "platform/sql/clock.h"
#include "simulador.h"
#include "tef/engine/tef_clisitef.h"
#include "tef/engine/tef_componente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

// The CliSiTef gateway against a client library of our own, loaded by path, whose dialogue
// follows the case's script; the operator's answers come from queues.
class CliSiTefTef : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        QDir().mkpath(pasta.filePath("lib"));
        ASSERT_TRUE(QFile::copy(ZEFRA_TESTE_CLISITEF, pasta.filePath("lib/CliSiTef32I.dll")));
        roteiroAnterior_ = qgetenv("ZEFRA_CLISITEF_ROTEIRO");
        qputenv("ZEFRA_CLISITEF_ROTEIRO", pasta.filePath("roteiro.txt").toLocal8Bit());
        Roteiro({});
        NovoComponente();
    }
    void TearDown() override
    {
        caixa.reset();
        tef.reset();
        if (roteiroAnterior_.isEmpty())
            qunsetenv("ZEFRA_CLISITEF_ROTEIRO");
        else
            qputenv("ZEFRA_CLISITEF_ROTEIRO", roteiroAnterior_);
    }
    void NovoComponente()
    {
        caixa.reset();
        tef = ComponenteBibliotecaTeste(pasta);
        caixa = std::make_unique<CaixaTeste>(*tef);
        tef->OnAguardaResp = [this](const QString& comando, int, bool& interromper) {
            aguardas << comando;
            interromper = interromperEspera;
        };
        auto& s = SiTef();
        s.API().PathDLL = pasta.filePath("lib");
        s.EnderecoIP = "127.0.0.1";
        s.CodigoLoja = "00000000";
        s.NumeroTerminal = "ZF000001";
        s.OnExibeMenu = [this](const QString& titulo, const QStringList& opcoes, int& item, bool&) {
            menus << titulo + ":" + opcoes.join(',');
            item = escolhas.empty() ? -1 : escolhas.front();
            if (!escolhas.empty())
                escolhas.pop_front();
        };
        s.OnObtemCampo = [this](const QString& titulo, int, int, int, TZEDiTEFDCliSiTefOperacaoCampo,
                                QString& resposta, bool& digitado, bool&) {
            campos << titulo;
            digitado = !digitacoes.empty();
            if (digitado) {
                resposta = digitacoes.front();
                digitacoes.pop_front();
            }
        };
    }
    TZEDiTEFDCliSiTef& SiTef() { return static_cast<TZEDiTEFDCliSiTef&>(tef->TEF(gpCliSiTef)); }
    void Roteiro(const QStringList& linhas)
    {
        ASSERT_TRUE(
            EscreverRoteiroBiblioteca(pasta.filePath("roteiro.txt"), pasta.filePath("chamadas.txt"), linhas));
    }
    QStringList Chamadas() const { return ChamadasRegistradas(pasta.filePath("chamadas.txt")); }
    QStringList Backups() const { return QDir(pasta.filePath("backup")).entryList({"*.tef"}, QDir::Files); }
    // An approved card: the kind chosen in a menu, the card number typed, the result fields.
    static QStringList CartaoAprovado(const QString& nsu)
    {
        return {"passo=4;0;0;0;Forma de pagamento",
                "passo=21;0;0;0;1:Debito;2:Credito;3:Voucher",
                "passo=1;0;0;0;INSIRA OU PASSE@O CARTAO",
                "passo=30;512;13;19;Digite o numero do cartao",
                "passo=30;513;4;4;Data de vencimento (MMAA)",
                "passo=0;100;0;0;0200",
                "passo=0;121;0;0;VIA CLIENTE CARTAO 411111******1111",
                "passo=0;122;0;0;VIA LOJA",
                "passo=0;134;0;0;" + nsu,
                "passo=0;2021;0;0;411111******1111",
                "passo=fim;0"};
    }

    ScopedClockMode relogio;
    QTemporaryDir pasta;
    std::unique_ptr<TZEDiTEFD> tef;
    std::unique_ptr<CaixaTeste> caixa;
    std::deque<int> escolhas;
    std::deque<QString> digitacoes;
    QStringList menus, campos, aguardas;
    bool interromperEspera = false;

private:
    QByteArray roteiroAnterior_;
};

TEST_F(CliSiTefTef, InicializacaoConfiguraABiblioteca)
{
    struct Caso
    {
        const char* nome;
        QStringList roteiro;
        bool incompleta, semCampo;
        const char* erro;
    };
    const Caso casos[] = {
        {"sem campo", {}, false, true, "Evento \"OnObtemCampo\" não programado"},
        {"sem ObtemVersao", {}, true, false, "Erro ao carregar a função:ObtemVersao de: CliSiTef32I.dll"},
        {"terminal recusado", {"configura=3"}, false, false, "Código de terminal inválido"},
    };
    for (const Caso& c : casos) {
        NovoComponente();
        Roteiro(c.roteiro);
        if (c.semCampo)
            SiTef().OnObtemCampo = nullptr;
        if (c.incompleta) {
            QDir().mkpath(pasta.filePath("incompleta"));
            QFile::copy(ZEFRA_TESTE_CLISITEF_INCOMPLETA, pasta.filePath("incompleta/CliSiTef32I.dll"));
            SiTef().API().PathDLL = pasta.filePath("incompleta");
        }
        try {
            tef->Inicializar(gpCliSiTef);
            ADD_FAILURE() << c.nome;
        } catch (const EZEDiTEFErro& e) {
            EXPECT_EQ(e.Mensagem(), c.erro) << c.nome;
        }
        EXPECT_FALSE(SiTef().Inicializado()) << c.nome;
    }

    NovoComponente();
    Roteiro({});
    QFile::remove(pasta.filePath("chamadas.txt"));
    SiTef().ParametrosAdicionais = {"A=1", "B=2"};
    SiTef().CNPJEstabelecimento = "11111111000111";
    SiTef().CNPJSoftwareHouse = "22222222000122";
    SiTef().PortaPinPad = 3;
    tef->Identificacao.SoftwareHouse = "ABC";
    tef->OnComandaECFSubtotaliza = [](double, int& r) { r = 1; };
    tef->Inicializar(gpCliSiTef);
    EXPECT_EQ(Chamadas().value(0), "Configura 127.0.0.1 00000000 ZF000001 "
                                   "[A=1;B=2;PortaPinPad=3;VersaoAutomacaoCielo=ABC     10];"
                                   "[ParmsClient=1=11111111000111;2=22222222000122]");
    EXPECT_TRUE(SiTef().TipoTratamento4Ativo());
    try {
        tef->AtivarGP(gpCliSiTef);
        ADD_FAILURE();
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(e.Mensagem(), "CliSiTef não pode ser ativado localmente");
    }
}

// Two cards: the kind chosen in the library's menu, the card typed; both confirmed at the end
// with their documents, the typed card number never in the log.
TEST_F(CliSiTefTef, PagamentoComMenuCampoEConfirmacao)
{
    Roteiro(CartaoAprovado("1001") + CartaoAprovado("1002"));
    tef->Inicializar(gpCliSiTef);
    caixa->subTotal = 100;
    escolhas = {1, 0};
    digitacoes = {"4111111111111111", "1229", "5555444433332222", "0830"};
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "77"));
    ASSERT_EQ(tef->RespostasPendentes.Count(), 1);
    const TZEDiTEFDResp& r = tef->RespostasPendentes[0];
    EXPECT_EQ(r.NSU, "1001");
    EXPECT_TRUE(r.Credito);
    EXPECT_EQ(r.ImagemComprovante1aVia, (QStringList{"VIA CLIENTE CARTAO 411111******1111"}));
    EXPECT_EQ(Backups(), (QStringList{"ZEDi_CliSiTef_001.tef"}));
    {
        // The typed card number reaches the library whole, its backup and pending copy cut.
        QFile backup(pasta.filePath("backup/ZEDi_CliSiTef_001.tef"));
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        const QByteArray conteudo = backup.readAll();
        EXPECT_FALSE(conteudo.contains("4111111111111111"));
        EXPECT_TRUE(conteudo.contains("512-000 = 411111******1111"));
        EXPECT_FALSE(r.Conteudo.Texto().contains("4111111111111111"));
    }
    EXPECT_EQ(menus.value(0), "Forma de pagamento:1:Debito,2:Credito,3:Voucher");
    EXPECT_EQ(campos.value(0), "Digite o numero do cartao");
    EXPECT_TRUE(caixa->mensagens.isEmpty());

    ASSERT_TRUE(tef->CRT(60, "CARTAO", "77"));
    const QStringList chamadas = Chamadas();
    EXPECT_EQ(chamadas.filter("Inicia ").value(0), "Inicia 0 40,00 77  [10]");
    EXPECT_TRUE(chamadas.contains("Continua 0 2")) << chamadas.join(';').toStdString();
    EXPECT_TRUE(chamadas.contains("Continua 0 4111111111111111"));
    EXPECT_TRUE(chamadas.contains("Continua 0 1"));
    // One finalisation settles the document's cards: the second is not sent again.
    EXPECT_EQ(chamadas.filter("Finaliza 1 77").size(), 1);
    EXPECT_EQ(tef->RespostasPendentes.Count(), 0);
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_EQ(caixa->vias.size(), 2);

    QFile log(pasta.filePath("tef.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray texto = log.readAll();
    EXPECT_TRUE(texto.contains("ContinuaFuncaoSiTefInterativo"));
    EXPECT_FALSE(texto.contains("4111111111111111"));
    EXPECT_FALSE(texto.contains("5555444433332222"));
    EXPECT_FALSE(texto.contains("555544"));
    for (const char* vencimento : {"1229", "0830"})
        EXPECT_FALSE(texto.contains(QByteArray("Buffer = ") + vencimento)) << vencimento;
    EXPECT_TRUE(texto.contains("Buffer = ****"));
}

// A card typed with its security code: the library gets both whole, the backup file and the
// pending card keep the number cut and no security code.
TEST_F(CliSiTefTef, CodigoDeSegurancaDigitadoNaoFicaNaResposta)
{
    Roteiro({"passo=30;512;13;19;Digite o numero do cartao", "passo=30;514;3;4;Codigo de seguranca",
             "passo=0;121;0;0;VIA CLIENTE", "passo=0;134;0;0;3001", "passo=fim;0"});
    tef->Inicializar(gpCliSiTef);
    caixa->subTotal = 100;
    digitacoes = {"4111111111111111", "987"};
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "81"));
    EXPECT_TRUE(Chamadas().contains("Continua 0 987"));
    ASSERT_EQ(Backups(), (QStringList{"ZEDi_CliSiTef_001.tef"}));
    QFile backup(pasta.filePath("backup/ZEDi_CliSiTef_001.tef"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    QByteArray conteudo = backup.readAll();
    EXPECT_FALSE(conteudo.contains("514-")) << conteudo.toStdString();
    // The transaction's number counts the seconds of the day, so it holds the code's digits at
    // some moments (59870 to 59879, from 16:37:50): its line is left out of the search.
    const QByteArray numero = "899-101 = " + QByteArray::number(SiTef().UltimoID()) + "\r\n";
    ASSERT_TRUE(conteudo.contains(numero)) << conteudo.toStdString();
    conteudo.replace(numero, "");
    EXPECT_FALSE(conteudo.contains("987")) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains("512-000 = 411111******1111"));
    ASSERT_EQ(tef->RespostasPendentes.Count(), 1);
    EXPECT_LT(tef->RespostasPendentes[0].Conteudo.AchaLinha(514, 0), 0);
}

TEST_F(CliSiTefTef, CanceladoNoMenuOuNegadoNaoDeixaPendente)
{
    Roteiro({"passo=21;0;0;0;1:Debito;2:Credito", "passo=fim;0", "passo=1;0;0;0;NEGADA", "passo=fim;-40"});
    tef->Inicializar(gpCliSiTef);
    SiTef().ExibirErroRetorno = true;
    caixa->subTotal = 30;
    escolhas = {-1};
    EXPECT_FALSE(tef->CRT(30, "CARTAO", "5"));
    EXPECT_TRUE(caixa->mensagens.contains("Operação cancelada pelo operador"));
    EXPECT_TRUE(Chamadas().contains("Continua -1 "));
    EXPECT_FALSE(tef->CRT(30, "CARTAO", "5"));
    EXPECT_TRUE(caixa->mensagens.contains("Transação negada pelo SiTef"));
    EXPECT_EQ(tef->RespostasPendentes.Count(), 0);
    EXPECT_TRUE(Backups().isEmpty());

    struct Caso
    {
        int codigo;
        const char* texto;
    };
    for (const Caso c : {Caso{-7, "Erros detectados internamente pela rotina (-7)"},
                         Caso{5, "Negada pelo autorizador (5)"}, Caso{0, ""}})
        EXPECT_EQ(TZEDiTEFCliSiTefAPI::TraduzirErroTransacao(c.codigo), c.texto);
    EXPECT_EQ(TZEDiTEFCliSiTefAPI::TraduzirErroConfiguracao(4), "");
}

// The administrative function: the library's menu and a yes/no question answered by the
// operator; the receipt printed as a report; a field of type 110 makes an undo confirm.
TEST_F(CliSiTefTef, AdministrativoEDesfazimentoQueConfirma)
{
    Roteiro({"passo=21;0;0;0;1:Reimpressao;2:Cancelamento", "passo=20;0;0;0;Confirma a reimpressao?",
             "passo=0;121;0;0;REIMPRESSAO", "passo=0;110;0;0;1", "passo=0;134;0;0;999", "passo=fim;0"});
    tef->Inicializar(gpCliSiTef);
    escolhas = {0};
    caixa->respostas = {mrYes};
    caixa->estado = "L";
    ASSERT_TRUE(tef->ADM(gpCliSiTef));
    const QStringList chamadas = Chamadas();
    EXPECT_TRUE(chamadas.filter("Inicia ").value(0).startsWith("Inicia 110 0,00 "));
    EXPECT_TRUE(chamadas.contains("Continua 0 1"));
    EXPECT_TRUE(chamadas.contains("Continua 0 0"));
    EXPECT_EQ(caixa->vias, QStringList{"1:REIMPRESSAO"});
    // An undo after a 110 confirms and tells the operator to reprint.
    SiTef().NCN("", "", "", 0, "DOC9");
    EXPECT_TRUE(Chamadas().contains("Finaliza 1 DOC9 "));
    EXPECT_TRUE(caixa->mensagens.last().startsWith("Transação T.E.F. realizada com sucesso."));
    EXPECT_TRUE(caixa->mensagens.last().contains("999"));
}

// Documents already finalised are matched whole: neither a document inside another's number
// nor one without a number is taken for finalised, and the same document is sent once.
TEST_F(CliSiTefTef, FinalizacaoPorDocumentoInteiro)
{
    tef->Inicializar(gpCliSiTef);
    for (const char* documento : {"", "77", "7", "77", ""})
        SiTef().CNF("", "", "", documento);
    const QStringList finalizadas = Chamadas().filter("Finaliza ");
    EXPECT_EQ(finalizadas, (QStringList{"Finaliza 1  ", "Finaliza 1 77 ", "Finaliza 1 7 ", "Finaliza 1  "}))
        << finalizadas.join(';').toStdString();
}

// The operator stops the wait of a dialogue (the card's removal after a field 107, or the
// library's own wait 52): the dialogue is cancelled and the function just started is undone in
// the library under its document, with the operator told; a wait of 23 only cancels.
TEST_F(CliSiTefTef, EsperaInterrompidaDesfazAFuncaoIniciada)
{
    struct Caso
    {
        const char* nome;
        QStringList passos;
        bool desfaz;
    };
    const Caso casos[] = {
        {"mensagem depois de 107", {"passo=0;107;0;0;1", "passo=3;0;0;0;RETIRE O CARTAO"}, true},
        {"espera 52", {"passo=52;0;0;0;"}, true},
        {"espera 23", {"passo=23;0;0;0;"}, false},
    };
    for (const Caso& c : casos) {
        QFile::remove(pasta.filePath("chamadas.txt"));
        QFile::remove(pasta.filePath("chamadas.txt.passo"));
        Roteiro(c.passos + QStringList{"passo=fim;0"});
        NovoComponente();
        tef->Inicializar(gpCliSiTef);
        caixa->subTotal = 50;
        interromperEspera = true;
        EXPECT_FALSE(tef->CRT(50, "CARTAO", "33")) << c.nome;
        const QStringList chamadas = Chamadas();
        EXPECT_TRUE(chamadas.contains("Continua -1 ")) << c.nome << ": " << chamadas.join(';').toStdString();
        EXPECT_EQ(chamadas.filter("Finaliza 0 33 ").size(), c.desfaz ? 1 : 0)
            << c.nome << ": " << chamadas.join(';').toStdString();
        EXPECT_EQ(!caixa->mensagens.filter("Transação T.E.F. não efetuada.").isEmpty(), c.desfaz) << c.nome;
        EXPECT_EQ(tef->RespostasPendentes.Count(), 0) << c.nome;
        tef->DesInicializar(gpCliSiTef);
    }
}

// A card approved in a run that ended before its confirmation is settled at the next start.
TEST_F(CliSiTefTef, PendenteDeOutraExecucaoResolvidoAoIniciar)
{
    Roteiro(CartaoAprovado("2001"));
    tef->Inicializar(gpCliSiTef);
    caixa->subTotal = 100;
    escolhas = {1};
    digitacoes = {"4111111111111111", "1229"};
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "88"));
    ASSERT_EQ(Backups().size(), 1);
    NovoComponente();
    QFile::remove(pasta.filePath("chamadas.txt"));
    caixa->estado = "O";
    tef->Inicializar(gpCliSiTef);
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_TRUE(Chamadas().contains("Finaliza 0 88 ")) << Chamadas().join(';').toStdString();
}

// A cheque: the library's questions on the person, the date and the cheque line are answered
// from the cheque's data, typed parts cut or padded to their widths, a read CMC7 as read.
TEST_F(CliSiTefTef, ChequeRespondeAsPerguntasComOsDadosDoCheque)
{
    struct Caso
    {
        TZEDiTEFDCliSiTef::DadosCheque cheque;
        QStringList respostas; // 501, 502, 506, 517 in order; empty when not asked
    };
    const Caso casos[] = {
        {{"", "J", " 12.345.678/0001-95 ", QDate(2026, 12, 20), "1", "123-4", "x", "12.345-6", "7", "000123",
          "9", "18"},
         {"1", "12345678000195", "20122026", "0:01800112340000012345670001239"}},
        {{"<00100123<0180000015>000012345678:", "F", "", {}, {}, {}, {}, {}, {}, {}, {}, {}},
         {"0", "", "", "1:<00100123<0180000015>000012345678:"}},
        // Longer than the width: the leftmost digits are kept, as the cut takes the width.
        {{"", "F", "123.456.789-09", {}, "12345", "1", "", "12345678901", "", "1", "", ""},
         {"0", "12345678909", "", "0:00012300010123456789000000010"}},
    };
    for (const Caso& c : casos) {
        QStringList linhas{"passo=30;501;1;1;Tipo de pessoa"};
        const char* tipos[] = {"502", "506", "517"};
        for (int i = 0; i < 3; ++i)
            if (!c.respostas[i + 1].isEmpty())
                linhas << QString("passo=30;%1;1;40;Pergunta %1").arg(tipos[i]);
        linhas << "passo=0;121;0;0;VIA CHEQUE"
               << "passo=0;134;0;0;5001"
               << "passo=fim;0";
        QFile::remove(pasta.filePath("chamadas.txt"));
        QFile::remove(pasta.filePath("chamadas.txt.passo"));
        QDir(pasta.filePath("backup")).removeRecursively();
        Roteiro(linhas);
        NovoComponente();
        QStringList recebidas;
        SiTef().OnObtemCampo = [&recebidas](const QString&, int, int, int, TZEDiTEFDCliSiTefOperacaoCampo,
                                            QString& resposta, bool& digitado,
                                            bool&) { recebidas << resposta, digitado = true; };
        tef->Inicializar(gpCliSiTef);
        caixa->subTotal = 100;
        ASSERT_TRUE(SiTef().CHQ(100, "CHEQUE", "88", c.cheque)) << c.respostas.join('/').toStdString();
        QStringList esperadas;
        for (const QString& r : c.respostas)
            if (!r.isEmpty())
                esperadas << r;
        EXPECT_EQ(recebidas, esperadas);
        const QStringList chamadas = Chamadas();
        EXPECT_EQ(chamadas.filter("Inicia ").value(0), "Inicia 1 100,00 88  [15;25]")
            << chamadas.join(';').toStdString();
        EXPECT_TRUE(chamadas.contains("Continua 0 " + esperadas.last()));
        tef->DesInicializar(gpCliSiTef);
    }
}

// The customer's datum typed on the pin-pad: the entry the library is given for each kind,
// and the datum cut out of the 23 bytes it hands back; a refusal or an unknown kind gives none.
TEST_F(CliSiTefTef, DadoDoClienteDigitadoNoPinPad)
{
    struct Caso
    {
        QString entidade;
        int codigo;
        QString saida, descricao, dado;
    };
    const Caso casos[] = {
        {"F", 0, "0011123.456.789-09",
         "011111DIGITE O CPF                    CONFIRME O CPF  |xxx.xxx.xxx-xx  ", "123.456.789-09"},
        {"J", 0, "002212345678--000195",
         "020808CNPJ Entre os 8 digitos iniciais Confirma os 8 ?|xx.xxx.xxx/     "
         "0606CNPJ Entre os 6 digitos finais  Confirma os 6 ? |xxxx-xx         ",
         "12345678000195"},
        {"", 0, "001111987654321", "011111NUMERO CELULAR                  CONFIRME NUMERO |(xx) xxxxx-xxxx  ",
         "11987654321"},
        {"F", -6, "0011123.456.789-09",
         "011111DIGITE O CPF                    CONFIRME O CPF  |xxx.xxx.xxx-xx  ", ""},
    };
    for (const Caso& c : casos) {
        QFile::remove(pasta.filePath("chamadas.txt"));
        Roteiro({QString("dadopinpad=%1;%2").arg(c.codigo).arg(c.saida)});
        QString resposta = "antes";
        EXPECT_EQ(SiTef().CDP(c.entidade, resposta), !c.dado.isEmpty()) << c.entidade.toStdString();
        EXPECT_EQ(resposta, c.dado);
        EXPECT_EQ(Chamadas(), QStringList{"DadoPinPad [][][" + c.descricao + "]"});
    }
    QString dado = "antes";
    EXPECT_EQ(SiTef().API().ObtemDadoPinPadDiretoEx(4, {}, {}, dado), -1);
    EXPECT_TRUE(dado.isEmpty());
}

// The pin-pad's message: shown, or the library's refusal raised in the system's words.
TEST_F(CliSiTefTef, MensagemNoPinPad)
{
    Roteiro({"mensagem=0"});
    EXPECT_NO_THROW(SiTef().ExibirMensagemPinPad("FARMACIA ZEFRA"));
    EXPECT_EQ(Chamadas(), QStringList{"MensagemPinPad FARMACIA ZEFRA"});
    const std::pair<int, QString> recusas[] = {
        {-6, "Operação cancelada pelo usuário no PinPad"},
        {-99999, "Erros detectados internamente pela rotina (-99999)"},
    };
    for (const auto& [codigo, texto] : recusas) {
        Roteiro({QString("mensagem=%1").arg(codigo)});
        try {
            SiTef().ExibirMensagemPinPad("OUTRA");
            ADD_FAILURE() << "a recusa passou calada: " << codigo;
        } catch (const EZEDiTEFDErro& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), texto);
        }
    }
}
