#pragma once

#include <QString>

class Connection;
class QComboBox;
class QListWidget;
class QProgressBar;
class QTreeWidget;
class QWidget;

// Lists, combos and trees filled from tables. A null connection means the shared `Rede`.

void CarregarCombo(QComboBox* combo, Connection* conexao, const QString& tabela, const QString& coluna,
                   const QString& condicao, const QString& ordem, bool brancoPrimeiro, bool limpar);
// condicao may be "Primeira Maiuscula": no condition, and the values get capital initials.
// The control is a combo box or a list.
void CarregarListaDistinta(QWidget* controle, Connection* conexao, const QString& tabela,
                           const QString& coluna, const QString& condicao, bool limpar);
// Adds the distinct values of a column to a check list (not emptied first) and checks the
// item at each row's position when marcado.
void CarregarCheckList(QListWidget* lista, Connection* conexao, const QString& tabela, const QString& campo,
                       const QString& condicao, bool marcado);

// The picture number of a node of the settings tree is kept under this role.
inline constexpr int PapelImagemArvore = 0x0100 + 1; // Qt::UserRole + 1
// Fills a tree of settings or rights (four levels); returns how many entries matched the
// search text.
int MontarArvoreConfig(QTreeWidget* arvore, QProgressBar* medidor, QWidget* painel, Connection* conexao,
                       const QString& sql, bool expandir, bool imagensDaTabela, const QString& busca);
