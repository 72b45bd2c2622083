// The global-state form's pictures and help menu: the installation folder's tree and picture
// files at creation, the logos and the help items.
#include "core/files/ajuda.h"
#include "core/files/file_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "shell/main/menu_pictures.h"
#include "shell/startup/frm_icones.h"
#include "shell/startup/variaveis.h"
#include "widgets/glyphs.h"
#include "widgets/pictures.h"

#include <QAction>
#include <QFileInfo>
#include <memory>

namespace {

// An item's hint. A QAction reports its text as tooltip when none was set: that is no hint.
QString Dica(const QAction* item)
{
    const QString dica = item->toolTip();
    return dica == QAction(item->text()).toolTip() ? QString() : dica;
}

QImage Logo(const QString& palavra, const QColor& cor)
{
    // Long words get a wider block so the word fits at the logo's type size.
    return DesenharLogo(palavra, cor, std::max(160, int(palavra.size()) * 20 + 24));
}

} // namespace

void TVariaveis::PrepararPastaPrograma()
{
    const QString pasta = PastaPrograma();
    // 8. The tree is laid out again when one of its landmarks is missing.
    const bool incompleta = !QFileInfo(CaminhoSistema("mdfe")).isDir() ||
                            !QFileInfo(CaminhoSistema("cte")).isDir() ||
                            !QFileInfo::exists(CaminhoSistema("bmp/impressora.bmp")) ||
                            !QFileInfo(pasta).isDir() || !QFileInfo(pasta + "tmp").isDir();
    // The picture form lives for one call each time; the pointer frees it as closing would.
    if (incompleta)
        std::make_unique<TFrmIcones>()->CriarSubPasta();
    // 9.
    for (const QString& dados : PastasBancosLocais())
        CriarPasta(dados);
    // 10. The pictures are the screens' decoration: a folder that cannot take them is told
    // to the user, and the program goes on without them.
    try {
        std::make_unique<TFrmIcones>()->CriarIcones();
        CriarLogomarca();
    } catch (const std::exception& e) {
        MostrarMensagem("Não foi possível gravar as imagens do sistema na pasta (" + CaminhoSistema("bmp") +
                            "), verifique se a pasta existe e se o sistema pode gravar nela, o sistema "
                            "continua sem as imagens que faltarem." +
                            "\r\n(" + QString::fromStdString(e.what()) + ")",
                        "Atenção", "OK", {.cor = Vermelho});
    }
}

void TVariaveis::CriarLogomarca()
{
    const struct
    {
        const char* arquivo;
        QImage imagem;
    } logos[] = {
        {"logoservico.bmp", Logo("Serviço", CorModulo("Oficina"))},
        {"logovida.bmp", Logo("Vida", QColor(46, 139, 87))},
        {"logotelemarketing.bmp", Logo("Telemarketing", QColor(0, 128, 128))},
        {"logozefra.bmp", Logo("Zefra", CorModulo("Zefra"))},
        {"logocobranca.bmp", Logo("Cobrança", CorModulo("Pet"))},
        {"logogeral.bmp", Logo("Geral", QColor(0, 0, 128))},
        {"logofinanceiro.bmp", Logo("Financeiro", CorModulo("Financeiro"))},
        {"logocaixa.bmp", Logo("Caixa", CorModulo("Caixa"))},
        {"troper.bmp", Logo("Troper", QColor(0, 96, 160))},
        {"estoque.bmp", Logo("Estoque", CorModulo("Estoque"))},
        {"lgreg.bmp", Logo("Banco de Dados", QColor(0, 0, 128))},
        {"parlenkorganizer.bmp", Logo("Parlenk", QColor(128, 0, 128))},
        {"logonivaro.bmp", SobreBranco(DesenharLogoNivaro())},
        {"lg.bmp", Logo("Sua Empresa", QColor(110, 110, 110))},
    };
    for (const auto& l : logos)
        GravarImagemSistema(l.imagem, QString("bmp/") + l.arquivo);
    // The company's own logo lives in logotipo.jpg: only without it does ours stand in.
    if (!QFileInfo::exists(CaminhoSistema("bmp/logotipo.jpg")))
        GravarLogotipoEmpresa(Logo("Sua Logomarca", QColor(110, 110, 110)));
}

void TVariaveis::HelpFocoClick()
{
    const int topico = HelpFoco->data().toInt();
    AbrirAjuda(topico < 1 ? QString("0") : QString::number(topico), Dica(HelpFoco));
}

void TVariaveis::HelpTotalClick()
{
    const QString arquivo = Dica(HelpTotal);
    if (!arquivo.isEmpty())
        AbrirAjuda("0", arquivo);
}
