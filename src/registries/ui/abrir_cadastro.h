#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The openers through which any screen reaches a registry or auxiliary table by its table
// name, or a document by its kind and record key, without knowing the windows involved.

// What the table opener does for a table name (lower case): whether it passes the list test,
// and which editor it names (empty: none).
struct EditorTabela
{
    bool listada = false;
    QString editor; // "TTabelasAdmin.EditarCidade", "TCadastroFornecedor.EditarFornecedor", ...
    bool semEspera = false;
};
EditorTabela EditorDaTabela(const QString& tabela);
// The table names the opener lists, in its order.
QStringList TabelasComEditor();

// Opens the editor of a registry or auxiliary table. `modo` is accepted and not used; an empty
// `direito` skips the rights check; `controle` is refocused afterwards.
void AbrirCadastroTabela(const QString& tabela, const QString& modo, const QString& direito,
                         QWidget* controle, const QString& registro = {}, const QString& sufixoTitulo = {});

// Opens a document by kind ("Movimento", "Orçamento", "Ordem de Serviço", "Financeiro",
// "Produção", the union records) and record key.
// The commercial-documents screen opened on one document (its number and recno), installed by
// the shell; without it a document names the screen in the system's notice.
using AbridorMovimento = std::function<void(const QString& numero, const QString& recno)>;
void InstalarAbridorMovimento(AbridorMovimento abridor);
void AbrirDocumento(const QString& tipo, const QString& registro, QWidget* formulario = nullptr,
                    const QString& periodo = {}, const QString& dataInicial = {},
                    const QString& dataFinal = {});
