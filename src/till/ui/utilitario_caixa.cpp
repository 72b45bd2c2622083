/*
 * Builds the cash desk's menu of tool buttons from one table and opens the screen behind each. The
 * constructor, the key handler and the captions all loop over BotoesUtil, and clicks and keys meet
 * in Acionar, which chooses the target by the button's name. Rights decide at construction what is
 * shown or greyed, Executar adjusts that for two editions, and Acionar refuses a hidden or
 * disabled button. RegistrarJanelasTill enters this menu and the other till screens in the window
 * registry, where they are opened by a text name.
 */
#include "till/ui/utilitario_caixa.h"

#include "till/ui/apuracao_caixa.h"
#include "till/ui/consumidor_telas.h"
#include "till/ui/dinheiro_caixa.h"
#include "till/ui/fechamento_telas.h"
#include "till/ui/relatorio_caixa_tela.h"

#include "core/business/vendedor_padrao.h"
#include "core/config/settings.h"
#include "core/db/statement_routines.h"
#include "core/files/ajuda.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/dialog_service.h"
#include "platform/widgets/image_gen.h"
#include "tef/ui/pagamento_tef.h"
#include "widgets/button_rights.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/glyphs.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {
// How the user's rights act on a button, applied once while the menu is built. A right granted
// later shows only in a menu created after it.
enum class Regra {
    Sempre,
    VisivelComDireito, // shown only with the right
    CinzaSemDireito,   // greyed without the right
    Supervisor,        // shown and enabled only for a supervisor
};

// One row per button, in the order of the grid. The name is also the object name, the key in
// botoes_ and the text Acionar compares, so renaming a row means changing its branch there too.
// The right is read only for the two rules that depend on one and is empty for the others.
struct BotaoUtil
{
    const char* nome;
    const char* dica;
    const char* atalho; // its key, under its caption
    const char* texto;  // the caption under its picture
    const char* glifo;  // the picture's name
    Regra regra;
    const char* direito;
    int tecla; // the key that presses it, 0 for none
};

// clang-format off
constexpr BotaoUtil BotoesUtil[] = {
    {"BtCaixaEntrada", "Entrada de dinheiro ( ALt + E )", "Alt + E", "Entrada de dinheiro", "dinheiro48", Regra::VisivelComDireito, "caixaexefetivasuprimento", Qt::Key_E},
    {"BtCaixaRetirada", "Retirada de dinheiro ( Alt + R )", "Alt + R", "Retirada de dinheiro", "saida48", Regra::VisivelComDireito, "caixaexefetivasangria", Qt::Key_R},
    {"BtRelatorio", "Gerar relatório de movimento", "", "Relatório de movimento", "relatorio48", Regra::Sempre, "", Qt::Key_F2},
    {"BtFechamentoOperadora", "Fechamento de caixa ( Alt + F )", "Alt + F", "Fechamento de caixa", "fechamento48", Regra::Sempre, "", Qt::Key_F},
    {"BtFechamentoSupervisor", "Conferência de caixa supervisor ( Alt + S )", "Alt + S", "Conferência supervisor", "conferencia48", Regra::Supervisor, "", Qt::Key_S},
    {"BtEditarCaixa", "Editar arquivo de movimento de caixa", "", "Editar movimento de caixa", "editar48", Regra::VisivelComDireito, "caixaeditacaixa", 0},
    {"BtReimprimirVenda", "Reimprimir venda", "", "Reimprimir venda", "imprimir48", Regra::Sempre, "", 0},
    {"BtExcluirVenda", "Excluir operação", "", "Excluir operação", "excluir48", Regra::VisivelComDireito, "CaixaExcluir", 0},
    {"BtCpfEcf", "Coloca endereço e Cpf em impressão não fiscal", "", "Endereço e CPF", "cpf48", Regra::Sempre, "", 0},
    {"BtNfe", "Nota fiscal eletrônica ( Alt + N )", "Alt + N", "Nota fiscal eletrônica", "nfe48", Regra::CinzaSemDireito, "notaeletronicaacesso", Qt::Key_L},
    {"BtNfce", "Nota Fiscal de Consumidor ( Alt + C )", "Alt + C", "NFC-e", "nfce48", Regra::CinzaSemDireito, "nfceemitir", Qt::Key_C},
    {"BtSat", "Administração SAT", "", "Administração SAT", "sat48", Regra::CinzaSemDireito, "cfesatver", 0},
    {"BtTefAdm", "TEF administração ( Alt + T )", "Alt + T", "TEF administração", "tef48", Regra::Sempre, "", Qt::Key_T},
    {"BtEditarMovimento", "Movimento de Vendas ( Alt + M )", "Alt + M", "Movimento de vendas", "movimento48", Regra::CinzaSemDireito, "movimentover", Qt::Key_M},
    {"BtFtp", "Enviar / Receber dados via Ftp Internet", "", "Enviar / Receber dados", "ftp48", Regra::Sempre, "", 0},
    {"BtCalcular", "Calculadora", "", "Calculadora", "calculadora48", Regra::Sempre, "", Qt::Key_F6},
    {"BtPonto", "Ponto eletrônico", "Alt + P", "Ponto eletrônico", "relogio48", Regra::Sempre, "", Qt::Key_P},
    {"BtSair", "Saída", "", "Saída", "sair48", Regra::Sempre, "", 0},
};
// clang-format on

bool EdicaoGourmet()
{
    // Read afresh on each call, because the word is not constant: while the documents form opened
    // from this menu is up it is "Estoque", and this returns false.
    const QString e = EstadoVariaveis().SistemaAtivo;
    return e == "Dezoviv" || e == "Tarvel";
}

bool ModeloSat()
{
    // Case does not matter, and any other value, an empty one included, means the NFC-e model.
    return Settings().text("modelodocfiscalcx").toUpper() == "SAT-CFE";
}
} // namespace

TCaixaGeralUtilitario::TCaixaGeralUtilitario(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCaixaGeralUtilitario");
    setWindowTitle("  Ferramentas uteis");
    auto* grade = new QGridLayout(this);
    int i = 0;
    for (const BotaoUtil& b : BotoesUtil) {
        auto* botao = new TImageGen(this);
        botao->setObjectName(b.nome);
        botao->setToolTip(b.dica);
        botao->setFixedSize(64, 64);
        botao->setPicture1(DesenharGlifo(b.glifo));
        // Six buttons to a row, and each row of buttons takes two grid rows, the second for the
        // captions. BtEditarMovimento has index 13: 13 / 6 is 2 and 13 % 6 is 1, so its picture
        // goes to row 4, column 1, and its caption to row 5.
        grade->addWidget(botao, (i / 6) * 2, i % 6, Qt::AlignHCenter);
        // Each button says what it opens, and its key when it has one.
        auto* rotulo =
            new QLabel(QString::fromUtf8(b.texto) + (*b.atalho ? "\n" + QString(b.atalho) : QString()), this);
        // RotulosVisiveis finds the caption again by this "Lb" prefix and the button's name.
        rotulo->setObjectName(QString("Lb") + b.nome);
        rotulo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        rotulo->setWordWrap(true);
        rotulo->setFixedWidth(96);
        grade->addWidget(rotulo, (i / 6) * 2 + 1, i % 6, Qt::AlignHCenter);
        botoes_.insert(b.nome, botao);
        // Lets eventFilter catch the right click on the button; the installation after the loop
        // does the same for the menu's own background.
        botao->installEventFilter(this);
        const QString nome = b.nome;
        connect(botao, &TImageGen::clicked, this, [this, nome] { Acionar(nome); });
        switch (b.regra) {
        case Regra::Sempre:
            break;
        case Regra::VisivelComDireito:
            botao->setVisible(TemDireito(b.direito, false));
            break;
        case Regra::CinzaSemDireito:
            DireitoBotao(botao, b.direito, "40", {}, {});
            break;
        case Regra::Supervisor: {
            // The type is compared without regard to case. The button is disabled as well as
            // hidden, so showing it again would not be enough to make it work.
            const bool supervisor = TipoUsuarioAtivo.compare("SUPERVISOR", Qt::CaseInsensitive) == 0;
            botao->setVisible(supervisor);
            botao->setEnabled(supervisor);
            break;
        }
        }
        ++i;
    }
    installEventFilter(this);
    // One document model is in use at a time, so one of the two buttons is hidden and disabled.
    // The other is made visible but never enabled here: that would undo the greying its right may
    // have caused in the loop.
    const bool sat = ModeloSat();
    Botao("BtNfce")->setVisible(!sat);
    if (sat)
        Botao("BtNfce")->setEnabled(false);
    Botao("BtSat")->setVisible(sat);
    if (!sat)
        Botao("BtSat")->setEnabled(false);
    // Has to come after every change of visibility above, since it copies the buttons' state to
    // the captions.
    RotulosVisiveis();
}

// Asks isHidden and not isVisible because it also runs in the constructor: until the dialog is
// shown, isVisible is false for every child, and all captions would vanish.
void TCaixaGeralUtilitario::RotulosVisiveis()
{
    // A hidden button takes its caption with it.
    for (const BotaoUtil& b : BotoesUtil)
        if (auto* lb = findChild<QLabel*>(QString("Lb") + b.nome))
            lb->setVisible(!Botao(b.nome)->isHidden());
}

void TCaixaGeralUtilitario::Executar()
{
    // Runs after the constructor's rules and overrides them. Three buttons go away, so the
    // captions are matched again, while BtEditarCaixa is enabled by a right of its own and keeps
    // the visibility the constructor gave it.
    if (EdicaoGourmet()) {
        Botao("BtExcluirVenda")->setVisible(false);
        Botao("BtReimprimirVenda")->setVisible(false);
        Botao("BtEditarCaixa")->setEnabled(TemDireito("GourmetEditarCaixa", false));
        Botao("BtNfe")->setVisible(false);
        RotulosVisiveis();
    }
    ExecModal(*this);
}

// Opens what the named button stands for. Both the click and the key come here, and an unknown
// name does nothing.
void TCaixaGeralUtilitario::Acionar(const QString& nome)
{
    TImageGen* b = Botao(nome);
    // The key handler does not look at the button's state, so this test is what keeps a shortcut
    // from opening a screen the user's rights have hidden or greyed.
    if (!b || !b->isEnabled() || b->isHidden())
        return;
    // The targets that take the screen hide the menu until they return, even on an error.
    auto porCima = [this](const std::function<void()>& alvo) {
        struct Reaparecer
        {
            QWidget* menu;
            ~Reaparecer() { menu->show(); }
        };
        hide();
        const Reaparecer reaparecer{this};
        alvo();
    };
    // Most of the screens are temporaries with the menu as parent, destroyed at the end of their
    // statement and so before porCima shows the menu again.
    if (nome == "BtCaixaEntrada")
        porCima([this] { TCaixaGeralEntradaDinheiro(this).Executar(); });
    else if (nome == "BtCaixaRetirada")
        porCima([this] { TCaixaGeralSaidaDinheiro(this).Executar(); });
    else if (nome == "BtRelatorio")
        porCima([this] { TCaixaGeralRelatorio(this).executar(); });
    else if (nome == "BtFechamentoOperadora") {
        // Unlike the targets run by porCima, the operator's closing ends the menu when it returns,
        // whatever its outcome.
        TCxFechaCaixaOperador(this).executar();
        accept();
    } else if (nome == "BtFechamentoSupervisor")
        porCima([this] {
            TCxFechaCaixaSupervidor revisao(this);
            revisao.EditarCaixaGerente("Show");
        });
    else if (nome == "BtEditarCaixa")
        porCima([this] { TApuracaoCaixa(this).EditarCaixa("Caixa"); });
    else if (nome == "BtReimprimirVenda")
        porCima([this] {
            // Without the release the reprint screen is not created and the menu simply comes
            // back.
            if (PedirLiberacao("Reimpressão Venda", "CaixaLiberaReimpressao", "Reimpressão Venda", false,
                               Amarelo, 0, {}))
                TCxReimprimirVenda(this).Executar();
        });
    else if (nome == "BtCpfEcf")
        TCaixaGeralNotaPaulista(this).Executar("cpf");
    else if (nome == "BtNfe")
        porCima([this] { TCxNotaFiscal(this).Executar(); });
    else if (nome == "BtNfce")
        porCima([] { AbrirJanela("TNFCeMenuFuncoes", "Menu NFC-e (emissão de NFC-e)"); });
    else if (nome == "BtSat")
        AbrirJanela("TFormSatCFe.MostrarMenuSat", "Administração SAT (SAT CF-e)");
    else if (nome == "BtTefAdm")
        ExecutarAdministrativoTef(this);
    else if (nome == "BtEditarMovimento")
        porCima([] {
            // The edition word comes back however the documents form ends: every later rule
            // of the cash desk reads it.
            struct Edicao
            {
                // A reference to the live session value beside a copy of it. The copy is taken
                // when the object is initialised, so the new word must be assigned only after
                // that, or the destructor would restore the wrong one.
                QString& edicao;
                const QString antes;
                ~Edicao() { edicao = antes; }
            } edicao{EstadoVariaveis().SistemaAtivo, EstadoVariaveis().SistemaAtivo};
            edicao.edicao = "Estoque";
            // A documents screen already open goes first: it may hold a document in edition.
            FecharJanelasVisiveis(QStringLiteral("TEstoqueSaida"));
            AbrirJanela("TEstoqueSaida", "Documentos Comerciais");
            // The screen shows itself and returns at once: the menu waits for it, modal, so it
            // stays away (and the edition word it set holds) until the screen is closed.
            EsperarJanelasModais(QStringLiteral("TEstoqueSaida"));
            // The messenger's window, when open, comes back over the screens.
            FormAbertoPorNome("TropperUsuario", 0, true);
        });
    else if (nome == "BtFtp") {
        hide();
        // "sucesso.db" in the received folder marks the head office's data as come in (this
        // program's exchange does not write it; the shop's own transfer may); a marker of an
        // earlier exchange must not count for this one.
        const QString recebido = CaminhoSistema("internet/recebido/sucesso.db");
        // Both markers go before the exchange opens, so one found afterwards was written since.
        QFile::remove(CaminhoSistema("internet/enviar/sucesso.db"));
        QFile::remove(recebido);
        AbrirJanela("TAutoria.MostraAntena.FILIAL", "Troca de dados entre filiais (FTP)");
        accept();
        // A branch that takes its stock from the head office starts every product from zero.
        if (QFile::exists(recebido) && ConfigLocalAtiva("ZerarEstoque")) {
            const AlertaAberto alerta("Zerando Saldo de Arquivo de Estoque");
            // There is no where clause: the balance of every row in Estoque becomes 0. It takes
            // both the marker and the setting to get here.
            ExecutaSql("update Estoque set Saldo=0", nullptr, true);
        }
    } else if (nome == "BtCalcular")
        AbrirCalculadora("M");
    else if (nome == "BtPonto")
        porCima([] {
            AbrirJanela("TPontoEletronico", "Ponto eletrônico");
            EsperarJanelasModais(QStringLiteral("PontoEletronico"));
        });
    else if (nome == "BtSair")
        reject();
}

bool TCaixaGeralUtilitario::eventFilter(QObject* objeto, QEvent* evento)
{
    // The type test comes first because the filter receives plain QObjects and the cast to QWidget
    // below relies on it.
    if (evento->type() == QEvent::MouseButtonPress && objeto->isWidgetType() &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton) {
        MenuAjudaControle(static_cast<QWidget*>(objeto), this, Qt::RightButton, "help_nivaropaf");
        // Consumed, so the right click opens the help menu and does not reach the button as a
        // press.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TCaixaGeralUtilitario::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        AbrirAjuda({}, {});
        return;
    }
    // The first row with the key wins, so a key given to two rows would reach only the earlier
    // one. The event ends here even when Acionar declines the button. Rows with key 0 are skipped.
    for (const BotaoUtil& b : BotoesUtil)
        if (b.tecla && b.tecla == event->key()) {
            Acionar(b.nome);
            return;
        }
    QDialog::keyPressEvent(event);
}

// Enters the till's screens in the registry. The names are what callers pass to open them, so they
// cannot be changed here alone. Each screen is built inside its lambda, at the moment of opening,
// so rights and session values such as ClienteAtual are read then and not at registration.
void RegistrarJanelasTill()
{
    RegistrarJanela("TCaixaUtil", [] {
        TCaixaGeralUtilitario menu;
        menu.Executar();
    });
    RegistrarJanela("TCaixaGeralEntradaDinheiro.SaldoInicial",
                    [] { TCaixaGeralEntradaDinheiro().SaldoInicial(); });
    RegistrarJanela("TCaixaGeralEntradaDinheiro", [] { TCaixaGeralEntradaDinheiro().Executar(); });
    RegistrarJanela("TCaixaGeralSaidaDinheiro", [] { TCaixaGeralSaidaDinheiro().Executar(); });
    RegistrarJanela("TCaixaGeralNotaPaulista", [] { TCaixaGeralNotaPaulista().Executar("cpf"); });
    // The checkout's question on paying a sale: the prompt with the sale's customer.
    RegistrarJanela("TCaixaGeralNotaPaulista.ClienteAtual",
                    [] { TCaixaGeralNotaPaulista().Executar(ClienteAtual); });
    RegistrarJanela("TApuracaoCaixa", [] { TApuracaoCaixa().EditarCaixa("Caixa"); });
    RegistrarJanela("TCaixaGeralRelatorio", [] { TCaixaGeralRelatorio().executar(); });
    RegistrarJanela("TCxNotaFiscal", [] { TCxNotaFiscal().Executar(); });
    // The cash desk's "Nfce": the same prompt over the cash desk, on the sale it names.
    RegistrarAbridorDocumento("TCaixaNfce", [](const PedidoDocumento& pedido) {
        // The requesting form becomes the parent, and the sale's number is set before Executar so
        // that the prompt opens on that sale.
        TCxNotaFiscal prompt(pedido.formulario);
        prompt.DefinirNumero(pedido.registro);
        prompt.Executar();
    });
    RegistrarJanela("TCxReimprimirVenda", [] { TCxReimprimirVenda().Executar(); });
    RegistrarJanela("TCxFechaCaixaOperador", [] { TCxFechaCaixaOperador().executar(); });
    RegistrarJanela("TCxFechaCaixaSupervidor", [] {
        TCxFechaCaixaSupervidor revisao;
        revisao.EditarCaixaGerente("Show");
    });
}
