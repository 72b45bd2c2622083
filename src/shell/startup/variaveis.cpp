#include "shell/startup/variaveis.h"

#include "account/ui/vida_cliente.h"
#include "fiscal/dfe/issuing/ibptax.h"
#include "widgets/ganchos_negocio_janelas.h"
#include "widgets/screen_helpers.h"

#include "platform/widgets/image_gen.h"
#include "widgets/glyphs.h"

#include <QMenu>

TVariaveis* Variaveis = nullptr;

TVariaveis::TVariaveis(QWidget* parent) : QWidget(parent)
{
    setObjectName("Variaveis");
    AssumirSessao();
    hide();
    BtBase32 = new TImageGen(this);
    BtBase32->setObjectName("BtBase32");
    BtBase32->resize(32, 32);
    CursoMenu = new QMenu(this);
    CursoMenu->setObjectName("CursoMenu");
    HelpFoco = CursoMenu->addAction("Ajuda específica em foco");
    HelpFoco->setObjectName("HelpFoco");
    HelpTotal = CursoMenu->addAction("Ajuda completa");
    HelpTotal->setObjectName("HelpTotal");
    CursoMenu->addAction("Curso Áudio-visual")->setObjectName("Cursoaudiovisual1");
    ControlesTela() = {CursoMenu, HelpFoco, HelpTotal, BtBase32};
    connect(HelpFoco, &QAction::triggered, this, &TVariaveis::HelpFocoClick);
    connect(HelpTotal, &QAction::triggered, this, &TVariaveis::HelpTotalClick);
}

TVariaveis::~TVariaveis()
{
    RetirarEstadoVariaveis(this);
    if (Variaveis == this)
        Variaveis = nullptr;
}

void TVariaveis::AssumirSessao()
{
    InstalarEstadoVariaveis(this);
    InstalarGanchosFiscais();
    InstalarGanchosNegocio(&TVidaCliente::VidaMostrar);
}

TVariaveis& VariaveisGlobais()
{
    if (!Variaveis)
        Variaveis = new TVariaveis(); // lives until the end of the process, as the original's global form
    else if (!EstadoVariaveisInstalado(Variaveis))
        Variaveis->AssumirSessao(); // a fresh session: the form takes it over again
    return *Variaveis;
}
