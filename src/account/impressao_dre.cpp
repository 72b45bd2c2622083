/*
 * Prepares the income statement for printing: its subtitle, its grid turned into rows of text, and
 * the scratch table those rows are stored in. The rows made by LinhasImpressaoDre are meant for
 * GravarImpressaoDre, which relies on their order: position 0 goes to `indice`, positions 1 to 12
 * to `ref1`..`ref12` and position 13 to `total`. The writer reports its own progress from step 2
 * on; step 1 is left to the caller.
 */
#include "account/impressao_dre.h"

#include "core/services/progresso.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

QString SubtituloDre(const QString& inicio, const QString& fim, const QStringList& empresasDespesa,
                     const QStringList& empresasReceita)
{
    QString s = QString::fromUtf8("período de ") + inicio + QString::fromUtf8(" até ") + fim;
    // With expense companies the revenue ones always follow, none shown as "()": a side with no
    // company ticked sums nothing, and the print says so.
    QString empresas;
    if (!empresasDespesa.isEmpty())
        empresas = "empresas despesa(" + empresasDespesa.join(",") + ") | empresas receita(" +
                   empresasReceita.join(",") + ")";
    else if (!empresasReceita.isEmpty())
        empresas = "empresas receita(" + empresasReceita.join(",") + ")";
    if (!empresas.isEmpty())
        s += " | " + empresas;
    return s;
}

std::vector<QStringList> LinhasImpressaoDre(const GradeImpressaoDre& grade)
{
    // Twelve months plus the total, so 13 values follow the label in a row.
    constexpr int colunas = MesesImpressaoDre + 1;
    std::vector<QStringList> saida;
    QStringList titulo{QString::fromUtf8("Ano/Mês")};
    int colunaTotal = colunas; // none: every column holds a value
    for (int c = 0; c < colunas; ++c) {
        const QString t = c < grade.titulos.size() ? grade.titulos.at(c) : QString();
        titulo << t;
        // The first title containing "total", in any case, wins; later ones do not move it.
        if (colunaTotal == colunas && t.toLower().contains("total"))
            colunaTotal = c;
    }
    saida.push_back(titulo);
    for (const QStringList& l : grade.linhas) {
        QStringList linha{l.value(0).trimmed()};
        for (int c = 0; c < colunas; ++c) {
            // Columns past the total, or without a title, stay blank instead of "0,00". With the
            // total at c = 3, its value lands in `ref4` and c = 4 to 12 are empty, the `total`
            // field included.
            if (c > colunaTotal || c >= grade.titulos.size()) {
                linha << QString();
                continue;
            }
            // Cells sit one place to the right of their titles because position 0 is the label; a
            // row that is too short reads as empty and so prints "0,00".
            const QString celula = l.value(c + 1).trimmed();
            linha << (celula.isEmpty() ? QString("0,00") : celula);
        }
        saida.push_back(linha);
    }
    return saida;
}

void EtapaImpressaoDre(int etapa)
{
    MostrarProgresso(TituloImpressaoDre, QString::number(etapa) + " / 5 ", 0, 5, etapa);
}

// Replaces any table already called `nome`. The drop and creation run before the unit, so a
// failing insert does not bring the previous table back.
void GravarImpressaoDre(Connection& trabalho, const QString& nome, const std::vector<QStringList>& linhas)
{
    EtapaImpressaoDre(2);
    QStringList colunas{"indice"};
    QStringList definicoes{"recno int(11) NOT NULL auto_increment", "indice varchar(30)"};
    for (int n = 1; n <= MesesImpressaoDre; ++n) {
        colunas << "ref" + QString::number(n);
        definicoes << "ref" + QString::number(n) + " varchar(30)";
    }
    colunas << "total";
    definicoes << "total varchar(30)"
               << "primary key (recno)";
    // The structure first: a table's creation ends any unit on this server.
    trabalho.execute("DROP TABLE IF EXISTS " + nome);
    trabalho.execute("create table " + nome + " (" + definicoes.join(",") + ")");
    RunInTransaction(trabalho, [&] {
        // The title row comes first, then the statement's rows.
        EtapaImpressaoDre(3);
        for (size_t i = 0; i < linhas.size(); ++i) {
            if (i == 1)
                EtapaImpressaoDre(4);
            const QStringList& l = linhas[i];
            QStringList valores;
            // `recno` is not among the columns: the server numbers the rows as they are inserted,
            // which keeps the title row first.
            for (int c = 0; c < colunas.size(); ++c)
                valores << ColocarAspas(l.value(c));
            trabalho.execute("insert into " + nome + " (" + colunas.join(",") + ") values (" +
                             valores.join(",") + ")");
        }
        // With no statement rows the loop never reaches i = 1, so step 4 is told here.
        if (linhas.size() < 2)
            EtapaImpressaoDre(4);
    });
    EtapaImpressaoDre(5);
}
