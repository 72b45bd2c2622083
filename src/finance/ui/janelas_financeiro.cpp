#include "finance/ui/janelas_financeiro.h"

#include "finance/ui/baixa_multipla.h"
#include "finance/ui/emissao_boletos.h"
#include "finance/ui/modelos_financeiro.h"

#include "boleto/receivables/janelas_boleto.h"

#include "finance/ui/cpr_contas.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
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
    // One entry that is no longer among the payables and receivables (archived, or deleted at
    // another workstation since the caller listed it) opens nothing: the user is told which, and
    // the form that asked comes back.
    if (pedido.periodo.isEmpty() && TextoParaInteiro(pedido.registro) != 0 &&
        QvDbGlobal()
            .Rede
            .query("select recno from recpag where recno=" + ColocarAspas(pedido.registro) + " limit 0,1")
            .rows.empty()) {
        const bool noHistorico =
            !QvDbGlobal()
                 .Rede
                 .query("select recno from hstconta where recno=" + ColocarAspas(pedido.registro) +
                        " limit 0,1")
                 .rows.empty();
        MostrarMensagem(NomeUsuario + (noHistorico ? ", este registro está no Arquivo de Histórico e não "
                                                     "pode ser Alterado !!!"
                                                   : ", Registro não encontrado !!!"),
                        "Atenção  !!!", "OK", {.cor = Vermelho});
        if (pedido.formulario)
            pedido.formulario->setWindowState(Qt::WindowMaximized);
        return;
    }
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
        // A result centre over a period (the income statement's drill-down): the mode gives the
        // dates it fills and the kinds the list offers; the companies are the ones the statement
        // ticked on the row's side. A kind the user may not see is left out of the list.
        struct ModoPeriodo
        {
            const char* modo;
            bool pagamento;
            std::initializer_list<const char*> tipos;
            const char* escolhido;
        };
        static const ModoPeriodo modos[] = {
            {"15", false, {"Pagar", "Comiss Pagar"}, "Pagar"},
            {"36", true, {"Pagas", "Comiss Paga"}, "Pagas"},
            {"1356", true, {"Pagar", "Pagas", "Comiss Paga", "Comiss Pagar"}, "Pagas"},
            {"24", false, {"Receber", "Recebido"}, "Receber"},
            {"2", false, {"Receber"}, "Receber"},
            {"4", true, {"Recebido"}, "Recebido"},
        };
        tela->CbTipoConta->clear();
        tela->FixarEmpresas(pedido.empresas);
        for (const ModoPeriodo& m : modos) {
            if (pedido.periodo != QLatin1String(m.modo))
                continue;
            tela->FixarPeriodo(pedido.registro, pedido.dataInicial, pedido.dataFinal, m.pagamento);
            for (const char* item : m.tipos) {
                const TipoConta* t = TipoContaDoItem(QString::fromUtf8(item));
                if (t && TemDireito(t->direitoVer, false))
                    tela->CbTipoConta->addItem(QString::fromUtf8(item));
            }
            const int escolhido = tela->CbTipoConta->findText(QString::fromUtf8(m.escolhido));
            tela->CbTipoConta->setCurrentIndex(escolhido >= 0 ? escolhido
                                                              : (tela->CbTipoConta->count() > 0 ? 0 : -1));
        }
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
