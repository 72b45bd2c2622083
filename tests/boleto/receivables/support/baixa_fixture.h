#pragma once

#include "boleto/receivables/baixa_retorno.h"
#include "support/zefra_test.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <tuple>
#include <vector>

// A settlement from a return file run to its end: the refusal it raised (empty when it went
// through), the report it wrote and how many titles it settled.
struct DesfechoBaixa
{
    QString recusa;
    QStringList relatorio;
    int baixados = 0;
};
DesfechoBaixa TentarBaixa(const ParametrosBaixaRetorno& p);

// A shop database with the receivables, bank accounts, banks, counters and companies, this
// machine's boleto work and selection tables on the scratch database, and a folder for return
// files.
class BaixaRetornoTest : public ZefraTest
{
protected:
    void SetUp() override;
    QString hint() const override { return "bx"; }
    bool scratch() const override { return true; }
    bool usaModelo() const override { return true; }

    // An account of a bank ("237", "BRADESCO") with its company.
    void conta(const QString& clienteConta, const QString& codigoBanco, const QString& nomeBanco);
    // An open receivable of the account with the boleto number; returns its recno.
    QString receber(const QString& numero, double previsto, const QString& conta = QStringLiteral("CC1"),
                    const QString& tipo = QStringLiteral("2"));
    // A row of this machine's work table, of the expected value given as the column's text.
    void trabalho(const QString& documento, const QString& conta,
                  const QDate& vencimento = QDate(2025, 3, 31),
                  const QString& valor = QStringLiteral("150.5"));
    // A return file of these lines (Windows-1252, CR LF) in the folder; returns its name.
    QString arquivo(const QStringList& linhas, const QString& nome = QStringLiteral("retorno.ret"));
    // The rows of a query, cells joined by "|".
    QStringList linhas(const QString& sql);
    // The log rows of the settlement.
    QStringList logsDaBaixa();

    // Fields written over a return file's lines: line, position (from 1), text.
    using CamposDoArquivo = std::vector<std::tuple<int, int, const char*>>;
    // One return of a paid title settled with each of two accounts of one bank, `outra` first:
    // `daConta` is the fixture's branch 0123, account 0012345-6 and code 123, `outra` has its own
    // branch, account and code. Each account has an open receivable of the title's number; the
    // file is `retorno` of that number with `campos` written over it.
    struct BaixaPorDuasContas
    {
        QString arquivo;            // the file's name, as the settlement names it
        QString daOutra, doArquivo; // the receivables' recnos
        DesfechoBaixa pelaOutra, pelaConta;
    };
    BaixaPorDuasContas baixarPorDuasContas(const QString& daConta, const QString& outra,
                                           const QString& codigoBanco, const QString& nomeBanco,
                                           const QString& numero,
                                           const std::function<QStringList(const QString&)>& retorno,
                                           const CamposDoArquivo& campos);

    QTemporaryDir pasta;
};

// A CNAB 400 return of bank 237 with one detail per title: nosso número, occurrence code,
// received value, interest and tariff in cents, occurrence and credit dates (ddMMyy, blank
// for none).
struct TituloRetorno237
{
    QString nossoNumero;
    QString ocorrencia = QStringLiteral("06");
    qint64 recebido = 0;
    qint64 juros = 0;
    qint64 tarifa = 0;
    QString dataOcorrencia = QStringLiteral("100325");
    QString dataCredito = QStringLiteral("110325");
};
QStringList Retorno237(const std::vector<TituloRetorno237>& titulos);
