#pragma once

#include "platform/report/report_model.h"

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The sheet notes of the documents screen (A5, A5 Letter, the A4 note with image, the rental and
// related-unit notes, the new-model quote, the complete invoice and the document templates) are
// one engine walking a description: the heading, the party rows, the item columns, the totals,
// the memo and the closing texts. Each layout is a description filled from the document.
struct ColunaFolha
{
    ColunaFolha(QString t, QString c, double p = 1, int a = Qt::AlignLeft, QString m = {}, bool f = false)
        : titulo(std::move(t)), coluna(std::move(c)), peso(p), alinhamento(a), mascara(std::move(m)), foto(f)
    {
    }
    QString titulo;
    QString coluna;      // the item source's column (or a picture's file for `foto`)
    double peso = 1;     // share of the line's width
    int alinhamento = Qt::AlignLeft;
    QString mascara;     // "#,##0.00" for amounts; empty: the text as it is
    bool foto = false;   // a picture per row, from the file the column names
};

struct FolhaMovimento
{
    QString titulo;
    QString empresa, mensagem, dados;
    QImage logo;
    QStringList cabecalho; // the document's rows beside the title (number, dates)
    QStringList parte;     // the party's rows
    std::vector<ColunaFolha> colunas;
    std::shared_ptr<const report::ReportSource> itens;
    QList<QPair<QString, QString>> totais; // caption and amount, in order
    QStringList memo;                      // payments and observation under the totals
    QStringList rodape;                    // closing texts (signatures, declarations)
    QPageSize tamanho = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QMarginsF margensMm{10, 10, 10, 10}; // a half-sheet form leaves the sheet's other half blank
    double alturaLinha = 15;
};

report::Report RelatorioFolhaMovimento(const FolhaMovimento& folha);
