// The NFC-e functions menu offscreen: its panels, the last sale's reprint without a sale, the
// sales left without a note chosen by double clicks, and the voiding's checks before SEFAZ.
#include "sat_fixture.h"

#include "core/services/janelas_registradas.h"
#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/ui/lista_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/sat/ui/form_sat_cfe.h"
#include "fiscal/sat/ui/menu_nfce.h"
#include "platform/sql/dataset.h"
#include "printing/printer_list.h"
#include "support/widgets/cores_foco.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/screen_helpers.h"

#include <QAbstractItemDelegate>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <tuple>

namespace {

class MenuNfceTest : public SatTest
{
protected:
    void SetUp() override
    {
        SatTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"danfe"});
        EmpresaUsuario = "LOJA";
    }
    void vendaSemNota(const QString& numero, const QString& nf)
    {
        db->exec("insert into venda (empresa,numero,nf,modelo,serie,tipo,data) values ('LOJA','" + numero +
                 "','" + nf + "','65','1','1',curdate())");
    }
};

} // namespace

TEST_F(MenuNfceTest, PaineisELegendas)
{
    vendaSemNota("VN-7", "700");
    db->exec(
        "insert into danfe (empresa,numero,tiponfcnfe,autorizacao) values ('LOJA','VN-1','NFC','Autorizado'),"
        "('LOJA','VN-2','NFC','NFCEOFFLINE')");
    TNFCeMenuFuncoes menu;
    EXPECT_EQ(menu.windowTitle(), "Menu NFCe");
    EXPECT_EQ(menu.Paineis->currentWidget(), menu.PnMenuGeral);
    EXPECT_EQ(menu.LbEmitida->text(), "Emitida 1");
    EXPECT_EQ(menu.LbContingencia->text(), "Contingência 1");
    EXPECT_EQ(menu.LbPendente->text(), "Pendente de Autorização 1");
    menu.btnConsultarGerar->click();
    EXPECT_EQ(menu.PainelAtual(), "contingencia");
    EXPECT_EQ(menu.windowTitle(), "Envio de contingência em off");
    EXPECT_EQ(menu.LbPendenteEnvio->text(), "Pendente de Autorização 1");
    menu.btnAcessoFiltro->click();
    EXPECT_EQ(menu.Paineis->currentWidget(), menu.Lista);

    // The printer chooser lists this machine's printers; giving up changes nothing.
    const QString antes = IndiceImpressora;
    dialogos.giveUpInput();
    menu.btnEscolherImpressora->click();
    ASSERT_FALSE(dialogos.inputRequests.empty());
    EXPECT_EQ(dialogos.inputRequests.back().title, "Escolher Impressora");
    EXPECT_EQ(dialogos.inputRequests.back().label, "Defina a impressora");
    EXPECT_TRUE(dialogos.inputRequests.back().items.contains(ImpressoraPdf));
    EXPECT_EQ(IndiceImpressora, antes);

    // No sale posted at this desk: the last sale's reprint and cancellation say so.
    TNFCeMenuFuncoes outro;
    outro.btnReimpressaoMenu->click();
    EXPECT_TRUE(mensagens->saw(", última venda não localizada, impossível continuar!"));
    outro.btnCancUltimaNFMenu->click();
    EXPECT_TRUE(mensagens->saw(", venda não localizada ou já cancelada. "));
}

// The menu's boxes are painted while typed in, as every form's are.
TEST_F(MenuNfceTest, CaixasPintadasAoDigitar)
{
    TNFCeMenuFuncoes menu;
    for (QWidget* w :
         {static_cast<QWidget*>(menu.InicioContingencia), static_cast<QWidget*>(menu.FimContingencia),
          static_cast<QWidget*>(menu.MeInutilizaMotivo)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const auto [dentro, fora] = CoresDoFoco(w);
        EXPECT_EQ(dentro, CorEntrada);
        EXPECT_NE(fora, CorEntrada);
    }
}

TEST_F(MenuNfceTest, VendasSemNotaMarcadasEConferenciasDaInutilizacao)
{
    TNFCeMenuFuncoes menu;
    menu.btnInutilizarClick();
    EXPECT_EQ(menu.windowTitle(), "Notas sem danfe - gerenciar");
    EXPECT_EQ(menu.Paineis->currentWidget(), menu.PnInutiliza);
    // An empty grid and no choice: told at once, no question.
    menu.MeInutilizaMotivo->setPlainText("Numeracao pulada por falha");
    menu.ImSigaInutilizarClick();
    EXPECT_TRUE(mensagens->saw("Marque as notas a inutilizar clicando duas vezes no registro!"));
    EXPECT_FALSE(mensagens->saw("você confirma ?"));

    vendaSemNota("VN-7", "700");
    vendaSemNota("VN-8", "701");
    db->exec("insert into venda (empresa,numero,nf,modelo,serie,tipo,data) values "
             "('LOJA','VN-9','702','65','1','1','2019-12-31')");
    menu.btnInutilizarClick();
    ASSERT_EQ(menu.DbGridMovSemDanfe->rowCount(), 2);
    // A double click chooses, a second one lets go.
    menu.DbGridMovSemDanfeDblClick(0);
    EXPECT_EQ(menu.Marcadas.size(), 1);
    menu.DbGridMovSemDanfeDblClick(0);
    EXPECT_TRUE(menu.Marcadas.isEmpty());

    // A blank reason stops first; with none chosen, "NAO" to the question stops too.
    menu.MeInutilizaMotivo->setPlainText("   ");
    menu.ImSigaInutilizarClick();
    EXPECT_TRUE(mensagens->saw(", o motivo não pode ficar em branco!"));
    EXPECT_EQ(menu.Lbcaracteres->text(), "Caracteres digitados: 3, Não atingiu o mínimo obrigatório de 15");
    menu.MeInutilizaMotivo->setPlainText("Numeracao pulada por falha");
    mensagens->answer("NAO");
    menu.ImSigaInutilizarClick();
    EXPECT_TRUE(mensagens->saw("não foi marcado nenhum dos registros"));
    EXPECT_EQ(count("select count(*) from venda where nf is null"), 0);

    // A chosen sale whose voiding fails keeps its number, its choice and the choice's colour
    // once the list is read again; the other sale stays unchosen.
    menu.DbGridMovSemDanfeDblClick(0);
    const QString escolhida = menu.DbGridMovSemDanfe->item(0, 0)->text();
    menu.MeInutilizaMotivo->setPlainText("curta");
    menu.ImSigaInutilizarClick();
    EXPECT_TRUE(mensagens->saw("Houve problemas para inutilizar: "));
    EXPECT_EQ(count("select count(*) from venda where nf is null"), 0);
    EXPECT_EQ(menu.Marcadas, QSet<QString>{escolhida});
    ASSERT_EQ(menu.DbGridMovSemDanfe->rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const bool marcada = menu.DbGridMovSemDanfe->item(i, 0)->text() == escolhida;
        EXPECT_EQ(menu.DbGridMovSemDanfe->item(i, 4)->background().color() == QColor(255, 255, 157), marcada)
            << i;
    }
}

// The grid of the sales without a note lets the number, model and series be corrected before
// the voiding (which reads the sale again), and keeps the sale's own columns as they are.
TEST_F(MenuNfceTest, VendaSemNotaCorrigidaNaGrade)
{
    vendaSemNota("VN-7", "700");
    TNFCeMenuFuncoes menu;
    menu.btnInutilizarClick();
    ASSERT_EQ(menu.DbGridMovSemDanfe->rowCount(), 1);
    struct Caso
    {
        int coluna;
        const char* campo;
        const char* digitado;
        bool editavel;
    };
    // The columns in the grid's order: the sale, then its model, series and number.
    QStringList titulos;
    for (int c = 0; c < menu.DbGridMovSemDanfe->columnCount(); ++c)
        titulos << menu.DbGridMovSemDanfe->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{"recno", "Empresa", "Número", "Data", "modelo", "serie", "NF"}));
    const Caso casos[] = {{6, "nf", "705", true},         {4, "modelo", "65", true},
                          {5, "serie", "2", true},        {2, "numero", "VN-99", false},
                          {1, "empresa", "OUTRA", false}, {3, "data", "2020-01-01", false}};
    for (const Caso& c : casos) {
        const QString antes = value(QString("select %1 from venda where numero='VN-7'").arg(c.campo));
        QTableWidgetItem* item = menu.DbGridMovSemDanfe->item(0, c.coluna);
        ASSERT_NE(item, nullptr) << c.campo;
        menu.DbGridMovSemDanfe->setCurrentItem(item);
        menu.DbGridMovSemDanfe->editItem(item);
        auto* editor = menu.DbGridMovSemDanfe->viewport()->findChild<QLineEdit*>();
        EXPECT_EQ(editor != nullptr, c.editavel) << c.campo;
        if (editor) {
            editor->setText(c.digitado);
            // What the grid's delegate does on Enter: the text committed and the editor closed.
            QAbstractItemDelegate* delegado = menu.DbGridMovSemDanfe->itemDelegate();
            emit delegado->commitData(editor);
            emit delegado->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            // The closed editor goes at once, so the next case finds only its own.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const QString depois =
            value(c.editavel ? QString("select %1 from venda where recno=%2")
                                   .arg(c.campo, menu.DbGridMovSemDanfe->item(0, 0)->text())
                             : QString("select %1 from venda where numero='VN-7'").arg(c.campo));
        EXPECT_EQ(depois, c.editavel ? QString(c.digitado) : antes) << c.campo;
        EXPECT_EQ(item->background().color(), c.editavel ? QColor(Qt::white) : QColor(Qt::lightGray))
            << c.campo;
    }
    // A chosen sale is pale yellow in every column, and a double click still chooses it.
    menu.DbGridMovSemDanfeDblClick(0);
    EXPECT_EQ(menu.DbGridMovSemDanfe->item(0, 4)->background().color(), QColor(255, 255, 157));
    EXPECT_EQ(menu.Marcadas.size(), 1);
}

// The resend panel offers the companies this workstation works with (not every company of the
// registry), and its period labels pop the calendar up for their field.
TEST_F(MenuNfceTest, EnvioOfereceAsEmpresasDaEstacaoEOCalendario)
{
    tabelas({"tempempresava0"});
    db->exec("delete from tempempresava0");
    db->exec("insert into empresa (id_empresa,descricao,ativo) values (2,'OUTRA','S')");
    db->exec("insert into tempempresava0 (descricao) values ('LOJA')");
    {
        TNFCeMenuFuncoes menu;
        menu.btnConsultarGerar->click();
        QStringList empresas;
        for (int i = 0; i < menu.CbEmpresaContingencia->count(); ++i)
            empresas << menu.CbEmpresaContingencia->itemText(i);
        EXPECT_EQ(empresas, QStringList{"LOJA"});
        for (const auto& [rotulo, campo, dia] :
             {std::tuple{menu.LbEmissaoInicioOFF, menu.InicioContingencia, QDate(2025, 3, 1)},
              std::tuple{menu.LbEmissaoFimOFF, menu.FimContingencia, QDate(2025, 3, 31)}}) {
            dialogos.whenOpened<TCalendario>([dia](TCalendario& calendario) {
                calendario.CalendarioData->setSelectedDate(dia);
                QTest::mouseClick(calendario.BtOk, Qt::LeftButton);
            });
            rotulo->click();
            EXPECT_TRUE(campo->text().startsWith(dia.toString("dd/MM/yyyy"))) << campo->text().toStdString();
        }
    }
    db->exec("delete from tempempresava0");
}

// The menu works for the user at the cash desk: its component keeps its files in the program's
// nfe folder, not in the unattended runs' autotemp, and the issuing mode is put back on closing.
TEST_F(MenuNfceTest, ComponenteNaPastaNfeDoPrograma)
{
    ContextoNFCeGlobal().EmissaoInterativa = false;
    {
        TNFCeMenuFuncoes menu;
        const QString pasta = ComponenteNFCe().Configuracoes().Arquivos().PathNFe;
        EXPECT_TRUE(pasta.endsWith("nfe/")) << pasta.toStdString();
        EXPECT_FALSE(pasta.contains("autotemp")) << pasta.toStdString();
    }
    EXPECT_FALSE(ContextoNFCeGlobal().EmissaoInterativa);
}

// The menu's document list is filtered by the movement's own number as well, starting on the
// user's company; the NFC-e form's list offers no such field.
TEST_F(MenuNfceTest, ListaFiltraPeloNumeroDoMovimento)
{
    db->exec("insert into danfe (empresa,numero,tiponfcnfe,autorizacao) values "
             "('LOJA','VN-1','NFC','Autorizado'),('LOJA','VN-12','NFC','Autorizado'),"
             "('LOJA','VN-2','NFC','Autorizado'),('FILIAL','VN-13','NFC','Autorizado'),"
             "('LOJA','VN-14','NFE','Autorizado')");
    TNFCeMenuFuncoes menu;
    menu.btnAcessoFiltro->click();
    ListaNFCe& lista = *menu.Lista;
    EXPECT_FALSE(lista.EdtNumMovimento->isHidden());
    EXPECT_EQ(lista.NotaFiscalEmpresa->text(), "LOJA");
    // Today's period, as the resend's.
    EXPECT_EQ(lista.EmissaoInicio->text(), menu.InicioContingencia->text());
    EXPECT_EQ(lista.EmissaoFim->text(), menu.FimContingencia->text());
    EXPECT_TRUE(lista.EmissaoInicio->text().endsWith(" 00:00"));
    EXPECT_TRUE(lista.EmissaoFim->text().endsWith(" 23:59"));
    // The notes have no movement of this period: the period is left blank.
    lista.EmissaoInicio->clear();
    lista.EmissaoFim->clear();
    lista.EdtNumMovimento->setText("VN-1");
    lista.FiltroSigaClick();
    QStringList numeros;
    for (lista.Danfe().first(); !lista.Danfe().eof(); lista.Danfe().next())
        numeros << lista.Danfe().fieldByName("numero").asString();
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{"VN-1", "VN-12"}));

    ListaNFCe doFormulario;
    EXPECT_TRUE(doFormulario.EdtNumMovimento->isHidden());
}

// The menu's receipt is laid out as the settings file says for the user's company (the roll's
// width) and prints its items as the shop's option says.
TEST_F(MenuNfceTest, ReciboSegueOArquivoDeConfiguracaoEAOpcaoDosItens)
{
    const QString arquivo = ArquivoConfiguracaoNFCe();
    QByteArray antes;
    const bool existia = QFile::exists(arquivo);
    if (QFile f(arquivo); existia && f.open(QIODevice::ReadOnly))
        antes = f.readAll();
    const auto escrever = [&](const QByteArray& texto) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    };
    escrever("[danfe]\r\nlargurapagina=200\r\n");
    tabelasVazias({"cfblob"});
    db->exec("insert into cfblob (nome,status) values ('nfceexibiritens','T')");
    {
        TNFCeMenuFuncoes menu;
        const auto* recibo = dynamic_cast<const TZEDiNFeDANFCeFortes*>(ComponenteNFCe().DANFE());
        ASSERT_NE(recibo, nullptr);
        EXPECT_EQ(recibo->LarguraBobina, 200);
        EXPECT_TRUE(recibo->ImprimeItens);
    }
    db->exec("delete from cfblob where nome='nfceexibiritens'");
    escrever("[danfe]\r\n");
    {
        TNFCeMenuFuncoes menu;
        const auto* recibo = dynamic_cast<const TZEDiNFeDANFCeFortes*>(ComponenteNFCe().DANFE());
        ASSERT_NE(recibo, nullptr);
        EXPECT_EQ(recibo->LarguraBobina, 280);
        EXPECT_FALSE(recibo->ImprimeItens);
    }
    if (existia)
        escrever(antes);
    else
        QFile::remove(arquivo);
}

// A function chosen from the menu replaces it until the window closes: leaving the list's filter,
// cancellation or voiding panel by its "Saída" ends the menu, while applying the filter keeps it.
// The NFC-e screen's own list only hides its panels.
TEST_F(MenuNfceTest, SaidasDosPaineisDaListaFecham)
{
    db->exec("insert into danfe (empresa,numero,tiponfcnfe,autorizacao) values "
             "('LOJA','VN-1','NFC','Autorizado')");
    const auto botao = [](ListaNFCe& l, int qual) {
        return qual == 0 ? l.FiltroSaida : qual == 1 ? l.CancelamentoSaida : l.InutilizarSaida;
    };
    for (int qual = 0; qual < 3; ++qual) {
        SCOPED_TRACE(qual);
        TNFCeMenuFuncoes menu;
        menu.show();
        menu.btnAcessoFiltro->click();
        ListaNFCe& lista = *menu.Lista;
        if (qual == 0) {
            lista.EmissaoInicio->clear();
            lista.EmissaoFim->clear();
            lista.FiltroSigaClick();
            EXPECT_TRUE(menu.isVisible()) << "the filter applied keeps the menu";
        }
        botao(lista, qual)->click();
        EXPECT_FALSE(menu.isVisible());
    }
    ListaNFCe daTela;
    daTela.show();
    for (int qual = 0; qual < 3; ++qual) {
        botao(daTela, qual)->click();
        EXPECT_TRUE(daTela.isVisible()) << qual;
    }
}
