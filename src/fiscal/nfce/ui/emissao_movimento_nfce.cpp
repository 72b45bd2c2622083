#include "fiscal/nfce/ui/emissao_movimento_nfce.h"

#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/notas_fiscais_registradas.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/tributacao_nfce.h"
#include "fiscal/nfce/issuing/validacao_nfce.h"

#include <QWidget>

bool EmitirNFCeMovimento(const QString& numero, const QString& empresa, const QString& tabelaPedida,
                         QWidget* chamador, bool minimizar)
{
    if (chamador && minimizar)
        chamador->showMinimized();
    // Nothing issued: the cash desk comes back with what was said (the form gives it back itself
    // when it goes).
    const auto devolverChamador = [&] {
        if (chamador && minimizar)
            chamador->setWindowState(chamador->windowState() & ~Qt::WindowMinimized);
    };
    // Only the two movement headers are ever named in a statement.
    const QString tabela = tabelaPedida == "os" ? QStringLiteral("os") : QStringLiteral("venda");
    Connection& rede = QvDbGlobal().Rede;
    const ResultSet mov =
        rede.query("select recno,nf,natureza,cliente,empresa,numero from " + tabela +
                   " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero));
    auto campo = [&](int i) { return mov.rows.empty() ? QString() : mov.rows[0][i].value_or(QString()); };
    const QString recno = campo(0), natureza = campo(2), cliente = campo(3);
    const QString empresaMov = mov.rows.empty() ? empresa : campo(4);
    const QString numeroMov = mov.rows.empty() ? numero : campo(5);

    // A movement without its note number takes the one of the fiscal document recorded for it.
    QString notaFiscal;
    if (!mov.rows.empty() && campo(1).remove(' ').isEmpty()) {
        const ResultSet danfe =
            rede.query("select recno,notafiscal from danfe where empresa=" + ColocarAspas(empresaMov) +
                       " and numero=" + ColocarAspas(numeroMov));
        if (!danfe.rows.empty()) {
            const qint64 nf = SomenteNumeros(danfe.rows[0][1].value_or(QString())).toLongLong();
            notaFiscal = ZerosEsquerda(nf, 8);
            // Back to the row it was read from: the recno is that table's (a service order the
            // cash desk names "DAV-" does not begin with "OS", and a sale may). A write the server
            // refuses is logged and the note still issued: the form's loading brings the
            // movement's number in line with the recorded note again.
            ExecutaSql("update " + tabela + " set nf=" + ColocarAspas(ZerosEsquerda(nf, 6)) +
                           " where recno=" + ColocarAspas(recno),
                       &rede);
        }
    }

    AtualizarTributacaoItensVenda(empresaMov, numeroMov);
    if (!ValidarEmpresaNFCe(empresaMov, numeroMov, true)) {
        devolverChamador();
        return false;
    }

    PedidoNotaFiscal pedido;
    pedido.formulario = chamador;
    pedido.empresa = empresaMov;
    pedido.numero = numeroMov;
    pedido.natureza = natureza;
    pedido.cliente = cliente;
    pedido.ordem = QStringLiteral("codigo");
    pedido.origem = QStringLiteral("ESTOQUE");
    pedido.notaFiscal = notaFiscal;
    pedido.chamador = ChamadorCaixaNFCe;
    bool mostrada = false;
    if (!AbrirNotaFiscal(QStringLiteral("TNotaFiscalEletronicaConsumidor"), pedido, mostrada)) {
        FuncaoIndisponivel(QStringLiteral("Nota fiscal de consumidor eletrônica (NFC-e)"));
        devolverChamador();
        return false;
    }
    return true;
}
