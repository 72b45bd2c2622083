/*
 * Builds the report layouts of the finance prints and registers a factory for each under its
 * template name. A factory picks a column list and a heading query and hands them to
 * ModeloColunas, which lays out the header, detail, totals and footer bands. Two factories then
 * alter the Report they get back: one swaps its data source, the other adds lines to its summary
 * band. Rows and headings come from the numbered queries of the object DbFrp() returns, and they
 * are read inside the factory, not while RegistrarModelosFinanceiro runs. The screen therefore has
 * to leave those queries open before it prints.
 */
#include "finance/ui/modelos_financeiro.h"

#include "core/session/variaveis_estado.h"
#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"
#include "printing/listagem_plana.h"
#include "printing/ui/imprimir_fast.h"

#include <QDateTime>

using namespace report;

namespace {

// One listing column. The lists below fill it by position, so a member inserted or moved here
// would shift their values.
struct ColunaFinanceiro
{
    QString titulo;
    QString campo;
    // Width before scaling; ModeloColunas shrinks all the columns by one factor when their sum
    // exceeds the page.
    double largura = 60;
    // Also decides the alignment: a column with a mask goes to the right, one without it to the
    // left.
    QString mascara = {};
    bool soma = false;
};

const QString MascaraDinheiro = "#,##0.00";

// The company heading the generator opened on one of its queries (logo and full name).
void CabecalhoDaEmpresa(int consulta, QImage& logo, QString& nome)
{
    TDbFrp* db = DbFrp();
    // Query 0 is how a caller asks for no heading. On this and the next early return both outputs
    // keep the caller's values, which ModeloColunas relies on for its fallbacks.
    if (!db || consulta < 1)
        return;
    Dataset& q = db->Zq(consulta);
    if (!q.active() || q.isEmpty())
        return;
    // The two fields are looked up separately, so a query that has just one of them still supplies
    // that one.
    if (Field* f = q.findField("logomarca"))
        logo.loadFromData(f->asBytes());
    if (Field* f = q.findField("empresanomecompleto"))
        nome = f->asString();
}

// A listing of the rows of query 1 in columns, with the titles, the company heading of
// `consultaEmpresa` and the sums of the columns that ask for one.
Report ModeloColunas(const VariaveisFast& v, const std::vector<ColunaFinanceiro>& colunas, bool paisagem,
                     int consultaEmpresa)
{
    Report r;
    r.title = v.TituloPrincipal;
    r.page.marginsMm = QMarginsF(8, 8, 8, 8);
    // The orientation has to be set before the content width is measured two lines below, since
    // every position is worked out from that width.
    if (paisagem)
        r.page.orientation = QPageLayout::Landscape;
    const double largura = r.page.contentPixels().width();
    TDbFrp* db = DbFrp();
    // With query 1 closed the source is a table without columns, so the layout is still built,
    // with titles and no rows.
    if (db && db->Zq(1).active())
        r.source = std::make_shared<DatasetSource>(db->Zq(1));
    else
        r.source = std::make_shared<TableSource>(QStringList{});
    QImage logo;
    QString empresa;
    CabecalhoDaEmpresa(consultaEmpresa, logo, empresa);
    // Reached when the heading query has no logo or its bytes do not load as an image: the logo of
    // the session's company takes its place.
    if (logo.isNull())
        logo = EstadoVariaveis().EmpresaLogo;
    const QFont f7("DejaVu Sans", 7), negrito("DejaVu Sans", 7, QFont::Bold);
    Band& cab = r.addBand(BandKind::PageHeader, 0, "Cabecalho");
    // Measured from the third title, because the column titles start right below this height and
    // the band's own height is derived from it.
    const double alturaTitulos = listagem::AlturaTitulos(v.TituloTerciario);
    // The company name is a substitute for an empty main title; when both exist, the title wins
    // and the name is not passed on.
    listagem::TitulosCabecalho(cab, largura, logo, v.TituloPrincipal.isEmpty() ? empresa : v.TituloPrincipal,
                               v.TituloSecundario, v.TituloTerciario, QFont("DejaVu Sans", 9, QFont::Bold));
    double total = 0;
    for (const ColunaFinanceiro& c : colunas)
        total += c.largura;
    // Columns are shrunk to fit but not stretched. The work listing with its history column adds
    // up to 931: on a content width of 800 the factor would be 800 / 931, about 0.859, and the 130
    // wide party column would take about 112.
    const double escala = total > largura ? largura / total : 1.0;
    // Shared by the title, the value and the sum of a column, so the three line up.
    const auto alinhar = [](const ColunaFinanceiro& c) {
        return int(c.mascara.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    };
    double x = 0;
    for (const ColunaFinanceiro& c : colunas) {
        // The box is 2 narrower than the column to keep neighbours apart, while x advances by the
        // full scaled width. The detail and totals loops repeat this arithmetic and must change
        // together with it.
        cab.add({.rect = {x, alturaTitulos + 2, c.largura * escala - 2, 14},
                 .text = c.titulo,
                 .font = negrito,
                 .alignment = alinhar(c)});
        x += c.largura * escala;
    }
    cab.height = alturaTitulos + 18;
    // Placed from the band height, so it has to come after the height is set.
    cab.add({.kind = ElementKind::Line, .rect = {0, cab.height - 1, largura, 0}});
    // Each band is filled before the next is added: adding a band may move the ones before it.
    {
        Band& det = r.addBand(BandKind::Detail, 13, "BandaDados");
        det.alternateBackground = QColor(245, 245, 245);
        x = 0;
        for (const ColunaFinanceiro& c : colunas) {
            // The value is bound by field name; a name the source does not have cannot be caught
            // here.
            det.add({.rect = {x, 0, c.largura * escala - 2, 13},
                     .column = c.campo,
                     .mask = c.mascara,
                     .font = f7,
                     .alignment = alinhar(c),
                     .caption = c.titulo});
            x += c.largura * escala;
        }
    }
    {
        Band& soma = r.addBand(BandKind::Summary, 18, "Totais");
        soma.add({.kind = ElementKind::Line, .rect = {0, 1, largura, 0}});
        x = 0;
        bool primeiraSoma = true;
        for (const ColunaFinanceiro& c : colunas) {
            if (c.soma) {
                // The label needs the first 60 units free, so it is printed only when the first
                // summed column starts beyond them. In the list of entries that column starts at
                // 430 before scaling and the label fits; in the totals by party it starts at 60 at
                // most and there is none.
                if (primeiraSoma && x > 60)
                    soma.add({.rect = {0, 3, 60, 13}, .text = "Total:", .font = negrito});
                // Cleared even when the label was left out, so that a later summed column does not
                // bring it in.
                primeiraSoma = false;
                soma.add({.rect = {x, 3, c.largura * escala - 2, 13},
                          .column = c.campo,
                          .mask = c.mascara,
                          .aggregate = AggregateKind::Sum,
                          .font = negrito,
                          .alignment = alinhar(c)});
            }
            x += c.largura * escala;
        }
    }
    Band& rodape = r.addBand(BandKind::PageFooter, 14, "Rodape");
    // The clock is read while the layout is being built, so all pages show the same time.
    rodape.add({.rect = {0, 0, largura, 12},
                .text = "Página: [PAGE] / [PAGES]   Oper: " + v.Operador + "   " +
                        QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm"),
                .font = f7});
    return r;
}

// Field names are those of query 1. The widths add up to 695, and a new column makes all of them
// shrink once the sum passes the page width.
std::vector<ColunaFinanceiro> ColunasLista()
{
    return {{"Emp", "empresa", 50},
            {"Cliente / Fornecedor", "cliente", 140},
            {"Documento", "documento", 90},
            {"NF", "nf", 40},
            {"Emissão", "datadocumento", 55},
            {"Vencimento", "datavencimento", 55},
            {"Valor", "valorprevisto", 65, MascaraDinheiro, true},
            {"Pagamento", "datapagamento", 55},
            {"Valor Real", "valorreal", 65, MascaraDinheiro, true},
            {"Forma Pag", "formapagamento", 80}};
}

// The history column raises the sum of the widths from 771 to 931, which may narrow the other
// columns.
std::vector<ColunaFinanceiro> ColunasTrabalho(bool historico)
{
    std::vector<ColunaFinanceiro> c = {{"Emp", "empresa", 40},
                                       {"Cliente / Fornecedor", "cliente", 130},
                                       {"Telefone", "telefone", 70},
                                       {"Chq/Ban/Agc", "numerodocumento", 70},
                                       {"Documento", "documento", 85},
                                       {"NF", "nf", 40},
                                       {"Emissão", "datadocumento", 52},
                                       {"Vencim.", "datavencimento", 52},
                                       {"Valor", "valorprevisto", 60, MascaraDinheiro, true},
                                       {"Pagam.", "datapagamento", 52},
                                       {"Valor Real", "valorreal", 60, MascaraDinheiro, true},
                                       {"Corrigido", "corrigido", 60, MascaraDinheiro, true}};
    if (historico)
        c.push_back({"Histórico", "historico", 160});
    return c;
}

} // namespace

void RegistrarModelosFinanceiro()
{
    // The screen's own list (query 1) with the party and company rows beside it.
    RegistrarModeloFast("financeiro.fr3",
                        [](const VariaveisFast& v) { return ModeloColunas(v, ColunasLista(), true, 7); });
    // The template versions of the built-in listings, over the work rows (query 1) and the
    // company heading (query 3).
    const std::pair<const char*, bool> listagens[] = {
        {"cprcontassintetica.fr3", false},         {"cprcontassinteticaquebra.fr3", false},
        {"cprcontassinteticahistorico.fr3", true}, {"cprcontassinteticahistoricopagas.fr3", true},
        {"cprcontasboletosemitidos.fr3", false},   {"cprcontasanalitica.fr3", true}};
    // The flag is copied into the lambda: the array is local and is gone once this function
    // returns, while the factory is kept for later prints.
    for (const auto& [nome, historico] : listagens)
        RegistrarModeloFast(QString::fromLatin1(nome), [historico](const VariaveisFast& v) {
            return ModeloColunas(v, ColunasTrabalho(historico), true, 3);
        });
    // The totals by party and month: the months (query 2) in rows, the parties (query 1) as the
    // column headers.
    RegistrarModeloFast("totalclifor-16012017.fr3", [](const VariaveisFast& v) {
        std::vector<ColunaFinanceiro> c = {{"Mês", "datavencimento", 60}};
        TDbFrp* db = DbFrp();
        // Null when query 1 is closed or empty; no party gets a column then and the month stands
        // alone.
        Dataset* nomes = db && db->Zq(1).active() && !db->Zq(1).isEmpty() ? &db->Zq(1) : nullptr;
        // The same field name serves both queries: in query 1 it holds the party's name, used as
        // the title, and in query 2 the amount. A slot without a name gets no column, so names in
        // cliente1 and cliente3 alone give three columns: the month and those two.
        for (int k = 1; k <= 13; ++k) {
            const QString campo = "cliente" + QString::number(k);
            const QString titulo =
                nomes && nomes->findField(campo) ? nomes->fieldByName(campo).asString() : QString();
            if (!titulo.isEmpty())
                c.push_back({titulo, campo, 70, MascaraDinheiro, true});
        }
        // ModeloColunas binds the rows to query 1, which here holds only the names, so the source
        // is replaced afterwards by the months of query 2.
        Report r = ModeloColunas(v, c, true, 0);
        if (db && db->Zq(2).active())
            r.source = std::make_shared<DatasetSource>(db->Zq(2));
        return r;
    });
    // The customer's invoice: the instalments (query 1) with their values in words.
    RegistrarModeloFast("faturacliente-17012017.fr3", [](const VariaveisFast& v) {
        // The words of the amount arrive ready in a field of the query; nothing is spelled out
        // here.
        return ModeloColunas(v,
                             {{"Empresa", "empresa", 60},
                              {"NF", "nf", 50},
                              {"Documento", "documento", 90},
                              {"Vencimento", "datavencimento", 60},
                              {"Valor", "valorprevisto", 70, MascaraDinheiro, true},
                              {"Valor por extenso", "valorextenso", 260}},
                             false, 4);
    });
    // The deposit commitment letter: the amounts due (query 1); the company owed (queries 1 and
    // 4), the accounts and the instructions (queries 2 and 3) close it.
    RegistrarModeloFast("compromissodepositonivaro14032022.fr3", [](const VariaveisFast& v) {
        Report r = ModeloColunas(v,
                                 {{"Cliente", "clifantasia", 120},
                                  {"CPF", "clicpf", 70},
                                  {"CNPJ", "clicgc", 80},
                                  {"Documento", "Documento", 80},
                                  {"Vencimento", "DataVencimento", 60},
                                  {"Valor", "ValorPrevisto", 70, MascaraDinheiro, true}},
                                 false, 4);
        TDbFrp* db = DbFrp();
        if (!db)
            return r;
        // Gathered first and placed at the end; the order of insertion is the printed order.
        QStringList linhas;
        // Who is owed: the deposit is made to the company of the entries, by its legal name and
        // CNPJ, with the two lines of the heading query (the address lines of the general
        // settings when the company has no logo).
        Dataset& entradas = db->Zq(1);
        if (entradas.active() && !entradas.isEmpty()) {
            // The company is taken from the first entry alone, so the letter presumes entries of a
            // single company.
            entradas.first();
            linhas << "Favorecido: " + entradas.fieldByName("empresarazaosocial").asString() +
                          "  CNPJ: " + entradas.fieldByName("empresacnpj").asString();
        }
        Dataset& empresa = db->Zq(4);
        // A missing or blank field is skipped, so it leaves no empty line in the letter.
        if (empresa.active() && !empresa.isEmpty())
            for (const char* campo : {"vendamensagem", "vendadados"})
                if (Field* f = empresa.findField(campo); f && !f->asString().trimmed().isEmpty())
                    linhas << f->asString().trimmed();
        Dataset& contas = db->Zq(2);
        // One line per account. An open query without rows is at its end at once and adds nothing.
        if (contas.active())
            for (contas.first(); !contas.eof(); contas.next())
                linhas << "Banco: " + contas.fieldByName("nomebanco").asString() +
                              "  Agência: " + contas.fieldByName("agencia").asString() +
                              "  Conta: " + contas.fieldByName("numeroconta").asString() +
                              "  Operação: " + contas.fieldByName("operacaodeposito").asString();
        Dataset& instrucoes = db->Zq(3);
        // Read by position, so the instructions must remain the first column of query 3; the bytes
        // are decoded as UTF-8.
        if (instrucoes.active() && !instrucoes.isEmpty())
            linhas << QString::fromUtf8(instrucoes.field(0).asBytes());
        for (Band& b : r.bands)
            if (b.kind == BandKind::Summary) {
                // Starts below the row of sums, which ends at 16. With three lines they stand at
                // 20, 34 and 48, y finishes at 62 and the band grows from 18 to 66; without that
                // growth they would fall outside its height.
                double y = 20;
                for (const QString& l : linhas) {
                    b.add({.rect = {0, y, 520, 13}, .text = l, .font = QFont("DejaVu Sans", 8)});
                    y += 14;
                }
                b.height = y + 4;
            }
        return r;
    });
}
