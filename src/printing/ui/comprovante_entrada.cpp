/*
 * Prints a receipt for money entering the till and lays out its page. The printing function picks
 * the printer, fills queries 1 and 2 of the shared data module with the receipt's values and the
 * company's logo and name, and then asks ImprimirFast for the layout by its file name. The layout
 * function reads those same two queries, so they have to be open before it runs; when they are
 * not, the page still comes out, without logo or values.
 */
#include "printing/ui/comprovante_entrada.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"
#include "printing/ui/printer_choice.h"

#include <QImage>

void ImprimirComprovanteEntrada(const QString& empresa, const QString& valor, const QString& forma,
                                const QString& finalidade)
{
    const TEstadoVariaveis& estado = EstadoVariaveis();
    // The active system is searched for inside the list, and an empty text is found in any text,
    // hence the test for empty before it.
    if (estado.NomeModulo.contains("Tarvel")) {
        EscolherImpressoraDos(Settings().text("ImpressoraPadraoLocal"), "Salão", "matricial");
    } else if (!estado.SistemaAtivo.isEmpty() &&
               QString("Oficina,Frente de Caixa,Zefra,Otica").contains(estado.SistemaAtivo)) {
        SelecionarImpressora(PrimeiroNaoVazio(Settings().text("ImpressoraNotaConsumidor"),
                                              Settings().text("ImpressoraPadraoLocal")),
                             -1);
    }
    // Paired with PrepararFast("0"), which runs on both ways out: before the error message and
    // after the printing.
    PrepararFast("1");
    TDbFrp& db = *DbFrp();
    AbrirSql(db.Zq(1), &QvDbGlobal().Rede,
             "select (" + ColocarAspas(valor) + ") valor, (" + ColocarAspas(forma) + ") forma, (" +
                 ColocarAspas(finalidade) + ") finalidade");
    AbrirSql(db.Zq(2), &QvDbGlobal().Rede,
             "select logomarca,empresanomecompleto  from empresa where descricao=" + ColocarAspas(empresa));
    // A company that is not found and one without a logo both fall back to the general settings,
    // which then replace the name together with the logo.
    if (db.Zq(2).isEmpty() || db.Zq(2).fieldByName("logomarca").asBytes().isEmpty())
        AbrirSql(db.Zq(2), &QvDbGlobal().Rede, "select logomarca,empresa from configgeral");
    if (!db.Zq(1).active() || db.Zq(1).isEmpty()) {
        PrepararFast("0");
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        MostrarMensagem("Não foi encontrado registro para os dados informados!!!)", "Atenção", "ERRO",
                        opcoes);
        return;
    }
    ImprimirFast("termicadinheirocaixa04082017.fr3", empresa, "Comprovante de Entrada", {}, nullptr, "P");
    PrepararFast("0");
}

report::Report ModeloComprovanteEntrada(const VariaveisFast& v)
{
    using namespace report;
    Report r;
    r.title = v.TituloSecundario;
    // A roll of 80 mm; the page is as long as a short receipt.
    r.page.size = QPageSize(QSizeF(80, 120), QPageSize::Millimeter, "Bobina 80mm");
    r.page.marginsMm = QMarginsF(3, 3, 3, 3);
    const double largura = r.page.contentPixels().width();
    TDbFrp* db = DbFrp();
    QString nome;
    QImage logo;
    QString valor, forma, finalidade;
    if (db) {
        Dataset& empresa = db->Zq(2);
        if (empresa.active() && !empresa.isEmpty()) {
            logo.loadFromData(empresa.fieldByName("logomarca").asBytes());
            // Read by position because the name comes as `empresanomecompleto` from one query and
            // as `empresa` from the other; both select it second, after the logo.
            nome = empresa.field(1).asString();
        }
        Dataset& entrada = db->Zq(1);
        if (entrada.active() && !entrada.isEmpty()) {
            valor = entrada.fieldByName("valor").asString();
            forma = entrada.fieldByName("forma").asString();
            finalidade = entrada.fieldByName("finalidade").asString();
        }
    }
    const QFont f8("DejaVu Sans", 8), negrito("DejaVu Sans", 10, QFont::Bold);
    Band& b = r.addBand(BandKind::Title, 250, "Comprovante");
    double y = 0;
    if (!logo.isNull()) {
        b.add({.kind = ElementKind::Picture,
               .name = "Logo",
               .rect = {(largura - 120) / 2, 0, 120, 50},
               .picture = logo});
        y = 54;
    }
    // Writes one line at `y` and moves `y` down by its height, so the order of the calls is the
    // order on paper.
    const auto linha = [&](const QString& texto, const QFont& fonte, int alinhamento, double altura = 16) {
        b.add({.rect = {0, y, largura, altura},
               .text = texto,
               .font = fonte,
               .alignment = alinhamento,
               .wordWrap = true});
        y += altura;
    };
    linha(PrimeiroNaoVazio(nome, v.TituloPrincipal), negrito, Qt::AlignCenter, 30);
    linha(v.TituloSecundario, negrito, Qt::AlignCenter, 20);
    b.add({.kind = ElementKind::Line, .rect = {0, y + 2, largura, 0}});
    y += 6;
    linha("Valor: " + SimboloMoeda + " " + valor, f8, Qt::AlignLeft | Qt::AlignVCenter);
    linha("Forma: " + forma, f8, Qt::AlignLeft | Qt::AlignVCenter);
    linha("Finalidade: " + finalidade, f8, Qt::AlignLeft | Qt::AlignTop, 32);
    b.add({.kind = ElementKind::Line, .rect = {0, y + 2, largura, 0}});
    y += 6;
    linha(DataHoraServidorTexto + "  Oper: " + v.Operador, f8, Qt::AlignLeft | Qt::AlignVCenter);
    linha("Versão: " + v.versaosistema, f8, Qt::AlignLeft | Qt::AlignVCenter);
    // The 250 given at the start is provisional. With a logo the lines end at 212 and the band
    // gets 216; without one it gets 162.
    b.height = y + 4;
    return r;
}
