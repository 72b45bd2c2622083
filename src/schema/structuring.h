#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>

// The structuring run: brings a database up to the table catalogue by calling the schema
// data module's creation methods group by group. Groups: "rede" (the shared tables of an
// edition: "Básico", "Sindicato", "Pet", "Tarvel", "Clínica", "Produção"), "maq" (this
// workstation's tables) and "tmp" (the scratch work tables). A filter rebuilds only the
// entries it names. An empty progress text ends the run with its finishing steps. False when an
// entry's routine is unknown to this build (it is logged and listed with the tables not
// created; the other entries still run).
bool EstruturarTabelas(const QString& texto, const QString& edicao, const QString& grupo,
                       const QString& filtro = {}, int maximo = 80, const QString& naoUsado = {});
// Makes a missing table by its declaration: the shared tables of every edition and this
// workstation's tables (word + machine code) whose name it is. False when no declaration
// names it.
bool CriarTabelaDeclarada(const QString& tabela);
// Makes sure this machine's local tables exist.
void EstruturarTabelasLocais(const QString& texto = {});

// Rebuilds this machine's checkout record table, cfbalcao + machine code.
void CriarConfiguracaoBalcao(Connection* conexao = nullptr);
// Makes sure `usuario` has `logoff` and this machine's settings table exists, then names the
// per-machine tables.
void VerificarConfiguracaoMaquina();
// Refreshes the network flags when they are older than the program's list; makes sure this
// machine's tax table exists.
void VerificarConfiguracaoBlob();
// Makes sure this machine's adjustment, payables and settings tables exist; refreshes this
// machine's flags when they are older than the program's list.
void VerificarTabelasLocais();

// The names of the structuring lists that no registered routine answers.
QStringList RotinasDesconhecidas();
// Every routine name the structuring lists give, editions and machine groups, once each.
QStringList NomesRotinasEstruturacao();
