#include "production/folha_producao.h"

#include "core/business/cabecalho_empresa.h"
#include "core/config/config_flags.h"
#include "core/session/globais.h"

using namespace report;

OpcoesFolhaProducao OpcoesFolhaProducao::DaConfiguracao(const QString& empresa)
{
    OpcoesFolhaProducao o;
    o.alturaLargura = ConfigAtiva("producaoimpressaoalturalargura");
    o.comprimento = ConfigAtiva("producaoprodutoscomprimento");
    o.areaMateriaPrima =
        ConfigAtiva("modeloproducao") && (o.comprimento || ConfigAtiva("producaomatprimapeso"));
    o.rodapeNoFim = ConfigAtiva("producaoimprimirrodapebottom");
    o.memoNoFim = ConfigAtiva("producaoimprimirmemobottom");
    o.moeda = SimboloMoeda;
    for (int i = 0; i < 12; ++i)
        o.titulosCaracteristicas[i] = QString("Característica %1").arg(i + 1, 2, 10, QChar('0'));
    CarregarEmpresa(
        empresa,
        {.nome = &o.empresaNome, .mensagem = &o.empresaMensagem, .dados = &o.empresaDados, .logo = &o.logo});
    return o;
}

namespace folha {

std::shared_ptr<TableSource> FonteFolha(const std::vector<LinhaFolha>& linhas)
{
    auto fonte = std::make_shared<TableSource>(QStringList{"tipo", "item", "materia"});
    for (const LinhaFolha& l : linhas)
        fonte->addRow({QString(QChar(l.tipo)), QString::number(l.item), QString::number(l.materia)});
    return fonte;
}

LinhaFolha LinhaDe(const ReportRow& row)
{
    if (!row.valid())
        return {' ', -1, -1};
    return {row.value("tipo").at(0).toLatin1(), row.value("item").toInt(), row.value("materia").toInt()};
}

Report NovaFolhaA4(const QString& titulo)
{
    Report r;
    r.title = titulo;
    r.page.size = QPageSize(QPageSize::A4);
    r.page.marginsMm = {5, 8, 5, 8};
    r.page.fixedSize = true;
    return r;
}

double LarguraFolha(const Report& r)
{
    return r.page.contentPixels().width();
}

ReportElement& Texto(Band& b, const QString& nome, const QRectF& r, const QString& texto, const QFont& fonte,
                     int alinhamento)
{
    return b.add({.name = nome, .rect = r, .text = texto, .font = fonte, .alignment = alinhamento});
}

ReportElement& Calculado(Band& b, const QString& nome, const QRectF& r,
                         std::function<QString(const ReportRow&)> valor, const QFont& fonte, int alinhamento)
{
    return b.add(
        {.name = nome, .rect = r, .expression = std::move(valor), .font = fonte, .alignment = alinhamento});
}

ReportElement& Memo(Band& b, const QString& nome, const QRectF& r,
                    std::function<QString(const ReportRow&)> valor, const QFont& fonte)
{
    return b.add({.name = nome,
                  .rect = r,
                  .expression = std::move(valor),
                  .font = fonte,
                  .alignment = Qt::AlignLeft | Qt::AlignTop,
                  .wordWrap = true,
                  .autoHeight = true});
}

double LinhaCelulas(Band& b, double y, double largura, const std::vector<Celula>& celulas)
{
    if (celulas.empty())
        return y;
    const double parte = largura / double(celulas.size());
    double x = 0;
    for (const Celula& c : celulas) {
        const QFontMetricsF m(Fonte8b, &MeasureDevice());
        const double wr = c.rotulo.isEmpty() ? 0 : m.horizontalAdvance(c.rotulo) + 4;
        if (wr > 0)
            Texto(b, {}, {x, y, wr, 14}, c.rotulo, Fonte8b);
        Texto(b, c.nome, {x + wr, y, parte - wr - 2, 14}, c.valor);
        x += parte;
    }
    return y + 14;
}

void LinhaCredito(Band& b, double y, double largura)
{
    Texto(b, "Credito", {0, y, largura, 12}, "Zefra - sistema de gestão", Fonte7,
          Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace folha
