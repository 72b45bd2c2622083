#pragma once

#include "admin/ui/backup_tabelas.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Backup / Restaura": the tables to save (all ticked) or the tables whose archives lie in the
// chosen folder (none ticked), the folder, and the run. Mode 1 saves, mode 2 restores.
class TBackupArq : public QDialog
{
    Q_OBJECT
public:
    explicit TBackupArq(QWidget* parent = nullptr);

    // Opens the screen modally in the mode, on the installation folder `pasta`. `pedirDireito`:
    // a backup started by hand from the utilities needs the right "utilitariofazerbackup"; the
    // backup the program offers on leaving is open to every user.
    static void Abrir(int modo, const QString& pasta, bool pedirDireito = false);
    // Ends the program after a restore: every workstation then starts again from the restored
    // settings, rights and counters instead of working on the copies it holds in memory. Tests
    // put a recorder here.
    static std::function<void()> EncerrarPrograma;

    void Preparar(int modo, const QString& pasta);
    // Lists the tables for the mode and the current folder.
    void MontarLista();
    // The archives of the current folder in the file grid.
    void ListarArquivos();
    void MarcarClick();
    void EscolherPastaClick();
    void ExecutaBackupClick();

    // The current folder: the destination of a backup, the origin of a restore.
    QString PastaAtual;
    int Modo = 1;
    bool PedirDireito = false; // "Siga" of a backup asks "utilitariofazerbackup"
    QString PastaBase;
    QList<LinhaCatalogoBackup> Linhas; // the rows of Box, in its order

    QLabel* TituloArquivos;
    QListWidget* Box;
    QPushButton* Marcar;
    QLabel* NomeDiretorio;
    QTableWidget* ListaArquivo;
    QPushButton* BtPasta;
    QCheckBox* CkReparar;
    QWidget* PnStatus;
    QLabel* Atuando;
    QProgressBar* Progresso;
    QPushButton* ExecutaBackup;
    QPushButton* Saida;

private:
    QList<LinhaCatalogoBackup> Marcadas() const;
    // The status panel for a run over `total` tables, and what it tells of each table.
    void IniciarStatus(int total);
    AndamentoTabelas Andamento(const QString& acao);
    void Salvar();
    void Restaurar();
};
