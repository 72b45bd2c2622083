#include "registries/ui/cadastro_cliente.h"

#include "registries/cliente_listagens.h"
#include "registries/ui/mala_direta.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/db_fast_report.h"
#include "printing/generico01.h"
#include "printing/imp_generico.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/report_dispatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

void TCadastroCliente::montarListas()
{
    PnMalaDireta = new TPainelMalaDireta(this, principal(), &TextoEtiquetaCliente, true, DbgPrincipal);
    // Labels print what the listings print: the same right.
    BtMalaDireta->setEnabled(BtImprimir->isEnabled());
    CkPularlinha = new QCheckBox("Um por linha", PnListaEmail);
    CkPularlinha->setObjectName("CkPularlinha");
    ProgressoTxt = new QProgressBar(PnListaEmail);
    ProgressoTxt->setObjectName("ProgressoTxt");
    PnListaEmail->layout()->addWidget(CkPularlinha);
    PnListaEmail->layout()->addWidget(ProgressoTxt);
    // The list shows these columns; every other field is on the pages. It is ordered by the
    // second one ("Empresa (F3)") after the first list, which runs by trade name.
    if (auto* modelo = qobject_cast<DatasetModel*>(DbgPrincipal->model()))
        modelo->setColumns({"id_cliente", "empresa", "fantasia", "nome", "ativo", "apelido", "atividade"},
                           {"Id", "Empresa (F3)", "Nome Fantasia", "Razão Social", "Ativo [S/N]",
                            "Nome Contato", "Atividade [ F3 ]"});
    // The contacts page's own e-mail list: the current customer's contacts.
    if (QWidget* contatos = pagina("PgContato"); contatos && qobject_cast<QFormLayout*>(contatos->layout())) {
        auto* lista = new QPushButton("Lista email", contatos);
        lista->setObjectName("BtListaEmail");
        lista->setToolTip("Gera Arquivo com Lista de Email");
        lista->setFocusPolicy(Qt::NoFocus);
        PorGlifo(lista, "listaemail32");
        static_cast<QFormLayout*>(contatos->layout())->addRow(lista);
        connect(lista, &QPushButton::clicked, this, [this] { ListaEmailContatoClick(); });
    }
    definirOrdem(1, campoOrdem());
    montarCoresGrade();
    montarPets();
}

void TCadastroCliente::MalaDiretaClick()
{
    if (BtMalaDireta->isEnabled())
        PnMalaDireta->Mostrar();
}

// --- Listings -------------------------------------------------------------------------------

void TCadastroCliente::SigaImprimirClick()
{
    const QString titulo = CbTipoListagem->currentText();
    Dataset& c = principal();
    WaitCursor espera;
    const QString empresa = Settings().text("Empresa");
    if (titulo == TituloFicha) {
        imprimirFicha();
    } else if (titulo == TituloAnalitica) {
        Dataset cartoes;
        AbrirSql(cartoes, &QvDbGlobal().Rede, SqlCartoesCliente(c.sql()));
        TImpGenerico03 g(cartoes);
        MontaImpressaoCliente(g);
        g.TituloSecundario = empresa;
        g.TituloTerciario = TituloSelecao(c.sql(), descricaoFiltro(), c.recordCount());
        g.Imagem = EstadoVariaveis().EmpresaLogo;
        report::Report r = g.Montar();
        ImprimirRelatorioQR(this, r, g.TituloPrincipal, g.TituloSecundario, g.TituloTerciario, "V");
        c.first();
    } else if (TitulosListagemCliente().contains(titulo)) {
        // The birthday listing runs by the order prefix, then from the oldest birth date.
        if (titulo == TituloAniversariantes)
            MontaIndice("nascimento");
        TGenerico01 g(c);
        MontaImpressao1N(g, titulo);
        g.TituloSecundario = empresa;
        g.Imagem = EstadoVariaveis().EmpresaLogo;
        g.TituloTerciario = TituloSelecao(c.sql(), descricaoFiltro(), c.recordCount());
        report::Report r = g.Montar();
        // The preview belongs to no report form of its own: closing it leaves the registry open.
        ImprimirRelatorioFortes(nullptr, r, {}, "V");
        c.first();
    }
    // A model registered under the same title prints after the built-in report, and the grid
    // goes back to its first row as after any listing.
    if (ImprimirModelo(titulo))
        c.first();
    espera.release();
    recolorirTitulos();
    SaidaPesquisarClick();
}

void TCadastroCliente::imprimirFicha()
{
    Dataset& c = principal();
    if (!c.active() || c.isEmpty())
        return;
    const QString fantasia = ColocarAspas(c.fieldByName("fantasia").asString());
    const QString empresa = ColocarAspas(c.fieldByName("empresa").asString());
    Connection* rede = &QvDbGlobal().Rede;
    showMinimized();
    PrepararFast("1");
    TDbFrp& frp = *DbFrp();
    AbrirSql(frp.Zq(1), rede,
             " select * from cliente where fantasia=" + fantasia + " and empresa=" + empresa);
    AbrirSql(frp.Zq(2), rede,
             "select * from recpag where cliente=" + fantasia + " and empresa=" + empresa +
                 " order by datavencimento");
    AbrirSql(frp.Zq(3), rede, "select * from contat where fantasia=" + fantasia);
    AbrirSql(frp.Zq(4), rede, "select logomarca,empresanomecompleto from empresa where descricao=" + empresa);
    // A company without a logo prints the network's.
    if (TextoCampo(frp.Zq(4), "logomarca").isEmpty())
        AbrirSql(frp.Zq(4), rede, "select logomarca from configgeral");
    const QString nomeCompleto =
        BuscarCampo("empresa", rede, "descricao", c.fieldByName("empresa").asString(), "empresanomecompleto");
    // The heading's company name stays the customer company's afterwards.
    if (!nomeCompleto.trimmed().isEmpty())
        Settings().set("Empresa", nomeCompleto);
    ImprimirFast(ModeloFichaIndividual, Settings().text("Empresa"), {}, {}, DbgPrincipal, {});
    PrepararFast("0");
    showMaximized();
}

// --- E-mail list ------------------------------------------------------------------------------

void TCadastroCliente::ListaEmailClick()
{
    tipoListaEmail_ = "Cliente";
    TCadastroBase::ListaEmailClick();
}

void TCadastroCliente::ListaEmailContatoClick()
{
    const QString fantasia = principal().active() && !principal().isEmpty()
                                 ? principal().fieldByName("fantasia").asString()
                                 : QString();
    if (fantasia.isEmpty() || BuscarCampo("contat", nullptr, "fantasia", fantasia, "recno").isEmpty()) {
        MostrarMensagem(NomeUsuario + ", não existem contatos para gerar arquivo para email !!!", "Atenção",
                        "OK", {.cor = Vermelho});
        return;
    }
    tipoListaEmail_ = "Contato";
    TCadastroBase::ListaEmailClick();
}

QString TCadastroCliente::TextoDaListaEmail()
{
    const bool umPorLinha = CkPularlinha->isChecked();
    if (tipoListaEmail_ == "Contato")
        return TextoListaEmailContatos(principal().fieldByName("fantasia").asString(), umPorLinha);
    ProgressoTxt->setMaximum(std::max(principal().recordCount(), 1));
    const QString texto =
        TextoListaEmailCliente(principal(), umPorLinha, [this](int n) { ProgressoTxt->setValue(n); });
    ProgressoTxt->setValue(0);
    return texto;
}
