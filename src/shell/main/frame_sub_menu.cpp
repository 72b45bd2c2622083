#include "shell/main/frame_sub_menu.h"

#include "admin/ui/autoria.h"
#include "core/config/settings.h"
#include "core/files/ajuda.h"
#include "core/net/internet.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/session/rights_checks.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/image_gen.h"
#include "shell/main/frame_menu.h"
#include "shell/main/menu_pictures.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/support_files.h"
#include "shell/support/frm_telefones_nivaro.h"
#include "shell/startup/variaveis.h"
#include "widgets/glyphs.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"
#include "widgets/tools/megafone.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>

namespace {

void EmDesenvolvimento()
{
    MostrarMensagem(NomeUsuario + ", essa função está em desenvolvimento !!!", "Atenção  !!!", "OK",
                    {.cor = QColor(0, 0, 255)});
}

} // namespace

TFrameSubMenu::TFrameSubMenu(TMenuPrincipal* principal) : TFrameTransparent(principal), principal_(principal)
{
    setObjectName("FrameSubMenu");
    Pn1 = new QFrame(this);
    Pn1->setObjectName("Pn1");
    Pn1->setFrameShape(QFrame::NoFrame);
    ImBase = new QLabel(Pn1);
    ImBase->setObjectName("ImBase");
    ImBase->setScaledContents(true);

    const struct
    {
        TImageGen*& botao;
        const char* nome;
        int esquerda;
        const char* dica;
        void (TFrameSubMenu::*clique)();
    } botoes[] = {
        {ImMenuTelefone, "ImMenuTelefone", 6, "Telefones da Nivaro", &TFrameSubMenu::ImMenuTelefoneClick},
        {ImMenuPonto, "ImMenuPonto", 72, "Ponto Eletrônico", &TFrameSubMenu::ImMenuPontoClick},
        {ImMenuTropper, "ImMenuTropper", 138, "Tropper", &TFrameSubMenu::ImMenuTropperClick},
        {ImMenuAgendaTelefone, "ImMenuAgendaTelefone", 204, "Agenda de telefone",
         &TFrameSubMenu::ImMenuAgendaTelefoneClick},
        {ImMenuVideoAula, "ImMenuVideoAula", 270, "Curso áudio visual", &TFrameSubMenu::ImMenuVideoAulaClick},
        {ImMenuParlenk, "ImMenuParlenk", 336, "Parlenk", &TFrameSubMenu::ImMenuParlenkClick},
        {ImMenuAgendaVisita, "ImMenuAgendaVisita", 402, "Agenda de visita",
         &TFrameSubMenu::ImMenuAgendaVisitaClick},
        {ImMenuDireitoAutoral, "ImMenuDireitoAutoral", 468, "Direitos Autorais",
         &TFrameSubMenu::ImMenuDireitoAutoralClick},
        {ImMenuHelp, "ImMenuHelp", 534, "Como usar o sistema", &TFrameSubMenu::ImMenuHelpClick},
        {ImMenuInfo, "ImMenuInfo", 600, "Informações do sistema", &TFrameSubMenu::ImMenuInfoClick},
        {ImMenuCalculadora, "ImMenuCalculadora", 664, "Calculadora", &TFrameSubMenu::ImMenuCalculadoraClick},
        {ImMenuSaida, "ImMenuSaida", 732, "Trocar de Usuário", &TFrameSubMenu::ImMenuSaidaClick},
    };
    for (const auto& b : botoes) {
        b.botao = new TImageGen(Pn1);
        b.botao->setObjectName(b.nome);
        b.botao->setGeometry(b.esquerda, 11, 65, 60);
        b.botao->setToolTip(b.dica);
        b.botao->setCursor(Qt::PointingHandCursor);
        b.botao->installEventFilter(this);
        connect(b.botao, &TImageGen::clicked, this, b.clique);
        Botoes << b.botao;
    }

    PmParlenk = new QMenu(this);
    PmParlenk->setObjectName("PmParlenk");
    const std::pair<const char*, std::function<void()>> itens[] = {
        {"Gráficos",
         [] {
             if (!FormAbertoPorNome("ParlenkOrganizerGraficoSelecao", 0, true))
                 AbrirJanela("TParlenkOrganizerGraficoSelecao", "Gráficos");
         }},
        {"Acessar Parlenk Organizer",
         [] {
             if (!FormAbertoPorNome("ParlenkOrganizerGestaoAtividade", 0, true))
                 AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
         }},
        {"Resumo das Atividades",
         [] { AbrirJanela("TParlenkOrganizerGestaoResumoPessoal", "Resumo das Atividades"); }},
        {"Incluir tarefa", EmDesenvolvimento},
        {"Incluir atendimento", [] { AbrirMegafone(); }},
        {"Minhas responsabilidades na Empresa",
         [] { AbrirJanela("TFrmQvAtividade", "Minhas responsabilidades na Empresa"); }},
        {"E-mail", EmDesenvolvimento},
    };
    for (const auto& [texto, acao] : itens)
        PmParlenk->addAction(QString::fromUtf8(texto), this, acao);
    hide();
}

void TFrameSubMenu::AplicarBase(const QString& nome)
{
    NomeBase = nome;
    ImBase->setPixmap(QPixmap::fromImage(DesenharBase(nome, {800, 84})));
}

void TFrameSubMenu::MontaMenu()
{
    TVariaveis& v = VariaveisGlobais();
    const QString modulo = v.NomeModulo;
    const std::pair<QStringList, const char*> bases[] = {
        {{"Pet"}, "BaseVerde0"},
        {{"Estoque"}, "BaseMarrom0"},
        {{"Sped", "Sintegra", "Caixa", "Financeiro", "Núcleo"}, "BaseAzul0"},
        {{"Relatório"}, "BaseCinza0"},
        {{"Oficina"}, "BaseAmarelo0"},
        {{"Tarvel"}, "BaseMarrom1"},
        {{"Zefra"}, "BaseAmarelo1"},
        {{"Sindicato", "Vantos"}, "BaseMarrom1"},
        {{"Produção"}, "BaseCinza0"},
    };
    bool achou = false;
    for (const auto& [palavras, base] : bases) {
        for (const QString& palavra : palavras)
            if (modulo.contains(palavra)) {
                AplicarBase(base);
                if (palavra == "Zefra")
                    v.AlterarTexto(&TVariaveis::SistemaAtivo, "Zefra");
                achou = true;
                break;
            }
        if (achou)
            break;
    }

    const std::pair<TImageGen*, const char*> glifos[] = {
        {ImMenuTelefone, "suporte48"},    {ImMenuPonto, "ponto48"},
        {ImMenuTropper, "troper48"},      {ImMenuAgendaTelefone, "telefone48"},
        {ImMenuVideoAula, "VideoAula48"}, {ImMenuParlenk, "Parlenk48"},
        {ImMenuAgendaVisita, "agenda48"}, {ImMenuDireitoAutoral, "nivaro48"},
        {ImMenuHelp, "ajuda48"},          {ImMenuInfo, "info48"},
        {ImMenuCalculadora, "maquina48"}, {ImMenuSaida, "saida48"},
    };
    for (const auto& [botao, glifo] : glifos) {
        const QImage imagem = DesenharGlifo(glifo, 48);
        botao->setPicture1(imagem);
        botao->setPicture2(imagem);
    }
    ImMenuAgendaTelefone->setEnabled(TemDireito("agendaver", false));

    const int largura = ImMenuTelefone->x() + ImMenuInfo->width() + ImMenuSaida->x();
    const int altura = 84;
    Pn1->setGeometry(0, 0, largura, altura);
    ImBase->setGeometry(0, 0, largura, altura);
    const int alturaPai = parentWidget() ? parentWidget()->height() : altura;
    setGeometry(principal_->LarguraMenu + 14, alturaPai - altura - ImMenuTelefone->height() - 10, largura,
                altura);
    show();
    raise();
}

void TFrameSubMenu::ImMenuTelefoneClick()
{
    // The support phones are received again from the maker's server at every click, the transfer
    // window telling a failure; the window then shows the picture there is.
    if (TestarInternet(false))
        TFrmTelefonesNivaro::ReceberContatos();
    AbrirJanela("TFrmTelefonesNivaro", "Telefones da Nivaro");
}

void TFrameSubMenu::ImMenuPontoClick()
{
    AbrirJanelaMinimizando(principal_, "TPontoEletronico", "Ponto Eletrônico");
}

void TFrameSubMenu::ImMenuTropperClick()
{
    if (!Settings().flag("TroperAtivo")) {
        MostrarMensagem(NomeUsuario + ", o tropper esta desativado verificar " + "configuração local !!!",
                        "Atenção  !!!", "OK", {.cor = Vermelho});
        return;
    }
    if (!TrazerMensageiro())
        AbrirJanela("TTropperUsuario", "Tropper");
}

void TFrameSubMenu::ImMenuAgendaTelefoneClick()
{
    AbrirJanela("TAgenda", "Agenda de telefone");
}

void TFrameSubMenu::ImMenuVideoAulaClick()
{
    AbrirJanelaMinimizando(principal_, "TFrmMestre", "Curso áudio visual");
}

void TFrameSubMenu::ImMenuParlenkClick()
{
    if (VariaveisGlobais().NomeModulo == "Nivaro Aerovo Zuzuverida") {
        WaitCursor espera;
        PmParlenk->popup(QCursor::pos());
        return;
    }
    if (!FormAbertoPorNome("ParlenkOrganizerGestaoAtividade", 0, true))
        AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk");
}

void TFrameSubMenu::ImMenuAgendaVisitaClick()
{
    WaitCursor espera;
    if (FormAbertoPorNome("AgendaVisita", 0, true))
        return;
    AbrirJanela("TAgendaVisita", "Agenda de visita");
}

void TFrameSubMenu::ImMenuDireitoAutoralClick()
{
    TAutoria::Lob();
}

void TFrameSubMenu::ImMenuHelpClick()
{
    AbrirAjuda("COMOUSAR", ArquivoAjudaPadrao);
}

void TFrameSubMenu::ImMenuInfoClick()
{
    AbrirJanela("TGeralInfoSistema", "Informações do sistema");
}

void TFrameSubMenu::ImMenuCalculadoraClick()
{
    AbrirCalculadora("M");
}

void TFrameSubMenu::ImMenuSaidaClick()
{
    TVariaveis& v = VariaveisGlobais();
    v.AtivacaoFeita = false;
    const QString modulo = v.NomeModulo;
    if (modulo.contains("Sped") || modulo.contains("Sintegra") || modulo.contains("Caixa")) {
        AplicarBase("BaseAzul0");
        v.AlterarTexto(&TVariaveis::SistemaAtivo, "Frente de Caixa");
    } else if (modulo.contains("Financeiro")) {
        AplicarBase("BaseAzul0");
    } else if (modulo.contains("Zefra")) {
        v.AlterarTexto(&TVariaveis::SistemaAtivo, "Zefra");
        AplicarBase("BaseAmarelo1");
    } else if (modulo.contains("Relatório")) {
        AplicarBase("BaseCinza0");
    } else if (modulo.contains("Oficina")) {
        AplicarBase("BaseAmarelo0");
    } else if (modulo.contains("Produção")) {
        AplicarBase("BaseCinza0");
    }
    principal_->TimerSubMenu->start();
}

bool TFrameSubMenu::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress && Botoes.contains(static_cast<TImageGen*>(objeto)))
        MenuAjudaControle(static_cast<QWidget*>(objeto), principal_,
                          static_cast<QMouseEvent*>(evento)->button(), "help_nivaro_operacional");
    return TFrameTransparent::eventFilter(objeto, evento);
}
