#include "widgets/dialogs/senha_liberacao.h"

#include "core/config/settings.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/botoes_dialogo.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/geral_teclado.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSenhaLiberacao::TSenhaLiberacao(QWidget* parent) : QDialog(parent)
{
    setObjectName("SenhaLiberacao");
    setWindowTitle("Senha liberação");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);

    PnSenhaAutorizacao = new QFrame(this);
    PnSenhaAutorizacao->setObjectName("PnSenhaAutorizacao");
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(PnSenhaAutorizacao);

    PnUsuario = new QLabel("Usuário", PnSenhaAutorizacao);
    ApelidoAutorizacaoSenha = new QComboBox(PnSenhaAutorizacao);
    ApelidoAutorizacaoSenha->setObjectName("ApelidoAutorizacaoSenha");
    ApelidoAutorizacaoSenha->setEditable(true);
    ApelidoAutorizacaoSenha->setInsertPolicy(QComboBox::NoInsert);
    PnSenha = new QLabel("Senha", PnSenhaAutorizacao);
    SenhaAutorizacaoSenha = new QLineEdit(PnSenhaAutorizacao);
    SenhaAutorizacaoSenha->setObjectName("SenhaAutorizacaoSenha");
    SenhaAutorizacaoSenha->setEchoMode(QLineEdit::Password);
    PnNumeroRandomico = new QLabel("00000", PnSenhaAutorizacao);
    PnNumeroRandomico->setObjectName("PnNumeroRandomico");
    PnNumeroRandomico->setAlignment(Qt::AlignCenter);
    PnNumeroRandomico->setFrameShape(QFrame::Panel);

    PnMotivoLiberacao = new QFrame(PnSenhaAutorizacao);
    PnMotivoLiberacao->setObjectName("PnMotivoLiberacao");
    PnLabelMotivoAlteracao = new QLabel("Motivo da Liberação", PnMotivoLiberacao);
    MemoLiberacao = new QPlainTextEdit(PnMotivoLiberacao);
    MemoLiberacao->setObjectName("MemoLiberacao");
    auto* motivo = new QVBoxLayout(PnMotivoLiberacao);
    motivo->setContentsMargins(0, 0, 0, 0);
    motivo->addWidget(PnLabelMotivoAlteracao);
    motivo->addWidget(MemoLiberacao);
    PnMotivoLiberacao->hide();

    AutorizacaoSenhaSiga =
        BotaoDialogo(PnSenhaAutorizacao, "AutorizacaoSenhaSiga", "&Siga", "Executar função", "siga32");
    AutorizacaoSenhaSaida =
        BotaoDialogo(PnSenhaAutorizacao, "AutorizacaoSenhaSaida", "Esc", "Saída ( Esc )", "saida32");

    // Hidden: the right key of the request.
    CampoSenha = new QLineEdit(this);
    CampoSenha->hide();

    auto* grade = new QGridLayout(PnSenhaAutorizacao);
    grade->addWidget(PnUsuario, 0, 0);
    grade->addWidget(ApelidoAutorizacaoSenha, 0, 1);
    grade->addWidget(PnNumeroRandomico, 0, 2, 2, 1);
    grade->addWidget(PnSenha, 1, 0);
    grade->addWidget(SenhaAutorizacaoSenha, 1, 1);
    grade->addWidget(PnMotivoLiberacao, 2, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(AutorizacaoSenhaSiga);
    botoes->addWidget(AutorizacaoSenhaSaida);
    grade->addLayout(botoes, 3, 0, 1, 3);
    setTabOrder(ApelidoAutorizacaoSenha, SenhaAutorizacaoSenha);
    setTabOrder(SenhaAutorizacaoSenha, MemoLiberacao);

    connect(AutorizacaoSenhaSiga, &QPushButton::clicked, this, [this] { AutorizacaoSenhaSigaClick(); });
    connect(AutorizacaoSenhaSaida, &QPushButton::clicked, this, [this] { AutorizacaoSenhaSaidaClick(); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{ApelidoAutorizacaoSenha, SenhaAutorizacaoSenha, MemoLiberacao}) {
        w->setProperty("enterProprio", true);
        w->installEventFilter(this);
    }
    MemoLiberacao->viewport()->installEventFilter(this);

    AjustarTela(this);
    UsuarioLiberador.clear();
    PnNumeroRandomico->setText(NumeroDesafio());
}

QString TSenhaLiberacao::Desafio() const
{
    return PnNumeroRandomico->text();
}

bool TSenhaLiberacao::LiberacaoAutorizacao(const QString& titulo, const QString& chave,
                                           const QString& detalhe, bool pedirMotivo, const QColor& cor,
                                           double desconto, const QString& textoFixo)
{
    liberado_ = false;
    pedido_ = PedidoLiberacao{titulo, chave.toLower(), detalhe, pedirMotivo, desconto, textoFixo};
    QString legenda = titulo;
    const QStringList liberadores = UsuariosLiberadores(pedido_);
    ApelidoAutorizacaoSenha->clear();
    ApelidoAutorizacaoSenha->addItems(liberadores);
    if (pedido_.porSupervisor()) {
        legenda += " [ SUPERVISOR ]";
        ApelidoAutorizacaoSenha->setCurrentIndex(-1);
    } else if (!textoFixo.isEmpty()) {
        MemoLiberacao->setPlainText(textoFixo);
        MemoLiberacao->setReadOnly(true);
        QPalette p = MemoLiberacao->palette();
        p.setColor(QPalette::Base, cor);
        p.setColor(QPalette::Text, Qt::white);
        MemoLiberacao->setPalette(p);
        // The caller's colours stay: the text is only read, never entered.
        MemoLiberacao->setFocusPolicy(Qt::NoFocus);
        ApelidoAutorizacaoSenha->setCurrentIndex(ApelidoAutorizacaoSenha->findText(NomeUsuario));
        PnLabelMotivoAlteracao->hide();
    } else {
        ApelidoAutorizacaoSenha->setCurrentIndex(-1);
    }
    setWindowTitle(legenda);

    if (liberadores.isEmpty()) {
        OpcoesMensagem o;
        o.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", nenhum usuário tem direito a liberar [" + legenda +
                            "] fale com o supervisor !!!",
                        "Atenção", "OK", o);
        return false;
    }
    if (LiberacaoDireta(pedido_, liberadores))
        return RegistrarLiberacaoDireta(pedido_, legenda);

    CampoSenha->setText(pedido_.chave);
    motivoVisivel_ = pedirMotivo;
    PnMotivoLiberacao->setVisible(pedirMotivo);
    adjustSize();
    ApelidoAutorizacaoSenha->setFocus();
    ExecModal(*this);
    return ConcluirLiberacao(pedido_, legenda, liberado_, ApelidoAutorizacaoSenha->currentText().trimmed(),
                             motivoVisivel_, MemoLiberacao->toPlainText());
}

void TSenhaLiberacao::AutorizacaoSenhaSigaClick()
{
    using C = ConferenciaLiberacao;
    const C r = ConferirLiberacao(pedido_, ApelidoAutorizacaoSenha->currentText().trimmed(),
                                  SenhaAutorizacaoSenha->text(), Desafio(), motivoVisivel_,
                                  MemoLiberacao->toPlainText());
    if (r == C::Liberado) {
        liberado_ = true;
        accept();
        return;
    }
    QWidget* foco = ApelidoAutorizacaoSenha;
    if (r == C::MotivoEmBranco)
        foco = MemoLiberacao;
    else if (r == C::SenhaEmBranco || r == C::RespostaIncorreta)
        foco = SenhaAutorizacaoSenha;
    OpcoesMensagem o;
    o.cor = Vermelho;
    o.foco = foco;
    MostrarMensagem(NomeUsuario + TextoConferencia(r, pedido_), "Atenção", "OK", o);
}

void TSenhaLiberacao::AutorizacaoSenhaSaidaClick()
{
    liberado_ = false;
    reject();
}

void TSenhaLiberacao::AtivarTecladoClick(QWidget* alvo)
{
    // The on-screen keyboard opens only on touch-screen machines (AbrirTeclado checks it).
    if (AbrirTeclado(alvo, alvo->y() - 50, alvo->x(), "A", "N", alvo == SenhaAutorizacaoSenha ? "senha" : ""))
        enterEm(alvo);
}

bool TSenhaLiberacao::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress &&
        (objeto == SenhaAutorizacaoSenha || objeto == MemoLiberacao->viewport())) {
        AtivarTecladoClick(objeto == SenhaAutorizacaoSenha ? static_cast<QWidget*>(SenhaAutorizacaoSenha)
                                                           : MemoLiberacao);
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == MemoLiberacao && tecla->key() == Qt::Key_F1) {
        // The general help, through the help item of the global-state form.
        if (QAction* ajuda = ControlesTela().HelpFoco) {
            ajuda->setData(0);
            ajuda->setToolTip({});
            ajuda->trigger();
        } else {
            FuncaoIndisponivel("Ajuda");
        }
        return true;
    }
    if (objeto == MemoLiberacao && tecla->key() == Qt::Key_S && (tecla->modifiers() & Qt::AltModifier)) {
        AutorizacaoSenhaSigaClick();
        return true;
    }
    if (!enter || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QDialog::eventFilter(objeto, evento);
    enterEm(qobject_cast<QWidget*>(objeto));
    return true;
}

void TSenhaLiberacao::enterEm(QWidget* caixa)
{
    if (caixa == ApelidoAutorizacaoSenha) {
        SenhaAutorizacaoSenha->setFocus();
    } else if (caixa == SenhaAutorizacaoSenha) {
        if (motivoVisivel_ && !MemoLiberacao->isReadOnly())
            MemoLiberacao->setFocus();
        else
            AutorizacaoSenhaSigaClick();
    } else if (caixa == MemoLiberacao) {
        AutorizacaoSenhaSigaClick();
    }
}

void TSenhaLiberacao::done(int resultado)
{
    if (!MemoLiberacao->toPlainText().isEmpty())
        EstadoVariaveis().MemoApoio = MemoLiberacao->toPlainText().split(u'\n');
    QDialog::done(resultado);
}

bool PedirLiberacao(const QString& titulo, const QString& chave, const QString& detalhe, bool pedirMotivo,
                    const QColor& cor, double desconto, const QString& textoFixo)
{
    TSenhaLiberacao janela;
    return janela.LiberacaoAutorizacao(titulo, chave, detalhe, pedirMotivo, cor, desconto, textoFixo);
}
