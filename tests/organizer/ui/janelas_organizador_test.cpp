#include "admin/ui/visualizar.h"
#include "core/files/ajuda.h"
#include "core/services/mensagem.h"
#include "organizer/listagens_organizador.h"
#include "organizer/ui/agenda_visita.h"
#include "organizer/ui/cliente_potencial.h"
#include "organizer/ui/gestao_atividade.h"
#include "organizer/ui/janelas_organizador.h"
#include "organizer/ui/responsabilidades_janelas.h"
#include "organizer/ui/troper_janelas.h"
#include "organizer/ui/velocidade_atividade.h"

#include "boleto/receivables/dados_banco_conta.h"
#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/net/servicos_rede.h"
#include "core/services/alerta_troper.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/session/qv_tempo.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "finance/ganchos_financeiro.h"
#include "platform/ui/silent_abort.h"
#include "printing/smtp_fixture.h"
#include "printing/ui/email_enviar.h"
#include "printing/ui/email_enviar_regras.h"
#include "printing/ui/email_sender.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/consulta_cnpj.h"
#include "schema/table_registry.h"
#include "support/disco_cheio.h"
#include "support/zefra_test.h"
#include "tables/ui/janelas_tabelas.h"
#include "tables/ui/tabelas_admin.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/janela_retorno_estoque.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The prospects registry on screen (the last one shown), or none.
TClientePotencial* RegistroProspectosAberto()
{
    TClientePotencial* registro = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<TClientePotencial*>(w); r && r->isVisible())
            registro = r;
    return registro;
}

// The texts of the report the last preview showed.
QStringList TextosDoRelatorio()
{
    QStringList textos;
    for (const auto& pagina : RelatorioAtual()->pages)
        for (const auto& item : pagina.items)
            textos << item.text;
    return textos;
}

// The windows as the user reaches them: the login's messenger, the registry and the agenda.
class JanelasOrganizadorTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; } // the user's companies and salespeople lists
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"conversa", "conversahst",
                 "usuario",  "vendedor",
                 "atendcli", "clipot",
                 "cliente",  "venda",
                 "os",       "agenda",
                 "andamat",  "contador",
                 "concluid", "icatividade",
                 "empresa",  "setor",
                 "recpag",   "andamhs",
                 "priori",   "hstconta",
                 "formapag", "vendedoratividade",
                 "assunto",  "cfblob"});
        sessao = JanelasDaSessao();
        alerta = AlertaTroperRegistrado();
        troperAtivo = Settings().flag("TroperAtivo");
        RegistrarJanelasOrganizador();
        // The companies this workstation's user may work for: one.
        QvDbGlobal().Tmp.execute("create table " + EmpresasDoUsuario() + " (Descricao varchar(15))");
        QvDbGlobal().Tmp.execute("insert into " + EmpresasDoUsuario() + " values ('LOJA')");
        NomeUsuario = "ANA";
        // The cases that give ANA a staff row give it this code (the table's first rows, the
        // installation's own staff, hold the lowest).
        IdVendedorUsuario = "41";
        direitos = EstadoVariaveis().ListaDireitos;
        EstadoVariaveis().ListaDireitos = {
            "clientepotencialincluir",  "clientepotencialexcluir", "clientepotencialconverter",
            "clientepotencialimprimir", "agendavisitaver",         "agendavisitaincluir",
            "agendavisitaalterar",      "agendavisitaexcluir",     "cliveroutrovendedor"};
    }
    void TearDown() override
    {
        FecharJanelaTropper();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TTroperDialogo*>(w) || qobject_cast<TClientePotencial*>(w) ||
                qobject_cast<TAgendaVisita*>(w) || qobject_cast<TParlenkOrganizerGestaoAtividade*>(w) ||
                qobject_cast<TQvVelocidade*>(w) || qobject_cast<TParlenkOrganizerGestaoResumoPessoal*>(w))
                w->close();
            else if (qobject_cast<TPreImprimeNovo*>(w))
                delete w;
        RelatorioAtual().reset();
        delete &JanelaTroperDisplay();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        JanelasDaSessao() = sessao;
        AlertaTroperRegistrado() = alerta;
        Settings().set("TroperAtivo", troperAtivo);
        LimparJanelasRegistradas();
        EstadoVariaveis().ListaDireitos = direitos;
        QvDbGlobal().Tmp.execute("drop table if exists " + EmpresasDoUsuario());
        ZefraTest::TearDown();
    }
    static QString EmpresasDoUsuario() { return "tempempresav" + CodigoMaquina; }
    // An activity ANA creates for "Farmácia Central", answered by `responsavel`.
    ResultadoAtividade novaAtividade(const QString& responsavel, const QStringList& acompanhantes = {},
                                     double total = 0)
    {
        NovaAtividade n;
        n.cliente = "Farmácia Central";
        n.contato = "Zé";
        n.prioridade = "NORMAL";
        n.assunto = "Balcão";
        n.resumoProblema = "Instalação";
        n.prazo = QDateTime::currentDateTime().addDays(2);
        n.problema = "instalar o leitor";
        n.responsavel = responsavel;
        n.acompanhantes = acompanhantes;
        n.total = total;
        return IncluirAtividade(QvDbGlobal().Rede, n, "ANA", QDateTime::currentDateTime(), true);
    }
    // The organizer opened with Ana (sector SUPORTE) as its user, on a new activity of hers.
    TParlenkOrganizerGestaoAtividade* organizadorComAtividade(ResultadoAtividade& r)
    {
        db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
                 "('Ana','ANA','SUPORTE','x','')");
        r = novaAtividade("ANA");
        EXPECT_EQ(r.recusa, QString());
        AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
        TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
        t->selecionar(r.numero);
        return t;
    }
    // Ana's activity answered by Bia, with two staff rows of the nickname "CAIO": a supervisor
    // (code 43) and a clerk (code 44).
    ResultadoAtividade atividadeComDoisCaios()
    {
        db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario,id_vendedor) values "
                 "('Ana','ANA','SUPORTE','x','',41),('Bia','BIA','SUPORTE','x','',42),"
                 "('Caio Chefe','CAIO','VENDAS','x','SUPERVISOR',43),('Caio','CAIO','VENDAS','x','',44)");
        return novaAtividade("BIA");
    }
    // The activities screen opened with its list unfiltered and the activity `numero` selected.
    TParlenkOrganizerGestaoAtividade* gestaoNaAtividade(const QString& numero)
    {
        AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
        TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
        t->FtAcompanhamento->setCurrentText({});
        t->BtFiltroSigaClick();
        t->selecionar(numero);
        return t;
    }
    JanelasSessao sessao;
    JanelaAlertaTroper alerta;
    bool troperAtivo = false;
    QStringList direitos;
};

TEST_F(JanelasOrganizadorTest, LoginAbreOMensageiroQueAvisaDaMensagem)
{
    db->exec("insert into usuario (usuario,dataatividade,sexo) values ('ANA',now(),'F'),('BIA',now(),'F')");
    Settings().set("TroperAtivo", false);
    AbrirMensageiro();
    EXPECT_EQ(JanelaTropper(), nullptr);

    Settings().set("TroperAtivo", true);
    AbrirMensageiro();
    TTropperUsuario* lista = JanelaTropper();
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->isVisible());
    // It stands along the screen's right edge, wholly on the screen.
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(lista->geometry().right(), tela.right());
    EXPECT_GE(lista->geometry().right(), tela.right() - 10);
    EXPECT_GE(lista->geometry().left(), tela.left());
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    ASSERT_EQ(lista->Tree->topLevelItemCount(), 1);
    EXPECT_EQ(lista->Tree->topLevelItem(0)->text(0), "Bia");
    // Bia is on line: her node shows her picture from the list's images (the icons, then one per user).
    auto figura = [](const QIcon& icone) { return icone.pixmap(32, 32).toImage(); };
    ASSERT_EQ(lista->Imagens.size(), 8);
    EXPECT_EQ(figura(lista->Tree->topLevelItem(0)->icon(0)), figura(lista->Imagens[7]));
    EXPECT_NE(figura(lista->Imagens[7]), figura(lista->Imagens[2]));

    // The organizer opens on the user's own entries; "Atividades" on the user's
    // responsibilities, "Gráfico" on the personal summary.
    QTest::mouseClick(lista->BtParlenc, Qt::LeftButton);
    TParlenkOrganizerGestaoAtividade* organizador = TParlenkOrganizerGestaoAtividade::Instancia();
    EXPECT_TRUE(organizador->isVisible());
    EXPECT_EQ(organizador->FtAcompanhamento->currentText(), "ANA");
    organizador->close();
    bool responsabilidades = false;
    dialogos.whenOpened<TFrmQvAtividade>([&](TFrmQvAtividade& j) {
        responsabilidades = true;
        j.reject();
    });
    QTest::mouseClick(lista->ImAtividade, Qt::LeftButton);
    EXPECT_TRUE(responsabilidades);
    QTest::mouseClick(lista->ImGrafico, Qt::LeftButton);
    bool resumo = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        resumo = resumo || (qobject_cast<TParlenkOrganizerGestaoResumoPessoal*>(w) && w->isVisible());
    EXPECT_TRUE(resumo);
    EXPECT_FALSE(mensagens->saw("não está disponível"));

    // The list cannot be closed from its own window.
    lista->close();
    EXPECT_TRUE(lista->isVisible());
    // Nor maximised: from normal the command is ignored, from minimised it restores the window.
    lista->showMaximized();
    EXPECT_FALSE(lista->isMaximized());
    EXPECT_FALSE(lista->isMinimized());
    lista->showMinimized();
    lista->showMaximized();
    EXPECT_FALSE(lista->isMaximized());
    EXPECT_FALSE(lista->isMinimized());
    lista->showMinimized();
    EXPECT_TRUE(TrazerMensageiro());
    EXPECT_FALSE(lista->isMinimized());

    db->exec("insert into conversa (usuarioorigem,usuariodestino,datahoraenviado,assunto) values "
             "('BIA','ANA',now(),'oi')");
    lista->VerificaMensagem();
    TTroperDisplay& aviso = JanelaTroperDisplay();
    EXPECT_TRUE(aviso.isVisible());
    EXPECT_EQ(aviso.LbDisplay->text(), "Mensagem\nde\nBia");
    EXPECT_EQ(lista->Tree->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 3);
    EXPECT_EQ(figura(lista->Tree->topLevelItem(0)->icon(0)), figura(lista->Imagens[3]));

    // A click on the alert opens the conversation, which reads the message; with it open, the
    // next polling shows no alert.
    aviso.hide();
    aviso.Abrir();
    TTroperDialogo* conversa = TTropperUsuario::Conversa("Bia");
    ASSERT_TRUE(conversa);
    EXPECT_TRUE(conversa->rich->toPlainText().contains("oi"));
    EXPECT_EQ(conversa->PnNomeOutro->text(), "sem nome");
    db->exec("insert into conversa (usuarioorigem,usuariodestino,datahoraenviado,assunto) values "
             "('BIA','ANA',now(),'de novo')");
    lista->VerificaMensagem();
    EXPECT_FALSE(aviso.isVisible());

    // Other subsystems use the alert as a plain notice.
    MostrarAlertaTroper("Backup concluído", {}, {}, Qt::white, Qt::black, -1);
    EXPECT_EQ(aviso.LbDisplay->text(), QString::fromUtf8("Backup concluído"));
    EXPECT_FALSE(aviso.PnClick->isVisible());

    FecharMensageiro();
    EXPECT_EQ(JanelaTropper(), nullptr);
    EXPECT_EQ(TTropperUsuario::Conversa("Bia"), nullptr);
}

TEST_F(JanelasOrganizadorTest, OrganizadorIncluiEncaminhaCientificaEConclui)
{
    db->exec("insert into vendedor (id_vendedor,nome,apelido,setor,direitosenha,tipousuario) values "
             "(41,'Ana','ANA','SUPORTE','x',''),"
             "(42,'Bia','BIA','VENDAS','x','')");
    db->exec("insert into priori (prioridade) values ('NORMAL'),('URGENTE')");
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    ASSERT_TRUE(t->isVisible());
    EXPECT_TRUE(t->windowTitle().startsWith(" 0 Atividade(s) "));
    EXPECT_EQ(t->TreeAtividade->topLevelItem(0)->text(0), "Setor");

    // Inclusion: a refusal keeps the panel; the full form writes the activity and selects it.
    QTest::mouseClick(t->Incluir, Qt::LeftButton);
    ASSERT_TRUE(t->PnInclusao->isVisible());
    t->IncluirCliente->setText("Farmácia d'Oeste");
    t->IncluirContato->setText("Zé");
    t->IncluirAssunto->setText("Balcão");
    t->IncluirProblema->setText("Instalação");
    t->IncluirDescricaoProblema->setPlainText("instalar o leitor");
    // The inclusion proposes no priority: one is chosen.
    EXPECT_EQ(t->IncluirPrioridade->currentText(), QString());
    // Each refusal sends the focus back to the input concerned.
    auto focado = [t](QWidget* w) { return t->focusWidget() == w || w->isAncestorOf(t->focusWidget()); };
    QTest::mouseClick(t->SigaInclusao, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw(", Prioridade não pode ficar em branco !!!"));
    EXPECT_TRUE(focado(t->IncluirPrioridade));
    t->IncluirPrioridade->setCurrentText("NORMAL");
    // The deadline starts empty: none is proposed, one is typed.
    EXPECT_EQ(t->IncluirPrazo->text().trimmed(), QString());
    QTest::mouseClick(t->SigaInclusao, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("ANA a data do Prazo está Incorreta, por favor Verifique."));
    EXPECT_TRUE(t->PnInclusao->isVisible());
    EXPECT_TRUE(focado(t->IncluirPrazo));
    t->IncluirPrazo->setDateTime(QDateTime(QDate::currentDate().addDays(2), QTime(17, 30)));
    QTest::mouseClick(t->SigaInclusao, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw(", Responsável não pode ficar em branco !!!"));
    EXPECT_TRUE(focado(t->IncluirResponsavel));
    EXPECT_TRUE(t->PnInclusao->isVisible());
    t->IncluirResponsavel->setCurrentText("ANA");
    QTest::mouseClick(t->SigaInclusao, Qt::LeftButton);
    ASSERT_FALSE(t->PnInclusao->isVisible());
    EXPECT_EQ(value("select time(prazoconclusao) from atendcli"), "17:30:00");
    const QString numero = value("select numero from atendcli");
    EXPECT_EQ(value("select cliente from atendcli"), "Farmácia d'Oeste");
    ASSERT_EQ(t->Atual.numero, numero);
    EXPECT_TRUE(t->PgSub->isVisible());
    ASSERT_EQ(t->DbgAcompanhamento->rowCount(), 2);

    // The listings print what the tree lists, the activity's text under it with the summary kind.
    RelatorioAtual().reset();
    t->BtPreview->click();
    ASSERT_TRUE(t->PnImprimir->isVisible());
    t->CbTipoListagem->setCurrentText("Listagem Sintética com Resumo da Atividade");
    t->SigaImprimir->click();
    ASSERT_TRUE(RelatorioAtual());
    {
        const QStringList textos = TextosDoRelatorio();
        EXPECT_TRUE(textos.contains("Registro de Atividades Sintético"));
        EXPECT_TRUE(textos.contains(numero)) << textos.join('|').toStdString();
        EXPECT_TRUE(textos.join('|').contains("instalar o leitor"));
    }
    RelatorioAtual().reset();
    // The service note: two copies of the activity and its customer, the contact on the upper one.
    db->exec(
        "insert into cliente (fantasia,apelido,endereco,bairro,referencia,fonecomercial,foneresidencial) "
        "values ('Farmácia d''Oeste','Seu Zé','Rua A 1','Centro','perto da praça','7133330000','')");
    t->BtPreview->click();
    t->CbTipoListagem->setCurrentText("Nota de Serviço");
    t->SigaImprimir->click();
    ASSERT_TRUE(RelatorioAtual());
    {
        const QStringList textos = TextosDoRelatorio();
        EXPECT_EQ(textos.count(numero), 2) << textos.join('|').toStdString();
        EXPECT_EQ(textos.count("Farmácia d'Oeste"), 2);
        EXPECT_EQ(textos.count("Rua A 1 Centro, perto da praça"), 2);
        EXPECT_EQ(textos.count("Seu Zé"), 1);
        EXPECT_EQ(textos.count("instalar o leitor"), 2);
        EXPECT_TRUE(textos.contains("Número:") && textos.contains("Numero:"));
        EXPECT_TRUE(textos.contains("Solucionador:"));
    }
    RelatorioAtual().reset();

    // The related document: none yet; a receivable reference gives its menu entry.
    t->BtRelacao->click();
    EXPECT_TRUE(mensagens->saw(" não existem documentos associados a esta atividade !!!"));
    db->exec("insert into recpag (recno,documento) values (900,'X')");
    db->exec("update atendcli set objeto='FIN=[900]'");
    t->TreeAtividadeChange();
    t->BtRelacao->click();
    ASSERT_EQ(t->ModuloVinculado->actions().size(), 1);
    EXPECT_EQ(t->ModuloVinculado->actions().front()->text(), "Financeiro");
    t->ModuloVinculado->hide();
    db->exec("update atendcli set objeto='FIN=[901]'");
    t->TreeAtividadeChange();
    t->BtRelacao->click();
    EXPECT_TRUE(mensagens->saw("não foi encontrado nenhum documento relacionado a [FIN=[901]] !!!"));
    db->exec("update atendcli set objeto=''");
    t->TreeAtividadeChange();

    // The payment page: nothing to launch with a value of zero; the boleto issue finds no entry.
    t->PgSub->setCurrentIndex(2);
    t->BtPagamento->click();
    EXPECT_TRUE(mensagens->saw(" não é possível gerar pagamento com Valor zerado !!!"));
    db->exec("update atendcli set total=10");
    t->TreeAtividadeChange();
    t->BtPagamento->click();
    EXPECT_TRUE(mensagens->saw("a função [Plano de pagamento da venda] não está disponível"));
    t->BtBoleto->click();
    EXPECT_TRUE(mensagens->saw("não foram encontrados registros para gerar boleto"));
    db->exec("insert into recpag (empresa,cliente,documento,valorprevisto,datavencimento) values ('SUPORTE',"
             "'Farmácia d''Oeste','" +
             numero + "-01',10,'2026-12-20')");
    t->Debitos();
    ASSERT_EQ(t->DbgRecPag->rowCount(), 1);
    EXPECT_EQ(t->DbgRecPag->item(0, 1)->text(), "20/12/2026");
    EXPECT_EQ(t->DbgRecPag->item(0, 2)->text(), "10,00");
    t->PgSub->setCurrentIndex(0);

    // The responsibility buttons say what they do.
    for (const auto& [botao, dica] :
         {std::pair{t->BtEncaminhar, "Encaminha o Atendimento para outro Responsável"},
          std::pair{t->BtNovoAcompanhamento, "Novo Acompanhamento"},
          std::pair{t->BtCapturar, "Capturar a Responsabilidade do Atendimento"}})
        EXPECT_EQ(botao->toolTip(), QString::fromUtf8(dica)) << botao->objectName().toStdString();

    // Forwarding to BIA through the panel.
    QTest::mouseClick(t->BtEncaminhar, Qt::LeftButton);
    ASSERT_TRUE(t->PnNovoAndamento->isVisible());
    EXPECT_FALSE(t->LbResponsavel->isHidden());
    t->CbResponsavel->setCurrentText("BIA");
    QTest::mouseClick(t->SigaNovoAndamento, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw(", defina o Descrição do Andamento !!!"));
    t->MemoAndamento->setPlainText("com você");
    // The calendar beside the new deadline gives the day of every entry written.
    dialogos.whenOpened<TCalendario>([](TCalendario& c) {
        c.CalendarioData->setSelectedDate(QDate(2031, 6, 3));
        c.BtOkClick();
    });
    t->ImPrazoAndamento->click();
    EXPECT_TRUE(t->PrazoAcompanhamento->text().startsWith("03/06/2031 "))
        << t->PrazoAcompanhamento->text().toStdString();
    QTest::mouseClick(t->SigaNovoAndamento, Qt::LeftButton);
    EXPECT_FALSE(t->PnNovoAndamento->isVisible());
    EXPECT_EQ(value("select responsavel from atendcli"), "BIA");
    EXPECT_EQ(value("select date(prazo) from andamat where atendente='BIA'"), "2031-06-03");

    // BIA opens the organizer: seeing her entry stamps it; "Ciente" asks for the first alert.
    NomeUsuario = "BIA";
    t->MostraTela();
    t->FtNumero->setText(numero.mid(3, 8));
    t->BtFiltroSigaClick();
    t->selecionar(numero);
    ASSERT_EQ(t->Atual.numero, numero);
    // Her row in the grid (unseen entries come first, so it moves once seen).
    auto linhaDela = [t] {
        for (int i = 0; i < t->Entradas.size(); ++i)
            if (t->Entradas[i].atendente == "BIA")
                return i;
        return -1;
    };
    int dela = linhaDela();
    ASSERT_GE(dela, 0);
    t->DbgAcompanhamento->setCurrentCell(dela, 0);
    t->CarregarAndamentos();
    dela = linhaDela();
    EXPECT_EQ(value("select lido is not null from andamat where atendente='BIA'"), "1");
    t->DbgAcompanhamentoDblClick(dela, 4); // conclusion before acknowledging: refused
    EXPECT_FALSE(t->PnConclusao->isVisible());
    EXPECT_TRUE(mensagens->saw(" só pode dar conclusão depois de dar Ciente !!!"));
    EXPECT_EQ(t->DbgAcompanhamento->currentColumn(), 3); // on to "Ciente"
    dela = linhaDela();
    t->DbgAcompanhamentoDblClick(dela, 3);
    ASSERT_TRUE(t->PnPrimeiroLembrete->isVisible());
    EXPECT_EQ(t->PnDisplayAlerta->text(), "Data Hora do Primeiro Alerta");
    // The deadline is ahead: "Prazo" on dark green.
    EXPECT_EQ(t->LbAlerta->text(), "Prazo");
    EXPECT_TRUE(t->LbAlerta->styleSheet().contains("#004000"));
    // The calendar beside the alert writes the day chosen, keeping a time.
    dialogos.whenOpened<TCalendario>([](TCalendario& c) {
        c.CalendarioData->setSelectedDate(QDate(2031, 5, 2));
        c.BtOkClick();
    });
    t->Image1->click();
    EXPECT_TRUE(t->AlertaData->text().startsWith("02/05/2031 ")) << t->AlertaData->text().toStdString();
    t->AlertaData->setText("01/01/2000 10:00");
    QTest::mouseClick(t->SigaPrevisaoAlerta, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("não pode ser menor que a data hora atual"));
    t->AlertaData->setText(QDateTime::currentDateTime().addSecs(3600).toString("dd/MM/yyyy hh:mm"));
    QTest::mouseClick(t->SigaPrevisaoAlerta, Qt::LeftButton);
    EXPECT_FALSE(t->PnPrimeiroLembrete->isVisible());
    EXPECT_EQ(value("select ciente is not null from andamat where atendente='BIA'"), "1");

    // Her conclusion with the solution and the return to the customer archives the activity.
    dela = linhaDela();
    t->DbgAcompanhamentoDblClick(dela, 4);
    ASSERT_TRUE(t->PnConclusao->isVisible()) << mensagens->last().text.toStdString();
    EXPECT_EQ(t->LbConclusaoAtividade->text(), "Conclusão da Atividade " + numero);
    EXPECT_TRUE(t->DadosConclusao->toPlainText().isEmpty());
    EXPECT_FALSE(t->DBEdit4->text().trimmed().isEmpty());
    t->DadosConclusao->setPlainText("leitor instalado");
    t->DbRetorno->setText(QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm"));
    QTest::mouseClick(t->SigaConclusao, Qt::LeftButton);
    EXPECT_EQ(value("select count(*) from atendcli"), "0");
    EXPECT_EQ(value("select solucao from concluid where numero='" + numero + "'"), "leitor instalado");
    QTest::mouseClick(t->BtAtivo, Qt::LeftButton);
    EXPECT_FALSE(t->Incluir->isEnabled());
    EXPECT_TRUE(t->windowTitle().startsWith(" 1 Atividade(s) "));

    // "Rapidez" opens the statistics; its archived activity opens back in the archive view.
    db->exec("update concluid set empresa='LOJA',inicio=now()-interval 2 hour where numero='" + numero + "'");
    t->Velocidade->click();
    TQvVelocidade* velocidade = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TQvVelocidade*>(w))
            velocidade = v;
    ASSERT_TRUE(velocidade);
    velocidade->GraficoInicio->setText(
        QDateTime::currentDateTime().addDays(-3).toString("dd/MM/yyyy hh:mm:ss"));
    velocidade->GraficoFim->setText(QDateTime::currentDateTime().addSecs(60).toString("dd/MM/yyyy hh:mm:ss"));
    QTest::mouseClick(velocidade->Siga, Qt::LeftButton);
    EXPECT_TRUE(velocidade->GraficoConclusao->chart()->title().endsWith(" = 1"));
    ASSERT_EQ(velocidade->DbgAtendimento->rowCount(), 1);
    EXPECT_EQ(velocidade->DbgAtendimento->item(0, 0)->text(), numero);
    EXPECT_EQ(velocidade->PnAtendimento->title(), "Total por Responsável");
    EXPECT_TRUE(velocidade->PnMedia->title().startsWith("Média da Empresa = "));
    EXPECT_TRUE(velocidade->GraficoTempoMedio->chart()->title().endsWith(
        velocidade->PnMedia->title().mid(QString("Média da Empresa = ").size())));
    QTest::mouseClick(t->BtAtivo, Qt::LeftButton); // back to the open view
    velocidade->DbgAtendimentoDblClick(0);
    EXPECT_EQ(t->Tabelas.atividade, "concluid");
    EXPECT_EQ(t->FtNumero->text(), numero);
    EXPECT_TRUE(t->windowTitle().startsWith(" 1 Atividade(s) "));
    velocidade->close();
    t->close();
}

// The statistics open maximised on their first page; the calendar picture beside each box of the
// period writes the day picked into its own box, keeping a time there.
TEST_F(JanelasOrganizadorTest, EstatisticaAbreMaximizadaComCalendarioNoPeriodo)
{
    AbrirJanela("TQvVelocidade", "Estatística das atividades");
    TQvVelocidade* velocidade = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TQvVelocidade*>(w))
            velocidade = v;
    ASSERT_TRUE(velocidade);
    EXPECT_TRUE(velocidade->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(velocidade->Paginas->currentIndex(), 0);
    const QString fimAntes = velocidade->GraficoFim->text();
    const struct
    {
        QToolButton* figura;
        QLineEdit* caixa;
        QDate dia;
    } casos[] = {{velocidade->Image2, velocidade->GraficoInicio, QDate(2026, 11, 3)},
                 {velocidade->Image1, velocidade->GraficoFim, QDate(2026, 11, 20)}};
    for (const auto& c : casos) {
        bool aberto = false;
        dialogos.whenOpened<TCalendario>([&](TCalendario& cal) {
            aberto = true;
            cal.CalendarioData->setSelectedDate(c.dia);
            cal.BtOkClick();
        });
        c.figura->click();
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(c.caixa->text().startsWith(c.dia.toString("dd/MM/yyyy") + " "))
            << c.caixa->text().toStdString();
        if (c.caixa == velocidade->GraficoInicio) {
            EXPECT_EQ(velocidade->GraficoFim->text(), fimAntes) << "the other box keeps its date";
        }
    }
    // The picked period is the one computed, though the picker leaves the seconds blank.
    db->exec("delete from concluid");
    db->exec(
        "insert into concluid (numero,empresa,responsavel,atendente,resumoproblema,inicio,retornocliente) "
        "values ('AT-00000009/26','LOJA','BIA','ANA','Visita','2026-11-10 08:00:00','2026-11-10 10:00:00'),"
        "('AT-00000010/26','LOJA','BIA','ANA','Visita','2026-11-25 08:00:00','2026-11-25 10:00:00')");
    velocidade->SigaGraficoClick();
    EXPECT_EQ(velocidade->GraficoConclusao->chart()->title(), "Concluído de 03/11/2026 até 20/11/2026 = 1");
    // Shown again, the screen is back on its first page.
    velocidade->Paginas->setCurrentIndex(3);
    velocidade->hide();
    velocidade->show();
    EXPECT_EQ(velocidade->Paginas->currentIndex(), 0);
    velocidade->close();
}

TEST_F(JanelasOrganizadorTest, ConversaDistribuiParaOsMarcados)
{
    db->exec("insert into usuario (usuario,dataatividade,sexo) values ('ANA',now(),'F'),('BIA',now(),'F'),"
             "('CAIO',null,'M'),('DOLMEX',now(),'M')");
    TTroperDialogo* conversa = TTropperUsuario::AbrirConversa("Bia");
    conversa->BtDistribuirClick();
    ASSERT_EQ(conversa->CbOnLine->count(), 1);
    ASSERT_EQ(conversa->CbOffLine->count(), 1);
    EXPECT_EQ(conversa->CbOnLine->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(conversa->BtMarcarOnLine->text(), "Desmarcar Todos");
    conversa->BtMarcarOffLineClick();
    EXPECT_EQ(conversa->CbOffLine->item(0)->checkState(), Qt::Checked);
    conversa->MemoDigitacao->setPlainText("reunião às 10h");
    conversa->BtDistribuirEnviarClick();
    EXPECT_FALSE(conversa->PnDistribuir->isVisible());
    EXPECT_EQ(value("select group_concat(usuariodestino order by recno) from conversa"), "Bia,Caio");

    // A text of blanks is not sent.
    conversa->MemoDigitacao->setPlainText("   ");
    conversa->BtEnviarClick();
    EXPECT_EQ(count("select count(*) from conversa"), 2);
}

// A document's prospect opens on the document's customer, where it may be seen and edited but
// neither put aside nor given a visit; a registry already open gives way to it.
TEST_F(JanelasOrganizadorTest, ProspectoDoDocumentoAbreNoClienteSemStandByNemVisita)
{
    db->exec("insert into clipot (fantasia,nome,id_cliente,empresa) values ('Pet Feliz','Pet Feliz Ltda',1,"
             "'LOJA'),('Outra Loja','Outra Loja Ltda',1,'LOJA')");
    db->exec("insert into vendedor (nome,apelido,empresa) values ('ANA PAULA','ANA','LOJA')");
    AbrirJanela("TClientePotencial", "Cliente Potencial");
    QPointer<TClientePotencial> anterior = RegistroProspectosAberto();
    ASSERT_TRUE(anterior);
    int linhas = -1;
    bool standBy = true, visita = true, anteriorAberto = true;
    dialogos.whenOpened<TClientePotencial>([&](TClientePotencial& r) {
        anteriorAberto = anterior && anterior->isVisible();
        linhas = r.Grade->rowCount();
        standBy = r.BtStandBy->isEnabled();
        visita = r.BtAgendaVisita->isEnabled();
        r.close();
    });
    PedidoDocumento pedido;
    pedido.registro = "Pet Feliz";
    ASSERT_TRUE(AbrirDocumentoRegistrado("ClientePotencial", pedido));
    EXPECT_FALSE(anteriorAberto);
    EXPECT_EQ(linhas, 1);
    EXPECT_FALSE(standBy);
    EXPECT_FALSE(visita);
}

TEST_F(JanelasOrganizadorTest, AbrirCadastroTabelaAbreOProspectoDaChaveComSeusBotoes)
{
    db->exec("insert into clipot (fantasia,nome,id_cliente,empresa) values ('Pet Feliz','Pet Feliz Ltda',1,"
             "'LOJA'),('Outra Loja','Outra Loja Ltda',1,'LOJA')");
    db->exec("insert into vendedor (nome,apelido,empresa) values ('ANA PAULA','ANA','LOJA')");
    int linhas = -1;
    bool standBy = false;
    dialogos.whenOpened<TClientePotencial>([&](TClientePotencial& r) {
        linhas = r.Grade->rowCount();
        standBy = r.BtStandBy->isEnabled();
        r.close();
    });
    // The lookup's edit button hands over the row it shows: the prospect opens on it, a
    // registry of its own (not a document's), so its buttons stay.
    AbrirCadastroTabela("clipot", {}, {}, nullptr, "Pet Feliz");
    EXPECT_EQ(linhas, 1);
    EXPECT_TRUE(standBy);
}

TEST_F(JanelasOrganizadorTest, RegistroConverteEAgendaMarcaVisita)
{
    db->exec("insert into clipot (fantasia,nome,id_cliente,empresa) values ('Pet Feliz','Pet Feliz Ltda',1,"
             "'LOJA')");
    db->exec("insert into vendedor (nome,apelido,empresa,id_vendedor) values ('ANA PAULA','ANA','LOJA',41)");
    AbrirJanela("TClientePotencial", "Cliente Potencial");
    TClientePotencial* registro = RegistroProspectosAberto();
    ASSERT_TRUE(registro);
    ASSERT_EQ(registro->Grade->rowCount(), 1);
    mensagens->answer("SIM"); // convert
    mensagens->answer("SIM"); // book a visit
    QTest::mouseClick(registro->BtConverter, Qt::LeftButton);
    EXPECT_EQ(count("select count(*) from clipot"), 0);
    EXPECT_EQ(count("select count(*) from cliente where fantasia='Pet Feliz'"), 1);
    EXPECT_EQ(registro->Grade->rowCount(), 0);

    TAgendaVisita* agenda = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<TAgendaVisita*>(w); a && a->isVisible())
            agenda = a;
    ASSERT_TRUE(agenda);
    EXPECT_EQ(agenda->CbVendedor->currentText(), "ANA PAULA");
    ASSERT_EQ(agenda->DbgAgenda->rowCount(), 1);
    agenda->AbrirCelula(0, 3, false);
    EXPECT_EQ(agenda->TituloDados->text(), "  Inclusão de agenda");
    EXPECT_FALSE(agenda->BtIncluirNovo->isEnabled());
    // A new booking opens on the customer's name; Enter there goes to the prospect's name without
    // one, to the start with one.
    EXPECT_EQ(agenda->focusWidget(), agenda->EdCliente);
    QTest::keyClick(agenda->EdCliente, Qt::Key_Return);
    EXPECT_EQ(agenda->focusWidget(), agenda->EdClientePotencial);
    agenda->EdCliente->setText("Pet Feliz");
    QTest::keyClick(agenda->EdCliente, Qt::Key_Return);
    EXPECT_EQ(agenda->focusWidget(), agenda->DbHoraInicio);
    // Entering a field out of turn leads back to what it needs first.
    agenda->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(agenda));
    const struct
    {
        const char* nome;
        QString cliente, vendedor;
        QWidget *entra, *fica;
    } ordem[] = {
        {"the prospect's name once a customer is chosen", "Pet Feliz", "ANA PAULA",
         agenda->EdClientePotencial, agenda->EdVendedor},
        {"the staff member without a name", "", "ANA PAULA", agenda->EdVendedor, agenda->EdCliente},
        {"the start without a staff member", "Pet Feliz", "", agenda->DbHoraInicio, agenda->EdVendedor},
        {"the start with both", "Pet Feliz", "ANA PAULA", agenda->DbHoraInicio, agenda->DbHoraInicio},
    };
    for (const auto& caso : ordem) {
        SCOPED_TRACE(caso.nome);
        agenda->Observacao->setFocus();
        agenda->EdCliente->setText(caso.cliente);
        agenda->EdVendedor->setText(caso.vendedor);
        caso.entra->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), caso.fica);
    }
    agenda->EdCliente->setText("Pet Feliz");
    agenda->Observacao->setPlainText("levar amostras");
    agenda->DbHoraInicio->setDateTime(QDateTime(agenda->Segunda.addDays(1), QTime(15, 0)));
    // The visit's end shows once set; a new booking takes it without the right to change one.
    EXPECT_TRUE(agenda->DbDataConclusao->text().isEmpty());
    EstadoVariaveis().ListaDireitos.removeAll("agendavisitaalterar");
    agenda->BtConcluir->click();
    EXPECT_FALSE(mensagens->saw("você não tem direito a alterar Agendanento"));
    EXPECT_TRUE(agenda->Atual.fim.isValid());
    EXPECT_EQ(agenda->DbDataConclusao->text(), agenda->Atual.fim.toString("dd/MM/yyyy hh:mm:ss"));
    EstadoVariaveis().ListaDireitos << "agendavisitaalterar";
    agenda->Atual.fim = {};
    agenda->DbDataConclusao->clear();
    // Booking needs its right.
    EstadoVariaveis().ListaDireitos.removeAll("agendavisitaincluir");
    agenda->SigaDadosClick();
    EXPECT_TRUE(mensagens->saw("você não tem direito a inluir Agendamento"));
    EXPECT_EQ(count("select count(*) from agenda"), 0);
    EstadoVariaveis().ListaDireitos << "agendavisitaincluir";
    // The value and the place are typed on the panel too.
    agenda->EdValor->setText("150,50");
    agenda->EdLocal->setText("Loja do centro");
    mensagens->answer("SIM");
    agenda->SigaDadosClick();
    EXPECT_EQ(value("select concat(fantasia,'|',vendedor,'|',quemmarcou) from agenda"),
              "Pet Feliz|ANA PAULA|ANA");
    EXPECT_EQ(value("select concat(valor=150.5,'|',local) from agenda"), "1|Loja do centro");
    EXPECT_EQ(agenda->DbgAgenda->item(0, 3)->text(), "Pet Feliz");

    // The print panel lists the staff member's open bookings, grouped by staff member.
    for (const QString& layout : {ListagemAgendados, ListagemAgendadosObservacao}) {
        RelatorioAtual().reset();
        QTest::mouseClick(agenda->BtImprimir, Qt::LeftButton);
        agenda->CbTipoListagem->setCurrentText(layout);
        agenda->DataInicioImp->setText(agenda->Segunda.toString("dd/MM/yyyy") + " 00:00:01");
        agenda->DataFimImp->setText(agenda->Segunda.addDays(6).toString("dd/MM/yyyy") + " 23:59:59");
        QTest::mouseClick(agenda->SigaImprimir, Qt::LeftButton);
        ASSERT_TRUE(RelatorioAtual());
        const QStringList textos = TextosDoRelatorio();
        EXPECT_TRUE(textos.contains("Clientes Agendados"));
        EXPECT_TRUE(textos.contains("Pet Feliz"));
        EXPECT_TRUE(textos.contains(layout == ListagemAgendados ? "Endereço" : "levar amostras"))
            << textos.join('|').toStdString();
    }

    agenda->AbrirCelula(0, 3, false);
    EXPECT_EQ(agenda->TituloDados->text(), "  Alteração de Visita");
    EXPECT_TRUE(agenda->LbMarcou->text().endsWith(" - ANA")) << agenda->LbMarcou->text().toStdString();
    EXPECT_TRUE(agenda->LbConfirmou->text().isEmpty());
    EXPECT_EQ(agenda->EdValor->text(), "150,50");
    EXPECT_EQ(agenda->EdLocal->text(), "Loja do centro");
    // "&Incluir Novo" books the panel's data as a new visit, the one shown left as it is; the slot
    // already booked is refused before the question.
    ASSERT_TRUE(agenda->BtIncluirNovo->isEnabled());
    int vistas = mensagens->count();
    QTest::mouseClick(agenda->BtIncluirNovo, Qt::LeftButton);
    EXPECT_EQ(mensagens->count(), vistas + 1);
    EXPECT_TRUE(mensagens->last().text.contains("não é possível Duplicar"))
        << mensagens->last().text.toStdString();
    EXPECT_EQ(count("select count(*) from agenda"), 1);
    agenda->DbHoraInicio->setDateTime(QDateTime(agenda->Segunda.addDays(1), QTime(17, 0)));
    mensagens->answer("SIM");
    QTest::mouseClick(agenda->BtIncluirNovo, Qt::LeftButton);
    EXPECT_EQ(
        value("select group_concat(concat(fantasia,' ',time(datainicio)) order by datainicio) from agenda"),
        "Pet Feliz 15:00:00,Pet Feliz 17:00:00");
    db->exec("delete from agenda where time(datainicio)='17:00:00'");
    agenda->BtMontarClick();
    agenda->AbrirCelula(0, 3, false);
    EXPECT_EQ(agenda->TituloDados->text(), "  Alteração de Visita");
    // An activity as the document opens in the organizer, filtered by its number.
    agenda->VendaGerada->setText("AT-00000001/26");
    agenda->LbDocumentoClick();
    TParlenkOrganizerGestaoAtividade* organizador = TParlenkOrganizerGestaoAtividade::Instancia();
    EXPECT_TRUE(organizador->isVisible());
    EXPECT_EQ(organizador->FtNumero->text(), "AT-00000001/26");
    EXPECT_TRUE(organizador->windowTitle().contains("[Número = AT-00000001/26]"));
    organizador->close();
    EstadoVariaveis().ListaDireitos.removeAll("agendavisitaalterar");
    agenda->BtConfirmadoClick();
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar Agendanento"));
    EXPECT_EQ(value("select coalesce(quemconfirmou,'')  from agenda"), "");
    // Concluding the booking shown asks the same right.
    agenda->BtConcluir->click();
    EXPECT_FALSE(agenda->Atual.fim.isValid());
    EXPECT_TRUE(agenda->DbDataConclusao->text().isEmpty());
    EstadoVariaveis().ListaDireitos << "agendavisitaalterar";
    agenda->BtConfirmadoClick();
    EXPECT_EQ(value("select quemconfirmou from agenda"), "ANA");
    // The confirmed visit's cell takes the colours of the top bar's key "Confirmado".
    {
        const QTableWidgetItem* celula = agenda->DbgAgenda->item(0, 3);
        ASSERT_TRUE(celula);
        EXPECT_EQ(agenda->LbConfirmado->text(), "Confirmado");
        EXPECT_EQ(celula->background().color(), agenda->LbConfirmado->palette().color(QPalette::Window));
        EXPECT_EQ(celula->foreground().color(), agenda->LbConfirmado->palette().color(QPalette::WindowText));
        EXPECT_EQ(celula->background().color(), QColor(Qt::blue));
    }
    // A booking of an organizer activity without a receivable: the notice is red.
    db->exec("update agenda set vendagerada='AT-00000009/26'");
    agenda->AbrirCelula(0, 3, false);
    EXPECT_TRUE(agenda->LbConfirmou->text().endsWith(" - ANA")) << agenda->LbConfirmou->text().toStdString();
    mensagens->answer("SIM");
    agenda->BtExcluirClick();
    EXPECT_EQ(count("select count(*) from agenda"), 0);
    EXPECT_TRUE(mensagens->saw("Exclusão de Agendamento realizado com sucesso."));
    EXPECT_EQ(mensagens->last().colour, Vermelho);
}

} // namespace

namespace {

TEST_F(JanelasOrganizadorTest, EmailAoProspectoPeloServidorLocal)
{
    using namespace smtp_teste;
    Certificados certificados;
    ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    QDir().mkpath(PastaSistema);
    // The window writes the page into the program's folder, where the program runs.
    QDir::setCurrent(PastaSistema);
    // The internet probe reaches a local peer: its listening socket accepts the connection.
    QTcpServer sonda;
    ASSERT_TRUE(sonda.listen(QHostAddress::LocalHost));
    RestaurarServicosRede();
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = sonda.serverPort();
    TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
    AssinaturaEmailUsuario = "ana@exemplo.com.br";
    db->exec("insert into clipot (fantasia,nome,email,id_cliente) values ('Pet "
             "D''Ouro','Pet','pet@exemplo.com.br',1)");

    auto* registro = new TClientePotencial;
    registro->MontarLista();
    registro->show();
    dialogos.answerInput("Bom dia,\nsegue nossa proposta.");
    bool enviado = false;
    QString destino, assunto;
    bool assuntoFixo = true;
    dialogos.whenOpened<TFormEmailEnviar>([&](TFormEmailEnviar& janela) {
        destino = janela.EdDestino->toPlainText();
        assunto = janela.Assunto->text();
        assuntoFixo = !janela.Assunto->isEnabled();
        janela.conta = {"loja@exemplo.com.br", "segredo", "127.0.0.1", servidor.porta, "Explicit (STARTTLS)"};
        mensagens->answer("NAO");
        janela.BtEnviarClick();
        enviado = janela.enviado;
        janela.close();
    });
    QTest::mouseClick(registro->BtEmail, Qt::LeftButton);
    EXPECT_EQ(destino, "pet@exemplo.com.br");
    EXPECT_EQ(assunto, "(Retorno) Pet D'Ouro");
    EXPECT_TRUE(assuntoFixo);
    EXPECT_TRUE(enviado);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !servidor.arquivo("1.eml").isEmpty(); }, 30000));
    const QString recebido = servidor.estrutura();
    EXPECT_TRUE(recebido.contains("SUBJECT (Retorno) Pet D'Ouro")) << recebido.toStdString();
    EXPECT_TRUE(recebido.contains("segue nossa proposta.")) << recebido.toStdString();
    registro->close();
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    ClienteEmFoco.clear();
    AssinaturaEmailUsuario.clear();
    RestaurarServicosRede();
    QDir(PastaSistema).removeRecursively();
}

} // namespace

namespace {

TEST_F(JanelasOrganizadorTest, RegistroIncluiEAlteraPeloTeclado)
{
    EmpresaUsuario = "LOJA";
    auto* registro = new TClientePotencial;
    registro->MontarLista();
    registro->show();
    QTest::mouseClick(registro->BtIncluir, Qt::LeftButton);
    EXPECT_EQ(registro->Campos["empresa"]->text(), "LOJA");
    EXPECT_EQ(registro->StatusBar->text(), "Inclusão");
    QTest::keyClicks(registro->Campos["fantasia"], "Vila D'Ouro");
    EXPECT_EQ(registro->StatusBar->text(), "Inclusão");
    QTest::mouseClick(registro->BtGravar, Qt::LeftButton);
    // The apostrophe is refused by the registry's rule, the field refocused.
    EXPECT_EQ(count("select count(*) from clipot"), 0);
    registro->Campos["fantasia"]->setText("Vila do Ouro");
    // A company outside the user's list is refused, without the nickname in front.
    registro->Campos["empresa"]->setText("MATRIZ");
    QTest::mouseClick(registro->BtGravar, Qt::LeftButton);
    EXPECT_TRUE(
        mensagens->saw("Nome da empresa não cadastrado na tabela de empresas disponível para este usuário"));
    EXPECT_EQ(count("select count(*) from clipot"), 0);
    registro->Campos["empresa"]->setText("LOJA");
    QTest::mouseClick(registro->BtGravar, Qt::LeftButton);
    EXPECT_EQ(value("select concat(fantasia,'|',nome,'|',empresa) from clipot"),
              "Vila do Ouro|Vila do Ouro|LOJA");
    ASSERT_EQ(registro->Grade->rowCount(), 1);
    EXPECT_EQ(registro->Editado, value("select recno from clipot").toLongLong());
    EXPECT_EQ(registro->windowTitle(), "1 Clientes Potenciais");
    EXPECT_EQ(registro->StatusBar->text(), "");
    // The moment of inclusion is grey: typing there is refused with its notice, the value stays.
    const QString inclusao = registro->Campos["inclusao"]->text();
    mensagens->shown.clear();
    QTest::keyClicks(registro->Campos["inclusao"], "9");
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_EQ(mensagens->last().text, "ANA os Campos em Cinza não podem ser Alterados !!!");
    EXPECT_EQ(registro->Campos["inclusao"]->text(), inclusao);

    // Changing an existing prospect needs its right, then the user's yes; cancelling drops the
    // change and the state.
    registro->Campos["cidade"]->setText("Niterói");
    EXPECT_EQ(registro->StatusBar->text(), "Alteração");
    registro->BtCancelar->click();
    EXPECT_EQ(registro->StatusBar->text(), "");
    EXPECT_EQ(registro->Campos["cidade"]->text(), "");
    registro->Campos["cidade"]->setText("Niterói");
    QTest::mouseClick(registro->BtGravar, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar este arquivo"));
    EXPECT_EQ(value("select cidade from clipot"), "");
    EstadoVariaveis().ListaDireitos << "clientepotencialalterar";
    mensagens->answer("SIM");
    QTest::mouseClick(registro->BtGravar, Qt::LeftButton);
    EXPECT_EQ(value("select cidade from clipot"), QString::fromUtf8("Niterói"));
    // The list's printout names the filter and the count.
    RelatorioAtual().reset();
    QTest::mouseClick(registro->BtImprimir, Qt::LeftButton);
    ASSERT_TRUE(RelatorioAtual());
    const QStringList textos = TextosDoRelatorio();
    EXPECT_TRUE(textos.contains("Cadastro de Clientes Potenciais Sintético"));
    EXPECT_TRUE(textos.contains("Todo o Arquivo, Total de Clientes 1")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Niterói")));

    // The filter panel: a name typed with a quote finds nothing and breaks nothing.
    registro->CamposFiltro["EdNomeCliente"]->setText("Vila' or '1'='1");
    QTest::mouseClick(registro->SigaFiltro, Qt::LeftButton);
    EXPECT_EQ(registro->Grade->rowCount(), 0);
    registro->CamposFiltro["EdNomeCliente"]->setText("Vila");
    registro->CamposFiltro["EdCidade"]->setText("Nit");
    QTest::mouseClick(registro->SigaFiltro, Qt::LeftButton);
    EXPECT_EQ(registro->Grade->rowCount(), 1);
    EXPECT_EQ(registro->windowTitle(), "1 Cliente(s) Potencial(is)");
    registro->close();
    EmpresaUsuario.clear();
}

} // namespace

namespace {

TEST_F(JanelasOrganizadorTest, SemDireitoVeSoSeusProspectosEBotoesDesligados)
{
    db->exec("insert into vendedor (nome,apelido,id_vendedor) values ('ANA PAULA','ANA',41)");
    db->exec("insert into clipot (fantasia,nome,vendedor,id_cliente) values ('Meu','Meu','ANA PAULA',1),"
             "('Outro','Outro','CARLOS',2)");
    EstadoVariaveis().ListaDireitos = {"clientepotencialincluir"};
    // Even opened on another salesperson's prospect, the registry lists the user's own.
    TClientePotencial::EditarCliente({}, "Outro");
    TClientePotencial* registro = RegistroProspectosAberto();
    ASSERT_TRUE(registro);
    ASSERT_EQ(registro->Grade->rowCount(), 1);
    EXPECT_EQ(registro->Grade->item(0, TClientePotencial::ColunaFantasiaGrade)->text(), "Meu");
    EXPECT_TRUE(registro->CamposFiltro["EdVendedor"]->isReadOnly());
    EXPECT_TRUE(registro->BtIncluir->isEnabled());
    EXPECT_FALSE(registro->BtExcluir->isEnabled());
    EXPECT_FALSE(registro->BtConverter->isEnabled());
    EXPECT_FALSE(registro->BtImprimir->isEnabled());
    EXPECT_FALSE(registro->BtAgendaVisita->isEnabled());
    // A prospect of that name exists: nothing is offered.
    EXPECT_FALSE(mensagens->saw("deseja Cadastra-lo agora"));
    registro->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A name nobody registered is offered to him as well; "SIM" starts it over his own list.
    mensagens->answer("SIM");
    TClientePotencial::EditarCliente({}, "Nova");
    EXPECT_TRUE(mensagens->saw("ANA, Cliente Potencial [Nova] deseja Cadastra-lo agora ?"));
    registro = RegistroProspectosAberto();
    ASSERT_TRUE(registro);
    ASSERT_EQ(registro->Grade->rowCount(), 1);
    EXPECT_EQ(registro->Grade->item(0, TClientePotencial::ColunaFantasiaGrade)->text(), "Meu");
    EXPECT_EQ(registro->Campos["fantasia"]->text(), "Nova");
    EXPECT_EQ(registro->Campos["nome"]->text(), "Nova");
    EmpresaUsuario = "LOJA";
    registro->Campos["empresa"]->setText("LOJA");
    QTest::mouseClick(registro->BtGravar, Qt::LeftButton);
    EXPECT_EQ(count("select count(*) from clipot where fantasia='Nova'"), 1);
    EmpresaUsuario.clear();
    registro->close();
}

// The registry's own salesperson and the agenda opened for the user are the user's full name,
// found by the user's code: another staff member took the same nickname first.
TEST_F(JanelasOrganizadorTest, NomeDoUsuarioPeloCodigoNoRegistroENaAgenda)
{
    db->exec(
        "insert into vendedor (nome,apelido,id_vendedor) values ('ANA PAULA','ANA',3),('ANA MARIA','ANA',5)");
    db->exec("insert into clipot (fantasia,nome,vendedor,id_cliente) values ('Dela','Dela','ANA MARIA',1),"
             "('Outra','Outra','ANA PAULA',2),('Sessao','Sessao','ANA SESSAO',3)");
    EstadoVariaveis().ListaDireitos = {"agendavisitaver"};
    struct Caso
    {
        const char* id;
        const char* nomeSessao;
        const char* nome;
        const char* prospecto;
        const char* agenda; // the staff member the agenda shows; a name not on the staff, none
    };
    for (const Caso& c : {Caso{"5", "ANA MARIA", "ANA MARIA", "Dela", "ANA MARIA"},
                          Caso{"3", "ANA PAULA", "ANA PAULA", "Outra", "ANA PAULA"},
                          // A user whose row is gone keeps the full name read at login.
                          Caso{"9", "ANA SESSAO", "ANA SESSAO", "Sessao", ""}}) {
        SCOPED_TRACE(c.id);
        IdVendedorUsuario = c.id;
        NomeCompletoUsuario = c.nomeSessao;
        TClientePotencial::EditarCliente({}, {});
        TClientePotencial* registro = RegistroProspectosAberto();
        ASSERT_TRUE(registro);
        EXPECT_EQ(registro->CamposFiltro["EdVendedor"]->text(), c.nome);
        ASSERT_EQ(registro->Grade->rowCount(), 1);
        EXPECT_EQ(registro->Grade->item(0, TClientePotencial::ColunaFantasiaGrade)->text(), c.prospecto);
        registro->close();

        AbrirJanela("TAgendaVisita", "Agenda de visita");
        TAgendaVisita* agenda = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TAgendaVisita*>(w); a && a->isVisible())
                agenda = a;
        ASSERT_TRUE(agenda);
        EXPECT_EQ(agenda->CbVendedor->currentText(), c.agenda);
        agenda->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// The record's pages: the internet, competitor and social-network fields are written and read back,
// the visits page lists the prospect's bookings, the state follows its code and a CEP fills the
// address.
TEST_F(JanelasOrganizadorTest, PaginasDoRegistroCepEEstado)
{
    tabelas({"estado", "cep"});
    db->exec("delete from estado");
    db->exec("insert into estado (Codigo,Descricao) values ('RJ','RIO DE JANEIRO'),('SP',"
             "'SAO PAULO')");
    EstadoVariaveis().ListaDireitos << "clientepotencialalterar";
    EmpresaUsuario = "LOJA";
    auto* registro = new TClientePotencial;
    registro->MontarLista();
    registro->show();
    QStringList abas;
    for (int i = 0; i < registro->Paginas->count(); ++i)
        abas << registro->Paginas->tabText(i);
    EXPECT_EQ(abas.join('|'), "Dados complementares|Visitas|Internet|Dados concorrente|Rede Social");

    // An empty CEP table is told and the code stays; a known CEP fills the address; an unknown one is
    // told.
    QTest::mouseClick(registro->BtIncluir, Qt::LeftButton);
    registro->Campos["cep"]->setText("24020-000");
    registro->CepDigitado();
    EXPECT_TRUE(mensagens->saw("a Tabela de CEP está vazia"));
    EXPECT_EQ(registro->Campos["cep"]->text(), "24020-000");
    db->exec("insert into cep (cep,logradouro,bairro,uf,cidade) values ('24020-000','Rua da Conceição',"
             "'Centro','RJ','Niterói')");
    registro->CepDigitado();
    EXPECT_EQ(QStringList({registro->Campos["endereco"]->text(), registro->Campos["bairro"]->text(),
                           registro->Campos["cidade"]->text(), registro->Campos["uf"]->text(),
                           registro->Campos["estado"]->text()})
                  .join('|'),
              QString::fromUtf8("Rua da Conceição|Centro|Niterói|RJ|RIO DE JANEIRO"));
    registro->Campos["cep"]->setText("99999-999");
    registro->CepDigitado();
    EXPECT_TRUE(mensagens->saw("não encontrei o CEP [99999-999] na tabela de CEP"));
    EXPECT_EQ(registro->Campos["cidade"]->text(), QString::fromUtf8("Niterói"));
    // The state's name gives its code, and the code its name.
    registro->Campos["estado"]->setText("SAO PAULO");
    emit registro->Campos["estado"]->editingFinished();
    EXPECT_EQ(registro->Campos["uf"]->text(), "SP");
    registro->Campos["uf"]->setText("RJ");
    emit registro->Campos["uf"]->editingFinished();
    EXPECT_EQ(registro->Campos["estado"]->text(), "RIO DE JANEIRO");

    // The other pages' fields; a typed point is the decimal comma; a wrong birth date is told and
    // stored as none.
    registro->Campos["fantasia"]->setText("Vila D Ouro");
    registro->Campos["email1"]->setText("compras@vila.com.br");
    registro->Campos["email1pergunta1"]->setText("Quem compra?");
    registro->Campos["concorrentenome"]->setText("Rival's");
    registro->Campos["concorrentevalor"]->setFocus();
    QTest::keyClicks(registro->Campos["concorrentevalor"], "12.5");
    EXPECT_EQ(registro->Campos["concorrentevalor"]->text(), "12,5");
    registro->Campos["whatsapp"]->setText("21999990000");
    registro->Campos["nascimento"]->setText("31/02/1980");
    QTest::mouseClick(registro->BtGravar, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("Data Invalida !!!"));
    EXPECT_EQ(value("select concat_ws('|',email1,email1pergunta1,concorrentenome,concorrentevalor,whatsapp,"
                    "coalesce(nascimento,'nula'),cep,uf,estado) from clipot"),
              "compras@vila.com.br|Quem compra?|Rival's|12.50|21999990000|nula|99999-999|RJ|RIO DE JANEIRO");
    registro->lerRegistro();
    EXPECT_EQ(registro->Campos["concorrentevalor"]->text(), "12,50");
    EXPECT_TRUE(registro->Campos["inclusao"]->isReadOnly());

    // The visits page: this prospect's bookings with their notes, in date order.
    db->exec("insert into agenda (fantasia,vendedor,datainicio,observacao) values "
             "('Vila D Ouro','CARLOS','2026-12-16 09:00:00','levar amostras'),"
             "('Vila D Ouro','ANA PAULA','2026-12-15 14:00:00','primeira visita'),"
             "('Outra','ANA PAULA','2026-12-15 10:00:00','')");
    registro->lerRegistro();
    ASSERT_EQ(registro->GradeVisitas->rowCount(), 2);
    EXPECT_EQ(registro->GradeVisitas->item(0, 0)->text(), "ANA PAULA");
    EXPECT_EQ(registro->ObservacaoVisita->toPlainText(), "primeira visita");
    registro->GradeVisitas->setCurrentCell(1, 0);
    EXPECT_EQ(registro->ObservacaoVisita->toPlainText(), "levar amostras");

    // The CNPJ lookup: without the internet link the user is told; with it, the lookup's window
    // fills the address, and the name already typed stays.
    const QString host = Servicos().hostInternet;
    const int porta = Servicos().portaInternet;
    QTcpServer internet;
    ASSERT_TRUE(internet.listen(QHostAddress::LocalHost));
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = 1; // nothing listens there
    mensagens->answer("NAO");
    QTest::mouseClick(registro->LbPesquisarCnpj, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("mas você precisa estar conectado a internet"));
    Servicos().portaInternet = internet.serverPort();
    registro->Campos["cgc"]->setText("11.222.333/0001-81");
    dialogos.whenOpened<TFormConsultaCnpj>([](TFormConsultaCnpj& janela) {
        EXPECT_TRUE(janela.EditCNPJ->text().startsWith("11222333"));
        janela.EditRazaoSocial->setText("VILA DO OURO COMERCIO LTDA");
        janela.EditFantasia->setText("VILA DO OURO");
        janela.EditEndereco->setText("RUA DAS FLORES");
        janela.EditNumero->setText("10");
        janela.EditBairro->setText("CENTRO");
        janela.EditCidade->setText("SAO PAULO");
        janela.EditUF->setText("SP");
        janela.EditCEP->setText("01001000");
        janela.close();
    });
    QTest::mouseClick(registro->LbPesquisarCnpj, Qt::LeftButton);
    Servicos().hostInternet = host;
    Servicos().portaInternet = porta;
    QStringList preenchidos;
    for (const char* c : {"fantasia", "nome", "endereco", "numero", "cidade", "uf", "cep", "estado"})
        preenchidos << registro->Campos[c]->text();
    EXPECT_EQ(preenchidos.join('|'),
              "Vila D Ouro|Vila D Ouro|RUA DAS FLORES|10|SAO PAULO|SP|01001-000|SAO PAULO");
    registro->close();
    EmpresaUsuario.clear();
}

} // namespace

namespace {

// The classification fields drop their tables down on entering, Delete empties the salesperson,
// and the Alt keys act on their buttons.
// The list's printout is the list as the grid shows it: in the order chosen by a column title and,
// before any filter, cut to the 100 rows the grid shows.
TEST_F(JanelasOrganizadorTest, ImpressaoDoRegistroNaOrdemECorteDaGrade)
{
    for (int i = 0; i < 102; ++i)
        db->exec(QString("insert into clipot (fantasia,nome,inclusao) values ('P%1','P%1','2026-01-01' + "
                         "interval %2 minute)")
                     .arg(101 - i, 3, 10, QChar('0'))
                     .arg(i));
    auto* registro = new TClientePotencial;
    registro->MontarLista();
    registro->show();
    registro->GradeTitleClick(TClientePotencial::ColunaFantasiaGrade);
    ASSERT_EQ(registro->Grade->rowCount(), 100);
    ASSERT_EQ(registro->Grade->item(0, TClientePotencial::ColunaFantasiaGrade)->text(), "P000");
    RelatorioAtual().reset();
    QTest::mouseClick(registro->BtImprimir, Qt::LeftButton);
    ASSERT_TRUE(RelatorioAtual());
    QStringList nomes;
    for (const QString& t : TextosDoRelatorio())
        if (QRegularExpression("^P\\d{3}$").match(t).hasMatch())
            nomes << t;
    ASSERT_EQ(nomes.size(), 100) << nomes.join('|').toStdString();
    EXPECT_EQ(nomes.first(), "P000");
    EXPECT_EQ(nomes.last(), "P099");
    EXPECT_TRUE(TextosDoRelatorio().contains("Todo o Arquivo, Total de Clientes 100"));
    registro->close();
}

// The CNPJ typed: its check digits first, then another prospect of the same CNPJ asks whether to go
// on; "NÃO" refuses it, "SIM" saves it.
TEST_F(JanelasOrganizadorTest, CnpjRepetidoPerguntaAntesDeGravar)
{
    db->exec("insert into clipot (fantasia,nome,empresa,cgc) values ('Outro','Outro Ltda','LOJA',"
             "'11.222.333/0001-81')");
    EmpresaUsuario = "LOJA";
    auto* registro = new TClientePotencial;
    registro->MontarLista();
    registro->show();
    QTest::mouseClick(registro->BtIncluir, Qt::LeftButton);
    registro->Campos["fantasia"]->setText("Novo");
    registro->Campos["nome"]->setText("Novo Ltda");
    registro->Campos["cgc"]->setText("11.222.333/0001-82");
    QTest::mouseClick(registro->BtGravar, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("Dígito Verificador do CNPJ Incorreto. Verifique !!!"));
    EXPECT_EQ(count("select count(*) from clipot"), 1);
    registro->Campos["cgc"]->setText("11.222.333/0001-81");
    const struct
    {
        const char* resposta;
        int prospectos;
    } casos[] = {{"NÃO", 1}, {"SIM", 2}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.resposta);
        const int vistas = mensagens->count();
        mensagens->answer(QString::fromUtf8(caso.resposta));
        QTest::mouseClick(registro->BtGravar, Qt::LeftButton);
        ASSERT_GT(mensagens->count(), vistas);
        EXPECT_TRUE(mensagens->shown[size_t(vistas)].text.contains(
            "CNPJ de Número [ 11.222.333/0001-81 ]  já existe para o Cliente [Outro ] Gostria de criar mesmo "
            "assim ?"))
            << mensagens->shown[size_t(vistas)].text.toStdString();
        EXPECT_EQ(count("select count(*) from clipot"), caso.prospectos);
    }
    registro->close();
}

// A right click on a control of the registry or of the agenda opens the help file (at its start:
// a control's name is no topic number) in place of the control's own menu.
TEST_F(JanelasOrganizadorTest, AjudaPeloBotaoDireitoNoRegistroENaAgenda)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkpath("help"));
    QFile ajuda(pasta.filePath("help/help_nivaro_operacional.chm"));
    ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
    ajuda.write("ajuda");
    ajuda.close();
    const QString pastaAntes = PastaSistema;
    PastaSistema = pasta.path();
    const auto abridorAntes = AbridorAjuda;
    QStringList abertos;
    AbridorAjuda = [&](const QString& caminho, int topico) {
        abertos << QFileInfo(caminho).fileName() + "#" + QString::number(topico);
        return true;
    };
    auto* registro = new TClientePotencial;
    TAgendaVisita* agenda = TAgendaVisita::AgendaExecutar({});
    for (QWidget* controle : std::initializer_list<QWidget*>{registro->BtGravar, registro->Grade,
                                                             agenda->EdCliente, agenda->DbgAgenda}) {
        EXPECT_EQ(controle->contextMenuPolicy(), Qt::CustomContextMenu);
        emit controle->customContextMenuRequested({1, 1});
    }
    AbridorAjuda = abridorAntes;
    PastaSistema = pastaAntes;
    EXPECT_EQ(abertos, QStringList(4, "help_nivaro_operacional.chm#0"));
    registro->close();
    agenda->close();
}

// A field takes no more than its column holds, and the address, district and city move on once
// full.
TEST_F(JanelasOrganizadorTest, CamposDoRegistroNaLarguraDaColuna)
{
    auto* registro = new TClientePotencial;
    registro->show();
    registro->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(registro));
    const struct
    {
        const char* campo;
        int largura;
    } larguras[] = {{"fantasia", 60}, {"apelido", 20}, {"uf", 2}, {"email", 100}, {"endereco", 60}};
    for (const auto& l : larguras)
        EXPECT_EQ(registro->Campos[l.campo]->maxLength(), l.largura) << l.campo;
    for (const char* campo : {"endereco", "bairro", "cidade"}) {
        SCOPED_TRACE(campo);
        QLineEdit* e = registro->Campos[campo];
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, QString(e->maxLength() - 1, 'A'));
        EXPECT_EQ(QApplication::focusWidget(), e);
        QTest::keyClicks(e, "AB");
        EXPECT_EQ(e->text().size(), e->maxLength());
        EXPECT_NE(QApplication::focusWidget(), e);
    }
    registro->close();
}

// Stand-by and conversion save what is being typed first: the stored row is what goes on, and a
// save refused stops them.
TEST_F(JanelasOrganizadorTest, StandByEConversaoGravamOQueEstaSendoDigitado)
{
    tabelas({"clistdby"});
    EmpresaUsuario = "LOJA";
    EstadoVariaveis().ListaDireitos << "clientepotencialalterar";
    db->exec("insert into clipot (fantasia,nome,empresa) values ('Casa Azul','Casa Azul Ltda','LOJA')");
    auto* registro = new TClientePotencial;
    registro->MontarLista();
    registro->show();
    ASSERT_EQ(registro->Grade->rowCount(), 1);
    // A refused save (no Razão Social) stops the stand-by: nothing moves.
    registro->Campos["nome"]->clear();
    mensagens->answer("SIM"); // change the prospect
    registro->BtStandByClick();
    EXPECT_TRUE(mensagens->saw("Razão Social do Cliente não pode Ficar em Branco"));
    EXPECT_EQ(count("select count(*) from clistdby"), 0);
    EXPECT_EQ(count("select count(*) from clipot"), 1);
    // Typed and then put aside: the copy carries what was typed.
    registro->Campos["nome"]->setText("Casa Azul Ltda");
    registro->Campos["cidade"]->setText("Niterói");
    mensagens->answer("SIM"); // change the prospect
    mensagens->answer("SIM"); // put it aside
    registro->BtStandByClick();
    EXPECT_EQ(value("select cidade from clistdby"), QString::fromUtf8("Niterói"));
    EXPECT_EQ(count("select count(*) from clipot"), 0);
    // A new prospect being typed is saved, then converted.
    QTest::mouseClick(registro->BtIncluir, Qt::LeftButton);
    registro->Campos["fantasia"]->setText("Casa Verde");
    registro->Campos["empresa"]->setText("LOJA");
    mensagens->answer("SIM"); // convert
    mensagens->answer("NÃO"); // no visit now
    registro->BtConverterClick();
    EXPECT_EQ(count("select count(*) from cliente where fantasia='Casa Verde'"), 1);
    EXPECT_EQ(count("select count(*) from clipot"), 0);
    // With the list empty, both say there is nothing to convert, under their own title.
    for (QPushButton* botao : {registro->BtStandBy, registro->BtConverter}) {
        mensagens->shown.clear();
        botao->click();
        ASSERT_FALSE(mensagens->shown.empty());
        EXPECT_EQ(mensagens->last().text, "ANA, não existem dados para serem convertidos !!!");
        EXPECT_EQ(mensagens->last().title, "Atenção...");
    }
    registro->close();
}

// A prospect a sale names cannot leave the registry, neither deleted nor put aside, and the
// refusal is the delete rule's own text.
TEST_F(JanelasOrganizadorTest, ProspectoUsadoNumaVendaNaoSaiDoRegistro)
{
    tabelas({"clistdby"});
    EstadoVariaveis().ListaDireitos << "clientepotencialexcluir";
    db->exec("insert into clipot (fantasia,nome,empresa) values ('Casa Azul','Casa Azul Ltda','LOJA')");
    db->exec("insert into venda (numero,cliente) values ('V-77','Casa Azul')");
    auto* registro = new TClientePotencial;
    registro->MontarLista();
    registro->show();
    ASSERT_EQ(registro->Grade->rowCount(), 1);
    const QString recusa = "Impossível Excluir. Registro Usado em Movimentação de Estoque [V-77 !!!";
    mensagens->answer("SIM");
    registro->BtExcluirClick();
    EXPECT_EQ(mensagens->last().text, recusa);
    mensagens->answer("SIM");
    registro->BtStandByClick();
    EXPECT_EQ(mensagens->last().text, recusa);
    EXPECT_EQ(count("select count(*) from clipot"), 1);
    EXPECT_EQ(count("select count(*) from clistdby"), 0);
    registro->close();
}

TEST_F(JanelasOrganizadorTest, RegistroListasETeclas)
{
    tabelas({"atividad", "revenda"});
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp));
    db->exec("insert into atividad (atividade) values ('FARMACIA'),('PADARIA')");
    db->exec("insert into vendedor (id_vendedor,nome,apelido) values (5,'CARLOS','CAL')");
    EmpresaUsuario = "LOJA";
    auto* registro = new TClientePotencial;
    registro->MontarLista();
    registro->show();
    registro->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(registro));

    QTest::keyClick(registro->Grade, Qt::Key_Insert);
    EXPECT_EQ(registro->Campos["empresa"]->text(), "LOJA");
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(registro->Campos["atividade"], &entrar);
    ASSERT_TRUE(F3ComboSql);
    EXPECT_EQ(F3ComboSql->Query.recordCount(), 2);
    ASSERT_TRUE(F3ComboSql->Query.locate({"atividade"}, {"PADARIA"}));
    F3ComboSql->DbgF3DblClick();
    EXPECT_EQ(registro->Campos["atividade"]->text(), "PADARIA");
    QApplication::processEvents();
    delete F3ComboSql.data();
    QApplication::sendEvent(registro->Campos["vendedor"], &entrar);
    ASSERT_TRUE(F3ComboSql);
    ASSERT_TRUE(F3ComboSql->Query.locate({"nome"}, {"Carlos"}));
    F3ComboSql->DbgF3DblClick();
    EXPECT_EQ(registro->Campos["vendedor"]->text(), "Carlos");
    QApplication::processEvents();
    delete F3ComboSql.data();
    registro->Campos["vendedor"]->setFocus();
    QTest::keyClick(registro->Campos["vendedor"], Qt::Key_Delete);
    EXPECT_EQ(registro->Campos["vendedor"]->text(), "");

    // Alt+S saves; Alt+F in the filter's fields runs the filter.
    registro->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(registro));
    registro->Campos["fantasia"]->setText("Padaria Sol");
    registro->Campos["fantasia"]->setFocus();
    QTest::keyClick(registro->Campos["fantasia"], Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(value("select concat(fantasia,'|',atividade) from clipot"), "Padaria Sol|PADARIA");
    registro->CamposFiltro["EdNomeCliente"]->setText("Nada");
    registro->CamposFiltro["EdNomeCliente"]->setFocus();
    QTest::keyClick(registro->CamposFiltro["EdNomeCliente"], Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(registro->Grade->rowCount(), 0);
    registro->close();
    EmpresaUsuario.clear();
}

} // namespace

namespace {

// The sector list narrows the week's empty rows to its staff; the medical edition changes the
// texts and lists only the doctors.
TEST_F(JanelasOrganizadorTest, AgendaPorSetorENaEdicaoMedica)
{
    db->exec("insert into vendedor (nome,apelido,setor,tipo) values ('ANA PAULA','ANA','CAMPO','vendedor'),"
             "('CARLOS','CAL','LOJA','vendedor'),('DR PEDRO','PED','CARDIOLOGIA','medico'),"
             "('DEMITIDO','DEM','RH',null)");
    db->exec("update vendedor set demissao='2025-01-01' where nome='DEMITIDO'");
    const QString clinica = Settings().text("TipoClinica");
    TAgendaVisita* agenda = TAgendaVisita::AgendaExecutar({});
    QStringList setores;
    for (int i = 0; i < agenda->CbSetor->count(); ++i)
        setores << agenda->CbSetor->itemText(i);
    EXPECT_EQ(setores, QStringList({"", "CAMPO", "CARDIOLOGIA", "LOJA"}));
    agenda->CbSetor->setCurrentText("CAMPO");
    QTest::mouseClick(agenda->BtMontar, Qt::LeftButton);
    ASSERT_EQ(agenda->DbgAgenda->rowCount(), 1);
    EXPECT_EQ(agenda->DbgAgenda->item(0, 0)->text(), "ANA PAULA");
    EXPECT_EQ(agenda->windowTitle(), " Agendamento");
    agenda->close();

    Settings().set("TipoClinica", QString::fromUtf8("Médica"));
    agenda = TAgendaVisita::AgendaExecutar({});
    Settings().set("TipoClinica", clinica);
    EXPECT_EQ(agenda->windowTitle(), QString::fromUtf8(" Marcação Consulta"));
    EXPECT_EQ(agenda->LbSetor->text(), "Especialidade");
    EXPECT_EQ(agenda->DbgAgenda->horizontalHeaderItem(0)->text(), QString::fromUtf8("Médico"));
    ASSERT_EQ(agenda->DbgAgenda->rowCount(), 1);
    EXPECT_EQ(agenda->DbgAgenda->item(0, 0)->text(), "DR PEDRO");
    EXPECT_EQ(agenda->CbSetor->count(), 2);
    Settings().set("TipoClinica", QString::fromUtf8("Médica"));
    QTest::mouseClick(agenda->BtIncluirAgenda, Qt::LeftButton);
    Settings().set("TipoClinica", clinica);
    EXPECT_EQ(agenda->TituloDados->text(), QString::fromUtf8("  Inclusão de Consulta"));
    agenda->close();
}

} // namespace

namespace {

// Enter in an observation that holds text asks for a comment and adds it on a line of its own;
// the filter panel moves through its fields with Enter and leaves with Esc.
TEST_F(JanelasOrganizadorTest, AgendaComentarioEFiltro)
{
    TAgendaVisita* agenda = TAgendaVisita::AgendaExecutar({});
    agenda->activateWindow();
    QTest::mouseClick(agenda->BtIncluirAgenda, Qt::LeftButton);
    QTest::keyClick(agenda->Observacao, Qt::Key_Return);
    EXPECT_FALSE(agenda->PnComentario->isVisible()) << "an empty observation takes the Enter itself";
    agenda->Observacao->setPlainText("levar amostras");
    QTest::keyClick(agenda->Observacao, Qt::Key_Return);
    ASSERT_TRUE(agenda->PnComentario->isVisible());
    EXPECT_TRUE(agenda->EdComentario->toPlainText().isEmpty());
    agenda->EdComentario->setPlainText("cliente pediu catálogo");
    QTest::mouseClick(agenda->SigaComentario, Qt::LeftButton);
    EXPECT_FALSE(agenda->PnComentario->isVisible());
    EXPECT_EQ(agenda->Observacao->toPlainText(), QString::fromUtf8("levar amostras\ncliente pediu catálogo"));
    QTest::keyClick(agenda->Observacao, Qt::Key_Return);
    QTest::keyClick(agenda->EdComentario, Qt::Key_Escape);
    EXPECT_FALSE(agenda->PnComentario->isVisible());
    // Enlarged, the observation is edited in the text viewer and saved back into the booking; the
    // conclusion too, and a viewer left without saving changes nothing.
    QString titulo;
    dialogos.whenOpened<TVisualizar>([&titulo](TVisualizar& v) {
        titulo = v.windowTitle();
        EXPECT_TRUE(v.BtSalvar->isVisible());
        v.MemoView->setPlainText(QString::fromUtf8("levar amostras e o catálogo"));
        v.BtSalvarClick();
        v.reject();
    });
    QTest::mouseClick(agenda->BtAmpliarObservacao, Qt::LeftButton);
    EXPECT_EQ(titulo, QString::fromUtf8("Observações do agendamento"));
    EXPECT_EQ(agenda->Observacao->toPlainText(), QString::fromUtf8("levar amostras e o catálogo"));
    agenda->Conclusao->setPlainText("visitado");
    dialogos.whenOpened<TVisualizar>([&titulo](TVisualizar& v) {
        titulo = v.windowTitle();
        v.MemoView->setPlainText("outra coisa");
        v.reject();
    });
    QTest::mouseClick(agenda->BtAmpliarConclusao, Qt::LeftButton);
    EXPECT_EQ(titulo, QString::fromUtf8("Conclusão do agendamento"));
    EXPECT_EQ(agenda->Conclusao->toPlainText(), "visitado");
    EXPECT_EQ(count("select count(*) from agenda"), 0);

    agenda->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(agenda));
    QTest::mouseClick(agenda->BtFiltro, Qt::LeftButton);
    ASSERT_TRUE(agenda->PnFiltro->isVisible());
    const QList<QLineEdit*>& campos = agenda->CamposFiltro;
    campos.last()->setFocus();
    QTest::keyClick(campos.last(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), campos[2]) << "from the last field back to the customer's name";
    QTest::keyClick(campos[2], Qt::Key_Escape);
    EXPECT_FALSE(agenda->PnFiltro->isVisible());
    agenda->close();
}

} // namespace

namespace {

// Enter walks the list's columns and leaves the last one for the qualification field, which is
// painted as it is entered; Enter in a field moves on and Esc closes the registry.
TEST_F(JanelasOrganizadorTest, RegistroTecladoEntreGradeECampos)
{
    db->exec("insert into clipot (fantasia,nome,empresa) values ('Sol','Sol Ltda','LOJA')");
    QPointer<TClientePotencial> registro = new TClientePotencial;
    registro->MontarLista();
    registro->show();
    registro->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(registro));
    registro->Grade->setFocus();
    registro->Grade->setCurrentCell(0, 1);
    QTest::keyClick(registro->Grade, Qt::Key_Return);
    EXPECT_EQ(registro->Grade->currentColumn(), 2);
    registro->Grade->setCurrentCell(0, registro->Grade->columnCount() - 1);
    QTest::keyClick(registro->Grade, Qt::Key_Return);
    EXPECT_EQ(registro->Paginas->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), registro->Campos["tipocli"]);
    EXPECT_EQ(registro->Campos["tipocli"]->palette().color(QPalette::Base), CorEntrada);
    registro->Campos["nome"]->setFocus();
    QTest::keyClick(registro->Campos["nome"], Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), registro->Campos["nome"]);
    EXPECT_NE(registro->Campos["nome"]->palette().color(QPalette::Base), CorEntrada);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!registro || !registro->isVisible());
    delete F3ComboSql.data();
}

} // namespace

namespace {

// A classification's caption opens its own table's editor under its own right; without the
// right the user is told so.
TEST_F(JanelasOrganizadorTest, RotuloAbreOCadastroDaTabela)
{
    auto* registro = new TClientePotencial;
    registro->show();
    const struct
    {
        const char* rotulo;
        const char* direito;
        const char* editor;
    } casos[] = {
        {"Lbindicacao", "indicacaover", "TTabelasAdmin.EditarIndica"},
        {"Lbtipocli", "tipocliver", "TTabelasAdmin.EditarTipoCli"},
        {"Lbciente", "origemindicacaover", "TTabelasAdmin.EditarCiente"},
        {"Lbsituacao", "situacaosecundariaalterar", "TTabelasAdmin.EditarSituacao"},
    };
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        auto* rotulo = registro->findChild<QLabel*>(c.rotulo);
        ASSERT_TRUE(rotulo);
        EstadoVariaveis().ListaDireitos = direitos;
        mensagens->shown.clear();
        QTest::mouseClick(rotulo, Qt::LeftButton);
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_TRUE(mensagens->saw("você não tem direito a ver essa tabela"));
        EstadoVariaveis().ListaDireitos = direitos + QStringList{c.direito};
        mensagens->shown.clear();
        QTest::mouseClick(rotulo, Qt::LeftButton);
        EXPECT_TRUE(mensagens->saw(c.editor));
    }
    registro->close();
}

} // namespace

namespace {

// F3 on the list's company chooses among the user's companies; on a booking's salesperson it
// changes the booking, and on an empty list of bookings it says one must be included first.
// "&Data" shows the calendar.
TEST_F(JanelasOrganizadorTest, AjudaF3NaEmpresaENoVendedorDaVisita)
{
    QvDbGlobal().Tmp.execute("insert into " + EmpresasDoUsuario() + " values ('FILIAL')");
    db->exec("insert into vendedor (id_vendedor,nome,apelido) values (5,'CARLOS','CAL')");
    db->exec("insert into clipot (inclusao,fantasia,nome,empresa) values "
             "('2026-01-01','Sol','Sol Ltda','LOJA'),('2026-01-02','Lua','Lua Ltda','LOJA')");
    db->exec("insert into agenda (fantasia,vendedor,datainicio) values ('Sol','ANA','2026-02-01 10:00:00')");
    auto* registro = new TClientePotencial;
    registro->MontarLista();
    registro->show();
    registro->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(registro));

    registro->Grade->setFocus();
    registro->Grade->setCurrentCell(0, TClientePotencial::ColunaEmpresaGrade);
    int empresas = 0;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        empresas = f.Query.recordCount();
        ASSERT_TRUE(f.Query.locate({"Descricao"}, {"FILIAL"}));
        f.DbgF3DblClick();
    });
    QTest::keyClick(registro->Grade, Qt::Key_F3);
    EXPECT_EQ(empresas, 2);
    EXPECT_EQ(registro->Grade->item(0, TClientePotencial::ColunaEmpresaGrade)->text(), "FILIAL");
    EXPECT_EQ(registro->Campos["empresa"]->text(), "FILIAL");

    registro->Paginas->setCurrentWidget(registro->GradeVisitas->parentWidget());
    registro->LerVisitas();
    ASSERT_EQ(registro->GradeVisitas->rowCount(), 1);
    registro->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(registro));
    registro->GradeVisitas->setFocus();
    registro->GradeVisitas->setCurrentCell(0, 0);
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        ASSERT_TRUE(f.Query.locate({"Nome"}, {"CARLOS"}));
        f.DbgF3DblClick();
    });
    QTest::keyClick(registro->GradeVisitas, Qt::Key_F3);
    EXPECT_EQ(value("select vendedor from agenda"), "CARLOS");
    EXPECT_EQ(registro->GradeVisitas->item(0, 0)->text(), "CARLOS");

    registro->Grade->setCurrentCell(1, 1);
    registro->LerVisitas();
    ASSERT_EQ(registro->GradeVisitas->rowCount(), 0);
    registro->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(registro));
    registro->GradeVisitas->setFocus();
    QTest::keyClick(registro->GradeVisitas, Qt::Key_F3);
    EXPECT_TRUE(mensagens->saw("ANA, Para alterar um é necessário Icnluir um Agendamento Primeiro !!!"));

    dialogos.whenOpened<TCalendario>([](TCalendario& c) { c.reject(); });
    registro->BtData->click();
    EXPECT_TRUE(dialogos.windowsRun.contains("TCalendario"));
    registro->close();
}

} // namespace

namespace {

// A name typed into a day cell is kept in the week shown when the panel's document exists, and
// refused, the cell unchanged, when it does not; the status follows the edit.
TEST_F(JanelasOrganizadorTest, AgendaCelulaDigitadaConfereODocumento)
{
    db->exec("insert into vendedor (nome,apelido,setor,tipo) values ('ANA PAULA','ANA','CAMPO','vendedor')");
    db->exec("insert into os (numero) values ('OS-7')");
    TAgendaVisita* agenda = TAgendaVisita::AgendaExecutar("ANA PAULA");
    agenda->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(agenda));
    ASSERT_EQ(agenda->DbgAgenda->rowCount(), 1);
    const auto digitar = [&](int coluna, const QString& texto) {
        agenda->DbgAgenda->setFocus();
        agenda->DbgAgenda->setCurrentCell(0, coluna);
        QTest::keyClick(agenda->DbgAgenda, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
        EXPECT_EQ(agenda->Status->text(), QString::fromUtf8("Alteração"));
        qobject_cast<QLineEdit*>(editor)->setText(texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the grid keeps the typed text after the key is handled
    };

    agenda->VendaGerada->setText("OS-8");
    digitar(2, "Padaria Sol");
    EXPECT_TRUE(mensagens->saw("ANA, não foi encontrado Movimento com o número [OS-8]"));
    EXPECT_EQ(agenda->DbgAgenda->item(0, 2)->text(), "");
    EXPECT_EQ(agenda->Semana[0].clientes[0], "");

    agenda->VendaGerada->setText("OS-7");
    digitar(3, "Padaria Sol");
    EXPECT_EQ(agenda->DbgAgenda->item(0, 3)->text(), "Padaria Sol");
    EXPECT_EQ(agenda->Semana[0].clientes[1], "Padaria Sol");
    EXPECT_EQ(agenda->Status->text(), "Gravado");
    EXPECT_EQ(count("select count(*) from agenda"), 0) << "kept in the week shown only";

    // The staff and time columns are not typed into.
    agenda->DbgAgenda->setCurrentCell(0, 0);
    QTest::keyClick(agenda->DbgAgenda, Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), agenda->DbgAgenda);
    agenda->close();
}

} // namespace

namespace {

// The activity's page: the conclusion set by a double click on its field goes through the
// conclusion's refusals and waits for "Salvar", which writes the header.
TEST_F(JanelasOrganizadorTest, CabecalhoDaAtividadeConcluiPeloCampoESalva)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x','')");
    db->exec("insert into priori (prioridade) values ('NORMAL')");
    const ResultadoAtividade r = novaAtividade("ANA", {}, 30);
    ASSERT_EQ(r.recusa, QString());
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    t->selecionar(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    EXPECT_EQ(t->DbCliente->text(), "Farmácia Central");
    EXPECT_EQ(t->DbValor->text(), "30,00");
    EXPECT_TRUE(t->DbConcluido->text().isEmpty());

    // Without a solution, then without the payment: refused, the field stays empty.
    QTest::mouseDClick(t->DbConcluido, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("Não é possível concluir uma Atividade sem a descrição da Solução  !!!"));
    EXPECT_EQ(mensagens->last().kind, "Ok"); // a notice to read, not an error box
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_TRUE(t->DbConcluido->text().isEmpty());
    t->DbSolucao->setPlainText("leitor instalado");
    QTest::mouseDClick(t->DbConcluido, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("é necessário lançar o Pagamento antes de concluir a Atividade  !!!"));
    EXPECT_EQ(mensagens->last().kind, "Ok");
    EXPECT_TRUE(t->DbConcluido->text().isEmpty());
    db->exec("insert into recpag (documento,valorprevisto) values ('" + r.numero + "-01',30)");
    QTest::mouseDClick(t->DbConcluido, Qt::LeftButton);
    EXPECT_FALSE(t->DbConcluido->text().isEmpty());
    EXPECT_EQ(value("select fim is null from atendcli"), "1"); // pending until saved
    t->DbContato->setText("Zé d'Ávila");
    t->BtSalvar->click();
    EXPECT_EQ(value("select concat(fim is not null,'|',contato,'|',solucao) from atendcli"),
              "1|Zé d'Ávila|leitor instalado");
    EXPECT_EQ(t->Atual.numero, r.numero);
    EXPECT_EQ(t->DbContato->text(), "Zé d'Ávila");

    // A conclusion typed over is refused and shown again; emptied, it reopens the activity.
    const QString concluida = t->DbConcluido->text();
    ASSERT_FALSE(concluida.isEmpty());
    t->DbConcluido->setFocus();
    t->DbConcluido->setCursorPosition(0);
    QTest::keyClicks(t->DbConcluido, "1");
    EXPECT_TRUE(mensagens->saw("ANA os Campos em Cinza não podem ser Alterados !!!"));
    EXPECT_EQ(t->DbConcluido->text(), concluida);
    EXPECT_EQ(value("select fim is not null from atendcli"), "1");
    t->DbConcluido->selectAll();
    QTest::keyClick(t->DbConcluido, Qt::Key_Backspace);
    EXPECT_EQ(value("select fim is null from atendcli"), "1");
    EXPECT_EQ(t->Atual.numero, r.numero);
    EXPECT_FALSE(t->Atual.fim.isValid());
    EXPECT_TRUE(t->DbConcluido->text().isEmpty());
}

// An activity saved under a filter that its change no longer matches stays in the tree until the
// filter runs again; a listing by progress person is not widened.
TEST_F(JanelasOrganizadorTest, AtividadeSalvaFicaListadaAteONovoFiltro)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x','')");
    db->exec("insert into priori (prioridade) values ('NORMAL')");
    const ResultadoAtividade r = novaAtividade("ANA");
    ASSERT_EQ(r.recusa, QString());
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    auto listada = [&] {
        for (QTreeWidgetItemIterator i(t->TreeAtividade); *i; ++i)
            if (NumeroDoNo((*i)->text(0)) == r.numero)
                return true;
        return false;
    };
    for (const char* acompanhamento : {"", "ANA"}) {
        SCOPED_TRACE(acompanhamento);
        db->exec("update atendcli set cliente='Farmácia Central'");
        t->FtAcompanhamento->setCurrentText(acompanhamento);
        t->FtCliente->setText("Farmácia Central");
        t->BtFiltroSigaClick();
        t->selecionar(r.numero);
        ASSERT_EQ(t->Atual.numero, r.numero);
        t->DbCliente->setText("Drogaria Nova");
        t->BtSalvar->click();
        EXPECT_EQ(value("select cliente from atendcli"), "Drogaria Nova");
        const bool fica = QString(acompanhamento).isEmpty();
        EXPECT_EQ(listada(), fica);
        EXPECT_EQ(t->Atual.numero, fica ? r.numero : QString());
        t->BtFiltroSigaClick();
        EXPECT_FALSE(listada());
    }
    t->close();
}

// The follow-up grid's ordering column has its title in bold; a title click orders by its column,
// and opening the organizer again orders by "Visto" (unseen entries first).
TEST_F(JanelasOrganizadorTest, OrdemDoAcompanhamentoDestacadaEReiniciadaAoMostrar)
{
    ResultadoAtividade r;
    TParlenkOrganizerGestaoAtividade* t = organizadorComAtividade(r);
    ASSERT_EQ(t->Atual.numero, r.numero);
    auto negrito = [t] {
        QList<int> colunas;
        for (int c = 0; c < t->DbgAcompanhamento->columnCount(); ++c)
            if (t->DbgAcompanhamento->horizontalHeaderItem(c)->font().bold())
                colunas << c;
        return colunas;
    };
    EXPECT_EQ(negrito(), QList<int>{2});
    t->DbgAcompanhamento->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(t->OrdemAndamento, "atendente");
    EXPECT_EQ(negrito(), QList<int>{0});
    t->MostraTela();
    EXPECT_EQ(t->OrdemAndamento, "Lido");
    t->selecionar(r.numero);
    EXPECT_EQ(negrito(), QList<int>{2});

    // Entering the grid shows the page "&3 Acompanhamento" and stamps her own current entry seen.
    const int propria = t->DbgAcompanhamento->currentRow();
    ASSERT_GE(propria, 0);
    const qint64 recno = t->Entradas[propria].recno;
    db->exec("update andamat set lido=null where recno=" + QString::number(recno));
    t->Entradas[propria].lido = {};
    t->PgEsquerdo->setCurrentIndex(0);
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(t->DbgAcompanhamento, &entrada);
    EXPECT_EQ(t->PgEsquerdo->currentWidget(), t->RicAndamento);
    EXPECT_EQ(value("select lido is not null from andamat where recno=" + QString::number(recno)), "1");
    t->close();
}

// Concluding from the follow-up grid's "Conclusão" column: a follower's double click concludes his
// entry at once; the responsible's opens the conclusion panel empty, refuses an empty solution,
// and with "parlenksolucaodataretorno" on proposes the return, so "Siga" archives the activity
// once no entry is open. Once his entry is concluded the panel reviews the solution instead.
TEST_F(JanelasOrganizadorTest, ConclusaoPeloAcompanhamentoSeguidorResponsavelERevisao)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x','')");
    db->exec("insert into priori (prioridade) values ('NORMAL')");
    const ResultadoAtividade r = novaAtividade("ANA", {"BIA"});
    ASSERT_EQ(r.recusa, QString());
    // Ana creates and answers for it: her responsible's entry began earlier than it is seen,
    // acknowledged and concluded here, so it never reads as the creation record (four equal times).
    db->exec("update andamat set inicio=inicio - interval 1 hour where tipo<>'R'");
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    auto linha = [t](const QString& pessoa, bool criacao = false) {
        for (int i = 0; i < t->Entradas.size(); ++i)
            if (t->Entradas[i].atendente == pessoa && t->Entradas[i].criacao(t->Atual.atendente) == criacao)
                return i;
        return -1;
    };
    auto ciente = [&](const QString& pessoa) {
        t->DbgAcompanhamentoDblClick(linha(pessoa), 3);
        ASSERT_TRUE(t->PnPrimeiroLembrete->isVisible());
        t->AlertaData->setText(QDateTime::currentDateTime().addSecs(3600).toString("dd/MM/yyyy hh:mm"));
        QTest::mouseClick(t->SigaPrevisaoAlerta, Qt::LeftButton);
        ASSERT_FALSE(t->PnPrimeiroLembrete->isVisible()) << mensagens->last().text.toStdString();
    };
    const QString entradaDe = "select fim is not null from andamat where tipo='%1'";

    // Bia follows. Opening the activity puts the cursor on her entry, which stamps it seen. With
    // the forwarding panel open, reloading or moving onto her entry does not; once closed it does.
    // She neither created nor answers for it: no forwarding, no removing.
    NomeUsuario = "BIA";
    EXPECT_EQ(value("select lido is null from andamat where tipo='A'"), "1");
    t->selecionar(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    EXPECT_EQ(t->DbgAcompanhamento->currentRow(), linha("BIA"));
    EXPECT_EQ(value("select lido is null from andamat where tipo='A'"), "0");
    QTest::mouseClick(t->BtNovoAcompanhamento, Qt::LeftButton);
    ASSERT_TRUE(t->PnNovoAndamento->isVisible());
    db->exec("update andamat set lido=null where tipo='A'");
    t->CarregarAndamentos();
    EXPECT_EQ(t->DbgAcompanhamento->currentRow(), linha("BIA"));
    t->DbgAcompanhamento->setCurrentCell(linha("BIA"), 1);
    EXPECT_EQ(value("select lido is null from andamat where tipo='A'"), "1");
    QTest::mouseClick(t->SaidaNovoAndamento, Qt::LeftButton);
    t->DbgAcompanhamento->setCurrentCell(linha("BIA"), 2);
    EXPECT_EQ(value("select lido is null from andamat where tipo='A'"), "0");
    EXPECT_FALSE(t->BtEncaminhar->isEnabled());
    EXPECT_FALSE(t->BtExcluir->isEnabled());
    ciente("BIA");
    t->DbgAcompanhamentoDblClick(linha("BIA"), 4);
    EXPECT_FALSE(t->PnConclusao->isVisible());
    EXPECT_EQ(value(entradaDe.arg("A")), "1");
    EXPECT_EQ(value("select count(*) from atendcli"), "1");

    // Ana is the responsible: the panel opens empty, an empty solution is refused.
    db->exec("delete from cfblob where nome='parlenksolucaodataretorno'");
    db->exec("insert into cfblob (nome,status) values ('parlenksolucaodataretorno','T')");
    NomeUsuario = "ANA";
    t->selecionar(r.numero);
    ciente("ANA");
    t->DbgAcompanhamentoDblClick(linha("ANA"), 4);
    ASSERT_TRUE(t->PnConclusao->isVisible());
    EXPECT_EQ(t->LbConclusaoAtividade->text(), "Conclusão da Atividade " + r.numero);
    EXPECT_TRUE(t->DadosConclusao->toPlainText().isEmpty());
    EXPECT_FALSE(t->DbRetorno->text().remove('/').remove(':').trimmed().isEmpty());
    QTest::mouseClick(t->SigaConclusao, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("ANA necessário preencher solução da atividade !!!"));
    EXPECT_TRUE(t->PnConclusao->isVisible());
    EXPECT_EQ(value(entradaDe.arg("S")), "0");

    // Without the return the activity stays concluded in the open table; the review then takes
    // an empty solution and a return time typed in the panel archives it.
    t->DbRetorno->clear();
    t->DadosConclusao->setPlainText("leitor trocado");
    QTest::mouseClick(t->SigaConclusao, Qt::LeftButton);
    EXPECT_FALSE(t->PnConclusao->isVisible());
    EXPECT_EQ(value("select concat(fim is not null,'|',retornocliente is null,'|',solucao) from atendcli"),
              "1|1|leitor trocado");
    t->selecionar(r.numero);
    t->DbgAcompanhamentoDblClick(linha("ANA"), 4);
    ASSERT_TRUE(t->PnConclusao->isVisible());
    EXPECT_EQ(t->LbConclusaoAtividade->text(), "Reativação da Atividade " + r.numero);
    EXPECT_EQ(t->DadosConclusao->toPlainText(), "leitor trocado");
    t->DadosConclusao->clear();
    t->DbRetorno->setText("31/02/2031 10:00");
    QTest::mouseClick(t->SigaConclusao, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("ANA a data do Retorno ao Cliente está Incorreta, por favor Verifique."));
    EXPECT_EQ(value("select count(*) from atendcli"), "1");
    t->DbRetorno->setText(QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm"));
    QTest::mouseClick(t->SigaConclusao, Qt::LeftButton);
    EXPECT_FALSE(t->PnConclusao->isVisible()) << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select count(*) from atendcli"), "0");
    EXPECT_EQ(value("select concat(count(*),'|',coalesce(max(trim(solucao)),'')) from concluid"), "1|");
    t->close();
}

// The alert panel's "&Siga" works at every opening: leaving by "Esc" disables it until the panel
// opens again, and a confirmed alert leaves as "Esc" does, back on the same entry.
TEST_F(JanelasOrganizadorTest, PainelDeAlertaSigaAposEscEReabertura)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x','')");
    db->exec("insert into priori (prioridade) values ('NORMAL')");
    const ResultadoAtividade r = novaAtividade("ANA", {"BIA"});
    ASSERT_EQ(r.recusa, QString());
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    NomeUsuario = "BIA";
    t->selecionar(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    auto linha = [t] {
        for (int i = 0; i < t->Entradas.size(); ++i)
            if (t->Entradas[i].atendente == "BIA")
                return i;
        return -1;
    };
    const QString umaHora = QDateTime::currentDateTime().addSecs(3600).toString("dd/MM/yyyy hh:mm");
    const QString duasHoras = QDateTime::currentDateTime().addSecs(7200).toString("dd/MM/yyyy hh:mm");

    EXPECT_FALSE(t->SigaPrevisaoAlerta->isEnabled());
    t->DbgAcompanhamentoDblClick(linha(), 3);
    ASSERT_TRUE(t->PnPrimeiroLembrete->isVisible());
    EXPECT_TRUE(t->SigaPrevisaoAlerta->isEnabled());
    t->SaidaPrevisaoAlerta->click();
    EXPECT_FALSE(t->PnPrimeiroLembrete->isVisible());
    EXPECT_FALSE(t->SigaPrevisaoAlerta->isEnabled());

    // Opened again: "&Siga" acknowledges with the first alert. The panel names the deadline that
    // applies: the activity's while her entry has none, then her own.
    t->DbgAcompanhamentoDblClick(linha(), 3);
    ASSERT_TRUE(t->PnPrimeiroLembrete->isVisible());
    ASSERT_TRUE(t->SigaPrevisaoAlerta->isEnabled());
    const QString daAtividade = value("select date_format(prazoconclusao,'%d/%m/%Y %H:%i') from atendcli");
    const QString daEntrada =
        value("select date_format(prazo,'%d/%m/%Y %H:%i') from andamat where atendente='BIA'");
    EXPECT_EQ(t->EdPrazoAtividade->text(), daEntrada.isEmpty() ? daAtividade : daEntrada);
    t->AlertaData->setText(umaHora);
    QTest::mouseClick(t->SigaPrevisaoAlerta, Qt::LeftButton);
    EXPECT_FALSE(t->PnPrimeiroLembrete->isVisible()) << mensagens->last().text.toStdString();
    EXPECT_FALSE(t->SigaPrevisaoAlerta->isEnabled());
    EXPECT_EQ(value("select concat(ciente is not null,'|',date_format(alerta,'%d/%m/%Y %H:%i')) from andamat "
                    "where atendente='BIA'"),
              "1|" + umaHora);
    ASSERT_GE(t->DbgAcompanhamento->currentRow(), 0);
    EXPECT_EQ(t->Entradas[t->DbgAcompanhamento->currentRow()].atendente, "BIA");

    // A later alert moves only the alert.
    db->exec("update andamat set prazo=now() + interval 5 hour where atendente='BIA'");
    t->CarregarAndamentos();
    t->DbgAcompanhamentoDblClick(linha(), 0); // any column names the deadline first
    EXPECT_EQ(t->EdPrazoAtividade->text(),
              value("select date_format(prazo,'%d/%m/%Y %H:%i') from andamat where atendente='BIA'"));
    t->SaidaAndamento->click();
    const QString ciente = value("select ciente from andamat where atendente='BIA'");
    t->DbgAcompanhamentoDblClick(linha(), 5);
    ASSERT_TRUE(t->PnPrimeiroLembrete->isVisible());
    EXPECT_EQ(t->PnDisplayAlerta->text(), "Definição do Alerta");
    t->AlertaData->setText(duasHoras);
    QTest::mouseClick(t->SigaPrevisaoAlerta, Qt::LeftButton);
    EXPECT_FALSE(t->PnPrimeiroLembrete->isVisible()) << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select concat(ciente,'|',date_format(alerta,'%d/%m/%Y %H:%i')) from andamat "
                    "where atendente='BIA'"),
              ciente + "|" + duasHoras);
    t->close();
}

// The page "&5 Prazos e Tempos": "Hora Alertar" shows the activity's alert time and "Salvar" writes
// what was typed; a date that is no date is refused and nothing is written.
TEST_F(JanelasOrganizadorTest, HoraAlertarNaPaginaDePrazosETempos)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x','')");
    db->exec("insert into priori (prioridade) values ('NORMAL')");
    const ResultadoAtividade r = novaAtividade("ANA");
    ASSERT_EQ(r.recusa, QString());
    db->exec("update atendcli set alerta='2031-05-02 09:30:00'");
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    QStringList paginas;
    for (int i = 0; i < t->PgEsquerdo->count(); ++i)
        paginas << t->PgEsquerdo->tabText(i);
    EXPECT_TRUE(paginas.contains("&5 Prazos e Tempos")) << paginas.join('|').toStdString();
    t->selecionar(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    EXPECT_EQ(t->DbAlerta->text(), "02/05/2031 09:30");

    t->DbAlerta->setText("31/02/2031 10:00");
    t->BtSalvar->click();
    EXPECT_TRUE(mensagens->saw("ANA a data do Alerta está Incorreta, por favor Verifique."));
    EXPECT_EQ(value("select alerta from atendcli"), "2031-05-02 09:30:00");

    t->DbAlerta->setText("03/06/2031 14:15");
    t->BtSalvar->click();
    EXPECT_EQ(value("select alerta from atendcli"), "2031-06-03 14:15:00");
    t->selecionar(r.numero);
    EXPECT_EQ(t->DbAlerta->text(), "03/06/2031 14:15");
    t->DbAlerta->clear();
    t->BtSalvar->click();
    EXPECT_EQ(value("select coalesce(alerta,'')  from atendcli"), "");
    t->close();
}

// Deleting an activity: the right "parlenkexcluir" alone enables it (no supervisor needed); an
// activity with progress entries is refused before the question; without entries it goes on "SIM".
TEST_F(JanelasOrganizadorTest, ExclusaoDaAtividadePeloDireitoSemPerguntaComAndamento)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x','')");
    const ResultadoAtividade r = novaAtividade("BIA");
    ASSERT_EQ(r.recusa, QString());
    {
        AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
        TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
        EXPECT_FALSE(t->Excluir->isEnabled()); // no right
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EstadoVariaveis().ListaDireitos << "parlenkexcluir";
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    ASSERT_TRUE(t->Excluir->isEnabled());
    t->selecionar(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    // With entries: the refusal comes with no question (an unasked question would be unanswered).
    QTest::mouseClick(t->Excluir, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw(
        "ANA, Não é possível excluir atendimento enquanto houver andamento associado. Verifique !!!"));
    EXPECT_EQ(value("select count(*) from atendcli"), "1");

    db->exec("delete from andamat where numero='" + r.numero + "'");
    t->selecionar(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    mensagens->answer("NAO");
    QTest::mouseClick(t->Excluir, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("ANA, Deseja Excluir [" + r.numero + "] [Farmácia Central] ?"));
    EXPECT_EQ(value("select count(*) from atendcli"), "1");
    mensagens->answer("SIM");
    QTest::mouseClick(t->Excluir, Qt::LeftButton);
    EXPECT_EQ(value("select count(*) from atendcli"), "0");
    EXPECT_FALSE(mensagens->saw("SUPERVISOR"));
    t->close();
}

// Followers by sector: the sector's members are ticked by name in place of the names ticked.
TEST_F(JanelasOrganizadorTest, AcompanhamentoPorSetorMarcaOsMembros)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x',''),('Caio','CAIO','VENDAS','x',''),"
             "('Dani','DANI','VENDAS','x','')");
    db->exec("insert into priori (prioridade) values ('NORMAL')");
    const ResultadoAtividade r = novaAtividade("ANA");
    ASSERT_EQ(r.recusa, QString());
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    t->selecionar(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    QTest::mouseClick(t->BtNovoAcompanhamento, Qt::LeftButton);
    ASSERT_TRUE(t->PnNovoAndamento->isVisible());
    EXPECT_EQ(t->PgEncaminhar->currentWidget(), t->CbAcompanhamentoNome);
    // Followers only: the responsible choice and its label are hidden.
    EXPECT_TRUE(t->CbResponsavel->isHidden());
    EXPECT_TRUE(t->LbResponsavel->isHidden());
    t->CbAcompanhamentoNome->findItems("BIA", Qt::MatchExactly).front()->setCheckState(Qt::Checked);
    t->PgEncaminhar->setCurrentWidget(t->CbAcompanhamentoSetor);
    t->MemoAndamento->setPlainText("acompanhem");
    QTest::mouseClick(t->SigaNovoAndamento, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw(", defina o Acompanhamento !!!"));
    EXPECT_EQ(value("select count(*) from andamat where atendente='BIA'"), "0");
    t->CbAcompanhamentoSetor->findItems("VENDAS", Qt::MatchExactly).front()->setCheckState(Qt::Checked);
    // Without the text the refusal comes first: the name ticks and the page shown stay as they were.
    t->MemoAndamento->clear();
    QTest::mouseClick(t->SigaNovoAndamento, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw(", defina o Descrição do Andamento !!!"));
    EXPECT_EQ(t->PgEncaminhar->currentWidget(), t->CbAcompanhamentoSetor);
    EXPECT_EQ(t->CbAcompanhamentoNome->findItems("BIA", Qt::MatchExactly).front()->checkState(), Qt::Checked);
    t->MemoAndamento->setPlainText("acompanhem");
    QTest::mouseClick(t->SigaNovoAndamento, Qt::LeftButton);
    EXPECT_FALSE(t->PnNovoAndamento->isVisible());
    EXPECT_EQ(value("select group_concat(atendente order by atendente) from andamat where atendente<>'ANA'"),
              "CAIO,DANI");
    EXPECT_EQ(t->PgEncaminhar->currentWidget(), t->CbAcompanhamentoNome);
}

// The prospects' e-mail list is told as generated only when the file was written whole: a disk
// that fills on the way refuses it.
TEST_F(JanelasOrganizadorTest, ListaDeEmailQueNaoSeGravaInteiraNaoEGerada)
{
    db->exec("insert into clipot (fantasia,nome,email,id_cliente) values "
             "('Pet Feliz','Pet','pet@exemplo.com.br',1)");
    QTemporaryDir programa;
    PastaSistema = programa.path();
    TClientePotencial registro;
    registro.MontarLista();
    registro.EdNomeLista->setText("pets");
    for (const bool cheio : {true, false}) {
        {
            std::optional<DiscoCheio> disco;
            if (cheio)
                disco.emplace(8);
            try {
                registro.SigaListaEmailClick();
            } catch (const SilentAbort&) {
            }
        }
        EXPECT_EQ(mensagens->last().text.contains("Gerado na Pasta"), !cheio)
            << mensagens->last().text.toStdString();
    }
}

// The prospects' e-mail list is written in the order the list shows, whichever column orders it.
TEST_F(JanelasOrganizadorTest, ListaDeEmailNaOrdemDaLista)
{
    db->exec("insert into clipot (fantasia,nome,email,id_cliente,inclusao) values "
             "('Zeta Pet','Zeta','z@exemplo.com.br',1,'2026-12-01 10:00:00'),"
             "('Alfa Pet','Alfa','a@exemplo.com.br',2,'2026-12-02 10:00:00')");
    QTemporaryDir programa;
    PastaSistema = programa.path();
    TClientePotencial registro;
    registro.MontarLista();
    registro.EdNomeLista->setText("pets");
    const struct
    {
        int coluna; // the grid column whose title is clicked; -1 keeps the opening order
        const char* conteudo;
    } casos[] = {
        {-1, "Zeta Pet<z@exemplo.com.br>;Alfa Pet<a@exemplo.com.br>;"},
        {TClientePotencial::ColunaFantasiaGrade, "Alfa Pet<a@exemplo.com.br>;Zeta Pet<z@exemplo.com.br>;"},
        {2, "Zeta Pet<z@exemplo.com.br>;Alfa Pet<a@exemplo.com.br>;"},
    };
    for (const auto& c : casos) {
        if (c.coluna >= 0)
            registro.GradeTitleClick(c.coluna);
        registro.SigaListaEmailClick();
        QFile arquivo(QDir(PastaPrograma()).filePath("txt/pets.txt"));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(arquivo.readAll()), QString::fromUtf8(c.conteudo)) << c.coluna;
    }
    // The list no filter ran on shows its first 100 prospects, and the file holds those; a filter
    // with no field filled lists, and writes, them all.
    db->exec("insert into clipot (fantasia,nome,email,id_cliente) select concat('Loja ',seq),'x',"
             "concat(seq,'@exemplo.com.br'),seq+2 from seq_1_to_100");
    TClientePotencial inicial;
    inicial.MontarLista();
    inicial.EdNomeLista->setText("pets");
    auto entradas = [&] {
        inicial.SigaListaEmailClick();
        QFile arquivo(QDir(PastaPrograma()).filePath("txt/pets.txt"));
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        return QString::fromUtf8(arquivo.readAll()).count(">;");
    };
    EXPECT_EQ(inicial.Grade->rowCount(), 100);
    EXPECT_EQ(entradas(), 100);
    inicial.SigaFiltroClick();
    EXPECT_EQ(entradas(), 102);
}

// The external service order is offered only with its template installed, and prints the open
// activity with its entries in our layout under the template's name.
TEST_F(JanelasOrganizadorTest, OrdemDeServicoExternaComOModeloInstalado)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x','')");
    db->exec("insert into cliente (fantasia,endereco,bairro) values ('Farmácia Central','Rua B 2','Centro')");
    const ResultadoAtividade r = novaAtividade("ANA");
    ASSERT_EQ(r.recusa, QString());
    QTemporaryDir programa;
    PastaSistema = programa.path();
    Settings().set("EnderecoEmpresa1", "Av. Sete, 10");
    for (const bool instalado : {false, true}) {
        SCOPED_TRACE(instalado);
        if (instalado) {
            QDir().mkpath(programa.filePath("fastreport"));
            QFile modelo(programa.filePath("fastreport/kembro.fr3"));
            ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
        }
        RegistrarJanelasOrganizador();
        AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
        TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
        const int item = t->CbTipoListagem->findText("Ordem de serviço externa");
        EXPECT_EQ(item >= 0, instalado);
        if (!instalado) {
            t->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue;
        }
        t->selecionar(r.numero);
        ASSERT_EQ(t->Atual.numero, r.numero);
        RelatorioFastAtual().reset();
        t->BtPreview->click();
        t->CbTipoListagem->setCurrentIndex(item);
        dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
        t->SigaImprimir->click();
        ASSERT_TRUE(RelatorioFastAtual());
        QStringList textos;
        for (const auto& pagina : RelatorioFastAtual()->pages)
            for (const auto& i : pagina.items)
                textos << i.text;
        const QString todos = textos.join('|');
        EXPECT_TRUE(textos.contains("Av. Sete, 10")) << todos.toStdString();
        EXPECT_TRUE(todos.contains("Ordem de Serviço " + r.numero));
        EXPECT_TRUE(todos.contains("Rua B 2 Centro"));
        EXPECT_TRUE(todos.contains("instalar o leitor"));
        RelatorioFastAtual().reset();
    }
}

// The floating panels move by a drag on their title; mouse movement over the organizer, and
// only over it, restarts the messenger's exit countdown.
TEST_F(JanelasOrganizadorTest, PainelArrastadoPeloTituloEMovimentoReiniciaMensageiro)
{
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    t->PnFiltro->show();
    const QPoint antes = t->PnFiltro->pos();
    QLabel* titulo = t->PnFiltro->findChild<QLabel*>("TituloPnFiltro");
    ASSERT_TRUE(titulo);
    const QPoint global = titulo->mapToGlobal(QPoint(5, 5));
    QMouseEvent pressiona(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(global), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(titulo, &pressiona);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(45, 25), QPointF(global + QPoint(40, 20)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(titulo, &solta);
    EXPECT_EQ(t->PnFiltro->pos(), antes + QPoint(40, 20));

    TQvTempo* const tempoAntes = QvTempo;
    {
        TQvTempo tempo;
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QWidget outra;
        QCoreApplication::sendEvent(&outra, &move);
        EXPECT_FALSE(tempo.TimerSaidaTropperAlerta.isActive());
        QCoreApplication::sendEvent(t->TreeAtividade->viewport(), &move);
        EXPECT_TRUE(tempo.TimerSaidaTropperAlerta.isActive());
    }
    QvTempo = tempoAntes;
}

// The activity name's drop-down list when entered, and the deadline's calendar for its creator.
TEST_F(JanelasOrganizadorTest, ListaDaAtividadeECalendarioDoPrazo)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x',''),('Caio','CAIO','VENDAS','x','')");
    const ResultadoAtividade r = novaAtividade("BIA");
    ASSERT_EQ(r.recusa, QString());
    db->exec("insert into icatividade (nomeatividade,prazo) values ('Instalação',3),('Visita',1)");
    NomeUsuario = "CAIO";
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();

    // Focus given by the program opens nothing; by the keyboard, the list of activity names.
    QFocusEvent programa(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(t->IncluirProblema, &programa);
    EXPECT_FALSE(F3ComboSql);
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(t->IncluirProblema, &entrar);
    ASSERT_TRUE(F3ComboSql);
    EXPECT_EQ(F3ComboSql->Query.recordCount(),
              value("select count(distinct nomeatividade) from icatividade").toInt());
    ASSERT_TRUE(F3ComboSql->Query.locate({"nomeatividade"}, {"Visita"}));
    F3ComboSql->DbgF3DblClick();
    EXPECT_EQ(t->IncluirProblema->text(), "Visita");
    QApplication::processEvents();
    delete F3ComboSql.data();

    t->FtAcompanhamento->setCurrentText({});
    t->BtFiltroSigaClick();
    t->selecionar(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    // Only the creator moves the deadline: no calendar for anyone else.
    t->Image12->click();
    EXPECT_TRUE(mensagens->saw("CAIO só quem pode alterar o prazo é o criador [ANA] !!!"));
    NomeUsuario = "ANA";
    dialogos.whenOpened<TCalendario>([](TCalendario& c) {
        c.CalendarioData->setSelectedDate(QDate(2027, 3, 10));
        c.BtOkClick();
    });
    t->Image12->click();
    EXPECT_TRUE(t->DbPrazo->text().startsWith("10/03/2027 ")) << t->DbPrazo->text().toStdString();
    t->BtSalvarClick();
    EXPECT_EQ(value("select date(prazoconclusao) from atendcli"), "2027-03-10");
}

// The filter's inputs offer the names they are typed from; a user on vacation today chooses himself
// only in the inclusion (and in the progress-person filter his openers fill), not as a new
// responsible, a follower added later nor a filter's responsible or creator.
TEST_F(JanelasOrganizadorTest, ListasDoFiltroEUsuarioDeFerias)
{
    const QDate hoje = QDate::currentDate();
    db->exec(
        "insert into vendedor (nome,apelido,setor,direitosenha,tipousuario,feriasinicio,feriasfim) values "
        "('Ana','ANA','SUPORTE','x','',null,null),('Bia','BIA','VENDAS','x','',null,null),"
        "('Davi','DAVI','SUPORTE','x',''," +
        hoje.addDays(-1).toString("''yyyy-MM-dd''") + "," + hoje.addDays(1).toString("''yyyy-MM-dd''") + ")");
    for (const char* tabela : {"icatividade", "assunto", "priori"})
        db->exec(QString("delete from ") + tabela);
    db->exec("insert into icatividade (nomeatividade) values ('instalação do leitor'),('VISITA')");
    db->exec("insert into assunto (assunto) values ('Balcão'),('Caixa')");
    db->exec("insert into priori (prioridade) values ('NORMAL'),('URGENTE')");
    NomeUsuario = "DAVI";
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    auto oferecidos = [](QLineEdit* campo) {
        QStringList itens;
        if (campo->completer()) {
            QAbstractItemModel* m = campo->completer()->model();
            for (int i = 0; i < m->rowCount(); ++i)
                itens << m->index(i, 0).data().toString();
        }
        itens.sort();
        return itens;
    };
    EXPECT_EQ(oferecidos(t->FtResumoProblema),
              QStringList({PrimeiraMaiuscula("instalação do leitor"), PrimeiraMaiuscula("VISITA")}));
    EXPECT_EQ(oferecidos(t->FtAssunto), QStringList({"Balcão", "Caixa"}));
    EXPECT_EQ(oferecidos(t->FtPrioridade), QStringList({"NORMAL", "URGENTE"}));
    EXPECT_EQ(oferecidos(t->FtSetor), QStringList({"SUPORTE", "VENDAS"}));
    EXPECT_EQ(oferecidos(t->FtOperador), QStringList({"ANA", "BIA"}));
    auto daLista = [](QListWidget* lista) {
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->item(i)->text();
        return itens;
    };
    auto doCombo = [](QComboBox* combo) {
        QStringList itens;
        for (int i = 0; i < combo->count(); ++i)
            if (!combo->itemText(i).isEmpty())
                itens << combo->itemText(i);
        return itens;
    };
    EXPECT_EQ(daLista(t->IncluirAcompanhamentoNome), QStringList({"ANA", "BIA", "DAVI"}));
    EXPECT_EQ(doCombo(t->IncluirResponsavel), QStringList({"ANA", "BIA", "DAVI"}));
    EXPECT_EQ(doCombo(t->FtAcompanhamento), QStringList({"ANA", "BIA", "DAVI"}));
    EXPECT_EQ(t->FtAcompanhamento->currentText(), "DAVI");
    EXPECT_EQ(daLista(t->CbAcompanhamentoNome), QStringList({"ANA", "BIA"}));
    EXPECT_EQ(doCombo(t->CbResponsavel), QStringList({"ANA", "BIA"}));
    EXPECT_EQ(doCombo(t->CbTecnico), QStringList({"ANA", "BIA"}));
}

// The return to the customer by a double click on the activity page's edits: only where the
// solution is shown, only the creator, the responsible or a supervisor, only once concluded.
TEST_F(JanelasOrganizadorTest, RetornoAoClientePeloDuploCliqueNosCampos)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x',''),('Caio','CAIO','VENDAS','x','')");
    const ResultadoAtividade r = novaAtividade("BIA");
    ASSERT_EQ(r.recusa, QString());
    NomeUsuario = "CAIO";
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    auto abrirAtividade = [&] {
        t->FtAcompanhamento->setCurrentText({});
        t->BtFiltroSigaClick();
        t->selecionar(r.numero);
        ASSERT_EQ(t->Atual.numero, r.numero);
    };
    db->exec("delete from cfblob where nome='parlenksolucaovisivel'");
    db->exec("insert into cfblob (nome,status) values ('parlenksolucaovisivel','F')");
    abrirAtividade();
    // The solution hidden: a double click does nothing.
    const int antes = mensagens->count();
    QTest::mouseDClick(t->DbContato, Qt::LeftButton);
    EXPECT_EQ(mensagens->count(), antes) << mensagens->last().text.toStdString();

    db->exec("update cfblob set status='T' where nome='parlenksolucaovisivel'");
    QTest::mouseDClick(t->DbContato, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw(
        "CAIO, só é possível dar Retorno ao Cliente o Responsável, Criador ou Supervisor !!!"));
    NomeUsuario = "ANA";
    QTest::mouseDClick(t->DbPrioridade, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("ANA, Não é possível dar Retorno ao Cliente sem Concluir Primeiro !!!"));
    EXPECT_EQ(value("select coalesce(retornocliente,'') from atendcli"), "");

    db->exec("update atendcli set fim=now(),solucao='feito'");
    abrirAtividade();
    QTest::mouseDClick(t->DbCliente, Qt::LeftButton);
    // BIA's entry is still open: returned, not archived yet.
    EXPECT_EQ(value("select retornocliente is not null from atendcli"), "1");
    EXPECT_TRUE(value("select problema from atendcli").endsWith("[ Retorno Cliente = ANA]"));
}

// The supervisor who may give the return is the logged-in user's own row, found by the user's code:
// a staff member of the same nickname being a supervisor lends the user nothing.
TEST_F(JanelasOrganizadorTest, RetornoAoClienteDoSupervisorPeloCodigoDoUsuario)
{
    const ResultadoAtividade r = atividadeComDoisCaios();
    ASSERT_EQ(r.recusa, QString());
    db->exec("delete from cfblob where nome='parlenksolucaovisivel'");
    db->exec("insert into cfblob (nome,status) values ('parlenksolucaovisivel','T')");
    NomeUsuario = "CAIO";
    struct Caso
    {
        const char* id;
        const char* mensagem;
    };
    for (const Caso& c :
         {Caso{"44", "CAIO, só é possível dar Retorno ao Cliente o Responsável, Criador ou Supervisor !!!"},
          Caso{"43", "CAIO, Não é possível dar Retorno ao Cliente sem Concluir Primeiro !!!"},
          // A user whose row is gone is no supervisor.
          Caso{"49",
               "CAIO, só é possível dar Retorno ao Cliente o Responsável, Criador ou Supervisor !!!"}}) {
        SCOPED_TRACE(c.id);
        IdVendedorUsuario = c.id;
        TParlenkOrganizerGestaoAtividade* t = gestaoNaAtividade(r.numero);
        ASSERT_EQ(t->Atual.numero, r.numero);
        mensagens->shown.clear();
        QTest::mouseDClick(t->DbContato, Qt::LeftButton);
        ASSERT_FALSE(mensagens->shown.empty());
        EXPECT_EQ(mensagens->last().text, c.mensagem);
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The creator's fields of an activity are saved by another user only when the logged-in user's own
// row, found by the user's code, is a supervisor's: a supervisor of the same nickname lends nothing.
TEST_F(JanelasOrganizadorTest, CamposDoCriadorSalvosSoPeloSupervisorDoCodigo)
{
    const ResultadoAtividade r = atividadeComDoisCaios();
    ASSERT_EQ(r.recusa, QString());
    NomeUsuario = "CAIO";
    // The page shows the deadline to the minute: saved again, it moves by its seconds.
    EstadoVariaveis().ListaDireitos << "parlenkalterarprazo";
    struct Caso
    {
        const char* id;
        const char* contato;
        const char* gravado;
        bool recusa;
    };
    for (const Caso& c : {Caso{"44", "Outro", "Zé", true}, Caso{"43", "Outro", "Outro", false}}) {
        SCOPED_TRACE(c.id);
        IdVendedorUsuario = c.id;
        TParlenkOrganizerGestaoAtividade* t = gestaoNaAtividade(r.numero);
        ASSERT_EQ(t->Atual.numero, r.numero);
        mensagens->shown.clear();
        t->DbContato->setText(c.contato);
        t->BtSalvar->click();
        EXPECT_EQ(mensagens->saw("CAIO, esse campo só pode ser alterado por [ANA] ou por um Supervisor !!!"),
                  c.recusa);
        EXPECT_EQ(value("select contato from atendcli"), c.gravado);
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With the solution hidden by the network's settings, the activity page shows neither the conclusion
// nor the return to the customer, whose button would record the return the setting leaves out.
TEST_F(JanelasOrganizadorTest, SemSolucaoVisivelNemConclusaoNemRetorno)
{
    db->exec("delete from cfblob where nome='parlenksolucaovisivel'");
    db->exec("insert into cfblob (nome,status) values ('parlenksolucaovisivel','F')");
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    ASSERT_TRUE(t->isVisible());
    EXPECT_TRUE(t->BtRetorno->isHidden());
    EXPECT_TRUE(t->DbConcluido->isHidden());
    EXPECT_FALSE(t->PgEsquerdo->isTabVisible(3));
    EXPECT_FALSE(t->DbCliente->isHidden());
}

// The description's complement by a double click, the forwarding panel's ticking buttons and the
// order of the progress grid by a click on its title.
TEST_F(JanelasOrganizadorTest, ComplementoMarcacoesEOrdemDoAcompanhamento)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x',''),('Caio','CAIO','VENDAS','x','')");
    const ResultadoAtividade r = novaAtividade("ANA", {"BIA"});
    ASSERT_EQ(r.recusa, QString());
    NomeUsuario = "CAIO";
    TParlenkOrganizerGestaoAtividade* t = gestaoNaAtividade(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);

    // Only the creator or the responsible complements the description.
    QTest::mouseDClick(t->DbProblema->viewport(), Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw(
        ", Só quem pode alterar a descrição dessa atividade é o Criador ou o Responsável !!!"));
    EXPECT_FALSE(t->PnAndamento->isVisible());
    NomeUsuario = "ANA";
    QTest::mouseDClick(t->DbProblema->viewport(), Qt::LeftButton);
    ASSERT_TRUE(t->PnAndamento->isVisible());
    EXPECT_EQ(t->PnTitulo->text(), "Complemento Atividade");
    t->DadosAndamento->setPlainText("trazer o cabo");
    // The responsible sees the deadline box; what he types there is kept on his entry.
    ASSERT_FALSE(t->EdNovoPrazo->isHidden());
    t->EdNovoPrazo->setText("20/01/2027 09:30");
    t->SigaAndamento->click();
    EXPECT_TRUE(value("select problema from atendcli").contains("trazer o cabo"));
    EXPECT_EQ(value("select max(prazo) from andamat where atendente='ANA'"), "2027-01-20 09:30:00");

    // "Todos" ticks everyone but the user, "Nenhum" none, "Envolvidos" those with an entry.
    QTest::mouseClick(t->BtEncaminhar, Qt::LeftButton);
    ASSERT_TRUE(t->PnNovoAndamento->isVisible());
    auto marcados = [t] {
        QStringList m;
        for (int i = 0; i < t->CbAcompanhamentoNome->count(); ++i)
            if (t->CbAcompanhamentoNome->item(i)->checkState() == Qt::Checked)
                m << t->CbAcompanhamentoNome->item(i)->text();
        return m;
    };
    t->MarcarTodosNovoAndamento->click();
    EXPECT_EQ(marcados(), (QStringList{"BIA", "CAIO"}));
    t->DesmarcarTodosNovoAndamento->click();
    EXPECT_TRUE(marcados().isEmpty());
    t->MarcarAndamentoEnvolvido->click();
    EXPECT_EQ(marcados(), QStringList{"BIA"});
    t->PnNovoAndamento->hide();

    // A click on the title "Responsável" orders the entries by person.
    emit t->DbgAcompanhamento->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(t->OrdemAndamento, "atendente");
    QStringList pessoas;
    for (int i = 0; i < t->DbgAcompanhamento->rowCount(); ++i)
        pessoas << t->DbgAcompanhamento->item(i, 0)->text();
    ASSERT_GE(pessoas.size(), 2);
    QStringList ordenadas = pessoas;
    ordenadas.sort();
    EXPECT_EQ(pessoas, ordenadas);
    EXPECT_EQ(pessoas.last(), "BIA");

    // Keys with Ctrl are dropped in the grid: Ctrl+A leaves the one row chosen.
    t->DbgAcompanhamento->setCurrentCell(0, 0);
    QTest::keyClick(t->DbgAcompanhamento, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(t->DbgAcompanhamento->selectionModel()->selectedRows().size(), 1);
    // The legend names the grid's three marks.
    QStringList legenda;
    for (const QLabel* l : t->Panel17->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            legenda << l->text();
    EXPECT_EQ(legenda, (QStringList{"Responsável", "Criador", "Concluído"}));

    // "Excluir" follows the entry: off for anyone but the creator or the responsible (without the
    // right); for them it removes the entry asked about.
    const int bia = int(pessoas.size()) - 1;
    for (const char* usuario : {"CAIO", "ANA"}) {
        SCOPED_TRACE(usuario);
        NomeUsuario = usuario;
        t->DbgAcompanhamento->setCurrentCell(0, 0);
        t->DbgAcompanhamento->setCurrentCell(bia, 0);
        const bool pode = QString(usuario) == "ANA";
        EXPECT_EQ(t->BtExcluir->isEnabled(), pode);
        if (!pode)
            continue;
        mensagens->answer("SIM");
        t->BtExcluir->click();
        EXPECT_TRUE(mensagens->saw(QString(usuario) +
                                   ", Deseja Excluir este o acompanhamento de [BIA] Acompanhamento ?"));
    }
    EXPECT_EQ(value("select count(*) from andamat where atendente='BIA'"), "0");
    EXPECT_FALSE(mensagens->saw("CAIO, Deseja Excluir"));
}

// "Pagamento" hands the payment plan the activity's number, company, customer and creator (the
// receivables' salesperson); once the plan wrote the receivables, the description names the first.
TEST_F(JanelasOrganizadorTest, PagamentoEntregaAAtividadeAoPlanoEAnotaOPrimeiro)
{
    ResultadoAtividade r;
    TParlenkOrganizerGestaoAtividade* t = organizadorComAtividade(r);
    db->exec("update atendcli set total=1244.5 where numero='" + r.numero + "'");
    t->TreeAtividadeChange();
    ASSERT_EQ(t->Atual.numero, r.numero);
    std::optional<PedidoDocumento> recebido;
    // The payment plan belongs to the documents; here it writes the two instalments it would post.
    RegistrarAbridorDocumento("TPagamentoVenda", [&](const PedidoDocumento& pedido) {
        recebido = pedido;
        db->exec("insert into recpag (empresa,cliente,documento,valorprevisto,datavencimento) values "
                 "('" +
                 pedido.empresa + "','" + pedido.cliente + "','" + pedido.registro +
                 "-01',1234.5,'2027-01-20'),('" + pedido.empresa + "','" + pedido.cliente + "','" +
                 pedido.registro + "-02',10,'2027-02-20')");
    });
    t->PgSub->setCurrentIndex(2);
    t->BtPagamento->click();
    ASSERT_TRUE(recebido);
    EXPECT_EQ(recebido->registro, r.numero);
    EXPECT_EQ(recebido->empresa, t->Atual.empresa);
    EXPECT_EQ(recebido->cliente, "Farmácia Central");
    EXPECT_EQ(recebido->vendedor, "ANA");
    EXPECT_EQ(recebido->periodo, "organizador");
    EXPECT_EQ(t->DbgRecPag->rowCount(), 2);
    EXPECT_TRUE(value("select problema from atendcli where numero='" + r.numero + "'")
                    .endsWith("\r\nPagamento " + r.numero + "-01 R$ 1.234,50  Usuário:ANA"));
}

// "Boleto" issues the activity's listed receivables, whatever another screen left marked in the
// session (the marks come back afterwards); a receivable whose customer is not registered gets a
// notice each and no boleto.
TEST_F(JanelasOrganizadorTest, BoletoDosRecebiveisDaAtividade)
{
    tabelas({"conta", "banco"});
    db->exec("insert into formapag (descricao,ativo,usarboleto) values ('BOLETO','S','S')");
    db->exec("insert into conta (clienteconta,ativa,nossonumero) values ('BANCO','S','41')");
    ResultadoAtividade r;
    TParlenkOrganizerGestaoAtividade* t = organizadorComAtividade(r);
    ASSERT_EQ(t->Atual.numero, r.numero);
    const QString empresa = t->Atual.empresa;
    db->exec("insert into recpag (empresa,cliente,documento,valorprevisto,datavencimento,clienteconta,"
             "formapagamento,tipo) values "
             "('" +
             empresa + "','Farmácia Central','" + r.numero +
             "-01',10,'2027-01-20','BANCO','BOLETO','2'),"
             "('" +
             empresa + "','Farmácia Central','" + r.numero +
             "-02',20.50,'2027-02-20','BANCO','BOLETO','2'),"
             "('" +
             empresa + "','Drogaria Sul','OUTRA-01',99,'2027-01-10','BANCO','BOLETO','2')");
    const QStringList outra{value("select recno from recpag where documento='OUTRA-01'")};
    struct MarcasLimpas
    {
        ~MarcasLimpas() { EstadoVariaveis().CbMarca.clear(); }
    } limpas;
    EstadoVariaveis().CbMarca = outra;
    t->PgSub->setCurrentIndex(2);
    ASSERT_EQ(t->DbgRecPag->rowCount(), 2);
    auto boletoAberto = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (QByteArray(w->metaObject()->className()) == "TBoletoBancario" && w->isVisible()) {
                w->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return true;
            }
        return false;
    };

    t->BtBoleto->click();
    int avisos = 0;
    for (const MessageRequest& m : mensagens->shown)
        avisos += m.text == "ANA, Cliente [Farmácia Central] não encontrado no arquivo de clientes !!!";
    EXPECT_EQ(avisos, 2);
    EXPECT_FALSE(boletoAberto());

    db->exec("insert into cliente (fantasia,nome,cpf,endereco,bairro,cidade,uf,cep) values "
             "('Farmácia Central','Farmácia Central Ltda','12345678909','Rua A 1','Centro','Salvador','BA',"
             "'40000000')");
    t->BtBoleto->click();
    EXPECT_TRUE(boletoAberto());
    const ResultSet trabalho =
        ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede)
            .query("select documento,valorprevisto from " + TabelaTrabalhoBoleto() + " order by documento");
    ASSERT_EQ(trabalho.rows.size(), 2u);
    EXPECT_EQ(trabalho.rows[0][0].value_or(QString()), r.numero + "-01");
    EXPECT_EQ(trabalho.rows[1][0].value_or(QString()), r.numero + "-02");
    EXPECT_EQ(trabalho.rows[1][1].value_or(QString()).toDouble(), 20.5);
    EXPECT_EQ(EstadoVariaveis().CbMarca, outra);
}

// A double click on the entry's text opens the comments for the entry the grid shows, as one on
// its person does; the record of the creation is refused there too.
TEST_F(JanelasOrganizadorTest, ComentarioPeloTextoDoAcompanhamento)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x','')");
    const ResultadoAtividade r = novaAtividade("ANA", {"BIA"});
    ASSERT_EQ(r.recusa, QString());
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    t->selecionar(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    int bia = -1, criacao = -1;
    for (int i = 0; i < t->Entradas.size(); ++i) {
        if (t->Entradas[i].criacao("ANA"))
            criacao = i;
        else if (t->Entradas[i].atendente == "BIA")
            bia = i;
    }
    ASSERT_GE(bia, 0);
    ASSERT_GE(criacao, 0);

    t->DbgAcompanhamento->setCurrentCell(criacao, 1);
    QTest::mouseDClick(t->RicAndamento->viewport(), Qt::LeftButton);
    EXPECT_TRUE(
        mensagens->saw("ANA não é possível alterar um lançamento original da criação da Atividade !!!"));
    EXPECT_FALSE(t->PnAndamento->isVisible());

    t->DbgAcompanhamento->setCurrentCell(bia, 1);
    QTest::mouseDClick(t->RicAndamento->viewport(), Qt::LeftButton);
    ASSERT_TRUE(t->PnAndamento->isVisible());
    EXPECT_EQ(t->PnTitulo->text(), "Comentários para BIA");
    QTest::keyClicks(t->DadosAndamento, "levar o cabo");
    t->SigaAndamento->click();
    EXPECT_FALSE(t->PnAndamento->isVisible());
    EXPECT_TRUE(
        value("select andamento from andamat where atendente='BIA'").contains(" <- Comentário -> ANA - "));
    EXPECT_TRUE(value("select andamento from andamat where atendente='BIA'").endsWith("levar o cabo"));
}

// The party keys of the inclusion: F3 the customer account, F4 a prospect, F5 a reseller still
// working with the shop, each filling the party and, for customers and prospects, the contact.
TEST_F(JanelasOrganizadorTest, TeclasDaParteNaInclusao)
{
    tabelas({"revenda", "fornec"});
    const QString log = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(log);
    DescartarLogPendente();
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x','')");
    db->exec(
        "insert into cliente (fantasia,apelido,fonecomercial) values ('Drogaria Sol','Seu Zé','7133330000')");
    db->exec("insert into clipot (fantasia,apelido) values ('Farmácia Lua','Dona Rosa')");
    db->exec("insert into revenda (fantasia,demissao) values ('Revenda Ativa',null),('Revenda "
             "Antiga','2020-01-01')");
    // The customer account answers as its chooser does: the customer confirmed for the name
    // typed; a customer in arrears is released there under the right the organizer names.
    struct EscolhaDaConta : GanchosNegocio
    {
        QString VidaMostrar(const QString& cliente, const QString&) override
        {
            direitoLiberacao = DireitoLiberacaoCliente;
            return cliente == "Drog" ? QString("Drogaria Sol") : QString();
        }
        QString direitoLiberacao;
    };
    const auto conta = std::make_shared<EscolhaDaConta>();
    const auto antes = GanchosNegocio::instalar(conta);
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    QTest::mouseClick(t->Incluir, Qt::LeftButton);
    ASSERT_TRUE(t->PnInclusao->isVisible());

    t->IncluirCliente->setText("Drog");
    QTest::keyClick(t->IncluirCliente, Qt::Key_F3);
    EXPECT_EQ(t->IncluirCliente->text(), "Drogaria Sol");
    EXPECT_EQ(t->IncluirContato->text(), "7133330000-Seu Zé");
    EXPECT_EQ(conta->direitoLiberacao, "contratosoftwarever");
    EXPECT_EQ(DireitoLiberacaoCliente, "Supervisor");

    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        ASSERT_TRUE(f.Query.locate({"Fantasia"}, {"Farmácia Lua"}));
        f.DbgF3DblClick();
    });
    QTest::keyClick(t->IncluirCliente, Qt::Key_F4);
    EXPECT_EQ(t->IncluirCliente->text(), "Farmácia Lua");
    EXPECT_EQ(t->IncluirContato->text(), "Dona Rosa");

    int revendas = -1;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        revendas = f.Query.recordCount();
        ASSERT_TRUE(f.Query.locate({"Fantasia"}, {"Revenda Ativa"}));
        f.DbgF3DblClick();
    });
    QTest::keyClick(t->IncluirCliente, Qt::Key_F5);
    EXPECT_EQ(revendas, 1); // the dismissed reseller is not offered
    EXPECT_EQ(t->IncluirCliente->text(), "Revenda Ativa");
    GanchosNegocio::instalar(antes);

    // Leaving the party: a customer's history must be acknowledged, a second open activity confirmed.
    db->exec("update cliente set historico='cobrar antes' where fantasia='Drogaria Sol'");
    db->exec("insert into atendcli (numero,cliente) values ('AT-00000009/26','Drogaria Sol')");
    const struct
    {
        const char* historico; // the answer to the history's question
        const char* segunda;   // the answer to the second open activity's question, or none
        const char* parte;     // what the party edit keeps
    } casos[] = {
        {"NAO", nullptr, "Drogaria Sol"},
        {"SIM", "NAO", ""},
        {"SIM", "SIM", "Drogaria Sol"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.historico) + (c.segunda ? c.segunda : ""));
        t->IncluirCliente->setText("Drogaria Sol");
        t->IncluirContato->clear();
        mensagens->answer(c.historico);
        if (c.segunda)
            mensagens->answer(c.segunda);
        t->IncluirClienteExit();
        EXPECT_TRUE(mensagens->saw("ANA, cobrar antes, Tecle em (SIM) para estar Ciente !!!"));
        EXPECT_EQ(t->IncluirContato->text(), "Seu Zé-7133330000");
        EXPECT_EQ(t->IncluirCliente->text(), c.parte);
    }
    EXPECT_EQ(
        value("select count(*) from " + log + " where operacao='Aviso' and detalhe like '%cobrar antes'"),
        "2");

    // The activity name proposes its deadline and then keeps it.
    db->exec("insert into icatividade (nomeatividade,prazo) values ('Instalação',3)");
    t->IncluirProblema->setText("Instalação");
    EXPECT_FALSE(t->IncluirPrazo->isEnabled());
    EXPECT_EQ(t->IncluirPrazo->dateTime().date(), QDate::currentDate().addDays(3));
    t->IncluirProblema->setText("Outra");
    EXPECT_TRUE(t->IncluirPrazo->isEnabled());
    // A name without days empties the deadline the former one proposed.
    EXPECT_EQ(t->IncluirPrazo->text().trimmed(), QString());
    db->exec("drop table if exists " + log);

    // The subject and priority labels: each behind its right; they open the lookup-table
    // screen on their tables, and the priorities are read again afterwards.
    RegistrarJanelasTabelas();
    t->LbAssunto->click();
    EXPECT_TRUE(
        mensagens->saw("ANA, você não tem direito a ver a tabela de assuntos, fale com seu SUPERVISOR !!!"));
    t->LbPrioridade->click();
    EXPECT_TRUE(mensagens->saw("ANA, Você não tem Direito de Ver a Tabela de Prioridade !!!"));
    EstadoVariaveis().ListaDireitos << "parlenkassuntover"
                                    << "parlenkprioridadever";
    // The subjects open on the one typed in the inclusion.
    db->exec("insert into assunto (assunto) values ('BALCÃO'),('ENTREGA')");
    t->IncluirAssunto->setText("BALCÃO");
    t->LbAssunto->click();
    QPointer<TTabelasAdmin> assuntos;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* tela = qobject_cast<TTabelasAdmin*>(w); tela && tela->isVisible())
            assuntos = tela;
    ASSERT_TRUE(assuntos);
    EXPECT_TRUE(assuntos->windowTitle().contains("Assunto do Parlenk"));
    EXPECT_EQ(assuntos->Tabela.TabGen.recordCount(), 1);
    delete assuntos.data();
    dialogos.whenOpened<TTabelasAdmin>([this](TTabelasAdmin& tela) {
        EXPECT_TRUE(tela.windowTitle().contains("Tipo de Prioridade"));
        // A priority added in the editor is offered by the list once it closes.
        db->exec("insert into priori (prioridade) values ('AMANHÃ')");
        tela.reject();
    });
    t->LbPrioridade->click();
    EXPECT_GE(t->IncluirPrioridade->findText("AMANHÃ"), 0);
    EXPECT_FALSE(mensagens->saw("não está disponível"));
}

} // namespace

// The filter's periods and alert bounds: a filled day filters, an impossible date is refused and
// leaves the list as it was; "&Limpar" keeps the deadline period; the toolbar tells whether a
// filter is in force.
TEST_F(JanelasOrganizadorTest, FiltroPorPeriodosLimparEBotaoDeFiltroAtivo)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario,id_vendedor) values "
             "('Ana','ANA','SUPORTE','x','SUPERVISOR',41),('Bia','BIA','SUPORTE','x','',42)");
    const ResultadoAtividade r = novaAtividade("BIA");
    ASSERT_EQ(r.recusa, QString());
    NomeUsuario = "ANA";
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    t->FtAcompanhamento->setCurrentText({});
    QTest::mouseClick(t->FiltroOff, Qt::LeftButton);
    ASSERT_TRUE(t->PnFiltro->isVisible());
    EXPECT_FALSE(t->FiltroOff->isEnabled());
    EXPECT_TRUE(t->BtFiltroSiga->isEnabled());

    const QDate hoje = QDate::currentDate();
    struct Caso
    {
        const char* nome;
        QLineEdit* campo;
        QDate data;
        bool acha;
        const char* descricao;
    };
    const Caso casos[] = {
        {"abertura desde hoje", t->InicioAbertura, hoje, true, "[Abertura >= "},
        {"abertura até ontem", t->FimAbertura, hoje.addDays(-1), false, "[Abertura <= "},
        {"prazo até amanhã", t->FimPrazo, hoje.addDays(1), false, "[Prazo <= "},
        {"prazo desde amanhã", t->InicioPrazo, hoje.addDays(1), true, "[Prazo >= "},
        {"concluída desde hoje", t->InicioConclusao, hoje, false, "[Conclusão >= "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (QLineEdit* e : {t->InicioAbertura, t->FimAbertura, t->InicioConclusao, t->FimConclusao,
                             t->InicioPrazo, t->FimPrazo})
            e->clear();
        QTest::mouseClick(t->FiltroOff->isVisible() ? t->FiltroOff : t->FiltroOn, Qt::LeftButton);
        c.campo->setText(c.data.toString("dd/MM/yyyy"));
        QTest::mouseClick(t->BtFiltroSiga, Qt::LeftButton);
        EXPECT_FALSE(t->PnFiltro->isVisible());
        EXPECT_TRUE(t->windowTitle().startsWith(c.acha ? " 1 Atividade(s) " : " 0 Atividade(s) "))
            << t->windowTitle().toStdString();
        EXPECT_TRUE(t->windowTitle().contains(c.descricao + c.data.toString("dd/MM/yyyy") + "]"))
            << t->windowTitle().toStdString();
        // A supervisor's list with a filter in force: the red button in place of the plain one.
        EXPECT_TRUE(t->FiltroOn->isVisibleTo(t));
        EXPECT_FALSE(t->FiltroOff->isVisibleTo(t));
    }

    // A day that does not exist is refused, and the list keeps the last filter.
    const QString antes = t->windowTitle();
    QTest::mouseClick(t->FiltroOn, Qt::LeftButton);
    t->InicioPrazo->setText(hoje.addDays(1).toString("dd/MM/yyyy"));
    t->InicioConclusao->setText("31/02/2026");
    QTest::mouseClick(t->BtFiltroSiga, Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("ANA data inválida [31/02/2026] !!!"));
    EXPECT_TRUE(t->PnFiltro->isVisible());
    EXPECT_EQ(t->windowTitle(), antes);

    // "&Limpar" empties the opening and conclusion periods but keeps the deadline's.
    QTest::mouseClick(t->LimpaCampos, Qt::LeftButton);
    EXPECT_EQ(t->InicioConclusao->text(), "//");
    EXPECT_EQ(t->InicioPrazo->text(), hoje.addDays(1).toString("dd/MM/yyyy"));
    // "&Anular" runs the filter again with what kept its value.
    QTest::mouseClick(t->CancelaFiltro, Qt::LeftButton);
    EXPECT_TRUE(t->windowTitle().contains("[Prazo >= ")) << t->windowTitle().toStdString();
    t->InicioPrazo->clear();
    QTest::mouseClick(t->FiltroOn, Qt::LeftButton);
    t->CkFiltrar50->setChecked(false);
    QTest::mouseClick(t->CancelaFiltro, Qt::LeftButton);
    EXPECT_TRUE(t->windowTitle().startsWith(" 1 Atividade(s) ")) << t->windowTitle().toStdString();
    // No clause at all for a supervisor: the plain button again.
    EXPECT_TRUE(t->FiltroOff->isVisibleTo(t));
    EXPECT_FALSE(t->FiltroOn->isVisibleTo(t));
}

// The network settings of the inclusion: hidden rows are neither shown nor asked for, and with
// "parlenkclienteobrigatorio" the party must be a registered customer, prospect, reseller or
// supplier. A responsible without a sector is refused as he is chosen.
TEST_F(JanelasOrganizadorTest, InclusaoPelasConfiguracoesDaRede)
{
    tabelas({"fornec", "revenda"});
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Sem','SEMSETOR','','x','')");
    db->exec("insert into fornec (fantasia) values ('Distribuidora Sul')");
    db->exec("delete from cfblob where nome like 'parlenk%'");
    db->exec("insert into cfblob (nome,status) values ('parlenkcontatovisivel','F'),"
             "('parlenkprioridadevisivel','F'),('parlenkvalorvisivel','F'),('parlenkrelacionadovisivel','F'),"
             "('parlenkclienteobrigatorio','T'),('parlenkassuntoespecificovisivel','T'),('"
             "parlenkprazovisivel','T')");
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    ASSERT_TRUE(t->isVisible());
    for (QWidget* oculto : std::initializer_list<QWidget*>{t->DbContato, t->DbPrioridade, t->DbValor})
        EXPECT_TRUE(oculto->isHidden()) << oculto->objectName().toStdString();
    EXPECT_FALSE(t->DbAssunto->isHidden());

    QTest::mouseClick(t->Incluir, Qt::LeftButton);
    ASSERT_TRUE(t->PnInclusao->isVisible());
    for (QWidget* oculto : std::initializer_list<QWidget*>{t->IncluirContato, t->IncluirPrioridade,
                                                           t->IncluirValor, t->IncluirDocumento})
        EXPECT_TRUE(oculto->isHidden());
    EXPECT_FALSE(t->IncluirAssunto->isHidden());
    EXPECT_FALSE(t->IncluirPrazo->isHidden());
    QStringList rotulos;
    for (const QLabel* l : t->PnInclusao->findChildren<QLabel*>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains("[F3] Cliente ou Cliente Potencial, [F4] Fornecedor, [F5] Revenda"))
        << rotulos.join('|').toStdString();

    const QString naoCadastrado =
        "ANA, esse nome [Ninguém] não foi encontrado em cliente, cliente potencial, fornecedor e revenda, "
        "você pode definir na configuração global rede se deve ser obrigatório preencher esse campo "
        "exclusivamente com  clientes cadastrados !!!";
    t->IncluirCliente->setText("Ninguém");
    t->IncluirClienteExit();
    EXPECT_TRUE(mensagens->saw(naoCadastrado));
    t->IncluirResponsavel->setCurrentText("SEMSETOR");
    t->IncluirResponsavelChange();
    EXPECT_TRUE(mensagens->saw("ANA, o setor do responsável está vazio no arquivo de senhas e direitos do "
                               "usuário, não será possível definir [SEMSETOR] como Responsável !!!"));
    t->IncluirAssunto->setText("Balcão");
    t->IncluirProblema->setText("Instalação");
    t->IncluirDescricaoProblema->setPlainText("instalar o leitor");
    t->IncluirResponsavel->setCurrentText("ANA");
    t->IncluirPrazo->setDateTime(QDateTime(QDate::currentDate().addDays(1), QTime(12, 0)));
    const int antes = mensagens->count();
    QTest::mouseClick(t->SigaInclusao, Qt::LeftButton);
    EXPECT_EQ(mensagens->count(), antes + 1);
    EXPECT_TRUE(mensagens->last().text == naoCadastrado) << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select count(*) from atendcli"), "0");

    // A supplier is a registered party; the hidden contact and priority are not asked for.
    t->IncluirCliente->setText("Distribuidora Sul");
    t->IncluirClienteExit();
    EXPECT_EQ(mensagens->count(), antes + 1);
    QTest::mouseClick(t->SigaInclusao, Qt::LeftButton);
    EXPECT_FALSE(t->PnInclusao->isVisible()) << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select concat(cliente,'|',contato,'|',prioridade) from atendcli"),
              "Distribuidora Sul||");
}

// Opened on a name no prospect has, the registry offers to register it: "SIM" starts the new
// prospect with that name; any other answer lists every prospect.
TEST_F(JanelasOrganizadorTest, RegistroAbertoNumNomeNovoOfereceCadastrar)
{
    db->exec("insert into clipot (fantasia,nome,vendedor,id_cliente) values ('Meu','Meu','ANA PAULA',1)");
    const QString pergunta = "ANA, Cliente Potencial [Nova Farmácia] deseja Cadastra-lo agora ?";
    mensagens->answer("SIM");
    TClientePotencial::EditarCliente({}, "Nova Farmácia");
    EXPECT_TRUE(mensagens->saw(pergunta));
    TClientePotencial* registro = RegistroProspectosAberto();
    ASSERT_TRUE(registro);
    EXPECT_EQ(registro->Grade->rowCount(), 0);
    EXPECT_EQ(registro->Campos["fantasia"]->text(), "Nova Farmácia");
    EXPECT_EQ(registro->Campos["nome"]->text(), "Nova Farmácia");
    registro->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    mensagens->answer("NÃO");
    TClientePotencial::EditarCliente({}, "Nova Farmácia");
    registro = RegistroProspectosAberto();
    ASSERT_TRUE(registro);
    ASSERT_EQ(registro->Grade->rowCount(), 1);
    EXPECT_EQ(registro->Grade->item(0, TClientePotencial::ColunaFantasiaGrade)->text(), "Meu");
    EXPECT_TRUE(registro->windowTitle().startsWith("1 Cliente(s) Potencial(is)"))
        << registro->windowTitle().toStdString();
    registro->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Any other answer lists the whole registry, not the first 100 prospects only.
    db->exec("insert into clipot (fantasia,nome,id_cliente) select concat('Loja ',seq),'x',seq+1 from "
             "seq_1_to_100");
    mensagens->answer("NÃO");
    TClientePotencial::EditarCliente({}, "Nova Farmácia");
    registro = RegistroProspectosAberto();
    ASSERT_TRUE(registro);
    EXPECT_EQ(registro->Grade->rowCount(), 101);
    EXPECT_EQ(registro->windowTitle(), "101 Cliente(s) Potencial(is)");
    registro->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Without the right to include, "SIM" ends the opening: no registry is shown, none is typed.
    EstadoVariaveis().ListaDireitos.removeAll("clientepotencialincluir");
    mensagens->answer("SIM");
    TClientePotencial::EditarCliente({}, "Nova Farmácia");
    EXPECT_TRUE(mensagens->saw(pergunta));
    EXPECT_FALSE(RegistroProspectosAberto());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(RegistroProspectosAberto());
}

// On the visits page "Excluir" deletes the chosen booking after its question, and says so when
// there is none.
TEST_F(JanelasOrganizadorTest, RegistroExcluiOAgendamentoNaPaginaDeVisitas)
{
    EstadoVariaveis().ListaDireitos << "clientepotencialexcluir";
    db->exec("insert into clipot (fantasia,nome,vendedor,id_cliente,inclusao) values "
             "('Meu','Meu','ANA PAULA',1,now())");
    db->exec(
        "insert into agenda (fantasia,vendedor,datainicio) values ('Meu','ANA PAULA','2026-12-15 10:00:00'),"
        "('Meu','ANA PAULA','2026-12-16 09:00:00'),('Outro','ANA PAULA','2026-12-15 10:00:00')");
    AbrirJanela("TClientePotencial", "Cliente Potencial");
    TClientePotencial* registro = RegistroProspectosAberto();
    ASSERT_TRUE(registro);
    registro->Paginas->setCurrentWidget(registro->GradeVisitas->parentWidget());
    ASSERT_EQ(registro->GradeVisitas->rowCount(), 2);
    const QString dia = registro->GradeVisitas->item(0, 1)->text();
    mensagens->answer("NÃO");
    registro->BtExcluirClick();
    EXPECT_TRUE(mensagens->saw("ANA, Deseja Excluir o Agendamento do dia [ " + dia + " ] ?"));
    EXPECT_EQ(value("select count(*) from agenda"), "3");
    for (int i = 0; i < 2; ++i) {
        mensagens->answer("SIM");
        registro->BtExcluirClick();
    }
    EXPECT_EQ(value("select fantasia from agenda"), "Outro");
    EXPECT_EQ(registro->GradeVisitas->rowCount(), 0);
    registro->BtExcluirClick();
    EXPECT_EQ(mensagens->last().text, "ANA, Impossível Excluir, Arquivo de Agenda Vazio !!!");
    EXPECT_EQ(value("select count(*) from clipot"), "1");
    // On the list the prospect itself goes, named by its Razão Social; the caption recounts.
    registro->Paginas->setCurrentIndex(0);
    mensagens->answer("SIM");
    registro->BtExcluirClick();
    EXPECT_TRUE(mensagens->saw("ANA, Deseja Excluir [ Meu ] ?"));
    EXPECT_EQ(value("select count(*) from clipot"), "0");
    EXPECT_EQ(registro->windowTitle(), "0 Clientes Potenciais");
    registro->close();
}

// The booking panel shows the chosen customer's data, or the prospect's, read-only; an unknown
// name shows none.
TEST_F(JanelasOrganizadorTest, AgendaMostraOsDadosDoClienteEscolhido)
{
    db->exec("insert into vendedor (nome,apelido,setor) values ('ANA PAULA','ANA','CAMPO')");
    db->exec("insert into cliente (fantasia,apelido,fonecomercial,cidade) values "
             "('Farmácia Central','Seu Zé','7133330000','Salvador')");
    db->exec(
        "insert into clipot (fantasia,apelido,cidade,id_cliente) values ('Drogaria Nova','Rui','Feira',1)");
    TAgendaVisita* agenda = TAgendaVisita::AgendaExecutar({});
    QTest::mouseClick(agenda->BtIncluirAgenda, Qt::LeftButton);
    ASSERT_TRUE(agenda->PnDados->isVisible());
    auto dados = [agenda] {
        QMap<QString, QString> d;
        auto* form = qobject_cast<QFormLayout*>(agenda->GbDadosCliente->layout());
        for (int i = 0; i < form->rowCount(); ++i) {
            auto* rotulo = qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)->widget());
            auto* valor = qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::FieldRole)->widget());
            d.insert(rotulo->text(), valor->text());
        }
        return d;
    };
    EXPECT_TRUE(dados().isEmpty());
    EXPECT_EQ(agenda->GbDadosCliente->title(), " Dados do Cliente ");
    const struct
    {
        QLineEdit* campo;
        const char* nome;
        const char* contato;
        const char* cidade;
    } casos[] = {{agenda->EdCliente, "Farmácia Central", "Seu Zé", "Salvador"},
                 {agenda->EdClientePotencial, "Drogaria Nova", "Rui", "Feira"},
                 {agenda->EdCliente, "Ninguém", nullptr, nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.campo->setText(QString::fromUtf8(c.nome));
        emit c.campo->editingFinished();
        const QMap<QString, QString> d = dados();
        if (!c.contato) {
            EXPECT_TRUE(d.isEmpty());
            continue;
        }
        EXPECT_EQ(d.value("Contato"), QString::fromUtf8(c.contato));
        EXPECT_EQ(d.value("Cidade"), QString::fromUtf8(c.cidade));
        EXPECT_TRUE(d.contains("Fone Comercial"));
    }
    agenda->close();
}

// The activity page's name: its picture lists the catalogue's visible activities, and "Salvar"
// writes the chosen one.
TEST_F(JanelasOrganizadorTest, NomeDaAtividadePelaRelacaoDeAtividades)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x','')");
    db->exec("delete from icatividade");
    db->exec("insert into icatividade (nomeatividade,visivel) values ('Instalação',null),('Oculta','N'),"
             "('Treinamento','S')");
    const ResultadoAtividade r = novaAtividade("BIA");
    ASSERT_EQ(r.recusa, QString());
    TParlenkOrganizerGestaoAtividade* t = gestaoNaAtividade(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    EXPECT_EQ(t->DbResumoProblema->text(), "Instalação");
    QStringList oferecidas;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            oferecidas << f.Query.fieldByName("nomeatividade").asString();
        ASSERT_TRUE(f.Query.locate({"nomeatividade"}, {"Treinamento"}));
        f.DbgF3DblClick();
    });
    t->CapturarAtividade->click();
    oferecidas.sort();
    EXPECT_EQ(oferecidas, QStringList({"Instalação", "Treinamento"}));
    EXPECT_EQ(t->DbResumoProblema->text(), "Treinamento");
    t->BtSalvar->click();
    EXPECT_EQ(value("select resumoproblema from atendcli"), "Treinamento")
        << mensagens->last().text.toStdString();
}

// The subject picture picks a subject of its table; the new deadline of a comment is taken from
// the calendar beside it and kept on the commented entry.
TEST_F(JanelasOrganizadorTest, AssuntoPelaRelacaoEPrazoDoComentarioPeloCalendario)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x','')");
    db->exec("delete from assunto");
    db->exec("insert into assunto (assunto) values ('Balcão'),('Caixa')");
    const ResultadoAtividade r = novaAtividade("ANA", {"BIA"});
    ASSERT_EQ(r.recusa, QString());
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    t->selecionar(r.numero);
    ASSERT_EQ(t->Atual.numero, r.numero);
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        ASSERT_TRUE(f.Query.locate({"assunto"}, {"Caixa"}));
        f.DbgF3DblClick();
    });
    t->CapturarAssunto->click();
    EXPECT_EQ(t->DbAssunto->text(), "Caixa");
    t->BtSalvar->click();
    EXPECT_EQ(value("select assunto from atendcli"), "Caixa") << mensagens->last().text.toStdString();

    int bia = -1;
    for (int i = 0; i < t->Entradas.size(); ++i)
        if (t->Entradas[i].atendente == "BIA")
            bia = i;
    ASSERT_GE(bia, 0);
    t->DbgAcompanhamentoDblClick(bia, 0);
    ASSERT_TRUE(t->PnAndamento->isVisible());
    ASSERT_FALSE(t->ImNovoPrazo->isHidden()); // the responsible's comment may move the deadline
    dialogos.whenOpened<TCalendario>([](TCalendario& c) {
        c.CalendarioData->setSelectedDate(QDate(2027, 3, 10));
        c.BtOkClick();
    });
    t->ImNovoPrazo->click();
    EXPECT_TRUE(t->EdNovoPrazo->text().startsWith("10/03/2027")) << t->EdNovoPrazo->text().toStdString();
    QTest::keyClicks(t->DadosAndamento, "novo prazo");
    t->SigaAndamento->click();
    EXPECT_EQ(value("select date(prazo) from andamat where atendente='BIA'"), "2027-03-10");
}

// The statistics' grids: the logged-in user's ranking row is orange and the others white; in the
// other grids every second row is light yellow.
TEST_F(JanelasOrganizadorTest, EstatisticaPintaOUsuarioNoRankingEAsLinhasPares)
{
    db->exec("delete from icatividade");
    db->exec("insert into icatividade (nomeatividade,pontuacao) values ('Instalação',10)");
    db->exec("insert into concluid (numero,responsavel,resumoproblema,empresa,inicio,retornocliente) values "
             "('AT-00000001/26','ANA','Instalação','LOJA',now()-interval 1 day,now()-interval 20 hour),"
             "('AT-00000002/26','BRUNO','Instalação','LOJA',now()-interval 1 day,now()-interval 22 hour)");
    TQvVelocidade v;
    v.GraficoInicio->setText(QDateTime::currentDateTime().addDays(-3).toString("dd/MM/yyyy hh:mm:ss"));
    v.GraficoFim->setText(QDateTime::currentDateTime().addSecs(60).toString("dd/MM/yyyy hh:mm:ss"));
    v.SigaGraficoClick();
    ASSERT_EQ(v.DbgVelocidade->rowCount(), 2);
    const QColor laranja(255, 128, 0), amareloClaro(255, 255, 157);
    for (int i = 0; i < 2; ++i) {
        const bool usuario = v.DbgVelocidade->item(i, 1)->text() == "ANA";
        EXPECT_EQ(v.DbgVelocidade->item(i, 0)->background().color(), usuario ? laranja : QColor(Qt::white))
            << i;
    }
    ASSERT_EQ(v.DbgFuncionario->rowCount(), 2);
    EXPECT_EQ(v.DbgFuncionario->item(0, 0)->background().color(), QColor(Qt::white));
    EXPECT_EQ(v.DbgFuncionario->item(1, 0)->background().color(), amareloClaro);
}

// An activity still open but already returned to the customer (concluded by its responsible while
// a follower's share is open) is opened from the statistics in the open view, where it is; Esc in
// a grid of the statistics closes the screen.
TEST_F(JanelasOrganizadorTest, EstatisticaAbreAtividadeRetornadaNaVistaAbertaEEscFecha)
{
    ResultadoAtividade r;
    TParlenkOrganizerGestaoAtividade* t = organizadorComAtividade(r);
    db->exec("update atendcli set empresa='LOJA',inicio=now()-interval 3 hour,fim=now()-interval 2 hour,"
             "retornocliente=now()-interval 1 hour where numero='" +
             r.numero + "'");
    auto* v = new TQvVelocidade;
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->show();
    v->GraficoInicio->setText(QDateTime::currentDateTime().addDays(-3).toString("dd/MM/yyyy hh:mm:ss"));
    v->GraficoFim->setText(QDateTime::currentDateTime().addSecs(60).toString("dd/MM/yyyy hh:mm:ss"));
    v->SigaGraficoClick();
    ASSERT_EQ(v->DbgAtendimento->rowCount(), 1);
    EXPECT_EQ(v->DbgAtendimento->item(0, 0)->text(), r.numero);
    EXPECT_EQ(v->DbgAtendimento->item(0, 2)->text(), "0"); // not counted as open: it was returned
    v->DbgAtendimentoDblClick(0);
    EXPECT_EQ(t->Tabelas.atividade, "atendcli");
    EXPECT_TRUE(t->windowTitle().startsWith(" 1 Atividade(s) ")) << t->windowTitle().toStdString();

    QPointer<TQvVelocidade> aberta(v);
    QTest::keyClick(v->DbgMedia, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull());
}

// The tree's nodes carry their pictures (root and sectors 4, responsibles 5, "Atrasado" 7, an
// activity 6 on time and 7 late); "Visita" needs the agenda's right and opens one agenda only.
TEST_F(JanelasOrganizadorTest, ArvoreComAsFigurasDosNosEVisitaPeloDireito)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario,id_vendedor) values "
             "('Ana Souza','ANA','SUPORTE','x','',41),('Bia','BIA','SUPORTE','x','',42)");
    const ResultadoAtividade emDia = novaAtividade("BIA");
    const ResultadoAtividade atrasada = novaAtividade("BIA");
    ASSERT_EQ(atrasada.recusa, QString());
    db->exec("update atendcli set prazoconclusao=now()-interval 1 day where numero='" + atrasada.numero +
             "'");
    db->exec("update atendcli set inicio=now()-interval 2 hour where numero='" + emDia.numero + "'");
    EstadoVariaveis().ListaDireitos.removeAll("agendavisitaver");
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->BtVisita->isEnabled());
    QTreeWidgetItem* raiz = t->TreeAtividade->topLevelItem(0);
    ASSERT_EQ(raiz->childCount(), 1);
    QTreeWidgetItem* setor = raiz->child(0);
    ASSERT_EQ(setor->childCount(), 2);
    QTreeWidgetItem* atraso = setor->child(0);
    QTreeWidgetItem* bia = setor->child(1);
    const struct
    {
        QTreeWidgetItem* no;
        QString texto;
        int imagem;
    } nos[] = {{raiz, "Setor", 4},
               {setor, "SUPORTE ( 2 )", 4},
               {atraso, "Atrasado ( 1 )", 7},
               {atraso->child(0), atrasada.numero, 7},
               {bia, "Bia ( 2 )", 5},
               {bia->child(0), emDia.numero, 6},
               {bia->child(1), atrasada.numero, 7}};
    for (const auto& n : nos) {
        ASSERT_TRUE(n.no) << n.texto.toStdString();
        SCOPED_TRACE(n.texto.toStdString());
        EXPECT_TRUE(n.no->text(0).startsWith(n.texto)) << n.no->text(0).toStdString();
        EXPECT_EQ(n.no->data(0, Qt::UserRole).toInt(), n.imagem);
    }
    // Entering the tree shows the activity's first page (its description, with the setting off).
    t->selecionar(emDia.numero);
    t->PgEsquerdo->setCurrentIndex(3);
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(t->TreeAtividade, &entrada);
    EXPECT_EQ(t->PgEsquerdo->currentIndex(), 1);
    t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EstadoVariaveis().ListaDireitos << "agendavisitaver";
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    t = TParlenkOrganizerGestaoAtividade::Instancia();
    ASSERT_TRUE(t->BtVisita->isEnabled());
    const auto agendas = [] {
        QList<TAgendaVisita*> a;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* agenda = qobject_cast<TAgendaVisita*>(w); agenda && agenda->isVisible())
                a << agenda;
        return a;
    };
    t->BtVisita->click();
    ASSERT_EQ(agendas().size(), 1);
    EXPECT_EQ(agendas().front()->CbVendedor->currentText(), "Ana Souza");
    t->BtVisita->click();
    EXPECT_EQ(agendas().size(), 1);
    t->close();
}

// A booking's document opens the documents screen when it is not open; while one is open that one
// comes to the front, maximised, rather than a second. The agenda waits minimised, as the window the
// screen gives back when it closes.
TEST_F(JanelasOrganizadorTest, DocumentoDaAgendaTrazATelaDeDocumentosAberta)
{
    std::vector<std::unique_ptr<QWidget>> telas;
    RegistrarJanela("TEstoqueSaida", [&] {
        auto tela = std::make_unique<QWidget>();
        tela->setObjectName("TEstoqueSaida");
        tela->showMaximized();
        telas.push_back(std::move(tela));
    });
    TAgendaVisita* agenda = TAgendaVisita::AgendaExecutar({});
    agenda->VendaGerada->setText("OS-00000001/a0");
    agenda->LbDocumentoClick();
    ASSERT_EQ(telas.size(), 1u);
    EXPECT_TRUE(agenda->isMinimized());
    EXPECT_EQ(JanelaRetornoEstoque.data(), agenda);
    // The user leaves the documents screen aside and comes back to the agenda.
    telas[0]->showNormal();
    agenda->showNormal();
    agenda->LbDocumentoClick();
    ASSERT_EQ(telas.size(), 1u);
    EXPECT_TRUE(telas[0]->isMaximized());
    EXPECT_TRUE(agenda->isMinimized());
    EXPECT_EQ(JanelaRetornoEstoque.data(), agenda);
    JanelaRetornoEstoque = nullptr;
    agenda->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The agenda's listing takes its period as typed, with or without seconds; a bound that is no
// moment is refused and lists nothing; "Esc" closes the panel.
TEST_F(JanelasOrganizadorTest, ListagemDaAgendaPeloPeriodoDigitado)
{
    db->exec("insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
             "('Ana Souza','ANA','VENDAS','x','')");
    db->exec(
        "insert into agenda (fantasia,vendedor,datainicio,datafim) values "
        "('Cedo','Ana Souza','2026-12-01 09:00:00',null),('Tarde','Ana Souza','2026-12-01 15:00:00',null),"
        "('Feita','Ana Souza','2026-12-01 09:30:00','2026-12-01 10:00:00')");
    TAgendaVisita* agenda = TAgendaVisita::AgendaExecutar("Ana Souza");
    ASSERT_EQ(agenda->CbVendedorImpressao->currentText(), "Ana Souza");
    const struct
    {
        const char* inicio;
        const char* fim;
        QStringList listados;
    } periodos[] = {{"01/12/2026 08:00", "01/12/2026 10:00", {"Cedo"}},
                    {"01/12/2026 08:00:00", "01/12/2026 16:00:00", {"Cedo", "Tarde"}},
                    {"01/12/2026 12:00", "", {"Tarde"}},
                    {"", "", {"Cedo", "Tarde"}}};
    for (const auto& p : periodos) {
        SCOPED_TRACE(std::string(p.inicio) + " - " + p.fim);
        RelatorioAtual().reset();
        QTest::mouseClick(agenda->BtImprimir, Qt::LeftButton);
        agenda->DataInicioImp->setText(p.inicio);
        agenda->DataFimImp->setText(p.fim);
        QTest::mouseClick(agenda->SigaImprimir, Qt::LeftButton);
        ASSERT_TRUE(RelatorioAtual());
        const QStringList textos = TextosDoRelatorio();
        for (const char* nome : {"Cedo", "Tarde", "Feita"})
            EXPECT_EQ(textos.contains(nome), p.listados.contains(nome)) << nome;
        EXPECT_FALSE(agenda->PnImprimir->isVisible());
    }

    RelatorioAtual().reset();
    QTest::mouseClick(agenda->BtImprimir, Qt::LeftButton);
    agenda->DataInicioImp->setText("01/12/2026 08:00");
    agenda->DataFimImp->setText("45/12/2026 10:00");
    EXPECT_THROW(agenda->SigaImprimirClick(), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA a data Fim está Incorreta, por favor Verifique.");
    EXPECT_FALSE(RelatorioAtual());
    EXPECT_TRUE(agenda->PnImprimir->isVisible());
    // The captions "Início" and "Fim" pop the date picker up for their box.
    for (const char* rotulo : {"LbDataInicioImp", "LbDataFimImp"}) {
        SCOPED_TRACE(rotulo);
        dialogos.whenOpened<TCalendario>([](TCalendario& c) {
            c.CalendarioData->setSelectedDate(QDate(2026, 11, 20));
            c.BtOkClick();
        });
        QPushButton* legenda = agenda->PnImprimir->findChild<QPushButton*>(rotulo);
        ASSERT_TRUE(legenda);
        legenda->click();
    }
    EXPECT_TRUE(agenda->DataInicioImp->text().startsWith("20/11/2026"))
        << agenda->DataInicioImp->text().toStdString();
    EXPECT_TRUE(agenda->DataFimImp->text().startsWith("20/11/2026"))
        << agenda->DataFimImp->text().toStdString();
    QTest::mouseClick(agenda->SaidaImprimir, Qt::LeftButton);
    EXPECT_FALSE(agenda->PnImprimir->isVisible());
    agenda->close();
}

// The messenger's photos: the user's own in the list (its hint tells the picture's size; a click
// rebuilds the list) and in each conversation beside the correspondent's, a default picture for
// one without a photo. The own photo is the user's row by his code: another staff member of the
// nickname, first in the table, lends none. "Parlenk" brings an open organizer forward as it stands.
TEST_F(JanelasOrganizadorTest, MensageiroMostraAsFotosETrazOOrganizadorAbertoComoEsta)
{
    const auto png = [](QColor cor, QSize tamanho) {
        QImage imagem(tamanho, QImage::Format_RGB32);
        imagem.fill(cor);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "PNG");
        return QString::fromLatin1(bytes.toHex());
    };
    db->exec("insert into vendedor (id_vendedor,nome,apelido,setor,direitosenha,tipousuario,foto) values "
             "(40,'Ana Outra','ANA','VENDAS','x','',unhex('" +
             png(Qt::blue, QSize(20, 10)) + "')),(41,'Ana','ANA','SUPORTE','x','',unhex('" +
             png(Qt::red, QSize(40, 30)) + "')),(42,'Bia','BIA','SUPORTE','x','',null)");
    db->exec("insert into usuario (usuario,dataatividade,sexo) values ('ANA',now(),'F'),('BIA',now(),'F')");
    Settings().set("TroperAtivo", true);
    AbrirMensageiro();
    TTropperUsuario* lista = JanelaTropper();
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->PnNome->text(), "A\nn\na"); // the name stands vertically, in the solid colour
    EXPECT_EQ(lista->PnNome->palette().color(QPalette::Window), EstadoVariaveis().CorSolida);
    EXPECT_EQ(lista->PnNome->palette().color(QPalette::WindowText), EstadoVariaveis().CorSolidaFonte);
    EXPECT_EQ(lista->ImAtividade->toolTip(), "Atividades de Ana");
    EXPECT_EQ(lista->FotoEu->toolTip(), "Dimensões Largura=40 Altura=30");
    EXPECT_EQ(lista->FotoEu->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    ASSERT_EQ(lista->Tree->topLevelItemCount(), 1);
    db->exec("insert into usuario (usuario,dataatividade,sexo) values ('CAIO',now(),'M')");
    QTest::mouseClick(lista->FotoEu, Qt::LeftButton);
    EXPECT_EQ(lista->Tree->topLevelItemCount(), 2);

    TTroperDialogo* conversa = TTropperUsuario::AbrirConversa("Bia");
    // The conversation stands centred on the screen.
    const QPoint centro = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((conversa->geometry().center() - centro).manhattanLength(), 4);
    EXPECT_EQ(conversa->FotoEu->toolTip(), "Dimensões  Largura=40 Altura=30");
    EXPECT_EQ(conversa->FotoEu->pixmap().toImage(), lista->FotoEu->pixmap().toImage());
    EXPECT_EQ(conversa->FotoOutro->toolTip(), "Dimensões  Largura=64 Altura=64");
    EXPECT_NE(conversa->FotoOutro->pixmap().toImage().pixelColor(32, 20), QColor(Qt::red));
    // The active conversation's memo is light yellow; inactive, the window's colour.
    const QColor amarelo(0xFF, 0xFF, 0xC6);
    QApplication::setActiveWindow(conversa);
    EXPECT_EQ(conversa->MemoDigitacao->palette().color(QPalette::Base), amarelo);
    QApplication::setActiveWindow(lista);
    EXPECT_NE(conversa->MemoDigitacao->palette().color(QPalette::Base), amarelo);
    conversa->close();

    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* organizador = TParlenkOrganizerGestaoAtividade::Instancia();
    ASSERT_TRUE(organizador->isVisible());
    organizador->FtAcompanhamento->setCurrentIndex(-1);
    organizador->showNormal();
    QTest::mouseClick(lista->BtParlenc, Qt::LeftButton);
    EXPECT_TRUE(organizador->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(organizador->FtAcompanhamento->currentText(), QString()); // its filter as it stood
    organizador->close();
    FecharMensageiro();
}

// The registry's filter: the list nobody filtered shows its first 100 rows; a filter run lists all
// it selects, also with no field filled; "Cancelar Filtro" goes back to the first list (a user who
// sees only his own prospects keeps that limit) leaving the fields as typed, "Limpar" empties them.
// The import's and the prospecting's refusals put their text right after the nickname.
TEST_F(JanelasOrganizadorTest, FiltroDoRegistroCancelarLimparERecusasDaImportacao)
{
    db->exec("insert into vendedor (nome,apelido,id_vendedor) values ('ANA PAULA','ANA',41)");
    QStringList linhas;
    for (int i = 1; i <= 102; ++i)
        linhas << QString("('P%1','P%1','%2',%1,'%3','2026-01-01 10:00:00'+interval %1 minute)")
                      .arg(i)
                      .arg(i == 7 ? "ANA PAULA" : "CARLOS")
                      .arg(i == 7 ? QString::fromUtf8("Niterói") : "Rio");
    db->exec("insert into clipot (fantasia,nome,vendedor,id_cliente,cidade,inclusao) values " +
             linhas.join(','));
    TClientePotencial::EditarCliente({}, {});
    TClientePotencial* registro = RegistroProspectosAberto();
    ASSERT_TRUE(registro);
    const QString limitado = "102 Cliente(s) Potencial(is) Mostrado apenas 100 - use Filtro";
    EXPECT_EQ(registro->Grade->rowCount(), 100);
    EXPECT_EQ(registro->windowTitle(), limitado);

    registro->SigaFiltroClick();
    EXPECT_EQ(registro->Grade->rowCount(), 102);
    EXPECT_EQ(registro->windowTitle(), "102 Cliente(s) Potencial(is)");
    EXPECT_EQ(registro->BtFiltro->toolTip(), "Filtrar clientes");
    registro->CamposFiltro["EdCidade"]->setText("Nit");
    registro->FtTipoPessoa->setCurrentText("Física");
    registro->SigaFiltroClick();
    EXPECT_EQ(registro->Grade->rowCount(), 1);
    EXPECT_EQ(registro->BtFiltro->toolTip(), "Filtro ativo");
    QTest::mouseClick(registro->CancelaFiltro, Qt::LeftButton);
    EXPECT_EQ(registro->Grade->rowCount(), 100);
    EXPECT_EQ(registro->windowTitle(), limitado);
    EXPECT_EQ(registro->CamposFiltro["EdCidade"]->text(), "Nit");
    QTest::mouseClick(registro->LimparFiltro, Qt::LeftButton);
    EXPECT_TRUE(registro->CamposFiltro["EdCidade"]->text().isEmpty());
    EXPECT_TRUE(registro->FtTipoPessoa->currentText().isEmpty());
    // A clinic names its prospects patients, in the first list and in the filtered one.
    const QString clinica = Settings().text("TipoClinica");
    Settings().set("TipoClinica", QString::fromUtf8("Dentária"));
    QTest::mouseClick(registro->BtRefresh, Qt::LeftButton);
    const QString tituloClinicaInicial = registro->windowTitle();
    registro->SigaFiltroClick();
    const QString tituloClinicaFiltrado = registro->windowTitle();
    Settings().set("TipoClinica", clinica);
    EXPECT_EQ(tituloClinicaInicial, "102 Paciente(s) Potencial(is) Mostrado apenas 100 - use Filtro");
    EXPECT_EQ(tituloClinicaFiltrado, "102 Pacientes(s) Potencial(is)");
    QTest::mouseClick(registro->CancelaFiltro, Qt::LeftButton);
    EXPECT_EQ(registro->windowTitle(), limitado);

    const struct
    {
        const char* arquivo;
        const char* atividade;
        const char* mensagem;
    } recusas[] = {
        {"", "", "ANA nome do arquivo não pode ficar em branco, click na pasta e escolha o arquivo !!!"},
        {"lista.txt", "", "ANA Atividade não pode ficar em branco !!!"},
        {"lista.txt", "Visita", "ANA nome do vendedor não pode ficar em branco !!!"}};
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.mensagem);
        registro->EdArquivo->setText(r.arquivo);
        registro->EdAtividadeImportar->setCurrentText(r.atividade);
        registro->EdVendedorImportar->setCurrentText({});
        registro->SigaTxtClick();
        EXPECT_EQ(mensagens->last().text, QString::fromUtf8(r.mensagem));
    }
    EXPECT_EQ(value("select count(*) from clipot"), "102");
    // The import lists its activities and salespeople as it opens, and takes the file chosen.
    tabelas({"atividad"});
    db->exec("delete from atividad");
    db->exec("insert into atividad (atividade) values ('Visita')");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("prospectos.txt");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Nova Loja;2133330000\nOutra Loja;99;ramal 2\n");
    }
    dialogos.answerFile(arquivo);
    QTest::mouseClick(registro->BtImportar, Qt::LeftButton);
    EXPECT_EQ(registro->EdArquivo->text(), arquivo);
    EXPECT_GE(registro->EdAtividadeImportar->findText("Visita"), 0);
    EXPECT_GE(registro->EdVendedorImportar->findText("ANA PAULA"), 0);
    registro->EdAtividadeImportar->setCurrentText("Visita");
    registro->EdVendedorImportar->setCurrentText("ANA PAULA");
    registro->SigaTxtClick();
    EXPECT_EQ(registro->Processando->text(), "2 - concluído");
    EXPECT_EQ(value("select concat(fonecomercial,'|',vendedor,'|',atividade) from clipot where "
                    "fantasia='Outra Loja'"),
              "99;ramal 2|ANA PAULA|Visita");
    registro->CbAtividadeProspeccao->setCurrentIndex(-1);
    registro->SigaProspectarClick();
    EXPECT_EQ(mensagens->last().text, "ANA nome do atividade não pode ficar em branco !!!");
    registro->close();

    EstadoVariaveis().ListaDireitos.removeAll("cliveroutrovendedor");
    TClientePotencial::EditarCliente({}, {});
    registro = RegistroProspectosAberto();
    ASSERT_TRUE(registro);
    // Only ANA PAULA's prospects: P7 and the two imported for her.
    const auto nomes = [&] {
        QStringList n;
        for (int i = 0; i < registro->Grade->rowCount(); ++i)
            n << registro->Grade->item(i, TClientePotencial::ColunaFantasiaGrade)->text();
        n.sort();
        return n;
    };
    const QStringList dela{"Nova Loja", "Outra Loja", "P7"};
    EXPECT_EQ(nomes(), dela);
    QTest::mouseClick(registro->CancelaFiltro, Qt::LeftButton);
    EXPECT_EQ(nomes(), dela);
    QTest::mouseClick(registro->LimparFiltro, Qt::LeftButton);
    EXPECT_EQ(registro->CamposFiltro["EdVendedor"]->text(), "ANA PAULA");
    registro->close();
}

// A click on a title of the registry's list sorts it by that column, the filtered list as well;
// while a new prospect is being typed it is refused and the order stays.
TEST_F(JanelasOrganizadorTest, TituloDaListaDoRegistroOrdenaForaDaInclusao)
{
    db->exec("insert into clipot (fantasia,nome,cidade,id_cliente,inclusao) values "
             "('Zeta','Zeta','Rio',1,'2026-01-01 10:00:00'),('Alfa','Alfa','Rio',2,'2026-01-02 10:00:00'),"
             "('Meio','Meio','Niterói',3,'2026-01-03 10:00:00')");
    TClientePotencial::EditarCliente({}, {});
    TClientePotencial* registro = RegistroProspectosAberto();
    ASSERT_TRUE(registro);
    const auto nomes = [&] {
        QStringList n;
        for (int i = 0; i < registro->Grade->rowCount(); ++i)
            n << registro->Grade->item(i, TClientePotencial::ColunaFantasiaGrade)->text();
        return n;
    };
    EXPECT_EQ(nomes(), (QStringList{"Zeta", "Alfa", "Meio"}));
    // The list's columns: the moment of the last contact beside the inclusion and the number.
    QStringList titulos;
    for (int c = 1; c <= 8; ++c)
        titulos << registro->Grade->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{"Inclusão", "Id", "Contato", "Empresa (F3)", "Nome Fantasia",
                                    "Razão Social", "Nome Contato", "Fone Residêncial"}));
    const auto destaque = [&](int coluna) {
        return registro->Grade->horizontalHeaderItem(coluna)->background().color() == QColor(0, 128, 0);
    };
    EXPECT_TRUE(destaque(1)); // "Inclusão"
    registro->Grade->horizontalHeader()->sectionClicked(TClientePotencial::ColunaFantasiaGrade);
    EXPECT_EQ(nomes(), (QStringList{"Alfa", "Meio", "Zeta"}));
    EXPECT_TRUE(destaque(TClientePotencial::ColunaFantasiaGrade));
    EXPECT_FALSE(destaque(1));
    EXPECT_EQ(registro->Grade->horizontalHeaderItem(1)->background().color(), EstadoVariaveis().CorSolida);
    registro->CamposFiltro["EdCidade"]->setText("Rio");
    registro->SigaFiltroClick();
    EXPECT_EQ(nomes(), (QStringList{"Alfa", "Zeta"}));
    registro->Grade->horizontalHeader()->sectionClicked(1); // "Inclusão"
    EXPECT_EQ(nomes(), (QStringList{"Zeta", "Alfa"}));

    QTest::mouseClick(registro->BtIncluir, Qt::LeftButton);
    registro->Grade->horizontalHeader()->sectionClicked(TClientePotencial::ColunaFantasiaGrade);
    EXPECT_EQ(mensagens->last().text,
              "ANA Você está em modo de Inclusão não é possível redefinir order de exibição !!!");
    EXPECT_EQ(nomes(), (QStringList{"Zeta", "Alfa"}));
    registro->close();
}

// Every floating panel of the organizer has its "Esc"; the Esc key closes the filter, else the
// inclusion, else the forwarding panel, else the form. A print leaves as "Esc" does, with the
// report window's e-mail addressed to the activity's customer.
TEST_F(JanelasOrganizadorTest, PaineisDoOrganizadorSaemPeloEscEPelaTecla)
{
    ResultadoAtividade r;
    TParlenkOrganizerGestaoAtividade* t = organizadorComAtividade(r);
    ASSERT_EQ(t->Atual.numero, r.numero);
    const struct
    {
        QFrame* painel;
        QPushButton* esc;
    } paineis[] = {{t->PnInclusao, t->SaidaInclusao},   {t->PnNovoAndamento, t->SaidaNovoAndamento},
                   {t->PnAndamento, t->SaidaAndamento}, {t->PnPrimeiroLembrete, t->SaidaPrevisaoAlerta},
                   {t->PnConclusao, t->SaidaConclusao}, {t->PnImprimir, t->SaidaImprimir}};
    for (const auto& p : paineis) {
        SCOPED_TRACE(p.painel->objectName().toStdString());
        p.painel->show();
        p.esc->click();
        EXPECT_FALSE(p.painel->isVisible());
        EXPECT_TRUE(t->isVisible());
    }

    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    QTest::mouseClick(t->FiltroOff, Qt::LeftButton);
    ASSERT_TRUE(t->PnFiltro->isVisible());
    t->PnInclusao->show();
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_FALSE(t->PnFiltro->isVisible());
    EXPECT_TRUE(t->PnInclusao->isVisible());
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_FALSE(t->PnInclusao->isVisible());
    t->PnNovoAndamento->show();
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_FALSE(t->PnNovoAndamento->isVisible());
    EXPECT_TRUE(t->isVisible());

    // The listing leaves as "Esc" does, the comment panel included.
    RelatorioAtual().reset();
    ClienteEmFoco.clear();
    t->PnAndamento->show();
    t->BtPreview->click();
    t->CbTipoListagem->setCurrentText("Listagem Sintética");
    t->SigaImprimir->click();
    ASSERT_TRUE(RelatorioAtual());
    EXPECT_FALSE(t->PnImprimir->isVisible());
    EXPECT_FALSE(t->PnAndamento->isVisible());
    EXPECT_TRUE(t->SigaImprimir->isEnabled());
    EXPECT_EQ(ClienteEmFoco, "Farmácia Central");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TPreImprimeNovo*>(w))
            w->close();
    RelatorioAtual().reset();
    ClienteEmFoco.clear();

    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
}

// Insert opens the inclusion (and leaves one being typed as it is); a point typed in a value edit
// is a comma, so "12.5" is twelve reais and fifty, and leaving the edit writes two decimals.
TEST_F(JanelasOrganizadorTest, InsertAbreAInclusaoEPontoDoValorEVirgula)
{
    ResultadoAtividade r;
    TParlenkOrganizerGestaoAtividade* t = organizadorComAtividade(r);
    ASSERT_EQ(t->Atual.numero, r.numero);
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    ASSERT_FALSE(t->PnInclusao->isVisible());
    QTest::keyClick(t, Qt::Key_Insert);
    ASSERT_TRUE(t->PnInclusao->isVisible());
    t->IncluirCliente->setText("Drogaria Sol");
    QTest::keyClick(t, Qt::Key_Insert);
    EXPECT_EQ(t->IncluirCliente->text(), "Drogaria Sol");

    const struct
    {
        const char* digitado;
        const char* antes;
        const char* depois;
    } casos[] = {
        {"12.5", "12,5", "12,50"},
        {"7", "7", "7,00"},
        {"x.1", "x,1", "x,1"}, // no number: left for the clerk to mend
    };
    for (QLineEdit* valor : {t->IncluirValor, static_cast<QLineEdit*>(t->DbValor)})
        for (const auto& c : casos) {
            SCOPED_TRACE(valor->objectName().toStdString() + " " + c.digitado);
            valor->clear();
            QTest::keyClicks(valor, c.digitado);
            EXPECT_EQ(valor->text(), c.antes);
            QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(valor, &saida);
            EXPECT_EQ(valor->text(), c.depois);
        }

    // In the archive Insert opens nothing.
    t->SaidaInclusao->click();
    t->BtAtivoClick();
    ASSERT_TRUE(t->Tabelas.arquivo());
    QTest::keyClick(t, Qt::Key_Insert);
    EXPECT_FALSE(t->PnInclusao->isVisible());
}

// Enter goes on from the inclusion's inputs to the one the clerk fills next, from the forwarding's
// responsible to its text, and elsewhere to the next input; the memos keep it for their lines.
TEST_F(JanelasOrganizadorTest, EnterLevaAoCampoSeguinte)
{
    ResultadoAtividade r;
    TParlenkOrganizerGestaoAtividade* t = organizadorComAtividade(r);
    ASSERT_EQ(t->Atual.numero, r.numero);
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    QTest::mouseClick(t->Incluir, Qt::LeftButton);
    ASSERT_TRUE(t->PnInclusao->isVisible());
    t->IncluirCliente->setText("Drogaria Sol");
    const struct
    {
        QWidget* de;
        QWidget* para;
    } casos[] = {
        {t->IncluirCliente, t->IncluirProblema},
        {t->IncluirProblema, t->IncluirAssunto},
        {t->IncluirAssunto, t->IncluirDescricaoProblema},
        {t->IncluirPrioridade, t->IncluirContato},
        {t->IncluirContato, t->IncluirResponsavel},
        {t->IncluirValor, t->IncluirPrazo},
        {t->IncluirResponsavel, t->IncluirAcompanhamentoNome},
    };
    // A date input holds the focus in its own edit.
    auto focado = [t](QWidget* w) { return t->focusWidget() == w || w->isAncestorOf(t->focusWidget()); };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.de->metaObject()->className());
        c.de->setFocus();
        ASSERT_TRUE(focado(c.de));
        QTest::keyClick(c.de, Qt::Key_Return);
        EXPECT_TRUE(focado(c.para)) << t->focusWidget()->metaObject()->className();
    }
    // The description memo takes Enter as a new line.
    t->IncluirDescricaoProblema->setFocus();
    QTest::keyClicks(t->IncluirDescricaoProblema, "a");
    QTest::keyClick(t->IncluirDescricaoProblema, Qt::Key_Return);
    QTest::keyClicks(t->IncluirDescricaoProblema, "b");
    EXPECT_EQ(t->IncluirDescricaoProblema->toPlainText(), "a\nb");
    EXPECT_EQ(t->focusWidget(), t->IncluirDescricaoProblema);
    t->SaidaInclusao->click();

    // The filter's inputs go on in tab order.
    QTest::mouseClick(t->FiltroOff, Qt::LeftButton);
    ASSERT_TRUE(t->PnFiltro->isVisible());
    t->FtCliente->setFocus();
    QTest::keyClick(t->FtCliente, Qt::Key_Return);
    EXPECT_NE(t->focusWidget(), t->FtCliente);
    EXPECT_TRUE(t->PnFiltro->isAncestorOf(t->focusWidget()));
    EXPECT_TRUE(t->PnFiltro->isVisible());
}
