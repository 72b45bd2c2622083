/*
 * Takes one cash desk from NFC-e to CF-e: both tests run venderComSat, whose named steps lean on
 * each other and so can't be reordered. The supervisor's profile and the rights given to the
 * cashier open the way for the SAT's settings, those for the sale, and the sale for its
 * cancellation. The windows met while a click or key is still being handled are answered by
 * handlers set up beforehand; the others are found open afterwards and driven directly. Results
 * are read from the screens, from the messages recorded since a mark, and from the database
 * through value().
 */
#include "venda_caixa.h"

#include "core/session/rights_checks.h"
#include "fiscal/sat/issuing/config_sat.h"
#include "fiscal/sat/ui/form_sat_cfe.h"
#include "platform/widgets/image_gen.h"
#include "registries/staff/direitos_editor.h"
#include "registries/ui/staff/cadastro_vendedor.h"
#include "till/ui/utilitario_caixa.h"
#include "widgets/screen_lists.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTreeWidgetItemIterator>

// A SAT workstation: the shop of the cash-desk sale turns this machine's fiscal profile to the
// CF-e; the cashier's first item asks for the SAT's settings, which name the device's library;
// the next sale is issued as a CF-e by the device, then cancelled on the SAT menu within its time
// limit, and the sale is undone: stock, batch, till and receivables as before it.
class SatCaixaTest : public VendaCaixaTest
{
protected:
    // The second sale's number. The first, VN-00000001/a0, comes from vender() and must still
    // stand at the end, so one more sale made before this one would shift the number and miss
    // every query built on it.
    static constexpr const char* Venda = "VN-00000002/a0";

    // The SAT's window shown, or null.
    TFormSatCFe* telaSat() const { return qobject_cast<TFormSatCFe*>(janelaAberta("TFormSatCFe")); }

    // An ASSERT inside a step leaves just that step's lambda, not this method. What one step hands
    // to the next is kept in the fixture's members, chiefly caixa, and in the database.
    void venderComSat(Jornada& j)
    {
        // The first sale, made under the old profile. It also leaves caixa pointing at an open
        // cash desk, which the next step closes without testing the pointer.
        vender(j);
        j.passo("o supervisor faz desta estação um SAT", [&] {
            caixa->close();
            sair();
            entrar(Supervisor, SenhaSupervisor);
            ASSERT_EQ(NomeUsuario.toUpper(), Supervisor);
            // Set up before the click on BtConfig that opens the window. The checks after that
            // click read what this handler saved.
            dialogos.whenOpened<TConfiguracaoGlobal>([&](TConfiguracaoGlobal& tela) {
                ASSERT_TRUE(tela.MostrarArea("Frente de Caixa"));
                auto* perfil = qobject_cast<QComboBox*>(tela.Controle("configgrl", "modelodocfiscalcx"));
                ASSERT_TRUE(perfil);
                const int sat = perfil->findText("SAT-CFe");
                ASSERT_GE(sat, 0) << "the cash desk offers no SAT profile";
                perfil->setCurrentIndex(sat);
                // setCurrentIndex() alone doesn't emit activated(), which Qt keeps for a choice
                // made by the user, so it is emitted by hand for whatever the screen does on a
                // choice.
                emit perfil->activated(sat);
                ASSERT_TRUE(tela.MostrarArea("Micro Local"));
                QTreeWidget* arvore = tela.Arvore("Micro Local");
                ASSERT_TRUE(arvore);
                // The consumer's note at the end of a sale: the CF-e now, no more the NFC-e.
                for (const char* flag : {"emitirnfcefinalvenda", "emitircfesatfinalvenda"}) {
                    const auto nos = arvore->findItems(flag, Qt::MatchContains | Qt::MatchRecursive);
                    // The search matches part of the text at any depth of the tree, so exactly one
                    // hit is demanded: with two, first() could turn the wrong flag.
                    ASSERT_EQ(nos.size(), 1) << flag;
                    // The same call turns one flag off and the other on, so the outcome depends on
                    // how each stood before: the NFC-e's must be on here and the CF-e's off. The
                    // two ConfigLocalAtiva checks below confirm the result.
                    tela.AlternarFlag(nos.first());
                }
                tela.GravarConfigClick();
                EXPECT_TRUE(mensagens->saw("Alterações Gravadas !!!"));
                tela.accept();
            });
            QTest::mouseClick(botaoDoMenu("Utilitários", "BtConfig"), Qt::LeftButton);
            EXPECT_EQ(value("select modelodocfiscalcx from configgrla0"), "SAT-CFe");
            EXPECT_TRUE(ConfigLocalAtiva("emitircfesatfinalvenda"));
            EXPECT_FALSE(ConfigLocalAtiva("emitirnfcefinalvenda"));
        });
        j.passo("o supervisor dá ao caixa o menu do SAT e o cancelamento", [&] {
            auto* tela =
                qobject_cast<TCadastroVendedor*>(abrirPeloMenu("Tabelas", "Vendedor", "TCadastroVendedor"));
            ASSERT_TRUE(tela);
            // The cashier's row chosen in the list.
            Dataset& pessoas = tela->principal();
            // Stays -1 when the cashier isn't in the list. recNo() counts from one and the grid's
            // rows from zero, so the third record gives row 2.
            int linha = -1;
            for (pessoas.first(); !pessoas.eof(); pessoas.next())
                if (pessoas.fieldByName("apelido").asString().toUpper() == Caixa)
                    linha = pessoas.recNo() - 1;
            ASSERT_GE(linha, 0);
            QAbstractItemModel* modelo = tela->DbgPrincipal->model();
            const QRect celula = tela->DbgPrincipal->visualRect(modelo->index(linha, 0));
            // visualRect() answers in the viewport's coordinates, so the click goes to the
            // viewport and not to the grid. It also has to bring the dataset back to the cashier,
            // since the loop above ran it to its end; the next check proves that before any right
            // is given.
            QTest::mouseClick(tela->DbgPrincipal->viewport(), Qt::LeftButton, {}, celula.center());
            ASSERT_EQ(pessoas.fieldByName("apelido").asString().toUpper(), Caixa);
            tela->mostrarPagina("Direitos de uso no sistema");
            tela->LbTree->setCurrentRow(int(GruposDireitos().indexOf("Estoque")));
            QStringList concedidos;
            // Walks the whole tree, whatever the depth; the iterator gives null after the last
            // node.
            for (QTreeWidgetItemIterator it(tela->TreeDir); *it; ++it) {
                QTreeWidgetItem* no = *it;
                bool doSat = false;
                // Climbs through all the ancestors, because a right may lie several levels below
                // "CFe Sat". Groups are then dropped by their child count, leaving the single
                // rights.
                for (QTreeWidgetItem* acima = no->parent(); acima; acima = acima->parent())
                    doSat = doSat || acima->text(0) == "CFe Sat";
                if (no->childCount() || !doSat)
                    continue;
                // To see the SAT's menu ("Cfesat" > "Ver") and to cancel a sale on it.
                const QString texto = no->text(0);
                // A leaf passes by its own text or by its parent's. parent() can't be null here:
                // doSat is true only when some ancestor was found.
                if (texto != "[2069] Cfesatcancelavenda" && no->parent()->text(0) != "Cfesat")
                    continue;
                // A leaf already showing image 2 is neither double-clicked nor counted, so the
                // count of two below holds only if both rights start with another image.
                if (no->data(0, PapelImagemArvore).toInt() == 2)
                    continue;
                tela->ArvoreDireitosDblClick(no);
                concedidos << texto;
            }
            EXPECT_EQ(concedidos.size(), 2) << concedidos.join(", ").toStdString();
            tela->close();
        });
        j.passo("o primeiro item pede as configurações do SAT, que nomeiam a sua biblioteca", [&] {
            sair();
            entrar(Caixa, SenhaCaixa);
            ASSERT_EQ(NomeUsuario.toUpper(), Caixa);
            // The former cash desk was closed when the profile was changed. From here on caixa is
            // this new window, opened by the cashier, and the remaining steps use it.
            caixa = qobject_cast<TBalcao*>(abrirPeloMenu("Zefra", "ImMenuCaixa", "TBalcao"));
            ASSERT_TRUE(caixa);
            // "... a configuração do SAT é obrigatória! ... Deseja configurar o CFe-SAT"
            mensagens->answer("SIM");
            // Marks where this step's messages begin, so that mensagensDesde() leaves out those of
            // earlier steps. It is taken before the keys, as both messages come while Enter is
            // being handled.
            const int antes = mensagens->count();
            QTest::keyClicks(caixa->DEntrada, Barra);
            QTest::keyClick(caixa->DEntrada, Qt::Key_Return);
            const QStringList ditas = mensagensDesde(antes);
            // The question, then the cash desk's refusal of the item until the SAT is set.
            ASSERT_EQ(ditas.size(), 2) << ditas.join("\n").toStdString();
            EXPECT_TRUE(ditas.at(0).contains("a configuração do SAT é obrigatória"))
                << ditas.at(0).toStdString();
            EXPECT_TRUE(ditas.at(1).contains("defina o solicitado anteriormente"))
                << ditas.at(1).toStdString();
            // These settings are still open after the key press has returned, so they are filled
            // in directly, with no whenOpened handler.
            TFormSatCFe* tela = telaSat();
            ASSERT_TRUE(tela) << "the SAT's settings did not open";
            EXPECT_EQ(tela->windowTitle(), "Configurações Sat");
            EXPECT_EQ(tela->EdCNPJ->text(), "11222333000181") << "the company's CNPJ";
            // Selecting the whole text first makes the typing replace what the field held; the Tab
            // then leaves the field as a person would.
            const auto digitar = [](QLineEdit* e, const QString& texto) {
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, texto);
                QTest::keyClick(e, Qt::Key_Tab);
            };
            // The ASSERT returns from this helper only: a text missing from the list is recorded
            // as a failure, the combo keeps its choice and the step goes on.
            const auto escolher = [](QComboBox* c, const QString& texto) {
                const int i = c->findText(texto);
                ASSERT_GE(i, 0) << texto.toStdString();
                c->setFocus();
                c->setCurrentIndex(i);
                emit c->activated(i);
            };
            // The device's library, called the C way; the shop's normal regime, as its products'
            // ICMS situations say.
            escolher(tela->CbModelo, "satDinamico_cdecl");
            escolher(tela->CbRegTributario, "RTRegimeNormal");
            digitar(tela->EdNomeDLL, QStringLiteral(ZEFRA_TESTE_SAT));
            digitar(tela->EdCodigoAtivacao, "12345678");
            dialogos.answerPrinter(fila.nome);
            QTest::mouseClick(tela->BtDefinirImpressora, Qt::LeftButton);
            EXPECT_EQ(tela->LbImpressora->text(), fila.nome);
            QTest::mouseClick(tela->BtGravar, Qt::LeftButton);
            tela->close();
            // Deferred deletions wait for an event loop, which this code doesn't return to between
            // steps. Sending them now removes a window that deletes itself that way, so a later
            // telaSat() can't find it again.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Read back from the settings file under the company's name, which shows that BtGravar
            // wrote them and not merely that the screen holds them.
            const ConfiguracaoSat lida = LerConfiguracaoSat(ArquivoConfiguracaoSat(), empresa);
            EXPECT_EQ(lida.NomeDLL, QStringLiteral(ZEFRA_TESTE_SAT));
            EXPECT_EQ(lida.CodigoAtivacao, "12345678");
            // The choices are kept as numbers: "satDinamico_cdecl" comes back as 1, and so does
            // "RTRegimeNormal" below.
            EXPECT_EQ(lida.Modelo, 1);
            EXPECT_EQ(lida.RegTributario, 1);
            // The item was not taken while the SAT had no settings.
            EXPECT_EQ(caixa->PnProduto->text(), "  Caixa Livre");
        });
        j.passo("a venda pelo código de barras, agora aceita", [&] {
            dialogos.whenOpened<TGeralValidade>([&](TGeralValidade& d) {
                ASSERT_EQ(d.lotes().recordCount(), 1);
                d.lotes().first();
                d.EfetivaTransferencia();
            });
            const int antes = mensagens->count();
            QTest::keyClicks(caixa->DEntrada, Barra);
            QTest::keyClick(caixa->DEntrada, Qt::Key_Return);
            // The same keys drew two messages before the settings were saved; an empty list shows
            // that the item now goes straight in.
            EXPECT_EQ(mensagensDesde(antes), QStringList());
            EXPECT_EQ(caixa->TotalDisplay->text(), "18,90");
        });
        j.passo("o pagamento em dinheiro e o CF-e autorizado pelo SAT", [&] {
            // The change window: 20,00 paid for 18,90 leaves 1,10 to give back. All handlers and
            // answers are laid ready before F5, since that one key runs the payment and the issue
            // to their end.
            dialogos.whenOpened<TGeralTroco>(
                [&](TGeralTroco& d) { QTest::mouseClick(d.TrocoOk, Qt::LeftButton); });
            // The consumer's CPF for the note, typed at the cash desk's prompt; "deseja imprimir
            // A4 ?": the receipt is the CF-e's.
            digitarCpfNaNota("111.444.777-35", "JOSE DE SOUZA");
            mensagens->answer("NAO");
            dialogos.whenOpened<TCxPagamento>([&](TCxPagamento& tela) {
                tela.Valor[0]->setFocus();
                tela.Valor[0]->selectAll();
                QTest::keyClicks(tela.Valor[0], "20,00");
                QTest::keyClick(&tela, Qt::Key_F2);
            });
            const int antes = mensagens->count();
            QTest::keyClick(caixa, Qt::Key_F5);
            // An answer left over would mean a question that never came, and it would be handed to
            // some later question instead.
            EXPECT_TRUE(mensagens->answers.empty()) << "a question was not asked";
            const QStringList ditas = mensagensDesde(antes);
            ASSERT_EQ(ditas.size(), 2) << ditas.join("\n").toStdString();
            EXPECT_TRUE(ditas.at(0).contains("deseja informar CPF")) << ditas.at(0).toStdString();
            EXPECT_TRUE(ditas.at(1).contains("deseja imprimir A4")) << ditas.at(1).toStdString();
            // The sale is stored with model 59, the CF-e's document model, which tells that the
            // new profile decided the issue.
            EXPECT_EQ(
                value(QString("select concat_ws('|',round(total,2),modelo) from venda where numero='%1'")
                          .arg(Venda)),
                "18.90|59");
            const QString cfe =
                value(QString("select xmlautorizado from danfecfe where numero='%1'").arg(Venda));
            ASSERT_FALSE(cfe.isEmpty()) << "the sale has no authorised CF-e";
            EXPECT_TRUE(cfe.contains("<vCFe>18.90</vCFe>")) << cfe.toStdString();
            EXPECT_TRUE(cfe.contains("CLONAZEPAM 2MG 30 COMPRIMIDOS"));
            // The CPF typed for this sale, not the sale customer's from the registry.
            EXPECT_TRUE(cfe.contains("<CPF>11144477735</CPF>")) << cfe.toStdString();
            // Also matters to the next step, where telaSat() must find the window opened from the
            // menu and not one left by the issue.
            EXPECT_EQ(telaSat(), nullptr) << "the SAT's work window stayed open";
            // The product goes from 2 to 1 here, in stock and in batch L0 alike, and must be back
            // at 2 after the cancellation.
            EXPECT_EQ(value("select round(saldo,0) from estoque where codigo='" + codigo + "'"), "1");
            EXPECT_EQ(
                value("select round(saldo,0) from validade where codigo='" + codigo + "' and lote='L0'"),
                "1");
            EXPECT_EQ(caixa->PnProduto->text(), "  Caixa Livre");
        });
        j.passo("o cancelamento no menu do SAT, dentro do prazo", [&] {
            dialogos.whenOpened<TCaixaGeralUtilitario>([&](TCaixaGeralUtilitario& u) {
                auto* botao = u.findChild<TImageGen*>("BtSat");
                // An enabled button shows that the rights given by the supervisor reach this
                // cashier's session.
                ASSERT_TRUE(botao && botao->isEnabled()) << "the cashier cannot reach the SAT";
                QTest::mouseClick(botao, Qt::LeftButton);
                u.accept();
            });
            QTest::keyClick(caixa, Qt::Key_F11);
            TFormSatCFe* tela = telaSat();
            ASSERT_TRUE(tela) << "the SAT menu did not open";
            auto* cancelar = tela->PnMenu->findChild<QPushButton*>("BtCancelarVenda");
            ASSERT_TRUE(cancelar && cancelar->isEnabled());
            // This click only turns to the entry panel; the cancellation itself is asked with
            // BtGravarEntrada below.
            QTest::mouseClick(cancelar, Qt::LeftButton);
            ASSERT_EQ(tela->Paineis->currentWidget(), tela->PnEntrada);
            // The panel offers the cash desk's last sale.
            EXPECT_EQ(tela->EdEntrada->text(), Venda);
            const int antes = mensagens->count();
            QTest::mouseClick(tela->PnEntrada->findChild<QPushButton*>("BtGravarEntrada"), Qt::LeftButton);
            const QStringList ditas = mensagensDesde(antes);
            for (const QString& m : ditas)
                EXPECT_FALSE(m.contains("Não foi possível")) << ditas.join("\n").toStdString();
            // coalesce() keeps out the rows where the column is null. The count takes in the whole
            // table, so it also shows that no other CF-e was cancelled.
            EXPECT_EQ(value("select count(*) from danfecfe where coalesce(xmlcancelado,'')<>''"), "1")
                << "the device's cancellation was not stored";
            tela->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        j.passo("a venda desfeita: estoque, lote, caixa e recebimentos como antes", [&] {
            // The undone sale is removed from venda, not marked there, while the cancelled CF-e
            // stays in danfecfe, as the step before has checked.
            EXPECT_EQ(value(QString("select count(*) from venda where numero='%1'").arg(Venda)), "0")
                << "the sale still stands as sold";
            EXPECT_EQ(value("select round(saldo,0) from estoque where codigo='" + codigo + "'"), "2");
            EXPECT_EQ(
                value("select round(saldo,0) from validade where codigo='" + codigo + "' and lote='L0'"),
                "2");
            // The number is searched inside documento, so entries that carry it within a longer
            // text are caught too; the cash entries below are searched the same way.
            EXPECT_EQ(value(QString("select count(*) from recpag where documento like '%1%'").arg(Venda)),
                      "0");
            EXPECT_EQ(value(QString("select count(*) from caixa where documento like '%1%'").arg(Venda)),
                      "0");
            // The first sale, with its NFC-e, stands.
            EXPECT_EQ(value("select round(total,2) from venda where numero='VN-00000001/a0'"), "18.90");
        });
    }
};

TEST_F(SatCaixaTest, UmaVendaNoSatECancelada)
{
    Jornada j;
    venderComSat(j);
}

// GoogleTest passes over a DISABLED_ test unless asked to run such tests. The journey is the same
// one, followed by the printout of its steps.
TEST_F(SatCaixaTest, DISABLED_DesempenhoDoSat)
{
    Jornada j;
    venderComSat(j);
    j.imprimir("Uma estação SAT, passo a passo:");
}
