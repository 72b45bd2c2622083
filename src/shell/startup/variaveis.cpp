#include "shell/startup/variaveis.h"

#include "core/config/config_flags.h"
#include "core/documents/catalogo_impressao.h"
#include "widgets/glyphs.h"
#include "platform/ui/image_gen.h"

#include <QMenu>

TVariaveis* Variaveis = nullptr;

TVariaveis::TVariaveis(QWidget* parent) : QWidget(parent)
{
    setObjectName("Variaveis");
    ConfigBase = CatalogoConfigRede();
    ConfigBaseLocal = CatalogoConfigMaquina();
    TotalImpressao = CatalogoImpressao();
    hide();
    ListaModulos =
        QString("PRAMVEX PLUS,ESTOQUE,FRENTE DE CAIXA,OFICINA,PRODUCAO,GOURMET,BEAUTY,MARNELO,COBRANCA,"
                "TELVANI,SELETOR,SINDICATO,DENTAL NIVARO,TELEMARKETING,NIVARO FISCAL,BENS,VENDEDOR MOVEL,"
                "TALDEX ERP,ZEFRA,TROPPER,RELATO,NFE SERVICO,VANTOS,CORVANTI,ESTOQUE ERP,OTICA,PET CLINICA,"
                "OTICAPAF,FRENTE DE CAIXA PAF,MARNELO PAF,GOURMET PAF,OFICINA PAF,DOLMEX,SPED,SINTEGRA,"
                "NFESQL,NFESSQL,TABLET GOURMET,NOTA FISCAL ELETRONICA,SPEDPISCOFINS,CONTROL ERP,CLEAN")
            .split(',');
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
    connect(HelpFoco, &QAction::triggered, this, &TVariaveis::HelpFocoClick);
    connect(HelpTotal, &QAction::triggered, this, &TVariaveis::HelpTotalClick);
    AlimentosBase = DesenharFigurasBase(
        {"Lanche", "Pizza", "Porção", "Prato", "Salada", "Bebida", "Suco", "Café", "Doce", "Sorvete"});
    GrupoBase = DesenharFigurasBase({"Lanches", "Pizzas", "Porções", "Pratos", "Saladas", "Bebidas", "Sucos",
                                     "Cafés", "Doces", "Sorvetes"});
}

TVariaveis& VariaveisGlobais()
{
    if (!Variaveis)
        Variaveis = new TVariaveis(); // lives until the end of the process, as the original's global form
    return *Variaveis;
}
