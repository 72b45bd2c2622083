/*
 * Lays out the cash closing from a set of numbered datasets and runs it from the filter to the
 * preview or the export. The entry function reads the closing, moves each result into its numbered
 * slot of the report's data module and asks for the report by its model name. The layout function
 * registered under that name then turns the slots into rows of section, description and amount. A
 * slot's number is the position in the list read plus one, so the reader's order and the numbers
 * used in the layout must change together. Two local guards release the module and drop the
 * payments' table when an error cuts the run short.
 */
#include "till/ui/fechamento_caixa_relatorio.h"

#include "till/sql_caixa.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/sessao.h"
#include "platform/report/report_model.h"
#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "receipts/ui/consultas_fast.h"

#include <QWidget>

#include <exception>

using namespace report;

namespace {

// One line of the layout: its section, its text and its amount (empty: no amount).
void LinhasDaConsulta(TableSource& linhas, const QString& secao, int zq,
                      const std::function<QString(const Dataset&)>& texto, const QString& campoValor)
{
    // A dataset that is not open adds no rows, so its section is simply absent from the report.
    Dataset& q = DbFrp()->Zq(zq);
    if (!q.active())
        return;
    for (q.first(); !q.eof(); q.next()) {
        const Field* v = campoValor.isEmpty() ? nullptr : q.findField(campoValor);
        linhas.addRow({secao, texto(q), v ? ValorCaixaTexto(v->asString().toDouble()) : QString()});
    }
}

// Gives the text of one column, counted from 0, in the first row. A closed or empty dataset, or
// one with too few columns, gives an empty string instead of an error. It moves the dataset to its
// first row, so it must not be called on one that is being walked.
QString PrimeiroValor(int zq, int coluna = 0)
{
    Dataset& q = DbFrp()->Zq(zq);
    if (!q.active() || q.isEmpty() || coluna >= q.fieldCount())
        return {};
    q.first();
    return q.field(coluna).asString();
}

// The const is cast away because findField is not callable on a const dataset; the dataset is only
// read here. A missing field reads as empty text.
QString Campo(const Dataset& q, const char* nome)
{
    const Field* f = const_cast<Dataset&>(q).findField(nome);
    return f ? f->asString() : QString();
}

// Reads straight from the numbered datasets, so it can run only between their opening and the
// release of the module. The sections print in the order in which their rows are added here.
Report MontarFechamentoCaixa(const VariaveisFast& v)
{
    auto linhas = std::make_shared<TableSource>(QStringList{"secao", "descricao", "valor"});
    const auto forma = [](const Dataset& q) { return Campo(q, "forma"); };
    LinhasDaConsulta(*linhas, "Formas de pagamento e movimentos", 1, forma, "valor");
    LinhasDaConsulta(*linhas, "Vendedores", 2, forma, "valor");
    LinhasDaConsulta(
        *linhas, "Documentos", 3,
        [](const Dataset& q) {
            const QString numero = Campo(q, "numero");
            const QString vendedor = Campo(q, "vendedor");
            if (numero.isEmpty())
                return vendedor; // "Total com Pag", "Total sem Pag"
            // Number 120 of client MARIA, sold by ANA, with "mesa" equal to 1, gives "120  MARIA
            // ANA  (sem pagamento)".
            return numero + "  " + Campo(q, "cliente") + "  " + vendedor +
                   (Campo(q, "mesa") == "1" ? QString("  (sem pagamento)") : QString());
        },
        "total");
    LinhasDaConsulta(
        *linhas, "Produtos e serviços", 4,
        [](const Dataset& q) {
            return Campo(q, "numero") + "  " + Campo(q, "codigo") + "  " + Campo(q, "descricao") + "  x " +
                   Campo(q, "qtde");
        },
        "totalprodutos");
    LinhasDaConsulta(
        *linhas, "Pagamentos", 16,
        [](const Dataset& q) { return Campo(q, "documento") + "  " + Campo(q, "formapagamento"); },
        "valorprevisto");
    LinhasDaConsulta(
        *linhas, "Retiradas", 7, [](const Dataset&) { return QStringLiteral("Retirada"); }, "valor");
    const QString resumo = "Resumo";
    // An empty text converts to 0, so a summary line whose query has no row still prints, with a
    // zero amount.
    const auto valor = [](int zq, int coluna = 0) {
        return ValorCaixaTexto(PrimeiroValor(zq, coluna).toDouble());
    };
    linhas->addRow({resumo, "Entradas e caixa inicial", valor(6)});
    linhas->addRow({resumo, QString::fromUtf8("Saídas"), valor(19)});
    linhas->addRow({resumo, "Total das formas de pagamento", valor(13)});
    linhas->addRow({resumo, "Total dos vendedores", valor(12)});
    linhas->addRow({resumo, "Total das vendas", valor(15)});
    linhas->addRow({resumo, "Descontos", valor(10)});
    linhas->addRow({resumo, "Soma dos descontos dos itens", valor(5)});
    // Column 1 of the query whose column 0 is the discount above. The counts go out as plain text
    // without the money format, so an empty result leaves them blank instead of zero.
    linhas->addRow({resumo, "Quantidade de vendas", PrimeiroValor(10, 1)});
    linhas->addRow({resumo, "Itens vendidos", PrimeiroValor(14)});
    linhas->addRow({resumo, QString::fromUtf8("Itens devolvidos"), PrimeiroValor(18)});
    // Here the label comes from the data too: column 1 of the query is the description and column
    // 0 the amount.
    linhas->addRow({resumo, PrimeiroValor(8, 1), valor(8)});
    // The empty field name leaves the amount column blank for these notices.
    LinhasDaConsulta(*linhas, "Avisos NFC-e", 20, forma, {});

    Report r;
    r.title = v.TituloPrincipal;
    r.page.marginsMm = QMarginsF(10, 10, 10, 10);
    r.source = linhas;
    const double largura = r.page.contentPixels().width();
    const QFont normal("DejaVu Sans", 8), negrito("DejaVu Sans", 9, QFont::Bold);
    Band& titulo = r.addBand(BandKind::Title, 52, "Titulo");
    titulo.add({.rect = {0, 0, largura, 18},
                .text = "Fechamento de Caixa",
                .font = QFont("DejaVu Sans", 12, QFont::Bold)});
    titulo.add({.rect = {0, 18, largura, 14}, .text = v.TituloPrincipal, .font = normal});
    // Query 17 is read by position: 0 is the till, 1 the operator and 2 the company. Changing its
    // select list changes what this line prints.
    titulo.add({.rect = {0, 32, largura, 14},
                .text = "Empresa: " + PrimeiroValor(17, 2) + "   Caixa: " + PrimeiroValor(17, 0) +
                        "   Operador: " + PrimeiroValor(17, 1),
                .font = normal});
    // The group breaks whenever "secao" changes, so all rows of a section have to be added one
    // after the other, as is done above.
    r.groups.push_back({.column = "secao"});
    Band& grupo = r.addBand(BandKind::GroupHeader, 20, "Secao");
    grupo.add({.rect = {0, 4, largura, 16}, .column = "secao", .font = negrito});
    Band& linha = r.addBand(BandKind::Detail, 14, "Linha");
    linha.add(
        {.rect = {8, 0, largura - 110, 14}, .column = "descricao", .font = normal, .caption = "Descrição"});
    linha.add({.rect = {largura - 100, 0, 100, 14},
               .column = "valor",
               .font = normal,
               .alignment = Qt::AlignRight | Qt::AlignVCenter,
               .caption = "Valor"});
    Band& rodape = r.addBand(BandKind::PageFooter, 14, "Rodape");
    rodape.add({.rect = {0, 0, largura, 14},
                .text = "Página [PAGE] de [PAGES]",
                .font = normal,
                .alignment = Qt::AlignRight | Qt::AlignVCenter});
    return r;
}

} // namespace

void RelatorioFechamentoCaixaFast(const FiltroFechamentoCaixa& filtro, QWidget* janela, const QString& saida,
                                  const ProgressoRelatorio& progresso)
{
    // A static initialiser runs once in the life of the program, so the layout is registered on
    // the first call and found by its name in ImprimirFast from then on.
    static const bool registrado = [] {
        RegistrarModeloFast(ModeloFechamentoCaixa, MontarFechamentoCaixa);
        return true;
    }();
    Q_UNUSED(registrado);
    Connection& trabalho = QvDbGlobal().Tmp;
    // The payments' table goes at the end in every case. On the way out of a failed report its
    // drop may fail too (the same lost server): the report's own error is the one that goes on.
    struct DescarteDosPagamentos
    {
        Connection& conexao;
        bool feito = false;
        void descartar()
        {
            // Marked before the drop is tried: if the drop throws, the destructor must not try it
            // a second time while that error is on its way out.
            feito = true;
            DescartarPagamentosFechamento(conexao);
        }
        ~DescarteDosPagamentos()
        {
            if (feito)
                return;
            // Destructors are noexcept by default, so an exception leaving this one would end the
            // program.
            try {
                DescartarPagamentosFechamento(conexao);
            } catch (const std::exception&) {
            }
        }
    } descarte{trabalho};
    // Read only after the guard above exists, so a failure halfway through the reading also drops
    // the payments' table.
    FechamentoCaixaLido lido = LerFechamentoCaixa(filtro, trabalho, QvDbGlobal().Rede.database, progresso);
    PrepararFast("1");
    // The report's data module goes once the report is shown, and also when showing it fails:
    // the next report would find this one's datasets in it.
    struct LiberacaoDoModulo
    {
        // Declared after the payments' guard and therefore destroyed before it: the module lets go
        // of its datasets first, then the table is dropped on the same connection. On the normal
        // way out PrepararFast("0") has already run by then and is called once more here.
        ~LiberacaoDoModulo() { PrepararFast("0"); }
    } liberacao;
    // The list counts from 0 and the slots from 1, so consultas[0] becomes Zq(1). Each entry is
    // moved out, and `lido` must not be used for its queries afterwards.
    for (int i = 0; i < int(lido.consultas.size()); ++i)
        AbrirZq(i + 1, std::move(lido.consultas[size_t(i)]), &trabalho);
    // Slot 1, the payment forms, decides whether there is anything to print. The module is
    // released before the message waits for the user, and an export with no data ends without any
    // message.
    if (DbFrp()->Zq(1).isEmpty()) {
        PrepararFast("0");
        if (saida.isEmpty())
            MostrarMensagem(
                DoOperador(QString::fromUtf8(" não foram encontrado dados no período e combinação de "
                                             "filtro indicado!")),
                "ERRO", "OK");
        descarte.descartar();
        return;
    }
    // The calling screen is put out of the way for the preview only; an export leaves it as it is.
    if (janela && saida.isEmpty())
        janela->showMinimized();
    const QString periodo = "De " + filtro.inicio.toString("dd/MM/yyyy hh:mm") + QString::fromUtf8(" à ") +
                            filtro.fim.toString("dd/MM/yyyy hh:mm");
    ImprimirFast(ModeloFechamentoCaixa, periodo, {}, {}, janela, saida.isEmpty() ? QString() : "G", saida);
    PrepararFast("0");
    // Called by name instead of being left to the destructor, which swallows errors: after a good
    // report a failed drop reaches the caller.
    descarte.descartar();
}
