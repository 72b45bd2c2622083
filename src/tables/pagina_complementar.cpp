/*
 * Turns plain values (slot texts, button hints, table names, cell states) into display decisions
 * for the pages around the grid. LinhasComplementares comes first, and AlturasDaPagina measures
 * the list it returns. The other functions stand alone. Nothing is kept between calls, so the
 * current zoom state travels in the button hint itself.
 */
#include "tables/pagina_complementar.h"

namespace {

struct FaixaLinha
{
    int painel;
    int primeiro;
    int ultimo;
};

// Slots 20 and 30 belong to no row.
constexpr FaixaLinha FaixasLinhas[] = {{1, 0, 10}, {2, 11, 19}, {3, 21, 29}, {4, 31, 40}, {5, 41, 51}};

} // namespace

std::vector<LinhaComplementar> LinhasComplementares(const CamposComplementares& campos)
{
    std::vector<LinhaComplementar> linhas;
    for (const FaixaLinha& f : FaixasLinhas) {
        if (campos.at(size_t(f.primeiro)).isEmpty())
            continue;
        LinhaComplementar linha{f.painel, {}};
        for (int s = f.primeiro; s <= f.ultimo; ++s)
            if (!campos.at(size_t(s)).isEmpty())
                linha.posicoes.push_back(s);
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

int AlturasDaPagina(const std::vector<LinhaComplementar>& linhas)
{
    // Relies on the list being in ascending panel order: the last row decides, and hidden panels
    // above it still count. With panels 1 and 3 shown the result is 3 + 1 = 4.
    return linhas.empty() ? 0 : linhas.back().painel + 1;
}

// The returned hint holds the words the next call looks for, so "aumentar para cima" and "reduzir
// para baixo" alternate; rewording one breaks the cycle.
std::optional<PassoZoom> ProximoZoom(const QString& dica, int tag)
{
    const int normal = tag > 0 ? tag : 30;
    if (dica.contains("para cima"))
        return PassoZoom{false, 70, "reduzir para baixo", "/bmp/parabaixo.bmp"};
    if (dica.contains("para baixo"))
        return PassoZoom{false, normal, "aumentar para cima", "/bmp/paracima.bmp"};
    if (dica.contains("expandir"))
        return PassoZoom{true, 70, "retrair", "/bmp/paradireita.bmp"};
    if (dica.contains("retrair"))
        return PassoZoom{true, normal, "expandir", "/bmp/paraesquerda.bmp"};
    return std::nullopt;
}

QString ColunaImagemALimpar(const QString& tabelaDada, bool paginaTablet)
{
    const QString tabela = tabelaDada.toLower();
    // This table has a picture on both pages, so it is decided before the tablet page is split
    // off.
    if (tabela == "grupo")
        return paginaTablet ? "imgtablet" : "jpeg";
    if (paginaTablet)
        return tabela == "kit" ? "imgtablet" : QString();
    if (tabela == "imggrupofastfood" || tabela == "imgfastfood")
        return "imreal";
    if (tabela == "subgrupo")
        return "jpeg";
    if (tabela == "petraca")
        return "fotoraca";
    if (tabela == "sindicatodsst")
        return "imagemjpg";
    return {};
}

CoresCelula CoresCelulaDetalhe(const CelulaGrade& celula)
{
    CoresCelula cores;
    if (celula.numeroRegistro % 2 == 0)
        cores.fundo = QColor(223, 239, 255);
    if (celula.selecionada)
        cores = {QColor(Qt::yellow), QColor(Qt::black)};
    if (celula.somenteLeitura)
        cores = {QColor(200, 200, 200), QColor(Qt::black)};
    return cores;
}
