#pragma once

#include "organizer/atividade_regras.h"

#include <QColor>

// The colours of a cell of the progress grid: the entry's state in every column, and in the
// person's column who the person is to the activity (creator, responsible, the user, the person
// the filter follows), each later rule overriding the earlier ones.
struct CoresAndamento
{
    QColor fundo, texto;
    enum class Figura { Nenhuma, Criador, Responsavel } figura = Figura::Nenhuma;
};
CoresAndamento CoresDoAndamento(const EntradaAndamento& entrada, const Atividade& atividade,
                                const QString& usuario, const QString& pessoaDoFiltro, bool colunaDaPessoa,
                                bool focada);
