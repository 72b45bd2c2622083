#include "receipts/ui/historico_cliente.h"

#include "core/business/cabecalho_empresa.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "printing/ui/pre_imprime.h"
#include "receipts/folha_nota.h"

#include <QHash>
#include <array>
#include <stdexcept>

namespace {

using namespace report;

// What a printed line of the history is, in the order a document prints them.
enum class ParteHistorico { Documento, Item, TituloPagamento, Pagamento, TotalParcial, FormaPagamento };

// The four sources seen as one list of lines: each line names its part and the row of the source
// it reads (the title and total of the payments read the document's row). A column name means
// the same name in whichever source the line reads, so "Data" is the document's date on a
// document line and the due date on a payment line.
class FonteHistorico : public ReportSource
{
public:
    explicit FonteHistorico(const FontesHistoricoCliente& f)
        : fontes_{f.Sangria, f.Moviment, f.ReceTmp, f.FPagar}
    {
        const auto porDocumento = [this](const ReportSource* fonte, const char* ligacao) {
            QHash<QString, std::vector<int>> linhas;
            if (!vazia(fonte)) {
                const int coluna = fonte->columnIndex(ligacao);
                if (coluna < 0)
                    throw std::out_of_range(std::string("Campo ") + ligacao + " não encontrado");
                for (int r = 0; r < fonte->rowCount(); ++r)
                    linhas[fonte->text(r, coluna).trimmed()].push_back(r);
            }
            return linhas;
        };
        const auto itens = porDocumento(f.Moviment, "documento");
        const auto pagamentos = porDocumento(f.ReceTmp, "custoprincipal");
        if (!vazia(f.Sangria)) {
            const int documento = f.Sangria->columnIndex("documento");
            if (documento < 0)
                throw std::out_of_range("Campo documento não encontrado");
            for (int d = 0; d < f.Sangria->rowCount(); ++d) {
                const QString chave = f.Sangria->text(d, documento).trimmed();
                linhas_.push_back({ParteHistorico::Documento, d});
                for (int i : itens.value(chave))
                    linhas_.push_back({ParteHistorico::Item, i});
                const std::vector<int> recebimentos = pagamentos.value(chave);
                if (recebimentos.empty())
                    continue;
                linhas_.push_back({ParteHistorico::TituloPagamento, d});
                for (int p : recebimentos)
                    linhas_.push_back({ParteHistorico::Pagamento, p});
                linhas_.push_back({ParteHistorico::TotalParcial, d});
            }
        }
        if (!vazia(f.FPagar))
            for (int r = 0; r < f.FPagar->rowCount(); ++r)
                linhas_.push_back({ParteHistorico::FormaPagamento, r});
    }

    ParteHistorico parte(int linha) const { return linhas_.at(size_t(linha)).parte; }

    int rowCount() const override { return int(linhas_.size()); }
    int columnIndex(const QString& name) const override
    {
        const QString chave = name.toLower();
        int i = int(colunas_.indexOf(chave));
        if (i < 0) {
            colunas_ << chave;
            for (auto& mapa : mapas_)
                mapa.push_back(-2); // looked up on first use
            i = int(colunas_.size()) - 1;
        }
        return i;
    }
    QString text(int row, int column) const override
    {
        const auto [fonte, linha, coluna] = resolver(row, column);
        return fonte->text(linha, coluna);
    }
    bool isNull(int row, int column) const override
    {
        const auto [fonte, linha, coluna] = resolver(row, column);
        return fonte->isNull(linha, coluna);
    }

private:
    struct Linha
    {
        ParteHistorico parte;
        int linha;
    };
    struct Celula
    {
        const ReportSource* fonte;
        int linha, coluna;
    };

    static bool vazia(const ReportSource* fonte) { return !fonte || fonte->rowCount() == 0; }

    static int indiceFonte(ParteHistorico parte)
    {
        switch (parte) {
        case ParteHistorico::Item:
            return 1;
        case ParteHistorico::Pagamento:
            return 2;
        case ParteHistorico::FormaPagamento:
            return 3;
        default:
            return 0;
        }
    }

    Celula resolver(int row, int column) const
    {
        const Linha& l = linhas_.at(size_t(row));
        const int f = indiceFonte(l.parte);
        int& coluna = mapas_[size_t(f)].at(size_t(column));
        if (coluna == -2) {
            coluna = fontes_[size_t(f)]->columnIndex(colunas_.at(column));
            // As the report layer does for its own source: a misnamed column stops the report
            // rather than printing blanks.
            if (coluna < 0)
                throw std::out_of_range(("Campo " + colunas_.at(column) + " não encontrado").toStdString());
        }
        return {fontes_[size_t(f)], l.linha, coluna};
    }

    std::array<const ReportSource*, 4> fontes_;
    std::vector<Linha> linhas_;
    // The column names asked for, and for each source where it keeps each of them.
    mutable QStringList colunas_;
    mutable std::array<std::vector<int>, 4> mapas_;
};

// A column of the items or of the payments, walked once for its title and its detail.
struct ColunaHistorico
{
    const char* campo;
    const char* titulo;
    double x, largura;
    const char* mascara; // "" plain text; "q" a quantity as the system writes one; "d" a date
};

// A date column as the sheet shows it: the server hands dates over as yyyy-mm-dd, rows built in
// code may already hold dd/mm/yyyy (kept as they are).
QString DataHistorico(const QString& texto)
{
    const QDate data = QDate::fromString(texto.left(10), Qt::ISODate);
    return data.isValid() ? data.toString("dd/MM/yyyy") : texto;
}

constexpr double LarguraHistorico = 740;
constexpr int DireitaHistorico = Qt::AlignRight | Qt::AlignVCenter;
constexpr int CentroHistorico = Qt::AlignHCenter | Qt::AlignVCenter;

constexpr ColunaHistorico ColunasItens[] = {
    {"Codigo", "Código", 0, 80, ""},
    {"Descricao", "Descrição do Produto", 82, 218, ""},
    {"QtdeEntrada", "Qtde", 302, 48, "q"},
    {"Desconto", "Descontos R$", 352, 90, "#,##0.00"},
    {"Acrescimo", "Acréscimos R$", 444, 94, "#,##0.00"},
    {"ValorEntrada", "Preço Unitário", 540, 100, "#,##0.00"},
    {"ValorSaida", "Total", 642, 98, "#,##0.00"},
};

constexpr ColunaHistorico ColunasPagamentos[] = {
    {"FormaPagamento", "Forma de Pagamento", 0, 170, ""},
    {"ClienteConta", "Conta Corrente", 172, 150, ""},
    {"Data", "Data Vencimento", 324, 90, "d"},
    {"ValorPrevisto", "Valor Previsto", 416, 100, "#,##0.00"},
    {"DataPagamento", "Data Pagamento", 530, 100, "d"},
    {"ValorReal", "Valor Pago", 640, 100, "#,##0.00"},
};

// Where a value sits: texts and dates on the left, numbers on the right.
int AlinhamentoHistorico(const QString& mascara)
{
    return mascara.isEmpty() || mascara == "d" ? Qt::AlignLeft | Qt::AlignVCenter : DireitaHistorico;
}

// The value of a column as the sheet writes it: "q" a quantity as the system writes one, "d" a
// date, else through the numeric mask (none: the text as it is).
void ValorHistorico(ReportElement& e, const QString& campo, const QString& mascara)
{
    if (mascara == "q")
        e.expression = [campo](const ReportRow& r) { return TextoGeral(r.number(campo)); };
    else if (mascara == "d")
        e.expression = [campo](const ReportRow& r) { return DataHistorico(r.value(campo)); };
    else {
        e.column = campo;
        e.mask = mascara;
    }
}

ReportElement CampoHistorico(const ColunaHistorico& c, double y, double altura, const QFont& fonte)
{
    const QString campo = QString::fromLatin1(c.campo), mascara = QString::fromLatin1(c.mascara);
    ReportElement e{.name = "Qr" + campo,
                    .rect = {c.x, y, c.largura, altura},
                    .font = fonte,
                    .alignment = AlinhamentoHistorico(mascara),
                    .caption = QString::fromUtf8(c.titulo)};
    ValorHistorico(e, campo, mascara);
    return e;
}

// A label and the value of a column after it, on one line.
void RotuloValor(Band& b, const QString& rotulo, const QString& campo, double x, double larguraRotulo,
                 double larguraValor, double y, const QFont& fonteRotulo, const QFont& fonteValor,
                 const QString& mascara = {})
{
    TextoFolha(b, "Lb" + campo, {x, y, larguraRotulo, 15}, rotulo, fonteRotulo);
    ReportElement e{.name = campo,
                    .rect = {x + larguraRotulo + 4, y, larguraValor - 4, 15},
                    .font = fonteValor,
                    .alignment = AlinhamentoHistorico(mascara)};
    ValorHistorico(e, campo, mascara);
    b.add(std::move(e));
}

// The band prints on the lines of its part only.
void SoNaParte(Band& b, std::shared_ptr<const FonteHistorico> fonte, ParteHistorico parte)
{
    b.beforePrint = [fonte = std::move(fonte), parte](Band&, const ReportRow& r) {
        return fonte->parte(r.index()) == parte;
    };
}

} // namespace

report::Report RelatorioHistoricoCliente(const FontesHistoricoCliente& fontes,
                                         const LegendasHistoricoCliente& legendas)
{
    LegendasHistoricoCliente l = legendas;
    if (l.Imagem.isNull() && !l.codigoEmpresa.isEmpty())
        CarregarEmpresa(l.codigoEmpresa,
                        {.nome = l.Empresa.isEmpty() ? &l.Empresa : nullptr, .logo = &l.Imagem});
    const QDateTime agora = l.momento.isValid() ? l.momento : QDateTime::currentDateTime();
    auto fonte = std::make_shared<const FonteHistorico>(fontes);

    Report r;
    r.bands.reserve(8); // the bands are filled through references kept across addBand
    r.title = l.Titulo;
    r.page.size = QPageSize(QPageSize::Letter);
    r.page.orientation = QPageLayout::Portrait;
    r.page.fixedSize = true;
    r.page.marginsMm = QMarginsF(10, 10, 10, 10);
    r.source = fonte;
    const double w = LarguraHistorico;
    const QFont f8("DejaVu Sans", 8), negrito("DejaVu Sans", 8, QFont::Bold),
        titulo("DejaVu Sans", 12, QFont::Bold), empresa("DejaVu Sans", 10, QFont::Bold);
    // Light yellow under the payments, unless this machine prints on white.
    const QColor fundoPagamentos =
        ConfigLocalAtiva("ImprimeAmarelo") ? QColor(0xFF, 0xFF, 0xF2) : QColor(Qt::white);

    Band& cab = r.addBand(BandKind::PageHeader, 83, "Cabecalho");
    LogoFolha(cab, l.Imagem, {0, 0, 110, 48});
    TextoFolha(cab, "Titulo", {130, 0, w - 260, 22}, l.Titulo, titulo, CentroHistorico);
    TextoFolha(cab, "Empresa", {130, 24, w - 260, 18}, l.Empresa, empresa, CentroHistorico);
    TextoFolha(cab, "SubTitulo", {130, 44, w - 260, 16}, l.SubTitulo, f8, CentroHistorico);
    const struct
    {
        const char *nome, *rotulo;
        QString valor;
    } direita[] = {{"Pagina", "Página:", "[PAGE]"},
                   {"Data", "Data:", agora.toString("dd/MM/yyyy")},
                   {"Hora", "Hora:", agora.toString("hh:mm:ss")}};
    double y = 2;
    for (const auto& d : direita) {
        TextoFolha(cab, QString("Lb") + d.nome, {w - 120, y, 45, 15}, d.rotulo, f8);
        TextoFolha(cab, d.nome, {w - 75, y, 75, 15}, d.valor, f8, DireitaHistorico);
        y += 16;
    }
    cab.add({.kind = ElementKind::Line, .name = "Linha1", .rect = {0, 80, w, 0}});

    // The document, then the titles of its items.
    Band& doc = r.addBand(BandKind::Detail, 36, "QrCabecalho");
    SoNaParte(doc, fonte, ParteHistorico::Documento);
    RotuloValor(doc, "Doc:", "Documento", 0, 28, 90, 2, negrito, negrito);
    RotuloValor(doc, "Data:", "Data", 122, 32, 74, 2, negrito, f8, "d");
    RotuloValor(doc, "Vend/Func", "Vendedor", 232, 60, 140, 2, negrito, f8);
    RotuloValor(doc, "Desc:", "Descontos", 430, 34, 64, 2, negrito, f8, "#,##0.00");
    RotuloValor(doc, "Acrés:", "Acrescimo", 530, 38, 64, 2, negrito, f8, "#,##0.00");
    RotuloValor(doc, "Total:", "Total", 640, 34, 66, 2, negrito, negrito, "#,##0.00");
    doc.add({.kind = ElementKind::Line, .rect = {0, 19, w, 0}});
    for (const ColunaHistorico& c : ColunasItens)
        TextoFolha(doc, "Lb" + QString::fromLatin1(c.campo), {c.x, 20, c.largura, 15},
                   QString::fromUtf8(c.titulo), negrito,
                   AlinhamentoHistorico(QString::fromLatin1(c.mascara)));

    Band& itens = r.addBand(BandKind::Detail, 19, "QrProdutos");
    SoNaParte(itens, fonte, ParteHistorico::Item);
    for (const ColunaHistorico& c : ColunasItens)
        itens.add(CampoHistorico(c, 2, 15, f8));

    Band& tituloPagamento = r.addBand(BandKind::Detail, 18, "TituloPagamento");
    SoNaParte(tituloPagamento, fonte, ParteHistorico::TituloPagamento);
    tituloPagamento.background = fundoPagamentos;
    for (const ColunaHistorico& c : ColunasPagamentos)
        TextoFolha(tituloPagamento, "Lb" + QString::fromLatin1(c.campo), {c.x, 2, c.largura, 14},
                   QString::fromUtf8(c.titulo), negrito,
                   AlinhamentoHistorico(QString::fromLatin1(c.mascara)));

    Band& pagamentos = r.addBand(BandKind::Detail, 18, "QrPagamentos");
    SoNaParte(pagamentos, fonte, ParteHistorico::Pagamento);
    pagamentos.background = fundoPagamentos;
    for (const ColunaHistorico& c : ColunasPagamentos)
        pagamentos.add(CampoHistorico(c, 2, 14, f8));

    // The document's totals under the amount columns of its payments.
    Band& parcial = r.addBand(BandKind::Detail, 22, "TotalParcial");
    SoNaParte(parcial, fonte, ParteHistorico::TotalParcial);
    const ColunaHistorico &previsto = ColunasPagamentos[3], &real = ColunasPagamentos[5];
    RotuloValor(parcial, "Total:", "TotalPagamentosPrevisto", previsto.x - 40, 40, previsto.largura, 3,
                negrito, negrito, "#,##0.00");
    RotuloValor(parcial, "Total:", "TotalPagamentosRealizado", real.x - 40, 40, real.largura, 3, negrito,
                negrito, "#,##0.00");
    parcial.add({.kind = ElementKind::Line, .rect = {0, 21, w, 0}});

    // The summary by payment form.
    Band& sub = r.addBand(BandKind::Detail, 17, "Sub");
    SoNaParte(sub, fonte, ParteHistorico::FormaPagamento);
    RotuloValor(sub, "Forma:", "FormaPagamento", 0, 40, 220, 1, negrito, f8);
    RotuloValor(sub, "Previsto R$:", "Entrada", 280, 80, 100, 1, negrito, f8, "#,##0.00");
    RotuloValor(sub, "Realizado R$:", "Saida", 480, 86, 100, 1, negrito, f8, "#,##0.00");

    // The totals by kind of document, as the caller worked them out.
    Band& resumo = r.addBand(BandKind::Summary, 47, "Resumo");
    resumo.add({.kind = ElementKind::Line, .rect = {0, 1, w, 0}});
    const struct
    {
        const char *nome, *rotulo;
        QString valor;
    } totais[] = {
        {"QrVendas", "Vendas:", l.QrVendas},          {"QrOs", "Ordem de Serviço:", l.QrOs},
        {"QrPedidos", "Pedidos:", l.QrPedidos},       {"QrTratamento", "Tratamento:", l.QrTratamento},
        {"QrOrcamento", "Orçamento:", l.QrOrcamento}, {"QrDevolucao", "Devolução:", l.QrDevolucao}};
    for (int i = 0; i < 6; ++i) {
        const double x = (i % 3) * (w / 3), yLinha = 6 + (i / 3) * 20;
        TextoFolha(resumo, QString("Lb") + totais[i].nome, {x, yLinha, 110, 16},
                   QString::fromUtf8(totais[i].rotulo), negrito);
        TextoFolha(resumo, totais[i].nome, {x + 110, yLinha, 110, 16},
                   totais[i].valor.isEmpty() ? "0,00" : totais[i].valor, f8, DireitaHistorico);
    }
    return r;
}

report::PreparedReport PrepararHistoricoCliente(const FontesHistoricoCliente& fontes,
                                                const LegendasHistoricoCliente& legendas)
{
    report::Report r = RelatorioHistoricoCliente(fontes, legendas);
    return report::Prepare(r);
}

void ImprimirHistoricoCliente(const FontesHistoricoCliente& fontes, const LegendasHistoricoCliente& legendas,
                              const QString& modo)
{
    report::Report r = RelatorioHistoricoCliente(fontes, legendas);
    ImprimirRelatorioQR(nullptr, r, {}, {}, {}, modo);
}
