/*
 * Paints named background and logo pictures from a catalogue that pairs each name with a colour
 * and, for logos, a word. Imagem finds the entry and chooses one of three drawings: a word on its
 * colour, brushed metal, or a plain gradient. Nomes is built from the same catalogue, so a name it
 * lists is one Imagem can draw. Both are static and share nothing with the window, which only sets
 * its own title, attributes and fit to the screen.
 */
#include "widgets/frm_fundo.h"

#include "widgets/screen_helpers.h"
#include "widgets/pictures.h"

namespace {
struct Fundo
{
    // The pointers refer to string literals in the catalogue, so they stay valid for the whole
    // run.
    const char* nome;
    QColor cor;
    const char* palavra; // logos carry a word; backgrounds none
};

const std::vector<Fundo>& Catalogo()
{
    // Built on the first call and kept. Its order is the order in which Nomes lists the pictures.
    static const std::vector<Fundo> c{
        {"FundoCobranca", CorMusgo, nullptr},
        {"FundoSefaz", CorMarinho, nullptr},
        {"FundoMercado", CorMarinho, nullptr},
        {"FundoEscovado", CorCinza, nullptr}, // brushed metal, not a gradient
        {"FundoMar", {0, 96, 160}, nullptr},
        {"MktVendedorMovel", CorPetroleo, "Vendedor"},
        {"FundoVantos", CorGrafite, nullptr},
        {"Fundosindicato", CorVermelhoEscuro, nullptr},
        {"FundoOtica", CorRoxo, nullptr},
        {"FundoOficina", {200, 160, 0}, nullptr},
        {"FundoTarvel", CorCaramelo, nullptr},
        {"FundoPet", CorMusgo, nullptr},
        {"FundoFinanceiro", CorAzulForte, nullptr},
        {"FundoCaixa", CorAzulForte, nullptr},
        {"FundoZefra", CorLaranja, nullptr},
        {"FundoEstoque", CorBordo, nullptr},
        {"FundoNivaro", CorMarinho, nullptr},
        {"FundoProducao", CorGrafite, nullptr},
        {"FundoRelatorio", CorCinza, nullptr},
        {"FundoMigrador", CorCinza, nullptr},
        {"FundoNucleo", {0, 64, 128}, nullptr},
        {"ImVendedorMovel", CorPetroleo, "Vendedor"},
        {"ImTarvelMovel", CorCaramelo, "Tarvel"},
        {"ImDolmex", {0, 0, 0}, "Dolmex"},
        {"Tarvelvertical", CorCaramelo, "Tarvel"},
        {"LogoNivaroMenu", CorMarinho, "Nivaro"},
        {"LogoIntel", {0, 113, 197}, "Intel"},
        {"LogoGoogle", {66, 133, 244}, "Google"},
        {"Dereduro", CorLaranja, "Dereduro"},
        {"FundoVendedorMovel", CorPetroleo, nullptr},
        {"LogoMedia", CorMarinho, "Media"},
        {"MktCaixa", CorAzulForte, "Caixa"},
        // The edition themes' gradients and logo.
        {"DegradeeAzul", CorMarinho, nullptr},
        {"DegradeeLaranja", CorLaranja, nullptr},
        {"DegradeeVermelho", CorVermelhoEscuro, nullptr},
        {"DegradeeMarrom", CorBordo, nullptr},
        {"DegradeeVerde", {0, 128, 0}, nullptr},
        {"DegradeeAmareloOuro", {218, 165, 32}, nullptr},
        {"DegradeeMusgo", CorMusgo, nullptr},
        {"DegradeeLilaz", CorRoxo, nullptr},
        {"DegradeeRosa", {220, 90, 150}, nullptr},
        {"ImZefra", CorLaranja, "Zefra"},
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

QImage TFrmFundo::Imagem(const QString& nome)
{
    for (const Fundo& f : Catalogo()) {
        if (nome.compare(f.nome, Qt::CaseInsensitive) != 0)
            continue;
        // A word decides before anything else: "imzefra" finds ImZefra and gets a logo, while
        // "FundoZefra" has no word and goes on to the gradient.
        if (f.palavra)
            return DesenharLogo(f.palavra, f.cor);
        // The comparison uses the catalogue's own spelling, so the case the caller typed no longer
        // matters here. The brushed metal takes no colour from its entry.
        if (qstrcmp(f.nome, "FundoEscovado") == 0)
            return DesenharFundoEscovado();
        return DesenharDegradee(f.cor);
    }
    return {};
}

const QStringList& TFrmFundo::Nomes()
{
    static const QStringList nomes = [] {
        QStringList n;
        for (const Fundo& f : Catalogo())
            n << f.nome;
        return n;
    }();
    return nomes;
}
