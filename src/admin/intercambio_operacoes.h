#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The exchange's four operations over the packages, the FTP server of this workstation's
// settings (enderecoftp, usuarioftp, senhaftp) and the folders under the installation's
// "internet": each answers the message to show (empty when nothing is to be said).
struct ResultadoIntercambio
{
    bool ok = false;
    QString mensagem;
};

// The package's name: the company's first 8 characters, trimmed, ".zip", in lower case as the
// FTP transfer writes it.
QString NomePacote(const QString& empresa);
// The settings the exchange needs; the message when one is missing.
QString FaltaConfiguracaoIntercambio();

ResultadoIntercambio MatrizEnviarFilial(const QStringList& escolhas, const QDate& inicio, const QDate& fim);
ResultadoIntercambio FilialEnviarMatriz(const QDate& inicio, const QDate& fim);
ResultadoIntercambio FilialReceberMatriz(const QDate& inicio, const QDate& fim);
ResultadoIntercambio MatrizReceberFilial(const QStringList& filiais, const QDate& inicio, const QDate& fim);
// The capture from disk: the company's package left in "internet/local" merged as a branch's.
ResultadoIntercambio CapturarDoDisco(const QString& empresa, const QDate& inicio, const QDate& fim);
