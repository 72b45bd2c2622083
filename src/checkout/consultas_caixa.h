#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The connections of the checkout: the shop's shared database, this machine's own database
// (the checkout items and record) and this machine's scratch database (serials, payment lines).
Connection* ConexaoCaixaRede();
Connection* ConexaoCaixaLocal();
Connection* ConexaoCaixaTmp();

// Small reads and writes of the checkout rules. Every value placed in the text went through
// ColocarAspas (or is a number written by ValorSql).
// The first column of the first row; empty when there is none.
QString ValorCaixa(const QString& sql, Connection* conexao);
// The columns of the first row; empty when there is none.
QStringList LinhaCaixa(const QString& sql, Connection* conexao);
bool ExisteCaixa(const QString& sql, Connection* conexao);
// A number of a row LinhaCaixa read, as QString::toDouble reads it (0 for a null or empty one);
// the server's plain decimals are read without its conversions.
double NumeroCaixa(const QString& texto);
// Runs one statement; a failure passes on as SqlError.
void ExecutarCaixa(const QString& sql, Connection* conexao);
// The consumer's tax number typed for the note, kept on the posted sale: the checkout record that
// held it is cleared with the sale, and a note issued later reads the sale's own recipient. False
// when it could not be written (the sale stands posted either way).
bool GravarDestinatarioVenda(const QString& empresa, const QString& numero, const QString& cpf);

// This machine's checkout tables: "itbalcao" + the machine code and "cfbalcao" + the code;
// "tempserial" + the code on the scratch database.
QString TabelaItensCaixa();
QString TabelaRegistroCaixa();
QString TabelaSerialCaixa();

// An amount with thousands marks and two decimals ("1.234,56"), as the screens show it.
QString ValorTela(double valor);
// The logged-in user's name followed by the text, as the checkout's messages begin.
QString ComUsuario(const QString& texto);

// The ICMS rate of sales into the customer's state (`estado.IcmsVenda` of its `UF`) when the
// customer (its display name, `cliente.Fantasia`, as the cash desk holds it) has a tax number, a
// state and a state registration; else 0.
double IcmsVendaCliente(const QString& cliente);
// The same as a statement's value ("null" for no customer), for a read that takes it with others.
QString SqlIcmsVendaCliente(const QString& cliente);
