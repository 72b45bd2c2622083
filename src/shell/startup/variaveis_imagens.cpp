// The global-state form's pictures and help menu: the installation folder's tree and picture
// files at creation, the logos, the food-service picture lists and the help items.
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/files/file_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "shell/main/menu_pictures.h"
#include "shell/startup/frm_icones.h"
#include "shell/startup/support_files.h"
#include "shell/startup/variaveis.h"
#include "widgets/glyphs.h"
#include "widgets/pictures.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPixmap>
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

// A table of the shared database that exists; a missing table is simply skipped (it belongs
// to an edition that did not create it). An empty one needs no probe of its own: its select
// adds nothing.
bool ExisteTabela(const QString& tabela)
{
    return ExisteFieldMySql(&QvDbGlobal().Rede, tabela, "*");
}

// Appends the non-empty pictures of a picture table, in their number order. Pictures travel
// as hex text: field values are texts, and a picture's bytes must arrive unchanged.
void AcrescentarFiguras(QList<QImage>& lista, const QString& tabela)
{
    if (!ExisteTabela(tabela))
        return;
    Dataset ds;
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  "select imfast,imreal from " + tabela + " where imreal<>'' order by imfast"))
        return;
    for (ds.first(); !ds.eof(); ds.next())
        lista << QImage::fromData(ds.fieldByName("imreal").asBytes());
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

void TVariaveis::MontaImagemFast(QList<QImage>& lista)
{
    lista.clear();
    lista << AlimentosBase;
    AcrescentarFiguras(lista, "imgfastfood");
}

void TVariaveis::MontaImagemGrupoFast(QList<QImage>& lista, QListWidget* vista, bool comNomes)
{
    lista.clear();
    lista << GrupoBase;
    AcrescentarFiguras(lista, "imggrupofastfood");
    if (!vista)
        return;
    vista->clear();
    const auto item = [&](const QString& legenda, int figura) {
        auto* i = new QListWidgetItem(legenda, vista);
        i->setData(Qt::UserRole, figura);
        if (figura < lista.size())
            i->setIcon(QIcon(QPixmap::fromImage(lista[figura])));
    };
    if (!comNomes) {
        for (int i = 0; i < lista.size(); ++i)
            item(QString::number(i), i);
        return;
    }
    if (!ExisteTabela("grupo"))
        return;
    Dataset ds;
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  "select descricao,imfast from grupo where imfast>=0 order by descricao"))
        return;
    for (ds.first(); !ds.eof(); ds.next())
        item(PrimeiraMaiuscula(ds.fieldByName("descricao").asString()),
             std::max(0, ds.fieldByName("imfast").asInteger()));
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
