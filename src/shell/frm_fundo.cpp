/*
 * Draws the named background and logo pictures on request. One static table gives each name its
 * colour and, for a logo, its word; Imagem looks a name up there and hands the colour to the
 * drawing routine that fits, while Nomes lists the same table. A name added to the table is
 * therefore served by both without further change.
 */
#include "shell/frm_fundo.h"

#include "core/screen_helpers.h"
#include "shell/pictures.h"

namespace {
struct Fundo
{
    const char* nome;
    QColor cor;
    const char* palavra; // logos carry a word; backgrounds none
};

const std::vector<Fundo>& Catalogo()
{
    static const std::vector<Fundo> c{
        {"FundoCobranca", {179, 179, 0}, nullptr},    {"FundoSefaz", {0, 0, 128}, nullptr},
        {"FundoMercado", {0, 0, 128}, nullptr},       {"FundoEscovado", {128, 128, 128}, nullptr},
        {"FundoMar", {0, 96, 160}, nullptr},          {"MktVendedorMovel", {0, 128, 128}, "Vendedor"},
        {"FundoVantos", {87, 87, 87}, nullptr},       {"Fundosindicato", {193, 0, 0}, nullptr},
        {"FundoOtica", {128, 0, 128}, nullptr},       {"FundoOficina", {200, 160, 0}, nullptr},
        {"FundoTarvel", {159, 80, 0}, nullptr},       {"FundoPet", {179, 179, 0}, nullptr},
        {"FundoFinanceiro", {0, 0, 160}, nullptr},    {"FundoCaixa", {0, 0, 160}, nullptr},
        {"FundoZefra", {255, 141, 28}, nullptr},      {"FundoEstoque", {128, 0, 0}, nullptr},
        {"FundoNivaro", {0, 0, 128}, nullptr},        {"FundoProducao", {87, 87, 87}, nullptr},
        {"FundoRelatorio", {128, 128, 128}, nullptr}, {"FundoMigrador", {128, 128, 128}, nullptr},
        {"FundoNucleo", {0, 64, 128}, nullptr},       {"ImVendedorMovel", {0, 128, 128}, "Vendedor"},
        {"ImTarvelMovel", {159, 80, 0}, "Tarvel"},    {"ImDolmex", {0, 0, 0}, "Dolmex"},
        {"Tarvelvertical", {159, 80, 0}, "Tarvel"},   {"LogoNivaroMenu", {0, 0, 128}, "Nivaro"},
        {"LogoIntel", {0, 113, 197}, "Intel"},        {"LogoGoogle", {66, 133, 244}, "Google"},
        {"Dereduro", {255, 141, 28}, "Dereduro"},     {"FundoVendedorMovel", {0, 128, 128}, nullptr},
        {"LogoMedia", {0, 0, 128}, "Media"},          {"MktCaixa", {0, 0, 160}, "Caixa"},
    };
    return c;
}
} // namespace

TFrmFundo::TFrmFundo(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("FrmFundo");
    setWindowTitle("Imagens");
    setAttribute(Qt::WA_DeleteOnClose);
    AjustarTela(this);
}

QImage TFrmFundo::Imagem(const QString& nome) const
{
    for (const Fundo& f : Catalogo()) {
        if (nome.compare(f.nome, Qt::CaseInsensitive) != 0)
            continue;
        // The word decides first: MktCaixa has one and becomes a logo in {0, 0, 160}, while
        // FundoCaixa, with the same colour and no word, falls through to the gradient.
        if (f.palavra)
            return DesenharLogo(f.palavra, f.cor);
        if (nome == "FundoEscovado")
            return DesenharFundoEscovado();
        return DesenharDegradee(f.cor);
    }
    return {};
}

const QStringList& TFrmFundo::Nomes()
{
    // Built on the first call and kept, in table order, so the returned reference stays valid for
    // the rest of the program.
    static const QStringList nomes = [] {
        QStringList n;
        for (const Fundo& f : Catalogo())
            n << f.nome;
        return n;
    }();
    return nomes;
}
