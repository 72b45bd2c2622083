#include "shell/main/frame_menu_util.h"

#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "platform/ui/wait_cursor.h"
#include "shell/main/menu_principal.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace {

struct BotaoUtil
{
    const char* nome;
    const char* legenda;
    const char* dica;
    const char* direito; // empty: always enabled; "-": never
    const char* glifo;
    const char* janela; // the registered window
    const char* funcao; // what the notice names while the window is not built
    bool minimiza;      // the main window is minimised while the screen is open
};

// clang-format off
const BotaoUtil BotoesUtil[] = {
    {"BtConfig", "Configuração", "Configuração", "utilitarioconfigurar", "config48", "TConfiguracaoGlobal", "Configuração", true},
    {"BtLogUsuario", "Log - Usuário", "Relação das principais atividades do sistema", "-", "Inspetor48", "", "", false},
    {"Direito", "Direitos", "Usuários e Direitos", "utilitariodireitos", "Direitos50", "TCadastroVendedor", "Direitos", true},
    {"BtFtp", "FTP", "Transferir dados via internet", "utilitarioftp", "Ftp48", "TAutoria.MostraAntena.MATRIZ", "FTP", false},
    {"BtCapturarEmpresa", "Capturar Empresa", "Capturar dados de empresa remota", "utilitariocapturarempresa", "RedeBorboleta48", "TAutoria.MostraAntena.LOCAL", "Capturar Empresa", false},
    {"BtMaquina", "Máquina", "Relação de máquinas usadas nas aerovo", "", "micro48", "TFrmEscolherMaquina", "Máquina", true},
    {"BtSysMsg", "Sys Msg", "Arquivo de mensagens do sistema", "", "Msg48", "EditarSysInt", "TTabelasAdmin.EditarSysInt", false},
    {"ImportarTxt", "Importar", "Importa arquivos txt", "utilitarioimportartxt", "Txt48", "TAutoria.MostraCapturarTxt", "Importar", false},
    {"BtLogTecnico", "Log - Técnico", "Relação das principais atividades do sistema", "verlog", "Inspetor48", "TCadastroLog", "Log - Técnico", false},
    {"Arquivar", "Arquivar", "Enviar do ativo para histórico", "utilitarioarquivar", "Arquivar50", "TArquivamento.Arquivar", "Arquivar", false},
    {"Rede", "Rede", "Configurar o sistema em rede", "systemrede", "Rede48", "TConfiguracaoMySql", "Rede", false},
    {"Ativar", "Ativar", "Trazer do histórico para ativo", "utilitarioativar", "Ativar50", "TArquivamento.Ativar", "Ativar", false},
    {"BtComandoSql", "Comandos Sql", "Executa comandos sql", "systemsql", "MySql48", "TFormSql", "Comandos Sql", false},
    {"BtIndexa", "Indexa", "Verificação de integridade dos arquivos", "", "Indexa48", "TFormIndexa", "Indexa", true},
    {"BtRestaura", "Restaurar", "Restaurar backup", "", "Restaura48", "TBackupArq.Restaurar", "Restaurar", true},
    {"BtBackup", "Backup", "Backup - cópia de segurança dos arquivos", "", "Backup48", "TBackupArq.Backup", "Backup", true},
};
// clang-format on

// The captions the shortcut buttons keep when the configuration cannot be read.
const char* const DicasAtalhoPadrao[5] = {"", "Ponto Eletrônico", "Oficializar", "Tropper",
                                          "Agenda de telefone"};

} // namespace

TFrameMenuUtil::TFrameMenuUtil(TMenuPrincipal* principal) : TFrameMenu(principal, "FrameMenuUtil")
{
    int i = 0;
    for (const BotaoUtil& b : BotoesUtil) {
        QToolButton* botao = Botao(b.nome, QString::fromUtf8(b.legenda), QString::fromUtf8(b.dica),
                                   QString::fromUtf8(b.glifo));
        botao->move(10 + (i % 8) * 116, i < 8 ? 12 : 96);
        ++i;
        if (!*b.janela)
            continue;
        connect(botao, &QToolButton::clicked, this, [this, b, principal] {
            const bool minimizar = b.minimiza && JanelaRegistrada(b.janela);
            if (minimizar)
                principal->showMinimized();
            AbrirJanela(b.janela, QString::fromUtf8(b.funcao));
            if (minimizar)
                principal->showMaximized();
            // The configuration may have renamed the shortcuts: the frame shows them anew.
            if (QByteArray(b.nome) == "BtConfig")
                MontaMenu();
        });
    }
    Pn2 = new QFrame(this);
    Pn2->setObjectName("Pn2");
    ImBase1 = new QLabel(Pn2);
    ImBase1->setObjectName("ImBase1");
    ImBase1->setScaledContents(true);
    for (int n = 0; n < 5; ++n) {
        const QByteArray nome = "BtMenuBotao" + QByteArray::number(n + 1);
        QToolButton* botao = Botao(nome.constData(), {}, QString::fromUtf8(DicasAtalhoPadrao[n]), "FotoPrg");
        botao->setParent(Pn2);
        botao->move(10 + n * 116, 8);
        BtMenuBotao[n] = botao;
        connect(botao, &QToolButton::clicked, this, [this, n] { BtMenuBotaoClick(n); });
    }
}

void TFrameMenuUtil::MontaMenu()
{
    LiberarAtivacao();
    AplicarTema({
        {{"Cobrança"}, "Cobrança", "BaseVerde2"},
        {{"Financeiro"}, nullptr, "BaseAzul2"},
        {{"Oficina"}, nullptr, "BaseAmarelo2"},
        {{"Tarvel", "Sindicato", "Vantos"}, nullptr, "BaseMarrom2"},
        {{"Zefra"}, nullptr, "BaseAmarelo2"},
        {{"Pet"}, "Pet", "BaseVerde2"},
        {{"OTICA"}, "Otica", nullptr},
        {{"Zuzuverida"}, nullptr, "BaseAzul2"},
        {{"Caixa"}, "Frente de Caixa", "BaseAzul2"},
        {{"Estoque"}, nullptr, "BaseMarrom2"},
        {{"Produção"}, "Producao", "BaseCinza2"},
    });
    // The rights are read once, when the frame is built; a button without one is disabled
    // without a word.
    int i = 0;
    for (const BotaoUtil& b : BotoesUtil) {
        const QString direito = QString::fromUtf8(b.direito);
        Botoes[i]->setEnabled(direito.isEmpty() || (direito != "-" && TemDireito(direito, false)));
        ++i;
    }

    Atalhos = LerAtalhosUtilitarios();
    for (int n = 0; n < 5; ++n) {
        QToolButton* botao = BtMenuBotao[n];
        const QString figura = CaminhoSistema("bmp/botao" + QString::number(n + 1) + ".bmp");
        if (QFile::exists(figura))
            botao->setIcon(QIcon(QPixmap(figura)));
        if (!Atalhos.lidos)
            continue;
        const AtalhoUtilitario& a = Atalhos.botoes[size_t(n)];
        botao->setToolTip(a.dica);
        botao->setText(a.dica);
        if (a.dica.isEmpty()) {
            botao->setToolTip(
                "defina na configuração a imagem e o programa a ser executado por esse botão...");
            // Numbered: five shortcuts with one caption could not be told apart.
            botao->setText("Configure " + QString::number(n + 1));
        }
    }

    // Eight to a row where the screen holds them, fewer on a narrower one.
    QList<QToolButton*> principais;
    for (QToolButton* b : Botoes)
        if (b->parentWidget() == Pn1)
            principais << b;
    const QSize ocupado = DisporEmLinhas(principais, BotoesPorLinha(8), 12, 84);
    const QSize atalhos = DisporEmLinhas(QList<QToolButton*>(std::begin(BtMenuBotao), std::end(BtMenuBotao)),
                                         BotoesPorLinha(5), 8, 92);
    const int largura = std::max(ocupado.width(), atalhos.width()) + 10;
    Pn1->setGeometry(0, 0, largura, ocupado.height() + 12);
    ImBase->setGeometry(Pn1->rect());
    ImBase1->setPixmap(ImBase->pixmap());
    Pn2->setGeometry(0, Pn1->height() + 5, atalhos.width() + 10, atalhos.height() + 8);
    ImBase1->setGeometry(Pn2->rect());
    setGeometry(principal_->LarguraMenu + 30, 80, largura, Pn1->height() + 5 + Pn2->height());
    show();
}

void TFrameMenuUtil::BtMenuBotaoClick(int n)
{
    const QString comando = Atalhos.botoes[size_t(n)].comando;
    if (comando.isEmpty())
        return;
    WaitCursor espera;
    // A command that cannot start fails in silence, as the button always has.
    IniciarAtalho(comando);
}
