#include "fiscal/dfe/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A Boolean is read as Windows reads it from a profile: the value as an integer, any number
// other than zero true; what is not a number keeps the caller's default.
TEST(IniFileLogico, QualquerNumeroDiferenteDeZeroELigado)
{
    struct Caso
    {
        const char* valor;
        bool comPadraoFalso;
        bool comPadraoVerdadeiro;
    };
    const Caso casos[] = {
        {"1", true, true},    {"0", false, false},          {"2", true, true},
        {"-1", true, true},   {"10", true, true},           {"+3", true, true},
        {" 2 ", true, true},  {"-0", false, false},         {"00", false, false},
        {"true", true, true}, {"FALSE", false, false},      {"True", true, true},
        {"", false, true},    {"sim", false, true},         {"1a", false, true},
        {"2.5", false, true}, {"99999999999", false, true},
    };

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("config.ini"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("[Geral]\r\n");
    for (size_t i = 0; i < std::size(casos); ++i)
        arquivo.write(QStringLiteral("Chave%1=%2\r\n").arg(i).arg(QLatin1String(casos[i].valor)).toUtf8());
    arquivo.close();

    IniFile ini(caminho);
    ASSERT_TRUE(ini.Carregar());
    for (size_t i = 0; i < std::size(casos); ++i) {
        const QString chave = QStringLiteral("Chave%1").arg(i);
        EXPECT_EQ(ini.LerLogico(QStringLiteral("geral"), chave, false), casos[i].comPadraoFalso)
            << "valor '" << casos[i].valor << "'";
        EXPECT_EQ(ini.LerLogico(QStringLiteral("geral"), chave, true), casos[i].comPadraoVerdadeiro)
            << "valor '" << casos[i].valor << "'";
    }
    // A key that is not in the file, or a section that is not, keeps the default.
    EXPECT_TRUE(ini.LerLogico(QStringLiteral("Geral"), QStringLiteral("Ausente"), true));
    EXPECT_FALSE(ini.LerLogico(QStringLiteral("Outra"), QStringLiteral("Chave0"), false));
}

} // namespace
