#pragma once

#include <QString>

// What the entry rules read of the payables and receivables screen, and the few things they ask
// of it. The screen (TCprContas) answers from its controls; a test answers from plain values, so
// the rules run without a window.
class TelaContas
{
public:
    virtual ~TelaContas() = default;

    // The kind shown ("1" to "8").
    virtual QString tipo() const = 0;
    // The list panel takes input: the field checks of a post run only then (the screen's own
    // operations post with another panel open).
    virtual bool listaHabilitada() const = 0;
    // The enabled state of Conciliado, Alterar and Excluir, and Incluir enabled and shown.
    virtual bool conciliadoHabilitado() const = 0;
    virtual bool alterarHabilitado() const = 0;
    virtual bool excluirHabilitado() const = 0;
    virtual bool incluirDisponivel() const = 0;
    // The list grid is shown and takes input (a new entry is filled only then).
    virtual bool gradeDisponivel() const = 0;
    // The difference panel is open.
    virtual bool diferencaAberta() const = 0;
    // The company column of the list is shown.
    virtual bool colunaEmpresaVisivel() const = 0;
    // "Sem Lote" is ticked among the filter's special types.
    virtual bool semLoteMarcado() const = 0;
    virtual void desmarcarSemLote() = 0;
    // The filter is active (its button's hint says so): the customers' own rates apply.
    virtual bool filtroAtivo() const = 0;
    // The filter condition of the list (conditions each beginning with " and "), and adding a
    // condition to it so that a written entry stays listed.
    virtual QString condicaoFiltro() const = 0;
    // The whole condition of the list: the kind's base condition and the filter's.
    virtual QString condicaoLista() const = 0;
    virtual void acrescentarCondicao(const QString& condicao) = 0;
    // The caption of the cheque/boleto number's box.
    virtual QString rotuloDocumento() const = 0;
    // The automatic apportionment's rules existed when the screen was created.
    virtual bool rateioEmUso() const = 0;

    // Gives the focus to a column of the list grid (a field name) or to an editor of the detail
    // area ("ECheque", "EHistorico", "EContaCorrente", "EformaPagamento", "ECustoPrincipal",
    // "ECustoSecundario", "ELancamento"); the empty name is the grid itself.
    virtual void focar(const QString& alvo) = 0;
    // A status panel's text (0 the action, 3 the hint).
    virtual void status(int painel, const QString& texto) = 0;
    // The hints that follow the current entry: the apportionment and distribution buttons, and
    // whether the uploaded document can be viewed.
    virtual void dicasEntrada(const QString& rateio, const QString& distribuir, bool documentoFtp) = 0;
    // The count of entries in the caption changed by `delta`.
    virtual void contarEventos(int delta) = 0;
    // The difference operation over `diferenca` (the panel that posts a payment difference).
    virtual void abrirDiferenca(double diferenca) = 0;
    // The screen's cancel and refresh actions, and a re-read that keeps the current entry.
    virtual void cancelarEdicao() = 0;
    virtual void atualizarLista() = 0;
    virtual void localizar(const QString& recno) = 0;
    // Minimised while another registry is open over it, and back.
    virtual void minimizar() = 0;
    virtual void maximizar() = 0;
};
