#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The exchange's four operations over the packages, the FTP server of this workstation's
// settings (enderecoftp, usuarioftp, senhaftp) and the folders under the installation's
// "internet": each answers the message to show (empty when nothing is to be said).
struct ResultadoIntercambio
{
    bool ok = false;
    QString mensagem;
    QString tipo = QStringLiteral("ERRO"); // the message box's kind
    QColor cor = {};                       // its colour; none: green when ok, red otherwise
};

// The package's name: the company's first 8 characters, trimmed, ".zip", in lower case as the
// FTP transfer writes it; a folder separator among them becomes "_".
QString NomePacote(const QString& empresa);
// Deletes every file of the folders of packages to send and received ("internet/enviar",
// "internet/recebido"), as the exchange panel does when it opens; the capture's folder stays.
void LimparPastasIntercambio();
// The settings the exchange needs; the message when one is missing.
QString FaltaConfiguracaoIntercambio();

ResultadoIntercambio MatrizEnviarFilial(const QStringList& escolhas, const QDate& inicio, const QDate& fim);
ResultadoIntercambio FilialEnviarMatriz(const QDate& inicio, const QDate& fim);
ResultadoIntercambio FilialReceberMatriz(const QDate& inicio, const QDate& fim);
ResultadoIntercambio MatrizReceberFilial(const QStringList& filiais, const QDate& inicio, const QDate& fim);

// The balances of the products (company, code) a merge moved, each recounted from its movement
// once the merge is written (the count reads on a connection of its own); its two log entries go
// under `operacao`.
void RecontarMovimentados(const QList<QPair<QString, QString>>& produtos, const QString& empresa,
                          const QDate& inicio, const QDate& fim,
                          const QString& operacao = "Capturar Internet");
