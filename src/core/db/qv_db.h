#pragma once

#include "platform/sql/connection.h"

#include <QString>

// The connection data module: every connection of the workstation. One global instance,
// `QvDb`, created by the global-state form. All connections are MariaDB connections.
class TQvDb
{
public:
    TQvDb();
    ~TQvDb(); // DataModuleDestroy: disconnects in the module's order

    Connection Rede{"Rede"};               // the shop's shared database
    Connection RedeTmp{"RedeTmp"};         // the scratch database on the shared server
    Connection Local{"Local"};             // this machine's database
    Connection Tmp{"Tmp"};                 // this machine's scratch database
    Connection zCriar{"zCriar"};           // creates tables
    Connection zComparador{"zComparador"}; // compares and alters tables
    Connection ArqCaptura{"ArqCaptura"};   // the local database "captura", read-only
    Connection Net{"Net"};
    Connection Google{"Google"};
    Connection ConexaoTroper{"ConexaoTroper"};

    void RedeAfterConnect(Connection& connection);
    void FecharModulo();
    void CarregaSenha();
    void LerIP();
    void LerSenha();

    // This machine's settings tables (configgrl + machine code, cfgrlblob + machine code) and the
    // network's version table; callers set NomeTabelaConfigGrl and NomeTabelaCfgrlblob first.
    void CriaConfigVersao(Connection* conexao);
    void CriaConfigMaq(const QString& tipo = {}, Connection* conexao = nullptr);
    void EfetivaCriacaoConfigLocal();
    void CriaMaqCfGrlBlob(Connection* conexao = nullptr);
};

extern TQvDb* QvDb;

// The global connection module, created on first use when start-up has not created it. On a
// worker thread that named a module of its own (ModuloDaThread) it is that module.
TQvDb& QvDbGlobal();

// Points a module made for a worker thread at the same databases as `origem` (the shop's and this
// machine's), without the main module's after-connect work; the connections open on first use.
void ApontarModuloDaThread(const TQvDb& origem, TQvDb& modulo);

// For as long as it lives, the routines the calling thread runs reach `modulo`'s connections
// through QvDbGlobal() and ConexaoRede(): a worker thread (the NFC-e re-send) works on
// connections of its own, never on the ones the main thread is using.
class ModuloDaThread
{
public:
    explicit ModuloDaThread(TQvDb& modulo);
    ~ModuloDaThread();
    ModuloDaThread(const ModuloDaThread&) = delete;
    ModuloDaThread& operator=(const ModuloDaThread&) = delete;

private:
    TQvDb* anterior_;
};

// The shop's shared database of the global module: the connection most routines read and write.
Connection* ConexaoRede();
