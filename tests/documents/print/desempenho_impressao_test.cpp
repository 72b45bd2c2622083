/*
 * Times three ways of printing one large sale and writes the medians to standard output. The case
 * seeds the fixture's sale, swaps its items for 1,000 generated rows, then runs five rounds. Each
 * round times the A4 note, the roll and the listing in turn, with one timer restarted between
 * them. The goals appear only in the printed text: no expectation checks them, so a slow run does
 * not fail the case.
 */
#include "core/db/qv_db.h"
#include "documents/print/texto_movimento.h"
#include "impressao_fixture.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "printing/generico01.h"
#include "printing/ui/nota_simples_a4.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <iostream>

namespace {

// Takes the vector by value, so sorting leaves the caller's samples in order. It needs at least
// one sample; five give index 2, the third smallest, and an even count gives the upper of the two
// middle values.
double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

// A 1,000-item sale printed as the A4 note to a PDF and as the 12 cm roll to raw bytes, beside a
// generic listing of the same 1,000 rows rendered in the same run. Goals: the A4 note within 1 s
// and at most five times the listing; the roll within 50 ms.
TEST_F(ImpressaoMovimentoTest, DISABLED_ThousandItemDocumentAsA4NoteAndRoll)
{
    vendaSemeada();
    // Drops the seeded items so that exactly 1,000 rows remain, while the sale, its customer and
    // its receivable stay.
    db->exec("delete from vendadet");
    QStringList valores;
    // The single arg(i) fills every %1 in the row, so item 7 gets F-7 and "ITEM 7 DO DOCUMENTO" in
    // both descriptions.
    for (int i = 0; i < 1000; ++i)
        valores << QString("('LOJA','VN-00000001/a0','a0','','P1','F-%1','ITEM %1 DO DOCUMENTO','ITEM %1 DO "
                           "DOCUMENTO','UN',2,7.90,15.80,0)")
                       .arg(i);
    db->exec("insert into vendadet (empresa,numero,maquina,tipo,codigo,codigofornecedor,descricao,detalhada,unidade,"
             "qtde,precovenda,total,vldesconto) values " +
             valores.join(','));
    // vendaSemeada already made this call with the old items, so it is repeated after the insert.
    tipo("Venda", "1", "venda", "vendadet");
    QTemporaryDir pasta;
    const int vezes = 5;
    std::vector<double> nota, bobina, leitura, listagem;
    qint64 bytesBobina = 0;
    int paginasNota = 0, paginasListagem = 0;
    for (int r = 0; r < vezes; ++r) {
        QElapsedTimer t;
        t.start();
        const NotaSimplesA4 n = MontarNotaSimplesA4("Venda", "Nota Simples A4", "LOJA", "VN-00000001/a0", "",
                                                    arq->Detalhe().sql(), arq->RecPag.sql(), "", "");
        report::Report relatorio = RelatorioNotaSimplesA4(n, "#,##0.00");
        const report::PreparedReport p = report::Prepare(relatorio);
        report::WritePdf(p, pasta.filePath("nota.pdf"));
        nota.push_back(double(t.nsecsElapsed()) / 1e6);
        paginasNota = p.pageCount();

        t.restart();
        const DocumentoTextoMovimento documento = LerDocumentoTexto(*arq, "VENDA", {});
        // The timer is not restarted here, so the roll's figure below includes this reading time.
        leitura.push_back(double(t.nsecsElapsed()) / 1e6);
        const QByteArray bytes = LinhasBobina12(documento).join("\n\r");
        bobina.push_back(double(t.nsecsElapsed()) / 1e6);
        bytesBobina = bytes.size();

        t.restart();
        Dataset linhas(ConexaoRede());
        // Uses the note's own item query, so both times cover the same rows.
        linhas.setSql(arq->Detalhe().sql());
        linhas.open();
        TGenerico01 generico(linhas);
        generico.TituloPrincipal = "Itens";
        generico.Colunas = {{"Código", 60, Qt::AlignLeft, "codigo"},
                            {"Descrição", 300, Qt::AlignLeft, "descricao"},
                            {"Qtde", 60, Qt::AlignRight, "qtde", "#,##0.000"},
                            {"Preço", 80, Qt::AlignRight, "precovenda", "#,##0.00"},
                            {"Total", 80, Qt::AlignRight, "total", "#,##0.00"}};
        report::Report r2 = generico.Montar();
        const report::PreparedReport p2 = report::Prepare(r2);
        report::WritePdf(p2, pasta.filePath("listagem.pdf"));
        listagem.push_back(double(t.nsecsElapsed()) / 1e6);
        paginasListagem = p2.pageCount();
    }
    const double mNota = Mediana(nota), mBobina = Mediana(bobina), mListagem = Mediana(listagem);
    std::cout << "A4 note, 1000 items, to PDF: median " << mNota << " ms (" << paginasNota << " pages, goal <= 1000)\n"
              << "12 cm roll, 1000 items, raw bytes: median " << mBobina << " ms (" << bytesBobina
              << " bytes, goal <= 50; reading the document " << Mediana(leitura) << " ms of it)\n"
              << "generic listing, same rows, to PDF: median " << mListagem << " ms (" << paginasListagem
              << " pages)\n"
              << "A4 note / listing: " << mNota / mListagem << " (goal <= 5)\n";
}
