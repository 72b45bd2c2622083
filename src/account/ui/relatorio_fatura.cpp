/*
 * Builds the customer's invoice as a report and registers that layout under the template name
 * `ModeloFaturaCliente`. The builder takes query 1 of the data module as its row source, so the
 * detail block repeats for its rows, while customer, currency and company data are copied as fixed
 * texts from the first rows of queries 2, 3 and 4. Those texts are taken when the report is built,
 * so the queries must be open by then; a closed one leaves its texts empty.
 */
#include "account/ui/relatorio_fatura.h"

#include "core/session/variaveis_estado.h"
#include "platform/report/report_model.h"
#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"

using namespace report;

namespace {

// A column of the first row of a query of the data module; empty when it has none.
QString CampoFatura(int consulta, const char* coluna)
{
    // A closed query, a query without rows and a missing column all give the same empty text, so
    // the callers choose their fallback with `isEmpty()` alone.
    Dataset& q = DbFrp()->Zq(consulta);
    if (!q.active() || q.isEmpty())
        return {};
    // The cursor goes back to the first row at each call, so the result does not depend on where
    // an earlier read left it. Query 1, which feeds the detail rows, is not read through here.
    q.first();
    const Field* f = q.findField(coluna);
    return f ? f->asString().trimmed() : QString();
}

QString JuntarFatura(const QStringList& partes, const QString& separador)
{
    // Blank parts are dropped before joining, so no separator is left hanging: a street, an empty
    // number and a district give "street, district".
    QStringList cheias;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty())
            cheias << p.trimmed();
    return cheias.join(separador);
}

Report MontarFaturaCliente(const VariaveisFast& v)
{
    Report r;
    r.title = v.TituloPrincipal;
    r.page.marginsMm = QMarginsF(12, 12, 12, 12);
    TDbFrp* db = DbFrp();
    // With query 1 closed the report gets a source without columns, so the layout still has a
    // source to run on.
    if (db && db->Zq(1).active())
        r.source = std::make_shared<DatasetSource>(db->Zq(1));
    else
        r.source = std::make_shared<TableSource>(QStringList{});
    // The width inside the margins. The rectangles below derive from it, so a change of margins
    // carries through.
    const double largura = r.page.contentPixels().width();
    const QFont normal("DejaVu Sans", 8), negrito("DejaVu Sans", 8, QFont::Bold),
        titulo("DejaVu Sans", 12, QFont::Bold);

    QImage logo;
    if (db && db->Zq(4).active() && !db->Zq(4).isEmpty()) {
        db->Zq(4).first();
        if (const Field* f = db->Zq(4).findField("logomarca"))
            logo.loadFromData(f->asBytes());
    }
    // Reached when query 4 has no row, when it has no `logomarca` column and when its bytes do not
    // decode as an image.
    if (logo.isNull())
        logo = EstadoVariaveis().EmpresaLogo;
    const QString empresa = CampoFatura(4, "empresanomecompleto");
    const QString moeda = CampoFatura(3, "moeda").isEmpty() ? QString("R$") : CampoFatura(3, "moeda");
    // A filled `cgc` wins; otherwise the line is labelled CPF, even when `cpf` is blank too.
    const QString documentoCliente =
        CampoFatura(2, "cgc").isEmpty() ? "CPF: " + CampoFatura(2, "cpf") : "CNPJ: " + CampoFatura(2, "cgc");
    {
        Band& topo = r.addBand(BandKind::PageHeader, 150, "Cabecalho");
        if (!logo.isNull())
            topo.add({.kind = ElementKind::Picture, .rect = {0, 0, 90, 50}, .picture = logo});
        topo.add({.rect = {100, 0, largura - 100, 18},
                  .text = empresa.isEmpty() ? v.TituloPrincipal : empresa,
                  .font = titulo});
        topo.add(
            {.rect = {100, 18, largura - 100, 14}, .text = CampoFatura(4, "vendadados"), .font = normal});
        topo.add(
            {.rect = {100, 32, largura - 100, 14}, .text = CampoFatura(4, "vendamensagem"), .font = normal});
        topo.add(
            {.rect = {0, 56, largura, 20}, .text = "FATURA", .font = titulo, .alignment = Qt::AlignCenter});
        // The frame runs from 78 to 144 and holds four lines starting at 80, 94, 108 and 122.
        // Another line needs a taller frame and a band higher than 150.
        topo.add({.kind = ElementKind::Box, .rect = {0, 78, largura, 66}});
        topo.add(
            {.rect = {6, 80, largura - 12, 14},
             .text = "Cliente: " + JuntarFatura({CampoFatura(2, "nome"), CampoFatura(2, "fantasia")}, " - "),
             .font = negrito});
        topo.add({.rect = {6, 94, largura - 12, 14},
                  .text = "Endereço: " + JuntarFatura({CampoFatura(2, "endereco"), CampoFatura(2, "numero"),
                                                       CampoFatura(2, "bairro")},
                                                      ", "),
                  .font = normal});
        topo.add({.rect = {6, 108, largura - 12, 14},
                  .text = "Cidade: " + CampoFatura(2, "cidade") + " - " +
                          (CampoFatura(2, "uf").isEmpty() ? CampoFatura(2, "estado") : CampoFatura(2, "uf")) +
                          "   CEP: " + CampoFatura(2, "cep"),
                  .font = normal});
        topo.add({.rect = {6, 122, largura - 12, 14},
                  .text = documentoCliente + "   Inscrição estadual: " + CampoFatura(2, "inscricaoestadual"),
                  .font = normal});
    }
    {
        Band& parcela = r.addBand(BandKind::Detail, 62, "Parcela");
        parcela.add({.kind = ElementKind::Box, .rect = {0, 2, largura, 56}});
        // Four equal columns: with a width of 720, `c` is 180, the texts start at 6, 186, 366 and
        // 546 and are 172 wide, which leaves a gap of 8.
        const double c = largura / 4;
        const char* titulos[] = {"Empresa", "Nota fiscal", "Fatura", "Vencimento"};
        const char* colunas[] = {"empresa", "nf", "documento", "datavencimento"};
        for (int i = 0; i < 4; ++i) {
            parcela.add({.rect = {6 + i * c, 4, c - 8, 12}, .text = titulos[i], .font = negrito});
            parcela.add({.rect = {6 + i * c, 16, c - 8, 12},
                         .column = colunas[i],
                         .font = normal,
                         .caption = titulos[i]});
        }
        parcela.add({.rect = {6, 32, 60, 12}, .text = "Valor " + moeda, .font = negrito});
        parcela.add({.rect = {70, 32, 100, 12},
                     .column = "valorprevisto",
                     .mask = "#,##0.00",
                     .font = negrito,
                     .caption = "Valor"});
        parcela.add({.rect = {6, 44, largura - 12, 12},
                     .column = "valorextenso",
                     .font = normal,
                     .caption = "Valor por extenso"});
    }
    {
        Band& soma = r.addBand(BandKind::Summary, 20, "Total");
        soma.add({.rect = {6, 4, 60, 12}, .text = "Total " + moeda, .font = negrito});
        // Sums the same column the detail prints, at the same left edge and width, so the total
        // stands under the amounts.
        soma.add({.rect = {70, 4, 100, 12},
                  .column = "valorprevisto",
                  .mask = "#,##0.00",
                  .aggregate = AggregateKind::Sum,
                  .font = negrito});
    }
    Band& rodape = r.addBand(BandKind::PageFooter, 14, "Rodape");
    rodape.add({.rect = {0, 0, largura, 12},
                .text = "Página [PAGE] de [PAGES]",
                .font = normal,
                .alignment = Qt::AlignRight | Qt::AlignVCenter});
    return r;
}

} // namespace

void RegistrarModeloFatura()
{
    // A local static is initialised once, so further calls of this function register nothing
    // again.
    static const bool registrado = [] {
        RegistrarModeloFast(ModeloFaturaCliente, MontarFaturaCliente);
        return true;
    }();
    Q_UNUSED(registrado);
}
