/*
 * Checks the registry that turns a routine's name into the code that makes a table. Each listed
 * entry must be found again by its name in any letter case, and an unknown name must give null and
 * a false result. The last two tests cover names that other code holds as text, where a
 * misspelling would show only at run time.
 */
#include "schema/version_check.h"
#include "schema/structuring.h"
#include "schema/table_registry.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

TEST(TableRegistry, EveryRegisteredNameIsUniqueAndFoundInAnyCase)
{
    const auto rotinas = RotinasTabelasRegistradas();
    // An empty registry would pass the loop below without checking anything.
    ASSERT_FALSE(rotinas.empty());
    QSet<QString> vistos;
    for (const RotinaTabela* r : rotinas) {
        const QString nome = QString::fromLatin1(r->nome);
        EXPECT_FALSE(vistos.contains(nome.toLower())) << "registered twice: " << nome.toStdString();
        vistos.insert(nome.toLower());
        // An entry may fill either field; with both empty it would be found but have nothing to
        // run.
        EXPECT_TRUE(r->metodo || r->rotina) << nome.toStdString();
        EXPECT_EQ(AcharRotinaTabela(nome), r) << nome.toStdString();
        EXPECT_EQ(AcharRotinaTabela(nome.toUpper()), r) << nome.toStdString();
    }
}

TEST(TableRegistry, AnUnknownNameIsReportedAndRunsNothing)
{
    // "Cria" begins many registered names and "CriaEstoqueX" extends one, so matching by prefix in
    // either direction would fail here.
    for (const char* nome : {"CriaTabelaQueNaoExiste", "", "Cria", "CriaEstoqueX"}) {
        EXPECT_EQ(AcharRotinaTabela(QString::fromLatin1(nome)), nullptr) << nome;
        EXPECT_FALSE(CriarTabelaRegistrada(QString::fromLatin1(nome), nullptr)) << nome;
    }
}

TEST(TableRegistry, TheTablesStartUpAndLoginNeedAreRegistered)
{
    for (const char* nome : {"CriaUsuario", "CriaVendedor", "CriaEmpresa", "CriaConfigGeral", "CriaCfBlob",
                             "CriaConfigDolmex", "CriaGradeMovimento", "CriaIbptax", "CriaEstoque", "CriaMaq",
                             "CriaConfigVersao", "CriarConfiguracaoBalcao"})
        EXPECT_NE(AcharRotinaTabela(QString::fromLatin1(nome)), nullptr) << nome;
}

// Every routine the structuring lists and the upgrade probes name resolves.
TEST(TableRegistry, EveryListedNameResolves)
{
    QStringList faltam;
    for (const QString& nome : NomesRotinasEstruturacao() + NomesRotinasSondas())
        if (!AcharRotinaTabela(nome))
            faltam << nome;
    faltam.removeDuplicates();
    EXPECT_TRUE(faltam.isEmpty()) << faltam.size()
                                  << " without a routine: " << faltam.join(", ").toStdString();
}
