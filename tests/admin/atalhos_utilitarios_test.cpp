/*
 * Stores a command line for a temporary script in the configuration table, loads the shortcuts
 * from there, starts the third one and compares the arguments the script recorded with those
 * expected.
 */
#include "support/zefra_test.h"

#include "admin/atalhos_utilitarios.h"
#include "core/db/machine_tables.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

class AtalhosUtilitariosTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
};

// The shortcut's line is a program and its arguments: nothing in it is read by a shell.
TEST_F(AtalhosUtilitariosTest, TheCommandStartsDetachedWithItsArgumentsAndNoShell)
{
    QTemporaryDir pasta;
    const QString script = pasta.filePath("atalho.sh");
    const QString saida = pasta.filePath("argumentos.txt");
    const QString invasor = pasta.filePath("invadido");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The list is written under a temporary name and then renamed, so once the awaited file
        // exists it is already complete.
        f.write(("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + saida + ".tmp'\nmv '" + saida +
                 ".tmp' '" + saida + "'\n")
                    .toUtf8());
        // Closing flushes the script and releases the write handle; Linux refuses to execute a
        // file still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    tabelas({NomeTabelaConfigGrl});
    db->exec("update " + NomeTabelaConfigGrl + " set HintBotao3='', ExecBotao3='\"" + script +
             "\" \"dois nomes\" ; touch " + invasor + "'");
    const AtalhosUtilitarios a = LerAtalhosUtilitarios();
    ASSERT_TRUE(a.lidos);
    // Button numbers start at 1 in the columns and at 0 here, so ExecBotao3 is read from index 2.
    EXPECT_TRUE(a.botoes[2].dica.isEmpty());
    ASSERT_TRUE(IniciarAtalho(a.botoes[2].comando));
    // The detached script may still be running when the start call returns, hence the wait of up
    // to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(saida); }, 10000));
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "dois nomes\n;\ntouch\n" + invasor + "\n");
    EXPECT_FALSE(QFile::exists(invasor));
    EXPECT_FALSE(IniciarAtalho("   "));
    EXPECT_FALSE(IniciarAtalho(pasta.filePath("nao-existe")));
}

} // namespace
