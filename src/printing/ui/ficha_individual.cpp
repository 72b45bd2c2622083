#include "printing/ui/ficha_individual.h"

#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"

#include <QImage>

namespace {

QString CampoFicha(Dataset& ds, const QString& nome)
{
    if (!ds.active() || ds.isEmpty())
        return {};
    Field* f = ds.findField(nome);
    return f ? f->displayText().trimmed() : QString();
}

} // namespace

report::Report ModeloFichaIndividual(const VariaveisFast& v)
{
    using namespace report;
    Report r;
    r.title = "Ficha Individual";
    r.page.marginsMm = QMarginsF(10, 10, 10, 10);
    const double largura = r.page.contentPixels().width();
    TDbFrp* db = DbFrp();
    const QFont f8("DejaVu Sans", 8), negrito("DejaVu Sans", 8, QFont::Bold),
        titulo("DejaVu Sans", 12, QFont::Bold);

    Band& cab = r.addBand(BandKind::Title, 100, "Ficha");
    double y = 0;
    QImage logo;
    if (db && db->Zq(4).active() && !db->Zq(4).isEmpty())
        logo.loadFromData(db->Zq(4).fieldByName("logomarca").asBytes());
    if (!logo.isNull())
        cab.add({.kind = ElementKind::Picture, .name = "Logo", .rect = {0, 0, 120, 50}, .picture = logo});
    cab.add(
        {.name = "Titulo", .rect = {130, 0, largura - 130, 24}, .text = v.TituloPrincipal, .font = titulo});
    cab.add({.rect = {130, 26, largura - 130, 20},
             .text = "Ficha individual com dependente e financeiro",
             .font = negrito});
    y = 56;
    const auto linha = [&](const QString& rotulo, const QString& valor, double x, double w) {
        cab.add({.rect = {x, y, 80, 16}, .text = rotulo, .font = negrito});
        cab.add({.rect = {x + 82, y, w - 82, 16}, .text = valor, .font = f8});
    };
    Dataset* cliente = db ? &db->Zq(1) : nullptr;
    const auto c = [&](const char* nome) { return cliente ? CampoFicha(*cliente, nome) : QString(); };
    const double meio = largura / 2;
    const std::pair<std::pair<const char*, const char*>, std::pair<const char*, const char*>> pares[] = {
        {{"Nome Fantasia:", "fantasia"}, {"Razão Social:", "nome"}},
        {{"CPF:", "cpf"}, {"CNPJ:", "cgc"}},
        {{"Identidade:", "identidade"}, {"Insc.Est:", "inscricaoestadual"}},
        {{"Endereço:", "endereco"}, {"Bairro:", "bairro"}},
        {{"Cidade:", "cidade"}, {"UF:", "uf"}},
        {{"CEP:", "cep"}, {"Nascimento:", "nascimento"}},
        {{"Fone Com:", "fonecomercial"}, {"Fone Res:", "foneresidencial"}},
        {{"Celular:", "celular"}, {"Email:", "email"}},
        {{"Vendedor:", "vendedor"}, {"Limite:", "limitecredito"}},
    };
    for (const auto& [esquerda, direita] : pares) {
        linha(esquerda.first, c(esquerda.second), 0, meio);
        linha(direita.first, c(direita.second), meio, meio);
        y += 17;
    }
    // The contacts and dependants, one a line.
    y += 6;
    cab.add({.rect = {0, y, largura, 16}, .text = "Contatos / Dependentes", .font = negrito});
    y += 17;
    if (db && db->Zq(3).active()) {
        Dataset& contatos = db->Zq(3);
        for (contatos.first(); !contatos.eof(); contatos.next()) {
            cab.add({.rect = {0, y, largura, 15},
                     .text = CampoFicha(contatos, "contato") + "   " + CampoFicha(contatos, "cargo") + "   " +
                             CampoFicha(contatos, "telefone") + "   " + CampoFicha(contatos, "email"),
                     .font = f8});
            y += 15;
        }
    }
    y += 8;
    cab.add({.rect = {0, y, largura, 16}, .text = "Financeiro", .font = negrito});
    y += 17;
    const struct
    {
        const char* cabecalho;
        const char* coluna;
        double x, w;
        QString mascara;
    } colunas[] = {
        {"Documento", "documento", 0, 120, {}},          {"Vencimento", "datavencimento", 125, 80, {}},
        {"Valor", "valorprevisto", 210, 90, "#,##0.00"}, {"Pagamento", "datapagamento", 305, 80, {}},
        {"Pago", "valorreal", 390, 90, "#,##0.00"},      {"Tipo", "tipo", 485, 40, {}},
    };
    for (const auto& k : colunas)
        cab.add({.rect = {k.x, y, k.w, 16}, .text = k.cabecalho, .font = negrito});
    cab.height = y + 18;

    // One line per entry, by due date.
    Band& det = r.addBand(BandKind::Detail, 15, "Financeiro");
    if (db && db->Zq(2).active()) {
        r.source = std::make_shared<DatasetSource>(db->Zq(2));
        for (const auto& k : colunas)
            det.add(
                {.rect = {k.x, 0, k.w, 15},
                 .column = k.coluna,
                 .mask = k.mascara,
                 .font = f8,
                 .alignment = int((k.mascara.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter),
                 .caption = k.cabecalho});
    } else {
        r.source = std::make_shared<TableSource>(QStringList{});
    }
    Band& rodape = r.addBand(BandKind::PageFooter, 16, "Rodape");
    rodape.add({.rect = {0, 0, largura, 14},
                .text = "Página: [PAGE]   Oper: " + v.Operador + "   Versão: " + v.versaosistema,
                .font = f8});
    return r;
}
