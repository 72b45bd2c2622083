#pragma once

#include <QString>

class Connection;

// The customer satisfaction questionnaires: a questionnaire model (`pesquisaper` and its
// questions `pesquisaperdet`) applied to every sale, customer order and service order of a
// period under one questionnaire number (`pesquisa`, one row per document and question), then
// answered question by question.

struct GeracaoPesquisa
{
    QString empresa;
    QString modelo;      // the model's name
    QString inicio, fim; // "dd/mm/yyyy"
    bool venda = true, pedido = false, os = false;
    QString idCriador; // the user's id_vendedor
    QString hoje;      // "dd/mm/yyyy"
};

struct ResultadoPesquisa
{
    QString recusa; // the model is missing or has no questions: nothing was drawn or written
    QString numero; // the questionnaire number drawn
    int linhas = 0; // the rows written
};

// Draws the questionnaire number and writes the rows, all in one unit of work.
ResultadoPesquisa GerarPesquisa(Connection& conexao, const GeracaoPesquisa& geracao);

// Why an answer is refused for the type of the questionnaire ("sim ou não": "S" or "N"; any
// other type a grade 1 to 9), empty when it is taken.
QString RecusaRespostaPesquisa(const QString& tipo, const QString& resposta);
// Records one answer with the document's observation, the user and the date. False when the
// question had been answered meanwhile (by another workstation): its answer stays.
bool ConcluirPergunta(Connection& conexao, const QString& recnoPergunta, const QString& resposta,
                      const QString& observacao, const QString& idExecutor, const QString& hoje);
