#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

// What the finance screens open of the other areas: the registries' editors, the help file and
// the organizer's linked modules (the customer chooser is a business hook of the core). The shell
// installs the registries' and the help's at start-up; each hook left empty shows the system's
// notice naming the function, so a screen never does nothing in silence.
struct GanchosFinanceiro
{
    // The customer registry on a trade name (a new customer of that name and company, with the
    // CPF or phone text, when none); without a name, in mode "M", the registry empty. It returns
    // when the registry closes.
    std::function<void(const QString& nome, const QString& empresa, const QString& modo,
                       const QString& texto)>
        EditarCliente;
    // The supplier registry on a company and trade name.
    std::function<void(const QString& empresa, const QString& nome)> EditarFornecedor;
    // The staff registry on a name.
    std::function<void(const QString& nome)> EditarFuncionario;
    // The editor of a registry or coding table by its name, after the right's check; returns
    // when the editor closes.
    std::function<void(const QString& tabela, const QString& direito, QWidget* controle)> AbrirCadastroTabela;
    // Appends free text to a memo column of a row; true when something was added.
    std::function<bool(const QString& tabela, const QString& coluna, const QString& titulo,
                       const QString& recno)>
        ComplementarMemo;
    // The module's help at a topic (empty: its start).
    std::function<void(const QString& topico)> AbrirAjuda;
    // The menu of the modules that hold a document, at the mouse.
    std::function<void(const QString& documento, const QString& empresa, QWidget* formulario, QPoint posicao)>
        VerificarModulos;
    // The commercial documents screen on one service order (a membership in the Zuzuverida
    // modules), shown modally: the service invoice is issued from there.
    std::function<void(const QString& numero, bool adesao)> AbrirOrdemServico;
};

// The installed hooks (the program's, set at start-up).
GanchosFinanceiro& GanchosDoFinanceiro();
// Installs hooks and returns those they replace (a test puts them back).
GanchosFinanceiro InstalarGanchosFinanceiro(GanchosFinanceiro ganchos);

// The calls the finance screens make; each shows the notice naming the function when its hook
// is not installed.
void FinanceiroEditarCliente(const QString& nome, const QString& empresa, const QString& modo = {},
                             const QString& texto = {});
void FinanceiroEditarFornecedor(const QString& empresa, const QString& nome);
void FinanceiroEditarFuncionario(const QString& nome);
void FinanceiroAbrirCadastroTabela(const QString& tabela, const QString& direito, QWidget* controle);
bool FinanceiroComplementarMemo(const QString& tabela, const QString& coluna, const QString& titulo,
                                const QString& recno);
void FinanceiroAbrirAjuda(const QString& topico);
void FinanceiroAbrirOrdemServico(const QString& numero, bool adesao);
void FinanceiroVerificarModulos(const QString& documento, const QString& empresa, QWidget* formulario,
                                QPoint posicao);
