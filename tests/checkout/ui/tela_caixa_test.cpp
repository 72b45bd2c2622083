#include "checkout/caixa_fixture.h"

#include "checkout/consultas_caixa.h"
#include "checkout/lancamento_venda.h"
#include "checkout/ui/captura_os_tela.h"
#include "checkout/ui/escolha_produto_entrada.h"
#include "checkout/ui/leitor_caixa.h"
#include "checkout/ui/lista_produtos_tela.h"
#include "checkout/ui/serial_tela.h"
#include "checkout/ui/tela_caixa.h"
#include "checkout/ui/telas_farmacia.h"
#include "checkout/ui/validade_tela.h"
#include "checkout/venda_caixa.h"
#include "core/business/ganchos_negocio.h"
#include "core/business/vendedor_padrao.h"
#include "core/documents/kits.h"
#include "core/documents/movement_writers.h"
#include "core/services/janelas_registradas.h"
#include "core/session/qv_tempo.h"
#include "devices/ambiente_dispositivos.h"
#include "devices/leitor_teste.h"
#include "devices/ui/geral_balanca.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "products/ui/units/unidade_relacionada_escolha.h"
#include "stock/ui/kit_tela.h"
#include "support/caixa_de_doze.h"
#include "support/display_cliente_pty.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/frm_fundo.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"
#include "widgets/tools/geral_teclado.h"

#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/session/company_lists.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <termios.h>
#include <unistd.h>

// The cash desk screen over the private server: typed entries, keys, buttons, closing, and the
// barcode reader on a pseudo-terminal.
class TelaCaixaTest : public CaixaTest
{
protected:
    void SetUp() override
    {
        CaixaTest::SetUp();
        if (IsSkipped())
            return;
        entrada.reset();
        caixa.reset();
        db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','ANA',0)");
        EmpresaPadrao = "LOJA";
        // The cashier of these cases may leave a sale behind.
        direitos_ = EstadoVariaveis().ListaDireitos;
        EstadoVariaveis().ListaDireitos << "caixaabortarvenda";
        // The companies the cashier sees, as the login builds them: the cash desk checks them.
        tabelas({"visiemp"});
        db->exec("delete from visiemp");
        estadoAntes_ = EstadoVariaveis();
        filtroAntes_ = FiltroEmpresas;
        MontarEmpresasVisiveis();
    }
    void TearDown() override
    {
        if (tela) {
            mensagens->answer("SIM");
            tela->close();
            delete tela.data();
        }
        if (!IsSkipped()) {
            EstadoVariaveis() = estadoAntes_;
            FiltroEmpresas = filtroAntes_;
        }
        EstadoVariaveis().ListaDireitos = direitos_;
        CaixaTest::TearDown();
    }
    // Two counter pre-sales of machine b2: 00000012 of MARIA (5,00) and 00000112 of JOSE (7,00).
    void duasPreVendas()
    {
        db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,tipopreco,data) values "
                 "('00000012','b2','MARIA','ANA','LOJA',5,'1','2026-12-14'),"
                 "('00000112','b2','JOSE','ANA','LOJA',7,'1','2026-12-14')");
        db->exec("insert into ittrans (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
                 "('LOJA','00000012','P1','PRODUTO P1',1,5,5,'B'),"
                 "('LOJA','00000112','P2','PRODUTO P2',1,7,7,'B')");
    }
    TBalcao& abrir()
    {
        tela = new TBalcao;
        tela->caixa().venda.empresa = "LOJA";
        tela->show();
        return *tela;
    }
    void digitar(const QString& texto)
    {
        QTest::keyClicks(tela->DEntrada, texto);
        QTest::keyClick(tela->DEntrada, Qt::Key_Return);
    }
    QPointer<TBalcao> tela;
    QStringList direitos_;
    TEstadoVariaveis estadoAntes_;
    QString filtroAntes_;
};

// The cash desk checks the company table as it starts: a problem is told, and then the cash desk
// takes no company until it is solved; a sound table lets it take the default company.
TEST_F(TelaCaixaTest, AoAbrirConfereAsEmpresas)
{
    const QString aviso =
        "ANA, resolva esse problema, enquanto isso não será assumido nome da Empresa Padrão "
        "definida na configuração !!!";
    struct Caso
    {
        const char* nome;
        const char* padrao;
        const char* ativo;
        const char* problema;
    } casos[] = {
        {"sem problema", "LOJA", "S", nullptr},
        {"empresa inativa", "LOJA", "N", "esta marcada como inativa"},
        {"empresa padrão inexistente", "MATRIZ", "S", "não foi encontrada na tabela de empresas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EmpresaPadrao = c.padrao;
        db->exec(QString("update empresa set ativo='%1' where descricao='LOJA'").arg(c.ativo));
        mensagens->shown.clear();
        tela = new TBalcao;
        EXPECT_EQ(mensagens->saw(aviso), c.problema != nullptr);
        if (c.problema) {
            EXPECT_TRUE(mensagens->saw(c.problema));
            EXPECT_EQ(tela->caixa().venda.empresa, "");
        } else {
            EXPECT_EQ(tela->caixa().venda.empresa, "LOJA");
        }
        delete tela.data();
    }
    EmpresaPadrao = "LOJA";
    mensagens->shown.clear();
}

// The clock runs while the cash desk is in use: showing it and starting a new sale switch it on
// again after something switched it off (a support-file installer does).
TEST_F(TelaCaixaTest, MostrarEComecarNovaVendaLigamORelogio)
{
    TQvTempo tempo;
    tempo.TmRelogio.setInterval(3600000); // no tick inside the case
    TBalcao& t = abrir();
    EXPECT_TRUE(tempo.TmRelogio.isActive());
    tempo.TmRelogio.stop();
    t.LimparDados();
    EXPECT_TRUE(tempo.TmRelogio.isActive());
    tempo.TmRelogio.stop();
    t.hide();
    t.show();
    EXPECT_TRUE(tempo.TmRelogio.isActive());
    PararTimers();
}

// Moving the mouse over the lot and expiry entry, the information panel or the kit window means
// someone is at the keyboard: the messenger's exit countdown starts again; elsewhere it does not.
TEST_F(TelaCaixaTest, MouseSobreValidadeInformacoesEKitReiniciaAContagemDoMensageiro)
{
    TQvTempo tempo;
    tempo.TimerSaidaTropperAlerta.setInterval(3600000); // no tick inside the case
    TGeralValidade validade("P1", "LOJA", 1);
    auto* info = new TGeralInfoSistema;
    TKitTmpForm kit;
    QWidget fora;
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&fora, &move);
    EXPECT_FALSE(tempo.TimerSaidaTropperAlerta.isActive());
    for (QWidget* janela : std::initializer_list<QWidget*>{&validade, info, &kit}) {
        SCOPED_TRACE(janela->objectName().toStdString());
        tempo.TimerSaidaTropperAlerta.stop();
        QWidget* dentro = janela->findChild<QWidget*>();
        ASSERT_NE(dentro, nullptr);
        QCoreApplication::sendEvent(dentro, &move);
        EXPECT_TRUE(tempo.TimerSaidaTropperAlerta.isActive());
    }
    // The batch rows of a document's item, as the documents form opens them.
    tempo.TimerSaidaTropperAlerta.stop();
    dialogos.whenOpened<TGeralValidade>([&move](TGeralValidade& d) {
        QCoreApplication::sendEvent(d.DbgValidade, &move);
        d.reject();
    });
    TGeralValidade::ExecutarValidade("P1", "LOJA", "L1", "Venda");
    EXPECT_TRUE(tempo.TimerSaidaTropperAlerta.isActive());
    PararTimers();
    info->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The cash desk opens over the market module's background, laid under the whole screen.
TEST_F(TelaCaixaTest, AbreSobreOFundoDoModuloMercado)
{
    abrir();
    tela->resize(900, 600);
    auto* fundo = tela->findChild<QLabel*>("ImFundo", Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(fundo);
    ASSERT_FALSE(fundo->pixmap().isNull());
    EXPECT_EQ(fundo->pixmap().toImage(),
              TFrmFundo::Imagem("FundoMercado").convertToFormat(fundo->pixmap().toImage().format()));
    EXPECT_EQ(fundo->geometry(), QRect(-5, -5, 905, 610));
    QWidget* primeiro = nullptr;
    for (QObject* o : tela->children())
        if (!primeiro && o->isWidgetType())
            primeiro = static_cast<QWidget*>(o);
    EXPECT_EQ(primeiro, fundo) << "the background lies under every other part";
}

// Each button says what it does when the pointer rests on it.
TEST_F(TelaCaixaTest, BotoesComSuasDicas)
{
    abrir();
    const std::pair<const char*, const char*> dicas[] = {
        {"BtCxPagar", "Efetivar pagamento"},
        {"BtCapturarBalcao", "Capturar pré pedido do balcão"},
        {"BtCxExcluir", "Excluir ítem"},
        {"BtNfce", "Geração de Nota fiscal consumidor eletrônica"},
        {"BtFarmaPopular", "Famacia popular"},
        {"BtBuscaRapida", "Busca rápida de Produtos ( ins )"},
        {"BtGrade", "Tamanhos diferentes para o mesmo produto"},
    };
    for (const auto& [nome, dica] : dicas) {
        ASSERT_NE(tela->botao(nome), nullptr) << nome;
        EXPECT_EQ(tela->botao(nome)->toolTip(), QString::fromUtf8(dica)) << nome;
    }
}

TEST_F(TelaCaixaTest, DigitadoNoCampoDeEntradaEntraNaVendaESomaNoVisor)
{
    abrir();
    digitar("p1*2");
    EXPECT_EQ(tela->TotalDisplay->text(), "10,00");
    EXPECT_EQ(tela->PnProduto->text(), "  PRODUTO P1 x 2 = 10,00");
    // An apostrophe or a percent sign typed never reaches the statement; "." is the comma.
    digitar("p'2%");
    EXPECT_EQ(itens("codigo,qtde*1e0"), "P1:2 P2:1");
    digitar("*1.5");
    EXPECT_EQ(tela->QtdeDisplay->text(), "1.5");
    digitar("P1");
    EXPECT_EQ(itens("codigo,qtde*1e0"), "P1:2 P2:1 P1:1.5");
    EXPECT_EQ(tela->TotalDisplay->text(), "24,50");
    EXPECT_EQ(tela->DbgVenda->model()->rowCount(), 3);
}

// A sale the machine did not finish is taken up again when the cash desk opens: its items, its
// salesperson and customer as stored, and the cashier is told of the abnormal end.
TEST_F(TelaCaixaTest, VendaInterrompidaERecuperadaAoAbrir)
{
    // What the machine's tables held when it went down.
    db->exec("insert into itbalcaoa0 (codigo,descricao,empresa,tipo,qtde,precovenda,total,imprimiu) values "
             "('P1','PRODUTO P1','LOJA','C',2,5,10,'N')");
    db->exec("delete from cfbalcaoa0");
    db->exec("insert into cfbalcaoa0 (vendedor,cliente) values ('ANA','MARIA')");
    mensagens->shown.clear();
    abrir();
    EXPECT_TRUE(
        mensagens->saw("ANA, o sistema se recuperou de um desligamento anormal instale um no-breack para "
                       "evitar perda de dados !!!"));
    EXPECT_EQ(tela->TotalDisplay->text(), "10,00");
    EXPECT_EQ(tela->caixa().venda.cliente, "MARIA");
    EXPECT_EQ(tela->caixa().venda.vendedor, "ANA");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    EXPECT_EQ(value("select cliente from cfbalcaoa0"), "MARIA");
    mensagens->shown.clear();
}

// A captured counter pre-sale the machine did not finish goes on, at the next opening, as that
// capture: its number on the screen and in the sale, where the payment reads it to keep it.
TEST_F(TelaCaixaTest, PreVendaCapturadaRetomadaAoAbrirContinuaCapturada)
{
    duasPreVendas();
    abrir();
    dialogos.whenOpened<TCaixaCapturar>([](TCaixaCapturar& f) {
        QTest::keyClicks(f.BalcaoNumero, "12");
        QTest::keyClick(f.BalcaoNumero, Qt::Key_Return);
    });
    mensagens->answer("SIM");
    QTest::keyClick(tela, Qt::Key_F9);
    ASSERT_EQ(tela->caixa().venda.numeroCapturado, "00000012");
    // The abnormal end: the window goes without closing, its tables stay as they were.
    delete tela.data();
    mensagens->shown.clear();
    abrir();
    EXPECT_TRUE(mensagens->saw("o sistema se recuperou de um desligamento anormal"));
    EXPECT_EQ(itens("codigo,numero"), "P1:00000012");
    EXPECT_EQ(tela->caixa().venda.numeroCapturado, "00000012");
    EXPECT_EQ(tela->caixa().venda.origemCapturada, "balcao");
    EXPECT_EQ(tela->caixa().venda.maquinaCapturada, "b2");
    EXPECT_FALSE(tela->PnNumeroVenda->isHidden());
    EXPECT_EQ(tela->PnNumeroVenda->text(), "Balcão 00000012");
    EXPECT_EQ(tela->PnTipoPreco->text(), "1");
    mensagens->answer("SIM");
    tela->close();
    delete tela.data();
    mensagens->shown.clear();
}

// A sale that starts afresh names its customer in the checkout record, which the pharmacy
// programme's request reads: the customer of a screen closed before its sale began stays out.
TEST_F(TelaCaixaTest, NovaVendaNomeiaSeuClienteNoRegistroDoCaixa)
{
    db->exec("delete from cfbalcaoa0");
    db->exec("insert into cfbalcaoa0 (vendedor,cliente) values ('ANA','MARIA')");
    abrir();
    ASSERT_NE(tela->caixa().venda.cliente, "MARIA");
    EXPECT_EQ(value("select cliente from cfbalcaoa0"), tela->caixa().venda.cliente);
}

// A cashier sells as the salesperson of their own row: the login keeps the nickname, and the
// salespeople are looked up by name, which is another text when the two were typed apart.
TEST_F(TelaCaixaTest, OCaixaVendeComoOVendedorDoSeuApelido)
{
    db->exec("insert into vendedor (empresa,nome,apelido,percentual,id_vendedor) values "
             "('LOJA','MARIA SOUZA','MARIA',0,7)");
    const QString usuario = NomeUsuario;
    NomeUsuario = "MARIA";
    IdVendedorUsuario = "7";
    abrir();
    digitar("P1");
    NomeUsuario = usuario;
    EXPECT_FALSE(mensagens->saw("não Encontrado !!! Cadastre na Tabela de Vendedores"));
    EXPECT_EQ(itens("codigo,vendedor"), "P1:MARIA SOUZA");
}

// A salesperson missing from the company's salespeople sells nothing, and the cashier is taken to
// the sale's grid.
TEST_F(TelaCaixaTest, VendedorNaoCadastradoLevaAGrade)
{
    abrir();
    tela->caixa().venda.vendedor = "PEDRO";
    tela->DEntrada->setFocus();
    digitar("P1");
    EXPECT_TRUE(mensagens->saw(
        "Vendedor [PEDRO] Empresa [LOJA] não Encontrado !!! Cadastre na Tabela de Vendedores !!!"));
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(tela->focusWidget(), tela->DbgVenda);
}

TEST_F(TelaCaixaTest, F4ExcluiOItemPerguntandoAntes)
{
    EstadoVariaveis().ListaDireitos = {"caixaexcluiritem"};
    abrir();
    digitar("P1");
    mensagens->answer("NAO");
    QTest::keyClick(tela, Qt::Key_F4);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    mensagens->answer("SIM");
    QTest::keyClick(tela, Qt::Key_F4);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(tela->PnProduto->text(), "  Caixa Livre");
    EXPECT_EQ(tela->TotalDisplay->text(), "0,00");
    EXPECT_TRUE(mensagens->saw("deseja excluir o ítem [ PRODUTO P1 ]"));
}

TEST_F(TelaCaixaTest, BotoesDeAreasPorVirMostramOAvisoComONome)
{
    abrir();
    struct Caso
    {
        const char* botao;
        Qt::Key tecla;
        const char* funcao;
    };
    const Caso casos[] = {
        {"BtCxDesconto", Qt::Key_F10, "F10 Desc (desconto do pagamento)"},
        {"BtCxUtil", Qt::Key_F11, "F11 útil (utilitários do caixa)"},
        {"BtTroca", Qt::Key_F6, "F6 Troca (troca de mercadorias do balcão)"},
        {"BtCapturarOrcamento", Qt::Key_F7, "F7 Capt OR (captura de orçamento do balcão)"},
        {"BtBuscaRapida", Qt::Key_Insert, "Busca rápida de produtos (balcão)"},
        {"BtContaCliente", Qt::Key_unknown, "Conta do cliente (crediário)"},
        {"BtFarmaPopular", Qt::Key_unknown, "Programa farmácia popular (pagamento)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        const int antes = mensagens->count();
        if (c.tecla != Qt::Key_unknown)
            QTest::keyClick(tela, c.tecla);
        else
            tela->botao(c.botao)->click();
        ASSERT_EQ(mensagens->count(), antes + 1);
        EXPECT_EQ(mensagens->last().text.toStdString(), ("ANA, a função [" + QString(c.funcao) +
                                                         "] não está disponível nesta versão do sistema !!!")
                                                            .toStdString());
    }
}

// F5 pays only a sale with a customer, a salesperson and items; then it asks the window
// registry for the payment, which the payment's library registers (here none is: the notice).
TEST_F(TelaCaixaTest, F5ConfereAVendaAntesDeAbrirOPagamento)
{
    abrir();
    struct Caso
    {
        const char* nome;
        std::function<void()> preparar;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"sem itens", [] {}, "ANA, O Total a pagar está Zerado!!!  Verifique Por Favor."},
        {"sem cliente",
         [this] {
             digitar("P1");
             tela->caixa().venda.cliente.clear();
         },
         "ANA, nome do cliente não pode ficar em Branco !!!  Verifique Por Favor."},
        {"sem vendedor",
         [this] {
             tela->caixa().venda.cliente = "CONSUMIDOR";
             tela->caixa().venda.vendedor.clear();
         },
         "ANA, nome do vendedor não pode ficar em Branco !!!  Verifique Por Favor."},
        {"pronta", [this] { tela->caixa().venda.vendedor = "ANA"; },
         "ANA, a função [F5 Pagar (pagamento e recibos do caixa)] não está disponível nesta versão do "
         "sistema !!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        const int antes = mensagens->count();
        QTest::keyClick(tela, Qt::Key_F5);
        ASSERT_EQ(mensagens->count(), antes + 1);
        EXPECT_EQ(mensagens->last().text.toStdString(), c.mensagem);
    }
    // Not paid: the sale stays as it was.
    EXPECT_EQ(itens("codigo"), "P1");
    EXPECT_EQ(tela->TotalDisplay->text(), "5,00");
}

// Paying a sale on a machine that issues NFC-e, with the consumer's tax number asked for by the
// shop: "SIM" opens the cash administration's prompt by its name, with the sale's customer handed
// over as the cash desk's current one; "NAO" goes on to the payment without it.
TEST_F(TelaCaixaTest, F5ComNotaDoConsumidorAbreOPedidoDoCpfComOCliente)
{
    opcaoRede("notafiscalpaulista");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "emitirnfcefinalvenda";
    const auto abertos = std::make_shared<QStringList>();
    RegistrarJanela("TCaixaGeralNotaPaulista.ClienteAtual", [abertos] { *abertos << ClienteAtual; });
    abrir();
    digitar("P1");
    tela->caixa().venda.cliente = "MARIA";
    tela->caixa().venda.vendedor = "ANA";
    for (const char* resposta : {"NAO", "SIM"}) {
        SCOPED_TRACE(resposta);
        mensagens->answer(resposta);
        QTest::keyClick(tela, Qt::Key_F5);
        EXPECT_TRUE(mensagens->saw("ANA, deseja informar CPF / CNPJ do consumidor para Nota Fiscal ?"));
    }
    EXPECT_EQ(*abertos, QStringList{"MARIA"});
    EXPECT_FALSE(mensagens->saw("CPF / CNPJ do consumidor (administração do caixa)"));
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// A cash desk that issues the NFC-e at the end of each sale says at its opening what its company
// lacks for it, and names before the payment everything the sale's note lacks, all at once; "NAO"
// keeps the sale open without paying it.
TEST_F(TelaCaixaTest, UmCaixaDeNFCeDizOQueFaltaAoAbrirEAntesDoPagamento)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "emitirnfcefinalvenda";
    Settings().set("modelodocfiscalcx", "NFCe");
    auto pagamentos = std::make_shared<int>(0);
    RegistrarJanela("TCaixaPagamento", [pagamentos] { ++*pagamentos; });
    abrir();
    const auto dito = [this](const QString& inicio) {
        for (const auto& m : mensagens->shown)
            if (m.text.contains(inicio))
                return m.text;
        return QString();
    };
    const QString abertura = dito("este caixa ainda não pode emitir a NFC-e das vendas, falta:");
    EXPECT_TRUE(abertura.contains("O campo CSC NFCe não está preenchido na tabela de empresa[LOJA]"))
        << abertura.toStdString();
    EXPECT_FALSE(abertura.contains("item ["));

    digitar("P1");
    tela->caixa().venda.cliente = "MARIA";
    tela->caixa().venda.vendedor = "ANA";
    mensagens->answer("NAO");
    QTest::keyClick(tela, Qt::Key_F5);
    const QString aviso = dito("a NFC-e desta venda não poderá ser emitida, falta:");
    EXPECT_TRUE(aviso.contains("a NFC-e desta venda não poderá ser emitida, falta:")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("O campo CSC NFCe não está preenchido")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("O item [LOJA P1] está sem o código NCM/NBS")) << aviso.toStdString();
    EXPECT_EQ(*pagamentos, 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);

    // "SIM" pays the sale, which then waits for its note: no NFC-e is tried, nor the SAT's CF-e.
    RegistrarJanela("TCaixaPagamento", [this, pagamentos] {
        ++*pagamentos;
        tela->caixa().venda.numeroVenda = "VN-00000078";
        EstadoVariaveis().ResultadoPagamento = "1";
    });
    const auto cupons = std::make_shared<int>(0);
    RegistrarAbridorDocumento("TFormSatCFe.EnviarVendaSat", [cupons](const PedidoDocumento&) { ++*cupons; });
    mensagens->answer("SIM");
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(*pagamentos, 1);
    EXPECT_EQ(*cupons, 0);
    EstadoVariaveis().ListaConfigLocal = antigas;
    Settings().set("modelodocfiscalcx", QString());
}

// A paid sale of a Bahia company that holds a service gets no NFC-e: the cashier is told to issue
// its note from the movement, the products apart from the services. A product-only sale, or a
// company of another state, is not stopped there.
TEST_F(TelaCaixaTest, VendaComServicoNaBahiaNaoGeraNFCe)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "emitirnfcefinalvenda";
    Settings().set("modelodocfiscalcx", "NFCe");
    produto("S1", 0, ",precovenda", ",20");
    db->exec("update estoque set tipoproduto='Serviço' where codigo='S1'");
    const QString aviso = "ANA, existe serviço entre os itens desta venda [VN-00000091], não será possivel "
                          "gerar a NFCe! Vá no movimento e gera sua nota, separando o produto do serviço! ";
    struct Caso
    {
        const char* estado;
        const char* item;
        bool avisa;
    } casos[] = {{"BA", "S1", true}, {"ba", "S1", true}, {"SP", "S1", false}, {"BA", "P1", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.item);
        db->exec(QString("update empresa set siglaestado='%1' where descricao='LOJA'").arg(c.estado));
        db->exec("delete from vendadet");
        // The payment posts the sale with its item, as the cash desk's payment does.
        const QString item = c.item;
        RegistrarJanela("TCaixaPagamento", [this, item] {
            tela->caixa().venda.numeroVenda = "VN-00000091";
            db->exec("insert into vendadet (empresa,numero,codigo,qtde) values ('LOJA','VN-00000091','" +
                     item + "',1)");
            EstadoVariaveis().ResultadoPagamento = "1";
        });
        abrir();
        digitar(c.item);
        tela->caixa().venda.cliente = "MARIA";
        tela->caixa().venda.vendedor = "ANA";
        mensagens->shown.clear();
        // The fixture's company lacks what an NFC-e needs: the sale is finished all the same.
        mensagens->answer("SIM");
        QTest::keyClick(tela, Qt::Key_F5);
        EXPECT_TRUE(mensagens->saw("a NFC-e desta venda não poderá ser emitida, falta:"));
        EXPECT_EQ(mensagens->saw(aviso), c.avisa);
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0) << "the paid sale leaves the screen";
        tela->close();
        delete tela.data();
    }
    RegistrarJanela("TCaixaPagamento", {});
    EstadoVariaveis().ListaConfigLocal = antigas;
    Settings().set("modelodocfiscalcx", QString());
}

// Removing the last item tells the customer display too that the cash desk is free.
TEST_F(TelaCaixaTest, ExcluirOUltimoItemLiberaODisplay)
{
    DisplayClientePty display;
    ASSERT_TRUE(display.aberto());
    ajuste("DisplayPorta", display.porta);
    EstadoVariaveis().ListaDireitos = {"caixaexcluiritem"};
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "displaytorregertec";
    abrir();
    EXPECT_EQ(display.lido(), DisplayClientePty::quadro("  Caixa Livre"));
    digitar("P1");
    digitar("P2");
    display.lido();
    mensagens->answer("SIM");
    QTest::keyClick(tela, Qt::Key_F4);
    EXPECT_EQ(display.lido(), QByteArray()) << "an item is left";
    mensagens->answer("SIM");
    QTest::keyClick(tela, Qt::Key_F4);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(display.lido(), DisplayClientePty::quadro("  Caixa Livre"));
    EXPECT_FALSE(tela->caixa().venda.vendedor.isEmpty());
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// With the display option on, the customer display shows the cash desk free as it opens, the total
// as F5 starts the payment, and the cash desk free again once the sale is paid; with the option off
// it gets nothing.
TEST_F(TelaCaixaTest, DisplayDoClienteMostraCaixaLivreETotal)
{
    DisplayClientePty display;
    ASSERT_TRUE(display.aberto());
    ajuste("DisplayPorta", display.porta);
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "displaytorregertec";
    const auto pagar = std::make_shared<bool>(false);
    RegistrarJanela("TCaixaPagamento", [this, pagar] {
        if (*pagar) {
            tela->caixa().venda.numeroVenda = "VN-00000092";
            EstadoVariaveis().ResultadoPagamento = "1";
        }
    });
    abrir();
    EXPECT_EQ(display.lido(), DisplayClientePty::quadro("  Caixa Livre"));
    digitar("P1*2");
    tela->caixa().venda.cliente = "MARIA";
    tela->caixa().venda.vendedor = "ANA";
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(display.lido(), DisplayClientePty::quadro(" Total = 10,00")) << "the payment left unpaid";
    *pagar = true;
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(display.lido(),
              DisplayClientePty::quadro(" Total = 10,00") + DisplayClientePty::quadro("  Caixa Livre"));
    EstadoVariaveis().ListaConfigLocal = antigas;
    digitar("P1");
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(display.lido(), QByteArray()) << "the option off writes nothing";
    RegistrarJanela("TCaixaPagamento", {});
}

// The consumer's tax number typed at the prompt reaches the sale's fiscal receipt although the
// payment's reset clears it from the checkout record before the receipt is issued.
TEST_F(TelaCaixaTest, CpfDigitadoNoPedidoChegaAoCupomFiscalDepoisDoPagamento)
{
    opcaoRede("notafiscalpaulista");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "emitircfesatfinalvenda";
    // The prompt of the cash administration keeps what was typed on the checkout record.
    RegistrarJanela("TCaixaGeralNotaPaulista.ClienteAtual", [] {
        if (!ExisteCaixa("select recno from " + TabelaRegistroCaixa(), ConexaoCaixaLocal()))
            ExecutarCaixa("insert into " + TabelaRegistroCaixa() + " (cliente,cpf) values ('','')",
                          ConexaoCaixaLocal());
        ExecutarCaixa("update " + TabelaRegistroCaixa() + " set cpf='529.982.247-25'", ConexaoCaixaLocal());
    });
    // The payment posts the sale and clears the record, CPF included, as its reset does.
    RegistrarJanela("TCaixaPagamento", [this] {
        ExecutarCaixa("update " + TabelaRegistroCaixa() + " set cpf='',cliente=''", ConexaoCaixaLocal());
        db->exec("insert into venda (numero,empresa,cliente,tipo,total) values "
                 "('VN-00000077','LOJA','MARIA','1',5)");
        tela->caixa().venda.numeroVenda = "VN-00000077";
        EstadoVariaveis().ResultadoPagamento = "1";
    });
    const auto pedidos = std::make_shared<QList<PedidoDocumento>>();
    RegistrarAbridorDocumento("TFormSatCFe.EnviarVendaSat",
                              [pedidos](const PedidoDocumento& p) { *pedidos << p; });
    abrir();
    digitar("P1");
    tela->caixa().venda.cliente = "MARIA";
    tela->caixa().venda.vendedor = "ANA";
    mensagens->answer("SIM");
    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_EQ(pedidos->size(), 1);
    EXPECT_EQ(pedidos->at(0).registro, "VN-00000077");
    EXPECT_EQ(pedidos->at(0).cpf, "52998224725");
    // The sale keeps the number too: a note issued for it later names the same consumer.
    EXPECT_EQ(value("select destinatario from venda where numero='VN-00000077'"), "52998224725");
    EstadoVariaveis().ListaConfigLocal = antigas;
}

TEST_F(TelaCaixaTest, FecharComItensPerguntaEAbandonarLiberaAPreVenda)
{
    db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,capturamaquina) values "
             "('00000012','b2','MARIA','ANA','LOJA',5,'a0')");
    abrir();
    digitar("P1");
    mensagens->answer("NAO");
    EXPECT_FALSE(tela->close());
    EXPECT_TRUE(tela);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    mensagens->answer("SIM");
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tela);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(value("select capturamaquina from transito"), "");
}

// F9: said when no pre-sale waits; the form lists the pending ones, the number typed finds one
// (or none, or several, which leaves the list on them) and a single one is captured after the
// question.
TEST_F(TelaCaixaTest, CapturaDoBalcaoPeloBotao)
{
    abrir();
    QTest::keyClick(tela, Qt::Key_F9);
    EXPECT_TRUE(mensagens->saw("não existe nenhuma nota de balcão pendente para Capturar"));
    duasPreVendas();
    struct Caso
    {
        const char* numero;
        int listados;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"99", 0, "não foram encontrados registros para os dados solicitados"},
        {"", 2, "foram encontrados mais de 1 resultado na pesquisa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogos.whenOpened<TCaixaCapturar>([&](TCaixaCapturar& f) {
            EXPECT_EQ(f.lista().recordCount(), 2);
            // The list shows the date and the amount as the shop reads them.
            const QAbstractItemModel* m = f.Grade->model();
            EXPECT_EQ(m->data(m->index(0, 2)).toString(), "14/12/2026");
            EXPECT_EQ(m->data(m->index(1, 5)).toString(), "7,00");
            QTest::keyClicks(f.BalcaoNumero, c.numero);
            QTest::keyClick(f.BalcaoNumero, Qt::Key_Return);
            EXPECT_EQ(f.lista().recordCount(), c.listados);
            QTest::keyClick(f.Grade, Qt::Key_Escape);
        });
        QTest::keyClick(tela, Qt::Key_F9);
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    }
    // A pre-sale another desk took while this one listed it is refused, and the customer chosen
    // for the empty sale stays.
    tela->caixa().venda.cliente = "JOSE";
    dialogos.whenOpened<TCaixaCapturar>([&](TCaixaCapturar& f) {
        db->exec("update transito set CapturaMaquina='b9' where numero='00000012'");
        QTest::keyClick(f.Grade, Qt::Key_Return);
        QTest::keyClick(f.Grade, Qt::Key_Escape);
    });
    QTest::keyClick(tela, Qt::Key_F9);
    EXPECT_TRUE(mensagens->saw("a pré-venda [00000012] já está sendo capturada pelo caixa [b9]"));
    EXPECT_EQ(tela->caixa().venda.cliente, "JOSE");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    db->exec("update transito set CapturaMaquina='' where numero='00000012'");
    dialogos.whenOpened<TCaixaCapturar>([&](TCaixaCapturar& f) {
        EXPECT_EQ(f.findChild<QPushButton*>("CapturarBalcaoSiga")->toolTip(), "Executar ( Alt + S )");
        // The number is typed in bold, the line under the list is white bold on green.
        EXPECT_TRUE(f.BalcaoNumero->font().bold());
        EXPECT_TRUE(f.Faixa->font().bold());
        EXPECT_EQ(f.Faixa->palette().color(QPalette::Window), QColor(0, 128, 0));
        EXPECT_EQ(f.Faixa->palette().color(QPalette::WindowText), QColor(Qt::white));
        // The list's titles are centred, white on green.
        auto* grade = qobject_cast<ctrlTDBGrid*>(f.Grade);
        ASSERT_TRUE(grade);
        EXPECT_EQ(grade->titulo(3).cor, QColor(0, 128, 0));
        EXPECT_EQ(grade->titulo(3).corFonte, QColor(Qt::white));
        EXPECT_EQ(grade->titulo(3).alinhamento, Qt::AlignCenter);
        for (const auto& [coluna, largura] : {std::pair{0, 124}, {1, 28}, {3, 199}, {4, 83}})
            EXPECT_EQ(grade->columnWidth(coluna), largura) << coluna;
        EXPECT_EQ(f.findChild<QPushButton*>("CapturarBalcaoSaida")->toolTip(), "Saída ( esc )");
        QTest::keyClicks(f.BalcaoNumero, "12");
        QTest::keyClick(f.BalcaoNumero, Qt::Key_Return);
    });
    mensagens->answer("SIM");
    QTest::keyClick(tela, Qt::Key_F9);
    EXPECT_TRUE(
        mensagens->saw("a nota de Balcão a ser capturada [00000012] Pertence a [MARIA] no valor de [5,00]"));
    EXPECT_EQ(itens("codigo,numero"), "P1:00000012");
    EXPECT_EQ(tela->TotalDisplay->text(), "5,00");
    EXPECT_EQ(tela->PnNumeroVenda->text(), "Balcão 00000012");
    EXPECT_EQ(value("select capturamaquina from transito where numero='00000012'"), "a0");
    mensagens->shown.clear();
}

// An item the counter removed arrives marked and is offered for removal as F4 offers any item:
// without the right to remove it, the release is asked and, refused, the item stays; with the
// right it goes and the removal is logged.
TEST_F(TelaCaixaTest, CapturaDoBalcaoOfereceAExclusaoComODireito)
{
    const QString log = NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,tipopreco,data) values "
             "('00000021','b2','MARIA','ANA','LOJA',5,'1','2026-12-14')");
    db->exec(
        "insert into ittrans (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
        "('LOJA','00000021','P1','PRODUTO P1',1,5,5,'B'),('LOJA','00000021','P2','PRODUTO P2',1,7,7,'E')");
    struct Caso
    {
        QStringList direitos;
        const char* ficam;
    };
    for (const Caso& c : {Caso{{}, "P1 P2"}, Caso{{"caixaexcluiritem"}, "P1"}}) {
        SCOPED_TRACE(c.ficam);
        EstadoVariaveis().ListaDireitos = c.direitos;
        db->exec("delete from itbalcaoa0");
        db->exec("delete from " + log);
        db->exec("update transito set CapturaMaquina=''");
        abrir();
        dialogos.whenOpened<TCaixaCapturar>([&](TCaixaCapturar& f) {
            QTest::keyClicks(f.BalcaoNumero, "21");
            QTest::keyClick(f.BalcaoNumero, Qt::Key_Return);
        });
        mensagens->answer("SIM"); // the capture
        mensagens->answer("SIM"); // the removal
        QTest::keyClick(tela, Qt::Key_F9);
        EXPECT_TRUE(mensagens->saw("deseja excluir o ítem [ PRODUTO P2 ]"));
        EXPECT_EQ(itens("codigo"), c.ficam);
        EXPECT_EQ(db->value("select count(*) from " + log + " where Operacao='Excluir Ítem'"),
                  c.direitos.isEmpty() ? "0" : "1");
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
        mensagens->shown.clear();
    }
    EstadoVariaveis().ListaDireitos = direitos;
}

// The panel names this machine's address as the server sees it, and the server's address when the
// connection settings give one (hidden otherwise).
TEST_F(TelaCaixaTest, InformacoesDoSistemaMostramOsEnderecos)
{
    Connection* rede = ConexaoCaixaRede();
    const QString host = rede->hostName;
    for (const QString& servidor : {QString(), QString("192.168.0.10")}) {
        SCOPED_TRACE(servidor.toStdString());
        rede->hostName = servidor;
        auto* info = new TGeralInfoSistema;
        info->MostrarInfo();
        EXPECT_EQ(info->IpCliente->text(), "localhost");
        EXPECT_EQ(info->IpServidor->text(), servidor);
        EXPECT_EQ(info->IpServidor->isVisible(), !servidor.isEmpty());
        EXPECT_EQ(info->LbIpServidor->isVisible(), !servidor.isEmpty());
        info->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    rede->hostName = host;
    // Opened without a sale screen, the company chosen becomes the login's.
    db->exec("delete from empresa where descricao='FILIAL'");
    db->exec("insert into empresa (descricao) values ('FILIAL')");
    MontarEmpresasVisiveis();
    auto* info = new TGeralInfoSistema;
    info->CbEmpresa->setCurrentText("FILIAL");
    EXPECT_EQ(EmpresaPadrao, "FILIAL");
    info->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EmpresaPadrao = "LOJA";
}

// The panel offers only the companies the user may work in, as the login listed them for this
// machine: a company kept from the user is not there to be chosen.
TEST_F(TelaCaixaTest, InformacoesDoSistemaOferecemSoAsEmpresasDoUsuario)
{
    db->exec("delete from empresa where descricao='FILIAL'");
    db->exec("insert into empresa (descricao) values ('FILIAL')");
    for (const bool restrito : {false, true}) {
        SCOPED_TRACE(restrito);
        db->exec("delete from visiemp");
        if (restrito)
            db->exec("insert into visiemp (apelido,descricao) values (" + ColocarAspas(NomeUsuario) +
                     ",'LOJA')");
        MontarEmpresasVisiveis();
        abrir();
        auto* info = new TGeralInfoSistema;
        QStringList empresas;
        for (int i = 0; i < info->CbEmpresa->count(); ++i)
            empresas << info->CbEmpresa->itemText(i);
        EXPECT_TRUE(empresas.contains("LOJA"));
        EXPECT_EQ(empresas.contains("FILIAL"), !restrito) << empresas.join(',').toStdString();
        EXPECT_EQ(info->CbEmpresa->currentText(), "LOJA");
        info->CbEmpresa->setCurrentText("FILIAL");
        EXPECT_EQ(tela->caixa().venda.empresa, restrito ? "LOJA" : "FILIAL");
        info->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete tela.data();
    }
    db->exec("delete from visiemp");
    db->exec("delete from empresa where descricao='FILIAL'");
    MontarEmpresasVisiveis();
}

// With a sale begun, neither its price type nor its company changes here: the list shows the old
// one again. The panel waits over the cash desk until it is closed.
TEST_F(TelaCaixaTest, InformacoesDoSistemaRecusamTrocarOTipoDePrecoComVendaIniciada)
{
    db->exec("delete from empresa where descricao='FILIAL'");
    db->exec("insert into empresa (descricao) values ('FILIAL')");
    MontarEmpresasVisiveis();
    abrir();
    auto* info = new TGeralInfoSistema;
    info->MostrarInfo();
    EXPECT_EQ(QApplication::activeModalWidget(), info);
    EXPECT_EQ(info->NumeroCaixa->text(), "a0");
    EXPECT_FALSE(info->VersaoMySql->text().isEmpty());
    info->CbTipoPreco->setCurrentIndex(2);
    EXPECT_EQ(tela->caixa().venda.tipoPreco, "2");
    digitar("P1");
    info->CbTipoPreco->setCurrentIndex(1);
    EXPECT_EQ(info->CbTipoPreco->currentIndex(), 2);
    EXPECT_TRUE(mensagens->saw("não é possível alterar o tipo de preço uma vez já iniciada a venda"));
    EXPECT_EQ(info->focusWidget(), info->CbTipoPreco);
    info->CbEmpresa->setCurrentText("FILIAL");
    EXPECT_EQ(info->CbEmpresa->currentText(), "LOJA");
    EXPECT_EQ(tela->caixa().venda.empresa, "LOJA");
    EXPECT_TRUE(mensagens->saw("não é possível alterar a empresa após iniciada a venda"));
    EXPECT_EQ(info->focusWidget(), info->CbEmpresa);
    // Enter does nothing here; the exit says what it is.
    QTest::keyClick(info, Qt::Key_Return);
    EXPECT_FALSE(info->isHidden());
    EXPECT_EQ(info->findChild<QPushButton*>("BtInfoSaida")->toolTip(), "Saída");
    info->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    db->exec("delete from empresa where descricao='FILIAL'");
    MontarEmpresasVisiveis();
}

// A sale without a price type takes its customer's price list, and the list is then fixed.
TEST_F(TelaCaixaTest, InformacoesDoSistemaTomamOPrecoDoCliente)
{
    db->exec("delete from cliente where fantasia='REVENDEDOR'");
    db->exec("insert into cliente (fantasia,preco) values ('REVENDEDOR','3')");
    abrir();
    tela->caixa().venda.cliente = "REVENDEDOR";
    tela->caixa().venda.tipoPreco.clear();
    auto* info = new TGeralInfoSistema;
    EXPECT_EQ(info->CbTipoPreco->currentIndex(), 3);
    EXPECT_FALSE(info->CbTipoPreco->isEnabled());
    EXPECT_EQ(tela->caixa().venda.tipoPreco, "3");
    info->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TelaCaixaTest, ReceitaRetidaIncluiEExclui)
{
    tabelas({"zefrareceita"});
    db->exec("delete from zefrareceita");
    db->exec("insert into venda (empresa,numero,tipo,cupomfiscal) values ('LOJA','000123','1','000045')");
    auto* receitas = new TZefraReceitaRetida;
    receitas->BtIncluirClick();
    Dataset& d = receitas->receitas();
    for (const auto& [campo, valor] : {std::pair{"empresa", "LOJA"},
                                       {"numero", "000123"},
                                       {"medico", "DR"},
                                       {"registro", "1"},
                                       {"tiporeceita", "Receita Antimicrobiano em 2 vias"},
                                       {"conselho", "CRM"},
                                       {"conselhouf", "BA"},
                                       {"paciente", "JOSE"},
                                       {"idade", "40"},
                                       {"unidadeidade", "Anos"},
                                       {"sexo", "Masculino"},
                                       {"cid", "J01"},
                                       {"comprador", "MARIA"},
                                       {"numerodocumento", "1"},
                                       {"documento", "RG"},
                                       {"orgaoexpedidor", "SSP"},
                                       {"expedidoruf", "BA"}})
        d.fieldByName(campo).setAsString(valor);
    d.fieldByName("dataprescricao").setAsDate(QDate(2026, 12, 1));
    receitas->BtSalvarClick();
    EXPECT_EQ(value("select concat(numero,'|',tipouso) from zefrareceita"), "000123|HUMANO");
    receitas->Filtrar("0001", {});
    EXPECT_EQ(receitas->receitas().recordCount(), 1);
    receitas->findChild<QPushButton*>("BtFiltro")->click();
    QTest::keyClicks(receitas->EdtPesqNumero, "9");
    receitas->findChild<QPushButton*>("btAtivarFiltro")->click();
    EXPECT_EQ(receitas->receitas().recordCount(), 0);
    receitas->Filtrar({}, QDate(2027, 1, 1));
    EXPECT_EQ(receitas->receitas().recordCount(), 0);
    receitas->Filtrar({}, QDate(2026, 12, 1));
    EXPECT_EQ(receitas->receitas().recordCount(), 1);
    mensagens->answer("SIM");
    receitas->BtExcluirClick();
    EXPECT_TRUE(mensagens->saw("excluir a receita associada ao movimento de número[000123]"));
    EXPECT_EQ(count("select count(*) from zefrareceita"), 0);
    receitas->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TelaCaixaTest, ImportacaoDePrecosPeloDialogo)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("lista.txt");
    QString linha(432, ' ');
    linha.replace(252, 13, "7890000000017");
    linha.replace(399, 33, QStringLiteral("00000100000") + "00000080000" + "00000120000");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linha.toLatin1() + "\r\n");
    f.close();
    db->exec("update estoque set codigofornecedor='7890000000017' where codigo='P1'");
    auto* dialogo = new TRelImportFarmacia;
    dialogo->BtnSigaClick(); // no company yet
    EXPECT_TRUE(mensagens->saw("informe o nome da empresa"));
    dialogo->CbEmpresaTxt->setCurrentText("LOJA");
    dialogos.answerFile(caminho);
    dialogo->BtnSigaClick();
    EXPECT_TRUE(mensagens->saw("Processo realizado com sucesso!"));
    EXPECT_EQ(value("select precovenda*1e0 from estoque where codigo='P1'"), "1200");
    dialogo->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A pseudo-terminal pair stands for the reader's serial line: the screen reads the slave side,
// the case writes what the reader sends on the master side.
class LeitorCaixaTest : public TelaCaixaTest
{
protected:
    void SetUp() override
    {
        TelaCaixaTest::SetUp();
        if (IsSkipped())
            return;
        mestre = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(mestre, 0);
        ASSERT_EQ(grantpt(mestre), 0);
        ASSERT_EQ(unlockpt(mestre), 0);
        escravo = QString::fromLocal8Bit(ptsname(mestre));
        db->exec(
            "insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,ativo,tipoproduto,saldo,"
            "precovenda) values ('LOJA','00123','7891234567895','LIDO','UN','S','Produto',50,2)");
        ajusteMaquina("LeitorPorta", escravo);
        ajusteMaquina("LeitorSerial", "Generico");
        ajusteMaquina("LeitorBaudrate", "9600");
    }
    void TearDown() override
    {
        TelaCaixaTest::TearDown();
        if (mestre >= 0)
            ::close(mestre);
    }
    void enviar(const QByteArray& dados)
    {
        ASSERT_EQ(::write(mestre, dados.constData(), dados.size()), dados.size());
    }
    int mestre = -1;
    QString escravo;
};

TEST_F(LeitorCaixaTest, CadaCodigoLidoEntraUmaVezMesmoEmPedacos)
{
    abrir();
    enviar("78912345");
    QTest::qWait(20);
    enviar("67895\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == 1; }, 5000));
    // Two scans back to back: two items, never one joined code.
    enviar("123\r123\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == 3; }, 5000));
    // Letters and control bytes of the reader are dropped.
    enviar("AB\x02"
           "123\x03\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == 4; }, 5000));
    EXPECT_EQ(itens("codigo"), "00123 00123 00123 00123");
    EXPECT_TRUE(tela->DEntrada->text().isEmpty());
}

TEST_F(LeitorCaixaTest, CodigoSemTerminadorEntraQuandoOLeitorSilencia)
{
    abrir();
    enviar("123");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == 1; }, 5000));
    EXPECT_EQ(itens("codigo"), "00123");
}

// The reader opens with the line settings of the machine's row, its parity too: read without the
// parity it sends with, its bytes would come in changed.
TEST_F(LeitorCaixaTest, OLeitorAbreComAParidadeDaMaquina)
{
    struct Caso
    {
        const char* gravada;
        const char* aberta;
    };
    for (const Caso& c : {Caso{"Even", "Even"}, Caso{"odd", "Odd"}, Caso{"", "None"}}) {
        SCOPED_TRACE(c.gravada);
        ajusteMaquina("LeitorParity", c.gravada);
        const std::unique_ptr<TLeitorCaixa> leitor = AbrirLeitorDaMaquina([](const QString&) {});
        ASSERT_TRUE(leitor && leitor->Aberto());
        EXPECT_EQ(leitor->Porta()->Paridade(), c.aberta);
    }
}

TEST_F(LeitorCaixaTest, PortaQueNaoExisteAvisa)
{
    ajusteMaquina("LeitorPorta", "/dev/zfx");
    abrir();
    EXPECT_TRUE(mensagens->saw("Um outro programa já está usando a porta, ou a mesma não existe"));
}

// A machine whose scale port does not open: the cash desk tells the device's message and opens
// without the weighing window, ready to sell.
TEST_F(TelaCaixaTest, BalancaQueNaoAbreAvisaEOCaixaAbreSemEla)
{
    const AmbienteDispositivos ambiente = AmbienteDispositivosAtual();
    const auto fim = qScopeGuard([&] { AmbienteDispositivosAtual() = ambiente; });
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    AmbienteDispositivosAtual() = {pasta.path(), pasta.filePath("dev"), pasta.filePath("sys")};
    ajuste("Balanca", "Toledo Genérica");
    ajuste("PortaBalanca", 9);
    const int antes = mensagens->count();
    abrir();
    EXPECT_EQ(mensagens->count(), antes + 1);
    EXPECT_FALSE(tela->findChild<TGeralBalanca*>());
    digitar("P1");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
}

// The line of the workstation's row is the one the port opens with; the pseudo-terminal keeps
// the speed and stop bits the reader gave its side (it always reports eight data bits).
TEST_F(LeitorCaixaTest, PortaAbreComALinhaDaMaquina)
{
    struct Caso
    {
        const char *baud, *dados, *parada;
        speed_t velocidade;
        bool duasParadas;
    };
    for (const Caso& c : {Caso{"4800", "7", "2", B4800, true}, Caso{"1200", "8", "1", B1200, false}}) {
        SCOPED_TRACE(c.baud);
        ajusteMaquina("LeitorBaudrate", c.baud);
        ajusteMaquina("LeitorDataBits", c.dados);
        ajusteMaquina("LeitorStopBits", c.parada);
        abrir();
        const int lado = ::open(escravo.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        ASSERT_GE(lado, 0);
        termios linha{};
        ASSERT_EQ(::tcgetattr(lado, &linha), 0);
        ::close(lado);
        EXPECT_EQ(::cfgetospeed(&linha), c.velocidade);
        EXPECT_EQ((linha.c_cflag & CSTOPB) != 0, c.duasParadas);
        // Scans still arrive on that line.
        const int antes = count("select count(*) from itbalcaoa0");
        enviar("123\r");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == antes + 1; }, 5000));
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
}

// Ringing up items through the entry field (rules and totals included) against the movement
// writer storing the same items as one sale, in the same run.
TEST_F(TelaCaixaTest, DISABLED_DesempenhoDoCampoDeEntrada)
{
    db->exec("update estoque set saldo=1000000");
    const int n = 1000;
    abrir();
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < n; ++i) {
        tela->DEntrada->setText(i % 2 ? "P1" : "P2");
        QTest::keyClick(tela->DEntrada, Qt::Key_Return);
    }
    const double caixaMs = relogio.nsecsElapsed() / 1e6;
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), n);
    relogio.restart();
    GravarMovimentoDeReferencia(n);
    const double escritorMs = relogio.nsecsElapsed() / 1e6;
    std::printf(
        "caixa: %d itens em %.1f ms (%.2f ms por item); escritor de movimento: %.1f ms (%.2f ms por item); "
        "razão %.1f\n",
        n, caixaMs, caixaMs / n, escritorMs, escritorMs / n, caixaMs / escritorMs);
}

TEST_F(TelaCaixaTest, DuploCliqueAlteraOPrecoDoItemDentroDoMinimo)
{
    db->exec("update estoque set precominimo=4 where codigo='P1'");
    abrir();
    tela->DbgVendaDblClick();
    EXPECT_TRUE(mensagens->saw("não existe lançamento para alterar preço"));
    digitar("P1*2");
    tela->DbgVendaDblClick();
    EXPECT_TRUE(mensagens->saw("você não tem direito para alterar o preço"));
    EstadoVariaveis().ListaDireitos = {"caixaalterarpreco"};
    dialogos.whenOpened<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco& d) {
        EXPECT_EQ(d.EdPreco->text(), "5,00");
        d.EdPreco->setText("3,00");
        d.Confirmar(); // below the minimum: refused, the dialog stays
        d.EdPreco->setText("4,50");
        d.Confirmar();
    });
    tela->DbgVendaDblClick();
    EXPECT_TRUE(mensagens->saw("Valor não pode ser menor que o preço Mínimo"));
    EXPECT_EQ(itens("precovenda*1e0,total*1e0"), "4.5:9");
    EXPECT_EQ(tela->TotalDisplay->text(), "9,00");

    // The price is typed with the point of the numeric keypad; "Esc" leaves the price as it was,
    // "Siga" confirms.
    dialogos.whenOpened<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco& d) {
        EXPECT_EQ(d.BtSigaPreco->toolTip(), "Executar ( Alt + S )");
        d.EdPreco->clear();
        QTest::keyClicks(d.EdPreco, "6.5");
        EXPECT_EQ(d.EdPreco->text(), "6,5");
        d.BtSaidaPreco->click();
    });
    tela->DbgVendaDblClick();
    EXPECT_EQ(itens("precovenda*1e0,total*1e0"), "4.5:9");
    dialogos.whenOpened<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco& d) {
        d.EdPreco->setText("6,50");
        d.BtSigaPreco->click();
    });
    tela->DbgVendaDblClick();
    EXPECT_EQ(itens("precovenda*1e0,total*1e0"), "6.5:13");
}

// The quantity display takes the multiplier from the on-screen keyboard: nothing becomes one, and
// a negative quantity is refused as the multiplier command refuses it, so no item is sold in minus.
TEST_F(TelaCaixaTest, QuantidadeDoTecladoViraOMultiplicador)
{
    abrir();
    struct Caso
    {
        const char* digitado;
        double multiplicador;
        const char* item;
        bool recusado;
    };
    const Caso casos[] = {
        {"3", 3, "P1:3", false},
        {"0", 1, "P1:1", false},
        {"-2", 1, "P1:1", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        db->exec("delete from itbalcaoa0");
        mensagens->shown.clear();
        const QString digitado = c.digitado;
        dialogos.whenOpened<TGeralTeclado>([digitado](TGeralTeclado& t) {
            t.MemoNumero->setPlainText(digitado);
            QTest::keyClick(t.MemoNumero, Qt::Key_Return);
        });
        tela->QtdeDisplayClick();
        EXPECT_EQ(tela->caixa().venda.multiplicador, c.multiplicador);
        EXPECT_EQ(mensagens->saw("a quantidade a multiplicar não pode ser negativa"), c.recusado);
        digitar("P1");
        EXPECT_EQ(itens("codigo,qtde*1e0"), c.item);
    }
    mensagens->shown.clear();
}

// A price changed on a row of the sale other than the first leaves the cursor on that row, its line on the
// screen, and the cashier back in the entry field.
TEST_F(TelaCaixaTest, AlteracaoDePrecoVoltaAoItemAlterado)
{
    EstadoVariaveis().ListaDireitos = {"caixaalterarpreco"};
    abrir();
    digitar("P1");
    digitar("P2");
    ASSERT_EQ(tela->DbgVenda->model()->rowCount(), 2);
    // The second row of the grid, which the refresh does not open on.
    for (const int linha : {0, 1})
        tela->DbgVenda->setCurrentIndex(tela->DbgVenda->model()->index(linha, 1));
    ASSERT_EQ(tela->caixa().BalcaoMaq.recNo(), 2);
    const QString recno = tela->caixa().BalcaoMaq.fieldByName("recno").asString();
    dialogos.whenOpened<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco& d) {
        d.EdPreco->setText("4,50");
        d.Confirmar();
    });
    tela->DbgVenda->setFocus();
    tela->DbgVendaDblClick();
    EXPECT_EQ(value("select precovenda*1e0 from itbalcaoa0 where recno=" + recno), "4.5");
    EXPECT_EQ(tela->caixa().BalcaoMaq.fieldByName("recno").asString(), recno);
    EXPECT_EQ(tela->DbgVenda->currentIndex().siblingAtColumn(0).data().toString(), recno);
    EXPECT_TRUE(tela->PnProduto->text().contains(tela->caixa().BalcaoMaq.fieldByName("descricao").asString()))
        << tela->PnProduto->text().toStdString();
    EXPECT_EQ(tela->focusWidget(), tela->DEntrada);
}

// The new price keeps within the maximum discount the login loaded (the shop's or the user's).
TEST_F(TelaCaixaTest, AlteracaoDePrecoRespeitaODescontoMaximo)
{
    ajuste("DescontoMaximo", 10.0);
    EstadoVariaveis().ListaDireitos = {"caixaalterarpreco"};
    abrir();
    digitar("P1*2");
    dialogos.whenOpened<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco& d) {
        d.EdPreco->setText("4,00"); // 20% below the sale price: refused, the price shown again
        d.Confirmar();
        EXPECT_EQ(d.EdPreco->text(), "5,00");
        d.EdPreco->setText("4,60");
        d.Confirmar();
    });
    tela->DbgVendaDblClick();
    EXPECT_TRUE(mensagens->saw("não é possível dar um desconto acima do Permitido"));
    EXPECT_EQ(itens("precovenda*1e0,total*1e0"), "4.6:9.2");
}

// The item's price type picks the reference of the maximum discount: "2" the promotion price, "3"
// the resale price, "4" the resale promotion price, each only when it is set, the sale price
// otherwise. A discount of exactly the maximum is allowed, one cent more is not, whatever binary
// fraction the prices make (10% off 4,50 is 4,05; off 1,10 it is 0,99). A refusal shows the item's
// price again and writes nothing; an accepted price is written and logged.
TEST_F(TelaCaixaTest, DescontoMaximoNoLimiteExatoDoPrecoDeReferencia)
{
    const QString log = NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    ajuste("DescontoMaximo", 10.0);
    EstadoVariaveis().ListaDireitos = {"caixaalterarpreco", "caixaabortarvenda"};
    struct Caso
    {
        const char* tipoPreco;
        const char* precos; // precopromocao, precorevenda, precopromocaorevenda of P1 (sale price 5)
        const char* digitado;
        double gravado; // the item's price afterwards: 5 when refused
    } casos[] = {
        {"1", "4.5,10,1.1", "4,50", 4.5},  {"1", "4.5,10,1.1", "4,49", 5},
        {"", "4.5,10,1.1", "4,50", 4.5},   {"", "4.5,10,1.1", "4,49", 5},
        {"2", "4.5,10,1.1", "4,05", 4.05}, {"2", "4.5,10,1.1", "4,04", 5},
        {"3", "4.5,10,1.1", "9,00", 9},    {"3", "4.5,10,1.1", "8,99", 5},
        {"4", "4.5,10,1.1", "0,99", 0.99}, {"4", "4.5,10,1.1", "0,98", 5},
        {"2", "0,10,1.1", "4,50", 4.5},    {"2", "0,10,1.1", "4,49", 5},
        {"3", "4.5,0,1.1", "4,50", 4.5},   {"3", "4.5,0,1.1", "4,49", 5},
        {"4", "4.5,10,0", "4,50", 4.5},    {"4", "4.5,10,0", "4,49", 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("tipo '") + c.tipoPreco + "' preços " + c.precos + " digitado " +
                     c.digitado);
        // Each case on a sale of its own: one unit of P1 at 5,00.
        if (tela) {
            mensagens->answer("SIM");
            tela->close();
            delete tela.data();
        }
        db->exec("delete from itbalcaoa0");
        db->exec("delete from " + log);
        const QStringList precos = QString(c.precos).split(',');
        db->exec("update estoque set precopromocao=" + precos.at(0) + ",precorevenda=" + precos.at(1) +
                 ",precopromocaorevenda=" + precos.at(2) + " where codigo='P1'");
        abrir();
        digitar("P1");
        ASSERT_EQ(count("select count(*) from itbalcaoa0"), 1);
        db->exec(QString("update itbalcaoa0 set tipopreco='%1'").arg(c.tipoPreco));
        mensagens->shown.clear();
        const bool recusado = c.gravado == 5;
        dialogos.whenOpened<TFrmCaixaAlterarPreco>([&c, recusado](TFrmCaixaAlterarPreco& d) {
            d.EdPreco->setText(c.digitado);
            d.Confirmar();
            EXPECT_EQ(d.isVisible(), recusado);
            if (recusado) {
                EXPECT_EQ(d.EdPreco->text(), "5,00");
                d.reject();
            }
        });
        tela->DbgVendaDblClick();
        EXPECT_EQ(mensagens->saw("não é possível dar um desconto acima do Permitido"), recusado);
        EXPECT_DOUBLE_EQ(value("select precovenda from itbalcaoa0").toDouble(), c.gravado);
        EXPECT_EQ(db->value("select count(*) from " + log + " where Operacao='Alterou preço Pdv'"),
                  recusado ? "0" : "1");
        mensagens->shown.clear();
    }
}

TEST_F(TelaCaixaTest, CadaItemConfirmadoQuandoAMaquinaExige)
{
    EstadoVariaveis().ListaConfigLocal << "caixaexigeconfirmacao";
    abrir();
    db->exec("update estoque set codigofornecedor='' where codigo='P1'");
    dialogos.whenOpened<TConfirmaProduto>([](TConfirmaProduto& c) {
        EXPECT_EQ(c.PnEscolhaProduto->text(), " PRODUTO P1");
        EXPECT_EQ(c.PnEscolhaCodigo->text(), " P1");
        EXPECT_TRUE(c.PnEscolhaPreco->text().startsWith(" " + SimboloMoeda + " "));
        // Each figure stands under its caption; a product without a factory code hides that line.
        QStringList legendas;
        for (const QLabel* l : c.findChildren<QLabel*>())
            legendas << l->text();
        for (const char* legenda : {"Código Interno :  ", "Preço de Venda  :  ", "   Descrição do Produto",
                                    "  Empresa", "Código Fábrica  :  "})
            EXPECT_TRUE(legendas.contains(legenda)) << legenda;
        EXPECT_TRUE(c.LbCodigoFabrica->isHidden());
        EXPECT_TRUE(c.PnEscolhaCodigoFornecedor->isHidden());
        // Esc rejects.
        QTest::keyClick(&c, Qt::Key_Escape);
    });
    digitar("P1");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    db->exec("update estoque set codigofornecedor='FAB-9' where codigo='P1'");
    dialogos.whenOpened<TConfirmaProduto>([](TConfirmaProduto& c) {
        EXPECT_EQ(c.PnEscolhaCodigoFornecedor->text(), " FAB-9");
        EXPECT_FALSE(c.LbCodigoFabrica->isHidden());
        EXPECT_FALSE(c.PnEscolhaCodigoFornecedor->isHidden());
        // Enter is the default button: the product is accepted.
        EXPECT_TRUE(c.PnEscolhaTranfere->isDefault());
        EXPECT_EQ(c.PnEscolhaTranfere->text(), "&Aceito");
        EXPECT_EQ(c.PnEscolhaOk->text(), "&Rejeitado");
        QTest::keyClick(&c, Qt::Key_Return);
    });
    digitar("P1");
    EXPECT_EQ(itens("codigo"), "P1");
}

TEST_F(TelaCaixaTest, LoteDoMedicamentoControladoEscolhidoNoDialogo)
{
    db->exec("alter table estoque add column if not exists sngpc varchar(1)");
    db->exec("update estoque set sngpc='T',saldo=100 where codigo='P1'");
    db->exec("insert into validade (empresa,codigo,lote,saldo,validade) values "
             "('LOJA','P1','L1',0,'2027-01-01'),('LOJA','P1','L2',5,'2027-02-01')");
    auto antiga = InstalarEscolhaLote(EscolherLoteNoDialogo);
    abrir();
    dialogos.whenOpened<TGeralValidade>([](TGeralValidade& d) {
        // The chooser only chooses: no deletion, no saving, and its exit says its key.
        EXPECT_EQ(d.findChild<QPushButton*>("ValidadeExcluir"), nullptr);
        EXPECT_EQ(d.findChild<QPushButton*>("ValidadeSalvar"), nullptr);
        if (auto* sair = d.findChild<QPushButton*>("ValidadeSair")) {
            EXPECT_EQ(sair->toolTip(), "Saída ( Esc )");
        } else {
            ADD_FAILURE() << "sem o botão de saída";
        }
        d.lotes().first();
        d.EfetivaTransferencia(); // nothing left in L1
        d.lotes().next();
        d.EfetivaTransferencia(); // 6 asked, 5 in L2
        d.reject();
    });
    digitar("P1*6");
    EXPECT_TRUE(mensagens->saw("não existe quantidade alguma para ser transferida"));
    EXPECT_TRUE(mensagens->saw("quantidade superior ao solicitado"));
    EXPECT_TRUE(mensagens->saw("a transação não foi concluída"));
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    // Enter on the balance takes the batch of its row; on another column it only moves on.
    dialogos.whenOpened<TGeralValidade>([](TGeralValidade& d) {
        QAbstractItemModel* m = d.DbgValidade->model();
        d.DbgValidade->setCurrentIndex(m->index(1, 5));
        QTest::keyClick(d.DbgValidade, Qt::Key_Return);
        EXPECT_EQ(d.DbgValidade->currentIndex().column(), 6);
        EXPECT_EQ(d.escolhido, "0");
        QTest::keyClick(d.DbgValidade, Qt::Key_Return);
        EXPECT_EQ(d.escolhido, "L2");
    });
    digitar("P1*5");
    EXPECT_EQ(itens("codigo,qtde*1e0,lote"), "P1:5:L2");
    db->exec("delete from itbalcaoa0");
    dialogos.whenOpened<TGeralValidade>([](TGeralValidade& d) {
        d.lotes().last();
        QTest::keyClick(&d, Qt::Key_Insert, Qt::AltModifier);
    });
    digitar("P1*4");
    InstalarEscolhaLote(antiga);
    EXPECT_EQ(itens("codigo,qtde*1e0,lote"), "P1:4:L2");
}

// What the sale's other rows already take out of a batch is not there for the next row: 5 of a
// batch of 5 sold leave nothing, 6 of a batch of 10 leave 4.
TEST_F(TelaCaixaTest, LoteJaUsadoNaVendaNaoCobreOutraLinha)
{
    db->exec("alter table estoque add column if not exists sngpc varchar(1)");
    db->exec("update estoque set sngpc='T',saldo=100 where codigo='P1'");
    db->exec("insert into validade (empresa,codigo,lote,saldo,validade) values "
             "('LOJA','P1','L1',5,'2027-01-01'),('LOJA','P1','L2',10,'2027-02-01')");
    auto antiga = InstalarEscolhaLote(EscolherLoteNoDialogo);
    abrir();
    struct Caso
    {
        int linha; // the batch's row in the list
        const char* digitado;
        const char* recusa; // empty: the batch is taken
    };
    const Caso casos[] = {
        {0, "P1*5", ""}, {0, "P1*1", "não existe quantidade alguma para ser transferida"},
        {1, "P1*6", ""}, {1, "P1*5", "quantidade superior ao solicitado"},
        {1, "P1*4", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens->shown.clear();
        dialogos.whenOpened<TGeralValidade>([&c](TGeralValidade& d) {
            d.lotes().first();
            for (int i = 0; i < c.linha; ++i)
                d.lotes().next();
            d.EfetivaTransferencia();
            if (d.escolhido == "0")
                d.reject();
        });
        digitar(c.digitado);
        if (*c.recusa)
            EXPECT_TRUE(mensagens->saw(c.recusa));
        else
            EXPECT_FALSE(mensagens->saw("!!!"));
    }
    InstalarEscolhaLote(antiga);
    EXPECT_EQ(value("select group_concat(concat(lote,':',qtde*1e0) order by recno) from itbalcaoa0"),
              "L1:5,L2:6,L2:4");
}

// A controlled medicine sold in a pack asks its batch for what the pack holds: a box of 12 does
// not fit a batch of 10.
TEST_F(TelaCaixaTest, LoteDoMedicamentoEmEmbalagemCobreOQueElaContem)
{
    tabelas({"estoqueunidade"});
    CadastrarCaixaDeDozeDoP1(*db);
    db->exec("alter table estoque add column if not exists sngpc varchar(1)");
    db->exec("update estoque set sngpc='T',saldo=100 where codigo='P1'");
    db->exec("insert into validade (empresa,codigo,lote,saldo,validade) values "
             "('LOJA','P1','L1',10,'2027-01-01'),('LOJA','P1','L2',30,'2027-02-01')");
    auto antiga = InstalarEscolhaLote(EscolherLoteNoDialogo);
    abrir();
    dialogos.whenOpened<TGeralValidade>([](TGeralValidade& d) {
        d.lotes().first();
        d.EfetivaTransferencia();
        EXPECT_EQ(d.escolhido, "0");
        d.lotes().last();
        d.EfetivaTransferencia();
    });
    digitar("CX12P1");
    InstalarEscolhaLote(antiga);
    EXPECT_TRUE(mensagens->saw("quantidade superior ao solicitado"));
    EXPECT_EQ(itens("codigo,unidade,qtderelacionada*1e0,lote"), "P1:CX:12:L2");
}

// A product chosen in the search goes in at the price chosen there; what was chosen never outlives
// that entry, even when the screen's own entry stopped before reaching it.
TEST_F(TelaCaixaTest, ProdutoEscolhidoNaBuscaEntraUmaVez)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "pagamentoprecopercentual";
    struct Caso
    {
        const char* nome;
        bool telaEntra; // false: the screen's entry stops before the item entry
        const char* depois;
    };
    for (const Caso& c : {Caso{"entered", true, "P1:4.5:CARTAO"}, Caso{"stopped", false, ""}}) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from itbalcaoa0");
        novoCaixa();
        entrada->formaPagamentoPreco = "CARTAO";
        TListaProdutosCaixa::Escolha escolha{"P1", "", "CARTAO", "4,50"};
        EntrarProdutoEscolhido(*entrada, escolha,
                               [&](const QString& codigo) { return c.telaEntra && entrada->Entrar(codigo); });
        EXPECT_EQ(itens("codigo,precovenda*1e0,formapagamento"), c.depois);
        EXPECT_EQ(entrada->precoEscolhido, "");
        EXPECT_EQ(entrada->empresaBaixa, "");
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// The customer account answering as the chooser: it records what it was opened on and whether the
// cash desk was minimised meanwhile, and confirms MARIA.
struct ContaDoCaixa : GanchosNegocio
{
    QPointer<QWidget> tela;
    QStringList aberturas;
    QString VidaMostrar(const QString& cliente, const QString& empresa) override
    {
        aberturas << cliente + "|" + empresa + "|" + (tela && tela->isMinimized() ? "minimizado" : "à vista");
        return "MARIA";
    }
};

// A sale without its customer types nothing: any key in the entry field opens the customer choice.
TEST_F(TelaCaixaTest, TeclaSemClienteAbreAEscolhaDoCliente)
{
    abrir();
    tela->caixa().venda.cliente.clear();
    auto conta = std::make_shared<ContaDoCaixa>();
    conta->tela = tela;
    const auto antes = GanchosNegocio::instalar(conta);
    QTest::keyClick(tela->DEntrada, Qt::Key_P);
    GanchosNegocio::instalar(antes);
    EXPECT_EQ(conta->aberturas.size(), 1);
    EXPECT_EQ(tela->DEntrada->text(), "");
    EXPECT_EQ(tela->caixa().venda.cliente, "MARIA");
    // With the customer chosen the keys type again.
    QTest::keyClicks(tela->DEntrada, "p1");
    EXPECT_EQ(tela->DEntrada->text(), "P1");
}

// The opening tells the cashier its stages, the prices' for three seconds, and closes the notice
// once the screen is up.
TEST_F(TelaCaixaTest, AberturaAvisaSuasEtapas)
{
    progresso->reports.clear();
    abrir();
    QStringList avisos;
    for (const ScriptedProgress::Report& a : progresso->reports)
        if (a.kind == "alert")
            avisos << a.text + "|" + QString::number(a.number);
    EXPECT_EQ(avisos, QStringList({"Aguarde abertura...|0", "Aguarde um pouco...|0", "Definindo Preços ...|3",
                                   "Quase Lá...|0", "|0"}));
}

// A machine whose default customer is not registered opens without a customer: the setting is
// cleared and said, and the first key asks for the customer instead of selling to a name nobody
// registered. Clearing the sale says so and starts the next one without a customer again.
TEST_F(TelaCaixaTest, SemClientePadraoCadastradoAVendaPedeOCliente)
{
    ajusteMaquina("CaixaCliente", "NINGUEM CADASTRADO");
    abrir();
    EXPECT_TRUE(mensagens->saw("o cliente padrão[NINGUEM CADASTRADO] não está cadastrado"));
    EXPECT_EQ(value("select ifnull(CaixaCliente,'') from configgrla0"), "");
    EXPECT_EQ(tela->caixa().venda.cliente, "");
    EXPECT_EQ(value("select ifnull(cliente,'') from cfbalcaoa0"), "");
    mensagens->shown.clear();
    auto conta = std::make_shared<ContaDoCaixa>();
    conta->tela = tela;
    const auto antes = GanchosNegocio::instalar(conta);
    QTest::keyClick(tela->DEntrada, Qt::Key_P);
    EXPECT_EQ(conta->aberturas.size(), 1);
    EXPECT_EQ(tela->caixa().venda.cliente, "MARIA");
    digitar("P1");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    progresso->reports.clear();
    tela->LimparDados();
    GanchosNegocio::instalar(antes);
    EXPECT_EQ(tela->caixa().venda.cliente, "");
    QStringList avisos;
    for (const ScriptedProgress::Report& a : progresso->reports)
        if (a.kind == "alert")
            avisos << a.text;
    EXPECT_EQ(avisos, QStringList({"Liberando caixa para nova operação", ""}));
}

// A scan of the reader is an Enter too: with no customer it opens the choice and enters nothing.
TEST_F(LeitorCaixaTest, CodigoLidoSemClienteAbreAEscolhaDoCliente)
{
    abrir();
    tela->caixa().venda.cliente.clear();
    auto conta = std::make_shared<ContaDoCaixa>();
    conta->tela = tela;
    const auto antes = GanchosNegocio::instalar(conta);
    enviar("123\r");
    const bool abriu = QTest::qWaitFor([&] { return !conta->aberturas.isEmpty(); }, 5000);
    GanchosNegocio::instalar(antes);
    ASSERT_TRUE(abriu);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(tela->caixa().venda.cliente, "MARIA");
}

// F3 chooses the customer in the customer account; with the machine's "ExibirLimite" the credit left (the
// limit less what the customer owes in forms that use it up, less the sale) shows and falls with each item.
TEST_F(TelaCaixaTest, F3EscolheOClienteEMostraOCreditoQueSobra)
{
    tabelas({"recpag"});
    db->exec("delete from recpag");
    db->exec("insert into cliente (fantasia,nome,limitecredito) values ('MARIA','MARIA SILVA',150)");
    db->exec(
        "insert into formapag (descricao,DebitarLimiteCreditoCliente) values ('CREDIARIO','S'),('PIX','N')");
    db->exec(
        "insert into recpag (cliente,tipo,valorprevisto,formapagamento) values ('MARIA',2,30,'CREDIARIO'),"
        "('MARIA',2,40,'PIX')");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    struct Caso
    {
        bool exibir;
        const char* depoisDoF3;
        const char* depoisDoItem;
    };
    for (const Caso& c : {Caso{true, "Saldo = 100,00", "Saldo = 95,00"}, Caso{false, "", ""}}) {
        SCOPED_TRACE(c.exibir);
        EstadoVariaveis().ListaConfigLocal = antigas;
        if (c.exibir)
            EstadoVariaveis().ListaConfigLocal << "exibirlimite";
        db->exec("delete from itbalcaoa0");
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (cliente) values ('')");
        abrir();
        digitar("P1*4");
        auto conta = std::make_shared<ContaDoCaixa>();
        conta->tela = tela;
        const auto antes = GanchosNegocio::instalar(conta);
        QTest::keyClick(tela, Qt::Key_F3);
        GanchosNegocio::instalar(antes);
        // The chooser opens on the machine's default customer, the final consumer a new database
        // registers.
        EXPECT_EQ(conta->aberturas.join(" / "), "CONSUMIDOR FINAL|LOJA|minimizado");
        EXPECT_FALSE(tela->isMinimized());
        EXPECT_EQ(tela->caixa().venda.cliente, "MARIA");
        EXPECT_EQ(value("select cliente from cfbalcaoa0"), "MARIA");
        EXPECT_EQ(tela->PnSaldo->isVisible(), c.exibir);
        if (c.exibir) {
            EXPECT_EQ(tela->PnSaldo->text(), c.depoisDoF3);
            digitar("P1");
            EXPECT_EQ(tela->PnSaldo->text(), c.depoisDoItem);
        }
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// The items a capture brings use up the customer's credit as typed items do: a counter pre-sale
// (F9) or a quote (F7) of the customer lowers the credit shown by its total; a pre-sale of another
// customer, taken into an empty sale, hides the credit of the customer before.
TEST_F(TelaCaixaTest, CapturaGastaOCreditoDoCliente)
{
    tabelas({"recpag"});
    db->exec("delete from recpag");
    db->exec("insert into cliente (fantasia,nome,limitecredito) values ('MARIA','MARIA SILVA',150)");
    db->exec("insert into formapag (descricao,DebitarLimiteCreditoCliente) values ('CREDIARIO','S')");
    db->exec(
        "insert into recpag (cliente,tipo,valorprevisto,formapagamento) values ('MARIA',2,30,'CREDIARIO')");
    duasPreVendas();
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "exibirlimite";
    RegistrarJanela("TCaixaCapturaOrcamento", [this] {
        db->exec(
            "insert into itbalcaoa0 (codigo,descricao,empresa,qtde,precovenda,total,tipo,imprimiu,numero) "
            "values ('P2','PRODUTO P2','LOJA',1,8,8,'C','N','OR-00000005/a0')");
        tela->caixa().venda.numeroCapturado = "OR-00000005/a0";
        tela->caixa().venda.origemCapturada = "orcamento";
        tela->RecarregarItens();
    });
    const auto capturar = [this](const char* numero) {
        dialogos.whenOpened<TCaixaCapturar>([numero](TCaixaCapturar& f) {
            QTest::keyClicks(f.BalcaoNumero, numero);
            QTest::keyClick(f.BalcaoNumero, Qt::Key_Return);
        });
        mensagens->answer("SIM");
        QTest::keyClick(tela, Qt::Key_F9);
    };
    auto conta = std::make_shared<ContaDoCaixa>();
    const auto antes = GanchosNegocio::instalar(conta);
    for (const bool outroCliente : {false, true}) {
        SCOPED_TRACE(outroCliente);
        db->exec("delete from itbalcaoa0");
        db->exec("update transito set CapturaMaquina=''");
        abrir();
        conta->tela = tela;
        QTest::keyClick(tela, Qt::Key_F3);
        ASSERT_EQ(tela->PnSaldo->text(), "Saldo = 120,00");
        if (outroCliente) {
            capturar("112");
            EXPECT_EQ(tela->caixa().venda.cliente, "JOSE");
            EXPECT_FALSE(tela->PnSaldo->isVisible());
        } else {
            capturar("12");
            EXPECT_EQ(itens("codigo"), "P1");
            EXPECT_TRUE(tela->PnSaldo->isVisible());
            EXPECT_EQ(tela->PnSaldo->text(), "Saldo = 115,00");
            // The product line shows the item the capture left current.
            EXPECT_EQ(tela->PnProduto->text(), "  PRODUTO P1 x 1 = 5,00");
            QTest::keyClick(tela, Qt::Key_F7);
            EXPECT_EQ(tela->TotalDisplay->text(), "13,00");
            EXPECT_EQ(tela->PnSaldo->text(), "Saldo = 107,00");
            EXPECT_EQ(tela->PnProduto->text(), "  PRODUTO P2 x 1 = 8,00");
        }
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
    GanchosNegocio::instalar(antes);
    RegistrarJanela("TCaixaCapturaOrcamento", {});
    EstadoVariaveis().ListaConfigLocal = antigas;
    mensagens->shown.clear();
}

// The customer's usual payment form, which the payment screen opens with, follows the sale's
// customer: the default customer's at the opening and after a paid sale, the chosen one's on F3.
TEST_F(TelaCaixaTest, FormaUsualDoClienteSegueOClienteDaVenda)
{
    const QString antiga =
        value("select ifnull(formapagamento,'') from cliente where fantasia='CONSUMIDOR FINAL'");
    db->exec("update cliente set formapagamento='CARTAO' where fantasia='CONSUMIDOR FINAL'");
    db->exec("insert into cliente (fantasia,nome,formapagamento) values ('MARIA','MARIA SILVA','PIX')");
    auto formas = std::make_shared<QStringList>();
    RegistrarJanela("TCaixaPagamento", [this, formas] {
        *formas << tela->caixa().venda.formaUsualCliente;
        EstadoVariaveis().ResultadoPagamento = "1";
    });
    abrir();
    EXPECT_EQ(tela->caixa().venda.formaUsualCliente, "CARTAO");
    auto conta = std::make_shared<ContaDoCaixa>();
    conta->tela = tela;
    const auto antes = GanchosNegocio::instalar(conta);
    QTest::keyClick(tela, Qt::Key_F3);
    GanchosNegocio::instalar(antes);
    digitar("P1");
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(formas->join(","), "PIX");
    EXPECT_EQ(tela->caixa().venda.cliente, "CONSUMIDOR FINAL");
    EXPECT_EQ(tela->caixa().venda.formaUsualCliente, "CARTAO");
    db->exec("update cliente set formapagamento=" + ColocarAspas(antiga) +
             " where fantasia='CONSUMIDOR FINAL'");
    db->exec("delete from cliente where fantasia='MARIA'");
}

TEST_F(TelaCaixaTest, ValidadeDoLoteDeUmaCompra)
{
    EXPECT_EQ(TGeralValidade::ExecutarValidade("P1", "LOJA", "", "Compra"), "LT");
    EXPECT_TRUE(mensagens->saw("não é possível lançar validade sem definir o número do Lote"));
    dialogos.whenOpened<TGeralValidade>([this](TGeralValidade& d) {
        Dataset& lote = d.lotes();
        // A new row, already holding the product, the company and the batch.
        EXPECT_EQ(lote.state(), Dataset::State::Insert);
        EXPECT_EQ(lote.fieldByName("lote").asString(), "L7");
        EXPECT_FALSE(d.ValidadeSalvarClick());
        // A date typed is taken as a date; one that is no date is refused by name and cleared.
        lote.fieldByName("fabricacao").setAsString("31/02/2026");
        EXPECT_TRUE(lote.fieldByName("fabricacao").isNull());
        EXPECT_TRUE(mensagens->saw("ANA a data de fabricação está invalida !!!"));
        lote.fieldByName("validade").setAsString("99/99/2028");
        EXPECT_TRUE(mensagens->saw("ANA a data de validade está invalida !!!"));
        d.EdCodigoValidade->setFocus();
        lote.fieldByName("fabricacao").setAsString("10/01/2026");
        EXPECT_EQ(lote.fieldByName("fabricacao").asDate(), QDate(2026, 1, 10));
        EXPECT_TRUE(d.DbgValidade->hasFocus());
        EXPECT_EQ(d.findChild<QPushButton*>("ValidadeSalvar")->toolTip(), "Salvar registro ( Alt +S )");
        EXPECT_FALSE(d.ValidadeSalvarClick());
        lote.fieldByName("validade").setAsDate(QDate(2028, 1, 10));
        lote.fieldByName("saldo").setAsFloat(12);
        // Enter on the balance saves the row.
        d.DbgValidade->setCurrentIndex(d.DbgValidade->model()->index(0, 6));
        QTest::keyClick(d.DbgValidade, Qt::Key_Return);
        EXPECT_EQ(lote.state(), Dataset::State::Browse);
        d.accept();
    });
    EXPECT_EQ(TGeralValidade::ExecutarValidade("P1", "LOJA", "L7", "Compra"), "");
    EXPECT_TRUE(mensagens->saw("a data de fabricação não pode ficar em branco"));
    EXPECT_TRUE(mensagens->saw("a data de validade não pode ficar em Branco"));
    EXPECT_EQ(value("select concat_ws('|',empresa,codigo,lote,fabricacao,validade,saldo*1e0) from validade"),
              "LOJA|P1|L7|2026-01-10|2028-01-10|12");
}

// The batch list shows the company, the batch and the balance on silver and the rest on the
// window's colour, in black, in both modes; the code box of the filter is pale yellow while typed in.
TEST_F(TelaCaixaTest, CoresDaListaDeLotes)
{
    db->exec("insert into validade (empresa,codigo,lote,fabricacao,validade,saldo) values "
             "('LOJA','P1','L1','2026-01-01','2028-01-01',3)");
    const auto conferir = [](TGeralValidade& d) {
        EXPECT_EQ(d.DbgValidade->palette().color(QPalette::Highlight), QColor(Qt::yellow));
        EXPECT_EQ(d.DbgValidade->palette().color(QPalette::HighlightedText), QColor(Qt::black));
        QAbstractItemModel* m = d.DbgValidade->model();
        ASSERT_GE(m->rowCount(), 1);
        const QColor prata(192, 192, 192);
        const QColor janela = QApplication::palette().color(QPalette::Base);
        const QColor esperadas[] = {prata, janela, prata, janela, janela, janela, prata};
        for (int c = 0; c < m->columnCount(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(m->data(m->index(0, c), Qt::BackgroundRole).value<QColor>(), esperadas[c]);
            EXPECT_EQ(m->data(m->index(0, c), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        }
    };
    // The titles in the shop's colours, the one the list is ordered by (the code, at first) green.
    const auto destaque = [](TGeralValidade& d, int coluna) {
        auto* grade = static_cast<ctrlTDBGrid*>(d.DbgValidade);
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(grade->titulo(c).cor, c == coluna ? QColor(0, 128, 0) : EstadoVariaveis().CorSolida);
            EXPECT_EQ(grade->titulo(c).corFonte,
                      c == coluna ? QColor(Qt::white) : EstadoVariaveis().CorSolidaFonte);
        }
    };
    dialogos.whenOpened<TGeralValidade>([&conferir, &destaque](TGeralValidade& d) {
        conferir(d);
        destaque(d, 1);
        d.DbgValidadeTitleClick(2);
        destaque(d, 2);
        d.ValidadeBuscaClick();
        destaque(d, 2);
        QLineEdit* codigo = d.EdCodigoValidade;
        QFocusEvent entra(QEvent::FocusIn);
        QApplication::sendEvent(codigo, &entra);
        EXPECT_EQ(codigo->palette().color(QPalette::Base), CorEntrada);
        QFocusEvent sai(QEvent::FocusOut);
        QApplication::sendEvent(codigo, &sai);
        EXPECT_EQ(codigo->palette().color(QPalette::Base), d.palette().color(QPalette::Base));
        d.reject();
    });
    TGeralValidade::ExecutarValidade("P1", "LOJA", "L1", "Venda");
    dialogos.whenOpened<TGeralValidade>([&conferir, &destaque](TGeralValidade& d) {
        conferir(d);
        destaque(d, 1);
        d.reject();
    });
    EXPECT_EQ(EscolherLoteNoDialogo("P1", "LOJA", 1), "0");
}

// Every save of a batch goes through the date checks: a batch whose expiry was cleared is not
// saved when the user types into another row or starts a new one; the row stays in edit on the
// missing date.
TEST_F(TelaCaixaTest, LoteSemValidadeNaoEGravadoAoMudarDeLinha)
{
    db->exec("insert into validade (empresa,codigo,lote,fabricacao,validade,saldo) values "
             "('LOJA','P1','L1','2026-01-01','2028-01-01',3),('LOJA','P1','L2','2026-02-01','2028-02-01',4)");
    dialogos.whenOpened<TGeralValidade>([this](TGeralValidade& d) {
        QAbstractItemModel* m = d.DbgValidade->model();
        d.EdCodigoValidade->setText("P1");
        d.ValidadeBuscaClick();
        d.DbgValidadeTitleClick(2); // lote
        ASSERT_EQ(d.lotes().recordCount(), 2);
        ASSERT_TRUE(m->setData(m->index(0, 5), ""));
        EXPECT_FALSE(m->setData(m->index(1, 3), "S2"));
        EXPECT_TRUE(mensagens->saw("ANA a data de validade não pode ficar em Branco !!!"));
        EXPECT_EQ(d.lotes().state(), Dataset::State::Edit);
        EXPECT_EQ(d.DbgValidade->currentIndex().column(), 5);
        d.findChild<QPushButton*>("ValidadeIncluir")->click();
        EXPECT_EQ(d.lotes().state(), Dataset::State::Edit);
        EXPECT_EQ(d.lotes().fieldByName("lote").asString(), "L1");
        d.reject();
    });
    TGeralValidade::ExecutarValidade("P1", "LOJA", "L1", "Compra");
    EXPECT_EQ(value("select group_concat(concat_ws('|',lote,validade,ifnull(numeroserie,'')) order by lote) "
                    "from validade"),
              "L1|2028-01-01|,L2|2028-02-01|");
}

// The editing mode's "Incluir" (the button, Alt+Insert, Enter on the balance of a stored row)
// starts a new row holding the product, company and batch given. Enter in the filter boxes goes
// from the company to the code and on to the batch, and never closes the dialog.
TEST_F(TelaCaixaTest, IncluirNaEdicaoDoLote)
{
    db->exec("insert into validade (empresa,codigo,lote,fabricacao,validade,saldo) values "
             "('LOJA','P1','L1','2026-01-01','2028-01-01',3)");
    dialogos.whenOpened<TGeralValidade>([](TGeralValidade& d) {
        Dataset& l = d.lotes();
        EXPECT_EQ(l.state(), Dataset::State::Edit);
        l.cancel();
        auto* incluir = d.findChild<QPushButton*>("ValidadeIncluir");
        ASSERT_TRUE(incluir);
        EXPECT_EQ(incluir->text(), "Incluir");
        EXPECT_EQ(incluir->toolTip(), "Incluir Novo ( Insert )");
        const std::function<void()> modos[] = {
            [&] { incluir->click(); },
            [&] { QTest::keyClick(&d, Qt::Key_Insert, Qt::AltModifier); },
            [&] {
                d.DbgValidade->setCurrentIndex(d.DbgValidade->model()->index(0, 6));
                QTest::keyClick(d.DbgValidade, Qt::Key_Return);
            },
        };
        for (const auto& modo : modos) {
            modo();
            EXPECT_EQ(l.state(), Dataset::State::Insert);
            EXPECT_EQ(l.fieldByName("codigo").asString() + "|" + l.fieldByName("empresa").asString() + "|" +
                          l.fieldByName("lote").asString(),
                      "P1|LOJA|L1");
            l.cancel();
        }
        d.show();
        d.activateWindow();
        d.CbEmpresaValidade->setFocus();
        QTest::keyClick(d.CbEmpresaValidade, Qt::Key_Return);
        EXPECT_TRUE(d.EdCodigoValidade->hasFocus());
        QTest::keyClick(d.EdCodigoValidade, Qt::Key_Return);
        EXPECT_TRUE(d.EdLoteValidade->hasFocus());
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    TGeralValidade::ExecutarValidade("P1", "LOJA", "L1", "Compra");
    EXPECT_EQ(count("select count(*) from validade"), 1);
}

TEST_F(TelaCaixaTest, BotaoGradeDizQuandoNaoHaGradeParaOItem)
{
    db->exec("delete from grade");
    db->exec("delete from grademovimento");
    abrir();
    tela->botao("BtGrade")->click();
    EXPECT_TRUE(mensagens->saw("não existe grade de tamanhos associada aos produtos"));
    db->exec("insert into grade (id_estoque) values (999)");
    tela->botao("BtGrade")->click();
    EXPECT_TRUE(mensagens->saw("arquivo vazio"));
    digitar("P1");
    tela->botao("BtGrade")->click();
    EXPECT_TRUE(mensagens->saw("não existe movimentação de grade relacionado a esse registro"));
}

// Opening on an empty sale discards this machine's grid movements of a sale that never finished;
// a sale kept from the last opening keeps its own.
TEST_F(TelaCaixaTest, AberturaDescartaGradeDeVendaInacabada)
{
    db->exec("delete from grademovimento");
    db->exec("insert into grademovimento (empresa,numero,maquina,codigo,id_grade,tipo,qtde) values "
             "('LOJA','','a0','P1',1,'1',1),('LOJA','VN-1','a0','P1',1,'1',1),('LOJA','','b2','P1',1,'1',1)");
    db->exec("insert into itbalcaoa0 (codigo,descricao,empresa,tipo,qtde,precovenda,total) values "
             "('P1','PRODUTO P1','LOJA','C',1,5,5)");
    abrir();
    EXPECT_EQ(count("select count(*) from grademovimento"), 3);
    delete tela.data();
    db->exec("delete from itbalcaoa0");
    abrir();
    EXPECT_EQ(value("select group_concat(concat(maquina,':',numero) order by maquina,numero) from "
                    "grademovimento"),
              "a0:VN-1,b2:");
}

TEST_F(TelaCaixaTest, FecharSemItensLiberaACapturaDoCaixa)
{
    db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,capturamaquina) values "
             "('00000012','b2','MARIA','ANA','LOJA',5,'a0'),('00000013','b2','JOSE','ANA','LOJA',5,'b1')");
    abrir();
    EXPECT_TRUE(tela->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(value("select group_concat(concat(numero,':',ifnull(capturamaquina,'')) order by numero) from "
                    "transito"),
              "00000012:,00000013:b1");
}

TEST_F(TelaCaixaTest, AbandonarAVendaDevolveOsSeriaisEEsvaziaOsColetados)
{
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P1','S1','NF1')");
    db->exec("insert into seriecp (empresa,codigobarra,numero) values ('LOJA','S1','NF1')");
    abrir();
    dialogos.whenOpened<TPainelSerialCaixa>([](TPainelSerialCaixa& p) {
        QTest::keyClicks(p.CodigoSerial, "S1");
        QTest::keyClick(p.CodigoSerial, Qt::Key_Return);
        QTest::keyClick(p.CodigoSerial, Qt::Key_Escape);
    });
    mensagens->answer("SIM");
    tela->botao("BtNumeroSerie")->click();
    EXPECT_EQ(itens("codigo,codigofornecedor"), "P1:S1");
    // The sale posted would take S1 out of the stock of serials; here it was taken by hand.
    db->exec("delete from serie where codigobarra='S1'");
    mensagens->answer("SIM");
    EXPECT_TRUE(tela->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(value("select numero from serie where codigobarra='S1'"), "NF1");
    EXPECT_EQ(count("select count(*) from " + db->name() + "tmp.tempseriala0"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
}

TEST_F(TelaCaixaTest, FiguraDoProdutoAoLadoDaVenda)
{
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    db->exec("update estoque set fotoproduto=0x" + QString::fromLatin1(png.toHex()) + " where codigo='P1'");
    EstadoVariaveis().ListaConfigLocal << "mostrefotoproduto";
    abrir();
    digitar("P2"); // no picture: nothing shown
    EXPECT_TRUE(tela->ImFigura->pixmap().isNull());
    digitar("P1");
    ASSERT_FALSE(tela->ImFigura->pixmap().isNull());
    EXPECT_EQ(tela->ImFigura->pixmap().toImage().pixelColor(tela->ImFigura->pixmap().width() / 2,
                                                            tela->ImFigura->pixmap().height() / 2),
              QColor(Qt::red));
    // The next item has no picture: the screen's own comes back, not P1's photo.
    digitar("P2");
    EXPECT_TRUE(tela->ImFigura->pixmap().isNull());
}

// With "CaixaPedeCodFab" each item waits in the supplier's-code prompt: Esc leaves it waiting
// (the entry field enters nothing meanwhile), Enter stores the code typed and posts it.
TEST_F(TelaCaixaTest, CodigoDeFabricaPedidoPorItem)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixapedecodfab";
    abrir();
    digitar("P1");
    EXPECT_TRUE(tela->PnCodigoFabrica->isVisibleTo(tela));
    QTest::keyClick(tela->EdCodigoFabrica, Qt::Key_Escape);
    EXPECT_FALSE(tela->PnCodigoFabrica->isVisibleTo(tela));
    digitar("P2");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    tela->entrada().pedirCodigoFabrica();
    QTest::keyClicks(tela->EdCodigoFabrica, "lote9");
    QTest::keyClick(tela->EdCodigoFabrica, Qt::Key_Return);
    EXPECT_FALSE(tela->PnCodigoFabrica->isVisibleTo(tela));
    EXPECT_EQ(itens("codigo,codigofornecedor"), "P1:LOTE9");
    EXPECT_EQ(tela->TotalDisplay->text(), "5,00");
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// P1 is also sold in boxes of 12 ("CX", barcode CX12P1, 50,00 a box), with room in stock for some.
class TelaCaixaCaixaDeDozeTest : public TelaCaixaTest
{
protected:
    void SetUp() override
    {
        TelaCaixaTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"estoqueunidade"});
        CadastrarCaixaDeDozeDoP1(*db);
        db->exec("update estoque set saldo=100 where codigo='P1'");
    }
};

// A related unit's own barcode sells its product in that unit: the unit, its description, its
// quantity and its price go into the item.
TEST_F(TelaCaixaCaixaDeDozeTest, CodigoDaUnidadeRelacionadaEntraComAUnidade)
{
    abrir();
    digitar("CX12P1");
    EXPECT_EQ(itens("codigo,unidade,detalhada,qtderelacionada*1e0,precovenda*1e0,total*1e0"),
              "P1:CX:CAIXA COM 12:12:50:50");
    digitar("CX99");
    EXPECT_TRUE(mensagens->saw("código do produto [CX99] não existe"));
    mensagens->shown.clear();
}

// A box of 12 takes 12 from the balance: with 5 in stock it is refused (no recount asked for),
// where a single unit still goes in.
TEST_F(TelaCaixaCaixaDeDozeTest, CaixaDeDozePedeDozeUnidadesDoSaldo)
{
    db->exec("update estoque set saldo=5 where codigo='P1'");
    abrir();
    mensagens->answer("NAO");
    digitar("CX12P1");
    EXPECT_TRUE(mensagens->saw("Solicitado [ 12 ] Disponível [ 5 ]"));
    EXPECT_EQ(itens("codigo"), "");
    digitar("P1");
    EXPECT_EQ(itens("codigo,unidade,qtde*1e0"), "P1:UN:1");
}

// Where the shop joins equal items, an entry joins only a row sold in its own unit: a box scanned
// after a single unit is a row of its own at the box's price, and the next box joins the box.
TEST_F(TelaCaixaCaixaDeDozeTest, JuntaSoNaLinhaDaMesmaUnidade)
{
    abrir();
    tela->entrada().juntarItens = true;
    const struct
    {
        const char* digitado;
        const char* depois;
    } casos[] = {
        {"P1", "P1:UN:0:1:5"},
        {"CX12P1", "P1:UN:0:1:5 P1:CX:12:1:50"},
        {"CX12P1", "P1:UN:0:1:5 P1:CX:12:2:100"},
        {"P1", "P1:UN:0:2:10 P1:CX:12:2:100"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        digitar(c.digitado);
        EXPECT_EQ(itens("codigo,unidade,ifnull(qtderelacionada,0)*1e0,qtde*1e0,total*1e0"), c.depois);
    }
}

// A captured line of a product with related units goes in the unit picked from its list: the
// unit's name and description with its quantity and price, not the product's own unit.
TEST_F(TelaCaixaCaixaDeDozeTest, LinhaCapturadaNaUnidadeEscolhidaDaLista)
{
    abrir();
    dialogos.whenOpened<TEstoqueUnidadeRelacionada>([](TEstoqueUnidadeRelacionada& d) {
        d.DbgEstoqueUnidade->setCurrentIndex(d.DbgEstoqueUnidade->model()->index(0, 0));
        d.Escolher();
    });
    ItemVendaCaixa item;
    item.codigo = "P1";
    item.Empresa = "LOJA";
    item.qtde = 1;
    item.tipo = "C";
    item.tipoproduto = "P";
    QString erro;
    EXPECT_TRUE(LancarItemVenda("capturaos", "captura", false, item, erro)) << erro.toStdString();
    EXPECT_EQ(itens("codigo,unidade,detalhada,qtderelacionada*1e0,precovenda*1e0,total*1e0"),
              "P1:CX:CAIXA COM 12:12:50:50");
}

// The batch list of the editing mode: the filter bar narrows it by company and by the start of
// code, serial and batch; a column title orders it; "&Excluir" deletes the row after "SIM".
TEST_F(TelaCaixaTest, ListaDeLotesFiltradaOrdenadaEExcluida)
{
    // The company list holds the group's companies the user sees, not those the batches name.
    db->exec("delete from empresa");
    db->exec("delete from visiemp");
    db->exec("insert into empresa (id_empresa,descricao,ativo) values (1,'LOJA','S'),(2,'OUTRA','S'),"
             "(3,'FECHADA','N'),(4,'FILIAL','S')");
    const TEstadoVariaveis antes = EstadoVariaveis();
    const QString filtroAntes = FiltroEmpresas;
    MontarEmpresasVisiveis();
    db->exec("insert into validade (empresa,codigo,lote,numeroserie,validade,saldo) values "
             "('LOJA','P1','L1','S9','2028-05-01',3),('LOJA','P1','X2','S1','2027-01-01',4),"
             "('LOJA','P2','L3','','2026-12-31',5),('OUTRA','P1','L4','','2029-01-01',6)");
    auto lotes = [this](TGeralValidade& d) {
        QStringList l;
        for (d.lotes().first(); !d.lotes().eof(); d.lotes().next())
            l << d.lotes().fieldByName("lote").asString();
        return l.join(' ');
    };
    dialogos.whenOpened<TGeralValidade>([&](TGeralValidade& d) {
        struct Caso
        {
            const char* empresa;
            const char* codigo;
            const char* lote;
            const char* serie;
            const char* esperado;
        };
        const Caso casos[] = {
            {"", "", "", "", "L1 X2 L4 L3"}, {"LOJA", "", "", "", "L1 X2 L3"},
            {"", "p", "l", "", "L1 L4 L3"},  {"LOJA", "P1", "", "S", "L1 X2"},
            {"", "", "Z", "", ""},
        };
        QStringList empresas;
        for (int i = 0; i < d.CbEmpresaValidade->count(); ++i)
            empresas << d.CbEmpresaValidade->itemText(i);
        EXPECT_EQ(empresas.join(','), " ,FILIAL,LOJA,OUTRA");
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.empresa) + "/" + c.codigo + "/" + c.lote + "/" + c.serie);
            d.CbEmpresaValidade->setCurrentIndex(std::max(0, d.CbEmpresaValidade->findText(c.empresa)));
            for (const auto& [edicao, texto] :
                 {std::pair{d.EdCodigoValidade, c.codigo}, std::pair{d.EdLoteValidade, c.lote},
                  std::pair{d.EdNumeroSerie, c.serie}}) {
                edicao->clear();
                QTest::keyClicks(edicao, texto);
            }
            d.findChild<QPushButton*>("ValidadeBusca")->click();
            EXPECT_EQ(lotes(d), c.esperado);
        }
        d.CbEmpresaValidade->setCurrentText("LOJA");
        d.EdCodigoValidade->clear();
        d.EdLoteValidade->clear();
        d.EdNumeroSerie->clear();
        d.ValidadeBuscaClick();
        d.DbgValidadeTitleClick(5); // validade
        EXPECT_EQ(lotes(d), "L3 X2 L1");
        d.DbgValidadeTitleClick(3); // numeroserie
        EXPECT_EQ(lotes(d), "L3 X2 L1");
        d.lotes().first();
        d.lotes().next();
        mensagens->answer("NAO");
        d.ValidadeExcluirClick();
        mensagens->answer("SIM");
        d.ValidadeExcluirClick();
        EXPECT_EQ(lotes(d), "L3 L1");
        d.reject();
    });
    TGeralValidade::ExecutarValidade("P1", "LOJA", "L1", "Venda");
    EXPECT_TRUE(mensagens->saw("deseja excluir este registro"));
    EXPECT_EQ(value("select group_concat(lote order by lote) from validade"), "L1,L3,L4");
    EstadoVariaveis().EmpresaGrupo = antes.EmpresaGrupo;
    EstadoVariaveis().EmpresaVisivel = antes.EmpresaVisivel;
    FiltroEmpresas = filtroAntes;
}

// With the price by payment form an item typed is refused and the product search opens on it
// with its price panel: the form and the price chosen there go with the item entered, through
// the choice panel's "&Transfere".
TEST_F(TelaCaixaTest, PrecoPelaFormaDePagamentoEscolhidoNaBusca)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "pagamentoprecopercentual";
    db->exec("insert into formapag (descricao,PERCENTUALPRECO) values ('CARTAO',10),('DINHEIRO',0)");
    abrir();
    struct Caso
    {
        Qt::Key forma;
        const char* preco;
        const char* itens;
    };
    const Caso casos[] = {
        {Qt::Key_D, "5,00", "P1:DINHEIRO:5"},
        {Qt::Key_C, "5,50", "P1:DINHEIRO:5 P1:CARTAO:5.5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preco);
        QString formas, escolha;
        dialogos.whenOpened<TListaProdutosCaixa>([&](TListaProdutosCaixa& l) {
            l.Transferir();
            ASSERT_TRUE(l.DbgPreco);
            for (int i = 0; i < l.DbgPreco->rowCount(); ++i)
                formas += l.DbgPreco->item(i, 0)->text() + "=" + l.DbgPreco->item(i, 1)->text() + " ";
            QTest::keyClick(l.DbgPreco, c.forma);
            QTest::keyClick(l.DbgPreco, Qt::Key_1);
            EXPECT_EQ(l.PrecoListaEscolhido, c.preco);
            ASSERT_TRUE(l.PnEscolha->isVisibleTo(&l));
            escolha = l.LbEscolhaPreco->text();
            l.findChild<QPushButton*>("PnEscolhaTranfere")->click();
        });
        tela->entrada().formaPagamentoPreco.clear();
        digitar("P1");
        QCoreApplication::processEvents();
        EXPECT_TRUE(mensagens->saw("Preço em Função da Forma de Pagamento"));
        EXPECT_EQ(formas, "CARTAO=5,50 DINHEIRO=5,00 ");
        EXPECT_EQ(escolha, " " + SimboloMoeda + " " + c.preco);
        EXPECT_EQ(itens("codigo,formapagamento,precovenda*1e0"), c.itens);
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
    mensagens->shown.clear();
}

// The search's reference box lists the products of a reference barcode from any company;
// "&Refazer Pesquisa" goes back to the filters, "&Finalizar Pesquisa" leaves without a product, and
// "&Transfere" enters it and uses the reference barcode up.
TEST_F(TelaCaixaTest, ReferenciaEPainelDeEscolhaDaBusca)
{
    // The search's grid reads the products' related units, whichever case ran before.
    tabelas({"estoqueunidade"});
    opcaoRede("listaprodutoexibirreferencia");
    db->exec("delete from estoquereferencia");
    db->exec("insert into estoquereferencia (id_estoque,codigobarra) select recno,'REF7' from estoque where "
             "codigo='P2'");
    abrir();
    struct Caso
    {
        const char* botao;
        const char* itens;
        int referencias;
    };
    const Caso casos[] = {
        {"PnEscolhaOk", "", 1},
        {"PnEscolhaTranfere", "P2", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        QString achados;
        dialogos.whenOpened<TListaProdutosCaixa>([&](TListaProdutosCaixa& l) {
            ASSERT_TRUE(l.EdReferencia->isVisibleTo(&l));
            QTest::keyClicks(l.DescricaoProduto, "PRODUTO");
            QTest::keyClicks(l.EdReferencia, "REF7");
            EXPECT_TRUE(l.DescricaoProduto->text().isEmpty()); // typing a reference empties the others
            QTest::keyClick(l.EdReferencia, Qt::Key_Return);
            for (l.produtos().first(); !l.produtos().eof(); l.produtos().next())
                achados += l.produtos().fieldByName("codigo").asString();
            l.produtos().first();
            QTest::keyClick(l.DbgProduto, Qt::Key_Return);
            ASSERT_TRUE(l.PnEscolha->isVisibleTo(&l));
            EXPECT_EQ(l.LbEscolhaCodigo->text(), " P2  LOJA");
            l.findChild<QPushButton*>("PnEscolhaRefazer")->click();
            EXPECT_FALSE(l.PnEscolha->isVisibleTo(&l));
            l.Transferir();
            l.findChild<QPushButton*>(c.botao)->click();
        });
        tela->botao("BtCxProduto")->click();
        EXPECT_EQ(achados, "P2");
        EXPECT_EQ(itens("codigo"), c.itens);
        EXPECT_EQ(count("select count(*) from estoquereferencia where codigobarra='REF7'"), c.referencias);
    }
}

// The product search's other-companies panel: the balances elsewhere, and the item sold from
// the company chosen there; a service has no balance to look at.
TEST_F(TelaCaixaTest, ProdutoCapturadoDeOutraEmpresaNaBusca)
{
    db->exec(
        "insert into estoque (empresa,codigo,descricao,ativo,saldo,precovenda,tipoproduto) values "
        "('FILIAL','P1','PRODUTO P1','S',4,5,'Produto'),('DEPOSITO','P1','PRODUTO P1','S',0,5,'Produto')");
    db->exec("update estoque set tipoproduto='Serviço' where codigo='P2' and empresa='LOJA'");
    abrir();
    QString saldos;
    dialogos.whenOpened<TListaProdutosCaixa>([&](TListaProdutosCaixa& l) {
        l.produtos().locate({"codigo"}, {"P2"});
        l.DbgProduto->setCurrentIndex(l.DbgProduto->model()->index(l.produtos().recNo() - 1, 0));
        l.Capturar();
        EXPECT_TRUE(mensagens->saw("não tem sentido ver o saldo de (Serviço)"));
        l.produtos().locate({"codigo"}, {"P1"});
        l.DbgProduto->setCurrentIndex(l.DbgProduto->model()->index(l.produtos().recNo() - 1, 0));
        l.Capturar();
        ASSERT_TRUE(l.DbgFimdia);
        for (int i = 0; i < l.DbgFimdia->rowCount(); ++i)
            saldos += l.DbgFimdia->item(i, 0)->text() + " ";
        QTest::keyClick(l.DbgFimdia, Qt::Key_Return);
        ASSERT_TRUE(l.PnEscolha->isVisibleTo(&l));
        EXPECT_EQ(l.LbEscolhaCodigo->text(), " P1  FILIAL");
        l.findChild<QPushButton*>("PnEscolhaTranfere")->click();
    });
    tela->botao("BtCxProduto")->click();
    EXPECT_EQ(saldos, "FILIAL ");
    EXPECT_EQ(itens("codigo,empresa,empresabaixa"), "P1:LOJA:FILIAL");
    mensagens->shown.clear();
}

// Alt+G opens the drawer of the machine's receipt layout when the machine's option is on; the
// opening is logged.
TEST_F(TelaCaixaTest, AltGAbreAGavetaQuandoAOpcaoDaMaquinaEstaLigada)
{
    const QString log = NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    // The Epson layout sends the pulse to the default destination; with none there, nothing prints.
    db->exec("update configgrla0 set CaixaPapel='EPSON TM-T20'");
    abrir();
    Settings().set("GavetaNaoFiscal", false);
    QTest::keyClick(tela, Qt::Key_G, Qt::AltModifier);
    const QString contagem = "select count(*) from " + log + " where Operacao='Gaveta de dinheiro Aberta'";
    EXPECT_EQ(db->value(contagem), "0");
    Settings().set("GavetaNaoFiscal", true);
    QTest::keyClick(tela, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(db->value(contagem), "1");
}

// "Capturar OS": refused over pending items and when no order waits; the form searches by the
// number typed and the dates, captures a single match after the question, and the order's
// receivables become the sale's payment lines, deleted together.
TEST_F(TelaCaixaTest, CapturaDeOrdemDeServicoPeloFormulario)
{
    tabelas({"recpag"});
    for (const char* t : {"os", "osdet", "recpag"})
        db->exec(QString("delete from ") + t);
    abrir();
    QPushButton* botaoOs = tela->botao("BtCapturarOrdemServico");
    botaoOs->click();
    EXPECT_TRUE(mensagens->saw("Não existe nenhum Ordem de Serviço pendente de impressão para capturar"));
    db->exec("insert into os (empresa,numero,maquina,cliente,vendedor,tipo,total,data) values "
             "('LOJA','OS-00000015','b2','SILVA','JOAO','0',12,'2026-12-10'),"
             "('LOJA','OS-00000016','b2','SOUZA','JOAO','0',5,'2026-12-12')");
    db->exec("insert into osdet (empresa,numero,maquina,codigo,descricao,qtde,precovenda,total,tipo) values "
             "('LOJA','OS-00000015','b2','P1','PRODUTO P1',1,5,5,'0'),"
             "('LOJA','OS-00000015','b2','P2','PRODUTO P2',1,7,7,'0')");
    db->exec("insert into recpag "
             "(empresa,cliente,documento,formapagamento,valorreal,valorprevisto,datavencimento) "
             "values ('LOJA','SILVA','OS-00000015/1','DINHEIRO',4,4,'2026-12-10'),"
             "('LOJA','SILVA','OS-00000015/2','CARTAO',0,8,'2027-01-10'),"
             "('LOJA','SOUZA','OS-00000016/1','DINHEIRO',5,5,'2026-12-12')");
    const QString recnos = value("select group_concat(recno order by recno) from recpag");
    struct Caso
    {
        const char* numero;
        const char* inicio;
        const char* fim;
        const char* mensagem;
        int listados;
    };
    // A wrong date is told by the common date check and stops the search.
    const Caso recusas[] = {
        {"", "", "", "é necessário definir um número ou o nome do Cliente", 2},
        {"15", "31/02/2026", "", "a data Início está Incorreta, por favor Verifique.", 2},
        {"15", "", "30/02/2026", "a data Fim está Incorreta, por favor Verifique.", 2},
        {"15", "11/12/2026", "", "não foram encontrados registros para os dados solicitados", 0},
    };
    for (const Caso& c : recusas) {
        SCOPED_TRACE(c.mensagem);
        dialogos.whenOpened<TCaixaCapturarOrdemServico>([&](TCaixaCapturarOrdemServico& f) {
            EXPECT_EQ(f.lista().recordCount(), 2);
            const QAbstractItemModel* m = f.Grade->model();
            EXPECT_EQ(m->data(m->index(0, 2)).toString(), "10/12/26");
            EXPECT_EQ(m->data(m->index(0, 5)).toString(), "12,00");
            QTest::keyClicks(f.OrdemServicoNumero, c.numero);
            f.OrdemServicoInicio->setText(c.inicio);
            f.OrdemServicoFim->setText(c.fim);
            f.Pesquisar();
            EXPECT_EQ(f.lista().recordCount(), c.listados);
            f.reject();
        });
        botaoOs->click();
        EXPECT_TRUE(mensagens->saw(c.mensagem));
    }
    // The order 15 typed in the capture and every field passed with Enter.
    const auto capturarOrdem15 = [&] {
        dialogos.whenOpened<TCaixaCapturarOrdemServico>([&](TCaixaCapturarOrdemServico& f) {
            QTest::keyClicks(f.OrdemServicoNumero, "15");
            for (QLineEdit* e :
                 {f.OrdemServicoNumero, f.OrdemServicoCliente, f.OrdemServicoInicio, f.OrdemServicoFim})
                QTest::keyClick(e, Qt::Key_Return);
        });
    };
    dialogos.whenOpened<TCaixaCapturarOrdemServico>([&](TCaixaCapturarOrdemServico& f) {
        // Each capture words its buttons' hints its own way.
        EXPECT_EQ(f.findChild<QPushButton*>("CapturarOrdemSiga")->toolTip(), "Capturar Agora");
        EXPECT_EQ(f.findChild<QPushButton*>("CapturarOrdemSaida")->toolTip(), "Saída");
        auto* grade = qobject_cast<ctrlTDBGrid*>(f.Grade);
        ASSERT_TRUE(grade);
        EXPECT_EQ(grade->titulo(0).cor, QColor(128, 0, 64));
        for (const auto& [coluna, largura] : {std::pair{0, 104}, {1, 31}, {3, 196}, {4, 117}})
            EXPECT_EQ(grade->columnWidth(coluna), largura) << coluna;
        EXPECT_EQ(grade->titulo(0).corFonte, QColor(Qt::white));
        QTest::keyClicks(f.OrdemServicoNumero, "15");
        // The box being typed in is pale yellow, the one left back in the window colour.
        const QColor janela = f.palette().color(QPalette::Base);
        QTest::keyClick(f.OrdemServicoNumero, Qt::Key_Return);
        EXPECT_EQ(f.OrdemServicoCliente->palette().color(QPalette::Base), QColor(255, 255, 128));
        EXPECT_EQ(f.OrdemServicoNumero->palette().color(QPalette::Base), janela);
        for (QLineEdit* e : {f.OrdemServicoCliente, f.OrdemServicoInicio, f.OrdemServicoFim})
            QTest::keyClick(e, Qt::Key_Return);
    });
    mensagens->answer("SIM");
    botaoOs->click();
    EXPECT_TRUE(mensagens->saw("o documento a ser capturado [OS-00000015] Pertence a [SILVA]"));
    EXPECT_EQ(itens("codigo"), "P1 P2");
    EXPECT_EQ(botaoOs->toolTip(), "Capturando OS");
    // The order's date goes with the sale to the payment.
    EXPECT_EQ(tela->caixa().venda.dataCapturada, "10/12/2026");
    const QStringList memo = tela->caixa().venda.memoPagamento.split('\n');
    ASSERT_EQ(memo.size(), 2);
    EXPECT_EQ(memo.at(0), " A Vista => DINHEIRO............            4,00");
    EXPECT_EQ(memo.at(1), " A Prazo => CARTAO..............            8,00   Data = 10/01/2027");
    EXPECT_EQ(value("select group_concat(documento) from recpag"), "OS-00000016/1");
    // With items on the screen another capture is refused.
    botaoOs->click();
    EXPECT_TRUE(mensagens->saw("não é possivel capturar esta ordem de Serviço pois existem Itens Pendentes"));
    mensagens->shown.clear();
    // A sale abandoned gives the order its receivables back as they were; a paid one keeps them.
    const QString parcelas =
        "select group_concat(concat_ws(':',documento,formapagamento,valorreal*1e0,valorprevisto*1e0,"
        "datavencimento) order by recno separator ' ') from recpag";
    const QString antes = "OS-00000015/1:DINHEIRO:4:4:2026-12-10 OS-00000015/2:CARTAO:0:8:2027-01-10 "
                          "OS-00000016/1:DINHEIRO:5:5:2026-12-12";
    tela->LimparDados();
    EXPECT_EQ(value(parcelas), antes);
    EXPECT_EQ(value("select group_concat(recno order by recno) from recpag"), recnos);
    // The same when the cash desk closes once every item of the order was removed.
    capturarOrdem15();
    mensagens->answer("SIM");
    botaoOs->click();
    EXPECT_EQ(value("select group_concat(documento) from recpag"), "OS-00000016/1");
    EstadoVariaveis().ListaDireitos << "caixaexcluiritem";
    for (int i = 0; i < 2; ++i) {
        mensagens->answer("SIM");
        QTest::keyClick(tela, Qt::Key_F4);
    }
    ASSERT_EQ(count("select count(*) from itbalcaoa0"), 0);
    tela->close();
    EXPECT_EQ(value(parcelas), antes);
    delete tela.data();
    abrir();
    botaoOs = tela->botao("BtCapturarOrdemServico");
    RegistrarJanela("TCaixaPagamento", [this] {
        tela->caixa().venda.numeroVenda = "VN-00000093";
        EstadoVariaveis().ResultadoPagamento = "1";
    });
    capturarOrdem15();
    mensagens->answer("SIM");
    botaoOs->click();
    EXPECT_EQ(itens("codigo"), "P1 P2");
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0) << "the sale was paid";
    EXPECT_EQ(value("select group_concat(documento) from recpag"), "OS-00000016/1");
    tela->LimparDados();
    EXPECT_EQ(value("select group_concat(documento) from recpag"), "OS-00000016/1");
    RegistrarJanela("TCaixaPagamento", {});
    mensagens->shown.clear();
}

// "+" in the entry field opens the product registry for those who may see the stock.
TEST_F(TelaCaixaTest, PesquisaDetalhadaPedeODireitoDoEstoque)
{
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    EstadoVariaveis().ListaDireitos.clear();
    abrir();
    QTest::keyClick(tela->DEntrada, Qt::Key_Plus);
    EXPECT_TRUE(mensagens->saw("você não tem direito a acessar o arquivo de estoque"));
    EXPECT_TRUE(tela->DEntrada->text().isEmpty());
    EstadoVariaveis().ListaDireitos = direitos;
    mensagens->shown.clear();
}

// The calculator button and the mouse pointer by the machine's options; the items' company
// column by the shop's.
TEST_F(TelaCaixaTest, CalculadoraEEmpresaDosItensPelasOpcoes)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    for (const bool ligadas : {false, true}) {
        SCOPED_TRACE(ligadas);
        EstadoVariaveis().ListaConfigLocal = antigas;
        EstadoVariaveis().ListaConfigLocal.removeAll("mousevisivel");
        if (ligadas) {
            EstadoVariaveis().ListaConfigLocal << "calculadoravisivel"
                                               << "mousevisivel";
            opcaoRede("caixavendaexibirempresa");
        }
        abrir();
        EXPECT_EQ(tela->botao("BtCalculadora")->isVisible(), ligadas);
        EXPECT_EQ(tela->DbgVenda->model()->columnCount(), ligadas ? 9 : 8);
        EXPECT_EQ(tela->cursor().shape(), ligadas ? Qt::ArrowCursor : Qt::BlankCursor);
        if (ligadas) {
            // The calculator holds the cash desk until it is closed.
            bool modal = false;
            dialogos.whenOpened<TCalculadora>([&modal](TCalculadora& c) {
                modal = true;
                c.reject();
            });
            tela->botao("BtCalculadora")->click();
            EXPECT_TRUE(modal);
        }
        delete tela.data();
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// The sale's grid colours each row by its state; a click on the quantity display types the
// multiplier on the on-screen keyboard (0 gives 1).
TEST_F(TelaCaixaTest, CoresDosItensEQuantidadePeloTeclado)
{
    db->exec(
        "insert into itbalcaoa0 (codigo,descricao,empresa,tipo,tipoproduto,imprimiu,qtde,precovenda,total) "
        "values ('N','NORMAL','LOJA','C','P','N',1,1,1),('X','CANCELADO','LOJA','C','P','E',1,1,1),"
        "('R','DEVOLVIDO','LOJA','D','P','N',1,1,1),('S','SERVICO','LOJA','C','S','N',1,1,1),"
        "('K','IMPRESSO','LOJA','C','P','*',1,1,1)");
    abrir();
    QAbstractItemModel* m = tela->DbgVenda->model();
    struct Caso
    {
        int linha;
        QColor fundo;
        QColor texto;
        bool italico;
        bool riscado;
    };
    const Caso casos[] = {
        {0, QColor(0, 0, 128), Qt::white, true, false},              // K, printed and kept
        {1, QColor(0, 0, 255), QColor(192, 192, 192), false, false}, // S, a service
        {2, QColor(0, 0, 128), QColor(0, 255, 0), false, false},     // R, returned
        {3, QColor(0, 0, 215), Qt::red, true, true},                 // X, cancelled
        {4, QColor(0, 0, 128), Qt::white, false, false},             // N
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        const QModelIndex i = m->index(c.linha, 2);
        EXPECT_EQ(m->data(i, Qt::BackgroundRole).value<QColor>(), c.fundo);
        EXPECT_EQ(m->data(i, Qt::ForegroundRole).value<QColor>(), c.texto);
        const QFont f = m->data(i, Qt::FontRole).value<QFont>();
        EXPECT_TRUE(f.bold());
        EXPECT_EQ(f.italic(), c.italico);
        EXPECT_EQ(f.strikeOut(), c.riscado);
    }
    for (const auto& [digitado, esperado] : {std::pair{"3", 3.0}, std::pair{"0", 1.0}}) {
        SCOPED_TRACE(digitado);
        dialogos.whenOpened<TGeralTeclado>([&](TGeralTeclado& t) {
            t.MemoNumero->setPlainText(digitado);
            t.NumeroSigaClick();
        });
        QTest::mouseClick(tela->QtdeDisplay, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(tela->caixa().venda.multiplicador, esperado);
        EXPECT_EQ(tela->QtdeDisplay->text(), QString::number(esperado));
    }
}

// The even rows take the optician's and the pet shop's own colour (a cancelled item keeps its
// own); the number of an item sold or taken from another company's stock is black on white behind
// a mark, the others keep the row's colours.
TEST_F(TelaCaixaTest, CoresDoModuloEItemDeOutraEmpresa)
{
    db->exec("insert into itbalcaoa0 (codigo,descricao,empresa,empresabaixa,tipo,tipoproduto,imprimiu,qtde,"
             "precovenda,total) values ('A','PROPRIO','LOJA','','C','P','N',1,1,1),"
             "('B','BAIXA FILIAL','LOJA','FILIAL','C','P','N',1,1,1),"
             "('C','DA FILIAL','FILIAL','','C','P','N',1,1,1),('D','CANCELADO','LOJA','','C','P','E',1,1,1)");
    const QString moduloAntes = EstadoVariaveis().NomeModulo;
    struct CasoModulo
    {
        const char* modulo;
        QColor par;
    };
    for (const CasoModulo& cm :
         {CasoModulo{"", QColor(0, 0, 255)}, CasoModulo{"OTICA", QColor(198, 140, 255)},
          CasoModulo{"RARUVOZIVO", QColor(102, 102, 0)},
          CasoModulo{"NIVARO AEROVO PET", QColor(102, 102, 0)}}) {
        SCOPED_TRACE(cm.modulo);
        EstadoVariaveis().NomeModulo = cm.modulo;
        abrir();
        // The selected item yellow with black text.
        EXPECT_EQ(tela->DbgVenda->palette().color(QPalette::Highlight), QColor(Qt::yellow));
        EXPECT_EQ(tela->DbgVenda->palette().color(QPalette::HighlightedText), QColor(Qt::black));
        QAbstractItemModel* m = tela->DbgVenda->model();
        auto linhaDe = [m](const QString& codigo) {
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->data(m->index(r, 1)).toString() == codigo)
                    return r;
            return -1;
        };
        for (const QString codigo : {"A", "B", "C", "D"}) {
            SCOPED_TRACE(codigo.toStdString());
            const int r = linhaDe(codigo);
            ASSERT_GE(r, 0);
            const bool par = (r + 1) % 2 == 0;
            const QColor fundo = !par ? QColor(0, 0, 128) : (codigo == "D" ? QColor(0, 0, 215) : cm.par);
            EXPECT_EQ(m->data(m->index(r, 2), Qt::BackgroundRole).value<QColor>(), fundo);
            const bool outra = codigo == "B" || codigo == "C";
            const QModelIndex item = m->index(r, 0);
            EXPECT_EQ(m->data(item, Qt::BackgroundRole).value<QColor>(), outra ? QColor(Qt::white) : fundo);
            EXPECT_EQ(m->data(item, Qt::ForegroundRole).value<QColor>(),
                      outra ? QColor(Qt::black) : (codigo == "D" ? QColor(Qt::red) : QColor(Qt::white)));
            EXPECT_EQ(m->data(item, Qt::DecorationRole).isValid(), outra);
        }
        delete tela.data();
    }
    EstadoVariaveis().NomeModulo = moduloAntes;
}

// Entering the sale's grid puts the cursor on the price of the current item.
TEST_F(TelaCaixaTest, EntrarNaGradeVaiAoPrecoDoItem)
{
    abrir();
    digitar("P1");
    digitar("P2");
    QAbstractItemModel* m = tela->DbgVenda->model();
    int preco = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == "R$")
            preco = c;
    ASSERT_GE(preco, 0);
    tela->DbgVenda->setCurrentIndex(m->index(0, 1));
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(tela->DbgVenda, &entra);
    EXPECT_EQ(tela->DbgVenda->currentIndex().row(), 0);
    EXPECT_EQ(tela->DbgVenda->currentIndex().column(), preco);
}

// The quantity is typed in the sale's grid through the item rules (a point is the decimal comma,
// a negative refused, the balance checked); the code, the description and the total are not.
TEST_F(TelaCaixaTest, QuantidadeDigitadaNaGradeDaVenda)
{
    abrir();
    digitar("P1*2");
    QAbstractItemModel* m = tela->DbgVenda->model();
    auto coluna = [m](const QString& titulo) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    };
    const QModelIndex qtde = m->index(0, coluna("Qtde"));
    for (const char* titulo : {"código", "descrição do ítem", "R$ total"})
        EXPECT_FALSE(m->flags(m->index(0, coluna(titulo))) & Qt::ItemIsEditable) << titulo;
    EXPECT_TRUE(m->flags(qtde) & Qt::ItemIsEditable);
    struct Caso
    {
        const char* digitado;
        const char* itens;
    };
    const Caso casos[] = {
        {"3", "P1:3:15"},
        {"1.5", "P1:1.5:7.5"},
        {"-1", "P1:1.5:7.5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        m->setData(qtde, QString(c.digitado));
        EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0"), c.itens);
    }
    EXPECT_TRUE(mensagens->saw("não são permitidos valores negativos"));
    EXPECT_EQ(tela->TotalDisplay->text(), "7,50");
    mensagens->shown.clear();
}

// Leaving a sale behind needs the right to abort it; the company changes only before the first
// item.
TEST_F(TelaCaixaTest, SairComVendaPedeODireitoEEmpresaSoAntesDoPrimeiroItem)
{
    EstadoVariaveis().ListaDireitos.removeAll("caixaabortarvenda");
    abrir();
    digitar("P1");
    EXPECT_FALSE(tela->close());
    EXPECT_TRUE(mensagens->saw("você não tem Direito a Sair do Caixa com Vendas Pendentes"));
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    QTest::keyClick(tela, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(mensagens->saw("não é possível alterar a empresa após iniciada a venda"));
    EXPECT_EQ(tela->caixa().venda.empresa, "LOJA");
    delete tela.data();
    EstadoVariaveis().ListaDireitos << "caixaabortarvenda";
    abrir();
    mensagens->answer("NAO");
    EXPECT_FALSE(tela->close());
    EXPECT_TRUE(mensagens->saw("Foram feitos lançamentos porém não foi concluído a venda"));
    // Esc in the entry field leaves the screen the same way, through the question.
    mensagens->shown.clear();
    mensagens->answer("NAO");
    QTest::keyClick(tela->DEntrada, Qt::Key_Escape);
    EXPECT_TRUE(mensagens->saw("Foram feitos lançamentos porém não foi concluído a venda"));
    EXPECT_TRUE(tela->isVisible());
    mensagens->answer("SIM");
    EXPECT_TRUE(tela->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    mensagens->shown.clear();
}

// Leaving a sale behind puts the serials of its items back into the stock of serials from their
// purchase; the serial of an item taken back in an exchange leaves it.
TEST_F(TelaCaixaTest, SairComVendaDevolveOsSeriaisDosItens)
{
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P9','OUTRO','1'),"
             "('LOJA','P2','SN2','1')");
    db->exec("insert into seriecp (empresa,codigo,codigobarra,numero) values ('LOJA','P1','SN1','NF77')");
    abrir();
    digitar("P1");
    db->exec("update itbalcaoa0 set codigofornecedor='SN1'");
    db->exec("insert into itbalcaoa0 (codigo,descricao,empresa,tipo,qtde,precovenda,total,imprimiu,"
             "codigofornecedor) values ('P2','PRODUTO P2','LOJA','D',1,7,7,'N','SN2')");
    tela->caixa().AbrirItens();
    mensagens->answer("SIM");
    EXPECT_TRUE(tela->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(value("select group_concat(concat(codigobarra,':',codigo,':',numero) order by codigobarra) "
                    "from serie"),
              QString("OUTRO:P9:1,SN1:P1:NF77"));
    mensagens->shown.clear();
}

// The buttons by the machine's configuration and the edition; clearing the sale starts the
// checkout record over with the default customer and no payment.
TEST_F(TelaCaixaTest, BotoesPelaConfiguracaoELimpezaDaVenda)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    const QString modulo = EstadoVariaveis().NomeModulo;
    for (const bool ligadas : {false, true}) {
        SCOPED_TRACE(ligadas);
        EstadoVariaveis().ListaConfigLocal = antigas;
        if (ligadas)
            EstadoVariaveis().ListaConfigLocal << "capturarorcamento";
        ajuste("modelodocfiscalcx", ligadas ? "NFCE" : "");
        EstadoVariaveis().NomeModulo = ligadas ? "ZEFRA" : "";
        abrir();
        EXPECT_EQ(tela->botao("BtCapturarOrcamento")->isEnabled(), !ligadas);
        EXPECT_EQ(tela->botao("BtNfce")->isEnabled(), ligadas);
        EXPECT_EQ(tela->botao("BtGrade")->isEnabled(), !ligadas);
        EXPECT_EQ(tela->botao("BtNumeroSerie")->isEnabled(), !ligadas);
        delete tela.data();
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
    EstadoVariaveis().NomeModulo = modulo;
    db->exec("delete from cfbalcaoa0");
    db->exec(
        "insert into cfbalcaoa0 (cliente,cpf,pagamento1,forma1,desconto) values ('MARIA','123',10,'PIX',2)");
    abrir();
    digitar("P1");
    tela->botao("BtCapturarOrdemServico")->setToolTip("Capturando OS");
    tela->LimparDados();
    EXPECT_EQ(value("select concat_ws('|',cliente,cpf,pagamento1*1e0,forma1,desconto*1e0) from cfbalcaoa0"),
              "CONSUMIDOR FINAL||0||0");
    EXPECT_EQ(tela->caixa().venda.cliente, "CONSUMIDOR FINAL");
    EXPECT_EQ(tela->botao("BtCapturarOrdemServico")->toolTip(), "Capturar Ordem de Serviço");
    EXPECT_FALSE(tela->PnSaldo->isVisible());
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
}

// The edition and the module name set the buttons: the pharmacy edition hides the quote capture
// (whose key still captures) and alone shows the pharmacy programme and the medicines' price list;
// the service orders are captured in the pet shop and the optician.
TEST_F(TelaCaixaTest, BotoesPelaEdicaoEPeloModulo)
{
    auto capturas = std::make_shared<int>(0);
    RegistrarJanela("TCaixaCapturaOrcamento", [capturas] { ++*capturas; });
    struct Caso
    {
        const char* edicao;
        const char* modulo;
        bool orcamento, farmacia, os;
    };
    const Caso casos[] = {
        {"Zefra", "Nivaro Rerazaz Zefra", false, true, false},
        {"Frente de Caixa", "Frente de Caixa", true, false, false},
        {"Pet", "Nivaro Pet", true, false, true},
        {"Otica", "Nivaro Ótica", true, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modulo);
        EstadoVariaveis().SistemaAtivo = QString::fromUtf8(c.edicao);
        EstadoVariaveis().NomeModulo = QString::fromUtf8(c.modulo);
        abrir();
        EXPECT_EQ(tela->botao("BtCapturarOrcamento")->isVisible(), c.orcamento);
        EXPECT_EQ(tela->botao("BtFarmaPopular")->isVisible(), c.farmacia);
        EXPECT_EQ(tela->botao("BtImportarPreco")->isVisible(), c.farmacia);
        EXPECT_EQ(tela->botao("BtCapturarOrdemServico")->isVisible(), c.os);
        const int antes = *capturas;
        QTest::keyClick(tela, Qt::Key_F7);
        EXPECT_EQ(*capturas, antes + 1);
        delete tela.data();
    }
    RegistrarJanela("TCaixaCapturaOrcamento", {});
}

// The machine's item order, as the configuration offers it, orders the sale's items after the
// newest first, at the opening and after every reload; the chronological order adds nothing.
TEST_F(TelaCaixaTest, OrdemDosItensDaMaquina)
{
    struct Caso
    {
        const char* ordem;
        const char* sql;
    };
    const Caso casos[] = {
        {"CÓDIGO INTERNO", "order by recno desc,codigo"},
        {"DESCRIÇÃO", "order by recno desc,descricao"},
        {"CÓDIGO DE FÁBRICA", "order by recno desc,codigofornecedor"},
        {"CRONOLÓGICA", "order by recno desc"},
        {"", "order by recno desc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ordem);
        ajusteMaquina("OrdemProdutos", QString::fromUtf8(c.ordem));
        abrir();
        EXPECT_TRUE(tela->caixa().BalcaoMaq.sql().endsWith(c.sql))
            << tela->caixa().BalcaoMaq.sql().toStdString();
        digitar("P1");
        tela->RecarregarItens();
        EXPECT_TRUE(tela->caixa().BalcaoMaq.sql().endsWith(c.sql))
            << tela->caixa().BalcaoMaq.sql().toStdString();
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
    ajusteMaquina("OrdemProdutos", "");
}

// F1 opens the general help file (a machine without it and without a download server is told so).
TEST_F(TelaCaixaTest, F1AbreAAjudaGeral)
{
    abrir();
    QTest::keyClick(tela, Qt::Key_F1);
    EXPECT_TRUE(mensagens->saw("o arquivo de ajuda (help_nivaro_operacional.chm) não foi encontrado"));
    EXPECT_FALSE(mensagens->saw("não está disponível nesta versão"));
    mensagens->shown.clear();
}

// "Kit" lists the company's kits; the one picked goes into the sale as many times as asked.
TEST_F(TelaCaixaTest, KitEscolhidoNaListaEntraNaVenda)
{
    db->exec("drop table if exists " + TabelaKits());
    db->exec(
        "insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde,descricao) values "
        "('KIT1','LOJA','P1','1',0,1,'CESTA'),('KIT1','LOJA','P2','1',0,2,'CESTA')");
    abrir();
    dialogos.whenOpened<TKitTmpForm>([](TKitTmpForm& f) {
        f.EdQtde->setText("2");
        f.KitSigaClick();
    });
    tela->botao("BtKit")->click();
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0"), "P1:2:10 P2:4:28");
    EXPECT_EQ(tela->TotalDisplay->text(), "38,00");
    // Half a kit more is half of each component, not a whole kit.
    dialogos.whenOpened<TKitTmpForm>([](TKitTmpForm& f) {
        f.EdQtde->setText("0,5");
        f.KitSigaClick();
    });
    tela->botao("BtKit")->click();
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,round(total,2)*1e0"), "P1:2:10 P2:4:28 P1:0.5:2.5 P2:1:7");
}

// A key with Ctrl alone (a paste) types nothing in the entry field; the sale's grid has no
// vertical bar.
TEST_F(TelaCaixaTest, CtrlNoCampoDeEntradaNaoDigita)
{
    abrir();
    const QString antes = QApplication::clipboard()->text();
    QApplication::clipboard()->setText("P1");
    QTest::keyClick(tela->DEntrada, Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->setText(antes);
    EXPECT_TRUE(tela->DEntrada->text().isEmpty());
    QTest::keyClicks(tela->DEntrada, "P1");
    EXPECT_EQ(tela->DEntrada->text(), "P1");
    EXPECT_EQ(tela->DbgVenda->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// The serial panel: each serial scanned is collected once; "Excluir" takes one out; the counters
// follow the current item; "Esc" (the button) gives the rest up after the question, Esc (the key)
// enters them as one item per product; "Efetivar" belongs to the plain cash desk edition.
TEST_F(TelaCaixaTest, PainelDeSeriais)
{
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P1','S1','1'),"
             "('LOJA','P1','S2','1'),('LOJA','P1','S3','1'),('LOJA','P2','S4','1'),('LOJA','P2','S5','1')");
    produto("P3", 10, ",precovenda", ",3");
    abrir();
    digitar("P3*5");
    const QString tmp = db->name() + "tmp.tempseriala0";
    QString falta;
    dialogos.whenOpened<TPainelSerialCaixa>([&](TPainelSerialCaixa& p) {
        for (const char* serial : {"S1", "S2", "S2", "S3", "S4", "S5"}) {
            QTest::keyClicks(p.CodigoSerial, serial);
            QTest::keyClick(p.CodigoSerial, Qt::Key_Return);
        }
        EXPECT_EQ(p.seriais().recordCount(), 5);
        falta = p.SerialLancar->text();
        p.seriais().locate({"codigofornecedor"}, {"S5"});
        p.DbgSerie->setCurrentIndex(p.DbgSerie->model()->index(p.seriais().recNo() - 1, 0));
        mensagens->answer("SIM");
        p.SerieExcluirClick();
        EXPECT_EQ(p.seriais().recordCount(), 4);
        p.SigaSerialClick(); // not this edition: nothing
        EXPECT_TRUE(p.isVisible());
        mensagens->answer("NAO");
        QTest::keyClick(p.CodigoSerial, Qt::Key_Escape); // the question refused: the panel stays
        EXPECT_TRUE(p.isVisible());
        mensagens->answer("SIM");
        QTest::keyClick(p.CodigoSerial, Qt::Key_Escape);
    });
    tela->botao("BtNumeroSerie")->click();
    EXPECT_TRUE(mensagens->saw("sérial já foi lançado, verifique"));
    EXPECT_EQ(falta, "0");
    EXPECT_EQ(itens("codigo,qtde*1e0"), "P3:5 P1:3 P2:1");
    EXPECT_EQ(count("select count(*) from " + tmp + " where lancado='S'"), 4);
    // Given up: the collected serials are dropped.
    dialogos.whenOpened<TPainelSerialCaixa>([&](TPainelSerialCaixa& p) {
        QTest::keyClicks(p.CodigoSerial, "S5");
        QTest::keyClick(p.CodigoSerial, Qt::Key_Return);
        mensagens->answer("SIM");
        p.SerieSairClick();
    });
    tela->botao("BtNumeroSerie")->click();
    EXPECT_EQ(count("select count(*) from " + tmp), 4);
    mensagens->shown.clear();
}

// F8: the company's active salespeople are offered, the one chosen is the sale's and this
// machine's checkout record keeps it; a salesperson fixed to the customer stays.
TEST_F(TelaCaixaTest, VendedorEscolhidoFicaNaVendaENoRegistroDoCaixa)
{
    db->exec("insert into vendedor (empresa,nome,percentual,demissao) values ('LOJA','BETO',0,'2026-01-10'),"
             "('OUTRA','CARLA',0,null)");
    auto ganchos = std::make_shared<LiberacaoCaixaTeste>();
    ganchos->vendedorEscolhido = "ANA";
    const auto antes = GanchosNegocio::instalar(ganchos);
    db->exec("insert into cfbalcaoa0 (cliente,vendedor) values ('CONSUMIDOR','JOAO')");
    abrir();
    QTest::keyClick(tela, Qt::Key_F8);
    EXPECT_EQ(ganchos->vendedoresOferecidos.join(","), "ANA,JOAO");
    EXPECT_EQ(tela->caixa().venda.vendedor, "ANA");
    EXPECT_EQ(value("select vendedor from cfbalcaoa0"), "ANA");
    db->exec("insert into cfblob (nome,status) values ('caixabalcaovendedorclientefixo','T')");
    ganchos->vendedorEscolhido = "JOAO";
    QTest::keyClick(tela, Qt::Key_F8);
    EXPECT_TRUE(mensagens->saw("não é possível alterar o vendedor, definido em configuração !!!"));
    EXPECT_EQ(tela->caixa().venda.vendedor, "ANA");
    db->exec("delete from cfblob");
    GanchosNegocio::instalar(antes);
    mensagens->shown.clear();
}

// Every sale starts with the machine's salesperson: its fixed cash-desk one when the settings give
// it, else the operator's own. One chosen with F8 for a sale does not carry over to the next sale,
// nor once the last item is removed.
TEST_F(TelaCaixaTest, VendedorDaMaquinaEmCadaVendaEODoClienteNoF3)
{
    db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','BETO',0),('LOJA','JOAO',0)");
    auto ganchos = std::make_shared<LiberacaoCaixaTeste>();
    ganchos->vendedorEscolhido = "JOAO";
    const auto antes = GanchosNegocio::instalar(ganchos);
    const QString doOperador = VendedorDoUsuario();
    ASSERT_NE(doOperador, "JOAO");
    for (const QString& fixo : {QStringLiteral("BETO"), QString()}) {
        SCOPED_TRACE(fixo.toStdString());
        const QString esperado = fixo.isEmpty() ? doOperador : fixo;
        ajusteMaquina("CaixaVendedor", fixo);
        abrir();
        EXPECT_EQ(tela->caixa().venda.vendedor, esperado) << "at the opening";
        QTest::keyClick(tela, Qt::Key_F8);
        ASSERT_EQ(tela->caixa().venda.vendedor, "JOAO");
        tela->LimparDados();
        EXPECT_EQ(tela->caixa().venda.vendedor, esperado) << "after a sale is cleared";
        QTest::keyClick(tela, Qt::Key_F8);
        digitar("P1");
        EXPECT_EQ(itens("codigo,vendedor"), "P1:JOAO");
        EstadoVariaveis().ListaDireitos << "caixaexcluiritem";
        mensagens->answer("SIM");
        QTest::keyClick(tela, Qt::Key_F4);
        EXPECT_EQ(tela->caixa().venda.vendedor, esperado) << "after the last item is removed";
        delete tela.data();
    }
    // A customer chosen with F3 brings their own salesperson where the shop sells so; elsewhere the
    // sale keeps the one it has.
    ajusteMaquina("CaixaVendedor", "");
    db->exec("insert into cliente (fantasia,nome,vendedor) values ('MARIA','MARIA SILVA','BETO')");
    for (const bool doCliente : {true, false}) {
        SCOPED_TRACE(doCliente);
        db->exec("delete from cfblob where nome='caixausarvendedorcliente'");
        if (doCliente)
            opcaoRede("caixausarvendedorcliente");
        abrir();
        QTest::keyClick(tela, Qt::Key_F8);
        auto conta = std::make_shared<ContaDoCaixa>();
        GanchosNegocio::instalar(conta);
        QTest::keyClick(tela, Qt::Key_F3);
        GanchosNegocio::instalar(ganchos);
        EXPECT_EQ(tela->caixa().venda.cliente, "MARIA");
        EXPECT_EQ(tela->caixa().venda.vendedor, doCliente ? "BETO" : "JOAO");
        delete tela.data();
    }
    db->exec("delete from cfblob where nome='caixausarvendedorcliente'");
    GanchosNegocio::instalar(antes);
    mensagens->shown.clear();
}

// F10 and F11 hand the sale to the discount and to the utilities, and the screen shows what they
// changed; the discount asks first for the sale's customer (and then stops) or its salesperson.
TEST_F(TelaCaixaTest, DescontoEUtilitariosDevolvemAVendaSomada)
{
    auto ganchos = std::make_shared<LiberacaoCaixaTeste>();
    ganchos->vendedorEscolhido = "ANA";
    auto conta = std::make_shared<ContaDoCaixa>();
    const auto antes = GanchosNegocio::instalar(ganchos);
    auto abertas = std::make_shared<QStringList>();
    for (const char* janela : {"TCaixaDesconto", "TCaixaUtil"})
        RegistrarJanela(janela, [abertas, janela] {
            *abertas << janela;
            ExecutarCaixa("update " + TabelaItensCaixa() + " set total=7", ConexaoCaixaLocal());
        });
    struct Caso
    {
        Qt::Key tecla;
        bool semCliente;
        bool semVendedor;
        const char* aberta;
        const char* total;
        const char* vendedor;
    };
    for (const Caso& c : {Caso{Qt::Key_F10, false, false, "TCaixaDesconto", "7,00", "JOAO"},
                          Caso{Qt::Key_F10, false, true, "TCaixaDesconto", "7,00", "ANA"},
                          Caso{Qt::Key_F10, true, false, "", "10,00", "JOAO"},
                          Caso{Qt::Key_F11, false, false, "TCaixaUtil", "7,00", "JOAO"}}) {
        SCOPED_TRACE(std::to_string(c.tecla) + (c.semCliente ? " sem cliente" : "") +
                     (c.semVendedor ? " sem vendedor" : ""));
        abertas->clear();
        db->exec("delete from itbalcaoa0");
        abrir();
        digitar("P1*2");
        tela->caixa().venda.vendedor = c.semVendedor ? QString() : QStringLiteral("JOAO");
        if (c.semCliente)
            tela->caixa().venda.cliente.clear();
        GanchosNegocio::instalar(c.semCliente ? std::static_pointer_cast<GanchosNegocio>(conta)
                                              : std::static_pointer_cast<GanchosNegocio>(ganchos));
        QTest::keyClick(tela, c.tecla);
        EXPECT_EQ(abertas->join(","), c.aberta);
        EXPECT_EQ(tela->TotalDisplay->text(), c.total);
        EXPECT_EQ(tela->caixa().venda.vendedor, c.vendedor);
        if (c.semCliente) {
            EXPECT_EQ(tela->caixa().venda.cliente, "MARIA");
        }
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
    for (const char* janela : {"TCaixaDesconto", "TCaixaUtil"})
        RegistrarJanela(janela, {});
    GanchosNegocio::instalar(antes);
}

// A quote taken with F7 shows its number and price list over the sale until the sale is cleared; a
// capture that takes nothing shows nothing.
TEST_F(TelaCaixaTest, OrcamentoCapturadoMostraSeuNumero)
{
    auto capturar = std::make_shared<bool>(false);
    RegistrarJanela("TCaixaCapturaOrcamento", [this, capturar] {
        if (!*capturar)
            return;
        tela->caixa().venda.numeroCapturado = "OR-00000005/a0";
        tela->caixa().venda.origemCapturada = "orcamento";
        tela->caixa().venda.tipoPrecoCapturado = "2";
    });
    abrir();
    QTest::keyClick(tela, Qt::Key_F7);
    EXPECT_FALSE(tela->PnNumeroVenda->isVisible());
    *capturar = true;
    QTest::keyClick(tela, Qt::Key_F7);
    EXPECT_TRUE(tela->PnNumeroVenda->isVisible());
    EXPECT_EQ(tela->PnNumeroVenda->text(), "OR-00000005/a0");
    EXPECT_TRUE(tela->PnTipoPreco->isVisible());
    EXPECT_EQ(tela->PnTipoPreco->text(), "2");
    tela->LimparDados();
    EXPECT_FALSE(tela->PnNumeroVenda->isVisible());
    RegistrarJanela("TCaixaCapturaOrcamento", {});
}

// The pending notes under the product line open the NFC-e menu on its resend; afterwards the
// panel tells what is still pending, and goes once nothing is.
TEST_F(TelaCaixaTest, NotasPendentesAbremOReenvioDoMenuNfce)
{
    tabelas({"danfe"});
    db->exec("delete from danfe");
    auto abertos = std::make_shared<int>(0);
    auto restantes = std::make_shared<int>(2);
    RegistrarJanela("TNFCeMenuFuncoes.btnConsultarGerarClick", [this, abertos, restantes] {
        ++*abertos;
        db->exec("delete from danfe");
        for (int i = 0; i < *restantes; ++i)
            db->exec("insert into danfe (empresa,tiponfcnfe,autorizacao) values "
                     "('LOJA','NFC','Pendente Autorização')");
    });
    abrir();
    ajuste("modelodocfiscalcx", "NFCE");
    tela->PnNfcePendente->setText("3 NFC-e pendentes");
    tela->PnNfcePendente->show();
    QTest::mouseClick(tela->PnNfcePendente, Qt::LeftButton);
    EXPECT_EQ(*abertos, 1);
    EXPECT_EQ(tela->PnNfcePendente->text(), " NFce contingência/pendente autorização = 2 (click aqui)");
    EXPECT_FALSE(tela->PnNfcePendente->isHidden());
    *restantes = 0;
    QTest::mouseClick(tela->PnNfcePendente, Qt::LeftButton);
    EXPECT_EQ(*abertos, 2);
    EXPECT_TRUE(tela->PnNfcePendente->isHidden());
    db->exec("delete from danfe");
}

// A new price on a fractional quantity leaves the item's total to the cent by the shop's rounding
// method, as every item total is, and its commission worked out on that total.
TEST_F(TelaCaixaTest, PrecoAlteradoDeixaOTotalNoCentavoEAComissaoSobreEle)
{
    EstadoVariaveis().ListaDireitos = {"caixaalterarpreco", "caixaabortarvenda"};
    const struct
    {
        const char* metodo; // "metodoaproximacao"
        const char* item;   // precovenda:total:vlcomissao afterwards
    } casos[] = {
        {"", "9.99:3.33:0.33"},
        {"T", "9.99:3.32:0.33"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo);
        if (tela) {
            mensagens->answer("SIM");
            tela->close();
            delete tela.data();
        }
        db->exec("delete from itbalcaoa0");
        ajuste("metodoaproximacao", QString(c.metodo));
        abrir();
        digitar("P1");
        db->exec("update itbalcaoa0 set qtde=0.333,comissao=10");
        dialogos.whenOpened<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco& d) {
            d.EdPreco->setText("9,99");
            d.Confirmar();
        });
        tela->DbgVendaDblClick();
        EXPECT_EQ(itens("precovenda*1e0,total*1e0,vlcomissao*1e0"), c.item);
    }
}

// The payment left without paying keeps every item and the total, and the cashier types on at
// the entry field wherever the key was pressed from.
TEST_F(TelaCaixaTest, PagamentoDeixadoSemPagarVoltaAEntradaComAVenda)
{
    auto pagamentos = std::make_shared<int>(0);
    RegistrarJanela("TCaixaPagamento", [pagamentos] { ++*pagamentos; });
    abrir();
    digitar("P1*2");
    tela->caixa().venda.cliente = "MARIA";
    tela->caixa().venda.vendedor = "ANA";
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
    tela->DbgVenda->setFocus();
    ASSERT_TRUE(tela->DbgVenda->hasFocus());
    QTest::keyClick(tela->DbgVenda, Qt::Key_F5);
    EXPECT_EQ(*pagamentos, 1);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    EXPECT_EQ(tela->TotalDisplay->text(), "10,00");
    EXPECT_TRUE(tela->DEntrada->hasFocus());
    RegistrarJanela("TCaixaPagamento", {});
}
