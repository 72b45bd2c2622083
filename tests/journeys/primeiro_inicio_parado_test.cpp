// A first start stopped for real at each of its steps: the program runs as a process of its own
// (the test's driver of the start, its dialogs scripted), stops itself with SIGTERM or SIGKILL
// when it reaches the step, and the next start of the same installation goes on from what the
// stop left, or starts over where nothing was kept, up to the supervisor logged in; never a
// half-made database or settings file that blocks the shop. Each stop costs two real starts of
// the program (a few seconds each): the cases are split so that the shards run them side by side.
#include "shell/activation_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <optional>
#include <vector>

namespace {

struct Execucao
{
    bool parou = false; // ended by a signal
    int codigo = -1;    // the exit code, or the signal's number
    QStringList linhas; // its output
    QString erros;

    QStringList com(const QString& inicio) const
    {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(inicio))
                r << l.mid(inicio.size());
        return r;
    }
    QString resumo() const { return linhas.join('\n') + "\n--- stderr:\n" + erros.right(4000); }
};

// A step, the signal that stops it, and what the next start shows of what the stop left: the
// set-up dialog asked again (nothing was written), the structuring done again (the version is
// stored after the tables), and the login it ends at.
struct Parada
{
    QString passo;
    const char* sinal;
    bool configuraDeNovo;
    bool estruturaDeNovo;
    const char* login;
    // The folder holds only nivaro.ini with "LOCAL IP" before the first start.
    bool soIni = false;
};

class PrimeiroInicioParadoTest : public InstalacaoTeste
{
protected:
    // Each stop on an installation of its own, then the next start.
    void pararEContinuar(const std::vector<Parada>& casos);
    // The whole first start nobody stopped, once a process: what it leaves in the database, and
    // the tables it made and rows it wrote up to the structuring's end.
    void referencia();
    struct Referencia
    {
        QStringList retrato;
        int tabelas = 0, insercoes = 0;
    };
    inline static std::optional<Referencia> referencia_;

    // The program's first start on `pasta`, stopped by `sinal` at `passo` (none: the whole start).
    Execucao iniciar(const QString& pasta, const QString& passo = {}, const QString& sinal = {})
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("HOME", raiz.path() + "/home");
        ambiente.remove("ZEFRA_PARAR_EM");
        ambiente.remove("ZEFRA_PARAR_SINAL");
        if (!passo.isEmpty()) {
            ambiente.insert("ZEFRA_PARAR_EM", passo);
            ambiente.insert("ZEFRA_PARAR_SINAL", sinal);
        }
        p.setProcessEnvironment(ambiente);
        p.start(ZEFRA_PRIMEIRO_INICIO_TESTE, {pasta});
        Execucao e;
        // Not a speed goal: a start caught in a modal loop never ends.
        if (!p.waitForFinished(150000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the start on " << pasta.toStdString() << " did not end";
        }
        e.parou = p.exitStatus() == QProcess::CrashExit;
        e.codigo = p.exitCode();
        e.linhas = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        e.erros = QString::fromUtf8(p.readAllStandardError());
        return e;
    }

    // What a start made in the installation's two databases: each table with its columns and
    // its rows counted, one line a table.
    QStringList retrato(const QString& banco)
    {
        QStringList r;
        for (const QString& b : {banco, banco + "tmp"}) {
            const auto tabelas = admin.query(
                "select t.table_name, count(c.column_name) from information_schema.tables t join "
                "information_schema.columns c on c.table_schema=t.table_schema and c.table_name=t.table_name "
                "where t.table_schema='" +
                b + "' and t.table_type='BASE TABLE' group by t.table_name");
            for (const auto& linha : tabelas.rows) {
                const QString tabela = linha[0].value_or(QString());
                // The month's log of what the program did ("lgMMYYYY") differs from start to start.
                if (QRegularExpression("^lg[0-9]{6}$").match(tabela.toLower()).hasMatch())
                    continue;
                const auto n = admin.query("select count(*) from `" + b + "`.`" + tabela + "`");
                r << QString("%1.%2 colunas=%3 linhas=%4")
                         .arg(b == banco ? "rede" : "tmp", tabela, linha[1].value_or(QString()),
                              n.rows[0][0].value_or(QString()));
            }
        }
        r.sort();
        return r;
    }

    QString valor(const QString& banco, const QString& sql)
    {
        admin.execute("use " + banco);
        const auto r = admin.query(sql);
        return r.rows.empty() || r.rows[0].empty() ? QString() : r.rows[0][0].value_or(QString());
    }
};

} // namespace

void PrimeiroInicioParadoTest::referencia()
{
    QDir().mkpath(raiz.path() + "/home");
    if (referencia_)
        return;
    const QString banco = nome + "p0";
    const QString pasta = raiz.path() + "/" + banco;
    ASSERT_TRUE(QDir().mkpath(pasta));
    admin.execute("create database " + banco);
    admin.execute("create database " + banco + "tmp");
    const Execucao inteiro = iniciar(pasta);
    ASSERT_EQ(inteiro.codigo, 0) << inteiro.resumo().toStdString();
    ASSERT_EQ(inteiro.com("USUARIO "), QStringList{"DONA SUPERVISOR"}) << inteiro.resumo().toStdString();
    const QRegularExpressionMatch contagem = QRegularExpression("^tabelas=([0-9]+) insercoes=([0-9]+)$")
                                                 .match(inteiro.com("ESTRUTURADO ").value(0));
    ASSERT_TRUE(contagem.hasMatch()) << inteiro.resumo().toStdString();
    referencia_ = Referencia{retrato(banco), contagem.captured(1).toInt(), contagem.captured(2).toInt()};
    admin.execute("drop database if exists " + banco);
    admin.execute("drop database if exists " + banco + "tmp");
}

void PrimeiroInicioParadoTest::pararEContinuar(const std::vector<Parada>& casos)
{
    // What a first start that nobody stopped leaves, the database each stop's next start must
    // leave too.
    referencia();
    ASSERT_TRUE(referencia_);
    const QStringList& esperado = referencia_->retrato;
    int n = 0;
    for (const Parada& c : casos) {
        SCOPED_TRACE(c.passo.toStdString() + (c.soIni ? " (the folder holding only nivaro.ini)" : ""));
        // An installation of its own: its folder holding only where the data lives is not yet
        // known, its two databases named after the folder on the test server.
        const QString banco = nome + "p" + QString::number(++n);
        const QString pasta = raiz.path() + "/" + banco;
        ASSERT_TRUE(QDir().mkpath(pasta));
        admin.execute("create database " + banco);
        admin.execute("create database " + banco + "tmp");
        if (c.soIni) {
            QFile f(pasta + "/nivaro.ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("LOCAL IP\r\n");
        }

        const Execucao primeiro = iniciar(pasta, c.passo, c.sinal);
        EXPECT_TRUE(primeiro.parou) << "the start never reached " << c.passo.toStdString() << ":\n"
                                    << primeiro.resumo().toStdString();
        EXPECT_EQ(primeiro.codigo, QString(c.sinal) == "KILL" ? SIGKILL : SIGTERM);
        EXPECT_EQ(primeiro.com("PASSO ").value(primeiro.com("PASSO ").size() - 1), c.passo);

        const Execucao seguinte = iniciar(pasta);
        EXPECT_FALSE(seguinte.parou) << seguinte.resumo().toStdString();
        EXPECT_EQ(seguinte.codigo, 0) << seguinte.resumo().toStdString();
        EXPECT_EQ(seguinte.com("CONFIGURACAO").size(), c.configuraDeNovo ? 1 : 0)
            << seguinte.resumo().toStdString();
        const QStringList mensagens = seguinte.com("MENSAGEM ");
        EXPECT_EQ(mensagens,
                  c.estruturaDeNovo ? QStringList{" todos os arquivo foram indexados !!! "} : QStringList{})
            << seguinte.resumo().toStdString();
        ASSERT_EQ(seguinte.com("LOGIN ").size(), 1) << seguinte.resumo().toStdString();
        EXPECT_TRUE(seguinte.com("LOGIN ").first().startsWith(c.login)) << seguinte.resumo().toStdString();
        EXPECT_EQ(seguinte.com("USUARIO "), QStringList{"DONA SUPERVISOR"})
            << seguinte.resumo().toStdString();
        // The modal windows the start ran: the set-up dialog when asked, the notice of the
        // abnormal stop when the supervisor was in; nothing else.
        QStringList janelas;
        if (c.configuraDeNovo)
            janelas << "TConfiguracaoMySql";
        if (QString(c.login) != "Primeira Senha") {
            janelas << "TFrmAviso";
            EXPECT_EQ(seguinte.com("AVISO ").size(), 1);
            EXPECT_TRUE(seguinte.com("AVISO ").value(0).contains("foi desligado de maneira incorreta"))
                << seguinte.resumo().toStdString();
        }
        EXPECT_EQ(seguinte.com("JANELAS "), QStringList{janelas.join(',')})
            << seguinte.resumo().toStdString();

        // What the shop has: where the data lives, every declared table, one supervisor.
        QFile ini(pasta + "/nivaro.ini");
        EXPECT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_EQ(ini.readAll(), "LOCAL IP\r\n");
        EXPECT_GT(
            valor(banco, "select count(*) from information_schema.tables where table_schema='" + banco + "'")
                .toInt(),
            300);
        EXPECT_EQ(valor(banco, "select count(*) from vendedor where tipousuario='SUPERVISOR'"), "1");
        // Every table, column and seed row a whole first start makes; nothing half-made.
        const QStringList feito = retrato(banco);
        QStringList diferencas;
        for (const QString& l : esperado)
            if (!feito.contains(l))
                diferencas << "missing or other: " + l;
        for (const QString& l : feito)
            if (!esperado.contains(l))
                diferencas << "found: " + l;
        EXPECT_EQ(diferencas, QStringList{});

        admin.execute("drop database if exists " + banco);
        admin.execute("drop database if exists " + banco + "tmp");
    }
}

// Before the database: inside the set-up dialog (nothing written: the next start asks again), once
// it wrote where the data lives, and along the activation (connected; the data module made).
TEST_F(PrimeiroInicioParadoTest, ParadoAntesDoBancoDeDados)
{
    pararEContinuar({
        {"configuracao", "TERM", true, true, "Primeira Senha"},
        {"configuracao-gravada", "KILL", false, true, "Primeira Senha"},
        {"andamento-17", "TERM", false, true, "Primeira Senha"},
        {"andamento-23", "KILL", false, true, "Primeira Senha"},
    });
}

// Inside the structuring: a group of tables begun, a table just made (before its seed rows) and a
// seed half-written, at a quarter, half and three quarters of what a whole start makes. The
// version is stored after the tables, so the next start structures again and makes what is
// missing, each seed whole.
TEST_F(PrimeiroInicioParadoTest, ParadoNaEstruturacao)
{
    referencia();
    ASSERT_TRUE(referencia_);
    ASSERT_GT(referencia_->tabelas, 100);
    ASSERT_GT(referencia_->insercoes, 100);
    const auto em = [](const char* passo, int total, int quartos) {
        return QString("%1-%2").arg(passo).arg(total * quartos / 4);
    };
    pararEContinuar({
        {"progresso-1", "TERM", false, true, "Primeira Senha"},
        {em("tabela", referencia_->tabelas, 1), "KILL", false, true, "Primeira Senha"},
        {em("insercao", referencia_->insercoes, 1), "KILL", false, true, "Primeira Senha"},
        {em("insercao", referencia_->insercoes, 2), "KILL", false, true, "Primeira Senha"},
        {em("insercao", referencia_->insercoes, 3), "KILL", false, true, "Primeira Senha"},
        {"progresso-4", "TERM", false, true, "Primeira Senha"},
    });
}

// After the structuring: at its box (the database made, no supervisor yet; also with a folder
// that held only nivaro.ini), at the login of the first password, and once the supervisor is in.
TEST_F(PrimeiroInicioParadoTest, ParadoDepoisDaEstruturacao)
{
    pararEContinuar({
        {"indexados", "TERM", false, false, "Primeira Senha"},
        {"indexados", "TERM", false, false, "Primeira Senha", true},
        {"login", "TERM", false, false, "Primeira Senha"},
        {"senha-gravada", "TERM", false, false, "Acesso ao Módulo"},
    });
}
