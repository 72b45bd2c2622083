/*
 * Turns a dataset and its table description into a generic report. ColunasVisiveis settles order,
 * visibility and captions, and MontarListagemTabela lays its first fourteen results out in equal
 * widths. Names and captions travel as parallel lists matched by index.
 */
#include "tables/listagem_tabela.h"

#include "tables/descricao_tabela.h"

#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "printing/generico01.h"

#include <algorithm>

QStringList ColunasVisiveis(const Dataset& dados, const DescricaoTabela& descricao, QStringList* legendas)
{
    QStringList nomes;
    for (const QString& n : dados.fieldNames())
        nomes << n.toLower();
    // Positions are applied in the order the settings give them.
    for (const ColunaTabela& c : descricao.colunas) {
        if (c.posicao < 0 || !nomes.contains(c.nome))
            continue;
        // Removing the name first keeps it listed once, and the clamp then uses the shortened
        // size: of three columns, one with position 9 goes in at index 2, the end.
        nomes.removeAll(c.nome);
        nomes.insert(std::min<qsizetype>(c.posicao, nomes.size()), c.nome);
    }
    QStringList visiveis;
    for (const QString& n : nomes) {
        bool oculta = descricao.ocultas.contains(n) || n == descricao.memo;
        QString legenda = n;
        for (const ColunaTabela& c : descricao.colunas)
            if (c.nome == n) {
                oculta = oculta || c.oculta;
                if (!c.legenda.isEmpty())
                    legenda = c.legenda;
            }
        const Field* f = const_cast<Dataset&>(dados).findField(n);
        if (oculta || (f && f->type() == FieldType::Blob))
            continue;
        visiveis << n;
        // Appended only after the visibility test, so both lists stay the same length.
        if (legendas)
            *legendas << legenda;
    }
    return visiveis;
}

report::Report MontarListagemTabela(const Dataset& dados, const DescricaoTabela& descricao,
                                    const QString& subtitulo)
{
    TGenerico01 lista(dados);
    lista.Imagem = EstadoVariaveis().EmpresaLogo;
    lista.TituloPrincipal = descricao.titulo;
    lista.TituloSecundario = EstadoVariaveis().EmpresaRazaoSocial;
    lista.TituloTerciario = subtitulo;
    QStringList legendas;
    const QStringList colunas = ColunasVisiveis(dados, descricao, &legendas);
    const int quantas = int(std::min<qsizetype>(colunas.size(), 14));
    // Integer division: three columns get 233 each, fourteen get 50. The test avoids dividing by
    // zero when no column is visible.
    const int largura = quantas > 0 ? 700 / quantas : 0;
    for (int i = 0; i < quantas; ++i)
        lista.Colunas.push_back({.cabecalho = legendas.at(i), .largura = largura, .campo = colunas.at(i)});
    return lista.Montar();
}
