/*
 * Drives the sales-joining window through its own click handlers and checks the list, the messages
 * and the rows written. The fixture seeds three sales, and abrir() fills a filter that two of them
 * meet. Capturing copies the matches into the temporary table behind VendaTmp and locks the
 * filter; BtUnirVendaSigaClick then writes them as one pre-order and opens the filter again. A
 * join therefore needs a capture first, and refused captures surface as SilentAbort.
 */
#include "products/ui/documents/nota_fiscal_unica.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/silent_abort.h"
#include "products/ui/registry/janelas_produtos.h"
#include "support/zefra_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

class NotaFiscalUnicaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // This code ends up in the temporary table's name, tempvendaa0, and in the pre-order's
        // suffix, /a0, so a change here has to be carried into those strings.
        CodigoMaquina = "a0";
        NomeUsuario = "ANA";
        PrimeiroCampoSql("select 1", &QvDbGlobal().Rede);
        tabelasVazias({"venda", "vendadet", "cliente", "vendedor", "contador", "empresa", "tempvendaa0",
                       "producao", "produtos", "cfblob"});
        db->exec("insert into contador (anoatual) values ('26')");
        // LOJA goes in before FILIAL, so finding FILIAL first in the combo proves sorting and not
        // insertion order.
        db->exec("insert into empresa (descricao) values ('LOJA'),('FILIAL')");
        db->exec("insert into cliente (fantasia) values ('JOAO')");
        db->exec("insert into vendedor (nome,apelido) values ('Ana Maria','ANA')");
        // Two sales of the same coffee at the same price, one with a fiscal receipt.
        for (const auto& [numero, data, cupom] :
             {std::tuple{"VN-1", "2026-12-02", "123"}, std::tuple{"VN-2", "2026-12-09", ""},
              std::tuple{"VN-3", "2026-12-10", "5"}}) {
            // VN-1 and VN-2 fall inside the period abrir() sets, and VN-3 one day after it. VN-1
            // and VN-3 carry a receipt number. Each sale has a 0.50 discount on 10.00, which the
            // joined total depends on.
            db->exec(QString("insert into venda (numero,empresa,tipo,data,cliente,cupomfiscal,descontototal,"
                             "total) values ('%1','LOJA','1','%2','JOAO','%3',0.5,10)")
                         .arg(numero, data, cupom));
            db->exec(
                QString("insert into vendadet (numero,empresa,codigo,precovenda,qtde,total,vldesconto,tipo,"
                        "detalhada) values ('%1','LOJA','001',10,1,10,0,'1','CAFE')")
                    .arg(numero));
        }
    }
    void TearDown() override
    {
        // The QPointer turns null when its window is destroyed, so this does nothing for a test
        // that has already deleted the window.
        delete janela.data();
        ZefraTest::TearDown();
    }
    TNotaFiscalUnica& abrir()
    {
        // The pointer is overwritten without deleting an earlier window, so a test that opens a
        // second one must delete the first itself.
        janela = new TNotaFiscalUnica;
        janela->PrepararTipo("Zefra");
        janela->EdUnirVendaCliente->setText("JOAO");
        janela->EdUnirVendaInicio->setText("01/12/2026");
        // The end date equals the date of VN-2, which puts that sale right on the limit.
        janela->EdUnirVendaFim->setText("09/12/2026");
        janela->CbUniaoEmpresa->setCurrentText("LOJA");
        return *janela;
    }
    // Tells a deliberate stop from normal completion. Other exceptions pass through and fail the
    // test.
    static bool interrompeu(const std::function<void()>& acao)
    {
        try {
            acao();
        } catch (const SilentAbort&) {
            return true;
        }
        return false;
    }
    QPointer<TNotaFiscalUnica> janela;
};

TEST_F(NotaFiscalUnicaTest, CapturaEJuntaPeloSigaGravandoOPrePedido)
{
    TNotaFiscalUnica& t = abrir();
    EXPECT_EQ(t.CkUniaoVendaTipo->count(), 1);
    EXPECT_EQ(t.CkUniaoVendaTipo->item(0)->text(), "Venda");
    EXPECT_FALSE(t.CkUniaoVendaTipo->isEnabled());
    EXPECT_FALSE(t.BtUnirVendaSiga->isEnabled()) << "nothing captured yet";
    EXPECT_EQ(t.CbUniaoEmpresa->itemText(0), "FILIAL") << "the companies come sorted";

    t.CkJuntarProdutoIgual->setChecked(true);
    t.BtUnirVendaCapturaClick();
    EXPECT_EQ(t.VendaTmp.recordCount(), 2) << "the end date is included, the day after is not";
    EXPECT_FALSE(t.EdUnirVendaCliente->isEnabled());
    EXPECT_FALSE(t.CbUniaoEmpresa->isEnabled());
    ASSERT_TRUE(t.BtUnirVendaSiga->isEnabled());
    EXPECT_EQ(t.VendaTmp.fieldByName("data").displayText(), "02/12/26");
    EXPECT_EQ(t.VendaTmp.fieldByName("total").displayText(), "10,00");

    t.BtUnirVendaSigaClick();
    const QString numero = value("select numero from venda where tipo='D'");
    EXPECT_EQ(numero, "PP-00000001/a0");
    EXPECT_TRUE(
        mensagens->saw("ANA, União das Vendas gerada com Sucesso Pré-Pedido número [" + numero + "] !!!"));
    // Two lines of quantity 1 and total 10 become one of quantity 2 and total 20; the discount is
    // not taken off here.
    EXPECT_EQ(
        value("select concat(cast(qtde as signed),':',cast(total as signed)) from vendadet where numero='" +
              numero + "'"),
        "2:20")
        << "equal items merge into one line";
    // The header does take the discounts off: 20 less 2 x 0.50 gives 19.
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='" + numero + "'").toDouble(), 19.0);
    // A finished sales join goes back to filtering with an empty list.
    EXPECT_TRUE(t.EdUnirVendaCliente->isEnabled());
    EXPECT_FALSE(t.BtUnirVendaSiga->isEnabled());
    EXPECT_EQ(t.VendaTmp.recordCount(), 0);
}

TEST_F(NotaFiscalUnicaTest, ExcluirTiraDaListaSoComSimEOSigaJuntaOQueFicou)
{
    TNotaFiscalUnica& t = abrir();
    t.BtUnirVendaCapturaClick();
    ASSERT_EQ(t.VendaTmp.recordCount(), 2);
    // The answer has to be set before the click, because the question is asked inside the handler.
    mensagens->answer("NAO");
    t.BtUnirVendaExcluirClick();
    EXPECT_EQ(t.VendaTmp.recordCount(), 2);
    EXPECT_TRUE(mensagens->saw("ANA, Deseja Excluir este Registro ?"));
    t.VendaTmp.first();
    mensagens->answer("SIM");
    t.BtUnirVendaExcluirClick();
    EXPECT_EQ(count("select count(*) from tempvendaa0"), 1);
    t.BtUnirVendaSigaClick();
    EXPECT_EQ(count("select count(*) from vendadet where numero like 'PP-%'"), 1)
        << "only the sale left in the list is joined";
    // Equal items are not set to merge in this test. The description ends in a space, and the
    // comparison counts it.
    EXPECT_EQ(value("select detalhada from vendadet where numero like 'PP-%'"), "CAFE ");
}

TEST_F(NotaFiscalUnicaTest, FiltroRecusadoNaoCapturaECancelarVoltaAFiltrar)
{
    struct Caso
    {
        const char* cliente;
        const char* inicio;
        const char* empresa;
        const char* mensagem;
    };
    // Each case spoils one field and leaves the others as abrir() filled them, so the message can
    // be traced to that field. 31/02/2026 has the right shape but is no calendar day.
    const Caso casos[] = {
        {"", "01/12/2026", "LOJA", "ANA, Cliente não pode ficar em branco !!!"},
        {"MARIA", "01/12/2026", "LOJA", "ANA, Cliente não encontrado !!!"},
        {"JOAO", "31/02/2026", "LOJA", "a data do Início"},
        {"JOAO", "01/12/2026", "", "ANA, empresa não pode ficar em branco !!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TNotaFiscalUnica& t = abrir();
        t.EdUnirVendaCliente->setText(c.cliente);
        t.EdUnirVendaInicio->setText(c.inicio);
        // An empty name gives index -1 when the list has no blank entry, and that clears the
        // selection. setCurrentText would leave a non-editable combo unchanged for a text it
        // doesn't hold.
        t.CbUniaoEmpresa->setCurrentIndex(t.CbUniaoEmpresa->findText(c.empresa));
        EXPECT_TRUE(interrompeu([&] { t.BtUnirVendaCapturaClick(); }));
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_FALSE(t.BtUnirVendaSiga->isEnabled());
        EXPECT_EQ(count("select count(*) from tempvendaa0"), 0);
        delete janela.data();
    }

    // Nothing in the period: the list stays empty, the user is told, the filter stays open.
    TNotaFiscalUnica& t = abrir();
    t.EdUnirVendaInicio->setText("01/01/2025");
    t.EdUnirVendaFim->setText("31/01/2025");
    EXPECT_TRUE(interrompeu([&] { t.BtUnirVendaCapturaClick(); }));
    EXPECT_TRUE(mensagens->saw("Não foi encontrado nenhum registro com suas especificações, verifique !!!"));
    EXPECT_TRUE(t.EdUnirVendaCliente->isEnabled());

    // The same window is used again after the refusal. The wider period now takes in VN-3, so
    // three sales match by date and the receipt box drops VN-2.
    t.EdUnirVendaInicio->setText("01/12/2026");
    t.EdUnirVendaFim->setText("31/12/2026");
    t.CkSocomcupom->setChecked(true);
    t.BtUnirVendaCapturaClick();
    EXPECT_EQ(t.VendaTmp.recordCount(), 2) << "only the sales with a receipt";
    t.BtCancelarClick();
    EXPECT_EQ(count("select count(*) from tempvendaa0"), 0);
    EXPECT_TRUE(t.EdUnirVendaCliente->isEnabled());
    EXPECT_FALSE(t.BtUnirVendaSiga->isEnabled());
}

TEST_F(NotaFiscalUnicaTest, AbertaPeloNomeDaJanelaComOTipoDaEdicao)
{
    // The window registry outlives this test, so what was registered has to be noted before
    // RegistrarJanelasProdutos adds to it.
    const bool registrada = JanelaRegistrada("TNotaFiscalUnica");
    const bool cadastro = JanelaRegistrada("TEstoqueCadastro");
    RegistrarJanelasProdutos();
    // Set before opening, since the window opened by name takes its type from here and not from a
    // PrepararTipo call in the test.
    EstadoVariaveis().SistemaAtivo = "Producao";
    AbrirJanela("TNotaFiscalUnica", "Unir movimentação");
    // Restored ahead of the ASSERT below, which would leave the function on failure and skip this.
    if (!registrada)
        RegistrarJanela("TNotaFiscalUnica", {});
    if (!cadastro)
        RegistrarJanela("TEstoqueCadastro", {});
    // The window is looked up among the top-level widgets, and storing it in janela lets TearDown
    // delete it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TNotaFiscalUnica*>(w))
            janela = t;
    ASSERT_TRUE(janela) << "the menu's name opens the window";
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->CkUniaoVendaTipo->item(0)->text(), "Produção");
    EXPECT_TRUE(janela->producao());
    EXPECT_TRUE(janela->CkSocomcupom->isVisible());
    EXPECT_EQ(AbrirNotaFiscalUnica(), janela.data()) << "one window at a time";
}

TEST_F(NotaFiscalUnicaTest, JuntarItensIguaisFixoPelaConfiguracao)
{
    // The setting must be in the table before the window opens. 'T' both ticks the box and locks
    // it.
    db->exec("insert into cfblob (nome,status) values ('estoqueunirvendajuntaritensiguais','T')");
    TNotaFiscalUnica& t = abrir();
    EXPECT_TRUE(t.CkJuntarProdutoIgual->isChecked());
    EXPECT_FALSE(t.CkJuntarProdutoIgual->isEnabled());
}
