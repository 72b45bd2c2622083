/*
 * Prints the document's receivables on the shop's pre-printed invoice form, one sheet per
 * duplicate. FaturaPreImpressa has MontaDuplicata copy the receivables, with the customer's data,
 * into a work table of the local database, then reads the field positions from `configdp` and
 * builds a report over that table. The table must be filled before it is opened for the report,
 * and each run replaces its contents.
 */
#include "documents/print/fatura_pre_impressa.h"

#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/valor_extenso.h"
#include "documents/estoque_arq.h"
#include "documents/linhas_documento.h"
#include "documents/print/despacho_impressao.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "printing/ui/pre_imprime.h"

namespace {

// The fields of the paper and the work table's column each shows.
const std::pair<const char*, const char*> CamposFatura[] = {
    {"FTV", "valorfatura"}, {"FTN", "fatura"},   {"DPV", "valorduplicata"}, {"DPN", "duplicata"},
    {"FTD", "vencimentofatura"}, {"Cli", "cliente"}, {"CPF", "cpfcgc"}, {"Emt", "emissao"},
    {"End", "endereco"},    {"Bai", "bairro"},   {"CEP", "cep"},            {"Mun", "municipio"},
    {"UF", "uf"},           {"Fone", "fonefax"}, {"Ins", "inscricaoestadual"}, {"Ext", "extenso"},
};

// The form in which dates go into the work table, and which the report parses back. An invalid
// date gives empty text, so MontaDuplicata checks validity first and writes null instead.
QString Data(const QDate& d)
{
    return d.isValid() ? d.toString("yyyy-MM-dd") : QString();
}

// The work table's name depends on the machine, so that two stations printing at once don't clear
// each other's rows. Without a registered name it is "impdup" followed by the machine code.
QString TabelaImpDup()
{
    return PrimeiroNaoVazio(NomeTabelaMaquina("impdup"), "impdup" + CodigoMaquina);
}

} // namespace

// Reads customers from `rede`, writes to `local`, and returns the number of rows inserted. It
// walks `r` from first to last and leaves it on the first row.
int MontaDuplicata(Connection& rede, Connection& local, const QString& tabela, Dataset& r)
{
    local.execute("delete from " + tabela);
    int linhas = 0;
    for (r.first(); !r.eof(); r.next()) {
        const QString nome = r.fieldByName("Cliente").asString();
        // Starting values for a customer that isn't registered: the name on the receivable is
        // printed and the other fields stay blank.
        QString cliente = nome, cpf, ins, endereco, bairro, cep, municipio, uf, fone;
        const auto c = LinhasDocumento(rede, "select * from cliente where fantasia=" + ColocarAspas(nome) + " limit 1");
        if (!c.empty()) {
            const LinhaDocumento& l = c.front();
            cliente = l.value("nome");
            ins = l.value("inscricaoestadual");
            cpf = PrimeiroNaoVazio(l.value("cgc"), l.value("cpf"));
            // The billing address is taken whole or not at all: once `enderecocob` is filled, the
            // other four fields come from the billing columns too, even if blank, so that two
            // addresses are never mixed.
            if (!l.value("enderecocob").isEmpty()) {
                endereco = l.value("enderecocob");
                bairro = l.value("bairrocob");
                cep = l.value("cepcob");
                municipio = l.value("cidadecob");
                uf = l.value("ufcob");
            } else {
                endereco = (l.value("logradouro") + " " + l.value("endereco") + " " + l.value("numero")).trimmed();
                bairro = l.value("bairro");
                cep = l.value("cep");
                municipio = l.value("cidade");
                uf = l.value("uf");
            }
            fone = PrimeiroNaoVazio(l.value("fonecomercial"), l.value("foneresidencial"));
        }
        const QString documento = r.fieldByName("Documento").asString();
        // The invoice number is what stands before "-F": for "1520-F2" the position is 4, giving
        // invoice "1520" and duplicate "1520-F2". Without the mark, both fields get the whole
        // number.
        const int f = documento.indexOf("-F");
        const QString valor = ValorSql(r.fieldByName("valororiginal").asFloat());
        // Texts are cut to length before they are quoted, so the cut can't fall inside the quoting
        // and break the statement. Missing dates go in as an unquoted null.
        local.execute(
            "insert into " + tabela +
            " (cliente,cpfcgc,inscricaoestadual,endereco,bairro,cep,municipio,uf,fonefax,emissao,valorfatura,"
            "valorduplicata,duplicata,vencimentofatura,extenso,fatura) values (" +
            ColocarAspas(cliente.left(60)) + "," + ColocarAspas(cpf.left(20)) + "," + ColocarAspas(ins.left(20)) +
            "," + ColocarAspas(endereco.left(60)) + "," + ColocarAspas(bairro.left(30)) + "," +
            ColocarAspas(cep.left(12)) + "," + ColocarAspas(municipio.left(30)) + "," + ColocarAspas(uf.left(2)) +
            "," + ColocarAspas(fone.left(40)) + "," +
            (r.fieldByName("datadocumento").asDate().isValid()
                 ? ColocarAspas(Data(r.fieldByName("datadocumento").asDate()))
                 : QString("null")) +
            "," + valor + "," + valor + "," + ColocarAspas(documento.left(18)) + "," +
            (r.fieldByName("datavencimento").asDate().isValid()
                 ? ColocarAspas(Data(r.fieldByName("datavencimento").asDate()))
                 : QString("null")) +
            "," + ColocarAspas(ValorPorExtenso(r.fieldByName("valorprevisto").asFloat()).toUpper().left(200)) + "," +
            ColocarAspas((f >= 0 ? documento.left(f) : documento).left(18)) + ")");
        ++linhas;
    }
    r.first();
    return linhas;
}

// `p` holds the positions by lower-case key: paper size in millimetres, field boxes in the
// report's pixels. It touches no database, so a layout can be built from values alone.
report::Report RelatorioFaturaPreImpressa(const QHash<QString, double>& p,
                                          std::shared_ptr<const report::ReportSource> duplicatas)
{
    report::Report r;
    r.title = QStringLiteral("Fatura Pré Impressa");
    // The paper is the shop's form: its size, no margins, one form per duplicate.
    const double largura = p.value("papellargura", 213), altura = p.value("papelalt", 153);
    r.page.size = QPageSize(QSizeF(largura, altura), QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    r.page.marginsMm = {0, 0, 0, 0};
    r.page.fixedSize = true;
    r.source = std::move(duplicatas);
    // The band fills the sheet less one pixel, so field tops count from the top of the paper.
    report::Band& d = r.addBand(report::BandKind::Detail, altura * report::PixelsPerMm - 1, "Duplicata");
    // Every row asks for a new page, since each form takes a single duplicate.
    d.newPageBefore = [](int) { return true; };
    for (const auto& [prefixo, coluna] : CamposFatura) {
        // The prefix "FTV" reads "ftvleft", "ftvtop" and "ftvwidth". A field with no entry lands
        // at 0,0 with a width of 100.
        const QString chave = QString(prefixo).toLower();
        report::ReportElement e;
        e.column = coluna;
        e.rect = QRectF(p.value(chave + "left"), p.value(chave + "top"), p.value(chave + "width", 100), 16);
        e.font = QFont(QStringLiteral("DejaVu Sans"), 9);
        const QString c = coluna;
        if (c.startsWith("valor")) {
            e.mask = "#,##0.00";
            e.alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else if (c == "emissao" || c == "vencimentofatura") {
            // Dates are turned from the stored yyyy-MM-dd to dd/MM/yyyy; text that doesn't parse
            // is shown as it is. The column name is captured by value because the report calls
            // this after the loop has ended.
            e.expression = [c](const report::ReportRow& row) {
                const QDate data = QDate::fromString(row.value(c).left(10), "yyyy-MM-dd");
                return data.isValid() ? data.toString("dd/MM/yyyy") : row.value(c);
            };
            e.column.clear();
        } else if (c == "extenso") {
            // The amount in words can be long, so it wraps in a box of 34 instead of the usual 16.
            e.wordWrap = true;
            e.rect.setHeight(34);
        }
        d.add(e);
    }
    return r;
}

void FaturaPreImpressa(ImpressaoMovimento& ctx)
{
    Dataset& recebimentos = ctx.arq->RecPag;
    // Checked before the work table is touched, so a document without receivables leaves the rows
    // of the last run in place.
    if (!recebimentos.active() || recebimentos.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", Não existe Pagamentos Associados Impossível Imprimir Fatura.", "Atenção",
                        "ERRO");
        return;
    }
    Connection& local = QvDbGlobal().Local;
    const QString tabela = TabelaImpDup();
    MontaDuplicata(QvDbGlobal().Rede, local, tabela, recebimentos);
    QHash<QString, double> posicoes;
    // One row configures the form, its column names serving as keys. If there is none, the report
    // falls back on its own defaults.
    const auto layout = LinhasDocumento(local, "select * from configdp limit 1");
    // The row's values as the server gives them, with the decimal point: read as typed text the
    // point would be a thousands mark (a paper 153,0000 mm high became 1.530.000 mm).
    if (!layout.empty())
        for (auto it = layout.front().begin(); it != layout.front().end(); ++it)
            posicoes.insert(it.key(), it.value().toDouble());
    Dataset duplicatas(&local);
    // Forms come out by due date; `recno` settles the order of those due on the same day.
    duplicatas.setSql("select * from " + tabela + " order by vencimentofatura,recno");
    duplicatas.open();
    report::Report r = RelatorioFaturaPreImpressa(posicoes, std::make_shared<report::DatasetSource>(duplicatas));
    ImprimirRelatorioQR(ctx.tela, r, "", "", "", ctx.modo == "P" ? QString("PNF") : QString("VNF"));
    // The receivables are shared with the screen, so they are left on their first row once the
    // print call returns.
    recebimentos.first();
    if (ctx.fecharPainel)
        ctx.fecharPainel();
}
