#pragma once

#include "platform/sql/connection.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

// "Minhas responsabilidades": the programmed activities a staff member answers for, each with
// its written procedure and, when published, the procedure's PDF on the maker's download server.

struct ResponsabilidadeAtividade
{
    QString recno;       // the link's row in `vendedoratividade`
    QString idAtividade; // the catalogue's row in `icatividade`
    QString nome;
    QString linkPdf; // non-empty when a procedure PDF is published
    QString descricao;
};

struct ResponsabilidadesUsuario
{
    QList<ResponsabilidadeAtividade> atividades;
    int comPdf = 0;
    // " Qtde =4 com Procedimento =1 Concluído = 25,00 %": the share with a PDF, 0 without any.
    QString resumo() const;
};

// The staff member's programmed activities in name order.
ResponsabilidadesUsuario CarregarResponsabilidades(Connection& conexao, const QString& idVendedor);

// The staff member's photo by nickname; null when there is none or it does not read as a picture.
QImage FotoDoVendedor(Connection& conexao, const QString& apelido);
// The logged-in user's own photo, from the row of the user's code (two staff rows may share a
// nickname); null as above.
QImage FotoDoUsuarioLogado(Connection& conexao);

// The folder under the program folder where procedures are fetched and unpacked.
QString PastaProcedimentos();

// Fetches "/public/procedimentos/pdf/pdf<id>.zip" from the download server into the procedures
// folder (a stale copy deleted first), unpacks it there and answers the PDF's path; empty when
// any step failed (each reports its own error). The server must speak TLS (HTTPS or FTPS), whose
// certificate the transfer layer verifies: a document the staff follows is not taken from a
// channel anyone on the way can rewrite.
QString BaixarProcedimento(const QString& idAtividade);

// Opens a fetched procedure with the desktop's associated program; replaceable where there is
// no desktop.
extern std::function<bool(const QString& arquivo)> AbridorProcedimento;
