/*
 * Builds two printed documents: a service note drawn from plain values and an external service
 * order drawn from open queries. For the note, DadosNotaServicoAtividade collects the values and
 * NotaServico lays them out, drawing the same block twice on one band. For the order,
 * AbrirOrdemServicoExterna must first open queries 1 to 3 of the shared data module, since the
 * registered layout only reads what it finds open there. Both layouts push a running y downwards
 * and take the title band's height from its final value.
 */
#include "organizer/ui/nota_servico.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"

using namespace report;

DadosNotaServico DadosNotaServicoAtividade(Connection& conexao, const Atividade& atividade)
{
    DadosNotaServico d;
    d.numero = atividade.numero;
    d.cliente = atividade.cliente;
    d.criador = atividade.atendente;
    d.responsavel = atividade.responsavel;
    d.dataVisita = atividade.prazo;
    d.problema = atividade.problema;
    d.solucao = atividade.solucao;
    d.total = atividade.total;
    const QString colunas = "endereco,bairro,referencia,fonecomercial,foneresidencial,";
    // Customers are tried before prospects and the first table with a row ends the loop, so a name
    // present in both takes the customer's data. The second half of each pair is that table's
    // contact column; it closes the select list, hence index 5 below.
    for (const auto& [tabela, contato] : {std::pair{"cliente", "apelido"}, std::pair{"clipot", "contato"}}) {
        const ResultSet r = conexao.query("select " + colunas + contato + " from " + tabela +
                                          " where fantasia=" + ColocarAspas(atividade.cliente) + " limit 1");
        if (r.rows.empty())
            continue;
        const auto& l = r.rows.front();
        // Null columns become empty text, but the separators around them stay: "Rua A", "Centro"
        // and a null reference give "Rua A Centro, ".
        auto v = [&](int i) { return l[i].value_or(QString()); };
        d.endereco = v(0) + " " + v(1) + ", " + v(2);
        d.telefone = v(3) + " " + v(4);
        d.contato = v(5);
        break;
    }
    return d;
}

namespace {

// One copy of the note from `y` down; the lower copy's names end in "1" and it has no contact.
double CopiaNotaServico(Band& b, const DadosNotaServico& d, const QString& emissao, double y, bool inferior)
{
    const QString s = inferior ? "1" : "";
    const double largura = 720;
    const QFont f8("DejaVu Sans", 8), negrito("DejaVu Sans", 10, QFont::Bold),
        vertical("DejaVu Sans", 7, QFont::Bold);
    const QImage& logo = EstadoVariaveis().EmpresaLogo;
    // Without a logo the texts keep their places, since the 44 pixels of heading are added to y
    // either way.
    if (!logo.isNull())
        b.add({.kind = ElementKind::Picture, .name = "Imagem" + s, .rect = {0, y, 90, 40}, .picture = logo});
    b.add({.name = "EmpresaVenda" + s,
           .rect = {100, y, 420, 20},
           .text = Settings().text("Empresa"),
           .font = negrito});
    b.add({.name = "Data" + s,
           .rect = {540, y, 180, 16},
           .text = emissao,
           .font = f8,
           .alignment = Qt::AlignRight});
    y += 44;
    // Reads y by reference, so each row lands where the last y += step left it. The label takes 90
    // pixels and the value the rest: x 20 with w 330 puts the value from 110 to 350, clear of the
    // second column at 370.
    const auto campo = [&](const QString& nome, const QString& rotulo, const QString& valor, double x,
                           double w, double h = 16) {
        b.add({.rect = {x, y, 90, 16}, .text = rotulo, .font = f8});
        b.add({.name = nome + s,
               .rect = {x + 90, y, w - 90, h},
               .text = valor,
               .font = f8,
               .alignment = Qt::AlignLeft | Qt::AlignTop,
               .wordWrap = true});
    };
    b.add({.rect = {0, y, 14, 100}, .text = "C L I E N T E", .font = vertical, .rotation = -90});
    const double x = 20;
    campo("QrNumero", inferior ? "Numero:" : "Número:", d.numero, x, 330);
    campo("QrDataVisita",
          "Data Visita:", d.dataVisita.isValid() ? d.dataVisita.toString("dd/MM/yyyy hh:mm") : "", 370, 350);
    y += 18;
    campo("QrFantasia", "Nome:", d.cliente, x, 700);
    y += 18;
    campo("QrEndereco", "Endereço:", d.endereco, x, 700);
    y += 18;
    // Only the field is skipped; y advances as in the upper copy, so both copies have the same
    // height.
    if (!inferior)
        campo("QrContato", "Contato:", d.contato, x, 330);
    campo("QrTelefone", "Fone:", d.telefone, 370, 350);
    y += 18;
    campo("QrCriador", "Responsável:", d.criador, x, 330);
    campo("QrResponsavel", "Solucionador:", d.responsavel, 370, 350);
    y += 22;
    b.add({.rect = {0, y, 14, 90}, .text = "S O L U Ç Ã O", .font = vertical, .rotation = -90});
    b.add({.name = "QrProblema" + s,
           .rect = {x, y, largura - x, 40},
           .text = d.problema,
           .font = f8,
           .alignment = Qt::AlignLeft | Qt::AlignTop,
           .wordWrap = true});
    y += 42;
    b.add({.name = "QrSolucao" + s,
           .rect = {x, y, largura - x, 40},
           .text = d.solucao,
           .font = f8,
           .alignment = Qt::AlignLeft | Qt::AlignTop,
           .wordWrap = true});
    y += 42;
    b.add({.rect = {0, y, 14, 80}, .text = "S E R V", .font = vertical, .rotation = -90});
    b.add({.rect = {x, y, 200, 16}, .text = "Total  a Pagar R$ :", .font = negrito});
    b.add({.name = "QrValor" + s,
           .rect = {x + 200, y, 200, 16},
           .text = SimboloMoeda + " " + FormatNumber(d.total, "#,##0.00"),
           .font = negrito});
    y += 20;
    for (const QString& linha :
         {QString("Técnico foi pontual S/N ?  (     ) Hora chegada: ____:____  Saída ____:____"),
          QString("O Técnico demonstrou conhecer bem o serviço S/N ?  (      ) "),
          QString("A visita foi satisfatória S/N ?  (     )       Os objetivos desta visita foram atingidos "
                  "S/N ? "
                  "(     )       Boleto foi entregue S/N ?  (     )"),
          QString("Observações:")}) {
        b.add({.rect = {x, y, largura - x, 16}, .text = linha, .font = f8});
        y += 16;
    }
    y += 10;
    b.add(
        {.rect = {x, y, largura - x, 16},
         .text = "Ass Técnico : ____________________________        Ass Cliente:____________________________",
         .font = f8});
    // The caller places what follows from this y. A copy started at 0 ends at 336: 44 for the
    // heading, 94 for the customer, 84 for the two texts, 94 for total, questions and gap, and 20
    // for the signatures.
    return y + 20;
}

} // namespace

Report NotaServico(const DadosNotaServico& dados, const QString& emissao)
{
    Report r;
    r.title = "Nota de Serviço";
    Band& b = r.addBand(BandKind::Title, 1000, "PrNotaServico");
    double y = CopiaNotaServico(b, dados, emissao, 0, false);
    // With the upper copy ending at 336, the dashed line falls at 344 and the lower copy runs from
    // 360 to 696. That last value replaces the provisional 1000 as the band's height.
    b.add({.kind = ElementKind::Line, .rect = {0, y + 8, 720, 0}, .pen = QPen(Qt::black, 1, Qt::DashLine)});
    y = CopiaNotaServico(b, dados, emissao, y + 24, true);
    b.height = y;
    return r;
}

// Needs an existing data module, as the pointer is dereferenced at once, and must run before the
// order is laid out. Sorting query 3 by recno fixes the order in which the progress entries print.
void AbrirOrdemServicoExterna(Connection& conexao, const QString& cliente, qint64 recno,
                              const QString& numero)
{
    TDbFrp& frp = *DbFrp();
    AbrirSql(frp.Zq(1), &conexao, "select * from cliente where fantasia=" + ColocarAspas(cliente));
    AbrirSql(frp.Zq(2), &conexao,
             "select * from atendcli where recno=" + ColocarAspas(QString::number(recno)));
    AbrirSql(frp.Zq(3), &conexao,
             "select * from andamat where numero=" + ColocarAspas(numero) + " order by recno");
}

namespace {

// The first row's value of a column of an open query; empty when there is none.
QString ValorOrdemExterna(int consulta, const char* coluna)
{
    // A missing module, a closed or empty query and an unknown column all give empty text, so the
    // heading can be drawn with nothing open. Reading moves the query to its first row; the layout
    // does this with queries 1 and 2, not with the one that feeds the detail band.
    TDbFrp* db = DbFrp();
    if (!db || !db->Zq(consulta).active() || db->Zq(consulta).isEmpty())
        return {};
    Dataset& d = db->Zq(consulta);
    d.first();
    return d.findField(coluna) ? d.fieldByName(coluna).asString() : QString();
}

Report OrdemServicoExterna(const VariaveisFast& v)
{
    Report r;
    r.title = "Ordem de Serviço";
    const double largura = r.page.contentPixels().width();
    const QFont f8("DejaVu Sans", 8), negrito("DejaVu Sans", 10, QFont::Bold);
    Band& t = r.addBand(BandKind::Title, 0, "Cabecalho");
    double y = 0;
    // Each call adds a full-width box and moves y down by the height given, so the order of the
    // calls is the printed order. Heights are fixed here, and a longer text needs a larger one
    // passed in, as the problem does with 48.
    const auto linha = [&](const QString& texto, const QFont& fonte, double altura = 16) {
        t.add({.rect = {0, y, largura, altura},
               .text = texto,
               .font = fonte,
               .alignment = Qt::AlignLeft | Qt::AlignTop,
               .wordWrap = true});
        y += altura;
    };
    linha(v.TituloPrincipal, negrito, 20);
    linha(v.TituloSecundario, f8);
    linha(v.TituloTerciario, f8);
    y += 6;
    linha("Ordem de Serviço " + ValorOrdemExterna(2, "numero"), negrito, 20);
    linha("Cliente: " + ValorOrdemExterna(1, "fantasia") + "   Contato: " + ValorOrdemExterna(2, "contato"),
          f8);
    linha("Endereço: " + ValorOrdemExterna(1, "endereco") + " " + ValorOrdemExterna(1, "bairro") + " " +
              ValorOrdemExterna(1, "cidade"),
          f8);
    linha("Fone: " + ValorOrdemExterna(1, "fonecomercial") + " " + ValorOrdemExterna(1, "foneresidencial"),
          f8);
    linha("Responsável: " + ValorOrdemExterna(2, "responsavel") +
              "   Prazo: " + ValorOrdemExterna(2, "prazoconclusao"),
          f8);
    linha("Atividade: " + ValorOrdemExterna(2, "resumoproblema") +
              "   Assunto: " + ValorOrdemExterna(2, "assunto"),
          f8);
    linha(ValorOrdemExterna(2, "problema"), f8, 48);
    linha("Solução: " + ValorOrdemExterna(2, "solucao"), f8, 32);
    t.add({.kind = ElementKind::Line, .rect = {0, y + 2, largura, 0}});
    y += 6;
    t.height = y;
    // When query 3 is not open, a table without columns takes its place, so the report still has a
    // source.
    TDbFrp* db = DbFrp();
    if (db && db->Zq(3).active())
        r.source = std::make_shared<DatasetSource>(db->Zq(3));
    else
        r.source = std::make_shared<TableSource>(QStringList{});
    Band& d = r.addBand(BandKind::Detail, 16, "Andamentos");
    d.add({.rect = {0, 0, 90, 16}, .column = "atendente", .font = f8});
    d.add({.rect = {92, 0, 110, 16}, .column = "inicio", .font = f8});
    d.add({.rect = {204, 0, 110, 16}, .column = "fim", .font = f8});
    // The characters are turned back into Latin-1 bytes and read again as UTF-8: the pair "Ã§"
    // (bytes C3 A7) prints as "ç". The column takes the width left over by the first three and
    // grows in height with its text.
    d.add({.rect = {316, 0, largura - 316, 16},
           .expression =
               [](const ReportRow& row) { return QString::fromUtf8(row.value("andamento").toLatin1()); },
           .font = f8,
           .wordWrap = true,
           .autoHeight = true});
    return r;
}

} // namespace

void RegistrarOrdemServicoExterna()
{
    RegistrarModeloFast(ModeloOrdemServicoExterna, &OrdemServicoExterna);
}
