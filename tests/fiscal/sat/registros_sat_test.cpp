// The records of the SAT engine: the device's answer line, the status layout's dates, the folder
// rule of the saved files and the settings' own rules.

#include "fiscal/sat/device/sat_registros.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// One answer line as the device would send it and what it must read as. The cases fill it by
// position, so a field moved here changes the meaning of each case in the list below.
struct CasoResposta
{
    const char* texto;
    int sessao, codigo, alerta;
    const char* mensagem;
    int codigoSefaz;
    const char* mensagemSefaz;
};

class RespostaSat : public ::testing::TestWithParam<CasoResposta>
{
};

} // namespace

// A fresh TZEDiSATResposta is read in each case, so a field that Ler leaves alone shows its
// starting value, as the zeros and empty texts of "Erro interno" do.
TEST_P(RespostaSat, ReadsTheFieldsByPosition)
{
    const CasoResposta& c = GetParam();
    TZEDiSATResposta r;
    r.Ler(QString::fromUtf8(c.texto));
    EXPECT_EQ(r.NumeroSessao, c.sessao);
    EXPECT_EQ(r.CodigoRetorno, c.codigo);
    EXPECT_EQ(r.CodigoAlerta, c.alerta);
    EXPECT_EQ(r.MensagemRetorno, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(r.CodigoSEFAZ, c.codigoSefaz);
    EXPECT_EQ(r.MensagemSEFAZ, QString::fromUtf8(c.mensagemSefaz));
    EXPECT_EQ(r.Texto, QString::fromUtf8(c.texto));
}

// The third field decides the layout: in "5|08000|SAT em operação|7|Mensagem" it is no number, so
// it is the message and the alert stays 0. With three fields, as in "9|06001|1234", the codes are
// still read but the whole line becomes the message. Codes that are not numbers, as "x" and "abc",
// read as 0.
INSTANTIATE_TEST_SUITE_P(Respostas, RespostaSat,
                         ::testing::Values(CasoResposta{"123|06000|0000|Emitido|0|Autorizado", 123, 6000, 0,
                                                        "Emitido", 0, "Autorizado"},
                                           CasoResposta{"Erro interno", 0, 0, 0, "Erro interno", 0, ""},
                                           CasoResposta{"5|08000|SAT em operação|7|Mensagem", 5, 8000, 0,
                                                        "SAT em operação", 7, "Mensagem"},
                                           CasoResposta{"9|06001|1234", 9, 6001, 1234, "9|06001|1234", 0, ""},
                                           CasoResposta{"x|abc|m|n|o", 0, 0, 0, "m", 0, "o"}));

TEST(StatusSat, DatesReadAsFarAsTheyGo)
{
    EXPECT_EQ(LerDataStatusSAT(QStringLiteral("20240305143015")),
              QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    // A date without a time reads as midnight; a month 13 gives an invalid date instead of rolling
    // into the next year.
    EXPECT_EQ(LerDataStatusSAT(QStringLiteral("20240305")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_FALSE(LerDataStatusSAT(QStringLiteral("20241305")).isValid());
    EXPECT_EQ(StrToStatusLan(QStringLiteral("conectado")), CONECTADO);
    EXPECT_EQ(StrToStatusLan(QStringLiteral("DESLIGADO")), NAO_CONECTADO);
    EXPECT_EQ(StrToNivelBateria(QStringLiteral("baixo")), BAIXO);
    EXPECT_EQ(StrToEstadoOperacao(QStringLiteral("???")), DESBLOQUEADO);
    EXPECT_EQ(EstadoOperacaoToStr(BLOQUEIO_SEFAZ), QStringLiteral("BLOQUEIO_SEFAZ"));
}

TEST(PastasSat, FolderRuleByCNPJModelAndDate)
{
    TZEDiSATConfigArquivos a;
    a.ModeloDF = [] { return QStringLiteral("CFe"); };
    a.CNPJConfigurado = [] { return QStringLiteral("11.222.333/0001-81"); };
    const QDateTime data(QDate(2024, 3, 5), QTime(10, 0));
    // The setter drops the closing bars, both of them here, and CalcularPasta puts a single one
    // back at the end.
    a.setPastaCFeVenda(QStringLiteral("/dados/Vendas//"));
    EXPECT_EQ(a.PastaCFeVenda(), QStringLiteral("/dados/Vendas"));
    a.setSepararPorMes(true);
    EXPECT_EQ(a.CalcularPasta({}, {}, data), QStringLiteral("/dados/Vendas/202403/"));
    // With the year on, the month folder loses its year: 202403 becomes 2024/03.
    a.SepararPorAno = true;
    EXPECT_EQ(a.CalcularPasta({}, {}, data), QStringLiteral("/dados/Vendas/2024/03/"));
    a.SepararPorAno = false;
    a.setSepararPorMes(false);
    // Days live inside a month, so turning the day on turns the month on, and turning the month
    // off further down takes the day with it.
    a.setSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.SepararPorCNPJ = true;
    a.SepararPorModelo = true;
    EXPECT_EQ(a.CalcularPasta(QStringLiteral("/base"), {}, data),
              QStringLiteral("/base/11222333000181/CFe/202403/05/"));
    a.setSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());
    a.SepararPorAno = true;
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy"));
    // The CNPJ passed in wins over the configured one and keeps only its digits; an invalid date
    // falls back to today.
    EXPECT_EQ(a.CalcularPasta(QStringLiteral("/base"), QStringLiteral("99.888.777/0001-66"), QDateTime()),
              QStringLiteral("/base/99888777000166/CFe/") + hoje + QLatin1Char('/'));
    // The event has the last word: what it writes replaces the folder already worked out, and the
    // closing bar is added after it.
    a.OnCalcPath = [](QString& pasta, const QString& cnpj, const QDateTime&) {
        pasta = QStringLiteral("/outra/") + cnpj;
    };
    EXPECT_EQ(a.CalcularPasta(QStringLiteral("/base"), QStringLiteral("1"), data),
              QStringLiteral("/outra/1/"));
}

TEST(ConfigSat, UTF8FlagOnlyUndoesItsOwnCodePage)
{
    TZEDiSATConfig c;
    c.setEhUTF8(true);
    EXPECT_EQ(c.PaginaDeCodigo, 65001);
    c.setEhUTF8(false);
    EXPECT_EQ(c.PaginaDeCodigo, 0);
    // A code page chosen by hand must survive the flag being turned off; only 65001, which the
    // flag itself sets, goes back to 0.
    c.PaginaDeCodigo = 1252;
    c.setEhUTF8(false);
    EXPECT_EQ(c.PaginaDeCodigo, 1252);
}
