/*
 * Fills the labels of a module screen in a fixed order: the second image, the logo copied from it,
 * the background chosen by the module word, and the target copied from its source. The order
 * matters because the logo takes whatever the second image shows at that moment.
 */
#include "widgets/module_background.h"

#include "widgets/frm_fundo.h"

#include <QLabel>
#include <QPixmap>

namespace {

// Scaling is switched off so that the picture keeps its own size, centred in the label.
void MostrarImagem(QLabel* destino, const QPixmap& imagem)
{
    destino->setScaledContents(false);
    destino->setAlignment(Qt::AlignCenter);
    destino->setPixmap(imagem);
}

} // namespace

void AplicarFundoModulo(QLabel* logo, QLabel* segunda, QLabel* fundo, const QString& palavra, QLabel* alvo,
                        QLabel* origem)
{
    if (segunda && palavra == "Expedição")
        MostrarImagem(segunda, QPixmap::fromImage(TFrmFundo::Imagem("LogoMedia")));
    // Without a second image the logo gets a null pixmap, which clears it.
    if (logo)
        MostrarImagem(logo, segunda ? segunda->pixmap() : QPixmap());
    if (fundo) {
        static const struct
        {
            const char* palavra;
            const char* imagem;
        } fundos[] = {
            {"Pet", "FundoPet"},
            {"Sindicato", "Fundosindicato"},
            {"Sped", "FundoSefaz"},
            {"Sintegra", "FundoSefaz"},
            {"Oficina", "FundoOficina"},
            {"Zefra", "FundoZefra"},
            {"Estoque", "FundoEstoque"},
            {"Vantos", "FundoVantos"},
            {"Produção", "FundoProducao"},
            {"Caixa", "FundoCaixa"},
            {"Relatório", "FundoRelatorio"},
            {"LogoMedia", "LogoMedia"},
            {"Mercado", "FundoMercado"},
            {"Tarvel", "FundoTarvel"},
            {"Núcleo", "FundoNucleo"},
            {"Financeiro", "FundoFinanceiro"},
        };
        // The match is exact, case and accents included; a word outside the table leaves the
        // background untouched.
        for (const auto& f : fundos)
            if (palavra == QString::fromUtf8(f.palavra)) {
                fundo->setPixmap(QPixmap::fromImage(TFrmFundo::Imagem(QString::fromUtf8(f.imagem))));
                break;
            }
    }
    if (alvo)
        alvo->setPixmap(origem ? origem->pixmap() : QPixmap());
}
