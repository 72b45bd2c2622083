#include "finance/ui/janelas_financeiro.h"

#include "finance/ui/baixa_multipla.h"
#include "finance/ui/emissao_boletos.h"
#include "finance/ui/modelos_financeiro.h"

#include "boleto/receivables/janelas_boleto.h"

#include "finance/ui/cpr_contas.h"

#include "core/db/qv_db.h"
#include "core/text/conversoes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// A second opening first closes the screen that is open.
TCprContas* NovaTela()
{
    if (TCprContas* aberta = ContasAbertas()) {
        aberta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return new TCprContas;
}

// The kind list's item of an entry's kind.
QString ItemDoTipo(const QString& tipo)
{
    const TipoConta* t = TipoContaDoCodigo(tipo);
    return t ? QString::fromUtf8(t->item) : QString();
}

} // namespace

void AbrirContasDocumento(const PedidoDocumento& pedido)
{
    TCprContas* tela = NovaTela();
    tela->formularioChamador = pedido.formulario;
    if (pedido.periodo.isEmpty()) {
        // One entry: the list shows it alone, on its kind when the user may list that kind.
        const ResultSet r =
            QvDbGlobal().Rede.query("select tipo from recpag where recno=" + ColocarAspas(pedido.registro));
        const QString tipo = r.rows.empty() ? QString() : r.rows[0][0].value_or(QString()).trimmed();
        tela->FixarRegistro(pedido.registro);
        tela->CbTipoConta->setCurrentIndex(tela->CbTipoConta->findText(ItemDoTipo(tipo)));
    } else {
        // A result centre over a period: the kind the statement's column covers. The mode "P"
        // reads the payment dates, any other the due dates.
        const bool pagamento = pedido.periodo.startsWith('P', Qt::CaseInsensitive);
        tela->FixarPeriodo(pedido.registro, pedido.dataInicial, pedido.dataFinal, pagamento);
        tela->CbTipoConta->setCurrentIndex(tela->CbTipoConta->count() > 0 ? 0 : -1);
    }
    if (tela->CbTipoConta->currentIndex() < 0) {
        // A kind the user may not list: the screen is not shown.
        tela->close();
        return;
    }
    tela->CbTipoContaChange();
}

void AbrirModuloFinanceiro()
{
    TCprContas* tela = NovaTela();
    tela->AbrirComoModulo();
    if (tela->CbTipoConta->count() == 0) {
        tela->showMaximized();
        return;
    }
    tela->CbTipoConta->setCurrentIndex(0);
    tela->CbTipoContaChange();
}

void RegistrarJanelasFinanceiro()
{
    RegistrarJanela("ModuloFinanceiro", [] { AbrirModuloFinanceiro(); });
    RegistrarJanela("TCprContas", [] { AbrirModuloFinanceiro(); });
    RegistrarAbridorDocumento("Financeiro", [](const PedidoDocumento& p) { AbrirContasDocumento(p); });
    // The boleto form hands its titles to the receivables' issuing.
    DefinirGerarBoletoZEDi(EmitirBoletosContas);
    RegistrarModelosFinanceiro();
    RegistrarJanela("TBaixaMultipla", [] {
        auto* baixa = new TBaixaMultipla;
        baixa->MontaBaixaMultipla(ContasAbertas() ? ContasAbertas()->tipo() : QStringLiteral("1"));
    });
}
