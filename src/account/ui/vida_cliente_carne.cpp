// The customer account's booklet panel and contract button.
#include "account/impressao_carne.h"
#include "account/ui/impressao_contrato.h"
#include "account/ui/impressoras_conta.h"
#include "account/ui/painel_carne.h"
#include "account/ui/relatorio_carne.h"
#include "account/ui/vida_cliente.h"

#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/wait_cursor.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/printer_choice.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Returns true when the caller must stop. The test is the debts grid's own hidden flag, so a
// window not yet on screen does not by itself count as having no account. The user has then been
// told and the focus is back on the customer list.
bool SemClienteNaConta(TVidaCliente& conta)
{
    if (!conta.DbgDebitos->isHidden())
        return false;
    MostrarMensagem(NomeUsuario + ", defina Primeiro o " + "[" + conta.LbFantasia->text() + "]" +
                        " pressionando (Enter) sobre o nome !!!",
                    "Atenção", "OK");
    conta.DbgCliente->setFocus();
    return true;
}

// The company name printed on the booklet: the session's registered name, or EmpresaUsuario when
// that is empty.
QString EmpresaDoCarne()
{
    const QString razao = EstadoVariaveis().EmpresaRazaoSocial;
    return razao.isEmpty() ? EmpresaUsuario : razao;
}

} // namespace

void TVidaCliente::BtCarneClick()
{
    if (SemClienteNaConta(*this))
        return;
    WaitCursor espera;
    TPainelCarne& p = *PnTipoCarne;
    p.NomeImpressora->clear();
    p.NomeImpressora->addItems(ListaImpressoras());
    // Kept as a position in the printer list, because the confirmation compares the choice with it
    // and goes back to it after printing.
    impressoraPadrao_ = PosicaoImpressoraAtual();
    // The booklet printer this machine's settings name comes first; the current printer
    // otherwise (and when that printer is not installed here).
    const QString impressoraCarne = ImpressoraConfiguradaConta("VidaImpressoraCarne");
    // Both an unset name and a printer missing from the list give -1, which falls back to the
    // current printer. With the current printer at 0 and the configured one at 2, the box opens on
    // 2.
    const int configurada = impressoraCarne.isEmpty() ? -1 : p.NomeImpressora->findText(impressoraCarne);
    p.NomeImpressora->setCurrentIndex(configurada >= 0 ? configurada : impressoraPadrao_);
    p.CarneEmissao->setText(DataHoje().toString("dd/MM/yyyy"));
    const int linha = DbgDebitos->currentRow();
    // The grid row is used directly as an index into debitos_, so both must keep the same order.
    // No current row (-1), or a row past the end, gives an empty document.
    const QString documento =
        linha >= 0 && linha < int(debitos_.size()) ? debitos_[size_t(linha)].documento : QString();
    p.CarneVenda->setText(VendaDoDocumento(documento));
    p.CbTipoCarne->setCurrentIndex(0);
    // Called explicitly because setting index 0 on a box already at 0 emits no change signal.
    p.CbTipoCarneClick();
    p.show();
    p.CbTipoCarne->setFocus();
}

void TVidaCliente::SaidaImprimeCarneClick()
{
    // The booklet's Esc leaves the history's period panel too, back to the customer list.
    PnTipoCarne->hide();
    PnRelatorio->hide();
    DbgCliente->setFocus();
}

void TVidaCliente::SigaImprimeCarneClick()
{
    TPainelCarne& p = *PnTipoCarne;
    Connection& rede = QvDbGlobal().Rede;
    PedidoCarne pedido;
    pedido.cliente = fantasia_;
    pedido.marcados = marcas_;
    const QString emissao = p.CarneEmissao->text();
    // The first two characters decide whether a date was given: "15/..." yields 15, while an empty
    // box or a blank mask yields 0. Without a date the request carries neither issue date nor sale
    // number.
    const bool comData = emissao.left(2).trimmed().toInt() != 0;
    if (comData) {
        pedido.emissao = QDate::fromString(emissao, "dd/MM/yyyy");
        pedido.venda = p.CarneVenda->text().trimmed();
    }
    // A date that is not one finds nothing, as a date without receivables.
    const std::vector<ParcelaCarne> parcelas =
        comData && !pedido.emissao.isValid() ? std::vector<ParcelaCarne>{} : ParcelasDoCarne(rede, pedido);
    // Checked before the panel is hidden or the printer changed, so the user can correct the date
    // and confirm again. It also guarantees the front() below.
    if (parcelas.empty()) {
        MostrarMensagem(NomeUsuario + ", não existem Pagamentos em aberto com data de Emissão [" + emissao +
                            "] para emitir Carnê !!!",
                        "Atenção...", "ERRO");
        p.CarneEmissao->setFocus();
        return;
    }
    p.hide();
    PnRelatorio->hide();
    // This cursor is not tied to a scope like WaitCursor: an early return added below would have
    // to restore both it and the printer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList impressoras = ListaImpressoras();
    // The panel is already hidden here, so isVisible() would be false; isVisibleTo tells whether
    // the box itself was offered. If it was not, the current printer is used.
    const bool escolhe = p.NomeImpressora->isVisibleTo(&p);
    const int escolhida = escolhe ? p.NomeImpressora->currentIndex() : impressoraPadrao_;
    // With three printers and the current one at 0, choosing 2 switches, while 0 or an empty box's
    // -1 does not. The flag also decides whether the printer is put back at the end.
    const bool outra = escolhida != impressoraPadrao_ && escolhida >= 0 && escolhida < impressoras.size();
    if (outra)
        SelecionarImpressora(impressoras.at(escolhida), escolhida);

    const ParcelaCarne& atual = parcelas.front();
    const QString tipo = p.CbTipoCarne->currentText();
    const QStringList& tipos = TPainelCarne::TiposCarne();
    const ResultSet endereco = rede.query("select endereco,bairro,cidade,cep from cliente where fantasia=" +
                                          ColocarAspas(fantasia_) + " limit 1");
    // Columns go by the order of the select: 0 address, 1 district, 2 city, 3 postal code. A
    // missing customer or a null gives empty text.
    const auto parte = [&](int c) {
        return endereco.rows.empty() ? QString() : endereco.rows[0][size_t(c)].value_or(QString()).trimmed();
    };
    // The form is chosen by comparing the box's text with TiposCarne: the first two entries share
    // the configurable layout, the third is the full report, and anything else takes the last
    // branch.
    if (tipo == tipos.at(0) || tipo == tipos.at(1)) {
        // The maker's standard form is the workstation's layout as the schema seeds it.
        Connection& local = ConexaoLocalOuRede(QvDbGlobal().Local, rede);
        PreencherImpCarne(local, parcelas, parte(0) + " " + parte(1),
                          TotalDaCompraCarne(rede, atual.empresa, atual.documento));
        ImprimirCarneConfiguravel(this);
    } else if (tipo == tipos.at(2)) {
        report::Report relatorio =
            RelatorioCarneCompleto(parcelas, {parte(0), parte(1), parte(2), parte(3)}, EmpresaDoCarne());
        ImprimirCarneCompleto(this, relatorio, QString::number(escolhida),
                              QString::number(impressoraPadrao_));
    } else {
        // Each path below ends with PrepararFast("0"); a new exit from this branch needs it too.
        PrepararFast("1");
        AbrirSql(DbFrp()->Zq(1), &rede, ConsultaCarne(pedido));
        AbrirSql(DbFrp()->Zq(2), &rede,
                 "select * from cliente where fantasia=" + ColocarAspas(atual.cliente));
        AbrirSql(DbFrp()->Zq(3), &rede,
                 "select logomarca,empresanomecompleto from empresa where descricao=" +
                     ColocarAspas(atual.empresa));
        const Field* logo = DbFrp()->Zq(3).findField("logomarca");
        // The general configuration's logo replaces the company's when the company has no row, no
        // such field or an empty image. The order of the tests keeps a null field from being read.
        if (DbFrp()->Zq(3).isEmpty() || !logo || logo->asBytes().isEmpty())
            AbrirSql(DbFrp()->Zq(3), &rede, "select logomarca,empresa from configgeral");
        if (DbFrp()->Zq(1).isEmpty()) {
            PrepararFast("0");
            MostrarMensagem("Não foi encontrado registro para os dados informados!!!)", "Atenção", "ERRO");
        } else {
            RegistrarModeloCarne();
            ImprimirFast(ModeloCarneCodigoBarras, EmpresaDoCarne(), QString::number(parcelas.size()),
                         EdJuros->text(), EdCliente, {});
            PrepararFast("0");
        }
    }
    // The printed entries lose their marks.
    if (!marcas_.isEmpty()) {
        // Marks are cleared before AnalisaCredito reloads the list. Only the printed entries lose
        // theirs: with A, B and C marked and A and B printed, C stays in marcas_.
        LimparMarcasCarne(rede, fantasia_, parcelas);
        for (const ParcelaCarne& parcela : parcelas)
            marcas_.removeAll(parcela.recno);
        AnalisaCredito();
    }
    if (outra && impressoraPadrao_ >= 0 && impressoraPadrao_ < impressoras.size())
        SelecionarImpressora(impressoras.at(impressoraPadrao_), impressoraPadrao_);
    QApplication::restoreOverrideCursor();
}

void TVidaCliente::BtContratoClick()
{
    if (SemClienteNaConta(*this))
        return;
    const ResultSet r = QvDbGlobal().Rede.query(
        "select recno from cliente where fantasia=" + ColocarAspas(fantasia_) + " limit 1");
    // The contract is opened by record number, not by name; a customer not found in the table
    // opens nothing.
    if (!r.rows.empty())
        AbrirContratoCliente(r.rows[0][0].value_or(QString()), this);
}
