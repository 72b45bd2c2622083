#include "loja_nova.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "shell/login/login_frame.h"
#include "shell/main/frame_menu.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/configuracao_mysql.h"
#include "shell/startup/inicio.h"
#include "shell/startup/marketing.h"
#include "shell/startup/servicos_fiscais.h"
#include "shell/startup/variaveis.h"

#include "fiscal/dfe/issuing/certificado_empresa.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/ui/certificado_digital.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "registries/staff/direitos_editor.h"
#include "registries/ui/cadastro_cliente.h"
#include "registries/ui/companies/tabela_empresa.h"
#include "registries/ui/staff/cadastro_vendedor.h"
#include "support/autoridade_nfe.h"
#include "support/certificados_teste.h"
#include "support/globals_reset.h"
#include "widgets/dialogs/escolher_empresa.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
// The windows of the list still alive: a deleted window's address may be a new window's.
QSet<QWidget*> Vivas(const QList<QPointer<QWidget>>& janelas)
{
    QSet<QWidget*> r;
    for (const QPointer<QWidget>& w : janelas)
        if (w)
            r.insert(w.data());
    return r;
}
} // namespace

void LojaNovaTest::SetUp()
{
    InstalacaoTeste::SetUp();
    if (IsSkipped())
        return;
    // The windows every area opens by name and the fiscal layer's services (the program folder,
    // its messages), as the program's start installs them.
    RegistrarJanelasDoPrograma();
    InstalarServicosFiscais();
    for (QWidget* w : QApplication::topLevelWidgets())
        janelasAntes_ << w;
}

void LojaNovaTest::TearDown()
{
    // A journey answers what its screens ask, and only that: an answer left over was queued for a
    // question nobody asked, and would answer the next one in its place.
    if (!HasFailure() && !IsSkipped()) {
        QStringList sobras;
        for (const QString& r : mensagens->answers)
            sobras << r;
        EXPECT_TRUE(sobras.isEmpty()) << "answers nobody asked for: " << sobras.join(", ").toStdString();
    }
    // The windows the shop's day opened go, the main window last.
    FecharMarketing();
    const QSet<QWidget*> antes = Vivas(janelasAntes_);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w != MenuPrincipal) {
            w->hide();
            w->deleteLater();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete MenuPrincipal;
    MenuPrincipal = nullptr;
    TMenuPrincipal::AbrirLoginPrincipal() = {};
    PararTimers();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstalarServicosDFe(nullptr);
    ReciboCaixaNFCe() = {};
    ComponenteNFCe().Configuracoes().WebServices().Params.clear();
    ComponenteNFCe().Configuracoes().WebServices().setArquivoCAs({});
    ComponenteNFCe().IniServicosCarregado = false;
    InstalacaoTeste::TearDown();
}

QString LojaNovaTest::value(const QString& sql)
{
    admin.execute("use " + nome);
    const auto r = admin.query(sql);
    return r.rows.empty() || r.rows[0].empty() ? QString() : r.rows[0][0].value_or(QString());
}

TMenuPrincipal* LojaNovaTest::janela() const
{
    return MenuPrincipal;
}

QStringList LojaNovaTest::mensagensDesde(int desde)
{
    QStringList r;
    for (size_t i = size_t(desde); i < mensagens->shown.size(); ++i)
        r << mensagens->shown[i].text;
    return r;
}

void LojaNovaTest::entrar(const QString& apelido, const QString& senha)
{
    auto* login = qobject_cast<TFrameSenhaEntrada*>(janela()->FrameLogin());
    ASSERT_TRUE(login) << "the main window shows no login";
    ASSERT_TRUE(login->isVisible());
    QTest::keyClicks(login->ApelidoAcesso, apelido);
    QTest::keyClick(login->ApelidoAcesso, Qt::Key_Return);
    QTest::keyClicks(login->SenhaAcesso, senha);
    QTest::keyClick(login->SenhaAcesso, Qt::Key_Return);
}

void LojaNovaTest::sair()
{
    QStringList abertas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            abertas << QString("%1 \"%2\"").arg(w->metaObject()->className(), w->windowTitle());
    EXPECT_FALSE(janela()->close()); // logs off instead of closing
    EXPECT_TRUE(NomeUsuario.isEmpty()) << "windows open at the log-off: " << abertas.join(", ").toStdString();
}

TCadastroCliente* LojaNovaTest::digitarClienteMaria(const char* cidade, const char* cep)
{
    auto* tela = qobject_cast<TCadastroCliente*>(abrirPeloMenu("Tabelas", "Cliente", "TCadastroCliente"));
    if (!tela) {
        ADD_FAILURE() << "the customer registry did not open";
        return nullptr;
    }
    tela->IncluirClick();
    QTest::keyClicks(tela->campo("fantasia"), "MARIA");
    QTest::keyClick(tela->campo("fantasia"), Qt::Key_Tab);
    QTest::keyClicks(tela->campo("nome"), "MARIA DA SILVA");
    QTest::keyClicks(tela->campo("cpf"), "111.444.777-35");
    for (const auto& [coluna, texto] : {std::pair{"endereco", "RUA DAS PALMEIRAS"},
                                        {"numero", "25"},
                                        {"bairro", "CENTRO"},
                                        {"cidade", cidade},
                                        {"uf", "SP"},
                                        {"cep", cep}}) {
        QLineEdit* e = tela->campo(coluna);
        if (!e) {
            ADD_FAILURE() << "the registry has no field " << coluna;
            return nullptr;
        }
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    return tela;
}

QWidget* LojaNovaTest::abrirPeloMenu(const QString& area, const QString& botao, const char* classe)
{
    const auto itens = janela()->MenuErp->findItems(area, Qt::MatchExactly);
    if (itens.size() != 1) {
        ADD_FAILURE() << "the main menu has no area " << area.toStdString();
        return nullptr;
    }
    janela()->MenuErp->setCurrentItem(itens.first());
    auto* frame = qobject_cast<TFrameMenu*>(janela()->FrameModulo());
    if (!frame) {
        ADD_FAILURE() << "the area " << area.toStdString() << " shows no buttons";
        return nullptr;
    }
    QToolButton* alvo = nullptr;
    for (QToolButton* b : frame->Botoes)
        if (b->objectName() == botao)
            alvo = b;
    if (!alvo || !alvo->isVisible() || !alvo->isEnabled()) {
        ADD_FAILURE() << "the area " << area.toStdString() << " has no button " << botao.toStdString();
        return nullptr;
    }
    QList<QPointer<QWidget>> anteriores;
    for (QWidget* w : QApplication::topLevelWidgets())
        anteriores << w;
    QTest::mouseClick(alvo, Qt::LeftButton);
    // A window the press deleted may leave its address to the one it opened.
    const QSet<QWidget*> antes = Vivas(anteriores);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w->isVisible() && w->inherits(classe))
            return w;
    QStringList janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        janelas << QString("%1 \"%2\"%3%4")
                       .arg(w->metaObject()->className(), w->windowTitle(), w->isVisible() ? " shown" : "",
                            antes.contains(w) ? "" : " new");
    ADD_FAILURE() << area.toStdString() << " / " << botao.toStdString() << " opened no " << classe
                  << "; windows: " << janelas.join(", ").toStdString();
    return nullptr;
}

QWidget* LojaNovaTest::janelaAberta(const char* classe) const
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(classe))
            return w;
    return nullptr;
}

void LojaNovaTest::abrirLojaNova(Jornada& j)
{
    primeiroInicio(j);
    if (::testing::Test::HasFatalFailure())
        return;
    continuarLojaNova(j);
}

void LojaNovaTest::fecharPrograma()
{
    // What a process that ends leaves: its files and its databases; its windows, timers,
    // connections and program-wide values go with it.
    FecharMarketing();
    const QSet<QWidget*> antes = Vivas(janelasAntes_);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w != MenuPrincipal) {
            w->hide();
            w->deleteLater();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete MenuPrincipal;
    MenuPrincipal = nullptr;
    PararTimers();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (Connection* c : Conexoes())
        c->disconnect();
    const QString pasta = PastaSistema;
    ResetGlobals();
    // The installation a new process starts in, as the fixture set it up.
    PastaSistema = pasta;
    DefinirServidorProprio(false);
    EnderecoLocal = "10.255.0.9";
    CodigoMaquina.clear();
    TQvDb inicial;
    const std::vector<Connection*> globais = Conexoes(QvDbGlobal());
    const std::vector<Connection*> iniciais = Conexoes(inicial);
    for (size_t i = 0; i < globais.size(); ++i)
        globais[i]->copySettingsFrom(*iniciais[i]);
    // What the program's start installs before its first window.
    RegistrarJanelasDoPrograma();
    InstalarServicosFiscais();
}

void LojaNovaTest::primeiroInicio(Jornada& j)
{
    j.passo("primeiro início: onde ficam os dados", [&] {
        int configuracoes = 0;
        dialogos.whenOpened<TConfiguracaoMySql>([&](TConfiguracaoMySql& d) {
            ++configuracoes;
            // "Este micro é o servidor" and no network: this machine alone.
            d.UsaRede->setCurrentText("Não");
            QTest::mouseClick(d.GravarRede, Qt::LeftButton);
        });
        QDir::setCurrent(PastaSistema);
        PrepararPrograma();
        EXPECT_EQ(configuracoes, 1);
        EXPECT_EQ(Ler("nivaro.ini"), "LOCAL IP\r\n");
        ASSERT_TRUE(MenuPrincipal);
        ASSERT_TRUE(QvDbGlobal().Local.connected());
    });
    j.passo("estruturação dos arquivos", [&] {
        janela()->show();
        QApplication::setActiveWindow(janela());
        QCoreApplication::processEvents();
        // Every table the program declares is there before anybody logs in.
        EXPECT_GT(
            value("select count(*) from information_schema.tables where table_schema='" + nome + "'").toInt(),
            300);
        // What the shop saw on the way: the structuring's word that every table was made, and
        // nothing failed.
        EXPECT_EQ(mensagensDesde(0), QStringList{" todos os arquivo foram indexados !!! "});
        auto* login = qobject_cast<TFrameSenhaEntrada*>(janela()->FrameLogin());
        ASSERT_TRUE(login) << "no login after the start";
        EXPECT_EQ(login->LbTituloLogin->text(), "Primeira Senha");
    });
}

void LojaNovaTest::continuarLojaNova(Jornada& j)
{
    j.passo("Primeira Senha", [&] {
        entrar(Supervisor, SenhaSupervisor);
        ASSERT_EQ(NomeUsuario.toUpper(), Supervisor);
        EXPECT_EQ(TipoUsuarioAtivo, "SUPERVISOR");
        EXPECT_FALSE(janela()->MenuErp->isHidden());
    });
    j.passo("cadastro da empresa", [&] {
        auto* tela = qobject_cast<TTabelaEmpresa*>(abrirPeloMenu("Tabelas", "Empresa", "TTabelaEmpresa"));
        ASSERT_TRUE(tela);
        ASSERT_FALSE(tela->principal().isEmpty()) << "the set-up made no company";
        empresa = tela->principal().fieldByName("descricao").asString();
        EXPECT_FALSE(empresa.isEmpty());
        QTest::mouseClick(tela->BtEditar, Qt::LeftButton);
        const auto digitar = [&](const char* coluna, const QString& texto) {
            auto* e = tela->findChild<QLineEdit*>(QString("Db") + coluna);
            ASSERT_TRUE(e) << coluna;
            e->selectAll();
            QTest::keyClicks(e, texto);
        };
        digitar("razaosocial", "FARMACIA TESTE LTDA");
        digitar("fantasia", "FARMACIA TESTE");
        digitar("cnpj", Cnpj);
        digitar("inscricaoestadual", "111222333444");
        digitar("endereco", "RUA DAS FLORES");
        digitar("numero", "100");
        digitar("bairro", "CENTRO");
        digitar("cidade", "SAO PAULO");
        digitar("cep", "01001000");
        digitar("telefone", "1133334444");
        digitar("siglaestado", "SP");
        digitar("nfcetoken", "000001");
        digitar("nfcecsc", Csc);
        digitar("serienotafiscal", "1");
        const int antes = mensagens->count();
        QTest::mouseClick(tela->BtGravar, Qt::LeftButton);
        EXPECT_EQ(mensagensDesde(antes), QStringList());
        EXPECT_EQ(value("select concat(cnpj,'|',siglaestado,'|',nfcetoken,'|',nfcecsc,'|',serienotafiscal) "
                        "from empresa where descricao='" +
                        empresa + "'"),
                  QString(Cnpj) + "|SP|000001|" + Csc + "|1");
    });
    j.passo("certificado A1 e NFC-e em homologação", [&] {
        auto* tela = qobject_cast<TTabelaEmpresa*>(janelaAberta("TTabelaEmpresa"));
        ASSERT_TRUE(tela);
        // One company: the chooser does not ask which.
        dialogos.whenOpened<TCertificadoDigital>([&](TCertificadoDigital& d) {
            // The PFX kept in the database, its password typed in the box the button opens.
            QTest::mouseClick(d.btnCertificadoBanco, Qt::LeftButton);
            EXPECT_TRUE(d.LbDadosCertificado->text().contains("FARMACIA TESTE LTDA"))
                << d.LbDadosCertificado->text().toStdString();
            d.PgConfig->setCurrentWidget(d.PgNFCe.pagina);
            QTest::mouseClick(d.PgNFCe.homologacao, Qt::LeftButton);
            d.PgNFCe.formaEmissao->setCurrentText("teNormal");
            d.PgNFCe.crt->setCurrentIndex(0);
            QTest::mouseClick(d.PgNFCe.salvar, Qt::LeftButton);
            d.accept();
        });
        dialogos.answerFile(CertificadosTeste::Obter().clientePfx);
        dialogos.answerInput(CertificadosTeste::Obter().senha);
        const int antes = mensagens->count();
        QTest::mouseClick(tela->findChild<QPushButton*>("BtCertificado"), Qt::LeftButton);
        EXPECT_EQ(mensagensDesde(antes), QStringList());
        const QString id = value("select recno from empresa where descricao='" + empresa + "'");
        EXPECT_EQ(value("select concat(nfceambiente,'|',nfceformaemissao,'|',length(arquivo)>0) from "
                        "configfiscal where id_empresa=" +
                        id),
                  "1|0|1");
        EXPECT_EQ(SenhaCertificadoEmpresa(empresa), CertificadosTeste::Obter().senha);
    });
    j.passo("endereços da autoridade ao lado do programa", [&] {
        // The administrator puts the authority's services table beside the program, as the
        // README says: here the local stand-in's addresses.
        autoridade = std::make_unique<AutoridadeNFe>();
        const QString tabela = CaminhoSistema("ZEDiNFeServicos.ini");
        QFile::remove(tabela);
        ASSERT_TRUE(QFile::copy(autoridade->TabelaServicos(), tabela));
        // What the NFC-e issuing reads: the table beside the program, with the stand-in's address.
        TZEDiNFe& componente = ComponenteNFCe();
        EXPECT_EQ(componente.Configuracoes().Arquivos().IniServicos(), tabela);
        EXPECT_TRUE(Ler("ZEDiNFeServicos.ini").contains(autoridade->Base()));
    });
    j.passo("o caixa com os direitos da frente de caixa", [&] {
        if (auto* empresaAberta = janelaAberta("TTabelaEmpresa"))
            empresaAberta->close();
        auto* tela =
            qobject_cast<TCadastroVendedor*>(abrirPeloMenu("Tabelas", "Vendedor", "TCadastroVendedor"));
        ASSERT_TRUE(tela);
        QTest::mouseClick(tela->BtIncluir, Qt::LeftButton);
        QTest::keyClicks(tela->campo("nome"), "caio lima");
        QTest::keyClicks(tela->campo("sexo"), "m");
        QTest::keyClicks(tela->campo("apelido"), Caixa);
        QTest::keyClicks(tela->campo("tipo"), "CAIXA");
        const int antes = mensagens->count();
        QTest::mouseClick(tela->BtGravar, Qt::LeftButton);
        EXPECT_EQ(mensagensDesde(antes), QStringList());
        ASSERT_EQ(value("select count(*) from vendedor where apelido='" + QString(Caixa) + "'"), "1");

        // The rights: none at first, then every right of the cash desk's group, one by one as
        // the supervisor double-clicks them; the password typed and saved.
        tela->mostrarPagina("Direitos de uso no sistema");
        QTest::mouseClick(tela->BtNenhumDireito, Qt::LeftButton);
        for (const char* grupo : {"Frente de Caixa"}) {
            tela->LbTree->setCurrentRow(int(GruposDireitos().indexOf(grupo)));
            int concedidos = 0;
            for (QTreeWidgetItemIterator it(tela->TreeDir); *it; ++it)
                if ((*it)->childCount() == 0) {
                    tela->ArvoreDireitosDblClick(*it);
                    ++concedidos;
                }
            EXPECT_GT(concedidos, 0) << grupo;
        }
        QTest::keyClicks(tela->EdSenhaDireito, SenhaCaixa);
        QTest::mouseClick(tela->BtSalvarSenha, Qt::LeftButton);
        EXPECT_EQ(mensagensDesde(antes), QStringList());
        EXPECT_GT(value("select count(*) from vensenblob b join vendedor v using (id_vendedor) where "
                        "v.apelido='" +
                        QString(Caixa) + "' and b.status='T'")
                      .toInt(),
                  0);
        tela->close();
    });
    j.passo("o caixa entra", [&] {
        sair();
        entrar(Caixa, SenhaCaixa);
        // The registry keeps the nickname as a name is written.
        ASSERT_EQ(NomeUsuario.toUpper(), Caixa);
        EXPECT_NE(TipoUsuarioAtivo, "SUPERVISOR");
        QStringList areas;
        for (int i = 0; i < janela()->MenuErp->count(); ++i)
            areas << janela()->MenuErp->item(i)->text();
        ASSERT_TRUE(areas.contains("Zefra")) << areas.join(",").toStdString();
        // The pharmacy's area offers the cashier the cash desk.
        janela()->MenuErp->setCurrentItem(janela()->MenuErp->findItems("Zefra", Qt::MatchExactly).first());
        auto* frame = qobject_cast<TFrameMenu*>(janela()->FrameModulo());
        ASSERT_TRUE(frame);
        QToolButton* caixa = nullptr;
        for (QToolButton* b : frame->Botoes)
            if (b->objectName() == "ImMenuCaixa")
                caixa = b;
        ASSERT_TRUE(caixa);
        EXPECT_TRUE(caixa->isEnabled()) << "the cashier may not open the cash desk";
    });
}
