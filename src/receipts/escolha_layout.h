#pragma once

#include <QString>

// The layouts a sale or service order note can print in, named by the workstation's
// `CaixaPapel` (and `CaixaPapelOrdemServico` for service orders).
enum class LayoutNota {
    Nenhum, // a name that matches no layout: nothing is printed
    FastReportOrdemServico,
    FastReportVenda,
    Generica48Desc2Linhas,
    TermicaBobina41,
    TermicaBobina48,
    Termica48Desc2Linhas,
    A5,
    A4,
    BobinaDiretoImpressora,
    CartaRapido,
    CartaRapidoComprimida,
    Bobina,
    Bobina16,
    PerfilTermica,
    Bobina10,
    Bobina12,
    Bobina15, // offered by the settings, prints nothing
    PerfilCI,
    PerfilMI,
    EpsonT20,
    Bematech4200DuasLinhas,
    Bematech4200,
    Cartao,
    Bobina7,
};

struct EscolhaLayoutNota
{
    LayoutNota layout = LayoutNota::Nenhum;
    bool repeteCopias =
        false; // the layout is called once per copy (else it prints its copies itself, or once)
};

// The first matching row wins. Most names are compared trimmed and in the case the settings
// screen offers them; "A5" and the A4 family are compared as stored, so " A5" prints nothing.
EscolhaLayoutNota EscolherLayoutNotaVenda(const QString& caixaPapel, const QString& layoutSubstituto,
                                          const QString& tabelaCabecalho,
                                          const QString& caixaPapelOrdemServico);

// The `caixaviasvenda` setting as a number of copies: at least one.
int CopiasNotaVenda(const QString& caixaViasVenda);

// The layouts a quote prints in, named by the counter's `BalcaoPapel`.
enum class LayoutOrcamento {
    Nenhum,
    A5,
    Fr3, // the quote template
    A4,
    TermicaFr3, // the receipt template
    Termica48,
    Bobina,
    Bobina16,
    CartaRapido,
    CartaRapidoComprimida,
    Bobina12,
    Bobina12Localizacao,
    Bobina12SemBarra,
    Bobina7,
    PerfilMI,
};
// The first matching row: "A5", "Orçamento Fr3", the A4 family and "Bobina Térmica Fr3" as
// stored, the rest trimmed.
LayoutOrcamento EscolherLayoutOrcamento(const QString& balcaoPapel);
// The 42-column member printed after whatever the row printed: 1 for "Bematech - MP4200", 2 for
// "Bematech - MP4200 (total ítem)", 0 otherwise.
int Mp4200Orcamento(const QString& balcaoPapel);
