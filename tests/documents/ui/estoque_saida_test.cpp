#include "movimento_fixture.h"

#include "core/business/ganchos_negocio.h"
#include "core/config/linha_lista.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/tributacao_item.h"
#include "core/files/ajuda.h"
#include "core/files/file_routines.h"
#include "core/services/janelas_registradas.h"
#include "core/services/movimento_lancado.h"
#include "core/services/notas_fiscais_registradas.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/senha_base.h"
#include "core/text/conversoes.h"
#include "documents/tipos_documento.h"
#include "documents/ui/estoque_alterar_preco.h"
#include "documents/ui/estoque_saida.h"
#include "documents/ui/frete_documento.h"
#include "documents/ui/geral_clonar.h"
#include "documents/ui/lanc_seriais.h"
#include "documents/ui/movimento_converter.h"
#include "documents/ui/movimento_transferencia.h"
#include "documents/ui/pagamento_venda.h"
#include "documents/ui/recibo_novo.h"
#include "platform/report/report_dialogs.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"
#include "printing/printer_list.h"
#include "printing/ui/printer_choice.h"
#include "schema/table_registry.h"
#include "support/fila_captura.h"
#include "support/widgets/digitar_grade.h"
#include "widgets/dialogs/escolher_empresa.h"
#include "widgets/dialogs/escolher_estado.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/janela_retorno_estoque.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <list>
#include <tuple>

namespace {

// The column of `grade` that shows the field `campo` of `ds`; -1 when none shows it.
int ColunaDoCampo(const QAbstractItemView* grade, Dataset& ds, const QString& campo)
{
    const auto* modelo = qobject_cast<const DatasetModel*>(grade->model());
    if (!modelo)
        return -1;
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (modelo->fieldIndex(c) >= 0 &&
            ds.field(modelo->fieldIndex(c)).name().compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

class EstoqueSaidaTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        // A new sale comes with the shop's default customer.
        clientePadrao_.emplace("VendaClientePadrao", "CONSUMIDOR");
        EstadoVariaveis().ListaDireitos << "vendaver"
                                        << "compraver"
                                        << "movimentolancarpagamento"
                                        << "vendaincluir"
                                        << "vendaalterar"
                                        << "vendaretroativo"
                                        << "compraretroativo"
                                        // sees every operator's and seller's documents
                                        << "movimentooutrosver"
                                        << "movimentovendedorloginver";
    }
    void TearDown() override
    {
        clientePadrao_.reset();
        MovimentoTest::TearDown();
    }

    // The quote `numero` of the customer FULANO in table os, two of P1 at 5,00.
    void orcamentoDeFulano(const QString& numero)
    {
        db->exec("insert into cliente (fantasia,empresa) values ('FULANO','LOJA')");
        db->exec("insert into os (empresa,numero,tipo,cliente,data) values ('LOJA'," + ColocarAspas(numero) +
                 ",'3','FULANO',curdate())");
        db->exec("insert into osdet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total) values "
                 "('LOJA'," +
                 ColocarAspas(numero) + ",'3','P1','PRODUTO P1',2,5,10)");
    }

    // A new sale saved on the shown screen, with one item of P1 at 5,00 read into its items grid.
    void vendaComUmItem(TEstoqueSaida& tela)
    {
        db->exec("insert into cliente (fantasia,empresa) values ('CONSUMIDOR','LOJA')");
        ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
        tela.show();
        QApplication::setActiveWindow(&tela);
        tela.IncluirClick();
        tela.GravarClick();
        const QString numero = tela.arq().Venda.fieldByName("Numero").asString();
        db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
                 "('LOJA','" +
                 numero + "','P1','PRODUTO P1',1,5,5)");
        tela.arq().MontaDetalhe("recno");
        ASSERT_FALSE(tela.arq().Detalhe().isEmpty());
    }

    std::optional<ConfigGeralTemporaria> clientePadrao_;
};

// Each type's rights come from its own set-up: the sale's change right does not stay with the
// purchase chosen after it.
TEST_F(EstoqueSaidaTest, TypeRightsComeFromEachTypesOwnSetUp)
{
    TEstoqueSaida tela;
    ASSERT_EQ(tela.CbTipo->currentText(), "Venda");
    EXPECT_TRUE(tela.arq().TipoAlterar);
    EXPECT_TRUE(tela.BtIncluir->isEnabled());
    tela.CbTipo->setCurrentText("Compra");
    EXPECT_EQ(tela.arq().TipoAtual, "2");
    EXPECT_FALSE(tela.arq().TipoAlterar);
    EXPECT_FALSE(tela.BtIncluir->isEnabled());
    EXPECT_EQ(tela.arq().ChaveExcluir, "CompraExcluir");
    EXPECT_EQ(tela.windowTitle(), "Compra de Produtos (Qtde Itens=0) (Total 0 registros use filtro)");
}

// The annul button names what it annuls; quotes and pre-orders have no history to show.
TEST_F(EstoqueSaidaTest, AnnulHintByTypeAndNoHistoryOfQuotes)
{
    EstadoVariaveis().ListaDireitos << "pedidover"
                                    << "orcamentover"
                                    << "locacaover";
    TEstoqueSaida tela;
    EXPECT_EQ(tela.BtCancelaVenda->toolTip(), "Cancelar Venda");
    EXPECT_EQ(tela.BtHistorico->toolTip(), "Lançamentos arquivados");
    tela.CbTipo->setCurrentText("Pedido Cliente");
    EXPECT_EQ(tela.BtCancelaVenda->toolTip(), "Cancelar Pedido de Cliente");
    tela.CbTipo->setCurrentText("Orçamento");
    ASSERT_EQ(tela.CbTipo->currentText(), "Orçamento");
    tela.HistoricoClick();
    EXPECT_TRUE(mensagens->saw("ANA não é possível existir Histórico de Orçamento ou Pré-Pedido !!!"));
    EXPECT_FALSE(tela.arq().form.historico);
    EXPECT_TRUE(tela.BtAtivo->isHidden());
    EXPECT_EQ(tela.BtAtivo->toolTip(), "Lançamentos ativos");
    mensagens->shown.clear();
}

// "Pagar" follows the type before the general payment right: quotes and pre-orders have a key of
// their own, returns take no payment, and the internal movements of the "Zuzuverida" edition are
// transfers without one.
TEST_F(EstoqueSaidaTest, PaymentButtonFollowsTheTypesOwnPaymentSetUp)
{
    struct Caso
    {
        const char* modulo;
        const char* tipo;
        QStringList direitos;
        bool habilitado;
    };
    const Caso casos[] = {
        {"", "Orçamento", {"orcamentover"}, false},
        {"", "Orçamento", {"orcamentover", "orcamentolancarpagamento"}, true},
        {"", "Pré-Pedido", {"prepedidover"}, false},
        {"", "Pré-Pedido", {"prepedidover", "prepedidopagar"}, true},
        {"", "Devolução do Cliente", {"devclientever"}, false},
        {"", "Saída Interna", {"internosaiver"}, true},
        {"Nivaro Zuzuverida", "Transferência Saída", {"internosaiver"}, false},
    };
    const QString modulo = EstadoVariaveis().NomeModulo;
    struct Volta
    {
        QString nome;
        ~Volta() { EstadoVariaveis().NomeModulo = nome; }
    } volta{modulo};
    for (const Caso& caso : casos) {
        EstadoVariaveis().NomeModulo = QString::fromUtf8(caso.modulo);
        EstadoVariaveis().ListaDireitos = QStringList{"vendaver", "movimentolancarpagamento"} + caso.direitos;
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText(QString::fromUtf8(caso.tipo));
        ASSERT_EQ(tela.CbTipo->currentText(), QString::fromUtf8(caso.tipo));
        EXPECT_EQ(tela.BtComoPagar->isEnabled(), caso.habilitado) << caso.modulo << " " << caso.tipo;
        EXPECT_EQ(tela.arq().form.pagarHabilitado, caso.habilitado) << caso.tipo;
    }
    // The type's own key does not stand in for the general payment right.
    EstadoVariaveis().NomeModulo = modulo;
    EstadoVariaveis().ListaDireitos = {"vendaver", "orcamentover", "orcamentolancarpagamento"};
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Orçamento");
    EXPECT_FALSE(tela.BtComoPagar->isEnabled());
}

// "Pagar" and "Boleto" answer to their rights: without them both stay greyed on a sale.
TEST_F(EstoqueSaidaTest, PaymentAndBoletoButtonsAnswerToTheirRights)
{
    {
        TEstoqueSaida tela;
        EXPECT_TRUE(tela.BtComoPagar->isEnabled());
        auto* boleto = tela.findChild<QPushButton*>("BtBoleto");
        ASSERT_FALSE(boleto->isHidden());
        EXPECT_FALSE(boleto->isEnabled());
    }
    EstadoVariaveis().ListaDireitos.removeAll("movimentolancarpagamento");
    EstadoVariaveis().ListaDireitos << "movimentogerarboleto";
    TEstoqueSaida tela;
    EXPECT_FALSE(tela.BtComoPagar->isEnabled());
    EXPECT_TRUE(tela.findChild<QPushButton*>("BtBoleto")->isEnabled());
}

TEST_F(EstoqueSaidaTest, NewSaveAndLeaveDriveTheDataModule)
{
    auto* tela = new TEstoqueSaida;
    tela->IncluirClick();
    EXPECT_EQ(tela->arq().Venda.state(), Dataset::State::Insert);
    tela->GravarClick();
    EXPECT_EQ(count("select count(*) from venda where tipo='1'"), 1);
    EXPECT_EQ(tela->arq().Venda.recordCount(), 1);
    // A document without a total has nothing to pay.
    tela->findChild<QPushButton*>("BtComoPagar")->click();
    EXPECT_TRUE(mensagens->saw("o total a pagar está zerado"));
    tela->show();
    QPointer<TEstoqueSaida> aberta(tela);
    mensagens->answer("NAO");
    tela->SaidaGeralClick();
    EXPECT_TRUE(tela->isVisible());
    mensagens->answer("SIM");
    tela->SaidaGeralClick(); // closes and frees itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull());
}

// "Anular" hands the saved document to the cancellation dialog and comes back to it: by itself
// it opens "Cancelar movimentação" once the user's right releases it; an installed dialog gets
// what the screen knows of the document.
TEST_F(EstoqueSaidaTest, AnnulHandsTheDocumentToTheCancellationDialog)
{
    TEstoqueSaida tela;
    tela.IncluirClick();
    tela.GravarClick();
    const QString numero = tela.arq().Venda.fieldByName("Numero").asString();
    const QString recno = tela.arq().Venda.fieldByName("recno").asString();
    // Without the right nothing opens and nothing changes.
    tela.BtCancelaVendaClick();
    EXPECT_TRUE(dialogos.windowsRun.isEmpty());
    EXPECT_EQ(value("select tipo from venda where recno=" + recno), "1");

    EstadoVariaveis().ListaDireitos << "vendacancelar";
    dialogos.whenOpened<TEstoqueMovimentoCancelamento>([](TEstoqueMovimentoCancelamento& d) {
        EXPECT_TRUE(d.windowTitle().startsWith(" Cancelar Movimento Número ["));
        EXPECT_TRUE(d.CkCancelaMantem->isVisible());
        // Enter on a choice only moves on: the cancellation waits for Siga.
        for (QRadioButton* escolha : {d.CkCancelaMantem, d.CkCancelaExclui})
            QTest::keyClick(escolha, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.result(), 0);
        d.CkCancelaExclui->setChecked(true);
        d.BtSiga->click();
    });
    tela.BtCancelaVendaClick();
    EXPECT_EQ(value("select concat(tipo,'|',placa) from venda where recno=" + recno), "C|" + numero);
    db->exec("update venda set tipo='1', numero=" + ColocarAspas(numero) + " where recno=" + recno);
    tela.arq().Venda.refresh();
    tela.arq().Venda.locate({"recno"}, {recno}, false);

    std::optional<DocumentoCancelamento> recebido;
    InstalarCancelamentoMovimento([&recebido](const DocumentoCancelamento& d) { recebido = d; });
    tela.BtCancelaVendaClick();
    InstalarCancelamentoMovimento({});
    ASSERT_TRUE(recebido.has_value());
    EXPECT_EQ(recebido->numero, numero);
    EXPECT_EQ(recebido->tipoNome, "Venda");
    EXPECT_EQ(recebido->tipo, "1");
    EXPECT_EQ(recebido->empresa, "LOJA");
    EXPECT_TRUE(recebido->nfce.isEmpty());
    EXPECT_TRUE(recebido->sqlPagamentos.contains("recpag", Qt::CaseInsensitive));
    EXPECT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), numero);
}

// "Converte" opens the conversion dialog with the options of the document's type; Siga turns the
// quote into a sale and the list shows the sale's type again without the quote.
TEST_F(EstoqueSaidaTest, ConvertTurnsTheQuoteIntoASale)
{
    EstadoVariaveis().ListaDireitos << "orcamentover"
                                    << "orcamentoconverter";
    const QString numero = "OR-00000001/a0";
    orcamentoDeFulano(numero);
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Orçamento");
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), numero);
    QStringList opcoes;
    dialogos.whenOpened<TEstoqueMovimentoConverter>([&](TEstoqueMovimentoConverter& d) {
        for (int i = 0; i < d.CbConverter->count(); ++i)
            opcoes << d.CbConverter->itemText(i);
        EXPECT_TRUE(d.CkManterOrcamento->isVisibleTo(&d));
        d.CbConverter->setCurrentText("Orçamento -> Venda");
        d.BtSigaConverter->click();
    });
    EstadoVariaveis().NumeroMovimentoConvertido = "VN-00000099/a0"; // an earlier conversion's
    tela.BtConverter->click();
    EXPECT_TRUE(opcoes.contains("Orçamento -> Pedido"));
    EXPECT_TRUE(mensagens->saw("Orçamento (" + numero + ") convertido para (VN-"));
    // The rest of the system is told the new number.
    EXPECT_EQ(EstadoVariaveis().NumeroMovimentoConvertido,
              value("select numero from venda where tipo='1' order by recno desc limit 1"));
    EXPECT_EQ(count("select count(*) from os where numero=" + ColocarAspas(numero)), 0);
    EXPECT_EQ(value("select concat(codigo,'|',cast(qtde as double)) from vendadet where tipo='1'"), "P1|2");
    EXPECT_EQ(saldo("P1"), 8);
}

// An item still being edited when "Converte" is pressed is saved first: the converter reads the
// document from the tables, and the quote it replaces is gone afterwards.
TEST_F(EstoqueSaidaTest, ConvertSavesTheItemBeingEdited)
{
    EstadoVariaveis().ListaDireitos << "orcamentover"
                                    << "orcamentoalterar"
                                    << "orcamentoconverter";
    const QString numero = "OR-00000002/a0";
    orcamentoDeFulano(numero);
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Orçamento");
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), numero);
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_TRUE(itens.active());
    ASSERT_FALSE(itens.isEmpty());
    itens.edit();
    itens.fieldByName("qtde").setAsString("3");
    dialogos.whenOpened<TEstoqueMovimentoConverter>([&](TEstoqueMovimentoConverter& d) {
        d.CbConverter->setCurrentText("Orçamento -> Venda");
        d.BtSigaConverter->click();
    });
    tela.BtConverter->click();
    EXPECT_TRUE(mensagens->saw("Orçamento (" + numero + ") convertido para (VN-"));
    EXPECT_EQ(value("select cast(qtde as double) from vendadet where tipo='1' and codigo='P1'"), "3");
}
// What "Converte" checks before the dialog opens: the type's convert right, a consignment with a
// return in progress, and a quote's customer, who must be registered (a prospect is turned into
// one when the user agrees).
TEST_F(EstoqueSaidaTest, ConvertChecksTheRightTheReturnsAndTheQuotesCustomer)
{
    db->exec("insert into os (empresa,numero,tipo,cliente,data) values ('LOJA','OR-00000001/a0','3','NOVO',"
             "curdate())");
    // The return in progress is a real one: opening the consignment lists its returns anew.
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,placa) values "
             "('LOJA','VC-00000001/a0','A','FULANO',curdate(),''),"
             "('LOJA','CD-00000001/a0','B','FULANO',curdate(),'VC-00000001/a0')");
    EstadoVariaveis().ListaDireitos << "orcamentover"
                                    << "consignacaover"
                                    << "consignacaoconverter";
    int abertos = 0;
    dialogos.whenOpened<TEstoqueMovimentoConverter>([&abertos](TEstoqueMovimentoConverter& d) {
        ++abertos;
        d.reject();
    });
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Orçamento");
    EXPECT_FALSE(tela.BtConverter->isEnabled()) << "no orcamentoconverter right";
    QTest::keyClick(&tela, Qt::Key_C, Qt::AltModifier);
    tela.ConverterClick();
    EXPECT_EQ(abertos, 0);

    EstadoVariaveis().ListaDireitos << "orcamentoconverter";
    tela.CbTipo->setCurrentText("Venda");
    tela.CbTipo->setCurrentText("Orçamento");
    ASSERT_TRUE(tela.BtConverter->isEnabled());
    const struct
    {
        const char* resposta;
        bool prospecto;
        const char* mensagem; // what the user is told; empty: the dialog opens
    } casos[] = {
        {"NAO", true, "Conversão Abortada Tecle (Enter) !!!"},
        {"SIM", false, "não existe no cadastro de Clientes Potencial"},
        {"SIM", true, ""},
    };
    for (const auto& c : casos) {
        db->exec("delete from clipot");
        if (c.prospecto)
            db->exec("insert into clipot (fantasia,empresa) values ('NOVO','LOJA')");
        mensagens->shown.clear();
        mensagens->answer(c.resposta);
        tela.BtConverter->click();
        EXPECT_TRUE(mensagens->saw("O cliente [NOVO] não existe no cadastro de Clientes, é necessário"));
        const QString esperado = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(abertos, esperado.isEmpty() ? 1 : 0) << c.mensagem;
        if (!esperado.isEmpty()) {
            EXPECT_TRUE(mensagens->saw(esperado)) << c.mensagem;
        }
    }
    EXPECT_EQ(count("select count(*) from cliente where fantasia='NOVO'"), 1);
    EXPECT_EQ(count("select count(*) from clipot"), 0);

    tela.CbTipo->setCurrentText("Venda Consignada");
    ASSERT_FALSE(tela.arq().Venda.isEmpty());
    tela.BtConverter->click();
    EXPECT_TRUE(mensagens->saw("ANA não é possível converter pois já existe devolução em andamento "
                               "[CD-00000001/a0] !!!"));
    EXPECT_EQ(abertos, 1);
}

// Closing the screen brings back, maximised, the window its opener minimised for it (the visits
// agenda, say) and forgets it: a later close restores nothing.
TEST_F(EstoqueSaidaTest, ClosingGivesBackTheWindowItsOpenerMinimised)
{
    QWidget agenda;
    agenda.showMinimized();
    JanelaRetornoEstoque = &agenda;
    auto* tela = new TEstoqueSaida;
    tela->show();
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(agenda.isMaximized());
    EXPECT_TRUE(agenda.isVisible());
    EXPECT_TRUE(JanelaRetornoEstoque.isNull());

    agenda.showMinimized();
    auto* outra = new TEstoqueSaida;
    outra->show();
    outra->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(agenda.isMinimized());
}

// The fiscal buttons are offered by the commercial modules (the module's whole name, in
// parentheses, in the family's list) and by the Zuzuverida ones; the finance and fiscal-file
// modules, a part of a module's name and a session without a module have none.
TEST_F(EstoqueSaidaTest, FiscalButtonsOnlyInTheModulesThatOfferThem)
{
    struct Caso
    {
        const char* modulo;
        bool fiscais;
    };
    const Caso casos[] = {
        {"Nivaro Rerazaz Zefra", true},    {"Nivaro Aerovo Estoque", true},
        {"Nivaro Rerazaz Produção", true}, {"Nivaro Aerovo Dolmex", true},
        {"Nivaro Zuzuverida", true},       {"Nivaro Rerazaz Financeiro", false},
        {"Nivaro Aerovo Sped", false},     {"Nivaro Rerazaz", false},
        {"Rerazaz Zefra", false},          {"", false},
    };
    EstadoVariaveis().ListaDireitos << "nfceacesso"
                                    << "notaeletronicaacesso";
    for (const Caso& caso : casos) {
        EstadoVariaveis().NomeModulo = QString::fromUtf8(caso.modulo);
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText("Venda");
        ASSERT_EQ(tela.CbTipo->currentText(), "Venda");
        EXPECT_EQ(tela.BtNfe->isVisibleTo(&tela), caso.fiscais) << caso.modulo;
        EXPECT_EQ(tela.BtNfc->isVisibleTo(&tela), caso.fiscais) << caso.modulo;
    }
}

// The fiscal buttons hand the document shown to the NFC-e and NF-e screens at the entries their
// areas register under the screens' class names, the fiscal number of an issued note written
// back before and after. The screens themselves are other areas' work: a stand-in registered
// here checks what the hand-off passes and issues a note as they would.
TEST_F(EstoqueSaidaTest, FiscalButtonsHandTheDocumentOverAndWriteTheNoteNumberBack)
{
    const QString log = NomeTabelaLogDe(DataHoje());
    db->exec("create table if not exists " + log +
             " (recno int auto_increment primary key,Sistema varchar(30),Data datetime,Usuario varchar(30),"
             "Operacao varchar(60),Detalhe text,Empresa varchar(30))");
    db->exec("delete from recpag");
    db->exec("insert into cliente (fantasia,numero) values ('MARIA','10')");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data,nf,natureza,modelo) values "
             "('1','VN-60','LOJA','MARIA',10,curdate(),'','5102',''),"
             "('1','VN-61','LOJA','MARIA',10,curdate(),'','5102','55'),"
             "('1','VN-62','LOJA','MARIA',10,curdate(),'','5102','65')");
    db->exec("insert into vendadet (tipo,numero,empresa,codigo,qtde,precovenda,total) values "
             "('1','VN-60','LOJA','P1',1,10,10),('1','VN-61','LOJA','P1',1,10,10),('1','VN-62','LOJA','P1',1,"
             "10,10)");
    db->exec("insert into recpag (tipo,documento,empresa,cliente,valorprevisto,datavencimento) values "
             "(2,'VN-60-F01','LOJA','MARIA',10,'2030-03-01')");
    // The note of VN-60 was issued already; the sale does not carry its number yet.
    db->exec("insert into danfe (empresa,numero,notafiscal) values ('LOJA','VN-60','123')");
    EstadoVariaveis().ListaDireitos << "nfceacesso"
                                    << "notaeletronicaacesso";
    TEstoqueSaida tela;
    ASSERT_TRUE(tela.BtNfc->isVisibleTo(&tela) && tela.BtNfc->isEnabled());
    ASSERT_TRUE(tela.BtNfe->isVisibleTo(&tela) && tela.BtNfe->isEnabled());
    const auto mostrar = [&tela](const QString& numero) {
        tela.arq().AbrirMovimento("select * from venda where numero='" + numero + "'");
    };
    const auto nf = [this](const QString& numero) {
        return value("select nf from venda where numero='" + numero + "'");
    };

    // No area has registered its screen here: each button names it, the number written back.
    mostrar("VN-60");
    tela.BtNfc->click();
    EXPECT_TRUE(mensagens->saw("[Nota fiscal de consumidor eletrônica (NFC-e)] não está disponível"));
    EXPECT_EQ(nf("VN-60"), "000123");
    mostrar("VN-61");
    mensagens->answer("SIM");
    tela.BtNfe->click();
    EXPECT_TRUE(mensagens->saw("[Nota fiscal eletrônica (NF-e)] não está disponível"));

    struct Entrega
    {
        QString classe;
        PedidoNotaFiscal pedido;
        QString nfNaEntrega;
    };
    std::vector<Entrega> entregas;
    for (const char* classe : {"TNotaFiscalEletronica", "TNotaFiscalEletronicaConsumidor"})
        RegistrarNotaFiscal(classe, [&, classe = QString(classe)](const PedidoNotaFiscal& p) {
            entregas.push_back({classe, p, nf(p.numero)});
            db->exec("insert into danfe (empresa,numero,notafiscal) values (" + ColocarAspas(p.empresa) +
                     "," + ColocarAspas(p.numero) + ",'77')");
            return true;
        });
    // An NFC-e needs the payments: refused before its screen.
    tela.BtNfc->click();
    EXPECT_TRUE(mensagens->saw("ANA não é permitido emitir Nfce sem financeiro. Verifique !!!"));
    EXPECT_TRUE(entregas.empty());
    // An NF-e without payments asks first: "NAO" stops, "SIM" goes on with a cash payment, logged.
    mensagens->answer("NAO");
    tela.BtNfe->click();
    EXPECT_TRUE(entregas.empty());
    mensagens->answer("SIM");
    tela.BtNfe->click();
    ASSERT_EQ(entregas.size(), 1u);
    const Entrega& e = entregas[0];
    EXPECT_EQ(e.classe, "TNotaFiscalEletronica");
    EXPECT_EQ(e.pedido.formulario, &tela);
    EXPECT_EQ(QStringList(
                  {e.pedido.empresa, e.pedido.numero, e.pedido.natureza, e.pedido.cliente, e.pedido.origem}),
              QStringList({"LOJA", "VN-61", "5102", "MARIA", "ESTOQUE"}));
    EXPECT_EQ(e.nfNaEntrega, "") << "no note before the screen";
    EXPECT_EQ(nf("VN-61"), "000077") << "the note issued comes back";
    // Both answers "SIM" (the first before the notice) are logged.
    EXPECT_EQ(count("select count(*) from " + log +
                    " where operacao='Nfe sem financeiro' and detalhe like '%VN-61'"),
              2);
    EXPECT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "VN-61");
    // A note of another model is refused.
    mostrar("VN-62");
    tela.BtNfe->click();
    EXPECT_TRUE(mensagens->saw("ANA, só é possível gerar NFe para modelo 55 verifique !!!"));
    EXPECT_EQ(entregas.size(), 1u);
    // The NFC-e of the sale with payments. Its screen moves the reports to a printer of its own
    // (here the capture queue): the printer of before comes back when it returns, by its name,
    // also when a queue added meanwhile (one named to come first) moved the others in the list.
    OpcoesImpressoraGuardadas opcoes;
    FilaCaptura bobina, nova;
    const bool comFila = FilaCaptura::disponivel() && bobina.criar("BOBINA_NFCE");
    const QString antes = ImpressoraAtual();
    QString naTela;
    RegistrarNotaFiscal("TNotaFiscalEletronicaConsumidor", [&](const PedidoNotaFiscal& p) {
        entregas.push_back({"TNotaFiscalEletronicaConsumidor", p, nf(p.numero)});
        if (comFila) {
            SelecionarImpressora("BOBINA_NFCE", -1);
            EXPECT_TRUE(nova.criar("AAA_FILA_NOVA"));
        }
        naTela = ImpressoraAtual();
        return true;
    });
    mostrar("VN-60");
    tela.BtNfc->click();
    ASSERT_EQ(entregas.size(), 2u);
    EXPECT_EQ(entregas[1].classe, "TNotaFiscalEletronicaConsumidor");
    EXPECT_EQ(entregas[1].nfNaEntrega, "000123");
    EXPECT_EQ(nf("VN-60"), "000123") << "a number already written stays";
    if (comFila) {
        EXPECT_EQ(naTela, "BOBINA_NFCE");
    }
    EXPECT_EQ(ImpressoraAtual(), antes);
    for (const char* classe : {"TNotaFiscalEletronica", "TNotaFiscalEletronicaConsumidor"})
        RegistrarNotaFiscal(classe, {});
}

// The NF-e button computes the document's taxes before the note: a surcharge with cents, in
// the base where the company puts it, counts as itself.
TEST_F(EstoqueSaidaTest, NfeButtonTaxesCountTheSurchargeAsTyped)
{
    db->exec("delete from recpag");
    db->exec("update empresa set NfeBaseCalculoComAcrescimo='T',nfebasecalculocomfrete='F' "
             "where descricao='LOJA'");
    db->exec("insert into cliente (fantasia,numero) values ('MARIA','10')");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,acrescimototal,data,nf,natureza,modelo) "
             "values ('1','VN-70','LOJA','MARIA',102.5,2.5,curdate(),'','5102','55')");
    db->exec("insert into vendadet (tipo,numero,empresa,codigo,qtde,precovenda,total,icms,sittrib) values "
             "('1','VN-70','LOJA','P1',1,100,100,20,'000')");
    db->exec("insert into recpag (tipo,documento,empresa,cliente,valorprevisto,datavencimento) values "
             "(2,'VN-70-F01','LOJA','MARIA',102.5,'2030-03-01')");
    EstadoVariaveis().ListaDireitos << "notaeletronicaacesso";
    int entregues = 0;
    RegistrarNotaFiscal("TNotaFiscalEletronica", [&](const PedidoNotaFiscal&) {
        ++entregues;
        return true;
    });
    TEstoqueSaida tela;
    tela.arq().AbrirMovimento("select * from venda where numero='VN-70'");
    tela.BtNfe->click();
    RegistrarNotaFiscal("TNotaFiscalEletronica", {});
    ASSERT_EQ(entregues, 1);
    EXPECT_EQ(value("select concat(round(ValorBCIcms,2),'/',round(ValorIcms,2)) from vendadet "
                    "where numero='VN-70'"),
              "102.50/20.50");
}

// "NFs-e" checks the taker's address number and the engine's files, then hands the service
// order to the service invoice screen's opener (a stand-in here: the screen is the NFS-e area's).
TEST_F(EstoqueSaidaTest, ServiceInvoiceButtonChecksTheTakerAndTheEngineFiles)
{
    db->exec("insert into os (empresa,numero,tipo,cliente,data,total) values ('LOJA','OS-00000001/a0','0',"
             "'MARIA',curdate(),50)");
    db->exec("insert into cliente (fantasia,numero) values ('MARIA','0')");
    EstadoVariaveis().ListaDireitos << "osver"
                                    << "notaeletronicaservicoacesso";
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    const QString pastaAntes = PastaSistema;
    PastaSistema = programa.path();
    std::vector<PedidoDocumento> pedidos;
    RegistrarAbridorDocumento("NFS-e", [&pedidos](const PedidoDocumento& p) { pedidos.push_back(p); });
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Ordem de Serviço");
    ASSERT_TRUE(tela.BtNfse->isVisibleTo(&tela));
    ASSERT_FALSE(tela.arq().Venda.isEmpty());
    tela.BtNfse->click();
    EXPECT_TRUE(mensagens->saw("ANA O Número do endereço do cliente não pode ficar zerado."));
    db->exec("update cliente set numero='S/N'");
    // A file where the folder should be: the folder cannot be made, and the user is told where.
    {
        QFile ocupado(QDir(programa.path()).filePath("Arquivos"));
        ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    }
    tela.BtNfse->click();
    EXPECT_TRUE(
        mensagens->saw("pasta de Arquivos atualizado no seguinte caminho:" + programa.path() + "/Arquivos"));
    EXPECT_TRUE(pedidos.empty());
    // Without it the folder of a new installation is made. The items go to the invoice in the
    // order the grid shows them.
    ASSERT_TRUE(QFile::remove(QDir(programa.path()).filePath("Arquivos")));
    tela.OrdemDetalhe = "descricao";
    tela.BtNfse->click();
    EXPECT_TRUE(QFileInfo(QDir(programa.path()).filePath("Arquivos")).isDir());
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(QStringList({pedidos[0].registro, pedidos[0].empresa, pedidos[0].cliente, pedidos[0].ordem}),
              QStringList({"OS-00000001/a0", "LOJA", "MARIA", "descricao"}));
    EXPECT_EQ(pedidos[0].formulario, &tela);
    RegistrarAbridorDocumento("NFS-e", {});
    PastaSistema = pastaAntes;
}

// A purchase shows "Compra", which opens the purchase from the supplier's XML by its class name
// (the notice naming it until the incoming NF-e area registers it).
TEST_F(EstoqueSaidaTest, PurchaseFromTheSuppliersXmlOpensByItsClassName)
{
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Compra");
    auto* botao = tela.findChild<QPushButton*>("BtCapturaXmlCompra");
    ASSERT_TRUE(botao && botao->isVisibleTo(&tela));
    botao->click();
    EXPECT_TRUE(mensagens->saw("[Compra pelo XML do fornecedor] não está disponível"));
    int abertas = 0;
    RegistrarJanela("TNotaEntradaXml", [&abertas] { ++abertas; });
    botao->click();
    EXPECT_EQ(abertas, 1);
    RegistrarJanela("TNotaEntradaXml", {});
}

// A purchase posted by the window "Compra" opened is shown when it closes: the list read again
// and standing on the new number, even when the list held other purchases before. A window that
// posts nothing leaves the list where it was, whatever an earlier window left behind.
TEST_F(EstoqueSaidaTest, PurchasePostedFromTheXmlIsShownWhenTheEntryCloses)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','CP-00000001/a0','2','FORNECEDOR A',curdate()),"
             "('LOJA','CP-00000002/a0','2','FORNECEDOR B',curdate())");
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Compra");
    auto* botao = tela.findChild<QPushButton*>("BtCapturaXmlCompra");
    ASSERT_TRUE(botao);
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"CP-00000001/a0"}, false));
    QString lancar = "CP-00000003/a0";
    RegistrarJanela("TNotaEntradaXml", [this, &lancar] {
        if (lancar.isEmpty())
            return;
        db->exec("insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','" + lancar +
                 "','2','FORNECEDOR C',curdate())");
        AvisarMovimentoLancado(lancar);
    });
    botao->click();
    ASSERT_TRUE(tela.arq().Venda.active());
    EXPECT_EQ(tela.arq().Venda.fieldByName("numero").asString(), "CP-00000003/a0");

    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"CP-00000002/a0"}, false));
    AvisarMovimentoLancado("CP-00000001/a0"); // left by a window opened elsewhere
    lancar.clear();
    botao->click();
    EXPECT_EQ(tela.arq().Venda.fieldByName("numero").asString(), "CP-00000002/a0");
    EXPECT_TRUE(TomarMovimentoLancado().isEmpty());
    RegistrarJanela("TNotaEntradaXml", {});
}

// On a consigned sale "Converte" offers its two settlings; Siga turns it into a sale without
// moving stock and says which number it took.
TEST_F(EstoqueSaidaTest, ConvertSettlesTheConsignedSaleShown)
{
    EstadoVariaveis().ListaDireitos << "consignacaover"
                                    << "consignacaoconverter";
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,total) values "
             "('LOJA','VC-00000001/a0','A','FULANO',curdate(),10)");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total) values "
             "('LOJA','VC-00000001/a0','A','P1','PRODUTO P1',2,5,10)");
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Venda Consignada");
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "VC-00000001/a0");
    QStringList opcoes;
    dialogos.whenOpened<TEstoqueMovimentoConverter>([&](TEstoqueMovimentoConverter& d) {
        for (int i = 0; i < d.CbConverter->count(); ++i)
            opcoes << d.CbConverter->itemText(i);
        d.CbConverter->setCurrentText("Venda Consignada -> Venda");
        FaultInjection::add({"update venda set placa", "Table 'venda' is marked as crashed", 1194});
        d.BtSigaConverter->click();
        FaultInjection::clear();
        EXPECT_TRUE(mensagens->saw("ANA, a conversão não foi executada, nada dela foi gravado !!!"));
        EXPECT_EQ(count("select count(*) from venda"), 1);
        d.BtSigaConverter->click();
    });
    tela.BtConverter->click();
    EXPECT_EQ(opcoes, (QStringList{"Venda Consignada -> Pedido", "Venda Consignada -> Venda"}));
    EXPECT_TRUE(mensagens->saw("Gerado Venda Número (VN-"));
    EXPECT_EQ(value("select concat(codigo,'|',cast(qtde as double)) from vendadet where tipo='1'"), "P1|2");
    EXPECT_EQ(value("select placa from venda where numero='VC-00000001/a0'"),
              value("select numero from venda where tipo='1'"));
    EXPECT_EQ(saldo("P1"), 10);
}

// A consigned sale shown lists its returned value and what it is worth now; a sale hides them.
TEST_F(EstoqueSaidaTest, ConsignedSaleShowsItsReturnedAndRemainingTotals)
{
    EstadoVariaveis().ListaDireitos << "consignacaover";
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,total) values "
             "('LOJA','VC-00000001/a0','A','FULANO',curdate(),1250),"
             "('LOJA','CD-00000001/a0','B','FULANO',curdate(),250)");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total) values "
             "('LOJA','VC-00000001/a0','A','P1','PRODUTO P1',250,5,1250)");
    db->exec("update venda set placa='VC-00000001/a0' where numero='CD-00000001/a0'");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,total,classificacaofiscal) select "
             "'LOJA','CD-00000001/a0','B','P1',50,250,recno from vendadet where numero='VC-00000001/a0'");
    TEstoqueSaida tela;
    auto* devolvido = tela.findChild<QLineEdit*>("QtConsignacaoDevolvida");
    auto* total = tela.findChild<QLineEdit*>("VlConsignacaoTotal");
    ASSERT_TRUE(devolvido && total);
    EXPECT_TRUE(devolvido->isHidden());
    tela.CbTipo->setCurrentText("Venda Consignada");
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "VC-00000001/a0");
    EXPECT_FALSE(devolvido->isHidden());
    EXPECT_TRUE(devolvido->isReadOnly());
    EXPECT_EQ(devolvido->text(), "250,00");
    EXPECT_EQ(total->text(), "1.000,00");
    EXPECT_EQ(value("select cast(qtde_vc_sd as double) from vendadet where numero='VC-00000001/a0'"), "200");
    // Its icmsfrete is that returned value: the freight ICMS edit is not offered, and what is
    // typed into it does not reach the document.
    db->exec("insert into cliente (fantasia,empresa,numero) values ('FULANO','LOJA','10')");
    const QString guardado = value("select round(icmsfrete,2) from venda where numero='VC-00000001/a0'");
    const double mostrado = tela.arq().Venda.fieldByName("icmsfrete").asFloat();
    EXPECT_TRUE(tela.DbIcmsFrete->isHidden());
    EXPECT_FALSE(tela.DbIcmsFrete->isEnabled());
    EXPECT_TRUE(tela.findChild<QLabel*>("LbIcmsFrete")->isHidden());
    tela.DbIcmsFrete->setText("99");
    tela.DbIcmsFrete->setModified(true);
    emit tela.DbIcmsFrete->editingFinished();
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(tela.arq().Venda.fieldByName("icmsfrete").asFloat(), mostrado);
    tela.GravarClick();
    EXPECT_EQ(value("select round(icmsfrete,2) from venda where numero='VC-00000001/a0'"), guardado);
    // A sale offers it again.
    tela.CbTipo->setCurrentText("Venda");
    EXPECT_FALSE(tela.DbIcmsFrete->isHidden());
    EXPECT_TRUE(tela.DbIcmsFrete->isEnabled());
}

// "Transfere" on an internal exit opens the transfer without the movement's own company; Siga
// writes the entry of the company chosen and the list shows the exit linked to it.
TEST_F(EstoqueSaidaTest, TransferSendsTheExitShownToAnotherCompany)
{
    EstadoVariaveis().ListaDireitos << "internosaiver";
    db->exec("delete from visiemp");
    db->exec("insert into visiemp (apelido,descricao) values ('ANA','LOJA'),('ANA','FILIAL')");
    MontarEmpresasVisiveis();
    db->exec("insert into cliente (fantasia) values ('FULANO')");
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo) values "
             "('FILIAL','P1','PRODUTO P1','UN','S','Produto',0)");
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,total) values "
             "('LOJA','SI-00000001/a0','5','FULANO',curdate(),10)");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total) values "
             "('LOJA','SI-00000001/a0','5','P1','PRODUTO P1',2,5,10)");
    tabelas({"configgeral"});
    db->exec("update configgeral set TrEmpOri1='LOJA',TrEmpDes1='FILIAL',TrNat1='5152'");
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Saída Interna");
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "SI-00000001/a0");
    auto* botao = tela.findChild<QPushButton*>("BtTransfere");
    ASSERT_TRUE(botao->isVisibleTo(&tela));
    QStringList empresas;
    dialogos.whenOpened<TEstoqueMovimentoTransferencia>([&](TEstoqueMovimentoTransferencia& d) {
        for (int i = 0; i < d.CbEmpresaTransfere->count(); ++i)
            empresas << d.CbEmpresaTransfere->itemText(i);
        EXPECT_EQ(d.EdClienteSaida->text(), "FULANO");
        EXPECT_FALSE(d.CbEmpresaEntrada->isVisibleTo(&d));
        d.CbEmpresaTransfere->setCurrentText("FILIAL");
        // The shop's transfer pair fixes the CFOP.
        EXPECT_EQ(d.CfopTransfere->currentText(), "5152");
        EXPECT_FALSE(d.CfopTransfere->isEnabled());
        // Enter in a field moves on; it never runs the transfer.
        QTest::keyClick(d.EdClienteSaida, Qt::Key_Return);
        EXPECT_EQ(count("select count(*) from venda"), 1);
        EXPECT_TRUE(d.isVisible());
        // The server failing part-way: the user is told and nothing stays.
        FaultInjection::add({"update estoque set validade", "Table 'estoque' is marked as crashed", 1194});
        d.BtSiga->click();
        FaultInjection::clear();
        EXPECT_TRUE(mensagens->saw("ANA, a transferência não foi executada, nada dela foi gravado !!!"));
        EXPECT_EQ(count("select count(*) from venda"), 1);
        EXPECT_EQ(saldo("P1", "FILIAL"), 0);
        d.BtSiga->click();
    });
    botao->click();
    EXPECT_EQ(empresas, QStringList{"FILIAL"});
    EXPECT_TRUE(mensagens->saw("Transferência Efetivada com Sucesso entrada interna gerada com número (EI-"));
    EXPECT_EQ(saldo("P1", "FILIAL"), 2);
    EXPECT_EQ(value("select natureza from venda where tipo='4'"), "5152");
    EXPECT_TRUE(tela.arq().Venda.fieldByName("placa").asString().startsWith("EI-"));
    // Once linked, the movement is not transferred again.
    botao->click();
    EXPECT_TRUE(mensagens->saw(", este movimento já esta vinculado a outro movimento = EI-"));
}

// "Clonar" asks first; "SIM" copies the quote under the next quote number and says so.
TEST_F(EstoqueSaidaTest, CloneCopiesTheQuoteShown)
{
    EstadoVariaveis().ListaDireitos << "orcamentover";
    {
        // An empty list: the dialog says there is nothing to clone.
        TEstoqueSaida vazia;
        vazia.CbTipo->setCurrentText("Orçamento");
        ASSERT_TRUE(vazia.arq().Venda.isEmpty());
        vazia.findChild<QPushButton*>("BtClonar")->click();
        EXPECT_TRUE(mensagens->saw("ANA, o Arquivo está vazio não é possível Clonar  !!!"));
        EXPECT_EQ(count("select count(*) from os"), 0);
    }
    db->exec("insert into os (empresa,numero,tipo,cliente,data) values "
             "('LOJA','OR-00000001/a0','3','FULANO',curdate())");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,qtde,total) values "
             "('LOJA','OR-00000001/a0','3','P1',2,10)");
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Orçamento");
    auto* clonar = tela.findChild<QPushButton*>("BtClonar");
    mensagens->answer("NAO");
    clonar->click();
    EXPECT_EQ(count("select count(*) from os"), 1);
    mensagens->answer("SIM");
    clonar->click();
    EXPECT_EQ(count("select count(*) from os"), 2);
    EXPECT_EQ(count("select count(*) from osdet where codigo='P1'"), 2);
    EXPECT_TRUE(mensagens->saw("Orçamento (OR-00000001/a0) Clonado para (OR-"));
}

// "Clonar" with Shift on a service order opens the series panel: two Mondays and a Wednesday
// of the period, weekly, give three clones dated on those days; no weekday is refused.
TEST_F(EstoqueSaidaTest, ShiftCloneRepeatsTheServiceOrderOnChosenWeekdays)
{
    EstadoVariaveis().ListaDireitos << "osver";
    db->exec("insert into os (empresa,numero,tipo,cliente,data) values "
             "('LOJA','OS-00000050/a0','0','FULANO',curdate())");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,qtde,total) values "
             "('LOJA','OS-00000050/a0','0','P1',1,5)");
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Ordem de Serviço");
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "OS-00000050/a0");
    int aberturas = 0;
    dialogos.whenOpened<TGeralClonar>([&](TGeralClonar& d) {
        ++aberturas;
        d.BtSiga->click();
        EXPECT_TRUE(mensagens->saw("ANA, defina o dia da semana para geração dos clones !!!"));
        d.InicioFiltro->setText("07/12/2026");
        d.FimFiltro->setText("14/12/2026");
        d.ClSemana->item(0)->setCheckState(Qt::Checked);
        d.ClSemana->item(2)->setCheckState(Qt::Checked);
        d.LbSemanal->click();
        EXPECT_TRUE(d.CkSemana->isChecked());
        // Enter in a date moves on; it never starts the series.
        QTest::keyClick(d.FimFiltro, Qt::Key_Return);
        EXPECT_EQ(count("select count(*) from os"), 1);
        EXPECT_TRUE(d.isVisible());
        d.BtSiga->click();
    });
    auto* clonar = tela.findChild<QPushButton*>("BtClonar");
    QTest::mouseClick(clonar, Qt::LeftButton, Qt::ShiftModifier);
    // The press left Shift as the application's state: a plain click on the status line clears it.
    QTest::mouseClick(tela.findChild<QLabel*>("StatusBar"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(mensagens->saw("ANA, clonagem concluída com sucesso !!!"));
    EXPECT_EQ(value("select group_concat(data order by data) from os where numero<>'OS-00000050/a0'"),
              "2026-12-07,2026-12-09,2026-12-14");
    EXPECT_EQ(count("select count(*) from osdet where codigo='P1'"), 4);
}

// The edition lists service orders as "Adesão": Shift with "Clonar" opens the series panel there
// too, the type being told by its code and not by its caption.
TEST_F(EstoqueSaidaTest, ShiftCloneOpensTheSeriesUnderTheEditionsServiceOrderCaption)
{
    struct Volta
    {
        QString nome;
        ~Volta() { EstadoVariaveis().NomeModulo = nome; }
    } volta{EstadoVariaveis().NomeModulo};
    EstadoVariaveis().NomeModulo = "Nivaro Zuzuverida";
    EstadoVariaveis().ListaDireitos << "osver";
    db->exec("insert into os (empresa,numero,tipo,cliente,data) values "
             "('LOJA','OS-00000051/a0','0','FULANO',curdate())");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,qtde,total) values "
             "('LOJA','OS-00000051/a0','0','P1',1,5)");
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Adesão");
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "OS-00000051/a0");
    int aberturas = 0;
    dialogos.whenOpened<TGeralClonar>([&](TGeralClonar& d) {
        ++aberturas;
        d.InicioFiltro->setText("07/12/2026");
        d.FimFiltro->setText("07/12/2026");
        d.ClSemana->item(0)->setCheckState(Qt::Checked);
        d.LbSemanal->click();
        d.BtSiga->click();
    });
    auto* clonar = tela.findChild<QPushButton*>("BtClonar");
    ASSERT_TRUE(clonar->isVisibleTo(&tela));
    QTest::mouseClick(clonar, Qt::LeftButton, Qt::ShiftModifier);
    QTest::mouseClick(tela.findChild<QLabel*>("StatusBar"), Qt::LeftButton);
    EXPECT_EQ(aberturas, 1);
    EXPECT_FALSE(mensagens->saw("deseja clonar Adesão ?"));
    EXPECT_EQ(value("select group_concat(data) from os where numero<>'OS-00000051/a0'"), "2026-12-07");
}

// The delete button on the items follows the type's own item key (or the general one, except
// for losses and consumption), worked out again for every type and every grid entered.
TEST_F(EstoqueSaidaTest, ItemDeletionRightComesFromTheTypesOwnKey)
{
    struct Caso
    {
        const char* tipo;
        QStringList direitos;
        bool habilitado;
    };
    const Caso casos[] = {
        {"Venda", {"vendaver", "movimentovendaexcluiritem"}, true},
        {"Venda", {"vendaver", "movimentoexcluiritem"}, true},
        {"Venda", {"vendaver"}, false},
        {"Cancelada", {"vendaver", "canceladaver", "movimentovendacanceladaexcluiritem"}, true},
        {"Perdas", {"vendaver", "perdaver", "movimentoexcluiritem"}, false},
        {"Perdas", {"vendaver", "perdaver", "perdaexcluiritem"}, true},
        {"Pedido para Fornecedor",
         {"vendaver", "pedidofornver", "movimentopedidofornecedorxcluiritem"},
         true},
        {"Devolução Venda Consignada",
         {"vendaver", "devconsignacaover", "movimentodevolucaoconsignacaoexcluiritem"},
         true},
        {"Transportes", {"vendaver", "transportesver", "movimentotransportesexcluiritem"}, true},
        {"Transportes", {"vendaver", "transportesver"}, false},
    };
    for (const Caso& caso : casos) {
        EstadoVariaveis().ListaDireitos = caso.direitos;
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText(QString::fromUtf8(caso.tipo));
        ASSERT_EQ(tela.CbTipo->currentText(), QString::fromUtf8(caso.tipo));
        tela.EntrarGrade(2);
        EXPECT_EQ(tela.BtExcluir->isEnabled(), caso.habilitado)
            << caso.tipo << caso.direitos.join(',').toStdString();
        EXPECT_EQ(tela.arq().form.exclusaoItemPeloTipo, caso.habilitado) << caso.tipo;
    }
    // A sale whose items could be deleted leaves nothing of that to the purchase chosen after.
    EstadoVariaveis().ListaDireitos = {"vendaver", "compraver", "movimentovendaexcluiritem"};
    TEstoqueSaida tela;
    tela.EntrarGrade(2);
    ASSERT_TRUE(tela.arq().form.exclusaoItemPeloTipo);
    tela.CbTipo->setCurrentText("Compra");
    EXPECT_FALSE(tela.arq().form.exclusaoItemPeloTipo);
    tela.EntrarGrade(2);
    EXPECT_FALSE(tela.BtExcluir->isEnabled());
    EXPECT_FALSE(tela.arq().form.exclusaoItemPeloTipo);
}

// A key the master list of rights lacks can be granted to nobody: the button it guards would stay
// off for every user, the supervisor too.
TEST(TiposDocumentoTest, EveryRightATypeAsksIsOneTheRightsListOffers)
{
    QSet<QString> oferecidas;
    for (const QString& linha : ListaDireitosBase())
        oferecidas.insert(CortarLinhaLista(linha).nome.toLower());
    for (const TipoDocumento& t : TiposDocumento())
        for (const QString& chave :
             {t.direitoVer, t.incluir, t.excluir, t.chaveExcluir, t.imprimir, t.historico, t.alterar, t.valor,
              t.mudaAntigo, t.retroativo, t.converter, t.anular, t.serie, t.excluirItem, t.pagar})
            if (!chave.isEmpty() && chave != "sim" && chave != "nao" && chave != "livre") {
                EXPECT_TRUE(oferecidas.contains(chave.toLower()))
                    << t.caption.toStdString() << ": " << chave.toStdString();
            }
}

// "Excluir" on a sale tied to an internal exit names that movement and deletes both on "SIM",
// asking nothing more of the form; "NAO" keeps both; the settings' deletion question is not added.
TEST_F(EstoqueSaidaTest, DeletingADocumentTiedToAnInternalMovementNamesIt)
{
    EstadoVariaveis().ListaDireitos << "vendaexcluir";
    opcao("confirmaexclusao");
    const QString numero = "VN-00000001/a0";
    // The sale and the internal exit made from it, each pointing at the other.
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,placa) values "
             "('LOJA','" +
             numero + "','1','CONSUMIDOR',curdate(),'SI-7')");
    db->exec("insert into venda (empresa,numero,placa,tipo) values ('LOJA','SI-7','" + numero + "','8')");
    TEstoqueSaida tela;
    ASSERT_EQ(tela.arq().Venda.fieldByName("placa").asString(), "SI-7");
    tela.EntrarGrade(1);
    ASSERT_TRUE(tela.BtExcluir->isEnabled());
    const QString pergunta =
        "ANA, será excluído também o movimento [SI-7] vinculado a [" + numero + "] confirma ?";
    mensagens->answer("NAO");
    tela.BtExcluir->click();
    EXPECT_TRUE(mensagens->saw(pergunta));
    EXPECT_EQ(count("select count(*) from venda where numero in ('SI-7','" + numero + "')"), 2);
    mensagens->shown.clear();
    mensagens->answer("SIM");
    mensagens->answer("SIM"); // the data module's own word on the movement that carries the number
    tela.BtExcluir->click();
    EXPECT_TRUE(mensagens->saw(pergunta));
    EXPECT_FALSE(mensagens->saw(", deseja excluir "));
    EXPECT_EQ(count("select count(*) from venda where numero in ('SI-7','" + numero + "')"), 0);
}

// "Excluir" refuses a document with its electronic invoice, the items of a document with
// instalments, and an empty list, each with its message and nothing deleted; with the setting
// on it asks before deleting, with it off it deletes the item at once.
TEST_F(EstoqueSaidaTest, DeleteRefusesWhatItChecksAndAsksAsTheShopSets)
{
    EstadoVariaveis().ListaDireitos << "vendaexcluir"
                                    << "movimentovendaexcluiritem";
    db->exec("delete from recpag");
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,nf) values "
             "('LOJA','VN-70','1','CONSUMIDOR',curdate(),'123')");
    db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde) values "
             "('LOJA','VN-70','P1','PRODUTO P1',1),('LOJA','VN-70','P2','PRODUTO P2',1)");
    db->exec("insert into danfe (empresa,numero,notafiscal) values ('LOJA','VN-70','000123')");
    db->exec("insert into recpag (tipo,documento,empresa,cliente,valorprevisto,datavencimento) values "
             "(2,'VN-70-F01','LOJA','CONSUMIDOR',10,'2030-03-01')");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
    TEstoqueSaida tela;
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "VN-70");
    ASSERT_EQ(tela.arq().RecPag.recordCount(), 1);
    auto itens = [this] { return count("select count(*) from vendadet where numero='VN-70'"); };

    // A refusal that focuses a grid ends the action there.
    tela.EntrarGrade(1);
    EXPECT_THROW(tela.BtExcluir->click(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA não é possível excluir este movimento pois existe Nota Fiscal Eletrônica "
                               "associada, será necessário fazer o cancelamento da nota !!!"));
    EXPECT_EQ(count("select count(*) from venda where numero='VN-70'"), 1);

    tela.EntrarGrade(2);
    ASSERT_TRUE(tela.BtExcluir->isEnabled());
    EXPECT_THROW(tela.BtExcluir->click(), SilentAbort);
    EXPECT_TRUE(
        mensagens->saw("ANA não é possível excluir itens pois já existem pagamentos associados a esta "
                       "Nota, para tal é necessário excluir todos os pagamentos referentes a [VN-70] no "
                       "Módulo Financeiro."));
    EXPECT_EQ(itens(), 2);
    db->exec("delete from recpag");
    db->exec("delete from danfe");
    db->exec("update venda set nf=null where numero='VN-70'");
    tela.BtRefreshClick();
    tela.EntrarGrade(2);
    opcao("confirmaexclusao");
    mensagens->shown.clear();
    mensagens->answer("NAO");
    tela.BtExcluir->click();
    EXPECT_TRUE(mensagens->saw("ANA, deseja excluir PRODUTO P1 ?"));
    EXPECT_EQ(itens(), 2);

    db->exec("update cfblob set status='F' where nome='confirmaexclusao'");
    mensagens->shown.clear();
    tela.BtExcluir->click();
    EXPECT_FALSE(mensagens->saw("deseja excluir"));
    EXPECT_EQ(itens(), 1);

    // A type without documents has nothing to delete.
    EstadoVariaveis().ListaDireitos << "compraver"
                                    << "compraexcluir";
    tela.CbTipo->setCurrentText("Compra");
    ASSERT_TRUE(tela.arq().Venda.isEmpty());
    tela.EntrarGrade(1);
    ASSERT_TRUE(tela.BtExcluir->isEnabled());
    mensagens->shown.clear();
    EXPECT_THROW(tela.BtExcluir->click(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA não existem dados para excluir !!!"));
}

// The grids show the type's own columns under its captions.
TEST_F(EstoqueSaidaTest, GridsShowTheTypesOwnColumns)
{
    TEstoqueSaida tela;
    auto titulos = [](QTableView* grade) {
        QStringList t;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            t << grade->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    };
    EXPECT_TRUE(titulos(tela.DbgVenda).contains("Cliente [F3]"));
    EXPECT_TRUE(titulos(tela.DbgVendaDetalhe).contains("Descrição Resumida do Produto [F3]"));
    tela.CbTipo->setCurrentText("Compra");
    EXPECT_TRUE(titulos(tela.DbgVenda).contains("Fornecedor [F3]"));
    EXPECT_TRUE(titulos(tela.DbgVendaDetalhe).contains("Ipi %"));
    EXPECT_FALSE(titulos(tela.DbgVendaDetalhe).contains("Func [F3] Rev [F4]"));
    // The payments grid speaks the clerk's words; its keys and the entry's kind stay out of sight.
    const QStringList parcelas = titulos(tela.DbgRecPag);
    for (const char* titulo : {"Vencimento", "Valor R$", "Pagou", "Forma Pagamento"})
        EXPECT_TRUE(parcelas.contains(titulo)) << titulo << ": " << parcelas.join(", ").toStdString();
    for (const QString& titulo : parcelas)
        for (const char* cru : {"recno", "id_recpag", "id_empresa", "empresa", "id_cliente"})
            EXPECT_NE(titulo.toLower(), cru) << parcelas.join(", ").toStdString();
}

// A click on a title orders the list by that column and keeps the current document; with a
// pending new document it asks first, and "NAO" keeps the edit.
TEST_F(EstoqueSaidaTest, TitleClickOrdersTheListAfterConfirmingAPendingEdit)
{
    TEstoqueSaida tela;
    tela.Ck10->setChecked(false);
    for (const char* total : {"30", "10", "20"}) {
        tela.IncluirClick();
        tela.arq().Venda.fieldByName("total").setValue(QString(total));
        tela.GravarClick();
    }
    tela.Ck10->setChecked(false);
    tela.MontaMovimento();
    int colunaTotal = -1;
    for (int c = 0; c < tela.DbgVenda->model()->columnCount(); ++c)
        if (tela.DbgVenda->model()->headerData(c, Qt::Horizontal).toString() == "Total")
            colunaTotal = c;
    ASSERT_GE(colunaTotal, 0);
    tela.arq().Venda.first();
    const QString atual = tela.arq().Venda.fieldByName("recno").asString();
    tela.DbgVendaTitleClick(colunaTotal);
    EXPECT_EQ(tela.CampoOrdem, "total");
    EXPECT_EQ(tela.arq().Venda.fieldByName("recno").asString(), atual);
    tela.arq().Venda.first();
    EXPECT_DOUBLE_EQ(tela.arq().Venda.fieldByName("total").asFloat(), 30); // descending
    tela.arq().Venda.last();
    EXPECT_DOUBLE_EQ(tela.arq().Venda.fieldByName("total").asFloat(), 10);

    tela.IncluirClick(); // the new document comes after the last ones by record number
    EXPECT_EQ(tela.CampoOrdem, "recno");
    mensagens->answer("NAO");
    tela.DbgVendaTitleClick(colunaTotal);
    EXPECT_TRUE(mensagens->saw("para ordenar por este campo"));
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Insert);
    EXPECT_EQ(tela.CampoOrdem, "recno");
}

// "Recno" in the order combo orders one list by record number; the next "Siga" with the combo on
// another entry, and the filter's cancel, go back to the column the list is ordered by.
TEST_F(EstoqueSaidaTest, RecnoInTheOrderComboOrdersOneListOnly)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,total) values "
             "('LOJA','VN-1','1','ANA',curdate(),20),('LOJA','VN-2','1','BIA',curdate(),30),"
             "('LOJA','VN-3','1','CIA',curdate(),10)");
    TEstoqueSaida tela;
    tela.Ck10->setChecked(false);
    int colunaTotal = -1;
    for (int c = 0; c < tela.DbgVenda->model()->columnCount(); ++c)
        if (tela.DbgVenda->model()->headerData(c, Qt::Horizontal).toString() == "Total")
            colunaTotal = c;
    ASSERT_GE(colunaTotal, 0);
    const auto primeiro = [&] {
        tela.arq().Venda.first();
        return tela.arq().Venda.fieldByName("numero").asString().toStdString();
    };
    tela.DbgVendaTitleClick(colunaTotal);
    ASSERT_EQ(tela.CbOrdem->currentText(), "Total");
    EXPECT_EQ(primeiro(), "VN-2");
    tela.CbOrdem->setCurrentText("Recno");
    tela.FiltroSigaClick();
    EXPECT_EQ(primeiro(), "VN-3");
    tela.CbOrdem->setCurrentText("Total");
    tela.FiltroSigaClick();
    EXPECT_EQ(primeiro(), "VN-2");
    tela.CbOrdem->setCurrentText("Recno");
    tela.FiltroSigaClick();
    ASSERT_EQ(primeiro(), "VN-3");
    tela.CancelaFiltroClick();
    EXPECT_EQ(primeiro(), "VN-2");
}

// Cancelling the filter on "Venda" lists the documents from today on for a user without the
// retroactive key, every document with it; the product criteria go, the other fields stay.
TEST_F(EstoqueSaidaTest, CancellingTheFilterFollowsTheRetroactiveKey)
{
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-1','1','ANA',curdate()),"
        "('LOJA','VN-2','1','BIA',curdate() - interval 3 day)");
    for (const bool comChave : {false, true}) {
        EstadoVariaveis().ListaDireitos.removeAll("vendaretroativo");
        if (comChave)
            EstadoVariaveis().ListaDireitos << "vendaretroativo";
        TEstoqueSaida tela;
        tela.Ck10->setChecked(false);
        tela.FtCodigoProduto->setText("P1");
        tela.ObsFiltro->setText("nada");
        tela.CancelaFiltroClick();
        EXPECT_EQ(tela.arq().Venda.recordCount(), comChave ? 2 : 1) << comChave;
        EXPECT_TRUE(tela.FtCodigoProduto->text().isEmpty());
        EXPECT_EQ(tela.ObsFiltro->text(), "nada");
        EXPECT_EQ(tela.BtFiltro->text(), "&Filtro off");
    }
}

// The panel's fields reach the list: a typed quote is only text, a mistyped date stops the
// filter with its message and keeps the panel open.
TEST_F(EstoqueSaidaTest, FilterPanelFieldsNarrowTheList)
{
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data,maquina,natureza) values "
        "('LOJA','VN-1','1','ANA',curdate(),'a0','5102'),('LOJA','VN-2','1','BIA',curdate(),'b1','5405')");
    TEstoqueSaida tela;
    tela.Ck10->setChecked(false);
    tela.FiltroOffClick();
    EXPECT_TRUE(tela.PnFiltro->isVisibleTo(&tela));
    tela.MaquinaFiltro->setText("b1");
    tela.FiltroSigaClick();
    ASSERT_EQ(tela.arq().Venda.recordCount(), 1);
    EXPECT_EQ(tela.arq().Venda.fieldByName("numero").asString(), "VN-2");
    EXPECT_EQ(tela.BtFiltro->text(), "&Filtro on");
    tela.MaquinaFiltro->setText("b1' or '1'='1");
    tela.FiltroSigaClick();
    EXPECT_EQ(tela.arq().Venda.recordCount(), 0);
    tela.MaquinaFiltro->clear();
    tela.NaturezaFiltro->setText("51");
    tela.FiltroSigaClick();
    EXPECT_EQ(tela.arq().Venda.recordCount(), 1);

    tela.FiltroOffClick();
    tela.FimFiltro->setText("31/02/2025");
    EXPECT_THROW(tela.FiltroSigaClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("a data Final"));
    EXPECT_TRUE(tela.PnFiltro->isVisibleTo(&tela));
}

// The start date of the filter by type: without the sale's retroactive key the sale locks
// today's date, a consignment (no key of its own) keeps it, a reservation frees it; with the key
// the consignment leaves it free; a quote frees a locked date but keeps a typed one.
TEST_F(EstoqueSaidaTest, StartDateFollowsEachTypesRetroactiveRule)
{
    EstadoVariaveis().ListaDireitos << "consignacaover"
                                    << "reservaver"
                                    << "orcamentover";
    const QString hoje =
        DataServidorTexto.isEmpty() ? QDate::currentDate().toString("dd/MM/yyyy") : DataServidorTexto;
    const struct
    {
        bool chave;       // holds vendaretroativo
        const char* tipo; // chosen after "Venda"
        const char* digitado;
        QString texto;
        bool travado;
    } casos[] = {
        {false, "Venda", "", hoje, true},
        {false, "Venda Consignada", "", hoje, true},
        {false, "Reserva", "", "", false},
        {false, "Orçamento", "", "", false},
        {true, "Venda Consignada", "", "", false},
        {true, "Venda Consignada", "01/12/2026", "01/12/2026", false},
        {true, "Orçamento", "01/12/2026", "01/12/2026", false},
        {true, "Reserva", "01/12/2026", "", false},
    };
    for (const auto& c : casos) {
        EstadoVariaveis().ListaDireitos.removeAll("vendaretroativo");
        if (c.chave)
            EstadoVariaveis().ListaDireitos << "vendaretroativo";
        TEstoqueSaida tela;
        ASSERT_EQ(tela.CbTipo->currentText(), "Venda");
        EXPECT_EQ(tela.InicioFiltro->isReadOnly(), !c.chave) << c.tipo;
        if (*c.digitado)
            tela.InicioFiltro->setText(c.digitado);
        tela.CbTipo->setCurrentText(c.tipo);
        ASSERT_EQ(tela.CbTipo->currentText(), c.tipo);
        EXPECT_EQ(tela.InicioFiltro->text().remove('/').trimmed().isEmpty() ? QString()
                                                                            : tela.InicioFiltro->text(),
                  c.texto)
            << c.tipo << " " << c.chave;
        EXPECT_EQ(tela.InicioFiltro->isReadOnly(), c.travado) << c.tipo << " " << c.chave;
    }
}

// The caption counts the current document's items and the documents the list's query matches:
// with "Mostrar 10 Registros" all of them though ten are shown, under a filter only those it
// lets through, a document found twice by an item criterion once.
TEST_F(EstoqueSaidaTest, CaptionCountsTheItemsAndTheMatchingDocuments)
{
    // Two items on every sale: P1 twice on VN-2, P2 twice on the others.
    for (int n = 1; n <= 12; ++n) {
        const QString numero = "VN-" + QString::number(n), codigo = n == 2 ? "P1" : "P2";
        db->exec("insert into venda (empresa,numero,tipo,cliente,data,maquina) values ('LOJA','" + numero +
                 "','1','ANA',curdate()," + (n <= 3 ? "'b1'" : "'a0'") + ")");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,total) values ('LOJA','" +
                 numero + "','1','" + codigo + "','PRODUTO',1,5),('LOJA','" + numero + "','1','" + codigo +
                 "','PRODUTO',2,10)");
    }
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','CP-1','2','ANA',curdate())");
    TEstoqueSaida tela;
    ASSERT_TRUE(tela.Ck10->isChecked());
    EXPECT_EQ(tela.arq().Venda.recordCount(), 10);
    EXPECT_EQ(tela.windowTitle(), "Venda de Produtos (Qtde Itens=2) (Total 12 registros use filtro)");
    tela.MaquinaFiltro->setText("b1");
    tela.FiltroSigaClick();
    EXPECT_EQ(tela.arq().Venda.recordCount(), 3);
    EXPECT_EQ(tela.windowTitle(), "Venda de Produtos (Qtde Itens=2) (Total 3 registros use filtro)");
    tela.MaquinaFiltro->clear();
    tela.FtCodigoProduto->setText("P1");
    tela.FiltroSigaClick();
    EXPECT_EQ(tela.arq().Venda.recordCount(), 1);
    EXPECT_EQ(tela.windowTitle(), "Venda de Produtos (Qtde Itens=2) (Total 1 registros use filtro)");
}

// The short list keeps the documents saved since the type was chosen on top of its ten: each
// new one adds a row instead of pushing the oldest out; choosing the type again, or filtering,
// brings it back to ten.
TEST_F(EstoqueSaidaTest, ShortListGrowsWithTheDocumentsSavedSinceItOpened)
{
    EstadoVariaveis().ListaDireitos << "compraver";
    for (int n = 1; n <= 12; ++n)
        db->exec("insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-" +
                 QString::number(n) + "','1','ANA',curdate())");
    TEstoqueSaida tela;
    ASSERT_TRUE(tela.Ck10->isChecked());
    EXPECT_EQ(tela.arq().Venda.recordCount(), 10);
    for (const int linhas : {11, 12}) {
        SCOPED_TRACE(linhas);
        tela.IncluirClick();
        tela.GravarClick();
        ASSERT_EQ(tela.arq().Venda.state(), Dataset::State::Browse);
        tela.MontaMovimento();
        EXPECT_EQ(tela.arq().Venda.recordCount(), linhas);
    }
    tela.FiltroSigaClick();
    EXPECT_EQ(tela.arq().Venda.recordCount(), 12);
    tela.findChild<QPushButton*>("FiltroSiga")->click();
    EXPECT_EQ(tela.arq().Venda.recordCount(), 10);
    tela.IncluirClick();
    tela.GravarClick();
    tela.CbTipo->setCurrentText("Compra");
    tela.CbTipo->setCurrentText("Venda");
    EXPECT_EQ(tela.arq().Venda.recordCount(), 10);
}

// "Limpar" empties the panel but keeps the user's locks; typing into one extra field empties
// the other two.
TEST_F(EstoqueSaidaTest, ClearingThePanelKeepsTheUsersLocks)
{
    auto& direitos = EstadoVariaveis().ListaDireitos;
    direitos.removeAll("movimentooutrosver");
    direitos.removeAll("movimentovendedorloginver");
    TEstoqueSaida tela;
    ASSERT_TRUE(tela.OperadorFiltro->isReadOnly());
    EXPECT_EQ(tela.OperadorFiltro->text(), "ANA");
    EXPECT_FALSE(tela.FuncionarioFiltro->isEnabled());
    tela.DocumentoFiltro->setText("VN-");
    tela.EmpresaFiltro->setEditText("LOJA");
    tela.LimpaCamposClick();
    EXPECT_TRUE(tela.DocumentoFiltro->text().isEmpty());
    EXPECT_TRUE(tela.EmpresaFiltro->currentText().isEmpty());
    EXPECT_EQ(tela.OperadorFiltro->text(), "ANA");
    EXPECT_EQ(tela.FuncionarioFiltro->currentText(), "ANA");

    EstadoVariaveis().ListaDireitos << "movimentooutrosver"
                                    << "movimentovendedorloginver";
    TEstoqueSaida livre;
    EXPECT_FALSE(livre.OperadorFiltro->isReadOnly());
    EXPECT_TRUE(livre.FuncionarioFiltro->isEnabled());
    livre.FtExtra1->setText("A");
    livre.FtExtra2->setText("B");
    QTest::keyClicks(livre.FtExtra3, "C");
    EXPECT_TRUE(livre.FtExtra1->text().isEmpty());
    EXPECT_TRUE(livre.FtExtra2->text().isEmpty());
    EXPECT_EQ(livre.FtExtra3->text(), "C");
}

// A user who sees only the documents he sold has the seller filter locked on his full name, the
// name his documents carry as their seller; his nickname stands in only when he has no full name.
TEST_F(EstoqueSaidaTest, SellerLockedToTheUserListsTheDocumentsHeSold)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,vendedor) values "
             "('LOJA','VN-1','1','FULANO',curdate(),'MARIANA SOUZA'),"
             "('LOJA','VN-2','1','FULANO',curdate(),'ANA'),"
             "('LOJA','VN-3','1','FULANO',curdate(),'BETO')");
    EstadoVariaveis().ListaDireitos.removeAll("movimentovendedorloginver");
    const struct
    {
        const char* nomeCompleto;
        const char* listado;
    } casos[] = {{"MARIANA SOUZA", "VN-1"}, {"", "VN-2"}};
    const QString antes = NomeCompletoUsuario;
    for (const auto& caso : casos) {
        NomeCompletoUsuario = caso.nomeCompleto;
        TEstoqueSaida tela;
        EXPECT_FALSE(tela.FuncionarioFiltro->isEnabled());
        tela.FiltroSigaClick();
        ASSERT_EQ(tela.arq().Venda.recordCount(), 1) << caso.nomeCompleto;
        EXPECT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), caso.listado);
    }
    NomeCompletoUsuario = antes;
}

// The list's date takes typed text only under the type's old-date right: the change right alone
// does not move a document to another day; a type whose old date is free always takes it.
TEST_F(EstoqueSaidaTest, DocumentDateIsTypedOnlyUnderTheOldDateRight)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','CP-1','2','FULANO',curdate()),('LOJA','PD-1','6','FULANO',curdate()),"
             "('LOJA','US-1','U','FULANO',curdate())");
    const struct
    {
        const char* tipo;
        QStringList direitos;
        bool editavel;
    } casos[] = {
        {"Compra", {"compraver", "compraalterar"}, false},
        {"Compra", {"compraver", "compraalterar", "compramudaantigo"}, true},
        {"Pedido Cliente", {"pedidover", "pedidoalterar", "pedidoretroativo"}, false},
        {"Consumo", {"consumover", "consumoretroativo"}, true},
    };
    for (const auto& caso : casos) {
        EstadoVariaveis().ListaDireitos = caso.direitos;
        EstadoVariaveis().ListaDireitos << "movimentooutrosver"
                                        << "movimentovendedorloginver";
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText(QString::fromUtf8(caso.tipo));
        ASSERT_EQ(tela.arq().Venda.recordCount(), 1) << caso.tipo;
        const int coluna = ColunaDoCampo(tela.DbgVenda, tela.arq().Venda, "data");
        ASSERT_GE(coluna, 0) << caso.tipo;
        const QModelIndex celula = tela.DbgVenda->model()->index(0, coluna);
        EXPECT_EQ(tela.DbgVenda->model()->flags(celula).testFlag(Qt::ItemIsEditable), caso.editavel)
            << caso.tipo << caso.direitos.join(',').toStdString();
    }
}

// Every type opens its list in the shop's default order, by date when none is set, documents of
// the same day newest first; a title click's order lasts until the type changes.
TEST_F(EstoqueSaidaTest, ListOpensInTheShopsDefaultOrder)
{
    // VN-1 of today for BIA, VN-2 of two days ago for ANA, VN-3 of yesterday for CAIO, VN-4 of
    // today for DORA.
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','VN-1','1','BIA',curdate()),('LOJA','VN-2','1','ANA',curdate()-interval 2 day),"
             "('LOJA','VN-3','1','CAIO',curdate()-interval 1 day),('LOJA','VN-4','1','DORA',curdate())");
    const auto lista = [](TEstoqueSaida& tela) {
        QStringList numeros;
        Dataset& v = tela.arq().Venda;
        for (v.first(); !v.eof(); v.next())
            numeros << v.fieldByName("Numero").asString();
        return numeros.join(' ');
    };
    const struct
    {
        const char* tipoOrdenacao;
        const char* lista;
    } casos[] = {{"", "VN-4 VN-1 VN-3 VN-2"},
                 {"[Cliente] (Decrescente)", "VN-4 VN-3 VN-1 VN-2"},
                 {"[Documento] (Crescente)", "VN-4 VN-3 VN-2 VN-1"},
                 {"[Prazo] (Decrescente)", "VN-4 VN-1 VN-3 VN-2"}};
    for (const auto& caso : casos) {
        ConfigGeralTemporaria ordem("TipoOrdenacao", QString::fromUtf8(caso.tipoOrdenacao));
        EstadoVariaveis().ListaDireitos << "orcamentover";
        TEstoqueSaida tela;
        EXPECT_EQ(lista(tela), caso.lista) << caso.tipoOrdenacao;
        const int numero = ColunaDoCampo(tela.DbgVenda, tela.arq().Venda, "Numero");
        ASSERT_GE(numero, 0);
        tela.DbgVendaTitleClick(numero);
        EXPECT_EQ(lista(tela), "VN-4 VN-3 VN-2 VN-1");
        tela.CbTipo->setCurrentText("Orçamento");
        tela.CbTipo->setCurrentText("Venda");
        EXPECT_EQ(lista(tela), caso.lista) << caso.tipoOrdenacao;
        // "Incluir" shows the last documents by record number; the next type change comes back
        // to the default order.
        tela.IncluirClick();
        tela.BtCancelarClick();
        EXPECT_EQ(lista(tela), "VN-4 VN-3 VN-2 VN-1");
        tela.CbTipo->setCurrentText("Orçamento");
        tela.CbTipo->setCurrentText("Venda");
        EXPECT_EQ(lista(tela), caso.lista) << caso.tipoOrdenacao;
    }
}

// The screen opened on one document offers only its type and lists only it; the history button
// shows the archive with the editing buttons off, "Ativo" comes back.
TEST_F(EstoqueSaidaTest, OneDocumentViewAndHistoryMode)
{
    tabelas({"movihst", "dethst", "hstconta"});
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-1','1','ANA',curdate()),"
        "('LOJA','CP-1','2','FORN',curdate()),('LOJA','CP-2','2','FORN',curdate())");
    const QString recno = value("select recno from venda where numero='CP-1'");
    QPointer<TEstoqueSaida> tela = AbrirMovimentoUnico("CP-1", recno);
    ASSERT_EQ(tela->CbTipo->count(), 1);
    EXPECT_EQ(tela->CbTipo->currentText(), "Compra");
    ASSERT_EQ(tela->arq().Venda.recordCount(), 1);
    EXPECT_EQ(tela->arq().Venda.fieldByName("numero").asString(), "CP-1");
    delete tela.data();

    EstadoVariaveis().ListaDireitos << "vendahistorico";
    db->exec("insert into movihst (empresa,numero,tipo,cliente,data) values "
             "('LOJA','VN-0','1','VELHO','2020-01-01')");
    TEstoqueSaida venda;
    ASSERT_TRUE(venda.BtHistorico->isEnabled());
    auto* validade = venda.findChild<QPushButton*>("BtValidade");
    ASSERT_TRUE(validade);
    EXPECT_FALSE(validade->isHidden());
    venda.Ck10->setChecked(false);
    venda.HistoricoClick();
    EXPECT_TRUE(validade->isHidden()); // an archived item's batch is not changed
    EXPECT_EQ(venda.arq().TabelaMovimento, "movihst");
    ASSERT_EQ(venda.arq().Venda.recordCount(), 1);
    EXPECT_EQ(venda.arq().Venda.fieldByName("numero").asString(), "VN-0");
    EXPECT_FALSE(venda.BtIncluir->isEnabled());
    EXPECT_FALSE(venda.BtGravar->isEnabled());
    EXPECT_FALSE(venda.BtComoPagar->isEnabled()); // an archived document takes no payment
    EXPECT_TRUE(venda.BtAtivo->isVisibleTo(&venda));
    venda.AtivoClick();
    EXPECT_EQ(venda.arq().TabelaMovimento, "venda");
    EXPECT_EQ(venda.arq().Venda.fieldByName("numero").asString(), "VN-1");
    EXPECT_TRUE(venda.BtIncluir->isEnabled());
    EXPECT_TRUE(venda.BtComoPagar->isEnabled());
    EXPECT_FALSE(validade->isHidden());
}

// The history button of a type without a history right of its own is offered to everyone: the
// archived service orders, purchase orders, cancelled sales, consigned purchases and transports
// can be read; the types never archived (quotes, consigned sales, rentals) do not show it.
TEST_F(EstoqueSaidaTest, HistoryButtonOfTheTypesWithoutAHistoryRight)
{
    tabelas({"oshst", "osdethst", "movihst", "dethst", "hstconta"});
    const struct
    {
        const char* tipo;
        const char* ver;
        bool visivel;
    } casos[] = {
        {"Ordem de Serviço", "osver", true},           {"Pedido para Fornecedor", "pedidofornver", true},
        {"Cancelada", "canceladaver", true},           {"Compra Consignada", "compraconsignadaver", true},
        {"Transportes", "transportesver", true},       {"Orçamento", "orcamentover", false},
        {"Venda Consignada", "consignacaover", false}, {"Locação", "locacaover", false}};
    for (const auto& caso : casos) {
        EstadoVariaveis().ListaDireitos << caso.ver;
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText(QString::fromUtf8(caso.tipo));
        ASSERT_EQ(tela.CbTipo->currentText(), QString::fromUtf8(caso.tipo));
        EXPECT_EQ(!tela.BtHistorico->isHidden(), caso.visivel) << caso.tipo;
        EXPECT_EQ(tela.BtHistorico->isEnabled(), caso.visivel) << caso.tipo;
    }
    // The service orders' archive is listed (all of it, under the type's retroactive key).
    EstadoVariaveis().ListaDireitos << "osretroativo";
    db->exec("insert into oshst (empresa,numero,tipo,cliente,data) values "
             "('LOJA','OS-0','0','VELHO','2020-01-01')");
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText(QString::fromUtf8("Ordem de Serviço"));
    tela.Ck10->setChecked(false);
    tela.BtHistorico->click();
    EXPECT_EQ(tela.arq().TabelaMovimento, "oshst");
    ASSERT_EQ(tela.arq().Venda.recordCount(), 1);
    EXPECT_EQ(tela.arq().Venda.fieldByName("numero").asString(), "OS-0");
}

// The "Zuzuverida" edition lists five types under its own captions; each is its base type:
// "Adesão" keeps service orders, with their code and tables.
TEST_F(EstoqueSaidaTest, TheEditionsCaptionsNameTheirBaseTypes)
{
    struct Volta
    {
        QString nome;
        ~Volta() { EstadoVariaveis().NomeModulo = nome; }
    } volta{EstadoVariaveis().NomeModulo};
    EstadoVariaveis().NomeModulo = "Nivaro Zuzuverida";
    EstadoVariaveis().ListaDireitos = {"vendaver",
                                       "osver",
                                       "pedidover",
                                       "prepedidover",
                                       "internoentver",
                                       "internosaiver",
                                       "osretroativo",
                                       "movimentooutrosver",
                                       "movimentovendedorloginver"};
    db->exec(
        "insert into os (empresa,numero,tipo,cliente,data) values ('LOJA','OS-1','0','FULANO',curdate())");
    TEstoqueSaida tela;
    QStringList lista;
    for (int i = 0; i < tela.CbTipo->count(); ++i)
        lista << tela.CbTipo->itemText(i);
    EXPECT_EQ(lista, (QStringList{"Adesão", "Desenvolvimento", "Nova Versão", "Transferência Entrada",
                                  "Transferência Saída", "Venda"}));
    tela.CbTipo->setCurrentText("Adesão");
    EXPECT_EQ(tela.arq().TipoAtual, "0");
    EXPECT_EQ(tela.arq().TabelaMovimento, "os");
    ASSERT_EQ(tela.arq().Venda.recordCount(), 1);
    EXPECT_EQ(tela.arq().Venda.fieldByName("numero").asString(), "OS-1");
    tela.CbTipo->setCurrentText("Desenvolvimento");
    EXPECT_EQ(tela.arq().TipoAtual, "6");
    EXPECT_EQ(tela.arq().TabelaMovimento, "venda");
    // The annul button names what it annuls as for the base type, the exit by its caption.
    EXPECT_EQ(tela.BtCancelaVenda->toolTip(), "Cancelar Pedido de Cliente");
    tela.CbTipo->setCurrentText("Transferência Saída");
    EXPECT_EQ(tela.BtCancelaVenda->toolTip(), "Cancelar Transferência Saída");

    // The edition's own "Teste" type, under its list right and the rental's keys: its documents
    // are numbered "TE-". Outside the edition it is not listed.
    EstadoVariaveis().ListaDireitos << "testever"
                                    << "locacaoincluir";
    TEstoqueSaida teste;
    ASSERT_GE(teste.CbTipo->findText("Teste"), 0);
    teste.CbTipo->setCurrentText("Teste");
    EXPECT_EQ(teste.arq().TipoAtual, "W");
    ASSERT_TRUE(teste.BtIncluir->isEnabled());
    teste.IncluirClick();
    teste.GravarClick();
    EXPECT_TRUE(teste.arq().Venda.fieldByName("Numero").asString().startsWith("TE-"))
        << teste.arq().Venda.fieldByName("Numero").asString().toStdString();
    EXPECT_EQ(value("select tipo from venda where numero like 'TE-%'"), "W");
    EstadoVariaveis().NomeModulo.clear();
    TEstoqueSaida fora;
    EXPECT_LT(fora.CbTipo->findText("Teste"), 0);
}

// The supplier button shows where the type offers it and only to a user who may see the
// suppliers.
TEST_F(EstoqueSaidaTest, SupplierButtonAsksTheRightToSeeSuppliers)
{
    const struct
    {
        const char* tipo;
        bool direito;
        bool visivel;
    } casos[] = {{"Compra", true, true}, {"Compra", false, false}, {"Venda", true, false}};
    for (const auto& caso : casos) {
        EstadoVariaveis().ListaDireitos.removeAll("fornecedorver");
        if (caso.direito)
            EstadoVariaveis().ListaDireitos << "fornecedorver";
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText(QString::fromUtf8(caso.tipo));
        EXPECT_EQ(!tela.findChild<QPushButton*>("BtFornecedor")->isHidden(), caso.visivel)
            << caso.tipo << caso.direito;
    }
}

// "N Série" is enabled by the type's own serial right; a type without one never enables it.
TEST_F(EstoqueSaidaTest, SerialButtonAnswersToTheTypesSerialRight)
{
    const struct
    {
        const char* tipo;
        QStringList direitos;
        bool habilitado;
    } casos[] = {{"Venda", {}, false},
                 {"Venda", {"vendanumeroserie"}, true},
                 {"Compra", {"compranumeroserie"}, true},
                 {"Compra", {"vendanumeroserie"}, false},
                 {"Pedido Cliente", {"pedidover", "pedidonumeroserie"}, true}};
    for (const auto& caso : casos) {
        EstadoVariaveis().ListaDireitos = QStringList{"vendaver", "compraver"} + caso.direitos;
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText(QString::fromUtf8(caso.tipo));
        ASSERT_EQ(tela.CbTipo->currentText(), QString::fromUtf8(caso.tipo));
        EXPECT_EQ(tela.findChild<QPushButton*>("BtSerie")->isEnabled(), caso.habilitado)
            << caso.tipo << caso.direitos.join(',').toStdString();
    }
}

// A document typed elsewhere (the cash desk's fiscal-note prompt) opens the screen on the sales
// filtered on its number, with the filter button off: the list cannot be widened to the other
// documents, sales included for a user who may not list them.
TEST_F(EstoqueSaidaTest, ScreenOpenedOnATypedDocumentKeepsItsFilter)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','VN-1','1','FULANO',curdate()),('LOJA','VN-2','1','FULANO',curdate())");
    EstadoVariaveis().ListaDireitos.removeAll("vendaver");
    RegistrarJanelasDocumentos();
    bool aberta = false;
    dialogos.whenOpened<TEstoqueSaida>([&aberta](TEstoqueSaida& tela) {
        aberta = true;
        EXPECT_EQ(tela.CbTipo->currentText(), "Venda");
        ASSERT_EQ(tela.arq().Venda.recordCount(), 1);
        EXPECT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "VN-2");
        EXPECT_FALSE(tela.BtFiltro->isEnabled());
        tela.close();
    });
    PedidoDocumento pedido;
    pedido.registro = "VN-2";
    ASSERT_TRUE(AbrirDocumentoRegistrado("TEstoqueSaida.Documento", pedido));
    EXPECT_TRUE(aberta);
}

// The organizer's payment: the plan opened on the activity's header, for this workstation and the
// activity's creator as the receivables' salesperson, with only the pre-dated instalments.
TEST_F(EstoqueSaidaTest, PaymentPlanOfAnActivityTakesItsCreatorAndThisWorkstation)
{
    tabelas({"atendcli"});
    db->exec("insert into atendcli (numero,empresa,cliente,atendente,total) values "
             "('AT-00000001/27','LOJA','FULANO','ANA',100)");
    RegistrarJanelasDocumentos();
    std::optional<PedidoPagamento> plano;
    dialogos.whenOpened<TPagamentoVenda>([&plano](TPagamentoVenda& tela) {
        plano = tela.pedido();
        // The activity's plan goes to the sales account, without a down payment nor accounts
        // of its rows.
        EXPECT_FALSE(tela.CbConta->isEnabled());
        EXPECT_FALSE(tela.DataEntrada->isEnabled());
        EXPECT_FALSE(tela.Entrada->isEnabled());
        EXPECT_EQ(tela.Entrada->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(tela.DbgPagar->isColumnHidden(int(ColunaPlano::ClienteConta)));
        // A discount given moves the typing to the instalments' method, the down payment's date
        // being out of reach.
        tela.DescontoPercentual->setText("10");
        emit tela.DescontoPercentual->editingFinished();
        EXPECT_EQ(tela.focusWidget(), tela.CbFormaEntrada);
        tela.reject();
    });
    PedidoDocumento pedido;
    pedido.registro = "AT-00000001/27";
    pedido.empresa = "LOJA";
    pedido.cliente = "FULANO";
    pedido.vendedor = "ANA";
    pedido.periodo = "organizador";
    ASSERT_TRUE(AbrirDocumentoRegistrado("TPagamentoVenda", pedido));
    ASSERT_TRUE(plano);
    EXPECT_EQ(plano->numero, "AT-00000001/27");
    EXPECT_EQ(plano->tabelaCabecalho, "atendcli");
    EXPECT_EQ(plano->tipos, "Pre");
    EXPECT_EQ(plano->vendedor, "ANA");
    EXPECT_EQ(plano->maquina, CodigoMaquina);
}

// A sale saved on the screen is kept in the sales list, and in no other type's: neither the
// purchases of the same table nor the quotes of another table list it (nor fail on it).
TEST_F(EstoqueSaidaTest, DocumentSavedStaysWithItsOwnType)
{
    EstadoVariaveis().ListaDireitos << "orcamentover";
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','CP-1','2','FORN',curdate())");
    TEstoqueSaida tela;
    tela.IncluirClick();
    tela.GravarClick();
    const QString numero = tela.arq().Venda.fieldByName("Numero").asString();
    ASSERT_TRUE(numero.startsWith("VN-"));
    tela.CbTipo->setCurrentText("Compra");
    ASSERT_TRUE(tela.arq().Venda.active());
    EXPECT_EQ(tela.arq().Venda.recordCount(), 1);
    EXPECT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "CP-1");
    mensagens->shown.clear();
    tela.CbTipo->setCurrentText("Orçamento");
    EXPECT_TRUE(tela.arq().Venda.active());
    EXPECT_EQ(tela.arq().Venda.recordCount(), 0);
    EXPECT_FALSE(mensagens->saw("recno"))
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
}

// A stored pre-order's items are changed under the pre-order's own change key.
TEST_F(EstoqueSaidaTest, PreOrderItemsChangeUnderItsOwnKey)
{
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','PP-1','D','FULANO',curdate())");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total) values "
             "('LOJA','PP-1','D','P1','PRODUTO P1',1,5,5)");
    for (const bool direito : {false, true}) {
        EstadoVariaveis().ListaDireitos = {"prepedidover", "movimentooutrosver", "movimentovendedorloginver"};
        if (direito)
            EstadoVariaveis().ListaDireitos << "prepedidoalterar";
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText("Pré-Pedido");
        Dataset& itens = tela.arq().Detalhe();
        ASSERT_EQ(itens.recordCount(), 1);
        mensagens->shown.clear();
        if (direito) {
            EXPECT_NO_THROW(itens.edit());
            itens.cancel();
        } else {
            EXPECT_THROW(itens.edit(), SilentAbort);
        }
        EXPECT_EQ(mensagens->saw("você não tem direito a alterar os produtos/serviços deste movimento"),
                  !direito);
    }
}

// The items of a quote or pre-order are listed by their item number (a sub-item 1.1 under
// item 1), those of the other types in the order they were entered.
TEST_F(EstoqueSaidaTest, ItemsAreListedInTheTypesOwnOrder)
{
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','PP-1','D','FULANO',curdate())");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,LucroPresumido) values "
             "('LOJA','PP-1','D','P2','SEGUNDO',1,2),('LOJA','PP-1','D','P9','SUBITEM',1,1.1),"
             "('LOJA','PP-1','D','P1','PRIMEIRO',1,1)");
    db->exec(
        "insert into os (empresa,numero,tipo,cliente,data) values ('LOJA','OS-1','0','FULANO',curdate())");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,descricao,qtde,LucroPresumido) values "
             "('LOJA','OS-1','0','S1','LAUDO',1,7),('LOJA','OS-1','0','S2','REPARO',1,3),"
             "('LOJA','OS-1','0','S3','TESTE',1,5)");
    EstadoVariaveis().ListaDireitos << "prepedidover"
                                    << "osver";
    const struct
    {
        const char* tipo;
        QStringList descricoes;
    } casos[] = {{"Pré-Pedido", {"PRIMEIRO", "SUBITEM", "SEGUNDO"}},
                 {"Ordem de Serviço", {"LAUDO", "REPARO", "TESTE"}}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText(QString::fromUtf8(caso.tipo));
        Dataset& itens = tela.arq().Detalhe();
        QStringList vistas;
        for (int i = 0; i < itens.recordCount(); ++i)
            vistas << itens.rawAt(i, itens.fieldByName("descricao").index()).value_or(QString());
        EXPECT_EQ(vistas, caso.descricoes);
        // A move to the same document again (the scroll handler) keeps that order.
        tela.arq().Venda.first();
        tela.arq().Venda.afterScroll(tela.arq().Venda);
        QStringList denovo;
        for (int i = 0; i < itens.recordCount(); ++i)
            denovo << itens.rawAt(i, itens.fieldByName("descricao").index()).value_or(QString());
        EXPECT_EQ(denovo, caso.descricoes);
    }
}

// A title click on the documents keeps the order the user chose for the instalments (and for the
// items) of the document shown.
TEST_F(EstoqueSaidaTest, TitleClickOnTheDocumentsKeepsTheInstalmentsOrder)
{
    db->exec("delete from recpag");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('1','VN-50','LOJA','CONSUMIDOR',30,curdate())");
    db->exec("insert into recpag (tipo,documento,empresa,cliente,valorprevisto,datavencimento) values "
             "(2,'VN-50-F01','LOJA','CONSUMIDOR',10,'2030-03-01'),(2,'VN-50-F02','LOJA','CONSUMIDOR',20,"
             "'2030-01-01')");
    db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde) values "
             "('LOJA','VN-50','P2','SEGUNDO',1),('LOJA','VN-50','P1','PRIMEIRO',1)");
    TEstoqueSaida tela;
    Dataset& r = tela.arq().RecPag;
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_EQ(r.recordCount(), 2);
    emit tela.DbgRecPag->horizontalHeader()->sectionClicked(
        ColunaDoCampo(tela.DbgRecPag, r, "datavencimento"));
    tela.DbgVendaDetalheTitleClick(ColunaDoCampo(tela.DbgVendaDetalhe, itens, "descricao"));
    r.first();
    ASSERT_EQ(r.fieldByName("Documento").asString(), "VN-50-F02");
    ASSERT_EQ(itens.fieldByName("descricao").asString(), "PRIMEIRO");
    const int colunaTotal = ColunaDoCampo(tela.DbgVenda, tela.arq().Venda, "total");
    ASSERT_GE(colunaTotal, 0);
    tela.DbgVendaTitleClick(colunaTotal);
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "VN-50");
    r.first();
    EXPECT_EQ(r.fieldByName("Documento").asString(), "VN-50-F02");
    itens.first();
    EXPECT_EQ(itens.fieldByName("descricao").asString(), "PRIMEIRO");
}

// The title of the column each grid is ordered by is green with white text, and only that one.
TEST_F(EstoqueSaidaTest, TitleOfTheOrderColumnIsGreen)
{
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('1','VN-50','LOJA','CONSUMIDOR',30,curdate())");
    db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde) values "
             "('LOJA','VN-50','P1','PRIMEIRO',1)");
    TEstoqueSaida tela;
    auto verdes = [](QTableView* grade) {
        QStringList nomes;
        const auto* modelo = grade->model();
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const QVariant fundo = modelo->headerData(c, Qt::Horizontal, Qt::BackgroundRole);
            const QVariant texto = modelo->headerData(c, Qt::Horizontal, Qt::ForegroundRole);
            if (fundo.value<QBrush>().color() == QColor(Qt::green)) {
                EXPECT_EQ(texto.value<QBrush>().color(), QColor(Qt::white));
                nomes << modelo->headerData(c, Qt::Horizontal).toString();
            }
        }
        return nomes;
    };
    const int data = ColunaDoCampo(tela.DbgVenda, tela.arq().Venda, "data");
    const int total = ColunaDoCampo(tela.DbgVenda, tela.arq().Venda, "total");
    ASSERT_GE(data, 0);
    ASSERT_GE(total, 0);
    EXPECT_EQ(verdes(tela.DbgVenda),
              QStringList{tela.DbgVenda->model()->headerData(data, Qt::Horizontal).toString()});
    tela.DbgVendaTitleClick(total);
    EXPECT_EQ(verdes(tela.DbgVenda),
              QStringList{tela.DbgVenda->model()->headerData(total, Qt::Horizontal).toString()});
    Dataset& itens = tela.arq().Detalhe();
    tela.DbgVendaDetalheTitleClick(ColunaDoCampo(tela.DbgVendaDetalhe, itens, "descricao"));
    const int descricao = ColunaDoCampo(tela.DbgVendaDetalhe, itens, "descricao");
    EXPECT_EQ(verdes(tela.DbgVendaDetalhe),
              QStringList{tela.DbgVendaDetalhe->model()->headerData(descricao, Qt::Horizontal).toString()});
}

// A title of a column the screen works out (what is still with the customer, an instalment's
// corrected value) orders nothing: the rows stay listed as they were, the items also for the
// next document shown.
TEST_F(EstoqueSaidaTest, TitleOfAWorkedOutColumnKeepsTheRows)
{
    EstadoVariaveis().ListaDireitos << "consignacaover";
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,total) values "
             "('LOJA','VC-00000001/a0','A','FULANO',curdate(),15)");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,precovenda,total) values "
             "('LOJA','VC-00000001/a0','A','P2','SEGUNDO',1,5,5),('LOJA','VC-00000001/"
             "a0','A','P1','PRIMEIRO',2,5,10)");
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Venda Consignada");
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_EQ(itens.recordCount(), 2);
    const int coluna = ColunaDoCampo(tela.DbgVendaDetalhe, itens, "QtdeAtual");
    ASSERT_GE(coluna, 0);
    mensagens->shown.clear();
    EXPECT_NO_THROW(tela.DbgVendaDetalheTitleClick(coluna));
    EXPECT_TRUE(mensagens->shown.empty());
    EXPECT_EQ(tela.OrdemDetalhe, "recno");
    ASSERT_TRUE(itens.active());
    EXPECT_EQ(itens.recordCount(), 2);
    tela.arq().Venda.first();
    EXPECT_NO_THROW(tela.arq().Venda.afterScroll(tela.arq().Venda));
    ASSERT_TRUE(itens.active());
    EXPECT_EQ(itens.recordCount(), 2);
    // A stored column orders them.
    tela.DbgVendaDetalheTitleClick(ColunaDoCampo(tela.DbgVendaDetalhe, itens, "descricao"));
    EXPECT_EQ(tela.OrdemDetalhe, "descricao");
    EXPECT_EQ(itens.fieldByName("descricao").asString(), "PRIMEIRO");

    // The same for the instalments' corrected value.
    db->exec(
        "insert into recpag (tipo,documento,empresa,cliente,valorprevisto,datavencimento) values "
        "(2,'VC-00000001/a0-F01','LOJA','FULANO',10,'2030-03-01'),(2,'VC-00000001/a0-F02','LOJA','FULANO',5,"
        "'2030-01-01')");
    tela.arq().Debitos();
    Dataset& parcelas = tela.arq().RecPag;
    ASSERT_EQ(parcelas.recordCount(), 2);
    const int corrigido = ColunaDoCampo(tela.DbgRecPag, parcelas, "corrigido");
    ASSERT_GE(corrigido, 0);
    const QString ordemParcelas = tela.OrdemRecPag;
    EXPECT_NO_THROW(emit tela.DbgRecPag->horizontalHeader()->sectionClicked(corrigido));
    ASSERT_TRUE(parcelas.active());
    EXPECT_EQ(parcelas.recordCount(), 2);
    EXPECT_EQ(tela.OrdemRecPag, ordemParcelas);
}

// A new item on a document of a company without its state asks for the state first, through
// the state dialog, and the insert goes on.
TEST_F(EstoqueSaidaTest, InsertAsksForTheCompanysStateWhenItIsNotSet)
{
    db->exec("delete from estado where codigo='PR'");
    db->exec("insert into estado (codigo,descricao) values ('PR','PARANA')");
    TEstoqueSaida tela;
    tela.IncluirClick();
    tela.GravarClick();
    ASSERT_EQ(tela.arq().Venda.fieldByName("empresa").asString(), "LOJA");
    db->exec("update empresa set siglaestado='' where descricao='LOJA'");
    dialogos.whenOpened<TFrmEscolherEstado>([](TFrmEscolherEstado& e) {
        e.CbEstado->setCurrentIndex(e.CbEstado->findText("PARANA"));
        QTest::mouseClick(e.BtSiga, Qt::LeftButton);
    });
    tela.arq().form.gradeItensAtiva = true;
    tela.arq().Detalhe().append();
    EXPECT_TRUE(mensagens->saw("a sigla do estado da empresa [LOJA] está em branco"));
    EXPECT_EQ(value("select siglaestado from empresa where descricao='LOJA'"), "PR");
    EXPECT_EQ(tela.arq().Detalhe().state(), Dataset::State::Insert);
    tela.arq().Detalhe().cancel();

    // Editing a stored item asks it too.
    tela.arq().Detalhe().append();
    tela.arq().Detalhe().fieldByName("codigo").setAsString("P1");
    tela.arq().Detalhe().fieldByName("qtde").setAsString("1");
    tela.arq().Detalhe().post();
    db->exec("update empresa set siglaestado='' where descricao='LOJA'");
    mensagens->shown.clear();
    dialogos.whenOpened<TFrmEscolherEstado>([](TFrmEscolherEstado& e) {
        e.CbEstado->setCurrentIndex(e.CbEstado->findText("PARANA"));
        QTest::mouseClick(e.BtSiga, Qt::LeftButton);
    });
    tela.arq().Detalhe().edit();
    EXPECT_TRUE(mensagens->saw("a sigla do estado da empresa [LOJA] está em branco"));
    EXPECT_EQ(value("select siglaestado from empresa where descricao='LOJA'"), "PR");
    EXPECT_EQ(tela.arq().Detalhe().state(), Dataset::State::Edit);
    tela.arq().Detalhe().cancel();
}

// Typing into the company opens the company chooser: the same company leaves the edit open,
// another moves the document there and shows it moved.
TEST_F(EstoqueSaidaTest, CompanyTypedOpensTheChooserThatMovesTheDocument)
{
    db->exec("delete from estado where codigo='BA'");
    db->exec("insert into estado (codigo,descricao) values ('BA','BAHIA')");
    TEstoqueSaida tela;
    tela.IncluirClick();
    tela.GravarClick();
    const QString numero = tela.arq().Venda.fieldByName("Numero").asString();
    db->exec("insert into visiemp (apelido,descricao) values ('ANA','FILIAL')");
    MontarEmpresasVisiveis();
    auto escolher = [this](const char* empresa) {
        dialogos.whenOpened<TFrmEscolherEmpresa>([empresa](TFrmEscolherEmpresa& f) {
            f.CbNovaEmpresa->setCurrentIndex(f.CbNovaEmpresa->findText(empresa));
            QTest::mouseClick(f.BtSiga, Qt::LeftButton);
        });
    };
    escolher("LOJA");
    tela.arq().Venda.edit();
    tela.arq().Venda.fieldByName("empresa").setAsString("QUALQUER");
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Edit);
    EXPECT_EQ(tela.arq().Venda.fieldByName("empresa").asString(), "LOJA");
    escolher("FILIAL");
    tela.arq().Venda.fieldByName("empresa").setAsString("QUALQUER");
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Browse);
    EXPECT_EQ(value("select empresa from venda where numero='" + numero + "'"), "FILIAL");
    EXPECT_EQ(tela.arq().Venda.fieldByName("empresa").asString(), "FILIAL");
}

// A document saved under a filter it no longer matches stays in the list, which is rebuilt on
// it once the save is stored.
TEST_F(EstoqueSaidaTest, DocumentSavedOutsideTheFilterStaysListed)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,maquina,natureza) values "
             "('LOJA','VN-1','1','CONSUMIDOR',curdate(),'b1','5102'),"
             "('LOJA','VN-2','1','CONSUMIDOR',curdate(),'a0','5102')");
    TEstoqueSaida tela;
    tela.Ck10->setChecked(false);
    tela.FiltroOffClick();
    tela.MaquinaFiltro->setText("b1");
    tela.FiltroSigaClick();
    ASSERT_EQ(tela.arq().Venda.recordCount(), 1);
    // Another workstation's document that matches, seen once the list is rebuilt.
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,maquina) values "
             "('LOJA','VN-3','1','CONSUMIDOR',curdate(),'b1')");
    tela.arq().Venda.edit();
    tela.arq().Venda.fieldByName("maquina").setRaw(QString("c2"));
    tela.GravarClick();
    EXPECT_EQ(value("select maquina from venda where numero='VN-1'"), "c2");
    ASSERT_EQ(tela.arq().Venda.recordCount(), 2);
    EXPECT_EQ(tela.arq().Venda.fieldByName("numero").asString(), "VN-1");
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Browse);
}

// "Pagar" opens the payment plan of the current document in the document's direction: F7 lays
// the plan out on the chosen tab, F8 posts it and the band shows the entries; a document with
// entries is not paid twice. A purchase opens it for payables, without the customer account.
TEST_F(EstoqueSaidaTest, PagarOpensThePaymentPlanThatPostsTheDocument)
{
    EstadoVariaveis().ListaDireitos << "emitirrecibo";
    db->exec("delete from recpag");
    db->exec("delete from caixa");
    db->exec("delete from formapag");
    db->exec("insert into formapag (descricao,administracao) values ('DINHEIRO',0),('BOLETO',0)");
    db->exec("insert into cliente (fantasia) values ('CONSUMIDOR')");
    TEstoqueSaida tela;
    tela.IncluirClick();
    tela.GravarClick();
    const QString numero = tela.arq().Venda.fieldByName("Numero").asString();
    db->exec("update venda set total=90,descontototal=10 where numero='" + numero + "'");
    tela.arq().Venda.refresh();
    bool aberta = false;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        aberta = true;
        EXPECT_TRUE(p.receber());
        EXPECT_EQ(p.windowTitle(), "Lançar Recebimentos [" + numero + "] [LOJA]");
        EXPECT_EQ(p.ValorTotal->text(), "90,00");
        // The discount is written back to the header at once, as a percentage of the gross
        // total or as an amount.
        p.DescontoPercentual->setText("20");
        emit p.DescontoPercentual->editingFinished();
        EXPECT_EQ(value("select concat(total,'/',descontototal) from venda where numero='" + numero + "'"),
                  "80.0000/20.0000");
        p.DbDesconto->setText("10");
        emit p.DbDesconto->editingFinished();
        EXPECT_EQ(p.ValorTotal->text(), "90,00");
        EXPECT_EQ(p.DescontoPercentual->text(), "10,00");
        p.CbPrincipal->setText("VENDAS");
        p.CbConta->setText("CAIXA");
        p.CbSecundario->setText("MERCADORIAS");
        p.MudarAba(AbaPlano::PreDatado);
        p.CbFormaParcela->setText("BOLETO");
        p.EdQtdeParcelas->setText("3");
        p.EdFrequencia->setText("30");
        QTest::keyClick(&p, Qt::Key_F7);
        EXPECT_EQ(p.DbgPagar->rowCount(), 3);
        EXPECT_EQ(p.Total->text(), "90,00");
        // The grid: "Ins" numbers a row after the current one's document, a typed amount
        // counts in the total, the account is only chosen by F3, "&Excluir" drops the row.
        p.DbgPagar->setCurrentCell(2, 0);
        p.findChild<QPushButton*>("Incluir")->click();
        ASSERT_EQ(p.DbgPagar->rowCount(), 4);
        EXPECT_EQ(p.DbgPagar->item(3, int(ColunaPlano::Documento))->text(), numero + "-F04");
        p.DbgPagar->item(3, int(ColunaPlano::Valor))->setText("15");
        EXPECT_EQ(p.Total->text(), "105,00");
        p.DbgPagar->item(3, int(ColunaPlano::ClienteConta))->setText("BANCO");
        EXPECT_TRUE(mensagens->saw(", use a tecla F3 para escolher !!!."));
        EXPECT_EQ(p.DbgPagar->item(3, int(ColunaPlano::ClienteConta))->text(), "");
        p.findChild<QPushButton*>("ExcluirPagar")->click();
        EXPECT_EQ(p.DbgPagar->rowCount(), 3);
        EXPECT_EQ(p.Total->text(), "90,00");
        // F3 on the method column lists the payment methods; the one picked goes to the row.
        QString titulo;
        dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
            titulo = f.windowTitle();
            f.Query.locate({"descricao"}, {"DINHEIRO"});
            f.DbgF3DblClick();
        });
        p.DbgPagar->setCurrentCell(1, int(ColunaPlano::Forma));
        EXPECT_TRUE(p.F3Grade());
        EXPECT_EQ(titulo, "Formas de Pagamento");
        EXPECT_EQ(p.DbgPagar->item(1, int(ColunaPlano::Forma))->text(), "DINHEIRO");
        EXPECT_EQ(p.DbgPagar->currentColumn(), int(ColunaPlano::Conciliado)); // past the hidden document
        p.DbgPagar->setCurrentCell(1, int(ColunaPlano::Valor));
        EXPECT_FALSE(p.F3Grade()); // no lookup there: F3 is the pre-dated tab
        p.DbgPagar->setCurrentCell(1, int(ColunaPlano::Forma));
        p.DbgPagar->item(1, int(ColunaPlano::Forma))->setText("BOLETO");
        // The lookup was the active window: the plan's window takes the keys again.
        p.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
        QTest::keyClick(&p, Qt::Key_F8);
    });
    tela.findChild<QPushButton*>("BtComoPagar")->click();
    ASSERT_TRUE(aberta);
    EXPECT_EQ(
        value("select group_concat(concat(documento,':',tipo,':',valorprevisto) order by documento) from "
              "recpag where cliente='CONSUMIDOR'"),
        numero + "-F01:2:30.0000," + numero + "-F02:2:30.0000," + numero + "-F03:2:30.0000");
    EXPECT_EQ(count("select count(*) from caixa"), 3);
    EXPECT_EQ(tela.arq().RecPag.recordCount(), 3);
    tela.findChild<QPushButton*>("BtComoPagar")->click();
    EXPECT_TRUE(mensagens->saw("já existem pagamentos associados a esta nota"));

    // The band's receipt, of the entry it stands on, and the promissory notes of the document.
    RegistrarRecibo();
    bool recibo = false;
    dialogos.whenOpened<TReciboNovo>([&](TReciboNovo& r) {
        recibo = true;
        EXPECT_EQ(r.RcTotal->text(), "30,00");
        EXPECT_TRUE(r.RcCorpo->toPlainText().startsWith("Recebemos de CONSUMIDOR a importância de R$ 30,00"));
        r.reject();
    });
    // The receipt answers to its right; without a marked receivable it is refused; a double
    // click marks the entry.
    auto* botaoRecibo = tela.findChild<QPushButton*>("BtRecPagRecibo");
    ASSERT_TRUE(botaoRecibo->isEnabled());
    {
        EstadoVariaveis().ListaDireitos.removeAll("emitirrecibo");
        TEstoqueSaida sem;
        EXPECT_FALSE(sem.findChild<QPushButton*>("BtRecPagRecibo")->isEnabled());
        EstadoVariaveis().ListaDireitos << "emitirrecibo";
    }
    botaoRecibo->click();
    EXPECT_TRUE(mensagens->saw("você tem que dar duplo click sobre o Recebimento"));
    EXPECT_FALSE(recibo);
    tela.DbgRecPag->setCurrentIndex(tela.DbgRecPag->model()->index(0, 0));
    tela.DbgRecPagDblClick();
    tela.findChild<QPushButton*>("BtRecPagRecibo")->click();
    RegistrarAbridorDocumento("Recibo", {});
    EXPECT_TRUE(recibo);
    struct Guardado : report::ReportDialogs
    {
        int paginas = -1;
        QString texto;
        void preview(const report::PreparedReport& r, const report::PreviewRequest&) override
        {
            paginas = int(r.pages.size());
        }
    };
    auto guardado = std::make_unique<Guardado>();
    Guardado* visto = guardado.get();
    report::InstallReportDialogs(std::move(guardado));
    tela.findChild<QPushButton*>("BtRecPagPromissoria")->click();
    EXPECT_EQ(visto->paginas, 1);
    report::InstallReportDialogs(nullptr);

    tela.CbTipo->setCurrentText("Compra");
    EXPECT_FALSE(botaoRecibo->isEnabled()) << "a purchase gives no receipt";
    db->exec(
        "insert into venda (tipo,numero,empresa,cliente,total) values ('2','CP9','LOJA','DISTRIBUIDORA',40)");
    tela.arq().Venda.refresh();
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"CP9"}));
    aberta = false;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        aberta = true;
        EXPECT_FALSE(p.receber());
        EXPECT_EQ(p.windowTitle(), "Lançar Pagamento [CP9] [LOJA]");
        EXPECT_FALSE(p.TSForma->isTabVisible(3));
        p.reject();
    });
    tela.findChild<QPushButton*>("BtComoPagar")->click();
    EXPECT_TRUE(aberta);
}

// The payment plan starts with the shop's defaults of the document's side: a sale with those of
// sales, a purchase with those of purchases (result centre, plan of accounts, account, method).
TEST_F(EstoqueSaidaTest, PagarStartsThePlanWithTheDefaultsOfTheDocumentsSide)
{
    db->exec("delete from recpag");
    for (const char* lado : {"Venda", "Compra"}) {
        const QString l = QString::fromLatin1(lado);
        Settings().set(l + "CustoPrincipal", l.toUpper() + " CENTRO");
        Settings().set(l + "CustoSecundario", l.toUpper() + " PLANO");
        Settings().set(l + "ContaCliente", l.toUpper() + " CONTA");
        Settings().set(l + "FormaPagamento", l.toUpper() + " FORMA");
    }
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('1','VN79','LOJA','MARIA',5,curdate()),('2','CP79','LOJA','DISTRIBUIDORA',5,curdate())");
    TEstoqueSaida tela;
    for (const char* tipo : {"Venda", "Compra"}) {
        SCOPED_TRACE(tipo);
        const QString lado = QString::fromLatin1(tipo).toUpper();
        tela.CbTipo->setCurrentText(QString::fromLatin1(tipo));
        ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {lado == "VENDA" ? "VN79" : "CP79"}));
        QStringList vistos;
        dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
            vistos = {p.CbPrincipal->text(), p.CbSecundario->text(), p.CbConta->text(), p.CbForma->text(),
                      p.CbFormaParcela->text()};
            p.reject();
        });
        tela.BtComoPagarClick();
        EXPECT_EQ(vistos, QStringList({lado + " CENTRO", lado + " PLANO", lado + " CONTA", lado + " FORMA",
                                       lado + " FORMA"}));
    }
}

// With the low-profit option on, a sale-side document sold without profit opens its payment only
// once a supervisor releases it; a purchase is not asked.
TEST_F(EstoqueSaidaTest, PagarAsksTheLowProfitReleaseOfASale)
{
    struct Liberacao : GanchosNegocio
    {
        QStringList pedidos;
        bool resposta = false;
        bool PedirLiberacao(const QString& titulo, const QString& chave, const QString& detalhe) override
        {
            pedidos << titulo + "|" + chave + "|" + detalhe;
            return resposta;
        }
    };
    auto liberacao = std::make_shared<Liberacao>();
    // The session's own hooks come back however the case ends.
    struct Devolver
    {
        std::shared_ptr<GanchosNegocio> ganchos;
        ~Devolver() { GanchosNegocio::instalar(ganchos); }
    } devolver{GanchosNegocio::instalar(liberacao)};
    opcao("vendapedirsenhalucroabaixo");
    ConfigGeralTemporaria minimo("lucrominimovenda", 10);
    db->exec("delete from recpag");
    // P1 is bought at 5,00 and sold here at 5,00: no profit.
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('1','VN77','LOJA','MARIA',5,curdate()),('2','CP77','LOJA','DISTRIBUIDORA',5,curdate())");
    db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde,precovenda,total) values "
             "('VN77','LOJA','P1','1',1,5,5),('CP77','LOJA','P1','2',1,5,5)");
    int abertas = 0;
    // Each opening of the payment screen is answered by leaving it.
    const auto deixar = [&] {
        dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
            ++abertas;
            p.reject();
        });
    };
    deixar();
    TEstoqueSaida tela;
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"VN77"}));
    EXPECT_THROW(tela.BtComoPagarClick(), SilentAbort);
    EXPECT_EQ(abertas, 0);
    ASSERT_EQ(liberacao->pedidos.size(), 1);
    EXPECT_TRUE(liberacao->pedidos.at(0).startsWith("Liberação de Venda Lucro Baixo|liberavendalucroabaixo|"))
        << liberacao->pedidos.at(0).toStdString();
    EXPECT_TRUE(liberacao->pedidos.at(0).contains("Cliente:MARIA")) << liberacao->pedidos.at(0).toStdString();
    liberacao->resposta = true;
    tela.BtComoPagarClick();
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(liberacao->pedidos.size(), 2);
    deixar();

    tela.CbTipo->setCurrentText("Compra");
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"CP77"}));
    liberacao->resposta = false;
    tela.BtComoPagarClick();
    EXPECT_EQ(abertas, 2);
    EXPECT_EQ(liberacao->pedidos.size(), 2);
    deixar();

    // A quote's profit is that of its own items: P1 quoted at 10,00 is 100% and asks nothing.
    EstadoVariaveis().ListaDireitos << "orcamentover";
    db->exec("insert into os (empresa,numero,tipo,cliente,total,data) values "
             "('LOJA','OR-77','3','MARIA',10,curdate())");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,qtde,precovenda,total) values "
             "('LOJA','OR-77','3','P1',1,10,10)");
    TEstoqueSaida orcamentos;
    orcamentos.CbTipo->setCurrentText("Orçamento");
    ASSERT_TRUE(orcamentos.arq().Venda.locate({"numero"}, {"OR-77"}));
    orcamentos.BtComoPagarClick();
    EXPECT_EQ(abertas, 3);
    EXPECT_EQ(liberacao->pedidos.size(), 2);
}

// Entering the receivables band puts the floating panels away; "Boleto" hands the band's query
// to the boleto generation and shows the entries as it left them, with the focus on the band.
TEST_F(EstoqueSaidaTest, BoletoAndTheBandsFocusFollowTheReceivables)
{
    db->exec("delete from recpag");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('1','VN78','LOJA','MARIA',50,curdate())");
    db->exec("insert into recpag (documento,empresa,cliente,tipo,valorprevisto,datavencimento) values "
             "('VN78-F01','LOJA','MARIA','2',50,curdate())");
    QString consulta;
    InstalarBoletoMovimento([&](const QString& sql, QWidget*) {
        consulta = sql;
        db->exec("update recpag set numerodocumento='BOL-1' where documento='VN78-F01'");
    });
    struct Desfazer
    {
        ~Desfazer() { InstalarBoletoMovimento({}); }
    } desfazer;
    TEstoqueSaida tela;
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"VN78"}));
    tela.arq().Debitos("Documento");
    ASSERT_EQ(tela.arq().RecPag.recordCount(), 1);
    auto* boleto = tela.findChild<QPushButton*>("BtBoleto");
    EXPECT_EQ(boleto->toolTip(), "Boleto bancário");

    tela.PnFiltro->show();
    tela.PnFrete->show();
    QFocusEvent entrada(QEvent::FocusIn);
    QApplication::sendEvent(tela.DbgRecPag, &entrada);
    EXPECT_FALSE(tela.PnFiltro->isVisibleTo(&tela));
    EXPECT_FALSE(tela.PnFrete->isVisibleTo(&tela));
    EXPECT_FALSE(tela.BtExcluir->isEnabled());

    tela.show();
    boleto->setEnabled(true);
    boleto->click();
    EXPECT_TRUE(consulta.contains("VN78")) << consulta.toStdString();
    EXPECT_EQ(tela.arq().RecPag.fieldByName("numerodocumento").asString(), "BOL-1");
    EXPECT_EQ(tela.focusWidget(), tela.DbgRecPag);
}

// A purchase's pricing controls: "Calcular" writes the formula prices of its products, "Desc%"
// turns a percentage into the header's discount, and a double click on an item's sale price
// opens the product's prices; a sale does not show "Calcular".
TEST_F(EstoqueSaidaTest, PurchasePricingControlsReachTheirRules)
{
    ConfigGeralTemporaria venda("FormulaCalculo", "C*2");
    ConfigGeralTemporaria promocao("FormulaCalculoPro", "");
    ConfigGeralTemporaria promocaoRevenda("FormulaCalculoProRev", "");
    ConfigGeralTemporaria visivel("VisivelPrecoVenda", true);
    EstadoVariaveis().ListaDireitos << "compraalterarprecovenda";
    db->exec("update estoque set precocusto=10 where codigo='P1'");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('2','CP9','LOJA','DISTRIBUIDORA',40,curdate())");
    db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde,precovenda,total) values "
             "('CP9','LOJA','P1','2',4,10,40)");
    TEstoqueSaida tela;
    EXPECT_FALSE(tela.findChild<QPushButton*>("CalcularPreco")->isVisibleTo(&tela));
    tela.CbTipo->setCurrentText("Compra");
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"CP9"}));
    auto* calcular = tela.findChild<QPushButton*>("CalcularPreco");
    EXPECT_TRUE(calcular->isVisibleTo(&tela));
    calcular->click();
    EXPECT_EQ(value("select round(precovenda,2) from estoque where codigo='P1'"), "20.00");
    EXPECT_TRUE(mensagens->saw("Calculo de Preço de Produtos Realizado com Sucesso!!!"));

    tela.EdDescontoPercentual->setText("25");
    emit tela.EdDescontoPercentual->editingFinished();
    EXPECT_EQ(tela.EdDescontoPercentual->text(), "25,00");
    EXPECT_EQ(value("select concat(round(descontototal,2),'/',round(total,2)) from venda where numero='CP9'"),
              "10.00/30.00");

    auto* modelo = qobject_cast<DatasetModel*>(tela.DbgVendaDetalhe->model());
    ASSERT_TRUE(modelo);
    const int coluna = ColunaDoCampo(tela.DbgVendaDetalhe, tela.arq().Detalhe(), "precovenda");
    ASSERT_GE(coluna, 0);
    const QModelIndex preco = modelo->index(0, coluna);
    tela.DbgVendaDetalhe->setCurrentIndex(preco);
    bool aberta = false;
    dialogos.whenOpened<TEstoqueAlterarPreco>([&](TEstoqueAlterarPreco& d) {
        aberta = true;
        EXPECT_EQ(d.DbVenda->text(), "20,00");
        EXPECT_FALSE(d.PrecoVenda->isHidden());
        EXPECT_TRUE(d.PrecoRevenda->isHidden()); // neither the right nor the flag
        d.DbVenda->setText("1.025,50");
        d.BtSalvar->click();
    });
    emit tela.DbgVendaDetalhe->doubleClicked(preco);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(value("select round(precovenda,2) from estoque where codigo='P1'"), "1025.50");
    // The item keeps its own price.
    EXPECT_EQ(value("select round(precovenda,2) from vendadet where numero='CP9'"), "10.00");
}

// Changing the product's sale prices from a purchase item, by a double click on the item's price
// or on the registered sale price shown beside it, takes the purchase's right to change sale
// prices: without it the double click is refused and the product keeps its prices.
TEST_F(EstoqueSaidaTest, PurchaseSalePriceChangeAsksItsRight)
{
    ConfigGeralTemporaria visivel("VisivelPrecoVenda", true);
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('2','CP8','LOJA','DISTRIBUIDORA',40,curdate())");
    db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde,precovenda,total) values "
             "('CP8','LOJA','P1','2',4,10,40)");
    struct
    {
        const char* nome;
        const char* coluna;
        bool direito;
        bool abre;
        const char* preco;
    } casos[] = {
        {"PriceWithoutTheRightRefused", "precovenda", false, false, "5.00"},
        {"PriceWithTheRightOpens", "precovenda", true, true, "6.00"},
        {"RegisteredPriceWithoutTheRightRefused", "cpprecovenda", false, false, "5.00"},
        {"RegisteredPriceWithTheRightOpens", "cpprecovenda", true, true, "6.00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db->exec("update estoque set precovenda=5 where codigo='P1'");
        EstadoVariaveis().ListaDireitos.removeAll("compraalterarprecovenda");
        EstadoVariaveis().ListaDireitos.removeAll("compraverprecovenda");
        // The registered sale price is shown to whoever may see it.
        EstadoVariaveis().ListaDireitos << "compraverprecovenda";
        if (caso.direito)
            EstadoVariaveis().ListaDireitos << "compraalterarprecovenda";
        mensagens->shown.clear();
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText("Compra");
        ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"CP8"}));
        auto* modelo = qobject_cast<DatasetModel*>(tela.DbgVendaDetalhe->model());
        ASSERT_TRUE(modelo);
        const int coluna = ColunaDoCampo(tela.DbgVendaDetalhe, tela.arq().Detalhe(), caso.coluna);
        ASSERT_GE(coluna, 0);
        const QModelIndex preco = modelo->index(0, coluna);
        tela.DbgVendaDetalhe->setCurrentIndex(preco);
        // Only the case with the right answers the dialog: opened without it, it goes unanswered.
        bool aberta = false;
        if (caso.abre)
            dialogos.whenOpened<TEstoqueAlterarPreco>([&](TEstoqueAlterarPreco& d) {
                aberta = true;
                d.DbVenda->setText("6");
                d.BtSalvar->click();
            });
        emit tela.DbgVendaDetalhe->doubleClicked(preco);
        EXPECT_EQ(aberta, caso.abre);
        EXPECT_EQ(mensagens->saw("você não tem direito a alterar preço de venda !!!"), !caso.abre);
        EXPECT_EQ(value("select round(precovenda,2) from estoque where codigo='P1'"), caso.preco);
    }
    EstadoVariaveis().ListaDireitos.removeAll("compraalterarprecovenda");
    EstadoVariaveis().ListaDireitos.removeAll("compraverprecovenda");
}

// The product's prices from a purchase item: each panel by its flag and right; Siga stores the
// row even with nothing shown, a bad number stores nothing, Esc leaves every price.
TEST_F(EstoqueSaidaTest, ProductPricesDialogShowsByFlagAndRightAndStoresOrLeaves)
{
    db->exec("update estoque set precovenda=5,precorevenda=6,precopromocao=3,precopromocaorevenda=2 where "
             "codigo='P1'");
    const auto precos = [this] {
        return value("select concat_ws('/',round(precovenda,2),round(precorevenda,2),round(precopromocao,2),"
                     "round(precopromocaorevenda,2)) from estoque where codigo='P1'");
    };
    struct
    {
        const char* nome;
        bool flags;
        bool direitos;
        std::function<void(TEstoqueAlterarPreco&)> passos;
        int visiveis;
        const char* depois;
    } casos[] = {
        {"NothingShownSigaKeepsTheRow", false, true, [](TEstoqueAlterarPreco& d) { d.BtSalvar->click(); }, 0,
         "5.00/6.00/3.00/2.00"},
        {"FlagsWithoutRightsShowTheSalePrice", true, false,
         [](TEstoqueAlterarPreco& d) { d.BtSalvar->click(); }, 1, "5.00/6.00/3.00/2.00"},
        {"EveryPanelStored", true, true,
         [](TEstoqueAlterarPreco& d) {
             d.DbVenda->setText("7");
             d.DbRevenda->setText("8,5");
             d.DbPromocao->setText("4");
             d.DbPromocaoRevenda->setText("3,25");
             d.BtSalvar->click();
         },
         4, "7.00/8.50/4.00/3.25"},
        {"BadNumberStoresNothing", true, true,
         [](TEstoqueAlterarPreco& d) {
             d.DbVenda->setText("9");
             d.DbRevenda->setText("oito");
             d.BtSalvar->click();
             EXPECT_TRUE(d.isVisible());
             d.reject();
         },
         4, "7.00/8.50/4.00/3.25"},
        {"EscLeaves", true, true,
         [](TEstoqueAlterarPreco& d) {
             d.DbVenda->setText("99");
             d.BtSaida->click();
         },
         4, "7.00/8.50/4.00/3.25"},
    };
    const char* const flags[] = {"VisivelPrecoVenda", "VisivelPrecoRevenda", "VisivelPrecoPromocao",
                                 "VisivelPrecoPromocaoRevenda"};
    std::list<ConfigGeralTemporaria> antigas; // the shop's flags back after the case
    for (const char* flag : flags)
        antigas.emplace_back(flag, false);
    for (auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const char* flag : flags)
            Settings().set(flag, caso.flags);
        const QStringList direitos = {"movimentoescolherprecorevenda", "movimentoescolherprecopromocao",
                                      "movimentoescolherprecopromocaorevenda"};
        for (const QString& d : direitos)
            EstadoVariaveis().ListaDireitos.removeAll(d);
        if (caso.direitos)
            EstadoVariaveis().ListaDireitos << direitos;
        int visiveis = -1;
        dialogos.whenOpened<TEstoqueAlterarPreco>([&](TEstoqueAlterarPreco& d) {
            visiveis = 0;
            for (QFrame* p : {d.PrecoVenda, d.PrecoRevenda, d.PrecoPromocaoVenda, d.PrecoPromocaoRevenda})
                visiveis += p->isHidden() ? 0 : 1;
            caso.passos(d);
        });
        TEstoqueAlterarPreco dialogo;
        EXPECT_TRUE(dialogo.Executar("LOJA", "P1"));
        EXPECT_EQ(visiveis, caso.visiveis);
        EXPECT_EQ(precos(), caso.depois);
    }

    // The edits show two places; a price left as shown keeps the four places it is stored with,
    // and only the one typed over changes.
    db->exec("update estoque set precovenda=5.1234,precorevenda=6.5678,precopromocao=3.0001,"
             "precopromocaorevenda=2.9999 where codigo='P1'");
    dialogos.whenOpened<TEstoqueAlterarPreco>([](TEstoqueAlterarPreco& d) {
        EXPECT_EQ(d.DbVenda->text().trimmed(), "5,12");
        d.DbRevenda->setText("7");
        d.BtSalvar->click();
    });
    TEstoqueAlterarPreco dialogo;
    EXPECT_TRUE(dialogo.Executar("LOJA", "P1"));
    EXPECT_EQ(value("select concat_ws('/',round(precovenda,4),round(precorevenda,4),round(precopromocao,4),"
                    "round(precopromocaorevenda,4)) from estoque where codigo='P1'"),
              "5.1234/7.0000/3.0001/2.9999");

    // A price keyed with a point for its decimals is the price typed, not ten times it.
    dialogos.whenOpened<TEstoqueAlterarPreco>([](TEstoqueAlterarPreco& d) {
        QLineEdit* edits[] = {d.DbVenda, d.DbPromocaoRevenda};
        for (QLineEdit* e : edits) {
            e->clear();
            for (const QChar c : QStringLiteral("12.5")) {
                QKeyEvent tecla(QEvent::KeyPress, int(c.unicode()), Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(e, &tecla);
            }
        }
        EXPECT_EQ(d.DbVenda->text(), "12,5");
        d.BtSalvar->click();
    });
    TEstoqueAlterarPreco teclado;
    EXPECT_TRUE(teclado.Executar("LOJA", "P1"));
    EXPECT_EQ(value("select concat_ws('/',round(precovenda,2),round(precopromocaorevenda,2)) from estoque "
                    "where codigo='P1'"),
              "12.50/12.50");
}

// A header saved brings its instalments back in the order the user gave their grid.
TEST_F(EstoqueSaidaTest, HeaderSaveKeepsTheInstalmentsOrder)
{
    db->exec("delete from recpag");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('1','VN-51','LOJA','CONSUMIDOR',30,curdate())");
    db->exec("insert into recpag (tipo,documento,empresa,cliente,valorprevisto,datavencimento) values "
             "(2,'VN-51-F01','LOJA','CONSUMIDOR',10,'2030-03-01'),(2,'VN-51-F02','LOJA','CONSUMIDOR',20,"
             "'2030-01-01')");
    EstadoVariaveis().ListaDireitos << "vendamudavendapaga";
    TEstoqueSaida tela;
    tela.arq().AbrirMovimento("select * from venda where numero='VN-51'");
    Dataset& r = tela.arq().RecPag;
    ASSERT_EQ(r.recordCount(), 2);
    emit tela.DbgRecPag->horizontalHeader()->sectionClicked(
        ColunaDoCampo(tela.DbgRecPag, r, "datavencimento"));
    r.first();
    ASSERT_EQ(r.fieldByName("Documento").asString(), "VN-51-F02");
    tela.arq().Venda.edit();
    tela.arq().Venda.fieldByName("observacao").setRaw(QString("ENTREGAR A TARDE"));
    tela.arq().Venda.post();
    ASSERT_EQ(value("select observacao from venda where numero='VN-51'"), "ENTREGAR A TARDE");
    ASSERT_EQ(r.recordCount(), 2);
    r.first();
    EXPECT_EQ(r.fieldByName("Documento").asString(), "VN-51-F02");
}

// The receivables band: a title orders it, a double click marks a receivable (in memory and in
// this machine's mark table, read by the boletos) and unmarks it again, an entry not received is never
// marked; "Excluir" asks before it deletes the entry, "Editar" opens it in the accounts screen.
TEST_F(EstoqueSaidaTest, ReceivablesBandSortsMarksEditsAndDeletes)
{
    db->exec("delete from recpag");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('1','VN-50','LOJA','CONSUMIDOR',30,curdate())");
    db->exec("insert into recpag (tipo,documento,empresa,cliente,valorprevisto,datavencimento) values "
             "(2,'VN-50-F01','LOJA','CONSUMIDOR',10,'2030-03-01'),(2,'VN-50-F02','LOJA','CONSUMIDOR',20,"
             "'2030-01-01'),(4,'VN-50-F03','LOJA','CONSUMIDOR',1234.5,'2030-02-01')");
    TEstoqueSaida tela;
    tela.arq().AbrirMovimento("select * from venda where numero='VN-50'");
    Dataset& r = tela.arq().RecPag;
    ASSERT_EQ(r.recordCount(), 3);
    auto* modelo = qobject_cast<DatasetModel*>(tela.DbgRecPag->model());
    const int vencimento = ColunaDoCampo(tela.DbgRecPag, r, "datavencimento");
    ASSERT_GE(vencimento, 0);
    emit tela.DbgRecPag->horizontalHeader()->sectionClicked(vencimento);
    r.first();
    EXPECT_EQ(r.fieldByName("Documento").asString(), "VN-50-F02");

    const auto marcas = [] {
        return PrimeiroCampoSql("select coalesce(group_concat(marca order by marca),'') from marca" +
                                    CodigoMaquina,
                                &QvDbGlobal().Tmp);
    };
    const QString recnoF02 = r.fieldByName("recno").asString();
    tela.DbgRecPag->setCurrentIndex(modelo->index(0, 0));
    tela.DbgRecPagDblClick();
    EXPECT_EQ(EstadoVariaveis().CbMarca, QStringList{recnoF02});
    EXPECT_EQ(marcas(), recnoF02);
    tela.DbgRecPagDblClick();
    EXPECT_TRUE(EstadoVariaveis().CbMarca.isEmpty());
    EXPECT_EQ(marcas(), "");
    db->exec("update recpag set tipo=8 where recno=" + recnoF02);
    tela.arq().Debitos(tela.OrdemRecPag);
    tela.DbgRecPag->setCurrentIndex(modelo->index(0, 0));
    tela.DbgRecPagDblClick();
    EXPECT_EQ(marcas(), "");

    ASSERT_TRUE(r.locate({"Documento"}, {"VN-50-F03"}));
    const QString recnoF03 = r.fieldByName("recno").asString();
    mensagens->answer("NAO");
    tela.BtRecPagExcluirClick();
    EXPECT_TRUE(
        mensagens->saw("deseja excluir o financeiro desse orçamento documento=VN-50-F03 Valor 1.234,50 ?"));
    EXPECT_EQ(count("select count(*) from recpag"), 3);
    ASSERT_TRUE(r.locate({"Documento"}, {"VN-50-F03"}));
    mensagens->answer("SIM");
    tela.BtRecPagExcluirClick();
    EXPECT_EQ(count("select count(*) from recpag where recno=" + recnoF03), 0);
    EXPECT_EQ(r.recordCount(), 2);

    // In the band "Excluir" is off, and back as it was on leaving.
    ASSERT_TRUE(tela.BtExcluir->isEnabled());
    QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
    QCoreApplication::sendEvent(tela.DbgRecPag, &entra);
    EXPECT_FALSE(tela.BtExcluir->isEnabled());
    QCoreApplication::sendEvent(tela.DbgRecPag, &sai);
    EXPECT_TRUE(tela.BtExcluir->isEnabled());

    // "Editar" opens the entry with this screen minimised and named as the one to bring back;
    // with no entry screen to open it is not left minimised.
    QString aberto;
    bool minimizada = false;
    RegistrarAbridorDocumento("Financeiro", [&](const PedidoDocumento& p) {
        aberto = p.registro;
        minimizada = p.formulario == &tela && tela.isMinimized();
    });
    tela.BtRecPagEditarClick();
    RegistrarAbridorDocumento("Financeiro", {});
    EXPECT_EQ(aberto, r.fieldByName("recno").asString());
    EXPECT_TRUE(minimizada);
    tela.BtRecPagEditarClick();
    EXPECT_TRUE(mensagens->saw("Financeiro"));
    EXPECT_FALSE(tela.isMinimized());
}

// The plan grid's keys: Enter moves one column on and from the last to the history memo, whose
// Enter goes back to the first column; Tab on the cheque column goes to the issue date; the
// down arrow on the last row adds no row to the plan nor to its total; the cost lists keep
// their Enter and the box typed in is yellow.
TEST_F(EstoqueSaidaTest, PlanGridWalksItsColumnsAndAddsNoRowByItself)
{
    db->exec("delete from formapag");
    db->exec("insert into formapag (descricao,administracao) values ('BOLETO',0)");
    db->exec("insert into cliente (fantasia) values ('CONSUMIDOR')");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('1','VN-70','LOJA','CONSUMIDOR',60,curdate())");
    PedidoPagamento pedido;
    pedido.empresa = "LOJA";
    pedido.numero = "VN-70";
    pedido.cliente = "CONSUMIDOR";
    pedido.principal = "VENDAS";
    pedido.secundario = "MERCADORIAS";
    pedido.conta = "CAIXA";
    pedido.forma = "BOLETO";
    bool aberta = false;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        aberta = true;
        p.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
        p.MudarAba(AbaPlano::PreDatado);
        p.EdQtdeParcelas->setText("2");
        p.EdFrequencia->setText("30");
        p.SigaPagamentoClick();
        ASSERT_EQ(p.DbgPagar->rowCount(), 2);
        ASSERT_EQ(p.Total->text(), "60,00");
        QTableWidget* g = p.DbgPagar;
        g->setFocus();
        const auto tecla = [&](int linha, ColunaPlano coluna, Qt::Key k) {
            g->setFocus();
            g->setCurrentCell(linha, int(coluna));
            QTest::keyClick(g, k);
        };
        // Each case: the cell, the key, where the focus and the current cell end.
        const struct
        {
            ColunaPlano coluna;
            Qt::Key tecla;
            QWidget* foco;
            int colunaDepois;
        } casos[] = {
            {ColunaPlano::Cliente, Qt::Key_Return, g, int(ColunaPlano::Vencimento)},
            {ColunaPlano::Forma, Qt::Key_Enter, g, int(ColunaPlano::Conciliado)}, // past the hidden document
            {ColunaPlano::CustoPrincipal, Qt::Key_Return, g, int(ColunaPlano::CustoSecundario)},
            {ColunaPlano::CustoSecundario, Qt::Key_Return, p.Historico, int(ColunaPlano::CustoSecundario)},
            {ColunaPlano::NumeroDocumento, Qt::Key_Tab, p.DataEmissao, int(ColunaPlano::Cliente)},
        };
        for (const auto& c : casos) {
            tecla(1, c.coluna, c.tecla);
            EXPECT_EQ(QApplication::focusWidget(), c.foco) << int(c.coluna);
            EXPECT_EQ(g->currentRow(), 1) << int(c.coluna);
            EXPECT_EQ(g->currentColumn(), c.colunaDepois) << int(c.coluna);
        }
        // The memo holds the current row's history; its Enter returns to the first column.
        tecla(1, ColunaPlano::CustoSecundario, Qt::Key_Return);
        p.Historico->setPlainText("ENTREGA NA LOJA");
        p.Historico->moveCursor(QTextCursor::End);
        QTest::keyClicks(p.Historico, ".");
        EXPECT_EQ(p.Historico->toPlainText(), "ENTREGA NA LOJA,");
        p.Historico->setPlainText("ENTREGA NA LOJA");
        QTest::keyClick(p.Historico, Qt::Key_Return);
        EXPECT_EQ(p.Historico->toPlainText(), "ENTREGA NA LOJA");
        EXPECT_EQ(QApplication::focusWidget(), g);
        EXPECT_EQ(g->currentColumn(), 0);
        g->setCurrentCell(0, 0);
        EXPECT_NE(p.Historico->toPlainText(), "ENTREGA NA LOJA");
        g->setCurrentCell(1, 0);
        EXPECT_EQ(p.Historico->toPlainText(), "ENTREGA NA LOJA");

        // Past the last row the grid adds nothing: not a row, not an amount.
        tecla(1, ColunaPlano::Valor, Qt::Key_Down);
        EXPECT_EQ(g->rowCount(), 2);
        EXPECT_EQ(p.plano().size(), 2u);
        EXPECT_EQ(p.Total->text(), "60,00");

        // A point typed in a text is a comma too.
        p.ChequeBanco->clear();
        QTest::keyClicks(p.ChequeBanco, "341.0001");
        EXPECT_EQ(p.ChequeBanco->text(), "341,0001");
        // And in a cell of the grid being typed in.
        g->setFocus();
        g->setCurrentCell(0, int(ColunaPlano::Valor));
        const QString valorAntes = g->item(0, int(ColunaPlano::Valor))->text();
        g->editItem(g->item(0, int(ColunaPlano::Valor)));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->clear();
        QTest::keyClicks(editor, "30.5");
        EXPECT_EQ(editor->text(), "30,5");
        // Left as it was, so the plan keeps its amounts.
        editor->setText(valorAntes);
        g->setCurrentCell(1, int(ColunaPlano::Valor));
        EXPECT_EQ(p.Total->text(), "60,00");
        // Outside the grid Enter walks the controls, but not out of the cost lists.
        p.CbPrincipal->setFocus();
        EXPECT_EQ(p.CbPrincipal->palette().color(QPalette::Base), CorEntrada);
        QTest::keyClick(p.CbPrincipal, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), p.CbPrincipal);
        p.CbConta->setFocus();
        QTest::keyClick(p.CbConta, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), p.CbConta);
        p.activateWindow();
        QTest::keyClick(&p, Qt::Key_F8);
    });
    EXPECT_TRUE(PagamentoMostrar(pedido));
    EXPECT_TRUE(aberta);
    EXPECT_EQ(value("select historico from recpag where cliente='CONSUMIDOR' order by documento limit 1,1"),
              "ENTREGA NA LOJA");
}

// Leaving the total discount of a sale without payments stores it and offers them: "SIM"
// opens the payment plan; a document that has payments is not asked.
TEST_F(EstoqueSaidaTest, LeavingTheTotalDiscountOffersThePayments)
{
    db->exec("delete from recpag");
    db->exec("insert into cliente (fantasia) values ('CONSUMIDOR')");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('1','VN-60','LOJA','CONSUMIDOR',30,curdate())");
    db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde,precovenda,total) values "
             "('VN-60','LOJA','P1','1',6,5,30)");
    TEstoqueSaida tela;
    tela.arq().AbrirMovimento("select * from venda where numero='VN-60'");
    int abertas = 0;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        ++abertas;
        EXPECT_EQ(p.ValorTotal->text(), "27,00");
        p.reject();
    });
    mensagens->answer("SIM");
    tela.DbDescontoTotal->setText("3");
    emit tela.DbDescontoTotal->editingFinished();
    EXPECT_EQ(
        value("select concat(round(descontototal,2),'/',round(total,2)) from venda where numero='VN-60'"),
        "3.00/27.00");
    EXPECT_TRUE(
        mensagens->saw("não existem pagamentos associados, Gostaria de Lançar os Pagamentos agora ?"));
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(tela.DbDescontoTotal->text(), "3,00");
    db->exec("insert into recpag (tipo,documento,empresa,cliente,valorprevisto) values "
             "(2,'VN-60-F01','LOJA','CONSUMIDOR',27)");
    const int antes = mensagens->count();
    emit tela.DbDescontoTotal->editingFinished();
    EXPECT_EQ(mensagens->count(), antes);
}

// The item satellites from the toolbar: "N Série" opens the serial dialog on the current item
// (a serial stored there joins the stock's list), "Expedição" asks and sends the document,
// "Grade" without grid rows says so, "Válido" hands the item's batch to the batch window and
// chooses the batch column when it answers "LT"; the delivery and, without the counter's
// calculator, the glass cuts name their screens.
TEST_F(EstoqueSaidaTest, ItemSatellitesOpenFromTheToolbar)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,maquina) values "
             "('LOJA','CP-00000001/a0','2','FULANO',curdate(),'a0'),"
             "('LOJA','VN-00000001/a0','1','FULANO',curdate(),'a0')");
    EstadoVariaveis().ListaDireitos << "vendaexpedicao"
                                    << "cortevidrover"
                                    << "compranumeroserie";
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,total,lote) values "
             "('LOJA','CP-00000001/a0','2','P1','PRODUTO P1',1,5,''),"
             "('LOJA','VN-00000001/a0','1','P2','PRODUTO P2',1,7,'L9')");
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Compra");
    ASSERT_EQ(tela.arq().Detalhe().fieldByName("codigo").asString(), "P1");
    const auto botao = [&tela](const char* nome) {
        auto* b = tela.findChild<QPushButton*>(nome);
        EXPECT_NE(b, nullptr) << nome;
        return b;
    };
    EXPECT_EQ(botao("BtSerie")->text(), "N Série");
    dialogos.whenOpened<TLancSeriais>([](TLancSeriais& j) {
        EXPECT_EQ(j.EdProduto->text(), "PRODUTO P1");
        EXPECT_TRUE(j.BtSugestao->isVisibleTo(&j));
        j.EdCodigoBarra->setText("SN-1");
        j.BtGravar->click();
        EXPECT_EQ(j.QtResta->text(), "0");
        j.SaidaGeral->click();
    });
    botao("BtSerie")->click();
    EXPECT_EQ(value("select concat(codigobarra,'@',numero) from serie"), "SN-1@CP-00000001/a0");
    EXPECT_EQ(value("select converte from vendadet where codigo='P1'"), "G");

    tela.CbTipo->setCurrentText("Venda");
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "VN-00000001/a0");
    QStringList validade;
    InstalarValidadeMovimento(
        [&validade](const QString& codigo, const QString& empresa, const QString& lote, const QString& tipo) {
            validade << codigo << empresa << lote << tipo;
            return QString("LT");
        });
    botao("BtValidade")->click();
    InstalarValidadeMovimento({});
    EXPECT_EQ(validade, QStringList({"P2", "LOJA", "L9", "Venda"}));

    botao("BtGrade")->click();
    EXPECT_TRUE(mensagens->saw("ANA não existe movimentação de grade relacionado a esse registro !!!"));

    mensagens->answer("SIM");
    botao("BtExpedicao")->click();
    EXPECT_TRUE(mensagens->saw("ANA o evento foi enviada para expedição com sucesso !!!"));
    const QString expedicao = value("select numero from venda where tipo='E'");
    EXPECT_EQ(value("select placa from venda where numero='VN-00000001/a0'"), expedicao);
    EXPECT_EQ(tela.arq().Venda.fieldByName("placa").asString(), expedicao);
    botao("BtExpedicao")->click();
    EXPECT_TRUE(mensagens->saw("ANA este evento já foi enviado para a expedição !!!"));
    EXPECT_EQ(count("select count(*) from venda where tipo='E'"), 1);

    for (const auto& [nome, aviso] :
         {std::pair{"BtEntrega", "Entrega e montagem"}, std::pair{"BtVidro", "Corte de vidro"}}) {
        botao(nome)->click();
        EXPECT_TRUE(mensagens->saw(aviso)) << nome;
    }

    // "Kit" hands the document to the kit window and puts the floating panels away, whether the
    // kit was posted or not.
    QStringList kit;
    InstalarKitMovimento([&kit](const QString& empresa, const QString& numero, const QString& codigo,
                                const QString& maquina, const QString& tipo) {
        kit << empresa << numero << codigo << maquina << tipo;
        return false;
    });
    auto* imprimir = tela.findChild<QWidget*>("PnImprimir");
    ASSERT_NE(imprimir, nullptr);
    tela.PnFiltro->show();
    imprimir->show();
    tela.BtKitClick();
    InstalarKitMovimento({});
    EXPECT_EQ(kit, QStringList({"LOJA", "VN-00000001/a0", "", "a0", "1"}));
    EXPECT_FALSE(tela.PnFiltro->isVisibleTo(&tela));
    EXPECT_FALSE(imprimir->isVisibleTo(&tela));
}

// The observation typed into the sale and not yet saved goes with it to the expedition, the kit
// window and the glass cuts, and stays in the sale: the list read again afterwards dropped it, and the
// expedition carried the stored text.
TEST_F(EstoqueSaidaTest, SatellitesSaveWhatWasTypedFirst)
{
    EstadoVariaveis().ListaDireitos << "vendaexpedicao"
                                    << "vendaalteralivre";
    TEstoqueSaida tela;
    ASSERT_NO_FATAL_FAILURE(vendaComUmItem(tela));
    Dataset& venda = tela.arq().Venda;
    const QString numero = venda.fieldByName("Numero").asString();
    venda.edit();
    venda.fieldByName("observacao").setAsString("ENTREGAR A TARDE");
    mensagens->answer("SIM");
    tela.findChild<QPushButton*>("BtExpedicao")->click();
    ASSERT_TRUE(mensagens->saw("ANA o evento foi enviada para expedição com sucesso !!!"));
    EXPECT_EQ(value("select observacao from venda where tipo='E'"), "ENTREGAR A TARDE");
    EXPECT_EQ(value("select observacao from venda where numero=" + ColocarAspas(numero)), "ENTREGAR A TARDE");
    EXPECT_EQ(venda.fieldByName("observacao").asString(), "ENTREGAR A TARDE");

    InstalarKitMovimento(
        [](const QString&, const QString&, const QString&, const QString&, const QString&) { return true; });
    venda.edit();
    venda.fieldByName("observacao").setAsString("COM KIT");
    tela.BtKitClick();
    InstalarKitMovimento({});
    EXPECT_EQ(value("select observacao from venda where numero=" + ColocarAspas(numero)), "COM KIT");
    EXPECT_EQ(venda.fieldByName("observacao").asString(), "COM KIT");

    InstalarVidracariaMovimento([](const QString&, const QString&, const QString&, const QString&,
                                   const QString&, const QString&) {});
    venda.edit();
    venda.fieldByName("observacao").setAsString("COM VIDRO");
    tela.BtVidroClick();
    InstalarVidracariaMovimento({});
    EXPECT_EQ(value("select observacao from venda where numero=" + ColocarAspas(numero)), "COM VIDRO");
    EXPECT_EQ(venda.fieldByName("observacao").asString(), "COM VIDRO");
    tela.hide();
}

// Leaving the serial dialog with serials missing asks (with its countdown): "NAO" keeps it
// open, "SIM" gives up the serials typed so far. An item without a description is refused
// before the dialog opens.
TEST_F(EstoqueSaidaTest, LeavingTheSerialDialogWithSerialsMissingAsks)
{
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,total) values "
             "('LOJA','CP-00000001/a0','2','P1','PRODUTO P1',2,5)");
    ItemSeriais item{"vendadet",
                     "CP-00000001/a0",
                     "a0",
                     "P1",
                     value("select max(recno) from vendadet"),
                     "PRODUTO P1",
                     2,
                     "2",
                     "LOJA"};
    dialogos.whenOpened<TLancSeriais>([this](TLancSeriais& j) {
        j.EdCodigoBarra->setText("K1");
        j.BtGravar->click();
        EXPECT_EQ(j.QtLancado->text(), "1");
        mensagens->answer("NAO");
        j.SaidaGeral->click();
        EXPECT_TRUE(j.isVisible());
        mensagens->answer("SIM");
        j.SaidaGeral->click();
        EXPECT_FALSE(j.isVisible());
    });
    TLancSeriais::LancamentoSerial(item);
    EXPECT_TRUE(mensagens->saw("ANA ainda existem seriais a serem lançados, deseja abortar o lançamento?"));
    for (const auto& m : mensagens->shown) {
        if (m.text.contains("ainda existem seriais")) {
            EXPECT_EQ(m.countdownSeconds, 20);
        }
    }
    EXPECT_EQ(count("select count(*) from seriecp"), 0);
    EXPECT_EQ(count("select count(*) from serie"), 0);

    item.descricao.clear();
    TLancSeriais::LancamentoSerial(item);
    EXPECT_TRUE(mensagens->saw("ANA, necessário focar o produto que irá lançar os seriais !!!"));
}

// A serial typed in the list's new row is stored under the item's checks and the next row opens
// for the next one; Esc drops the new row; a stored serial takes no key (it is deleted and typed
// again); a refused serial is told and nothing is stored.
TEST_F(EstoqueSaidaTest, SerialTypedIntoTheListsNewRow)
{
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,total) values "
             "('LOJA','CP-00000001/a0','2','P1','PRODUTO P1',2,5)");
    ItemSeriais item{"vendadet",
                     "CP-00000001/a0",
                     "a0",
                     "P1",
                     value("select max(recno) from vendadet"),
                     "PRODUTO P1",
                     2,
                     "2",
                     "LOJA"};
    bool aberta = false;
    dialogos.whenOpened<TLancSeriais>([&](TLancSeriais& j) {
        aberta = true;
        QTableWidget* g = j.DbgSerie;
        const auto caixa = [g]() -> QLineEdit* {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible())
                    return e;
            return nullptr;
        };
        const auto digitar = [&](const QString& texto) {
            QLineEdit* e = caixa();
            ASSERT_TRUE(e) << "no open cell";
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Return);
            // The box's text is taken, then the next row opens: each a posted step.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        j.BtIncluir->click();
        digitar("K1");
        EXPECT_EQ(j.QtLancado->text(), "1");
        EXPECT_EQ(g->item(0, 0)->text(), "K1");
        ASSERT_TRUE(caixa()) << "the next row opens";
        QTest::keyClick(caixa(), Qt::Key_Escape);
        EXPECT_EQ(g->rowCount(), 1) << "Esc drops the new row";

        g->setCurrentCell(0, 0);
        QTest::keyClicks(g, "X");
        EXPECT_EQ(caixa(), nullptr);
        EXPECT_TRUE(mensagens->saw("Não é possível alterar um Código de Barra é necessário excluir"));

        j.BtIncluir->click();
        digitar("K1");
        EXPECT_EQ(j.QtLancado->text(), "1") << mensagens->last().text.toStdString();
        EXPECT_TRUE(mensagens->saw("Este Código de Barra já existe para o produto"));
        j.BtIncluir->click();
        digitar("K2");
        EXPECT_EQ(j.QtLancado->text(), "2");
        EXPECT_EQ(j.QtResta->text(), "0");
        if (QLineEdit* e = caixa())
            QTest::keyClick(e, Qt::Key_Escape);
        j.SaidaGeral->click();
        EXPECT_FALSE(j.isVisible());
    });
    TLancSeriais::LancamentoSerial(item);
    ASSERT_TRUE(aberta);
    EXPECT_EQ(value("select group_concat(codigobarra order by codigobarra) from seriecp"), "K1,K2");
}

// A new item without a type of its own hands the document's type to the serial dialog; "Grade"
// on an item being typed only saves it.
TEST_F(EstoqueSaidaTest, NewItemSatellitesTakeTheDocumentsTypeOrSaveFirst)
{
    EstadoVariaveis().ListaDireitos << "vendanumeroserie";
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,maquina) values "
             "('LOJA','VN-00000001/a0','1','FULANO',curdate(),'a0')");
    TEstoqueSaida tela;
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "VN-00000001/a0");
    Dataset& itens = tela.arq().Detalhe();
    tela.arq().form.gradeItensAtiva = true;
    itens.append();
    itens.fieldByName("codigo").setAsString("P1");
    itens.fieldByName("qtde").setAsString("1");
    itens.fieldByName("tipo").setRaw("");
    QString tipo;
    dialogos.whenOpened<TLancSeriais>([&tipo](TLancSeriais& j) {
        tipo = j.regras().item().tipo;
        j.done(QDialog::Rejected);
    });
    mensagens->answer("SIM"); // leave without serials
    tela.findChild<QPushButton*>("BtSerie")->click();
    EXPECT_EQ(tipo, "1");
    // Giving the serials up gives up the item being typed with them.
    EXPECT_EQ(itens.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from vendadet where numero='VN-00000001/a0' and codigo='P1'"), 0);

    // With its serial counted, the item being typed is stored as the dialog closes, its serials
    // complete ("G").
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P1','S-1','CP-1')");
    const auto digitarItem = [&itens] {
        itens.append();
        itens.fieldByName("codigo").setAsString("P1");
        itens.fieldByName("qtde").setAsString("1");
        itens.fieldByName("tipo").setRaw("");
    };
    digitarItem();
    dialogos.whenOpened<TLancSeriais>([](TLancSeriais& j) {
        j.EdCodigoBarra->setText("S-1");
        j.BtGravar->click();
        EXPECT_EQ(j.QtResta->text(), "0");
        j.SaidaGeral->click();
    });
    tela.findChild<QPushButton*>("BtSerie")->click();
    EXPECT_EQ(itens.state(), Dataset::State::Browse);
    EXPECT_EQ(value("select converte from vendadet where numero='VN-00000001/a0' and codigo='P1'"), "G");
    EXPECT_EQ(count("select count(*) from serie"), 0);
    db->exec("delete from vendadet where numero='VN-00000001/a0'");
    tela.arq().MontaDetalhe();

    digitarItem();
    ASSERT_EQ(itens.state(), Dataset::State::Insert);
    tela.findChild<QPushButton*>("BtGrade")->click();
    EXPECT_EQ(itens.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from vendadet where numero='VN-00000001/a0' and codigo='P1'"), 1);
}

// A clerk types an item into the item grid: the code finds the product, the quantity is typed,
// Gravar posts the item with the document.
TEST_F(EstoqueSaidaTest, AnItemTypedIntoTheItemGridIsSavedWithTheDocument)
{
    produto("P1", 10, ",precovenda", ",7.5");
    db->exec("insert into cliente (fantasia,empresa) values ('CONSUMIDOR','LOJA')");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
    TEstoqueSaida tela;
    tela.IncluirClick();
    tela.GravarClick();
    const QString numero = tela.arq().Venda.fieldByName("Numero").asString();
    tela.EntrarGrade(2);
    tela.IncluirClick();
    ASSERT_EQ(tela.arq().Detalhe().state(), Dataset::State::Insert);
    QTableView* itens = tela.DbgVendaDetalhe;
    auto* modelo = qobject_cast<DatasetModel*>(itens->model());
    ASSERT_TRUE(modelo);
    const auto coluna = [&](const char* campo) {
        const int c = ColunaDoCampo(itens, tela.arq().Detalhe(), campo);
        return c < 0 ? QModelIndex() : modelo->index(tela.arq().Detalhe().recNo() - 1, c);
    };
    ASSERT_TRUE(coluna("codigo").isValid());
    itens->setCurrentIndex(coluna("codigo"));
    DigitarNaGrade(itens, "P1");
    TeclaNaGrade(itens, Qt::Key_Return);
    EXPECT_FALSE(EditorAberto(itens));
    EXPECT_EQ(tela.arq().Detalhe().fieldByName("descricao").asString(), "PRODUTO P1") << "the code found it";
    ASSERT_TRUE(coluna("qtde").isValid());
    itens->setCurrentIndex(coluna("qtde"));
    DigitarNaGrade(itens, "3");
    TeclaNaGrade(itens, Qt::Key_Return);
    tela.GravarClick();
    for (const auto& m : mensagens->shown)
        ADD_FAILURE() << "message: " << m.text.toStdString();
    EXPECT_EQ(value("select concat(codigo,'|',round(qtde)) from vendadet where numero='" + numero + "'"),
              "P1|3");
}

// Entering a grid makes the toolbar act on it: in the items grid "Incluir" adds an item to the
// document shown (its new header saved first), back in the documents grid a new document.
TEST_F(EstoqueSaidaTest, EnteringAGridMakesIncluirActOnIt)
{
    produto("P1", 10, ",precovenda", ",7.5");
    db->exec("insert into cliente (fantasia,empresa) values ('CONSUMIDOR','LOJA')");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
    TEstoqueSaida tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.DbgVenda->setFocus();
    tela.BtIncluir->click();
    ASSERT_EQ(tela.arq().Venda.state(), Dataset::State::Insert);
    tela.DbgVendaDetalhe->setFocus();
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Browse)
        << "the new header is saved on entering the items";
    tela.BtIncluir->click();
    EXPECT_EQ(tela.arq().Detalhe().state(), Dataset::State::Insert);
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Browse);
    tela.BtCancelar->click();
    tela.DbgVenda->setFocus();
    tela.BtIncluir->click();
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Insert);
    tela.BtCancelar->click();
    EXPECT_EQ(count("select count(*) from venda"), 1);
    tela.hide();
}

// Entering either grid closes the filter panel left open, which gives back the document's cancel
// and the customer button it held back, as the panel's own "Esc" does, and the freight payment's
// panel.
TEST_F(EstoqueSaidaTest, EnteringAGridClosesTheOpenPanels)
{
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data) values ('LOJA','VN-1','1','FULANO',curdate())");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
    TEstoqueSaida tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    auto* cliente = tela.findChild<QPushButton*>("BTMenuCliente");
    ASSERT_TRUE(cliente);
    for (QTableView* grade : {tela.DbgVenda, tela.DbgVendaDetalhe}) {
        SCOPED_TRACE(grade->objectName().toStdString());
        tela.BtFiltro->setFocus();
        tela.BtFiltro->click();
        ASSERT_TRUE(tela.PnFiltro->isVisible());
        EXPECT_FALSE(tela.BtCancelar->isEnabled());
        grade->setFocus();
        EXPECT_FALSE(tela.PnFiltro->isVisible());
        EXPECT_TRUE(tela.BtCancelar->isEnabled());
        EXPECT_TRUE(cliente->isEnabled());
        tela.BtFiltro->setFocus();
        tela.PnFrete->show();
        grade->setFocus();
        EXPECT_FALSE(tela.PnFrete->isVisible());
    }
    tela.hide();
}

// "Cancelar" clicked while a new document's cell is still being typed discards the document: the
// click takes the focus from the open cell, and no save check runs or speaks.
TEST_F(EstoqueSaidaTest, CancelarDescartaODocumentoNovoEmDigitacao)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
    TEstoqueSaida tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.DbgVenda->setFocus();
    QTest::mouseClick(tela.BtIncluir, Qt::LeftButton);
    ASSERT_EQ(tela.arq().Venda.state(), Dataset::State::Insert);
    QTableView* cabecalho = tela.DbgVenda;
    auto* modelo = qobject_cast<DatasetModel*>(cabecalho->model());
    ASSERT_TRUE(modelo);
    const int coluna = ColunaDoCampo(cabecalho, tela.arq().Venda, "observacao");
    if (coluna >= 0) {
        cabecalho->setFocus();
        cabecalho->setCurrentIndex(modelo->index(std::max(0, tela.arq().Venda.recNo() - 1), coluna));
        DigitarNaGrade(cabecalho, "A");
    }
    QTest::mouseClick(tela.BtCancelar, Qt::LeftButton);
    for (const auto& m : mensagens->shown)
        ADD_FAILURE() << "message: " << m.text.toStdString();
    EXPECT_NE(tela.arq().Venda.state(), Dataset::State::Insert);
    EXPECT_EQ(count("select count(*) from venda"), 0);
    tela.hide();
}

// An internal entry's supplier typed in its cell as a clerk types it ("Nivaro" and Tab), with no
// such supplier registered: the screen stays, with its document, and nothing ends the program.
TEST_F(EstoqueSaidaTest, FornecedorDigitadoNaEntradaInternaMantemATela)
{
    EstadoVariaveis().ListaDireitos << "internoentver"
                                    << "internoentincluir"
                                    << "internoentalterar";
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
    TEstoqueSaida tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.CbTipo->setCurrentText("Entrada Interna");
    ASSERT_EQ(tela.CbTipo->currentText(), "Entrada Interna");
    tela.DbgVenda->setFocus();
    QTest::mouseClick(tela.BtIncluir, Qt::LeftButton);
    ASSERT_EQ(tela.arq().Venda.state(), Dataset::State::Insert);
    QTableView* cabecalho = tela.DbgVenda;
    auto* modelo = qobject_cast<DatasetModel*>(cabecalho->model());
    ASSERT_TRUE(modelo);
    const int coluna = ColunaDoCampo(cabecalho, tela.arq().Venda, "cliente");
    ASSERT_GE(coluna, 0) << "the supplier's cell";
    cabecalho->setFocus();
    cabecalho->setCurrentIndex(modelo->index(std::max(0, tela.arq().Venda.recNo() - 1), coluna));
    // Whatever list or registry the typed name opens is left as a clerk leaves it.
    const QList<QWidget*> antes = QApplication::topLevelWidgets();
    dialogos.closeUnexpected = true;
    DigitarNaGrade(cabecalho, "Nivaro");
    TeclaNaGrade(cabecalho, Qt::Key_Tab);
    QCoreApplication::processEvents();
    dialogos.closeUnexpected = false;
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(tela.CbTipo->currentText(), "Entrada Interna");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w != &tela && w->isVisible()) {
            w->close();
            w->deleteLater();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tela.BtCancelarClick();
    tela.hide();
}

// The object column takes the type's text handler: an internal entry's typed object loses the
// characters a statement must not carry, as its layout names; a sale's is stored as typed, its
// layout naming none.
TEST_F(EstoqueSaidaTest, TypedObjectFollowsTheTypesTextHandler)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,maquina) values "
             "('LOJA','VN-00000001/a0','1','FULANO',curdate(),'a0'),"
             "('LOJA','EI-00000001/a0','4','FULANO',curdate(),'a0')");
    EstadoVariaveis().ListaDireitos << "vendaalterar"
                                    << "internoentver"
                                    << "internoentalterar"
                                    << "movimentoobjetoaltera";
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
    TEstoqueSaida tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    for (const auto& [tipo, numero, esperado] : {std::tuple{"Venda", "VN-00000001/a0", "a'b"},
                                                 std::tuple{"Entrada Interna", "EI-00000001/a0", "ab"}}) {
        tela.CbTipo->setCurrentText(QString::fromUtf8(tipo));
        ASSERT_TRUE(tela.arq().Venda.locate({"Numero"}, {QString(numero)}, false)) << tipo;
        QTableView* cabecalho = tela.DbgVenda;
        auto* modelo = qobject_cast<DatasetModel*>(cabecalho->model());
        ASSERT_TRUE(modelo);
        const int coluna = modelo->columnOfField("placa");
        ASSERT_GE(coluna, 0) << tipo;
        cabecalho->setFocus();
        cabecalho->setCurrentIndex(modelo->index(tela.arq().Venda.recNo() - 1, coluna));
        DigitarNaGrade(cabecalho, "a'b");
        TeclaNaGrade(cabecalho, Qt::Key_Tab);
        EXPECT_EQ(tela.arq().Venda.fieldByName("placa").asString(), esperado) << tipo;
        tela.BtCancelarClick();
    }
    for (const auto& m : mensagens->shown)
        ADD_FAILURE() << "message: " << m.text.toStdString();
    tela.hide();
}

// "Incluir" on the documents grid shows the last ten documents by record number, newest first,
// whatever order the panel held, and the new document's items follow the record number. In the
// edition that no longer sells systems a sale is refused and nothing is added.
TEST_F(EstoqueSaidaTest, IncluirShowsTheLastDocumentsAndRefusesSalesWhereTheEditionSaysSo)
{
    db->exec("insert into cliente (fantasia,empresa) values ('CONSUMIDOR','LOJA')");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
    TEstoqueSaida tela;
    tela.Ck10->setChecked(false);
    tela.CbOrdem->setCurrentText("Data");
    tela.CkCrescente->setChecked(true);
    tela.IncluirClick();
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Insert);
    EXPECT_TRUE(tela.Ck10->isChecked());
    EXPECT_EQ(tela.CbOrdem->currentText(), "Recno");
    EXPECT_TRUE(tela.CkDecrescente->isChecked());
    EXPECT_EQ(tela.CampoOrdem, "recno");
    EXPECT_EQ(tela.OrdemDetalhe, "Recno");
    tela.BtCancelarClick();

    const QString modulo = EstadoVariaveis().NomeModulo;
    struct Volta
    {
        QString nome;
        ~Volta() { EstadoVariaveis().NomeModulo = nome; }
    } volta{modulo};
    EstadoVariaveis().NomeModulo = "Nivaro Zuzuverida";
    EXPECT_THROW(tela.IncluirClick(), SilentAbort);
    EXPECT_TRUE(
        mensagens->saw(" a Nivaro não esta mais fazendo venda de sistemas, use a opção de adesão !!!"));
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from venda"), 0);
}

// Esc in a browsing grid asks to leave the stock module: "NAO" keeps the screen, "SIM" closes it.
TEST_F(EstoqueSaidaTest, EscInABrowsingGridAsksToLeaveTheModule)
{
    auto* tela = new TEstoqueSaida;
    tela->show();
    QApplication::setActiveWindow(tela);
    QPointer<TEstoqueSaida> aberta(tela);
    tela->DbgVenda->setFocus();
    mensagens->answer("NAO");
    QTest::keyClick(tela->DbgVenda, Qt::Key_Escape);
    ASSERT_TRUE(mensagens->saw(", deseja sair do módulo de movimentação de estoque ?"));
    EXPECT_EQ(mensagens->last().title, "Responda-me");
    EXPECT_TRUE(tela->isVisible());
    mensagens->answer("SIM");
    QTest::keyClick(tela->DbgVenda, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull() || !aberta->isVisible());
    delete aberta.data();
}

// "Salvar" with an item pending saves it and returns to the items grid; entering the documents
// grid drops an item edit still pending.
TEST_F(EstoqueSaidaTest, SavingAnItemGoesBackToTheItemsGrid)
{
    TEstoqueSaida tela;
    ASSERT_NO_FATAL_FAILURE(vendaComUmItem(tela));
    tela.DbgVenda->setFocus();
    tela.arq().Detalhe().edit();
    tela.GravarClick();
    EXPECT_EQ(tela.arq().Detalhe().state(), Dataset::State::Browse);
    EXPECT_EQ(QApplication::focusWidget(), tela.DbgVendaDetalhe);
    // Back on the documents, an item left half typed is dropped.
    tela.arq().Detalhe().edit();
    tela.arq().Detalhe().fieldByName("descricao").setRaw("OUTRA");
    tela.DbgVenda->setFocus();
    EXPECT_EQ(tela.arq().Detalhe().state(), Dataset::State::Browse);
    EXPECT_EQ(value("select descricao from vendadet where numero='" +
                    tela.arq().Venda.fieldByName("Numero").asString() + "'"),
              "PRODUTO P1");
}

// "Refresh" reloads the list and comes back to the document shown, with what another
// workstation changed in it.
TEST_F(EstoqueSaidaTest, RefreshReloadsAndKeepsTheDocumentShown)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','VE-1','1','ANA',curdate()),('LOJA','VE-2','1','BIA',curdate())");
    TEstoqueSaida tela;
    tela.MontaMovimento();
    ASSERT_EQ(tela.arq().Venda.recordCount(), 2);
    ASSERT_TRUE(tela.arq().Venda.locate({"Numero"}, {"VE-1"}, false));
    const QString recno = tela.arq().Venda.fieldByName("recno").asString();
    db->exec("update venda set cliente='CARLA' where numero='VE-1'");
    QPushButton* refresh = tela.findChild<QPushButton*>("BtRefresh");
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->toolTip(), "Atualiza os dados na tela");
    refresh->click();
    EXPECT_EQ(tela.arq().Venda.fieldByName("recno").asString(), recno);
    EXPECT_EQ(tela.arq().Venda.fieldByName("cliente").asString(), "CARLA");
}

// Entering the items of an outgoing document reads its customer's price table once; moving to
// another document forgets it, and an incoming document reads none.
TEST_F(EstoqueSaidaTest, EnteringTheItemsReadsTheCustomersPriceTable)
{
    db->exec("insert into cliente (fantasia,empresa,preco) values ('ANA','LOJA','2'),('BIA','LOJA','3')");
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','VE-1','1','ANA',curdate()),('LOJA','VE-2','1','BIA',curdate()),"
             "('LOJA','CP-1','2','ANA',curdate())");
    TabelaPrecoCliente.clear();
    TEstoqueSaida tela;
    tela.MontaMovimento();
    ASSERT_TRUE(tela.arq().Venda.locate({"Numero"}, {"VE-1"}, false));
    tela.EntrarGrade(2);
    EXPECT_EQ(TabelaPrecoCliente, "2");
    ASSERT_TRUE(tela.arq().Venda.locate({"Numero"}, {"VE-2"}, false));
    EXPECT_EQ(TabelaPrecoCliente, "");
    tela.EntrarGrade(2);
    EXPECT_EQ(TabelaPrecoCliente, "3");
    tela.CbTipo->setCurrentText("Compra");
    ASSERT_TRUE(tela.arq().Venda.locate({"Numero"}, {"CP-1"}, false));
    tela.EntrarGrade(2);
    EXPECT_EQ(TabelaPrecoCliente, "");
}

// The access key of a purchase's note is typed under the list: it is written into the document
// when left, Enter goes on to the items, and the save refuses a blank or malformed key focusing
// the key; a sale does not show it and saves without one.
TEST_F(EstoqueSaidaTest, AccessKeyIsTypedUnderTheListAndCheckedOnSave)
{
    EstadoVariaveis().ListaDireitos << "compraalterar";
    const QString chave = "35190100000000000000550010000000011000000001";
    db->exec("insert into natureza (codigo) values ('1102'),('5102')");
    db->exec("insert into venda (tipo,numero,empresa,cliente,nf,modelo,natureza,emissao,total,data) values "
             "('2','CP7','LOJA','DISTRIBUIDORA','000123','55','1102',now(),0,curdate())");
    db->exec("insert into venda (tipo,numero,empresa,cliente,nf,modelo,natureza,emissao,total,data) values "
             "('1','VN7','LOJA','MARIA','000124','55','5102',now(),0,curdate())");
    TEstoqueSaida tela;
    tela.show();
    tela.CbTipo->setCurrentText("Compra");
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"CP7"}));
    auto* painel = tela.findChild<QFrame*>("PnChaveAcesso");
    ASSERT_TRUE(painel);
    EXPECT_TRUE(painel->isVisibleTo(&tela));
    EXPECT_EQ(tela.findChild<QLabel*>("LbChaveAcesso")->text(), "Chave de Acesso");
    EXPECT_TRUE(tela.DbChaveAcesso->text().isEmpty());

    const struct
    {
        const char* digitado;
        const char* recusa; // empty: saved
    } casos[] = {
        {"3519", ", a chave da nota tem que ter 44 números."},
        {"351901000000000000005500100000000110000000X1", ", a chave da nota só pode conter números."},
        {"", ", a chave da nota não pode ficar em branco quando o modelo for igual a 55 em compra"},
        {"35190100000000000000550010000000011000000001", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        tela.DbChaveAcesso->setFocus();
        tela.DbChaveAcesso->selectAll();
        QTest::keyClick(tela.DbChaveAcesso, Qt::Key_Delete);
        QTest::keyClicks(tela.DbChaveAcesso, c.digitado);
        QTest::keyClick(tela.DbChaveAcesso, Qt::Key_Return);
        EXPECT_EQ(tela.focusWidget(), tela.DbgVendaDetalhe);
        EXPECT_EQ(tela.arq().Venda.fieldByName("danfe").asString(), QString::fromUtf8(c.digitado));
        mensagens->shown.clear();
        if (*c.recusa) {
            EXPECT_THROW(tela.GravarClick(), SilentAbort);
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.recusa)));
            EXPECT_EQ(tela.focusWidget(), tela.DbChaveAcesso);
            EXPECT_EQ(value("select ifnull(danfe,'') from venda where numero='CP7'"), "");
        } else {
            tela.GravarClick();
            EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Browse);
        }
    }
    EXPECT_EQ(value("select danfe from venda where numero='CP7'"), chave);
    // Moving to another document shows its key; a sale does not show the panel.
    tela.CbTipo->setCurrentText("Venda");
    EXPECT_FALSE(painel->isVisibleTo(&tela));
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"VN7"}));
    EXPECT_TRUE(tela.DbChaveAcesso->text().isEmpty());
    tela.arq().Venda.edit();
    tela.arq().Venda.fieldByName("cliente").setRaw(QString("MARIA"));
    tela.GravarClick();
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Browse);
}

// The instalments' corrected value (fine and interest for the days late) is shown for what a
// customer owes: a sale's receivables, not a purchase's payables.
TEST_F(EstoqueSaidaTest, CorrectedValueOfTheInstalmentsIsShownForTheExitTypesOnly)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','VN-1','1','CONSUMIDOR',curdate()),('LOJA','CP-1','2','FORNECEDOR',curdate())");
    TEstoqueSaida tela;
    auto oculta = [&] {
        const auto* modelo = qobject_cast<const DatasetModel*>(tela.DbgRecPag->model());
        const int coluna = modelo ? modelo->columnOfField("corrigido") : -1;
        EXPECT_GE(coluna, 0);
        return tela.DbgRecPag->isColumnHidden(coluna);
    };
    EXPECT_FALSE(oculta());
    tela.CbTipo->setCurrentText("Compra");
    EXPECT_TRUE(oculta());
    tela.CbTipo->setCurrentText("Venda");
    EXPECT_FALSE(oculta());
}

// A new item starts on the items grid's second column, whichever column the last item was left
// on.
TEST_F(EstoqueSaidaTest, NewItemStartsOnTheSecondColumnOfTheItemsGrid)
{
    TEstoqueSaida tela;
    ASSERT_NO_FATAL_FAILURE(vendaComUmItem(tela));
    QTableView* itens = tela.DbgVendaDetalhe;
    const int qtde = ColunaDoCampo(itens, tela.arq().Detalhe(), "qtde");
    ASSERT_GT(qtde, 1);
    itens->setFocus();
    itens->setCurrentIndex(itens->model()->index(0, qtde));
    tela.EntrarGrade(2);
    tela.IncluirClick();
    ASSERT_EQ(tela.arq().Detalhe().state(), Dataset::State::Insert);
    EXPECT_EQ(itens->currentIndex().row(), tela.arq().Detalhe().recNo() - 1);
    EXPECT_EQ(itens->currentIndex().column(), 1);
    EXPECT_EQ(QApplication::focusWidget(), itens);
    tela.BtCancelarClick();
    tela.hide();
}

// "Desc%" shows the discount of the document shown, over its discount and total; left as shown,
// it is not applied again (a paid document would refuse it).
TEST_F(EstoqueSaidaTest, DiscountPercentageFollowsTheDocumentShown)
{
    db->exec(
        "insert into venda (tipo,numero,empresa,cliente,total,descontototal,data) values "
        "('1','VN-1','LOJA','CONSUMIDOR',90,10,curdate()),('1','VN-2','LOJA','CONSUMIDOR',50,0,curdate())");
    db->exec("insert into recpag (documento,cliente,empresa,valorprevisto,tipo,datavencimento) values "
             "('VN-1-F01','CONSUMIDOR','LOJA',90,2,curdate())");
    TEstoqueSaida tela;
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"VN-2"}));
    EXPECT_EQ(tela.EdDescontoPercentual->text(), "0,00");
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"VN-1"}));
    EXPECT_EQ(tela.EdDescontoPercentual->text(), "10,00");
    ASSERT_FALSE(tela.arq().RecPag.isEmpty());
    mensagens->shown.clear();
    EXPECT_NO_THROW(emit tela.EdDescontoPercentual->editingFinished());
    EXPECT_FALSE(mensagens->saw("não é possível alterar valores"));
    EXPECT_EQ(value("select round(descontototal,2) from venda where numero='VN-1'"), "10.00");
}

// The header amounts of the totals bar follow the document shown and are typed there: the
// sale's surcharge goes into its total, a service order's withheld IRRF gives its percentage, a
// bad amount is refused and the stored one comes back; the total is only shown.
TEST_F(EstoqueSaidaTest, HeaderAmountsOfTheTotalsBarAreShownAndTyped)
{
    EstadoVariaveis().ListaDireitos << "osver"
                                    << "osalterar";
    db->exec("insert into cliente (fantasia,empresa,numero) values ('CONSUMIDOR','LOJA','10')");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,acrescimototal,icmsfrete,importacao,data) "
             "values ('1','VN-70','LOJA','CONSUMIDOR',30,0,1.5,0,curdate())");
    db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde,precovenda,total) values "
             "('VN-70','LOJA','P1','1',6,5,30)");
    TEstoqueSaida tela;
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"VN-70"}));
    EXPECT_EQ(tela.DbIcmsFrete->text(), "1,50");
    EXPECT_EQ(tela.TotalGeral->text(), "30,00");
    EXPECT_TRUE(tela.TotalGeral->isReadOnly());
    EXPECT_EQ(tela.findChild<QLabel*>("LbAcrescimoTotal")->text(), QString::fromUtf8(" Acréscimo R$"));
    EXPECT_EQ(tela.findChild<QLabel*>("LbTotalGeral")->text(), " Total Geral em R$");

    tela.DbAcrescimo->setText("abc");
    emit tela.DbAcrescimo->editingFinished();
    EXPECT_TRUE(mensagens->saw("ANA, valor [abc] inválido !!!"));
    EXPECT_EQ(tela.DbAcrescimo->text(), "0,00");
    EXPECT_EQ(tela.arq().Venda.state(), Dataset::State::Browse);

    tela.DbAcrescimo->setText("2,50");
    emit tela.DbAcrescimo->editingFinished();
    tela.GravarClick();
    EXPECT_EQ(
        value("select concat(round(acrescimototal,2),'/',round(total,2)) from venda where numero='VN-70'"),
        "2.50/32.50");
    EXPECT_EQ(tela.TotalGeral->text(), "32,50");

    db->exec("insert into os (empresa,numero,tipo,cliente,total,frete,icmsfrete,data) values "
             "('LOJA','OS-00000071/a0','0','CONSUMIDOR',200,0,0,curdate())");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,qtde,precovenda,total) values "
             "('LOJA','OS-00000071/a0','0','P1',1,200,200)");
    tela.CbTipo->setCurrentText("Ordem de Serviço");
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"OS-00000071/a0"}));
    EXPECT_EQ(tela.DbIcmsFrete->text(), "0,00");
    tela.DbIcmsFrete->setText("20");
    emit tela.DbIcmsFrete->editingFinished();
    tela.GravarClick();
    EXPECT_EQ(
        value("select concat(round(icmsfrete,2),'/',round(frete,2)) from os where numero='OS-00000071/a0'"),
        "20.00/10.00");
}

// The narrow memos beside the grids: the type's word down the documents (a grid type's two
// words apart by a blank line; none for a number of no known type), the user's name capitalised
// down the items, "P A G T O" over the payments.
TEST_F(EstoqueSaidaTest, SideMemosShowTheTypeAndTheUser)
{
    EstadoVariaveis().ListaDireitos << "gradeentradaver";
    TEstoqueSaida tela;
    EXPECT_EQ(tela.LbVenda->text(), "V\nE\nN\nD\nA\nS");
    const struct
    {
        const char* caption;
        const char* memo;
    } casos[] = {{"Compra", "C\nO\nM\nP\nR\nA\nS"}, {"Grade Entrada", "G\nR\nA\nD\nE\n\nE\nN\nT"}};
    for (const auto& c : casos) {
        tela.CbTipo->setCurrentText(QString::fromUtf8(c.caption));
        EXPECT_EQ(tela.LbVenda->text(), QString::fromUtf8(c.memo)) << c.caption;
    }
    EXPECT_EQ(tela.NomeUsuarioMovimento->text(), "A\nn\na");
    EXPECT_EQ(tela.findChild<QLabel*>("LbRecPag")->text(), "P A G T O");
    tela.MontaTelaEspecial("XX-1");
    EXPECT_TRUE(tela.LbVenda->text().isEmpty());
}

// "F1 Help" opens the form's help at the topic of the type shown; a type without a topic of its
// own (a reservation) keeps the one of the type before.
TEST_F(EstoqueSaidaTest, HelpButtonOpensTheTopicOfTheTypeShown)
{
    EstadoVariaveis().ListaDireitos << "reservaver";
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    const QString pastaAntes = PastaSistema;
    PastaSistema = programa.path();
    ASSERT_TRUE(QDir().mkpath(CaminhoSistema("help")));
    {
        QFile f(CaminhoSistema("help/help_nivaro_operacional.chm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ajuda");
    }
    const auto abridorAntes = AbridorAjuda;
    QList<int> topicos;
    AbridorAjuda = [&](const QString&, int topico) {
        topicos << topico;
        return true;
    };
    TEstoqueSaida tela;
    auto* ajuda = tela.findChild<QPushButton*>("BtHelp");
    ASSERT_TRUE(ajuda);
    ajuda->click();
    tela.CbTipo->setCurrentText("Compra");
    ajuda->click();
    tela.CbTipo->setCurrentText("Reserva");
    ajuda->click();
    EXPECT_EQ(topicos, (QList<int>{186, 187, 187}));
    AbridorAjuda = abridorAntes;
    PastaSistema = pastaAntes;
}

// The receipt of a document without entries tells the clerk to mark one, as with entries.
TEST_F(EstoqueSaidaTest, ReceiptWithoutEntriesAsksForAMark)
{
    EstadoVariaveis().ListaDireitos << "emitirrecibo";
    db->exec("delete from recpag");
    db->exec("insert into venda (tipo,numero,empresa,cliente,total,data) values "
             "('1','VN-80','LOJA','CONSUMIDOR',30,curdate())");
    TEstoqueSaida tela;
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"VN-80"}));
    ASSERT_TRUE(tela.arq().RecPag.isEmpty());
    tela.BtReciboClick();
    EXPECT_TRUE(
        mensagens->saw("ANA, você tem que dar duplo click sobre o Recebimento que quer emitir Recibo !!!, "
                       "só é possível emitir um recibo por vez !!!"));
    EXPECT_FALSE(mensagens->saw("não existe lançamento financeiro para emitir recibo"));
}

// The edition's service orders ("Adesão") are laid out under their own caption: the list shows
// no situation column, which "Ordem de Serviço" shows.
TEST_F(EstoqueSaidaTest, EditionCaptionTakesItsOwnLayout)
{
    struct Volta
    {
        QString nome;
        ~Volta() { EstadoVariaveis().NomeModulo = nome; }
    } volta{EstadoVariaveis().NomeModulo};
    EstadoVariaveis().ListaDireitos << "osver";
    db->exec("insert into os (empresa,numero,tipo,cliente,data) values "
             "('LOJA','OS-00000052/a0','0','FULANO',curdate())");
    const auto situacaoVisivel = [](TEstoqueSaida& tela) {
        return ColunaDoCampo(tela.DbgVenda, tela.arq().Venda, "situacao") >= 0;
    };
    {
        TEstoqueSaida tela;
        tela.CbTipo->setCurrentText("Ordem de Serviço");
        ASSERT_FALSE(tela.arq().Venda.isEmpty());
        EXPECT_TRUE(situacaoVisivel(tela));
    }
    EstadoVariaveis().NomeModulo = "Nivaro Zuzuverida";
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Adesão");
    ASSERT_EQ(tela.CbTipo->currentText(), "Adesão");
    ASSERT_FALSE(tela.arq().Venda.isEmpty());
    EXPECT_FALSE(situacaoVisivel(tela));
}
