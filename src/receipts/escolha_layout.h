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
