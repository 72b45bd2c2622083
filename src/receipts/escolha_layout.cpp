/*
 * Turns the paper names stored in the settings into the layout a note or quote prints in, and the
 * copies setting into a number. Everything here is a pure function of its arguments: nothing is
 * read from the settings or printed. The choices run from top to bottom and stop at the first
 * match, so the order of the tests is part of the rule. A name that matches nothing gives the
 * `Nenhum` layout, not an error.
 */
#include "receipts/escolha_layout.h"

#include "core/text/conversoes.h"

#include <utility>

EscolhaLayoutNota EscolherLayoutNotaVenda(const QString& caixaPapel, const QString& layoutSubstituto,
                                          const QString& tabelaCabecalho,
                                          const QString& caixaPapelOrdemServico)
{
    // The trimmed copy serves most tests, but `caixaPapel` itself is still needed below for the
    // names that are compared as stored.
    const QString papel = TirarEspacos(caixaPapel);
    const QString substituto = TirarEspacos(layoutSubstituto);
    const bool ordemServico = tabelaCabecalho.toUpper() == "OS";
    auto uma = [](LayoutNota l) { return EscolhaLayoutNota{l, false}; };
    auto copias = [](LayoutNota l) { return EscolhaLayoutNota{l, true}; };

    // Tested first, so for a service order this setting overrides both the paper and the
    // substitute.
    if (caixaPapelOrdemServico == "Bobina Térmica FastReport" && ordemServico)
        return uma(LayoutNota::FastReportOrdemServico);
    // The substitute is looked at only here and in the next test, and there it beats a paper
    // listed further down: "BOBINA" with the substitute "Bobina Térmica 41 colunas" gives
    // TermicaBobina41.
    if (papel == "Genérica 48 colunas descrição em 2 linhas" ||
        substituto == "Genérica 48 colunas descrição em 2 linhas")
        return copias(LayoutNota::Generica48Desc2Linhas);
    if (papel == "Bobina Térmica 41 colunas" || substituto == "Bobina Térmica 41 colunas")
        return copias(LayoutNota::TermicaBobina41);
    // A service order with this paper name falls through to the end and gets `Nenhum`, because the
    // table below has no row for it.
    if (!ordemServico && papel == "Bobina Térmica FastReport")
        return uma(LayoutNota::FastReportVenda);
    if (caixaPapel == "A5")
        return uma(LayoutNota::A5);
    if (QStringList{"A4", "ESPECIAL COM DOLAR", "CARTA", "PERSONALIZADO"}.contains(caixaPapel))
        return uma(LayoutNota::A4);

    // The rest compare the trimmed name; a pair of names may point at one layout.
    static const std::pair<const char*, LayoutNota> porNome[] = {
        {"Bobina Térmica 48 colunas", LayoutNota::TermicaBobina48},
        {"Térmica 48 colunas descrição em 2 linhas", LayoutNota::Termica48Desc2Linhas},
        {"BOBINA DIRETO NA IMPRESSORA", LayoutNota::BobinaDiretoImpressora},
        {"CARTA RAPIDO", LayoutNota::CartaRapido},
        {"CARTA RAPIDO COMPRIMIDA", LayoutNota::CartaRapidoComprimida},
        {"BOBINA", LayoutNota::Bobina},
        {"BOBINA 16 cm", LayoutNota::Bobina16},
        {"BEMATECH - TERMICA", LayoutNota::PerfilTermica},
        {"BOBINA 10 cm", LayoutNota::Bobina10},
        {"BOBINA 12 cm", LayoutNota::Bobina12},
        {"BOBINA 15 cm", LayoutNota::Bobina15},
        {"BEMATECH - MP20CI", LayoutNota::PerfilCI},
        {"BEMATECH - MP20MI", LayoutNota::PerfilMI},
        {"BOBINA 12 cm sem Código de Barra", LayoutNota::PerfilMI},
        {"EPSON TM-T20", LayoutNota::EpsonT20},
        {"BEMATECH - MP4200 2 Linhas", LayoutNota::Bematech4200DuasLinhas},
        {"BEMATECH - MP4200", LayoutNota::Bematech4200},
        {"Papel de cartão de crédito", LayoutNota::Cartao},
        {"BOBINA 7 cm", LayoutNota::Bobina7},
    };
    // The names match whole and case-sensitively, so "BOBINA" does not catch "BOBINA 16 cm" and
    // the order of the rows is free. Bobina15 and Cartao are called once, all the others once per
    // copy.
    for (const auto& [nome, layout] : porNome)
        if (papel == QString::fromUtf8(nome))
            return layout == LayoutNota::Bobina15 || layout == LayoutNota::Cartao ? uma(layout)
                                                                                  : copias(layout);
    return {};
}

// "3" gives 3, while zero or a negative number gives 1. The upper limit is applied while the value
// is still 64 bits wide, so narrowing it to int cannot overflow.
int CopiasNotaVenda(const QString& caixaViasVenda)
{
    const qint64 n = TextoParaInteiro(caixaViasVenda);
    return n < 1 ? 1 : int(qMin<qint64>(n, 1000000));
}

// The quote names are spelled differently from the sale names ("Carta" here, "CARTA" there), so a
// value from one setting cannot be looked up with the other function.
LayoutOrcamento EscolherLayoutOrcamento(const QString& balcaoPapel)
{
    if (balcaoPapel == "A5")
        return LayoutOrcamento::A5;
    if (balcaoPapel == "Orçamento Fr3")
        return LayoutOrcamento::Fr3;
    if (QStringList{"A4", "Carta", "Especial com dolar", "Personalizado"}.contains(balcaoPapel))
        return LayoutOrcamento::A4;
    if (balcaoPapel == "Bobina Térmica Fr3")
        return LayoutOrcamento::TermicaFr3;
    static const std::pair<const char*, LayoutOrcamento> porNome[] = {
        {"Bobina Térmica 48 colunas", LayoutOrcamento::Termica48},
        {"Bobina", LayoutOrcamento::Bobina},
        {"Bobina 16 cm", LayoutOrcamento::Bobina16},
        {"Carta rapido", LayoutOrcamento::CartaRapido},
        {"Carta rapido comprimida", LayoutOrcamento::CartaRapidoComprimida},
        {"Bobina 12 cm", LayoutOrcamento::Bobina12},
        {"Bobina 12 cm com Localização", LayoutOrcamento::Bobina12Localizacao},
        {"Bobina 12 cm sem Código de Barra", LayoutOrcamento::Bobina12SemBarra},
        {"Bobina 7 cm", LayoutOrcamento::Bobina7},
        {"Bematech - MP20MI", LayoutOrcamento::PerfilMI},
        {"Bematech - MP20CI", LayoutOrcamento::PerfilMI},
    };
    // Trimming starts only here; the four tests above see the value as stored, so " A5" passes
    // them all and matches no row below either.
    const QString papel = TirarEspacos(balcaoPapel);
    for (const auto& [nome, layout] : porNome)
        if (papel == QString::fromUtf8(nome))
            return layout;
    return LayoutOrcamento::Nenhum;
}

// Neither name has a row in EscolherLayoutOrcamento, which answers `Nenhum` for them, so a caller
// has to ask both functions before deciding that a quote prints nothing.
int Mp4200Orcamento(const QString& balcaoPapel)
{
    const QString papel = TirarEspacos(balcaoPapel);
    return papel == "Bematech - MP4200"                                   ? 1
           : papel == QString::fromUtf8("Bematech - MP4200 (total ítem)") ? 2
                                                                          : 0;
}
