/*
 * Checks the background, text colour and figure that CoresDoAndamento gives a progress entry. A
 * table of cases holds the inputs and expected results, and one loop builds an entry from each
 * row, makes the call and compares. The activity and the followed person stay fixed across the
 * rows.
 */
#include "organizer/cores_andamento.h"

#include <gtest/gtest.h>

namespace {

// The progress grid's colours: ANA created the activity, BRUNO answers for it, the user is CAIO
// unless a case says otherwise, the filter follows DAVI.
TEST(CoresAndamentoTest, EstadoEPapelDeCadaEntrada)
{
    Atividade a;
    a.atendente = "ANA";
    a.responsavel = "BRUNO";
    // One moment serves as both read and end time, since the rows vary only whether each is set.
    const QDateTime t(QDate(2026, 12, 15), QTime(9, 0));
    const QColor branco(Qt::white), preto(Qt::black), amarelo(Qt::yellow), grena(128, 0, 0), verde(0, 128, 0),
        marinho(0, 0, 128), laranja(255, 128, 0), vermelho(Qt::red);
    using F = CoresAndamento::Figura;
    // Where several states meet, a row fixes which wins: DAVI's concluded entry expects marinho,
    // not the verde ELI's gets, and focus turns ANA's row amarelo yet keeps F::Criador.
    const struct
    {
        const char* nome;
        // The lower-case "caio" row still expects the user's own colours, so case must not matter
        // in that match.
        const char* pessoa;
        bool visto, concluido;
        const char* usuario;
        bool colunaDaPessoa, focada;
        QColor fundo, texto;
        F figura;
    } casos[] = {
        // Every column but the person's: the entry's state.
        {"não visto", "ELI", false, false, "CAIO", false, false, branco, vermelho, F::Nenhuma},
        {"concluído", "ELI", true, true, "CAIO", false, false, branco, verde, F::Nenhuma},
        {"visto e aberto", "ELI", true, false, "CAIO", false, false, branco, preto, F::Nenhuma},
        {"próprio não visto", "caio", false, false, "CAIO", false, false, amarelo, preto, F::Nenhuma},
        {"focada", "ELI", false, false, "CAIO", false, true, amarelo, preto, F::Nenhuma},
        // The person's column.
        {"criador concluído", "ANA", true, true, "CAIO", true, false, branco, preto, F::Criador},
        {"criador concluído focado", "ANA", true, true, "CAIO", true, true, amarelo, preto, F::Criador},
        {"responsável", "BRUNO", false, false, "CAIO", true, false, grena, branco, F::Responsavel},
        {"responsável focado", "BRUNO", true, false, "CAIO", true, true, amarelo, preto, F::Responsavel},
        {"criador aberto", "ANA", true, false, "CAIO", true, false, branco, preto, F::Criador},
        {"outro não visto", "ELI", false, false, "CAIO", true, false, grena, branco, F::Nenhuma},
        {"outro concluído", "ELI", true, true, "CAIO", true, false, verde, branco, F::Nenhuma},
        {"outro visto e aberto", "ELI", true, false, "CAIO", true, false, laranja, branco, F::Nenhuma},
        {"próprio não visto", "CAIO", false, false, "CAIO", true, false, marinho, branco, F::Nenhuma},
        {"o seguido pelo filtro", "DAVI", true, true, "CAIO", true, false, marinho, branco, F::Nenhuma},
        {"outro focado", "ELI", true, false, "CAIO", true, true, amarelo, preto, F::Nenhuma},
    };
    for (const auto& c : casos) {
        // Two rows are both named "próprio não visto"; their expected colours tell them apart.
        SCOPED_TRACE(c.nome);
        // A fresh entry for each row keeps times set by an earlier row from leaking in.
        EntradaAndamento e;
        e.atendente = c.pessoa;
        if (c.visto)
            e.lido = t;
        if (c.concluido)
            e.fim = t;
        const CoresAndamento r = CoresDoAndamento(e, a, c.usuario, "DAVI", c.colunaDaPessoa, c.focada);
        EXPECT_EQ(r.fundo, c.fundo);
        EXPECT_EQ(r.texto, c.texto);
        EXPECT_TRUE(r.figura == c.figura);
    }
}

} // namespace
