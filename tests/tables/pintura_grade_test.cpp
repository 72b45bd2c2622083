/*
 * Runs tables of example cells through PintarCelula and compares the background and text colours
 * it returns, and for some painters the organizer's glyph. Each case names a painter, a table, a
 * column, a row number, the cell's state and the values of its row, which the painter reads
 * through the valor callback. Colours are optional: an empty one means the painter sets nothing
 * for that part of the cell. PintorDaTabela, which picks the painter from a table name, is checked
 * apart from the painting.
 */
#include "tables/pintura_grade.h"

#include <gtest/gtest.h>

#include <QMap>
#include <utility>

namespace {

struct CasoPintura
{
    const char* nome;
    PintorLinha pintor;
    const char* tabela;
    const char* coluna;
    int registro;
    bool selecionada;
    bool somenteLeitura;
    // The row as column name to value. A column left out reads as an empty string, because
    // QMap::value returns a default one, and cases lean on that: the open message is simply a row
    // without datahorasolucao.
    QMap<QString, QString> linha;
    std::optional<QColor> fundo;
    std::optional<QColor> texto;
};

// Comparison with these is exact in each channel, so a shade changed in a painter has to be
// changed here too.
const QColor Azul{223, 239, 255}, Amarelo{255, 255, 0}, Cinza{200, 200, 200}, Vermelho{255, 0, 0},
    VerdeTexto{0, 128, 0}, Rosa{255, 100, 100}, Oliva{187, 187, 0}, VerdeDesktop{157, 255, 157},
    Ciano{183, 255, 255}, Laranja{255, 172, 89};

// The cases fix which rule wins when several apply. For Basico, selection beats read-only grey,
// and grey beats the red of an inactive account. For Dental the first two swap, so a selected
// read-only cell stays grey. For Modulo, selection beats an inactive module, which beats the
// colour of its technology, and cyan shows on row 2 where Basico would give blue.
TEST(PinturaGradeTest, CadaPintorColoreAsCelulasPelaLinhaColunaEEstado)
{
    // clang-format off
    const CasoPintura casos[] = {
        {"odd row keeps the grid's colour", PintorLinha::Basico, "cidade", "cidade", 1, false, false, {}, {}, {}},
        {"even row blue", PintorLinha::Basico, "cidade", "cidade", 2, false, false, {}, Azul, {}},
        {"selection yellow", PintorLinha::Basico, "cidade", "cidade", 2, true, false, {}, Amarelo, Qt::black},
        {"read-only grey", PintorLinha::Basico, "cidade", "cidadecodigo", 2, false, true, {}, Cinza, Qt::black},
        {"selection wins over grey", PintorLinha::Basico, "cidade", "cidadecodigo", 1, true, true, {}, Amarelo, Qt::black},
        {"inactive account red", PintorLinha::Basico, "conta", "banco", 1, false, false, {{"ativa", "N"}}, Vermelho, Qt::white},
        {"inactive account read-only grey", PintorLinha::Basico, "conta", "banco", 1, false, true, {{"ativa", "N"}}, Cinza, Qt::black},
        {"ativa N elsewhere is no account", PintorLinha::Basico, "setor", "setor", 1, false, false, {{"ativa", "N"}}, {}, {}},
        {"solved message green", PintorLinha::SysInt, "sysint", "texto", 1, false, false, {{"datahorasolucao", "01/02/2024 10:00"}}, {}, VerdeTexto},
        {"open message red", PintorLinha::SysInt, "sysint", "texto", 1, false, false, {}, {}, Vermelho},
        {"hidden module olive", PintorLinha::Modulo, "modulos", "nome", 1, false, false, {{"visivel", "N"}, {"tech", "Aerovo"}}, Oliva, Qt::black},
        {"desktop module green", PintorLinha::Modulo, "modulos", "nome", 1, false, false, {{"tech", "Rerazaz"}}, VerdeDesktop, Qt::black},
        {"cloud module cyan", PintorLinha::Modulo, "modulos", "nome", 2, false, false, {{"tech", "Aerovo"}}, Ciano, Qt::black},
        {"brand module orange", PintorLinha::Modulo, "modulos", "nome", 1, false, false, {{"tech", "Nivaro"}}, Laranja, Qt::black},
        {"inactive module rose whatever its technology", PintorLinha::Modulo, "modulos", "nome", 1, false, false, {{"tech", "Nivaro"}, {"ativo", "N"}}, Rosa, Qt::black},
        {"selected module yellow", PintorLinha::Modulo, "modulos", "nome", 1, true, false, {{"ativo", "N"}}, Amarelo, Qt::black},
        {"negative balance: other columns default", PintorLinha::Saldo, "saldo", "conta", 1, false, false, {{"saldo", "-10,00"}}, {}, {}},
        {"negative balance column red", PintorLinha::Saldo, "saldo", "saldo", 1, false, false, {{"saldo", "-10,00"}}, {}, Vermelho},
        {"positive balance: every column green", PintorLinha::Saldo, "saldo", "conta", 1, false, false, {{"saldo", "5,00"}}, {}, VerdeTexto},
        {"dental: selected read-only stays grey", PintorLinha::Dental, "anomalia", "recno", 1, true, true, {}, Cinza, Qt::black},
        {"dental: selected typed turns yellow", PintorLinha::Dental, "anomalia", "descricao", 2, true, false, {}, Amarelo, Qt::black},
        {"dental: even row blue", PintorLinha::Dental, "anomalia", "descricao", 2, false, false, {}, Azul, {}},
        {"each balance column by its own value", PintorLinha::Saldo, "saldo", "saldorealizado", 1, false, false, {{"saldo", "5,00"}, {"saldorealizado", "-1,00"}}, {}, Vermelho},
    };
    // clang-format on
    for (const CasoPintura& c : casos) {
        SCOPED_TRACE(c.nome);
        // The callback holds c by reference, which is enough because the painter is called and its
        // result stored within this iteration.
        const CoresCelula cores =
            PintarCelula(c.pintor, c.tabela,
                         {.coluna = c.coluna,
                          .numeroRegistro = c.registro,
                          .selecionada = c.selecionada,
                          .somenteLeitura = c.somenteLeitura,
                          .valor = [&c](const QString& campo) { return c.linha.value(campo); }});
        // Two empty optionals compare equal, while an empty one differs from every colour, so a
        // case with {} fails as soon as the painter sets anything.
        EXPECT_EQ(cores.fundo, c.fundo);
        EXPECT_EQ(cores.texto, c.texto);
    }
    // The names with a capital, here and in the Dental list, must find their painter just as the
    // lower-case ones do.
    EXPECT_EQ(PintorDaTabela("Modulos"), PintorLinha::Modulo);
    EXPECT_EQ(PintorDaTabela("sysint"), PintorLinha::SysInt);
    EXPECT_EQ(PintorDaTabela("saldo"), PintorLinha::Saldo);
    EXPECT_EQ(PintorDaTabela("cidade"), PintorLinha::Basico);
    for (const char* dental :
         {"anomalia", "periapic", "outros", "motivo", "orgaodt", "procede", "Periodonto"})
        EXPECT_EQ(PintorDaTabela(dental), PintorLinha::Dental) << dental;
}

// The union records: the organizer's glyph on a filled sign column only; a selected read-only
// cell stays grey, a selected typed one turns yellow.
TEST(PinturaGradeTest, RegistrosDoSindicatoComGlifoDoOrganizador)
{
    EXPECT_EQ(PintorDaTabela("SindicatoDocumento"), PintorLinha::Sindicato);
    EXPECT_EQ(PintorDaTabela("trabalhador"), PintorLinha::Basico);
    struct Caso
    {
        const char* nome;
        const char* coluna;
        // Given back for whichever column the painter asks about, so a case cannot tell which one
        // was read.
        const char* valor;
        bool selecionada;
        bool somenteLeitura;
        bool glifo;
        std::optional<QColor> fundo;
    };
    // The glyph and the background are decided apart: a selected read-only sign cell is grey and
    // still shows its glyph, while a filled column that is not the sign gets none.
    const Caso casos[] = {
        {"sign filled", "imagemparlenk", "3", false, false, true, {}},
        {"sign in another case", "ImagemParlenk", "3", false, false, true, {}},
        {"sign empty", "imagemparlenk", "", false, false, false, {}},
        {"another column", "texto", "3", false, false, false, {}},
        {"selected read-only stays grey", "imagemparlenk", "3", true, true, true, Cinza},
        {"selected typed turns yellow", "texto", "x", true, false, false, Amarelo},
    };
    // The organizer's activities paint as the union records do.
    EXPECT_EQ(PintorDaTabela("icatividade"), PintorLinha::IcAtividade);
    // Both painters go through the same cases, so a change meant for one of them shows up here
    // unless the other follows.
    for (const auto& [pintor, tabela] : {std::pair{PintorLinha::Sindicato, "sindicatodocumento"},
                                         std::pair{PintorLinha::IcAtividade, "icatividade"}})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(tabela) + ": " + c.nome);
            const QString valor = c.valor;
            // Row number 1 is odd, which keeps the blue of even rows out of the result and lets
            // the unselected cases expect an empty background.
            const CoresCelula cores = PintarCelula(pintor, tabela,
                                                   {.coluna = c.coluna,
                                                    .numeroRegistro = 1,
                                                    .selecionada = c.selecionada,
                                                    .somenteLeitura = c.somenteLeitura,
                                                    .valor = [&](const QString&) { return valor; }});
            EXPECT_EQ(cores.glifoOrganizador, c.glifo);
            EXPECT_EQ(cores.fundo, c.fundo);
        }
    // The basic painter never shows the glyph.
    EXPECT_FALSE(
        PintarCelula(PintorLinha::Basico, "sindicatodocumento",
                     {.coluna = "imagemparlenk", .valor = [](const QString&) { return QString("3"); }})
            .glifoOrganizador);
}

} // namespace
