#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {
// An environment variable set for the length of a case.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};
} // namespace

// A Brazilian desktop's locale writes numbers with a decimal comma, and the application object takes
// the user's locale. The C library's conversions, which the notes' XML and the SQL go through, keep
// the point all the same. Checked in a fresh run of this program (the "threadsafe" death-test style
// starts it anew with only this case), whose application object is built under a Brazilian locale.
TEST(Application, TheCLibraryKeepsTheDecimalPointUnderABrazilianLocale)
{
    // A Brazilian locale of our own: the machine may carry none compiled.
    QTemporaryDir locales;
    ASSERT_TRUE(locales.isValid());
    QProcess::execute("localedef", {"-i", "pt_BR", "-f", "UTF-8", locales.filePath("pt_BR.UTF-8")});
    const ScopedEnv locpath("LOCPATH", locales.path().toLocal8Bit());
    const std::string antes = std::setlocale(LC_NUMERIC, nullptr);
    const bool comVirgula = std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") && std::strtod("4.5", nullptr) == 4.0;
    std::setlocale(LC_NUMERIC, antes.c_str());
    if (!comVirgula)
        GTEST_SKIP() << "no Brazilian locale can be built on this machine";

    const ScopedEnv idioma("LC_ALL", "pt_BR.UTF-8");
    const std::string estilo = ::testing::FLAGS_gtest_death_test_style;
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            char escrito[16];
            std::snprintf(escrito, sizeof escrito, "%.1f", 4.5);
            std::_Exit(std::strtod("4.5", nullptr) == 4.5 && std::strcmp(escrito, "4.5") == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::testing::FLAGS_gtest_death_test_style = estilo;
}
