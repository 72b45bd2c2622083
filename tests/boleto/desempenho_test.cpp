#include "support/boleto_teste.h"

#include "boleto/engine/regra_digito.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// Figures only: run with --gtest_also_run_disabled_tests, one core (taskset).
TEST(Desempenho, DISABLED_CodigoDeBarrasELinhaDigitavel)
{
    constexpr int kTitulos = 1000000;
    auto b = NovoBoleto(cobBancoSulcredi);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    QElapsedTimer relogio;
    relogio.start();
    qint64 soma = 0;
    QStringList codigos;
    codigos.reserve(1000);
    for (int i = 0; i < kTitulos; ++i) {
        t.SetNossoNumero(QString::number(i));
        t.SetValorDocumento(Decimal::deCentavos(100 + i));
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        soma += b->Banco.MontarLinhaDigitavel(codigo, t).size();
        if (i < 1000)
            codigos << codigo;
    }
    const double segundos = relogio.nsecsElapsed() / 1e9;
    // The bare loop: the general digit and the three field digits over the same kind of digits.
    relogio.restart();
    for (int i = 0; i < kTitulos; ++i) {
        const QString& c = codigos.at(i % 1000);
        soma += CalcularDigito(regras::DigitoCodigoBarras(), c).resto;
        soma += CalcularDigito(regras::Modulo10(), QStringView(c).mid(24, 10)).resto;
        soma += CalcularDigito(regras::Modulo10(), QStringView(c).mid(34, 10)).resto;
        soma += CalcularDigito(regras::Modulo10(), QStringView(c).mid(19, 5)).resto;
    }
    const double nu = relogio.nsecsElapsed() / 1e9;
    std::printf(
        "bar code + digitable line: %d titles in %.3f s = %.0f per second; bare mod-10/11 loop %.3f s = %.0f "
        "per second (ratio %.1f) [%lld]\n",
        kTitulos, segundos, kTitulos / segundos, nu, kTitulos / nu, segundos / nu,
        static_cast<long long>(soma));
}

TEST(Desempenho, DISABLED_Remessa400DoBanco089)
{
    constexpr int kTitulos = 10000;
    auto b = NovoBoleto(cobBancoCredisan);
    b->Cedente.Convenio = QStringLiteral("314159");
    for (int i = 0; i < kTitulos; ++i) {
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 3, 31), 1000 + i, QString::number(i + 1), QString::number(i + 1));
        t.CodigoMoraJuros = cjTaxaMensal;
        t.CodigoMulta = cmPercentual;
        t.ValorMoraJuros = Decimal(2);
    }
    QTemporaryDir dir;
    b->DirArqRemessa = dir.path();
    QElapsedTimer relogio;
    relogio.start();
    const QString nome = b->GerarRemessa(1);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    QFile lido(nome);
    lido.open(QIODevice::ReadOnly);
    const QByteArray conteudo = lido.readAll();
    relogio.restart();
    QFile simples(dir.filePath(QStringLiteral("simples.txt")));
    simples.open(QIODevice::WriteOnly);
    for (const QByteArray& linha : conteudo.split('\n'))
        simples.write(QString::fromLatin1(linha).toLatin1() + '\n');
    simples.close();
    const double texto = relogio.nsecsElapsed() / 1e9;
    std::printf(
        "CNAB 400 remittance of %d titles (bank 089) to disk: %.3f s; the same lines as plain text %.3f s "
        "(ratio %.1f)\n",
        kTitulos, segundos, texto, segundos / texto);
}

} // namespace
